// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/FreedMemory.h"

#include <malloc.h>

#include <cstdlib>
#include <vector>

#include <QThreadPool>

namespace FreedMemory {

void release() { ::malloc_trim(0); }

void releaseInBackground() { QThreadPool::globalInstance()->start([] { release(); }); }

void makeRoomInThreadHeap(std::size_t bytes) {
#if defined(__GLIBC__)
  // Blocks below the size the allocator maps on their own (128 KiB until a larger mapped block
  // is freed) come from the heap, and each grows it by its whole size in one step. Freed
  // together, they leave the heap its room and hand their pages back.
  constexpr std::size_t kBlock = 120 * 1024;
  std::vector<void*> blocks;
  blocks.reserve(bytes / kBlock + 1);
  for (std::size_t made = 0; made < bytes; made += kBlock)
    if (void* block = std::malloc(kBlock)) blocks.push_back(block);
  for (void* block : blocks) std::free(block);
#else
  (void)bytes;
#endif
}

void shareHeaps() {
#if defined(__GLIBC__)
  ::mallopt(M_ARENA_MAX, 4);
#endif
}

}  // namespace FreedMemory
