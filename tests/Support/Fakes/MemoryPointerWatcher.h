// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Platform/PointerWatcher.h"

// A pointer watcher for tests: the pointer is moved and pressed by hand.
class MemoryPointerWatcher : public PointerWatcher {
  Q_OBJECT
 public:
  using PointerWatcher::PointerWatcher;

  QPointF position() const override { return m_position; }

  // Puts the pointer at `position` without an event (as a pointer seen only by polling).
  void setPosition(const QPointF& position) { m_position = position; }
  // Moves the pointer; watchers get moved() while someone watches.
  void moveTo(const QPointF& position);
  // A press at the current position; `inOwnWindow` presses are filtered as on the desktop.
  void press(Button button = Button::left, bool inOwnWindow = false);
  // Moves, then presses.
  void pressAt(const QPointF& position, Button button = Button::left, bool inOwnWindow = false);
  // A release at the current position (wherever it is).
  void release(Button button = Button::left);
  // Moves with the left button held, as `motions` device motion events.
  void dragTo(const QPointF& position, int motions = 1);

  // False makes startWatching fail, as on a system without pointer events.
  bool eventsAvailable = true;
  int beginCount = 0;
  int endCount = 0;

 protected:
  bool beginWatching() override;
  void endWatching() override { ++endCount; }

 private:
  QPointF m_position;
};
