// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/SymbolView.h"

#include <QPainter>

#include "Ui/Kit/SymbolIcon.h"

// Keeps a symbol name and colour, and on each repaint asks SymbolIcon for the pixmap and centres
// it; set only schedules that repaint, and the device pixel ratio is read at paint time.
SymbolView::SymbolView(int size, int width, QWidget* parent) : QWidget(parent), m_size(size) {
  setFixedWidth(width);
  setMinimumHeight(size);
}

void SymbolView::set(const QString& symbol, const QColor& colour) {
  m_symbol = symbol;
  m_colour = colour;
  update();
}

void SymbolView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPixmap pixmap = SymbolIcon::pixmap(m_symbol, m_size, m_colour, devicePixelRatioF());
  painter.drawPixmap(QPointF((width() - m_size) / 2.0, (height() - m_size) / 2.0), pixmap);
}
