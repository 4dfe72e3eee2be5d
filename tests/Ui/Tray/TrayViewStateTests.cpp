// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QPointingDevice>
#include <QSignalSpy>
#include <QWheelEvent>

#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/SharedSeams.h"
#include "Ui/Tray/TrayViewState.h"

namespace {

using Escape = TrayViewState::EscapeResult;

// Tests the tray's state object without a window, with a hand-driven clock in place of real time.
// The hooks installed in SetUp() read the fixture's fields whenever they are called, so a test
// changes the surroundings by setting a field. Tests then feed in items, text, keys or scrolls and
// read the state or spy on its signals. Some effects are put off to the next turn or a timer: they
// appear after m_clock.advance(), where 0 runs what is due now.
class TrayViewStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // From here on timed work follows m_clock, so a test decides when a delay has passed.
    m_clockScope = installShared(&Clock::setShared, static_cast<Clock*>(&m_clock));
    // Closing is requested by notification, not by a call, so the fixture counts requests instead
    // of needing a window.
    NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("CloseClipboardHistoryWindow"), &m_context,
        [this](const Notification&) { ++m_closeRequests; });
    TrayViewState::Hooks hooks;
    hooks.isDraggingItem = [this] { return m_dragging; };
    hooks.isTranslationActive = [this] { return m_translating; };
    // Reports whether a preview was open and marks it closed in one step. A second Escape
    // therefore gets false and moves on to the next layer.
    hooks.closeOpenPreview = [this] { return std::exchange(m_previewOpen, false); };
    // Suggestions need both typed text and a count above the default of 0, so tests that don't ask
    // for any aren't disturbed by them.
    hooks.makeSuggestions = [this](const QString& text, const QList<SearchToken>&) {
      QList<SearchTokenSuggestion> result;
      if (!text.isEmpty())
        for (int i = 0; i < m_suggestionCount; ++i) {
          SearchTokenSuggestion s;
          // The index goes into the token, so the suggestions differ from one another.
          s.token = SearchToken::forDevice(QStringLiteral("device %1").arg(i));
          result.append(s);
        }
      return result;
    };
    m_state.setHooks(hooks);
  }

  static ClipboardItemList items(int count) {
    ClipboardItemList list;
    for (int i = 0; i < count; ++i)
      list.append(ClipboardItem::initWithText({}, QStringLiteral("item %1").arg(i)));
    return list;
  }

  // The clock is declared before its scope and the state object, so it is destroyed after both.
  MemoryClock m_clock;
  ScopedRestore m_clockScope;
  QObject m_context;
  TrayViewState m_state;
  int m_closeRequests = 0;
  bool m_dragging = false;
  bool m_translating = false;
  bool m_previewOpen = false;
  int m_suggestionCount = 0;
};

TEST_F(TrayViewStateTest, EscapePeelsOneLayerPerPress) {
  const ClipboardItemList list = items(3);
  m_state.setFilteredItems(list);
  // Two items are selected, with the anchor on the first and the extension on the second, so
  // clearing can be checked on all three parts.
  m_state.setSelection({list[0]->id(), list[1]->id()}, list[0]->id(), list[1]->id(),
                       KeyboardNavDirection::none);
  m_state.setSearchText("abc");
  m_state.setSearchTokens({SearchToken::pinned()});
  m_previewOpen = true;

  // An active translation outranks every layer set up above: Escape reports nothing and leaves the
  // text, and the preview is still there to close afterwards.
  m_translating = true;
  EXPECT_EQ(m_state.handleExitCommand(), Escape::nothing);
  EXPECT_EQ(m_state.searchText(), "abc");
  m_translating = false;

  EXPECT_EQ(m_state.handleExitCommand(), Escape::closedPreview);
  EXPECT_EQ(m_state.handleExitCommand(), Escape::clearedText);
  // Clearing the text leaves the selection alone; it takes a press of its own.
  EXPECT_EQ(m_state.selectedItemIds().size(), 2);
  EXPECT_EQ(m_state.handleExitCommand(), Escape::clearedSelection);
  EXPECT_FALSE(m_state.selectionAnchorId());
  EXPECT_FALSE(m_state.selectionExtensionId());
  EXPECT_EQ(m_closeRequests, 0);
  // Tokens stay: the next press asks the window to close.
  EXPECT_EQ(m_state.handleExitCommand(), Escape::askedToClose);
  EXPECT_EQ(m_state.searchTokens().size(), 1);
  EXPECT_EQ(m_closeRequests, 1);
}

TEST_F(TrayViewStateTest, EscapeInTheSearchFieldAlsoPeelsMenuSuggestionsAndTokens) {
  m_suggestionCount = 2;
  const ClipboardItemList list = items(1);
  m_state.setFilteredItems(list);
  m_state.setSelection({list[0]->id()}, list[0]->id(), {}, KeyboardNavDirection::none);
  m_state.setSearchTokens({SearchToken::pinned()});
  m_state.setSearchText("ab");
  ASSERT_TRUE(m_state.showSuggestions());
  // The open state of the filter menu is static, shared by all instances, so the test has to leave
  // it closed again.
  m_state.toggleFilterDropdown();
  EXPECT_TRUE(TrayViewState::isFilterDropdownOpen());
  EXPECT_FALSE(m_state.showSuggestions());  // the menu hides the list
  // Brings the suggestions back while the menu is open, so both layers are present and their order
  // can be tested.
  m_state.updateSearchSuggestions();

  // Here tokens are a layer of their own, peeled before the selection, whereas handleExitCommand()
  // skips them and goes on to close.
  const Escape expected[] = {Escape::closedFilterMenu, Escape::hidSuggestions,
                             Escape::clearedText,      Escape::clearedTokens,
                             Escape::clearedSelection, Escape::askedToClose};
  for (Escape step : expected) EXPECT_EQ(m_state.handleSearchEscape(), step);
  EXPECT_FALSE(TrayViewState::isFilterDropdownOpen());
  EXPECT_EQ(m_closeRequests, 1);
}

TEST_F(TrayViewStateTest, SearchingExpandsTheHeaderOnTheNextTurnAndNothingCollapsesIt) {
  UserDefaults::standard().set("horizontalTrayExpanded", false);
  m_suggestionCount = 1;
  QSignalSpy expanded(&m_state, &TrayViewState::expandedChanged);

  m_state.setSearchText("a");
  // The suggestions are there at once; the expansion waits for the next turn.
  EXPECT_TRUE(m_state.showSuggestions());
  EXPECT_EQ(m_state.selectedSuggestionIndex(), 0);
  EXPECT_FALSE(m_state.showExpandedTray());
  // Runs the expansion put off by setSearchText() without moving time on.
  m_clock.advance(0);
  EXPECT_TRUE(m_state.showExpandedTray());
  EXPECT_EQ(expanded.count(), 1);

  // With text, tokens and focus all gone the tray stays expanded.
  m_state.setSearchText("");
  m_state.setSearchTokens({});
  m_state.setSearchFocused(false);
  m_clock.advance(10);
  EXPECT_TRUE(m_state.showExpandedTray());

  // A token or the focus alone expands a collapsed tray too; typed-then-cleared text does not.
  const struct {
    const char* what;
    std::function<void()> act;
    bool expands;
  } cases[] = {
      {"token", [&] { m_state.setSearchTokens({SearchToken::pinned()}); }, true},
      {"focus", [&] { m_state.setSearchFocused(true); }, true},
      {"text cleared before the turn", [&] {
         m_state.setSearchText("x");
         m_state.setSearchText("");
       }, false},
  };
  // The order matters: inputs are cleared and pending work is run first, and the tray is collapsed
  // after that. An expansion left over from the previous case would otherwise count for this one.
  for (const auto& c : cases) {
    m_state.setSearchTokens({});
    m_state.setSearchFocused(false);
    m_clock.advance(0);
    m_state.setShowExpandedTray(false);
    c.act();
    m_clock.advance(0);
    EXPECT_EQ(m_state.showExpandedTray(), c.expands) << c.what;
  }
}

TEST_F(TrayViewStateTest, SmartFiltersOffLeaveNoSuggestionsAndArrowsMoveTheSelection) {
  // The hook would offer three suggestions for "a"; the setting alone keeps them away.
  UserDefaults::standard().set("enableSmartSearchFilters", false);
  m_suggestionCount = 3;
  const ClipboardItemList list = items(3);
  m_state.setFilteredItems(list);
  // Lets the work put off by the new list finish, so it can't select an item after the selection
  // is cleared below.
  m_clock.advance(0);
  m_state.setSearchText("a");
  EXPECT_TRUE(m_state.suggestions().isEmpty());
  EXPECT_FALSE(m_state.showSuggestions());
  EXPECT_FALSE(m_state.selectedSuggestionIndex());

  m_state.clearSelection();
  m_state.routeSearchArrow(false);  // no anchor: the first item
  EXPECT_EQ(m_state.selectionAnchorId(), list[0]->id());
  m_state.routeSearchArrow(false);  // stays on the first
  EXPECT_EQ(m_state.selectionAnchorId(), list[0]->id());
  // True moves forward: from item 0 to 1, to 2, and the third step stays on 2.
  m_state.routeSearchArrow(true);
  m_state.routeSearchArrow(true);
  m_state.routeSearchArrow(true);  // stops at the last
  EXPECT_EQ(m_state.selectedItemIds(), QSet<QUuid>{list[2]->id()});
  EXPECT_EQ(m_state.keyboardNavDirection(), KeyboardNavDirection::down);

  // With smart filters on and nothing offered an arrow does nothing.
  UserDefaults::standard().set("enableSmartSearchFilters", true);
  // With no text the hook offers nothing. Smart filters are on, so the arrow belongs to the
  // suggestions and doesn't fall back to moving the selection.
  m_state.setSearchText("");
  m_state.routeSearchArrow(false);
  EXPECT_EQ(m_state.selectionAnchorId(), list[2]->id());
}

TEST_F(TrayViewStateTest, SuggestionHighlightStopsAtTheEnds) {
  m_suggestionCount = 3;
  m_state.setSearchText("a");
  // The highlight starts at 0 and goes to 1, then 2, and the third call leaves it at 2 instead of
  // wrapping round.
  m_state.selectNextSuggestion();
  m_state.selectNextSuggestion();
  m_state.selectNextSuggestion();
  EXPECT_EQ(m_state.selectedSuggestionIndex(), 2);
  // Accepting turns the suggestion into a token, empties the text and hides the list, so a second
  // accept finds nothing and returns false.
  EXPECT_TRUE(m_state.acceptSelectedSuggestion());
  EXPECT_EQ(m_state.searchTokens().size(), 1);
  EXPECT_EQ(m_state.searchText(), "");
  EXPECT_FALSE(m_state.showSuggestions());
  EXPECT_FALSE(m_state.acceptSelectedSuggestion());

  m_state.setSearchText("b");
  // The arrow keys drive the highlight while suggestions are shown and are swallowed.
  EXPECT_TRUE(m_state.handleKeyPress(Qt::Key_Up, false));
  EXPECT_EQ(m_state.selectedSuggestionIndex(), 0);
  EXPECT_FALSE(m_state.handleKeyPress(Qt::Key_Left, false));
}

TEST_F(TrayViewStateTest, ANewCopyIsSelectedAndRevealedUnlessDraggedOrAfterADeletion) {
  QSignalSpy scrolls(&m_state, &TrayViewState::scrollRequested);
  ClipboardItemList list = items(3);
  m_state.setFilteredItems(list);
  // The first appearance may select and scroll by itself. That work is run and its traces are
  // cleared, so what follows comes from the new copy.
  m_state.handleAppear();
  m_clock.advance(0);
  scrolls.clear();
  m_state.clearSelection();

  // A new copy at the front: selected on the next turn and scrolled to the leading edge.
  list.prepend(ClipboardItem::initWithText({}, "new"));
  m_state.setFilteredItems(list);
  // The selection waits for the next turn, so nothing is selected yet.
  EXPECT_TRUE(m_state.selectedItemIds().isEmpty());
  m_clock.advance(0);
  EXPECT_EQ(m_state.selectedItemIds(), QSet<QUuid>{list[0]->id()});
  EXPECT_EQ(m_state.selectionAnchorId(), list[0]->id());
  ASSERT_EQ(scrolls.count(), 1);
  EXPECT_EQ(scrolls.at(0).at(1).toDouble(), 0.0);

  // Already visible: selected, not scrolled.
  m_clock.advance(200);
  scrolls.clear();
  list.prepend(ClipboardItem::initWithText({}, "visible"));
  // The ids must be reported before the turn runs, as that is when the need for a scroll is
  // decided.
  m_state.setVisibleIds({list[0]->id()});
  m_state.setFilteredItems(list);
  m_clock.advance(0);
  EXPECT_EQ(m_state.selectionAnchorId(), list[0]->id());
  EXPECT_EQ(scrolls.count(), 0);

  // While an item is dragged a copy is not selected.
  m_dragging = true;
  list.prepend(ClipboardItem::initWithText({}, "dragged"));
  m_state.setFilteredItems(list);
  m_clock.advance(0);
  EXPECT_NE(m_state.selectionAnchorId(), list[0]->id());
  m_dragging = false;

  // Deleting the first item does not select the new first item.
  list.removeFirst();
  list.removeFirst();
  const QUuid before = *m_state.selectionAnchorId();
  m_state.setFilteredItems(list);
  m_clock.advance(0);
  EXPECT_EQ(m_state.selectionAnchorId(), before);

  // Deleting another item: the flag waits for the next first-item change and swallows it.
  list.removeLast();
  m_state.setFilteredItems(list);
  list.prepend(ClipboardItem::initWithText({}, "after delete"));
  m_state.setFilteredItems(list);
  m_clock.advance(0);
  EXPECT_NE(m_state.selectionAnchorId(), list[0]->id());
  // The flag is cleared: the copy after that is selected again.
  list.prepend(ClipboardItem::initWithText({}, "next"));
  m_state.setFilteredItems(list);
  m_clock.advance(0);
  EXPECT_EQ(m_state.selectionAnchorId(), list[0]->id());
}

TEST_F(TrayViewStateTest, KeyboardMovesScrollHiddenItemsToTheirAnchors) {
  QSignalSpy scrolls(&m_state, &TrayViewState::scrollRequested);
  const ClipboardItemList list = items(10);
  m_state.setFilteredItems(list);
  // Runs the work started by the new list; its scrolls are cleared below so that the counts begin
  // at zero.
  m_clock.advance(0);
  m_state.setVisibleIds({list[0]->id(), list[1]->id()});
  scrolls.clear();
  const auto move = [&](int row, KeyboardNavDirection direction) {
    m_state.setSelection({list[row]->id()}, list[row]->id(), {}, direction);
  };

  move(1, KeyboardNavDirection::down);  // visible: no scroll
  // A direction of none marks a selection that didn't come from the keyboard; item 5 is hidden and
  // still isn't scrolled to.
  move(5, KeyboardNavDirection::none);  // a click: never scrolls
  EXPECT_EQ(scrolls.count(), 0);

  // A second's pause puts the next move outside the 0.15 s window, so it is animated. The one
  // after it comes 0 ms later and jumps.
  m_clock.advance(1000);
  move(6, KeyboardNavDirection::down);
  move(7, KeyboardNavDirection::down);  // within 0.15 s: jumps
  m_clock.advance(1000);
  move(2, KeyboardNavDirection::up);
  ASSERT_EQ(scrolls.count(), 3);
  const auto check = [&](int i, int row, double anchor, bool animated) {
    EXPECT_EQ(scrolls.at(i).at(0).value<QUuid>(), list[row]->id());
    EXPECT_EQ(scrolls.at(i).at(1).toDouble(), anchor);
    EXPECT_EQ(scrolls.at(i).at(2).toBool(), animated);
  };
  // Moving down puts the item near the trailing end at 0.95, moving up near the leading end at
  // 0.05. The signal carries id, anchor and animation flag in that order.
  check(0, 6, 0.95, true);
  check(1, 7, 0.95, false);
  check(2, 2, 0.05, true);
}

TEST_F(TrayViewStateTest, ProgrammaticScrollCoolDown) {
  QSignalSpy scrolls(&m_state, &TrayViewState::scrollRequested);
  // These ids belong to no item: scrollToItem() works on the id alone and doesn't look it up in
  // the filtered list.
  const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
  EXPECT_TRUE(m_state.scrollToItem(a, true, 0));
  EXPECT_FALSE(m_state.scrollToItem(a, true, 0));  // same item within 0.15 s
  EXPECT_TRUE(m_state.scrollToItem(b, true, 0));   // another item scrolls
  // The cool-down ends at exactly 150 ms and forgets the id, so the same item may scroll again.
  m_clock.advance(150);
  EXPECT_FALSE(m_state.lastProgrammaticScrollId());
  EXPECT_TRUE(m_state.scrollToItem(a, true, 0));
  m_dragging = true;
  // A refused scroll leaves the record alone: a is still the last one. The three signals are for
  // a, b and a again.
  EXPECT_FALSE(m_state.scrollToItem(b, true, 0));
  EXPECT_EQ(m_state.lastProgrammaticScrollId(), a);
  EXPECT_EQ(scrolls.count(), 3);
}

TEST_F(TrayViewStateTest, HandScrollingEndsOneTailAfterTheLastScrollAndThenWarmsUp) {
  QSignalSpy warmUps(&m_state, &TrayViewState::warmUpRequested);
  struct Case {
    bool wheel;
    qint64 tail;
  };
  // The tail depends on the last kind of input: 650 ms for a wheel, 300 ms otherwise.
  for (const Case c : {Case{true, 650}, Case{false, 300}}) {
    warmUps.clear();
    m_state.setWarmUp(3, true);
    m_state.setLastScrollInputWasWheel(c.wheel);
    m_state.setScrolling(true);
    m_state.setScrolling(false);
    // One millisecond before the end the state still counts as scrolling.
    m_clock.advance(c.tail - 1);
    EXPECT_TRUE(m_state.interactionScrollActive());
    // Scrolling again within the tail keeps it up.
    m_state.setScrolling(true);
    // Far longer than either tail, which shows that the renewed scroll cancelled the pending end
    // and didn't merely delay it.
    m_clock.advance(5000);
    EXPECT_TRUE(m_state.interactionScrollActive());
    m_state.setScrolling(false);
    m_clock.advance(c.tail);
    EXPECT_FALSE(m_state.interactionScrollActive());
    EXPECT_EQ(warmUps.count(), 0);
    // The warm-up has a delay of its own, counted from the end of the tail: for a wheel it comes
    // 650 + 140 = 790 ms after the last scroll.
    m_clock.advance(140);
    ASSERT_EQ(warmUps.count(), 1);
    EXPECT_EQ(warmUps.at(0).at(0).toInt(), 3);
  }
  // A scroll within the warm-up delay cancels it; a disabled warm-up never runs.
  warmUps.clear();
  m_state.setScrolling(true);
  m_state.setScrolling(false);
  // The loop ended with a non-wheel input, so the tail is 300 ms. Another 100 ms falls 40 ms short
  // of the warm-up.
  m_clock.advance(300 + 100);
  m_state.setScrolling(true);
  m_clock.advance(1000);
  // Switched off before the scroll ends. The 2000 ms that follow outlast tail and delay together,
  // 440 ms, and still no request comes.
  m_state.setWarmUp(0, false);
  m_state.setScrolling(false);
  m_clock.advance(2000);
  EXPECT_EQ(warmUps.count(), 0);
}

TEST_F(TrayViewStateTest, ArrowKeyRepeatFlag) {
  m_state.handleKeyPress(Qt::Key_Right, true);
  EXPECT_TRUE(m_state.isKeyboardArrowKeyRepeating());
  m_state.handleKeyPress(Qt::Key_A, true);  // another key repeating leaves it
  EXPECT_TRUE(m_state.isKeyboardArrowKeyRepeating());
  // Right set the flag and releasing Left clears it: the state doesn't track which arrow was held.
  m_state.handleKeyRelease(Qt::Key_Left);
  EXPECT_FALSE(m_state.isKeyboardArrowKeyRepeating());
  m_state.handleKeyPress(Qt::Key_Down, true);
  // A fresh press of another key ends the repeat, while the repeating A above did not.
  m_state.handleKeyPress(Qt::Key_A, false);
  EXPECT_FALSE(m_state.isKeyboardArrowKeyRepeating());
  m_state.handleKeyPress(Qt::Key_Down, true);
  // A hidden tray may miss the key release, so disappearing clears the flag as well.
  m_state.handleDisappear();
  EXPECT_FALSE(m_state.isKeyboardArrowKeyRepeating());
}

}  // namespace

namespace {

TEST_F(TrayViewStateTest, AWheelIsToldFromATouchpadByItsDevice) {
  // Qt's xcb plugin sends no scroll phases: only the device type and the deltas tell.
  QPointingDevice touchpad(QStringLiteral("touchpad"), 9001, QInputDevice::DeviceType::TouchPad,
                           QPointingDevice::PointerType::Finger, QInputDevice::Capability::Scroll,
                           2, 3);
  QPointingDevice mouse(QStringLiteral("mouse"), 9002, QInputDevice::DeviceType::Mouse,
                        QPointingDevice::PointerType::Generic, QInputDevice::Capability::Scroll, 1,
                        5);
  // The angle delta is the same in all cases, so the results can differ just by device and pixel
  // delta.
  const auto wheelEvent = [](const QPointingDevice* device, QPoint pixels) {
    return QWheelEvent(QPointF(5, 5), QPointF(5, 5), pixels, QPoint(0, -120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false, Qt::MouseEventNotSynthesized,
                       device);
  };
  struct Case {
    const char* what;
    const QPointingDevice* device;
    QPoint pixels;
    bool wheel;
  };
  // Pixel deltas outweigh the device type: the mouse counts as a wheel without them and not with
  // them.
  const Case cases[] = {
      {"mouse cut-outs", &mouse, {}, true},
      {"touchpad without pixel deltas", &touchpad, {}, false},
      {"pixel deltas from any device", &mouse, {0, -7}, false},
  };
  for (const Case& c : cases) {
    // Starts from the opposite value, so a case can't pass unless classifyScrollInput() really
    // sets it.
    m_state.setLastScrollInputWasWheel(!c.wheel);
    m_state.classifyScrollInput(wheelEvent(c.device, c.pixels));
    EXPECT_EQ(m_state.lastScrollInputWasWheel(), c.wheel) << c.what;
  }
}

}  // namespace
