// SPDX-License-Identifier: GPL-3.0-or-later
// The privacy clears of the real program: a system bus of the session's own (a private
// dbus-daemon, DBUS_SYSTEM_BUS_ADDRESS) with a stand-in logind, and a stand-in screen saver on
// the session bus; and an X server that goes before the program at logout.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonObject>
#include <QStandardPaths>

#include "Support/ProgramSession.h"

namespace {

// logind (system bus) and a screen saver (session bus). Lines on standard input: "blank" (the
// screen saver's ActiveChanged true), "lock" / "unlock" (the session's signals and LockedHint),
// "sleep" (PrepareForSleep true; prints "inhibitor released" once the program lets go of its
// delay) and "wake".
const char* kStandIns = R"PY(
import os, sys
from gi.repository import Gio, GLib
SESSION = "/org/freedesktop/login1/session/_31"
node = Gio.DBusNodeInfo.new_for_xml("""<node>
<interface name="org.freedesktop.login1.Manager">
 <method name="GetSessionByPID"><arg type="u" direction="in"/><arg type="o" direction="out"/></method>
 <method name="GetSession"><arg type="s" direction="in"/><arg type="o" direction="out"/></method>
 <method name="Inhibit"><arg type="s" direction="in"/><arg type="s" direction="in"/>
  <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="h" direction="out"/></method>
</interface>
<interface name="org.freedesktop.login1.Session">
 <property name="LockedHint" type="b" access="read"/>
</interface></node>""")
state = {"locked": False, "inhibitors": []}
system = Gio.bus_get_sync(Gio.BusType.SYSTEM, None)
session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

def manager_call(connection, sender, path, interface, method, parameters, invocation):
    if method == "Inhibit":
        what, who, why, mode = parameters.unpack()
        print("inhibit %s %s %s" % (what, who, mode), flush=True)
        read_end, write_end = os.pipe()
        state["inhibitors"].append(read_end)
        invocation.return_value_with_unix_fd_list(GLib.Variant("(h)", (0,)),
                                                  Gio.UnixFDList.new_from_array([write_end]))
    else:
        invocation.return_value(GLib.Variant("(o)", (SESSION,)))

def session_property(connection, sender, path, interface, name):
    return GLib.Variant("b", state["locked"])

system.register_object("/org/freedesktop/login1", node.interfaces[0], manager_call, None, None)
system.register_object(SESSION, node.interfaces[1], None, session_property, None)

def emit(connection, path, interface, name, value):
    connection.emit_signal(None, path, interface, name, value)

def released(fd, condition):
    if os.read(fd, 1) == b"":
        print("inhibitor released", flush=True)
        return False
    return True

def command(channel, condition):
    line = channel.readline().strip()
    if not line:
        loop.quit()
        return False
    if line == "blank":
        emit(session, "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
             "ActiveChanged", GLib.Variant("(b)", (True,)))
    elif line in ("lock", "unlock"):
        state["locked"] = line == "lock"
        emit(system, SESSION, "org.freedesktop.login1.Session", line.capitalize(), None)
        emit(system, SESSION, "org.freedesktop.DBus.Properties", "PropertiesChanged",
             GLib.Variant("(sa{sv}as)", ("org.freedesktop.login1.Session",
                                         {"LockedHint": GLib.Variant("b", state["locked"])}, [])))
    elif line in ("sleep", "wake"):
        if line == "sleep" and state["inhibitors"]:
            GLib.io_add_watch(state["inhibitors"][-1], GLib.IO_IN | GLib.IO_HUP, released)
        emit(system, "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
             "PrepareForSleep", GLib.Variant("(b)", (line == "sleep",)))
    print("sent " + line, flush=True)
    return True

def owned(connection, name):
    print("owned " + name, flush=True)

Gio.bus_own_name_on_connection(system, "org.freedesktop.login1", Gio.BusNameOwnerFlags.NONE,
                               owned, None)
Gio.bus_own_name_on_connection(session, "org.freedesktop.ScreenSaver",
                               Gio.BusNameOwnerFlags.NONE, owned, None)
loop = GLib.MainLoop()
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP, command)
loop.run()
)PY";

const char* kLockAndSleep = R"SH(
dbus-daemon --config-file="$ZELKORA_TEST_BUS_CONFIG" --nofork --address="unix:path=$HOME/system_bus" >/dev/null 2>&1 &
remember $!
for _ in $(seq 1 50); do [ -S "$HOME/system_bus" ] && break; sleep 0.1; done
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$HOME/system_bus"
mkfifo "$HOME/stand-ins"
/usr/bin/python3 -c "$1" <"$HOME/stand-ins" >"$HOME/stand-ins.log" 2>&1 & remember $!
exec 3>"$HOME/stand-ins"
for _ in $(seq 1 50); do [ "$(grep -c '^owned' "$HOME/stand-ins.log")" = 2 ] && break; sleep 0.1; done
say() { echo "$1" >&3; for _ in $(seq 1 50); do grep -q "^sent $1" "$HOME/stand-ins.log" && break; sleep 0.1; done; }
store="$HOME/.local/share/Zelkora/ClipboardModel.sqlite"
rows() { sqlite3 "$store" "SELECT count(*) FROM ClipboardItem WHERE content = '$1'" 2>/dev/null; }
wait_rows() { for _ in $(seq 1 50); do [ "$(rows "$1")" = "$2" ] && return 0; sleep 0.1; done; return 1; }

start_tray
refuse_secrets
start_program
wait_until 50 grep -q "^inhibit sleep Zelkora delay" "$HOME/stand-ins.log" && echo "sleep delay taken"
copy --target "text/plain=locked away"
wait_rows "locked away" 1 && echo "copied"
say blank
# stays-unchanged: a second for the blanking to reach the program, and the history stays
sleep 1
[ "$(rows "locked away")" = 1 ] && echo "a blanking screen saver keeps the history"
say lock
wait_rows "locked away" 0 && echo "the lock cleared the history"
say unlock
copy --target "text/plain=slept away"
wait_rows "slept away" 1 && echo "copied again"
say sleep
for _ in $(seq 1 50); do grep -q "inhibitor released" "$HOME/stand-ins.log" && break; sleep 0.1; done
grep -q "inhibitor released" "$HOME/stand-ins.log" && echo "the sleep delay was given up"
echo "rows when the machine may sleep: $(rows "slept away")"
say wake
_taken_again() { [ "$(grep -c '^inhibit ' "$HOME/stand-ins.log")" -ge 2 ]; }
wait_until 50 _taken_again
echo "inhibitors taken: $(grep -c '^inhibit ' "$HOME/stand-ins.log")"
exec 3>&-
)SH";

// The X server goes first (a logout), three times over: each time the program runs its
// termination steps, its clear on quit reaches the store, and it ends by itself (status 1: the
// display went), not by a crash. Which of the program and Qt notices the hang-up first varies.
const char* kDisplayGone = R"SH(
store="$HOME/.local/share/Zelkora/ClipboardModel.sqlite"
rows() { sqlite3 "$store" "SELECT count(*) FROM ClipboardItem WHERE content = '$1'" 2>/dev/null; }
refuse_secrets
for round in 1 2 3; do
  rm -f "$HOME/display"
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$HOME/display" >/dev/null 2>&1 &
  server=$!; remember $server
  for _ in $(seq 1 50); do [ -s "$HOME/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$HOME/display")"
  start_program
  copy --target "text/plain=gone at logout $round"
  for _ in $(seq 1 50); do [ "$(rows "gone at logout $round")" = 1 ] && break; sleep 0.1; done
  echo "round $round rows before: $(rows "gone at logout $round")"
  # The program settled (its history loaded), then the X server goes.
  wait_until 100 grep -aq 'Finished loading - total items' "$HOME/program.log"
  kill "$clip"; clip=""
  kill "$server"
  wait "$zelkora"; status=$?
  zelkora=""
  echo "round $round ended with $status, rows after: $(rows "gone at logout $round")"
  cp "$HOME/program.log" "$HOME/program-$round.log"
done
echo "rows left: $(sqlite3 "$store" "SELECT count(*) FROM ClipboardItem" 2>/dev/null)"
grep -a -h "closed the connection\|X11 connection broke\|Preparing for termination" "$HOME"/program-*.log
)SH";

// Both session scripts run through this fixture, and the tests judge a run by the text it printed,
// not by the script's exit status.
class PrivacyClearProgramTest : public ::testing::Test {
 protected:
  // A skip in SetUp keeps googletest from running the test body, so no session is started when a
  // tool is lacking.
  void SetUp() override {
    // One list serves both scripts: kLockAndSleep starts dbus-daemon for its system bus,
    // kDisplayGone starts an Xvfb for each round, and both count stored rows with sqlite3.
    const QString missing = ProgramSession::unavailable(
        {QStringLiteral("trayer"), QStringLiteral("sqlite3"), QStringLiteral("dbus-daemon"),
         QStringLiteral("Xvfb")},
        false);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  }

  // Runs a script in a home of its own and returns what it printed. The argument reaches the
  // script as $1; kLockAndSleep hands it to python3 -c, while kDisplayGone takes no argument and
  // its test leaves it out.
  QString run(const char* script, const QJsonObject& settings, const QString& argument = {}) {
    // The store, the logs, the fifo and the bus socket all lie under $HOME, so a home shared
    // between runs would mix their rows and make mkfifo fail on the existing name.
    const QString home = ProgramSession::freshHome(QStringLiteral("privacy"));
    // Must come before the session runs, since the script itself starts the program and the
    // settings have to be in place by then.
    ProgramSession::writeSettings(home, settings);
    QByteArray output;
    // Starts below zero so that a run which never sets it is told apart from one that ended with
    // any status.
    int exitCode = -1;
    // absolutePath() drops the file name: the session is given the directory that holds the
    // clipboard owner, not the path of the owner itself.
    ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                        QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                        QString::fromUtf8(script), {argument}, 90000, &output, &exitCode);
    // Any status from 0 up passes, because a script's status is just that of its last command (a
    // closed descriptor or a grep). The check has to be an EXPECT: ASSERT returns without a value
    // and does not compile in a function that returns a QString.
    EXPECT_GE(exitCode, 0) << "the session did not end: " << output.toStdString();
    return QString::fromUtf8(output);
  }
};

}  // namespace

// Uses two separate copies, "locked away" for the lock and "slept away" for the sleep, so that
// each clear is proved on a row of its own.
TEST_F(PrivacyClearProgramTest, LogindsLockClearsTheHistoryAndABlankingScreenSaverDoesNot) {
  const QString output = run(kLockAndSleep,
                             {{QStringLiteral("clearHistoryOnScreenLock"), true},
                              {QStringLiteral("clearHistoryOnSleep"), true}},
                             QString::fromUtf8(kStandIns));
  EXPECT_TRUE(output.contains(QStringLiteral("sleep delay taken"))) << output.toStdString();
  // The row has to be seen in the store first, or a later count of 0 could also mean that it was
  // never saved.
  EXPECT_TRUE(output.contains(QStringLiteral("copied"))) << output.toStdString();
  // Nothing signals that an event was ignored, so the script waits a fixed second after "blank"
  // and then expects the count still to be 1.
  EXPECT_TRUE(output.contains(QStringLiteral("a blanking screen saver keeps the history")))
      << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("the lock cleared the history")))
      << output.toStdString();
  // Shows that the program goes on recording after a clear and an unlock.
  EXPECT_TRUE(output.contains(QStringLiteral("copied again"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("the sleep delay was given up")))
      << output.toStdString();
  // Counted once, right after the release and without another wait. The clear must therefore be
  // finished before the program lets go of its delay, since the machine may sleep from that moment
  // on.
  EXPECT_TRUE(output.contains(QStringLiteral("rows when the machine may sleep: 0")))
      << output.toStdString();
  // One inhibitor from the start and one taken anew after "wake" make 2. The space in the script's
  // '^inhibit ' pattern keeps the "inhibitor released" line out of the count.
  EXPECT_TRUE(output.contains(QStringLiteral("inhibitors taken: 2"))) << output.toStdString();
}

// The same events with no settings written, so the defaults apply and both rows are expected to
// survive.
TEST_F(PrivacyClearProgramTest, ALockWithTheSettingOffKeepsTheHistory) {
  const QString output = run(kLockAndSleep, {}, QString::fromUtf8(kStandIns));
  EXPECT_TRUE(output.contains(QStringLiteral("copied"))) << output.toStdString();
  // The script has polled for a count of 0 about 50 times, 0.1 s apart, before it gives up and
  // leaves this line out, so a late clear within that time would still be caught.
  EXPECT_FALSE(output.contains(QStringLiteral("the lock cleared the history")))
      << output.toStdString();
  // The counterpart of the 0 in the test above: with the sleep setting left at its default, "slept
  // away" is still stored.
  EXPECT_TRUE(output.contains(QStringLiteral("rows when the machine may sleep: 1")))
      << output.toStdString();
}

// All three rounds share one home and one store, so each copies a text with its round number and
// counts only that row.
TEST_F(PrivacyClearProgramTest, TheXServerGoingFirstClearsTheStoreAndEndsTheProgramCleanly) {
  const QString output = run(kDisplayGone, {{QStringLiteral("clearHistoryOnQuit"), true}});
  // The bounds have to match "for round in 1 2 3" in the script.
  for (int round = 1; round <= 3; ++round) {
    // Proves that the copy was stored while the display was still there, so that the 0 afterwards
    // is the work of the clear.
    EXPECT_TRUE(output.contains(QStringLiteral("round %1 rows before: 1").arg(round)))
        << output.toStdString();
    // The shell's wait reports a process killed by a signal as 128 plus the signal number, 139 for
    // a segmentation fault, so a status of 1 rules out such a crash. The rows are counted after
    // that wait, when the program can no longer write.
    EXPECT_TRUE(output.contains(QStringLiteral("round %1 ended with 1, rows after: 0").arg(round)))
        << output.toStdString();
  }
  // Each time the program or Qt saw the hang-up (whichever came first), and the termination
  // steps ran.
  EXPECT_EQ(output.count(QStringLiteral("the X server closed the connection")) +
                output.count(QStringLiteral("The X11 connection broke")),
            3)
      << output.toStdString();
  // The script keeps a copy of the log for each round and greps all three at the end. This is a
  // lower bound, unlike the exact sum above, so a log that holds the line more than once still
  // passes.
  EXPECT_GE(output.count(QStringLiteral("[DetachedCardWindowManager] Preparing for termination")), 3)
      << output.toStdString();
}
