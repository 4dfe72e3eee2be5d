// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QWidget>

#include "App/HistoryWindowController.h"
#include "App/HistoryWindowEdges.h"
#include "Base/Clock.h"
#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemoryPointerWatcher.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/StatusBar/HotEdgeController.h"
#include "Ui/StatusBar/HotEdgeIndicator.h"
#include "Ui/StatusBar/HotEdgeReveal.h"

namespace {

// Drives the hot edge with a fake screen, clock and pointer to check when the docked history
// window is made, shown and hidden. The fixture hands the edges object two callbacks, one that
// only looks the window up and one that makes it on demand, so a test can tell whether the edge
// asked for it. Tests move the pointer, step the clock, then read the window's visibility, the
// indicator's x and the monitoring state. The settings gate all of this and can change while the
// edges object lives.
class OneScreen : public ScreenProvider {
 public:
  QList<Screen> screens() const override {
    return {{QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1080)}};
  }
};

// A window docked right that shows and hides at once, made on first use as the shell does.
class DockedWindow : public HistoryWindowController {
 public:
  QWidget* window() override { return &m_window; }
  void showWindow() override {
    // 1520 + 400 = 1920, so the window ends exactly at the right side of the fake screen.
    m_window.setGeometry(1520, 0, 400, 1080);
    m_window.show();
  }
  void animatedHide() override { m_window.hide(); }

 private:
  QWidget m_window;
};

class HistoryWindowEdgesTest : public testing::Test {
 protected:
  HistoryWindowEdgesTest()
      : defaults(std::make_unique<MemoryDefaultsStorage>()),
        screensScope(installShared(&ScreenProvider::setShared,
                                   static_cast<ScreenProvider*>(&screens))),
        clockScope(installShared(&Clock::setShared, static_cast<Clock*>(&clock))) {}

  std::unique_ptr<HistoryWindowEdges> makeEdges() {
    // The first callback returns null until the window exists; the second makes it once and
    // returns the same one afterwards. Both capture the fixture, so the edges object must not
    // outlive it.
    return std::make_unique<HistoryWindowEdges>(
        pointer, defaults, [this] { return controller.get(); },
        [this] {
          if (!controller) controller = std::make_unique<DockedWindow>();
          return controller.get();
        });
  }
  void pointAt(double x, double y) {
    // 1080 is the height of the fake screen and has to change with it.
    pointer.moveTo(ScreenGeometry::toQt(QPointF(x, y), 1080));
  }

  OneScreen screens;
  MemoryClock clock;
  MemoryPointerWatcher pointer;
  UserDefaults defaults;
  std::unique_ptr<DockedWindow> controller;
  // Declared last, so they are destroyed before the fakes whose addresses they installed.
  ScopedRestore screensScope;
  ScopedRestore clockScope;
};

}  // namespace

// The shell's window, made only when the edge asks for it, is revealed by the edge and closes
// when the pointer leaves it; its shows and hides move the indicator.
TEST_F(HistoryWindowEdgesTest, TheEdgeRevealsTheShellsWindowAndLeavingClosesIt) {
  defaults.set(QStringLiteral("enableHotEdgeReveal"), true);
  defaults.set(QStringLiteral("enableHotEdgeIndicator"), true);
  std::unique_ptr<HistoryWindowEdges> edges = makeEdges();
  HotEdgeIndicator& indicator = edges->controller().indicator();
  ASSERT_TRUE(indicator.isShown());
  // 10 short of the screen's right side at 1920: the resting place while no window shows.
  EXPECT_EQ(indicator.frame()->x(), 1910);

  pointAt(1919, 540);
  // The pointer has to stay at the edge for a while; only then is the window made.
  clock.advance(400);
  ASSERT_TRUE(controller);
  EXPECT_TRUE(controller->isWindowVisible());
  EXPECT_EQ(indicator.frame()->x(), controller->window()->frameGeometry().x() - 15)
      << "beside the shown window's frame";
  clock.advance(300);
  pointAt(900, 540);
  EXPECT_FALSE(controller->isWindowVisible());
  EXPECT_EQ(indicator.frame()->x(), 1910) << "back on the edge";
  clock.advance(500);
  // Monitoring is checked 500 ms after the hide.
  EXPECT_TRUE(edges->controller().reveal().isMonitoring());

  // Shown by the shell itself (the tray, a hotkey): edge monitoring stops while it shows.
  controller->showWindow();
  EXPECT_FALSE(edges->controller().reveal().isMonitoring());
  controller->animatedHide();
  EXPECT_TRUE(edges->controller().reveal().isMonitoring());
}

TEST_F(HistoryWindowEdgesTest, OffByDefault) {
  std::unique_ptr<HistoryWindowEdges> edges = makeEdges();
  EXPECT_FALSE(pointer.isWatching());
  pointAt(1919, 540);
  clock.advance(2000);
  EXPECT_FALSE(controller);
  // The same edges object reacts to the change, with no need to build it again.
  defaults.set(QStringLiteral("enableHotEdgeReveal"), true);
  EXPECT_TRUE(pointer.isWatching()) << "the setting takes effect at once";
  // Destroying the edges object has to end the pointer watch it started.
  edges.reset();
  EXPECT_FALSE(pointer.isWatching());
}
