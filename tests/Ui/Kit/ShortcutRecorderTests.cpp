// SPDX-License-Identifier: GPL-3.0-or-later
// The shortcut recorder: the stored form it writes and shows, what ends a recording and what
// does not, the pause of the global hotkeys around it, and its time-out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "Base/Clock.h"
#include "Base/NotificationCenter.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/TestEnvironment.h"
#include "Ui/Kit/ShortcutRecorder.h"

namespace {

// Each modifier is a bit of its own, so a stored combination joins them with |: Ctrl with Alt is
// 0x100000 | 0x80000 = 0x180000. The key code is kept as a separate number.
constexpr qint64 kShift = 0x20000;
constexpr qint64 kSuper = 0x40000;
constexpr qint64 kAlt = 0x80000;
constexpr qint64 kCtrl = 0x100000;

// Sets up a recorder holding Alt+Z beside a second focusable widget, on a clock that the test
// moves by hand, and notes each pause and resume of the hotkeys in order.
class ShortcutRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before the recorder is built, so its time-outs run on the test's clock and no test
    // has to wait in real time.
    Clock::setShared(&clock);
    auto* column = new QVBoxLayout(&window);
    recorder = new ShortcutRecorder(kAlt, 6, QStringLiteral("popupHistoryHotkey"), &window);
    other = new QWidget(&window);
    // Must be able to take the focus, since one test ends a recording by moving the focus here.
    other->setFocusPolicy(Qt::StrongFocus);
    column->addWidget(recorder);
    column->addWidget(other);
    window.show();
    window.activateWindow();
    TestEnvironment::processEvents();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Registered under the observer object, which is the handle TearDown uses to remove both
    // again.
    center.addObserver(QStringLiteral("DisableHotkeysForRecording"), &observer,
                       [this](const Notification&) { posted << "disable"; });
    center.addObserver(QStringLiteral("EnableHotkeysAfterRecording"), &observer,
                       [this](const Notification&) { posted << "enable"; });
  }
  void TearDown() override {
    // The default center outlives the fixture and the callbacks capture this, so they have to be
    // removed before the fixture is destroyed.
    NotificationCenter::defaultCenter().removeObservers(&observer);
    Clock::setShared(nullptr);
  }

  void start() {
    recorder->click();
    // A failed ASSERT leaves start() only, so the calling test would carry on and fail at its next
    // check too.
    ASSERT_TRUE(recorder->isRecording());
  }

  MemoryClock clock;
  QWidget window;
  ShortcutRecorder* recorder = nullptr;
  QWidget* other = nullptr;
  QObject observer;
  QStringList posted;
};

}  // namespace

TEST(ShortcutRecorderText, StoredCombinationsReadAsTheDesktopWritesThem) {
  // Modifiers are written in the fixed order Ctrl, Alt, Shift, Super, whatever the order of their
  // bits. Negative values and codes as large as 0x10000 give the invalid text, while code 10 is in
  // range but names no key.
  const struct {
    qint64 modifiers, keyCode;
    const char* text;
  } cases[] = {
      {kCtrl | kAlt, 8, "Ctrl+Alt+C"},
      {kCtrl | kAlt | kShift | kSuper, 0x26, "Ctrl+Alt+Shift+Super+J"},
      {kAlt, 6, "Alt+Z"},
      // Key code 0 is the A key: with a modifier it is named, alone it is no combination.
      {kCtrl, 0, "Ctrl+A"},
      {0, 0, "None"},
      // A code without a key shows only the modifiers.
      {kAlt, 10, "Alt"},
      {0, 10, "None"},
      {kCtrl, 0x7A, "Ctrl+F1"},
      {kShift, 0x35, "Shift+Esc"},
      {kCtrl, 0x52, "Ctrl+Keypad 0"},
      {kCtrl, 0x4C, "Ctrl+Keypad Enter"},
      // Values only another program could have stored: shown as invalid, never a crash.
      {-1, 8, "Invalid Shortcut"},
      {kCtrl, 0x10000, "Invalid Shortcut"},
      {kCtrl, -5, "Invalid Shortcut"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShortcutRecorder::hotkeyDisplayString(c.modifiers, c.keyCode), QLatin1String(c.text))
        << c.modifiers << " " << c.keyCode;
  // The empty optional is needed because 0 is a real key code and cannot stand for "no key".
  EXPECT_EQ(ShortcutRecorder::keyName(10), std::nullopt);
  EXPECT_EQ(ShortcutRecorder::keyName(0), QStringLiteral("A"));
}

TEST_F(ShortcutRecorderTest, AKeyWithModifiersEndsTheRecordingAndPausesTheHotkeysMeanwhile) {
  QSignalSpy recorded(recorder, &ShortcutRecorder::recorded);
  start();
  EXPECT_EQ(posted, QStringList({"disable"}));
  EXPECT_EQ(recorder->text(), "Recording...");
  QTest::keyClick(recorder, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_FALSE(recorder->isRecording());
  ASSERT_EQ(recorded.size(), 1);
  // The signal carries the modifier mask first and the key code second. The code for K is 40, not
  // Qt's own key value.
  EXPECT_EQ(recorded[0][0].toLongLong(), kCtrl | kAlt);
  EXPECT_EQ(recorded[0][1].toLongLong(), 40);
  EXPECT_EQ(recorder->text(), "Ctrl+Alt+K");
  EXPECT_EQ(posted, QStringList({"disable", "enable"}));
}

TEST_F(ShortcutRecorderTest, WhatDoesNotEndARecording) {
  QSignalSpy recorded(recorder, &ShortcutRecorder::recorded);
  start();
  // Modifier keys alone: the field shows them and goes on.
  QTest::keyPress(recorder, Qt::Key_Control, Qt::ControlModifier);
  QTest::keyPress(recorder, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(recorder->isRecording());
  EXPECT_EQ(recorder->text(), "Ctrl+Shift+…");
  // Both keys are let go again, so the A that follows arrives with no modifier held.
  QTest::keyRelease(recorder, Qt::Key_Shift, Qt::ControlModifier);
  QTest::keyRelease(recorder, Qt::Key_Control, Qt::NoModifier);
  // A bare key would take the key from every program: refused, the recording goes on.
  QTest::keyClick(recorder, Qt::Key_A);
  EXPECT_TRUE(recorder->isRecording());
  EXPECT_EQ(recorder->text(), "Add Ctrl, Alt, Shift or Super");
  EXPECT_TRUE(recorded.isEmpty());
  // The refused key did not end the recording, so the hotkeys must still be paused.
  EXPECT_EQ(posted, QStringList({"disable"}));
  // Tab is a key like any other here, not a move of the focus.
  QTest::keyClick(recorder, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_FALSE(recorder->isRecording());
  ASSERT_EQ(recorded.size(), 1);
  EXPECT_EQ(recorded[0][1].toLongLong(), 0x30);
}

TEST_F(ShortcutRecorderTest, EscapeAloneCancelsWithModifiersItIsRecorded) {
  QSignalSpy recorded(recorder, &ShortcutRecorder::recorded);
  start();
  QTest::keyClick(recorder, Qt::Key_Escape);
  EXPECT_FALSE(recorder->isRecording());
  EXPECT_TRUE(recorded.isEmpty());
  EXPECT_EQ(recorder->text(), "Alt+Z") << "the stored combination is kept";
  EXPECT_EQ(posted, QStringList({"disable", "enable"}));
  // The cancelled recording left nothing behind: a new one can start, and the same key with Shift
  // is now stored instead of cancelling.
  start();
  QTest::keyClick(recorder, Qt::Key_Escape, Qt::ShiftModifier);
  ASSERT_EQ(recorded.size(), 1);
  EXPECT_EQ(recorded[0][0].toLongLong(), kShift);
  EXPECT_EQ(recorded[0][1].toLongLong(), 0x35);
}

TEST_F(ShortcutRecorderTest, ShiftedSymbolsAreTheirKeysAndTheKeypadHasItsOwnCodes) {
  // With Shift held Qt reports the symbol, such as Key_Exclam, but the stored code is that of the
  // key below it: 18, the 1 key. The keypad flag turns 5 from 0x17 into 0x57 and adds nothing to
  // the mask, which stays at Ctrl.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    qint64 mask, code;
  } cases[] = {
      {Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier, kCtrl | kShift, 18},  // Shift+1
      {Qt::Key_ParenRight, Qt::AltModifier | Qt::ShiftModifier, kAlt | kShift, 29},   // Shift+0
      {Qt::Key_Question, Qt::ControlModifier | Qt::ShiftModifier, kCtrl | kShift, 0x2C},
      {Qt::Key_5, Qt::ControlModifier | Qt::KeypadModifier, kCtrl, 0x57},
      {Qt::Key_5, Qt::ControlModifier, kCtrl, 0x17},
      {Qt::Key_F5, Qt::MetaModifier, kSuper, 0x60},
  };
  for (const auto& c : cases) {
    // A new spy for each case, so the count of 1 covers that case alone.
    QSignalSpy recorded(recorder, &ShortcutRecorder::recorded);
    start();
    QTest::keyClick(recorder, c.key, c.modifiers);
    ASSERT_EQ(recorded.size(), 1) << c.key;
    EXPECT_EQ(recorded[0][0].toLongLong(), c.mask) << c.key;
    EXPECT_EQ(recorded[0][1].toLongLong(), c.code) << c.key;
  }
}

TEST_F(ShortcutRecorderTest, TheKeyComesBeforeTheWindowsShortcuts) {
  int fired = 0;
  // The same keys that are about to be recorded. Qt tries a window's shortcuts before it delivers
  // a key press, unless the focused widget claims the key first, so the recorder has to claim it
  // while recording.
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), &window);
  QObject::connect(shortcut, &QShortcut::activated, [&] { ++fired; });
  QSignalSpy recorded(recorder, &ShortcutRecorder::recorded);
  start();
  QTest::keyClick(recorder, Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(recorded.size(), 1);
  // Once it ended the window's shortcut works again.
  QTest::keyClick(recorder, Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(recorded.size(), 1);
}

// With T as the time-out, the first two recordings start at 0 and would expire at T. The third
// starts at T - 1000, is still running at T, and expires at 2T - 1000, which the last advance to
// 2T passes.
TEST_F(ShortcutRecorderTest, AClickLeavingTheFieldOrTheTimeOutCancelsAndAnOldTimeOutFindsANewerRecording) {
  QSignalSpy recorded(recorder, &ShortcutRecorder::recorded);
  start();
  recorder->click();
  EXPECT_FALSE(recorder->isRecording());
  start();
  other->setFocus();
  TestEnvironment::processEvents();
  EXPECT_FALSE(recorder->isRecording()) << "keys no longer reach it";
  // The first recordings' time-outs fall due during a third one: they leave it alone.
  clock.advance(ShortcutRecorder::kTimeoutMs - 1000);
  start();
  clock.advance(1000);
  EXPECT_TRUE(recorder->isRecording());
  clock.advance(ShortcutRecorder::kTimeoutMs);
  EXPECT_FALSE(recorder->isRecording());
  EXPECT_TRUE(recorded.isEmpty());
  EXPECT_EQ(recorder->text(), "Alt+Z");
  // Three recordings give three pairs. A stale time-out that still acted would post an extra
  // "enable" and wake the hotkeys during a later recording.
  EXPECT_EQ(posted.count("disable"), 3);
  EXPECT_EQ(posted.count("enable"), 3);
  // A combination stored elsewhere shows while idle.
  recorder->setCombination(kCtrl, 0);
  EXPECT_EQ(recorder->text(), "Ctrl+A");
}
