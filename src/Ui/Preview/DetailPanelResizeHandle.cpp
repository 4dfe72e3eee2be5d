// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Preview/DetailPanelResizeHandle.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include "Ui/Kit/ThemeManager.h"

// Draws a thin bar and turns left-button drags on it into steps passed to onDrag. Press stores the
// starting point, each move reports only the change since the last reported one, and release
// clears the state. The receiver must add the steps up. The fixed size across the bar includes an
// outset on both sides, so the area that takes the mouse is wider than the bar painted.
DetailPanelResizeHandle::DetailPanelResizeHandle(Qt::Orientation axis,
                                                 std::function<void(double)> onDrag,
                                                 QWidget* parent)
    : QWidget(parent), m_axis(axis), m_onDrag(std::move(onDrag)) {
  setAttribute(Qt::WA_Hover);
  setMouseTracking(true);
  setCursor(axis == Qt::Horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor);
  const int hit = kBarThickness + 2 * kHitOutset;
  if (axis == Qt::Horizontal) {
    setFixedWidth(hit);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  } else {
    setFixedHeight(hit);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  setAccessibleName(tr("Resize detail panel"));
}

QSize DetailPanelResizeHandle::sizeHint() const {
  const int hit = kBarThickness + 2 * kHitOutset;
  return m_axis == Qt::Horizontal ? QSize(hit, 100) : QSize(100, hit);
}

QColor DetailPanelResizeHandle::barColour() const {
  QColor colour;
  if (m_hovering) {
    colour = ThemeManager::shared() ? ThemeManager::shared()->colors().accent
                                    : palette().color(QPalette::Highlight);
    // Scales the accent's own alpha, so a translucent accent stays proportionally lighter.
    colour.setAlphaF(colour.alphaF() * 0.6);
  } else {
    colour = QColor(142, 142, 147);
    colour.setAlphaF(0.3);
  }
  return colour;
}

void DetailPanelResizeHandle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Each comparison counts as 1 or 0, so the outset is removed only across the bar and its full
  // length is painted.
  const QRect bar = rect().adjusted(kHitOutset * (m_axis == Qt::Horizontal),
                                    kHitOutset * (m_axis == Qt::Vertical),
                                    -kHitOutset * (m_axis == Qt::Horizontal),
                                    -kHitOutset * (m_axis == Qt::Vertical));
  painter.fillRect(bar, barColour());
}

void DetailPanelResizeHandle::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  m_hovering = true;
  update();
}

void DetailPanelResizeHandle::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  m_hovering = false;
  update();
}

void DetailPanelResizeHandle::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  m_pressed = true;
  m_dragging = false;
  // Global coordinates are used because the handle may itself move as the panel resizes, which
  // would distort local ones.
  m_pressPosition = event->globalPosition();
  m_lastTranslation = 0;
}

void DetailPanelResizeHandle::mouseMoveEvent(QMouseEvent* event) {
  if (!m_pressed) return QWidget::mouseMoveEvent(event);
  const QPointF moved = event->globalPosition() - m_pressPosition;
  // The drag starts once the pointer has moved one point from the press.
  if (!m_dragging && std::hypot(moved.x(), moved.y()) < 1) return;
  m_dragging = true;
  const double translation = m_axis == Qt::Horizontal ? moved.x() : moved.y();
  // Pressed at x 100, moves to 103 and 108 report 3 and 5; going back to 100 reports -8. Movement
  // held back below the threshold is included in the first step.
  const double delta = translation - m_lastTranslation;
  m_lastTranslation = translation;
  if (m_onDrag) m_onDrag(delta);
}

void DetailPanelResizeHandle::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  m_pressed = false;
  m_dragging = false;
  m_lastTranslation = 0;
}
