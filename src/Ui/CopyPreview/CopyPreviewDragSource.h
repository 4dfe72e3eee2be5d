// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <functional>
#include <memory>

#include "Items/ClipboardItem.h"

class QMouseEvent;
class QWidget;

// Turns a widget's presses into clicks and drags of one history item: a press that moves past
// the drag distance drags the item out (its files, pictures or text, as the history list drags
// them); a press released in place is a click, run once the double-click interval has passed
// without a second press. Dragging marks a drag session on the copy preview while it is in flight.
class CopyPreviewDragSource {
 public:
  explicit CopyPreviewDragSource(QWidget* widget) : m_widget(widget) {}

  // The item a drag starting at `point` carries, or none when nothing is draggable there.
  std::function<ClipboardItemPtr(QPoint point)> itemAt;
  // A click at `point` (after the double-click interval, with no second press).
  std::function<void(QPoint point)> onClick;
  // The drag starts and ends (the copy preview keeps itself open meanwhile).
  std::function<void(bool active)> onDragSession;

  // Feed the widget's mouse events; each returns whether it used the event.
  bool press(QMouseEvent* event);
  bool move(QMouseEvent* event);
  bool release(QMouseEvent* event);

 private:
  QWidget* m_widget;
  QPoint m_pressPoint;
  bool m_pressed = false;
  bool m_dragged = false;
  int m_clickGeneration = 0;
};
