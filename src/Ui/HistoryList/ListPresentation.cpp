// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/ListPresentation.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QTimer>

#include "Actions/ItemCopyAction.h"
#include "Base/Clock.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Categories/CategoryManager.h"
#include "History/HistoryFeed.h"
#include "History/HistoryPaste.h"
#include "Items/ThumbnailCache.h"
#include "LinkPreview/LinkPreviewRepair.h"
#include "Ui/HistoryList/CardListDelegate.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/HistoryList/ItemRowDelegate.h"
#include "Ui/HistoryList/MinimalRowDelegate.h"
#include "Ui/Kit/CardBackgroundMaterial.h"
#include "Ui/Kit/ThemeManager.h"

// Gathers what the rows of one history view are drawn with and pushes it to that view's delegates.
// attach() applies the current state at once and remembers the delegate; later changes of
// settings, theme, copy feedback or paste order arrive as signals and go out to the remembered
// delegates, followed by a repaint. Delegates and owners are held through QPointer, so one that
// was destroyed is skipped. Lists with delegates of their own register through follow() and are
// called back on setting and theme changes.
ListPresentation::ListPresentation(UserDefaults& defaults, Sources sources,
                                   RenderingConfiguration::LayoutType layout, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_sources(sources),
      m_layout(layout),
      m_config(readConfiguration(defaults, layout)),
      m_cellTransparency(Settings::cellTransparency.get(defaults)) {
  connect(&defaults, &UserDefaults::valueChanged, this, &ListPresentation::readSettings);
  if (m_sources.themes)
    connect(m_sources.themes, &ThemeManager::themeChanged, this, &ListPresentation::applyTheme);
  if (HistoryFeed* history = m_sources.history) {
    connect(history, &HistoryFeed::pasteModeChanged, this, &ListPresentation::applyCopyFeedback);
    connect(history, &HistoryFeed::sequentialPasteIndexChanged, this,
            &ListPresentation::applyCopyFeedback);
    CategoryManager& categories = CategoryManager::shared();
    connect(&categories, &CategoryManager::categoriesChanged, this, &ListPresentation::repaint);
    connect(&categories, &CategoryManager::settingsChanged, this, &ListPresentation::repaint);
  }
  // Both setters get the pointer that is already stored; they are called for the signal
  // connections they make.
  setLinkRepair(m_sources.linkRepair);
  setCopyFeedback(m_sources.copyFeedback);
}

void ListPresentation::setLinkRepair(LinkPreviewRepair* repair) {
  // Without this, a replaced repair would go on refreshing rows. On the first call the handle is
  // empty and nothing happens.
  disconnect(m_repairConnection);
  m_sources.linkRepair = repair;
  if (repair)
    m_repairConnection =
        connect(repair, &LinkPreviewRepair::itemChanged, this, [this](const QUuid& id) {
          for (const RowDelegate& row : m_rows)
            if (row.delegate) row.delegate->refreshItem(id);
        });
  for (const RowDelegate& row : m_rows)
    if (row.delegate) apply(*row.delegate, row.adjust);
}

// Only one id flashes at a time. When B is flashed while A still shows, m_flash becomes B, and A's
// timer then finds another id and leaves B's flash alone.
void ListPresentation::flash(const QUuid& id) {
  m_flash = id;
  applyCopyFeedback();
  QPointer<ListPresentation> self(this);
  Clock::shared().callAfter(ItemCopyAction::kFlashDurationMs, this, [self, id] {
    if (!self || self->m_flash != id) return;
    self->m_flash.reset();
    self->applyCopyFeedback();
  });
}

RenderingConfiguration ListPresentation::readConfiguration(const UserDefaults& d,
                                                           RenderingConfiguration::LayoutType layout) {
  RenderingConfiguration c;
  c.layoutType = layout;
  // The clamp runs on the 64-bit value before the cast, so a huge setting cannot wrap: 0 gives 1
  // line and 5000 gives 100.
  c.maxTextPreviewLines =
      int(std::clamp<qint64>(Settings::maxTextPreviewLines.get(d), 1, 100));
  c.enableRichTextDisplay = Settings::enableRichTextDisplay.get(d);
  c.maskPasswordsFromPasswordManagers = Settings::maskPasswordsFromPasswordManagers.get(d);
  c.showSourceAppIcon = Settings::showSourceAppIcon.get(d);
  c.sourceAppIconSize = Settings::sourceAppIconSize.get(d);
  c.showCopyTime = Settings::showCopyTime.get(d);
  c.showItemNumberInsteadOfCopyTime =
      Settings::showItemNumberInsteadOfCopyTime.get(d);
  c.enableHotkeyPaste = Settings::enableHotkeyPaste.get(d);
  c.isMinimalListStyle = Settings::useMinimalListStyle.get(d);
  c.isSuperCompact = Settings::minimalSuperCompact.get(d);
  c.useFixedCardHeight = Settings::useFixedCardHeight.get(d);
  return c;
}

// The view's own flash hides the copy action's id until its timer clears it; after that the
// action's id counts again.
std::optional<QUuid> ListPresentation::recentlyCopiedId() const {
  if (m_flash) return m_flash;
  return m_sources.copyFeedback ? m_sources.copyFeedback->recentlyCopiedItemId() : std::nullopt;
}

// There is a next item only in sequential mode, with both the history and its pastes set; an
// exhausted or empty sequence gives none.
std::optional<QUuid> ListPresentation::nextSequentialId() const {
  const HistoryFeed* history = m_sources.history;
  if (!history || !m_sources.pastes || history->pasteMode() != HistoryModes::PasteMode::sequential)
    return std::nullopt;
  const ClipboardItemPtr next = m_sources.pastes->currentSequentialItem();
  return next ? std::optional<QUuid>(next->id()) : std::nullopt;
}

std::optional<Category> ListPresentation::categoryOf(const ClipboardItem& item) const {
  if (!m_sources.history) return std::nullopt;
  CategoryManager& categories = CategoryManager::shared();
  // A stored category id decides alone: the smart category is not tried, even when the lookup
  // finds nothing for that id.
  if (item.categoryId()) return categories.findCategory(*item.categoryId());
  // The detected smart category is remembered in the item (a cache of the item's own).
  return categories.smartCategoryForItem(const_cast<ClipboardItem&>(item));
}

ListPresentation::Look ListPresentation::look() const {
  Look look;
  if (const ThemeManager* themes = m_sources.themes) {
    look.theme = themes->currentTheme();
    look.colors = themes->colors();
    look.scheme = themes->colorScheme();
  }
  look.cellTransparency = m_cellTransparency;
  return look;
}

void ListPresentation::follow(QObject* owner, std::function<void(const ListPresentation&)> apply) {
  if (!owner || !apply) return;
  // The first call comes before the follower is stored, so it has its starting state even if
  // nothing ever changes.
  apply(*this);
  m_followers.append({owner, std::move(apply)});
}

void ListPresentation::notifyFollowers() {
  m_followers.removeIf([](const Follower& follower) { return !follower.owner; });
  // A follower may add another one while it is told.
  const QList<Follower> followers = m_followers;
  // The owner is tested again here because a follower called earlier in this loop may have
  // destroyed it.
  for (const Follower& follower : followers)
    if (follower.owner) follower.apply(*this);
}

void ListPresentation::setCopyFeedback(ItemCopyAction* copyFeedback) {
  disconnect(m_copyConnection);
  m_sources.copyFeedback = copyFeedback;
  if (copyFeedback)
    m_copyConnection = connect(copyFeedback, &ItemCopyAction::recentlyCopiedItemIdChanged, this,
                               &ListPresentation::applyCopyFeedback);
  applyCopyFeedback();
}

void ListPresentation::attach(ItemRowDelegate* delegate, Adjustment adjust) {
  if (!delegate) return;
  // This has to come before the append, which moves the adjustment away. The adjustment is stored
  // because each later change starts from the shared configuration and must be adjusted again.
  apply(*delegate, adjust);
  m_rows.append({delegate, std::move(adjust)});
}

void ListPresentation::attach(CardListDelegate* delegate, Adjustment adjust) {
  if (!delegate) return;
  // The content delegate joins the row delegates and gets configuration, theme and link repairs
  // through them. The card delegate itself is given only the category lookup and the flash.
  attach(&delegate->content(), std::move(adjust));
  apply(*delegate);
  m_cards.append(delegate);
}

void ListPresentation::attach(MinimalRowDelegate* delegate) {
  if (!delegate) return;
  delegate->setThumbnailProvider(
      [](const QUuid& id) { return ThumbnailCache::shared().cachedThumbnail(id); });
  apply(*delegate);
  m_minimal.append(delegate);
}

// With themeOnly just the palette and the card opacity are handed over, and configuration,
// category lookup, flash and repairs stay as they are.
void ListPresentation::apply(ItemRowDelegate& delegate, const Adjustment& adjust, bool themeOnly) {
  if (!themeOnly) {
    // The adjustment works on a copy, so what one view changes for its cells does not reach
    // m_config or the other delegates.
    RenderingConfiguration config = m_config;
    if (adjust) adjust(config);
    // Scrolling is the view's to say.
    config.isScrolling = delegate.configuration().isScrolling;
    // The scrolling flag was taken over above, so a scrolling delegate does not look changed here;
    // an equal configuration is not set again.
    if (!(config == delegate.configuration())) delegate.setConfiguration(config);
    delegate.setCategoryLookup([this](const ClipboardItem& item) { return categoryOf(item); });
    delegate.setRecentlyCopiedId(recentlyCopiedId());
    delegate.setNextSequentialId(nextSequentialId());
    if (LinkPreviewRepair* repair = m_sources.linkRepair) {
      // The delegate keeps these functions and may outlive the repair object; the guard then turns
      // the calls into nothing.
      QPointer<LinkPreviewRepair> guard(repair);
      delegate.setLinkRepair(
          [guard](const ClipboardItemPtr& item, const QString& url) {
            if (guard) guard->hydrate(item, url);
          },
          [guard](const ClipboardItemPtr& item, const QString& text) {
            if (guard) guard->fixOrphan(item, text);
          });
    }
  }
  if (const ThemeManager* themes = m_sources.themes)
    delegate.setTheme(themes->currentTheme(), themes->colors(), themes->colorScheme());
  else
    delegate.setTheme(AppTheme::system, ThemeColors::defaultPalette(ColorScheme::light),
                      ColorScheme::light);
  delegate.setCellTransparency(m_cellTransparency);
}

void ListPresentation::apply(CardListDelegate& delegate) {
  delegate.setCategoryLookup([this](const ClipboardItem& item) { return categoryOf(item); });
  delegate.setRecentlyCopiedId(recentlyCopiedId());
}

void ListPresentation::apply(MinimalRowDelegate& delegate) {
  delegate.setEnableHotkeyPaste(m_config.enableHotkeyPaste);
  delegate.setColors(m_sources.themes ? m_sources.themes->colors()
                                      : ThemeColors::defaultPalette(ColorScheme::light));
}

// Runs for a change of any setting. The opacity is handled by its key because the configuration
// does not hold it, and the followers are told before the comparison below, which returns early
// when none of the configuration's fields changed.
void ListPresentation::readSettings(const QString& key) {
  if (key == Settings::cellTransparency.key()) {
    const double cell = Settings::cellTransparency.get(m_defaults);
    if (cell != m_cellTransparency) {
      m_cellTransparency = cell;
      for (const RowDelegate& row : m_rows)
        if (row.delegate) row.delegate->setCellTransparency(cell);
      repaint();
    }
  }
  // The lists of their own read more settings than the configuration holds.
  notifyFollowers();
  const RenderingConfiguration fresh = readConfiguration(m_defaults, m_layout);
  if (fresh == m_config) return;
  m_config = fresh;
  for (const RowDelegate& row : m_rows)
    if (row.delegate) apply(*row.delegate, row.adjust);
  for (const QPointer<MinimalRowDelegate>& minimal : m_minimal)
    if (minimal) apply(*minimal);
  repaint();
  emit changed();
}

void ListPresentation::applyTheme() {
  // A theme change leaves the configuration alone, so the rows take the short path.
  for (const RowDelegate& row : m_rows)
    if (row.delegate) apply(*row.delegate, row.adjust, true);
  for (const QPointer<MinimalRowDelegate>& minimal : m_minimal)
    if (minimal) apply(*minimal);
  notifyFollowers();
  repaint();
  emit changed();
}

void ListPresentation::applyCopyFeedback() {
  // Both ids are worked out once, so every delegate shows the same state. A card's content
  // delegate is among m_rows, and the second loop reaches the card delegate around it.
  const std::optional<QUuid> copied = recentlyCopiedId();
  const std::optional<QUuid> next = nextSequentialId();
  for (const RowDelegate& row : m_rows) {
    if (!row.delegate) continue;
    row.delegate->setRecentlyCopiedId(copied);
    row.delegate->setNextSequentialId(next);
  }
  for (const QPointer<CardListDelegate>& card : m_cards)
    if (card) card->setRecentlyCopiedId(copied);
  repaint();
}

// Finds each view as the parent of its delegate. A card's content delegate has the card delegate
// as parent, so the cast fails for it and its view is reached through m_cards. A delegate without
// a view as parent is skipped.
void ListPresentation::repaint() {
  const auto update = [](QObject* delegate) {
    if (auto* view = qobject_cast<QAbstractItemView*>(delegate ? delegate->parent() : nullptr))
      view->viewport()->update();
  };
  for (const RowDelegate& row : m_rows) update(row.delegate);
  for (const QPointer<CardListDelegate>& card : m_cards) update(card);
  for (const QPointer<MinimalRowDelegate>& minimal : m_minimal) update(minimal);
}

QSet<QUuid> ListPresentation::visibleIds(const QAbstractItemView* view) {
  QSet<QUuid> ids;
  const QAbstractItemModel* model = view ? view->model() : nullptr;
  // A hidden view has no visible rows, so the empty set tells its delegates that nothing is on
  // screen.
  if (!model || !view->isVisible()) return ids;
  const QRect area = view->viewport()->rect();
  for (int row = 0, count = model->rowCount(); row < count; ++row) {
    const QModelIndex index = model->index(row, 0);
    // Both rectangles are in viewport coordinates; a row cut off by the edge still counts as
    // visible.
    if (!view->visualRect(index).intersects(area)) continue;
    const QUuid id = index.data(HistoryListModel::IdRole).toUuid();
    if (!id.isNull()) ids.insert(id);
  }
  return ids;
}

// Each change restarts the 100 ms countdown, so changes at 0, 60 and 120 ms lead to one pass at
// 220 ms, and steady scrolling puts the pass off until it pauses. The timer is a child of the view
// and goes with it.
void ListPresentation::trackVisibleRows(QAbstractItemView* view) {
  if (!view) return;
  // One pass a moment after the last change, not one per scrolled pixel.
  auto* timer = new QTimer(view);
  timer->setSingleShot(true);
  timer->setInterval(100);
  QPointer<QAbstractItemView> guard(view);
  connect(timer, &QTimer::timeout, this, [this, guard] {
    if (guard) refreshVisibleRows(guard);
  });
  const auto later = [timer] { timer->start(); };
  connect(view->verticalScrollBar(), &QScrollBar::valueChanged, timer, later);
  connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, timer, later);
  // The connections are made to the model the view has now, so the model must be set before this
  // call.
  if (QAbstractItemModel* model = view->model()) {
    connect(model, &QAbstractItemModel::modelReset, timer, later);
    connect(model, &QAbstractItemModel::rowsInserted, timer, later);
    connect(model, &QAbstractItemModel::rowsRemoved, timer, later);
    connect(model, &QAbstractItemModel::layoutChanged, timer, later);
  }
}

void ListPresentation::refreshVisibleRows(QAbstractItemView* view) {
  // Only the delegates drawing in this view: another view's rows are its own.
  const QSet<QUuid> shown = visibleIds(view);
  for (const RowDelegate& row : m_rows) {
    if (!row.delegate) continue;
    QObject* owner = row.delegate->parent();
    // A card's content delegate belongs to the card delegate, which belongs to the view.
    if (owner != view && !(owner && owner->parent() == view)) continue;
    // The set replaces nothing in other views: delegates whose parent chain does not lead to this
    // view were skipped above.
    row.delegate->rowStates().setVisible(shown);
  }
}
