// SPDX-License-Identifier: GPL-3.0-or-later
// Moving the clipboard data of the real program, as a user does it from the General page: a
// store of some 400 MB goes into another folder while the program keeps answering its bus (the
// heartbeat other sessions use), the copy is private from its first byte and the old files go;
// then a move back is killed halfway, and the next start removes the half-made copy and keeps
// the history where it was.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <cstdio>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

// Moves the clipboard data through the settings window's own buttons and checks the outcome from
// outside: by files, modes, row counts, bus answers and notifications. The first script fills the
// store with sqlite3 while the program is stopped, 200 rows of 1000000 random bytes written as
// hex, thus 2000000 characters each and 400 MB together. The heartbeat must have printed
// "watching" before Return starts the move, or it could miss the copy's first moment. It takes the
// ".moving" file as the start and the loss of both that file and the old store as the end. The
// second script tries a folder of another user.
const char* kMoveScript = R"SH(
reader="$1"
beat="$2"
settings() { visible_window '^Settings$'; }
open_settings() {
  open_tray_menu || { tail -20 "$HOME/program.log"; exit 1; }
  xdotool key Down Return
  wait_window '^Settings$' || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
}
# The folder chooser the Move button opens, until it has the keyboard.
chooser() { visible_window '^Choose a Folder for the Clipboard Data$'; }
wait_chooser() {
  wait_window '^Choose a Folder for the Clipboard Data$' 100 || { echo "no folder chooser"; return 1; }
  wait_active "$(chooser)"
}
start_tray
start_accessibility
refuse_secrets
start_program
copy --target "text/plain=kept through the move"
kill "$clip"; clip=""
store="$HOME/.local/share/Zelkora/ClipboardModel.sqlite"
kept() { sqlite3 "$1" "SELECT count(*) FROM ClipboardItem WHERE content = 'kept through the move'" 2>&1; }
for _ in $(seq 1 50); do [ "$(kept "$store")" = 1 ] && break; sleep 0.1; done
echo "stored rows: $(kept "$store")"
kill "$zelkora"; wait "$zelkora" 2>/dev/null; zelkora=""
# Some 400 MB of link previews make the move take a while.
sqlite3 "$store" "SELECT sql || ';' FROM sqlite_schema WHERE name = 'history_LinkPreview_insert'" \
  >"$HOME/trigger.sql"
sqlite3 "$store" "DROP TRIGGER history_LinkPreview_insert;
  WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)
  INSERT INTO LinkPreview(canonicalURL, summary)
  SELECT 'https://example.com/' || i, hex(randomblob(1000000)) FROM n;"
sqlite3 "$store" <"$HOME/trigger.sql"
echo "store of $(( $(stat -c %s "$store") / 1000000 )) MB"

start_program
open_settings
set_setting selectedTheme '"Light"'
# The window opens on the General page.
mkdir -p "$HOME/Moved"
/usr/bin/python3 -c "$reader" press "Move Clipboard Data" || { tail -30 "$HOME/program.log"; exit 1; }
echo "pressed Move"
wait_chooser
xdotool key ctrl+a
xdotool type --delay 20 "$HOME/Moved"
/usr/bin/python3 -c "$beat" "$HOME/Moved/ClipboardModel.sqlite.moving" "$store" >"$HOME/beat.log" 2>&1 &
beating=$!
wait_until 100 grep -q '^watching' "$HOME/beat.log"
xdotool key Return
wait_until 100 test -e "$HOME/Moved/ClipboardModel.sqlite.moving"
shot store-move-progress
wait "$beating"
grep -v '^watching' "$HOME/beat.log"
for _ in $(seq 1 100); do [ -f "$HOME/Moved/ClipboardModel.sqlite" ] && break; sleep 0.1; done
# The move's last step: the old store goes.
wait_until 100 test ! -e "$store"
shot store-move-done
[ -e "$store" ] || echo "the old store is gone"
stat -c 'moved mode %a' "$HOME/Moved/ClipboardModel.sqlite"
echo "moved rows: $(kept "$HOME/Moved/ClipboardModel.sqlite")"
# The message that says it is done, closed: the settings window has the keyboard again.
xdotool key Return
wait_active "$(settings)"

# Back to the default folder (under the dark theme), killed halfway.
set_setting selectedTheme '"Dark"'
/usr/bin/python3 -c "$reader" press "Move Clipboard Data to the Default Folder" || exit 1
for _ in $(seq 1 200); do [ -s "$store.moving" ] && break; sleep 0.01; done
# (Half a second into the move, which is killed halfway.)
# meanwhile: the move runs until it is killed
sleep 0.5
shot store-move-progress-dark
kill -9 "$zelkora"; wait "$zelkora" 2>/dev/null; zelkora=""
[ -e "$store.moving" ] && echo "killed during the move"
start_program
# Until the start has cleaned what the killed move left.
wait_until 100 test ! -e "$store.moving"
ls -A "$HOME/.local/share/Zelkora" | grep -E '^ClipboardModel' | sed 's/^/default folder holds /'
echo "after the restart: $(kept "$HOME/Moved/ClipboardModel.sqlite") rows in the moved store"
)SH";

// Calls the program's Version over the bus every 10 ms from the first sight of the move's copy
// until the old store is gone (the move's last step) and half a second after, and prints the
// longest answer, each answer over 50 ms (when its call went out, in ms since the copy was
// seen) and the copy's mode at first sight.
const char* kHeartbeat = R"PY(
import os, sys, time
from gi.repository import Gio
staging, old = sys.argv[1], sys.argv[2]
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
print("watching", flush=True)
def call():
    start = time.monotonic()
    bus.call_sync("com.brellow.Zelkora", "/com/brellow/Zelkora", "com.brellow.Zelkora.Application",
                  "Version", None, None, Gio.DBusCallFlags.NONE, 5000, None)
    return start, (time.monotonic() - start) * 1000
deadline = time.monotonic() + 30
while not os.path.exists(staging) and time.monotonic() < deadline:
    time.sleep(0.002)
try:
    print("copy mode at first sight %o" % (os.stat(staging).st_mode & 0o777), flush=True)
except OSError:
    print("no copy seen", flush=True)
    sys.exit(0)
longest, calls = 0.0, 0
began = time.monotonic()
ended = None
while ended is None or time.monotonic() < ended + 0.5:
    sent, took = call()
    longest = max(longest, took)
    calls += 1
    if took > 50:
        print("slow answer %d ms to a call at %d ms" % (took, (sent - began) * 1000), flush=True)
    if ended is None and not os.path.exists(staging) and not os.path.exists(old):
        ended = time.monotonic()
    if ended is None and time.monotonic() > began + 120:
        print("the move never ended", flush=True)
        break
    time.sleep(0.01)
print("calls during the move %d" % calls, flush=True)
print("longest answer %d ms" % longest, flush=True)
print("move lasted %d ms" % (((ended or time.monotonic()) - began) * 1000), flush=True)
)PY";

// Runs only behind the text of atspiPrelude(), which the test puts in front of it: neither sys nor
// the functions called here are defined in it. The script starts it with python3 -c, so
// sys.argv[1] is the first word after the code, "press" for instance, and the name of the control
// follows. Another word does nothing and still ends with status 0.
const char* kPagesReader = R"PY(
if sys.argv[1] == "page":
    open_page(sys.argv[2], sys.argv[3])
elif sys.argv[1] == "press":
    press_control(sys.argv[2])
)PY";

}  // namespace

// The move there is left to finish and is timed; the move back is killed with signal 9, which
// gives the program no chance to tidy up, so whatever is cleaned afterwards is the work of the
// next start. At that point the history lives in the Moved folder, and the default folder holds
// only the half-made copy.
TEST(StoreMoveProgram, TheProgramAnswersDuringAMoveAndAKilledMoveIsCleanedAtTheNextStart) {
  const QString missing =
      ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("sqlite3")});
  // Without sqlite3 the script could neither fill the store nor count its rows, so the test is
  // skipped before it makes a home.
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("store-move"));
  ProgramSession::writeSettings(home, QJsonObject{{"hasSeenWelcomeScreen", true}});
  QByteArray output;
  // The order of the list is the order of the script's arguments: the reader becomes $1 and the
  // heartbeat $2. The 180000 ms cover the filling of the store, both moves and all three starts of
  // the program.
  ASSERT_TRUE(ProgramSession::runProgram(
      home, QString::fromUtf8(kMoveScript),
      {ProgramSession::atspiPrelude() + QString::fromUtf8(kPagesReader),
       QString::fromUtf8(kHeartbeat)},
      180000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // The script prints this only after the reader has ended with status 0; otherwise it shows the
  // program's log and exits.
  EXPECT_TRUE(out.contains(QStringLiteral("pressed Move"))) << text;
  // The heartbeat looks for the copy every 2 ms and reads its mode as soon as it is there. A file
  // made with wider rights and narrowed later could show its first mode here, which a look at the
  // finished file never would.
  EXPECT_TRUE(out.contains(QStringLiteral("copy mode at first sight 600"))) << text;
  const QRegularExpressionMatch calls =
      QRegularExpression(QStringLiteral("calls during the move (\\d+)")).match(out);
  // The heartbeat prints its figures at its very end. If it saw no copy, or if a call got no
  // answer within its limit of 5000 ms and raised an error, the line is missing and the test stops
  // here instead of reading a 0 from an empty capture.
  ASSERT_TRUE(calls.hasMatch()) << text;
  EXPECT_GE(calls.captured(1).toInt(), 3) << "the move took too short a time to listen to";
  const QRegularExpressionMatch longest =
      QRegularExpression(QStringLiteral("longest answer (\\d+) ms")).match(out);
  ASSERT_TRUE(longest.hasMatch()) << text;
  // The time runs from the first sight of the copy until the copy and the old store are both gone.
  // A quarter of it is the bound for the longest answer: with 4003 ms the integer division gives
  // 1000, so 999 ms pass and 1000 ms do not. The bound grows with the move, so a slow disk does
  // not tighten it.
  const QRegularExpressionMatch lasted =
      QRegularExpression(QStringLiteral("move lasted (\\d+) ms")).match(out);
  ASSERT_TRUE(lasted.hasMatch()) << text;
  // Printed on success too, so that the figures can be followed from run to run. The temporary
  // strings behind qPrintable live until the end of the whole call, which is long enough for
  // printf.
  std::printf("longest answer during the move: %s ms (the move lasted %s ms)\n",
              qPrintable(longest.captured(1)), qPrintable(lasted.captured(1)));
  // A copy made on the GUI thread keeps one call waiting for about the whole move; how short the
  // answers are is measured, not asserted (the figure is printed above).
  EXPECT_LT(longest.captured(1).toInt(), lasted.captured(1).toInt() / 4) << text;
  // Also the heartbeat's sign that the move is over. The script waits for it before it presses
  // Return to close the message and goes on to the move back.
  EXPECT_TRUE(out.contains(QStringLiteral("the old store is gone"))) << text;
  // A second look at the mode, now under the final name; the first one saw only the ".moving"
  // file.
  EXPECT_TRUE(out.contains(QStringLiteral("moved mode 600"))) << text;
  // Counted before the move, to show that the row was in the store to begin with. The helper
  // kept() sends the errors of sqlite3 to the same output, so a failed query puts its message
  // where the 1 is expected.
  EXPECT_TRUE(out.contains(QStringLiteral("stored rows: 1"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("moved rows: 1"))) << text;
  // Printed only if the half-made copy is still there after the kill. Had the move already
  // finished, the next check would find nothing to clean and pass without having tested anything,
  // so this line has to hold first.
  EXPECT_TRUE(out.contains(QStringLiteral("killed during the move"))) << text;
  // The searched text is the beginning of a name, so it also catches files that carry a suffix
  // after ".moving", such as a journal.
  EXPECT_FALSE(out.contains(QStringLiteral("default folder holds ClipboardModel.sqlite.moving")))
      << "the copy of the killed move and its journal are removed\n" << text;
  // The kill came while the data was on its way out of this folder. The row still being here shows
  // that a move leaves its source alone until the copy is complete.
  EXPECT_TRUE(out.contains(QStringLiteral("after the restart: 1 rows in the moved store"))) << text;
}

namespace {

// A move into a folder of another user, reached through a symbolic link, as a user tries it
// from the General page: the window says why not (twice, under both themes) and the data stays
// where it was. Then the folder setting is made to point there behind the program's back: the
// next start says so.
const char* kForeignScript = R"SH(
reader="$1"; link="$2"; shared="$3"
start_notifications
start_desktop
open_tray_menu || exit 1
xdotool key Down Return
for _ in $(seq 1 50); do [ -n "$(visible_window '^Settings$')" ] && break; sleep 0.1; done
chooser() { visible_window '^Choose a Folder for the Clipboard Data$'; }
for theme in Light Dark; do
  set_theme "$theme"
  atspi "$reader" press "Move Clipboard Data" || { tail -30 "$HOME/program.log"; exit 1; }
  wait_window '^Choose a Folder for the Clipboard Data$' 100 || echo "no folder chooser"
  wait_active "$(chooser)"
  xdotool key ctrl+a
  xdotool type --delay 20 "$link"
  atspi "$reader" refused
  shot "store-move-refused-$theme"
  # The refusal closed: the settings window has the keyboard again.
  xdotool key Return
  wait_active "$(visible_window '^Settings$')"
done
grep -q clipboardStorageFolderPath "$XDG_CONFIG_HOME/Zelkora/defaults.json" || echo "setting untouched"
[ -e "$shared/ClipboardModel.sqlite" ] || echo "nothing written there"
[ -e "$HOME/.local/share/Zelkora/ClipboardModel.sqlite" ] && echo "the store stays"
grep -q "Clipboard Data in an Unsafe Folder" "$HOME/notifications.log" && echo "told at the first start"
kill -TERM "$zelkora"; wait "$zelkora" 2>/dev/null; zelkora=""
/usr/bin/python3 - "$XDG_CONFIG_HOME/Zelkora/defaults.json" "$link" <<'PY'
import json, os, sys
path, folder = sys.argv[1], sys.argv[2]
with open(path) as f:
    settings = json.load(f)
settings["clipboardStorageFolderPath"] = folder
with open(path + ".new", "w") as f:
    json.dump(settings, f, indent=4)
os.replace(path + ".new", path)
PY
start_program
wait_until 100 grep -q "Clipboard Data in an Unsafe Folder" "$HOME/notifications.log"
grep "notification: Clipboard Data in an Unsafe Folder" "$HOME/notifications.log"
grep "zelkora: the clipboard data is in a folder other users can change" "$HOME/program.log" | head -1
)SH";

// In the "refused" step the Return key that accepts the typed folder is sent from here, as the
// action given to popup_after, so the script must not press it first. The name of the box and its
// labels are joined with " | " into one line, and the test relies on the reason being the first
// label. A box that does not come is printed as "no window" and does not end the script.
const char* kForeignReader = R"PY(
step = sys.argv[1]
if step == "press":
    button = wait_for(shown_in("Settings", sys.argv[2]), 10)
    if button is None:
        print("no button " + sys.argv[2], flush=True)
        sys.exit(1)
    press(button)
elif step == "refused":
    box = popup_after(lambda: subprocess.run(["xdotool", "key", "Return"], check=True), 15)
    texts = [n.name for n in walk(box) if n.getRole() == pyatspi.ROLE_LABEL and n.name] if box else []
    print("refused: %s | %s" % (box.name if box else "no window", " | ".join(texts)), flush=True)
)PY";

}  // namespace

// The refusal is tried with the program running, the bad setting with the program stopped: the
// script ends it before it edits defaults.json, so a running program cannot write its own settings
// over the change. The next start then finds the data folder pointing at the link.
TEST(StoreMoveProgram, AFolderAnotherUserCanChangeIsRefusedInTheWindowAndToldAtTheStart) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
  // The result points to storage that belongs to the C library and that a later lookup may
  // overwrite, so it is used right below and not kept.
  const passwd* nobody = ::getpwnam("nobody");
  // A system without this user gives null, and the test has to stop before the ids are read.
  ASSERT_NE(nobody, nullptr);
  const QString home = ProgramSession::freshHome(QStringLiteral("store-foreign"));
  ProgramSession::writeSettings(home, QJsonObject{{"hasSeenWelcomeScreen", true}});
  // Another user's folder that everyone may write to, and a link to it in the home.
  const QString shared = home + QStringLiteral("/nobody's");
  // The apostrophe in the folder's name travels through the script's arguments and into the
  // messages, so the path must stay in double quotes wherever the script uses it.
  ASSERT_TRUE(QDir().mkpath(shared));
  ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), nobody->pw_uid, nobody->pw_gid), 0);
  // The rights mkpath gives depend on the umask; chmod sets exactly these, so that the folder is
  // open to everyone wherever the test runs.
  ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
  const QString link = home + QStringLiteral("/Shared");
  // The existing folder comes first and the name of the new link second.
  ASSERT_TRUE(QFile::link(shared, link));
  QByteArray output;
  // The reader becomes $1, the link $2 and the real folder $3. The script types the link into the
  // chooser but looks for written files in the real folder.
  ASSERT_TRUE(ProgramSession::runProgram(home, QString::fromUtf8(kForeignScript),
                                         {QString::fromUtf8(kForeignReader), link, shared},
                                         180000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // It names the real folder although the link was typed, so the program has to follow the link
  // before it judges the owner. The same sentence is expected in the window and in the
  // notification.
  const QString reason = QStringLiteral("“%1” belongs to the user “nobody”.").arg(shared);
  // Two, because the script runs through the refusal once under "Light" and once under "Dark", and
  // each round prints one such line.
  EXPECT_EQ(out.count(QStringLiteral("refused: Clipboard Data Not Moved | ") + reason), 2) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("choose a folder that only you can change"))) << text;
  // Printed when defaults.json has no clipboardStorageFolderPath at all, so a refused move may not
  // write the key even with the old folder as its value.
  EXPECT_TRUE(out.contains(QStringLiteral("setting untouched"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("nothing written there"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("the store stays"))) << text;
  // The notification may not be there while the data is still in its own folder. This also keeps
  // the check below honest, since it would accept a line left by the first start.
  EXPECT_FALSE(out.contains(QStringLiteral("told at the first start"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("notification: Clipboard Data in an Unsafe Folder | The "
                                          "clipboard data is in a folder other users can change. ") +
                           reason))
      << text;
  // Standard error says what is wrong; which folder only the notification says.
  EXPECT_TRUE(out.contains(QStringLiteral("zelkora: the clipboard data is in a folder other users "
                                          "can change; move it to a folder of your own")))
      << text;
  EXPECT_FALSE(out.contains(QStringLiteral("zelkora: the clipboard data is in a folder other "
                                           "users can change; ") +
                            reason))
      << text;
}
