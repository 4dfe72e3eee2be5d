// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/HistoryCopy.h"
#include "Ui/Root/ClipboardRootView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "Actions/SnippetLibrary.h"
#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/ToastPresenter.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Diagnostics/EnhancedReviewManager.h"
#include "Diagnostics/TestProbe.h"
#include "History/ClipboardManager.h"
#include "History/HistoryCategories.h"
#include "History/HistoryEditing.h"
#include "History/HistorySearch.h"
#include "Items/DockPosition.h"
#include "Items/ThumbnailCache.h"
#include "LinkPreview/LinkPreviewImageCache.h"
#include "Media/TextToSpeechManager.h"
#include "Ui/HistoryList/BlendedScrollbar.h"
#include "Ui/HistoryList/CardInteraction.h"
#include "Ui/HistoryList/CardListDelegate.h"
#include "Ui/HistoryList/ClickPolicy.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/HistoryList/ItemDropDelegate.h"
#include "Ui/HistoryList/ItemRowDelegate.h"
#include "Ui/HistoryList/ListPresentation.h"
#include "Ui/HistoryList/MinimalRowDelegate.h"
#include "Ui/HistoryList/TabSelectorView.h"
#include "Ui/Kit/MenuPlacement.h"
#include "Ui/Kit/Popover.h"
#include "Ui/Kit/ScrollActivity.h"
#include "Ui/Kit/ShownPageStack.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Kit/ToastContainer.h"
#include "Ui/Kit/ToastManager.h"
#include "Ui/Kit/TokenizedSearchField.h"
#include "Ui/Preview/DetailPanelResizeHandle.h"
#include "Ui/Preview/DetailPreviewPanel.h"
#include "Ui/Preview/HoverPreviewController.h"
#include "Ui/Preview/QuickLookPreview.h"
#include "Ui/Preview/WebPreviewPanel.h"
#include "Ui/Root/DetachedCardWindowManager.h"
#include "Ui/Root/FooterBar.h"
#include "Ui/Root/HeaderBar.h"
#include "Ui/Root/HistoryListView.h"
#include "Ui/Root/ReviewPromptPresenter.h"
#include "Ui/Root/RootEmptyState.h"
#include "Ui/Root/RootItemDialogs.h"
#include "Ui/Root/RootItemMenu.h"
#include "Ui/Root/RootMemoryStats.h"
#include "Ui/Root/RootScreenWatch.h"
#include "Ui/Root/RootSnippetsTab.h"
#include "Ui/Root/RootThemeBackdrop.h"
#include "Ui/Root/RootTrayLink.h"
#include "Ui/Root/SpeechControlBarOverlay.h"
#include "Ui/Root/StickyNotes.h"
#include "Ui/Root/TestProbeLabels.h"
#include "Ui/Root/UnwrittenCopiesMark.h"
#include "Ui/Snippets/SnippetList.h"
#include "Ui/Snippets/SnippetsTabPage.h"
#include "Vault/VaultStore.h"

// Builds the main history view and owns its state: the selection, the search, the detail panel's
// item, scrolling, hovering and temporary reveals. Selection changes go through setSelection() or,
// for keyboard moves, applyOutcome(); both copy the state into the list, schedule the detail panel
// and scroll if needed. Feed changes enter through onDisplayItemsChanged(), settings through
// readSettingsChange(). Delayed work holds a weak pointer to the view, and what must be revocable
// also holds a shared flag that cancels it when set. showEvent() and hideEvent() start and stop
// the work that makes sense on screen only.
ClipboardRootView::ClipboardRootView(ClipboardManager* manager, Services services, QWidget* parent)
    : QWidget(parent), m_manager(manager), m_services(std::move(services)) {
  setObjectName(QStringLiteral("mainClipboardView"));
  setAccessibleName(tr("Clipboard history"));
  setFocusPolicy(Qt::StrongFocus);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  m_backdrop = std::make_unique<RootThemeBackdrop>(this);
  m_layouts = new ShownPageStack(this);
  outer->addWidget(m_layouts);
  // Copies waiting in memory for a store that cannot be written are told along the bottom, in
  // the vertical layout and the docked strip alike.
  auto* unwritten = new UnwrittenCopiesMark(manager ? &manager->saves() : nullptr, this);
  outer->addWidget(unwritten);
  if (manager)
    connect(manager, &ClipboardManager::unwrittenCopiesChanged, unwritten,
            &UnwrittenCopiesMark::update);

  // The vertical layout: header, list or empty state, detail panel beside it.
  m_vertical = new QWidget(m_layouts);
  auto* columns = new QHBoxLayout(m_vertical);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(int(kDetailGap));
  auto* listColumn = new QWidget(m_vertical);
  m_listColumn = listColumn;
  auto* column = new QVBoxLayout(listColumn);
  column->setContentsMargins(6, 6, 6, 0);
  column->setSpacing(4);
  HeaderBar::Suggestions suggestions;
  if (manager) {
    // The suggestion callbacks are kept by the header and run later, so they hold the history
    // weakly and answer with empty lists once it is gone.
    QPointer<ClipboardManager> history(manager);
    suggestions.categories = &manager->categoryManager();
    suggestions.sourceApps = [history] {
      return history ? history->categories().availableSourceApps() : QList<AppInfo>();
    };
    suggestions.sourceDevices = [history] {
      return history ? history->categories().availableSourceDevices() : QStringList();
    };
  }
  m_header = new HeaderBar(UserDefaults::standard(), ThemeManager::shared(),
                           std::move(suggestions), listColumn);
  if (manager)
    connect(manager, &ClipboardManager::clipboardItemsChanged, m_header,
            &HeaderBar::configureField);
  column->addWidget(m_header);

  // Makes m_historyStack, which the tab stack takes as its first page just below, so this call has
  // to come first.
  buildHistoryList(listColumn);
  // The History tab's list, or the Snippets tab.
  m_tabStack = new ShownPageStack(listColumn);
  m_tabStack->addWidget(m_historyStack);
  column->addWidget(m_tabStack, 1);
  buildFooter(listColumn, column);
  columns->addWidget(listColumn, 1);
  m_layouts->addWidget(m_vertical);

  // The order of the following steps matters, as each uses what earlier ones made. The click
  // handling needs the list, model and delegates from buildHistoryList(); buildHoverPreview()
  // connects to the m_scrolling made in watchScrolling(); connectSearch() finishes the footer. The
  // detail panel has to exist before refreshLayout() runs, because placeDetailPanel() uses it
  // without a test.
  connectRowClicks();
  m_itemMenu = std::make_unique<RootItemMenu>(*this);
  QPointer<ClipboardRootView> self(this);
  const auto playCopySound = [self] {
    if (self && self->m_manager) self->m_manager->playCopySound();
  };
  m_snippetsTab = std::make_unique<RootSnippetsTab>(*this, m_services.snippets, m_header,
                                                    m_tabStack, playCopySound);
  m_snippetsTab->start();
  m_itemDialogs = std::make_unique<RootItemDialogs>(*this);
  m_screens = std::make_unique<RootScreenWatch>(*this);
  watchScrolling();
  buildHoverPreview();
  connectItemMenuAndSelection();
  buildDetailPanel(columns);
  connectSearch();
  observeItemsAndSettings();
  observeItemRequests();
  if (ThemeManager* themes = ThemeManager::shared())
    connect(themes, &ThemeManager::themeChanged, this, [this] {
      m_backdrop->refresh(!isHorizontalLayout());
      update();
    });
  // Toasts show inside this view while it is on screen.
  if (auto* toasts = dynamic_cast<ToastManager*>(ToastPresenter::shared()))
    new ToastContainer(*toasts, ThemeManager::shared(), this);
  // The first pass over everything the settings decide. Later changes reach the same methods
  // through readSettingsChange().
  applyListStyle();
  refreshLayout();
  m_backdrop->refresh(!isHorizontalLayout());
  m_emptyState->refresh();
  m_memoryStats->apply();
  // Focus given to the view as a whole lands in the list; selectTab() moves the proxy when the tab
  // changes.
  setFocusProxy(m_list);
  addTestProbeLabels(TestProbe::shared());
  attachSpeech();
}

// Sets up one list with one model and three delegates. Only one delegate is installed at a time,
// by applyListStyle(), but all three are attached to the same presentation so that a switch of
// style needs no new wiring. A delegate that reports changed measurements makes the list lay its
// rows out again, since the view would otherwise keep the old heights.
void ClipboardRootView::buildHistoryList(QWidget* listColumn) {
  ClipboardManager* manager = m_manager;
  m_historyStack = new ShownPageStack(listColumn);
  m_list = new HistoryListView(m_historyStack);
  m_list->setObjectName(QStringLiteral("historyList"));
  m_list->setAccessibleName(tr("History items"));
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Rows differ in height, so the view must ask for the size of each one instead of reusing the
  // first.
  m_list->setUniformItemSizes(false);
  m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Rows are measured in batches between events. Until the list's first frame a batch only
  // needs to fill the screen: the first one is measured as the window shows, and the frame
  // waits for the next. Then larger ones (see the list's paint in eventFilter).
  m_list->setLayoutMode(QListView::Batched);
  m_list->setBatchSize(kFirstRowBatch);
  m_list->setFrameShape(QFrame::NoFrame);
  // The theme's background shows through between the rows.
  m_list->viewport()->setAutoFillBackground(false);
  m_model = new HistoryListModel(manager, m_list);
  m_list->setModel(m_model);
  m_rowDelegate = new ItemRowDelegate(m_list);
  m_minimalDelegate = new MinimalRowDelegate(m_list);
  m_cardDelegate = new CardListDelegate(m_list);
  connect(m_rowDelegate, &ItemRowDelegate::layoutChanged, m_list,
          [this] { static_cast<HistoryListView*>(m_list)->relayout(); });
  // The list style's rows take their heights from the adaptive card-height cache.
  installHeightRule();
  connect(m_cardDelegate, &CardListDelegate::layoutChanged, m_list,
          [this] { static_cast<HistoryListView*>(m_list)->relayout(); });
  // One source of settings, theme, categories and copy feedback for all three styles.
  m_presentation = new ListPresentation(
      UserDefaults::standard(),
      {ThemeManager::shared(), manager, m_services.copyFeedback, m_services.linkRepair,
       manager ? &manager->paste() : nullptr},
      RenderingConfiguration::LayoutType::vertical, this);
  m_presentation->attach(m_rowDelegate);
  m_presentation->attach(m_cardDelegate);
  m_presentation->attach(m_minimalDelegate);
  m_presentation->trackVisibleRows(m_list);
  connect(m_minimalDelegate, &MinimalRowDelegate::settingsChanged, m_list,
          [this] { static_cast<HistoryListView*>(m_list)->relayout(); });
  m_emptyState = std::make_unique<RootEmptyState>(*this, m_historyStack, m_list);
}

// Leaves the footer without its row: makeCategoryFilter is still missing, and connectSearch()
// calls rebuild() once it is set. The callbacks may name members made later in the constructor,
// such as m_itemDialogs, because they read them when they are called.
void ClipboardRootView::buildFooter(QWidget* listColumn, QVBoxLayout* column) {
  ClipboardManager* manager = m_manager;
  // The footer bar: its items, More options and the boards section.
  m_vault = m_services.vault ? m_services.vault : new MemoryVaultStore(this);
  m_footer = new FooterBar(UserDefaults::standard(), ThemeManager::shared(), manager,
                           manager ? &manager->categories() : nullptr, m_vault, listColumn);
  m_footer->onClearHistory = [this] { m_itemDialogs->requestClearHistory(); };
  m_footer->onVaultSaved = [](const QString& summary) {
    if (ToastPresenter* toasts = ToastPresenter::shared())
      toasts->show(ToastMessage::make(summary, QStringLiteral("lock.square"),
                                      ToastMessage::ToastType::info, 2.5));
  };
  m_footer->onQuit = [this] {
    if (m_services.quit) m_services.quit();
  };
  // Set only when the program offers the capture, so the callback stays empty otherwise and is not
  // a button action that does nothing.
  if (m_services.startScreenTextCapture)
    m_footer->onScreenCapture = [this] { m_services.startScreenTextCapture(); };
  m_footer->clearSelection = [this] { clearSelection(); };
  column->addWidget(m_footer);
  m_memoryStats = new RootMemoryStats(listColumn, m_footer);
  // The footer gets the whole set of ids after each selection change, and does not read this
  // view's selection by itself.
  connect(this, &ClipboardRootView::selectionChanged, m_footer,
          [this] { m_footer->setSelectedItemIds(m_selection.selectedItemIds); });
}

// Makes three objects that depend on each other in this order: the gestures first, then the card
// buttons, which share the gestures' click router, then the drags that make sticky notes.
void ClipboardRootView::connectRowClicks() {
  ClipboardManager* manager = m_manager;
  // Clicks on rows: taps select (Ctrl toggles, Shift extends) and run the click settings.
  QPointer<ClipboardRootView> self(this);
  // Answers null once the view is gone. The handlers below rely on that: a non-null item also
  // proves that `self` may be used.
  const auto itemAt = [self](const QModelIndex& index) -> ClipboardItemPtr {
    return self ? self->m_model->itemAt(index.row()) : nullptr;
  };
  m_gestures = new RowGestureModifier(
      m_list, ListItemInteractionPolicy::read(UserDefaults::standard()),
      {[self, itemAt](const QModelIndex& index, Qt::KeyboardModifiers modifiers) {
         if (ClipboardItemPtr item = itemAt(index)) self->handleItemTap(item, modifiers);
       },
       [self, itemAt](const QModelIndex& index) {
         if (ClipboardItemPtr item = itemAt(index)) self->selectOnlyItem(item);
       },
       [self, itemAt](const QModelIndex& index) {
         const ClipboardItemPtr item = itemAt(index);
         if (!item) return;
         // A double click selects the row before it acts, so what is copied or pasted is also what
         // is shown as selected.
         self->selectOnlyItem(item);
         // "copy" copies, "paste" also pastes, as the setting says at the time of the click.
         RowActions actions;
         // The program's own copy service goes first and the history's copy is used when there is
         // none. The same choice is made for single clicks, Return and the cards' copy button, so
         // a change here belongs there too.
         actions.copyItemToPasteboard = [self](const ClipboardItemPtr& copied) {
           if (!self) return;
           if (self->m_services.copyItem)
             self->m_services.copyItem(copied);
           else if (self->m_manager)
             self->m_manager->copyBack().copyItemToPasteboard(copied);
         };
         RowActionRouting::doubleTap(Settings::doubleClickAction.get(), actions, item, self);
       }});
  m_minimalDelegate->setGestures(m_gestures);
  // A press on a card's title-bar button is the button's, never also a click on the card.
  m_cardButtons = new CardInteraction(m_list, m_cardDelegate, manager, cardActions(),
                                      m_gestures->clickRouter());
  m_cardButtons->setRowDelegate(m_rowDelegate);
  m_stickyNoteDrags = new StickyNoteDrags(
      m_list, manager, itemAt, [self](const ClipboardItemPtr& item, QPoint drop) {
        // The style is read when the drag ends, not when this is set up, because the user can
        // switch styles while the view lives.
        if (!self) return;
        if (self->listDisplayStyle() == ListDisplayStyle::card)
          self->createStickyNoteFromCardDrag(item, drop);
        else
          self->createStickyNoteFromDrag(item, drop);
      });
}

// One signal tells every part that the list is moving. Rows are drawn in a cheaper form, the
// gestures are put aside and a waiting thumbnail run is cancelled; when the list comes to rest all
// of it is turned back, and a new thumbnail run is scheduled. Moves made by scrollListTo() are
// marked there so as not to count as the user's.
void ClipboardRootView::watchScrolling() {
  m_scrolling = new ScrollActivity(this);
  m_scrolling->watch(m_list);
  connect(m_scrolling, &ScrollActivity::scrollingChanged, this, [this](bool moving) {
    m_minimalDelegate->setScrolling(moving);
    m_rowDelegate->setScrolling(moving);
    m_cardButtons->setScrolling(moving);
    m_gestures->setShouldBuild(!moving);
    rescheduleThumbnailWarmup(moving);
    // The rows drawn in their cheaper scrolling form are drawn in full again.
    if (!moving) m_list->viewport()->update();
  });
}

// The controller knows nothing of the list and asks through these callbacks, which hold a bare
// `this`. That is why the destructor deletes it before anything else goes.
void ClipboardRootView::buildHoverPreview() {
  // Hover previews of the rows: the pointer over the list's viewport picks the row.
  HoverPreviewController::Host hoverHost;
  hoverHost.isScrolling = [this] { return m_scrolling->isScrolling(); };
  hoverHost.isDetailPanelExpanded = [this] { return isDetailPanelExpanded(); };
  hoverHost.window = [this] { return window(); };
  hoverHost.rowRectAt = [this](const QPoint& at) { return rowRectInWindow(at); };
  hoverHost.dockPosition = [] {
    return DockPosition(Settings::copyHistoryDockPosition.getUnchecked());
  };
  hoverHost.pointer = [this] { return m_hoverPointer; };
  hoverHost.isRevealed = [this](const ClipboardItem& item) { return isRevealed(item.id()); };
  m_hover = new HoverPreviewController(std::move(hoverHost), this);
  // Without tracking, Qt reports pointer moves only while a button is held, and hovering would go
  // unnoticed.
  m_list->viewport()->setMouseTracking(true);
  m_list->viewport()->installEventFilter(this);
  // Scrolling closes the preview; once it settles, the row now under the pointer gets one.
  connect(m_scrolling, &ScrollActivity::scrollingChanged, this, [this](bool moving) {
    if (moving) {
      cancelPendingHover();
      m_hover->hideNow();
      return;
    }
    if (!m_hoverPreviewItem) return;
    // The rows have moved under a pointer that stood still, so the remembered item may be the
    // wrong one. The last global position is mapped back into the list to find the row there now;
    // outside the viewport or between rows the item becomes null and nothing reopens.
    const QPoint at = m_list->viewport()->mapFromGlobal(m_hoverPointer);
    const QModelIndex index =
        m_list->viewport()->rect().contains(at) ? m_list->indexAt(at) : QModelIndex();
    m_hoverPreviewItem = index.isValid() ? m_model->itemAt(index.row()) : nullptr;
    if (m_hoverPreviewItem) m_hover->reopenAfterScroll(m_hoverPreviewItem);
  });
}

// A right click on a row that is already selected leaves the selection as it is, so several
// selected rows survive the opening of the menu. A click where there is no item opens no menu.
void ClipboardRootView::connectItemMenuAndSelection() {
  ClipboardManager* manager = m_manager;
  new ItemDropDelegate(m_list, manager, manager ? &manager->editing() : nullptr,
                       HistoryListModel::IdRole);
  new BlendedScrollbar(m_historyStack);
  m_list->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    const QModelIndex index = m_list->indexAt(pos);
    if (ClipboardItemPtr item = m_model->itemAt(index.row())) {
      // A right click on an unselected row makes it the selection, as on the desktop.
      if (!m_selection.selectedItemIds.contains(item->id())) selectOnlyItem(item);
      QMenu* menu = m_itemMenu->build(item, this);
      MenuPlacement::popup(menu, m_list->viewport()->mapToGlobal(pos));
    }
  });
  // A selection made in the list itself (accessibility, a click without gestures) is ours too.
  connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // An edited item is a new row in the old one's place: the list's current index
            // steps to the next row while the rows follow, which is no choice of the user's.
            if (m_syncingListSelection || m_model->isSynchronizing() || !current.isValid())
              return;
            // The list makes the pressed row its current one on every press; what a click
            // selects is the click gestures' (Ctrl adds the row, Shift extends to it), and
            // taking the row here first would leave a Ctrl-click or Shift-click that one row.
            if (m_gestures && m_gestures->shouldBuild() &&
                QGuiApplication::mouseButtons() != Qt::NoButton)
              return;
            // What is left here are choices made by the list itself. A row that is already
            // selected is passed over, because selecting it alone would shrink a selection of
            // several rows to one.
            if (ClipboardItemPtr item = m_model->itemAt(current.row()))
              if (!m_selection.selectedItemIds.contains(item->id())) selectOnlyItem(item);
          });
}

// The list column is already in the layout, so adding the handle and then the panel puts them to
// its right in that order. Without a history the panel is built but gets no services.
void ClipboardRootView::buildDetailPanel(QHBoxLayout* columns) {
  ClipboardManager* manager = m_manager;
  // The detail panel, with the handle that resizes it between it and the list (a drag to the
  // right narrows the panel).
  m_resizeHandle = new DetailPanelResizeHandle(
      Qt::Horizontal, [this](double amount) { resizeDetailPanel(amount); }, m_vertical);
  m_resizeHandle->setObjectName(QStringLiteral("detailPanelResizeHandle"));
  columns->addWidget(m_resizeHandle);
  m_detailPanel = new DetailPreviewPanel(m_vertical);
  if (manager) {
    DetailPanelServices panel = DetailPanelServices::forManager(*manager);
    // The services start from the history's own defaults; a paste or share action supplied by the
    // program replaces the default one.
    if (m_services.pasteItem) panel.pasteItem = m_services.pasteItem;
    // Share as the item menu shares.
    if (m_services.completeMenuActions) {
      UnifiedContextMenu::Actions desktop;
      // The program fills in a whole set of menu actions, from which sharing alone is taken; if it
      // sets none, the default stays.
      m_services.completeMenuActions(desktop, this);
      if (desktop.onShare) panel.shareItem = desktop.onShare;
    }
    // This view asks the reveal gate when it hears the request (once, not again in the panel).
    panel.revealItem = [](const ClipboardItemPtr& item) {
      // The request comes back to this view through the observer set in observeItemRequests(),
      // which calls revealConcealedItem(). Other senders of the same notification take the same
      // way.
      NotificationCenter::defaultCenter().post(
          QStringLiteral("com.brellow.Zelkora.revealConcealedItem"), nullptr,
          {{QStringLiteral("itemId"), QVariant::fromValue(item->id())}});
    };
    m_detailPanel->setServices(std::move(panel));
  }
  columns->addWidget(m_detailPanel);
}

void ClipboardRootView::connectSearch() {
  // Search.
  // The header's search field: the list follows its text and tokens; its arrows and Return
  // reach the list.
  QPointer<ClipboardRootView> guard(this);
  // The header is given plain callbacks that hold the view weakly, since it may call them at any
  // time.
  m_header->moveDown = [guard] { if (guard) guard->moveDown(); };
  m_header->moveUp = [guard] { if (guard) guard->moveUp(); };
  m_header->clearSelection = [guard] { if (guard) guard->clearSelection(); };
  m_header->handleSearchReturn = [guard] { if (guard) guard->performReturnAction(); };
  m_header->showSettings = [] {
    NotificationCenter::defaultCenter().post(QStringLiteral("showSettings"));
  };
  connect(m_header, &HeaderBar::searchChanged, this, [this] {
    const QString text = m_header->searchText();
    const QList<SearchToken> tokens = m_header->searchTokens();
    if (m_snippetsTab) m_snippetsTab->page()->setSearchText(text);
    // setSearchText() stores the new text before it writes it into the field, so the signal that
    // this causes finds nothing changed and stops here. Without the test the search would run
    // twice. The snippets page is served above, as it follows the text whatever the history does.
    if (text == m_searchText && tokens == m_searchTokens) return;
    m_searchText = text;
    m_searchTokens = tokens;
    refreshSearch();
    emit searchTextChanged(text);
  });
  connect(m_header, &HeaderBar::searchModeChanged, this, [this](bool searchMode) {
    // Search mode alone is not focus: the field may be open while the keyboard is elsewhere, so
    // both are asked. When the mode ends the keyboard returns to the list, but not while the view
    // is hidden, where taking focus has no use.
    m_isSearchFocused = searchMode && m_header->isSearchFocused();
    if (!searchMode && isVisible()) m_list->setFocus(Qt::OtherFocusReason);
  });
  // The category filter moves from the search row into the footer, where its item is.
  m_footer->makeCategoryFilter = [guard](QWidget* parent) -> QWidget* {
    // The footer calls this when it builds its row, so the dropdown may be made more than once;
    // m_categoryFilter names the latest one.
    if (!guard) return nullptr;
    guard->m_categoryFilter = new CategoryFilterDropdown(
        guard->m_manager, guard->m_manager ? &guard->m_manager->categories() : nullptr, parent);
    return guard->m_categoryFilter;
  };
  // Every action of the footer is set: its row is built.
  m_footer->rebuild();
}

void ClipboardRootView::observeItemsAndSettings() {
  ClipboardManager* manager = m_manager;
  // A change of the shown items goes through the full path of selection, scrolling and detail
  // panel. The other three notices refresh only what an empty list says.
  if (manager) {
    connect(manager, &ClipboardManager::displayItemsChanged, this,
            &ClipboardRootView::onDisplayItemsChanged);
    connect(manager, &ClipboardManager::clipboardItemsChanged, this,
            [this] { m_emptyState->refresh(); });
    connect(manager, &ClipboardManager::selectedCategoryFilterChanged, this,
            [this] { m_emptyState->refresh(); });
    connect(manager, &ClipboardManager::activeClipboardBoardIDChanged, this,
            [this] { m_emptyState->refresh(); });
  }
  connect(&UserDefaults::standard(), &UserDefaults::valueChanged, this,
          &ClipboardRootView::readSettingsChange);
}

void ClipboardRootView::observeItemRequests() {
  // Reveal and conceal requests from the item actions.
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(QStringLiteral("com.brellow.Zelkora.revealConcealedItem"), this,
                     [this](const Notification& n) {
                       // A missing or unsuitable entry converts to a null id, which is ignored.
                       const QUuid id = n.userInfo.value(QStringLiteral("itemId")).toUuid();
                       if (!id.isNull()) revealConcealedItem(id);
                     });
  // Quick Paste borrows the keyboard while it is up.
  center.addObserver(QStringLiteral("quickPasteDidBecomeActive"), this, [this](const Notification&) {
    QPointer<ClipboardRootView> self(this);
    Dispatch::mainAsync(this, [self] {
      if (self) self->setKeyboardMonitorSuppressed(true);
    });
  });
  center.addObserver(QStringLiteral("quickPasteDidClose"), this, [this](const Notification&) {
    QPointer<ClipboardRootView> self(this);
    Dispatch::mainAsync(this, [self] {
      if (self) self->setKeyboardMonitorSuppressed(false);
    });
  });
  center.addObserver(QStringLiteral("com.brellow.Zelkora.concealItem"), this,
                     [this](const Notification& n) {
                       const QUuid id = n.userInfo.value(QStringLiteral("itemId")).toUuid();
                       if (!id.isNull()) concealItem(id);
                     });
}

// Asking again for the item being read pauses or resumes it instead of starting over. A blank text
// is not read. The words and the id are taken before the reveal gate is asked, because its answer
// may come later, and the reader is held weakly for the same reason. With no gate at hand, a
// concealed item that is not revealed stays unread.
void ClipboardRootView::readAloud(const ClipboardItemPtr& item) {
  TextToSpeechManager* speech = m_services.speech;
  if (!speech || !item) return;
  if (speech->currentItemId() == item->id() && speech->currentText()) {
    speech->togglePause(item->id());
    return;
  }
  const std::optional<QString> text = item->content();
  if (!text || text->trimmed().isEmpty()) return;
  const QUuid id = item->id();
  const QString words = *text;
  QPointer<TextToSpeechManager> reader(speech);
  const auto speak = [reader, words, id] {
    if (reader) reader->speak(words, id);
  };
  // A concealed item is read only once the user may see it.
  if (item->isConcealed() && !isRevealed(id)) {
    if (!m_services.authenticateReveal) return;
    m_services.authenticateReveal(item, [speak](bool granted) {
      if (granted) speak();
    });
    return;
  }
  speak();
}

void ClipboardRootView::attachSpeech() {
  TextToSpeechManager* speech = m_services.speech;
  // Makes a second call for the same reader harmless: no second bar and no second connection.
  if (!speech || m_speech == speech) return;
  m_speech = speech;
  // The wide bar over the list layout (the tray has its own per card).
  if (ThemeManager* theme = ThemeManager::shared())
    m_speechOverlay = new SpeechControlBarOverlay(m_vertical, *speech, *theme);
  // The cards' and rows' speech buttons follow the reading.
  connect(speech, &TextToSpeechManager::changed, m_list->viewport(),
          [this] { m_list->viewport()->update(); });
}

void ClipboardRootView::addTestProbeLabels(TestProbe& probe) {
  // UI tests read what the program did from three texts that take no room on screen.
  if (!probe.isActive() || m_testProbeLabels) return;
  m_testProbeLabels = new TestProbeLabels(probe, this);
}

ClipboardRootView::~ClipboardRootView() {
  // The preview asks this view about rows and settings: it goes first.
  delete m_hover;
  m_hover = nullptr;
  // The observers were added with this view as their owner, so one call takes them all away. The
  // router and the application are told as well, since both outlive the view and would go on
  // calling it.
  NotificationCenter::defaultCenter().removeObservers(this);
  if (m_router) m_router->unregisterRoot(this);
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

// ---- state ----

ClipboardManager* ClipboardRootView::history() const { return m_manager; }

HistoryFeed* ClipboardRootView::feed() const { return m_manager; }

HistoryCopy* ClipboardRootView::copyBack() const {
  return m_manager ? &m_manager->copyBack() : nullptr;
}

HistoryEditing* ClipboardRootView::editing() const {
  return m_manager ? &m_manager->editing() : nullptr;
}

ClipboardItemList ClipboardRootView::shownItems() const {
  return m_manager ? m_manager->displayItems() : ClipboardItemList{};
}

// Returns the ids in display order from a list that is made on demand. A changed count forces a
// rebuild even without a notice, but a pure reorder is seen only through m_itemIndicesValid, which
// is why onDisplayItemsChanged() clears it. The reference names a member that the next rebuild
// overwrites; callers that change the list while they work take a copy, as deleteSelectionIfAny()
// does.
const QList<QUuid>& ClipboardRootView::shownIds() {
  // The list changed without a notice yet (a change signalled later): read it afresh.
  if (!m_itemIndicesValid || m_shownIds.size() != shownItems().size()) rebuildItemIndices();
  return m_shownIds;
}

// Also null when the anchor's item is filtered out of the list, not just when there is no anchor.
ClipboardItemPtr ClipboardRootView::anchoredItem() const {
  if (!m_selection.anchorId) return nullptr;
  return filteredItem(*m_selection.anchorId);
}

// The common way in for a finished selection. The new state is stored before anything is told, so
// that every listener that asks the view sees it. The detail panel and the web preview follow the
// anchor alone: adding rows to a selection without moving the anchor leaves them as they are.
// Whether the list scrolls is left to observeSelectionEnds(), and the signal comes last, when the
// list already agrees.
void ClipboardRootView::setSelection(const RootSelection& selection) {
  const bool anchorChanged = selection.anchorId != m_selection.anchorId;
  m_selection = selection;
  syncListSelection();
  if (anchorChanged) scheduleDetailPanelSelection(m_selection.anchorId);
  if (anchorChanged && m_selection.anchorId && WebPreviewPanel::hasShared())
    WebPreviewPanel::shared().followSelection(filteredItem(*m_selection.anchorId));
  observeSelectionEnds();
  emit selectionChanged();
}

void ClipboardRootView::setSearchText(const QString& text) {
  if (text == m_searchText) return;
  // Stored before the field is written, so that the field's own signal is recognised as an echo in
  // connectSearch(). The field is written only if it differs, which leaves the cursor alone when
  // the text came from there.
  m_searchText = text;
  if (!text.isEmpty() && !m_header->isSearchMode()) m_header->setSearchFocused(true);
  if (m_header->searchText() != text) m_header->searchField()->setQueryText(text);
  if (m_isSearchFocused && m_shouldPlaceSearchCursorAtEnd) focusSearchField();
  refreshSearch();
  emit searchTextChanged(text);
}

void ClipboardRootView::setSearchFocused(bool focused) {
  m_isSearchFocused = focused;
  if (focused) {
    focusSearchField();
  } else {
    // Asked before the field is closed, as closing it can take the focus away. The list gets the
    // keyboard only if the header had it, so focus held elsewhere is not stolen.
    const bool hadFocus = m_header->isAncestorOf(QApplication::focusWidget());
    m_header->setSearchFocused(false);
    if (hadFocus) m_list->setFocus(Qt::OtherFocusReason);
  }
}

void ClipboardRootView::focusSearchField() {
  m_header->showHeaderSearch();
  m_shouldPlaceSearchCursorAtEnd = false;
}

// Picks one of three searches. With `keepCurrent`, used when the view is shown again, results that
// still hold are kept; otherwise tokens decide between the plain text search and the one that
// takes both.
void ClipboardRootView::refreshSearch(bool keepCurrent) {
  if (!m_manager) return;
  const bool onlyText = Settings::showOnlyTextItems.get();
  // Spaces typed before or after the words are no part of what is looked for.
  const QString text = m_searchText.trimmed();
  if (keepCurrent)
    m_manager->search().showSearchResults(m_searchTokens, text, onlyText);
  else if (m_searchTokens.isEmpty())
    m_manager->search().updateDisplayItems(text, onlyText);
  else
    m_manager->search().updateDisplayItemsWithTokens(m_searchTokens, text, onlyText);
  // The list may stay empty while what it is empty for changes.
  m_emptyState->refresh();
}

bool ClipboardRootView::isHorizontalLayout() const {
  // Any stored text other than "top" and "bottom", unknown ones included, means the vertical
  // layout.
  const QString stored = Settings::copyHistoryDockPosition.getUnchecked();
  return stored == QLatin1String("top") || stored == QLatin1String("bottom");
}

ListDisplayStyle ClipboardRootView::listDisplayStyle() const {
  return HistoryNavigation::listStyle(Settings::useMinimalListStyle.get(),
                                      Settings::useCardBasedLayout.get());
}

// ---- navigation ----

void ClipboardRootView::applyOutcome(const NavigationOutcome& outcome) {
  // The navigation call has already changed m_selection in place, so the outcome lists only what
  // remains to be done. When it reports no change, as a move with nowhere to go can, even the
  // signal is left out.
  if (!outcome.changed) return;
  syncListSelection();
  if (outcome.detailId) scheduleDetailPanelSelection(outcome.detailId);
  // The direct requests of Ctrl+arrows and the Shift moves, then the observer of the ends.
  if (outcome.scrollId) {
    // The anchor says which height of the view the row should take, as a fraction from 0 at the
    // top to 1 at the bottom.
    const double anchor = anchorHeight(outcome.scrollAnchor);
    if (outcome.scrollOnlyIfNeeded)
      scrollToItemIfNeeded(outcome.scrollId, outcome.scrollAnimated, anchor);
    else
      scrollToItem(*outcome.scrollId, outcome.scrollAnimated, anchor);
  }
  // Called after the direct scroll, so the ends are recorded here too and a later setSelection()
  // does not take them for new.
  observeSelectionEnds();
  if (outcome.refreshQuickLook && isQuickLookVisible())
    if (ClipboardItemPtr item = anchoredItem()) {
      // The preview is known to be visible, so two toggles in a row leave it open, now on the
      // newly anchored item.
      toggleQuickLook(item);
      toggleQuickLook(item);
    }
  emit selectionChanged();
}

void ClipboardRootView::moveDown() { applyOutcome(HistoryNavigation::moveDown(m_selection, shownIds())); }
void ClipboardRootView::moveUp() { applyOutcome(HistoryNavigation::moveUp(m_selection, shownIds())); }
void ClipboardRootView::selectFirstItem() {
  applyOutcome(HistoryNavigation::selectFirstItem(m_selection, shownIds()));
}
void ClipboardRootView::selectLastItem() {
  applyOutcome(HistoryNavigation::selectLastItem(m_selection, shownIds()));
}
void ClipboardRootView::extendSelectionDown() {
  applyOutcome(HistoryNavigation::extendSelectionDown(m_selection, shownIds()));
}
void ClipboardRootView::extendSelectionUp() {
  applyOutcome(HistoryNavigation::extendSelectionUp(m_selection, shownIds()));
}
void ClipboardRootView::extendSelectionToFirst() {
  applyOutcome(HistoryNavigation::extendSelectionToFirst(m_selection, shownIds()));
}
void ClipboardRootView::extendSelectionToLast() {
  applyOutcome(HistoryNavigation::extendSelectionToLast(m_selection, shownIds()));
}

void ClipboardRootView::cycleTab(int step) {
  selectTab(HistoryNavigation::nextTab(m_selectedTab, step, m_snippetsTab->offered()));
}

// An unavailable Snippets tab is turned into History before the comparison with the current tab,
// so asking for it while History is up does nothing at all: no signal, no stored setting, no
// change of focus.
void ClipboardRootView::selectTab(MenuTab tab) {
  // The Snippets tab only while the library offers it.
  if (tab == MenuTab::snippets && !m_snippetsTab->offered()) tab = MenuTab::history;
  if (tab == m_selectedTab) return;
  m_selectedTab = tab;
  m_footer->setSelectedTab(tab);
  m_snippetsTab->show(tab, m_historyStack);
  // The keyboard goes with the tab: to its list, not to the hidden one.
  SnippetsTabPage* page = m_snippetsTab->page();
  QWidget* list = tab == MenuTab::snippets && page ? static_cast<QWidget*>(page->list())
                                                   : static_cast<QWidget*>(m_list);
  QWidget* focused = QApplication::focusWidget();
  // The keyboard follows the tab only if it was in one of the two lists' places or on the view
  // itself. A focus in the search field stays there, so typing goes on across a change of tab.
  const bool hadFocus =
      focused && (focused == m_list || focused == this || (page && page->isAncestorOf(focused)));
  setFocusProxy(list);
  if (hadFocus) list->setFocus(Qt::OtherFocusReason);
  Settings::lastSelectedMenuTab.set(MenuTabs::rawValue(tab));
  // Does nothing on the Snippets tab. Back on History, the newest item is selected if copies
  // arrived in the meantime.
  autoSelectNewestItem(false);
}

void ClipboardRootView::cycleListStyle(int step) {
  setListDisplayStyle(HistoryNavigation::nextListStyle(listDisplayStyle(), step));
}

void ClipboardRootView::setListDisplayStyle(ListDisplayStyle style) {
  // Both switches are written whatever the style, because normal is expressed by both being off
  // and a switch left on would outlive the change.
  Settings::useCardBasedLayout.set(style == ListDisplayStyle::card);
  Settings::useMinimalListStyle.set(style == ListDisplayStyle::minimal);
  applyListStyle();
}

// ---- selection commands ----

void ClipboardRootView::selectAllItems() {
  // A copy, as setSelection() can lead to a rebuild of the cached ids.
  const QList<QUuid> ids = shownIds();
  if (ids.isEmpty()) return;
  RootSelection s = m_selection;
  s.selectedItemIds = QSet<QUuid>(ids.begin(), ids.end());
  // The ends are set as for a Shift range over the whole list, from the first row to the last.
  s.anchorId = ids.first();
  s.extensionId = ids.last();
  setSelection(s);
}

// With the anchor gone the detail panel does not go blank: scheduleDetailPanelSelection() falls
// back to the first shown item.
void ClipboardRootView::clearSelection() {
  RootSelection s = m_selection;
  s.selectedItemIds.clear();
  s.anchorId.reset();
  s.extensionId.reset();
  setSelection(s);
}

void ClipboardRootView::selectOnlyItem(const ClipboardItemPtr& item) {
  if (!item) return;
  RootSelection s = m_selection;
  s.selectedItemIds = {item->id()};
  s.anchorId = item->id();
  s.extensionId.reset();
  // Tells scrollSelectionIntoView() that this was no keyboard move, so a clicked row stays where
  // it is under the pointer.
  s.direction = KeyboardNavDirection::none;
  setSelection(s);
}

void ClipboardRootView::toggleItemSelection(const ClipboardItemPtr& item) {
  if (!item) return;
  RootSelection s = m_selection;
  s.direction = KeyboardNavDirection::none;
  if (s.selectedItemIds.remove(item->id())) {
    // Another selected item takes over the anchor, so that Return and the detail panel still have
    // one. Which one is open, as a set has no order: taking A out of A, B and C leaves either B or
    // C as the anchor. Taking out the last item leaves no anchor.
    if (s.anchorId == item->id())
      s.anchorId = s.selectedItemIds.isEmpty() ? std::nullopt
                                               : std::optional<QUuid>(*s.selectedItemIds.begin());
  } else {
    s.selectedItemIds.insert(item->id());
    s.anchorId = item->id();
  }
  // The extension belongs to a Shift range, and after a single toggle the selection need no longer
  // be a range.
  s.extensionId.reset();
  setSelection(s);
}

// Control is looked at first, so Control with Shift toggles. Shift extends from the anchor;
// without one it acts as a plain click. Only the plain click goes on to copy, and only if the
// click setting is something other than "select", so building a selection of several rows does not
// overwrite the clipboard.
void ClipboardRootView::handleItemTap(const ClipboardItemPtr& item,
                                      Qt::KeyboardModifiers modifiers) {
  if (!item) return;
  if (modifiers & Qt::ControlModifier) {
    toggleItemSelection(item);
    return;
  }
  if ((modifiers & Qt::ShiftModifier) && m_selection.anchorId) {
    RootSelection s = m_selection;
    s.extensionId = item->id();
    s.direction = KeyboardNavDirection::none;
    HistoryNavigation::applyRangeSelection(s, shownIds());
    setSelection(s);
    return;
  }
  selectOnlyItem(item);
  if (Settings::singleClickAction.get() == QLatin1String("select")) return;
  if (m_services.copyItem)
    m_services.copyItem(item);
  else if (m_manager)
    m_manager->copyBack().copyItemToPasteboard(item);
}

// Two or more selected items are copied together in the order of the list, not in the order they
// were chosen, which a set would not know. Selected items that the current search hides are left
// out. With one item or none the anchor decides, and with no anchor nothing happens.
void ClipboardRootView::performReturnAction() {
  if (m_selection.selectedItemIds.size() >= 2) {
    ClipboardItemList ordered;
    for (const ClipboardItemPtr& item : shownItems())
      if (item && m_selection.selectedItemIds.contains(item->id())) ordered.append(item);
    if (m_services.copySelectedItems)
      m_services.copySelectedItems(ordered);
    else if (m_manager)
      m_manager->copyBack().copyMultipleItems(ordered);
    return;
  }
  ClipboardItemPtr item = anchoredItem();
  if (!item) return;
  if (m_services.copyItem)
    m_services.copyItem(item);
  else if (m_manager)
    m_manager->copyBack().copyItemToPasteboard(item);
}

void ClipboardRootView::deleteSelectionIfAny() {
  if (m_selection.selectedItemIds.isEmpty()) return;
  // The neighbour above the topmost deleted item takes the selection.
  const QList<QUuid> ids = shownIds();
  // Shown items come first, in display order; `topmost` is the row of the first of them and stays
  // -1 if no selected item is shown.
  QList<QUuid> doomed;
  qsizetype topmost = -1;
  for (qsizetype i = 0; i < ids.size(); ++i)
    if (m_selection.selectedItemIds.contains(ids.at(i))) {
      doomed.append(ids.at(i));
      if (topmost < 0) topmost = i;
    }
  // Selected items that are not in the shown list are deleted as well, after the others.
  for (const QUuid& id : m_selection.selectedItemIds)
    if (!doomed.contains(id)) doomed.append(id);
  // Looked up before the deletion, while the rows still stand. In A B C D with B and C selected,
  // the search upwards finds A. With A and B selected nothing is above, and the search downwards
  // finds C. If every row is selected there is no neighbour, and the selection ends empty.
  std::optional<QUuid> neighbour;
  for (qsizetype i = topmost - 1; i >= 0 && !neighbour; --i)
    if (!m_selection.selectedItemIds.contains(ids.at(i))) neighbour = ids.at(i);
  if (!neighbour)
    for (qsizetype i = std::max<qsizetype>(topmost, 0); i < ids.size() && !neighbour; ++i)
      if (!m_selection.selectedItemIds.contains(ids.at(i))) neighbour = ids.at(i);
  if (m_services.deleteItems)
    m_services.deleteItems(doomed);
  else if (m_manager)
    m_manager->editing().deleteItems(doomed);
  // Taken after the deletion, because the notices it sets off may already have changed the
  // selection.
  RootSelection s = m_selection;
  s.selectedItemIds.clear();
  s.extensionId.reset();
  s.anchorId = neighbour;
  if (neighbour) s.selectedItemIds.insert(*neighbour);
  setSelection(s);
}

// Decides from the number of items whether something new has arrived. From 5 to 6 items, the first
// row is selected; from 6 to 5, only the count is remembered, forced or not, so a deletion keeps
// the neighbour chosen for it. An unchanged count does nothing unless `force` is set, as it is
// when the view is shown.
void ClipboardRootView::autoSelectNewestItem(bool force) {
  if (!Settings::autoSelectMostRecentItem.get() || m_selectedTab != MenuTab::history) return;
  // Leaves m_lastItemCount as it was, so items that arrive during a drag still count as new at the
  // next call.
  if (m_manager && m_manager->isDraggingItem()) return;
  const ClipboardItemList items = shownItems();
  const qsizetype n = items.size();
  const qsizetype p = m_lastItemCount;
  if (n == p && p >= 1 && !force) return;
  if (n < p) {
    m_lastItemCount = n;
    return;
  }
  m_lastItemCount = n;
  if (items.isEmpty() || !items.first()) return;
  RootSelection s = m_selection;
  s.selectedItemIds = {items.first()->id()};
  s.anchorId = items.first()->id();
  s.extensionId.reset();
  setSelection(s);
}

// ---- detail panel ----

bool ClipboardRootView::isDetailPanelExpanded() const {
  return Settings::detailPanelExpanded.get();
}

// Brings the panel to `id`, or to the first shown item if that id is missing or not in the list.
// While an arrow key repeats and the panel is open, the update waits for kDetailDeferralMs and
// each new step cancels the one before, so running through the list draws only the item it stops
// at. In other cases it happens at once.
void ClipboardRootView::scheduleDetailPanelSelection(const std::optional<QUuid>& id) {
  // The timer itself is not stopped. It shares this flag and does nothing when it finds it set;
  // dropping our pointer afterwards leaves the flag alive for the timer.
  if (m_detailPanelSelectionWork) *m_detailPanelSelectionWork = true;
  m_detailPanelSelectionWork.reset();
  ClipboardItemPtr item = id ? filteredItem(*id) : nullptr;
  if (!item) {
    const ClipboardItemList items = shownItems();
    item = items.isEmpty() ? nullptr : items.first();
  }
  if (isDetailPanelExpanded() && m_isKeyboardArrowKeyRepeating) {
    auto cancelled = std::make_shared<bool>(false);
    m_detailPanelSelectionWork = cancelled;
    QPointer<ClipboardRootView> self(this);
    Clock::shared().callAfter(kDetailDeferralMs, this, [self, cancelled, id, item] {
      if (self && !*cancelled) self->applyDetailPanelSelection(id, item);
    });
    return;
  }
  applyDetailPanelSelection(id, item);
}

// The id and item are remembered even while the panel is closed, and the signal is sent in both
// cases. The id may be empty although an item is given: that is the fallback to the first row.
void ClipboardRootView::applyDetailPanelSelection(const std::optional<QUuid>& id,
                                                  const ClipboardItemPtr& item) {
  m_detailPanelSelectionId = id;
  m_detailPanelItem = item;
  if (m_detailPanel && isDetailPanelExpanded()) {
    m_detailPanel->setKeyboardNavigating(m_isKeyboardNavigationActive);
    m_detailPanel->setItem(detailPanelDisplayItem());
  }
  emit detailPanelSelectionApplied();
}

// While the panel is open, the id applied last goes before the live anchor, which keeps the panel
// steady during a deferred update. The remembered item is used without a lookup if it matches that
// id, so it stays up even if the list no longer holds it. The first shown item is the answer only
// when there is no id; an id that cannot be found gives null.
ClipboardItemPtr ClipboardRootView::detailPanelDisplayItem() const {
  const bool expanded = isDetailPanelExpanded();
  std::optional<QUuid> id;
  if (expanded && m_detailPanelSelectionId) id = m_detailPanelSelectionId;
  else if (m_selection.anchorId) id = m_selection.anchorId;
  else if (!m_selection.selectedItemIds.isEmpty()) id = *m_selection.selectedItemIds.begin();
  if (expanded && m_detailPanelItem && (!id || *id == m_detailPanelItem->id()))
    return m_detailPanelItem;
  if (id) return filteredItem(*id);
  const ClipboardItemList items = shownItems();
  return items.isEmpty() ? nullptr : items.first();
}

// Tries the cheapest source first: the model's rows, then the index map, then a walk through the
// whole list. Each hit is checked against the id, because the model and the map can be behind the
// feed, and a stale row would otherwise return a neighbouring item.
ClipboardItemPtr ClipboardRootView::filteredItem(const QUuid& id) const {
  if (!m_manager) return nullptr;
  // The rows the list holds answer first (the selection is nearly always among them).
  if (const int row = m_model->rowOf(id); row >= 0)
    if (ClipboardItemPtr item = m_model->itemAt(row); item && item->id() == id) return item;
  const ClipboardItemList& items = m_manager->displayItems();
  const auto found = m_itemIndicesValid ? m_filteredItemIndices.constFind(id)
                                        : m_filteredItemIndices.constEnd();
  if (found != m_filteredItemIndices.constEnd() && *found < items.size()) {
    const ClipboardItemPtr& item = items.at(*found);
    if (item && item->id() == id) return item;
  }
  // The map lags behind the list (a change not yet seen): look the id up in the list itself.
  for (const ClipboardItemPtr& item : items)
    if (item && item->id() == id) return item;
  return nullptr;
}

void ClipboardRootView::toggleDetailPanel() {
  const bool expanded = !isDetailPanelExpanded();
  Settings::detailPanelExpanded.set(expanded);
  if (!expanded) {
    // A deferred update must not put an item back into a panel that is being closed.
    if (m_detailPanelSelectionWork) *m_detailPanelSelectionWork = true;
    m_detailPanelSelectionWork.reset();
    m_detailPanelItem.reset();
    placeDetailPanel();
    // In the studio mode, closing the panel means leaving that mode, so the request to switch goes
    // out in place of the toggle notification and signal.
    if (Settings::activeViewMode.get() == QLatin1String("studio")) {
      NotificationCenter::defaultCenter().post(QStringLiteral("com.brellow.Zelkora.switchToListView"));
      return;
    }
  } else {
    std::optional<QUuid> id = m_selection.anchorId;
    if (!id && !m_selection.selectedItemIds.isEmpty()) id = *m_selection.selectedItemIds.begin();
    placeDetailPanel();
    scheduleDetailPanelSelection(id);
  }
  // The docked layout stacks the panel, so the size told is its height there and its width
  // otherwise.
  const double size = isHorizontalLayout() ? Settings::detailPanelHeight.get()
                                           : Settings::detailPanelWidth.get();
  NotificationCenter::defaultCenter().post(
      QStringLiteral("com.brellow.Zelkora.detailPanelToggled"), nullptr,
      {{QStringLiteral("expanded"), expanded}, {QStringLiteral("panelSize"), size}});
  emit detailPanelToggled(expanded, size);
}

void ClipboardRootView::resizeDetailPanel(double amount) {
  if (isHorizontalLayout()) {
    // A positive amount makes the panel smaller in both layouts; here it stops at 150.
    Settings::detailPanelHeight.set(std::max(Settings::detailPanelHeight.get() - amount, 150.0));
    return;
  }
  const double w = m_cachedPopoverWidth;
  // Works on the width left for the list and derives the panel's from it. With a total of 900, a
  // panel of 400 and an amount of 50, the list would get 550 less the gap. In the card style that
  // is cut to 347, so the panel takes 553 less the gap. The list should keep 132, but the panel's
  // minimum of 350 is applied last and wins in a narrow window.
  double list = w - (Settings::detailPanelWidth.get() - amount) - kDetailGap;
  const bool cards = Settings::useCardBasedLayout.get();
  const double upper = cards ? 347.0 : std::numeric_limits<double>::infinity();
  list = list < upper ? std::max(list, 132.0) : upper;
  Settings::detailPanelWidth.set(std::max(w - list - kDetailGap, 350.0));
  placeDetailPanel();
}

bool ClipboardRootView::stabilizePopoverWidth(bool force, double width) {
  // Rounds to an even width of at least 100: 801 becomes 802 and 60 becomes 100. As results are
  // even, two of them are equal or at least 2 apart, and the limit of 1.5 separates just these
  // cases. The return value tells whether the width was taken, so that resizing by a fraction does
  // not cause further work.
  const double w2 = std::max(2.0 * std::round(width / 2.0), 100.0);
  if (!force && std::abs(w2 - m_lastStabilizedPopoverWidth) < 1.5) return false;
  m_cachedPopoverWidth = w2;
  m_lastStabilizedPopoverWidth = w2;
  return true;
}

// Reads the height settings again and gives the row delegate callbacks that use them. The
// callbacks look at m_heightSettings and the list's width when they are called, so a resize needs
// no new rule.
void ClipboardRootView::installHeightRule() {
  m_heightSettings = EnhancedClipboardCardSettings::read(UserDefaults::standard());
  ItemRowDelegate::HeightRule heights;
  heights.height = [this](const ClipboardItem& item, int) {
    return AdaptiveCardHeight::Store::shared().height(
        item, adaptiveMeasuringWidth(), m_heightSettings,
        [](const QUuid& id) -> std::optional<QImage> {
          QImage image = ThumbnailCache::shared().cachedThumbnail(id);
          // A picture not in the cache is reported as absent instead of being loaded here, which
          // would hold up the layout.
          if (image.isNull()) return std::nullopt;
          return image;
        });
  };
  heights.capped = [this](const ClipboardItem& item) {
    return AdaptiveCardHeight::shouldCapRowHeight(item, m_heightSettings);
  };
  m_rowDelegate->setHeightRule(std::move(heights));
}

double ClipboardRootView::adaptiveMeasuringWidth() const {
  // Takes 12 off the viewport and stops at 120: a viewport of 300 measures at 288, one of 100 at
  // 120. The lower limit keeps measurements sensible before the list has a real size.
  return std::max(double(m_list->viewport()->width()) - 12, 120.0);
}

void ClipboardRootView::pruneAdaptiveHeights() {
  // Only the rows the list holds are measured, so only theirs are kept.
  QSet<QUuid> keeping;
  keeping.reserve(m_model->rowCount());
  for (int row = 0; row < m_model->rowCount(); ++row) keeping.insert(m_model->itemAt(row)->id());
  m_prunedHeightWidth = adaptiveMeasuringWidth();
  AdaptiveCardHeight::Store::shared().prune(keeping,
                                            AdaptiveCardHeight::heightSignature(m_heightSettings),
                                            AdaptiveCardHeight::widthBucket(m_prunedHeightWidth));
}

double ClipboardRootView::listContentWidth() const {
  if (!isDetailPanelExpanded()) return m_cachedPopoverWidth;
  // Uses the stabilised width, not the live one, so it is right only after stabilizePopoverWidth()
  // has run. A total of 900 with a panel of 350 leaves 550 less the gap; a panel wider than the
  // window leaves 0.
  return std::max(m_cachedPopoverWidth - (Settings::detailPanelWidth.get() + kDetailGap), 0.0);
}

// The panel belongs to the vertical layout, so docking at the top or bottom hides it although the
// setting stays on. The stored width may be below 350 and is raised here without being written
// back. An item is handed over only when the panel shows.
void ClipboardRootView::placeDetailPanel() {
  const bool show = isDetailPanelExpanded() && !isHorizontalLayout();
  m_detailPanel->setVisible(show);
  m_resizeHandle->setVisible(show);
  if (show) {
    const double width = std::max(Settings::detailPanelWidth.get(), 350.0);
    m_detailPanel->setPanelWidth(width);
    m_detailPanel->setFixedWidth(int(width));
    m_detailPanel->setItem(detailPanelDisplayItem());
  }
}

// ---- concealed items ----

void ClipboardRootView::revealConcealedItem(const QUuid& id) {
  ClipboardItemPtr item;
  // Searches the whole history and not the shown list, since a request may name an item that the
  // current search hides. An unknown id is dropped.
  if (m_manager)
    for (const ClipboardItemPtr& candidate : m_manager->clipboardItems())
      if (candidate && candidate->id() == id) item = candidate;
  if (!item) return;
  QPointer<ClipboardRootView> self(this);
  const auto grant = [self, id](bool granted) {
    if (!self || !granted) return;
    // Each grant has its own flag. If an item is revealed again while it is still revealed, the
    // old flag is set, so the first timer does nothing and the time runs anew from the second
    // grant. Without that, the first timer would end the second reveal too early.
    auto expired = std::make_shared<bool>(false);
    if (auto old = self->m_revealedConcealedItemIds.value(id)) *old = true;
    self->m_revealedConcealedItemIds.insert(id, expired);
    Clock::shared().callAfter(kRevealDurationMs, self, [self, id, expired] {
      if (!self || *expired) return;
      self->m_revealedConcealedItemIds.remove(id);
      self->updateRevealedIds();
    });
    self->updateRevealedIds();
  };
  if (m_services.authenticateReveal)
    m_services.authenticateReveal(item, grant);
  // Without a way to ask, nothing is revealed.
}

void ClipboardRootView::concealItem(const QUuid& id) {
  // Taking the entry out ends the reveal at once, and its flag stops the timer that would have
  // ended it later. The panel and the rows are told before the item is marked, so neither goes on
  // showing it as revealed.
  if (auto revealed = m_revealedConcealedItemIds.take(id)) *revealed = true;
  updateRevealedIds();
  if (m_manager) m_manager->setConcealed(id, true);
}

void ClipboardRootView::updateRevealedIds() {
  QSet<QUuid> ids;
  // The map is the one record of what is revealed; the panel and the model get the full set each
  // time and need not track single changes.
  for (auto it = m_revealedConcealedItemIds.cbegin(); it != m_revealedConcealedItemIds.cend(); ++it)
    ids.insert(it.key());
  m_detailPanel->setRevealedConcealedItemIds(ids);
  m_model->setRevealedItemIds(ids);
}

// ---- list changes ----

void ClipboardRootView::rebuildItemIndices() {
  m_filteredItemIndices.clear();
  m_shownIds.clear();
  const ClipboardItemList items = shownItems();
  m_filteredItemIndices.reserve(items.size());
  m_shownIds.reserve(items.size());
  for (qsizetype i = 0; i < items.size(); ++i) {
    // An empty entry is kept as a null id, so that a position in m_shownIds is the same as the row
    // in the feed.
    const QUuid id = items.at(i) ? items.at(i)->id() : QUuid();
    m_shownIds.append(id);
    if (!m_filteredItemIndices.contains(id)) m_filteredItemIndices.insert(id, i);
  }
  m_itemIndicesValid = true;
}

void ClipboardRootView::onDisplayItemsChanged() {
  // Every change drops the map: a reorder in the middle keeps first, last and count. It is made
  // again when first needed, not on every copy.
  m_itemIndicesValid = false;
  m_emptyState->refresh();
  // The newest item is selected first, so that the list is then brought up to date with the final
  // selection. The synchronising runs even if nothing was selected, because the same ids may now
  // stand in other rows.
  autoSelectNewestItem(false);
  syncListSelection();
  handleFilteredItemsChange();
  if (isDetailPanelExpanded()) scheduleDetailPanelSelection(m_selection.anchorId);
}

void ClipboardRootView::syncListSelection() {
  QItemSelectionModel* selectionModel = m_list->selectionModel();
  if (!selectionModel) return;
  // Setting the current row below would otherwise come back through currentChanged and be taken
  // for a choice of the user's.
  m_syncingListSelection = true;
  QItemSelection selection;
  QList<int> rows;
  rows.reserve(m_selection.selectedItemIds.size());
  for (const QUuid& id : m_selection.selectedItemIds)
    if (const int row = m_model->rowOf(id); row >= 0) rows.append(row);
  std::sort(rows.begin(), rows.end());
  // Neighbouring rows are joined into ranges: rows 2, 3, 4 and 7 become 2 to 4 and 7 alone.
  // Selecting everything thus makes one range instead of one for each row. The loop depends on the
  // rows being sorted.
  for (qsizetype i = 0; i < rows.size();) {
    qsizetype j = i;
    while (j + 1 < rows.size() && rows.at(j + 1) == rows.at(j) + 1) ++j;
    selection.select(m_model->index(rows.at(i)), m_model->index(rows.at(j)));
    i = j + 1;
  }
  selectionModel->select(selection, QItemSelectionModel::ClearAndSelect);
  // The moving end of a Shift range is the list's current row; without a range it is the anchor.
  const std::optional<QUuid> end = m_selection.extensionId ? m_selection.extensionId
                                                           : m_selection.anchorId;
  if (end)
    if (const int row = m_model->revealRow(*end); row >= 0) {
      // The scroll rules decide what comes into view, not the list's own follow-the-current.
      const bool autoScroll = m_list->hasAutoScroll();
      m_list->setAutoScroll(false);
      selectionModel->setCurrentIndex(m_model->index(row), QItemSelectionModel::NoUpdate);
      m_list->setAutoScroll(autoScroll);
    }
  m_rowDelegate->setSelectedIds(m_selection.selectedItemIds);
  m_cardDelegate->setSelectedIds(m_selection.selectedItemIds);
  m_syncingListSelection = false;
  // (A hand-over of the load that adds rows below the screen changes none of it.)
  const QPersistentModelIndex current(selectionModel->currentIndex());
  // Rows, ids and current row are compared together, and a repaint is asked for only if one of
  // them differs. The ids are needed beside the rows, as another item can stand in the same row
  // after a change.
  if (selection == m_syncedSelection && m_selection.selectedItemIds == m_syncedSelectedIds &&
      current == m_syncedCurrent)
    return;
  m_syncedSelection = selection;
  m_syncedSelectedIds = m_selection.selectedItemIds;
  m_syncedCurrent = current;
  m_list->viewport()->update();
}

// ---- scrolling ----

double ClipboardRootView::anchorHeight(ScrollAnchor anchor) {
  switch (anchor) {
    case ScrollAnchor::top: return 0;
    case ScrollAnchor::bottom: return 1;
    case ScrollAnchor::center: break;
  }
  return 0.5;
}

bool ClipboardRootView::isUserScrolling() const { return m_scrolling->isScrolling(); }

bool ClipboardRootView::isScrollAnimating() const {
  return m_scrollAnimation && m_scrollAnimation->state() == QAbstractAnimation::Running;
}

// False while the empty state takes the list's place or the list is hidden. Callers then skip the
// question of what is in view, as there is no geometry to trust.
bool ClipboardRootView::hasRowsOnScreen() const {
  return m_list->isVisible() && m_historyStack->currentWidget() == m_list &&
         m_model->rowCount() > 0;
}

bool ClipboardRootView::isItemOnScreen(const QUuid& id) const {
  if (!m_list->isVisible() || m_historyStack->currentWidget() != m_list) return false;
  // Rows the model has not taken in yet count as off screen; this does not load them.
  const int row = m_model->rowOf(id);
  if (row < 0) return false;
  const QRect rect = m_list->visualRect(m_model->index(row));
  const QRect area = m_list->viewport()->rect();
  if (!rect.isValid() || !rect.intersects(area)) return false;
  // A row counts once it is wholly in view (a row taller than the view once it fills it).
  if (rect.height() >= area.height()) return rect.top() <= area.top() && rect.bottom() >= area.bottom();
  return rect.top() >= area.top() && rect.bottom() <= area.bottom();
}

void ClipboardRootView::stopScrollAnimation() {
  if (m_scrollAnimation) m_scrollAnimation->stop();
}

void ClipboardRootView::scrollListTo(const QUuid& id, double anchor, bool animated) {
  // A long list is held in the model only in part, so the row is first brought in; an id the feed
  // does not have ends here.
  const int row = m_model->revealRow(id);
  if (row < 0) return;
  // An animation still running would go on moving the bar towards its old target.
  stopScrollAnimation();
  const QModelIndex index = m_model->index(row);
  QRect rect = m_list->visualRect(index);
  QScrollBar* bar = m_list->verticalScrollBar();
  if (!rect.isValid() && m_list->isVisible()) {
    // With batched layout a far row may have no position yet. Laying out everything is costly, so
    // it is done only when the row's rectangle is missing.
    static_cast<HistoryListView*>(m_list)->layOutAllRows();
    rect = m_list->visualRect(index);
  }
  if (!rect.isValid()) {
    // Not laid out yet: the list brings it in, then it is placed.
    m_scrolling->setIgnoringScrolls(true);
    m_list->scrollTo(index, QAbstractItemView::EnsureVisible);
    m_scrolling->setIgnoringScrolls(false);
    rect = m_list->visualRect(index);
    if (!rect.isValid()) return;
  }
  const double viewportHeight = m_list->viewport()->height();
  const double rowTop = bar->value() + rect.top();
  // Puts the point at fraction `anchor` of the row on the same fraction of the view. With the bar
  // at 100, the row's top at 700 in the view, a row of 60 and a view of 400, the row starts at
  // 800. An anchor of 0.5 gives 800 + 30 - 200 = 630, an anchor of 1 gives 460. The result is held
  // within the bar's range, so rows near either end cannot reach every position.
  const int target = std::clamp(int(std::lround(rowTop + anchor * rect.height() - anchor * viewportHeight)),
                                bar->minimum(), bar->maximum());
  if (!animated || target == bar->value()) {
    // Keeps the view's own move from counting as scrolling by the user, which would hide previews,
    // simplify the rows and make the next scrollToItem() refuse.
    m_scrolling->setIgnoringScrolls(true);
    bar->setValue(target);
    m_scrolling->setIgnoringScrolls(false);
    return;
  }
  auto* animation = new QVariantAnimation(this);
  animation->setStartValue(bar->value());
  animation->setEndValue(target);
  animation->setDuration(kScrollAnimationMs);
  animation->setEasingCurve(QEasingCurve::OutCubic);
  QPointer<QScrollBar> guardBar(bar);
  // Each step of the animation is marked by itself, so a real scroll of the user's between two
  // steps is still noticed.
  connect(animation, &QVariantAnimation::valueChanged, this, [this, guardBar](const QVariant& value) {
    if (!guardBar) return;
    m_scrolling->setIgnoringScrolls(true);
    guardBar->setValue(value.toInt());
    m_scrolling->setIgnoringScrolls(false);
  });
  m_scrollAnimation = animation;
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Returns false if the request was turned down: the user is scrolling, an item is being dragged,
// or the same item was scrolled to within the cooldown. The cooldown holds for one id, so a
// request for another item goes through at once and starts a new one.
bool ClipboardRootView::scrollToItem(const QUuid& id, bool animated, double anchor) {
  if (isUserScrolling()) return false;
  if (m_manager && m_manager->isDraggingItem()) return false;
  const QDateTime now = Clock::shared().now();
  if (m_lastProgrammaticScrollId == id && m_programmaticScrollCooldownUntil.isValid() &&
      now < m_programmaticScrollCooldownUntil)
    return false;
  scrollListTo(id, anchor, animated);
  m_lastProgrammaticScrollId = id;
  m_programmaticScrollCooldownUntil = now.addMSecs(kProgrammaticScrollCooldownMs);
  QPointer<ClipboardRootView> self(this);
  Clock::shared().callAfter(kProgrammaticScrollCooldownMs, this, [self] {
    if (self) self->expireProgrammaticScroll();
  });
  return true;
}

void ClipboardRootView::expireProgrammaticScroll() {
  // Each scroll sets its own timer. If a later scroll has moved the deadline on, the earlier timer
  // finds it still ahead and leaves the id for the last timer to clear.
  if (Clock::shared().now() >= m_programmaticScrollCooldownUntil) m_lastProgrammaticScrollId.reset();
}

void ClipboardRootView::scrollToItemIfNeeded(const std::optional<QUuid>& id, bool animated,
                                             double anchor) {
  // Without an id the anchor is meant; without that either there is nothing to do.
  const std::optional<QUuid> target = id ? id : m_selection.anchorId;
  if (!target) return;
  if (hasRowsOnScreen() && isItemOnScreen(*target)) return;
  scrollToItem(*target, animated, anchor);
}

// The scroll rule for keyboard moves. Clicks set the direction to none and end here. A row wholly
// in view is left in place; otherwise it is put at a height that depends on the direction of the
// move.
void ClipboardRootView::scrollSelectionIntoView(const std::optional<QUuid>& id) {
  if (!id) return;
  if (m_selection.direction == KeyboardNavDirection::none) return;
  if (m_manager && m_manager->isDraggingItem()) return;
  if (hasRowsOnScreen() && isItemOnScreen(*id)) return;
  const double anchor = m_selection.direction == KeyboardNavDirection::up ? kKeyboardAnchorUp
                                                                           : kKeyboardAnchorDown;
  const QDateTime now = Clock::shared().now();
  // Held keys and moves in close succession jump without an animation, which could not keep up
  // with them. This way bypasses the cooldown of scrollToItem(), so quick moves are not refused.
  const bool quick = m_isKeyboardArrowKeyRepeating ||
                     (m_lastScrollTime.isValid() && m_lastScrollTime.msecsTo(now) < kQuickScrollMs);
  scrollListTo(*id, anchor, !quick);
  m_lastScrolledToId = id;
  m_lastScrollTime = now;
}

void ClipboardRootView::observeSelectionEnds() {
  const std::optional<QUuid> anchor = m_selection.anchorId;
  const std::optional<QUuid> extension = m_selection.extensionId;
  const bool anchorMoved = anchor != m_observedAnchorId;
  const bool extensionMoved = extension != m_observedExtensionId;
  // Recorded before the scrolling, so that a call made while it runs does not see the same change
  // again. Each end is looked at by itself: a Shift move changes the extension and follows that
  // end, while the anchor stays.
  m_observedAnchorId = anchor;
  m_observedExtensionId = extension;
  if (anchorMoved) scrollSelectionIntoView(anchor);
  if (extensionMoved) scrollSelectionIntoView(extension);
}

void ClipboardRootView::scheduleAutoSelect(const QUuid& id, double anchor) {
  // A newer first item replaces the one still waiting, so a burst of copies ends in one selection.
  if (m_autoSelectTask) *m_autoSelectTask = true;
  auto cancelled = std::make_shared<bool>(false);
  m_autoSelectTask = cancelled;
  QPointer<ClipboardRootView> self(this);
  Clock::shared().callAfter(kAutoSelectDelayMs, this, [self, cancelled, id, anchor] {
    if (self && !*cancelled) self->performAutoSelect(id, anchor);
  });
}

void ClipboardRootView::performAutoSelect(const QUuid& id, double anchor) {
  // The conditions are tested when the delay is over, since the setting, the tab or a drag may
  // have changed while it ran.
  if (!Settings::autoSelectMostRecentItem.get()) return;
  if (m_selectedTab != MenuTab::history) return;
  if ((m_manager && m_manager->isDraggingItem()) || isUserScrolling()) return;
  // The selection is made before the check of the screen, so an item that is already in view is
  // selected without moving the list.
  RootSelection s = m_selection;
  s.selectedItemIds = {id};
  s.anchorId = id;
  s.extensionId.reset();
  setSelection(s);
  if (hasRowsOnScreen() && isItemOnScreen(id)) return;
  scrollToItem(id, true, anchor);
}

// Compares the new list with what was noted at the last change or at the last show. A new first
// item is selected at once if its row is in view, or after a delay and with a scroll to the top if
// not. A changed count brings an anchor that was pushed out of view back to the middle without
// animation. All notes are renewed before any of this, so that changes made on the way are not
// counted twice.
void ClipboardRootView::handleFilteredItemsChange() {
  const ClipboardItemList ids = shownItems();
  const auto idOf = [](const ClipboardItemPtr& item) { return item ? item->id() : QUuid(); };
  const std::optional<QUuid> first = ids.isEmpty() ? std::nullopt : std::optional<QUuid>(idOf(ids.first()));
  const std::optional<QUuid> last = ids.isEmpty() ? std::nullopt : std::optional<QUuid>(idOf(ids.last()));
  const bool firstSame = first == m_lastFirstId;
  const qsizetype oldCount = m_lastObservedCount;
  const std::optional<QUuid> lastBefore = m_lastLastId;
  m_lastFirstId = first;
  m_lastLastId = last;
  m_lastObservedCount = ids.size();
  // The model holds the top of a long list only: rows added below it change none of its rows.
  const int modelRows = m_model->rowCount();
  // The exchange notes the new row count and compares it with the old one in one step.
  const bool modelRowsChanged = modelRows != std::exchange(m_lastModelRowCount, modelRows);
  if (!firstSame || last != lastBefore || ids.size() != oldCount) pruneAdaptiveHeights();
  // What is on screen is read from the new rows: lay them out now, not on the next turn.
  if ((!firstSame || modelRowsChanged) && hasRowsOnScreen()) m_list->doItemsLayout();
  if (!firstSame && first) {
    // During a drag neither the selection nor the scroll position changes, because the rows under
    // the pointer must stay put; this leaves out the step for the anchor too.
    if (m_manager && m_manager->isDraggingItem()) return;
    if (hasRowsOnScreen() && isItemOnScreen(*first)) {
      RootSelection s = m_selection;
      s.selectedItemIds = {*first};
      s.anchorId = *first;
      s.extensionId.reset();
      setSelection(s);
    } else {
      scheduleAutoSelect(*first, 0);
    }
  }
  if (ids.size() != oldCount && m_selection.anchorId) {
    // Copied out, as scrolling can lead to a change of the selection.
    const QUuid anchor = *m_selection.anchorId;
    if (!hasRowsOnScreen() || !isItemOnScreen(anchor)) scrollToItem(anchor, false, 0.5);
  }
}

// ---- screens ----

bool ClipboardRootView::hasScreenObservers() const { return m_screens->isWatching(); }

void ClipboardRootView::handleScreenWake() {
  refreshAfterScreenChange(QStringLiteral("🔄 [ScreenWake] Layout refreshed after screen wake"));
}

void ClipboardRootView::handleScreenParametersChange() {
  refreshAfterScreenChange(
      QStringLiteral("🔄 [ScreenParams] Layout refreshed after screen parameter change"));
}

void ClipboardRootView::refreshAfterScreenChange(const QString& message) {
  // Forced, since the width can be the same after a screen change while the rest of the layout is
  // not. The bars get their width after this, because listContentWidth() is computed from the
  // stabilised one.
  stabilizePopoverWidth(true, width());
  m_header->setListContentWidth(listContentWidth());
  m_footer->setListContentWidth(listContentWidth());
  refreshLayout();
  static_cast<HistoryListView*>(m_list)->relayout();
  if (m_manager) {
    HistorySearch& search = m_manager->search();
    // Runs the last search again with the values the search itself remembers, which refills the
    // list without a change to what the user typed.
    search.updateDisplayItems(search.lastSearchText(), search.lastShowOnlyText());
  }
  DebugLogCapture& capture = DebugLogCapture::shared();
  if (capture.isEnabled() && capture.isCapturing()) capture.log(DebugConfig::LogType::ui, message);
}

// ---- thumbnails ----

bool ClipboardRootView::warmsThumbnails() const {
  if (Settings::useMinimalListStyle.get()) return Settings::minimalShowImagePreview.get();
  return true;
}

// How many rows beyond each visible one have their pictures prepared: 3 in the normal and card
// styles, 1 in the minimal style with pictures and 0 without.
int ClipboardRootView::thumbnailPrefetchCount() const {
  if (Settings::useMinimalListStyle.get())
    return Settings::minimalShowImagePreview.get() ? 1 : 0;
  return 3;
}

void ClipboardRootView::rescheduleThumbnailWarmup(bool scrolling) {
  // Whatever was waiting is dropped first. During scrolling nothing new is set, so the run starts
  // only after the list has rested for the whole delay.
  if (m_thumbnailWarmup) *m_thumbnailWarmup = true;
  m_thumbnailWarmup.reset();
  if (scrolling || !warmsThumbnails()) return;
  auto cancelled = std::make_shared<bool>(false);
  m_thumbnailWarmup = cancelled;
  QPointer<ClipboardRootView> self(this);
  Clock::shared().callAfter(kThumbnailWarmupDelayMs, this, [self, cancelled] {
    if (self && !*cancelled) self->runThumbnailWarmup();
  });
}

// Asks for the pictures of the visible rows and of some after them. With rows 10 to 14 in view and
// 3 ahead this covers 10 to 17; the set takes care of the overlaps.
void ClipboardRootView::runThumbnailWarmup() {
  if (isUserScrolling() || !m_manager) return;
  const int ahead = thumbnailPrefetchCount();
  const ClipboardItemList& items = m_manager->displayItems();
  QSet<qsizetype> rows;
  if (hasRowsOnScreen()) {
    const QRect area = m_list->viewport()->rect();
    const QModelIndex top = m_list->indexAt(area.topLeft() + QPoint(1, 1));
    QModelIndex bottom = m_list->indexAt(QPoint(area.left() + 1, area.bottom() - 1));
    // No row at the lower edge means that the list ends above it, so the last row is taken.
    if (!bottom.isValid()) bottom = m_model->index(m_model->rowCount() - 1);
    if (top.isValid())
      for (int row = top.row(); row <= bottom.row(); ++row)
        for (int k = 0; k <= ahead; ++k)
          if (row + k < items.size()) rows.insert(row + k);
  }
  if (rows.isEmpty()) {
    // When no visible rows could be found, the first four items, or as many as there are, stand
    // for them.
    const qsizetype n = std::min<qsizetype>(std::max(ahead + 1, 4), items.size());
    for (qsizetype i = 0; i < n; ++i) rows.insert(i);
  }
  QList<qsizetype> ordered(rows.begin(), rows.end());
  // A set has no order; sorting makes the requests go from the top row down.
  std::sort(ordered.begin(), ordered.end());
  for (const qsizetype i : ordered)
    if (i < items.size() && items.at(i) && items.at(i)->isImage())
      ThumbnailCache::shared().requestThumbnail(*items.at(i));
}

// ---- layout ----

void ClipboardRootView::releaseMemoryForStyleSwitch() {
  ThumbnailCache& thumbnails = ThumbnailCache::shared();
  if (m_manager) {
    // Goes through the whole history and not only the shown items, as pictures may have been
    // decoded under an earlier search.
    for (const ClipboardItemPtr& item : m_manager->clipboardItems()) {
      if (!item) continue;
      item->_cachedImage = QImage();
      thumbnails.removeThumbnail(item->id());
    }
  }
  thumbnails.removeAll();
  LinkPreviewImageCache::shared().clearMemoryCache();
}

// May be called repeatedly with the same style, as each of the two style switches also reports its
// own change: the memory is released only on a real change, and the delegate is replaced only if
// it is another one. On the first call no style has been applied yet, so nothing is released.
void ClipboardRootView::applyListStyle() {
  const ListDisplayStyle style = listDisplayStyle();
  // Another style draws every item anew: what the old one decoded goes first.
  if (m_appliedListStyle && *m_appliedListStyle != style) releaseMemoryForStyleSwitch();
  m_appliedListStyle = style;
  const bool minimal = style == ListDisplayStyle::minimal;
  const bool cards = style == ListDisplayStyle::card;
  QAbstractItemDelegate* delegate =
      minimal ? static_cast<QAbstractItemDelegate*>(m_minimalDelegate)
              : cards ? static_cast<QAbstractItemDelegate*>(m_cardDelegate) : m_rowDelegate;
  if (m_list->itemDelegate() != delegate) m_list->setItemDelegate(delegate);
  double spacing = Settings::cardSpacing.get();
  if (cards) spacing = Settings::cardStyleSpacing.get();
  else if (minimal && Settings::minimalSuperCompact.get()) spacing = 0;
  else if (minimal) spacing = Settings::minimalCardSpacing.get() + 0.25;
  // The view's spacing is the space around an item, so half the setting goes on each side and is
  // rounded to whole pixels: 8 gives 4, and 7 gives 3.5, which becomes 4.
  m_list->setSpacing(int(std::round(spacing / 2)));
  m_list->setContentsMargins(cards ? 10 : 0, 0, cards ? 10 : 0, 0);
  m_list->setProperty("listStyle", minimal ? "minimal" : cards ? "card" : "normal");
  static_cast<HistoryListView*>(m_list)->relayout();
  emit layoutStyleChanged();
}

void ClipboardRootView::refreshLayout() {
  const bool horizontal = isHorizontalLayout();
  // The tray is made the first time the window docks at the top or bottom.
  if (horizontal && !m_tray) {
    // Once made, the tray is kept and only switched in and out. Without a history a plain widget
    // takes its place, so that the stack has a page to show.
    if (m_manager) {
      m_tray = RootTrayLink::create(*this, *m_manager, m_layouts);
    } else {
      m_tray = new QWidget(m_layouts);
    }
    m_layouts->addWidget(m_tray);
  }
  m_layouts->setCurrentWidget(horizontal ? m_tray : m_vertical);
  placeDetailPanel();
  if (m_backdrop->isSet()) m_backdrop->refresh(!horizontal);
}

void ClipboardRootView::readSettingsChange(const QString& key) {
  // Checked for every key, because many settings feed the row heights and comparing the results is
  // simpler than listing them. The fill-card setting is compared beside the signature.
  if (const EnhancedClipboardCardSettings heights =
          EnhancedClipboardCardSettings::read(UserDefaults::standard());
      AdaptiveCardHeight::heightSignature(heights) !=
          AdaptiveCardHeight::heightSignature(m_heightSettings) ||
      heights.linkPreviewFillCard != m_heightSettings.linkPreviewFillCard)
    installHeightRule();
  // One branch handles a key. These settings all end in the delegate or the spacing, so they share
  // the full style pass.
  if (key == Settings::useCardBasedLayout.key() || key == Settings::useMinimalListStyle.key() ||
      key == Settings::cardSpacing.key() || key == Settings::cardStyleSpacing.key() ||
      key == Settings::minimalCardSpacing.key() || key == Settings::minimalSuperCompact.key()) {
    applyListStyle();
  } else if (key == Settings::copyHistoryDockPosition.key() ||
             key == Settings::detailPanelExpanded.key() ||
             key == Settings::detailPanelWidth.key()) {
    refreshLayout();
  } else if (key == Settings::showOnlyTextItems.key()) {
    refreshSearch();
  } else if (key == Settings::showMemoryStatsOverlay.key()) {
    m_memoryStats->apply();
  } else if (key == Settings::backgroundTransparency.key() ||
             key == Settings::mainBorderTransparency.key()) {
    update();
  } else if (key == Settings::autoSelectMostRecentItem.key()) {
    // Turning the setting on selects the newest item right away, which needs the force as the
    // count has not changed; turning it off clears the selection.
    if (Settings::autoSelectMostRecentItem.get())
      autoSelectNewestItem(true);
    else
      clearSelection();
  } else if (key == Settings::singleClickAction.key() ||
             key == Settings::doubleClickAction.key()) {
    m_gestures->setPolicy(ListItemInteractionPolicy::read(UserDefaults::standard()));
  }
}

// Brings a view that was hidden up to date in a fixed order: the widths first, then the search,
// then the selection, the panel and the scroll position that depend on the search's result. At the
// end the state is noted as the basis for handleFilteredItemsChange(); otherwise the next change
// would be measured against what was shown before the view was hidden.
void ClipboardRootView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The notes follow the history this view shows.
  if (m_manager) DetachedCardWindowManager::shared().configure(m_manager);
  stabilizePopoverWidth(true, width());
  m_header->setListContentWidth(listContentWidth());
  // What the list showed when it was hidden stays, unless something changed the search's result
  // meanwhile (a new copy, another search of the history in another view).
  refreshSearch(true);
  m_itemIndicesValid = false;
  m_emptyState->refresh();
  // Forced, so that the newest item is selected at each opening even if no copy has arrived since.
  autoSelectNewestItem(true);
  scheduleDetailPanelSelection(m_selection.anchorId);
  // Without animation, because the list should appear in its place and not be seen moving there.
  if (m_selection.anchorId) scrollToItemIfNeeded(m_selection.anchorId, false, 0);
  // What is on screen now: a change after this is measured against it.
  const ClipboardItemList shown = shownItems();
  const auto idOf = [](const ClipboardItemPtr& item) { return item ? item->id() : QUuid(); };
  m_lastFirstId = shown.isEmpty() ? std::nullopt : std::optional<QUuid>(idOf(shown.first()));
  m_lastLastId = shown.isEmpty() ? std::nullopt : std::optional<QUuid>(idOf(shown.last()));
  m_lastObservedCount = shown.size();
  m_lastModelRowCount = m_model->rowCount();
  pruneAdaptiveHeights();
  // Set before the warm-up is scheduled, so that the pictures it asks for are requested at the
  // size for this width.
  ThumbnailCache::shared().updateThumbnailPixelSize(listContentWidth());
  rescheduleThumbnailWarmup(false);
  m_screens->start();
  // The list has the keyboard, so that typing starts a search and arrows move the selection.
  if (!m_isSearchFocused) m_list->setFocus(Qt::OtherFocusReason);
  scheduleReviewPrompt();
}

void ClipboardRootView::prepareForShow() {
  // A visible view gets its widths from resizeEvent(), so there is nothing to prepare.
  if (isVisible()) return;
  // The same widths showEvent and resizeEvent hand on; at show they find them unchanged.
  stabilizePopoverWidth(true, width());
  m_header->setListContentWidth(listContentWidth());
  m_footer->setListContentWidth(listContentWidth());
}

void ClipboardRootView::scheduleReviewPrompt() {
  ReviewPromptPresenter::install();
  EnhancedReviewManager::scheduleCheckAtFirstAppearance(this);
}

// Calls off all delayed work that would act on a view nobody sees: the panel update, the keyboard
// idle timer, the hover, the automatic selection and the thumbnails. Reveals are not touched and
// run out by their own timers.
void ClipboardRootView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (m_detailPanelSelectionWork) *m_detailPanelSelectionWork = true;
  m_detailPanelSelectionWork.reset();
  if (m_keyboardNavigationIdle) *m_keyboardNavigationIdle = true;
  m_keyboardNavigationIdle.reset();
  // The release of a key held while the view disappears may go to another window. The key states
  // are therefore reset, or the space bar would still count as pressed at the next opening.
  m_isKeyboardNavigationActive = false;
  m_isKeyboardArrowKeyRepeating = false;
  m_spaceKeyIsDown = false;
  m_modifierPressedDuringSpace = false;
  cancelPendingHover();
  m_hoverPreviewItem.reset();
  if (m_hover) m_hover->hideNow();
  m_screens->stop();
  if (m_autoSelectTask) *m_autoSelectTask = true;
  m_autoSelectTask.reset();
  if (m_thumbnailWarmup) *m_thumbnailWarmup = true;
  m_thumbnailWarmup.reset();
  stopScrollAnimation();
}

void ClipboardRootView::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // The backdrop is painted for the vertical layout only; the docked tray covers the view.
  if (!isHorizontalLayout()) m_backdrop->paint(m_header, m_footer);
}

QWidget* ClipboardRootView::themeBackgroundView() const { return m_backdrop->view(); }

void ClipboardRootView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  m_backdrop->resize();
  // Small changes do not pass the stabilising, so a slow drag of the window's edge does not set a
  // new picture size at every step. The bars below are told each time and get the stabilised
  // width, which may be the old one.
  if (stabilizePopoverWidth(false, width()) && isVisible())
    ThumbnailCache::shared().updateThumbnailPixelSize(listContentWidth());
  m_header->setListContentWidth(listContentWidth());
  m_footer->setListContentWidth(listContentWidth());
}

// ---- card buttons ----

RowActions ClipboardRootView::cardActions() {
  // These callbacks are stored by the card buttons and hold the view weakly, like the row clicks.
  QPointer<ClipboardRootView> self(this);
  RowActions a;
  a.onItemTap = [self](const ClipboardItemPtr& item, Qt::KeyboardModifiers modifiers) {
    if (self) self->handleItemTap(item, modifiers);
  };
  a.onSelectOnly = [self](const ClipboardItemPtr& item) {
    if (self) self->selectOnlyItem(item);
  };
  a.copyItemToPasteboard = [self](const ClipboardItemPtr& item) {
    if (!self || !item) return;
    if (self->m_services.copyItem)
      self->m_services.copyItem(item);
    else if (self->m_manager)
      self->m_manager->copyBack().copyItemToPasteboard(item);
  };
  a.onPreview = [self](const ClipboardItemPtr& item) {
    if (self) self->toggleQuickLook(item);
  };
  // The trash button deletes that card's item alone, whatever else is selected.
  a.onDelete = [self](const ClipboardItemPtr& item) {
    if (!self || !item) return;
    if (self->m_services.deleteItems)
      self->m_services.deleteItems({item->id()});
    else if (self->m_manager)
      self->m_manager->editing().deleteItems({item->id()});
    // The item is taken out of the selection by hand, since nothing else removes the id of a
    // deleted item. Other selected items stay. If it was the anchor or the range's end, that role
    // is left empty and no neighbour takes it, unlike in deleteSelectionIfAny().
    if (self->m_selection.selectedItemIds.contains(item->id())) {
      RootSelection s = self->m_selection;
      s.selectedItemIds.remove(item->id());
      if (s.anchorId == item->id()) s.anchorId.reset();
      if (s.extensionId == item->id()) s.extensionId.reset();
      self->setSelection(s);
    }
  };
  // The speech button reads the card's text aloud, or pauses and resumes its reading.
  if (m_services.speech) {
    a.onSpeak = [self](const ClipboardItemPtr& item) {
      if (self) self->readAloud(item);
    };
    QPointer<TextToSpeechManager> reader(m_services.speech);
    // True only while the reading is going on for that very item; during another item's reading
    // the button keeps its resting state.
    a.isSpeakingItem = [reader](const QUuid& id) {
      return reader && reader->isSpeaking() && reader->currentItemId() == id;
    };
  }
  if (m_services.presentAnalysis) a.presentAnalysis = m_services.presentAnalysis;
  a.onRevealFile = [self](const QUrl& file) {
    if (self && self->m_services.revealInFileManager) self->m_services.revealInFileManager({file});
  };
  // The tag button's "Edit Tag…" opens the desktop's tag editor, when the program has one.
  a.onEditTag = [self](const ClipboardItemPtr& item) {
    if (!self || !item || !self->m_services.completeMenuActions) return;
    // The actions are fetched anew at each click with the window as their parent, and the tag
    // editor alone is used.
    UnifiedContextMenu::Actions desktop;
    self->m_services.completeMenuActions(desktop, self->window());
    if (!desktop.onEditTag) return;
    // The editor answers when the user is done with it, so the history is held weakly and tested
    // then.
    QPointer<ClipboardManager> history = self->m_manager;
    desktop.onEditTag(item->customTag(), [history, item](const std::optional<QString>& tag) {
      if (history) RowActionRouting::updateTag(*history, item, tag);
    });
  };
  return a;
}

// ---- sticky notes ----

void ClipboardRootView::createStickyNoteFromDrag(const ClipboardItemPtr& item, QPoint drop) {
  createStickyNote(item, drop, false);
}

void ClipboardRootView::createStickyNoteFromCardDrag(const ClipboardItemPtr& item, QPoint drop) {
  createStickyNote(item, drop, true);
}

// Common to both drags; `fromCard` changes nothing but the log line. The note is a square whose
// edge follows the width of the list. An item without text opens no note.
void ClipboardRootView::createStickyNote(const ClipboardItemPtr& item, QPoint drop,
                                         bool fromCard) {
  if (!item) return;
  const int edge = StickyNotes::noteEdge(listContentWidth());
  // The text is put together in a function, and it names the item by the first 8 characters of its
  // id, not by its content.
  DebugLog::debug(DebugConfig::LogType::dragDrop, [&] {
    return QStringLiteral("[ClipboardHistoryDragDrop] [ClipboardHistory] creating sticky note from ") +
           (fromCard ? QStringLiteral("card ") : QString()) + QStringLiteral("command/shake drag item=") +
           item->id().toString(QUuid::WithoutBraces).left(8) + QStringLiteral(" dropPoint=") +
           StickyNotes::pairText(drop.x(), drop.y()) + QStringLiteral(" cardSize=") +
           StickyNotes::pairText(edge, edge);
  });
  // A note shows text only.
  if (!item->content() || item->content()->isEmpty()) return;
  const QSize size(edge, edge);
  QPointer<ClipboardManager> manager = m_manager;
  // The note is centred where the drag ended.
  const auto open = [item, size, drop, manager] {
    // The notes are shared by the whole program and may not know the history yet. All that is
    // needed is held by value, because the reveal gate can call this after the view has gone.
    DetachedCardWindowManager& notes = DetachedCardWindowManager::shared();
    if (!notes.isConfigured() && manager) notes.configure(manager);
    notes.createDetachedWindow(item, size, drop);
  };
  if (!item->isConcealed() || isRevealed(item->id())) return open();
  // A concealed item's text goes on screen only after the reveal gate let it.
  if (!m_services.authenticateReveal) return;
  m_services.authenticateReveal(item, [open](bool granted) {
    if (granted) open();
  });
}

// ---- Quick Look and hover previews ----

void ClipboardRootView::toggleQuickLook(const ClipboardItemPtr& item) {
  // Showing, asking and closing each try the program's own preview first and the built-in helper
  // second. The three services belong together: with only some of them set, the methods would
  // speak of different previews.
  if (m_services.toggleQuickLook) return m_services.toggleQuickLook(item);
  if (!item) return;
  // The hover preview would otherwise stay open beside the larger one.
  if (m_hover) m_hover->hideNow();
  if (!m_quickLook) {
    // Made at the first use and then kept; until then the view counts as having no preview open.
    m_quickLook = new QuickLookHelper(this);
    // An item revealed here is not asked about again.
    QPointer<ClipboardRootView> guard(this);
    m_quickLook->isRevealed = [guard](const ClipboardItem& shown) {
      return guard && guard->isRevealed(shown.id());
    };
  }
  QPointer<ClipboardRootView> self(this);
  // The selection follows a move inside the preview once the preview's key is handled.
  m_quickLook->toggle(
      item, shownItems(),
      [self](const ClipboardItemPtr& shown, int) {
        if (!self) return;
        // Tested twice, as the view can go away before the callback and also before the deferred
        // call runs.
        Dispatch::mainAsync(self, [self, shown] {
          if (self) self->selectOnlyItem(shown);
        });
      },
      window());
}

bool ClipboardRootView::isQuickLookVisible() const {
  if (m_services.isQuickLookVisible) return m_services.isQuickLookVisible();
  return m_quickLook && m_quickLook->isVisible();
}

void ClipboardRootView::closeQuickLook() {
  if (m_services.closeQuickLook) return m_services.closeQuickLook();
  if (m_quickLook) m_quickLook->close();
}

void ClipboardRootView::pointerOverList(const QPoint& viewportPosition,
                                        const QPoint& globalPosition) {
  // Kept in global coordinates, which stay valid while the list scrolls, so the row under a
  // resting pointer can be found afterwards.
  m_hoverPointer = globalPosition;
  const QModelIndex index = m_list->indexAt(viewportPosition);
  handleItemHover(index.isValid() ? m_model->itemAt(index.row()) : nullptr);
}

void ClipboardRootView::cancelPendingHover() {
  if (m_hoverOpen) *m_hoverOpen = true;
  m_hoverOpen.reset();
}

// Keeps the remembered row in step with the pointer and opens a preview after a delay. Leaving the
// rows forgets the item, cancels a waiting preview and hides an open one.
void ClipboardRootView::handleItemHover(const ClipboardItemPtr& item) {
  if (!m_hover) return;
  if (!item) {
    m_hoverPreviewItem.reset();
    cancelPendingHover();
    m_hover->hideHoverPreview();
    return;
  }
  // Moves within one row must not start the delay again, or a pointer that trembles would never
  // get its preview. The comparison is by id, since the item object of a row can be replaced.
  const bool sameRow = m_hoverPreviewItem && m_hoverPreviewItem->id() == item->id();
  m_hoverPreviewItem = item;
  // While the list scrolls nothing opens; the row is remembered for when it settles.
  if (sameRow || m_scrolling->isScrolling()) return;
  cancelPendingHover();
  if (const TextPreviewPopoverManager* shown = m_hover->manager(); shown && shown->isShown()) {
    // A preview is up: it moves to this row at once, updated in place.
    m_hover->showHoverPreview(item);
    return;
  }
  auto cancelled = std::make_shared<bool>(false);
  m_hoverOpen = cancelled;
  QPointer<ClipboardRootView> self(this);
  Clock::shared().callAfter(kHoverOpenDelayMs, this, [self, cancelled, item] {
    // The flag covers a change of row or a hidden view. The item is compared once more below, so
    // the preview opens only for the row that is still under the pointer.
    if (!self || *cancelled) return;
    self->m_hoverOpen.reset();
    if (self->m_hoverPreviewItem && self->m_hoverPreviewItem->id() == item->id())
      self->m_hover->showHoverPreview(self->m_hoverPreviewItem);
  });
}

std::optional<QRect> ClipboardRootView::rowRectInWindow(const QPoint& windowPosition) const {
  QWidget* viewport = m_list->viewport();
  QWidget* top = window();
  // The position arrives in window coordinates, is looked up in the viewport's and the row goes
  // back in the window's. Points outside the viewport are refused first, as the list could
  // otherwise name a row that is scrolled out of sight.
  const QPoint at = viewport->mapFrom(top, windowPosition);
  if (!viewport->rect().contains(at)) return std::nullopt;
  const QModelIndex index = m_list->indexAt(at);
  if (!index.isValid()) return std::nullopt;
  const QRect row = m_list->visualRect(index);
  return QRect(viewport->mapTo(top, row.topLeft()), row.size());
}
