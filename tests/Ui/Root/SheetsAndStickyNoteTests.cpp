// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QToolButton>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QTextEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "Diagnostics/ClickDebugLogger.h"
#include "Diagnostics/DebugLogCapture.h"
#include "History/HistoryEditing.h"
#include "RootViewTestSupport.h"
#include "Support/ItemDragScope.h"
#include "Support/TestEnvironment.h"
#include "Ui/HistoryList/CardTextEditor.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/Snippets/SnippetSheets.h"
#include "Ui/Dialogs/EditTextWindow.h"
#include "Ui/Root/DetachedCardView.h"
#include "Ui/Root/DetachedCardWindowController.h"
#include "Ui/Root/DetachedCardWindowManager.h"
#include "Ui/Root/StickyNotes.h"
#include "Ui/Root/RootItemDialogs.h"
#include "Ui/Root/RootItemMenu.h"
#include "Ui/Root/RootSnippetsTab.h"

namespace {

// The open notes, and the card view of an item's note (null when it has none).
const QHash<QUuid, DetachedCardWindowController*>& openNotes() {
  return DetachedCardWindowManager::shared().detachedWindows();
}

// Asks the shared window manager and not the view, so the answer does not depend on which view
// opened the note. The pointer is good only while the note is open: after closing one, ask again
// or hold a QPointer.
DetachedCardView* noteFor(const QUuid& id) {
  DetachedStickyNoteWindow* window = DetachedCardWindowManager::shared().windowFor(id);
  return window ? window->cardView() : nullptr;
}

// The create and edit dialogs and the sticky notes are reached through static accessors and can
// outlive the view that opened them. This fixture therefore clears them itself and adds helpers
// for folders and accessible names.
class RootSheetsTest : public RootViewTest {
 protected:
  // Runs before the base teardown, so that windows still open go while the view and the history
  // behind them exist. Left alone, they would be found by the next test through current() and
  // shared(). Deleting a null pointer does nothing, so a test that opened no dialog needs no
  // check.
  void TearDown() override {
    delete CreateSnippetDialog::current();
    delete CreateFolderDialog::current();
    delete EditSnippetDialog::current();
    DetachedCardWindowManager::shared().reset();
    RootViewTest::TearDown();
  }

  // Stores the folder in the fixture's library and returns a copy, whose id the caller can then
  // choose or compare. The sort order is passed in, so it can differ from the order of creation.
  SnippetFolder folder(const QString& name, int sortOrder) {
    SnippetFolder f;
    f.id = QUuid::createUuid();
    f.name = name;
    f.sortOrder = sortOrder;
    EXPECT_TRUE(snippets.createFolder(f).ok);
    return f;
  }

  // Every control of a window can be told apart by a screen reader.
  static void expectNamedControls(QWidget* window) {
    // findChildren() searches the whole tree below the window, so controls nested in layouts and
    // containers are checked too.
    for (QWidget* child : window->findChildren<QWidget*>()) {
      if (!qobject_cast<QLineEdit*>(child) && !qobject_cast<QTextEdit*>(child) &&
          !qobject_cast<QComboBox*>(child) && !qobject_cast<QAbstractButton*>(child))
        continue;
      // A combo box makes child widgets of its own, such as the line edit of an editable one. The
      // name belongs on the combo box, which is checked itself, so its direct children are passed
      // over.
      if (child->parentWidget() && qobject_cast<QComboBox*>(child->parentWidget())) continue;
      EXPECT_FALSE(child->accessibleName().isEmpty()) << child->metaObject()->className();
    }
  }
};

// The view shown as a window, so that drags have a window to leave.
class StickyNoteTest : public RootSheetsTest {
 protected:
  // The fixed place matters: outsideWindow() counts on the window standing at (200, 200). Events
  // are processed before returning so that the list is laid out and rowCentre() gets real
  // rectangles.
  ClipboardRootView& shownView(const ClipboardItemList& items) {
    ClipboardRootView& root = makeView(items);
    root.resize(420, 600);
    root.move(200, 200);
    root.show();
    QCoreApplication::processEvents();
    return root;
  }

  // In viewport coordinates. The row must be laid out already, since visualRect() is empty for an
  // index that is not shown.
  QPoint rowCentre(int row) const {
    return view->listView()->visualRect(view->model()->index(row, 0)).center();
  }

  // Press on `row` and drag it to `release` (viewport coordinates), with `modifiers` held
  // throughout. The drag itself runs through the drag scope (no platform drag loop), and the
  // note it may open comes on the next turn of the event loop.
  void drag(int row, QPoint release, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    // Events go to the viewport because an item view receives its mouse input there, not on the
    // outer widget.
    QWidget* viewport = view->listView()->viewport();
    const QPoint start = rowCentre(row);
    // The scope takes the place of the platform's drag for as long as it lives, so it has to exist
    // before the press is sent. Its drop point is global, while `release` is in viewport
    // coordinates.
    ItemDragScope drags;
    drags.drop = viewport->mapToGlobal(release);
    // `buttons` is what is held after the event: the left button for the press and the moves, none
    // for the release that lets it go.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
      QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::LeftButton,
                        buttons, modifiers);
      QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(0, 20), Qt::LeftButton);
    // The platform's drag loop takes the release of a drag that ran.
    if (drags.runs.isEmpty()) {
      send(QEvent::MouseMove, release, Qt::LeftButton);
      send(QEvent::MouseButtonRelease, release, Qt::NoButton);
    }
    // Copied out because the scope, and its record with it, ends with this call.
    lastRuns = drags.runs;
    QCoreApplication::processEvents();
    // However the drag ended, the manager must no longer take one to be in progress.
    EXPECT_FALSE(manager->isDraggingItem());
  }
  // The drags that the latest drag() call ran, replaced by each call; empty when the gesture
  // started none.
  QList<ItemDragScope::Run> lastRuns;

  // With the window in its place both coordinates come out at -180 or less. drag() maps the point
  // back, so the drop lands at the global (20, 20).
  QPoint outsideWindow() const {
    // Far left of and above the window placed at (200, 200).
    return view->listView()->viewport()->mapFromGlobal(QPoint(20, 20));
  }
};

}  // namespace

// ---- the create windows ----

TEST_F(RootSheetsTest, ANewSnippetIsSavedWithTheDialogsFieldsAndTheFolderOfTheTab) {
  ClipboardRootView& root = makeView({text("one", 1)});
  // Work is created first but sorts second, so finding Home at index 1 of the folder field shows
  // that the sort order decides and not the order of creation. The count of 3 is these two plus
  // "No Folder".
  folder(QStringLiteral("Work"), 1);
  const SnippetFolder home = folder(QStringLiteral("Home"), 0);
  root.snippetsTab().sheets()->setSelectedSnippetFolderId(home.id);

  root.snippetsTab().sheets()->requestSnippetCreation();
  CreateSnippetDialog* first = CreateSnippetDialog::current();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->size(), QSize(CreateSnippetDialog::kWidth, CreateSnippetDialog::kHeight));
  // The folders in their sort order after "No Folder", the tab's folder chosen.
  ASSERT_EQ(first->folderField()->count(), 3);
  EXPECT_EQ(first->folderField()->itemText(1), QStringLiteral("Home"));
  EXPECT_EQ(first->chosenFolderId(), home.id);
  expectNamedControls(first);

  // A second request replaces the window: one window at a time.
  QPointer<CreateSnippetDialog> old(first);
  root.snippetsTab().sheets()->requestSnippetCreation();
  // An object scheduled with deleteLater() goes only when its DeferredDelete event is delivered.
  // The test runs no event loop, so it delivers these events itself; the QPointer then turns null
  // where a plain pointer would dangle.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  CreateSnippetDialog* dialog = CreateSnippetDialog::current();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(old.isNull());

  // Moves the time on after the dialog was opened, so that the dates compared below can only match
  // if they are taken at the save.
  clock.advance(5000);
  dialog->titleField()->setText(QStringLiteral("Greeting"));
  dialog->contentField()->setPlainText(QStringLiteral("Hello there"));
  QPointer<CreateSnippetDialog> saved(dialog);
  dialog->saveButton()->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(saved.isNull());

  ASSERT_EQ(snippets.snippets().size(), 1);
  const Snippet s = snippets.snippets().first();
  EXPECT_FALSE(s.id.isNull());
  EXPECT_EQ(s.title, QStringLiteral("Greeting"));
  EXPECT_EQ(s.content, QStringLiteral("Hello there"));
  // The window has no keyword field: a new snippet has no keyword.
  EXPECT_EQ(s.hotkey, std::nullopt);
  EXPECT_EQ(s.folderId, home.id);
  EXPECT_EQ(s.createdAt, clock.now());
  EXPECT_EQ(s.lastUsedAt, clock.now());
  EXPECT_TRUE(s.isEnabled);
  EXPECT_FALSE(s.isPrivate);
  EXPECT_TRUE(s.tags.isEmpty());
  EXPECT_FALSE(s.imageData.has_value());
  EXPECT_FALSE(s.fileURLs.has_value());
  // The content's rich text, in the text's own colours: not the editor's white on dark.
  ASSERT_TRUE(s.rtfData.has_value());
  EXPECT_TRUE(s.rtfData->startsWith("{\\rtf1"));
  // The RTF colour table writes white as 255 for red, green and blue.
  EXPECT_FALSE(s.rtfData->contains("\\red255\\green255\\blue255"));

  // Without a folder chosen, none is stored.
  root.snippetsTab().sheets()->setSelectedSnippetFolderId(std::nullopt);
  root.snippetsTab().sheets()->requestSnippetCreation();
  dialog = CreateSnippetDialog::current();
  EXPECT_EQ(dialog->chosenFolderId(), std::nullopt);
  dialog->titleField()->setText(QStringLiteral("Plain"));
  // Calls save() directly; its result tells whether the snippet was stored. The route through the
  // button was taken above.
  EXPECT_TRUE(dialog->save());
  ASSERT_EQ(snippets.snippets().size(), 2);
  EXPECT_EQ(snippets.snippets().last().folderId, std::nullopt);
  EXPECT_EQ(snippets.snippets().last().hotkey, std::nullopt);
}

TEST_F(RootSheetsTest, ANewFolderGoesLastWithTheCountOfFoldersAsItsSortOrder) {
  ClipboardRootView& root = makeView({text("one", 1)});
  // The three folders take the sort orders 0, 1 and 2, so the count, 3, is the first place after
  // them.
  for (int i = 0; i < 3; ++i) folder(QStringLiteral("F%1").arg(i), i);

  root.snippetsTab().sheets()->requestSnippetFolderCreation();
  CreateFolderDialog* dialog = CreateFolderDialog::current();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  expectNamedControls(dialog);
  dialog->nameField()->setText(QStringLiteral("Recipes"));
  ASSERT_TRUE(dialog->colourSwatch(QStringLiteral("#34C759")));
  dialog->colourSwatch(QStringLiteral("#34C759"))->click();
  ASSERT_TRUE(dialog->iconCell(QStringLiteral("star")));
  dialog->iconCell(QStringLiteral("star"))->click();
  // Found by object name, which is therefore part of what the dialog has to keep: under another
  // name findChild() returns null.
  dialog->findChild<QCheckBox*>(QStringLiteral("folderFillsCircle"))->setChecked(true);
  EXPECT_TRUE(dialog->save());

  ASSERT_EQ(snippets.folders().size(), 4);
  const SnippetFolder f = snippets.folders().last();
  EXPECT_EQ(f.name, QStringLiteral("Recipes"));
  EXPECT_EQ(f.sortOrder, 3);
  EXPECT_EQ(f.color, QStringLiteral("#34C759"));
  EXPECT_EQ(f.icon, QStringLiteral("star"));
  EXPECT_TRUE(f.colorFillsCircle);
  EXPECT_TRUE(f.isExpanded);
  EXPECT_EQ(f.createdAt, clock.now());
}

// A create the library refuses is not shown as created: the window stays open with the reason
// and what was typed, and a later save that succeeds still works.
TEST_F(RootSheetsTest, ARefusedCreateKeepsTheWindowOpenAndTellsWhy) {
  ClipboardRootView& root = makeView({text("one", 1)});
  // Creates are refused with this text until an empty one is set further down.
  snippets.setRefusal(QStringLiteral("The disk is full."));

  root.snippetsTab().sheets()->requestSnippetCreation();
  CreateSnippetDialog* snippetDialog = CreateSnippetDialog::current();
  snippetDialog->titleField()->setText(QStringLiteral("Greeting"));
  snippetDialog->contentField()->setPlainText(QStringLiteral("Hello"));
  snippetDialog->saveButton()->click();
  // Delivers pending deletions before looking, so a dialog that had been scheduled to go would be
  // gone by the checks below instead of still seeming open.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(CreateSnippetDialog::current(), snippetDialog);
  EXPECT_TRUE(snippetDialog->isVisible());
  EXPECT_TRUE(snippets.snippets().isEmpty());
  EXPECT_FALSE(snippetDialog->errorLabel()->isHidden());
  EXPECT_TRUE(snippetDialog->errorLabel()->text().contains(QStringLiteral("The disk is full.")));
  EXPECT_EQ(snippetDialog->contentField()->toPlainText(), QStringLiteral("Hello"));

  root.snippetsTab().sheets()->requestSnippetFolderCreation();
  CreateFolderDialog* folderDialog = CreateFolderDialog::current();
  folderDialog->nameField()->setText(QStringLiteral("Work"));
  EXPECT_FALSE(folderDialog->save());
  EXPECT_TRUE(folderDialog->isVisible());
  EXPECT_TRUE(snippets.folders().isEmpty());
  EXPECT_TRUE(folderDialog->errorLabel()->text().contains(QStringLiteral("The disk is full.")));

  // An empty text lets creates through again. Neither dialog is filled in anew, so both saves use
  // what was typed before the refusal, and the single snippet and folder show that the refused
  // attempts left nothing behind.
  snippets.setRefusal({});
  EXPECT_TRUE(snippetDialog->save());
  EXPECT_TRUE(folderDialog->save());
  ASSERT_EQ(snippets.snippets().size(), 1);
  EXPECT_EQ(snippets.snippets().first().content, QStringLiteral("Hello"));
  EXPECT_EQ(snippets.folders().size(), 1);
}

TEST_F(RootSheetsTest, CancelAndAnEmptyNameCreateNothing) {
  ClipboardRootView& root = makeView({text("one", 1)});
  root.snippetsTab().sheets()->requestSnippetCreation();
  CreateSnippetDialog* snippetDialog = CreateSnippetDialog::current();
  snippetDialog->contentField()->setPlainText(QStringLiteral("body without a title"));
  // Three spaces count as no title. The button is disabled and save() refuses as well, so the rule
  // holds for callers that do not go through the button.
  snippetDialog->titleField()->setText(QStringLiteral("   "));
  EXPECT_FALSE(snippetDialog->saveButton()->isEnabled());
  EXPECT_FALSE(snippetDialog->save());
  snippetDialog->cancelButton()->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(CreateSnippetDialog::current(), nullptr);

  root.snippetsTab().sheets()->requestSnippetFolderCreation();
  CreateFolderDialog* folderDialog = CreateFolderDialog::current();
  folderDialog->nameField()->setText(QStringLiteral("Work"));
  folderDialog->cancelButton()->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(CreateFolderDialog::current(), nullptr);

  EXPECT_TRUE(snippets.snippets().isEmpty());
  EXPECT_TRUE(snippets.folders().isEmpty());
}

// The window of a closed history window still saves into the library.
TEST_F(RootSheetsTest, TheWindowOutlivesTheViewThatOpenedIt) {
  // Destroying the view also destroys the sheets object that opened the dialog. The dialog stays
  // reachable through current(), and the library belongs to the fixture, so there is still
  // something to save into.
  makeView({text("one", 1)}).snippetsTab().sheets()->requestSnippetCreation();
  view.reset();
  CreateSnippetDialog* dialog = CreateSnippetDialog::current();
  ASSERT_NE(dialog, nullptr);
  dialog->titleField()->setText(QStringLiteral("Kept"));
  EXPECT_TRUE(dialog->save());
  ASSERT_EQ(snippets.snippets().size(), 1);
  EXPECT_EQ(snippets.snippets().first().title, QStringLiteral("Kept"));
}

// ---- sticky notes ----

TEST(StickyNoteEdge, FollowsTheSquareCardsOfTheList) {
  // The finite rows fit the width less 32, rounded up to an even number and held between 100 and
  // 316: 133 gives 101 and so 102, 347 gives 315 and so 316, and 400 gives 368, cut to 316. NaN
  // has to end at the lower bound; it compares false with everything, so a plain range check can
  // let it through, and converting it to int is undefined.
  const struct {
    double width;
    int edge;
  } cases[] = {{132, 100}, {133, 102}, {200, 168}, {347, 316}, {400, 316},
               {0, 100},   {-50, 100}, {std::numeric_limits<double>::quiet_NaN(), 100},
               {std::numeric_limits<double>::infinity(), 316}};
  for (const auto& c : cases)
    EXPECT_EQ(StickyNotes::noteEdge(c.width), c.edge) << "width " << c.width;
  // Both numbers are written with one decimal, so the whole number 120 becomes 120.0.
  EXPECT_EQ(StickyNotes::pairText(120, 340.5), QStringLiteral("(120.0, 340.5)"));
}

TEST_F(StickyNoteTest, ACtrlDragTearsOffANoteWhereItEnds) {
  shownView({text("first note", 1), text("second", 2)});

  // Without Ctrl: the row's ordinary drag, no note.
  drag(0, outsideWindow(), Qt::NoModifier);
  EXPECT_TRUE(openNotes().isEmpty());
  ASSERT_EQ(lastRuns.size(), 1);
  EXPECT_TRUE(lastRuns[0].formatsAtEnd.contains(QStringLiteral("text/plain")));

  // With Ctrl, even ending over the list: a note, carrying only the item's id for our own drops,
  // and no Ctrl-click on the row where it ends.
  const QSet<QUuid> selectedBefore = view->selection().selectedItemIds;
  drag(0, rowCentre(1));
  EXPECT_EQ(view->selection().selectedItemIds, selectedBefore);
  ASSERT_EQ(lastRuns.size(), 1);
  EXPECT_EQ(lastRuns[0].formatsAtStart, QStringList{ItemDragData::itemIdType()});
  EXPECT_EQ(lastRuns[0].offered, Qt::CopyAction);
  EXPECT_TRUE(lastRuns[0].paneShownAtEnd);
  ASSERT_EQ(openNotes().size(), 1);
  ASSERT_NE(noteFor(shown(0)->id()), nullptr);
  noteFor(shown(0)->id())->closeButton()->click();
  // The closed note has to be gone before the next drag, whose check expects exactly one open
  // note.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(openNotes().isEmpty());

  drag(0, outsideWindow());
  ASSERT_EQ(openNotes().size(), 1);
  DetachedCardView* note = noteFor(shown(0)->id());
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->window()->isVisible());
  EXPECT_EQ(note->text(), QStringLiteral("first note"));
  // Computed from the list's present width, because a torn-off note takes the size that the square
  // cards have at that moment.
  const int edge = StickyNotes::noteEdge(view->listContentWidth());
  EXPECT_EQ(note->cardRect().size(), QSize(edge, edge));
  EXPECT_TRUE(note->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(note->window()->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_FALSE(note->closeButton()->accessibleName().isEmpty());

  // One note per item: tearing it off again moves the same note.
  drag(0, outsideWindow());
  EXPECT_EQ(openNotes().size(), 1);

  QPointer<DetachedCardView> closed(note);
  note->closeButton()->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed.isNull());
  EXPECT_EQ(noteFor(shown(0)->id()), nullptr);
}

// A shake during the row's ordinary drag: from then on the drag gives other programs nothing but
// the item's id, a pane follows it, and the row opens as a note where it is let go. The same drag
// without the shake stays an ordinary one.
TEST_F(StickyNoteTest, AShakeDuringTheRowsDragTurnsItIntoANote) {
  shownView({text("shaken words", 1), text("second", 2)});
  QWidget* viewport = view->listView()->viewport();
  const QPoint start = rowCentre(0);
  // 80 points down: past the wait for a shake before the drag, so the row's drag starts.
  const QPoint dragged = start + QPoint(0, 80);
  // The scope's path and drop are global points, so both paths below are laid out from the global
  // place where the row's drag starts.
  const QPoint at = viewport->mapToGlobal(dragged);
  // Both paths end at the same point, 30 right and 30 down, which is also the drop, so only the
  // way there differs. The shaken one goes 10 right, back and 10 right again, turning round twice;
  // the straight one never turns back.
  const struct {
    const char* name;
    QList<QPoint> path;
    bool note;
  } cases[] = {
      {"straight on", {at + QPoint(0, 10), at + QPoint(0, 30), at + QPoint(30, 30)}, false},
      {"shaken", {at + QPoint(10, 0), at, at + QPoint(10, 0), at + QPoint(30, 30)}, true},
  };
  // The drag log tells the two apart, naming the row by its id and kinds only.
  DebugLogCapture::shared().setEnabled(true);
  DebugLogCapture::shared().startCapturing();
  // Waits until the capture reports that it is running, so that the first drag's lines are not
  // missed.
  TestEnvironment::waitUntil([] { return DebugLogCapture::shared().isCapturing(); });
  // Keeps only the drag and drop category; other parts of the program may log during the same
  // events.
  const auto dragLog = [] {
    QStringList lines;
    for (const DebugLogEntry& entry : DebugLogCapture::shared().entries())
      if (entry.category == DebugConfig::LogType::dragDrop) lines << entry.message;
    return lines.join(QLatin1Char('\n'));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case reads only its own lines, since the checks that a message is absent would trip
    // over those of an earlier case.
    DebugLogCapture::shared().clearEntries();
    QCoreApplication::processEvents();
    ItemDragScope drags;
    drags.path = c.path;
    drags.drop = at + QPoint(30, 30);
    // Nothing takes the drop in either case, so the note cannot depend on a target accepting the
    // drag.
    drags.result = Qt::IgnoreAction;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(start), QPointF(viewport->mapToGlobal(start)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    // A move reports no button as its cause and the left one as held, as Qt does for real mouse
    // moves.
    QMouseEvent move(QEvent::MouseMove, QPointF(dragged), QPointF(at), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    ASSERT_EQ(drags.runs.size(), 1);
    const ItemDragScope::Run& run = drags.runs[0];
    EXPECT_EQ(run.offered, Qt::CopyAction);
    EXPECT_TRUE(run.formatsAtStart.contains(QStringLiteral("text/plain")));
    QCoreApplication::processEvents();
    if (c.note) {
      EXPECT_EQ(run.formatsAtEnd, QStringList{ItemDragData::itemIdType()});
      EXPECT_TRUE(run.textAtEnd.isEmpty());
      EXPECT_TRUE(run.paneShownAtEnd);
      ASSERT_NE(noteFor(shown(0)->id()), nullptr);
      EXPECT_EQ(noteFor(shown(0)->id())->text(), QStringLiteral("shaken words"));
    } else {
      EXPECT_EQ(run.textAtEnd, QStringLiteral("shaken words"));
      EXPECT_FALSE(run.paneShownAtEnd);
      // This case has to come before the shaken one, whose note stays open and would be counted
      // here.
      EXPECT_TRUE(openNotes().isEmpty());
    }
    const QString log = dragLog();
    // The log names a row by the first 8 characters of its id, its kind and its length: "shaken
    // words" has 12 characters, hence [text:12].
    const QString summary = ItemDragData::idText(shown(0)->id()).left(8) + QStringLiteral("[text:12]");
    EXPECT_TRUE(log.contains(QStringLiteral("] normal drag preparing items=") + summary)) << log.toStdString();
    EXPECT_EQ(log.contains(QStringLiteral("] in-session shake triggered: entering sticky mode elapsed=")),
              c.note)
        << log.toStdString();
    EXPECT_EQ(log.contains(QStringLiteral(" inSessionSticky=") + (c.note ? "true" : "false")), true)
        << log.toStdString();
    EXPECT_EQ(log.contains(QStringLiteral("] detach/sticky drag ended: scheduling sticky window item=") + summary),
              c.note)
        << log.toStdString();
    // The item's own words must stay out of the log. Its messages say "shake", which does not
    // contain "shaken", so only leaked text could match.
    EXPECT_FALSE(log.contains(QStringLiteral("shaken"))) << log.toStdString();
  }
}

// A row's drag that began within 14 points of the press and that nothing took is the click it
// nearly was; a longer one, or one that something took, is no click.
TEST_F(StickyNoteTest, AShortDragThatNothingTookIsTheRowsClick) {
  shownView({text("clicked", 1), text("second", 2)});
  QWidget* viewport = view->listView()->viewport();
  const QPoint start = rowCentre(0);
  // Plays one press with an optional move sideways and returns how many drags ran and which
  // actions the view asked for. `result` is what the drag reports as its outcome: IgnoreAction
  // means that nothing took it.
  const auto gesture = [&](int distance, Qt::DropAction result) {
    calls.log.clear();
    ItemDragScope drags(&clock);
    drags.drop = viewport->mapToGlobal(start + QPoint(distance, 0));
    drags.result = result;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(start), QPointF(viewport->mapToGlobal(start)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    // After the wait for a shake, so the row's drag starts at once.
    clock.advance(800);
    const QPoint to = start + QPoint(distance, 0);
    if (distance > 0) {
      QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(viewport->mapToGlobal(to)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(viewport, &move);
    }
    // Sent only when no drag ran, because a drag that ran has already taken the release.
    if (drags.runs.isEmpty()) {
      QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), QPointF(viewport->mapToGlobal(to)),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(viewport, &release);
    }
    // A single click may be held back for a moment, as the trace pattern below allows, so time is
    // moved on far enough for it to act before the log is read.
    clock.advance(1000);
    QCoreApplication::processEvents();
    return std::make_pair(int(drags.runs.size()), calls.log);
  };
  // The click trace tells what decided each press.
  ClickDebugLogger::shared().setEnabled(true);
  // Returns what was logged since the last call and empties the trace. Events are processed on
  // both sides so that queued work gets its turn before the reading and again after the clearing.
  const auto trace = [] {
    QCoreApplication::processEvents();
    const QString text = ClickDebugLogger::shared().logText();
    ClickDebugLogger::shared().clear();
    QCoreApplication::processEvents();
    return text;
  };
  trace();
  // No distance means no move and so a plain click. The actions it causes are kept as the
  // yardstick for a short drag that counts as a click.
  const auto [noDrag, clicked] = gesture(0, Qt::IgnoreAction);
  ASSERT_EQ(noDrag, 0);
  ASSERT_FALSE(clicked.isEmpty()) << "a plain click acts on the row";
  const QString plain = trace();
  EXPECT_TRUE(plain.contains(QStringLiteral("] TAP  (mouseDown at %1,%2)").arg(start.x()).arg(start.y())))
      << plain.toStdString();
  EXPECT_TRUE(plain.contains(QRegularExpression(
      QStringLiteral("\\] APPKIT clickBridge source=mouseUp clickCount=1 (-> single|delaying single for \\d\\.\\d{3}s)"))))
      << plain.toStdString();
  // With the limit of 14 points, 12 with nothing taking it is a click, 20 is too far, and 12 that
  // ended in a copy was a real drag.
  const struct {
    int distance;
    Qt::DropAction result;
    bool click;
  } cases[] = {{12, Qt::IgnoreAction, true}, {20, Qt::IgnoreAction, false}, {12, Qt::CopyAction, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    SCOPED_TRACE(c.result);
    const auto [drags, log] = gesture(c.distance, c.result);
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(log, c.click ? clicked : QStringList());
    const QString traced = trace();
    EXPECT_EQ(traced.contains(QStringLiteral("APPKIT clickBridge source=dragEndedNoDrop clickCount=1")), c.click)
        << traced.toStdString();
    // The release went to the drag, so the click may come only from the drag's end; a second one
    // from the release would act on the row twice.
    EXPECT_FALSE(traced.contains(QStringLiteral("source=mouseUp"))) << traced.toStdString();
  }
}

// A drag of a note moves it; with Ctrl held its card drags the item out to other programs.
TEST_F(StickyNoteTest, ACtrlDragOfANotesCardDragsItsItemOut) {
  shownView({text("note words", 1)});
  view->createStickyNoteFromDrag(shown(0), QPoint(600, 300));
  DetachedCardView* note = noteFor(shown(0)->id());
  ASSERT_NE(note, nullptr);
  const QPoint start = note->cardRect().center();
  ASSERT_FALSE(note->isInlineEditingText());
  ASSERT_NE(note->item(), nullptr);
  ItemDragScope drags(&clock);
  drags.drop = note->mapToGlobal(start + QPoint(40, 0));
  // Captured by reference in `send`, so changing it later turns the same gesture into a Ctrl-drag.
  Qt::KeyboardModifiers keys = Qt::NoModifier;
  const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(note->mapToGlobal(at)), Qt::LeftButton, buttons,
                      keys);
    QApplication::sendEvent(note, &event);
  };
  const QPoint window = note->window()->pos();
  send(QEvent::MouseButtonPress, start, Qt::LeftButton);
  send(QEvent::MouseMove, start + QPoint(40, 0), Qt::LeftButton);
  // The note has moved by 40 already, so this local point now lies 40 further right on the screen
  // than the move did. Finding the note at +40 and not +80 shows that the release does not move it
  // again.
  send(QEvent::MouseButtonRelease, start + QPoint(40, 0), Qt::NoButton);
  EXPECT_TRUE(drags.runs.isEmpty());
  EXPECT_EQ(note->window()->pos(), window + QPoint(40, 0)) << "a plain drag moves the note";

  keys = Qt::ControlModifier;
  // No release is sent this time: the drag that runs takes it.
  send(QEvent::MouseButtonPress, start, Qt::LeftButton);
  send(QEvent::MouseMove, start + QPoint(40, 0), Qt::LeftButton);
  QCoreApplication::processEvents();
  ASSERT_EQ(drags.runs.size(), 1);
  EXPECT_EQ(note->window()->pos(), window + QPoint(40, 0)) << "the note stays where it was";
  EXPECT_EQ(openNotes().size(), 1) << "no note of its own: an ordinary drag";
  EXPECT_EQ(drags.runs[0].textAtEnd, QStringLiteral("note words"));
  EXPECT_EQ(drags.runs[0].offered, Qt::CopyAction);
  EXPECT_EQ(drags.runs[0].idsAtEnd, ItemDragData::idText(shown(0)->id()).toUtf8());
  EXPECT_FALSE(drags.runs[0].pixmap.isEmpty());
}

TEST_F(StickyNoteTest, AConcealedItemBecomesANoteOnlyThroughTheRevealGate) {
  ClipboardItemPtr secret = text("pa55word", 1);
  secret->setIsConcealed(true);
  shownView({secret, text("plain", 2)});

  // The view's service reads this flag each time it is asked, so switching it between the two
  // drags changes the answer without building a new view.
  grantReveal = false;
  drag(0, outsideWindow());
  EXPECT_TRUE(calls.log.contains(QStringLiteral("authenticate")));
  EXPECT_TRUE(openNotes().isEmpty());

  grantReveal = true;
  drag(0, outsideWindow());
  ASSERT_NE(noteFor(secret->id()), nullptr);
  EXPECT_EQ(noteFor(secret->id())->text(), QStringLiteral("pa55word"));
}

TEST_F(StickyNoteTest, WithoutARevealGateAConcealedItemGetsNoNote) {
  ClipboardItemPtr secret = text("pa55word", 1);
  secret->setIsConcealed(true);
  // makeView() would install a reveal service, so this test fills the manager itself and builds a
  // view with empty services. Both ways of making a note have to refuse when there is nobody to
  // ask.
  manager->setClipboardItems({secret});
  ClipboardRootView::Services services;  // no way to ask
  ClipboardRootView root(manager.get(), services);
  root.createStickyNoteFromDrag(secret, QPoint(50, 50));
  root.createStickyNoteFromCardDrag(secret, QPoint(50, 50));
  EXPECT_TRUE(openNotes().isEmpty());
}

TEST_F(StickyNoteTest, ANoteClosesWhenItsItemLeavesTheHistory) {
  shownView({text("going", 1), text("staying", 2)});
  // The ids are taken now because rows shift: once the first item is deleted, row 0 holds the
  // other one.
  const QUuid going = shown(0)->id();
  const QUuid staying = shown(1)->id();
  view->createStickyNoteFromDrag(shown(0), QPoint(10, 10));
  view->createStickyNoteFromCardDrag(shown(1), QPoint(300, 10));
  ASSERT_EQ(openNotes().size(), 2);

  manager->editing().deleteItems({going});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(noteFor(going), nullptr);
  EXPECT_NE(noteFor(staying), nullptr);
}

TEST_F(StickyNoteTest, ANotesTextIsEditedInPlace) {
  shownView({text("first note", 1), text("second", 2)});
  const QUuid id = shown(0)->id();
  view->createStickyNoteFromDrag(shown(0), QPoint(10, 10));
  DetachedCardView* note = noteFor(id);
  ASSERT_NE(note, nullptr);
  // One button serves both steps: the first click starts the editing and the second saves it. Its
  // accessible name changes along, so a screen reader can tell which step comes next.
  ASSERT_TRUE(note->editButton()->isVisibleTo(note));
  EXPECT_EQ(note->editButton()->accessibleName(), QStringLiteral("Edit Text"));
  note->editButton()->click();
  ASSERT_TRUE(note->editor()->isEditing());
  EXPECT_EQ(note->editButton()->accessibleName(), QStringLiteral("Save Text"));
  note->editor()->textEdit()->setPlainText(QStringLiteral("edited note"));
  note->editButton()->click();
  // The editor may leave editing later than the click returns, so the test waits for it before
  // reading the item.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !note->editor()->isEditing(); }));
  EXPECT_EQ(shown(0)->id(), id);
  EXPECT_EQ(shown(0)->content(), QStringLiteral("edited note"));
  // The note stays, showing the edited item.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Pending deletions have been delivered, so the same pointer means that the note itself was kept
  // and not closed and opened again.
  EXPECT_EQ(noteFor(id), note);
  EXPECT_EQ(note->text(), QStringLiteral("edited note"));
  EXPECT_EQ(note->editButton()->accessibleName(), QStringLiteral("Edit Text"));
}

TEST_F(StickyNoteTest, TheItemMenuOpensATextsNoteBesideTheWindow) {
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  ClipboardItem::Basics basics;
  basics.date = Clock::shared().now();
  ClipboardRootView& root = shownView({text("menu note", 1), ClipboardItem::initWithImage(basics, picture)});
  // A narrow window near the left edge of the screen leaves room for the note on its right.
  root.resize(240, 300);
  root.move(20, 40);
  root.activateWindow();
  QCoreApplication::processEvents();

  // A picture has no text for a note: its menu offers none.
  QMenu* pictureMenu = root.itemMenu().build(shown(1), &root);
  EXPECT_EQ(pictureMenu->findChild<QAction*>(QStringLiteral("contextmenu.sticky.note")), nullptr);
  // The test deletes each menu it builds; otherwise it would live on as a child of the view.
  delete pictureMenu;

  QMenu* menu = root.itemMenu().build(shown(0), &root);
  QAction* note = menu->findChild<QAction*>(QStringLiteral("contextmenu.sticky.note"));
  ASSERT_NE(note, nullptr);
  note->trigger();
  delete menu;
  DetachedCardView* window = noteFor(shown(0)->id());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->text(), QStringLiteral("menu note"));
  EXPECT_EQ(window->cardRect().size(), QSize(UnifiedContextMenu::kStickyNoteSide, UnifiedContextMenu::kStickyNoteSide));
  // Right of the window, clear of it.
  EXPECT_GE(window->window()->x(), root.frameGeometry().right());
}

TEST_F(StickyNoteTest, EditingANotesTextKeepsTheHistorySelectionOnTheEditedRow) {
  shownView({text("first", 1), text("second", 2), text("third", 3)});
  const ClipboardItemPtr middle = shown(1);
  const QUuid id = middle->id();
  // The middle row is chosen so that a selection slipping to the first or the last row would be
  // noticed.
  view->selectOnlyItem(middle);
  ASSERT_EQ(view->listView()->currentIndex().row(), 1);
  view->createStickyNoteFromDrag(middle, QPoint(600, 10));
  DetachedCardView* note = noteFor(id);
  ASSERT_NE(note, nullptr);

  note->editButton()->click();
  note->editor()->textEdit()->setPlainText(QStringLiteral("second, edited"));
  note->editButton()->click();
  ASSERT_EQ(shown(1)->content(), QStringLiteral("second, edited"));

  // The edited item is a new row in the old one's place; the selection stays with it.
  EXPECT_EQ(view->selection().selectedItemIds, QSet<QUuid>{id});
  EXPECT_EQ(view->selection().anchorId, std::optional<QUuid>(id));
  EXPECT_EQ(view->listView()->currentIndex().row(), 1);
}

// ---- the item menu's Edit Text ----

// The Edit Text window closes once the store holds the text and the pin, not when they are handed
// over; a write the store refuses keeps the window open with the text as typed and the reason.
TEST_F(RootSheetsTest, TheEditTextWindowClosesOnlyOnceTheStoreHoldsTheEdit) {
  // Has to be set before makeView(), which fills the services: with it the view gets no recording
  // edit service and opens its own dialog.
  ownEditText = true;
  ClipboardRootView& root = makeView({text("draft", 1)});
  const QUuid id = shown(0)->id();
  // The row has to be in the store before the trigger is made, because the trigger acts on updates
  // and not on a first insert.
  manager->saves().saveItemsInBackground(manager->clipboardItems());
  settle();
  // Refuses only updates whose new text begins with "refused", so the first case fails and the
  // second passes. ABORT undoes the statement, which leaves the old row in place, and its message
  // is the reason the dialog is expected to show.
  ASSERT_TRUE(execOnStore(QStringLiteral(
      "CREATE TRIGGER refuse_update BEFORE UPDATE ON ClipboardItem WHEN NEW.content LIKE "
      "'refused%' BEGIN SELECT RAISE(ABORT, 'the disk refused it'); END;")));
  const struct {
    const char* name;
    QString edit;
    bool stored;
  } cases[] = {
      {"a refused write", QStringLiteral("refused words"), false},
      {"a slow disk", QStringLiteral("final words"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<StoredClipboardItem> before = storedRow(id);
    ASSERT_TRUE(before);
    root.itemDialogs().openEditText(shown(0));
    EditTextWindowController* window = root.itemDialogs().editTextWindow();
    ASSERT_NE(window->dialog(), nullptr);
    EditTextDialog* dialog = window->dialog();
    dialog->editor()->setPlainText(c.edit);
    dialog->setPinned(true);
    // Holds the writes back until release(), and has to exist before Done is clicked. In between
    // the test can see the waiting state: window open, Done disabled, nothing reported as saved
    // and the old text still in the row.
    HeldSaveQueue slowDisk(*manager);
    dialog->findChild<QPushButton*>(QStringLiteral("editTextDone"))->click();
    TestEnvironment::processEvents();
    EXPECT_NE(window->window(), nullptr);
    EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("editTextDone"))->isEnabled());
    EXPECT_FALSE(dialog->statistics().contains(QStringLiteral("Auto-saved")));
    EXPECT_EQ(storedRow(id)->content, before->content);

    slowDisk.release();
    std::optional<StoredClipboardItem> storedWhenAnswered;
    // The answer has come when the window has closed or when Done is enabled again. The window is
    // asked first, so the dialog is not touched once it has closed. The row is read in the same
    // step, so a window that closed too early would be caught with the old text in the store.
    ASSERT_TRUE(TestEnvironment::waitUntil([&] {
      if (window->window() && !dialog->findChild<QPushButton*>(QStringLiteral("editTextDone"))->isEnabled()) return false;
      storedWhenAnswered = storedRow(id);
      return true;
    }));
    ASSERT_TRUE(storedWhenAnswered);
    if (c.stored) {
      EXPECT_EQ(window->window(), nullptr);
      EXPECT_EQ(storedWhenAnswered->content, std::optional<QString>(c.edit));
      EXPECT_TRUE(storedWhenAnswered->isPinned);
    } else {
      ASSERT_NE(window->window(), nullptr);
      EXPECT_EQ(dialog->error(), QStringLiteral("Not saved: the disk refused it"));
      EXPECT_EQ(dialog->editor()->toPlainText(), c.edit);
      EXPECT_FALSE(dialog->statistics().contains(QStringLiteral("Auto-saved")));
      // The refused write leaves "draft" in the row, so the next case starts from the same text.
      EXPECT_EQ(storedWhenAnswered->content, before->content);
      // A refused edit leaves its window open, so it is closed here to let the next case open a
      // new one.
      window->window()->close();
      TestEnvironment::processEvents();
    }
  }
}

TEST_F(RootSheetsTest, TheItemMenusEditTextOpensTheDialogAndSavesTheTextAndPin) {
  ownEditText = true;
  ClipboardRootView& root = makeView({text("draft", 1), text("other", 2)});
  const QUuid id = shown(0)->id();
  // Holds the menu although it also has the view as its parent: whichever goes first, the child is
  // deleted once, and here the pointer goes before the fixture's view.
  std::unique_ptr<QMenu> menu(root.itemMenu().build(shown(0), &root));
  QAction* edit = menu->findChild<QAction*>(QStringLiteral("contextmenu.edit.text"));
  ASSERT_NE(edit, nullptr);
  edit->trigger();
  ASSERT_NE(root.itemDialogs().editTextWindow(), nullptr);
  EditTextDialog* dialog = root.itemDialogs().editTextWindow()->dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->editor()->toPlainText(), QStringLiteral("draft"));
  EXPECT_FALSE(dialog->isPinned());
  dialog->editor()->setPlainText(QStringLiteral("final"));
  // Uses the pin button as a user would; the test above sets the pin directly.
  dialog->pinButton()->click();
  dialog->findChild<QPushButton*>(QStringLiteral("editTextDone"))->click();
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return root.itemDialogs().editTextWindow()->window() == nullptr; }));

  // Looked up by id, which an edit keeps, and not by the old pointer or row, since the edited item
  // can be a new object.
  ClipboardItemPtr saved;
  for (const ClipboardItemPtr& item : manager->clipboardItems())
    if (item->id() == id) saved = item;
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->content(), QStringLiteral("final"));
  EXPECT_TRUE(saved->isPinned());
  EXPECT_EQ(root.itemDialogs().editTextWindow()->window(), nullptr);
}
