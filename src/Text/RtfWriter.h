// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class QTextDocument;

// Writes a QTextDocument as RTF: "\rtf1\ansi" with a font table, a colour table and, when the
// document has lists, a list table. Every paragraph ends with \par. Characters outside ASCII are
// written as \uN with a '?' fallback. Kept per run: font family, size, bold, italic, underline,
// strike-out, super/subscript, foreground and background colours, links (as HYPERLINK fields); per
// paragraph: alignment and list membership (with a \listtext bullet or number for readers without
// list support); tables as rows of cells (\trowd ... \cell ... \row).
class RtfWriter {
 public:
  static QByteArray write(const QTextDocument& document);
};
