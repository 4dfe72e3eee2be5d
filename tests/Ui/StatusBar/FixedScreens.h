// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRectF>

#include "Ui/Kit/ScreenProvider.h"

// Screens for the window rules: a list that a test sets, in screen coordinates (y up).
class FixedScreens : public ScreenProvider {
 public:
  FixedScreens() = default;
  explicit FixedScreens(QList<Screen> screens) : m_screens(std::move(screens)) {}
  QList<Screen> screens() const override { return m_screens; }
  void set(QList<Screen> screens) { m_screens = std::move(screens); }
  // The pointer, in the same coordinates; at the origin unless a test moves it.
  QPointF pointerPosition() const override { return m_pointer; }
  void movePointer(QPointF at) { m_pointer = at; }

  // One screen with the visible frame inset by a menu bar at the top and a dock at the bottom.
  static Screen screen(QRectF frame, double menuBar = 0, double dock = 0) {
    return {frame, QRectF(frame.x(), frame.y() + dock, frame.width(),
                          frame.height() - menuBar - dock)};
  }

 private:
  QList<Screen> m_screens;
  QPointF m_pointer;
};
