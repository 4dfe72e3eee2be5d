// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>

// The thin bar beside the detail panel that the user drags to resize it. It reports each movement
// since the previous report (positive: rightwards, or downwards on the vertical axis); the root
// view turns the deltas into the stored panel width. The bar is 4 points thick inside a hit area
// 3 points wider on each side, shows the resize cursor while hovered and turns to the accent
// colour then.
class DetailPanelResizeHandle : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kBarThickness = 4;
  static constexpr int kHitOutset = 3;

  DetailPanelResizeHandle(Qt::Orientation axis, std::function<void(double)> onDrag,
                          QWidget* parent = nullptr);

  bool isHovering() const { return m_hovering; }
  QColor barColour() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Qt::Orientation m_axis;
  std::function<void(double)> m_onDrag;
  bool m_hovering = false;
  bool m_pressed = false;
  bool m_dragging = false;
  QPointF m_pressPosition;
  double m_lastTranslation = 0;
};
