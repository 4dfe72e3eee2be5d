// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QListView>
#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <memory>

#include "App/StatusBarHistoryWindow.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Ui/HistoryList/ClickPolicy.h"
#include "Ui/HistoryList/ItemDropDelegate.h"
#include "Ui/Root/FooterBar.h"

namespace {

class StatusBarHistoryContentTest : public HistoryTest {};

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
