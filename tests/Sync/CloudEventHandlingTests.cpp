// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Items/AppNotifications.h"
#include "Store/MirrorEvent.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/StoreTestSupport.h"

// The stack's handling of remote changes and of the mirror's events.
class CloudEventHandlingTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // An empty store, also when other tests of this program ran before in the same process.
    QDir(productFolder()).removeRecursively();
    ASSERT_TRUE(loadStack());
    stack->setupRemoteChangeNotifications();
    NotificationCenter::defaultCenter().addObserver(
        AppNotifications::cloudDataChanged(), &observer,
        [this](const Notification& n) { announcements.append(n.userInfo); });
  }
  void TearDown() override {
    NotificationCenter::defaultCenter().removeObservers(&observer);
    Clock::setShared(nullptr);
    StoreTest::TearDown();
  }

  void remoteChange(const QVariant& token) {
    QVariantMap info;
    if (token.isValid()) info.insert(QStringLiteral("historyToken"), token);
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(HistoryStore::kRemoteChangeNotification), stack.get(), info);
  }

  void postEvent(MirrorEvent::Type type, bool finished,
                 std::optional<QString> error = std::nullopt) {
    MirrorEvent event;
    event.type = type;
    event.identifier = QUuid::createUuid();
    event.startDate = QDateTime::currentDateTimeUtc();
    if (finished) event.endDate = event.startDate;
    event.succeeded = !error;
    event.error = error;
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(MirrorEvent::kEventChangedNotification), stack.get(),
        {{QStringLiteral("event"), event.toVariantMap()}});
  }

  // Lets the queued posts and the history pass run.
  void drain() {
    for (int i = 0; i < 3; ++i) {
      stack->saveQueue().waitUntilIdle();
      TestEnvironment::processEvents();
    }
  }

  int postsFrom(const QString& source) const {
    int count = 0;
    for (const QVariantMap& info : announcements)
      if (info.value(QStringLiteral("source")).toString() == source) ++count;
    return count;
  }

  QObject observer;
  QList<QVariantMap> announcements;
};

TEST_F(CloudEventHandlingTest, ANotificationStormWithOneTokenIsDroppedFromTheFourthOn) {
  testing::internal::CaptureStdout();
  remoteChange(qint64(7));   // A: count 1
  remoteChange(QVariant());  // no token: neither continues nor ends the run
  remoteChange(qint64(7));   // 2
  remoteChange(qint64(7));   // 3
  remoteChange(qint64(7));   // 4: dropped
  EXPECT_EQ(stack->tokenRepeatCount(), 4);
  remoteChange(qint64(8));  // B: a new run
  remoteChange(qint64(7));  // A again: a new run, not a storm
  drain();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(postsFrom(QStringLiteral("remote_change")), 5);
  EXPECT_NE(out.find("Notification storm detected - ignoring repeated sync request (count: 4)"),
            std::string::npos);
  EXPECT_EQ(stack->tokenRepeatCount(), 1);
  const QVariantMap& first = announcements.first();
  EXPECT_EQ(first.value("has_new_token"), QVariant(true));
  EXPECT_EQ(first.value("check_for_deletions"), QVariant(true));
}

TEST_F(CloudEventHandlingTest, TheHistoryPassCountsItemDeletionsAndKeepsItsPosition) {
  DebugLogCapture::shared().setEnabled(true);
  DebugLogCapture::shared().startCapturing();
  ASSERT_TRUE(TestEnvironment::waitUntil([] { return DebugLogCapture::shared().isCapturing(); }));
  StoreConnection& context = stack->mainConnection();
  StoredClipboardItem item = textItem(QStringLiteral("short-lived"));
  context.insert(item);
  ASSERT_TRUE(context.save());
  context.remove(item);
  ASSERT_TRUE(context.save());
  StoredCategory category;
  category.id = QUuid::createUuid();
  category.name = QStringLiteral("Work");
  context.insert(category);
  ASSERT_TRUE(context.save());
  context.remove(category);  // a deleted category is not an item deletion
  ASSERT_TRUE(context.save());

  remoteChange(stack->currentHistoryToken());
  drain();
  EXPECT_EQ(stack->lastProcessedHistoryToken(), stack->currentHistoryToken());
  EXPECT_EQ(defaults->integerValue(Settings::storeProcessedHistoryToken.key()),
            stack->currentHistoryToken());
  QStringList lines;
  for (const DebugLogEntry& entry : DebugLogCapture::shared().entries())
    lines.append(entry.message);
  EXPECT_TRUE(lines.contains(QStringLiteral(
      "📚 [Store] History summary clipboardChanges=2 inserted=2 updated=0 "
      "deleted=1")))
      << lines.join('\n').toStdString();
  EXPECT_TRUE(
      lines.contains(QStringLiteral("🗑️ [DELETIONS] Detected 1 deletions from cloud database")));
  for (const QString& line : lines) EXPECT_FALSE(line.contains(QStringLiteral("short-lived")));

  // Nothing new: the position stays.
  const qint64 position = *stack->lastProcessedHistoryToken();
  remoteChange(stack->currentHistoryToken() + 1);
  drain();
  EXPECT_EQ(stack->lastProcessedHistoryToken(), position);
  DebugLogCapture::shared().stopCapturing();
}

TEST_F(CloudEventHandlingTest, FinishedImportsAnnounceAndImportLinesAreThrottled) {
  MemoryClock clock(QDateTime::currentDateTimeUtc());
  Clock::setShared(&clock);
  testing::internal::CaptureStdout();
  postEvent(MirrorEvent::Type::import, false);  // printed
  clock.advance(2000);
  postEvent(MirrorEvent::Type::import, true);  // swallowed, still announced
  EXPECT_EQ(stack->suppressedImportCount(), 1);
  postEvent(MirrorEvent::Type::import, true, QStringLiteral("The network is down"));
  clock.advance(301000);
  postEvent(MirrorEvent::Type::import, true);  // printed with the suppressed count
  postEvent(MirrorEvent::Type::export_, false);
  postEvent(MirrorEvent::Type::export_, true);
  postEvent(MirrorEvent::Type::setup, false);
  NotificationCenter::defaultCenter().post(
      QString::fromLatin1(MirrorEvent::kEventChangedNotification), stack.get(), {});
  drain();
  const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
  EXPECT_EQ(out.count(QStringLiteral("📥 [SYNC] Cloud database import started")), 1);
  EXPECT_EQ(out.count(QStringLiteral("✅ [SYNC] Cloud database import completed - refreshing local data")),
            1);
  EXPECT_TRUE(out.contains(QStringLiteral(
      "✅ [SYNC] Cloud database import completed - refreshing local data (suppressed 2 similar events)")));
  EXPECT_TRUE(out.contains(QStringLiteral("❌ [SYNC] Cloud database import error: The network is down")));
  EXPECT_TRUE(
      out.contains(QStringLiteral("📤 [SYNC] Cloud database export started - uploading local changes")));
  EXPECT_TRUE(
      out.contains(QStringLiteral("✅ [SYNC] Cloud database export completed - local changes uploaded")));
  EXPECT_FALSE(out.contains(QStringLiteral("Cloud database setup completed")));
  EXPECT_TRUE(out.contains(
      QStringLiteral("⚠️ [SYNC] Cloud database event notification received without event data")));
  // Every finished import announces, the failed one too.
  EXPECT_EQ(postsFrom(QStringLiteral("sync_event")), 3);
  EXPECT_EQ(announcements.first().value("event_type"),
            QVariant(QStringLiteral("import_completed")));
}

TEST_F(CloudEventHandlingTest, SwitchingSyncOffAndOnRegistersTheObserversOnce) {
  int setups = 0, removals = 0;
  stack->setCloudToastObserverHooks([&](HistoryStore&) { ++setups; },
                                       [&](HistoryStore&) { ++removals; });
  defaults->set(QStringLiteral("isCloudKitSyncEnabled"), false);
  EXPECT_FALSE(stack->syncObserversRegistered());
  remoteChange(qint64(3));
  drain();
  EXPECT_EQ(postsFrom(QStringLiteral("remote_change")), 0);
  defaults->set(QStringLiteral("isCloudKitSyncEnabled"), true);
  stack->setupRemoteChangeNotifications();  // a second registration adds nothing
  EXPECT_TRUE(stack->syncObserversRegistered());
  EXPECT_EQ(setups, 1);
  EXPECT_EQ(removals, 1);
  remoteChange(qint64(3));
  drain();
  EXPECT_EQ(postsFrom(QStringLiteral("remote_change")), 1);
}
