// SPDX-License-Identifier: GPL-3.0-or-later
// The room a desktop panel keeps, read from the X server: the test tray (trayer, 24 pixels high
// along the bottom, started by the window-manager fixture or here) publishes a strut, and the
// screens the views place their windows on leave it out. A panel that keeps no strut is found
// by its window type and frame, and the real program's docked window stays off it too.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

#include "Platform/Linux/X11/X11WindowSystem.h"
#include "Support/ProgramSession.h"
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

TEST(PanelStrut, APanelWithoutAStrutIsLeftOutOfTheScreenAndTheDockedWindowStaysOffIt) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "not on X11";
  const QString missing = ProgramSession::unavailable({}, false);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  X11WindowSystem windows;
  ASSERT_TRUE(windows.isValid());
  const QSize root = windows.rootSize();
  ASSERT_FALSE(root.isEmpty());

  // A dock along the middle of the top edge, as a desktop's launcher bar that reserves nothing.
  QWidget panel(nullptr, Qt::Window | Qt::FramelessWindowHint);
  panel.setWindowTitle(QStringLiteral("strutless panel"));
  const QRect frame((root.width() - 600) / 2, 0, 600, 40);
  panel.setGeometry(frame);
  // The type goes to the native window, which must exist for it (and the frameless hint's own
  // type must not replace it afterwards).
  panel.winId();
  panel.setAttribute(Qt::WA_X11NetWmWindowTypeDock);
  panel.show();
  QList<QRect> panels;
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] {
        panels = windows.panelsWithoutStruts();
        return panels.contains(frame);
      },
      8000))
      << "panels read: " << panels.size();

  ScopedRestore system = installShared(&WindowSystem::setShared,
                                       static_cast<WindowSystem*>(&windows));
  QtScreenProvider screens;
  const QList<ScreenProvider::Screen> list = screens.screens();
  ASSERT_FALSE(list.isEmpty());
  const QRectF visible =
      ScreenGeometry::toQt(list.first().visibleFrame, list.first().frame.height());
  EXPECT_GE(visible.top(), 40) << "the visible screen starts under the panel";

  // The real program, docked at the top, puts its window under the panel, not beneath it.
  const QString home = ProgramSession::freshHome(QStringLiteral("strutless"));
  ProgramSession::writeSettings(home, QJsonObject{{"copyHistoryDockPosition", "top"},
                                                  {"dockedWindowEdgeOffset", 0},
                                                  {"windowAppearAnimation", "instant"}});
  const QString script = QStringLiteral(R"SH(
refuse_secrets
start_program
open_history
eval "$(xdotool getwindowgeometry --shell "$(shown)")"
echo "window y=$Y height=$HEIGHT"
)SH");
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(home, script, {}, 60000, &output))
      << output.toStdString();
  const QRegularExpressionMatch place =
      QRegularExpression(QStringLiteral("window y=(\\d+) height=(\\d+)"))
          .match(QString::fromUtf8(output));
  ASSERT_TRUE(place.hasMatch()) << output.toStdString();
  EXPECT_EQ(place.captured(1).toInt(), 40) << output.toStdString();
  EXPECT_GT(place.captured(2).toInt(), 0) << output.toStdString();
}
