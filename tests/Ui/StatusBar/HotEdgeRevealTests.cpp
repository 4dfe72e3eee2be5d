// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Ui/StatusBar/HotCorners.h"
#include "Ui/StatusBar/HotEdgeReveal.h"
#include "Ui/StatusBar/HotEdgeTestSupport.h"

namespace {

// Hot edges on, docked right, the controller started as at the window's set-up.
class HotEdgeRevealTest : public testing::Test, public HotEdgeFixture {
 protected:
  void SetUp() override {
    set(QStringLiteral("enableHotEdgeReveal"), true);
    set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("right"));
  }
  HotEdgeController& start() {
    controller = std::make_unique<HotEdgeController>(window, pointer, defaults);
    window.controller = controller.get();
    controller->start();
    return *controller;
  }
  HotEdgeReveal& reveal() { return controller->reveal(); }
  // The pointer at the right edge of the primary screen, in the middle.
  void atRightEdge() { pointAt(1915, 500); }
  void awayFromEdge() { pointAt(960, 500); }

  std::unique_ptr<HotEdgeController> controller;
};

}  // namespace

TEST_F(HotEdgeRevealTest, DwellAtTheEdgeOfASecondDisplayOpensTheWindowThere) {
  start();
  EXPECT_TRUE(reveal().isMonitoring());
  EXPECT_TRUE(pointer.isWatching());
  pointAt(3199, 500);  // the right edge of the second display
  advance(399);
  EXPECT_EQ(window.shows, 0) << "the dwell without the key is 0.4 s";
  advance(1);
  ASSERT_EQ(window.shows, 1);
  ASSERT_TRUE(window.shownOn);
  EXPECT_EQ(window.shownOn->frame, secondScreen().frame);
  EXPECT_TRUE(controller->state().wasOpenedViaHotEdge);
}

TEST_F(HotEdgeRevealTest, DwellSettings) {
  start();
  struct Case {
    std::optional<double> dwell;
    std::optional<double> closeDwell;
    double expectedDwell;
    double expectedClose;
  };
  const Case cases[] = {{std::nullopt, std::nullopt, 0.4, 0.55},
                        {1.0, std::nullopt, 1.0, 1.15},
                        {-1, std::nullopt, 0, 0.15},
                        {0.2, -1, 0.2, 0},
                        {0.2, 2, 0.2, 2}};
  for (const Case& c : cases) {
    for (const auto& [key, value] : {std::pair{QStringLiteral("hotEdgeDwellTime"), c.dwell},
                                     std::pair{QStringLiteral("hotEdgeCloseDwellTime"),
                                               c.closeDwell}}) {
      if (value)
        set(key, *value);
      else
        defaults.remove(key);
    }
    EXPECT_DOUBLE_EQ(reveal().dwellTime(), c.expectedDwell);
    EXPECT_DOUBLE_EQ(reveal().closeDwellTime(), c.expectedClose);
  }
  EXPECT_TRUE(reveal().isCloseDwellEnabled()) << "on when absent";
}

TEST_F(HotEdgeRevealTest, ANegativeDwellOpensAtTheNextTurn) {
  set(QStringLiteral("hotEdgeDwellTime"), -1.0);
  start();
  atRightEdge();
  EXPECT_EQ(window.shows, 0) << "never from inside the pointer event";
  advance(0);
  EXPECT_EQ(window.shows, 1);
}

// After a reveal, resting at the edge does not close the window; leaving the band, coming back
// and resting for the close dwell does. After a close by dwell, resting does not reopen it until
// the pointer has left the band.
TEST_F(HotEdgeRevealTest, CloseByDwellNeedsTheBandLeftInBetween) {
  set(QStringLiteral("hotEdgeDwellTime"), 1.0);  // close dwell 1.15 s
  start();
  atRightEdge();
  advance(1000);
  ASSERT_TRUE(window.visible);
  // The window fills x ≥ 1520; the pointer rests at the edge, over the window.
  advance(5000);
  EXPECT_TRUE(window.visible) << "still resting where it opened";
  EXPECT_TRUE(reveal().isMonitoring()) << "monitoring came back for a close by dwell";

  pointAt(1800, 500);  // inside the window, out of the band
  advance(300);
  atRightEdge();
  advance(1149);
  EXPECT_TRUE(window.visible);
  advance(1);
  EXPECT_FALSE(window.visible) << "closed after 1.15 s";

  advance(5000);
  EXPECT_FALSE(window.visible) << "the pointer never left the band";
  EXPECT_EQ(window.shows, 1);
  awayFromEdge();
  atRightEdge();
  advance(1000);
  EXPECT_TRUE(window.visible);
  EXPECT_EQ(window.shows, 2);
}

TEST_F(HotEdgeRevealTest, CloseDwellOffLeavesARevealedWindowOpen) {
  set(QStringLiteral("enableHotEdgeCloseDwell"), false);
  start();
  atRightEdge();
  advance(400);
  ASSERT_TRUE(window.visible);
  pointAt(1800, 500);
  advance(300);
  atRightEdge();
  advance(5000);
  EXPECT_TRUE(window.visible);
}

// A revealed window docked left stays while the pointer is within 10 points of it, and closes
// once it moves right beyond that; monitoring runs again and the edge reveals it anew.
TEST_F(HotEdgeRevealTest, LeavingARevealedWindowClosesIt) {
  set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("left"));
  start();
  pointAt(2, 500);
  advance(400);
  ASSERT_TRUE(window.visible);
  ASSERT_TRUE(window.frame);
  EXPECT_EQ(*window.frame, QRectF(0, 0, 400, 1055));
  advance(300);  // past the grace period

  pointAt(14, -10);  // below the window, 10 points off
  EXPECT_TRUE(window.visible);
  pointAt(410, 500);  // 10 points right of it
  EXPECT_TRUE(window.visible);
  pointAt(411, 500);
  EXPECT_FALSE(window.visible);
  EXPECT_FALSE(controller->state().wasOpenedViaHotEdge);
  EXPECT_TRUE(reveal().isMonitoring());
  pointAt(2, 500);
  advance(400);
  EXPECT_TRUE(window.visible);
}

// The pointer may slide along the edge it came from: docked top, above the window (over the
// panel strip) and beside it within the window's span plus 10, it stays; beyond, it closes.
TEST_F(HotEdgeRevealTest, SlidingOutOfTheSpanAlongTheEdgeCloses) {
  set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("top"));
  start();
  pointAt(960, 1079);
  advance(400);
  ASSERT_TRUE(window.visible);  // 0..1920 × 755..1055
  advance(300);
  pointAt(960, 1070);  // above the window, in the band: the panel's strip
  EXPECT_TRUE(window.visible);
  pointAt(-5, 1070);  // beside the screen, in the band, within 10 of the window's span
  EXPECT_TRUE(window.visible);
  pointAt(-11, 1070);
  EXPECT_FALSE(window.visible);
}

// The restarts after an auto-close: edge and corner monitoring 0.2 and 0.5 s after the hide.
TEST_F(HotEdgeRevealTest, AutoCloseRestartsMonitoringTwice) {
  EdgeRevealState state;
  FakeHistoryWindow bare(defaults);  // reports nothing to a controller
  HotEdgeReveal edge(bare, state, pointer, defaults);
  QStringList cornerRestarts;
  edge.onRestartAfterAutoClose = [&](const QString& reason) { cornerRestarts << reason; };
  edge.startMonitoring(QStringLiteral("setupWindow"));
  atRightEdge();
  advance(400);
  ASSERT_TRUE(bare.visible);
  advance(300);
  edge.stopMonitoring();  // as the window's activation does
  awayFromEdge();
  ASSERT_FALSE(bare.visible);
  advance(199);
  EXPECT_FALSE(edge.isMonitoring());
  advance(1);
  EXPECT_TRUE(edge.isMonitoring());
  EXPECT_EQ(edge.lastStartReason(), QStringLiteral("autoClose-delayed"));
  advance(300);
  EXPECT_EQ(cornerRestarts,
            QStringList({QStringLiteral("autoClose-delayed"), QStringLiteral("autoClose-delayed2")}));
}

TEST_F(HotEdgeRevealTest, NoCloseWithinTheGracePeriodOrWhenTheSettingsSaySo) {
  start();
  atRightEdge();
  advance(400);
  ASSERT_TRUE(window.visible);
  advance(249);
  awayFromEdge();
  EXPECT_TRUE(window.visible) << "within 0.25 s of the reveal";
  advance(1);
  pointer.press();
  EXPECT_FALSE(window.visible) << "a click outside after the grace";

  struct Setting {
    const char* key;
    bool value;
  };
  for (const Setting s : {Setting{"autoCloseHotEdgeWindow", false},
                          Setting{"dockedWindowAlwaysOnTop", true}}) {
    set(QLatin1String(s.key), s.value);
    awayFromEdge();
    atRightEdge();
    advance(400);
    ASSERT_TRUE(window.visible) << s.key;
    advance(300);
    awayFromEdge();
    pointer.press();
    advance(1000);
    EXPECT_TRUE(window.visible) << s.key;
    window.animatedHide({});
    defaults.remove(QLatin1String(s.key));
  }
}

TEST_F(HotEdgeRevealTest, FloatingWindowsAreNotRevealed) {
  for (const QString& position : {QStringLiteral("none"), QStringLiteral("popover")}) {
    set(QStringLiteral("copyHistoryDockPosition"), position);
    start();
    EXPECT_FALSE(reveal().isMonitoring());
    EXPECT_EQ(reveal().lastStartReason(), QStringLiteral("notDocked-") + position);
    for (const QPointF p : {QPointF(1919, 500), QPointF(0, 500), QPointF(960, 1079)}) {
      pointAt(p.x(), p.y());
      advance(1000);
    }
    EXPECT_EQ(window.shows, 0);
  }
  set(QStringLiteral("enableHotEdgeReveal"), false);
  start();
  EXPECT_EQ(reveal().lastStartReason(), QStringLiteral("disabled"));
  EXPECT_FALSE(pointer.isWatching());
}

TEST_F(HotEdgeRevealTest, AWindowShownAnotherWayIsNeitherClosedByDwellNorByLeaving) {
  start();
  window.showDirectly();
  EXPECT_FALSE(reveal().isMonitoring()) << "showing stops it";
  controller->applicationStateChanged(Qt::ApplicationInactive);
  ASSERT_TRUE(reveal().isMonitoring()) << "and the program going inactive restarts it";
  atRightEdge();
  advance(5000);
  awayFromEdge();
  advance(5000);
  EXPECT_TRUE(window.visible);
  EXPECT_EQ(window.hides, 0);
}

TEST_F(HotEdgeRevealTest, WhileSomethingIsPresentedOverTheWindowStartsAreIgnored) {
  window.presenting = true;
  start();
  EXPECT_FALSE(reveal().isMonitoring());
  EXPECT_TRUE(reveal().lastStartReason().isEmpty());
  window.presenting = false;
  controller->settingsChanged();
  EXPECT_TRUE(reveal().isMonitoring());
  window.presenting = true;
  set(QStringLiteral("enableHotEdgeReveal"), false);
  EXPECT_TRUE(reveal().isMonitoring()) << "running monitoring continues unchanged";
}

// The poll finds a pointer that rests without sending events (our own window in front).
TEST_F(HotEdgeRevealTest, ThePollSeesAPointerThatSendsNoEvents) {
  pointer.eventsAvailable = false;
  start();
  ASSERT_TRUE(reveal().isMonitoring());
  pointer.setPosition(ScreenGeometry::toQt(QPointF(1915, 500), 1080));
  advance(250);  // the poll arms the dwell
  advance(399);
  EXPECT_EQ(window.shows, 0);
  advance(1);
  EXPECT_EQ(window.shows, 1);
}

TEST_F(HotEdgeRevealTest, StoppingEndsTheWatchAndTheDwell) {
  start();
  atRightEdge();
  EXPECT_TRUE(reveal().isDwellArmed());
  controller->stop();
  EXPECT_FALSE(pointer.isWatching());
  advance(2000);
  EXPECT_EQ(window.shows, 0);
  EXPECT_EQ(clock.pendingCount(), 0) << "no poll left running";
}
