// SPDX-License-Identifier: GPL-3.0-or-later
#include <QJsonDocument>
#include <QJsonObject>

#include "Base/Dispatch.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/StoreTestSupport.h"
#include "Sync/SyncDeletionManager.h"
#include "Sync/SyncDeletionTracker.h"

namespace {
// Seconds since 2001-01-01 for `date`.
double referenceSeconds(const QDateTime& date) {
  // Going through milliseconds and dividing as a double keeps fractions of a second. For example,
  // Unix time 1800000000 becomes 821692800.
  return double(date.toMSecsSinceEpoch()) / 1000.0 - 978307200.0;
}

// Entry names become the top-level keys of one compact JSON object, the form in which the tests
// put the journal into the defaults.
QByteArray journal(const QList<QPair<QString, QJsonObject>>& entries) {
  QJsonObject root;
  for (const auto& entry : entries) root.insert(entry.first, entry.second);
  return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Without `withLocal` the localUUID key is absent rather than null, and the tracker then reports
// no local UUID.
QJsonObject entry(const QString& state, double lastUpdated, bool withLocal = true) {
  QJsonObject object{{"recordName", "CD_ClipboardItem_1"},
                     {"lastUpdated", lastUpdated},
                     {"state", state},
                     {"origin", "userInitiated"},
                     {"failureCount", 0}};
  if (withLocal) object.insert("localUUID", QUuid::createUuid().toString(QUuid::WithoutBraces));
  return object;
}
}  // namespace

TEST_F(StoreTest, DeletionJournalIsPrunedInMemoryOnlyAndMalformedJournalsReadAsEmpty) {
  // A fixed moment lets the entry ages below hit the seven-day limit to the second.
  MemoryClock clock(QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC));
  Clock::setShared(&clock);
  const double now = referenceSeconds(clock.now());
  // The failed entry goes although it is only a day old, and the pending one goes at 8 * 86400 =
  // 691200 seconds. An age of exactly 604800 seconds still counts as kept, and so does a date in
  // the future.
  const QByteArray stored = journal({
      {"failedYesterday", entry("failed", now - 86400)},
      {"pendingOld", entry("pending", now - 8 * 86400)},
      {"confirmedRecent", entry("confirmed", now - 6 * 86400, false)},
      {"exactlySevenDays", entry("pending", now - 604800)},
      {"future", entry("pending", now + 3600)},
  });
  defaults->set(QStringLiteral("CloudKitDeletionTracker.entries"), stored);
  {
    SyncDeletionTracker tracker;
    QStringList kept = tracker.entries().keys();
    kept.sort();
    EXPECT_EQ(kept, (QStringList{"confirmedRecent", "exactlySevenDays", "future"}));
    EXPECT_FALSE(tracker.entries().value("confirmedRecent").localUUID.has_value());
    // Two of the five entries were dropped from the tracker, yet the stored bytes still hold all
    // five.
    EXPECT_EQ(defaults->dataValue(QStringLiteral("CloudKitDeletionTracker.entries")), stored);
  }
  QJsonObject missingKey = entry("pending", now);
  missingKey.remove("origin");
  // In order: an unknown state, a missing required key, text that does not parse, and valid JSON
  // whose root is an array.
  const std::vector<QByteArray> malformed = {
      journal({{"a", entry("deleted", now)}}),
      journal({{"a", missingKey}}),
      QByteArray("{not json"),
      QByteArray("[]"),
  };
  for (const QByteArray& bad : malformed) {
    defaults->set(QStringLiteral("CloudKitDeletionTracker.entries"), bad);
    SyncDeletionTracker tracker;
    EXPECT_TRUE(tracker.entries().isEmpty()) << bad.toStdString();
  }
  defaults->remove(QStringLiteral("CloudKitDeletionTracker.entries"));
  EXPECT_TRUE(SyncDeletionTracker().entries().isEmpty());

  // Round trip of the stored form.
  QHash<QString, SyncDeletionTracker::Entry> entries;
  SyncDeletionTracker::Entry e;
  e.recordName = "r";
  e.lastUpdated = clock.now();
  e.state = SyncDeletionTracker::State::confirmed;
  e.origin = SyncDeletionTracker::Origin::reconciliation;
  e.failureCount = 2;
  entries.insert("r", e);
  // Decoding yields an optional, so it is asserted before the fields are read.
  const auto decoded = SyncDeletionTracker::decode(SyncDeletionTracker::encode(entries));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->value("r").lastUpdated, e.lastUpdated);
  EXPECT_EQ(decoded->value("r").origin, e.origin);
  EXPECT_EQ(decoded->value("r").failureCount, 2);
  Clock::setShared(nullptr);
}

TEST_F(StoreTest, DeletionManagerWithoutCloudDatabaseNamesTheBuiltInContainer) {
  SyncDeletionTracker tracker;
  // A null database is accepted, and the identifier then comes from a built-in value.
  SyncDeletionManager manager(tracker, nullptr);
  EXPECT_EQ(manager.database(), nullptr);
  EXPECT_EQ(manager.containerIdentifier(), QStringLiteral("iCloud.com.tavick.Zelkora"));
}
