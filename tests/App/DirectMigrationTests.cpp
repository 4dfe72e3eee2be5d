// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include "App/DirectMigration.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/TestEnvironment.h"

namespace {

// Runs DirectMigration on a made-up sandbox folder and a made-up destination, then reads back
// which files and settings ended up where. Each test gets its own folder tree and its own settings
// kept in memory, so runs do not affect each other. A flag in those settings records completion
// and decides whether a later run does anything.
class DirectMigrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = QDir(TestEnvironment::home())
               .filePath(QStringLiteral("migration-") +
                         QUuid::createUuid().toString(QUuid::Id128).left(8));
    locations.sandboxPreferences = root + QStringLiteral("/sandbox/config/Zelkora/defaults.json");
    locations.sandboxData = root + QStringLiteral("/sandbox/data/Zelkora");
    locations.destination = root + QStringLiteral("/data/Zelkora");
  }

  static void write(const QString& path, const QByteArray& bytes) {
    // Opening a file for writing does not create its folders, and SetUp only works out the paths.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  static QByteArray read(const QString& path) {
    QFile file(path);
    // The marker tells a missing file from an empty one, which would both read as no bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  QString root;
  DirectMigration::Locations locations;
  UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>()};
};

}  // namespace

TEST_F(DirectMigrationTest, SettingsAndTheLargerStoreComeOverOnceWithoutOverwriting) {
  // The theme is set only in the sandbox and the item limit on both sides, 80 there and 30 here,
  // so one run shows both a setting taken over and one left alone.
  write(locations.sandboxPreferences,
        QJsonDocument(QJsonObject{{"selectedTheme", "Campfire"}, {"maxClipboardItems", 80}})
            .toJson());
  write(locations.sandboxData + "/ClipboardModel.sqlite", "sandbox store, the larger");
  write(locations.sandboxData + "/ClipboardModel.sqlite-wal", "sandbox wal");
  write(locations.sandboxData + "/ClipboardModel_ckAssets/a", "asset");
  write(locations.sandboxData + "/CrashState.json", "sandbox crash state");
  write(locations.sandboxData + "/notes.txt", "sandbox notes");
  // The destination has a store and an shm but no wal, and the sandbox a store and a wal but no
  // shm. Its store is 5 bytes against the sandbox's 25, so the sandbox's set replaces it.
  write(locations.destination + "/ClipboardModel.sqlite", "small");
  write(locations.destination + "/ClipboardModel.sqlite-shm", "own shm");
  write(locations.destination + "/notes.txt", "own notes");
  defaults.set("maxClipboardItems", qint64(30));

  DirectMigration::runIfNeeded(defaults, locations);
  EXPECT_TRUE(defaults.boolForKey(Settings::DirectDistributionSandboxMigrationCompleted_v1.key()));
  EXPECT_EQ(defaults.stringForKey("selectedTheme"), QStringLiteral("Campfire"));
  EXPECT_EQ(defaults.integerForKey("maxClipboardItems"), 30);
  const QDir to(locations.destination);
  EXPECT_EQ(read(to.filePath("ClipboardModel.sqlite")), QByteArray("sandbox store, the larger"));
  EXPECT_EQ(read(to.filePath("ClipboardModel.sqlite-wal")), QByteArray("sandbox wal"));
  EXPECT_EQ(read(to.filePath("ClipboardModel_ckAssets/a")), QByteArray("asset"));
  EXPECT_EQ(read(to.filePath("CrashState.json")), QByteArray("sandbox crash state"));
  EXPECT_EQ(read(to.filePath("notes.txt")), QByteArray("own notes"));
  // The replaced files are kept; the sandbox's missing shm leaves none in their place.
  EXPECT_FALSE(QFile::exists(to.filePath("ClipboardModel.sqlite-shm")));
  // Two files were set aside, the old store and its shm; there was no wal to keep, and notes.txt
  // was not replaced.
  EXPECT_EQ(to.entryList({"ClipboardModel_pre_direct_migration_*"}, QDir::Files).size(), 2);
  // The sandbox's files are copied, not moved.
  EXPECT_EQ(read(locations.sandboxData + "/ClipboardModel.sqlite"),
            QByteArray("sandbox store, the larger"));

  // Completed: nothing runs again.
  write(locations.sandboxData + "/later.txt", "later");
  // later.txt is missing at the destination, as CrashState.json was, so a second pass would have
  // brought it over.
  DirectMigration::runIfNeeded(defaults, locations);
  EXPECT_FALSE(QFile::exists(to.filePath("later.txt")));
}

TEST_F(DirectMigrationTest, AnUnreadableSandboxSettingsFileIsRetriedAndALargerOwnStoreStays) {
  // Valid JSON, but an array and not an object of settings. The flag must stay unset so that the
  // next run tries again.
  write(locations.sandboxPreferences, "[1, 2]");
  write(locations.sandboxData + "/ClipboardModel.sqlite", "small");
  write(locations.destination + "/ClipboardModel.sqlite", "our own store, the larger");
  DirectMigration::runIfNeeded(defaults, locations);
  EXPECT_FALSE(defaults.boolForKey(Settings::DirectDistributionSandboxMigrationCompleted_v1.key()));
  EXPECT_EQ(read(locations.destination + "/ClipboardModel.sqlite"),
            QByteArray("our own store, the larger"));

  // No sandbox at all counts as done.
  DirectMigration::Locations none{root + "/nothing/defaults.json", root + "/nothing/data",
                                  locations.destination};
  // Uses the same settings, whose flag is still unset, so this run is not skipped. A missing
  // settings file, unlike an unreadable one, lets the migration complete.
  DirectMigration::runIfNeeded(defaults, none);
  EXPECT_TRUE(defaults.boolForKey(Settings::DirectDistributionSandboxMigrationCompleted_v1.key()));
}
