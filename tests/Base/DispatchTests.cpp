// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <pthread.h>

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <QTimeZone>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/TestEnvironment.h"

namespace {
// Installs a MemoryClock as the shared clock for one test.
struct MemoryClockScope {
  // Starts at a fixed moment, so nothing in the test depends on the real time.
  MemoryClock clock{QDateTime(QDate(2026, 3, 1), QTime(12, 0), QTimeZone::utc())};
  MemoryClockScope() { Clock::setShared(&clock); }
  // The destructor's body runs before the clock member is destroyed, so the shared pointer never
  // refers to a dead clock. Work scheduled on the clock must not be expected to fire after the
  // scope ends.
  ~MemoryClockScope() { Clock::setShared(nullptr); }
};
}  // namespace

TEST(DispatchQueue, RunsWorkSeriallyInOrder) {
  DispatchQueue queue("test.serial");
  std::vector<int> order;  // unguarded on purpose: only the queue's thread touches it
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  for (int i = 0; i < 500; ++i) {
    queue.async([&, i] {
      // fetch_add returns the value from before the addition, so anything but 0 means another
      // piece of work was still between its fetch_add and fetch_sub.
      if (running.fetch_add(1) != 0) overlapped = true;
      order.push_back(i);
      // load: some work lasts, so that a second worker would overlap it
      if (i % 50 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
      running.fetch_sub(1);
    });
  }
  // Makes the queue's writes to the unguarded vector visible here; reading order before this would
  // be a data race.
  queue.waitUntilIdle();
  EXPECT_FALSE(overlapped);
  ASSERT_EQ(order.size(), 500u);
  for (int i = 0; i < 500; ++i) ASSERT_EQ(order[i], i);
}

TEST(DispatchQueue, KeepsEachProducersOrderUnderConcurrentSubmission) {
  DispatchQueue queue("test.producers");
  std::vector<std::pair<int, int>> order;  // (producer, index), touched only by the queue
  std::vector<std::thread> producers;
  for (int producer = 0; producer < 4; ++producer) {
    producers.emplace_back([&, producer] {
      for (int i = 0; i < 200; ++i)
        queue.async([&, producer, i] { order.emplace_back(producer, i); });
    });
  }
  // All 800 submissions must have been made before the wait below, or the queue could be idle for
  // a moment while a producer still has work to add.
  for (std::thread& thread : producers) thread.join();
  queue.waitUntilIdle();
  ASSERT_EQ(order.size(), 800u);
  int next[4] = {0, 0, 0, 0};
  // Each producer has its own expected index, and the mix between producers is free: (0,0), (2,0),
  // (0,1) passes, while (0,1) before (0,0) fails.
  for (const auto& [producer, index] : order) ASSERT_EQ(index, next[producer]++);
}

TEST(DispatchQueue, SyncFromTheQueueItselfRunsInline) {
  DispatchQueue queue("test.reentrant");
  std::atomic<bool> innerRan{false};
  std::atomic<bool> innerWasCurrent{false};
  queue.sync([&] {
    // The outer work occupies the queue's only worker, so an inner sync that queued its work and
    // waited would wait for itself. It has to run on the spot, still counted as being on the
    // queue.
    queue.sync([&] {
      innerRan = true;
      innerWasCurrent = queue.isCurrent();
    });
    queue.waitUntilIdle();  // must not deadlock either
  });
  EXPECT_TRUE(innerRan);
  EXPECT_TRUE(innerWasCurrent);
  EXPECT_FALSE(queue.isCurrent());
}

TEST(DispatchQueue, SyncWaitsForEarlierWorkAndReturnsAfterItsOwn) {
  DispatchQueue queue("test.sync");
  std::vector<int> order;
  queue.async([&] {
    // meanwhile: the earlier work still runs when the sync call comes
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    order.push_back(1);
  });
  // The 2 can only follow the 1 if sync lines up behind the sleeping work instead of overtaking
  // it.
  queue.sync([&] { order.push_back(2); });
  order.push_back(3);  // safe: the queue is idle once sync returned
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(DispatchQueue, SyncPassesExceptionsToTheCaller) {
  DispatchQueue queue("test.throw");
  // The exception is thrown on the worker and has to be carried to the thread waiting in sync.
  // Work given to async has no waiting caller, so there it must end inside the queue.
  EXPECT_THROW(queue.sync([] { throw std::runtime_error("boom"); }), std::runtime_error);
  std::atomic<bool> stillRunning{false};
  queue.async([] { throw std::runtime_error("ignored"); });
  // Runs behind the throwing work, so reaching it shows that the worker survived the exception.
  queue.sync([&] { stillRunning = true; });
  EXPECT_TRUE(stillRunning);
}

// Work that throws is logged by the queue's label and the exception's kind: its what() may
// carry what the work was handling (an item's text, a file's path), and stays out.
TEST(DispatchQueue, AThrowingWorkIsLoggedWithoutItsMessage) {
  // A Qt message handler is a plain function pointer, so the lambda cannot capture; what it needs
  // has static storage. The lock is there because the warnings are written from the queue's
  // thread.
  static std::mutex lock;
  static QStringList warnings;
  warnings.clear();
  static QtMessageHandler previous = nullptr;
  previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg) {
          std::lock_guard guard(lock);
          warnings << text;
        }
        if (previous) previous(type, context, text);
      });
  {
    // The inner scope destroys the queue, and with it the worker, before the old handler is put
    // back, so no warning can arrive after the swap.
    DispatchQueue queue("test.throwing");
    queue.async([] { throw std::runtime_error("zkmark words of an item at /home/ann/zkmark"); });
    // An int is not a std::exception, so a handler that caught only that type would let this one
    // escape the worker thread.
    queue.async([] { throw 7; });
    // An empty sync as a barrier: once it returns, both throwing pieces of work have run.
    queue.sync([] {});
  }
  qInstallMessageHandler(previous);
  std::lock_guard guard(lock);
  ASSERT_EQ(warnings.size(), 2) << warnings.join('\n').toStdString();
  for (const QString& warning : warnings) {
    EXPECT_TRUE(warning.contains(QLatin1String("test.throwing"))) << warning.toStdString();
    EXPECT_FALSE(warning.contains(QLatin1String("zkmark"))) << warning.toStdString();
  }
}

TEST(DispatchQueue, WorkerThreadCarriesTheLabel) {
  DispatchQueue queue("com.example.q");
  EXPECT_EQ(queue.label(), QStringLiteral("com.example.q"));
  char name[32] = {};
  // pthread_self is taken inside the work, so the name read is that of the worker and not of the
  // test's thread.
  queue.sync([&] { pthread_getname_np(pthread_self(), name, sizeof name); });
  EXPECT_STREQ(name, "com.example.q");

  DispatchQueue longQueue("com.example.a-very-long-label");
  longQueue.sync([&] { pthread_getname_np(pthread_self(), name, sizeof name); });
  EXPECT_STREQ(name, "com.example.a-v");  // the kernel keeps 15 bytes
}

TEST(DispatchQueue, AsyncAfterRunsInDueOrder) {
  DispatchQueue queue("test.after");
  std::mutex mutex;
  std::vector<QString> order;
  auto record = [&](const char* tag) {
    // The tag is captured by value because the parameter is gone once record returns, while the
    // mutex and the vector outlive the work and are captured by reference.
    return [&, tag] {
      std::lock_guard lock(mutex);
      order.push_back(QString::fromLatin1(tag));
    };
  };
  // Submitted in the reverse of the expected order, so that first in, first out would give late,
  // early, now and fail.
  queue.asyncAfter(60, record("late"));
  queue.asyncAfter(20, record("early"));
  queue.async(record("now"));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    std::lock_guard lock(mutex);
    return order.size() == 3;
  }));
  EXPECT_EQ(order, (std::vector<QString>{"now", "early", "late"}));
}

// The threads of this process, as the kernel lists them.
int threadCount() {
  // /proc/self/task holds one folder per thread.
  return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

TEST(DispatchQueue, StartsItsThreadWithTheFirstWorkOnly) {
  // Twenty queues that started their threads at once would raise the count by about 20; the bound
  // of 10 lies between that and the noise of other threads.
  const int before = threadCount();
  std::vector<std::unique_ptr<DispatchQueue>> queues;
  for (int i = 0; i < 20; ++i)
    queues.push_back(std::make_unique<DispatchQueue>(QStringLiteral("test.idle%1").arg(i)));
  // (Other threads of the process may come and go meanwhile, but not twenty of them.)
  EXPECT_LT(threadCount(), before + 10);
  for (const auto& queue : queues) EXPECT_FALSE(queue->isCurrent());

  // Delayed work starts the thread too, and runs on it.
  std::atomic<int> delayedOn{0};
  // Three states: 0 means not run yet, 1 ran on the queue's thread, -1 ran elsewhere. The polling
  // below stops at either result, and only 1 passes.
  queues[0]->asyncAfter(5, [&] { delayedOn = queues[0]->isCurrent() ? 1 : -1; });
  std::atomic<int> ran{0};
  for (const auto& queue : queues) {
    char name[32] = {};
    queue->sync([&] {
      pthread_getname_np(pthread_self(), name, sizeof name);
      if (queue->isCurrent()) ++ran;
    });
    EXPECT_EQ(QString::fromLatin1(name), queue->label());
  }
  EXPECT_EQ(ran, 20);
  queues[0]->asyncAfter(0, [] {});
  // Waits at most about a second, 200 rounds of 5 ms, so a delayed work that is lost fails the
  // test instead of hanging it.
  for (int i = 0; i < 200 && delayedOn == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(delayedOn, 1);
  // Queues never used end without a thread to join.
  std::vector<std::unique_ptr<DispatchQueue>> unused;
  for (int i = 0; i < 5; ++i) unused.push_back(std::make_unique<DispatchQueue>("test.unused"));
  unused.clear();
}

TEST(DispatchQueue, DestructionDrainsQueuedAndDelayedWork) {
  // Declared outside the block, since the work still writes to it while the queue is being
  // destroyed.
  std::atomic<int> ran{0};
  {
    DispatchQueue queue("test.drain");
    for (int i = 0; i < 50; ++i) {
      queue.async([&] {
        // load: the queued work lasts, so that some is still queued at the destruction
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        ++ran;
      });
    }
    queue.asyncAfter(60000, [&] { ran += 100; });  // runs early rather than being lost
  }
  // 50 queued pieces add 1 each and the delayed one adds 100. The weight tells the losses apart:
  // 50 would mean the delayed work was dropped, 149 that one queued piece was.
  EXPECT_EQ(ran, 150);
}

TEST(Dispatch, MainAsyncRunsOnALaterTurnOfTheMainThread) {
  std::vector<QString> order;
  // Called from the main thread itself and still not run inline: the line after the call gets in
  // first.
  Dispatch::mainAsync([&] { order.push_back("queued"); });
  order.push_back("after call");
  TestEnvironment::processEvents();
  EXPECT_EQ(order, (std::vector<QString>{"after call", "queued"}));

  std::atomic<QThread*> thread{nullptr};
  std::thread worker([&] { Dispatch::mainAsync([&] { thread = QThread::currentThread(); }); });
  // Joining before any event is processed works only because mainAsync does not wait for the main
  // thread.
  worker.join();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return thread != nullptr; }));
  EXPECT_EQ(thread.load(), qApp->thread());
}

TEST(Dispatch, MainAsyncWithContextIsDroppedWhenTheContextDies) {
  bool kept = false, dropped = false;
  QObject alive;
  auto* dying = new QObject;
  Dispatch::mainAsync(&alive, [&] { kept = true; });
  Dispatch::mainAsync(dying, [&] { dropped = true; });
  // Deleted before the event loop turns, so the call is already queued when its context dies and
  // has to be discarded at that point.
  delete dying;
  TestEnvironment::processEvents();
  EXPECT_TRUE(kept);
  EXPECT_FALSE(dropped);
}

TEST(Dispatch, MainSyncRunsOnTheMainThreadAndWaits) {
  EXPECT_TRUE(Dispatch::isMainThread());
  bool inline_ = false;
  // On the main thread the work has to run inline, since queuing it and waiting would block the
  // very thread that should run it.
  Dispatch::mainSync([&] { inline_ = true; });
  EXPECT_TRUE(inline_);

  std::atomic<bool> done{false};
  std::atomic<bool> wasMain{false};
  std::atomic<bool> workerSawResult{false};
  // Starts as true, so that the false expected at the end can only come from the worker's own
  // write.
  std::atomic<bool> workerWasMain{true};
  std::thread worker([&] {
    workerWasMain = Dispatch::isMainThread();
    Dispatch::mainSync([&] { wasMain = Dispatch::isMainThread(); });
    workerSawResult = wasMain.load();
    done = true;
  });
  // Events must be processed before the join: the worker sits in mainSync until the main thread
  // runs its work, and a join first would leave the two waiting for each other.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done.load(); }));
  worker.join();
  EXPECT_FALSE(workerWasMain);
  EXPECT_TRUE(workerSawResult);
}

TEST(Dispatch, MainAsyncAfterFollowsTheSharedClock) {
  // The memory clock must be in place before the calls below, so that their delays are counted on
  // it.
  MemoryClockScope scope;
  QObject context;
  std::vector<int> fired;
  Dispatch::mainAsyncAfter(100, &context, [&] { fired.push_back(100); });
  Dispatch::mainAsyncAfter(50, &context, [&] { fired.push_back(50); });
  // Turning the event loop fires nothing, because the memory clock stands still until advance is
  // called.
  TestEnvironment::processEvents();
  EXPECT_TRUE(fired.empty());
  // At 60 only the work due at 50 fires, and it does so inside advance, without another turn of
  // the event loop. The further 40 reach exactly 100, which already counts as due.
  scope.clock.advance(60);
  EXPECT_EQ(fired, std::vector<int>{50});
  scope.clock.advance(40);
  EXPECT_EQ(fired, (std::vector<int>{50, 100}));
}

TEST(MemoryClock, FiresDueWorkInOrderShowingItsDueTime) {
  const QDateTime start(QDate(2026, 3, 1), QTime(12, 0), QTimeZone::utc());
  MemoryClock clock(start);
  QObject context;
  std::vector<std::pair<QString, qint64>> fired;
  auto record = [&](const char* tag) {
    // The time is read when the work fires, so the recorded number shows what the clock claims at
    // that moment.
    return [&, tag] { fired.emplace_back(QString::fromLatin1(tag), clock.monotonicMs()); };
  };
  clock.callAfter(30, &context, record("c30"));
  clock.callAfter(10, &context, record("a10"));
  clock.callAfter(10, &context, record("b10"));  // same due time: registration order
  clock.callAfter(25, &context, [&] {
    fired.emplace_back("d25", clock.monotonicMs());
    // While work runs, the clock shows that work's due time, 25, and not the 40 the advance is
    // heading for. Delays asked for in it count from there: 25 + 3 = 28 and 25 + 50 = 75.
    EXPECT_EQ(clock.now(), start.addMSecs(25));
    clock.callAfter(3, &context, record("e28"));  // due within this advance: fires in it
    clock.callAfter(50, &context, record("f75"));
  });

  clock.advance(5);
  EXPECT_TRUE(fired.empty());
  clock.advance(35);  // to 40
  const std::vector<std::pair<QString, qint64>> expected{
      {"a10", 10}, {"b10", 10}, {"d25", 25}, {"e28", 28}, {"c30", 30}};
  EXPECT_EQ(fired, expected);
  EXPECT_EQ(clock.monotonicMs(), 40);
  EXPECT_EQ(clock.now(), start.addMSecs(40));
  // The one left is f75, due at 75 and so beyond the 40 reached.
  EXPECT_EQ(clock.pendingCount(), 1);
}

TEST(MemoryClock, DropsWorkWhoseContextDiedAndSetNowMovesOnlyWallTime) {
  MemoryClock clock;
  auto* context = new QObject;
  bool ran = false, ranWithoutContext = false;
  clock.callAfter(10, context, [&] { ran = true; });
  // A null context means the work is tied to no object and always fires, unlike work whose context
  // existed and was deleted.
  clock.callAfter(10, nullptr, [&] { ranWithoutContext = true; });
  delete context;

  const QDateTime jump(QDate(2030, 1, 1), QTime(0, 0), QTimeZone::utc());
  // A jump of almost any length in wall time must not make delayed work due, since delays count on
  // the monotonic time, which stays at 0.
  clock.setNow(jump);
  EXPECT_EQ(clock.monotonicMs(), 0);
  EXPECT_FALSE(ranWithoutContext);
  clock.advance(10);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(ranWithoutContext);
  EXPECT_EQ(clock.now(), jump.addMSecs(10));
}

TEST(SystemClock, CallAfterFiresOnTheMainThreadUnlessTheContextDied) {
  SystemClock clock;
  QObject context;
  auto* dying = new QObject;
  std::atomic<QThread*> thread{nullptr};
  std::atomic<bool> fromWorker{false};
  bool dropped = false;
  const qint64 started = clock.monotonicMs();
  clock.callAfter(20, &context, [&] { thread = QThread::currentThread(); });
  clock.callAfter(5, dying, [&] { dropped = true; });
  std::thread worker(
      [&] { clock.callAfter(5, &context, [&] { fromWorker = Dispatch::isMainThread(); }); });
  worker.join();
  // The main thread has processed no events since the call was scheduled, so the work cannot have
  // run before its context is deleted.
  delete dying;
  // The awaited work is due at 20 and the dropped one was due at 5, so by now the latter would
  // have run if it were going to.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return thread != nullptr && fromWorker; }));
  EXPECT_GE(clock.monotonicMs() - started, 20);
  EXPECT_EQ(thread.load(), qApp->thread());
  EXPECT_FALSE(dropped);
}

TEST(Clock, SharedIsTheSystemClockUnlessReplaced) {
  EXPECT_NE(dynamic_cast<SystemClock*>(&Clock::shared()), nullptr);
  MemoryClock manual;
  Clock::setShared(&manual);
  EXPECT_EQ(&Clock::shared(), &manual);
  // manual is a local object, so the shared pointer has to be reset before the test returns.
  Clock::setShared(nullptr);
  EXPECT_NE(dynamic_cast<SystemClock*>(&Clock::shared()), nullptr);
}

TEST(SystemClock, NowIsTheLocalWallTimeAndFollowsAZoneChange) {
  SystemClock clock;
  const QDateTime before = QDateTime::currentDateTime();
  const QDateTime now = clock.now();
  const QDateTime after = QDateTime::currentDateTime();
  EXPECT_EQ(now.timeSpec(), Qt::LocalTime);
  // The reading is bracketed by two of Qt's own, so it must lie between them without any
  // tolerance.
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
  // Many calls in a row: never backwards, and the time moves on.
  QDateTime last = clock.now();
  for (int i = 0; i < 10000; ++i) {
    const QDateTime next = clock.now();
    ASSERT_LE(last, next);
    last = next;
  }
  // clock-tick: the system clock moves on
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  EXPECT_GT(clock.now(), last);
  // Another thread reads the clock as well.
  QDateTime fromWorker;
  std::thread worker([&] { fromWorker = clock.now(); });
  worker.join();
  EXPECT_GE(fromWorker, last);

  // A change of the time zone shows from the next millisecond on.
  const QByteArray zone = qgetenv("TZ");
  // Kept apart from the value, because qgetenv returns an empty array both for an unset variable
  // and for an empty one, and these are restored differently.
  const bool hadZone = qEnvironmentVariableIsSet("TZ");
  // In the POSIX form of TZ the sign is reversed: JST-9 lies nine hours east of UTC, which gives
  // an offset of 9 * 3600 = 32400 seconds.
  qputenv("TZ", "JST-9");
  // clock-tick: the next millisecond, when the zone shows
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const int tokyo = clock.now().offsetFromUtc();
  qputenv("TZ", "UTC0");
  // clock-tick: the next millisecond, when the zone shows
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // Both offsets are only stored here and compared after TZ is restored.
  const int utc = clock.now().offsetFromUtc();
  if (hadZone)
    qputenv("TZ", zone);
  else
    qunsetenv("TZ");
  // clock-tick: the next millisecond, past the borrowed zone
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  (void)clock.now();
  EXPECT_EQ(tokyo, 9 * 3600);
  EXPECT_EQ(utc, 0);
}
