// SPDX-License-Identifier: GPL-3.0-or-later
// The Help page of the real program under the test X server, driven over AT-SPI: a bug report
// is generated, saved in the Documents folder without the history's text and shown in its
// viewer; the sync debug log and the click debugger open their windows, and recording stops
// when the debug log closes.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

// Cuts the file name off the clipboard owner's path, which leaves the folder of the test tools;
// both tests here hand that folder to their session.
QString toolsFolder() { return QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(); }

// Copies the marker first, so that the report has a history text it could leak. Each reader call
// is a Python process of its own, so a step finds its window again instead of relying on the one
// before. The marker line counts together with "report saved": grep finds nothing in an empty path
// either, and then prints "marker absent" too.
const char* kScript = R"SH(
reader="$1"
start_desktop
copy --target "text/plain=ZKM-HELP-MARKER-93 a history item that must stay private"
kill "$clip"; clip=""
open_tray_menu || exit 1
xdotool key Down Return
wait_window '^Settings$' && echo "settings shown" || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
/usr/bin/python3 -c "$reader" report || { tail -30 "$HOME/program.log"; exit 1; }
shot help-bug-report-viewer
folder="$HOME/Documents/Zelkora Bug Reports"
for _ in $(seq 1 50); do ls "$folder"/Zelkora_BugReport_*.txt >/dev/null 2>&1 && break; sleep 0.1; done
report=$(ls "$folder"/Zelkora_BugReport_*.txt 2>/dev/null | head -1)
[ -n "$report" ] && echo "report saved" || echo "no report file"
grep -q "ZKM-HELP-MARKER-93" "$report" && echo "marker leaked" || echo "marker absent"
grep -q "^SYSTEM INFORMATION:" "$report" && grep -q "^Qt Version: " "$report" && echo "system section"
/usr/bin/python3 -c "$reader" closeviewer
/usr/bin/python3 -c "$reader" debuglog || { tail -30 "$HOME/program.log"; exit 1; }
shot help-debug-log
/usr/bin/python3 -c "$reader" clickdebug || { tail -30 "$HOME/program.log"; exit 1; }
shot help-click-debug
)SH";

// Runs behind the AT-SPI prelude, which supplies sys, wait_for, press and the searches.
// shown_named and any_named return functions, so the same search can be tried once, by calling it,
// or polled by wait_for. open_help presses the tab when the report button is not showing, so a
// step may call it whether or not the Help page is already open. The viewer is a window of its
// own, hence any_named for its buttons instead of the search within Settings.
const char* kReader = R"PY(
import os
step = sys.argv[1]

def shown_named(name, top_name="Settings"):
    return shown_in(top_name, name)

def any_named(name):
    return lambda: (named(name) or [None])[0]

def open_help():
    if shown_named("Generate Bug Report")() is None:
        tab = wait_for(shown_named("Help"), 10)
        if tab is None:
            print("no help tab", flush=True)
            sys.exit(1)
        press(tab)

if step == "report":
    open_help()
    generate = wait_for(shown_named("Generate Bug Report"), 10)
    if generate is None:
        print("no generate button", flush=True)
        sys.exit(1)
    print("help page", flush=True)
    press(generate)
    viewer = wait_for(any_named("Copy to Clipboard"), 60)
    print("viewer shown" if viewer is not None else "no viewer", flush=True)
elif step == "closeviewer":
    close = wait_for(any_named("Close"), 5)
    if close is not None:
        press(close)
    # The viewer gone, the page's own buttons are there again.
    wait_for(lambda: not named("Copy to Clipboard"), 5)
    view = wait_for(shown_named("View"), 5)
    print("report buttons" if view is not None else "no report buttons", flush=True)
elif step == "debuglog":
    open_help()
    button = wait_for(shown_named("Open Sync Debug Log"), 10)
    press(button)
    window = wait_for(lambda: top_level("Debug Log Capture"), 10)
    recording = wait_for(shown_named("Recording", "Debug Log Capture"), 10)
    print("debug log recording" if window is not None and recording is not None else "no debug log", flush=True)
elif step == "clickdebug":
    open_help()
    button = wait_for(shown_named("Open Debug Window"), 10)
    press(button)
    window = wait_for(lambda: top_level("Click Behavior Debug Log"), 10)
    print("click debug shown" if window is not None else "no click debug", flush=True)
)PY";

}  // namespace

TEST(HelpCenterProgram, BugReportAndDebugWindowsOpenFromTheHelpPage) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("help-center"));
  ProgramSession::writeSettings(home, QJsonObject{{"hasSeenWelcomeScreen", true}});
  QByteArray output;
  // The prelude and the reader are joined into one text because the script takes the reader as its
  // single argument, $1, and gives it to python3 -c.
  ASSERT_TRUE(ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                                  QString::fromUtf8(kScript),
                                  {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)},
                                  150000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // These words are printed by the shell script and by its Python steps. EXPECT lets the loop go
  // on, so one run names all the steps whose line did not come; their order is not compared.
  for (const char* expected : {"settings shown", "help page", "viewer shown", "report saved",
                               "marker absent", "system section", "report buttons",
                               "debug log recording", "click debug shown"})
    EXPECT_TRUE(out.contains(QLatin1String(expected))) << expected << "\n" << text;
}

namespace {

// The floating history window is moved mostly off the screen and made larger; Help's Reset Size
// & Position brings it back on screen at the floating window's default size (350 × 600).
const char* kResetScript = R"SH(
reader="$1"
settings() { visible_window '^Settings$'; }
place() {
  local win; win=$(x_search --name '^Clipboard History$' | head -1)
  [ -n "$win" ] || { echo "$1 no window"; return; }
  eval "$(xdotool getwindowgeometry --shell "$win")"
  echo "$1 x=$X y=$Y width=$WIDTH height=$HEIGHT"
}
start_desktop
open_history
win=$(shown)
wait_window_settled "$win"
read root_width root_height < <(xdotool getdisplaygeometry)
before=$(window_place "$win")
xdotool windowsize "$win" 520 760
wait_window_settled "$win" "$before"
before=$(window_place "$win")
xdotool windowmove "$win" $((root_width - 80)) 200
wait_window_settled "$win" "$before"
place "moved"
moved=$(window_place "$win")
open_tray_menu || exit 1
xdotool key Down Return
wait_window '^Settings$' && echo "settings shown" || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
atspi "$reader" || { tail -30 "$HOME/program.log"; exit 1; }
wait_window_settled "$win" "$moved"
place "after reset"
"$program" --action open >/dev/null
wait_shown && echo "shown again"
wait_window_settled "$(shown)"
place "reopened"
echo "screen width=$root_width height=$root_height"
)SH";

// Presses Reset Size & Position, going through the Help tab first if the button is not showing. A
// node that raises an error is passed over and the walk goes on. Doubled ampersands are folded
// before comparing, as Qt writes a literal "&" in a button's text as "&&". Success is read from
// the text "Position Reset!" appearing within the wait.
const char* kResetPresser = R"PY(
def settings_node(name):
    for app in program_apps():
        for node in walk(app):
            try:
                if (node.name or "").replace("&&", "&") == name and showing(node):
                    return node
            except Exception:
                pass
    return None
reset = settings_node("Reset Size & Position")
if reset is None:
    tab = wait_for(lambda: settings_node("Help"), 10)
    if tab is None:
        print("no help tab", flush=True)
        sys.exit(1)
    press(tab)
    reset = wait_for(lambda: settings_node("Reset Size & Position"), 10)
if reset is None:
    print("no reset button", flush=True)
    sys.exit(1)
press(reset)
done = wait_for(lambda: settings_node("Position Reset!"), 5)
print("reset confirmed" if done is not None else "no confirmation", flush=True)
)PY";

// The -1 defaults stand for a line that was not found. They fail the checks below instead of
// slipping through: a width of -1 is not 350, and -1 + -1 does not reach past the screen's edge.
struct Place {
  int x = -1, y = -1, width = -1, height = -1;
};

// Reads back a line written by the script's place function. "moved x=1200 y=200 width=520
// height=760" gives {1200, 200, 520, 760}; "moved no window" matches nothing and gives the
// defaults. The label goes into the pattern unescaped, so it must hold no regular expression
// characters.
Place placeOf(const QString& out, const QString& label) {
  // The multiline option lets ^ match at the start of each output line; without it the label would
  // be found only at the very start of the output. x and y may be negative, for a window across
  // the left or top edge.
  const QRegularExpression line(
      QStringLiteral("^%1 x=(-?\\d+) y=(-?\\d+) width=(\\d+) height=(\\d+)").arg(label),
      QRegularExpression::MultilineOption);
  const QRegularExpressionMatch match = line.match(out);
  if (!match.hasMatch()) return {};
  return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
          match.captured(4).toInt()};
}

}  // namespace

TEST(HelpCenterProgram, ResetSizeAndPositionBringsTheFloatingWindowBackAtItsDefaultSize) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("help-reset"));
  // An undocked window is what makes the move and the resize of the script possible to judge: the
  // reset is about the floating place and size.
  ProgramSession::writeSettings(home, QJsonObject{{"hasSeenWelcomeScreen", true},
                                                  {"copyHistoryDockPosition", "none"}});
  QByteArray output;
  ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                      QString::fromUtf8(kResetScript),
                      {ProgramSession::atspiPrelude() + QString::fromUtf8(kResetPresser)}, 120000,
                      &output);
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // The screen size is the last line the script prints, so the assertion on it also tells that the
  // script got to its end. A script that stopped early fails there with the whole output.
  const QRegularExpression screenLine(QStringLiteral("screen width=(\\d+) height=(\\d+)"));
  const QRegularExpressionMatch screen = screenLine.match(out);
  ASSERT_TRUE(screen.hasMatch()) << text;
  const int screenWidth = screen.captured(1).toInt();
  const int screenHeight = screen.captured(2).toInt();
  // The move took: most of the window lies beyond the screen's corner.
  const Place moved = placeOf(out, QStringLiteral("moved"));
  // The script puts the left edge 80 pixels from the right side of the screen with a width of 520,
  // so the right edge lies 440 pixels beyond it. Had the window been kept on screen, the reset
  // would have had nothing to bring back.
  EXPECT_GT(moved.x + moved.width, screenWidth) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("reset confirmed"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("shown again"))) << text;
  // "after reset" is the same window still open, "reopened" is what a later `--action open` shows.
  // Checking both tells a reset that only moved the window from one that lasts.
  for (const QString& label : {QStringLiteral("after reset"), QStringLiteral("reopened")}) {
    const Place place = placeOf(out, label);
    EXPECT_EQ(place.width, 350) << label.toStdString() << "\n" << text;
    EXPECT_EQ(place.height, 600) << label.toStdString() << "\n" << text;
    EXPECT_GE(place.x, 0) << label.toStdString() << "\n" << text;
    EXPECT_GE(place.y, 0) << label.toStdString() << "\n" << text;
    // An edge that touches the screen's border is still on screen, hence "less or equal": at a
    // width of 350 on a 1280 pixel screen, x may be at most 930.
    EXPECT_LE(place.x + place.width, screenWidth) << label.toStdString() << "\n" << text;
    EXPECT_LE(place.y + place.height, screenHeight) << label.toStdString() << "\n" << text;
  }
}
