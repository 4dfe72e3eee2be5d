// SPDX-License-Identifier: GPL-3.0-or-later
// Dragging cards out of the real program's history window onto another program's window, as a
// user does it with the mouse: a text card gives its text, a file card its file, and a picture
// card a picture file (written to the program's private drag folder, named after the item) and
// the picture's data. The other program is tests/tools/drop_target, which prints what it got.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>

#include "Platform/Linux/PamPasswordVerifier.h"
#include "Support/TestEnvironment.h"
#include "Support/ProgramSession.h"

namespace {

// Starts tests/tools/drop_target (with ARGS) at 60,200, printing into $HOME/drops.log, and sets
// X, Y, WIDTH and HEIGHT to its window's.
const char* kDropTarget = R"SH(
start_drop_target() {
  "$tools/drop_target" --title "Drop Target" --geometry 60,200,360,360 "$@" >"$HOME/drops.log" 2>&1 &
  remember $!
  wait_window '^Drop Target$' || { echo "no drop target"; exit 1; }
  target=$(visible_window '^Drop Target$')
  # It takes drops once it says so.
  wait_until 50 grep -q '^ready' "$HOME/drops.log"
  eval "$(xdotool getwindowgeometry --shell "$target")"
}
)SH";

// The cards are copied as text, picture, file, so the newest, index 0, is the file; the loop takes
// 2, 1, 0 and thus drags them in the order copied. After each drag it waits up to about four
// seconds (40 looks, 0.1 s apart) for 3 - card finished drops: one for card 2, two for card 1,
// three for card 0. The marks put before the output are what the test matches on: "console "
// before lines of the program's log, two spaces before those of the folder listing.
const char* kSession = R"SH(
reader="$1"
start_tray
start_accessibility
refuse_secrets
start_program -UITestMode
# (A drag made while the start's work still holds the window ends before it begins: press, moves
# and release handled at once. Nothing outside tells when that work is done: a second.)
sleep 1
printf 'meeting notes\n' >"$HOME/notes.txt"
write_png "$HOME/red.png"
copy --target "text/plain=Dragged words"
copy --target "image/png=@$HOME/red.png"
copy --target "text/uri-list=file://$HOME/notes.txt"
kill "$clip"; clip=""

start_drop_target
drop_x=$((X + WIDTH / 2)); drop_y=$((Y + HEIGHT / 2))

for card in 2 1 0; do
  "$program" --action open >/dev/null 2>&1
  wait_shown || { echo "not shown"; tail -30 "$HOME/program.log"; exit 1; }
  /usr/bin/python3 -c "$reader" "$card" "$drop_x" "$drop_y" || { tail -30 "$HOME/program.log"; exit 1; }
  for _ in $(seq 1 40); do
    [ "$(grep -c ' done$' "$HOME/drops.log")" -ge $((3 - card)) ] && break
    sleep 0.1
  done
done
# The program has said each drag's end on its console.
_drags_ended() { [ "$(grep -ac '^Drag session ended at' "$HOME/program.log")" -ge 3 ]; }
wait_until 30 _drags_ended
cat "$HOME/drops.log"
# What the drags printed on the console.
grep -aE '^(Beginning dragging session|Drag session ended at|.*\[DRAG PREVIEW\]|.*\[DragSourceView\])' \
  "$HOME/program.log" | sed 's/^/console /'
echo "drag folder $XDG_RUNTIME_DIR/Zelkora_Temp/DragDrop"
ls -l "$XDG_RUNTIME_DIR/Zelkora_Temp/DragDrop" | sed 's/^/  /'
)SH";

// Drags card argv[1] (0: the newest) to the point argv[2], argv[3] with the mouse, the button
// still held there.
const char* kDragToDrop = R"PY(
index, drop_x, drop_y = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])

def rows():
    for app in program_apps():
        for lst in find(app, [pyatspi.ROLE_LIST]):
            if lst.name == "History items":
                found = [r for r in find(lst, [pyatspi.ROLE_LIST_ITEM]) if showing(r)]
                if len(found) >= 3:
                    return found
    return None

found = wait_for(rows)
if not found:
    print("no cards", flush=True)
    sys.exit(1)
row = found[index]
print("dragging %r" % row.name, flush=True)
# Once the window has come to rest (it slides in): the card at the same place twice running.
def settled():
    first = row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    # spacing: two looks at the card apart
    time.sleep(0.3)
    box = row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    same = (first.x, first.y, first.width, first.height) == (box.x, box.y, box.width, box.height)
    return box if same else None
box = wait_for(settled) or row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
x, y = box.x + box.width // 2, box.y + box.height - 14

def xdo(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True)

# At a hand's pace: a rest on the card, the press, moves a few hundredths of a second apart, a
# rest over the target and a small move there and back (the target answers each with whether
# it takes the drop).
xdo("mousemove", x, y)
# spacing: the drag at a hand's pace
time.sleep(0.3)
xdo("mousedown", 1)
# spacing: the drag at a hand's pace
time.sleep(0.2)
steps = 24
for i in range(1, steps + 1):
    xdo("mousemove", x + (drop_x - x) * i // steps, y + (drop_y - y) * i // steps)
    # spacing: the drag at a hand's pace
    time.sleep(0.04)
# spacing: the drag at a hand's pace
time.sleep(0.3)
xdo("mousemove", drop_x + 4, drop_y + 4)
# spacing: the drag at a hand's pace
time.sleep(0.3)
xdo("mousemove", drop_x, drop_y)
# spacing: the drag at a hand's pace
time.sleep(0.3)
)PY";

// After kDragToDrop: the UI test probe's texts while the drag runs, the drop, the texts after it.
const char* kProbeAndDrop = R"PY(
# The UI test probe's texts, while the drag runs and after it.
def probe(name):
    for app in program_apps():
        for label in find(app, [pyatspi.ROLE_LABEL]):
            if label.name == name:
                return label.description
    return None

print("probe during %s" % wait_for(lambda: probe("testProbeLastAction")), flush=True)
xdo("mouseup", 1)
# The drop is over once the probe's last action is no longer the drag's start.
wait_for(lambda: not (probe("testProbeLastAction") or "dragStart").startswith("dragStart"), 10)

for name in ("testProbeLastAction", "testProbeDragPreview"):
    print("probe %s %s" % (name, wait_for(lambda: probe(name))), flush=True)
)PY";

}  // namespace

// One shell session makes all three drags and prints what both programs said; the checks then work
// on that printed text alone. A failed check shows the whole output, since nothing else of the
// session is at hand here.
TEST(CardDrag, CardsDragTheirTextFilesAndPicturesIntoAnotherProgram) {
  // An empty answer means that what the session needs is there; otherwise the text says why the
  // test is skipped.
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("drag"));
  // Written before the program starts, which then reads them: the cards are the layout under test,
  // so the minimal list is turned off.
  ProgramSession::writeSettings(home, QJsonObject{{"useMinimalListStyle", false},
                                                  {"useCardBasedLayout", true}});
  QByteArray output;
  // Starts at -1 so that a run which never sets it fails the check for 0.
  int exitCode = -1;
  // The order of the joined pieces matters. The shell part defines start_drop_target before the
  // session calls it. The Python part, the session's "$1", begins with the prelude whose helpers
  // the drag uses; the drag defines xdo and leaves the button pressed, and the last piece uses xdo
  // to let it go.
  ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                      QString::fromUtf8(kDropTarget) + QString::fromUtf8(kSession),
                      {ProgramSession::atspiPrelude() + QString::fromUtf8(kDragToDrop) + QString::fromUtf8(kProbeAndDrop)}, 100000, &output,
                      &exitCode);
  const QString text = QString::fromUtf8(output);
  const std::string shown = text.toStdString();
  EXPECT_EQ(exitCode, 0) << shown;
  // Three drops, in the order dragged: the text, the picture, the file.
  const QStringList drops = text.split(QRegularExpression(QStringLiteral("drop \\d done\\n")));
  // Splitting at the closing line of each drop gives one part more than there are drops: three
  // drops make four parts. The first also holds what was printed before the drop log, the last
  // what came after it.
  ASSERT_GE(drops.size(), 4) << shown;
  const QString& words = drops[0];
  const QString& picture = drops[1];
  const QString& file = drops[2];

  EXPECT_TRUE(words.contains(QStringLiteral("\ntext Dragged words\n"))) << shown;
  // A text card must not come with a URL as well, or a receiving program could take it for a file.
  EXPECT_FALSE(words.contains(QStringLiteral("\nurl "))) << shown;

  // The picture arrives as a file of the program's private drag folder, named after the item,
  // and as picture data.
  const QRegularExpression pictureFile(QStringLiteral(
      "\\nurl file://(\\S+/Zelkora_Temp/DragDrop/)[0-9A-F-]{36}_[0-9A-F]{8}\\.png\\n"
      "file [0-9A-F-]{36}_[0-9A-F]{8}\\.png bytes=\\d+ picture=2x2\\n"));
  // The pattern spans two neighbouring lines, the URL and the file it leads to. The name is a
  // 36-character id, "_" and eight hexadecimal digits; "picture=2x2" shows that the receiver could
  // open the file as a picture.
  EXPECT_TRUE(pictureFile.match(picture).hasMatch()) << shown;
  // A line of its own, apart from the file's: the picture data travels beside the URL, for
  // programs that take no files.
  EXPECT_TRUE(picture.contains(QStringLiteral("\npicture 2x2\n"))) << shown;
  // In the private folder, with the user's usual mode (which the receiving program's copy keeps).
  QString usualMode = QStringLiteral("-");
  // Builds the mode as "ls -l" prints it, from the owner's read bit (8) down to the others'
  // execute bit (0); (8 - bit) % 3 picks the letter. For 0644 the bits are 110 100 100, which
  // gives "-rw-r--r--".
  for (int bit = 8; bit >= 0; --bit)
    usualMode += (TestEnvironment::usualFileMode() & (1 << bit)) ? QLatin1Char("rwx"[(8 - bit) % 3])
                                                                 : QLatin1Char('-');
  // The two spaces are those the session puts before the folder listing, so the mode is looked for
  // at the start of a listed line.
  EXPECT_TRUE(text.contains(QStringLiteral("\n  ") + usualMode + QLatin1Char(' '))) << shown;

  EXPECT_TRUE(file.contains(QRegularExpression(QStringLiteral("\\nurl file://\\S+/notes\\.txt\\n"))))
      << shown;
  // "meeting notes" and its line break are 13 + 1 = 14 bytes, so the file arrived with its full
  // length.
  EXPECT_TRUE(file.contains(QStringLiteral("\nfile notes.txt bytes=14 picture=none\n"))) << shown;

  // Launched for UI tests, the program tells what its drags did: each ended, with the card's
  // preview under the pointer; its console says so too, without the dragged text.
  const QRegularExpression preview(QStringLiteral("\nprobe testProbeDragPreview cardPreview:w=\\d+,h=\\d+\n"));
  // The Python part runs once for each card and prints each probe once, hence three. The line
  // breaks at both ends of the pattern tie it to a whole line.
  EXPECT_EQ(text.count(preview), 3) << shown;
  EXPECT_EQ(text.count(QStringLiteral("\nprobe testProbeLastAction dragEnd\n")), 3) << shown;
  // Printed while the button is still held over the target, so it shows that the drag had begun
  // before the drop. Each drag carries one item.
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\nprobe during dragStart:count=1,id=[0-9A-F]{8}\n"))), 3)
      << shown;
  EXPECT_EQ(text.count(QStringLiteral("\nconsole Beginning dragging session with 1 items.\n")), 3) << shown;
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\nconsole Drag session ended at \\(\\d+\\.0, \\d+\\.0\\) with operation: 1\n"))), 3)
      << shown;
  EXPECT_TRUE(text.contains(QStringLiteral("\nconsole 🎯 [DragSourceView] Adding text drag"))) << shown;
  // Just the program's own console lines are searched: the dragged text rightly stands elsewhere
  // in the output, where the drop target reports what it received.
  for (const QString& line : text.split(QLatin1Char('\n')))
    if (line.startsWith(QStringLiteral("console "))) {
      EXPECT_FALSE(line.contains(QStringLiteral("Dragged words")));
    }
}

namespace {

// An image file copied as a file list, dragged after its save (its bytes no longer in memory).
const char* kImageFileSession = R"SH(
reader="$1"
start_tray
start_accessibility
refuse_secrets
start_program -UITestMode
write_png "$HOME/photo.png"
copy --target "text/plain=older words"
copy --target "text/uri-list=file://$HOME/photo.png"
# The item is saved and its bytes leave memory (nothing outside tells when): three seconds.
sleep 3
copy --target "text/plain=newer words"
kill "$clip"; clip=""

start_drop_target
"$program" --action open >/dev/null 2>&1
wait_shown || { echo "not shown"; tail -30 "$HOME/program.log"; exit 1; }
wait_painted "$(shown)"
/usr/bin/python3 -c "$reader" 1 $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) || { tail -30 "$HOME/program.log"; exit 1; }
for _ in $(seq 1 40); do
  grep -q ' done$' "$HOME/drops.log" && break
  sleep 0.1
done
cat "$HOME/drops.log"
echo "drag folder:"
ls "$XDG_RUNTIME_DIR/Zelkora_Temp/DragDrop" 2>/dev/null | sed 's/^/  /'
)SH";

}  // namespace

// The image file card gives the other program the file itself, and the picture's data (read off
// the GUI thread when the other program asks for it); no copy goes to the drag folder.
TEST(CardDrag, AnImageFileCardDragsTheFileAndItsPictureIntoAnotherProgram) {
  // The session copies older words, the photo and newer words, so the photo is card 1, between two
  // text cards. Dragging index 1 therefore also shows that the right card was taken.
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("drag-image-file"));
  // The same layout as in the test above, since the drag script finds the cards by their place in
  // the history list.
  ProgramSession::writeSettings(home, QJsonObject{{"useMinimalListStyle", false},
                                                  {"useCardBasedLayout", true}});
  QByteArray output;
  int exitCode = -1;
  // The target's functions and the drag script are those of the first test; the session between
  // them differs, and it makes a single drag.
  ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                      QString::fromUtf8(kDropTarget) + QString::fromUtf8(kImageFileSession),
                      {ProgramSession::atspiPrelude() + QString::fromUtf8(kDragToDrop) + QString::fromUtf8(kProbeAndDrop)}, 100000, &output,
                      &exitCode);
  const QString text = QString::fromUtf8(output);
  const std::string shown = text.toStdString();
  EXPECT_EQ(exitCode, 0) << shown;
  // The URL ends in the photo's own name, so the receiver was pointed at the copied file and not
  // at a renamed copy.
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\nurl file://\\S+/photo\\.png\\n"))))
      << shown;
  // The byte count is left open here; the 2x2 picture below is the evidence that the data can be
  // read.
  EXPECT_TRUE(text.contains(QStringLiteral("\nfile photo.png bytes="))) << shown;
  EXPECT_TRUE(text.contains(QStringLiteral("\npicture 2x2\n"))) << shown;
  EXPECT_TRUE(text.contains(QStringLiteral("drop 1 done"))) << shown;
  // This session lists the folder by names alone, each after two spaces, so a picture written for
  // the drag would stand on a line of exactly this form. If the folder does not exist the listing
  // is empty, which passes too.
  EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\n  [0-9A-F-]{36}_[0-9A-F]{8}\\.png\\n"))))
      << shown;
  // The probe is printed after the button is let go, once its last action is no longer the start
  // of the drag.
  EXPECT_TRUE(text.contains(QStringLiteral("\nprobe testProbeLastAction dragEnd\n"))) << shown;
}

namespace {

// The same card dropped into a folder of the desktop's GTK file manager.
const char* kFileManagerSession = R"SH(
reader="$1"
start_tray
start_accessibility
refuse_secrets
start_program -UITestMode
write_png "$HOME/photo.png"
mkdir -p "$HOME/into"
copy --target "text/plain=older words"
copy --target "text/uri-list=file://$HOME/photo.png"
# The item is saved and its bytes leave memory (nothing outside tells when): three seconds.
sleep 3
copy --target "text/plain=newer words"
kill "$clip"; clip=""

pcmanfm --no-desktop -n "$HOME/into" >"$HOME/pcmanfm.log" 2>&1 &
remember $!
target=""
for _ in $(seq 1 100); do
  target=$(visible_window '^into$')
  [ -n "$target" ] && break
  sleep 0.1
done
[ -n "$target" ] || { echo "no file manager window"; cat "$HOME/pcmanfm.log"; exit 1; }
xdotool windowmove --sync "$target" 60 200 windowsize --sync "$target" 500 400
wait_painted "$target"
eval "$(xdotool getwindowgeometry --shell "$target")"
"$program" --action open >/dev/null 2>&1
wait_shown || { echo "not shown"; tail -30 "$HOME/program.log"; exit 1; }
wait_painted "$(shown)"
/usr/bin/python3 -c "$reader" 1 $((X + WIDTH * 2 / 3)) $((Y + HEIGHT * 2 / 3)) || { tail -30 "$HOME/program.log"; exit 1; }
for _ in $(seq 1 50); do
  [ -s "$HOME/into/photo.png" ] && break
  sleep 0.1
done
echo "folder:"
ls -l "$HOME/into" | sed 's/^/  /'
cmp "$HOME/photo.png" "$HOME/into/photo.png" && echo "same bytes"
)SH";

}  // namespace

// The receiver is a real file manager, which copies the dropped file itself, so the proof is the
// copy in its folder and not a report of what was offered. The session places the window at 60,200
// with a size of 500 by 400 and drops at two thirds of both: 60 + 333 = 393 and 200 + 266 = 466,
// in its lower right part.
TEST(CardDrag, AnImageFileCardDropsIntoAFileManagerFolderAsItsFile) {
  // The file manager is needed as well here, so without it the test is skipped and does not fail.
  const QString missing =
      ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("pcmanfm")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("drag-file-manager"));
  ProgramSession::writeSettings(home, QJsonObject{{"useMinimalListStyle", false},
                                                  {"useCardBasedLayout", true}});
  QByteArray output;
  int exitCode = -1;
  // The drop target's functions are left out of the script, because the file manager's window
  // takes their place. The drag still ends through the probe, which waits for the program to
  // report its end.
  ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                      QString::fromUtf8(kFileManagerSession),
                      {ProgramSession::atspiPrelude() + QString::fromUtf8(kDragToDrop) + QString::fromUtf8(kProbeAndDrop)}, 100000, &output,
                      &exitCode);
  const QString text = QString::fromUtf8(output);
  const std::string shown = text.toStdString();
  EXPECT_EQ(exitCode, 0) << shown;
  // The session prints this line only when cmp finds the copy equal to the original. It first
  // waits up to about five seconds for a copy that is not empty.
  EXPECT_TRUE(text.contains(QStringLiteral("\nsame bytes\n"))) << shown;
}

namespace {

// A concealed item and a browser's HTML copy dragged into another program, with revealing behind
// the password (PAM run for real through pam_wrapper, as the history gate's tests do): the HTML
// arrives byte for byte as it was copied; the concealed item's drag asks for the password as its
// paste does and gives nothing out meanwhile; after the password its next drag arrives with the
// password managers' hint.
const char* kGatedSession = R"SH(
reader="$1"
export PAM_WRAPPER=1 PAM_WRAPPER_SERVICE_DIR="$2"
wrapper="$3"
drops() { grep -c ' done$' "$HOME/drops.log"; }
wait_drops() { for _ in $(seq 1 50); do [ "$(drops)" -ge "$1" ] && return 0; sleep 0.1; done; return 1; }
start_tray
start_accessibility
refuse_secrets
program_preload="$wrapper" start_program -UITestMode
# As the first session of this file: a drag made while the start's work still holds the window
# ends before it begins (press, moves and release handled at once).
sleep 1
printf '<meta charset="utf-8"><p style="color:#c00">Owner <b>bold</b> words &amp; more</p>' >"$HOME/page.html"
copy --target "text/plain=a filler"
copy --target "text/plain=Owner bold words & more" --target "text/html=@$HOME/page.html"
copy --target "text/plain=hunter2 concealed" --target "x-kde-passwordManagerHint=secret"
kill "$clip"; clip=""
echo "html $(od -An -v -tx1 "$HOME/page.html" | tr -d ' \n')"

start_drop_target --show text/html --show x-kde-passwordManagerHint
drop_x=$((X + WIDTH / 2)); drop_y=$((Y + HEIGHT / 2))
drag() {
  "$program" --action open >/dev/null 2>&1
  wait_shown || { echo "not shown"; tail -30 "$HOME/program.log"; exit 1; }
  wait_painted "$(shown)"
  /usr/bin/python3 -c "$reader" "$1" "$drop_x" "$drop_y" || { tail -30 "$HOME/program.log"; exit 1; }
}

# The HTML copy: no password asked.
drag 1
wait_drops 1 && echo "html dropped" || { cat "$HOME/drops.log"; tail -20 "$HOME/program.log"; }
[ -z "$(prompt)" ] && echo "html: no prompt"
# The concealed item: the drag asks, and nothing arrives.
drag 0
wait_prompt && echo "concealed: asks for the password"
shot drag-asks
# (Half a second for a drop that must not come while the prompt asks.)
# stays-unchanged: no drop comes while the prompt asks
sleep 0.5
[ "$(drops)" = 1 ] && echo "concealed: nothing dropped before the password"
type_password "right password"
wait_no_prompt && echo "password taken"
shot drag-after-password
drag 0
wait_drops 2 && echo "concealed dropped after the password" || tail -20 "$HOME/program.log"
cat "$HOME/drops.log"
)SH";

}  // namespace

// Keeps the conditions of the password session apart from the test: in SetUp a skip or a failure
// stops the test before its body runs.
class CardDragGateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing =
        ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("xdotool")});
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    // Asserted and not skipped: the build names this library, so its absence counts as a failure,
    // unlike that of the desktop tools above.
    ASSERT_TRUE(QFile::exists(QStringLiteral(PAM_WRAPPER_LIBRARY)));
  }
};

// Three drags make two drops. The HTML card arrives at once, the first drag of the concealed card
// brings up the prompt and delivers nothing, and its second drag, after the password, arrives. The
// session checks the count of drops between these steps, so a drop that comes too early shows up
// at its step.
TEST_F(CardDragGateTest, AConcealedDragAsksAsItsPasteDoesAndLeavesWithTheHintTheHtmlAsCopied) {
  const QString home = ProgramSession::freshHome(QStringLiteral("drag-gate"));
  // The last setting puts the password before the revealing of concealed items; without it no
  // prompt would be due.
  ProgramSession::writeSettings(home, QJsonObject{{"useMinimalListStyle", false},
                                                  {"useCardBasedLayout", true},
                                                  {"requireAuthToRevealPasswords", true}});
  // A PAM service "zelkora" that takes "right password".
  const QString services = home + QStringLiteral("/pam-services");
  ASSERT_TRUE(QDir().mkpath(services));
  const QString passdb = home + QStringLiteral("/pam-passwords");
  QFile passwords(passdb);
  ASSERT_TRUE(passwords.open(QIODevice::WriteOnly));
  // One line in pam_matrix's form, user:password:service. The user is the one running the test,
  // and the service has to be the name of the file written below.
  passwords.write(PamPasswordVerifier::currentUserName() + ":right password:zelkora\n");
  // Closed before the session starts, so that the line is on disk when PAM reads it.
  passwords.close();
  // PAM finds a service by its file name, and the session points pam_wrapper at this folder
  // instead of the system's.
  QFile service(services + QStringLiteral("/zelkora"));
  ASSERT_TRUE(service.open(QIODevice::WriteOnly));
  // PAM_MATRIX_MODULE has to be a string literal, since it is joined to its neighbours while
  // compiling. The resulting line makes the password file above the sole judge of a login.
  service.write(QByteArray("auth required " PAM_MATRIX_MODULE " passdb=") + passdb.toUtf8() + '\n');
  service.close();

  QByteArray output;
  int exitCode = -1;
  // The three arguments become "$1" to "$3" of the session: the Python part, the service folder
  // and the wrapper library. The Python part simply releases the button in place of the probe's
  // waits, because a drag that asks for the password need not run to a normal end; the shell
  // watches the drops and the prompt itself.
  ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                      QString::fromUtf8(kDropTarget) + QString::fromUtf8(kGatedSession),
                      {ProgramSession::atspiPrelude() + QString::fromUtf8(kDragToDrop) +
                           QStringLiteral("xdo(\"mouseup\", 1)\n"),
                       services,
                       QStringLiteral(PAM_WRAPPER_LIBRARY)},
                      100000, &output, &exitCode);
  const QString text = QString::fromUtf8(output);
  const std::string shown = text.toStdString();
  EXPECT_EQ(exitCode, 0) << shown;
  // The session prints each of these lines only after its own check has held, so a missing one
  // names the step that failed.
  for (const char* line : {"html dropped", "html: no prompt", "concealed: asks for the password",
                           "concealed: nothing dropped before the password", "password taken",
                           "concealed dropped after the password"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << "\n" << shown;
  // Two drops give three parts: the HTML copy's, which also holds the session's messages before
  // it, the concealed item's, and the rest.
  const QStringList drops = text.split(QRegularExpression(QStringLiteral("drop \\d done\\n")));
  ASSERT_GE(drops.size(), 3) << shown;
  // The owner's HTML, byte for byte.
  const QRegularExpression html(QStringLiteral("\\nhtml ([0-9a-f]+)\\n"));
  // The session prints the copied file as one run of hexadecimal digits after "html ". The pattern
  // needs digits up to the line's end, so it passes over "html dropped" and "html: no prompt".
  const QString expected = html.match(text).captured(1);
  // With nothing captured, the next check would look for a line without data and would no longer
  // compare the HTML.
  ASSERT_FALSE(expected.isEmpty()) << shown;
  // Comparing digits and not text makes a changed tag, entity or added header visible, down to a
  // single byte.
  EXPECT_TRUE(drops[0].contains(QStringLiteral("\ndata text/html ") + expected + QLatin1Char('\n')))
      << shown;
  // The hint belongs to concealed items; on an ordinary copy it would make a receiver treat the
  // text as a password.
  EXPECT_FALSE(drops[0].contains(QStringLiteral("x-kde-passwordManagerHint"))) << shown;
  // The password, with the hint ("secret"), and only after the password was typed.
  EXPECT_TRUE(drops[1].contains(QStringLiteral("\ntext hunter2 concealed\n"))) << shown;
  // The target prints the data in hexadecimal: 73 65 63 72 65 74 are the letters s, e, c, r, e, t.
  // The hint thus leaves with the value it was copied with, and the receiver can tell that the
  // text is a password.
  EXPECT_TRUE(drops[1].contains(QStringLiteral("\ndata x-kde-passwordManagerHint 736563726574\n")))
      << shown;
}
