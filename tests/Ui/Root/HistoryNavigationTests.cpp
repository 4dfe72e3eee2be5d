// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Ui/Root/RootSelection.h"

namespace {

// Ten ids, index = position in the shown list.
QList<QUuid> makeList(int n) {
  QList<QUuid> ids;
  // Random ids carry no order of their own, so only the position in the list can steer the moves.
  for (int i = 0; i < n; ++i) ids.append(QUuid::createUuid());
  return ids;
}

// Both ends are included and may come in either order: (5, 5) gives one id. An index outside the
// list is not allowed.
QSet<QUuid> range(const QList<QUuid>& list, int from, int to) {
  QSet<QUuid> ids;
  for (int i = std::min(from, to); i <= std::max(from, to); ++i) ids.insert(list.at(i));
  return ids;
}

// The state after a plain click or move: one item which is also the anchor, and no extension.
RootSelection single(const QList<QUuid>& list, int i) {
  RootSelection s;
  s.selectedItemIds = {list.at(i)};
  s.anchorId = list.at(i);
  return s;
}

}  // namespace

using namespace HistoryNavigation;

TEST(HistoryNavigation, PlainMovesSelectOneItemStopAtTheEndsAndFallBackWhenTheSelectionIsGone) {
  const QList<QUuid> list = makeList(5);
  RootSelection s;
  // Nothing selected: Down takes the first item, Up the last.
  NavigationOutcome out = moveDown(s, list);
  EXPECT_EQ(s.selectedItemIds, QSet<QUuid>{list.at(0)});
  EXPECT_FALSE(s.extensionId);
  EXPECT_EQ(s.anchorId, list.at(0));
  // The outcome tells the caller what to do next; the move itself only changes the selection
  // state.
  EXPECT_EQ(out.detailId, list.at(0));
  EXPECT_TRUE(out.refreshQuickLook);
  s = {};
  moveUp(s, list);
  EXPECT_EQ(s.selectedItemIds, QSet<QUuid>{list.at(4)});
  EXPECT_EQ(s.direction, KeyboardNavDirection::up);

  // No wrap-around at either end; the direction still follows the key.
  s = single(list, 4);
  out = moveDown(s, list);
  // Already on the last item, the move reports no change although it does update the direction.
  EXPECT_FALSE(out.changed);
  EXPECT_EQ(s.anchorId, list.at(4));
  EXPECT_EQ(s.direction, KeyboardNavDirection::down);
  s = single(list, 0);
  EXPECT_FALSE(moveUp(s, list).changed);
  EXPECT_EQ(s.anchorId, list.at(0));

  // A selection filtered out of the list: Down starts at the top again, Up at the bottom.
  s.anchorId = QUuid::createUuid();
  s.selectedItemIds = {*s.anchorId};
  moveDown(s, list);
  EXPECT_EQ(s.anchorId, list.at(0));
  // Only the anchor is replaced; the selected set still holds the first item from the move above.
  // Up lands on the last item all the same, so the anchor and not the set decides where a move
  // starts.
  s.anchorId = QUuid::createUuid();
  moveUp(s, list);
  EXPECT_EQ(s.anchorId, list.at(4));

  // An empty list changes nothing, not even the direction.
  s = single(list, 2);
  s.direction = KeyboardNavDirection::none;
  // The whole state is compared, so a move that touched just the direction or the anchor would
  // show up too.
  const RootSelection before = s;
  for (auto move : {moveDown, moveUp, selectFirstItem, selectLastItem, extendSelectionDown,
                    extendSelectionUp, extendSelectionToFirst, extendSelectionToLast}) {
    EXPECT_FALSE(move(s, {}).changed);
    EXPECT_EQ(s, before);
  }
}

TEST(HistoryNavigation, ShiftMovesGrowAndShrinkARangeAroundTheAnchor) {
  const QList<QUuid> list = makeList(8);
  RootSelection s = single(list, 2);
  extendSelectionDown(s, list);
  NavigationOutcome out = extendSelectionDown(s, list);
  EXPECT_EQ(s.anchorId, list.at(2));
  // The extension is the moving end: two steps take it from 2 to 4 while the anchor stays at 2.
  EXPECT_EQ(s.extensionId, list.at(4));
  EXPECT_EQ(s.selectedItemIds, range(list, 2, 4));
  EXPECT_FALSE(out.detailId) << "Shift moves leave the detail panel alone";
  // Scrolling follows the moving end, not the anchor, which may be far out of view.
  EXPECT_EQ(out.scrollId, list.at(4));
  EXPECT_EQ(out.scrollAnchor, ScrollAnchor::bottom);
  EXPECT_TRUE(out.scrollOnlyIfNeeded);

  // Back past the anchor: the range shrinks to it, then grows upwards.
  for (int i = 0; i < 3; ++i) extendSelectionUp(s, list);
  // Three steps up take the moving end 4, 3, 2, 1, so the range is now 1 to 2 with the anchor as
  // its lower end.
  EXPECT_EQ(s.selectedItemIds, range(list, 1, 2));
  EXPECT_EQ(s.anchorId, list.at(2));

  // A plain move continues from the moving end and collapses the range there.
  s = single(list, 2);
  extendSelectionDown(s, list);
  extendSelectionDown(s, list);
  moveDown(s, list);
  // The moving end was 4, so Down gives 5; counting from the anchor at 2 would give 3.
  EXPECT_EQ(s.selectedItemIds, QSet<QUuid>{list.at(5)});
  EXPECT_FALSE(s.extensionId);
}

TEST(HistoryNavigation, ShiftMovesWithoutAnAnchorStartAtTheEnds) {
  const QList<QUuid> list = makeList(6);
  // A one-step move selects just the item at its end and asks for no scroll. A jump anchors at the
  // opposite end and so takes the whole list: "to first" anchors at 5 and runs up to 0.
  const struct {
    const char* name;
    NavigationOutcome (*move)(RootSelection&, const QList<QUuid>&);
    QSet<QUuid> selected;
    QUuid anchor;
    bool scrolls;
  } cases[] = {
      {"down", extendSelectionDown, range(list, 0, 0), list.at(0), false},
      {"up", extendSelectionUp, range(list, 5, 5), list.at(5), false},
      {"to first", extendSelectionToFirst, range(list, 0, 5), list.at(5), true},
      {"to last", extendSelectionToLast, range(list, 0, 5), list.at(0), true},
  };
  for (const auto& c : cases) {
    // A new state for each case, since a leftover anchor would hide the rule under test.
    RootSelection s;
    const NavigationOutcome out = c.move(s, list);
    EXPECT_EQ(s.selectedItemIds, c.selected) << c.name;
    EXPECT_EQ(s.anchorId, c.anchor) << c.name;
    EXPECT_EQ(out.scrollId.has_value(), c.scrolls) << c.name;
  }
}

TEST(HistoryNavigation, JumpsToTheEndsScrollThemInAtTheirEdge) {
  const QList<QUuid> list = makeList(4);
  RootSelection s = single(list, 2);
  NavigationOutcome out = selectFirstItem(s, list);
  EXPECT_EQ(s.selectedItemIds, QSet<QUuid>{list.at(0)});
  EXPECT_EQ(out.scrollAnchor, ScrollAnchor::top);
  EXPECT_EQ(out.detailId, list.at(0));
  // Continues from the first item, so it jumps across the whole list.
  out = selectLastItem(s, list);
  EXPECT_EQ(s.anchorId, list.at(3));
  EXPECT_EQ(out.scrollAnchor, ScrollAnchor::bottom);
  EXPECT_EQ(s.direction, KeyboardNavDirection::down);
}

TEST(HistoryNavigation, ARangeWithAnEndMissingFromTheListKeepsTheOldSelection) {
  const QList<QUuid> list = makeList(4);
  RootSelection s = single(list, 1);
  s.extensionId = QUuid::createUuid();
  applyRangeSelection(s, list);
  // A range needs both ends in the list. With the extension unknown, the set is left as it was and
  // not emptied or cut to the anchor.
  EXPECT_EQ(s.selectedItemIds, QSet<QUuid>{list.at(1)});
}

TEST(HistoryNavigation, ListStylesCycleThroughAllThreeAndTabsOnlyWhenShown) {
  // With both flags set, the minimal style wins over the cards.
  EXPECT_EQ(listStyle(true, true), ListDisplayStyle::minimal);
  EXPECT_EQ(nextListStyle(listStyle(true, true), +1), ListDisplayStyle::card);
  for (ListDisplayStyle start :
       {ListDisplayStyle::minimal, ListDisplayStyle::normal, ListDisplayStyle::card}) {
    for (int step : {+1, -1}) {
      ListDisplayStyle style = start;
      QSet<int> seen;
      for (int i = 0; i < 3; ++i) {
        style = nextListStyle(style, step);
        seen.insert(int(style));
      }
      // Back at the start after three steps, with three different styles seen: together these rule
      // out a style that is skipped and a step that stands still.
      EXPECT_EQ(style, start);
      EXPECT_EQ(seen.size(), 3);
    }
  }
  // With the tabs hidden the step does nothing.
  EXPECT_EQ(nextTab(MenuTab::history, +1, false), MenuTab::history);
  // With two tabs, a step past either end wraps to the other.
  EXPECT_EQ(nextTab(MenuTab::history, -1, true), MenuTab::snippets);
  EXPECT_EQ(nextTab(MenuTab::snippets, +1, true), MenuTab::history);
}
