// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's light or dark preference read from a desktop portal on a real session bus.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "Platform/Linux/Portal/PortalSystemAppearance.h"
#include "Support/TestEnvironment.h"

namespace {

QString toolPath(const QString& name) {
  return QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).dir().filePath(name);
}

}  // namespace

TEST(PortalSystemAppearance, ReadsThePortalAndFollowsItsChanges) {
  if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "needs a session bus";
  QProcess portal;
  portal.start(toolPath(QStringLiteral("portal_standin")), {QStringLiteral("1")});
  ASSERT_TRUE(portal.waitForStarted(5000));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return portal.canReadLine(); }, 5000));
  ASSERT_EQ(portal.readLine().trimmed(), "ready");

  PortalSystemAppearance appearance;
  int changes = 0;
  QObject::connect(&appearance, &SystemAppearance::changed, [&] { ++changes; });
  // The answer comes through the event loop.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return changes == 1; }, 5000));
  EXPECT_EQ(appearance.colorScheme(), ColorScheme::dark);
  changes = 0;

  portal.write("set 2\n");
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return changes == 1; }, 5000));
  EXPECT_EQ(appearance.colorScheme(), ColorScheme::light);

  // No preference: the desktop palette decides (the test's palette is a light one).
  portal.write("set 0\n");
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return changes == 2; }, 5000));
  EXPECT_EQ(appearance.colorScheme(), ColorScheme::light);
  portal.write("set 1\n");
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return changes == 3; }, 5000));
  EXPECT_EQ(appearance.colorScheme(), ColorScheme::dark);

  portal.write("quit\n");
  EXPECT_TRUE(portal.waitForFinished(5000));

  // Without a portal the palette decides at once.
  PortalSystemAppearance withoutPortal;
  EXPECT_EQ(withoutPortal.colorScheme(), ColorScheme::light);
  EXPECT_EQ(PortalSystemAppearance::schemeFromPortalValue(QVariant(7u)), std::nullopt);
  EXPECT_EQ(PortalSystemAppearance::schemeFromPortalValue(QVariant(QStringLiteral("dark"))),
            std::nullopt);
}

// A portal that the bus is still starting answers late: the start does not wait for it (the
// palette decides meanwhile), and its answer, once there, is taken as a change.
TEST(PortalSystemAppearance, APortalThatAnswersLateHoldsNothingUp) {
  if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "needs a session bus";
  QProcess portal;
  portal.start(toolPath(QStringLiteral("portal_standin")), {QStringLiteral("1")});
  ASSERT_TRUE(portal.waitForStarted(5000));
  const auto line = [&](const QByteArray& expected) {
    if (!TestEnvironment::waitUntil([&] { return portal.canReadLine(); }, 5000)) return false;
    return portal.readLine().trimmed() == expected;
  };
  ASSERT_TRUE(line("ready"));
  portal.write("hold\n");
  ASSERT_TRUE(line("holding"));

  // Built while the portal holds its answer: the palette (a light one here) decides, and the
  // constructor has returned before the portal answered.
  PortalSystemAppearance appearance;
  EXPECT_EQ(appearance.colorScheme(), ColorScheme::light);
  int changes = 0;
  QObject::connect(&appearance, &SystemAppearance::changed, [&] { ++changes; });
  ASSERT_TRUE(line("held"));
  EXPECT_EQ(changes, 0);

  portal.write("release\n");
  ASSERT_TRUE(line("released"));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return changes == 1; }, 5000));
  EXPECT_EQ(appearance.colorScheme(), ColorScheme::dark);

  portal.write("quit\n");
  EXPECT_TRUE(portal.waitForFinished(5000));
}
