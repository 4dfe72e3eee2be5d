// SPDX-License-Identifier: GPL-3.0-or-later
// Shaking a file drag in the real program under the test X server: a drag that begins in a
// stand-in file-manager window (tests/tools/xdnd_source, which owns the drag's selection) and is
// shaken right, left, right opens the copy preview pinned, holding the dragged file; the same shake in
// a window of another program opens nothing.
#include <gtest/gtest.h>

#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

// Each check echoes its line only when it holds, so a failed one shows up as a line missing from
// the output. The Texteditor shake has to come first: once the Nautilus shake has pinned a copy
// preview, the check that none is visible could not pass. The first source is killed before the
// second starts, so that the search for "Drag Source" does not find the old window.
const char* kScript = R"SH(
start_desktop
copyPreview() { visible_window '^Zelkora Island$'; }
printf 'shelf text\n' >"$HOME/shelf file.txt"
file="file://$HOME/shelf%20file.txt"

# Presses in the drag source's window, then three strokes of 20 pixels within 0.7 s.
shake_in() {
  "$tools/xdnd_source" --window "$1" "$file" >"$HOME/source.out" 2>&1 & source=$!
  remember $source
  for i in $(seq 1 50); do grep -q ready "$HOME/source.out" && break; sleep 0.1; done
  local w
  w=$(xdotool search --sync --onlyvisible --name '^Drag Source$' | head -1)
  xdotool windowactivate --sync "$w" 2>/dev/null
  eval "$(xdotool getwindowgeometry --shell "$w")"
  local x=$((X + 150)) y=$((Y + 150))
  # (A shake is its pace: a hand's press and quick moves to and fro.)
  # spacing: the shake at a hand's pace
  xdotool mousemove $x $y; sleep 0.2
  # spacing: the shake at a hand's pace
  xdotool mousedown 1; sleep 0.05
  # spacing: the shake at a hand's pace
  xdotool mousemove $((x + 20)) $y; sleep 0.05
  # spacing: the shake at a hand's pace
  xdotool mousemove $x $y; sleep 0.05
  # spacing: the shake at a hand's pace
  xdotool mousemove $((x + 20)) $y; sleep 0.05
  xdotool mouseup 1
}

shake_in Texteditor
# (A second and a half for a copy preview that must not open.)
# stays-hidden: no copy preview opens
sleep 1.5
[ -z "$(copyPreview)" ] && echo "no copy preview from another program"
kill $source

shake_in Nautilus
for i in $(seq 1 40); do [ -n "$(copyPreview)" ] && break; sleep 0.1; done
[ -n "$(copyPreview)" ] && echo "shake opened the copy preview"
xdotool mousemove 10 700
# (The pointer gone for two and a half seconds: the pinned copy preview must stay.)
# stays-unchanged: the pinned copy preview stays
sleep 2.5
[ -n "$(copyPreview)" ] && echo "pinned copy preview stays"
atspi '
shelf = wait_for(lambda: named("File shelf"), 5)
print("shelf " + (shelf[0].description if shelf else "none"))
'
)SH";

}  // namespace

TEST(ShakeToPinProgram, ShakingAFileDragFromTheFileManagerPinsTheCopyPreviewWithTheFile) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("shake"));
  // The pinned copy preview has to outlast this delay. The script moves the pointer away and looks
  // again 2.5 seconds later, so a delay near or above that wait would let an unpinned one pass as
  // well.
  ProgramSession::writeSettings(home, QJsonObject{
                                          {QStringLiteral("copyStackAutoHideDelay"), 1.0},
                                      });
  QByteArray output;
  // An assertion, since the lines below mean little if the script itself did not succeed.
  ASSERT_TRUE(ProgramSession::runProgram(home, QString::fromUtf8(kScript), {}, 90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  // These must match the script's echo texts word for word; their order is not checked. The last
  // joins "shelf " to the accessible description, so that description has to begin with "1 file";
  // with no shelf found the script prints "shelf none".
  for (const char* line : {"no copy preview from another program", "shake opened the copy preview",
                           "pinned copy preview stays", "shelf 1 file"})
    EXPECT_TRUE(out.contains(QLatin1String(line))) << line << "\n" << output.toStdString();
}
