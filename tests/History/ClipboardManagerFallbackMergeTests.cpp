// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/HistoryEditing.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Sync/SyncDebugHelper.h"
#include "History/HistorySavePipeline.h"

namespace {

// Checks how copies of items fetched straight from the cloud are merged into the history list:
// which are added, which update an entry and which are refused. A test fills the list, the undo
// stack, the journal or the store, hands fetched copies to directCloudFallbackMerge, then compares
// the list, the stored rows and the log lines. The merge's effect on the store shows only after
// settle(), so tests that look there call it first. Dates come from the shared test clock, which a
// test moves by hand.
class FallbackMergeTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    // The provider reads `journal` each time it is called, so a test can add keys after SetUp and
    // the merge still sees them.
    SyncDebugHelper::shared().setDeletionJournalProvider([this] { return journal; });
    captureDebugLog();
    // The lines these tests count are their own.
    DebugLogCapture::shared().clearEntries();
    TestEnvironment::processEvents();
  }

  void TearDown() override {
    // The helper is shared and outlives the fixture, while the provider holds `this`; left in
    // place, it would read a destroyed `journal` in a later test.
    SyncDebugHelper::shared().setDeletionJournalProvider({});
    HistoryTest::TearDown();
  }

  // A fetched copy: the cloud record of an item as the conversion builds it.
  static ClipboardItemPtr fetched(const QString& content, qint64 secondsAgo,
                                  QUuid id = QUuid::createUuid(), bool pinned = false) {
    ClipboardItem::Basics basics;
    basics.id = id;
    // The date is fixed when the copy is built, so a later clock.advance() makes the copy older
    // instead of moving its date along.
    basics.date = Clock::shared().now().addSecs(-secondsAgo);
    basics.isPinned = pinned;
    return ClipboardItem::initWithText(basics, content);
  }

  // Counts entries, not occurrences within one, over everything logged since SetUp cleared the
  // capture. The count therefore adds up across several merges in one test. Events are processed
  // first so that entries still queued are included.
  static int lines(const QString& text) {
    TestEnvironment::processEvents();
    int count = 0;
    for (const DebugLogEntry& entry : DebugLogCapture::shared().entries())
      if (entry.message.contains(text)) ++count;
    return count;
  }

  QSet<QString> journal;
};

}  // namespace

TEST_F(FallbackMergeTest, NothingToMergeChangesNothing) {
  ClipboardManager& history = makeManager();
  const ClipboardItemPtr entry = text("kept", 10);
  history.setClipboardItems({entry});
  SignalCounter changes(&history, &ClipboardManager::clipboardItemsChanged);

  history.directCloudFallbackMerge({}, QStringLiteral("push_fallback"));
  EXPECT_EQ(lines(QStringLiteral("Direct cloud database fallback had no items source=push_fallback")), 1);
  EXPECT_EQ(
      lines(QStringLiteral(
          "[SYNC-CONSOLE] ClipboardManager direct fallback no items source=push_fallback")),
      1);

  // Same identifier with the same date, and a text repeating the newest entry: both ignored.
  history.directCloudFallbackMerge({fetched("kept", 10, entry->id()), fetched("kept", 0)},
                                      QStringLiteral("push_fallback"));
  EXPECT_EQ(lines(QStringLiteral("no mergeable changes source=push_fallback")), 2);
  // Only the second copy logs this: it has a new identifier but the newest entry's text. The first
  // is matched by identifier and dropped for its equal date.
  EXPECT_EQ(lines(QStringLiteral("direct fallback skipped duplicate source=push_fallback id=")), 1);
  EXPECT_EQ(lines(QStringLiteral("direct fallback updated item")), 0);
  EXPECT_EQ(changes.count, 0);
  // A merge that changes nothing does not count as a sync, so both the date and the result stay
  // unset.
  EXPECT_FALSE(history.lastSyncDate());
  EXPECT_EQ(history.syncResult().kind, ClipboardManager::SyncResult::Kind::none);
}

TEST_F(FallbackMergeTest, NewItemIsAddedAtThePlaceOfItsDate) {
  ClipboardManager& history = makeManager();
  // The pinned item is the oldest at 500 seconds yet leads, so only the unpinned ones are in date
  // order; the incoming 100 falls between 10 and 300.
  history.setClipboardItems({text("pinned", 500, true), text("newest", 10), text("older", 300)});
  const ClipboardItemPtr incoming = fetched("from elsewhere", 100);
  // Moving the clock after the copy is built separates the two times: lastSyncDate must be the
  // moment of the merge, not the item's date.
  clock.advance(1000);

  history.directCloudFallbackMerge({incoming}, QStringLiteral("push_fallback"));
  EXPECT_EQ(contents(history.clipboardItems()),
            (QStringList{"pinned", "newest", "from elsewhere", "older"}));
  EXPECT_EQ(contents(history.displayItems()), contents(history.clipboardItems()));
  EXPECT_EQ(history.lastSyncDate(), clock.now());
  EXPECT_EQ(history.syncResult().kind, ClipboardManager::SyncResult::Kind::success);
  EXPECT_EQ(
      lines(QStringLiteral("fallback merged source=push_fallback added=1 updated=0 itemsBefore=3 "
                           "itemsAfter=4")),
      2);  // the debug line and the console line
  // Nothing of the text reaches the log.
  EXPECT_EQ(lines(QStringLiteral("from elsewhere")), 0);
}

TEST_F(FallbackMergeTest, ContentGuardLooksAtTheNewestTwentyEntries) {
  ClipboardManager& history = makeManager();
  ClipboardItemList items;
  for (int i = 0; i < 25; ++i) items.append(text(QStringLiteral("entry %1").arg(i), 10 * (i + 1)));
  history.setClipboardItems(items);
  // "entry 4" is fifth in the list, within the newest twenty, so its repeat is dropped. "entry 20"
  // is twenty-first, so its repeat is added as a new item: 25 + 1 = 26.
  history.directCloudFallbackMerge({fetched("entry 4", 1), fetched("entry 20", 2)},
                                      QStringLiteral("push_fallback"));
  EXPECT_EQ(history.clipboardItems().size(), 26);
  EXPECT_EQ(contents(history.clipboardItems()).count(QStringLiteral("entry 4")), 1);
  EXPECT_EQ(contents(history.clipboardItems()).count(QStringLiteral("entry 20")), 2);
}

TEST_F(FallbackMergeTest, NewerCopyOfAnEntryKeepsWhatOnlyTheEntryHolds) {
  ClipboardManager& history = makeManager();
  const ClipboardItemPtr entry = text("same text", 100);
  entry->setCustomTag(QStringLiteral("work"));
  entry->setRawPasteboardRepresentations(PasteboardRepresentations{{"com.example.private", "raw"}});
  entry->setExtractedTextCache(QStringLiteral("recognised"));
  entry->setSourceDevice(QStringLiteral("this machine"));
  const ClipboardItemPtr edited = text("edited before", 200);
  edited->setCustomTag(QStringLiteral("notes"));
  edited->setRawPasteboardRepresentations(
      PasteboardRepresentations{{"com.example.private", "old"}});
  history.setClipboardItems({entry, edited});

  const QUuid category = QUuid::createUuid();
  ClipboardItemPtr newerSame = fetched("same text", 5, entry->id(), true);
  newerSame->setCategoryId(category);
  const ClipboardItemPtr newerEdit = fetched("edited elsewhere", 50, edited->id());
  // An older copy is ignored.
  const ClipboardItemPtr olderCopy = fetched("stale", 300, entry->id());
  // The first copy keeps its entry's text and the second changes it, which decides what survives.
  // The third is 300 seconds old against the entry's 100, so it loses by date.
  history.directCloudFallbackMerge({newerSame, newerEdit, olderCopy},
                                      QStringLiteral("push_fallback"));

  ASSERT_EQ(history.clipboardItems().size(), 2);
  // Looked up by identifier, because the merge gives the entry a new date and pin state and may
  // move it.
  const ClipboardItemPtr merged = history.clipboardItems().at(history.indexOfItem(entry->id()));
  EXPECT_EQ(merged->content(), QStringLiteral("same text"));
  EXPECT_EQ(merged->date(), newerSame->date());
  EXPECT_TRUE(merged->isPinned());
  EXPECT_EQ(merged->categoryId(), category);
  EXPECT_EQ(merged->customTag(), QStringLiteral("work"));
  EXPECT_TRUE(merged->rawPasteboardRepresentations());
  EXPECT_EQ(merged->extractedTextCache(), QStringLiteral("recognised"));
  EXPECT_EQ(merged->sourceDevice(), QStringLiteral("this machine"));

  const ClipboardItemPtr replaced = history.clipboardItems().at(history.indexOfItem(edited->id()));
  EXPECT_EQ(replaced->content(), QStringLiteral("edited elsewhere"));
  EXPECT_EQ(replaced->customTag(), QStringLiteral("notes"));
  // The raw representations belong to the old text, so they go when the text changes; the tag
  // describes the item and stays.
  EXPECT_FALSE(replaced->rawPasteboardRepresentations());
  EXPECT_EQ(lines(QStringLiteral("updated=2")), 2);
}

TEST_F(FallbackMergeTest, ItemsDeletedHereNeverComeBack) {
  ClipboardManager& history = makeManager();
  settle();
  const ClipboardItemPtr trashed = text("trashed", 50);
  // The record goes straight onto the undo stack; the item was never in the list, so only the
  // stack can tell the merge that it was deleted.
  history.editing().pushUndoRecord({ClipboardManager::DeletedItemRecord{trashed, 0, false}});
  const ClipboardItemPtr undoable = text("undoable", 60);
  history.editing().pushUndoRecord({ClipboardManager::DeletedItemRecord{undoable, 0, false}});
  const QUuid journalled = QUuid::createUuid();
  journal.insert(SyncDebugHelper::journalKey(journalled.toString()));
  StoredClipboardItem tombstone = row("tombstone", 70);
  // This deletion is known only from the store: the row is still there, marked as deleted.
  tombstone.isLocallyDeleted = true;
  insertRows({tombstone});
  ClipboardItemPtr concealed = fetched("hidden", 5);
  concealed->setIsConcealed(true);

  history.directCloudFallbackMerge(
      {fetched("trashed", 50, trashed->id()), fetched("undoable", 60, undoable->id()),
       fetched("journalled", 65, journalled), fetched("tombstone", 70, *tombstone.id), concealed,
       fetched("fresh", 1)},
      QStringLiteral("push_fallback"));
  EXPECT_EQ(contents(history.clipboardItems()), QStringList{"fresh"});
  // One line each for the two undo records, the journal key and the marked row. The concealed copy
  // is left out too, but not as a deleted item.
  EXPECT_EQ(lines(QStringLiteral("direct fallback skipped deleted item")), 4);

  // While a clear runs, nothing is brought back either.
  history.clearHistory(true, std::nullopt);
  // The merge must follow with no settle() in between, or the clear could finish and the copies
  // would be accepted.
  ASSERT_TRUE(history.isClearingHistory());
  history.directCloudFallbackMerge({fetched("fresh", 1), fetched("other", 2)},
                                      QStringLiteral("push_fallback"));
  EXPECT_TRUE(history.clipboardItems().isEmpty());
}

TEST_F(FallbackMergeTest, StoreMergeKeepsMergedItemsForThirtySeconds) {
  ClipboardManager& history = makeManager();
  settle();
  history.directCloudFallbackMerge({fetched("not imported yet", 1)},
                                      QStringLiteral("push_fallback"));
  ASSERT_EQ(history.clipboardItems().size(), 1);

  // The store has no row for the item, so a store merge would drop it. At 29 seconds it is still
  // protected; the next 2 make 31, past the limit.
  clock.advance(29000);
  history.sync().synchronizeWithStore();
  settle();
  EXPECT_EQ(history.clipboardItems().size(), 1);

  clock.advance(2000);
  history.sync().synchronizeWithStore();
  settle();
  EXPECT_TRUE(history.clipboardItems().isEmpty());
}

TEST_F(FallbackMergeTest, MergedCopiesAreNeverWrittenToTheStore) {
  ASSERT_TRUE(loadStack());
  StoredClipboardItem stored = row("stored text", 100);
  stored.tags = QStringList{QStringLiteral("work")};
  insertRows({stored});
  ClipboardManager& history = makeManager();
  settle();
  ASSERT_EQ(history.clipboardItems().size(), 1);
  const std::vector<StoredClipboardItem> before = storedRows();

  // A newer copy of the stored item (another pin state) and a new item.
  const ClipboardItemPtr newer = fetched("stored text", 5, *stored.id, true);
  const ClipboardItemPtr added = fetched("only in the cloud yet", 1);
  history.directCloudFallbackMerge({newer, added}, QStringLiteral("push_fallback"));
  ASSERT_EQ(history.clipboardItems().size(), 2);
  // Both saves are needed: the updated copy is pinned and the added one is not, so each save meets
  // one of them.
  history.saves().savePinnedItems();
  history.saves().saveUnpinnedItems();
  settle();

  const std::vector<StoredClipboardItem> after = storedRows();
  // Stops the test if the row count changed, so front() below compares the same single row.
  ASSERT_EQ(after.size(), before.size()) << "a fallback copy was written to the store";
  EXPECT_TRUE(after.front().storedValues() == before.front().storedValues())
      << "the stored row was overwritten by its fallback copy";
  EXPECT_FALSE(storedRow(added->id()));

  // A change made here afterwards is the user's own and is saved as always.
  history.clipboardItems()
      .at(history.indexOfItem(added->id()))
      ->setCustomTag(QStringLiteral("kept"));
  history.saves().saveUnpinnedItems();
  history.saves().savePinnedItems();
  settle();
  ASSERT_TRUE(storedRow(added->id()));
  EXPECT_EQ(storedRow(added->id())->tags, QStringList{QStringLiteral("kept")});
}
