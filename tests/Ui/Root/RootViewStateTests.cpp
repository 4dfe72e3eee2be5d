// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QSignalSpy>

#include "Base/NotificationCenter.h"
#include "Diagnostics/TestProbe.h"
#include "Media/TextToSpeechManager.h"
#include "Support/Fakes/MemorySpeechSynthesizer.h"
#include "Support/Fakes/MemorySystemAppearance.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/HistoryList/ItemRowDelegate.h"
#include "Ui/Kit/SpeechControlBar.h"
#include "Ui/Root/SpeechControlBarOverlay.h"
#include <QApplication>
#include <QListView>
#include "History/HistoryCategories.h"
#include "RootViewTestSupport.h"
#include "Support/Fakes/MemoryToastPresenter.h"
#include "Ui/ContextMenu/UnifiedContextMenu.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/Preview/DetailPreviewPanel.h"
#include "Ui/Root/RootEmptyState.h"
#include "Ui/Root/RootItemMenu.h"
#include "Ui/Tray/TrayRules.h"

namespace {

// Runs the root view through its public calls, key presses, posted notifications and stored
// settings, then checks the state that follows: the detail panel, selection, empty states, item
// menu, reveals and reading aloud. A test builds its view over a small history with makeView and
// looks items up by row with shown, which follows the current order. Deferrals and reveals end
// only when the test advances the fixture's clock, so their limits can be checked to the
// millisecond. Actions the view asks for are recorded in calls.log as text such as "copy:two", and
// the log has to be cleared between steps that compare it whole. Objects that a test lends to the
// view, such as a speech reader, must outlive that view.
class RootViewStateTest : public RootViewTest {
 protected:
  // Rows 0 to 3 read one, two, three and four. The tests below rely on this order when they name a
  // row's text, so shown(2) is "three".
  ClipboardRootView& fourItems() {
    return makeView({text("one", 1), text("two", 2), text("three", 3), text("four", 4)});
  }
  // The item is flagged before a view sees it, so its row is masked from the start.
  static ClipboardItemPtr concealed(const QString& content) {
    ClipboardItemPtr item = text(content, 0);
    item->setIsConcealed(true);
    return item;
  }
};

}  // namespace

TEST_F(RootViewStateTest, AnOpenDetailPanelFollowsRepeatingArrowsOnlyWhereTheyPause) {
  ClipboardRootView& root = fourItems();
  select(0);
  // Closed panel: every schedule lands at once, repeating or not.
  root.handleKeyDown(key(Qt::Key_Down, Qt::NoModifier, {}, true));
  EXPECT_EQ(root.detailPanelSelectionId(), shown(1)->id());
  EXPECT_EQ(root.detailPanelItem(), shown(1));

  root.handleKeyUp(key(Qt::Key_Down));  // the repeat ends
  root.toggleDetailPanel();
  ASSERT_TRUE(root.isDetailPanelExpanded());
  // The Down above left row 1 selected. Starting again from row 0, three Downs end on row 3, the
  // last one.
  select(0);
  int applied = 0;
  // Connected only after the panel is open and row 0 is selected, so neither of those steps is
  // counted.
  QObject::connect(&root, &ClipboardRootView::detailPanelSelectionApplied, &root,
                   [&applied] { ++applied; });
  // Three auto-repeated Downs 20 ms apart: only the third is shown, 80 ms after it.
  for (int i = 0; i < 2; ++i) {
    root.handleKeyDown(key(Qt::Key_Down, Qt::NoModifier, {}, true));
    // Shorter than the deferral, so the next press arrives while the previous one is still waiting
    // and has to restart the wait.
    clock.advance(20);
  }
  root.handleKeyDown(key(Qt::Key_Down, Qt::NoModifier, {}, true));
  EXPECT_EQ(applied, 0);
  // The presses come at 0, 20 and 40 ms. With a wait of 80 ms the first would be due at 80 and the
  // last at 120, so still seeing nothing at 119 proves that each press replaced the wait before
  // it.
  clock.advance(ClipboardRootView::kDetailDeferralMs - 1);
  EXPECT_EQ(applied, 0);
  clock.advance(1);
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(root.detailPanelSelectionId(), shown(3)->id());
  EXPECT_EQ(root.detailPanel()->item(), shown(3));

  // A single press (no repeat) shows at once.
  root.handleKeyDown(key(Qt::Key_Up));
  // The clock has not moved since the key press, so this second update cannot have come from a
  // deferral.
  EXPECT_EQ(applied, 2);
  EXPECT_EQ(root.detailPanelSelectionId(), shown(2)->id());

  // An id that is not shown falls back to the first item; an empty list gives no item.
  root.scheduleDetailPanelSelection(QUuid::createUuid());
  EXPECT_EQ(root.detailPanelItem(), shown(0));
  manager->setClipboardItems({});
  root.scheduleDetailPanelSelection(QUuid::createUuid());
  EXPECT_EQ(root.detailPanelItem(), nullptr);
}

TEST_F(RootViewStateTest, TogglingThePanelPostsItsStateOrSwitchesBackToTheListView) {
  ClipboardRootView& root = fourItems();
  QList<QVariantMap> toggles;
  int switches = 0;
  // The observers below write to toggles and switches by reference, so they must not run once
  // those are gone. This object is declared after both and is therefore destroyed before them.
  QObject context;
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(QStringLiteral("com.brellow.Zelkora.detailPanelToggled"), &context,
                     [&](const Notification& n) { toggles.append(n.userInfo); });
  center.addObserver(QStringLiteral("com.brellow.Zelkora.switchToListView"), &context,
                     [&](const Notification&) { ++switches; });
  root.toggleDetailPanel();
  ASSERT_EQ(toggles.size(), 1);
  EXPECT_EQ(toggles[0].value("expanded").toBool(), true);
  // The size posted depends on the dock position: 350 here, and 250 once the position is set to
  // bottom further down.
  EXPECT_EQ(toggles[0].value("panelSize").toDouble(), 350);
  defaults->set(QStringLiteral("activeViewMode"), QStringLiteral("studio"));
  root.toggleDetailPanel();
  // Still the one entry from the first toggle: in the studio mode the call posts the switch to the
  // list view instead of a panel state.
  EXPECT_EQ(toggles.size(), 1);
  EXPECT_EQ(switches, 1);
  defaults->set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("bottom"));
  // Without this the next toggle would post another switch, and the last entry in toggles would
  // still be the first one, with 350.
  defaults->remove(QStringLiteral("activeViewMode"));
  root.toggleDetailPanel();
  EXPECT_EQ(toggles.last().value("panelSize").toDouble(), 250);
}

TEST_F(RootViewStateTest, PanelAndHostWidthsFollowTheirFloorsAndCaps) {
  ClipboardRootView& root = fourItems();
  EXPECT_TRUE(root.stabilizePopoverWidth(true, 350));
  // The width is kept as a whole number, rounded up: 351.2 becomes 352.
  EXPECT_TRUE(root.stabilizePopoverWidth(false, 351.2));
  EXPECT_EQ(root.cachedPopoverWidth(), 352);
  // 350.6 + 2 is 352.6, only 0.6 above the cached 352. So small a change is ignored and the call
  // returns false, which keeps the width from jittering.
  EXPECT_FALSE(root.stabilizePopoverWidth(false, 350.6 + 2));
  // 40 lies below the floor and is stored as 100. That is far from the cached 352, so the call
  // reports a change.
  EXPECT_TRUE(root.stabilizePopoverWidth(false, 40));
  EXPECT_EQ(root.cachedPopoverWidth(), 100);

  // Makes the host wide enough that its width does not cap any of the panel widths expected below.
  root.stabilizePopoverWidth(true, 800);
  defaults->set(QStringLiteral("detailPanelExpanded"), true);
  struct Case {
    bool cards;
    double amount;
    double panel;
  };
  // A negative amount widens the panel: 350 + 100 gives 450, just over the card layout's floor of
  // 449. A positive one narrows it: 350 - 100 gives 250, which is raised to 449 with cards and to
  // 350 without them.
  for (const Case& c : {Case{true, -100, 450}, Case{true, +100, 449}, Case{false, +100, 350}}) {
    defaults->set(QStringLiteral("useCardBasedLayout"), c.cards);
    // resizeDetailPanel writes its result to this same key, so each round has to start from 350
    // again.
    defaults->set(QStringLiteral("detailPanelWidth"), 350.0);
    root.resizeDetailPanel(c.amount);
    EXPECT_EQ(defaults->doubleForKey(QStringLiteral("detailPanelWidth")), c.panel)
        << c.cards << " " << c.amount;
  }
  root.stabilizePopoverWidth(true, 300);
  defaults->set(QStringLiteral("detailPanelWidth"), 350.0);
  // A host of 300 less a panel of 350 would leave -50 for the list; the width stops at 0 instead.
  EXPECT_EQ(root.listContentWidth(), 0);
}

TEST_F(RootViewStateTest, AReorderInTheMiddleStillFindsEachItemById) {
  ClipboardRootView& root = fourItems();
  // Held from before the reorder, because shown(1) and shown(2) name the other item afterwards.
  const ClipboardItemPtr two = shown(1), three = shown(2);
  select(1);
  // First, last and count stay the same; only the middle swaps.
  manager->setClipboardItems({shown(0), three, two, shown(3)});
  ASSERT_EQ(shown(2), two);
  EXPECT_EQ(root.filteredItem(two->id()), two);
  EXPECT_EQ(root.filteredItem(three->id()), three);
  // The selection belongs to the item and not to its row: it was made at row 1, and its item now
  // sits at row 2.
  EXPECT_EQ(root.anchoredItem(), two);
  // A lookup that still went by the old positions would copy "three" here, the item now at row 1.
  root.handleKeyDown(key(Qt::Key_C, Qt::ControlModifier));
  EXPECT_EQ(calls.log, QStringList{"copy:two"});
  EXPECT_EQ(root.filteredItem(QUuid::createUuid()), nullptr);
}

TEST_F(RootViewStateTest, TheNewestItemIsSelectedAsTheListGrowsButNotWhenItShrinks) {
  defaults->set(QStringLiteral("autoSelectMostRecentItem"), true);
  ClipboardRootView& root = fourItems();
  root.autoSelectNewestItem(true);
  EXPECT_EQ(root.anchoredItem(), shown(0));
  select(2);
  const ClipboardItemList before = manager->displayItems();
  // Drops only "four", the last item. The first item is unchanged and the history is shorter, so
  // the selection stays on "three".
  manager->setClipboardItems(before.mid(0, 3));
  EXPECT_EQ(label(root.anchoredItem()), QStringLiteral("three"));
  // Goes from three items to five, with a new one in front. This growth moves the selection from
  // "three" to row 0.
  manager->setClipboardItems(ClipboardItemList{text("five", 0)} + before);
  EXPECT_EQ(label(root.anchoredItem()), QStringLiteral("five"));
  // Turning the setting off clears the selection.
  defaults->set(QStringLiteral("autoSelectMostRecentItem"), false);
  EXPECT_TRUE(root.selection().selectedItemIds.isEmpty());
}

TEST_F(RootViewStateTest, EmptyStatesSayWhyNothingIsShown) {
  const ClipboardItemPtr image =
      ClipboardItem::initWithImage(ClipboardItem::Basics{}, QImage(4, 4, QImage::Format_RGB32));
  struct Case {
    const char* name;
    ClipboardItemList history;
    bool onlyText;
    QString search;
    bool filtered;  // by search tokens or a category
    bool board;     // a board is shown
    QString message;
  };
  // The rows settle which reason wins when several hold. An empty history comes before everything:
  // the second row also has a search, a filter and a board, yet reads "No copied items yet". A
  // search text and a filter each come before the board's own message, and only a search text is
  // quoted.
  const Case cases[] = {
      {"new installation", {}, false, "", false, false, "No copied items yet"},
      {"new installation, filtered on a board", {}, true, "abc", true, true,
       "No copied items yet"},
      {"only images, text only", {image}, true, "", false, false,
       "No text items in clipboard history"},
      {"search without a match", {text("x")}, false, "abc", false, false,
       "No matches found for 'abc'"},
      {"search without a match on a board", {text("x")}, false, "abc", false, true,
       "No matches found for 'abc'"},
      {"tokens or a category alone", {text("x")}, false, "", true, false, "No matches found"},
      {"an empty board", {text("x")}, false, "", false, true, "No items on this board yet"},
      {"a filter on a board", {text("x")}, false, "", true, true, "No matches found"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TrayRules::emptyStateMessage(c.history, c.onlyText, c.search, c.filtered, c.board),
              c.message)
        << c.name;

  // From here the same messages are read from a live view, which must update its label as the
  // history, the search and the board change.
  ClipboardRootView& root = makeView({});
  EXPECT_TRUE(root.emptyState().isShowing());
  EXPECT_EQ(root.emptyState().label()->text(), QStringLiteral("No copied items yet"));
  manager->setClipboardItems({text("hello")});
  EXPECT_FALSE(root.emptyState().isShowing());
  root.setSearchText(QStringLiteral("zz"));
  EXPECT_TRUE(root.emptyState().isShowing());
  EXPECT_EQ(root.emptyState().label()->text(), QStringLiteral("No matches found for 'zz'"));
  // A new board holds nothing yet; typing still quotes the text.
  root.setSearchText(QString());
  const std::optional<ClipboardBoard> board = manager->categories().createClipboardBoard(QStringLiteral("Work"));
  ASSERT_TRUE(board);
  // The search was emptied first because its text would take precedence over the board's message,
  // as the last check shows.
  manager->categories().setActiveClipboardBoard(board->id);
  EXPECT_TRUE(root.emptyState().isShowing());
  EXPECT_EQ(root.emptyState().label()->text(), QStringLiteral("No items on this board yet"));
  root.setSearchText(QStringLiteral("zz"));
  EXPECT_EQ(root.emptyState().label()->text(), QStringLiteral("No matches found for 'zz'"));
}

TEST_F(RootViewStateTest, TheItemMenuOffersWhatEachKindOfItemCanDo) {
  ClipboardItem::Basics basics;
  const ClipboardItemPtr plain = text("hello", 3);
  basics.date = Clock::shared().now().addSecs(-2);
  const ClipboardItemPtr file =
      ClipboardItem::initWithFile(basics, QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")));
  // Starts from default fields again, so the image carries over nothing that was set for the file.
  basics = {};
  basics.date = Clock::shared().now().addSecs(-1);
  const ClipboardItemPtr image =
      ClipboardItem::initWithImage(basics, QImage(4, 4, QImage::Format_RGB32));
  ClipboardRootView& root = makeView({plain, file, image});
  // The keys of every entry of the item's menu as the root view builds it, submenus included.
  const auto keys = [&root](const ClipboardItemPtr& item) {
    QStringList found;
    // A std::function rather than a plain lambda, because the walk calls itself for submenus and a
    // lambda has no name to call itself by.
    std::function<void(const QList<ContextMenuEntry>&)> walk =
        [&](const QList<ContextMenuEntry>& entries) {
          for (const ContextMenuEntry& e : entries) {
            // An entry without a key is left out of the list, but its children are still walked.
            if (!e.key.isEmpty()) found.append(e.key);
            walk(e.children);
          }
        };
    walk(UnifiedContextMenu(root.itemMenu().inputs(item)).entries());
    return found;
  };
  const QStringList textKeys = keys(plain), fileKeys = keys(file), imageKeys = keys(image);
  // Matches any part of a key, whatever its case. A short part such as "edit" may therefore match
  // several entries, which is why the checks on the text editor use the narrower "edit.text".
  const auto offered = [](const QStringList& all, const char* part) {
    return std::any_of(all.begin(), all.end(), [part](const QString& key) {
      return key.contains(QLatin1String(part), Qt::CaseInsensitive);
    });
  };
  struct Case {
    const char* name;
    // Refers to one of the three lists above instead of copying it; they outlive the table.
    const QStringList& keys;
    const char* part;
    bool expected;
  };
  const Case cases[] = {
      {"text pastes as plain text", textKeys, "plain", true},
      {"text edits", textKeys, "edit", true},
      {"text splits", textKeys, "split", true},
      {"text has no file path", textKeys, "path", false},
      {"file copies its path", fileKeys, "path", true},
      {"file has no text edit", fileKeys, "edit.text", false},
      {"text edits its text", textKeys, "edit.text", true},
      {"image saves as a file", imageKeys, "save", true},
      {"image has no split", imageKeys, "split", false},
  };
  for (const Case& c : cases) EXPECT_EQ(offered(c.keys, c.part), c.expected) << c.name;

  // A stored false turns the file-path entry off.
  defaults->set(QStringLiteral("showCopyFilePathInContextMenu"), false);
  // The menu is built anew, since fileKeys was collected before the setting changed.
  EXPECT_FALSE(offered(keys(file), "path"));

  // Two selected items: the menu is the selection's.
  select(0);
  root.extendSelectionDown();
  EXPECT_TRUE(UnifiedContextMenu(root.itemMenu().inputs(plain)).isMultiSelection());
  // Rows 0 and 1, the text and the file, are selected. The image at row 2 is outside the
  // selection, so its menu is still that of a single item.
  EXPECT_FALSE(UnifiedContextMenu(root.itemMenu().inputs(image)).isMultiSelection());
}

// Return in the list copies the item, as Ctrl+C does, and pastes it too where a click is set to
// paste: only then does the item menu show Return, beside its paste entry.
TEST_F(RootViewStateTest, TheItemMenuShowsReturnBesideWhatReturnDoes) {
  ClipboardRootView& root = fourItems();
  select(1);
  // A null clickAction removes the setting, to test its default; a null returnEntry means that no
  // entry may show Return.
  struct Case {
    const char* clickAction;
    const char* returnEntry;
  };
  for (const Case& c : {Case{"copy", nullptr}, Case{"paste", "contextmenu.paste.to"},
                        Case{nullptr, nullptr}}) {
    if (c.clickAction)
      defaults->set(QStringLiteral("singleClickAction"), QString::fromLatin1(c.clickAction));
    else
      defaults->remove(QStringLiteral("singleClickAction"));
    // Asked for again in each round, because the click setting has just changed.
    UnifiedContextMenu::Inputs inputs = root.itemMenu().inputs(shown(1));
    // Replaces whatever target inputs() filled in, so the menu does not depend on which window was
    // active before the test.
    inputs.targetAppName = QStringLiteral("Mousepad");
    QStringList withReturn, withCopyKey;
    std::function<void(const QList<ContextMenuEntry>&)> walk =
        [&](const QList<ContextMenuEntry>& entries) {
          for (const ContextMenuEntry& e : entries) {
            if (e.shortcut == QKeySequence(Qt::Key_Return)) withReturn.append(e.key);
            if (e.shortcut == QKeySequence(Qt::ControlModifier | Qt::Key_C)) withCopyKey.append(e.key);
            walk(e.children);
          }
        };
    walk(UnifiedContextMenu(inputs).entries());
    const char* name = c.clickAction ? c.clickAction : "unset";
    EXPECT_EQ(withReturn, c.returnEntry ? QStringList{QString::fromLatin1(c.returnEntry)} : QStringList())
        << name;
    EXPECT_EQ(withCopyKey, QStringList{QStringLiteral("contextmenu.copy")}) << name;
    // Each round presses Return once and compares the whole log, so the previous round's copy has
    // to go. All three rounds expect "copy:two", whatever the click setting.
    calls.log.clear();
    EXPECT_TRUE(root.handleKeyDown(key(Qt::Key_Return)));
    EXPECT_EQ(calls.log, QStringList{QStringLiteral("copy:") + label(shown(1))});
  }
}

// Ctrl+Shift+S saves the selected item as a snippet from the list and from the search field
// (whose own keys it is not); with nothing selected it says so and saves nothing.
TEST_F(RootViewStateTest, CtrlShiftSSavesTheSelectedItemFromTheSearchFieldOrSaysWhyNot) {
  MemoryToastPresenter toasts;
  ToastPresenter* before = ToastPresenter::shared();
  // toasts lives only as long as this test, so the previous presenter is put back at the end;
  // otherwise the shared pointer would refer to a destroyed object.
  ToastPresenter::setShared(&toasts);
  ClipboardRootView& root = fourItems();
  // Ctrl with a letter types a control character: S is the 19th letter, hence 0x13. It must act as
  // a shortcut and never reach the search as text.
  const KeyRouter::KeyPress save = key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "\x13");
  select(2);
  EXPECT_TRUE(root.handleKeyDown(save));
  EXPECT_EQ(calls.log, QStringList{QStringLiteral("snippet:") + label(shown(2))});
  calls.log.clear();
  root.setSearchFocused(true);
  // The fixture now reports that a text field has the focus. Together with setSearchFocused this
  // means the search field, the one field from which the shortcut still works.
  textEntryFocused = true;
  textFieldFocused = true;
  EXPECT_TRUE(root.handleKeyDown(save));
  EXPECT_EQ(calls.log, QStringList{QStringLiteral("snippet:") + label(shown(2))});
  calls.log.clear();
  root.clearSelection();
  // The press counts as handled although nothing is saved, because the toast is the answer to it.
  EXPECT_TRUE(root.handleKeyDown(save));
  EXPECT_TRUE(calls.log.isEmpty());
  ASSERT_TRUE(toasts.currentToast());
  EXPECT_EQ(toasts.currentToast()->message, QStringLiteral("Select an item to save it as a snippet"));
  // Text being edited elsewhere (not the search) keeps the key.
  toasts.reset();
  // Only the search focus is dropped. The fixture still reports a focused text field, so to the
  // view some other field is being edited, and it must leave the key alone.
  root.setSearchFocused(false);
  select(1);
  EXPECT_FALSE(root.handleKeyDown(save));
  EXPECT_TRUE(calls.log.isEmpty());
  ToastPresenter::setShared(before);
}

TEST_F(RootViewStateTest, SaveAsSnippetFromTheMenuCarriesTheItem) {
  ClipboardRootView& root = fourItems();
  UnifiedContextMenu::Inputs inputs = root.itemMenu().inputs(shown(2));
  // Checked first because the next line calls the action directly, without opening a menu.
  ASSERT_TRUE(inputs.actions.onSaveAsSnippet);
  inputs.actions.onSaveAsSnippet(shown(2));
  EXPECT_EQ(calls.log, QStringList{"snippet:three"});
}

TEST_F(RootViewStateTest, ARevealIsAskedForViewSideAndRunsOut) {
  ClipboardRootView& root = makeView({concealed(QStringLiteral("secret")), text("plain")});
  const QUuid id = shown(0)->id();
  // Takes a QVariant so that a request can also carry something that is not an id.
  const auto post = [&](const char* name, const QVariant& itemId) {
    NotificationCenter::defaultCenter().post(QString::fromLatin1(name), nullptr,
                                             {{QStringLiteral("itemId"), itemId}});
  };
  // Refused: nothing is revealed.
  grantReveal = false;
  post("com.brellow.Zelkora.revealConcealedItem", id);
  // The log shows that the user was asked, so the row stayed masked because of the refusal and not
  // because the request was lost.
  EXPECT_EQ(calls.log, QStringList{"authenticate"});
  EXPECT_FALSE(root.isRevealed(id));

  // Granted: revealed in this view for a while; the stored item stays concealed.
  grantReveal = true;
  post("com.brellow.Zelkora.revealConcealedItem", id);
  EXPECT_TRUE(root.isRevealed(id));
  EXPECT_TRUE(shown(0)->isConcealed());
  // The reveal is over at exactly this age, not one millisecond later.
  clock.advance(ClipboardRootView::kRevealDurationMs);
  EXPECT_FALSE(root.isRevealed(id));

  // Concealing ends a reveal at once and stores the flag; a request without an id does nothing.
  post("com.brellow.Zelkora.revealConcealedItem", id);
  post("com.brellow.Zelkora.concealItem", id);
  // The clock has not moved since the new reveal, so only the conceal request can have ended it.
  EXPECT_FALSE(root.isRevealed(id));
  post("com.brellow.Zelkora.concealItem", QStringLiteral("not an id"));
  post("com.brellow.Zelkora.concealItem", shown(1)->id());
  EXPECT_TRUE(shown(1)->isConcealed());
}

TEST_F(RootViewStateTest, ARevealedRowReadsUnmaskedInTheListUntilConcealedOrRunOut) {
  ClipboardRootView& root = makeView({concealed(QStringLiteral("secret")), text("plain")});
  HistoryListModel* model = root.model();
  const QUuid id = shown(0)->id();
  // What the concealed row reads as in place of "secret": six bullets, U+2022.
  const QString masked = QString(QChar(0x2022)).repeated(6);
  const auto reveal = [&] {
    NotificationCenter::defaultCenter().post(QStringLiteral("com.brellow.Zelkora.revealConcealedItem"),
                                             nullptr, {{QStringLiteral("itemId"), id}});
  };
  const auto shownText = [&] { return model->index(0).data(Qt::AccessibleTextRole).toString(); };
  // Reads the item a row is painted from, which can differ from the stored item that ItemRole
  // gives.
  const auto painted = [&] {
    return model->index(0).data(HistoryListModel::DisplayItemRole).value<ClipboardItemPtr>();
  };
  EXPECT_EQ(shownText(), masked);
  // While masked there is no copy: the painted item is the stored one itself.
  EXPECT_EQ(painted(), shown(0));

  // The rows and cards paint the display item: while revealed, an unconcealed copy; actions
  // still get the stored item itself.
  QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
  reveal();
  // Views redraw a row on this signal; without it the list would go on showing the bullets.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(shownText(), QStringLiteral("secret"));
  ASSERT_TRUE(painted());
  EXPECT_FALSE(painted()->isConcealed());
  EXPECT_EQ(painted()->id(), id);
  EXPECT_EQ(painted(), painted());  // one copy while the item is unchanged
  EXPECT_EQ(model->index(0).data(HistoryListModel::ItemRole).value<ClipboardItemPtr>(), shown(0));
  EXPECT_TRUE(shown(0)->isConcealed());
  EXPECT_EQ(model->index(1).data(Qt::AccessibleTextRole).toString(), QStringLiteral("plain"));

  // The reveal runs out: masked again.
  clock.advance(ClipboardRootView::kRevealDurationMs);
  EXPECT_EQ(shownText(), masked);
  // The unconcealed copy is dropped and the stored item is painted again.
  EXPECT_EQ(painted(), shown(0));

  // Concealed again before it ran out: masked at once.
  reveal();
  EXPECT_EQ(shownText(), QStringLiteral("secret"));
  NotificationCenter::defaultCenter().post(QStringLiteral("com.brellow.Zelkora.concealItem"),
                                           nullptr, {{QStringLiteral("itemId"), id}});
  EXPECT_EQ(shownText(), masked);
  EXPECT_TRUE(painted()->isConcealed());
}

TEST_F(RootViewStateTest, InUITestModeTheProbeIsReadFromThreeTextsOfNoSize) {
  ClipboardRootView& root = fourItems();
  // The probe of a normal run adds nothing.
  EXPECT_EQ(root.testProbeLabels(), nullptr);
  // A probe of the test's own, whose argument list holds the UI test flag. The labels are made for
  // it only when it is passed to addTestProbeLabels.
  TestProbe probe({QStringLiteral("zelkora"), QStringLiteral("-UITestMode")});
  root.addTestProbeLabels(probe);
  ASSERT_NE(root.testProbeLabels(), nullptr);
  root.resize(420, 600);
  root.show();
  // The labels exist to be read through accessibility, so they must not take room from the view
  // even when it is shown.
  EXPECT_TRUE(root.testProbeLabels()->size().isEmpty());
  // Everything is recorded after the labels were made, so their texts have to follow the probe and
  // cannot be a copy taken at the start.
  probe.record(QStringLiteral("copy"));
  probe.record(QStringLiteral("triggerPasteAfterCopy"));
  probe.recordDragStart(2, QStringLiteral("0123456789"));
  probe.setLastAction(QStringLiteral("paste"));
  probe.setLastDragPreviewInfo(QStringLiteral("dragPreview:w=120"));
  // Hides the fixture's text(), which makes items, for the rest of this test.
  const auto text = [&](const char* identifier) {
    auto* label = root.findChild<QLabel*>(QLatin1String(identifier));
    EXPECT_NE(label, nullptr) << identifier;
    // ASSERT_NE cannot be used here, since it returns nothing and this lambda returns a string;
    // the null case therefore needs its own way out.
    if (!label) return QString();
    EXPECT_EQ(label->accessibleName(), QLatin1String(identifier));
    EXPECT_EQ(label->accessibleDescription(), label->text());
    return label->text();
  };
  EXPECT_EQ(text("testProbeLastAction"), QStringLiteral("paste"));
  // The log opens with "idle" and joins what record() received with bars. The drag start and the
  // last action do not appear in it.
  EXPECT_EQ(text("testProbeEventLog"), QStringLiteral("idle|copy|triggerPasteAfterCopy"));
  EXPECT_EQ(text("testProbeDragPreview"), QStringLiteral("dragPreview:w=120"));
}

TEST_F(RootViewStateTest, TheSpeechButtonReadsACardAloudThenPausesAndResumesIt) {
  // The speech bar is drawn in the program's theme.
  MemorySystemAppearance desktop;
  ThemeManager theme(*defaults, desktop);
  // Kept in a named variable because a temporary would end on this line. Being declared after
  // theme, it is destroyed before it.
  const ScopedRestore themeScope = installShared(&ThemeManager::setShared, &theme);
  // Shared with the reader, so the test can look at what was spoken and send notices as the speech
  // engine would.
  auto synthesizer = std::make_shared<MemorySpeechSynthesizer>();
  TextToSpeechManager reader(synthesizer);
  // Set before the view is built, so that the view is made with this reader.
  speech = &reader;
  defaults->set(QStringLiteral("useCardBasedLayout"), false);
  defaults->set(QStringLiteral("useMinimalListStyle"), false);
  ClipboardRootView& root = fourItems();
  root.resize(420, 600);
  root.show();
  ASSERT_NE(root.speechOverlay(), nullptr);
  // With both cards and the minimal style off, the list uses the regular rows, whose delegate is
  // the one that draws the speech button.
  auto* rows = qobject_cast<ItemRowDelegate*>(root.listView()->itemDelegate());
  ASSERT_NE(rows, nullptr);
  // Reads the flag that decides how a row's speech button is drawn, without painting the row.
  const auto showsPause = [&](int row) {
    return rows->titleBarCard(shown(row), row, 300).isSpeaking;
  };
  // The bar is down while nothing is read.
  EXPECT_FALSE(root.speechOverlay()->bar()->isVisible());
  root.readAloud(shown(1));
  ASSERT_EQ(synthesizer->spoken.size(), 1);
  EXPECT_EQ(synthesizer->spoken.first().text, QStringLiteral("two"));
  EXPECT_TRUE(showsPause(1));
  EXPECT_FALSE(showsPause(0));
  QApplication::processEvents();
  EXPECT_TRUE(SpeechControlBar::isShown(reader));
  // The same card's button pauses, and then resumes, its reading.
  root.readAloud(shown(1));
  EXPECT_EQ(synthesizer->pauseCount, 1);
  // Sent by hand, in place of the engine's own report that it paused; after it the row offers to
  // go on reading.
  synthesizer->deliver(SpeechSynthesizer::Notice::Paused);
  QApplication::processEvents();
  EXPECT_FALSE(showsPause(1));
  root.readAloud(shown(1));
  EXPECT_EQ(synthesizer->continueCount, 1);
  // Still one: resuming continues the reading already begun instead of speaking the text from the
  // start again.
  EXPECT_EQ(synthesizer->spoken.size(), 1);
  // Another card starts its own reading.
  root.readAloud(shown(2));
  ASSERT_EQ(synthesizer->spoken.size(), 2);
  EXPECT_EQ(synthesizer->spoken.last().text, QStringLiteral("three"));
  EXPECT_TRUE(showsPause(2));
  // Only one card is read at a time, so starting "three" takes the pause sign away from "two".
  EXPECT_FALSE(showsPause(1));
  // The view belongs to the fixture and would outlive this test's reader, synthesizer and theme.
  // It has to go before they are destroyed.
  view.reset();
}

TEST_F(RootViewStateTest, AConcealedCardIsReadAloudOnlyAfterTheRevealGate) {
  auto synthesizer = std::make_shared<MemorySpeechSynthesizer>();
  TextToSpeechManager reader(synthesizer);
  speech = &reader;
  ClipboardRootView& root = makeView({concealed("secret"), text("plain", 1)});
  grantReveal = false;
  root.readAloud(shown(0));
  // The refusal comes before any speech: the user was asked, and the synthesizer received nothing.
  EXPECT_EQ(calls.log, QStringList{QStringLiteral("authenticate")});
  EXPECT_TRUE(synthesizer->spoken.isEmpty());
  grantReveal = true;
  // An earlier refusal is not remembered; the second request passes the gate and reads the real
  // text, not the bullets.
  root.readAloud(shown(0));
  ASSERT_EQ(synthesizer->spoken.size(), 1);
  EXPECT_EQ(synthesizer->spoken.first().text, QStringLiteral("secret"));
  // Drops the view while the reader it uses still exists.
  view.reset();
}
