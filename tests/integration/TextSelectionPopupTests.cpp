// SPDX-License-Identifier: GPL-3.0-or-later
// The popup over selected text, in the real program as a user meets it: with the popup turned on,
// the user drags over the text of a small editor (another program); a row of Copy, Cut and Paste
// buttons appears just above the pointer; Copy puts the selected text on the clipboard and at the
// top of the history, a key press closes the popup, and Cut takes the text out of the editor.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

const char* kScript = R"SH(
popup_reader="$1"
tip_reader="$2"
start_desktop

"$tools/paste_target" >"$HOME/target.log" 2>&1 & remember $!
for _ in $(seq 1 100); do grep -q '^ready' "$HOME/target.log" && break; sleep 0.1; done
editor=$(sed -n 's/^ready //p' "$HOME/target.log" | head -1)
[ -n "$editor" ] || { echo "the editor never took the keyboard"; exit 1; }
xdotool windowmove --sync "$editor" 600 500 2>/dev/null
xdotool windowactivate --sync "$editor" 2>/dev/null
wait_active "$editor"
xdotool type --delay 20 "alpha bravo charlie"
wait_until 50 grep -q '^text:alpha bravo charlie$' "$HOME/target.log"

# Drags over the whole text in small steps, leaving the pointer at its end ($end_x, $end_y).
select_all() {
  # (A hand's drag: the press, twelve small moves, the release, each a moment apart.)
  # spacing: the drag at a hand's pace
  xdotool mousemove --window "$editor" 3 20; sleep 0.1
  # spacing: the drag at a hand's pace
  xdotool mousedown 1; sleep 0.1
  # spacing: the drag at a hand's pace
  for step in $(seq 1 12); do xdotool mousemove --window "$editor" "$((3 + step * 30))" 20; sleep 0.03; done
  xdotool mouseup 1
  eval "$(xdotool getmouselocation --shell)"
  end_x=$X; end_y=$Y
}

# Prints "popup X Y WIDTH HEIGHT" of the showing popup's Copy row, or fails.
popup() { atspi "$popup_reader" "$1"; }

select_all
read -r _ px py pw ph cx cy < <(popup Copy) || { echo "no popup"; cat "$HOME/program.log"; exit 1; }
echo "popup offset $((px - end_x)) $((py - end_y)) size ${pw}x${ph}"
xdotool mousemove "$cx" "$cy" click 1
for _ in $(seq 1 30); do
  sleep 0.2
  text=$(xclip -o -selection clipboard 2>/dev/null)
  [ "$text" = "alpha bravo charlie" ] && break
done
echo "clipboard $text"
popup Copy 1 >/dev/null && echo "still shown after Copy" || echo "closed after Copy"

select_all
read -r _ px py pw ph cx cy < <(popup Copy) || { echo "no second popup"; exit 1; }
# Resting on a button shows its tooltip, though the popup never takes the keyboard.
# spacing: the pointer comes in before it rests
xdotool mousemove "$((cx - 1))" "$cy"; sleep 0.1; xdotool mousemove "$cx" "$cy"
atspi "$tip_reader" Copy && echo "tooltip Copy shown" || echo "no tooltip"
xdotool key End
wait_no_menu
popup Copy 1 >/dev/null && echo "still shown after a key" || echo "closed by a key"

xdotool key Home
select_all
read -r _ px py pw ph cx cy < <(popup Cut) || { echo "no third popup"; exit 1; }
xdotool mousemove "$cx" "$cy" click 1
for _ in $(seq 1 30); do grep -q '^text:$' "$HOME/target.log" && break; sleep 0.2; done
grep -q '^text:$' "$HOME/target.log" && echo "editor emptied by Cut" || echo "editor kept its text"

open_and_read_rows
exit 0
)SH";

// With "NAME": waits for the showing popup button NAME and prints "popup X Y W H CX CY" (the
// popup row's frame and the button's centre). With "NAME 1": succeeds while such a button
// shows, within a second.
const char* kPopupReader = R"PY(
name = sys.argv[1]
quick = len(sys.argv) > 2
def button():
    for app in program_apps():
        for b in find(app, (pyatspi.ROLE_PUSH_BUTTON,)):
            if b.name == name and b.getState().contains(pyatspi.STATE_SHOWING):
                return b
    return None
b = wait_for(button, 1 if quick else 10)
if not b:
    sys.exit(1)
e = b.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
row = b.parent.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
print("popup %d %d %d %d %d %d" % (row.x, row.y, row.width, row.height,
                                   e.x + e.width // 2, e.y + e.height // 2), flush=True)
)PY";

// Waits up to three seconds for a showing tooltip that reads NAME.
const char* kTipReader = R"PY(
name = sys.argv[1]
def tip():
    for app in program_apps():
        for t in find(app, (pyatspi.ROLE_TOOL_TIP, pyatspi.ROLE_LABEL)):
            if t.name == name and t.getState().contains(pyatspi.STATE_SHOWING):
                return t
    return None
sys.exit(0 if wait_for(tip, 3) else 1)
)PY";

}  // namespace

TEST(TextSelectionPopup, DraggingOverTextShowsThePopupWhoseButtonsCopyAndCut) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("xclip")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("selection"));
  ProgramSession::writeSettings(
      home, {{"enableTextSelectionPopup", true}, {"windowAppearAnimation", "instant"}});
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(home, QString::fromUtf8(kScript),
                                         {QString::fromUtf8(kPopupReader), QString::fromUtf8(kTipReader)},
                                         120000, &output))
      << output.toStdString();
  const std::string text = output.toStdString();
  const QString out = QString::fromUtf8(output);
  // Just above the pointer: its left edge 26 to the left, its bottom 15 above.
  EXPECT_TRUE(out.contains(QStringLiteral("popup offset -26 -51 size 140x36"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("clipboard alpha bravo charlie"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("closed after Copy"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("tooltip Copy shown"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("closed by a key"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("editor emptied by Cut"))) << text;
  // One history item for the text, whichever way it came (the cut's copy is the same text).
  const QRegularExpressionMatch rows =
      QRegularExpression(QStringLiteral("rows ([^\\n]*)")).match(out);
  ASSERT_TRUE(rows.hasMatch()) << text;
  EXPECT_TRUE(rows.captured(1).section(QStringLiteral(" | "), 0, 0).contains(
      QStringLiteral("alpha bravo charlie")))
      << text;
  EXPECT_EQ(rows.captured(1).count(QStringLiteral("alpha bravo charlie")), 1) << text;
}
