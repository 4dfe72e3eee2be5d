// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/CardTextEditor.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "History/HistoryEditing.h"
#include "History/HistoryFeed.h"

// Shows an item's text read only and turns the same text box into an editor on request. begin()
// loads the text and unlocks it; finish() closes on unchanged text or hands the new text to
// m_save, whose answer closes the editor or unlocks it again with the reason below. Escape and
// Ctrl+Enter reach cancel() and finish() through the event filter. Editing starts and ends in
// setEditing(), which steps m_saveSession so that a late answer can't touch a newer editing.
CardTextEditor::CardTextEditor(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  m_text = new QPlainTextEdit(this);
  m_text->setObjectName(QStringLiteral("cardTextEditor"));
  m_text->setReadOnly(true);
  m_text->setFrameShape(QFrame::NoFrame);
  m_text->setAccessibleName(tr("Item text"));
  m_text->installEventFilter(this);
  column->addWidget(m_text, 1);
  m_error = new QLabel(this);
  m_error->setObjectName(QStringLiteral("cardTextEditorError"));
  m_error->setWordWrap(true);
  m_error->setAccessibleName(tr("Edit error"));
  m_error->setStyleSheet(QStringLiteral("color: #c0392b;"));
  m_error->hide();
  column->addWidget(m_error);
}

bool CardTextEditor::isEditable(const ClipboardItem& item) {
  // A concealed item is not opened here: the editor would show its secret in the clear.
  return item.content().has_value() && !item.displayContent().isEmpty() && !item.isConcealed();
}

QString CardTextEditor::withLineEndingsOf(const QString& edited, const QString& original) {
  if (!original.contains(QStringLiteral("\r\n"))) return edited;
  QString text = edited;
  // Brings mixed endings to LF first; otherwise an existing CR LF would become CR CR LF below.
  // With an original of "a\r\nb", an edited "x\ny" comes back as "x\r\ny".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text;
}

CardTextEditor::Save CardTextEditor::savingTo(HistoryFeed* history, HistoryEditing* editing) {
  // `editing` is a plain pointer to a part of the history, so the guard on the history stands for
  // both: once the history is gone, `editing` is not touched.
  QPointer<HistoryFeed> guarded(history);
  return [guarded, editing](const ClipboardItemPtr& item, const QString& text, Answer answer) {
    if (!guarded || !editing) return answer(false, tr("the history is not open"));
    editing->editClipboardItem(item, text, std::nullopt, std::move(answer));
  };
}

void CardTextEditor::setItem(const ClipboardItemPtr& item) {
  m_item = item;
  if (m_editing) return;  // what is being typed stays
  m_text->setPlainText(originalText());
}

QString CardTextEditor::originalText() const {
  return m_item ? m_item->content().value_or(QString()) : QString();
}

QString CardTextEditor::editedText() const {
  return withLineEndingsOf(m_text->toPlainText(), originalText());
}

QString CardTextEditor::error() const { return m_error->isVisible() ? m_error->text() : QString(); }

void CardTextEditor::showError(const QString& message) {
  m_error->setText(message);
  // An empty message hides the label, which gives its room back to the text.
  m_error->setVisible(!message.isEmpty());
}

void CardTextEditor::setEditing(bool editing) {
  if (m_editing == editing) return;
  m_editing = editing;
  m_saving = false;
  m_unconfirmed = false;
  ++m_saveSession;  // an answer still due belongs to the editing that ends here
  m_text->setReadOnly(!editing);
  if (!editing) {
    showError(QString());
    // Works as a reset only because m_editing is already false: setItem() then puts the item's own
    // text back over whatever was typed.
    setItem(m_item);
  }
  emit editingChanged(editing);
}

bool CardTextEditor::begin() {
  if (m_editing) return true;
  if (!m_item || !isEditable(*m_item)) return false;
  // Loading the text afresh also empties the undo history, so undo can't go back past the start of
  // this editing.
  m_text->setPlainText(originalText());
  setEditing(true);
  QPointer<QPlainTextEdit> text(m_text);
  // The focus waits for the next event loop turn, after the click or key that began the editing
  // has been handled.
  QTimer::singleShot(0, this, [text] {
    if (text) text->setFocus(Qt::OtherFocusReason);
  });
  return true;
}

bool CardTextEditor::finish() {
  if (!m_editing) return true;
  if (m_saving) return false;  // the store's answer closes it
  const QString edited = editedText();
  // After an unconfirmed save even a text equal to the item's goes on to be saved again.
  if (edited == originalText() && !m_unconfirmed) {
    setEditing(false);
    return true;
  }
  // Text of nothing but white space, such as " \n", counts as empty here.
  if (edited.trimmed().isEmpty()) {
    showError(tr("An empty text is not saved. Type some text, or press Escape to keep the old one."));
    return false;
  }
  if (!m_save) {
    showError(tr("Not saved: the history is not open"));
    return false;
  }
  // What is typed stays as it is until the store answers: the answer closes the editor on it.
  m_saving = true;
  m_text->setReadOnly(true);
  showError(QString());
  const quint64 session = m_saveSession;
  QPointer<CardTextEditor> self(this);
  // The answer may come after the editor is destroyed, after a cancel or during a later editing;
  // the pointer, the flag and the session number rule these out in turn.
  m_save(m_item, edited, [self, session](bool stored, const QString& reason) {
    if (!self || !self->m_saving || self->m_saveSession != session) return;
    self->m_saving = false;
    if (stored) return self->setEditing(false);
    self->m_unconfirmed = true;
    self->m_text->setReadOnly(false);
    self->showError(tr("Not saved: %1").arg(reason));
  });
  // An answer given before m_save returned has already closed the editor, so this is true; with
  // the answer still due it is false.
  return !m_editing;
}

void CardTextEditor::cancel() { setEditing(false); }

void CardTextEditor::toggle() {
  if (m_editing)
    finish();
  else
    begin();
}

bool CardTextEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_text && m_editing && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      cancel();
      return true;
    }
    // Plain Enter falls through and starts a new line. The modifier is tested as a bit, so
    // Ctrl+Shift+Enter and the keypad's Enter with Ctrl finish too.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & Qt::ControlModifier)) {
      finish();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
