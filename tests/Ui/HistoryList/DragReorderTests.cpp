// SPDX-License-Identifier: GPL-3.0-or-later
// Telling a reorder inside a one-column container from a drag out of it, and which row a
// reordered item would go to.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Ui/HistoryList/DragReorderCoordinator.h"

namespace {

using Intent = DragIntent;

}  // namespace

// Nothing is decided until the travel exceeds the minimum; then the direction decides (a tie is
// horizontal), each axis against its own threshold, and a decision stays for the whole drag.
TEST(DragReorder, TheDirectionOfTravelDecidesOnceTheDragHasGoneFarEnough) {
  constexpr double kMin = DragReorderCoordinator::kMinimumDragDistance;
  constexpr double kV = DragReorderCoordinator::kVerticalThreshold;
  constexpr double kH = DragReorderCoordinator::kHorizontalThreshold;
  struct Case {
    const char* name;
    QList<QPointF> moves;  // from the start at (100, 100)
    Intent intent;
    bool dragging;
  };
  const QList<Case> cases{
      {"exactly the minimum", {{kMin, 0}}, Intent::undetermined, false},
      {"just past the minimum, under both thresholds", {{0, kMin + 0.1}}, Intent::undetermined, true},
      {"down past the vertical threshold", {{0, kV + 0.1}}, Intent::reorder, true},
      {"up past it", {{1, -(kV + 1)}}, Intent::reorder, true},
      {"sideways past the horizontal threshold", {{-(kH + 0.1), 2}}, Intent::dragOut, true},
      {"sideways under it", {{kH, 0}}, Intent::undetermined, true},
      {"a tie is judged sideways", {{kH + 1, kH + 1}}, Intent::dragOut, true},
      {"a tie under the horizontal threshold stays open", {{kV + 1, kV + 1}}, Intent::undetermined, true},
      {"undecided, then decided", {{0, kMin + 1}, {0, kV + 2}}, Intent::reorder, true},
      {"a reorder is never revised", {{0, kV + 1}, {kH * 4, kV + 1}}, Intent::reorder, true},
      {"a drag out is never revised", {{kH + 1, 0}, {kH + 1, kV * 10}}, Intent::dragOut, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DragReorderCoordinator reorder;
    reorder.beginDrag(0, {100, 100});
    for (const QPointF& move : c.moves) reorder.updateDrag(10, QPointF(100, 100) + move, 60);
    EXPECT_EQ(reorder.currentDragIntent(), c.intent);
    EXPECT_EQ(reorder.isDragging(), c.dragging);
  }
}

// The drop target of the item at index 5 among 10 rows of 60: the row at y, within the list;
// none on its own row. Ending the drag reports the three values and leaves the coordinator at
// rest.
TEST(DragReorder, TheDropTargetIsTheRowUnderThePointerAndNoneOnItsOwnRow) {
  struct Case {
    double y;
    std::optional<int> target;
  };
  const QList<Case> cases{{130, 2}, {900, 9}, {-40, 0}, {330, std::nullopt}, {359.9, std::nullopt},
                          {360, 6}, {1e300, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    DragReorderCoordinator reorder;
    reorder.beginDrag(5, {50, 300});
    // Straight down first, so the drag is a reorder.
    reorder.updateDrag(10, {50, 360}, 60);
    reorder.updateDrag(10, {50, c.y}, 60);
    EXPECT_EQ(reorder.dropTargetIndex(), c.target);
    const DragReorderCoordinator::Result result = reorder.endDrag();
    EXPECT_EQ(result.intent, Intent::reorder);
    EXPECT_EQ(result.source, 5);
    EXPECT_EQ(result.target, c.target);
    EXPECT_EQ(reorder.currentDragIntent(), Intent::undetermined);
    EXPECT_FALSE(reorder.isDragging());
    EXPECT_FALSE(reorder.draggedItemIndex());
    EXPECT_FALSE(reorder.dropTargetIndex());
  }
}

// A target is published only when it changes; a drag out never gets one; a row locator replaces
// the division by the row height.
TEST(DragReorder, TargetsArePublishedOnChangeOnlyAndOnlyWhileReordering) {
  DragReorderCoordinator reorder;
  QSignalSpy targets(&reorder, &DragReorderCoordinator::dropTargetIndexChanged);
  reorder.beginDrag(0, {0, 10});
  for (const double y : {70.0, 80.0, 100.0, 130.0, 20.0}) reorder.updateDrag(5, {0, y}, 60);
  // Row 1 (three samples), row 2, then back on its own row: none.
  ASSERT_EQ(targets.size(), 3);
  EXPECT_EQ(targets.at(0).at(0).value<std::optional<int>>(), 1);
  EXPECT_EQ(targets.at(1).at(0).value<std::optional<int>>(), 2);
  EXPECT_EQ(targets.at(2).at(0).value<std::optional<int>>(), std::nullopt);
  reorder.endDrag();

  reorder.beginDrag(0, {0, 0});
  reorder.updateDrag(5, {40, 0}, 60);
  reorder.updateDrag(5, {40, 200}, 60);
  EXPECT_EQ(reorder.currentDragIntent(), Intent::dragOut);
  EXPECT_FALSE(reorder.dropTargetIndex());
  reorder.reset();

  reorder.setRowLocator([](QPointF p) { return int(p.y()) / 10; });
  reorder.beginDrag(0, {0, 0});
  reorder.updateDrag(50, {0, 35}, 60);
  EXPECT_EQ(reorder.dropTargetIndex(), 3);
  reorder.updateDrag(50, {0, 9000}, 60);
  EXPECT_EQ(reorder.dropTargetIndex(), 49);
}
