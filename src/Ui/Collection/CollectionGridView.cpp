// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/HistoryCopy.h"
#include "Ui/Collection/CollectionGridView.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "Actions/SnippetLibrary.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Categories/CategoryManager.h"
#include "History/HistoryEditing.h"
#include "History/HistoryFeed.h"
#include "Items/AppNotifications.h"
#include "LinkPreview/LinkPreviewImageCache.h"
#include "Media/TextToSpeechManager.h"
#include "Ui/Dialogs/DialogReveal.h"
#include "Ui/Dialogs/EditTextWindow.h"
#include "Ui/Dialogs/SplitDialog.h"
#include "Ui/HistoryList/CardListDelegate.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/HistoryList/ItemDragCoordinator.h"
#include "Ui/HistoryList/ItemRowDelegate.h"
#include "Ui/HistoryList/MinimalRowDelegate.h"
#include "Ui/Kit/EnhancedClipboardCardSettings.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/HistoryList/ContainerDragCoordinator.h"
#include "Ui/HistoryList/DragReorderCoordinator.h"
#include "Ui/Collection/CollectionGridList.h"
#include "Ui/Collection/CollectionItemSnippets.h"
#include "Ui/Preview/QuickLookPreview.h"
#include "Ui/Root/RootItemDialogs.h"

// ---- the cells ----

CollectionItemDelegate::CollectionItemDelegate(CategoryManager* categories, QObject* parent)
    : QStyledItemDelegate(parent),
      m_cards(new CardListDelegate(this)),
      m_minimal(new MinimalRowDelegate(this)) {
  // The delegate draws all three styles: `m_cards` paints the square cards, its `content()` the
  // normal rows, and `m_minimal` the minimal rows. The square mode is set once here and applies
  // whenever the style is `card`.
  m_cards->setLayoutMode(CardLayout::Mode::squareCard());
  // Without a category manager no lookup is installed. The lambda keeps the bare pointer, so the
  // manager has to live as long as this delegate paints.
  if (categories)
    m_cards->setCategoryLookup([categories](const ClipboardItem& item) -> std::optional<Category> {
      if (!item.categoryId()) return std::nullopt;
      return categories->findCategory(*item.categoryId());
    });
  reloadSettings();
}

CollectionItemDelegate::~CollectionItemDelegate() = default;

// Reads the card settings afresh from the user defaults. It runs at construction and again at each
// `appear()`, so a setting changed while the grid is showing is picked up the next time it
// appears.
void CollectionItemDelegate::reloadSettings() {
  m_cards->setSettings(EnhancedClipboardCardSettings::forCollectionGrid(UserDefaults::standard()));
}

// Only stores the values that `sizeHint`, `paint` and `cardButtonAt` work from; it neither lays
// out nor repaints. `setLayoutStyle` follows it with the list's own layout call.
void CollectionItemDelegate::setStyle(CollectionListStyle style, double cardWidth) {
  m_style = style;
  m_cardWidth = cardWidth;
}

// The ids go to three holders: `m_selected` for the state flag set in `paint`, the card painter,
// and the normal rows' delegate. The minimal rows get no ids and learn of the selection through
// `State_Selected` alone.
void CollectionItemDelegate::setSelectedIds(const QSet<QUuid>& ids) {
  m_selected = ids;
  m_cards->setSelectedIds(ids);
  m_cards->content().setSelectedIds(ids);
}

void CollectionItemDelegate::setRecentlyCopiedId(const std::optional<QUuid>& id) {
  m_cards->setRecentlyCopiedId(id);
  m_cards->content().setRecentlyCopiedId(id);
}

void CollectionItemDelegate::setScrolling(bool scrolling) {
  m_cards->setScrolling(scrolling);
  m_cards->content().setScrolling(scrolling);
  m_minimal->setScrolling(scrolling);
}

// A card is as high as it is wide, with the fraction cut off: a width of 200.7 gives 200 x 200.
// Normal rows keep the height their content asks for up to `kMaxNormalRowHeight`, so their heights
// can differ; minimal rows are taken as their delegate reports them.
QSize CollectionItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
  switch (m_style) {
    case CollectionListStyle::card: return QSize(int(m_cardWidth), int(m_cardWidth));
    case CollectionListStyle::minimal: return m_minimal->sizeHint(option, index);
    case CollectionListStyle::normal: {
      QSize size = m_cards->content().sizeHint(option, index);
      size.setHeight(std::min(size.height(), kMaxNormalRowHeight));
      return size;
    }
  }
  return {};
}

void CollectionItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  QStyleOptionViewItem opt(option);
  // The list keeps no selection of its own, so the state flags in the option can't be relied on.
  // Focus is cleared and the selected flag is set or cleared from `m_selected`, on a copy because
  // the option is const.
  opt.state &= ~QStyle::State_HasFocus;
  const QUuid id = index.data(HistoryListModel::IdRole).toUuid();
  if (m_selected.contains(id)) opt.state |= QStyle::State_Selected;
  else opt.state &= ~QStyle::State_Selected;
  painter->save();
  // Keeps a cell's drawing inside its own rectangle. `IntersectClip` narrows the clip already in
  // force instead of replacing it, and the `restore()` at the end puts that one back for the next
  // cell.
  painter->setClipRect(option.rect, Qt::IntersectClip);
  switch (m_style) {
    case CollectionListStyle::card: {
      // The square card in the middle of its cell.
      const QRect probe(0, 0, int(m_cardWidth) + 2 * CardListDelegate::kHorizontalMargin, 0);
      // The probe carries only a width: the card's width plus one horizontal margin on each side.
      // `cardButtonAt` builds the same probe, so that the card hit-tested is laid out like the
      // card drawn.
      CardPainter::Card card = m_cards->cardFor(index, probe, m_selected.contains(id));
      if (card.item) {
        // `QRect::center()` rounds down for even sizes, and the 1 makes up for it. In a cell 300
        // wide starting at 0 the centre is 149; 149 + 1 - 200 / 2 = 50, which leaves 50 on both
        // sides of a 200 card.
        const QPointF origin(option.rect.center().x() + 1 - m_cardWidth / 2,
                             option.rect.center().y() + 1 - m_cardWidth / 2);
        m_cards->cardPainter().paint(*painter, origin, card);
      }
      break;
    }
    case CollectionListStyle::normal: m_cards->content().paint(painter, opt, index); break;
    case CollectionListStyle::minimal: m_minimal->paint(painter, opt, index); break;
  }
  painter->restore();
}

// Finds the title-bar button under `point`, which must be in the same coordinates as `rect`. It
// repeats the geometry of `paint`, probe and origin alike: change one without the other and clicks
// land beside the buttons drawn. Styles other than `card` have no buttons here and give nothing.
std::optional<TitleBarItemId> CollectionItemDelegate::cardButtonAt(const QModelIndex& index,
                                                                   const QRect& rect,
                                                                   const QPointF& point) const {
  if (m_style != CollectionListStyle::card) return std::nullopt;
  const QRect probe(0, 0, int(m_cardWidth) + 2 * CardListDelegate::kHorizontalMargin, 0);
  const CardPainter::Card card = m_cards->cardFor(index, probe, false);
  if (!card.item) return std::nullopt;
  const QPointF origin(rect.center().x() + 1 - m_cardWidth / 2, rect.center().y() + 1 - m_cardWidth / 2);
  const std::optional<CardLayout::TitleBarHit> hit = m_cards->cardPainter().hitTest(card, origin, point);
  // The hit test can also report parts of the title bar that are not buttons; those count as no
  // hit, so the click stays an ordinary click on the cell.
  if (!hit || hit->kind != CardLayout::TitleBarHit::Kind::button) return std::nullopt;
  return hit->id;
}

// ---- the grid ----

CollectionGridView::CollectionGridView(HistoryFeed& manager, CategoryManager& categories,
                                       ThemeManager* theme, GridSelection& selection,
                                       QWidget* parent)
    : QWidget(parent), m_manager(&manager), m_categories(&categories), m_theme(theme),
      m_selection(selection), m_editText(new EditTextWindowController(this)),
      m_quickLook(new QuickLookHelper(this)) {
  setObjectName(QStringLiteral("omniscientGrid"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The list comes first: the delegate is created as its child, and the callbacks and the drag
  // set-up below all reach through `m_list`.
  m_list = new CollectionGridList(HistoryListModel::IdRole, this);
  m_list->setObjectName(QStringLiteral("omniscientItemList"));
  m_list->setAccessibleName(tr("Items"));
  m_model = new CollectionItemsModel(this);
  m_list->setModel(m_model);
  m_delegate = new CollectionItemDelegate(&categories, m_list);
  m_list->setItemDelegate(m_delegate);
  layout->addWidget(m_list);
  QPointer<CollectionGridView> self(this);
  // An index without an item yields a null pointer, so the handlers these callbacks lead to check
  // the item before using it.
  const auto itemAt = [this](const QModelIndex& index) {
    return index.data(HistoryListModel::ItemRole).value<ClipboardItemPtr>();
  };
  m_list->onClick = [this, itemAt](const QModelIndex& index, Qt::KeyboardModifiers modifiers) {
    handleItemTap(itemAt(index), modifiers);
  };
  m_list->onDoubleClick = [this, itemAt](const QModelIndex& index) {
    const ClipboardItemPtr item = itemAt(index);
    const QString action = Settings::doubleClickAction.get();
    // Only the two known actions do anything on a double click; any other setting leaves it
    // without effect. A single click differs: there, everything except "select" copies.
    if (!item || (action != QLatin1String("copy") && action != QLatin1String("paste"))) return;
    copyItemWithFlash(item);
    // The copy has been made by now; the paste is announced `kPasteDelayMs` later through the
    // notification centre. The timer is bound to this grid, so a grid destroyed in between posts
    // nothing.
    if (action == QLatin1String("paste"))
      QTimer::singleShot(kPasteDelayMs, this, [] {
        NotificationCenter::defaultCenter().post(AppNotifications::triggerPasteAfterCopy());
      });
  };
  m_list->onContextMenu = [this, itemAt](const QModelIndex& index, const QPoint& pos) {
    showContextMenu(itemAt(index), pos);
  };
  // Has to follow the creation of the list and the model, which its callbacks use. `setItems` and
  // `setLayoutStyle` use the coordinator made here without checking for null.
  installContainerDrag();
  m_list->onCellControl = [this, itemAt](const QModelIndex& index, const QPoint& position) {
    const std::optional<TitleBarItemId> button =
        m_delegate->cardButtonAt(index, m_list->visualRect(index), QPointF(position));
    // The copy time is part of the title bar but not a control: returning false lets the cell's
    // own click follow, so a click on it selects or copies like one elsewhere on the card.
    if (!button || *button == TitleBarItemId::copyTime) return false;
    runCardButton(itemAt(index), *button);
    return true;
  };
  // The buttons the cards show are the ones the grid answers (no file manager here).
  m_delegate->cards().setCardOptions([this](CardPainter::Card& card) {
    // The options are worked out each time a card asks, from `m_services` as it stands then, so
    // services handed over after construction still count. The analyze button also needs an item
    // that has text.
    card.canRevealFiles = false;
    card.canAnalyze = bool(m_services.completeMenuActions) && card.item && card.item->content();
  });
  // While the grid scrolls (and 0.25 s after), link pictures are held back.
  m_list->onScrollingChanged = [this](bool active) {
    m_delegate->setScrolling(active);
    LinkPreviewImageCache::shared().setScrolling(active);
  };
}

CollectionGridView::~CollectionGridView() {
  // The filter sits on the application, not on this widget, and `qApp` is null once the
  // application object is gone. `disappear()` clears the flag, so a grid that was hidden properly
  // has nothing left to remove.
  if (m_keyUpMonitor && qApp) qApp->removeEventFilter(this);
}

// A pan on the grid goes through the container coordinator: out of the program by the shared
// drag coordinator, or, in the one-column styles, reordering the history when it moves mostly
// up or down.
void CollectionGridView::installContainerDrag() {
  m_containerDrag = new ContainerDragCoordinator(this);
  m_reorder = new DragReorderCoordinator(this);
  // The point is in the list's viewport coordinates, as `indexAt` expects. Empty space gives a
  // null item.
  m_containerDrag->itemHitTester = [this](QPoint p) {
    return m_list->indexAt(p).data(HistoryListModel::ItemRole).value<ClipboardItemPtr>();
  };
  // Just the first dragged item is used, to find its row again; `startDrag` then decides from the
  // selection which items really go along.
  m_containerDrag->dragOut = [this](const ClipboardItemList& dragged, QWidget*, QPoint) {
    if (!dragged.isEmpty() && dragged.first())
      startDrag(m_list->indexOfId(dragged.first()->id()));
  };
  // Both numbers are rows of the shown items, not positions in the whole history; `reorder`
  // translates them.
  m_containerDrag->onReorder = [this](int from, int to) { reorder(from, to); };
  // The row under the pointer, whatever the rows' heights and the scrolling; above the first
  // row the first, below the last the last.
  m_reorder->setRowLocator([this](QPointF inWindow) {
    // The coordinator works in window coordinates while the list finds rows in viewport
    // coordinates, so the point is mapped before the lookup.
    const QPoint p = m_list->viewport()->mapFrom(m_list->window(), inWindow.toPoint());
    const QModelIndex index = m_list->indexAt(p);
    if (index.isValid()) return index.row();
    const int rows = m_model->rowCount();
    // With no rows there is nothing to clamp to, and `rows - 1` would give -1.
    if (rows == 0) return 0;
    return p.y() < m_list->visualRect(m_model->index(0, 0)).top() ? 0 : rows - 1;
  });
  connect(m_reorder, &DragReorderCoordinator::dropTargetIndexChanged, this,
          [this] {
            // The line shows only while a row is being dragged along the list.
            const std::optional<int> target =
                m_reorder->isDragging() ? m_reorder->dropTargetIndex() : std::nullopt;
            // The line marks where the row will end up. Dragging row 2 to row 5 draws it after row
            // 5, since the rows between move up; dragging row 5 to row 2 draws it before row 2.
            // Without a target no line is drawn.
            const std::optional<int> dragged = m_reorder->draggedItemIndex();
            m_list->setDropIndicator(target, target && dragged && *target > *dragged);
          });
  m_list->setContainerDrag(m_containerDrag);
}

// The history keeps the order a reorder gives it, within the pinned items or the others.
void CollectionGridView::reorder(int from, int to) {
  // The rows come from a drag that may have begun before the items last changed, so they are
  // checked against the current list.
  if (!m_manager || from < 0 || to < 0 || from >= m_items.size() || to >= m_items.size()) return;
  // The shown list may be a filtered part of the history, so its rows are turned into history
  // positions by id. Shown rows 0 and 1 may be history positions 3 and 7, and it is 3 and 7 that
  // `moveItem` gets.
  const QUuid moved = m_items.at(from)->id();
  const QUuid target = m_items.at(to)->id();
  const ClipboardItemList& history = m_manager->clipboardItems();
  int source = -1;
  int destination = -1;
  for (int i = 0; i < history.size() && (source < 0 || destination < 0); ++i) {
    if (history.at(i)->id() == moved) source = i;
    if (history.at(i)->id() == target) destination = i;
  }
  // Nothing moves if either item has left the history, or if one is pinned and the other is not.
  if (source < 0 || destination < 0 || history.at(source)->isPinned() != history.at(destination)->isPinned())
    return;
  m_manager->editing().moveItem(source, destination);
}

// The item list, the coordinator's copy and the model must change together: a row number from any
// of them is used as an index into `m_items`. The selection is not touched here.
void CollectionGridView::setItems(const ClipboardItemList& items) {
  m_items = items;
  m_containerDrag->items = items;
  // The ids are read from the items when a command first needs them: reading 100,000 records
  // at each filter change would cost more than the rest of the change.
  m_ids.clear();
  m_idsValid = false;
  m_model->setItems(items);
}

// Fills the id cache on first use after `setItems`. The ids stand in the order of `m_items`, so a
// position found here is also a row of the list. The reference shows other contents after the next
// `setItems`; code that changes the items should keep a copy of the ids it needs. No item in
// `m_items` may be null.
const QList<QUuid>& CollectionGridView::shownIds() const {
  if (!m_idsValid) {
    m_ids.reserve(m_items.size());
    for (const ClipboardItemPtr& item : m_items) m_ids.append(item->id());
    m_idsValid = true;
  }
  return m_ids;
}

void CollectionGridView::setLayoutStyle(CollectionListStyle style, double cardMinWidth,
                                        double cardSpacing) {
  m_style = style;
  // The delegate learns the style before the list lays itself out, so that the size hints asked
  // for during the layout already belong to the new style.
  m_delegate->setStyle(style, cardMinWidth);
  switch (style) {
    case CollectionListStyle::card: m_list->setCardLayout(cardMinWidth, cardSpacing); break;
    // Normal rows vary in height and are measured one by one; minimal rows share the height of the
    // first, which spares the list from measuring each of a long history.
    case CollectionListStyle::normal: m_list->setRowLayout(4, false); break;
    case CollectionListStyle::minimal: m_list->setRowLayout(1, true); break;
  }
  // Cards in columns have no up-and-down order to drag along: every drag leaves the grid.
  m_containerDrag->reorderCoordinator =
      style == CollectionListStyle::card ? nullptr : m_reorder.data();
}

// Null when the id is not among the shown items, for instance when a filter has hidden the item
// under the cursor. The search is linear.
ClipboardItemPtr CollectionGridView::itemWithId(const QUuid& id) const {
  const qsizetype row = shownIds().indexOf(id);
  return row >= 0 ? m_items.at(row) : ClipboardItemPtr();
}

// Every change to `m_selection` in this class ends here. The delegate gets the new ids before the
// repaint is requested, and the signal goes out last, so its receivers find the grid already up to
// date.
void CollectionGridView::syncSelection() {
  m_delegate->setSelectedIds(m_selection.selected());
  applyScroll();
  m_list->viewport()->update();
  emit selectionChanged();
}

// While an arrow key is held down the scroll jumps without animation; otherwise each repeat would
// start a new animation before the last had finished.
void CollectionGridView::applyScroll() {
  if (const std::optional<QUuid> target = m_selection.takeScrollTarget())
    m_list->scrollToCentre(*target, m_arrowRepeating);
}

// Expects `setItems` to have run, because the selection is given the ids shown at this moment.
// `resetViewState` comes before `m_selection.appear`, and `syncSelection` then passes the result
// on to the list.
void CollectionGridView::appear() {
  m_delegate->reloadSettings();
  m_selection.resetViewState();
  // The flag keeps installing and removing the filter in pairs when `appear()` is called twice
  // without a `disappear()`.
  if (!m_keyUpMonitor && qApp) {
    qApp->installEventFilter(this);
    m_keyUpMonitor = true;
  }
  m_selection.appear(shownIds());
  syncSelection();
  QPointer<CollectionGridList> list(m_list);
  // The focus is taken a little later, and only if the list still exists and is visible by then,
  // so a grid closed or switched away within the delay doesn't pull the focus back.
  QTimer::singleShot(kFocusDelayMs, this, [list] {
    if (list && list->isVisible()) list->setFocus(Qt::OtherFocusReason);
  });
}

void CollectionGridView::disappear() {
  // The picture cache is shared, so a hold set by this grid's scrolling is lifted at once instead
  // of waiting for the list to report the end of the scroll.
  LinkPreviewImageCache::shared().setScrolling(false);
  if (m_keyUpMonitor && qApp) qApp->removeEventFilter(this);
  m_keyUpMonitor = false;
  m_arrowRepeating = false;
}

// The key-up of an arrow ends its auto-repeat.
bool CollectionGridView::eventFilter(QObject* watched, QEvent* event) {
  // As an application filter this sees the events of every widget, so the key-up is noticed even
  // when the focus has moved elsewhere. It only watches: the base class's answer is returned and
  // no event is swallowed. Releases marked as auto-repeat, which some platforms send while a key
  // is held, don't count.
  if (event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAutoRepeat() && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                                 key->key() == Qt::Key_Left || key->key() == Qt::Key_Right))
      m_arrowRepeating = false;
  }
  return QWidget::eventFilter(watched, event);
}

// Returns true when the key was used, false to leave it to the caller. Keys the grid claims are
// used up even when there is nothing to act on: Return without a cursor does nothing but still
// returns true.
bool CollectionGridView::handleKey(QKeyEvent* event) {
  if (!event->isAutoRepeat()) m_arrowRepeating = false;
  const Qt::KeyboardModifiers keys = event->modifiers();
  const GridModifiers modifiers{keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::ControlModifier)};
  const auto move = [&](GridDirection direction) {
    // Set before `syncSelection`, whose scroll reads it to choose between jumping and animating.
    m_arrowRepeating = event->isAutoRepeat();
    m_selection.move(direction, shownIds(), m_list->columnCount(),
                     m_style == CollectionListStyle::card, modifiers);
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
      if (m_selection.cursor())
        if (const ClipboardItemPtr item = itemWithId(*m_selection.cursor())) copyItemWithFlash(item);
      return true;
    case Qt::Key_Space:
      if (m_selection.cursor())
        if (const ClipboardItemPtr item = itemWithId(*m_selection.cursor())) showQuickLook(item);
      return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: deleteSelectedItems(); return true;
    case Qt::Key_A:
      // A plain A is handed back, so it stays available as typed text. Ctrl with further modifiers
      // still selects everything, since only Ctrl is tested.
      if (!keys.testFlag(Qt::ControlModifier)) return false;
      m_selection.selectAll(shownIds());
      syncSelection();
      return true;
    default: return runMenuShortcut(event);
  }
}

// The shortcuts the item's menu shows (Ctrl+C, Ctrl+P, Ctrl+E, Ctrl+Shift+S, ...) run that
// menu's entry for the item under the cursor, as choosing it in the menu would.
bool CollectionGridView::runMenuShortcut(QKeyEvent* event) {
  // A key on the number pad carries an extra modifier that would keep it from matching the menu's
  // shortcut, so it is masked out.
  const Qt::KeyboardModifiers keys = event->modifiers() & ~Qt::KeypadModifier;
  // Plain keys and Shift alone leave before the menu is built, which keeps ordinary typing cheap.
  if (!(keys & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return false;
  if (!m_selection.cursor() || !m_manager) return false;
  const ClipboardItemPtr item = itemWithId(*m_selection.cursor());
  if (!item) return false;
  // Ctrl and Shift held with S become the one sequence Ctrl+Shift+S, directly comparable with an
  // entry's shortcut.
  const QKeySequence pressed(QKeyCombination(keys, Qt::Key(event->key())));
  // The inputs are those of `showContextMenu`. Keep the two alike, or a shortcut could run
  // something the visible menu doesn't offer.
  UnifiedContextMenu::Inputs in;
  in.item = item;
  in.selectedItemIds = m_selection.selected();
  in.manager = m_manager;
  in.switches = ContextMenuSwitches::read(UserDefaults::standard());
  in.actions = menuActions();
  // A `std::function`, because the lambda has to call itself for submenus. It searches depth first
  // and the first match wins; entries without a `run` are passed over.
  const std::function<const ContextMenuEntry*(const QList<ContextMenuEntry>&)> find =
      [&](const QList<ContextMenuEntry>& entries) -> const ContextMenuEntry* {
    for (const ContextMenuEntry& entry : entries) {
      if (entry.kind == ContextMenuEntry::Kind::submenu) {
        if (const ContextMenuEntry* inner = find(entry.children)) return inner;
      } else if (entry.kind == ContextMenuEntry::Kind::action && entry.run &&
                 entry.shortcut == pressed) {
        return &entry;
      }
    }
    return nullptr;
  };
  // The list is kept in a local because `find` returns a pointer into it, which has to stay valid
  // until `run` has returned.
  const QList<ContextMenuEntry> entries = UnifiedContextMenu(std::move(in)).entries();
  const ContextMenuEntry* entry = find(entries);
  if (!entry) return false;
  entry->run();
  return true;
}

void CollectionGridView::handleItemTap(const ClipboardItemPtr& item, Qt::KeyboardModifiers keys) {
  if (!item) return;
  m_list->setFocus(Qt::MouseFocusReason);
  const bool plain = m_selection.tap(
      item->id(), shownIds(), {keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::ControlModifier)});
  // The selection is brought up to date for clicks with modifiers too; only a plain click goes on
  // to the copy below.
  syncSelection();
  if (!plain) return;
  const QString action =
      Settings::singleClickAction.get();
  // Any value other than "select" copies, and "paste" also pastes after the delay.
  if (action == QLatin1String("select")) return;
  copyItemWithFlash(item);
  if (action == QLatin1String("paste"))
    QTimer::singleShot(kPasteDelayMs, this, [] {
      NotificationCenter::defaultCenter().post(AppNotifications::triggerPasteAfterCopy());
    });
}

void CollectionGridView::setRecentlyCopied(const std::optional<QUuid>& id) {
  m_recentlyCopied = id;
  m_delegate->setRecentlyCopiedId(id);
  m_list->viewport()->update();
}

void CollectionGridView::copyItemWithFlash(const ClipboardItemPtr& item, int flashMs) {
  if (!item || !m_manager) return;
  // The item is on the clipboard before the sound and the highlight announce it.
  m_manager->copyBack().copyItemToPasteboard(item);
  m_manager->playCopySound();
  setRecentlyCopied(item->id());
  // The reset clears whatever flash shows by then.
  QPointer<CollectionGridView> self(this);
  QTimer::singleShot(flashMs, this, [self] {
    if (self) self->setRecentlyCopied(std::nullopt);
  });
}

void CollectionGridView::copySelectedItems() {
  if (m_selection.selected().isEmpty()) return;
  if (const ClipboardItemPtr item = itemWithId(*m_selection.selected().begin()))
    copyItemWithFlash(item, kCopySelectedFlashMs);
}

void CollectionGridView::deleteSelectedItems() {
  if (!m_manager) return;
  // The ids are held in a list of their own, so the deletion can change the shown items without
  // disturbing it.
  const QList<QUuid> targets = m_selection.deleteTargets(shownIds());
  if (targets.isEmpty()) return;
  // One deletion, so one undo step, also for several items.
  if (targets.size() == 1) m_manager->editing().deleteItem(targets.first());
  else m_manager->editing().deleteItems(targets);
  syncSelection();
}

// The menu's "delete selected": the same one undo step as the keyboard's (one batch).
void CollectionGridView::deleteAllSelected() {
  if (!m_manager) return;
  // A copy, taken before the deletion can affect the selection. The ids come straight from the
  // selection, not by way of `shownIds()` as for the keyboard.
  const QSet<QUuid> selected = m_selection.selected();
  if (!selected.isEmpty()) m_manager->editing().deleteItems(QList<QUuid>(selected.begin(), selected.end()));
  m_selection.setSelected({});
  m_selection.setCursor(std::nullopt);
  syncSelection();
}

void CollectionGridView::toggleSelection(const ClipboardItemPtr& item) {
  if (!item) return;
  QSet<QUuid> selected = m_selection.selected();
  // `remove` reports whether the id was there, so one call both tests and deselects, and the id is
  // inserted only if it was absent. The cursor moves to the item in either case.
  if (!selected.remove(item->id())) selected.insert(item->id());
  m_selection.setSelected(selected);
  m_selection.setCursor(item->id());
  syncSelection();
}

void CollectionGridView::selectOnly(const ClipboardItemPtr& item) {
  if (!item) return;
  m_selection.setSelected({item->id()});
  m_selection.setCursor(item->id());
  syncSelection();
}

void CollectionGridView::showQuickLook(const ClipboardItemPtr& item) {
  if (!item) return;
  // An item that is not among the shown ones would give -1; the preview then starts at position 0
  // of the list.
  const qsizetype index = std::max<qsizetype>(0, shownIds().indexOf(item->id()));
  QPointer<CollectionGridView> self(this);
  m_quickLook->showPreview(
      item, QList<ClipboardItemPtr>(m_items.begin(), m_items.end()), int(index),
      [self](const ClipboardItemPtr& next, int) {
        // The selection follows the preview on the next turn of the event loop, after the
        // preview's own callback has returned, and only if the grid still exists.
        QTimer::singleShot(0, self, [self, next] {
          if (self) self->selectOnly(next);
        });
      },
      window());
}

void CollectionGridView::editText(const ClipboardItemPtr& item) {
  if (!item) return;
  QPointer<CollectionGridView> self(this);
  // The reveal may be answered much later, or after the grid is gone, hence the guarded pointer
  // and the check on entry. The save callback keeps just the item's id, so the edit is applied to
  // whatever the history holds under it by then.
  DialogReveal::whenRevealed(item, QStringLiteral("edit"), [self, item] {
    if (!self) return;
    std::optional<Category> category;
    if (item->categoryId()) category = self->m_categories->findCategory(*item->categoryId());
    const QUuid id = item->id();
    self->m_editText->show(
        item->content().value_or(QString()), item->rtfData(), category, item->isPinned(),
        [self, id](const QString& text, const std::optional<QByteArray>& rtf,
                   const std::optional<Category>& chosen, bool pinned,
                   const EditTextDialog::Answer& answer) {
          RootItemDialogs::applyTextEdit(self ? self->m_manager.data() : nullptr, id, text, rtf, chosen,
                                         pinned, answer);
        },
        [] {}, self->window(), self->m_categories);
  });
}

void CollectionGridView::createSnippetFromItem(const ClipboardItemPtr& item) {
  SnippetLibrary* library = SnippetLibrary::shared();
  // The snippet library may not exist; then nothing is created, and `menuActions` leaves the
  // entry's action unset for the same reason.
  if (!item || !library) return;
  CollectionItemSnippets::createSnippets(*library, {item}, library->defaultFolderId());
}

void CollectionGridView::showSplitDialog(const ClipboardItemPtr& item) {
  if (!item) return;
  QPointer<CollectionGridView> self(this);
  DialogReveal::whenRevealed(item, QStringLiteral("split"), [self, item] {
    if (!self) return;
    QPointer<HistoryFeed> history(self->m_manager);
    const QUuid id = item->id();
    // A new window each time; one still open keeps working on its own item.
    self->m_split = new SplitDialogWindowController(
        item->content().value_or(QString()),
        [history, id](const QString& delimiter, bool trim, bool skipEmpty, bool ignoreCase,
                      bool keepDelimiter) {
          if (!history) return;
          // The history may have changed while the window was open, so the item is looked up again
          // by id; if it was deleted, nothing is split. The return leaves the loop together with
          // the split, because the list being walked may change under it.
          for (const ClipboardItemPtr& held : history->clipboardItems())
            if (held && held->id() == id)
              return history->editing().splitItem(held, delimiter, trim, skipEmpty, ignoreCase, keepDelimiter);
        },
        [] {}, self);
    self->m_split->showWindow();
  });
}

// Gives the cell in screen coordinates, or nothing when the id is not shown or its cell is
// scrolled out of view. A cell partly in view still gives its full rectangle, including the hidden
// part.
std::optional<QRect> CollectionGridView::cellRectOnScreen(const QUuid& id) const {
  const qsizetype row = shownIds().indexOf(id);
  if (row < 0) return std::nullopt;
  const QRect rect = m_list->visualRect(m_model->index(int(row)));
  if (!rect.isValid() || !m_list->viewport()->rect().intersects(rect)) return std::nullopt;
  return QRect(m_list->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

void CollectionGridView::requestTranslation(const QString& text, const ClipboardItemPtr& item) {
  if (!item || !m_services.presentTranslation) return;
  QPointer<CollectionGridView> self(this);
  const QUuid id = item->id();
  // The receiver gets a function instead of a fixed rectangle, so each call answers with the
  // cell's place at that moment, after any scrolling, and with nothing once the grid is gone.
  m_services.presentTranslation(text, item, [self, id]() -> std::optional<QRect> {
    return self ? self->cellRectOnScreen(id) : std::nullopt;
  });
}

// Builds the set of handlers anew for each menu, shortcut or card button, so it reflects the
// services present at the time. The handlers defined here hold a guarded pointer and do nothing if
// they are called after the grid is destroyed.
UnifiedContextMenu::Actions CollectionGridView::menuActions() {
  QPointer<CollectionGridView> self(this);
  // Turns a member function taking an item into a guarded handler, so the check for a vanished
  // grid is written once.
  const auto item = [self](void (CollectionGridView::*run)(const ClipboardItemPtr&)) {
    return [self, run](const ClipboardItemPtr& it) {
      if (self) (self.data()->*run)(it);
    };
  };
  UnifiedContextMenu::Actions a;
  a.copyItemToPasteboard = [self](const ClipboardItemPtr& it) {
    if (self) self->copyItemWithFlash(it);
  };
  a.onPreview = item(&CollectionGridView::showQuickLook);
  if (m_services.showDetail) a.onShowDetail = m_services.showDetail;
  if (SnippetLibrary::shared()) a.onSaveAsSnippet = item(&CollectionGridView::createSnippetFromItem);
  a.onSaveAsFile = m_services.saveAsFile;
  a.onSplitText = item(&CollectionGridView::showSplitDialog);
  a.onEditText = item(&CollectionGridView::editText);
  a.onItemSelect = item(&CollectionGridView::toggleSelection);
  a.onDeleteSelected = [self] {
    if (self) self->deleteAllSelected();
  };
  a.onCopySelected = [self] {
    if (self) self->copySelectedItems();
  };
  // The card's own delete: that item alone, the selection as it is.
  a.onDelete = [self](const ClipboardItemPtr& it) {
    if (self && it && self->m_manager) self->m_manager->editing().deleteItem(it->id());
  };
  if (m_services.presentTranslation)
    a.onTranslate = [self](const QString& text, const ClipboardItemPtr& it) {
      if (self) self->requestTranslation(text, it);
    };
  // Runs last, when the grid's own handlers are already in place. `openUrl` and `onAnalyze`, which
  // the card buttons use, are not set above, so without this service those two buttons do nothing.
  if (m_services.completeMenuActions) m_services.completeMenuActions(a, this);
  return a;
}

void CollectionGridView::runCardButton(const ClipboardItemPtr& item, TitleBarItemId button) {
  if (!item || !m_manager) return;
  switch (button) {
    case TitleBarItemId::quickLook: return showQuickLook(item);
    case TitleBarItemId::pin: return m_manager->togglePin(item->id());
    case TitleBarItemId::trash: return m_manager->editing().deleteItem(item->id());
    case TitleBarItemId::link: {
      const UnifiedContextMenu::Actions actions = menuActions();
      if (item->cachedIsSingleURL() && item->content() && actions.openUrl)
        actions.openUrl(QUrl(item->content()->trimmed()));
      return;
    }
    case TitleBarItemId::analyze: {
      const UnifiedContextMenu::Actions actions = menuActions();
      if (!actions.onAnalyze) return;
      // A concealed text goes nowhere before the reveal gate allows it.
      UnifiedContextMenu::gated(item, QStringLiteral("analyze"), [analyze = actions.onAnalyze, item] {
        analyze(item);
      });
      return;
    }
    case TitleBarItemId::tts: {
      TextToSpeechManager* speech = UnifiedContextMenu::sharedSpeech();
      if (!speech || !item->content()) return;
      // The gate may hold the call back until the user has answered. By then the speech manager
      // may be gone or the text no longer there, so both are checked again inside.
      QPointer<TextToSpeechManager> reader(speech);
      UnifiedContextMenu::gated(item, QStringLiteral("speak"), [reader, item] {
        if (reader && item->content()) reader->speak(*item->content(), item->id());
      });
      return;
    }
    // Neither normally arrives here: cards are told they can't reveal files, and `onCellControl`
    // passes a click on the copy time to the cell.
    case TitleBarItemId::fileManager:
    case TitleBarItemId::copyTime: return;
  }
}

void CollectionGridView::showContextMenu(const ClipboardItemPtr& item, const QPoint& globalPos) {
  if (!item || !m_manager) return;
  UnifiedContextMenu::Inputs in;
  in.item = item;
  // The clicked item and the selection are passed separately: opening the menu doesn't change the
  // selection, and the item may lie outside it.
  in.selectedItemIds = m_selection.selected();
  in.manager = m_manager;
  in.switches = ContextMenuSwitches::read(UserDefaults::standard());
  in.actions = menuActions();
  QMenu* menu = UnifiedContextMenu(std::move(in)).buildMenu(this);
  // `popup` returns at once, so the menu can't be deleted here; it deletes itself on closing.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(globalPos);
}

// The drag of a cell: the history list's drag data; a drag of a selected item carries the ids
// of the whole selection for the sidebar's drops.
void CollectionGridView::startDrag(const QModelIndex& index) {
  const ClipboardItemPtr item = index.data(HistoryListModel::ItemRole).value<ClipboardItemPtr>();
  // Also covers a row that could not be found again, since an invalid index carries no item.
  if (!item) return;
  const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
  ItemDragCoordinator::Drag drag;
  // A card of the selection drags the whole selection, in the grid's order.
  if (m_selection.selected().contains(item->id()) && m_selection.selected().size() > 1) {
    // Walking the shown items instead of the selected set gives the order on screen and leaves out
    // what is not shown. With A, B, C shown and A, C, D selected, the drag carries A and C.
    for (const ClipboardItemPtr& shown : m_items)
      if (m_selection.selected().contains(shown->id())) drag.items.append(shown);
  } else {
    drag.items = {item};
  }
  drag.options = ItemDragData::optionsFor(keys);
  // The card under the pointer, held where it was pressed.
  const QRect rect = m_list->visualRect(index);
  drag.preview = m_list->viewport()->grab(rect).toImage();
  // The cursor's offset from the cell's top-left corner: with the cursor at (130, 90) in the
  // viewport and the cell at (100, 60) it is (30, 30).
  drag.pressInItem = m_list->viewport()->mapFromGlobal(QCursor::pos()) - rect.topLeft();
  drag.pressedRectSize = QSizeF(rect.size());
  drag.manager = m_manager;
  ItemDragCoordinator::shared().drag(m_list->viewport(), std::move(drag));
}
