// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "Base/NotificationCenter.h"
#include "History/HistoryEditing.h"
#include "Items/AppNotifications.h"
#include "Platform/PasteboardType.h"
#include "Snippets/SnippetManager.h"
#include "Snippets/SnippetRecords.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Ui/HistoryList/TabSelectorView.h"
#include "Ui/Snippets/SnippetsTabPage.h"
#include "RootViewTestSupport.h"
#include "Ui/Dialogs/ClearHistorySheet.h"
#include "Ui/Kit/KeyCodes.h"
#include "Ui/Kit/KeyboardNavigableTextField.h"
#include "Ui/Kit/Popover.h"
#include "Ui/Kit/TokenizedSearchField.h"
#include "Ui/Root/HeaderBar.h"
#include "Ui/Tray/HorizontalClipboardView.h"
#include "Ui/Root/RootItemDialogs.h"
#include "Ui/Root/RootSnippetsTab.h"

namespace {

class RootKeyDispatchTest : public RootViewTest {
 protected:
  ClipboardRootView& fiveItems() {
    return makeView({text("one", 1), text("two", 2), text("three", 3), text("four", 4),
                     text("five", 5)});
  }
  QString anchorText() const { return label(view->anchoredItem()); }
};

}  // namespace

TEST_F(RootKeyDispatchTest, TypingKeysGoToTheSearchUnlessAModifierOrAnEditedFieldHasThem) {
  ClipboardRootView& root = fiveItems();
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool typed;
  };
  const Case cases[] = {
      {"letter", Qt::Key_A, Qt::NoModifier, "a", true},
      {"tab moves the focus, typing nothing", Qt::Key_Tab, Qt::NoModifier, "\t", false},
      {"AltGr character (not Option)", Qt::Key_At, Qt::GroupSwitchModifier, "@", true},
      {"shifted letter", Qt::Key_B, Qt::ShiftModifier, "B", true},
      {"Alt letter", Qt::Key_A, Qt::AltModifier, "a", false},
      {"Super letter", Qt::Key_A, Qt::MetaModifier, "a", false},
      {"space", Qt::Key_Space, Qt::NoModifier, " ", false},
      {"return", Qt::Key_Return, Qt::NoModifier, "\r", false},
      {"function key", Qt::Key_F5, Qt::NoModifier, "", false},
  };
  for (const Case& c : cases) {
    root.setSearchText(QString());
    root.setSearchFocused(false);
    root.handleKeyDown(key(c.key, c.modifiers, c.text));
    EXPECT_EQ(root.searchText(), c.typed ? c.text : QString()) << c.name;
    EXPECT_EQ(root.isSearchFocused(), c.typed) << c.name;
  }

  // A text field being edited keeps plain letters; Ctrl+F still focuses the search.
  root.setSearchText(QString());
  root.setSearchFocused(false);
  textEntryFocused = true;
  EXPECT_FALSE(root.handleKeyDown(key(Qt::Key_A, Qt::NoModifier, "a")));
  EXPECT_EQ(root.searchText(), QString());
  EXPECT_TRUE(root.handleKeyDown(key(Qt::Key_F, Qt::ControlModifier, "\x06")));
  EXPECT_TRUE(root.isSearchFocused());

  // Keys of another window are passed on untouched.
  textEntryFocused = false;
  keyWindowIsOurs = false;
  EXPECT_FALSE(root.handleKeyDown(key(Qt::Key_Escape)));
  EXPECT_FALSE(root.handleKeyDown(key(Qt::Key_Down)));
}

TEST_F(RootKeyDispatchTest, TypedLettersFilterTheListThroughTheManager) {
  ClipboardRootView& root = fiveItems();
  root.handleKeyDown(key(Qt::Key_T, Qt::NoModifier, "t"));
  root.handleKeyDown(key(Qt::Key_W, Qt::NoModifier, "w"));
  EXPECT_EQ(root.searchText(), QStringLiteral("tw"));
  ASSERT_EQ(manager->displayItems().size(), 1);
  EXPECT_EQ(label(shown(0)), QStringLiteral("two"));
  EXPECT_EQ(root.headerBar()->searchText(), QStringLiteral("tw"));
  EXPECT_TRUE(root.headerBar()->isSearchMode());
}

TEST_F(RootKeyDispatchTest, EscapeUndoesOneThingAtATimeFromTheInsideOut) {
  ClipboardRootView& root = fiveItems();
  int closeNotifications = 0;
  QObject context;
  NotificationCenter::defaultCenter().addObserver(QStringLiteral("CloseClipboardHistoryWindow"),
                                                  &context,
                                                  [&](const Notification&) { ++closeNotifications; });
  // A visible preview only closes.
  select(1);
  quickLookVisible = true;
  EXPECT_TRUE(root.handleKeyDown(key(Qt::Key_Escape)));
  EXPECT_EQ(calls.quickLookCloses, 1);
  EXPECT_EQ(root.selection().selectedItemIds.size(), 1);

  // While a translation shows, the key is its own.
  translationActive = true;
  EXPECT_FALSE(root.handleKeyDown(key(Qt::Key_Escape)));
  translationActive = false;

  root.handleKeyDown(key(Qt::Key_O, Qt::NoModifier, "o"));  // search "o", focused
  EXPECT_TRUE(root.isSearchFocused());
  EXPECT_TRUE(root.handleKeyDown(key(Qt::Key_Escape)));
  EXPECT_EQ(root.searchText(), QString());
  EXPECT_TRUE(root.isSearchFocused());
  EXPECT_FALSE(root.selection().selectedItemIds.isEmpty());
  // An empty search loses the focus, and the same key then clears the selection.
  EXPECT_TRUE(root.handleKeyDown(key(Qt::Key_Escape)));
  EXPECT_FALSE(root.isSearchFocused());
  EXPECT_TRUE(root.selection().selectedItemIds.isEmpty());
  EXPECT_EQ(calls.closeWindow, 0);

  // Nothing left: the window closes, on the next turn (the answer may destroy the view).
  EXPECT_TRUE(root.handleKeyDown(key(Qt::Key_Escape)));
  EXPECT_EQ(calls.closeWindow, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(calls.closeWindow, 1);
  // The close goes one way: the service given, else the program's close notification.
  EXPECT_EQ(closeNotifications, 0);
}

TEST_F(RootKeyDispatchTest, DeleteEditsTheSearchFirstThenDeletesTheSelection) {
  ClipboardRootView& root = fiveItems();
  root.setSearchText(QStringLiteral("o"));
  root.setSearchText(QStringLiteral("oe"));
  root.setSearchFocused(false);
  EXPECT_TRUE(root.handleKeyDown(key(Qt::Key_Delete)));  // forward delete
  EXPECT_EQ(root.searchText(), QStringLiteral("oe"));
  EXPECT_TRUE(root.handleKeyDown(key(Qt::Key_Backspace)));
  EXPECT_EQ(root.searchText(), QStringLiteral("o"));
  root.setSearchText(QString());
  root.setSearchFocused(false);
  EXPECT_TRUE(calls.deleted.isEmpty());

  // Two selected items go in one request; the item above them takes the selection.
  select(1);
  root.extendSelectionDown();
  EXPECT_TRUE(root.handleKeyDown(key(Qt::Key_Backspace)));
  ASSERT_EQ(calls.deleted.size(), 1);
  EXPECT_EQ(QSet<QUuid>(calls.deleted[0].begin(), calls.deleted[0].end()),
            (QSet<QUuid>{shown(1)->id(), shown(2)->id()}));
  EXPECT_EQ(anchorText(), QStringLiteral("one"));

  // Nothing selected and no Ctrl: Backspace is passed on.
  root.clearSelection();
  EXPECT_FALSE(root.handleKeyDown(key(Qt::Key_Backspace)));
}

TEST_F(RootKeyDispatchTest, CtrlShortcutsActOnTheAnchoredItem) {
  ClipboardRootView& root = fiveItems();
  select(2);  // "three"
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString logged;
  };
  const Case cases[] = {
      {"Ctrl+C copies", Qt::Key_C, Qt::ControlModifier, "copy:three"},
      {"Ctrl+Shift+C copies plain text", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier,
       "copyPlain:three"},
      {"Shift+Return pastes plain text", Qt::Key_Return, Qt::ShiftModifier, "pastePlain:three"},
      {"Ctrl+O opens", Qt::Key_O, Qt::ControlModifier, "open:three"},
      {"Ctrl+E edits", Qt::Key_E, Qt::ControlModifier, "edit:three"},
      {"Ctrl+Shift+S makes a snippet", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier,
       "snippet:three"},
      {"Return copies", Qt::Key_Return, Qt::NoModifier, "copy:three"},
  };
  for (const Case& c : cases) {
    calls.log.clear();
    EXPECT_TRUE(root.handleKeyDown(key(c.key, c.modifiers))) << c.name;
    EXPECT_EQ(calls.log, QStringList{c.logged}) << c.name;
  }

  // Ctrl+Alt+C on a text item (no file path) and Ctrl+Shift+A (no screenshot tool) take the key
  // and do nothing.
  calls.log.clear();
  EXPECT_TRUE(root.handleKeyDown(key(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier)));
  EXPECT_TRUE(root.handleKeyDown(key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier)));
  EXPECT_TRUE(calls.log.isEmpty());

  // Ctrl+C with a range copies every selected item in list order.
  root.extendSelectionDown();
  root.extendSelectionUp();
  root.extendSelectionUp();
  EXPECT_TRUE(root.handleKeyDown(key(Qt::Key_C, Qt::ControlModifier)));
  EXPECT_EQ(calls.log, QStringList{"copySelected:two,three"});

  // Ctrl+P pins through the manager.
  select(2);
  EXPECT_TRUE(root.handleKeyDown(key(Qt::Key_P, Qt::ControlModifier)));
  EXPECT_TRUE(root.anchoredItem()->isPinned());
}

TEST_F(RootKeyDispatchTest, WithoutAnAnchorShortcutsFallThroughAndReturnDoesNothing) {
  ClipboardRootView& root = fiveItems();
  root.clearSelection();
  EXPECT_FALSE(root.handleKeyDown(key(Qt::Key_C, Qt::ControlModifier)));
  EXPECT_TRUE(root.handleKeyDown(key(Qt::Key_Return)));
  // Ctrl+Z with nothing to undo is passed on.
  EXPECT_FALSE(root.handleKeyDown(key(Qt::Key_Z, Qt::ControlModifier)));
  EXPECT_TRUE(calls.log.isEmpty());
  // Ctrl+A selects every shown item.
  EXPECT_TRUE(root.handleKeyDown(key(Qt::Key_A, Qt::ControlModifier)));
  EXPECT_EQ(root.selection().selectedItemIds.size(), 5);
}

TEST_F(RootKeyDispatchTest, UndoOfADeletionSelectsTheRestoredItems) {
  ClipboardRootView& root = fiveItems();
  const QUuid id = shown(3)->id();
  manager->editing().deleteItem(id);
  ASSERT_TRUE(manager->editing().canUndo());
  EXPECT_TRUE(root.handleKeyDown(key(Qt::Key_Z, Qt::ControlModifier)));
  EXPECT_EQ(root.selection().anchorId, id);
  EXPECT_EQ(root.selection().selectedItemIds, QSet<QUuid>{id});
}

TEST_F(RootKeyDispatchTest, ArrowsMoveAndShiftArrowsExtendInBothLayouts) {
  ClipboardRootView& root = fiveItems();
  root.clearSelection();
  root.handleKeyDown(key(Qt::Key_Down));
  root.handleKeyDown(key(Qt::Key_Down));
  EXPECT_EQ(anchorText(), QStringLiteral("two"));
  root.handleKeyDown(key(Qt::Key_Down, Qt::ShiftModifier));
  root.handleKeyDown(key(Qt::Key_Down, Qt::ShiftModifier));
  EXPECT_EQ(root.selection().selectedItemIds.size(), 3);
  root.handleKeyDown(key(Qt::Key_Up, Qt::ShiftModifier | Qt::ControlModifier));
  EXPECT_EQ(root.selection().selectedItemIds.size(), 2) << "anchor two up to one";
  root.handleKeyDown(key(Qt::Key_Down, Qt::ControlModifier));
  EXPECT_EQ(anchorText(), QStringLiteral("five"));
  EXPECT_TRUE(root.isKeyboardNavigationActive());
  clock.advance(ClipboardRootView::kKeyboardNavigationIdleMs);
  EXPECT_FALSE(root.isKeyboardNavigationActive());

  // Vertical: Right opens the detail panel, Left closes it, Shift+Left is passed on.
  EXPECT_FALSE(root.isDetailPanelExpanded());
  EXPECT_TRUE(root.handleKeyDown(key(Qt::Key_Right)));
  EXPECT_TRUE(root.isDetailPanelExpanded());
  EXPECT_TRUE(root.handleKeyDown(key(Qt::Key_Right)));
  EXPECT_TRUE(root.isDetailPanelExpanded());
  EXPECT_TRUE(root.handleKeyDown(key(Qt::Key_Left)));
  EXPECT_FALSE(root.isDetailPanelExpanded());
  EXPECT_FALSE(root.handleKeyDown(key(Qt::Key_Left, Qt::ShiftModifier)));

  // Docked at the top, the tray shows the history and keeps its own keys.
  defaults->set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("top"));
  ASSERT_NE(qobject_cast<HorizontalClipboardView*>(root.trayView()), nullptr);
  select(2);
  EXPECT_FALSE(root.handleKeyDown(key(Qt::Key_Left)));
  EXPECT_FALSE(root.handleKeyDown(key(Qt::Key_Escape)));
  EXPECT_EQ(anchorText(), QStringLiteral("three"));
  EXPECT_EQ(root.listDisplayStyle(), ListDisplayStyle::card);
}

TEST_F(RootKeyDispatchTest, PageKeysStepTheListStyleAndAltArrowsMoveTheItem) {
  ClipboardRootView& root = fiveItems();
  EXPECT_EQ(root.listDisplayStyle(), ListDisplayStyle::card);
  root.handleKeyDown(key(Qt::Key_PageDown));
  EXPECT_EQ(root.listDisplayStyle(), ListDisplayStyle::normal);
  EXPECT_FALSE(defaults->boolForKey(QStringLiteral("useCardBasedLayout"), true));
  root.handleKeyDown(key(Qt::Key_PageDown));
  EXPECT_EQ(root.listDisplayStyle(), ListDisplayStyle::minimal);
  root.handleKeyDown(key(Qt::Key_PageUp));
  EXPECT_EQ(root.listDisplayStyle(), ListDisplayStyle::normal);

  select(0);
  EXPECT_TRUE(root.handleKeyDown(key(Qt::Key_Down, Qt::AltModifier)));
  EXPECT_EQ(label(shown(1)), QStringLiteral("one"));
  EXPECT_EQ(anchorText(), QStringLiteral("one"));
}

TEST_F(RootKeyDispatchTest, TheClearHistoryCombinationComparesTheStoredCodeAndMask) {
  ClipboardRootView& root = fiveItems();
  const auto combination = key(Qt::Key_Backspace, Qt::ControlModifier | Qt::ShiftModifier);
  // Each question is a window of its own; answering Cancel closes it.
  int clearConfirmations = 0;
  const auto countAsked = [&] {
    if (ClearHistoryDialog* asked = root.itemDialogs().clearHistoryWindow()->window(); asked && asked->isVisible()) {
      ++clearConfirmations;
      asked->reject();
    }
  };
  // Off by default: Ctrl+Shift+Backspace is the delete key with Ctrl held.
  root.clearSelection();
  root.handleKeyDown(combination);
  countAsked();
  EXPECT_EQ(clearConfirmations, 0);
  defaults->set(QStringLiteral("enableClearHistoryHotkey"), true);
  EXPECT_TRUE(root.handleKeyDown(combination));
  countAsked();
  EXPECT_EQ(clearConfirmations, 1);
  // Another mask does not match; a negative stored mask matches nothing.
  root.handleKeyDown(key(Qt::Key_Backspace, Qt::ControlModifier));
  defaults->set(QStringLiteral("clearHistoryHotkeyModifiers"), -1);
  root.handleKeyDown(combination);
  countAsked();
  EXPECT_EQ(clearConfirmations, 1);
}

// Home and End switch between History and Snippets only while the library offers its tab; the
// tab shown is remembered, and the window opens on it again.
TEST_F(RootKeyDispatchTest, HomeAndEndSwitchTabsWhileTheLibraryOffersThem) {
  ClipboardRootView& root = fiveItems();
  snippets.setShowTabsInHistoryView(false);
  root.handleKeyDown(key(Qt::Key_End));
  EXPECT_EQ(root.selectedTab(), MenuTab::history);
  EXPECT_FALSE(root.snippetsTab().selector()->button(MenuTab::snippets));

  snippets.setShowTabsInHistoryView(true);
  ASSERT_TRUE(root.snippetsTab().selector()->button(MenuTab::snippets));
  root.handleKeyDown(key(Qt::Key_End));
  EXPECT_EQ(root.selectedTab(), MenuTab::snippets);
  EXPECT_TRUE(root.snippetsTab().page()->isVisibleTo(&root));
  EXPECT_EQ(root.snippetsTab().selector()->selectedTab(), MenuTab::snippets);
  EXPECT_EQ(defaults->stringForKey(QStringLiteral("lastSelectedMenuTab")), QStringLiteral("Snippets"));
  view.reset();
  EXPECT_EQ(makeView({text("one", 1)}).selectedTab(), MenuTab::snippets);

  // The tab switched off in the library: back to History.
  snippets.setShowTabsInHistoryView(false);
  EXPECT_EQ(view->selectedTab(), MenuTab::history);
}

// On the Snippets tab the arrows move over the snippets and Return uses the highlighted one and
// asks for the paste into the application used before.
TEST_F(RootKeyDispatchTest, ReturnOnTheSnippetsTabUsesTheHighlightedSnippetAndPastesIt) {
  MemoryPasteboard pasteboard;
  auto pasteboardScope = installShared(&Pasteboard::setGeneral, static_cast<Pasteboard*>(&pasteboard));
  SnippetManager library(*stack, *defaults);
  library.setSortOrder(SnippetSortOrder::custom);
  for (const char* title : {"first", "second"}) {
    Snippet s = SnippetRecords::makeSnippet(QString::fromLatin1(title));
    s.content = QString::fromLatin1(title) + QStringLiteral(" text");
    ASSERT_TRUE(library.createSnippet(s).ok);
  }
  snippetLibrary = &library;
  ClipboardRootView& root = fiveItems();
  int pastes = 0;
  QObject context;
  NotificationCenter::defaultCenter().addObserver(AppNotifications::triggerPasteAfterCopy(),
                                                  &context, [&](const Notification&) { ++pastes; });
  root.handleKeyDown(key(Qt::Key_End));
  ASSERT_EQ(root.selectedTab(), MenuTab::snippets);
  // Nothing highlighted: Return does nothing.
  root.handleKeyDown(key(Qt::Key_Return));
  EXPECT_EQ(pastes, 0);
  root.handleKeyDown(key(Qt::Key_Down));
  root.handleKeyDown(key(Qt::Key_Down));
  root.handleKeyDown(key(Qt::Key_Down));  // stays on the last
  root.handleKeyDown(key(Qt::Key_Up));
  root.handleKeyDown(key(Qt::Key_Return));
  EXPECT_EQ(pasteboard.stringForType(PasteboardType::string), QStringLiteral("first text"));
  EXPECT_EQ(pastes, 1);
  EXPECT_TRUE(calls.log.isEmpty());  // no history item was copied
  // The library off: no use, no paste.
  library.setEnabled(false);
  root.handleKeyDown(key(Qt::Key_Down));
  root.handleKeyDown(key(Qt::Key_Return));
  EXPECT_EQ(pastes, 1);
  view.reset();
}

TEST_F(RootKeyDispatchTest, SpaceTogglesThePreviewOnlyForAPlainPressTakenHere) {
  ClipboardRootView& root = fiveItems();
  select(0);
  const auto space = key(Qt::Key_Space, Qt::NoModifier, " ");
  // A release whose press this view never took (typed in another window) does nothing.
  EXPECT_FALSE(root.handleKeyUp(space));
  EXPECT_TRUE(calls.log.isEmpty());

  EXPECT_TRUE(root.handleKeyDown(space));
  EXPECT_TRUE(root.handleKeyUp(space));
  EXPECT_EQ(calls.log, QStringList{"quickLook:one"});

  // A modifier pressed while Space is held turns the release into nothing.
  calls.log.clear();
  root.handleKeyDown(space);
  root.handleFlagsChanged(KeyCodes::kCtrl);
  EXPECT_TRUE(root.handleKeyUp(space));
  root.handleKeyDown(key(Qt::Key_Space, Qt::ControlModifier, " "));
  EXPECT_TRUE(root.handleKeyUp(space));
  EXPECT_TRUE(calls.log.isEmpty());
  EXPECT_FALSE(root.spaceKeyIsDown());
}

TEST_F(RootKeyDispatchTest, TheRealSearchFieldTakesArrowsAndReturnWhileFocused) {
  // Without filter suggestions the field's arrows move the list.
  defaults->set(QStringLiteral("enableSmartSearchFilters"), false);
  makeView({text("apple", 1), text("banana", 2), text("apricot", 3)});
  ClipboardRootView& root = *view;
  root.setFocusProbe({});  // the application's real focus
  root.show();
  QCoreApplication::processEvents();
  // The first letter focuses the field; the next ones are the field's own.
  root.handleKeyDown(key(Qt::Key_A, Qt::NoModifier, "a"));
  QLineEdit* field = root.headerBar()->searchField()->textField();
  QKeyEvent p(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
  QCoreApplication::sendEvent(field, &p);
  EXPECT_EQ(root.searchText(), QStringLiteral("ap"));
  EXPECT_EQ(manager->displayItems().size(), 2);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QCoreApplication::sendEvent(field, &down);
  QCoreApplication::sendEvent(field, &down);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QCoreApplication::sendEvent(field, &enter);
  ASSERT_FALSE(calls.log.isEmpty());
  EXPECT_EQ(calls.log.last(), QStringLiteral("copy:apricot"));
}

TEST_F(RootKeyDispatchTest, TheFocusedSearchFieldKeepsReturnEscapeAndBackspaceForItsSuggestionsAndTokens) {
  // With filter suggestions on, through the window's key router as in the program.
  makeView({text("one", 1), text("two", 2), text("three", 3)});
  ClipboardRootView& root = *view;
  KeyRouter router;
  root.attachKeyRouter(&router);
  root.setFocusProbe({});
  root.show();
  QApplication::setActiveWindow(&root);
  QCoreApplication::processEvents();
  select(0);
  root.handleKeyDown(key(Qt::Key_I, Qt::NoModifier, "i"));
  TokenizedSearchField* field = root.headerBar()->searchField();
  // The field takes the focus on the next turn of the event loop.
  for (int i = 0; i < 50 && QApplication::focusWidget() != field->textField(); ++i)
    QTest::qWait(10);
  ASSERT_EQ(QApplication::focusWidget(), field->textField());
  QTest::keyClicks(field->textField(), QStringLiteral("mag"));
  ASSERT_TRUE(field->showSuggestions());

  // Return chooses the suggestion: a token, no copy of the selected item.
  QTest::keyClick(field->textField(), Qt::Key_Return);
  ASSERT_EQ(field->tokens().size(), 1);
  EXPECT_EQ(root.headerBar()->searchTokens().size(), 1);
  EXPECT_TRUE(manager->displayItems().isEmpty());
  EXPECT_TRUE(calls.log.isEmpty()) << calls.log.join(QLatin1Char(' ')).toStdString();

  // Backspace in the empty text takes the token away and deletes no item.
  QTest::keyClick(field->textField(), Qt::Key_Backspace);
  EXPECT_TRUE(field->tokens().isEmpty());
  EXPECT_TRUE(calls.deleted.isEmpty());
  EXPECT_EQ(manager->displayItems().size(), 3);

  // Escape first closes an open suggestion list (the text stays), and with a token left it
  // ends the search: no token, all rows, the field given up.
  QTest::keyClicks(field->textField(), QStringLiteral("imag"));
  ASSERT_TRUE(field->showSuggestions());
  QTest::keyClick(field->textField(), Qt::Key_Escape);
  EXPECT_FALSE(field->showSuggestions());
  EXPECT_EQ(root.searchText(), QStringLiteral("imag"));
  field->addToken(SearchToken::ofType(SearchTokenType::image));
  QTest::keyClick(field->textField(), Qt::Key_Escape);
  EXPECT_TRUE(field->tokens().isEmpty());
  EXPECT_FALSE(root.headerBar()->isSearchMode());
  EXPECT_EQ(manager->displayItems().size(), 3);
  EXPECT_TRUE(calls.deleted.isEmpty());
}
