// SPDX-License-Identifier: GPL-3.0-or-later
// The footer of the real program's history window under the test X server: its controls are
// named for a screen reader, and the pause button pressed over AT-SPI stops the capture (a copy
// made then does not join the history) and turns into the resume button. The vault button's menu
// saves every item into private files and, after its question, empties the vault again.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

const char* kScript = R"SH(
reader="$1"
refuse_secrets
start_program
copy --target "text/plain=first item"
kill "$clip"; clip=""
"$program" --action open; echo "open exited $?"
wait_shown && echo "shown" || { echo "not shown"; cat "$HOME/program.log"; exit 1; }
/usr/bin/python3 -c "$reader" pause >"$HOME/reader.log"; cat "$HOME/reader.log"
# (copy gives the program three seconds to take the copy in: paused, it must not.)
copy --target "text/plain=copied while paused"
kill "$clip"; clip=""
/usr/bin/python3 -c "$reader" rows >"$HOME/reader2.log"; cat "$HOME/reader2.log"
)SH";

const char* kReader = R"PY(
def footer_buttons():
    for app in program_apps():
        for footer in find(app, (pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL)):
            if footer.name == "Footer":
                names = [b.name for b in find(footer, (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON))
                         if b.getState().contains(pyatspi.STATE_SHOWING)]
                if names:
                    return (footer, names)
    return None

def rows():
    for app in program_apps():
        for lst in find(app, (pyatspi.ROLE_LIST,)):
            if lst.name == "History items":
                return [item.name for item in find(lst, (pyatspi.ROLE_LIST_ITEM,))]
    return None

if sys.argv[1] == "pause":
    found = wait_for(footer_buttons)
    if not found:
        print("no footer", flush=True)
        sys.exit(1)
    footer, names = found
    print("buttons " + " | ".join(names), flush=True)
    pause = [b for b in find(footer, (pyatspi.ROLE_PUSH_BUTTON,)) if b.name == "Disable Zelkora"]
    if not pause:
        sys.exit(1)
    pause[0].queryAction().doAction(0)
    resumed = wait_for(lambda: "Enable Zelkora" in (footer_buttons() or (None, []))[1])
    print("after pause " + ("Enable Zelkora" if resumed else "unchanged"), flush=True)
else:
    names = wait_for(rows)
    print("rows " + " | ".join(names or []), flush=True)
)PY";


const char* kVaultScript = R"SH(
reader="$1"
start_desktop
copy --target "text/plain=first note"
copy --target "text/plain=second note"
kill "$clip"; clip=""
open_history
vault="$HOME/.local/share/Zelkora/Vault"
atspi "$reader" save || { tail -30 "$HOME/program.log"; exit 1; }
for _ in $(seq 1 50); do [ "$(ls "$vault/Items" 2>/dev/null | wc -l)" -ge 2 ] && break; sleep 0.1; done
# Each entry: its mode, whether a folder or a file, and its place in the vault.
find "$vault" -mindepth 1 -printf 'entry %m %y %P\n' | sort
for file in "$vault"/Items/*; do echo "content $(cat "$file")"; done | sort
atspi "$reader" clear || { tail -30 "$HOME/program.log"; exit 1; }
for _ in $(seq 1 50); do [ -z "$(ls -A "$vault/Items")" ] && break; sleep 0.1; done
echo "items left $(ls -A "$vault/Items" | wc -l)"
atspi "$reader" look
)SH";

// Opens the footer's vault menu and prints its entries ("menu A | B | ..."); with "save" presses
// Save All Items and then the report's OK, with "clear" presses Clear Vault… and then the
// question's Clear Vault. The report and the question print as "alert TEXT" and
// "alert buttons A | B".
const char* kVaultReader = R"PY(
step = sys.argv[1]
def names_in(node, roles):
    return [n.name for n in walk(node) if n.getRole() in roles and (n.name or "") and showing(n)]
def in_window(top, name):
    found = [n for n in walk(top) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == name]
    return found[0] if found else None
vault = wait_for(lambda: [b for b in named("Clipboard Vault") if b.getRole() == pyatspi.ROLE_PUSH_BUTTON])
if not vault:
    print("no vault button", flush=True)
    sys.exit(1)
menu = popup_after(lambda: press(vault[0]))
if menu is None:
    print("no vault menu", flush=True)
    sys.exit(1)
print("menu " + " | ".join(names_in(menu, (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX,
                                           pyatspi.ROLE_FILLER))), flush=True)
if step == "look":
    subprocess.run(["xdotool", "key", "Escape"], check=False)
    sys.exit(0)
row = in_window(menu, "Save All Items" if step == "save" else "Clear Vault\u2026")
if row is None:
    print("no row for " + step, flush=True)
    sys.exit(1)
box = popup_after(lambda: press(row))
if box is None:
    print("no alert after " + step, flush=True)
    sys.exit(1)
print("alert " + " | ".join(names_in(box, (pyatspi.ROLE_LABEL,))), flush=True)
print("alert buttons " + " | ".join(names_in(box, (pyatspi.ROLE_PUSH_BUTTON,))), flush=True)
answer = in_window(box, "OK" if step == "save" else "Clear Vault")
if answer is None:
    sys.exit(1)
press(answer)
)PY";

}  // namespace

TEST(FooterProgram, ThePauseButtonStopsTheCaptureAndBecomesResume) {
  const QString missing = ProgramSession::unavailable({});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  ASSERT_TRUE(ProgramSession::run(
      ProgramSession::freshHome(QStringLiteral("footer")), QStringLiteral(ZELKORA_PROGRAM_PATH),
      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(), QString::fromUtf8(kScript),
      {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)}, 90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("shown"))) << text;
  // The footer's icon buttons carry names.
  EXPECT_TRUE(out.contains(QStringLiteral("Disable Zelkora"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("Clear History"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("after pause Enable Zelkora"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("rows first item"))) << text;
  EXPECT_FALSE(out.contains(QStringLiteral("copied while paused"))) << text;
}

TEST(FooterProgram, TheVaultMenuSavesEveryItemToPrivateFilesAndEmptiesTheVaultAfterAsking) {
  const QString missing = ProgramSession::unavailable({});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(ProgramSession::freshHome(QStringLiteral("vault")),
                                         QString::fromUtf8(kVaultScript),
                                         {QString::fromUtf8(kVaultReader)}, 90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // The menu as a screen reader meets it.
  EXPECT_TRUE(out.contains(QStringLiteral(
      "menu Clipboard Vault | Save All Items | Save Selected Items | Include Text Items | "
      "Show in Files | Vault Size: Empty | Clear Vault\u2026")))
      << text;
  // This save's report, then the files: folders 0700, files 0600, each note once.
  EXPECT_TRUE(out.contains(QStringLiteral("alert 2 saved\nalert buttons OK"))) << text;
  const QRegularExpression entry(QStringLiteral("^entry (\\d+) (\\w) (\\S+)$"),
                                 QRegularExpression::MultilineOption);
  int folders = 0, files = 0;
  for (auto it = entry.globalMatch(out); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const bool folder = m.captured(2) == QLatin1String("d");
    EXPECT_EQ(m.captured(1), folder ? QStringLiteral("700") : QStringLiteral("600"))
        << m.captured(3).toStdString();
    (folder ? folders : files)++;
  }
  EXPECT_EQ(folders, 1) << "Items/\n" << text;
  EXPECT_EQ(files, 3) << "index.json and two items\n" << text;
  EXPECT_TRUE(out.contains(QStringLiteral("content first note\ncontent second note\n"))) << text;
  // The question names the count, and Clear Vault empties the folder.
  EXPECT_TRUE(out.contains(QStringLiteral(
      "alert Remove all 2 files from the vault? This cannot be undone.\n"
      "alert buttons Cancel | Clear Vault")))
      << text;
  EXPECT_TRUE(out.contains(QStringLiteral("items left 0"))) << text;
  // Measured again when the menu opens: empty before the save, two files, empty after the clear.
  EXPECT_EQ(out.count(QStringLiteral("Vault Size: Empty")), 2) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("Vault Size: 2 files"))) << text;
}
