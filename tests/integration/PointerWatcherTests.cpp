// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>
#include <memory>

#include "Platform/Linux/X11/X11PointerWatcher.h"
#include "Support/TestEnvironment.h"

namespace {

bool xdotool(const QStringList& arguments) {
  return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool moveTo(int x, int y) {
  return xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)});
}

// Moves the pointer as a device does (XTest motion, which the server reports as raw motion too),
// where xdotool's mousemove warps it.
bool deviceMove(int dx, int dy) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return false;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_query_pointer_reply_t* pointer =
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
  const bool ok = pointer != nullptr;
  if (pointer) {
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root,
                        static_cast<int16_t>(pointer->root_x + dx),
                        static_cast<int16_t>(pointer->root_y + dy), 0);
    free(pointer);
  }
  free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  xcb_disconnect(connection);
  return ok;
}

struct Seen {
  QList<QPointF> moves;
  QList<QPair<PointerWatcher::Button, QPointF>> presses;
};

void record(PointerWatcher& watcher, Seen& seen) {
  QObject::connect(&watcher, &PointerWatcher::moved, [&](QPointF at) { seen.moves.append(at); });
  QObject::connect(&watcher, &PointerWatcher::pressed,
                   [&](PointerWatcher::Button button, QPointF at) {
                     seen.presses.append({button, at});
                   });
}

// Lets stray events arrive before the pointer moves on (a press is reported where the pointer is
// when the event is read, and xdotool runs while the event loop does not).
void settle() {
  TestEnvironment::waitUntil([] { return false; }, 300);
  moveTo(5, 5);
  TestEnvironment::waitUntil([] { return false; }, 300);
}

class X11PointerWatcherTest : public testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
      GTEST_SKIP() << "needs xdotool";
  }
};

}  // namespace

TEST_F(X11PointerWatcherTest, SeesMovesAndPressesAnywhereOnTheDesktop) {
  X11PointerWatcher watcher;
  QObject client;
  ASSERT_TRUE(watcher.startWatching(&client));
  ASSERT_TRUE(watcher.usesRawEvents()) << "Xvfb has the X Input extension";
  Seen seen;
  record(watcher, seen);

  ASSERT_TRUE(moveTo(300, 200));
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return !seen.moves.isEmpty() && seen.moves.last() == QPointF(300, 200); }));
  EXPECT_EQ(watcher.position(), QPointF(300, 200));

  ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
  ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("3")}));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return seen.presses.size() == 2; }));
  EXPECT_EQ(seen.presses[0].first, PointerWatcher::Button::left);
  EXPECT_EQ(seen.presses[0].second, QPointF(300, 200));
  EXPECT_EQ(seen.presses[1].first, PointerWatcher::Button::right);

  // Wheel turns are not presses.
  ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("4")}));
  ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("5")}));
  settle();
  EXPECT_EQ(seen.presses.size(), 2);

  // Once the last client stops, nothing more arrives.
  watcher.stopWatching(&client);
  EXPECT_FALSE(watcher.usesRawEvents());
  seen.moves.clear();
  ASSERT_TRUE(moveTo(400, 300));
  ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
  settle();
  EXPECT_TRUE(seen.moves.isEmpty());
  EXPECT_EQ(seen.presses.size(), 2);
  EXPECT_EQ(watcher.position(), QPointF(5, 5)) << "the position reads without watching";
}

TEST_F(X11PointerWatcherTest, PressesInOurOwnWindowsAreNotReported) {
  X11PointerWatcher watcher;
  QObject client;
  ASSERT_TRUE(watcher.startWatching(&client));
  Seen seen;
  record(watcher, seen);

  auto own = std::make_unique<QWidget>();
  own->setGeometry(500, 400, 200, 150);
  own->show();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    return own->isVisible() && QGuiApplication::topLevelAt(QPoint(600, 475)) != nullptr;
  }));

  ASSERT_TRUE(moveTo(600, 475));
  ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
  settle();
  EXPECT_TRUE(seen.presses.isEmpty()) << "a click into our window is the window's own event";

  // Beside the window (and once it is gone) a click is reported.
  ASSERT_TRUE(moveTo(450, 475));
  ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return seen.presses.size() == 1; }));
  own.reset();
  ASSERT_TRUE(moveTo(600, 475));
  TestEnvironment::waitUntil([] { return QGuiApplication::topLevelAt(QPoint(600, 475)) == nullptr; });
  ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return seen.presses.size() == 2; }));
  EXPECT_EQ(seen.presses[1].second, QPointF(600, 475));
}

TEST_F(X11PointerWatcherTest, ADeviceMoveAfterALongRestIsSeen) {
  X11PointerWatcher watcher;
  QObject client;
  ASSERT_TRUE(watcher.startWatching(&client));
  Seen seen;
  record(watcher, seen);
  ASSERT_TRUE(moveTo(300, 300));
  ASSERT_TRUE(deviceMove(10, 0));
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return !seen.moves.isEmpty() && seen.moves.last() == QPointF(310, 300); }));

  // Long enough at rest for the watcher to stop looking by itself: the device's next move still
  // arrives at once, and so do the warps after it.
  TestEnvironment::waitUntil([] { return false; }, 16000);
  seen.moves.clear();
  ASSERT_TRUE(deviceMove(0, 20));
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return !seen.moves.isEmpty() && seen.moves.last() == QPointF(310, 320); }, 2000));
  ASSERT_TRUE(moveTo(500, 500));
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return !seen.moves.isEmpty() && seen.moves.last() == QPointF(500, 500); }, 2000));
}

// A session without a pointing device (a keyboard-only user's, or one driven by a remote-control
// tool): once at rest the watcher stops looking, and a warp is still seen at once, from the root
// window's own events (the look every 3 s it replaces would take up to 3 s).
TEST_F(X11PointerWatcherTest, AWarpAfterALongRestWithoutADeviceIsSeenAtOnce) {
  X11PointerWatcher watcher;
  QObject client;
  ASSERT_TRUE(watcher.startWatching(&client));
  Seen seen;
  record(watcher, seen);
  ASSERT_TRUE(moveTo(300, 300));
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return !seen.moves.isEmpty() && seen.moves.last() == QPointF(300, 300); }));

  TestEnvironment::waitUntil([] { return false; }, 16000);
  seen.moves.clear();
  for (const QPoint to : {QPoint(640, 0), QPoint(0, 480), QPoint(700, 500)}) {
    ASSERT_TRUE(moveTo(to.x(), to.y()));
    ASSERT_TRUE(TestEnvironment::waitUntil(
        [&] { return !seen.moves.isEmpty() && seen.moves.last() == QPointF(to); }, 400))
        << to.x() << "," << to.y();
  }
}
