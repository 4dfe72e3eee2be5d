// SPDX-License-Identifier: GPL-3.0-or-later
// Single-field row writes (custom tag) racing a save of the same item: both changes must be on
// disk afterwards.
#include "History/HistoryCategories.h"
#include "Support/RowWritesTestSupport.h"

// The tag's write takes its turn after both saves: the first save must not put its row back over
// the tag, and the second, older state (without the tag) must not overwrite it afterwards.
TEST_F(RowWritesTest, CustomTagAndSavesOfTheSameItemRunningMeanwhileAllReachTheStore) {
  ClipboardManager& history = makeManager();
  ClipboardItemPtr item = storedItem(history, QStringLiteral("meeting notes"));
  const QDateTime moved = clock.now().addSecs(30);
  queueTwoSaves(history, item, moved);
  captureDebugLog();

  lock.releaseAfter(300);
  history.categories().updateCustomTag(QStringLiteral("work"), item);
  ASSERT_TRUE(lock.join());
  settle();

  const std::optional<StoredClipboardItem> stored = storedRow(item->id());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->date, moved);
  EXPECT_EQ(ClipboardItemRowMapping::readTags(*stored), QStringLiteral("work"));
  EXPECT_EQ(item->customTag(), QStringLiteral("work"));
  EXPECT_FALSE(debugLogContains(QStringLiteral("Failed to persist custom tag")));
}

// A queue busy for longer than the tag change waits: the change returns, the group is saved
// instead, and the tag and the saves still all end up in the row.
TEST_F(RowWritesTest, TagWriteStuckBehindALongSaveStillReachesTheStore) {
  ClipboardManager& history = makeManager();
  ClipboardItemPtr item = storedItem(history, QStringLiteral("slow store"));
  const QDateTime moved = clock.now().addSecs(30);
  queueTwoSaves(history, item, moved);

  // The lock is let go only once the change has returned: it must not wait for the queue.
  history.categories().updateCustomTag(QStringLiteral("later"), item);
  EXPECT_EQ(item->customTag(), QStringLiteral("later"));
  ASSERT_TRUE(lock.release());
  settle();

  const std::optional<StoredClipboardItem> stored = storedRow(item->id());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->date, moved);
  EXPECT_EQ(ClipboardItemRowMapping::readTags(*stored), QStringLiteral("later"));
}
