// SPDX-License-Identifier: GPL-3.0-or-later
// A sticky note of the real program, as a user meets it under the test X server (openbox, a
// tray): the item menu's "Open as Sticky Note" opens the note, a drag on its body moves it, and
// after a quit and a new start the note is back where it was left.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

// Two tests each hand a shell script and a Python finder to ProgramSession::runProgram and then
// judge the run only by the text the script printed. The finder reaches the script as $1, and the
// word passed along with it picks what it looks up on the screen. The echoed lines, such as
// "opened x=", are the contract between the two sides, so a changed echo needs its expectation
// changed as well. The first test follows a note's geometry and text over a restart, the second
// what the note's menu does to the history. A script that stops early is noticed by the lines it
// did not print.
const char* kScript = R"SH(
finder="$1"
note() { visible_window '^Sticky Note$'; }
wait_note() { for _ in $(seq 1 60); do [ -n "$(note)" ] && return 0; sleep 0.1; done; return 1; }
place() {
  eval "$(xdotool getwindowgeometry --shell "$(note)")"
  echo "$1 x=$X y=$Y w=$WIDTH h=$HEIGHT"
}

start_desktop
copy --target "text/plain=stick this on the screen"
kill "$clip"; clip=""
open_history
where=$(atspi "$finder" row) || { echo "no row"; exit 1; }
xdotool mousemove $where click 3
wait_menu || echo "no row menu"
# The menu is read from the entry the first Down key selects; the note's entry is reached with
# as many more Down keys as entries stand before it.
menu=$(atspi 'print(read_menu() or "", flush=True)')
echo "$menu"
downs=$(printf '%s\n' "${menu#menu }" | awk -F' \\| ' '{for (i = 1; i <= NF; i++) if ($i == "Open as Sticky Note") { print i - 1; exit }}')
[ -n "$downs" ] || { echo "no note entry"; exit 1; }
# spacing: one key after the other
for _ in $(seq 1 "$downs"); do xdotool key Down; sleep 0.1; done
xdotool key Return
wait_note || { echo "no note"; tail -40 "$HOME/program.log"; exit 1; }
wait_window_settled "$(note)"
place opened
opened=$(window_place "$(note)")
# Dragged by its body: pressed in the middle of the card, moved 120 right and 70 down.
cx=$((X + WIDTH / 2)); cy=$((Y + HEIGHT / 2))
xdotool mousemove $cx $cy mousedown 1
# spacing: the drag at a hand's pace
for step in 1 2 3 4 5 6; do xdotool mousemove $((cx + step * 20)) $((cy + step * 70 / 6)); sleep 0.05; done
xdotool mouseup 1
wait_window_settled "$(note)" "$opened"
place moved
# The pointer near the top shows the plate and its dots; over the red one, its cross.
xdotool mousemove $((X + 150)) $((Y + 40))
shot note-chrome
xdotool mousemove $((X + 30)) $((Y + 28))
shot note-close-hover

kill -TERM "$zelkora"; wait "$zelkora"; echo "quit $?"
zelkora=""
[ -z "$(note)" ] && echo "note gone with the program"
grep -c 'Saved 1 sticky note' "$HOME/program.log" >/dev/null && echo "saved at quit"

start_program
wait_note || { echo "no note after the restart"; tail -40 "$HOME/program.log"; exit 1; }
wait_window_settled "$(note)"
place restored
atspi "$finder" text
shot note-after-restart
exit 0
)SH";

// "row": the centre of the history row with the copied text. "text": the note's text.
const char* kFinder = R"PY(
def row():
    rows = [n for n in named_prefix("stick this") if n.getRole() == pyatspi.ROLE_LIST_ITEM]
    return centre(rows[0]) if rows else None

def named_prefix(prefix):
    return [n for app in program_apps() for n in walk(app)
            if (n.name or "").startswith(prefix) and showing(n)]

def note_text():
    cards = named("Sticky note card")
    return cards[0].description if cards else None

if sys.argv[1] == "row":
    where = wait_for(row)
    print(where or "", flush=True)
    sys.exit(0 if where else 1)
text = wait_for(note_text)
print("note text " + str(text), flush=True)
)PY";

// The -1 defaults stand for a label that was not found. For w and h the value cannot be mistaken
// for a measured one, as the pattern in placeAfter takes digits without a sign there; x and y may
// really be negative.
struct Place {
  int x = -1, y = -1, w = -1, h = -1;
};

// Reads back what the script's place() echoed: "moved x=520 y=370 w=320 h=352" with the label
// "moved" gives {520, 370, 320, 352}. The first match in the output counts, so a label must be
// printed with a geometry once only. The label goes into the pattern unescaped and has to be a
// plain word.
Place placeAfter(const QString& out, const QString& label) {
  // The order and spelling of the fields mirror the echo in place(); a change to one without the
  // other makes every lookup come back as not found.
  const QRegularExpression line(label + QStringLiteral(" x=(-?\\d+) y=(-?\\d+) w=(\\d+) h=(\\d+)"));
  const QRegularExpressionMatch m = line.match(out);
  if (!m.hasMatch()) return {};
  return {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
          m.captured(4).toInt()};
}

}  // namespace

TEST(StickyNoteSession, ANoteOpenedFromTheItemMenuComesBackAtItsPlaceAfterARestart) {
  const QString missing =
      ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("xdotool")});
  // The skip returns from the test at once, so no home is made and no program started on a machine
  // that lacks one of the tools.
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  // The script starts and stops the program itself, twice in this test, all within the 120000 ms
  // given here for the whole run.
  ProgramSession::runProgram(ProgramSession::freshHome(QStringLiteral("sticky")),
                             QString::fromUtf8(kScript),
                             {QString::fromUtf8(kFinder)}, 120000,
                             &output);
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // Everything below is measured against the first place, so the test stops here when the note
  // never opened. The " x=" in the searched text ties the check to the line of place() and not to
  // the bare word.
  ASSERT_TRUE(out.contains(QStringLiteral("opened x="))) << text;
  const Place opened = placeAfter(out, QStringLiteral("opened"));
  const Place moved = placeAfter(out, QStringLiteral("moved"));
  const Place restored = placeAfter(out, QStringLiteral("restored"));
  // A 280 × 280 card in its 320 × 352 window.
  EXPECT_EQ(opened.w, 320) << text;
  EXPECT_EQ(opened.h, 352) << text;
  // The script moves the pointer in six steps: 20 right each time, which makes 120, and step * 70
  // / 6 down, which the shell's integer division turns into 11, 23, 35, 46, 58 and 70. The last
  // step lands exactly on 70, so no rounding has to be allowed for here.
  EXPECT_EQ(moved.x, opened.x + 120) << text;
  EXPECT_EQ(moved.y, opened.y + 70) << text;
  // The number is the status that wait returned after the TERM signal. A program that the signal
  // itself ended would give 128 + 15 = 143, so 0 means that it handled the signal and left in its
  // own way.
  EXPECT_TRUE(out.contains(QStringLiteral("quit 0"))) << text;
  // With the first window known to be gone, the place measured as "restored" can only come from a
  // window opened after the restart.
  EXPECT_TRUE(out.contains(QStringLiteral("note gone with the program"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("saved at quit"))) << text;
  // Compared with the place after the drag and not with the first one: a note that came back where
  // it had first opened would be off by 120 here and by 70 in the next check.
  EXPECT_EQ(restored.x, moved.x) << text;
  EXPECT_EQ(restored.y, moved.y) << text;
  EXPECT_EQ(restored.w, moved.w) << text;
  EXPECT_EQ(restored.h, moved.h) << text;
  // The finder reads this from the description of the card after the restart, so the right window
  // with another text, or with none, does not pass.
  EXPECT_TRUE(out.contains(QStringLiteral("note text stick this on the screen"))) << text;
}

namespace {

// Pins an item from its note's card, then deletes it there; the history follows each step.
const char* kActionsScript = R"SH(
finder="$1"
note() { visible_window '^Sticky Note$'; }
wait_note() { for _ in $(seq 1 60); do [ -n "$(note)" ] && return 0; sleep 0.1; done; return 1; }
# Right-clicks at "X Y" and chooses the entry named $2 of the menu that opens.
choose() {
  xdotool mousemove $1 click 3
  wait_menu || echo "no menu"
  menu=$(atspi 'print(read_menu() or "", flush=True)')
  echo "$menu"
  downs=$(printf '%s\n' "${menu#menu }" | awk -F' \\| ' -v want="$2" '{for (i = 1; i <= NF; i++) if ($i == want) { print i - 1; exit }}')
  [ -n "$downs" ] || { echo "no entry $2"; xdotool key Escape; return 1; }
  # spacing: one key after the other
  for _ in $(seq 1 "$downs"); do xdotool key Down; sleep 0.1; done
  xdotool key Return
  wait_no_menu
}
history_again() { [ -n "$(shown)" ] || open_history; }

start_desktop
copy --target "text/plain=pin then delete me"
copy --target "text/plain=stays in the history"
kill "$clip"; clip=""
open_history
where=$(atspi "$finder" row) || { echo "no row"; exit 1; }
choose "$where" "Open as Sticky Note" || exit 1
wait_note || { echo "no note"; tail -40 "$HOME/program.log"; exit 1; }
wait_window_settled "$(note)"
card=$(atspi "$finder" card) || { echo "no card"; exit 1; }
choose "$card" "Pin" || exit 1
history_again
atspi "$finder" pinned
choose "$card" "Delete" || exit 1
for _ in $(seq 1 30); do [ -z "$(note)" ] && break; sleep 0.1; done
[ -z "$(note)" ] && echo "note closed"
history_again
atspi 'print_history_rows()'
grep -c '\[DetachedCardWindowManager\] Saved 0 sticky note' "$HOME/program.log" >/dev/null && echo "no note saved"
exit 0
)SH";

// "row": the history row of the item. "card": the note's card. "pinned": waits for the history's
// "Unpin" button of the item.
const char* kActionsFinder = R"PY(
wanted = "pin then delete me"

def row():
    rows = [n for app in program_apps() for n in walk(app)
            if n.name == wanted and n.getRole() == pyatspi.ROLE_LIST_ITEM and showing(n)]
    return centre(rows[0]) if rows else None

def card():
    cards = named("Sticky note card")
    return centre(cards[0]) if cards else None

def unpin():
    return [b for b in named("Unpin") if b.description == wanted]

if sys.argv[1] in ("row", "card"):
    where = wait_for(row if sys.argv[1] == "row" else card)
    print(where or "", flush=True)
    sys.exit(0 if where else 1)
print("history pinned" if wait_for(unpin, 10) else "history not pinned", flush=True)
)PY";

}  // namespace

// Two texts are copied so that one is left when the other is deleted. The script looks up the
// centre of the card once and right-clicks there for both "Pin" and "Delete", so the note has to
// stay where it is between the two.
TEST(StickyNoteSession, PinningAndDeletingFromTheNotesCardActOnTheHistory) {
  const QString missing =
      ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("xdotool")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  // Kept in a variable because the settings and the run must share one home. The settings have to
  // be written before runProgram, as the script starts the program.
  const QString home = ProgramSession::freshHome(QStringLiteral("sticky-actions"));
  // The history as cards, whose title bars read "Pin" or "Unpin".
  ProgramSession::writeSettings(home, QJsonObject{{"useMinimalListStyle", false},
                                                  {"useCardBasedLayout", true}});
  QByteArray output;
  ProgramSession::runProgram(home, QString::fromUtf8(kActionsScript),
                             {QString::fromUtf8(kActionsFinder)}, 120000, &output);
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // The finder's other answer is "history not pinned", which does not contain this text, so a
  // plain search tells the two apart.
  EXPECT_TRUE(out.contains(QStringLiteral("history pinned"))) << text;
  // Printed once no note window is left; the script gives the window 30 looks, 0.1 s apart, to go.
  EXPECT_TRUE(out.contains(QStringLiteral("note closed"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("no note saved"))) << text;
  // The capture ends at the line break, so the two checks on it see the row line alone and not
  // what the script prints later.
  const QRegularExpression rows(QStringLiteral("rows ([^\\n]*)"));
  const QRegularExpressionMatch m = rows.match(out);
  // A failed match would give an empty capture, and the check that the deleted text is absent
  // would then pass without any list having been read.
  ASSERT_TRUE(m.hasMatch()) << text;
  // The item left in place shows that the list was filled when it was read, which gives the
  // absence checked next its meaning.
  EXPECT_TRUE(m.captured(1).contains(QStringLiteral("stays in the history"))) << text;
  EXPECT_FALSE(m.captured(1).contains(QStringLiteral("pin then delete me"))) << text;
}
