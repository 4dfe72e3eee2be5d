// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QSet>
#include <QTest>
#include <QDir>
#include <QWheelEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "Support/Fakes/InMemorySnippetLibrary.h"
#include "Base/UserDefaults.h"
#include "Platform/PasteboardItem.h"
#include "Platform/PasteboardType.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/TestEnvironment.h"
#include "Ui/Kit/ChipScrollRow.h"
#include "Ui/Kit/FolderIcon.h"
#include "Ui/QuickPaste/QuickPasteFolders.h"
#include "Ui/QuickPaste/QuickPasteTabBar.h"
#include "Ui/QuickPaste/QuickPasteView.h"

namespace {

// The panel with the snippet library's tabs: a real history, an in-memory library, and the
// folder picker and vault given by the test.
class QuickPastePanelTabsTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    Pasteboard::setGeneral(&pasteboard);
    SnippetLibrary::setShared(&library);
  }
  void TearDown() override {
    view.reset();
    SnippetLibrary::setShared(nullptr);
    Pasteboard::setGeneral(nullptr);
    HistoryTest::TearDown();
  }
  QuickPasteView& makeView(const ClipboardItemList& items) {
    ClipboardManager& history = makeManager();
    history.setClipboardItems(items);
    QuickPasteView::Services services;
    services.copyItem = [this](const ClipboardItemPtr& item) {
      copied.append(item);
      return true;
    };
    services.sendPaste = [this] { ++pastes; };
    services.returnFocus = [this] { ++focusReturns; };
    services.chooseFolder = [this](const QString&, const QString&) { return chosenFolder; };
    services.vaultFiles = [this] { return vault; };
    view = std::make_unique<QuickPasteView>(&history, std::move(services));
    view->handleAppear();
    return *view;
  }
  // The shown folder tab's listing, which runs off the GUI thread, has come back.
  static void listed(QuickPasteView& panel) {
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !panel.isListingFiles(); }));
  }
  Snippet snippet(const QString& title, const QString& content, std::optional<QUuid> folder = {}) {
    Snippet s;
    s.id = QUuid::createUuid();
    s.title = title;
    s.content = content;
    s.folderId = folder;
    EXPECT_TRUE(library.createSnippet(s).ok);
    return s;
  }
  static QString makeFile(const QDir& dir, const QString& name) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    return file.fileName();
  }

  MemoryPasteboard pasteboard;
  InMemorySnippetLibrary library;
  std::unique_ptr<QuickPasteView> view;
  ClipboardItemList copied;
  int pastes = 0;
  int focusReturns = 0;
  QString chosenFolder;
  QList<QUrl> vault;
};

// Whether the file tab has its folder: its folder button offers to change it.
bool folderAccessible(const QuickPasteView& panel) {
  const auto* button = panel.findChild<QPushButton*>(QStringLiteral("QuickPasteFolderButton"));
  return button && button->text() == QStringLiteral("Change Folder");
}

}  // namespace

TEST_F(QuickPastePanelTabsTest, HomeAndEndWalkTheTabsOnlyWhileTheyAreShown) {
  library.setShowTabsInHistoryView(false);
  // A stored folder tab does not show while the tabs are hidden.
  UserDefaults::standard().set(QStringLiteral("quickPasteSelectedTab"), QStringLiteral("Pictures"));
  QuickPasteView& panel = makeView({text("alpha", 1)});
  EXPECT_TRUE(panel.findChild<QuickPasteTabBar*>()->isHidden());
  EXPECT_FALSE(panel.handleKeyPress(Qt::Key_Home, {}));
  // The snippets changing while the tabs are hidden bring the history back.
  snippet(QStringLiteral("Sig"), QStringLiteral("Regards"));
  EXPECT_EQ(panel.selectedTab(), PopupMenuTab::history);

  library.setShowTabsInHistoryView(true);
  EXPECT_FALSE(panel.findChild<QuickPasteTabBar*>()->isHidden());
  EXPECT_TRUE(panel.handleKeyPress(Qt::Key_Home, {}));
  EXPECT_EQ(panel.selectedTab(), PopupMenuTab::pictures);
  EXPECT_EQ(UserDefaults::standard().stringForKey(QStringLiteral("quickPasteSelectedTab")),
            QStringLiteral("Pictures"));
  EXPECT_TRUE(panel.handleKeyPress(Qt::Key_End, {}));
  EXPECT_EQ(panel.selectedTab(), PopupMenuTab::history);
  // With something typed they move the search field's caret, and the tab stays.
  panel.searchField()->setText(QStringLiteral("al"));
  EXPECT_FALSE(panel.handleKeyPress(Qt::Key_Home, {}));
  EXPECT_FALSE(panel.handleKeyPress(Qt::Key_End, {}));
  EXPECT_EQ(panel.selectedTab(), PopupMenuTab::history);
  panel.searchField()->clear();
  // Escape closes the panel and gives the keyboard back to the program before it, once.
  EXPECT_EQ(focusReturns, 0);
  EXPECT_TRUE(panel.handleKeyPress(Qt::Key_Escape, {}));
  EXPECT_EQ(focusReturns, 1);
  // A stored name in another letter case is no tab: History.
  UserDefaults::standard().set(QStringLiteral("quickPasteSelectedTab"), QStringLiteral("snippets"));
  view.reset();
  EXPECT_EQ(makeView({}).selectedTab(), PopupMenuTab::history);
}

TEST_F(QuickPastePanelTabsTest, TheSnippetsTabFiltersByFolderAndSearchAndTheDigitsStillPasteHistoryRows) {
  SnippetFolder work{QUuid::createUuid(), QStringLiteral("Work"), QStringLiteral("#FF0000"),
                     QStringLiteral("folder")};
  ASSERT_TRUE(library.createFolder(work).ok);
  const Snippet signature = snippet(QStringLiteral("Signature"), QStringLiteral("Best regards"), work.id);
  Snippet address = snippet(QStringLiteral("Address"), QStringLiteral("1 Main Street"));
  address.hotkey = QStringLiteral(";addr");
  library.updateSnippet(address);
  const ClipboardItemPtr first = text("first row", 1);
  QuickPasteView& panel = makeView({first});
  panel.selectTab(PopupMenuTab::snippets);
  EXPECT_EQ(panel.filteredSnippetIds().size(), 2);
  panel.setSnippetFolder(work.id);
  EXPECT_EQ(panel.filteredSnippetIds(), QList<QUuid>{signature.id});
  panel.setSnippetFolder(std::nullopt);
  panel.searchField()->setText(QStringLiteral(";ADDR"));
  EXPECT_EQ(panel.filteredSnippetIds(), QList<QUuid>{address.id});
  EXPECT_EQ(panel.snippetList()->count(), 1);

  // A snippet pastes through the library's write.
  panel.pasteSnippet(address.id);
  clock.advance(QuickPasteView::kPasteDelayMs);
  EXPECT_EQ(pastes, 1);
  EXPECT_EQ(pasteboard.pasteboardItems().value(0).dataForType(PasteboardType::string),
            QByteArray("1 Main Street"));
  // With the library off nothing is written and no key is sent.
  library.setEnabled(false);
  panel.pasteSnippet(address.id);
  clock.advance(1000);
  EXPECT_EQ(pastes, 1);

  // The digits act on the history rows on every tab.
  panel.searchField()->clear();
  EXPECT_TRUE(panel.handleKeyPress(Qt::Key_1, {}));
  ASSERT_EQ(copied.size(), 1);
  EXPECT_EQ(copied[0], first);
}

TEST_F(QuickPastePanelTabsTest, AFolderTabListsTheNewestFiftyFilesAndPastesOneAsAFile) {
  QTemporaryDir folder;
  const QDir dir(folder.path());
  for (int i = 0; i < 55; ++i) makeFile(dir, QStringLiteral("file-%1.txt").arg(i));
  makeFile(dir, QStringLiteral(".hidden"));
  dir.mkdir(QStringLiteral("sub"));
  QuickPasteFolders::setFolderPath(PopupMenuTab::downloads, folder.path(), UserDefaults::standard());
  QuickPasteView& panel = makeView({});
  panel.selectTab(PopupMenuTab::downloads);
  listed(panel);
  ASSERT_TRUE(folderAccessible(panel));
  EXPECT_EQ(panel.shownFiles().size(), QuickPasteFolders::kFolderLimit);
  for (const QUrl& url : panel.shownFiles()) {
    EXPECT_FALSE(url.fileName().startsWith('.'));
    EXPECT_NE(url.fileName(), QStringLiteral("sub"));
  }
  panel.searchField()->setText(QStringLiteral("FILE-5"));
  for (const QUrl& url : panel.shownFiles()) EXPECT_TRUE(url.fileName().startsWith("file-5"));

  panel.pasteFile(panel.shownFiles().first());
  clock.advance(QuickPasteView::kPasteDelayMs);
  EXPECT_EQ(pastes, 1);
  EXPECT_EQ(QUrl::fromEncoded(*pasteboard.pasteboardItems().value(0).dataForType(PasteboardType::fileURL)),
            panel.shownFiles().first());

  // A folder that is gone asks for one; the chosen folder becomes the tab's.
  QuickPasteFolders::setFolderPath(PopupMenuTab::desktop, folder.path() + "/gone", UserDefaults::standard());
  panel.searchField()->clear();
  panel.selectTab(PopupMenuTab::desktop);
  listed(panel);
  EXPECT_FALSE(folderAccessible(panel));
  chosenFolder = folder.path();
  const auto buttons = panel.findChildren<QPushButton*>();
  for (QPushButton* button : buttons)
    if (button->text().startsWith(QStringLiteral("Select"))) button->click();
  listed(panel);
  EXPECT_TRUE(folderAccessible(panel));
  EXPECT_EQ(QuickPasteFolders::folderPath(PopupMenuTab::desktop, UserDefaults::standard()),
            folder.path());

  // The vault lists what its source gives.
  vault = {QUrl::fromLocalFile(QStringLiteral("/vault/a.pdf"))};
  panel.selectTab(PopupMenuTab::vault);
  listed(panel);
  EXPECT_EQ(panel.shownFiles(), vault);
}

TEST_F(QuickPastePanelTabsTest, AddedFoldersAreStoredOncePerNameAndAnUnreadableListIsKeptAside) {
  UserDefaults& defaults = UserDefaults::standard();
  const QByteArray unreadable = R"([{"id":"not a uuid","name":"Old"}])";
  defaults.set(Settings::quickPasteCustomFolders.key(), unreadable);
  QTemporaryDir folder;
  QuickPasteView& panel = makeView({});
  EXPECT_TRUE(panel.customFolders().isEmpty());
  EXPECT_EQ(defaults.dataValue(QuickPasteFolders::kUnreadableCustomFoldersKey), unreadable);

  ASSERT_TRUE(panel.appendCustomFolder(folder.path()));
  EXPECT_FALSE(panel.appendCustomFolder(folder.path()));
  ASSERT_EQ(panel.customFolders().size(), 1);
  EXPECT_EQ(panel.selectedCustomFolderId(), panel.customFolders()[0].id);
  // The new list did not replace the one kept aside.
  EXPECT_EQ(defaults.dataValue(QuickPasteFolders::kUnreadableCustomFoldersKey), unreadable);
  const std::optional<QList<CustomFolder>> stored =
      QuickPasteFolders::decode(*defaults.dataValue(Settings::quickPasteCustomFolders.key()));
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, panel.customFolders());

  // The selection survives a reopening; a removed folder takes it along.
  view.reset();
  QuickPasteView& again = makeView({});
  EXPECT_EQ(again.selectedCustomFolderId(), again.customFolders()[0].id);
  again.removeCustomFolder(again.customFolders()[0].id);
  EXPECT_FALSE(again.selectedCustomFolderId());
  EXPECT_TRUE(again.customFolders().isEmpty());

  // A record missing one of its keys fails the whole list.
  EXPECT_FALSE(QuickPasteFolders::decode(
      R"([{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"a","icon":"folder"}])"));
  CustomFolder a{QUuid::createUuid(), "a", "folder", "/tmp/a"};
  CustomFolder b = a;
  b.name = "b";
  EXPECT_FALSE(a == b);
}

TEST_F(QuickPastePanelTabsTest, APrivateSnippetsTextIsNeitherSearchedNorShown) {
  Snippet secret = snippet(QStringLiteral("Bank"), QStringLiteral("IBAN DE44 5001"));
  secret.isPrivate = true;
  library.updateSnippet(secret);
  QuickPasteView& panel = makeView({});
  panel.selectTab(PopupMenuTab::snippets);
  ASSERT_EQ(panel.snippetList()->count(), 1);
  EXPECT_FALSE(panel.snippetList()->item(0)->text().contains(QStringLiteral("IBAN")));
  panel.searchField()->setText(QStringLiteral("iban"));
  EXPECT_TRUE(panel.filteredSnippetIds().isEmpty());
  panel.searchField()->setText(QStringLiteral("bank"));
  EXPECT_EQ(panel.filteredSnippetIds(), QList<QUuid>{secret.id});
}

TEST_F(QuickPastePanelTabsTest, TheTabRowShowsEveryTabWholeScrollsSidewaysAndKeepsTheSelectedOneInView) {
  library.setShowTabsInHistoryView(true);
  QTemporaryDir folder;
  QuickPasteView& panel = makeView({text("alpha", 1)});
  ASSERT_TRUE(panel.appendCustomFolder(folder.path()));
  panel.selectTab(PopupMenuTab::history);
  panel.show();
  QApplication::processEvents();
  QuickPasteTabBar* bar = panel.findChild<QuickPasteTabBar*>();
  const QList<QuickPasteTabButton*> buttons = bar->buttons();
  // Seven built-in tabs, the added folder and the add button, each as wide as its label.
  ASSERT_EQ(buttons.size(), 9);
  QStringList titles;
  for (QuickPasteTabButton* button : buttons) {
    titles << button->text();
    EXPECT_EQ(button->size(), button->sizeHint()) << button->text().toStdString();
  }
  EXPECT_EQ(titles.mid(0, 7), (QStringList{"History", "Snippets", "Vault", "Downloads", "Desktop",
                                           "Documents", "Pictures"}));
  EXPECT_EQ(buttons.last()->accessibleName(), QStringLiteral("Add custom folder"));
  // The row is exactly as tall as a tab and its padding: no empty band under it.
  EXPECT_EQ(bar->height(), buttons.first()->height() + 2 * QuickPasteTabBar::kVerticalPadding);
  EXPECT_EQ(bar->width(), panel.width());
  // The tabs are wider than the panel: the row scrolls instead of cutting a tab off.
  ASSERT_GT(bar->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(bar->scrollPosition(), 0);
  const auto wholeInView = [bar](QWidget* button) {
    const QRect inViewport(button->mapTo(bar->viewport(), QPoint(0, 0)), button->size());
    return bar->viewport()->rect().contains(inViewport);
  };
  EXPECT_TRUE(wholeInView(buttons[0]));
  EXPECT_FALSE(wholeInView(buttons[6]));

  // The keyboard moves to the last tab: the row follows it.
  EXPECT_TRUE(panel.handleKeyPress(Qt::Key_Home, {}));
  ASSERT_EQ(panel.selectedTab(), PopupMenuTab::pictures);
  QApplication::processEvents();
  const QList<QuickPasteTabButton*> after = bar->buttons();
  EXPECT_TRUE(after[6]->isSelected());
  EXPECT_TRUE(wholeInView(after[6]));

  // A turn of the mouse wheel moves the row sideways, back to the start and no further.
  QWheelEvent up(QPointF(20, 10), bar->mapToGlobal(QPointF(20, 10)), QPoint(), QPoint(0, 120 * 20),
                 Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(bar->viewport(), &up);
  EXPECT_EQ(bar->scrollPosition(), 0);
  QWheelEvent down(QPointF(20, 10), bar->mapToGlobal(QPointF(20, 10)), QPoint(), QPoint(0, -120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(bar->viewport(), &down);
  EXPECT_GT(bar->scrollPosition(), 0);

  // A click on a tab selects it; a custom folder tab is then the only one drawn selected.
  after[7]->click();
  EXPECT_EQ(panel.selectedCustomFolderId(), panel.customFolders()[0].id);
  int selected = 0;
  for (QuickPasteTabButton* button : bar->buttons()) selected += button->isSelected() ? 1 : 0;
  EXPECT_EQ(selected, 1);
  EXPECT_TRUE(bar->buttons()[7]->isSelected());
}

// The tabs beyond the panel's edge are reached with a click: an arrow shows at each end that hides
// tabs, and each click brings the next hidden tab wholly into view, to the last and back.
TEST_F(QuickPastePanelTabsTest, TheArrowsAtTheRowsEndsReachEveryTab) {
  library.setShowTabsInHistoryView(true);
  QuickPasteView& panel = makeView({text("alpha", 1)});
  panel.selectTab(PopupMenuTab::history);
  panel.show();
  QApplication::processEvents();
  QuickPasteTabBar* bar = panel.findChild<QuickPasteTabBar*>();
  ASSERT_GT(bar->horizontalScrollBar()->maximum(), 0);
  ChipScrollArrow* back = bar->backArrow();
  ChipScrollArrow* forward = bar->forwardArrow();
  EXPECT_FALSE(back->isVisible());
  ASSERT_TRUE(forward->isVisible());
  const auto clear = [bar, forward, back](QWidget* button) {
    QRect free = bar->viewport()->rect();
    if (back->isVisible()) free.setLeft(back->geometry().right() + 1);
    if (forward->isVisible()) free.setRight(forward->geometry().left() - 1);
    const QRect at(button->mapTo(bar->viewport(), QPoint(0, 0)), button->size());
    return free.contains(at);
  };
  const QList<QuickPasteTabButton*> buttons = bar->buttons();
  QSet<QuickPasteTabButton*> reached;
  for (QuickPasteTabButton* button : buttons)
    if (clear(button)) reached.insert(button);
  for (int clicks = 0; clicks < buttons.size() && forward->isVisible(); ++clicks) {
    QTest::mouseClick(forward, Qt::LeftButton);
    for (QuickPasteTabButton* button : buttons)
      if (clear(button)) reached.insert(button);
  }
  EXPECT_FALSE(forward->isVisible());
  EXPECT_EQ(bar->scrollPosition(), bar->horizontalScrollBar()->maximum());
  EXPECT_TRUE(back->isVisible());
  for (QuickPasteTabButton* button : buttons)
    if (clear(button)) reached.insert(button);
  // Every tab was once in view, clear of the arrows.
  for (QuickPasteTabButton* button : buttons)
    EXPECT_TRUE(reached.contains(button)) << button->accessibleName().toStdString();
  for (int clicks = 0; clicks < buttons.size() && back->isVisible(); ++clicks)
    QTest::mouseClick(back, Qt::LeftButton);
  EXPECT_EQ(bar->scrollPosition(), 0);
  EXPECT_FALSE(back->isVisible());
}

TEST(QuickPasteFolderIconTest, OnlyDotlessNamesOutsideTheSymbolListAreEmoji) {
  struct Case {
    const char* icon;
    bool emoji;
  };
  const Case cases[] = {{"", false},        {"folder", false},    {"tray.2", false},
                        {"exclamationmark.triangle", false},      {"star.fill", false},
                        {"\xF0\x9F\x93\x81", true},               {"sparkles", true}};
  EXPECT_EQ(FolderIcon::builtInIconNames().size(), 53);
  for (const Case& c : cases)
    EXPECT_EQ(FolderIcon::isEmojiIcon(QString::fromUtf8(c.icon)), c.emoji) << c.icon;
}

TEST_F(QuickPastePanelTabsTest, TheFolderChipsGetArrowsFromTheFourthChipThatStepTwoAtATime) {
  QuickPasteView& panel = makeView({text("row", 1)});
  panel.selectTab(PopupMenuTab::snippets);
  const auto row = [&] {
    return panel.findChild<ChipScrollRow*>(QStringLiteral("QuickPasteSnippetFolders"));
  };
  ASSERT_NE(row(), nullptr);
  const auto addFolder = [&](const char* name) {
    SnippetFolder folder{QUuid::createUuid(), QString::fromLatin1(name), QStringLiteral("#00AA00"),
                         QStringLiteral("folder")};
    ASSERT_TRUE(library.createFolder(folder).ok);
    panel.selectTab(PopupMenuTab::history);
    panel.selectTab(PopupMenuTab::snippets);
  };
  addFolder("One");
  addFolder("Two");
  // "All" and two folders: three chips, no arrows.
  EXPECT_FALSE(row()->arrowsShown());
  addFolder("Three");
  addFolder("Four");
  ASSERT_TRUE(row()->arrowsShown());
  EXPECT_NE(row()->chipWithId(4), nullptr);
  // Forward 0 → 2 → 4, then nothing; back 4 → 2 → 0. Selecting nothing on the way.
  QList<int> seen;
  for (int i = 0; i < 3; ++i) {
    row()->forwardArrow()->click();
    seen << row()->scrollIndex();
  }
  for (int i = 0; i < 3; ++i) {
    row()->backArrow()->click();
    seen << row()->scrollIndex();
  }
  EXPECT_EQ(seen, QList<int>({2, 4, 4, 2, 0, 0}));
  auto* all = qobject_cast<QuickPasteTabButton*>(row()->chipWithId(0));
  ASSERT_NE(all, nullptr);
  EXPECT_TRUE(all->isSelected());
}

TEST_F(QuickPastePanelTabsTest, AFileTabSaysWhyItListsNothingAndAVaultFileAlsoGoesAsItsName) {
  QTemporaryDir empty;
  QuickPasteFolders::setFolderPath(PopupMenuTab::downloads, empty.path(), UserDefaults::standard());
  QuickPasteFolders::setFolderPath(PopupMenuTab::desktop, empty.path() + "/gone",
                                   UserDefaults::standard());
  QuickPasteView& panel = makeView({});

  panel.selectTab(PopupMenuTab::vault);

  listed(panel);
  EXPECT_EQ(panel.fileStatusText(),
            QStringLiteral("Vault is Empty\nSave items to your vault for permanent storage"));
  vault = {QUrl::fromLocalFile(QStringLiteral("/vault/Résumé.txt"))};
  panel.selectTab(PopupMenuTab::vault);
  listed(panel);
  EXPECT_TRUE(panel.fileStatusText().isEmpty());
  // A search that finds nothing is no empty vault.
  panel.searchField()->setText(QStringLiteral("zzz"));
  EXPECT_EQ(panel.fileStatusText(), QStringLiteral("No Files\nNothing matches the search"));
  panel.searchField()->setText(QStringLiteral("RÉSUMÉ"));
  ASSERT_EQ(panel.shownFiles(), vault);
  panel.pasteFile(vault.first());
  const PasteboardItem written = pasteboard.pasteboardItems().value(0);
  EXPECT_EQ(QUrl::fromEncoded(*written.dataForType(PasteboardType::fileURL)), vault.first());
  EXPECT_EQ(QString::fromUtf8(written.dataForType(PasteboardType::string).value_or("")),
            QStringLiteral("Résumé.txt"));
  panel.searchField()->clear();

  panel.selectTab(PopupMenuTab::downloads);

  listed(panel);
  EXPECT_EQ(panel.fileStatusText(), QStringLiteral("No Files\nYour Downloads folder is empty"));
  panel.selectTab(PopupMenuTab::desktop);
  listed(panel);
  EXPECT_EQ(panel.fileStatusText(),
            QStringLiteral("Access Required\nGrant access to your Desktop folder to see files"));
  ASSERT_TRUE(panel.appendCustomFolder(empty.path()));
  listed(panel);
  EXPECT_EQ(panel.fileStatusText(), QStringLiteral("No Files\nThis folder is empty"));

  // A folder tab's file goes as a file only.
  QTemporaryDir folder;
  const QString file = makeFile(QDir(folder.path()), QStringLiteral("notes.txt"));
  QuickPasteFolders::setFolderPath(PopupMenuTab::documents, folder.path(), UserDefaults::standard());
  panel.selectTab(PopupMenuTab::documents);
  listed(panel);
  panel.pasteFile(QUrl::fromLocalFile(file));
  EXPECT_FALSE(pasteboard.pasteboardItems().value(0).dataForType(PasteboardType::string));
}

TEST_F(QuickPastePanelTabsTest, AFolderIsListedOnceOffTheGuiThreadAndTheSearchFiltersThatList) {
  QTemporaryDir folder;
  const QDir dir(folder.path());
  makeFile(dir, QStringLiteral("report.txt"));
  makeFile(dir, QStringLiteral("photo.png"));
  QuickPasteFolders::setFolderPath(PopupMenuTab::downloads, folder.path(), UserDefaults::standard());
  QuickPasteView& panel = makeView({});
  panel.selectTab(PopupMenuTab::downloads);
  // The tab is shown at once; its files come when the listing is back.
  EXPECT_TRUE(panel.isListingFiles());
  EXPECT_EQ(panel.fileStatusText(), QStringLiteral("Loading…"));
  listed(panel);
  ASSERT_EQ(panel.shownFiles().size(), 2);

  // Keystrokes in the search filter what was listed: a file added since is not read.
  makeFile(dir, QStringLiteral("report-2.txt"));
  for (const char* text : {"r", "re", "rep", "repo"}) {
    panel.searchField()->setText(QString::fromLatin1(text));
    EXPECT_FALSE(panel.isListingFiles());
  }
  ASSERT_EQ(panel.shownFiles().size(), 1);
  EXPECT_EQ(panel.shownFiles()[0].fileName(), QStringLiteral("report.txt"));
  // Showing the tab again lists the folder again.
  panel.selectTab(PopupMenuTab::downloads);
  listed(panel);
  EXPECT_EQ(panel.shownFiles().size(), 2);
}

// A disabled snippet is not offered on the Snippets tab, not found by a search, and a paste of
// it (a row left over from before it was disabled) writes nothing and sends no key.
TEST_F(QuickPastePanelTabsTest, ADisabledSnippetIsNeitherListedNorPasted) {
  const Snippet kept = snippet(QStringLiteral("Greeting"), QStringLiteral("Hello there"));
  Snippet paused = snippet(QStringLiteral("Farewell"), QStringLiteral("Goodbye then"));
  QuickPasteView& panel = makeView({text("a row", 1)});
  panel.selectTab(PopupMenuTab::snippets);
  ASSERT_EQ(panel.filteredSnippetIds().size(), 2);
  paused.isEnabled = false;
  ASSERT_TRUE(library.updateSnippet(paused).ok);
  EXPECT_EQ(panel.filteredSnippetIds(), QList<QUuid>{kept.id});
  EXPECT_EQ(panel.snippetList()->count(), 1);
  panel.searchField()->setText(QStringLiteral("goodbye"));
  EXPECT_TRUE(panel.filteredSnippetIds().isEmpty());
  const qsizetype before = pasteboard.pasteboardItems().size();
  const std::optional<QByteArray> wasThere =
      pasteboard.pasteboardItems().value(0).dataForType(PasteboardType::string);
  panel.pasteSnippet(paused.id);
  clock.advance(1000);
  EXPECT_EQ(pastes, 0);
  EXPECT_EQ(pasteboard.pasteboardItems().size(), before);
  EXPECT_EQ(pasteboard.pasteboardItems().value(0).dataForType(PasteboardType::string), wasThere);
}
