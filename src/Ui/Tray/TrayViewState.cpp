// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Tray/TrayViewState.h"

#include <QPointer>
#include <algorithm>

#include "Base/Clock.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include <QWidget>

#include "Ui/HistoryList/ScrollTracking.h"

namespace {

// Keeps the tray's search, selection and scroll state and reports changes through signals. Search
// edits refresh the suggestions and can expand the tray, while a new item list can select its
// first item and ask for a scroll. Outside facts, such as whether an item is being dragged, come
// from the hooks, and an unset hook counts as "no". Delayed work runs through Clock::shared(), and
// the scroll-end and warm-up callbacks compare a generation counter so that an outdated one does
// nothing.
constexpr qint64 kProgrammaticCooldownMs = 150;
constexpr qint64 kKeyboardScrollJumpMs = 150;
constexpr int kWheelTailMs = 650;
constexpr int kOtherTailMs = 300;
constexpr int kWarmUpDelayMs = 140;

// Shared by all TrayViewState objects in the process, whereas m_showFilterDropdown belongs to one.
bool g_filterDropdownOpen = false;

bool isArrowKey(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
         key == Qt::Key_Down;
}

}  // namespace

TrayViewState::TrayViewState(QObject* parent) : QObject(parent) {}

TrayViewState::~TrayViewState() {
  // The flag outlives no filter menu.
  if (m_showFilterDropdown) g_filterDropdownOpen = false;
}

// ---- shared state ----

void TrayViewState::setSearchText(const QString& text) {
  if (text == m_searchText) return;
  m_searchText = text;
  // Emitted before the suggestions are rebuilt, so a slot that reads suggestions() here still gets
  // those of the previous text.
  emit searchTextChanged(text);
  updateSearchSuggestions();
  if (m_showFilterDropdown && !text.isEmpty()) setShowFilterDropdown(false);
  // The text is tested again when the callback runs: typing and clearing within one turn does not
  // expand the tray.
  if (!text.isEmpty()) expandOnNextTurn([this] { return !m_searchText.isEmpty(); });
}

void TrayViewState::setSearchTokens(const QList<SearchToken>& tokens) {
  // Tokens are not compared with the old ones, so searchTokensChanged is emitted even for an equal
  // list.
  m_searchTokens = tokens;
  emit searchTokensChanged();
  if (!tokens.isEmpty()) expandOnNextTurn([] { return true; });
}

void TrayViewState::setSearchFocused(bool focused) {
  if (focused == m_searchFocused) return;
  m_searchFocused = focused;
  if (!focused) return;
  // The condition doubles as an action: it requests focus on the next turn, just before expandTray
  // runs, and returns true so that the expansion follows.
  expandOnNextTurn([this] {
    emit searchFocusRequested();
    return true;
  });
}

void TrayViewState::setSelectedTab(TrayTab tab) {
  if (tab == m_tab) return;
  m_tab = tab;
  emit selectedTabChanged(tab);
}

void TrayViewState::setSelection(const QSet<QUuid>& ids, std::optional<QUuid> anchor,
                                 std::optional<QUuid> extension,
                                 KeyboardNavDirection direction) {
  // Must be compared before m_anchor is overwritten. The direction also has to be stored before
  // the scroll below, which reads it to choose the edge.
  const bool anchorMoved = anchor != m_anchor;
  m_selected = ids;
  m_anchor = anchor;
  m_extension = extension;
  m_direction = direction;
  emit selectionChanged();
  if (anchorMoved) scrollToSelectionAnchor(m_anchor);
}

// Leaves m_direction as it was, so later scrolling to an anchor still uses the last direction.
void TrayViewState::clearSelection() {
  m_selected.clear();
  m_anchor.reset();
  m_extension.reset();
  emit selectionChanged();
}

// ---- header ----

bool TrayViewState::showExpandedTray() const { return Settings::horizontalTrayExpanded.get(); }

void TrayViewState::setShowExpandedTray(bool expanded) {
  // An equal value is still written, and signalled, while nothing is stored yet; this makes the
  // default an explicit setting.
  if (expanded == showExpandedTray() && Settings::horizontalTrayExpanded.isStored()) return;
  Settings::horizontalTrayExpanded.set(expanded);
  emit expandedChanged(expanded);
}

void TrayViewState::expandTray() {
  if (!showExpandedTray()) setShowExpandedTray(true);
}

void TrayViewState::expandOnNextTurn(std::function<bool()> condition) {
  Clock::shared().callAfter(0, this, [this, condition = std::move(condition)] {
    if (condition()) expandTray();
  });
}

// ---- Escape ----

TrayViewState::EscapeResult TrayViewState::handleExitCommand() {
  // One press undoes one layer, and the first match ends the call. closeOpenPreview both tests and
  // closes, so it must not be called just to ask.
  if (m_hooks.isTranslationActive && m_hooks.isTranslationActive()) return EscapeResult::nothing;
  if (m_hooks.closeOpenPreview && m_hooks.closeOpenPreview()) return EscapeResult::closedPreview;
  if (!m_searchText.isEmpty()) {
    setSearchText(QString());
    return EscapeResult::clearedText;
  }
  if (!m_selected.isEmpty()) {
    clearSelection();
    return EscapeResult::clearedSelection;
  }
  NotificationCenter::defaultCenter().post(QStringLiteral("CloseClipboardHistoryWindow"));
  return EscapeResult::askedToClose;
}

// With suggestions showing, some text, a token and a selection, successive presses hide the
// suggestions, clear the text, clear the tokens, clear the selection and finally ask to close.
TrayViewState::EscapeResult TrayViewState::handleSearchEscape() {
  if (m_showFilterDropdown) {
    setShowFilterDropdown(false);
    return EscapeResult::closedFilterMenu;
  }
  if (m_showSuggestions) {
    m_showSuggestions = false;
    m_suggestionIndex.reset();
    emit suggestionsChanged();
    return EscapeResult::hidSuggestions;
  }
  if (!m_searchText.isEmpty()) {
    setSearchText(QString());
    return EscapeResult::clearedText;
  }
  if (!m_searchTokens.isEmpty()) {
    setSearchTokens({});
    return EscapeResult::clearedTokens;
  }
  if (!m_selected.isEmpty()) {
    clearSelection();
    return EscapeResult::clearedSelection;
  }
  NotificationCenter::defaultCenter().post(QStringLiteral("CloseClipboardHistoryWindow"));
  return EscapeResult::askedToClose;
}

// ---- suggestions ----

bool TrayViewState::smartFiltersEnabled() const { return Settings::enableSmartSearchFilters.get(); }

void TrayViewState::updateSearchSuggestions() {
  if (!smartFiltersEnabled()) {
    m_suggestions.clear();
    m_showSuggestions = false;
    m_suggestionIndex.reset();
    if (m_showFilterDropdown) setShowFilterDropdown(false);
  } else {
    m_suggestions = m_hooks.makeSuggestions ? m_hooks.makeSuggestions(m_searchText, m_searchTokens)
                                            : QList<SearchTokenSuggestion>();
    // Suggestions may exist for an empty text, but they are kept hidden and without a highlight
    // until something is typed.
    m_showSuggestions = !m_suggestions.isEmpty() && !m_searchText.isEmpty();
    m_suggestionIndex = m_showSuggestions ? std::optional<int>(0) : std::nullopt;
  }
  emit suggestionsChanged();
}

void TrayViewState::selectNextSuggestion() {
  if (m_suggestions.isEmpty()) return;
  // Stops at the end instead of wrapping: with three suggestions, index 2 stays 2. Without a
  // highlight, Next starts at the first suggestion and Previous at the last.
  m_suggestionIndex =
      m_suggestionIndex ? std::min<int>(m_suggestions.size() - 1, *m_suggestionIndex + 1) : 0;
  emit suggestionsChanged();
}

void TrayViewState::selectPreviousSuggestion() {
  if (m_suggestions.isEmpty()) return;
  m_suggestionIndex = m_suggestionIndex ? std::max(0, *m_suggestionIndex - 1)
                                        : int(m_suggestions.size()) - 1;
  emit suggestionsChanged();
}

void TrayViewState::clearSearch() {
  setSearchText(QString());
  setSearchTokens({});
}

void TrayViewState::setShowFilterDropdown(bool open) {
  if (open == m_showFilterDropdown) return;
  m_showFilterDropdown = open;
  g_filterDropdownOpen = open;
  emit filterDropdownChanged(open);
}

bool TrayViewState::isFilterDropdownOpen() { return g_filterDropdownOpen; }

void TrayViewState::routeSearchArrow(bool down) {
  if (smartFiltersEnabled()) {
    if (m_showSuggestions && !m_suggestions.isEmpty()) {
      if (down)
        selectNextSuggestion();
      else
        selectPreviousSuggestion();
    }
    return;
  }
  selectItemFromSearch(down);
}

void TrayViewState::selectItemFromSearch(bool next) {
  if (m_items.isEmpty()) return;
  int target = 0;
  // Without an anchor in the list, either direction selects the first item. Otherwise the move is
  // clamped, so going on from the last item selects it again, and the unchanged anchor causes no
  // scroll.
  if (m_anchor && m_indices.contains(*m_anchor)) {
    const int position = m_indices.value(*m_anchor);
    target = next ? std::min<int>(m_items.size() - 1, position + 1) : std::max(0, position - 1);
  }
  const QUuid id = m_items.at(target)->id();
  setSelection({id}, id, std::nullopt,
               next ? KeyboardNavDirection::down : KeyboardNavDirection::up);
}

// ---- the strip ----

void TrayViewState::rebuildIndices() {
  QHash<QUuid, int> indices;
  indices.reserve(m_items.size());
  for (int i = 0; i < m_items.size(); ++i) indices.insert(m_items.at(i)->id(), i);
  m_indices = std::move(indices);
}

void TrayViewState::setFilteredItems(const ClipboardItemList& items) {
  const int oldCount = m_items.size();
  // The old ends must be read before m_items is replaced, as they are what reveals a change.
  const std::optional<QUuid> oldFirst =
      m_items.isEmpty() ? std::nullopt : std::optional<QUuid>(m_items.first()->id());
  const std::optional<QUuid> oldLast =
      m_items.isEmpty() ? std::nullopt : std::optional<QUuid>(m_items.last()->id());
  m_items = items;
  const std::optional<QUuid> newFirst =
      items.isEmpty() ? std::nullopt : std::optional<QUuid>(items.first()->id());
  const std::optional<QUuid> newLast =
      items.isEmpty() ? std::nullopt : std::optional<QUuid>(items.last()->id());
  // The count rule has to run before the first-item rule, because it sets the deletion flag the
  // latter reads. Going from A, B, C to B, C sets the flag, so B is not taken for a new copy;
  // going to D, A, B, C selects D.
  if (items.size() != oldCount) handleItemCountChange(items.size());
  if (newFirst != oldFirst) handleFirstItemChange(newFirst);
  // A new last item with the same count and first item reaches neither handler above, so the index
  // map is rebuilt here.
  if (newLast != oldLast) rebuildIndices();
  if (items.size() == oldCount && newFirst == oldFirst && newLast == oldLast && m_indices.isEmpty())
    rebuildIndices();
}

void TrayViewState::handleAppear() {
  m_lastItemCount = m_items.size();
  rebuildIndices();
  // handleDisappear ends the interaction without touching m_scrolling, so the two are brought back
  // in line here.
  setInteraction(m_scrolling);
}

void TrayViewState::handleDisappear() {
  setArrowRepeating(false);
  // Raising both counters invalidates any pending scroll-end and warm-up callback. m_interaction
  // is then cleared directly, because setInteraction(false) could schedule a new warm-up for a
  // strip that is gone.
  ++m_scrollEndGeneration;
  ++m_warmUpGeneration;
  if (m_interaction) {
    m_interaction = false;
    emit interactionScrollActiveChanged(false);
  }
}

void TrayViewState::handleItemCountChange(int count) {
  rebuildIndices();
  if (count < m_lastItemCount) m_recentlyDeletedItem = true;
  m_lastItemCount = count;
  scrollToSelectionAnchor(m_anchor);
}

void TrayViewState::handleFirstItemChange(const std::optional<QUuid>& id) {
  rebuildIndices();
  if (!id) return;
  // Returning here, or for an empty list above, leaves the deletion flag set for the next
  // first-item change.
  if (m_hooks.isDraggingItem && m_hooks.isDraggingItem()) return;
  if (m_recentlyDeletedItem) {
    m_recentlyDeletedItem = false;
    return;
  }
  // Copied because `id` refers to a local of setFilteredItems, which is gone by the time the
  // callback runs.
  const QUuid newest = *id;
  Clock::shared().callAfter(0, this, [this, newest] { selectAndRevealNewestItem(newest); });
}

void TrayViewState::selectAndRevealNewestItem(const QUuid& id) {
  // Keeps the current direction. If that is not `none`, setSelection may already have asked to
  // scroll to an edge; the request below then places the item at the leading side.
  setSelection({id}, id, std::nullopt, m_direction);
  if (m_visible.contains(id)) return;
  scrollToItem(id, true, 0.0);
}

bool TrayViewState::scrollToItem(const QUuid& id, bool animated, double anchorX) {
  if (m_hooks.isDraggingItem && m_hooks.isDraggingItem()) return false;
  const qint64 now = Clock::shared().monotonicMs();
  // Only a repeat of the same id is refused. After a scroll to A at 1000 ms, A is refused at 1100
  // but B is accepted, moving the deadline to 1250.
  if (now < m_programmaticCooldownUntil && m_lastProgrammaticId == id) return false;
  emit scrollRequested(id, anchorX, animated);
  m_lastProgrammaticId = id;
  m_programmaticCooldownUntil = now + kProgrammaticCooldownMs;
  Clock::shared().callAfter(int(kProgrammaticCooldownMs), this, [this] {
    // The deadline is checked again because a later scroll may have extended it; the earlier timer
    // must not forget the newer id.
    if (Clock::shared().monotonicMs() >= m_programmaticCooldownUntil) m_lastProgrammaticId.reset();
  });
  return true;
}

void TrayViewState::scrollToSelectionAnchor(const std::optional<QUuid>& id) {
  if (!id) return;
  if (m_direction == KeyboardNavDirection::none) return;
  if (m_hooks.isDraggingItem && m_hooks.isDraggingItem()) return;
  if (m_visible.contains(*id)) return;
  // Moving up places the item near the leading edge, any other direction near the trailing one.
  const double anchorX = m_direction == KeyboardNavDirection::up ? 0.05 : 0.95;
  const qint64 now = Clock::shared().monotonicMs();
  // Scrolls less than 150 ms apart, as with a held arrow key, skip the animation: 100 ms apart
  // jumps, 150 ms apart animates.
  const bool jump = m_lastKeyboardScrollAt && now - *m_lastKeyboardScrollAt < kKeyboardScrollJumpMs;
  emit scrollRequested(*id, anchorX, !jump);
  m_lastKeyboardScrollTarget = id;
  m_lastKeyboardScrollAt = now;
}

// ---- hand scrolling and keys ----

void TrayViewState::setScrolling(bool scrolling) {
  if (scrolling == m_scrolling) return;
  m_scrolling = scrolling;
  // Raised on start and stop alike, so scrolling again during the tail cancels its end. A wheel
  // stopping at 0 ms and restarting at 400 leaves the callback due at 650 without effect.
  const quint64 generation = ++m_scrollEndGeneration;
  if (scrolling) {
    setInteraction(true);
    return;
  }
  // Uses the latest classifyScrollInput result, so the event must be classified before scrolling
  // is reported as ended.
  const int tail = m_lastWasWheel ? kWheelTailMs : kOtherTailMs;
  Clock::shared().callAfter(tail, this, [this, generation] {
    if (generation == m_scrollEndGeneration) setInteraction(false);
  });
}

void TrayViewState::setInteraction(bool active) {
  if (active == m_interaction) return;
  m_interaction = active;
  emit interactionScrollActiveChanged(active);
  // Also raised when interaction begins, which drops a warm-up still waiting. After a wheel stops,
  // the request comes about 650 + 140 = 790 ms later.
  const quint64 generation = ++m_warmUpGeneration;
  if (active || !m_warmUpEnabled) return;
  // Captured now, so a setWarmUp call during the delay does not alter this request.
  const int lookAhead = m_warmUpLookAhead;
  Clock::shared().callAfter(kWarmUpDelayMs, this, [this, generation, lookAhead] {
    if (generation == m_warmUpGeneration && !m_interaction) emit warmUpRequested(lookAhead);
  });
}

void TrayViewState::classifyScrollInput(const QWheelEvent& event) {
  m_lastWasWheel = !hasPreciseWheelDeltas(event);
}

bool TrayViewState::handleKeyPress(int qtKey, bool autoRepeat) {
  if (!isArrowKey(qtKey)) {
    // A fresh press of another key ends the arrow repeat, while auto-repeats of that key leave the
    // flag alone.
    if (!autoRepeat) setArrowRepeating(false);
    return false;
  }
  setArrowRepeating(autoRepeat);
  if (smartFiltersEnabled() && m_showSuggestions && !m_suggestions.isEmpty()) {
    if (qtKey == Qt::Key_Down) {
      selectNextSuggestion();
      return true;
    }
    if (qtKey == Qt::Key_Up) {
      selectPreviousSuggestion();
      return true;
    }
  }
  // Left and Right update the repeat flag but are never consumed, and neither are Up and Down when
  // no suggestions show.
  return false;
}

void TrayViewState::handleKeyRelease(int qtKey) {
  if (isArrowKey(qtKey)) setArrowRepeating(false);
}

void TrayViewState::setArrowRepeating(bool repeating) {
  if (repeating == m_arrowRepeating) return;
  m_arrowRepeating = repeating;
  emit arrowKeyRepeatingChanged(repeating);
}
