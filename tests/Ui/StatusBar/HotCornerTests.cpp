// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Ui/StatusBar/HotCorners.h"
#include "Ui/StatusBar/HotEdgeTestSupport.h"

namespace {

// Hot corners on with the top-left corner; hot edges off.
class HotCornerTest : public testing::Test, public HotEdgeFixture {
 protected:
  void SetUp() override {
    set(QStringLiteral("enableHotCorners"), true);
    set(QStringLiteral("hotCornerTopLeft"), true);
  }
  HotEdgeController& start() {
    controller = std::make_unique<HotEdgeController>(window, pointer, defaults);
    window.controller = controller.get();
    controller->start();
    return *controller;
  }
  HotCorners& corners() { return controller->corners(); }
  void inTopLeft() { pointAt(2, 1078); }
  void away() { pointAt(960, 500); }

  std::unique_ptr<HotEdgeController> controller;
};

}  // namespace

TEST_F(HotCornerTest, DwellInACornerOpensTheWindowOnThatScreen) {
  set(QStringLiteral("hotCornerBottomRight"), true);
  start();
  EXPECT_TRUE(corners().isMonitoring());
  EXPECT_EQ(corners().lastStartReason(), QStringLiteral("setupWindow"));
  pointAt(3199, 1);  // bottom right of the second display
  advance(399);
  EXPECT_EQ(window.shows, 0);
  advance(1);
  ASSERT_EQ(window.shows, 1);
  EXPECT_EQ(window.shownOn->frame, secondScreen().frame);
  EXPECT_EQ(controller->state().hotEdgeTargetScreen->frame, secondScreen().frame)
      << "every placement path uses that screen";
  EXPECT_FALSE(corners().isMonitoring()) << "showing stops corner monitoring";
}

TEST_F(HotCornerTest, TheTriggerSquareBoundaryTriggersAndOnlyActiveCornersDo) {
  for (const auto& [distance, e] : {std::pair{std::optional<double>(), 14.0},
                                    std::pair{std::optional<double>(0.5), 1.0},
                                    std::pair{std::optional<double>(80), 50.0}}) {
    if (distance)
      set(QStringLiteral("hotEdgeRevealDistance"), *distance);
    else
      defaults.remove(QStringLiteral("hotEdgeRevealDistance"));
    start();
    pointAt(e + 0.5, 1080 - e);
    EXPECT_FALSE(corners().isDwellArmed()) << e;
    pointAt(e, 1080 - e);  // x = minX + e
    EXPECT_TRUE(corners().isDwellArmed()) << e;
    pointAt(1920, 1080);  // top right: not active
    EXPECT_FALSE(corners().isDwellArmed()) << e;
  }
}

TEST_F(HotCornerTest, DwellSettings) {
  start();
  EXPECT_DOUBLE_EQ(corners().dwellTime(), 0.4);
  set(QStringLiteral("hotCornerDwellTime"), -1.0);
  EXPECT_DOUBLE_EQ(corners().dwellTime(), 0);
  inTopLeft();
  EXPECT_EQ(window.shows, 0);
  advance(0);
  EXPECT_EQ(window.shows, 1) << "at the next turn";
}

// With closing by corner on, the pointer left in the corner after an open does not close the
// window until it has left the 3 × e square and come back; a second toggle needs a second.
TEST_F(HotCornerTest, RearmAndCooldown) {
  set(QStringLiteral("enableHotCornerClose"), true);
  start();
  inTopLeft();
  advance(400);
  ASSERT_TRUE(window.visible);
  advance(1100);  // the showing path sets corners up again, forced, after 1.1 s
  ASSERT_TRUE(corners().isMonitoring());
  EXPECT_EQ(corners().lastStartReason(), QStringLiteral("showWindow-forClose"));
  advance(3000);
  EXPECT_TRUE(window.visible) << "never left the corner";
  pointAt(42, 1080 - 42);  // still in the re-arm square
  inTopLeft();
  advance(1000);
  EXPECT_TRUE(window.visible);
  EXPECT_FALSE(corners().isArmed());
  pointAt(42.5, 1000);  // out of the 42 × 42 square
  EXPECT_TRUE(corners().isArmed());
  inTopLeft();
  advance(400);
  EXPECT_FALSE(window.visible) << "closed by the corner";
  EXPECT_EQ(window.hides, 1);

  // Cooldown: re-armed at once, the corner stays cold for a second after the toggle.
  away();
  inTopLeft();
  EXPECT_FALSE(corners().isDwellArmed()) << "an armed dwell is cancelled during the cooldown";
  advance(999);
  EXPECT_FALSE(corners().isDwellArmed());
  advance(101);  // the first poll a second after the close arms the dwell
  EXPECT_TRUE(corners().isDwellArmed());
  advance(400);
  EXPECT_TRUE(window.visible);
}

TEST_F(HotCornerTest, WithoutCloseACornerDoesNothingToAVisibleWindow) {
  start();
  inTopLeft();
  advance(400);
  ASSERT_TRUE(window.visible);
  // Started anyway (the program went inactive, say), force off: nothing while visible.
  corners().setup(QStringLiteral("test"), true);
  away();
  inTopLeft();
  advance(5000);
  EXPECT_TRUE(window.visible);
  EXPECT_EQ(window.hides, 0);
}

TEST_F(HotCornerTest, AllCornersOffStopsMonitoring) {
  start();
  ASSERT_TRUE(corners().isMonitoring());
  set(QStringLiteral("hotCornerTopLeft"), false);
  EXPECT_FALSE(corners().isMonitoring());
  EXPECT_EQ(corners().lastStartReason(), QStringLiteral("disabled"));
  EXPECT_FALSE(pointer.isWatching());
  set(QStringLiteral("hotCornerTopLeft"), true);
  EXPECT_TRUE(corners().isMonitoring());
  EXPECT_EQ(corners().lastStartReason(), QStringLiteral("default"));
  set(QStringLiteral("enableHotCorners"), false);
  EXPECT_FALSE(corners().isMonitoring());
}

TEST_F(HotCornerTest, WhileSomethingIsPresentedSetUpsAreIgnored) {
  start();
  ASSERT_TRUE(corners().isMonitoring());
  window.presenting = true;
  set(QStringLiteral("enableHotCorners"), false);
  EXPECT_TRUE(corners().isMonitoring()) << "running monitoring continues unchanged";
  corners().stopMonitoring();
  corners().setup(QStringLiteral("test"), false);
  EXPECT_FALSE(corners().isMonitoring());
}
