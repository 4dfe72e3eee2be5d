// SPDX-License-Identifier: GPL-3.0-or-later
// The paste stack in the real program under the test X server: its hotkey (Ctrl+Alt+Shift+K once
// switched on) opens the panel beside the pointer, copies made while it is open appear in it
// (read over AT-SPI, the newest on top and marked next), each Ctrl+V into another program pastes
// and takes the next one, newest first, and the panel closes once the stack is empty.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

const char* kScript = R"SH(
reader="$1"
panel() { visible_window '^Paste Stack$'; }
wait_panel() { for _ in $(seq 1 100); do [ -n "$(panel)" ] && return 0; sleep 0.1; done; return 1; }
wait_no_panel() { for _ in $(seq 1 100); do [ -z "$(panel)" ] && return 0; sleep 0.1; done; return 1; }

start_desktop
"$tools/paste_target" >"$HOME/target.log" 2>&1 & remember $!
for _ in $(seq 1 100); do grep -q '^ready' "$HOME/target.log" && break; sleep 0.1; done
grep -q '^ready' "$HOME/target.log" || { echo "the paste target never took the keyboard"; exit 1; }
target_window=$(sed -n 's/^ready //p' "$HOME/target.log" | head -1)

xdotool mousemove 700 500
xdotool key ctrl+alt+shift+k
wait_panel || { echo "no panel"; cat "$HOME/program.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$(panel)")"
echo "panel x=$X y=$Y width=$WIDTH height=$HEIGHT"
# The panel leaves the keyboard where it was.
[ "$(xdotool getactivewindow)" = "$target_window" ] && echo "target keeps the keyboard"

copy --target "text/plain=first item"
copy --target "text/plain=second item"
copy --target "text/plain=third item"
/usr/bin/python3 -c "$reader" 3 >"$HOME/reader.log"; cat "$HOME/reader.log"
if [ -n "${SCREENSHOT_DIR:-}" ]; then
  mkdir -p "$SCREENSHOT_DIR"
  QT_QPA_PLATFORM=xcb "$tools/screen_grab" "$SCREENSHOT_DIR/paste-stack-panel.png"
fi

xdotool windowactivate --sync "$target_window" 2>/dev/null
wait_active "$target_window"
# Each paste: until the target has taken it and, but for the last, the clipboard holds the
# stack's next item.
_pasted() { [ "$(grep -c '^text:' "$HOME/target.log")" -gt "$1" ]; }
_clipboard_moved() { [ "$(xclip -o -selection clipboard 2>/dev/null)" != "$1" ]; }
for n in 1 2 3; do
  held=$(xclip -o -selection clipboard 2>/dev/null)
  pastes=$(grep -c '^text:' "$HOME/target.log")
  xdotool key ctrl+v
  wait_until 50 _pasted "$pastes"
  [ "$n" -lt 3 ] && wait_until 50 _clipboard_moved "$held"
done
wait_no_panel && echo "closed when empty"
cat "$HOME/target.log"
# The stack is off: a later copy does not reopen or refill anything.
copy --target "text/plain=after"
# (Half a second for a panel that must not open again.)
# stays-hidden: the panel does not open again
sleep 0.5
[ -z "$(panel)" ] && echo "still closed"
)SH";

// Prints "rows A | B | C" (the rows top to bottom, "*" before the one marked next) once the
// panel's list holds at least argv[1] rows.
const char* kReader = R"PY(
want = int(sys.argv[1])
def rows():
    for app in program_apps():
        for lst in find_where(app, lambda n: n.name == "Paste stack items"):
            found = []
            for i in range(lst.childCount):
                row = lst.getChildAtIndex(i)
                if row is None or not row.name or not showing(row):
                    continue
                y = row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y
                mark = "*" if row.description == "Next to paste" else ""
                found.append((y, mark + row.name))
            if len(found) >= want:
                return [name for _, name in sorted(found)]
    return None
names = wait_for(rows)
print(("rows " + " | ".join(names)) if names else "no rows", flush=True)
)PY";

}  // namespace

TEST(PasteStackProgram, TheHotkeyOpensThePanelWhoseCopiesArePastedOneByOne) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("xdotool")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("pastestack"));
  ProgramSession::writeSettings(home, QJsonObject{{"enablePasteStackHotkey", true}});
  QByteArray output;
  const bool ok = ProgramSession::runProgram(home, QString::fromUtf8(kScript),
                                             {ProgramSession::atspiPrelude() +
                                              QString::fromUtf8(kReader)},
                                             90000, &output);
  const std::string text = output.toStdString();
  ASSERT_TRUE(ok) << text;
  const QString out = QString::fromUtf8(output);

  // Pointer at (700, 500) on a 1920 x 1080 screen with a 24-pixel tray strip at the bottom:
  // 15 to the right, its bottom edge 60 below the pointer.
  const QRegularExpressionMatch place =
      QRegularExpression(QStringLiteral("panel x=(\\d+) y=(\\d+) width=(\\d+) height=(\\d+)"))
          .match(out);
  ASSERT_TRUE(place.hasMatch()) << text;
  EXPECT_NEAR(place.captured(1).toInt(), 715, 4) << text;
  EXPECT_NEAR(place.captured(2).toInt() + place.captured(4).toInt(), 560, 4) << text;
  EXPECT_EQ(place.captured(3).toInt(), 280) << text;
  EXPECT_EQ(place.captured(4).toInt(), 400) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("target keeps the keyboard"))) << text;

  EXPECT_TRUE(out.contains(QStringLiteral("rows *third item | second item | first item"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("text:third item\n"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("text:third itemsecond item\n"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("text:third itemsecond itemfirst item\n"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("closed when empty"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("still closed"))) << text;
}
