// SPDX-License-Identifier: GPL-3.0-or-later
// The language tools as the program wires them into the history window: the item menu's
// Writing Tools and analysis entries, the translation at the item's row, and the reveal gate
// before a concealed item's text goes anywhere.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <memory>

#include "App/LanguageTools.h"
#include "App/SettingsRevealGate.h"
#include "App/StatusBarHistoryWindow.h"
#include "Base/Settings.h"
#include "History/HistoryEditing.h"
#include "Language/ApertiumTranslator.h"
#include "Language/LanguageModelServer.h"
#include "Platform/PasteboardOutlet.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryPasswordPrompt.h"
#include "Support/Fakes/MemoryPasswordVerifier.h"
#include "Support/Fakes/MemoryRevealGate.h"
#include "Support/Fakes/MemoryToastPresenter.h"
#include "Support/SharedSeams.h"
#include "Ui/ContextMenu/PickerActivity.h"
#include "Ui/Kit/Popover.h"
#include "Ui/Language/AIAnalysisWindowController.h"
#include "Ui/Language/ItemTranslationPresenter.h"
#include "Ui/Language/WritingToolsPanel.h"
#include "Ui/Root/ClipboardRootView.h"
#include "Ui/Root/RootItemMenu.h"
#include "Vault/HistoryGate.h"
#include "Vault/PasswordAuthenticationManager.h"

namespace {

// Finds a top-level window by object name and passes over hidden ones, so a window that was closed
// but not yet deleted counts as gone. Null means that no visible window has the name, which the
// tests use to check that a window closed or did not open.
QWidget* shownWindow(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name && widget->isVisible()) return widget;
  return nullptr;
}

class LanguageToolsWiringTest : public HistoryTest {
 protected:
  // The content widget is built from the same manager the tests change through `history`. The
  // assert on `root` is fatal, so a test body does not run when the content is not a
  // ClipboardRootView.
  void SetUp() override {
    HistoryTest::SetUp();
    history = &makeManager();
    content.reset(StatusBarHistoryWindow::makeHistoryContent(*history, nullptr));
    root = qobject_cast<ClipboardRootView*>(content.get());
    ASSERT_NE(root, nullptr);
  }
  // Windows close first, then the content goes, and only then does the clock move and the event
  // loop run, so that pending timers and queued work end while the base fixture still stands. The
  // shared reveal gate is cleared because a test may have set it to a local of its own body.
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
    // The menu is built anew on each call, so the settings of that moment decide which entries it
    // has.
    std::unique_ptr<QMenu> menu(root->itemMenu().build(item, nullptr));
    auto* action = menu->findChild<QAction*>(QLatin1String(key));
    // False means that the menu has no such entry, and tests rely on this to check that one is
    // missing. True says only that the entry was triggered: with a refusing gate the action still
    // runs and opens nothing.
    if (!action) return false;
    action->trigger();
    TestEnvironment::processEvents();
    return true;
  }

  ClipboardManager* history = nullptr;
  // Owns the widget tree. `root` is this same widget under its own type, so it must not be used
  // once `content` is reset.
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

  // This setting swaps one entry for the other: with it off the menu has the analysis and no
  // Writing Tools. The setting below, `enableAppleIntelligence`, takes away both.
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
  // Counts visible windows, not controllers, so a controller whose window is missing or hidden
  // adds nothing.
  const auto analyses = [] {
    int shown = 0;
    for (AIAnalysisWindowController* controller : AIAnalysisWindowController::activeControllers())
      if (controller->window() && controller->window()->isVisible()) ++shown;
    return shown;
  };
  // Writing Tools must be opened before the setting below changes, since the menu then no longer
  // offers its entry and `run` would return false.
  ASSERT_TRUE(run(first, "contextmenu.writing.tools"));
  ASSERT_NE(shownWindow(QStringLiteral("writingToolsPanel")), nullptr);
  UserDefaults::standard().set(QStringLiteral("useNativeAppleIntelligence"), false);
  for (const ClipboardItemPtr& item : {first, second})
    ASSERT_TRUE(run(item, "contextmenu.analyze.text"));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return analyses() == 2; }));

  // Only the first item goes, so the count has to fall from 2 to 1 and not to 0. The Writing Tools
  // were opened for that item and must close too.
  history->editing().deleteItem(first->id());
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return analyses() == 1; }));
  EXPECT_TRUE(TestEnvironment::waitUntil(
      [] { return !shownWindow(QStringLiteral("writingToolsPanel")); }));
  // A copy that changes the history leaves the analysis of an item still in it.
  history->setClipboardItems({text(QStringLiteral("a new copy")), second});
  // Events run before the count is read, so a close queued by the change would already have
  // happened. Waiting for a count of 1 would prove nothing, since it is 1 from the start.
  TestEnvironment::processEvents();
  EXPECT_EQ(analyses(), 1);

  history->clearHistory(true, std::nullopt);
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return analyses() == 0; }));
  EXPECT_TRUE(history->clipboardItems().isEmpty());
}

TEST_F(LanguageToolsWiringTest, AConcealedItemGoesNowhereUnlessTheGateGrants) {
  // The gate records each request and answers with `grants`, so the test can see both that it was
  // asked and for what purpose.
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
  // Fatal, because the next line indexes the list. The list is cleared afterwards so that the
  // count of 2 further down covers only the analysis and the translation.
  ASSERT_EQ(gate.requests.size(), 1);
  EXPECT_EQ(gate.requests[0].purpose, QStringLiteral("writing-tools"));
  gate.requests.clear();
  UserDefaults::standard().set(QStringLiteral("useNativeAppleIntelligence"), false);

  for (const char* key : {"contextmenu.analyze.text", "contextmenu.translate"})
    ASSERT_TRUE(run(secret, key)) << key;
  // The translation opens after a delay on the test clock. The test below sees its popover after
  // 50, so after 100 a missing popover means that it was refused and not merely late.
  clock.advance(100);
  TestEnvironment::processEvents();
  EXPECT_EQ(shownWindow(QStringLiteral("aiAnalysisWindow")), nullptr);
  EXPECT_EQ(shownWindow(QStringLiteral("translationPopover")), nullptr);
  // One request for each entry, in the order of the loop above: first the analysis, then the
  // translation.
  ASSERT_EQ(gate.requests.size(), 2);
  EXPECT_EQ(gate.requests[0].purpose, QStringLiteral("analyze"));
  EXPECT_EQ(gate.requests[1].purpose, QStringLiteral("translate"));

  // The counterpart of the refusal: the same item and entry open the window once the gate grants,
  // so the missing windows above were the gate's doing.
  gate.grants = true;
  ASSERT_TRUE(run(secret, "contextmenu.analyze.text"));
  EXPECT_TRUE(TestEnvironment::waitUntil([] { return shownWindow(QStringLiteral("aiAnalysisWindow")); }));
}

TEST_F(LanguageToolsWiringTest, TranslateOpensThePresentationAndHoldsTheWindow) {
  // The test is skipped, not failed, on a machine without the translator program.
  if (QStandardPaths::findExecutable(QStringLiteral("apertium")).isEmpty())
    GTEST_SKIP() << "apertium is not installed (scripts/install-deps installs it)";
  const ClipboardItemPtr house = text(QStringLiteral("The house is big."));
  history->setClipboardItems({house});
  ASSERT_TRUE(run(house, "contextmenu.translate"));
  clock.advance(50);
  QWidget* popover = shownWindow(QStringLiteral("translationPopover"));
  ASSERT_NE(popover, nullptr);
  // While the popover is open the activity is marked as active. After the close the clock moves by
  // 300 before the check, so the mark may outlast the popover by a short time but must not stay.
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
    // A text "Open" with the shortcut Ctrl+O becomes "Open", a tab, "Ctrl+O". A text that already
    // has a tab carries its own key names, and adding the shortcut would test a string the user
    // never sees.
    if (!drawn.contains(QLatin1Char('\t')) && !action->shortcut().isEmpty())
      drawn += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
    shown << drawn;
  }
  EXPECT_FALSE(shown.join(QLatin1Char('\n')).contains(QLatin1String("Meta")))
      << shown.join(QLatin1Char('\n')).toStdString();
  auto* tools = menu->findChild<QAction*>(QStringLiteral("contextmenu.writing.tools"));
  ASSERT_TRUE(tools);
  // Takes all that follows the first tab. Without a tab the result is empty and matches neither
  // spelling, so an entry that names no keys fails as well. Either order of the two modifiers is
  // accepted.
  const QString keys = tools->text().section(QLatin1Char('\t'), 1);
  EXPECT_TRUE(keys == QStringLiteral("Ctrl+Super+A") || keys == QStringLiteral("Super+Ctrl+A"))
      << tools->text().toStdString();
}

namespace {

// The history locked as the program locks it: the password on open is asked for, and none
// was typed.
class LockedHistory {
 public:
  // Sets up the authentication and the outlet's gates but does not lock yet, so a test can first
  // open its windows and then call `lock`.
  LockedHistory()
      : m_authentication(std::make_shared<MemoryPasswordVerifier>("pw"), m_prompt,
                         UserDefaults::standard()),
        m_scope(installShared(&AuthenticationManager::setShared,
                              static_cast<AuthenticationManager*>(&m_authentication))) {
    PasteboardOutlet::setGates(OpenGate::outletGates(m_reveal));
  }
  // The setting is written before the refresh, because the refresh is what makes the gate take the
  // new value into account.
  void lock() {
    UserDefaults::standard().set(QStringLiteral("requireAuthOnOpen"), true);
    HistoryGate::shared().refresh();
  }
  // Undoes the set-up in order: the setting goes off and the earlier authentication manager comes
  // back before the refresh, so the gate is worked out from the restored state. The outlet's gates
  // are emptied while `m_reveal`, which they were made from, still exists.
  ~LockedHistory() {
    UserDefaults::standard().set(QStringLiteral("requireAuthOnOpen"), false);
    m_scope.run();
    HistoryGate::shared().refresh();
    PasteboardOutlet::setGates({});
  }

 private:
  SettingsRevealGate m_reveal;
  // The order of the members matters: the authentication is built with the prompt, and the scope
  // is given the authentication's address. Members are built from top to bottom and destroyed in
  // reverse.
  MemoryPasswordPrompt m_prompt;
  PasswordAuthenticationManager m_authentication;
  ScopedRestore m_scope;
};

class WritingToolsSaveTest : public LanguageToolsWiringTest {
 protected:
  // The Writing Tools of `item`, opened from the item menu, with `edit` in place of its text.
  WritingToolsPanel* openWithText(const ClipboardItemPtr& item, const QString& edit) {
    // Null when the menu has no such entry or no panel came up. The edit is only typed into the
    // editor; nothing is saved until the caller clicks Save.
    if (!run(item, "contextmenu.writing.tools")) return nullptr;
    auto* panel = qobject_cast<WritingToolsPanel*>(shownWindow(QStringLiteral("writingToolsPanel")));
    if (panel) panel->editor()->setPlainText(edit);
    return panel;
  }
  static QPushButton* saveButton(WritingToolsPanel* panel) {
    return panel->findChild<QPushButton*>(QStringLiteral("writingToolsSave"));
  }
  // A missing row and a row without content both give an empty string, so compare the result with
  // a text that is not empty.
  QString storedText(const QUuid& id) {
    const std::optional<StoredClipboardItem> row = storedRow(id);
    return row && row->content ? *row->content : QString();
  }
};

// "Saved!" shows once the store holds the edit: at that moment the row has the new text.
TEST_F(WritingToolsSaveTest, SavedShowsOnlyOnceTheStoreHoldsTheEdit) {
  const ClipboardItemPtr note = text(QStringLiteral("a note to rewrite"));
  history->setClipboardItems({note});
  // The row is written with the old text first, so a later read can tell the edit from what the
  // store held before.
  history->saves().saveItemsInBackground({note});
  settle();
  WritingToolsPanel* panel = openWithText(note, QStringLiteral("a rewritten note"));
  ASSERT_NE(panel, nullptr);
  QPushButton* save = saveButton(panel);
  QString storedWhenSaid;
  save->click();
  // Right after the click the write is still under way: the button must not claim success yet, and
  // it is disabled so that a second click cannot start another save.
  EXPECT_NE(save->text(), QStringLiteral("Saved!"));
  EXPECT_FALSE(save->isEnabled());
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    if (save->text() != QStringLiteral("Saved!")) return false;
    // The row is read in the same poll that first sees the label. Reading it after the wait would
    // let a late write catch up and hide a label that was shown too early.
    storedWhenSaid = storedText(note->id());
    return true;
  }));
  EXPECT_EQ(storedWhenSaid, QStringLiteral("a rewritten note"));
  EXPECT_TRUE(save->isEnabled());
  EXPECT_EQ(panel->status(), QString());
  clock.advance(WritingToolsPanel::kFeedbackMs);
  EXPECT_EQ(save->text(), QStringLiteral("Save"));
}

// A write the store refuses and an empty text: no "Saved!", the panel says why, the row keeps
// what it held.
TEST_F(WritingToolsSaveTest, ARefusedOrFailedSaveSaysWhyAndClaimsNothing) {
  const ClipboardItemPtr note = text(QStringLiteral("a note to rewrite"));
  history->setClipboardItems({note});
  history->saves().saveItemsInBackground({note});
  settle();
  // The triggers abort an insert or an update whose content starts with "refused", so the write
  // fails whichever statement the store uses, while other texts still pass. The message given to
  // RAISE is the reason expected in the panel.
  ASSERT_TRUE(execOnStore(QStringLiteral(
      "CREATE TRIGGER refuse_insert BEFORE INSERT ON ClipboardItem WHEN NEW.content LIKE "
      "'refused%' BEGIN SELECT RAISE(ABORT, 'the disk refused it'); END; "
      "CREATE TRIGGER refuse_update BEFORE UPDATE ON ClipboardItem WHEN NEW.content LIKE "
      "'refused%' BEGIN SELECT RAISE(ABORT, 'the disk refused it'); END;")));
  struct Case {
    const char* name;
    QString edit;
    QString reason;
  };
  // The second edit is two spaces: it matches no trigger, so the refusal comes from the text
  // itself, and blank text counts as empty.
  const QList<Case> cases = {
      {"failed write", QStringLiteral("refused words"), QStringLiteral("the disk refused it")},
      {"empty text", QStringLiteral("  "), QStringLiteral("the text is empty")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WritingToolsPanel* panel = openWithText(note, c.edit);
    ASSERT_NE(panel, nullptr);
    QPushButton* save = saveButton(panel);
    bool saidSaved = false;
    save->click();
    ASSERT_TRUE(TestEnvironment::waitUntil([&] {
      // Keeps a "Saved!" seen in an earlier poll, so a label that showed briefly before the error
      // is caught too.
      saidSaved = saidSaved || save->text() == QStringLiteral("Saved!");
      return !panel->status().isEmpty();
    }));
    EXPECT_FALSE(saidSaved);
    EXPECT_EQ(save->text(), QStringLiteral("Save"));
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(panel->status().startsWith(QStringLiteral("Not saved: ")));
    EXPECT_TRUE(panel->status().contains(c.reason)) << panel->status().toStdString();
    settle();
    EXPECT_EQ(storedText(note->id()), QStringLiteral("a note to rewrite"));
    // The panel is looked up by name, so this one has to be gone before the next case opens its
    // own.
    panel->close();
    TestEnvironment::processEvents();
  }
}

// The item menu's rewrites of an item's text and the translation's Replace: the card shows the
// new text only once the store holds it; a write the store refuses leaves the card and the row
// with the old text and says "Not saved" and why.
class TextReplacementTest : public LanguageToolsWiringTest {
 protected:
  // The toasts go to a fake presenter that records them. It is put in place after the base set-up
  // and taken out before the base tear-down.
  void SetUp() override {
    LanguageToolsWiringTest::SetUp();
    toastsScope = installShared(&ToastPresenter::setShared, static_cast<ToastPresenter*>(&toasts));
  }
  void TearDown() override {
    toastsScope.run();
    LanguageToolsWiringTest::TearDown();
  }
  // An item already in the store.
  ClipboardItemPtr stored(const QString& content) {
    const ClipboardItemPtr item = text(content);
    // Replaces the whole history with this one item, which is why `shownText` can read the first
    // item.
    history->setClipboardItems({item});
    history->saves().saveItemsInBackground({item});
    settle();
    return item;
  }
  QString shownText() const {
    return history->clipboardItems().isEmpty()
               ? QString()
               : history->clipboardItems().first()->content().value_or(QString());
  }
  QString storedText(const QUuid& id) {
    const std::optional<StoredClipboardItem> row = storedRow(id);
    return row && row->content ? *row->content : QString();
  }
  // The Replace of the translation of `item` (English to Spanish), once translated.
  QPushButton* translationReplace(const ClipboardItemPtr& item) {
    UserDefaults::standard().set(Settings::translationLanguagePair.key(), QStringLiteral("eng-spa"));
    // The presenter is kept in a member because the returned button belongs to its view. A second
    // call replaces the presenter, and buttons from the first must no longer be used.
    presenter.reset(LanguageTools::makeTranslationPresenter(history, nullptr));
    presenter->beginTranslation(*item->content(), item, {});
    // The view appears only once the activation delay has passed on the test clock. The
    // translation comes from a separate program, hence the much longer limit on the wait. Null
    // means that no view or no translation came.
    clock.advance(ItemTranslationPresenter::kActivationDelayMs);
    if (!presenter->view()) return nullptr;
    if (!TestEnvironment::waitUntil([&] { return presenter->view()->translation().has_value(); },
                                    20000))
      return nullptr;
    return presenter->view()->findChild<QPushButton*>(QStringLiteral("translationReplace"));
  }

  MemoryToastPresenter toasts;
  ScopedRestore toastsScope;
  std::unique_ptr<ItemTranslationPresenter> presenter;
};

struct Replacement {
  const char* name;
  const char* menuKey;  // none: the translation's Replace
  QString before, after;
};

// In the first case `utm_source` is dropped and `id=7` stays. The second has no menu key, so the
// tests go through the translation's Replace, and they pass over it when the translator is not
// installed.
const Replacement kReplacements[] = {
    {"strip tracking", "contextmenu.strip.tracking",
     QStringLiteral("https://example.com/page?utm_source=news&id=7"),
     QStringLiteral("https://example.com/page?id=7")},
    {"translation", nullptr, QStringLiteral("The house is big."),
     QStringLiteral("La casa es grande.")},
};

TEST_F(TextReplacementTest, TheCardShowsTheNewTextOnlyOnceTheStoreHoldsIt) {
  for (const Replacement& c : kReplacements) {
    SCOPED_TRACE(c.name);
    if (!c.menuKey && QStandardPaths::findExecutable(QStringLiteral("apertium")).isEmpty()) continue;
    const ClipboardItemPtr item = stored(c.before);
    // Stays empty unless the card shows the new text. The slot reads the row at the very signal
    // that brings the text to the card, so a card that runs ahead of the store leaves the old text
    // here.
    std::optional<QString> storedWhenShown;
    // Ends the connection with each round of the loop. The slot refers to locals of the round and
    // must not be called after they are gone.
    QObject context;
    QObject::connect(history, &ClipboardManager::clipboardItemsChanged, &context, [&] {
      if (shownText() == c.after) storedWhenShown = storedText(item->id());
    });
    QPushButton* replace = c.menuKey ? nullptr : translationReplace(item);
    if (!c.menuKey) {
      ASSERT_NE(replace, nullptr);
    }
    {
      // Holds the save queue for this block, so the state between the click and the finished write
      // can be looked at. The hold ends with the block, and only then is the new text expected on
      // the card.
      HeldSaveQueue held(*history);
      if (c.menuKey) {
        ASSERT_TRUE(run(item, c.menuKey));
      } else {
        replace->click();
      }
      TestEnvironment::processEvents();
      EXPECT_EQ(shownText(), c.before);
      // The translation waits with its window open, Replace not pressable.
      if (replace) {
        EXPECT_TRUE(presenter->popover() && presenter->popover()->isVisible());
        EXPECT_FALSE(replace->isEnabled());
      }
    }
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return shownText() == c.after; }));
    EXPECT_EQ(storedWhenShown, std::optional<QString>(c.after));
    if (!c.menuKey) {
      // The popover stays until the write has succeeded and then closes by itself. A success shows
      // no toast on either path.
      EXPECT_TRUE(TestEnvironment::waitUntil([&] { return !presenter->popover(); }));
    }
    EXPECT_TRUE(toasts.shownToasts().isEmpty());
  }
}

TEST_F(TextReplacementTest, ARefusedWriteKeepsTheOldTextAndSaysWhy) {
  for (const Replacement& c : kReplacements) {
    SCOPED_TRACE(c.name);
    if (!c.menuKey && QStandardPaths::findExecutable(QStringLiteral("apertium")).isEmpty()) continue;
    const ClipboardItemPtr item = stored(c.before);
    // Created after the item was stored, so the old text is already in the row and each later
    // update of it fails.
    ASSERT_TRUE(execOnStore(QStringLiteral(
        "CREATE TRIGGER refuse_update BEFORE UPDATE ON ClipboardItem BEGIN SELECT "
        "RAISE(ABORT, 'the disk refused it'); END;")));
    // Drops toasts of an earlier round, so the one waited for below belongs to this write.
    toasts.reset();
    QPushButton* replace = c.menuKey ? nullptr : translationReplace(item);
    if (c.menuKey) {
      ASSERT_TRUE(run(item, c.menuKey));
      ASSERT_TRUE(TestEnvironment::waitUntil([&] { return toasts.currentToast().has_value(); }));
      EXPECT_EQ(toasts.currentToast()->message, QStringLiteral("Not saved: the disk refused it"));
    } else {
      ASSERT_NE(replace, nullptr);
      replace->click();
      // A refused translation reports in its own window, which stays open with Replace enabled
      // again, so the user can retry. The menu entry has no window and reports by toast.
      ASSERT_TRUE(TestEnvironment::waitUntil([&] {
        return presenter->view() && presenter->view()->status().startsWith(QStringLiteral("Not saved: "));
      }));
      EXPECT_TRUE(presenter->view()->status().contains(QStringLiteral("the disk refused it")));
      EXPECT_TRUE(presenter->popover()->isVisible());
      EXPECT_TRUE(replace->isEnabled());
      presenter->close();
    }
    settle();
    EXPECT_EQ(shownText(), c.before);
    EXPECT_EQ(storedText(item->id()), c.before);
    // Nothing of the refused text waits to be written later, nor for the next launch.
    EXPECT_FALSE(fileBytes(stack->recoveryFilePath()).contains(c.after.toUtf8()));
    // With the trigger gone, saving the current items again would write the new text if the
    // history still held it. Dropping it also lets the next round create a trigger of the same
    // name.
    ASSERT_TRUE(execOnStore(QStringLiteral("DROP TRIGGER refuse_update")));
    history->saves().saveItemsInBackground(history->clipboardItems());
    settle();
    EXPECT_EQ(storedText(item->id()), c.before);
  }
}

// At a lock the language windows close, the translation presenter lets go of the item's text
// (also of one about to open), and an edit arriving late is refused with the reason.
TEST_F(LanguageToolsWiringTest, AtALockTheLanguageWindowsCloseAndLetGoOfTheItem) {
  const ClipboardItemPtr note = text(QStringLiteral("a note held in windows"));
  history->setClipboardItems({note});
  history->saves().saveItemsInBackground({note});
  settle();
  // Declared before the presenters, so it is destroyed after them. The history is still open until
  // `lock` is called.
  LockedHistory locked;
  ASSERT_TRUE(run(note, "contextmenu.writing.tools"));
  ASSERT_NE(shownWindow(QStringLiteral("writingToolsPanel")), nullptr);
  UserDefaults::standard().set(QStringLiteral("useNativeAppleIntelligence"), false);
  ASSERT_TRUE(run(note, "contextmenu.analyze.text"));
  ASSERT_TRUE(TestEnvironment::waitUntil([] { return shownWindow(QStringLiteral("aiAnalysisWindow")); }));
  std::unique_ptr<ItemTranslationPresenter> shown(
      LanguageTools::makeTranslationPresenter(history, nullptr));
  std::unique_ptr<ItemTranslationPresenter> pending(
      LanguageTools::makeTranslationPresenter(history, nullptr));
  shown->beginTranslation(*note->content(), note, {});
  // Only the first presenter gets past its delay. The second begins after this step, so at the
  // lock its popover is still due, which covers the text of a translation about to open.
  clock.advance(ItemTranslationPresenter::kActivationDelayMs);
  ASSERT_TRUE(shown->popover());
  EXPECT_EQ(shown->textToTranslate(), *note->content());
  pending->beginTranslation(*note->content(), note, {});

  locked.lock();
  ASSERT_FALSE(HistoryGate::shared().isOpen());
  TestEnvironment::processEvents();
  EXPECT_EQ(shownWindow(QStringLiteral("writingToolsPanel")), nullptr);
  EXPECT_EQ(shownWindow(QStringLiteral("aiAnalysisWindow")), nullptr);
  // The moment at which the second popover would have opened. If its timer had survived the lock,
  // the window would show up here.
  clock.advance(ItemTranslationPresenter::kActivationDelayMs);
  TestEnvironment::processEvents();
  EXPECT_EQ(shownWindow(QStringLiteral("translationPopover")), nullptr);
  for (ItemTranslationPresenter* presenter : {shown.get(), pending.get()}) {
    EXPECT_FALSE(presenter->popover());
    EXPECT_EQ(presenter->activeTranslationItemId(), std::nullopt);
    EXPECT_TRUE(presenter->textToTranslate().isEmpty());
  }

  // Set only when the callback reports a failure. It is checked without running the event loop, so
  // the refusal has to arrive before `editClipboardItem` returns.
  std::optional<QString> refusal;
  history->editing().editClipboardItem(note, QStringLiteral("written while locked"), std::nullopt,
                                       [&](bool stored, const QString& reason) {
                                         if (!stored) refusal = reason;
                                       });
  ASSERT_TRUE(refusal.has_value());
  EXPECT_TRUE(refusal->contains(QStringLiteral("locked")));
  settle();
  EXPECT_EQ(storedRow(note->id())->content, std::optional<QString>(*note->content()));
}

// The translation closed by the user leaves nothing of the item in the presenter.
TEST_F(LanguageToolsWiringTest, AClosedTranslationLeavesNothingOfTheItem) {
  const ClipboardItemPtr note = text(QStringLiteral("words to translate"));
  history->setClipboardItems({note});
  std::unique_ptr<ItemTranslationPresenter> presenter(
      LanguageTools::makeTranslationPresenter(history, nullptr));
  presenter->beginTranslation(*note->content(), note, {});
  clock.advance(ItemTranslationPresenter::kActivationDelayMs);
  ASSERT_TRUE(presenter->popover());
  // Closes the popover itself, as the user would, and not through the presenter's `close`, which
  // the end of the test covers. The presenter has to notice the close and drop the text.
  presenter->popover()->close();
  TestEnvironment::processEvents();
  EXPECT_FALSE(presenter->popover());
  EXPECT_TRUE(presenter->textToTranslate().isEmpty());
  // Opened again, it shows the item's text anew.
  presenter->beginTranslation(*note->content(), note, {});
  // The second opening goes through the same delay as the first, so the clock has to move again.
  clock.advance(ItemTranslationPresenter::kActivationDelayMs);
  ASSERT_TRUE(presenter->popover());
  EXPECT_EQ(presenter->textToTranslate(), *note->content());
  presenter->close();
  EXPECT_TRUE(presenter->textToTranslate().isEmpty());
}

}  // namespace
