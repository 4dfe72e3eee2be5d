// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <memory>

#include "Platform/Linux/X11/X11PasteKeyMonitor.h"
#include "Platform/Linux/X11/X11WindowSystem.h"
#include "Support/TestEnvironment.h"

namespace {

// Runs X11PasteKeyMonitor against a real X server: xdotool types the keys, and each test counts
// the pasteKeyPressed signals that come back. Where a signal is expected,
// TestEnvironment::waitUntil ends as soon as the count fits; where none may come, its condition is
// constantly false, so the full 300 ms pass before the count is checked. The cases cover the order
// of begin, install and remove, changes of keyboard layout, and typing into a window of the test's
// own process. typeKeys blocks until xdotool has exited, and is true only for exit code 0.
bool typeKeys(const QString& keys) {
  return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}) == 0;
}

}  // namespace

// The parameter says whether begin() runs before install(): true sets the monitor up ahead, false
// goes straight to install().
class X11PasteKeyMonitorSetUp : public ::testing::TestWithParam<bool> {};

// Installed at once, or set up ahead on its thread (as the program's launch does) first.
TEST_P(X11PasteKeyMonitorSetUp, SeesCtrlVTypedThroughTheXServer) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "needs xdotool";
  X11PasteKeyMonitor monitor;
  if (GetParam()) {
    monitor.begin();
    EXPECT_FALSE(monitor.isInstalled()) << "set up ahead is not installed yet";
  }
  ASSERT_TRUE(monitor.install());
  EXPECT_TRUE(monitor.install()) << "installing again changes nothing";
  int seen = 0;
  QObject::connect(&monitor, &PasteKeyMonitor::pasteKeyPressed, [&] { ++seen; });

  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+v")));
  // Reaching 1 before more keys are typed ties this count to the plain Ctrl+V; otherwise a later
  // chord could make up for a missed one.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return seen == 1; }));

  // Neither V alone nor another Ctrl key counts; Ctrl+Shift+V does.
  ASSERT_TRUE(typeKeys(QStringLiteral("v")));
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+c")));
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+shift+v")));
  // At least 2, not exactly 2: if V alone counted as well, the count could jump to 3 between two
  // checks. The exact comparison follows after the extra wait.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return seen >= 2; }));
  // The keys above were delivered in order; one more round trip lets any stray event arrive.
  ASSERT_TRUE(typeKeys(QStringLiteral("shift")));
  TestEnvironment::waitUntil([] { return false; }, 300);
  EXPECT_EQ(seen, 2);

  monitor.remove();
  EXPECT_FALSE(monitor.isInstalled());
  // A monitor still listening after remove() would raise the count to 3 here.
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+v")));
  TestEnvironment::waitUntil([] { return false; }, 300);
  EXPECT_EQ(seen, 2);
}

INSTANTIATE_TEST_SUITE_P(X11PasteKeyMonitor, X11PasteKeyMonitorSetUp, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "SetUpAhead" : "InstalledAtOnce";
                         });

TEST(X11PasteKeyMonitor, KeysTypedBeforeAWatcherSetUpAheadIsInstalledDoNotCount) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "needs xdotool";
  X11PasteKeyMonitor monitor;
  int seen = 0;
  // Connected before begin(), so a press reported during the setup would be counted too.
  QObject::connect(&monitor, &PasteKeyMonitor::pasteKeyPressed, [&] { ++seen; });
  monitor.begin();
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+v")));
  TestEnvironment::waitUntil([] { return false; }, 300);
  ASSERT_TRUE(monitor.install());
  TestEnvironment::waitUntil([] { return false; }, 300);
  EXPECT_EQ(seen, 0) << "nothing was selected before the install";
  // Shows that the monitor does hear keys once installed, so the zero above does not come from a
  // deaf one.
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+v")));
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return seen == 1; }));
}

TEST(X11PasteKeyMonitor, SetUpAheadAndNeverInstalledGoesCleanly) {
  auto monitor = std::make_unique<X11PasteKeyMonitor>();
  monitor->begin();
  monitor->begin();  // once
  monitor.reset();   // waits for the thread and closes its connection
  X11PasteKeyMonitor again;
  again.begin();
  // Here remove() follows begin() with no install() between them, and the same object must still
  // be installable afterwards.
  again.remove();
  EXPECT_FALSE(again.isInstalled());
  ASSERT_TRUE(again.install()) << "set up anew after a removal";
  EXPECT_TRUE(again.isInstalled());
}

namespace {

// Sets the server's keyboard layouts for one test and puts back the ones it found.
class KeyboardLayouts {
 public:
  // Takes what follows the 7 characters of "layout:", trimmed, so "layout:   us" is kept as "us".
  // If the query fails or has no such line, m_previous stays empty, known() is false and the
  // destructor changes nothing.
  KeyboardLayouts() {
    QProcess query;
    query.start(QStringLiteral("setxkbmap"), {QStringLiteral("-query")});
    QByteArray output;
    if (!TestEnvironment::waitForProcess(query, 10000, &output)) return;
    for (const QByteArray& line : output.split('\n'))
      if (line.startsWith("layout:")) m_previous = QString::fromUtf8(line.mid(7).trimmed());
  }
  // Also runs when a failed ASSERT returns early from the test, so the layouts are put back for
  // the tests that follow.
  ~KeyboardLayouts() {
    if (!m_previous.isEmpty()) set(m_previous);
  }
  bool known() const { return !m_previous.isEmpty(); }
  static bool set(const QString& layouts) {
    return QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), layouts}) ==
           0;
  }

 private:
  QString m_previous;
};

}  // namespace

TEST(X11PasteKeyMonitor, SeesCtrlVWhenTheFirstLayoutIsNotLatin) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("setxkbmap")).isEmpty())
    GTEST_SKIP() << "needs xdotool and setxkbmap";
  KeyboardLayouts layouts;
  // Checked before the first change, because without a known previous layout nothing could be
  // restored.
  ASSERT_TRUE(layouts.known());
  // The V key types a Cyrillic letter in the first group; xdotool switches to the group that
  // has "v" while it types it.
  ASSERT_TRUE(KeyboardLayouts::set(QStringLiteral("ru,us")));
  X11PasteKeyMonitor monitor;
  ASSERT_TRUE(monitor.install());
  int seen = 0;
  QObject::connect(&monitor, &PasteKeyMonitor::pasteKeyPressed, [&] { ++seen; });
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+v")));
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return seen == 1; }));

  // A layout change while the monitor runs is followed too.
  ASSERT_TRUE(KeyboardLayouts::set(QStringLiteral("us")));
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+v")));
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return seen == 2; }));
  ASSERT_TRUE(KeyboardLayouts::set(QStringLiteral("ru,us")));
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+v")));
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return seen == 3; }));
  // Ctrl+C must still not count after the layout changes; the count stays at 3.
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+c")));
  ASSERT_TRUE(typeKeys(QStringLiteral("shift")));
  TestEnvironment::waitUntil([] { return false; }, 300);
  EXPECT_EQ(seen, 3);
}

TEST(X11PasteKeyMonitor, KeysTypedIntoOurWindowDoNotCountOnceItIsGoneTheyDo) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "needs xdotool";
  X11PasteKeyMonitor monitor;
  ASSERT_TRUE(monitor.install());
  int seen = 0;
  QObject::connect(&monitor, &PasteKeyMonitor::pasteKeyPressed, [&] { ++seen; });

  X11WindowSystem windows;
  auto own = std::make_unique<QWidget>();
  own->resize(200, 100);
  own->show();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return own->windowHandle() && own->isVisible(); }));
  windows.activateWindow(WindowSystem::WindowId(own->winId()));
  // Waits for Qt itself to report the focus, since keys typed earlier could still go to another
  // window and be counted.
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return QGuiApplication::focusWindow() == own->windowHandle(); }));
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+v")));
  ASSERT_TRUE(typeKeys(QStringLiteral("shift")));
  TestEnvironment::waitUntil([] { return false; }, 300);
  EXPECT_EQ(seen, 0) << "typed into our own window";

  // Closing the focused window can leave the application "active" without a window of ours
  // to type into.
  own.reset();
  // The same chord that was ignored a moment ago now has to count, which takes the total from 0 to
  // 1.
  ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+v")));
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return seen == 1; }));
}
