/*
 * Lets a list be driven from the search field: plain Up, Down and Return become signals, while
 * other keys edit the text as usual.
 */
#include "Ui/Root/FocusableSearchField.h"

#include <QKeyEvent>

FocusableSearchField::FocusableSearchField(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("searchField"));
  setPlaceholderText(QStringLiteral("Search"));
  setAccessibleName(QStringLiteral("Search history"));
  setClearButtonEnabled(true);
}

void FocusableSearchField::focusField(bool cursorAtEnd) {
  setFocus(Qt::OtherFocusReason);
  if (cursorAtEnd) {
    deselect();
    setCursorPosition(int(text().size()));
  }
}

void FocusableSearchField::keyPressEvent(QKeyEvent* event) {
  // Arrows and Enter on the keypad carry KeypadModifier; with Shift, Ctrl or Alt held, the keys
  // stay with QLineEdit.
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    switch (event->key()) {
      case Qt::Key_Up: emit moveUpRequested(); return;
      case Qt::Key_Down: emit moveDownRequested(); return;
      case Qt::Key_Return:
      case Qt::Key_Enter: emit commitRequested(); return;
      default: break;
    }
  }
  QLineEdit::keyPressEvent(event);
}
