// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <atomic>
#include <thread>
#include <vector>

#include "Base/SqliteDatabase.h"
#include "Support/TestEnvironment.h"

// Several instances open one new shared file (the embedded cloud container) at the same moment:
// the switch to WAL of one must not make another's open fail as "locked".
TEST(SqliteDatabase, NewFileOpenedByManyAtOnceOpensForAll) {
  constexpr int kRounds = 150;
  constexpr int kOpeners = 4;
  int failures = 0;
  QString firstError;
  for (int round = 0; round < kRounds; ++round) {
    const QString path =
        QDir(TestEnvironment::home()).filePath(QStringLiteral("shared-%1.sqlite").arg(round));
    std::atomic<int> waiting{kOpeners};
    std::vector<QString> errors(kOpeners);
    std::vector<std::thread> threads;
    for (int i = 0; i < kOpeners; ++i) {
      threads.emplace_back([&, i] {
        SqliteDatabase db;
        --waiting;
        while (waiting.load() > 0) std::this_thread::yield();
        if (!db.open(path, true))
          errors[size_t(i)] = db.lastError().isEmpty() ? QStringLiteral("?") : db.lastError();
        else if (!db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS t(a)")))
          errors[size_t(i)] = db.lastError();
      });
    }
    for (std::thread& thread : threads) thread.join();
    for (const QString& error : errors) {
      if (error.isEmpty()) continue;
      ++failures;
      if (firstError.isEmpty()) firstError = error;
    }
    for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
  }
  EXPECT_EQ(failures, 0) << firstError.toStdString();
}
