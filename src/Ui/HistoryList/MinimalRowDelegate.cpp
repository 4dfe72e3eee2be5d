// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/MinimalRowDelegate.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "Base/Clock.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Ui/HistoryList/ClickPolicy.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/HistoryList/RowChrome.h"
#include "Ui/HistoryList/SourceAppIcons.h"
#include "Ui/Kit/CardLayout.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"

namespace {

// Draws one-line clipboard rows from a snapshot of the card settings. The constructor and
// setSettings() run recomputeMetrics(), which turns the snapshot into two fonts and a row height,
// and sizeHint() just hands that height out. layout() splits a row into boxes for paint(), and
// editorEvent() tests clicks against the same split. A click on the time label changes the stored
// setting, not the snapshot; the defaults observer then reads a new snapshot and settingsChanged()
// tells the view. The scrolling flag set from outside makes paint() prefer cached or quicker
// content.
QString symbolName(MinimalGlyph glyph) {
  switch (glyph) {
    case MinimalGlyph::objectCopy: return QStringLiteral("cube.box.fill");
    case MinimalGlyph::link: return QStringLiteral("link");
    case MinimalGlyph::video: return QStringLiteral("video");
    case MinimalGlyph::photo: return QStringLiteral("photo");
    case MinimalGlyph::audio: return QStringLiteral("waveform");
    case MinimalGlyph::files: return QStringLiteral("doc.on.doc");
    case MinimalGlyph::file: return QStringLiteral("doc");
    // Neither has a symbol: a swatch is painted as a colour and `none` leaves the box blank, so
    // paint() sorts both out before it asks for a pixmap.
    case MinimalGlyph::colourSwatch:
    case MinimalGlyph::none: break;
  }
  return {};
}

QPainterPath roundedBox(const QRectF& rect, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

}  // namespace

// Fills the snapshot directly instead of through setSettings(), as nothing can be connected to
// settingsChanged() yet. The metrics have to be computed here because the row height is 0 until
// then.
MinimalRowDelegate::MinimalRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {
  m_settings = EnhancedClipboardCardSettings::read(UserDefaults::standard());
  recomputeMetrics();
  m_settingsObserver = NotificationCenter::defaultCenter().addObserver(
      UserDefaults::didChangeNotification(), this, [this](const Notification&) {
        // The handler does not look at which key changed, and setSettings() does not compare, so
        // settingsChanged() can be emitted when no row looks different.
        setSettings(EnhancedClipboardCardSettings::read(UserDefaults::standard()));
      });
}

void MinimalRowDelegate::setGestures(RowGestureModifier* gestures) { m_gestures = gestures; }

// Keeps a copy that from then on wins over the theme manager. No signal goes out, so the caller
// has to repaint the view.
void MinimalRowDelegate::setColors(const ThemeColors& colors) { m_colors = colors; }

// The palette is looked up on each call, so a new theme shows at the next paint. The fallback is
// static because a reference to it outlives the call.
const ThemeColors& MinimalRowDelegate::colors() const {
  if (m_colors) return *m_colors;
  if (ThemeManager* theme = ThemeManager::shared()) return theme->colors();
  static const ThemeColors fallback = ThemeColors::defaultPalette(ColorScheme::light);
  return fallback;
}

void MinimalRowDelegate::setSettings(const EnhancedClipboardCardSettings& settings) {
  m_settings = settings;
  // Comes before the signal, so that a slot that lays the view out again already gets the new row
  // height.
  recomputeMetrics();
  emit settingsChanged();
}

// For a font size of 13 and a padding of 4, the title is 13 px and the time 10 px; if the title
// font is no higher than 17, the row is 17 + 2 * 4 = 25 high, or 21 when super-compact.
void MinimalRowDelegate::recomputeMetrics() {
  const double fs = m_settings.listItemFontSize;
  m_titleFont = QFont();
  // QFont refuses pixel sizes of zero or less, hence the floor of 1.
  m_titleFont.setPixelSize(std::max(1, qRound(fs)));
  m_titleFont.setWeight(QFont::Medium);
  m_timeFont = QFont();
  // The label stops shrinking at 9 px, which it reaches at a font size of 12.
  m_timeFont.setPixelSize(std::max(9, qRound(fs - 3)));
  const double vertical = m_settings.minimalSuperCompact ? 2 : m_settings.minimalItemPadding;
  // fs + 4 is the side of the icon and glyph boxes in layout(); change both together, or the boxes
  // can outgrow the row.
  const double content = std::max<double>(fs + 4, QFontMetricsF(m_titleFont).height());
  m_rowHeight = int(std::ceil(content + 2 * vertical));
}

// Fixed parts are taken from both ends and the title gets the rest. With a row 300 wide from x =
// 0, font size 13, normal spacing, icon and time on: icon at 10, glyph at 33, title from 56 to
// 237, time from 243 to 290.
MinimalRowDelegate::Layout MinimalRowDelegate::layout(const QRect& row, double timeWidth) const {
  const double fs = m_settings.listItemFontSize;
  const double horizontal = m_settings.minimalSuperCompact ? 6 : 10;
  const double spacing = 6;
  const double box = fs + 4;
  // Converted to QRectF first, because QRect::right() is one less than left plus width.
  const QRectF inner = QRectF(row).adjusted(horizontal, 0, -horizontal, 0);
  const double centreY = inner.center().y();
  Layout layout;
  double x = inner.left();
  if (m_settings.minimalShowSourceAppIcon) {
    layout.icon = QRectF(x, centreY - box / 2, box, box);
    x += box + spacing;
  }
  // Reserved even when the item has no glyph, so that the titles of all rows start at the same x.
  layout.glyph = QRectF(x, centreY - box / 2, box, box);
  x += box + spacing;
  double right = inner.right();
  if (m_settings.minimalShowCopyTime) {
    const double width = std::max<double>(kTimeLabelWidth, std::ceil(timeWidth));
    layout.time = QRectF(right - width, inner.top(), width, inner.height());
    right -= width + spacing;
  }
  // In a row too narrow for its fixed parts, the title ends up with zero width instead of a
  // negative one.
  layout.title = QRectF(x, inner.top(), std::max(0.0, right - x), inner.height());
  return layout;
}

QString MinimalRowDelegate::timeText(const ClipboardItem& item, int rowIndex) const {
  if (!m_settings.minimalShowCopyTime) return {};
  // Numbers bypass the cache: they depend on the row, while the cache is keyed by item.
  if (m_settings.showItemNumberInsteadOfCopyTime)
    return CardLayout::itemNumberText(rowIndex, m_enableHotkeyPaste);
  // A cached text is returned even if its relative wording has aged; the first paint after the
  // scroll computes it afresh and overwrites the entry.
  if (m_isScrolling) {
    const auto cached = m_copyTimeTexts.constFind(item.id());
    if (cached != m_copyTimeTexts.constEnd()) return *cached;
  }
  const QString text = MinimalRowText::relativeCopyTimeText(item.date(), Clock::shared().now());
  m_copyTimeTexts.insert(item.id(), text);
  return text;
}

QString MinimalRowDelegate::titleText(ClipboardItem& item) const {
  return m_isScrolling ? MinimalRowText::quickSummaryText(item)
                       : MinimalRowText::fullSummaryText(item);
}

QSize MinimalRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // 200 stands in when the option carries no width yet. The height is the same for every item, so
  // the index is not needed.
  return QSize(option.rect.width() > 0 ? option.rect.width() : 200, m_rowHeight);
}

QColor MinimalRowDelegate::primaryColour(const ThemeColors& colors) const {
  return colors.contentText.value_or(colors.text);
}

QColor MinimalRowDelegate::secondaryColour(const ThemeColors& colors) const {
  return colors.contentSecondaryText.value_or(colors.secondaryText);
}

// Paints back to front: background and selection fill, the parts of the row, the border and last
// the drop marker. An index without an item paints nothing at all.
void MinimalRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const ClipboardItemPtr item = HistoryListModel::displayItem(index);
  if (!item) return;
  const ThemeColors& colors = this->colors();
  const QColor primary = primaryColour(colors);
  const QColor secondary = secondaryColour(colors);
  // Fetched before the layout, because its measured width can widen the time column.
  const QString time = m_settings.minimalShowCopyTime ? timeText(*item, index.row()) : QString();
  const Layout parts =
      layout(option.rect, QFontMetricsF(m_timeFont).horizontalAdvance(time));
  const double fs = m_settings.listItemFontSize;
  const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // The minimal style's chrome: no background when super-compact, else the thin material; a
  // white fill and an accent border when selected.
  RowChrome::State chrome;
  chrome.isMinimal = true;
  chrome.isScrolling = m_isScrolling;
  chrome.isSelected = option.state.testFlag(QStyle::State_Selected);
  chrome.index = index.row();
  // Without a theme manager the scheme is light, which matches the fallback palette of colors().
  chrome.theme = ThemeManager::shared() ? ThemeManager::shared()->currentTheme() : AppTheme::system;
  chrome.scheme = ThemeManager::shared() ? ThemeManager::shared()->colorScheme() : ColorScheme::light;
  const QRectF frame(option.rect);
  RowChrome::paintBackground(*painter, frame,
                             RowChrome::backgroundLayer(chrome, m_settings, colors), chrome.scheme);
  RowChrome::paintFill(*painter, frame, RowChrome::selectionHighlight(chrome, m_settings, colors));

  // 1. The source application's icon (an empty box of the same size when there is none).
  if (!parts.icon.isEmpty() && item->sourceAppBundleIdentifier()) {
    const QString& bundle = *item->sourceAppBundleIdentifier();
    // While scrolling only cached icons are asked for, so a row may lack its icon until it is
    // painted again.
    const QPixmap icon = m_iconProvider ? m_iconProvider(bundle, m_isScrolling)
                                        : QPixmap::fromImage(SourceAppIcons::icon(bundle, m_isScrolling));
    if (!icon.isNull()) {
      // The inner save and restore confine the rounded clip to the icon; otherwise it would cut
      // off everything painted after it.
      painter->save();
      painter->setClipPath(roundedBox(parts.icon, 3));
      // Fits the whole icon into the box: a 32 x 16 icon in a box of 17 becomes 17 x 8.5, centred.
      const QSizeF fitted = icon.deviceIndependentSize().scaled(parts.icon.size(), Qt::KeepAspectRatio);
      painter->drawPixmap(QRectF(QPointF(0, 0), fitted).translated(
                              parts.icon.center() - QPointF(fitted.width() / 2, fitted.height() / 2)),
                          icon, QRectF(icon.rect()));
      painter->restore();
    }
  }

  // 2. A thumbnail, a colour swatch or the glyph of the item's kind.
  QImage thumbnail;
  if (m_settings.minimalShowImagePreview && MinimalRowText::isImageLike(*item) && m_thumbnails)
    thumbnail = m_thumbnails(item->id());
  // A thumbnail that is not decoded yet comes back null, and the row shows the glyph of its kind
  // instead.
  if (!thumbnail.isNull()) {
    painter->save();
    painter->setClipPath(roundedBox(parts.glyph, 3));
    // Fills the box and lets the clip cut the excess: a 200 x 100 image in a box of 17 becomes 34
    // x 17 and loses 8.5 on each side.
    const QSizeF filled =
        thumbnail.size().toSizeF().scaled(parts.glyph.size(), Qt::KeepAspectRatioByExpanding);
    painter->drawImage(QRectF(parts.glyph.center() - QPointF(filled.width() / 2, filled.height() / 2),
                              filled),
                       thumbnail);
    painter->restore();
  } else {
    const MinimalGlyph glyph = MinimalRowText::glyph(*item);
    const double g = 0.85 * fs;
    if (glyph == MinimalGlyph::colourSwatch) {
      // Dereferenced without a test, so glyph() may answer colourSwatch only for items whose
      // swatchColour() has a value.
      const QColor colour = *MinimalRowText::swatchColour(*item);
      const QRectF swatch(parts.glyph.center() - QPointF((g + 4) / 2, (g + 4) / 2),
                          QSizeF(g + 4, g + 4));
      painter->fillPath(roundedBox(swatch, 3), colour);
      QColor outline(Qt::gray);
      outline.setAlphaF(0.4);
      painter->setPen(QPen(outline, 0.5));
      painter->drawPath(roundedBox(swatch, 3));
    } else if (glyph != MinimalGlyph::none) {
      // The objectCopy glyph has a fixed tint; the others follow the theme.
      const QColor tint = glyph == MinimalGlyph::objectCopy ? QColor(175, 82, 222) : secondary;
      const int size = std::max(1, qRound(g));
      const QPixmap pixmap = SymbolIcon::pixmap(symbolName(glyph), size, tint, dpr);
      painter->drawPixmap(QRectF(parts.glyph.center() - QPointF(size / 2.0, size / 2.0),
                                 QSizeF(size, size)),
                          pixmap, QRectF(pixmap.rect()));
    }
  }

  // 3. The title on one line: an image's name with its size, else the item's summary.
  painter->setFont(m_titleFont);
  painter->setPen(primary);
  const QFontMetricsF titleMetrics(m_titleFont);
  // An image for which no size is available takes the else branch and shows its summary like other
  // items.
  const auto size = MinimalRowText::isImageLike(*item)
                        ? MinimalRowText::formattedSizeText(*item, m_isScrolling)
                        : std::nullopt;
  if (size) {
    const QString sizeText = QStringLiteral(" \u2022 ") + *size;
    const double sizeWidth = titleMetrics.horizontalAdvance(sizeText);
    // The size text is kept whole and only the name gives way: with a title box of 181 and a size
    // text of 60, the name gets 121. Eliding in the middle keeps its start and end readable.
    const QString name = titleMetrics.elidedText(MinimalRowText::imageDisplayName(*item),
                                                 Qt::ElideMiddle, parts.title.width() - sizeWidth);
    // Measured after eliding, so that the size follows the name as drawn.
    const double nameWidth = titleMetrics.horizontalAdvance(name);
    painter->drawText(parts.title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    QColor faded = primary;
    // Scales the theme's own alpha instead of replacing it, so a colour at 0.8 ends at 0.56.
    faded.setAlphaF(primary.alphaF() * 0.7);
    painter->setPen(faded);
    painter->drawText(parts.title.adjusted(nameWidth, 0, 0, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, sizeText);
  } else {
    const QString title =
        titleMetrics.elidedText(titleText(*item), Qt::ElideRight, parts.title.width());
    painter->drawText(parts.title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
  }

  // 4. The copy time or item number.
  if (!parts.time.isEmpty()) {
    QColor faded = secondary;
    faded.setAlphaF(secondary.alphaF() * 0.7);
    painter->setPen(faded);
    // Has to be the font the text was measured with above, or the text may not fit its column.
    painter->setFont(m_timeFont);
    painter->drawText(parts.time, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, time);
  }
  RowChrome::paintStroke(*painter, frame,
                         RowChrome::borderOverlay(chrome, m_settings, colors, std::nullopt));
  painter->restore();
  // Drawn after restore(), so the marker starts from the painter state the view handed over.
  if (index.data(HistoryListModel::IsDropTargetRole).toBool())
    RowChrome::paintDropTargetMarker(*painter, frame);
}

bool MinimalRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
  // m_gestures is a QPointer, so a destroyed gesture object counts as none and the label takes its
  // clicks again.
  const bool labelTakesClicks = !m_gestures || m_gestures->keepsControlClicks();
  if (event->type() == QEvent::MouseButtonRelease && m_settings.minimalShowCopyTime &&
      labelTakesClicks) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && layout(option.rect).time.contains(mouse->position())) {
      Settings::showItemNumberInsteadOfCopyTime.set(!m_settings.showItemNumberInsteadOfCopyTime);
      // Marks the release as handled, which keeps it from the base class; presses and other
      // buttons still go there.
      return true;
    }
  }
  return QStyledItemDelegate::editorEvent(event, model, option, index);
}
