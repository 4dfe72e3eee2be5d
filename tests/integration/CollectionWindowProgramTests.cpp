// SPDX-License-Identifier: GPL-3.0-or-later
// The collection window of the real program under the test X server (openbox and a tray):
// "Collection View" in the tray menu's View submenu opens it over the history, typing searches
// it, and closing it returns the program to the list view (the tray menu's Window Position
// entry works again).
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

// The copies are made in the order apple, berry, cherry, and the list shows the newest first.
// mode() takes the view mode out of the settings file with sed: a line with "activeViewMode":
// "list" prints "mode list". The file is polled because it can change later than the window does.
// Typing "ber" leaves one row, as neither "apple pie" nor "cherry pie" contains it. The waiting
// loops are bounded, 50 rounds of 0.1 seconds being about five seconds, and the last mode is
// printed whether or not it became "list", so the test sees what was there.
const char* kScript = R"SH(
reader="$1"
collection() { visible_window '^Collection View$'; }
wait_collection() { for _ in $(seq 1 50); do [ -n "$(collection)" ] && return 0; sleep 0.1; done; return 1; }
start_desktop
for word in apple berry cherry; do copy --target "text/plain=$word pie"; done
kill "$clip"; clip=""
# The program has offered the last copy again, its owner gone.
wait_until 30 clipboard_is "cherry pie"
open_tray_menu || exit 1
# Settings, Window Position, View; its third entry is Collection View.
xdotool key Down Down Down Right
wait_until 30 menu_shown 2
xdotool key Down Down Return
wait_collection && echo "collection shown from the tray menu" || { echo "no collection window"; tail -30 "$HOME/program.log"; exit 1; }
mode() { sed -n 's/.*"activeViewMode": "\([a-z]*\)".*/mode \1/p' "$XDG_CONFIG_HOME/Zelkora/defaults.json"; }
_mode_is() { [ "$(mode)" = "mode $1" ]; }
wait_until 30 _mode_is collections
mode
/usr/bin/python3 -c "$reader" rows
wait_painted "$(collection)"
shot collection-window-program
xdotool windowactivate --sync "$(collection)" 2>/dev/null
xdotool type --delay 80 "ber"
/usr/bin/python3 -c "$reader" until "berry pie"
shot collection-window-typed
# The window manager's close (alt+F4 in openbox asks the window to close).
xdotool windowactivate --sync "$(collection)" 2>/dev/null
xdotool key alt+F4
for _ in $(seq 1 30); do [ -z "$(collection)" ] && break; sleep 0.1; done
[ -z "$(collection)" ] && echo "collection closed"
for _ in $(seq 1 30); do [ "$(mode)" = "mode list" ] && break; sleep 0.1; done
mode
)SH";

// rows() turns an empty list into None so that wait_for keeps looking until there are rows. The
// "until" branch turns None back into an empty list before it joins the names. It prints the rows
// even when the wait ran out, so the line alone does not mean success: the test has to compare it.
// The slice argv[1:2] is simply empty when there is no argument, where argv[1] would raise an
// error.
const char* kReader = R"PY(
def rows():
    for app in program_apps():
        for lst in find(app, (pyatspi.ROLE_LIST,)):
            if lst.name == "Items":
                return [item.name for item in find(lst, (pyatspi.ROLE_LIST_ITEM,))] or None
    return None
if sys.argv[1:2] == ["until"]:
    # The rows once they are argv[2] (" | " between them), or as they are after ten seconds.
    wait_for(lambda: " | ".join(rows() or []) == sys.argv[2], 10)
    print("rows " + " | ".join(rows() or []), flush=True)
else:
    print("rows " + " | ".join(wait_for(rows, 10) or []), flush=True)
)PY";

// The grids and the sidebar: Right and Delete on the item grid delete the item under the
// cursor, the sidebar's Trash row shows it in the trash grid, Return restores it into the
// history, and All History shows the items, still after the store mirror's next import (which
// once took a restored item away again).
const char* kGridScript = R"SH(
reader="$1"
collection() { visible_window '^Collection View$'; }
wait_collection() { for _ in $(seq 1 50); do [ -n "$(collection)" ] && return 0; sleep 0.1; done; return 1; }
start_desktop
for word in apple berry cherry; do copy --target "text/plain=$word pie"; done
kill "$clip"; clip=""
# The program has offered the last copy again, its owner gone.
wait_until 30 clipboard_is "cherry pie"
open_tray_menu || exit 1
xdotool key Down Down Down Right
wait_until 30 menu_shown 2
xdotool key Down Down Return
wait_collection || { echo "no collection window"; tail -30 "$HOME/program.log"; exit 1; }
/usr/bin/python3 -c "$reader" rows Items
wait_painted "$(collection)"
shot collection-grid-cards
xdotool windowactivate --sync "$(collection)" 2>/dev/null
wait_until 30 has_focus "$(collection)"
xdotool key Right Delete
/usr/bin/python3 -c "$reader" until Items "cherry pie | apple pie"
click_row() {
  at=$(/usr/bin/python3 -c "$reader" at "$1")
  echo "$at"
  set -- $at
  [ "$1" = "at" ] && xdotool mousemove "$2" "$3" click 1
  # (The readers after it wait for the list the click shows.)
}
click_row Trash
/usr/bin/python3 -c "$reader" rows Trash
shot collection-trash
xdotool key Return
/usr/bin/python3 -c "$reader" until Trash ""
click_row "All History"
/usr/bin/python3 -c "$reader" rows Items
shot collection-grid-restored
# stays-unchanged: the store mirror's next import comes within four seconds (nothing outside
# tells it), and the rows stay as they are through it.
sleep 4
/usr/bin/python3 -c "$reader" rows Items
grep -a "clipboardItems mutated" "$HOME/program.log" | sed -n 's/.*\(oldCount=[0-9]* newCount=[0-9]*\).*/history \1/p'
)SH";

// The grid and shortcut scripts share this reader. The list is picked by name and by being on the
// screen, so "Items" and "Trash" are told apart even if both exist. rows() gives None for an empty
// list, and "until" joins that to an empty string, which is how the script can wait for Trash to
// be "". Any first argument other than "rows" and "until" looks up a row's centre and prints "at X
// Y" or "no row NAME". click_row in the script tests for the word "at", so a missing row leads to
// no click.
const char* kGridReader = R"PY(
def rows(name):
    for app in program_apps():
        for lst in find(app, (pyatspi.ROLE_LIST,)):
            if lst.name == name and lst.getState().contains(pyatspi.STATE_SHOWING):
                return [item.name for item in find(lst, (pyatspi.ROLE_LIST_ITEM,))] or None
    return None

def row_at(name):
    for app in program_apps():
        for node in find_where(app, lambda n: n.name == name and n.getRole() in
                               (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM, pyatspi.ROLE_LIST_ITEM)):
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if box.width > 0:
                return (box.x + box.width // 2, box.y + box.height // 2)
    return None

if sys.argv[1] == "rows":
    print("rows " + sys.argv[2] + ": " + " | ".join(wait_for(lambda: rows(sys.argv[2]), 10) or []), flush=True)
elif sys.argv[1] == "until":
    # The rows of argv[2] once they are argv[3] (" | " between them), or as they are after ten
    # seconds.
    wait_for(lambda: " | ".join(rows(sys.argv[2]) or []) == sys.argv[3], 10)
    print("rows " + sys.argv[2] + ": " + " | ".join(rows(sys.argv[2]) or []), flush=True)
else:
    point = wait_for(lambda: row_at(sys.argv[2]), 10)
    print("at %d %d" % point if point else "no row " + sys.argv[2], flush=True)
)PY";

// Rows of the collection window's minimal style, with the mouse: one dragged straight down two
// rows moves it there in the history, one dragged sideways leaves the window for another
// program (tests/tools/drop_target, which prints what it got) with its text, and the history's
// order stays as it was.
const char* kReorderScript = R"SH(
reader="$1"
collection() { visible_window '^Collection View$'; }
wait_collection() { for _ in $(seq 1 50); do [ -n "$(collection)" ] && return 0; sleep 0.1; done; return 1; }
start_desktop
for word in apple berry cherry; do copy --target "text/plain=$word pie"; done
kill "$clip"; clip=""
# The program has offered the last copy again, its owner gone.
wait_until 30 clipboard_is "cherry pie"
open_tray_menu || exit 1
xdotool key Down Down Down Right
wait_until 30 menu_shown 2
xdotool key Down Down Return
wait_collection || { echo "no collection window"; tail -30 "$HOME/program.log"; exit 1; }
xdotool windowmove --sync "$(collection)" 640 120 2>/dev/null
wait_painted "$(collection)"
/usr/bin/python3 -c "$reader" rows
/usr/bin/python3 -c "$reader" drag "cherry pie" "apple pie" 0 0
/usr/bin/python3 -c "$reader" until "berry pie | apple pie | cherry pie"
shot collection-reordered
"$tools/drop_target" --title "Drop Target" --geometry 60,200,360,360 >"$HOME/drops.log" 2>&1 &
remember $!
target=""
for _ in $(seq 1 50); do
  target=$(visible_window '^Drop Target$')
  [ -n "$target" ] && break
  sleep 0.1
done
[ -n "$target" ] || { echo "no drop target"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$target")"
/usr/bin/python3 -c "$reader" drag "berry pie" "" $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
for _ in $(seq 1 40); do grep -q ' done$' "$HOME/drops.log" && break; sleep 0.1; done
cat "$HOME/drops.log"
/usr/bin/python3 -c "$reader" rows
)SH";

// A drag has two legs, 8 short steps and then 24, at 0.04 seconds a step. The first leg sets the
// direction: 12 pixels down for a move within the list, 40 to the left for one that leaves it.
// With a row at (700, 300) and a target centre at y 420, the pointer goes to (700, 312) and then
// to (700, 424), keeping x so that the path stays vertical. The integer division still lands
// exactly on each leg's end, as the last step has i equal to steps. With a row name given, the two
// coordinates are not used. "dragged" is printed after the button is released.
const char* kReorderReader = R"PY(
def items():
    for app in program_apps():
        for lst in find(app, (pyatspi.ROLE_LIST,)):
            if lst.name == "Items" and lst.getState().contains(pyatspi.STATE_SHOWING):
                found = find(lst, (pyatspi.ROLE_LIST_ITEM,))
                return found or None
    return None

def centre(name):
    for item in items() or []:
        if item.name == name:
            box = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if box.width > 0:
                return (box.x + box.width // 2, box.y + box.height // 2)
    return None

def xdo(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True)

if sys.argv[1] == "rows":
    print("rows " + " | ".join(i.name for i in (wait_for(items, 10) or [])), flush=True)
elif sys.argv[1] == "until":
    # The rows once they are argv[2] (" | " between them), or as they are after ten seconds.
    wait_for(lambda: " | ".join(i.name for i in (items() or [])) == sys.argv[2], 10)
    print("rows " + " | ".join(i.name for i in (items() or [])), flush=True)
else:
    start = wait_for(lambda: centre(sys.argv[2]), 10)
    if not start:
        print("no row " + sys.argv[2], flush=True)
        sys.exit(1)
    if sys.argv[3]:
        end = wait_for(lambda: centre(sys.argv[3]), 10)
        # A little past the target row's centre, straight down.
        end = (start[0], end[1] + 4)
        first = (start[0], start[1] + 12)
    else:
        end = (int(sys.argv[4]), int(sys.argv[5]))
        # Sideways first: the row leaves the window.
        first = (start[0] - 40, start[1])
    x, y = start
    xdo("mousemove", x, y)
    # spacing: the drag at a hand's pace
    time.sleep(0.3)
    xdo("mousedown", 1)
    # spacing: the drag at a hand's pace
    time.sleep(0.2)
    for (x0, y0, x1, y1, steps) in ((x, y, first[0], first[1], 8), (first[0], first[1], end[0], end[1], 24)):
        for i in range(1, steps + 1):
            xdo("mousemove", x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
            # spacing: the drag at a hand's pace
            time.sleep(0.04)
    # spacing: the drag at a hand's pace
    time.sleep(0.4)
    import os
    if os.environ.get("SCREENSHOT_DIR") and sys.argv[3]:
        subprocess.run([os.environ["ZELKORA_TEST_TOOLS"] + "/screen_grab",
                        os.path.join(os.environ["SCREENSHOT_DIR"], "collection-reorder-line.png")],
                        env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
    xdo("mouseup", 1)
    print("dragged " + sys.argv[2], flush=True)
)PY";

// The shortcuts the item menu shows, typed on the grid with the second card under the cursor:
// Ctrl+C copies it, Ctrl+P pins it (it leads the list) and Ctrl+E opens it in the editor.
const char* kShortcutScript = R"SH(
reader="$1"
collection() { visible_window '^Collection View$'; }
wait_collection() { for _ in $(seq 1 50); do [ -n "$(collection)" ] && return 0; sleep 0.1; done; return 1; }
start_desktop
for word in apple berry cherry; do copy --target "text/plain=$word pie"; done
kill "$clip"; clip=""
# The program has offered the last copy again, its owner gone.
wait_until 30 clipboard_is "cherry pie"
open_tray_menu || exit 1
xdotool key Down Down Down Right
wait_until 30 menu_shown 2
xdotool key Down Down Return
wait_collection || { echo "no collection window"; tail -30 "$HOME/program.log"; exit 1; }
/usr/bin/python3 -c "$reader" rows Items >/dev/null
xdotool windowactivate --sync "$(collection)" 2>/dev/null
wait_until 30 has_focus "$(collection)"
xdotool key Right ctrl+c
for _ in $(seq 1 30); do [ "$(xclip -o -selection clipboard 2>/dev/null)" = "berry pie" ] && break; sleep 0.1; done
echo "clipboard $(xclip -o -selection clipboard 2>/dev/null)"
xdotool key ctrl+p
/usr/bin/python3 -c "$reader" until Items "berry pie | cherry pie | apple pie"
xdotool key ctrl+e
editor=""
for _ in $(seq 1 50); do editor=$(visible_window '^Edit Text$'); [ -n "$editor" ] && break; sleep 0.1; done
[ -n "$editor" ] && echo "editor shown"
xdotool windowactivate --sync "$editor" 2>/dev/null; xdotool key Escape
for _ in $(seq 1 30); do [ -z "$(visible_window '^Edit Text$')" ] && break; sleep 0.1; done
xdotool windowactivate --sync "$(collection)" 2>/dev/null
wait_until 30 has_focus "$(collection)"
store="$HOME/.local/share/Zelkora/ClipboardModel.sqlite"
saved() { sqlite3 "$store" "SELECT count(*) FROM Snippet WHERE content = 'berry pie'" 2>/dev/null || echo 0; }
echo "snippets of it before: $(saved)"
xdotool key ctrl+shift+s
for _ in $(seq 1 30); do [ "$(saved)" -ge 1 ] 2>/dev/null && break; sleep 0.1; done
echo "snippets of it after: $(saved)"
)SH";

}  // namespace

// The copies put the cards in the order cherry, berry, apple. One Right key moves the cursor to
// the second card, so the shortcuts are expected to act on "berry pie". The steps build on one
// another: the editor is closed and the collection window has the keyboard again before the last
// shortcut is typed.
TEST(CollectionWindowProgram, TheItemMenusShortcutsWorkOnTheGrid) {
  // sqlite3 is needed besides xclip because the script counts the saved snippets directly in the
  // program's database.
  const QString missing = ProgramSession::unavailable({QStringLiteral("xclip"), QStringLiteral("sqlite3")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  // A failed run ends the test here with the script's output, since the checks below would just
  // repeat that failure. The prelude goes in front of the reader because the two together are one
  // Python program, which the script gets as $1 and runs with "python3 -c".
  ASSERT_TRUE(ProgramSession::runProgram(
      ProgramSession::freshHome(QStringLiteral("collection-shortcuts")),
      QString::fromUtf8(kShortcutScript),
      {ProgramSession::atspiPrelude() + QString::fromUtf8(kGridReader)}, 90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // The newline in the searched text pins the end of the line, so a longer clipboard text that
  // starts with the same words does not match.
  EXPECT_TRUE(out.contains(QStringLiteral("clipboard berry pie\n"))) << text;
  // Pinning moves berry from second to first place while cherry and apple keep their order. The
  // reader prints the rows even if this order never came, so the comparison here decides.
  EXPECT_TRUE(out.contains(QStringLiteral("rows Items: berry pie | cherry pie | apple pie\n"))) << text;
  // The script prints this after it found a window titled "Edit Text", for which it looks up to 50
  // times.
  EXPECT_TRUE(out.contains(QStringLiteral("editor shown"))) << text;
  // Ctrl+Shift+S saves the card under the cursor as a snippet.
  EXPECT_TRUE(out.contains(QStringLiteral("snippets of it before: 0\n"))) << text;
  // The count has to go from 0 to exactly 1. The script's loop ends at 1 or more, so a snippet
  // saved twice by then would print 2 and fail here. The zero from before shows that the snippet
  // came from the shortcut and not from an earlier step.
  EXPECT_TRUE(out.contains(QStringLiteral("snippets of it after: 1\n"))) << text;
}

// A fresh home gives a history with just the three copied items, which the exact row lists and the
// counts below rely on. The same row list is printed at several stages, so the later checks also
// look at where and how often it appears.
TEST(CollectionWindowProgram, TheGridDeletesTheTrashRestoresAndTheSidebarSwitches) {
  const QString missing = ProgramSession::unavailable({});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(ProgramSession::freshHome(QStringLiteral("collection-grids")),
                                         QString::fromUtf8(kGridScript),
                                         {ProgramSession::atspiPrelude() + QString::fromUtf8(kGridReader)},
                                         90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // This is the order at the start, newest first. The cursor begins on cherry, so Right and Delete
  // remove berry.
  EXPECT_TRUE(out.contains(QStringLiteral("rows Items: cherry pie | berry pie | apple pie"))) << text;
  // The start order does not match this text, because berry stands between the two names there.
  // The newline makes sure that apple is the last row.
  EXPECT_TRUE(out.contains(QStringLiteral("rows Items: cherry pie | apple pie\n"))) << text;
  // The name of the list is part of the line, so a berry row printed for "Items" cannot stand in
  // for the one in the trash.
  EXPECT_TRUE(out.contains(QStringLiteral("rows Trash: berry pie\n"))) << text;
  // Return restored it: the trash is empty and the history had three items again.
  EXPECT_TRUE(out.contains(QStringLiteral("rows Trash: \n"))) << text;
  // The script prints these lines from the program's log at its end. The two must follow each
  // other directly: 3 to 2 is the deletion, 2 to 3 the restoring, and a further change logged
  // between them would break the match.
  EXPECT_TRUE(out.contains(QStringLiteral("history oldCount=3 newCount=2\nhistory oldCount=2 newCount=3"))) << text;
  // The script prints the "Items" rows four times: at the start, after the deletion, after the
  // restoring and after the four-second wait. Cherry leads in each of them when the steps work, as
  // it is neither deleted nor moved.
  EXPECT_GE(out.count(QStringLiteral("rows Items: cherry pie")), 3) << text;
  // The restored order reads the same as the order at the start, so a plain search would be
  // content with the first line. The last line is the one printed after the wait, when an import
  // could have taken the item away again.
  const qsizetype last = out.lastIndexOf(QStringLiteral("rows Items: "));
  // lastIndexOf gives -1 when no such line was printed, and the test stops before that is used as
  // a position.
  ASSERT_GE(last, 0) << text;
  EXPECT_TRUE(out.mid(last).startsWith(QStringLiteral("rows Items: cherry pie | berry pie | apple pie\n")))
      << text;
}

// The run goes through one cycle of opening, searching and closing. The view mode is read from the
// settings file once while the window is open and once after it closed, so the checks cover what
// the program saved as well as what it showed.
TEST(CollectionWindowProgram, TheTrayMenuOpensItTypingSearchesAndClosingReturnsToTheList) {
  const QString missing = ProgramSession::unavailable({});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(ProgramSession::freshHome(QStringLiteral("collection")),
                                         QString::fromUtf8(kScript),
                                         {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)},
                                         90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // Without the window the script prints the end of the program's log and exits with 1, so that
  // log is part of the output to read when the run fails.
  EXPECT_TRUE(out.contains(QStringLiteral("collection shown from the tray menu"))) << text;
  // The script waits for this mode before it prints it, so a settings file written a little after
  // the window appears is no failure.
  EXPECT_TRUE(out.contains(QStringLiteral("mode collections"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("rows cherry pie | berry pie | apple pie"))) << text;
  // The full list cannot match this, since cherry follows "rows " there and more names come after
  // berry. It takes a line with berry as its single row, which is the result of the search.
  EXPECT_TRUE(out.contains(QStringLiteral("rows berry pie\n"))) << text;
  // The script prints this once no visible window has the title any more, after up to 30 looks 0.1
  // seconds apart.
  EXPECT_TRUE(out.contains(QStringLiteral("collection closed"))) << text;
  // The first reading has to be "collections", so this line comes from the second one, made after
  // the window was asked to close.
  EXPECT_TRUE(out.contains(QStringLiteral("mode list"))) << text;
}

TEST(CollectionWindowProgram, ItsRowsReorderUpAndDownAndLeaveSideways) {
  const QString missing = ProgramSession::unavailable({});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("collection-reorder"));
  // The drag script relies on rows that lie under one another: it moves straight down to reach
  // another row and sideways to leave the window. The style has to be set before the program
  // starts in this home.
  ProgramSession::writeSettings(home, QJsonObject{{"omniscientListStyle", "minimal"}});
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(home, QString::fromUtf8(kReorderScript),
                                         {ProgramSession::atspiPrelude() + QString::fromUtf8(kReorderReader)},
                                         100000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // This fixes the order before the first drag. Without it, the order checked after the drag would
  // not show that the drag caused it.
  EXPECT_TRUE(out.contains(QStringLiteral("rows cherry pie | berry pie | apple pie\n"))) << text;
  // Straight down two rows: the newest item is now the last.
  EXPECT_TRUE(out.contains(QStringLiteral("dragged cherry pie\nrows berry pie | apple pie | cherry pie\n")))
      << text;
  // Sideways: the other program got the row's text, and the order stayed.
  EXPECT_TRUE(out.contains(QStringLiteral("\ntext berry pie\n"))) << text;
  // The order after the first drag and the one after the second read the same, so the last "rows"
  // line has to be picked out. It is printed after the drop target's log, when the sideways drag
  // is over.
  const qsizetype last = out.lastIndexOf(QStringLiteral("rows "));
  ASSERT_GE(last, 0) << text;
  // The text left the window as a copy: berry is still in the list and still leads it. The newline
  // rules out a fourth row.
  EXPECT_TRUE(out.mid(last).startsWith(QStringLiteral("rows berry pie | apple pie | cherry pie\n"))) << text;
}
