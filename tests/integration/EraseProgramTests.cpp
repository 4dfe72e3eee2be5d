// SPDX-License-Identifier: GPL-3.0-or-later
// What the user erased in the real program is in no file of its data, config, cache and runtime
// folders a few seconds later, while it runs and after it quits: a clear (of texts, a link with a
// query and a picture), the deletion of one item and the trash emptied after it, a trim past
// the limit, the deletion of a picture whose paste (in this run or an earlier one) or whose
// drag from the copy preview made a file of it, and the clear after a click on a picture's copy
// preview put it on the shelf.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

// The store, and the byte search of every file of the program's folders.
const char* kHelpers = R"SH(
store="$HOME/.local/share/Zelkora/ClipboardModel.sqlite"
rows() { sqlite3 "$store" "SELECT count(*) FROM ClipboardItem WHERE content LIKE '%$1%'" 2>/dev/null; }
wait_rows() { for _ in $(seq 1 50); do [ "$(rows "$1")" = "$2" ] && return 0; sleep 0.1; done; return 1; }
# The files of the program's folders that hold any of the markers (texts, or @file for a file's
# bytes): one "held MARKER FILE" line each, nothing when none does.
held() {
  /usr/bin/python3 - "$@" <<'PY'
import os, sys
home = os.environ["HOME"]
folders = [os.environ.get(v, "") for v in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                           "XDG_RUNTIME_DIR")]
folders = [f for f in folders if f and os.path.isdir(f)]
markers = []
for m in sys.argv[1:]:
    markers.append((m, open(m[1:], "rb").read() if m.startswith("@") else m.encode()))
for folder in folders:
    for root, dirs, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            try:
                data = open(path, "rb").read()
            except OSError:
                continue
            for label, marker in markers:
                if marker in data:
                    print("held %s %s" % (label, os.path.relpath(path, home)))
PY
}
# Until the collection window shows a card whose name holds TEXT (any card for an empty TEXT), over
# the accessibility bus.
_collection_card='
def card():
    root = top_level("Collection View")
    for node in (walk(root) if root is not None else []):
        try:
            if node.getRole() in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL) and \
                    showing(node) and sys.argv[1] in (node.name or ""):
                return True
        except Exception:
            pass
    return None
print("card shown" if wait_for(card, 10) else "no card of " + sys.argv[1], flush=True)
'
# Deletes the newest item (its text holding TEXT, when given) in the collection window (opened
# from the tray menu).
delete_newest() {
  open_tray_menu || return 1
  xdotool key Down Down Down Right
  wait_menu 2 || echo "no View menu"
  xdotool key Down Down Return
  wait_window '^Collection View$' || { echo "no collection window"; return 1; }
  local collection; collection=$(visible_window '^Collection View$')
  xdotool windowactivate --sync "$collection" 2>/dev/null
  wait_active "$collection"
  # Once its card shows, Right selects it (the newest) and Delete takes it, in that order.
  atspi "$_collection_card" "${1:-}" | grep -v '^card shown$'
  xdotool key Right Delete
}
# Waits up to five seconds for the markers to leave every file.
wait_gone() {
  for _ in $(seq 1 50); do [ -z "$(held "$@")" ] && return 0; sleep 0.1; done
  held "$@"; return 1
}
picture="$HOME/picture.png"
/usr/bin/python3 - "$picture" <<'PY'
import struct, sys, zlib, random
def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)
random.seed(89)
rows = b"".join(b"\x00" + bytes(random.randrange(256) for _ in range(3 * 24)) for _ in range(24))
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 24, 24, 8, 2, 0, 0, 0)) +
       chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
open(sys.argv[1], "wb").write(png)
PY

)SH";

// Each erasure follows the same course: copy, wait for the row in the store, erase, wait for the
// row to go, then search the files. The search before the clear shows that it can find the markers
// at all; without it an empty result would prove nothing. The trash page still lists the deleted
// item while no file may hold its text as plain bytes. Both arguments are the same clicker, which
// clicks when given a name and lists the trash when given none. The last line names any file still
// holding a marker, for the failure message.
const char* kErase = R"SH(
start_desktop

# A clear.
copy --target "text/plain=erased text alpha-89"
copy --target "text/plain=https://erased.example/account/page?session=token-89-beta"
copy --target "image/png=@$picture"
copy --target "text/plain=a filler"
wait_rows "a filler" 1 && wait_rows "alpha-89" 1 && echo "copied for the clear"
[ -n "$(held alpha-89 token-89-beta "@$picture")" ] && echo "held before the clear"
"$program" --action clear-history
wait_rows "alpha-89" 0
wait_gone alpha-89 token-89-beta "@$picture" && echo "clear leaves nothing"

# One item deleted in the collection window, then the trash emptied there.
copy --target "text/plain=deleted text delta-89"
wait_rows "delta-89" 1
kill "$clip"; clip=""
delete_newest delta-89 || exit 1
wait_rows "delta-89" 0 && echo "deleted"
wait_gone delta-89 && echo "delete leaves nothing"
atspi "$1" Trash
atspi "$2" | grep -q delta-89 && echo "the trash shows it"
atspi "$1" "Empty Trash"
for _ in $(seq 1 50); do [ -z "$(atspi "$2")" ] && break; sleep 0.1; done
[ -z "$(atspi "$2")" ] && echo "trash emptied"
wait_gone delta-89 && echo "the emptied trash leaves nothing"

# A trim past the limit of ten.
copy --target "text/plain=trimmed text gamma-89"
wait_rows "gamma-89" 1
for n in $(seq 1 10); do copy --target "text/plain=newer copy $n"; done
wait_rows "newer copy 10" 1 && echo "copied past the limit"
wait_rows "gamma-89" 0
wait_gone gamma-89 && echo "trim leaves nothing"

kill -TERM "$zelkora"; wait "$zelkora"; zelkora=""
[ -z "$(held alpha-89 token-89-beta gamma-89 delta-89 "@$picture")" ] && echo "nothing after quitting"
held alpha-89 token-89-beta gamma-89 delta-89 "@$picture"
)SH";

// A picture pasted into a file manager through Quick Paste goes as a PNG file the program makes
// of it (its own bytes converted); the deletion of the picture takes that file too, at once.
const char* kConverted = R"SH(
start_desktop
panel() { visible_window '^Quick Paste$'; }
all_rows() { sqlite3 "$store" "SELECT count(*) FROM ClipboardItem" 2>/dev/null; }
wait_all() { for _ in $(seq 1 50); do [ "$(all_rows)" = "$1" ] && return 0; sleep 0.1; done; return 1; }
copy --target "image/png=@$picture"
wait_all 1 && echo "picture copied"
kill "$clip"; clip=""
mkdir -p "$HOME/into"
pcmanfm --no-desktop -n "$HOME/into" >"$HOME/pcmanfm.log" 2>&1 & remember $!
fm=""
for _ in $(seq 1 100); do fm=$(visible_window '^into$'); [ -n "$fm" ] && break; sleep 0.1; done
[ -n "$fm" ] || { echo "no file manager window"; cat "$HOME/pcmanfm.log"; exit 1; }
xdotool windowactivate --sync "$fm" 2>/dev/null
wait_active "$fm"
xdotool key alt+z
for _ in $(seq 1 50); do [ -n "$(panel)" ] && break; sleep 0.1; done
[ -n "$(panel)" ] || { echo "no Quick Paste"; tail -30 "$HOME/program.log"; exit 1; }
xdotool key 1
folder="$XDG_RUNTIME_DIR/Zelkora_Temp/PopupPaste"
converted=""
for _ in $(seq 1 50); do converted=$(ls "$folder"/*.png 2>/dev/null | head -1); [ -n "$converted" ] && break; sleep 0.1; done
[ -n "$converted" ] && echo "converted for the file manager"
cmp -s "$converted" "$picture" || echo "its bytes are not the copy's"
# The file manager writes the pasted file on its own time; a loaded machine takes seconds.
for _ in $(seq 1 200); do ls "$HOME/into"/*.png >/dev/null 2>&1 && break; sleep 0.1; done
ls "$HOME/into"/*.png >/dev/null 2>&1 && echo "pasted into the folder"
if [ -n "${restart:-}" ]; then
  # A later run of the program knows the file of the item as well.
  kill -TERM "$zelkora"; wait "$zelkora"; zelkora=""
  [ -e "$converted" ] && echo "the converted picture outlives the run"
  start_program
  has_icon() { [ -n "$(tray_icon)" ]; }
  wait_until 50 has_icon && echo "started again"
fi

delete_newest || exit 1
wait_all 0 && echo "deleted"
for _ in $(seq 1 50); do [ ! -e "$converted" ] && break; sleep 0.1; done
[ -n "$converted" ] && [ ! -e "$converted" ] && echo "the converted picture went with it"
wait_gone "@$picture" && echo "delete leaves nothing"
)SH";

// A picture dragged from the copy preview into another program goes as a file of the item in the
// program's drag folder; deleting the item takes the file, at once.
const char* kCopyPreviewDrag = R"SH(
start_desktop
copyPreview() { visible_window '^Zelkora Island$'; }
all_rows() { sqlite3 "$store" "SELECT count(*) FROM ClipboardItem" 2>/dev/null; }
wait_all() { for _ in $(seq 1 50); do [ "$(all_rows)" = "$1" ] && return 0; sleep 0.1; done; return 1; }
"$tools/drop_target" --title "Drop Target" --geometry 60,300,360,360 --passes >"$HOME/drops.log" 2>&1 & remember $!
wait_window '^Drop Target$' || { echo "no drop target"; exit 1; }
wait_until 50 grep -q '^ready' "$HOME/drops.log"
eval "$(xdotool getwindowgeometry --shell "$(visible_window '^Drop Target$')")"
drop_x=$((X + WIDTH / 2)); drop_y=$((Y + HEIGHT / 2))
copy --target "image/png=@$picture"
wait_all 1 && echo "picture copied"
wait_window '^Zelkora Island$' 60 || { echo "no copy preview"; tail -30 "$HOME/program.log"; exit 1; }
w=$(copyPreview)
wait_window_settled "$w"
shot copy-preview-peek-picture "$w"
eval "$(xdotool getwindowgeometry --shell "$w")"
x=$((X + WIDTH / 2)); y=$((Y + HEIGHT / 2))
xdotool mousemove "$x" "$y"
# spacing: the drag at a hand's pace
sleep 0.3
xdotool mousedown 1
# spacing: the drag at a hand's pace
sleep 0.2
for i in $(seq 1 24); do
  xdotool mousemove $((x + (drop_x - x) * i / 24)) $((y + (drop_y - y) * i / 24))
  # spacing: the drag at a hand's pace
  sleep 0.04
done
# Over the target: until the drag has entered it, then a small move there and back at a hand's
# pace, so that it hears where the drop will be.
wait_until 100 grep -q '^entered ' "$HOME/drops.log" || echo "the drag never entered the target"
xdotool mousemove $((drop_x + 4)) $((drop_y + 4))
# spacing: the drag at a hand's pace
sleep 0.1
xdotool mousemove "$drop_x" "$drop_y"
# spacing: the drag at a hand's pace
sleep 0.1
xdotool mouseup 1
wait_until 50 grep -q ' done$' "$HOME/drops.log" && echo "dropped"
dragged=$(sed -n 's|^url file://||p' "$HOME/drops.log" | head -1)
echo "dragged ${dragged#$XDG_RUNTIME_DIR/}"
[ -f "$dragged" ] && echo "the dragged picture is there"

kill "$clip"; clip=""
xdotool key Escape
delete_newest || exit 1
wait_all 0 && echo "deleted"
for _ in $(seq 1 50); do [ ! -e "$dragged" ] && break; sleep 0.1; done
[ -n "$dragged" ] && [ ! -e "$dragged" ] && echo "the dragged picture went with it"
wait_gone "@$picture" && echo "delete leaves nothing"
)SH";

// One click on the copy preview of a picture pins it: the picture stays the copying program's
// clipboard, the history holds it once, and the one file the shelf has of it goes with Clear
// History.
const char* kCopyPreviewClick = R"SH(
start_desktop
copyPreview() { visible_window '^Zelkora Island$'; }
all_rows() { sqlite3 "$store" "SELECT count(*) FROM ClipboardItem" 2>/dev/null; }
wait_all() { for _ in $(seq 1 50); do [ "$(all_rows)" = "$1" ] && return 0; sleep 0.1; done; return 1; }
pictures() { find "$TMPDIR" "$XDG_RUNTIME_DIR" -name 'clipboard_image_*' -type f 2>/dev/null | wc -l; }
has_picture_file() { [ "$(pictures)" -ge 1 ]; }
no_picture_file() { [ "$(pictures)" = 0 ]; }
copy --target "image/png=@$picture"
wait_all 1 && echo "picture copied"
wait_window '^Zelkora Island$' 60 || { echo "no copy preview"; tail -30 "$HOME/program.log"; exit 1; }
w=$(copyPreview)
wait_window_settled "$w"
eval "$(xdotool getwindowgeometry --shell "$w")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
wait_until 100 has_picture_file && echo "the shelf has its file"
grep -q "selection taken" "$HOME/clipboard-owner.out" && echo "the copying program lost the clipboard"
# A copy after the click: the program has taken in whatever the click put on the clipboard.
copy --target "text/plain=after the click"
wait_rows "after the click" 1 && echo "copied after the click"
echo "items $(all_rows)"
echo "picture files $(pictures)"
kill "$clip"; clip=""
xdotool key Escape
"$program" --action clear-history
wait_all 0 && echo "cleared"
wait_until 50 no_picture_file && echo "no picture file after the clear"
find "$TMPDIR" "$XDG_RUNTIME_DIR" -name 'clipboard_image_*' -type f 2>/dev/null | sed 's|.*/|left |'
)SH";

// Clicks the showing row or button of that name (argument 1), or prints the names of the
// trash's items (no argument).
const char* kClicker = R"PY(
import os

def trash_rows():
    for app in program_apps():
        for lst in find(app, (pyatspi.ROLE_LIST,)):
            if lst.name == "Trash" and showing(lst):
                return [item.name for item in find(lst, (pyatspi.ROLE_LIST_ITEM,))]
    return []

if len(sys.argv) < 2:
    print(" | ".join(trash_rows()), flush=True)
else:
    node = wait_for(lambda: next(iter(named(sys.argv[1])), None), 10)
    if node is not None and node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
        press(node)
    elif node is not None:
        x, y = centre(node).split()
        os.system("xdotool mousemove %s %s click 1" % (x, y))
    if sys.argv[1] == "Trash":
        # The page shows its list, and the items in it.
        wait_for(trash_rows, 5)
)PY";

// Each test gets its own home and its own run of the program, so no item or file of one test can
// be found by the search of another. The scripts do the work and print a line for each thing they
// saw; the tests compare those lines.
class EraseProgramTest : public ::testing::Test {
 protected:
  // A skip in SetUp also keeps the test's body from running, so the tests need not ask for these
  // tools again.
  void SetUp() override {
    const QString missing = ProgramSession::unavailable(
        {QStringLiteral("sqlite3"), QStringLiteral("xdotool"), QStringLiteral("trayer")});
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  }

  // Runs the helpers and then `script` (after `prefix`) in a fresh home of that name with the
  // selection of the newest item on open and `settings`; it must end well and say every line.
  static void expectSaid(const char* name, QJsonObject settings, const char* script,
                         std::initializer_list<const char*> lines, const QStringList& arguments = {},
                         const QString& prefix = QString()) {
    const QString home = ProgramSession::freshHome(QLatin1String(name));
    // delete_newest relies on this: in the collection window it presses Right and then Delete
    // without looking at what is selected. It is set on the function's own copy of the settings,
    // after the caller's values, and so wins over them.
    settings.insert(QStringLiteral("selectNewestItemOnOpen"), true);
    ProgramSession::writeSettings(home, settings);
    QByteArray bytes;
    // Stays -1 if the session never reports an exit, which then fails the check for 0; the result
    // of runProgram is not used.
    int exitCode = -1;
    // The order matters. The prefix sets variables the script reads later and must end with a
    // newline to stay a line of its own. The helpers then define the shell functions and write
    // picture.png, which the script's first copies may already need.
    ProgramSession::runProgram(home, prefix + QString::fromUtf8(kHelpers) + QString::fromUtf8(script),
                               arguments, 150000, &bytes, &exitCode);
    const QString output = QString::fromUtf8(bytes);
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    // Looks for each line anywhere in the output, so neither order nor repetition is checked, and
    // a line that is part of a longer one also counts. A missing line does not stop the loop: one
    // run names all that are missing, each with the full output.
    for (const char* line : lines)
      EXPECT_TRUE(output.contains(QString::fromLatin1(line))) << line << "\n" << output.toStdString();
  }
  // Kept out of SetUp because only the tests that paste into a folder need pcmanfm; the others
  // still run on a machine without it.
  static bool withoutFileManager() { return !ProgramSession::unavailable({QStringLiteral("pcmanfm")}).isEmpty(); }
};

}  // namespace

// Clear, delete and trim run in one session on purpose of the last step: after the program has
// quit, a single search covers the markers of all three, so anything written only on the way out
// is found as well.
TEST_F(EraseProgramTest, ClearTrimAndDeleteLeaveNothingInAnyFileRunningOrNot) {
  const QString clicker = QString::fromUtf8(kClicker);
  // The limit of 10 matches the ten newer copies the script makes: the marked text and those ten
  // are 11 items, one too many, and the oldest goes. Change one number and the other has to
  // follow, or nothing is trimmed and "trim leaves nothing" is not said.
  expectSaid("erase", {{QStringLiteral("maxClipboardItems"), 10}}, kErase,
             {"copied for the clear", "held before the clear", "clear leaves nothing", "deleted",
              "delete leaves nothing", "the trash shows it", "trash emptied",
              "the emptied trash leaves nothing", "copied past the limit", "trim leaves nothing",
              "nothing after quitting"},
             {clicker, clicker});
}

// The picture is put on the clipboard by one program and pasted with the key 1 from Quick Paste
// into an open pcmanfm window. The copy that lands in that folder belongs to the user and is
// outside the folders searched, so it may stay.
TEST_F(EraseProgramTest, DeletingAPictureTakesTheFileConvertedForItsPaste) {
  if (withoutFileManager()) GTEST_SKIP() << "pcmanfm is not installed";
  // That the bytes differ is expected here, and it matters: the final search looks for the bytes
  // of the original picture and would not notice the converted file. Its removal is therefore
  // checked by its path, in "the converted picture went with it".
  expectSaid("erase-converted", {}, kConverted,
             {"picture copied", "converted for the file manager", "its bytes are not the copy's",
              "pasted into the folder", "deleted", "the converted picture went with it",
              "delete leaves nothing"});
}

// The same after a restart between the paste and the deletion: the file of an earlier run goes
// too, not a day later with the sweep.
TEST_F(EraseProgramTest, DeletingAPictureTakesTheFileAnEarlierRunConvertedForItsPaste) {
  if (withoutFileManager()) GTEST_SKIP() << "pcmanfm is not installed";
  // The prefix switches on the part of the script that quits the program and starts it again
  // between paste and deletion. "The converted picture outlives the run" is needed as proof: had
  // the file gone at the quit, its absence after the deletion would say nothing about the second
  // run. The empty braces stand for the script's arguments, of which it takes none.
  expectSaid("erase-restart", {}, kConverted,
             {"picture copied", "converted for the file manager", "pasted into the folder",
              "the converted picture outlives the run", "started again", "deleted",
              "the converted picture went with it", "delete leaves nothing"},
             {}, QStringLiteral("restart=1\n"));
}

// Runs the session by its own steps instead of through expectSaid, which keeps the output to
// itself, because this test must also see that a certain line is absent.
TEST_F(EraseProgramTest, ClickingAPicturesCopyPreviewMakesOneFileThatClearHistoryTakes) {
  const QString home = ProgramSession::freshHome(QStringLiteral("erase-copy-preview-click"));
  // The delay keeps the preview up while the script waits for it to stand still and moves the
  // mouse onto it.
  ProgramSession::writeSettings(home, QJsonObject{{QStringLiteral("copyStackAutoHideDelay"), 20.0},
                                                  {QStringLiteral("selectNewestItemOnOpen"), true}});
  QByteArray bytes;
  int exitCode = -1;
  ProgramSession::runProgram(home, QString::fromUtf8(kHelpers) + QString::fromUtf8(kCopyPreviewClick),
                             {}, 150000, &bytes, &exitCode);
  const QString output = QString::fromUtf8(bytes);
  const std::string text = output.toStdString();
  EXPECT_EQ(exitCode, 0) << text;
  // Two items are the picture and the text copied after the click; had the click put the picture
  // in the history once more, there would be three. The one file is counted by its name under the
  // temporary and runtime folders. Both counts end in a newline so that 20 or 10 cannot pass for 2
  // or 1.
  for (const char* line : {"picture copied", "the shelf has its file", "copied after the click",
                           "items 2\n", "picture files 1\n", "cleared",
                           "no picture file after the clear"})
    EXPECT_TRUE(output.contains(QString::fromLatin1(line))) << line << "\n" << text;
  // The clipboard owner's output is searched for this before the script makes its next copy, since
  // that copy takes the clipboard over itself and would blur whose doing it was.
  EXPECT_FALSE(output.contains(QStringLiteral("the copying program lost the clipboard"))) << text;
}

// The path of the dragged file is taken from the first url line the drop target printed, so what
// is followed to its deletion is the very file the other program was given.
TEST_F(EraseProgramTest, DeletingAPictureTakesTheFileItsDragFromTheCopyPreviewMade) {
  // The script strips the runtime folder from the path before printing it. "dragged
  // Zelkora_Temp/DragDrop/" therefore matches only a file in that folder: one made elsewhere would
  // show its full path, with a slash right after "dragged ". The file must exist after the drop,
  // or its absence after the deletion would prove nothing.
  expectSaid("erase-copy-preview-drag", {{QStringLiteral("copyStackAutoHideDelay"), 20.0}}, kCopyPreviewDrag,
             {"picture copied", "dropped", "dragged Zelkora_Temp/DragDrop/",
              "the dragged picture is there", "deleted", "the dragged picture went with it",
              "delete leaves nothing"});
}
