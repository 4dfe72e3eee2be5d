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

Result scan(const QByteArray& html);

// Replaces character references (&amp;, &#39;, &#x2F; ...) and folds runs of white space.
QString decodeText(const QByteArray& raw);

}  // namespace HtmlHeadScanner
