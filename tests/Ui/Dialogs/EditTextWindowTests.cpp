// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <utility>

#include "Base/Settings.h"
#include "Text/RtfWriter.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Dialogs/EditTextWindow.h"

namespace {

// What the dialog reported: the save's arguments, or a cancel. The owner confirms each save at
// once, unless `holdAnswer`: then the answer waits in `answer`.
struct Outcome {
  int saves = 0;
  int cancels = 0;
  QString text;
  std::optional<QByteArray> rtf;
  std::optional<Category> category;
  bool pinned = false;
  bool holdAnswer = false;
  EditTextDialog::Answer answer;
};

std::unique_ptr<EditTextDialog> dialogFor(Outcome& outcome, const QString& text,
                                          const std::optional<QByteArray>& rtf = std::nullopt,
                                          const std::optional<Category>& category = std::nullopt,
                                          bool pinned = false) {
  return std::make_unique<EditTextDialog>(
      text, rtf, category, pinned,
      [&outcome](const QString& t, const std::optional<QByteArray>& r,
                 const std::optional<Category>& c, bool p, const EditTextDialog::Answer& answer) {
        ++outcome.saves;
        outcome.text = t;
        outcome.rtf = r;
        outcome.category = c;
        outcome.pinned = p;
        if (outcome.holdAnswer)
          outcome.answer = answer;
        else
          answer(true, QString());
      },
      [&outcome] { ++outcome.cancels; });
}

QByteArray boldRtf(const QString& text) {
  QTextDocument document;
  QTextCursor cursor(&document);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  cursor.insertText(text, bold);
  return RtfWriter::write(document);
}

Category category(const char* name) {
  Category c;
  c.id = QUuid::createUuid();
  c.name = QString::fromUtf8(name);
  return c;
}

}  // namespace

// The dialog's category picker reads the categories of this installation alone (the sync mirrors
// them through the store and needs the keyring).
class EditTextDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { Settings::isCloudSyncEnabled.set(false); }
};
using EditTextWindowControllerTest = EditTextDialogTest;

TEST_F(EditTextDialogTest, CountsCharactersWordsAndLines) {
  const struct {
    QString text;
    QString shown;
  } cases[] = {
      {QString(), QStringLiteral("0 characters · 0 words · 0 lines")},
      {QStringLiteral("a"), QStringLiteral("1 character · 1 word · 1 line")},
      {QStringLiteral("a b\n"), QStringLiteral("4 characters · 2 words · 2 lines")},
      // CR LF is one character but breaks twice.
      {QStringLiteral("a\r\nb"), QStringLiteral("3 characters · 2 words · 3 lines")},
      // A letter with a combining accent is one character.
      {QStringLiteral("  e\u0301  "), QStringLiteral("5 characters · 1 word · 1 line")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EditTextDialog::statisticsText(c.text), c.shown) << c.text.toStdString();
}

TEST_F(EditTextDialogTest, DoneAndEscapeSaveTheTextUntrimmedAndAnEmptiedTextCancels) {
  Outcome outcome;
  const Category work = category("Work");
  auto dialog = dialogFor(outcome, QStringLiteral("old"), std::nullopt, work, false);
  dialog->show();
  EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("editTextRevert"))->isEnabled());
  EXPECT_FALSE(dialog->statistics().contains(QStringLiteral("Auto-saved")));
  dialog->editor()->setPlainText(QStringLiteral("  new text\n"));
  EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("editTextRevert"))->isEnabled());
  // Nothing is saved yet: no mark says so.
  EXPECT_FALSE(dialog->statistics().contains(QStringLiteral("Auto-saved")));
  dialog->pinButton()->click();
  // Escape is Done, not cancel.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(dialog->editor(), &escape);
  ASSERT_EQ(outcome.saves, 1);
  EXPECT_EQ(outcome.text, QStringLiteral("  new text\n"));
  ASSERT_TRUE(outcome.rtf.has_value());
  EXPECT_TRUE(outcome.rtf->startsWith("{\\rtf1"));
  ASSERT_TRUE(outcome.category.has_value());
  EXPECT_EQ(outcome.category->id, work.id);
  EXPECT_TRUE(outcome.pinned);
  // The owner confirmed it: the mark shows, while the text stays as saved.
  EXPECT_TRUE(dialog->statistics().endsWith(QStringLiteral(" · Auto-saved")));

  // Only blanks and line breaks left: a cancel, and nothing of the pin or category reported.
  dialog->editor()->setPlainText(QStringLiteral(" \n\t "));
  dialog->setSelectedCategory(std::nullopt);
  dialog->findChild<QPushButton*>(QStringLiteral("editTextDone"))->click();
  EXPECT_EQ(outcome.saves, 1);
  EXPECT_EQ(outcome.cancels, 1);
}

TEST_F(EditTextDialogTest, StartsFromTheRichTextWhenItReadsAndRevertBringsItBack) {
  Outcome outcome;
  // Missing, empty and unreadable RTF: the plain text.
  for (const std::optional<QByteArray>& rtf :
       {std::optional<QByteArray>(), std::optional<QByteArray>(QByteArray()),
        std::optional<QByteArray>(QByteArray("{\\rtf1\\ansi }"))}) {
    auto dialog = dialogFor(outcome, QStringLiteral("plain words"), rtf);
    EXPECT_EQ(dialog->editor()->toPlainText(), QStringLiteral("plain words"));
  }
  auto dialog = dialogFor(outcome, QStringLiteral("plain words"), boldRtf(QStringLiteral("bold words")));
  EXPECT_EQ(dialog->editor()->toPlainText(), QStringLiteral("bold words"));
  const auto isBold = [&] {
    QTextCursor cursor(dialog->editor()->document());
    cursor.setPosition(2);
    return cursor.charFormat().fontWeight() >= QFont::Bold;
  };
  EXPECT_TRUE(isBold());
  // A transform leaves plain text; Revert brings the formatting back and the dialog is unchanged.
  dialog->applyTransform(TextTransformOption::uppercase);
  EXPECT_EQ(dialog->editor()->toPlainText(), QStringLiteral("BOLD WORDS"));
  EXPECT_FALSE(isBold());
  EXPECT_FALSE(dialog->isUnchanged());
  dialog->findChild<QPushButton*>(QStringLiteral("editTextRevert"))->click();
  EXPECT_EQ(dialog->editor()->toPlainText(), QStringLiteral("bold words"));
  EXPECT_TRUE(isBold());
  EXPECT_TRUE(dialog->isUnchanged());
  EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("editTextRevert"))->isEnabled());
}

TEST_F(EditTextWindowControllerTest, ShowsOneWindowAndClosesItOnceTheOwnerConfirmsTheSave) {
  EditTextWindowController controller;
  int saves = 0;
  EditTextDialog::Answer answer;
  controller.show(QStringLiteral("first"), std::nullopt, std::nullopt, false,
                  [&](const QString&, const std::optional<QByteArray>&,
                      const std::optional<Category>&, bool,
                      const EditTextDialog::Answer&) { ++saves; },
                  [] {});
  QPointer<QWidget> first = controller.window();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->size(), QSize(700, 450));
  controller.show(QStringLiteral("second"), std::nullopt, std::nullopt, false,
                  [&](const QString&, const std::optional<QByteArray>&,
                      const std::optional<Category>&, bool,
                      const EditTextDialog::Answer& given) {
                    ++saves;
                    answer = given;
                  },
                  [] {});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  ASSERT_NE(controller.dialog(), nullptr);
  EXPECT_EQ(controller.dialog()->editor()->toPlainText(), QStringLiteral("second"));
  controller.dialog()->findChild<QPushButton*>(QStringLiteral("editTextDone"))->click();
  EXPECT_EQ(saves, 1);
  // The window waits for the owner's answer.
  ASSERT_TRUE(answer);
  QCoreApplication::processEvents();
  EXPECT_NE(controller.window(), nullptr);
  answer(true, QString());
  EXPECT_EQ(controller.window(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(EditTextWindowControllerTest, GoesLeftOfTheAnchorWhenThereIsRoomElseRightOfIt) {
  const QSize size(700, 450);
  const struct {
    QRect anchor;
    QPoint origin;
  } cases[] = {
      {QRect(1000, 100, 400, 600), QPoint(280, 175)},
      // Exactly 720 in: not room enough, so to the right.
      {QRect(720, 100, 400, 600), QPoint(1140, 175)},
      {QRect(721, 100, 400, 600), QPoint(1, 175)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EditTextWindowController::originBeside(c.anchor, size), c.origin)
        << c.anchor.x();
  // A window right of an anchor at the screen's right edge comes back onto the screen.
  const QRect screen(0, 0, 1440, 900);
  EXPECT_EQ(EditTextWindowController::keptOnScreen(QPoint(1140, 175), size, screen), QPoint(740, 175));
  EXPECT_EQ(EditTextWindowController::keptOnScreen(QPoint(-30, -10), size, screen), QPoint(0, 0));
  EXPECT_EQ(EditTextWindowController::keptOnScreen(QPoint(100, 800), size, screen), QPoint(100, 450));
}

namespace {
// A selection as the user makes it (the editor reports it).
void select(QTextEdit* editor, int from, int length) {
  QTextCursor cursor(editor->document());
  cursor.setPosition(from);
  cursor.setPosition(from + length, QTextCursor::KeepAnchor);
  editor->setTextCursor(cursor);
}

bool boldAt(const AttributedString& text, qsizetype at) {
  const QList<QTextCharFormat> formats = EditFormatting::formatsOf(text);
  return at < formats.size() && formats[at].hasProperty(QTextFormat::FontWeight) &&
         formats[at].fontWeight() >= QFont::Bold;
}
}  // namespace

TEST_F(EditTextDialogTest, KeepsLineEndingsAndCountsThemAsTheyStand) {
  Outcome outcome;
  auto dialog = dialogFor(outcome, QStringLiteral("a\r\nb"));
  EXPECT_EQ(dialog->statistics(), QStringLiteral("3 characters · 2 words · 3 lines"));
  EXPECT_TRUE(dialog->isUnchanged());
  dialog->findChild<QPushButton*>(QStringLiteral("editTextDone"))->click();
  EXPECT_EQ(outcome.text, QStringLiteral("a\r\nb"));
}

TEST_F(EditTextDialogTest, TheToolbarFormatsTheSelectionOrTheRememberedOneOrTheWholeText) {
  Outcome outcome;
  auto dialog = dialogFor(outcome, QStringLiteral("one two"));
  const QList<QToolButton*> tools = dialog->toolbarButtons();
  ASSERT_EQ(tools.size(), 8);
  EXPECT_EQ(tools[0]->toolTip(), QStringLiteral("Bold (Ctrl+B)"));
  // Nothing selected: the whole text.
  tools[0]->click();
  EXPECT_TRUE(boldAt(dialog->attributedText(), 0));
  EXPECT_TRUE(boldAt(dialog->attributedText(), 6));
  // "two" selected, then only a caret: the command acts on the word remembered.
  select(dialog->editor(), 4, 3);
  select(dialog->editor(), 1, 0);
  tools[0]->click();
  EXPECT_TRUE(boldAt(dialog->attributedText(), 0));
  EXPECT_FALSE(boldAt(dialog->attributedText(), 5));
  // A selection partly bold loses bold wholly, then gains it wholly.
  select(dialog->editor(), 0, 7);
  tools[0]->click();
  EXPECT_FALSE(boldAt(dialog->attributedText(), 0));
  EXPECT_FALSE(boldAt(dialog->attributedText(), 5));
  tools[0]->click();
  EXPECT_TRUE(boldAt(dialog->attributedText(), 5));
  EXPECT_FALSE(dialog->isUnchanged());
  // The numbered list without a selection numbers the lines and drops the formatting.
  auto lines = dialogFor(outcome, QStringLiteral("a\nb"));
  lines->toolbarButtons()[0]->click();
  lines->toolbarButtons()[5]->click();
  EXPECT_EQ(lines->attributedText().text, QStringLiteral("1. a\n2. b"));
  EXPECT_FALSE(boldAt(lines->attributedText(), 3));
  lines->toolbarButtons()[5]->click();
  EXPECT_EQ(lines->attributedText().text, QStringLiteral("a\nb"));
}

TEST_F(EditTextDialogTest, TheSizeStepperStaysBetweenNineAndFortyEight) {
  Outcome outcome;
  auto dialog = dialogFor(outcome, QStringLiteral("text"));
  QToolButton* minus = dialog->toolbarButtons()[6];
  QToolButton* plus = dialog->toolbarButtons()[7];
  EXPECT_EQ(dialog->fontSize(), 14);
  for (int i = 0; i < 40; ++i) plus->click();
  EXPECT_EQ(dialog->fontSize(), 48);
  const QList<QTextCharFormat> formats = EditFormatting::formatsOf(dialog->attributedText());
  EXPECT_EQ(formats[0].font().pointSizeF(), 48);
  for (int i = 0; i < 60; ++i) minus->click();
  EXPECT_EQ(dialog->fontSize(), 9);
  // An empty text: only the number changes.
  auto empty = dialogFor(outcome, QString());
  empty->toolbarButtons()[7]->click();
  EXPECT_EQ(empty->fontSize(), 15);
  EXPECT_TRUE(empty->attributedText().text.isEmpty());
}

TEST_F(EditTextWindowControllerTest, ARefusedSaveKeepsTheWindowOpenWithTheReason) {
  EditTextWindowController controller;
  int saves = 0;
  controller.show(QStringLiteral("text"), std::nullopt, std::nullopt, false,
                  [&](const QString&, const std::optional<QByteArray>&,
                      const std::optional<Category>&, bool, const EditTextDialog::Answer& answer) {
                    if (++saves == 1)
                      answer(false, QStringLiteral("the item is no longer in the history"));
                    else
                      answer(true, QString());
                  },
                  [] {});
  controller.dialog()->findChild<QPushButton*>(QStringLiteral("editTextDone"))->click();
  ASSERT_NE(controller.window(), nullptr);
  EXPECT_EQ(controller.dialog()->error(),
            QStringLiteral("Not saved: the item is no longer in the history"));
  // A second Done that is accepted closes it.
  controller.dialog()->findChild<QPushButton*>(QStringLiteral("editTextDone"))->click();
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(controller.window(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The keys the toolbar's tooltips name do what the buttons do, typed in the editor.
TEST_F(EditTextDialogTest, ControlBIAndUFormatTheSelection) {
  Outcome outcome;
  auto dialog = dialogFor(outcome, QStringLiteral("one two"));
  dialog->show();
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  dialog->editor()->setFocus();
  select(dialog->editor(), 4, 3);
  const auto formatAt = [&](qsizetype at) {
    return EditFormatting::formatsOf(dialog->attributedText()).value(at);
  };
  QTest::keyClick(dialog->editor(), Qt::Key_B, Qt::ControlModifier);
  EXPECT_TRUE(boldAt(dialog->attributedText(), 5));
  EXPECT_FALSE(boldAt(dialog->attributedText(), 1));
  select(dialog->editor(), 4, 3);
  QTest::keyClick(dialog->editor(), Qt::Key_I, Qt::ControlModifier);
  EXPECT_TRUE(formatAt(5).fontItalic());
  select(dialog->editor(), 4, 3);
  QTest::keyClick(dialog->editor(), Qt::Key_U, Qt::ControlModifier);
  EXPECT_TRUE(formatAt(5).fontUnderline());
  EXPECT_FALSE(formatAt(1).fontUnderline());
  EXPECT_EQ(dialog->editor()->toPlainText(), QStringLiteral("one two")) << "no letter typed";
}

// While a save waits for the owner's answer the dialog takes no change and Done does nothing; the
// answer decides: a confirmed save marks the text, a refusal says why and leaves the text as
// typed, ready to be saved again.
TEST_F(EditTextDialogTest, ASaveWaitsForTheOwnersAnswer) {
  Outcome outcome;
  outcome.holdAnswer = true;
  auto dialog = dialogFor(outcome, QStringLiteral("old"));
  QSignalSpy saved(dialog.get(), &EditTextDialog::saved);
  dialog->editor()->setPlainText(QStringLiteral("new"));
  dialog->findChild<QPushButton*>(QStringLiteral("editTextDone"))->click();
  ASSERT_EQ(outcome.saves, 1);
  EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("editTextDone"))->isEnabled());
  EXPECT_TRUE(dialog->editor()->isReadOnly());
  EXPECT_FALSE(dialog->pinButton()->isEnabled());
  EXPECT_FALSE(dialog->statistics().contains(QStringLiteral("Auto-saved")));
  dialog->save();
  dialog->toggleBold();
  EXPECT_EQ(outcome.saves, 1);
  EXPECT_FALSE(boldAt(dialog->attributedText(), 0));

  const struct {
    const char* name;
    bool stored;
    QString error;
    bool marked;
  } answers[] = {
      {"refused", false, QStringLiteral("Not saved: the disk is full"), false},
      {"confirmed", true, QString(), true},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.name);
    if (!outcome.answer) {
      dialog->save();
      ASSERT_TRUE(outcome.answer);
    }
    EditTextDialog::Answer answer = std::exchange(outcome.answer, {});
    answer(a.stored, a.stored ? QString() : QStringLiteral("the disk is full"));
    EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("editTextDone"))->isEnabled());
    EXPECT_FALSE(dialog->editor()->isReadOnly());
    EXPECT_EQ(dialog->error(), a.error);
    EXPECT_EQ(dialog->editor()->toPlainText(), QStringLiteral("new"));
    EXPECT_EQ(dialog->statistics().endsWith(QStringLiteral(" · Auto-saved")), a.marked);
    EXPECT_EQ(saved.count(), a.stored ? 1 : 0);
    // A second answer to the same save changes nothing.
    answer(!a.stored, QStringLiteral("late"));
    EXPECT_EQ(dialog->error(), a.error);
  }
  EXPECT_EQ(outcome.saves, 2);
  // The mark goes with a change after the save, and comes back with the saved text.
  dialog->editor()->setPlainText(QStringLiteral("newer"));
  EXPECT_FALSE(dialog->statistics().contains(QStringLiteral("Auto-saved")));
  dialog->editor()->setPlainText(QStringLiteral("new"));
  EXPECT_TRUE(dialog->statistics().endsWith(QStringLiteral(" · Auto-saved")));
}
