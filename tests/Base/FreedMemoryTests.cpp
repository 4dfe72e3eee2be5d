// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Base/FreedMemory.h"

namespace {
void* volatile keptAlive = nullptr;

// Whether glibc mapped `block` on its own (its chunk's size word says so) rather than taking it
// from a heap, where freed room may stay resident.
bool mappedOnItsOwn(void* block) {
  constexpr std::size_t kMappedChunk = 0x2;
  return (static_cast<const std::size_t*>(block)[-1] & kMappedChunk) != 0;
}

// As the program starts: keepLargeBlocksMapped, then a large block freed and a block of a
// megabyte made after it, for two sizes freed first. Ends the process: 0 when each megabyte was
// mapped on its own, else 1, naming on standard error the sizes after which it was not.
[[noreturn]] void makeAMegabyteAfterLargerBlocksWereFreed() {
  FreedMemory::keepLargeBlocksMapped();
  bool allMapped = true;
  for (const std::size_t freedFirst : {std::size_t(4) << 20, std::size_t(24) << 20}) {
    void* large = std::malloc(freedFirst);
    if (!large) std::exit(2);
    std::memset(large, 1, freedFirst);
    keptAlive = large;
    std::free(keptAlive);
    void* block = std::malloc(std::size_t(1) << 20);
    if (!block) std::exit(2);
    keptAlive = block;
    if (!mappedOnItsOwn(keptAlive)) {
      allMapped = false;
      std::fprintf(stderr, "a megabyte came from a heap after %zu bytes were freed\n", freedFirst);
    }
    std::free(keptAlive);
  }
  std::exit(allMapped ? 0 : 1);
}
}  // namespace

// By default glibc raises the size it maps on its own to that of the largest mapped block freed;
// blocks below it then come from the heaps and their room stays resident once they are freed.
// Whatever that size, glibc serves a block from room already free in a heap before it maps one:
// after the other cases of this program, their freed room between blocks still in use (a
// megabyte and more in the main heap) would serve the megabyte. So the check runs in a process
// of this program made for it (the "threadsafe" style runs this case alone in a new one).
TEST(FreedMemory, BlocksOfAMegabyteStayMappedAfterALargerBlockWasFreed) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(makeAMegabyteAfterLargerBlocksWereFreed(), testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}
