// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/CardFileContent.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "Base/CountText.h"
#include "Base/LocalizedStrings.h"
#include "Items/ThumbnailCache.h"
#include "Ui/HistoryList/CardDrawing.h"
#include "Ui/Kit/ColorMath.h"

namespace CardFileContent {

namespace {

constexpr double kRowPadding = 16;
constexpr double kIconSide = 48;
constexpr double kRowSpacing = 12;
constexpr double kNameSpacing = 4;
constexpr double kStackSpacing = 6;
constexpr double kCaptionSpacing = 2;
constexpr double kMissingSymbol = 42;
constexpr double kMissingSpacing = 10;
constexpr double kDefaultPadding = 16;
constexpr double kPictureRadius = 4;
const QColor kOrange(255, 149, 0);

using CardDrawing::drawSymbol;
using CardDrawing::pixelFont;

QFont nameFont(const Style& s) { return pixelFont(s.fontSize, QFont::Medium); }
QFont smallFont(const Style& s) { return pixelFont(s.fontSize - 2); }

QString lastComponent(const QUrl& url) { return QFileInfo(url.path()).fileName(); }

// `source` in at most `maxLines` lines of `width`; what does not fit is cut at the end or, for
// `Qt::ElideMiddle`, in the middle of the whole text.
QStringList lines(const QString& source, const QFont& font, double width, int maxLines,
                  Qt::TextElideMode elide) {
  if (elide != Qt::ElideMiddle) return CardDrawing::wrappedLines(source, font, width, maxLines);
  // Wrapped without an ellipsis, so the last line holds all the remaining text and its measured
  // width tells whether the source fits.
  QStringList result = CardDrawing::wrappedLines(source, font, width, maxLines, false, false);
  const QFontMetricsF metrics(font);
  if (!result.isEmpty() && metrics.horizontalAdvance(result.last()) > width) {
    // Cut the middle of the whole text so that it fills the lines it may take.
    QString flat = source;
    flat.replace(QChar('\n'), QChar(' '));
    // The budget is the total width of the lines less a tenth, because breaking at words leaves
    // lines partly empty: two lines of 200 give 360, not 400. If the breaks waste more than that,
    // this second wrap still ends the last line in an ellipsis.
    result = CardDrawing::wrappedLines(metrics.elidedText(flat, Qt::ElideMiddle, width * maxLines * 0.9),
                                       font, width, maxLines);
  }
  return result;
}

double blockHeight(const QStringList& block, const QFont& font) {
  return block.size() * QFontMetricsF(font).lineSpacing();
}

// Leaves its font and pen set on the painter, so the paint functions call it between save and
// restore. It steps by the same line spacing that blockHeight multiplies, which keeps drawn and
// measured heights equal.
void drawLines(QPainter& p, const QStringList& block, const QFont& font, const QColor& colour,
               double left, double top, double width, Qt::Alignment align) {
  const QFontMetricsF metrics(font);
  p.setFont(font);
  p.setPen(colour);
  double y = top;
  for (const QString& line : block) {
    p.drawText(QRectF(left, y, width, metrics.lineSpacing()),
               align | Qt::AlignVCenter | Qt::TextSingleLine, line);
    y += metrics.lineSpacing();
  }
}

QPainterPath rounded(const QRectF& rect, double radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

// The result of measuring one file's row. singleFileHeight and paintSingleFile both take it from
// singleLayout, so at equal widths the height asked for and the lines drawn agree.
struct SingleLayout {
  QStringList name;
  QString type;
  double rowHeight = 0;
};

SingleLayout singleLayout(const QUrl& url, double width, const Style& s) {
  SingleLayout l;
  // A width of 300 leaves 300 - 32 - 48 - 12 = 208 for the text. Narrow cards stop at 0, for which
  // wrappedLines returns no lines.
  const double textWidth = std::max(0.0, width - 2 * kRowPadding - kIconSide - kRowSpacing);
  l.name = lines(lastComponent(url), nameFont(s), textWidth, 2, Qt::ElideRight);
  l.type = typeLine(url);
  // The type line is counted even when the file has no extension, so such a row is as high as one
  // that shows a type.
  const double text = blockHeight(l.name, nameFont(s)) + kNameSpacing +
                      QFontMetricsF(smallFont(s)).lineSpacing();
  l.rowHeight = std::max(kIconSide, text);
  return l;
}

// The wrap width, caption width less 16, has to stay equal to the text width in
// paintMultipleFiles, or the lines would be broken for one width and drawn in another. A card 200
// wide gives 176 - 16 = 160.
QStringList namesBlock(const QList<QUrl>& urls, double cardWidth, const Style& s) {
  return lines(namesLine(urls), smallFont(s), captionWidth(cardWidth) - 16, 2, Qt::ElideMiddle);
}

}  // namespace

Placement placement(int count, int index) {
  // Counts below 1 are treated as 1 and counts above 3 as 3. In the three-picture case, an index
  // other than 0 or 1 gets the topmost placement.
  switch (std::clamp(count, 1, 3)) {
    case 1: return {};
    case 2: return index == 0 ? Placement{5, {3, -2}} : Placement{-5, {-3, 2}};
    default:
      if (index == 0) return {6, {5, -3}};
      if (index == 1) return {-2, {-1, 2}};
      return {-8, {-5, 4}};
  }
}

double stackAreaSide(double cardWidth) { return cardWidth < 150 ? 110 : 150; }
double pictureSide(double cardWidth) { return cardWidth < 150 ? 70 : 100; }
double captionWidth(double cardWidth) { return std::max(cardWidth - 24, 80.0); }

QSizeF fitInSquare(const QSizeF& image, double side) {
  // Guards the division below. Otherwise the longer side becomes `side`: 400 by 200 in a square of
  // 100 has the ratio 2 and gives 100 by 50, while 200 by 400 gives 50 by 100. Smaller images are
  // enlarged in the same way.
  if (image.height() <= 0) return {side, side};
  const double ratio = image.width() / image.height();
  if (ratio < 1) return {side * ratio, side};
  return {side, side / ratio};
}

QString countLine(qsizetype count) {
  return CountText::count(count, QCoreApplication::translate("CardFileContent", "file"),
                          QCoreApplication::translate("CardFileContent", "files"));
}

QString namesLine(const QList<QUrl>& urls) {
  QStringList names;
  for (qsizetype i = 0; i < std::min<qsizetype>(2, urls.size()); ++i)
    names << lastComponent(urls.at(i));
  QString line = names.join(QStringLiteral(", "));
  if (urls.size() >= 3) line += QStringLiteral(", ...");
  return line;
}

// Only the part after the last dot counts: "notes.tar.gz" gives "GZ".
QString typeLine(const QUrl& url) { return QFileInfo(url.path()).suffix().toUpper(); }

QImage fileIcon(const QUrl& url) {
  static QHash<QString, QImage> icons;
  const QString key = url.path();
  const auto found = icons.constFind(key);
  // Testing for the end, rather than for a null image, lets a stored null count as an answer, so a
  // path without an icon is not looked up again.
  if (found != icons.constEnd()) return *found;
  const QImage icon = ThumbnailCache::fileIcon(url, 96);
  icons.insert(key, icon);
  return icon;
}

double singleFileHeight(const QUrl& url, double width, const Style& style) {
  return singleLayout(url, width, style).rowHeight + 2 * kRowPadding;
}

// Adds up the parts in the order paintMultipleFiles draws them: stack, gap, count line, gap,
// names. That function centres its content with this height, so a change to one has to be made in
// the other.
double multipleFilesHeight(const QList<QUrl>& urls, double cardWidth, const Style& style) {
  QFont count = pixelFont(style.fontSize, QFont::DemiBold);
  return stackAreaSide(cardWidth) + kStackSpacing + QFontMetricsF(count).lineSpacing() +
         kCaptionSpacing + blockHeight(namesBlock(urls, cardWidth, style), smallFont(style));
}

double missingFileHeight(const QString& summary, double width, const Style& style) {
  const QStringList block =
      lines(summary, nameFont(style), width - 2 * kDefaultPadding, 2, Qt::ElideRight);
  double h = kMissingSymbol + kMissingSpacing + QFontMetricsF(smallFont(style)).lineSpacing();
  // Without summary lines, both their height and the gap after them drop out, as they do in
  // paintMissingFile.
  if (!block.isEmpty()) h += blockHeight(block, nameFont(style)) + kMissingSpacing;
  return h + 2 * kDefaultPadding;
}

void paintSingleFile(QPainter& p, const QRectF& area, const QUrl& url, bool reachable,
                     const QImage& icon, const Style& style) {
  const SingleLayout l = singleLayout(url, area.width(), style);
  p.save();
  p.setClipRect(area, Qt::IntersectClip);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const double top = area.center().y() - l.rowHeight / 2;
  const QRectF iconFrame(area.left() + kRowPadding, area.center().y() - kIconSide / 2, kIconSide,
                         kIconSide);
  if (!icon.isNull()) {
    // Fits the icon into its frame without distortion: 96 by 48 becomes 48 by 24, centred by the
    // next line.
    const QSizeF size = icon.size().toSizeF().scaled(iconFrame.size(), Qt::KeepAspectRatio);
    p.drawImage(QRectF(iconFrame.center() - QPointF(size.width() / 2, size.height() / 2), size), icon);
  }
  if (!reachable) {
    // The badge sits on the icon's lower trailing corner.
    const double side = 14;
    const QRectF badge(iconFrame.right() - side, iconFrame.bottom() - side, side, side);
    p.setPen(Qt::NoPen);
    // A disc of 14 in the window's colour lies under a symbol of size 12, setting the badge apart
    // from the icon behind it.
    p.setBrush(style.windowBackground);
    p.drawEllipse(badge);
    drawSymbol(p, QStringLiteral("questionmark.circle.fill"), badge.center(), 12, kOrange);
  }
  const double left = iconFrame.right() + kRowSpacing;
  const double width = std::max(0.0, area.right() - kRowPadding - left);
  const QFont name = nameFont(style);
  const double textHeight = blockHeight(l.name, name) + kNameSpacing +
                            QFontMetricsF(smallFont(style)).lineSpacing();
  // Centres the text within the row. Text 40 high beside the icon of 48 starts 4 lower; when the
  // text is the taller of the two it sets the row height and the shift is 0.
  double y = top + (l.rowHeight - textHeight) / 2;
  drawLines(p, l.name, name, style.text, left, y, width, Qt::AlignLeft);
  y += blockHeight(l.name, name) + kNameSpacing;
  drawLines(p, {l.type}, smallFont(style), style.secondaryText, left, y, width, Qt::AlignLeft);
  p.restore();
}

void paintMultipleFiles(QPainter& p, const QRectF& area, const QList<QUrl>& urls, double cardWidth,
                        const std::function<QImage(const QUrl&)>& picture, const Style& style) {
  const int n = int(std::min<qsizetype>(3, urls.size()));
  const double side = stackAreaSide(cardWidth);
  const double pictureBound = pictureSide(cardWidth);
  const double height = multipleFilesHeight(urls, cardWidth, style);
  p.save();
  p.setClipRect(area, Qt::IntersectClip);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // An area lower than the content starts the stack at its top edge, so the clip cuts the captions
  // at the bottom and not the pictures at the top.
  const double top = area.top() + std::max(0.0, (area.height() - height) / 2);
  const QPointF centre(area.center().x(), top + side / 2);
  // Drawing order is stacking order: each later picture covers the ones before it.
  for (int i = 0; i < n; ++i) {
    const QUrl& url = urls.at(i);
    const Placement place = placement(n, i);
    const QImage real = picture ? picture(url) : QImage();
    // A missing callback and a callback that returns a null image both end in the file icon.
    // `real` stays null then, which also turns off the shadow and the outline below.
    const QImage shown = real.isNull() ? fileIcon(url) : real;
    const QSizeF size = real.isNull() ? QSizeF(pictureBound, pictureBound)
                                      : fitInSquare(real.size().toSizeF(), pictureBound);
    p.save();
    // Moving before turning keeps the offset along the card's own axes, and the turn is then about
    // the picture's centre because the frame is centred on the origin. In the reverse order the
    // offset itself would be rotated.
    p.translate(centre + place.offset);
    p.rotate(place.rotation);
    QRectF frame(QPointF(-size.width() / 2, -size.height() / 2), size);
    if (!real.isNull()) {
      // The shadow under a real picture.
      p.fillPath(rounded(frame.translated(1, 1), kPictureRadius), ColorMath::withOpacity(Qt::black, 0.25));
    }
    if (!shown.isNull()) {
      const QSizeF fitted = shown.size().toSizeF().scaled(size, Qt::KeepAspectRatio);
      const QRectF target(QPointF(-fitted.width() / 2, -fitted.height() / 2), fitted);
      // This inner save confines the rounded clip to the image. The outline drawn afterwards
      // straddles the same path, and its outer half would be cut off if the clip were still set.
      p.save();
      p.setClipPath(rounded(frame, kPictureRadius), Qt::IntersectClip);
      p.drawImage(target, shown);
      p.restore();
    }
    if (!real.isNull()) {
      p.setPen(QPen(ColorMath::withOpacity(Qt::gray, 0.3), 0.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
      p.setBrush(Qt::NoBrush);
      p.drawPath(rounded(frame, kPictureRadius));
    }
    p.restore();
  }
  // The same width that namesBlock wraps at.
  const double textWidth = captionWidth(cardWidth) - 16;
  const double left = area.center().x() - textWidth / 2;
  double y = top + side + kStackSpacing;
  const QFont count = pixelFont(style.fontSize, QFont::DemiBold);
  drawLines(p, {countLine(urls.size())}, count, style.text, left, y, textWidth, Qt::AlignHCenter);
  y += QFontMetricsF(count).lineSpacing() + kCaptionSpacing;
  drawLines(p, namesBlock(urls, cardWidth, style), smallFont(style), style.secondaryText, left, y,
            textWidth, Qt::AlignHCenter);
  p.restore();
}

void paintMissingFile(QPainter& p, const QRectF& area, const QString& summary, const Style& style) {
  const QRectF inner = area.adjusted(kDefaultPadding, kDefaultPadding, -kDefaultPadding, -kDefaultPadding);
  const QFont name = nameFont(style);
  const QStringList block = lines(summary, name, inner.width(), 2, Qt::ElideRight);
  // Takes the full area width because missingFileHeight subtracts the side padding itself. The
  // vertical padding it adds is removed again, leaving the height of the content alone.
  const double height = missingFileHeight(summary, area.width(), style) - 2 * kDefaultPadding;
  p.save();
  p.setClipRect(area, Qt::IntersectClip);
  p.setRenderHint(QPainter::Antialiasing);
  double y = inner.center().y() - height / 2;
  drawSymbol(p, QStringLiteral("questionmark.folder"), QPointF(inner.center().x(), y + kMissingSymbol / 2),
             kMissingSymbol, ColorMath::withOpacity(style.secondaryText, 0.8));
  y += kMissingSymbol + kMissingSpacing;
  if (!block.isEmpty()) {
    drawLines(p, block, name, style.text, inner.left(), y, inner.width(), Qt::AlignHCenter);
    // Moves on only when there was a summary; otherwise the "File not found" line follows the
    // symbol directly.
    y += blockHeight(block, name) + kMissingSpacing;
  }
  drawLines(p, {LocalizedStrings::localized(QStringLiteral("File not found"))}, smallFont(style),
            style.secondaryText, inner.left(), y, inner.width(), Qt::AlignHCenter);
  p.restore();
}

}  // namespace CardFileContent
