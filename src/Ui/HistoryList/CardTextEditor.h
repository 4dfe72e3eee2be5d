// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "Items/ClipboardItem.h"

class HistoryEditing;
class HistoryFeed;
class QLabel;
class QPlainTextEdit;

// The in-place editor of a card's text. It shows the item's text; while editing it is a
// plain-text editor with the focus, and finishing saves the text through the history. The editor
// closes once the store holds the text; while the store has not answered the text is read only,
// and a text the history refuses or the store does not write keeps the editor open with the
// reason under it, so nothing typed is lost. The item's line endings are kept: a text written
// with CR LF is saved with CR LF.
class CardTextEditor : public QWidget {
  Q_OBJECT
 public:
  // The history's answer to a save: `stored` once the store holds the text, else the reason in
  // plain words. It may come before the save returns.
  using Answer = std::function<void(bool stored, const QString& reason)>;
  // Stores `text` as the item's text and answers.
  using Save =
      std::function<void(const ClipboardItemPtr& item, const QString& text, Answer answer)>;

  explicit CardTextEditor(QWidget* parent = nullptr);

  // Whether an item's text can be edited in place: it has text, its shown text is not empty, and
  // it is not concealed.
  static bool isEditable(const ClipboardItem& item);
  // `edited` (as an editor gives it, lines ending in LF) with the line endings of `original`.
  static QString withLineEndingsOf(const QString& edited, const QString& original);
  // The history's edit (`editing`, the part of `history`; both null when there is none): replaces
  // the item's text, and answers once the store holds it.
  static Save savingTo(HistoryFeed* history, HistoryEditing* editing);

  void setSave(Save save) { m_save = std::move(save); }
  // The item whose text is shown (its owner decides whether a concealed one may be).
  void setItem(const ClipboardItemPtr& item);
  ClipboardItemPtr item() const { return m_item; }

  bool isEditing() const { return m_editing; }
  // Starts editing the item's text; the editor takes the focus on the next turn.
  bool begin();
  // Ends editing: an unchanged text just closes, a changed one is saved first and the editor
  // closes once the store holds it. Returns whether the editor closed now (false: the store has
  // not answered yet, or the text was refused and the reason shows).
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
  bool m_saving = false;
  // The last save of this editing was not confirmed: the history may hold the text in memory
  // only, so finishing with that text saves it again rather than closing as unchanged.
  bool m_unconfirmed = false;
  // Tells the answers of one save from those of an earlier editing.
  quint64 m_saveSession = 0;
};
