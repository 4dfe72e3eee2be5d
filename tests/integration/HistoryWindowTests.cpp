// The history window of the real program, as a user meets it under the test X server (openbox
// and a tray): a click on the tray icon shows the window at the right edge of the screen with the
// stored items readable as rows over AT-SPI (a concealed one as bullets), a second click hides it,
// `zelkora --action open` shows it too, and a click elsewhere hides it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

#include "Support/TestEnvironment.h"

namespace {

const char* kScript = R"SH(
set -u
program="$0"; owner_tool="$1"; reader="$2"
trayer_pid=""
if ! xdotool search --class trayer >/dev/null 2>&1; then
  trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 &
  trayer_pid=$!
  sleep 0.5
fi
owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:com.brellow.Zelkora 2>/dev/null | grep -q true
}
clip=""
finish() {
  [ -n "${first:-}" ] && kill -TERM "$first" 2>/dev/null && wait "$first" 2>/dev/null
  [ -n "$trayer_pid" ] && kill "$trayer_pid" 2>/dev/null
  [ -n "$clip" ] && kill "$clip" 2>/dev/null
  [ -n "${standin:-}" ] && kill "$standin" 2>/dev/null
}
trap finish EXIT
copy() {
  [ -n "$clip" ] && kill "$clip" 2>/dev/null
  "$owner_tool" "$@" >/dev/null 2>&1 & clip=$!
  sleep 0.8
}
shown() { xdotool search --onlyvisible --name '^Clipboard History$' 2>/dev/null | head -1; }
wait_shown() { for _ in $(seq 1 50); do [ -n "$(shown)" ] && return 0; sleep 0.1; done; return 1; }
wait_hidden() { for _ in $(seq 1 50); do [ -z "$(shown)" ] && return 0; sleep 0.1; done; return 1; }
report_place() {
  eval "$(xdotool getwindowgeometry --shell "$(shown)")"
  root_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
  echo "window x=$X width=$WIDTH right_gap=$((root_width - X - WIDTH))"
}

# A Secret Service that refuses at once: no keyring prompt holds the program up (the concealed
# item then stays in memory only).
"$(dirname "$owner_tool")/secret_service_standin" --delay-ms 0 >/dev/null 2>&1 & standin=$!
for _ in $(seq 1 50); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true && break
  sleep 0.1
done
"$program" >"$HOME/program.log" 2>&1 & first=$!
for _ in $(seq 1 150); do owned && break; sleep 0.1; done
owned || { echo "the program never took the bus name"; cat "$HOME/program.log"; exit 1; }
sleep 1
copy --target "text/plain=first item"
copy --target "text/plain=second item"
copy --target "text/plain=hunter2 secret" --target "x-kde-passwordManagerHint=secret"
kill "$clip"; clip=""

# The tray icon: a small window of the program embedded in the tray.
icon=""
for _ in $(seq 1 50); do
  for w in $(xdotool search --class zelkora 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)" || continue
    if [ "${WIDTH:-99}" -le 48 ] && [ "${HEIGHT:-99}" -le 48 ]; then icon=$w; break; fi
  done
  [ -n "$icon" ] && break
  sleep 0.1
done
[ -n "$icon" ] || { echo "no tray icon"; exit 1; }
xdotool mousemove --window "$icon" 4 4 click 1
wait_shown && echo "shown by the tray icon" || { echo "not shown"; cat "$HOME/program.log"; exit 1; }
report_place
/usr/bin/python3 -c "$reader" >"$HOME/reader.log"; cat "$HOME/reader.log"
sleep 0.5
xdotool mousemove --window "$icon" 4 4 click 1
wait_hidden && echo "hidden by the second click"
sleep 0.5
"$program" --action open; echo "open exited $?"
wait_shown && echo "shown by the open action"
# A click elsewhere on the desktop hides it (auto-hide is on by default).
sleep 0.5
xdotool mousemove 200 200 click 1
wait_hidden && echo "hidden by a click elsewhere"
)SH";

const char* kReader = R"PY(
import sys, time
import pyatspi

def find(node, roles, depth=0):
    if node is None or depth > 14:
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

deadline = time.time() + 20
while time.time() < deadline:
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or (app.name or "").lower() != "zelkora":
            continue
        for lst in find(app, (pyatspi.ROLE_LIST,)):
            if lst.name != "History items":
                continue
            names = [item.name for item in find(lst, (pyatspi.ROLE_LIST_ITEM,))]
            if len(names) >= 3:
                print("rows " + " | ".join(names), flush=True)
                sys.exit(0)
    time.sleep(0.25)
print("no history rows", flush=True)
sys.exit(1)
)PY";

}  // namespace

TEST(HistoryWindow, TheTrayIconTogglesTheWindowAtTheRightEdgeWithTheStoredRows) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
  for (const char* tool : {"dbus-run-session", "dbus-send", "bash", "xdotool", "trayer"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      GTEST_SKIP() << tool << " is not installed";
  if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) != 0)
    GTEST_SKIP() << "python3-pyatspi is not installed";
  const QString home = QDir(TestEnvironment::home())
                           .filePath(QStringLiteral("window-") +
                                     QUuid::createUuid().toString(QUuid::Id128).left(8));
  for (const char* folder : {"/.config/Zelkora", "/.local/share", "/.cache", "/runtime"})
    QDir().mkpath(home + QLatin1String(folder));
  QFile::setPermissions(home + QStringLiteral("/runtime"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home);
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
  environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
  environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("0"));
  environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  QProcess session;
  session.setProcessEnvironment(environment);
  session.setProcessChannelMode(QProcess::MergedChannels);
  session.start(QStringLiteral("dbus-run-session"),
                {QStringLiteral("--"), QStringLiteral("bash"), QStringLiteral("-c"),
                 QString::fromUtf8(kScript), QStringLiteral(ZELKORA_PROGRAM_PATH),
                 QStringLiteral(CLIPBOARD_OWNER_PATH), QString::fromUtf8(kReader)});
  QByteArray output;
  ASSERT_TRUE(TestEnvironment::waitForProcess(session, 90000, &output)) << output.toStdString();
  const std::string text = output.toStdString();
  const QString out = QString::fromUtf8(output);
  EXPECT_TRUE(out.contains(QStringLiteral("shown by the tray icon"))) << text;
  // Docked at the right edge (no edge offset is set): flush with the screen's right side.
  EXPECT_TRUE(out.contains(QStringLiteral("right_gap=0"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("second item"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("first item"))) << text;
  EXPECT_TRUE(out.contains(QString(6, QChar(0x2022)))) << text;
  EXPECT_FALSE(out.contains(QStringLiteral("hunter2"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("hidden by the second click"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("open exited 0"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("shown by the open action"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("hidden by a click elsewhere"))) << text;
}
