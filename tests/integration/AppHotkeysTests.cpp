// SPDX-License-Identifier: GPL-3.0-or-later
// The program's global hotkeys as a user presses them: the real program in a D-Bus session of
// its own under the test X server (with a window manager and a tray), keys typed by xdotool.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>

#include "Support/ProgramSession.h"
#include "Support/TestEnvironment.h"

namespace {

// Waits for xdotool to end. A program that could not be started or that crashed gives a negative
// code, so both count as false, like a nonzero exit.
bool typeKeys(const QString& keys) {
  return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}) == 0;
}

// Whether Num Lock (Mod2) is on, read from the server's modifier state.
bool numLockOn() {
  // A null name takes the display from the environment. The connection object is never null, even
  // on failure, so the error has to be asked for, and a failed connection still needs its
  // disconnect.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    // A server that cannot be reached counts as "off". TearDown relies on this when a test was
    // skipped for want of a display.
    return false;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  // Waits for the server's answer. The reply is allocated by xcb and belongs to the caller, who
  // frees it with free, and it is null when the request failed.
  xcb_query_pointer_reply_t* pointer =
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
  // The mask holds all modifiers and mouse buttons at once, so the one bit is tested rather than
  // the whole value compared. Mod2 is 16: with Shift, which is 1, also down the mask is 17, and 17
  // & 16 is still set.
  const bool on = pointer && (pointer->mask & XCB_MOD_MASK_2);
  std::free(pointer);
  xcb_disconnect(connection);
  return on;
}

// The keyboard's auto-repeat on, as on a desktop.
void autoRepeatOn() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const uint32_t on = XCB_AUTO_REPEAT_MODE_ON;
  // The checked form waits until the server has dealt with the request. Without that wait or a
  // flush, the request could still be in the local buffer when the connection closes.
  xcb_request_check(connection, xcb_change_keyboard_control_checked(
                                    connection, XCB_KB_AUTO_REPEAT_MODE, &on));
  xcb_disconnect(connection);
}

// The history window hotkey at its stored default (Command+Option+Shift+H, here Ctrl+Alt+Shift+H), typed
// first with Num Lock on, then with it off, then a combination that is not a hotkey.
const char* kScript = R"SH(
start_tray
visible() { [ -n "$(visible_window '^Clipboard History$')" ]; }
hidden() { ! visible; }
# A Secret Service that refuses at once: a keyring daemon started on demand would put up its
# prompt, which grabs the keyboard, and no hotkey fires while another client holds it.
refuse_secrets
start_program
# Two seconds in which a window that shows by itself would show.
# stays-hidden: no window shows by itself
sleep 2
visible && echo "shown before any key"
xdotool key ctrl+alt+shift+h
wait_until 30 visible && echo "shown with num lock on"
# The window has come in whole (a toggle while it comes in shows it on).
wait_painted "$(visible_window '^Clipboard History$')"
xdotool key Num_Lock
xdotool key ctrl+alt+shift+h
wait_until 30 hidden && echo "hidden with num lock off"
xdotool key ctrl+alt+x
# A second for a window that would show.
# stays-hidden: the hotkey shows no window with num lock off
sleep 1
visible && echo "shown by another combination"
kill -0 "$zelkora" 2>/dev/null && echo "still running"
)SH";

// The fixture gives each test its own start: a fresh home, settings written into it, then one
// program session whose printed lines the test reads. Num Lock belongs to the X server and not to
// the home, so it is the one thing to put back afterwards.
class AppHotkeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")}, false);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    m_home = ProgramSession::freshHome(QStringLiteral("hotkeys"));
  }
  void TearDown() override {
    // Runs after a skip or a failed check too, so a test that stopped between its two presses does
    // not leave Num Lock on for the next one. The key toggles, hence the look at the state first.
    if (numLockOn()) typeKeys(QStringLiteral("Num_Lock"));
  }

  void writeSettings(const QJsonObject& settings) {
    // Opening for writing creates the file but not its folder, which must exist in the fresh home
    // already. Earlier content is replaced, so each call has to pass the full set of settings.
    QFile file(m_home + QStringLiteral("/.config/Zelkora/defaults.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed and flushed when it goes out of scope at the end of the method, so the
    // settings are complete on disk before runSession starts the program.
    file.write(QJsonDocument(settings).toJson());
  }

  QString runSession(const char* script) {
    QByteArray output;
    // Starts below zero so that a session which never reports an exit code fails the check below.
    // A script that ends with exit 1 passes that check, and shows instead through the lines
    // missing from its output.
    int exitCode = -1;
    ProgramSession::run(m_home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                        QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                        QString::fromUtf8(script), {}, 60000, &output, &exitCode);
    EXPECT_GE(exitCode, 0) << "the session did not end: " << output.toStdString();
    return QString::fromUtf8(output);
  }

  // Set in SetUp and shared by writeSettings and runSession, so that the program reads the same
  // settings file the test wrote. It stays empty when the test is skipped.
  QString m_home;
};

}  // namespace

TEST_F(AppHotkeysTest, TheHistoryHotkeyTogglesTheHistoryWindowWithNumLockOnAndOff) {
  writeSettings({{QStringLiteral("enableHistoryWindowHotkey"), true},
                 {QStringLiteral("isCloudKitSyncEnabled"), false}});
  // The key is pressed only when Num Lock is off, since a press with it on would turn it off and
  // reverse both halves of the script.
  if (!numLockOn()) {
    ASSERT_TRUE(typeKeys(QStringLiteral("Num_Lock")));
  }
  // The script presses its first hotkey without looking at Num Lock, so the state has to be
  // confirmed before the session starts.
  ASSERT_TRUE(TestEnvironment::waitUntil([] { return numLockOn(); }));

  // An X key grab matches the modifiers exactly, and Num Lock counts as one of them. A hotkey
  // grabbed without it would miss the first press, and one grabbed only with it would miss the
  // second, so the script tries both.
  const QString output = runSession(kScript);
  EXPECT_FALSE(output.contains(QStringLiteral("shown before any key"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("shown with num lock on"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("hidden with num lock off"))) << output.toStdString();
  EXPECT_FALSE(output.contains(QStringLiteral("shown by another combination")))
      << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("still running"))) << output.toStdString();
  // Num Lock was on at the start and the script presses its key once, so "off" here confirms that
  // the second press really was made without it.
  EXPECT_FALSE(numLockOn()) << "the script turned Num Lock off between the presses";
}

namespace {

// Every hotkey on at its default, an xev window in front: the combinations of terminals,
// browsers and editors reach it, the program's own append hotkey does not, and appending a
// selection prints none of its text.
const char* kDefaultsScript = R"SH(
start_tray
refuse_secrets
start_program
copy --target "text/plain=first item"
kill "$clip"; clip=""
printf 'private selection words' | xclip -selection primary -i -loops 1 >/dev/null 2>&1 &
remember $!
xev -event keyboard >"$HOME/xev.log" 2>&1 & remember $!
window=""
for _ in $(seq 1 50); do window=$(visible_window '^Event Tester$'); [ -n "$window" ] && break; sleep 0.1; done
[ -n "$window" ] || { echo "no xev window"; exit 1; }
xdotool windowactivate --sync "$window" 2>/dev/null
wait_until 30 has_focus "$window"
for combo in ctrl+shift+c ctrl+shift+v ctrl+shift+t ctrl+shift+p ctrl+1 alt+1 ctrl+alt+c ctrl+alt+t; do
  xdotool key "$combo"
done
xdotool key ctrl+alt+shift+j
# The editor has its last key, and the append hotkey, which the program took, has appended the
# selection to the newest item.
wait_until 30 grep -q 'keysym 0x74, t' "$HOME/xev.log"
_appended() { rows | grep -q 'private selection words'; }
wait_until 30 _appended
grep -A2 '^KeyPress' "$HOME/xev.log" | grep -o 'keysym 0x[0-9a-f]*, [A-Za-z0-9]*' | sed 's/^/received /'
grep -q 'private selection' "$HOME/program.log" && echo "the selection was printed"
grep -q 'APPEND DEBUG' "$HOME/program.log" && echo "append debug lines"
kill -0 "$zelkora" 2>/dev/null && echo "still running"
)SH";

// A numbered paste hotkey held down for 1.5 s with the keyboard repeating: one paste.
const char* kHeldPasteScript = R"SH(
start_tray
refuse_secrets
start_program
copy --target "text/plain=held item"
kill "$clip"; clip=""
"$tools/paste_target" >"$HOME/target.log" 2>&1 & remember $!
for _ in $(seq 1 100); do grep -q '^ready' "$HOME/target.log" && break; sleep 0.1; done
grep -q '^ready' "$HOME/target.log" || { echo "the paste target never took the keyboard"; exit 1; }
wait_until 30 has_focus "$(sed -n 's/^ready //p' "$HOME/target.log" | head -1)"
# Held down for a second and a half, the keyboard repeating.
xdotool keydown ctrl+alt+shift+1
# dwell: the keys are held while the keyboard repeats
sleep 1.5
xdotool keyup ctrl+alt+shift+1
# Pasted, and once only: a second and a half for a paste more that would come.
wait_until 30 grep -q '^text:held item' "$HOME/target.log"
# stays-unchanged: no second paste comes
sleep 1.5
echo "final $(grep '^text:' "$HOME/target.log" | tail -1)"
)SH";

}  // namespace

TEST_F(AppHotkeysTest, TheDefaultsLeaveTerminalsBrowsersAndEditorsTheirKeysAndPrintNoText) {
  // SetUp asks only for what all tests of the fixture need. These two are used by this test alone:
  // xev records the keys that reach a window, and xclip holds the selection to be appended.
  if (QStandardPaths::findExecutable(QStringLiteral("xev")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
    GTEST_SKIP() << "needs xev and xclip";
  // Every hotkey group named here is switched on, because one left off would take no keys and
  // could not show a clash.
  writeSettings({{QStringLiteral("isCloudKitSyncEnabled"), false},
                 {QStringLiteral("enableHistoryWindowHotkey"), true},
                 {QStringLiteral("enableHotkeyPaste"), true},
                 {QStringLiteral("enableDynamicIslandReopenHotkey"), true},
                 {QStringLiteral("enablePasteStackHotkey"), true},
                 {QStringLiteral("enableFileShelfHotkey"), true},
                 {QStringLiteral("enableScreenCaptureHotkey"), true}});
  const QString output = runSession(kDefaultsScript);
  const std::string text = output.toStdString();
  // Eight combinations are typed but seven keysyms listed, as Ctrl+1 and Alt+1 both arrive as
  // 0x31. Shift makes the letter a capital: Ctrl+Shift+C arrives as 0x43, C and Ctrl+Alt+C as
  // 0x63, c, so the two are told apart.
  for (const char* key : {"0x43, C", "0x56, V", "0x54, T", "0x50, P", "0x31, 1", "0x63, c",
                          "0x74, t"})
    EXPECT_TRUE(output.contains(QStringLiteral("received keysym ") + QLatin1String(key)))
        << key << "\n" << text;
  // Ctrl+Alt+Shift+J is the program's append hotkey.
  EXPECT_FALSE(output.contains(QStringLiteral("received keysym 0x4a, J"))) << text;
  // The script searches the log only after waiting for the appended words to show up in the
  // history, so that the append has had time to print whatever it would print.
  EXPECT_FALSE(output.contains(QStringLiteral("the selection was printed"))) << text;
  EXPECT_FALSE(output.contains(QStringLiteral("append debug lines"))) << text;
  EXPECT_TRUE(output.contains(QStringLiteral("still running"))) << text;
}

TEST_F(AppHotkeysTest, HoldingANumberedPasteHotkeyPastesOnce) {
  // Without auto-repeat a held key sends a single press, and the test would pass without trying
  // anything. The setting lives in the X server, so it can be made before the session begins.
  autoRepeatOn();
  // Slot 0 on Ctrl+Alt+Shift+1 whatever the defaults are.
  writeSettings({{QStringLiteral("isCloudKitSyncEnabled"), false},
                 {QStringLiteral("enableHotkeyPaste"), true},
                 {QStringLiteral("useCustomPasteHotkeys"), true},
                 {QStringLiteral("customPasteHotkey0KeyCode"), 18},
                 {QStringLiteral("customPasteHotkey0Modifiers"), 0x1A0000}});
  const QString output = runSession(kHeldPasteScript);
  // The script prints only the last text line the paste target logged, after a further 1.5 s in
  // which a late paste could arrive. The line break closes the match, so a final text of "held
  // itemheld item" would fail.
  EXPECT_TRUE(output.contains(QStringLiteral("final text:held item\n"))) << output.toStdString();
}
