// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/CardListDelegate.h"

#include <QPainter>
#include <cmath>

#include "Base/UserDefaults.h"
#include "Media/AudioPlayerManager.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/Kit/TitleBarItemId.h"

// Measures and paints the cards of a list view, handing the drawing to a CardPainter and the inner
// content to an ItemRowDelegate. cardFor() gathers the state of one card, and sizeHint(), paint()
// and CardInteraction's hit tests all build on it, so what is drawn and what is clicked agree.
// Measured heights are cached per item; changes of settings or layout mode clear them and emit
// layoutChanged(), upon which the view has to lay out again. Settings follow the user defaults
// until setSettings() is called, after which the given ones stay.
CardListDelegate::CardListDelegate(QObject* parent)
    : CardListDelegate(ItemRowDelegate::Sources{}, parent) {}

CardListDelegate::CardListDelegate(ItemRowDelegate::Sources sources, QObject* parent)
    : QStyledItemDelegate(parent),
      m_content(new ItemRowDelegate(std::move(sources), this)),
      m_painter(*m_content) {
  m_painter.setSettings(EnhancedClipboardCardSettings::forHistoryTab(UserDefaults::standard()));
  m_painter.setChangedCallback([this] { emit layoutChanged(); });
  m_settingsObserver = NotificationCenter::defaultCenter().addObserver(
      UserDefaults::didChangeNotification(), this,
      [this](const Notification&) { refreshSettings(); });
  // A new button order shows on every card at once.
  m_orderObserver = NotificationCenter::defaultCenter().addObserver(
      TitleBarItemIds::kOrderDidChange, this, [this](const Notification&) { emit layoutChanged(); });
  connect(m_content, &ItemRowDelegate::rowChanged, this, [this](const QUuid& id) {
    // Only this item's height is dropped; the others remain valid, unlike after a layout change of
    // the content below.
    m_heights.remove(id);
    emit layoutChanged();
  });
  connect(m_content, &ItemRowDelegate::layoutChanged, this, [this] { forgetHeights(); });
  // Audio cards' play buttons follow the shared player (not its position ticks).
  if (AudioPlayerManager* player = AudioPlayerManager::shared()) {
    // The player also signals its position ticks, so its visible state is folded into one string
    // and compared with the last. Going from playing to paused turns "…|1|0|" into "…|0|0|" and
    // repaints; a mere tick leaves the string equal and ends here.
    connect(player, &AudioPlayerManager::changed, this, [this, player, last = QString()]() mutable {
      const QString now = QStringLiteral("%1|%2|%3|%4")
                              .arg(player->currentURL().value_or(QUrl()).toString())
                              .arg(player->isPlaying())
                              .arg(player->isLoading())
                              .arg(player->error().value_or(QString()));
      if (now == last) return;
      last = now;
      emit layoutChanged();
    });
  }
}

EnhancedClipboardCardSettings CardListDelegate::settingsFromStore() const {
  return EnhancedClipboardCardSettings::forHistoryTab(UserDefaults::standard());
}

// Runs on each change of the user defaults, most of which need not concern the cards. The
// comparison keeps unrelated changes from discarding all heights.
void CardListDelegate::refreshSettings() {
  if (m_settingsGiven) return;
  const auto fresh = settingsFromStore();
  if (fresh == m_painter.settings()) return;
  m_painter.setSettings(fresh);
  forgetHeights();
}

void CardListDelegate::forgetHeights() {
  m_heights.clear();
  emit layoutChanged();
}

void CardListDelegate::setSettings(const EnhancedClipboardCardSettings& settings) {
  // Set before the comparison, so that even settings equal to the present ones stop the delegate
  // from following the store.
  m_settingsGiven = true;
  if (settings == m_painter.settings()) return;
  m_painter.setSettings(settings);
  forgetHeights();
}

void CardListDelegate::setLayoutMode(const CardLayout::Mode& mode) {
  if (mode == m_mode) return;
  m_mode = mode;
  forgetHeights();
}

// Heights are kept: the start and end of scrolling do not trigger a new layout.
void CardListDelegate::setScrolling(bool scrolling) {
  m_scrolling = scrolling;
  m_content->setScrolling(scrolling);
}

// Painting, hit tests and drags all take the card's corner from here; a different offset in one of
// them would shift the buttons away from their picture.
QPointF CardListDelegate::cardOrigin(const QRect& rowRect) const {
  return QPointF(rowRect.left() + kHorizontalMargin, rowRect.top() + kVerticalMargin);
}

CardPainter::Card CardListDelegate::cardFor(const QModelIndex& index, const QRect& rowRect,
                                            bool selected) const {
  CardPainter::Card card;
  card.item = HistoryListModel::displayItem(index);
  // Never below 1, even for a row narrower than its two margins.
  card.cardWidth = std::max(1, rowRect.width() - 2 * kHorizontalMargin);
  card.mode = m_mode;
  card.rowIndex = index.row();
  card.isScrolling = m_scrolling;
  if (card.item) {
    // Either source is enough: the view's own selection or the set of selected ids.
    card.isSelected = selected || m_selected.contains(card.item->id());
    card.wasRecentlyCopied = m_recentlyCopied == card.item->id();
    // The category lookup is skipped during scrolling, so the card then has none set here.
    if (!m_scrolling && m_categoryLookup) card.category = m_categoryLookup(*card.item);
  }
  // Runs last, so it can override what was set above, and also for a card without an item; the
  // callback has to check card.item itself.
  if (m_options) m_options(card);
  return card;
}

QSize CardListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int width = option.rect.width() > 0 ? option.rect.width() : 360;
  const ClipboardItemPtr item = HistoryListModel::displayItem(index);
  if (!item) return QSize(width, 0);
  const auto cached = m_heights.constFind(item->id());
  // A height holds only for the same revision of the item at the same width; an edit or a resized
  // list leads to a new measurement that replaces the entry.
  if (cached != m_heights.constEnd() && cached->revision == item->revision() && cached->width == width)
    return QSize(width, cached->height);
  const CardPainter::Card card = cardFor(index, QRect(0, 0, width, 0), false);
  // Rounded up so the card is not cut off: a height of 100.2 takes 101 pixels, plus the margin
  // above and below.
  const int height = int(std::ceil(m_painter.height(card))) + 2 * kVerticalMargin;
  // The heights of items that left the list are not asked for again: once the table holds well
  // more entries than the list has rows, it starts anew (the rows in view are measured again).
  if (m_heights.size() > 2 * qsizetype(index.model()->rowCount()) + kSpareHeights) m_heights.clear();
  // Inserted after the possible clearing, so the height just measured survives it.
  m_heights.insert(item->id(), CachedHeight{item->revision(), width, height});
  return QSize(width, height);
}

void CardListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  CardPainter::Card card =
      cardFor(index, option.rect, option.state.testFlag(QStyle::State_Selected));
  if (!card.item) return;
  // The card fills its cell and stays inside it, also while the list has yet to take a new
  // height of it (a picture that just decoded): a card taller than its cell would leave bits of
  // its border on the next card, which nothing repaints.
  if (!card.mode.square && !card.mode.height) {
    // The padding must be taken with the old mode, before it is replaced. For a cell of 120 with
    // margins of 4 and a padding of 10, the content gets 120 - 8 - 20 = 92. Square cards and those
    // of fixed height skip this.
    const double padding = CardLayout::verticalPadding(card.mode, m_painter.settings());
    const double room = option.rect.height() - 2 * kVerticalMargin - 2 * padding;
    if (room > 0) card.mode = CardLayout::Mode::adaptive(room);
  }
  painter->save();
  painter->setClipRect(option.rect, Qt::IntersectClip);
  m_painter.paint(*painter, cardOrigin(option.rect), card);
  painter->restore();
  // Drawn after restore(), so the marker lies on top of the card and is not subject to the clip
  // set for it.
  if (index.data(HistoryListModel::IsDropTargetRole).toBool())
    RowChrome::paintDropTargetMarker(*painter, QRectF(option.rect));
}
