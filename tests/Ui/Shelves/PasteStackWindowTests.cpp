// SPDX-License-Identifier: GPL-3.0-or-later
// The paste stack panel: its place beside the pointer, and the ways it closes (Escape, the
// close button, the stack running empty, the close request), each switching the stack off.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include "Base/NotificationCenter.h"
#include "History/HistoryPaste.h"
#include "Items/AppNotifications.h"
#include "Support/CopyTestSupport.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/Shelves/PasteStackView.h"
#include "Ui/Shelves/PasteStackWindowController.h"

namespace {

// One screen of 1440 x 900 whose visible frame leaves 25 at the top for a panel.
class OneScreen : public ScreenProvider {
 public:
  // Coordinates start at the bottom left and grow upwards, so a visible height of 875 from y = 0
  // puts the missing 25 at the top.
  QList<Screen> screens() const override {
    return {{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 875)}};
  }
};

}  // namespace

TEST(PasteStackPlacementTest, ThePanelSitsBesideThePointerAndTenInsideTheVisibleFrame) {
  const QRectF vf(0, 0, 1440, 875);
  struct Case {
    const char* what;
    QPointF mouse;
    QRectF visible;
    QPointF origin;
  };
  // For a panel 280 wide and 400 high the origin is the pointer plus 15 across and minus 60 in
  // height: (500, 500) gives (515, 440). It is then held 10 inside the visible frame: x at most
  // 1440 - 280 - 10 = 1150, y between 10 and 465. On the narrow screen the right limit, 330 - 290
  // = 40, lies left of the left limit, 50 + 10 = 60, and the left one wins.
  const QList<Case> cases = {
      {"open space", {500, 500}, vf, {515, 440}},
      {"near the right edge", {1340, 500}, vf, {1440 - 290, 440}},
      {"near the bottom", {500, 20}, vf, {515, 10}},
      {"near the top", {500, 700}, vf, {515, 875 - 400 - 10}},
      {"a narrow screen", {100, 500}, QRectF(50, 0, 280, 875), {60, 440}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PasteStackWindowController::originNearMouse(c.mouse, c.visible, 400), c.origin)
        << c.what;
}

namespace {

class PasteStackWindowTest : public CopyTest {
 protected:
  void SetUp() override {
    CopyTest::SetUp();
    history = &makeLoadedManager();
    history->paste().activatePasteStack();
    history->paste().pushToPasteStack(text("first"));
    history->paste().pushToPasteStack(text("second"));
    // The function reads the fixture's member at call time and captures this, so it has to be
    // cleared before the fixture goes; TearDown does that.
    PasteStackWindowController::setMouseLocationForTesting([this] { return mouse; });
  }

  void TearDown() override {
    // The controller goes while the history still exists, and events left in the queue run before
    // the pointer function is removed.
    controller.reset();
    TestEnvironment::processEvents();
    PasteStackWindowController::setMouseLocationForTesting(nullptr);
    CopyTest::TearDown();
  }

  void open() {
    // On a second call the new controller is built before the assignment destroys the old one, so
    // for a moment both exist.
    controller = PasteStackWindowController::initNearMouse(*history, nullptr);
    controller->showWindow();
    TestEnvironment::processEvents();
  }

  // Closing has to do both: end the stack mode and empty the items.
  bool stackIsOff() const {
    return !history->paste().isPasteStackActive() && history->paste().pasteStack().isEmpty();
  }

  // Declared before the scope that is given its address. Members are destroyed in reverse order,
  // so the scope goes first and never outlives the provider.
  OneScreen screens;
  ScopedRestore screenScope =
      installShared(&ScreenProvider::setShared, static_cast<ScreenProvider*>(&screens));
  QPointF mouse{500, 500};
  ClipboardManager* history = nullptr;
  std::unique_ptr<PasteStackWindowController> controller;
};

}  // namespace

TEST_F(PasteStackWindowTest, OpensBesideThePointerShowingTheStack) {
  open();
  ASSERT_TRUE(controller->isWindowVisible());
  // Qt measures from the top, so the geometry is flipped with the screen height of 900: a window
  // top of 60 is 900 - 60 - 400 = 440 from the bottom.
  const QRectF frame = ScreenGeometry::fromQt(QRectF(controller->window()->geometry()), 900);
  EXPECT_EQ(frame, QRectF(515, 440, 280, 400));
  EXPECT_EQ(controller->view()->shownRows().size(), 2);
  EXPECT_TRUE(controller->hasMonitors());
}

TEST_F(PasteStackWindowTest, EscapeAndTheCloseButtonEndTheStack) {
  open();
  // The keys are sent to this separate widget and not to the panel, so Escape can close the panel
  // only if it is caught outside the panel's own key handling.
  QLineEdit other;
  other.show();
  // Another key reaches the program's window; Escape (also with Alt) closes the panel and goes
  // no further.
  QTest::keyClick(&other, Qt::Key_A);
  EXPECT_EQ(other.text(), "a");
  EXPECT_TRUE(controller->isWindowVisible());
  EXPECT_TRUE(history->paste().isPasteStackActive());
  QTest::keyClick(&other, Qt::Key_Escape, Qt::AltModifier);
  EXPECT_FALSE(controller->isWindowVisible());
  EXPECT_TRUE(stackIsOff());
  EXPECT_FALSE(controller->hasMonitors());

  // The first close switched the stack off and emptied it, so the second way of closing needs a
  // fresh stack and a new controller.
  history->paste().activatePasteStack();
  history->paste().pushToPasteStack(text("again"));
  open();
  controller->view()->closeButton()->click();
  EXPECT_FALSE(controller->isWindowVisible());
  EXPECT_TRUE(stackIsOff());
}

TEST_F(PasteStackWindowTest, AnEmptiedStackClosesThePanelShortlyAfter) {
  open();
  // Two items were pushed: the pop takes one, and index 0 is then the last one left.
  history->paste().popFromPasteStack();
  history->paste().removeFromPasteStack(0);
  EXPECT_TRUE(controller->isWindowVisible()) << "not at once";
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return !controller->isWindowVisible(); }));
  EXPECT_FALSE(history->paste().isPasteStackActive());
}

TEST_F(PasteStackWindowTest, TheCloseRequestClosesAtOnceAndLateEventsFindNothing) {
  open();
  // No events are processed between the post and the checks, so the close must happen within the
  // post itself.
  NotificationCenter::defaultCenter().post(AppNotifications::closePasteStack());
  EXPECT_FALSE(controller->isWindowVisible());
  EXPECT_TRUE(stackIsOff());

  // A delayed close that arrives after the controller is gone does nothing.
  history->paste().activatePasteStack();
  history->paste().pushToPasteStack(text("x"));
  open();
  // Removes the only item, which starts the delayed close; the controller is destroyed before the
  // delay has passed.
  history->paste().removeFromPasteStack(0);
  controller.reset();
  // meanwhile: the delayed close falls due with no controller there
  QTest::qWait(PasteStackWindowController::emptyCloseDelayMs + 100);
  controller = PasteStackWindowController::initNearMouse(*history, nullptr);
  // The second call finds nothing left to remove and must be harmless. This controller has never
  // shown its window.
  controller->removeMonitors();
  controller->removeMonitors();
  EXPECT_FALSE(controller->hasMonitors());
}
