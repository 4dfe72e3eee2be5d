// The collection window of the real program under the test X server (openbox and a tray):
// "Collection View" in the tray menu's View submenu opens it over the history, typing searches
// it, and closing it returns the program to the list view (the tray menu's Window Position
// entry works again).
#include <gtest/gtest.h>

#include <QFileInfo>

#include "Support/ProgramSession.h"

namespace {

const char* kScript = R"SH(
reader="$1"
collection() { visible_window '^Collection View$'; }
wait_collection() { for _ in $(seq 1 50); do [ -n "$(collection)" ] && return 0; sleep 0.1; done; return 1; }
shot() { [ -n "${SCREENSHOT_DIR:-}" ] && import -window root "$SCREENSHOT_DIR/$1.png" 2>/dev/null; true; }
start_desktop
for word in apple berry cherry; do copy --target "text/plain=$word pie"; done
kill "$clip"; clip=""
sleep 1
icon=$(tray_icon)
[ -n "$icon" ] || { echo "no tray icon"; cat "$HOME/program.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 0.3
xdotool click 3
sleep 1
# Settings, Window Position, View; its third entry is Collection View.
xdotool key Down Down Down Right
sleep 0.5
xdotool key Down Down Return
wait_collection && echo "collection shown from the tray menu" || { echo "no collection window"; tail -30 "$HOME/program.log"; exit 1; }
sleep 1
mode() { sed -n 's/.*"activeViewMode": "\([a-z]*\)".*/mode \1/p' "$XDG_CONFIG_HOME/Zelkora/defaults.json"; }
mode
/usr/bin/python3 -c "$reader" rows
shot collection-window-program
xdotool windowactivate --sync "$(collection)" 2>/dev/null
xdotool type --delay 80 "ber"
sleep 1
/usr/bin/python3 -c "$reader" rows
shot collection-window-typed
# The window manager's close (alt+F4 in openbox asks the window to close).
xdotool windowactivate --sync "$(collection)" 2>/dev/null
xdotool key alt+F4
for _ in $(seq 1 30); do [ -z "$(collection)" ] && break; sleep 0.1; done
[ -z "$(collection)" ] && echo "collection closed"
for _ in $(seq 1 30); do [ "$(mode)" = "mode list" ] && break; sleep 0.1; done
mode
)SH";

const char* kReader = R"PY(
def rows():
    for app in program_apps():
        for lst in find(app, (pyatspi.ROLE_LIST,)):
            if lst.name == "Items":
                return [item.name for item in find(lst, (pyatspi.ROLE_LIST_ITEM,))] or None
    return None
print("rows " + " | ".join(wait_for(rows, 10) or []), flush=True)
)PY";

}  // namespace

TEST(CollectionWindowProgram, TheTrayMenuOpensItTypingSearchesAndClosingReturnsToTheList) {
  const QString missing = ProgramSession::unavailable({});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(ProgramSession::freshHome(QStringLiteral("collection")),
                                         QString::fromUtf8(kScript),
                                         {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)},
                                         90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("collection shown from the tray menu"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("mode collections"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("rows cherry pie | berry pie | apple pie"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("rows berry pie\n"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("collection closed"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("mode list"))) << text;
}
