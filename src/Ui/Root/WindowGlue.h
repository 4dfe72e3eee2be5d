// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QUuid>
#include <QWidget>
#include <functional>

class UserDefaults;

// An invisible strip under the header of the floating history window: pressing in it and
// dragging moves the window (through the window manager's own move).
class DraggableWindowHandle : public QWidget {
  Q_OBJECT
 public:
  DraggableWindowHandle(std::function<void()> onDragStart, std::function<void()> onDragEnd,
                        QWidget* parent = nullptr);
  bool isDragging() const { return m_dragging; }

  // Public so that a view whose empty area lies over the handle hands it the presses that
  // area gets (the header of the root view).
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> m_onDragStart;
  std::function<void()> m_onDragEnd;
  bool m_dragging = false;
};

namespace WindowGlue {
// Asks the history window controller to apply the window level again: posts "UpdateWindowLevel"
// with "windowAlwaysOnTop" (the stored pin) and "dockPosition" (the stored dock position,
// parsed and written back as its raw value).
void updateWindowLevel(const UserDefaults& defaults);
}  // namespace WindowGlue

// Rebuilds a layout at once or after a delay; of several delayed requests only the latest takes
// effect (each request takes a new token, and an older token finds itself outdated).
class LayoutRefresh : public QObject {
  Q_OBJECT
 public:
  explicit LayoutRefresh(QObject* parent = nullptr);
  int token() const { return m_token; }
  QUuid layoutId() const { return m_layoutId; }
  void trigger(bool immediate, double delaySeconds);

 signals:
  // The layout must be rebuilt (a new layout id was taken).
  void layoutIdChanged(const QUuid& layoutId);

 private:
  void apply(int token);

  int m_token = 0;
  QUuid m_layoutId = QUuid::createUuid();
};
