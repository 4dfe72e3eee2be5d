// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPointer>
#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QTest>
#include <QToolButton>

#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/Kit/KeyboardNavigableTextField.h"
#include "Ui/Kit/OverflowMenuRow.h"
#include "Ui/Kit/Popover.h"
#include "Ui/Kit/PopoverHost.h"
#include "Ui/Kit/TokenizedSearchField.h"
#include "Ui/Root/ChromeItemOrder.h"
#include "Ui/Root/HeaderBar.h"
#include "Ui/Root/HeaderOverflowPopover.h"
#include "Ui/Root/WindowGlue.h"

namespace {

// Records the posts of a few notification names.
struct Posts {
  // All observers are registered under the address of `context`, so one call in the destructor
  // drops the lot. The lambdas hold `this`; the QObject member makes the struct impossible to
  // copy, which keeps that pointer good for its whole life.
  explicit Posts(const QStringList& names) {
    for (const QString& name : names)
      NotificationCenter::defaultCenter().addObserver(
          name, &context, [this](const Notification& n) { seen.append(n); });
  }
  // Without this the notification center would go on calling lambdas whose Posts object is gone.
  ~Posts() { NotificationCenter::defaultCenter().removeObservers(&context); }
  QObject context;
  // In order of arrival. Tests index into it and clear it to count only what follows.
  QList<Notification> seen;
};

class HeaderBarTest : public ::testing::Test {
 protected:
  // The width is given twice: as the widget's own size and as the list content width, which
  // decides the items shown. The bar has to be on screen because tests ask its children for
  // isVisible().
  void SetUp() override {
    bar = std::make_unique<HeaderBar>(defaults, nullptr, HeaderBar::Suggestions{});
    bar->resize(360, 34);
    bar->setListContentWidth(360);
    bar->clearSelection = [this] { ++selectionsCleared; };
    bar->show();
  }
  // The bar goes first, then the events its destruction leaves behind run here and not in the next
  // test.
  void TearDown() override {
    bar.reset();
    TestEnvironment::processEvents();
  }

  // Keeps the order of visibleButtons(), so a comparison checks both which items show and where
  // they stand.
  QStringList visibleNames() const {
    QStringList names;
    for (QToolButton* button : bar->visibleButtons()) names << button->accessibleName();
    return names;
  }

  // Declared before `bar` and so destroyed after it; the bar is built on this object.
  UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>()};
  std::unique_ptr<HeaderBar> bar;
  int selectionsCleared = 0;
};

}  // namespace

TEST_F(HeaderBarTest, SearchModeFollowsFocusAndTokens) {
  EXPECT_FALSE(bar->isSearchMode());
  // The field is made when the search is first shown; until then the search is empty.
  EXPECT_FALSE(bar->findChild<TokenizedSearchField*>());
  EXPECT_EQ(bar->searchText(), "");
  EXPECT_TRUE(bar->searchTokens().isEmpty());
  bar->magnifierButton()->click();
  EXPECT_TRUE(bar->isSearchMode());
  ASSERT_EQ(bar->findChildren<TokenizedSearchField*>().size(), 1);
  EXPECT_TRUE(bar->searchField()->isVisible());
  EXPECT_EQ(bar->searchField()->objectName(), "mainSearchField");

  // Both a query and a token are set, but only the token holds search mode once the focus goes:
  // the last part of this test leaves the mode with a query alone.
  bar->searchField()->setQueryText("abc");
  bar->searchField()->addToken(SearchToken::ofType(SearchTokenType::image));
  // Focus moves to the list: the token keeps search mode.
  bar->setSearchFocused(false);
  EXPECT_TRUE(bar->isSearchMode());

  bar->hideSearchButton()->click();
  EXPECT_FALSE(bar->isSearchMode());
  EXPECT_TRUE(bar->searchTokens().isEmpty());
  EXPECT_EQ(bar->searchText(), "");
  // Exactly one call, so neither opening the search nor losing the focus has cleared the
  // selection; the hide button did.
  EXPECT_EQ(selectionsCleared, 1);

  // A query without tokens and without focus: button mode, the query stays.
  bar->setSearchFocused(true);
  bar->searchField()->setQueryText("kept");
  bar->setSearchFocused(false);
  EXPECT_FALSE(bar->isSearchMode());
  EXPECT_EQ(bar->searchText(), "kept");
}

TEST_F(HeaderBarTest, ItemsByWidthAndStoredOrder) {
  const QString more = "More options", style = "List style", pin = "Pin window",
                lock = "Auto-hide", gear = "Settings";
  // Nothing is stored yet: the pin is the unified one, so there is no separate lock button.
  EXPECT_EQ(visibleNames(), QStringList({"Search", style, more, pin, gear}));
  bar->setListContentWidth(260);
  EXPECT_EQ(visibleNames(), QStringList({"Search", more, pin, gear}));
  // The bar follows the setting by itself. With the pin no longer unified, the lock appears
  // between pin and settings.
  defaults.set("unifiedPinButton", false);
  EXPECT_EQ(visibleNames(), QStringList({"Search", more, pin, lock, gear}));
  // The setting still asks for the lock, but at 200 there is no longer room for it.
  bar->setListContentWidth(200);
  EXPECT_EQ(visibleNames(), QStringList({"Search", more, pin, gear}));
  // Even at zero width search, pin and settings stay; the overflow button is the one to go.
  bar->setListContentWidth(0);
  EXPECT_EQ(visibleNames(), QStringList({"Search", pin, gear}));

  // 400 has room for all six. The saved order names three of them, with settings second, yet
  // settings stays last; the overflow button and the style toggle take their saved order, and the
  // unnamed pin and lock follow them.
  bar->setListContentWidth(400);
  HeaderItems::saveOrder(defaults, {HeaderItemId::overflowMenu, HeaderItemId::settings,
                                    HeaderItemId::listStyleToggle});
  EXPECT_EQ(visibleNames(), QStringList({"Search", more, style, pin, lock, gear}));
}

TEST_F(HeaderBarTest, PinAndLockWriteTheirSettingsAndAskForTheWindowLevel) {
  MemoryClock clock;
  // Declared after `clock`, so the shared clock is put back before the fake one is destroyed.
  ScopedRestore clockScope = installShared(&Clock::setShared, static_cast<Clock*>(&clock));
  Posts posts({"UpdateWindowLevel", "dockedWindowAutoHideChanged"});
  defaults.set("copyHistoryDockPosition", "detached");
  // Starts as true so that both halves show: pinning leaves it alone, unpinning turns it off.
  defaults.set("allowCoverMacOSDock", true);

  bar->pinButton()->click();
  EXPECT_TRUE(defaults.boolValue("dockedWindowAlwaysOnTop").value());
  EXPECT_FALSE(defaults.boolValue("dockedWindowAutoHide").value());
  EXPECT_TRUE(defaults.boolValue("allowCoverMacOSDock").value());
  ASSERT_EQ(posts.seen.size(), 1);
  EXPECT_EQ(posts.seen[0].userInfo.value("windowAlwaysOnTop"), QVariant(true));
  // The post carries the parsed position, not the stored text: "detached" goes out as "none".
  EXPECT_EQ(posts.seen[0].userInfo.value("dockPosition"), QVariant("none"));
  // The repeat waits on the shared clock, so fake time has to move by its 50 ms before the events
  // are run.
  clock.advance(50);
  TestEnvironment::processEvents();
  EXPECT_EQ(posts.seen.size(), 2) << "asked once more 50 ms later";

  bar->pinButton()->click();
  EXPECT_FALSE(defaults.boolValue("dockedWindowAlwaysOnTop").value());
  EXPECT_TRUE(defaults.boolValue("dockedWindowAutoHide").value());
  EXPECT_FALSE(defaults.boolValue("allowCoverMacOSDock").value());

  // The clock does not move again, so a repeat still waiting from the second pin click stays out
  // of the count below.
  posts.seen.clear();
  defaults.set("unifiedPinButton", false);
  // The second pin click left auto-hide on, so this click turns it off.
  bar->lockButton()->click();
  EXPECT_FALSE(defaults.boolValue("dockedWindowAutoHide").value());
  ASSERT_EQ(posts.seen.size(), 1);
  EXPECT_EQ(posts.seen[0].name, "dockedWindowAutoHideChanged");
}

TEST_F(HeaderBarTest, ListStyleToggleCycles) {
  defaults.set("useCardBasedLayout", false);  // the normal list
  QStringList tips;
  for (int i = 0; i < 3; ++i) {
    bar->listStyleButton()->click();
    // Read after the click, the description names the style the next click will bring. "Switch to
    // card view" after the first click therefore means the list is now minimal: the cycle runs
    // normal, minimal, card, normal.
    tips << bar->listStyleButton()->accessibleDescription();
  }
  EXPECT_EQ(tips, QStringList({"Switch to card view", "Switch to normal list view",
                               "Switch to minimal list view"}));
  // Three clicks make a full round, so both flags are back at the normal list.
  EXPECT_FALSE(defaults.boolValue("useCardBasedLayout").value());
  EXPECT_FALSE(defaults.boolValue("useMinimalListStyle").value());
}

TEST_F(HeaderBarTest, OverflowPopoverRowsAndWindowPosition) {
  Posts posts({"ChangeDockPosition"});
  {
    HeaderOverflowPopover wide(defaults, nullptr, 300, false, {}, {});
    EXPECT_EQ(wide.rows().size(), 3 + 5);
    EXPECT_FALSE(wide.showsListStylePicker());
    EXPECT_EQ(wide.dividerCount(), 1);
    EXPECT_TRUE(wide.rows()[0]->entry().showCheckmark) << "list is the current view mode";
    // With no position stored, the right edge is the default.
    EXPECT_EQ(wide.windowPositionRow()->entry().subtitle, "Right Edge");
  }
  {
    HeaderOverflowPopover narrow(defaults, nullptr, 250, false, {}, {});
    // At this width the bar has no style toggle (it is already gone at 260), so the popover offers
    // the choice, set off by a divider of its own.
    EXPECT_TRUE(narrow.showsListStylePicker());
    EXPECT_EQ(narrow.dividerCount(), 2);
  }
  defaults.set("unifiedPinButton", false);
  {
    // Below 200 the bar drops the separate lock button, and the popover takes it over as its last
    // row.
    HeaderOverflowPopover narrowest(defaults, nullptr, 180, false, {}, {});
    EXPECT_EQ(narrowest.rows().last()->entry().title, "Auto-hide enabled");
  }
  // Even "Bottom", which differs from the edge value "bottom" only in its capital, gets the
  // floating label.
  for (const char* stored : {"popover", "detached", "Bottom"})
    EXPECT_EQ(HeaderOverflowPopover::windowPositionLabel(stored), "Floating Window") << stored;

  // Choosing a position through the bar's popover.
  bar->overflowButton()->click();
  // The popover comes up through the event loop; going on at once could dereference a null popover
  // or click a hidden row.
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [this] { return bar->overflowHost()->popover() && bar->overflowHost()->popover()->isVisible(); }));
  auto* content = qobject_cast<HeaderOverflowPopover*>(bar->overflowHost()->popover()->content());
  ASSERT_TRUE(content);
  content->windowPositionRow()->click();
  OverflowMenuRow* floating = nullptr;
  // The choice is found by its title, so the test does not depend on the row order.
  for (OverflowMenuRow* row : content->rows())
    if (row->entry().title == "Floating Window") floating = row;
  ASSERT_TRUE(floating);
  floating->click();
  // "none" is what gets written, although "detached" and "popover" share the same label.
  EXPECT_EQ(defaults.stringValue("copyHistoryDockPosition"), "none");
  EXPECT_FALSE(bar->isOverflowShowing());
  ASSERT_EQ(posts.seen.size(), 1);
  EXPECT_EQ(posts.seen[0].userInfo.value("position"), QVariant("none"));
  EXPECT_EQ(posts.seen[0].userInfo.value("source"), QVariant("headerOverflowMenu"));
}

TEST(LayoutRefresh, OnlyTheLatestRequestTakesEffect) {
  MemoryClock clock;
  ScopedRestore clockScope = installShared(&Clock::setShared, static_cast<Clock*>(&clock));
  LayoutRefresh refresh;
  int changes = 0;
  QObject::connect(&refresh, &LayoutRefresh::layoutIdChanged, [&] { ++changes; });
  const QUuid first = refresh.layoutId();
  // The first argument asks for an immediate change, the second is the delay in seconds: 0.12
  // falls due after 120 ms. All three requests are pending together, and only the last one still
  // holds the current token.
  refresh.trigger(false, 0.12);
  refresh.trigger(false, 0.12);
  refresh.trigger(false, 0.12);
  clock.advance(120);
  TestEnvironment::processEvents();
  EXPECT_EQ(changes, 1);
  EXPECT_NE(refresh.layoutId(), first);

  // A delayed request overtaken by an immediate one: the immediate one counts at once, the
  // delayed one finds itself outdated.
  refresh.trigger(false, 0.12);
  refresh.trigger(true, 0.12);
  // Checked before the clock moves or events run, so the immediate request has changed the id
  // inside the call.
  EXPECT_EQ(changes, 2);
  clock.advance(120);
  TestEnvironment::processEvents();
  EXPECT_EQ(changes, 2);
  // Three requests above and two here: each one takes a new token, including those that end up
  // outdated.
  EXPECT_EQ(refresh.token(), 5);
}

TEST(WindowGlue, WindowLevelCarriesTheParsedDockPosition) {
  UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>()};
  Posts posts({"UpdateWindowLevel"});
  // "detached" is read as "none", while the unknown "sideways" falls back to "popover". This
  // differs from the popover's label, which calls both of them floating.
  for (const char* stored : {"detached", "popover", "sideways", "bottom"}) {
    defaults.set("copyHistoryDockPosition", QString::fromLatin1(stored));
    WindowGlue::updateWindowLevel(defaults);
  }
  QStringList positions;
  for (const Notification& n : posts.seen) positions << n.userInfo.value("dockPosition").toString();
  EXPECT_EQ(positions, QStringList({"none", "popover", "popover", "bottom"}));
  EXPECT_EQ(posts.seen[0].userInfo.value("windowAlwaysOnTop"), QVariant(false));

  // A release without a press in the handle ends no drag.
  int ends = 0;
  DraggableWindowHandle handle({}, [&] { ++ends; });
  // QTest aims at the middle of the widget when given no point, so the handle needs a real size.
  handle.resize(100, 20);
  QTest::mouseRelease(&handle, Qt::LeftButton);
  EXPECT_EQ(ends, 0);
  QTest::mousePress(&handle, Qt::LeftButton);
  // The drag begins with the press itself; no movement is needed.
  EXPECT_TRUE(handle.isDragging());
  QTest::mouseRelease(&handle, Qt::LeftButton);
  EXPECT_EQ(ends, 1);
}

TEST_F(HeaderBarTest, TheFloatingWindowsHeaderMovesTheWindowFromItsEmptyArea) {
  // Docked to an edge there is no handle: presses on the bar go on to the view.
  EXPECT_FALSE(bar->dragHandle()->isVisible());
  defaults.set("copyHistoryDockPosition", QStringLiteral("none"));
  ASSERT_TRUE(bar->dragHandle()->isVisible());
  // The handle spans the whole bar, buttons included, so what follows checks both the empty area
  // and a button.
  EXPECT_EQ(bar->dragHandle()->geometry(), bar->rect());

  // The gap between the magnifier and the items is the bar's own: the press lands in the handle.
  QWidget* page = bar->magnifierButton()->parentWidget();
  // 20 pixels right of the magnifier at half height, in the coordinates of `page`, since a
  // widget's geometry is relative to its parent.
  const QPoint gap(bar->magnifierButton()->geometry().right() + 20, bar->height() / 2);
  // Guards the premise: if an item ever stood at this point, the press would go to it and prove
  // nothing about the gap.
  ASSERT_EQ(page->childAt(gap), nullptr);
  QTest::mousePress(page, Qt::LeftButton, {}, gap);
  EXPECT_TRUE(bar->dragHandle()->isDragging());
  QTest::mouseRelease(page, Qt::LeftButton, {}, gap);
  EXPECT_FALSE(bar->dragHandle()->isDragging());

  // A button keeps its click.
  int settings = 0;
  bar->showSettings = [&] { ++settings; };
  QTest::mouseClick(bar->settingsButton(), Qt::LeftButton);
  EXPECT_EQ(settings, 1);
  EXPECT_FALSE(bar->dragHandle()->isDragging());

  defaults.set("copyHistoryDockPosition", QStringLiteral("right"));
  EXPECT_FALSE(bar->dragHandle()->isVisible());
}

// A position whose popover edge differs from the current one builds the bar's popover anew;
// the row that was clicked must outlive its own click handler (it runs on after the setting is
// written), so the old popover goes only once the click is over.
TEST_F(HeaderBarTest, ChoosingAnEdgeFromThePopoverKeepsTheClickedRowAliveThroughItsClick) {
  // The order matters. The position starts at the right edge by default, so each title, "Right
  // Edge" at the end included, differs from the edge in force and makes the bar rebuild its
  // popover.
  for (const char* title : {"Bottom Edge", "Top Edge", "Left Edge", "Right Edge"}) {
    SCOPED_TRACE(title);
    bar->overflowButton()->click();
    ASSERT_TRUE(TestEnvironment::waitUntil([this] {
      return bar->overflowHost()->popover() && bar->overflowHost()->popover()->isVisible();
    }));
    // Fetched anew in each pass, because the content of the pass before has been deleted.
    auto* content = qobject_cast<HeaderOverflowPopover*>(bar->overflowHost()->popover()->content());
    ASSERT_TRUE(content);
    content->windowPositionRow()->click();
    // A QPointer turns null when its object is deleted, so the checks after the click never touch
    // a dangling row.
    QPointer<OverflowMenuRow> chosen;
    for (OverflowMenuRow* row : content->rows())
      if (row->entry().title == QLatin1String(title)) chosen = row;
    ASSERT_TRUE(chosen);
    const QPointer<HeaderOverflowPopover> popover(content);
    chosen->click();
    // No events have run since the click, so a null here can only mean a deletion during it.
    EXPECT_TRUE(chosen) << "the row was deleted inside its own click";
    EXPECT_TRUE(popover);
    EXPECT_FALSE(bar->isOverflowShowing());
    // Once the click is over (back in the event loop) the old popover goes.
    ASSERT_TRUE(TestEnvironment::waitUntil([&] {
      // processEvents() alone may leave deleteLater() requests waiting for an outer event loop;
      // sending the DeferredDelete events directly, with a null receiver for all objects, carries
      // them out now.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return popover.isNull();
    }));
    EXPECT_FALSE(bar->isOverflowShowing());
  }
  EXPECT_EQ(defaults.stringValue("copyHistoryDockPosition"), "right");
}

// Focus leaving the empty search field for the list ends the search mode; with a query typed the
// search stays.
TEST(HeaderBarFocus, MovingTheFocusToTheListEndsAnEmptySearch) {
  // Declared before `window`, so it outlives the bar, which the window owns and deletes as its
  // child.
  UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>()};
  QWidget window;
  auto* bar = new HeaderBar(defaults, nullptr, HeaderBar::Suggestions{}, &window);
  bar->setGeometry(0, 0, 360, 34);
  bar->setListContentWidth(360);
  auto* list = new QListView(&window);
  list->setGeometry(0, 40, 360, 200);
  window.resize(360, 240);
  window.show();
  // Widgets only get and lose real keyboard focus in a shown, active window.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::setActiveWindow(&window);
  // The empty pass must leave search mode, the pass with "milk" must keep it. The real focus moves
  // here; setSearchFocused(false) called directly ends the mode even with a query, as
  // SearchModeFollowsFocusAndTokens shows.
  for (const bool typed : {false, true}) {
    SCOPED_TRACE(typed);
    bar->setSearchFocused(true);
    TestEnvironment::processEvents();
    ASSERT_TRUE(bar->isSearchMode());
    // The inner text field gets the focus, so that list->setFocus() is a true loss of focus for
    // it.
    bar->searchField()->textField()->setFocus();
    if (typed) bar->searchField()->setQueryText(QStringLiteral("milk"));
    TestEnvironment::processEvents();
    list->setFocus();
    TestEnvironment::processEvents();
    EXPECT_EQ(bar->isSearchMode(), typed);
    // Brings the second pass back to an empty, unfocused search, as at the start.
    bar->searchField()->setQueryText(QString());
    bar->setSearchFocused(false);
  }
}
