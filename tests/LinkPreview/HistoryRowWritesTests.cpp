// SPDX-License-Identifier: GPL-3.0-or-later
// The link to a stored preview racing a save of the same item: both changes must be on disk
// afterwards.
#include "LinkPreview/LinkPreviewCapture.h"
#include "LinkPreview/LinkPreviewService.h"
#include "Store/StoredLinkPreview.h"
#include "Support/RowWritesTestSupport.h"
#include "History/HistorySavePipeline.h"

// Linking the item to a stored preview while saves of the item are under way: the link and the
// saves' date all reach the row.
TEST_F(RowWritesTest, LinkToAStoredPreviewAndSavesOfTheSameItemRunningMeanwhileAllReachTheStore) {
  ClipboardManager& history = makeManager();
  const QString link = QStringLiteral("https://example.com/page");
  ClipboardItemPtr item = storedItem(history, link);
  const QString canonical = LinkPreviewService::canonicalURLString(link);
  StoredLinkPreview preview;
  preview.canonicalURL = canonical;
  preview.title = QStringLiteral("Example page");
  preview.fetchedAt = clock.now();
  preview.expiresAt = clock.now().addDays(1);
  stack->mainConnection().upsert(preview);
  ASSERT_TRUE(stack->mainConnection().save());
  LinkPreviewCapture previews(stack.get());

  const QDateTime moved = clock.now().addSecs(30);
  queueTwoSaves(history, item, moved);
  lock.releaseAfter(300);
  testing::internal::CaptureStdout();
  previews.fetchLinkPreviewIfNeeded(item);
  ASSERT_TRUE(lock.join());
  settle();
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("Using cached preview"), std::string::npos) << printed;

  const std::optional<StoredClipboardItem> stored = storedRow(item->id());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->date, moved);
  EXPECT_EQ(stored->linkPreviewCanonicalURL, canonical);
  EXPECT_EQ(item->linkPreviewCanonicalURL(), canonical);
}

// A link made before the item's first save has reached the store: the row is created by that
// save and then gets the link, instead of the link being dropped for want of a row.
TEST_F(RowWritesTest, LinkOfAnItemWhoseFirstSaveIsStillQueuedReachesTheRow) {
  ClipboardManager& history = makeManager();
  ClipboardItemPtr busy = storedItem(history, QStringLiteral("keeps the queue busy"));
  const QString link = QStringLiteral("https://example.com/other");
  const QString canonical = LinkPreviewService::canonicalURLString(link);
  StoredLinkPreview preview;
  preview.canonicalURL = canonical;
  preview.title = QStringLiteral("Other page");
  preview.fetchedAt = clock.now();
  preview.expiresAt = clock.now().addDays(1);
  stack->mainConnection().upsert(preview);
  ASSERT_TRUE(stack->mainConnection().save());
  LinkPreviewCapture previews(stack.get());

  queueTwoSaves(history, busy, clock.now().addSecs(30));
  ClipboardItemPtr fresh = text(link);
  history.setClipboardItems({fresh, busy});
  history.saves().saveItemsInBackground({fresh});
  lock.releaseAfter(300);
  testing::internal::CaptureStdout();
  previews.fetchLinkPreviewIfNeeded(fresh);
  ASSERT_TRUE(lock.join());
  settle();
  testing::internal::GetCapturedStdout();

  const std::optional<StoredClipboardItem> stored = storedRow(fresh->id());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->linkPreviewCanonicalURL, canonical);
}
