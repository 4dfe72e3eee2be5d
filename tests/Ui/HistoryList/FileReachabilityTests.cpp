// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/FileReachability.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <atomic>

#include "Support/TestEnvironment.h"

namespace {

QList<QUrl> files(int count) {
  QList<QUrl> urls;
  for (int i = 0; i < count; ++i)
    urls.append(QUrl::fromLocalFile(QStringLiteral("/files/f%1.txt").arg(i)));
  return urls;
}

TEST(FileReachability, ALongListIsCheckedAsOneJobWhateverTheRowsAskMeanwhile) {
  // A row of a copy of 100,000 files asks at every paint; each file is looked at once per check.
  std::atomic<int> probes{0};
  FileReachability reachability([&](const QUrl& url) {
    ++probes;
    return !url.path().endsWith(QLatin1String("f7.txt"));
  });
  QSignalSpy changed(&reachability, &FileReachability::changed);
  const QList<QUrl> urls = files(5000);
  for (int paint = 0; paint < 20; ++paint) {
    EXPECT_FALSE(reachability.anyMissing(urls)) << "not checked yet: taken as there";
    EXPECT_TRUE(reachability.anyReachable(urls));
  }
  reachability.waitForChecks();
  EXPECT_TRUE(reachability.anyMissing(urls));
  EXPECT_TRUE(reachability.anyReachable(urls));
  EXPECT_EQ(changed.count(), 1);
  // The check stops once both answers are known (the eighth file is missing).
  EXPECT_LE(probes.load(), 8);

  // A short list is still answered file by file.
  const QList<QUrl> few = files(3);
  EXPECT_FALSE(reachability.anyMissing(few));
  reachability.waitForChecks();
  EXPECT_FALSE(reachability.anyMissing(few));
  EXPECT_TRUE(reachability.anyReachable(few));
}

// Each announcement makes the list lay out every row it holds again: the answers to the checks
// the rows asked for together are announced once, when the last one is in.
TEST(FileReachability, AnswersToChecksAskedTogetherAreAnnouncedOnce) {
  FileReachability reachability([](const QUrl& url) { return url.path().endsWith(QLatin1String("f2.txt")); });
  QSignalSpy changed(&reachability, &FileReachability::changed);
  const QList<QUrl> urls = files(12);
  for (const QUrl& url : urls) EXPECT_TRUE(reachability.isReachable(url)) << "not checked yet";
  reachability.waitForChecks();
  EXPECT_EQ(changed.count(), 1);
  for (const QUrl& url : urls)
    EXPECT_EQ(reachability.isReachable(url), url.path().endsWith(QLatin1String("f2.txt")));
  // An answer that changes nothing announces nothing.
  EXPECT_FALSE(reachability.checkNow(urls.at(0)));
  EXPECT_EQ(changed.count(), 1);
}

// A list lays its rows out in batches, one after another, each asking for its own rows' files,
// and each announcement lays every row out again: answers that come in while the next batches
// ask are announced together.
TEST(FileReachability, AnswersToChecksAskedInTurnsOneAfterAnotherAreAnnouncedOnce) {
  // The last file of each turn is missing: once its answer is in, so are those before it (one
  // thread checks them, in turn).
  const auto there = [](const QUrl& url) { return !url.path().endsWith(QLatin1String("9.txt")); };
  const QList<QUrl> urls = files(30);
  const auto askInTurns = [&](FileReachability& reachability) {
    for (int turn = 0; turn < 3; ++turn) {
      const QList<QUrl> batch = urls.mid(turn * 10, 10);
      for (const QUrl& url : batch) EXPECT_TRUE(reachability.isReachable(url)) << "not checked yet";
      // This turn's answers are in before the next turn asks.
      EXPECT_TRUE(TestEnvironment::waitUntil([&] { return !reachability.isReachable(batch.last()); }));
    }
  };
  {
    // Gathered for longer than the turns take, whatever the machine's load.
    FileReachability reachability(there, nullptr, 3'600'000);
    QSignalSpy changed(&reachability, &FileReachability::changed);
    askInTurns(reachability);
    EXPECT_EQ(changed.count(), 0) << "gathering";
    reachability.waitForChecks();
    EXPECT_EQ(changed.count(), 1);
    for (const QUrl& url : urls) EXPECT_EQ(reachability.isReachable(url), there(url));
    // Answers that change nothing announce nothing.
    reachability.waitForChecks();
    EXPECT_EQ(changed.count(), 1);
  }
  // Once the gathering time is over, the answers are announced by themselves.
  FileReachability reachability(there);
  QSignalSpy changed(&reachability, &FileReachability::changed);
  askInTurns(reachability);
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return changed.count() > 0; }));
  for (const QUrl& url : urls) EXPECT_EQ(reachability.isReachable(url), there(url));
}

}  // namespace
