// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QHash>
#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "History/ClipboardManager.h"
#include "Items/ClipboardItem.h"
#include "Ui/HistoryList/ClickPolicy.h"
#include "Ui/HistoryList/RenderingConfiguration.h"
#include "Ui/HistoryList/RowActions.h"
#include "Ui/Kit/KeyRouter.h"
#include "Ui/Kit/MemoryStatsOverlay.h"
#include "Ui/ContextMenu/UnifiedContextMenu.h"
#include "Search/SearchToken.h"
#include "Ui/Root/AdaptiveCardHeightCache.h"
#include "Ui/Root/CategoryFilterDropdown.h"
#include "Ui/Root/RootSelection.h"


class ClipboardManager;
class ClearHistoryWindowController;
class ItemCopyAction;
class LinkPreviewRepair;
class ListPresentation;
class CardInteraction;
class CardListDelegate;
class DetailPanelResizeHandle;
class HoverPreviewController;
class QuickLookHelper;
class EditTextWindowController;
class SplitDialogWindowController;
struct Category;
class DetailPreviewPanel;
class SnippetLibrary;
class HeaderBar;
class FooterBar;
class VaultStore;
class HistoryListModel;
class ItemRowDelegate;
class MinimalRowDelegate;
class QHBoxLayout;
class QLabel;
class QListView;
class QScreen;
class QVariantAnimation;
class QStackedWidget;
class QVBoxLayout;
class RowGestureModifier;
class ScrollActivity;
class SnippetSheets;
class SnippetsTabPage;
class TabSelectorView;
class SpeechControlBarOverlay;
class StickyNoteDrags;
class TextToSpeechManager;
class TestProbe;

// The history surface of the history window: header (search, category filter), the History
// list with its empty state, and the detail panel beside it; or, docked at the top or bottom,
// the horizontal tray. It owns the keyboard of that surface (keys reach it through a KeyRouter),
// the selection and its mirror in the detail panel, scrolling to items and the item menu.
// Everything outside the view (copying, pasting, opening, dialogs, closing the window) goes
// through Services; empty services fall back to the history manager or do nothing.
class ClipboardRootView : public QWidget {
  Q_OBJECT
 public:
  struct Services {
    // The single-click copy flow of one item (copy, flash, then the single-click action).
    std::function<void(const ClipboardItemPtr&)> copyItem;
    std::function<void(const ClipboardItemPtr&)> pasteItem;
    std::function<void(const ClipboardItemPtr&)> pasteItemAsPlainText;
    std::function<void(const ClipboardItemPtr&)> copyItemAsPlainText;
    // Several items (in list order) as one clipboard write.
    std::function<void(const ClipboardItemList&)> copySelectedItems;
    std::function<void(const ClipboardItemList&)> mergeSelectedItems;
    std::function<void(const QList<QUuid>&)> deleteItems;
    std::function<void(const ClipboardItemPtr&)> openItem;
    std::function<void(const ClipboardItemPtr&)> createSnippetFromItem;
    std::function<void(const ClipboardItemPtr&)> saveAsFile;
    std::function<void(const QList<QUrl>&)> revealInFileManager;
    std::function<void(const ClipboardItemPtr&)> editText;
    std::function<void(const ClipboardItemPtr&)> splitText;
    // Quick Look of an item: toggled by Space, opened by the menu.
    std::function<void(const ClipboardItemPtr&)> toggleQuickLook;
    std::function<bool()> isQuickLookVisible;
    std::function<void()> closeQuickLook;
    // Speech and translation, when the program has them.
    std::function<bool()> isSpeaking;
    std::function<void()> stopSpeaking;
    std::function<bool()> isTranslationActive;
    // The language tools: the analysis of a text beside the pointer (a card's title-bar
    // button), and the translation of an item at its row or card (`anchor` says where that is
    // on screen now). Empty: no analysis button, and the menu's own translation.
    std::function<void(const QString& text)> presentAnalysis;
    std::function<void(const QString& text, const ClipboardItemPtr& item,
                       std::function<std::optional<QRect>()> anchor)>
        presentTranslation;
    // Hides the history window.
    std::function<void()> closeWindow;
    // Ends the program the way its other Quit entries do (the footer's and the tray's Quit).
    std::function<void()> quit;
    // Starts a capture of text on the screen into the history; without it nothing offers one.
    std::function<void()> startScreenTextCapture;
    // Asks whether the user may see a concealed item (answers once, maybe later).
    std::function<void(const ClipboardItemPtr&, std::function<void(bool)>)> authenticateReveal;
    // The name of the application a paste goes to.
    std::function<std::optional<QString>()> targetAppName;
    // What the item menu needs of the desktop (sharing, the tag editor, opening links); the
    // root view fills in its own item actions.
    std::function<void(UnifiedContextMenu::Actions&, QWidget* parent)> completeMenuActions;
    // The snippet library the tray's Snippets tab shows (may be null).
    SnippetLibrary* snippets = nullptr;
    // The program's one reader of item text (may be null: then no card offers to read aloud
    // and no speech bar shows).
    TextToSpeechManager* speech = nullptr;
    // Where the vault menus save to (not owned); an in-memory one of the view's own when null.
    VaultStore* vault = nullptr;
    // The copy action whose flash the rows show (not owned; may be null).
    ItemCopyAction* copyFeedback = nullptr;
    // The repairs of link items the rows start (not owned; null: none).
    LinkPreviewRepair* linkRepair = nullptr;
  };

  // Whether keys are for this view now and what has the keyboard; by default asked of the
  // application (the key window is this view's or none; a text widget has the focus).
  struct FocusProbe {
    std::function<bool()> keyWindowIsOurs;
    std::function<bool()> textEntryFocused;
    std::function<bool()> textFieldFocused;
  };

  static constexpr int kDetailDeferralMs = 80;
  static constexpr int kKeyboardNavigationIdleMs = 220;
  static constexpr int kRevealDurationMs = 30000;
  static constexpr int kUndoScrollDelayMs = 100;
  static constexpr double kDetailGap = 4;
  // The rows the list measures per batch before its first frame, and after it.
  static constexpr int kFirstRowBatch = 50;
  static constexpr int kRowBatch = 200;
  // How long the pointer rests on a row before its hover preview opens (moving on to another
  // row while a preview is shown switches it at once).
  static constexpr int kHoverOpenDelayMs = 500;

  ClipboardRootView(ClipboardManager* manager, Services services, QWidget* parent = nullptr);
  ~ClipboardRootView() override;

  // Keys: the router hands key presses of this view's window to handleKeyDown.
  void attachKeyRouter(KeyRouter* router);
  void setFocusProbe(FocusProbe probe);
  bool handleKeyDown(const KeyRouter::KeyPress& press);
  bool handleKeyUp(const KeyRouter::KeyPress& press);
  void handleFlagsChanged(quint64 modifiers);
  static bool isTypingKey(const KeyRouter::KeyPress& press);

  // State.
  const RootSelection& selection() const { return m_selection; }
  void setSelection(const RootSelection& selection);
  ClipboardItemPtr anchoredItem() const;
  const QString& searchText() const { return m_searchText; }
  void setSearchText(const QString& text);
  bool isSearchFocused() const { return m_isSearchFocused; }
  void setSearchFocused(bool focused);
  MenuTab selectedTab() const { return m_selectedTab; }
  bool isKeyboardArrowKeyRepeating() const { return m_isKeyboardArrowKeyRepeating; }
  bool isKeyboardNavigationActive() const { return m_isKeyboardNavigationActive; }
  bool spaceKeyIsDown() const { return m_spaceKeyIsDown; }
  int suggestionNavUpTick() const { return m_suggestionNavUpTick; }
  int suggestionNavDownTick() const { return m_suggestionNavDownTick; }
  bool isHorizontalLayout() const;
  ListDisplayStyle listDisplayStyle() const;

  // Keyboard navigation.
  void moveDown();
  void moveUp();
  void selectFirstItem();
  void selectLastItem();
  void extendSelectionDown();
  void extendSelectionUp();
  void extendSelectionToFirst();
  void extendSelectionToLast();
  void cycleTab(int step);
  void cycleListStyle(int step);
  void setListDisplayStyle(ListDisplayStyle style);

  // Selection commands.
  void selectAllItems();
  void clearSelection();
  void selectOnlyItem(const ClipboardItemPtr& item);
  void toggleItemSelection(const ClipboardItemPtr& item);
  void handleItemTap(const ClipboardItemPtr& item, Qt::KeyboardModifiers modifiers);
  void performReturnAction();
  void deleteSelectionIfAny();
  // Newest item selection as the list grows (force: on appear).
  void autoSelectNewestItem(bool force);

  // Detail panel.
  bool isDetailPanelExpanded() const;
  void toggleDetailPanel();
  void scheduleDetailPanelSelection(const std::optional<QUuid>& id);
  std::optional<QUuid> detailPanelSelectionId() const { return m_detailPanelSelectionId; }
  ClipboardItemPtr detailPanelItem() const { return m_detailPanelItem; }
  ClipboardItemPtr detailPanelDisplayItem() const;
  // The shown item with this id, through the id -> position map (checked against the id).
  ClipboardItemPtr filteredItem(const QUuid& id) const;
  bool stabilizePopoverWidth(bool force, double width);
  double cachedPopoverWidth() const { return m_cachedPopoverWidth; }
  double listContentWidth() const;
  void resizeDetailPanel(double amount);
  DetailPreviewPanel* detailPanel() const { return m_detailPanel; }
  DetailPanelResizeHandle* detailPanelResizeHandle() const { return m_resizeHandle; }

  // Quick Look of an item (Space, the item menu, the tray): through Services when they provide
  // it, else the view's own preview window.
  void toggleQuickLook(const ClipboardItemPtr& item);
  bool isQuickLookVisible() const;
  void closeQuickLook();
  QuickLookHelper* quickLook() const { return m_quickLook; }

  // The edit dialog of a text item (the item menu's Edit Text, the E key): through Services when
  // they provide it, else the view's own dialog, whose save goes through applyTextEdit.
  void openEditTextWindow(const ClipboardItemPtr& item);
  EditTextWindowController* editTextWindowController() const { return m_editText; }
  // Saves an edit made in the dialog to the item `id` still in `history`: the text (and rich
  // text), then the category when it was changed, then the pin. An item that left the history
  // meanwhile is not touched.
  // Gives the reason when nothing was saved.
  static QString applyTextEdit(ClipboardManager* history, const QUuid& id, const QString& text,
                               const std::optional<QByteArray>& rtf,
                               const std::optional<Category>& category, bool pinned);
  // The split dialog of a text item (the item menu's Split Text): through Services when they
  // provide it, else a split window of the view's own, whose split goes to splitItem.
  void openSplitTextWindow(const ClipboardItemPtr& item);
  SplitDialogWindowController* splitDialogWindowController() const;

  // Hover previews of the list's rows: the pointer rests on `item` (null: on no row).
  void handleItemHover(const ClipboardItemPtr& item);
  HoverPreviewController* hoverPreview() const { return m_hover; }

  // Concealed items revealed in this view for a while (after authentication).
  bool isRevealed(const QUuid& id) const { return m_revealedConcealedItemIds.contains(id); }
  void revealConcealedItem(const QUuid& id);
  void concealItem(const QUuid& id);

  // While Quick Paste has the keyboard, this view's key handling stands aside.
  bool isKeyboardMonitorSuppressed() const { return m_isKeyboardMonitorSuppressed; }
  // The layout is measured again a moment after the screens wake or change.
  static constexpr int kScreenWakeDelayMs = 200;
  static constexpr int kScreenParametersDelayMs = 100;
  void handleScreenWake();
  void handleScreenParametersChange();
  bool hasScreenObservers() const { return m_screenWakeObserver.has_value(); }

  // Empty state: the message for the whole history and the current search. With nothing typed,
  // a search narrowed by tokens or a category (`filtered`) or an empty board (`boardShown`) says
  // so rather than quoting an empty text.
  static QString emptyStateMessage(const ClipboardItemList& history, bool showOnlyTextItems,
                                   const QString& searchText, bool filtered = false,
                                   bool boardShown = false);
  QString currentEmptyStateMessage() const;
  bool isShowingEmptyState() const;

  // The item menu of an item (built anew at each opening) with the root view's actions.
  UnifiedContextMenu::Inputs itemMenuInputs(const ClipboardItemPtr& item);
  QMenu* buildItemMenu(const ClipboardItemPtr& item, QWidget* parent);
  // Ctrl+K: the menu of the anchored item at its row (at the middle of the view without one).
  void showContextMenuForItem(const ClipboardItemPtr& item);

  // Scrolling. The list is its own scroll proxy; anchors are heights in the visible area (0 the
  // top, 1 the bottom) where the row's point at the same height comes to rest.
  static constexpr int kProgrammaticScrollCooldownMs = 150;
  static constexpr int kScrollAnimationMs = 180;
  static constexpr int kQuickScrollMs = 150;
  static constexpr int kAutoSelectDelayMs = 120;
  static constexpr int kThumbnailWarmupDelayMs = 140;
  static constexpr double kKeyboardAnchorUp = 0.12;
  static constexpr double kKeyboardAnchorDown = 0.88;
  static double anchorHeight(ScrollAnchor anchor);
  // A programmatic scroll: nothing while the user scrolls or an item is dragged, and a repeat
  // for the same item within the cooldown is dropped. True when it scrolled.
  bool scrollToItem(const QUuid& id, bool animated, double anchor);
  // The same, unless the item (by default the anchor) is on screen.
  void scrollToItemIfNeeded(const std::optional<QUuid>& id, bool animated, double anchor);
  // Follows a keyboard move to a new end of the selection (not a click's).
  void scrollSelectionIntoView(const std::optional<QUuid>& id);
  // Selects and reveals the item that came to the top a short while after the last request.
  void scheduleAutoSelect(const QUuid& id, double anchor);
  // Whether the item's row is on screen, and whether any row is (nothing is while hidden).
  bool isItemOnScreen(const QUuid& id) const;
  bool hasRowsOnScreen() const;
  bool isScrollAnimating() const;
  // The user scrolls the list (the program's own scrolls do not count).
  bool isUserScrolling() const;
  // The images among the rows on screen and the few after each (none on screen: the first
  // ones) are decoded ahead; runs a moment after scrolling stops.
  void runThumbnailWarmup();

  // Clear history: the window that asks first (include pinned items, how much to keep).
  void requestClearHistory();
  ClearHistoryWindowController* clearHistoryWindow() const { return m_clearHistory; }

  // The create windows of the snippet library (a new request replaces a window still open).
  void requestSnippetCreation();
  void requestSnippetFolderCreation();
  SnippetSheets* sheets() const { return m_sheets; }
  // The Snippets tab and the History/Snippets switch in the header.
  SnippetsTabPage* snippetsPage() const { return m_snippetsPage; }
  TabSelectorView* tabSelector() const { return m_tabSelector; }
  // Shows the tab (Snippets only while the library offers it) and remembers it.
  void selectTab(MenuTab tab);
  // Return on the Snippets tab: the highlighted snippet is used and pasted into the
  // application used before; false when no snippet was used.
  bool useHighlightedSnippetAndPaste();

  // A row or card torn off the list with Ctrl held and dropped outside the window at `drop`
  // (global): a sticky note of the item's text there, after the reveal gate for a concealed one.
  void createStickyNoteFromDrag(const ClipboardItemPtr& item, QPoint drop);
  void createStickyNoteFromCardDrag(const ClipboardItemPtr& item, QPoint drop);
  StickyNoteDrags* stickyNoteDrags() const { return m_stickyNoteDrags; }

  // The list style's rows are as high as the adaptive card-height cache says (never less than
  // their content needs); the cache is measured at this width and pruned to the shown items
  // on show, on a new width bucket and when the shown list's first, last or count change.
  double adaptiveMeasuringWidth() const;
  void pruneAdaptiveHeights();

  // The theme's own background view behind the list layout, or null (see refreshThemeBackground).
  QWidget* themeBackgroundView() const { return m_themeBackground; }

  // The widgets (tests, accessibility, the window).
  QListView* listView() const { return m_list; }
  HistoryListModel* model() const { return m_model; }
  // What the list's rows, cards and minimal rows are drawn with.
  ListPresentation* presentation() const { return m_presentation; }
  ItemRowDelegate* rowDelegate() const { return m_rowDelegate; }
  CardListDelegate* cardDelegate() const { return m_cardDelegate; }
  MinimalRowDelegate* minimalDelegate() const { return m_minimalDelegate; }
  HeaderBar* headerBar() const { return m_header; }
  CategoryFilterDropdown* categoryFilter() const { return m_categoryFilter.data(); }
  QLabel* emptyStateLabel() const { return m_emptyLabel; }
  QWidget* trayView() const { return m_tray; }
  QMenu* lastItemMenu() const { return m_lastMenu; }
  // Reads the item's text aloud through the program's reader (a concealed item after the reveal
  // gate); for the item being read it pauses or resumes instead.
  void readAloud(const ClipboardItemPtr& item);
  SpeechControlBarOverlay* speechOverlay() const { return m_speechOverlay; }
  // The memory statistics badge above the footer, while "showMemoryStatsOverlay" is on: 8 from
  // the list column's sides at most and 4 above the footer.
  static constexpr int kMemoryOverlayInset = 8;
  static constexpr int kMemoryOverlayBottomGap = 4;
  MemoryStatsOverlay* memoryStatsOverlay() const { return m_memoryOverlay; }
  // Asks for a review once a run, a second after the view first comes on screen.
  void scheduleReviewPrompt();

  // While hidden, at the size the window laid it out at: builds the header's and footer's
  // controls for that width now, so that showing the view does not.
  void prepareForShow();

  // In UI-test mode: the probe's last action, event log and drag preview as three texts of no
  // size ("testProbeLastAction", "testProbeEventLog", "testProbeDragPreview").
  void addTestProbeLabels(TestProbe& probe);
  QWidget* testProbeLabels() const { return m_testProbeLabels; }

 signals:
  void selectionChanged();
  void searchTextChanged(const QString& text);
  void detailPanelSelectionApplied();
  void detailPanelToggled(bool expanded, double panelSize);
  void layoutStyleChanged();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The parts of the view, built in this order by the constructor.
  // The list of the History tab (its rows' delegates and the empty state under it).
  void buildHistoryList(QWidget* listColumn);
  // The footer bar under the tabs.
  void buildFooter(QWidget* listColumn, QVBoxLayout* column);
  // Taps, double clicks, the cards' buttons and sticky-note drags on the rows.
  void connectRowClicks();
  // What the rows and the cards' buttons do while the list scrolls.
  void watchScrolling();
  // Hover previews of the rows.
  void buildHoverPreview();
  // Drops, the scroll bar, the item menu and selections made in the list itself.
  void connectItemMenuAndSelection();
  // The detail panel beside the list, with its resize handle.
  void buildDetailPanel(QHBoxLayout* columns);
  // The header's search field and the footer's category filter.
  void connectSearch();
  // The history's changes and the settings the view follows.
  void observeItemsAndSettings();
  // Reveal, conceal and Quick Paste's borrowing of the keyboard.
  void observeItemRequests();
  void buildSnippetsTab();
  // The current theme's background behind the list layout (the tray draws its own): the
  // theme's view for the themes that have one, else its material in a rounded panel; the glass
  // themes give the window their effect where windows can be see-through.
  void refreshThemeBackground();
  // What the cards' title-bar buttons do here.
  RowActions cardActions();
  ClipboardItemList shownItems() const;
  const QList<QUuid>& shownIds();
  void applyOutcome(const NavigationOutcome& outcome);
  void markKeyboardNavigation(bool isRepeat);
  // The keys of a search that is on while no field has the focus; false: not one of them.
  bool runUnfocusedSearchKey(const KeyRouter::KeyPress& press);
  // Escape closes the innermost thing open, at last the window.
  bool runEscapeKey();
  bool runAnchoredCommand(const KeyRouter::KeyPress& press, const QString& letter,
                          const ClipboardItemPtr& item);
  bool runNavigationKey(const KeyRouter::KeyPress& press, bool textField);
  void applyDetailPanelSelection(const std::optional<QUuid>& id, const ClipboardItemPtr& item);
  void onDisplayItemsChanged();
  void rebuildItemIndices();
  void syncListSelection();
  void refreshEmptyState();
  void refreshLayout();
  void applyListStyle();
  // Before the list changes style: the decoded pictures, thumbnails and link-preview images held
  // in memory are let go.
  void releaseMemoryForStyleSwitch();
  // Runs the search of the field again; `keepCurrent`: not when the list already holds its
  // result (the window shown again with the history unchanged).
  void refreshSearch(bool keepCurrent = false);
  void focusSearchField();
  void placeDetailPanel();
  void readSettingsChange(const QString& key);
  void installHeightRule();
  void attachSpeech();
  void applyMemoryStatsOverlay();
  void placeMemoryStatsOverlay();
  void copyFilePaths(const ClipboardItemPtr& item);
  void updateRevealedIds();
  bool boolSetting(const char* key, bool fallback) const;
  void createStickyNote(const ClipboardItemPtr& item, QPoint drop, bool fromCard);
  double doubleSetting(const char* key, double fallback) const;
  void pointerOverList(const QPoint& viewportPosition, const QPoint& globalPosition);
  void scrollListTo(const QUuid& id, double anchor, bool animated);
  void stopScrollAnimation();
  void expireProgrammaticScroll();
  void performAutoSelect(const QUuid& id, double anchor);
  void observeSelectionEnds();
  void handleFilteredItemsChange();
  void rescheduleThumbnailWarmup(bool scrolling);
  void setupScreenObservers();
  void removeScreenObservers();
  void refreshAfterScreenChange(const QString& message);
  void watchScreen(QScreen* screen);
  void setKeyboardMonitorSuppressed(bool suppressed);
  int thumbnailPrefetchCount() const;
  bool warmsThumbnails() const;
  void cancelPendingHover();
  std::optional<QRect> rowRectInWindow(const QPoint& windowPosition) const;
  // Where the item's row (or the tray's card) is on screen, when it is shown.
  std::optional<QRect> itemRectOnScreen(const QUuid& id) const;

  QPointer<ClipboardManager> m_manager;
  Services m_services;
  FocusProbe m_focus;
  QPointer<KeyRouter> m_router;

  RootSelection m_selection;
  QString m_searchText;
  bool m_isSearchFocused = false;
  bool m_shouldPlaceSearchCursorAtEnd = false;
  int m_suggestionNavUpTick = 0;
  int m_suggestionNavDownTick = 0;
  MenuTab m_selectedTab = MenuTab::history;
  bool m_isKeyboardArrowKeyRepeating = false;
  bool m_isKeyboardNavigationActive = false;
  std::shared_ptr<bool> m_keyboardNavigationIdle;
  bool m_spaceKeyIsDown = false;
  bool m_modifierPressedDuringSpace = false;
  qsizetype m_lastItemCount = 0;

  std::optional<QUuid> m_detailPanelSelectionId;
  ClipboardItemPtr m_detailPanelItem;
  std::shared_ptr<bool> m_detailPanelSelectionWork;
  double m_cachedPopoverWidth = 350;
  double m_lastStabilizedPopoverWidth = 0;

  QHash<QUuid, qsizetype> m_filteredItemIndices;
  // The shown ids in list order, rebuilt with the map when first asked for after a change (each
  // key press walks them; a copy does not).
  QList<QUuid> m_shownIds;
  bool m_itemIndicesValid = false;
  QHash<QUuid, std::shared_ptr<bool>> m_revealedConcealedItemIds;

  QStackedWidget* m_layouts = nullptr;
  QWidget* m_vertical = nullptr;
  QWidget* m_tray = nullptr;
  bool m_mirroringTraySelection = false;
  HeaderBar* m_header = nullptr;
  QList<SearchToken> m_searchTokens;
  QPointer<CategoryFilterDropdown> m_categoryFilter;
  QStackedWidget* m_historyStack = nullptr;
  QListView* m_list = nullptr;
  QLabel* m_emptyLabel = nullptr;
  HistoryListModel* m_model = nullptr;
  ItemRowDelegate* m_rowDelegate = nullptr;
  CardListDelegate* m_cardDelegate = nullptr;
  // The cards' title-bar buttons and drags, over the list's click router.
  CardInteraction* m_cardButtons = nullptr;
  MinimalRowDelegate* m_minimalDelegate = nullptr;
  ListPresentation* m_presentation = nullptr;
  QPointer<QWidget> m_themeBackground;
  std::optional<int> m_themeBackgroundTheme;
  RowGestureModifier* m_gestures = nullptr;
  ScrollActivity* m_scrolling = nullptr;
  DetailPreviewPanel* m_detailPanel = nullptr;
  DetailPanelResizeHandle* m_resizeHandle = nullptr;
  QuickLookHelper* m_quickLook = nullptr;
  EditTextWindowController* m_editText = nullptr;
  QPointer<SplitDialogWindowController> m_splitWindow;
  HoverPreviewController* m_hover = nullptr;
  ClipboardItemPtr m_hoverPreviewItem;
  QPoint m_hoverPointer;
  std::shared_ptr<bool> m_hoverOpen;
  FooterBar* m_footer = nullptr;
  VaultStore* m_vault = nullptr;
  QPointer<QMenu> m_lastMenu;
  SnippetSheets* m_sheets = nullptr;
  QStackedWidget* m_tabStack = nullptr;
  SnippetsTabPage* m_snippetsPage = nullptr;
  TabSelectorView* m_tabSelector = nullptr;
  ClearHistoryWindowController* m_clearHistory = nullptr;
  StickyNoteDrags* m_stickyNoteDrags = nullptr;
  bool m_syncingListSelection = false;

  bool m_isKeyboardMonitorSuppressed = false;
  QList<QMetaObject::Connection> m_screenConnections;
  std::optional<quint64> m_screenWakeObserver;

  // Programmatic scrolls and the keyboard's.
  QDateTime m_programmaticScrollCooldownUntil;
  std::optional<QUuid> m_lastProgrammaticScrollId;
  std::optional<QUuid> m_lastScrolledToId;
  QDateTime m_lastScrollTime;
  QPointer<QVariantAnimation> m_scrollAnimation;
  std::shared_ptr<bool> m_autoSelectTask;
  std::shared_ptr<bool> m_thumbnailWarmup;
  // The selection ends as the scroll observer last saw them.
  std::optional<QUuid> m_observedAnchorId;
  std::optional<QUuid> m_observedExtensionId;
  // The shown list as last seen: first and last id and count.
  std::optional<QUuid> m_lastFirstId;
  std::optional<QUuid> m_lastLastId;
  qsizetype m_lastObservedCount = 0;
  // The height settings the list's rows are measured with, and the width of the last prune.
  AdaptiveCardHeight::Settings m_heightSettings;
  double m_prunedHeightWidth = 0;
  // Whether the list has drawn its first frame (its rows are measured in larger batches from
  // then on).
  bool m_listPainted = false;
  QPointer<QWidget> m_testProbeLabels;
  QPointer<TextToSpeechManager> m_speech;
  SpeechControlBarOverlay* m_speechOverlay = nullptr;
  QWidget* m_listColumn = nullptr;
  QPointer<MemoryStatsOverlay> m_memoryOverlay;
  std::optional<ListDisplayStyle> m_appliedListStyle;
};
