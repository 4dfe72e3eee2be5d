// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryPointerWatcher.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/CopyPreview/PreviewHover.h"
#include "Ui/CopyPreview/PreviewHoverFeedbackView.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/Kit/ScreenProvider.h"

using namespace PreviewHoverRules;

namespace {
// Checks the rules that turn screen frames into hover zones, the monitor that opens and closes a
// copy preview as the pointer moves, and the shadow view shown while it waits. The origin is at
// the bottom left, so a screen's top edge is y + height; pointer positions are converted to Qt's
// coordinates before they reach the watcher. The monitor tests share a fixture with a fake clock,
// pointer, screens and preview window. A test moves the pointer, advances the clock to run what is
// due, then reads what the monitor asked of its host.
CutoutScreen plainScreen(quint32 number, QRectF frame) {
  return {number, frame, frame.adjusted(0, 0, 0, -32), std::nullopt, std::nullopt};
}
// On a 1512 by 982 screen the side areas are 656 wide, so the left one ends at x 656 and the right
// one starts at 856, with the 200-point housing between them.
CutoutScreen cutoutScreen(quint32 number, QRectF frame) {
  CutoutScreen s = plainScreen(number, frame);
  // The menu bar beside a 200-point camera housing, relative to the screen.
  s.auxiliaryTopLeftArea = QRectF(0, frame.height() - 37, frame.width() / 2 - 100, 37);
  s.auxiliaryTopRightArea =
      QRectF(frame.width() / 2 + 100, frame.height() - 37, frame.width() / 2 - 100, 37);
  s.visibleFrame = QRectF(frame.x(), frame.y(), frame.width(), frame.height() - 37);
  return s;
}
}  // namespace

// A zone is centred on the top edge and reaches one point past it. For a real cut-out it is 300
// wide: 1512 / 2 - 150 = 606, and 972 + 11 = 983 on a screen 982 high. A virtual one is 200 wide:
// 1920 / 2 - 100 = 860. Turning virtual cut-outs off leaves the zone of a real one alone.
TEST(PreviewHoverRulesTest, ZonesOfScreensWithAndWithoutACutout) {
  struct Case {
    const char* name;
    QRectF frame;
    bool cutout;
    bool virtualCutout;
    std::optional<QRectF> zone;
  };
  const Case cases[] = {
      {"notch", QRectF(0, 0, 1512, 982), true, true, QRectF(606, 972, 300, 11)},
      {"cut-out, virtual off", QRectF(0, 0, 1512, 982), true, false, QRectF(606, 972, 300, 11)},
      {"virtual cut-out", QRectF(0, 0, 1920, 1080), false, true, QRectF(860, 1074, 200, 7)},
      {"second screen", QRectF(1920, 200, 1280, 800), false, true, QRectF(2460, 994, 200, 7)},
      {"virtual off", QRectF(0, 0, 1920, 1080), false, false, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(hoverZone(c.frame, c.cutout, c.virtualCutout), c.zone) << c.name;

  EXPECT_TRUE(hasCutoutAreas(cutoutScreen(1, QRectF(0, 0, 1512, 982))));
  // An area that is present but has no width does not count, so a housing needs menu bar on both
  // sides of it.
  CutoutScreen halfHousing = cutoutScreen(1, QRectF(0, 0, 1512, 982));
  halfHousing.auxiliaryTopRightArea->setWidth(0);
  EXPECT_FALSE(hasCutoutAreas(halfHousing));
  EXPECT_FALSE(hasCutoutAreas(plainScreen(1, QRectF(0, 0, 1512, 982))));
}

// A pointer pushed against the top of the screen rests on a zone's border, so the border must hit.
// Screen 1's zone spans x 860 to 1060 and y 1074 to 1081: 1060 is a hit, 1060.5 is not. Screen 2
// starts at x 1920, so its zone ends at 1920 + 906.
TEST(PreviewHoverRulesTest, TheScreenUnderThePointerCountsEveryEdgeAsInside) {
  const QList<CutoutScreen> screens{plainScreen(1, QRectF(0, 0, 1920, 1080)),
                                   cutoutScreen(2, QRectF(1920, 0, 1512, 982))};
  const Zones zones = computeZones(screens, true, &hasCutoutAreas);
  EXPECT_EQ(zones.closedHoverMinY, 972);  // the cut-out screen's zone reaches lowest
  struct Case {
    QPointF point;
    std::optional<quint32> screen;
  };
  const Case cases[] = {
      {{960, 1080}, 1},         {{860, 1074}, 1},  {{1060, 1081}, 1},  // corners and top edge
      {{1060.5, 1080}, {}},     {{960, 1073.5}, {}},                 // just beside, just below
      {{1920 + 756, 972}, 2},   {{1920 + 906, 983}, 2},  {{1920 + 907, 980}, {}},
  };
  for (const Case& c : cases) {
    const auto hit = screenAt(c.point, screens, zones);
    EXPECT_EQ(hit ? std::optional(hit->first.number) : std::nullopt, c.screen)
        << c.point.x() << "," << c.point.y();
  }

  // With no zones the lowest y stays at the largest double, a height that no pointer position
  // reaches.
  const Zones none = computeZones({plainScreen(1, QRectF(0, 0, 1920, 1080))}, false, &hasCutoutAreas);
  EXPECT_TRUE(none.byScreen.isEmpty());
  EXPECT_EQ(none.closedHoverMinY, std::numeric_limits<double>::max());
  EXPECT_FALSE(screenAt({960, 1080}, {plainScreen(1, QRectF(0, 0, 1920, 1080))}, none));
}

// The plain panel is 320 by 35, centred at 960 and ending at 1080. With a cut-out the size follows
// the housing: 200 + 72 = 272 wide and 37 + 24 = 61 high, so the menu band fits above the visible
// part.
TEST(PreviewHoverRulesTest, FeedbackPanelHangsFromTheTopEdgeAndKeepOpenAreaReachesIt) {
  const auto plain = feedbackGeometry(plainScreen(1, QRectF(0, 0, 1920, 1080)), false);
  EXPECT_EQ(plain.panel, QRectF(800, 1045, 320, 35));
  EXPECT_EQ(plain.shadowWidth, 200);
  EXPECT_EQ(plain.topClearance, 0);

  const auto cutout = feedbackGeometry(cutoutScreen(1, QRectF(0, 0, 1512, 982)), true);
  EXPECT_EQ(cutout.shadowWidth, 200);   // the housing's width, at least 180
  EXPECT_EQ(cutout.topClearance, 37);   // the menu bar, at least 32
  EXPECT_EQ(cutout.panel, QRectF(756 - 136, 982 - 61, 272, 61));

  // A cut-out screen without side areas gives no housing width to measure, and its menu band here
  // is only 982 - 972 = 10 high, so both minimums apply.
  CutoutScreen noAreas = plainScreen(1, QRectF(0, 0, 1512, 982));
  noAreas.visibleFrame = QRectF(0, 0, 1512, 972);
  const auto fallback = feedbackGeometry(noAreas, true);
  EXPECT_EQ(fallback.shadowWidth, 180);
  EXPECT_EQ(fallback.topClearance, 32);

  // The window's top is at 1050 and the area is stretched to 1081, one point past the screen's
  // edge, so the pointer can go up to the edge without leaving.
  EXPECT_EQ(keepOpenArea(QRectF(700, 900, 400, 150), 1080), QRectF(700, 900, 400, 181));
}

namespace {
// Reports two displays side by side, with the same frames that the fixture hands the monitor as
// its cut-out screens.
class OneScreen : public ScreenProvider {
 public:
  QList<Screen> screens() const override {
    return {{QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1048)},
            {QRectF(1920, 0, 1920, 1080), QRectF(1920, 0, 1920, 1048)}};
  }
};

// The controller's side of the hover: a window that opens when asked, and what was asked.
struct FakeCopyPreview {
  bool window = false;
  // Spans x 760 to 1160 and y 930 to 1080, flush with the top of screen 1. The test for leaving
  // steps one point outside these edges, so its coordinates depend on them.
  QRectF frame{760, 930, 400, 150};
  bool pinned = false;
  bool interacted = false;
  bool hasHistory = true;
  bool fullScreen = false;
  int coverChecks = 0;
  QList<quint32> openedOn;
  int closes = 0;
  bool openedByHover = false;  // the controller's openedFromPreviewHover

  // The callbacks are matched to Host's members by position, so they must keep the order of its
  // declaration. They capture this: the fake has to stay at its address while a monitor uses it,
  // but a new FakeCopyPreview may be assigned over it, and the callbacks then read the reset
  // fields.
  PreviewHoverMonitor::Host host() {
    return {
        [this] { return window; },
        [this] { return frame; },
        [] { return std::optional<CutoutScreen>(); },
        [this] { return pinned; },
        [this] { return interacted; },
        [] { return false; },
        [this](const QRectF&) { ++coverChecks; return fullScreen; },
        [this](const CutoutScreen& screen) {
          // An empty history refuses before anything is recorded, and the false return tells the
          // monitor that no window opened.
          if (!hasHistory) return false;
          openedOn.append(screen.number);
          window = true;
          return true;
        },
        [this] { ++closes; window = false; },
        [this] { return openedByHover; },
        [this](bool opened) { openedByHover = opened; },
    };
  }
};

class PreviewHoverMonitorTest : public ::testing::Test {
 public:
  // The shared screens and clock are replaced before the monitor is built, so it meets the fakes
  // from its first call.
  void SetUp() override {
    ScreenProvider::setShared(&screens);
    clockScope = installShared<Clock>(&Clock::setShared, &clock);
    makeMonitor();
  }
  // Starts over with nothing carried from an earlier monitor, which is destroyed before the fake
  // behind its callbacks is reset. Only enableCopyPreview is set here; the tests rely on the other
  // defaults allowing the hover, with a delay of 500 ms.
  void makeMonitor() {
    monitor.reset();
    copyPreview = FakeCopyPreview();
    monitor = std::make_unique<PreviewHoverMonitor>(copyPreview.host(), &pointer);
    PreviewHoverSettings settings;
    settings.enableCopyPreview = true;
    monitor->setSettings(settings);
    monitor->setScreensSource([] {
      return QList<CutoutScreen>{plainScreen(1, QRectF(0, 0, 1920, 1080)),
                                plainScreen(2, QRectF(1920, 0, 1920, 1080))};
    });
  }
  // The monitor goes first, while the screen provider is still installed for whatever it does on
  // its way out.
  void TearDown() override {
    monitor.reset();
    ScreenProvider::setShared(nullptr);
  }
  // Moves the pointer to a point given in the Parts' coordinates.
  void moveTo(QPointF parts) {
    clock.advance(50);  // past the throttle of the closed-copy preview check
    pointer.moveTo(ScreenGeometry::toQt(parts, 1080));
  }
  // Advancing the clock runs the timers that are due; the event loop then delivers what they
  // posted, so a check made afterwards sees the finished result.
  void settle(int ms) {
    clock.advance(ms);
    TestEnvironment::processEvents();
  }
  // Edits a copy of the settings in force and applies it whole, so changes from several calls add
  // up.
  void setSetting(const std::function<void(PreviewHoverSettings&)>& change) {
    PreviewHoverSettings s = monitor->settings();
    change(s);
    monitor->setSettings(s);
  }

  // Members are destroyed in reverse order: the monitor before the pointer watcher and the fake it
  // points to, and clockScope before the clock.
  OneScreen screens;
  MemoryClock clock;
  ScopedRestore clockScope;
  MemoryPointerWatcher pointer;
  FakeCopyPreview copyPreview;
  std::unique_ptr<PreviewHoverMonitor> monitor;
};
}  // namespace

// The helper advances the clock before it moves the pointer, so the delay begins with the move:
// nothing at 499 ms, open at 500.
TEST_F(PreviewHoverMonitorTest, RestingOnTheCutoutOpensAfterTheDelayWithFeedbackMeanwhile) {
  moveTo({960, 1078});
  EXPECT_TRUE(monitor->isHoverIntentActive());
  ASSERT_NE(monitor->feedbackPanel(), nullptr);
  EXPECT_TRUE(monitor->feedbackPanel()->isVisible());
  settle(499);
  EXPECT_TRUE(copyPreview.openedOn.isEmpty());
  settle(1);
  EXPECT_EQ(copyPreview.openedOn, QList<quint32>{1});
  EXPECT_FALSE(monitor->isHoverIntentActive());
  EXPECT_TRUE(monitor->openedFromPreviewHover());
  EXPECT_TRUE(monitor->isPreviewHoverOpenInProgress());
  // Both outcomes are fine: the panel may still be fading or already be gone.
  EXPECT_TRUE(monitor->feedbackPanel() == nullptr || monitor->feedbackPanel()->isFadingOut());
  // The in-progress state outlives the opening itself and must have ended 500 ms later.
  settle(500);
  EXPECT_FALSE(monitor->isPreviewHoverOpenInProgress());
}

// Each case interrupts a wait that has begun, and the 600 ms that follow would be enough for the
// 500 ms delay to run out. At (2880, 1080) the pointer does rest in a zone, but in the second
// screen's, so the wait begun on the first may open neither.
TEST_F(PreviewHoverMonitorTest, IntentsThatEndWithoutOpening) {
  struct Case {
    const char* name;
    std::function<void(PreviewHoverMonitorTest&)> during;  // what happens within the delay
  };
  const Case cases[] = {
      {"pointer left the zone", [](PreviewHoverMonitorTest& t) { t.moveTo({960, 1060}); }},
      {"settings turned off",
       [](PreviewHoverMonitorTest& t) {
         t.setSetting([](PreviewHoverSettings& s) { s.openPreviewOnPreviewHover = false; });
       }},
      {"pointer on another screen's cut-out",
       [](PreviewHoverMonitorTest& t) { t.pointer.setPosition(ScreenGeometry::toQt(QPointF(2880, 1080), 1080)); }},
      {"screens changed", [](PreviewHoverMonitorTest& t) { t.monitor->handleDisplayConfigurationChange(); }},
  };
  for (const Case& c : cases) {
    // A new monitor for each case, or the setting turned off in one would keep the next from
    // starting its wait.
    makeMonitor();
    moveTo({960, 1079});
    ASSERT_TRUE(monitor->isHoverIntentActive()) << c.name;
    c.during(*this);
    settle(600);
    EXPECT_TRUE(copyPreview.openedOn.isEmpty()) << c.name;
    EXPECT_FALSE(monitor->isHoverIntentActive()) << c.name;
    EXPECT_FALSE(monitor->isPreviewHoverOpenInProgress()) << c.name;
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return monitor->feedbackPanel() == nullptr; }, 2000))
        << c.name << ": the feedback fades out";
  }
}

// The fixture's screens have no housing, so without virtual cut-outs they have no zone at all. In
// the other cases the pointer is in a zone and something else must hold the intent back.
TEST_F(PreviewHoverMonitorTest, NoIntentStartsWhileTheSettingsOrTheDesktopForbidIt) {
  struct Case {
    const char* name;
    std::function<void(PreviewHoverSettings&)> settings;
    bool fullScreen;
  };
  const Case cases[] = {
      {"preview hover off", [](PreviewHoverSettings& s) { s.openPreviewOnPreviewHover = false; }, false},
      {"no preview on copy", [](PreviewHoverSettings& s) { s.showCopyStackOnCopy = false; }, false},
      {"copy preview off", [](PreviewHoverSettings& s) { s.enableCopyPreview = false; }, false},
      {"other preview mode", [](PreviewHoverSettings& s) { s.previewMode = "floating"; }, false},
      {"virtual cut-out off", [](PreviewHoverSettings& s) { s.virtualCutoutEnabled = false; }, false},
      {"full-screen window in front", [](PreviewHoverSettings&) {}, true},
  };
  for (const Case& c : cases) {
    // Back to the defaults first, because setSetting builds on what the previous case left.
    setSetting([](PreviewHoverSettings& s) { s = PreviewHoverSettings(); s.enableCopyPreview = true; });
    setSetting(c.settings);
    copyPreview.fullScreen = c.fullScreen;
    moveTo({960, 1080});
    settle(600);
    EXPECT_FALSE(monitor->isHoverIntentActive()) << c.name;
    EXPECT_TRUE(copyPreview.openedOn.isEmpty()) << c.name;
  }
}

// Without a delay there is no waiting phase, so neither an intent nor a panel may appear. An
// opening that the host refuses must also leave both flags clear, or a closed preview would pass
// for one opened by hover.
TEST_F(PreviewHoverMonitorTest, ZeroDelayOpensAtOnceAndAnEmptyHistoryOpensNothing) {
  setSetting([](PreviewHoverSettings& s) { s.hoverIntentDelayMs = 0; });
  copyPreview.hasHistory = false;
  moveTo({960, 1080});
  EXPECT_FALSE(monitor->isHoverIntentActive());
  EXPECT_EQ(monitor->feedbackPanel(), nullptr);
  TestEnvironment::processEvents();
  EXPECT_TRUE(copyPreview.openedOn.isEmpty());
  EXPECT_FALSE(monitor->isPreviewHoverOpenInProgress());
  EXPECT_FALSE(monitor->openedFromPreviewHover());

  copyPreview.hasHistory = true;
  // 2880 is 1920 + 960, the middle of the second screen, so the host must be given number 2.
  moveTo({2880, 1080});
  TestEnvironment::processEvents();
  EXPECT_EQ(copyPreview.openedOn, QList<quint32>{2});
}

// Moves the pointer directly, since the fixture's moveTo would add 50 ms each time. The move at 0
// ms is checked, the one at 20 is skipped, and the one at 40 is checked again: exactly 40 ms is
// enough.
TEST_F(PreviewHoverMonitorTest, TheClosedCopyPreviewIsCheckedAtMostEvery40Milliseconds) {
  copyPreview.fullScreen = true;  // counts the full checks without ever opening
  pointer.moveTo(ScreenGeometry::toQt(QPointF(960, 1080), 1080));
  clock.advance(20);
  pointer.moveTo(ScreenGeometry::toQt(QPointF(961, 1080), 1080));
  EXPECT_EQ(copyPreview.coverChecks, 1);
  clock.advance(20);
  pointer.moveTo(ScreenGeometry::toQt(QPointF(962, 1080), 1080));
  EXPECT_EQ(copyPreview.coverChecks, 2);
  pointer.moveTo(ScreenGeometry::toQt(QPointF(962, 500), 1080));  // below every zone: no check
  // The throttle has run out by now, so it is the height that prevents a check: 500 is far below
  // the zones' lowest y, 1074.
  clock.advance(100);
  pointer.moveTo(ScreenGeometry::toQt(QPointF(962, 500), 1080));
  EXPECT_EQ(copyPreview.coverChecks, 2);
}

TEST_F(PreviewHoverMonitorTest, AnCopyPreviewOpenedByHoverClosesOnlyAfterThePointerStaysAway) {
  moveTo({960, 1080});
  settle(500);
  ASSERT_TRUE(copyPreview.window);
  // The copy preview itself and the band above it keep it open.
  moveTo({960, 1000});
  // The left edge of the window still counts as inside, up to the top of the screen.
  moveTo({760, 1080});
  EXPECT_FALSE(monitor->isExitGracePending());
  // Out and back within the grace period.
  moveTo({960, 929});
  // One point under the window's bottom edge at 930 is enough to start the grace period.
  EXPECT_TRUE(monitor->isExitGracePending());
  moveTo({960, 931});
  // Coming back took 50 ms of the grace period, and 200 more would pass its 150 ms if returning
  // had not cancelled the timer.
  settle(200);
  EXPECT_EQ(copyPreview.closes, 0);
  // Out for good: closed once, from the collapse of the copy preview.
  moveTo({759, 1000});
  pointer.moveTo(ScreenGeometry::toQt(QPointF(700, 1000), 1080));  // a second exit: same timer
  settle(149);
  EXPECT_EQ(copyPreview.closes, 0);
  settle(1);
  EXPECT_EQ(copyPreview.closes, 1);
  EXPECT_FALSE(monitor->openedFromPreviewHover());
}

// Round 0 marks the preview as engaged and round 1 as pinned. Either one must keep the grace timer
// from starting at all, not merely stop the close at its end.
TEST_F(PreviewHoverMonitorTest, PinnedOrEngagedCopyPreviewsNeverCloseByLeaving) {
  for (int pinnedCase = 0; pinnedCase < 2; ++pinnedCase) {
    copyPreview = FakeCopyPreview();
    monitor->setOpenedFromPreviewHover(false);
    moveTo({960, 1080});
    settle(500);
    ASSERT_TRUE(copyPreview.window);
    (pinnedCase ? copyPreview.pinned : copyPreview.interacted) = true;
    moveTo({100, 100});
    settle(1000);
    EXPECT_EQ(copyPreview.closes, 0) << (pinnedCase ? "pinned" : "engaged");
    EXPECT_FALSE(monitor->isExitGracePending());
    // The window is closed from the host's side, which leaves closes at 0. The 600 ms then let
    // this opening's in-progress state run out before the next round.
    copyPreview.window = false;
    settle(600);
  }
}

// With a cut-out the ellipse is 40 wider than the housing and centred: (272 - 240) / 2 = 16. Its
// top is a spacer less 8; the spacer is 18 for a clearance of 32 and 0 for one of 10.
TEST(PreviewHoverFeedbackViewTest, ShadowLayoutsFollowTheCutoutAndFadeIn) {
  PreviewHoverFeedbackView cutout(true, 200, 32);
  cutout.resize(272, 56);
  EXPECT_EQ(cutout.shadowEllipse(), QRectF(16, 18 - 8, 240, 38));
  EXPECT_TRUE(cutout.clipsToView());
  PreviewHoverFeedbackView shallow(true, 200, 10);
  shallow.resize(272, 34);
  EXPECT_EQ(shallow.shadowEllipse().top(), -8);  // no spacer under a low menu band

  PreviewHoverFeedbackView plain(false, 200, 0);
  plain.resize(320, 35);
  // Centred at (320 - 200) / 2 = 60 and starting 30 above the view, so only the lower half of the
  // 60-high ellipse falls inside it.
  EXPECT_EQ(plain.shadowEllipse(), QRectF(60, -30, 200, 60));
  EXPECT_FALSE(plain.clipsToView());

  // The opacity is 0 until the view is shown and then rises over time, so the full value is waited
  // for.
  EXPECT_EQ(plain.shadowOpacity(), 0.0);
  plain.show();
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return plain.shadowOpacity() == 1.0; }, 2000));
}
