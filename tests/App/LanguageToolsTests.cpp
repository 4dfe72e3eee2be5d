// SPDX-License-Identifier: GPL-3.0-or-later
// The language tools as the program wires them into the history window: the item menu's
// Writing Tools and analysis entries, the translation at the item's row, and the reveal gate
// before a concealed item's text goes anywhere.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStandardPaths>
#include <memory>

#include "App/StatusBarHistoryWindow.h"
#include "History/HistoryEditing.h"
#include "Language/LanguageModelServer.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryRevealGate.h"
#include "Support/SharedSeams.h"
#include "Ui/ContextMenu/PickerActivity.h"
#include "Ui/Kit/Popover.h"
#include "Ui/Language/AIAnalysisWindowController.h"
#include "Ui/Language/WritingToolsPanel.h"
#include "Ui/Root/ClipboardRootView.h"
#include "Ui/Root/RootItemMenu.h"

namespace {

QWidget* shownWindow(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name && widget->isVisible()) return widget;
  return nullptr;
}

class LanguageToolsWiringTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    history = &makeManager();
    content.reset(StatusBarHistoryWindow::makeHistoryContent(*history, nullptr));
    root = qobject_cast<ClipboardRootView*>(content.get());
    ASSERT_NE(root, nullptr);
  }
  void TearDown() override {
    for (AIAnalysisWindowController* controller : AIAnalysisWindowController::activeControllers())
      controller->close();
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == QLatin1String("writingToolsPanel")) widget->close();
    content.reset();
    clock.advance(1000);
    TestEnvironment::processEvents();
    RevealGate::setShared(nullptr);
    HistoryTest::TearDown();
  }

  // Runs the item menu's entry `key` for `item`, as a click in the history window would.
  bool run(const ClipboardItemPtr& item, const char* key) {
    std::unique_ptr<QMenu> menu(root->itemMenu().build(item, nullptr));
    auto* action = menu->findChild<QAction*>(QLatin1String(key));
    if (!action) return false;
    action->trigger();
    TestEnvironment::processEvents();
    return true;
  }

  ClipboardManager* history = nullptr;
  std::unique_ptr<QWidget> content;
  ClipboardRootView* root = nullptr;
};

TEST_F(LanguageToolsWiringTest, TheItemMenuOpensTheWritingToolsOrTheAnalysis) {
  const ClipboardItemPtr note = text(QStringLiteral("a note to rewrite"));
  history->setClipboardItems({note});
  // By default the entry is the Writing Tools.
  ASSERT_TRUE(run(note, "contextmenu.writing.tools"));
  QWidget* panel = shownWindow(QStringLiteral("writingToolsPanel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->windowTitle(), QStringLiteral("Writing Tools"));
  panel->close();

  UserDefaults::standard().set(QStringLiteral("useNativeAppleIntelligence"), false);
  EXPECT_FALSE(run(note, "contextmenu.writing.tools"));
  ASSERT_TRUE(run(note, "contextmenu.analyze.text"));
  ASSERT_TRUE(TestEnvironment::waitUntil([] { return shownWindow(QStringLiteral("aiAnalysisWindow")); }));
  // No server is set: the window says so, nothing is sent anywhere.
  AIAnalysisWindowController* controller = *AIAnalysisWindowController::activeControllers().begin();
  ASSERT_TRUE(controller->view());
  EXPECT_EQ(controller->view()->state(), AIAnalysisPopupView::State::error);

  // Switched off: neither entry.
  UserDefaults::standard().set(QStringLiteral("enableAppleIntelligence"), false);
  EXPECT_FALSE(run(note, "contextmenu.analyze.text"));
  EXPECT_FALSE(run(note, "contextmenu.writing.tools"));
}

// A window of an item's text goes with the item: the erase of one item closes its analysis
// window and Writing Tools and leaves another item's analysis; Clear History closes the rest.
TEST_F(LanguageToolsWiringTest, AnEraseAndClearHistoryCloseTheWindowsOfTheErasedItems) {
  const ClipboardItemPtr first = text(QStringLiteral("the first note")),
                         second = text(QStringLiteral("the second note"));
  history->setClipboardItems({first, second});
  const auto analyses = [] {
    int shown = 0;
    for (AIAnalysisWindowController* controller : AIAnalysisWindowController::activeControllers())
      if (controller->window() && controller->window()->isVisible()) ++shown;
    return shown;
  };
  ASSERT_TRUE(run(first, "contextmenu.writing.tools"));
  ASSERT_NE(shownWindow(QStringLiteral("writingToolsPanel")), nullptr);
  UserDefaults::standard().set(QStringLiteral("useNativeAppleIntelligence"), false);
  for (const ClipboardItemPtr& item : {first, second})
    ASSERT_TRUE(run(item, "contextmenu.analyze.text"));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return analyses() == 2; }));

  history->editing().deleteItem(first->id());
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return analyses() == 1; }));
  EXPECT_TRUE(TestEnvironment::waitUntil(
      [] { return !shownWindow(QStringLiteral("writingToolsPanel")); }));
  // A copy that changes the history leaves the analysis of an item still in it.
  history->setClipboardItems({text(QStringLiteral("a new copy")), second});
  TestEnvironment::processEvents();
  EXPECT_EQ(analyses(), 1);

  history->clearHistory(true, std::nullopt);
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return analyses() == 0; }));
  EXPECT_TRUE(history->clipboardItems().isEmpty());
}

TEST_F(LanguageToolsWiringTest, AConcealedItemGoesNowhereUnlessTheGateGrants) {
  MemoryRevealGate gate;
  RevealGate::setShared(&gate);
  ClipboardItem::Basics basics;
  basics.date = Clock::shared().now();
  basics.isConcealed = true;
  const ClipboardItemPtr secret = ClipboardItem::initWithText(basics, QStringLiteral("hunter2 text"));
  history->setClipboardItems({secret});
  gate.grants = false;
  ASSERT_TRUE(run(secret, "contextmenu.writing.tools"));
  EXPECT_EQ(shownWindow(QStringLiteral("writingToolsPanel")), nullptr);
  ASSERT_EQ(gate.requests.size(), 1);
  EXPECT_EQ(gate.requests[0].purpose, QStringLiteral("writing-tools"));
  gate.requests.clear();
  UserDefaults::standard().set(QStringLiteral("useNativeAppleIntelligence"), false);

  for (const char* key : {"contextmenu.analyze.text", "contextmenu.translate"})
    ASSERT_TRUE(run(secret, key)) << key;
  clock.advance(100);
  TestEnvironment::processEvents();
  EXPECT_EQ(shownWindow(QStringLiteral("aiAnalysisWindow")), nullptr);
  EXPECT_EQ(shownWindow(QStringLiteral("translationPopover")), nullptr);
  ASSERT_EQ(gate.requests.size(), 2);
  EXPECT_EQ(gate.requests[0].purpose, QStringLiteral("analyze"));
  EXPECT_EQ(gate.requests[1].purpose, QStringLiteral("translate"));

  gate.grants = true;
  ASSERT_TRUE(run(secret, "contextmenu.analyze.text"));
  EXPECT_TRUE(TestEnvironment::waitUntil([] { return shownWindow(QStringLiteral("aiAnalysisWindow")); }));
}

TEST_F(LanguageToolsWiringTest, TranslateOpensThePresentationAndHoldsTheWindow) {
  if (QStandardPaths::findExecutable(QStringLiteral("apertium")).isEmpty())
    GTEST_SKIP() << "apertium is not installed (scripts/install-deps installs it)";
  const ClipboardItemPtr house = text(QStringLiteral("The house is big."));
  history->setClipboardItems({house});
  ASSERT_TRUE(run(house, "contextmenu.translate"));
  clock.advance(50);
  QWidget* popover = shownWindow(QStringLiteral("translationPopover"));
  ASSERT_NE(popover, nullptr);
  EXPECT_TRUE(PickerActivity::translation().isActive());
  popover->close();
  clock.advance(300);
  EXPECT_FALSE(PickerActivity::translation().isActive());
}

}  // namespace

// The item menu names its keys as the Settings window does: Super, never Qt's "Meta".
TEST_F(LanguageToolsWiringTest, TheItemMenuNamesTheSuperKeyAsTheSettingsDo) {
  const ClipboardItemPtr note = text(QStringLiteral("a note to rewrite"));
  history->setClipboardItems({note});
  std::unique_ptr<QMenu> menu(root->itemMenu().build(note, nullptr));
  QStringList shown;
  for (QAction* action : menu->findChildren<QAction*>()) {
    // As the menu draws it: a text with a tab is drawn as it is, else the shortcut follows.
    QString drawn = action->text();
    if (!drawn.contains(QLatin1Char('\t')) && !action->shortcut().isEmpty())
      drawn += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
    shown << drawn;
  }
  EXPECT_FALSE(shown.join(QLatin1Char('\n')).contains(QLatin1String("Meta")))
      << shown.join(QLatin1Char('\n')).toStdString();
  auto* tools = menu->findChild<QAction*>(QStringLiteral("contextmenu.writing.tools"));
  ASSERT_TRUE(tools);
  const QString keys = tools->text().section(QLatin1Char('\t'), 1);
  EXPECT_TRUE(keys == QStringLiteral("Ctrl+Super+A") || keys == QStringLiteral("Super+Ctrl+A"))
      << tools->text().toStdString();
}
