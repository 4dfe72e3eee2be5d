// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <memory>
#include <thread>

#include "Base/NotificationCenter.h"
#include "Support/TestEnvironment.h"

namespace {
// Exercises the one notification centre that the whole process shares: observers are registered
// for a name, a post calls them, and a list of strings records who ran and in what order. Because
// the centre outlives each test, the tests use names of their own and tie observers to QObjects
// local to the test, whose end also ends the observers. An observer without such a context has to
// be removed by its token, since its callback refers to locals. Posts made on the main thread
// deliver before they return; those of another thread wait for the main thread.
NotificationCenter& center() { return NotificationCenter::defaultCenter(); }
}  // namespace

TEST(NotificationCenter, DeliversSynchronouslyInRegistrationOrder) {
  QObject context;
  QStringList calls;
  for (const char* tag : {"a", "b", "c"}) {
    // `tag` is captured by value, as the loop variable is gone by the time of the post; `calls` is
    // shared by reference.
    center().addObserver("Order", &context, [&calls, tag](const Notification& notification) {
      calls << QString::fromLatin1(tag) + QLatin1Char(':') +
                   notification.userInfo.value("n").toString();
    });
  }
  center().addObserver("Other", &context, [&](const Notification&) { calls << "other"; });

  center().post("Order", nullptr, {{"n", 1}});
  EXPECT_EQ(calls, (QStringList{"a:1", "b:1", "c:1"}));
  EXPECT_EQ(center().observerCount("Order"), 3);
}

TEST(NotificationCenter, FiltersByNameAndSender) {
  QObject context, sender, otherSender;
  QStringList calls;
  // An empty name stands for all names, so this observer also hears "Unrelated" below.
  center().addObserver(QString(), &context,
                       [&](const Notification& n) { calls << "any:" + n.name; });
  center().addObserver(
      "Filtered", &context, [&](const Notification&) { calls << "fromSender"; }, &sender);

  // Traced: this post reaches the nameless observer alone, as the other one asks for `sender`. The
  // next reaches both, in the order they were registered, and the third the nameless one alone.
  center().post("Filtered", &otherSender);
  center().post("Filtered", &sender);
  center().post("Unrelated");
  EXPECT_EQ(calls, (QStringList{"any:Filtered", "any:Filtered", "fromSender", "any:Unrelated"}));
}

TEST(NotificationCenter, PostsFromOtherThreadsArriveOnTheMainThread) {
  QObject context;
  std::vector<QThread*> deliveryThreads;
  QStringList senders;
  center().addObserver("CrossThread", &context, [&](const Notification& n) {
    deliveryThreads.push_back(QThread::currentThread());
    senders << n.userInfo.value("from").toString();
  });

  std::thread worker([] {
    center().post("CrossThread", nullptr, {{"from", "worker-1"}});
    center().post("CrossThread", nullptr, {{"from", "worker-2"}});
  });
  // After the join both posts have been made, so an empty list shows that they wait rather than
  // that they are late.
  worker.join();
  EXPECT_TRUE(senders.isEmpty());  // queued, not delivered on the worker

  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return senders.size() == 2; }));
  // Posts of one thread keep their order on the way to the main thread.
  EXPECT_EQ(senders, (QStringList{"worker-1", "worker-2"}));
  for (QThread* thread : deliveryThreads) EXPECT_EQ(thread, qApp->thread());
}

TEST(NotificationCenter, ContextLifetimeEndsTheObserver) {
  int calls = 0;
  auto context = std::make_unique<QObject>();
  center().addObserver("Lifetime", context.get(), [&](const Notification&) { ++calls; });
  center().post("Lifetime");
  EXPECT_EQ(calls, 1);
  // Destroying the context is all it takes: no call to `removeObserver` is needed, and the count
  // drops at once.
  context.reset();
  EXPECT_EQ(center().observerCount("Lifetime"), 0);
  center().post("Lifetime");
  EXPECT_EQ(calls, 1);
}

TEST(NotificationCenter, ContextDestroyedByAnEarlierObserverOfTheSamePost) {
  QStringList calls;
  QObject keeper;
  // A plain pointer, because the first observer deletes the object in the middle of the post.
  auto* doomed = new QObject;
  center().addObserver("Doom", &keeper, [&](const Notification&) {
    calls << "first";
    delete doomed;
  });
  // Still registered when the post begins, so delivery has to check, just before each call, that
  // the observer is still there.
  center().addObserver("Doom", doomed, [&](const Notification&) { calls << "doomed"; });
  center().post("Doom");
  EXPECT_EQ(calls, QStringList{"first"});
}

TEST(NotificationCenter, ObserversChangedDuringAPost) {
  QObject context;
  QStringList calls;
  // Declared ahead so that the callbacks can capture them by reference; their values are read when
  // a post runs, after both have been assigned.
  NotificationObserverToken later = 0;
  NotificationObserverToken self = 0;
  center().addObserver("Mutate", &context, [&](const Notification&) {
    calls << "remover";
    center().removeObserver(later);
  });
  self = center().addObserver("Mutate", &context, [&](const Notification&) {
    calls << "adder";
    center().addObserver("Mutate", &context, [&](const Notification&) { calls << "added"; });
    center().removeObserver(self);  // removing itself while running
  });
  later = center().addObserver("Mutate", &context, [&](const Notification&) { calls << "later"; });

  // In this post "remover" drops `later` before its turn, and "adder" registers "added", which has
  // to wait for the next post.
  center().post("Mutate");
  EXPECT_EQ(calls, (QStringList{"remover", "adder"}));
  calls.clear();
  // "remover" now removes a token that is already gone, which changes nothing; "adder" has removed
  // itself, and "added" runs for the first time.
  center().post("Mutate");
  EXPECT_EQ(calls, (QStringList{"remover", "added"}));
}

TEST(NotificationCenter, RemovalByTokenAndByContext) {
  QObject first, second;
  QStringList calls;
  // With no context, no object's end removes this observer, hence the token kept for it.
  const auto token =
      center().addObserver("Remove", nullptr, [&](const Notification&) { calls << "t"; });
  center().addObserver("Remove", &first, [&](const Notification&) { calls << "f1"; });
  center().addObserver("Remove", &first, [&](const Notification&) { calls << "f2"; });
  center().addObserver("Remove", &second, [&](const Notification&) { calls << "s"; });
  center().removeObserver(token);
  // Drops both of `first`'s observers at once and leaves that of `second`.
  center().removeObservers(&first);
  EXPECT_EQ(center().observerCount("Remove"), 1);
  center().post("Remove");
  EXPECT_EQ(calls, QStringList{"s"});
}

TEST(NotificationCenter, PostWithoutObserversIsLost) {
  center().post("NobodyListens");
  QObject context;
  int calls = 0;
  center().addObserver("NobodyListens", &context, [&](const Notification&) { ++calls; });
  // Gives a post that had been kept for later the chance to arrive; the count must stay 0 all the
  // same.
  TestEnvironment::processEvents();
  EXPECT_EQ(calls, 0);
}

TEST(NotificationCenter, NestedPostsRunInside) {
  QObject context;
  QStringList calls;
  center().addObserver("Outer", &context, [&](const Notification&) {
    calls << "outer-begin";
    // Returns only when "inner" has run, which puts it between the two entries of "outer".
    center().post("Inner");
    calls << "outer-end";
  });
  center().addObserver("Inner", &context, [&](const Notification&) { calls << "inner"; });
  center().post("Outer");
  EXPECT_EQ(calls, (QStringList{"outer-begin", "inner", "outer-end"}));
}
