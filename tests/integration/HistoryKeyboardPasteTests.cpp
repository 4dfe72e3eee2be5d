// SPDX-License-Identifier: GPL-3.0-or-later
// The history window driven from the keyboard, as a user does it: with a small editor in front,
// the user opens the history window, types a few letters (the list narrows to what matches, read
// over AT-SPI), presses Down twice and Return; the chosen item is then on the clipboard and
// pasted into the editor that was in front before.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "Support/ProgramSession.h"

namespace {

const char* kScript = R"SH(
reader="$1"
refuse_secrets
start_program
for text in "apple pie" "banana split" "apple tart" "cherry"; do copy --target "text/plain=$text"; done
kill "$clip"; clip=""

# The editor the paste goes to is in front when the window opens.
"$tools/paste_target" >"$HOME/target.log" 2>&1 & remember $!
for _ in $(seq 1 100); do grep -q '^ready' "$HOME/target.log" && break; sleep 0.1; done
editor=$(sed -n 's/^ready //p' "$HOME/target.log" | head -1)
[ -n "$editor" ] || { echo "the editor never took the keyboard"; exit 1; }
xdotool windowactivate --sync "$editor" 2>/dev/null
wait_active "$editor"

"$program" --action open >/dev/null
wait_shown || { echo "not shown"; cat "$HOME/program.log"; exit 1; }
xdotool windowactivate --sync "$(shown)" 2>/dev/null
wait_active "$(shown)"
xdotool type --delay 120 "apple"
/usr/bin/python3 -c "$reader" || { cat "$HOME/program.log"; exit 1; }
xdotool key Down Down Return
text=""
for _ in $(seq 1 30); do
  sleep 0.2
  text=$(xclip -o -selection clipboard 2>/dev/null)
  [ "$text" = "apple pie" ] && break
done
echo "clipboard $text"
for _ in $(seq 1 30); do grep -q '^text:apple pie$' "$HOME/target.log" && break; sleep 0.2; done
sed -n 's/^text:/editor /p' "$HOME/target.log" | tail -1
exit 0
)SH";

// Prints "rows A | B" with the rows of the history list once it shows only two.
const char* kReader = R"PY(
def rows():
    for app in program_apps():
        for lst in find(app, (pyatspi.ROLE_LIST,)):
            if lst.name == "History items" and lst.getState().contains(pyatspi.STATE_SHOWING):
                names = [item.name for item in find(lst, (pyatspi.ROLE_LIST_ITEM,))]
                if len(names) == 2:
                    return names
    return None

def search_field():
    for app in program_apps():
        if [f for f in find(app, (pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT)) if f.name == "Search text"]:
            return True
    return False

names = wait_for(rows) or []
print("rows " + " | ".join(names), flush=True)
print("search field " + ("found" if search_field() else "missing"), flush=True)
sys.exit(0 if len(names) == 2 else 1)
)PY";

}  // namespace

TEST(HistoryKeyboardPaste, TypingFiltersAndDownDownReturnPastesTheChosenItemIntoTheEditor) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("xclip")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("keys"));
  // A click (and Return) pastes into the application used before; without filter suggestions,
  // the arrows in the search field move the list.
  QFile settings(home + QStringLiteral("/.config/Zelkora/defaults.json"));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write(R"({"singleClickAction": "paste", "windowAppearAnimation": "instant",
                     "enableSmartSearchFilters": false})");
  settings.close();
  QByteArray output;
  ASSERT_TRUE(ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                                  QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                                  QString::fromUtf8(kScript),
                                  {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)},
                                  90000, &output))
      << output.toStdString();
  const std::string text = output.toStdString();
  const QString out = QString::fromUtf8(output);
  // Newest first: of the four copies only the two apples are left.
  EXPECT_TRUE(out.contains(QStringLiteral("rows apple tart | apple pie"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("search field found"))) << text;
  // Down twice from the newest item (filtered out): the first row, then the second.
  EXPECT_TRUE(out.contains(QStringLiteral("clipboard apple pie"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("editor apple pie"))) << text;
}
