/*
 * Paints the snippet cards and the card behind a drag tip through one shared routine, so both keep
 * the same radius, fill and outline. For an item, paint() picks the colours, draws the card, sets
 * the title at the top and passes the number of lines that fit below it to wrapped(), which cuts
 * the preview to that count. No colours or wrapped lines are kept between paints, so a theme
 * change shows at the next repaint.
 */
#include "Ui/Tray/SnippetCardDelegate.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "Ui/Kit/ThemeManager.h"

namespace {

struct CardColours {
  QColor fill;
  QColor outline;
  QColor text;
  QColor secondaryText;
  QColor accent;
};

// The shared theme wins, and the palette stands in when there is none. Both returns fill
// CardColours by position, and all its fields are QColor, so a changed field order would still
// compile and swap colours.
CardColours cardColours(const QPalette& palette) {
  if (const ThemeManager* themes = ThemeManager::shared()) {
    const ThemeColors& c = themes->colors();
    return {c.cardBackground, c.divider, c.text, c.secondaryText, c.accent};
  }
  return {palette.base().color(), palette.mid().color(), palette.text().color(),
          palette.placeholderText().color(), palette.highlight().color()};
}

// The pen is centred on the path: at width 2 it reaches 1 px outside `rect`, which the callers'
// 1.5 px inset leaves room for. drawPath() also fills with the current brush, so the painter must
// come without one.
void paintCard(QPainter& painter, const QRectF& rect, const CardColours& colours, bool marked) {
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(rect, SnippetCardDelegate::kRadius, SnippetCardDelegate::kRadius);
  painter.fillPath(shape, colours.fill);
  painter.setPen(QPen(marked ? colours.accent : colours.outline, marked ? 2.0 : 1.0));
  painter.drawPath(shape);
}

// Up to `maxLines` lines of `text` wrapped into `width`; the last one elided when more follows.
QStringList wrapped(const QString& text, const QFont& font, qreal width, int maxLines) {
  QStringList lines;
  const QFontMetricsF metrics(font);
  const QStringList paragraphs = text.split(QLatin1Char('\n'));
  for (qsizetype p = 0; p < paragraphs.size() && lines.size() < maxLines; ++p) {
    // An empty paragraph still yields one valid line, so blank lines in the text use up room too.
    QTextLayout layout(paragraphs[p], font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // Breaks the line; textLength() and the start of the next line depend on it.
      line.setLineWidth(width);
      if (lines.size() == maxLines - 1) {
        // The last line takes what is left, cut at the edge.
        QString rest = paragraphs[p].mid(line.textStart());
        // Marks further paragraphs even when this one fits: with three lines allowed, "a\nb\nc\nd"
        // ends in "c …".
        if (p + 1 < paragraphs.size()) rest += QStringLiteral(" …");
        lines << metrics.elidedText(rest, Qt::ElideRight, width);
        break;
      }
      lines << paragraphs[p].mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
  }
  return lines;
}

}  // namespace

void SnippetCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  const CardColours colours = cardColours(option.palette);
  painter->save();
  const QRectF card = QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5);
  paintCard(*painter, card, colours, option.state.testFlag(QStyle::State_Selected));

  const QRectF inner = card.adjusted(kPadding, kPadding, -kPadding, -kPadding);
  QFont titleFont = option.font;
  titleFont.setPixelSize(13);
  titleFont.setWeight(QFont::DemiBold);
  const QFontMetricsF titleMetrics(titleFont);
  painter->setFont(titleFont);
  painter->setPen(colours.text);
  const QString title = index.data(TitleRole).toString();
  painter->drawText(QRectF(inner.left(), inner.top(), inner.width(), titleMetrics.height()),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    titleMetrics.elidedText(title, Qt::ElideRight, inner.width()));

  QFont previewFont = option.font;
  previewFont.setPixelSize(11);
  const QFontMetricsF previewMetrics(previewFont);
  const qreal top = inner.top() + titleMetrics.height() + 4;
  // Whole lines only: 57 px left at a spacing of 14 gives 4. Zero or less leaves the title alone.
  const int room = int((inner.bottom() - top) / previewMetrics.lineSpacing());
  if (room > 0) {
    painter->setFont(previewFont);
    painter->setPen(colours.secondaryText);
    const QStringList lines =
        wrapped(index.data(PreviewRole).toString(), previewFont, inner.width(), room);
    for (qsizetype i = 0; i < lines.size(); ++i)
      painter->drawText(QRectF(inner.left(), top + i * previewMetrics.lineSpacing(), inner.width(),
                               previewMetrics.height()),
                        Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
  }
  painter->restore();
}

void SnippetTipCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintCard(painter, QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), cardColours(palette()), false);
}
