// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "App/MiddleButtonMonitor.h"
#include "Support/Fakes/MemoryPointerWatcher.h"
#include "Support/TestEnvironment.h"

namespace {

// Counts the presses that reach it, so a test sees that the monitor lets them through.
class PressCounter : public QWidget {
 public:
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    ++presses;
    // Accepting the press keeps it from being passed on to a parent widget.
    event->accept();
  }
};

// The events go to the native window and not to the widget, so Qt passes them on to the view as it
// does with real input. The widget must have been shown before, since it has no window handle
// until then.
void sendPress(QWidget& widget, Qt::MouseButton button) {
  QWindow* window = widget.windowHandle();
  ASSERT_NE(window, nullptr);
  const QPointF at(10, 10);
  QMouseEvent press(QEvent::MouseButtonPress, at, at, window->mapToGlobal(at.toPoint()), button,
                    button, Qt::NoModifier);
  QApplication::sendEvent(window, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, at, window->mapToGlobal(at.toPoint()),
                      button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(window, &release);
}

}  // namespace

TEST(MiddleButtonMonitor, TheMiddleButtonAnywhereTogglesOnceAndOtherButtonsDoNothing) {
  MemoryPointerWatcher watcher;
  int toggles = 0;
  MiddleButtonMonitor monitor(&watcher, [&toggles] { ++toggles; });

  watcher.press(PointerWatcher::Button::middle);
  TestEnvironment::processEvents();
  EXPECT_EQ(toggles, 0) << "off until registered";

  // Registering and removing may both be repeated: a second call starts or ends no further watch,
  // as the two counts of 1 show.
  monitor.registerMonitor();
  monitor.registerMonitor();
  EXPECT_TRUE(monitor.isRegistered());
  EXPECT_EQ(watcher.beginCount, 1) << "registering twice installs one watch";

  watcher.press(PointerWatcher::Button::middle);
  EXPECT_EQ(toggles, 0) << "the toggle runs after the event in progress";
  TestEnvironment::processEvents();
  EXPECT_EQ(toggles, 1);

  for (PointerWatcher::Button button : {PointerWatcher::Button::left, PointerWatcher::Button::right,
                                        PointerWatcher::Button::other})
    watcher.press(button);
  TestEnvironment::processEvents();
  EXPECT_EQ(toggles, 1);

  // In one of the program's own windows: one toggle per click, and the click still reaches the
  // view under the pointer.
  PressCounter view;
  view.resize(100, 100);
  view.show();
  ASSERT_TRUE(view.windowHandle());
  // This click does not pass through the watcher, so the toggle comes from the program's own
  // events. The total goes from 1 to 2, one toggle for press and release together.
  sendPress(view, Qt::MiddleButton);
  TestEnvironment::processEvents();
  EXPECT_EQ(toggles, 2);
  EXPECT_EQ(view.presses, 1);
  sendPress(view, Qt::LeftButton);
  sendPress(view, Qt::BackButton);
  TestEnvironment::processEvents();
  EXPECT_EQ(toggles, 2);
  // The middle, left and back presses make 3: the monitor takes none of them away from the view.
  EXPECT_EQ(view.presses, 3);

  monitor.removeMonitor();
  monitor.removeMonitor();
  EXPECT_FALSE(monitor.isRegistered());
  EXPECT_EQ(watcher.endCount, 1);
  watcher.press(PointerWatcher::Button::middle);
  // After the removal both sources are tried, the watcher and an own window. The view still gets
  // its fourth press.
  sendPress(view, Qt::MiddleButton);
  TestEnvironment::processEvents();
  EXPECT_EQ(toggles, 2) << "removed: no press toggles";
  EXPECT_EQ(view.presses, 4);
}

TEST(MiddleButtonMonitor, WithoutAPointerWatcherOnlyTheProgramsOwnWindowsCount) {
  int toggles = 0;
  // A null watcher is allowed: the monitor then works from the program's own window events alone.
  MiddleButtonMonitor monitor(nullptr, [&toggles] { ++toggles; });
  monitor.registerMonitor();
  PressCounter view;
  view.resize(50, 50);
  view.show();
  sendPress(view, Qt::MiddleButton);
  TestEnvironment::processEvents();
  EXPECT_EQ(toggles, 1);
}
