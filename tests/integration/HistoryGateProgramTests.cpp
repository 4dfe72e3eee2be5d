// SPDX-License-Identifier: GPL-3.0-or-later
// The history gate of the real program under the test X server, with "requireAuthOnOpen" on and
// PAM run for real through pam_wrapper (pam_matrix, a "zelkora" service and a password file of
// the test's own). Every way to a window that shows history items is tried while the history is
// locked: none shows an item's text, on the screen, on the accessibility bus or in the tray's
// tooltip; the ones a user asks for directly ask for the password. After the right password the
// history shows; a screen lock (a stand-in logind on a system bus of the session's own) closes
// every window again and empties them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

#include "Platform/Linux/PamPasswordVerifier.h"
#include "Support/ProgramSession.h"

namespace {

// logind on the system bus: the session of every process, delay inhibitors, and "lock" on
// standard input (the session's Lock signal).
const char* kLogind = R"PY(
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
state = {"locked": False, "fds": []}
system = Gio.bus_get_sync(Gio.BusType.SYSTEM, None)

def manager_call(connection, sender, path, interface, method, parameters, invocation):
    if method == "Inhibit":
        read_end, write_end = os.pipe()
        state["fds"].append(read_end)
        invocation.return_value_with_unix_fd_list(GLib.Variant("(h)", (0,)),
                                                  Gio.UnixFDList.new_from_array([write_end]))
    else:
        invocation.return_value(GLib.Variant("(o)", (SESSION,)))

def session_property(connection, sender, path, interface, name):
    return GLib.Variant("b", state["locked"])

system.register_object("/org/freedesktop/login1", node.interfaces[0], manager_call, None, None)
system.register_object(SESSION, node.interfaces[1], None, session_property, None)

def command(channel, condition):
    line = channel.readline().strip()
    if not line:
        loop.quit()
        return False
    if line in ("lock", "unlock"):
        state["locked"] = line == "lock"
        system.emit_signal(None, SESSION, "org.freedesktop.login1.Session", line.capitalize(), None)
        system.emit_signal(None, SESSION, "org.freedesktop.DBus.Properties", "PropertiesChanged",
            GLib.Variant("(sa{sv}as)", ("org.freedesktop.login1.Session",
                                        {"LockedHint": GLib.Variant("b", state["locked"])}, [])))
    print("sent " + line, flush=True)
    return True

Gio.bus_own_name_on_connection(system, "org.freedesktop.login1", Gio.BusNameOwnerFlags.NONE,
                               lambda c, n: print("owned", flush=True), None)
loop = GLib.MainLoop()
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP, command)
loop.run()
)PY";

// Over AT-SPI: "leak WHERE" for every node of the program (shown or not) whose name,
// description or text holds the marker, else "no leak"; with "wait", until one does.
const char* kLeaks = R"PY(
marker = sys.argv[1]
def leaks():
    found = []
    for app in program_apps():
        for node in walk(app):
            texts = [node.name or "", node.description or ""]
            try:
                t = node.queryText()
                texts.append(t.getText(0, min(t.characterCount, 4000)))
            except Exception:
                pass
            if any(marker in text for text in texts):
                try:
                    role = node.getRoleName()
                except Exception:
                    role = "?"
                found.append("%s %r" % (role, (node.name or "")[:40]))
    return found
if len(sys.argv) > 2 and sys.argv[2] == "wait":
    found = wait_for(leaks, 15) or []
else:
    found = leaks()
print(("leak " + "; ".join(found)) if found else "no leak", flush=True)
)PY";

const char* kScript = R"SH(
standins="$1"; leaks="$2"
export PAM_WRAPPER=1 PAM_WRAPPER_SERVICE_DIR="$3"
wrapper="$4"
marker="gate marker words"
dbus-daemon --session --nofork --address="unix:path=$HOME/system_bus" >/dev/null 2>&1 & remember $!
for _ in $(seq 1 50); do [ -S "$HOME/system_bus" ] && break; sleep 0.1; done
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$HOME/system_bus"
mkfifo "$HOME/logind"
/usr/bin/python3 -c "$standins" <"$HOME/logind" >"$HOME/logind.log" 2>&1 & remember $!
exec 3>"$HOME/logind"
for _ in $(seq 1 50); do grep -q '^owned' "$HOME/logind.log" && break; sleep 0.1; done
say() { echo "$1" >&3; for _ in $(seq 1 50); do grep -q "^sent $1" "$HOME/logind.log" && break; sleep 0.1; done; sleep 1; }

prompt() { visible_window '^Zelkora: Password Required$'; }
# Generous: a loaded machine can take seconds to answer a click.
wait_prompt() { for _ in $(seq 1 100); do [ -n "$(prompt)" ] && return 0; sleep 0.1; done; return 1; }
wait_no_prompt() { for _ in $(seq 1 100); do [ -z "$(prompt)" ] && return 0; sleep 0.1; done; return 1; }
# Every visible window of the program that shows history items.
item_windows() {
  for name in '^Clipboard History$' '^Quick Paste$' '^Collection View$' '^Sticky Note$' \
              '^Paste Stack$' '^File Shelf$' '^Dynamic Island$' '^Copy Preview$'; do
    [ -n "$(visible_window "$name")" ] && printf '%s ' "$name"
  done
}
shot() { [ -n "${SCREENSHOT_DIR:-}" ] && QT_QPA_PLATFORM=xcb "$tools/screen_grab" "$SCREENSHOT_DIR/$1.png"; }
# What a locked history must not show: windows, the marker on the bus, a prompt nobody asked for.
check_locked() {
  sleep 1
  echo "$1: windows [$(item_windows)] $(atspi "$leaks" "$marker") prompt [$(prompt)]"
}
# A path that asks: the prompt comes, nothing else; Escape cancels.
check_asks() {
  if wait_prompt; then
    sleep 0.5
    echo "$1: asks; windows [$(item_windows)] $(atspi "$leaks" "$marker")"
    xdotool windowactivate --sync "$(prompt)" 2>/dev/null; xdotool key Escape
    wait_no_prompt || echo "$1: the prompt stays"
    sleep 0.5
    echo "$1: cancelled; windows [$(item_windows)] $(atspi "$leaks" "$marker")"
  else
    echo "$1: no prompt"
  fi
}
type_password() {
  xdotool windowactivate --sync "$(prompt)" 2>/dev/null
  sleep 0.3
  xdotool type --delay 30 "$1"
  xdotool key Return
}
set_setting() {
  /usr/bin/python3 - "$HOME/.config/Zelkora/defaults.json" "$1" "$2" <<'PY'
import json, sys
path, key, value = sys.argv[1], sys.argv[2], json.loads(sys.argv[3])
with open(path) as f: data = json.load(f)
data[key] = value
with open(path + ".new", "w") as f: json.dump(data, f)
import os; os.replace(path + ".new", path)
PY
  sleep 1.5
}

start_tray
start_accessibility
refuse_secrets
xdotool mousemove 400 300
LD_PRELOAD="$wrapper" start_program
sleep 2
check_locked "launch"

# A copy: the history takes it, the copy preview and the history window stay away.
copy --target "text/plain=$marker"
sleep 1
check_locked "copy"
# The notch hover: the pointer resting at the top centre.
read -r width height < <(xdotool getdisplaygeometry)
xdotool mousemove $((width / 2)) 0; sleep 2
check_locked "notch hover"
xdotool mousemove 400 300
# The hot edge of the docked window.
xdotool mousemove $((width - 1)) $((height / 2)); sleep 2
check_locked "hot edge"
xdotool mousemove 400 300
# Window Position: a new dock position shows the window, after the password.
set_setting copyHistoryDockPosition '"left"'
check_asks "window position"
# The view mode's collection window, from the tray click.
icon=$(tray_icon)
eval "$(xdotool getwindowgeometry --shell "$icon")"
set_setting activeViewMode '"collections"'
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
check_asks "collection view"
set_setting activeViewMode '"list"'
xdotool mousemove 400 300
# The tray click, a second start, the actions, Quick Paste (Alt+Z, the middle button), the
# numbered slots.
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
check_asks "tray click"
xdotool mousemove 400 300
"$program" >"$HOME/second.log" 2>&1
echo "second start: $(grep -o 'locked\|window is shown' "$HOME/second.log" | head -1)"
check_asks "second start"
for action in open copy-last-item paste-last-item; do
  "$program" --action "$action" >/dev/null 2>&1
  check_asks "action $action"
done
xdotool key alt+z
check_asks "alt+z"
xdotool mousemove 400 300 click 2
check_asks "middle button"
xdotool key ctrl+alt+1
check_asks "slot 1"
check_locked "still locked"

# The right password opens the history.
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
wait_prompt || { echo "no prompt for the password"; tail -30 "$HOME/program.log"; exit 1; }
shot history-gate-prompt
type_password "right password"
wait_no_prompt
wait_shown && echo "unlocked: history shown"
echo "unlocked: $(atspi "$leaks" "$marker" wait)"
xdotool mousemove 400 300 key alt+z
for _ in $(seq 1 50); do [ -n "$(visible_window '^Quick Paste$')" ] && break; sleep 0.1; done
echo "unlocked: windows [$(item_windows)]"

# The screen locks: every item window closes and empties.
say lock
sleep 1
echo "locked again: windows [$(item_windows)] $(atspi "$leaks" "$marker")"
say unlock
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
wait_prompt && echo "locked again: the tray asks again"
grep -qi "right password" "$HOME/program.log" && echo "the password was logged"
exec 3>&-
exit 0
)SH";

// The gate turned on in Settings › General: the password is asked for first; where PAM cannot
// check it the setting stays off and a message says why, with the system's reason.
const char* kTurnOnScript = R"SH(
export PAM_WRAPPER=1 PAM_WRAPPER_SERVICE_DIR="$1"
wrapper="$2"; reader="$3"; name="$4"
prompt() { visible_window '^Zelkora: Password Required$'; }
wait_prompt() { for _ in $(seq 1 50); do [ -n "$(prompt)" ] && return 0; sleep 0.1; done; return 1; }
settings() { visible_window '^Settings$'; }
shot() { [ -n "${SCREENSHOT_DIR:-}" ] && QT_QPA_PLATFORM=xcb "$tools/screen_grab" "$SCREENSHOT_DIR/$1.png"; }
start_tray
start_accessibility
refuse_secrets
LD_PRELOAD="$wrapper" start_program
sleep 1.5
icon=$(tray_icon)
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 0.3
xdotool click 3
sleep 1
xdotool key Down Return
for _ in $(seq 1 50); do [ -n "$(settings)" ] && break; sleep 0.1; done
[ -n "$(settings)" ] || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
sleep 1
atspi "$reader" press
wait_prompt && echo "turning on: asks for the password" || { echo "turning on: no prompt"; tail -20 "$HOME/program.log"; }
shot "history-gate-turn-on-prompt-$name"
xdotool windowactivate --sync "$(prompt)" 2>/dev/null
sleep 0.3
atspi "$reader" password
shot "history-gate-turn-on-$name"
grep -o '"requireAuthOnOpen": *[a-z]*' "$HOME/.config/Zelkora/defaults.json" || echo "requireAuthOnOpen not stored"
grep -a "\[AUTH\]" "$HOME/program.log"
exit 0
)SH";

// "press": presses the switch "Require Password to Open" of the settings window; "password":
// types the password and prints the message box that comes after it ("refusal: TEXT"), if any.
const char* kSwitchReader = R"PY(
step = sys.argv[1]
def settings_window():
    for app in program_apps():
        for i in range(app.childCount):
            child = app.getChildAtIndex(i)
            if child is not None and child.name == "Settings":
                return child
    return None
if step == "press":
    def switch():
        top = settings_window()
        for node in (find(top, (pyatspi.ROLE_CHECK_BOX,)) if top is not None else []):
            if node.name == "Require Password to Open":
                return node
        return None
    found = wait_for(switch, 15)
    print("pressed" if found is not None and press(found) else "no switch", flush=True)
else:
    def type_it():
        subprocess.call(["xdotool", "type", "--delay", "30", "right password"])
        subprocess.call(["xdotool", "key", "Return"])
        return True
    box = popup_after(type_it, 8)
    texts = [n.name for n in walk(box)] if box is not None else []
    said = [t for t in texts if t and "could not check" in t]
    print(("refusal: " + said[0].replace("\n", " ")) if said else "no refusal", flush=True)
)PY";

class HistoryGateProgramTest : public ::testing::Test {
 public:
  void SetUp() override {
    const QString missing = ProgramSession::unavailable(
        {QStringLiteral("xclip"), QStringLiteral("trayer"), QStringLiteral("xdotool"),
         QStringLiteral("dbus-daemon")});
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(QFile::exists(QStringLiteral(PAM_WRAPPER_LIBRARY)));
  }

  // A PAM service folder with a "zelkora" service checking "right password" (or none).
  static QString pamServices(const QString& home, bool withService = true) {
    const QString services = home + QStringLiteral("/pam-services");
    EXPECT_TRUE(QDir().mkpath(services));
    if (!withService) return services;
    const QString passdb = home + QStringLiteral("/pam-passwords");
    QFile passwords(passdb);
    EXPECT_TRUE(passwords.open(QIODevice::WriteOnly));
    passwords.write(PamPasswordVerifier::currentUserName() + ":right password:zelkora\n");
    QFile service(services + QStringLiteral("/zelkora"));
    EXPECT_TRUE(service.open(QIODevice::WriteOnly));
    service.write(QByteArray("auth required " PAM_MATRIX_MODULE " passdb=") + passdb.toUtf8() +
                  '\n');
    return services;
  }
};

}  // namespace

TEST_F(HistoryGateProgramTest, NoPathShowsALockedHistoryAndALockClosesEveryItemWindow) {
  const QString home = ProgramSession::freshHome(QStringLiteral("historygate"));
  ProgramSession::writeSettings(
      home, QJsonObject{{QStringLiteral("requireAuthOnOpen"), true},
                        {QStringLiteral("copyHistoryDockPosition"), QStringLiteral("right")},
                        {QStringLiteral("enableHotEdgeReveal"), true},
                        {QStringLiteral("showLastCopiedInMenuBar"), true},
                        {QStringLiteral("enableMiddleMouseButtonQuickPaste"), true},
                        {QStringLiteral("enableHotkeyPaste"), true}});
  const QString services = pamServices(home);
  QByteArray output;
  ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                      QString::fromUtf8(kScript),
                      {QString::fromUtf8(kLogind), ProgramSession::atspiPrelude() + QString::fromUtf8(kLeaks),
                       services, QStringLiteral(PAM_WRAPPER_LIBRARY)},
                      240000, &output);
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // Nothing of the history while locked, and no prompt nobody asked for.
  for (const char* path : {"launch", "copy", "notch hover", "hot edge", "still locked"})
    EXPECT_TRUE(out.contains(QStringLiteral("%1: windows [] no leak prompt []").arg(QLatin1String(path))))
        << path << "\n" << text;
  // The paths a user takes on purpose ask, show nothing while asking or after a cancel.
  for (const char* path : {"window position", "collection view", "tray click", "second start",
                           "action open", "action copy-last-item", "action paste-last-item",
                           "alt+z", "middle button", "slot 1"}) {
    EXPECT_TRUE(out.contains(QStringLiteral("%1: asks; windows [] no leak").arg(QLatin1String(path))))
        << path << "\n" << text;
    EXPECT_TRUE(out.contains(QStringLiteral("%1: cancelled; windows [] no leak").arg(QLatin1String(path))))
        << path << "\n" << text;
  }
  EXPECT_TRUE(out.contains(QStringLiteral("second start: locked"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("unlocked: history shown"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("unlocked: leak"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("Quick Paste$"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("locked again: windows [] no leak"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("locked again: the tray asks again"))) << text;
  EXPECT_FALSE(out.contains(QStringLiteral("the password was logged"))) << text;
}

namespace {

// Turns the gate on in Settings › General under the theme `theme`, with a "zelkora" PAM service
// or none: the password is asked for first; what the settings keep is `stored`.
void turnGateOn(const char* name, bool service, const char* theme, const char* stored) {
  const QString home = ProgramSession::freshHome(QStringLiteral("gateon"));
  ProgramSession::writeSettings(home,
                                QJsonObject{{QStringLiteral("selectedTheme"), QLatin1String(theme)}});
  const QString services = HistoryGateProgramTest::pamServices(home, service);
  QByteArray output;
  ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                      QString::fromUtf8(kTurnOnScript),
                      {services, QStringLiteral(PAM_WRAPPER_LIBRARY),
                       ProgramSession::atspiPrelude() + QString::fromUtf8(kSwitchReader),
                       QLatin1String(name)},
                      110000, &output);
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("pressed"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("turning on: asks for the password"))) << text;
  EXPECT_TRUE(out.contains(QLatin1String(stored))) << text;
  if (service) {
    EXPECT_TRUE(out.contains(QStringLiteral("no refusal"))) << text;
  } else {
    EXPECT_TRUE(out.contains(QStringLiteral("refusal: Zelkora could not check your password")))
        << text;
    EXPECT_TRUE(out.contains(QStringLiteral("The system said: "))) << text;
  }
}

}  // namespace

TEST_F(HistoryGateProgramTest, WithoutAWorkingPamCheckTheGateStaysOffAndSaysWhy) {
  turnGateOn("refused-dark", false, "Dark", "requireAuthOnOpen not stored");
}

TEST_F(HistoryGateProgramTest, TheRefusalReadsTheSameInTheLightTheme) {
  turnGateOn("refused-light", false, "Light", "requireAuthOnOpen not stored");
}

TEST_F(HistoryGateProgramTest, WithAWorkingPamCheckTheRightPasswordTurnsTheGateOn) {
  turnGateOn("accepted-light", true, "Light", "\"requireAuthOnOpen\": true");
}
