// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <memory>
#include <optional>

#include "Base/Clock.h"
#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemoryPointerWatcher.h"
#include "Support/SharedSeams.h"
#include "Ui/StatusBar/FixedScreens.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/StatusBar/HistoryWindowHost.h"
#include "Ui/StatusBar/HotEdgeController.h"
#include "Ui/StatusBar/HotEdgeGeometry.h"

// A 1920 × 1080 primary screen with a 25-point panel at the top, and a second 1280 × 1024
// display to its right.
inline ScreenProvider::Screen primaryScreen() {
  return {QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1055)};
}
inline ScreenProvider::Screen secondScreen() {
  return {QRectF(1920, 0, 1280, 1024), QRectF(1920, 0, 1280, 1024)};
}

// The history window as hot edges see it: shown docked to the configured edge of the screen it
// is asked for, hidden at once, and reporting both to the controller as the shell does.
class FakeHistoryWindow : public HistoryWindowHost {
 public:
  explicit FakeHistoryWindow(UserDefaults& defaults) : m_defaults(defaults) {}

  bool isWindowVisible() const override { return visible; }
  std::optional<QRectF> windowFrame() const override { return frame; }
  void showWindow(const std::optional<ScreenProvider::Screen>& screen) override {
    ++shows;
    shownOn = screen;
    place(screen ? *screen : ScreenProvider::shared().screens().first());
    visible = true;
    if (controller) {
      controller->windowWillShow();
      controller->windowDidShow();
    }
  }
  void animatedHide(std::function<void()> completion) override {
    ++hides;
    visible = false;
    if (completion) completion();
    if (controller) controller->windowDidHide();
  }
  bool isPresentingOverWindow() const override { return presenting; }

  // Docked frames: 400 wide on the left and right, 300 high on the top and bottom.
  void place(const ScreenProvider::Screen& screen) {
    const QRectF& v = screen.visibleFrame;
    const QString position = m_defaults.stringForKey(QStringLiteral("copyHistoryDockPosition"),
                                                     QStringLiteral("right"));
    if (position == QLatin1String("left"))
      frame = QRectF(v.x(), v.y(), 400, v.height());
    else if (position == QLatin1String("top"))
      frame = QRectF(v.x(), v.y() + v.height() - 300, v.width(), 300);
    else if (position == QLatin1String("bottom"))
      frame = QRectF(v.x(), v.y(), v.width(), 300);
    else if (position == QLatin1String("right"))
      frame = QRectF(v.x() + v.width() - 400, v.y(), 400, v.height());
    else
      frame = QRectF(v.center().x() - 300, v.center().y() - 200, 600, 400);
  }

  // Shown another way (hotkey, status item).
  void showDirectly() { showWindow(std::nullopt); }

  bool visible = false;
  bool presenting = false;
  std::optional<QRectF> frame;
  std::optional<ScreenProvider::Screen> shownOn;
  int shows = 0;
  int hides = 0;
  HotEdgeController* controller = nullptr;

 private:
  UserDefaults& m_defaults;
};

// The seams one test of hot edges needs: screens, clock, pointer, settings and the window.
class HotEdgeFixture {
 public:
  HotEdgeFixture()
      : defaults(std::make_unique<MemoryDefaultsStorage>()),
        window(defaults),
        m_screensScope(installShared(&ScreenProvider::setShared,
                                     static_cast<ScreenProvider*>(&screens))),
        m_clockScope(installShared(&Clock::setShared, static_cast<Clock*>(&clock))) {
    screens.set({primaryScreen(), secondScreen()});
  }

  // Moves the pointer to a point of the geometry kernel's coordinates.
  void pointAt(double x, double y) {
    pointer.moveTo(ScreenGeometry::toQt(QPointF(x, y), screens.primaryHeight()));
  }
  void set(const QString& key, const QVariant& value) { defaults.set(key, value); }
  void advance(qint64 ms) { clock.advance(ms); }

  FixedScreens screens;
  MemoryClock clock;
  MemoryPointerWatcher pointer;
  UserDefaults defaults;
  FakeHistoryWindow window;

 private:
  ScopedRestore m_screensScope;
  ScopedRestore m_clockScope;
};
