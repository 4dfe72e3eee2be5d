/*
 * Runs one set of contract tests against two CloudDatabase backends, one working on a container
 * folder and one on an in-memory store, and then tests what belongs to a single backend. Database
 * calls deliver their results through callbacks, so the helpers at the top start a call, wait
 * until the callback has set a flag, and return what it delivered. The fixture installs a
 * ManualClock as the shared clock before it builds a database, which lets tests choose
 * modification dates. A second instance over the same container or store plays the other device in
 * the change and push tests. The cross-process test starts this same binary again, filtered down
 * to the writer test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <cstdio>

#include "Platform/Clock.h"
#include "Platform/CloudDatabase.h"
#include "Platform/Linux/EmbeddedCloudDatabase.h"
#include "Platform/Memory/ManualClock.h"
#include "Platform/Memory/MemoryCloudDatabase.h"
#include "Support/TestEnvironment.h"

namespace {

// Record type that item() gives its records. Tests that need a second type use CD_Category, to
// show that queries filter by type and that a stored name keeps its type.
const QString kType = QStringLiteral("CD_ClipboardItem");

// Synchronous wrappers: each waits for the completion on the main thread.
std::optional<CloudError> openSync(EmbeddedCloudDatabase& db) {
  // The callback writes to these locals by reference, so it has to run before this function
  // returns. The wait below keeps the frame alive meanwhile; the other wrappers work the same way.
  bool done = false;
  std::optional<CloudError> result;
  db.open([&](std::optional<CloudError> error) {
    result = error;
    done = true;
  });
  // EXPECT and not ASSERT: an ASSERT macro returns without a value, which does not compile in a
  // function that returns a result.
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }, 15000));
  return result;
}

// The default policy is the conditional one, so a call without a policy exercises the conflict
// check. saveSync() defaults to AllKeys instead and overwrites what is stored.
CloudModifyResult modifySync(CloudDatabase& db, const QList<CloudRecord>& saves,
                             const QStringList& deletes = {},
                             CloudSavePolicy policy = CloudSavePolicy::IfServerRecordUnchanged) {
  bool done = false;
  CloudModifyResult result;
  db.modifyRecords(saves, deletes, policy, [&](CloudModifyResult r) {
    result = r;
    done = true;
  });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }, 15000));
  return result;
}

// Saves a batch of one record and fails the test if the batch reports an error. Tests that expect
// an error call modifySync() and read the result themselves.
CloudRecord saveSync(CloudDatabase& db, const CloudRecord& record,
                     CloudSavePolicy policy = CloudSavePolicy::AllKeys) {
  const CloudModifyResult result = modifySync(db, {record}, {}, policy);
  // The streamed message is evaluated only when the check fails, so result.error is dereferenced
  // only when it holds a value. The error of the record is preferred to that of the batch, because
  // the batch may say no more than PartialFailure.
  EXPECT_FALSE(result.error.has_value())
      << (result.recordErrors.isEmpty()
              ? result.error->localizedDescription.toStdString()
              : result.recordErrors.first().localizedDescription.toStdString());
  // value(0) gives a default-constructed record when nothing was saved, where first() would be
  // invalid on an empty list.
  return result.savedRecords.value(0);
}

std::pair<std::optional<CloudRecord>, std::optional<CloudError>> fetchSync(CloudDatabase& db,
                                                                           const QString& name) {
  // Both halves go back to the caller, which reads the record on success or the error code on
  // failure. A record that does not exist shows up as an error with code UnknownItem.
  bool done = false;
  std::pair<std::optional<CloudRecord>, std::optional<CloudError>> result;
  db.fetchRecord(name, [&](std::optional<CloudRecord> record, std::optional<CloudError> error) {
    result = {record, error};
    done = true;
  });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }, 15000));
  return result;
}

// Reduces a query result to record names in the order delivered, so callers can compare sorting
// and limits as plain lists. Without errorOut a failed query cannot be told from one that matched
// nothing.
QStringList queryNames(CloudDatabase& db, const CloudQuery& query,
                       std::optional<CloudError>* errorOut = nullptr) {
  bool done = false;
  QStringList names;
  db.performQuery(query, [&](QList<CloudRecord> records, std::optional<CloudError> error) {
    for (const CloudRecord& record : records) names << record.recordName();
    if (errorOut) *errorOut = error;
    done = true;
  });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }, 15000));
  return names;
}

// Fetches one page of changes after the token. Passing {} as the token starts without a known
// position; the paging test passes a limit of 1 and loops while moreComing is set.
std::pair<CloudChanges, std::optional<CloudError>> changesSync(CloudDatabase& db,
                                                               const CloudChangeToken& token,
                                                               int limit = 0) {
  bool done = false;
  std::pair<CloudChanges, std::optional<CloudError>> result;
  db.fetchChanges(token, limit, [&](CloudChanges changes, std::optional<CloudError> error) {
    result = {changes, error};
    done = true;
  });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }, 15000));
  return result;
}

// Sorted, so that a comparison does not depend on the order in which the changes are delivered.
QStringList changedNames(const CloudChanges& changes) {
  QStringList names;
  for (const CloudRecord& record : changes.changedRecords) names << record.recordName();
  names.sort();
  return names;
}

// A deletion carries a name and a record type but no fields, hence the separate helper.
QStringList deletedNames(const CloudChanges& changes) {
  QStringList names;
  for (const CloudDeletedRecord& deleted : changes.deletedRecords) names << deleted.recordName;
  names.sort();
  return names;
}

// Passes on the error alone; the subscription handed to the callback is dropped, and tests fetch
// it again when they want to see what was stored.
std::optional<CloudError> saveSubscriptionSync(CloudDatabase& db, const CloudSubscription& s) {
  bool done = false;
  std::optional<CloudError> result;
  db.saveSubscription(s, [&](std::optional<CloudSubscription>, std::optional<CloudError> error) {
    result = error;
    done = true;
  });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }, 15000));
  return result;
}

// Builds the kind of subscription that the push tests rely on: content-available is set, with no
// alert and no badge. PushGoesToOtherInstancesOnly shows that one with just an alert text leads to
// no push.
CloudSubscription silentDatabaseSubscription(const QString& id) {
  CloudSubscription subscription;
  subscription.subscriptionID = id;
  subscription.kind = CloudSubscription::Kind::Database;
  CloudNotificationInfo info;
  info.shouldSendContentAvailable = true;
  subscription.notificationInfo = info;
  return subscription;
}

// A new record without the change tag of a stored version. Saving it under a taken name therefore
// conflicts under the conditional policy and overwrites under AllKeys.
CloudRecord item(const QString& name, const QString& content = QStringLiteral("text")) {
  CloudRecord record(kType, name);
  record.setValue(QStringLiteral("CD_content"), content);
  return record;
}

// Path of a container below the test home. Each test picks its own name, so no test finds the
// records of another; nothing is created here.
QString containerFolder(const QString& name) {
  return TestEnvironment::home() + QStringLiteral("/containers/") + name;
}

// ---------------------------------------------------------------------------------------------
// Behaviour both backends share.

enum class Backend { Embedded, Memory };

// Fixture for the tests that both backends must pass. GoogleTest builds a new fixture object for
// each test and each Backend value, so no records carry over from one test to the next.
class CloudDatabaseContract : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    // Installed before make(), so the database is built and opened under the manual clock. Time
    // stands at noon UTC on 1 March 2026 until a test moves it.
    clock = std::make_unique<ManualClock>(QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC));
    Clock::setShared(clock.get());
    db = make();
  }
  void TearDown() override {
    // All instances go before the shared clock is taken away, because they were created while it
    // was installed. The clock itself is owned by the fixture, so the shared pointer has to be
    // cleared before the fixture is destroyed.
    others.clear();
    db.reset();
    Clock::setShared(nullptr);
  }

  // A database; a second call gives another instance over the same container or store.
  std::unique_ptr<CloudDatabase> make(const QString& instanceID = {}) {
    if (GetParam() == Backend::Memory) {
      // Created by the first call and kept, so a later call attaches another instance to the same
      // records.
      if (!memoryStore) memoryStore = MemoryCloudDatabase::makeStore();
      return std::make_unique<MemoryCloudDatabase>(memoryStore, instanceID);
    }
    EmbeddedCloudDatabase::Options options;
    // Chosen once per test with a fresh UUID. The first make() gets an empty container, and later
    // calls reuse the path and so share it.
    if (folder.isEmpty())
      folder = containerFolder(QUuid::createUuid().toString(QUuid::WithoutBraces));
    options.containerPath = folder;
    options.instanceID = instanceID;
    auto embedded = std::make_unique<EmbeddedCloudDatabase>(options);
    // The embedded backend has to be opened before use, while the memory one is ready once
    // constructed. Opening here lets the contract tests treat both alike.
    const std::optional<CloudError> error = openSync(*embedded);
    EXPECT_FALSE(error.has_value()) << error->localizedDescription.toStdString();
    return embedded;
  }

  // Saves with the clock at `minute` past noon.
  CloudRecord saveAt(int minute, const CloudRecord& record) {
    // The minute has to stay within 0 to 59, since QTime is invalid beyond that. A call with 5
    // gives a modification date of 12:05 UTC.
    clock->setNow(QDateTime(QDate(2026, 3, 1), QTime(12, minute), Qt::UTC));
    return saveSync(*db, record);
  }

  // Declared first and therefore destroyed last, after the databases below.
  std::unique_ptr<ManualClock> clock;
  std::shared_ptr<MemoryCloudDatabase::Store> memoryStore;
  // Container path of the embedded backend; it stays empty when the memory backend is under test.
  QString folder;
  std::unique_ptr<CloudDatabase> db;
  // Further instances made by a test. Keeping them here, and not in a local variable, lets
  // TearDown drop them while the clock is still installed.
  std::vector<std::unique_ptr<CloudDatabase>> others;
};

TEST_P(CloudDatabaseContract, FieldKindsRoundTripWithSystemFields) {
  CloudRecord record(kType, QStringLiteral("A"));
  // The 250 milliseconds are there on purpose: a backend that stored whole seconds would fail the
  // comparison below.
  const QDateTime date(QDate(2025, 7, 4), QTime(9, 30, 15, 250), Qt::UTC);
  record.setValue(QStringLiteral("CD_content"), QStringLiteral("héllo ✓"));
  record.setValue(QStringLiteral("CD_count"), 42);
  // 2 to the power of 40 does not fit into 32 bits, so this catches an integer that is narrowed on
  // its way through storage.
  record.setValue(QStringLiteral("CD_big"), qint64(1) << 40);
  record.setValue(QStringLiteral("CD_ratio"), 0.25);
  record.setValue(QStringLiteral("CD_isPinned"), true);
  record.setValue(QStringLiteral("CD_date"), date);
  // The length is given because the data starts with a zero byte: read as a C string it would be
  // empty. The eight bytes are 0, 1 and the six characters of {\rtf}.
  record.setValue(QStringLiteral("CD_rtfData"), QByteArray("\x00\x01{\\rtf}", 8));
  record.setValue(QStringLiteral("CD_tags"),
                  QVariantList{QStringLiteral("a"), QStringLiteral("b")});
  const CloudRecord saved = saveAt(5, record);
  EXPECT_FALSE(saved.changeTag().isEmpty());
  EXPECT_EQ(saved.modificationDate(), QDateTime(QDate(2026, 3, 1), QTime(12, 5), Qt::UTC));

  const auto [fetched, error] = fetchSync(*db, QStringLiteral("A"));
  ASSERT_TRUE(fetched.has_value());
  EXPECT_EQ(fetched->recordType(), kType);
  EXPECT_EQ(fetched->value(QStringLiteral("CD_content")).toString(), QStringLiteral("héllo ✓"));
  EXPECT_EQ(fetched->value(QStringLiteral("CD_count")).toLongLong(), 42);
  EXPECT_EQ(fetched->value(QStringLiteral("CD_big")).toLongLong(), qint64(1) << 40);
  EXPECT_DOUBLE_EQ(fetched->value(QStringLiteral("CD_ratio")).toDouble(), 0.25);
  // toBool() would also accept a stored integer 1, so the type itself is checked: a boolean has to
  // come back as a boolean.
  EXPECT_EQ(fetched->value(QStringLiteral("CD_isPinned")).metaType().id(), QMetaType::Bool);
  EXPECT_TRUE(fetched->value(QStringLiteral("CD_isPinned")).toBool());
  EXPECT_EQ(fetched->value(QStringLiteral("CD_date")).toDateTime(), date);
  EXPECT_EQ(fetched->value(QStringLiteral("CD_rtfData")).toByteArray(),
            QByteArray("\x00\x01{\\rtf}", 8));
  EXPECT_EQ(fetched->value(QStringLiteral("CD_tags")).toList(),
            (QVariantList{QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_EQ(fetched->changeTag(), saved.changeTag());
  EXPECT_EQ(fetched->creationDate(), saved.creationDate());

  // A later save keeps the creation date and moves the modification date and the tag.
  CloudRecord changed = *fetched;
  // The copy keeps the system fields of the fetched record. Saved at 12:09 after 12:05, it must
  // have a later modification date and a new tag, but the same creation date.
  changed.setValue(QStringLiteral("CD_count"), 43);
  const CloudRecord resaved = saveAt(9, changed);
  EXPECT_EQ(resaved.creationDate(), saved.creationDate());
  EXPECT_GT(resaved.modificationDate(), saved.modificationDate());
  EXPECT_NE(resaved.changeTag(), saved.changeTag());
}

TEST_P(CloudDatabaseContract, SavePolicyAndValidation) {
  // This copy keeps the tag of the first version. The save of `second` below moves the stored
  // record on, which is what makes `stale` out of date.
  const CloudRecord first = saveSync(*db, item(QStringLiteral("A")));
  // A stale copy loses under the default policy.
  CloudRecord second = first;
  second.setValue(QStringLiteral("CD_content"), QStringLiteral("second"));
  ASSERT_FALSE(modifySync(*db, {second}).error.has_value());
  CloudRecord stale = first;
  stale.setValue(QStringLiteral("CD_content"), QStringLiteral("stale"));
  CloudModifyResult result = modifySync(*db, {stale});
  ASSERT_TRUE(result.error.has_value());
  // The batch reports PartialFailure, and the actual reason sits in recordErrors under the record
  // name. Callers have to look there to tell a conflict from other failures.
  EXPECT_EQ(result.error->code, CloudError::PartialFailure);
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("A")).code, CloudError::ServerRecordChanged);
  // A fresh record under a taken name, too.
  result = modifySync(*db, {item(QStringLiteral("A"), QStringLiteral("new"))});
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("A")).code, CloudError::ServerRecordChanged);
  EXPECT_EQ(fetchSync(*db, QStringLiteral("A")).first->value(QStringLiteral("CD_content")),
            QStringLiteral("second"));
  // All keys replaces it.
  result = modifySync(*db, {stale}, {}, CloudSavePolicy::AllKeys);
  EXPECT_FALSE(result.error.has_value());
  EXPECT_EQ(fetchSync(*db, QStringLiteral("A")).first->value(QStringLiteral("CD_content")),
            QStringLiteral("stale"));
  // A record deleted meanwhile is not brought back by a stale save.
  const CloudRecord current = *fetchSync(*db, QStringLiteral("A")).first;
  // `current` was read just before the deletion, so its tag was the newest one. The save still
  // fails, with UnknownItem and not ServerRecordChanged, which lets a caller tell a deleted record
  // from a changed one.
  ASSERT_FALSE(modifySync(*db, {}, {QStringLiteral("A")}).error.has_value());
  result = modifySync(*db, {current});
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("A")).code, CloudError::UnknownItem);
  EXPECT_EQ(fetchSync(*db, QStringLiteral("A")).second->code, CloudError::UnknownItem);

  // Bad input fails per record; the rest of the batch is written.
  CloudRecord badKey = item(QStringLiteral("B"));
  // Quotes, spaces and a semicolon are not allowed in a field name. The record is refused with
  // InvalidArguments, and the key does not reach the store.
  badKey.setValue(QStringLiteral("bad key'); DROP TABLE records;--"), 1);
  CloudRecord badValue = item(QStringLiteral("C"));
  // QUrl is a QVariant type outside the supported field kinds, so the value is refused and not
  // converted to text.
  badValue.setValue(QStringLiteral("CD_url"), QUrl(QStringLiteral("https://example.org")));
  CloudRecord otherType(QStringLiteral("CD_Category"), QStringLiteral("D"));
  // D is stored first as a CD_ClipboardItem, then sent again as a CD_Category. Even AllKeys does
  // not let a save change the type of an existing record.
  saveSync(*db, item(QStringLiteral("D")));
  result = modifySync(*db, {badKey, badValue, item(QStringLiteral("E")), otherType}, {},
                      CloudSavePolicy::AllKeys);
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("B")).code, CloudError::InvalidArguments);
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("C")).code, CloudError::InvalidArguments);
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("D")).code, CloudError::InvalidArguments);
  // Four records went in and three were refused; E is written although it stands behind two bad
  // ones in the list.
  ASSERT_EQ(result.savedRecords.size(), 1);
  EXPECT_EQ(result.savedRecords.first().recordName(), QStringLiteral("E"));
  // Deleting a name that was never stored is an error of that record, not a silent success.
  EXPECT_EQ(modifySync(*db, {}, {QStringLiteral("nothing")})
                .recordErrors.value(QStringLiteral("nothing"))
                .code,
            CloudError::UnknownItem);
}

TEST_P(CloudDatabaseContract, QueriesSortFilterAndLimit) {
  // Modification order A..E; the stored item dates run the other way for B and C.
  const QDateTime base(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);
  const QStringList names{"A", "B", "C", "D", "E"};
  // Minutes after 08:00, so A is 08:10, B 08:50, C 08:40, D 08:20 and E 08:30. Newest first by
  // this field gives B, C, E, D, A, which differs from the modification order and shows which key
  // was used.
  const QList<int> dateOffsets{10, 50, 40, 20, 30};
  for (int i = 0; i < names.size(); ++i) {
    CloudRecord record = item(names[i]);
    record.setValue(QStringLiteral("CD_date"), base.addSecs(dateOffsets[i] * 60));
    // True for the even indexes 0, 2 and 4, which are A, C and E.
    record.setValue(QStringLiteral("CD_isPinned"), i % 2 == 0);
    saveAt(i + 1, record);
  }
  // Modified later than A to E but of another type, so it would show up near the top of the
  // queries below if they ignored recordType.
  saveAt(30, CloudRecord(QStringLiteral("CD_Category"), QStringLiteral("other")));
  saveAt(31, item(QStringLiteral("F")));  // no CD_date: last when sorting by it

  CloudQuery query;
  query.recordType = kType;
  // Without a sort key the order is by modification date, newest first, and without a limit all
  // six records come back.
  EXPECT_EQ(queryNames(*db, query), (QStringList{"F", "E", "D", "C", "B", "A"}));
  query.resultsLimit = 3;
  EXPECT_EQ(queryNames(*db, query), (QStringList{"F", "E", "D"}));
  query.ascending = true;
  // The limit applies after sorting: ascending order with a limit of 3 gives the three oldest
  // records, not the three newest turned round.
  EXPECT_EQ(queryNames(*db, query), (QStringList{"A", "B", "C"}));

  // Starts from a fresh query, so that the limit and the direction set above do not carry over.
  query = {};
  query.recordType = kType;
  query.sortKey = QStringLiteral("CD_date");
  EXPECT_EQ(queryNames(*db, query), (QStringList{"B", "C", "E", "D", "A", "F"}));
  query.resultsLimit = 2;
  EXPECT_EQ(queryNames(*db, query), (QStringList{"B", "C"}));

  query = {};
  query.recordType = kType;
  query.predicate =
      CloudPredicate{QStringLiteral("CD_isPinned"), CloudPredicate::Comparison::Equals, true};
  EXPECT_EQ(queryNames(*db, query), (QStringList{"E", "C", "A"}));
  query.predicate =
      CloudPredicate{QStringLiteral("CD_date"), CloudPredicate::Comparison::GreaterThanOrEquals,
                     base.addSecs(30 * 60)};
  // The bound is 08:30 and inclusive, so E at exactly 30 minutes counts, along with C at 40 and B
  // at 50. F has no date and does not match. The sort key is unset again, hence the modification
  // order.
  EXPECT_EQ(queryNames(*db, query), (QStringList{"E", "C", "B"}));
  query.predicate = CloudPredicate{QStringLiteral("CD_content"),
                                   CloudPredicate::Comparison::NotEquals, QStringLiteral("text")};
  // Each stored item has the content "text", so nothing differs from it.
  EXPECT_TRUE(queryNames(*db, query).isEmpty());

  // Keys that are not field names are refused, never put into the statement.
  std::optional<CloudError> error;
  query.predicate =
      CloudPredicate{QStringLiteral("x = 1 OR 1"), CloudPredicate::Comparison::Equals, 1};
  // The list is empty here as well as for a query without matches; the error is what tells the two
  // apart.
  EXPECT_TRUE(queryNames(*db, query, &error).isEmpty());
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, CloudError::InvalidArguments);
}

TEST_P(CloudDatabaseContract, ChangesSinceTokenWithTombstones) {
  // Even an empty database hands out a token. It marks the start of the history, and the later
  // steps and the paging loop count from it.
  const auto [initial, initialError] = changesSync(*db, {});
  ASSERT_FALSE(initialError.has_value());
  EXPECT_TRUE(initial.changedRecords.isEmpty());
  const CloudChangeToken start = initial.token;

  saveSync(*db, item(QStringLiteral("A")));
  saveSync(*db, item(QStringLiteral("B")));
  const CloudChangeToken middle = changesSync(*db, start).first.token;
  // One write that saves C and deletes A, so both must show up after `middle`.
  ASSERT_FALSE(modifySync(*db, {item(QStringLiteral("C"))}, {QStringLiteral("A")}).error);

  auto [changes, error] = changesSync(*db, start);
  ASSERT_FALSE(error.has_value());
  EXPECT_EQ(changedNames(changes), (QStringList{"B", "C"}));
  // A was both created and deleted after `start`. It is reported once, as a deletion, and not
  // among the changed records.
  EXPECT_EQ(deletedNames(changes), QStringList{"A"});
  // The deletion still knows the type of the record, although the record itself can no longer be
  // fetched.
  EXPECT_EQ(changes.deletedRecords.first().recordType, kType);
  EXPECT_FALSE(changes.moreComing);

  // Exactly what changed after a token, and nothing after the newest one.
  changes = changesSync(*db, middle).first;
  EXPECT_EQ(changedNames(changes), QStringList{"C"});
  EXPECT_EQ(deletedNames(changes), QStringList{"A"});
  const CloudChangeToken latest = changes.token;
  changes = changesSync(*db, latest).first;
  EXPECT_TRUE(changes.changedRecords.isEmpty());
  EXPECT_TRUE(changes.deletedRecords.isEmpty());
  // With nothing new the token stays equal, so a caller can store it again without losing its
  // place.
  EXPECT_EQ(changes.token, latest);

  // The token survives being stored as bytes; a deleted name saved again is a change, not a
  // deletion.
  saveSync(*db, item(QStringLiteral("A"), QStringLiteral("again")));
  // `latest` was taken while A was deleted. After the new save A appears as a change, and the
  // earlier deletion is not reported beside it.
  changes = changesSync(*db, CloudChangeToken::fromData(latest.data())).first;
  EXPECT_EQ(changedNames(changes), QStringList{"A"});
  EXPECT_TRUE(changes.deletedRecords.isEmpty());

  // Another instance over the same container sees the same history.
  others.push_back(make(QStringLiteral("other")));
  saveSync(*others.back(), item(QStringLiteral("D")));
  changes = changesSync(*db, changes.token).first;
  EXPECT_EQ(changedNames(changes), QStringList{"D"});

  // Paging never splits one write.
  ASSERT_FALSE(modifySync(*db, {item(QStringLiteral("E")), item(QStringLiteral("F"))}, {},
                          CloudSavePolicy::AllKeys)
                   .error);
  // Pages through the whole history from the start with a limit of 1. The writes since then are A,
  // B, C with the deletion of A, A again, D from the other instance, and E with F.
  CloudChangeToken token = start;
  QList<int> pageSizes;
  QStringList seen;
  // The bound of 20 ends the loop if moreComing stays set, so a paging error shows as a failed
  // comparison and not as a hang.
  for (int guard = 0; guard < 20; ++guard) {
    const CloudChanges page = changesSync(*db, token, 1).first;
    pageSizes << int(page.changedRecords.size() + page.deletedRecords.size());
    seen += changedNames(page);
    token = page.token;
    if (!page.moreComing) break;
  }
  seen.sort();
  // Each name comes exactly once over all pages, including A, which was saved, deleted and saved
  // again.
  EXPECT_EQ(seen, (QStringList{"A", "B", "C", "D", "E", "F"}));
  // The limit of 1 gives way here: a write of two records comes as one page of two. Callers have
  // to accept pages larger than the limit.
  EXPECT_TRUE(pageSizes.contains(2));  // E and F together

  // A token of another container is refused.
  const auto [foreign, foreignError] =
      changesSync(*db, CloudChangeToken::make(QStringLiteral("elsewhere"), 1));
  // The token names the container it belongs to, here "elsewhere". It is refused with an error;
  // the position 1 inside it is not applied to this history.
  ASSERT_TRUE(foreignError.has_value());
  EXPECT_EQ(foreignError->code, CloudError::ChangeTokenExpired);
}

TEST_P(CloudDatabaseContract, SubscriptionsAndAccount) {
  // One flag serves several calls in this test. It has to be set back to false before the next
  // call, or the wait would return at once with the old result.
  bool done = false;
  std::optional<CloudError> fetchError;
  db->fetchSubscription(QStringLiteral("Zelkora-DatabaseChanges"),
                        [&](std::optional<CloudSubscription> s, std::optional<CloudError> e) {
                          EXPECT_FALSE(s.has_value());
                          fetchError = e;
                          done = true;
                        });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
  ASSERT_TRUE(fetchError.has_value());
  EXPECT_EQ(fetchError->code, CloudError::UnknownItem);

  CloudSubscription query;
  query.subscriptionID = QStringLiteral("Zelkora-DatabaseChanges");
  query.kind = CloudSubscription::Kind::Query;
  query.recordType = kType;
  CloudNotificationInfo info;
  info.shouldBadge = true;
  info.alertBody = QStringLiteral("New");
  query.notificationInfo = info;
  ASSERT_FALSE(saveSubscriptionSync(*db, query).has_value());
  ASSERT_FALSE(saveSubscriptionSync(*db, silentDatabaseSubscription(QStringLiteral("Other"))));
  // Has no notification info at all. The check further down expects it to come back absent, not as
  // an info with default values.
  CloudSubscription bare;
  bare.subscriptionID = QStringLiteral("Bare");
  ASSERT_FALSE(saveSubscriptionSync(*db, bare).has_value());

  done = false;
  QList<CloudSubscription> all;
  db->fetchAllSubscriptions([&](QList<CloudSubscription> list, std::optional<CloudError> e) {
    EXPECT_FALSE(e.has_value());
    all = list;
    done = true;
  });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
  ASSERT_EQ(all.size(), 3);
  std::optional<CloudSubscription> fetched;
  // Looked up by id, since the order of the list is not part of the contract.
  for (const CloudSubscription& s : all)
    if (s.subscriptionID == QStringLiteral("Zelkora-DatabaseChanges")) fetched = s;
  ASSERT_TRUE(fetched.has_value());
  EXPECT_EQ(fetched->kind, CloudSubscription::Kind::Query);
  EXPECT_EQ(fetched->recordType, kType);
  ASSERT_TRUE(fetched->notificationInfo.has_value());
  // The flag was not set on the stored info, so it has to come back false next to the badge and
  // alert that were set.
  EXPECT_FALSE(fetched->notificationInfo->shouldSendContentAvailable);
  EXPECT_TRUE(fetched->notificationInfo->shouldBadge);
  EXPECT_EQ(fetched->notificationInfo->alertBody, QStringLiteral("New"));
  for (const CloudSubscription& s : all)
    if (s.subscriptionID == QStringLiteral("Bare")) EXPECT_FALSE(s.notificationInfo.has_value());

  // Replaced by a database subscription under the same id, then deleted.
  ASSERT_FALSE(saveSubscriptionSync(
      *db, silentDatabaseSubscription(QStringLiteral("Zelkora-DatabaseChanges"))));
  done = false;
  db->fetchSubscription(QStringLiteral("Zelkora-DatabaseChanges"),
                        [&](std::optional<CloudSubscription> s, std::optional<CloudError> e) {
                          EXPECT_FALSE(e.has_value());
                          fetched = s;
                          done = true;
                        });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
  ASSERT_TRUE(fetched.has_value());
  // The second save under the same id replaced the first: the kind is now Database and the
  // content-available flag is set.
  EXPECT_EQ(fetched->kind, CloudSubscription::Kind::Database);
  EXPECT_TRUE(fetched->notificationInfo->shouldSendContentAvailable);
  std::optional<CloudError> deleteError;
  // The first round deletes the subscription, the second finds it gone. The error left over after
  // the loop is that of the second round and has to be UnknownItem.
  for (int round = 0; round < 2; ++round) {
    done = false;
    db->deleteSubscription(QStringLiteral("Zelkora-DatabaseChanges"),
                           [&](std::optional<CloudError> e) {
                             deleteError = e;
                             done = true;
                           });
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
    if (round == 0) EXPECT_FALSE(deleteError.has_value());
  }
  ASSERT_TRUE(deleteError.has_value());
  EXPECT_EQ(deleteError->code, CloudError::UnknownItem);

  done = false;
  // Starts with a value other than the expected one, so Available can only come from the callback.
  CloudAccountStatus status = CloudAccountStatus::CouldNotDetermine;
  db->accountStatus([&](CloudAccountStatus s, std::optional<CloudError>) {
    status = s;
    done = true;
  });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
  EXPECT_EQ(status, CloudAccountStatus::Available);
}

TEST_P(CloudDatabaseContract, PushGoesToOtherInstancesOnly) {
  others.push_back(make(QStringLiteral("B")));
  CloudDatabase& b = *others.back();
  // The spies are connected before the first write, because a signal sent earlier would not be
  // counted.
  QSignalSpy pushesA(db.get(), &CloudDatabase::remoteNotificationReceived);
  QSignalSpy pushesB(&b, &CloudDatabase::remoteNotificationReceived);

  // Without a silent subscription nothing is pushed.
  CloudSubscription loud;
  loud.subscriptionID = QStringLiteral("Loud");
  CloudNotificationInfo info;
  info.alertBody = QStringLiteral("hello");
  loud.notificationInfo = info;
  ASSERT_FALSE(saveSubscriptionSync(*db, loud));
  saveSync(*db, item(QStringLiteral("A")));
  // The condition is never met, so this simply lets time pass while events are handled. That a
  // push does not arrive can be checked only after giving it the chance to arrive.
  TestEnvironment::waitUntil([] { return false; }, 600);
  EXPECT_EQ(pushesB.count(), 0);

  ASSERT_FALSE(saveSubscriptionSync(
      *db, silentDatabaseSubscription(QStringLiteral("Zelkora-DatabaseChanges"))));
  saveSync(*db, item(QStringLiteral("B")));
  // At least one push is required, not exactly one: pushes tell that something changed, and
  // several for one write are accepted here.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return pushesB.count() >= 1; }, 8000));
  // The outer first() is the earliest signal, the inner one its first argument, a QVariant holding
  // the payload map.
  const QVariantMap payload = pushesB.first().first().toMap();
  QString subscriptionID;
  EXPECT_TRUE(CloudDatabase::isCloudDatabaseNotification(payload, &subscriptionID));
  EXPECT_EQ(subscriptionID, QStringLiteral("Zelkora-DatabaseChanges"));
  EXPECT_EQ(payload.value(QStringLiteral("aps"))
                .toMap()
                .value(QStringLiteral("content-available"))
                .toInt(),
            1);
  // The writer hears nothing of its own write.
  TestEnvironment::waitUntil([] { return false; }, 600);
  EXPECT_EQ(pushesA.count(), 0);

  // And the other way round.
  pushesB.clear();
  saveSync(b, item(QStringLiteral("C")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return pushesA.count() >= 1; }, 8000));
  TestEnvironment::waitUntil([] { return false; }, 600);
  EXPECT_EQ(pushesB.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, CloudDatabaseContract,
                         ::testing::Values(Backend::Embedded, Backend::Memory),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                           // Names the variants Embedded and Memory in test output and filters
                           // instead of 0 and 1. GoogleTest requires these names to be unique and
                           // made of letters, digits or underscores.
                           return info.param == Backend::Embedded ? std::string("Embedded")
                                                                  : std::string("Memory");
                         });

// ---------------------------------------------------------------------------------------------
// The embedded container.

TEST(CloudDatabasePayload, OnlyOurExactKeyCounts) {
  MemoryCloudDatabase db;
  QString id;
  EXPECT_TRUE(CloudDatabase::isCloudDatabaseNotification(db.makeNotificationPayload("S"), &id));
  EXPECT_EQ(id, QStringLiteral("S"));
  // Each payload misses one condition: a foreign key, no database entry at all, a similar key with
  // the right content, the right key with a string instead of a map, a wrong kind, and a missing
  // subscription id. A payload counts only if it meets them all.
  const QVariantMap lookalikes[] = {
      {{"ck", QVariantMap{{"sid", "S"}}}},
      {{"aps", QVariantMap{{"content-available", 1}}}},
      {{"com.brellow.zelkora.cloudkit",
        QVariantMap{{"kind", "database"}, {"subscriptionID", "S"}}}},
      {{CloudDatabase::notificationKey(), QStringLiteral("database")}},
      {{CloudDatabase::notificationKey(), QVariantMap{{"kind", "query"}, {"subscriptionID", "S"}}}},
      {{CloudDatabase::notificationKey(), QVariantMap{{"kind", "database"}}}},
  };
  for (const QVariantMap& payload : lookalikes)
    EXPECT_FALSE(CloudDatabase::isCloudDatabaseNotification(payload))
        << QVariant(payload).toString().toStdString();
}

TEST(EmbeddedCloudDatabase, AssetsAreOurOwnPrivateFiles) {
  EmbeddedCloudDatabase::Options options;
  options.containerPath = containerFolder(QStringLiteral("assets"));
  EmbeddedCloudDatabase db(options);
  ASSERT_FALSE(openSync(db).has_value());

  const QString source = TestEnvironment::home() + QStringLiteral("/picture.png");
  {
    // The inner scope closes the file, so its bytes are on disk before the asset is read from the
    // path.
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x89PNG....", 8));
  }
  // A name that would climb out of any folder if it were used as a path.
  CloudRecord record(kType, QStringLiteral("../../../escape"));
  // One asset comes from a file and one from bytes in memory. Both have to end up as files of the
  // container.
  record.setAsset(QStringLiteral("CD_imageData_ckAsset"), CloudAsset::fromFile(source));
  record.setAsset(QStringLiteral("CD_content_ckAsset"), CloudAsset::fromData("long text"));
  const CloudRecord saved = saveSync(db, record);
  ASSERT_EQ(saved.assets().size(), 2);

  const auto [fetched, error] = fetchSync(db, QStringLiteral("../../../escape"));
  ASSERT_TRUE(fetched.has_value());
  const CloudAsset image = *fetched->asset(QStringLiteral("CD_imageData_ckAsset"));
  EXPECT_EQ(image.readAll(), QByteArray("\x89PNG....", 8));
  EXPECT_EQ(fetched->asset(QStringLiteral("CD_content_ckAsset"))->readAll(),
            QByteArray("long text"));
  QStringList oldFiles;
  for (const CloudAsset& asset : fetched->assets()) {
    const QFileInfo info(asset.filePath);
    oldFiles << info.absoluteFilePath();
    // Each asset lies directly in the assets folder, and its file name shows nothing of the record
    // name. Together this means that a record name cannot steer where files are written.
    EXPECT_EQ(info.absolutePath(), QDir(db.assetsPath()).absolutePath());
    EXPECT_FALSE(info.fileName().contains(QStringLiteral("escape")));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(asset.filePath).constData(), &st), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also holds. 0600
    // gives reading and writing to the owner and nothing to others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  // From a folder directly inside the container, three steps up lead back to the test home, so a
  // record name used as a path could have left a file here.
  EXPECT_FALSE(QFileInfo::exists(TestEnvironment::home() + QStringLiteral("/escape")));

  // A new version replaces the file; an unreadable source fails that record alone.
  CloudRecord next = *fetched;
  next.setAsset(QStringLiteral("CD_imageData_ckAsset"), CloudAsset::fromData("second"));
  next.removeAsset(QStringLiteral("CD_content_ckAsset"));
  // `next` is a copy of the fetched record and carries its tag, so the conditional policy accepts
  // it.
  const CloudRecord replaced = saveSync(db, next, CloudSavePolicy::IfServerRecordUnchanged);
  EXPECT_EQ(replaced.asset(QStringLiteral("CD_imageData_ckAsset"))->readAll(),
            QByteArray("second"));
  // Both old files have to be gone: that of the image because it was replaced, that of the content
  // because its asset was removed from the record.
  for (const QString& old : oldFiles) EXPECT_FALSE(QFileInfo::exists(old)) << old.toStdString();

  CloudRecord missing(kType, QStringLiteral("missing"));
  missing.setAsset(QStringLiteral("CD_imageData_ckAsset"),
                   CloudAsset::fromFile(TestEnvironment::home() + QStringLiteral("/nope")));
  // A missing source file is reported by the save and not when the asset is made from the path.
  // The error names the record like other per-record errors.
  const CloudModifyResult result = modifySync(db, {missing});
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("missing")).code,
            CloudError::AssetFileNotFound);

  // Deleting the record removes its files.
  ASSERT_FALSE(modifySync(db, {}, {QStringLiteral("../../../escape")}).error.has_value());
  // The folder has to be completely empty, which also shows that the failed save above left no
  // partial file behind.
  EXPECT_TRUE(QDir(db.assetsPath()).entryList(QDir::Files).isEmpty());
}

TEST(EmbeddedCloudDatabase, ContainerFolderFromSettingsAndDeviceToken) {
  // The default container lives in the product folder.
  EXPECT_TRUE(EmbeddedCloudDatabase::containerPathFromSettings().endsWith(
      QStringLiteral("/Zelkora/CloudContainer")));

  EmbeddedCloudDatabase::Options options;
  options.containerPath = containerFolder(QStringLiteral("tokens"));
  // The device token depends on this key. The same key and container give the same token after
  // reopening; another key gives another token in the same container.
  options.installationKey = QStringLiteral("home-one");
  QByteArray first;
  {
    // The scope destroys the first instance before the next one opens, so an equal token has to
    // come from the key or from stored data and not from a live object.
    EmbeddedCloudDatabase db(options);
    ASSERT_FALSE(openSync(db).has_value());
    first = db.deviceToken();
    EXPECT_EQ(first.size(), 16);
  }
  {
    EmbeddedCloudDatabase again(options);
    ASSERT_FALSE(openSync(again).has_value());
    EXPECT_EQ(again.deviceToken(), first);
  }
  options.installationKey = QStringLiteral("home-two");
  EmbeddedCloudDatabase other(options);
  ASSERT_FALSE(openSync(other).has_value());
  EXPECT_NE(other.deviceToken(), first);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(other.containerPath()).constData(), &st), 0);
  // 0700 keeps the container folder closed to other users of the machine, on top of the 0600 of
  // the asset files.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(EmbeddedCloudDatabase, CorruptContainerIsRefusedAndKeptAside) {
  const QString folder = containerFolder(QStringLiteral("corrupt"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("/CloudDatabase.sqlite");
  QByteArray garbage(8192, 'x');
  // The replacement is ten characters for ten, so the size stays 8192. A real SQLite file begins
  // with "SQLite format 3", so this header cannot pass for one.
  garbage.replace(0, 10, "not sqlite");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(garbage);
  }
  EmbeddedCloudDatabase::Options options;
  options.containerPath = folder;
  EmbeddedCloudDatabase db(options);
  const std::optional<CloudError> error = openSync(db);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, CloudError::BadDatabase);
  EXPECT_FALSE(QFileInfo::exists(path));  // refused: no new database in its place
  // A pattern is used because the rest of the name behind "corrupt-" is not fixed. Exactly one
  // such file is expected.
  const QStringList aside =
      QDir(folder).entryList({QStringLiteral("CloudDatabase.sqlite.corrupt-*")}, QDir::Files);
  ASSERT_EQ(aside.size(), 1);
  QFile kept(folder + QLatin1Char('/') + aside.first());
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  // The damaged file is moved aside byte for byte, neither repaired nor cut, so whatever it holds
  // is still there.
  EXPECT_EQ(kept.readAll(), garbage);

  // Operations report the failure; the account cannot be determined.
  const auto [record, fetchError] = fetchSync(db, QStringLiteral("A"));
  // After a failed open, operations still call back, and with the error of the open. A caller is
  // not left waiting.
  ASSERT_TRUE(fetchError.has_value());
  EXPECT_EQ(fetchError->code, CloudError::BadDatabase);
  bool done = false;
  // Starts as Available, so that CouldNotDetermine has to come from the callback.
  CloudAccountStatus status = CloudAccountStatus::Available;
  db.accountStatus([&](CloudAccountStatus s, std::optional<CloudError>) {
    status = s;
    done = true;
  });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
  EXPECT_EQ(status, CloudAccountStatus::CouldNotDetermine);
}

// Not a test on its own: the child of the cross-process push test. It saves one record into the
// container in ZELKORA_CHILD_CLOUD_CONTAINER and exits.
TEST(CloudDatabaseChildProcess, Writer) {
  const QString folder = qEnvironmentVariable("ZELKORA_CHILD_CLOUD_CONTAINER");
  // In an ordinary run the variable is not set and the test is skipped before it opens a
  // container.
  if (folder.isEmpty()) GTEST_SKIP() << "runs only as the child of a cloud database test";
  EmbeddedCloudDatabase::Options options;
  options.containerPath = folder;
  // Differs from the "parent" id used by the other process, so the parent does not take this write
  // for its own.
  options.instanceID = QStringLiteral("child");
  EmbeddedCloudDatabase db(options);
  ASSERT_FALSE(openSync(db).has_value());
  saveSync(db, item(QStringLiteral("from-child"), QStringLiteral("child text")));
  // The parent looks for this word. An exit code of 0 is not enough, because a skipped test ends
  // the process with 0 as well.
  std::printf("saved\n");
  std::fflush(stdout);
}

TEST(EmbeddedCloudDatabase, WriteOfAnotherProcessArrivesAsPush) {
  const QString folder = containerFolder(QStringLiteral("processes"));
  EmbeddedCloudDatabase::Options options;
  options.containerPath = folder;
  options.instanceID = QStringLiteral("parent");
  EmbeddedCloudDatabase db(options);
  ASSERT_FALSE(openSync(db).has_value());
  ASSERT_FALSE(saveSubscriptionSync(
      db, silentDatabaseSubscription(QStringLiteral("Zelkora-DatabaseChanges"))));
  // Taken before the child starts, so the changes fetched after this token are those the child
  // wrote.
  const CloudChangeToken before = changesSync(db, {}).first.token;
  QSignalSpy pushes(&db, &CloudDatabase::remoteNotificationReceived);

  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("ZELKORA_CHILD_CLOUD_CONTAINER"), folder);
  // On Unix, temporary files follow TMPDIR, so those of the child are placed below the home of
  // this test.
  environment.insert(QStringLiteral("TMPDIR"), TestEnvironment::home());
  child.setProcessEnvironment(environment);
  // The child is this same test binary; the filter limits it to the writer test.
  child.setProgram(QCoreApplication::applicationFilePath());
  child.setArguments({QStringLiteral("--gtest_filter=CloudDatabaseChildProcess.Writer")});
  child.start();
  ASSERT_TRUE(child.waitForFinished(30000));
  // The streamed message is read only if the check fails. On success the output is still unread
  // and the next line can search it.
  ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
  ASSERT_TRUE(child.readAllStandardOutput().contains("saved"));

  // The push shows that something happened, and the change fetch below shows what. Exactly one
  // changed record is expected, with the text written by the child.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return pushes.count() >= 1; }, 8000));
  EXPECT_TRUE(CloudDatabase::isCloudDatabaseNotification(pushes.first().first().toMap()));
  const CloudChanges changes = changesSync(db, before).first;
  ASSERT_EQ(changes.changedRecords.size(), 1);
  EXPECT_EQ(changes.changedRecords.first().value(QStringLiteral("CD_content")).toString(),
            QStringLiteral("child text"));
}

TEST(EmbeddedCloudDatabase, PollFindsChangesWithoutTheWatcher) {
  // The poll runs on the shared clock: with a manual clock, advancing it is what checks.
  ManualClock clock;
  Clock::setShared(&clock);
  EmbeddedCloudDatabase::Options options;
  options.containerPath = containerFolder(QStringLiteral("poll"));
  // With the file watcher off, the poll is the one way left for an instance to notice a write made
  // by another.
  options.watchFiles = false;
  options.instanceID = QStringLiteral("A");
  // The two instances share the container path and differ only in their id, by which a write is
  // told to be foreign or own.
  auto a = std::make_unique<EmbeddedCloudDatabase>(options);
  options.instanceID = QStringLiteral("B");
  auto b = std::make_unique<EmbeddedCloudDatabase>(options);
  ASSERT_FALSE(openSync(*a).has_value());
  ASSERT_FALSE(openSync(*b).has_value());
  ASSERT_FALSE(saveSubscriptionSync(*a, silentDatabaseSubscription(QStringLiteral("S"))));
  QSignalSpy pushesA(a.get(), &CloudDatabase::remoteNotificationReceived);
  QSignalSpy pushesB(b.get(), &CloudDatabase::remoteNotificationReceived);
  saveSync(*a, item(QStringLiteral("X")));
  TestEnvironment::waitUntil([] { return false; }, 300);
  EXPECT_EQ(pushesB.count(), 0);  // nothing until the poll runs
  // 2000 is enough for a poll to fall due. The work may finish later, hence the wait on the next
  // line.
  clock.advance(2000);
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return pushesB.count() == 1; }, 5000));
  // Further polls with nothing new push nothing more, and A never hears its own write.
  clock.advance(2000);
  // Two more polls without a write in between: the count has to stay at 1, so a change is pushed
  // once and not again at each poll.
  clock.advance(2000);
  TestEnvironment::waitUntil([] { return false; }, 300);
  EXPECT_EQ(pushesB.count(), 1);
  EXPECT_EQ(pushesA.count(), 0);
  // Both instances go before the shared clock is cleared, the same order as in the fixture. The
  // clock is a local of this test, so the shared pointer must not outlive it.
  a.reset();
  b.reset();
  Clock::setShared(nullptr);
}

TEST(MemoryCloudDatabase, SimulatedRemoteChangePushesToEveryAttachedInstance) {
  auto store = MemoryCloudDatabase::makeStore();
  MemoryCloudDatabase a(store, QStringLiteral("A"));
  MemoryCloudDatabase b(store, QStringLiteral("B"));
  // Saved through one instance, but it belongs to the store: `b` gets pushes below without having
  // saved a subscription of its own.
  ASSERT_FALSE(saveSubscriptionSync(a, silentDatabaseSubscription(QStringLiteral("S"))));
  QSignalSpy pushesA(&a, &CloudDatabase::remoteNotificationReceived);
  QSignalSpy pushesB(&b, &CloudDatabase::remoteNotificationReceived);
  // The change counts as coming from neither attached instance. So `a` is notified too, although
  // the call went through it; an ordinary save would leave the writer out.
  const CloudModifyResult result = a.simulateRemoteChange({item(QStringLiteral("R"))});
  EXPECT_FALSE(result.error.has_value());
  ASSERT_TRUE(
      TestEnvironment::waitUntil([&] { return pushesA.count() == 1 && pushesB.count() == 1; }));
  EXPECT_EQ(fetchSync(b, QStringLiteral("R")).first->value(QStringLiteral("CD_content")),
            QStringLiteral("text"));
  a.simulateRemoteChange({}, {QStringLiteral("R")});
  // The count runs on from the first push, so 2 means that the deletion brought exactly one more.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return pushesA.count() == 2; }));
  EXPECT_EQ(fetchSync(a, QStringLiteral("R")).second->code, CloudError::UnknownItem);
}

}  // namespace
