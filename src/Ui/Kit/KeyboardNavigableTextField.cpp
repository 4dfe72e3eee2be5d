// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/KeyboardNavigableTextField.h"

#include <QKeyEvent>
#include <QPointer>

#include "Base/Dispatch.h"

// A frameless line edit that offers certain keys to callbacks its owner sets. The shortcut pass
// and the key press both ask handlerFor, so a key claimed in the first is the one acted on in the
// second. Focus requests are put off to the event loop and end in focusStep.
KeyboardNavigableTextField::KeyboardNavigableTextField(QWidget* parent) : QLineEdit(parent) {
  setFrame(false);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
  // textEdited is not emitted for setText, so text set by the program does not come back through
  // onTextChange.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (onTextChange) onTextChange(text);
  });
}

void KeyboardNavigableTextField::setTextIfDifferent(const QString& text) {
  if (this->text() != text) setText(text);
}

// Keypad and Shift are masked out first, so keypad arrows and Shift+Down count as plain, while
// Ctrl+Down stays with the line edit. The result points at a member and follows any change to it.
const std::function<void()>* KeyboardNavigableTextField::handlerFor(const QKeyEvent& event) const {
  const Qt::KeyboardModifiers mods =
      event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  switch (event.key()) {
    case Qt::Key_Down:
      return mods == Qt::NoModifier && onArrowDown ? &onArrowDown : nullptr;
    case Qt::Key_Up:
      return mods == Qt::NoModifier && onArrowUp ? &onArrowUp : nullptr;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Shift+Return and Alt+Return are the other newline command; both go the same way.
      return (mods & ~Qt::AltModifier) == Qt::NoModifier && onReturn ? &onReturn : nullptr;
    case Qt::Key_Escape:
      return mods == Qt::NoModifier && onCancel ? &onCancel : nullptr;
    case Qt::Key_Backspace:
      return mods == Qt::NoModifier && text().isEmpty() && onBackspaceWhenEmpty
                 ? &onBackspaceWhenEmpty
                 : nullptr;
    default:
      return nullptr;
  }
}

bool KeyboardNavigableTextField::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // Accepting the override makes Qt deliver the key as an ordinary press, which then reaches
    // keyPressEvent.
    if (handlerFor(*static_cast<QKeyEvent*>(event))) {
      event->accept();
      return true;
    }
  }
  return QLineEdit::event(event);
}

void KeyboardNavigableTextField::keyPressEvent(QKeyEvent* event) {
  if (const std::function<void()>* handler = handlerFor(*event)) {
    event->accept();
    // Copied: the callback may replace itself (the owner rebuilds its handlers).
    const std::function<void()> call = *handler;
    call();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void KeyboardNavigableTextField::requestFocus() {
  QPointer<KeyboardNavigableTextField> self(this);
  Dispatch::mainAsync(this, [self] {
    if (!self) return;
    if (self->window()->isVisible()) {
      self->focusStep();
    } else {
      Dispatch::mainAsyncAfter(50, self, [self] {
        if (self) self->focusStep();
      });
    }
  });
}

// In a window that is still hidden, only the selection and caret change; no focus is taken.
void KeyboardNavigableTextField::focusStep() {
  if (window()->isVisible()) {
    window()->activateWindow();
    setFocus(Qt::OtherFocusReason);
  }
  deselect();
  setCursorPosition(text().size());
}
