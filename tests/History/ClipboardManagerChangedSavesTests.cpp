// SPDX-License-Identifier: GPL-3.0-or-later
// Saves write only what changed since it was last stored: items whose current state is in the
// store are passed over, everything else (changed, failed, deleted, reloaded) is written again.
#include <QThread>

#include "History/HistoryEditing.h"
#include "History/HistoryErase.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "History/HistorySavePipeline.h"

namespace {

using SaveResult = HistorySavePipeline::SaveResult;

// Rewrites a stored row's text behind the manager's back: a later save that compares the row
// with its item puts the item's text back, a save that passes over the item leaves it.
QString tamper(const QString& content) {
  return QStringLiteral("UPDATE ClipboardItem SET content = 'tampered' WHERE content = '%1'")
      .arg(content);
}

}  // namespace

TEST_F(HistoryTest, SavesPassOverStoredItemsAndWriteChangedOnesAgain) {
  ASSERT_TRUE(loadStack());
  insertRows({row("loaded a", 10), row("loaded b", 20)});
  ClipboardManager& history = makeManager();
  ASSERT_EQ(history.clipboardItems().size(), 2);
  ClipboardItemPtr loadedA = history.clipboardItems().at(0);
  ClipboardItemPtr fresh = text("fresh", 5);
  history.setClipboardItems({loadedA, fresh, history.clipboardItems().at(1)});
  history.saves().saveUnpinnedItems();
  settle();
  ASSERT_EQ(storedRow(fresh->id())->content, QStringLiteral("fresh"));

  for (const char* content : {"loaded a", "loaded b", "fresh"})
    ASSERT_TRUE(execOnStore(tamper(QString::fromLatin1(content))));
  history.saves().saveUnpinnedItems();
  history.saves().savePinnedItems();
  settle();
  for (const StoredClipboardItem& stored : storedRows())
    EXPECT_EQ(stored.content, QStringLiteral("tampered")) << "an unchanged item was written";

  // A change of a loaded item and of one the pipeline stored: both rows are compared again.
  const QDateTime moved = clock.now().addSecs(30);
  loadedA->setDate(moved);
  fresh->setCustomTag(QStringLiteral("work"));
  bool done = false;
  history.saves().saveUnpinnedItems([&](const SaveResult& result) { done = result.ok; });
  settle();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
  EXPECT_EQ(storedRow(loadedA->id())->date, moved);
  EXPECT_EQ(storedRow(loadedA->id())->content, QStringLiteral("loaded a"));
  EXPECT_EQ(storedRow(fresh->id())->content, QStringLiteral("fresh"));
  EXPECT_EQ(storedRow(history.clipboardItems().at(2)->id())->content, QStringLiteral("tampered"));
}

TEST_F(HistoryTest, DeletedItemSavedAgainGetsItsRowBack) {
  ClipboardManager& history = makeManager();
  ClipboardItemPtr item = text("comes back");
  history.setClipboardItems({item});
  history.saves().saveUnpinnedItems();
  settle();
  ASSERT_TRUE(storedRow(item->id()));

  // Deleted and restored unchanged (an undo): the same state must be written once more.
  history.setClipboardItems({});
  history.erase().eraseItems({item});
  settle();
  ASSERT_FALSE(storedRow(item->id()));
  history.setClipboardItems({item});
  history.saves().saveUnpinnedItems();
  settle();
  EXPECT_TRUE(storedRow(item->id()));

  // The same without waiting in between: deletion and restore queued behind each other.
  history.erase().eraseItems({item});
  history.saves().saveItemsInBackground({item});
  settle();
  EXPECT_EQ(rowCount(item->id()), 1);

  // Deleted after its save was written but before the main thread heard of that write: the
  // late news must not make the restored item count as stored.
  item->setCustomTag(QStringLiteral("late"));
  history.saves().saveItemsInBackground({item});
  manager->saves().waitForPendingSaves();
  history.erase().eraseItems({item});
  settle();
  ASSERT_FALSE(storedRow(item->id()));
  history.saves().saveItemsInBackground({item});
  settle();
  EXPECT_TRUE(storedRow(item->id()));
}

TEST_F(HistoryTest, ItemsOfAFailedChunkAreWrittenByTheNextSave) {
  ClipboardManager& history = makeManager();
  ClipboardItemList items;
  for (int i = 0; i < 60; ++i) items.append(text(QStringLiteral("item %1").arg(i), i));
  history.setClipboardItems(items);
  history.saves().saveUnpinnedItems();
  settle();
  ASSERT_EQ(storedRows().size(), 60u);

  // Every write of the first chunk fails: a new item and a changed stored one.
  ASSERT_TRUE(execOnStore(QStringLiteral(
      "CREATE TRIGGER poison_update BEFORE UPDATE ON ClipboardItem WHEN NEW.content = 'item 3' "
      "BEGIN SELECT RAISE(ABORT, 'poisoned row'); END;")));
  ClipboardItemPtr added = text("added");
  items.prepend(added);
  history.setClipboardItems(items);
  const QDateTime moved = clock.now().addSecs(60);
  items.at(4)->setDate(moved);  // "item 3"
  std::optional<SaveResult> failed;
  history.saves().saveUnpinnedItems([&](const SaveResult& result) { failed = result; });
  settle();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return failed.has_value(); }));
  EXPECT_FALSE(failed->ok);
  EXPECT_NE(storedRow(items.at(4)->id())->date, moved);

  // Nothing changed since, yet the next save writes what did not reach the store.
  ASSERT_TRUE(execOnStore(QStringLiteral("DROP TRIGGER poison_update")));
  std::optional<SaveResult> later;
  history.saves().saveUnpinnedItems([&](const SaveResult& result) { later = result; });
  settle();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return later.has_value(); }));
  EXPECT_TRUE(later->ok);
  EXPECT_EQ(storedRow(items.at(4)->id())->date, moved);
  EXPECT_TRUE(storedRow(added->id()));
}

TEST_F(HistoryTest, AfterTheStoreReopensEveryItemIsComparedAgain) {
  ASSERT_TRUE(loadStack());
  insertRows({row("first", 10), row("second", 20)});
  ClipboardManager& history = makeManager();
  ASSERT_TRUE(execOnStore(tamper(QStringLiteral("first"))));
  ASSERT_TRUE(execOnStore(tamper(QStringLiteral("second"))));
  history.saves().saveUnpinnedItems();
  settle();
  ASSERT_EQ(storedRows().at(0).content, QStringLiteral("tampered"));

  emit stack->storeLoaded();
  history.saves().saveUnpinnedItems();
  settle();
  QStringList stored;
  for (const StoredClipboardItem& row : storedRows()) stored.append(row.content.value_or(QString()));
  EXPECT_EQ(stored, QStringList({"first", "second"}));
}

// A save of an item that read the row before the recognised text arrived must not write the old
// row back over the text, nor the text's write undo the save.
TEST_F(HistoryTest, RecognisedTextSurvivesASaveOfTheSameItemRunningMeanwhile) {
  ClipboardManager& history = makeManager();
  ClipboardItemPtr image = ClipboardItem::initWithImage({}, QImage(8, 8, QImage::Format_RGB32));
  history.setClipboardItems({image});
  history.saves().saveUnpinnedItems();
  settle();
  ASSERT_TRUE(storedRow(image->id()));

  // Another connection holds the store's write lock, so that the save below reads the row and
  // then waits; the recognised text arrives while it waits.
  SqliteDatabase blocker;
  ASSERT_TRUE(blocker.open(*stack->currentStoreURL(), false));
  ASSERT_TRUE(blocker.exec(QStringLiteral("BEGIN IMMEDIATE")));
  const QDateTime moved = clock.now().addSecs(10);
  image->setDate(moved);
  history.saves().saveItemsInBackground({image});
  // meanwhile: the save has read the row and waits for the lock
  QThread::msleep(200);
  history.storeExtractedText(image->id(), QStringLiteral("Invoice 4711"));
  // meanwhile: the save takes in the text while it waits
  QThread::msleep(200);
  ASSERT_TRUE(blocker.exec(QStringLiteral("COMMIT")));
  settle();

  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return image->ocrProcessingStatus() == QStringLiteral("completed"); }));
  const std::optional<StoredClipboardItem> stored = storedRow(image->id());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->extractedText, QStringLiteral("Invoice 4711"));
  EXPECT_EQ(stored->ocrProcessingStatus, QStringLiteral("completed"));
  EXPECT_EQ(stored->date, moved);
  // The text's write reads and writes its own attributes only: the image bytes stay as saved.
  ASSERT_TRUE(stored->imageData);
  EXPECT_EQ(*stored->imageData, *image->originalImageData());
  EXPECT_EQ(image->extractedTextCache(), QStringLiteral("Invoice 4711"));
}

// The trim keeps exactly the newest unpinned items whatever order the list is in, and deletes the
// rest from the store.
TEST_F(HistoryTest, CountTrimPicksTheSameItemsInOrderOrOutOfOrder) {
  struct Case {
    const char* name;
    QList<qint64> ages;  // seconds ago of the unpinned items, in list order
    QStringList kept;
  };
  const QList<Case> cases{
      {"in order", {1, 2, 3, 4, 5}, {"pin", "u0", "u1", "u2"}},
      {"out of order", {4, 1, 5, 2, 3}, {"pin", "u1", "u3", "u4"}},
      {"equal dates keep list order", {2, 1, 2, 2, 9}, {"pin", "u1", "u0", "u2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager.reset();
    ClipboardManager& history = makeManager();
    history.setMaxItems(ClipboardManager::kUnlimited);
    ClipboardItemList items;
    for (int i = 0; i < c.ages.size(); ++i) {
      items.append(text(QStringLiteral("u%1").arg(i), c.ages.at(i)));
      if (i == 1) items.append(text(QStringLiteral("pin"), 100, true));  // behind unpinned ones
    }
    history.setClipboardItems(items);
    history.saves().saveUnpinnedItems();
    history.saves().savePinnedItems();
    settle();
    history.setMaxItems(4);
    settle();
    EXPECT_EQ(contents(history.clipboardItems()), c.kept);
    QStringList stored;
    for (const StoredClipboardItem& row : storedRows()) stored.append(row.content.value_or(QString()));
    EXPECT_EQ(stored.size(), 4);
    for (const QString& content : c.kept) EXPECT_TRUE(stored.contains(content));
    manager.reset();
    ASSERT_TRUE(execOnStore(QStringLiteral("DELETE FROM ClipboardItem")));
  }
}

TEST_F(HistoryTest, TheLookForUnsavedItemsFindsChangedAndNewItemsButNotThoseThatLeft) {
  ASSERT_TRUE(loadStack());
  insertRows({row("a", 10), row("b", 20), row("c", 30), row("d", 40)});
  ClipboardManager& history = makeManager();
  ASSERT_EQ(history.clipboardItems().size(), 4);
  const ClipboardItemPtr a = history.clipboardItems().at(0), b = history.clipboardItems().at(1),
                         c = history.clipboardItems().at(2), d = history.clipboardItems().at(3);
  // The first look after the load goes through the whole history; nothing is due.
  history.saves().savePinnedItems();
  history.saves().saveUnpinnedItems();
  settle();
  ASSERT_TRUE(execOnStore(tamper(QStringLiteral("d"))));

  // Items changed behind the history's back, in either section, and a new copy.
  a->setCustomTag(QStringLiteral("work"));
  b->setIsPinned(true);
  history.setMaxItems(5);
  history.addClipboardItem(text("new"));
  history.saves().savePinnedItems();
  history.saves().saveUnpinnedItems();
  settle();
  EXPECT_EQ(ClipboardItemRowMapping::readTags(*storedRow(a->id())), QStringLiteral("work"));
  EXPECT_TRUE(storedRow(b->id())->isPinned);
  ASSERT_EQ(history.clipboardItems().size(), 5);
  EXPECT_TRUE(storedRow(history.clipboardItems().at(1)->id()));
  EXPECT_EQ(storedRow(d->id())->content, QStringLiteral("tampered")) << "an unchanged item was written";

  // An item deleted and one trimmed: changed afterwards, neither gets a row again.
  history.editing().deleteItem(c->id());
  history.setMaxItems(4);
  history.addClipboardItem(text("pushes the oldest out"));
  settle();
  ASSERT_FALSE(storedRow(c->id()));
  ASSERT_FALSE(history.clipboardItems().contains(d));
  ASSERT_FALSE(storedRow(d->id()));
  c->setCustomTag(QStringLiteral("late"));
  d->setCustomTag(QStringLiteral("late"));
  a->setCustomTag(QStringLiteral("again"));
  history.saves().saveUnpinnedItems();
  settle();
  EXPECT_FALSE(storedRow(c->id()));
  EXPECT_FALSE(storedRow(d->id()));
  EXPECT_EQ(ClipboardItemRowMapping::readTags(*storedRow(a->id())), QStringLiteral("again"));
}
