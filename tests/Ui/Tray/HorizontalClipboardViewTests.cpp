// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QDrag>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QMenu>
#include <QMessageBox>
#include <QTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QMimeData>
#include <QTest>
#include <QToolButton>

#include "History/HistoryCategories.h"
#include "Support/Fakes/InMemorySnippetLibrary.h"
#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "Items/AppNotifications.h"
#include "Ui/Snippets/SnippetCard.h"
#include "Ui/Snippets/SnippetDrag.h"
#include "Items/ThumbnailCache.h"
#include "Media/AudioMetadataService.h"
#include "Media/AudioPlayerManager.h"
#include "Support/CopyTestSupport.h"
#include "Support/Fakes/MemoryAudioMetadataExtractor.h"
#include "Support/Fakes/MemoryAudioPlayback.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySoundPlayer.h"
#include "Support/Fakes/MemorySystemAppearance.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/Kit/OwnDrags.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/HistoryList/BoardDropTarget.h"
#include "Ui/Kit/ChipScrollRow.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Kit/LavaLampBackgroundView.h"
#include "Ui/Kit/IOSAppBackgroundView.h"
#include "Ui/Kit/CrayonBoxBackgroundView.h"
#include "Ui/Kit/FrostedGlassBackground.h"
#include "Ui/Kit/KeyboardNavigableTextField.h"
#include "Ui/Tray/OverflowMenuButton.h"
#include "Ui/Kit/OverflowMenuRow.h"
#include "Ui/Kit/Popover.h"
#include "Ui/Snippets/SnippetSheets.h"
#include "Ui/Kit/PopoverHost.h"
#include "Ui/Kit/TokenizedSearchField.h"
#include "Vault/VaultStore.h"
#include "Ui/Tray/HorizontalClipboardView.h"
#include "Ui/Tray/SnippetChips.h"

namespace {

// A clipboard that another program holds on to: writes do not take it.
class RefusingPasteboard : public MemoryPasteboard {
 public:
  // Reports failure without calling the base class, so the caller sees a refused write and this
  // object stores nothing.
  bool writeItems(const QList<PasteboardItem>&) override { return false; }
};

// Puts a tray over three text items, on top of the clock, pasteboard and manager that come with
// CopyTest. The counters and in-memory fakes record what the tray asks of its surroundings: hiding
// the window, pasting, playing a sound, writing a snippet. Tests adjust items and most settings
// first, call makeTray, then drive the view and move the clock by hand to reach delayed effects.
class TrayViewTest : public CopyTest {
 protected:
  // The base set-up runs first because the rest builds on it. A paste is counted by the
  // notification that asks for it, which is how the tests tell a paste from a plain copy.
  void SetUp() override {
    CopyTest::SetUp();
    SoundPlayer::setShared(&sounds);
    UserDefaults::standard().set("playCopySound", true);
    NotificationCenter::defaultCenter().addObserver(
        AppNotifications::triggerPasteAfterCopy(), &context, [this](const Notification&) { ++pastes; });
  }
  // The dialogs are reached through their static current() and deleted here, so a test may end
  // with one open; deleting null does nothing. The tray goes before the base class tears down,
  // since it was built on a reference to the manager.
  void TearDown() override {
    delete CreateSnippetDialog::current();
    delete CreateFolderDialog::current();
    delete EditSnippetDialog::current();
    tray.reset();
    // A test may have installed a pasteboard that lives on its own stack, so the shared pointer is
    // set back to the fixture's one.
    Pasteboard::setGeneral(&pasteboard);
    SoundPlayer::setShared(nullptr);
    CopyTest::TearDown();
  }
  // Hands the items to the manager at the moment of the call, so a test that wants other items
  // must change the list before. The returned reference is valid until tray is reset or makeTray
  // runs again.
  HorizontalClipboardView& makeTray() {
    ClipboardManager& history = makeManager();
    history.setClipboardItems(items);
    tray = std::make_unique<HorizontalClipboardView>(history, &snippets);
    HorizontalClipboardView::Callbacks callbacks;
    callbacks.hideWindow = [this] { ++hides; };
    tray->setCallbacks(callbacks);
    // Tests that switch the list style later resize to 1201, one pixel more, so that the size
    // really changes.
    tray->resize(1200, 260);
    return *tray;
  }

  // A member, so that tests can append, prepend or replace items before makeTray and afterwards
  // refer to them by index when they compare ids.
  ClipboardItemList items = {ClipboardItem::initWithText({}, "first"),
                             ClipboardItem::initWithText({}, "second"),
                             ClipboardItem::initWithText({}, "third")};
  MemorySoundPlayer sounds;
  InMemorySnippetLibrary snippets;
  // The context object for the observers that the fixture and its tests register.
  QObject context;
  std::unique_ptr<HorizontalClipboardView> tray;
  int hides = 0;
  int pastes = 0;
};

// Both copying paths must report the refused write, and none of the effects of a successful copy
// may follow. The same item is then copied to a working pasteboard, which shows that the effects
// were held back by the refusal alone.
TEST_F(TrayViewTest, AFailedCopyPlaysNoSoundAndLeavesTheWindowOpen) {
  UserDefaults::standard().set("closeWindowOnCopyFromList", true);
  HorizontalClipboardView& view = makeTray();

  RefusingPasteboard refusing;
  Pasteboard::setGeneral(&refusing);
  EXPECT_FALSE(view.copyFromCell(items[1]));
  EXPECT_FALSE(view.pastePlainTextFromCell(items[1]));
  // Well past the 150 ms after which the window would hide, so a wrongly scheduled hide or paste
  // would be counted by now.
  clock.advance(1000);
  EXPECT_EQ(hides, 0);
  EXPECT_EQ(pastes, 0);
  EXPECT_TRUE(sounds.played.isEmpty());

  Pasteboard::setGeneral(&pasteboard);
  EXPECT_TRUE(view.copyFromCell(items[1]));
  EXPECT_EQ(pasteboard.stringForType(PasteboardType::string), QStringLiteral("second"));
  EXPECT_EQ(sounds.played.size(), 1);
  // Pins the delay from both sides: 149 ms after the copy the window is still open, one more
  // millisecond hides it, exactly once.
  clock.advance(149);
  EXPECT_EQ(hides, 0);
  clock.advance(1);
  EXPECT_EQ(hides, 1);

  // Without the setting the window stays.
  UserDefaults::standard().set("closeWindowOnCopyFromList", false);
  EXPECT_TRUE(view.copyFromCell(items[2]));
  clock.advance(1000);
  // The counter still holds the one hide from before, so 1 means that this copy added none.
  EXPECT_EQ(hides, 1);
}

// Pasting into the app is a command of its own and must not depend on what a single click is set
// to do; a plain tap must.
TEST_F(TrayViewTest, PasteToTheAppPastesWhateverTheClickSetting) {
  HorizontalClipboardView& view = makeTray();
  for (const char* action : {"select", "copy", "paste"}) {
    UserDefaults::standard().set("singleClickAction", QString::fromLatin1(action));
    // Reset in each round, so a paste left over from one setting cannot hide a missing one under
    // the next.
    pastes = 0;
    view.pasteItem(items[0]);
    clock.advance(50);
    EXPECT_EQ(pastes, 1) << action;
    EXPECT_EQ(view.state().selectedItemIds(), QSet<QUuid>{items[0]->id()}) << action;
  }
  // A plain click follows the setting: "select" copies nothing.
  UserDefaults::standard().set("singleClickAction", "select");
  // Comparing change counts catches any write, even one that would put the same text on the
  // pasteboard again.
  const qint64 before = pasteboard.changeCount();
  view.tapItem(items[2]);
  EXPECT_EQ(pasteboard.changeCount(), before);
  // The tap is not ignored: it still moves the selection anchor to the tapped item.
  EXPECT_EQ(view.state().selectionAnchorId(), items[2]->id());
  // Paste as plain text of an item without text does nothing at all.
  QImage picture(2, 2, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  // Cleared so that the check after the wait covers only the picture, which has no text to paste.
  pastes = 0;
  EXPECT_FALSE(view.pastePlainTextFromCell(ClipboardItem::initWithImage({}, picture)));
  clock.advance(100);
  EXPECT_EQ(pastes, 0);
}

// Follows the snippet library through the tray: refused writes add nothing and leave a reason,
// accepted ones are numbered and stamped, and drops on folder chips move snippets or reorder
// folders.
TEST_F(TrayViewTest, RefusedSnippetsAndFoldersAreNotAdded) {
  HorizontalClipboardView& view = makeTray();
  // The fake library turns writes down with this message until the refusal is lifted below.
  snippets.setRefusal("The snippet store is read-only.");
  EXPECT_FALSE(view.createSnippet("greeting", QStringLiteral("hello"), std::nullopt));
  EXPECT_FALSE(view.createSnippetFolder("work", "#FF0000", "folder", false));
  // The boolean result only says that the write failed; the library's own reason is kept for the
  // view to show.
  EXPECT_EQ(view.lastSnippetError(), "The snippet store is read-only.");
  EXPECT_TRUE(snippets.snippets().isEmpty());
  EXPECT_TRUE(snippets.folders().isEmpty());

  snippets.setRefusal({});
  ASSERT_TRUE(view.createSnippetFolder("work", "#FF0000", "folder", false));
  ASSERT_TRUE(view.createSnippetFolder("home", "#00FF00", "house", true));
  // A new folder goes behind the existing ones: the first has order 0, the second 1.
  EXPECT_EQ(snippets.folders().at(1).sortOrder, 1);
  ASSERT_TRUE(view.createSnippet("greeting", QStringLiteral("hello"), std::nullopt));
  const Snippet snippet = snippets.snippets().first();
  // A new snippet counts as last used when it was made. Two separate readings of the time could
  // differ, so equality requires one shared value.
  EXPECT_EQ(snippet.createdAt, snippet.lastUsedAt);

  // A snippet dropped on a folder chip moves into it; garbage is refused.
  const QUuid work = snippets.folders().at(0).id;
  const QUuid home = snippets.folders().at(1).id;
  EXPECT_TRUE(view.handleSnippetDrop(
      SnippetDrag::text(SnippetDrag::Kind::snippet, snippet.id), work));
  EXPECT_EQ(snippets.snippetWithId(snippet.id)->folderId, work);
  EXPECT_FALSE(view.handleSnippetDrop("zelkora-snippet:nonsense", home));
  // Well-formed drag text is not enough: an id that no snippet in the library has is refused like
  // the malformed text above.
  EXPECT_FALSE(view.handleSnippetDrop(
      SnippetDrag::text(SnippetDrag::Kind::snippet, QUuid::createUuid()), home));
  // A folder dropped on another chip takes its place.
  EXPECT_TRUE(view.handleSnippetDrop(
      SnippetDrag::text(SnippetDrag::Kind::folder, home), work));
  // Sorted before the check, because the list as stored need not be in display order. "home" was
  // dropped on "work", so it must now come first.
  QList<SnippetFolder> folders = snippets.folders();
  SnippetLibrary::sortFoldersBySortOrder(folders);
  EXPECT_EQ(folders.first().id, home);

  // Using a snippet writes it and asks for the status icon's animation.
  int animations = 0;
  NotificationCenter::defaultCenter().addObserver(
      AppNotifications::triggerStatusBarIconAnimation(), &context,
      [&](const Notification&) { ++animations; });
  view.useSnippet(snippet.id);
  EXPECT_EQ(pasteboard.stringForType(PasteboardType::string), QStringLiteral("hello"));
  EXPECT_EQ(animations, 1);
}

// Returns the first button with this accessible name, or null, which tests also use to prove
// absence. It tests for an explicit hide and not isVisible(), so a button whose window or parent
// is not on screen yet still counts, while one hidden on purpose does not.
QToolButton* childNamed(QWidget& parent, const QString& accessibleName) {
  for (QToolButton* button : parent.findChildren<QToolButton*>())
    if (button->accessibleName() == accessibleName &&
        !(button->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
          button->testAttribute(Qt::WA_WState_Hidden)))
      return button;
  return nullptr;
}

// Runs the create windows from the button click to the saved entry, including a refused save in
// between.
TEST_F(TrayViewTest, TheCreateButtonsOpenTheCreateWindowsForTheFolderShown) {
  HorizontalClipboardView& view = makeTray();
  view.show();
  // No folder yet: the create buttons without chips.
  EXPECT_NE(childNamed(view, "New Snippet"), nullptr);
  EXPECT_EQ(childNamed(view, "All"), nullptr);
  ASSERT_TRUE(view.createSnippetFolder("work", "#FF0000", "folder", false));
  // Lets the chips for the new folder appear before they are looked up.
  QApplication::processEvents();
  const QUuid work = snippets.folders().first().id;
  ASSERT_NE(childNamed(view, "work"), nullptr);
  // With this folder shown, the create window must start with it chosen, which chosenFolderId
  // confirms below.
  view.setSelectedSnippetFolderId(work);

  childNamed(view, "New Snippet")->click();
  CreateSnippetDialog* dialog = CreateSnippetDialog::current();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->size(), QSize(CreateSnippetDialog::kWidth, CreateSnippetDialog::kHeight));
  EXPECT_EQ(dialog->chosenFolderId(), work);
  // A refused save keeps the window and what was typed; nothing is added.
  snippets.setRefusal("The snippet store is read-only.");
  dialog->titleField()->setText("greeting");
  dialog->contentField()->setPlainText("hello");
  EXPECT_FALSE(dialog->save());
  EXPECT_EQ(CreateSnippetDialog::current(), dialog);
  EXPECT_TRUE(snippets.snippets().isEmpty());
  snippets.setRefusal({});
  // The same dialog saves as soon as the refusal is lifted, without anything being typed again, so
  // the refused attempt cost the user nothing.
  EXPECT_TRUE(dialog->save());
  ASSERT_EQ(snippets.snippets().size(), 1);
  EXPECT_EQ(snippets.snippets().first().folderId, work);

  childNamed(view, "New Folder")->click();
  CreateFolderDialog* folderDialog = CreateFolderDialog::current();
  ASSERT_NE(folderDialog, nullptr);
  folderDialog->nameField()->setText("home");
  EXPECT_TRUE(folderDialog->save());
  EXPECT_EQ(snippets.folders().size(), 2);
}

// Takes one snippet through its whole menu, from copy through private and public to deletion, and
// checks the library after each step.
TEST_F(TrayViewTest, TheSnippetCardMenuCopiesTogglesPrivacyAndDeletes) {
  HorizontalClipboardView& view = makeTray();
  ASSERT_TRUE(view.createSnippet("greeting", QStringLiteral("hello there"), std::nullopt));
  const QUuid id = snippets.snippets().first().id;
  auto* strip = view.findChild<SnippetCardView*>(QStringLiteral("SnippetStrip"));
  ASSERT_NE(strip, nullptr);
  // Builds a new menu for each command, because its entries follow the snippet's state: "Make
  // Private" has become "Make Public" after the first toggle. False means no menu, no such entry
  // or a disabled one.
  const auto run = [&](const QString& text) {
    // The caller owns the menu that buildMenu returns; the pointer deletes it when the command is
    // done.
    std::unique_ptr<QMenu> menu(strip->buildMenu(id));
    if (!menu) return false;
    for (QAction* action : menu->actions())
      if (action->text() == text && action->isEnabled()) {
        action->trigger();
        // Leaves the loop at once, since the triggered command may already have changed or deleted
        // the snippet.
        return true;
      }
    return false;
  };
  EXPECT_TRUE(run("Copy Content"));
  EXPECT_EQ(pasteboard.stringForType(PasteboardType::string), QStringLiteral("hello there"));
  EXPECT_TRUE(run("Make Private"));
  EXPECT_TRUE(snippets.snippetWithId(id)->isPrivate);
  // The private snippet's card says so, and nothing of its text, not even its length.
  ASSERT_EQ(strip->model()->rowCount(), 1);
  const QModelIndex card = strip->model()->index(0, 0);
  EXPECT_EQ(card.data(SnippetCardModel::IdRole).toUuid(), id);
  EXPECT_EQ(card.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Private snippet"));
  // The card data still tells the drawing code that the snippet is private, although the spoken
  // description gives nothing away.
  EXPECT_TRUE(card.data(SnippetCardModel::CardRole).value<SnippetCardData>().snippet.isPrivate);
  EXPECT_TRUE(run("Make Public"));
  EXPECT_FALSE(snippets.snippetWithId(id)->isPrivate);
  EXPECT_TRUE(run("Delete Snippet"));
  EXPECT_FALSE(snippets.snippetWithId(id).has_value());
  // An id that is no longer in the library yields no menu, not an empty one.
  EXPECT_EQ(strip->buildMenu(id), nullptr);
}

// "Edit Snippet" opens the edit window on the snippet; a refused save keeps the window and the
// edits, a saved one changes the fields the window edits and nothing else.
TEST_F(TrayViewTest, EditSnippetSavesTheEditedFieldsThroughTheLibrary) {
  HorizontalClipboardView& view = makeTray();
  ASSERT_TRUE(view.createSnippetFolder("work", "#FF0000", "folder", false));
  const QUuid work = snippets.folders().first().id;
  // Filled in by hand and stored directly in the library, so that keyword, tags, privacy and two
  // different times have known values. Those are the fields the window does not edit, and they
  // must come through a save unchanged.
  Snippet original;
  original.id = QUuid::createUuid();
  original.title = QStringLiteral("greeting");
  original.content = QStringLiteral("hello there");
  original.rtfData = QByteArray("{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}\\f0 \\b hello\\b0  there\\par}");
  original.folderId = work;
  // A keyword of blanks would reveal any trimming on the way through the dialog.
  original.hotkey = QStringLiteral("  ");
  original.createdAt = QDateTime::fromSecsSinceEpoch(1'700'000'000);
  original.lastUsedAt = QDateTime::fromSecsSinceEpoch(1'700'000'500);
  original.tags = {QStringLiteral("t")};
  original.isPrivate = true;
  ASSERT_TRUE(snippets.createSnippet(original).ok);

  auto* strip = view.findChild<SnippetCardView*>(QStringLiteral("SnippetStrip"));
  ASSERT_NE(strip, nullptr);
  std::unique_ptr<QMenu> menu(strip->buildMenu(original.id));
  QAction* edit = nullptr;
  for (QAction* action : menu->actions())
    if (action->text() == QStringLiteral("Edit Snippet")) edit = action;
  ASSERT_NE(edit, nullptr);
  edit->trigger();
  EditSnippetDialog* dialog = EditSnippetDialog::current();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->size(), QSize(CreateSnippetDialog::kWidth, CreateSnippetDialog::kHeight));
  // Editing has a window class of its own, so the create window's current() stays null.
  EXPECT_EQ(CreateSnippetDialog::current(), nullptr);
  EXPECT_EQ(dialog->titleField()->text(), QStringLiteral("greeting"));
  EXPECT_EQ(dialog->contentField()->toPlainText(), QStringLiteral("hello there"));
  // Bold text in the field proves that the rich text was loaded; the plain content has the same
  // words but no weight.
  EXPECT_TRUE(dialog->contentField()->toHtml().contains(QStringLiteral("font-weight:700")));
  EXPECT_EQ(dialog->chosenFolderId(), work);

  // Refused: the window stays open with the reason and the edits, the library is unchanged.
  dialog->titleField()->setText(QStringLiteral(" hi "));
  // The first entry stands for no folder: after the accepted save folderId is empty.
  dialog->folderField()->setCurrentIndex(0);
  snippets.setRefusal(QStringLiteral("The snippet store is read-only."));
  EXPECT_FALSE(dialog->save());
  EXPECT_EQ(EditSnippetDialog::current(), dialog);
  EXPECT_TRUE(dialog->errorLabel()->text().contains(QStringLiteral("read-only")));
  EXPECT_EQ(dialog->titleField()->text(), QStringLiteral(" hi "));
  EXPECT_EQ(snippets.snippetWithId(original.id)->title, QStringLiteral("greeting"));

  snippets.setRefusal({});
  // The dialog may be deleted by a successful save or merely hidden. The guarded pointer becomes
  // null in the first case, so the check can be made without touching a deleted object.
  QPointer<EditSnippetDialog> open(dialog);
  EXPECT_TRUE(dialog->save());
  QApplication::processEvents();
  EXPECT_TRUE(open.isNull() || !open->isVisible());
  // Copied out of the library, so the checks below see what was stored and not what the dialog
  // holds.
  const Snippet saved = *snippets.snippetWithId(original.id);
  EXPECT_EQ(saved.title, QStringLiteral(" hi "));  // as typed
  EXPECT_EQ(saved.folderId, std::nullopt);
  EXPECT_EQ(saved.hotkey, original.hotkey);  // no field edits it
  EXPECT_EQ(saved.content, QStringLiteral("hello there"));
  ASSERT_TRUE(saved.rtfData.has_value());
  EXPECT_TRUE(saved.rtfData->contains("\\b"));  // the formatting kept
  EXPECT_EQ(saved.createdAt, original.createdAt);
  EXPECT_EQ(saved.lastUsedAt, original.lastUsedAt);
  EXPECT_EQ(saved.tags, original.tags);
  EXPECT_TRUE(saved.isPrivate);

  // Damaged rich text opens the plain content; emptied content saves none of either; the
  // keyword, which the window does not show, is kept as it is.
  Snippet damaged = saved;
  // Bytes that are no RTF, next to different plain text: the field must show "plain words", so the
  // fallback is visible.
  damaged.rtfData = QByteArray("not rich text");
  damaged.content = QStringLiteral("plain words");
  damaged.hotkey = QStringLiteral(" ;hi ");
  ASSERT_TRUE(snippets.updateSnippet(damaged).ok);
  view.openEditSnippetWindow(original.id);
  // Each opening is followed by a new lookup, as the earlier pointer may refer to a closed window.
  dialog = EditSnippetDialog::current();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->contentField()->toPlainText(), QStringLiteral("plain words"));
  dialog->contentField()->clear();
  EXPECT_TRUE(dialog->save());
  // Emptied content is stored as no value rather than as an empty text, and the rich text goes
  // with it. Otherwise the old formatted text could come back the next time the window opens.
  EXPECT_EQ(snippets.snippetWithId(original.id)->content, std::nullopt);
  EXPECT_EQ(snippets.snippetWithId(original.id)->rtfData, std::nullopt);
  EXPECT_EQ(snippets.snippetWithId(original.id)->hotkey, QStringLiteral(" ;hi "));

  // A snippet deleted while its window is open: the save is refused and said so.
  view.openEditSnippetWindow(original.id);
  dialog = EditSnippetDialog::current();
  ASSERT_NE(dialog, nullptr);
  // Removed behind the open window's back. Saving must not bring the snippet back, which the empty
  // library confirms.
  snippets.deleteSnippet(original.id);
  EXPECT_FALSE(dialog->save());
  EXPECT_FALSE(dialog->errorLabel()->isHidden());
  EXPECT_TRUE(snippets.snippets().isEmpty());
}

// Deletes folders only through the confirmation box and watches what happens to the selected
// folder and to the snippet inside it.
TEST_F(TrayViewTest, AFolderIsDeletedOnlyOnceTheUserConfirms) {
  HorizontalClipboardView& view = makeTray();
  view.show();
  ASSERT_TRUE(view.createSnippetFolder("work", "#FF0000", "folder", false));
  ASSERT_TRUE(view.createSnippetFolder("home", "#00FF00", "house", false));
  const QUuid work = snippets.folders().at(0).id;
  const QUuid home = snippets.folders().at(1).id;
  ASSERT_TRUE(view.createSnippet("greeting", QStringLiteral("hello"), work));
  view.setSelectedSnippetFolderId(work);

  // Cancel leaves the folder and the selection.
  view.requestFolderDelete(work);
  // requestFolderDelete returns while the box is still open, so the test can inspect it and click
  // its buttons. Until then the folder count stays at two.
  QMessageBox* box = view.folderDeleteConfirmation();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->informativeText().contains("work"));
  EXPECT_EQ(snippets.folders().size(), 2);
  for (QAbstractButton* button : box->buttons())
    if (button->text() == "Cancel") button->click();
  QApplication::processEvents();
  EXPECT_EQ(snippets.folders().size(), 2);
  EXPECT_EQ(view.selectedSnippetFolderId(), work);

  // Deleting another folder keeps the selection; deleting the shown one shows all snippets,
  // which stay in the library outside any folder.
  view.requestFolderDelete(home);
  // The box is fetched again after each request, since it belongs to that request alone.
  for (QAbstractButton* button : view.folderDeleteConfirmation()->buttons())
    if (button->text() == "Delete") button->click();
  EXPECT_EQ(snippets.folders().size(), 1);
  // The deleted folder was not the one shown, so the view stays on "work".
  EXPECT_EQ(view.selectedSnippetFolderId(), work);
  view.requestFolderDelete(work);
  for (QAbstractButton* button : view.folderDeleteConfirmation()->buttons())
    if (button->text() == "Delete") button->click();
  EXPECT_TRUE(snippets.folders().isEmpty());
  EXPECT_EQ(view.selectedSnippetFolderId(), std::nullopt);
  ASSERT_EQ(snippets.snippets().size(), 1);
  // Deleting the folder clears the reference in its snippet; the snippet must not point at a
  // folder that no longer exists.
  EXPECT_EQ(snippets.snippets().first().folderId, std::nullopt);
}

// Runs one opening command over links, files and plain text, then over a concealed link behind a
// gate that first is absent, then refuses, then grants.
TEST_F(TrayViewTest, OpenFromACellOpensTheLinkOrTheFilesAndAConcealedOneOnlyWhenRevealed) {
  HorizontalClipboardView& view = makeTray();
  QList<QUrl> opened;
  // The first closure records the address instead of opening it and reports success, so the tests
  // launch nothing.
  view.setLinkOpener(LinkOpener([&](const QUrl& url) { opened.append(url); return true; },
                                [](const QUrl&) { return false; }));
  const QList<QUrl> three = {QUrl::fromLocalFile("/tmp/a.txt"), QUrl::fromLocalFile("/tmp/b.txt"),
                             QUrl::fromLocalFile("/tmp/c.txt")};
  struct Case {
    const char* name;
    ClipboardItemPtr item;
    QList<QUrl> expected;
  };
  const QList<Case> cases = {
      {"link", ClipboardItem::initWithText({}, "https://example.com/page"),
       {QUrl("https://example.com/page")}},
      {"file", ClipboardItem::initWithFile({}, QUrl::fromLocalFile("/tmp/one.txt")),
       {QUrl::fromLocalFile("/tmp/one.txt")}},
      {"three files, in order", ClipboardItem::initWithFiles({}, three), three},
      {"plain text", ClipboardItem::initWithText({}, "just words"), {}},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that plain text is really checked for opening nothing.
    opened.clear();
    view.openFromCell(c.item);
    EXPECT_EQ(opened, c.expected) << c.name;
  }

  // A concealed link: nothing without the gate or when it refuses; opened once it grants.
  ClipboardItemPtr secret = ClipboardItem::initWithText({}, "https://example.com/secret");
  secret->setIsConcealed(true);
  opened.clear();
  // The callbacks that makeTray installs contain no revealItem, so this is the case without a
  // gate.
  view.openFromCell(secret);
  EXPECT_TRUE(opened.isEmpty());
  bool grant = false;
  HorizontalClipboardView::Callbacks callbacks;
  // The gate runs the continuation only while grant is true. The flag is captured by reference, so
  // changing it later also changes the callback that is already installed.
  callbacks.revealItem = [&](const ClipboardItemPtr&, std::function<void()> then) {
    if (grant) then();
  };
  view.setCallbacks(callbacks);
  view.openFromCell(secret);
  EXPECT_TRUE(opened.isEmpty());
  grant = true;
  view.openFromCell(secret);
  // Exactly one address: the two earlier attempts were dropped and not kept for the moment the
  // gate opens.
  EXPECT_EQ(opened, QList<QUrl>{QUrl("https://example.com/secret")});
}

// Checks the size and place of a note made by dragging, and that a concealed item passes the
// reveal gate first.
TEST_F(TrayViewTest, AStickyNoteFromADragIsASquareOfTheCellsShorterSideCentredOnTheDrop) {
  HorizontalClipboardView& view = makeTray();
  struct Note {
    QUuid id;
    QSize size;
    QPoint topLeft;
  };
  QList<Note> notes;
  bool grant = false;
  HorizontalClipboardView::Callbacks callbacks;
  callbacks.openStickyNote = [&](const ClipboardItemPtr& item, QSize size, QPoint topLeft) {
    notes.append({item->id(), size, topLeft});
  };
  callbacks.revealItem = [&](const ClipboardItemPtr&, std::function<void()> then) {
    if (grant) then();
  };
  view.setCallbacks(callbacks);
  // The shorter side of 250 × 120 gives a square of 120. Half of it is taken off the drop point:
  // 500 − 60 = 440 and 400 − 60 = 340.
  view.createStickyNoteFromDrag(items[0], QPoint(500, 400), QSizeF(250, 120));
  ASSERT_EQ(notes.size(), 1);
  EXPECT_EQ(notes[0].id, items[0]->id());
  EXPECT_EQ(notes[0].size, QSize(120, 120));
  EXPECT_EQ(notes[0].topLeft, QPoint(440, 340));

  ClipboardItemPtr secret = ClipboardItem::initWithText({}, "hidden words");
  secret->setIsConcealed(true);
  // The gate still refuses, so the number of notes stays at one.
  view.createStickyNoteFromDrag(secret, QPoint(500, 400), QSizeF(200, 200));
  EXPECT_EQ(notes.size(), 1);
  grant = true;
  view.createStickyNoteFromDrag(secret, QPoint(500, 400), QSizeF(200, 200));
  ASSERT_EQ(notes.size(), 2);
  EXPECT_EQ(notes[1].size, QSize(200, 200));
}

// Compares the menus of the two styles: the plain-text commands belong to the list cells, and only
// the paste command asks for a paste.
TEST_F(TrayViewTest, TheListCellMenuCopiesAndPastesPlainTextAndTheCardMenuDoesNot) {
  HorizontalClipboardView& view = makeTray();
  view.show();
  // Finds an entry by its visible text and returns null when there is none, which the card case
  // relies on.
  const auto entry = [](QMenu* menu, const QString& text) -> QAction* {
    for (QAction* action : menu->actions())
      if (action->text() == text) return action;
    return nullptr;
  };
  // Cards: the shared menu without the list cell's plain-text entries.
  QMenu* menu = view.buildItemMenu(items[0]);
  EXPECT_NE(entry(menu, "Copy"), nullptr);
  EXPECT_EQ(entry(menu, "Copy as Plain Text"), nullptr);
  // The test owns the menu and deletes it before the style changes.
  delete menu;

  // Both settings are needed for list cells, minimal style on and card layout off; the assertion
  // below confirms the switch before any menu is built.
  UserDefaults::standard().set("useMinimalListStyle", true);
  UserDefaults::standard().set("useCardBasedLayout", false);
  view.resize(1201, 260);
  TestEnvironment::processEvents();
  ASSERT_TRUE(view.showsListCells());
  menu = view.buildItemMenu(items[1]);
  QAction* copyPlain = entry(menu, "Copy as Plain Text");
  QAction* pastePlain = entry(menu, "Paste as Plain Text");
  ASSERT_NE(copyPlain, nullptr);
  ASSERT_NE(pastePlain, nullptr);
  copyPlain->trigger();
  EXPECT_EQ(pasteboard.stringForType(PasteboardType::string), QStringLiteral("second"));
  // The plain copy has written the text but asked for no paste, so the one counted after the wait
  // comes from the paste command.
  EXPECT_EQ(pastes, 0);
  pastePlain->trigger();
  // The paste request follows the copy after a short delay, so the clock has to move before it can
  // be counted.
  clock.advance(60);
  EXPECT_EQ(pastes, 1);
  delete menu;
}

// A card translates through the list's translation (the root view's, at the card); a list cell
// has no Translate entry.
TEST_F(TrayViewTest, CardsOfferTheListsTranslationAndListCellsDoNot) {
  HorizontalClipboardView& view = makeTray();
  view.show();
  TestEnvironment::processEvents();
  QStringList translated;
  HorizontalClipboardView::Callbacks callbacks;
  // Supplies the shared menu's inputs, as the root view would. The closure records what is sent to
  // translation instead of translating it.
  callbacks.itemMenuInputs = [&](const ClipboardItemPtr& item) {
    UnifiedContextMenu::Inputs in;
    in.item = item;
    in.manager = manager.get();
    in.actions.onTranslate = [&](const QString& text, const ClipboardItemPtr&) { translated << text; };
    return in;
  };
  view.setCallbacks(callbacks);
  std::unique_ptr<QMenu> menu(view.buildItemMenu(items[0]));
  QAction* translate = menu->findChild<QAction*>(QStringLiteral("contextmenu.translate"));
  ASSERT_NE(translate, nullptr);
  translate->trigger();
  // The text handed over is the item's own content, and it arrives once.
  EXPECT_EQ(translated, QStringList{*items[0]->content()});
  // Where the card is, for the presentation to point at.
  const std::optional<QRect> cell = view.cellRectOnScreen(items[0]->id());
  // The rectangle is in screen coordinates, so the viewport is mapped to the screen as well before
  // the two are compared.
  ASSERT_TRUE(cell);
  EXPECT_TRUE(QRect(view.strip()->viewport()->mapToGlobal(QPoint(0, 0)), view.strip()->viewport()->size())
                  .intersects(*cell));
  // An id that is not in the strip gives no rectangle instead of an empty one.
  EXPECT_EQ(view.cellRectOnScreen(QUuid::createUuid()), std::nullopt);

  UserDefaults::standard().set("useMinimalListStyle", true);
  UserDefaults::standard().set("useCardBasedLayout", false);
  view.resize(1201, 260);
  TestEnvironment::processEvents();
  ASSERT_TRUE(view.showsListCells());
  menu.reset(view.buildItemMenu(items[0]));
  // The callback with its translate action is still installed, so the entry is missing because of
  // the cell style and not for want of an action.
  EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("contextmenu.translate")), nullptr);
}

// Clicks the play button inside a cell and then the cell beside it, in both styles. The change
// count of the pasteboard tells the two apart, because a single click on the cell copies its item.
TEST_F(TrayViewTest, AnAudioCellsAndCardsPlayButtonPlaysItsFileAndIsNoClickOnTheCell) {
  // The shared player and metadata service, the file's metadata read already.
  auto playback = std::make_shared<MemoryAudioPlaybackFactory>();
  AudioPlayerManager player(playback);
  // Declared after the player, so this scope ends first and the player outlives its time as the
  // shared one.
  ScopedRestore playerScope = installShared(&AudioPlayerManager::setShared, &player);
  auto extractor = std::make_shared<MemoryAudioMetadataExtractor>();
  AudioMetadataService metadata(extractor);
  ScopedRestore metadataScope = installShared(&AudioMetadataService::setShared, &metadata);
  const QUrl song = writeFile(QStringLiteral("song.wav"), "sound");
  playback->durations.insert(song, 30);
  metadata.fetchMetadata(song, false, nullptr, {});
  AudioMetadata tags;
  tags.title = QStringLiteral("Song");
  tags.artist = QStringLiteral("Band");
  // Completes the request made just above by hand, so title and artist are known before the view
  // is built.
  ASSERT_TRUE(extractor->answerNext(tags));
  // Put in front, so the audio file is items[0] and its cell is on screen without scrolling.
  items.prepend(ClipboardItem::initWithFile({}, song));
  // With copying on a single click, a press that fell through the button onto the cell would show
  // up as a pasteboard write.
  UserDefaults::standard().set("singleClickAction", "copy");
  UserDefaults::standard().set("doubleClickAction", "disabled");

  HorizontalClipboardView& view = makeTray();
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QListView* strip = view.strip();
  // Looks the button up anew on each call and accepts either of its two names, since the name
  // changes with playback. Null means the button panel does not exist or shows no such button.
  const auto playButton = [&]() -> QAbstractButton* {
    auto* panel = view.findChild<QWidget*>(QStringLiteral("itemButtons"));
    if (!panel) return nullptr;
    for (QAbstractButton* button : panel->findChildren<QAbstractButton*>())
      if (!button->isHidden() && (button->accessibleName() == "Play" || button->accessibleName() == "Pause"))
        return button;
    return nullptr;
  };
  // Cards first, then the minimal style's list cells (the horizontal audio layout).
  for (const bool cells : {false, true}) {
    SCOPED_TRACE(cells ? "list cells" : "cards");
    if (cells) {
      UserDefaults::standard().set("useMinimalListStyle", true);
      UserDefaults::standard().set("useCardBasedLayout", false);
      // A width that differs by one pixel makes the layout run again with the new style.
      view.resize(view.width() + 1, view.height());
      TestEnvironment::processEvents();
      ASSERT_TRUE(view.showsListCells());
    }
    // Asks for a repaint and then waits for the button to turn up, instead of assuming that it is
    // there already.
    strip->viewport()->update();
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return playButton() != nullptr; }));
    QAbstractButton* button = playButton();
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Play"));
    auto* model = qobject_cast<HistoryListModel*>(strip->model());
    ASSERT_TRUE(model);
    const QRect cell = strip->visualRect(model->index(model->rowOf(items[0]->id()), 0));
    // The click is sent to the viewport, so the button's centre is taken to screen coordinates and
    // back into the viewport's.
    const QPoint centre = strip->viewport()->mapFromGlobal(button->mapToGlobal(button->rect().center()));
    EXPECT_TRUE(cell.contains(centre));
    const qint64 copies = pasteboard.changeCount();
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, centre);
    // Gives a delayed click action time to run before the change count is compared.
    clock.advance(500);
    EXPECT_TRUE(player.isPlayingURL(song));
    EXPECT_EQ(pasteboard.changeCount(), copies);  // the cell was not clicked
    EXPECT_TRUE(TestEnvironment::waitUntil(
        [&] { return playButton() && playButton()->accessibleName() == QStringLiteral("Pause"); }));
    // Stops the playback, so the second round starts again from a button named "Play".
    playButton()->click();
    EXPECT_FALSE(player.isPlaying());
    // A click on the cell beside the button copies the cell's item.
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 30, cell.top() + 30));
    clock.advance(500);
    // An audio file is read off the main thread, then written.
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return pasteboard.changeCount() > copies; }));
  }
}

// Counts the decodes that a warm-up starts for three text items and two pictures, first during a
// scroll and then after it.
TEST_F(TrayViewTest, TheWarmUpAsksForTheThumbnailsOfTheImageCardsOnly) {
  QImage picture(8, 8, QImage::Format_ARGB32);
  picture.fill(Qt::blue);
  items.append(ClipboardItem::initWithImage({}, picture));
  items.append(ClipboardItem::initWithImage({}, picture));
  HorizontalClipboardView& view = makeTray();
  view.show();
  TestEnvironment::processEvents();
  ThumbnailCache& thumbnails = ThumbnailCache::shared();
  // Finishes decodes already started by the first paint and empties the cache. Otherwise the
  // pictures could already be present and the warm-up would have nothing to ask for.
  thumbnails.waitUntilIdle();
  thumbnails.removeAll();
  const qint64 before = thumbnails.scheduledDecodeCount();
  // While the user scrolls nothing is asked for; once the scroll settled, the image cards.
  view.state().setScrolling(true);
  ASSERT_TRUE(view.state().interactionScrollActive());
  // Emits the request directly, so the refusal during the scroll is tested without waiting for a
  // timer.
  emit view.state().warmUpRequested(3);
  EXPECT_EQ(thumbnails.scheduledDecodeCount(), before);
  view.state().setScrolling(false);
  clock.advance(700);
  clock.advance(200);
  // Two more than before, one for each picture; the three text items ask for none.
  EXPECT_EQ(thumbnails.scheduledDecodeCount(), before + 2);
  // The cache is shared beyond this test, so it is left idle and empty.
  thumbnails.waitUntilIdle();
  thumbnails.removeAll();
}

// Checks when items let go of their decoded pictures: on leaving the screen, and for all of them
// when the list style changes.
TEST_F(TrayViewTest, CellsGiveBackDecodedPicturesOffScreenAndOnAStyleChange) {
  // Fifteen items are more than the strip shows at once, so scrolling to the end really takes the
  // first card off screen.
  for (int i = 0; i < 12; ++i)
    items.append(ClipboardItem::initWithText({}, QStringLiteral("more %1").arg(i)));
  HorizontalClipboardView& view = makeTray();
  view.show();
  TestEnvironment::processEvents();
  const QUuid first = items[0]->id();
  ASSERT_TRUE(view.state().visibleIds().contains(first));
  QImage picture(4, 4, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  // Planted on the items directly, also on those off screen, so a picture can only disappear
  // because the view released it.
  for (const ClipboardItemPtr& item : items) item->_cachedImage = picture;

  // Scrolled to the end, the first card has left the screen and let go of its picture.
  view.strip()->horizontalScrollBar()->setValue(view.strip()->horizontalScrollBar()->maximum());
  TestEnvironment::processEvents();
  ASSERT_FALSE(view.state().visibleIds().contains(first));
  EXPECT_TRUE(items[0]->_cachedImage.isNull());
  // The last card is on screen now and keeps its picture, so the release is not a blanket one.
  EXPECT_FALSE(items.last()->_cachedImage.isNull());

  // Another list style lets go of every picture.
  UserDefaults::standard().set("useCardBasedLayout", true);
  TestEnvironment::processEvents();
  for (const ClipboardItemPtr& item : items) EXPECT_TRUE(item->_cachedImage.isNull());
}

// Sets the drop target on the manager and checks the indicator's exact rectangle, then that it
// vanishes with the target.
TEST_F(TrayViewTest, TheDropIndicatorStandsBeforeTheTargetedCard) {
  HorizontalClipboardView& view = makeTray();
  view.show();
  TestEnvironment::processEvents();
  EXPECT_TRUE(view.dropIndicatorBar().isEmpty());
  manager->setDragDropTargetId(items[1]->id());
  const QRect cell = view.strip()->visualRect(view.strip()->model()->index(1, 0));
  // The bar is 3 wide and ends where the cell begins, with 8 taken off at top and bottom: a cell
  // 200 high gets a bar of 184.
  EXPECT_EQ(view.dropIndicatorBar(), QRectF(cell.left() - 3, cell.top() + 8, 3, cell.height() - 16));
  manager->setDragDropTargetId(std::nullopt);
  EXPECT_TRUE(view.dropIndicatorBar().isEmpty());
}

// Sends drag events straight to a board's chip, with ordinary text, with ids as plain text and
// with the item-id entry.
TEST_F(TrayViewTest, ABoardChipTakesDroppedItemIdsAndRefusesText) {
  HorizontalClipboardView& view = makeTray();
  UserDefaults::standard().set("horizontalTrayExpanded", true);
  view.show();
  ASSERT_TRUE(view.createBoardFromInput("Work"));
  QApplication::processEvents();
  // The row is rebuilt when the boards change: the chip is looked up for each drag.
  const auto findChip = [&]() -> QToolButton* {
    for (QToolButton* button : view.findChildren<QToolButton*>())
      if (button->isVisible() && button->accessibleName() == "Work" &&
          button->property("boardId").isValid())
        return button;
    return nullptr;
  };
  QToolButton* chip = findChip();
  ASSERT_TRUE(chip);

  // Drags of this program (the rows and cards mark theirs).
  const auto drop = [&](QMimeData& data) {
    OwnDrags::mark(&data);
    if (!TestEnvironment::waitUntil([&] { return findChip() != nullptr; })) return false;
    // Takes the current chip, since the one found before may have gone with a rebuild.
    chip = findChip();
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(chip, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(QPointF(2, 2), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(chip, &dropped);
    return dropped.isAccepted();
  };
  QMimeData words;
  words.setText("hello, world");
  EXPECT_FALSE(drop(words));
  // After the refused drag the chip must not stay drawn as pressed.
  EXPECT_FALSE(chip->isDown());

  // Ids in plain text, split at commas, when the drag has no item-id entry.
  QMimeData plain;
  // The trailing comma leaves a blank piece after the split, which must be skipped and not spoil
  // the valid id.
  plain.setText(items[1]->id().toString(QUuid::WithoutBraces) + " ,");
  EXPECT_TRUE(drop(plain));
  QApplication::processEvents();
  EXPECT_EQ(manager->clipboardBoards().first().itemIDs, QList<QUuid>{items[1]->id()});

  // The dropped card is part of a selection of two: both join the board, in history order.
  view.state().setSelection({items[2]->id(), items[0]->id()}, items[2]->id(), {},
                            KeyboardNavDirection::none);
  QMimeData card;
  card.setData(BoardDropTarget::itemIdMimeType(), items[2]->id().toString(QUuid::WithoutBraces).toUtf8());
  EXPECT_TRUE(drop(card));
  QApplication::processEvents();
  const ClipboardBoard board = manager->clipboardBoards().first();
  // The item already on the board stays in front. The two new ones follow as the history has them,
  // first before third.
  EXPECT_EQ(board.itemIDs, QList<QUuid>({items[1]->id(), items[0]->id(), items[2]->id()}));
}

// Covers both arrangements of the header: one button that sets two settings, and a pin and a lock
// that set one each.
TEST_F(TrayViewTest, ThePinAndAutoHideButtonsSetTheDockedWindowsBehaviour) {
  UserDefaults& defaults = UserDefaults::standard();
  defaults.set("horizontalTrayExpanded", true);
  defaults.set("dockedWindowAlwaysOnTop", false);
  defaults.set("dockedWindowAutoHide", true);
  HorizontalClipboardView& view = makeTray();
  int autoHideNotices = 0;
  NotificationCenter::defaultCenter().addObserver(
      "dockedWindowAutoHideChanged", &context, [&](const Notification&) { ++autoHideNotices; });
  view.show();
  TestEnvironment::processEvents();
  // One pin button: pinning also turns auto-hide off.
  EXPECT_EQ(childNamed(view, "Auto-hide enabled"), nullptr);
  QToolButton* pin = childNamed(view, "Pin Window");
  ASSERT_NE(pin, nullptr);
  EXPECT_EQ(pin->toolTip(),
            "Window is unpinned (allows other windows to cover, auto-hide enabled)");
  pin->click();
  // The fallback passed here is the opposite of the expected value, so a key that was never
  // written fails the check. The other reads in this test do the same.
  EXPECT_TRUE(defaults.boolForKey("dockedWindowAlwaysOnTop", false));
  EXPECT_FALSE(defaults.boolForKey("dockedWindowAutoHide", true));
  // The button's accessible name changes with the state, so it is looked up by its new name.
  ASSERT_NE(childNamed(view, "Unpin Window"), nullptr);
  EXPECT_EQ(childNamed(view, "Unpin Window")->toolTip(),
            "Window is pinned (always on top, auto-hide disabled)");

  // Separate buttons: the pin leaves auto-hide alone, the lock turns it and says so.
  defaults.set("unifiedPinButton", false);
  TestEnvironment::processEvents();
  childNamed(view, "Unpin Window")->click();
  EXPECT_FALSE(defaults.boolForKey("dockedWindowAlwaysOnTop", true));
  // Unpinning with separate buttons must leave auto-hide as the earlier click set it, which is
  // off.
  EXPECT_FALSE(defaults.boolForKey("dockedWindowAutoHide", true));
  QToolButton* lock = childNamed(view, "Auto-hide disabled");
  ASSERT_NE(lock, nullptr);
  lock->click();
  EXPECT_TRUE(defaults.boolForKey("dockedWindowAutoHide", false));
  // One notice in total: the click on the single pin button also changed auto-hide but did not add
  // to this count.
  EXPECT_EQ(autoHideNotices, 1);
  EXPECT_NE(childNamed(view, "Auto-hide enabled"), nullptr);
}

// The percentage becomes a fraction with a floor of 0.3, so 50 gives 0.5 while 10 and 0 both give
// 0.3. Themes that paint their own background get no value, whatever the percentage.
TEST(TrayPanel, TheBackdropFollowsTheTransparencyUnlessTheThemePaintsItsOwn) {
  EXPECT_DOUBLE_EQ(*HorizontalClipboardView::panelBackgroundOpacity(AppTheme::system, 50), 0.5);
  EXPECT_DOUBLE_EQ(*HorizontalClipboardView::panelBackgroundOpacity(AppTheme::system, 10), 0.3);
  EXPECT_DOUBLE_EQ(*HorizontalClipboardView::panelBackgroundOpacity(AppTheme::system, 0), 0.3);
  for (AppTheme own : {AppTheme::glass, AppTheme::frostedGlass, AppTheme::iosApp,
                       AppTheme::lavaLamp, AppTheme::crayonBox})
    EXPECT_EQ(HorizontalClipboardView::panelBackgroundOpacity(own, 80), std::nullopt);
}

// Walks the create and rename editors through typing, blank names, Return, Escape and the deletion
// of the board being edited. Both use the same field accessor, and only one of them may be open.
TEST_F(TrayViewTest, TheBoardEditorsKeepTheirTextAndCloseEachOther) {
  HorizontalClipboardView& view = makeTray();
  UserDefaults::standard().set("horizontalTrayExpanded", true);
  view.show();
  QApplication::processEvents();
  ASSERT_TRUE(view.createBoardFromInput("Work"));
  const QUuid work = manager->clipboardBoards().first().id;

  // The create field keeps what was typed, and the focus, when the history changes under it.
  view.setBoardCreation(true);
  ASSERT_NE(view.boardNameField(), nullptr);
  view.boardNameField()->setFocus();
  QTest::keyClicks(view.boardNameField(), "Ho");
  // Changes the history in the middle of typing. The editor must survive the update with its text.
  manager->addClipboardItem(ClipboardItem::initWithText({}, "fourth"));
  QApplication::processEvents();
  ASSERT_NE(view.boardNameField(), nullptr);
  EXPECT_EQ(view.boardNameField()->text(), "Ho");
  // A blank name leaves the editor open.
  EXPECT_FALSE(view.createBoardFromInput("   "));
  // The refused blank name is no reason to close: the user can go on typing.
  EXPECT_TRUE(view.isCreatingBoard());

  // Renaming closes the create editor and starts from the board's name.
  view.beginBoardRename(work, "Work");
  EXPECT_FALSE(view.isCreatingBoard());
  ASSERT_NE(view.boardNameField(), nullptr);
  EXPECT_EQ(view.boardNameField()->text(), "Work");
  view.boardNameField()->setFocus();
  // The field starts with the old name, so it is emptied before the new one is typed.
  view.boardNameField()->clear();
  QTest::keyClicks(view.boardNameField(), "Projects");
  QTest::keyClick(view.boardNameField(), Qt::Key_Return);
  EXPECT_EQ(view.editingBoardId(), std::nullopt);
  EXPECT_EQ(manager->clipboardBoards().first().name, "Projects");

  // A blank rename closes the editor and keeps the name.
  view.beginBoardRename(work, "Projects");
  view.boardNameField()->clear();
  QTest::keyClick(view.boardNameField(), Qt::Key_Return);
  EXPECT_EQ(view.editingBoardId(), std::nullopt);
  EXPECT_EQ(manager->clipboardBoards().first().name, "Projects");

  // Escape in either field closes both editors.
  view.beginBoardRename(work, "Projects");
  view.boardNameField()->setFocus();
  QTest::keyClick(view.boardNameField(), Qt::Key_Escape);
  EXPECT_EQ(view.editingBoardId(), std::nullopt);
  EXPECT_FALSE(view.isCreatingBoard());
  EXPECT_EQ(view.boardNameField(), nullptr);
  // Escape was used up by the editor and did not go on to close the tray.
  EXPECT_TRUE(view.isVisible());

  // Deleting the board being renamed closes its editor; the whole history is active again.
  manager->categories().setActiveClipboardBoard(work);
  view.beginBoardRename(work, "Projects");
  view.deleteBoardFromTray(work);
  EXPECT_EQ(view.editingBoardId(), std::nullopt);
  EXPECT_TRUE(manager->clipboardBoards().isEmpty());
  EXPECT_EQ(manager->activeClipboardBoardID(), std::nullopt);
}

// Escape works from the inside out: with something selected it clears the selection, and only the
// next one asks for the window to close.
TEST_F(TrayViewTest, EscapeKeysPeelTheTrayBeforeTheWindowCloses) {
  HorizontalClipboardView& view = makeTray();
  int closes = 0;
  NotificationCenter::defaultCenter().addObserver(
      "CloseClipboardHistoryWindow", &context, [&](const Notification&) { ++closes; });
  view.show();
  view.state().setSelection({items[1]->id()}, items[1]->id(), {}, KeyboardNavDirection::none);
  // Sends the key straight to the strip, so the test does not depend on which widget has the
  // focus.
  const auto escape = [&] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view.strip(), &press);
  };
  escape();
  EXPECT_TRUE(view.state().selectedItemIds().isEmpty());
  EXPECT_EQ(closes, 0);
  escape();
  EXPECT_EQ(closes, 1);
}

// A tagged item's card gives one of its text lines to the tag: where a card of three lines
// differs from one of two (the third line), the tagged card of three shows what the card of two
// does.
TEST_F(TrayViewTest, ATaggedCardShowsOneTextLineLess) {
  // A time shown on the card could differ between the pictures taken below and upset the
  // comparison row by row.
  UserDefaults::standard().set("showCopyTime", false);
  // Builds a new tray with one item of six lines, more than any limit used here, and returns a
  // picture of the strip. The tray is rebuilt so that each picture starts from its own settings.
  const auto strip = [this](int lines, bool tagged) {
    UserDefaults::standard().set("maxTextPreviewLines", lines);
    ClipboardItemPtr item = ClipboardItem::initWithText({}, "one\ntwo\nthree\nfour\nfive\nsix");
    if (tagged) item->setCustomTag(QStringLiteral("work"));
    items = {item};
    // The old tray goes first, because makeTray asks for a manager again and the tray holds on to
    // the one it was given.
    tray.reset();
    HorizontalClipboardView& view = makeTray();
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    TestEnvironment::processEvents();
    return view.strip()->viewport()->grab().toImage();
  };
  const QImage three = strip(3, false);
  const QImage two = strip(2, false);
  const QImage tagged = strip(3, true);
  ASSERT_EQ(three.size(), two.size());
  ASSERT_EQ(tagged.size(), two.size());
  int thirdLineRows = 0;
  for (int y = 0; y < three.height(); ++y) {
    // Views one line of pixels as raw bytes without copying. The pictures have equal sizes, so the
    // same row can be compared across them.
    const auto row = [y](const QImage& image) {
      return QByteArrayView(image.constScanLine(y), image.bytesPerLine());
    };
    // Rows that look alike with two and three lines say nothing about the third line, so only the
    // others are compared.
    if (row(three) == row(two)) continue;
    ++thirdLineRows;
    EXPECT_EQ(row(tagged), row(two)) << "row " << y;
  }
  // Without this the loop could pass by finding no differing row at all.
  EXPECT_GT(thirdLineRows, 0);
}

// In the card layout a cell is square with an even side, and the strip must lay out its rows at
// the very width that cellSize reports.
TEST_F(TrayViewTest, TheStripShowsOneRowPerItemAtTheCellSize) {
  UserDefaults::standard().set("useCardBasedLayout", true);
  HorizontalClipboardView& view = makeTray();
  view.show();
  QApplication::processEvents();
  EXPECT_EQ(view.strip()->model()->rowCount(), 3);
  const TrayRules::CellSize size = view.cellSize();
  EXPECT_EQ(size.width, size.height);
  EXPECT_EQ(int(size.width) % 2, 0);
  EXPECT_EQ(view.strip()->visualRect(view.strip()->model()->index(0, 0)).width(), int(size.width));
  // Rows read out as their text.
  EXPECT_EQ(view.strip()->model()->index(0, 0).data().toString(), "first");
}

}  // namespace

// Uses the same overflow button in the collapsed and the expanded header, and clicks rows of its
// popover that act on the tray and on the root view's callback.
TEST_F(TrayViewTest, TheOverflowButtonOpensItsMenuInBothHeaders) {
  UserDefaults::standard().set("horizontalTrayExpanded", false);
  HorizontalClipboardView& view = makeTray();
  int clears = 0;
  HorizontalClipboardView::Callbacks callbacks;
  callbacks.onClearHistory = [&] { ++clears; };
  view.setCallbacks(callbacks);
  MemoryVaultStore vault;
  view.setVaultStore(&vault);
  view.show();

  // Opens the popover if needed, waits until it is visible and returns the row with this title.
  // Null stands for a missing button, a popover that did not open or an unknown title.
  const auto openRow = [&](const QString& title) -> OverflowMenuRow* {
    OverflowMenuButton* more = view.overflowButton();
    if (!more || !more->isVisible()) return nullptr;
    // Clicks only while the menu is closed, so a second lookup reads the open menu instead of
    // toggling it.
    if (!more->isShowingMenu()) more->click();
    if (!TestEnvironment::waitUntil(
            [&] { return more->host()->popover() && more->host()->popover()->isVisible(); }))
      return nullptr;
    for (OverflowMenuRow* row :
         more->host()->popover()->content()->findChildren<OverflowMenuRow*>())
      if (row->entry().title == title) return row;
    return nullptr;
  };

  // Collapsed: the header is the overflow button, whose toolbar row expands the tray.
  OverflowMenuRow* show = openRow("Show Toolbar");
  ASSERT_TRUE(show);
  show->click();
  // The tray may expand a little later than the click, so the state is polled before the new
  // header is used.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return view.state().showExpandedTray(); }));
  TestEnvironment::processEvents();

  // Expanded: the button follows the selection and reaches the root view's clear action.
  view.state().setSelection({items[0]->id(), items[2]->id()}, items[0]->id(), {},
                            KeyboardNavDirection::none);
  ASSERT_TRUE(view.overflowButton());
  // The button carries its own copy of the selected ids, which must match the selection made after
  // the header was built.
  EXPECT_EQ(view.overflowButton()->selectedItemIds, QSet<QUuid>({items[0]->id(), items[2]->id()}));
  OverflowMenuRow* clear = openRow("Clear History");
  ASSERT_TRUE(clear);
  // Read from the menu that is still open. The title has turned from "Show Toolbar" to "Hide
  // Toolbar" because the tray is expanded now.
  EXPECT_TRUE(openRow("Hide Toolbar"));
  clear->click();
  EXPECT_EQ(clears, 1);
}

// The header may be rebuilt around the search field, but the field object itself has to be reused.
// A new one would lose text, focus and open suggestions.
TEST_F(TrayViewTest, RebuildingTheHeaderKeepsTheSearchFieldsFocusAndSuggestions) {
  UserDefaults::standard().set("horizontalTrayExpanded", true);
  UserDefaults::standard().set("copyHistoryDockPosition", "bottom");
  HorizontalClipboardView& view = makeTray();
  view.show();
  view.activateWindow();
  TestEnvironment::processEvents();
  TokenizedSearchField* field = view.searchField();
  ASSERT_TRUE(field);
  // The edge follows the dock position: bottom now, top after the dock change below.
  EXPECT_EQ(field->filterDropdownArrowEdge(), PopoverPlacement::ArrowEdge::bottom);
  field->textField()->setFocus();
  QTest::keyClicks(field->textField(), "typ");
  TestEnvironment::processEvents();
  // Recorded rather than assumed, so the later check only demands that the rebuild changes
  // nothing.
  const bool suggesting = field->showSuggestions();

  // A setting that rebuilds the header, then a dock change.
  UserDefaults::standard().set("showHistorySnippetsTabsInFooter", false);
  UserDefaults::standard().set("copyHistoryDockPosition", "top");
  TestEnvironment::processEvents();
  // Compares the pointers: the same object, not a new field with the same text.
  ASSERT_EQ(view.searchField(), field);
  EXPECT_EQ(field->queryText(), "typ");
  EXPECT_EQ(field->showSuggestions(), suggesting);
  EXPECT_TRUE(field->textField()->hasFocus());
  EXPECT_EQ(field->filterDropdownArrowEdge(), PopoverPlacement::ArrowEdge::top);

  // Collapsed, the header shows no field; expanded again, the same one with its text.
  view.state().setShowExpandedTray(false);
  TestEnvironment::processEvents();
  EXPECT_EQ(view.searchField(), nullptr);
  // searchField() gives null while the tray is collapsed, yet the field lives on hidden, so the
  // pointer kept here is still usable.
  EXPECT_FALSE(field->isVisible());
  view.state().setShowExpandedTray(true);
  TestEnvironment::processEvents();
  EXPECT_EQ(view.searchField(), field);
  EXPECT_TRUE(field->isVisible());
  EXPECT_EQ(field->queryText(), "typ");
}

// Covers the way from typed text to a token to a filtered strip, and back again one Escape at a
// time.
TEST_F(TrayViewTest, ATokenTypedInTheSearchFieldFiltersTheStripAndEscapePeelsItOff) {
  QImage picture(8, 8, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  items.append(ClipboardItem::initWithImage({}, picture));
  UserDefaults::standard().set("horizontalTrayExpanded", true);
  HorizontalClipboardView& view = makeTray();
  int closes = 0;
  NotificationCenter::defaultCenter().addObserver(
      "CloseClipboardHistoryWindow", &context, [&](const Notification&) { ++closes; });
  view.show();
  TestEnvironment::processEvents();
  TokenizedSearchField* field = view.searchField();
  ASSERT_TRUE(field);
  // Handles pending events before counting, so each poll sees the strip after the latest updates.
  const auto shown = [&] {
    TestEnvironment::processEvents();
    return view.strip()->model()->rowCount();
  };
  ASSERT_EQ(shown(), 4);

  // The typed type becomes a token of the tray's search, and only the image is left.
  QTest::keyClicks(field->textField(), "type:image");
  ASSERT_EQ(view.state().searchTokens().size(), 1);
  EXPECT_EQ(view.state().searchTokens()[0].type, SearchTokenType::image);
  EXPECT_EQ(field->capsules().size(), 1);
  // The filter result may come later than the token, so the row count is polled until only the
  // picture is left.
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return shown() == 1; }));

  // Text narrows further; a token set from outside shows in the field.
  QTest::keyClicks(field->textField(), "zzz");
  EXPECT_EQ(view.state().searchText(), "zzz");
  // The token and the text apply together, and no picture matches "zzz", so nothing is left.
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return shown() == 0; }));

  // Escape in the field: the text, then the token, then the selection, then the window.
  view.state().setSelection({items[3]->id()}, items[3]->id(), {}, KeyboardNavDirection::none);
  const auto escape = [&] { QTest::keyClick(field->textField(), Qt::Key_Escape); };
  // An open suggestion list takes one Escape for itself. It is closed first, so that the counted
  // presses start at the text.
  if (field->showSuggestions()) escape();
  escape();
  EXPECT_EQ(view.state().searchText(), "");
  EXPECT_EQ(view.state().searchTokens().size(), 1);
  escape();
  EXPECT_TRUE(view.state().searchTokens().isEmpty());
  EXPECT_TRUE(field->capsules().isEmpty());
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return shown() == 4; }));
  // Removing the token must not touch the selection; that is left to the next press.
  EXPECT_FALSE(view.state().selectedItemIds().isEmpty());
  escape();
  EXPECT_TRUE(view.state().selectedItemIds().isEmpty());
  EXPECT_EQ(closes, 0);
  escape();
  EXPECT_EQ(closes, 1);

  // Tokens set from outside show as capsules.
  view.state().setSearchTokens({SearchToken::ofType(SearchTokenType::image)});
  EXPECT_EQ(field->capsules().size(), 1);
}

// With the filters off, the arrow keys in the field walk through the items. The first Down selects
// the first item, the next one moves on to the second, and Up returns.
TEST_F(TrayViewTest, WithSmartFiltersOffTheFieldsArrowsMoveTheItemSelection) {
  UserDefaults::standard().set("horizontalTrayExpanded", true);
  UserDefaults::standard().set("enableSmartSearchFilters", false);
  HorizontalClipboardView& view = makeTray();
  view.show();
  TestEnvironment::processEvents();
  ASSERT_TRUE(view.searchField());
  // The filter button goes away together with the feature, although the field stays.
  EXPECT_FALSE(view.searchField()->filterButton()->isVisible());
  QTest::keyClick(view.searchField()->textField(), Qt::Key_Down);
  EXPECT_EQ(view.state().selectedItemIds(), QSet<QUuid>{items[0]->id()});
  QTest::keyClick(view.searchField()->textField(), Qt::Key_Down);
  EXPECT_EQ(view.state().selectedItemIds(), QSet<QUuid>{items[1]->id()});
  QTest::keyClick(view.searchField()->textField(), Qt::Key_Up);
  EXPECT_EQ(view.state().selectedItemIds(), QSet<QUuid>{items[0]->id()});
}

// The strip's model holds the top of a long history; a key move past it still selects the card
// and brings it on screen.
TEST_F(TrayViewTest, TheKeysReachCardsPastTheRowsTheStripHolds) {
  items.clear();
  for (int i = 0; i < 1002; ++i)
    items.append(ClipboardItem::initWithText({}, QStringLiteral("item %1").arg(i)));
  HorizontalClipboardView& view = makeTray();
  view.show();
  TestEnvironment::processEvents();
  // The point of the test: if the model already held 1002 rows, reaching the last one would prove
  // nothing.
  ASSERT_LT(view.strip()->model()->rowCount(), 1002);

  const QUuid last = items.last()->id();
  // Sets what a key move would leave behind, the last item selected with a downward direction,
  // without a thousand key presses.
  view.state().setSelection({last}, last, std::nullopt, KeyboardNavDirection::down);
  TestEnvironment::processEvents();
  const QModelIndex current = view.strip()->currentIndex();
  ASSERT_TRUE(current.isValid());
  // The last of 1002 items sits at row 1001, so the model has grown far enough to hold it.
  EXPECT_EQ(current.row(), 1001);
  EXPECT_TRUE(view.strip()->selectionModel()->isSelected(current));
  // Being selected is not enough; part of the card must lie inside the visible area.
  EXPECT_TRUE(view.strip()->viewport()->rect().intersects(view.strip()->visualRect(current)));
}

// ---- the folder chips ----

namespace {
// Collects the chips by counting ids up from 0 until none is found, so it relies on ids without
// gaps. A list index is then also the chip's id, with "All" at 0.
QList<FolderChipButton*> chipsOf(HorizontalClipboardView& view) {
  QList<FolderChipButton*> chips;
  for (int id = 0; QWidget* chip = view.folderChipsRow()->chipWithId(id); ++id)
    chips << qobject_cast<FolderChipButton*>(chip);
  return chips;
}
}  // namespace

// The chips follow the folders in their sort order behind "All"; exactly the selected one is
// drawn selected; the arrows come with the fourth folder and step the row two chips at a time.
TEST_F(TrayViewTest, FolderChipsFollowTheFoldersAndScrollByTheArrowsFromTheFourthOn) {
  // Starts without folders, grows to three and then five, and checks the chips, the selection and
  // the arrows at each size.
  HorizontalClipboardView& view = makeTray();
  view.show();
  EXPECT_TRUE(view.folderChipsRow()->isHidden());
  const char* names[] = {"one", "two", "three"};
  for (const char* name : names)
    ASSERT_TRUE(view.createSnippetFolder(name, "not a colour", "folder", false));
  QApplication::processEvents();
  EXPECT_FALSE(view.folderChipsRow()->isHidden());
  EXPECT_FALSE(view.folderChipsRow()->arrowsShown());
  QList<FolderChipButton*> chips = chipsOf(view);
  // Three folders and "All" make four chips.
  ASSERT_EQ(chips.size(), 4);
  EXPECT_EQ(chips[0]->text(), QStringLiteral("All"));
  EXPECT_EQ(chips[0]->iconName(), QStringLiteral("tray.2"));
  EXPECT_EQ(chips[1]->text(), QStringLiteral("one"));
  // An unreadable colour tints blue.
  EXPECT_EQ(chips[1]->tint(), QColor(0, 122, 255));
  EXPECT_TRUE(chips[0]->isChecked());
  chips[2]->click();
  QApplication::processEvents();
  // "All" takes index 0, so the chip at index 2 belongs to the folder at index 1.
  EXPECT_EQ(view.selectedSnippetFolderId(), snippets.folders().at(1).id);
  // Fetched again, because the click may have replaced the chips.
  chips = chipsOf(view);
  for (int i = 0; i < chips.size(); ++i) EXPECT_EQ(chips[i]->isChecked(), i == 2) << i;
  EXPECT_EQ(chips[2]->look().title, QColor(Qt::white));

  ASSERT_TRUE(view.createSnippetFolder("four", "#34C759", "🎉", false));
  ASSERT_TRUE(view.createSnippetFolder("five", "#FF9500", "star", false));
  QApplication::processEvents();
  ChipScrollRow* row = view.folderChipsRow();
  EXPECT_TRUE(row->arrowsShown());
  EXPECT_EQ(row->backArrow()->size(), QSize(20, 28));
  // Index 4 is the fourth folder, whose readable colour is used as given, unlike the first
  // folder's.
  EXPECT_EQ(chipsOf(view)[4]->tint(), QColor(0x34, 0xC7, 0x59));
  QList<int> steps;
  for (int i = 0; i < 4; ++i) {
    row->forwardArrow()->click();
    steps << row->scrollIndex();
  }
  // Six chips have the indexes 0 to 5. Steps of two give 2 and 4; the next would be 6 and stops at
  // 5, where further clicks leave it.
  EXPECT_EQ(steps, (QList<int>{2, 4, 5, 5}));
  // The index survives a rebuild of the chips.
  ASSERT_TRUE(view.createSnippet("s", QStringLiteral("t"), std::nullopt));
  EXPECT_EQ(row->scrollIndex(), 5);
}

// Checks the colour rules without a window. A selected chip is filled with the tint and has a
// white glyph, and an idle one is clear with a tinted glyph. The glass theme fills both states
// partly, at 0.5 and 0.2.
TEST(TraySnippetChips, ChipLooksAndTheRowBackground) {
  const QColor tint(255, 0, 0);
  const auto selected = SnippetChips::chipLook(true, tint, AppTheme::dark, Qt::gray);
  EXPECT_EQ(selected.fill, tint);
  EXPECT_EQ(selected.glyph, QColor(Qt::white));
  EXPECT_NEAR(selected.outline.alphaF(), 0.7, 0.01);
  const auto idle = SnippetChips::chipLook(false, tint, AppTheme::dark, Qt::gray);
  EXPECT_EQ(idle.fill.alpha(), 0);
  EXPECT_EQ(idle.glyph, tint);
  EXPECT_EQ(idle.title, QColor(Qt::gray));
  EXPECT_NEAR(SnippetChips::chipLook(true, tint, AppTheme::glass, Qt::gray).fill.alphaF(), 0.5, 0.01);
  EXPECT_NEAR(SnippetChips::chipLook(false, tint, AppTheme::glass, Qt::gray).fill.alphaF(), 0.2, 0.01);

  ThemeColors colors = ThemeColors::forTheme(AppTheme::dark, ColorScheme::dark);
  // The percentage becomes the opacity with a floor of 0.05, so even 0 leaves a trace of colour.
  EXPECT_NEAR(SnippetChips::rowBackground(AppTheme::dark, colors, 0).alphaF(), 0.05, 0.01);
  EXPECT_NEAR(SnippetChips::rowBackground(AppTheme::dark, colors, 100).alphaF(), 1, 0.01);
  EXPECT_NEAR(SnippetChips::rowBackground(AppTheme::dark, colors, 40).alphaF(), 0.4, 0.01);
  // The glass theme does not follow the percentage: at 0 it still has the full secondary
  // background.
  const QColor glass = SnippetChips::rowBackground(AppTheme::glass, colors, 0);
  EXPECT_EQ(glass.rgb(), colors.secondaryBackground.rgb());
  EXPECT_NEAR(glass.alphaF(), 1, 0.01);
}

// ---- the theme background, the header order and the empty board ----

// Each theme with a background of its own shows it behind the tray (and swaps it with the
// theme); the glass theme's tint never goes fully clear.
TEST_F(TrayViewTest, TheThemesBackgroundViewSitsBehindTheTray) {
  // A settings store of its own, so the theme chosen here does not reach the shared settings.
  UserDefaults themeDefaults{std::make_unique<MemoryDefaultsStorage>()};
  themeDefaults.set("selectedTheme", "Lava Lamp");
  MemorySystemAppearance desktop;
  ThemeManager themes(themeDefaults, desktop);
  auto scope = installShared(&ThemeManager::setShared, &themes);
  // The palette belongs to the whole application. It is saved before any theme switch here and put
  // back when the test ends.
  const QPalette palette = QApplication::palette();
  ScopedRestore restorePalette([palette] { QApplication::setPalette(palette); });
  HorizontalClipboardView& view = makeTray();
  view.show();
  ASSERT_NE(view.themeBackgroundView(), nullptr);
  EXPECT_NE(qobject_cast<LavaLampBackgroundView*>(view.themeBackgroundView()), nullptr);
  EXPECT_EQ(view.themeBackgroundView()->geometry(), view.rect());
  // The bottom of the tray's children.
  EXPECT_EQ(view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).first(),
            view.themeBackgroundView());
  // Each case pairs a theme name with a check of the view's type. The lambdas capture nothing,
  // which is what lets them convert to plain function pointers; null means no background view.
  const struct {
    const char* theme;
    bool (*matches)(QWidget*);
  } cases[] = {
      {"iOS App", [](QWidget* w) { return qobject_cast<IOSAppBackgroundView*>(w) != nullptr; }},
      {"Crayon Box", [](QWidget* w) { return qobject_cast<CrayonBoxBackgroundView*>(w) != nullptr; }},
      {"Frosted Glass", [](QWidget* w) { return qobject_cast<FrostedGlassBackground*>(w) != nullptr; }},
      {"Dark", [](QWidget* w) { return w == nullptr; }},
      {"Glass", [](QWidget* w) { return w == nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.theme);
    themes.setSelectedTheme(QString::fromLatin1(c.theme));
    QApplication::processEvents();
    EXPECT_TRUE(c.matches(view.themeBackgroundView()));
  }
  // At 0 the result is white at one percent opacity instead of a fully clear colour. From there
  // the percentage is the opacity, so 40 gives 0.4.
  EXPECT_EQ(HorizontalClipboardView::glassTintColor(Qt::black, 0), QColor::fromRgbF(1, 1, 1, 0.01));
  EXPECT_NEAR(HorizontalClipboardView::glassTintColor(Qt::black, 40).alphaF(), 0.4, 0.01);
}

// Checks two updates of the tray: the header after a notification about its icon order, and the
// message that stands in for an empty board.
TEST_F(TrayViewTest, ANewHeaderOrderRebuildsTheHeaderAndAnEmptyBoardSaysSo) {
  HorizontalClipboardView& view = makeTray();
  view.state().setShowExpandedTray(true);
  view.show();
  NotificationCenter::defaultCenter().post(QStringLiteral("headerIconOrderDidChange"));
  // The version goes up with a rebuild for a new order, so 1 means that one notification led to
  // one rebuild.
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return view.headerOrderVersion() == 1; }));
  EXPECT_NE(view.searchField(), nullptr);

  ClipboardManager& history = *manager;
  ASSERT_TRUE(history.categories().createClipboardBoard(QStringLiteral("Trip")).has_value());
  view.selectBoard(history.clipboardBoards().first().id);
  QApplication::processEvents();
  QLabel* empty = nullptr;
  // The label is looked up by its text and must be visible; a hidden one with the same words does
  // not count.
  for (QLabel* label : view.findChildren<QLabel*>())
    if (label->isVisible() && label->text() == QStringLiteral("No items on this board yet"))
      empty = label;
  EXPECT_NE(empty, nullptr);
}

// Checks snippet cards by their pixels, painted into a picture off screen, and then the state that
// a real click leaves in the model.
TEST_F(TrayViewTest, SnippetCardsWearTheirFolderColourAndTheClickedOneIsOutlined) {
  UserDefaults themeDefaults{std::make_unique<MemoryDefaultsStorage>()};
  themeDefaults.set("selectedTheme", "Candy Shop");
  MemorySystemAppearance desktop;
  ThemeManager themes(themeDefaults, desktop);
  auto scope = installShared(&ThemeManager::setShared, &themes);
  HorizontalClipboardView& view = makeTray();
  ASSERT_TRUE(view.createSnippetFolder("work", "#FF0000", "folder", false));
  const QUuid work = snippets.folders().first().id;
  ASSERT_TRUE(view.createSnippet("greeting", QStringLiteral("hello there\nsecond line"), work));
  ASSERT_TRUE(view.createSnippet("loose", QStringLiteral("no folder"), std::nullopt));
  auto* strip = view.findChild<SnippetCardView*>(QStringLiteral("SnippetStrip"));
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->model()->rowCount(), 2);
  // Finds a card by its title, so the test does not depend on the order of the rows. An unknown
  // title gives an invalid index.
  const auto rowOf = [&](const QString& title) {
    for (int row = 0; row < strip->model()->rowCount(); ++row)
      if (strip->model()->index(row, 0).data(Qt::DisplayRole).toString() == title)
        return strip->model()->index(row, 0);
    return QModelIndex();
  };
  // Paints one card through the strip's own delegate at a set size, so the sampled points hit the
  // same places whatever the window's layout.
  const auto draw = [&](const QModelIndex& index) {
    QImage image(200, 130, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.initFrom(strip);
    option.rect = image.rect();
    strip->itemDelegate()->paint(&painter, option, index);
    return image;
  };
  const ThemeColors& colours = themes.colors();
  const QImage inFolder = draw(rowOf("greeting"));
  // Rounded: the corner stays clear; the header in the folder's red; the body in the theme's
  // card colour.
  EXPECT_EQ(qAlpha(inFolder.pixel(7, 5)), 0);
  const QColor header = inFolder.pixelColor(30, 12);
  // Bounds and not exact values, so that shading in the header does not fail the check.
  EXPECT_GT(header.red(), 200);
  EXPECT_LT(header.green(), 90);
  EXPECT_EQ(inFolder.pixelColor(100, 110).rgb(), colours.cardBackground.rgb());
  // Without a folder the header is purple.
  const QColor loose = draw(rowOf("loose")).pixelColor(30, 12);
  EXPECT_GT(loose.blue(), 150);
  EXPECT_GT(loose.red(), 120);
  EXPECT_LT(loose.green(), 120);

  // A click selects the card and uses the snippet; the selected card wears the accent outline.
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // The snippet strip has to be the tab shown, or the click would not land on a visible card.
  view.state().setSelectedTab(TrayTab::snippets);
  QApplication::processEvents();
  const QModelIndex greeting = rowOf("greeting");
  QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->visualRect(greeting).center());
  EXPECT_EQ(pasteboard.stringForType(PasteboardType::string), QStringLiteral("hello there\nsecond line"));
  // Read again after the click, because the data taken from the model is a copy of the state at
  // that moment.
  const SnippetCardData card = rowOf("greeting").data(SnippetCardModel::CardRole).value<SnippetCardData>();
  EXPECT_TRUE(card.isSelected);
  EXPECT_TRUE(card.isRecentlyCopied);
  ASSERT_TRUE(card.folder);
  EXPECT_EQ(card.folder->id, work);
  // The copy highlight ends after 0.4 s; the selection stays.
  clock.advance(399);
  EXPECT_TRUE(rowOf("greeting").data(SnippetCardModel::CardRole).value<SnippetCardData>().isRecentlyCopied);
  clock.advance(1);
  EXPECT_FALSE(rowOf("greeting").data(SnippetCardModel::CardRole).value<SnippetCardData>().isRecentlyCopied);
  EXPECT_TRUE(rowOf("greeting").data(SnippetCardModel::CardRole).value<SnippetCardData>().isSelected);
  const QImage selected = draw(rowOf("greeting"));
  // Writes the two pictures only when the variable is set; the checks do not depend on it.
  if (qEnvironmentVariableIsSet("SCREENSHOT_DIR")) {
    selected.save(qEnvironmentVariable("SCREENSHOT_DIR") + QStringLiteral("/snippet-card-selected.png"));
    inFolder.save(qEnvironmentVariable("SCREENSHOT_DIR") + QStringLiteral("/snippet-card.png"));
  }
  // The outline: the first opaque pixel from the left, halfway down.
  QColor edge;
  // Walks in from the left edge, past clear and half-clear pixels, to the first nearly opaque one,
  // which lies on the outline. If none is found within 20 pixels, the assertion below stops the
  // test.
  for (int x = 0; x < 20 && !edge.isValid(); ++x)
    if (selected.pixelColor(x, 70).alpha() > 200) edge = selected.pixelColor(x, 70);
  ASSERT_TRUE(edge.isValid());
  // A wide margin, because the outline may blend with what lies under it.
  EXPECT_NEAR(edge.red(), colours.accent.red(), 60);
  EXPECT_NEAR(edge.blue(), colours.accent.blue(), 60);
}

// A card of the strip is dragged out as the list's rows are: its item (with our item-id entry,
// marked as this program's drag) and Copy as the only action offered.
TEST_F(TrayViewTest, ACardDraggedOutOfTheStripCarriesItsItemAndOffersCopyOnly) {
  // Starts a real drag by a press and a move, then inspects the drag object that is left behind.
  HorizontalClipboardView& view = makeTray();
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  auto* strip = view.findChild<QListView*>(QStringLiteral("TrayCardStrip"));
  ASSERT_TRUE(strip);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return strip->model()->rowCount() == 3; }));
  const QModelIndex second = strip->model()->index(1, 0);
  const QPoint start = strip->visualRect(second).center();
  QTest::mousePress(strip->viewport(), Qt::LeftButton, {}, start);
  // Made by hand, with the left button held and 40 pixels from the press, well past Qt's default
  // distance for starting a drag.
  QMouseEvent move(QEvent::MouseMove, start + QPoint(40, 0),
                   strip->viewport()->mapToGlobal(start + QPoint(40, 0)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(strip->viewport(), &move);
  // The drag has ended (nothing takes drops here); its object waits for deletion.
  const QList<QDrag*> drags = strip->findChildren<QDrag*>();
  ASSERT_EQ(drags.size(), 1);
  // Offering Copy alone keeps a drop target from treating the drag as a move out of the history.
  EXPECT_EQ(drags.first()->supportedActions(), Qt::CopyAction);
  const QMimeData* data = drags.first()->mimeData();
  ASSERT_TRUE(data);
  EXPECT_TRUE(OwnDrags::isOwn(data));
  // The id travels in upper case without braces. QUuid reads both cases, so the lower-case ids
  // used in the board chip's test mean the same.
  EXPECT_EQ(QString::fromUtf8(data->data(BoardDropTarget::itemIdMimeType())),
            items[1]->id().toString(QUuid::WithoutBraces).toUpper());
  EXPECT_EQ(data->text(), QStringLiteral("second"));
  // Ends the press that the drag began with, so no button is left held down.
  QTest::mouseRelease(strip->viewport(), Qt::LeftButton, {}, start + QPoint(40, 0));
}
