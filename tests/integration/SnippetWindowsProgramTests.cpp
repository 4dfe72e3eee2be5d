// SPDX-License-Identifier: GPL-3.0-or-later
// The snippet windows of the real program under the test X server, reached as a user reaches
// them: the Snippets tab's create button opens the New Snippet window, Return there saves the
// snippet into the tab, and the Settings window's sidebar opens the Snippets page, which lists
// it. A right click on a row or a folder chip opens one menu.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

// Runs as one shell session with the Python reader as "$1". Each stage prints a phrase that the
// test looks for afterwards, so the wording here and in the expectations must change together. The
// order matters: the snippet "Greeting" has to be saved first, because the row menu and the
// Settings page look for it by name. A stage that later ones depend on ends the session with exit
// 1. A missing row, chip or drag window only prints a line and goes on, so the remaining stages
// still report.
const char* kScript = R"SH(
reader="$1"
settings() { visible_window '^Settings$'; }
wait_settings() { for _ in $(seq 1 50); do [ -n "$(settings)" ] && return 0; sleep 0.1; done; return 1; }
sheet() { visible_window '^New Snippet$'; }
start_desktop
open_history
xdotool windowactivate --sync "$(shown)" 2>/dev/null
wait_active "$(shown)"
# The header's switch: its Snippets button.
atspi "$reader" tab
shot snippets-tab-empty
atspi "$reader" create || { tail -30 "$HOME/program.log"; exit 1; }
for _ in $(seq 1 50); do [ -n "$(sheet)" ] && break; sleep 0.1; done
[ -n "$(sheet)" ] && echo "new snippet window shown" || { echo "no window"; exit 1; }
wait_active "$(sheet)"
xdotool type --delay 60 "Greeting"
shot new-snippet-window
xdotool key Tab
# Tab goes from the name to the content.
xdotool type --delay 40 "Hello and welcome"
xdotool key ctrl+a
atspi "$reader" bold
shot new-snippet-window-bold
atspi "$reader" save
for _ in $(seq 1 30); do [ -z "$(sheet)" ] && break; sleep 0.1; done
[ -z "$(sheet)" ] && echo "window closed on save"
atspi "$reader" row
shot snippets-tab-after-create
# A right click on a row, and on a folder chip, opens that one's menu and no other (the
# window's own menu stays closed behind it).
popups() {
  n=0
  for w in $(xwininfo -root -children | awk '/^ +0x/{print $1}'); do
    info=$(xwininfo -id "$w" 2>/dev/null)
    echo "$info" | grep -q "Map State: IsViewable" || continue
    echo "$info" | grep -q "Override Redirect State: yes" && n=$((n + 1))
  done
  echo "$n"
}
for target in row chip; do
  where=$(atspi "$reader" "centre-$target")
  [ -n "$where" ] || { echo "no $target to click"; continue; }
  before=$(popups)
  xdotool mousemove $where
  xdotool click 3
  wait_menu
  # (Half a second more for a second menu, which must not open.)
  sleep 0.5
  after=$(popups)
  [ "$target" = row ] && shot snippets-tab-row-menu
  echo "menus opened by a right click on the $target: $((after - before))"
  xdotool key Escape
  wait_no_menu
  # The menu is closed: a second Escape would reach the history window and close it.
  window=$(shown)
  [ -n "$window" ] && xdotool windowactivate "$window" 2>/dev/null && wait_active "$window"
done

open_tray_menu || exit 1
xdotool key Down Return
wait_settings || { echo "no settings window"; exit 1; }
atspi "$reader" sidebar
atspi "$reader" page
shot settings-snippets-page
# The snippet and folder windows have no title bar: a drag on their background moves them.
drag_window() {
  eval "$(xdotool getwindowgeometry --shell "$1")"; x0=$X; y0=$Y
  start=$(window_place "$1")
  # (A hand's drag: a press held a moment, four moves, a rest, the release.)
  xdotool mousemove $((X + WIDTH - 24)) $((Y + 12)) mousedown 1
  # spacing: the drag at a hand's pace
  sleep 0.3
  # spacing: the drag at a hand's pace
  for _ in 1 2 3 4; do xdotool mousemove_relative -- 30 20; sleep 0.1; done
  # spacing: the drag at a hand's pace
  sleep 0.3
  xdotool mouseup 1
  # Until the window stands where the drag left it.
  wait_window_settled "$1" "$start"
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$2 moved by $((X - x0)) $((Y - y0))"
}
for kind in folder snippet; do
  if [ "$kind" = folder ]; then name="Create new folder"; title='^New Folder$'; else name="Create new snippet"; title='^New Snippet$'; fi
  atspi "$reader" settings-button "$name"
  w=""
  for _ in $(seq 1 50); do w=$(visible_window "$title"); [ -n "$w" ] && break; sleep 0.1; done
  [ -n "$w" ] || { echo "no $kind window"; continue; }
  wait_active "$w"
  drag_window "$w" "$kind window"
  xdotool windowactivate --sync "$w" 2>/dev/null
  xdotool key Escape
  wait_no_window "$title"
done
exit 0
)SH";

// Performs one step per call, named by its first argument; "settings-button" takes the button's
// name as a second one. node() returns the first showing element with the given name and swallows
// exceptions, so an element that cannot be read is passed over and the search goes on. The sidebar
// and settings-button steps test settings_window() before they search, because node() with no
// window given would search the whole program and could find the history window's own "Snippets".
// The centre steps print nothing on failure, which the script sees as an empty position.
const char* kReader = R"PY(
step = sys.argv[1]

def node(name, roles=None, within=None):
    for app in program_apps():
        for n in walk(within or app):
            try:
                if n.name == name and showing(n) and (roles is None or n.getRole() in roles):
                    return n
            except Exception:
                pass
    return None

def settings_window():
    for app in program_apps():
        for i in range(app.childCount):
            try:
                child = app.getChildAtIndex(i)
                if child is not None and child.name == "Settings":
                    return child
            except Exception:
                pass
    return None

if step == "tab":
    button = wait_for(lambda: node("Snippets", (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON,
                                                pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_PAGE_TAB)), 8)
    print("tab button " + ("found" if button else "missing"), flush=True)
    if button:
        where = centre(button).split()
        subprocess.call(["xdotool", "mousemove", where[0], where[1], "click", "1"])
elif step == "create":
    button = wait_for(lambda: node("Create new snippet"), 8)
    print("create button " + ("found" if button else "missing"), flush=True)
    if not button:
        sys.exit(1)
    press(button)
elif step in ("bold", "save"):
    name = "Bold (Ctrl+B)" if step == "bold" else "Save"
    button = wait_for(lambda: node(name), 8)
    print(step + " button " + ("found" if button else "missing"), flush=True)
    if button:
        press(button)
elif step == "row":
    row = wait_for(lambda: node("Greeting"))
    print("tab row " + ((row.name + " / " + (row.description or "")) if row else "missing"), flush=True)
elif step in ("centre-row", "centre-chip"):
    name = "Greeting" if step == "centre-row" else "General"
    found = wait_for(lambda: node(name), 8)
    if found:
        print(centre(found), flush=True)
elif step == "sidebar":
    item = wait_for(lambda: settings_window() and node("Snippets", None, settings_window()))
    print("sidebar entry " + ("found" if item else "missing"), flush=True)
    if item:
        where = centre(item).split()
        subprocess.call(["xdotool", "mousemove", where[0], where[1], "click", "1"])
elif step == "settings-button":
    button = wait_for(lambda: settings_window() and node(sys.argv[2], None, settings_window()), 8)
    print("settings button " + sys.argv[2] + (" found" if button else " missing"), flush=True)
    if button:
        press(button)
elif step == "page":
    found = wait_for(lambda: node("Search snippets", None, settings_window()))
    print("snippets page " + ("shown" if found else "missing"), flush=True)
    row = wait_for(lambda: node("Greeting", None, settings_window()))
    print("page row " + (row.name if row else "missing"), flush=True)
)PY";

}  // namespace

// One session serves the whole test, and the results are judged only by the phrases it printed. A
// stage that never ran shows up as a missing phrase, so each expectation carries the full output
// to tell where the session stopped.
TEST(SnippetWindowsProgram, TheCreateWindowSavesIntoTheTabAndTheSettingsPageListsIt) {
  // An empty string means the session can run here; otherwise the text is the reason shown for the
  // skip.
  const QString missing =
      ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("xdotool")});
  // GTEST_SKIP returns from the test, so nothing below runs on a machine without these tools.
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("snippet-windows"));
  // Written before runProgram, so that the program finds the setting when it starts.
  ProgramSession::writeSettings(home, QJsonObject{{"windowAppearAnimation", "instant"}});
  QByteArray output;
  // kScript is the session itself; kReader goes in as its "$1", which the script hands to atspi at
  // each step.
  ProgramSession::runProgram(home, QString::fromUtf8(kScript), {QString::fromUtf8(kReader)},
                             120000, &output);
  // The output is kept twice: as a QString for contains() and the regular expression below, and as
  // a std::string that gtest can stream into a failure message.
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // The reader prints "missing" in place of "found" when its wait runs out, so this phrase cannot
  // come from a failed search.
  EXPECT_TRUE(out.contains(QStringLiteral("tab button found"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("new snippet window shown"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("window closed on save"))) << text;
  // The reader joins the row's name and description with " / ", so this checks both fields: the
  // name typed first and the content typed after Tab.
  EXPECT_TRUE(out.contains(QStringLiteral("tab row Greeting / Hello and welcome"))) << text;
  // The number is a difference: viewable override-redirect windows after the click minus those
  // before it. With 2 before and 3 after it is 1; a second menu opening behind the first would
  // make it 2. Counting the difference keeps popups that were already up out of the result.
  EXPECT_TRUE(out.contains(QStringLiteral("menus opened by a right click on the row: 1"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("menus opened by a right click on the chip: 1"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("snippets page shown"))) << text;
  // Searched inside the Settings window, while "tab row" above comes from a search of the whole
  // program.
  EXPECT_TRUE(out.contains(QStringLiteral("page row Greeting"))) << text;
  // Dragged 120 to the right and 80 down by their background.
  for (const char* kind : {"folder", "snippet"}) {
    // Matches a line such as "folder window moved by 120 80". The minus sign is optional so that a
    // window that went the wrong way is still captured and fails on its numbers, not as a missing
    // line.
    const QRegularExpression moved(QStringLiteral("%1 window moved by (-?\\d+) (-?\\d+)").arg(QLatin1String(kind)));
    const QRegularExpressionMatch match = moved.match(out);
    // Fatal, unlike the checks above: without a match there are no captures to compare. The script
    // prints no such line when the window never appeared.
    ASSERT_TRUE(match.hasMatch()) << kind << "\n" << text;
    // Four pointer moves of 30 make 120. The tolerance of 12 accepts 108 to 132, so a few pixels
    // lost as the drag starts do not matter, while one lost move (90) fails.
    EXPECT_NEAR(match.captured(1).toInt(), 120, 12) << kind;
    // Four moves of 20 make 80, with 68 to 92 accepted; three moves would give 60.
    EXPECT_NEAR(match.captured(2).toInt(), 80, 12) << kind;
  }
}
