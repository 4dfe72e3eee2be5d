// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Items/ClipboardItem.h"
#include "Support/Fakes/MemoryRevealGate.h"
#include "Support/TestEnvironment.h"
#include "Vault/VaultStore.h"

namespace {

// Every call builds a new item, so two calls with the same text give two separate items. The
// concealed flag goes into the basics before the item is made from them.
ClipboardItemPtr textItem(const QString& text, bool concealed = false) {
  ClipboardItem::Basics basics;
  basics.isConcealed = concealed;
  return ClipboardItem::initWithText(basics, text);
}

// Runs one batch save and waits for its result.
VaultOperationResult saveBatch(VaultStore& vault, const ClipboardItemList& items,
                               RevealGate* gate) {
  // The optional tells "no answer yet" from an answer that is all zeros. The callback writes to
  // this local by reference, so the function has to wait here for the result before it returns.
  std::optional<VaultOperationResult> result;
  VaultSave::saveBatch(vault, items, gate,
                       [&](const VaultOperationResult& r) { result = r; });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return result.has_value(); }));
  // After a timeout the failure is already recorded, and the empty result lets the calling test
  // run on to its own checks instead of reading an optional without a value.
  return result.value_or(VaultOperationResult{});
}

}  // namespace

TEST(VaultSave, ConcealedItemsGoOnlyWhenTheGateOpensForTheBatch) {
  const ClipboardItemList items = {textItem("open"), textItem("secret one", true),
                                   textItem("secret two", true)};
  MemoryVaultStore vault;
  MemoryRevealGate gate;
  gate.grants = false;
  VaultOperationResult refused = saveBatch(vault, items, &gate);
  EXPECT_EQ(refused.saved, 1);
  EXPECT_EQ(refused.concealed, 2);
  // The batch holds two concealed items, so a gate asked once per item would show 2 here.
  EXPECT_EQ(gate.requests.size(), 1) << "one question for the whole batch";
  EXPECT_EQ(vault.savedIds(), QList<QUuid>({items[0]->id()}));
  EXPECT_EQ(refused.summaryText(), "1 saved, 2 concealed left out");

  gate.grants = true;
  // The same three items go to the same vault: "open" is there from the first batch and is
  // skipped, and the two concealed ones are saved, 2 + 1 = 3.
  VaultOperationResult granted = saveBatch(vault, items, &gate);
  EXPECT_EQ(granted.saved, 2);
  EXPECT_EQ(granted.skipped, 1);
  EXPECT_EQ(granted.concealed, 0);
  EXPECT_EQ(gate.requests.size(), 2);

  // Without a gate to ask, concealed items stay out.
  MemoryVaultStore other;
  EXPECT_EQ(saveBatch(other, items, nullptr).concealed, 2);
  // Nothing concealed: no question at all.
  saveBatch(other, {textItem("plain")}, &gate);
  // The count still stands at 2 from the two batches that were given this gate with concealed
  // items in them.
  EXPECT_EQ(gate.requests.size(), 2);
}

TEST(VaultSave, EachSaveReportsItsOwnResult) {
  MemoryVaultStore vault;
  EXPECT_EQ(saveBatch(vault, {textItem("a"), textItem("b")}, nullptr).saved, 2);
  // A busy vault saves nothing, and the result says so instead of repeating the last one.
  vault.setProcessing(true);
  const VaultOperationResult busy = saveBatch(vault, {textItem("c")}, nullptr);
  EXPECT_EQ(busy.saved, 0);
  EXPECT_EQ(busy.errors.size(), 1);
  EXPECT_EQ(busy.summaryText(), "1 error");
  vault.setProcessing(false);
  // This is a new item with the text of one saved above, so the match is on content and not on the
  // item object. The vault has to be out of its processing state first, or the busy error would
  // come back instead.
  EXPECT_EQ(saveBatch(vault, {textItem("a")}, nullptr).summaryText(), "1 duplicate skipped");
  EXPECT_EQ(saveBatch(vault, {}, nullptr).summaryText(), "No items to save");

  // Text items are kept only while that setting is on.
  vault.setSaveTextItems(false);
  EXPECT_EQ(saveBatch(vault, {textItem("d")}, nullptr).saved, 0);
  // Only "a" and "b" from the first batch count: "c" met a busy vault, the second "a" was a
  // duplicate and "d" came with text saving off.
  EXPECT_EQ(vault.stats().fileCount, 2);
  EXPECT_EQ(VaultStats{}.summaryText(), "Empty");
  // The check stops at the bracket, so it fixes the singular and plural wording but not how the
  // size is written.
  EXPECT_TRUE(VaultStats({1, 10}).summaryText().startsWith("1 file ("));
  EXPECT_TRUE(VaultStats({3, 10}).summaryText().startsWith("3 files ("));
}
