// SPDX-License-Identifier: GPL-3.0-or-later
// A full-screen window as the window system reports it on a real X server with a window manager
// (openbox): the active window's full-screen state, its frame on the root window, and whether the
// application in front covers the screen. The preview hover leaves such a screen alone.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>

#include "Platform/Linux/X11/X11WindowSystem.h"
#include "Support/TestEnvironment.h"

TEST(FullScreenWindow, TheActiveApplicationsFullScreenWindowCoversTheScreenAndAnOrdinaryOneDoesNot) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "not on X11";
  X11WindowSystem windows;
  ASSERT_TRUE(windows.isValid());
  const QRect root(QPoint(0, 0), windows.rootSize());
  ASSERT_FALSE(root.isEmpty());

  QWidget window;
  window.setWindowTitle(QStringLiteral("full screen test window"));
  window.setGeometry(100, 100, 400, 300);
  window.show();
  const WindowSystem::WindowId id = WindowSystem::WindowId(window.winId());
  window.activateWindow();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return windows.activeWindow() == id; }, 5000));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return windows.windowFrame(id).has_value(); }, 5000));
  EXPECT_EQ(windows.windowFrame(id)->size(), QSize(400, 300));
  EXPECT_FALSE(windows.windowState(id).fullscreen);
  EXPECT_FALSE(windows.activeApplicationCoversScreen(root));

  window.showFullScreen();
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return windows.windowState(id).fullscreen; }, 5000));
  EXPECT_TRUE(TestEnvironment::waitUntil(
      [&] { return windows.windowFrame(id) == std::optional<QRect>(root); }, 5000))
      << "frame " << windows.windowFrame(id).value_or(QRect()).width();
  EXPECT_TRUE(windows.activeApplicationCoversScreen(root));

  window.showNormal();
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return !windows.windowState(id).fullscreen; }, 5000));
  EXPECT_TRUE(TestEnvironment::waitUntil(
      [&] { return !windows.activeApplicationCoversScreen(root); }, 5000));

  window.hide();
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return !windows.windowFrame(id); }, 5000))
      << "a window that is not shown has no frame";
}
