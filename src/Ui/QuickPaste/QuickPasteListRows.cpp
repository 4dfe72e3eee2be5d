// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/QuickPaste/QuickPasteListRows.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include "Base/CountText.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/QuickPaste/QuickPasteRowDelegate.h"

namespace {

// Draws the snippet and file cards and words the size and age shown on a file card. paint lays out
// both kinds in one rectangle, which starts as the padded inside of the card and shrinks as the
// icon and the hotkey badge take their share; the title and one detail line are then centred on
// the card's height. Snippet text comes from the item's roles, while a file's size and date are
// read from disk through fileSizeText and modifiedText, whose date goes on to relativeText.
// Colours follow the look last given to setLook.
QColor withAlpha(QColor colour, qreal alpha) {
  colour.setAlphaF(alpha);
  return colour;
}

}  // namespace

namespace QuickPasteListRows {

// Names are compared whole, so "doc.text" does not match "doc" and falls through to the blue.
QColor symbolColour(const QString& symbol) {
  if (symbol == QLatin1String("photo")) return QColor(0x34, 0xC7, 0x59);
  if (symbol == QLatin1String("doc")) return QColor(0xFF, 0x95, 0x00);
  return QColor(0x00, 0x7A, 0xFF);
}

QString fileSizeText(const QString& path) {
  const QFileInfo info(path);
  // A folder has no size text, so its card shows the modification time alone.
  if (!info.exists() || !info.isFile()) return {};
  return CountText::bytes(info.size());
}

// Uses the largest unit that fits and drops the rest: 7,500 seconds is 2 whole hours, so "2 hr.
// ago", and 45 days give "1 mo. ago".
QString relativeText(const QDateTime& then, const QDateTime& now) {
  if (!then.isValid() || !now.isValid()) return {};
  const qint64 seconds = then.secsTo(now);
  // A file's date can lie ahead of the clock; the sign picks the wording and the span is then
  // taken without it.
  const bool future = seconds < 0;
  const qint64 span = std::abs(seconds);
  struct Unit {
    qint64 seconds;
    const char* name;
  };
  // Must stay ordered from largest to smallest, because the loop stops at the first unit that
  // fits. Months count as 30 days and years as 365, so 364 days give "12 mo. ago".
  static const Unit units[] = {{365 * 86400, QT_TRANSLATE_NOOP("QuickPasteListRows", "yr.")},
                               {30 * 86400, QT_TRANSLATE_NOOP("QuickPasteListRows", "mo.")},
                               {7 * 86400, QT_TRANSLATE_NOOP("QuickPasteListRows", "wk.")},
                               {86400, QT_TRANSLATE_NOOP("QuickPasteListRows", "day")},
                               {3600, QT_TRANSLATE_NOOP("QuickPasteListRows", "hr.")},
                               {60, QT_TRANSLATE_NOOP("QuickPasteListRows", "min.")},
                               {1, QT_TRANSLATE_NOOP("QuickPasteListRows", "sec.")}};
  // secsTo drops fractions, so a gap of less than a second either way lands here. Every other span
  // is at least 1 and finds a unit below.
  if (span == 0) return QCoreApplication::translate("QuickPasteListRows", "now");
  for (const Unit& unit : units) {
    if (span < unit.seconds) continue;
    const qint64 count = span / unit.seconds;
    const char* unitName = unit.name;
    // Only the day has a plural form; the other names are abbreviations used for any count.
    if (qstrcmp(unitName, "day") == 0 && count != 1)
      unitName = QT_TRANSLATE_NOOP("QuickPasteListRows", "days");
    // The unit is translated apart from the sentence, so a translation can reorder number and unit
    // through the placeholders.
    const QString name = QCoreApplication::translate("QuickPasteListRows", unitName);
    return future
               ? QCoreApplication::translate("QuickPasteListRows", "in %1 %2").arg(count).arg(name)
               : QCoreApplication::translate("QuickPasteListRows", "%1 %2 ago")
                     .arg(count)
                     .arg(name);
  }
  return {};
}

QString modifiedText(const QString& path, const QDateTime& now) {
  const QFileInfo info(path);
  // A file that has gone gives empty text, and the card then leaves its date out.
  if (!info.exists()) return {};
  return relativeText(info.lastModified(), now);
}

}  // namespace QuickPasteListRows

QuickPasteListRowDelegate::QuickPasteListRowDelegate(Kind kind, QObject* parent)
    : QStyledItemDelegate(parent), m_kind(kind) {}

QSize QuickPasteListRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                          const QModelIndex&) const {
  // The gap is part of the row: 48 for the card and 6 for spacing make 54, and paint takes 3 off
  // the top and the bottom again.
  return QSize(option.rect.width(), kRowHeight + kRowSpacing);
}

void QuickPasteListRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  using namespace QuickPasteListRows;
  const ThemeColors& palette = m_look.colors;
  const AppTheme theme = m_look.theme;
  const ColorScheme scheme = m_look.scheme;
  const bool translucent = QuickPasteRowChrome::isTranslucent(theme);
  const bool hovered = option.state & QStyle::State_MouseOver;
  const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;

  // The painter is shared by all rows of the view, so pen, font and hints must be put back at the
  // end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QRectF row = QRectF(option.rect).adjusted(8, kRowSpacing / 2.0, -8, -kRowSpacing / 2.0);
  QPainterPath shape;
  shape.addRoundedRect(row, 12, 12);
  // The row number passed is 0 for each card rather than its own, so the base fill does not change
  // from row to row. The hover tint is transparent when the pointer is elsewhere.
  QuickPasteRowChrome::paintBackground(
      *painter, shape, QuickPasteRowDelegate::baseFill(theme, palette, scheme, 0, false),
      hovered ? withAlpha(palette.accent, translucent ? 0.14 : 0.1) : QColor(Qt::transparent), 0,
      m_look);
  painter->setPen(QPen(withAlpha(palette.text, translucent ? 0.12 : 0.08), 0.5));
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(shape);

  QRectF cursor = row.adjusted(12, 8, -12, -8);
  // Taken before the sides are cut, and used to centre the icon, the badge and the text alike.
  const qreal middle = cursor.center().y();
  QString title;
  QStringList details;
  if (m_kind == Kind::snippet) {
    const QString symbol = index.data(SymbolRole).toString();
    // The device pixel ratio is passed along so that the glyph stays sharp on scaled screens.
    const QPixmap glyph = SymbolIcon::pixmap(symbol, 16, symbolColour(symbol), dpr);
    if (!glyph.isNull())
      painter->drawPixmap(QPointF(cursor.left() + 4, middle - 8), glyph);
    // The glyph has a column 24 wide, where the offset of 4 centres its 16, followed by a gap of
    // 12.
    cursor.setLeft(cursor.left() + 24 + 12);
    title = index.data(TitleRole).toString();
    const QString preview = index.data(PreviewRole).toString();
    // Line breaks and runs of spaces become single spaces, since the detail is drawn as one line.
    if (!preview.isEmpty()) details << preview.simplified();
    const QString hotkey = index.data(HotkeyRole).toString();
    if (!hotkey.isEmpty()) {
      QFont badge = option.font;
      badge.setPixelSize(10);
      const QFontMetricsF metrics(badge);
      // The badge grows with its text: 6 of padding at each side, 2 above and 2 below.
      const QSizeF size(metrics.horizontalAdvance(hotkey) + 12, metrics.height() + 4);
      const QRectF box(cursor.right() - size.width(), middle - size.height() / 2, size.width(),
                       size.height());
      QPainterPath capsule;
      capsule.addRoundedRect(box, 4, 4);
      painter->fillPath(capsule, withAlpha(palette.secondaryText, 0.1));
      painter->setFont(badge);
      painter->setPen(palette.secondaryText);
      painter->drawText(box, Qt::AlignCenter, hotkey);
      // Ends the text area 8 before the badge, so a long title is shortened instead of running
      // under it.
      cursor.setRight(box.left() - 8);
    }
  } else {
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull()) icon.paint(painter, QRectF(cursor.left(), middle - 16, 32, 32).toRect());
    cursor.setLeft(cursor.left() + 32 + 12);
    const QString path = index.data(FileRole).toUrl().toLocalFile();
    title = QFileInfo(path).fileName();
    // The file is read at each paint; one that went away keeps its name and icon.
    const QString size = fileSizeText(path);
    const QString modified = modifiedText(path, QDateTime::currentDateTime());
    // With neither size nor date there is no detail line, and the title is centred alone.
    if (!size.isEmpty() || !modified.isEmpty()) {
      QStringList parts;
      if (!size.isEmpty()) parts << size;
      if (!modified.isEmpty()) parts << modified;
      details << parts.join(QStringLiteral("   "));
    }
  }

  QFont titleFont = option.font;
  titleFont.setPixelSize(13);
  titleFont.setWeight(QFont::Medium);
  QFont detailFont = option.font;
  detailFont.setPixelSize(11);
  const QFontMetricsF titleMetrics(titleFont);
  const QFontMetricsF detailMetrics(detailFont);
  // The block is measured before drawing so that it can be centred: the title's height, plus a gap
  // of 2 and the detail's height when there is one.
  const qreal height =
      titleMetrics.height() + (details.isEmpty() ? 0 : 2 + detailMetrics.height());
  qreal y = middle - height / 2;
  painter->setFont(titleFont);
  painter->setPen(palette.text);
  // Drawing at a point places the baseline there, so the ascent is added to the top of the line.
  painter->drawText(QPointF(cursor.left(), y + titleMetrics.ascent()),
                    titleMetrics.elidedText(title, Qt::ElideRight, cursor.width()));
  y += titleMetrics.height() + 2;
  if (!details.isEmpty()) {
    painter->setFont(detailFont);
    painter->setPen(palette.secondaryText);
    painter->drawText(QPointF(cursor.left(), y + detailMetrics.ascent()),
                      detailMetrics.elidedText(details.first(), Qt::ElideRight, cursor.width()));
  }
  painter->restore();
}
