// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "Base/BlockPool.h"
#include "Items/ClipboardItem.h"

namespace {
bool mapped(const void* address) {
  void* page = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(address) & ~std::uintptr_t(4095));
  return ::msync(page, 4096, MS_ASYNC) == 0 || errno != ENOMEM;
}
}  // namespace

// The history's items lie side by side in chunks of their own, each taking its own size, not
// among the texts and rows made with them (whose freed room, in the heaps, kept the items' pages
// resident); once the items are gone their chunks go back to the system.
TEST(ItemBlocks, ItemsLieSideBySideAndTheirChunksGoBack) {
  constexpr int kItems = 20000;
  const std::size_t blocksBefore = ClipboardItem::itemBlockCounts().first;
  std::vector<ClipboardItemPtr> items;
  items.reserve(kItems);
  for (int i = 0; i < kItems; ++i)
    items.push_back(ClipboardItem::initWithText({}, QStringLiteral("text %1").arg(i)));
  int sideBySide = 0;
  std::ptrdiff_t step = 0;
  for (int i = 1; i < kItems; ++i) {
    const std::ptrdiff_t distance = reinterpret_cast<const char*>(items[i].get()) -
                                    reinterpret_cast<const char*>(items[i - 1].get());
    if (i == 1) step = distance;
    if (distance == step) ++sideBySide;
  }
  EXPECT_GT(step, std::ptrdiff_t(sizeof(ClipboardItem)));
  EXPECT_LE(step, std::ptrdiff_t(sizeof(ClipboardItem) + 24)) << "the item and its counts alone";
  // Every step but those into the next chunk.
  EXPECT_GE(sideBySide, kItems - 1 - kItems * step / std::ptrdiff_t(BlockPool::kChunkBytes) - 1);
  EXPECT_EQ(ClipboardItem::itemBlockCounts().first, blocksBefore + kItems);
  const ClipboardItem* last = items.back().get();
  ASSERT_TRUE(mapped(last));
  items.clear();
  EXPECT_FALSE(mapped(last)) << "the last chunk stayed mapped with none of its items left";
  EXPECT_EQ(ClipboardItem::itemBlockCounts().first, blocksBefore);
}
