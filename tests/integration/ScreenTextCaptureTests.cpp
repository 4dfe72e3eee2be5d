// SPDX-License-Identifier: GPL-3.0-or-later
// Screen text capture in the real program, as a user meets it: with a window showing known words
// on screen, the user presses the capture hotkey, drags a rectangle over the words on the dimmed
// screen, and finds them on the clipboard and at the top of the history.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

// The script reports by printing lines that the test below looks for. Without a poster window it
// exits with 1; a missed capture, layer or history entry only changes what is printed, so the
// later steps still run and show in the output. The drag waits for a program window as large as
// the display, since a press made earlier would land on the poster itself. It runs in the poster's
// own coordinates from 20,20 to 680,140 (20 + 10 * 66, 20 + 10 * 12). The clipboard is then polled
// up to 100 times, 0.2 s apart, until it holds 4217.
const char* kScript = R"SH(
start_desktop

"$tools/text_poster" "INVOICE 4217" >"$HOME/poster.log" 2>&1 & remember $!
for _ in $(seq 1 100); do grep -q '^ready' "$HOME/poster.log" && break; sleep 0.1; done
poster=$(sed -n 's/^ready //p' "$HOME/poster.log" | head -1)
[ -n "$poster" ] || { echo "the poster never showed"; exit 1; }
xdotool windowmove --sync "$poster" 400 300 2>/dev/null
xdotool windowactivate --sync "$poster" 2>/dev/null
wait_active "$poster"

# The capture hotkey (Ctrl+Alt+Shift+T), then a drag over the poster's words.
xdotool key ctrl+alt+shift+t
wait_until 50 grep -q "Starting screen capture" "$HOME/program.log" && echo "capture started" || echo "no capture"
# Until the capture's layer covers the screen.
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
_layer_up() {
  local window
  for window in $(x_search --onlyvisible --pid "$(program_pid)"); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" = "$screen_width" ] && [ "$HEIGHT" = "$screen_height" ] && return 0
  done
  return 1
}
wait_until 50 _layer_up || echo "no capture layer"
# (A hand's drag over the words: a press, ten moves, the release.)
# spacing: the drag at a hand's pace
xdotool mousemove --window "$poster" 20 20; sleep 0.2
# spacing: the drag at a hand's pace
xdotool mousedown 1; sleep 0.1
# spacing: the drag at a hand's pace
for step in $(seq 1 10); do xdotool mousemove --window "$poster" "$((20 + step * 66))" "$((20 + step * 12))"; sleep 0.03; done
xdotool mouseup 1
text=""
for _ in $(seq 1 100); do
  sleep 0.2
  text=$(xclip -o -selection clipboard 2>/dev/null)
  case "$text" in *4217*) break ;; esac
done
echo "clipboard $text"
grep -q "Added OCR text to history" "$HOME/program.log" && echo "added to history"

open_and_read_rows
exit 0
)SH";

}  // namespace

TEST(ScreenTextCapture, TheHotkeyAndADragOverWordsOnScreenPutTheirTextInTheHistory) {
  const QString missing =
      ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("xclip")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("capture"));
  // Written before the program runs in this home, so that the capture hotkey is on when the script
  // presses it.
  ProgramSession::writeSettings(
      home, {{"enableScreenCaptureHotkey", true}, {"windowAppearAnimation", "instant"}});
  QByteArray output;
  ASSERT_TRUE(
      ProgramSession::runProgram(home, QString::fromUtf8(kScript), {}, 120000, &output))
      << output.toStdString();
  const std::string text = output.toStdString();
  const QString out = QString::fromUtf8(output);
  EXPECT_TRUE(out.contains(QStringLiteral("capture started"))) << text;
  // Stricter than the script's wait, which stops at 4217 alone: both words must stand on the line
  // that starts with "clipboard", though other recognized text may come before them.
  EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("clipboard [^\\n]*INVOICE 4217"))))
      << text;
  EXPECT_TRUE(out.contains(QStringLiteral("added to history"))) << text;
  const QRegularExpressionMatch rows =
      QRegularExpression(QStringLiteral("rows ([^\\n]*)")).match(out);
  ASSERT_TRUE(rows.hasMatch()) << text;
  // Rows are joined by " | ", and section 0 to 0 keeps the first: "INVOICE 4217 | older" gives
  // "INVOICE 4217". The text further down the list would not pass.
  EXPECT_TRUE(rows.captured(1).section(QStringLiteral(" | "), 0, 0).contains(
      QStringLiteral("INVOICE 4217")))
      << text;
}
