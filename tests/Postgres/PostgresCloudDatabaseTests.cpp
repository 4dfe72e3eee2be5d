// The cloud database on a real PostgreSQL server. scripts/postgres-test-server starts one and
// exports its connection strings and the test roles' passwords (ZELKORA_TEST_PG_*); without
// them these tests are skipped. Every test works in a container of its own, so they can run
// side by side on one server.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QUuid>
#include <cstdio>

#include "Platform/Clock.h"
#include "Platform/CloudDatabase.h"
#include "Platform/Linux/PostgresCloudDatabase.h"
#include "Platform/Memory/ManualClock.h"
#include "Platform/Memory/SecretStoreMemory.h"
#include "Support/TestEnvironment.h"

namespace {

const QString kType = QStringLiteral("CD_ClipboardItem");

struct Role {
  QString url;
  QByteArray password;
};

struct Server {
  Role first;
  Role second;
  QString adminUrl;
};

std::optional<Server> testServer() {
  const QString url = qEnvironmentVariable("ZELKORA_TEST_PG_URL");
  if (url.isEmpty()) return std::nullopt;
  return Server{
      {url, qgetenv("ZELKORA_TEST_PG_PASSWORD")},
      {qEnvironmentVariable("ZELKORA_TEST_PG_URL2"), qgetenv("ZELKORA_TEST_PG_PASSWORD2")},
      qEnvironmentVariable("ZELKORA_TEST_PG_ADMIN_URL")};
}

#define REQUIRE_SERVER()                                                         \
  if (!testServer())                                                             \
  GTEST_SKIP() << "no PostgreSQL test server (run scripts/postgres-test-server " \
                  "start and export its env file)"

std::optional<CloudError> openSync(PostgresCloudDatabase& db) {
  bool done = false;
  std::optional<CloudError> result;
  db.open([&](std::optional<CloudError> error) {
    result = error;
    done = true;
  });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }, 20000));
  return result;
}

CloudModifyResult modifySync(CloudDatabase& db, const QList<CloudRecord>& saves,
                             const QStringList& deletes = {},
                             CloudSavePolicy policy = CloudSavePolicy::IfServerRecordUnchanged) {
  bool done = false;
  CloudModifyResult result;
  db.modifyRecords(saves, deletes, policy, [&](CloudModifyResult r) {
    result = r;
    done = true;
  });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }, 20000));
  return result;
}

CloudRecord saveSync(CloudDatabase& db, const CloudRecord& record,
                     CloudSavePolicy policy = CloudSavePolicy::AllKeys) {
  const CloudModifyResult result = modifySync(db, {record}, {}, policy);
  EXPECT_FALSE(result.error.has_value())
      << (result.recordErrors.isEmpty()
              ? result.error->localizedDescription.toStdString()
              : result.recordErrors.first().localizedDescription.toStdString());
  return result.savedRecords.value(0);
}

std::pair<std::optional<CloudRecord>, std::optional<CloudError>> fetchSync(CloudDatabase& db,
                                                                           const QString& name) {
  bool done = false;
  std::pair<std::optional<CloudRecord>, std::optional<CloudError>> result;
  db.fetchRecord(name, [&](std::optional<CloudRecord> record, std::optional<CloudError> error) {
    result = {record, error};
    done = true;
  });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }, 20000));
  return result;
}

QStringList queryNames(CloudDatabase& db, const CloudQuery& query,
                       std::optional<CloudError>* errorOut = nullptr) {
  bool done = false;
  QStringList names;
  db.performQuery(query, [&](QList<CloudRecord> records, std::optional<CloudError> error) {
    for (const CloudRecord& record : records) names << record.recordName();
    if (errorOut) *errorOut = error;
    EXPECT_TRUE(errorOut || !error) << error->localizedDescription.toStdString();
    done = true;
  });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }, 20000));
  return names;
}

std::pair<CloudChanges, std::optional<CloudError>> changesSync(CloudDatabase& db,
                                                               const CloudChangeToken& token,
                                                               int limit = 0) {
  bool done = false;
  std::pair<CloudChanges, std::optional<CloudError>> result;
  db.fetchChanges(token, limit, [&](CloudChanges changes, std::optional<CloudError> error) {
    result = {changes, error};
    done = true;
  });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }, 20000));
  return result;
}

std::pair<CloudAccountStatus, std::optional<CloudError>> accountSync(CloudDatabase& db) {
  bool done = false;
  std::pair<CloudAccountStatus, std::optional<CloudError>> result;
  db.accountStatus([&](CloudAccountStatus status, std::optional<CloudError> error) {
    result = {status, error};
    done = true;
  });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }, 20000));
  return result;
}

QStringList changedNames(const CloudChanges& changes) {
  QStringList names;
  for (const CloudRecord& record : changes.changedRecords) names << record.recordName();
  names.sort();
  return names;
}

QStringList deletedNames(const CloudChanges& changes) {
  QStringList names;
  for (const CloudDeletedRecord& deleted : changes.deletedRecords) names << deleted.recordName;
  names.sort();
  return names;
}

std::optional<CloudError> saveSubscriptionSync(CloudDatabase& db, const CloudSubscription& s) {
  bool done = false;
  std::optional<CloudError> result;
  db.saveSubscription(s, [&](std::optional<CloudSubscription>, std::optional<CloudError> error) {
    result = error;
    done = true;
  });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }, 20000));
  return result;
}

CloudSubscription silentDatabaseSubscription(const QString& id) {
  CloudSubscription subscription;
  subscription.subscriptionID = id;
  subscription.kind = CloudSubscription::Kind::Database;
  CloudNotificationInfo info;
  info.shouldSendContentAvailable = true;
  subscription.notificationInfo = info;
  return subscription;
}

CloudRecord item(const QString& name, const QString& content = QStringLiteral("text")) {
  CloudRecord record(kType, name);
  record.setValue(QStringLiteral("CD_content"), content);
  return record;
}

void idle(int ms) {
  TestEnvironment::waitUntil([] { return false; }, ms);
}

// A plain libpq connection, for looking at the server the way another client would.
class RawConnection {
 public:
  RawConnection(const QString& url, const QByteArray& password) {
    const QByteArray conninfo = url.toUtf8();
    const char* keywords[] = {"dbname", "password", nullptr};
    const char* values[] = {conninfo.constData(), password.constData(), nullptr};
    // expand_dbname: the test's own connection string, no user input.
    conn_ = PQconnectdbParams(keywords, values, 1);
  }
  ~RawConnection() { PQfinish(conn_); }
  bool ok() const { return PQstatus(conn_) == CONNECTION_OK; }
  // The first value of the first row, or nullopt when the statement failed.
  std::optional<QString> scalar(const QByteArray& sql) {
    PGresult* result = PQexec(conn_, sql.constData());
    std::optional<QString> value;
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_TUPLES_OK)
      value = PQntuples(result) > 0 ? QString::fromUtf8(PQgetvalue(result, 0, 0)) : QString();
    else if (status == PGRES_COMMAND_OK)
      value = QString::fromLatin1(PQcmdTuples(result));
    PQclear(result);
    return value;
  }

 private:
  PGconn* conn_ = nullptr;
};

class PostgresCloudDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = testServer();
    if (!server) return;
    clock = std::make_unique<ManualClock>(QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC));
    Clock::setShared(clock.get());
    firstSecrets.write(PostgresCloudDatabase::passwordService(),
                       PostgresCloudDatabase::passwordAccount(), server->first.password);
    secondSecrets.write(PostgresCloudDatabase::passwordService(),
                        PostgresCloudDatabase::passwordAccount(), server->second.password);
    container = QStringLiteral("test.") + QUuid::createUuid().toString(QUuid::Id128);
    // Connections of this test carry their own application name, so a test can find them.
    applicationName = QStringLiteral("zt") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    db = make();
  }
  void TearDown() override {
    others.clear();
    db.reset();
    Clock::setShared(nullptr);
  }

  PostgresCloudDatabase::Options options(const QString& instanceID = {}, bool second = false) {
    PostgresCloudDatabase::Options options;
    options.connectionString = (second ? server->second.url : server->first.url) +
                               QStringLiteral(" application_name=") + applicationName;
    options.instanceID = instanceID;
    options.containerIdentifier = container;
    options.secrets = second ? &secondSecrets : &firstSecrets;
    return options;
  }

  std::unique_ptr<PostgresCloudDatabase> make(const QString& instanceID = {}, bool second = false) {
    auto database = std::make_unique<PostgresCloudDatabase>(options(instanceID, second));
    const std::optional<CloudError> error = openSync(*database);
    EXPECT_FALSE(error.has_value()) << error->localizedDescription.toStdString();
    return database;
  }

  CloudRecord saveAt(int minute, const CloudRecord& record) {
    clock->setNow(QDateTime(QDate(2026, 3, 1), QTime(12, minute), Qt::UTC));
    return saveSync(*db, record);
  }

  std::optional<Server> server;
  std::unique_ptr<ManualClock> clock;
  SecretStoreMemory firstSecrets;
  SecretStoreMemory secondSecrets;
  QString container;
  QString applicationName;
  std::unique_ptr<PostgresCloudDatabase> db;
  std::vector<std::unique_ptr<PostgresCloudDatabase>> others;
};

TEST_F(PostgresCloudDatabaseTest, FieldKindsRoundTripWithSystemFields) {
  REQUIRE_SERVER();
  CloudRecord record(kType, QStringLiteral("A"));
  const QDateTime date(QDate(2025, 7, 4), QTime(9, 30, 15, 250), Qt::UTC);
  record.setValue(QStringLiteral("CD_content"), QStringLiteral("héllo ✓ 'quoted' \\ \"x\""));
  record.setValue(QStringLiteral("CD_count"), 42);
  record.setValue(QStringLiteral("CD_big"), qint64(1) << 40);
  record.setValue(QStringLiteral("CD_ratio"), 0.25);
  record.setValue(QStringLiteral("CD_isPinned"), true);
  record.setValue(QStringLiteral("CD_date"), date);
  record.setValue(QStringLiteral("CD_rtfData"), QByteArray("\x00\x01{\\rtf}", 8));
  record.setValue(QStringLiteral("CD_tags"),
                  QVariantList{QStringLiteral("a"), QStringLiteral("b")});
  const CloudRecord saved = saveAt(5, record);
  EXPECT_FALSE(saved.changeTag().isEmpty());
  EXPECT_EQ(saved.modificationDate(), QDateTime(QDate(2026, 3, 1), QTime(12, 5), Qt::UTC));

  const auto [fetched, error] = fetchSync(*db, QStringLiteral("A"));
  ASSERT_TRUE(fetched.has_value());
  EXPECT_EQ(fetched->recordType(), kType);
  EXPECT_EQ(fetched->value(QStringLiteral("CD_content")).toString(),
            QStringLiteral("héllo ✓ 'quoted' \\ \"x\""));
  EXPECT_EQ(fetched->value(QStringLiteral("CD_count")).toLongLong(), 42);
  EXPECT_EQ(fetched->value(QStringLiteral("CD_big")).toLongLong(), qint64(1) << 40);
  EXPECT_DOUBLE_EQ(fetched->value(QStringLiteral("CD_ratio")).toDouble(), 0.25);
  EXPECT_EQ(fetched->value(QStringLiteral("CD_isPinned")).metaType().id(), QMetaType::Bool);
  EXPECT_EQ(fetched->value(QStringLiteral("CD_date")).toDateTime(), date);
  EXPECT_EQ(fetched->value(QStringLiteral("CD_rtfData")).toByteArray(),
            QByteArray("\x00\x01{\\rtf}", 8));
  EXPECT_EQ(fetched->value(QStringLiteral("CD_tags")).toList(),
            (QVariantList{QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_EQ(fetched->changeTag(), saved.changeTag());
  EXPECT_EQ(fetched->creationDate(), saved.creationDate());

  // A later save keeps the creation date and moves the modification date and the tag.
  CloudRecord changed = *fetched;
  changed.setValue(QStringLiteral("CD_count"), 43);
  const CloudRecord resaved = saveAt(9, changed);
  EXPECT_EQ(resaved.creationDate(), saved.creationDate());
  EXPECT_GT(resaved.modificationDate(), saved.modificationDate());
  EXPECT_NE(resaved.changeTag(), saved.changeTag());

  // Several names at once come back in the order asked; unknown and malformed names are left
  // out.
  saveSync(*db, item(QStringLiteral("B")));
  bool done = false;
  QStringList names;
  db->fetchRecords({QStringLiteral("B"), QStringLiteral("nope"), QStringLiteral("A"),
                    QStringLiteral("A\nB"), QStringLiteral("x\"},{\"A")},
                   [&](QList<CloudRecord> records, std::optional<CloudError> e) {
                     EXPECT_FALSE(e.has_value());
                     for (const CloudRecord& r : records) names << r.recordName();
                     done = true;
                   });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
  EXPECT_EQ(names, (QStringList{"B", "A"}));
}

TEST_F(PostgresCloudDatabaseTest, SavePolicyAndValidation) {
  REQUIRE_SERVER();
  const CloudRecord first = saveSync(*db, item(QStringLiteral("A")));
  CloudRecord second = first;
  second.setValue(QStringLiteral("CD_content"), QStringLiteral("second"));
  ASSERT_FALSE(modifySync(*db, {second}).error.has_value());
  CloudRecord stale = first;
  stale.setValue(QStringLiteral("CD_content"), QStringLiteral("stale"));
  CloudModifyResult result = modifySync(*db, {stale});
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(result.error->code, CloudError::PartialFailure);
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("A")).code, CloudError::ServerRecordChanged);
  result = modifySync(*db, {item(QStringLiteral("A"), QStringLiteral("new"))});
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("A")).code, CloudError::ServerRecordChanged);
  EXPECT_EQ(fetchSync(*db, QStringLiteral("A")).first->value(QStringLiteral("CD_content")),
            QStringLiteral("second"));
  result = modifySync(*db, {stale}, {}, CloudSavePolicy::AllKeys);
  EXPECT_FALSE(result.error.has_value());
  EXPECT_EQ(fetchSync(*db, QStringLiteral("A")).first->value(QStringLiteral("CD_content")),
            QStringLiteral("stale"));
  const CloudRecord current = *fetchSync(*db, QStringLiteral("A")).first;
  ASSERT_FALSE(modifySync(*db, {}, {QStringLiteral("A")}).error.has_value());
  result = modifySync(*db, {current});
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("A")).code, CloudError::UnknownItem);
  EXPECT_EQ(fetchSync(*db, QStringLiteral("A")).second->code, CloudError::UnknownItem);

  // Bad input fails per record; the rest of the batch is written.
  CloudRecord badKey = item(QStringLiteral("B"));
  badKey.setValue(QStringLiteral("bad key'); DROP TABLE zelkora.records;--"), 1);
  CloudRecord badValue = item(QStringLiteral("C"));
  badValue.setValue(QStringLiteral("CD_url"), QUrl(QStringLiteral("https://example.org")));
  CloudRecord otherType(QStringLiteral("CD_Category"), QStringLiteral("D"));
  saveSync(*db, item(QStringLiteral("D")));
  result = modifySync(*db, {badKey, badValue, item(QStringLiteral("E'); --")), otherType}, {},
                      CloudSavePolicy::AllKeys);
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("B")).code, CloudError::InvalidArguments);
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("C")).code, CloudError::InvalidArguments);
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("D")).code, CloudError::InvalidArguments);
  ASSERT_EQ(result.savedRecords.size(), 1);
  EXPECT_EQ(result.savedRecords.first().recordName(), QStringLiteral("E'); --"));
  EXPECT_TRUE(fetchSync(*db, QStringLiteral("E'); --")).first.has_value());
  EXPECT_EQ(modifySync(*db, {}, {QStringLiteral("nothing")})
                .recordErrors.value(QStringLiteral("nothing"))
                .code,
            CloudError::UnknownItem);
}

TEST_F(PostgresCloudDatabaseTest, QueriesSortFilterAndLimit) {
  REQUIRE_SERVER();
  const QDateTime base(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);
  const QStringList names{"A", "B", "C", "D", "E"};
  const QList<int> dateOffsets{10, 50, 40, 20, 30};
  for (int i = 0; i < names.size(); ++i) {
    CloudRecord record = item(names[i]);
    record.setValue(QStringLiteral("CD_date"), base.addSecs(dateOffsets[i] * 60));
    record.setValue(QStringLiteral("CD_isPinned"), i % 2 == 0);
    saveAt(i + 1, record);
  }
  saveAt(30, CloudRecord(QStringLiteral("CD_Category"), QStringLiteral("other")));
  saveAt(31, item(QStringLiteral("F")));  // no CD_date: last when sorting by it

  CloudQuery query;
  query.recordType = kType;
  EXPECT_EQ(queryNames(*db, query), (QStringList{"F", "E", "D", "C", "B", "A"}));
  query.resultsLimit = 3;
  EXPECT_EQ(queryNames(*db, query), (QStringList{"F", "E", "D"}));
  query.ascending = true;
  EXPECT_EQ(queryNames(*db, query), (QStringList{"A", "B", "C"}));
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
  EXPECT_EQ(queryNames(*db, query), (QStringList{"E", "C", "B"}));
  query.predicate = CloudPredicate{QStringLiteral("CD_content"),
                                   CloudPredicate::Comparison::NotEquals, QStringLiteral("text")};
  EXPECT_TRUE(queryNames(*db, query).isEmpty());

  std::optional<CloudError> error;
  query.predicate =
      CloudPredicate{QStringLiteral("x = 1 OR 1"), CloudPredicate::Comparison::Equals, 1};
  EXPECT_TRUE(queryNames(*db, query, &error).isEmpty());
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, CloudError::InvalidArguments);
}

TEST_F(PostgresCloudDatabaseTest, ValuesCompareWithinTheirKindNumbersBeforeTexts) {
  REQUIRE_SERVER();
  // Integers and doubles compare as numbers; texts in byte order of UTF-8; any number sorts
  // before any text, as in the embedded container.
  const QList<QPair<QString, QVariant>> values{
      {"int1", qint64(1)},      {"half", 1.5},
      {"int2", qint64(2)},      {"neg", -0.25},
      {"upperB", QString("B")}, {"lowerA", QString("a")},
      {"accent", QString("é")}, {"quote", QString("'")},
      {"big", qint64(1) << 53},
  };
  for (int i = 0; i < values.size(); ++i) {
    CloudRecord record(kType, values[i].first);
    record.setValue(QStringLiteral("CD_value"), values[i].second);
    saveAt(i, record);
  }
  CloudQuery query;
  query.recordType = kType;
  query.sortKey = QStringLiteral("CD_value");
  query.ascending = true;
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.toString().toStdString());
    query.predicate = CloudPredicate{QStringLiteral("CD_value"), c.comparison, c.value};
    EXPECT_EQ(queryNames(*db, query), c.expected);
  }
}

TEST_F(PostgresCloudDatabaseTest, ChangesSinceTokenWithTombstones) {
  REQUIRE_SERVER();
  const auto [initial, initialError] = changesSync(*db, {});
  ASSERT_FALSE(initialError.has_value());
  EXPECT_TRUE(initial.changedRecords.isEmpty());
  const CloudChangeToken start = initial.token;

  saveSync(*db, item(QStringLiteral("A")));
  saveSync(*db, item(QStringLiteral("B")));
  const CloudChangeToken middle = changesSync(*db, start).first.token;
  ASSERT_FALSE(modifySync(*db, {item(QStringLiteral("C"))}, {QStringLiteral("A")}).error);

  auto [changes, error] = changesSync(*db, start);
  ASSERT_FALSE(error.has_value());
  EXPECT_EQ(changedNames(changes), (QStringList{"B", "C"}));
  EXPECT_EQ(deletedNames(changes), QStringList{"A"});
  EXPECT_EQ(changes.deletedRecords.first().recordType, kType);
  EXPECT_FALSE(changes.moreComing);

  changes = changesSync(*db, middle).first;
  EXPECT_EQ(changedNames(changes), QStringList{"C"});
  EXPECT_EQ(deletedNames(changes), QStringList{"A"});
  const CloudChangeToken latest = changes.token;
  changes = changesSync(*db, latest).first;
  EXPECT_TRUE(changes.changedRecords.isEmpty());
  EXPECT_TRUE(changes.deletedRecords.isEmpty());
  EXPECT_EQ(changes.token, latest);

  saveSync(*db, item(QStringLiteral("A"), QStringLiteral("again")));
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
  CloudChangeToken token = start;
  QList<int> pageSizes;
  QStringList seen;
  for (int guard = 0; guard < 20; ++guard) {
    const CloudChanges page = changesSync(*db, token, 1).first;
    pageSizes << int(page.changedRecords.size() + page.deletedRecords.size());
    seen += changedNames(page);
    token = page.token;
    if (!page.moreComing) break;
  }
  seen.sort();
  EXPECT_EQ(seen, (QStringList{"A", "B", "C", "D", "E", "F"}));
  EXPECT_TRUE(pageSizes.contains(2));  // E and F together
  EXPECT_TRUE(changesSync(*db, token).first.changedRecords.isEmpty());

  // Tokens of another container, from the future, or of no format are refused.
  QString uuid;
  qint64 position = 0;
  ASSERT_TRUE(token.parse(&uuid, &position));
  for (const CloudChangeToken& bad :
       {CloudChangeToken::make(QStringLiteral("elsewhere"), 1),
        CloudChangeToken::make(uuid, position + 100), CloudChangeToken::fromData("garbage")}) {
    const auto [foreign, foreignError] = changesSync(*db, bad);
    ASSERT_TRUE(foreignError.has_value()) << bad.data().toStdString();
    EXPECT_EQ(foreignError->code, CloudError::ChangeTokenExpired);
  }
}

TEST_F(PostgresCloudDatabaseTest, AssetsTravelWithTheirRecords) {
  REQUIRE_SERVER();
  const QString source = TestEnvironment::home() + QStringLiteral("/picture.png");
  QByteArray image(300000, Qt::Uninitialized);
  for (qsizetype i = 0; i < image.size(); ++i) image[i] = char(i * 7 % 256);
  {
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(image);
  }
  CloudRecord record(kType, QStringLiteral("../../../escape"));
  record.setAsset(QStringLiteral("CD_imageData_ckAsset"), CloudAsset::fromFile(source));
  record.setAsset(QStringLiteral("CD_content_ckAsset"), CloudAsset::fromData("long text"));
  const CloudRecord saved = saveSync(*db, record);
  ASSERT_EQ(saved.assets().size(), 2);

  // Another instance reads the bytes.
  others.push_back(make(QStringLiteral("reader")));
  const auto [fetched, error] = fetchSync(*others.back(), QStringLiteral("../../../escape"));
  ASSERT_TRUE(fetched.has_value());
  EXPECT_EQ(fetched->asset(QStringLiteral("CD_imageData_ckAsset"))->readAll(), image);
  EXPECT_EQ(fetched->asset(QStringLiteral("CD_content_ckAsset"))->readAll(),
            QByteArray("long text"));
  EXPECT_FALSE(QFileInfo::exists(TestEnvironment::home() + QStringLiteral("/escape")));

  // A new version replaces them; an unreadable source fails that record alone.
  CloudRecord next = *fetched;
  next.setAsset(QStringLiteral("CD_imageData_ckAsset"), CloudAsset::fromData("second"));
  next.removeAsset(QStringLiteral("CD_content_ckAsset"));
  saveSync(*db, next, CloudSavePolicy::IfServerRecordUnchanged);
  const CloudRecord replaced = *fetchSync(*db, QStringLiteral("../../../escape")).first;
  EXPECT_EQ(replaced.assets().keys(), QStringList{"CD_imageData_ckAsset"});
  EXPECT_EQ(replaced.asset(QStringLiteral("CD_imageData_ckAsset"))->readAll(),
            QByteArray("second"));

  CloudRecord missing(kType, QStringLiteral("missing"));
  missing.setAsset(QStringLiteral("CD_imageData_ckAsset"),
                   CloudAsset::fromFile(TestEnvironment::home() + QStringLiteral("/nope")));
  const CloudModifyResult result = modifySync(*db, {missing, item(QStringLiteral("fine"))});
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("missing")).code,
            CloudError::AssetFileNotFound);
  EXPECT_EQ(result.savedRecords.size(), 1);

  // Deleting the record removes its assets from the server.
  ASSERT_FALSE(modifySync(*db, {}, {QStringLiteral("../../../escape")}).error.has_value());
  RawConnection raw(server->first.url, server->first.password);
  ASSERT_TRUE(raw.ok());
  EXPECT_EQ(raw.scalar(QStringLiteral("SELECT count(*) FROM zelkora.assets WHERE container = '%1'")
                           .arg(container)
                           .toUtf8()),
            QStringLiteral("0"));
}

TEST_F(PostgresCloudDatabaseTest, SubscriptionsAndAccount) {
  REQUIRE_SERVER();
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
  info.alertBody = QStringLiteral("New 'one'");
  query.notificationInfo = info;
  ASSERT_FALSE(saveSubscriptionSync(*db, query).has_value());
  ASSERT_FALSE(saveSubscriptionSync(*db, silentDatabaseSubscription(QStringLiteral("Other"))));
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
  for (const CloudSubscription& s : all)
    if (s.subscriptionID == QStringLiteral("Zelkora-DatabaseChanges")) fetched = s;
  ASSERT_TRUE(fetched.has_value());
  EXPECT_EQ(fetched->kind, CloudSubscription::Kind::Query);
  EXPECT_EQ(fetched->recordType, kType);
  ASSERT_TRUE(fetched->notificationInfo.has_value());
  EXPECT_FALSE(fetched->notificationInfo->shouldSendContentAvailable);
  EXPECT_TRUE(fetched->notificationInfo->shouldBadge);
  EXPECT_EQ(fetched->notificationInfo->alertBody, QStringLiteral("New 'one'"));
  for (const CloudSubscription& s : all)
    if (s.subscriptionID == QStringLiteral("Bare")) {
      EXPECT_FALSE(s.notificationInfo.has_value());
    }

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
  EXPECT_EQ(fetched->kind, CloudSubscription::Kind::Database);
  EXPECT_TRUE(fetched->notificationInfo->shouldSendContentAvailable);
  std::optional<CloudError> deleteError;
  for (int round = 0; round < 2; ++round) {
    done = false;
    db->deleteSubscription(QStringLiteral("Zelkora-DatabaseChanges"),
                           [&](std::optional<CloudError> e) {
                             deleteError = e;
                             done = true;
                           });
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
    if (round == 0) {
      EXPECT_FALSE(deleteError.has_value());
    }
  }
  ASSERT_TRUE(deleteError.has_value());
  EXPECT_EQ(deleteError->code, CloudError::UnknownItem);

  EXPECT_EQ(accountSync(*db).first, CloudAccountStatus::Available);
}

TEST_F(PostgresCloudDatabaseTest, DeviceTokenIsPerInstallationAndStable) {
  REQUIRE_SERVER();
  auto opened = [&](const QString& installation) {
    PostgresCloudDatabase::Options o = options();
    o.installationKey = installation;
    auto database = std::make_unique<PostgresCloudDatabase>(o);
    EXPECT_FALSE(openSync(*database).has_value());
    return database->deviceToken();
  };
  const QByteArray first = opened(QStringLiteral("home-one"));
  EXPECT_EQ(first.size(), 16);
  EXPECT_EQ(opened(QStringLiteral("home-one")), first);
  EXPECT_NE(opened(QStringLiteral("home-two")), first);
}

TEST_F(PostgresCloudDatabaseTest, PushGoesToOtherInstancesOnly) {
  REQUIRE_SERVER();
  others.push_back(make(QStringLiteral("B")));
  CloudDatabase& b = *others.back();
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
  idle(600);
  EXPECT_EQ(pushesB.count(), 0);

  ASSERT_FALSE(saveSubscriptionSync(
      *db, silentDatabaseSubscription(QStringLiteral("Zelkora-DatabaseChanges"))));
  saveSync(*db, item(QStringLiteral("B")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return pushesB.count() >= 1; }, 8000));
  const QVariantMap payload = pushesB.first().first().toMap();
  QString subscriptionID;
  EXPECT_TRUE(CloudDatabase::isCloudDatabaseNotification(payload, &subscriptionID));
  EXPECT_EQ(subscriptionID, QStringLiteral("Zelkora-DatabaseChanges"));
  EXPECT_EQ(payload.value(CloudDatabase::notificationKey())
                .toMap()
                .value(QStringLiteral("backend"))
                .toString(),
            QStringLiteral("postgres"));
  idle(600);
  EXPECT_EQ(pushesA.count(), 0);  // the writer hears nothing of its own write

  pushesB.clear();
  saveSync(b, item(QStringLiteral("C")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return pushesA.count() >= 1; }, 8000));
  idle(600);
  EXPECT_EQ(pushesB.count(), 0);
}

TEST_F(PostgresCloudDatabaseTest, RowsOfOneRoleAreHiddenFromAnother) {
  REQUIRE_SERVER();
  ASSERT_FALSE(server->second.url.isEmpty());
  ASSERT_FALSE(saveSubscriptionSync(*db, silentDatabaseSubscription(QStringLiteral("S"))));
  CloudRecord secret = item(QStringLiteral("A"), QStringLiteral("first role's text"));
  secret.setAsset(QStringLiteral("CD_imageData_ckAsset"), CloudAsset::fromData("bytes"));
  saveSync(*db, secret);
  ASSERT_FALSE(modifySync(*db, {item(QStringLiteral("gone"))}, {}).error);
  ASSERT_FALSE(modifySync(*db, {}, {QStringLiteral("gone")}).error);

  // The second role, same container name: nothing of the first role's is there.
  others.push_back(make(QStringLiteral("intruder"), true));
  PostgresCloudDatabase& other = *others.back();
  QSignalSpy pushesToOther(&other, &CloudDatabase::remoteNotificationReceived);
  EXPECT_EQ(fetchSync(other, QStringLiteral("A")).second->code, CloudError::UnknownItem);
  CloudQuery query;
  query.recordType = kType;
  EXPECT_TRUE(queryNames(other, query).isEmpty());
  const CloudChanges changes = changesSync(other, {}).first;
  EXPECT_TRUE(changes.changedRecords.isEmpty());
  EXPECT_TRUE(changes.deletedRecords.isEmpty());
  // Its own record of the same name stays its own; the first role's is untouched.
  saveSync(other, item(QStringLiteral("A"), QStringLiteral("second role's text")));
  EXPECT_EQ(fetchSync(*db, QStringLiteral("A")).first->value(QStringLiteral("CD_content")),
            QStringLiteral("first role's text"));
  EXPECT_EQ(modifySync(other, {}, {QStringLiteral("gone")})
                .recordErrors.value(QStringLiteral("gone"))
                .code,
            CloudError::UnknownItem);
  // The first role's writes wake nobody of the second role, even with a silent subscription.
  ASSERT_FALSE(saveSubscriptionSync(other, silentDatabaseSubscription(QStringLiteral("S"))));
  saveSync(*db, item(QStringLiteral("B")));
  idle(800);
  EXPECT_EQ(pushesToOther.count(), 0);

  // Straight SQL as the second role: no rows to read, change, remove or forge; no way around
  // the policies.
  RawConnection raw(server->second.url, server->second.password);
  ASSERT_TRUE(raw.ok());
  for (const char* table : {"containers", "transactions", "records", "record_values", "assets",
                            "tombstones", "subscriptions", "settings"}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(raw.scalar(QByteArray("SELECT count(*) FROM zelkora.") + table +
                         " WHERE owner = 'zelkora_test_a'"),
              QStringLiteral("0"));
    EXPECT_EQ(
        raw.scalar(QByteArray("DELETE FROM zelkora.") + table + " WHERE owner = 'zelkora_test_a'"),
        QStringLiteral("0"));
  }
  EXPECT_EQ(raw.scalar("UPDATE zelkora.records SET fields = '\\x00' "
                       "WHERE owner = 'zelkora_test_a'"),
            QStringLiteral("0"));
  const char* refused[] = {
      "INSERT INTO zelkora.records (owner, container, name, type, fields, created, modified, "
      "tag, seq, instance) VALUES ('zelkora_test_a', 'c', 'n', 't', '\\x00', 0, 0, 't', 1, 'i')",
      "UPDATE zelkora.records SET owner = 'zelkora_test_a'",
      "ALTER TABLE zelkora.records DISABLE ROW LEVEL SECURITY",
      "DROP POLICY own_rows ON zelkora.records",
      "CREATE TABLE zelkora.stolen (x int)",
      "SET SESSION AUTHORIZATION zelkora_test_a",
      "SET ROLE zelkora_test_a",
  };
  for (const char* sql : refused) {
    SCOPED_TRACE(sql);
    const std::optional<QString> outcome = raw.scalar(sql);
    EXPECT_TRUE(!outcome || *outcome == QStringLiteral("0"));
  }
  EXPECT_EQ(fetchSync(*db, QStringLiteral("A"))
                .first->asset(QStringLiteral("CD_imageData_ckAsset"))
                ->readAll(),
            QByteArray("bytes"));
}

TEST_F(PostgresCloudDatabaseTest, AccountStatusAndErrorsWhenTheServerCannotBeUsed) {
  REQUIRE_SERVER();
  struct Case {
    const char* label;
    QString url;
    QByteArray password;
    CloudAccountStatus status;
    int code;
  };
  const QString missingServer =
      QStringLiteral("host=%1/no-server dbname=zelkora user=zelkora_test_a")
          .arg(TestEnvironment::home());
  const Case cases[] = {
      {"unreachable", missingServer, server->first.password, CloudAccountStatus::CouldNotDetermine,
       CloudError::NetworkUnavailable},
      {"wrong password", server->first.url, "not the password",
       CloudAccountStatus::TemporarilyUnavailable, CloudError::NotAuthenticated},
      {"no password",
       server->first.url,
       {},
       CloudAccountStatus::TemporarilyUnavailable,
       CloudError::NotAuthenticated},
      {"superuser",
       server->adminUrl,
       {},
       CloudAccountStatus::TemporarilyUnavailable,
       CloudError::NotAuthenticated},
      {"password in the string",
       QStringLiteral("postgresql://zelkora_test_a:pw@localhost/zelkora"),
       {},
       CloudAccountStatus::CouldNotDetermine,
       CloudError::InvalidArguments},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SecretStoreMemory secrets;
    if (!c.password.isEmpty())
      secrets.write(PostgresCloudDatabase::passwordService(),
                    PostgresCloudDatabase::passwordAccount(), c.password);
    PostgresCloudDatabase::Options o;
    o.connectionString = c.url;
    o.containerIdentifier = container;
    o.secrets = &secrets;
    PostgresCloudDatabase database(o);
    const std::optional<CloudError> openError = openSync(database);
    ASSERT_TRUE(openError.has_value());
    EXPECT_EQ(openError->code, c.code);
    EXPECT_FALSE(openError->localizedDescription.contains(QString::fromUtf8(c.password)) &&
                 !c.password.isEmpty());
    const auto [status, error] = accountSync(database);
    EXPECT_EQ(status, c.status);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, c.code);
    // Every operation reports the same failure, never an empty success.
    const CloudModifyResult result = modifySync(database, {item(QStringLiteral("A"))});
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->code, c.code);
    EXPECT_TRUE(result.savedRecords.isEmpty());
    EXPECT_EQ(changesSync(database, {}).second->code, c.code);
  }
}

TEST_F(PostgresCloudDatabaseTest, ConnectionsLostToTheServerAreMadeAgain) {
  REQUIRE_SERVER();
  others.push_back(make(QStringLiteral("B")));
  PostgresCloudDatabase& b = *others.back();
  ASSERT_FALSE(saveSubscriptionSync(*db, silentDatabaseSubscription(QStringLiteral("S"))));
  QSignalSpy pushesB(&b, &CloudDatabase::remoteNotificationReceived);

  // Both listen (B's push arrives); then the administrator ends every session of this test.
  saveSync(*db, item(QStringLiteral("before")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return pushesB.count() == 1; }, 8000));
  pushesB.clear();
  RawConnection admin(server->adminUrl, {});
  ASSERT_TRUE(admin.ok());
  const QByteArray terminate =
      "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE application_name = '" +
      applicationName.toLatin1() + "'";
  EXPECT_GE(admin.scalar(terminate.constData()).value_or(QString()).toInt(), 3);
  idle(300);

  // The next operations connect again; the listener comes back and pushes arrive again.
  saveSync(*db, item(QStringLiteral("after")));
  EXPECT_EQ(fetchSync(b, QStringLiteral("after")).first->value(QStringLiteral("CD_content")),
            QStringLiteral("text"));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return pushesB.count() >= 1; }, 15000));
  EXPECT_EQ(accountSync(b).first, CloudAccountStatus::Available);
}

// Not a test on its own: the child of the cross-process push test. It saves one record into the
// container named by ZELKORA_CHILD_PG_CONTAINER and exits.
TEST(PostgresChildProcess, Writer) {
  const QString container = qEnvironmentVariable("ZELKORA_CHILD_PG_CONTAINER");
  const std::optional<Server> server = testServer();
  if (container.isEmpty() || !server)
    GTEST_SKIP() << "runs only as the child of a cloud database test";
  SecretStoreMemory secrets;
  secrets.write(PostgresCloudDatabase::passwordService(), PostgresCloudDatabase::passwordAccount(),
                server->first.password);
  PostgresCloudDatabase::Options options;
  options.connectionString = server->first.url;
  options.containerIdentifier = container;
  options.instanceID = QStringLiteral("child");
  options.secrets = &secrets;
  PostgresCloudDatabase db(options);
  ASSERT_FALSE(openSync(db).has_value());
  saveSync(db, item(QStringLiteral("from-child"), QStringLiteral("child text")));
  std::printf("saved\n");
  std::fflush(stdout);
}

TEST_F(PostgresCloudDatabaseTest, WriteOfAnotherProcessArrivesAsPush) {
  REQUIRE_SERVER();
  ASSERT_FALSE(saveSubscriptionSync(*db, silentDatabaseSubscription(QStringLiteral("S"))));
  const CloudChangeToken before = changesSync(*db, {}).first.token;
  QSignalSpy pushes(db.get(), &CloudDatabase::remoteNotificationReceived);

  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("ZELKORA_CHILD_PG_CONTAINER"), container);
  environment.insert(QStringLiteral("TMPDIR"), TestEnvironment::home());
  child.setProcessEnvironment(environment);
  child.setProgram(QCoreApplication::applicationFilePath());
  child.setArguments({QStringLiteral("--gtest_filter=PostgresChildProcess.Writer")});
  child.start();
  ASSERT_TRUE(child.waitForFinished(30000));
  ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
  ASSERT_TRUE(child.readAllStandardOutput().contains("saved"));

  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return pushes.count() >= 1; }, 8000));
  const CloudChanges changes = changesSync(*db, before).first;
  ASSERT_EQ(changes.changedRecords.size(), 1);
  EXPECT_EQ(changes.changedRecords.first().value(QStringLiteral("CD_content")).toString(),
            QStringLiteral("child text"));
}

}  // namespace
