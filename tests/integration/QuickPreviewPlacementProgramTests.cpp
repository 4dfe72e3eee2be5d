// SPDX-License-Identifier: GPL-3.0-or-later
// Quick Preview opened by Space from the history window docked at an edge of the screen, in the
// real program on an X server of its own with openbox and the tray's strip along the bottom, at
// 1366×768 and at 1920×1080: the preview's frame, title bar included, lies wholly in the work
// area and beside the docked window, not under it.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QRect>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

// Takes one screen size through all three edges. Xvfb picks a free display number itself and
// writes it to descriptor 5, and DISPLAY points there before any client starts. The script then
// waits for the window manager, and for the tray's strip to shrink the work area, before it
// measures anything. For each edge it prints two frame lines, which frameOf() reads back, and
// closes the preview so that the next edge's wait by title can't match the old window.
// `screen_size` must be assigned in front of this text; $1 only goes into the screenshot names.
const char* kScript = R"SH(
rm -f "$HOME/display"
Xvfb -displayfd 5 -screen 0 "${screen_size}x24" -nolisten tcp 5>"$HOME/display" >/dev/null 2>&1 &
remember $!
for _ in $(seq 1 50); do [ -s "$HOME/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$HOME/display")"
openbox --sm-disable >/dev/null 2>&1 & remember $!
for _ in $(seq 1 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done
screen_height="${screen_size#*x}"
_strip_taken() {
  local height
  height=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *//p' | cut -d, -f4 | tr -d ' ')
  [ -n "$height" ] && [ "$height" -lt "$screen_height" ]
}
_framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }
# "NAME frame LEFT TOP RIGHT BOTTOM": the window's frame (the window manager's borders and title
# bar around it) in root coordinates, right and bottom exclusive, once it stands still.
frame() {
  local id=$2 x y w h extents l r t b
  wait_until 50 _framed "$id"
  wait_window_settled "$id"
  x=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')
  w=$(xwininfo -id "$id" | sed -n 's/.*Width: *//p')
  h=$(xwininfo -id "$id" | sed -n 's/.*Height: *//p')
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
  echo "$1 frame $((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
}
start_desktop
# (The preview of a text is titled by its kind and its first words: "Text – previewed beside
# the dock".)
copy --target "text/plain=previewed beside the dock"
kill "$clip"; clip=""
wait_until 50 _strip_taken
echo "work area $(xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' | cut -d, -f1-4 | tr -d ' ')"
for edge in right left bottom; do
  set_setting copyHistoryDockPosition "\"$edge\""
  [ -n "$(shown)" ] || open_history >/dev/null
  history=$(shown)
  wait_window_settled "$history"
  frame "$edge-history" "$history"
  xdotool windowactivate --sync "$history" 2>/dev/null; wait_active "$history"
  xdotool key space
  wait_window '^Text .* previewed beside the dock$' ||
    { echo "no preview docked $edge"; tail -30 "$HOME/program.log"; exit 1; }
  preview=$(visible_window '^Text .* previewed beside the dock$')
  frame "$edge-preview" "$preview"
  shot "quick-preview-$edge-$screen_size-$1"
  xdotool windowactivate --sync "$preview" 2>/dev/null; wait_active "$preview"
  xdotool key Escape
  wait_no_window '^Text .* previewed beside the dock$' || echo "the preview stays"
done
echo "edges done"
)SH";

// Finds the first line for `name` in the session's output and turns its exclusive right and bottom
// into QRect's inclusive corners. Gives an empty rectangle if there is no such line.
QRect frameOf(const QString& output, const QString& name) {
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("^%1 frame (-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+)$").arg(name),
                         QRegularExpression::MultilineOption)
          .match(output);
  if (!match.hasMatch()) return {};
  // "500 100 900 500" becomes left 500, right 899, width 400. Without the -1, a window starting at
  // x = 900 would count as overlapping this one though they only touch.
  return QRect(QPoint(match.captured(1).toInt(), match.captured(2).toInt()),
               QPoint(match.captured(3).toInt() - 1, match.captured(4).toInt() - 1));
}

}  // namespace

TEST(QuickPreviewPlacementProgram, ThePreviewOpensOnScreenBesideTheDockedHistoryWindow) {
  const QString missing = ProgramSession::unavailable(
      {QStringLiteral("Xvfb"), QStringLiteral("openbox"), QStringLiteral("trayer"),
       QStringLiteral("xprop"), QStringLiteral("xwininfo")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  // `size` feeds the X server while `width` and `height` feed the expected work area, so the text
  // and the numbers must agree.
  struct Case {
    const char* size;
    int width, height;
    const char* theme;
  };
  for (const Case& c : {Case{"1366x768", 1366, 768, "Dark"}, Case{"1920x1080", 1920, 1080, "Light"}}) {
    SCOPED_TRACE(c.size);
    const QString home = ProgramSession::freshHome(QStringLiteral("quick-preview-place"));
    // The history window's frame is measured before the preview opens, so comparing the two later
    // relies on the docked window staying where it was.
    ProgramSession::writeSettings(home, QJsonObject{{"selectedTheme", c.theme},
                                                    {"windowAppearAnimation", "instant"},
                                                    {"dockedWindowAutoHide", false},
                                                    {"dockedWindowEdgeOffset", 0}});
    QByteArray output;
    // The assignment comes first because the script's Xvfb line already expands it.
    const bool ran = ProgramSession::runProgram(
        home, QStringLiteral("screen_size=%1\n").arg(QLatin1String(c.size)) + QString::fromUtf8(kScript),
        {QString::fromLatin1(c.theme).toLower()}, 120000, &output);
    const QString out = QString::fromUtf8(output);
    const std::string text = output.toStdString();
    // "edges done" is the script's last output, so an early exit at one edge shows here. A failed
    // assertion also ends the test before the next screen size.
    ASSERT_TRUE(ran && out.contains(QStringLiteral("edges done"))) << text;
    // The tray keeps 24 pixels along the bottom.
    const QRect workArea(0, 0, c.width, c.height - 24);
    // For 1366x768 this expects "0,0,1366,744". The frames are judged against the computed
    // rectangle, so the real work area has to match it first.
    ASSERT_TRUE(out.contains(QStringLiteral("work area 0,0,%1,%2\n").arg(c.width).arg(c.height - 24)))
        << text;
    for (const char* edge : {"right", "left", "bottom"}) {
      SCOPED_TRACE(edge);
      const QRect history = frameOf(out, QLatin1String(edge) + QStringLiteral("-history"));
      const QRect preview = frameOf(out, QLatin1String(edge) + QStringLiteral("-preview"));
      // An empty rectangle intersects nothing, so a missing frame line would otherwise pass the
      // overlap check below.
      ASSERT_FALSE(history.isEmpty() || preview.isEmpty()) << text;
      EXPECT_TRUE(workArea.contains(preview)) << "wholly on the screen, above the tray\n" << text;
      EXPECT_FALSE(preview.intersects(history)) << "beside the docked window\n" << text;
    }
    // The script carries on when a preview fails to close, so this one check covers all three
    // edges.
    EXPECT_FALSE(out.contains(QStringLiteral("the preview stays"))) << text;
  }
}
