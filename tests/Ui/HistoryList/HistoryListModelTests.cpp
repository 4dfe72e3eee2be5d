// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "History/HistoryEditing.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Ui/HistoryList/HistoryListModel.h"

namespace {

QStringList rowTexts(const HistoryListModel& model) {
  QStringList texts;
  for (int row = 0; row < model.rowCount(); ++row)
    texts.append(model.index(row).data(Qt::DisplayRole).toString());
  return texts;
}

// Counts the structural signals of one change.
struct ModelSignals {
  explicit ModelSignals(HistoryListModel& model)
      : inserted(&model, &QAbstractItemModel::rowsInserted),
        removed(&model, &QAbstractItemModel::rowsRemoved),
        moved(&model, &QAbstractItemModel::rowsMoved),
        reset(&model, &QAbstractItemModel::modelReset),
        changed(&model, &QAbstractItemModel::dataChanged) {}
  void clear() {
    for (QSignalSpy* spy : {&inserted, &removed, &moved, &reset, &changed}) spy->clear();
  }
  QSignalSpy inserted, removed, moved, reset, changed;
};

}  // namespace

using HistoryListModelTest = HistoryTest;

TEST_F(HistoryListModelTest, FollowsAddsMovesTrimsAndReloadsWithFineGrainedSignals) {
  ClipboardManager& history = makeManager();
  history.setMaxItems(ClipboardManager::kUnlimited);
  const ClipboardItemPtr a = text("a", 10), b = text("b", 20), c = text("c", 30);
  history.setClipboardItems({a, b, c});
  HistoryListModel model(&history);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  ModelSignals spy(model);
  ASSERT_EQ(rowTexts(model), QStringList({"a", "b", "c"}));

  // A copy: one row inserted at the top, nothing else.
  const ClipboardItemPtr d = text("d", 0);
  history.setClipboardItems({d, a, b, c});
  EXPECT_EQ(rowTexts(model), QStringList({"d", "a", "b", "c"}));
  EXPECT_EQ(spy.inserted.count(), 1);
  EXPECT_EQ(spy.inserted.at(0).at(1).toInt(), 0);
  EXPECT_EQ(spy.removed.count() + spy.moved.count() + spy.reset.count(), 0);

  // An older item copied again comes to the top: one move.
  spy.clear();
  history.setClipboardItems({c, d, a, b});
  EXPECT_EQ(rowTexts(model), QStringList({"c", "d", "a", "b"}));
  EXPECT_EQ(spy.moved.count(), 1);
  EXPECT_EQ(spy.inserted.count() + spy.removed.count() + spy.reset.count(), 0);

  // A trim: the oldest rows (c and b) go, nothing is inserted again.
  spy.clear();
  history.setMaxItems(2);
  EXPECT_EQ(rowTexts(model), QStringList({"d", "a"}));
  EXPECT_EQ(spy.removed.count(), 2);
  EXPECT_EQ(spy.inserted.count() + spy.moved.count() + spy.reset.count(), 0);

  // A change in place (pinning) is a dataChanged of that row only.
  spy.clear();
  d->setIsPinned(true);
  history.editClipboardItems([](ClipboardItemList&) {});
  ASSERT_EQ(spy.changed.count(), 1);
  EXPECT_EQ(spy.changed.at(0).at(0).toModelIndex().row(), 0);
  EXPECT_EQ(spy.changed.at(0).at(1).toModelIndex().row(), 0);
  EXPECT_EQ(spy.inserted.count() + spy.removed.count() + spy.reset.count(), 0);
  EXPECT_TRUE(model.index(0).data(HistoryListModel::IsPinnedRole).toBool());

  // A reload with new objects for every item, and an empty list.
  spy.clear();
  history.setMaxItems(ClipboardManager::kUnlimited);
  history.setClipboardItems({text("x"), text("y", 5), c});
  EXPECT_EQ(rowTexts(model), QStringList({"x", "y", "c"}));
  history.setClipboardItems({});
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(spy.reset.count(), 0);
}

// A row moved by hand, up or down, is one move of that row: its index and the rows' state
// follow it.
TEST_F(HistoryListModelTest, AnItemMovedByHandIsOneMoveOfItsRow) {
  ClipboardManager& history = makeManager();
  history.setMaxItems(ClipboardManager::kUnlimited);
  history.setClipboardItems({text("a", 10), text("b", 20), text("c", 30), text("d", 40)});
  HistoryListModel model(&history);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  ModelSignals spy(model);
  struct Case {
    int source;
    int destination;
    QStringList order;
    int movedTo;  // the destination row of rowsMoved, before the move
  };
  for (const Case& c : {Case{0, 2, {"b", "c", "a", "d"}, 3}, Case{3, 0, {"d", "b", "c", "a"}, 0},
                        Case{1, 3, {"d", "c", "a", "b"}, 4}, Case{3, 1, {"d", "b", "c", "a"}, 1}}) {
    SCOPED_TRACE(testing::Message() << c.source << " -> " << c.destination);
    spy.clear();
    const QPersistentModelIndex moved = model.index(c.source);
    const QString movedText = moved.data().toString();
    history.editing().moveItem(c.source, c.destination);
    EXPECT_EQ(rowTexts(model), c.order);
    ASSERT_EQ(spy.moved.count(), 1);
    EXPECT_EQ(spy.moved.at(0).at(1).toInt(), c.source);
    EXPECT_EQ(spy.moved.at(0).at(2).toInt(), c.source);
    EXPECT_EQ(spy.moved.at(0).at(4).toInt(), c.movedTo);
    EXPECT_EQ(spy.inserted.count() + spy.removed.count() + spy.reset.count(), 0);
    EXPECT_EQ(moved.row(), c.destination);
    EXPECT_EQ(moved.data().toString(), movedText);
  }
}

TEST_F(HistoryListModelTest, ANewOrderOfManyRowsIsOneReset) {
  ClipboardManager& history = makeManager();
  history.setMaxItems(ClipboardManager::kUnlimited);
  ClipboardItemList items;
  const int count = HistoryListModel::kMaxMovesPerChange * 2 + 10;
  for (int i = 0; i < count; ++i) items.append(text(QString::number(i), i));
  history.setClipboardItems(items);
  HistoryListModel model(&history);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  ModelSignals spy(model);

  ClipboardItemList reversed(items.rbegin(), items.rend());
  history.setClipboardItems(reversed);
  QStringList expected;
  for (const ClipboardItemPtr& item : history.displayItems()) expected.append(*item->content());
  ASSERT_EQ(expected.first(), QString::number(count - 1));
  EXPECT_EQ(rowTexts(model), expected);
  EXPECT_EQ(spy.reset.count(), 1);
  EXPECT_EQ(spy.moved.count(), HistoryListModel::kMaxMovesPerChange);
  EXPECT_EQ(model.resetCount(), 1);
}

// A history longer than a page is held from the top: a copy changes one row at each end of the
// rows held, scrolling to the end fetches the rest, and an item asked for further down brings
// its rows in.
TEST_F(HistoryListModelTest, ALongHistoryIsHeldFromTheTopOnePageAtATime) {
  ClipboardManager& history = makeManager();
  history.setMaxItems(ClipboardManager::kUnlimited);
  const int page = HistoryListModel::kPageRows;
  ClipboardItemList items;
  for (int i = 0; i < page + 5; ++i) items.append(text(QString::number(i), i + 1));
  history.setClipboardItems(items);
  // (No model tester here: it fetches every row after each change.)
  HistoryListModel model(&history);
  ModelSignals spy(model);
  ASSERT_EQ(model.rowCount(), page);
  EXPECT_TRUE(model.canFetchMore({}));
  EXPECT_EQ(model.rowOf(items.last()->id()), -1);

  history.setClipboardItems(ClipboardItemList{text("new", 0)} + items);
  EXPECT_EQ(model.rowCount(), page);
  EXPECT_EQ(model.index(0).data().toString(), "new");
  EXPECT_EQ(model.index(page - 1).data().toString(), QString::number(page - 2));
  ASSERT_EQ(spy.inserted.count(), 1);
  EXPECT_EQ(spy.inserted.at(0).at(1).toInt(), 0);
  ASSERT_EQ(spy.removed.count(), 1);
  EXPECT_EQ(spy.removed.at(0).at(1).toInt(), page - 1);  // the removal comes first
  EXPECT_EQ(spy.moved.count() + spy.reset.count(), 0);

  spy.clear();
  model.fetchMore({});
  EXPECT_EQ(model.rowCount(), page + 6);
  EXPECT_FALSE(model.canFetchMore({}));
  EXPECT_EQ(spy.inserted.count(), 1);
  QStringList all{"new"};
  for (int i = 0; i < page + 5; ++i) all.append(QString::number(i));
  EXPECT_EQ(rowTexts(model), all);
  // The rows held keep their number: the next copy pushes the last one out again.
  history.setClipboardItems(ClipboardItemList{text("newer", 0)} + history.clipboardItems());
  EXPECT_EQ(model.rowCount(), page + 6);
  EXPECT_EQ(model.index(0).data().toString(), "newer");
  EXPECT_TRUE(model.canFetchMore({}));

  HistoryListModel fresh(&history);
  ASSERT_EQ(fresh.rowCount(), page);
  EXPECT_EQ(fresh.revealRow(items.last()->id()), page + 6);
  EXPECT_EQ(fresh.rowCount(), page + 7);
  EXPECT_EQ(fresh.itemAt(page + 6), items.last());
  EXPECT_EQ(fresh.revealRow(QUuid::createUuid()), -1);
  QAbstractItemModelTester tester(&fresh, QAbstractItemModelTester::FailureReportingMode::Fatal);
}

TEST_F(HistoryListModelTest, ConcealedRowsReadAsBulletsEverywhere) {
  ClipboardManager& history = makeManager();
  const ClipboardItemPtr secret = text("hunter2 secret", 0);
  secret->setIsConcealed(true);
  history.setClipboardItems({secret, text("plain", 5)});
  HistoryListModel model(&history);
  ASSERT_EQ(model.rowCount(), 2);
  for (int role : {int(Qt::DisplayRole), int(Qt::AccessibleTextRole), int(Qt::ToolTipRole)}) {
    const QString shown = model.index(0).data(role).toString();
    EXPECT_FALSE(shown.contains("hunter")) << role;
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown, QString(shown.size(), QChar(0x2022))) << role;
  }
  EXPECT_TRUE(model.index(0).data(HistoryListModel::IsConcealedRole).toBool());
  EXPECT_EQ(model.index(1).data(Qt::AccessibleTextRole).toString(), "plain");
}
