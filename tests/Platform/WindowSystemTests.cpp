// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Support/Fakes/MemoryWindowSystem.h"

namespace {

MemoryWindowSystem::Window window(qint64 pid, WindowSystem::WindowType type, bool hidden = false) {
  MemoryWindowSystem::Window w;
  w.pid = pid;
  w.types = {type};
  w.state.hidden = hidden;
  return w;
}

}  // namespace

// The window a paste goes back to: the front-most normal or dialog window of the process, a
// visible one before a hidden (minimised) one.
TEST(WindowSystemTest, FrontWindowOfAProcess) {
  using Type = WindowSystem::WindowType;
  MemoryWindowSystem windows;
  windows.addWindow(1, window(10, Type::normal));
  windows.addWindow(2, window(20, Type::normal));
  windows.addWindow(3, window(10, Type::dialog));
  windows.addWindow(4, window(10, Type::normal, true));
  windows.addWindow(5, window(10, Type::utility));
  windows.addWindow(6, window(30, Type::normal, true));
  windows.addWindow(7, window(40, Type::dock));

  EXPECT_EQ(windows.frontWindowOfProcess(10), 3u) << "front-most visible normal or dialog";
  EXPECT_EQ(windows.frontWindowOfProcess(20), 2u);
  EXPECT_EQ(windows.frontWindowOfProcess(30), 6u) << "only a hidden one";
  EXPECT_EQ(windows.frontWindowOfProcess(40), std::nullopt) << "a panel is no paste target";
  EXPECT_EQ(windows.frontWindowOfProcess(99), std::nullopt);
  EXPECT_EQ(windows.frontWindowOfProcess(0), std::nullopt);
}

// The room panels keep, taken from a screen: a table of struts on a 1600×900 root (one screen)
// and on a root of two screens side by side.
TEST(WindowSystemTest, ScreensWithoutTheStrutsOfPanels) {
  using Strut = WindowSystem::PanelStrut;
  const QSize one(1600, 900);
  const QRect screen(0, 0, 1600, 900);
  // A tray of 120×24 at the bottom right (its partial strut covers x 1480–1599).
  const Strut tray{0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 1480, 1599};
  // A bar across the top, 30 high, set as a whole-edge strut.
  const Strut topBar{0, 0, 30, 0, 0, 899, 0, 899, 0, 1599, 0, 1599};
  const Strut leftDock{48, 0, 0, 0, 100, 700, 0, 0, 0, 0, 0, 0};
  const Strut rightDock{0, 40, 0, 0, 0, 0, 0, 899, 0, 0, 0, 0};
  struct Case {
    const char* name;
    QList<Strut> struts;
    QRect expected;
  };
  const QList<Case> cases = {
      {"no struts", {}, screen},
      {"bottom tray", {tray}, QRect(0, 0, 1600, 876)},
      {"top bar", {topBar}, QRect(0, 30, 1600, 870)},
      {"bottom and top", {tray, topBar}, QRect(0, 30, 1600, 846)},
      {"left dock", {leftDock}, QRect(48, 0, 1552, 900)},
      {"right dock", {rightDock}, QRect(0, 0, 1560, 900)},
      {"the deepest strut of an edge wins", {tray, Strut{0, 0, 0, 60, 0, 0, 0, 0, 0, 0, 0, 99}},
       QRect(0, 0, 1600, 840)},
      {"a strut taking the whole screen is ignored",
       {Strut{0, 0, 0, 900, 0, 0, 0, 0, 0, 0, 0, 1599}}, screen},
      {"a strut with an empty stretch reaches nothing", {Strut{0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 5, 4}},
       screen},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowSystem::withoutStruts(screen, one, c.struts), c.expected) << c.name;

  // Two screens side by side on a 3200×900 root: a tray at the bottom of the right screen only
  // narrows that one; a right-edge strut only reaches the right screen.
  const QSize two(3200, 900);
  const QRect left(0, 0, 1600, 900), right(1600, 0, 1600, 900);
  const Strut rightTray{0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 3080, 3199};
  EXPECT_EQ(WindowSystem::withoutStruts(left, two, {rightTray}), left);
  EXPECT_EQ(WindowSystem::withoutStruts(right, two, {rightTray}), QRect(1600, 0, 1600, 876));
  const Strut rightEdge{0, 40, 0, 0, 0, 0, 0, 899, 0, 0, 0, 0};
  EXPECT_EQ(WindowSystem::withoutStruts(left, two, {rightEdge}), left);
  EXPECT_EQ(WindowSystem::withoutStruts(right, two, {rightEdge}), QRect(1600, 0, 1560, 900));
  // A left strut of the left screen leaves the right one alone.
  EXPECT_EQ(WindowSystem::withoutStruts(right, two, {leftDock}), right);
  // Without a root size nothing is taken.
  EXPECT_EQ(WindowSystem::withoutStruts(screen, QSize(), {tray}), screen);
}

// Panels that keep no strut, taken from a 1600×900 screen at the nearer edge along their long
// side, across the whole edge; what lies elsewhere takes nothing.
TEST(WindowSystemTest, ScreensWithoutThePanelsThatKeepNoStrut) {
  const QRect screen(0, 0, 1600, 900);
  struct Case {
    const char* name;
    QList<QRect> panels;
    QRect expected;
  };
  const QList<Case> cases = {
      {"no panels", {}, screen},
      {"a bar across the top", {QRect(0, 0, 1600, 28)}, QRect(0, 28, 1600, 872)},
      {"a dock in the middle of the bottom edge", {QRect(500, 836, 600, 64)},
       QRect(0, 0, 1600, 836)},
      {"a dock floating a little above the bottom", {QRect(500, 830, 600, 60)},
       QRect(0, 0, 1600, 830)},
      {"a column at the left", {QRect(0, 100, 48, 700)}, QRect(48, 0, 1552, 900)},
      {"a column at the right", {QRect(1560, 0, 40, 900)}, QRect(0, 0, 1560, 900)},
      {"top and left at once", {QRect(0, 0, 1600, 30), QRect(0, 30, 40, 870)},
       QRect(40, 30, 1560, 870)},
      {"the deepest panel of an edge wins", {QRect(0, 876, 1600, 24), QRect(700, 840, 200, 60)},
       QRect(0, 0, 1600, 840)},
      {"a panel reaching into the screen's middle is left alone", {QRect(0, 0, 1600, 500)},
       screen},
      {"a widget in the middle is no panel", {QRect(700, 400, 200, 100)}, screen},
      {"a panel outside the screen takes nothing", {QRect(1600, 0, 1600, 30)}, screen},
      {"only the part on the screen counts", {QRect(-100, 870, 400, 60)},
       QRect(0, 0, 1600, 870)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowSystem::withoutPanels(screen, c.panels), c.expected) << c.name;

  // Two screens side by side: a bar along the top of the right screen narrows only that one.
  const QRect left(0, 0, 1600, 900), right(1600, 0, 1600, 900);
  EXPECT_EQ(WindowSystem::withoutPanels(left, {QRect(1600, 0, 1600, 30)}), left);
  EXPECT_EQ(WindowSystem::withoutPanels(right, {QRect(1600, 0, 1600, 30)}),
            QRect(1600, 30, 1600, 870));
}

// A full-screen window of the application in front, on a root of two 1600×900 screens side by
// side: the active window or any shown window of its process over the screen counts, when it is
// in the full-screen state or at least as large as the screen; hidden windows, windows on the
// other screen and other processes' windows do not.
TEST(WindowSystemTest, TheActiveApplicationCoversAScreen) {
  using Type = WindowSystem::WindowType;
  const QRect left(0, 0, 1600, 900);
  const QRect right(1600, 0, 1600, 900);
  const auto shown = [](qint64 pid, QRect frame, bool fullscreen = false, bool hidden = false) {
    MemoryWindowSystem::Window w = window(pid, Type::normal, hidden);
    w.frame = frame;
    w.state.fullscreen = fullscreen;
    return w;
  };
  struct Case {
    const char* name;
    QList<MemoryWindowSystem::Window> windows;  // ids 1, 2, ...; the first is active
    bool coversLeft;
    bool coversRight;
  };
  const QList<Case> cases = {
      {"an ordinary window", {shown(10, QRect(100, 100, 800, 600))}, false, false},
      {"full-screen state on the left", {shown(10, left, true)}, true, false},
      {"full-screen state on the right", {shown(10, right, true)}, false, true},
      {"as large as a screen without the state", {shown(10, QRect(0, 0, 1600, 900))}, true, false},
      {"another window of the same process",
       {shown(10, QRect(100, 100, 800, 600)), shown(10, right, true)},
       false,
       true},
      {"a hidden full-screen window", {shown(10, QRect(1, 1, 8, 8)), shown(10, left, true, true)},
       false,
       false},
      {"another process's full-screen window",
       {shown(10, QRect(100, 100, 800, 600)), shown(20, left, true)},
       false,
       false},
      {"a window that is not shown", {window(10, Type::normal)}, false, false},
  };
  for (const Case& c : cases) {
    MemoryWindowSystem windows;
    WindowSystem::WindowId id = 0;
    for (const MemoryWindowSystem::Window& w : c.windows) windows.addWindow(++id, w);
    windows.setActiveWindow(1);
    EXPECT_EQ(windows.activeApplicationCoversScreen(left), c.coversLeft) << c.name;
    EXPECT_EQ(windows.activeApplicationCoversScreen(right), c.coversRight) << c.name;
  }
  MemoryWindowSystem none;
  none.addWindow(1, shown(10, left, true));
  EXPECT_FALSE(none.activeApplicationCoversScreen(left)) << "no active window";
}
