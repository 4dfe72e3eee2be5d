// The room a desktop panel keeps, read from the X server: the test tray (trayer, 24 pixels high
// along the bottom, started by the window-manager fixture or here) publishes a strut, and the
// screens the views place their windows on leave it out.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

#include "Platform/Linux/X11WindowSystem.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/Kit/ScreenProvider.h"

namespace {

bool trayRuns() {
  QProcess search;
  search.start(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--classname"), QStringLiteral("^panel$")});
  return search.waitForFinished(5000) && !search.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

TEST(PanelStrut, TheTraysStrutIsReadAndLeftOutOfTheVisibleScreen) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "not on X11";
  if (QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "trayer or xdotool missing";
  QProcess tray;
  if (!trayRuns()) {
    tray.start(QStringLiteral("trayer"),
               {QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--align"),
                QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                QStringLiteral("--width"), QStringLiteral("120"), QStringLiteral("--height"),
                QStringLiteral("24"), QStringLiteral("--SetDockType"), QStringLiteral("true"),
                QStringLiteral("--SetPartialStrut"), QStringLiteral("true")});
    TestEnvironment::waitUntil([] { return trayRuns(); }, 5000);
  }
  ASSERT_TRUE(trayRuns());
  X11WindowSystem windows;
  ASSERT_TRUE(windows.isValid());
  const QSize root = windows.rootSize();
  ASSERT_FALSE(root.isEmpty());
  // The window manager may take a moment to list the panel (struts are read again each second).
  QList<WindowSystem::PanelStrut> struts;
  TestEnvironment::waitUntil(
      [&] {
        struts = windows.panelStruts();
        return !struts.isEmpty();
      },
      5000);
  bool trayStrut = false;
  for (const WindowSystem::PanelStrut& strut : struts)
    if (strut.bottom == 24 && strut.bottomEndX == root.width() - 1) trayStrut = true;
  EXPECT_TRUE(trayStrut) << "struts read: " << struts.size();

  // The primary screen's visible frame ends where the panel begins (y grows upwards there).
  ScopedRestore system = installShared(&WindowSystem::setShared,
                                       static_cast<WindowSystem*>(&windows));
  QtScreenProvider screens;
  const QList<ScreenProvider::Screen> list = screens.screens();
  ASSERT_FALSE(list.isEmpty());
  const QRectF visible =
      ScreenGeometry::toQt(list.first().visibleFrame, list.first().frame.height());
  EXPECT_LE(visible.bottom(), root.height() - 24);
  if (tray.state() != QProcess::NotRunning) {
    tray.terminate();
    tray.waitForFinished(3000);
  }
}
