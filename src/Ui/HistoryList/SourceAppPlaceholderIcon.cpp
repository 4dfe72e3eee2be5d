// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/SourceAppPlaceholderIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "Ui/Kit/SymbolIcon.h"

namespace SourceAppPlaceholderIcon {

Metrics metrics(double s) {
  return Metrics{std::max(s * 0.22, 4.0), std::max(s * 0.04, 1.0), s * 0.46, s * 0.12, s * 0.08};
}

void paint(QPainter& painter, const QRectF& rect, double size, const QString& systemName) {
  const Metrics m = metrics(size);
  const QRectF tile(rect.center() - QPointF(size / 2, size / 2), QSizeF(size, size));
  QPainterPath shape;
  shape.addRoundedRect(tile, m.cornerRadius, m.cornerRadius);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // A soft drop shadow under the tile.
  QPainterPath shadow;
  shadow.addRoundedRect(tile.translated(0, m.shadowOffsetY), m.cornerRadius, m.cornerRadius);
  painter.fillPath(shadow, QColor::fromRgbF(0, 0, 0, 0.16f * 0.5f));
  QLinearGradient fill(tile.topLeft(), tile.bottomRight());
  fill.setColorAt(0, QColor::fromRgbF(0.55f, 0.49f, 0.98f));
  fill.setColorAt(1, QColor::fromRgbF(0.31f, 0.37f, 0.95f));
  painter.fillPath(shape, fill);
  const double w = m.borderWidth;
  QPainterPath border;
  border.addRoundedRect(tile.adjusted(w / 2, w / 2, -w / 2, -w / 2), std::max(0.0, m.cornerRadius - w / 2),
                        std::max(0.0, m.cornerRadius - w / 2));
  QPen pen(QColor::fromRgbF(1, 1, 1, 0.18f), w, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  pen.setMiterLimit(10);
  painter.setCompositionMode(QPainter::CompositionMode_Overlay);
  painter.strokePath(border, pen);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  const int side = std::max(1, qRound(m.symbolSize));
  const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const QPixmap symbol = SymbolIcon::pixmap(systemName, side, Qt::white, dpr);
  const QRectF at(tile.center() - QPointF(side / 2.0, side / 2.0), QSizeF(side, side));
  const QPixmap shade = SymbolIcon::pixmap(systemName, side, QColor::fromRgbF(0, 0, 0, 0.18f), dpr);
  painter.drawPixmap(at.translated(0, size * 0.05), shade, QRectF(shade.rect()));
  painter.drawPixmap(at, symbol, QRectF(symbol.rect()));
  painter.restore();
}

}  // namespace SourceAppPlaceholderIcon
