// SPDX-License-Identifier: GPL-3.0-or-later
// The behaviour every cloud database backend shares, written once. A test program includes this
// file once and instantiates the CloudDatabaseBehaviour suite with the backends it can run
// (tests/Platform: the embedded container and the in-memory one; tests/Postgres: the server,
// under the "postgres" label) and defines cloudBackendsOfThisProgram() with the same list, which
// the child process of the cross-process test looks its backend up in.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QUrl>
#include <QUuid>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Base/Clock.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/TestEnvironment.h"
#include "Sync/CloudDatabase/CloudDatabase.h"

namespace cloudtest {

// Runs one set of expectations about saving, querying, change history, assets, subscriptions and
// pushes against the backends a test program supplies. The wrappers turn the callback interface
// into plain calls: they start an operation, spin the event loop until its completion has run and
// return the result. The fixture installs a manual clock, creates a harness from the test
// parameter and opens a database over the harness's container; further instances over that
// container go into `others`. One test starts the same program again as a child, which finds its
// backend by name and writes into the same container.
inline const QString kType = QStringLiteral("CD_ClipboardItem");
// The longest wait for one completion, in milliseconds. A wait ends as soon as the completion has
// run, so only a hanging backend costs this much.
constexpr int kWaitMs = 20000;

// ---- synchronous wrappers: each waits for the completion on the main thread ----------------

inline std::optional<CloudError> openSync(
    const std::function<void(CloudDatabase::ErrorCompletion)>& open) {
  bool done = false;
  std::optional<CloudError> result;
  open([&](std::optional<CloudError> error) {
    result = error;
    done = true;
  });
  // EXPECT, because ASSERT cannot be used in a function that returns a value. On a timeout the
  // test is marked as failed and the caller gets an empty result, which by itself reads as "no
  // error".
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }, kWaitMs));
  return result;
}

// The default policy refuses a record whose stored version has changed, whereas saveSync()
// defaults to AllKeys and overwrites. Tests about conflicts therefore call this one. A refusal
// does not fail the test here: the caller inspects `error` for the batch and `recordErrors` for
// the single names.
inline CloudModifyResult modifySync(
    CloudDatabase& db, const QList<CloudRecord>& saves, const QStringList& deletes = {},
    CloudSavePolicy policy = CloudSavePolicy::IfServerRecordUnchanged) {
  bool done = false;
  CloudModifyResult result;
  db.modifyRecords(saves, deletes, policy, [&](CloudModifyResult r) {
    result = r;
    done = true;
  });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }, kWaitMs));
  return result;
}

// Saves one record, expects success and returns the copy the database handed back. Tests keep that
// copy because it carries the change tag that a later save under the default policy is checked
// against.
inline CloudRecord saveSync(CloudDatabase& db, const CloudRecord& record,
                            CloudSavePolicy policy = CloudSavePolicy::AllKeys) {
  const CloudModifyResult result = modifySync(db, {record}, {}, policy);
  // The message is built only when the expectation fails, so an empty error is not read. It
  // prefers the error of the record itself, since the batch error may say no more than that a part
  // failed.
  EXPECT_FALSE(result.error.has_value())
      << (result.recordErrors.isEmpty()
              ? result.error->localizedDescription.toStdString()
              : result.recordErrors.first().localizedDescription.toStdString());
  // value(0) gives a default record when nothing was saved, where first() would read past the end
  // of an empty list.
  return result.savedRecords.value(0);
}

inline std::pair<std::optional<CloudRecord>, std::optional<CloudError>> fetchSync(
    CloudDatabase& db, const QString& name) {
  bool done = false;
  std::pair<std::optional<CloudRecord>, std::optional<CloudError>> result;
  db.fetchRecord(name, [&](std::optional<CloudRecord> record, std::optional<CloudError> error) {
    result = {record, error};
    done = true;
  });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }, kWaitMs));
  return result;
}

// Returns the names in the order the query gave them, so callers can check sorting. Without
// `errorOut` an error fails the test; with it the error goes to the caller, for queries that are
// meant to be refused.
inline QStringList queryNames(CloudDatabase& db, const CloudQuery& query,
                              std::optional<CloudError>* errorOut = nullptr) {
  bool done = false;
  QStringList names;
  db.performQuery(query, [&](QList<CloudRecord> records, std::optional<CloudError> error) {
    for (const CloudRecord& record : records) names << record.recordName();
    if (errorOut) *errorOut = error;
    EXPECT_TRUE(errorOut || !error) << error->localizedDescription.toStdString();
    done = true;
  });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }, kWaitMs));
  return names;
}

// A default token asks for everything from the beginning. An error is returned beside the changes
// and fails nothing here, because several tests expect a token to be refused.
inline std::pair<CloudChanges, std::optional<CloudError>> changesSync(CloudDatabase& db,
                                                                      const CloudChangeToken& token,
                                                                      int limit = 0) {
  bool done = false;
  std::pair<CloudChanges, std::optional<CloudError>> result;
  db.fetchChanges(token, limit, [&](CloudChanges changes, std::optional<CloudError> error) {
    result = {changes, error};
    done = true;
  });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }, kWaitMs));
  return result;
}

inline std::pair<CloudAccountStatus, std::optional<CloudError>> accountSync(CloudDatabase& db) {
  bool done = false;
  std::pair<CloudAccountStatus, std::optional<CloudError>> result;
  db.accountStatus([&](CloudAccountStatus status, std::optional<CloudError> error) {
    result = {status, error};
    done = true;
  });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }, kWaitMs));
  return result;
}

// Keeps the error and drops the subscription that the completion also delivers; tests that care
// about the stored form fetch it again.
inline std::optional<CloudError> saveSubscriptionSync(CloudDatabase& db,
                                                      const CloudSubscription& s) {
  bool done = false;
  std::optional<CloudError> result;
  db.saveSubscription(s, [&](std::optional<CloudSubscription>, std::optional<CloudError> error) {
    result = error;
    done = true;
  });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }, kWaitMs));
  return result;
}

// Sorted by name, so that comparisons do not depend on the order of records within one page of
// changes. deletedNames() does the same for deletions.
inline QStringList changedNames(const CloudChanges& changes) {
  QStringList names;
  for (const CloudRecord& record : changes.changedRecords) names << record.recordName();
  names.sort();
  return names;
}

inline QStringList deletedNames(const CloudChanges& changes) {
  QStringList names;
  for (const CloudDeletedRecord& deleted : changes.deletedRecords) names << deleted.recordName;
  names.sort();
  return names;
}

// Covers the whole database and asks for content-available without an alert or a badge. The push
// test shows that writes are announced to other instances with this kind, and not with a
// subscription that has just an alert text.
inline CloudSubscription silentDatabaseSubscription(const QString& id) {
  CloudSubscription subscription;
  subscription.subscriptionID = id;
  subscription.kind = CloudSubscription::Kind::Database;
  CloudNotificationInfo info;
  info.shouldSendContentAvailable = true;
  subscription.notificationInfo = info;
  return subscription;
}

// The default content "text" matters to the query test, which expects no record whose content
// differs from it.
inline CloudRecord item(const QString& name, const QString& content = QStringLiteral("text")) {
  CloudRecord record(kType, name);
  record.setValue(QStringLiteral("CD_content"), content);
  return record;
}

// The condition never becomes true, so events are processed for the full time. Used before
// checking that a push did not arrive, which no signal could tell.
inline void idle(int ms) {
  TestEnvironment::waitUntil([] { return false; }, ms);
}

// ---- backends --------------------------------------------------------------------------------

// One backend's container for one test. The container is a fresh one, or, in the child process
// of the cross-process test, the one named by ZELKORA_CHILD_CLOUD_CONTAINER.
class CloudBackendHarness {
 public:
  // Harnesses are held through this base type, so deleting one has to reach the destructor of the
  // backend's own class.
  virtual ~CloudBackendHarness() = default;
  // Empty when the backend can run here, else why its tests are skipped.
  virtual QString unavailableReason() const { return {}; }
  // An opened database over the container; every call gives another instance over the same
  // container. `installationKey` empty: the default installation.
  virtual std::unique_ptr<CloudDatabase> make(const QString& instanceID = {},
                                              const QString& installationKey = {}) = 0;
  // What another process needs to open the same container (ZELKORA_CHILD_CLOUD_CONTAINER);
  // empty when the backend lives in this process only.
  virtual QString containerKey() const { return {}; }
  // Whether device tokens are kept per installation key (the in-memory one has none).
  virtual bool hasInstallations() const { return true; }
  // Prunes the change history now; false when the backend keeps no history to prune.
  virtual bool pruneChangeHistory(CloudDatabase&) { return false; }
  // How many asset bodies the backend holds for the container; nullopt when it cannot tell.
  virtual std::optional<int> storedAssetCount() { return std::nullopt; }
  // Makes the history already written `ms` older by the database's own clock, as if that much
  // time had passed (the database's clock is its own: the test's clock does not move it).
  virtual void ageChangeHistory(qint64 /*ms*/) {}
};

// The name serves twice: it becomes the suffix of the test names, so it has to be unique and fit
// for a test name, and the child process looks its backend up by it. `create` runs once for a
// test, which gives that test a harness of its own.
struct CloudBackend {
  std::string name;
  std::function<std::unique_ptr<CloudBackendHarness>()> create;
};

// GoogleTest finds this by its name and argument type and prints the backend's name in its
// messages; a struct without it would be shown as raw bytes.
inline void PrintTo(const CloudBackend& backend, std::ostream* out) { *out << backend.name; }

inline std::string backendTestName(const ::testing::TestParamInfo<CloudBackend>& info) {
  return info.param.name;
}

// Defined by each test program: the backends its instantiation uses.
const std::vector<CloudBackend>& cloudBackendsOfThisProgram();

// Empty in an ordinary run. The child process test skips itself in that case.
inline QString childContainer() { return qEnvironmentVariable("ZELKORA_CHILD_CLOUD_CONTAINER"); }

// ---- the shared behaviour --------------------------------------------------------------------

inline const QDateTime kNoon(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

// Runs a test once for each backend of the instantiation, with its own clock, harness and opened
// database. The databases are used through the base interface, so a test can't depend on a backend
// beyond what the harness reports about it.
class CloudDatabaseBehaviour : public ::testing::TestWithParam<CloudBackend> {
 protected:
  // The clock is installed before the harness exists, so that neither the harness nor the database
  // starts out with the real time.
  void SetUp() override {
    clock = std::make_unique<MemoryClock>(kNoon);
    Clock::setShared(clock.get());
    harness = GetParam().create();
    const QString reason = harness->unavailableReason();
    // The skip returns from SetUp() with `db` still null. The test body does not run then, but
    // TearDown() does and has to cope with that.
    if (!reason.isEmpty()) GTEST_SKIP() << reason.toStdString();
    db = harness->make();
    ASSERT_TRUE(db);
  }
  // The databases go before the harness that holds their container. The shared clock is taken back
  // last, while the clock object still exists, so that the global pointer does not outlive it.
  void TearDown() override {
    others.clear();
    db.reset();
    harness.reset();
    Clock::setShared(nullptr);
  }

  // Saves with the clock at `minute` past noon.
  CloudRecord saveAt(int minute, const CloudRecord& record) {
    // saveAt(5, record) sets the test's clock to 12:05 UTC. The database dates records by its own
    // clock, so tests compare the dates of two saves with each other and not with this time.
    clock->setNow(kNoon.addSecs(minute * 60));
    return saveSync(*db, record);
  }

  std::unique_ptr<MemoryClock> clock;
  std::unique_ptr<CloudBackendHarness> harness;
  std::unique_ptr<CloudDatabase> db;
  std::vector<std::unique_ptr<CloudDatabase>> others;
};

TEST_P(CloudDatabaseBehaviour, FieldKindsRoundTripWithSystemFields) {
  CloudRecord record(kType, QStringLiteral("A"));
  // The 250 milliseconds show whether a backend cuts dates to whole seconds.
  const QDateTime date(QDate(2025, 7, 4), QTime(9, 30, 15, 250), Qt::UTC);
  record.setValue(QStringLiteral("CD_content"), QStringLiteral("héllo ✓ 'quoted' \\ \"x\""));
  record.setValue(QStringLiteral("CD_count"), 42);
  // 2^40 does not fit into 32 bits, so a backend that narrows integers fails here although the 42
  // above would pass.
  record.setValue(QStringLiteral("CD_big"), qint64(1) << 40);
  record.setValue(QStringLiteral("CD_ratio"), 0.25);
  record.setValue(QStringLiteral("CD_isPinned"), true);
  record.setValue(QStringLiteral("CD_date"), date);
  // The length is given because the data starts with a zero byte, where a constructor taking a
  // plain C string would stop. The eight bytes are 0, 1 and the six characters {\rtf}.
  record.setValue(QStringLiteral("CD_rtfData"), QByteArray("\x00\x01{\\rtf}", 8));
  record.setValue(QStringLiteral("CD_tags"),
                  QVariantList{QStringLiteral("a"), QStringLiteral("b")});
  const CloudRecord saved = saveAt(5, record);
  EXPECT_FALSE(saved.changeTag().isEmpty());
  // Dated by the database's own clock.
  EXPECT_TRUE(saved.modificationDate().isValid());
  // A record's first save is both its creation and its latest change.
  EXPECT_EQ(saved.creationDate(), saved.modificationDate());

  const auto [fetched, error] = fetchSync(*db, QStringLiteral("A"));
  ASSERT_TRUE(fetched.has_value());
  EXPECT_EQ(fetched->recordType(), kType);
  EXPECT_EQ(fetched->value(QStringLiteral("CD_content")).toString(),
            QStringLiteral("héllo ✓ 'quoted' \\ \"x\""));
  EXPECT_EQ(fetched->value(QStringLiteral("CD_count")).toLongLong(), 42);
  EXPECT_EQ(fetched->value(QStringLiteral("CD_big")).toLongLong(), qint64(1) << 40);
  EXPECT_DOUBLE_EQ(fetched->value(QStringLiteral("CD_ratio")).toDouble(), 0.25);
  // Checks the type as well, since toBool() would also accept an integer 1 from a backend that
  // stores flags as numbers.
  EXPECT_EQ(fetched->value(QStringLiteral("CD_isPinned")).metaType().id(), QMetaType::Bool);
  EXPECT_TRUE(fetched->value(QStringLiteral("CD_isPinned")).toBool());
  EXPECT_EQ(fetched->value(QStringLiteral("CD_date")).toDateTime(), date);
  EXPECT_EQ(fetched->value(QStringLiteral("CD_rtfData")).toByteArray(),
            QByteArray("\x00\x01{\\rtf}", 8));
  EXPECT_EQ(fetched->value(QStringLiteral("CD_tags")).toList(),
            (QVariantList{QStringLiteral("a"), QStringLiteral("b")}));
  // Fetching must not change the tag, or the next save of this copy would be refused as stale.
  EXPECT_EQ(fetched->changeTag(), saved.changeTag());
  EXPECT_EQ(fetched->creationDate(), saved.creationDate());

  // A later save keeps the creation date and moves the modification date and the tag.
  CloudRecord changed = *fetched;
  // `changed` comes from the fetched copy and so carries the identity, dates and tag of the stored
  // record.
  changed.setValue(QStringLiteral("CD_count"), 43);
  const CloudRecord resaved = saveAt(9, changed);
  EXPECT_EQ(resaved.creationDate(), saved.creationDate());
  EXPECT_GT(resaved.modificationDate(), saved.modificationDate());
  EXPECT_NE(resaved.changeTag(), saved.changeTag());

  // Several names at once come back in the order asked; unknown and malformed names are left
  // out.
  saveSync(*db, item(QStringLiteral("B")));
  // A name with a line break or with quotes and braces could fall apart into several names if it
  // were pasted into a list. Both odd names contain an A, so a backend that split them could
  // return A once too often. The expected answer is B, then A, each once.
  bool done = false;
  QStringList names;
  db->fetchRecords({QStringLiteral("B"), QStringLiteral("nope"), QStringLiteral("A"),
                    QStringLiteral("A\nB"), QStringLiteral("x\"},{\"A")},
                   [&](QList<CloudRecord> records, std::optional<CloudError> e) {
                     EXPECT_FALSE(e.has_value());
                     for (const CloudRecord& r : records) names << r.recordName();
                     done = true;
                   });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done; }, kWaitMs));
  EXPECT_EQ(names, (QStringList{"B", "A"}));
}

TEST_P(CloudDatabaseBehaviour, SavePolicyAndValidation) {
  const CloudRecord first = saveSync(*db, item(QStringLiteral("A")));
  // A stale copy loses under the default policy.
  CloudRecord second = first;
  second.setValue(QStringLiteral("CD_content"), QStringLiteral("second"));
  ASSERT_FALSE(modifySync(*db, {second}).error.has_value());
  // This copy still has the tag of the first save, while the stored record has moved on to the tag
  // of the second.
  CloudRecord stale = first;
  stale.setValue(QStringLiteral("CD_content"), QStringLiteral("stale"));
  CloudModifyResult result = modifySync(*db, {stale});
  ASSERT_TRUE(result.error.has_value());
  // The batch error says only that some record failed; the reason is found in `recordErrors` under
  // the record's name.
  EXPECT_EQ(result.error->code, CloudError::PartialFailure);
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("A")).code, CloudError::ServerRecordChanged);
  // A fresh record under a taken name, too.
  result = modifySync(*db, {item(QStringLiteral("A"), QStringLiteral("new"))});
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("A")).code, CloudError::ServerRecordChanged);
  // Both refused saves must have left the stored text alone.
  EXPECT_EQ(fetchSync(*db, QStringLiteral("A")).first->value(QStringLiteral("CD_content")),
            QStringLiteral("second"));
  // All keys replaces it.
  result = modifySync(*db, {stale}, {}, CloudSavePolicy::AllKeys);
  EXPECT_FALSE(result.error.has_value());
  EXPECT_EQ(fetchSync(*db, QStringLiteral("A")).first->value(QStringLiteral("CD_content")),
            QStringLiteral("stale"));
  // A record deleted meanwhile is not brought back by a stale save.
  const CloudRecord current = *fetchSync(*db, QStringLiteral("A")).first;
  ASSERT_FALSE(modifySync(*db, {}, {QStringLiteral("A")}).error.has_value());
  result = modifySync(*db, {current});
  // UnknownItem, and not ServerRecordChanged: the caller can tell a record that is gone from one
  // that was changed by someone else.
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("A")).code, CloudError::UnknownItem);
  EXPECT_EQ(fetchSync(*db, QStringLiteral("A")).second->code, CloudError::UnknownItem);

  // Bad input fails per record; the rest of the batch is written, names that look like SQL
  // included.
  CloudRecord badKey = item(QStringLiteral("B"));
  // Not a valid field name. It is refused as an argument, so its text does not reach a statement.
  badKey.setValue(QStringLiteral("bad key'); DROP TABLE zelkora.records;--"), 1);
  CloudRecord badValue = item(QStringLiteral("C"));
  // A QUrl is not among the kinds of value a field can hold, and it is refused instead of being
  // turned into text.
  badValue.setValue(QStringLiteral("CD_url"), QUrl(QStringLiteral("https://example.org")));
  CloudRecord otherType(QStringLiteral("CD_Category"), QStringLiteral("D"));
  // D is stored with the type CD_ClipboardItem before the batch tries to save it as CD_Category. A
  // name belongs to one record whatever its type, and even AllKeys does not change the type of a
  // stored record.
  saveSync(*db, item(QStringLiteral("D")));
  result = modifySync(*db, {badKey, badValue, item(QStringLiteral("E'); --")), otherType}, {},
                      CloudSavePolicy::AllKeys);
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("B")).code, CloudError::InvalidArguments);
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("C")).code, CloudError::InvalidArguments);
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("D")).code, CloudError::InvalidArguments);
  // Of the four records only the one with quotes in its name is valid, and the three errors around
  // it do not undo its save.
  ASSERT_EQ(result.savedRecords.size(), 1);
  EXPECT_EQ(result.savedRecords.first().recordName(), QStringLiteral("E'); --"));
  EXPECT_TRUE(fetchSync(*db, QStringLiteral("E'); --")).first.has_value());
  EXPECT_EQ(modifySync(*db, {}, {QStringLiteral("nothing")})
                .recordErrors.value(QStringLiteral("nothing"))
                .code,
            CloudError::UnknownItem);
}

TEST_P(CloudDatabaseBehaviour, OneBatchWritesSavesAndDeletionsInOrder) {
  saveSync(*db, item(QStringLiteral("old")));
  const CloudRecord kept = saveSync(*db, item(QStringLiteral("kept")));
  // Marks the point before the batch, so that the change list below shows the batch and nothing
  // older.
  const CloudChangeToken before = changesSync(*db, {}).first.token;
  // The same name twice: the second save meets the first one's tag. A name saved and deleted
  // in one batch ends deleted; a name deleted twice is unknown the second time.
  CloudRecord keptAgain = kept;
  keptAgain.setValue(QStringLiteral("CD_content"), QStringLiteral("changed"));
  CloudRecord fresh = item(QStringLiteral("fresh"), QStringLiteral("one"));
  CloudRecord freshAgain = item(QStringLiteral("fresh"), QStringLiteral("two"));
  // Saves run in list order, then deletions. kept matches its stored tag; fresh is created; the
  // second fresh has no tag and meets the record just made; brief is created. The deletions remove
  // old and brief, and the last entry finds old already gone.
  const CloudModifyResult result =
      modifySync(*db, {keptAgain, fresh, freshAgain, item(QStringLiteral("brief"))},
                 {QStringLiteral("old"), QStringLiteral("brief"), QStringLiteral("old")});
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("fresh")).code,
            CloudError::ServerRecordChanged);
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("old")).code, CloudError::UnknownItem);
  QStringList saved;
  for (const CloudRecord& record : result.savedRecords) saved << record.recordName();
  EXPECT_EQ(saved, (QStringList{"kept", "fresh", "brief"}));
  // old counts as deleted through its first deletion although the second one left an error under
  // the same name, so a caller can't take an entry in `recordErrors` as proof that nothing
  // happened. brief appears among the saved and the deleted names.
  EXPECT_EQ(result.deletedRecordNames, (QStringList{"old", "brief"}));
  EXPECT_EQ(fetchSync(*db, QStringLiteral("kept")).first->value(QStringLiteral("CD_content")),
            QStringLiteral("changed"));
  EXPECT_EQ(fetchSync(*db, QStringLiteral("fresh")).first->value(QStringLiteral("CD_content")),
            QStringLiteral("one"));
  EXPECT_EQ(fetchSync(*db, QStringLiteral("brief")).second->code, CloudError::UnknownItem);
  // One write: one page, whatever the limit.
  const CloudChanges changes = changesSync(*db, before, 1).first;
  EXPECT_FALSE(changes.moreComing);
  EXPECT_EQ(changedNames(changes), (QStringList{"fresh", "kept"}));
  // brief was created and deleted within one write and is still listed as a deletion. A reader has
  // to accept the deletion of a name it has never seen.
  EXPECT_EQ(deletedNames(changes), (QStringList{"brief", "old"}));

  // Under all keys a name saved twice in one batch ends as its last save, assets and queried
  // values included, beside other records with assets.
  CloudRecord twiceFirst = item(QStringLiteral("twice"));
  twiceFirst.setValue(QStringLiteral("CD_n"), 1);
  twiceFirst.setAsset(QStringLiteral("CD_a_ckAsset"), CloudAsset::fromData("first"));
  CloudRecord other = item(QStringLiteral("other"));
  other.setAsset(QStringLiteral("CD_b_ckAsset"), CloudAsset::fromData("other's"));
  CloudRecord twiceLast = item(QStringLiteral("twice"));
  twiceLast.setValue(QStringLiteral("CD_n"), 2);
  // The two versions of "twice" use different asset keys on purpose: if the last save merged with
  // the first instead of replacing it, CD_a_ckAsset would still be there.
  twiceLast.setAsset(QStringLiteral("CD_c_ckAsset"), CloudAsset::fromData("last"));
  ASSERT_FALSE(modifySync(*db, {twiceFirst, other, twiceLast}, {}, CloudSavePolicy::AllKeys).error);
  const CloudRecord twice = *fetchSync(*db, QStringLiteral("twice")).first;
  EXPECT_EQ(twice.value(QStringLiteral("CD_n")).toLongLong(), 2);
  EXPECT_EQ(twice.assets().keys(), QStringList{"CD_c_ckAsset"});
  EXPECT_EQ(twice.asset(QStringLiteral("CD_c_ckAsset"))->readAll(), QByteArray("last"));
  EXPECT_EQ(fetchSync(*db, QStringLiteral("other"))
                .first->asset(QStringLiteral("CD_b_ckAsset"))
                ->readAll(),
            QByteArray("other's"));
  CloudQuery byNumber;
  byNumber.recordType = kType;
  byNumber.predicate =
      CloudPredicate{QStringLiteral("CD_n"), CloudPredicate::Comparison::LessThanOrEquals, 2};
  // Both 1 and 2 satisfy this comparison, so a value left behind by the first save would show up
  // here as well as in the query for 1 below.
  EXPECT_EQ(queryNames(*db, byNumber), QStringList{"twice"});
  byNumber.predicate =
      CloudPredicate{QStringLiteral("CD_n"), CloudPredicate::Comparison::Equals, 1};
  EXPECT_TRUE(queryNames(*db, byNumber).isEmpty());
  // Two bodies remain, "last" and "other's"; "first" must have been dropped with the version it
  // belonged to. A backend that cannot count reports nothing, and value_or() then supplies the
  // expected number.
  EXPECT_EQ(harness->storedAssetCount().value_or(2), 2);

  // Fields removed from a record are gone from its queries as well.
  CloudRecord withDate = item(QStringLiteral("dated"));
  withDate.setValue(QStringLiteral("CD_date"), kNoon);
  CloudRecord dated = saveSync(*db, withDate);
  CloudQuery query;
  query.recordType = kType;
  query.predicate =
      CloudPredicate{QStringLiteral("CD_date"), CloudPredicate::Comparison::Equals, kNoon};
  EXPECT_EQ(queryNames(*db, query), QStringList{"dated"});
  // AllKeys takes the record as it now stands, so a field that is missing from it is removed and
  // not kept from the stored version.
  dated.removeValue(QStringLiteral("CD_date"));
  saveSync(*db, dated);
  EXPECT_TRUE(queryNames(*db, query).isEmpty());
}

TEST_P(CloudDatabaseBehaviour, QueriesSortFilterAndLimit) {
  // Modification order A..E; the stored item dates run the other way for B and C.
  const QDateTime base(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);
  const QStringList names{"A", "B", "C", "D", "E"};
  // Minutes after 08:00: A 10, B 50, C 40, D 20, E 30. Latest date first this gives B, C, E, D, A,
  // which differs from the order of saving in both directions, so a sort by the wrong key is
  // noticed.
  const QList<int> dateOffsets{10, 50, 40, 20, 30};
  for (int i = 0; i < names.size(); ++i) {
    CloudRecord record = item(names[i]);
    record.setValue(QStringLiteral("CD_date"), base.addSecs(dateOffsets[i] * 60));
    // Pins A, C and E, at the even positions 0, 2 and 4.
    record.setValue(QStringLiteral("CD_isPinned"), i % 2 == 0);
    saveAt(i + 1, record);
  }
  // Saved after A to E, so it would come near the top of the lists below if the record type were
  // not applied.
  saveAt(30, CloudRecord(QStringLiteral("CD_Category"), QStringLiteral("other")));
  saveAt(31, item(QStringLiteral("F")));  // no CD_date: last when sorting by it

  CloudQuery query;
  query.recordType = kType;
  // With no sort key and no direction set, the most recently modified record comes first.
  EXPECT_EQ(queryNames(*db, query), (QStringList{"F", "E", "D", "C", "B", "A"}));
  query.resultsLimit = 3;
  EXPECT_EQ(queryNames(*db, query), (QStringList{"F", "E", "D"}));
  // The limit applies after sorting: turning the order round gives the three oldest, not the
  // previous three reversed.
  query.ascending = true;
  EXPECT_EQ(queryNames(*db, query), (QStringList{"A", "B", "C"}));
  // No record was saved twice, so creation order equals modification order and the result is the
  // same as above.
  query.sortKey = QString::fromLatin1(CloudQuery::kCreationDate);
  query.ascending = false;
  EXPECT_EQ(queryNames(*db, query), (QStringList{"F", "E", "D"}));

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
  // E lies exactly on the bound of 30 minutes and is included. F has no date and so does not
  // match. The order is again by modification, as this query sets no sort key.
  EXPECT_EQ(queryNames(*db, query), (QStringList{"E", "C", "B"}));
  query.predicate = CloudPredicate{QStringLiteral("CD_content"),
                                   CloudPredicate::Comparison::NotEquals, QStringLiteral("text")};
  EXPECT_TRUE(queryNames(*db, query).isEmpty());

  // Keys that are not field names are refused, never put into the statement.
  std::optional<CloudError> error;
  // Spaces and the equals sign make this no field name. The caller takes the error through
  // `errorOut`, because queryNames() would otherwise count it as a failure.
  query.predicate =
      CloudPredicate{QStringLiteral("x = 1 OR 1"), CloudPredicate::Comparison::Equals, 1};
  EXPECT_TRUE(queryNames(*db, query, &error).isEmpty());
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, CloudError::InvalidArguments);
}

TEST_P(CloudDatabaseBehaviour, ValuesCompareWithinTheirKindNumbersBeforeTexts) {
  // Integers and doubles compare as numbers; texts in byte order of UTF-8; any number sorts
  // before any text.
  const QList<QPair<QString, QVariant>> values{
      {"int1", qint64(1)},      {"half", 1.5},
      {"int2", qint64(2)},      {"neg", -0.25},
      {"upperB", QString("B")}, {"lowerA", QString("a")},
      {"accent", QString("é")}, {"quote", QString("'")},
      {"big", qint64(1) << 53},
  };
  // Saved in list order, which is not the order of the values, so the result below cannot come
  // from the order of saving.
  for (int i = 0; i < values.size(); ++i) {
    CloudRecord record(kType, values[i].first);
    record.setValue(QStringLiteral("CD_value"), values[i].second);
    saveAt(i, record);
  }
  CloudQuery query;
  query.recordType = kType;
  query.sortKey = QStringLiteral("CD_value");
  query.ascending = true;
  // The numbers are -0.25, 1, 1.5, 2 and 2^53. The texts follow by their first UTF-8 byte: the
  // quote is 0x27, B is 0x42, a is 0x61 and é starts with 0xC3. A comparison by the rules of a
  // language would put a before B.
  EXPECT_EQ(queryNames(*db, query), (QStringList{"neg", "int1", "half", "int2", "big", "quote",
                                                 "upperB", "lowerA", "accent"}));
  const struct {
    CloudPredicate::Comparison comparison;
    QVariant value;
    QStringList expected;  // in ascending value order
  } cases[] = {
      {CloudPredicate::Comparison::Equals, 1.0, {"int1"}},
      {CloudPredicate::Comparison::GreaterThan,
       qint64(1),
       {"half", "int2", "big", "quote", "upperB", "lowerA", "accent"}},
      {CloudPredicate::Comparison::LessThan, 1.5, {"neg", "int1"}},
      {CloudPredicate::Comparison::GreaterThanOrEquals, QString("a"), {"lowerA", "accent"}},
      {CloudPredicate::Comparison::LessThan,
       QString("B"),
       {"neg", "int1", "half", "int2", "big", "quote"}},
      {CloudPredicate::Comparison::Equals, QString("'"), {"quote"}},
  };
  // Equals 1.0 finds the integer 1. GreaterThan 1 also returns the four texts, since they sort
  // after the numbers, and LessThan "B" returns the five numbers and the quote. The sort key stays
  // set from above, so results come in ascending value order.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.toString().toStdString());
    query.predicate = CloudPredicate{QStringLiteral("CD_value"), c.comparison, c.value};
    EXPECT_EQ(queryNames(*db, query), c.expected);
  }
}

// Letters that do not compress, so that a server cannot shrink a long value below its limits.
inline QString randomText(qsizetype length, quint32 seed) {
  // A fixed seed gives the same text on every run, so a failure can be repeated.
  QRandomGenerator random(seed);
  QString text(length, Qt::Uninitialized);
  // The letters a to z take one byte each in UTF-8. A length in characters is therefore also the
  // length in bytes, and Qt orders these texts as a byte comparison does.
  for (QChar& c : text) c = QChar(u'a' + random.bounded(26));
  return text;
}

TEST_P(CloudDatabaseBehaviour, LongTextsAreSavedQueriedAndComparedWhole) {
  // Two long texts that share their first 300 characters, a 2 MB text, and short ones around
  // them, in one batch.
  const QString shared = randomText(300, 1);
  // Both texts are 200000 characters long and part ways only after character 300. A backend that
  // compared or indexed just a short prefix would take them for equal.
  const QString longA = shared + randomText(200000 - 300, 2);
  const QString longB = shared + randomText(200000 - 300, 3);
  const QString huge = randomText(2 * 1024 * 1024, 4);
  QList<CloudRecord> batch;
  for (const auto& [name, text] : {std::pair{"short1", QString("before")},
                                   std::pair{"longA", longA}, std::pair{"huge", huge},
                                   std::pair{"longB", longB}, std::pair{"short2", QString("after")}})
    batch.append(item(QLatin1String(name), text));
  const CloudModifyResult result = modifySync(*db, batch);
  ASSERT_FALSE(result.error.has_value())
      << (result.recordErrors.isEmpty() ? result.error->localizedDescription.toStdString()
                                        : result.recordErrors.first().localizedDescription.toStdString());
  EXPECT_EQ(result.savedRecords.size(), 5);
  // Compares the complete 2 MB text, so a silent cut at some column limit would show.
  EXPECT_EQ(fetchSync(*db, QStringLiteral("huge")).first->value(QStringLiteral("CD_content")),
            huge);

  CloudQuery query;
  query.recordType = kType;
  query.sortKey = QStringLiteral("CD_content");
  query.ascending = true;
  // Which of the random texts is smaller is worked out here and not assumed, so other seeds would
  // not break the expectations.
  const QString first = qMin(longA, longB) == longA ? QStringLiteral("longA") : QStringLiteral("longB");
  const QString second = first == QLatin1String("longA") ? QStringLiteral("longB") : QStringLiteral("longA");
  const QString smaller = first == QLatin1String("longA") ? longA : longB;
  const struct {
    CloudPredicate::Comparison comparison;
    QString value;
    QStringList expected;
  } cases[] = {
      {CloudPredicate::Comparison::Equals, longA, {"longA"}},
      {CloudPredicate::Comparison::Equals, longB, {"longB"}},
      {CloudPredicate::Comparison::Equals, shared, {}},
      {CloudPredicate::Comparison::LessThan, smaller, {}},
      {CloudPredicate::Comparison::LessThanOrEquals, smaller, {first}},
      {CloudPredicate::Comparison::GreaterThan, shared, {first, second}},
      {CloudPredicate::Comparison::NotEquals, longA, {"longB"}},
  };
  // Equality with the shared prefix must find nothing, while both long texts are greater than it
  // because they continue it. LessThan the smaller one leaves neither, and LessThanOrEquals brings
  // back just that one.
  for (const auto& c : cases) {
    // Traces the comparison and leaves out the value, which can be 200000 characters long.
    SCOPED_TRACE(int(c.comparison));
    query.predicate = CloudPredicate{QStringLiteral("CD_content"), c.comparison, c.value};
    QStringList names = queryNames(*db, query);
    // The long ones among the results; the huge text is compared on its own below.
    for (const char* other : {"huge", "short1", "short2"}) names.removeAll(QLatin1String(other));
    EXPECT_EQ(names, c.expected);
  }
  query.predicate = CloudPredicate{QStringLiteral("CD_content"),
                                   CloudPredicate::Comparison::Equals, huge};
  EXPECT_EQ(queryNames(*db, query), QStringList{"huge"});
}

TEST_P(CloudDatabaseBehaviour, ChangesSinceTokenWithTombstones) {
  const auto [initial, initialError] = changesSync(*db, {});
  ASSERT_FALSE(initialError.has_value());
  // An empty container still gives a token, and that token marks the beginning for the rest of the
  // test.
  EXPECT_TRUE(initial.changedRecords.isEmpty());
  const CloudChangeToken start = initial.token;

  saveSync(*db, item(QStringLiteral("A")));
  saveSync(*db, item(QStringLiteral("B")));
  const CloudChangeToken middle = changesSync(*db, start).first.token;
  // One write that saves C and deletes A, so both parts lie after `middle`.
  ASSERT_FALSE(modifySync(*db, {item(QStringLiteral("C"))}, {QStringLiteral("A")}).error);

  auto [changes, error] = changesSync(*db, start);
  ASSERT_FALSE(error.has_value());
  // A was saved and deleted after `start` and appears just as a deletion: the list describes where
  // each name ended up, not the steps in between.
  EXPECT_EQ(changedNames(changes), (QStringList{"B", "C"}));
  EXPECT_EQ(deletedNames(changes), QStringList{"A"});
  // The deletion has to carry the record type, because the record itself can no longer be fetched
  // to find out.
  EXPECT_EQ(changes.deletedRecords.first().recordType, kType);
  EXPECT_FALSE(changes.moreComing);

  // Exactly what changed after a token, and nothing after the newest one.
  changes = changesSync(*db, middle).first;
  // B was saved before this token and is left out.
  EXPECT_EQ(changedNames(changes), QStringList{"C"});
  EXPECT_EQ(deletedNames(changes), QStringList{"A"});
  const CloudChangeToken latest = changes.token;
  changes = changesSync(*db, latest).first;
  EXPECT_TRUE(changes.changedRecords.isEmpty());
  EXPECT_TRUE(changes.deletedRecords.isEmpty());
  // With nothing new the token stays equal, so a client can poll without storing a new one.
  EXPECT_EQ(changes.token, latest);

  // The token survives being stored as bytes; a deleted name saved again is a change, not a
  // deletion.
  saveSync(*db, item(QStringLiteral("A"), QStringLiteral("again")));
  changes = changesSync(*db, CloudChangeToken::fromData(latest.data())).first;
  EXPECT_EQ(changedNames(changes), QStringList{"A"});
  EXPECT_TRUE(changes.deletedRecords.isEmpty());

  // Another instance over the same container sees the same history.
  others.push_back(harness->make(QStringLiteral("other")));
  saveSync(*others.back(), item(QStringLiteral("D")));
  // Continues from the token of the previous answer, which already covers the new A, so D is the
  // only news.
  changes = changesSync(*db, changes.token).first;
  EXPECT_EQ(changedNames(changes), QStringList{"D"});

  // Paging never splits one write.
  ASSERT_FALSE(modifySync(*db, {item(QStringLiteral("E")), item(QStringLiteral("F"))}, {},
                          CloudSavePolicy::AllKeys)
                   .error);
  CloudChangeToken token = start;
  QList<int> pageSizes;
  QStringList seen;
  // The guard ends the loop even if `moreComing` stayed true for ever; the comparison of names
  // below would then show what was missed or repeated.
  for (int guard = 0; guard < 20; ++guard) {
    const CloudChanges page = changesSync(*db, token, 1).first;
    pageSizes << int(page.changedRecords.size() + page.deletedRecords.size());
    seen += changedNames(page);
    token = page.token;
    if (!page.moreComing) break;
  }
  seen.sort();
  // A was saved, deleted and saved again, but is seen once. The list is sorted but keeps
  // duplicates, so a name delivered on two pages would fail here.
  EXPECT_EQ(seen, (QStringList{"A", "B", "C", "D", "E", "F"}));
  // A limit of 1 would part E from F if pages were cut by record. They were written together and
  // share a page of two.
  EXPECT_TRUE(pageSizes.contains(2));  // E and F together
  EXPECT_TRUE(changesSync(*db, token).first.changedRecords.isEmpty());

  // Tokens of another container, from the future, or of no format are refused.
  QString uuid;
  qint64 position = 0;
  // Takes the container's id and the position out of a real token, so that a token can be made
  // that is wrong in its position alone: position + 100 lies beyond the last write.
  ASSERT_TRUE(token.parse(&uuid, &position));
  for (const CloudChangeToken& bad :
       {CloudChangeToken::make(QStringLiteral("elsewhere"), 1),
        CloudChangeToken::make(uuid, position + 100), CloudChangeToken::fromData("garbage")}) {
    const auto [foreign, foreignError] = changesSync(*db, bad);
    ASSERT_TRUE(foreignError.has_value()) << bad.data().toStdString();
    // All three are reported as expired, so a client needs one reaction for them: start again with
    // an empty token.
    EXPECT_EQ(foreignError->code, CloudError::ChangeTokenExpired);
  }
}

TEST_P(CloudDatabaseBehaviour, PrunedHistoryExpiresOlderTokensInsteadOfLosingDeletions) {
  // The first call mainly asks whether the backend keeps a history at all. Nothing has been
  // written yet, so there is nothing to lose.
  if (!harness->pruneChangeHistory(*db)) GTEST_SKIP() << "this backend keeps no change history";
  const CloudChangeToken start = changesSync(*db, {}).first.token;
  saveSync(*db, item(QStringLiteral("A")));
  saveSync(*db, item(QStringLiteral("B")));
  // The three tokens stand before A and B, between them and A's deletion, and after the deletion.
  // Pruning has to treat the first two differently from the last.
  const CloudChangeToken beforeDeletion = changesSync(*db, start).first.token;
  ASSERT_FALSE(modifySync(*db, {}, {QStringLiteral("A")}).error);
  const CloudChangeToken afterDeletion = changesSync(*db, start).first.token;

  // Within the retention period nothing goes: every token still works.
  constexpr qint64 kDayMs = 24LL * 3600 * 1000;
  clock->setNow(kNoon.addDays(29));
  // The test's clock and the database's history are moved by the same 29 days, so the result does
  // not depend on which of them a backend looks at.
  harness->ageChangeHistory(29 * kDayMs);
  ASSERT_TRUE(harness->pruneChangeHistory(*db));
  EXPECT_EQ(deletedNames(changesSync(*db, beforeDeletion).first), QStringList{"A"});

  // A month later the first write prunes the history older than the retention period.
  clock->setNow(kNoon.addDays(31));
  // 29 + 2 = 31 days in all. ageChangeHistory() adds to the age the history already has, whereas
  // setNow() above takes a full date.
  harness->ageChangeHistory(2 * kDayMs);
  // No explicit pruning here: the save itself has to do it, and its own entry is new and must
  // survive.
  saveSync(*db, item(QStringLiteral("C")));
  for (const CloudChangeToken& old : {start, beforeDeletion}) {
    const auto [changes, error] = changesSync(*db, old);
    // A list without A's deletion would look like a normal answer, and the client would keep A for
    // good. An error makes it start over instead.
    ASSERT_TRUE(error.has_value()) << "a change list without A's deletion came back";
    EXPECT_EQ(error->code, CloudError::ChangeTokenExpired);
    EXPECT_TRUE(changes.changedRecords.isEmpty());
  }
  // A token from after the pruned part still gets exactly what followed it.
  auto [changes, error] = changesSync(*db, afterDeletion);
  // Everything up to this token was already delivered, so nothing that was pruned is needed to
  // answer it.
  ASSERT_FALSE(error.has_value());
  EXPECT_EQ(changedNames(changes), QStringList{"C"});
  EXPECT_TRUE(changes.deletedRecords.isEmpty());
  // Starting over gives the whole current state, and its token goes on working.
  std::tie(changes, error) = changesSync(*db, {});
  ASSERT_FALSE(error.has_value());
  EXPECT_EQ(changedNames(changes), (QStringList{"B", "C"}));
  // Starting from nothing lists what exists now. The deletion of A is not mentioned, so A can be
  // recognised as gone only by its absence.
  EXPECT_TRUE(changes.deletedRecords.isEmpty());
  others.push_back(harness->make(QStringLiteral("other")));
  ASSERT_FALSE(modifySync(*others.back(), {}, {QStringLiteral("B")}).error);
  const auto [next, nextError] = changesSync(*db, changes.token);
  ASSERT_FALSE(nextError.has_value());
  // B was saved before the pruning and deleted after it; the new token still leads to that
  // deletion.
  EXPECT_EQ(deletedNames(next), QStringList{"B"});
  // Another instance holding an old token is told the same.
  EXPECT_EQ(changesSync(*others.back(), beforeDeletion).second->code,
            CloudError::ChangeTokenExpired);
}

TEST_P(CloudDatabaseBehaviour, AWriterWhoseClockIsAMonthOffPrunesNothingRecent) {
  // One machine writes and deletes with its clock a month behind, another one with its clock
  // right or a month ahead then writes and prunes: minutes-old history stays, and every token
  // keeps working.
  constexpr qint64 kMonthMs = 31LL * 24 * 3600 * 1000;
  struct Case {
    const char* name;
    qint64 writerOffsetMs;
    qint64 prunerOffsetMs;
  };
  for (const Case& test : {Case{"writer behind", -kMonthMs, 0}, Case{"pruner ahead", 0, kMonthMs},
                           Case{"both off", -kMonthMs, kMonthMs}}) {
    SCOPED_TRACE(test.name);
    // The rounds share one container, so names carry the case to keep the deletion of one round
    // apart from the next.
    const QString a = QStringLiteral("A-") + QLatin1String(test.name);
    const QString b = QStringLiteral("B-") + QLatin1String(test.name);
    // Taken anew in each round, so that it covers just this round's writes.
    const CloudChangeToken start = changesSync(*db, {}).first.token;
    clock->setNow(kNoon.addMSecs(test.writerOffsetMs));
    saveSync(*db, item(a));
    ASSERT_FALSE(modifySync(*db, {}, {a}).error);
    const CloudRecord written = saveSync(*db, item(b));

    // A second instance plays the other machine. The clock is shared by the process, so it is
    // moved between the two writes instead of being set per instance.
    others.push_back(harness->make(QStringLiteral("pruner")));
    clock->setNow(kNoon.addMSecs(test.prunerOffsetMs));
    const CloudRecord later = saveSync(*others.back(), item(QStringLiteral("C")));
    // The result is ignored because a backend that keeps no history must pass this test too.
    harness->pruneChangeHistory(*others.back());
    others.clear();

    // In "both off" the two clocks are 62 days apart, while by the database's clock the writes
    // came moments after each other. Pruning by a writer's clock would have expired `start`.
    const auto [changes, error] = changesSync(*db, start);
    ASSERT_FALSE(error.has_value()) << "recent history was pruned: "
                                    << error->localizedDescription.toStdString();
    EXPECT_EQ(deletedNames(changes), QStringList{a});
    // Dates follow the database's clock: a later write is dated later.
    EXPECT_GT(later.modificationDate(), written.modificationDate());
  }
  clock->setNow(kNoon);
}

TEST_P(CloudDatabaseBehaviour, AssetsTravelWithTheirRecords) {
  const QString source = TestEnvironment::home() + QStringLiteral("/picture.png");
  QByteArray image(300000, Qt::Uninitialized);
  // 7 shares no factor with 256, so i * 7 % 256 runs through all byte values, zero included,
  // before it repeats. Text conversion or a stop at a zero byte would damage the picture.
  for (qsizetype i = 0; i < image.size(); ++i) image[i] = char(i * 7 % 256);
  {
    // The block closes the file, so its bytes are written out before the asset is read from it.
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(image);
  }
  // A name that climbs out of a directory if it is used as a path. The check for a file named
  // "escape" in the home directory below makes sure that it has no such effect.
  CloudRecord record(kType, QStringLiteral("../../../escape"));
  record.setAsset(QStringLiteral("CD_imageData_ckAsset"), CloudAsset::fromFile(source));
  record.setAsset(QStringLiteral("CD_content_ckAsset"), CloudAsset::fromData("long text"));
  const CloudRecord saved = saveSync(*db, record);
  ASSERT_EQ(saved.assets().size(), 2);

  // Another instance reads the bytes.
  others.push_back(harness->make(QStringLiteral("reader")));
  const auto [fetched, error] = fetchSync(*others.back(), QStringLiteral("../../../escape"));
  ASSERT_TRUE(fetched.has_value());
  // Read through a second instance, so the bytes must come from the container and not from
  // something the writing instance kept.
  EXPECT_EQ(fetched->asset(QStringLiteral("CD_imageData_ckAsset"))->readAll(), image);
  EXPECT_EQ(fetched->asset(QStringLiteral("CD_content_ckAsset"))->readAll(),
            QByteArray("long text"));
  EXPECT_FALSE(QFileInfo::exists(TestEnvironment::home() + QStringLiteral("/escape")));

  // A new version replaces them; an unreadable source fails that record alone.
  CloudRecord next = *fetched;
  next.setAsset(QStringLiteral("CD_imageData_ckAsset"), CloudAsset::fromData("second"));
  next.removeAsset(QStringLiteral("CD_content_ckAsset"));
  // The fetched copy has the current tag, so the stricter policy accepts it even though another
  // instance read it.
  saveSync(*db, next, CloudSavePolicy::IfServerRecordUnchanged);
  const CloudRecord replaced = *fetchSync(*db, QStringLiteral("../../../escape")).first;
  EXPECT_EQ(replaced.assets().keys(), QStringList{"CD_imageData_ckAsset"});
  EXPECT_EQ(replaced.asset(QStringLiteral("CD_imageData_ckAsset"))->readAll(),
            QByteArray("second"));
  // The picture was replaced and the long text removed, so two old bodies have to go and one new
  // one stays.
  EXPECT_EQ(harness->storedAssetCount().value_or(1), 1);

  CloudRecord missing(kType, QStringLiteral("missing"));
  missing.setAsset(QStringLiteral("CD_imageData_ckAsset"),
                   CloudAsset::fromFile(TestEnvironment::home() + QStringLiteral("/nope")));
  // The file behind the first record does not exist. The failure shows as an error of that record
  // when the batch is saved, not when the asset is created.
  const CloudModifyResult result = modifySync(*db, {missing, item(QStringLiteral("fine"))});
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("missing")).code,
            CloudError::AssetFileNotFound);
  EXPECT_EQ(result.savedRecords.size(), 1);

  // Deleting the record removes its assets from the backend.
  ASSERT_FALSE(modifySync(*db, {}, {QStringLiteral("../../../escape")}).error.has_value());
  // The record "fine" has no assets, so nothing may be left once this one is deleted.
  EXPECT_EQ(harness->storedAssetCount().value_or(0), 0);
}

TEST_P(CloudDatabaseBehaviour, SubscriptionsAndAccount) {
  bool done = false;
  std::optional<CloudError> fetchError;
  db->fetchSubscription(QStringLiteral("Zelkora-DatabaseChanges"),
                        [&](std::optional<CloudSubscription> s, std::optional<CloudError> e) {
                          EXPECT_FALSE(s.has_value());
                          fetchError = e;
                          done = true;
                        });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done; }, kWaitMs));
  ASSERT_TRUE(fetchError.has_value());
  // A missing subscription is an error with its own code and not an empty success.
  EXPECT_EQ(fetchError->code, CloudError::UnknownItem);

  CloudSubscription query;
  query.subscriptionID = QStringLiteral("Zelkora-DatabaseChanges");
  query.kind = CloudSubscription::Kind::Query;
  query.recordType = kType;
  CloudNotificationInfo info;
  info.shouldBadge = true;
  // The quotes in the text check that it is stored as data and comes back unchanged.
  info.alertBody = QStringLiteral("New 'one'");
  query.notificationInfo = info;
  ASSERT_FALSE(saveSubscriptionSync(*db, query).has_value());
  ASSERT_FALSE(saveSubscriptionSync(*db, silentDatabaseSubscription(QStringLiteral("Other"))));
  // Has no notification info at all. It must come back without one, as opposed to one with
  // everything switched off.
  CloudSubscription bare;
  bare.subscriptionID = QStringLiteral("Bare");
  ASSERT_FALSE(saveSubscriptionSync(*db, bare).has_value());

  // `done` is used again and has to be reset before the call, or the wait below would end at once
  // with old results.
  done = false;
  QList<CloudSubscription> all;
  db->fetchAllSubscriptions([&](QList<CloudSubscription> list, std::optional<CloudError> e) {
    EXPECT_FALSE(e.has_value());
    all = list;
    done = true;
  });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done; }, kWaitMs));
  // Ids tell the subscriptions apart, and the loops below search by id because no order is
  // promised for the list.
  ASSERT_EQ(all.size(), 3);
  std::optional<CloudSubscription> fetched;
  for (const CloudSubscription& s : all)
    if (s.subscriptionID == QStringLiteral("Zelkora-DatabaseChanges")) fetched = s;
  ASSERT_TRUE(fetched.has_value());
  EXPECT_EQ(fetched->kind, CloudSubscription::Kind::Query);
  EXPECT_EQ(fetched->recordType, kType);
  ASSERT_TRUE(fetched->notificationInfo.has_value());
  // Never set on this subscription, so the default has to survive storage beside the badge and the
  // alert text.
  EXPECT_FALSE(fetched->notificationInfo->shouldSendContentAvailable);
  EXPECT_TRUE(fetched->notificationInfo->shouldBadge);
  EXPECT_EQ(fetched->notificationInfo->alertBody, QStringLiteral("New 'one'"));
  for (const CloudSubscription& s : all) {
    if (s.subscriptionID == QStringLiteral("Bare")) {
      EXPECT_FALSE(s.notificationInfo.has_value());
    }
  }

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
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done; }, kWaitMs));
  ASSERT_TRUE(fetched.has_value());
  // Saving under an id in use replaces the subscription instead of failing or adding a second one,
  // and the kind may change with it.
  EXPECT_EQ(fetched->kind, CloudSubscription::Kind::Database);
  EXPECT_TRUE(fetched->notificationInfo->shouldSendContentAvailable);
  std::optional<CloudError> deleteError;
  // The first round deletes the subscription and reports no error; the second finds nothing and
  // leaves UnknownItem for the check after the loop.
  for (int round = 0; round < 2; ++round) {
    done = false;
    db->deleteSubscription(QStringLiteral("Zelkora-DatabaseChanges"),
                           [&](std::optional<CloudError> e) {
                             deleteError = e;
                             done = true;
                           });
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done; }, kWaitMs));
    if (round == 0) {
      EXPECT_FALSE(deleteError.has_value());
    }
  }
  ASSERT_TRUE(deleteError.has_value());
  EXPECT_EQ(deleteError->code, CloudError::UnknownItem);

  EXPECT_EQ(accountSync(*db).first, CloudAccountStatus::Available);
}

TEST_P(CloudDatabaseBehaviour, DeviceTokenIsPerInstallationAndStable) {
  if (!harness->hasInstallations()) GTEST_SKIP() << "this backend has no installations";
  // The database is a temporary that is gone at the end of the statement. An equal token from the
  // next instance therefore follows from the installation key and not from the object.
  const QByteArray first = harness->make({}, QStringLiteral("home-one"))->deviceToken();
  EXPECT_EQ(first.size(), 16);
  EXPECT_EQ(harness->make({}, QStringLiteral("home-one"))->deviceToken(), first);
  EXPECT_NE(harness->make({}, QStringLiteral("home-two"))->deviceToken(), first);
}

TEST_P(CloudDatabaseBehaviour, PushGoesToOtherInstancesOnly) {
  others.push_back(harness->make(QStringLiteral("B")));
  CloudDatabase& b = *others.back();
  // Both spies are attached before the first write, so a push that arrives too early or at the
  // wrong instance is counted.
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
  // Nothing signals that a push was not sent, so the test gives one time to arrive before checking
  // that the count is still 0.
  idle(600);
  EXPECT_EQ(pushesB.count(), 0);

  ASSERT_FALSE(saveSubscriptionSync(
      *db, silentDatabaseSubscription(QStringLiteral("Zelkora-DatabaseChanges"))));
  saveSync(*db, item(QStringLiteral("B")));
  // Waits for at least one, since a backend may announce a write more than once.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return pushesB.count() >= 1; }, 8000));
  // A spy entry is the list of the signal's arguments; the first one holds the payload as a map.
  const QVariantMap payload = pushesB.first().first().toMap();
  QString subscriptionID;
  EXPECT_TRUE(CloudDatabase::isCloudDatabaseNotification(payload, &subscriptionID));
  EXPECT_EQ(subscriptionID, QStringLiteral("Zelkora-DatabaseChanges"));
  EXPECT_EQ(payload.value(QStringLiteral("aps"))
                .toMap()
                .value(QStringLiteral("content-available"))
                .toInt(),
            1);
  // The payload names the backend it came from, and that has to be the name the database object
  // reports.
  EXPECT_EQ(payload.value(CloudDatabase::notificationKey())
                .toMap()
                .value(QStringLiteral("backend"))
                .toString(),
            db->backendName());
  // The writer hears nothing of its own write.
  idle(600);
  // Covers the earlier write under the alert subscription as well, since this spy has not been
  // cleared.
  EXPECT_EQ(pushesA.count(), 0);

  // And the other way round.
  pushesB.clear();
  saveSync(b, item(QStringLiteral("C")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return pushesA.count() >= 1; }, 8000));
  idle(600);
  EXPECT_EQ(pushesB.count(), 0);
}

// Not a test on its own: the child of the cross-process push test. It saves one record into the
// container of ZELKORA_CHILD_CLOUD_CONTAINER with the backend of ZELKORA_CHILD_CLOUD_BACKEND.
TEST(CloudDatabaseChildProcess, Writer) {
  // Both variables are needed: one selects the backend, the other the container. An ordinary run
  // of the program includes this test too and has neither.
  const QString backendName = qEnvironmentVariable("ZELKORA_CHILD_CLOUD_BACKEND");
  if (backendName.isEmpty() || childContainer().isEmpty())
    GTEST_SKIP() << "runs only as the child of a cloud database test";
  std::unique_ptr<CloudBackendHarness> harness;
  // The name is compared with the list the parent's instantiation uses, so the two must be kept
  // the same.
  for (const CloudBackend& backend : cloudBackendsOfThisProgram())
    if (QString::fromStdString(backend.name) == backendName) harness = backend.create();
  ASSERT_TRUE(harness);
  ASSERT_TRUE(harness->unavailableReason().isEmpty());
  std::unique_ptr<CloudDatabase> db = harness->make(QStringLiteral("child"));
  ASSERT_TRUE(db);
  saveSync(*db, item(QStringLiteral("from-child"), QStringLiteral("child text")));
  // The parent looks for this word. A skipped test, or a filter that matches nothing, also ends
  // with exit code 0, so the code alone would not prove that the record was saved.
  std::printf("saved\n");
  std::fflush(stdout);
}

TEST_P(CloudDatabaseBehaviour, WriteOfAnotherProcessArrivesAsPush) {
  if (harness->containerKey().isEmpty()) GTEST_SKIP() << "this backend lives in one process";
  ASSERT_FALSE(saveSubscriptionSync(*db, silentDatabaseSubscription(QStringLiteral("S"))));
  // The subscription is stored before the token is taken and before the child starts, so the
  // child's write is the first thing to announce and to list.
  const CloudChangeToken before = changesSync(*db, {}).first.token;
  QSignalSpy pushes(db.get(), &CloudDatabase::remoteNotificationReceived);

  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("ZELKORA_CHILD_CLOUD_BACKEND"),
                     QString::fromStdString(GetParam().name));
  environment.insert(QStringLiteral("ZELKORA_CHILD_CLOUD_CONTAINER"), harness->containerKey());
  // Puts temporary files the child makes into this test's home directory.
  environment.insert(QStringLiteral("TMPDIR"), TestEnvironment::home());
  child.setProcessEnvironment(environment);
  // Starts this very program, reduced by the filter to the writer test, so that parent and child
  // use the same backend code.
  child.setProgram(QCoreApplication::applicationFilePath());
  child.setArguments({QStringLiteral("--gtest_filter=CloudDatabaseChildProcess.Writer")});
  child.start();
  // Blocks for up to 30 seconds without relying on the event loop; the push is picked up in the
  // wait further down.
  ASSERT_TRUE(child.waitForFinished(30000));
  const QByteArray output = child.readAllStandardOutput();
  // A failed expectation in the child gives a non-zero exit code, and its output is then shown in
  // the parent's message.
  ASSERT_EQ(child.exitCode(), 0) << output.toStdString();
  ASSERT_TRUE(output.contains("saved")) << output.toStdString();

  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return pushes.count() >= 1; }, 8000));
  EXPECT_TRUE(CloudDatabase::isCloudDatabaseNotification(pushes.first().first().toMap()));
  const CloudChanges changes = changesSync(*db, before).first;
  // The push says only that something changed. The change list has to supply the record itself,
  // and only the child's record, since `before` covers everything older.
  ASSERT_EQ(changes.changedRecords.size(), 1);
  EXPECT_EQ(changes.changedRecords.first().value(QStringLiteral("CD_content")).toString(),
            QStringLiteral("child text"));
}

}  // namespace cloudtest
