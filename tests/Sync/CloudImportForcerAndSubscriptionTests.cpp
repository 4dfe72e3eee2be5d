// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagnostics/DebugLogCapture.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryCloudDatabase.h"
#include "Support/StoreTestSupport.h"
#include "Sync/SyncImportForcer.h"
#include "Sync/SyncSubscriptionManager.h"
#include "Sync/CloudStoreMirror.h"

class CloudImportForcerTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // An empty store, also when other tests of this program ran before in the same process.
    QDir(productFolder()).removeRecursively();
    ASSERT_TRUE(loadStack());
  }
  void TearDown() override {
    Clock::setShared(nullptr);
    StoreTest::TearDown();
  }
};

TEST_F(CloudImportForcerTest, RateLimitsToOneCycleInFiveSecondsAndLeavesNoRowBehind) {
  MemoryClock clock(QDateTime::currentDateTimeUtc());
  Clock::setShared(&clock);
  SyncImportForcer forcer(*stack);
  QList<bool> finished;
  QObject::connect(&forcer, &SyncImportForcer::temporaryChangeFinished,
                   [&](bool saved) { finished.append(saved); });

  // Sync off: skipped without moving the time stamp (the next call at the same instant runs).
  defaults->set(QStringLiteral("isCloudKitSyncEnabled"), false);
  forcer.forceImportCycle();
  defaults->set(QStringLiteral("isCloudKitSyncEnabled"), true);

  testing::internal::CaptureStdout();
  forcer.forceImportCycle();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return finished.size() == 1; }));
  EXPECT_TRUE(finished[0]);
  clock.advance(3000);
  forcer.forceImportCycle();  // too soon
  clock.advance(2000);
  forcer.forceImportCycle();  // exactly 5.0 s: still too soon
  clock.advance(1);
  forcer.forceImportCycle();  // runs
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return finished.size() == 2; }));
  clock.advance(1000);
  const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
  EXPECT_EQ(
      out.count(QStringLiteral("[CloudImportForcer] Skipping - too soon since last force")), 2);
  EXPECT_EQ(out.count(QStringLiteral("[CloudImportForcer] ✅ Created and deleted temp item")), 2);
  EXPECT_GE(
      out.count(QStringLiteral("[CloudImportForcer] 📥 Import should be processing now...")), 1);
  EXPECT_EQ(stack->mainConnection().count<StoredClipboardItem>(), 0);
}

TEST_F(CloudImportForcerTest, TheTemporaryRowNeverReachesTheCloud) {
  MemoryCloudDatabase cloud;
  CloudStoreMirror mirror(cloud, CloudStoreMirror::Options{nullptr, false});
  QString error;
  ASSERT_TRUE(mirror.start(*stack, &error));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return mirror.isIdle(); }));
  SyncImportForcer forcer(*stack);
  bool done = false;
  QObject::connect(&forcer, &SyncImportForcer::temporaryChangeFinished, [&] { done = true; });
  forcer.forceImportCycle();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
  mirror.requestExport(QStringLiteral("test"));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return mirror.isIdle(); }));
  EXPECT_EQ(mirror.stats().exportedRecords, 0);
  EXPECT_EQ(mirror.stats().exportedDeletions, 0);
  CloudQuery query;
  query.recordType = QStringLiteral("CD_ClipboardItem");
  int records = -1;
  cloud.performQuery(query, [&](QList<CloudRecord> found, std::optional<CloudError>) {
    records = int(found.size());
  });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return records >= 0; }));
  EXPECT_EQ(records, 0);
}

// ---- subscriptions ------------------------------------------------------------------------------

class CloudSubscriptionTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    DebugLogCapture::shared().setEnabled(true);
    DebugLogCapture::shared().startCapturing();
    ASSERT_TRUE(TestEnvironment::waitUntil([] { return DebugLogCapture::shared().isCapturing(); }));
    DebugLogCapture::shared().clearEntries();
  }
  void TearDown() override {
    DebugLogCapture::shared().stopCapturing();
    StoreTest::TearDown();
  }

  // One set-up run; the lines it logged.
  QStringList runSetup() {
    DebugLogCapture::shared().clearEntries();
    SyncSubscriptionManager manager([this] { return &cloud; });
    bool finished = false;
    QObject::connect(&manager, &SyncSubscriptionManager::finished, [&] { finished = true; });
    manager.setupSubscriptions();
    TestEnvironment::waitUntil([&] { return finished; }, 2000);
    TestEnvironment::processEvents();
    QStringList lines;
    for (const DebugLogEntry& entry : DebugLogCapture::shared().entries())
      lines.append(entry.message);
    return lines;
  }

  CloudSubscription stored() {
    std::optional<CloudSubscription> found;
    bool done = false;
    cloud.fetchSubscription(SyncSubscriptionManager::subscriptionID(),
                            [&](std::optional<CloudSubscription> s, std::optional<CloudError>) {
                              found = s;
                              done = true;
                            });
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
    EXPECT_TRUE(found);
    return found.value_or(CloudSubscription{});
  }

  void save(const CloudSubscription& subscription) {
    bool done = false;
    cloud.saveSubscription(subscription, [&](std::optional<CloudSubscription>,
                                             std::optional<CloudError>) { done = true; });
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
  }

  MemoryCloudDatabase cloud;
};

TEST_F(CloudSubscriptionTest, CreatesOneSilentDatabaseSubscriptionAndLeavesAGoodOneAlone) {
  QStringList lines = runSetup();
  for (const char* expected :
       {"[CloudSubscriptions] Creating new database subscription...",
        "[CloudSubscriptions] ✅ Database subscription created: Zelkora-DatabaseChanges",
        "[CloudSubscriptions] 📱 Silent notifications enabled: true"})
    EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << lines.join('\n').toStdString();
  CloudSubscription subscription = stored();
  EXPECT_EQ(subscription.kind, CloudSubscription::Kind::Database);
  ASSERT_TRUE(subscription.notificationInfo);
  EXPECT_TRUE(subscription.notificationInfo->shouldSendContentAvailable);
  EXPECT_FALSE(subscription.notificationInfo->shouldBadge);

  lines = runSetup();
  EXPECT_TRUE(lines.contains("[CloudSubscriptions] ✅ Subscription properly configured"));
}

TEST_F(CloudSubscriptionTest, RepairsOrReplacesASubscriptionThatWouldNotPushSilently) {
  struct Case {
    const char* name;
    CloudSubscription existing;
    const char* expectedLine;
  };
  CloudSubscription noInfo{SyncSubscriptionManager::subscriptionID(),
                           CloudSubscription::Kind::Database,
                           {},
                           std::nullopt};
  CloudSubscription badgeOnly = noInfo;
  badgeOnly.notificationInfo = CloudNotificationInfo{false, true, std::nullopt};
  CloudSubscription query = noInfo;
  query.kind = CloudSubscription::Kind::Query;
  query.recordType = QStringLiteral("CD_ClipboardItem");
  query.notificationInfo = CloudNotificationInfo{true, false, std::nullopt};
  for (const Case& test :
       {Case{"no info", noInfo,
             "[CloudSubscriptions] ✅ Added notification info to subscription"},
        Case{"badge only", badgeOnly,
             "[CloudSubscriptions] ✅ Subscription updated with silent notifications"},
        Case{"query kind", query,
             "[CloudSubscriptions] ⚠️ Found non-database subscription, will recreate"}}) {
    SCOPED_TRACE(test.name);
    save(test.existing);
    const QStringList lines = runSetup();
    EXPECT_TRUE(lines.contains(QString::fromUtf8(test.expectedLine)))
        << lines.join('\n').toStdString();
    const CloudSubscription repaired = stored();
    EXPECT_EQ(repaired.kind, CloudSubscription::Kind::Database);
    ASSERT_TRUE(repaired.notificationInfo);
    EXPECT_TRUE(repaired.notificationInfo->shouldSendContentAvailable);
    EXPECT_EQ(repaired.notificationInfo->shouldBadge,
              test.existing.notificationInfo &&
                  test.existing.kind == CloudSubscription::Kind::Database &&
                  test.existing.notificationInfo->shouldBadge);
  }
}

TEST_F(CloudSubscriptionTest, DoesNothingWhileSyncIsOff) {
  defaults->set(QStringLiteral("isCloudKitSyncEnabled"), false);
  SyncSubscriptionManager manager([this] { return &cloud; });
  manager.setupSubscriptions();
  TestEnvironment::processEvents();
  TestEnvironment::processEvents();
  EXPECT_EQ(DebugLogCapture::shared().entries().size(), 0);
  bool done = false;
  cloud.fetchAllSubscriptions([&](QList<CloudSubscription> all, std::optional<CloudError>) {
    EXPECT_TRUE(all.isEmpty());
    done = true;
  });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
}
