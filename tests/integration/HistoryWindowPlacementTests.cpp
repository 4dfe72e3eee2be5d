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
panel=$(x_search --classname '^panel$' | head -1)
[ -n "$panel" ] || { echo "no panel"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$panel")"; panel_top=$Y
root_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
echo "panel top=$panel_top"

# Where the window stands once it stands still (and has left where it stood before).
last_place=""
place() {
  local win
  # (A window that moves to another position may hide and show again there.)
  wait_shown; win=$(shown)
  [ -n "$win" ] || { echo "$1 not shown"; return; }
  wait_window_settled "$win" "$last_place"
  last_place=$(window_place "$win")
  eval "$(xdotool getwindowgeometry --shell "$win")"
  echo "$1 y=$Y height=$HEIGHT bottom_gap=$((panel_top - Y - HEIGHT)) right_gap=$((root_width - X - WIDTH))"
}
# A right press on the window's own border (left side, inside the grip) opens its menu.
open_menu() {
  local win; win=$(shown)
  eval "$(xdotool getwindowgeometry --shell "$win")"
  xdotool mousemove $((X + 2)) $((Y + HEIGHT / 2))
  xdotool click 3
  wait_menu || echo "no window menu"
}

"$program" --action open
wait_shown || { echo "not shown"; cat "$HOME/program.log"; exit 1; }
place "docked-right"

# Window Position → Dock Bottom (the sixth entry of the submenu; the separator is skipped).
open_menu
/usr/bin/python3 -c "$reader" || { tail -20 "$HOME/program.log"; exit 1; }
xdotool key Right
wait_menu 2
xdotool key Down Down Down Down Down Return
place "docked-bottom"

# Window Position → Floating.
open_menu
xdotool key Down Right
wait_menu 2
xdotool key Down Return
place "floating"

# Minimize.
open_menu
xdotool key Down Down Return
wait_hidden && echo "minimized"
win=$(x_search --name '^Clipboard History$' | head -1)
xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN && echo "minimized state"

# The open action brings it back; Close hides it.
"$program" --action open
wait_shown && echo "shown again"
wait_window_settled "$(shown)"
open_menu
xdotool key Down Down Down Return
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
# Where the window stands once it stands still (and has left where it stood before).
last_place=""
place() {
  local win; win=$(shown)
  [ -n "$win" ] || { echo "$1 hidden"; return; }
  wait_window_settled "$win" "$last_place"
  last_place=$(window_place "$win")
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
  open_tray_menu >/dev/null || echo "no tray menu"
  xdotool key Down Down Down Right
  wait_menu 2 || echo "no View menu"
  [ "$1" = studio ] && xdotool key Down
  xdotool key Return
  xdotool mousemove 400 300
}
# Where the window shows, once it stands still (and elsewhere than PLACE, $2, where it stood before
# a switch while it showed).
report() {
  if wait_shown; then
    wait_window_settled "$(shown)" "${2:-}"
    eval "$(xdotool getwindowgeometry --shell "$(shown)")"
    echo "$1 shown right_gap=$((root_width - X - WIDTH))"
  else
    echo "$1 not shown"
  fi
}
open_history
for round in 1 2 3; do
  for mode in studio list; do
    xdotool mousemove "$icon_x" "$icon_y" click 1
    wait_hidden || echo "the window stays"
    xdotool mousemove 400 300
    view "$mode"; report "$mode from hidden"
    other=list; [ "$mode" = list ] && other=studio
    before=$(window_place "$(shown)")
    view "$other"; report "$other from shown" "$before"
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
