// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "Items/ClipboardItem.h"

class ClipboardManager;
class QLabel;
class QPlainTextEdit;

// The in-place editor of a card's text. It shows the item's text; while editing it is a
// plain-text editor with the focus, and finishing saves the text through the history. A text the
// history refuses keeps the editor open with the reason under it, so nothing typed is lost.
// The item's line endings are kept: a text written with CR LF is saved with CR LF.
class CardTextEditor : public QWidget {
  Q_OBJECT
 public:
  // Stores `text` as the item's text; whether the history took it.
  using Save = std::function<bool(const ClipboardItemPtr& item, const QString& text)>;

  explicit CardTextEditor(QWidget* parent = nullptr);

  // Whether an item's text can be edited in place: it has text, its shown text is not empty, and
  // it is not concealed.
  static bool isEditable(const ClipboardItem& item);
  // `edited` (as an editor gives it, lines ending in LF) with the line endings of `original`.
  static QString withLineEndingsOf(const QString& edited, const QString& original);
  // The history's edit: replaces the item's text, and reports whether the history now holds it.
  static Save savingTo(ClipboardManager* history);

  void setSave(Save save) { m_save = std::move(save); }
  // The item whose text is shown (its owner decides whether a concealed one may be).
  void setItem(const ClipboardItemPtr& item);
  ClipboardItemPtr item() const { return m_item; }

  bool isEditing() const { return m_editing; }
  // Starts editing the item's text; the editor takes the focus on the next turn.
  bool begin();
  // Ends editing: an unchanged text just closes, a changed one is saved first. Returns whether
  // the editor closed (false: the history refused the text, the error shows).
  bool finish();
  // Ends editing and drops what was typed.
  void cancel();
  // Begins, or finishes when editing: the edit toggle's action.
  void toggle();

  QPlainTextEdit* textEdit() const { return m_text; }
  // The reason of the last refusal, empty when none shows.
  QString error() const;
  // The editor's text with the item's line endings.
  QString editedText() const;

 signals:
  void editingChanged(bool editing);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setEditing(bool editing);
  void showError(const QString& message);
  QString originalText() const;

  ClipboardItemPtr m_item;
  Save m_save;
  QPlainTextEdit* m_text = nullptr;
  QLabel* m_error = nullptr;
  bool m_editing = false;
};
