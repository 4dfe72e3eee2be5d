// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/SqliteDatabase.h"
#include "Support/StoreTestSupport.h"

namespace {

// Checks the recovery that can replace the current store database with one from a folder of
// another name. The tests write SQLite files of chosen row counts, build a store with a list of
// legacy names and compare the database file's bytes before and after. Recovery happens while the
// store is constructed, before it is loaded, and leaves a completion flag in `defaults`. A case
// that needs recovery to run again must therefore remove that flag first.
const QString kLegacyName = QStringLiteral("ZelkoraLegacyTest");

QString folderOf(const QString& name) {
  return QDir(TestEnvironment::home()).filePath(QStringLiteral(".local/share/") + name);
}

// A real store with `rows` items in `folder`, written by a store of its own.
void writeStoreWithRows(const QString& folder, int rows) {
  // SQLite creates a missing database file but not a missing folder, so the path has to exist
  // before open().
  QDir().mkpath(folder);
  SqliteDatabase db;
  ASSERT_TRUE(db.open(QDir(folder).filePath(QStringLiteral("ClipboardModel.sqlite"))));
  ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS filler (x BLOB)")));
  // Each row carries 4096 bytes, so the row count drives the file size: 50 rows hold 204800 bytes
  // of payload. Calling this again on the same folder adds to the rows already there.
  for (int i = 0; i < rows; ++i)
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO filler VALUES (zeroblob(4096))")));
  // Rows still in a write-ahead log would not show in the main file, whose bytes the tests
  // compare.
  ASSERT_TRUE(db.checkpointTruncate());
}

}  // namespace

TEST_F(StoreTest, LegacyDatabaseWithMoreDataReplacesTheCurrentOneAndStaleCompanionsGo) {
  const QString legacy = folderOf(kLegacyName);
  const QString current = productFolder();
  writeStoreWithRows(legacy, 50);
  writeStoreWithRows(current, 1);
  // Current companions without legacy counterparts: they belong to the replaced database.
  QFile::remove(QDir(legacy).filePath(QStringLiteral("ClipboardModel.sqlite-wal")));
  QFile::remove(QDir(legacy).filePath(QStringLiteral("ClipboardModel.sqlite-shm")));
  // 1000 junk bytes make each companion a non-empty file, so recovery has something to set aside.
  for (const char* suffix : {"-wal", "-shm"}) {
    QFile companion(QDir(current).filePath(QStringLiteral("ClipboardModel.sqlite") + suffix));
    ASSERT_TRUE(companion.open(QIODevice::WriteOnly));
    companion.write(QByteArray(1000, 'w'));
  }
  makeStack({kLegacyName});
  EXPECT_TRUE(defaults->boolForKey(QStringLiteral("DatabaseRecoveryCompleted_v1")));
  const QStringList backups =
      QDir(current).entryList({QStringLiteral("ClipboardModel_backup_*")}, QDir::Files, QDir::Name);
  // The database and its two companions each leave a backup. The companions' longer names sort
  // after the plain .sqlite one.
  ASSERT_EQ(backups.size(), 3);
  EXPECT_TRUE(backups[0].endsWith(QStringLiteral(".sqlite")));
  // Checked before loadStack(), because opening the database may create a new log and change the
  // file.
  EXPECT_FALSE(QFile::exists(QDir(current).filePath(QStringLiteral("ClipboardModel.sqlite-wal"))));
  EXPECT_EQ(fileBytes(QDir(current).filePath(QStringLiteral("ClipboardModel.sqlite"))),
            fileBytes(QDir(legacy).filePath(QStringLiteral("ClipboardModel.sqlite"))));
  EXPECT_TRUE(QFile::exists(QDir(legacy).filePath(QStringLiteral("ClipboardModel.sqlite"))));

  ASSERT_TRUE(loadStack());
  SqliteDatabase db;
  ASSERT_TRUE(db.open(QDir(current).filePath(QStringLiteral("ClipboardModel.sqlite")), false));
  EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM filler")).toLongLong(), 50);
  EXPECT_EQ(db.integrityCheck(), QStringLiteral("ok"));
}

TEST_F(StoreTest, LegacyRecoveryRunsOnceAndOnlyForALargerLegacyDatabase) {
  struct Case {
    int legacyRows;  // -1: no legacy folder
    int currentRows;
    bool copied;
  };
  // Only a strictly larger legacy database is copied: 5 against 5 changes nothing. 8 against 0
  // starts with no current database, as the helper is skipped for 0 rows.
  const std::vector<Case> cases = {{-1, 1, false}, {2, 10, false}, {5, 5, false}, {8, 0, true}};
  for (const Case& c : cases) {
    QDir(folderOf(kLegacyName)).removeRecursively();
    QDir(productFolder()).removeRecursively();
    defaults->remove(QStringLiteral("DatabaseRecoveryCompleted_v1"));
    if (c.legacyRows >= 0) writeStoreWithRows(folderOf(kLegacyName), c.legacyRows);
    if (c.currentRows > 0) writeStoreWithRows(productFolder(), c.currentRows);
    const QByteArray before =
        fileBytes(QDir(productFolder()).filePath(QStringLiteral("ClipboardModel.sqlite")));
    HistoryStore recovering({kLegacyName});
    // The flag is set in each case, also when there was nothing to copy.
    EXPECT_TRUE(defaults->boolForKey(QStringLiteral("DatabaseRecoveryCompleted_v1")));
    const QByteArray after =
        fileBytes(QDir(productFolder()).filePath(QStringLiteral("ClipboardModel.sqlite")));
    EXPECT_EQ(after != before, c.copied) << c.legacyRows << "/" << c.currentRows;
  }
  // With the flag set nothing is compared or copied, even for a larger legacy database.
  writeStoreWithRows(folderOf(kLegacyName), 40);
  const QByteArray before =
      fileBytes(QDir(productFolder()).filePath(QStringLiteral("ClipboardModel.sqlite")));
  HistoryStore again({kLegacyName});
  EXPECT_EQ(fileBytes(QDir(productFolder()).filePath(QStringLiteral("ClipboardModel.sqlite"))),
            before);
}

TEST_F(StoreTest, DefaultLegacyNameIsTheProductFolderAndChangesNothing) {
  writeStoreWithRows(productFolder(), 3);
  const QByteArray before =
      fileBytes(QDir(productFolder()).filePath(QStringLiteral("ClipboardModel.sqlite")));
  makeStack();
  EXPECT_TRUE(defaults->boolForKey(QStringLiteral("DatabaseRecoveryCompleted_v1")));
  EXPECT_EQ(fileBytes(QDir(productFolder()).filePath(QStringLiteral("ClipboardModel.sqlite"))),
            before);
  // Equal bytes alone would not rule out a file copied onto itself; the absence of backups does.
  EXPECT_TRUE(
      QDir(productFolder()).entryList({QStringLiteral("ClipboardModel_backup_*")}).isEmpty());
}
