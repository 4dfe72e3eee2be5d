// SPDX-License-Identifier: GPL-3.0-or-later
// The cloud database backends that run in this process: the embedded container and the
// in-memory one. Their shared behaviour is in CloudDatabaseBehaviour.h; the tests below are the
// embedded container's own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSignalSpy>
#include <atomic>

#include "Base/Clock.h"
#include "Base/Settings.h"
#include "Base/SqliteDatabase.h"
#include "Base/UserDefaults.h"
#include "Support/CloudDatabaseBehaviour.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryCloudDatabase.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/TestEnvironment.h"
#include "Sync/CloudDatabase/CloudDatabase.h"
#include "Sync/CloudDatabase/CloudDatabaseFactory.h"
#include "Sync/CloudDatabase/EmbeddedCloudDatabase.h"

namespace cloudtest {
namespace {

std::optional<CloudError> openSync(EmbeddedCloudDatabase& db) {
  return cloudtest::openSync([&](CloudDatabase::ErrorCompletion done) { db.open(done); });
}

QString containerFolder(const QString& name) {
  return TestEnvironment::home() + QStringLiteral("/containers/") + name;
}

// Moves the container's own clock `ms` forward, as if that much time had passed on the machine.
void ageContainer(const QString& folder, qint64 ms) {
  SqliteDatabase db;
  ASSERT_TRUE(db.open(folder + QLatin1Char('/') + EmbeddedCloudDatabase::databaseFileName(), false));
  ASSERT_TRUE(db.exec(QStringLiteral("UPDATE meta SET value = value + %1 WHERE key = 'clock'")
                          .arg(ms)));
  db.close();
}

class EmbeddedHarness : public CloudBackendHarness {
 public:
  EmbeddedHarness()
      : folder_(childContainer().isEmpty()
                    ? containerFolder(QUuid::createUuid().toString(QUuid::WithoutBraces))
                    : childContainer()) {}
  std::unique_ptr<CloudDatabase> make(const QString& instanceID,
                                      const QString& installationKey) override {
    EmbeddedCloudDatabase::Options options;
    options.containerPath = folder_;
    options.instanceID = instanceID;
    options.installationKey = installationKey;
    auto embedded = std::make_unique<EmbeddedCloudDatabase>(options);
    const std::optional<CloudError> error = openSync(*embedded);
    EXPECT_FALSE(error.has_value()) << error->localizedDescription.toStdString();
    assetsPath_ = embedded->assetsPath();
    return embedded;
  }
  QString containerKey() const override { return folder_; }
  bool pruneChangeHistory(CloudDatabase& db) override {
    const std::optional<CloudError> error =
        cloudtest::openSync([&](CloudDatabase::ErrorCompletion done) {
          static_cast<EmbeddedCloudDatabase&>(db).pruneChangeHistory(done);
        });
    EXPECT_FALSE(error.has_value()) << error->localizedDescription.toStdString();
    return true;
  }
  std::optional<int> storedAssetCount() override {
    return int(QDir(assetsPath_).entryList(QDir::Files | QDir::Hidden | QDir::System).size());
  }
  void ageChangeHistory(qint64 ms) override { ageContainer(folder_, ms); }

 private:
  QString folder_;
  QString assetsPath_;
};

class MemoryHarness : public CloudBackendHarness {
 public:
  std::unique_ptr<CloudDatabase> make(const QString& instanceID, const QString&) override {
    return std::make_unique<MemoryCloudDatabase>(store_, instanceID);
  }
  bool hasInstallations() const override { return false; }

 private:
  std::shared_ptr<MemoryCloudDatabase::Store> store_ = MemoryCloudDatabase::makeStore();
};

}  // namespace

const std::vector<CloudBackend>& cloudBackendsOfThisProgram() {
  static const std::vector<CloudBackend> backends{
      {"Embedded", [] { return std::make_unique<EmbeddedHarness>(); }},
      {"Memory", [] { return std::make_unique<MemoryHarness>(); }},
  };
  return backends;
}

INSTANTIATE_TEST_SUITE_P(Backends, CloudDatabaseBehaviour,
                         ::testing::ValuesIn(cloudBackendsOfThisProgram()), backendTestName);

namespace {

TEST(CloudDatabasePayload, OnlyOurExactKeyCounts) {
  MemoryCloudDatabase db;
  QString id;
  EXPECT_TRUE(CloudDatabase::isCloudDatabaseNotification(db.makeNotificationPayload("S"), &id));
  EXPECT_EQ(id, QStringLiteral("S"));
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
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x89PNG....", 8));
  }
  // A name that would climb out of any folder if it were used as a path.
  CloudRecord record(kType, QStringLiteral("../../../escape"));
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
    EXPECT_EQ(info.absolutePath(), QDir(db.assetsPath()).absolutePath());
    EXPECT_FALSE(info.fileName().contains(QStringLiteral("escape")));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(asset.filePath).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  EXPECT_FALSE(QFileInfo::exists(TestEnvironment::home() + QStringLiteral("/escape")));

  // A new version replaces the file; an unreadable source fails that record alone.
  CloudRecord next = *fetched;
  next.setAsset(QStringLiteral("CD_imageData_ckAsset"), CloudAsset::fromData("second"));
  next.removeAsset(QStringLiteral("CD_content_ckAsset"));
  const CloudRecord replaced = saveSync(db, next, CloudSavePolicy::IfServerRecordUnchanged);
  EXPECT_EQ(replaced.asset(QStringLiteral("CD_imageData_ckAsset"))->readAll(),
            QByteArray("second"));
  for (const QString& old : oldFiles) EXPECT_FALSE(QFileInfo::exists(old)) << old.toStdString();

  CloudRecord missing(kType, QStringLiteral("missing"));
  missing.setAsset(QStringLiteral("CD_imageData_ckAsset"),
                   CloudAsset::fromFile(TestEnvironment::home() + QStringLiteral("/nope")));
  const CloudModifyResult result = modifySync(db, {missing});
  EXPECT_EQ(result.recordErrors.value(QStringLiteral("missing")).code,
            CloudError::AssetFileNotFound);

  // Deleting the record removes its files.
  ASSERT_FALSE(modifySync(db, {}, {QStringLiteral("../../../escape")}).error.has_value());
  EXPECT_TRUE(QDir(db.assetsPath()).entryList(QDir::Files).isEmpty());
}

TEST(EmbeddedCloudDatabase, ContainerFolderFromSettingsAndDeviceToken) {
  // The default container lives in the product folder (settings of their own: other tests of
  // this program may have set a folder in the shared ones).
  {
    UserDefaults empty(std::make_unique<MemoryDefaultsStorage>());
    UserDefaults::setStandard(&empty);
    EXPECT_TRUE(EmbeddedCloudDatabase::containerPathFromSettings().endsWith(
        QStringLiteral("/Zelkora/CloudContainer")));
    UserDefaults::setStandard(nullptr);
  }

  EmbeddedCloudDatabase::Options options;
  options.containerPath = containerFolder(QStringLiteral("tokens"));
  options.installationKey = QStringLiteral("home-one");
  QByteArray first;
  {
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
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(EmbeddedCloudDatabase, CorruptContainerIsRefusedAndKeptAside) {
  const QString folder = containerFolder(QStringLiteral("corrupt"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("/CloudDatabase.sqlite");
  QByteArray garbage(8192, 'x');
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
  const QStringList aside =
      QDir(folder).entryList({QStringLiteral("CloudDatabase.sqlite.corrupt-*")}, QDir::Files);
  ASSERT_EQ(aside.size(), 1);
  QFile kept(folder + QLatin1Char('/') + aside.first());
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), garbage);

  // Operations report the failure; the account cannot be determined.
  const auto [record, fetchError] = fetchSync(db, QStringLiteral("A"));
  ASSERT_TRUE(fetchError.has_value());
  EXPECT_EQ(fetchError->code, CloudError::BadDatabase);
  bool done = false;
  CloudAccountStatus status = CloudAccountStatus::Available;
  db.accountStatus([&](CloudAccountStatus s, std::optional<CloudError>) {
    status = s;
    done = true;
  });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
  EXPECT_EQ(status, CloudAccountStatus::CouldNotDetermine);
}

// Two instances, A and B, of one container, open, with the shared clock a manual one (which the
// container's poll runs on) and A subscribed to silent pushes.
struct TwoInstances {
  MemoryClock clock;
  std::unique_ptr<EmbeddedCloudDatabase> a, b;
  TwoInstances(const QString& folder, bool watchFiles) {
    Clock::setShared(&clock);
    EmbeddedCloudDatabase::Options options;
    options.containerPath = containerFolder(folder);
    options.watchFiles = watchFiles;
    options.instanceID = QStringLiteral("A");
    a = std::make_unique<EmbeddedCloudDatabase>(options);
    options.instanceID = QStringLiteral("B");
    b = std::make_unique<EmbeddedCloudDatabase>(options);
    EXPECT_FALSE(openSync(*a).has_value());
    EXPECT_FALSE(openSync(*b).has_value());
    EXPECT_FALSE(saveSubscriptionSync(*a, silentDatabaseSubscription(QStringLiteral("S"))));
  }
  ~TwoInstances() {
    a.reset();
    b.reset();
    Clock::setShared(nullptr);
  }
};

TEST(EmbeddedCloudDatabase, PollFindsChangesWithoutTheWatcher) {
  // The poll runs on the shared clock: with a manual clock, advancing it is what checks.
  TwoInstances two(QStringLiteral("poll"), false);
  auto& [clock, a, b] = two;
  QSignalSpy pushesA(a.get(), &CloudDatabase::remoteNotificationReceived);
  QSignalSpy pushesB(b.get(), &CloudDatabase::remoteNotificationReceived);
  saveSync(*a, item(QStringLiteral("X")));
  TestEnvironment::waitUntil([] { return false; }, 300);
  EXPECT_EQ(pushesB.count(), 0);  // nothing until the poll runs
  clock.advance(2000);
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return pushesB.count() == 1; }, 5000));
  // Further polls with nothing new push nothing more, and A never hears its own write.
  clock.advance(2000);
  clock.advance(2000);
  TestEnvironment::waitUntil([] { return false; }, 300);
  EXPECT_EQ(pushesB.count(), 1);
  EXPECT_EQ(pushesA.count(), 0);
}

TEST(EmbeddedCloudDatabase, WhileItsLogIsWatchedAnIdleContainerIsNotPolled) {
  // Nothing is scheduled on the shared clock once both are open: an idle program sleeps. Another
  // instance's write still arrives, through the watched log, without the clock moving.
  TwoInstances two(QStringLiteral("watched"), true);
  auto& [clock, a, b] = two;
  QSignalSpy pushesB(b.get(), &CloudDatabase::remoteNotificationReceived);
  TestEnvironment::waitUntil([] { return false; }, 300);
  EXPECT_EQ(clock.pendingCount(), 0);
  saveSync(*a, item(QStringLiteral("X")));
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return pushesB.count() == 1; }, 5000));
  TestEnvironment::waitUntil([] { return false; }, 300);
  EXPECT_EQ(clock.pendingCount(), 0);
}

// An instance whose looks, while `early` is set, find the container as it was before the other
// instance's last commit: what a look sees when it runs after that commit's last write to the
// log but before SQLite publishes the commit to readers, which it does a moment later without
// any further change of the files.
class EarlyLookingDatabase : public EmbeddedCloudDatabase {
 public:
  using EmbeddedCloudDatabase::EmbeddedCloudDatabase;
  std::atomic<bool> early{false};

 protected:
  bool othersWroteSinceLastLook() override {
    if (early) return false;
    return EmbeddedCloudDatabase::othersWroteSinceLastLook();
  }
};

TEST(EmbeddedCloudDatabase, ACommitThatShowsOnlyAfterTheLookAtItsLogStillPushes) {
  EmbeddedCloudDatabase::Options options;
  options.containerPath = containerFolder(QStringLiteral("late-commit"));
  options.instanceID = QStringLiteral("B");
  EmbeddedCloudDatabase b(options);
  ASSERT_FALSE(openSync(b).has_value());
  ASSERT_FALSE(saveSubscriptionSync(b, silentDatabaseSubscription(QStringLiteral("S"))));
  options.instanceID = QStringLiteral("A");
  EarlyLookingDatabase a(options);
  ASSERT_FALSE(openSync(a).has_value());
  const QString wal = a.databasePath() + QStringLiteral("-wal");
  QFileSystemWatcher* watcher = nullptr;
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    watcher = a.findChild<QFileSystemWatcher*>();
    return watcher && watcher->files().contains(wal);
  }));
  QSignalSpy pushes(&a, &CloudDatabase::remoteNotificationReceived);

  a.early = true;
  saveSync(b, item(QStringLiteral("X")));
  // The log changes once more, as the commit's last write does, and A takes that change in
  // (this handler runs after A's own: every change read after the touch includes it) ...
  bool taken = false;
  QObject::connect(watcher, &QFileSystemWatcher::fileChanged, &a,
                   [&](const QString& path) { taken = taken || path == wal; });
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(wal).constData(), nullptr, 0), 0);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return taken; }));
  // ... and every look it asked for so far ran before the commit showed.
  fetchSync(a, QStringLiteral("X"));
  ASSERT_EQ(pushes.count(), 0);
  // The commit shows now; nothing of the files changes any more.
  a.early = false;
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return pushes.count() == 1; }, 5000))
      << "B's write never reached A";
}

TEST(EmbeddedCloudDatabase, WritesWhoseLogWasPrunedUnseenStillPush) {
  // X looks only when the poll runs; meanwhile A's write is a month old and its log pruned.
  MemoryClock clock(kNoon);
  Clock::setShared(&clock);
  EmbeddedCloudDatabase::Options options;
  options.containerPath = containerFolder(QStringLiteral("pruned-push"));
  options.watchFiles = false;
  options.instanceID = QStringLiteral("A");
  auto a = std::make_unique<EmbeddedCloudDatabase>(options);
  options.instanceID = QStringLiteral("X");
  auto x = std::make_unique<EmbeddedCloudDatabase>(options);
  ASSERT_FALSE(openSync(*a).has_value());
  ASSERT_FALSE(openSync(*x).has_value());
  ASSERT_FALSE(saveSubscriptionSync(*a, silentDatabaseSubscription(QStringLiteral("S"))));
  QSignalSpy pushesX(x.get(), &CloudDatabase::remoteNotificationReceived);
  saveSync(*a, item(QStringLiteral("written")));
  clock.setNow(kNoon.addDays(31));
  ageContainer(options.containerPath, 31LL * 24 * 3600 * 1000);
  ASSERT_FALSE(cloudtest::openSync(
      [&](CloudDatabase::ErrorCompletion done) { a->pruneChangeHistory(done); }));
  clock.advance(2000);
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return pushesX.count() == 1; }, 5000));
  a.reset();
  x.reset();
  Clock::setShared(nullptr);
}

TEST(CloudDatabaseFactory, LaunchOpensNothingWithSyncOff) {
  const QString folder = containerFolder(QStringLiteral("launch"));
  const struct {
    const char* label;
    QVariantMap settings;
    bool opened;
  } cases[] = {
      {"sync off", {{QStringLiteral("isCloudKitSyncEnabled"), false}}, false},
      {"sync on", {{QStringLiteral("isCloudKitSyncEnabled"), true}}, true},
      {"no setting", {}, true},
      // The server is never contacted with sync off, even when one is configured.
      {"sync off, server configured",
       {{QStringLiteral("isCloudKitSyncEnabled"), false},
        {Settings::cloudDatabaseURL.key(), QStringLiteral("host=/nonexistent dbname=zelkora")}},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    QVariantMap settings = c.settings;
    settings.insert(Settings::cloudContainerPath.key(), folder);
    UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>(settings));
    UserDefaults::setStandard(&defaults);
    std::optional<std::optional<CloudError>> outcome;
    std::unique_ptr<CloudDatabase> cloud =
        CloudDatabaseFactory::makeForLaunch([&](std::optional<CloudError> e) { outcome = e; });
    if (c.opened) {
      ASSERT_TRUE(cloud);
      EXPECT_EQ(cloud->backendName(), QStringLiteral("embedded"));
      ASSERT_TRUE(TestEnvironment::waitUntil([&] { return outcome.has_value(); }));
      EXPECT_FALSE(outcome->has_value());
      EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/CloudDatabase.sqlite")));
    } else {
      EXPECT_FALSE(cloud);
      idle(200);
      EXPECT_FALSE(outcome.has_value());
    }
    cloud.reset();
    QDir(folder).removeRecursively();
    UserDefaults::setStandard(nullptr);
  }
}

TEST(MemoryCloudDatabase, SimulatedRemoteChangePushesToEveryAttachedInstance) {
  auto store = MemoryCloudDatabase::makeStore();
  MemoryCloudDatabase a(store, QStringLiteral("A"));
  MemoryCloudDatabase b(store, QStringLiteral("B"));
  ASSERT_FALSE(saveSubscriptionSync(a, silentDatabaseSubscription(QStringLiteral("S"))));
  QSignalSpy pushesA(&a, &CloudDatabase::remoteNotificationReceived);
  QSignalSpy pushesB(&b, &CloudDatabase::remoteNotificationReceived);
  const CloudModifyResult result = a.simulateRemoteChange({item(QStringLiteral("R"))});
  EXPECT_FALSE(result.error.has_value());
  ASSERT_TRUE(
      TestEnvironment::waitUntil([&] { return pushesA.count() == 1 && pushesB.count() == 1; }));
  EXPECT_EQ(fetchSync(b, QStringLiteral("R")).first->value(QStringLiteral("CD_content")),
            QStringLiteral("text"));
  a.simulateRemoteChange({}, {QStringLiteral("R")});
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return pushesA.count() == 2; }));
  EXPECT_EQ(fetchSync(a, QStringLiteral("R")).second->code, CloudError::UnknownItem);
}

}  // namespace
}  // namespace cloudtest
