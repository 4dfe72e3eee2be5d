// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTest>

#include "Base/UserDefaults.h"
#include "Capture/PasteboardCaptureControl.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Platform/PasteboardType.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/TestEnvironment.h"

namespace {

class CaptureControlTest : public HistoryTest {
 protected:
  // The history starts empty: the tests before this one in the program leave their store.
  void SetUp() override {
    QDir(productFolder()).removeRecursively();
    HistoryTest::SetUp();
  }

  MemoryPasteboard pasteboard;
  PasteboardCaptureControl control{pasteboard};

  ClipboardManager& makeCapturingManager() {
    if (!stack) {
      EXPECT_TRUE(loadStack());
    }
    UserDefaults::standard().set("appEnabled", true);
    manager = std::make_unique<ClipboardManager>(&control);
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return !manager->isLoadingFromStorage(); }));
    return *manager;
  }
};

}  // namespace

TEST_F(CaptureControlTest, CopiesBecomeHistoryItemsAndRepeatsMoveUp) {
  pasteboard.setExternalString("already there before start");
  ClipboardManager& m = makeCapturingManager();
  m.setIsEnabled(true);  // starts monitoring: the change count is synced
  EXPECT_EQ(control.tick(m).step, PasteboardCapture::Step::unchanged)
      << "what is on the clipboard at start is not captured";

  pasteboard.setExternalString("first");
  control.tick(m);
  pasteboard.setExternalString("second");
  control.tick(m);
  ASSERT_EQ(m.clipboardItems().size(), 2);
  EXPECT_EQ(m.clipboardItems().first()->content(), "second");
  EXPECT_EQ(m.captureState().changeCount, pasteboard.changeCount());

  // Copying "first" again moves the existing item to the top.
  pasteboard.setExternalString("first");
  control.tick(m);
  ASSERT_EQ(m.clipboardItems().size(), 2);
  EXPECT_EQ(m.clipboardItems().first()->content(), "first");

  // Our own write is not recorded.
  pasteboard.writeRepresentations({{PasteboardType::string, "ours"}});
  m.captureState().ignoreNextPasteboardChange = true;
  EXPECT_EQ(control.tick(m).step, PasteboardCapture::Step::ownWrite);
  EXPECT_EQ(m.clipboardItems().size(), 2);
  EXPECT_FALSE(m.captureState().ignoreNextPasteboardChange);
}

TEST_F(CaptureControlTest, StartingTwiceKeepsOneTimer) {
  ClipboardManager& m = makeCapturingManager();
  control.startPolling(m, 0.5);
  control.startPolling(m, 1.0);
  EXPECT_TRUE(control.isPolling());
  EXPECT_EQ(control.pollingIntervalMs(), 1000);
  control.startPolling(m, -1);
  EXPECT_EQ(control.pollingIntervalMs(), 500);
  control.stopPolling(m);
  EXPECT_FALSE(control.isPolling());
  control.startPasteKeyMonitor(m);
  control.startPasteKeyMonitor(m);
  EXPECT_TRUE(control.isPasteKeyMonitorInstalled());
  control.stopPasteKeyMonitor(m);
  EXPECT_FALSE(control.isPasteKeyMonitorInstalled());
}

TEST_F(CaptureControlTest, OnlyAnIntervalChangeThatTakesEffectRestartsPolling) {
  const QString key = QStringLiteral("clipboardPollingInterval");
  DebugLogCapture& log = DebugLogCapture::shared();
  log.setEnabled(true);
  log.startCapturing();
  TestEnvironment::processEvents();
  UserDefaults& defaults = UserDefaults::standard();
  defaults.set(key, QStringLiteral("not a number"));
  ClipboardManager& m = makeCapturingManager();
  ASSERT_TRUE(control.isPolling());
  EXPECT_EQ(control.pollingIntervalMs(), 500);
  EXPECT_EQ(m.pollingInterval(), 0.5);
  auto logged = [&](const QString& line) {
    for (const DebugLogEntry& entry : log.entries())
      if (entry.message == line) return true;
    return false;
  };
  EXPECT_TRUE(logged("[ClipboardManager] Started optimized polling with 0.5s interval"));

  struct Step {
    const char* what;
    QString key;
    QVariant value;  // invalid: the key is removed
    bool restarts;
    int intervalMs;
  };
  const QString other = QStringLiteral("showSourceAppIcon");
  for (const Step& step : {
           Step{"another setting", other, false, false, 500},
           Step{"within 0.0001 s", key, 0.50005, false, 500},
           Step{"zero", key, 0.0, false, 500},
           Step{"negative", key, -1.0, false, 500},
           Step{"removed", key, QVariant(), false, 500},
           Step{"a longer interval", key, 1.0, true, 1000},
           Step{"the same again", key, 1.0, false, 1000},
           Step{"an integer of the same value", key, qint64(1), false, 1000},
           Step{"another setting while at 1 s", other, true, false, 1000},
           Step{"back to the default by removal", key, QVariant(), true, 500},
       }) {
    const int starts = control.pollingStarts();
    if (step.value.isValid())
      defaults.set(step.key, step.value);
    else
      defaults.remove(step.key);
    TestEnvironment::processEvents();
    EXPECT_EQ(control.pollingStarts() - starts, step.restarts ? 1 : 0) << step.what;
    EXPECT_TRUE(control.isPolling()) << step.what;
    EXPECT_EQ(control.pollingIntervalMs(), step.intervalMs) << step.what;
  }
  EXPECT_TRUE(
      logged("[ClipboardManager] Detected polling interval change to 1.0s - restarting timer"));

  // While capture is off a change starts nothing; switching on uses the new interval.
  m.setIsEnabled(false);
  const int starts = control.pollingStarts();
  defaults.set(key, 2.0);
  TestEnvironment::processEvents();
  EXPECT_FALSE(control.isPolling());
  EXPECT_EQ(control.pollingStarts(), starts);
  m.setIsEnabled(true);
  EXPECT_EQ(control.pollingIntervalMs(), 2000);
  EXPECT_EQ(control.pollingStarts(), starts + 1);
}

namespace {

// A pasteboard told of every change, whose changes are read one after the other and wait to be
// examined, as the X11 pasteboard's are.
class QueuedPasteboard : public Pasteboard {
 public:
  struct Change {
    qint64 count;
    QString text;
    bool read;
  };
  // Another application copies `text`; with `read` false its contents are still being read.
  void copy(const QString& text, bool read = true) { changes.push_back({++count, text, read}); }
  void finishReading() {
    for (Change& change : changes) change.read = true;
  }
  void announce() { notifyChangeObservers(); }
  bool announces = false;
  bool announcesChanges() const override { return announces; }

  qint64 changeCount() override { return count; }
  QList<PasteboardItem> pasteboardItems() override {
    const qint64 shown = presented.value_or(count);
    for (const Change& change : changes)
      if (change.count == shown) {
        PasteboardItem item;
        item.setString(PasteboardType::string, change.text);
        return {item};
      }
    return {};
  }
  qint64 clearContents() override { return ++count; }
  bool writeItems(const QList<PasteboardItem>&) override {
    ++count;
    return true;
  }
  bool ownsContents() override { return false; }
  qint64 examineNextChange(qint64 seen) override {
    for (const Change& change : changes) {
      if (change.count <= seen) continue;
      if (!change.read) return seen;
      presented = change.count;
      return change.count;
    }
    return seen;
  }
  void endExamination() override { presented.reset(); }

  std::vector<Change> changes;
  qint64 count = 0;
  std::optional<qint64> presented;
};

class QueuedCaptureControlTest : public HistoryTest {
 protected:
  void SetUp() override {
    QDir(productFolder()).removeRecursively();
    HistoryTest::SetUp();
  }

  QueuedPasteboard pasteboard;
  PasteboardCaptureControl control{pasteboard};
};

}  // namespace

TEST_F(QueuedCaptureControlTest, EveryQueuedChangeIsTakenInOrderOnItsNotice) {
  ASSERT_TRUE(loadStack());
  UserDefaults::standard().set("appEnabled", true);
  manager = std::make_unique<ClipboardManager>(&control);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !manager->isLoadingFromStorage(); }));
  ASSERT_TRUE(control.isPolling());

  pasteboard.copy("first");
  pasteboard.copy("second");
  pasteboard.copy("third");
  pasteboard.copy("fourth", false);
  // A notice takes every change read so far, oldest first, and stops at the one still read (a
  // busy machine spreads the backlog over more than one turn of the event loop).
  pasteboard.announce();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return manager->captureState().changeCount >= 3; }));
  TestEnvironment::processEvents();
  QStringList texts;
  for (const ClipboardItemPtr& item : manager->clipboardItems()) texts.append(*item->content());
  EXPECT_EQ(texts, (QStringList{"third", "second", "first"}));
  EXPECT_EQ(manager->captureState().changeCount, 3);

  pasteboard.finishReading();
  pasteboard.announce();
  ASSERT_EQ(manager->clipboardItems().size(), 4);
  EXPECT_EQ(manager->clipboardItems().first()->content(), "fourth");

  // Without the timer (capture switched off) notices do nothing.
  control.stopPolling(*manager);
  pasteboard.copy("fifth");
  pasteboard.announce();
  EXPECT_EQ(manager->clipboardItems().size(), 4);
}

// A pasteboard that announces its changes lets the timer rest once every change is examined: a
// change nobody announced is not found by polling then. A change still being read keeps the
// timer going, so it is taken once read even without a notice.
TEST_F(QueuedCaptureControlTest, AnAnnouncingPasteboardLetsTheTimerRestWhileNothingIsPending) {
  ASSERT_TRUE(loadStack());
  UserDefaults::standard().set("appEnabled", true);
  pasteboard.announces = true;
  manager = std::make_unique<ClipboardManager>(&control);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !manager->isLoadingFromStorage(); }));
  const int pollMs = control.pollingIntervalMs();
  ASSERT_GT(pollMs, 0);

  pasteboard.copy("first");
  pasteboard.announce();
  ASSERT_EQ(manager->clipboardItems().size(), 1);

  pasteboard.copy("unannounced");
  // stays-unchanged: three polls' time with nothing taken
  QTest::qWait(3 * pollMs);
  EXPECT_EQ(manager->clipboardItems().size(), 1) << "the timer rests while nothing is pending";

  pasteboard.copy("still read", false);
  pasteboard.announce();
  ASSERT_EQ(manager->clipboardItems().size(), 2);
  EXPECT_EQ(manager->clipboardItems().first()->content(), "unannounced");
  pasteboard.finishReading();
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return manager->clipboardItems().size() == 3; }))
      << "a change still being read keeps the timer going";
  EXPECT_EQ(manager->clipboardItems().first()->content(), "still read");
}

// The changes a burst left waiting are taken in one turn, and the application of the active
// window is asked for once in it: each change of the turn came before it began. The next turn
// asks again.
TEST_F(QueuedCaptureControlTest, OneTurnOverWaitingChangesAsksForTheActiveApplicationOnce) {
  int asked = 0;
  QString front = QStringLiteral("org.gnome.TextEditor");
  PasteboardCapture::Services services;
  services.frontmostApplication = [&] {
    ++asked;
    RunningApplication app;
    app.bundleIdentifier = front;
    return std::optional<RunningApplication>(app);
  };
  PasteboardCaptureControl asking{pasteboard, services};
  ASSERT_TRUE(loadStack());
  UserDefaults::standard().set("appEnabled", true);
  manager = std::make_unique<ClipboardManager>(&asking);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !manager->isLoadingFromStorage(); }));
  ASSERT_TRUE(asking.isPolling());

  for (int i = 0; i < 20; ++i) pasteboard.copy(QStringLiteral("waiting %1").arg(i));
  asked = 0;
  asking.finishPendingCaptures(*manager);  // every waiting change in one turn
  ASSERT_EQ(manager->clipboardItems().size(), 20);
  EXPECT_EQ(asked, 1);
  for (const ClipboardItemPtr& item : manager->clipboardItems())
    EXPECT_EQ(item->sourceAppBundleIdentifier(), QStringLiteral("org.gnome.TextEditor"));

  front = QStringLiteral("org.kde.kate");
  pasteboard.copy(QStringLiteral("after the switch"));
  pasteboard.announce();
  ASSERT_EQ(manager->clipboardItems().size(), 21);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(manager->clipboardItems().first()->sourceAppBundleIdentifier(),
            QStringLiteral("org.kde.kate"));
  // Outside a turn (a tick of its own) it is asked each time.
  pasteboard.copy(QStringLiteral("ticked"));
  asking.tick(*manager);
  EXPECT_EQ(asked, 3);
  manager.reset();  // before the control it captures with
}
