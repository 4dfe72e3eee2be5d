// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "Base/UserDefaults.h"
#include "History/HistoryCategories.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/TestEnvironment.h"
#include "Ui/Kit/OverflowMenuRow.h"
#include "Ui/Kit/Popover.h"
#include "Ui/Kit/PopoverHost.h"
#include "Ui/Tray/VaultMenuButton.h"
#include "Vault/VaultStore.h"
#include "Categories/CategoryManager.h"
#include "Ui/Root/BoardsFooterSection.h"
#include "Ui/Root/CategoryFilterDropdown.h"
#include "Ui/Root/FooterBar.h"
#include "Ui/Root/FooterText.h"

namespace {

using F = FooterItemId;

class FooterTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    ClipboardManager& history = makeManager();
    history.setMaxItems(ClipboardManager::kUnlimited);
    defaults.set("showScreenCaptureButtonInFooter", true);  // all eight items
    footer = std::make_unique<FooterBar>(defaults, nullptr, &history, &history.categories(), &vault);
    footer->resize(400, 80);
    footer->onClearHistory = [this] { ++clearRequests; };
    footer->onScreenCapture = [this] { ++captures; };
    footer->rebuild();
    footer->onVaultSaved = [this](const QString& summary) { vaultSummaries << summary; };
    footer->show();
  }
  void TearDown() override {
    footer.reset();
    HistoryTest::TearDown();
  }

  QStringList inlineIds() const {
    QStringList ids;
    for (F item : footer->inlineItems())
      if (!ids.contains(footer->itemControl(item)->objectName()))
        ids << footer->itemControl(item)->objectName();
    return ids;
  }

  UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>()};
  MemoryVaultStore vault;
  std::unique_ptr<FooterBar> footer;
  int clearRequests = 0;
  int captures = 0;
  QStringList vaultSummaries;
};

}  // namespace

TEST_F(FooterTest, RowFitsTheWidthAndTheRestGoesToMoreOptions) {
  footer->setListContentWidth(400);
  EXPECT_EQ(footer->inlineItems().size(), 8);
  EXPECT_TRUE(footer->overflowButton()->isHidden());

  footer->setListContentWidth(250);
  EXPECT_EQ(inlineIds(), QStringList({"footer-pausePlay", "footer-iCloudSync",
                                      "footer-categoryFilter", "footer-vault", "footer-boards"}));
  EXPECT_EQ(footer->overflowItems(), QList<F>({F::screenCapture, F::clearHistory, F::quit}));
  EXPECT_FALSE(footer->overflowButton()->isHidden());

  // The stored order decides; a repeated item shows once.
  FooterItems::saveOrder(defaults, {F::quit, F::quit, F::vault});
  footer->setListContentWidth(400);
  EXPECT_EQ(inlineIds().mid(0, 2), QStringList({"footer-quit", "footer-vault"}));

  // Every control can be named by a screen reader.
  for (F item : footer->inlineItems())
    EXPECT_FALSE(footer->itemControl(item)->accessibleName().isEmpty())
        << FooterItems::rawValue(item).toStdString();

  // A width that changes neither what fits nor the spacing keeps the row's controls as they are
  // (the window's first show hands on a width or two); one that does makes them again.
  QWidget* vault = footer->itemControl(F::vault);
  footer->setListContentWidth(430);
  EXPECT_EQ(footer->itemControl(F::vault), vault);
  footer->setListContentWidth(290);
  EXPECT_EQ(footer->inlineItems().size(), 6);
  EXPECT_NE(footer->itemControl(F::vault), vault);
}

TEST_F(FooterTest, ShapesByTabDockAndSwitches) {
  footer->setListContentWidth(400);
  footer->setSelectedTab(MenuTab::snippets);
  EXPECT_EQ(footer->visibleItems(), QList<F>({F::cloudSync, F::screenCapture}));
  defaults.set("isCloudKitSyncEnabled", false);
  defaults.set("showScreenCaptureButtonInFooter", false);
  EXPECT_TRUE(footer->visibleItems().isEmpty());
  EXPECT_TRUE(footer->isHidden()) << "no items, no footer, not even the chevron";

  footer->setSelectedTab(MenuTab::history);
  EXPECT_FALSE(footer->isHidden());
  defaults.set("copyHistoryDockPosition", "bottom");
  EXPECT_FALSE(footer->edgeMenuButton()->isHidden());
  EXPECT_TRUE(footer->chevronButton()->isHidden());
  EXPECT_GE(footer->minimumHeight(), 24);

  defaults.set("copyHistoryDockPosition", "right");
  footer->chevronButton()->click();
  EXPECT_FALSE(defaults.boolValue("isFooterExpanded").value());
  EXPECT_EQ(footer->chevronButton()->accessibleName(), "Show footer");
  EXPECT_GE(footer->minimumHeight(), 26);
}

TEST_F(FooterTest, ClearHistoryNeedsAnUnpinnedItemAndVaultSavesEverything) {
  footer->setListContentWidth(400);
  manager->setClipboardItems({text("pinned", 1, true)});
  EXPECT_FALSE(footer->itemControl(F::clearHistory)->isEnabled());
  manager->setClipboardItems({text("pinned", 1, true), text("a", 2)});
  auto* clear = qobject_cast<QToolButton*>(footer->itemControl(F::clearHistory));
  ASSERT_TRUE(clear);
  EXPECT_TRUE(clear->isEnabled());
  clear->click();
  EXPECT_EQ(clearRequests, 1);

  // The vault menu offers the selection it reads as it opens.
  footer->setSelectedItemIds({manager->clipboardItems()[0]->id()});
  auto* vaultButton = qobject_cast<VaultMenuButton*>(footer->itemControl(F::vault));
  ASSERT_TRUE(vaultButton);
  vaultButton->click();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    return vaultButton->host()->popover() && vaultButton->host()->popover()->isVisible();
  }));
  OverflowMenuRow* saveSelected =
      vaultButton->host()->popover()->content()->findChild<OverflowMenuRow*>("vault-saveSelected");
  ASSERT_TRUE(saveSelected);
  EXPECT_EQ(saveSelected->entry().subtitle, QStringLiteral("1"));
  EXPECT_FALSE(saveSelected->entry().isDisabled);
  vaultButton->setShowingPopover(false);

  // The vault row of More options saves the whole history, selection or not.
  footer->setListContentWidth(120);
  ASSERT_TRUE(footer->overflowItems().contains(F::vault));
  footer->overflowButton()->click();
  ASSERT_TRUE(TestEnvironment::waitUntil([this] {
    return footer->overflowHost()->popover() && footer->overflowHost()->popover()->isVisible();
  }));
  OverflowMenuRow* vaultRow = footer->overflowHost()->popover()->content()->findChild<OverflowMenuRow*>(
      "footer-overflow-vault");
  ASSERT_TRUE(vaultRow);
  vaultRow->click();
  EXPECT_FALSE(footer->isOverflowShowing());
  ASSERT_TRUE(TestEnvironment::waitUntil([this] { return !vaultSummaries.isEmpty(); }));
  EXPECT_EQ(vaultSummaries.last(), "2 saved");
}

// The switch shows the capture only where one can start: the row, More options and the
// edge-docked menu all leave it out while nothing can capture the screen.
TEST_F(FooterTest, ScreenCaptureOnlyWhereACaptureCanStart) {
  footer->setListContentWidth(400);
  auto* capture = qobject_cast<QToolButton*>(footer->itemControl(F::screenCapture));
  ASSERT_TRUE(capture);
  capture->click();
  EXPECT_EQ(captures, 1);

  footer->onScreenCapture = nullptr;
  footer->rebuild();
  EXPECT_FALSE(footer->visibleItems().contains(F::screenCapture));
  EXPECT_EQ(footer->itemControl(F::screenCapture), nullptr);
  footer->setListContentWidth(120);
  EXPECT_FALSE(footer->overflowItems().contains(F::screenCapture));
  defaults.set("copyHistoryDockPosition", "bottom");
  QMenu* menu = footer->edgeMenuButton()->menu();
  emit menu->aboutToShow();
  QStringList titles;
  for (QAction* action : menu->actions()) titles << action->text();
  EXPECT_TRUE(titles.contains("Quit")) << titles.join(", ").toStdString();
  EXPECT_FALSE(titles.contains("Capture Screen Text")) << titles.join(", ").toStdString();
}

// The edge-docked menu: its entries in order ("|" a separator) by tab, sync and switches.
TEST_F(FooterTest, EdgeDockedMenuEntriesFollowTheTabAndTheSwitches) {
  defaults.set("copyHistoryDockPosition", "top");
  manager->setClipboardItems({text("a", 1)});
  QMenu* menu = footer->edgeMenuButton()->menu();
  const auto entries = [menu] {
    emit menu->aboutToShow();
    QStringList titles;
    for (QAction* action : menu->actions())
      titles << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return titles.join(QLatin1Char(','));
  };
  const QString views = "List View,Studio View,Collections View,|";
  EXPECT_EQ(entries(), views + ",Sync Now,|,Clipboard Vault,|,Clear History,|,"
                               "Capture Screen Text,Disable Zelkora,Quit");
  footer->togglePausePlay();
  defaults.set("showClearHistoryInFooter", false);  // its separator goes with it
  defaults.set("isCloudKitSyncEnabled", false);     // the one after the views stays
  EXPECT_EQ(entries(), views + ",|,Clipboard Vault,|,Capture Screen Text,Enable Zelkora,Quit");
  footer->setSelectedTab(MenuTab::snippets);
  EXPECT_EQ(entries(), views);

  // The vault submenu: Save All (not on an empty history), the text switch, the folder.
  footer->setSelectedTab(MenuTab::history);
  emit menu->aboutToShow();
  QMenu* vaultMenu = nullptr;
  for (QAction* action : menu->actions())
    if (action->menu()) vaultMenu = action->menu();
  ASSERT_TRUE(vaultMenu);
  QList<QAction*> vaultActions = vaultMenu->actions();
  ASSERT_EQ(vaultActions.size(), 4);
  EXPECT_EQ(vaultActions[0]->text(), "Save All to Vault");
  EXPECT_TRUE(vaultActions[0]->isEnabled());
  EXPECT_TRUE(vaultActions[1]->isChecked());
  vaultActions[1]->trigger();
  EXPECT_FALSE(vault.saveTextItems());
  EXPECT_TRUE(vaultActions[2]->isSeparator());
  EXPECT_FALSE(vaultActions[3]->isEnabled()) << "a vault in memory has no folder to show";
  manager->setClipboardItems({});
  emit menu->aboutToShow();
  for (QAction* action : menu->actions())
    if (action->menu()) {
      EXPECT_FALSE(action->menu()->actions()[0]->isEnabled());
    }
}

TEST(FooterText, RelativeTimesAndStatus) {
  const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000);
  struct Row {
    qint64 secondsAgo;
    QString text;
  };
  for (const Row& row : {Row{59, "Just now"}, Row{-30, "Just now"}, Row{61, "1m ago"},
                         Row{3599, "59m ago"}, Row{3600, "1h ago"}, Row{86399, "23h ago"}})
    EXPECT_EQ(FooterText::relativeSyncTimeText(now.addSecs(-row.secondsAgo), now), row.text)
        << row.secondsAgo;
  EXPECT_EQ(FooterText::relativeSyncTimeText(now.addSecs(-86400), now),
            QLocale().toString(now.addSecs(-86400), QLocale::ShortFormat));

  EXPECT_EQ(FooterText::cloudStatusText(true, {SyncResult::Kind::error, "x"}, now, now),
            "🔄 Syncing clipboard items...");
  EXPECT_EQ(FooterText::cloudStatusText(false, {}, std::nullopt, now),
            "Sync ⚪ Not synced yet\n\nClick to sync now");
  EXPECT_EQ(FooterText::cloudStatusText(false, {SyncResult::Kind::error, ""},
                                         now.addSecs(-120), now),
            "Sync ❌ Error: \nLast sync: 2m ago\n\nClick to sync now");
}

// A reader would name every emoji of the tooltip ("white circle"); it hears the words alone.
TEST(FooterText, TheSpokenStatusHasNoPicturesAndItsLinesAreSentences) {
  const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000);
  const std::pair<QString, QString> rows[] = {
      {FooterText::cloudStatusText(false, {}, std::nullopt, now),
       "Sync Not synced yet. Click to sync now"},
      {FooterText::cloudStatusText(false, {SyncResult::Kind::success, ""}, now.addSecs(-120), now),
       "Sync Ready. Last sync: 2m ago. Click to sync now"},
      {FooterText::cloudStatusText(true, {}, std::nullopt, now), "Syncing clipboard items..."},
      {QStringLiteral("A ❤️ B\u200D"), "A B"},
  };
  for (const auto& [tip, spoken] : rows)
    EXPECT_EQ(FooterText::spokenText(tip).toStdString(), spoken.toStdString()) << tip.toStdString();
}

TEST(FooterText, SyncErrorsNeverShowConnectionsOrCredentials) {
  struct Row {
    QString message;
    QStringList hidden;
    QString kept;
  };
  const Row rows[] = {
      {"could not connect to postgres://clips:hunter2@db.example.org:5432/history",
       {"hunter2", "clips:", "db.example.org"}, "could not connect to"},
      {"connection failed: host=db.example.org port=5432 user=clips password='s3 cret' "
       "dbname=history",
       {"db.example.org", "5432", "clips", "s3 cret", "history"}, "connection failed"},
      {"FATAL: password authentication failed for user \"clips\" (token: abc123)",
       {"abc123"}, "password authentication failed"},
      {"No network connection", {}, "No network connection"},
  };
  for (const Row& row : rows) {
    const QString shown = FooterText::sanitizedSyncError(row.message);
    for (const QString& secret : row.hidden)
      EXPECT_FALSE(shown.contains(secret)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(row.kept)) << shown.toStdString();
  }
  const QString tip = FooterText::cloudStatusText(
      false, {SyncResult::Kind::error, "postgres://u:pw@h/db"}, std::nullopt, QDateTime());
  EXPECT_FALSE(tip.contains("pw@h"));
}

TEST_F(FooterTest, BoardsSectionListsSwitchesAndCreatesBoards) {
  int selectionsCleared = 0;
  footer->clearSelection = [&] { ++selectionsCleared; };
  footer->setListContentWidth(400);
  manager->setClipboardItems({text("pinned", 1, true), text("a", 2)});
  qobject_cast<QToolButton*>(footer->itemControl(F::boards))->click();
  auto* section = qobject_cast<BoardsFooterSection*>(footer->boardsSection());
  ASSERT_TRUE(section);
  ASSERT_EQ(section->rows().size(), 1);
  EXPECT_EQ(section->rows()[0]->text(), "All");
  EXPECT_EQ(section->rows()[0]->count(), 2) << "pinned items count";
  EXPECT_TRUE(section->rows()[0]->isActive());
  EXPECT_FALSE(section->rows()[0]->acceptDrops()) << "All takes no drops";

  // Only spaces: nothing is made and the row stays open with the text.
  section->createButton()->click();
  QTest::keyClicks(section->nameField(), "   ");
  QTest::keyClick(section->nameField(), Qt::Key_Return);
  EXPECT_TRUE(section->isCreating());
  EXPECT_EQ(section->nameField()->text(), "   ");
  EXPECT_EQ(selectionsCleared, 0);
  // The plus button again empties the field.
  section->createButton()->click();
  EXPECT_EQ(section->nameField()->text(), "");

  manager->categories().createClipboardBoard("Work");
  section->setCreating(true);
  QTest::keyClicks(section->nameField(), "work");
  QTest::keyClick(section->nameField(), Qt::Key_Return);
  EXPECT_FALSE(section->isCreating());
  EXPECT_EQ(selectionsCleared, 1);
  ASSERT_EQ(section->rows().size(), 3);
  EXPECT_EQ(section->rows()[2]->text(), "work 2");
  EXPECT_TRUE(section->rows()[2]->isActive());
  EXPECT_EQ(section->rows()[2]->count(), 0);
  EXPECT_TRUE(section->rows()[2]->acceptDrops());

  section->rows()[0]->click();
  EXPECT_EQ(manager->activeClipboardBoardID(), std::nullopt);
  EXPECT_EQ(selectionsCleared, 2);
  EXPECT_TRUE(section->rows()[0]->isActive());
}

// A copy, a sync or the capture switch changes one control; the others stay as they are (a
// popover open on one of them stays open).
TEST_F(FooterTest, AChangeOfTheManagersRemakesOnlyItsOwnControl) {
  footer->setListContentWidth(400);
  manager->setClipboardItems({text("pinned", 1, true)});
  QMap<F, QWidget*> before;
  for (F item : footer->inlineItems()) before[item] = footer->itemControl(item);
  ASSERT_TRUE(before.contains(F::vault) && before.contains(F::pausePlay));
  EXPECT_FALSE(before[F::clearHistory]->isEnabled());

  manager->setClipboardItems({text("pinned", 1, true), text("new copy", 2)});
  for (F item : footer->inlineItems())
    EXPECT_EQ(footer->itemControl(item), before[item]) << FooterItems::rawValue(item).toStdString();
  EXPECT_TRUE(footer->itemControl(F::clearHistory)->isEnabled());

  manager->setIsEnabled(false);
  TestEnvironment::processEvents();
  EXPECT_NE(footer->itemControl(F::pausePlay), before[F::pausePlay]);
  EXPECT_EQ(footer->itemControl(F::pausePlay)->accessibleName(), "Enable Zelkora");
  EXPECT_EQ(footer->itemControl(F::vault), before[F::vault]);
  EXPECT_LT(footer->itemControl(F::pausePlay)->geometry().x(),
            footer->itemControl(F::vault)->geometry().x())
      << "in its place in the row";
  manager->setIsEnabled(true);
}

TEST_F(FooterTest, TheCategoryFilterListsTheCategoriesOfTheMomentItOpens) {
  CategoryFilterDropdown dropdown(manager.get(), &manager->categories());
  QMenu* menu = dropdown.menu();
  ASSERT_TRUE(menu);
  const auto opened = [&] {
    menu->popup(QPoint(0, 0));
    TestEnvironment::processEvents();
    QStringList names;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) names << action->text();
    menu->hide();
    TestEnvironment::processEvents();
    return names;
  };
  CategoryManager& categories = manager->categoryManager();
  QStringList expected{QStringLiteral("All Categories")};
  for (const Category& c : categories.visibleCategories())
    if (c.type == CategoryType::smart) expected << c.name;
  EXPECT_EQ(opened(), expected);

  // A category made after the button: there the next time the menu opens.
  const QList<Category> before = categories.categories();
  Category recipes;
  recipes.id = QUuid::createUuid();
  recipes.name = QStringLiteral("Recipes");
  categories.setCategories(before + QList<Category>{recipes});
  EXPECT_EQ(opened(), expected + QStringList{QStringLiteral("Recipes")});
  categories.setCategories(before);
}
