// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QListView>
#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <memory>

#include "App/StatusBarHistoryWindow.h"
#include "Categories/Category.h"
#include "History/HistorySearch.h"
#include "Search/SearchToken.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryAppDirectory.h"
#include "Support/SharedSeams.h"
#include "Ui/HistoryList/ClickPolicy.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/HistoryList/ItemDropDelegate.h"
#include "Ui/Kit/Popover.h"
#include "Ui/Kit/TokenizedSearchField.h"
#include "Ui/Root/ClipboardRootView.h"
#include "Ui/Root/FooterBar.h"
#include "Ui/Root/HeaderBar.h"

namespace {

class StatusBarHistoryContentTest : public HistoryTest {
 protected:
  // The texts of the rows the window's list holds.
  static std::vector<std::string> rows(StatusBarHistoryWindow& window) {
    std::vector<std::string> texts;
    auto* root = window.window()->findChild<ClipboardRootView*>();
    if (!root || !root->model()) return {"(no list)"};
    for (int row = 0; row < root->model()->rowCount(); ++row)
      texts.push_back(root->model()->itemAt(row)->content().value_or(QString()).toStdString());
    return texts;
  }

  static void reopen(StatusBarHistoryWindow& window, const std::function<void()>& whileHidden) {
    window.animatedHide();
    TestEnvironment::processEvents();
    ASSERT_FALSE(window.window()->isVisible());
    whileHidden();
    TestEnvironment::processEvents();
    window.showWindow();
    TestEnvironment::processEvents();
    ASSERT_TRUE(window.window()->isVisible());
  }

  // The rows draw the source applications' icons.
  MemoryAppDirectory applications;
  ScopedRestore directory =
      installShared(&AppDirectory::setShared, static_cast<const AppDirectory*>(&applications));
};

}  // namespace

// The list of the history window follows the click settings while it lives, and takes drops.
TEST_F(StatusBarHistoryContentTest, TheListFollowsTheClickSettingsAndTakesDrops) {
  ClipboardManager& history = makeManager();
  std::unique_ptr<QWidget> content(StatusBarHistoryWindow::makeHistoryContent(history, nullptr));
  auto* gestures = content->findChild<RowGestureModifier*>();
  ASSERT_NE(gestures, nullptr);
  EXPECT_EQ(gestures->policy(), ListItemInteractionPolicy{});

  defaults->set(QStringLiteral("singleClickAction"), QStringLiteral("select"));
  defaults->set(QStringLiteral("doubleClickAction"), QStringLiteral("paste"));
  EXPECT_EQ(gestures->policy(),
            (ListItemInteractionPolicy{SingleClickAction::select, DoubleClickAction::paste}));
  defaults->remove(QStringLiteral("doubleClickAction"));
  EXPECT_EQ(gestures->policy(),
            (ListItemInteractionPolicy{SingleClickAction::select, DoubleClickAction::disabled}));

  EXPECT_NE(content->findChild<ItemDropDelegate*>(), nullptr);
  auto* view = content->findChild<QListView*>();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->viewport()->acceptDrops());
}

// Quit in the window's footer ends the program through the path it is given, never around it.
TEST_F(StatusBarHistoryContentTest, QuitInTheFooterTakesTheProgramsTerminationPath) {
  ClipboardManager& history = makeManager();
  int quits = 0;
  std::unique_ptr<QWidget> content(StatusBarHistoryWindow::makeHistoryContent(
      history, nullptr, nullptr, nullptr, [&quits] { ++quits; }));
  auto* footer = content->findChild<FooterBar*>();
  ASSERT_NE(footer, nullptr);
  footer->setListContentWidth(1000);  // every item in the row
  auto* quit = qobject_cast<QToolButton*>(footer->itemControl(FooterItemId::quit));
  ASSERT_NE(quit, nullptr);
  quit->click();
  EXPECT_EQ(quits, 1);
}

// Made ahead of its first showing, the window lays itself out at idle and its footer builds its
// row for the width the window shows at: showing it makes no control again, and the row holds
// what a window shown at once holds.
TEST_F(StatusBarHistoryContentTest, AWindowPreparedAtIdleShowsTheFooterRowItBuiltBefore) {
  ClipboardManager& history = makeManager();
  const auto footerOf = [](StatusBarHistoryWindow& window) {
    return window.window()->findChild<FooterBar*>();
  };
  QList<FooterItemId> shownAtOnce;
  {
    StatusBarHistoryWindow window(history, nullptr);
    window.showWindow();
    TestEnvironment::processEvents();
    ASSERT_NE(footerOf(window), nullptr);
    shownAtOnce = footerOf(window)->inlineItems();
    window.window()->hide();
  }
  ASSERT_GT(shownAtOnce.size(), 1) << "the row should hold more than what a zero width fits";

  StatusBarHistoryWindow window(history, nullptr);
  TestEnvironment::processEvents();
  FooterBar* footer = footerOf(window);
  ASSERT_NE(footer, nullptr);
  ASSERT_FALSE(window.window()->isVisible());
  EXPECT_EQ(footer->inlineItems(), shownAtOnce);
  QList<QPointer<QWidget>> built;
  for (FooterItemId item : shownAtOnce) built.append(footer->itemControl(item));

  window.showWindow();
  TestEnvironment::processEvents();
  EXPECT_EQ(footer->inlineItems(), shownAtOnce);
  for (qsizetype i = 0; i < shownAtOnce.size(); ++i) {
    ASSERT_TRUE(built[i]) << "control " << i << " was made again at show";
    EXPECT_EQ(footer->itemControl(shownAtOnce[i]), built[i].data()) << "control " << i;
  }
  window.window()->hide();
}

// Shown again, the window keeps the search typed before it was hidden and its list shows that
// search's result as the history now stands: what changed while it was hidden is in it.
TEST_F(StatusBarHistoryContentTest, AWindowShownAgainShowsItsKeptSearchOverTheHistoryAsItIsNow) {
  defaults->set(QStringLiteral("windowAppearAnimation"), QStringLiteral("instant"));
  using Rows = std::vector<std::string>;
  const Rows found = {"abc pinned", "abc one", "abc two"};
  struct Case {
    const char* name;
    std::function<void(ClipboardManager&)> whileHidden;
    Rows shown;
  };
  const std::vector<Case> cases = {
      {"nothing happened", [](ClipboardManager&) {}, found},
      {"a copy holding the text",
       [](ClipboardManager& history) { history.addClipboardItem(text(QStringLiteral("new abc"))); },
       {"abc pinned", "new abc", "abc one", "abc two"}},
      {"a copy without it",
       [](ClipboardManager& history) { history.addClipboardItem(text(QStringLiteral("new"))); },
       found},
      {"another view's search of the history",
       [](ClipboardManager& history) {
         history.search().updateDisplayItems(QStringLiteral("o"), false);
       },
       found},
      {"an item's record changed in place",
       [](ClipboardManager& history) {
         for (const ClipboardItemPtr& item : history.clipboardItems())
           if (item->content() == QStringLiteral("abc two")) item->setIsConcealed(true);
       },
       {"abc pinned", "abc one"}},
      {"a category chosen in the filter",
       [](ClipboardManager& history) {
         history.setSelectedCategoryFilter(Category::smartCategoryUuid(SmartCategoryID::pinned));
       },
       {"abc pinned"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClipboardManager& history = makeManager();
    history.setClipboardItems({text(QStringLiteral("abc pinned"), 5, true),
                               text(QStringLiteral("abc one"), 10),
                               text(QStringLiteral("other"), 20), text(QStringLiteral("abc two"), 30)});
    StatusBarHistoryWindow window(history, nullptr);
    window.showWindow();
    TestEnvironment::processEvents();
    auto* root = window.window()->findChild<ClipboardRootView*>();
    ASSERT_NE(root, nullptr);
    root->setSearchText(QStringLiteral("abc"));
    ASSERT_EQ(rows(window), found);
    reopen(window, [&] { c.whileHidden(history); });
    EXPECT_EQ(root->headerBar()->searchText(), QStringLiteral("abc"));
    EXPECT_EQ(rows(window), c.shown);
    window.window()->hide();
  }
}

// A search with a token, kept while the window was hidden, is run again with its token when the
// history changed meanwhile (the history's own refresh after a change forgets the tokens).
TEST_F(StatusBarHistoryContentTest, AKeptSearchWithATokenKeepsItsTokenAfterAChangeWhileHidden) {
  defaults->set(QStringLiteral("windowAppearAnimation"), QStringLiteral("instant"));
  using Rows = std::vector<std::string>;
  ClipboardManager& history = makeManager();
  const ClipboardItemPtr loose = text(QStringLiteral("abc loose"), 10);
  history.setClipboardItems({text(QStringLiteral("abc pinned"), 5, true), loose,
                             text(QStringLiteral("pinned other"), 20, true)});
  StatusBarHistoryWindow window(history, nullptr);
  window.showWindow();
  TestEnvironment::processEvents();
  auto* root = window.window()->findChild<ClipboardRootView*>();
  ASSERT_NE(root, nullptr);
  root->headerBar()->searchField()->setTokens({SearchToken::pinned()});
  root->setSearchText(QStringLiteral("abc"));
  ASSERT_EQ(rows(window), Rows{"abc pinned"});

  reopen(window, [&] { history.addClipboardItem(text(QStringLiteral("new abc"))); });
  EXPECT_EQ(rows(window), Rows{"abc pinned"});
  // A record changed in place, nothing else.
  reopen(window, [&] { loose->setIsPinned(true); });
  EXPECT_EQ(rows(window), (Rows{"abc pinned", "abc loose"}));
  window.window()->hide();
}
