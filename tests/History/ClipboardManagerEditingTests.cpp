// SPDX-License-Identifier: GPL-3.0-or-later
#include <QBuffer>
#include <QTextBlock>
#include <QTextDocument>

#include "Diagnostics/DebugLog.h"
#include "History/HistoryCategories.h"
#include "History/HistoryEditing.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemorySoundPlayer.h"
#include "Support/SharedSeams.h"
#include "Text/RtfReader.h"
#include "History/HistorySavePipeline.h"

namespace {

// Takes its own copy to sort, so callers can compare two lists by content alone, whatever order
// the history or the store returned them in. Equal strings are kept, so a duplicated row still
// shows up as a difference.
QStringList sorted(QStringList list) {
  list.sort();
  return list;
}

// Keeps the order of the items, so comparing the result with a list of restored ids also checks
// the order in which they came back.
QList<QUuid> idsOf(const ClipboardItemList& items) {
  QList<QUuid> ids;
  for (const ClipboardItemPtr& item : items) ids.append(item->id());
  return ids;
}

}  // namespace

// A history of stored items; reload() starts a new manager on the same store, as a restart does.
class EditingTest : public HistoryTest {
 protected:
  // Puts the same items in the live list and in the store. The limit is lifted first, so a long
  // list such as the 52 items of the undo test stays whole; a test that needs a limit sets it
  // after this call. settle() lets the background save finish, so rows can be checked or removed
  // straight away.
  ClipboardManager& start(const ClipboardItemList& items) {
    ClipboardManager& history = makeManager();
    history.setMaxItems(ClipboardManager::kUnlimited);
    history.setClipboardItems(items);
    history.saves().saveItemsInBackground(items);
    settle();
    return history;
  }

  // Settles before dropping the manager, so that queued writes reach the store and the new manager
  // reads the final state. References obtained from start() or makeManager() point to a destroyed
  // object after this call; compute expected values first and use only the returned reference
  // afterwards.
  ClipboardManager& reload() {
    settle();
    manager.reset();
    return makeManager();
  }

  // The texts of the stored rows, sorted.
  QStringList storedContents() {
    QStringList list;
    // A row without content counts as an empty string here, so it still adds an entry and a stray
    // row cannot go unnoticed.
    for (const StoredClipboardItem& row : storedRows()) list.append(row.content.value_or(QString()));
    return sorted(list);
  }

  // Seven items: two pinned, then a to e, newest first.
  ClipboardItemList seven() {
    return {text("P0", 100, true), text("P1", 200, true), text("a", 10), text("b", 20),
            text("c", 30),         text("d", 40),         text("e", 50)};
  }

  // A case-sensitive substring search over the captured messages. It also returns false when
  // nothing was captured, so a check that a text is absent needs a second check that some expected
  // line is present.
  static bool logMentions(const QString& secret) {
    for (const DebugLogEntry& entry : DebugLogCapture::shared().entries())
      if (entry.message.contains(secret)) return true;
    return false;
  }
};

// ---- deletion and undo
// ----------------------------------------------------------------------------

class DeletionPositions : public EditingTest, public ::testing::WithParamInterface<QList<int>> {};

// Runs one deletion through its full cycle: list, undo stack, trash and store after the deletion,
// then the same four after the undo. For positions {6, 1, 4} the items e, P1 and c leave, the
// trash shows e, c, P1, and the undo returns their ids in that same order while the list is again
// exactly as before.
TEST_P(DeletionPositions, UndoPutsEveryItemBackWhereItStoodAndStoresItAgain) {
  const QList<int> positions = GetParam();
  const ClipboardItemList items = seven();
  ClipboardManager& history = start(items);
  ClipboardItemList deleted;
  QList<QUuid> ids;
  for (int position : positions) {
    // The ids may repeat but the expected deletions may not. For {3, 3} the item b is passed twice
    // to deleteItems(), yet it must be removed once, appear once in the trash and come back once.
    if (!deleted.contains(items.at(position))) deleted.append(items.at(position));
    ids.append(items.at(position)->id());
  }
  // A single position goes through deleteItem() and the others through deleteItems(), so both
  // entry points are held to the same result. The list {3, 3} has two ids and takes the second
  // path.
  if (ids.size() == 1)
    history.editing().deleteItem(ids.first());
  else
    history.editing().deleteItems(ids);

  ClipboardItemList expectedAfter = items;
  for (const ClipboardItemPtr& item : deleted) expectedAfter.removeOne(item);
  EXPECT_EQ(history.clipboardItems(), expectedAfter);
  EXPECT_TRUE(history.editing().canUndo());
  // However many items go in one call, they form one undo step. This is an ASSERT because the
  // trash and undo checks below rely on that single step.
  ASSERT_EQ(history.editing().undoStack().size(), 1);
  // The trash lists the step highest position first.
  ClipboardItemList trashOrder = deleted;
  // The comparison uses the positions in the untouched starting list, because the deleted items no
  // longer have an index in the live one.
  std::sort(trashOrder.begin(), trashOrder.end(),
            [&](const auto& x, const auto& y) { return items.indexOf(x) > items.indexOf(y); });
  EXPECT_EQ(history.editing().trashItems(), trashOrder);
  // Row removal happens in the background, so the store is read only after it has settled.
  settle();
  for (const ClipboardItemPtr& item : deleted) EXPECT_FALSE(storedRow(item->id()));

  const QList<QUuid> restored = history.editing().undoLastDeletion();
  // The comparison without order comes first: if it passes and the next one fails, the items are
  // all there but stand in the wrong places.
  EXPECT_EQ(sorted(contents(history.clipboardItems())), sorted(contents(items)));
  // Compares item pointers, so the undo has to bring back the same objects and not copies with
  // equal content.
  EXPECT_EQ(history.clipboardItems(), items);
  EXPECT_EQ(restored, idsOf(trashOrder));
  EXPECT_FALSE(history.editing().canUndo());
  EXPECT_TRUE(history.editing().trashItems().isEmpty());
  settle();
  for (const ClipboardItemPtr& item : deleted) {
    // Must be an ASSERT: the next line dereferences the optional row.
    ASSERT_TRUE(storedRow(item->id()));
    EXPECT_EQ(storedRow(item->id())->isPinned, item->isPinned());
  }
  // The total catches what the per-item checks cannot: a second row left by the undo, or another
  // row lost along the way.
  EXPECT_EQ(storedRows().size(), size_t(items.size()));
}

// Single items (pinned and not), a multi-selection with items between, the ends, and an
// identifier listed twice.
INSTANTIATE_TEST_SUITE_P(Cases, DeletionPositions,
                         ::testing::Values(QList<int>{2}, QList<int>{0}, QList<int>{2, 5},
                                           QList<int>{6, 1, 4}, QList<int>{0, 6},
                                           QList<int>{3, 3}));

TEST_F(EditingTest, DeletionLeavesEveryBoardAndUndoDoesNotPutItBack) {
  const ClipboardItemList items = seven();
  ClipboardManager& history = start(items);
  std::optional<ClipboardBoard> board = history.categories().createClipboardBoard(QStringLiteral("Work"));
  ASSERT_TRUE(board);
  history.categories().addItemsToClipboardBoard({items.at(2)->id(), items.at(3)->id()}, board->id);
  // The random id matches no item. It must be skipped without stopping the deletion of the real
  // one next to it.
  history.editing().deleteItems({items.at(2)->id(), QUuid::createUuid()});
  ASSERT_EQ(history.clipboardBoards().size(), 1);
  EXPECT_EQ(history.clipboardBoards().first().itemIDs, QList<QUuid>({items.at(3)->id()}));
  history.editing().undoLastDeletion();
  // The item is back in the history, but its board membership is not part of the undo step, so the
  // board still lists only the other item.
  EXPECT_EQ(history.clipboardBoards().first().itemIDs, QList<QUuid>({items.at(3)->id()}));
}

// 52 single deletions make 52 steps, two more than the stack holds, so the steps of items 0 and 1
// are pushed out. Those two can no longer be restored; items 2 to 51 can.
TEST_F(EditingTest, TheUndoStackKeepsTheLatestFiftySteps) {
  ClipboardItemList items;
  for (int i = 0; i < 52; ++i) items.append(text(QStringLiteral("item %1").arg(i), i));
  ClipboardManager& history = start(items);
  captureDebugLog();
  for (const ClipboardItemPtr& item : items) history.editing().deleteItem(item->id());
  EXPECT_EQ(history.editing().undoStack().size(), HistoryEditing::maxUndoStackSize);
  EXPECT_EQ(history.editing().trashItems().size(), 50);
  EXPECT_FALSE(history.editing().trashItems().contains(items.at(0)));
  EXPECT_FALSE(history.editing().trashItems().contains(items.at(1)));
  // The newest step leads the trash, so the item deleted last comes first.
  EXPECT_EQ(history.editing().trashItems().first(), items.last());
  EXPECT_TRUE(debugLogContains(
      QStringLiteral("[ClipboardManager] Pushed 1 item(s) to undo stack. Stack size: 50")));

  for (int i = 0; i < 50; ++i) EXPECT_EQ(history.editing().undoLastDeletion().size(), 1);
  // Deleting all 52 items emptied the list, so its size now equals the number of steps that could
  // be undone.
  EXPECT_EQ(history.clipboardItems().size(), 50);
  EXPECT_FALSE(history.editing().canUndo());
  // Undoing with an empty stack is allowed: it returns an empty list and leaves a log line.
  EXPECT_TRUE(history.editing().undoLastDeletion().isEmpty());
  EXPECT_TRUE(debugLogContains(QStringLiteral("[ClipboardManager] Nothing to undo")));
}

TEST_F(EditingTest, TrashRestoresAndDropsSingleItemsAndTheStoreFollows) {
  const ClipboardItemList items = seven();
  ClipboardManager& history = start(items);
  // These handles are taken while the indexes still match seven(); after the first deletion the
  // same positions would name other items.
  const ClipboardItemPtr b = items.at(3), c = items.at(4), d = items.at(5), p1 = items.at(1);
  history.editing().deleteItems({b->id(), c->id(), d->id()});
  history.editing().deleteItem(p1->id());
  // Steps are listed newest first and, within a step, from the highest old position down: P1 was
  // deleted last, then come d (5), c (4) and b (3).
  ASSERT_EQ(history.editing().trashItems(), ClipboardItemList({p1, d, c, b}));

  // One item out of the middle of the multi-item step: the rest stays undoable.
  EXPECT_EQ(history.editing().restoreFromTrash(c->id()), c->id());
  EXPECT_EQ(history.editing().trashItems(), ClipboardItemList({p1, d, b}));
  // Taking c out shrinks its step to d and b but does not use the step up, so it can still be
  // undone.
  EXPECT_TRUE(history.editing().canUndo());
  EXPECT_EQ(history.clipboardItems().indexOf(c), 3);  // its old place, 4, is past "e" now
  // c has already left the trash, so a second restore finds nothing and returns no id, just as for
  // an id that was never there.
  EXPECT_FALSE(history.editing().restoreFromTrash(c->id()));
  EXPECT_FALSE(history.editing().restoreFromTrash(QUuid::createUuid()));

  history.editing().deleteFromTrashPermanently(d->id());
  // An unknown id must leave the trash as it is.
  history.editing().deleteFromTrashPermanently(QUuid::createUuid());
  EXPECT_EQ(history.editing().trashItems(), ClipboardItemList({p1, b}));
  history.editing().deleteFromTrashPermanently(p1->id());
  EXPECT_EQ(history.editing().undoStack().size(), 1) << "an emptied step disappears";

  // Undo takes what is left of the oldest step.
  EXPECT_EQ(history.editing().undoLastDeletion(), QList<QUuid>({b->id()}));
  EXPECT_FALSE(history.editing().canUndo());

  // The store holds what the history holds; dropped items stay gone after a restart, and the
  // trash does not survive it.
  const QStringList expected = sorted(contents(history.clipboardItems()));
  EXPECT_EQ(expected, sorted({"P0", "a", "b", "c", "e"}));
  // The old manager is gone from here on, which is why the expected texts were collected
  // beforehand. P1 and d were dropped for good and must be missing from both the store and the new
  // list.
  ClipboardManager& restarted = reload();
  EXPECT_EQ(storedContents(), expected);
  EXPECT_EQ(sorted(contents(restarted.clipboardItems())), expected);
  EXPECT_TRUE(restarted.editing().trashItems().isEmpty());
  EXPECT_TRUE(restarted.editing().undoLastDeletion().isEmpty());
}

// e stood at 6. After four deletions only P0, P1 and d are left, so position 6 no longer exists
// and the insert position is capped at 3, the end of the list.
TEST_F(EditingTest, RestoringAfterTheHistoryShrankPutsTheItemAtTheEnd) {
  const ClipboardItemList items = seven();
  ClipboardManager& history = start(items);
  history.editing().deleteItem(items.at(6)->id());
  history.editing().deleteItems({items.at(2)->id(), items.at(3)->id(), items.at(4)->id()});
  EXPECT_EQ(history.editing().restoreFromTrash(items.at(6)->id()), items.at(6)->id());
  EXPECT_EQ(history.clipboardItems().last(), items.at(6));
  EXPECT_EQ(history.clipboardItems().size(), 4);
}

// The second deletion, at 500 ms, starts the second afresh. At 1400 ms the first deletion is
// already more than a second old but the flag still stands; it falls at 1500 ms, exactly 1000 ms
// after the last deletion.
TEST_F(EditingTest, TheDeletionFlagHoldsUntilOneSecondAfterTheLastDeletion) {
  const ClipboardItemList items = seven();
  ClipboardManager& history = start(items);
  history.editing().deleteItem(items.at(2)->id());
  EXPECT_TRUE(history.editing().isDeletingItems());
  clock.advance(500);
  history.editing().deleteItem(items.at(3)->id());
  clock.advance(900);
  EXPECT_TRUE(history.editing().isDeletingItems());
  clock.advance(100);
  EXPECT_FALSE(history.editing().isDeletingItems());

  // Nothing to delete: the flag is still raised for a second, but no step is recorded.
  history.editing().deleteItems({});
  EXPECT_TRUE(history.editing().isDeletingItems());
  // The two steps are the single deletions above; the empty call added none.
  EXPECT_EQ(history.editing().undoStack().size(), 2);
  clock.advance(1000);
  EXPECT_FALSE(history.editing().isDeletingItems());

  // An unknown identifier does nothing at all.
  history.editing().deleteItem(QUuid::createUuid());
  // The flag had already fallen, so a raised flag here could only come from the call with the
  // unknown id.
  EXPECT_FALSE(history.editing().isDeletingItems());
}

TEST_F(EditingTest, UndoStateIsAnnouncedOnEveryChangeOfTheStack) {
  const ClipboardItemList items = seven();
  ClipboardManager& history = start(items);
  SignalCounter spy(&history, &ClipboardManager::undoStateChanged);
  history.editing().deleteItem(items.at(2)->id());
  history.editing().undoLastDeletion();
  history.editing().deleteItem(items.at(2)->id());
  history.editing().deleteFromTrashPermanently(items.at(2)->id());
  // Two pushes, one undo and one permanent removal from the trash each change the stack, which
  // makes four signals.
  EXPECT_EQ(spy.count, 4);
}

// ---- reordering
// ----------------------------------------------------------------------------------

class ReorderTest : public EditingTest {
 protected:
  // Fixes the present at 10:00:10, after the base class has set itself up. The expected dates in
  // these tests are worked out from that instant, so changing it shifts them.
  void SetUp() override {
    EditingTest::SetUp();
    clock.setNow(at(0, 10));
  }
  // Today at 10:mm:ss.
  static QDateTime at(int minute, int second, int ms = 0) {
    return QDateTime(QDate(2026, 3, 2), QTime(10, minute, second, ms));
  }
  // Sets the date directly instead of as an age, because these tests compare dates to the
  // millisecond.
  static ClipboardItemPtr dated(const QString& content, const QDateTime& date,
                                bool pinned = false) {
    ClipboardItem::Basics basics;
    basics.date = date;
    basics.isPinned = pinned;
    return ClipboardItem::initWithText(basics, content);
  }
  // The history after a re-sort and after a restart agree with `expected`.
  void expectOrderSurvives(const QStringList& expected) {
    // Sorts a copy, so the live list is not touched by the check. Passing means that the dates and
    // pins alone reproduce the order, which matters because a restart rebuilds the list by
    // sorting. The call ends with reload(), so the caller's manager reference is dead afterwards
    // and this has to be the last step of a test.
    ClipboardItemList resorted = manager->clipboardItems();
    ClipboardManager::sortByHistoryOrder(resorted);
    EXPECT_EQ(contents(resorted), expected);
    EXPECT_EQ(contents(reload().clipboardItems()), expected);
  }
};

// Both positions index the whole list, pinned items included. The destination is where the item
// stands after the move: from 1 to 4, u0 ends at index 4, behind u3.
struct MoveCase {
  int source;
  int destination;
  QStringList order;
  QDateTime date;  // of the moved item
};

class ReorderMoves : public ReorderTest, public ::testing::WithParamInterface<MoveCase> {};

// With the clock at 10:00:10, a move to the top gives 10:00:11, and a move to the bottom gives
// u3's 09:59:40 less 60 s, 09:58:40. Between two neighbours the item gets the midpoint: 10:00:09
// and 10:00:00 give 10:00:04.500.
TEST_P(ReorderMoves, TheMovedItemGetsADateThatKeepsItsPlace) {
  const MoveCase& c = GetParam();
  // The unpinned section, newest first: u0 10:00:09, u1 10:00:00, u2 09:59:50, u3 09:59:40.
  ClipboardManager& history =
      start({dated("pin", at(0, 5), true), dated("u0", at(0, 9)), dated("u1", at(0, 0)),
             dated("u2", QDateTime(QDate(2026, 3, 2), QTime(9, 59, 50))),
             dated("u3", QDateTime(QDate(2026, 3, 2), QTime(9, 59, 40)))});
  // Fetched before the move. The date check below reads this same object, so the move has to
  // change the item in place and not put a new one in the list.
  const ClipboardItemPtr moved = history.clipboardItems().at(c.source);
  // The counters are connected after start(), so they count only what the move itself emits.
  SignalCounter published(&history, &ClipboardManager::clipboardItemsChanged);
  SignalCounter displayed(&history, &ClipboardManager::displayItemsChanged);
  history.editing().moveItem(c.source, c.destination);
  EXPECT_EQ(contents(history.clipboardItems()), c.order);
  EXPECT_EQ(published.count, 1) << "a move is one change of the list";
  EXPECT_EQ(displayed.count, 1);
  EXPECT_EQ(moved->date(), c.date);
  EXPECT_FALSE(moved->isPinned());
  expectOrderSurvives(c.order);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReorderMoves,
    ::testing::Values(
        // To the top of its section: now + 1 s.
        MoveCase{
            4, 1, {"pin", "u3", "u0", "u1", "u2"}, QDateTime(QDate(2026, 3, 2), QTime(10, 0, 11))},
        // To the bottom: the upper neighbour's date - 60 s.
        MoveCase{
            1, 4, {"pin", "u1", "u2", "u3", "u0"}, QDateTime(QDate(2026, 3, 2), QTime(9, 58, 40))},
        // Between 10:00:00 and 09:59:50: the midpoint.
        MoveCase{
            4, 3, {"pin", "u0", "u1", "u3", "u2"}, QDateTime(QDate(2026, 3, 2), QTime(9, 59, 55))},
        // Between 10:00:09 and 10:00:00: the midpoint, to the millisecond.
        MoveCase{4,
                 2,
                 {"pin", "u0", "u3", "u1", "u2"},
                 QDateTime(QDate(2026, 3, 2), QTime(10, 0, 4, 500))}));

// u0 at 10:00:00.600 and u1 at 10:00:00.000 are too close for a midpoint date. The whole unpinned
// section is dated again instead: the first item gets the current time and each later one is ten
// seconds older, giving 10:00:10, 10:00:00 and 09:59:50.
TEST_F(ReorderTest, NeighboursWithinOneSecondRespaceTheWholeSectionAndSaveIt) {
  ClipboardManager& history =
      start({dated("pin", at(0, 5), true), dated("u0", at(0, 0, 600)), dated("u1", at(0, 0, 0)),
             dated("u2", at(0, 0, 300)) /* out of order in the list on purpose */});
  history.editing().moveItem(3, 2);  // u2 between u0 and u1, 0.6 s apart
  EXPECT_EQ(contents(history.clipboardItems()), QStringList({"pin", "u0", "u2", "u1"}));
  EXPECT_EQ(history.clipboardItems().at(1)->date(), at(0, 10));
  EXPECT_EQ(history.clipboardItems().at(2)->date(), at(0, 0));
  EXPECT_EQ(history.clipboardItems().at(3)->date(), QDateTime(QDate(2026, 3, 2), QTime(9, 59, 50)));
  EXPECT_EQ(history.clipboardItems().at(0)->date(), at(0, 5))
      << "the other section keeps its dates";
  settle();
  // u1 was not the item being moved, yet its date changed too. Its row has to be saved as well, or
  // a restart would sort it by the old date.
  EXPECT_EQ(storedRow(history.clipboardItems().at(3)->id())->date,
            QDateTime(QDate(2026, 3, 2), QTime(9, 59, 50)));
  expectOrderSurvives({"pin", "u0", "u2", "u1"});
}

TEST_F(ReorderTest, InvalidMovesAndTheEndsChangeNothingAndSaySo) {
  ClipboardManager& history = start({dated("pin", at(0, 5), true), dated("u0", at(0, 0)),
                                     dated("u1", QDateTime(QDate(2026, 3, 2), QTime(9, 0)))});
  captureDebugLog();
  const ClipboardItemList before = history.clipboardItems();
  // The dates are copied out because the saved list shares its item objects with the history: a
  // date changed in place would change there too, and comparing the lists would not show it.
  const QList<QDateTime> dates = {before.at(0)->date(), before.at(1)->date(), before.at(2)->date()};
  // In a list of three these are a move onto itself, a source before and past the ends, and a
  // destination past and before them. Valid indexes are 0 to 2.
  for (auto [source, destination] :
       std::vector<std::pair<int, int>>{{1, 1}, {-1, 0}, {3, 0}, {0, 3}, {0, -1}})
    history.editing().moveItem(source, destination);
  EXPECT_TRUE(debugLogContains(QStringLiteral(
      "[ClipboardManager] Invalid move operation: source=3, destination=0, count=3")));
  // The pin stands at 0 and u1 at 2, so moving further outward is a harmless request that is
  // logged and ignored.
  history.editing().moveItemUp(before.at(0)->id());
  EXPECT_TRUE(debugLogContains(QStringLiteral("[ClipboardManager] Item is already at the top")));
  history.editing().moveItemDown(before.at(2)->id());
  EXPECT_TRUE(debugLogContains(QStringLiteral("[ClipboardManager] Item is already at the bottom")));
  const QUuid unknown = QUuid::createUuid();
  history.editing().moveItemUp(unknown);
  EXPECT_TRUE(
      debugLogContains(QStringLiteral("[ClipboardManager] Could not find item to move up: ") +
                       DebugLog::idText(unknown)));
  EXPECT_EQ(history.clipboardItems(), before);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(before.at(i)->date(), dates.at(i));
}

// The first step up takes u1 from 2 to 1, the top of its section. The second puts it above the pin
// at 0, but crossing the section border does not pin it. That place holds only until a re-sort,
// which puts pinned items first, so u1 is moved down again before the order is checked.
TEST_F(ReorderTest, MovingTheFirstUnpinnedItemUpKeepsItUnpinnedAtTheTopOfItsSection) {
  ClipboardManager& history = start({dated("pin", at(0, 5), true), dated("u0", at(0, 0)),
                                     dated("u1", QDateTime(QDate(2026, 3, 2), QTime(9, 0)))});
  const ClipboardItemPtr u1 = history.clipboardItems().at(2);
  history.editing().moveItemUp(u1->id());
  history.editing().moveItemUp(u1->id());
  EXPECT_EQ(contents(history.clipboardItems()), QStringList({"u1", "pin", "u0"}));
  EXPECT_FALSE(u1->isPinned());
  // One second past the clock's 10:00:10. The second move up gives the same date again, as the
  // item is still the newest of the unpinned ones.
  EXPECT_EQ(u1->date(), at(0, 11));
  history.editing().moveItemDown(u1->id());
  EXPECT_EQ(contents(history.clipboardItems()), QStringList({"pin", "u1", "u0"}));
  expectOrderSurvives({"pin", "u1", "u0"});
}

// ---- editing
// -------------------------------------------------------------------------------------

TEST_F(EditingTest, AnEditKeepsTheItemsIdentityAndItsRow) {
  ClipboardItem::Basics basics;
  basics.date = clock.now().addSecs(-300);
  basics.isPinned = true;
  basics.sourceAppBundleIdentifier = QStringLiteral("org.gnome.TextEditor");
  const QUuid category = QUuid::createUuid();
  const ClipboardItemPtr old = ClipboardItem::initWithText(
      basics, QStringLiteral("old text"), std::nullopt,
      QUrl(QStringLiteral("https://example.org/a")), category, QByteArray("icon"));
  // The tag and the device describe the item and must survive the edit.
  old->setCustomTag(QStringLiteral("work"));
  old->setSourceDevice(QStringLiteral("laptop"));
  // The representations and the recognised text set here belong to the old text, so the edited
  // item must not carry them over.
  old->setRawPasteboardRepresentations(PasteboardRepresentations{{"com.example.private", "x"}});
  old->setExtractedTextCache(QStringLiteral("recognised"));
  ClipboardManager& history = start({text("newer", 10), old, text("older", 900)});

  // The text has spaces in front and a line break at the end; it must be kept exactly as typed,
  // without trimming.
  history.editing().editClipboardItem(old, QStringLiteral("  new text\n"), std::nullopt);
  // The edited item has to stand between the same neighbours, so an edit does not move it to the
  // top.
  const ClipboardItemPtr edited = history.clipboardItems().at(1);
  ASSERT_NE(edited, old) << "a fresh object takes the old one's place";
  EXPECT_EQ(edited->id(), old->id());
  EXPECT_EQ(edited->content(), QStringLiteral("  new text\n"));
  EXPECT_EQ(edited->date(), old->date());
  EXPECT_TRUE(edited->isPinned());
  EXPECT_EQ(edited->categoryId(), category);
  EXPECT_EQ(edited->customTag(), QStringLiteral("work"));
  EXPECT_EQ(edited->sourceDevice(), QStringLiteral("laptop"));
  EXPECT_EQ(edited->sourceURL(), old->sourceURL());
  EXPECT_EQ(edited->sourceAppIconData(), QByteArray("icon"));
  EXPECT_EQ(edited->sourceAppBundleIdentifier(), old->sourceAppBundleIdentifier());
  EXPECT_FALSE(edited->rawPasteboardRepresentations());
  EXPECT_FALSE(edited->extractedTextCache());
  EXPECT_FALSE(edited->rtfData());
  // The displayed list must hold the new object as well; otherwise the view would go on showing
  // the old text.
  EXPECT_EQ(history.displayItems().at(1), edited);

  settle();
  // The edit keeps the id, so it has to replace the row and not add a second one beside it.
  EXPECT_EQ(rowCount(old->id()), 1);
  EXPECT_EQ(storedRow(old->id())->content, QStringLiteral("  new text\n"));
  EXPECT_EQ(storedRows().size(), 3u);
}

// One combination of an item with or without RTF and an editor that delivers RTF or none, with the
// source the result must come from. The name becomes part of the test name, so it may contain only
// letters, digits and underscores.
struct RtfCase {
  const char* name;
  bool oldHasRtf;
  bool editorRtf;
  enum { editor, generated, none } expected;
};

class EditRtfRule : public EditingTest, public ::testing::WithParamInterface<RtfCase> {};

// RTF from the editor is stored as it is, also for an item that was plain. Without it, an item
// that had RTF gets new RTF made from the edited text, and a plain item stays plain.
TEST_P(EditRtfRule, ChoosesTheEditorsRtfThenGeneratedRtfThenNone) {
  const RtfCase& c = GetParam();
  ClipboardItem::Basics basics;
  const std::optional<QByteArray> oldRtf =
      c.oldHasRtf ? std::optional<QByteArray>(QByteArray("{\\rtf1\\ansi {\\b old}\\par}"))
                  : std::nullopt;
  const ClipboardItemPtr old = ClipboardItem::initWithText(basics, QStringLiteral("old"), oldRtf);
  ClipboardManager& history = start({old});
  const QByteArray editorRtf("{\\rtf1\\ansi {\\i edited}\\par}");
  history.editing().editClipboardItem(old, QStringLiteral("first line\nsecond {line}"),
                            c.editorRtf ? std::optional<QByteArray>(editorRtf) : std::nullopt);
  const std::optional<QByteArray> rtf = history.clipboardItems().first()->rtfData();
  switch (c.expected) {
    case RtfCase::editor:
      EXPECT_EQ(rtf, editorRtf);
      break;
    case RtfCase::none:
      EXPECT_FALSE(rtf);
      break;
    case RtfCase::generated: {
      ASSERT_TRUE(rtf);
      // The text has a line break and braces on purpose. Braces are control characters in RTF, so
      // the generated RTF must escape them or they would be lost when read back.
      EXPECT_EQ(RtfReader::toPlainText(*rtf).text, QStringLiteral("first line\nsecond {line}"));
      QTextDocument document;
      ASSERT_TRUE(RtfReader::read(*rtf, &document).ok());
      // The first fragment of the first block carries the format of the start of the text. The old
      // RTF had bold text, so bold here would mean that old formatting leaked in.
      const QTextCharFormat format = document.begin().begin().fragment().charFormat();
      EXPECT_EQ(format.font().pointSizeF(), 13.0);
      EXPECT_FALSE(format.font().bold()) << "the old formatting is not carried over";
      break;
    }
  }
  settle();
  // The row must match the item in all cases, including having no RTF when the item has none.
  EXPECT_EQ(storedRow(old->id())->rtfData, rtf);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditRtfRule,
                         ::testing::Values(RtfCase{"editorWins", true, true, RtfCase::editor},
                                           RtfCase{"editorOnPlain", false, true, RtfCase::editor},
                                           RtfCase{"regenerated", true, false, RtfCase::generated},
                                           RtfCase{"staysPlain", false, false, RtfCase::none}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three refusals, each with its own log line: text of nothing but whitespace, an image item that
// has no text, and an item that is not in the history. None may emit a change or touch the list.
TEST_F(EditingTest, RefusedEditsChangeNothing) {
  const ClipboardItemPtr plain = text("keep me", 10);
  const ClipboardItemPtr image =
      ClipboardItem::initWithImage({}, QImage(4, 4, QImage::Format_RGB32));
  const ClipboardItemPtr gone = text("gone", 20);
  ClipboardManager& history = start({plain, image});
  captureDebugLog();
  SignalCounter spy(&history, &ClipboardManager::clipboardItemsChanged);
  history.editing().editClipboardItem(plain, QStringLiteral(" \n\t "), std::nullopt);
  history.editing().editClipboardItem(image, QStringLiteral("text"), std::nullopt);
  history.editing().editClipboardItem(gone, QStringLiteral("text"), std::nullopt);
  EXPECT_EQ(spy.count, 0);
  EXPECT_EQ(history.clipboardItems(), ClipboardItemList({plain, image}));
  EXPECT_TRUE(debugLogContains(QStringLiteral("❌ Cannot save empty text")));
  EXPECT_TRUE(debugLogContains(QStringLiteral("❌ Cannot edit non-text clipboard item")));
  EXPECT_TRUE(debugLogContains(QStringLiteral("❌ Clipboard item not found in array")));
  settle();
  // The unknown item was never stored, so a row here would mean that the refused edit had saved
  // it.
  EXPECT_FALSE(storedRow(gone->id()));
}

// Having text content is what makes an item editable: an image with a caption is accepted, and so
// is a text item whose content is empty, while a bare image is refused.
TEST_F(EditingTest, AnImageItemWithTextKeepsItsImageBytesAndAnEmptyTextCanBeFilled) {
  QImage picture(3, 2, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QByteArray png;
  {
    // The inner block ends the buffer's use of the byte array before the bytes are handed to the
    // item and compared later.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
  }
  const ClipboardItemPtr withImage = ClipboardItem::initWithRepresentations(
      {}, PasteboardRepresentations{{"com.example.shape", "raw"}}, QStringLiteral("caption"),
      std::nullopt, png, QStringLiteral("png"));
  const ClipboardItemPtr empty = ClipboardItem::initWithText({}, QString());
  ClipboardManager& history = start({withImage, empty});
  ASSERT_TRUE(withImage->isImage());

  history.editing().editClipboardItem(withImage, QStringLiteral("new caption"), std::nullopt);
  history.editing().editClipboardItem(empty, QStringLiteral("filled"), std::nullopt);
  const ClipboardItemPtr edited = history.clipboardItems().at(0);
  EXPECT_EQ(edited->content(), QStringLiteral("new caption"));
  // The image must keep its original bytes: encoding it again could change them even if the
  // picture looked the same.
  EXPECT_EQ(edited->originalImageData(), png);
  EXPECT_EQ(edited->originalImageFormat(), QStringLiteral("png"));
  EXPECT_EQ(edited->storedImageDataSize(), png.size());
  EXPECT_FALSE(edited->rawPasteboardRepresentations());
  // The size shows that the edited item can still decode its picture from the bytes it kept.
  EXPECT_EQ(edited->image().size(), QSize(3, 2));
  EXPECT_EQ(history.clipboardItems().at(1)->content(), QStringLiteral("filled"));
}

// ---- splitting
// -----------------------------------------------------------------------------------

struct SplitCase {
  const char* name;
  QString text;
  QString delimiter;
  // The cases fill these four flags by position, so their order here must match the values in the
  // list below.
  bool trim, skipEmpty, ignoreCase, keepDelimiter;
  QStringList pieces;
};

// The split is a static function that works on plain strings, so these cases need no manager,
// store or clock.
class SplitPieces : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPieces, CutsTheTextAsTheOptionsSay) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(HistoryEditing::splitPieces(c.text, c.delimiter, c.trim, c.skipEmpty, c.ignoreCase,
                                          c.keepDelimiter),
            c.pieces);
}

// Cuts come first, then trimming, then the empty check: " a , ,\tb " gives a, an empty piece and
// b, and skipping leaves a and b. A kept delimiter ends the piece before it, in the spelling of
// the option and not of the text, so "aXb" cut at "x" gives "ax" and "b". A kept line break is
// trimmed away again.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitPieces,
    ::testing::Values(
        SplitCase{"ignoreCase", "aXbxc", "x", false, false, true, false, {"a", "b", "c"}},
        SplitCase{"matchCase", "aXbxc", "x", false, false, false, false, {"aXb", "c"}},
        SplitCase{"keepTypedDelimiter", "aXb", "x", false, false, true, true, {"ax", "b"}},
        SplitCase{
            "keepLineBreakThenTrim", "a\nb\n c", "\n", true, false, false, true, {"a", "b", "c"}},
        SplitCase{"leadingDelimiterKeepsEmpty",
                  ",a,,b",
                  ",",
                  false,
                  false,
                  false,
                  false,
                  {"", "a", "", "b"}},
        SplitCase{"skipEmpty", ",a,,b,", ",", false, true, false, false, {"a", "b"}},
        SplitCase{"trimThenSkip", " a , ,\tb ", ",", true, true, false, false, {"a", "b"}},
        SplitCase{"noDelimiter", "a b", ";", true, true, false, false, {"a b"}},
        SplitCase{"regexCharactersAreLiteral",
                  "a.*b.*c",
                  ".*",
                  false,
                  false,
                  true,
                  false,
                  {"a", "b", "c"}},
        SplitCase{"markerTextIsNotADelimiter",
                  "a|||SPLIT_MARKER|||b;c",
                  ";",
                  false,
                  false,
                  true,
                  false,
                  {"a|||SPLIT_MARKER|||b", "c"}},
        SplitCase{"nothingLeft", " , ", ",", true, true, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The original is pinned and has RTF, a link, a category, an icon and a tag, so that each loss in
// the pieces is a real one. The second piece is itself a link, but it too must come out as a plain
// new item.
TEST_F(EditingTest, SplitPutsFreshPlainPiecesInTheOldPlaceAndStoresExactlyThem) {
  ClipboardItem::Basics basics;
  basics.date = clock.now().addSecs(-60);
  basics.isPinned = true;
  basics.sourceAppBundleIdentifier = QStringLiteral("org.gnome.TextEditor");
  const ClipboardItemPtr original = ClipboardItem::initWithText(
      basics, QStringLiteral("one\nhttps://example.org/two\nthree"), QByteArray("{\\rtf1 x}"),
      QUrl(QStringLiteral("https://example.org")), QUuid::createUuid(), QByteArray("icon"));
  original->setCustomTag(QStringLiteral("tag"));
  MemorySoundPlayer sounds;
  SoundPlayer::setShared(&sounds);
  // The history goes before the player it was given, also when an ASSERT ends the test early.
  ScopedRestore restore([&] {
    // The manager has to go while the player still exists, so these two lines must stay in this
    // order.
    manager.reset();
    SoundPlayer::setShared(nullptr);
  });
  ClipboardManager& history = start({text("pinned", 5, true), original, text("after", 100)});
  ClipboardItemList queued;
  int queueCalls = 0;
  history.editing().setSplitLinkPreviewQueue([&](const ClipboardItemList& items) {
    queued = items;
    ++queueCalls;
  });

  history.editing().splitItem(original, QStringLiteral("\n"), true, true, false, false);
  EXPECT_EQ(contents(history.clipboardItems()),
            QStringList({"pinned", "one", "https://example.org/two", "three", "after"}));
  for (int i = 1; i <= 3; ++i) {
    const ClipboardItemPtr piece = history.clipboardItems().at(i);
    EXPECT_NE(piece->id(), original->id());
    EXPECT_FALSE(piece->isPinned());
    EXPECT_FALSE(piece->categoryId());
    EXPECT_FALSE(piece->rtfData());
    EXPECT_FALSE(piece->sourceAppIconData());
    EXPECT_FALSE(piece->sourceURL());
    EXPECT_FALSE(piece->customTag());
    // The source application's identifier is the one detail of the original that these checks
    // expect to pass on to the pieces.
    EXPECT_EQ(piece->sourceAppBundleIdentifier(), QStringLiteral("org.gnome.TextEditor"));
    // Dated now, each a millisecond older than the piece before it (the order survives a sort).
    EXPECT_EQ(piece->date(), clock.now().addMSecs(-(i - 1)));
  }
  // The sound says the split is kept: not before the store holds it.
  EXPECT_TRUE(sounds.played.isEmpty());
  // The store works in the background, so the test waits for the sound. Once it has played, the
  // exchange is done and the original's row must already be gone, which the next line checks
  // without settling.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !sounds.played.isEmpty(); }));
  EXPECT_FALSE(storedRow(original->id()));
  EXPECT_EQ(sounds.played.size(), 1);

  // The pieces go to the link-preview queue half a second later.
  EXPECT_EQ(queueCalls, 0);
  // Moves the test clock forward; the delay does not pass in real time.
  clock.advance(500);
  EXPECT_EQ(queueCalls, 1);
  EXPECT_EQ(queued.size(), 3);

  settle();
  EXPECT_EQ(storedContents(),
            sorted({"pinned", "one", "https://example.org/two", "three", "after"}));
  EXPECT_FALSE(storedRow(original->id()));
  EXPECT_EQ(sorted(contents(reload().clipboardItems())),
            sorted({"pinned", "one", "https://example.org/two", "three", "after"}));
  SoundPlayer::setShared(nullptr);
}

// A split the store refused plays no sound (the pieces are not kept on disk).
TEST_F(EditingTest, ASplitTheStoreRefusedPlaysNoSound) {
  MemorySoundPlayer sounds;
  SoundPlayer::setShared(&sounds);
  ScopedRestore restore([&] {
    manager.reset();
    SoundPlayer::setShared(nullptr);
  });
  const ClipboardItemPtr original = text("kept,refused-piece", 10);
  ClipboardManager& history = start({original});
  // The trigger is added after start(), so the starting rows are already in place. It refuses only
  // a row whose content is exactly the second piece; the first piece alone would be accepted.
  ASSERT_TRUE(execOnStore(QStringLiteral(
      "CREATE TRIGGER refuse_piece BEFORE INSERT ON ClipboardItem WHEN NEW.content = "
      "'refused-piece' BEGIN SELECT RAISE(ABORT, 'refused piece'); END;")));
  history.editing().splitItem(original, QStringLiteral(","), true, true, false, false);
  // The live list shows both pieces although the store will refuse one, so the silence checked
  // below is about the store and not about a split that never ran.
  ASSERT_EQ(history.clipboardItems().size(), 2);
  settle();
  // One failed insert has to undo the whole exchange: the original's row stays, so a restart still
  // finds the full text.
  EXPECT_TRUE(storedRow(original->id()));
  EXPECT_TRUE(sounds.played.isEmpty());
}

// Replacing the original by six pieces makes eight items, and the limit of five cuts the list.
// Rows for the pieces that were cut off must not remain, or they would come back at the next
// start.
TEST_F(EditingTest, SplitThatOutgrowsTheLimitStoresOnlyThePiecesTheHistoryKept) {
  const ClipboardItemPtr original = text("1,2,3,4,5,6", 60);
  ClipboardManager& history = start({text("newest", 1), original, text("oldest", 120)});
  // Has to follow start(), which sets the limit to unlimited.
  history.setMaxItems(5);
  history.editing().splitItem(original, QStringLiteral(","), true, true, false, false);
  ASSERT_EQ(history.clipboardItems().size(), 5);
  // Collected before the reload, because the reference to the history does not survive it.
  const QStringList kept = sorted(contents(history.clipboardItems()));
  EXPECT_EQ(sorted(contents(reload().clipboardItems())), kept);
  EXPECT_EQ(storedContents(), kept);
}

TEST_F(EditingTest, RefusedSplitsChangeNothing) {
  const ClipboardItemPtr item = text("a,b", 10);
  const ClipboardItemPtr empty = ClipboardItem::initWithText({}, QString());
  const ClipboardItemPtr gone = text("x,y", 20);
  ClipboardManager& history = start({item, empty});
  captureDebugLog();
  SignalCounter spy(&history, &ClipboardManager::clipboardItemsChanged);
  history.editing().splitItem(item, QString(), true, true, false, false);
  history.editing().splitItem(empty, QStringLiteral(","), true, true, false, false);
  // The delimiter is the whole text, so the cut leaves two empty pieces; both are skipped and
  // nothing remains to replace the item with.
  history.editing().splitItem(item, QStringLiteral("a,b"), true, true, false, false);
  history.editing().splitItem(gone, QStringLiteral(","), true, true, false, false);
  EXPECT_EQ(spy.count, 0);
  EXPECT_TRUE(
      debugLogContains(QStringLiteral("[ClipboardManager] Cannot split item - empty delimiter")));
  EXPECT_TRUE(
      debugLogContains(QStringLiteral("[ClipboardManager] Cannot split item - no text content")));
  EXPECT_TRUE(
      debugLogContains(QStringLiteral("[ClipboardManager] No valid parts after splitting")));
  EXPECT_TRUE(debugLogContains(
      QStringLiteral("[ClipboardManager] Original item not found in clipboard items")));
}

// ---- merging
// -------------------------------------------------------------------------------------

TEST_F(EditingTest, MergeReplacesTheSourcesByOneItemAtTheTopInOneExchange) {
  ClipboardItem::Basics basics;
  basics.date = clock.now().addSecs(-30);
  basics.sourceAppBundleIdentifier = QStringLiteral("org.example.Notes");
  const QUuid category = QUuid::createUuid();
  // The first text has a category, a link, an icon, RTF and a tag, so the checks below can tell
  // which of them a merged item takes over.
  const ClipboardItemPtr a = ClipboardItem::initWithText(
      basics, QStringLiteral("A"), QByteArray("{\\rtf1 A}"),
      QUrl(QStringLiteral("https://a.example")), category, QByteArray("icon"));
  a->setCustomTag(QStringLiteral("tag"));
  const ClipboardItemPtr b = text("B", 40, true);
  const ClipboardItemPtr c = text("C", 50);
  const ClipboardItemPtr image =
      ClipboardItem::initWithImage({}, QImage(2, 2, QImage::Format_RGB32));
  // In the history b stands before a, while the selection below starts with a. The merged text
  // must follow the selection, not the history.
  ClipboardManager& history = start({text("pinned", 1, true), b, a, text("other", 45), c, image});

  // Shown as A, B, C (a filtered list's order), with an image among the selection.
  const ClipboardItemPtr merged = HistoryEditing::makeMergedItem({a, image, b, c});
  ASSERT_TRUE(merged);
  // The texts are joined with line breaks in selection order; the image has no text and adds
  // nothing, not even an empty line.
  EXPECT_EQ(merged->content(), QStringLiteral("A\nB\nC"));
  EXPECT_EQ(merged->categoryId(), category);
  EXPECT_EQ(merged->sourceAppBundleIdentifier(), QStringLiteral("org.example.Notes"));
  EXPECT_EQ(merged->sourceURL(), a->sourceURL());
  // b is pinned but is not the first text, so its pin does not count.
  EXPECT_FALSE(merged->isPinned());
  EXPECT_FALSE(merged->rtfData());
  EXPECT_FALSE(merged->sourceAppIconData());
  EXPECT_FALSE(merged->customTag());
  EXPECT_FALSE(merged->isConcealed());

  // The image's id is passed too, so it leaves the history with the three texts although the
  // merged item holds nothing of it.
  history.editing().mergeItems(merged, {a->id(), image->id(), b->id(), c->id()});
  EXPECT_EQ(contents(history.clipboardItems()), QStringList({"A\nB\nC", "pinned", "other"}));
  settle();
  EXPECT_EQ(storedContents(), sorted({"A\nB\nC", "pinned", "other"}));
  EXPECT_EQ(sorted(contents(reload().clipboardItems())), sorted({"A\nB\nC", "pinned", "other"}));
}

TEST_F(EditingTest, MergedItemTakesThePinOfTheFirstTextAndNeedsTwoTexts) {
  const ClipboardItemPtr pinned = text("first", 10, true);
  const ClipboardItemPtr image =
      ClipboardItem::initWithImage({}, QImage(2, 2, QImage::Format_RGB32));
  // The image does not count, so only one text is left and there is nothing to merge; the result
  // is null, as it is for an empty selection.
  EXPECT_FALSE(HistoryEditing::makeMergedItem({pinned, image}));
  EXPECT_FALSE(HistoryEditing::makeMergedItem({}));
  const ClipboardItemPtr merged = HistoryEditing::makeMergedItem({pinned, text("second")});
  ASSERT_TRUE(merged);
  EXPECT_TRUE(merged->isPinned());

  // Pinned or not, the merged item stands first until the next re-sort.
  ClipboardManager& history = start({text("top pinned", 1, true), text("second"), pinned});
  history.editing().mergeItems(merged, {pinned->id(), history.clipboardItems().at(1)->id()});
  EXPECT_EQ(contents(history.clipboardItems()), QStringList({"first\nsecond", "top pinned"}));
}

// ---- concealed content
// ----------------------------------------------------------------------------

TEST_F(EditingTest, ConcealedTextStaysOutOfTheLogAndItsPiecesAndMergesStayConcealed) {
  const QString secret = QStringLiteral("hunter2-secret,part-two");
  ClipboardItem::Basics basics;
  basics.isConcealed = true;
  const ClipboardItemPtr concealed =
      ClipboardItem::initWithText(basics, secret, QByteArray("{\\rtf1 hunter2-secret}"));
  ClipboardManager& history = start({concealed, text("plain", 10)});
  captureDebugLog();

  // From here the concealed item goes through deletion, undo, restore, move, edit and split, so
  // each of these has a chance to write its text to the log.
  history.editing().deleteItem(concealed->id());
  history.editing().undoLastDeletion();
  history.editing().deleteItem(concealed->id());
  history.editing().restoreFromTrash(concealed->id());
  // Puts the plain item at 0 and the concealed one at 1, which is where the edited item and its
  // pieces are looked up below.
  history.editing().moveItem(0, 1);
  history.editing().editClipboardItem(concealed, secret + QStringLiteral(",more-secret"), std::nullopt);
  const ClipboardItemPtr edited = history.clipboardItems().at(1);
  EXPECT_TRUE(edited->isConcealed());
  history.editing().splitItem(edited, QStringLiteral(","), true, true, false, false);
  // The edited text has two commas and splits into three pieces; with the plain item that makes
  // four.
  ASSERT_EQ(history.clipboardItems().size(), 4);
  // Skips the plain item at 0, which is not concealed.
  for (const ClipboardItemPtr& piece : history.clipboardItems().mid(1))
    EXPECT_TRUE(piece->isConcealed()) << piece->content()->toStdString();

  // Merges a concealed piece with the plain item; the result contains the concealed text, so it
  // must be concealed as well.
  const ClipboardItemPtr merged = HistoryEditing::makeMergedItem(
      {history.clipboardItems().at(1), history.clipboardItems().at(0)});
  ASSERT_TRUE(merged);
  EXPECT_TRUE(merged->isConcealed());

  EXPECT_FALSE(logMentions(QStringLiteral("hunter2")));
  EXPECT_FALSE(logMentions(QStringLiteral("part-two")));
  EXPECT_FALSE(logMentions(QStringLiteral("more-secret")));
  // Shows that the capture was running and that the item was logged in its masked form, which
  // gives the three absence checks their meaning.
  EXPECT_TRUE(debugLogContains(QStringLiteral("<concealed text, ")));
}

// Loading the history writes a line per row; a concealed row shows only its size there.
TEST_F(EditingTest, LoadingAConcealedRowLogsItsSizeNotItsText) {
  ClipboardItem::Basics basics;
  basics.isConcealed = true;
  start({ClipboardItem::initWithText(basics, QStringLiteral("hunter2-on-load")),
         text("plain row", 10)});
  // Starts after the first manager has stored the rows, so the captured lines come from the
  // reload.
  captureDebugLog();
  reload();
  EXPECT_FALSE(logMentions(QStringLiteral("hunter2")));
  // The concealed text has 15 characters, and that count is all the log may reveal.
  EXPECT_TRUE(debugLogContains(QStringLiteral("<concealed, 15 characters>")));
  // An ordinary row still shows its text, so the masking depends on the flag and not on loading as
  // such.
  EXPECT_TRUE(debugLogContains(QStringLiteral("plain row")));
}

// An edit drops the old text's other representations and recognised text, also from the row: a
// restart must not bring back HTML of the text that was replaced.
TEST_F(EditingTest, EditedRowLosesTheOldTextsRepresentationsAfterARestart) {
  const ClipboardItemPtr item = text("old words", 10);
  // Set before start(), so the HTML and the recognised text are part of the row when the edit
  // comes. Otherwise their absence after the restart would prove nothing.
  item->setRawPasteboardRepresentations(
      PasteboardRepresentations{{QStringLiteral("public.html"), QByteArray("<b>old words</b>")}});
  item->setExtractedTextCache(QStringLiteral("old recognised"));
  ClipboardManager& history = start({item});
  history.editing().editClipboardItem(history.clipboardItems().at(0), QStringLiteral("new words"),
                            std::nullopt);
  ClipboardManager& restarted = reload();
  ASSERT_EQ(restarted.clipboardItems().size(), 1);
  const ClipboardItemPtr loaded = restarted.clipboardItems().at(0);
  EXPECT_EQ(loaded->id(), item->id());
  EXPECT_EQ(*loaded->content(), QStringLiteral("new words"));
  // Having no representations at all is as good as having some without HTML. The message
  // dereferences the optional, which works because it is built only on failure, and failure means
  // that there is a value.
  EXPECT_FALSE(loaded->rawPasteboardRepresentations().has_value() &&
               loaded->rawPasteboardRepresentations()->contains(QStringLiteral("public.html")))
      << loaded->rawPasteboardRepresentations()->keys().join(QLatin1Char(',')).toStdString();
  EXPECT_FALSE(loaded->extractedTextCache().has_value());
}

// Concealing cuts the item's tie to its preview and drops its recognised text, first in memory,
// then in the row. The preview itself is deleted only if no other item uses it, so the test runs
// once with the link to itself and once sharing it.
TEST_F(HistoryTest, ConcealingAnItemDropsItsLinkPreviewAndRecognisedText) {
  struct Case {
    const char* name;
    bool linkAlsoInAPlainItem;
  };
  for (const Case& c : {Case{"own link", false}, Case{"link shared with a plain item", true}}) {
    SCOPED_TRACE(c.name);
    // Both cases run in one test body, so each starts from an empty folder. The manager goes
    // before the stack it works on, and both before the files are removed.
    manager.reset();
    stack.reset();
    QDir(productFolder()).removeRecursively();
    ASSERT_TRUE(loadStack());
    const QString url = QStringLiteral("https://example.org/reset?token=s3cr3t");
    StoredLinkPreview preview;
    preview.canonicalURL = url;
    preview.title = QStringLiteral("Reset your password");
    stack->mainConnection().insert(preview);
    StoredClipboardItem link = row(url, 10);
    link.linkPreviewCanonicalURL = url;
    link.extractedText = QStringLiteral("recognised words");
    link.ocrProcessingStatus = QStringLiteral("completed");
    std::vector<StoredClipboardItem> rows = {link};
    if (c.linkAlsoInAPlainItem) {
      // A second row with the same link, not concealed, which gives the preview another user.
      StoredClipboardItem plain = row(url, 20);
      plain.linkPreviewCanonicalURL = url;
      rows.push_back(plain);
    }
    insertRows(rows);
    ClipboardManager& history = makeManager();
    const ClipboardItemPtr item = history.clipboardItems().at(history.indexOfItem(*link.id));
    // Checks that the link was loaded; without it the item could pass the next checks without
    // anything having been dropped.
    ASSERT_EQ(item->linkPreviewCanonicalURL(), url);

    history.setConcealed(*link.id, true);
    // The live item changes at once, before the store has settled.
    EXPECT_FALSE(item->linkPreviewCanonicalURL().has_value());
    EXPECT_FALSE(item->extractedTextCache().has_value());
    settle();
    // Flag and link are polled together, so a row that has only one of the two changes does not
    // end the wait.
    ASSERT_TRUE(TestEnvironment::waitUntil([&] {
      const std::optional<StoredClipboardItem> stored = storedRow(*link.id);
      return stored && stored->isConcealed && !stored->linkPreviewCanonicalURL;
    }));
    EXPECT_FALSE(storedRow(*link.id)->extractedText.has_value());
    if (c.linkAlsoInAPlainItem) {
      // The condition is never true, so this is a plain wait of 200 ms. That something does not
      // happen cannot be polled for, and the result is ignored on purpose.
      TestEnvironment::waitUntil([] { return false; }, 200);  // the deletion would be done by now
      EXPECT_TRUE(stack->mainConnection().linkPreview(url).has_value());
    } else {
      // No row refers to the preview any more, so its deletion is expected and can be waited for.
      EXPECT_TRUE(TestEnvironment::waitUntil(
          [&] { return !stack->mainConnection().linkPreview(url).has_value(); }));
    }
  }
}

// Restores are logged with the item's id, never its text.
TEST_F(HistoryTest, RestoreLogLinesCarryIdsNotText) {
  // Only the log matters here, so the items go straight into the manager without being saved by
  // start().
  ClipboardManager& history = makeManager();
  const ClipboardItemPtr a = text("secret words one"), b = text("secret words two", 1);
  history.setClipboardItems({a, b});
  captureDebugLog();
  history.editing().deleteItem(a->id());
  history.editing().deleteItem(b->id());
  // Takes a out of the older step by id and leaves b's step for the undo, so both ways of
  // restoring write their log lines.
  history.editing().restoreFromTrash(a->id());
  history.editing().undoLastDeletion();
  TestEnvironment::processEvents();
  EXPECT_TRUE(debugLogContains(QStringLiteral("Restored item ") + DebugLog::idText(a->id()) +
                               QStringLiteral(" from trash")));
  // Checks only the start of the line, as an undo need not end it the way a restore from the trash
  // does.
  EXPECT_TRUE(debugLogContains(QStringLiteral("Restored item ") + DebugLog::idText(b->id())));
  EXPECT_FALSE(debugLogContains(QStringLiteral("secret words")));
}
