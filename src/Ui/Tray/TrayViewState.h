// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QUuid>
#include <functional>
#include <limits>
#include <optional>

#include "Items/ClipboardItem.h"

using ClipboardItemList = QList<ClipboardItemPtr>;
#include "Search/SearchToken.h"
#include "Search/SearchTokenSuggestion.h"
#include "Ui/HistoryList/RenderingConfiguration.h"

enum class TrayTab { history, snippets };

// What the tray keeps between builds: the search, the selection and its anchors, the header's
// expansion, the new-copy rules of the strip, programmatic and keyboard scrolling with their
// cool-downs, hand scrolling with its tail, and the arrow-key repeat flag. The widgets render it
// and feed it events; the root view reads and writes the shared parts (search, selection, tab)
// through the setters and the signals. Timing goes through Clock::shared(). Main thread.
class QWheelEvent;

class TrayViewState : public QObject {
  Q_OBJECT

 public:
  // What an Escape did.
  enum class EscapeResult {
    nothing,           // the translation presentation is up
    closedPreview,
    closedFilterMenu,
    hidSuggestions,
    clearedText,
    clearedTokens,
    clearedSelection,
    askedToClose,      // "CloseClipboardHistoryWindow" was posted
  };

  struct Hooks {
    std::function<bool()> isTranslationActive;
    // Closes an open preview (Quick Look or the web preview); false when none was open.
    std::function<bool()> closeOpenPreview;
    std::function<bool()> isDraggingItem;
    // Suggestions for the current text and tokens (empty when there are none).
    std::function<QList<SearchTokenSuggestion>(const QString&, const QList<SearchToken>&)>
        makeSuggestions;
  };

  explicit TrayViewState(QObject* parent = nullptr);
  ~TrayViewState() override;

  void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
  const Hooks& hooks() const { return m_hooks; }

  // ---- shared with the root view ----
  const QString& searchText() const { return m_searchText; }
  void setSearchText(const QString& text);
  const QList<SearchToken>& searchTokens() const { return m_searchTokens; }
  void setSearchTokens(const QList<SearchToken>& tokens);
  bool isSearchFocused() const { return m_searchFocused; }
  void setSearchFocused(bool focused);
  TrayTab selectedTab() const { return m_tab; }
  void setSelectedTab(TrayTab tab);
  const QSet<QUuid>& selectedItemIds() const { return m_selected; }
  std::optional<QUuid> selectionAnchorId() const { return m_anchor; }
  std::optional<QUuid> selectionExtensionId() const { return m_extension; }
  // Sets the selection and its ends together (one selectionChanged).
  void setSelection(const QSet<QUuid>& ids, std::optional<QUuid> anchor,
                    std::optional<QUuid> extension, KeyboardNavDirection direction);
  void clearSelection();
  KeyboardNavDirection keyboardNavDirection() const { return m_direction; }

  // ---- header ----
  // "horizontalTrayExpanded"
  bool showExpandedTray() const;
  void setShowExpandedTray(bool expanded);

  // ---- Escape ----
  EscapeResult handleExitCommand();
  EscapeResult handleSearchEscape();

  // ---- suggestions and the filter menu ----
  bool smartFiltersEnabled() const;  // "enableSmartSearchFilters"
  const QList<SearchTokenSuggestion>& suggestions() const { return m_suggestions; }
  bool showSuggestions() const { return m_showSuggestions; }
  std::optional<int> selectedSuggestionIndex() const { return m_suggestionIndex; }
  bool showFilterDropdown() const { return m_showFilterDropdown; }
  void updateSearchSuggestions();
  void selectNextSuggestion();
  void selectPreviousSuggestion();
  void clearSearch();
  void setShowFilterDropdown(bool open);
  // Up or Down typed in the search field: moves the suggestion highlight while suggestions are
  // offered, does nothing while smart filters are on, moves the item selection otherwise.
  void routeSearchArrow(bool down);
  // The process-wide flag that keeps the wheel from scrolling the strip under the filter menu.
  static bool isFilterDropdownOpen();

  // ---- the strip ----
  const ClipboardItemList& filteredItems() const { return m_items; }
  // A new build of the listed items: runs the count, first-item and last-item rules.
  void setFilteredItems(const ClipboardItemList& items);
  int indexOf(const QUuid& id) const { return m_indices.value(id, 0); }
  // The ids of the cells now on screen (the view tells after every scroll and layout).
  void setVisibleIds(const QSet<QUuid>& ids) { m_visible = ids; }
  const QSet<QUuid>& visibleIds() const { return m_visible; }
  // The strip came on screen: takes the current count as seen.
  void handleAppear();
  void handleDisappear();
  // Scrolls the item into view unless an item is dragged or the same scroll was made in the
  // last 0.15 s. Returns whether a scroll was asked for.
  bool scrollToItem(const QUuid& id, bool animated, double anchorX);
  std::optional<QUuid> lastProgrammaticScrollId() const { return m_lastProgrammaticId; }

  // ---- hand scrolling and keys ----
  // Raw scroll activity of the strip.
  void setScrolling(bool scrolling);
  bool isScrolling() const { return m_scrolling; }
  bool interactionScrollActive() const { return m_interaction; }
  // Qt's xcb plugin reports no scroll phases: a wheel event counts as a mouse wheel unless its
  // device is a touchpad or it carries pixel deltas. A wheel's hand scrolling lasts longer after
  // its last event.
  void classifyScrollInput(const QWheelEvent& event);
  // Returns true when the key was used (the suggestion highlight moved) and must not go on.
  bool handleKeyPress(int qtKey, bool autoRepeat);
  void handleKeyRelease(int qtKey);
  bool isKeyboardArrowKeyRepeating() const { return m_arrowRepeating; }
  // How far the thumbnail warm-up looks ahead after hand scrolling ends, and whether it runs.
  void setWarmUp(int lookAhead, bool enabled) {
    m_warmUpLookAhead = lookAhead;
    m_warmUpEnabled = enabled;
  }

 signals:
  void searchTextChanged(const QString& text);
  void searchTokensChanged();
  void searchFocusRequested();
  void selectedTabChanged(TrayTab tab);
  void selectionChanged();
  void expandedChanged(bool expanded);
  void suggestionsChanged();
  void filterDropdownChanged(bool open);
  // Scroll the item to `anchorX` (0 leading, 1 trailing) of the visible width.
  void scrollRequested(const QUuid& id, double anchorX, bool animated);
  void interactionScrollActiveChanged(bool active);
  // Thumbnails of these items are wanted (after hand scrolling settled).
  void warmUpRequested(int lookAhead);
  void arrowKeyRepeatingChanged(bool repeating);

 private:
  void expandTray();
  void expandOnNextTurn(std::function<bool()> condition);
  void rebuildIndices();
  void handleItemCountChange(int count);
  void handleFirstItemChange(const std::optional<QUuid>& id);
  void selectAndRevealNewestItem(const QUuid& id);
  void scrollToSelectionAnchor(const std::optional<QUuid>& id);
  void selectItemFromSearch(bool next);
  void setInteraction(bool active);
  void setArrowRepeating(bool repeating);

  Hooks m_hooks;
  QString m_searchText;
  QList<SearchToken> m_searchTokens;
  bool m_searchFocused = false;
  TrayTab m_tab = TrayTab::history;
  QSet<QUuid> m_selected;
  std::optional<QUuid> m_anchor;
  std::optional<QUuid> m_extension;
  KeyboardNavDirection m_direction = KeyboardNavDirection::none;

  QList<SearchTokenSuggestion> m_suggestions;
  bool m_showSuggestions = false;
  std::optional<int> m_suggestionIndex;
  bool m_showFilterDropdown = false;

  ClipboardItemList m_items;
  QHash<QUuid, int> m_indices;
  QSet<QUuid> m_visible;
  int m_lastItemCount = 0;
  bool m_recentlyDeletedItem = false;

  std::optional<QUuid> m_lastProgrammaticId;
  qint64 m_programmaticCooldownUntil = std::numeric_limits<qint64>::min();
  std::optional<QUuid> m_lastKeyboardScrollTarget;
  std::optional<qint64> m_lastKeyboardScrollAt;

  bool m_scrolling = false;
  bool m_interaction = false;
  bool m_lastWasWheel = false;
  quint64 m_scrollEndGeneration = 0;
  quint64 m_warmUpGeneration = 0;
  bool m_arrowRepeating = false;
  int m_warmUpLookAhead = 3;
  bool m_warmUpEnabled = true;
};
