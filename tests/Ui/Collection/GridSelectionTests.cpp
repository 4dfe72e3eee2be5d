// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Ui/Collection/GridSelection.h"

namespace {

QList<QUuid> makeIds(int n) {
  QList<QUuid> ids;
  for (int i = 0; i < n; ++i) ids.append(QUuid::createUuid());
  return ids;
}

QSet<QUuid> range(const QList<QUuid>& ids, int from, int to) {
  QSet<QUuid> set;
  for (int i = from; i <= to; ++i) set.insert(ids.at(i));
  return set;
}

struct Move {
  GridDirection direction;
  std::optional<int> from;  // none: no cursor
  int to;                   // -1: nothing changes
};

const char* name(GridDirection d) {
  switch (d) {
    case GridDirection::up: return "up";
    case GridDirection::down: return "down";
    case GridDirection::left: return "left";
    case GridDirection::right: return "right";
  }
  return "";
}

// Runs each move from a fresh selection with the cursor (and the selection) on `from`.
void expectMoves(GridPolicy policy, int n, int columns, bool cards, const QList<Move>& moves) {
  const QList<QUuid> ids = makeIds(n);
  for (const Move& move : moves) {
    GridSelection selection(policy);
    if (move.from) {
      selection.setSelected({ids.at(*move.from)});
      selection.setCursor(ids.at(*move.from));
    }
    selection.move(move.direction, ids, columns, cards, {});
    const std::optional<QUuid> expected =
        move.to < 0 ? (move.from ? std::optional<QUuid>(ids.at(*move.from)) : std::nullopt)
                    : std::optional<QUuid>(ids.at(move.to));
    EXPECT_EQ(selection.cursor(), expected)
        << name(move.direction) << " from " << move.from.value_or(-1) << " cards " << cards;
    if (expected) {
      EXPECT_EQ(selection.selected(), QSet<QUuid>{*expected})
          << name(move.direction) << " from " << move.from.value_or(-1);
    }
  }
}

}  // namespace

TEST(GridSelectionTest, ColumnsAreTheCardsThatFitWithTheirSpacing) {
  EXPECT_EQ(GridSelection::columnCount(800, 200, 16), 3);  // (800 - 32 + 16) / 216
  EXPECT_EQ(GridSelection::columnCount(880, 200, 16), 4);
  EXPECT_EQ(GridSelection::columnCount(100, 200, 16), 1);
  EXPECT_EQ(GridSelection::columnCount(800, 0, 0), 1);
  EXPECT_EQ(GridSelection::columnCount(std::numeric_limits<double>::infinity(), 200, 16), 1);
}

// Ten items in four columns: rows 0-3, 4-7, 8-9.
TEST(GridSelectionTest, ItemGridArrowsTable) {
  expectMoves(GridPolicy::items, 10, 4, true,
              {{GridDirection::down, 5, 9}, {GridDirection::down, 6, 9}, {GridDirection::down, 3, 7},
               {GridDirection::down, 8, 9}, {GridDirection::down, 9, -1}, {GridDirection::up, 5, 1},
               {GridDirection::up, 2, -1}, {GridDirection::left, 4, 3}, {GridDirection::left, 0, -1},
               {GridDirection::right, 3, 4}, {GridDirection::right, 9, -1},
               // No cursor: the first item, whatever the direction.
               {GridDirection::up, std::nullopt, 0}, {GridDirection::down, std::nullopt, 0}});
  // Rows: up and down step, left and right do nothing.
  expectMoves(GridPolicy::items, 5, 4, false,
              {{GridDirection::down, 1, 2}, {GridDirection::up, 1, 0}, {GridDirection::up, 0, -1},
               {GridDirection::down, 4, -1}, {GridDirection::left, 2, -1}, {GridDirection::right, 2, -1}});
}

TEST(GridSelectionTest, SnippetGridArrowsTable) {
  // Left stops at a row's first card; the snippet grid is always cards.
  expectMoves(GridPolicy::snippets, 10, 4, false,
              {{GridDirection::down, 5, 9}, {GridDirection::down, 6, 9}, {GridDirection::down, 8, 9},
               {GridDirection::down, 9, -1}, {GridDirection::up, 2, -1}, {GridDirection::left, 4, -1},
               {GridDirection::left, 5, 4}, {GridDirection::right, 3, 4}});
}

TEST(GridSelectionTest, TrashGridArrowsTable) {
  expectMoves(GridPolicy::trash, 10, 4, true,
              {{GridDirection::down, 3, 7}, {GridDirection::down, 6, 9}, {GridDirection::down, 9, 9},
               {GridDirection::up, 5, 1}, {GridDirection::up, 2, 0}, {GridDirection::right, 3, 4},
               {GridDirection::right, 9, 9}, {GridDirection::left, 0, 0},
               // No cursor: down a whole row from the first; the others reach the first.
               {GridDirection::down, std::nullopt, 4}, {GridDirection::up, std::nullopt, 0},
               {GridDirection::left, std::nullopt, 0}, {GridDirection::right, std::nullopt, 0}});
  // Lists: left and right move like up and down.
  expectMoves(GridPolicy::trash, 5, 4, false,
              {{GridDirection::left, 2, 1}, {GridDirection::right, 2, 3}, {GridDirection::down, 4, 4}});
}

TEST(GridSelectionTest, ShiftExtendsARangeInListOrderFromTheAnchor) {
  const QList<QUuid> ids = makeIds(10);
  for (GridPolicy policy : {GridPolicy::items, GridPolicy::snippets, GridPolicy::trash}) {
    GridSelection s(policy);
    s.setSelected({ids.at(1)});
    s.setCursor(ids.at(1));
    // No anchor: the cursor before the move becomes it; down in four columns covers 1 to 5.
    s.move(GridDirection::down, ids, 4, true, {true, false});
    EXPECT_EQ(s.anchor(), ids.at(1));
    EXPECT_EQ(s.selected(), range(ids, 1, 5));
    s.move(GridDirection::right, ids, 4, true, {true, false});
    EXPECT_EQ(s.selected(), range(ids, 1, 6));
    // A plain move collapses the range and moves the anchor.
    s.move(GridDirection::left, ids, 4, true, {});
    EXPECT_EQ(s.selected(), QSet<QUuid>{ids.at(5)});
    EXPECT_EQ(s.anchor(), ids.at(5));
  }
}

TEST(GridSelectionTest, CtrlArrowAddsInTheItemAndSnippetGridsOnly) {
  const QList<QUuid> ids = makeIds(4);
  GridSelection items(GridPolicy::items), trash(GridPolicy::trash);
  for (GridSelection* s : {&items, &trash}) {
    s->setSelected({ids.at(0)});
    s->setCursor(ids.at(0));
    s->move(GridDirection::right, ids, 4, true, {false, true});
  }
  EXPECT_EQ(items.selected(), range(ids, 0, 1));
  EXPECT_EQ(trash.selected(), QSet<QUuid>{ids.at(1)});
}

TEST(GridSelectionTest, ClicksTable) {
  const QList<QUuid> ids = makeIds(6);
  GridSelection s(GridPolicy::items);
  // Shift with no anchor is a plain click (its action runs).
  EXPECT_TRUE(s.tap(ids.at(2), ids, {true, false}));
  EXPECT_EQ(s.selected(), QSet<QUuid>{ids.at(2)});
  EXPECT_EQ(s.anchor(), ids.at(2));
  EXPECT_FALSE(s.tap(ids.at(4), ids, {true, false}));
  EXPECT_EQ(s.selected(), range(ids, 2, 4));
  EXPECT_EQ(s.anchor(), ids.at(2));
  EXPECT_EQ(s.cursor(), ids.at(4));
  // Ctrl on a selected item takes it out, the cursor still goes there, the anchor stays.
  EXPECT_FALSE(s.tap(ids.at(3), ids, {false, true}));
  EXPECT_EQ(s.selected(), (QSet<QUuid>{ids.at(2), ids.at(4)}));
  EXPECT_EQ(s.cursor(), ids.at(3));
  EXPECT_EQ(s.anchor(), ids.at(2));
  // Ctrl on another adds it and anchors there.
  EXPECT_FALSE(s.tap(ids.at(0), ids, {false, true}));
  EXPECT_EQ(s.anchor(), ids.at(0));
  // Shift with an anchor that is no longer shown leaves the selection, moves the cursor.
  const QList<QUuid> shown = ids.mid(1);
  const QSet<QUuid> before = s.selected();
  EXPECT_FALSE(s.tap(ids.at(5), shown, {true, false}));
  EXPECT_EQ(s.selected(), before);
  EXPECT_EQ(s.cursor(), ids.at(5));
}

TEST(GridSelectionTest, ItemDeleteTakesTheSelectionAndMovesToTheNeighbour) {
  const QList<QUuid> ids = makeIds(6);
  struct Case {
    QList<int> selected;
    std::optional<int> cursor;
    QList<int> deleted;
    std::optional<int> next;
  };
  const QList<Case> cases = {
      {{2}, 2, {2}, 3},            // one: the next
      {{5}, 5, {5}, 4},            // the last: the one before
      {{}, 1, {1}, 2},             // no selection: the cursor
      {{1, 2, 3}, 0, {1, 2, 3}, 4},  // several: the first not deleted from the first deleted
      {{3, 4, 5}, 3, {3, 4, 5}, 2},  // none after: going backwards
      {{0, 1, 2, 3, 4, 5}, 0, {0, 1, 2, 3, 4, 5}, std::nullopt},
      {{}, std::nullopt, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    GridSelection s(GridPolicy::items);
    QSet<QUuid> selected;
    for (int i : c.selected) selected.insert(ids.at(i));
    s.setSelected(selected);
    if (c.cursor) s.setCursor(ids.at(*c.cursor));
    const QList<QUuid> deleted = s.deleteTargets(ids);
    QSet<QUuid> expected;
    for (int i : c.deleted) expected.insert(ids.at(i));
    EXPECT_EQ(QSet<QUuid>(deleted.begin(), deleted.end()), expected) << c.selected.size();
    EXPECT_EQ(s.cursor(), c.next ? std::optional<QUuid>(ids.at(*c.next)) : std::nullopt);
    EXPECT_EQ(s.selected(), c.next ? QSet<QUuid>{ids.at(*c.next)} : QSet<QUuid>{});
  }
  // Selected ids that are not shown are deleted too.
  GridSelection s(GridPolicy::items);
  const QUuid hidden = QUuid::createUuid();
  s.setSelected({ids.at(0), hidden});
  EXPECT_EQ(s.deleteTargets(ids).size(), 2);
}

TEST(GridSelectionTest, SnippetAndTrashDeleteOnlyTheCursor) {
  const QList<QUuid> ids = makeIds(3);
  for (GridPolicy policy : {GridPolicy::snippets, GridPolicy::trash}) {
    GridSelection s(policy);
    s.setSelected(range(ids, 0, 2));
    s.setCursor(ids.at(2));
    EXPECT_EQ(s.deleteTargets(ids), QList<QUuid>{ids.at(2)});
    EXPECT_EQ(s.cursor(), ids.at(1));
    EXPECT_EQ(s.selected(), QSet<QUuid>{ids.at(1)});
    // The only item: cursor and selection cleared.
    GridSelection only(policy);
    only.setCursor(ids.at(0));
    EXPECT_EQ(only.deleteTargets({ids.at(0)}), QList<QUuid>{ids.at(0)});
    EXPECT_FALSE(only.cursor());
    EXPECT_TRUE(only.selected().isEmpty());
  }
  // A cursor that is not shown: the trash still asks the history, the snippet grid does nothing.
  const QUuid gone = QUuid::createUuid();
  GridSelection trash(GridPolicy::trash), snippets(GridPolicy::snippets);
  trash.setCursor(gone);
  snippets.setCursor(gone);
  EXPECT_EQ(trash.deleteTargets(ids), QList<QUuid>{gone});
  EXPECT_EQ(trash.cursor(), gone);
  EXPECT_TRUE(snippets.deleteTargets(ids).isEmpty());
}

TEST(GridSelectionTest, AScrollRequestWaitsForTheNextChangeOfTheCursor) {
  const QList<QUuid> ids = makeIds(3);
  GridSelection s(GridPolicy::trash);
  s.setCursor(ids.at(0));
  // Appearing with the cursor already on the first item changes nothing: the request waits.
  s.appear(ids);
  EXPECT_FALSE(s.takeScrollTarget());
  EXPECT_TRUE(s.scrollRequested());
  s.tap(ids.at(2), ids, {});
  EXPECT_EQ(s.takeScrollTarget(), ids.at(2));
  EXPECT_FALSE(s.takeScrollTarget());
  // A click alone never scrolls.
  s.tap(ids.at(1), ids, {});
  EXPECT_FALSE(s.takeScrollTarget());
  // A move to none clears the request without a target.
  GridSelection items(GridPolicy::items);
  items.setCursor(ids.at(0));
  items.move(GridDirection::down, ids, 1, false, {});
  EXPECT_EQ(items.takeScrollTarget(), ids.at(1));
  // The snippet grid's appearing selects nothing.
  GridSelection snippets(GridPolicy::snippets);
  snippets.appear(ids);
  EXPECT_FALSE(snippets.cursor());
}
