// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QSizeF>
#include <functional>
#include <optional>

#include "Ui/Kit/ScreenProvider.h"

class UserDefaults;

// Something that knows where the status item's button is on screen (screen coordinates, y up).
class StatusBarFrameProvider {
 public:
  virtual ~StatusBarFrameProvider() = default;
  virtual std::optional<QRectF> getStatusBarButtonFrame() = 0;
};

// The remembered frame of the floating history window, kept in the settings under
// "floatingWindowX", "floatingWindowY", "floatingWindowWidth" and "floatingWindowHeight". Frames
// that are off-screen or of an unusable size are neither stored nor restored; without a usable
// stored frame the window opens centred on the screen of the status item. Main thread.
class WindowPositionManager {
 public:
  using Screen = ScreenProvider::Screen;

  // Over the given settings and screens; null ones are the standard settings and the shared
  // screens of the moment.
  WindowPositionManager(UserDefaults* settings = nullptr, const ScreenProvider* screens = nullptr);

  // The process-wide store over the standard settings and the shared screens; created on first
  // use, which migrates a frame of the older under-icon window once.
  static WindowPositionManager& shared();

  void saveFloatingWindowFrame(const QRectF& frame);
  // The frame for the floating window: the saved one, on whichever screen it lies, unless the
  // caller asks for another screen; else the default frame centred on the caller's screen or,
  // without one, on the pointer's.
  QRectF getFloatingWindowFrame(StatusBarFrameProvider* provider = nullptr,
                                std::optional<Screen> screen = std::nullopt);
  void clearFloatingWindowFrame();
  void resetAllPositionData();

  bool hasSavedFloatingPosition() const;
  bool validateFrame(const QRectF& frame, std::optional<Screen> screen = std::nullopt) const;
  QSizeF clampWindowSize(double width, double height) const;
  QSizeF floatingWindowSize() const;
  QRectF centeredFrame(const QSizeF& size, std::optional<Screen> screen) const;
  std::optional<Screen> screenContaining(const QRectF& rect) const;
  void migrateLegacyPosition();


 private:
  std::optional<Screen> fallbackScreen() const;
  std::optional<QRectF> loadSavedFloatingFrame(std::optional<Screen> target);

  UserDefaults& settings() const;
  const ScreenProvider& screens() const;

  UserDefaults* m_givenSettings;
  const ScreenProvider* m_givenScreens;
};
