// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/CardImageContent.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "Ui/HistoryList/CardDrawing.h"
#include "Ui/HistoryList/RowContent.h"
#include "Ui/Kit/ColorMath.h"

namespace CardImageContent {

namespace {

constexpr double kSymbolSize = 48;
constexpr double kStackSpacing = 8;
constexpr double kDefaultPadding = 16;
constexpr double kCaptionFontSize = 10;
constexpr double kCaptionSymbolSize = 11;
constexpr double kPreviewCornerRadius = 8;
constexpr int kNameLines = 2;

using CardDrawing::pixelFont;

QFont nameFont(const Style& style) { return pixelFont(style.fontSize, QFont::Medium); }
QFont captionFont() { return pixelFont(kCaptionFontSize); }

void drawSymbol(QPainter& p, const QPointF& centre, double size, const QColor& colour) {
  CardDrawing::drawSymbol(p, QStringLiteral("photo"), centre, size, colour);
}

// The name in at most two lines, the second cut with an ellipsis when the name goes on.
QStringList nameLines(const QString& name, const QFont& font, double width) {
  return CardDrawing::wrappedLines(name, font, width, kNameLines);
}

double symbolAndNameHeight(const std::optional<QString>& name, double width, const Style& style) {
  double h = kSymbolSize;
  if (name) {
    const QFont font = nameFont(style);
    // Wraps at the width less both paddings, as paintSymbolAndName does, so for the same width the
    // name breaks at the same places: 200 leaves 168.
    const auto lines = nameLines(*name, font, width - 2 * kDefaultPadding);
    h += kStackSpacing + lines.size() * QFontMetricsF(font).lineSpacing();
  }
  return h + 2 * kDefaultPadding;
}

void paintSymbolAndName(QPainter& p, const QRectF& area, const std::optional<QString>& name,
                        const QColor& symbolColour, const QColor& nameColour, const Style& style) {
  const QRectF inner = area.adjusted(kDefaultPadding, kDefaultPadding, -kDefaultPadding, -kDefaultPadding);
  const QFont font = nameFont(style);
  const QFontMetricsF metrics(font);
  const QStringList lines = name ? nameLines(*name, font, inner.width()) : QStringList();
  double h = kSymbolSize;
  // No gap is reserved without name lines, so the symbol alone sits in the middle of the area.
  if (!lines.isEmpty()) h += kStackSpacing + lines.size() * metrics.lineSpacing();
  double y = inner.center().y() - h / 2;
  drawSymbol(p, QPointF(inner.center().x(), y + kSymbolSize / 2), kSymbolSize, symbolColour);
  y += kSymbolSize + kStackSpacing;
  p.setFont(font);
  p.setPen(nameColour);
  for (const QString& line : lines) {
    p.drawText(QRectF(inner.left(), y, inner.width(), metrics.lineSpacing()),
               Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, line);
    y += metrics.lineSpacing();
  }
}

double captionHeight() { return QFontMetricsF(captionFont()).lineSpacing(); }

// The symbol and the text on one line, centred in `line` (or from its left edge), cut in the
// middle when too long.
void paintCaptionLine(QPainter& p, const QRectF& line, const QString& text, const QColor& symbol,
                      const QColor& colour, bool leading) {
  const QFont font = captionFont();
  const QFontMetricsF metrics(font);
  const double gap = 4;
  const double available = std::max(0.0, line.width() - kCaptionSymbolSize - gap);
  const QString shown = metrics.elidedText(text, Qt::ElideMiddle, available);
  const double width = kCaptionSymbolSize + gap + metrics.horizontalAdvance(shown);
  const double left = leading ? line.left() : line.center().x() - width / 2;
  drawSymbol(p, QPointF(left + kCaptionSymbolSize / 2, line.center().y()), kCaptionSymbolSize, symbol);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(QRectF(left + kCaptionSymbolSize + gap, line.top(), available, line.height()),
             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

QString sizeAndName(ClipboardItem& item, bool isScrolling) {
  return captionText(displayName(item), MinimalRowText::formattedSizeText(item, isScrolling));
}

void drawPicture(QPainter& p, const QRectF& frame, const QImage& image, Qt::AspectRatioMode mode) {
  if (image.isNull() || frame.isEmpty()) return;
  // The mode decides what happens when proportions differ. A 400 by 200 image in a frame of 100 by
  // 100 becomes 100 by 50 with KeepAspectRatio. Expanding makes it 200 by 100, and the clip below
  // cuts 50 from each side.
  const QSizeF scaled = image.size().toSizeF().scaled(frame.size(), mode);
  const QRectF target(frame.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setClipRect(frame, Qt::IntersectClip);
  p.drawImage(target, image);
  p.restore();
}

}  // namespace

Form form(const EnhancedClipboardCardSettings& s) {
  // Switching previews off takes precedence: the fill setting has no effect then.
  if (!s.showImagePreviewInList) return Form::compact;
  return s.imagePreviewFillCard ? Form::fill : Form::preview;
}

double previewHeight(double imagePreviewSize) {
  // The limit joins the scale without a jump, since 2.0 * 140 is also 280. A size of 1.0 gives
  // 140, and anything below 0.3 is raised to 42.
  if (imagePreviewSize > 2.0) return 280;
  return std::max(imagePreviewSize, 0.3) * 140;
}

std::optional<QString> displayName(const ClipboardItem& item) {
  if (item.filename()) return item.filename();
  // The result can be present and yet empty, for instance when the URL's path ends in a slash,
  // which is why captionText and the caption conditions test for both.
  if (item.fileURL()) return QFileInfo(item.fileURL()->path()).fileName();
  return std::nullopt;
}

QString captionText(const std::optional<QString>& name, const std::optional<QString>& size) {
  QStringList parts;
  // Leaving out empty parts avoids a bullet with nothing beside it. With neither part the result
  // is empty, which the preview form takes as having no caption.
  if (name && !name->isEmpty()) parts << *name;
  if (size && !size->isEmpty()) parts << *size;
  return parts.join(QStringLiteral(" \u2022 "));
}

QRectF previewFrame(const QRectF& area, const QSizeF& thumbnail, double maxHeight) {
  // Fitted into the content width and the preview height, centred along the width.
  QSizeF size(area.width(), maxHeight);
  // Scales up as well as down: 400 by 200 in a width of 300 and a height of 140 becomes 280 by
  // 140. A thumbnail without a size keeps the full width and height, so room is held for a picture
  // that is not there.
  if (!thumbnail.isEmpty()) size = thumbnail.scaled(size, Qt::KeepAspectRatio);
  return QRectF(area.center().x() - size.width() / 2, area.top(), size.width(), size.height());
}

double height(Form form, const ClipboardItem& item, const QSizeF& thumbnail, double width,
              const EnhancedClipboardCardSettings& settings, const Style& style, bool isScrolling) {
  switch (form) {
    case Form::compact: return symbolAndNameHeight(displayName(item), width, style);
    // Independent of the thumbnail, so this form's height is the same before and after a picture
    // is present.
    case Form::fill: return previewHeight(settings.imagePreviewSize);
    case Form::preview: {
      // The rectangle's height may be 0 because previewFrame uses only the width, centre and top
      // of the area; the height limit is passed separately.
      double h = previewFrame(QRectF(0, 0, width, 0), thumbnail, previewHeight(settings.imagePreviewSize))
                     .height();
      const auto name = displayName(item);
      // A size is known, or will be formatted as soon as the list is still.
      const bool hasSize = !isScrolling || (item.caches()._cachedFormattedMemorySize &&
                                            !item.caches()._cachedFormattedMemorySize->isEmpty());
      if (settings.showImageFileName && ((name && !name->isEmpty()) || hasSize))
        h += 4 + captionHeight() + 2;
      return h;
    }
  }
  return 0;
}

double placeholderHeight(const ClipboardItem& item, double width, const Style& style) {
  return symbolAndNameHeight(displayName(item), width, style);
}

void paint(QPainter& p, const QRectF& area, ClipboardItem& item, const QImage& image,
           const EnhancedClipboardCardSettings& settings, const Style& style, bool isScrolling) {
  p.save();
  p.setClipRect(area, Qt::IntersectClip);
  switch (form(settings)) {
    case Form::compact:
      // The picture itself is not drawn.
      paintSymbolAndName(p, area, displayName(item), style.secondaryText, style.text, style);
      break;
    case Form::fill: {
      drawPicture(p, area, image, Qt::KeepAspectRatioByExpanding);
      const auto name = displayName(item);
      // The bar needs a name; a size alone does not bring it up. The preview form differs here, as
      // its caption may consist of the size only.
      if (settings.showImageFileName && name && !name->isEmpty()) {
        // The added 16 is the 8 above and 8 below that the adjusted rectangle takes off again for
        // the caption line.
        const double barHeight = captionHeight() + 16;
        const QRectF bar(area.left(), area.bottom() - barHeight, area.width(), barHeight);
        p.fillRect(bar, ColorMath::withOpacity(Qt::black, 0.6));
        paintCaptionLine(p, bar.adjusted(12, 8, -12, -8), sizeAndName(item, isScrolling),
                         ColorMath::withOpacity(Qt::white, 0.9), Qt::white, true);
      }
      break;
    }
    case Form::preview: {
      const double maxHeight = previewHeight(settings.imagePreviewSize);
      const QString caption = settings.showImageFileName ? sizeAndName(item, isScrolling) : QString();
      // height() makes the same calculation from the thumbnail's size, so the two agree as long as
      // image and thumbnail have the same proportions.
      const QRectF natural = previewFrame(area, image.size().toSizeF(), maxHeight);
      // With a caption the picture moves up by half the caption's share, so that both together are
      // centred.
      const double stack = natural.height() + (caption.isEmpty() ? 0 : 4 + captionHeight() + 2);
      // Centred in an area taller than the stack (a card of fixed height).
      const QRectF frame = natural.translated(0, std::max(0.0, (area.height() - stack) / 2));
      p.save();
      QPainterPath rounded;
      rounded.addRoundedRect(frame, kPreviewCornerRadius, kPreviewCornerRadius);
      // Intersecting keeps the clip to the area in force as well. The restore after the picture
      // lifts the rounded clip, which would otherwise hide the caption below the frame.
      p.setClipPath(rounded, Qt::IntersectClip);
      drawPicture(p, frame, image, Qt::KeepAspectRatio);
      p.restore();
      if (!caption.isEmpty()) {
        const QRectF line(area.left() + 12, frame.bottom() + 4, area.width() - 24, captionHeight());
        paintCaptionLine(p, line, caption, style.secondaryText, style.text, false);
      }
      break;
    }
  }
  p.restore();
}

void paintPlaceholder(QPainter& p, const QRectF& area, const ClipboardItem& item, const Style& style) {
  p.save();
  p.setClipRect(area, Qt::IntersectClip);
  // Has the same layout as the compact form, so placeholderHeight can use the same measure; only
  // the colours are fainter.
  paintSymbolAndName(p, area, displayName(item), ColorMath::withOpacity(style.secondaryText, 0.5),
                     style.secondaryText, style);
  p.restore();
}

}  // namespace CardImageContent
