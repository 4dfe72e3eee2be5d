// SPDX-License-Identifier: GPL-3.0-or-later
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "Support/ClipboardManagerTestSupport.h"
#include "Ui/HistoryList/CardTextEditor.h"
#include "Ui/HistoryList/CardView.h"

namespace {

class CardTextEditorTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    ClipboardManager& history = makeManager();
    note = text("buy milk", 0);
    windows = text("line one\r\nline two", 10);
    history.setClipboardItems({note, windows});
    editor = std::make_unique<CardTextEditor>();
    editor->setSave(CardTextEditor::savingTo(&history, &history.editing()));
    editor->resize(300, 200);
    editor->show();
  }
  void TearDown() override {
    editor.reset();
    HistoryTest::TearDown();
  }
  ClipboardItemPtr held(const QUuid& id) const {
    for (const ClipboardItemPtr& item : manager->clipboardItems())
      if (item->id() == id) return item;
    return nullptr;
  }
  void type(const QString& text) { editor->textEdit()->setPlainText(text); }
  // Finishes, and waits for the store's answer when the text went to it.
  bool finishAndWait() {
    editor->finish();
    // A save under way keeps the editor open and read only until the store answers.
    return TestEnvironment::waitUntil(
        [&] { return !(editor->isEditing() && editor->textEdit()->isReadOnly()); });
  }
  QString storedText(const QUuid& id) {
    const std::optional<StoredClipboardItem> row = storedRow(id);
    return row && row->content ? *row->content : QString();
  }

  ClipboardItemPtr note, windows;
  std::unique_ptr<CardTextEditor> editor;
};

}  // namespace

TEST_F(CardTextEditorTest, AnEditSavesThroughTheHistoryAndKeepsTheItem) {
  editor->setItem(note);
  QSignalSpy editing(editor.get(), &CardTextEditor::editingChanged);
  ASSERT_TRUE(editor->begin());
  EXPECT_TRUE(editor->isEditing());
  EXPECT_FALSE(editor->textEdit()->isReadOnly());
  EXPECT_EQ(editor->textEdit()->toPlainText(), QStringLiteral("buy milk"));
  // The editor takes the focus once it is on screen.
  QTRY_VERIFY(editor->textEdit()->hasFocus() || !editor->isActiveWindow());

  type(QStringLiteral("buy milk\nand eggs"));
  ASSERT_TRUE(finishAndWait());
  EXPECT_FALSE(editor->isEditing());
  EXPECT_TRUE(editor->textEdit()->isReadOnly());
  const ClipboardItemPtr saved = held(note->id());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->content(), QStringLiteral("buy milk\nand eggs"));
  EXPECT_EQ(editing.count(), 2);

  // An unchanged text closes without an edit; Escape drops what was typed.
  editor->setItem(saved);
  ASSERT_TRUE(editor->begin());
  EXPECT_TRUE(editor->finish());
  EXPECT_EQ(held(note->id()), saved);
  ASSERT_TRUE(editor->begin());
  type(QStringLiteral("something else"));
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(editor->textEdit(), &escape);
  EXPECT_FALSE(editor->isEditing());
  EXPECT_EQ(held(note->id())->content(), QStringLiteral("buy milk\nand eggs"));
  EXPECT_EQ(editor->textEdit()->toPlainText(), QStringLiteral("buy milk\nand eggs"));
  // Ctrl+Return finishes.
  ASSERT_TRUE(editor->begin());
  type(QStringLiteral("milk"));
  QKeyEvent commit(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
  QCoreApplication::sendEvent(editor->textEdit(), &commit);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !editor->isEditing(); }));
  EXPECT_EQ(held(note->id())->content(), QStringLiteral("milk"));
}

TEST_F(CardTextEditorTest, ARefusedEditKeepsTheEditorOpenWithTheReason) {
  editor->setItem(note);
  ASSERT_TRUE(editor->begin());
  type(QStringLiteral("  \n\t"));
  EXPECT_FALSE(editor->finish());
  EXPECT_TRUE(editor->isEditing());
  EXPECT_FALSE(editor->error().isEmpty());
  EXPECT_EQ(editor->textEdit()->toPlainText(), QStringLiteral("  \n\t"));
  EXPECT_EQ(held(note->id())->content(), QStringLiteral("buy milk"));

  // The item left the history while it was edited: what was typed stays, with the reason.
  type(QStringLiteral("buy bread"));
  manager->setClipboardItems({windows});
  EXPECT_FALSE(editor->finish());
  EXPECT_TRUE(editor->isEditing());
  EXPECT_TRUE(editor->error().contains(QStringLiteral("no longer")));
  EXPECT_EQ(editor->textEdit()->toPlainText(), QStringLiteral("buy bread"));
  // Leaving clears the reason.
  editor->cancel();
  EXPECT_TRUE(editor->error().isEmpty());
}

// The editor closes once the store holds the text, not when the text is handed over: until then
// it stays open, read only, and the row keeps the old text.
TEST_F(CardTextEditorTest, TheEditorClosesOnlyOnceTheStoreHoldsTheText) {
  manager->saves().saveItemsInBackground({note, windows});
  settle();
  editor->setItem(note);
  ASSERT_TRUE(editor->begin());
  type(QStringLiteral("buy oat milk"));
  HeldSaveQueue slowDisk(*manager);
  EXPECT_FALSE(editor->finish());
  EXPECT_TRUE(editor->isEditing());
  EXPECT_TRUE(editor->textEdit()->isReadOnly());
  EXPECT_TRUE(editor->error().isEmpty());
  // Pressing again while the store has not answered changes nothing.
  EXPECT_FALSE(editor->finish());
  TestEnvironment::processEvents();
  EXPECT_TRUE(editor->isEditing());
  EXPECT_EQ(storedText(note->id()), QStringLiteral("buy milk"));

  slowDisk.release();
  QString storedWhenClosed;
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    if (editor->isEditing()) return false;
    storedWhenClosed = storedText(note->id());
    return true;
  }));
  EXPECT_EQ(storedWhenClosed, QStringLiteral("buy oat milk"));
  EXPECT_TRUE(editor->error().isEmpty());
}

// A write the store refuses keeps the editor open with what was typed and the store's reason;
// finishing again once the store takes it saves that text (though the history shows it already).
TEST_F(CardTextEditorTest, AWriteTheStoreRefusesKeepsTheTextAndTheReason) {
  manager->saves().saveItemsInBackground({note, windows});
  settle();
  ASSERT_TRUE(execOnStore(QStringLiteral(
      "CREATE TRIGGER refuse_update BEFORE UPDATE ON ClipboardItem WHEN NEW.content LIKE "
      "'refused%' BEGIN SELECT RAISE(ABORT, 'the disk refused it'); END;")));
  editor->setItem(note);
  ASSERT_TRUE(editor->begin());
  type(QStringLiteral("refused words"));
  ASSERT_TRUE(finishAndWait());
  EXPECT_TRUE(editor->isEditing());
  EXPECT_FALSE(editor->textEdit()->isReadOnly());
  EXPECT_EQ(editor->error(), QStringLiteral("Not saved: the disk refused it"));
  EXPECT_EQ(editor->textEdit()->toPlainText(), QStringLiteral("refused words"));
  settle();
  EXPECT_EQ(storedText(note->id()), QStringLiteral("buy milk"));

  ASSERT_TRUE(execOnStore(QStringLiteral("DROP TRIGGER refuse_update;")));
  editor->setItem(held(note->id()));
  ASSERT_TRUE(finishAndWait());
  EXPECT_FALSE(editor->isEditing());
  EXPECT_TRUE(editor->error().isEmpty());
  EXPECT_EQ(storedText(note->id()), QStringLiteral("refused words"));
}

TEST_F(CardTextEditorTest, LineEndingsAreKept) {
  editor->setItem(windows);
  ASSERT_TRUE(editor->begin());
  EXPECT_EQ(editor->textEdit()->toPlainText(), QStringLiteral("line one\nline two"));
  // Finishing untouched is no edit: the CR LF text is the same text.
  EXPECT_TRUE(editor->finish());
  EXPECT_EQ(held(windows->id()), windows);
  ASSERT_TRUE(editor->begin());
  type(QStringLiteral("line one\nline two\nline three"));
  ASSERT_TRUE(finishAndWait());
  EXPECT_FALSE(editor->isEditing());
  EXPECT_EQ(held(windows->id())->content(), QStringLiteral("line one\r\nline two\r\nline three"));

  const struct {
    const char* edited;
    const char* original;
    const char* saved;
  } rows[] = {
      {"a\nb", "x\r\ny", "a\r\nb"},
      {"a\r\nb\nc", "x\r\ny", "a\r\nb\r\nc"},
      {"a\nb", "x\ny", "a\nb"},
      {"a\nb", "one line", "a\nb"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(CardTextEditor::withLineEndingsOf(QString::fromLatin1(row.edited),
                                                QString::fromLatin1(row.original)),
              QString::fromLatin1(row.saved))
        << row.edited;
}

TEST_F(CardTextEditorTest, WhatCanBeEditedInPlace) {
  ClipboardItemPtr secret = text("hunter2", 0);
  secret->setIsConcealed(true);
  EXPECT_TRUE(CardTextEditor::isEditable(*note));
  EXPECT_FALSE(CardTextEditor::isEditable(*text("", 0)));
  EXPECT_FALSE(CardTextEditor::isEditable(*ClipboardItem::initWithImage({}, QImage(2, 2, QImage::Format_RGB32))));
  // A concealed item is never opened for editing: the editor would show its secret.
  EXPECT_FALSE(CardTextEditor::isEditable(*secret));
  editor->setItem(secret);
  EXPECT_FALSE(editor->begin());
  EXPECT_FALSE(editor->isEditing());
  EXPECT_TRUE(editor->textEdit()->isReadOnly());
}

TEST_F(CardTextEditorTest, TheCardsPencilOpensTheEditorInsideTheDrawnCard) {
  CardView card(manager.get());
  card.resize(300, 220);
  card.setItem(note);
  card.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
  const auto drawn = [&] { return card.grab().toImage(); };
  // The toggle lies over the pencil the title bar draws in the pin's place, above the content.
  QToolButton* toggle = card.editButton();
  ASSERT_TRUE(toggle->isVisible());
  EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Edit Text"));
  EXPECT_FALSE(card.editor()->isVisible());
  const QImage before = drawn();
  toggle->click();
  ASSERT_TRUE(card.isEditing());
  EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Save Text"));
  // The editor sits inside the card, below the toggle's bar, and shows the text to edit.
  const QRect editor = card.editor()->geometry();
  EXPECT_TRUE(card.rect().contains(editor));
  EXPECT_GT(editor.top(), toggle->geometry().bottom() - 4);
  EXPECT_GT(editor.height(), 100);
  EXPECT_TRUE(card.editor()->isVisible());
  EXPECT_EQ(card.editor()->textEdit()->toPlainText(), QStringLiteral("buy milk"));
  // Under the editor the card draws no text of its own (it showed through, twice).
  const auto plainUnder = [&](const QRect& area) {
    QImage under(card.size(), QImage::Format_ARGB32_Premultiplied);
    under.fill(Qt::transparent);
    card.render(&under, QPoint(), QRegion(), QWidget::RenderFlags());
    // Above the card's rounded bottom corners.
    const QImage part = under.copy(area.adjusted(0, 0, 0, -12));
    for (int y = 0; y < part.height(); ++y)
      for (int x = 0; x < part.width(); ++x)
        if (part.pixel(x, y) != part.pixel(0, 0)) return false;
    return true;
  };
  EXPECT_TRUE(plainUnder(editor));
  // The title bar now draws the check mark where the pencil was.
  const QRect slot = toggle->geometry();
  EXPECT_NE(drawn().copy(slot), before.copy(slot));
  card.editor()->textEdit()->setPlainText(QStringLiteral("buy oat milk"));
  toggle->click();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !card.isEditing(); }));
  EXPECT_FALSE(card.editor()->isVisible());
  EXPECT_EQ(held(note->id())->content(), QStringLiteral("buy oat milk"));

  // No pencil for a concealed item; a revealed one shows its text, read only.
  const ClipboardItemPtr secret = text(QStringLiteral("pa55word"));
  secret->setIsConcealed(true);
  card.setItem(secret);
  EXPECT_FALSE(toggle->isVisible());
  EXPECT_FALSE(card.editor()->isVisible());
  card.setRevealsConcealedText(true);
  EXPECT_TRUE(card.editor()->isVisible());
  EXPECT_TRUE(card.editor()->textEdit()->isReadOnly());
  EXPECT_EQ(card.editor()->textEdit()->toPlainText(), QStringLiteral("pa55word"));
  EXPECT_TRUE(plainUnder(card.editor()->geometry()));
}
