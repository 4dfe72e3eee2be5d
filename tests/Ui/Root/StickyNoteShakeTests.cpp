// SPDX-License-Identifier: GPL-3.0-or-later
// Tearing a sticky note off the list by shaking the pointer right after a press: the shake
// detector's thresholds, and the list's watcher that waits with the row's drag while a shake
// can still come and opens the note where a shaken row is let go.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QStringListModel>
#include <QTest>

#include "Items/ClipboardItem.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/ItemDragScope.h"
#include "Support/SharedSeams.h"
#include "Ui/Kit/PreDragShake.h"
#include "Ui/Root/StickyNotes.h"

TEST(PreDragShake, TwoReversalsReachingTenPointsWithinTheWindowAreAShake) {
  struct Case {
    const char* name;
    QList<double> xs;  // relative to the press, one sample each 100 ms
    bool shake;
  } cases[] = {
      {"+10, 0, +10", {10, 0, 10}, true},
      {"+10, 0: one reversal", {10, 0}, false},
      {"+9.9, 0, +9.9: under the peak", {9.9, 0, 9.9}, false},
      {"steps of 3.9 never count", {3.9, 0, 3.9, 0, 3.9}, false},
      {"small steps add up to 4", {2, 4, 8, 12, 6, 12}, true},
      {"too slow: done after 0.7 s", {10, 10, 10, 10, 10, 10, 0, 10}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreDragShake shake;
    shake.arm(QPointF(100, 50), 0);
    qint64 now = 0;
    bool detected = false;
    for (double x : c.xs) {
      now += 100;
      shake.update(QPointF(100 + x, 50));
      detected = detected || shake.isDetected(now);
    }
    EXPECT_EQ(detected, c.shake);
  }
  PreDragShake drift;
  drift.arm(QPointF(0, 0), 0);
  EXPECT_TRUE(drift.mayStillShake(QPointF(59, 0), 700));
  EXPECT_FALSE(drift.mayStillShake(QPointF(60, 0), 100)) << "60 points away: no more waiting";
  EXPECT_FALSE(drift.mayStillShake(QPointF(1, 0), 701)) << "after the window";
}

namespace {

class StickyShakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clockScope = installShared(&Clock::setShared, static_cast<Clock*>(&clock));
    model.setStringList({"one", "two"});
    view.setModel(&model);
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // What reaches the list after the watcher (filters installed first run last): the row's
    // drag would start from these.
    view.viewport()->installEventFilter(&seen);
    drags = new StickyNoteDrags(
        &view, nullptr,
        [this](const QModelIndex& index) { return index.isValid() ? item : nullptr; },
        [this](const ClipboardItemPtr& dropped, QPoint at) {
          ++notes;
          noteItem = dropped;
          noteAt = at;
        });
  }

  struct Seen : QObject {
    int moves = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::MouseMove) ++moves;
      return false;
    }
  };

  void press(QPoint at) { QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at); }
  void moveTo(QPoint at, qint64 afterMs) {
    clock.advance(afterMs);
    QMouseEvent move(QEvent::MouseMove, at, view.viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
  }
  void release(QPoint at) { QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at); }

  MemoryClock clock;
  ScopedRestore clockScope;
  QStringListModel model;
  QListView view;
  StickyNoteDrags* drags = nullptr;
  Seen seen;
  ClipboardItemPtr item = ClipboardItem::initWithText({}, "shaken words");
  int notes = 0;
  ClipboardItemPtr noteItem;
  QPoint noteAt;
};

}  // namespace

TEST_F(StickyShakeTest, AShakeAfterThePressTearsTheRowOffWhereItIsLetGo) {
  const QPoint row = view.visualRect(model.index(0, 0)).center();
  ItemDragScope drag;
  drag.path = {view.viewport()->mapToGlobal(row + QPoint(30, 20))};
  drag.drop = view.viewport()->mapToGlobal(row + QPoint(40, 30));
  press(row);
  moveTo(row + QPoint(10, 0), 100);
  moveTo(row, 100);
  EXPECT_EQ(seen.moves, 0) << "the row's drag waits while a shake may come";
  EXPECT_TRUE(drag.runs.isEmpty());
  moveTo(row + QPoint(10, 0), 100);
  EXPECT_EQ(seen.moves, 0) << "the tear-off's move is not the list's";
  // The tear-off runs as a sticky drag that names the item for our own drops only.
  ASSERT_EQ(drag.runs.size(), 1);
  EXPECT_EQ(drag.runs[0].formatsAtStart, QStringList{ItemDragData::itemIdType()});
  EXPECT_EQ(drag.runs[0].idsAtEnd, ItemDragData::idText(item->id()).toUtf8());
  EXPECT_TRUE(drag.runs[0].paneShownAtEnd);
  EXPECT_FALSE(drag.runs[0].pixmap.isEmpty()) << "the row's picture goes with the pointer";
  EXPECT_EQ(notes, 0) << "the note opens once the drag has wound down";
  QCoreApplication::processEvents();
  EXPECT_EQ(notes, 1);
  EXPECT_EQ(noteItem, item);
  EXPECT_EQ(noteAt, drag.drop);
  EXPECT_EQ(ItemDragCoordinator::shared().overlay(), nullptr) << "the pane goes with the drag";
}

TEST_F(StickyShakeTest, WithoutAShakeTheRowsDragStartsAfterTheWindowOrSixtyPoints) {
  const QPoint row = view.visualRect(model.index(0, 0)).center();
  // Slow: waits 0.7 s, then the moves reach the list.
  press(row);
  moveTo(row + QPoint(20, 0), 300);
  EXPECT_EQ(seen.moves, 0);
  moveTo(row + QPoint(25, 0), 500);
  EXPECT_EQ(seen.moves, 1);
  release(row + QPoint(25, 0));
  EXPECT_EQ(notes, 0);

  // Far: 60 points from the press ends the wait at once.
  seen.moves = 0;
  press(row);
  moveTo(row + QPoint(70, 0), 50);
  EXPECT_EQ(seen.moves, 1);
  release(row + QPoint(70, 0));
  EXPECT_EQ(notes, 0);

  // Shift: no shake is watched for.
  seen.moves = 0;
  QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, row);
  moveTo(row + QPoint(10, 0), 50);
  EXPECT_EQ(seen.moves, 1);
  release(row + QPoint(10, 0));
}
