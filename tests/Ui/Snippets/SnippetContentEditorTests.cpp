// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <QAction>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>

#include "Base/UserDefaults.h"
#include "Base/Settings.h"
#include "Language/LanguageModelServer.h"
#include "Platform/Linux/NetworkLibrary.h"
#include "Support/ChatCompletionServer.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/Snippets/SnippetSheets.h"
#include "Ui/Snippets/SnippetWritingToolsButton.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Text/RtfReader.h"
#include "Ui/Snippets/SnippetContentEditor.h"

namespace {

using Command = SnippetContentEditor::Command;

// Drives SnippetContentEditor as a user would, with plain text, a selection and a command, then
// reads the result back from its document, its plain text or its saved rich text. The fixture puts
// in-memory defaults behind the global UserDefaults for the length of each test, so modes and
// switches set here reach the widgets. Helpers place selections and read one character's format. A
// second fixture builds on the first and adds a local chat server and a shared HTTP client, so
// that a dialog's Writing Tools stream a real answer. Many steps continue from the state left by
// the step before.
class SnippetContentEditorTest : public ::testing::Test {
 protected:
  void SetUp() override { UserDefaults::setStandard(&defaults); }
  // The global holds a plain pointer to a member of this fixture, so it is cleared before the
  // member is destroyed.
  void TearDown() override { UserDefaults::setStandard(nullptr); }

  // Selects the characters from `from` up to but not including `to`: 0, 2 on "abcdef" covers "ab".
  // textCursor() returns a copy, so the change counts only once it is set back.
  static void select(SnippetContentEditor& editor, int from, int to) {
    QTextCursor cursor = editor.editor()->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor.editor()->setTextCursor(cursor);
  }
  static void collapse(SnippetContentEditor& editor) {
    QTextCursor cursor = editor.editor()->textCursor();
    cursor.clearSelection();
    editor.editor()->setTextCursor(cursor);
  }
  // `position` is the index of a character. QTextCursor::charFormat() describes the character
  // before the cursor, hence the + 1: character 0 is read with the cursor at 1.
  static QTextCharFormat formatAt(SnippetContentEditor& editor, int position) {
    QTextCursor cursor(editor.editor()->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
  }
  static bool bold(SnippetContentEditor& editor, int position) {
    return formatAt(editor, position).fontWeight() >= QFont::Bold;
  }

  // A fresh store for each test, since the test framework builds a new fixture every time; no
  // setting carries over.
  UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>()};
};

TEST_F(SnippetContentEditorTest, CommandsActOnTheSelectionTheRememberedOneOrEverything) {
  SnippetContentEditor editor;
  editor.editor()->setPlainText(QStringLiteral("abcdef"));
  select(editor, 0, 2);
  editor.button(Command::bold)->click();
  EXPECT_TRUE(bold(editor, 0));
  EXPECT_TRUE(bold(editor, 1));
  EXPECT_FALSE(bold(editor, 3));

  // Partly bold: bold goes from all of it; then comes back over all of it.
  select(editor, 1, 4);
  // The range covers b, c and d, of which only b is bold. A mixed range counts as not yet
  // formatted in full, yet the toggle clears it; "a" lies outside and stays bold.
  editor.run(Command::bold);
  for (int i : {0, 1, 2, 3}) EXPECT_EQ(bold(editor, i), i == 0) << i;
  // The selection collapsed to a cursor: the last selection is still the target.
  collapse(editor);
  // The pair is start and length, not start and end: the selection from 1 to 4 is (1, 3).
  EXPECT_EQ(editor.targetRange(), qMakePair(1, 3));
  editor.run(Command::bold);
  for (int i : {1, 2, 3}) EXPECT_TRUE(bold(editor, i)) << i;

  // A remembered selection that no longer fits: everything.
  editor.editor()->setPlainText(QStringLiteral("ab"));
  // The remembered range ends at 1 + 3 = 4, beyond the two characters now present, so the target
  // becomes the whole text, (0, 2).
  EXPECT_EQ(editor.targetRange(), qMakePair(0, 2));
  editor.run(Command::underline);
  EXPECT_TRUE(formatAt(editor, 0).fontUnderline());
  editor.run(Command::underline);
  EXPECT_FALSE(formatAt(editor, 1).fontUnderline());
  editor.run(Command::strikethrough);
  EXPECT_TRUE(formatAt(editor, 1).fontStrikeOut());
}

TEST_F(SnippetContentEditorTest, CodeAndListsAndOnlyTheEditorThatAsked) {
  SnippetContentEditor editor;
  SnippetContentEditor other;
  editor.editor()->setPlainText(QStringLiteral("a\n\nb"));
  other.editor()->setPlainText(QStringLiteral("x\ny"));
  // Nothing is selected, so the command covers all three lines. The blank one gets no bullet, and
  // running the command again must restore the exact text.
  editor.run(Command::bullets);
  EXPECT_EQ(editor.plainText(), QStringLiteral("• a\n\n• b"));
  EXPECT_EQ(other.plainText(), QStringLiteral("x\ny"));
  editor.run(Command::bullets);
  EXPECT_EQ(editor.plainText(), QStringLiteral("a\n\nb"));
  // The blank line neither gets a number nor uses one up, so "b" is 2 and not 3.
  editor.run(Command::numbering);
  EXPECT_EQ(editor.plainText(), QStringLiteral("1. a\n\n2. b"));

  // Code formatting shows as a background brush and a 13 pixel font. Switching it off has to undo
  // both, back to no brush and 14 pixels.
  other.run(Command::code);
  EXPECT_TRUE(formatAt(other, 0).background().style() != Qt::NoBrush);
  EXPECT_EQ(formatAt(other, 0).font().pixelSize(), 13);
  other.run(Command::code);
  EXPECT_EQ(formatAt(other, 0).background().style(), Qt::NoBrush);
  EXPECT_EQ(formatAt(other, 0).font().pixelSize(), 14);
  // The first editor had no code command, so a background here would mean that the other editor's
  // command had reached it.
  EXPECT_EQ(formatAt(editor, 0).background().style(), Qt::NoBrush);
}

TEST_F(SnippetContentEditorTest, TheEditorsColoursStayOutOfTheSavedRichText) {
  for (const char* mode : {"dark", "light", "clear"}) {
    // Set before the editor is constructed, so that whatever it reads while being built already
    // sees this mode.
    defaults.set(QStringLiteral("settingsAppearanceMode"), QString::fromLatin1(mode));
    SnippetContentEditor editor;
    editor.editor()->setPlainText(QStringLiteral("Best regards"));
    editor.run(Command::bold);
    const std::optional<QByteArray> rtf = editor.rtfData();
    ASSERT_TRUE(rtf) << mode;
    EXPECT_TRUE(rtf->contains("\\b")) << mode;
    // The saved colour table may hold neither pure white nor the 38, 38, 38 grey in any mode;
    // either would fix a screen colour into text that is later shown on another background.
    EXPECT_FALSE(rtf->contains("\\red255\\green255\\blue255")) << mode;
    EXPECT_FALSE(rtf->contains("\\red38\\green38\\blue38")) << mode;
  }
  // With no content there is no rich text at all: the optional is empty rather than holding an
  // empty document.
  SnippetContentEditor empty;
  EXPECT_FALSE(empty.rtfData());
}

TEST_F(SnippetContentEditorTest, CodeIsSavedAsALightHighlightWithDarkTextNotAsBlack) {
  for (const char* mode : {"dark", "light"}) {
    defaults.set(QStringLiteral("settingsAppearanceMode"), QString::fromLatin1(mode));
    SnippetContentEditor editor;
    editor.editor()->setPlainText(QStringLiteral("make install"));
    editor.run(Command::code);
    const std::optional<QByteArray> rtf = editor.rtfData();
    ASSERT_TRUE(rtf) << mode;
    // What a program reading the saved rich text shows.
    QTextDocument read;
    ASSERT_TRUE(RtfReader::read(*rtf, &read).ok()) << mode;
    QTextCursor cursor(&read);
    // Position 2 reads the second character, well inside the code run that covers the whole text.
    cursor.setPosition(2);
    const QTextCharFormat format = cursor.charFormat();
    ASSERT_NE(format.background().style(), Qt::NoBrush) << mode;
    // Lightness runs from 0 to 1, so these bounds demand a pale highlight under dark text in both
    // modes without fixing exact shades.
    EXPECT_GT(format.background().color().lightnessF(), 0.8) << mode;
    EXPECT_LT(format.foreground().color().lightnessF(), 0.3) << mode;
    // Code off again: neither colour is left behind.
    editor.run(Command::code);
    EXPECT_EQ(formatAt(editor, 1).background().style(), Qt::NoBrush) << mode;
    // The property itself must be gone. foreground().color() could not show this, as a brush that
    // was never set also yields a colour.
    EXPECT_FALSE(formatAt(editor, 1).hasProperty(QTextFormat::ForegroundBrush)) << mode;
  }
}

}  // namespace

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "Ui/Snippets/SnippetSheets.h"

namespace {

// The widget Tab moves to from `from` inside `window`.
QWidget* nextByTab(QWidget* window, QWidget* from) {
  // Qt's focus chain is a ring, so the walk ends when it comes back to `from`. It also passes
  // widgets that Tab skips, so each candidate must accept Tab focus, be enabled, be visible within
  // the window and belong to it.
  for (QWidget* next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain())
    if ((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(window) && next->isEnabled() &&
        window->isAncestorOf(next))
      return next;
  return nullptr;
}

TEST_F(SnippetContentEditorTest, TabGoesFromTheNameToTheContentAndOnToTheButtons) {
  CreateSnippetDialog* dialog = CreateSnippetDialog::present({}, std::nullopt, nullptr);
  dialog->titleField()->setText(QStringLiteral("x"));  // Save enabled
  EXPECT_EQ(nextByTab(dialog, dialog->folderField()), dialog->titleField());
  // Nothing else that accepts Tab may sit between the two fields, formatting buttons included.
  EXPECT_EQ(nextByTab(dialog, dialog->titleField()), dialog->contentField());
  EXPECT_EQ(nextByTab(dialog, dialog->contentField()), dialog->cancelButton());
  // The checks above are EXPECT and not ASSERT, so the dialog is deleted even after a mismatch.
  delete dialog;
}

}  // namespace

// The keys the toolbar's tooltips name do what the buttons do, typed in the editor.
TEST_F(SnippetContentEditorTest, ControlBIAndUFormatTheSelection) {
  SnippetContentEditor editor;
  editor.show();
  editor.activateWindow();
  // Key shortcuts are matched against the active window, so the keys are sent only once the window
  // is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
  editor.editor()->setFocus();
  editor.editor()->setPlainText(QStringLiteral("abcdef"));
  select(editor, 0, 2);
  QTest::keyClick(editor.editor(), Qt::Key_B, Qt::ControlModifier);
  EXPECT_TRUE(bold(editor, 0));
  EXPECT_FALSE(bold(editor, 3));
  // Selecting again before each key gives every command the same target, whatever the previous one
  // did to the cursor.
  select(editor, 0, 2);
  QTest::keyClick(editor.editor(), Qt::Key_I, Qt::ControlModifier);
  EXPECT_TRUE(formatAt(editor, 0).fontItalic());
  select(editor, 0, 2);
  QTest::keyClick(editor.editor(), Qt::Key_U, Qt::ControlModifier);
  EXPECT_TRUE(formatAt(editor, 0).fontUnderline());
  EXPECT_FALSE(formatAt(editor, 3).fontUnderline());
  EXPECT_EQ(editor.plainText(), QStringLiteral("abcdef")) << "no letter typed";
}

namespace {

// The snippet windows over a chat-completions server on 127.0.0.1, the program's language
// model service reaching it through the shared client.
class SnippetWritingToolsTest : public SnippetContentEditorTest {
 protected:
  // The base comes first so that the defaults are in place. The server has to be running before
  // its address is stored, and a failed start ends the test before its body runs.
  void SetUp() override {
    SnippetContentEditorTest::SetUp();
    clientScope.emplace(installShared(&HttpStreamClient::setShared,
                                      static_cast<HttpStreamClient*>(&client)));
    ASSERT_TRUE(server.start());
    defaults.set(Settings::languageModelServerURL.key(), server.address());
  }
  // Undone from the outside in: an open dialog may still be using the client and the defaults, so
  // it goes first. Deleting a null current() does nothing.
  void TearDown() override {
    delete CreateSnippetDialog::current();
    clientScope.reset();
    SnippetContentEditorTest::TearDown();
  }
  // Finds the menu entry by its shown title, and gives null when no entry bears it.
  static QAction* tool(SnippetWritingToolsButton* button, WritingTool which) {
    for (QAction* action : button->menu()->actions())
      if (action->text() == WritingTools::title(which)) return action;
    return nullptr;
  }

  ChatCompletionServer server;
  LazyHttpStreamClient client;
  // Declared after the client, so even without TearDown the shared pointer is restored before the
  // client is destroyed.
  std::optional<ScopedRestore> clientScope;
};

}  // namespace

// The button is there only while the language model's Writing Tools are switched on; a tool
// rewrites the whole content as the answer streams in, read-only meanwhile; a failure keeps the
// text and says why in the window.
TEST_F(SnippetWritingToolsTest, TheWritingToolsButtonRewritesTheContentWithTheLanguageModel) {
  defaults.set(QStringLiteral("useNativeAppleIntelligence"), false);  // on by default
  CreateSnippetDialog* plain = CreateSnippetDialog::present({}, std::nullopt, nullptr);
  EXPECT_EQ(plain->findChild<SnippetWritingToolsButton*>(QStringLiteral("snippetWritingTools")), nullptr);
  delete plain;

  // The first dialog was built with the switch off. A new one is built after the change, so the
  // test does not depend on an open dialog noticing it.
  defaults.set(QStringLiteral("enableAppleIntelligence"), true);
  defaults.set(QStringLiteral("useNativeAppleIntelligence"), true);
  CreateSnippetDialog* dialog = CreateSnippetDialog::present({}, std::nullopt, nullptr);
  auto* button = dialog->findChild<SnippetWritingToolsButton*>(QStringLiteral("snippetWritingTools"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->accessibleName(), QStringLiteral("Writing Tools"));
  QTextEdit* content = dialog->contentField();
  content->setPlainText(QStringLiteral("their going to the meating"));

  ChatCompletionServer::Reply reply;
  // Holding the reply open after its first piece lets the test look at the half-finished state for
  // as long as it needs.
  reply.hold = true;
  reply.pieces << ChatCompletionServer::event(QStringLiteral("They're going"));
  server.setReply(reply);
  tool(button, WritingTool::proofread)->trigger();
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return content->toPlainText() == QStringLiteral("They're going"); }, 10000));
  // The first piece has already replaced the whole text, with nothing of the original left behind
  // it; the lock keeps typing from mixing with the stream.
  EXPECT_TRUE(content->isReadOnly());
  EXPECT_FALSE(tool(button, WritingTool::proofread)->isVisible()) << "only Stop while it streams";
  server.send(ChatCompletionServer::event(QStringLiteral(" to the meeting")));
  server.send(ChatCompletionServer::done());
  server.finish();
  // The end of read-only marks the end of the run, so the full text is compared only after it.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !content->isReadOnly(); }, 10000));
  EXPECT_EQ(content->toPlainText(), QStringLiteral("They're going to the meeting"));
  EXPECT_FALSE(content->isReadOnly());
  const QJsonArray messages =
      server.requests().value(0).body.value(QStringLiteral("messages")).toArray();
  // The request carries the text as it stood when the tool was started, not the partial answer
  // that replaced it.
  EXPECT_EQ(messages.last()[QStringLiteral("content")].toString(),
            QStringLiteral("their going to the meating"));

  // No server: the text stays, the window says why.
  defaults.set(Settings::languageModelServerURL.key(), QString());
  tool(button, WritingTool::concise)->trigger();
  // The failure is reported through the event loop, so the label is awaited. The text must still
  // be the earlier result, and editable.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return dialog->errorLabel()->isVisibleTo(dialog); }, 5000));
  EXPECT_FALSE(content->isReadOnly());
  EXPECT_EQ(content->toPlainText(), QStringLiteral("They're going to the meeting"));
  EXPECT_TRUE(dialog->errorLabel()->isVisibleTo(dialog));
  EXPECT_EQ(dialog->errorLabel()->text(), QStringLiteral("The language model is not available"));
}
