// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTextEdit>

#include <QApplication>
#include <QListView>
#include <QPainter>
#include <QPointingDevice>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QWheelEvent>

#include "Support/Fakes/MemoryClock.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/HistoryList/BlendedScrollbar.h"
#include "Ui/HistoryList/HorizontalWheelScroll.h"
#include "Ui/HistoryList/ScrollTracking.h"
#include "Ui/Kit/AppTheme.h"

namespace {

// Checks the scrolling helpers of the history list on real Qt widgets: which rows count as
// visible, scrolling to an item, a vertical wheel moving a horizontal strip, restyled scrollbars
// and the background behind the list. ScrollTest builds a list with fixed row sizes, so pixel
// positions can be worked out by hand. It also installs a MemoryClock as the shared clock, and the
// tests advance that clock instead of waiting for delays. The wheel targets and background fills
// are tested as plain functions without a view.
constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kRowHeight = 20;

class ScrollTest : public ::testing::Test {
 protected:
  // A list of `rows` rows of 20 px, 100 px of them on screen.
  void showList(int rows, QListView::Flow flow = QListView::TopToBottom) {
    for (int i = 0; i < rows; ++i) {
      auto* item = new QStandardItem(QStringLiteral("row %1").arg(i));
      // The id under this role is how the tracker and scrollTo recognise a row, whatever its
      // position.
      item->setData(QUuid::createUuid(), kIdRole);
      item->setSizeHint(QSize(flow == QListView::TopToBottom ? 150 : 60, kRowHeight));
      model.appendRow(item);
    }
    view.setFlow(flow);
    view.setWrapping(false);
    view.setUniformItemSizes(true);
    // Makes scroll bar values pixels instead of row numbers; the offsets of 1, 2 and 200 in the
    // tests depend on it.
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setModel(&model);
    // Without a frame or visible bars the viewport is exactly the size set below, 100 px or five
    // rows for a vertical list.
    view.setFrameShape(QFrame::NoFrame);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(flow == QListView::TopToBottom ? QSize(150, 100) : QSize(300, kRowHeight));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  }
  // Looks the id up by the row's current position, so after an insertion the same number names
  // another item.
  QUuid idOf(int row) const { return model.index(row, 0).data(kIdRole).toUuid(); }
  QSet<QUuid> ids(std::initializer_list<int> rows) const {
    QSet<QUuid> set;
    for (int row : rows) set.insert(idOf(row));
    return set;
  }

  // Member order matters: destruction runs backwards, so clockScope goes before the clock it
  // refers to, and the view before its model.
  MemoryClock clock;
  ScopedRestore clockScope = installShared(&Clock::setShared, static_cast<Clock*>(&clock));
  QStandardItemModel model;
  QListView view;
};

// A wheel event over `widget`'s centre: pixel deltas when given (a touchpad), else wheel lines.
void sendWheel(QWidget* target, QPoint angleDelta, QPoint pixelDelta = {}) {
  const QPointF at = QRectF(target->rect()).center();
  // The position is given in both widget and global coordinates, as Qt expects, with no buttons or
  // modifiers held.
  QWheelEvent event(at, target->mapToGlobal(at), pixelDelta, angleDelta, Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  // Delivered directly and not queued, so the scroll bar can be checked right after the call.
  QApplication::sendEvent(target, &event);
}

}  // namespace

TEST_F(ScrollTest, TheVisibleSetHoldsRowsAtLeast95PercentOnScreen) {
  showList(50);
  ScrollVisibilityTracker tracker;
  tracker.follow(&view, kIdRole);
  EXPECT_EQ(tracker.visibleIds, ids({0, 1, 2, 3, 4}));
  EXPECT_EQ(tracker.instanceId.size(), 4);

  // 1 px of row 0 hidden (95 % shown) keeps it; 2 px (90 %) drops it.
  view.verticalScrollBar()->setValue(1);
  EXPECT_EQ(tracker.visibleIds, ids({0, 1, 2, 3, 4}));
  // Row 0 now shows 18 of its 20 px, which is 90 %. Row 5 shows only 2 px and does not come in
  // yet.
  view.verticalScrollBar()->setValue(2);
  EXPECT_EQ(tracker.visibleIds, ids({1, 2, 3, 4}));
  // 200 px are ten rows of 20, so rows 10 to 14 fill the view exactly.
  view.verticalScrollBar()->setValue(200);
  EXPECT_EQ(tracker.visibleIds, ids({10, 11, 12, 13, 14}));

  // Rows coming and going and a taller list are followed.
  view.verticalScrollBar()->setValue(0);
  auto* fresh = new QStandardItem("new");
  fresh->setData(QUuid::createUuid(), kIdRole);
  fresh->setSizeHint(QSize(150, kRowHeight));
  model.insertRow(0, fresh);
  // A changed model or view size reaches the tracker through the event loop, whereas the scroll
  // bar moves above were followed at once.
  TestEnvironment::processEvents();
  EXPECT_TRUE(tracker.visibleIds.contains(idOf(0)));
  EXPECT_EQ(tracker.visibleIds.size(), 5);
  view.resize(150, 200);
  TestEnvironment::processEvents();
  // 200 px of height hold ten rows of 20.
  EXPECT_EQ(tracker.visibleIds.size(), 10);
}

TEST_F(ScrollTest, ScrollToPutsTheItemAtTheAnchor) {
  showList(50);
  ASSERT_TRUE(scrollTo(&view, kIdRole, idOf(20), QPointF(0, 0)));
  EXPECT_EQ(view.visualRect(model.index(20, 0)).top(), 0);
  ASSERT_TRUE(scrollTo(&view, kIdRole, idOf(20), QPointF(0.5, 0.5)));
  // The same fraction of item and viewport is lined up: half of 100 less half of 20 puts the top
  // at 40.
  EXPECT_EQ(view.visualRect(model.index(20, 0)).top(), 40);
  ASSERT_TRUE(scrollTo(&view, kIdRole, idOf(20), QPointF(0, 1)));
  // The row spans 80 to 99, since QRect::bottom() is the last pixel inside and not the edge after
  // it.
  EXPECT_EQ(view.visualRect(model.index(20, 0)).bottom(), 99);
  // An id that is not in the model is reported as false.
  EXPECT_FALSE(scrollTo(&view, kIdRole, QUuid::createUuid(), QPointF(0, 0)));
}

TEST(HorizontalWheel, TargetsForWheelTurns) {
  struct Row {
    double dx, dy;
    bool precise;
    int offset, maximum;
    // The new bar value, or none when the wheel turn should not move the strip.
    std::optional<int> target;
  };
  for (const Row& row : {
           Row{0, -3, true, 100, 1000, 130},      // precise: 10 px per unit
           Row{0, -1, false, 100, 1000, 105},     // a wheel line: 5 px
           Row{0, 2, false, 100, 1000, 90},       // up goes back towards the start
           Row{-4, -3, true, 100, 1000, {}},      // mostly sideways: left alone
           Row{3, -3, true, 100, 1000, {}},       // as much sideways as down: left alone
           Row{0, -0.005, true, 100, 1000, {}},   // too small
           Row{0, -1, false, 1000, 1000, {}},     // at the end already
           Row{0, 1, false, 0, 1000, {}},         // at the start already
           Row{0, -3, true, 995, 1000, 1000},     // clamped to the end
           Row{0, -3, true, 0, 0, {}},            // a strip narrower than its view
       }) {
    // The target is the offset less dy times the step, kept within 0 and the maximum: 100 + 3 x 10
    // = 130 for precise input, 100 - 2 x 5 = 90 for wheel lines, and 995 + 30 is cut to 1000.
    EXPECT_EQ(HorizontalScrollWithVerticalWheel::scrollTarget(row.dx, row.dy, row.precise,
                                                              row.offset, row.maximum),
              row.target)
        << row.dx << "," << row.dy << " at " << row.offset;
  }
}

TEST_F(ScrollTest, AVerticalWheelMovesAStripSideways) {
  showList(40, QListView::LeftToRight);
  auto* wheel = new HorizontalScrollWithVerticalWheel(&view);
  QScrollBar* bar = view.horizontalScrollBar();
  EXPECT_EQ(bar->singleStep(), HorizontalScrollWithVerticalWheel::kLineScrollStep);
  // 40 items of 60 px in a view of 300 px leave plenty of room, so the moves below never reach the
  // end.
  ASSERT_GT(bar->maximum(), 100);
  QList<bool> changes;
  QObject receiver;  // goes before `changes` does
  QObject::connect(wheel, &HorizontalScrollWithVerticalWheel::scrollingChanged, &receiver,
                   [&](bool s) { changes << s; });

  sendWheel(view.viewport(), QPoint(0, -120));
  EXPECT_EQ(bar->value(), 5);
  // With both deltas given the pixel one counts: 3 px times 10 takes the bar from 5 to 35.
  sendWheel(view.viewport(), QPoint(0, -12), QPoint(0, -3));
  EXPECT_EQ(bar->value(), 35);
  EXPECT_TRUE(wheel->isScrolling());
  // Scrolling ends 320 ms after the last wheel event: it still holds at 319 and is over with the
  // next millisecond.
  clock.advance(319);
  EXPECT_TRUE(wheel->isScrolling());
  clock.advance(1);
  EXPECT_FALSE(wheel->isScrolling());
  // Two wheel turns in a row make one scrolling period, so one true and one false are signalled.
  EXPECT_EQ(changes, (QList<bool>{true, false}));

  // A turn towards the start while at the start is not taken and marks nothing.
  bar->setValue(0);
  // Cleared after the bar was moved by code, so that only the wheel turn below can add an entry.
  changes.clear();
  sendWheel(view.viewport(), QPoint(0, 120));
  EXPECT_EQ(bar->value(), 0);
  EXPECT_TRUE(changes.isEmpty());

  // Hiding the strip ends its scrolling at once; shown again it works as before.
  sendWheel(view.viewport(), QPoint(0, -120));
  EXPECT_TRUE(wheel->isScrolling());
  view.hide();
  EXPECT_FALSE(wheel->isScrolling());
  view.show();
  sendWheel(view.viewport(), QPoint(0, -120));
  // The strip kept its position of 5 while hidden, and the new turn adds another 5.
  EXPECT_EQ(bar->value(), 10);
}

TEST_F(ScrollTest, BlendedScrollbarsRestyleEveryScrollAreaOfTheWindow) {
  QWidget window;
  window.resize(300, 300);
  auto* outer = new QScrollArea(&window);
  outer->setGeometry(0, 0, 300, 300);
  auto* content = new QWidget;
  // Taller than the 300 px window, so the outer area has something to scroll and its bar a knob to
  // draw.
  content->resize(280, 800);
  auto* inner = new QListView(content);
  inner->setGeometry(0, 0, 200, 100);
  outer->setWidget(content);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::setActiveWindow(&window);

  // Another window of the program, active when the restyling runs, keeps its own look.
  QWidget editor;
  auto* text = new QTextEdit(&editor);
  editor.show();
  EXPECT_FALSE(BlendedScrollbar::isBlended(outer));
  BlendedScrollbar host(&window);
  // Makes the other window active before the work is due, so the restyling has to go by the window
  // the host was given.
  QApplication::setActiveWindow(&editor);
  host.scheduleApply();
  // scheduleApply only plans the work; moving the shared clock by 50 ms lets it run.
  clock.advance(50);
  EXPECT_FALSE(BlendedScrollbar::isBlended(text));
  EXPECT_TRUE(text->viewport()->autoFillBackground());
  // The list nested inside the scroll area's content must be reached as well as the outer area.
  for (QAbstractScrollArea* area : {static_cast<QAbstractScrollArea*>(outer),
                                    static_cast<QAbstractScrollArea*>(inner)}) {
    EXPECT_TRUE(BlendedScrollbar::isBlended(area));
    EXPECT_EQ(area->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_FALSE(area->viewport()->autoFillBackground());
    // Overlay bars: they lie over the content instead of taking room beside it.
    EXPECT_TRUE(area->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr,
                                         area->verticalScrollBar()));
  }
  // The bar paints a dark knob only: no opaque track.
  QScrollBar* bar = outer->verticalScrollBar();
  // Moves the knob away from the top before the bar is captured.
  bar->setValue(100);
  const QImage shot = bar->grab().toImage();
  int light = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      // Counts pixels that are both nearly opaque and bright, as a painted light track would be;
      // transparent ones do not count.
      if (c.alpha() > 200 && c.lightness() > 200) ++light;
    }
  EXPECT_EQ(light, 0);
  // Restyling again leaves everything as it is.
  BlendedScrollbar::configureScrollViews(&window);
  EXPECT_TRUE(BlendedScrollbar::isBlended(inner));
}

TEST(ScrollBackground, TransparencyAndTheGlassThemes) {
  const ThemeColors colors = ThemeColors::defaultPalette(ColorScheme::light);
  struct Row {
    AppTheme theme;
    double percent;
    bool clear;
    double opacity;
  };
  for (const Row& row : {Row{AppTheme::glass, 0, true, 0.01}, Row{AppTheme::glass, 50, true, 0.4},
                         Row{AppTheme::frostedGlass, 1, true, 0.01},
                         Row{AppTheme::light, 2, false, 0.05}, Row{AppTheme::dark, 50, false, 0.5},
                         Row{AppTheme::candyShop, 85, false, 0.85}}) {
    // Glass themes use 0.8 of the percentage but at least 0.01: 50 gives 0.4, and 1 would give
    // 0.008 and is raised to 0.01. The others use the percentage itself with a minimum of 0.05, so
    // 2 gives 0.05 and 85 gives 0.85.
    const MaterialFill fill = ScrollBackground::fill(row.theme, colors, row.percent);
    EXPECT_NEAR(fill.opacity, row.opacity, 1e-9) << AppThemes::rawValue(row.theme).toStdString();
    // Glass themes return a fully transparent colour, while the others return the theme's
    // background; the opacity is kept apart from the colour in both cases.
    if (row.clear)
      EXPECT_EQ(fill.color.alpha(), 0);
    else
      EXPECT_EQ(fill.color, colors.background);
  }
}
