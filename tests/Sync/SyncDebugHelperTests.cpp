// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QPointer>

#include <QCoreApplication>
#include <QThread>

#include "Diagnostics/DebugLogCapture.h"
#include "Support/Fakes/MemoryCloudDatabase.h"
#include "Support/TestEnvironment.h"
#include "Sync/SyncDebugHelper.h"
#include "Sync/CloudMirrorRecordCoding.h"

namespace {

// Drives the sync debug helper against an in-memory cloud database and checks both what its
// callbacks deliver and what it logs. The helper gets its database and its deletion journal
// through providers, so a test can change either one after setup. A typical test puts records in,
// starts a request, pumps events until the callback has filled an optional, and then compares
// items, texts or log lines. The log capture is shared and not owned by the fixture, so a second
// request in the same test has to clear the earlier lines before waiting for its own.
class SyncDebugHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The guarded pointer turns null when the database is destroyed, so the provider then returns
    // nullptr instead of a dangling pointer.
    helper.setDatabaseProvider([db = QPointer<CloudDatabase>(&database)]() -> CloudDatabase* { return db.data(); });
    // The member is read at the time of the call, so a journal filled in after setup still takes
    // effect.
    helper.setDeletionJournalProvider([this] { return journal; });
    DebugLogCapture::shared().setEnabled(true);
    DebugLogCapture::shared().startCapturing();
    TestEnvironment::processEvents();
  }

  // A text record dated `minutesAgo` before a fixed moment.
  static CloudRecord textRecord(const QString& text, int minutesAgo,
                                QUuid id = QUuid::createUuid()) {
    CloudRecord r(QString::fromLatin1(CloudMirrorRecordCoding::kRecordType),
                  id.toString(QUuid::WithoutBraces));
    // The id is stored twice, as the record's name and in this field, and the journal test makes
    // the two differ on purpose.
    r.setValue(QStringLiteral("CD_id"), id.toString(QUuid::WithoutBraces));
    r.setValue(QStringLiteral("CD_content"), text);
    // A larger `minutesAgo` gives an older record: 1 means 11:59:00 and 50 means 11:10:00 on the
    // same day.
    r.setValue(QStringLiteral("CD_date"),
               QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC).addSecs(-60 * minutesAgo));
    return r;
  }

  void put(const QList<CloudRecord>& records) {
    const CloudModifyResult result = database.simulateRemoteChange(records);
    ASSERT_FALSE(result.error.has_value());
  }

  // The optional tells a callback that never came from one that delivered an empty list. The
  // callback is also expected on the main thread.
  std::optional<QList<ClipboardItemPtr>> fetch(int limit) {
    std::optional<QList<ClipboardItemPtr>> received;
    bool onMainThread = false;
    helper.startFallbackFetch(QStringLiteral("test"), limit, [&](QList<ClipboardItemPtr> items) {
      onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
      received = items;
    });
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return received.has_value(); }));
    EXPECT_TRUE(onMainThread);
    return received;
  }

  // Pending events are processed first so that messages still on their way to the capture are
  // included.
  static QStringList lines() {
    TestEnvironment::processEvents();
    QStringList result;
    for (const DebugLogEntry& entry : DebugLogCapture::shared().entries())
      result.append(entry.message);
    return result;
  }

  // An item without content appears as an empty string, which keeps the positions of the others.
  static QStringList contents(const QList<ClipboardItemPtr>& items) {
    QStringList result;
    for (const ClipboardItemPtr& item : items) result.append(item->content().value_or(QString()));
    return result;
  }

  MemoryCloudDatabase database;
  SyncDebugHelper helper;
  QSet<QString> journal;
};

}  // namespace

TEST_F(SyncDebugHelperTest, FallbackFetchReadsTheNewestRecordsUpToTheLimit) {
  CloudRecord placeholder = textRecord(QStringLiteral("__TEMP_FORCE_SYNC__"), 0);
  // Text made only of spaces counts as no payload.
  CloudRecord noPayload = textRecord(QStringLiteral("  "), 2);
  // By age the order is placeholder, "newest text", the blank one, "middle", "older", "old". A
  // limit of four takes the first four, and two of those are skipped, so two items remain and
  // "older" is not fetched to fill the gap.
  put({textRecord(QStringLiteral("old"), 50), textRecord(QStringLiteral("newest text"), 1),
       textRecord(QStringLiteral("middle"), 10), placeholder, noPayload,
       textRecord(QStringLiteral("older"), 20)});

  // The placeholder and the empty record count against the limit of four.
  const auto items = fetch(4);
  ASSERT_TRUE(items);
  EXPECT_EQ(contents(*items), (QStringList{"newest text", "middle"}));

  const QStringList log = lines();
  EXPECT_TRUE(log.contains(
      QStringLiteral("[SYNC-CONSOLE] Cloud database fallback fetch started reason=test limit=4")));
  EXPECT_TRUE(
      log.contains(QStringLiteral("[SYNC-CONSOLE] Cloud database fallback fetch skipped record id=") +
                   noPayload.recordName() + QStringLiteral(" reason=unsupported_payload")));
  // The conversion's own line comes first for the placeholder.
  const int own =
      log.indexOf(QStringLiteral("[SYNC-CONSOLE] Cloud database fallback skipped record id=") +
                  placeholder.recordName() + QStringLiteral(" reason=placeholder_or_fake"));
  const int skip =
      log.indexOf(QStringLiteral("[SYNC-CONSOLE] Cloud database fallback fetch skipped record id=") +
                  placeholder.recordName() + QStringLiteral(" reason=unsupported_payload"));
  // A missing line has index -1, so this check is needed: without it the order check below would
  // pass even if the conversion's line were absent.
  EXPECT_GE(own, 0);
  EXPECT_GT(skip, own);
  EXPECT_TRUE(log.contains(QStringLiteral(
      "[SYNC-CONSOLE] Cloud database fallback fetch completed reason=test itemCount=2")));
  // The log may name a record by its id but must not reveal the copied text.
  for (const QString& line : log) EXPECT_FALSE(line.contains(QStringLiteral("newest text")));
}

TEST_F(SyncDebugHelperTest, JournalledRecordsNeverComeBack) {
  const QUuid byName = QUuid::createUuid();
  const QUuid byId = QUuid::createUuid();
  CloudRecord renamed = textRecord(QStringLiteral("renamed"), 3, byId);
  // The lambda reads the old record while it builds the replacement, and the assignment happens
  // only after it returns. All fields are carried over, so CD_id still holds `byId` although the
  // record name no longer does.
  renamed = [&] {
    CloudRecord r(renamed.recordType(), QStringLiteral("custom-name"));
    for (auto it = renamed.fields().cbegin(); it != renamed.fields().cend(); ++it)
      r.setValue(it.key(), it.value());
    return r;
  }();
  put({textRecord(QStringLiteral("kept"), 1),
       textRecord(QStringLiteral("deleted by name"), 2, byName), renamed});
  // One key is made from an upper-case id without braces and the other from an id with braces.
  // Both must match the plain lower-case form in the records, so journalKey has to even out these
  // spellings.
  journal = {SyncDebugHelper::journalKey(byName.toString(QUuid::WithoutBraces).toUpper()),
             SyncDebugHelper::journalKey(byId.toString())};

  const auto items = fetch(20);
  ASSERT_TRUE(items);
  EXPECT_EQ(contents(*items), QStringList{"kept"});
  // One line for the record matched by its name and one for the record matched by its CD_id.
  EXPECT_EQ(lines().filter(QStringLiteral("reason=deletion_journal")).size(), 2);
}

TEST_F(SyncDebugHelperTest, QueryFailureHandsOverAnEmptyList) {
  // Having no database counts as a failed fetch: the callback still runs, with an empty list, and
  // one failure line is logged.
  helper.setDatabaseProvider([]() -> CloudDatabase* { return nullptr; });
  const auto items = fetch(20);
  ASSERT_TRUE(items);
  EXPECT_TRUE(items->isEmpty());
  EXPECT_EQ(
      lines().filter(QStringLiteral("Cloud database fallback fetch failed reason=test error=")).size(),
      1);
}

TEST_F(SyncDebugHelperTest, DirectProbeLogsTheNewestRecordWithoutItsText) {
  // The database is still empty here, so only the start and the completion are logged, with no
  // line about a latest record.
  helper.startDirectProbe(QStringLiteral("push_immediate"));
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [] { return !lines().filter(QStringLiteral("direct probe completed")).isEmpty(); }));
  EXPECT_EQ(
      lines().filter(QStringLiteral("direct probe")),
      (QStringList{"[SYNC-CONSOLE] Cloud database direct probe started reason=push_immediate",
                   "[SYNC-CONSOLE] Cloud database direct probe completed reason=push_immediate"}));

  // The first probe's completion line would satisfy the next wait at once, before the second probe
  // had finished.
  DebugLogCapture::shared().clearEntries();
  const CloudRecord newest = textRecord(QStringLiteral("private words"), 1);
  put({textRecord(QStringLiteral("older words"), 5), newest});
  helper.startDirectProbe(QStringLiteral("push_fallback"));
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [] { return !lines().filter(QStringLiteral("direct probe completed")).isEmpty(); }));
  const QStringList log = lines();
  EXPECT_TRUE(
      log.contains(QStringLiteral("[SYNC-CONSOLE] Cloud database direct probe latest record id=") +
                   newest.recordName() + QStringLiteral(" date=2026-06-01 11:59:00 +0000")));
  // Both record texts contain "words", so this covers the older record as well as the newest.
  for (const QString& line : log) EXPECT_FALSE(line.contains(QStringLiteral("words")));
}

TEST_F(SyncDebugHelperTest, SubscriptionSectionTexts) {
  // Each call asks the helper afresh, so the same lambda shows the text change as subscriptions
  // are added.
  const auto status = [&] {
    std::optional<QString> text;
    helper.getSubscriptionStatus([&](QString t) { text = t; });
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return text.has_value(); }));
    return text.value_or(QString());
  };
  EXPECT_EQ(status(), QStringLiteral("   Total Subscriptions: 0\n"
                                     "   ⚠️ No subscriptions found\n"
                                     "   └─ This may cause sync delays\n"));

  // A subscription under an id the helper does not look for: it counts towards the total but is
  // described as system-managed.
  CloudSubscription other;
  other.subscriptionID = QStringLiteral("system-1");
  other.kind = CloudSubscription::Kind::Query;
  other.recordType = QStringLiteral("CD_ClipboardItem");
  bool saved = false;
  database.saveSubscription(other, [&](auto, auto) { saved = true; });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return saved; }));
  EXPECT_EQ(status(), QStringLiteral("   Total Subscriptions: 1\n"
                                     "   ℹ️ Using system-managed cloud database subscriptions\n"
                                     "   └─ Custom Zelkora subscriptions not found (optional)\n"));

  CloudSubscription ours;
  ours.subscriptionID = QStringLiteral("Zelkora-DatabaseChanges");
  ours.notificationInfo = CloudNotificationInfo{true, false, std::nullopt};
  // Reset because the flag is still true from the first save, and the wait would return before
  // this one was done.
  saved = false;
  database.saveSubscription(ours, [&](auto, auto) { saved = true; });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return saved; }));
  const QString text = status();
  // The total covers both subscriptions, while the details describe only the one with the known
  // id. The system one must not be listed by name.
  EXPECT_TRUE(text.startsWith(QStringLiteral("   Total Subscriptions: 2\n"))) << text.toStdString();
  EXPECT_TRUE(
      text.contains(QStringLiteral("   ✅ Subscription: Zelkora-DatabaseChanges\n"
                                   "      └─ Silent Notifications: ✅ YES\n"
                                   "      └─ Badge: NO\n"
                                   "      └─ Alert: NO\n"
                                   "      └─ Type: Database Subscription (monitors all "
                                   "changes)\n")))
      << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("system-1")));

  std::optional<QString> failed;
  // The formatter is called directly with an error, so no database is involved. Its callback has
  // to run before it returns, since nothing here waits.
  SyncDebugHelper::formatSubscriptionSection(
      std::nullopt, CloudError::make(CloudError::NetworkUnavailable, QStringLiteral("offline")),
      [&](QString t) { failed = t; });
  EXPECT_EQ(failed, QStringLiteral("   ❌ Failed to fetch subscriptions\n   └─ Error: offline\n"));
}

TEST_F(SyncDebugHelperTest, DatabaseAccessSectionTexts) {
  const auto check = [&] {
    std::optional<QString> text;
    helper.checkDatabaseAccess([&](QString t) { text = t; });
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return text.has_value(); }));
    return text.value_or(QString());
  };
  // An empty database still counts as accessible; only an error makes the check fail.
  EXPECT_EQ(check(), QStringLiteral("🔟 Cloud Database Access: ✅ SUCCESS\n"
                                    "   └─ No records found (database may be empty)\n\n"));
  put({textRecord(QStringLiteral("x"), 1)});
  EXPECT_EQ(check(), QStringLiteral("🔟 Cloud Database Access: ✅ SUCCESS\n"
                                    "   └─ Found existing records in the cloud database\n\n"));

  // Each error code is paired with the extra line it should produce. The last one has no
  // explanation of its own, so nothing is added for it.
  const std::vector<std::pair<int, QString>> issues = {
      {11, QStringLiteral("   └─ Issue: Schema not set up in the cloud database\n")},
      {9, QStringLiteral("   └─ Issue: Not signed in to the cloud database\n")},
      {25, QStringLiteral("   └─ Issue: Cloud database storage quota exceeded\n")},
      {21, QString()},
  };
  for (const auto& [code, issue] : issues) {
    std::optional<QString> text;
    SyncDebugHelper::formatDatabaseAccessSection(CloudError::make(code, QStringLiteral("boom")),
                                                     false, [&](QString t) { text = t; });
    // The issue line sits between the code and the closing blank line. For 21 it is empty, so the
    // text ends with the code followed by two line breaks.
    EXPECT_EQ(text, QStringLiteral("🔟 Cloud Database Access: ❌ FAILED\n   └─ Error: boom\n"
                                   "   └─ Error Code: ") +
                        QString::number(code) + QStringLiteral("\n") + issue +
                        QStringLiteral("\n"));
  }
}
