// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The small window that adds or edits an item's tag: a title, one line of text and Cancel and
// Save. Newlines typed or pasted into the field become spaces; Save (or Return) hands the text
// as it stands to the caller's save action. One editor at a time: a second show() drops the
// first without saving. Main thread.
class CustomTagEditor {
 public:
  using Save = std::function<void(const std::optional<QString>&)>;

  static CustomTagEditor& shared();

  // `parent`: the window to centre on (none: the screen).
  void show(const std::optional<QString>& initialTag, Save save, QWidget* parent = nullptr);
  void dismiss();

  QDialog* dialog() const { return m_dialog; }
  QLineEdit* field() const { return m_field; }

  // Every newline character (CR, LF, VT, FF, NEL, LS, PS) as one space.
  static QString singleLine(const QString& text);

 private:
  QPointer<QDialog> m_dialog;
  QPointer<QLineEdit> m_field;
};
