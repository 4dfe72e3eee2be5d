// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include "Support/TestEnvironment.h"
#include "Ui/Kit/MenuPlacement.h"

namespace {

// The margin is 8, so a 200-wide menu may start no further right than 1920 - 200 - 8 = 1712. From
// 1713 on it flips to the pointer's left, giving 1513. The result is then clamped: pointer 1915
// flips to 1715 and is pulled back to 1712. Vertically the limit is 1080 - 300 - 8 = 772, so 1075
// flips to 775 and ends at 772.
TEST(MenuPlacement, AMenuOpensBesideThePointerAndKeepsOffTheScreensEdges) {
  const QRect screen(0, 0, 1920, 1080);
  const QSize menu(200, 300);
  const struct {
    const char* name;
    QPoint pointer;
    QPoint origin;
  } cases[] = {
      {"room everywhere: right of and below the pointer", {500, 400}, {500, 400}},
      {"near the right edge: left of the pointer", {1800, 400}, {1600, 400}},
      {"at the right edge: left of the pointer, clear of the edge", {1915, 400}, {1712, 400}},
      {"just fits on the right with the margin", {1712, 400}, {1712, 400}},
      {"one pixel more: left of it", {1713, 400}, {1513, 400}},
      {"near the bottom edge: above the pointer", {500, 1000}, {500, 700}},
      {"at the bottom edge: above the pointer, clear of the edge", {500, 1075}, {500, 772}},
      {"in the lower right corner", {1919, 1079}, {1712, 772}},
      {"at the left edge with no room on the right either", {2, 400}, {8, 400}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MenuPlacement::origin(c.pointer, menu, screen), c.origin) << c.name;

  // A second screen to the right of the first; a menu as wide as the screen keeps the left margin.
  EXPECT_EQ(MenuPlacement::origin({3830, 50}, menu, QRect(1920, 0, 1920, 1080)), QPoint(3630, 50));
  // A menu 2000 wide can't keep both margins, and the left one wins, so its start stays visible.
  EXPECT_EQ(MenuPlacement::origin({100, 100}, QSize(2000, 100), screen), QPoint(8, 100));
  // No screen known: where the pointer is.
  EXPECT_EQ(MenuPlacement::origin({100, 100}, menu, QRect()), QPoint(100, 100));
}

TEST(MenuPlacement, AMenuOpenedAtTheScreensRightEdgeStandsClearOfIt) {
  QMenu menu;
  for (int i = 0; i < 6; ++i) menu.addAction(QStringLiteral("An entry of the item menu %1").arg(i));
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_TRUE(screen);
  const QRect available = screen->availableGeometry();
  // Only 40 pixels remain to the right of the pointer, so any menu wider than that has to move
  // left.
  MenuPlacement::popup(&menu, QPoint(available.right() - 40, available.top() + 40));
  // The geometry is read only once the menu is visible.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return menu.isVisible(); }, 2000));
  const QRect frame = menu.geometry();
  // QRect::right() is the last column inside the rectangle, on both sides of the comparison; the +
  // 1 allows one pixel of slack.
  EXPECT_LE(frame.right(), available.right() - MenuPlacement::kScreenMargin + 1);
  EXPECT_GE(frame.left(), available.left() + MenuPlacement::kScreenMargin);
  menu.close();
}

}  // namespace
