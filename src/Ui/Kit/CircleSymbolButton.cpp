// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/CircleSymbolButton.h"

#include <QPainter>

#include "Ui/Kit/FastTooltip.h"
#include "Ui/Kit/SymbolIcon.h"

CircleSymbolButton::CircleSymbolButton(int diameter, int symbolSize, QWidget* parent)
    : QAbstractButton(parent), m_diameter(diameter), m_symbolSize(symbolSize) {
  setFixedSize(diameter, diameter);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
}

void CircleSymbolButton::setSymbol(const QString& symbol) {
  if (m_symbol == symbol) return;
  m_symbol = symbol;
  update();
}

void CircleSymbolButton::setColors(const QColor& symbolColor, const QColor& circleColor) {
  m_symbolColor = symbolColor;
  m_circleColor = circleColor;
  update();
}

void CircleSymbolButton::setHelp(const QString& help) {
  setAccessibleName(help);
  FastTooltip::set(this, help);
}

QSize CircleSymbolButton::sizeHint() const { return QSize(m_diameter, m_diameter); }

void CircleSymbolButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (m_circleColor.alpha() > 0) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? m_circleColor.darker(120) : m_circleColor);
    painter.drawEllipse(rect());
  }
  const QPixmap symbol =
      SymbolIcon::pixmap(m_symbol, m_symbolSize, m_symbolColor, devicePixelRatioF());
  const QPointF origin((width() - m_symbolSize) / 2.0, (height() - m_symbolSize) / 2.0);
  painter.drawPixmap(origin, symbol);
}
