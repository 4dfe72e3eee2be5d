// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QTest>

#include "Base/NotificationCenter.h"
#include "RootViewTestSupport.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/Root/HistoryListView.h"
#include "Ui/Kit/ScrollActivity.h"
#include "Items/ThumbnailCache.h"

namespace {

// The root view on screen over a history much longer than the list shows.
class RootScrollTest : public RootViewTest {
 protected:
  void SetUp() override {
    RootViewTest::SetUp();
    defaults->set(QStringLiteral("useCardBasedLayout"), false);
    defaults->set(QStringLiteral("useMinimalListStyle"), true);
  }
  ClipboardRootView& longList(int count = 60) {
    ClipboardItemList items;
    for (int i = 0; i < count; ++i) items.append(text(QStringLiteral("item %1").arg(i), i));
    makeView(items);
    view->resize(420, 320);
    view->show();
    QApplication::processEvents();
    return *view;
  }
  QScrollBar* bar() const { return view->listView()->verticalScrollBar(); }
  QRect rowRect(int row) const { return view->listView()->visualRect(view->model()->index(row)); }
  // Where a row's point at `anchor` of its height sits in the visible area, as a fraction.
  double anchorOf(int row, double anchor) const {
    const QRect rect = rowRect(row);
    return (rect.top() + anchor * rect.height()) / view->listView()->viewport()->height();
  }
  int anchorRow() const { return view->model()->rowOf(*view->selection().anchorId); }
  void finishAnimation() {
    for (int i = 0; i < 100 && view->isScrollAnimating(); ++i) QTest::qWait(10);
  }
  void press(int qtKey, bool repeat = false) {
    view->handleKeyDown(key(qtKey, Qt::NoModifier, {}, repeat));
  }
};

TEST_F(RootScrollTest, HoldingDownBringsEachNewRowInNearTheBottomAnimatingOnlyTheFirst) {
  ClipboardRootView& root = longList();
  select(0);
  // Rows already on screen scroll nothing.
  press(Qt::Key_Down);
  EXPECT_EQ(bar()->value(), 0);
  while (root.isItemOnScreen(shown(anchorRow() + 1)->id())) press(Qt::Key_Down);
  // The first move past the edge scrolls with an animation to 88 % of the height.
  press(Qt::Key_Down);
  EXPECT_TRUE(root.isScrollAnimating());
  finishAnimation();
  EXPECT_NEAR(anchorOf(anchorRow(), ClipboardRootView::kKeyboardAnchorDown),
              ClipboardRootView::kKeyboardAnchorDown, 0.02);
  // Held (auto-repeating) moves scroll at once; each row that was not wholly in view comes to
  // the same place, rows already in view scroll nothing.
  int scrolls = 0;
  for (int i = 0; i < 15; ++i) {
    const int before = bar()->value();
    press(Qt::Key_Down, true);
    EXPECT_FALSE(root.isScrollAnimating());
    EXPECT_TRUE(root.isItemOnScreen(*root.selection().anchorId));
    if (bar()->value() == before) continue;
    ++scrolls;
    EXPECT_NEAR(anchorOf(anchorRow(), ClipboardRootView::kKeyboardAnchorDown),
                ClipboardRootView::kKeyboardAnchorDown, 0.02);
  }
  EXPECT_GE(scrolls, 5);
  // The program's scrolling is not the user's.
  EXPECT_FALSE(root.isUserScrolling());

  // Going back up past the top edge puts the row at 12 %.
  clock.advance(ClipboardRootView::kQuickScrollMs);
  while (root.isItemOnScreen(shown(anchorRow() - 1)->id())) press(Qt::Key_Up, true);
  const int before = bar()->value();
  press(Qt::Key_Up, true);
  ASSERT_NE(bar()->value(), before);
  EXPECT_NEAR(anchorOf(anchorRow(), ClipboardRootView::kKeyboardAnchorUp),
              ClipboardRootView::kKeyboardAnchorUp, 0.02);
}

// The list holds the top of a long history; the keys still reach every item and bring its row
// into the list and into view.
TEST_F(RootScrollTest, TheKeysReachItemsPastTheRowsTheListHolds) {
  const int count = HistoryListModel::kPageRows + 20;
  ClipboardRootView& root = longList(count);
  ASSERT_EQ(view->model()->rowCount(), HistoryListModel::kPageRows);
  select(0);
  root.selectLastItem();
  finishAnimation();
  ASSERT_TRUE(root.selection().anchorId);
  EXPECT_EQ(*root.selection().anchorId, shown(count - 1)->id());
  EXPECT_EQ(anchorRow(), count - 1);
  EXPECT_EQ(view->listView()->currentIndex().row(), count - 1);
  EXPECT_TRUE(root.isItemOnScreen(shown(count - 1)->id()));
  press(Qt::Key_Up);
  finishAnimation();
  EXPECT_EQ(anchorRow(), count - 2);
  EXPECT_TRUE(root.isItemOnScreen(shown(count - 2)->id()));
}

// A load hands a long history over in turns: rows added below those the list holds change
// nothing on screen, and the list neither lays its rows out again nor draws them again.
TEST_F(RootScrollTest, RowsAddedBelowTheRowsTheListHoldsDrawNothingAgain) {
  const int count = HistoryListModel::kPageRows + 20;
  longList(count);
  select(0);
  // The list's own first layout, in batches, is over.
  static_cast<HistoryListView*>(view->listView())->layOutAllRows();
  QApplication::processEvents();
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  QWidget* viewport = view->listView()->viewport();
  viewport->installEventFilter(&counter);
  // A paint asked for directly is seen: the count is the list's own drawing.
  viewport->repaint();
  ASSERT_EQ(counter.paints, 1);
  counter.paints = 0;
  for (int turn = 0; turn < 3; ++turn) {
    ClipboardItemList items = manager->clipboardItems();
    for (int i = 0; i < 200; ++i)
      items.append(text(QStringLiteral("older %1 %2").arg(turn).arg(i), count + turn * 200 + i));
    manager->setClipboardItems(items);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  EXPECT_EQ(counter.paints, 0);
  EXPECT_EQ(view->model()->rowCount(), HistoryListModel::kPageRows);
  EXPECT_EQ(*view->selection().anchorId, shown(0)->id());
  // A change of what is on screen is still drawn.
  ClipboardItemList items = manager->clipboardItems();
  items.prepend(text(QStringLiteral("newest"), 0));
  manager->setClipboardItems(items);
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return counter.paints > 0; }));
  viewport->removeEventFilter(&counter);
}

TEST_F(RootScrollTest, ASelectionMadeWithThePointerIsNotFollowed) {
  ClipboardRootView& root = longList();
  select(0);
  press(Qt::Key_Down);
  // A click on a row far below (as from an accessibility action) resets the direction.
  root.handleItemTap(shown(40), Qt::NoModifier);
  EXPECT_EQ(bar()->value(), 0);
  EXPECT_FALSE(root.isItemOnScreen(shown(40)->id()));
}

TEST_F(RootScrollTest, RepeatedProgrammaticScrollsToOneItemWaitForTheCooldown) {
  ClipboardRootView& root = longList();
  const QUuid far = shown(40)->id(), farther = shown(50)->id();
  EXPECT_TRUE(root.scrollToItem(far, false, 0.5));
  EXPECT_NEAR(anchorOf(40, 0.5), 0.5, 0.02);
  EXPECT_FALSE(root.scrollToItem(far, false, 0.5)) << "the same item within the cooldown";
  EXPECT_TRUE(root.scrollToItem(farther, false, 0.5)) << "another item";
  EXPECT_FALSE(root.scrollToItem(farther, false, 0.5));
  clock.advance(ClipboardRootView::kProgrammaticScrollCooldownMs);
  EXPECT_TRUE(root.scrollToItem(farther, false, 0.5)) << "the cooldown ran out";

  // While the user scrolls nothing moves, and no cooldown starts.
  clock.advance(ClipboardRootView::kProgrammaticScrollCooldownMs);
  bar()->setValue(0);
  ASSERT_TRUE(root.isUserScrolling());
  EXPECT_FALSE(root.scrollToItem(far, false, 0.5));
  EXPECT_EQ(bar()->value(), 0);
  clock.advance(ScrollActivity::kDefaultSettleMs);
  ASSERT_FALSE(root.isUserScrolling());
  EXPECT_TRUE(root.scrollToItem(far, false, 0.5));
  EXPECT_NEAR(anchorOf(40, 0.5), 0.5, 0.02);
}

TEST_F(RootScrollTest, AutoSelectTakesTheLastOfABurstAndHonoursTheSetting) {
  ClipboardRootView& root = longList();
  select(0);
  defaults->set(QStringLiteral("autoSelectMostRecentItem"), true);
  root.scheduleAutoSelect(shown(10)->id(), 0);
  clock.advance(50);
  root.scheduleAutoSelect(shown(20)->id(), 0);
  clock.advance(50);
  root.scheduleAutoSelect(shown(45)->id(), 0);
  clock.advance(ClipboardRootView::kAutoSelectDelayMs - 1);
  EXPECT_EQ(anchorRow(), 0);
  clock.advance(1);
  EXPECT_EQ(anchorRow(), 45);
  EXPECT_EQ(root.selection().selectedItemIds.size(), 1);
  finishAnimation();
  EXPECT_TRUE(root.isItemOnScreen(shown(45)->id()));

  defaults->set(QStringLiteral("autoSelectMostRecentItem"), false);
  root.scheduleAutoSelect(shown(5)->id(), 0);
  clock.advance(ClipboardRootView::kAutoSelectDelayMs);
  EXPECT_NE(anchorRow(), 5);
}

TEST_F(RootScrollTest, ANewCopyAtTheTopIsSelectedAtOnceOnlyWhenTheTopIsInView) {
  ClipboardRootView& root = longList();
  select(3);
  // The top in view: the new first item is the selection at once, whatever the setting says.
  manager->addClipboardItem(text(QStringLiteral("fresh"), -1));
  settle();
  ASSERT_EQ(label(shown(0)), QStringLiteral("fresh"));
  EXPECT_EQ(label(root.anchoredItem()), QStringLiteral("fresh"));

  // Scrolled down: handed to the auto-select, which the setting (off here) stops.
  root.scrollToItem(shown(50)->id(), false, 0.5);
  clock.advance(ClipboardRootView::kProgrammaticScrollCooldownMs);
  select(50);
  manager->addClipboardItem(text(QStringLiteral("fresher"), -2));
  settle();
  clock.advance(ClipboardRootView::kAutoSelectDelayMs);
  ASSERT_EQ(label(shown(0)), QStringLiteral("fresher"));
  EXPECT_EQ(label(root.anchoredItem()), QStringLiteral("item 49"));

  // With the setting on, it selects the new item and scrolls to the top.
  defaults->set(QStringLiteral("autoSelectMostRecentItem"), false);
  select(50);
  defaults->set(QStringLiteral("autoSelectMostRecentItem"), true);
  root.selectOnlyItem(shown(50));
  manager->addClipboardItem(text(QStringLiteral("freshest"), -3));
  settle();
  clock.advance(ClipboardRootView::kAutoSelectDelayMs);
  EXPECT_EQ(label(root.anchoredItem()), QStringLiteral("freshest"));
  finishAnimation();
  EXPECT_TRUE(root.isItemOnScreen(shown(0)->id()));
}

TEST_F(RootScrollTest, QuickPasteBorrowsTheKeyboardUntilItCloses) {
  ClipboardRootView& root = longList(5);
  KeyRouter router;
  root.attachKeyRouter(&router);
  select(0);
  // A typed letter delivered as the window system would: the view starts a search with it.
  const auto typed = [&] {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : root.window();
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(target, &x);
  };
  NotificationCenter::defaultCenter().post(QStringLiteral("quickPasteDidBecomeActive"));
  EXPECT_FALSE(root.isKeyboardMonitorSuppressed()) << "on the next turn";
  QApplication::processEvents();
  EXPECT_TRUE(root.isKeyboardMonitorSuppressed());
  typed();
  EXPECT_EQ(root.searchText(), QString());
  NotificationCenter::defaultCenter().post(QStringLiteral("quickPasteDidClose"));
  QApplication::processEvents();
  EXPECT_FALSE(root.isKeyboardMonitorSuppressed());
  typed();
  EXPECT_EQ(root.searchText(), QStringLiteral("x"));
}

TEST_F(RootScrollTest, ScreensWakingOrChangingRefreshTheLayoutWhileShown) {
  ClipboardRootView& root = longList(5);
  captureDebugLog();
  EXPECT_TRUE(root.hasScreenObservers());
  // Shown twice without hiding: still one observer.
  root.hide();
  root.show();
  root.show();
  QApplication::processEvents();
  EXPECT_EQ(NotificationCenter::defaultCenter().observerCount(QStringLiteral("screensDidWake")), 1);
  NotificationCenter::defaultCenter().post(QStringLiteral("screensDidWake"));
  clock.advance(50);
  NotificationCenter::defaultCenter().post(QStringLiteral("screensDidWake"));
  clock.advance(ClipboardRootView::kScreenWakeDelayMs - 51);
  EXPECT_FALSE(debugLogContains(QStringLiteral("[ScreenWake]")));
  clock.advance(1);
  EXPECT_TRUE(debugLogContains(QStringLiteral("[ScreenWake] Layout refreshed after screen wake")));
  root.handleScreenParametersChange();
  EXPECT_TRUE(debugLogContains(QStringLiteral("[ScreenParams] Layout refreshed")));
  // Off screen: no observers.
  root.hide();
  EXPECT_FALSE(root.hasScreenObservers());
  EXPECT_EQ(NotificationCenter::defaultCenter().observerCount(QStringLiteral("screensDidWake")), 0);
}

}  // namespace

namespace {

ClipboardItemPtr picture(int seconds) {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(QColor::fromHsv((seconds * 40) % 360, 200, 200));
  ClipboardItem::Basics basics;
  basics.date = Clock::shared().now().addSecs(-seconds);
  return ClipboardItem::initWithImage(basics, image);
}

TEST_F(RootScrollTest, WithNothingOnScreenTheWarmUpDecodesTheFirstPictures) {
  struct Case {
    bool minimal;
    bool minimalPreviews;
    int items;
    qint64 decodes;
  };
  // Nothing on screen: the first max(ahead + 1, 4) items, the images among them (three ahead
  // in the regular list, one or none in the minimal list), never past the end.
  for (const Case& c : {Case{false, true, 8, 4}, Case{true, true, 8, 4}, Case{false, true, 2, 2},
                        Case{true, false, 8, 4}}) {
    defaults->set(QStringLiteral("useMinimalListStyle"), c.minimal);
    defaults->set(QStringLiteral("minimalShowImagePreview"), c.minimalPreviews);
    ClipboardItemList items;
    for (int i = 0; i < c.items; ++i) items.append(picture(i));
    makeView(items);  // not shown: no row on screen
    ThumbnailCache& cache = ThumbnailCache::shared();
    cache.waitUntilIdle();
    cache.removeAll();
    const qint64 before = cache.scheduledDecodeCount();
    view->runThumbnailWarmup();
    EXPECT_EQ(cache.scheduledDecodeCount() - before, c.decodes)
        << c.minimal << c.minimalPreviews << c.items;
    cache.waitUntilIdle();
    cache.removeAll();
    view.reset();
  }
}

}  // namespace
