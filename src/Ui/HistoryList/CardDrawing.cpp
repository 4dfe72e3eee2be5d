// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/CardDrawing.h"

#include <QPaintDevice>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <QTextLayout>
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
  // The pixmap's pixel size divided by its device pixel ratio, so 96 pixels at a ratio of 2 cover
  // 48 units. The target rectangle is in these units and the source rectangle in raw pixels.
  const QSizeF logical = pixmap.deviceIndependentSize();
  p.drawPixmap(QRectF(centre - QPointF(logical.width() / 2, logical.height() / 2), logical), pixmap,
               QRectF(pixmap.rect()));
}

QStringList wrappedLines(const QString& text, const QFont& font, double width, int maxLines,
                         bool keepLineBreaks, bool elideLast) {
  QStringList out;
  if (text.isEmpty() || width <= 0) return out;
  const int limit = std::max(1, maxLines);
  // The same length as `text`: positions in the layout are positions in the text.
  QString flat = text;
  flat.replace(QChar('\n'), QChar(' '));
  QString laidOut = text;
  if (keepLineBreaks) laidOut.replace(QChar('\n'), QChar::LineSeparator);
  else laidOut = flat;
  QTextLayout layout(laidOut, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  const QFontMetricsF metrics(font);
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // The last permitted line takes the text from its own start to the very end, not only what the
    // layout put on it, so that elidedText has an overflow to cut. Without elision the caller can
    // measure that overflow, as CardFileContent's lines() does. With 30 characters and a last line
    // starting at 12 with length 10, 22 < 30, so characters 12 to 29 are shortened.
    if (out.size() == limit - 1) {
      const QString rest = flat.mid(line.textStart());
      const bool goesOn = line.textStart() + line.textLength() < text.size();
      out << (elideLast && goesOn ? metrics.elidedText(rest, Qt::ElideRight, width) : rest).trimmed();
      break;
    }
    // Taken from `flat`, so a line separator put into the layout never reaches the returned line.
    out << flat.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return out;
}

}  // namespace CardDrawing
