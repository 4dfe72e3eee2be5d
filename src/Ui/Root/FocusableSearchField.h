#pragma once

#include <QLineEdit>

// A search field that can be focused from outside (Quick Paste, type-to-search) and asked to
// put its cursor at the end, with the clear button and Escape clearing first. Placeholder
// "Search", accessible name "Search history".
class FocusableSearchField : public QLineEdit {
  Q_OBJECT
 public:
  explicit FocusableSearchField(QWidget* parent = nullptr);

  // Takes the keyboard focus; with `cursorAtEnd` the cursor goes after the last character and
  // nothing is selected.
  void focusField(bool cursorAtEnd);

 signals:
  // Up and Down typed in the field (the list follows them).
  void moveUpRequested();
  void moveDownRequested();
  // Return typed in the field.
  void commitRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
