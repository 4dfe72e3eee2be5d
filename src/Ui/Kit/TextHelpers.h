// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

// Text cuts and formats the views share.
namespace TextHelpers {

// The number of user-perceived characters (grapheme clusters) of `text`.
int characterCount(const QString& text);
// The first `count` characters of `text`, never splitting a character (an emoji, a letter
// with its combining marks).
QString prefix(const QString& text, int count);
// `prefix(text, count)` followed by "..." when the text is longer than `count` characters.
QString truncated(const QString& text, int count, const QString& ellipsis = QStringLiteral("..."));
// `text` elided at the tail to fit `width` pixels in `font`, on one line.
QString elided(const QString& text, const QFont& font, int width);

}  // namespace TextHelpers
