// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/CardObjectCopyContent.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "Base/LocalizedStrings.h"
#include "Ui/HistoryList/CardDrawing.h"
#include "Ui/Kit/ColorMath.h"
#include "Ui/Kit/TextHelpers.h"

namespace CardObjectCopyContent {

namespace {

// Measures and draws the content of an object-copy card from one calculation: layout() turns the
// inputs and a width into the badge's height, the chosen preview and its height. height() adds the
// padding and the gap to that, and paint() runs layout() again for its own area before it draws.
// The reserved space therefore matches the drawing as long as both get the same inputs, style and
// width. Nothing is kept between calls.
constexpr double kFramePadding = 10;
constexpr double kSpacing = 10;
constexpr double kBadgeSymbol = 14;
constexpr double kBadgeFont = 12;
constexpr double kBadgeGap = 6;
constexpr double kBadgeHorizontal = 10;
constexpr double kBadgeVertical = 6;
constexpr double kPlaceholderSymbol = 28;
constexpr double kPlaceholderFont = 11;
constexpr double kPlaceholderGap = 8;
constexpr int kPreviewCharacters = 150;
const QColor kPurple(175, 82, 222);

using CardDrawing::drawSymbol;
using CardDrawing::pixelFont;

QFont badgeFont() { return pixelFont(kBadgeFont, QFont::DemiBold); }
QFont noteFont() {
  QFont font = pixelFont(kPlaceholderFont);
  font.setItalic(true);
  return font;
}

// The width stays 0 because paint() works it out from the label. The taller of symbol and text
// line sets the height: a line spacing of 17 gives 17 + 12 = 29, one of 13 gives 14 + 12 = 26.
QSizeF badgeSize() {
  const QFontMetricsF metrics(badgeFont());
  return {0, std::max(kBadgeSymbol, metrics.lineSpacing()) + 2 * kBadgeVertical};
}

QStringList textLines(const QString& text, const QFont& font, double width, int maxLines) {
  return CardDrawing::wrappedLines(text, font, width, maxLines, true);
}

struct Layout {
  double badgeHeight = 0;
  QSizeF thumbnail;
  QStringList text;
  double previewHeight = 0;
};

// Takes the full width with the padding still in it. A picture wins over text and text over the
// placeholder, and the preview's height is the part that differs between them.
Layout layout(const Inputs& in, double width, const Style& s) {
  Layout l;
  l.badgeHeight = badgeSize().height();
  const double inner = std::max(0.0, width - 2 * kFramePadding);
  if (!in.thumbnail.isNull()) {
    // The box is as wide as the padded area and at most the card's width less 80 high. On a card
    // of 300 with a width of 300 it is 280 by 220: a square picture becomes 220 by 220, one of 100
    // by 50 is enlarged to 280 by 140. The floor of 1 keeps the box valid on cards of 80 or less.
    l.thumbnail = in.thumbnail.size().toSizeF().scaled(
        QSizeF(inner, std::max(1.0, maxThumbnailHeight(in.cardWidth))), Qt::KeepAspectRatio);
    l.previewHeight = l.thumbnail.height();
  } else if (!in.text.isEmpty()) {
    const QFont font = pixelFont(s.fontSize);
    l.text = textLines(in.text, font, inner, s.maxLines);
    // paint() steps down by the same line spacing, so the last line ends where this height does.
    l.previewHeight = l.text.size() * QFontMetricsF(font).lineSpacing();
  } else {
    l.previewHeight = kPlaceholderSymbol + kPlaceholderGap + QFontMetricsF(noteFont()).lineSpacing();
  }
  return l;
}

}  // namespace

QString previewText(const QString& content) {
  // Only the head of a long text is looked at.
  QString shown = TextHelpers::prefix(content.left(kPreviewCharacters * 4 + 4), kPreviewCharacters);
  // Compared with the whole content, not with the shortened head, so the dots appear whichever of
  // the two cuts took something away.
  if (shown.size() < content.size()) shown += QStringLiteral("...");
  return shown;
}

double maxThumbnailHeight(double cardWidth) { return cardWidth - 80; }

double height(const Inputs& in, double width, const Style& style) {
  const Layout l = layout(in, width, style);
  return 2 * kFramePadding + l.badgeHeight + kSpacing + l.previewHeight;
}

void paint(QPainter& p, const QRectF& area, const Inputs& in, const Style& s) {
  const QRectF inner = area.adjusted(kFramePadding, kFramePadding, -kFramePadding, -kFramePadding);
  // Given the area's full width, not the inner one, because layout() takes the padding off itself.
  const Layout l = layout(in, area.width(), s);
  p.save();
  p.setClipRect(area, Qt::IntersectClip);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const double stack = l.badgeHeight + kSpacing + l.previewHeight;
  // Spare height is split above and below: an inner height of 200 and a stack of 120 start 40
  // down. A stack that is too tall starts at the top instead, so the badge stays in view and the
  // clip cuts the preview.
  double y = inner.top() + std::max(0.0, (inner.height() - stack) / 2);

  // The badge.
  const QFont font = badgeFont();
  const QFontMetricsF metrics(font);
  // The label gets what the badge's padding, symbol and gap leave: 280 - 20 - 14 - 6 = 240. A
  // longer one is elided, which keeps the badge inside the area.
  const double labelWidth = std::min(metrics.horizontalAdvance(in.kindLabel),
                                     std::max(0.0, inner.width() - 2 * kBadgeHorizontal -
                                                       kBadgeSymbol - kBadgeGap));
  const double badgeWidth = 2 * kBadgeHorizontal + kBadgeSymbol + kBadgeGap + labelWidth;
  const QRectF badge(inner.center().x() - badgeWidth / 2, y, badgeWidth, l.badgeHeight);
  QPainterPath badgeShape;
  badgeShape.addRoundedRect(badge, 6, 6);
  p.fillPath(badgeShape, ColorMath::withOpacity(kPurple, 0.15));
  drawSymbol(p, QStringLiteral("cube.box.fill"),
             QPointF(badge.left() + kBadgeHorizontal + kBadgeSymbol / 2, badge.center().y()),
             kBadgeSymbol, kPurple);
  p.setFont(font);
  p.setPen(kPurple);
  p.drawText(QRectF(badge.left() + kBadgeHorizontal + kBadgeSymbol + kBadgeGap, badge.top(),
                    labelWidth, badge.height()),
             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             metrics.elidedText(in.kindLabel, Qt::ElideRight, labelWidth));
  y = badge.bottom() + kSpacing;

  // The preview.
  if (!in.thumbnail.isNull()) {
    const QRectF frame(inner.center().x() - l.thumbnail.width() / 2, y, l.thumbnail.width(),
                       l.thumbnail.height());
    QPainterPath shape;
    shape.addRoundedRect(frame, 8, 8);
    // The shadow is the picture's own shape moved down by 3. It has to be filled first, so that
    // the picture covers all but its lower edge.
    p.fillPath(shape.translated(0, 3), ColorMath::withOpacity(Qt::black, 0.12));
    // An inner save, so that the rounded clip ends with the picture.
    p.save();
    p.setClipPath(shape, Qt::IntersectClip);
    p.drawImage(frame, in.thumbnail);
    p.restore();
  } else if (!l.text.isEmpty()) {
    const QFont textFont = pixelFont(s.fontSize);
    const double line = QFontMetricsF(textFont).lineSpacing();
    p.setFont(textFont);
    p.setPen(s.text);
    for (const QString& text : l.text) {
      p.drawText(QRectF(inner.left(), y, inner.width(), line),
                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
      y += line;
    }
  } else {
    drawSymbol(p, QStringLiteral("doc.richtext"), QPointF(inner.center().x(), y + kPlaceholderSymbol / 2),
               kPlaceholderSymbol, ColorMath::withOpacity(s.secondaryText, 0.5));
    y += kPlaceholderSymbol + kPlaceholderGap;
    const QFont note = noteFont();
    p.setFont(note);
    p.setPen(ColorMath::withOpacity(s.secondaryText, 0.6));
    p.drawText(QRectF(inner.left(), y, inner.width(), QFontMetricsF(note).lineSpacing()),
               Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetricsF(note).elidedText(
                   LocalizedStrings::localized(QString::fromLatin1(kDesignPreservedKey)),
                   Qt::ElideRight, inner.width()));
  }
  p.restore();
}

}  // namespace CardObjectCopyContent
