// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <functional>

// A single-line text field that hands Down, Up, Return, Escape and Backspace-on-empty to its
// owner instead of handling them itself. A key whose callback is set is accepted (also in the
// shortcut pass, so no shortcut or parent sees it); a key without one behaves as in any line
// edit. `requestFocus` takes the keyboard focus on the next turn of the event loop and puts the
// caret after the last character.
class KeyboardNavigableTextField : public QLineEdit {
  Q_OBJECT
 public:
  explicit KeyboardNavigableTextField(QWidget* parent = nullptr);

  std::function<void()> onArrowDown;
  std::function<void()> onArrowUp;
  std::function<void()> onReturn;
  std::function<void()> onCancel;
  std::function<void()> onBackspaceWhenEmpty;
  // Every edit by the user, after the text changed.
  std::function<void(const QString&)> onTextChange;

  // Replaces the text only when it differs, so the caret and selection stay otherwise.
  void setTextIfDifferent(const QString& text);

  // A one-shot focus request. When the field is not in a shown window on the next turn, the
  // request is tried once more 50 ms later and then dropped.
  void requestFocus();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The callback that takes `event`, or null when the line edit handles it as usual.
  const std::function<void()>* handlerFor(const QKeyEvent& event) const;
  void focusStep();
};
