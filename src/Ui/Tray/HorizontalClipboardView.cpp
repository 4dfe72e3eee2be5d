// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/HistoryCopy.h"
#include "Ui/Tray/HorizontalClipboardView.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "Actions/SnippetLibrary.h"
#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/LocalizedStrings.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Categories/CategoryManager.h"
#include "Diagnostics/DebugLog.h"
#include "History/ClipboardManager.h"
#include "History/HistoryCategories.h"
#include "History/HistoryEditing.h"
#include "History/HistorySearch.h"
#include "Items/AppNotifications.h"
#include "Items/ThumbnailCache.h"
#include "LinkPreview/LinkPreviewImageCache.h"
#include "Media/TextToSpeechManager.h"
#include "Platform/Pasteboard.h"
#include "Platform/PasteboardType.h"
#include "Snippets/SnippetRecords.h"
#include "Ui/HistoryList/BlendedScrollbar.h"
#include "Ui/HistoryList/BoardDropTarget.h"
#include "Ui/HistoryList/CardInteraction.h"
#include "Ui/HistoryList/CardListDelegate.h"
#include "Ui/HistoryList/ClickPolicy.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/HistoryList/ItemRowDelegate.h"
#include "Ui/HistoryList/ListPresentation.h"
#include "Ui/Kit/BackgroundMaterial.h"
#include "Ui/Kit/ChipScrollRow.h"
#include "Ui/Kit/ClickRouter.h"
#include "Ui/Kit/KeyboardNavigableTextField.h"
#include "Ui/Kit/MemoryStatsOverlay.h"
#include "Ui/Kit/MenuPlacement.h"
#include "Ui/Kit/PopoverHost.h"
#include "Ui/Kit/ScrollActivity.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeBackground.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Kit/TokenizedSearchField.h"
#include "Ui/Kit/WindowPin.h"
#include "Ui/Preview/WebPreviewPanel.h"
#include "Ui/Snippets/SnippetCard.h"
#include "Ui/Snippets/SnippetDrag.h"
#include "Ui/Snippets/SnippetSheets.h"
#include "Ui/Tray/ItemSpeechControlBarOverlay.h"
#include "Ui/Tray/OverflowMenuButton.h"
#include "Ui/Tray/SnippetChips.h"
#include "Ui/Tray/SnippetTipCard.h"
#include "Vault/VaultStore.h"

namespace {

// Shows the clipboard history as a horizontal strip of cards under a header of controls, with a
// second page for snippets. TrayViewState holds the selection, tab, search and visible ids:
// widgets write user input into it, and followState turns its signals into widget updates,
// searches and scrolling. HistoryListModel supplies the rows, which syncItems copies into the
// state whenever rows come, go or move. The header, board row and folder chips are torn down and
// rebuilt instead of patched, so pointers into them are reset on each rebuild. Card copies run
// through copyFromCell, whose result decides whether a paste may follow.
constexpr int kHideAfterCopyMs = 150;
// Milliseconds, like its neighbours. It is shorter than the hide delay: when one click copies,
// pastes and closes the window, the paste request is due at 50 and the hiding at 150.
constexpr int kPasteAfterCopyMs = 50;
constexpr int kSnippetHighlightMs = 400;

}  // namespace

// Paints one history item into a cell of the tray's fixed size.
class TrayCellDelegate : public ItemRowDelegate {
 public:
  using ItemRowDelegate::ItemRowDelegate;
  // Stores the size only. The view keeps its old geometry until it lays its items out again, which
  // updateCellSize does after calling this.
  void setCellSize(QSize size) { m_size = size; }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_size; }
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem cell(option);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(option.rect).adjusted(1, 1, -1, -1);
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(QPen(selected ? option.palette.highlight().color()
                                  : option.palette.mid().color(),
                         selected ? 3 : 1));
    painter->setBrush(option.palette.base());
    painter->drawRoundedRect(frame, 10, 10);
    painter->restore();
    painter->save();
    // Keeps the row's content off the border. The selected border is 3 wide and centred 1 inside
    // the cell, so it reaches 2.5 inwards, just short of this clip at 3. The separate save and
    // restore pairs keep the border's pen and brush, and then the clip, from leaking into later
    // drawing.
    painter->setClipRect(option.rect.adjusted(3, 3, -3, -3));
    ItemRowDelegate::paint(painter, cell, index);
    painter->restore();
  }

 private:
  QSize m_size{250, 250};
};

// Draws one history item as a card of the tray's cell size (square in the card layout,
// adaptive to the strip's height otherwise).
class TrayCardDelegate : public CardListDelegate {
 public:
  // The settings are loaded here because a virtual call made while the base class is being
  // constructed would not reach the settingsFromStore override below.
  explicit TrayCardDelegate(QObject* parent) : CardListDelegate(parent) { refreshSettings(); }
  void setCellSize(QSize size) { m_size = size; }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    // m_size is the card without its margins. updateCellSize subtracts the same margins before
    // calling setCellSize, so the hint comes out as the full cell again; changing one side alone
    // would make cells and cards disagree.
    return m_size + QSize(2 * kHorizontalMargin, 2 * kVerticalMargin);
  }

 protected:
  // Square cards in the card layout, adaptive rows otherwise, each with the tray's own rules.
  EnhancedClipboardCardSettings settingsFromStore() const override {
    const UserDefaults& defaults = UserDefaults::standard();
    EnhancedClipboardCardSettings::TrayInputs tray;
    tray.showCopyTime = Settings::showCopyTime.get(defaults);
    tray.showItemNumberInsteadOfCopyTime = Settings::showItemNumberInsteadOfCopyTime.get(defaults);
    tray.enableHotkeyPaste = Settings::enableHotkeyPaste.get(defaults);
    tray.useCardBasedLayout = Settings::useCardBasedLayout.get(defaults);
    // The layout switch is read again on each call and picks the factory, so settings fetched
    // after a change fit the new layout without further state in the delegate.
    return tray.useCardBasedLayout
               ? EnhancedClipboardCardSettings::forTrayCards(defaults, tray, true)
               : EnhancedClipboardCardSettings::forTrayRows(defaults, tray);
  }

 private:
  QSize m_size{250, 250};
};

// The strip of cards. A Ctrl+click's toggle is the click gestures' (through the owner): the view
// makes none of its own, or the card would be toggled twice and stay as it was. Plain presses
// still select at once (a drag takes the pressed card) and the arrow keys still move it.
class TrayStrip : public QListView {
 public:
  using QListView::QListView;

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override {
    // The event is null when the selection changes from code, and it may be a key event. The type
    // tests come first because the cast to QMouseEvent is valid for these four types only.
    if (event && (event->type() == QEvent::MouseButtonPress ||
                  event->type() == QEvent::MouseButtonRelease ||
                  event->type() == QEvent::MouseMove ||
                  event->type() == QEvent::MouseButtonDblClick) &&
        (static_cast<const QMouseEvent*>(event)->modifiers() & Qt::ControlModifier))
      return QItemSelectionModel::NoUpdate;
    return QListView::selectionCommand(index, event);
  }

  // The strip scrolls sideways only: a card a little taller than the strip is cut, never
  // scrolled up and down (the list's overlay bars would offer that), and a turn of the wheel
  // moves the strip along.
  void updateGeometries() override {
    QListView::updateGeometries();
    // Has to follow the base call, which computes the vertical range anew each time the geometry
    // is updated.
    verticalScrollBar()->setRange(0, 0);
  }
};

// A green bar 3 wide just before the cell of the drag's target, inset 8 at top and bottom;
// laid over the strip's viewport, never taking the pointer.
class DropIndicator : public QWidget {
 public:
  // Being a child of the viewport, the bar's widget is outside any layout and must follow its size
  // by itself. The filter handles later resizes; the geometry set here covers the size the
  // viewport has already.
  explicit DropIndicator(QWidget* viewport) : QWidget(viewport) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setObjectName(QStringLiteral("TrayDropIndicator"));
    viewport->installEventFilter(this);
    setGeometry(viewport->rect());
    hide();
  }
  std::function<QRect(const QUuid&)> rectOf;
  void setTarget(const std::optional<QUuid>& id) {
    m_target = id;
    // Going from one target to another leaves the widget visible, so visibility alone would not
    // repaint it; the update below does. Raising it puts it over other children of the viewport,
    // such as the speech bar.
    setVisible(id.has_value());
    if (id) raise();
    update();
  }
  std::optional<QUuid> target() const { return m_target; }
  // Where the bar is drawn now (empty when nothing is targeted or the cell is not laid out).
  QRectF bar() const {
    if (!m_target || !rectOf) return {};
    const QRect cell = rectOf(*m_target);
    if (!cell.isValid()) return {};
    // For a cell at left 100, top 10 and height 200 the bar spans x 97 to 100, starts at y 18 and
    // is 184 high. A cell of 16 or lower gives height 0, and paintEvent then draws nothing.
    return QRectF(cell.left() - 3, cell.top() + 8, 3, std::max(0, cell.height() - 16));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::Resize)
      setGeometry(static_cast<QWidget*>(watched)->rect());
    // The filter only watches: returning false lets the viewport handle its event as usual.
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    const QRectF rect = bar();
    if (rect.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor glow(Qt::green);
    glow.setAlphaF(0.2);
    painter.fillRect(rect.adjusted(-1.5, -1.5, 1.5, 1.5), glow);
    QColor fill(Qt::green);
    fill.setAlphaF(0.95);
    painter.fillRect(rect, fill);
  }

 private:
  std::optional<QUuid> m_target;
};


// The order of the steps matters. buildHistoryPage makes the strip, model and delegates that
// connectCardClicks uses, connectCardClicks makes the gestures that connectStrip drives, and
// buildSnippetPage makes the chip row and cards that the closing rebuilds fill. Those closing
// calls are needed because the signals connected before them report later changes, not the content
// that exists already.
HorizontalClipboardView::HorizontalClipboardView(ClipboardManager& manager,
                                                 SnippetLibrary* snippets, QWidget* parent)
    : QWidget(parent),
      m_manager(manager),
      m_snippets(snippets),
      m_opener(LinkOpener::desktop(this)),
      m_state(new TrayViewState(this)) {
  setObjectName(QStringLiteral("HorizontalClipboardView"));
  setAccessibleName(tr("Clipboard tray"));
  setMinimumHeight(165);
  m_sheets = new SnippetSheets(snippets, this);

  TrayViewState::Hooks hooks;
  // The hook is kept by the state, so it holds the manager through a guarded pointer; once the
  // manager is destroyed the answer is that nothing is being dragged.
  QPointer<ClipboardManager> history(&manager);
  hooks.isDraggingItem = [history] { return history && history->isDraggingItem(); };
  m_state->setHooks(hooks);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_header = new QWidget(this);
  m_header->setObjectName(QStringLiteral("TrayHeader"));
  m_header->setFixedHeight(36);
  m_headerLayout = new QHBoxLayout(m_header);
  m_headerLayout->setContentsMargins(0, 4, 0, 0);
  m_headerLayout->setSpacing(8);
  column->addWidget(m_header);

  m_tabs = new QStackedWidget(this);
  column->addWidget(m_tabs, 1);

  buildHistoryPage();
  connectCardClicks();
  followSettingsAndTheme();
  connectStrip();
  buildSnippetPage();
  followHistoryAndSnippets();
  followState();
  rebuildHeader();
  rebuildFolderChips();
  rebuildSnippets();
  syncItems();
  showTab(TrayTab::history);
}

HorizontalClipboardView::~HorizontalClipboardView() = default;

// The History tab: the strip of cards, or one line when nothing is listed.
void HorizontalClipboardView::buildHistoryPage() {
  m_historyPages = new QStackedWidget(m_tabs);
  m_emptyLabel = new QLabel(m_historyPages);
  m_emptyLabel->setAlignment(Qt::AlignCenter);
  m_emptyLabel->setTextFormat(Qt::PlainText);
  m_strip = new TrayStrip(m_historyPages);
  m_strip->setObjectName(QStringLiteral("TrayCardStrip"));
  m_strip->setAccessibleName(tr("History cards"));
  m_strip->setFlow(QListView::LeftToRight);
  m_strip->setWrapping(false);
  // Lets the view take one size for the whole strip instead of asking for each row. It holds
  // because both delegates answer sizeHint with a single stored size, whatever the index.
  m_strip->setUniformItemSizes(true);
  m_strip->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_strip->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_strip->setFrameShape(QFrame::NoFrame);
  m_model = new HistoryListModel(&m_manager, m_strip);
  m_delegate = new TrayCellDelegate(m_strip);
  m_cardDelegate = new TrayCardDelegate(m_strip);
  m_presentation = new ListPresentation(UserDefaults::standard(),
                                        {ThemeManager::shared(), &m_manager, nullptr, nullptr,
                                         &m_manager.paste()},
                                        RenderingConfiguration::LayoutType::horizontal, this);
  // These cells serve the minimal style only: no title bar above them.
  m_presentation->attach(m_delegate,
                         [](RenderingConfiguration& config) { config.isMinimalListStyle = true; });
  m_presentation->attach(m_cardDelegate);
  // Setting the model gives the view a new selection model. followState connects to that object,
  // so it has to run after this line, and setting a model again later would leave its connection
  // on the old one.
  m_strip->setModel(m_model);
  m_presentation->trackVisibleRows(m_strip);
  // A starting choice; updateCellSize swaps in the list cell delegate when the stored layout asks
  // for it.
  m_strip->setItemDelegate(m_cardDelegate);
  m_historyPages->addWidget(m_strip);
  m_historyPages->addWidget(m_emptyLabel);
  // The strip scrolls under the history window's overlay bar: shown while the user scrolls or
  // points at it, on a clear track.
  new BlendedScrollbar(m_historyPages, ThemeManager::shared());
  m_tabs->addWidget(m_historyPages);
}

// Taps, double clicks and the cards' title-bar buttons on the strip.
void HorizontalClipboardView::connectCardClicks() {
  const auto itemAt = [this](const QModelIndex& index) { return itemForIndex(index); };
  // The three callbacks serve a tap, a plain selection and a double click. A tap goes to the
  // owner's onItemTap when there is one, and the tray's own tapItem is the fallback, so an owner
  // that sets the callback also takes over selecting and copying for taps.
  m_gestures = new RowGestureModifier(
      m_strip, ListItemInteractionPolicy::read(UserDefaults::standard()),
      {[this, itemAt](const QModelIndex& index, Qt::KeyboardModifiers modifiers) {
         if (ClipboardItemPtr item = itemAt(index)) {
           if (m_callbacks.onItemTap)
             m_callbacks.onItemTap(item, modifiers);
           else
             tapItem(item);
         }
       },
       [this, itemAt](const QModelIndex& index) {
         if (ClipboardItemPtr item = itemAt(index))
           m_state->setSelection({item->id()}, item->id(), std::nullopt,
                                 KeyboardNavDirection::none);
       },
       [this, itemAt](const QModelIndex& index) {
         const ClipboardItemPtr item = itemAt(index);
         if (!item) return;
         // The policy is read at the moment of the double click, so it needs no refresh here. A
         // paste is scheduled only after copyFromCell reports success; otherwise it would insert
         // whatever the clipboard held before.
         const auto policy = ListItemInteractionPolicy::read(UserDefaults::standard());
         if (!copyFromCell(item)) return;
         if (policy.doubleClickAction == DoubleClickAction::paste)
           Clock::shared().callAfter(kPasteAfterCopyMs, this, [] {
             NotificationCenter::defaultCenter().post(AppNotifications::triggerPasteAfterCopy());
           });
       }});
  // The cards' and cells' title-bar buttons (and audio play buttons): a press is the button's,
  // never a click on the card.
  {
    // These callbacks are copied and kept by other objects, so they reach the tray and the manager
    // through guarded pointers and do nothing once the target is gone.
    QPointer<HorizontalClipboardView> self(this);
    RowActions actions;
    actions.copyItemToPasteboard = [self](const ClipboardItemPtr& item) {
      if (self) self->copyFromCell(item);
    };
    actions.onItemTap = [self](const ClipboardItemPtr& item, Qt::KeyboardModifiers modifiers) {
      if (!self) return;
      if (self->m_callbacks.onItemTap)
        self->m_callbacks.onItemTap(item, modifiers);
      else
        self->tapItem(item);
    };
    actions.onSelectOnly = [self](const ClipboardItemPtr& item) {
      if (self && item)
        self->m_state->setSelection({item->id()}, item->id(), std::nullopt,
                                    KeyboardNavDirection::none);
    };
    actions.onPreview = [self](const ClipboardItemPtr& item) {
      if (self && self->m_callbacks.onPreview) self->m_callbacks.onPreview(item);
    };
    actions.onOpen = [self](const ClipboardItemPtr& item) {
      if (self) self->openFromCell(item);
    };
    actions.presentAnalysis = [self](const QString& text, const QUuid& item) {
      if (self && self->m_callbacks.presentAnalysis) self->m_callbacks.presentAnalysis(text, item);
    };
    actions.onDelete = [history = QPointer<ClipboardManager>(&m_manager)](const ClipboardItemPtr& item) {
      if (history && item) history->editing().deleteItems({item->id()});
    };
    // A copy is kept because setSpeech later adds its two callbacks and hands the whole set over
    // again. It must be taken before the move below, which leaves the local one unspecified.
    m_cardActions = actions;
    m_cardButtons = new CardInteraction(m_strip, m_cardDelegate, &m_manager, std::move(actions),
                                        m_gestures->clickRouter());
    // One button handler serves both delegates, since the strip may switch between them at run
    // time. It shares the click router of the gestures, which is why connectCardClicks creates
    // m_gestures first.
    m_cardButtons->setRowDelegate(m_delegate);
  }
}

// The settings, the theme and the header order the tray follows.
void HorizontalClipboardView::followSettingsAndTheme() {
  // Changes arrive here by key, whoever wrote them, so code that wants the tray to react only has
  // to store the setting. The snippet tip's dismiss button relies on this: it writes its key and
  // the rebuild below hides the tip.
  connect(&UserDefaults::standard(), &UserDefaults::valueChanged, this, [this](const QString& key) {
    if (key == Settings::singleClickAction.key() || key == Settings::doubleClickAction.key())
      m_gestures->setPolicy(ListItemInteractionPolicy::read(UserDefaults::standard()));
    if (key == Settings::horizontalTrayExpanded.key() ||
        key == Settings::showHistorySnippetsTabsInFooter.key() ||
        key == Settings::unifiedPinButton.key() ||
        // The pin and lock show what the window does, whoever changed it.
        key == Settings::dockedWindowAlwaysOnTop.key() ||
        key == Settings::dockedWindowAutoHide.key() ||
        key == Settings::showSettingsButtonInFooter.key() ||
        key == Settings::showMemoryStatsOverlay.key())
      rebuildHeader();
    if (key == Settings::snippetDragDropHintDismissedHorizontal.key()) rebuildSnippets();
    if (key == Settings::backgroundTransparency.key()) update();
    // The filter menu opens away from the screen edge the window is docked at.
    if (key == Settings::copyHistoryDockPosition.key()) refreshSearchField();
    if (key == Settings::useCardBasedLayout.key() || key == Settings::useMinimalListStyle.key()) {
      // Another list style: every decoded picture goes, and the strip is laid out anew.
      releaseItemCachesForLayoutChange();
      updateCellSize();
      // Resetting the view clears its selection model without emitting selectionChanged, so the
      // state still holds the selected ids and syncSelectionToView can put them back afterwards.
      m_strip->reset();
      syncSelectionToView();
      updateVisibleIds();
    }
    if (key == Settings::enableSmartSearchFilters.key()) {
      if (m_search) m_search->setEnableSmartFilters(m_state->smartFiltersEnabled());
      // An open filter menu would otherwise stay up after the feature behind it is switched off.
      if (!m_state->smartFiltersEnabled()) m_state->setShowFilterDropdown(false);
    }
  });

  if (ThemeManager* themes = ThemeManager::shared())
    connect(themes, &ThemeManager::themeChanged, this, [this] {
      refreshThemeBackground();
      // The chips and their row get their colours when they are built, so a new theme needs them
      // built again.
      rebuildFolderChips();
      update();
    });
  refreshThemeBackground();
  // A new header item order (saved in the settings) rebuilds the header's items.
  NotificationCenter::defaultCenter().addObserver(
      QStringLiteral("headerIconOrderDidChange"), this, [this](const Notification&) {
        ++m_headerOrderVersion;
        rebuildHeader();
      });
}

// The strip's scrolling, its item menu and the drop indicator over it.
void HorizontalClipboardView::connectStrip() {
  auto* scrolling = new ScrollActivity(this);
  scrolling->watch(m_strip);
  connect(scrolling, &ScrollActivity::scrollingChanged, this, [this](bool moving) {
    // Both delegates are told, because either one may be drawing the strip now or after a change
    // of layout. Gesture handling is paused while the strip moves and resumes when it rests.
    m_delegate->setScrolling(moving);
    m_cardDelegate->setScrolling(moving);
    m_gestures->setShouldBuild(!moving);
    m_state->setScrolling(moving);
  });
  // The scroll bar's value covers each way of moving the strip: wheel, keys, dragging the bar and
  // the jumps made by scrollRequested.
  connect(m_strip->horizontalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { updateVisibleIds(); });
  m_strip->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_strip, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // For a scroll area the requested point is in viewport coordinates, hence indexAt takes it as
    // it is and the popup position is mapped from the viewport, not from the strip. Empty space
    // gives an invalid index and no menu.
    const ClipboardItemPtr item = itemForIndex(m_strip->indexAt(at));
    if (!item) return;
    // A right click on a card outside the selection makes it the selection.
    if (!m_state->selectedItemIds().contains(item->id()))
      m_state->setSelection({item->id()}, item->id(), std::nullopt, KeyboardNavDirection::none);
    MenuPlacement::popup(buildItemMenu(item), m_strip->viewport()->mapToGlobal(at));
  });
  // The viewport's resizes and wheel turns are handled in eventFilter: the first refresh the
  // visible ids, the second are classified by the state.
  m_strip->viewport()->installEventFilter(this);
  // The bar in front of the card a dragged item would be put before.
  m_dropIndicator = new DropIndicator(m_strip->viewport());
  m_dropIndicator->rectOf = [this](const QUuid& id) {
    const int row = m_model->rowOf(id);
    // An item that is not in the model has no row; the empty rectangle makes the indicator's bar
    // empty, so nothing is drawn for it.
    return row < 0 ? QRect() : m_strip->visualRect(m_model->index(row));
  };
  connect(&m_manager, &ClipboardManager::dragDropTargetIdChanged, m_dropIndicator,
          [this](const std::optional<QUuid>& id) { m_dropIndicator->setTarget(id); });
}

// The Snippets tab: folder chips, the tip card and the snippet cards.
void HorizontalClipboardView::buildSnippetPage() {
  m_snippetPage = new QWidget(m_tabs);
  auto* snippetColumn = new QVBoxLayout(m_snippetPage);
  snippetColumn->setContentsMargins(12, 4, 12, 8);
  m_folderRow = new QWidget(m_snippetPage);
  m_folderRow->setObjectName(QStringLiteral("SnippetHeaderRow"));
  // Creates the chip row that rebuildFolderChips fills, so it has to run before the first rebuild.
  buildSnippetHeaderRow();
  snippetColumn->addWidget(m_folderRow);
  auto* cards = new QHBoxLayout;
  m_tip = new SnippetTipCard(m_snippetPage);
  m_tip->setObjectName(QStringLiteral("SnippetDragTip"));
  m_tip->setAccessibleName(LocalizedStrings::localized(QStringLiteral("snippets.tip.dragdrop.label")));
  m_tip->setFixedWidth(220);
  auto* tipLayout = new QVBoxLayout(m_tip);
  auto* tipHeader = new QHBoxLayout;
  tipHeader->addWidget(new QLabel(LocalizedStrings::localized(QStringLiteral("snippets.tip.dragdrop.label")), m_tip));
  tipHeader->addStretch();
  auto* dismiss = new QToolButton(m_tip);
  dismiss->setIcon(SymbolIcon::pixmap(QStringLiteral("xmark.circle.fill"), 14, palette().text().color()));
  dismiss->setToolTip(LocalizedStrings::localized(QStringLiteral("snippets.tip.dismiss")));
  dismiss->setAccessibleName(LocalizedStrings::localized(QStringLiteral("snippets.tip.dismiss")));
  // The click only stores the setting. The tip goes away when followSettingsAndTheme sees that key
  // and calls rebuildSnippets, which works out the tip's visibility again.
  connect(dismiss, &QToolButton::clicked, this,
          [] { Settings::snippetDragDropHintDismissedHorizontal.set(true); });
  tipHeader->addWidget(dismiss);
  tipLayout->addLayout(tipHeader);
  tipLayout->addWidget(new QLabel(LocalizedStrings::localized(QStringLiteral("snippets.tip.dragdrop.heading")), m_tip));
  auto* tipBody = new QLabel(
      LocalizedStrings::localized(QStringLiteral("snippets.tip.dragdrop.message")), m_tip);
  tipBody->setWordWrap(true);
  tipLayout->addWidget(tipBody);
  tipLayout->addStretch();
  cards->addWidget(m_tip);
  m_snippetStrip = new SnippetCardView(m_snippets, m_snippetPage);
  m_snippetStrip->setObjectName(QStringLiteral("SnippetStrip"));
  m_snippetStrip->setAccessibleName(LocalizedStrings::snippetsTab());
  m_snippetStrip->setFlow(QListView::LeftToRight);
  m_snippetStrip->setWrapping(false);
  m_snippetStrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_snippetStrip->onTap = [this](const Snippet& snippet) {
    // The selected id is set first so that the rebuild inside useSnippet already shows it.
    // useSnippet returns without a rebuild when the library refuses, and the call after it makes
    // the selection visible in that case too.
    m_selectedSnippetId = snippet.id;
    useSnippet(snippet.id);
    rebuildSnippets();
  };
  m_snippetStrip->onEdit = [this](const Snippet& snippet) { openEditSnippetWindow(snippet.id); };
  m_snippetStrip->onDelete = [this](const Snippet& snippet) {
    if (m_snippets) m_snippets->deleteSnippet(snippet.id);
  };
  m_snippetStrip->onReorder = [this](const QUuid& dragged, const QUuid& target) {
    if (m_snippets) m_snippets->reorderSnippet(dragged, target);
  };
  cards->addWidget(m_snippetStrip, 1);
  m_snippetEmpty = new QLabel(LocalizedStrings::localized(QStringLiteral("snippets.tab.empty.title")), m_snippetPage);
  m_snippetEmpty->setAlignment(Qt::AlignCenter);
  cards->addWidget(m_snippetEmpty, 1);
  snippetColumn->addLayout(cards, 1);
  m_tabs->addWidget(m_snippetPage);
}

// The history's rows and boards and the snippet library.
void HorizontalClipboardView::followHistoryAndSnippets() {
  connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { syncItems(); });
  connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { syncItems(); });
  connect(m_model, &QAbstractItemModel::rowsMoved, this, [this] { syncItems(); });
  connect(m_model, &QAbstractItemModel::modelReset, this, [this] { syncItems(); });
  connect(&m_manager, &ClipboardManager::clipboardBoardsChanged, this, [this] { rebuildBoardsRow(); });
  connect(&m_manager, &ClipboardManager::activeClipboardBoardIDChanged, this,
          [this] { rebuildBoardsRow(); });
  // The chips show item counts, so the row is rebuilt when items change even though no board did.
  connect(&m_manager, &ClipboardManager::clipboardItemsChanged, this, [this] { rebuildBoardsRow(); });
  if (m_snippets)
    connect(m_snippets, &SnippetLibrary::changed, this, [this] {
      rebuildFolderChips();
      rebuildSnippets();
      // The library takes part in deciding whether the header shows its tabs, so its changes reach
      // the header as well.
      rebuildHeader();
    });
}

// The tray's state: selection, tab, search, warm-up and scrolling requests.
void HorizontalClipboardView::followState() {
  connect(m_state, &TrayViewState::selectionChanged, this, [this] {
    // This handler and the view's own below mirror each other: the state writes into the view
    // here, and the view writes into the state there. m_syncingSelection breaks the circle.
    syncSelectionToView();
    if (m_overflow) m_overflow->selectedItemIds = m_state->selectedItemIds();
    if (const std::optional<QUuid> anchor = m_state->selectionAnchorId();
        anchor && WebPreviewPanel::hasShared())
      WebPreviewPanel::shared().followSelection(m_model->itemAt(m_model->rowOf(*anchor)));
  });
  // Clicks and the strip's own arrow keys move the view's selection: the state follows.
  connect(m_strip->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    // syncSelectionToView holds this flag while it changes the view's selection. Without the test,
    // the view's signal would write the state again, which would write the view again, and so on.
    if (m_syncingSelection) return;
    const QScopedValueRollback<bool> syncing(m_syncingSelection, true);
    QSet<QUuid> ids;
    for (const QModelIndex& index : m_strip->selectionModel()->selectedIndexes())
      if (ClipboardItemPtr item = itemForIndex(index)) ids.insert(item->id());
    // The anchor must be one of the selected ids. The current card is preferred; when it is not
    // selected itself, an arbitrary member of the set stands in, as QSet has no fixed order. An
    // empty selection has no anchor.
    std::optional<QUuid> anchor;
    if (ClipboardItemPtr current = itemForIndex(m_strip->currentIndex()))
      if (ids.contains(current->id())) anchor = current->id();
    if (!anchor && !ids.isEmpty()) anchor = *ids.begin();
    m_state->setSelection(ids, anchor, std::nullopt, KeyboardNavDirection::none);
    m_delegate->setSelectedIds(ids);
    m_cardDelegate->setSelectedIds(ids);
  });
  connect(m_state, &TrayViewState::selectedTabChanged, this, [this](TrayTab tab) {
    // The item selection does not carry over to the other tab.
    m_state->clearSelection();
    showTab(tab);
    // The header depends on the tab: the board row exists on the history tab alone, and the tab
    // buttons carry the check mark.
    rebuildHeader();
  });
  connect(m_state, &TrayViewState::expandedChanged, this, [this] { rebuildHeader(); });
  connect(m_state, &TrayViewState::searchTextChanged, this, [this](const QString& text) {
    if (m_search) m_search->setQueryText(text);
  });
  // Text and token changes share this one path. When the owner sets onSearchChanged it takes the
  // search over completely; otherwise the manager's search runs with the text-only setting read at
  // that moment.
  const auto search = [this] {
    if (m_callbacks.onSearchChanged)
      return m_callbacks.onSearchChanged(m_state->searchText(), m_state->searchTokens());
    m_manager.search().updateDisplayItemsWithTokens(m_state->searchTokens(), m_state->searchText(),
                                                    Settings::showOnlyTextItems.get());
  };
  connect(m_state, &TrayViewState::searchTextChanged, this, search);
  connect(m_state, &TrayViewState::searchTokensChanged, this, search);
  connect(m_state, &TrayViewState::searchTokensChanged, this, [this] {
    // Tokens that come from the field are in it already. Comparing first keeps them from being
    // handed back, which would send the same change round between field and state.
    if (m_search && m_search->tokens() != m_state->searchTokens())
      m_search->setTokens(m_state->searchTokens());
  });
  connect(m_state, &TrayViewState::filterDropdownChanged, this, [this](bool open) {
    if (m_search) m_search->setShowFilterDropdown(open);
  });
  connect(m_state, &TrayViewState::searchFocusRequested, this, [this] {
    if (m_search) m_search->requestFocus();
  });
  // Once hand scrolling settles: the thumbnails of the image cards in view and a few after them.
  connect(m_state, &TrayViewState::warmUpRequested, this, [this](int lookAhead) {
    // A new scroll may have begun since the request was made; the work is then left for the next
    // time the strip settles.
    if (m_state->interactionScrollActive()) return;
    const ClipboardItemList& listed = m_state->filteredItems();
    const QList<QUuid> targets =
        TrayRules::warmUpTargets(listed, m_state->visibleIds(), lookAhead);
    if (targets.isEmpty()) return;
    // The set keeps the lookup cheap while the whole listed history is walked.
    const QSet<QUuid> wanted(targets.begin(), targets.end());
    for (const ClipboardItemPtr& item : listed)
      if (item && wanted.contains(item->id())) ThumbnailCache::shared().requestThumbnail(*item);
  });
  connect(m_state, &TrayViewState::scrollRequested, this,
          [this](const QUuid& id, double anchorX, bool) {
            // revealRow comes first because it may have to extend the model to reach the item; a
            // negative row means the item cannot be shown. The rectangle is taken afterwards, when
            // the row exists.
            const int row = m_model->revealRow(id);
            if (row < 0) return;
            const QRect rect = m_strip->visualRect(m_model->index(row));
            QScrollBar* bar = m_strip->horizontalScrollBar();
            const int viewport = m_strip->viewport()->width();
            // The anchor tells where in the free width the card lands: 0 is flush left, 1 flush
            // right. With a viewport of 1000, a card of 250 and anchor 0.5, the card's left edge
            // goes to 375; if it stands at 875 now, the bar moves by 500. The scroll bar limits
            // the result to its range at both ends of the strip.
            bar->setValue(bar->value() + rect.left() -
                          int(anchorX * (viewport - rect.width())));
          });
}

ClipboardItemPtr HorizontalClipboardView::itemForIndex(const QModelIndex& index) const {
  return index.isValid() ? m_model->itemAt(index.row()) : nullptr;
}

// ---- header ----

QToolButton* HorizontalClipboardView::headerButton(const QString& symbol, const QString& name) {
  auto* button = new QToolButton(m_header);
  button->setAutoRaise(true);
  button->setFixedSize(24, 24);
  // The symbol is a pixmap in the text colour and pixel density of this moment; it keeps them
  // until the header is built again.
  button->setIcon(SymbolIcon::pixmap(symbol, 14, palette().text().color(), devicePixelRatioF()));
  button->setToolTip(name);
  button->setAccessibleName(name);
  return button;
}

OverflowMenuButton* HorizontalClipboardView::makeOverflowButton() {
  auto* more = new OverflowMenuButton(UserDefaults::standard(), ThemeManager::shared(), &m_manager,
                                      &m_manager.categories(), m_vault, m_header);
  more->historyTab = m_state->selectedTab() == TrayTab::history;
  // A copy of the ids, not a view of them. While the button lives, the selectionChanged handler
  // refreshes it through m_overflow.
  more->selectedItemIds = m_state->selectedItemIds();
  more->showExpandedTray = m_state->showExpandedTray();
  more->setShowExpandedTray = [this](bool on) {
    // The header is rebuilt on the next turn, once the menu's row has finished its click.
    Dispatch::mainAsync(this, [this, on] { m_state->setShowExpandedTray(on); });
  };
  more->onClearHistory = [this] {
    if (m_callbacks.onClearHistory) m_callbacks.onClearHistory();
  };
  more->onQuit = [this] {
    if (m_callbacks.onQuit) m_callbacks.onQuit();
  };
  // Whether this entry's callback exists is settled when the button is made, so setCallbacks has
  // to rebuild the header for a new set to count. The callback is looked up again at the click.
  if (m_callbacks.onScreenCapture)
    more->onScreenCapture = [this] {
      if (m_callbacks.onScreenCapture) m_callbacks.onScreenCapture();
    };
  m_overflow = more;
  return more;
}

TokenizedSearchField* HorizontalClipboardView::makeSearchField() {
  auto* field = new TokenizedSearchField(ThemeManager::shared(), m_header);
  field->setObjectName(QStringLiteral("TraySearchField"));
  field->setPlaceholder(LocalizedStrings::searchPlaceholder());
  field->setMinimumWidth(200);
  field->setMaximumWidth(400);
  field->setUsePopoverForSuggestions(false);
  field->setEnableSmartFilters(m_state->smartFiltersEnabled());
  field->setTokens(m_state->searchTokens());
  // Tokens and text are put in before the signals are connected, so restoring them is not reported
  // back to the state as typing.
  field->setQueryText(m_state->searchText());
  // The field hides its suggestions and clears its text on Escape; what is left of the cascade
  // (the filter menu, tokens, the selection, closing the window) is the tray's.
  field->onCancel = [this] { m_state->handleSearchEscape(); };
  // Arrows the suggestions do not take move the item selection while smart filters are off.
  field->onMoveDown = [this] { m_state->routeSearchArrow(true); };
  field->onMoveUp = [this] { m_state->routeSearchArrow(false); };
  connect(field, &TokenizedSearchField::queryTextChanged, m_state, &TrayViewState::setSearchText);
  connect(field, &TokenizedSearchField::tokensChanged, this,
          [this](const QList<SearchToken>& tokens) { m_state->setSearchTokens(tokens); });
  connect(field->filterDropdownHost(), &PopoverHost::presentedChanged, this,
          [this](bool shown) { m_state->setShowFilterDropdown(shown); });
  // The filter on the inner text field feeds the focus cases of eventFilter, which tell the state
  // whether the search has the focus.
  field->textField()->installEventFilter(this);
  return field;
}

void HorizontalClipboardView::refreshSearchField() {
  // The field does not exist until the header has been built expanded once.
  if (!m_searchField) return;
  m_searchField->setFilterDropdownArrowEdge(Settings::copyHistoryDockPosition.getUnchecked() ==
                                                    QLatin1String("bottom")
                                                ? PopoverPlacement::ArrowEdge::bottom
                                                : PopoverPlacement::ArrowEdge::top);
  // The field gets lists taken at this moment. They are renewed with each expanded rebuild of the
  // header, not when categories, apps or devices change by themselves.
  m_searchField->setAvailableCategories(m_manager.categoryManager().visibleCategories());
  m_searchField->setAvailableApps(m_manager.categories().availableSourceApps());
  m_searchField->setAvailableDevices(m_manager.categories().availableSourceDevices());
}

void HorizontalClipboardView::setCallbacks(Callbacks callbacks) {
  // Replaces the whole set: a callback missing from the new set is gone, even if the old one had
  // it. The rebuild follows because the settings button and the overflow menu depend on which
  // callbacks exist.
  m_callbacks = std::move(callbacks);
  rebuildHeader();
}

void HorizontalClipboardView::setVaultStore(VaultStore* vault) {
  m_vault = vault;
  // The overflow button receives the vault in its constructor, so a new vault needs a new button.
  rebuildHeader();
}

void HorizontalClipboardView::rebuildHeader() {
  // The search field is made once and only moved: rebuilding the header keeps its text, its
  // focus and the suggestions it shows.
  while (QLayoutItem* entry = m_headerLayout->takeAt(0)) {
    if (QWidget* widget = entry->widget(); widget && widget != m_searchField) {
      // The rebuild often runs inside a click on one of these very buttons, so the button must
      // outlive the signal being handled: it is hidden at once and destroyed later from the event
      // loop. Deleting the entry below frees the layout item only, not the widget.
      widget->hide();
      widget->deleteLater();
    }
    delete entry;
  }
  // These point into widgets that are about to be destroyed. m_search means "the field in the
  // header now" and is null while the tray is collapsed, which handlers test for; m_searchField
  // keeps the widget itself across rebuilds.
  m_search = nullptr;
  m_boardsRow = nullptr;
  m_newBoardName = nullptr;
  m_renameBoardField = nullptr;
  m_overflow = nullptr;

  if (!m_state->showExpandedTray()) {
    // Out of the layout the field is still a child of the header, so it would stay visible without
    // this.
    if (m_searchField) m_searchField->hide();
    m_headerLayout->addStretch();
    OverflowMenuButton* more = makeOverflowButton();
    m_headerLayout->addWidget(more);
    m_headerLayout->addSpacing(12);
    return;
  }

  m_headerLayout->addSpacing(16);
  const bool pinned = Settings::dockedWindowAlwaysOnTop.get();
  const bool unified = Settings::unifiedPinButton.get();
  QToolButton* pin = headerButton(pinned ? QStringLiteral("pin.fill") : QStringLiteral("pin"),
                                  pinned ? tr("Unpin Window") : tr("Pin Window"));
  // Replaces the icon headerButton has set, since the pin's colour carries its state: highlight
  // colour while pinned, placeholder colour otherwise.
  pin->setIcon(SymbolIcon::pixmap(pinned ? QStringLiteral("pin.fill") : QStringLiteral("pin"), 14,
                                  pinned ? palette().highlight().color()
                                         : palette().placeholderText().color(),
                                  devicePixelRatioF()));
  pin->setToolTip(unified ? (pinned ? tr("Window is pinned (always on top, auto-hide "
                                         "disabled)")
                                    : tr("Window is unpinned (allows other windows to "
                                         "cover, auto-hide enabled)"))
                          : (pinned ? tr("Window is pinned (always on top)")
                                    : tr("Window is unpinned (allows other windows to "
                                         "cover)")));
  pin->setCheckable(true);
  pin->setChecked(pinned);
  // The button is checkable, so Qt has flipped it before this runs and passes the new state. The
  // notification carries the same value together with the dock position, and the rebuild renews
  // icon, colour and tooltip.
  connect(pin, &QToolButton::clicked, this, [this](bool on) {
    WindowPin::setPinned(on);
    NotificationCenter::defaultCenter().post(
        QStringLiteral("UpdateWindowLevel"), nullptr,
        {{QStringLiteral("windowAlwaysOnTop"), on},
         {QStringLiteral("dockPosition"), Settings::copyHistoryDockPosition.getUnchecked()}});
    rebuildHeader();
  });
  m_headerLayout->addWidget(pin);
  // With separate buttons, auto-hide has its own (a closed lock holds the window open).
  if (!unified) {
    const bool autoHide = Settings::dockedWindowAutoHide.get();
    const QString tip = autoHide ? tr("Auto-hide enabled") : tr("Auto-hide disabled");
    QToolButton* lock = headerButton(autoHide ? QStringLiteral("lock.open")
                                              : QStringLiteral("lock.fill"),
                                     tip);
    lock->setIcon(SymbolIcon::pixmap(
        autoHide ? QStringLiteral("lock.open") : QStringLiteral("lock.fill"), 14,
        autoHide ? palette().placeholderText().color() : palette().highlight().color(),
        devicePixelRatioF()));
    connect(lock, &QToolButton::clicked, this, [this] {
      // Flips the value stored now instead of the one captured at build time, so a change made
      // elsewhere in between is not undone.
      Settings::dockedWindowAutoHide.set(!Settings::dockedWindowAutoHide.get());
      NotificationCenter::defaultCenter().post(QStringLiteral("dockedWindowAutoHideChanged"));
      rebuildHeader();
    });
    m_headerLayout->addWidget(lock);
  }

  // The setting and the library must both agree. Without a library the setting decides alone.
  const bool tabs = Settings::showHistorySnippetsTabsInFooter.get() &&
                    (!m_snippets || m_snippets->showTabsInHistoryView());
  if (tabs) {
    m_headerLayout->addSpacing(8);
    for (const auto& [tab, name] : {std::pair{TrayTab::history, tr("History")},
                                    std::pair{TrayTab::snippets, tr("Snippets")}}) {
      auto* button = new QToolButton(m_header);
      button->setText(name);
      button->setAccessibleName(name);
      button->setCheckable(true);
      button->setChecked(m_state->selectedTab() == tab);
      button->setAutoRaise(true);
      // A structured binding cannot be captured by a lambda before C++20, so the click handler
      // captures this plain copy.
      const TrayTab target = tab;
      connect(button, &QToolButton::clicked, this, [this, target] {
        m_state->setSelectedTab(target);
        // Qt toggles a checkable button on each click, so clicking the tab that is open already
        // would leave its button unchecked; the rebuild sets the mark again.
        rebuildHeader();
      });
      m_headerLayout->addWidget(button);
    }
  }
  m_headerLayout->addSpacing(16);

  if (!m_searchField) m_searchField = makeSearchField();
  m_search = m_searchField;
  refreshSearchField();
  m_headerLayout->addWidget(m_search);
  // A collapsed header has hidden the field, and adding it to a layout does not undo an explicit
  // hide.
  m_search->show();

  if (m_state->selectedTab() == TrayTab::history) {
    m_boardsRow = new QWidget(m_header);
    m_boardsRow->setObjectName(QStringLiteral("TrayBoardsRow"));
    m_boardsRow->setAccessibleName(tr("Boards"));
    new QHBoxLayout(m_boardsRow);
    m_boardsRow->layout()->setContentsMargins(8, 0, 0, 0);
    m_boardsRow->layout()->setSpacing(5);
    m_headerLayout->addWidget(m_boardsRow);
    rebuildBoardsRow();
  }
  if (Settings::showMemoryStatsOverlay.get())
    m_headerLayout->addWidget(new MemoryStatsOverlay(m_header));
  m_headerLayout->addStretch();
  // The callback is checked here and then called without a test in the click handler; this works
  // because setCallbacks replaces the button together with the callbacks.
  if (Settings::showSettingsButtonInFooter.get() && m_callbacks.showSettings) {
    QToolButton* gear = headerButton(QStringLiteral("gearshape"), tr("Settings"));
    connect(gear, &QToolButton::clicked, this, [this] { m_callbacks.showSettings(); });
    m_headerLayout->addWidget(gear);
  }
  m_headerLayout->addWidget(makeOverflowButton());
  QToolButton* collapse = headerButton(QStringLiteral("chevron.up"), tr("Collapse Tray"));
  connect(collapse, &QToolButton::clicked, this, [this] { m_state->setShowExpandedTray(false); });
  m_headerLayout->addWidget(collapse);
  m_headerLayout->addSpacing(12);
}

void HorizontalClipboardView::rebuildBoardsRow() {
  // There is no row while the tray is collapsed or the snippets tab is open. Callers need not
  // check: the board signals arrive in those states too.
  if (!m_boardsRow) return;
  // The row is rebuilt on every history change: an open editor keeps its text, and the focus
  // when it had it.
  const QWidget* focused = QApplication::focusWidget();
  // Must be worked out before the loop below hides the editors, since a hidden widget loses the
  // focus.
  const bool editorFocused =
      focused && ((m_newBoardName && focused == m_newBoardName) ||
                  (m_renameBoardField && focused == m_renameBoardField));
  QLayout* layout = m_boardsRow->layout();
  while (QLayoutItem* entry = layout->takeAt(0)) {
    if (QWidget* widget = entry->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete entry;
  }
  // The old editors are only waiting for deletion; with the pointers cleared, later code cannot
  // mistake them for the current ones.
  m_newBoardName = nullptr;
  m_renameBoardField = nullptr;
  const auto smallButton = [this](const QString& symbol, const QString& tip) {
    auto* button = new QToolButton(m_boardsRow);
    button->setAutoRaise(true);
    button->setFixedSize(20, 22);
    button->setIcon(SymbolIcon::pixmap(symbol, 11, palette().text().color(), devicePixelRatioF()));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    return button;
  };
  const auto nameField = [this](const QString& text) {
    auto* field = new QLineEdit(m_boardsRow);
    field->setPlaceholderText(tr("Board"));
    field->setFixedWidth(120);
    field->setText(text);
    // The filter lets eventFilter see the keys typed into the editor.
    field->installEventFilter(this);
    return field;
  };
  auto* create = new QToolButton(m_boardsRow);
  create->setAutoRaise(true);
  create->setFixedSize(22, 22);
  create->setIcon(
      SymbolIcon::pixmap(QStringLiteral("plus"), 11, palette().text().color(), devicePixelRatioF()));
  create->setToolTip(tr("Create Board"));
  create->setAccessibleName(tr("Create Board"));
  connect(create, &QToolButton::clicked, this, [this] {
    // This rebuilds the row, so the field to be focused is the one made by that call. It also ends
    // a rename in progress.
    setBoardCreation(true);
    if (m_newBoardName) m_newBoardName->setFocus();
  });
  layout->addWidget(create);
  if (m_creatingBoard) {
    m_newBoardName = nameField(m_newBoardNameText);
    m_newBoardName->setAccessibleName(tr("Board"));
    // textEdited reports typing but not setText. The member therefore follows the user alone, and
    // it is what brings the text back after a rebuild has thrown the field away.
    connect(m_newBoardName, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_newBoardNameText = text; });
    connect(m_newBoardName, &QLineEdit::returnPressed, this,
            [this] { createBoardFromInput(m_newBoardNameText); });
    layout->addWidget(m_newBoardName);
    QToolButton* save = smallButton(QStringLiteral("checkmark"), tr("Save Board"));
    connect(save, &QToolButton::clicked, this, [this] { createBoardFromInput(m_newBoardNameText); });
    layout->addWidget(save);
    QToolButton* cancel = smallButton(QStringLiteral("xmark"), tr("Cancel"));
    connect(cancel, &QToolButton::clicked, this, [this] {
      m_creatingBoard = false;
      m_newBoardNameText.clear();
      rebuildBoardsRow();
    });
    layout->addWidget(cancel);
    if (editorFocused) m_newBoardName->setFocus();
  }

  const auto chip = [&](const std::optional<QUuid>& id, const QString& name, int count) {
    // The test for id matters: "All" has no id, and while nothing is being renamed
    // m_editingBoardId is empty as well. The two would compare equal and the "All" chip would turn
    // into an editor.
    if (id && m_editingBoardId == id) {
      m_renameBoardField = nameField(m_editingBoardName);
      m_renameBoardField->setAccessibleName(tr("Board Name"));
      connect(m_renameBoardField, &QLineEdit::textEdited, this,
              [this](const QString& text) { m_editingBoardName = text; });
      connect(m_renameBoardField, &QLineEdit::returnPressed, this, [this] { commitBoardRename(); });
      layout->addWidget(m_renameBoardField);
      QToolButton* save = smallButton(QStringLiteral("checkmark"), tr("Save Name"));
      connect(save, &QToolButton::clicked, this, [this] { commitBoardRename(); });
      layout->addWidget(save);
      QToolButton* cancel = smallButton(QStringLiteral("xmark"), tr("Cancel"));
      connect(cancel, &QToolButton::clicked, this, [this] { cancelBoardRename(); });
      layout->addWidget(cancel);
      if (editorFocused) m_renameBoardField->setFocus();
      return;
    }
    auto* button = new QToolButton(m_boardsRow);
    button->setText(QStringLiteral("%1  %2").arg(name, QString::number(count)));
    button->setAccessibleName(name);
    button->setToolTip(id ? tr("Open %1").arg(name) : tr("Show All History"));
    button->setCheckable(true);
    // Here the comparison of two empty values is wanted: with no active board, the "All" chip is
    // the checked one.
    button->setChecked(m_manager.activeClipboardBoardID() == id);
    button->setAutoRaise(!button->isChecked());
    connect(button, &QToolButton::clicked, this, [this, id] { selectBoard(id); });
    if (id) {
      button->setProperty("boardId", *id);
      const QUuid boardId = *id;
      auto* drop = new BoardDropTarget(button, &m_manager, &m_manager.categories(), boardId);
      drop->setAcceptsPlainText(true);
      // Asked at the time of the drop, so the target works with the selection of that moment, not
      // with that of the last rebuild.
      drop->selectedItemIds = [this] { return m_state->selectedItemIds(); };
      drop->setTargeted = [this, button, boardId](bool on) {
        button->setDown(on);
        if (on)
          m_targetedBoardId = boardId;
        else
          m_targetedBoardId.reset();
      };
      button->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(button, &QWidget::customContextMenuRequested, this, [this, boardId, name] {
        QMenu menu;
        QAction* rename = menu.addAction(tr("Rename"));
        QAction* remove = menu.addAction(tr("Delete"));
        // exec returns null when the menu is dismissed, which equals neither action, so nothing
        // happens then.
        QAction* chosen = menu.exec(QCursor::pos());
        if (chosen == rename) {
          beginBoardRename(boardId, name);
          if (m_renameBoardField) m_renameBoardField->setFocus();
        } else if (chosen == remove) {
          deleteBoardFromTray(boardId);
        }
      });
    }
    layout->addWidget(button);
  };
  // The first chip counts the whole history; the board chips count their own items, as worked out
  // by the categories.
  chip(std::nullopt, tr("All"), m_manager.clipboardItems().size());
  for (const ClipboardBoard& board : m_manager.clipboardBoards())
    chip(board.id, board.name, m_manager.categories().clipboardBoardItemCount(board));
}

// Creating and renaming exclude each other, so this drops a rename and its text in either case.
// Called with false it closes whichever editor is open, which is how Escape uses it.
void HorizontalClipboardView::setBoardCreation(bool on) {
  m_creatingBoard = on;
  m_newBoardNameText.clear();
  m_editingBoardId.reset();
  m_editingBoardName.clear();
  rebuildBoardsRow();
}

void HorizontalClipboardView::beginBoardRename(const QUuid& boardId, const QString& name) {
  m_creatingBoard = false;
  m_newBoardNameText.clear();
  m_editingBoardId = boardId;
  m_editingBoardName = name;
  // The rebuild creates the rename field from the id and name just set. The field may still be
  // missing afterwards, when no row is shown or the board is not listed, hence the check before
  // selecting its text.
  rebuildBoardsRow();
  if (m_renameBoardField) m_renameBoardField->selectAll();
}

void HorizontalClipboardView::commitBoardRename() {
  if (!m_editingBoardId) return;
  // Id and name are copied and the editor's state is cleared before the rename. The manager's
  // clipboardBoardsChanged signal rebuilds the row, and with the state still set such a rebuild
  // would show the editor again. A second commit finds no id and returns.
  const QUuid boardId = *m_editingBoardId;
  const QString name = m_editingBoardName;
  m_editingBoardId.reset();
  m_editingBoardName.clear();
  m_manager.categories().renameClipboardBoard(boardId, name);
  rebuildBoardsRow();
}

void HorizontalClipboardView::cancelBoardRename() {
  m_editingBoardId.reset();
  m_editingBoardName.clear();
  rebuildBoardsRow();
}

void HorizontalClipboardView::deleteBoardFromTray(const QUuid& boardId) {
  m_state->clearSelection();
  m_manager.categories().deleteClipboardBoard(boardId);
  // The rename editor closes only when it belonged to the deleted board; editing another board
  // goes on undisturbed.
  if (m_editingBoardId == boardId) {
    m_editingBoardId.reset();
    m_editingBoardName.clear();
  }
  rebuildBoardsRow();
}

// ---- the strip ----

void HorizontalClipboardView::syncItems() {
  ClipboardItemList items;
  items.reserve(m_model->rowCount());
  // Takes the rows the model holds, in their order. For a long history that is its top, so an item
  // found here has a row but a missing one may still exist further down.
  for (int row = 0; row < m_model->rowCount(); ++row) items.append(m_model->itemAt(row));
  m_state->setFilteredItems(items);
  if (items.isEmpty()) {
    // The message depends on why nothing is listed: the history, the text-only setting, the search
    // and the active board are passed along.
    m_emptyLabel->setText(TrayRules::emptyStateMessage(
        m_manager.clipboardItems(), Settings::showOnlyTextItems.get(), m_state->searchText(),
        !m_state->searchTokens().isEmpty(), m_manager.activeClipboardBoardID().has_value()));
    m_historyPages->setCurrentWidget(m_emptyLabel);
  } else {
    m_historyPages->setCurrentWidget(m_strip);
  }
  // Runs after the page switch, because new rows and a newly shown strip both change which cards
  // are in view.
  updateVisibleIds();
  rebuildBoardsRow();
}

void HorizontalClipboardView::syncSelectionToView() {
  const QScopedValueRollback<bool> syncing(m_syncingSelection, true);
  // The model holds the top of a long history; the keys may reach an item past it.
  const int anchorRow =
      m_state->selectionAnchorId() ? m_model->revealRow(*m_state->selectionAnchorId()) : -1;
  QItemSelection selection;
  for (const QUuid& id : m_state->selectedItemIds()) {
    const int row = m_model->rowOf(id);
    if (row >= 0) selection.select(m_model->index(row), m_model->index(row));
  }
  m_strip->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  if (anchorRow >= 0)
    m_strip->selectionModel()->setCurrentIndex(m_model->index(anchorRow),
                                               QItemSelectionModel::NoUpdate);
  m_delegate->setSelectedIds(m_state->selectedItemIds());
  m_cardDelegate->setSelectedIds(m_state->selectedItemIds());
  m_strip->viewport()->update();
}

void HorizontalClipboardView::updateCellSize() {
  const int height = m_tabs->height();
  const bool card = Settings::useCardBasedLayout.get();
  const bool minimalStyle = Settings::useMinimalListStyle.get();
  const TrayRules::CellSize size = TrayRules::cellSize(height, card);
  // List cells in the minimal style while the card layout is off, cards otherwise.
  QAbstractItemDelegate* wanted = !card && minimalStyle
                                      ? static_cast<QAbstractItemDelegate*>(m_delegate)
                                      : m_cardDelegate;
  // Runs at each resize and show, so an unchanged size with an unchanged delegate ends here and
  // spares the full layout below.
  if (size == m_cellSize && m_strip->itemDelegate() == wanted) return;
  m_cellSize = size;
  // A tray too low for any cell may give a negative height, which becomes 0. Fractions are cut,
  // not rounded.
  const QSize cell(int(size.width), int(std::max(0.0, size.height)));
  m_delegate->setCellSize(cell);
  m_cardDelegate->setCellSize(cell - QSize(2 * CardListDelegate::kHorizontalMargin,
                                           2 * CardListDelegate::kVerticalMargin));
  m_cardDelegate->setLayoutMode(card ? CardLayout::Mode::squareCard()
                                     : CardLayout::Mode::adaptive(cell.height() -
                                                                  2 * CardListDelegate::kVerticalMargin));
  if (m_strip->itemDelegate() != wanted) m_strip->setItemDelegate(wanted);
  const bool minimal = Settings::useMinimalListStyle.get();
  TrayRules::SpacingSettings spacing;
  auto& defaults = UserDefaults::standard();
  spacing.cardSpacing = Settings::cardSpacing.get(defaults);
  spacing.minimalCardSpacing = Settings::minimalCardSpacing.get(defaults);
  spacing.cardStyleSpacing = Settings::cardStyleSpacing.get(defaults);
  spacing.showCellBorders = Settings::showCellBorders.get(defaults);
  spacing.cellBorderWidth = Settings::cellBorderWidth.get(defaults);
  m_strip->setSpacing(int(TrayRules::trayCardSpacing(spacing, card, minimal) / 2));
  m_historyPages->setContentsMargins(card ? 16 : 12, 8, card ? 16 : 12, card ? 16 : 8);
  m_strip->doItemsLayout();
  updateVisibleIds();
  const bool showImages = Settings::showImagePreviewInList.get();
  // How far ahead thumbnails are fetched follows from what the cells draw. Minimal cells with
  // image previews take their own picture and one more, without previews none at all; the card
  // styles take their own and the next three.
  m_cellWarmUpCount = minimal ? (showImages ? 1 : 0) : 3;
  m_cellOwnImage = minimal ? showImages : true;
  m_state->setWarmUp(m_cellWarmUpCount, m_cellOwnImage);
}

void HorizontalClipboardView::updateVisibleIds() {
  // Comes before the early return below: scrolling by a few pixels moves the card being read even
  // when the set of visible cards stays the same.
  placeSpeechBar();
  QSet<QUuid> visible;
  QList<int> appearedRows;
  const QSet<QUuid> before = m_state->visibleIds();
  const QRect area = m_strip->viewport()->rect();
  for (int row = 0; row < m_model->rowCount(); ++row) {
    const QRect rect = m_strip->visualRect(m_model->index(row));
    // The rows run from left to right, so the first one beyond the right edge ends the search.
    // Rows to the left of the view are still walked.
    if (rect.left() > area.right()) break;
    if (rect.intersects(area))
      if (ClipboardItemPtr item = m_model->itemAt(row)) {
        visible.insert(item->id());
        if (!before.contains(item->id())) appearedRows.append(row);
      }
  }
  // Most small scroll steps change nothing here, and returning early spares the state's update and
  // the thumbnail work.
  if (visible == before) return;
  m_state->setVisibleIds(visible);
  // Cells that left the screen give their decoded data back; cells that came on it ask for
  // their thumbnail and those of the next few.
  for (const QUuid& id : before)
    if (!visible.contains(id))
      if (ClipboardItemPtr item = m_model->itemAt(m_model->rowOf(id))) releaseCardResources(item);
  for (int row : appearedRows) warmUpCellThumbnails(row);
}

void HorizontalClipboardView::warmUpCellThumbnails(int row) {
  // Nothing is fetched while the user is scrolling by hand. What is skipped here is made up for by
  // warmUpRequested when the strip comes to rest.
  if (m_state->interactionScrollActive()) return;
  const ClipboardItemPtr item = m_model->itemAt(row);
  if (!item) return;
  if (m_cellOwnImage && item->isImage()) ThumbnailCache::shared().requestThumbnail(*item);
  // With a count of 3, row 10 looks at rows 11, 12 and 13 and asks for those that are images; near
  // the end of the model it stops early. A row without a picture still uses up one step.
  for (int k = 1; k <= m_cellWarmUpCount; ++k) {
    if (row + k >= m_model->rowCount()) break;
    if (ClipboardItemPtr next = m_model->itemAt(row + k); next && next->isImage())
      ThumbnailCache::shared().requestThumbnail(*next);
  }
}

void HorizontalClipboardView::releaseCardResources(const ClipboardItemPtr& item) {
  // A load still running is cancelled along with dropping the decoded picture, or it would go on
  // for a card no longer in view. Thumbnails already in the cache are not removed here; a change
  // of layout does that.
  ThumbnailCache::shared().cancelLoading(item->id());
  item->_cachedImage = QImage();
}

QRectF HorizontalClipboardView::dropIndicatorBar() const { return m_dropIndicator->bar(); }

void HorizontalClipboardView::releaseItemCachesForLayoutChange() {
  ThumbnailCache& thumbnails = ThumbnailCache::shared();
  for (const ClipboardItemPtr& item : m_manager.clipboardItems()) {
    if (!item) continue;
    // The decoded picture lives on the item itself, so clearing the caches after the loop is not
    // enough and the whole history has to be walked.
    item->_cachedImage = QImage();
    thumbnails.removeThumbnail(item->id());
  }
  thumbnails.removeAll();
  LinkPreviewImageCache::shared().clearMemoryCache();
}

void HorizontalClipboardView::showTab(TrayTab tab) {
  m_tabs->setCurrentWidget(tab == TrayTab::history ? static_cast<QWidget*>(m_historyPages)
                                                   : m_snippetPage);
}

// ---- item actions ----

bool HorizontalClipboardView::copyWritten(const std::function<void()>& write) {
  // Without a general pasteboard the write still runs, but the result is false, so no sound,
  // hiding or paste follows it.
  if (!Pasteboard::hasGeneral()) {
    write();
    return false;
  }
  Pasteboard& pasteboard = Pasteboard::general();
  // Success is judged from outside: the change count must differ from the one read before the
  // write, and the contents must belong to this program. The second test rules out a change that
  // another program made in the meantime.
  const qint64 before = pasteboard.changeCount();
  write();
  return pasteboard.changeCount() != before && pasteboard.ownsContents();
}

void HorizontalClipboardView::afterCopy(const ClipboardItemPtr& item) {
  m_manager.playCopySound(item->id());
  // The sound has been played by now; the setting governs the hiding alone. The callback is tested
  // when the delay is over, so one set or removed in between counts.
  if (!Settings::closeWindowOnCopyFromList.get()) return;
  Clock::shared().callAfter(kHideAfterCopyMs, this, [this] {
    if (m_callbacks.hideWindow) m_callbacks.hideWindow();
  });
}

// Returns true when the item was written or a file copy has been taken on for later. Callers that
// want to paste must check it first. It is used by clicks, the Enter key, the cards' buttons and
// the menu, so sound and hiding are the same for each of these.
bool HorizontalClipboardView::copyFromCell(const ClipboardItemPtr& item) {
  if (!item) return false;
  // The copied cell grows for a moment, then settles back.
  m_presentation->flash(item->id());
  // Set inside the write callback and read after the ||, whose left side is evaluated first, so
  // the value is there in time. A pending file copy has not changed the pasteboard yet and would
  // otherwise count as a failure.
  bool pending = false;
  const bool written = copyWritten([&] {
    m_manager.copyBack().copyItemToPasteboard(item);
    // A file copy still reading is taken on: it is written later.
    pending = m_manager.copyBack().isCopyPending();
  }) || pending;
  if (written) afterCopy(item);
  m_strip->viewport()->update();
  return written;
}

bool HorizontalClipboardView::copyPlainTextFromCell(const ClipboardItemPtr& item) {
  // Items without text content are refused before anything is written, so the clipboard keeps what
  // it had.
  if (!item || !item->content()) return false;
  const bool written = copyWritten([&] { m_manager.copyBack().copyItemAsPlainText(item); });
  if (written) afterCopy(item);
  return written;
}

bool HorizontalClipboardView::pastePlainTextFromCell(const ClipboardItemPtr& item) {
  if (!item || !item->content()) return false;
  const bool written = copyWritten([&] { m_manager.copyBack().copyItemAsPlainText(item); });
  if (!written) return false;
  // Plays the sound itself instead of calling afterCopy, so the setting that closes the window
  // after a copy has no effect on this path.
  m_manager.playCopySound(item->id());
  Clock::shared().callAfter(kPasteAfterCopyMs, this, [] {
    NotificationCenter::defaultCenter().post(AppNotifications::triggerPasteAfterCopy());
  });
  return true;
}

void HorizontalClipboardView::tapItem(const ClipboardItemPtr& item) {
  if (!item) return;
  // The tap selects first, whatever the policy. With "select" it ends there; with the other
  // actions the item is copied, and with "paste" the paste request follows 50 ms later, provided
  // the copy succeeded.
  m_state->setSelection({item->id()}, item->id(), std::nullopt, KeyboardNavDirection::none);
  const auto policy = ListItemInteractionPolicy::read(UserDefaults::standard());
  if (policy.singleClickAction == SingleClickAction::select) return;
  if (!copyFromCell(item)) return;
  if (policy.singleClickAction == SingleClickAction::paste)
    Clock::shared().callAfter(kPasteAfterCopyMs, this, [] {
      NotificationCenter::defaultCenter().post(AppNotifications::triggerPasteAfterCopy());
    });
}

// Pastes without asking the click policy, since the user has chosen the action by name. In the
// list cell layout it stands behind the menu's paste entry.
void HorizontalClipboardView::pasteItem(const ClipboardItemPtr& item) {
  if (!item) return;
  m_state->setSelection({item->id()}, item->id(), std::nullopt, KeyboardNavDirection::none);
  if (!copyFromCell(item)) return;
  Clock::shared().callAfter(kPasteAfterCopyMs, this, [] {
    NotificationCenter::defaultCenter().post(AppNotifications::triggerPasteAfterCopy());
  });
}

bool HorizontalClipboardView::showsListCells() const {
  return m_strip->itemDelegate() == m_delegate;
}

void HorizontalClipboardView::openFromCell(const ClipboardItemPtr& item) {
  if (!item) return;
  QPointer<HorizontalClipboardView> self(this);
  // The work is wrapped up because a concealed item must be revealed first and the owner may run
  // it later. The item is held by its pointer and the tray by a guarded one, so a tray closed in
  // the meantime opens nothing.
  const auto open = [self, item] {
    if (!self) return;
    if (item->cachedIsSingleURL() && item->content()) {
      // The sources are tried in order: a link in the text, one file, then several files. Strict
      // parsing plus the scheme test keep plain text from being opened: "folder/page" is a valid
      // relative URL but has no scheme, so it falls through to the files.
      const QUrl url(item->content()->trimmed(), QUrl::StrictMode);
      if (url.isValid() && !url.scheme().isEmpty()) {
        self->m_opener.open(url);
        return;
      }
    }
    if (const auto file = item->fileURL()) {
      self->m_opener.open(*file);
      return;
    }
    if (const auto files = item->fileURLs())
      for (const QUrl& file : *files) self->m_opener.open(file);
  };
  // A concealed item is opened only through the owner's revealItem; without that callback nothing
  // happens.
  if (!item->isConcealed()) return open();
  if (m_callbacks.revealItem) m_callbacks.revealItem(item, open);
}

void HorizontalClipboardView::createStickyNoteFromDrag(const ClipboardItemPtr& item, QPoint drop,
                                                       QSizeF cell) {
  if (!item) return;
  // The note is a square with the cell's shorter side, centred on the drop point. A cell of 300 by
  // 220 dropped at (500, 400) gives a note of 220 by 220 with its corner at (390, 290).
  const double side = std::min(cell.width(), cell.height());
  DebugLog::debug(DebugConfig::LogType::dragDrop, [&] {
    const auto pair = [](double a, double b) {
      return QStringLiteral("(%1, %2)").arg(a, 0, 'f', 1).arg(b, 0, 'f', 1);
    };
    return QStringLiteral("[ClipboardHistoryDragDrop] [HorizontalClipboard] creating sticky note "
                          "from command/shake drag item=") +
           item->id().toString(QUuid::WithoutBraces).left(8) + QStringLiteral(" dropPoint=") +
           pair(drop.x(), drop.y()) + QStringLiteral(" cardSize=") + pair(side, side);
  });
  if (!m_callbacks.openStickyNote) return;
  const int edge = int(std::lround(side));
  const QSize size(edge, edge);
  const QPoint topLeft = drop - QPoint(edge / 2, edge / 2);
  // The callback is copied out, so the action that waits for a reveal does not depend on the tray
  // still existing.
  const auto openNote = m_callbacks.openStickyNote;
  const auto open = [openNote, item, size, topLeft] { openNote(item, size, topLeft); };
  if (!item->isConcealed()) return open();
  if (m_callbacks.revealItem) m_callbacks.revealItem(item, open);
}

QMenu* HorizontalClipboardView::buildItemMenu(const ClipboardItemPtr& item) {
  UnifiedContextMenu::Inputs in;
  if (m_callbacks.itemMenuInputs) {
    in = m_callbacks.itemMenuInputs(item);
  } else {
    in.item = item;
    in.manager = &m_manager;
    in.switches = ContextMenuSwitches::read(UserDefaults::standard());
  }
  // Item and selection are set even over the inputs the owner supplied. The right click has
  // already made a card outside the selection the selected one, so the ids include the card under
  // the pointer.
  in.item = item;
  in.selectedItemIds = m_state->selectedItemIds();
  QPointer<HorizontalClipboardView> self(this);
  // Turns a member function into a menu action that is guarded against the tray's end and drops
  // the success flag, which the menu has no use for.
  const auto mine = [self](bool (HorizontalClipboardView::*action)(const ClipboardItemPtr&)) {
    return [self, action](const ClipboardItemPtr& it) {
      if (self) (self.data()->*action)(it);
    };
  };
  UnifiedContextMenu::Actions& a = in.actions;
  a.copyItemToPasteboard = mine(&HorizontalClipboardView::copyFromCell);
  // Cards translate (through the root view's presentation, at the card); list cells do not.
  if (showsListCells()) {
    a.onTranslate = nullptr;
    a.onPaste = [self](const ClipboardItemPtr& it) {
      if (self) self->pasteItem(it);
    };
    a.onPasteAsPlainText = mine(&HorizontalClipboardView::pastePlainTextFromCell);
    a.onCopyAsPlainText = mine(&HorizontalClipboardView::copyPlainTextFromCell);
    a.onOpen = [self](const ClipboardItemPtr& it) {
      if (self) self->openFromCell(it);
    };
  }
  // A note shows text only; from the menu it opens beside the window.
  const bool noteText = item && item->content() && !item->content()->isEmpty();
  // An action the owner has set already is kept. The callback is captured by copy, so the menu
  // entry does not reach back into the tray.
  if (!a.onStickyNote && noteText && m_callbacks.openStickyNote) {
    const auto openNote = m_callbacks.openStickyNote;
    a.onStickyNote = [openNote](const ClipboardItemPtr& it) {
      const int side = UnifiedContextMenu::kStickyNoteSide;
      openNote(it, QSize(side, side), UnifiedContextMenu::stickyNoteOrigin());
    };
  }
  // The reference a points into the inputs being moved from here, so it must not be used beyond
  // this line.
  QMenu* menu = UnifiedContextMenu(std::move(in)).buildMenu(m_strip);
  menu->setObjectName(QStringLiteral("itemMenu"));
  // The menu is a child of the strip; without this attribute each right click would leave one more
  // behind until the strip goes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  return menu;
}

// ---- boards ----

void HorizontalClipboardView::selectBoard(const std::optional<QUuid>& boardId) {
  // The selected cards may not be on the other board, so the selection is dropped first. The row
  // is not rebuilt here: activeClipboardBoardIDChanged does that. No id means the whole history.
  m_state->clearSelection();
  m_manager.categories().setActiveClipboardBoard(boardId);
}

bool HorizontalClipboardView::createBoardFromInput(const QString& name) {
  // A refused name leaves the editor open with what was typed.
  if (!m_manager.categories().createClipboardBoard(name)) return false;
  m_state->clearSelection();
  m_creatingBoard = false;
  m_newBoardNameText.clear();
  // Needed even if the new board has already caused a rebuild through the manager's signal,
  // because m_creatingBoard was still true at that time and the editor would have been built
  // again.
  rebuildBoardsRow();
  return true;
}

// ---- snippets ----

void HorizontalClipboardView::setSelectedSnippetFolderId(const std::optional<QUuid>& folderId) {
  m_snippetFolderId = folderId;
  // Both are rebuilt: the chips for the check mark, the cards for the filter. An empty folder id
  // stands for all snippets.
  rebuildFolderChips();
  rebuildSnippets();
}

void HorizontalClipboardView::buildSnippetHeaderRow() {
  auto* layout = new QHBoxLayout(m_folderRow);
  // The page's own margins give the sides.
  layout->setContentsMargins(0, 6, 0, 6);
  layout->setSpacing(8);
  auto* creates = new QHBoxLayout;
  creates->setSpacing(6);
  const ThemeManager* themes = ThemeManager::shared();
  const QColor accent = themes ? themes->colors().accent : palette().highlight().color();
  auto* newSnippet =
      new GlassPillButton(QStringLiteral("plus"),
                          LocalizedStrings::localized(QStringLiteral("snippets.button.new")), accent,
                          m_folderRow);
  // rebuildFolderChips finds the button by this name to give it the accent colour of a new theme;
  // renamed here alone, the button would keep its old tint.
  newSnippet->setObjectName(QStringLiteral("NewSnippetButton"));
  newSnippet->setToolTip(LocalizedStrings::localized(QStringLiteral("snippets.help.create")));
  newSnippet->setAccessibleName(LocalizedStrings::localized(QStringLiteral("snippets.button.newsnippet")));
  connect(newSnippet, &QToolButton::clicked, this, [this] { openCreateSnippetWindow(); });
  creates->addWidget(newSnippet);
  auto* newFolder = new GlassPillButton(QStringLiteral("folder.badge.plus"), QString(),
                                        QColor(142, 142, 147), m_folderRow);
  newFolder->setObjectName(QStringLiteral("NewFolderButton"));
  newFolder->setToolTip(LocalizedStrings::localized(QStringLiteral("snippets.help.createfolder")));
  newFolder->setAccessibleName(tr("New Folder"));
  connect(newFolder, &QToolButton::clicked, this, [this] { openCreateFolderWindow(); });
  creates->addWidget(newFolder);
  layout->addLayout(creates);
  // The chips, scrolled by the arrows from the fourth folder on.
  m_chipRow = new ChipScrollRow(ChipScrollArrow::Face::gradient, QSize(20, 28), m_folderRow);
  m_chipRow->setObjectName(QStringLiteral("SnippetFolderChips"));
  m_chipRow->setAccessibleName(tr("Snippet Folders"));
  m_chipRow->setFixedHeight(28);
  // The chips row takes the width left; without it the spacer keeps the buttons leading.
  layout->addWidget(m_chipRow, 1);
  layout->addStretch(0);
}

void HorizontalClipboardView::rebuildFolderChips() {
  if (auto* newSnippet = m_folderRow->findChild<GlassPillButton*>(QStringLiteral("NewSnippetButton")))
    if (const ThemeManager* themes = ThemeManager::shared()) newSnippet->setTint(themes->colors().accent);
  m_chipRow->clearChips();
  QList<SnippetFolder> folders;
  if (m_snippets) folders = m_snippets->folders();
  // handleSnippetDrop sorts its list in the same way, so a chip's place in the row agrees with the
  // position a dropped folder is moved to.
  SnippetLibrary::sortFoldersBySortOrder(folders);
  // The chips only once a folder exists.
  m_chipRow->setVisible(!folders.isEmpty());
  // The limit and the chip ids fit together: "All" has id 0 and the folders have 1 up to their
  // number, so with five folders the last chip and the limit are both 5.
  m_chipRow->setArrowsShown(folders.size() >= 4);
  m_chipRow->setScrollLimit(int(folders.size()));
  const ThemeManager* themes = ThemeManager::shared();
  const AppTheme theme = themes ? themes->currentTheme() : AppTheme::system;
  const ThemeColors colors =
      themes ? themes->colors() : ThemeColors::forTheme(AppTheme::system, ColorScheme::light);
  m_chipRow->setRowBackground(
      SnippetChips::rowBackground(theme, colors, Settings::backgroundTransparency.get()), 6);
  for (ChipScrollArrow* arrow : {m_chipRow->backArrow(), m_chipRow->forwardArrow()})
    arrow->setColors(colors.secondaryText, colors.background);
  if (folders.isEmpty()) return;

  const auto chip = [&](const std::optional<QUuid>& id, const QString& icon, const QString& name,
                        const QColor& tint, int chipId) {
    auto* button = new FolderChipButton(icon, name, tint, m_chipRow->chipContainer());
    button->setChecked(m_snippetFolderId == id);
    button->setAcceptDrops(true);
    // The two properties are how eventFilter recognises a chip during a drag and learns its
    // folder. The "All" chip has no folderId, which the drop reads as "no folder".
    button->setProperty("folderChip", true);
    if (id) {
      button->setProperty("folderId", *id);
      const QUuid folderId = *id;
      button->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(button, &QWidget::customContextMenuRequested, this, [this, folderId] {
        QMenu menu;
        QAction* remove = menu.addAction(
            SymbolIcon::pixmap(QStringLiteral("trash"), 14, palette().text().color(),
                               devicePixelRatioF()),
            LocalizedStrings::localized(QStringLiteral("snippets.context.deletefolder")));
        // A dismissed menu returns null and deletes nothing. The delete entry itself only opens
        // the confirmation.
        if (menu.exec(QCursor::pos()) == remove) requestFolderDelete(folderId);
      });
    }
    button->installEventFilter(this);
    connect(button, &QToolButton::clicked, this, [this, id] { setSelectedSnippetFolderId(id); });
    m_chipRow->addChip(button, chipId);
  };
  chip(std::nullopt, QStringLiteral("tray.2"), tr("All"), QColor(142, 142, 147), 0);
  for (int position = 0; position < folders.size(); ++position) {
    const SnippetFolder& folder = folders.at(position);
    chip(folder.id, folder.icon, folder.name, SnippetChips::folderTint(folder), position + 1);
  }
}

void HorizontalClipboardView::openCreateSnippetWindow() {
  // The folder being looked at is handed to the sheet before it opens; with "All" selected, that
  // is no folder.
  m_sheets->setSelectedSnippetFolderId(m_snippetFolderId);
  m_sheets->requestSnippetCreation();
}

void HorizontalClipboardView::openEditSnippetWindow(const QUuid& snippetId) {
  if (!m_snippets) return;
  if (const std::optional<Snippet> snippet = m_snippets->snippetWithId(snippetId))
    m_sheets->requestSnippetEdit(*snippet);
}

void HorizontalClipboardView::openCreateFolderWindow() {
  m_sheets->requestSnippetFolderCreation();
}

void HorizontalClipboardView::requestFolderDelete(const QUuid& folderId) {
  if (!m_snippets) return;
  QString name;
  bool found = false;
  for (const SnippetFolder& folder : m_snippets->folders())
    if (folder.id == folderId) {
      name = folder.name;
      found = true;
    }
  // The folder may have gone since the chip was built; the question is then not asked.
  if (!found) return;
  // Must come before the new id is stored: closing the earlier box emits rejected, and its handler
  // clears m_folderToDelete.
  if (m_folderDeleteConfirmation) m_folderDeleteConfirmation->close();
  m_folderToDelete = folderId;
  auto* box = new QMessageBox(this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setIcon(QMessageBox::Warning);
  box->setWindowTitle(LocalizedStrings::localized(QStringLiteral("snippets.folder.delete.title")));
  box->setText(box->windowTitle());
  box->setInformativeText(
      LocalizedStrings::localized(QStringLiteral("snippets.folder.delete.message")).arg(name));
  QPushButton* cancel = box->addButton(LocalizedStrings::cancel(), QMessageBox::RejectRole);
  QPushButton* remove = box->addButton(LocalizedStrings::localized(QStringLiteral("action.delete")),
                                       QMessageBox::DestructiveRole);
  // Cancel is the answer to both Enter and Escape, so a key pressed by habit does not delete the
  // folder.
  box->setDefaultButton(cancel);
  box->setEscapeButton(cancel);
  connect(box, &QMessageBox::buttonClicked, this, [this, remove, folderId](QAbstractButton* button) {
    if (button == remove)
      confirmFolderDelete(folderId);
    else
      cancelFolderDelete();
  });
  // Covers the box being closed without a button, for instance when a second request closes it.
  connect(box, &QDialog::rejected, this, [this] { m_folderToDelete.reset(); });
  m_folderDeleteConfirmation = box;
  // open returns at once, so the answer arrives through the signals connected above and no nested
  // event loop runs.
  box->open();
}

void HorizontalClipboardView::confirmFolderDelete(const QUuid& folderId) {
  // The filter is dropped before the folder is deleted: the library's changed signal rebuilds the
  // cards, and that rebuild must not ask for a folder that is gone.
  if (m_snippetFolderId == folderId) m_snippetFolderId.reset();
  if (m_snippets) m_snippets->deleteFolder(folderId, std::nullopt);
  m_folderToDelete.reset();
  rebuildFolderChips();
  rebuildSnippets();
}

QMessageBox* HorizontalClipboardView::folderDeleteConfirmation() const {
  return m_folderDeleteConfirmation;
}

void HorizontalClipboardView::cancelFolderDelete() { m_folderToDelete.reset(); }

void HorizontalClipboardView::rebuildSnippets() {
  QList<Snippet> snippets;
  // Without a library the list stays empty, so the empty label shows. That also allows the loop
  // below to use the library unchecked, since it runs only when there are snippets.
  if (m_snippets)
    snippets = m_snippetFolderId ? m_snippets->snippetsInFolder(m_snippetFolderId)
                                 : m_snippets->sortedSnippets();
  // The cards are 48 lower than the tray's cells but at least 100 high: a cell height of 250 gives
  // 202, one of 120 gives 100 instead of 72.
  m_snippetStrip->setCardSize(
      QSize(int(m_cellSize.width), int(std::max(100.0, m_cellSize.height - 48))));
  QList<SnippetCardData> cards;
  cards.reserve(snippets.size());
  for (const Snippet& snippet : snippets) {
    SnippetCardData card;
    card.snippet = snippet;
    if (snippet.folderId) card.folder = m_snippets->folderWithId(*snippet.folderId);
    card.isSelected = m_selectedSnippetId == snippet.id;
    card.isRecentlyCopied = m_recentlyCopiedSnippetId == snippet.id;
    cards.append(card);
  }
  m_snippetStrip->setCards(cards);
  const bool empty = snippets.isEmpty();
  m_snippetStrip->setVisible(!empty);
  m_snippetEmpty->setVisible(empty);
  // The tip explains dragging into folders, so it waits until there is one and stays away once
  // dismissed.
  m_tip->setVisible(!Settings::snippetDragDropHintDismissedHorizontal.get() && m_snippets &&
                    !m_snippets->folders().isEmpty());
}

bool HorizontalClipboardView::createSnippet(const QString& title,
                                            const std::optional<QString>& content,
                                            const std::optional<QUuid>& folderId) {
  if (!m_snippets) return false;
  const SnippetLibrary::Result result =
      m_sheets->createSnippet(title, content, std::nullopt, std::nullopt, folderId);
  // Kept for whoever shows the failure; a success clears the message of an earlier attempt. With
  // no library the method returns before this and the old message stays.
  m_lastSnippetError = result.ok ? QString() : result.error;
  return result.ok;
}

bool HorizontalClipboardView::createSnippetFolder(const QString& name, const QString& color,
                                                  const QString& icon, bool colorFillsCircle) {
  if (!m_snippets) return false;
  const SnippetLibrary::Result result = m_sheets->createFolder(name, color, icon, colorFillsCircle);
  m_lastSnippetError = result.ok ? QString() : result.error;
  return result.ok;
}

bool HorizontalClipboardView::handleSnippetDrop(const QString& payload,
                                                const std::optional<QUuid>& folderId) {
  const auto parsed = SnippetDrag::parse(payload);
  if (!parsed || !m_snippets) return false;
  switch (parsed->kind) {
    case SnippetDrag::Kind::snippet:
    case SnippetDrag::Kind::snippetReorder:
      // The id comes from drag data, so it is checked against the library before anything is
      // moved. Both snippet kinds end up in the target folder; on "All" they are moved with no
      // folder.
      if (!m_snippets->snippetWithId(parsed->id)) return false;
      m_snippets->moveSnippets({parsed->id}, folderId);
      return true;
    case SnippetDrag::Kind::folder: {
      // A folder can be dropped neither on "All", which has no place in the order, nor on itself.
      if (!folderId || *folderId == parsed->id) return false;
      QList<SnippetFolder> folders = m_snippets->folders();
      SnippetLibrary::sortFoldersBySortOrder(folders);
      // The dragged folder takes the target's position in the sorted order: with A, B and C,
      // dropping A on C moves it to position 2.
      for (int i = 0; i < folders.size(); ++i)
        if (folders.at(i).id == *folderId) {
          m_snippets->moveFolder(parsed->id, i);
          return true;
        }
      return false;
    }
  }
  return false;
}

void HorizontalClipboardView::useSnippet(const QUuid& snippetId) {
  if (!m_snippets) return;
  // When the library refuses, there is no sound, animation or highlight, so these always mean that
  // the snippet was used.
  if (!m_snippets->useSnippet(snippetId)) return;
  m_manager.playCopySound();
  NotificationCenter::defaultCenter().post(AppNotifications::triggerStatusBarIconAnimation());
  m_recentlyCopiedSnippetId = snippetId;
  rebuildSnippets();
  Clock::shared().callAfter(kSnippetHighlightMs, this, [this, snippetId] {
    // Another snippet may have been used before the delay ran out. With A used at 0 and B at 200
    // ms, A's timer at 400 finds B and leaves it alone; B's own timer clears it at 600.
    if (m_recentlyCopiedSnippetId != snippetId) return;
    m_recentlyCopiedSnippetId.reset();
    rebuildSnippets();
  });
}

// ---- events ----

void HorizontalClipboardView::setSpeech(TextToSpeechManager* speech,
                                        std::function<void(const ClipboardItemPtr&)> readAloud) {
  // Takes effect once: a second call, or one without a speech manager, changes nothing. The
  // overlay is created here and not in the constructor, so placeSpeechBar has to cope with its
  // absence.
  if (!speech || m_speechOverlay) return;
  QPointer<TextToSpeechManager> reader(speech);
  m_cardActions.onSpeak = std::move(readAloud);
  m_cardActions.isSpeakingItem = [reader](const QUuid& id) {
    return reader && ItemSpeechControlBarOverlay::isActive(*reader, id);
  };
  // The button handler works with its own set of actions, so the extended copy has to be handed
  // over again as a whole.
  m_cardButtons->setActions(m_cardActions);
  m_speechItem = [reader]() -> std::optional<QUuid> {
    return reader ? reader->currentItemId() : std::nullopt;
  };
  m_speechOverlay = new ItemSpeechControlBarOverlay(QUuid(), *speech, m_strip->viewport());
  m_speechOverlay->setObjectName(QStringLiteral("TraySpeechBar"));
  const auto place = [this] { placeSpeechBar(); };
  // The overlay is the context object of these connections, so they end with it. Between them they
  // cover a new item being read, the strip scrolling and the rows being laid out afresh.
  connect(speech, &TextToSpeechManager::changed, m_speechOverlay, place);
  connect(m_strip->horizontalScrollBar(), &QScrollBar::valueChanged, m_speechOverlay, place);
  connect(m_model, &QAbstractItemModel::modelReset, m_speechOverlay, place);
  connect(m_model, &QAbstractItemModel::layoutChanged, m_speechOverlay, place);
  placeSpeechBar();
}

void HorizontalClipboardView::placeSpeechBar() {
  // Over the card being read, wherever the strip has laid it out and scrolled it.
  if (!m_speechOverlay) return;
  const std::optional<QUuid> id = m_speechItem ? m_speechItem() : std::nullopt;
  const int row = id ? m_model->rowOf(*id) : -1;
  // With nothing being read the overlay gets a null id. The rectangle is set only when the item
  // has a row in the model; otherwise the last one stays.
  m_speechOverlay->setItemId(id.value_or(QUuid()));
  if (row >= 0) m_speechOverlay->setCardRect(m_strip->visualRect(m_model->index(row, 0)));
}

bool HorizontalClipboardView::typeIntoSearch(const QString& text) {
  // False tells the caller that the text was not taken, as when the tray is collapsed and has no
  // visible field.
  if (!m_search || !m_search->isVisible()) return false;
  KeyboardNavigableTextField* field = m_search->textField();
  field->setFocus(Qt::OtherFocusReason);
  field->insert(text);
  return true;
}

void HorizontalClipboardView::keyPressEvent(QKeyEvent* event) {
  // Serves keys that the focused child has passed up. While the tray is visible, eventFilter
  // usually sees Escape inside it first, and Enter on the strip.
  if (event->key() == Qt::Key_Escape) {
    m_state->handleExitCommand();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    const QModelIndex current = m_strip->currentIndex();
    if (ClipboardItemPtr item = itemForIndex(current)) {
      copyFromCell(item);
      event->accept();
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

void HorizontalClipboardView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The background is not part of the column layout, so it is resized by hand.
  if (m_themeBackground) m_themeBackground->setGeometry(rect());
  updateCellSize();
  // Needed besides updateCellSize, which returns early when the cell size is unchanged, while a
  // wider tray still shows more cards.
  updateVisibleIds();
}

std::optional<double> HorizontalClipboardView::panelBackgroundOpacity(AppTheme theme,
                                                                     double transparencyPercent) {
  switch (theme) {
    case AppTheme::glass:
    case AppTheme::frostedGlass:
    case AppTheme::iosApp:
    case AppTheme::lavaLamp:
    case AppTheme::crayonBox:
      // No value means that the panel colour is not painted at all for these themes; paintEvent
      // stops before it.
      return std::nullopt;
    default:
      // The setting acts as an opacity with a floor: 80 gives 0.8, while 10 gives 0.3, so the
      // panel does not fade away entirely.
      return std::max(transparencyPercent / 100.0, 0.3);
  }
}

QColor HorizontalClipboardView::glassTintColor(const QColor& background,
                                                              double transparencyPercent) {
  const double t = transparencyPercent / 100.0;
  // At zero a faint white remains in place of the theme's colour. Above it the background's alpha
  // grows with the setting, 50 giving 0.5, and is held at 1 beyond 100.
  if (t <= 0) return QColor::fromRgbF(1, 1, 1, 0.01);
  QColor tint = background;
  tint.setAlphaF(std::min(t, 1.0));
  return tint;
}

void HorizontalClipboardView::refreshThemeBackground() {
  const ThemeManager* themes = ThemeManager::shared();
  const AppTheme theme = themes ? themes->currentTheme() : AppTheme::system;
  // Returns while the theme is unchanged, so an existing background is kept. The theme is
  // remembered together with the widget it belongs to; a theme without one leaves the pointer
  // null, and the next call asks again.
  if (m_themeBackground && m_themeBackgroundTheme == theme) return;
  delete m_themeBackground;
  m_themeBackground = ThemeBackground::create(theme, this);
  m_themeBackgroundTheme = theme;
  if (!m_themeBackground) return;
  // Behind everything, never in the way of a click.
  m_themeBackground->setObjectName(QStringLiteral("TrayThemeBackground"));
  m_themeBackground->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_themeBackground->setGeometry(rect());
  m_themeBackground->lower();
  m_themeBackground->show();
}

void HorizontalClipboardView::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  const ThemeManager* themes = ThemeManager::shared();
  const AppTheme theme = themes ? themes->currentTheme() : AppTheme::system;
  const double transparency = Settings::backgroundTransparency.get();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // The theme's background: its own view for the themes that have one, the glass tint, or the
  // theme's material at the panel's opacity.
  if (themes && theme == AppTheme::glass) {
    painter.fillRect(rect(), glassTintColor(themes->colors().background, transparency));
  } else if (themes && !ThemeBackground::hasBackground(theme)) {
    painter.save();
    // The same floor as in panelBackgroundOpacity, so the material and the panel colour painted
    // over it further down use one opacity.
    painter.setOpacity(std::clamp(std::max(transparency / 100.0, 0.3), 0.0, 1.0));
    BackgroundMaterial::paint(painter, QRectF(rect()), *themes);
    painter.restore();
  }
  const std::optional<double> opacity = panelBackgroundOpacity(theme, transparency);
  // The glass tint, or a theme's own background widget, is all there is for themes without an
  // opacity. For the others the window colour goes over what has been painted, with rounded
  // corners.
  if (!opacity) return;
  QColor material = palette().window().color();
  material.setAlphaF(std::clamp(*opacity, 0.0, 1.0));
  painter.setBrush(material);
  painter.drawRoundedRect(QRectF(rect()), 10, 10);
}

void HorizontalClipboardView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  m_state->handleAppear();
  updateCellSize();
  // From here to hideEvent the events of the whole application pass through eventFilter, so keys
  // are seen before the focused child takes them. Installing the same filter again does not double
  // it.
  qApp->installEventFilter(this);
}

void HorizontalClipboardView::hideEvent(QHideEvent* event) {
  // Without this, a hidden tray would go on looking at the application's keys.
  qApp->removeEventFilter(this);
  m_state->handleDisappear();
  QWidget::hideEvent(event);
}

// While the tray is visible, watched can be any object in the program, other windows included, so
// the cases check whose event it is before acting on it. An event of an object with its own
// filter, such as the strip's viewport, can pass here twice: once for the application and once for
// the object.
bool HorizontalClipboardView::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // Escape peels the tray's layers before the window's own Escape closes it.
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Escape && watched->isWidgetType() &&
          (watched == this || isAncestorOf(static_cast<QWidget*>(watched)))) {
        // Accepting the override makes Qt deliver the key as an ordinary key press instead of
        // running a shortcut. The KeyPress case below then does the actual work.
        event->accept();
        return true;
      }
      break;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      const bool inField = m_search && watched->isWidgetType() &&
                           (watched == m_search || m_search->isAncestorOf(static_cast<QWidget*>(watched)));
      if (inField) {
        // An open filter menu is the first thing Escape closes, before the text.
        if (key->key() == Qt::Key_Escape && m_search->showFilterDropdown()) {
          // State and field are both closed, and the event ends here, so the text in the field is
          // left alone until the next Escape.
          m_state->setShowFilterDropdown(false);
          m_search->setShowFilterDropdown(false);
          return true;
        }
        // The field runs its own keys and hands the rest of the cascade back.
        break;
      }
      // Has to stand before the general Escape below, which would act on the tray while the user
      // only wants to leave the board editor. Without an open editor the key goes on to that test.
      if (key->key() == Qt::Key_Escape && watched->isWidgetType() && m_boardsRow &&
          m_boardsRow->isAncestorOf(static_cast<QWidget*>(watched)) &&
          (m_creatingBoard || m_editingBoardId)) {
        setBoardCreation(false);
        return true;
      }
      const bool inside = watched->isWidgetType() &&
                          (watched == this || isAncestorOf(static_cast<QWidget*>(watched)));
      if (inside && key->key() == Qt::Key_Escape) {
        m_state->handleExitCommand();
        return true;
      }
      if (watched == m_strip && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        // With no current card the key is not consumed and goes on to the checks below.
        if (ClipboardItemPtr item = itemForIndex(m_strip->currentIndex())) {
          copyFromCell(item);
          return true;
        }
      }
      // The tray's key monitor: arrow-key repeat and the suggestion highlight.
      if (watched->isWidgetType() && isAncestorOf(static_cast<QWidget*>(watched))) {
        // While the field shows suggestions, Up and Down elsewhere in the tray move their
        // highlight.
        if (m_search && m_search->showSuggestions() &&
            (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
          if (key->key() == Qt::Key_Down)
            m_search->externalNavDown();
          else
            m_search->externalNavUp();
          // The state is told about the key as well, but its answer does not matter here: the
          // suggestions have used the key, so the focused widget must not see it.
          m_state->handleKeyPress(key->key(), key->isAutoRepeat());
          return true;
        }
        if (m_state->handleKeyPress(key->key(), key->isAutoRepeat())) return true;
      }
      break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      if (m_search && watched == m_search->textField())
        m_state->setSearchFocused(event->type() == QEvent::FocusIn);
      break;
    case QEvent::KeyRelease:
      // Releases are not limited to the tray's widgets, so one that arrives after the focus has
      // moved away still reaches the state.
      m_state->handleKeyRelease(static_cast<QKeyEvent*>(event)->key());
      break;
    case QEvent::Resize:
      // The cards in view change with the strip's width (also once it is first laid out).
      if (watched == m_strip->viewport()) updateVisibleIds();
      break;
    case QEvent::Wheel:
      if (watched == m_strip->viewport()) {
        m_state->classifyScrollInput(*static_cast<QWheelEvent*>(event));
        // The wheel turn is swallowed while a filter menu is open, so the cards do not slide away
        // under it.
        if (TrayViewState::isFilterDropdownOpen()) return true;
      }
      break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // Enter events derive from move events, so one cast serves both cases.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      auto* widget = qobject_cast<QToolButton*>(watched);
      if (!widget) break;
      // Board chips are tool buttons too but lack this property; their drags pass on to
      // BoardDropTarget.
      if (widget->property("folderChip").isValid()) {
        if (!SnippetDrag::payloadOf(drag)) {
          // Returning true after ignoring refuses the drag on the chip itself, so the button gets
          // no chance to take foreign data.
          drag->ignore();
          return true;
        }
        drag->setDropAction(Qt::MoveAction);
        drag->accept();
        return true;
      }
      break;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      auto* widget = qobject_cast<QToolButton*>(watched);
      if (!widget) break;
      if (widget->property("folderChip").isValid()) {
        const QVariant folder = widget->property("folderId");
        const std::optional<QUuid> folderId =
            folder.isValid() ? std::optional<QUuid>(folder.toUuid()) : std::nullopt;
        const std::optional<SnippetDrag::Payload> payload = SnippetDrag::payloadOf(drop);
        // The payload is turned back into text because handleSnippetDrop parses a string; chip
        // drops and direct calls thus go through the same checks. The drop is accepted only when
        // something was moved.
        if (payload && handleSnippetDrop(SnippetDrag::text(payload->kind, payload->id), folderId))
          drop->acceptProposedAction();
        else
          drop->ignore();
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

std::optional<QRect> HorizontalClipboardView::cellRectOnScreen(const QUuid& id) const {
  const int row = m_model ? m_model->rowOf(id) : -1;
  // No rectangle is given for an item without a row, for a hidden strip or for a card scrolled out
  // of view. A card that is partly in view gives its full rectangle, which may reach beyond the
  // strip.
  if (row < 0 || !m_strip->isVisible()) return std::nullopt;
  const QRect rect = m_strip->visualRect(m_model->index(row));
  if (!rect.isValid() || !m_strip->viewport()->rect().intersects(rect)) return std::nullopt;
  return QRect(m_strip->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}
