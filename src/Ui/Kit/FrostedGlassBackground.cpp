// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/FrostedGlassBackground.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// Paints frosted panes and their shadows from translucent layers, while the widget itself adds no
// background and lets clicks through. Both painting functions are static, keep nothing between
// calls and restore the painter's state. The shadow has to be drawn before its pane, or it would
// darken the pane.
QPainterPath rounded(const QRectF& rect, double radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

QColor white(double opacity) { return QColor::fromRgbF(1, 1, 1, float(opacity)); }

}  // namespace

FrostedGlassBackground::FrostedGlassBackground(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrostedGlassBackground"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
}

void FrostedGlassBackground::paintPane(QPainter& painter, const QRectF& rect, double radius,
                                       double fillOpacity) {
  if (rect.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath shape = rounded(rect, radius);
  painter.fillPath(shape, white(fillOpacity));
  // The gradient runs straight down from the top edge to the middle: in a pane 40 high it falls
  // from 0.4 to 0 over the first 20, and the lower half stays at 0.
  QLinearGradient sheen(rect.topLeft(), QPointF(rect.left(), rect.center().y()));
  sheen.setColorAt(0, white(0.4));
  sheen.setColorAt(1, white(0));
  painter.fillPath(shape, sheen);
  const double w = 0.9;
  painter.setPen(QPen(white(0.6), w));
  painter.setBrush(Qt::NoBrush);
  // A stroke is centred on its path, so the path moves in by half the width, 0.45, to keep the
  // whole edge inside the pane. The radius shrinks by as much, but not below 0 for square corners.
  painter.drawPath(rounded(rect.adjusted(w / 2, w / 2, -w / 2, -w / 2), std::max(0.0, radius - w / 2)));
  painter.restore();
}

void FrostedGlassBackground::paintPaneShadow(QPainter& painter, const QRectF& rect, double radius,
                                             double opacity, double blur, double dy) {
  if (rect.isEmpty() || blur <= 0) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // Rings growing outwards, each fainter: the sum fades from `opacity` under the pane to none.
  const int steps = std::max(1, int(blur));
  const QRectF base = rect.translated(0, dy);
  // With `blur` 8 and `opacity` 0.16, eight shapes of 0.02 each reach from 4 down to 0.5 beyond
  // the base on every side. All eight overlap under the pane, and only one reaches the outer rim.
  for (int i = steps; i >= 1; --i) {
    const double grow = blur * i / steps;
    painter.setBrush(QColor::fromRgbF(0, 0, 0, float(opacity / steps)));
    painter.drawPath(rounded(base.adjusted(-grow / 2, -grow / 2, grow / 2, grow / 2),
                             radius + grow / 2));
  }
  painter.restore();
}
