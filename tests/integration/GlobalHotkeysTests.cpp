// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>
// xkb.h names a member "explicit", a keyword of C++.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit
#include <X11/keysym.h>

#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>

#include "Actions/GlobalHotkeyRegistry.h"
#include "Platform/Linux/X11/X11GlobalHotkeys.h"
#include "Support/TestEnvironment.h"

namespace {

constexpr int kKeyC = 0x08;
constexpr int kKeyV = 0x09;  // Escape, were it taken as an X11 keycode
constexpr int kKeyK = 0x28;
constexpr qint64 kCtrlAlt = GlobalHotkeys::kCtrl | GlobalHotkeys::kAlt;

bool typeKeys(const QString& keys) {
  return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}) == 0;
}

// Whether Num Lock (Mod2, as the server maps it) is on, read from the server's modifier state.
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

bool setLayout(const QString& layout) {
  return QProcess::execute(QStringLiteral("setxkbmap"), {layout}) == 0;
}

// The keyboard's auto-repeat on, as on a desktop.
void autoRepeatOn() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const uint32_t on = XCB_AUTO_REPEAT_MODE_ON;
  xcb_request_check(connection, xcb_change_keyboard_control_checked(
                                    connection, XCB_KB_AUTO_REPEAT_MODE, &on));
  xcb_disconnect(connection);
}

void wait(int ms) { TestEnvironment::waitUntil([] { return false; }, ms); }

// Presses and lets go of the key `keycode` with Alt held, by keycode: the key in the keyboard
// group in use, whatever symbol it has there.
void pressWithAlt(xcb_keycode_t keycode) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection);
  xcb_keycode_t* alts = xcb_key_symbols_get_keycode(symbols, XK_Alt_L);
  const xcb_keycode_t alt = alts ? alts[0] : 64;
  std::free(alts);
  xcb_key_symbols_free(symbols);
  for (const auto& [type, key] : {std::pair{XCB_KEY_PRESS, alt}, {XCB_KEY_PRESS, keycode},
                                  {XCB_KEY_RELEASE, keycode}, {XCB_KEY_RELEASE, alt}})
    xcb_test_fake_input(connection, type, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_flush(connection);
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  xcb_disconnect(connection);
}

// Locks the keyboard group (layout) `group`, as a layout switcher does.
void lockGroup(int group) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  xcb_xkb_use_extension_reply_t* use = xcb_xkb_use_extension_reply(
      connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
      nullptr);
  std::free(use);
  xcb_request_check(connection,
                    xcb_xkb_latch_lock_state_checked(connection, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1,
                                                     xcb_xkb_group_t(group), 0, 0, 0));
  xcb_disconnect(connection);
}

class GlobalHotkeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
      GTEST_SKIP() << "needs xdotool";
  }
  void TearDown() override {
    // Num Lock back off and the US layout back for the tests that follow.
    if (numLockOn()) typeKeys(QStringLiteral("Num_Lock"));
    setLayout(QStringLiteral("us"));
  }
};

TEST_F(GlobalHotkeysTest, AHeldCombinationFiresOnceAndEveryNewPressAgain) {
  autoRepeatOn();
  X11GlobalHotkeys hotkeys;
  ASSERT_EQ(hotkeys.grab(1, kKeyK, kCtrlAlt), GlobalHotkeys::ok);
  QList<quint32> fired;
  QObject::connect(&hotkeys, &GlobalHotkeys::pressed, [&](quint32 id) { fired.append(id); });
  // Held for 1.5 s: well past the repeat delay, the keyboard repeats the key many times.
  ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("keydown"), QStringLiteral("ctrl+alt+k")}),
            0);
  wait(1500);
  ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("keyup"), QStringLiteral("ctrl+alt+k")}),
            0);
  wait(300);
  EXPECT_EQ(fired, QList<quint32>{1});
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+alt+k")));
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+alt+k")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return fired.size() == 3; }));
}

TEST_F(GlobalHotkeysTest, ACombinationGoesByTheLayoutsLabelsAlsoAfterTheLayoutChanges) {
  ASSERT_TRUE(setLayout(QStringLiteral("us")));
  X11GlobalHotkeys hotkeys;
  ASSERT_EQ(hotkeys.grab(2, 0x06, GlobalHotkeys::kAlt), GlobalHotkeys::ok);  // Alt+Z
  QList<quint32> fired;
  QObject::connect(&hotkeys, &GlobalHotkeys::pressed, [&](quint32 id) { fired.append(id); });
  ASSERT_TRUE(typeKeys(QStringLiteral("alt+z")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return fired.size() == 1; }));

  // AZERTY while running: Z is where a US keyboard has W, and that key now types "w".
  ASSERT_TRUE(setLayout(QStringLiteral("fr")));
  wait(300);
  ASSERT_TRUE(typeKeys(QStringLiteral("alt+z")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return fired.size() == 2; }))
      << "Alt+Z on the French layout did not fire";
  ASSERT_TRUE(typeKeys(QStringLiteral("alt+w")));
  wait(300);
  EXPECT_EQ(fired.size(), 2) << "Alt+W fired on the French layout";

  ASSERT_TRUE(setLayout(QStringLiteral("us")));
  wait(300);
  ASSERT_TRUE(typeKeys(QStringLiteral("alt+z")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return fired.size() == 3; }));
  EXPECT_EQ(hotkeys.release(2), GlobalHotkeys::ok);
}

TEST_F(GlobalHotkeysTest, FiresThroughTheXServerAlsoWithNumLockAndCapsLock) {
  X11GlobalHotkeys hotkeys;
  ASSERT_TRUE(hotkeys.isAvailable());
  ASSERT_EQ(hotkeys.grab(1, kKeyC, kCtrlAlt), GlobalHotkeys::ok);
  ASSERT_EQ(hotkeys.grab(2, kKeyV, GlobalHotkeys::kCtrl | GlobalHotkeys::kShift),
            GlobalHotkeys::ok);
  QList<quint32> fired;
  QObject::connect(&hotkeys, &GlobalHotkeys::pressed, [&](quint32 id) { fired.append(id); });

  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+alt+c")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return fired.size() == 1; }));
  EXPECT_EQ(fired.last(), 1u);

  // Stored key code 9 is V, not Escape.
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+shift+v")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return fired.size() == 2; }));
  EXPECT_EQ(fired.last(), 2u);

  // Other modifiers or none: no hotkey.
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+c")));
  ASSERT_TRUE(typeKeys(QStringLiteral("Escape")));
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+alt+shift+c")));

  ASSERT_FALSE(numLockOn());
  ASSERT_TRUE(typeKeys(QStringLiteral("Num_Lock")));
  ASSERT_TRUE(TestEnvironment::waitUntil([] { return numLockOn(); }));
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+alt+c")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return fired.size() == 3; }));
  EXPECT_EQ(fired, (QList<quint32>{1, 2, 1}));

  ASSERT_TRUE(typeKeys(QStringLiteral("Caps_Lock")));
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+alt+c")));
  ASSERT_TRUE(typeKeys(QStringLiteral("Caps_Lock")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return fired.size() == 4; }));
  EXPECT_EQ(fired.last(), 1u);

  // Released: no more presses.
  EXPECT_EQ(hotkeys.release(1), GlobalHotkeys::ok);
  EXPECT_EQ(hotkeys.release(1), GlobalHotkeys::notGrabbed);
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+alt+c")));
  TestEnvironment::waitUntil([] { return false; }, 300);
  EXPECT_EQ(fired.size(), 4);
}

TEST_F(GlobalHotkeysTest, AGrabAnotherClientHoldsIsAConflictAndLeavesNothingGrabbed) {
  // Another client holds Ctrl+Alt+K, with Num Lock on only.
  xcb_connection_t* other = xcb_connect(nullptr, nullptr);
  ASSERT_FALSE(xcb_connection_has_error(other));
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
  xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(other);
  xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, XK_k);
  ASSERT_TRUE(codes && *codes != XCB_NO_SYMBOL);
  const xcb_keycode_t k = codes[0];
  std::free(codes);
  xcb_key_symbols_free(symbols);
  xcb_generic_error_t* error = xcb_request_check(
      other, xcb_grab_key_checked(other, 1, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 |
                                                      XCB_MOD_MASK_2,
                                  k, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
  ASSERT_EQ(error, nullptr);

  X11GlobalHotkeys hotkeys;
  EXPECT_EQ(hotkeys.grab(5, kKeyK, kCtrlAlt), GlobalHotkeys::conflict);
  // Nothing of it stays grabbed: the same identifier can be grabbed once the other lets go.
  xcb_disconnect(other);
  // The server lets go of the other client's grabs once it has seen the connection close.
  EXPECT_TRUE(TestEnvironment::waitUntil(
      [&] { return hotkeys.grab(5, kKeyK, kCtrlAlt) == GlobalHotkeys::ok; }));
  // Our own second hotkey on the same keys is refused too.
  EXPECT_EQ(hotkeys.grab(6, kKeyK, kCtrlAlt), GlobalHotkeys::conflict);
  // Codes without a key and values out of range.
  EXPECT_EQ(hotkeys.grab(7, 0x0A, kCtrlAlt), GlobalHotkeys::unknownKey);
  EXPECT_EQ(hotkeys.grab(7, -1, kCtrlAlt), GlobalHotkeys::invalidCombination);
  EXPECT_EQ(hotkeys.grab(7, kKeyC, -1), GlobalHotkeys::invalidCombination);
}

TEST_F(GlobalHotkeysTest, TheRegistryRunsTheActionOfAPressedHotkey) {
  X11GlobalHotkeys hotkeys;
  GlobalHotkeyRegistry registry(hotkeys);
  int runs = 0;
  registry.registerHotkey(QStringLiteral("history"), 1, kKeyC, kCtrlAlt, [&] { ++runs; });
  ASSERT_TRUE(registry.isRegistered(QStringLiteral("history")));
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+alt+c")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return runs == 1; }));
  registry.unregisterHotkey(QStringLiteral("history"), 1u);
  EXPECT_FALSE(registry.hasEventHandler());
}

}  // namespace

namespace {

TEST_F(GlobalHotkeysTest, ACombinationFollowsASwitchOfTheKeyboardGroup) {
  // US first, French second. Keycodes of the evdev set: the key with Z on a US keyboard and the
  // one with W.
  ASSERT_EQ(QProcess::execute(QStringLiteral("setxkbmap"),
                              {QStringLiteral("-layout"), QStringLiteral("us,fr")}),
            0);
  constexpr xcb_keycode_t kUsZ = 52;
  constexpr xcb_keycode_t kUsW = 25;
  lockGroup(0);
  X11GlobalHotkeys hotkeys;
  ASSERT_EQ(hotkeys.grab(2, 0x06, GlobalHotkeys::kAlt), GlobalHotkeys::ok);  // Alt+Z
  QList<quint32> fired;
  QObject::connect(&hotkeys, &GlobalHotkeys::pressed, [&](quint32 id) { fired.append(id); });
  pressWithAlt(kUsZ);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return fired.size() == 1; }));
  pressWithAlt(kUsW);
  wait(300);
  EXPECT_EQ(fired.size(), 1) << "Alt+W fired in the US group";

  // The French group: Z is the key a US keyboard has W on; the US Z key types "w" there.
  lockGroup(1);
  wait(300);
  pressWithAlt(kUsW);
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return fired.size() == 2; }))
      << "Alt+Z in the French group did not fire";
  pressWithAlt(kUsZ);
  wait(300);
  EXPECT_EQ(fired.size(), 2) << "Alt+W fired in the French group";
  lockGroup(0);
}

}  // namespace
