// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "Base/FreedMemory.h"

namespace {
void* volatile keptAlive = nullptr;

// Whether glibc mapped `block` on its own (its chunk's size word says so) rather than taking it
// from a heap, where freed room may stay resident.
bool mappedOnItsOwn(void* block) {
  constexpr std::size_t kMappedChunk = 0x2;
  return (static_cast<const std::size_t*>(block)[-1] & kMappedChunk) != 0;
}
}  // namespace

// By default glibc raises the size it maps on its own to that of the largest mapped block freed;
// blocks below it then come from the heaps and their room stays resident once they are freed.
TEST(FreedMemory, BlocksOfAMegabyteStayMappedAfterALargerBlockWasFreed) {
  FreedMemory::keepLargeBlocksMapped();
  for (const std::size_t freedFirst : {std::size_t(4) << 20, std::size_t(24) << 20}) {
    SCOPED_TRACE(freedFirst);
    void* large = std::malloc(freedFirst);
    ASSERT_NE(large, nullptr);
    std::memset(large, 1, freedFirst);
    keptAlive = large;
    std::free(keptAlive);
    void* block = std::malloc(std::size_t(1) << 20);
    ASSERT_NE(block, nullptr);
    keptAlive = block;
    EXPECT_TRUE(mappedOnItsOwn(block));
    std::free(keptAlive);
  }
}
