#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include "Platform/Linux/X11PasteKeyMonitor.h"
#include "Support/TestEnvironment.h"

namespace {

bool typeKeys(const QString& keys) {
  return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}) == 0;
}

}  // namespace

TEST(X11PasteKeyMonitor, SeesCtrlVTypedThroughTheXServer) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "needs xdotool";
  X11PasteKeyMonitor monitor;
  ASSERT_TRUE(monitor.install());
  EXPECT_TRUE(monitor.install()) << "installing again changes nothing";
  int seen = 0;
  QObject::connect(&monitor, &PasteKeyMonitor::pasteKeyPressed, [&] { ++seen; });

  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+v")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return seen == 1; }));

  // Neither V alone nor another Ctrl key counts; Ctrl+Shift+V does.
  ASSERT_TRUE(typeKeys(QStringLiteral("v")));
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+c")));
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+shift+v")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return seen >= 2; }));
  // The keys above were delivered in order; one more round trip lets any stray event arrive.
  ASSERT_TRUE(typeKeys(QStringLiteral("shift")));
  TestEnvironment::waitUntil([] { return false; }, 300);
  EXPECT_EQ(seen, 2);

  monitor.remove();
  EXPECT_FALSE(monitor.isInstalled());
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+v")));
  TestEnvironment::waitUntil([] { return false; }, 300);
  EXPECT_EQ(seen, 2);
}
