// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextCharFormat>

#include "Text/AttributedString.h"

class QTextDocument;

// The detail panel's own Markdown converter: line by line into headings, bullet and numbered list
// items, quotes, rules and paragraphs with fixed fonts and colours, then inline emphasis,
// strikethrough, code and links. The item's text is never interpreted as HTML or Qt rich text.
namespace MarkdownRenderer {

// Character-format property set on the characters of quote lines; the document builder gives their
// blocks the quote indent.
inline constexpr int kQuoteLineProperty = QTextFormat::UserProperty + 1;

AttributedString render(const QString& markdown, const QColor& textColor);
// The inline pass over one line with the given base format (its font and foreground).
AttributedString applyInline(const QString& text, const QTextCharFormat& base);

// The system font at `pointSize`, of `weight`.
QFont systemFont(qreal pointSize, QFont::Weight weight = QFont::Normal);
// The colours the inline rules use.
QColor codeColor();
QColor linkColor();

// Replaces the document's content with `text` (line feeds become paragraphs). Runs carrying
// kQuoteLineProperty indent their paragraph by 12 points with line spacing 2.
void fillDocument(QTextDocument* document, const AttributedString& text);

}  // namespace MarkdownRenderer
