// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Collection/CollectionContentView.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "Actions/SnippetLibrary.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Categories/CategoryManager.h"
#include "History/HistoryCategories.h"
#include "History/HistoryEditing.h"
#include "History/HistoryFeed.h"
#include "History/HistorySearch.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/HistoryList/ItemRowDelegate.h"
#include "Ui/HistoryList/MinimalRowDelegate.h"
#include "Ui/Kit/Popover.h"
#include "Ui/Kit/PopoverHost.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Kit/TokenizedSearchField.h"
#include "Ui/Collection/CollectionAppFilterBar.h"
#include "Ui/Collection/CollectionDetailView.h"
#include "Ui/Collection/CollectionGridList.h"
#include "Ui/Collection/CollectionGridView.h"
#include "Ui/Collection/CollectionSidebarView.h"
#include "Ui/Collection/CollectionSnippetGridView.h"
#include "Ui/Collection/CollectionTrashGridView.h"
#include "Vault/HistoryGate.h"

namespace {

// Joins a header (search, dates, list style, options), a sidebar and a stack of three grids:
// history items, snippets and trash. The search text, tokens and filters are kept in the view, and
// a change to them has the shown items worked out again from the feed's search index. Style, card
// width and spacing live in the settings and are read back when needed. The feed's signals renew
// the lists while the view exists, and showing the view reads everything anew. The items model
// shows no rows while the history gate is closed.
QIcon symbolIcon(const QString& name, const QColor& colour, int size = 14) {
  return QIcon(SymbolIcon::pixmap(name, size, colour, 2.0));
}

// The icon is drawn once, in the parent's text colour at this moment. The tip is also the
// accessible name because the button has no text.
QToolButton* headerButton(const QString& symbol, const QString& tip, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setIcon(symbolIcon(symbol, parent->palette().color(QPalette::WindowText)));
  button->setIconSize(QSize(16, 16));
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

}  // namespace

namespace CollectionModes {

QString rawValue(CollectionViewMode mode) {
  switch (mode) {
    case CollectionViewMode::history: return QStringLiteral("history");
    case CollectionViewMode::snippets: return QStringLiteral("snippets");
    case CollectionViewMode::trash: return QStringLiteral("trash");
  }
  return {};
}

// These names are stored in the settings and end the object names of the style buttons. Changing
// one would lose a stored choice, and listStyleOf has to know the same names.
QString rawValue(CollectionListStyle style) {
  switch (style) {
    case CollectionListStyle::minimal: return QStringLiteral("minimal");
    case CollectionListStyle::normal: return QStringLiteral("normal");
    case CollectionListStyle::card: return QStringLiteral("card");
  }
  return {};
}

// An unknown stored value gives card, so the view has a style whatever the setting holds.
CollectionListStyle listStyleOf(const QString& stored) {
  if (stored == QLatin1String("minimal")) return CollectionListStyle::minimal;
  if (stored == QLatin1String("normal")) return CollectionListStyle::normal;
  return CollectionListStyle::card;
}

}  // namespace CollectionModes

// ---- the items model ----

// The gate's state is kept here as it last changed: the view asks the row count for every row it
// lays out, and the gate reads the settings each time it is asked.
CollectionItemsModel::CollectionItemsModel(QObject* parent)
    : QAbstractListModel(parent), m_open(HistoryGate::shared().isOpen()) {
  connect(&HistoryGate::shared(), &HistoryGate::openChanged, this, [this](bool open) {
    // The reset makes attached views drop their indexes and ask for the row count again. m_items
    // is kept, so the rows return when the gate opens.
    beginResetModel();
    m_open = open;
    endResetModel();
  });
}

void CollectionItemsModel::setItems(const ClipboardItemList& items) {
  beginResetModel();
  m_items = items;
  endResetModel();
}

int CollectionItemsModel::rowCount(const QModelIndex& parent) const {
  // A closed gate means no rows, whatever m_items holds. A valid parent has none either, as the
  // list is flat.
  return parent.isValid() || !m_open ? 0 : int(m_items.size());
}

QVariant CollectionItemsModel::data(const QModelIndex& index, int role) const {
  // rowCount covers the closed gate too, so an index kept from before it closed yields an empty
  // value and no item.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const ClipboardItemPtr& item = m_items.at(index.row());
  switch (role) {
    case HistoryListModel::ItemRole: return QVariant::fromValue(item);
    case HistoryListModel::IdRole: return item->id();
    case HistoryListModel::IsPinnedRole: return item->isPinned();
    case HistoryListModel::IsConcealedRole: return item->isConcealed();
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return HistoryListModel::rowText(*item);
    default: return {};
  }
}

// ---- the view ----

CollectionContentView::CollectionContentView(HistoryFeed& manager, ThemeManager* theme,
                                                   CategoryManager& categories, QWidget* parent)
    : QWidget(parent), m_manager(&manager), m_theme(theme), m_categories(&categories) {
  setObjectName(QStringLiteral("omniscientCollectionView"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(buildHeader());
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  layout->addWidget(line);

  auto* split = new QSplitter(Qt::Horizontal, this);
  split->setChildrenCollapsible(false);
  // The sidebar is handed this view before the grids are made, so the direct call to its refresh
  // is the constructor's last step.
  m_sidebar = new CollectionSidebarView(*this, manager, manager.editing(), manager.categories(),
                                        categories, theme, split);
  m_sidebar->setMinimumWidth(180);
  m_sidebar->setMaximumWidth(300);

  auto* detail = new QWidget(split);
  auto* detailLayout = new QVBoxLayout(detail);
  detailLayout->setContentsMargins(0, 0, 0, 0);
  detailLayout->setSpacing(0);
  m_appBar = new CollectionAppFilterBar(theme, detail);
  // The bar only proposes a filter value; setFilters stores it and syncHeader passes it back to
  // the bar, which then restyles its pills.
  m_appBar->changed = [this](const CollectionFilters& next) { setFilters(next); };
  detailLayout->addWidget(m_appBar);
  m_stack = new QStackedWidget(detail);
  // The grids go into the stack in the order history, snippets, trash. setViewMode uses the mode's
  // number as the index, so this order must match the enum's.
  m_itemGrid = new CollectionGridView(manager, categories, theme, m_itemSelection, m_stack);
  CollectionGridView::Services services;
  services.showDetail = [this](const ClipboardItemPtr& item) { showDetail(item); };
  m_itemGrid->setServices(services);
  m_stack->addWidget(m_itemGrid);
  m_snippetGrid = new CollectionSnippetGridView(SnippetLibrary::shared(), &manager, theme,
                                                m_snippetSelection, m_stack);
  m_stack->addWidget(m_snippetGrid);
  m_trashGrid = new CollectionTrashGridView(manager, manager.editing(), manager.copyBack(), theme,
                                            m_trashSelection, m_stack);
  m_stack->addWidget(m_trashGrid);
  detailLayout->addWidget(m_stack, 1);
  split->addWidget(m_sidebar);
  split->addWidget(detail);
  split->setStretchFactor(1, 1);
  // The stored width is held to the limits set on the sidebar above: 350 becomes 300.
  const double sidebar = Settings::collectionSidebarWidth.get();
  split->setSizes({int(std::clamp(sidebar, 180.0, 300.0)), 700});
  layout->addWidget(split, 1);

  connect(&manager, &HistoryFeed::clipboardItemsChanged, this,
          &CollectionContentView::handleItemsChange);
  connect(&manager, &HistoryFeed::undoStateChanged, this,
          &CollectionContentView::refreshTrash);
  // The library can be null here; filteredSnippets makes the same test and then returns an empty
  // list.
  if (SnippetLibrary* snippets = SnippetLibrary::shared())
    connect(snippets, &SnippetLibrary::changed, this, &CollectionContentView::refreshSnippets);
  // These calls need all three grids and the sidebar. The history items are not read here:
  // handleAppear does that when the view is shown, or handleItemsChange when the feed first
  // reports a change.
  applyListStyle();
  refreshTrash();
  refreshSnippets();
  syncHeader();
  m_sidebar->refresh();
}

CollectionContentView::~CollectionContentView() = default;

QWidget* CollectionContentView::buildHeader() {
  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("omniscientHeader"));
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(8);
  const QColor text = palette().color(QPalette::WindowText);

  m_search = new TokenizedSearchField(m_theme, header);
  m_search->setObjectName(QStringLiteral("omniscientSearch"));
  m_search->setPlaceholder(tr("Search the collection"));
  m_search->setUsePopoverForSuggestions(true);
  m_search->setMinimumWidth(280);
  m_search->setAvailableCategories(m_categories->visibleCategories());
  // The two lookups run when the field asks, perhaps after the feed is gone; the guarded pointer
  // is null then and they give empty lists.
  QPointer<HistoryFeed> manager = m_manager;
  m_search->setAvailableSources(
      [manager] { return manager ? manager->categories().availableSourceApps() : QList<AppInfo>(); },
      [manager] { return manager ? manager->categories().availableSourceDevices() : QStringList(); });
  connect(m_search, &TokenizedSearchField::tokensChanged, this,
          &CollectionContentView::setSearchTokens);
  connect(m_search, &TokenizedSearchField::queryTextChanged, this,
          &CollectionContentView::setSearchText);
  // Down from the search goes to the grid; Return opens the cursor's item.
  m_search->onMoveDown = [this] {
    itemList()->setFocus();
    // Entering the grid with no cursor puts it on the first item shown, so that Return in the
    // field has an item to open. The delegate is given the ids separately, and the viewport is
    // repainted to show them.
    if (m_viewMode == CollectionViewMode::history && !m_itemSelection.cursor() &&
        !m_cachedItems.isEmpty()) {
      m_itemSelection.setSelected({m_cachedItems.first()->id()});
      m_itemSelection.setCursor(m_cachedItems.first()->id());
      m_itemGrid->delegate()->setSelectedIds(m_itemSelection.selected());
      m_itemGrid->list()->viewport()->update();
    }
  };
  m_search->onInsertNewline = [this] {
    if (m_viewMode != CollectionViewMode::history || !m_itemSelection.cursor()) return;
    // The cursor may name an item that the current search leaves out, because a refresh does not
    // move it; then no item matches and nothing opens.
    for (const ClipboardItemPtr& item : m_cachedItems)
      if (item->id() == *m_itemSelection.cursor()) return showDetail(item);
  };
  row->addWidget(m_search, 1);
  row->addStretch(0);

  // The date menu.
  m_dateButton = new QToolButton(header);
  m_dateButton->setObjectName(QStringLiteral("omniscientDateMenu"));
  m_dateButton->setPopupMode(QToolButton::InstantPopup);
  m_dateButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  m_dateButton->setFocusPolicy(Qt::TabFocus);
  auto* dates = new QMenu(m_dateButton);
  for (CollectionDateFilter filter : CollectionDateFilters::all()) {
    QAction* action = dates->addAction(CollectionDateFilters::displayName(filter));
    // syncDateButton finds the action of the active filter by this value.
    action->setData(CollectionDateFilters::rawValue(filter));
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, filter] { selectDateFilter(filter); });
  }
  m_dateButton->setMenu(dates);
  row->addWidget(m_dateButton);

  // The list style.
  auto* styles = new QButtonGroup(header);
  styles->setExclusive(true);
  const struct {
    CollectionListStyle style;
    const char* symbol;
  } segments[] = {{CollectionListStyle::minimal, "list.bullet"},
                  {CollectionListStyle::normal, "square.grid.3x3"},
                  {CollectionListStyle::card, "square.grid.2x2"}};
  auto* segmentRow = new QHBoxLayout;
  segmentRow->setSpacing(0);
  for (const auto& segment : segments) {
    QToolButton* button =
        headerButton(QString::fromLatin1(segment.symbol), tr("List style"), header);
    button->setCheckable(true);
    // syncHeader finds the button of the current style by the end of this name. No style name is
    // the ending of another, so one button matches.
    button->setObjectName(QStringLiteral("omniscientStyle.") + CollectionModes::rawValue(segment.style));
    styles->addButton(button);
    connect(button, &QToolButton::clicked, this, [this, style = segment.style] { setListStyle(style); });
    m_styleButtons.append(button);
    segmentRow->addWidget(button);
  }
  row->addLayout(segmentRow);

  // Grid options: card size and spacing.
  m_gridButton = headerButton(QStringLiteral("square.grid.3x3"), tr("Grid Options"), header);
  m_gridButton->setObjectName(QStringLiteral("omniscientGridOptions"));
  m_gridButton->setPopupMode(QToolButton::InstantPopup);
  auto* grid = new QMenu(m_gridButton);
  for (const auto& [title, width] : {std::pair{tr("Small Cards"), 150.0},
                                     std::pair{tr("Medium Cards"), 200.0},
                                     std::pair{tr("Large Cards"), 280.0}})
    connect(grid->addAction(title), &QAction::triggered, this,
            [this, width] { setCardMinWidth(width); });
  grid->addSeparator();
  for (const auto& [title, spacing] : {std::pair{tr("Compact Spacing"), 8.0},
                                       std::pair{tr("Normal Spacing"), 16.0},
                                       std::pair{tr("Relaxed Spacing"), 24.0}})
    connect(grid->addAction(title), &QAction::triggered, this,
            [this, spacing] { setCardSpacing(spacing); });
  m_gridButton->setMenu(grid);
  row->addWidget(m_gridButton);

  m_clearButton = headerButton(QStringLiteral("xmark.circle.fill"), tr("Clear Filters"), header);
  m_clearButton->setObjectName(QStringLiteral("omniscientClearFilters"));
  connect(m_clearButton, &QToolButton::clicked, this, &CollectionContentView::clearAllFilters);
  row->addWidget(m_clearButton);

  // More options: the application's view modes.
  m_moreButton = headerButton(QStringLiteral("ellipsis.circle"), tr("More options"), header);
  m_moreButton->setObjectName(QStringLiteral("omniscientMoreOptions"));
  m_moreButton->setPopupMode(QToolButton::InstantPopup);
  auto* modes = new QMenu(m_moreButton);
  // Filled at each opening, so the tick and the highlight follow the active mode as the settings
  // have it then. clear() also deletes the actions of the last opening, and their connections go
  // with them.
  connect(modes, &QMenu::aboutToShow, this, [this, modes, text] {
    modes->clear();
    const QString active = Settings::activeViewMode.get();
    const struct {
      const char* icon;
      QString title;
      const char* mode;
      const char* name;
    } rows[] = {
        {"list.bullet.rectangle", tr("List View"), "list", "com.brellow.Zelkora.switchToListView"},
        {"sidebar.leading", tr("Studio View"), "studio", "com.brellow.Zelkora.switchToStudioView"},
        {"square.grid.3x3", tr("Collection View"), "collections",
         "com.brellow.Zelkora.switchToCollectionsView"},
    };
    for (const auto& r : rows) {
      const bool selected = active == QLatin1String(r.mode);
      QAction* action = modes->addAction(
          symbolIcon(QString::fromLatin1(r.icon), selected ? palette().color(QPalette::Highlight) : text),
          r.title);
      action->setCheckable(true);
      action->setChecked(selected);
      const QString name = QString::fromLatin1(r.name);
      connect(action, &QAction::triggered, this, [this, name] { switchActiveViewMode(name); });
    }
  });
  m_moreButton->setMenu(modes);
  row->addWidget(m_moreButton);
  return header;
}

// The menu is closed before the notification goes out, so it is not left open while observers
// react. This view changes no mode itself; it only posts the name.
void CollectionContentView::switchActiveViewMode(const QString& notificationName) {
  if (QMenu* menu = m_moreButton->menu(); menu && menu->isVisible()) menu->hide();
  NotificationCenter::defaultCenter().post(notificationName);
}

// ---- state ----

void CollectionContentView::setViewMode(CollectionViewMode mode) {
  const bool changed = mode != m_viewMode;
  // The item grid is told that it goes out of use while m_viewMode and the stack still have it as
  // the current one.
  if (changed && m_viewMode == CollectionViewMode::history) m_itemGrid->disappear();
  m_viewMode = mode;
  m_stack->setCurrentIndex(int(mode));
  // The snippets are filtered again on entry because setSearchText renews them only while they are
  // the current mode: text typed over the history may first reach them here.
  if (mode == CollectionViewMode::snippets) refreshSnippets();
  if (mode == CollectionViewMode::trash) refreshTrash();
  syncHeader();
  m_sidebar->scheduleRefresh();
  // A hidden view stops here, since handleAppear calls currentGridAppears when it is shown.
  // Choosing the current mode again still refreshes the lists above, but moves no focus.
  if (!changed || !isVisible()) return;
  // The keys follow the grid shown (the one that had them is hidden now).
  QWidget* focused = QApplication::focusWidget();
  // Focus inside the search field stays there, so a switch of mode does not break off typing.
  if (!focused || !m_search->isAncestorOf(focused)) itemList()->setFocus(Qt::OtherFocusReason);
  currentGridAppears();
}

// No folder (nullopt) lets the snippets of every folder through in filteredSnippets.
void CollectionContentView::setSelectedSnippetFolderId(const std::optional<QUuid>& folderId) {
  if (folderId == m_selectedFolderId) return;
  m_selectedFolderId = folderId;
  refreshSnippets();
  m_sidebar->scheduleRefresh();
}

void CollectionContentView::currentGridAppears() {
  switch (m_viewMode) {
    case CollectionViewMode::history: m_itemGrid->appear(); break;
    case CollectionViewMode::snippets: m_snippetGrid->appear(); break;
    case CollectionViewMode::trash: m_trashGrid->appear(); break;
  }
}

QListView* CollectionContentView::itemList() const {
  switch (m_viewMode) {
    case CollectionViewMode::snippets: return m_snippetGrid->list();
    case CollectionViewMode::trash: return m_trashGrid->list();
    case CollectionViewMode::history: break;
  }
  return m_itemGrid->list();
}

// The history model in every mode; itemList is the one that follows the mode.
QAbstractItemModel* CollectionContentView::itemsModel() const { return m_itemGrid->list()->model(); }

void CollectionContentView::setSearchText(const QString& text) {
  if (text == m_searchText) return;
  m_searchText = text;
  // m_searchText is already set here, so if the field reports this change through
  // queryTextChanged, the test at the top ends the round. Text that came from the field is not
  // written back to it.
  if (m_search->queryText() != text) m_search->setQueryText(text);
  refreshFilteredItems();
  if (m_viewMode == CollectionViewMode::snippets) refreshSnippets();
}

void CollectionContentView::setSearchTokens(const QList<SearchToken>& tokens) {
  // Tokens count as the same when their ids agree in order. The sizes are compared first because
  // std::equal is given no end for m_tokens.
  const bool same = tokens.size() == m_tokens.size() &&
                    std::equal(tokens.begin(), tokens.end(), m_tokens.begin(),
                               [](const SearchToken& a, const SearchToken& b) { return a.id == b.id; });
  if (same) return;
  m_tokens = tokens;
  if (m_search->tokens().size() != tokens.size()) m_search->setTokens(tokens);
  refreshFilteredItems();
  syncHeader();
}

void CollectionContentView::setFilters(const CollectionFilters& filters) {
  if (filters == m_filters) return;
  m_filters = filters;
  refreshFilteredItems();
  syncHeader();
  m_sidebar->scheduleRefresh();
}

// Changes the date in a copy, so the picked applications and the other filters stay as they are.
void CollectionContentView::selectDateFilter(CollectionDateFilter filter) {
  CollectionFilters next = m_filters;
  next.dateFilter = filter;
  setFilters(next);
}

void CollectionContentView::clearAllFilters() {
  // Each stored value is emptied before the field is, so signals from the field find nothing
  // changed and the items are worked out once, below. The view mode and the picked snippet folder
  // are left alone.
  m_filters = CollectionFilters();
  m_tokens.clear();
  m_search->setTokens({});
  m_searchText.clear();
  m_search->setQueryText({});
  refreshFilteredItems();
  syncHeader();
  m_sidebar->scheduleRefresh();
}

CollectionListStyle CollectionContentView::listStyle() const {
  return CollectionModes::listStyleOf(
      Settings::collectionListStyle.get());
}

void CollectionContentView::setListStyle(CollectionListStyle style) {
  // The view keeps no copy of the style, so the setting must be written before applyListStyle and
  // syncHeader, which read it back.
  Settings::collectionListStyle.set(CollectionModes::rawValue(style));
  applyListStyle();
  syncHeader();
}

double CollectionContentView::cardMinWidth() const {
  return Settings::collectionCardMinWidth.get();
}

void CollectionContentView::setCardMinWidth(double width) {
  Settings::collectionCardMinWidth.set(width);
  applyListStyle();
}

double CollectionContentView::cardSpacing() const {
  return Settings::collectionCardSpacing.get();
}

void CollectionContentView::setCardSpacing(double spacing) {
  Settings::collectionCardSpacing.set(spacing);
  applyListStyle();
}

void CollectionContentView::applyListStyle() {
  const CollectionListStyle style = listStyle();
  m_itemGrid->setLayoutStyle(style, cardMinWidth(), cardSpacing());
  m_trashGrid->setLayoutStyle(style, cardMinWidth(), cardSpacing());
  // Snippets take the card size and the spacing but are given no list style.
  m_snippetGrid->setCardLayout(cardMinWidth(), cardSpacing());
}

void CollectionContentView::syncDateButton() {
  const bool active = m_filters.dateFilter != CollectionDateFilter::allTime;
  const QColor text = active ? QColor(Qt::white) : palette().color(QPalette::WindowText);
  // The arrow is part of the text, and the style sheet below hides the button's own menu indicator
  // so that there are not two.
  m_dateButton->setText(CollectionDateFilters::displayName(m_filters.dateFilter) +
                        QStringLiteral("  ⌄"));
  m_dateButton->setIcon(symbolIcon(QStringLiteral("clock.arrow.circlepath"), active ? text : QColor(142, 142, 147), 12));
  m_dateButton->setStyleSheet(
      QStringLiteral("QToolButton { border-radius: 14px; padding: 4px 12px; background: %1; "
                     "color: %2; border: 1px solid %3; font-weight: %4; }"
                     "QToolButton::menu-indicator { image: none; }")
          .arg(active ? palette().color(QPalette::Highlight).name() : palette().color(QPalette::Base).name(),
               text.name(), active ? QStringLiteral("transparent") : QStringLiteral("rgba(142,142,147,0.3)"),
               active ? QStringLiteral("600") : QStringLiteral("400")));
  for (QAction* action : m_dateButton->menu()->actions())
    action->setChecked(action->data().toString() == CollectionDateFilters::rawValue(m_filters.dateFilter));
}

void CollectionContentView::syncHeader() {
  const bool history = m_viewMode == CollectionViewMode::history;
  m_dateButton->setVisible(history);
  m_appBar->setVisible(history);
  const CollectionListStyle style = listStyle();
  // In an exclusive group Qt ignores setChecked(false) on the checked button. Checking the new one
  // is what clears the old, so the order of the loop does not matter.
  for (QToolButton* button : m_styleButtons)
    button->setChecked(button->objectName().endsWith(CollectionModes::rawValue(style)));
  m_gridButton->setVisible(style == CollectionListStyle::card);
  // Typed text alone does not bring the button up, although pressing it clears the text too.
  m_clearButton->setVisible(!m_filters.isEmpty() || !m_tokens.isEmpty());
  m_appBar->setState(m_filters, m_cachedApps);
  syncDateButton();
}

// ---- the kept lists ----

void CollectionContentView::refreshFilteredItems() {
  if (!m_manager) return;
  // The typed text (without spaces around it), the tokens and the filters in one pass over the
  // history's search index.
  m_cachedItems =
      CollectionSearch::shownItems(m_manager->search(), m_tokens, m_searchText.trimmed(),
                                   m_filters);
  // The selection and the cursor stay as they are: the grid's commands look them up.
  m_itemGrid->setItems(m_cachedItems);
  // Sent once m_cachedItems and the grid have both been given the new list.
  emit filteredItemsChanged();
}

void CollectionContentView::refreshSourceApps() {
  if (!m_manager) return;
  m_cachedApps.clear();
  // The applications come from the feed and not from m_cachedItems, so picking one does not take
  // the other pills away.
  for (const QString& id : m_manager->categories().sourceAppIds())
    m_cachedApps.append(SourceAppInfo::forBundleIdentifier(id));
  m_appBar->setState(m_filters, m_cachedApps);
  m_sidebar->scheduleRefresh();
}

// Any change of the list refreshes: also an item replaced in place (an edit, a pin), which keeps
// the count and both ends.
void CollectionContentView::handleItemsChange() {
  if (!m_manager) return;
  const ClipboardItemList& items = m_manager->clipboardItems();
  // m_seenItems tells an empty list from no list seen yet: m_lastItems starts empty, so without
  // the flag a first report of an empty history would look unchanged and be skipped.
  if (m_seenItems && items == m_lastItems) return;
  m_lastItems = items;
  m_seenItems = true;
  refreshFilteredItems();
  refreshSourceApps();
}

void CollectionContentView::handleAppear() {
  if (m_manager) {
    // Noting the list here makes a later signal with the same items do nothing in
    // handleItemsChange.
    m_lastItems = m_manager->clipboardItems();
    m_seenItems = true;
  }
  refreshFilteredItems();
  refreshSourceApps();
  m_search->setAvailableCategories(m_categories->visibleCategories());
  refreshSnippets();
  refreshTrash();
  m_sidebar->refresh();
  // Comes last, so that the grid appears with its items already in place.
  currentGridAppears();
}

QList<Snippet> CollectionContentView::filteredSnippets() const {
  SnippetLibrary* library = SnippetLibrary::shared();
  if (!library) return {};
  QList<Snippet> result;
  const QString search = m_searchText.trimmed();
  for (const Snippet& snippet : library->sortedSnippets()) {
    if (m_selectedFolderId && snippet.folderId != m_selectedFolderId) continue;
    // A private snippet is matched by its title only, so a hit does not hint at its content: a
    // search for "key" finds one titled "Keys", but not one titled "Mail" with "key" inside. A
    // snippet without content counts as empty text.
    if (!search.isEmpty() && !snippet.title.contains(search, Qt::CaseInsensitive) &&
        (snippet.isPrivate || !snippet.content.value_or(QString()).contains(search, Qt::CaseInsensitive)))
      continue;
    result.append(snippet);
  }
  return result;
}

void CollectionContentView::refreshSnippets() {
  m_snippetGrid->setSnippets(filteredSnippets());
  m_sidebar->scheduleRefresh();
}

void CollectionContentView::refreshTrash() {
  // With the feed gone, the trash grid keeps what it last showed.
  if (m_manager) m_trashGrid->setItems(m_manager->editing().trashItems());
  m_sidebar->scheduleRefresh();
}

// The current grid has first call on a key; only what it leaves goes on to the search as typed
// text.
void CollectionContentView::handleKey(QKeyEvent* event) {
  bool handled = false;
  switch (m_viewMode) {
    case CollectionViewMode::history: handled = m_itemGrid->handleKey(event); break;
    case CollectionViewMode::snippets: handled = m_snippetGrid->handleKey(event); break;
    case CollectionViewMode::trash: handled = m_trashGrid->handleKey(event); break;
  }
  if (!handled) handleTypedKey(event);
}

void CollectionContentView::handleTypedKey(QKeyEvent* event) {
  // Shift is not tested, so capitals get through, while key combinations with the other modifiers
  // are left alone.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return;
  switch (event->key()) {
    // These keys are for moving and acting, not for typing. Space has to be named because its text
    // is printable and would pass the test below.
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Space: case Qt::Key_Backspace:
    case Qt::Key_Escape: case Qt::Key_Delete:
      return;
    default: break;
  }
  const QString characters = event->text();
  // Some keys carry no text, or only a control character, as Tab does.
  if (characters.isEmpty() || !characters.at(0).isPrint()) return;
  // The key is added at the end of the text: "ab" and c give "abc". The focus then moves, so that
  // the keys after it go straight to the field.
  setSearchText(m_searchText + characters);
  m_search->requestFocus();
}

void CollectionContentView::showDetail(const ClipboardItemPtr& item) {
  if (!item || !m_manager) return;
  // One sheet at a time. deleteLater keeps the old one alive until control returns to the event
  // loop, in case one of its own handlers led here.
  if (m_detail) m_detail->deleteLater();
  auto* sheet = new CollectionDetailView(item, *m_manager, m_theme, this);
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  m_detail = sheet;
  sheet->show();
}

void CollectionContentView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  handleAppear();
}

void CollectionContentView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Without a theme, the palette's window colour fills the view.
  painter.fillRect(rect(), m_theme ? m_theme->colors().background : palette().color(QPalette::Window));
}

