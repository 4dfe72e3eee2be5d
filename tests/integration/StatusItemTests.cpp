// The program's tray icon as a user meets it, under the test X server with openbox and a tray
// host (trayer): the icon sits in the tray, its menu reads over AT-SPI, and left clicks show and
// hide the history window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

#include "Support/TestEnvironment.h"

namespace {

// Reads the open status menu ("menu") or the history window's rows ("rows") over AT-SPI. A menu
// is not among the application's windows there: it is read as a screen reader reads it, from
// the item that takes the focus when the arrow key moves into the menu.
const char* kReader = R"PY(
import subprocess, sys, time
import pyatspi
from gi.repository import GLib

def find(node, roles, depth=0):
    if node is None or depth > 16:
        return []
    found = []
    try:
        if node.getRole() in roles:
            found.append(node)
        for i in range(node.childCount):
            found += find(node.getChildAtIndex(i), roles, depth + 1)
    except Exception:
        pass
    return found

def read_menu():
    result = {}
    def on_event(event):
        try:
            source = event.source
            if source is None or event.detail1 != 1 or source.getRole() != pyatspi.ROLE_MENU_ITEM:
                return
            app = source.getApplication()
            if app is None or (app.name or "").lower() != "zelkora":
                return
            menu = source.parent
            names = [menu.getChildAtIndex(j).name for j in range(menu.childCount)]
            result["line"] = "menu " + " | ".join(n for n in names if n)
            pyatspi.Registry.stop()
        except Exception:
            pass
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused",
                                           "object:state-changed:selected")
    GLib.timeout_add(700, lambda: subprocess.call(["xdotool", "key", "Down"]) and False)
    GLib.timeout_add(15000, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    return result.get("line")

def read_rows():
    deadline = time.time() + 20
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or (app.name or "").lower() != "zelkora":
                continue
            for lst in find(app, [pyatspi.ROLE_LIST]):
                if lst.name != "History items":
                    continue
                names = [item.name for item in find(lst, [pyatspi.ROLE_LIST_ITEM])]
                if names:
                    return "rows " + " | ".join(names)
        time.sleep(0.25)
    return None

line = read_menu() if sys.argv[1] == "menu" else read_rows()
print(line or "nothing to read for " + sys.argv[1], flush=True)
sys.exit(0 if line else 1)
)PY";

// The Secret Service stand-in keeps the desktop's keyring (and its password prompt, which takes
// the pointer) out of the session.
const char* kSession = R"SH(
set -u
program="$0"; reader="$1"; standin="$2"
trayer_pid=""
if ! xdotool search --class trayer >/dev/null 2>&1; then
  trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 &
  trayer_pid=$!
  sleep 0.5
fi
clip=""
finish() {
  pid=$(sed -n 's/^started //p' "$HOME/run.log" 2>/dev/null)
  [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null
  [ -n "${service:-}" ] && wait "$service" 2>/dev/null
  [ -n "$trayer_pid" ] && kill "$trayer_pid" 2>/dev/null
  [ -n "$clip" ] && kill "$clip" 2>/dev/null
}
trap finish EXIT
visible_history() { xdotool search --onlyvisible --name '^Clipboard History$' 2>/dev/null | head -1; }

# The accessibility bus first, so that the program joins it as it starts.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  >/dev/null 2>&1
"$standin" --delay-ms 60000 -- "$program" >"$HOME/run.log" 2>&1 & service=$!
icon=""
for _ in $(seq 1 100); do
  icon=$(xdotool search --onlyvisible --name '^Zelkora Status Icon$' 2>/dev/null | head -1)
  [ -n "$icon" ] && break
  sleep 0.1
done
[ -n "$icon" ] || { echo "no tray icon"; cat "$HOME/run.log"; exit 1; }
echo "tray icon shown"
# The icon's window sits inside the tray host's.
trays=" $(xdotool search --class trayer | tr '\n' ' ') "
window=$icon
for _ in $(seq 1 10); do
  parent=$(xwininfo -children -id "$window" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  [ -z "$parent" ] && break
  case "$trays" in *" $((parent)) "*) echo "icon embedded in the tray"; break ;; esac
  window=$parent
done
sleep 1
printf %s "tray copy one" | xclip -selection clipboard -i -quiet >/dev/null 2>&1 & clip=$!
sleep 0.8; kill "$clip"; clip=""
printf %s "tray copy two" | xclip -selection clipboard -i -quiet >/dev/null 2>&1 & clip=$!
sleep 0.8

eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 0.3
xdotool click 3
/usr/bin/python3 -c "$reader" menu || { tail -20 "$HOME/run.log"; exit 1; }
[ -z "$(visible_history)" ] && echo "a right click leaves the history hidden"
xdotool key Escape
sleep 0.5

xdotool click 1
for _ in $(seq 1 30); do [ -n "$(visible_history)" ] && break; sleep 0.1; done
[ -n "$(visible_history)" ] && echo "history shown"
/usr/bin/python3 -c "$reader" rows
sleep 1
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
for _ in $(seq 1 30); do [ -z "$(visible_history)" ] && break; sleep 0.1; done
[ -z "$(visible_history)" ] && echo "history hidden"
exit 0
)SH";

class StatusItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
    for (const char* tool : {"dbus-run-session", "dbus-send", "bash", "xclip", "xdotool", "trayer",
                             "xwininfo"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
        GTEST_SKIP() << tool << " is not installed";
    if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) != 0)
      GTEST_SKIP() << "python3-pyatspi is not installed";
    m_home = QDir(TestEnvironment::home())
                 .filePath(QStringLiteral("tray-") +
                           QUuid::createUuid().toString(QUuid::Id128).left(8));
    for (const char* folder : {"/.config/Zelkora", "/.local/share", "/.cache", "/runtime"})
      QDir().mkpath(m_home + QLatin1String(folder));
    QFile::setPermissions(m_home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  QString run() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home + QStringLiteral("/runtime"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("0"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const QString standin = QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH))
                                .dir()
                                .filePath(QStringLiteral("secret_service_standin"));
    QProcess session;
    session.setProcessEnvironment(environment);
    session.setProcessChannelMode(QProcess::MergedChannels);
    session.start(QStringLiteral("dbus-run-session"),
                  {QStringLiteral("--"), QStringLiteral("bash"), QStringLiteral("-c"),
                   QString::fromUtf8(kSession), QStringLiteral(ZELKORA_PROGRAM_PATH),
                   QString::fromUtf8(kReader), standin});
    QByteArray output;
    EXPECT_TRUE(TestEnvironment::waitForProcess(session, 90000, &output)) << output.toStdString();
    return QString::fromUtf8(output);
  }

  QString m_home;
};

}  // namespace

TEST_F(StatusItemTest, TheTrayIconsMenuReadsAndItsClicksShowAndHideTheHistory) {
  const QString output = run();
  const auto has = [&output](const char* text) {
    return output.contains(QString::fromUtf8(text));
  };
  EXPECT_TRUE(has("tray icon shown")) << output.toStdString();
  EXPECT_TRUE(has("icon embedded in the tray")) << output.toStdString();
  EXPECT_TRUE(has("menu Settings… | Window Position | View | Paste Mode | Mute Copy Sounds | "
                  "Capture Text from Screen | Keyboard Symbols | Welcome Screen | What's New | "
                  "Check for Updates... | Rate Zelkora | About Zelkora | Quit Zelkora"))
      << output.toStdString();
  EXPECT_TRUE(has("a right click leaves the history hidden")) << output.toStdString();
  EXPECT_TRUE(has("history shown")) << output.toStdString();
  EXPECT_TRUE(has("rows tray copy two | tray copy one")) << output.toStdString();
  EXPECT_TRUE(has("history hidden")) << output.toStdString();
}
