#include "Ui/QuickPaste/QuickPasteRowDelegate.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "Items/ClipboardItem.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/QuickPaste/QuickPasteItemsModel.h"

namespace {

QColor withAlpha(QColor colour, qreal alpha) {
  colour.setAlphaF(alpha);
  return colour;
}

bool isTranslucent(AppTheme theme) {
  return theme == AppTheme::clear || theme == AppTheme::glass || theme == AppTheme::frostedGlass;
}

bool isDark(const ThemeColors& palette) { return palette.background.lightnessF() < 0.5; }

}  // namespace

QColor QuickPasteRowDelegate::baseFill(AppTheme theme, const ThemeColors& palette, int row) {
  const bool dark = isDark(palette);
  switch (theme) {
    case AppTheme::clear:
    case AppTheme::glass:
    case AppTheme::frostedGlass:
      return withAlpha(Qt::white, dark ? 0.08 : 0.3);
    case AppTheme::light:
      return withAlpha(Qt::white, 0.38);
    case AppTheme::dark:
      return withAlpha(Qt::black, 0.24);
    case AppTheme::system:
      return dark ? withAlpha(Qt::black, 0.24) : withAlpha(Qt::white, 0.38);
    default: {
      const QList<QColor>& rows = palette.alternatingRowColors;
      return withAlpha(rows.isEmpty() ? palette.cardBackground : rows[row % rows.size()], 0.58);
    }
  }
}

QuickPasteRowDelegate::QuickPasteRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

ThemeColors QuickPasteRowDelegate::colors() const {
  if (ThemeManager* theme = ThemeManager::shared()) return theme->colors();
  return ThemeColors::defaultPalette(ColorScheme::light);
}

QSize QuickPasteRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                      const QModelIndex&) const {
  return QSize(option.rect.width(), kRowHeight + kRowSpacing);
}

QString QuickPasteRowDelegate::timeText(const QDateTime& date, const QDateTime& now) {
  const QLocale locale;
  const QDate day = date.date();
  if (day == now.date()) return locale.toString(date.time(), QLocale::ShortFormat);
  int weekNow = 0;
  int weekThen = 0;
  const int numberNow = now.date().weekNumber(&weekNow);
  const int numberThen = day.weekNumber(&weekThen);
  if (numberNow == numberThen && weekNow == weekThen)
    return locale.dayName(day.dayOfWeek(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(date.time(), QLocale::ShortFormat);
  return locale.toString(date, QLocale::ShortFormat);
}

QString QuickPasteRowDelegate::iconName(const ClipboardItem& item) {
  if (item.hasText()) return QStringLiteral("doc.text");
  if (item.fileURL() || item.fileURLs()) return QStringLiteral("doc");
  return QStringLiteral("doc.text");
}

void QuickPasteRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const ClipboardItemPtr item =
      index.data(QuickPasteItemsModel::ItemRole).value<ClipboardItemPtr>();
  if (!item) return;
  const ThemeColors palette = colors();
  const AppTheme theme = ThemeManager::shared() ? ThemeManager::shared()->currentTheme()
                                                : AppTheme::system;
  const bool translucent = isTranslucent(theme);
  const bool selected = index.row() == m_selectedRow;
  const bool hovered = index.row() == m_hoveredRow;

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QRectF row = QRectF(option.rect).adjusted(8, kRowSpacing / 2.0, -8, -kRowSpacing / 2.0);
  QPainterPath shape;
  shape.addRoundedRect(row, 12, 12);
  painter->fillPath(shape, baseFill(theme, palette, index.row()));
  if (selected)
    painter->fillPath(shape, withAlpha(palette.accent, translucent ? 0.2 : 0.15));
  else if (hovered)
    painter->fillPath(shape, withAlpha(palette.accent, translucent ? 0.12 : 0.08));
  painter->setPen(QPen(selected ? withAlpha(palette.accent, 0.45)
                                : withAlpha(palette.text, translucent ? 0.12 : 0.08),
                       selected ? 1.0 : 0.5));
  painter->drawPath(shape);

  // Position badge.
  QRectF cursor = row.adjusted(12, 8, -12, -8);
  QFont badgeFont = option.font;
  badgeFont.setPixelSize(12);
  badgeFont.setWeight(QFont::Medium);
  badgeFont.setStyleHint(QFont::Monospace);
  painter->setFont(badgeFont);
  painter->setPen(palette.secondaryText);
  painter->drawText(QRectF(cursor.left(), cursor.top(), 20, cursor.height()), Qt::AlignCenter,
                    QString::number(index.row() + 1));
  cursor.setLeft(cursor.left() + 28);

  // Leading visual: the first in-memory image, else the kind's symbol.
  const QRectF visual(cursor.left(), cursor.center().y() - 16, 32, 32);
  QPainterPath visualShape;
  visualShape.addRoundedRect(visual, 6, 6);
  if (!item->isConcealed() && item->images() && !item->images()->isEmpty()) {
    painter->setClipPath(visualShape);
    painter->drawImage(visual, item->images()->first());
    painter->setClipping(false);
  } else {
    painter->fillPath(visualShape, translucent ? withAlpha(palette.text, 0.08)
                                               : QColor(0, 0, 0, qRound(255 * 0.05)));
    QColor iconColour = translucent ? palette.accent
                        : (!item->hasText() && (item->fileURL() || item->fileURLs()))
                            ? QColor(Qt::darkYellow)
                            : QColor(0x1E, 0x6F, 0xD9);
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap symbol = SymbolIcon::pixmap(iconName(*item), 16, iconColour, dpr);
    if (!symbol.isNull())
      painter->drawPixmap(QPointF(visual.center().x() - 8, visual.center().y() - 8), symbol);
  }
  cursor.setLeft(visual.right() + 8);

  // Pin mark.
  if (item->isPinned()) {
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap pin = SymbolIcon::pixmap(QStringLiteral("pin.fill"), 10, QColor(0xFF, 0x95, 0x00), dpr);
    if (!pin.isNull())
      painter->drawPixmap(QPointF(cursor.right() - 10, cursor.center().y() - 5), pin);
    cursor.setRight(cursor.right() - 16);
  }

  // Text, at most two lines, then the time.
  QFont textFont = option.font;
  textFont.setPixelSize(13);
  QFont timeFont = option.font;
  timeFont.setPixelSize(11);
  const QFontMetricsF textMetrics(textFont);
  const QFontMetricsF timeMetrics(timeFont);
  const QString text = index.data(Qt::DisplayRole).toString();
  painter->setPen(palette.text);
  painter->setFont(textFont);
  QTextLayout layout(text, textFont);
  QTextOption textOption;
  textOption.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(textOption);
  layout.beginLayout();
  qreal y = cursor.top();
  const qreal width = cursor.width();
  const qreal textBottom = cursor.bottom() - timeMetrics.height() - 2;
  for (int line = 0; line < 2; ++line) {
    QTextLine textLine = layout.createLine();
    if (!textLine.isValid()) break;
    textLine.setLineWidth(width);
    if (y + textLine.height() > textBottom + 0.5 && line > 0) break;
    const bool last = line == 1 || y + 2 * textLine.height() > textBottom + 0.5;
    QString piece = text.mid(textLine.textStart(), textLine.textLength());
    piece.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (last && textLine.textStart() + textLine.textLength() < text.size())
      piece = textMetrics.elidedText(text.mid(textLine.textStart()).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                                     Qt::ElideRight, width);
    painter->drawText(QPointF(cursor.left(), y + textMetrics.ascent()), piece);
    y += textLine.height();
    if (last) break;
  }
  layout.endLayout();
  painter->setFont(timeFont);
  painter->setPen(palette.secondaryText);
  painter->drawText(QPointF(cursor.left(), cursor.bottom() - timeMetrics.descent()),
                    timeText(item->date(), QDateTime::currentDateTime()));
  painter->restore();
}
