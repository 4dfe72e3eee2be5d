// Single-field row writes (custom tag, link to a stored preview) racing a save of the same item:
// both changes must be on disk afterwards.
#include <QThread>
#include <atomic>
#include <thread>

#include "LinkPreview/LinkPreviewCapture.h"
#include "LinkPreview/LinkPreviewService.h"
#include "Store/CDLinkPreview.h"
#include "Support/ClipboardManagerTestSupport.h"

namespace {

// Holds the store's write lock from a connection of its own. It is let go from another thread,
// since the main thread itself may be waiting for a write meanwhile.
class WriteLock {
 public:
  ~WriteLock() { join(); }
  bool take(const QString& storePath) {
    return m_db.open(storePath, false) && m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
  }
  void releaseAfter(int ms) {
    m_thread = std::thread([this, ms] {
      QThread::msleep(ms);
      m_released = m_db.exec(QStringLiteral("COMMIT"));
    });
  }
  bool release() { return m_released = m_db.exec(QStringLiteral("COMMIT")); }
  bool join() {
    if (m_thread.joinable()) m_thread.join();
    return m_released;
  }

 private:
  SqliteDatabase m_db;
  std::thread m_thread;
  std::atomic<bool> m_released{false};
};

class RowWritesTest : public HistoryTest {
 protected:
  // An item of the history whose row is stored.
  ClipboardItemPtr storedItem(ClipboardManager& history, const QString& content) {
    ClipboardItemPtr item = text(content);
    history.setClipboardItems({item});
    history.saveUnpinnedItems();
    settle();
    EXPECT_TRUE(storedRow(item->id()));
    return item;
  }

  // Leaves the save queue busy with a save of `item` that has read the row and waits for the
  // lock, and a second save of it (state `date`, taken now) queued behind that one.
  void queueTwoSaves(ClipboardManager& history, const ClipboardItemPtr& item,
                     const QDateTime& date) {
    ASSERT_TRUE(lock.take(*stack->currentStoreURL()));
    item->setDate(date.addSecs(-5));
    history.saveItemsInBackground({item});
    QThread::msleep(100);
    item->setDate(date);
    history.saveItemsInBackground({item});
  }

  WriteLock lock;
};

}  // namespace

// The tag's write takes its turn after both saves: the first save must not put its row back over
// the tag, and the second, older state (without the tag) must not overwrite it afterwards.
TEST_F(RowWritesTest, CustomTagAndSavesOfTheSameItemRunningMeanwhileAllReachTheStore) {
  ClipboardManager& history = makeManager();
  ClipboardItemPtr item = storedItem(history, QStringLiteral("meeting notes"));
  const QDateTime moved = clock.now().addSecs(30);
  queueTwoSaves(history, item, moved);
  captureDebugLog();

  lock.releaseAfter(300);
  history.updateCustomTag(QStringLiteral("work"), item);
  ASSERT_TRUE(lock.join());
  settle();

  const std::optional<CDClipboardItem> stored = storedRow(item->id());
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
  history.updateCustomTag(QStringLiteral("later"), item);
  EXPECT_EQ(item->customTag(), QStringLiteral("later"));
  ASSERT_TRUE(lock.release());
  settle();

  const std::optional<CDClipboardItem> stored = storedRow(item->id());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->date, moved);
  EXPECT_EQ(ClipboardItemRowMapping::readTags(*stored), QStringLiteral("later"));
}

// Linking the item to a stored preview while saves of the item are under way: the link and the
// saves' date all reach the row.
TEST_F(RowWritesTest, LinkToAStoredPreviewAndSavesOfTheSameItemRunningMeanwhileAllReachTheStore) {
  ClipboardManager& history = makeManager();
  const QString link = QStringLiteral("https://example.com/page");
  ClipboardItemPtr item = storedItem(history, link);
  const QString canonical = LinkPreviewService::canonicalURLString(link);
  CDLinkPreview preview;
  preview.canonicalURL = canonical;
  preview.title = QStringLiteral("Example page");
  preview.fetchedAt = clock.now();
  preview.expiresAt = clock.now().addDays(1);
  stack->viewContext().upsert(preview);
  ASSERT_TRUE(stack->viewContext().save());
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

  const std::optional<CDClipboardItem> stored = storedRow(item->id());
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
  CDLinkPreview preview;
  preview.canonicalURL = canonical;
  preview.title = QStringLiteral("Other page");
  preview.fetchedAt = clock.now();
  preview.expiresAt = clock.now().addDays(1);
  stack->viewContext().upsert(preview);
  ASSERT_TRUE(stack->viewContext().save());
  LinkPreviewCapture previews(stack.get());

  queueTwoSaves(history, busy, clock.now().addSecs(30));
  ClipboardItemPtr fresh = text(link);
  history.setClipboardItems({fresh, busy});
  history.saveItemsInBackground({fresh});
  lock.releaseAfter(300);
  testing::internal::CaptureStdout();
  previews.fetchLinkPreviewIfNeeded(fresh);
  ASSERT_TRUE(lock.join());
  settle();
  testing::internal::GetCapturedStdout();

  const std::optional<CDClipboardItem> stored = storedRow(fresh->id());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->linkPreviewCanonicalURL, canonical);
}
