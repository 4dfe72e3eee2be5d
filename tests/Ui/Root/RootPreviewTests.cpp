// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include "Actions/RevealGate.h"
#include "Base/UserDefaults.h"
#include "RootViewTestSupport.h"
#include "Support/Fakes/MemoryRevealGate.h"
#include "Ui/HistoryList/CardInteraction.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/Dialogs/EditableRichTextView.h"
#include "Ui/Preview/DetailPanelResizeHandle.h"
#include "Ui/Preview/DetailPreviewPanel.h"
#include "Ui/Preview/HoverPreviewContent.h"
#include "Ui/Preview/HoverPreviewController.h"
#include "Ui/Preview/QuickLookPreview.h"
#include "Ui/Preview/TextPreviewPopoverManager.h"

namespace {

// A save the history has not answered yet shows as a Save Changes button that cannot be pressed.
bool saveUnderWay(const QWidget& panel) {
  // findChild yields null when the panel holds no such button, so this returns false both before a
  // save and after the editor has gone. A wait for it to turn false therefore ends on success and
  // on refusal alike.
  const auto* save = panel.findChild<QToolButton*>(QStringLiteral("edit-Save"));
  return save && !save->isEnabled();
}

// The root view on screen with its own hover previews, Quick Look and resize handle.
class RootPreviewTest : public RootViewTest {
 protected:
  // The flag is set before makeView so that it is already in place while the view is built. Events
  // are processed after show() so that the list is laid out before a test asks for row rectangles.
  ClipboardRootView& shownView(const ClipboardItemList& items, QSize size = {420, 600}) {
    ownQuickLook = true;
    makeView(items);
    view->resize(size);
    view->show();
    QApplication::processEvents();
    return *view;
  }
  // The tests rely on the row order this produces: "one" at row 0, "two" at row 1 and the
  // concealed "hunter2" at row 2. With the secret last, a step down from "two" has to pass over it
  // and wrap round to "one".
  ClipboardRootView& threeWithASecret() {
    ClipboardItemPtr secret = text(QStringLiteral("hunter2"), 3);
    secret->setIsConcealed(true);
    return shownView({text(QStringLiteral("one"), 1), text(QStringLiteral("two"), 2), secret});
  }

  // The pointer moves onto the middle of a row, as the window system reports it.
  void pointAtRow(int row) {
    // An item view gets its mouse events through its viewport, and visualRect answers in viewport
    // coordinates, so the point can be used as it is. No button is held, which makes the move a
    // plain hover. sendEvent delivers at once, so the view has handled the move when this returns
    // and a test can check the result without running the event loop.
    QWidget* viewport = view->listView()->viewport();
    const QPoint at = view->listView()->visualRect(view->model()->index(row)).center();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(viewport->mapToGlobal(at)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
  }
  void leaveList() {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view->listView()->viewport(), &leave);
  }
  // The controller may have no popover manager yet, and that counts as not shown.
  bool previewShown() const {
    const TextPreviewPopoverManager* popover = view->hoverPreview()->manager();
    return popover && popover->isShown();
  }
  // Gives an empty string when nothing is shown or the popover holds no text content. Comparing it
  // with a row's text therefore also proves that the preview is open.
  QString previewText() const {
    if (!previewShown()) return {};
    const auto* content =
        view->hoverPreview()->manager()->window()->findChild<TextPreviewContent*>();
    return content ? content->textView()->toPlainText() : QString();
  }
  // Sends the press and the release together, so a call stands for one complete tap and two calls
  // in a row open and then close Quick Look. The handlers' results are ignored; tests look at the
  // visible state instead.
  void pressSpace() {
    const auto space = key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    view->handleKeyDown(space);
    view->handleKeyUp(space);
  }

  // Declared before gateScope because members are destroyed in reverse order: the shared gate is
  // put back first, and this object goes afterwards. Swapping the two would leave the shared
  // pointer aimed at a destroyed gate for a moment.
  MemoryRevealGate gate;
  ScopedRestore gateScope = installShared(&RevealGate::setShared, static_cast<RevealGate*>(&gate));
};

// Time moves only through the fixture's clock, so the opening delay is checked to the millisecond:
// nothing one millisecond short of it, the preview exactly on it. The switch of rows and the
// closing over the concealed row are checked without advancing the clock, which proves that they
// happen at once.
TEST_F(RootPreviewTest, ARowHoverShowsItsPreviewAfterTheDelayAndFollowsThePointer) {
  ClipboardRootView& root = threeWithASecret();
  // Previews switched off (nothing stored): resting on a row shows nothing.
  pointAtRow(0);
  clock.advance(ClipboardRootView::kHoverOpenDelayMs);
  EXPECT_FALSE(previewShown());
  leaveList();

  // The setting is stored while the view is already on screen, so the next hover has to pick it up
  // without the view being rebuilt.
  defaults->set(QStringLiteral("enableTextPreview"), true);
  pointAtRow(0);
  clock.advance(ClipboardRootView::kHoverOpenDelayMs - 1);
  EXPECT_FALSE(previewShown());
  clock.advance(1);
  ASSERT_TRUE(previewShown());
  EXPECT_EQ(previewText(), QStringLiteral("one"));

  // On to the next row: the shown preview switches at once.
  pointAtRow(1);
  EXPECT_EQ(previewText(), QStringLiteral("two"));

  // Passing over a row without resting there opens nothing.
  leaveList();
  clock.advance(HoverPreviewController::kCloseDelayMs);
  EXPECT_FALSE(previewShown());
  pointAtRow(0);
  clock.advance(100);
  pointAtRow(1);
  // By now the full delay has passed since the pointer reached row 0, but row 1 has had 100 ms
  // less than that. Nothing may open yet, which shows that the wait starts again on a new row; the
  // next 100 ms complete it for "two".
  clock.advance(ClipboardRootView::kHoverOpenDelayMs - 100);
  EXPECT_FALSE(previewShown());
  clock.advance(100);
  EXPECT_EQ(previewText(), QStringLiteral("two"));

  // The concealed row closes the preview and never shows its text.
  pointAtRow(2);
  // Checked twice: here for the immediate closing, and again after a full delay to show that no
  // opening was left waiting for the concealed row.
  EXPECT_FALSE(previewShown());
  clock.advance(ClipboardRootView::kHoverOpenDelayMs);
  EXPECT_FALSE(previewShown());
  (void)root;
}

// Uses the same one-millisecond boundary for closing: still shown just before kCloseDelayMs, gone
// when it is reached. The two later hovers each run the full opening delay, so an opening that was
// merely late would be caught.
TEST_F(RootPreviewTest, LeavingTheListClosesThePreviewShortlyAndAnOpenDetailPanelPreventsIt) {
  ClipboardRootView& root = threeWithASecret();
  defaults->set(QStringLiteral("enableTextPreview"), true);
  pointAtRow(1);
  clock.advance(ClipboardRootView::kHoverOpenDelayMs);
  ASSERT_TRUE(previewShown());
  leaveList();
  clock.advance(HoverPreviewController::kCloseDelayMs - 1);
  EXPECT_TRUE(previewShown());
  clock.advance(1);
  EXPECT_FALSE(previewShown());

  // Leaving before the delay is up cancels the opening.
  pointAtRow(0);
  leaveList();
  clock.advance(ClipboardRootView::kHoverOpenDelayMs);
  EXPECT_FALSE(previewShown());

  root.toggleDetailPanel();
  pointAtRow(0);
  clock.advance(ClipboardRootView::kHoverOpenDelayMs);
  EXPECT_FALSE(previewShown());
}

TEST_F(RootPreviewTest, SpaceOpensAndClosesQuickLookOfTheSelectedItemWhichTheSelectionFollows) {
  ClipboardRootView& root = threeWithASecret();
  select(1);
  pressSpace();
  // The pointer is checked first because the lines below read through it; a fatal failure here
  // ends the test instead of crashing it.
  ASSERT_NE(root.quickLook(), nullptr);
  ASSERT_TRUE(root.isQuickLookVisible());
  EXPECT_EQ(root.quickLook()->content().text, QStringLiteral("two"));
  pressSpace();
  EXPECT_FALSE(root.isQuickLookVisible());

  // Moving inside the preview moves the selection (after the preview's own key), skipping the
  // concealed item.
  pressSpace();
  ASSERT_TRUE(root.isQuickLookVisible());
  // From "two" at row 1, Down meets the concealed row 2, skips it and wraps round to "one" at row
  // 0. The preview's content changes within the call, while the selection in the root view follows
  // once events have been processed.
  EXPECT_TRUE(root.quickLook()->handleArrowKey(Qt::Key_Down));
  EXPECT_EQ(root.quickLook()->content().text, QStringLiteral("one"));
  QApplication::processEvents();
  EXPECT_EQ(label(root.anchoredItem()), QStringLiteral("one"));
  // Escape closes the preview before anything else.
  EXPECT_TRUE(root.handleKeyDown(key(Qt::Key_Escape)));
  // Escape must be used up by the preview: the selection stays on "one", so the key did not also
  // act on the list behind it.
  EXPECT_FALSE(root.isQuickLookVisible());
  EXPECT_EQ(label(root.anchoredItem()), QStringLiteral("one"));
}

TEST_F(RootPreviewTest, QuickLookOfAConcealedItemWaitsForTheRevealGate) {
  ClipboardRootView& root = threeWithASecret();
  select(2);
  // With the gate refusing, a single request is recorded and the preview stays hidden. Its content
  // is examined too, because a hidden preview could still have been filled with the concealed
  // text.
  gate.grants = false;
  pressSpace();
  EXPECT_EQ(gate.requests.size(), 1);
  EXPECT_FALSE(root.isQuickLookVisible());
  EXPECT_FALSE(root.quickLook()->content().text.contains(QStringLiteral("hunter2")));

  gate.grants = true;
  pressSpace();
  ASSERT_TRUE(root.isQuickLookVisible());
  EXPECT_EQ(root.quickLook()->content().text, QStringLiteral("hunter2"));
}

TEST_F(RootPreviewTest, QuickLookOfAnItemRevealedHereDoesNotAskAgain) {
  ClipboardRootView& root = threeWithASecret();
  const QUuid id = shown(2)->id();
  NotificationCenter::defaultCenter().post(QStringLiteral("com.brellow.Zelkora.revealConcealedItem"),
                                           nullptr, {{QStringLiteral("itemId"), id}});
  // The reveal has to be recorded by the time post() returns; without it the preview below would
  // ask the gate and the test would prove nothing about remembered reveals.
  ASSERT_TRUE(root.isRevealed(id));
  select(2);
  pressSpace();
  ASSERT_TRUE(root.isQuickLookVisible());
  EXPECT_EQ(root.quickLook()->content().text, QStringLiteral("hunter2"));
  EXPECT_TRUE(gate.requests.isEmpty());
  // Walking the preview reaches the revealed item too, still without asking.
  EXPECT_TRUE(root.quickLook()->handleArrowKey(Qt::Key_Right));
  // Right from row 2 wraps round to row 0, and Left wraps back to row 2. Unlike in the walk with a
  // concealed item, row 2 is not skipped here because its item is revealed.
  EXPECT_EQ(root.quickLook()->content().text, QStringLiteral("one"));
  EXPECT_TRUE(root.quickLook()->handleArrowKey(Qt::Key_Left));
  EXPECT_EQ(root.quickLook()->content().text, QStringLiteral("hunter2"));
  EXPECT_TRUE(gate.requests.isEmpty());
  // Closed first so that the next press of Space is an opening and not a closing.
  root.closeQuickLook();

  // Once the reveal ran out, the gate is asked again.
  clock.advance(ClipboardRootView::kRevealDurationMs);
  gate.grants = false;
  pressSpace();
  EXPECT_EQ(gate.requests.size(), 1);
  EXPECT_FALSE(root.isQuickLookVisible());
}

TEST_F(RootPreviewTest, TheCardsTitleBarButtonsActInTheRootView) {
  // Both layout settings are stored before the view is built, so that the list starts out with
  // cards and the search below finds their CardInteraction.
  defaults->set(QStringLiteral("useCardBasedLayout"), true);
  defaults->set(QStringLiteral("useMinimalListStyle"), false);
  ClipboardRootView& root = threeWithASecret();
  auto* cards = root.listView()->findChild<CardInteraction*>();
  ASSERT_NE(cards, nullptr);
  // Calls the button's action directly with a hit that has just its id filled in, so the test does
  // not depend on where the buttons are drawn.
  const auto press = [&](int row, TitleBarItemId id) {
    CardLayout::TitleBarHit hit;
    hit.id = id;
    cards->performButton(shown(row), hit);
  };
  // The selection sits on row 1 while the button belongs to row 0. Seeing "one" in the preview
  // shows that the card's own item was used and not the selected one.
  select(1);
  press(0, TitleBarItemId::quickLook);
  ASSERT_TRUE(root.isQuickLookVisible());
  EXPECT_EQ(root.quickLook()->content().text, QStringLiteral("one"));
  root.closeQuickLook();

  // The trash button deletes its own card's item, not the selection.
  const QUuid first = shown(0)->id();
  press(0, TitleBarItemId::trash);
  ASSERT_EQ(calls.deleted.size(), 1);
  EXPECT_EQ(calls.deleted.first(), QList<QUuid>{first});
  // The item is held by pointer, so the check after pinning reads the same item even if the row
  // order changes.
  const ClipboardItemPtr two = shown(1);
  press(1, TitleBarItemId::pin);
  EXPECT_TRUE(two->isPinned());

  // Quick Look from the card of a concealed item asks the reveal gate.
  gate.grants = false;
  // Looked up by its concealed flag and not by row number, since the deletion and the pinning
  // above may have changed the rows. A null result means that no concealed item is left, and the
  // assertion below stops the test there.
  const ClipboardItemPtr secret = [&] {
    for (const ClipboardItemPtr& item : manager->displayItems())
      if (item->isConcealed()) return item;
    return ClipboardItemPtr();
  }();
  ASSERT_TRUE(secret);
  CardLayout::TitleBarHit hit;
  hit.id = TitleBarItemId::quickLook;
  cards->performButton(secret, hit);
  EXPECT_EQ(gate.requests.size(), 1);
  EXPECT_FALSE(root.isQuickLookVisible());
}

// The controller's own idea of whether it shows a preview has to follow the popover even when the
// closing did not go through it. Both sides are therefore checked before and after, and events are
// processed in between so that any queued notice of the closing can arrive.
TEST_F(RootPreviewTest, APreviewThatClosedItselfIsNoLongerShowing) {
  defaults->set(QStringLiteral("enableTextPreview"), true);
  ClipboardRootView& root = threeWithASecret();
  pointAtRow(0);
  clock.advance(ClipboardRootView::kHoverOpenDelayMs);
  ASSERT_TRUE(previewShown());
  EXPECT_TRUE(root.hoverPreview()->isShowingPreview());
  // The popover's own dismissal (the pointer left it), not a call of the controller.
  root.hoverPreview()->manager()->scheduleDismiss(HoverPreviewController::kCloseDelayMs);
  clock.advance(HoverPreviewController::kCloseDelayMs);
  QApplication::processEvents();
  EXPECT_FALSE(previewShown());
  EXPECT_FALSE(root.hoverPreview()->isShowingPreview());
}

TEST_F(RootPreviewTest, TheHandleBesideTheDetailPanelResizesItIntoTheStoredWidth) {
  defaults->set(QStringLiteral("useCardBasedLayout"), false);
  ClipboardRootView& root = shownView({text(QStringLiteral("one"), 1)}, {900, 600});
  DetailPanelResizeHandle* handle = root.detailPanelResizeHandle();
  ASSERT_NE(handle, nullptr);
  EXPECT_FALSE(handle->isVisible());
  root.toggleDetailPanel();
  QApplication::processEvents();
  ASSERT_TRUE(handle->isVisible());
  // The width before anything has been dragged, and also the least width that the second drag runs
  // into.
  EXPECT_EQ(root.detailPanel()->width(), 350);

  // The target is worked out in global coordinates before the move is sent, because the handle
  // itself shifts as the panel changes width. A move during a drag carries no button of its own,
  // just the left button in the set of held ones.
  const auto dragBy = [&](int dx) {
    const QPoint start(5, 50);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
    const QPointF to(start + QPoint(dx, 0));
    QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(QPointF(start)) + QPointF(dx, 0),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, start);
  };
  // Leftwards widens the panel; rightwards narrows it, never below its least width.
  dragBy(-40);
  // 350 + 40 = 390. The fallback of 0 makes a width that was never stored fail the check.
  EXPECT_EQ(UserDefaults::standard().doubleForKey(QStringLiteral("detailPanelWidth"), 0), 390);
  EXPECT_EQ(root.detailPanel()->width(), 390);
  dragBy(100);
  // 390 - 100 would be 290, so the width stops at 350, and the limited value is what gets stored.
  EXPECT_EQ(UserDefaults::standard().doubleForKey(QStringLiteral("detailPanelWidth"), 0), 350);
  EXPECT_EQ(root.detailPanel()->width(), 350);
}

// The detail panel's inline edit closes and shows the saved text once the store holds the edit,
// not when it is handed over; a write the store refuses keeps the editor open with the text and
// the reason.
TEST_F(RootPreviewTest, TheDetailPanelsEditClosesOnlyOnceTheStoreHoldsIt) {
  defaults->set(QStringLiteral("useCardBasedLayout"), false);
  ClipboardRootView& root = shownView({text(QStringLiteral("first draft"), 1)}, {900, 600});
  const QUuid id = shown(0)->id();
  // The item must already be a row in the store, because the trigger below fires on an update and
  // not on an insert. settle() comes before the trigger is created so that this first save is out
  // of the way.
  manager->saves().saveItemsInBackground(manager->clipboardItems());
  settle();
  // Refuses any update whose new content begins with "refused", so "second draft" passes and
  // "refused draft" does not. The message given to RAISE comes back as the reason shown in the
  // panel at the end of the loop.
  ASSERT_TRUE(execOnStore(QStringLiteral(
      "CREATE TRIGGER refuse_update BEFORE UPDATE ON ClipboardItem WHEN NEW.content LIKE "
      "'refused%' BEGIN SELECT RAISE(ABORT, 'the disk refused it'); END;")));
  // Reads the row afresh on each call. A missing row and one without content both give an empty
  // string.
  const auto storedText = [&] {
    const std::optional<StoredClipboardItem> row = storedRow(id);
    return row && row->content ? *row->content : QString();
  };
  root.toggleDetailPanel();
  select(0);
  DetailPreviewPanel* panel = root.detailPanel();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return panel->item() && panel->item()->id() == id; }));

  const struct {
    const char* name;
    QString edit;
    bool stored;
  } cases[] = {
      {"a slow disk", QStringLiteral("second draft"), true},
      {"a refused write", QStringLiteral("refused draft"), false},
  };
  // The cases build on each other: the first leaves "second draft" in the store, which is then the
  // text that the refused write must leave untouched.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString before = storedText();
    panel->beginInlineEdit();
    ASSERT_TRUE(panel->isEditingInPanel());
    panel->setEditedText(EditFormatting::plain(c.edit));
    // Created before the save is started, so the write is held back and the state in between can
    // be examined for as long as needed.
    HeldSaveQueue slowDisk(*manager);
    // The result is false in both cases, even for the edit that succeeds later, because the store
    // has not answered at this point. Events are then processed to give a premature closing the
    // chance to show itself.
    EXPECT_FALSE(panel->saveInlineEdit());
    TestEnvironment::processEvents();
    EXPECT_TRUE(panel->isEditingInPanel());
    EXPECT_TRUE(saveUnderWay(*panel));
    auto* editor = panel->findChild<EditableRichTextView*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isReadOnly());
    // On the second pass this also requires that the text saved by the first is no longer offered
    // for display.
    EXPECT_FALSE(panel->savedForDisplay());
    EXPECT_EQ(storedText(), before);

    slowDisk.release();
    QString storedWhenAnswered;
    ASSERT_TRUE(TestEnvironment::waitUntil([&] {
      if (saveUnderWay(*panel)) return false;
      // The store is read in the same step in which the button is first seen free again. Reading
      // it after the wait would miss a panel that reported success shortly before the write
      // arrived.
      storedWhenAnswered = storedText();
      return true;
    }));
    if (c.stored) {
      EXPECT_EQ(storedWhenAnswered, c.edit);
      EXPECT_FALSE(panel->isEditingInPanel());
      ASSERT_TRUE(panel->savedForDisplay());
      EXPECT_EQ(panel->savedForDisplay()->text, c.edit);
      EXPECT_TRUE(panel->editError().isEmpty());
    } else {
      EXPECT_EQ(storedWhenAnswered, before);
      EXPECT_TRUE(panel->isEditingInPanel());
      EXPECT_EQ(panel->editError(), QStringLiteral("Not saved: the disk refused it"));
      EXPECT_EQ(panel->editedText().text, c.edit);
      // Searched for again because events have run since the earlier lookup and the panel may have
      // replaced its editor. It must accept typing again so that the refused text can be changed
      // and saved once more.
      editor = panel->findChild<EditableRichTextView*>();
      ASSERT_NE(editor, nullptr);
      EXPECT_FALSE(editor->isReadOnly());
    }
  }
}

}  // namespace
