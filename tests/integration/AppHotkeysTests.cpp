// The program's global hotkeys as a user presses them: the real program in a D-Bus session of
// its own under the test X server (with a window manager and a tray), keys typed by xdotool.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <cstdlib>

#include "Support/ProgramSession.h"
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
start_tray
visible() { [ -n "$(visible_window '^Clipboard History$')" ]; }
wait_until() { for _ in $(seq 1 30); do "$@" && return 0; sleep 0.1; done; return 1; }
hidden() { ! visible; }
# A Secret Service that refuses at once: a keyring daemon started on demand would put up its
# prompt, which grabs the keyboard, and no hotkey fires while another client holds it.
refuse_secrets
start_program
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
kill -0 "$zelkora" 2>/dev/null && echo "still running"
)SH";

class AppHotkeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")}, false);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    m_home = ProgramSession::freshHome(QStringLiteral("hotkeys"));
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
    QByteArray output;
    int exitCode = -1;
    ProgramSession::run(m_home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                        QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                        QString::fromUtf8(script), {}, 60000, &output, &exitCode);
    EXPECT_GE(exitCode, 0) << "the session did not end: " << output.toStdString();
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
