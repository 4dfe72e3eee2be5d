// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "Snippets/SnippetManager.h"
#include "Snippets/SnippetRecords.h"
#include "Support/StoreTestSupport.h"
#include "Ui/Kit/KeyCodes.h"
#include "Ui/Settings/SettingsView.h"
#include "Ui/Settings/SettingsWindowController.h"
#include "Ui/Settings/SnippetsPage.h"
#include "Ui/Snippets/SnippetList.h"
#include "Ui/Snippets/SnippetSheets.h"
#include "Ui/Snippets/SnippetsTabPage.h"

namespace {

class SnippetsPageTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ASSERT_TRUE(loadStack());
    library = std::make_unique<SnippetManager>(*stack, *defaults);
  }
  void TearDown() override {
    if (CreateFolderDialog* dialog = CreateFolderDialog::current()) delete dialog;
    controller.reset();
    library.reset();
    StoreTest::TearDown();
  }

  // The page as the Settings window shows it.
  SnippetsPage& open() {
    SettingsPageServices services;
    services.snippets = library.get();
    controller = std::make_unique<SettingsWindowController>(services);
    controller->showSettingsWindow(std::nullopt, SettingsSection::snippets);
    auto* page = qobject_cast<SnippetsPage*>(controller->view()->page(SettingsSection::snippets));
    EXPECT_NE(page, nullptr);
    return *page;
  }
  QStringList shown(SnippetsPage& page) {
    QStringList titles;
    for (const Snippet& s : page.filteredSnippets()) titles << s.title;
    return titles;
  }

  std::unique_ptr<SnippetManager> library;
  std::unique_ptr<SettingsWindowController> controller;
};

TEST_F(SnippetsPageTest, TheWindowShowsThePageWithItsSettings) {
  defaults->set(QStringLiteral("popupHistoryHotkeyKeyCode"), 9);
  defaults->set(QStringLiteral("popupHistoryHotkeyModifiers"), 1179648);
  SnippetsPage& page = open();
  EXPECT_EQ(controller->view()->selectedSection(), SettingsSection::snippets);
  EXPECT_TRUE(page.emptyState()->isVisibleTo(&page));
  // The tip names the Quick Paste hotkey as it is set.
  EXPECT_TRUE(page.quickPasteTip()->text().contains(KeyCodes::displayText(9, 1179648)))
      << page.quickPasteTip()->text().toStdString();
  EXPECT_FALSE(page.quickPasteTip()->text().contains(QStringLiteral("Option+Z")));
  // The empty state's tip names it too.
  EXPECT_TRUE(page.findChild<QLabel*>(QStringLiteral("snippetsEmptyTip"))->isVisibleTo(&page));
  EXPECT_TRUE(page.findChild<QLabel*>(QStringLiteral("snippetsEmptyTip"))->text().contains(KeyCodes::displayText(9, 1179648)));
  EXPECT_FALSE(page.findChild<QLabel*>(QStringLiteral("snippetsEmptyTip"))->text().contains(QStringLiteral("Option+Z")));

  ASSERT_TRUE(page.historyTabsToggle()->isChecked());
  page.historyTabsToggle()->click();
  EXPECT_FALSE(library->showTabsInHistoryView());
  EXPECT_EQ(defaults->storedValue("showTabsInHistoryView").toBool(), false);

  QAction* custom = nullptr;
  for (QAction* action : page.sortButton()->menu()->actions())
    if (action->text() == QStringLiteral("Custom Order")) custom = action;
  ASSERT_TRUE(custom);
  custom->trigger();
  EXPECT_EQ(library->sortOrder(), SnippetSortOrder::custom);
  EXPECT_EQ(defaults->stringForKey("snippetSortOrder"), QStringLiteral("custom"));
}

TEST_F(SnippetsPageTest, SearchAndFolderChipsFilterAndTheRowActionsChangeTheLibrary) {
  const SnippetFolder general = library->folders().first();
  Snippet mail = SnippetRecords::makeSnippet(QStringLiteral("Mail"));
  mail.content = QStringLiteral("Kind regards");
  mail.tags = {QStringLiteral("work")};
  mail.folderId = general.id;
  Snippet pin = SnippetRecords::makeSnippet(QStringLiteral("PIN"));
  pin.content = QStringLiteral("regards 4711");
  pin.isPrivate = true;
  pin.tags = {QStringLiteral("bank")};
  Snippet files = SnippetRecords::makeSnippet(QStringLiteral("Files"));
  files.fileURLs = QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/srv/Report.pdf"))};
  for (const Snippet& s : {mail, pin, files}) ASSERT_TRUE(library->createSnippet(s).ok);
  library->setSortOrder(SnippetSortOrder::custom);

  SnippetsPage& page = open();
  EXPECT_FALSE(page.emptyState()->isVisibleTo(&page));
  EXPECT_EQ(page.list()->model()->rowCount(), 3);
  const struct {
    const char* query;
    QStringList titles;
  } searches[] = {{"REGARDS", {"Mail"}}, {"work", {"Mail"}}, {"report", {"Files"}},
                  {"4711", {}}, {"bank", {}}, {"pin", {"PIN"}}, {"", {"Mail", "PIN", "Files"}}};
  for (const auto& s : searches) {
    page.searchField()->setText(QString::fromLatin1(s.query));
    EXPECT_EQ(shown(page), s.titles) << s.query;
  }
  page.chip(general.id)->click();
  EXPECT_EQ(shown(page), QStringList({"Mail"}));
  page.chip(std::nullopt)->click();

  page.duplicateSnippet(mail);
  ASSERT_EQ(library->snippets().size(), 4);
  const Snippet copy = library->snippets().last();
  EXPECT_NE(copy.id, mail.id);
  EXPECT_EQ(copy.title, QStringLiteral("Mail Copy"));
  EXPECT_EQ(copy.content, mail.content);
  EXPECT_EQ(copy.folderId, general.id);
  page.toggleEnabled(copy);
  EXPECT_FALSE(library->snippetWithId(copy.id)->isEnabled);
  EXPECT_TRUE(page.dropOnChip(
      QStringLiteral("zelkora-snippet:") + SnippetRecords::uuidString(pin.id), general.id));
  EXPECT_EQ(library->snippetWithId(pin.id)->folderId, general.id);
}

TEST_F(SnippetsPageTest, TheEditFolderWindowStartsAtTheFolderAndSavesItsChanges) {
  const SnippetFolder general = library->folders().first();
  SnippetsPage& page = open();
  page.editFolder(general);
  CreateFolderDialog* dialog = CreateFolderDialog::current();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->nameField()->text(), QStringLiteral("General"));
  EXPECT_TRUE(dialog->findChild<QCheckBox*>(QStringLiteral("folderFillsCircle"))->isChecked());
  QLabel* preview = dialog->findChild<QLabel*>(QStringLiteral("folderPreview"));
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->accessibleDescription(), QStringLiteral("folder"));
  EXPECT_TRUE(dialog->iconCell(QStringLiteral("folder"))->isChecked());
  EXPECT_TRUE(dialog->colourSwatch(QStringLiteral("#007AFF"))->isChecked());
  // An emoji typed into its field becomes the icon, whole; a grid cell takes its place again.
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                  QStringLiteral("\U0001F1E9\U0001F1EA"));
  QApplication::sendEvent(dialog->findChild<QLineEdit*>(QStringLiteral("folderEmoji")), &typed);
  EXPECT_EQ(preview->accessibleDescription(), QStringLiteral("\U0001F1E9\U0001F1EA"));
  EXPECT_FALSE(dialog->iconCell(QStringLiteral("folder"))->isChecked());
  dialog->iconCell(QStringLiteral("star"))->click();
  EXPECT_EQ(preview->accessibleDescription(), QStringLiteral("star"));
  EXPECT_TRUE(dialog->findChild<QLineEdit*>(QStringLiteral("folderEmoji"))->text().isEmpty());
  dialog->colourSwatch(QStringLiteral("#FF9500"))->click();
  dialog->nameField()->setText(QStringLiteral("Everyday"));
  dialog->findChild<QCheckBox*>(QStringLiteral("folderFillsCircle"))->setChecked(false);
  EXPECT_TRUE(dialog->save());
  const SnippetFolder changed = *library->folderWithId(general.id);
  EXPECT_EQ(changed.name, QStringLiteral("Everyday"));
  EXPECT_FALSE(changed.colorFillsCircle);
  EXPECT_EQ(changed.color, QStringLiteral("#FF9500"));
  EXPECT_EQ(changed.icon, QStringLiteral("star"));
  EXPECT_EQ(changed.sortOrder, general.sortOrder);
  EXPECT_EQ(changed.createdAt, general.createdAt);
  // The chip follows.
  EXPECT_EQ(page.chip(general.id)->text(), QStringLiteral("Everyday"));
}

}  // namespace

// Forty folders scroll in their own bar: the page stays as wide as the window, so the title
// row's buttons and the rows stay in view; a folder symbol the program lacks draws a folder.
TEST_F(SnippetsPageTest, ManyFoldersScrollInTheirBarAndAnUnknownSymbolDrawsAFolder) {
  std::optional<QUuid> imported;
  for (int i = 0; i < 40; ++i) {
    SnippetFolder folder;
    folder.id = QUuid::createUuid();
    folder.name = QStringLiteral("Folder number %1").arg(i);
    folder.color = QStringLiteral("#FF9500");
    folder.icon = i == 0 ? QStringLiteral("envelope") : QStringLiteral("folder");
    folder.createdAt = QDateTime::currentDateTimeUtc();
    folder.sortOrder = i + 1;
    ASSERT_TRUE(library->createFolder(folder).ok);
    if (i == 0) imported = folder.id;
  }
  Snippet mail = SnippetRecords::makeSnippet(QStringLiteral("Mail"));
  mail.content = QStringLiteral("Kind regards");
  ASSERT_TRUE(library->createSnippet(mail).ok);
  SnippetsPage& page = open();
  QWidget* window = page.window();
  window->resize(900, 640);
  QApplication::processEvents();
  if (qEnvironmentVariableIsSet("SCREENSHOT_DIR"))
    window->grab().save(qEnvironmentVariable("SCREENSHOT_DIR") + QStringLiteral("/snippets-40-folders.png"));
  const QRect inWindow(QPoint(0, 0), window->size());
  EXPECT_LE(page.width(), window->width());
  for (QWidget* w : {static_cast<QWidget*>(page.sortButton()), static_cast<QWidget*>(page.list())}) {
    const QRect shownAt(w->mapTo(window, QPoint(0, 0)), w->size());
    EXPECT_TRUE(inWindow.contains(shownAt)) << shownAt.x() << "," << shownAt.width();
  }
  auto* bar = page.findChild<QScrollArea*>(QStringLiteral("snippetFolderChips"));
  ASSERT_TRUE(bar);
  EXPECT_GT(bar->horizontalScrollBar()->maximum(), 0);

  // The imported folder's chip draws its symbol box as a folder's would.
  QToolButton* unknown = page.chip(*imported);
  ASSERT_TRUE(unknown);
  const QImage drawn = unknown->grab().toImage();
  const QRect iconBox(8, 0, 12, drawn.height());
  int covered = 0;
  const QColor fill = drawn.pixelColor(2, drawn.height() / 2);
  for (int y = iconBox.top(); y < iconBox.bottom(); ++y)
    for (int x = iconBox.left(); x < iconBox.right(); ++x)
      if (drawn.pixelColor(x, y) != fill) ++covered;
  EXPECT_GT(covered, 10);
}
