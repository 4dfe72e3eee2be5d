// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QThread>
#include <thread>
#include <vector>

#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/TestEnvironment.h"

using DebugConfig::LogType;

namespace {

// Drives one process-wide log capture through its gates, its ring of entries and its exports. An
// entry logged through `log` is kept only when the capture is both enabled, a setting stored in
// the user defaults, and capturing. Starting, clearing and calls from other threads take effect on
// a later turn of the main queue, so the tests pump events between an action and its check.
// Disabling acts at once. The tests share that one instance, and their first checks hold only if
// it is fresh when each begins.
const QString kKey = QStringLiteral("debugLogCaptureEnabled");

// Enables the shared capture and starts it, as the debug-log window does.
DebugLogCapture& runningCapture() {
  auto& capture = DebugLogCapture::shared();
  // Enabling must come first: a start requested while disabled is dropped and is not picked up
  // later.
  capture.setEnabled(true);
  capture.startCapturing();
  // The start takes effect on the next main-queue turn; without this pump the check below would
  // fail.
  TestEnvironment::processEvents();
  EXPECT_TRUE(capture.isCapturing());
  return capture;
}

// Reduces entries to their texts, in order, because ids are random and timestamps vary between
// runs.
QStringList messages(const QList<DebugLogEntry>& entries) {
  QStringList result;
  for (const auto& entry : entries) result.append(entry.message);
  return result;
}

// Builds an entry with a chosen time of day, in local time, so that the exported stamp can be
// compared as literal text.
DebugLogEntry entryAt(int h, int m, int s, int ms, LogType category, const QString& message) {
  return DebugLogEntry{QUuid::createUuid(), QDateTime(QDate(2026, 3, 14), QTime(h, m, s, ms)),
                       category, message};
}

}  // namespace

TEST(DebugConfig, CasesInOrderWithTheirDisplayNames) {
  // Compared index by index, so the order counts as much as the names; a new category needs a row
  // at its own position here.
  const std::vector<std::pair<LogType, const char*>> expected = {
      {LogType::startup, "Startup"},
      {LogType::appDelegate, "AppDelegate"},
      {LogType::general, "General"},
      {LogType::popup, "Popup"},
      {LogType::hotkey, "Hotkey"},
      {LogType::statusBar, "StatusBar"},
      {LogType::scrollPerformance, "Scroll"},
      {LogType::clipboard, "Clipboard"},
      {LogType::sync, "Sync"},
      {LogType::analytics, "Analytics"},
      {LogType::dragDrop, "DragDrop"},
      {LogType::settings, "Settings"},
      {LogType::window, "Window"},
      {LogType::store, "Store"},
      {LogType::pasteboard, "Pasteboard"},
      {LogType::ui, "UI"},
      {LogType::hover, "Hover"},
      {LogType::accessibility, "A11y"},
      {LogType::importExport, "Import/Export"},
      {LogType::transformation, "Transform"},
      {LogType::linkDetection, "LinkDetect"},
      {LogType::autoHide, "AutoHide"},
  };
  const auto& cases = DebugConfig::allCases();
  // Stops the test on a length mismatch, since the loop indexes `expected` by positions in
  // `cases`.
  ASSERT_EQ(cases.size(), expected.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i], expected[i].first) << i;
    EXPECT_EQ(DebugConfig::displayName(cases[i]), QString::fromUtf8(expected[i].second)) << i;
  }
}

TEST(DebugLogCapture, StartsDisabledAndRecordsNothing) {
  auto& capture = DebugLogCapture::shared();
  EXPECT_FALSE(capture.isEnabled());
  EXPECT_FALSE(capture.isCapturing());
  capture.log(LogType::general, QStringLiteral("lost"));
  // Asking to start while disabled has no effect, even after the queue has run, so the second
  // message is lost like the first.
  capture.startCapturing();
  TestEnvironment::processEvents();
  EXPECT_FALSE(capture.isCapturing());
  capture.log(LogType::general, QStringLiteral("lost"));
  EXPECT_EQ(capture.entryCount(), 0);
}

TEST(DebugLogCapture, ReadsTheStoredSettingAtCreation) {
  // Has to be stored before the first `shared()` call of the test, because the setting is read
  // when the capture is created.
  UserDefaults::standard().set(kKey, true);
  EXPECT_TRUE(DebugLogCapture::shared().isEnabled());
  // The stored setting only enables; capturing still needs its own start.
  EXPECT_FALSE(DebugLogCapture::shared().isCapturing());
}

TEST(DebugLogCapture, RecordsOnlyWhileEnabledAndCapturing) {
  auto& capture = DebugLogCapture::shared();
  capture.setEnabled(true);
  EXPECT_TRUE(capture.isEnabled());
  // Comparing with an optional tells a stored true from a key that was never written.
  EXPECT_EQ(UserDefaults::standard().boolValue(kKey), std::optional<bool>(true));

  // Enabled but not yet started: this message is dropped, which the count of 1 further down
  // confirms.
  capture.log(LogType::general, QStringLiteral("before start"));
  capture.startCapturing();
  EXPECT_FALSE(capture.isCapturing()) << "capture starts on the next main-queue turn";
  TestEnvironment::processEvents();
  ASSERT_TRUE(capture.isCapturing());

  // The spaces and the newline at the ends show that messages are not trimmed.
  capture.log(LogType::clipboard, QStringLiteral("  kept as is \n"));
  ASSERT_EQ(capture.entryCount(), 1) << "a main-thread call is recorded at once";
  const DebugLogEntry entry = capture.entries().first();
  EXPECT_EQ(entry.message, QStringLiteral("  kept as is \n"));
  EXPECT_EQ(entry.category, LogType::clipboard);
  EXPECT_FALSE(entry.id.isNull());

  capture.stopCapturing();
  TestEnvironment::processEvents();
  capture.log(LogType::general, QStringLiteral("after stop"));
  EXPECT_EQ(messages(capture.entries()), QStringList{QStringLiteral("  kept as is \n")})
      << "stopping keeps the entries and adds nothing new";
}

TEST(DebugLogCapture, StartWhileDisabledStaysOffAfterEnabling) {
  auto& capture = DebugLogCapture::shared();
  // The request is judged when it is made. If only the queued turn looked at the setting, it would
  // find it already on and start capturing.
  capture.startCapturing();
  capture.setEnabled(true);
  TestEnvironment::processEvents();
  EXPECT_TRUE(capture.isEnabled());
  EXPECT_FALSE(capture.isCapturing());
}

TEST(DebugLogCapture, DisablingDropsEntriesAndStopsCaptureForGood) {
  auto& capture = runningCapture();
  capture.log(LogType::general, QStringLiteral("one"));
  // No events are pumped before the checks below: disabling has to stop capture, empty the list
  // and store the setting within the call.
  capture.setEnabled(false);
  EXPECT_FALSE(capture.isEnabled());
  EXPECT_FALSE(capture.isCapturing());
  EXPECT_EQ(capture.entryCount(), 0);
  EXPECT_EQ(UserDefaults::standard().boolValue(kKey), std::optional<bool>(false));

  // Enabling again does not resume the earlier capture; a new start would be needed.
  capture.setEnabled(true);
  TestEnvironment::processEvents();
  capture.log(LogType::general, QStringLiteral("two"));
  EXPECT_FALSE(capture.isCapturing());
  EXPECT_EQ(capture.entryCount(), 0);
}

TEST(DebugLogCapture, KeepsTheNewestThousandInOrder) {
  auto& capture = runningCapture();
  // Fills the ring exactly, 0 to 999, with nothing dropped yet.
  for (int i = 0; i < 1000; ++i) capture.log(LogType::general, QString::number(i));
  EXPECT_EQ(capture.entryCount(), 1000);
  capture.log(LogType::general, QStringLiteral("1000"));
  QStringList got = messages(capture.entries());
  ASSERT_EQ(got.size(), 1000);
  EXPECT_EQ(got.first(), QStringLiteral("1")) << "the 1001st entry pushes out the oldest";
  EXPECT_EQ(got.last(), QStringLiteral("1000"));

  // Wrap the ring several times; order must hold across the wrap points.
  for (int i = 1001; i < 3750; ++i) capture.log(LogType::general, QString::number(i));
  got = messages(capture.entries());
  ASSERT_EQ(got.size(), 1000);
  // 3750 messages, 0 to 3749, have been logged by now, so the newest 1000 run from 2750 to 3749.
  for (int i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], QString::number(2750 + i)) << i;

  capture.clearEntries();
  EXPECT_EQ(capture.entryCount(), 1000) << "clearing happens on the next main-queue turn";
  TestEnvironment::processEvents();
  EXPECT_EQ(capture.entryCount(), 0);
  capture.log(LogType::general, QStringLiteral("after clear"));
  EXPECT_EQ(messages(capture.entries()), QStringList{QStringLiteral("after clear")});
}

TEST(DebugLogCapture, FiltersByCategoryAndCaseInsensitiveText) {
  auto& capture = runningCapture();
  capture.log(LogType::clipboard, QStringLiteral("Copied TEXT item"));
  capture.log(LogType::store, QStringLiteral("sync text done"));
  capture.log(LogType::clipboard, QStringLiteral("image saved"));
  // Has the word "Clipboard" in its text but belongs to another category, so a filter on the
  // clipboard category must leave it out.
  capture.log(LogType::hotkey, QStringLiteral("Clipboard hotkey"));

  // An empty category set lets every category through and an empty text matches every message;
  // when both are given, an entry must pass both.
  struct Case {
    QSet<LogType> categories;
    QString text;
    QStringList expected;
  };
  const std::vector<Case> cases = {
      {{}, {}, {"Copied TEXT item", "sync text done", "image saved", "Clipboard hotkey"}},
      {{}, "text", {"Copied TEXT item", "sync text done"}},
      {{LogType::clipboard}, {}, {"Copied TEXT item", "image saved"}},
      {{LogType::clipboard}, "TeXt", {"Copied TEXT item"}},
      {{LogType::clipboard, LogType::hotkey},
       {},
       {"Copied TEXT item", "image saved", "Clipboard hotkey"}},
      // The display name is not searched; a text of spaces is a real filter.
      {{}, "Store", {}},
      {{}, " ", {"Copied TEXT item", "sync text done", "image saved", "Clipboard hotkey"}},
      {{}, "  ", {}},
  };
  for (const Case& c : cases) {
    // Filters stay set on the capture, so each case sets both and inherits nothing from the one
    // before.
    capture.setSelectedCategories(c.categories);
    capture.setFilterText(c.text);
    EXPECT_EQ(messages(capture.filteredEntries()), c.expected) << c.text.toStdString();
  }
}

TEST(DebugLogCapture, ExportsOneLinePerFilteredEntry) {
  auto& capture = DebugLogCapture::shared();
  EXPECT_EQ(capture.exportText(), QString());

  // Goes in directly although capture was never enabled or started: `appendEntry` is not subject
  // to the checks that `log` makes.
  capture.appendEntry(entryAt(9, 5, 7, 42, LogType::importExport, QStringLiteral("exported 3")));
  EXPECT_EQ(capture.exportText(), QStringLiteral("[09:05:07.042] [Import/Export] exported 3"));

  capture.appendEntry(
      entryAt(23, 59, 59, 999, LogType::accessibility, QStringLiteral("first line\nsecond line")));
  // An empty message still gets its stamp and category, so its line ends in the space after the
  // bracket. Entries are joined by newlines, with none after the last.
  capture.appendEntry(entryAt(0, 0, 0, 0, LogType::scrollPerformance, QString()));
  EXPECT_EQ(capture.exportText(), QStringLiteral("[09:05:07.042] [Import/Export] exported 3\n"
                                                 "[23:59:59.999] [A11y] first line\nsecond line\n"
                                                 "[00:00:00.000] [Scroll] "));

  // The export follows the same filters as the filtered list, and a message's own line break is
  // kept as it is.
  capture.setSelectedCategories({LogType::accessibility});
  EXPECT_EQ(capture.exportText(), QStringLiteral("[23:59:59.999] [A11y] first line\nsecond line"));
}

TEST(DebugLogCapture, BackgroundCallsArriveThroughTheMainQueueStampedAtTheCall) {
  MemoryClock clock(QDateTime(QDate(2026, 1, 2), QTime(10, 0, 0)));
  Clock::setShared(&clock);
  auto& capture = runningCapture();
  const QDateTime callTime = clock.now();

  std::thread worker([&] { capture.log(LogType::store, QStringLiteral("from worker")); });
  // After the join the call has surely returned, so the count of 0 shows that the entry is waiting
  // for the main queue and not for the thread.
  worker.join();
  EXPECT_EQ(capture.entryCount(), 0) << "nothing before the main queue has run";

  // Moves the time between call and delivery; an entry stamped on arrival would differ from
  // `callTime`.
  clock.advance(5000);
  TestEnvironment::processEvents();
  ASSERT_EQ(capture.entryCount(), 1);
  EXPECT_EQ(capture.entries().first().timestamp, callTime);
  // The clock is a local of this test and must not stay installed after it is destroyed.
  Clock::setShared(nullptr);
}

TEST(DebugLogCapture, ConcurrentLoggingKeepsEachThreadsOrder) {
  auto& capture = runningCapture();
  constexpr int kThreads = 8;
  constexpr int kPerThread = 120;  // 960 entries: every one stays
  std::vector<std::thread> threads;
  std::atomic<bool> reading{true};
  // A reader on another thread while the main thread appends.
  std::thread reader([&] {
    while (reading.load()) (void)capture.filteredEntries();
  });
  for (int t = 0; t < kThreads; ++t) {
    // `t` is captured by value because the loop changes it while earlier threads are still
    // running.
    threads.emplace_back([&capture, t] {
      for (int i = 0; i < kPerThread; ++i)
        capture.log(LogType::general, QStringLiteral("%1:%2").arg(t).arg(i));
    });
  }
  for (auto& thread : threads) thread.join();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    // All tasks have run once the newest 1000 are in and the queue is drained.
    TestEnvironment::processEvents();
    return capture.entryCount() == kThreads * kPerThread;
  }));
  TestEnvironment::processEvents();
  // Must be cleared before the join, or the reader would loop forever.
  reading = false;
  reader.join();

  const QList<DebugLogEntry> entries = capture.entries();
  ASSERT_EQ(entries.size(), kThreads * kPerThread);
  // Starts at -1 so that each thread's first index, 0, passes the strictly-greater check.
  std::vector<int> last(kThreads, -1);
  QSet<QUuid> ids;
  for (const auto& entry : entries) {
    const QStringList parts = entry.message.split(QLatin1Char(':'));
    ASSERT_EQ(parts.size(), 2);
    const int t = parts[0].toInt();
    const int i = parts[1].toInt();
    // Threads may interleave freely; only the order within one thread is fixed. Strictly rising
    // indexes also rule out duplicates, so with 960 entries in all, each thread has its full 120.
    EXPECT_GT(i, last[t]) << "thread " << t << " out of order";
    last[t] = i;
    ids.insert(entry.id);
  }
  EXPECT_EQ(ids.size(), entries.size()) << "every entry has its own id";
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(last[t], kPerThread - 1) << t;

  // More from a worker thread fill the ring; the oldest go.
  std::thread([&capture] {
    for (int i = 0; i < 100; ++i) capture.log(LogType::general, QStringLiteral("more %1").arg(i));
  }).join();
  TestEnvironment::processEvents();
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return capture.entries().last().message == QStringLiteral("more 99"); }));
  EXPECT_EQ(capture.entryCount(), 1000);
  // 960 + 100 = 1060 entries, so the oldest 60 are pushed out and the former index 60 is now
  // first. `entries` is a list taken before the new messages, so it still holds the dropped ones.
  EXPECT_EQ(capture.entries().first().id, entries[60].id);
}
