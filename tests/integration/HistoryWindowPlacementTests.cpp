// SPDX-License-Identifier: GPL-3.0-or-later
// Where the real program puts its history window and what the window's own menu does, under the
// test X server with openbox and a tray panel (trayer) along the bottom edge, which keeps its
// 24 pixels for itself (a strut): docked right, docked bottom and floating, the window stays out
// of the panel; the window's right-click menu (Window Position, Minimize, Close) moves,
// minimizes and closes it; the tray's View switches (Studio, List) show it each time.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

// Reads the open menu as a screen reader does (the prelude's read_menu).
const char* kMenuReader = R"PY(
line = read_menu()
print(line or "no menu read", flush=True)
sys.exit(0 if line else 1)
)PY";

const char* kScript = R"SH(
reader="$1"
start_tray
start_accessibility
refuse_secrets
start_program
sleep 1
panel=$(x_search --classname '^panel$' | head -1)
[ -n "$panel" ] || { echo "no panel"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$panel")"; panel_top=$Y
root_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
echo "panel top=$panel_top"

place() {
  local win; win=$(shown)
  [ -n "$win" ] || { echo "$1 not shown"; return; }
  eval "$(xdotool getwindowgeometry --shell "$win")"
  echo "$1 y=$Y height=$HEIGHT bottom_gap=$((panel_top - Y - HEIGHT)) right_gap=$((root_width - X - WIDTH))"
}
# A right press on the window's own border (left side, inside the grip) opens its menu.
open_menu() {
  local win; win=$(shown)
  eval "$(xdotool getwindowgeometry --shell "$win")"
  xdotool mousemove $((X + 2)) $((Y + HEIGHT / 2))
  sleep 0.3
  xdotool click 3
  sleep 0.5
}

"$program" --action open
wait_shown || { echo "not shown"; cat "$HOME/program.log"; exit 1; }
sleep 1
place "docked-right"

# Window Position → Dock Bottom (the sixth entry of the submenu; the separator is skipped).
open_menu
/usr/bin/python3 -c "$reader" || { tail -20 "$HOME/program.log"; exit 1; }
xdotool key Right; sleep 0.3
xdotool key Down Down Down Down Down; sleep 0.2
xdotool key Return
sleep 1.5
place "docked-bottom"

# Window Position → Floating.
open_menu
xdotool key Down; sleep 0.2; xdotool key Right; sleep 0.3
xdotool key Down; sleep 0.2
xdotool key Return
sleep 1.5
place "floating"

# Minimize.
open_menu
xdotool key Down Down; sleep 0.2
xdotool key Return
wait_hidden && echo "minimized"
win=$(x_search --name '^Clipboard History$' | head -1)
xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN && echo "minimized state"

# The open action brings it back; Close hides it.
"$program" --action open
wait_shown && echo "shown again"
sleep 1
open_menu
xdotool key Down Down Down; sleep 0.2
xdotool key Return
wait_hidden && echo "closed"
"$program" --action open
wait_shown && echo "opened after the close"
exit 0
)SH";

// Chooses EDGE in the header's More options → Window Position, as a user does with the mouse.
const char* kEdgeChooser = R"PY(
edge = sys.argv[1]
more = wait_for(lambda: [b for b in named("More options") if b.getRole() == pyatspi.ROLE_PUSH_BUTTON])
menu = popup_after(lambda: press(more[0])) if more else None
if menu is None:
    print("no header menu", flush=True)
    sys.exit(1)
def row(name):
    found = [n for n in walk(menu) if (n.name or "") == name and showing(n)]
    return found[0] if found else None
press(wait_for(lambda: row("Window Position"), 5))
choice = wait_for(lambda: row(edge), 5)
if choice is None:
    print("no row " + edge, flush=True)
    sys.exit(1)
press(choice)
)PY";

// The window is shown at the right; an edge chosen in its own header menu moves it there while
// it stays shown, without waiting for the next time it opens.
const char* kMoveScript = R"SH(
chooser="$1"
start_desktop
open_history
root_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
place() {
  sleep 1.5
  local win; win=$(shown)
  [ -n "$win" ] || { echo "$1 hidden"; return; }
  eval "$(xdotool getwindowgeometry --shell "$win")"
  echo "$1 x=$X y=$Y width=$WIDTH right_gap=$((root_width - X - WIDTH))"
}
place "start"
atspi "$chooser" "Left Edge" || { tail -20 "$HOME/program.log"; exit 1; }
place "left"
atspi "$chooser" "Top Edge" || { tail -20 "$HOME/program.log"; exit 1; }
place "top"
)SH";

// Tray › View › Studio View and List View, each switch made with the window hidden and again
// with it shown: every switch leaves the window shown, floating for Studio and docked right for
// List. (A switch shows the window by its new dock position and a moment later for the view; a
// hide in between lost the window under openbox about every other time.)
const char* kViewScript = R"SH(
start_desktop
icon=$(tray_icon)
[ -n "$icon" ] || { echo "no tray icon"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$icon")"
icon_x=$((X + WIDTH / 2)); icon_y=$((Y + HEIGHT / 2))
root_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
# The tray menu, walked with the keys: Settings, Window Position, View (List, Studio, ...).
view() {
  xdotool mousemove "$icon_x" "$icon_y"; sleep 0.3; xdotool click 3; sleep 1
  xdotool key Down; sleep 0.15; xdotool key Down; sleep 0.15; xdotool key Down; sleep 0.15
  xdotool key Right; sleep 0.15
  [ "$1" = studio ] && { xdotool key Down; sleep 0.15; }
  xdotool key Return
  xdotool mousemove 400 300
}
report() {
  if wait_shown; then
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$(shown)")"
    echo "$1 shown right_gap=$((root_width - X - WIDTH))"
  else
    echo "$1 not shown"
  fi
}
open_history
for round in 1 2 3; do
  for mode in studio list; do
    xdotool mousemove "$icon_x" "$icon_y" click 1; sleep 0.3; xdotool mousemove 400 300
    wait_hidden || echo "the window stays"
    view "$mode"; report "$mode from hidden"
    other=list; [ "$mode" = list ] && other=studio
    view "$other"; report "$other from shown"
  done
done
)SH";

}  // namespace

TEST(HistoryWindowPlacement, TheWindowKeepsOutOfThePanelAndItsMenuMovesMinimizesAndClosesIt) {
  const QString missing =
      ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("xprop")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  ProgramSession::run(ProgramSession::freshHome(QStringLiteral("placement")),
                      QStringLiteral(ZELKORA_PROGRAM_PATH),
                      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                      QString::fromUtf8(kScript), {ProgramSession::atspiPrelude() +
                                                   QString::fromUtf8(kMenuReader)},
                      100000, &output);
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  const auto gap = [&out](const QString& place, const QString& name) -> int {
    const QRegularExpression line(QStringLiteral("^%1 .*\\b%2=(-?\\d+)").arg(place, name),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(out);
    return match.hasMatch() ? match.captured(1).toInt() : -100000;
  };
  // Docked right: flush with the right edge and ending where the panel begins.
  EXPECT_EQ(gap(QStringLiteral("docked-right"), QStringLiteral("right_gap")), 0) << text;
  EXPECT_EQ(gap(QStringLiteral("docked-right"), QStringLiteral("bottom_gap")), 0) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("menu Window Position | Minimize | Close"))) << text;
  // Docked bottom: standing on the panel, not under it.
  EXPECT_EQ(gap(QStringLiteral("docked-bottom"), QStringLiteral("bottom_gap")), 0) << text;
  // Floating: somewhere above the panel.
  EXPECT_GE(gap(QStringLiteral("floating"), QStringLiteral("bottom_gap")), 0) << text;
  EXPECT_GE(gap(QStringLiteral("floating"), QStringLiteral("right_gap")), 0) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("minimized\n"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("minimized state"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("shown again"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("closed"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("opened after the close"))) << text;
}

TEST(HistoryWindowPlacement, AnEdgeChosenWhileTheWindowIsShownMovesItThereAtOnce) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("move"));
  ProgramSession::writeSettings(home, {{"windowAppearAnimation", "instant"},
                                       {"dockedWindowAutoHide", false},
                                       {"dockedWindowEdgeOffset", 0}});
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(home, QString::fromUtf8(kMoveScript),
                                         {QString::fromUtf8(kEdgeChooser)}, 90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("^start .* right_gap=0$"),
                                              QRegularExpression::MultilineOption)))
      << text;
  EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("^left x=0 y=0 "),
                                              QRegularExpression::MultilineOption)))
      << text;
  EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("^top x=0 y=0 .* right_gap=0$"),
                                              QRegularExpression::MultilineOption)))
      << text;
  EXPECT_FALSE(out.contains(QStringLiteral("hidden"))) << text;
}

TEST(HistoryWindowPlacement, TheTraysViewSwitchesShowTheWindowEveryTime) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("views"));
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(home, QString::fromUtf8(kViewScript), {}, 150000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  const QRegularExpression shown(QStringLiteral("^(studio|list) from (hidden|shown) shown "
                                                "right_gap=(\\d+)$"),
                                 QRegularExpression::MultilineOption);
  int switches = 0;
  for (QRegularExpressionMatchIterator it = shown.globalMatch(out); it.hasNext(); ++switches) {
    const QRegularExpressionMatch match = it.next();
    // List: against the right edge; Studio: floating, well away from it.
    if (match.captured(1) == QLatin1String("list"))
      EXPECT_LT(match.captured(3).toInt(), 8) << match.captured(0).toStdString() << "\n" << text;
    else
      EXPECT_GT(match.captured(3).toInt(), 100) << match.captured(0).toStdString() << "\n" << text;
  }
  EXPECT_EQ(switches, 12) << text;
  EXPECT_FALSE(out.contains(QStringLiteral("not shown"))) << text;
  EXPECT_FALSE(out.contains(QStringLiteral("the window stays"))) << text;
}
