// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "Capture/PasteboardCaptureControl.h"
#include "History/CopySound.h"
#include "History/HistoryCopy.h"
#include "History/HistoryPaste.h"
#include "Items/AppNotifications.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/CopyTestSupport.h"
#include "Support/Fakes/MemoryPasteKeyMonitor.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/Fakes/MemorySoundPlayer.h"

// The capture control driving a history: our own copies back, the copy sound and the paste key.

namespace {

// Runs a ClipboardManager on a PasteboardCaptureControl over a test pasteboard, so each test
// decides when a change appears and when it is examined. A test stores the capture setting, builds
// the manager on the control, waits for loading to end, then changes the pasteboard and calls
// tick, whose returned step tells which path the change took. The key tests send key-downs through
// a fake monitor instead and run the event loop to let them reach the manager. The manager keeps
// using the control it was given, so it has to be destroyed first.
ClipboardItem::Basics textEditorBasics() {
  ClipboardItem::Basics b;
  b.sourceAppBundleIdentifier = QStringLiteral("org.gnome.TextEditor");
  return b;
}

}  // namespace

TEST_F(CopyTest, CopySucceedingAnnouncesItselfAndTheCaptureSkipsIt) {
  PasteboardCaptureControl control(pasteboard);
  ASSERT_TRUE(loadStack());
  UserDefaults::standard().set("appEnabled", true);
  manager = std::make_unique<ClipboardManager>(&control);
  ClipboardManager& m = *manager;
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !m.isLoadingFromStorage(); }));
  const ClipboardItemPtr item = ClipboardItem::initWithText(textEditorBasics(), "copied back");
  m.addClipboardItem(item);

  QList<QVariantMap> announced;
  QObject context;
  NotificationCenter::defaultCenter().addObserver(
      AppNotifications::triggerStatusBarIconAnimation(), &context,
      [&](const Notification& n) { announced.append(n.userInfo); });
  m.copyBack().copyItemToPasteboard(item);
  // No events are processed in between: the announcement has to arrive within the copy call
  // itself.
  ASSERT_EQ(announced.size(), 1);
  EXPECT_EQ(announced.first().value("copiedItem").value<ClipboardItemPtr>(), item);

  // The copy back changed the pasteboard, so this tick does see a change. Taking it as our own
  // write adds no second item and uses up the ignore flag, so a later copy from elsewhere is not
  // skipped.
  EXPECT_EQ(control.tick(m).step, PasteboardCapture::Step::ownWrite);
  EXPECT_EQ(m.clipboardItems().size(), 1);
  EXPECT_FALSE(m.captureState().ignoreNextPasteboardChange);
  manager.reset();  // before the capture control it uses
}

// The text just captured copied again (a program that takes the clipboard twice for one copy,
// as xclip does): its item moves forward, redated, in one change of the history (a burst of such
// copies at 100,000 items published the whole list twice for each one), and the copies after it
// go on in order.
TEST_F(CopyTest, ARecopiedTextMovesForwardInOneChangeOfTheHistory) {
  PasteboardCaptureControl control(pasteboard);
  ASSERT_TRUE(loadStack());
  UserDefaults::standard().set("appEnabled", true);
  manager = std::make_unique<ClipboardManager>(&control);
  ClipboardManager& m = *manager;
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !m.isLoadingFromStorage(); }));
  const auto contents = [&] {
    QStringList texts;
    for (const ClipboardItemPtr& item : m.clipboardItems()) texts.append(*item->content());
    return texts;
  };
  const ClipboardItemPtr pinned = ClipboardItem::initWithText(textEditorBasics(), "kept on top");
  m.addClipboardItem(pinned);
  // The pinned item holds index 0, so a moved item is expected at index 1, below it.
  m.setPinned(pinned->id(), true);
  for (const char* text : {"hello", "other"}) {
    pasteboard.setExternalString(QString::fromLatin1(text));
    EXPECT_EQ(control.tick(m).step, PasteboardCapture::Step::readers) << text;
  }
  ASSERT_EQ(contents(), QStringList({"kept on top", "other", "hello"}));
  const ClipboardItemPtr other = m.clipboardItems().at(1);
  const QDateTime before = other->date();
  // Gives the recopy a later time than the first capture, which the strict date comparison below
  // needs.
  clock.advance(500);

  // Attached only now, so the changes made while filling the history are not counted.
  SignalCounter changes(&m, &ClipboardManager::clipboardItemsChanged);
  pasteboard.setExternalString(QStringLiteral("other"));
  EXPECT_EQ(control.tick(m).step, PasteboardCapture::Step::recopyMoved);
  EXPECT_EQ(changes.count, 1);
  // "other" already led the unpinned items, so the order alone proves no move; the step, the same
  // item pointer and the later date do.
  EXPECT_EQ(contents(), QStringList({"kept on top", "other", "hello"}));
  EXPECT_EQ(m.clipboardItems().at(1), other);
  EXPECT_GT(other->date(), before);

  pasteboard.setExternalString(QStringLiteral("third"));
  EXPECT_EQ(control.tick(m).step, PasteboardCapture::Step::readers);
  EXPECT_EQ(contents(), QStringList({"kept on top", "third", "other", "hello"}));
  manager.reset();  // before the capture control it uses
}

// ---- copy sound and the paste key ---------------------------------------------------------------

namespace {

class CaptureControlKeysTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    ClipboardItem::setLocalHostNameOverride(QStringLiteral("test-host"));
    SoundPlayer::setShared(&player);
    Pasteboard::setGeneral(&pasteboard);
  }
  void TearDown() override {
    // The manager belongs to the base fixture and would outlive this class's control, so it goes
    // here, while the control, player and pasteboard still exist.
    manager.reset();
    // The shared pointers refer to members of this fixture and would dangle in the next test if
    // left set.
    Pasteboard::setGeneral(nullptr);
    SoundPlayer::setShared(nullptr);
    ClipboardItem::setLocalHostNameOverride(std::nullopt);
    HistoryTest::TearDown();
  }

  // Can be called again in one test, as the store is loaded only once. The assignment destroys an
  // old manager only after the new one is built, so reset it first to keep two from sharing the
  // control. The checks are EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  ClipboardManager& makeCapturingManager(bool enabled = true) {
    if (!stack) {
      EXPECT_TRUE(loadStack());
    }
    UserDefaults::standard().set("appEnabled", enabled);
    manager = std::make_unique<ClipboardManager>(&control);
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return !manager->isLoadingFromStorage(); }));
    return *manager;
  }

  MemorySoundPlayer player;
  MemoryPasteboard pasteboard;
  MemoryPasteKeyMonitor keys;
  // Declared after the pasteboard and the key monitor because it is built from both; members are
  // initialised in declaration order.
  PasteboardCaptureControl control{pasteboard, {}, nullptr, &keys};
};

}  // namespace

TEST_F(CaptureControlKeysTest, CapturedChangesPlayTheManagersCopySound) {
  ClipboardManager& m = makeCapturingManager();
  m.copySound().suppressNextUserCopySound = true;
  pasteboard.setExternalString("copied elsewhere");
  control.tick(m);
  // Played although suppression is on: the flag holds back playCopySound, which uses it up on its
  // first call, and not the sound of a captured change.
  EXPECT_EQ(player.played.size(), 1);
  EXPECT_EQ(m.copySound().copySoundSequence(), 1);
  EXPECT_TRUE(m.copySound().suppressNextUserCopySound) << "the monitor's call leaves it set";
  EXPECT_FALSE(m.playCopySound()) << "the next copy action is silenced once";
  EXPECT_TRUE(m.playCopySound());
}

// One key-down and whether it should raise pasteKeyPressed. It counts only with the command key,
// exactly one "v" in either case, and a window that is not our own; "vv" and an empty string do
// not count.
struct KeyCase {
  bool command;
  const char* characters;
  bool ownWindow;
  bool counts;
};

TEST_F(CaptureControlKeysTest, PasteKeysInOtherApplicationsReachTheManager) {
  ClipboardManager& m = makeCapturingManager();
  ASSERT_TRUE(keys.isInstalled());
  SignalCounter pastes(&m, &ClipboardManager::pasteKeyPressed);
  const KeyCase cases[] = {
      {true, "v", false, true},   {true, "V", false, true}, {false, "v", false, false},
      {true, "c", false, false},  {true, "", false, false}, {true, "v", true, false},
      {true, "vv", false, false},
  };
  for (const KeyCase& c : cases) {
    const int before = pastes.count;
    keys.simulateKeyDown(c.command, QString::fromUtf8(c.characters), c.ownWindow);
    // The signal is delivered through the event loop, so the count may move only after
    // processEvents.
    EXPECT_EQ(pastes.count, before) << "never inside the key callback";
    TestEnvironment::processEvents();
    EXPECT_EQ(pastes.count - before, c.counts ? 1 : 0)
        << c.command << " '" << c.characters << "' own window " << c.ownWindow;
  }
  // Every key-down counts, also in quick succession.
  for (int i = 0; i < 3; ++i) keys.simulateKeyDown(true, QStringLiteral("v"));
  TestEnvironment::processEvents();
  // Two of the cases above count, plus these three: 2 + 3 = 5.
  EXPECT_EQ(pastes.count, 5);

  // In sequential mode the key drives sequential paste.
  m.setClipboardItems({text("a"), text("b", 1)});
  m.setPasteModeValue(ClipboardManager::PasteMode::sequential);
  // Moves the time past the earlier key-downs, so the equality below can only come from the next
  // one.
  clock.advance(1000);
  keys.simulateKeyDown(true, QStringLiteral("v"));
  TestEnvironment::processEvents();
  EXPECT_EQ(m.paste().lastPasteKeyTime(), clock.now());
}

TEST_F(CaptureControlKeysTest, WatcherFollowsTheCaptureSwitchAndOutlivesNoManager) {
  ClipboardManager& m = makeCapturingManager(false);
  EXPECT_TRUE(keys.isInstalled()) << "installed at start even with capture off";
  m.setIsEnabled(false);
  EXPECT_FALSE(keys.isInstalled());
  EXPECT_FALSE(control.isPasteKeyMonitorInstalled());
  m.setIsEnabled(true);
  EXPECT_TRUE(keys.isInstalled());

  // A key queued just before the manager goes does nothing.
  keys.simulateKeyDown(true, QStringLiteral("v"));
  // Destroyed between the key-down and the event loop turn that would deliver it, so the queued
  // call finds no manager.
  manager.reset();
  TestEnvironment::processEvents();
  EXPECT_FALSE(keys.isInstalled());

  // Without a watcher on the system nothing is installed.
  keys.installAvailable = false;
  ClipboardManager& again = makeCapturingManager();
  EXPECT_FALSE(control.isPasteKeyMonitorInstalled());
  // Stopping is also exercised with nothing installed.
  again.stopPasteKeyMonitor();
}
