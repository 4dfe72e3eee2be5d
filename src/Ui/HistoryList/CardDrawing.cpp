#include "Ui/HistoryList/CardDrawing.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "Ui/Kit/SymbolIcon.h"

namespace CardDrawing {

QFont pixelFont(double size, QFont::Weight weight) {
  QFont font;
  font.setPixelSize(std::max(1, int(std::lround(size))));
  font.setWeight(weight);
  return font;
}

void drawSymbol(QPainter& p, const QString& name, const QPointF& centre, double size,
                const QColor& colour) {
  const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const QPixmap pixmap = SymbolIcon::pixmap(name, std::max(1, int(std::lround(size))), colour, dpr);
  if (pixmap.isNull()) return;
  const QSizeF logical = pixmap.deviceIndependentSize();
  p.drawPixmap(QRectF(centre - QPointF(logical.width() / 2, logical.height() / 2), logical), pixmap,
               QRectF(pixmap.rect()));
}

}  // namespace CardDrawing
