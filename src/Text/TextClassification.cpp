// SPDX-License-Identifier: GPL-3.0-or-later
#include "Text/TextClassification.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

bool isLineBreakOrWhiteSpace(QChar c) {
  // QChar::isSpace covers the Unicode white space and line separators (including U+0085,
  // U+2028 and U+2029) besides the ASCII ones.
  return c.isSpace();
}

QString trimmedText(const QString& text, qsizetype* from) {
  qsizetype start = 0;
  qsizetype end = text.size();
  while (start < end && isLineBreakOrWhiteSpace(text.at(start))) ++start;
  while (end > start && isLineBreakOrWhiteSpace(text.at(end - 1))) --end;
  *from = start;
  return text.mid(start, end - start);
}

const QRegularExpression& colourPattern() {
  static const QRegularExpression pattern(QStringLiteral("^(#[0-9A-Fa-f]{3}|#?[0-9A-Fa-f]{6})$"));
  return pattern;
}

bool isWebLink(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty()) return false;
  // QUrl lower-cases the scheme; the scheme counts as written.
  const QStringView scheme = QStringView(text).left(text.indexOf(QLatin1Char(':')));
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

}  // namespace

TextClassification classifyTextContent(const std::optional<QString>& text) {
  TextClassification result;
  if (!text) return result;
  qsizetype start = 0;
  const QString trimmed = trimmedText(*text, &start);
  if (trimmed.isEmpty()) return result;
  result.normalizedContent = trimmed;
  result.trimmedStart = start;
  // Only a text written with one of the two schemes can be a link, and a colour has at most
  // seven characters: the costly parses run only for such texts.
  if (trimmed.startsWith(QLatin1String("http:")) || trimmed.startsWith(QLatin1String("https:")))
    result.isSingleURL = isWebLink(trimmed);
  if (trimmed.size() <= 7 && colourPattern().match(trimmed).hasMatch())
    result.hexString = trimmed.toUpper();
  return result;
}
