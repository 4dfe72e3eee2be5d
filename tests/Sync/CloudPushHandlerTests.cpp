// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QPointer>

#include "Items/AppNotifications.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryCloudDatabase.h"
#include "Sync/SyncDebugHelper.h"
#include "Sync/CloudMirrorRecordCoding.h"
#include "Sync/CloudPushHandler.h"

namespace {

// These tests drive a push handler with a hand-moved clock and an in-memory cloud, and check what
// it logs, stores and schedules for each notification. The fixture hands the handler callbacks in
// place of real services: some raise counters, while refresh and merge reach a history manager if
// the test has made one. A push is followed by moving the clock and then reading the counters and
// the captured debug log. Since work hangs on that clock, nothing scheduled can be expected before
// the clock is advanced, if only by zero.
class PushHandlerTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    // The guarded pointer turns null once the database is destroyed, so a late call gets null and
    // not a dangling address.
    helper.setDatabaseProvider([db = QPointer<CloudDatabase>(&database)]() -> CloudDatabase* { return db.data(); });
    helper.setDeletionJournalProvider([] { return QSet<QString>(); });
    CloudPushHandler::Services services;
    services.refreshHistory = [this] {
      // Tests that never call makeManager() leave this null; the refresh step then does nothing
      // here, though the handler's own log lines can still be counted.
      if (manager) manager->loader().refreshFromStorage();
    };
    services.mergeFetchedItems = [this](const ClipboardItemList& items, const QString& source) {
      if (manager) manager->directCloudFallbackMerge(items, source);
    };
    services.forceImportCycle = [this] { ++forcedImports; };
    services.processPersistentHistory = [this] { ++historyRuns; };
    services.setupSubscriptions = [this] { ++subscriptionSetups; };
    services.debugHelper = &helper;
    handler = std::make_unique<CloudPushHandler>(services);
    captureDebugLog();
  }
  void TearDown() override {
    // The handler goes first, because its callbacks capture this fixture and reach the manager
    // that the base class looks after.
    handler.reset();
    HistoryTest::TearDown();
  }

  int debugLines(const QString& text) {
    // Pending events run first so that messages still queued are counted. The result is the number
    // of entries containing the text, not the number of occurrences.
    TestEnvironment::processEvents();
    int count = 0;
    for (const DebugLogEntry& entry : DebugLogCapture::shared().entries())
      if (entry.message.contains(text)) ++count;
    return count;
  }

  QVariantMap ourPayload() const {
    return database.makeNotificationPayload(QStringLiteral("Zelkora-DatabaseChanges"));
  }

  // Declared before the helper and the handler, so it is destroyed after both of them.
  MemoryCloudDatabase database;
  SyncDebugHelper helper;
  std::unique_ptr<CloudPushHandler> handler;
  // GoogleTest builds a new fixture object for each test, so the counters start at zero without a
  // reset.
  int forcedImports = 0;
  int historyRuns = 0;
  int subscriptionSetups = 0;
};

// Each refresh step of the timeline logs this once, which lets tests count refreshes even without
// a manager.
const QString kRefreshLine = QStringLiteral("[SYNC] 🔄 Refreshing clipboard data from cloud database");

}  // namespace

TEST_F(PushHandlerTest, OnlyOurExactPayloadCountsAsACloudPush) {
  QVariantMap silent{{"aps", QVariantMap{{"content-available", qint64(1)}}}};
  QVariantMap ck = silent;
  ck.insert(QStringLiteral("ck"), QVariantMap{{"met", QVariantMap{{"zid", "x"}}}});
  QVariantMap flagged{{"cloudkit", true}, {"x-ck-hint", 1}};
  // The right key with a plain string under it must still be refused: the presence of the key is
  // not enough.
  QVariantMap wrongShape{{CloudDatabase::notificationKey(), QStringLiteral("database")}};
  EXPECT_FALSE(handler->isCloudNotification(silent));
  EXPECT_FALSE(handler->isCloudNotification(ck));
  EXPECT_FALSE(handler->isCloudNotification(flagged));
  EXPECT_FALSE(handler->isCloudNotification(wrongShape));
  EXPECT_TRUE(handler->isCloudNotification(ourPayload()));

  // A silent push that is not ours is logged and starts nothing.
  handler->didReceiveRemoteNotification(silent);
  // Five seconds lies past the last timeline step at four, so a zero count means nothing was
  // scheduled, not that it is still to come.
  clock.advance(5000);
  EXPECT_EQ(forcedImports, 0);
  const auto log = defaults->arrayValue(QStringLiteral("RemoteNotificationLog"));
  ASSERT_TRUE(log && log->size() == 1);
  const QVariantMap entry = log->first().toMap();
  EXPECT_EQ(entry.value("isCloudKit"), QVariant(false));
  EXPECT_EQ(entry.value("payload").toMap(), silent);
  EXPECT_EQ(debugLines(QStringLiteral("[PUSH] ========== Silent notification received")), 1);
}

TEST_F(PushHandlerTest, PushLogKeepsTheNewestFifty) {
  // A value of the wrong type already sits under the key; logging has to replace it with a list
  // and not give up.
  defaults->set(QStringLiteral("RemoteNotificationLog"), QStringLiteral("not a list"));
  // Payloads 0 to 50 make 51 entries. With room for 50 the oldest, 0, drops out, leaving 1 first
  // and 50 last.
  for (int i = 0; i < 51; ++i) {
    QVariantMap payload{{"n", qint64(i)}};
    handler->logRemoteNotification(payload);
    clock.advance(1000);
  }
  const auto log = defaults->arrayValue(QStringLiteral("RemoteNotificationLog"));
  ASSERT_TRUE(log);
  ASSERT_EQ(log->size(), 50);
  EXPECT_EQ(log->first().toMap().value("payload").toMap().value("n"), QVariant(qint64(1)));
  EXPECT_EQ(log->last().toMap().value("payload").toMap().value("n"), QVariant(qint64(50)));
  const QVariantMap last = log->last().toMap();
  // The loop moves the clock one second after each entry, the last included, so that entry is
  // stamped one second before now. Milliseconds divided by 1000.0 give seconds with their
  // fraction.
  EXPECT_DOUBLE_EQ(last.value("timestamp").toDouble(),
                   double(clock.now().addSecs(-1).toMSecsSinceEpoch()) / 1000.0);
  EXPECT_FALSE(last.value("timestampString").toString().isEmpty());
}

TEST_F(PushHandlerTest, DeviceTokenIsStoredAsLowerCaseHex) {
  // Thirteen bytes in mixed case, giving 26 digits when stored; the FF shows the change to lower
  // case.
  const QByteArray token = QByteArray::fromHex("00ab0cFF10203040506070809a");
  handler->didRegisterForRemoteNotificationsWithDeviceToken(token);
  EXPECT_EQ(defaults->stringValue(QStringLiteral("DeviceTokenString")),
            QStringLiteral("00ab0cff10203040506070809a"));
  EXPECT_EQ(defaults->dateValue(QStringLiteral("DeviceTokenRegistrationDate")), clock.now());
  EXPECT_EQ(subscriptionSetups, 1);
  // The searched prefix is the first 8 bytes, 16 digits. With a trailing space it matches no
  // entry; the next check drops the space and finds the one line.
  EXPECT_EQ(debugLines(QStringLiteral("tokenPrefix=00ab0cff10203040 ")), 0);
  EXPECT_EQ(
      debugLines(QStringLiteral("didRegisterForRemoteNotifications tokenPrefix=00ab0cff10203040")),
      1);
  // A byte below 16 keeps its leading zero: 0a, not a.
  EXPECT_EQ(CloudPushHandler::hexByteStrings(QByteArray::fromHex("0aff")),
            (QStringList{"0a", "ff"}));

  handler->didFailToRegisterForRemoteNotificationsWithError(
      CloudError::make(1, QStringLiteral("no valid 'aps-environment' entitlement")));
  EXPECT_EQ(debugLines(QStringLiteral("Push notifications not configured in provisioning profile")),
            1);
  // A failure keeps the stored token.
  EXPECT_TRUE(defaults->stringValue(QStringLiteral("DeviceTokenString")));
}

TEST_F(PushHandlerTest, SyncOffRegistersNothing) {
  defaults->set(QStringLiteral("isCloudKitSyncEnabled"), false);
  // The notification center is shared, so the count is compared with its earlier value and not
  // with zero.
  const int observersBefore =
      NotificationCenter::defaultCenter().observerCount(AppNotifications::cloudItemsDeleted());
  handler->setupCloudNotifications(&database);
  // Gives a queued registration the chance to happen; without it the checks below could pass
  // merely by running too early.
  TestEnvironment::processEvents();
  EXPECT_FALSE(handler->isRegistered());
  EXPECT_EQ(subscriptionSetups, 0);
  EXPECT_EQ(
      NotificationCenter::defaultCenter().observerCount(AppNotifications::cloudItemsDeleted()),
      observersBefore);
}

TEST_F(PushHandlerTest, PushTimelineRunsAtZeroOneAndAHalfAndFourSeconds) {
  // Needed before the push: without a manager the merge callback drops the fetched items and the
  // last wait would time out.
  makeManager();
  // The subscription the subscription manager keeps: changes arrive as silent pushes.
  CloudSubscription subscription;
  subscription.subscriptionID = QStringLiteral("Zelkora-DatabaseChanges");
  subscription.notificationInfo = CloudNotificationInfo{true, false, std::nullopt};
  bool saved = false;
  // Saving answers later, so the test waits; the subscription has to exist before the remote
  // change for a push to be sent.
  database.saveSubscription(subscription, [&](auto, auto) { saved = true; });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return saved; }));
  handler->setupCloudNotifications(&database);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return handler->isRegistered(); }));
  EXPECT_EQ(subscriptionSetups, 2);  // at registration and when the token arrived
  EXPECT_TRUE(defaults->stringValue(QStringLiteral("DeviceTokenString")));

  // Another instance writes a record; its push reaches us through the database.
  const QUuid id = QUuid::createUuid();
  // The record name and CD_id carry the same id, which is also the one looked up in the history
  // below.
  CloudRecord record(QString::fromLatin1(CloudMirrorRecordCoding::kRecordType),
                     id.toString(QUuid::WithoutBraces));
  record.setValue(QStringLiteral("CD_id"), id.toString(QUuid::WithoutBraces));
  record.setValue(QStringLiteral("CD_content"), QStringLiteral("from the other instance"));
  record.setValue(QStringLiteral("CD_date"), clock.now());
  database.simulateRemoteChange({record});
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    return debugLines(QStringLiteral("[SYNC PUSH] ========== cloud database notification handled")) ==
           1;
  }));

  // Advancing by zero runs what is due now without moving time: one import and one history pass,
  // but no refresh yet.
  clock.advance(0);
  EXPECT_EQ(forcedImports, 1);
  EXPECT_EQ(historyRuns, 1);
  EXPECT_EQ(debugLines(kRefreshLine), 0);

  // Stops 1 ms short of 1.5 s, then steps onto it, so the refresh is shown to come neither early
  // nor late.
  clock.advance(1499);
  EXPECT_EQ(debugLines(kRefreshLine), 0);
  clock.advance(1);
  EXPECT_EQ(debugLines(kRefreshLine), 1);
  EXPECT_EQ(historyRuns, 1);

  // 1500 + 2499 = 3999 ms, still before the last step. The record is not in the history yet, so
  // the refresh at 1.5 s did not bring it in.
  clock.advance(2499);
  EXPECT_EQ(historyRuns, 1);
  EXPECT_EQ(manager->indexOfItem(id), -1);
  clock.advance(1);
  EXPECT_EQ(historyRuns, 2);
  EXPECT_EQ(debugLines(kRefreshLine), 2);
  // The direct fetch puts the new record into the history before any import.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return manager->indexOfItem(id) >= 0; }));
  EXPECT_EQ(manager->syncResult().kind, ClipboardManager::SyncResult::Kind::success);
  EXPECT_EQ(forcedImports, 1);
}

// A second push neither cancels nor absorbs the first. With pushes at 0 and 500 ms, refreshes come
// at 1500 and 2000, then at 4000 and 4500, both inside the final advance to 5000. Two history
// passes and two refreshes per push make four of each.
TEST_F(PushHandlerTest, OverlappingPushesEachRunTheirOwnTimeline) {
  handler->handleCloudNotification(ourPayload());
  clock.advance(500);
  handler->handleCloudNotification(ourPayload());
  clock.advance(0);
  EXPECT_EQ(forcedImports, 2);
  clock.advance(1000);  // 1.5 s after the first
  EXPECT_EQ(debugLines(kRefreshLine), 1);
  clock.advance(500);
  EXPECT_EQ(debugLines(kRefreshLine), 2);
  clock.advance(3000);
  EXPECT_EQ(historyRuns, 4);
  EXPECT_EQ(debugLines(kRefreshLine), 4);
}

TEST_F(PushHandlerTest, DeletionNotificationAndForegroundPayloads) {
  handler->handleCloudDeletion({AppNotifications::cloudItemsDeleted(),
                                   nullptr,
                                   {{"deletedIds", QVariantList{QVariant(QUuid::createUuid()),
                                                                QVariant(QUuid::createUuid())}}}});
  EXPECT_EQ(debugLines(QStringLiteral("Handling deletion notification for 2 items")), 1);
  // Without a deletedIds entry no further line is logged, so the count stays at the 1 from the
  // call above.
  handler->handleCloudDeletion({AppNotifications::cloudItemsDeleted(), nullptr, {}});
  EXPECT_EQ(debugLines(QStringLiteral("Handling deletion notification")), 1);

  // Presenting a local notification must not start a sync, while a response carrying our payload
  // must; the single import after both calls shows the two together.
  handler->willPresentNotification(QStringLiteral("local-1"), {{"kind", "copy"}});
  handler->didReceiveNotificationResponse(QStringLiteral("open"), ourPayload());
  clock.advance(0);
  EXPECT_EQ(forcedImports, 1);
}
