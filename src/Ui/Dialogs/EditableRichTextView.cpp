// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Dialogs/EditableRichTextView.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>


namespace {
// The document holds `text` with its runs' formats (unformatted stretches in the default format).
void fillDocument(QTextDocument* document, const AttributedString& text) {
  document->clear();
  QTextCursor cursor(document);
  qsizetype at = 0;
  // Relies on runs in ascending order without overlap. With 8 characters and one run at 3 of
  // length 2, the pieces inserted are 0 to 3 plain, 3 to 5 formatted and, after the loop, 5 to 8
  // plain.
  for (const QTextLayout::FormatRange& range : text.runs) {
    if (range.start > at) cursor.insertText(text.text.mid(at, range.start - at), QTextCharFormat());
    cursor.insertText(text.text.mid(range.start, range.length), range.format);
    at = range.start + range.length;
  }
  if (at < text.text.size()) cursor.insertText(text.text.mid(at), QTextCharFormat());
}
}  // namespace

EditableRichTextView::EditableRichTextView(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  setAccessibleName(tr("Edit text"));
  // Both forwards stay silent while `m_updating` is set, so filling the document piece by piece
  // doesn't reach listeners as a series of edits.
  connect(this, &QTextEdit::textChanged, this, [this] {
    if (!m_updating) emit attributedTextChanged();
  });
  connect(this, &QTextEdit::selectionChanged, this, [this] {
    if (!m_updating) emit selectionRangeChanged(selectionRange());
  });
}

void EditableRichTextView::setAttributedText(const AttributedString& text) {
  // Read before `m_breaks` is cleared: the range is computed from the old breaks and the old
  // document.
  const EditRange keep = selectionRange();
  m_updating = true;
  m_breaks.clear();
  // Split into paragraphs at CR LF, LF and CR, remembering each break.
  QList<QTextCharFormat> formats = EditFormatting::formatsOf(text);
  QString out;
  QList<QTextCharFormat> outFormats;
  for (qsizetype i = 0; i < text.text.size(); ++i) {
    const QChar c = text.text[i];
    // A CR LF pair becomes one paragraph break under the CR's format, so `outFormats` keeps one
    // entry per character of `out`. "a\r\nb" gives "a\nb" and one remembered "\r\n".
    if (c == QLatin1Char('\r') && i + 1 < text.text.size() && text.text[i + 1] == QLatin1Char('\n')) {
      m_breaks.append(QStringLiteral("\r\n"));
      out += QLatin1Char('\n');
      outFormats.append(formats[i]);
      ++i;
    } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      m_breaks.append(QString(c));
      out += QLatin1Char('\n');
      outFormats.append(formats[i]);
    } else {
      out += c;
      outFormats.append(formats[i]);
    }
  }
  if (!m_breaks.isEmpty()) {
    const qsizetype crlf = m_breaks.count(QStringLiteral("\r\n"));
    // A tie goes to CR LF: one "\r\n" and one "\n" give 2 >= 2. Text without breaks leaves the
    // previous default in place.
    m_defaultBreak = crlf * 2 >= m_breaks.size() ? QStringLiteral("\r\n") : QStringLiteral("\n");
  }
  fillDocument(document(), EditFormatting::fromFormats(out, outFormats));
  m_updating = false;
  // Needs the new breaks and the filled document, since the range is mapped through both.
  setSelectionRange(EditFormatting::usableRange(text, keep).value_or(EditRange{0, 0}));
  emit attributedTextChanged();
}

AttributedString EditableRichTextView::attributedText() const {
  QString text;
  QList<QTextCharFormat> formats;
  int breakIndex = 0;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    if (block != document()->begin()) {
      // The break before block n is entry n - 1; paragraphs beyond the remembered breaks take the
      // default.
      const QString br = breakIndex < m_breaks.size() ? m_breaks[breakIndex] : m_defaultBreak;
      ++breakIndex;
      text += br;
      // CR LF needs two entries here, as `formats` must match `text` unit for unit.
      for (int k = 0; k < br.size(); ++k) formats.append(block.charFormat());
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      QString piece = fragment.text();
      // Soft line breaks (Shift+Return) stand for line feeds.
      piece.replace(QChar::LineSeparator, QLatin1Char('\n'));
      text += piece;
      for (int k = 0; k < piece.size(); ++k) formats.append(fragment.charFormat());
    }
  }
  return EditFormatting::fromFormats(text, formats);
}

// The document counts each break as one position, so every two-unit break before the block adds
// one. In "ab\r\ncd", position 3 (the "c") gives index 4.
qsizetype EditableRichTextView::indexOf(int position) const {
  const QTextBlock block = document()->findBlock(position);
  qsizetype extra = 0;
  for (int i = 0; i < block.blockNumber() && i < m_breaks.size(); ++i)
    extra += m_breaks[i].size() - 1;
  if (block.blockNumber() > m_breaks.size())
    extra += (block.blockNumber() - m_breaks.size()) * (m_defaultBreak.size() - 1);
  return position + extra;
}

int EditableRichTextView::positionOf(qsizetype index) const {
  qsizetype position = 0;
  qsizetype value = 0;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    // A block's length includes its separator, which is left out here.
    const qsizetype length = block.length() - 1;
    if (index <= value + length) return int(position + (index - value));
    const int number = block.blockNumber();
    const QString br = number < m_breaks.size() ? m_breaks[number] : m_defaultBreak;
    value += length + br.size();
    position += length + 1;
    // An index between CR and LF has no position of its own and moves to the start of the next
    // paragraph: index 3 in "ab\r\ncd" gives position 3.
    if (index < value) return int(position);
  }
  // An index past the end lands on the last cursor position.
  return int(qMax(0, document()->characterCount() - 1));
}

EditRange EditableRichTextView::selectionRange() const {
  const QTextCursor cursor = textCursor();
  const qsizetype start = indexOf(cursor.selectionStart());
  const qsizetype end = indexOf(cursor.selectionEnd());
  return {start, end - start};
}

void EditableRichTextView::setSelectionRange(const EditRange& range) {
  QTextCursor cursor(document());
  cursor.setPosition(positionOf(range.location));
  cursor.setPosition(positionOf(range.location + range.length), QTextCursor::KeepAnchor);
  // Restores the earlier value instead of false, so a call made during an update doesn't end the
  // silence early.
  const bool wasUpdating = m_updating;
  m_updating = true;
  setTextCursor(cursor);
  m_updating = wasUpdating;
}

// Merging changes the size alone and keeps bold, italic and the rest; when there is a selection,
// it is resized too.
void EditableRichTextView::setTypingFontSize(int size) {
  QTextCharFormat format;
  format.setFontPointSize(size);
  mergeCurrentCharFormat(format);
}
