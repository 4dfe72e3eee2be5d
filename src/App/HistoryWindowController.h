// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "Ui/Kit/ScreenProvider.h"

class QWidget;

// The history window as the application shell drives it: shown, hidden, brought forward. The
// shell owns one controller at a time and creates it on first use.
class HistoryWindowController {
 public:
  virtual ~HistoryWindowController() = default;

  // The window; null when it could not be made.
  virtual QWidget* window() = 0;
  bool isWindowVisible();
  // Places and shows the window for the current dock position.
  virtual void showWindow() = 0;
  // Shows the window on `screen` (none: where showWindow puts it), for the hot edges and
  // corners, which open it on the screen the pointer is on.
  virtual void showWindowOnScreen(const std::optional<ScreenProvider::Screen>& screen);
  virtual void animatedHide() = 0;
  // Whether a hide animation is running (the window is still visible).
  virtual bool isAnimatingHide() const { return false; }
  virtual void resetAnimationState() {}
  // Places the window anew by its dock position, from frames just forgotten: back on screen at
  // its default size, shown or hidden as it was.
  virtual void resetPlacement() {}
  // The window no longer counts as opened by a copy.
  virtual void resetAutoDismiss() { m_wasOpenedOnCopy = false; }
  virtual void startAutoDismissTimer() {}
  virtual void setupAutoHideTrackingArea() {}
  // Raises and focuses the visible window.
  void bringToFront();
  void closeWindow();

  virtual bool wasOpenedOnCopy() const { return m_wasOpenedOnCopy; }
  virtual void setWasOpenedOnCopy(bool value) { m_wasOpenedOnCopy = value; }
  // The window about to show is revealed by the hot edge (outside presses then leave it to the
  // edge's own closing); every hide ends that.
  virtual void setWasOpenedViaHotEdge(bool /*value*/) {}

 private:
  bool m_wasOpenedOnCopy = false;
};
