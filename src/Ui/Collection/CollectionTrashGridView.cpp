// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Collection/CollectionTrashGridView.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "Base/Clock.h"
#include "Base/ImageBytes.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Capture/AppIconCache.h"
#include "History/HistoryCopy.h"
#include "History/HistoryEditing.h"
#include "History/HistoryFeed.h"
#include "Items/ThumbnailCache.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/Kit/CardLayout.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Collection/CollectionGridList.h"
#include "Ui/Collection/CollectionSymbols.h"

namespace {

// Paints trashed clipboard items as cards or rows and turns clicks, keys, buttons and menu entries
// into selection changes, restores, copies and permanent deletions. setItems fills the model and
// the id list that the selection calls work on. The selection lives in a GridSelection held by
// reference, and syncSelection copies it into the delegate, because painting reads only that copy.
// Restores and deletions go to the editing object and leave the shown items alone; these change
// only through setItems. Calls to the editing and copy objects depend on the guarded history
// pointer still being set.
QColor withAlpha(QColor colour, double alpha) {
  colour.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
  return colour;
}

// Without a theme the colours come from the application palette. Only these four fields are filled
// then, so a painter that starts using another one gets the default of ThemeColors.
ThemeColors colorsOf(ThemeManager* theme) {
  if (theme) return theme->colors();
  ThemeColors colors;
  const QPalette palette;
  colors.background = palette.color(QPalette::Base);
  colors.secondaryBackground = palette.color(QPalette::AlternateBase);
  colors.tertiaryBackground = palette.color(QPalette::Window);
  colors.divider = palette.color(QPalette::Mid);
  return colors;
}

}  // namespace

// ---- the cells ----

CollectionTrashDelegate::CollectionTrashDelegate(ThemeManager* theme, QObject* parent)
    : QStyledItemDelegate(parent), m_theme(theme) {
  // Loads the stored values at once, so that the first size hint and paint do not work with the
  // defaults from the header.
  reloadSettings();
}

// The values are cached here because painting would otherwise look them up for each cell. A
// changed setting therefore shows only after the next call, which the view makes in appear().
void CollectionTrashDelegate::reloadSettings() {
  const UserDefaults& d = UserDefaults::standard();
  // At least one line stays visible: a stored 0 becomes 1 instead of giving the preview a height
  // of zero.
  m_maxLines = std::max(1, int(Settings::maxTextPreviewLines.get(d)));
  m_fontSize = Settings::listItemFontSize.get(d);
  // A percentage that the painters divide by 100 and use as opacity: 85 gives an alpha of 0.85, so
  // a higher value means a more solid cell.
  m_transparency = Settings::cellTransparency.get(d);
}

// Only stores the values. The view has to lay the list out again afterwards, as setLayoutStyle
// does, for the new size hints to count.
void CollectionTrashDelegate::setStyle(CollectionListStyle style, double cardWidth) {
  m_style = style;
  m_cardWidth = cardWidth;
}

// Keeps copies and asks for no repaint; syncSelection updates the viewport after calling this.
void CollectionTrashDelegate::setSelection(const QSet<QUuid>& selected,
                                           const std::optional<QUuid>& cursor) {
  m_selected = selected;
  m_cursor = cursor;
}

QString CollectionTrashDelegate::shownSummary(const ClipboardItem& item) {
  return item.isConcealed() ? item.displayContent() : item.summaryText();
}

// The concealed test has to come before the content is read, or the card would show the text that
// its header masks. An item without text content gives an empty string.
QString CollectionTrashDelegate::shownPreview(const ClipboardItem& item) {
  if (item.isConcealed()) return item.displayContent();
  return item.content().value_or(QString());
}

// The first match wins, so images and files are settled before the link and colour tests are
// asked. The result is a wanted name, which paintRow passes through CollectionSymbols::shown
// before drawing.
QString CollectionTrashDelegate::rowSymbol(const ClipboardItem& item) {
  if (item.isImage()) return QStringLiteral("photo");
  if (item.isFile()) return QStringLiteral("doc");
  if (item.cachedIsSingleURL()) return QStringLiteral("link");
  if (item.cachedHexString()) return QStringLiteral("paintpalette");
  return QStringLiteral("doc.text");
}

// The item's stored icon; an icon that does not decode shows none (the identifier is not
// tried then); else the application's icon.
QImage CollectionTrashDelegate::sourceIcon(const ClipboardItem& item) {
  if (item.sourceAppIconData()) return ImageBytes::decode(*item.sourceAppIconData());
  if (item.sourceAppBundleIdentifier())
    return AppIconCache::shared().icon(item.sourceAppBundleIdentifier()->trimmed());
  return {};
}

QSize CollectionTrashDelegate::sizeHint(const QStyleOptionViewItem& option,
                                        const QModelIndex&) const {
  switch (m_style) {
    // Cards are square, and a fractional width is cut off: 200.7 gives 200.
    case CollectionListStyle::card: return QSize(int(m_cardWidth), int(m_cardWidth));
    case CollectionListStyle::minimal: {
      QFont font = option.font;
      font.setPixelSize(int(m_fontSize));
      return QSize(100, QFontMetrics(font).height() + 6);
    }
    case CollectionListStyle::normal: {
      QFont font = option.font;
      font.setPixelSize(int(m_fontSize));
      // Two text lines plus 20, but never less than the 40 pixels of the thumbnail, plus the
      // 8-pixel padding above and below. A line height of 17 gives max(40, 54) + 16 = 70; one of 9
      // gives 40 + 16 = 56.
      return QSize(100, std::max(40, QFontMetrics(font).height() * 2 + 20) + 16);
    }
  }
  return {};
}

void CollectionTrashDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  const ClipboardItemPtr item = index.data(HistoryListModel::ItemRole).value<ClipboardItemPtr>();
  // A row without an item stays blank, since the painters below take a reference and need a real
  // one.
  if (!item) return;
  // The cursor's cell is drawn as selected even when its id is not in the selected set. An empty
  // cursor equals no id.
  const bool selected = m_selected.contains(item->id()) || m_cursor == item->id();
  // The view uses the same painter for its other cells, so the clip, the render hint and the fonts
  // set from here on must be undone by the restore at the end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // Intersecting keeps the clip that the painter already has instead of replacing it.
  painter->setClipRect(option.rect, Qt::IntersectClip);
  if (m_style == CollectionListStyle::card) {
    // QRect::center() rounds down, hence the added 1: a cell from 0 to 199 has its centre at 99,
    // and 99 + 1 - 100 puts a card 200 wide exactly at 0.
    const QRectF card(option.rect.center().x() + 1 - m_cardWidth / 2,
                      option.rect.center().y() + 1 - m_cardWidth / 2, m_cardWidth, m_cardWidth);
    paintCard(*painter, card, *item, selected);
  } else {
    // The pixel taken off at the top and bottom leaves room for the outer half of the 2-pixel
    // selection outline, which the cell's clip would cut off.
    paintRow(*painter, QRectF(option.rect).adjusted(0, 1, 0, -1), *item, selected);
  }
  painter->restore();
}

void CollectionTrashDelegate::paintCard(QPainter& p, const QRectF& rect, const ClipboardItem& item,
                                        bool selected) const {
  const ThemeColors colors = colorsOf(m_theme);
  const QColor text = QPalette().color(QPalette::Text);
  const QColor secondary = withAlpha(text, 0.6);
  QPainterPath shape;
  shape.addRoundedRect(rect.adjusted(2, 2, -2, -2), 12, 12);
  p.fillPath(shape, withAlpha(colors.secondaryBackground, m_transparency / 100));
  p.save();
  // Keeps the square header strip and the preview inside the rounded corners.
  p.setClipPath(shape);
  // The header: icon, summary, age.
  QFont headerFont = p.font();
  headerFont.setPixelSize(11);
  headerFont.setWeight(QFont::Medium);
  const double headerHeight = QFontMetricsF(headerFont).height() + 12;
  const QRectF header(rect.left(), rect.top(), rect.width(), headerHeight);
  p.fillRect(header, withAlpha(colors.tertiaryBackground, 0.5));
  double x = header.left() + 10;
  const QImage icon = sourceIcon(item);
  if (!icon.isNull()) {
    p.drawImage(QRectF(x, header.center().y() - 7, 14, 14), icon);
    // The icon takes 14 pixels and a gap of 6. Without an icon x stays put, and the summary starts
    // at the left margin.
    x += 20;
  }
  QFont ageFont = p.font();
  ageFont.setPixelSize(10);
  const QString age = CardLayout::copyTimeText(item.date(), Clock::shared().now(), true);
  // The age is measured before the summary is placed, because the summary gets only the width that
  // is left.
  const double ageWidth = QFontMetricsF(ageFont).horizontalAdvance(age);
  p.setFont(ageFont);
  p.setPen(secondary);
  p.drawText(QRectF(header.right() - 10 - ageWidth, header.top(), ageWidth, header.height()),
             Qt::AlignVCenter | Qt::AlignRight, age);
  p.setFont(headerFont);
  p.setPen(text);
  // The 16 is the age's right margin of 10 plus a gap of 6. In a header from 0 to 200 with an icon
  // and an age 30 wide, the summary runs from 30 to 154 and the age starts at 160.
  const QRectF summaryRect(x, header.top(), header.right() - 16 - ageWidth - x, header.height());
  // simplified() turns line breaks and runs of spaces into single spaces, so a text of several
  // lines can be elided as one.
  p.drawText(summaryRect, Qt::AlignVCenter | Qt::AlignLeft,
             QFontMetricsF(headerFont).elidedText(shownSummary(item).simplified(), Qt::ElideRight,
                                                  summaryRect.width()));
  // The preview: the picture when its thumbnail is ready, else the file, else the text.
  const QRectF body = QRectF(rect.left(), header.bottom(), rect.width(), rect.bottom() - header.bottom())
                          .adjusted(8, 8, -8, -8);
  // A null thumbnail leads on to the file and text branches, so an image whose thumbnail is not
  // there yet is drawn like other items and not left out.
  const QImage thumbnail = item.isImage() ? ThumbnailCache::shared().cachedThumbnail(item.id()) : QImage();
  if (!thumbnail.isNull()) {
    // The whole picture stays visible: 400 by 200 in a body of 184 by 140 becomes 184 by 92,
    // centred. Smaller pictures are enlarged in the same way.
    const QSizeF fitted = QSizeF(thumbnail.size()).scaled(body.size(), Qt::KeepAspectRatio);
    p.drawImage(QRectF(body.center().x() - fitted.width() / 2, body.center().y() - fitted.height() / 2,
                       fitted.width(), fitted.height()),
                thumbnail);
  } else if (item.isFile()) {
    // The pixmap is requested for the device's pixel ratio and its full rectangle is mapped to 28
    // by 28 logical pixels, so the symbol keeps its size on a scaled display.
    const QPixmap doc = SymbolIcon::pixmap(QStringLiteral("doc"), 28, secondary, p.device()->devicePixelRatioF());
    p.drawPixmap(QRectF(body.center().x() - 14, body.center().y() - 30, 28, 28), doc, doc.rect());
    QFont nameFont = p.font();
    nameFont.setPixelSize(12);
    nameFont.setWeight(QFont::Normal);
    p.setFont(nameFont);
    p.setPen(secondary);
    p.drawText(
        QRectF(body.left(), body.center().y() + 2, body.width(),
               QFontMetricsF(nameFont).height() * 2),
        Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
        item.filename().value_or(QCoreApplication::translate("CollectionTrashDelegate", "File")));
  } else {
    QFont previewFont = p.font();
    previewFont.setPixelSize(int(m_fontSize));
    previewFont.setWeight(QFont::Normal);
    p.setFont(previewFont);
    p.setPen(text);
    const double lineHeight = QFontMetricsF(previewFont).lineSpacing();
    // The lower of the two limits counts: 8 lines of 17 pixels need 136, so a body of 140 is cut
    // to 136, while one of 100 stays at 100. drawText clips what runs past the rectangle.
    const QRectF textRect(body.left(), body.top(), body.width(),
                          std::min(body.height(), lineHeight * m_maxLines));
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shownPreview(item));
  }
  // Drops the rounded clip before the border is drawn, as it would cut away the outer half of the
  // pen.
  p.restore();
  // The border: the selection's, else the divider's.
  QPen pen(selected ? QColor(0, 122, 255) : withAlpha(colors.divider, 0.5), selected ? 4.5 : 1.5);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPath(shape);
}

void CollectionTrashDelegate::paintRow(QPainter& p, const QRectF& rect, const ClipboardItem& item,
                                       bool selected) const {
  const ThemeColors colors = colorsOf(m_theme);
  const bool minimal = m_style == CollectionListStyle::minimal;
  const QColor accent = QPalette().color(QPalette::Highlight);
  const QColor text = QPalette().color(QPalette::Text);
  const QColor secondary = withAlpha(text, 0.6);
  QPainterPath shape;
  shape.addRoundedRect(rect, 6, 6);
  // The selection tint replaces the usual background; it is not laid over it.
  p.fillPath(shape, selected ? withAlpha(accent, 0.2)
                             : withAlpha(colors.secondaryBackground, m_transparency / 100));
  if (selected) p.strokePath(shape, QPen(accent, 2));
  const double padX = minimal ? 6 : 10;
  const double gap = minimal ? 6 : 10;
  const QRectF content = rect.adjusted(padX, minimal ? 3 : 8, -padX, minimal ? -3 : -8);
  double x = content.left();
  const QPixmap symbol =
      SymbolIcon::pixmap(CollectionSymbols::shown(rowSymbol(item)), 14, secondary, p.device()->devicePixelRatioF());
  p.drawPixmap(QRectF(x + 1, content.center().y() - 7, 14, 14), symbol, symbol.rect());
  // The 14-pixel symbol sits in the middle of a slot 16 wide. From here x marks the left edge of
  // the free space, and each part drawn on the left moves it on.
  x += 16 + gap;
  if (!minimal) {
    const QImage icon = sourceIcon(item);
    if (!icon.isNull()) {
      p.drawImage(QRectF(x, content.center().y() - 9, 18, 18), icon);
      x += 18 + gap;
    }
  }
  // The right edge of the text, moved in only when a thumbnail is really drawn, so that a missing
  // one leaves no hole.
  double right = content.right();
  if (!minimal && item.isImage()) {
    const QImage thumbnail = ThumbnailCache::shared().cachedThumbnail(item.id());
    if (!thumbnail.isNull()) {
      const QRectF frame(right - 40, content.center().y() - 20, 40, 40);
      QPainterPath clip;
      clip.addRoundedRect(frame, 4, 4);
      p.save();
      p.setClipPath(clip);
      // Fills the frame and lets the clip crop the rest: 400 by 200 becomes 80 by 40, with 20
      // pixels cut off on either side.
      const QSizeF filled = QSizeF(thumbnail.size()).scaled(frame.size(), Qt::KeepAspectRatioByExpanding);
      p.drawImage(QRectF(frame.center().x() - filled.width() / 2, frame.center().y() - filled.height() / 2,
                         filled.width(), filled.height()),
                  thumbnail);
      // The frame's clip has to go before the text is drawn, or nothing outside the thumbnail
      // would appear.
      p.restore();
      right -= 40 + gap;
    }
  }
  QFont font = p.font();
  font.setPixelSize(int(m_fontSize));
  p.setFont(font);
  p.setPen(text);
  const QFontMetricsF metrics(font);
  const QString summary = shownSummary(item);
  if (minimal) {
    p.drawText(QRectF(x, content.top(), right - x, content.height()), Qt::AlignVCenter | Qt::AlignLeft,
               metrics.elidedText(summary.simplified(), Qt::ElideRight, right - x));
    // A minimal row has a single line and no age.
    return;
  }
  QFont ageFont = p.font();
  ageFont.setPixelSize(11);
  const double ageHeight = QFontMetricsF(ageFont).height();
  // Reserves the bottom for the age and a gap of 2. The summary keeps its line breaks here and
  // wraps, and what does not fit is clipped before it reaches the age.
  const QRectF textRect(x, content.top(), right - x, content.height() - ageHeight - 2);
  p.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, summary);
  p.setFont(ageFont);
  p.setPen(secondary);
  p.drawText(QRectF(x, content.bottom() - ageHeight, right - x, ageHeight), Qt::AlignLeft,
             CardLayout::copyTimeText(item.date(), Clock::shared().now(), false));
}

// ---- the view ----

CollectionTrashGridView::CollectionTrashGridView(HistoryFeed& manager, HistoryEditing& editing,
                                                 HistoryCopy& copyBack, ThemeManager* theme,
                                                 GridSelection& selection, QWidget* parent)
    : QWidget(parent),
      m_manager(&manager),
      m_editing(editing),
      m_copyBack(copyBack),
      m_theme(theme),
      m_selection(selection) {
  setObjectName(QStringLiteral("omniscientTrash"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* header = new QWidget(this);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(12);
  const QColor secondary = palette().color(QPalette::PlaceholderText);
  auto* symbol = new QLabel(header);
  symbol->setPixmap(SymbolIcon::pixmap(QStringLiteral("trash"), 16, secondary, devicePixelRatioF()));
  row->addWidget(symbol);
  auto* title = new QLabel(tr("Trash"), header);
  QFont headline = title->font();
  headline.setBold(true);
  title->setFont(headline);
  row->addWidget(title);
  m_count = new QLabel(header);
  m_count->setObjectName(QStringLiteral("omniscientTrashCount"));
  row->addWidget(m_count);
  row->addStretch(1);
  const auto button = [&](const QString& text, const QString& icon) {
    auto* b = new QToolButton(header);
    b->setText(text);
    b->setAccessibleName(text);
    b->setIcon(QIcon(SymbolIcon::pixmap(CollectionSymbols::shown(icon), 14,
                                        palette().color(QPalette::WindowText), devicePixelRatioF())));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    // A click on a header button leaves the keyboard focus where it was, so the list goes on
    // receiving the keys.
    b->setFocusPolicy(Qt::NoFocus);
    row->addWidget(b);
    return b;
  };
  m_restoreAll = button(tr("Restore All"), QStringLiteral("arrow.uturn.backward"));
  m_restoreAll->setObjectName(QStringLiteral("omniscientTrashRestoreAll"));
  m_empty = button(tr("Empty Trash"), QStringLiteral("trash.slash"));
  connect(m_restoreAll, &QToolButton::clicked, this, &CollectionTrashGridView::restoreAllFromTrash);
  connect(m_empty, &QToolButton::clicked, this, &CollectionTrashGridView::emptyTrash);
  layout->addWidget(header);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  layout->addWidget(line);

  // The order of the pages matters: setItems switches by index, with 0 for the empty state and 1
  // for the list.
  m_body = new QStackedWidget(this);
  auto* empty = new QWidget(m_body);
  auto* emptyLayout = new QVBoxLayout(empty);
  emptyLayout->addStretch(1);
  auto* bin = new QLabel(empty);
  bin->setAlignment(Qt::AlignCenter);
  bin->setPixmap(SymbolIcon::pixmap(QStringLiteral("trash"), 48, withAlpha(secondary, 0.4), devicePixelRatioF()));
  emptyLayout->addWidget(bin);
  auto* message = new QLabel(tr("The trash is empty"), empty);
  message->setObjectName(QStringLiteral("omniscientTrashEmpty"));
  message->setAlignment(Qt::AlignCenter);
  QFont big = message->font();
  big.setPointSizeF(big.pointSizeF() * 1.3);
  message->setFont(big);
  emptyLayout->addWidget(message);
  emptyLayout->addStretch(1);
  m_body->addWidget(empty);
  m_list = new CollectionGridList(HistoryListModel::IdRole, m_body);
  m_list->setObjectName(QStringLiteral("omniscientTrashList"));
  m_list->setAccessibleName(tr("Trash"));
  m_model = new CollectionItemsModel(this);
  m_list->setModel(m_model);
  // setItemDelegate does not take ownership, so the list is made the parent to have the delegate
  // deleted with it.
  m_delegate = new CollectionTrashDelegate(theme, m_list);
  m_list->setItemDelegate(m_delegate);
  m_body->addWidget(m_list);
  layout->addWidget(m_body, 1);
  // An invalid index gives a null item, which handleItemTap and contextMenu both turn away.
  const auto itemAt = [](const QModelIndex& index) {
    return index.data(HistoryListModel::ItemRole).value<ClipboardItemPtr>();
  };
  m_list->onClick = [this, itemAt](const QModelIndex& index, Qt::KeyboardModifiers modifiers) {
    handleItemTap(itemAt(index), modifiers);
  };
  m_list->onContextMenu = [this, itemAt](const QModelIndex& index, const QPoint& pos) {
    QMenu* menu = contextMenu(itemAt(index), this);
    if (!menu) return;
    // popup() returns at once, so the menu has to delete itself when closed; otherwise each one
    // would stay until the view goes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(pos);
  };
  // Starts in the empty state. It must come last, since setItems touches the model, the count,
  // both buttons and the stack.
  setItems({});
}

// m_items and m_ids are filled together, so a row means the same item in both. The pointers in the
// list must not be null, as each id is read here. The selection is left as it is.
void CollectionTrashGridView::setItems(const ClipboardItemList& items) {
  m_items = items;
  m_ids.clear();
  for (const ClipboardItemPtr& item : items) m_ids.append(item->id());
  m_model->setItems(items);
  m_count->setText(QStringLiteral("(%1)").arg(items.size()));
  m_restoreAll->setVisible(!items.isEmpty());
  m_empty->setVisible(!items.isEmpty());
  m_body->setCurrentIndex(items.isEmpty() ? 0 : 1);
}

void CollectionTrashGridView::setLayoutStyle(CollectionListStyle style, double cardMinWidth,
                                             double cardSpacing) {
  m_style = style;
  // The delegate gets the new style before the list is laid out, because the size hints depend on
  // it.
  m_delegate->setStyle(style, cardMinWidth);
  switch (style) {
    case CollectionListStyle::card: m_list->setCardLayout(cardMinWidth, cardSpacing); break;
    case CollectionListStyle::normal: m_list->setRowLayout(4, true); break;
    case CollectionListStyle::minimal: m_list->setRowLayout(1, true); break;
  }
}

ClipboardItemPtr CollectionTrashGridView::itemWithId(const QUuid& id) const {
  const qsizetype row = m_ids.indexOf(id);
  return row >= 0 ? m_items.at(row) : ClipboardItemPtr();
}

// To be called after each change of the selection. The delegate is updated before the repaint, and
// the signal goes out last, when the view already shows the new state.
void CollectionTrashGridView::syncSelection() {
  m_delegate->setSelection(m_selection.selected(), m_selection.cursor());
  if (const std::optional<QUuid> target = m_selection.takeScrollTarget())
    m_list->scrollToCentre(*target, false);
  m_list->viewport()->update();
  emit selectionChanged();
}

void CollectionTrashGridView::appear() {
  m_delegate->reloadSettings();
  m_selection.resetViewState();
  // Follows the reset, so that what appear sets up is not cleared again.
  m_selection.appear(m_ids);
  syncSelection();
  QPointer<CollectionGridList> list(m_list);
  // The timer is dropped if the view is destroyed first. The visibility test keeps a list that was
  // hidden during the delay from taking the focus.
  QTimer::singleShot(kFocusDelayMs, this, [list] {
    if (list && list->isVisible()) list->setFocus(Qt::OtherFocusReason);
  });
}

// Returns true for a key that is used up here, even when it had nothing to act on, and false for
// one the caller may handle.
bool CollectionTrashGridView::handleKey(QKeyEvent* event) {
  // Only Shift affects the arrows; Ctrl is passed on as not pressed.
  const GridModifiers modifiers{event->modifiers().testFlag(Qt::ShiftModifier), false};
  const auto move = [&](GridDirection direction) {
    // The column count is asked for at each key press, since it can change with the width of the
    // window.
    m_selection.move(direction, m_ids, m_list->columnCount(), m_style == CollectionListStyle::card,
                     modifiers);
    syncSelection();
    return true;
  };
  switch (event->key()) {
    case Qt::Key_Up: return move(GridDirection::up);
    case Qt::Key_Down: return move(GridDirection::down);
    case Qt::Key_Left: return move(GridDirection::left);
    case Qt::Key_Right: return move(GridDirection::right);
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (m_selection.cursor() && m_manager) m_editing.restoreFromTrash(*m_selection.cursor());
      return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
      // The neighbour takes the selection before the item goes.
      const QList<QUuid> targets = m_selection.deleteTargets(m_ids);
      syncSelection();
      // The ids were collected into a list of their own, so the loop is not disturbed if a
      // deletion leads to setItems and m_ids is refilled.
      if (m_manager)
        for (const QUuid& id : targets) m_editing.deleteFromTrashPermanently(id);
      return true;
    }
    case Qt::Key_A:
      // A plain A is not used up, only Ctrl+A.
      if (!event->modifiers().testFlag(Qt::ControlModifier)) return false;
      m_selection.selectAll(m_ids);
      syncSelection();
      return true;
    // Used up without any effect.
    case Qt::Key_Space: return true;
    default: return false;
  }
}

void CollectionTrashGridView::handleItemTap(const ClipboardItemPtr& item, Qt::KeyboardModifiers keys) {
  if (!item) return;
  // The ids are passed in shown order along with the modifiers, here with the real state of Ctrl,
  // unlike for the arrow keys.
  m_selection.tap(item->id(), m_ids,
                  {keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::ControlModifier)});
  syncSelection();
}

void CollectionTrashGridView::restoreAllFromTrash() {
  if (!m_manager) return;
  // Newest batch first, each at the places its items had.
  for (int batch = 0; m_editing.canUndo() && batch <= HistoryEditing::maxUndoStackSize; ++batch)
    m_editing.undoLastDeletion();
}

void CollectionTrashGridView::emptyTrash() {
  // The trash consists of the deletions that can still be undone, so dropping the undo stack
  // empties it, and nothing can be restored afterwards.
  if (m_manager) m_editing.emptyUndoStack();
}

// Returns null without an item or a history. The caller shows the menu and sees to its deletion,
// as the list's onContextMenu does.
QMenu* CollectionTrashGridView::contextMenu(const ClipboardItemPtr& item, QWidget* parent) {
  if (!item || !m_manager) return nullptr;
  auto* menu = new QMenu(parent);
  const QColor text = palette().color(QPalette::WindowText);
  const auto icon = [&](const QString& name) {
    return QIcon(SymbolIcon::pixmap(CollectionSymbols::shown(name), 14, text, devicePixelRatioF()));
  };
  // The actions capture these copies and not the view. The two plain pointers are used only after
  // the guarded history pointer has been tested, since they cannot tell on their own whether their
  // objects still exist.
  QPointer<HistoryFeed> manager(m_manager);
  HistoryEditing* editing = &m_editing;
  HistoryCopy* copyBack = &m_copyBack;
  const QUuid id = item->id();
  // The id is captured, and the menu serves as the context object, so the connection ends with the
  // menu.
  menu->addAction(icon(QStringLiteral("arrow.uturn.backward")), tr("Restore"), menu,
                  [manager, editing, id] {
                    if (manager) editing->restoreFromTrash(id);
                  });
  menu->addAction(icon(QStringLiteral("doc.on.doc")), tr("Copy"), menu,
                  [manager, copyBack, item] {
                    if (!manager) return;
                    copyBack->copyItemToPasteboard(item);
                    // Copying alone is silent here; the sound is requested separately, after the
                    // copy.
                    manager->playCopySound();
                  });
  menu->addSeparator();
  menu->addAction(icon(QStringLiteral("xmark.bin")), tr("Delete Permanently"), menu,
                  [manager, editing, id] {
                    if (manager) editing->deleteFromTrashPermanently(id);
                  });
  return menu;
}
