// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <cstdio>

#include "Base/Dispatch.h"
#include "History/HistoryErase.h"
#include "Items/AppNotifications.h"
#include "Store/ConcealedContentCipher.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "History/HistorySavePipeline.h"

namespace {

using SaveResult = HistorySavePipeline::SaveResult;

// Makes every store write of a row whose text is `text` fail.
QString poisonTrigger(const QString& text) {
  // `text` goes between the SQL quotes as it stands, so callers pass plain words without a quote
  // character. Only inserts whose content equals it exactly are refused, whatever connection makes
  // them, until the trigger is dropped; the message "poisoned row" comes back as the save's error.
  return QStringLiteral(
             "CREATE TRIGGER poison_insert BEFORE INSERT ON ClipboardItem WHEN NEW.content = '%1' "
             "BEGIN SELECT RAISE(ABORT, 'poisoned row'); END;")
      .arg(text);
}

}  // namespace

// ---- the save pipeline --------------------------------------------------------------------------

TEST_F(HistoryTest, RepeatedSavesOfOneItemCollapseIntoTheLatestState) {
  ClipboardManager& history = makeManager();
  ClipboardItemPtr item = text("note");
  history.setClipboardItems({item});
  // Each completion notes its call and whether it succeeded, so "2:1" is the second call reporting
  // ok. The final list shows both that none of the three is dropped and that they run in call
  // order.
  QStringList calls;
  history.saves().saveItemsInBackground({item}, [&](const SaveResult& r) { calls << QString("1:%1").arg(r.ok); });
  item->setIsPinned(true);
  history.saves().saveItemsInBackground({item}, [&](const SaveResult& r) { calls << QString("2:%1").arg(r.ok); });
  // The same object goes into all three saves, changed in between, so the row has to end with the
  // pin of the second state and the tag and concealment of the third.
  item->setCustomTag(QStringLiteral("work"));
  item->setIsConcealed(true);
  history.saves().saveItemsInBackground({item}, [&](const SaveResult& r) { calls << QString("3:%1").arg(r.ok); });
  settle();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return calls.size() == 3; }));
  EXPECT_EQ(calls, QStringList({"1:1", "2:1", "3:1"}));
  EXPECT_EQ(rowCount(item->id()), 1);
  const StoredClipboardItem stored = *storedRow(item->id());
  EXPECT_TRUE(stored.isPinned);
  EXPECT_TRUE(stored.isConcealed);
  // Concealing the item must not cost its text: read through storedRow, the content is still the
  // plain word.
  EXPECT_EQ(stored.content, QStringLiteral("note"));
}

// A new manager over an empty store has nothing to save, yet a caller waiting for the completion
// must still hear back, and with success.
TEST_F(HistoryTest, EmptySaveStillCompletesOnTheMainThread) {
  ClipboardManager& history = makeManager();
  bool done = false;
  history.saves().saveUnpinnedItems([&](const SaveResult& result) {
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(Dispatch::isMainThread());
    done = true;
  });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
}

TEST_F(HistoryTest, ExistingRowsChangeOnlyWhereTheItemDiffers) {
  ASSERT_TRUE(loadStack());
  // The two lengths stand on either side of the limit above which texts are compared by length
  // alone: 300000 characters are over it, 1000 are under it.
  StoredClipboardItem longRow = row(QString(300000, QLatin1Char('a')), 100);
  StoredClipboardItem shortRow = row(QString(1000, QLatin1Char('a')), 100);
  StoredClipboardItem dated = row(QStringLiteral("dated"), 100);
  insertRows({longRow, shortRow, dated});
  ClipboardManager& history = makeManager();
  // The token moves when something is committed to the store, so comparing two readings tells
  // whether a save wrote anything.
  const qint64 tokenBefore = stack->currentHistoryToken();

  // Same byte length, other text: long texts are compared by length only.
  auto sameLength = [&](const StoredClipboardItem& stored, QChar fill) {
    ClipboardItem::Basics basics;
    // Taking over the row's id makes the save find the existing row, and the same date and source
    // app leave the text as the intended difference.
    basics.id = *stored.id;
    basics.date = *stored.date;
    basics.sourceAppBundleIdentifier = stored.sourceApp;
    return ClipboardItem::initWithText(basics, QString(stored.content->size(), fill));
  };
  // This one is the history's own loaded item, with nothing but its date changed; its content must
  // come through the save untouched.
  ClipboardItemPtr redated = history.clipboardItems().at(history.indexOfItem(*dated.id));
  const QDateTime newDate = redated->date().addSecs(50);
  redated->setDate(newDate);
  history.saves().saveItemsInBackground({sameLength(longRow, 'b'), sameLength(shortRow, 'b'), redated});
  settle();
  // For the long row 300000 equals 300000, so no difference is seen and the 'a' text stays. The
  // short one is compared by content and becomes 'b'.
  EXPECT_EQ(storedRow(*longRow.id)->content->at(0), QLatin1Char('a'));
  EXPECT_EQ(storedRow(*shortRow.id)->content->at(0), QLatin1Char('b'));
  EXPECT_EQ(storedRow(*dated.id)->date, newDate);
  EXPECT_EQ(storedRow(*dated.id)->content, QStringLiteral("dated"));

  // Saving a section twice: the second save finds nothing to write.
  EXPECT_GT(stack->currentHistoryToken(), tokenBefore);
  // The items built by sameLength are separate objects; the history's own item for the short row
  // still holds the 'a' text. This first save may therefore still write, which is why the token to
  // compare with is read only after it.
  history.saves().saveUnpinnedItems();
  settle();
  const qint64 tokenAfterChanges = stack->currentHistoryToken();
  history.saves().saveUnpinnedItems();
  history.saves().savePinnedItems();
  settle();
  EXPECT_EQ(stack->currentHistoryToken(), tokenAfterChanges);
}

// One bad row among 120 must cost neither its neighbours nor later saves: the chunk that fails is
// split up, and the row that fails by itself ends in the recovery file.
TEST_F(HistoryTest, RowThatCannotBeWrittenIsRetriedAloneAndKeptForTheNextLaunch) {
  ClipboardManager& history = makeManager();
  captureDebugLog();
  ASSERT_TRUE(execOnStore(poisonTrigger(QStringLiteral("poison"))));
  ClipboardItemList items;
  for (int i = 0; i < 120; ++i)
    items.append(text(i == 60 ? QStringLiteral("poison") : QStringLiteral("item %1").arg(i), i));
  // One inner list is kept per signal, so a second report of the same row would show as a second
  // entry.
  QList<QList<QUuid>> failures;
  QObject::connect(&history, &ClipboardManager::saveFailed,
                   [&](const QList<QUuid>& ids, const QString&) { failures.append(ids); });
  std::optional<SaveResult> result;
  history.saves().saveItemsInBackground(items, [&](const SaveResult& r) { result = r; });
  settle();
  // The completion and the signal are awaited together, as the test assumes no order between them.
  ASSERT_TRUE(
      TestEnvironment::waitUntil([&] { return result.has_value() && !failures.isEmpty(); }));
  EXPECT_FALSE(result->ok);
  EXPECT_TRUE(result->error.contains(QStringLiteral("poisoned")));
  // Index 60 is the 61st item, and batches of 50 counted from 1 put it into 51-100.
  EXPECT_TRUE(debugLogContains(QStringLiteral("Failed to save batch 51-100")));
  // Gives a surplus failure signal that is still queued the chance to arrive before the count is
  // checked.
  TestEnvironment::processEvents();
  // Only the row that fails alone is given up, once, after the last attempt; the rest of its
  // chunk is in the store.
  ASSERT_EQ(failures.size(), 1);
  EXPECT_EQ(failures.at(0), QList<QUuid>{items.at(60)->id()});
  EXPECT_EQ(storedRows().size(), 119u);
  // Indexes 55 and 61 share the failed batch, one before the bad row and one after it, so being
  // stopped at the bad row would show here.
  EXPECT_TRUE(storedRow(items.at(55)->id()));
  EXPECT_TRUE(storedRow(items.at(61)->id()));
  EXPECT_FALSE(storedRow(items.at(60)->id()));
  // It waits in the recovery file, which the next load imports.
  EXPECT_TRUE(fileBytes(stack->recoveryFilePath()).contains("poison"));

  // The pipeline goes on: a later save is written and completes with success.
  ASSERT_TRUE(execOnStore(QStringLiteral("DROP TRIGGER poison_insert")));
  std::optional<SaveResult> later;
  // Having been given up once does not bar an item: the same object is saved again and now gets
  // its row.
  history.saves().saveItemsInBackground({items.at(60)}, [&](const SaveResult& r) { later = r; });
  settle();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return later.has_value(); }));
  EXPECT_TRUE(later->ok);
  EXPECT_TRUE(storedRow(items.at(60)->id()));
}

// A write refused for want of room (SQLite's "database or disk is full") is never given up: the
// copies wait in memory, the manager says so, they are tried again after a pause and at the
// next copy, and are written, with the mark taken back, once the store takes them.
TEST_F(HistoryTest, CopiesRefusedForWantOfRoomWaitInMemoryUntilTheStoreTakesThem) {
  ClipboardManager& history = makeManager();
  // The trigger lends only SQLite's wording; the error code of RAISE(ABORT) is that of a
  // constraint. Lack of room is thus recognised here by the message text. The pattern catches both
  // "roomless" items and lets "the next copy" through.
  ASSERT_TRUE(execOnStore(QStringLiteral(
      "CREATE TRIGGER full_disk BEFORE INSERT ON ClipboardItem WHEN NEW.content LIKE 'roomless%' "
      "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;")));
  // Keeps each change of the mark in order, so the end result can be checked as exactly one
  // "waiting" followed by one "no longer waiting".
  QList<bool> marks;
  QObject::connect(&history, &ClipboardManager::unwrittenCopiesChanged,
                   [&](bool waiting, const QString&) { marks.append(waiting); });
  bool givenUp = false;
  QObject::connect(&history, &ClipboardManager::saveFailed,
                   [&](const QList<QUuid>&, const QString&) { givenUp = true; });
  const ClipboardItemPtr first = text(QStringLiteral("roomless one"), 2);
  const ClipboardItemPtr second = text(QStringLiteral("roomless two"), 1);
  history.saves().saveItemsInBackground({first, second});
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return history.saves().hasUnwrittenCopies(); }));
  EXPECT_TRUE(history.saves().unwrittenCopiesReason().contains(QStringLiteral("disk is full")));
  // Far more tries than a row that fails otherwise gets, each after its pause.
  for (int pause = 0; pause < 2 * HistorySavePipeline::kMaxSaveAttempts; ++pause) {
    clock.advance(60000);
    settle();
  }
  EXPECT_FALSE(givenUp);
  EXPECT_TRUE(history.saves().hasUnwrittenCopies());
  EXPECT_FALSE(storedRow(first->id()));
  EXPECT_EQ(marks, QList<bool>{true});  // said once, however often it failed
  // Room again: the next copy brings the waiting ones with it.
  ASSERT_TRUE(execOnStore(QStringLiteral("DROP TRIGGER full_disk")));
  // The clock is not advanced after the trigger is gone: it is this save, not the end of a pause,
  // that has to take the waiting copies along.
  history.saves().saveItemsInBackground({text(QStringLiteral("the next copy"))});
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.saves().hasUnwrittenCopies(); }));
  settle();
  EXPECT_TRUE(storedRow(first->id()));
  EXPECT_TRUE(storedRow(second->id()));
  EXPECT_EQ(marks, (QList<bool>{true, false}));
  EXPECT_FALSE(givenUp);
}

TEST_F(HistoryTest, ConcealedItemWithoutItsKeyDoesNotTakeThePlainCopiesOfItsChunkWithIt) {
  ClipboardManager& history = makeManager();
  // The concealed item sits between two plain ones, so a failure that ends the chunk early would
  // lose the last and one that undoes the chunk would lose both.
  ClipboardItemPtr plainBefore = text(QStringLiteral("plain before"), 2);
  ClipboardItemPtr concealed = text(QStringLiteral("concealed-without-key"), 1);
  concealed->setIsConcealed(true);
  ClipboardItemPtr plainAfter = text(QStringLiteral("plain after"));
  // The key cannot be read on the save queue (a locked secret store at this launch).
  ConcealedContentCipher::shared().reset();
  secrets.setAvailable(false);
  // Ids are added up over all signals, so a plain copy reported separately would spoil the
  // comparison below too.
  QList<QUuid> givenUp;
  QObject::connect(&history, &ClipboardManager::saveFailed,
                   [&](const QList<QUuid>& ids, const QString&) { givenUp += ids; });
  history.saves().saveItemsInBackground({plainBefore, concealed, plainAfter});
  settle();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !givenUp.isEmpty(); }));
  EXPECT_EQ(givenUp, QList<QUuid>{concealed->id()});
  EXPECT_TRUE(storedRow(plainBefore->id()));
  EXPECT_TRUE(storedRow(plainAfter->id()));
  // The recovery file must not become a way for concealed text to reach the disk unsealed, even
  // though the row itself could not be written.
  EXPECT_FALSE(fileBytes(stack->recoveryFilePath()).contains("concealed-without-key"));
  // The cipher is shared by the whole process, so it is reset again once the secrets can be read,
  // or it could carry this test's state into the next one.
  secrets.setAvailable(true);
  ConcealedContentCipher::shared().reset();
}

TEST_F(HistoryTest, SavesBeforeTheStoreLoadsAreWrittenOnceItOpens) {
  // The manager is built by hand right after the stack, without waiting for the store to open, so
  // that the first saves can come before it.
  makeStack();
  manager = std::make_unique<ClipboardManager>();
  ClipboardItemPtr early = text("early");
  manager->addClipboardItem(early);
  // This has to return even if the store is still closed; its opening is only awaited further
  // down.
  manager->saves().waitForPendingSaves();
  bool done = false;
  // `done` takes the result, not just the fact of completion, so a save reported as failed leaves
  // the wait below to time out.
  manager->saves().saveItemsInBackground({early}, [&](const SaveResult& r) { done = r.ok; });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return stack->isStoreLoaded() && done; }));
  settle();
  EXPECT_EQ(rowCount(early->id()), 1);
}

// A burst of copies leaves the pages its saves read in the caches of the store's connections, up
// to 2 MB each, for a history that may keep only 30 items; once the saves stop, every connection
// lets go of them (the background ones on the save queue, the main thread's there).
TEST_F(HistoryTest, TheStoresConnectionsLetGoOfTheirCachedPagesOnceABurstOfSavesEnds) {
  defaults->set(QStringLiteral("maxClipboardItems"), qint64(30));
  ClipboardManager& history = makeManager();
  // A connection of the test's own stands for the background ones, so their cache can be measured
  // from here.
  std::unique_ptr<StoreConnection> background =
      stack->newBackgroundConnection(QStringLiteral("test.background"));
  const auto cached = [&] {
    qint64 bytes = 0;
    // The background connection is asked through runAndWait, on its own queue; the main one is
    // read directly because the test runs on the main thread.
    background->runAndWait([&] { bytes = background->database()->cachedBytes(); });
    return std::pair(bytes, stack->mainConnection().database()->cachedBytes());
  };
  constexpr qint64 kReleased = 64 * 1024;
  // The second round shows that the release is armed again by new saves and does not happen just
  // once.
  for (int burst = 0; burst < 2; ++burst) {
    SCOPED_TRACE(burst);
    // Each text has at least 9 × 800 = 7200 characters, so the 30 kept ones come to 216000 or
    // more, well past the 65536 bytes of kReleased.
    for (int i = 0; i < 120; ++i)
      history.addClipboardItem(text(QStringLiteral("copy %1.%2 ").arg(burst).arg(i).repeated(800)));
    settle();
    // Both connections read the rows kept meanwhile.
    background->runAndWait([&] { background->fetch<StoredClipboardItem>(); });
    ASSERT_EQ(storedRows().size(), 30u);
    ASSERT_GT(cached().first, kReleased);
    ASSERT_GT(cached().second, kReleased);

    // The order matters: the clock makes the release due, processing events lets the main thread
    // act on it, and the empty block returns only after the work queued before it on the save
    // queue is done. Measuring earlier could still find the old pages.
    clock.advance(2000);
    TestEnvironment::processEvents();
    stack->saveQueue().sync([] {});
    EXPECT_LT(cached().first, kReleased);
    EXPECT_LT(cached().second, kReleased);
  }
}

// ---- deletions ----------------------------------------------------------------------------------

TEST_F(HistoryTest, DeletionIsNeverOvertakenByAPendingSave) {
  ClipboardManager& history = makeManager();
  QList<QVariant> announced;
  NotificationCenter::defaultCenter().addObserver(
      AppNotifications::cloudItemsDeleted(), manager.get(),
      [&](const Notification& n) { announced = n.userInfo.value("deletedIds").toList(); });
  ClipboardItemPtr kept = text("kept");
  ClipboardItemPtr gone = text("gone", 1);
  history.addClipboardItem(gone);
  history.addClipboardItem(kept);
  settle();
  // A change that is still waiting on the queue, then the deletion.
  gone->setIsPinned(true);
  history.saves().saveItemsInBackground({gone, kept});
  history.setClipboardItems({kept});
  // The second item has no row. Deleting it is harmless, and it must not appear among the
  // announced ids, which are compared below with a list holding just `gone`.
  history.erase().eraseItems({gone, text("never stored")});
  settle();
  EXPECT_FALSE(storedRow(gone->id()));
  EXPECT_TRUE(storedRow(kept->id()));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !announced.isEmpty(); }));
  EXPECT_EQ(announced, QList<QVariant>({QVariant::fromValue(gone->id())}));

  // A reload from the store does not bring it back.
  history.loader().loadClipboardItems(false);
  EXPECT_EQ(history.indexOfItem(gone->id()), -1);
}

TEST_F(HistoryTest, RestoreAfterDeletionKeepsTheRowAndOneIdNeverGetsTwoRows) {
  ClipboardManager& history = makeManager();
  ClipboardItemPtr item = text("restored");
  history.addClipboardItem(item);
  // Nothing settles between these calls, so adding, deleting, restoring and merging are all
  // pending together. The row must end up there exactly once: 0 would mean the deletion won, 2
  // that two writers each inserted it.
  history.erase().eraseItems({item});
  history.saves().saveItemsInBackground({item});  // undo
  // An atomic merge writing the same identifier at the same time.
  history.saves().performAtomicMerge(item, {});
  history.saves().saveItemsInBackground({item});
  settle();
  EXPECT_EQ(rowCount(item->id()), 1);
}

TEST_F(HistoryTest, AtomicMergeAndSplitExchangeRowsInOneSave) {
  defaults->set(QStringLiteral("isCloudKitSyncEnabled"), false);
  ClipboardManager& history = makeManager();
  ClipboardItemPtr a = text("a"), b = text("b", 1), c = text("c", 2);
  // `c` is left out on purpose: the merge below also names a source that has no row, and must go
  // through all the same.
  history.saves().saveItemsInBackground({a, b});
  settle();
  ClipboardItemPtr merged = text("a\nb\nc");
  history.saves().performAtomicMerge(merged, {a, b, c});
  settle();
  EXPECT_FALSE(storedRow(a->id()));
  EXPECT_FALSE(storedRow(b->id()));
  EXPECT_EQ(storedRow(merged->id())->content, QStringLiteral("a\nb\nc"));

  ClipboardItemPtr p1 = text("a"), p2 = text("b\nc");
  // The new parts come first and the item they replace second, the same order as in the merge.
  history.saves().performAtomicSplit({p1, p2}, merged);
  settle();
  EXPECT_FALSE(storedRow(merged->id()));
  EXPECT_TRUE(storedRow(p1->id()));
  EXPECT_TRUE(storedRow(p2->id()));
  // With both parts found above, a total of 2 leaves no room for a remnant of the merge or its
  // sources.
  EXPECT_EQ(storedRows().size(), 2u);
}

TEST_F(HistoryTest, FailedAtomicSaveChangesNothing) {
  ClipboardManager& history = makeManager();
  ClipboardItemPtr a = text("a");
  history.saves().saveItemsInBackground({a});
  settle();
  // The insert of the merged row is refused, so the removal of `a` in the same save has to be
  // undone with it; otherwise the text would be lost from both.
  ASSERT_TRUE(execOnStore(poisonTrigger(QStringLiteral("merged"))));
  history.saves().performAtomicMerge(text("merged"), {a});
  settle();
  EXPECT_TRUE(storedRow(a->id()));
  EXPECT_EQ(storedRows().size(), 1u);
}

// ---- termination --------------------------------------------------------------------------------

// Not a test on its own: the child of TerminationFlush. Adds items and quits at once, without
// running any destructor.
TEST(ClipboardManagerChild, QuitRightAfterAdding) {
  const QString folder = qEnvironmentVariable("ZELKORA_HISTORY_CHILD_FOLDER");
  // In an ordinary run the variable is unset and the test steps aside, so the process is not ended
  // by the _exit below.
  if (folder.isEmpty()) GTEST_SKIP() << "runs only as the child of a history test";
  const int count = qEnvironmentVariableIntValue("ZELKORA_HISTORY_CHILD_ITEMS");
  // These objects are deliberately never deleted: the process leaves through _exit, and no
  // destructor may help to write what is pending.
  auto* defaults = new UserDefaults(std::make_unique<MemoryDefaultsStorage>());
  UserDefaults::setStandard(defaults);
  // The folder has to be set before the store is created, so that it opens where the parent will
  // look.
  defaults->set(QStringLiteral("clipboardStorageFolderPath"), folder);
  // A limit far above the 300 items keeps trimming from changing the count the parent checks.
  defaults->set(QStringLiteral("maxClipboardItems"), qint64(100000));
  auto* secrets = new MemorySecretStore;
  SecretStore::setShared(secrets);
  auto* stack = new HistoryStore;
  HistoryStore::setShared(stack);
  stack->persistentContainer();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return stack->isStoreLoaded(); }, 20000));
  auto* history = new ClipboardManager;
  for (int i = 0; i < count; ++i) {
    ClipboardItem::Basics basics;
    history->addClipboardItem(
        ClipboardItem::initWithText(basics, QStringLiteral("quit item %1").arg(i)));
  }
  ClipboardItemPtr last = history->clipboardItems().first();
  last->setIsPinned(true);
  history->prepareForTermination();
  // Nothing waits between this call and _exit, so a save made after the quit began must be on disk
  // by the time it returns.
  history->saves().saveItemsInBackground({last});
  // _exit does not flush stdio, so buffered test output would be lost without this.
  std::fflush(stdout);
  ::_exit(0);
}

TEST_F(HistoryTest, TerminationWritesEveryChangeBeforeTheProcessExits) {
  const QString folder = QDir(TestEnvironment::home()).filePath(QStringLiteral("quit-store"));
  QDir().mkpath(folder);
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("ZELKORA_HISTORY_CHILD_FOLDER"), folder);
  environment.insert(QStringLiteral("ZELKORA_HISTORY_CHILD_ITEMS"), QStringLiteral("300"));
  child.setProcessEnvironment(environment);
  // Runs this same test program again, with a filter that selects just the child.
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=ClipboardManagerChild.QuitRightAfterAdding")});
  ASSERT_TRUE(child.waitForFinished(60000));
  // A failed assertion in the child returns before its _exit(0), and the run then ends with a
  // nonzero code. Its error output is shown as the reason.
  ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();

  // The parent opens the folder only after the child has ended, so it sees nothing but what had
  // reached the disk.
  defaults->set(QStringLiteral("clipboardStorageFolderPath"), folder);
  ASSERT_TRUE(loadStack());
  const std::vector<StoredClipboardItem> rows = storedRows();
  EXPECT_EQ(rows.size(), 300u);
  int pinned = 0;
  for (const StoredClipboardItem& stored : rows) pinned += stored.isPinned ? 1 : 0;
  // The single pin is the change saved after prepareForTermination; the 300 rows stand for the
  // additions before it.
  EXPECT_EQ(pinned, 1);
}
