// SPDX-License-Identifier: GPL-3.0-or-later
// The mirror over the real cloud databases (the embedded container, and the PostgreSQL server of
// scripts/postgres-test-server when ZELKORA_TEST_PG_URL is set) when clocks are wrong and when
// this store was away longer than the cloud keeps its deletions. Other machines are further
// instances of the same container, writing directly.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QDir>
#include <QUuid>

#include "Base/SqliteDatabase.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemorySecretStore.h"
#include "Support/StoreTestSupport.h"
#include "Sync/CloudDatabase/EmbeddedCloudDatabase.h"
#include "Sync/CloudDatabase/PostgresCloudDatabase.h"
#include "Sync/SyncDeletionTracker.h"
#include "Sync/CloudMirrorRecordCoding.h"
#include "Sync/CloudStoreMirror.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace {

constexpr qint64 kMonthMs = 31LL * 24 * 3600 * 1000;

class CloudMirrorClockTest : public StoreTest, public ::testing::WithParamInterface<QString> {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    QDir(productFolder()).removeRecursively();
    Clock::setShared(&clock);
    if (GetParam() == QLatin1String("postgres")) {
      url = qEnvironmentVariable("ZELKORA_TEST_PG_URL");
      if (url.isEmpty()) GTEST_SKIP() << "ZELKORA_TEST_PG_URL is not set";
      secrets.write(PostgresCloudDatabase::passwordService(),
                    PostgresCloudDatabase::passwordAccount(),
                    qgetenv("ZELKORA_TEST_PG_PASSWORD"));
      container = QStringLiteral("test.") + QUuid::createUuid().toString(QUuid::Id128);
    } else {
      container = QDir(TestEnvironment::home())
                      .filePath(QStringLiteral("containers/") +
                                QUuid::createUuid().toString(QUuid::WithoutBraces));
    }
    cloud = open(QStringLiteral("here"));
    ASSERT_TRUE(cloud);
  }

  void TearDown() override {
    if (stack) stack->setMirror(nullptr);
    mirror.reset();
    cloud.reset();
    StoreTest::TearDown();
    Clock::setShared(nullptr);
  }

  // Another instance over the same container.
  std::unique_ptr<CloudDatabase> open(const QString& instanceID) {
    std::optional<CloudError> failure;
    bool done = false;
    const auto opened = [&](std::optional<CloudError> error) {
      failure = error;
      done = true;
    };
    std::unique_ptr<CloudDatabase> database;
    if (!url.isEmpty()) {
      PostgresCloudDatabase::Options options;
      options.connectionString = url;
      options.instanceID = instanceID;
      options.containerIdentifier = container;
      options.secrets = &secrets;
      auto postgres = std::make_unique<PostgresCloudDatabase>(options);
      postgres->open(opened);
      database = std::move(postgres);
    } else {
      EmbeddedCloudDatabase::Options options;
      options.containerPath = container;
      options.instanceID = instanceID;
      options.watchFiles = false;
      auto embedded = std::make_unique<EmbeddedCloudDatabase>(options);
      embedded->open(opened);
      database = std::move(embedded);
    }
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
    EXPECT_FALSE(failure.has_value()) << failure->localizedDescription.toStdString();
    return failure ? nullptr : std::move(database);
  }

  void startMirror() {
    tracker = std::make_unique<SyncDeletionTracker>();
    CloudStoreMirror::Options options;
    options.deletionTracker = tracker.get();
    options.watchLocalChanges = false;
    mirror = std::make_unique<CloudStoreMirror>(*cloud, options);
    if (!stack) makeStack();
    stack->setMirror(mirror.get());
    if (!stack->isStoreLoaded()) {
      ASSERT_TRUE(loadStack());
    } else {
      QString error;
      ASSERT_TRUE(mirror->start(*stack, &error)) << error.toStdString();
    }
    settle();
  }

  void settle() {
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return mirror->isIdle(); }, 20000));
    TestEnvironment::processEvents();
  }

  void exportNow() {
    mirror->requestExport(QStringLiteral("test"));
    settle();
  }

  void saveLocally(const std::function<void(StoreConnection&)>& change) {
    StoreConnection& context = stack->mainConnection();
    context.setTransactionAuthor(QStringLiteral("app"));
    change(context);
    QString error;
    ASSERT_TRUE(context.save(&error)) << error.toStdString();
  }

  std::optional<StoredClipboardItem> localRow(const QUuid& id) {
    return stack->mainConnection().clipboardItem(id);
  }

  CloudModifyResult write(CloudDatabase& db, const QList<CloudRecord>& saves,
                          const QStringList& deletions = {}) {
    CloudModifyResult result;
    bool done = false;
    db.modifyRecords(saves, deletions, CloudSavePolicy::AllKeys, [&](CloudModifyResult r) {
      result = r;
      done = true;
    });
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
    return result;
  }

  bool inCloud(const QUuid& id) {
    std::optional<bool> found;
    cloud->fetchRecords({CloudMirrorRecordCoding::recordName(id)},
                        [&](QList<CloudRecord> records, std::optional<CloudError> error) {
                          EXPECT_FALSE(error.has_value());
                          found = !records.isEmpty();
                        });
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return found.has_value(); }));
    return found.value_or(false);
  }

  void prune(CloudDatabase& db) {
    bool done = false;
    const auto finished = [&](std::optional<CloudError> error) {
      EXPECT_FALSE(error.has_value()) << error->localizedDescription.toStdString();
      done = true;
    };
    if (url.isEmpty())
      static_cast<EmbeddedCloudDatabase&>(db).pruneChangeHistory(finished);
    else
      static_cast<PostgresCloudDatabase&>(db).pruneChangeHistory(finished);
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
  }

  // Makes the history written so far `ms` older by the cloud's own clock.
  void ageCloudHistory(qint64 ms) {
    if (url.isEmpty()) {
      SqliteDatabase db;
      ASSERT_TRUE(
          db.open(container + QLatin1Char('/') + EmbeddedCloudDatabase::databaseFileName(), false));
      ASSERT_TRUE(db.exec(
          QStringLiteral("UPDATE meta SET value = value + %1 WHERE key = 'clock'").arg(ms)));
      db.close();
      return;
    }
    const QByteArray conninfo = url.toUtf8();
    const QByteArray password = qgetenv("ZELKORA_TEST_PG_PASSWORD");
    const char* keywords[] = {"dbname", "password", nullptr};
    const char* values[] = {conninfo.constData(), password.constData(), nullptr};
    PGconn* connection = PQconnectdbParams(keywords, values, 1);
    ASSERT_EQ(PQstatus(connection), CONNECTION_OK);
    const QByteArray sql = QStringLiteral("UPDATE zelkora.transactions SET at = at - %1 WHERE "
                                          "container = '%2'")
                               .arg(ms)
                               .arg(container)
                               .toUtf8();
    PGresult* result = PQexec(connection, sql.constData());
    EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK);
    PQclear(result);
    PQfinish(connection);
  }

  MemoryClock clock{QDateTime::currentDateTimeUtc()};
  QString url;
  QString container;
  MemorySecretStore secrets;
  std::unique_ptr<CloudDatabase> cloud;
  std::unique_ptr<SyncDeletionTracker> tracker;
  std::unique_ptr<CloudStoreMirror> mirror;
};

TEST_P(CloudMirrorClockTest, AMachineWhoseClockIsAMonthOffBringsNothingDeletedBack) {
  startMirror();
  const QDateTime now = QDateTime::currentDateTimeUtc();
  struct Case {
    const char* name;
    qint64 deleterOffsetMs;  // the machine that deletes
    qint64 writerOffsetMs;   // a machine that writes (and prunes) after it
  };
  for (const Case& test : {Case{"a later writer a month ahead", 0, kMonthMs},
                           Case{"the deleting machine a month behind", -kMonthMs, 0}}) {
    SCOPED_TRACE(test.name);
    const StoredClipboardItem kept = textItem(QStringLiteral("kept ") + QLatin1String(test.name));
    const StoredClipboardItem deleted = textItem(QStringLiteral("deleted ") + QLatin1String(test.name));
    saveLocally([&](StoreConnection& c) {
      c.insert(kept);
      c.insert(deleted);
    });
    exportNow();
    ASSERT_TRUE(inCloud(*deleted.id));

    // While this machine looks away, another deletes one of them and a third writes.
    mirror->stop();
    clock.setNow(now.addMSecs(test.deleterOffsetMs));
    std::unique_ptr<CloudDatabase> deleter = open(QStringLiteral("deleter"));
    ASSERT_TRUE(deleter);
    ASSERT_FALSE(write(*deleter, {}, {CloudMirrorRecordCoding::recordName(*deleted.id)}).error);
    clock.setNow(now.addMSecs(test.writerOffsetMs));
    std::unique_ptr<CloudDatabase> writer = open(QStringLiteral("writer"));
    ASSERT_TRUE(writer);
    ASSERT_FALSE(write(*writer, {CloudRecord(QStringLiteral("CD_Other"),
                                             QUuid::createUuid().toString(QUuid::WithoutBraces))})
                     .error);
    prune(*writer);
    clock.setNow(now);

    startMirror();
    exportNow();
    EXPECT_FALSE(localRow(*deleted.id)) << "the deletion did not arrive";
    EXPECT_FALSE(inCloud(*deleted.id)) << "the deleted item came back";
    EXPECT_TRUE(localRow(*kept.id));
    EXPECT_TRUE(inCloud(*kept.id));
  }
}

TEST_P(CloudMirrorClockTest, AfterTheDeletionsWerePrunedRowsDeletedElsewhereStayDeleted) {
  startMirror();
  const StoredClipboardItem deletedThere = textItem(QStringLiteral("deleted there"));
  const StoredClipboardItem editedHere = textItem(QStringLiteral("deleted there, edited here"));
  const StoredClipboardItem untouched = textItem(QStringLiteral("untouched"));
  saveLocally([&](StoreConnection& c) {
    c.insert(deletedThere);
    c.insert(editedHere);
    c.insert(untouched);
  });
  exportNow();
  // A row that came from elsewhere.
  std::unique_ptr<CloudDatabase> other = open(QStringLiteral("other"));
  ASSERT_TRUE(other);
  const StoredClipboardItem theirs = textItem(QStringLiteral("theirs"));
  CloudRecord theirRecord = CloudMirrorRecordCoding::toRecord(theirs, std::nullopt);
  CloudMirrorRecordCoding::setEditedAt(theirRecord, QDateTime::currentDateTimeUtc());
  ASSERT_FALSE(write(*other, {theirRecord}).error);
  mirror->requestImport(QStringLiteral("test"));
  settle();
  ASSERT_TRUE(localRow(*theirs.id));

  // This machine is away for longer than the cloud keeps deletions: the others delete three
  // rows, one of which is edited here meanwhile, and the deletions are pruned.
  mirror->stop();
  ASSERT_FALSE(write(*other, {},
                     {CloudMirrorRecordCoding::recordName(*deletedThere.id),
                      CloudMirrorRecordCoding::recordName(*editedHere.id),
                      CloudMirrorRecordCoding::recordName(*theirs.id)})
                   .error);
  saveLocally([&](StoreConnection& c) {
    StoredClipboardItem edited = *localRow(*editedHere.id);
    edited.content = QStringLiteral("edited here while away");
    c.update(edited);
  });
  ageCloudHistory(kMonthMs);
  clock.setNow(clock.now().addMSecs(kMonthMs));
  ASSERT_FALSE(write(*other, {CloudRecord(QStringLiteral("CD_Other"), QStringLiteral("later"))})
                   .error);
  prune(*other);

  startMirror();
  exportNow();
  EXPECT_FALSE(localRow(*deletedThere.id));
  EXPECT_FALSE(inCloud(*deletedThere.id)) << "a row deleted elsewhere came back";
  EXPECT_FALSE(localRow(*theirs.id));
  EXPECT_FALSE(inCloud(*theirs.id));
  ASSERT_TRUE(localRow(*editedHere.id));
  EXPECT_EQ(localRow(*editedHere.id)->content, QStringLiteral("edited here while away"));
  EXPECT_TRUE(inCloud(*editedHere.id)) << "the edit made here after the deletion is newer";
  EXPECT_TRUE(localRow(*untouched.id));
  EXPECT_TRUE(inCloud(*untouched.id));
}

TEST_P(CloudMirrorClockTest, ANewContainerDeletesNothingHereAndGetsEverythingAgain) {
  if (!url.isEmpty()) GTEST_SKIP() << "the container is replaced by removing its folder";
  startMirror();
  const StoredClipboardItem row = textItem(QStringLiteral("uploaded to the old container"));
  saveLocally([&](StoreConnection& c) { c.insert(row); });
  exportNow();
  ASSERT_TRUE(inCloud(*row.id));

  // The container is replaced by an empty one: none of its records is listed any more, but
  // nothing was deleted anywhere.
  mirror->stop();
  cloud.reset();
  ASSERT_TRUE(QDir(container).removeRecursively());
  cloud = open(QStringLiteral("here"));
  ASSERT_TRUE(cloud);
  startMirror();
  exportNow();
  EXPECT_TRUE(localRow(*row.id));
  EXPECT_TRUE(inCloud(*row.id));
}

INSTANTIATE_TEST_SUITE_P(Backends, CloudMirrorClockTest,
                         ::testing::Values(QStringLiteral("embedded"), QStringLiteral("postgres")),
                         [](const ::testing::TestParamInfo<QString>& info) {
                           return info.param.toStdString();
                         });

}  // namespace
