// SPDX-License-Identifier: GPL-3.0-or-later
// The history window controller over a window of the offscreen platform, with screens, the
// clock and the window manager of the test: placement per dock position, showing and hiding,
// reactions to settings and requests, auto-hide and auto-dismiss.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "Base/Clock.h"
#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryWindowSystem.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/StatusBar/ClipboardHistoryWindowController.h"
#include "Ui/StatusBar/FixedScreens.h"
#include "Ui/StatusBar/WindowPositionManager.h"

using namespace DockGeometry;

namespace {

// The controller posts this name when the window is shown or hidden, with the new state as the
// Boolean `visible` in the user info. The name must match the controller's text exactly, or
// `visibility` stays empty and the tests that read it fail.
const QString kVisibility =
    QStringLiteral("com.brellow.Zelkora.clipboardHistoryWindowVisibilityChanged");

// Builds a controller whose surroundings are held by the test. A test changes settings, calls
// `make()`, drives the controller directly or through notifications, and calls `settle()` to let
// queued work and timers run before it checks the frame, the visibility or the recorded requests.
// Frames have their origin at the bottom left with y going up, so `bottom()` of a QRectF is the
// upper edge of the window on screen. The visible area of the first screen is therefore y 0 to
// 875, with the menu bar above it.
class HistoryWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settings the controller reads while it is built have to be in place before `make()`. The
    // instant style lets most tests check a frame without waiting for an animation, and the offset
    // of 10 is the margin behind the expected docked frames.
    settings().set(QStringLiteral("windowAppearAnimation"), QStringLiteral("instant"));
    settings().set(QStringLiteral("dockedWindowEdgeOffset"), 10.0);
    NotificationCenter::defaultCenter().addObserver(
        kVisibility, &m_context,
        [this](const Notification& n) { visibility.append(n.userInfo.value("visible").toBool()); });
  }

  UserDefaults& settings() { return UserDefaults::standard(); }

  // Settings that should count from the start must be set before this call. The fixture keeps
  // ownership and the tests get a reference, which is valid until `m_controller` is reset or
  // replaced by another call.
  ClipboardHistoryWindowController& make() {
    ClipboardHistoryWindowController::Services services;
    services.makeContent = [](QWidget* parent) {
      return new QLabel(QStringLiteral("history"), parent);
    };
    services.windowSystem = &windows;
    // Reads the member when the controller asks, so a test can switch quick paste on or off after
    // the controller exists.
    services.isQuickPasteActive = [this] { return quickPaste; };
    services.edges.startHotEdgeMonitoring = [this](const QString& reason) {
      edgeStarts.append(reason);
    };
    m_controller = std::make_unique<ClipboardHistoryWindowController>(std::move(services));
    // Runs the events queued during construction, so a test starts with a controller that has
    // finished setting itself up.
    TestEnvironment::processEvents();
    return *m_controller;
  }

  // Events run before the clock moves so that queued work can start its timers at the present
  // time, and again afterwards so that whatever those timers queued is done too. With 0 the clock
  // stands still and events alone are handled, which tells apart what happens at once from what
  // waits for a delay.
  void settle(int ms = 0) {
    TestEnvironment::processEvents();
    if (ms) clock.advance(ms);
    TestEnvironment::processEvents();
  }

  // A 1440 × 900 primary screen under a 25-point menu bar and a second one to its right.
  FixedScreens screens{{FixedScreens::screen(QRectF(0, 0, 1440, 900), 25),
                        FixedScreens::screen(QRectF(1440, 0, 1920, 1080), 25)}};
  // Declared after `screens`, and so destroyed before it: the shared provider is put back while
  // the test's screens still exist. The clock and its scope follow the same order.
  ScopedRestore screenScope = installShared(&ScreenProvider::setShared,
                                            static_cast<ScreenProvider*>(&screens));
  MemoryClock clock;
  ScopedRestore clockScope = installShared(&Clock::setShared, static_cast<Clock*>(&clock));
  MemoryWindowSystem windows;
  bool quickPaste = false;
  QList<bool> visibility;
  QStringList edgeStarts;
  QObject m_context;
  // Declared last so that it is destroyed first, while the clock, the screens, the window system
  // and the lists its callbacks write to are still alive. Moving it further up would let the
  // controller's destructor reach destroyed members.
  std::unique_ptr<ClipboardHistoryWindowController> m_controller;
};

}  // namespace

TEST_F(HistoryWindowTest, CreatesABorderlessRightWindowWithTheContent) {
  ClipboardHistoryWindowController& c = make();
  ASSERT_TRUE(c.window());
  EXPECT_TRUE(c.window()->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(c.dockPosition(), kRight);
  // The content view may be the label itself or a container around it, and either arrangement
  // passes.
  EXPECT_TRUE(c.contentView()->isAncestorOf(c.window()->findChild<QLabel*>()) ||
              c.contentView() == c.window()->findChild<QLabel*>());
  EXPECT_FALSE(c.isWindowVisible());
  EXPECT_TRUE(edgeStarts.contains(QStringLiteral("setupWindow")));
}

// The old value is replaced in the settings as well as in the running controller, so a later start
// reads a position that is valid.
TEST_F(HistoryWindowTest, StoredPopoverBecomesFloating) {
  settings().set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("popover"));
  ClipboardHistoryWindowController& c = make();
  EXPECT_EQ(settings().stringForKey(QStringLiteral("copyHistoryDockPosition")), kFloating);
  EXPECT_EQ(c.dockPosition(), kFloating);
  EXPECT_TRUE(c.window()->windowFlags().testFlag(Qt::FramelessWindowHint));
}

// The frame follows from the visible height of 875: two margins of 10 leave a height of 855, and
// 1440 − 350 − 10 puts the left edge at 1080. One show gives one `true` and one hide gives one
// `false`, without repeats in between.
TEST_F(HistoryWindowTest, ShowsAtTheRightEdgeAndHides) {
  ClipboardHistoryWindowController& c = make();
  c.showWindow();
  settle();
  EXPECT_TRUE(c.isWindowVisible());
  EXPECT_EQ(c.frame(), QRectF(1080, 10, 350, 855));
  EXPECT_EQ(visibility, QList<bool>{true});
  ASSERT_FALSE(windows.levelRequests.isEmpty());
  EXPECT_EQ(windows.levelRequests.last().level, WindowSystem::WindowLevel::normal);
  EXPECT_FALSE(windows.activationRequests.isEmpty());
  // With the instant style the hide is complete when the call returns, so the checks need no
  // `settle()`.
  c.animatedHide();
  EXPECT_FALSE(c.isWindowVisible());
  EXPECT_EQ(visibility, (QList<bool>{true, false}));
  EXPECT_EQ(c.window()->windowOpacity(), 1.0);
}

// One controller goes through the positions in turn, so each case also covers the move from the
// one before, including the change of window flags. The top window starts at y 875 − 10 − 300 =
// 565, and both horizontal docks are 1440 − 20 = 1420 wide. An unknown position gives a framed
// window in the middle of the visible area.
TEST_F(HistoryWindowTest, EachEdgeAndTheFallback) {
  ClipboardHistoryWindowController& c = make();
  struct Case {
    QString position;
    QRectF frame;
    bool borderless;
  };
  const Case cases[] = {
      {kLeft, QRectF(10, 10, 350, 855), true},
      {kTop, QRectF(10, 565, 1420, 300), true},
      {kBottom, QRectF(10, 10, 1420, 300), true},
      {QStringLiteral("diagonal"), QRectF(545, 137.5, 350, 600), false},
  };
  for (const Case& k : cases) {
    settings().set(QStringLiteral("copyHistoryDockPosition"), k.position);
    c.applyDockPosition(true);
    settle();
    // Windows sit on whole pixels, so the expected frame is rounded outwards. The centred one runs
    // from y 137.5 to 737.5 and becomes 137 to 738, which makes it 601 high instead of 600.
    EXPECT_EQ(c.frame(), k.frame.toAlignedRect()) << k.position.toStdString();
    EXPECT_EQ(c.window()->windowFlags().testFlag(Qt::FramelessWindowHint), k.borderless)
        << k.position.toStdString();
  }
}

// A forced placement starts a short guard time in which unforced ones are dropped. Here the
// unforced call comes 100 ms after the forced one and leaves the window alone although the offset
// has changed; the next forced call ignores the guard and applies the offset of 50, giving a
// height of 875 − 100 = 775.
TEST_F(HistoryWindowTest, UnforcedPlacementWithinTheGuardIsDropped) {
  ClipboardHistoryWindowController& c = make();
  settle(300);
  c.applyDockPosition(true);
  const QRectF placed = c.frame();
  settings().set(QStringLiteral("dockedWindowEdgeOffset"), 50.0);
  // Moves the clock alone, without handling events, so the two direct calls are the placements
  // being compared.
  clock.advance(100);
  c.applyDockPosition(false);
  EXPECT_EQ(c.frame(), placed);
  c.applyDockPosition(true);
  EXPECT_EQ(c.frame(), QRectF(1440 - 350 - 50, 50, 350, 775));
}

// A request that names no source is carried out in full: the position is stored and the window is
// placed at the new edge and left on screen.
TEST_F(HistoryWindowTest, ADockPositionFromAnotherMenuEndsWithTheWindowShown) {
  ClipboardHistoryWindowController& c = make();
  c.showWindow();
  settle();
  NotificationCenter::defaultCenter().post(QStringLiteral("ChangeDockPosition"), nullptr,
                                           {{QStringLiteral("position"), kLeft}});
  settle();
  // Lets steps that wait on the clock finish. Only the last visibility value is checked
  // afterwards, because the window may be hidden and shown again on the way.
  settle(1000);
  EXPECT_EQ(settings().stringForKey(QStringLiteral("copyHistoryDockPosition")), kLeft);
  EXPECT_TRUE(c.isWindowVisible());
  EXPECT_EQ(c.frame(), QRectF(10, 10, 350, 855));
  EXPECT_EQ(visibility.last(), true);
}

// The button frame at x 3000 lies within the second screen, which runs from 1440 to 3360, so that
// screen is remembered for two floating placements. A later request for an edge from the same menu
// clears both the screen and the count, so that a stale target cannot steer a later floating
// window.
TEST_F(HistoryWindowTest, StatusMenuDockRequestsOnlyChooseTheScreen) {
  ClipboardHistoryWindowController& c = make();
  NotificationCenter::defaultCenter().post(
      QStringLiteral("ChangeDockPosition"), nullptr,
      {{QStringLiteral("position"), kFloating},
       {QStringLiteral("source"), QStringLiteral("statusBarMenu")},
       {QStringLiteral("statusBarButtonFrame"), QRectF(3000, 1056, 24, 24)}});
  ASSERT_TRUE(c.pendingFloatingTargetScreen());
  EXPECT_EQ(c.pendingFloatingTargetScreen()->frame, QRectF(1440, 0, 1920, 1080));
  EXPECT_EQ(c.pendingFloatingTargetUses(), 2);
  NotificationCenter::defaultCenter().post(
      QStringLiteral("ChangeDockPosition"), nullptr,
      {{QStringLiteral("position"), kLeft},
       {QStringLiteral("source"), QStringLiteral("statusBarMenu")}});
  EXPECT_FALSE(c.pendingFloatingTargetScreen());
  EXPECT_EQ(c.pendingFloatingTargetUses(), 0);
  settle();
  EXPECT_FALSE(c.isWindowVisible());  // the status item stores the position itself
}

// The stored setting alone starts the change here; no request is posted. The window is centred in
// the visible area of the screen it was docked on: x 720 − 175 = 545 and y 437.5 − 300 = 137.5,
// before rounding.
TEST_F(HistoryWindowTest, EdgeToFloatingOpensOnTheSameScreen) {
  ClipboardHistoryWindowController& c = make();
  c.showWindow();
  settle();
  settings().set(QStringLiteral("copyHistoryDockPosition"), kFloating);
  settle();
  EXPECT_TRUE(c.isWindowVisible());
  EXPECT_EQ(c.dockPosition(), kFloating);
  EXPECT_EQ(c.frame(), QRectF(720 - 175, 437.5 - 300, 350, 600).toAlignedRect());
  // Two floating placements may use that screen; the show used one.
  EXPECT_EQ(c.pendingFloatingTargetUses(), 1);
}

TEST_F(HistoryWindowTest, EdgeOffsetChangeReplacesAVisibleWindow) {
  ClipboardHistoryWindowController& c = make();
  c.showWindow();
  // Puts 300 ms between the placement made by the show and the one that follows from the new
  // offset.
  settle(300);
  settings().set(QStringLiteral("dockedWindowEdgeOffset"), 20.0);
  settle();
  // The margin counts at both ends: 875 − 2 × 20 = 835 high, with the right edge 20 short of 1440.
  EXPECT_EQ(c.frame(), QRectF(1440 - 350 - 20, 20, 350, 835));
}

// Cards need more height than the stored 250, so the window grows to 347 and the new height is
// written back. It grows downwards: its upper edge stays at 875 − 10 = 865 while y falls from 615
// to 518.
TEST_F(HistoryWindowTest, CardLayoutRaisesAShortTopWindow) {
  settings().set(QStringLiteral("copyHistoryDockPosition"), kTop);
  settings().set(QStringLiteral("dockedWindowHeight_top"), 250.0);
  ClipboardHistoryWindowController& c = make();
  c.showWindow();
  settle(300);
  const QRectF before = c.frame();
  EXPECT_EQ(before.height(), 250);
  settings().set(QStringLiteral("useCardBasedLayout"), true);
  settle();
  EXPECT_EQ(c.frame().height(), 347);
  // `bottom()` is y plus height, which is the upper edge when y goes up.
  EXPECT_EQ(c.frame().bottom(), before.bottom());  // the top edge stays
  EXPECT_EQ(settings().doubleForKey(QStringLiteral("dockedWindowHeight_top")), 347);
}

// The transparency setting is a percentage of opacity: 40 gives 0.4. Values that are too low are
// raised to 5 percent, so 2 gives 0.05 and the window cannot vanish while it counts as shown.
TEST_F(HistoryWindowTest, TransparencyAndLevels) {
  ClipboardHistoryWindowController& c = make();
  c.showWindow();
  settle();
  settings().set(QStringLiteral("windowTransparency"), 40.0);
  settle();
  EXPECT_NEAR(c.window()->windowOpacity(), 0.4, 0.01);
  settings().set(QStringLiteral("windowTransparency"), 2.0);
  settle();
  // QWidget keeps opacity in steps of 1/255, so 0.05 comes back as 13/255, about 0.051. An exact
  // comparison would fail.
  EXPECT_NEAR(c.window()->windowOpacity(), 0.05, 0.01);
  // Keeping the window on top asks for two things in one request: the higher level and presence on
  // all desktops.
  settings().set(QStringLiteral("dockedWindowAlwaysOnTop"), true);
  settle();
  EXPECT_EQ(windows.levelRequests.last().level, WindowSystem::WindowLevel::above);
  EXPECT_TRUE(windows.levelRequests.last().allDesktops);
}

// The show and hide animations run on the real animation clock: a slide comes in from beyond
// the docked edge (a floating window from below) and leaves the same way, a fade rises to the
// transparency setting; a hide asked for during a hide completes at once, after any hide the
// window is out and opaque, and the next show ends in its place again.
TEST_F(HistoryWindowTest, SlidesAndFadesComeFromTheEdgeAndEndInPlace) {
  settings().set(QStringLiteral("windowTransparency"), 80.0);
  // An empty `placed` means that the frame is taken from the window itself, and an empty `beyond`
  // means that there is no slide to check, as with the fade.
  struct Case {
    QString style, position;
    QRectF placed;
    // Where the first frame of a slide lies relative to the placed window.
    std::function<bool(const QRectF& first, const QRectF& placed)> beyond;
  };
  // The tests of the first frame allow one pixel for rounding. For the right dock the window must
  // start at x 1429 or beyond, since the placed window ends at 1430; the floating window must
  // start about its own height below its place.
  const Case cases[] = {
      {QStringLiteral("slide"), kRight, QRectF(1080, 10, 350, 855),
       [](const QRectF& f, const QRectF& p) { return f.left() >= p.right() - 1; }},
      {QStringLiteral("slide"), kTop, QRectF(10, 565, 1420, 300),
       [](const QRectF& f, const QRectF& p) { return f.top() >= p.bottom() - 1; }},
      {QStringLiteral("slide"), kFloating, {},
       [](const QRectF& f, const QRectF& p) { return f.top() <= p.top() - p.height() + 1; }},
      {QStringLiteral("fade"), kLeft, QRectF(10, 10, 350, 855), {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE((k.style + QLatin1Char(' ') + k.position).toStdString());
    settings().set(QStringLiteral("windowAppearAnimation"), k.style);
    settings().set(QStringLiteral("copyHistoryDockPosition"), k.position);
    ClipboardHistoryWindowController& c = make();
    c.showWindow();
    settle();
    // While the window is still fully transparent it already has its final frame, so a case
    // without a fixed frame can read it here, before the slide moves the window away.
    const QRectF placed = k.placed.isNull() ? c.frame() : k.placed;
    EXPECT_EQ(c.window()->windowOpacity(), 0.0) << "nothing shows before the animation starts";
    // The delay before the animation runs on the test's clock and is skipped with `settle()`. The
    // animation itself needs real time, hence the `waitUntil` calls below.
    settle(ClipboardHistoryWindowController::kShowStartDelayMs);
    ASSERT_TRUE(c.isAnimatingShow());
    if (k.beyond) {
      EXPECT_TRUE(k.beyond(c.frame(), placed))
          << c.frame().x() << "," << c.frame().y() << " placed " << placed.x() << ","
          << placed.y();
    }
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !c.isAnimatingShow(); }, 3000));
    EXPECT_EQ(c.frame(), placed.toAlignedRect());
    EXPECT_NEAR(c.window()->windowOpacity(), 0.8, 0.01);

    // Counts both callbacks. The second request reports back at once and makes it 1 while the
    // first hide is still running; the first callback follows when the window is gone and makes it
    // 2.
    int completions = 0;
    c.animatedHide([&] { ++completions; });
    ASSERT_TRUE(c.isAnimatingHide());
    EXPECT_TRUE(c.isWindowVisible()) << "the window stays up while it leaves";
    c.animatedHide([&] { ++completions; });
    EXPECT_EQ(completions, 1) << "a second request completes at once, with no second animation";
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !c.isWindowVisible(); }, 3000));
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(c.isAnimatingHide());
    EXPECT_EQ(c.window()->windowOpacity(), 1.0);
    // Shown again a second later, it comes in the same way and ends in its place.
    settle(1000);
    c.showWindow();
    settle(ClipboardHistoryWindowController::kShowStartDelayMs);
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !c.isAnimatingShow(); }, 3000));
    EXPECT_EQ(c.frame(), placed.toAlignedRect());
    c.animatedHide();
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !c.isWindowVisible(); }, 3000));
    // Ends this controller before the next case changes the style and position, so that it cannot
    // react to settings meant for its successor.
    m_controller.reset();
  }
}

// A tear-off frame counts for one show. The first show uses the torn-off size of 320 × 480; after
// a hide the second returns to the stored frame, so the tear-off has not overwritten the
// remembered place.
TEST_F(HistoryWindowTest, TearOffPlacesTheNextFloatingWindowOnce) {
  settings().set(QStringLiteral("copyHistoryDockPosition"), kFloating);
  settings().set(QStringLiteral("floatingWindowX"), 100.0);
  settings().set(QStringLiteral("floatingWindowY"), 100.0);
  settings().set(QStringLiteral("floatingWindowWidth"), 400.0);
  settings().set(QStringLiteral("floatingWindowHeight"), 600.0);
  ClipboardHistoryWindowController& c = make();
  // Posted before the show, because the controller keeps the place and size until the next
  // floating placement asks for them.
  NotificationCenter::defaultCenter().post(
      QStringLiteral("ToggleClipboardHistoryWindow"), nullptr,
      {{QStringLiteral("tearOffLocation"), QPointF(500, 500)},
       {QStringLiteral("tearOffSize"), QSizeF(320, 480)}});
  c.showWindow();
  settle();
  EXPECT_EQ(c.frame(), QRectF(300, 200, 320, 480));
  c.animatedHide();
  c.showWindow();
  settle();
  EXPECT_EQ(c.frame(), QRectF(100, 100, 400, 600));
}

// The delay of 1.5 seconds is 1500 ms on the test's clock. Waits of 2000 ms are longer than that,
// so a window still visible after one proves that no hide was pending.
TEST_F(HistoryWindowTest, OutsideClicksHideAfterTheDelayUnlessSomethingHolds) {
  settings().set(QStringLiteral("dockedWindowAutoHideDelay"), 1.5);
  ClipboardHistoryWindowController& c = make();
  c.showWindow();
  settle();
  // A click on our own window, on a menu, or while a menu tracks schedules nothing.
  c.handleGlobalMouseDown({true, true, false});
  c.handleGlobalMouseDown({true, false, true});
  settle(2000);
  EXPECT_TRUE(c.isWindowVisible());
  c.menuDidBeginTracking();
  // An empty argument is a plain outside click, which would start the delay if no menu were
  // tracking.
  c.handleGlobalMouseDown({});
  settle(2000);
  EXPECT_TRUE(c.isWindowVisible());
  c.menuDidEndTracking();
  c.menuDidEndTracking();  // a stray end stays at zero: the next outside click hides
  // The pointer entering cancels a pending hide.
  c.handleGlobalMouseDown({});
  settle(1000);
  c.pointerEntered();
  settle(1000);
  EXPECT_TRUE(c.isWindowVisible());
  // The pointer's entry cancelled just the hide that was pending then. A new outside click starts
  // a full delay again, and the window goes at 1500 ms, not at 1499.
  c.handleGlobalMouseDown({});
  settle(1499);
  EXPECT_TRUE(c.isWindowVisible());
  settle(1);
  EXPECT_FALSE(c.isWindowVisible());
}

// With no delay set, the click hides the window without the clock moving at all.
TEST_F(HistoryWindowTest, OutsideClickWithoutDelayHidesAtOnce) {
  ClipboardHistoryWindowController& c = make();
  c.showWindow();
  settle();
  c.handleGlobalMouseDown({});
  settle();
  EXPECT_FALSE(c.isWindowVisible());
}

// With no delay set the window closes 3000 ms after the timer starts: 400 + 2599 leaves it up at
// 2999 and the last millisecond closes it. The grace period lies somewhere between the two entries
// tried here, at 400 ms without effect and at 600 ms stopping the timer.
TEST_F(HistoryWindowTest, ACopyOpenedWindowDismissesItself) {
  ClipboardHistoryWindowController& c = make();
  c.setWasOpenedOnCopy(true);
  c.showWindow();
  c.startAutoDismissTimer();
  settle();
  EXPECT_TRUE(windows.activationRequests.isEmpty());  // the previous application keeps the keys
  c.handleGlobalMouseDown({});  // outside clicks leave it alone
  settle(400);
  c.pointerEntered();  // within the grace period: keeps running
  settle(2599);
  EXPECT_TRUE(c.isWindowVisible());
  settle(1);
  EXPECT_FALSE(c.isWindowVisible());
  // The dismissal clears the mark, so the next show counts as an ordinary one unless the mark is
  // set again.
  EXPECT_FALSE(c.wasOpenedOnCopy());

  // Entering after the grace period pauses it for good.
  c.setWasOpenedOnCopy(true);
  c.showWindow();
  c.startAutoDismissTimer();
  settle(600);
  c.pointerEntered();
  // Well past the 3000 ms, so the timer has been stopped and not merely started afresh by the
  // pointer.
  settle(5000);
  EXPECT_TRUE(c.isWindowVisible());
  EXPECT_TRUE(c.wasOpenedOnCopy());
}

TEST_F(HistoryWindowTest, AutoDismissSettings) {
  ClipboardHistoryWindowController& c = make();
  // A negative delay is not used as it stands: the window stays for 2999 ms and closes at 3000,
  // the same as when nothing is set.
  settings().set(QStringLiteral("historyWindowAutoDismissDelay"), -2.0);
  c.setWasOpenedOnCopy(true);
  c.showWindow();
  c.startAutoDismissTimer();
  settle(2999);
  EXPECT_TRUE(c.isWindowVisible());
  settle(1);
  EXPECT_FALSE(c.isWindowVisible());
  settings().set(QStringLiteral("enableHistoryWindowAutoDismiss"), false);
  c.setWasOpenedOnCopy(true);
  c.showWindow();
  c.startAutoDismissTimer();
  settle(61000);  // past the longest delay
  EXPECT_TRUE(c.isWindowVisible()) << "auto-dismiss off";
  settings().set(QStringLiteral("enableHistoryWindowAutoDismiss"), true);
  settings().set(QStringLiteral("dockedWindowAlwaysOnTop"), true);
  settings().set(QStringLiteral("unifiedPinButton"), true);
  // The window is still up and still marked as opened on copy, and auto-dismiss is on again, so
  // the pin is what holds it open.
  c.startAutoDismissTimer();
  settle(61000);
  EXPECT_TRUE(c.isWindowVisible()) << "pinned on top: no auto-dismiss";
  c.resetAutoDismiss();
  EXPECT_FALSE(c.wasOpenedOnCopy());
}

// While quick paste is active the window appears without asking for activation, so typing stays
// with quick paste. The start notification turns the suppression on; the closing one turns it off
// and makes up for the activation left out earlier.
TEST_F(HistoryWindowTest, QuickPasteKeepsTheKeyboard) {
  ClipboardHistoryWindowController& c = make();
  quickPaste = true;
  c.showWindow();
  settle();
  EXPECT_TRUE(c.isWindowVisible());
  EXPECT_TRUE(windows.activationRequests.isEmpty());
  NotificationCenter::defaultCenter().post(QStringLiteral("quickPasteDidBecomeActive"));
  EXPECT_TRUE(c.suppressFocusForQuickPaste());
  // Changed before the closing notification is posted, so that the callback and the notification
  // agree when the controller handles it.
  quickPaste = false;
  NotificationCenter::defaultCenter().post(QStringLiteral("quickPasteDidClose"));
  EXPECT_FALSE(c.suppressFocusForQuickPaste());
  EXPECT_FALSE(windows.activationRequests.isEmpty());
}

// While the sheet is open the new position is stored but the window stays at x 1080. Closing the
// sheet makes up for the held-back placement and moves the window to the left edge, with no
// further call to `applyDockPosition`.
TEST_F(HistoryWindowTest, SheetFreezesPlacementUntilItCloses) {
  ClipboardHistoryWindowController& c = make();
  c.showWindow();
  settle(300);
  c.snippetSheetVisibilityChanged(true);
  settings().set(QStringLiteral("copyHistoryDockPosition"), kLeft);
  c.applyDockPosition(false);
  EXPECT_EQ(c.frame(), QRectF(1080, 10, 350, 855));
  c.snippetSheetVisibilityChanged(QStringLiteral("no"));  // not a Boolean: ignored
  c.applyDockPosition(false);
  EXPECT_EQ(c.frame(), QRectF(1080, 10, 350, 855)) << "still frozen";
  c.snippetSheetVisibilityChanged(false);
  settle();
  EXPECT_EQ(c.frame(), QRectF(10, 10, 350, 855));
}

TEST_F(HistoryWindowTest, ContextMenuPositions) {
  ClipboardHistoryWindowController& c = make();
  c.showWindow();
  settle();
  ASSERT_TRUE(c.dockModeContextMenu());
  // A separator has an empty text, which accounts for the empty entry after the first title.
  QStringList titles;
  for (QAction* action : c.dockModeContextMenu()->actions()) titles << action->text();
  EXPECT_EQ(titles, (QStringList{QStringLiteral("Window Position"), QString(),
                                 QStringLiteral("Minimize"), QStringLiteral("Close")}));
  QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(2, 300), QPoint(1082, 300));
  QApplication::sendEvent(c.window(), &press);
  EXPECT_TRUE(c.dockModeContextMenu()->isVisible());
  c.dockModeContextMenu()->hide();
  // The menu's own entry: the placement it asks for builds the next menu while the entry's
  // signal is still running, so the old menu must outlive it.
  QPointer<QMenu> menu = c.dockModeContextMenu();
  QAction* bottom = nullptr;
  for (QAction* action : menu->actions()[0]->menu()->actions())
    if (action->text() == QLatin1String("Dock Bottom")) bottom = action;
  ASSERT_TRUE(bottom);
  // The signal runs within this call. Right after it, before any events are handled, the
  // controller must already have a new menu while the old one still exists; deleting the old one
  // at once would destroy the action that is emitting.
  bottom->trigger();
  EXPECT_TRUE(menu);
  EXPECT_NE(c.dockModeContextMenu(), menu.data());
  settle();
  EXPECT_EQ(c.frame(), QRectF(10, 10, 1420, 300));
  EXPECT_TRUE(c.isWindowVisible());
}

TEST_F(HistoryWindowTest, CloseFromTheWindowsMenuTellsThatTheWindowIsHidden) {
  ClipboardHistoryWindowController& c = make();
  c.showWindow();
  settle();
  ASSERT_TRUE(c.dockModeContextMenu());
  // Drops the `true` from the show, so the list must hold exactly one `false` after the close.
  visibility.clear();
  QAction* close = c.dockModeContextMenu()->actions().last();
  ASSERT_EQ(close->text(), QStringLiteral("Close"));
  close->trigger();
  settle();
  EXPECT_FALSE(c.isWindowVisible());
  EXPECT_EQ(visibility, QList<bool>{false});
  // Closing hides the window and keeps it, so it can be shown again from the same controller.
  c.showWindow();
  settle();
  EXPECT_TRUE(c.isWindowVisible());
}

TEST_F(HistoryWindowTest, ScreenRescueAfterADisplayChange) {
  settings().set(QStringLiteral("copyHistoryDockPosition"), kFloating);
  ClipboardHistoryWindowController& c = make();
  c.showWindow();
  settle();
  c.setFrame(QRectF(1300, 500, 400, 600));
  c.ensureWindowOnScreen(true);
  // The window is moved back just as far as needed and keeps its size: 1440 − 400 = 1040 across
  // and 875 − 600 = 275 up. The new x is stored too, so the next show does not return to the old
  // place.
  EXPECT_EQ(c.frame(), QRectF(1040, 275, 400, 600));
  EXPECT_EQ(settings().doubleForKey(QStringLiteral("floatingWindowX")), 1040);
}

// A floating window shows inside the visible area of its screen, also when its remembered frame
// or a tear-off point would put part of it under the dock or off the screen.
TEST_F(HistoryWindowTest, AFloatingWindowKeepsToTheVisibleArea) {
  // The fourth argument takes 40 points off the bottom of the first screen, leaving y 40 to 875
  // visible. The stored y of 10 is therefore raised to 40.
  screens.set({FixedScreens::screen(QRectF(0, 0, 1440, 900), 25, 40),
               FixedScreens::screen(QRectF(1440, 0, 1920, 1080), 25)});
  settings().set(QStringLiteral("copyHistoryDockPosition"), kFloating);
  settings().set(QStringLiteral("floatingWindowX"), 100.0);
  settings().set(QStringLiteral("floatingWindowY"), 10.0);
  settings().set(QStringLiteral("floatingWindowWidth"), 400.0);
  settings().set(QStringLiteral("floatingWindowHeight"), 600.0);
  ClipboardHistoryWindowController& c = make();
  c.showWindow();
  settle();
  EXPECT_EQ(c.frame(), QRectF(100, 40, 400, 600));
  c.animatedHide();
  // A tear-off near the top right corner of the second screen.
  NotificationCenter::defaultCenter().post(
      QStringLiteral("ToggleClipboardHistoryWindow"), nullptr,
      {{QStringLiteral("tearOffLocation"), QPointF(3300, 1050)},
       {QStringLiteral("tearOffSize"), QSizeF(320, 480)}});
  c.showWindow();
  settle();
  // The limits are those of the second screen: its right edge at 1440 + 1920 = 3360 and the lower
  // side of its menu bar at 1080 − 25 = 1055. The window touches both and keeps the torn-off size.
  EXPECT_EQ(c.frame(), QRectF(3360 - 320, 1055 - 480, 320, 480));
}

// The window opens on the screen with the pointer, docked or floating, and stays there while
// it is shown; a floating window left on a screen opens there again.
TEST_F(HistoryWindowTest, OpensOnThePointersScreenAndAFloatingOneWhereItWasLeft) {
  // x 2500 lies on the second screen, which runs from 1440 to 3360.
  screens.movePointer(QPointF(2500, 500));
  ClipboardHistoryWindowController& c = make();
  c.showWindow();
  settle();
  // The right edge of the second screen.
  EXPECT_EQ(c.frame().right(), 3360 - 10);
  // The pointer goes to the first screen while the window is up. The new offset then forces a new
  // placement, which must keep to the window's own screen; the pointer's screen is asked for again
  // at the show after the next hide.
  screens.movePointer(QPointF(300, 500));
  settings().set(QStringLiteral("dockedWindowEdgeOffset"), 20.0);
  settle(1000);
  EXPECT_EQ(c.frame().right(), 3360 - 20) << "stays on its screen while shown";
  c.animatedHide();
  c.showWindow();
  settle();
  EXPECT_EQ(c.frame().right(), 1440 - 20);
  c.animatedHide();

  settings().set(QStringLiteral("copyHistoryDockPosition"), kFloating);
  screens.movePointer(QPointF(2500, 500));
  c.showWindow();
  settle(1000);
  // With no remembered frame, the window is centred on the pointer's screen: 1440 + 960 − 175 =
  // 2225 across, and half the visible height of 1055, less 300, up.
  EXPECT_EQ(c.frame(), QRectF(1440 + 960 - 175, 527.5 - 300, 350, 600).toAlignedRect());
  c.animatedHide();
  settle(1000);
  // Left on the second screen.
  WindowPositionManager::shared().saveFloatingWindowFrame(QRectF(2900, 300, 350, 600));
  screens.movePointer(QPointF(300, 500));
  c.showWindow();
  settle(1000);
  EXPECT_EQ(c.frame(), QRectF(2900, 300, 350, 600)) << "where it was left";
}

// A minimized window is not on screen: it counts as hidden, and showing it restores it.
TEST_F(HistoryWindowTest, AMinimizedWindowCountsAsHiddenAndShowingRestoresIt) {
  ClipboardHistoryWindowController& c = make();
  c.showWindow();
  settle();
  ASSERT_TRUE(c.isWindowVisible());
  // Minimizes the widget directly, past the controller, as a window manager would. The controller
  // has to find out from the window's state and cannot rely on its own record of the last show.
  c.window()->showMinimized();
  settle();
  EXPECT_FALSE(c.isWindowVisible());
  c.showWindow();
  settle();
  EXPECT_TRUE(c.isWindowVisible());
  EXPECT_FALSE(c.window()->isMinimized());
}

