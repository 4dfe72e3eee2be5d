// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/QuickPaste/QuickPasteRowDelegate.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "Base/ImageBytes.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Items/ClipboardItem.h"
#include "Items/ThumbnailCache.h"
#include "Ui/Kit/CardBackgroundMaterial.h"
#include "Ui/Kit/MaterialPainter.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/QuickPaste/QuickPasteItemsModel.h"

namespace {

// Turns one clipboard item into the drawn row of a list, working from left to right. paint()
// fetches the item from the model, lays down shadow, background and outline, then hands a
// shrinking rectangle from badge to leading picture to pin to text, so each part takes its width
// off what the next one gets. visualFor() settles beforehand which pictures appear, and the static
// helpers pick colours, symbols and time text without touching the delegate's state. Look,
// selected row and hovered row are set from outside and must be in place before painting; the
// cache of decoded icons is the only state that painting itself changes.
QColor withAlpha(QColor colour, qreal alpha) {
  colour.setAlphaF(alpha);
  return colour;
}

QPainterPath rounded(const QRectF& rect, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

const QColor kSystemBlue(0x00, 0x7A, 0xFF);
const QColor kSystemOrange(0xFF, 0x95, 0x00);

// An image drawn stretched into `rect`, clipped to a rounded rectangle and outlined.
void drawFramed(QPainter& painter, const QImage& image, const QRectF& rect, qreal radius,
                const QColor& border) {
  // The clip is lifted by restore() before the outline is drawn: the pen is centred on the path,
  // so with the clip still on, the outer half of the line would be cut away.
  const QPainterPath shape = rounded(rect, radius);
  painter.save();
  painter.setClipPath(shape, Qt::IntersectClip);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(rect, image);
  painter.restore();
  painter.setPen(QPen(border, 0.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);
}

}  // namespace

namespace QuickPasteRowChrome {

// The themes listed here get their own fills and tints throughout the row, and the material is
// told of it too.
bool isTranslucent(AppTheme theme) {
  return theme == AppTheme::clear || theme == AppTheme::glass || theme == AppTheme::frostedGlass;
}

void paintBackground(QPainter& painter, const QPainterPath& shape, const QColor& base,
                     const QColor& state, int materialIndex, const ListPresentation::Look& look) {
  // Order matters: the base lies lowest, the material over it, and the selection or hover tint
  // last so that the material does not cover it.
  painter.fillPath(shape, base);
  painter.save();
  // The material is painted over the whole bounding rectangle; the clip keeps it out of the
  // corners. Intersecting, rather than replacing, leaves any clip the painter already had in
  // force.
  painter.setClipPath(shape, Qt::IntersectClip);
  MaterialPainter::paint(painter, shape.boundingRect(),
                         CardBackgroundMaterial::material(look.theme, look.colors, look.scheme,
                                                          look.cellTransparency, materialIndex,
                                                          isTranslucent(look.theme)),
                         look.scheme);
  painter.restore();
  // A fully transparent state means neither selected nor hovered, and is skipped.
  if (state.alpha() > 0) painter.fillPath(shape, state);
}

}  // namespace QuickPasteRowChrome

QColor QuickPasteRowDelegate::baseFill(AppTheme theme, const ThemeColors& palette,
                                       ColorScheme scheme, int row, bool alternate) {
  const bool dark = scheme == ColorScheme::dark;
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
    // The remaining themes take their colour from the palette. Without alternation, or when the
    // palette lists no row colours, the card background stands in, which also keeps the modulo
    // below from dividing by zero.
    default: {
      const QList<QColor>& rows = palette.alternatingRowColors;
      if (!alternate || rows.isEmpty()) return withAlpha(palette.cardBackground, 0.58);
      // Colours repeat down the list: with three of them, row 5 takes index 5 % 3 = 2. A negative
      // row, as an invalid index gives, counts as row 0 instead of producing a negative index.
      return withAlpha(rows[std::max(row, 0) % rows.size()], 0.58);
    }
  }
}

QuickPasteRowDelegate::QuickPasteRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Reads the settings once and freezes them in a value, so painting does not consult the settings;
// a changed setting shows only after a new Look is built and set.
QuickPasteRowDelegate::Look QuickPasteRowDelegate::lookOf(const ListPresentation& presentation) {
  Look look;
  look.list = presentation.look();
  const UserDefaults& settings = presentation.settings();
  look.showSourceAppIcon = Settings::quickPasteShowSourceAppIcon.get(settings);
  look.showSourceAppIconOnImages =
      Settings::quickPasteShowSourceAppIconOnImages.get(settings);
  return look;
}

QSize QuickPasteRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                      const QModelIndex&) const {
  // 62 + 6 = 68 pixels a row. The spacing is part of the row's own rectangle; paint() leaves half
  // of it, 3 pixels, free above and below the card.
  return QSize(option.rect.width(), kRowHeight + kRowSpacing);
}

QString QuickPasteRowDelegate::timeText(const QDateTime& date, const QDateTime& now) {
  const QLocale locale;
  const QDate day = date.date();
  if (day == now.date()) return locale.toString(date.time(), QLocale::ShortFormat);
  int weekNow = 0;
  int weekThen = 0;
  // weekNumber() gives the ISO week, Monday to Sunday, and the year that week belongs to. The year
  // must match as well, or the same week of another year would pass. It is not always the calendar
  // year: 30 December 2024 and 2 January 2025 both fall in week 1 of 2025, so the earlier one is
  // still shown by weekday.
  const int numberNow = now.date().weekNumber(&weekNow);
  const int numberThen = day.weekNumber(&weekThen);
  if (numberNow == numberThen && weekNow == weekThen)
    return locale.dayName(day.dayOfWeek(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(date.time(), QLocale::ShortFormat);
  return locale.toString(date, QLocale::ShortFormat);
}

QString QuickPasteRowDelegate::iconName(const ClipboardItem& item) {
  // Text wins over files: an item holding both gets the text symbol. iconColor() tests in the same
  // order, so symbol and colour agree.
  if (item.hasText()) return QStringLiteral("doc.text");
  if (item.fileURL() || item.fileURLs()) return QStringLiteral("doc");
  return QStringLiteral("doc.text");
}

QColor QuickPasteRowDelegate::iconColor(const ClipboardItem& item, AppTheme theme,
                                        const ThemeColors& palette) {
  // On these themes the accent replaces the colour by kind, so the item is not looked at.
  if (QuickPasteRowChrome::isTranslucent(theme)) return palette.accent;
  if (item.hasText()) return kSystemBlue;
  if (item.fileURL() || item.fileURLs()) return kSystemOrange;
  return kSystemBlue;
}

QImage QuickPasteRowDelegate::sourceAppIcon(const ClipboardItem& item) const {
  const std::optional<QString>& bundle = item.sourceAppBundleIdentifier();
  if (item.sourceAppIconData()) {
    // Decoded once per application (or per item without one) and kept small.
    const QString key = bundle ? *bundle : item.id().toString();
    // paint() reaches this on every repaint, hence the cache, which is mutable because painting is
    // const.
    auto found = m_storedIcons.constFind(key);
    if (found == m_storedIcons.constEnd()) {
      QImage stored;
      // A failed decode is stored as a null image too, so broken data is not decoded again at each
      // repaint; the null check below then passes on to the lookup.
      stored = ImageBytes::decode(*item.sourceAppIconData());
      if (!stored.isNull())
        stored = stored.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
      found = m_storedIcons.insert(key, stored);
    }
    if (!found->isNull()) return *found;
  }
  // Reached when the item has no icon data or it could not be decoded. An item without a bundle
  // identifier, or a delegate without a lookup, ends with a null image.
  if (bundle && m_iconLookup) return m_iconLookup(*bundle);
  return {};
}

QuickPasteRowDelegate::Visual QuickPasteRowDelegate::visualFor(const ClipboardItem& item) const {
  const bool iconWithoutThumbnail = m_look.showSourceAppIcon;
  const bool iconOnImages = m_look.showSourceAppIconOnImages;
  Visual visual;
  // A concealed item shows no picture of itself.
  if (!item.isConcealed()) {
    // The cached thumbnail comes first; the item's first in-memory image is used only when the
    // cache has none. With neither, the row counts as one without a thumbnail.
    visual.thumbnail = ThumbnailCache::shared().cachedThumbnail(item.id());
    if (visual.thumbnail.isNull() && item.images() && !item.images()->isEmpty())
      visual.thumbnail = item.images()->first();
    if (!visual.thumbnail.isNull() && item.images() && item.images()->size() > 1)
      visual.extraImages = int(item.images()->size()) - 1;
  }
  const bool hasThumbnail = !visual.thumbnail.isNull();
  // Two separate settings govern the icon, and which one applies depends on the thumbnail found
  // above. A concealed item has none, so it follows the setting for rows without a thumbnail.
  if (hasThumbnail ? iconOnImages : iconWithoutThumbnail) visual.appIcon = sourceAppIcon(item);
  // 32 for the icon, 8 for the gap and 36 for the thumbnail, matching the offsets used in paint().
  // In the other cases the default width of 36 stands.
  if (hasThumbnail && !visual.appIcon.isNull()) visual.width = 76;
  return visual;
}

void QuickPasteRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const ClipboardItemPtr item =
      index.data(QuickPasteItemsModel::ItemRole).value<ClipboardItemPtr>();
  // An index that carries no item leaves its row blank; everything below dereferences the item.
  if (!item) return;
  const ThemeColors& palette = m_look.list.colors;
  const AppTheme theme = m_look.list.theme;
  const ColorScheme scheme = m_look.list.scheme;
  const bool translucent = QuickPasteRowChrome::isTranslucent(theme);
  const bool selected = index.row() == m_selectedRow;
  const bool hovered = index.row() == m_hoveredRow;
  // The symbols are requested at the device's pixel ratio so they stay sharp on dense screens; a
  // painter without a device falls back to 1.
  const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;

  // Paired with the restore() at the end: the hover scaling, font, pen and brush set here must not
  // reach the next row, which is drawn with the same painter.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QRectF row = QRectF(option.rect).adjusted(8, kRowSpacing / 2.0, -8, -kRowSpacing / 2.0);
  // The row under the pointer grows a little, unless it is the selection.
  if (hovered && !selected) {
    // Scaling works about the origin, so the row's centre is moved there and back. A card 400 wide
    // and 62 high gains 2 pixels at each side and about 0.3 above and below, well inside the
    // spacing. Everything drawn after this grows with it.
    painter->translate(row.center());
    painter->scale(kHoverScale, kHoverScale);
    painter->translate(-row.center());
  }
  const QPainterPath shape = rounded(row, 12);
  // A faint shadow under the row.
  painter->fillPath(rounded(row.translated(0, 1), 12),
                    withAlpha(Qt::black, translucent ? 0.04 : 0.06));
  QColor state(Qt::transparent);
  // Selection goes before hover, so a row that is both gets the selection tint alone.
  if (selected)
    state = withAlpha(palette.accent, translucent ? 0.2 : 0.15);
  else if (hovered)
    state = withAlpha(palette.accent, translucent ? 0.12 : 0.08);
  QuickPasteRowChrome::paintBackground(*painter, shape,
                                       baseFill(theme, palette, scheme, index.row()), state,
                                       index.row(), m_look.list);
  painter->setPen(QPen(selected ? withAlpha(palette.accent, 0.45)
                                : withAlpha(palette.text, translucent ? 0.12 : 0.08),
                       selected ? 1.0 : 0.5));
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(shape);

  // Position badge.
  QRectF cursor = row.adjusted(12, 8, -12, -8);
  QFont badgeFont = option.font;
  badgeFont.setPixelSize(12);
  badgeFont.setWeight(QFont::Medium);
  badgeFont.setFamily(QStringLiteral("monospace"));
  // The style hint lets Qt pick another fixed-width font where no family of that name exists.
  badgeFont.setStyleHint(QFont::Monospace);
  painter->setFont(badgeFont);
  painter->setPen(palette.secondaryText);
  painter->drawText(QRectF(cursor.left(), cursor.top(), 20, cursor.height()), Qt::AlignCenter,
                    QString::number(index.row() + 1));
  cursor.setLeft(cursor.left() + 20 + 8);

  // Leading visual.
  const Visual visual = visualFor(*item);
  const QColor border = translucent ? withAlpha(palette.text, 0.12) : withAlpha(Qt::black, 0.15);
  // Taken once, as later steps move only the left and right edges of the cursor; pictures, pin and
  // text column all share this centre line.
  const qreal middle = cursor.center().y();
  if (!visual.thumbnail.isNull()) {
    qreal x = cursor.left();
    if (!visual.appIcon.isNull()) {
      drawFramed(*painter, visual.appIcon, QRectF(x, middle - 16, 32, 32), 7, border);
      x += 32 + 8;
    }
    const QRectF thumb(x, middle - 18, 36, 36);
    drawFramed(*painter, visual.thumbnail, thumb, 6, border);
    if (visual.extraImages > 0) {
      QFont badge = option.font;
      badge.setPixelSize(9);
      badge.setWeight(QFont::DemiBold);
      const QString text = QStringLiteral("+%1").arg(visual.extraImages);
      const QFontMetricsF metrics(badge);
      const QSizeF size(metrics.horizontalAdvance(text) + 8, metrics.height() + 4);
      // The badge is anchored 3 pixels inside the thumbnail's lower right corner and grows to the
      // left with its text. If the thumbnail ends at x = 100 and the badge is 20 wide, it spans 77
      // to 97.
      const QRectF box(thumb.right() - 3 - size.width(), thumb.bottom() - 3 - size.height(),
                       size.width(), size.height());
      painter->fillPath(rounded(box, 4), withAlpha(Qt::black, 0.65));
      painter->setFont(badge);
      painter->setPen(Qt::white);
      painter->drawText(box, Qt::AlignCenter, text);
    }
  } else if (!visual.appIcon.isNull()) {
    drawFramed(*painter, visual.appIcon, QRectF(cursor.left(), middle - 16, 32, 32), 7, border);
  } else {
    const QRectF box(cursor.left(), middle - 16, 32, 32);
    painter->fillPath(rounded(box, 6), translucent ? withAlpha(palette.text, 0.08)
                                                   : withAlpha(Qt::black, 0.05));
    // The symbol is 16 logical pixels in size, so subtracting 8 from the box's centre centres it.
    const QPixmap symbol =
        SymbolIcon::pixmap(iconName(*item), 16, iconColor(*item, theme, palette), dpr);
    if (!symbol.isNull())
      painter->drawPixmap(QPointF(box.center().x() - 8, box.center().y() - 8), symbol);
  }
  // The width from visualFor() plus a gap of 8: text begins 44 pixels further on, or 84 with an
  // icon beside the thumbnail.
  cursor.setLeft(cursor.left() + visual.width + 8);

  // Pin mark.
  if (item->isPinned()) {
    const QPixmap pin = SymbolIcon::pixmap(QStringLiteral("pin.fill"), 10, kSystemOrange, dpr);
    if (!pin.isNull()) painter->drawPixmap(QPointF(cursor.right() - 10, middle - 5), pin);
    // 10 for the pin and 8 for the gap. The space is given up even if the pixmap is null, so the
    // text's width depends only on whether the item is pinned.
    cursor.setRight(cursor.right() - 18);
  }

  // Text, at most two lines, then the time; the column is centred in the row.
  QFont textFont = option.font;
  textFont.setPixelSize(13);
  QFont timeFont = option.font;
  timeFont.setPixelSize(11);
  const QFontMetricsF textMetrics(textFont);
  const QFontMetricsF timeMetrics(timeFont);
  // Line breaks of the text break the lines drawn.
  QString text = index.data(Qt::DisplayRole).toString();
  // The pair goes first; replacing the lone newline first would leave a carriage return behind in
  // the text.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // QTextLayout does not break at a plain newline, only at the Unicode line separator.
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  const qreal width = cursor.width();
  QStringList lines;
  QTextLayout layout(text, textFont);
  QTextOption textOption;
  textOption.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(textOption);
  layout.beginLayout();
  // The layout is used only to find where the lines break; the pieces are cut from the text and
  // drawn by hand further down.
  for (int line = 0; line < 2; ++line) {
    QTextLine textLine = layout.createLine();
    if (!textLine.isValid()) break;
    textLine.setLineWidth(width);
    QString piece = text.mid(textLine.textStart(), textLine.textLength());
    // When text remains after the second line, the piece is extended to the end of the text, so
    // that elidedText() sees too much and adds the ellipsis. For "a", "b" and "c" on three lines,
    // the second piece holds both "b" and "c" and is shown as "b c" if that fits.
    if (line == 1 && textLine.textStart() + textLine.textLength() < text.size())
      piece = text.mid(textLine.textStart());
    if (line == 0) piece.remove(QChar::LineSeparator);
    else piece.replace(QChar::LineSeparator, QLatin1Char(' '));
    lines << textMetrics.elidedText(piece, Qt::ElideRight, width);
  }
  layout.endLayout();
  const qreal lineHeight = textMetrics.lineSpacing();
  // The lines, a gap of 2 and the time. Counting the lines actually made keeps a one-line item
  // centred as well.
  const qreal columnHeight = lines.size() * lineHeight + 2 + timeMetrics.height();
  qreal y = middle - columnHeight / 2;
  painter->setFont(textFont);
  painter->setPen(palette.text);
  for (const QString& line : lines) {
    // Drawing at a point places the baseline there, so the ascent is added to turn the top of the
    // line into its baseline.
    painter->drawText(QPointF(cursor.left(), y + textMetrics.ascent()), line);
    y += lineHeight;
  }
  y += 2;
  painter->setFont(timeFont);
  painter->setPen(palette.secondaryText);
  painter->drawText(QPointF(cursor.left(), y + timeMetrics.ascent()),
                    timeText(item->date(), QDateTime::currentDateTime()));
  painter->restore();
}
