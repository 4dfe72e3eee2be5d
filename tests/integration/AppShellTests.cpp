// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a user meets it, in a D-Bus session of its own under the test X server (with a
// window manager and a tray): a second start hands over to the running one, `zelkora --action`
// reaches it, and a screen reader reads its history window over AT-SPI.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {


const char* kHandOver = R"SH(
"$program" --action copy-last-item; echo "no instance exited $?"
start_tray
start_program
copy --target "text/plain=alpha words"
copy --target "text/plain=beta words"
"$program" >"$HOME/second.log" 2>&1; echo "second exited $?"; cat "$HOME/second.log"
kill -0 "$zelkora" 2>/dev/null && echo "first still runs"
wait_shown && echo "history window shown"
# The clipboard without an owner: the action puts the newest item back.
kill "$clip"; wait "$clip" 2>/dev/null; clip=""
# Another program of the same user is refused: it neither ends the instance nor runs an action.
for call in PrepareForTermination "RunAction string:copy-last-item"; do
  dbus-send --session --print-reply --dest=com.brellow.Zelkora /com/brellow/Zelkora \
    com.brellow.Zelkora.Application.$call 2>&1 | grep -q AccessDenied && echo "foreign ${call%% *} refused"
done
echo "clipboard after foreign calls: [$(xclip -selection clipboard -o 2>/dev/null)]"
"$program" --action copy-last-item; echo "action exited $?"
echo "clipboard: $(xclip -selection clipboard -o 2>/dev/null)"
"$program" --action no-such-thing >/dev/null 2>&1; echo "unknown exited $?"
)SH";

const char* kReader = R"PY(
def rows():
    for app in program_apps():
        for lst in find(app, [pyatspi.ROLE_LIST]):
            if lst.name == "History items":
                names = [item.name for item in find(lst, [pyatspi.ROLE_LIST_ITEM])]
                if names:
                    return names
    return None

names = wait_for(rows)
print(("rows " + " | ".join(names)) if names else "no history list", flush=True)
sys.exit(0 if names else 1)
)PY";

const char* kMainPath = R"SH(
start_tray
start_program
copy --target "text/plain=first item"
copy --target "text/plain=second item"
"$program" --action open; echo "open exited $?"
/usr/bin/python3 -c "$1" >"$HOME/reader.log" || { cat "$HOME/reader.log"; exit 1; }
cat "$HOME/reader.log"
)SH";

// No instance runs: `zelkora --action open` starts the program, which shows its history and then
// answers on its bus like any start: a second open, an action and a plain second start reach it.
const char* kOpenStartsTheProgram = R"SH(
start_tray
refuse_secrets
start_program --action open
wait_shown && echo "history window shown"
wait_until 50 _answers && echo "answers on the bus"
"$program" --action open >"$HOME/open.log" 2>&1; echo "second open exited $?"
cat "$HOME/open.log"
"$program" >"$HOME/second.log" 2>&1; echo "plain start exited $?"
cat "$HOME/second.log"
kill -0 "$zelkora" 2>/dev/null && echo "first still runs"
)SH";

// A start that ends early, after it began reading the stored history: another program holds
// the bus name.
const char* kForeignName = R"SH(
start_program
copy --target "text/plain=kept words"
kill "$zelkora"; wait "$zelkora" 2>/dev/null; zelkora=""
[ -s "$HOME/.local/share/Zelkora/ClipboardModel.sqlite" ] && echo "a history is stored"
/usr/bin/python3 -c '
from gi.repository import Gio, GLib
loop = GLib.MainLoop()
Gio.bus_own_name(Gio.BusType.SESSION, "com.brellow.Zelkora", Gio.BusNameOwnerFlags.NONE, None,
                 lambda *args: print("name taken", flush=True), lambda *args: loop.quit())
loop.run()' & holder=$!
wait_owned com.brellow.Zelkora
"$program" >"$HOME/refused.log" 2>&1; echo "refused start exited $?"
cat "$HOME/refused.log"
kill "$holder"
)SH";

// A second start while the first is still launching: it has taken the bus name, its launch is
// not done, and it answers nothing for longer than one call waits (6 s).
const char* kStartDuringLaunch = R"SH(
start_tray
refuse_secrets
# The first is held the moment it takes the name, as a slow launch is, and let go on later.
/usr/bin/python3 -c '
import os, signal
from gi.repository import Gio, GLib
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
def changed(connection, sender, path, interface, name, parameters):
    owned_name, old, new = parameters.unpack()
    if owned_name != "com.brellow.Zelkora" or not new:
        return
    pid = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                        "GetConnectionUnixProcessID", GLib.Variant("(s)", (new,)), None,
                        Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
    os.kill(pid, signal.SIGSTOP)
    print("held", flush=True)
    GLib.timeout_add(6000, lambda: (os.kill(pid, signal.SIGCONT), loop.quit()))
bus.signal_subscribe("org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged",
                     "/org/freedesktop/DBus", "com.brellow.Zelkora", Gio.DBusSignalFlags.NONE,
                     changed)
loop = GLib.MainLoop()
print("watching", flush=True)
loop.run()' >"$HOME/holder.log" 2>&1 & remember $!
for _ in $(seq 1 50); do grep -q watching "$HOME/holder.log" && break; sleep 0.1; done
"$program" >"$HOME/program.log" 2>&1 & zelkora=$!
for _ in $(seq 1 500); do grep -q held "$HOME/holder.log" && break; sleep 0.01; done
"$program" >"$HOME/second.log" 2>&1; echo "second exited $?"
cat "$HOME/second.log"
# The second start ended nothing: two seconds in which the first would have gone.
# stays-unchanged: the first instance does not go
sleep 2
kill -0 "$zelkora" 2>/dev/null && echo "first still runs"
executable=$(readlink -f "$program"); count=0
for process in /proc/[0-9]*; do
  [ "$(readlink "$process/exe" 2>/dev/null)" = "$executable" ] &&
    tr '\0' '\n' <"$process/environ" 2>/dev/null | grep -qx "HOME=$HOME" && count=$((count + 1))
done
echo "instances: $count"
wait_shown && echo "history window shown"
grep -a "INSTANCE" "$HOME/second.log"
)SH";

// A panel with a tray that starts late, after the history window was opened and closed (by a
// click elsewhere, as a user closes it), on an X server of the session's own with a window
// manager and no tray: the program stays and its hotkeys keep working. (The close action quits
// the program, three seconds later: it is the tray menu's Quit for the desktop entry.)
const char* kLateTray = R"SH(
Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp 5>"$HOME/display" >/dev/null 2>&1 &
remember $!
for _ in $(seq 1 50); do [ -s "$HOME/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$HOME/display")"
openbox >/dev/null 2>&1 & remember $!
_wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 50 _wm_up
refuse_secrets
start_program
copy --target "text/plain=late tray words"
open_history
wait_until 30 has_focus "$(shown)"
xdotool mousemove 200 200 click 1
wait_hidden && echo "hidden"
start_tray
for _ in $(seq 1 50); do grep -q "a system tray came" "$HOME/program.log" && break; sleep 0.1; done
grep -q "a system tray came" "$HOME/program.log" && echo "the tray came"
for _ in $(seq 1 20); do kill -0 "$zelkora" 2>/dev/null || break; sleep 0.1; done
kill -0 "$zelkora" 2>/dev/null && echo "still runs" || { echo "ended"; cat "$HOME/program.log"; }
xdotool mousemove 600 300
xdotool key alt+z
for _ in $(seq 1 50); do [ -n "$(visible_window '^Quick Paste$')" ] && break; sleep 0.1; done
[ -n "$(visible_window '^Quick Paste$')" ] && echo "Quick Paste shown"
)SH";

// `zelkora --action close` quits three seconds later; an action asked for meanwhile calls the
// quit off (the "Opened" it answered stays true), and a later close quits. Then a stand-in for an
// instance in the middle of quitting (its object gone from the bus, its name held a second
// longer): an action waits for the name to go and finds nobody running, an open starts the
// program.
const char* kCloseCountdown = R"SH(
start_tray
refuse_secrets
start_program
"$program" --action close; echo "close exited $?"
"$program" --action open; echo "open exited $?"
# stays-unchanged: the close's three seconds pass and the program runs on
sleep 4
kill -0 "$zelkora" 2>/dev/null && echo "still runs after the countdown"
"$program" --action close >/dev/null
_gone() { ! kill -0 "$zelkora" 2>/dev/null; }
wait_until 100 _gone && echo "a second close quits"
wait "$zelkora" 2>/dev/null; zelkora=""
quitting() {
  /usr/bin/python3 -c '
from gi.repository import Gio, GLib
xml = ("<node><interface name=\"com.brellow.Zelkora.Application\"><method name=\"RunAction\">"
       "<arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"out\"/></method>"
       "</interface></node>")
info = Gio.DBusNodeInfo.new_for_xml(xml).interfaces[0]
loop = GLib.MainLoop()
def call(connection, sender, path, interface, method, parameters, invocation):
    invocation.return_dbus_error("org.freedesktop.DBus.Error.UnknownObject", "No such object path")
    GLib.timeout_add(1000, loop.quit)
Gio.bus_own_name(Gio.BusType.SESSION, "com.brellow.Zelkora", Gio.BusNameOwnerFlags.NONE,
                 lambda connection, name: connection.register_object(
                     "/com/brellow/Zelkora", info, call, None, None),
                 None, lambda *args: loop.quit())
loop.run()' & remember $!
  wait_owned com.brellow.Zelkora
}
quitting
"$program" --action copy-last-item; echo "copy while quitting exited $?"
quitting
"$program" --action open >"$HOME/program.log" 2>&1 & zelkora=$!
wait_shown && echo "open while quitting shows the history"
)SH";

class AppShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing =
        ProgramSession::unavailable({QStringLiteral("xclip"), QStringLiteral("trayer")}, false);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  }

  // Runs `body` in a session of its own; the merged output.
  QString runSession(const char* body, const QString& argument = QString(),
                     const QJsonObject& settings = {}) {
    QByteArray output;
    int exitCode = -1;
    const QString home = ProgramSession::freshHome(QStringLiteral("shell"));
    if (!settings.isEmpty()) ProgramSession::writeSettings(home, settings);
    ProgramSession::run(home,
                        QStringLiteral(ZELKORA_PROGRAM_PATH),
                        QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                        QString::fromUtf8(body), {argument}, 60000, &output, &exitCode);
    EXPECT_GE(exitCode, 0) << "the session did not end: " << output.toStdString();
    return QString::fromUtf8(output);
  }
};

}  // namespace

TEST_F(AppShellTest, ASecondStartHandsOverAndTheActionPutsTheNewestItemBack) {
  // The clipboard stays without an owner: the program does not offer its newest item again.
  const QString output = runSession(kHandOver, QString(),
                                    {{QStringLiteral("keepClipboardWhenOwnerQuits"), false}});
  EXPECT_TRUE(output.contains(QStringLiteral("Zelkora is not running"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("no instance exited 1"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("second exited 0"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("already running"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("first still runs"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("history window shown"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("foreign PrepareForTermination refused")))
      << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("foreign RunAction refused"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("clipboard after foreign calls: []")))
      << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("Copied: Text"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("action exited 0"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("clipboard: beta words"))) << output.toStdString();
  EXPECT_FALSE(output.contains(QStringLiteral("unknown exited 0"))) << output.toStdString();
}

TEST_F(AppShellTest, AScreenReaderReadsTheHistoryWindowTheOpenActionShows) {
  const QString missing = ProgramSession::unavailable({});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString output =
      runSession(kMainPath, ProgramSession::atspiPrelude() + QString::fromUtf8(kReader));
  EXPECT_TRUE(output.contains(QStringLiteral("open exited 0"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("rows second item | first item")))
      << output.toStdString();
}

TEST_F(AppShellTest, AProgramStartedByTheOpenActionAnswersLaterCalls) {
  const QString output = runSession(kOpenStartsTheProgram);
  EXPECT_TRUE(output.contains(QStringLiteral("history window shown"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("answers on the bus"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("second open exited 0"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("plain start exited 0"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("already running"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("first still runs"))) << output.toStdString();
  EXPECT_FALSE(output.contains(QStringLiteral("Did not receive a reply"))) << output.toStdString();
}

TEST_F(AppShellTest, AStartRefusedAfterItBeganReadingTheHistoryEndsCleanly) {
  const QString output = runSession(kForeignName);
  EXPECT_TRUE(output.contains(QStringLiteral("a history is stored"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("name taken"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("held by a process that is not Zelkora")))
      << output.toStdString();
  // Its own refusal, not an abort of a reading thread left running at exit.
  EXPECT_TRUE(output.contains(QStringLiteral("refused start exited 1"))) << output.toStdString();
  EXPECT_FALSE(output.contains(QStringLiteral("terminate called"))) << output.toStdString();
}

TEST_F(AppShellTest, ASecondStartDuringTheFirstsLaunchLeavesOneRunningInstance) {
  const QString output = runSession(kStartDuringLaunch);
  EXPECT_TRUE(output.contains(QStringLiteral("second exited 0"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("first still runs"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("instances: 1"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("history window shown"))) << output.toStdString();
}

TEST_F(AppShellTest, ATrayThatComesAfterTheWindowClosedLeavesTheProgramRunning) {
  const QString output = runSession(kLateTray);
  EXPECT_TRUE(output.contains(QStringLiteral("hidden"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("the tray came"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("still runs"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("Quick Paste shown"))) << output.toStdString();
}

TEST_F(AppShellTest, AnActionDuringTheCloseCountdownKeepsTheProgramAndOneDuringAQuitWaitsForIt) {
  const QString output = runSession(kCloseCountdown);
  EXPECT_TRUE(output.contains(QStringLiteral("Closing"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("open exited 0"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("still runs after the countdown")))
      << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("a second close quits"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("Zelkora is not running"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("copy while quitting exited 1")))
      << output.toStdString();
  EXPECT_FALSE(output.contains(QStringLiteral("No such object path"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("open while quitting shows the history")))
      << output.toStdString();
}
