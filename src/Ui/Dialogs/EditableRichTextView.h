// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QTextEdit>
#include <optional>

#include "Text/AttributedString.h"
#include "Ui/Dialogs/EditFormatting.h"

// The rich-text editor of the detail panel. Its value is an AttributedString whose line endings
// are kept as they were (a QTextDocument turns CR LF into one paragraph break; the editor
// remembers each break's form and writes it back).
class EditableRichTextView : public QTextEdit {
  Q_OBJECT

 public:
  explicit EditableRichTextView(QWidget* parent = nullptr);

  // Shows `text`; the selection stays where it was when it still fits.
  void setAttributedText(const AttributedString& text);
  // The text as edited, with its line endings.
  AttributedString attributedText() const;
  // The selection in the value's units (UTF-16 units of attributedText().text).
  EditRange selectionRange() const;
  void setSelectionRange(const EditRange& range);
  // The size of the text typed next.
  void setTypingFontSize(int size);

 signals:
  void attributedTextChanged();
  void selectionRangeChanged(EditRange range);

 private:
  // Value index of a document position and back.
  qsizetype indexOf(int position) const;
  int positionOf(qsizetype index) const;

  // The form of each paragraph break, in order ("\r\n", "\n" or "\r").
  QStringList m_breaks;
  QString m_defaultBreak = QStringLiteral("\n");
  bool m_updating = false;
};
