// SPDX-License-Identifier: GPL-3.0-or-later
// What the store said it wrote is in the store file: its log is folded in on demand (the quit)
// and after a quiet time, and a log left by a killed writer is looked at before the store opens:
// one whose committed frames would be cut is copied aside and told, one that reads is folded in.
#include <csignal>

#include <QFileInfo>

#include "Base/Dispatch.h"
#include "Base/SqliteDatabase.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryToastPresenter.h"
#include "Support/SharedSeams.h"
#include "Support/StoreTestSupport.h"

namespace {

QString storePath() {
  return QDir(QDir(TestEnvironment::home()).filePath(QStringLiteral(".local/share/Zelkora")))
      .filePath(QStringLiteral("ClipboardModel.sqlite"));
}

// The rows of the store file `path` read on its own: copied without its log first.
qint64 rowsOfFileAlone(const QString& path) {
  const QString copy = QDir(TestEnvironment::home()).filePath(QStringLiteral("alone.sqlite"));
  for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(copy + QLatin1String(suffix));
  if (!QFile::copy(path, copy)) return -1;
  SqliteDatabase db;
  if (!db.open(copy, false)) return -1;
  const QVariant rows = db.scalar(QStringLiteral("SELECT count(*) FROM ClipboardItem"));
  return rows.isValid() ? rows.toLongLong() : -1;
}

qint64 fileSize(const QString& path) {
  const QFileInfo info(path);
  return info.exists() ? info.size() : 0;
}

void writeAt(const QString& path, qint64 offset, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.seek(offset));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

}  // namespace

TEST_F(StoreTest, CheckpointAndAQuietTimeLeaveEveryCommittedRowInTheStoreFileAlone) {
  MemoryClock clock;
  Clock::setShared(&clock);
  ScopedRestore restore([&] {
    stack.reset();
    Clock::setShared(nullptr);
  });
  HistoryStoreOptions options;
  options.quietCheckpointDelayMs = 60000;
  makeStack(options);
  ASSERT_TRUE(loadStack());
  const auto save = [&](int count, const QString& prefix) {
    for (int i = 0; i < count; ++i)
      stack->mainConnection().insert(textItem(prefix + QString::number(i)));
    QString error;
    ASSERT_TRUE(stack->mainConnection().save(&error)) << error.toStdString();
  };
  save(20, QStringLiteral("copied before the quit "));
  // The rows are in the log only, until it is folded in.
  ASSERT_GT(fileSize(storePath() + QStringLiteral("-wal")), 0);
  EXPECT_LT(rowsOfFileAlone(storePath()), 20);
  EXPECT_TRUE(stack->checkpointStore());
  EXPECT_EQ(rowsOfFileAlone(storePath()), 20);
  EXPECT_EQ(fileSize(storePath() + QStringLiteral("-wal")), 0);

  // A quiet time after the last write folds the log in; each write starts it again.
  save(3, QStringLiteral("copied later "));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return clock.pendingCount() > 0; }));
  clock.advance(40000);
  save(2, QStringLiteral("copied a little later "));
  clock.advance(30000);  // 70 s after the first of them, 30 s after the last
  QCoreApplication::processEvents();
  stack->saveQueue().sync([] {});
  EXPECT_EQ(rowsOfFileAlone(storePath()), 20);
  // The quiet time runs out (the store's own upkeep may write meanwhile, which starts it again).
  for (int step = 0; step < 10 && rowsOfFileAlone(storePath()) != 25; ++step) {
    clock.advance(30000);
    TestEnvironment::waitUntil([&] { return rowsOfFileAlone(storePath()) == 25; }, 1000);
  }
  EXPECT_EQ(rowsOfFileAlone(storePath()), 25);
}

// A writer killed with its rows in the log; the log then as it was, cut off in its last frame,
// with 4 KB written over its third frame, or with its header overwritten. The next load reads
// what SQLite reads of it; a log that would lose committed transactions is copied aside with the
// store file and told, once.
TEST_F(StoreTest, ALogLeftByAKilledWriterIsFoldedInAndADamagedOneIsCopiedAsideAndTold) {
  ASSERT_TRUE(loadStack());
  const QString folder = productFolder();
  stack.reset();
  auto child = startChildWriter(folder, 0);
  QByteArray output;
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] {
        child->waitForReadyRead(50);
        output += child->readAllStandardOutput();
        return output.count("committed") >= 40;
      },
      30000));
  ::kill(pid_t(child->processId()), SIGKILL);
  child->waitForFinished(10000);
  output += child->readAllStandardOutput();
  int committed = 0;
  for (const QByteArray& line : output.split('\n'))
    if (line.startsWith("committed ")) committed = qMax(committed, line.mid(10).toInt());
  const QString log = storePath() + QStringLiteral("-wal");
  const QByteArray storeBytes = fileBytes(storePath());
  const QByteArray logBytes = fileBytes(log);
  ASSERT_GT(logBytes.size(), 32);
  const qint64 pageSize = (uchar(logBytes[8]) << 24) | (uchar(logBytes[9]) << 16) |
                          (uchar(logBytes[10]) << 8) | uchar(logBytes[11]);
  const qint64 frameSize = 24 + pageSize;
  ASSERT_GT(logBytes.size(), 32 + 6 * frameSize);

  struct Case {
    const char* name;
    std::function<void()> damage;
    bool told;
    qint64 fewestRows;
  };
  const std::vector<Case> cases = {
      {"log as the kill left it", [] {}, false, committed},
      // The last transaction never finished: nothing committed is lost.
      {"log cut off in its last frame",
       [&] { ASSERT_TRUE(QFile::resize(log, logBytes.size() - frameSize / 2)); }, false,
       committed - 1},
      {"4 KB written over the log's third frame",
       [&] { writeAt(log, 32 + 2 * frameSize + 100, QByteArray(4096, '\x5a')); }, true, 0},
      {"log header overwritten", [&] { writeAt(log, 8, QByteArray(16, '\x5a')); }, true, 0},
  };
  MemoryToastPresenter toasts;
  ToastPresenter::setShared(&toasts);
  ScopedRestore restore([] { ToastPresenter::setShared(nullptr); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stack.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(storePath() + QLatin1String(suffix));
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.unreadable-*")}))
      QFile::remove(QDir(folder).filePath(name));
    writeFile(storePath(), storeBytes);
    writeFile(log, logBytes);
    c.damage();
    const QByteArray damagedLog = fileBytes(log);
    EXPECT_EQ(SqliteDatabase::logDamage(storePath()).isEmpty(), !c.told);
    toasts.reset();
    makeStack();
    QStringList announced;
    QList<bool> copied;
    QObject::connect(stack.get(), &HistoryStore::storeKeptAside,
                     [&](const QString& aside, const QString&, bool copy) {
                       announced.append(aside);
                       copied.append(copy);
                     });
    ASSERT_TRUE(loadStack());
    const qint64 rows = stack->mainConnection().count<StoredClipboardItem>();
    EXPECT_GE(rows, c.fewestRows);
    EXPECT_LE(rows, committed + 1);
    // What was read is in the store file, and the log's frames that did not read are gone.
    EXPECT_EQ(rowsOfFileAlone(storePath()), rows);
    EXPECT_TRUE(SqliteDatabase::logDamage(storePath()).isEmpty());
    if (c.told) {
      EXPECT_LT(rows, committed);
    }
    SqliteDatabase check;
    ASSERT_TRUE(check.open(storePath(), false));
    EXPECT_EQ(check.integrityCheck(), QStringLiteral("ok"));
    check.close();
    if (c.told) {
      ASSERT_EQ(announced.size(), 1);
      EXPECT_EQ(copied, QList<bool>{true});
      EXPECT_TRUE(QFileInfo(announced[0]).fileName().startsWith(
          QStringLiteral("ClipboardModel.sqlite.unreadable-")));
      EXPECT_EQ(fileBytes(announced[0]), storeBytes);
      EXPECT_EQ(fileBytes(announced[0] + QStringLiteral("-wal")), damagedLog);
      EXPECT_EQ(stack->keptAsideStores(), announced);
      EXPECT_EQ(toasts.shownToasts().size(), 1);
    } else {
      EXPECT_TRUE(announced.isEmpty());
      EXPECT_TRUE(toasts.shownToasts().empty());
      EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.unreadable-*")}).isEmpty());
    }
    // The store goes on: a new row is kept, and the next load tells nothing more.
    const StoredClipboardItem row = textItem(QStringLiteral("copied after the load"));
    stack->mainConnection().insert(row);
    QString error;
    ASSERT_TRUE(stack->mainConnection().save(&error)) << error.toStdString();
    stack.reset();
    makeStack();
    QObject::connect(stack.get(), &HistoryStore::storeKeptAside,
                     [&](const QString& aside) { announced.append(aside); });
    ASSERT_TRUE(loadStack());
    EXPECT_TRUE(stack->mainConnection().clipboardItem(*row.id).has_value());
    EXPECT_EQ(announced.size(), c.told ? 1 : 0);
  }
}
