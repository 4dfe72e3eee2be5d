// SPDX-License-Identifier: GPL-3.0-or-later
// The copy preview of the real program under the test X server (openbox): a copied text shows
// the copy preview at the top centre of the screen, above the other windows, without taking the
// keyboard from the application in front, and the copy preview hides itself after the auto-hide delay.
#include <gtest/gtest.h>

#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

// Follows a copied text from the peek it shows to its pinned and closed states, with xdotool for
// the pointer and keys, xprop for the window state and xclip for the clipboard. One script watches
// the window's place, the active window and the timing; the other pins the preview and copies the
// file on its shelf. Both wait for the window to settle before they read its geometry, since the
// later clicks are computed from X and WIDTH. The tests only search the echoed lines, so script
// wording and expectations must change together.
const char* kScript = R"SH(
start_tray
start_accessibility
refuse_secrets
"$tools/paste_target" >"$HOME/target.log" 2>&1 & remember $!
for i in $(seq 1 50); do grep -q '^ready' "$HOME/target.log" && break; sleep 0.1; done
target=$(x_search --name '^paste target$' | head -1)
start_program
xdotool windowactivate --sync "$target" 2>/dev/null
before=$(xdotool getactivewindow 2>/dev/null)
echo "front before=$([ "$before" = "$target" ] && echo target || echo other)"

copyPreview() { visible_window '^Zelkora Island$'; }
printf 'copy preview text' | xclip -selection clipboard
for i in $(seq 1 60); do w=$(copyPreview); [ -n "$w" ] && break; sleep 0.1; done
[ -n "$w" ] || { echo "no copy preview"; cat "$HOME/program.log"; exit 1; }
echo "copy preview shown"
wait_window_settled "$w"
eval "$(xdotool getwindowgeometry --shell "$w")"
root_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
echo "copy preview x=$X y=$Y width=$WIDTH centre_gap=$(( (X + WIDTH / 2) - root_width / 2 ))"
xprop -id "$w" _NET_WM_STATE | sed 's/^/state /'
after=$(xdotool getactivewindow 2>/dev/null)
echo "front after show=$([ "$after" = "$target" ] && echo target || echo other)"
# Hover keeps it; clicking it pins it and still leaves the keyboard where it was.
xdotool mousemove $((X + WIDTH / 2)) 60 click 1
# (Half a second for the keyboard to go where it must not.)
# stays-unchanged: the keyboard stays where it was
sleep 0.5
after=$(xdotool getactivewindow 2>/dev/null)
echo "front after click=$([ "$after" = "$target" ] && echo target || echo other)"
# (Longer than a peek stays: the pinned copy preview must not go.)
# stays-unchanged: the pinned copy preview stays
sleep 3.5
[ -n "$(copyPreview)" ] && echo "pinned copy preview stays"
# Escape anywhere closes it.
xdotool key Escape
for i in $(seq 1 40); do [ -z "$(copyPreview)" ] && break; sleep 0.1; done
[ -z "$(copyPreview)" ] && echo "escape closed it"

# A second copy peeks and, left alone, hides after the delay.
xdotool mousemove 10 700
printf 'second text' | xclip -selection clipboard
for i in $(seq 1 60); do w=$(copyPreview); [ -n "$w" ] && break; sleep 0.1; done
[ -n "$w" ] && echo "peek shown"
# (A second in which the peek must stay.)
# stays-unchanged: the peek stays
sleep 1
[ -n "$(copyPreview)" ] && echo "still there after 1 s"
for i in $(seq 1 60); do [ -z "$(copyPreview)" ] && break; sleep 0.1; done
[ -z "$(copyPreview)" ] && echo "peek hidden by itself"
)SH";

// Pinning a text preview keeps the copy on the clipboard; a tap on the pinned shelf then copies
// its file, which outlives the copy preview's close.
const char* kPinScript = R"SH(
start_tray
refuse_secrets
start_program
copyPreview() { visible_window '^Zelkora Island$'; }
printf 'pinned words' | xclip -selection clipboard
for i in $(seq 1 60); do w=$(copyPreview); [ -n "$w" ] && break; sleep 0.1; done
[ -n "$w" ] || { echo "no copy preview"; cat "$HOME/program.log"; exit 1; }
wait_window_settled "$w"
eval "$(xdotool getwindowgeometry --shell "$w")"
peek_width=$WIDTH
xdotool mousemove $((X + WIDTH / 2)) 60 click 1
# Pinned: the copy preview takes the file shelf's size.
for i in $(seq 1 40); do
  eval "$(xdotool getwindowgeometry --shell "$w")"
  [ "$WIDTH" != "$peek_width" ] && break
  sleep 0.1
done
[ "$WIDTH" != "$peek_width" ] && echo "pinned"
shot copy-preview-pinned-text
echo "after pin: $(xclip -o -selection clipboard -t TARGETS | grep -c 'uri-list') uri-list, text=$(xclip -o -selection clipboard)"
# A tap on the shelf's file copies it.
xdotool mousemove $((X + WIDTH / 2)) 120 click 1
for i in $(seq 1 40); do xclip -o -selection clipboard -t TARGETS | grep -q uri-list && break; sleep 0.1; done
file=$(xclip -o -selection clipboard -t text/uri-list | head -1 | tr -d '\r' | sed 's|^file://||')
echo "tap copied: ${file##*/}"
xdotool key Escape
for i in $(seq 1 40); do [ -z "$(copyPreview)" ] && break; sleep 0.1; done
[ -z "$(copyPreview)" ] && echo "closed"
[ -f "$file" ] && echo "file kept: $(cat "$file")"
)SH";

}  // namespace

// Compares the clipboard at two moments: after the pinning click it must still hold the copied
// text and no file, and after the tap on the shelf it must offer a file. The script recognises the
// pinned state by the window's width differing from the peek's, then closes the preview with
// Escape and reads the file from disk.
TEST(CopyPreviewProgram, PinningATextPreviewKeepsTheCopyAndACopiedShelfFileOutlivesTheCopyPreview) {
  const QString missing =
      ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("xclip")}, false);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("copy-preview-pin"));
  // The long delay keeps the peek from hiding by itself while the script waits for the window to
  // settle, reads its geometry and clicks. With the 2.0 of the other test it could be gone before
  // the click that pins it.
  ProgramSession::writeSettings(home, QJsonObject{
                                          {QStringLiteral("enableDynamicIslandTextPreview"), true},
                                          {QStringLiteral("copyStackAutoHideDelay"), 20.0},
                                      });
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(home, QString::fromUtf8(kPinScript), {}, 90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  // The newline matters: the copied text is "pinned words", which the script prints again in later
  // lines, so a bare "pinned" would be found even if the width had never changed.
  EXPECT_TRUE(out.contains(QStringLiteral("pinned\n"))) << output.toStdString();
  // The 0 comes from grep -c over the TARGETS list. It shows that pinning did not replace the
  // clipboard with the shelf's file, and the text after it shows that the original copy can still
  // be pasted.
  EXPECT_TRUE(out.contains(QStringLiteral("after pin: 0 uri-list, text=pinned words")))
      << output.toStdString();
  // The script strips the folders from the offered path, so only the file name is compared, and of
  // that only its beginning.
  EXPECT_TRUE(out.contains(QStringLiteral("tap copied: clipboard_text_"))) << output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("closed"))) << output.toStdString();
  // Printed after the preview has closed and only if the file still exists, followed by its
  // content. This is what shows that a file on the clipboard is not removed along with the preview
  // that offered it.
  EXPECT_TRUE(out.contains(QStringLiteral("file kept: pinned words"))) << output.toStdString();
}

// Puts a helper window in front first and compares the active window with it after the preview
// shows and again after a click on it. The second half of the script makes another copy with the
// pointer away from the preview, so that nothing holds the peek open.
TEST(CopyPreviewProgram, ACopyShowsTheCopyPreviewAtTheTopCentreWithoutTakingTheKeyboard) {
  const QString missing = ProgramSession::unavailable(
      {QStringLiteral("trayer"), QStringLiteral("xclip"), QStringLiteral("xprop")}, false);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("island"));
  // One delay has to suit three waits in the script: longer than the 1 s in which the peek must
  // stay, shorter than the 3.5 s that the pinned preview must outlast, and short enough for the
  // peek to hide within the last 60 polls of 0.1 s.
  ProgramSession::writeSettings(home, QJsonObject{
                                          {QStringLiteral("enableDynamicIslandTextPreview"), true},
                                          {QStringLiteral("copyStackAutoHideDelay"), 2.0},
                                      });
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(home, QString::fromUtf8(kScript), {}, 90000, &output))
      << output.toStdString();
  const std::string text = output.toStdString();
  const QString out = QString::fromUtf8(output);
  // The starting point for the two later focus checks. If this line fails, the helper window never
  // came to the front and the preview is not to blame for the others.
  EXPECT_TRUE(out.contains(QStringLiteral("front before=target"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("copy preview shown"))) << text;
  // The top edge of the window has to touch the top edge of the screen.
  EXPECT_TRUE(out.contains(QStringLiteral("y=0 "))) << text;
  // Both halves are integer divisions, so a centred window can be a pixel off. With a screen 1280
  // wide and a window 301 wide at x 489, the gap is 489 + 150 - 640 = -1.
  EXPECT_TRUE(out.contains(QStringLiteral("centre_gap=0")) ||
              out.contains(QStringLiteral("centre_gap=-1")) ||
              out.contains(QStringLiteral("centre_gap=1")))
      << text;
  // The window manager hint that keeps a window above normal ones, taken from the xprop output.
  EXPECT_TRUE(out.contains(QStringLiteral("_NET_WM_STATE_ABOVE"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("front after show=target"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("front after click=target"))) << text;
  // The pinned preview was still there 3.5 s after the click checks, well past the delay of 2.0
  // that ends a peek.
  EXPECT_TRUE(out.contains(QStringLiteral("pinned copy preview stays"))) << text;
  // Escape is sent while the helper window is still the active one, so closing must not depend on
  // the preview having the keyboard.
  EXPECT_TRUE(out.contains(QStringLiteral("escape closed it"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("peek shown"))) << text;
  // Together with the next line this brackets the delay: the peek must neither vanish within the
  // first second nor stay for good.
  EXPECT_TRUE(out.contains(QStringLiteral("still there after 1 s"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("peek hidden by itself"))) << text;
}
