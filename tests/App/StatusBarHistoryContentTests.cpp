#include <gtest/gtest.h>

#include <QListView>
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
