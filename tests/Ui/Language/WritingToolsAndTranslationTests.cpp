// SPDX-License-Identifier: GPL-3.0-or-later
// The Writing Tools panel (against a chat-completions server on 127.0.0.1) and the translation
// presentation (with the real Apertium), over a real history.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QJsonArray>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextCursor>
#include <QToolButton>

#include "History/HistoryCopy.h"
#include "Base/Settings.h"
#include "History/HistoryEditing.h"
#include "Language/LanguageModelService.h"
#include "Language/LanguageModelServer.h"
#include "Platform/Linux/NetworkLibrary.h"
#include "Platform/PasteboardType.h"
#include "Support/ChatCompletionServer.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/TestEnvironment.h"
#include "Ui/ContextMenu/PickerActivity.h"
#include "Ui/Language/ItemTranslationPresenter.h"
#include "Ui/Language/TranslationView.h"
#include "Ui/Language/WritingToolsPanel.h"

namespace {

// Runs the language tools over a real history, with an in-memory pasteboard, a local model server
// and, for translations, the installed Apertium. The base fixture installs the settings and the
// manager; this one adds the server's address and a history of one misspelt item. Tools read that
// item, and their results travel back through callbacks into the manager, where the tests check
// clipboard and history. Delays run on the fixture's clock and pass only when a test advances it,
// while answers from the server or Apertium need the event loop.
class LanguageToolsTest : public HistoryTest {
 protected:
  void SetUp() override {
    // Has to come first: it installs the settings that the address is written to below.
    HistoryTest::SetUp();
    // The general pasteboard is shared by the whole process, so it points to this member only for
    // one test. TearDown resets it before the member is destroyed.
    Pasteboard::setGeneral(&pasteboard);
    ASSERT_TRUE(server.start());
    UserDefaults::standard().set(Settings::languageModelServerURL.key(), server.address());
    makeManager();
    item = text(QStringLiteral("their going to the meating"));
    manager->setClipboardItems({item});
  }
  void TearDown() override {
    // Deleted before the base fixture is torn down, because the panel's callbacks hold a plain
    // pointer to the manager. If no panel was opened, or it is already gone, the pointer is null
    // and the delete does nothing.
    delete panel.data();
    Pasteboard::setGeneral(nullptr);
    HistoryTest::TearDown();
  }
  // Gives an empty string when the pasteboard holds no item or no text, so it can be polled at any
  // time.
  QString clipboardText() {
    return QString::fromUtf8(
        pasteboard.pasteboardItems().value(0).dataForType(PasteboardType::string).value_or(QByteArray()));
  }
  // Needs at least one item in the history, since the first entry is dereferenced.
  QString historyText() { return manager->clipboardItems().value(0)->content().value_or(QString()); }
  // Copy and Save through the fixture's history, as the program hands them in.
  WritingToolsPanel::History panelHistory() {
    // The callbacks capture the plain pointer, so they must not be called after the manager is
    // gone.
    ClipboardManager* history = manager.get();
    WritingToolsPanel::History through;
    through.copyText = [history](const QString& text) {
      return history->copyBack().copyText(text, QStringLiteral("writing_tools_copy_text"), false);
    };
    through.saveText = [history](const ClipboardItemPtr& edited, const QString& text,
                                 WritingToolsPanel::History::SaveDone done) {
      // The outcome is reported through `done`; the true returned below does not wait for it.
      history->editing().editClipboardItem(edited, text, std::nullopt, std::move(done));
      return true;
    };
    return through;
  }

  MemoryPasteboard pasteboard;
  ChatCompletionServer server;
  LazyHttpStreamClient client;
  // Reads the settings the fixture installs.
  LanguageModelService service{&client, nullptr};
  ClipboardItemPtr item;
  QPointer<WritingToolsPanel> panel;
};

TEST_F(LanguageToolsTest, WritingToolsRewriteTheSelectionAsTheAnswerStreams) {
  panel = WritingToolsPanel::open(item, panelHistory(), &service);
  ASSERT_TRUE(panel);
  QPlainTextEdit* editor = panel->editor();
  // The panel opens with the whole text selected, so a tool used straight away works on all of it.
  EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("their going to the meating"));
  // The tools menu opens on the text a moment after the panel.
  clock.advance(WritingToolsPanel::kInvokeDelayMs);
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return panel->toolsButton()->menu()->isVisible(); }, 2000));
  panel->toolsButton()->menu()->hide();
  // Only the selected words go.
  QTextCursor words(editor->document());
  words.setPosition(0);
  // Positions 0 to 5 cover "their" without the blank after it.
  words.setPosition(5, QTextCursor::KeepAnchor);
  editor->setTextCursor(words);
  ChatCompletionServer::Reply reply;
  reply.hold = true;
  reply.pieces << ChatCompletionServer::event(QStringLiteral("They"));
  server.setReply(reply);
  panel->applyTool(WritingTool::proofread);
  // The blank after "They" belongs to the old text. Seeing it proves that the first piece replaced
  // the selection alone: "They going to the meating".
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return editor->toPlainText().startsWith(QStringLiteral("They ")); }, 10000));
  EXPECT_TRUE(panel->isRewriting());
  // The editor is locked while pieces arrive and must be released again when the stream ends.
  EXPECT_TRUE(editor->isReadOnly());
  // The second piece continues the first, "They" and "'re" becoming "They're", instead of
  // replacing it.
  server.send(ChatCompletionServer::event(QStringLiteral("'re")));
  server.send(ChatCompletionServer::done());
  server.finish();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !panel->isRewriting(); }, 10000));
  EXPECT_EQ(editor->toPlainText(), QStringLiteral("They're going to the meating"));
  EXPECT_FALSE(editor->isReadOnly());
  const QJsonArray messages = server.requests().value(0).body.value(QStringLiteral("messages")).toArray();
  // Only the selected word leaves the panel, as the last message; the tool's instructions travel
  // as the first.
  EXPECT_EQ(messages.last()[QStringLiteral("content")].toString(), QStringLiteral("their"));
  EXPECT_EQ(messages.first()[QStringLiteral("content")].toString(),
            WritingTools::instructions(WritingTool::proofread));

  // Copy: the clipboard, not the history; Save: the item's text.
  auto* copy = panel->findChild<QPushButton*>(QStringLiteral("writingToolsCopy"));
  copy->click();
  EXPECT_EQ(clipboardText(), QStringLiteral("They're going to the meating"));
  EXPECT_EQ(copy->text(), QStringLiteral("Copied!"));
  clock.advance(WritingToolsPanel::kFeedbackMs);
  EXPECT_EQ(copy->text(), QStringLiteral("Copy"));
  // Still one item: text copied from the panel must not turn up as a new entry.
  EXPECT_EQ(manager->clipboardItems().size(), 1);
  panel->findChild<QPushButton*>(QStringLiteral("writingToolsSave"))->click();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return historyText().startsWith(QStringLiteral("They're")); }, 5000));
  // Saving changes the item in place, so its id stays the same.
  EXPECT_EQ(manager->clipboardItems().value(0)->id(), item->id());
}

TEST_F(LanguageToolsTest, WritingToolsWithoutAServerSayWhy) {
  UserDefaults::standard().set(Settings::languageModelServerURL.key(), QString());
  panel = WritingToolsPanel::open(item, panelHistory(), &service);
  panel->applyTool(WritingTool::concise);
  // Waits for the rewrite to be over, so that the status is final when it is read.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !panel->isRewriting(); }, 5000));
  EXPECT_EQ(panel->status(), QStringLiteral("The language model is not available"));
  // A failed rewrite must leave the user's text as it was.
  EXPECT_EQ(panel->editor()->toPlainText(), QStringLiteral("their going to the meating"));
  // An item without text opens nothing.
  ClipboardItem::Basics basics;
  basics.date = Clock::shared().now();
  const ClipboardItemPtr files =
      ClipboardItem::initWithFiles(basics, {QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
  // The refusal is a null return, so a caller has to check the result before using the panel.
  EXPECT_EQ(WritingToolsPanel::open(files, panelHistory(), &service), nullptr);
}

class TranslationPresenterTest : public LanguageToolsTest {
 protected:
  void SetUp() override {
    LanguageToolsTest::SetUp();
    // Skipping leaves SetUp here and leaves out the test body, but TearDown still runs. The
    // presenter is then null, and the base fixture is already complete and can be taken down as
    // usual.
    if (QStandardPaths::findExecutable(QStringLiteral("apertium")).isEmpty())
      GTEST_SKIP() << "apertium is not installed (scripts/install-deps installs it)";
    // Fixes the language pair, so that the expected Spanish sentences do not depend on which other
    // pairs are installed.
    UserDefaults::standard().set(Settings::translationLanguagePair.key(), QStringLiteral("eng-spa"));
    ItemTranslationPresenter::Services services;
    services.copyText = [this](const QString& t) { manager->copyBack().copyText(t, QStringLiteral("test"), true); };
    services.replaceText = [this](const ClipboardItemPtr& it, const QString& t,
                                  TranslationView::Actions::Replaced done) {
      // Recorded as well as passed on, so a test can compare the text handed over with what the
      // history holds afterwards.
      replaced << t;
      // `done` goes along with the edit; the popover waits for its outcome before it closes.
      manager->editing().replaceText(it, t, std::move(done));
    };
    presenter = std::make_unique<ItemTranslationPresenter>(services, &translator);
  }
  void TearDown() override {
    // The presenter goes while the manager is still there, since its callbacks use it.
    presenter.reset();
    // Lets timers that are still due run out, such as the 0.3 s clear of the translation flag,
    // which is shared beyond this test.
    clock.advance(1000);
    LanguageToolsTest::TearDown();
  }
  // Without an open popover there may be no view. That counts as not translated, which makes this
  // fit for polling.
  bool translated() {
    TranslationView* view = presenter->view();
    return view && view->translation().has_value();
  }

  ApertiumTranslator translator;
  std::unique_ptr<ItemTranslationPresenter> presenter;
  QStringList replaced;
};

TEST_F(TranslationPresenterTest, OpensAtTheRowAndReplacesTheItemsText) {
  const ClipboardItemPtr house = text(QStringLiteral("The house is big."));
  manager->setClipboardItems({house});
  // The row's place is handed over as a function, so the presenter can ask for it when it needs it
  // instead of keeping a rectangle from now.
  presenter->beginTranslation(*house->content(), house, [] { return QRect(200, 300, 280, 40); });
  // Nothing opens until the activation delay has passed on the fixture's clock.
  EXPECT_EQ(presenter->popover(), nullptr);
  clock.advance(ItemTranslationPresenter::kActivationDelayMs);
  ASSERT_TRUE(presenter->popover());
  EXPECT_TRUE(presenter->popover()->isVisible());
  EXPECT_EQ(presenter->activeTranslationItemId(), house->id());
  EXPECT_TRUE(PickerActivity::translation().isActive());
  // The translation comes from the real program, hence the long limit.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return translated(); }, 20000));
  EXPECT_EQ(presenter->view()->translation(), QStringLiteral("La casa es grande."));
  EXPECT_EQ(presenter->view()->pair(), QStringLiteral("eng-spa"));
  presenter->view()->findChild<QPushButton*>(QStringLiteral("translationReplace"))->click();
  EXPECT_EQ(replaced, QStringList{QStringLiteral("La casa es grande.")});
  // Replacing closes it once the item holds the text; the flag clears 0.3 s later and the item
  // is no longer active.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !presenter->popover(); }));
  EXPECT_EQ(historyText(), QStringLiteral("La casa es grande."));
  // The active id is cleared by the event loop, not by the clock. The clock has not moved, so the
  // flag must still be set below.
  TestEnvironment::processEvents();
  EXPECT_EQ(presenter->activeTranslationItemId(), std::nullopt);
  EXPECT_TRUE(PickerActivity::translation().isActive());
  clock.advance(ItemTranslationPresenter::kDeactivateDelayMs);
  EXPECT_FALSE(PickerActivity::translation().isActive());
}

TEST_F(TranslationPresenterTest, AnotherItemClosesTheFirstAndAnotherPairTranslatesAgain) {
  const ClipboardItemPtr first = text(QStringLiteral("Good morning."));
  const ClipboardItemPtr second = text(QStringLiteral("Buenos días."));
  manager->setClipboardItems({first, second});
  presenter->beginTranslation(*first->content(), first, {});
  clock.advance(ItemTranslationPresenter::kActivationDelayMs);
  // A guarded pointer, because opening the second popover may delete the first.
  QPointer<Popover> firstPopover = presenter->popover();
  ASSERT_TRUE(firstPopover);
  presenter->beginTranslation(*second->content(), second, {});
  clock.advance(ItemTranslationPresenter::kActivationDelayMs);
  TestEnvironment::processEvents();
  // Either outcome is fine: the first popover is already deleted, or it is still there but hidden.
  EXPECT_TRUE(!firstPopover || !firstPopover->isVisible());
  EXPECT_EQ(presenter->activeTranslationItemId(), second->id());
  // The first one's clear, 0.3 s on, leaves the second's flag set.
  clock.advance(ItemTranslationPresenter::kDeactivateDelayMs);
  EXPECT_TRUE(PickerActivity::translation().isActive());
  TranslationView* view = presenter->view();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return translated(); }, 20000));
  // On a list that cannot be edited this selects an existing entry and does nothing for an unknown
  // one, so the pair must be installed.
  view->findChild<QComboBox*>(QStringLiteral("translationPair"))->setCurrentText(QStringLiteral("spa-eng"));
  // Changing the pair drops the old translation at once. Otherwise the next wait would be
  // satisfied by the old text.
  EXPECT_FALSE(view->translation());
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return translated(); }, 20000));
  EXPECT_EQ(view->translation(), QStringLiteral("Good morning."));
  // The choice is kept in the settings, not only in this view.
  EXPECT_EQ(UserDefaults::standard().stringForKey(Settings::translationLanguagePair.key()), QStringLiteral("spa-eng"));
  // Copy puts the translation on the clipboard and closes.
  view->findChild<QPushButton*>(QStringLiteral("translationCopy"))->click();
  EXPECT_EQ(clipboardText(), QStringLiteral("Good morning."));
  // Copying closes the popover at once, whereas replacing waits for the edit to finish.
  EXPECT_FALSE(presenter->popover());
}

TEST_F(TranslationPresenterTest, WithoutAPairItSaysHowToInstallOne) {
  // No program exists at this path, so the translator finds no language pairs even where Apertium
  // is installed.
  ApertiumTranslator absent(QStringLiteral("/nonexistent/apertium"));
  // Declared after the translator it points to and therefore destroyed before it. The empty
  // services offer no way to replace text.
  ItemTranslationPresenter bare({}, &absent);
  bare.beginTranslation(*item->content(), item, {});
  clock.advance(ItemTranslationPresenter::kActivationDelayMs);
  ASSERT_TRUE(bare.view());
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return bare.view()->status() == ApertiumTranslator::kInstallHint; }, 5000));
  // The pair list is still there, only disabled, while the Replace button does not exist at all
  // without a replace service.
  EXPECT_FALSE(bare.view()->findChild<QComboBox*>(QStringLiteral("translationPair"))->isEnabled());
  EXPECT_FALSE(bare.view()->findChild<QPushButton*>(QStringLiteral("translationReplace")));
  bare.close();
}

TEST(TranslationArrowTest, FollowsTheDockPosition) {
  using Edge = PopoverPlacement::ArrowEdge;
  EXPECT_EQ(ItemTranslationPresenter::arrowEdge(QStringLiteral("left")), Edge::leading);
  EXPECT_EQ(ItemTranslationPresenter::arrowEdge(QStringLiteral("right")), Edge::trailing);
  EXPECT_EQ(ItemTranslationPresenter::arrowEdge(QStringLiteral("top")), Edge::top);
  EXPECT_EQ(ItemTranslationPresenter::arrowEdge(QStringLiteral("bottom")), Edge::bottom);
  // A floating dock has no screen edge and shares the answer for the top.
  EXPECT_EQ(ItemTranslationPresenter::arrowEdge(QStringLiteral("floating")), Edge::top);
}

}  // namespace
