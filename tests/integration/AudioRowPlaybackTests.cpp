// SPDX-License-Identifier: GPL-3.0-or-later
// A sound file in the real program's history, as a user meets it: copied as a file, it stands in
// the history window as an audio row with its round play button; a click on the button plays the
// file (the button turns "Pause") and leaves the window and the clipboard alone, a second click
// pauses it.
#include <gtest/gtest.h>

#include "Support/ProgramSession.h"

namespace {

const char* kSession = R"SH(
reader="$1"
start_desktop
write_wav "$HOME/Morning tone.wav" 6
copy --target "text/uri-list=file://$HOME/Morning%20tone.wav"
kill "$clip"; clip=""
open_history
wait_painted "$(shown)"
/usr/bin/python3 -c "$reader" || { tail -30 "$HOME/program.log"; exit 1; }
shown >/dev/null && echo "window still shown"
)SH";

const char* kReader = R"PY(
import subprocess

def button(name):
    for node in named(name):
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            return node
    return None

def click(node):
    x, y = centre(node).split()
    subprocess.run(["xdotool", "mousemove", x, y, "click", "1"], check=True)

play = wait_for(lambda: button("Play"))
if not play:
    print("no play button", flush=True)
    sys.exit(1)
print("play button of: " + play.description, flush=True)
click(play)
pause = wait_for(lambda: button("Pause"), 15)
print("after the first click: " + ("Pause" if pause else "no Pause"), flush=True)
if not pause:
    sys.exit(1)
click(pause)
again = wait_for(lambda: button("Play"), 10)
print("after the second click: " + ("Play" if again else "no Play"), flush=True)
)PY";

}  // namespace

TEST(AudioRowPlayback, ASoundFileInTheHistoryPlaysAndPausesFromItsListRow) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("xdotool")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(ProgramSession::freshHome(QStringLiteral("audio-row")),
                                         QString::fromUtf8(kSession),
                                         {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)},
                                         90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("play button of: Audio file: Morning tone"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("after the first click: Pause"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("after the second click: Play"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("window still shown"))) << text;
}
