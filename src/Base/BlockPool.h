// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// Blocks of one size, taken from mapped chunks of their own rather than from the allocator's
// heaps. The history's items live for the whole session, tens of thousands of them made at the
// start beside the rows they are read from; in the heaps each item pinned the page it shared
// with those rows' freed memory, which then stayed resident (some 17 MB at 300,000 items). Here
// the items lie side by side, the rows' pages go back once freed, and an item takes its own size
// without the allocator's header. A chunk goes back to the system once none of its blocks is in
// use (one such chunk is kept as a spare, its pages given back). Any thread.
class BlockPool {
 public:
  explicit BlockPool(std::size_t blockSize);
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  void* allocate();
  void deallocate(void* block) noexcept;
  std::size_t blockSize() const { return m_blockSize; }
  // Blocks in use and chunks mapped (for tests and diagnostics).
  std::size_t blocksInUse() const;
  std::size_t chunkCount() const;

  // Bytes in a chunk (its start is aligned to them, so that a block finds its chunk).
  static constexpr std::size_t kChunkBytes = 256 * 1024;

 private:
  struct Chunk;
  struct State;
  Chunk* makeChunk();
  std::size_t m_blockSize;
  // Never destroyed: an item can be freed by a static's destructor after a pool's own.
  State* m_state;
};
