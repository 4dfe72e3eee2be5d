// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QWidget>

#include "Ui/StatusBar/HotEdgeIndicator.h"
#include "Ui/StatusBar/HotEdgeReveal.h"
#include "Support/TestEnvironment.h"
#include "Ui/StatusBar/HotEdgeTestSupport.h"

namespace {

// The indicator and hot edges on, docked right.
class HotEdgeIndicatorTest : public testing::Test, public HotEdgeFixture {
 protected:
  void SetUp() override {
    set(QStringLiteral("enableHotEdgeReveal"), true);
    set(QStringLiteral("enableHotEdgeIndicator"), true);
    set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("right"));
  }
  HotEdgeController& start() {
    controller = std::make_unique<HotEdgeController>(window, pointer, defaults);
    window.controller = controller.get();
    controller->start();
    return *controller;
  }
  HotEdgeIndicator& indicator() { return controller->indicator(); }
  // The pill's window on screen, in the geometry kernel's coordinates.
  QRectF panelFrame() {
    return ScreenGeometry::fromQt(QRectF(indicator().panel()->geometry()), 1080);
  }

  std::unique_ptr<HotEdgeController> controller;
};

}  // namespace

TEST_F(HotEdgeIndicatorTest, ThePillMarksTheEdgeWhileHiddenAndSitsBesideTheShownWindow) {
  start();
  ASSERT_TRUE(indicator().isShown());
  const QRectF onEdge(1910, (1055 - 84) * 0.5, 10, 84);
  EXPECT_EQ(*indicator().frame(), onEdge);
  EXPECT_EQ(panelFrame(), onEdge.toAlignedRect().toRectF());
  EXPECT_FALSE(indicator().panel()->accessibleName().isEmpty());

  window.showDirectly();  // 1520..1920 × 0..1055
  EXPECT_EQ(*indicator().frame(), QRectF(1505, (1055 - 84) * 0.5, 10, 84));
  window.frame = QRectF(1420, 0, 500, 1055);  // resized by the user
  controller->windowFrameChanged();
  EXPECT_EQ(indicator().frame()->x(), 1405);
  window.animatedHide({});
  EXPECT_EQ(*indicator().frame(), onEdge) << "back on the edge once hidden";
  EXPECT_TRUE(indicator().isShown());
}

TEST_F(HotEdgeIndicatorTest, ShownOnlyWithHotEdgesOnAndDocked) {
  set(QStringLiteral("enableHotEdgeReveal"), false);
  start();
  EXPECT_FALSE(indicator().isShown()) << "hot-edge reveal off";
  set(QStringLiteral("enableHotEdgeReveal"), true);
  ASSERT_TRUE(indicator().isShown());
  for (const QString& position : {QStringLiteral("none"), QStringLiteral("popover")}) {
    set(QStringLiteral("copyHistoryDockPosition"), position);
    EXPECT_FALSE(indicator().isShown()) << position.toStdString();
    EXPECT_FALSE(pointer.isWatching());
    set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("top"));
    ASSERT_TRUE(indicator().isShown());
    EXPECT_EQ(*indicator().frame(), QRectF(918, 1070, 84, 10)) << "over the top panel";
  }
  set(QStringLiteral("enableHotEdgeIndicator"), false);
  EXPECT_FALSE(indicator().isShown());
}

TEST_F(HotEdgeIndicatorTest, ThePositionSettingMovesItAlongTheEdge) {
  start();
  struct Case {
    QVariant setting;
    double y;
  };
  const Case cases[] = {{0.0, 0}, {1.0, 1055 - 84}, {3.0, 1055 - 84}, {-2.0, 0}, {0.5, 485.5}};
  for (const Case& c : cases) {
    set(QStringLiteral("hotEdgeIndicatorPosition"), c.setting);
    EXPECT_EQ(indicator().frame()->y(), c.y) << c.setting.toDouble();
  }
  set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("bottom"));
  EXPECT_EQ(*indicator().frame(), QRectF(918, 0, 84, 10)) << "no effect on the bottom edge";
}

// A click within 20 points of the pill toggles the window; 25 points away it does not. A click
// on the pill while the window is shown hides it and the pill goes back to the edge.
TEST_F(HotEdgeIndicatorTest, ClicksOnOrNearThePillToggleTheWindow) {
  start();
  const QRectF pill = *indicator().frame();  // x 1910..1920
  pointAt(pill.x() - 25, pill.center().y());
  pointer.press();
  EXPECT_EQ(window.shows, 0);
  pointAt(pill.x() - 15, pill.center().y());
  pointer.press();
  ASSERT_EQ(window.shows, 1);
  EXPECT_EQ(window.shownOn->frame, primaryScreen().frame);
  EXPECT_FALSE(controller->state().wasOpenedViaHotEdge) << "leaving does not close it";
  advance(1000);
  pointAt(960, 500);
  pointer.press(PointerWatcher::Button::left, true);
  EXPECT_TRUE(window.visible);

  // On the pill itself: its own window takes the click.
  const QRectF besideWindow = *indicator().frame();  // x 1505..1515
  indicator().clicked(besideWindow.center());
  EXPECT_FALSE(window.visible);
  EXPECT_EQ(*indicator().frame(), pill);
}

// The widened area stays out of the shown window: a click 15 points inside the window's edge
// next to the pill is the window's, not the pill's.
// A screen reader meets the pill as a button and its press toggles the window as a click does.
TEST_F(HotEdgeIndicatorTest, ThePillIsAButtonThatAScreenReaderCanPress) {
  start();
  QAccessibleInterface* pill = QAccessible::queryAccessibleInterface(indicator().panel());
  ASSERT_NE(pill, nullptr);
  EXPECT_EQ(pill->role(), QAccessible::Button);
  EXPECT_FALSE(pill->text(QAccessible::Name).isEmpty());
  ASSERT_NE(pill->actionInterface(), nullptr);
  pill->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // The press animates the button's click before it fires.
  EXPECT_TRUE(TestEnvironment::waitUntil([this] { return window.shows == 1; }));
  EXPECT_TRUE(window.visible);
}

TEST_F(HotEdgeIndicatorTest, AClickInTheWindowNextToThePillIsNotThePills) {
  start();
  window.showDirectly();
  const QRectF pill = *indicator().frame();  // 5 points left of the window at 1520
  indicator().clicked(QPointF(1530, pill.center().y()));
  EXPECT_TRUE(window.visible);
  indicator().clicked(QPointF(1519, pill.center().y()));
  EXPECT_FALSE(window.visible);
}

TEST_F(HotEdgeIndicatorTest, HoverNearThePillBrightensIt) {
  EXPECT_EQ(HotEdgeIndicator::look(false).fillAlpha, 0.35);
  EXPECT_EQ(HotEdgeIndicator::look(false).borderAlpha, 0.25);
  EXPECT_EQ(HotEdgeIndicator::look(false).durationMs, 200);
  EXPECT_EQ(HotEdgeIndicator::look(true).fillAlpha, 0.6);
  EXPECT_EQ(HotEdgeIndicator::look(true).borderAlpha, 0.4);
  EXPECT_EQ(HotEdgeIndicator::look(true).durationMs, 150);
  start();
  const QRectF pill = *indicator().frame();
  pointAt(pill.x() - 20, pill.y() - 20);
  EXPECT_TRUE(indicator().isHovered());
  pointAt(pill.x() - 21, pill.y());
  EXPECT_FALSE(indicator().isHovered());
  pointAt(pill.center().x(), pill.center().y());
  EXPECT_TRUE(indicator().isHovered());
  set(QStringLiteral("enableHotEdgeIndicator"), false);
  EXPECT_FALSE(indicator().isHovered()) << "removing it resets the look";
}

TEST_F(HotEdgeIndicatorTest, NoScreenNoPill) {
  screens.set({});
  start();
  EXPECT_FALSE(indicator().isShown());
  EXPECT_EQ(indicator().panel(), nullptr);
}
