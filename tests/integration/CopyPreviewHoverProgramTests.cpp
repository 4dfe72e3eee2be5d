// SPDX-License-Identifier: GPL-3.0-or-later
// Hovering the top centre of the screen in the real program under the test X server: resting the
// pointer there opens the copy preview for the newest copy, passing over it opens nothing, and the copy preview
// opened this way closes again once the pointer has left it; over a full-screen window of the
// application in front it opens nothing.
#include <gtest/gtest.h>

#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

// Moves the X pointer with xdotool and polls for the copy preview's window to see when hovering
// the top centre of the screen opens and closes it. Each script echoes a line per observation, and
// its test searches the output for them. The steps build on each other: a preview left over from
// an earlier step would satisfy the next poll at once, so each opening is preceded by a check that
// none is shown. The second script covers a hover with no preview shown before it.
const char* kScript = R"SH(
start_tray
start_accessibility
refuse_secrets
start_program
copyPreview() { visible_window '^Zelkora Island$'; }
root_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
centre=$((root_width / 2))
xdotool mousemove 10 700
printf 'hover text' | xclip -selection clipboard
for i in $(seq 1 60); do [ -n "$(copyPreview)" ] && break; sleep 0.1; done
[ -n "$(copyPreview)" ] && echo "copy peek shown"
for i in $(seq 1 80); do [ -z "$(copyPreview)" ] && break; sleep 0.1; done
[ -z "$(copyPreview)" ] && echo "copy peek hidden"

# Passing over the top centre opens nothing (0.15 s there, then a second for a copy preview that must
# not come).
# dwell: passing over the top centre, too briefly to open the copy preview
xdotool mousemove $centre 0; sleep 0.15; xdotool mousemove $centre 300
# stays-hidden: no copy preview comes
sleep 1
[ -z "$(copyPreview)" ] && echo "passing opens nothing"

# Resting there opens the copy preview. Under a busy test session the opening has taken over 3 s now
# and then (the intent's half second included), so the wait is generous. (The pointer comes in
# from the side as a hand moves it, a twentieth of a second before it rests: here and below.)
# spacing: the pointer comes in from the side
xdotool mousemove $((centre - 20)) 0; sleep 0.05; xdotool mousemove $centre 0
for i in $(seq 1 80); do [ -n "$(copyPreview)" ] && break; sleep 0.1; done
[ -n "$(copyPreview)" ] && echo "hover opened the copy preview"
# (The pointer rests 0.8 s more: the copy preview must stay.)
# stays-unchanged: the copy preview stays
sleep 0.8
[ -n "$(copyPreview)" ] && echo "stays while the pointer rests"

# Leaving it closes it after the grace period.
xdotool mousemove 10 700
for i in $(seq 1 40); do [ -z "$(copyPreview)" ] && break; sleep 0.1; done
[ -z "$(copyPreview)" ] && echo "closed after leaving"

# Over a full-screen window of the application in front, resting there opens nothing.
"$tools/drop_target" --title 'Full Screen' --full-screen >"$HOME/full.log" 2>&1 & full=$!
remember $full
for i in $(seq 1 50); do grep -q '^ready' "$HOME/full.log" && break; sleep 0.1; done
w=$(xdotool search --sync --onlyvisible --name '^Full Screen$' | head -1)
xdotool windowactivate --sync "$w" 2>/dev/null
_full_screen() { xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q FULLSCREEN; }
wait_until 50 _full_screen && echo "full-screen window in front"
# spacing: the pointer comes in from the side
xdotool mousemove $((centre - 20)) 0; sleep 0.05; xdotool mousemove $centre 0
# (Resting there 1.5 s, as long as opens the copy preview elsewhere: it must not open.)
# stays-hidden: no copy preview over a full-screen window
sleep 1.5
[ -z "$(copyPreview)" ] && echo "nothing over a full-screen window"
xdotool mousemove 10 700
kill $full
wait_no_window '^Full Screen$'
# Until the full-screen window is no longer the one in front.
_front_changed() { [ "$(xdotool getactivewindow 2>/dev/null)" != "$w" ]; }
wait_until 50 _front_changed
# spacing: the pointer comes in from the side
xdotool mousemove $((centre - 20)) 0; sleep 0.05; xdotool mousemove $centre 0
opened=""
for i in $(seq 1 80); do opened=$(copyPreview); [ -n "$opened" ] && break; sleep 0.1; done
[ -n "$opened" ] && echo "opens again once it is gone"
)SH";

}  // namespace

// Runs the long script once and judges all phases from its output: the peek after a copy, a pass
// that is too short, a rest, leaving, a full-screen window in front, and the same spot after that
// window is gone. The phases share one program run, so the pointer is parked at 10,700 between
// them to end the hover.
TEST(CopyPreviewHoverProgram, RestingAtTheTopCentreOpensTheCopyPreviewAndLeavingClosesIt) {
  // xprop is needed on top of the tray and clipboard tools because the script reads _NET_WM_STATE
  // to learn that its own window has really become full-screen. The test below has no such window
  // and does without it.
  const QString missing = ProgramSession::unavailable(
      {QStringLiteral("trayer"), QStringLiteral("xclip"), QStringLiteral("xprop")}, false);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("copy-preview-hover"));
  // The text preview is switched on so that the copy itself shows a peek, and the delay is kept
  // short so that this peek is gone within the script's 80 polls of 0.1 s, about 8 s. It has to be
  // gone before the hover phases start, or they would find the old peek.
  ProgramSession::writeSettings(home, QJsonObject{
                                          {QStringLiteral("enableDynamicIslandTextPreview"), true},
                                          {QStringLiteral("copyStackAutoHideDelay"), 1.0},
                                      });
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(home, QString::fromUtf8(kScript), {}, 90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  // Some lines only mean something together. "nothing over a full-screen window" would also appear
  // if the window had never filled the screen, so "full-screen window in front" has to be there as
  // well. In the same way "passing opens nothing" is backed by "hover opened the copy preview",
  // which shows that the spot does react.
  for (const char* line : {"copy peek shown", "copy peek hidden", "passing opens nothing",
                           "hover opened the copy preview", "stays while the pointer rests",
                           "closed after leaving", "full-screen window in front",
                           "nothing over a full-screen window", "opens again once it is gone"})
    EXPECT_TRUE(out.contains(QLatin1String(line))) << line << "\n" << output.toStdString();
}

// The hover answers from the launch on, before any copy preview was shown: with the text preview off a
// copied text shows no copy preview, and resting at the top centre then opens one for it.
TEST(CopyPreviewHoverProgram, TheHoverOpensTheCopyPreviewBeforeAnyCopyShowedOne) {
  const QString missing = ProgramSession::unavailable(
      {QStringLiteral("trayer"), QStringLiteral("xclip")}, false);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  // Unlike the test above, this one writes no settings and so depends on the text preview being
  // off by default. If that default changed, the copy would show a preview and the first expected
  // line would go missing.
  const QString home = ProgramSession::freshHome(QStringLiteral("copy-preview-hover-first"));
  // Waits for the copy's row before the 1.5 s of watching, so that an absent preview is not simply
  // a copy still on its way. The centre is half the display width: at 1280 the pointer enters at
  // 620,0 and comes to rest at 640,0, which gives the program a movement along the top edge before
  // the rest.
  const char* script = R"SH(
start_desktop
copyPreview() { visible_window '^Zelkora Island$'; }
centre=$(( $(xdotool getdisplaygeometry | cut -d' ' -f1) / 2 ))
xdotool mousemove 10 700
printf 'quiet text' | xclip -selection clipboard
# The copy is taken in; then a second and a half for a copy preview that must not show.
wait_rows 1
# stays-hidden: no copy preview shows
sleep 1.5
[ -z "$(copyPreview)" ] && echo "the copy showed no copy preview"
# spacing: the pointer comes in from the side
xdotool mousemove $((centre - 20)) 0; sleep 0.05; xdotool mousemove $centre 0
for i in $(seq 1 30); do [ -n "$(copyPreview)" ] && break; sleep 0.1; done
[ -n "$(copyPreview)" ] && echo "hover opened the copy preview"
)SH";
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(home, QString::fromUtf8(script), {}, 60000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  // The first line supports the second: a preview already shown by the copy would end the hover
  // poll in its first round and prove nothing about the hover.
  for (const char* line : {"the copy showed no copy preview", "hover opened the copy preview"})
    EXPECT_TRUE(out.contains(QLatin1String(line))) << line << "\n" << output.toStdString();
}
