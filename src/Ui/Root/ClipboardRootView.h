// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QHash>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "History/ClipboardItemList.h"
#include "Items/ClipboardItem.h"
#include "Ui/HistoryList/RenderingConfiguration.h"
#include "Ui/HistoryList/RowActions.h"
#include "Ui/Kit/KeyRouter.h"
#include "Search/SearchToken.h"
#include "Ui/Root/AdaptiveCardHeightCache.h"
#include "Ui/Root/CategoryFilterDropdown.h"
#include "Ui/Root/RootSelection.h"
#include "Ui/Root/RootViewServices.h"

class ClipboardManager;
class HistoryCopy;
class HistoryEditing;
class HistoryFeed;

class CardInteraction;
class CardListDelegate;
class DetailPanelResizeHandle;
class DetailPreviewPanel;
class FooterBar;
class HeaderBar;
class HistoryListModel;
class HoverPreviewController;
class ItemRowDelegate;
class ListPresentation;
class MinimalRowDelegate;
class QHBoxLayout;
class QListView;
class QStackedWidget;
class QVBoxLayout;
class QVariantAnimation;
class QuickLookHelper;
class RootEmptyState;
class RootItemDialogs;
class RootItemMenu;
class RootMemoryStats;
class RootScreenWatch;
class RootSnippetsTab;
class RootThemeBackdrop;
class RowGestureModifier;
class ScrollActivity;
class SpeechControlBarOverlay;
class StickyNoteDrags;
class TestProbe;
class VaultStore;

// The history surface of the history window: header (search, category filter), the History
// list with its empty state, and the detail panel beside it; or, docked at the top or bottom,
// the horizontal tray. It owns the keyboard of that surface (keys reach it through a KeyRouter),
// the selection and its mirror in the detail panel and scrolling to items. Its own parts: the
// item menu and the item dialogs, the empty state, the Snippets tab, the theme's backdrop, the
// memory badge, the screen watch and the tray's link (RootItemMenu, RootItemDialogs, ...).
// Everything outside the view (copying, pasting, opening, dialogs, closing the window) goes
// through Services; empty services fall back to the history manager or do nothing.
class ClipboardRootView : public QWidget {
  Q_OBJECT
 public:
  using Services = RootViewServices;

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

  // Edit Text, Split Text and Clear History.
  RootItemDialogs& itemDialogs() const { return *m_itemDialogs; }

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
  bool hasScreenObservers() const;

  // What the History tab shows while its list is empty.
  RootEmptyState& emptyState() const { return *m_emptyState; }

  // The item menu of an item (built anew at each opening) with the root view's actions.
  RootItemMenu& itemMenu() const { return *m_itemMenu; }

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

  // The Snippets tab, the History/Snippets switch in the header and the snippet library's
  // create windows.
  RootSnippetsTab& snippetsTab() const { return *m_snippetsTab; }
  // Shows the tab (Snippets only while the library offers it) and remembers it.
  void selectTab(MenuTab tab);

  // A row or card torn off the list with Ctrl held and dropped outside the window at `drop`
  // (global): a sticky note of the item's text there, after the reveal gate for a concealed one.
  void createStickyNoteFromDrag(const ClipboardItemPtr& item, QPoint drop);
  void createStickyNoteFromCardDrag(const ClipboardItemPtr& item, QPoint drop);

  // The list style's rows are as high as the adaptive card-height cache says (never less than
  // their content needs); the cache is measured at this width and pruned to the shown items
  // on show, on a new width bucket and when the shown list's first, last or count change.
  double adaptiveMeasuringWidth() const;
  void pruneAdaptiveHeights();

  // The theme's own background view behind the list layout, or null (see RootThemeBackdrop).
  QWidget* themeBackgroundView() const;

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
  QWidget* trayView() const { return m_tray; }
  // Reads the item's text aloud through the program's reader (a concealed item after the reveal
  // gate); for the item being read it pauses or resumes instead.
  void readAloud(const ClipboardItemPtr& item);
  SpeechControlBarOverlay* speechOverlay() const { return m_speechOverlay; }
  // The memory statistics badge above the footer.
  RootMemoryStats& memoryStats() const { return *m_memoryStats; }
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
  friend class RootEmptyState;
  friend class RootItemDialogs;
  friend class RootItemMenu;
  friend class RootSnippetsTab;
  friend class RootTrayLink;

  // The history while it is there (else null), and its copy-back: what the parts of the view
  // built apart (the item menu, the tray link) use of it.
  ClipboardManager* history() const;
  // The same history as its lists and state.
  HistoryFeed* feed() const;
  HistoryCopy* copyBack() const;
  HistoryEditing* editing() const;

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
  void updateRevealedIds();
  void createStickyNote(const ClipboardItemPtr& item, QPoint drop, bool fromCard);
  void pointerOverList(const QPoint& viewportPosition, const QPoint& globalPosition);
  void scrollListTo(const QUuid& id, double anchor, bool animated);
  void stopScrollAnimation();
  void expireProgrammaticScroll();
  void performAutoSelect(const QUuid& id, double anchor);
  void observeSelectionEnds();
  void handleFilteredItemsChange();
  void rescheduleThumbnailWarmup(bool scrolling);
  void refreshAfterScreenChange(const QString& message);
  void setKeyboardMonitorSuppressed(bool suppressed);
  int thumbnailPrefetchCount() const;
  bool warmsThumbnails() const;
  void cancelPendingHover();
  std::optional<QRect> rowRectInWindow(const QPoint& windowPosition) const;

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
  HeaderBar* m_header = nullptr;
  QList<SearchToken> m_searchTokens;
  QPointer<CategoryFilterDropdown> m_categoryFilter;
  QStackedWidget* m_historyStack = nullptr;
  QListView* m_list = nullptr;
  HistoryListModel* m_model = nullptr;
  ItemRowDelegate* m_rowDelegate = nullptr;
  CardListDelegate* m_cardDelegate = nullptr;
  // The cards' title-bar buttons and drags, over the list's click router.
  CardInteraction* m_cardButtons = nullptr;
  MinimalRowDelegate* m_minimalDelegate = nullptr;
  ListPresentation* m_presentation = nullptr;
  std::unique_ptr<RootThemeBackdrop> m_backdrop;
  RowGestureModifier* m_gestures = nullptr;
  ScrollActivity* m_scrolling = nullptr;
  DetailPreviewPanel* m_detailPanel = nullptr;
  DetailPanelResizeHandle* m_resizeHandle = nullptr;
  QuickLookHelper* m_quickLook = nullptr;
  HoverPreviewController* m_hover = nullptr;
  ClipboardItemPtr m_hoverPreviewItem;
  QPoint m_hoverPointer;
  std::shared_ptr<bool> m_hoverOpen;
  FooterBar* m_footer = nullptr;
  VaultStore* m_vault = nullptr;
  QStackedWidget* m_tabStack = nullptr;
  StickyNoteDrags* m_stickyNoteDrags = nullptr;
  std::unique_ptr<RootEmptyState> m_emptyState;
  std::unique_ptr<RootItemMenu> m_itemMenu;
  std::unique_ptr<RootItemDialogs> m_itemDialogs;
  std::unique_ptr<RootSnippetsTab> m_snippetsTab;
  std::unique_ptr<RootScreenWatch> m_screens;
  RootMemoryStats* m_memoryStats = nullptr;
  bool m_syncingListSelection = false;

  bool m_isKeyboardMonitorSuppressed = false;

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
  // The rows the list model held at that moment (it holds the top of a long list only).
  int m_lastModelRowCount = 0;
  // The selection as the last sync of the list's selection left it: a sync that changes
  // nothing draws nothing again.
  QItemSelection m_syncedSelection;
  QSet<QUuid> m_syncedSelectedIds;
  QPersistentModelIndex m_syncedCurrent;
  // The height settings the list's rows are measured with, and the width of the last prune.
  EnhancedClipboardCardSettings m_heightSettings;
  double m_prunedHeightWidth = 0;
  // Whether the list has drawn its first frame (its rows are measured in larger batches from
  // then on).
  bool m_listPainted = false;
  QPointer<QWidget> m_testProbeLabels;
  QPointer<TextToSpeechManager> m_speech;
  SpeechControlBarOverlay* m_speechOverlay = nullptr;
  QWidget* m_listColumn = nullptr;
  std::optional<ListDisplayStyle> m_appliedListStyle;
};
