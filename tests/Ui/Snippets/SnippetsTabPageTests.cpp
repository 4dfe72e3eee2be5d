// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Items/AppNotifications.h"
#include "Platform/PasteboardType.h"
#include "Snippets/SnippetManager.h"
#include "Snippets/SnippetRecords.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/StoreTestSupport.h"
#include "Ui/Snippets/SnippetDrag.h"
#include "Ui/Snippets/SnippetList.h"
#include "Ui/Snippets/SnippetsTabPage.h"

namespace PT = PasteboardType;
namespace SD = SnippetDrag;

namespace {

// Runs SnippetsTabPage against a real SnippetManager on a test store, with an in-memory clock and
// pasteboard installed as the shared ones. Tests fill the library through add and addFolder, build
// the page with makePage, act on it and then check three places: the rows shown, the records
// stored and the side effects. Sounds and status bar animations are counted through callbacks, and
// the answer to the deletion question comes from a flag. The page points to the library and the
// library refers to the store, so they are taken down in that order.
class SnippetsTabPageTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    clockScope.emplace(installShared(&Clock::setShared, static_cast<Clock*>(&clock)));
    pasteboardScope.emplace(
        installShared(&Pasteboard::setGeneral, static_cast<Pasteboard*>(&pasteboard)));
    ASSERT_TRUE(loadStack());
    library = std::make_unique<SnippetManager>(*stack, *defaults);
    // Tests that compare whole title lists expect the rows in the order in which they were added,
    // under this sort order.
    library->setSortOrder(SnippetSortOrder::custom);
    NotificationCenter::defaultCenter().addObserver(
        AppNotifications::triggerStatusBarIconAnimation(), &observer,
        [this](const Notification&) { ++animations; });
  }
  // The page goes before the library it points to, and the library before the store beneath it.
  // The clock is restored last, so the store is still taken down on test time.
  void TearDown() override {
    page.reset();
    library.reset();
    pasteboardScope.reset();
    StoreTest::TearDown();
    clockScope.reset();
  }

  // The fixture owns the page, so the reference holds until the next makePage() or TearDown.
  SnippetsTabPage& makePage() {
    SnippetsTabPage::Actions actions;
    actions.playCopySound = [this] { ++sounds; };
    // The flag is read when the question is asked, so a test can change the answer after the page
    // is built.
    actions.confirmFolderDeletion = [this](const SnippetFolder&) { return confirmDeletion; };
    page = std::make_unique<SnippetsTabPage>(library.get(), nullptr, actions);
    return *page;
  }
  // Returns the test's own copy. Later changes in the library do not reach it, so tests fetch the
  // record again with snippetWithId.
  Snippet add(const QString& title, const std::optional<QString>& content = std::nullopt,
              const std::optional<QUuid>& folder = std::nullopt) {
    Snippet s = SnippetRecords::makeSnippet(title);
    s.content = content;
    s.folderId = folder;
    EXPECT_TRUE(library->createSnippet(s).ok);
    return s;
  }
  // Unlike add, this reads the folder back from the library, so the test holds the values as
  // stored.
  SnippetFolder addFolder(const QString& name, const QString& icon = QStringLiteral("star")) {
    SnippetFolder f{QUuid::createUuid(), name, "#FF2D55", icon, false, clock.now(), true, 0};
    EXPECT_TRUE(library->createFolder(f).ok);
    return *library->folderWithId(f.id);
  }
  QStringList shownTitles() {
    QStringList titles;
    for (const Snippet& s : page->filteredSnippets()) titles << s.title;
    return titles;
  }

  // Starts at a fixed noon in UTC and is moved on with advance(), so timed effects need no real
  // waiting.
  MemoryClock clock{QDateTime(QDate(2025, 6, 1), QTime(12, 0), Qt::UTC)};
  MemoryPasteboard pasteboard;
  std::optional<ScopedRestore> clockScope;
  std::optional<ScopedRestore> pasteboardScope;
  std::unique_ptr<SnippetManager> library;
  std::unique_ptr<SnippetsTabPage> page;
  QObject observer;
  int animations = 0;
  int sounds = 0;
  // The answer given for the user: true lets a folder deletion go ahead.
  bool confirmDeletion = true;
};

TEST_F(SnippetsTabPageTest, AnEmptyLibraryShowsItsEmptyStateAndANewSnippetItsRow) {
  SnippetsTabPage& tab = makePage();
  EXPECT_TRUE(tab.emptyState()->isVisibleTo(&tab));
  // Added after the page was built: the open page has to follow the library by itself.
  add(QStringLiteral("Address"), QStringLiteral("1 Main St"));
  EXPECT_FALSE(tab.emptyState()->isVisibleTo(&tab));
  ASSERT_EQ(tab.list()->model()->rowCount(), 1);
  const QModelIndex first = tab.list()->model()->index(0, 0);
  EXPECT_EQ(first.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Address"));
  EXPECT_EQ(first.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("1 Main St"));
  // The default folder is there: its chip, the "All" chip and the tip, until it is dismissed.
  EXPECT_TRUE(tab.chipsRow()->isVisibleTo(&tab));
  // An empty folder id stands for the "All" chip.
  EXPECT_TRUE(tab.chip(std::nullopt));
  ASSERT_TRUE(tab.dragTip());
  Settings::snippetDragDropHintDismissed.set(true, *defaults);
  // The reload makes the page look at the flag again, and the tip goes.
  library->loadSnippets();
  EXPECT_FALSE(tab.dragTip());
}

TEST_F(SnippetsTabPageTest, FolderAndSearchChooseTheRowsAndPrivateTextIsNotSearched) {
  const SnippetFolder work = addFolder(QStringLiteral("Work"));
  add(QStringLiteral("Signature"), QStringLiteral("Best regards"), work.id);
  add(QStringLiteral("Door"), QStringLiteral("regards to the code 4711"));
  // All four snippets have "regards" in their content, so the search below shows whose content is
  // looked at.
  Snippet secret = SnippetRecords::makeSnippet(QStringLiteral("PIN"));
  secret.content = QStringLiteral("regards 1234");
  secret.isPrivate = true;
  ASSERT_TRUE(library->createSnippet(secret).ok);
  Snippet picture = SnippetRecords::makeSnippet(QStringLiteral("Logo"));
  picture.content = QStringLiteral("regards");
  picture.imageData = QByteArray("png");
  ASSERT_TRUE(library->createSnippet(picture).ok);

  SnippetsTabPage& tab = makePage();
  EXPECT_EQ(shownTitles(), QStringList({"Signature", "Door", "PIN", "Logo"}));
  tab.setSearchText(QStringLiteral("REGARDS"));
  // Case is ignored. PIN is left out because it is private, and Logo because its content goes with
  // an image.
  EXPECT_EQ(shownTitles(), QStringList({"Signature", "Door"}));
  tab.setSearchText(QStringLiteral("pin"));
  // The title of a private snippet can still be found; it is the content that stays out of the
  // search.
  EXPECT_EQ(shownTitles(), QStringList({"PIN"}));
  // The row's description gives a fixed phrase in place of the content, so a screen reader does
  // not read it out.
  EXPECT_EQ(tab.list()->model()->index(0, 0).data(Qt::AccessibleDescriptionRole).toString(),
            QStringLiteral("Private snippet"));
  // Cleared first, so that the folder alone decides the next list.
  tab.setSearchText(QString());
  tab.chip(work.id)->click();
  EXPECT_EQ(tab.selectedSnippetFolderId(), work.id);
  EXPECT_EQ(shownTitles(), QStringList({"Signature"}));
  tab.chip(std::nullopt)->click();
  EXPECT_EQ(shownTitles().size(), 4);
}

TEST_F(SnippetsTabPageTest, UsingARowPastesWithFeedbackOnlyWhenTheLibraryIsOn) {
  const Snippet s = add(QStringLiteral("Greeting"), QStringLiteral("Hello there"));
  SnippetsTabPage& tab = makePage();
  ASSERT_TRUE(tab.handleSnippetUse(s));
  EXPECT_EQ(pasteboard.stringForType(PT::string), QStringLiteral("Hello there"));
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(animations, 1);
  EXPECT_EQ(tab.list()->recentlyCopiedId(), s.id);
  // The copied mark ends once exactly kFeedbackMs has passed on the shared clock, in the list and
  // in the page alike.
  clock.advance(SnippetsTabPage::kFeedbackMs);
  EXPECT_FALSE(tab.list()->recentlyCopiedId());
  EXPECT_FALSE(tab.recentlyCopiedSnippetId());

  library->setEnabled(false);
  // The change count also reveals a second write of the same text, which comparing the text would
  // miss.
  const qint64 before = pasteboard.changeCount();
  EXPECT_FALSE(tab.handleSnippetUse(s));
  EXPECT_EQ(pasteboard.changeCount(), before);
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(animations, 1);
  EXPECT_FALSE(tab.list()->recentlyCopiedId());
  // Copy Content does not ask whether the library is on, and leaves the use date.
  const QDateTime used = library->snippetWithId(s.id)->lastUsedAt;
  // Time moves on so that a newly stamped use date could not equal the old one by chance.
  clock.advance(5000);
  // The library is still off here, and the copy succeeds all the same, with its sound: the count
  // goes from 1 to 2.
  EXPECT_TRUE(tab.handleSnippetCopy(s));
  EXPECT_EQ(library->snippetWithId(s.id)->lastUsedAt, used);
  EXPECT_EQ(sounds, 2);
}

TEST_F(SnippetsTabPageTest, ADisabledSnippetIsShownButNotUsedByAClickOrTheMenu) {
  Snippet off = add(QStringLiteral("Old"), QStringLiteral("old text"));
  // Changed in the local copy first; updateSnippet then stores it under the same id.
  off.isEnabled = false;
  ASSERT_TRUE(library->updateSnippet(off).ok);
  SnippetsTabPage& tab = makePage();
  EXPECT_EQ(tab.list()->model()->rowCount(), 1);
  const qint64 before = pasteboard.changeCount();
  EXPECT_FALSE(tab.handleSnippetUse(off));
  // From no highlight, one step down lands on the first row, here the disabled one, so the
  // keyboard path is tried as well as the direct call.
  tab.moveHighlight(+1);
  EXPECT_FALSE(tab.useHighlighted());
  EXPECT_EQ(pasteboard.changeCount(), before);
  EXPECT_EQ(sounds, 0);
  EXPECT_FALSE(tab.list()->recentlyCopiedId());
}

TEST_F(SnippetsTabPageTest, TheFolderDeletionQuestionShowsTheNameAsPlainText) {
  const SnippetFolder odd = addFolder(QStringLiteral("<b>Work</b> & <i>play</i>"));
  SnippetsTabPage::Actions actions;  // no confirmation of its own: the program's question asks
  page = std::make_unique<SnippetsTabPage>(library.get(), nullptr, actions);
  QString shownText;
  // Starts as a value the check below rejects, so the test also fails if no question ever appears.
  Qt::TextFormat format = Qt::AutoText;
  // Queued beforehand because the question blocks inside requestFolderDeletion. The timer fires in
  // the box's own event loop, while the captured locals are still alive.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        shownText = box->text();
        format = box->textFormat();
        // Closes the box as a refusal, which both lets the call return and means that the folder
        // must survive.
        box->reject();
      }
  });
  page->requestFolderDeletion(odd);
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_TRUE(shownText.contains(odd.name)) << shownText.toStdString();
  EXPECT_TRUE(library->folderWithId(odd.id));
}

TEST_F(SnippetsTabPageTest, PrivacyToggleAndFolderDeletionKeepTheSnippets) {
  const SnippetFolder work = addFolder(QStringLiteral("Work"));
  const Snippet s = add(QStringLiteral("Note"), QStringLiteral("text"), work.id);
  SnippetsTabPage& tab = makePage();
  tab.toggleSnippetPrivacy(s);
  EXPECT_TRUE(library->snippetWithId(s.id)->isPrivate);
  // Fetched again because `s` still says not private; the second toggle has to start from the
  // stored state.
  tab.toggleSnippetPrivacy(*library->snippetWithId(s.id));
  EXPECT_FALSE(library->snippetWithId(s.id)->isPrivate);

  tab.setSelectedSnippetFolderId(work.id);
  // A refusal first: the folder stays. The same request is then repeated with a yes.
  confirmDeletion = false;
  tab.requestFolderDeletion(work);
  EXPECT_TRUE(library->folderWithId(work.id));
  confirmDeletion = true;
  tab.requestFolderDeletion(work);
  EXPECT_FALSE(library->folderWithId(work.id));
  // The page was filtered by the deleted folder. Its selection is dropped, or the snippet, now
  // without a folder, would be hidden.
  EXPECT_FALSE(tab.selectedSnippetFolderId());
  EXPECT_EQ(library->snippetWithId(s.id)->folderId, std::nullopt);
  EXPECT_EQ(tab.list()->model()->rowCount(), 1);
}

TEST_F(SnippetsTabPageTest, DropsMoveSnippetsAndFoldersAndOnlyDragsOfThisProgramCount) {
  // A new library already holds a default folder, taken here before others are added.
  const SnippetFolder general = library->folders().first();
  const SnippetFolder work = addFolder(QStringLiteral("Work"));
  const SnippetFolder home = addFolder(QStringLiteral("Home"));
  const Snippet a = add(QStringLiteral("a"), QStringLiteral("a"));
  const Snippet b = add(QStringLiteral("b"), QStringLiteral("b"));
  SnippetsTabPage& tab = makePage();

  EXPECT_TRUE(tab.dropOnChip(SD::text(SD::Kind::snippet, a.id), work.id));
  EXPECT_EQ(library->snippetWithId(a.id)->folderId, work.id);
  // A reorder drag dropped on a chip moves the snippet too, and the "All" chip takes it out of its
  // folder.
  EXPECT_TRUE(tab.dropOnChip(SD::text(SD::Kind::snippetReorder, a.id), std::nullopt));
  EXPECT_EQ(library->snippetWithId(a.id)->folderId, std::nullopt);
  // Home before General.
  EXPECT_TRUE(tab.dropOnChip(SD::text(SD::Kind::folder, home.id), general.id));
  QList<SnippetFolder> folders = library->folders();
  // Sorts the local copy, as the test does not rely on folders() returning them in display order.
  SnippetLibrary::sortFoldersBySortOrder(folders);
  EXPECT_EQ(folders.first().id, home.id);
  // b onto a's row: b takes the first place (date order).
  EXPECT_TRUE(tab.dropOnRow(SD::text(SD::Kind::snippetReorder, b.id), a.id));
  EXPECT_EQ(library->sortedSnippets().first().id, b.id);

  // Unknown ids, loose UUID forms and other texts do nothing.
  EXPECT_FALSE(tab.dropOnChip(SD::text(SD::Kind::snippet, QUuid::createUuid()), work.id));
  // toString() without arguments puts braces round the id, and the parser refuses that form.
  EXPECT_FALSE(tab.dropOnChip(QStringLiteral("zelkora-snippet:") + a.id.toString(), work.id));
  EXPECT_FALSE(tab.dropOnRow(QStringLiteral("hello"), a.id));
  // None of the refused drops may have had a partial effect: `a` is still without a folder.
  EXPECT_EQ(library->snippetWithId(a.id)->folderId, std::nullopt);

  // A drag carries the program's own type; text alone, or a drag from elsewhere, is refused.
  std::unique_ptr<QMimeData> ours(SD::makeMimeData(SD::Kind::snippet, a.id));
  EXPECT_EQ(SD::payloadOf(ours.get(), true), (SD::Payload{SD::Kind::snippet, a.id}));
  // The flag says whether the drag began in this program. The same data is refused when it did
  // not, even with the right type.
  EXPECT_FALSE(SD::payloadOf(ours.get(), false));
  QMimeData plain;
  // The text is a valid payload, so the refusal can only come from the missing type.
  plain.setText(SD::text(SD::Kind::snippet, a.id));
  EXPECT_FALSE(SD::payloadOf(&plain, true));
}

}  // namespace

// A large library shows its first rows at once and lays out the rest after; the keyboard may
// still go to the last row at once (Up from no highlight), and the list scrolls to show it.
TEST_F(SnippetsTabPageTest, TheKeyboardReachesTheLastRowOfALargeLibraryAtOnce) {
  for (int i = 0; i < 300; ++i)
    add(QStringLiteral("Snippet %1").arg(i), QStringLiteral("text of snippet %1").arg(i));
  SnippetsTabPage& tab = makePage();
  tab.resize(420, 600);
  tab.show();
  ASSERT_EQ(tab.list()->model()->rowCount(), 300);
  // One step up from no highlight wraps round to the end, row 300, before the later rows need have
  // been laid out.
  tab.moveHighlight(-1);
  const Snippet last = tab.filteredSnippets().last();
  EXPECT_EQ(tab.list()->highlightedId(), last.id);
  const QRect shown = tab.list()->rowRect(last.id);
  EXPECT_TRUE(shown.isValid());
  // A valid rectangle alone could lie far below the visible part, so it must also meet the
  // viewport.
  EXPECT_TRUE(tab.list()->viewport()->rect().intersects(shown)) << "the last row is in view";
}

// A folder whose symbol this program has no glyph for (a library made elsewhere) still marks its
// snippets' rows with a symbol: the folder's, drawn as for a folder of the folder symbol.
TEST_F(SnippetsTabPageTest, ARowOfAFolderWithASymbolThisProgramLacksShowsTheFolderSymbol) {
  // Both folders share name and colour, and their snippets share title and text, so a difference
  // in the pictures can only come from the symbol.
  const SnippetFolder odd =
      addFolder(QStringLiteral("Work"), QStringLiteral("sparkles.rectangle.stack.unknown"));
  const SnippetFolder plain = addFolder(QStringLiteral("Work"), QStringLiteral("folder"));
  add(QStringLiteral("Note"), QStringLiteral("text"), odd.id);
  add(QStringLiteral("Note"), QStringLiteral("text"), plain.id);
  SnippetsTabPage& tab = makePage();
  tab.resize(350, 500);
  tab.show();
  // The pictures are taken once the window is on screen, with its layout done.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
  ASSERT_EQ(tab.list()->model()->rowCount(), 2);
  // Draws just one row's area of the viewport, so the two pictures can be compared whatever the
  // row's place in the list.
  const auto row = [&tab](int r) {
    const QRect area = tab.list()->visualRect(tab.list()->model()->index(r, 0));
    return tab.list()->viewport()->grab(area).toImage();
  };
  // The two rows differ only in their folder's symbol name.
  EXPECT_EQ(row(0), row(1));
  // A folder chip too.
  ASSERT_TRUE(tab.chip(odd.id) && tab.chip(plain.id));
  // The names match, so the chips have the same width and their pictures can be compared whole.
  EXPECT_EQ(tab.chip(odd.id)->grab().toImage(), tab.chip(plain.id)->grab().toImage());
}
