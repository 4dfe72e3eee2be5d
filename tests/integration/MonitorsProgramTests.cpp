// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on two monitors: a nested X server (Xephyr, 1920×1080, on an X server of the
// session's own) whose screen is split into two 960-pixel monitors through RandR, with openbox
// and a tray at the bottom right. The history window and the copy preview open on the monitor
// with the pointer; a floating history window opens where it was left, also on the monitor
// without the tray; when the right monitor is removed, the history window and the Settings
// window left there come wholly onto the left one.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

// The two X servers, the monitors and the window manager.
const char* kScreens = R"SH(
rm -f "$HOME/host" "$HOME/display"
Xvfb -displayfd 5 -screen 0 2000x1200x24 -nolisten tcp 5>"$HOME/host" >/dev/null 2>&1 &
remember $!
_has_number() { [ -s "$1" ]; }
wait_until 50 _has_number "$HOME/host"
export DISPLAY=":$(cat "$HOME/host")"
Xephyr -displayfd 5 -screen 1920x1080 -nolisten tcp -noreset 5>"$HOME/display" >"$HOME/xephyr.log" 2>&1 &
remember $!
wait_until 100 _has_number "$HOME/display"
export DISPLAY=":$(cat "$HOME/display")"
xrandr --setmonitor left 960/254x1080/286+0+0 default >/dev/null 2>&1
xrandr --setmonitor right 960/254x1080/286+960+0 none >/dev/null 2>&1
_two_monitors() { xrandr --listmonitors 2>/dev/null | grep -q '^Monitors: 2'; }
wait_until 50 _two_monitors || { echo "no two monitors"; xrandr --listmonitors; exit 1; }
openbox --sm-disable >/dev/null 2>&1 & remember $!
for _ in $(seq 1 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done
shot() { [ -n "${SCREENSHOT_DIR:-}" ] && QT_QPA_PLATFORM=xcb "$tools/screen_grab" "$SCREENSHOT_DIR/$1.png"; true; }
# "NAME LEFT TOP RIGHT BOTTOM": where the window stands once it stands still (right and bottom
# exclusive), the window manager's frame left out.
at() {
  local id=$2
  wait_window_settled "$id" "${3:-}"
  eval "$(xdotool getwindowgeometry --shell "$id")"
  echo "$1 $X $Y $((X + WIDTH)) $((Y + HEIGHT))"
}
)SH";

// Docked at the right: opened with the pointer on the right monitor, then on the left one. The
// copy preview opens on the pointer's monitor too.
const char* kDockedScript = R"SH(
# Escape in the window hides it; else the history action, which hides a shown window (the close
# action quits the program: the next open would start one in the foreground, which never ends).
hide_history() {
  xdotool windowactivate --sync "$(shown)" 2>/dev/null; xdotool key Escape
  wait_hidden || timeout 20 "$program" --action history >/dev/null 2>&1
  wait_hidden || echo "still shown"
}
start_desktop
xdotool mousemove 1400 500
open_history
at docked-pointer-right "$(shown)"
shot monitors-docked-right
hide_history
xdotool mousemove 300 500
open_history
at docked-pointer-left "$(shown)"
hide_history
copyPreview() { visible_window '^Zelkora Island$'; }
xdotool mousemove 1500 700
printf 'copy preview on the right' | xclip -selection clipboard
for _ in $(seq 1 60); do w=$(copyPreview); [ -n "$w" ] && break; sleep 0.1; done
[ -n "$w" ] || { echo "no copy preview"; tail -30 "$HOME/program.log"; exit 1; }
at copy-preview-pointer-right "$w"
shot monitors-copy-preview-right
)SH";

// Floating, left on the left monitor while the tray is on the right; then left on the right
// monitor, which is removed with the window and Settings open there.
const char* kFloatingScript = R"SH(
# The history window's hotkey shows and hides it.
toggle() { xdotool key ctrl+alt+shift+h; }
start_desktop
xdotool mousemove 1500 500
open_history
at floating-left-monitor "$(shown)"
toggle; wait_hidden
# Moved to the right monitor by the window manager, as a drag of it would; kept there.
xdotool mousemove 1500 500
toggle; wait_shown
win=$(shown)
xdotool windowmove "$win" 1200 150
at floating-moved "$win"
_saved_right() { grep -qs '"floatingWindowX": *1200' "$XDG_CONFIG_HOME/Zelkora/defaults.json"; }
wait_until 50 _saved_right && echo "saved on the right"
toggle; wait_hidden
xdotool mousemove 300 500
toggle; wait_shown
at floating-reopened "$(shown)"
# Settings, opened from the tray on the right monitor.
open_tray_menu || exit 1
xdotool key Down Return
settings=""
for _ in $(seq 1 50); do settings=$(visible_window '^Settings$'); [ -n "$settings" ] && break; sleep 0.1; done
[ -n "$settings" ] || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
xdotool windowmove "$settings" 1000 100
at settings-right "$settings"
shot monitors-before-removal
history_place=$(window_place "$(shown)")
settings_place=$(window_place "$settings")
xrandr --delmonitor right >/dev/null 2>&1
_one_monitor() { xrandr --listmonitors 2>/dev/null | grep -q '^Monitors: 1'; }
wait_until 50 _one_monitor || echo "the monitor stays"
# The window manager may move a window first and the program after it: wait for the place the
# program is to give, then read where the window stands.
_on_left_monitor() { eval "$(xdotool getwindowgeometry --shell "$1")"; [ "$X" -ge 0 ] && [ $((X + WIDTH)) -le 960 ]; }
wait_until 100 _on_left_monitor "$(shown)"
wait_until 100 _on_left_monitor "$settings"
at floating-after-removal "$(shown)" "$history_place"
at settings-after-removal "$settings" "$settings_place"
shot monitors-after-removal
)SH";

// The edges of one window in root coordinates of the nested screen, as the script's at function
// prints them. Right and bottom are exclusive: a window at x 200 that is 350 wide has left 200 and
// right 550, and its last column is 549. So a right edge of exactly 960 still lies wholly on the
// left monitor, and a left edge of 960 wholly on the right one.
struct Place {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Reads back the line that at printed under this name. The name goes into the pattern unescaped,
// so it must hold no characters special to a regular expression; the names used here are letters
// and hyphens. If a name were printed twice, the first line would count.
std::optional<Place> placeOf(const QString& output, const QString& name) {
  // With the multiline option, ^ and $ match at each line's ends; without it the line would be
  // found only if it were the whole output. The optional minus sign lets a window that stands
  // partly off the screen be read as a place and fail on its numbers, rather than look as if it
  // had never been printed.
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("^%1 (-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+)$").arg(name),
                         QRegularExpression::MultilineOption)
          .match(output);
  // No such line means the script ended before that step, or the window gave no numbers; callers
  // must test the result before they use it.
  if (!match.hasMatch()) return std::nullopt;
  return Place{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
               match.captured(4).toInt()};
}

// The text to skip a test with; empty when the test can run.
QString missingTools() {
  return ProgramSession::unavailable({QStringLiteral("Xvfb"), QStringLiteral("Xephyr"),
                                      QStringLiteral("xrandr"), QStringLiteral("openbox"),
                                      QStringLiteral("trayer"), QStringLiteral("xprop")},
                                     false);
}

// Runs one script against a fresh home and gives back what it printed. The settings are written
// before the program starts, so it starts up with them.
QString run(const QString& prefix, const QJsonObject& settings, const char* script) {
  const QString home = ProgramSession::freshHome(prefix);
  ProgramSession::writeSettings(home, settings);
  QByteArray output;
  int exitCode = -1;
  // The screens part goes first: it exports the DISPLAY of the nested server and defines at and
  // shot, which the test's own part calls.
  ProgramSession::runProgram(home, QString::fromUtf8(kScreens) + QString::fromUtf8(script), {},
                             120000, &output, &exitCode);
  // The exit code starts at -1, so a run that never sets it fails here too. ASSERT cannot be used
  // in a function that returns a value; with EXPECT the output still reaches the caller, whose own
  // checks then tell how far the script came.
  EXPECT_EQ(exitCode, 0) << output.toStdString();
  return QString::fromUtf8(output);
}

}  // namespace

// The script puts the pointer at x 1400, opens the window, hides it, then opens it again with the
// pointer at x 300. The hiding in between matters, since the window has to be placed anew for the
// second reading.
TEST(MonitorsProgram, TheHistoryWindowAndTheCopyPreviewOpenOnThePointersMonitor) {
  const QString missing = missingTools();
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString out = run(QStringLiteral("monitors-docked"),
                          QJsonObject{{"enableDynamicIslandTextPreview", true}}, kDockedScript);
  // Streamed into the checks below, so that a failure shows everything the script printed.
  const std::string text = out.toStdString();
  const std::optional<Place> right = placeOf(out, QStringLiteral("docked-pointer-right"));
  const std::optional<Place> left = placeOf(out, QStringLiteral("docked-pointer-left"));
  const std::optional<Place> copyPreview = placeOf(out, QStringLiteral("copy-preview-pointer-right"));
  // The places are dereferenced from here on, so a missing one has to end the test.
  ASSERT_TRUE(right && left && copyPreview) << text;
  // The right monitor covers x 960 to 1919. Both edges are checked, as a window across the
  // boundary would pass with only one of them.
  EXPECT_GE(right->left, 960) << "docked on the right monitor\n" << text;
  EXPECT_LE(right->right, 1920) << text;
  EXPECT_LE(left->right, 960) << "docked on the left monitor\n" << text;
  EXPECT_GE(left->left, 0) << text;
  EXPECT_GE(copyPreview->left, 960) << "the copy preview on the right monitor\n" << text;
  EXPECT_LE(copyPreview->right, 1920) << text;
}

// One run in stages: opened where the settings put it, moved to the right monitor, hidden and
// opened again, then both windows read after that monitor is gone. Each stage starts from the one
// before, so the order of the checks follows the script.
TEST(MonitorsProgram, AFloatingWindowStaysWhereItWasLeftAndComesBackFromARemovedMonitor) {
  const QString missing = missingTools();
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  // Left on the left monitor (y counts up from the bottom of the screen: 1080 − 200 − 600).
  const QJsonObject settings{{"copyHistoryDockPosition", "none"},
                             {"floatingWindowX", 200.0},
                             {"floatingWindowY", 280.0},
                             {"floatingWindowWidth", 350.0},
                             {"floatingWindowHeight", 600.0}};
  // These settings span x 200 to 550, on the left monitor, while the script keeps the pointer at x
  // 1500 for the first opening.
  const QString out = run(QStringLiteral("monitors-floating"), settings, kFloatingScript);
  const std::string text = out.toStdString();
  const std::optional<Place> first = placeOf(out, QStringLiteral("floating-left-monitor"));
  ASSERT_TRUE(first) << text;
  EXPECT_EQ(first->left, 200) << "where it was left, not beside the tray\n" << text;
  // Checks the turned y axis as well: 1080 − 280 − 600 = 200 from the top.
  EXPECT_EQ(first->top, 200) << text;
  // Printed only once the settings file holds 1200 as floatingWindowX, which the script waits for
  // before it hides the window.
  EXPECT_TRUE(out.contains(QStringLiteral("saved on the right"))) << text;
  const std::optional<Place> reopened = placeOf(out, QStringLiteral("floating-reopened"));
  ASSERT_TRUE(reopened) << text;
  // The x the script moved the window to. The pointer is at x 300 by then, so a window that
  // followed the pointer would open on the left and fail here.
  EXPECT_EQ(reopened->left, 1200) << "on the right monitor again\n" << text;
  const std::optional<Place> settingsBefore = placeOf(out, QStringLiteral("settings-right"));
  ASSERT_TRUE(settingsBefore) << text;
  // Without this the checks after the removal would prove nothing for Settings, which could have
  // stood on the left monitor all along.
  ASSERT_GT(settingsBefore->right, 960) << "Settings stood partly on the right monitor\n" << text;
  // The trace names the window in a failure. A missing place ends the whole test, so the second
  // window is then not looked at.
  for (const char* name : {"floating-after-removal", "settings-after-removal"}) {
    SCOPED_TRACE(name);
    const std::optional<Place> after = placeOf(out, QString::fromLatin1(name));
    ASSERT_TRUE(after) << text;
    EXPECT_GE(after->left, 0) << text;
    EXPECT_GE(after->top, 0) << text;
    // A window still 350 wide has to end up with its left edge between 0 and 610 to pass. The
    // script's wait looks at the horizontal edges only; top and bottom are first checked here.
    EXPECT_LE(after->right, 960) << "wholly on the left monitor\n" << text;
    EXPECT_LE(after->bottom, 1080) << text;
  }
}
