// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/TextHelpers.h"

#include <QFontMetrics>
#include <QTextBoundaryFinder>

namespace TextHelpers {

// Cuts text by grapheme cluster, on which truncated builds through prefix, while elided cuts by
// rendered width.
int characterCount(const QString& text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int count = 0;
  while (finder.toNextBoundary() != -1) ++count;
  return count;
}

QString prefix(const QString& text, int count) {
  if (count <= 0) return QString();
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype end = 0;
  for (int i = 0; i < count; ++i) {
    const qsizetype next = finder.toNextBoundary();
    if (next == -1) return text;
    end = next;
  }
  return text.left(end);
}

QString truncated(const QString& text, int count, const QString& ellipsis) {
  const QString head = prefix(text, count);
  // prefix hands back the whole text when it runs out of characters, so a shorter head proves a
  // cut: "abcd" at 3 gives "abc...", "abc" stays as it is.
  return head.size() < text.size() ? head + ellipsis : text;
}

QString elided(const QString& text, const QFont& font, int width) {
  QString line = text;
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return QFontMetrics(font).elidedText(line, Qt::ElideRight, width);
}

}  // namespace TextHelpers
