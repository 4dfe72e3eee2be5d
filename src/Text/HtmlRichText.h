// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <optional>

// Between the HTML that programs here offer as rich text (browsers offer text/html and no RTF)
// and the RTF the program keeps as an item's rich text.
//
// HTML is untrusted clipboard data: it is read by Qt's HTML reader into a document that loads
// nothing from a file or the network (no image, no style sheet), is never laid out or shown as
// HTML, and only its text, formatting and the pictures it carries in data: addresses go on,
// written as RTF. Both run on any thread.
namespace HtmlRichText {

// Larger HTML is not converted (the text of the copy is kept all the same): a megabyte of a
// page's HTML takes most of a second to read.
inline constexpr qsizetype kMaxHtmlBytes = 2 * 1024 * 1024;

// The RTF of an HTML fragment or document (UTF-8 unless a byte-order mark or a meta charset
// says otherwise): bold, italic, underline, colours, links, lists, tables, data: pictures and
// paragraphs. Nothing when it has no visible text (an image alone) or is larger than kMaxHtmlBytes.
std::optional<QByteArray> rtfFromHtml(const QByteArray& html);

// HTML (UTF-8, with its charset declared) of an item's RTF, for programs that take HTML;
// its pictures as data: addresses; nothing when the RTF cannot be read.
std::optional<QByteArray> htmlFromRtf(const QByteArray& rtf);

}  // namespace HtmlRichText
