// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>

#include "Support/Fakes/MemoryPointerWatcher.h"

// The system's events run while at least one client watches: the first start begins them, the
// last stop (or the last client's destruction) ends them, and a second start by the same client
// changes nothing.
TEST(PointerWatcher, WatchesWhileAnyClientDoes) {
  MemoryPointerWatcher watcher;
  QObject first;
  auto second = std::make_unique<QObject>();
  int moves = 0;
  QObject::connect(&watcher, &PointerWatcher::moved, [&] { ++moves; });

  watcher.moveTo({1, 1});
  EXPECT_EQ(moves, 0) << "nobody watches yet";
  ASSERT_TRUE(watcher.startWatching(&first));
  ASSERT_TRUE(watcher.startWatching(&first));
  ASSERT_TRUE(watcher.startWatching(second.get()));
  EXPECT_EQ(watcher.beginCount, 1);
  watcher.moveTo({2, 2});
  EXPECT_EQ(moves, 1);

  watcher.stopWatching(&first);
  EXPECT_TRUE(watcher.isWatching());
  EXPECT_FALSE(watcher.isWatchingFor(&first));
  watcher.stopWatching(&first);  // not watching: nothing happens
  EXPECT_EQ(watcher.endCount, 0);
  second.reset();
  EXPECT_FALSE(watcher.isWatching()) << "a destroyed client stops watching";
  EXPECT_EQ(watcher.endCount, 1);
  watcher.moveTo({3, 3});
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(watcher.position(), QPointF(3, 3)) << "the position reads without watching";

  ASSERT_TRUE(watcher.startWatching(&first));
  EXPECT_EQ(watcher.beginCount, 2);
}

TEST(PointerWatcher, NoEventsMeansNothingIsWatched) {
  MemoryPointerWatcher watcher;
  watcher.eventsAvailable = false;
  QObject client;
  EXPECT_FALSE(watcher.startWatching(&client));
  EXPECT_FALSE(watcher.isWatching());
  EXPECT_FALSE(watcher.isWatchingFor(&client));
  EXPECT_FALSE(watcher.startWatching(nullptr));
}
