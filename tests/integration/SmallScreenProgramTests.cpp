// SPDX-License-Identifier: GPL-3.0-or-later
// The real program's windows on a common laptop screen: an X server of the session's own at
// 1366×768 (or another size) with openbox and a tray that keeps a 24-pixel strip at the bottom. The settings window
// and the collection window (at the size a larger screen left saved, framed late by a busy
// window manager) open with their frames, title bar included, inside the work area; so do the
// welcome window of a first start, with its Next button in view, and the Sync page's
// diagnostics sheet.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>

#include "Support/ProgramSession.h"

namespace {

// The screen, its window manager and the frame reader.
const char* kScreen = R"SH(
rm -f "$HOME/display"
screen_size="${small_screen:-1366x768}"
screen_height="${screen_size#*x}"
Xvfb -displayfd 5 -screen 0 "${screen_size}x24" -nolisten tcp 5>"$HOME/display" >/dev/null 2>&1 &
remember $!
for _ in $(seq 1 50); do [ -s "$HOME/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$HOME/display")"
openbox --sm-disable >/dev/null 2>&1 & wm=$!; remember $!
for _ in $(seq 1 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done
shot() { [ -n "${SCREENSHOT_DIR:-}" ] && QT_QPA_PLATFORM=xcb "$tools/screen_grab" "$SCREENSHOT_DIR/$1-$2.png"; true; }
# "NAME frame LEFT TOP RIGHT BOTTOM": the window's frame (the window manager's borders and
# title bar around it) in root coordinates, right and bottom exclusive.
# Until the window manager has taken the tray's strip out of the work area.
_strip_taken() {
  local height
  height=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *//p' | cut -d, -f4 | tr -d ' ')
  [ -n "$height" ] && [ "$height" -lt "$screen_height" ]
}
wait_work_area() { wait_until 50 _strip_taken; }
_framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }
frame() {
  local id=$2 x y w h extents l r t b
  # Once the window manager has framed it and it stands still.
  wait_until 50 _framed "$id"
  wait_window_settled "$id"
  x=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')
  w=$(xwininfo -id "$id" | sed -n 's/.*Width: *//p')
  h=$(xwininfo -id "$id" | sed -n 's/.*Height: *//p')
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
  echo "$1 frame $((x - l)) $((y - t)) $((x + w + r)) $((y + h + b)) (title bar $t)"
}
)SH";

const char* kScript = R"SH(
start_desktop
copy --target "text/plain=small screen item"
kill "$clip"; clip=""
wait_work_area
echo "work area $(xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' | cut -d, -f1-4 | tr -d ' ')"
open_tray_menu || exit 1
# "Settings…" is the menu's first entry.
xdotool key Down Return
settings=""
for _ in $(seq 1 50); do settings=$(visible_window '^Settings$'); [ -n "$settings" ] && break; sleep 0.1; done
[ -n "$settings" ] || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
frame settings "$settings"
shot small-screen-settings "$1"
xdotool windowactivate --sync "$settings" 2>/dev/null; xdotool key Escape
for _ in $(seq 1 30); do [ -z "$(visible_window '^Settings$')" ] && break; sleep 0.1; done
open_tray_menu || exit 1
# Settings, Window Position, View; its third entry is Collection View.
xdotool key Down Down Down Right
wait_menu 2 || echo "no View menu"
# A busy window manager: it frames the window only after the program has shown and fitted it (its
# fitted size saved), and answers the program's requests then.
kill -STOP "$wm"
xdotool key Down Down Return
_fitted() { grep -qs '"omniscientWindowWidth": *1358' "$XDG_CONFIG_HOME/Zelkora/defaults.json"; }
wait_until 50 _fitted || echo "not fitted before it was framed"
kill -CONT "$wm"
collection=""
for _ in $(seq 1 50); do collection=$(visible_window '^Collection View$'); [ -n "$collection" ] && break; sleep 0.1; done
[ -n "$collection" ] || { echo "no collection window"; tail -30 "$HOME/program.log"; exit 1; }
frame collection "$collection"
shot small-screen-collection "$1"
)SH";

// Settings and Quick Paste on the screen as it is (its size and the program's scale set before
// this script): each opens with its frame inside the work area.
const char* kFitScript = R"SH(
[ -n "${scale:-}" ] && export QT_SCALE_FACTOR="$scale"
start_desktop
copy --target "text/plain=fitting item"
kill "$clip"; clip=""
wait_work_area
echo "work area $(xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' | cut -d, -f1-4 | tr -d ' ')"
open_tray_menu || exit 1
xdotool key Down Return
settings=""
for _ in $(seq 1 50); do settings=$(visible_window '^Settings$'); [ -n "$settings" ] && break; sleep 0.1; done
[ -n "$settings" ] || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
frame settings "$settings"
shot "fit-settings-$screen_size-${scale:-1}" "$1"
xdotool windowactivate --sync "$settings" 2>/dev/null; xdotool key Escape
for _ in $(seq 1 30); do [ -z "$(visible_window '^Settings$')" ] && break; sleep 0.1; done
xdotool mousemove 300 200
# Alt+Z again while it has not shown: a press that came while Settings was still closing
# (holding the keyboard) is not seen.
panel=""
for _ in 1 2 3; do
  xdotool key alt+z
  for _ in $(seq 1 30); do panel=$(visible_window '^Quick Paste$'); [ -n "$panel" ] && break; sleep 0.1; done
  [ -n "$panel" ] && break
done
[ -n "$panel" ] || { echo "no Quick Paste"; tail -30 "$HOME/program.log"; exit 1; }
wait_window_settled "$panel"
eval "$(xdotool getwindowgeometry --shell "$panel")"
echo "quickpaste frame $X $Y $((X + WIDTH)) $((Y + HEIGHT)) (title bar 0)"
shot "fit-quickpaste-$screen_size-${scale:-1}" "$1"
)SH";

// A first start: the welcome window opens inside the work area with its Next button in view.
const char* kWelcomeScript = R"SH(
reader="$1"
start_desktop
wait_work_area
echo "work area $(xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' | cut -d, -f1-4 | tr -d ' ')"
welcome=""
for _ in $(seq 1 80); do welcome=$(visible_window '^Welcome to Zelkora$'); [ -n "$welcome" ] && break; sleep 0.1; done
[ -n "$welcome" ] || { echo "no welcome window"; tail -30 "$HOME/program.log"; exit 1; }
frame welcome "$welcome"
shot small-screen-welcome "$2"
/usr/bin/python3 -c "$reader"
)SH";

// Prints "next button TOP BOTTOM" with the welcome's Next button's extents on the screen.
const char* kWelcomeReader = R"PY(
def next_button():
    for app in program_apps():
        for node in find_where(app, lambda n: n.name == "Next" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON):
            if showing(node):
                return node
    return None
button = wait_for(next_button, 10)
if button is None:
    print("no Next button", flush=True)
    sys.exit(1)
box = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
print("next button %d %d" % (box.y, box.y + box.height), flush=True)
)PY";

// The Sync page's diagnostics sheet, taller than this screen's work area at its full size,
// opens with its frame inside the work area.
const char* kSheetScript = R"SH(
reader="$1"
start_desktop
wait_work_area
echo "work area $(xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' | cut -d, -f1-4 | tr -d ' ')"
open_tray_menu || exit 1
xdotool key Down Return
for _ in $(seq 1 50); do [ -n "$(visible_window '^Settings$')" ] && break; sleep 0.1; done
[ -n "$(visible_window '^Settings$')" ] || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
wait_window_settled "$(visible_window '^Settings$')"
click() {
  local at
  at=$(/usr/bin/python3 -c "$reader" "$1") || { echo "no $1"; tail -30 "$HOME/program.log"; exit 1; }
  xdotool mousemove $at click 1
}
click "Sync"
click "Diagnose Sync Issues"
sheet=""
for _ in $(seq 1 50); do sheet=$(visible_window '^Sync Diagnostics$'); [ -n "$sheet" ] && break; sleep 0.1; done
[ -n "$sheet" ] || { echo "no sheet"; tail -30 "$HOME/program.log"; exit 1; }
frame sheet "$sheet"
frame settings "$(visible_window '^Settings$')"
shot small-screen-sync-diagnostics "$2"
)SH";

// Prints "X Y", the middle of the leftmost control of the Settings window named argv[1] on the
// screen (the sidebar's entry before a page's switch of the same name).
const char* kControlReader = R"PY(
def control_at(name):
    points = []
    for app in program_apps():
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is None or window.name != "Settings":
                continue
            for node in find_where(window, lambda n: n.name == name and n.getRole() in (
                    pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_PUSH_BUTTON,
                    pyatspi.ROLE_PAGE_TAB)):
                box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                if box.width > 0 and showing(node):
                    points.append((box.x + box.width // 2, box.y + box.height // 2))
    return min(points) if points else None
point = wait_for(lambda: control_at(sys.argv[1]), 10)
if not point:
    sys.exit(1)
print("%d %d" % point, flush=True)
)PY";

struct Frame {
  int left = 0, top = 0, right = 0, bottom = 0, titleBar = 0;
};

std::optional<Frame> frameOf(const QString& output, const QString& name) {
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("^%1 frame (-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+) \\(title bar (\\d+)\\)$")
                             .arg(name),
                         QRegularExpression::MultilineOption)
          .match(output);
  if (!match.hasMatch()) return std::nullopt;
  return Frame{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
               match.captured(4).toInt(), match.captured(5).toInt()};
}

// What this machine lacks for the small screen's session.
QString missingTools() {
  return ProgramSession::unavailable({QStringLiteral("Xvfb"), QStringLiteral("openbox"),
                                      QStringLiteral("trayer"), QStringLiteral("xwininfo"),
                                      QStringLiteral("xprop")},
                                     false);
}

// Runs `script` on the small screen in a fresh home with `settings` in `theme`, its reader as $1
// and the theme's name in lower case as $2; `text` gets what it wrote. Fails the test when the
// script failed or the work area is not the screen less the tray's strip.
void runWithReader(const QString& prefix, QJsonObject settings, const char* script,
                   const char* reader, const char* theme, QString* text) {
  const QString home = ProgramSession::freshHome(prefix);
  settings.insert(QStringLiteral("selectedTheme"), QString::fromUtf8(theme));
  ProgramSession::writeSettings(home, settings);
  QByteArray output;
  int exitCode = -1;
  ProgramSession::runProgram(home, QString::fromUtf8(kScreen) + QString::fromUtf8(script),
                             {ProgramSession::atspiPrelude() + QString::fromUtf8(reader),
                              QString::fromUtf8(theme).toLower()},
                             90000, &output, &exitCode);
  *text = QString::fromUtf8(output);
  ASSERT_EQ(exitCode, 0) << output.toStdString();
  ASSERT_TRUE(text->contains(QStringLiteral("work area 0,0,1366,744\n"))) << output.toStdString();
}

}  // namespace

TEST(SmallScreenProgram, TheSettingsAndCollectionWindowsFitA1366By768Screen) {
  const QString missing = missingTools();
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  for (const char* theme : {"Dark", "Light"}) {
    SCOPED_TRACE(theme);
    const QString home = ProgramSession::freshHome(QStringLiteral("small-screen"));
    // The settings window opens at its default size, taller than this screen; the collection
    // window at the size a larger screen left saved.
    ProgramSession::writeSettings(home, QJsonObject{{"selectedTheme", theme},
                                                    {"omniscientWindowWidth", 1500.0},
                                                    {"omniscientWindowHeight", 1000.0},
                                                    {"omniscientWindowX", 100.0},
                                                    {"omniscientWindowY", 40.0}});
    QByteArray output;
    int exitCode = -1;
    ProgramSession::runProgram(home, QString::fromUtf8(kScreen) + QString::fromUtf8(kScript),
                               {QString::fromUtf8(theme).toLower()},
                               90000, &output, &exitCode);
    ASSERT_EQ(exitCode, 0) << output.toStdString();
    const QString text = QString::fromUtf8(output);
    ASSERT_TRUE(text.contains(QStringLiteral("work area 0,0,1366,744\n"))) << output.toStdString();
    for (const char* name : {"settings", "collection"}) {
      SCOPED_TRACE(name);
      const std::optional<Frame> frame = frameOf(text, QString::fromUtf8(name));
      ASSERT_TRUE(frame) << output.toStdString();
      EXPECT_GT(frame->titleBar, 0) << "openbox draws a title bar";
      EXPECT_GE(frame->left, 0) << output.toStdString();
      EXPECT_GE(frame->top, 0) << "the title bar is on the screen\n" << output.toStdString();
      EXPECT_LE(frame->right, 1366) << output.toStdString();
      EXPECT_LE(frame->bottom, 744) << "above the tray's strip\n" << output.toStdString();
    }
  }
}

TEST(SmallScreenProgram, TheWelcomeFitsA1366By768ScreenWithItsNextButtonInView) {
  const QString missing = missingTools();
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  for (const char* theme : {"Dark", "Light"}) {
    SCOPED_TRACE(theme);
    QString text;
    runWithReader(QStringLiteral("small-screen-welcome"), QJsonObject{{"hasSeenWelcomeScreen", false}},
                  kWelcomeScript, kWelcomeReader, theme, &text);
    if (HasFatalFailure()) return;
    const std::string output = text.toStdString();
    const std::optional<Frame> frame = frameOf(text, QStringLiteral("welcome"));
    ASSERT_TRUE(frame) << output;
    EXPECT_GE(frame->top, 0) << "the title bar is on the screen\n" << output;
    EXPECT_LE(frame->bottom, 744) << "above the tray's strip\n" << output;
    const QRegularExpressionMatch next =
        QRegularExpression(QStringLiteral("next button (-?\\d+) (-?\\d+)")).match(text);
    ASSERT_TRUE(next.hasMatch()) << output;
    EXPECT_GE(next.captured(1).toInt(), frame->top) << output;
    EXPECT_LE(next.captured(2).toInt(), frame->bottom) << output;
  }
}

TEST(SmallScreenProgram, TheSyncDiagnosticsSheetFitsA1366By768Screen) {
  const QString missing = missingTools();
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  for (const char* theme : {"Dark", "Light"}) {
    SCOPED_TRACE(theme);
    QString text;
    runWithReader(QStringLiteral("small-screen-sheet"), {}, kSheetScript, kControlReader, theme,
                  &text);
    if (HasFatalFailure()) return;
    const std::string output = text.toStdString();
    const std::optional<Frame> frame = frameOf(text, QStringLiteral("sheet"));
    const std::optional<Frame> settings = frameOf(text, QStringLiteral("settings"));
    ASSERT_TRUE(frame && settings) << output;
    // Over the middle of the Settings window.
    EXPECT_LE(std::abs((frame->left + frame->right) - (settings->left + settings->right)) / 2, 8)
        << output;
    EXPECT_GT(frame->titleBar, 0) << "openbox draws a title bar";
    EXPECT_GE(frame->top, 0) << "the title bar is on the screen\n" << output;
    EXPECT_LE(frame->bottom, 744) << "above the tray's strip\n" << output;
    EXPECT_GE(frame->left, 0) << output;
    EXPECT_LE(frame->right, 1366) << output;
  }
}

// A netbook's 1024×600 with the tray's strip, and 1366×768 at 1.25 times (the program's own
// scale): Settings, whose least size used to be 840×600, and Quick Paste, 600 tall, fit the
// work area.
TEST(SmallScreenProgram, SettingsAndQuickPasteFitA1024By600ScreenAndA1366By768OneAt125Percent) {
  const QString missing = missingTools();
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  struct Case {
    const char* size;
    const char* scale;
    int width, height;
  };
  for (const Case& c : {Case{"1024x600", "", 1024, 600}, Case{"1366x768", "1.25", 1366, 768}}) {
    SCOPED_TRACE(std::string(c.size) + " " + c.scale);
    const QString home = ProgramSession::freshHome(QStringLiteral("small-screen-fit"));
    ProgramSession::writeSettings(home, QJsonObject{{"selectedTheme", "Light"}});
    QByteArray output;
    int exitCode = -1;
    const QString setup = QStringLiteral("small_screen=%1\nscale=%2\n")
                              .arg(QString::fromLatin1(c.size), QString::fromLatin1(c.scale));
    ProgramSession::runProgram(
        home, setup + QString::fromUtf8(kScreen) + QString::fromUtf8(kFitScript), {QStringLiteral("light")},
        90000, &output, &exitCode);
    const QString text = QString::fromUtf8(output);
    ASSERT_EQ(exitCode, 0) << output.toStdString();
    const int bottom = c.height - 24;
    ASSERT_TRUE(text.contains(QStringLiteral("work area 0,0,%1,%2\n").arg(c.width).arg(bottom)))
        << output.toStdString();
    for (const char* name : {"settings", "quickpaste"}) {
      SCOPED_TRACE(name);
      const std::optional<Frame> frame = frameOf(text, QString::fromUtf8(name));
      ASSERT_TRUE(frame) << output.toStdString();
      EXPECT_GE(frame->left, 0) << output.toStdString();
      EXPECT_GE(frame->top, 0) << "the top (and a title bar) on the screen\n" << output.toStdString();
      EXPECT_LE(frame->right, c.width) << output.toStdString();
      EXPECT_LE(frame->bottom, bottom) << "above the tray's strip\n" << output.toStdString();
    }
  }
}
