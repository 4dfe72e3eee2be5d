// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "History/HistoryEditing.h"
#include "History/HistoryMaintenance.h"
#include "History/HistorySamples.h"
#include "Items/AppNotifications.h"
#include "Base/Settings.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "History/HistorySavePipeline.h"

// ---- trimming -----------------------------------------------------------------------------------

TEST_F(HistoryTest, CountTrimKeepsPinnedItemsAndTheNewestUnpinnedOnes) {
  ClipboardManager& history = makeManager();
  // Lifted first, so that the limit removes none of the 55 items before they are in the list and
  // in the store.
  history.setMaxItems(ClipboardManager::kUnlimited);
  ClipboardItemList items;
  for (int i = 0; i < 10; ++i) items.append(text(QStringLiteral("pinned %1").arg(i), 1000 + i, true));
  for (int i = 0; i < 45; ++i) items.append(text(QStringLiteral("item %1").arg(i), i));
  history.setClipboardItems(items);
  // The rows are written explicitly, because the test later counts what the trim leaves in the
  // store as well as in the list.
  history.saves().saveItemsInBackground(items);
  settle();

  // The ten pinned items take their slots first, which leaves 50 - 10 = 40 for unpinned ones. Ages
  // rise with the number, so "item 0" to "item 39" stay and "item 40" to "item 44" go.
  history.setMaxItems(50);
  settle();
  ASSERT_EQ(history.clipboardItems().size(), 50);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(history.clipboardItems().at(i)->isPinned());
  EXPECT_EQ(history.clipboardItems().at(10)->content(), QStringLiteral("item 0"));
  EXPECT_EQ(history.clipboardItems().last()->content(), QStringLiteral("item 39"));
  EXPECT_EQ(storedRows().size(), 50u);
  // The last item is "item 44", the oldest unpinned one; its row must leave the store along with
  // its list entry.
  EXPECT_FALSE(storedRow(items.last()->id()));

  // Fewer slots than pinned items: every unpinned item goes, pinned ones stay.
  history.setMaxItems(5);
  EXPECT_EQ(history.clipboardItems().size(), 10);
}

TEST_F(HistoryTest, TimeTrimRemovesOldUnpinnedItemsAndTheCountLimitStillApplies) {
  ClipboardManager& history = makeManager();
  // A day is 86400 s, so "old" at 90000 s is just past it and "old pinned" at 900000 s is more
  // than ten days old.
  history.setClipboardItems({text("fresh", 60), text("old", 90000), text("old pinned", 900000, true),
                             text("fresh 2", 120), text("fresh 3", 180)});
  history.setHistoryTimePeriod(ClipboardManager::HistoryTimePeriod::day);
  EXPECT_EQ(history.clipboardItems().size(), 5);  // the time limit is off
  // The pin takes one of the three slots and the two newest unpinned items, 60 s and 120 s old,
  // fill the others. "fresh 3" at 180 s goes although it is well within the day, so it is the
  // count that decides here.
  history.setMaxItems(3);
  EXPECT_EQ(contents(history.clipboardItems()), QStringList({"old pinned", "fresh", "fresh 2"}));
  // Wide enough for the three items below, so that a removal there can come from the time limit
  // alone.
  history.setMaxItems(100);
  history.setClipboardItems({text("fresh", 60), text("old", 90000), text("old pinned", 900000, true)});
  // Turning the switch on trims at once: "old" is past the day set earlier, while the pin protects
  // "old pinned" from the time limit too.
  history.setUseTimeLimitInsteadOfCount(true);
  EXPECT_EQ(contents(history.clipboardItems()), QStringList({"old pinned", "fresh"}));
}

// The store's values change beside the manager (the settings file edited while the program
// runs announces each changed key, as an import or a sync does): the history follows them as
// it follows the Settings window, the limit trimming at once and the next copy trimmed to it.
TEST_F(HistoryTest, HistorySettingsChangedInTheStoreTakeEffectAtOnce) {
  ClipboardManager& history = makeManager();
  UserDefaults& defaults = UserDefaults::standard();
  history.setMaxItems(ClipboardManager::kUnlimited);
  ClipboardItemList items;
  for (int i = 0; i < 15; ++i) items.append(text(QStringLiteral("item %1").arg(i), i));
  history.setClipboardItems(items);

  // Written to the settings store and not through setMaxItems, so the cut from 15 to 10 shows the
  // history reacting to the changed key. The checks follow without settle(), so the change has to
  // take effect before set() returns.
  defaults.set(Settings::maxClipboardItems.key(), qint64(10));
  EXPECT_EQ(history.maxItems(), 10);
  EXPECT_EQ(history.clipboardItems().size(), 10);
  // A higher limit brings no trimmed item back: the ten stay ten, and the next copy makes eleven.
  // Under the former limit of 10 that copy would have pushed one out.
  defaults.set(Settings::maxClipboardItems.key(), qint64(100000));
  EXPECT_EQ(history.maxItems(), 100000);
  history.addClipboardItem(text("one more", 0));
  EXPECT_EQ(history.clipboardItems().size(), 11);
  // A limit the history never takes (below 5) leaves the one in use.
  defaults.set(Settings::maxClipboardItems.key(), qint64(2));
  EXPECT_EQ(history.maxItems(), 100000);

  history.setClipboardItems({text("fresh", 60), text("old", 90000)});
  // The period alone trims nothing while the time limit is off. The count limit is still 100000,
  // so "old" can go only when the switch is set on the next line.
  defaults.set(Settings::historyTimePeriod.key(), qint64(ClipboardManager::HistoryTimePeriod::day));
  defaults.set(Settings::useTimeLimitInsteadOfCount.key(), true);
  EXPECT_TRUE(history.useTimeLimitInsteadOfCount());
  EXPECT_EQ(history.historyTimePeriod(), ClipboardManager::HistoryTimePeriod::day);
  EXPECT_EQ(contents(history.clipboardItems()), QStringList({"fresh"}));
  // A key taken away reads as its default again.
  defaults.remove(Settings::useTimeLimitInsteadOfCount.key());
  EXPECT_FALSE(history.useTimeLimitInsteadOfCount());
}

TEST_F(HistoryTest, TrimThatRemovesNothingLeavesTheListUntouched) {
  ClipboardManager& history = makeManager();
  history.setClipboardItems({text("a"), text("b", 5)});
  // Connected after the list is set, so that the signal of setClipboardItems is not counted and a
  // count of 0 speaks for trimHistory alone.
  SignalCounter spy(&history, &ClipboardManager::clipboardItemsChanged);
  history.trimHistory();
  EXPECT_EQ(spy.count, 0);
}

// ---- clearing -----------------------------------------------------------------------------------

struct ClearCase {
  // True clears pinned items as well; false spares them whatever their age.
  bool includePinned;
  // True passes a cutoff one hour before the test clock's time, and items newer than that stay;
  // false passes no cutoff, so age spares nothing.
  bool withDate;
  // The contents expected afterwards, in list order with pinned items first. The store is checked
  // by the number of rows.
  QStringList kept;
};

// Joins the manager, store and clock of HistoryTest with a ClearCase parameter, so the one test
// body below runs once for each case.
class HistoryClear : public HistoryTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(HistoryClear, RemovesWhatTheOptionsSayFromListAndStore) {
  const ClearCase& c = GetParam();
  ClipboardManager& history = makeManager();
  // One new and one old item of each kind, on both sides of the 3600 s cutoff: 60 s and 30 s are
  // newer than it, 90000 s and 80000 s older.
  const ClipboardItemList items = {text("new pinned", 60, true), text("old pinned", 90000, true),
                                   text("new", 30), text("old", 80000)};
  history.setClipboardItems(items);
  history.saves().saveItemsInBackground(items);
  settle();
  std::optional<QDateTime> keepSince;
  if (c.withDate) keepSince = clock.now().addSecs(-3600);
  history.clearHistory(c.includePinned, keepSince);
  // The flag is up and both lists are already cut when clearHistory returns; the rows are counted
  // only after settle(), as the erase in the store may come later.
  EXPECT_TRUE(history.isClearingHistory());
  EXPECT_EQ(contents(history.clipboardItems()), c.kept);
  EXPECT_EQ(contents(history.displayItems()), c.kept);
  settle();
  EXPECT_EQ(storedRows().size(), size_t(c.kept.size()));
}

// The four combinations of the two options. With {true, true} age alone decides, so "new pinned"
// (60 s) and "new" (30 s) stay. With {false, true} a pin or a recent date is enough, so "old" is
// the one item to go.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryClear,
    ::testing::Values(ClearCase{true, false, {}},
                      ClearCase{true, true, {"new pinned", "new"}},
                      ClearCase{false, false, {"new pinned", "old pinned"}},
                      ClearCase{false, true, {"new pinned", "old pinned", "new"}}));

// Every file under the temporary home that holds `marker`.
static QStringList filesHolding(const QByteArray& marker) {
  QStringList found;
  // QDir::Hidden matters for directories as well as files: without it the iterator would not go
  // down into dotted directories, and a copy kept there would be missed.
  QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    // The raw bytes are searched, not the rows, so text left over in a freed database page or in
    // the log is found even when no query returns it.
    if (file.open(QIODevice::ReadOnly) && file.readAll().contains(marker)) found.append(path);
  }
  return found;
}

// A cleared text leaves nothing behind: neither the store's pages (secure_delete) nor its log.
TEST_F(HistoryTest, ClearHistoryLeavesTheClearedTextInNoFile) {
  ClipboardManager& history = makeManager();
  const QByteArray marker = "cleared-marker-7f3a9c";
  ClipboardItemList items;
  for (int i = 0; i < 20; ++i)
    items.append(text(QString::fromLatin1(marker) + QStringLiteral(" %1").arg(i), 10 + i));
  history.setClipboardItems(items);
  history.saves().saveItemsInBackground(items);
  settle();
  ASSERT_FALSE(filesHolding(marker).isEmpty());  // the check sees the text while it is stored
  history.clearHistory(true, std::nullopt);
  settle();
  EXPECT_TRUE(storedRows().empty());
  EXPECT_EQ(filesHolding(marker), QStringList());
}

// The answer of a clear comes once the store file has the erase and no file holds the text: a
// kill at that moment leaves nothing of it. A trim's erase cuts the log in the same step.
TEST_F(HistoryTest, AClearAnswersOnlyOnceNoFileHoldsTheClearedTextAndATrimCutsTheLogAtOnce) {
  ClipboardManager& history = makeManager();
  const QByteArray marker = "answered-clear-5d2e";
  ClipboardItemList items;
  for (int i = 0; i < 20; ++i)
    items.append(text(QString::fromLatin1(marker) + QStringLiteral(" %1").arg(i), 10 + i));
  history.setClipboardItems(items);
  history.saves().saveItemsInBackground(items);
  settle();
  ASSERT_FALSE(filesHolding(marker).isEmpty());
  // Empty until the callback has run, which keeps "no answer yet" apart from an answer other than
  // stored.
  std::optional<bool> stored;
  QStringList holdingWhenAnswered;
  // The files are searched inside the callback, so the result describes the moment of the answer.
  // A search after the wait could pass thanks to work finished later.
  history.clearHistory(true, std::nullopt, [&](ClipboardManager::EraseResult result) {
    stored = result == ClipboardManager::EraseResult::stored;
    holdingWhenAnswered = filesHolding(marker);
  });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return stored.has_value(); }));
  EXPECT_TRUE(*stored);
  EXPECT_EQ(holdingWhenAnswered, QStringList());
  EXPECT_TRUE(storedRows().empty());

  const QByteArray trimmed = "trimmed-at-once-8c1f";
  ClipboardItemList more;
  for (int i = 0; i < 5; ++i)
    more.append(text(QString::fromLatin1(trimmed) + QStringLiteral(" %1").arg(i), 100 + i));
  history.setClipboardItems(more);
  history.saves().saveItemsInBackground(more);
  settle();
  ASSERT_FALSE(filesHolding(trimmed).isEmpty());
  // One slot for five items aged 100 to 104 s: number 0, the newest, stays and numbers 1 to 4 are
  // erased.
  history.setMaxItems(1);
  history.trimHistory();
  // Once the queue has run the erase, nothing of the trimmed items is left.
  history.saves().waitForPendingSaves();
  EXPECT_EQ(storedRows().size(), 1u);
  // Starts at 1 because number 0 was kept, and its text rightly remains in the store.
  for (int i = 1; i < 5; ++i)
    EXPECT_EQ(filesHolding(trimmed + ' ' + QByteArray::number(i)), QStringList()) << i;
  // The "-wal" file is SQLite's write-ahead log beside the store. Erased text could linger there
  // after the pages are overwritten, so its length must be 0; QFileInfo also reports 0 if the log
  // does not exist.
  EXPECT_EQ(QFileInfo(stack->currentStoreURL().value_or(QString()) + QStringLiteral("-wal")).size(),
            0);
}

TEST_F(HistoryTest, ClearHoldsOffLoadingUntilItsOwnDelayHasPassed) {
  ClipboardManager& history = makeManager();
  ClipboardItemList items;
  for (int i = 0; i < 10; ++i) items.append(text(QStringLiteral("i%1").arg(i), i));
  history.setClipboardItems(items);
  // The delays fit 3.0 s plus 0.2 s for each removed item: 10 items give 5.0 s, none give 3.0 s,
  // and the single item of the next test gives 3.2 s.
  history.clearHistory(true, std::nullopt);  // 10 items: 5.0 s
  clock.advance(1000);
  history.clearHistory(true, std::nullopt);  // 0 items: 3.0 s, until 4.0 s
  // Now at 3.9 s, inside the hold of both clears.
  clock.advance(2900);
  EXPECT_TRUE(history.isClearingHistory());
  // Now at 4.1 s: the second clear's hold ended at 4.0 s, but it must not cut short the first one,
  // which lasts until 5.0 s.
  clock.advance(200);
  EXPECT_TRUE(history.isClearingHistory());  // the first clear still settles
  // Now at 5.1 s, past both holds.
  clock.advance(1000);
  EXPECT_FALSE(history.isClearingHistory());
  EXPECT_FALSE(defaults->hasStoredValue(QStringLiteral("unpinnedClipboardItems")));
}

TEST_F(HistoryTest, FullReloadDuringAClearKeepsWhatTheClearKeptAndRunsOnceItSettled) {
  ClipboardManager& history = makeManager();
  const ClipboardItemList items = {text("pinned", 60, true), text("new", 30), text("old", 80000)};
  history.setClipboardItems(items);
  history.saves().saveItemsInBackground(items);
  settle();
  // The pin spares "pinned" and the one-hour cutoff spares "new" at 30 s, so "old" at 80000 s is
  // the one item counted for the delay.
  history.clearHistory(false, clock.now().addSecs(-3600));  // 1 item: 3.2 s
  settle();
  // A reload asked for meanwhile (an icon repair, a store change) must not empty the history.
  history.loader().loadClipboardItems(true);
  EXPECT_EQ(contents(history.clipboardItems()), QStringList({"pinned", "new"}));
  EXPECT_EQ(contents(history.displayItems()), QStringList({"pinned", "new"}));
  // A row written meanwhile by another device comes in with the reload after the clear.
  insertRows({row("arrived", 10)});
  // At 3.1 s the hold of 3.2 s still runs, so the new row is in the store but not yet in the list.
  clock.advance(3100);
  EXPECT_EQ(history.clipboardItems().size(), 2);
  // At 3.3 s the hold is over and the postponed reload has run without being asked for again.
  // "arrived", 10 s old, sorts below the pin and above "new", 30 s old.
  clock.advance(200);
  EXPECT_FALSE(history.isClearingHistory());
  EXPECT_EQ(contents(history.clipboardItems()), QStringList({"pinned", "arrived", "new"}));
}

// ---- pinning and concealment ----------------------------------------------------------------------

TEST_F(HistoryTest, PinningSortsByPinThenDateAndSavesTheChange) {
  ClipboardManager& history = makeManager();
  ClipboardItemPtr yesterday = text("yesterday", 86400);
  history.setClipboardItems({text("pinned today", 60, true), text("pinned today 2", 120, true),
                             text("now", 1), yesterday, text("older", 90000)});
  // Pinned items are sorted by date among themselves. This one is older than both "pinned today"
  // entries, so it comes third, at index 2.
  history.setPinned(yesterday->id(), true);
  EXPECT_EQ(history.clipboardItems().at(2), yesterday);
  // Without the pin it returns to its place by date: after "now" at 1 s and before "older" at
  // 90000 s.
  history.setPinned(yesterday->id(), false);
  EXPECT_EQ(contents(history.clipboardItems()),
            QStringList({"pinned today", "pinned today 2", "now", "yesterday", "older"}));
  // The list was set without an explicit save, so the five rows found below come from the pin
  // changes, not just the row of the toggled item.
  history.togglePin(yesterday->id());
  settle();
  EXPECT_TRUE(storedRow(yesterday->id())->isPinned);
  EXPECT_EQ(storedRows().size(), 5u);  // both sections are saved on a pin change

  // With pins no longer on top, date alone orders the list: 1 s, 60 s, 120 s, then "yesterday" at
  // index 3. The first toggle unpins it and the second pins it again; were pins still on top, it
  // would end at index 2.
  defaults->set(QStringLiteral("pinnedItemsToTop"), false);
  history.togglePin(yesterday->id());
  history.togglePin(yesterday->id());
  EXPECT_EQ(history.clipboardItems().at(3), yesterday);
}

TEST_F(HistoryTest, ConcealingMasksTheTextWithoutMovingTheItem) {
  ClipboardManager& history = makeManager();
  ClipboardItemPtr secret = text("a long secret password here", 10);
  history.setClipboardItems({text("top"), secret});
  history.setConcealed(secret->id(), true);
  // Compares the pointers, so the same item object must still stand in the same place, not a copy
  // of it.
  EXPECT_EQ(history.clipboardItems().at(1), secret);
  // Twelve bullets (U+2022) stand for a text of 27 characters, so the mask does not give away its
  // length.
  EXPECT_EQ(secret->displayContent(), QString(12, QChar(0x2022)));
  settle();
  EXPECT_TRUE(storedRow(secret->id())->isConcealed);
  history.setConcealed(QUuid::createUuid(), true);  // unknown: nothing
}

// ---- the store merge ----------------------------------------------------------------------------

TEST_F(HistoryTest, MergeAddsRemovesTombstonesAndFollowsPins) {
  ASSERT_TRUE(loadStack());
  StoredClipboardItem kept = row("kept", 10), removed = row("removed", 20), pinLater = row("pin", 30),
                  tombstoned = row("tombstoned", 40);
  // The rows are in the store before the manager is made, so it starts with these four items and
  // the merge has something to compare with.
  insertRows({kept, removed, pinLater, tombstoned});
  ClipboardManager& history = makeManager();
  ASSERT_EQ(history.clipboardItems().size(), 4);

  // Another device: one row added, one deleted, one pinned, one marked deleted.
  StoredClipboardItem added = row("from elsewhere", 5);
  pinLater.isPinned = true;
  tombstoned.isLocallyDeleted = true;
  // pinLater and tombstoned keep their identifiers, so this changes their existing rows; "from
  // elsewhere" is new.
  insertRows({added, pinLater, tombstoned});
  // This row is deleted outright, whereas the tombstoned one stays in the table with its flag set.
  // The merge has to drop both from the list.
  stack->mainConnection().remove(*storedRow(*removed.id));
  ASSERT_TRUE(stack->mainConnection().save());

  history.sync().synchronizeWithStore();
  // Four items, plus one added, less one deleted and one tombstoned, make three. "pin" then leads
  // the list although it is 30 s old, because its pin now counts before its date.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return history.clipboardItems().size() == 3; }));
  EXPECT_EQ(contents(history.clipboardItems()), QStringList({"pin", "from elsewhere", "kept"}));
  EXPECT_TRUE(history.clipboardItems().at(0)->isPinned());
}

TEST_F(HistoryTest, MergeFoldsACrossDeviceCopyIntoTheLocalEntry) {
  ClipboardManager& history = makeManager();
  ClipboardItemPtr local = text("shared text", 2);
  // A category exists on the local entry but not on the remote row, so the fold can be seen to
  // carry it over.
  local->setCategoryId(QUuid::createUuid());
  history.setClipboardItems({text("first"), text("second", 1), local, text("fourth", 3)});
  history.saves().saveItemsInBackground(history.clipboardItems());
  settle();
  // The same text under an identifier of its own and two seconds older than the local entry: a
  // copy that arrived from another device.
  StoredClipboardItem remote = row("shared text", 4);
  insertRows({remote});

  history.sync().synchronizeWithStore();
  // The folded entry takes over the remote identifier, so its appearance in the list marks the end
  // of the merge. The size cannot serve for that, as it is four before and after.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return history.indexOfItem(*remote.id) >= 0; }));
  EXPECT_EQ(history.clipboardItems().size(), 4);
  const ClipboardItemPtr folded = history.clipboardItems().at(2);
  EXPECT_EQ(folded->id(), *remote.id);
  // The identifier comes from the store's row, the date and category from the local entry. With
  // the remote age of 4 s the entry would sort behind "fourth" at 3 s; with the local 2 s it keeps
  // index 2.
  EXPECT_EQ(folded->date(), local->date());
  EXPECT_EQ(folded->categoryId(), local->categoryId());
  settle();
  // The store follows the fold: the row under the local identifier is gone, and the remaining one
  // has received the category.
  EXPECT_FALSE(storedRow(local->id()));
  EXPECT_EQ(storedRow(*remote.id)->categoryId, local->categoryId());
}

TEST_F(HistoryTest, MergeKeepsItemsCapturedMeanwhileAndFindsNothingToDoTwice) {
  ClipboardManager& history = makeManager();
  history.addClipboardItem(text("saved"));
  history.sync().synchronizeWithStore();
  ClipboardItemPtr captured = text("captured meanwhile");
  // Added after the merge was started and before its result is taken in. The item may be absent
  // from what the merge read, and that must not pass for a deletion elsewhere.
  history.addClipboardItem(captured);
  settle();
  EXPECT_EQ(history.clipboardItems().size(), 2);
  // List and store agree by now, so a second merge must not announce a change; a signal here would
  // make listeners refresh for nothing.
  SignalCounter spy(&history, &ClipboardManager::clipboardItemsChanged);
  history.sync().synchronizeWithStore();
  settle();
  EXPECT_EQ(spy.count, 0);
}

TEST_F(HistoryTest, FailedStoreReadDuringMergeDoesNotEmptyTheHistory) {
  ClipboardManager& history = makeManager();
  history.addClipboardItem(text("a"));
  history.addClipboardItem(text("b"));
  settle();
  // With the table renamed, the merge's query fails. A failed read must be told apart from an
  // empty store, or both items would be taken for deleted elsewhere.
  ASSERT_TRUE(execOnStore(QStringLiteral("ALTER TABLE ClipboardItem RENAME TO ClipboardItemAway")));
  history.sync().synchronizeWithStore();
  settle();
  EXPECT_EQ(history.clipboardItems().size(), 2);
  ASSERT_TRUE(execOnStore(QStringLiteral("ALTER TABLE ClipboardItemAway RENAME TO ClipboardItem")));
}

TEST_F(HistoryTest, MergeWritesNothingBackOverRowsChangedAfterItsRead) {
  ClipboardManager& history = makeManager();
  ClipboardItemPtr existing = text("existing");
  history.addClipboardItem(existing);
  settle();
  // Another machine's import: a new row, and a pin on the existing one.
  const StoredClipboardItem arrived = row("arrived", 30);
  // Starting from the stored row keeps the identifier, so the insert below changes this row and
  // does not add a second one.
  std::optional<StoredClipboardItem> existingRow = storedRow(existing->id());
  ASSERT_TRUE(existingRow);
  existingRow->isPinned = true;
  insertRows({arrived, *existingRow});

  history.sync().synchronizeWithStore();
  manager->saves().waitForPendingSaves();  // the store is read; the result waits for the main thread
  // The next import changes both rows again before the history takes the result in.
  StoredClipboardItem arrivedPinned = arrived;
  arrivedPinned.isPinned = true;
  existingRow->isPinned = false;
  insertRows({arrivedPinned, *existingRow});
  // Lets the waiting result into the list, together with whatever saves that leads to, so that a
  // write-back would show in the store now.
  settle();

  ASSERT_GE(history.indexOfItem(*arrived.id), 0);
  // The list takes the pin as it was when the store was read, while both rows keep what the second
  // import wrote. The two differ here on purpose: taking in a merge must not save the items it has
  // just read.
  EXPECT_TRUE(history.clipboardItems().at(history.indexOfItem(existing->id()))->isPinned());
  EXPECT_TRUE(storedRow(*arrived.id)->isPinned) << "the older state was written back";
  EXPECT_FALSE(storedRow(existing->id())->isPinned) << "the older pin was written back";
}

TEST_F(HistoryTest, StoreChangeSignalsWithinTheCooldownAreMergedOnceItIsOver) {
  ClipboardManager& history = makeManager();
  settle();
  auto post = [](const QString& source) {
    NotificationCenter::defaultCenter().post(AppNotifications::cloudDataChanged(), nullptr,
                                             {{QStringLiteral("source"), source}});
  };
  post(QStringLiteral("remote_change"));
  // The signal raises the syncing flag before post() returns, and one turn of the event loop
  // lowers it again.
  EXPECT_TRUE(history.isSyncing());
  TestEnvironment::processEvents();
  EXPECT_FALSE(history.isSyncing());
  EXPECT_EQ(history.syncResult().kind, ClipboardManager::SyncResult::Kind::success);
  settle();  // the reload's merge has read the store
  // The time of the accepted reload. The cooldown runs from here, and the checks below compare
  // with it to tell whether another reload has started.
  const QDateTime accepted = history.syncState().lastReload();

  // Another device's row lands while the cooldown runs: its signals start no reload then, but
  // one reload follows when the cooldown ends.
  clock.advance(500);
  const StoredClipboardItem imported = row("imported during the cooldown", 30);
  insertRows({imported});
  post(QStringLiteral("remote_change"));
  post(QStringLiteral("sync_event"));
  EXPECT_EQ(history.syncState().lastReload(), accepted);
  settle();
  EXPECT_EQ(history.indexOfItem(*imported.id), -1);
  // 500 + 1500 = 2000 ms since the accepted reload, and still none follows; the extra millisecond
  // below carries the clock past the two seconds and starts it.
  clock.advance(1500);
  EXPECT_EQ(history.syncState().lastReload(), accepted);
  clock.advance(1);
  EXPECT_EQ(history.syncState().lastReload(), clock.now());
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return history.indexOfItem(*imported.id) >= 0; }));
  const QDateTime followUp = history.syncState().lastReload();
  clock.advance(5000);
  EXPECT_EQ(history.syncState().lastReload(), followUp) << "one follow-up for several signals";

  // A signal during a local deletion is merged after it.
  const StoredClipboardItem second = row("imported during a deletion", 31);
  insertRows({second});
  history.editing().deleteItems({});  // raises the deletion flag for a second, deleting nothing
  ASSERT_TRUE(history.editing().isDeletingItems());
  post(QStringLiteral("remote_change"));
  // The cooldown ran out during the 5000 ms above, so it is the deletion flag that holds this
  // reload back.
  EXPECT_EQ(history.syncState().lastReload(), followUp);
  clock.advance(2000);
  EXPECT_EQ(history.syncState().lastReload(), clock.now());
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return history.indexOfItem(*second.id) >= 0; }));
}

TEST_F(HistoryTest, DuplicateIdentifiersKeepTheNewestEntry) {
  ClipboardManager& history = makeManager();
  ClipboardItem::Basics basics;
  basics.date = clock.now().addSecs(-300);
  // Both items are built from the same basics and so share an identifier; their dates lie 300 s
  // apart.
  ClipboardItemPtr older = ClipboardItem::initWithText(basics, QStringLiteral("older"));
  basics.date = clock.now();
  ClipboardItemPtr newer = ClipboardItem::initWithText(basics, QStringLiteral("newer"));
  // Equal text under another identifier. It must survive, because duplicates are told by
  // identifier here and not by content.
  ClipboardItemPtr sameContent = text("older");
  // The newest entry is put last, so keeping simply the first of the two would fail the test.
  history.setClipboardItems({older, sameContent, newer});
  history.sync().removeDuplicateItems();
  EXPECT_EQ(contents(history.clipboardItems()), QStringList({"newer", "older"}));
}

// ---- caches and memory pressure -------------------------------------------------------------------

TEST_F(HistoryTest, MemoryPressureWarningKeepsTheFirstThreeImagesAndCriticalDropsAll) {
  ClipboardManager& history = makeManager();
  ClipboardItemList items;
  for (int i = 0; i < 5; ++i) {
    ClipboardItemPtr item = text(QStringLiteral("t%1").arg(i), i);
    // Image and cache key are set directly, standing for caches that use of the items would have
    // filled.
    item->_cachedImage = QImage(4, 4, QImage::Format_ARGB32);
    item->caches()._cacheKey = QStringLiteral("key");
    items.append(item);
  }
  history.setClipboardItems(items);
  pressure.simulate(MemoryPressureSource::Level::Warning);
  for (int i = 0; i < 5; ++i) {
    // Images stay for indexes 0 to 2 and go for 3 and 4, by position in the list. The cache keys
    // are released for all five, since the first three are spared for their images alone.
    EXPECT_EQ(items.at(i)->_cachedImage.isNull(), i >= 3) << i;
    EXPECT_FALSE(items.at(i)->caches()._cacheKey.has_value());
  }
  pressure.simulate(MemoryPressureSource::Level::Critical);
  for (const ClipboardItemPtr& item : items) EXPECT_TRUE(item->_cachedImage.isNull());
}

TEST_F(HistoryTest, PeriodicCleanupReleasesCachesOfItemsOlderThanAnHour) {
  ClipboardManager& history = makeManager();
  // The limit is exclusive: exactly 3600 s still counts as recent, and one second more does not.
  ClipboardItemPtr recent = text("recent", 3600);
  ClipboardItemPtr old = text("old", 3601);
  for (const ClipboardItemPtr& item : {recent, old}) item->caches()._cacheKey = QStringLiteral("k");
  history.setClipboardItems({recent, old});
  // Attempts are forgotten after ten minutes with the same kind of limit: "a" at exactly 600 s
  // stays and "b" at 601 s goes.
  history.linkPreviewAttempts().noteAttempt(QStringLiteral("a"), clock.now().addSecs(-600));
  history.linkPreviewAttempts().noteAttempt(QStringLiteral("b"), clock.now().addSecs(-601));
  // A suppression that ends at this very moment counts as over and is removed.
  history.linkPreviewAttempts().suppressUntil(QStringLiteral("c"), clock.now());
  history.maintenance().performPeriodicCleanup();
  EXPECT_TRUE(recent->caches()._cacheKey.has_value());
  EXPECT_FALSE(old->caches()._cacheKey.has_value());
  EXPECT_TRUE(history.linkPreviewAttempts().hasAttempts(QStringLiteral("a")));
  EXPECT_FALSE(history.linkPreviewAttempts().hasAttempts(QStringLiteral("b")));
  EXPECT_FALSE(history.linkPreviewAttempts().hasSuppressions());
}

// ---- samples --------------------------------------------------------------------------------------

TEST_F(HistoryTest, SampleItemsAreAddedOnTopAndForceReplacesEarlierOnes) {
  ClipboardManager& history = makeManager();
  // Too low for the samples on purpose: loading them has to raise the limit to 11, or the trim
  // would drop some at once.
  history.setMaxItems(5);
  history.addClipboardItem(text("git status -s", 5000));
  history.loadSampleItems(true);
  EXPECT_EQ(history.maxItems(), 11);
  // Eight samples above the one item that was there before.
  ASSERT_EQ(history.clipboardItems().size(), 9);
  EXPECT_EQ(history.clipboardItems().first()->content(), QStringLiteral("https://www.gnu.org/software/"));
  EXPECT_EQ(history.clipboardItems().last()->content(), QStringLiteral("git status -s"));
  // The samples come from applications of this desktop, named by their desktop-entry ids.
  EXPECT_EQ(history.clipboardItems().first()->sourceAppBundleIdentifier(), QStringLiteral("firefox-esr"));
  for (const ClipboardItemPtr& item : history.clipboardItems().mid(0, 8)) {
    const QString source = item->sourceAppBundleIdentifier().value_or(QString());
    EXPECT_FALSE(source.isEmpty());
    EXPECT_FALSE(source.startsWith(QStringLiteral("com.apple."))) << qPrintable(source);
  }
  // The index of the first file item, or -1. The assertion after it stops the test before -1 could
  // be used as an index.
  const int audio = [&] {
    for (int i = 0; i < history.clipboardItems().size(); ++i)
      if (history.clipboardItems().at(i)->isFile()) return i;
    return -1;
  }();
  ASSERT_GE(audio, 0);
  const QString path = history.clipboardItems().at(audio)->fileURL()->toLocalFile();
  EXPECT_TRUE(QFileInfo::exists(path));
  EXPECT_EQ(QFileInfo(QFileInfo(path).path()).fileName(), QStringLiteral("ZelkoraSamples"));
  // In QFile's permission flags 0x0077 covers the read, write and execute bits of group and
  // others, so the folder must be open to its owner alone.
  EXPECT_EQ(QFile::permissions(QFileInfo(path).path()) & 0x0077, 0);

  // Forcing a second load replaces the earlier samples: the list stays at nine, where adding them
  // again would give seventeen.
  history.loadSampleItems(true);
  EXPECT_EQ(history.clipboardItems().size(), 9);
  HistorySamples::seedTestTextItem(history);
  HistorySamples::seedTestTextItem(history);
  // Seeded last and so on top at index 0, which puts the text item at index 1.
  HistorySamples::seedTestAudioItem(history);
  EXPECT_EQ(history.clipboardItems().at(1)->content(), QStringLiteral("UITest clickable text item"));
  EXPECT_TRUE(history.clipboardItems().at(0)->isFile());
  EXPECT_EQ(history.clipboardItems().at(0)->sourceAppBundleIdentifier(), QStringLiteral("pcmanfm"));
  EXPECT_EQ(history.clipboardItems().at(1)->sourceAppBundleIdentifier(),
            QStringLiteral("org.xfce.mousepad"));
}
