// SPDX-License-Identifier: GPL-3.0-or-later
// The tray icon's frame as the status menu's Floating entry hands it to the history window, under
// the test X server with a tray panel (trayer) along the bottom edge: in the coordinates the
// window places itself in (y up from the bottom of the primary screen), where its screens are.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "Support/TestEnvironment.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/Kit/ScreenProvider.h"
#include "Ui/StatusBar/StatusBarController.h"

TEST(StatusItemFrameTest, TheFloatingEntryHandsTheIconsFrameInTheWindowsCoordinates) {
  if (QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty())
    GTEST_SKIP() << "trayer is not installed";
  QProcess trayer;
  trayer.start(QStringLiteral("trayer"),
               {QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--align"),
                QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                QStringLiteral("--width"), QStringLiteral("120"), QStringLiteral("--height"),
                QStringLiteral("24"), QStringLiteral("--SetDockType"), QStringLiteral("true"),
                QStringLiteral("--SetPartialStrut"), QStringLiteral("true")});
  ASSERT_TRUE(trayer.waitForStarted());
  ASSERT_TRUE(TestEnvironment::waitUntil([] { return StatusBarController::isTrayAvailable(); },
                                         10000));

  auto status = std::make_unique<StatusBarController>(nullptr, StatusBarController::Actions{});
  // Embedded in the panel at the bottom right (its window starts at the origin).
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] {
        const std::optional<QRect> frame = status->getStatusBarButtonFrame();
        return frame && frame->topLeft() != QPoint(0, 0);
      },
      10000))
      << "the icon never got a place in the tray";
  QList<QVariantMap> posted;
  QObject context;
  NotificationCenter::defaultCenter().addObserver(
      QStringLiteral("ChangeDockPosition"), &context,
      [&posted](const Notification& n) { posted.append(n.userInfo); });
  status->setDockPosition(QStringLiteral("none"));
  ASSERT_EQ(posted.size(), 1);
  const QVariant frameValue = posted.first().value(QStringLiteral("statusBarButtonFrame"));
  ASSERT_TRUE(frameValue.isValid());
  const QRectF handed = frameValue.toRectF();
  const QRect icon = *status->getStatusBarButtonFrame();
  const double primaryHeight = ScreenProvider::shared().primaryHeight();
  EXPECT_EQ(handed, ScreenGeometry::fromQt(QRectF(icon), primaryHeight));
  // The panel is at the bottom of the screen: low in y-up coordinates, on a screen of its own.
  EXPECT_LT(handed.y(), 48) << "handed in the desktop's y-down coordinates; icon at " << icon.x() << "," << icon.y() << " " << icon.width() << "x" << icon.height();
  bool onAScreen = false;
  for (const ScreenProvider::Screen& screen : ScreenProvider::shared().screens())
    onAScreen = onAScreen || screen.frame.contains(handed.center());
  EXPECT_TRUE(onAScreen);

  status.reset();
  trayer.terminate();
  trayer.waitForFinished(3000);
  UserDefaults::standard().remove(QStringLiteral("copyHistoryDockPosition"));
}
