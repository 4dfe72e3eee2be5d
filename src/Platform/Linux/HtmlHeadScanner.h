// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A small scanner for the head of an HTML page: it reads tags one at a time, skips comments,
// scripts and styles, and stops at the end of the head or the start of the body. It never
// builds a tree and looks at no more than the bytes it is given.
namespace HtmlHeadScanner {

struct Result {
  std::optional<QString> title;     // <title> text
  std::optional<QString> ogTitle;   // <meta property="og:title">
  std::optional<QString> ogImage;   // <meta property="og:image"> (or its :url / :secure_url forms)
  std::optional<QString> iconHref;  // <link rel="... icon ..."> (a touch icon preferred)
  bool reachedEndOfHead = false;    // </head> or <body> was seen
};

// `httpCharset` is the charset the server named in its Content-Type header, if any. The page is
// read in the encoding a byte order mark names, else the header's, else the one its <meta
// charset> or <meta http-equiv="Content-Type"> names, else as UTF-8 (Windows-1252 when it is not
// valid UTF-8).
Result scan(const QByteArray& html, const QByteArray& httpCharset = {});

// The charset parameter of a Content-Type value ("text/html; charset=Shift_JIS"), lower-case;
// empty without one.
QByteArray charsetOfContentType(const QByteArray& contentType);

// Replaces character references (&amp;, &#39;, &#x2F; ...) and folds runs of white space.
QString decodeText(const QByteArray& raw);

}  // namespace HtmlHeadScanner
