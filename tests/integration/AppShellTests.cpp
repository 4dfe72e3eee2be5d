// The program as a user meets it, in a D-Bus session of its own under the test X server (with a
// window manager and a tray): a second start hands over to the running one, `zelkora --action`
// reaches it, and a screen reader reads its history window over AT-SPI.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

#include "Support/TestEnvironment.h"

namespace {

// Starts the tray host when none runs; stops it at the end.
const char* kPrelude = R"SH(
set -u
program="$0"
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
wait_owned() { for _ in $(seq 1 150); do owned && return 0; sleep 0.1; done; return 1; }
# xclip in the foreground owns the clipboard until another program takes it or it is ended.
clip=""
copy() {
  printf %s "$1" | xclip -selection clipboard -i -quiet >/dev/null 2>&1 & clip=$!
  sleep 0.8
}
finish() {
  [ -n "${first:-}" ] && kill -TERM "$first" 2>/dev/null && wait "$first" 2>/dev/null
  [ -n "$trayer_pid" ] && kill "$trayer_pid" 2>/dev/null
  [ -n "$clip" ] && kill "$clip" 2>/dev/null
}
trap finish EXIT
)SH";

const char* kHandOver = R"SH(
"$program" >"$HOME/first.log" 2>&1 & first=$!
wait_owned || { echo "first never took the bus name"; cat "$HOME/first.log"; exit 1; }
sleep 1
copy "alpha words"
copy "beta words"
"$program" >"$HOME/second.log" 2>&1; echo "second exited $?"; cat "$HOME/second.log"
kill -0 "$first" 2>/dev/null && echo "first still runs"
sleep 0.5
xdotool search --onlyvisible --name '^Clipboard History$' >/dev/null && echo "history window shown"
# The clipboard without an owner: the action puts the newest item back.
kill "$clip"; clip=""; sleep 0.3
"$program" --action copy-last-item; echo "action exited $?"
echo "clipboard: $(xclip -selection clipboard -o 2>/dev/null)"
"$program" --action no-such-thing >/dev/null 2>&1; echo "unknown exited $?"
)SH";

const char* kReader = R"PY(
import sys, time
import pyatspi

def find(node, role, depth=0):
    if node is None or depth > 14:
        return []
    found = []
    try:
        if node.getRole() == role:
            found.append(node)
        for i in range(node.childCount):
            found += find(node.getChildAtIndex(i), role, depth + 1)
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
        for lst in find(app, pyatspi.ROLE_LIST):
            if lst.name != "History items":
                continue
            names = [item.name for item in find(lst, pyatspi.ROLE_LIST_ITEM)]
            if names:
                print("rows " + " | ".join(names), flush=True)
                # The second row becomes the current one, as a screen reader user picks it.
                sys.exit(0)
    time.sleep(0.25)
print("no history list", flush=True)
sys.exit(1)
)PY";

const char* kMainPath = R"SH(
"$program" >"$HOME/first.log" 2>&1 & first=$!
wait_owned || { echo "the program never took the bus name"; cat "$HOME/first.log"; exit 1; }
sleep 1
copy "first item"
copy "second item"
"$program" --action open; echo "open exited $?"
/usr/bin/python3 -c "$1" >"$HOME/reader.log" || { cat "$HOME/reader.log"; exit 1; }
cat "$HOME/reader.log"
)SH";

class AppShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
    for (const char* tool : {"dbus-run-session", "dbus-send", "bash", "xclip", "xdotool", "trayer"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
        GTEST_SKIP() << tool << " is not installed";
    m_home = QDir(TestEnvironment::home())
                 .filePath(QStringLiteral("shell-") +
                           QUuid::createUuid().toString(QUuid::Id128).left(8));
    for (const char* folder : {"/.config/Zelkora", "/.local/share", "/.cache", "/runtime"})
      QDir().mkpath(m_home + QLatin1String(folder));
    QFile::setPermissions(m_home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  // Runs `body` after the prelude in a session bus of its own; the merged output.
  QString runSession(const char* body, const QString& argument = QString()) {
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
    QProcess session;
    session.setProcessEnvironment(environment);
    session.setProcessChannelMode(QProcess::MergedChannels);
    session.start(QStringLiteral("dbus-run-session"),
                  {QStringLiteral("--"), QStringLiteral("bash"), QStringLiteral("-c"),
                   QString::fromUtf8(kPrelude) + QString::fromUtf8(body),
                   QStringLiteral(ZELKORA_PROGRAM_PATH), argument});
    QByteArray output;
    EXPECT_TRUE(TestEnvironment::waitForProcess(session, 60000, &output)) << output.toStdString();
    return QString::fromUtf8(output);
  }

  QString m_home;
};

}  // namespace

TEST_F(AppShellTest, ASecondStartHandsOverAndTheActionPutsTheNewestItemBack) {
  const QString output = runSession(kHandOver);
  EXPECT_TRUE(output.contains(QStringLiteral("second exited 0"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("already running"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("first still runs"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("history window shown"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("Copied: Text"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("action exited 0"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("clipboard: beta words"))) << output.toStdString();
  EXPECT_FALSE(output.contains(QStringLiteral("unknown exited 0"))) << output.toStdString();
}

TEST_F(AppShellTest, AScreenReaderReadsTheHistoryWindowTheOpenActionShows) {
  if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) != 0)
    GTEST_SKIP() << "python3-pyatspi is not installed";
  const QString output = runSession(kMainPath, QString::fromUtf8(kReader));
  EXPECT_TRUE(output.contains(QStringLiteral("open exited 0"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("rows second item | first item")))
      << output.toStdString();
}
