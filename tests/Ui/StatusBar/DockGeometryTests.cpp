// SPDX-License-Identifier: GPL-3.0-or-later
// The history window's frame rules at the numbers of their boundaries: frames per edge and
// screen, remembered sizes and their ranges, size limits, the resize clamp and the detail
// panel's share of a resize.
#include <gtest/gtest.h>

#include "Base/UserDefaults.h"
#include "Ui/StatusBar/DockGeometry.h"

using namespace DockGeometry;

namespace {

UserDefaults& settings() { return UserDefaults::standard(); }

const QRectF kScreen(0, 0, 1440, 900);
const QRectF kVisible(0, 0, 1440, 875);

}  // namespace

TEST(DockGeometry, FramesOfEachEdgeWithNothingRemembered) {
  settings().set(QStringLiteral("dockedWindowEdgeOffset"), 10.0);
  struct Case {
    QString position;
    QRectF expected;
  };
  const Case cases[] = {
      {kRight, QRectF(1080, 10, 350, 855)},
      {kLeft, QRectF(10, 10, 350, 855)},
      {kTop, QRectF(10, 565, 1420, 300)},
      {kBottom, QRectF(10, 10, 1420, 300)},
  };
  for (const Case& c : cases) {
    const EdgeFrame frame = edgeFrame(c.position, kScreen, kVisible, settings(), 0);
    EXPECT_EQ(frame.frame, c.expected) << c.position.toStdString();
    EXPECT_TRUE(frame.borderless);
  }
}

TEST(DockGeometry, FramesOnASecondScreenAndWithTheDetailPanel) {
  settings().set(QStringLiteral("dockedWindowEdgeOffset"), 10.0);
  // A screen to the right of the primary one, its visible frame under a 25-point menu bar.
  const QRectF screen(1440, 0, 1920, 1080);
  const QRectF visible(1440, 0, 1920, 1055);
  EXPECT_EQ(edgeFrame(kRight, screen, visible, settings(), 0).frame,
            QRectF(1440 + 1920 - 350 - 10, 10, 350, 1035));
  // The open panel widens side windows (the right one towards the left) and heightens top ones.
  EXPECT_EQ(edgeFrame(kRight, kScreen, kVisible, settings(), 400).frame,
            QRectF(1440 - 750 - 10, 10, 750, 855));
  EXPECT_EQ(edgeFrame(kLeft, kScreen, kVisible, settings(), 400).frame, QRectF(10, 10, 750, 855));
  EXPECT_EQ(edgeFrame(kTop, kScreen, kVisible, settings(), 150).frame,
            QRectF(10, 875 - 450 - 10, 1420, 450));
}

TEST(DockGeometry, UnknownPositionIsACentredTitledWindow) {
  const EdgeFrame frame = edgeFrame(QStringLiteral("sideways"), kScreen, kVisible, settings(), 0);
  EXPECT_EQ(frame.frame, QRectF(720 - 175, 437.5 - 300, 350, 600));
  EXPECT_FALSE(frame.borderless);
}

TEST(DockGeometry, BottomMayCoverTheDock) {
  settings().set(QStringLiteral("dockedWindowEdgeOffset"), 10.0);
  settings().set(QStringLiteral("allowCoverMacOSDock"), true);
  const QRectF visible(0, 70, 1440, 805);  // a dock 70 high at the bottom
  EXPECT_EQ(edgeFrame(kBottom, kScreen, visible, settings(), 0).frame, QRectF(10, 10, 1420, 300));
  settings().set(QStringLiteral("allowCoverMacOSDock"), false);
  EXPECT_EQ(edgeFrame(kBottom, kScreen, visible, settings(), 0).frame, QRectF(10, 80, 1420, 300));
  EXPECT_EQ(levelRule(kBottom, true, false), (LevelRule{Level::coverDock, true}));
}

TEST(DockGeometry, RememberedSizesAndTheirRanges) {
  const QRectF wide(0, 0, 2560, 1415);
  // 900 lies in the stored range (up to half of 2560) but above the 800 cap: the default width.
  settings().set(QStringLiteral("dockedWindowWidth_left"), 900.0);
  discardOutOfRangeDockSizes(settings(), wide);
  EXPECT_TRUE(settings().hasStoredValue(QStringLiteral("dockedWindowWidth_left")));
  EXPECT_EQ(edgeFrame(kLeft, wide, wide, settings(), 0).frame.width(), 350);

  struct Case {
    double height;
    bool kept;
  };
  for (const Case c : {Case{90, false}, Case{500, false}, Case{100, true}, Case{437.5, true},
                       Case{0, true}, Case{-3, true}}) {
    settings().set(QStringLiteral("dockedWindowHeight_top"), c.height);
    discardOutOfRangeDockSizes(settings(), kVisible);
    EXPECT_EQ(settings().hasStoredValue(QStringLiteral("dockedWindowHeight_top")), c.kept)
        << c.height;
    const double expected = c.kept && c.height > 0 ? c.height : 300;
    EXPECT_EQ(edgeFrame(kTop, kScreen, kVisible, settings(), 0).frame.height(), expected)
        << c.height;
  }
  // Every edge at once; position keys stay whatever they hold.
  settings().set(QStringLiteral("dockedWindowWidth_right"), 30.0);
  settings().set(QStringLiteral("dockedWindowHeight_right"), 2000.0);
  settings().set(QStringLiteral("dockedWindowWidth_bottom"), 299.0);
  settings().set(QStringLiteral("dockedWindowY_right"), -5000.0);
  discardOutOfRangeDockSizes(settings(), kVisible);
  for (const char* key : {"dockedWindowWidth_right", "dockedWindowHeight_right",
                          "dockedWindowWidth_bottom"})
    EXPECT_FALSE(settings().hasStoredValue(QLatin1String(key))) << key;
  EXPECT_TRUE(settings().hasStoredValue(QStringLiteral("dockedWindowY_right")));
}

TEST(DockGeometry, RememberedPlaceIsUsedOnlyWhenItFits) {
  settings().set(QStringLiteral("dockedWindowWidth_top"), 600.0);
  settings().set(QStringLiteral("dockedWindowX_top"), 200.0);
  EXPECT_EQ(edgeFrame(kTop, kScreen, kVisible, settings(), 0).frame, QRectF(200, 575, 600, 300));
  settings().set(QStringLiteral("dockedWindowX_top"), 1000.0);  // 1000 + 600 > 1440
  EXPECT_EQ(edgeFrame(kTop, kScreen, kVisible, settings(), 0).frame.x(), 420);
  settings().set(QStringLiteral("dockedWindowHeight_right"), 400.0);
  settings().set(QStringLiteral("dockedWindowY_right"), 300.0);
  EXPECT_EQ(edgeFrame(kRight, kScreen, kVisible, settings(), 0).frame, QRectF(1090, 300, 350, 400));
  settings().set(QStringLiteral("dockedWindowY_right"), 600.0);  // 600 + 400 > 875
  EXPECT_EQ(edgeFrame(kRight, kScreen, kVisible, settings(), 0).frame.y(), 237.5);
}

TEST(DockGeometry, SizeLimitsPerPositionAndLayout) {
  struct Case {
    QString position;
    bool card;
    bool panelWidens;
    SizeLimits expected;
  };
  const Case cases[] = {
      {kTop, false, false, {300, 165, kUnbounded, 800}},
      {kBottom, true, true, {300, 165, kUnbounded, 347}},
      {kLeft, false, true, {132, 300, 800, kUnbounded}},
      {kRight, true, false, {132, 300, 347, kUnbounded}},
      {kRight, true, true, {486, 300, kUnbounded, kUnbounded}},
      {kFloating, false, false, {132, 100, 800, kUnbounded}},
      {kPopover, true, false, {132, 100, 347, kUnbounded}},
      {QStringLiteral("Right"), true, true, {486, 100, kUnbounded, kUnbounded}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sizeLimitsForDock(c.position, c.card, c.panelWidens, c.panelWidens ? 350 : 0),
              c.expected)
        << c.position.toStdString() << c.card << c.panelWidens;
  // Expanded without an extra size does not widen.
  EXPECT_EQ(sizeLimitsForDock(kRight, true, true, 0).maxWidth, 347);
  EXPECT_EQ(clampSize({1000, 50}, sizeLimitsForDock(kRight, true, false, 0)), QSizeF(347, 300));
}

TEST(DockGeometry, DetailPanelExtraSize) {
  EXPECT_EQ(detailPanelExtraSizeOnLoad(kRight, true, 0), 350);
  EXPECT_EQ(detailPanelExtraSizeOnLoad(kLeft, true, 500), 500);
  EXPECT_EQ(detailPanelExtraSizeOnLoad(kLeft, true, 200), 350);
  EXPECT_EQ(detailPanelExtraSizeOnLoad(kTop, true, 500), 0);
  EXPECT_EQ(detailPanelExtraSizeOnLoad(kRight, false, 500), 0);
  EXPECT_EQ(computeDetailPanelExtraSize(kBottom, 0, 0, 100), 150);
  EXPECT_EQ(computeDetailPanelExtraSize(kBottom, 220, 0, 0), 220);
  EXPECT_EQ(computeDetailPanelExtraSize(kRight, 0, 0, 0), 350);
  EXPECT_EQ(computeDetailPanelExtraSize(kRight, 420, 0, 0), 420);
  EXPECT_EQ(computeDetailPanelExtraSize(kFloating, 420, 600, 0), 600);
}

TEST(DockGeometry, ResizeClampPerPosition) {
  const QRectF narrow(0, 0, 1440, 875), wide(0, 0, 2560, 1415);
  ResizeInput right{kRight, true, false, false, 0, narrow};
  EXPECT_EQ(windowWillResize({1200, 900}, right), QSizeF(720, 875));
  right.visible = wide;
  EXPECT_EQ(windowWillResize({1200, 150}, right), QSizeF(800, 200));
  right.detailPanelOpen = true;
  right.detailPanelExtraSize = 400;
  EXPECT_EQ(windowWillResize({1200, 500}, right).width(), 1200);
  EXPECT_EQ(windowWillResize({200, 500}, right).width(), 336);
  ResizeInput card{kLeft, true, true, false, 0, std::nullopt};
  EXPECT_EQ(windowWillResize({1000, 5000}, card), QSizeF(347, 5000));
  EXPECT_EQ(windowWillResize({100, 5000}, card).width(), 132);
  ResizeInput top{kTop, true, false, false, 0, narrow};
  EXPECT_EQ(windowWillResize({2000, 600}, top), QSizeF(2000, 437.5));
  EXPECT_EQ(windowWillResize({2000, 100}, top).height(), 165);
  top.cardLayout = true;
  top.detailPanelExtraSize = 150;
  EXPECT_EQ(windowWillResize({2000, 600}, top).height(), 497);
  ResizeInput bare{kBottom, true, false, false, 0, std::nullopt};
  EXPECT_EQ(windowWillResize({10, 10}, bare), QSizeF(10, 10));
  ResizeInput floating{kFloating, true, true, false, 0, narrow};
  EXPECT_EQ(windowWillResize({90, 50}, floating), QSizeF(132, 50));
  EXPECT_EQ(windowWillResize({900, 50}, floating), QSizeF(347, 50));
  ResizeInput unset{kRight, false, false, false, 0, narrow};
  EXPECT_EQ(windowWillResize({5000, 5}, unset), QSizeF(5000, 5));
  ResizeInput popover{kPopover, true, false, false, 0, narrow};
  EXPECT_EQ(windowWillResize({5000, 5}, popover), QSizeF(5000, 5));
}

TEST(DockGeometry, DetailPanelShareOfALiveResize) {
  EXPECT_EQ(detailPanelShare(kLeft, true, 700, 900, 400), 549.0);
  EXPECT_EQ(detailPanelShare(kLeft, false, 700, 900, 400), 500.0);
  EXPECT_EQ(detailPanelShare(kLeft, false, 700, 700.5, 400), std::nullopt);
  // Shrinking: the panel never gets narrower than 350 (150 high for top and bottom).
  EXPECT_EQ(detailPanelShare(kRight, false, 800, 500, 400), 350.0);
  EXPECT_EQ(detailPanelShare(kTop, false, 500, 300, 200), 150.0);
  // A list part at its minimum passes the rest to the panel: list 700-560-4-50 = 86 < 132.
  EXPECT_EQ(detailPanelShare(kRight, false, 700, 600, 560), 464.0);
}

TEST(DockGeometry, StoredSizesAtTheEndOfAResize) {
  storeDockedSizes(settings(), kLeft, QRectF(0, 40, 700, 800), 400, kVisible);
  EXPECT_EQ(settings().doubleForKey(QStringLiteral("dockedWindowWidth_left")), 300);
  EXPECT_EQ(settings().doubleForKey(QStringLiteral("dockedWindowHeight_left")), 800);
  EXPECT_EQ(settings().doubleForKey(QStringLiteral("dockedWindowY_left")), 40);
  // Heights out of range leave the previous values; without screens the fixed ranges apply.
  storeDockedSizes(settings(), kLeft, QRectF(0, 70, 30, 900), 0, kVisible);
  EXPECT_EQ(settings().doubleForKey(QStringLiteral("dockedWindowWidth_left")), 300);
  EXPECT_EQ(settings().doubleForKey(QStringLiteral("dockedWindowHeight_left")), 800);
  storeDockedSizes(settings(), kTop, QRectF(10, 500, 1900, 450), 0, std::nullopt);
  EXPECT_EQ(settings().doubleForKey(QStringLiteral("dockedWindowHeight_top")), 450);
  EXPECT_EQ(settings().doubleForKey(QStringLiteral("dockedWindowWidth_top")), 1900);
  EXPECT_EQ(settings().doubleForKey(QStringLiteral("dockedWindowX_top")), 10);
  storeDockedSizes(settings(), kTop, QRectF(10, 500, 1900, 450), 0, kVisible);  // > 437.5
  EXPECT_EQ(settings().doubleForKey(QStringLiteral("dockedWindowHeight_top")), 450);
}

TEST(DockGeometry, TearOffAndScreenRescue) {
  EXPECT_EQ(applyTearOff(QRectF(0, 0, 400, 600), QPointF(500, 500), QSizeF(320, 480)),
            QRectF(300, 200, 320, 480));
  EXPECT_EQ(applyTearOff(QRectF(0, 0, 400, 600), std::nullopt, QSizeF(320, 480)),
            QRectF(0, 0, 400, 600));
  EXPECT_EQ(ensureOnScreen(QRectF(1300, 800, 400, 200), kVisible), QRectF(1040, 675, 400, 200));
  EXPECT_EQ(ensureOnScreen(QRectF(-50, -50, 2000, 1000), kVisible), QRectF(0, 0, 1440, 875));
  EXPECT_EQ(ensureOnScreen(QRectF(10, 10, 100, 100), kVisible), QRectF(10, 10, 100, 100));
}

TEST(DockGeometry, LevelRule) {
  EXPECT_EQ(levelRule(kFloating, true, false), (LevelRule{Level::coverDock, true}));
  EXPECT_EQ(levelRule(kTop, true, false), (LevelRule{Level::normal, false}));
  EXPECT_EQ(levelRule(kTop, false, true), (LevelRule{Level::floating, true}));
  EXPECT_EQ(levelRule(kFloating, false, false), (LevelRule{Level::floating, false}));
  EXPECT_EQ(levelRule(kPopover, false, false), (LevelRule{Level::normal, false}));
}
