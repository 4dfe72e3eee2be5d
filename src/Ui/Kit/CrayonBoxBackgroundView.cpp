// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/CrayonBoxBackgroundView.h"

#include <QPainter>

// Fills the whole widget with a diagonal rainbow gradient, built afresh from the current rectangle
// at each paint, so it follows every resize. As the widget is declared opaque, Qt does not clear
// it first, and paintEvent must cover every pixel.
CrayonBoxBackgroundView::CrayonBoxBackgroundView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CrayonBoxBackgroundView"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QLinearGradient CrayonBoxBackgroundView::gradient(const QRectF& rect) {
  static const QColor stops[7] = {
      QColor::fromRgbF(1, 0, 0),   QColor::fromRgbF(1, 0.5, 0),   QColor::fromRgbF(1, 1, 0),
      QColor::fromRgbF(0, 1, 0),   QColor::fromRgbF(0, 0.5, 1),   QColor::fromRgbF(0.3, 0, 0.8),
      QColor::fromRgbF(0.6, 0, 1),
  };
  QLinearGradient result(rect.topLeft(), rect.bottomRight());
  // The stops sit at 0, 1/6 and so on up to 1, with green (index 3) at 0.5.
  for (int i = 0; i < 7; ++i) result.setColorAt(i / 6.0, stops[i]);
  return result;
}

void CrayonBoxBackgroundView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), gradient(rect()));
}
