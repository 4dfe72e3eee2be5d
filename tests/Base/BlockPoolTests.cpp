// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "Base/BlockPool.h"

// Blocks of a few sizes, more than a chunk holds: each block is its own, aligned, writable
// whole, and the chunks go back to the system as their blocks are freed, but for one spare.
TEST(BlockPool, BlocksAreDistinctAndChunksGoBackOnceEmpty) {
  for (const std::size_t size : {std::size_t(8), std::size_t(100), std::size_t(168)}) {
    SCOPED_TRACE(size);
    BlockPool pool(size);
    const std::size_t perChunk = (BlockPool::kChunkBytes - 64) / pool.blockSize();
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < perChunk * 3 + 5; ++i) {
      void* block = pool.allocate();
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % 8, 0u);
      std::memset(block, int(i & 0xff), pool.blockSize());
      blocks.push_back(block);
    }
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
    EXPECT_EQ(pool.chunkCount(), 4u);
    for (std::size_t i = 0; i < blocks.size(); ++i)
      ASSERT_EQ(*static_cast<unsigned char*>(blocks[i]), i & 0xff) << "block " << i << " overlaps";
    // Freed blocks are handed out again before a new chunk is mapped.
    pool.deallocate(blocks[7]);
    pool.deallocate(blocks[perChunk + 1]);
    std::vector<void*> more;
    for (std::size_t i = 0; i < perChunk - 5 + 2; ++i) more.push_back(pool.allocate());
    EXPECT_EQ(pool.chunkCount(), 4u);
    EXPECT_TRUE(std::set<void*>(more.begin(), more.end()).count(blocks[7]));
    EXPECT_TRUE(std::set<void*>(more.begin(), more.end()).count(blocks[perChunk + 1]));
    blocks.erase(blocks.begin() + std::ptrdiff_t(perChunk + 1));
    blocks.erase(blocks.begin() + 7);
    blocks.insert(blocks.end(), more.begin(), more.end());
    for (void* block : blocks) pool.deallocate(block);
    EXPECT_EQ(pool.blocksInUse(), 0u);
    EXPECT_EQ(pool.chunkCount(), 1u) << "the empty chunks stay mapped";
    // The spare serves the next allocation.
    void* again = pool.allocate();
    EXPECT_EQ(pool.chunkCount(), 1u);
    pool.deallocate(again);
  }
}

// Items are made on the load's threads and let go on the main thread: blocks taken and freed on
// several threads at once stay each one's own.
TEST(BlockPool, ThreadsTakeAndFreeBlocksAtOnce) {
  BlockPool pool(48);
  constexpr int kThreads = 4;
  constexpr int kRounds = 20000;
  std::vector<std::thread> threads;
  std::vector<int> failures(kThreads, 0);
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      std::vector<void*> held;
      for (int i = 0; i < kRounds; ++i) {
        auto* block = static_cast<std::uint64_t*>(pool.allocate());
        block[1] = std::uint64_t(t) << 32 | std::uint64_t(i);
        held.push_back(block);
        if (i % 3 == 2) {
          auto* oldest = static_cast<std::uint64_t*>(held.front());
          held.erase(held.begin());
          if (oldest[1] >> 32 != std::uint64_t(t)) ++failures[size_t(t)];
          pool.deallocate(oldest);
        }
      }
      for (void* block : held) {
        if (static_cast<std::uint64_t*>(block)[1] >> 32 != std::uint64_t(t)) ++failures[size_t(t)];
        pool.deallocate(block);
      }
    });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[size_t(t)], 0) << "thread " << t;
  EXPECT_EQ(pool.blocksInUse(), 0u);
  EXPECT_EQ(pool.chunkCount(), 1u);
}
