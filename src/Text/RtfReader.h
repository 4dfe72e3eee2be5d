// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Reads RTF into a QTextDocument or into plain text.
//
// Understood: text, bold, italic, underline, strike, super/subscript, font sizes, the font table
// (families and their character sets), the colour table (foreground, background and highlight
// colours), paragraphs and their alignment, lists (the \listtable/\ls form and the older \pn form;
// they become QTextList), \uN with \ucN fallbacks, \'hh bytes in the document's or the font's code
// page, \line, \tab, tables (\intbl paragraphs, \cell and \row; they become QTextTable, a table
// inside a cell stays text of its cell), PNG and JPEG pictures (\pict with \pngblip/\jpegblip;
// they become images whose data the document holds as a resource named "rtf-picture:N"),
// HYPERLINK fields (their result becomes an anchor) and the named special characters. Everything
// else (style sheet, info, other pictures, objects, field instructions, headers and footers,
// unknown \* destinations) is skipped.
//
// The input is untrusted clipboard data: the reader runs in linear time, keeps no recursion, clamps
// every numeric parameter, bounds its tables, refuses input that is too big or nested too deeply,
// and never throws. Input that ends inside an open group keeps what was read (`truncated`).
class RtfReader {
 public:
  enum class Error {
    None,
    NotRtf,    // does not start with "{\rtf"
    TooLarge,  // more bytes than Limits::maxInputBytes
    TooDeep,   // groups nested deeper than Limits::maxGroupDepth
  };

  struct Limits {
    qsizetype maxInputBytes = 50 * 1024 * 1024;
    int maxGroupDepth = 256;
  };

  struct Result {
    Error error = Error::None;
    QString errorString;
    // The input ended before its outermost group was closed; the text read so far is kept.
    bool truncated = false;
    bool ok() const { return error == Error::None; }
  };

  struct TextResult : Result {
    QString text;
  };

  // True when the bytes start (after blanks) like an RTF document.
  static bool looksLikeRtf(const QByteArray& data);

  // Replaces the document's content with the RTF's. On an error the document is left empty.
  static Result read(const QByteArray& rtf, QTextDocument* document);
  static Result read(const QByteArray& rtf, QTextDocument* document, const Limits& limits);

  // The RTF's text: paragraphs separated by "\n", \line as "\n", \tab and \cell as "\t", list
  // bullets and numbers kept as written. Needs no QGuiApplication and may run on any thread.
  static TextResult toPlainText(const QByteArray& rtf);
  static TextResult toPlainText(const QByteArray& rtf, const Limits& limits);
};
