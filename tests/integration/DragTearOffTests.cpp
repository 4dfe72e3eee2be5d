// SPDX-License-Identifier: GPL-3.0-or-later
// Drags in the real program under the test X server, with the mouse as a user moves it: a Quick
// Paste row dragged onto another program's window gives it the row's text (with Ctrl+Shift held,
// a text file), and a history card shaken left and right while it is being dragged becomes a
// sticky note where it is let go, the window under it getting no drop at all. The other program
// is tests/tools/drop_target, which prints what it got.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

// Three drags share one session and drops.log grows through all of them, so the waits count
// finished drops in total: one after the first drag, at least two after the second. The last loop
// gives a third drop about two seconds (20 times 0.1) to show up, and none may. The target's
// centre comes from the geometry xdotool reports, since a window need not stand where it was asked
// to; at 60,200 and 360 by 360 it would be 240,380. The log is printed last, after the reader's
// own lines, and the checks below rely on that order.
const char* kSession = R"SH(
reader="$1"
start_tray
start_accessibility
refuse_secrets
start_program
# (A drag made while the start's work still holds the window ends before it begins: press, moves
# and release handled at once. Nothing outside tells when that work is done: a second.)
sleep 1
copy --target "text/plain=older words"
copy --target "text/plain=dragged from quick paste"
kill "$clip"; clip=""

"$tools/drop_target" --title "Drop Target" --geometry 60,200,360,360 --passes >"$HOME/drops.log" 2>&1 &
remember $!
wait_window '^Drop Target$' || { echo "no drop target"; exit 1; }
target=$(visible_window '^Drop Target$')
eval "$(xdotool getwindowgeometry --shell "$target")"
drop_x=$((X + WIDTH / 2)); drop_y=$((Y + HEIGHT / 2))

# A Quick Paste row onto the drop target.
xdotool mousemove 900 300
xdotool key alt+z
wait_window '^Quick Paste$' || { echo "no Quick Paste"; tail -30 "$HOME/program.log"; exit 1; }
# Its rows are where the accessibility bus says once the panel stands still.
wait_window_settled "$(visible_window '^Quick Paste$')"
/usr/bin/python3 -c "$reader" quickpaste "$drop_x" "$drop_y" || { tail -30 "$HOME/program.log"; exit 1; }
for _ in $(seq 1 40); do grep -q ' done$' "$HOME/drops.log" && break; sleep 0.1; done
xdotool key Escape
wait_no_window '^Quick Paste$' || echo "Quick Paste stays"

# The same row with Ctrl+Shift held: its text as a file, and no tear-off.
xdotool key alt+z
wait_window '^Quick Paste$' || { echo "no second Quick Paste"; tail -30 "$HOME/program.log"; exit 1; }
wait_window_settled "$(visible_window '^Quick Paste$')"
/usr/bin/python3 -c "$reader" quickpaste-file "$drop_x" "$drop_y" || { tail -30 "$HOME/program.log"; exit 1; }
for _ in $(seq 1 40); do [ "$(grep -c ' done$' "$HOME/drops.log")" -ge 2 ] && break; sleep 0.1; done
xdotool key Escape
wait_no_window '^Quick Paste$' || echo "Quick Paste stays"

# A history card, shaken during its drag, let go over the drop target.
"$program" --action open >/dev/null 2>&1
wait_shown || { echo "not shown"; tail -30 "$HOME/program.log"; exit 1; }
wait_window_settled "$(shown)"
/usr/bin/python3 -c "$reader" shake "$drop_x" "$drop_y" || { tail -30 "$HOME/program.log"; exit 1; }
# (A drop would come within a second or two; none must.)
for _ in $(seq 1 20); do [ "$(grep -c ' done$' "$HOME/drops.log")" -ge 3 ] && break; sleep 0.1; done
[ -n "$(visible_window '^Sticky Note$')" ] || echo "no sticky note window"
cat "$HOME/drops.log"
)SH";

// Runs once per drag, in the mode of its first argument. The entered and done lines are counted
// before the mouse moves, because the log still holds the earlier drags and only growth tells of
// this one. glide multiplies before it divides, so its last step lands exactly on the end point;
// 90 points down in 9 steps are 10 each, and the sixth reaches the 60 where the drag begins. The
// shake then swings 30 points between +25 and -5. The button is released even if the target was
// never entered, so it does not stay down.
const char* kReader = R"PY(
import os
mode, drop_x, drop_y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])

def xdo(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True)

# What the drop target has printed: the drags that entered it, the drops it took.
drops_log = os.path.join(os.environ["HOME"], "drops.log")
def target_lines(prefix):
    try:
        with open(drops_log) as f:
            return sum(1 for line in f if line.startswith(prefix))
    except OSError:
        return 0
def dropped_count():
    try:
        with open(drops_log) as f:
            return sum(1 for line in f if line.rstrip().endswith(" done"))
    except OSError:
        return 0
entered_before, dropped_before = target_lines("entered "), dropped_count()

# The hand's pace: each move a few hundredths of a second after the last.
def glide(x0, y0, x1, y1, steps=20, pause=0.03):
    for i in range(1, steps + 1):
        xdo("mousemove", x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
        # spacing: the glide at a hand's pace
        time.sleep(pause)

def rows(list_name, least):
    def found():
        for app in program_apps():
            for lst in find(app, [pyatspi.ROLE_LIST]):
                if lst.name == list_name:
                    items = [r for r in find(lst, [pyatspi.ROLE_LIST_ITEM]) if showing(r)]
                    if len(items) >= least:
                        return items
        return None
    return wait_for(found)

if mode.startswith("quickpaste"):
    found = rows("Quick Paste items", 2)
else:
    found = rows("History items", 2)
if not found:
    print("no rows for " + mode, flush=True)
    sys.exit(1)
row = found[0]
print("dragging %r" % row.name, flush=True)
box = row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
x, y = box.x + box.width // 2, box.y + box.height // 2
# The pace of a hand: it rests on the row, holds the keys, presses, then moves.
xdo("mousemove", x, y)
# spacing: the drag at a hand's pace
time.sleep(0.3)
if mode == "quickpaste-file":
    xdo("keydown", "ctrl+shift")
    # spacing: the drag at a hand's pace
    time.sleep(0.2)
xdo("mousedown", 1)
# spacing: the drag at a hand's pace
time.sleep(0.2)
if mode.startswith("quickpaste"):
    glide(x, y, drop_x, drop_y)
else:
    # Straight down first (no shake before the drag: it begins 60 points away), then a shake
    # with the drag running, then on to the target.
    glide(x, y, x, y + 90, steps=9)
    # spacing: the drag at a hand's pace
    time.sleep(0.3)
    # (The shake at a hand's pace, its moves a twentieth of a second apart, after a rest.)
    for dx in (25, -5, 25, -5, 25):
        xdo("mousemove", x + dx, y + 90)
        # spacing: the shake at a hand's pace
        time.sleep(0.05)
    # spacing: the drag at a hand's pace
    time.sleep(0.3)
    glide(x + 25, y + 90, (x + drop_x) // 2, (y + drop_y) // 2, steps=10)
    if os.environ.get("SCREENSHOT_DIR"):
        subprocess.run([os.path.join(os.environ["ZELKORA_TEST_TOOLS"], "screen_grab"),
                        os.path.join(os.environ["SCREENSHOT_DIR"], "sticky-drag-pane.png")],
                       env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
    glide((x + drop_x) // 2, (y + drop_y) // 2, drop_x, drop_y, steps=10)
# Over the target: until the drag has entered it, then a small move there and back at a hand's
# pace (the target answers each with whether it takes the drop), and the release.
if not wait_for(lambda: target_lines("entered ") > entered_before, 10):
    print("the drag never entered the target", flush=True)
xdo("mousemove", drop_x, drop_y + 4)
# spacing: the drag at a hand's pace
time.sleep(0.3)
xdo("mousemove", drop_x, drop_y)
# spacing: the drag at a hand's pace
time.sleep(0.3)
xdo("mouseup", 1)
if mode.startswith("quickpaste"):
    # The keys stay held until the target has the drop.
    wait_for(lambda: dropped_count() > dropped_before, 10)
if mode == "quickpaste-file":
    xdo("keyup", "ctrl+shift")
if mode == "shake":
    cards = wait_for(lambda: named("Sticky note card"), 10)
    print("note " + (cards[0].description if cards else "none"), flush=True)
)PY";

}  // namespace

// The script and the reader only report; the verdict is made here from one text. A step that
// cannot go on ends the session with exit code 1, while a softer finding is just a printed line
// and needs its own check.
TEST(DragTearOff, QuickPasteRowsDragOutAndAShakeDuringADragTearsANoteOff) {
  const QString missing =
      ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("xdotool")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("drag-tear-off"));
  // Written before the session begins, because the script starts the program itself and the shake
  // needs a history card to drag.
  ProgramSession::writeSettings(home, QJsonObject{{"useMinimalListStyle", false},
                                                  {"useCardBasedLayout", true}});
  QByteArray output;
  // Starts at -1 so that a session that never sets it fails the check for 0. The result of run()
  // is not looked at here, which makes this the only sign of a session that went wrong.
  int exitCode = -1;
  // The reader is handed over as one text with the accessibility prelude ahead of it, because the
  // script passes it whole to python3 -c, and the reader calls helpers such as wait_for and find
  // that it does not define. The folder of the clipboard owner is where the other test tools are.
  ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                      QString::fromUtf8(kSession),
                      {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)}, 140000, &output,
                      &exitCode);
  const QString text = QString::fromUtf8(output);
  const std::string shown = text.toStdString();
  EXPECT_EQ(exitCode, 0) << shown;
  // Cuts the text after each finished drop, so two drops give three pieces: up to the first drop,
  // between the two, and what followed the second. The first piece also holds the reader's lines,
  // which is why the patterns below start with a newline and a line's first word.
  const QStringList drops = text.split(QRegularExpression(QStringLiteral("drop \\d done\\n")));
  // Checked before the pieces are indexed. The exact count comes later, so that with a drop too
  // many the first two drags are still judged.
  ASSERT_GE(drops.size(), 3) << shown;
  // The Quick Paste row's text, as a drag of ours.
  EXPECT_TRUE(drops[0].contains(QStringLiteral("\ntext dragged from quick paste\n"))) << shown;
  EXPECT_TRUE(drops[0].contains(QStringLiteral("com.zelkora.item-id"))) << shown;
  // With Ctrl+Shift the same text as a text file of its 24 characters, and no note.
  EXPECT_TRUE(drops[1].contains(QRegularExpression(QStringLiteral("\nfile [^\n]+\\.txt bytes=24 ")))) << shown;
  // The held keys must change what is offered: the file takes the place of the text, it does not
  // come along with it.
  EXPECT_FALSE(drops[1].contains(QStringLiteral("\ntext dragged from quick paste"))) << shown;
  EXPECT_FALSE(drops[1].contains(QStringLiteral("\nnote "))) << shown;
  // The shaken card came over the window and left it without a drop, and opened as a note.
  ASSERT_EQ(drops.size(), 3) << "the shaken drag was dropped\n" << shown;
  // This piece starts right behind the second drop's last line, so the shaken drag's entry has to
  // be the first thing the target logged after it.
  EXPECT_TRUE(drops[2].startsWith(QStringLiteral("entered "))) << shown;
  EXPECT_TRUE(drops[2].contains(QStringLiteral("\nleft\n"))) << shown;
  // Searched in the whole text, since the reader prints this line and the log follows it. It
  // carries the description of the note's card, and would read "note none" if no card appeared
  // within the wait.
  EXPECT_TRUE(text.contains(QStringLiteral("\nnote dragged from quick paste"))) << shown;
  // The script looks for the note's window on the X server, apart from the card the reader finds
  // over the accessibility bus. A missing window does not change the exit code.
  EXPECT_FALSE(text.contains(QStringLiteral("no sticky note window"))) << shown;
}
