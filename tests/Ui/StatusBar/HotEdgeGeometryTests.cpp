// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Ui/StatusBar/HotEdgeGeometry.h"
#include "Ui/StatusBar/HotEdgeTestSupport.h"

using namespace HotEdgeGeometry;

TEST(HotEdgeGeometry, RevealDistanceDefaultsAndClamps) {
  struct Case {
    std::optional<double> setting;
    double distance;
  };
  const Case cases[] = {{std::nullopt, 14}, {0, 14}, {-3, 14}, {0.5, 1},
                        {1, 1},             {20, 20}, {50, 50}, {80, 50}};
  for (const Case& c : cases)
    EXPECT_EQ(revealDistance(c.setting), c.distance) << (c.setting ? *c.setting : -999);
}

TEST(HotEdgeGeometry, DockEdgesAreReadInLowerCaseAndRightWhenAbsent) {
  EXPECT_EQ(dockEdge(std::nullopt), DockEdge::right);
  EXPECT_EQ(dockEdge(QStringLiteral("LEFT")), DockEdge::left);
  EXPECT_EQ(dockEdge(QStringLiteral("Top")), DockEdge::top);
  EXPECT_EQ(dockEdge(QStringLiteral("bottom")), DockEdge::bottom);
  EXPECT_FALSE(dockEdge(QStringLiteral("none")));
  EXPECT_FALSE(dockEdge(QStringLiteral("popover")));
  EXPECT_EQ(normalizedDockPosition(QStringLiteral("PopOver")), QStringLiteral("popover"));
}

// The band is e wide along the docked edge of the full frame; its inner boundary counts as in.
TEST(HotEdgeGeometry, RevealBandsAtTheirBoundaries) {
  const QRectF f = primaryScreen().frame;  // 0,0 1920 × 1080
  struct Case {
    DockEdge edge;
    double distance;
    QPointF point;
    bool inside;
  };
  const Case cases[] = {
      {DockEdge::right, 14, {1906, 500}, true},      {DockEdge::right, 14, {1905.5, 500}, false},
      {DockEdge::right, 1, {1919, 500}, true},       {DockEdge::right, 1, {1918.5, 500}, false},
      {DockEdge::right, 50, {1870, 500}, true},      {DockEdge::right, 14, {1915, 1081}, false},
      {DockEdge::left, 14, {14, 0}, true},           {DockEdge::left, 14, {14.5, 0}, false},
      {DockEdge::top, 14, {960, 1066}, true},        {DockEdge::top, 14, {960, 1065}, false},
      {DockEdge::bottom, 14, {0, 14}, true},         {DockEdge::bottom, 14, {1921, 5}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(inRevealBand(c.edge, f, c.point, c.distance), c.inside)
        << int(c.edge) << " " << c.point.x() << "," << c.point.y();
}

// Leaving a revealed window: inside its frame grown by 10 it stays; along the edge it came from
// it stays within the zone's span; the top and bottom bands are measured on the visible frame.
TEST(HotEdgeGeometry, ExitBandAndZone) {
  const QRectF window(0, 100, 400, 800);  // docked left
  const QRectF zone = exitZone(window);
  EXPECT_EQ(zone, QRectF(-10, 90, 420, 820));
  EXPECT_TRUE(ScreenGeometry::containsInclusive(zone, {410, 500}));
  EXPECT_FALSE(ScreenGeometry::containsInclusive(zone, {410.5, 500}));
  const ScreenProvider::Screen screen = primaryScreen();
  // Down along the left edge below the window: within the band and 10 points of its span.
  EXPECT_TRUE(inExitBand(DockEdge::left, screen, {14, 90}, 14));
  EXPECT_TRUE(inExitSpan(DockEdge::left, zone, {14, 90}));
  EXPECT_FALSE(inExitSpan(DockEdge::left, zone, {14, 89}));
  EXPECT_FALSE(inExitBand(DockEdge::left, screen, {15, 500}, 14));
  // Top: the band hangs from the visible frame's top (1055), not the screen's (1080).
  EXPECT_TRUE(inExitBand(DockEdge::top, screen, {960, 1041}, 14));
  EXPECT_FALSE(inExitBand(DockEdge::top, screen, {960, 1040}, 14));
  EXPECT_TRUE(inExitSpan(DockEdge::top, QRectF(100, 700, 600, 355), {700, 1041}));
  EXPECT_FALSE(inExitSpan(DockEdge::top, QRectF(100, 700, 600, 355), {701, 1041}));
}

TEST(HotEdgeGeometry, CornerSquaresTriggerAndRearm) {
  const QRectF f = primaryScreen().frame;
  struct Case {
    std::optional<double> setting;
    double trigger;
    double rearm;
  };
  const Case sizes[] = {{std::nullopt, 14, 42}, {0.5, 1, 3}, {80, 50, 150}};
  for (const Case& c : sizes) {
    const double e = revealDistance(c.setting);
    EXPECT_EQ(e, c.trigger);
    EXPECT_EQ(3 * e, c.rearm);
    // The square's inner boundary is in, a step further is out, for each corner.
    EXPECT_TRUE(inCornerSquare(Corner::topLeft, f, {e, 1080 - e}, e));
    EXPECT_FALSE(inCornerSquare(Corner::topLeft, f, {e + 0.5, 1080}, e));
    EXPECT_TRUE(inCornerSquare(Corner::topRight, f, {1920 - e, 1080}, e));
    EXPECT_FALSE(inCornerSquare(Corner::topRight, f, {1920, 1080 - e - 0.5}, e));
    EXPECT_TRUE(inCornerSquare(Corner::bottomLeft, f, {0, e}, e));
    EXPECT_TRUE(inCornerSquare(Corner::bottomRight, f, {1920 - e, e}, e));
    EXPECT_FALSE(inCornerSquare(Corner::bottomRight, f, {1920 - e - 0.5, 0}, e));
    EXPECT_TRUE(inCornerSquare(Corner::bottomLeft, f, {3 * e, 3 * e}, 3 * e));
    EXPECT_FALSE(inCornerSquare(Corner::bottomLeft, f, {3 * e + 0.5, 0}, 3 * e));
  }
}

TEST(HotEdgeGeometry, ScreenForPointContainsElseNearest) {
  const QList<ScreenProvider::Screen> screens = {primaryScreen(), secondScreen()};
  EXPECT_EQ(screenForPoint(screens, {100, 100})->frame, primaryScreen().frame);
  EXPECT_EQ(screenForPoint(screens, {1920, 100})->frame, primaryScreen().frame)
      << "a shared edge belongs to the first screen";
  EXPECT_EQ(screenForPoint(screens, {2500, 100})->frame, secondScreen().frame);
  // Above the second screen (1024 high) but beside the first: nearer to the second.
  EXPECT_EQ(screenForPoint(screens, {2500, 1050})->frame, secondScreen().frame);
  // Equally near: the first.
  const QList<ScreenProvider::Screen> apart = {{QRectF(0, 0, 100, 100), QRectF(0, 0, 100, 100)},
                                               {QRectF(200, 0, 100, 100), QRectF(200, 0, 100, 100)}};
  EXPECT_EQ(screenForPoint(apart, {150, 50})->frame.x(), 0);
  EXPECT_EQ(screenForPoint(apart, {151, 50})->frame.x(), 200);
  EXPECT_EQ(screenForPoint(screens.mid(1), {-500, -500})->frame, secondScreen().frame);
  EXPECT_FALSE(screenForPoint({}, {0, 0}));
}

TEST(HotEdgeGeometry, IndicatorFramesOnTheScreenEdge) {
  const ScreenProvider::Screen s = primaryScreen();  // visible frame 0,0 1920 × 1055
  EXPECT_EQ(indicatorFraction(std::nullopt), 0.5);
  struct Case {
    std::optional<double> setting;
    double y;
  };
  // Along the visible frame: absent centres the pill; 0 puts its bottom on the visible frame's
  // bottom, 1 its top on the visible frame's top; 3 is 1 and −2 is 0.
  const Case cases[] = {
      {std::nullopt, (1055 - 84) * 0.5}, {0, 0}, {1, 1055 - 84}, {3, 1055 - 84}, {-2, 0},
      {0.25, (1055 - 84) * 0.25}};
  for (const Case& c : cases) {
    const double p = indicatorFraction(c.setting);
    EXPECT_EQ(indicatorEdgeFrame(DockEdge::right, s, p), QRectF(1910, c.y, 10, 84));
    EXPECT_EQ(indicatorEdgeFrame(DockEdge::left, s, p), QRectF(0, c.y, 10, 84));
    // Top and bottom ignore the fraction: centred on the full width; the top one lies in the
    // screen's top 10 points, over the panel.
    EXPECT_EQ(indicatorEdgeFrame(DockEdge::top, s, p), QRectF(918, 1070, 84, 10));
    EXPECT_EQ(indicatorEdgeFrame(DockEdge::bottom, s, p), QRectF(918, 0, 84, 10));
  }
  const ScreenProvider::Screen second = secondScreen();
  EXPECT_EQ(indicatorEdgeFrame(DockEdge::right, second, 0), QRectF(3190, 0, 10, 84));
}

TEST(HotEdgeGeometry, IndicatorFramesBesideTheWindow) {
  const QRectF w(1520, 0, 400, 1055);
  EXPECT_EQ(indicatorWindowFrame(DockEdge::right, w, 0.5),
            QRectF(1505, (1055 - 84) * 0.5, 10, 84));
  EXPECT_EQ(indicatorWindowFrame(DockEdge::left, QRectF(0, 0, 400, 1055), 1),
            QRectF(405, 1055 - 84, 10, 84));
  EXPECT_EQ(indicatorWindowFrame(DockEdge::top, QRectF(0, 755, 1920, 300), 0),
            QRectF(918, 740, 84, 10));
  EXPECT_EQ(indicatorWindowFrame(DockEdge::bottom, QRectF(0, 0, 1920, 300), 0),
            QRectF(918, 305, 84, 10));
}

// The click and hover area is the pill widened by 20 on every side, except that it never
// reaches into the shown window: the pill sits 5 points from the window, so the plain widening
// would take the window's outer 15 points.
TEST(HotEdgeGeometry, IndicatorHitAreaStaysOutsideTheWindow) {
  const QRectF pill(1910, 485, 10, 84);
  const QRectF area = indicatorHitArea(pill, DockEdge::right, std::nullopt);
  EXPECT_EQ(area, QRectF(1890, 465, 50, 124));
  EXPECT_TRUE(ScreenGeometry::containsInclusive(area, {1895, 500})) << "15 points beside";
  EXPECT_FALSE(ScreenGeometry::containsInclusive(area, {1885, 500})) << "25 points away";

  const struct {
    DockEdge edge;
    QRectF window;
    QPointF inWindow;
    QPointF beside;
  } shown[] = {
      {DockEdge::right, QRectF(1520, 0, 400, 1055), {1530, 500}, {1490, 500}},
      {DockEdge::left, QRectF(0, 0, 400, 1055), {390, 500}, {430, 500}},
      {DockEdge::top, QRectF(0, 755, 1920, 300), {960, 765}, {960, 725}},
      {DockEdge::bottom, QRectF(0, 0, 1920, 300), {960, 290}, {960, 330}},
  };
  for (const auto& c : shown) {
    const QRectF pillBeside = indicatorWindowFrame(c.edge, c.window, 0.5);
    const QRectF clipped = indicatorHitArea(pillBeside, c.edge, c.window);
    EXPECT_FALSE(ScreenGeometry::containsInclusive(clipped, c.inWindow)) << int(c.edge);
    EXPECT_TRUE(ScreenGeometry::containsInclusive(clipped, c.beside)) << int(c.edge);
    EXPECT_FALSE(clipped.intersected(c.window).isValid() &&
                 clipped.intersected(c.window).width() > 0 &&
                 clipped.intersected(c.window).height() > 0)
        << int(c.edge);
  }
}
