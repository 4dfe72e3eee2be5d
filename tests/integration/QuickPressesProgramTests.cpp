// SPDX-License-Identifier: GPL-3.0-or-later
// Presses in quick succession in the real program, under the test X server with openbox and a
// tray: none is lost while the window the last one showed or hid still takes effect. Two clicks
// on the tray icon show the history and hide it again, also as a double click; Alt+Z pressed
// again at once opens Quick Paste anew beside the pointer; the middle button on the tray icon
// opens Quick Paste and closes it.
#include <gtest/gtest.h>

#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

const char* kFunctions = R"SH(
panel() { visible_window '^Quick Paste$'; }
_panel_shown() { [ -n "$(panel)" ]; }
_panel_gone() { [ -z "$(panel)" ]; }
# Until the history window has been hidden and stays so (a press that waits for its turn comes
# half a second after the one before it at most).
# stays-hidden: looked at again after 0.3 s
_stays_hidden() { _is_hidden && sleep 0.3 && _is_hidden; }
start_desktop
copy --target "text/plain=quick presses item"
kill "$clip"; clip=""
icon=$(tray_icon)
[ -n "$icon" ] || { echo "no tray icon"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$icon")"
at_icon() { xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)); }
)SH";

// $1: the pause between the two clicks, in seconds.
const char* kTrayClicks = R"SH(
at_icon
# spacing: the two clicks are $1 s apart (a double click's, or a little more)
xdotool click 1 sleep "$1" click 1
wait_until 30 _is_shown && echo "the first click shows the history"
wait_until 50 _stays_hidden && echo "the second click hides it"
)SH";

const char* kHotkeyTwice = R"SH(
xdotool mousemove 300 300 key alt+z
wait_until 50 _panel_shown || { echo "no panel"; tail -20 "$HOME/program.log"; exit 1; }
# As soon as it shows, the pointer elsewhere for the second press: the panel opens anew beside it.
xdotool mousemove 1200 700 key alt+z
_near_second() {
  local x y
  eval "$(xdotool getwindowgeometry --shell "$(panel)")"
  [ "$X" -gt 800 ] && [ "$Y" -gt 400 ]
}
wait_until 30 _near_second && echo "the second press opens the panel beside the pointer"
)SH";

const char* kMiddleClicks = R"SH(
at_icon
# spacing: two middle clicks as quick as a hand's double click
xdotool click 2 sleep 0.15 click 2
wait_until 30 _panel_shown && echo "the first middle click opens Quick Paste"
# stays-hidden: looked at again after 0.3 s
_panel_stays_gone() { _panel_gone && sleep 0.3 && _panel_gone; }
wait_until 50 _panel_stays_gone && echo "the second closes it"
)SH";

// 120 presses, Alt+Z and the middle button by turns, away from the tray; $1: "open" to end on
// Alt+Z with the panel gone before (the panel shown), "toggle" to end on the middle button with
// the panel shown before (the panel gone). The panel comes to that state and stays in it. The key
// and the button reach the program over two connections to the X server, each read in turn as a
// whole: presses of the two a moment apart are taken in no fixed order. So all but the last one
// (the last two for the toggle) come in about 0.2 s, and each last one once the program has
// answered a call made after the presses before it and the panel has stopped changing (the
// toggle's on the tray icon).
const char* kBurst = R"SH(
xdotool mousemove 200 200
presses=()
for i in $(seq 1 59); do
  if [ "$1" = open ]; then presses+=(click 2 key --delay 0 alt+z); else presses+=(key --delay 0 alt+z click 2); fi
done
# Two calls answered: the program's event loop has come round since the presses before.
taken() {
  local i
  for i in 1 2; do
    dbus-send --session --print-reply --reply-timeout=20000 --dest=com.brellow.Zelkora \
      /com/brellow/Zelkora com.brellow.Zelkora.Application.Version >/dev/null
  done
}
# stays-unchanged: the state is looked at four times over 0.9 s
_stays() { "$1" && sleep 0.3 && "$1" && sleep 0.3 && "$1" && sleep 0.3 && "$1"; }
# Until the panel has stopped changing: the same window (or none) over 0.6 s. The two calls of
# taken() come round the program's event loop, but the middle button reaches it over a
# connection of its own, which a loaded machine may read later than the calls; once the panel
# stays as it is, every press of the burst has been taken (a burst replayed press by press, as
# before presses folded, keeps it changing for many seconds).
_settled() {
  local seen
  seen=$(panel)
  # stays-unchanged: the panel is looked at again after a moment
  sleep 0.3
  [ "$(panel)" = "$seen" ] || return 1
  # stays-unchanged: once more
  sleep 0.3
  [ "$(panel)" = "$seen" ]
}
if [ "$1" = open ]; then
  xdotool "${presses[@]}" click 2
  taken; wait_until 10 _settled || echo "the panel kept changing after the burst"
  xdotool key alt+z
  wait_until 50 _panel_shown && _stays _panel_shown && echo "the burst ends with the panel shown"
else
  xdotool key alt+z
  wait_until 50 _panel_shown || { echo "no panel"; exit 1; }
  xdotool "${presses[@]}"
  taken; wait_until 10 _settled || echo "the panel kept changing after the burst"
  xdotool key alt+z
  # On the tray icon: a click on the desktop also takes the keyboard from the panel, which
  # closes it by itself.
  taken; at_icon; xdotool click 2
  wait_until 50 _panel_gone && _stays _panel_gone && echo "the burst ends with the panel gone"
fi
)SH";

// Runs `script` after the functions above in a fresh home with `settings`; what it wrote.
QString run(const char* script, const QStringList& arguments, const QJsonObject& settings = {}) {
  const QString home = ProgramSession::freshHome(QStringLiteral("presses"));
  ProgramSession::writeSettings(home, settings);
  QByteArray output;
  int exitCode = -1;
  ProgramSession::runProgram(home,
                             QString::fromUtf8(kFunctions) + QString::fromUtf8(script) +
                                 QStringLiteral("\nexit 0\n"),
                             arguments, 90000, &output, &exitCode);
  EXPECT_EQ(exitCode, 0) << output.toStdString();
  return QString::fromUtf8(output);
}

class QuickPressesProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")}, false);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  }
};

}  // namespace

// The second click as a double click (inside the double-click interval) and as a click right
// after the window showed.
TEST_F(QuickPressesProgram, TwoClicksOnTheTrayIconShowTheHistoryAndHideItAgain) {
  for (const char* pause : {"0.12", "0.45"}) {
    SCOPED_TRACE(pause);
    const QString output = run(kTrayClicks, {QString::fromUtf8(pause)});
    EXPECT_TRUE(output.contains(QStringLiteral("the first click shows the history")))
        << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("the second click hides it"))) << output.toStdString();
  }
}

TEST_F(QuickPressesProgram, AltZPressedAgainAtOnceOpensQuickPasteBesideThePointer) {
  const QString output = run(kHotkeyTwice, {});
  EXPECT_TRUE(output.contains(QStringLiteral("the second press opens the panel beside the pointer")))
      << output.toStdString();
}

TEST_F(QuickPressesProgram, TwoMiddleClicksOnTheTrayIconOpenQuickPasteAndCloseIt) {
  const QString output =
      run(kMiddleClicks, {}, QJsonObject{{"enableMiddleMouseButtonQuickPaste", true}});
  EXPECT_TRUE(output.contains(QStringLiteral("the first middle click opens Quick Paste")))
      << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("the second closes it"))) << output.toStdString();
}

// Presses faster than the panel can follow fold to the state they ask for, instead of opening
// and closing it for many seconds after.
TEST_F(QuickPressesProgram, ABurstOfPressesEndsInTheStateItAsksFor) {
  for (const char* last : {"open", "toggle"}) {
    SCOPED_TRACE(last);
    const QString output = run(kBurst, {QString::fromUtf8(last)},
                               QJsonObject{{"enableMiddleMouseButtonQuickPaste", true}});
    EXPECT_FALSE(output.contains(QLatin1String("the panel kept changing after the burst")))
        << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("the burst ends with the panel ") +
                                QLatin1String(QLatin1String(last) == QLatin1String("open")
                                                  ? "shown"
                                                  : "gone")))
        << output.toStdString();
  }
}
