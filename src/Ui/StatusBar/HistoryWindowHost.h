// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QRectF>
#include <functional>
#include <optional>

#include "Ui/Kit/ScreenProvider.h"

// What hot edges, hot corners and the hot-edge indicator need of the history window's
// controller. Frames are in the geometry kernel's coordinates. Main thread.
class HistoryWindowHost {
 public:
  virtual ~HistoryWindowHost() = default;

  // Whether the window exists and is on screen.
  virtual bool isWindowVisible() const = 0;
  // The window's frame; none while there is no window.
  virtual std::optional<QRectF> windowFrame() const = 0;
  // Shows the window (creating it when needed) on `screen` when given, else where it would go.
  virtual void showWindow(const std::optional<ScreenProvider::Screen>& screen) = 0;
  // Hides the window with its animation; `completion` (may be empty) runs once it is out.
  virtual void animatedHide(std::function<void()> completion) = 0;
  // Whether a share picker or a translation is presented over the window: then nothing here
  // moves or closes it.
  virtual bool isPresentingOverWindow() const { return false; }
};

// State the hot edges, hot corners and the indicator share.
struct EdgeRevealState {
  // The screen whose edge or corner is being dwelt on; the window opens there.
  std::optional<ScreenProvider::Screen> hotEdgeTargetScreen;
  std::optional<ScreenProvider::Screen> hotCornerTargetScreen;
  // The visible window was revealed by the hot edge (only such a window closes when the pointer
  // leaves it or dwells at the edge again).
  bool wasOpenedViaHotEdge = false;
  // When the window was last revealed by an edge, a corner or the indicator (a record only).
  QDateTime lastHotEdgeOpenTime;

  void resetTargetScreens(const std::optional<ScreenProvider::Screen>& screen) {
    hotEdgeTargetScreen = screen;
    hotCornerTargetScreen = screen;
  }
};
