// The program's global hotkeys as a user presses them: the real program in a D-Bus session of
// its own under the test X server (with a window manager and a tray), keys typed by xdotool.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>
#include <cstdlib>

#include "Support/TestEnvironment.h"

namespace {

bool typeKeys(const QString& keys) {
  return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}) == 0;
}

// Whether Num Lock (Mod2) is on, read from the server's modifier state.
bool numLockOn() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return false;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_query_pointer_reply_t* pointer =
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
  const bool on = pointer && (pointer->mask & XCB_MOD_MASK_2);
  std::free(pointer);
  xcb_disconnect(connection);
  return on;
}

// The history window hotkey at its stored default (Command+Option+C, here Ctrl+Alt+C), typed
// first with Num Lock on, then with it off, then a combination that is not a hotkey.
const char* kScript = R"SH(
set -u
program="$0"
trayer_pid=""
if ! xdotool search --class trayer >/dev/null 2>&1; then
  trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 &
  trayer_pid=$!
  sleep 0.5
fi
finish() {
  [ -n "${first:-}" ] && kill -TERM "$first" 2>/dev/null && wait "$first" 2>/dev/null
  [ -n "$trayer_pid" ] && kill "$trayer_pid" 2>/dev/null
  [ -n "${secrets:-}" ] && kill "$secrets" 2>/dev/null
}
trap finish EXIT
owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:com.brellow.Zelkora 2>/dev/null | grep -q true
}
visible() { xdotool search --onlyvisible --name '^Clipboard History$' >/dev/null 2>&1; }
wait_until() { for _ in $(seq 1 30); do "$@" && return 0; sleep 0.1; done; return 1; }
hidden() { ! visible; }
# A Secret Service that refuses at once: a keyring daemon started on demand would put up its
# prompt, which grabs the keyboard, and no hotkey fires while another client holds it.
exec 3< <(exec "$1" --delay-ms 0); secrets=$!; read -r ready <&3
"$program" >"$HOME/program.log" 2>&1 & first=$!
wait_until owned || wait_until owned || { echo "no bus name"; cat "$HOME/program.log"; exit 1; }
sleep 2
visible && echo "shown before any key"
xdotool key ctrl+alt+c
wait_until visible && echo "shown with num lock on"
sleep 1
xdotool key Num_Lock
xdotool key ctrl+alt+c
wait_until hidden && echo "hidden with num lock off"
sleep 1
xdotool key ctrl+alt+x
sleep 1
visible && echo "shown by another combination"
kill -0 "$first" 2>/dev/null && echo "still running"
)SH";

class AppHotkeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
    for (const char* tool : {"dbus-run-session", "dbus-send", "bash", "xdotool", "trayer"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
        GTEST_SKIP() << tool << " is not installed";
    m_home = QDir(TestEnvironment::home())
                 .filePath(QStringLiteral("hotkeys-") +
                           QUuid::createUuid().toString(QUuid::Id128).left(8));
    for (const char* folder : {"/.config/Zelkora", "/.local/share", "/.cache", "/runtime"})
      QDir().mkpath(m_home + QLatin1String(folder));
    QFile::setPermissions(m_home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  void TearDown() override {
    if (numLockOn()) typeKeys(QStringLiteral("Num_Lock"));
  }

  void writeSettings(const QJsonObject& settings) {
    QFile file(m_home + QStringLiteral("/.config/Zelkora/defaults.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(settings).toJson());
  }

  QString runSession(const char* script) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home + QStringLiteral("/runtime"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess session;
    session.setProcessEnvironment(environment);
    session.setProcessChannelMode(QProcess::MergedChannels);
    session.start(QStringLiteral("dbus-run-session"),
                  {QStringLiteral("--"), QStringLiteral("bash"), QStringLiteral("-c"),
                   QString::fromUtf8(script), QStringLiteral(ZELKORA_PROGRAM_PATH),
                   QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH))
                       .dir()
                       .filePath(QStringLiteral("secret_service_standin"))});
    QByteArray output;
    EXPECT_TRUE(TestEnvironment::waitForProcess(session, 60000, &output)) << output.toStdString();
    return QString::fromUtf8(output);
  }

  QString m_home;
};

}  // namespace

TEST_F(AppHotkeysTest, TheHistoryHotkeyTogglesTheHistoryWindowWithNumLockOnAndOff) {
  writeSettings({{QStringLiteral("enableHistoryWindowHotkey"), true},
                 {QStringLiteral("isCloudKitSyncEnabled"), false}});
  if (!numLockOn()) ASSERT_TRUE(typeKeys(QStringLiteral("Num_Lock")));
  ASSERT_TRUE(TestEnvironment::waitUntil([] { return numLockOn(); }));

  const QString output = runSession(kScript);
  EXPECT_FALSE(output.contains(QStringLiteral("shown before any key"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("shown with num lock on"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("hidden with num lock off"))) << output.toStdString();
  EXPECT_FALSE(output.contains(QStringLiteral("shown by another combination")))
      << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("still running"))) << output.toStdString();
  EXPECT_FALSE(numLockOn()) << "the script turned Num Lock off between the presses";
}
