// SPDX-License-Identifier: GPL-3.0-or-later
// The display text of a long item is cut after 500 user-perceived characters. Texts made only of
// characters below the combining marks are cut by a shortcut; the cut must fall where the
// grapheme rules put it.
#include <gtest/gtest.h>

#include <QTextBoundaryFinder>

#include "Items/ClipboardItem.h"

namespace {

QString cutByGraphemes(const QString& text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype end = 0;
  for (int taken = 0; taken < 500; ++taken) {
    const qsizetype next = finder.toNextBoundary();
    if (next < 0) return text + QStringLiteral("...");
    end = next;
  }
  return text.left(end) + QStringLiteral("...");
}

}  // namespace

TEST(ClipboardItemDisplayCut, LongTextsAreCutWhereTheGraphemeRulesSay) {
  const QString a499 = QString(499, QLatin1Char('a'));
  const QString a500 = QString(500, QLatin1Char('a'));
  const struct {
    const char* name;
    QString content;
  } cases[] = {
      {"CR LF pair is the 500th character", a499 + QStringLiteral("\r\nbbbb")},
      {"CR LF pair starts after the 500th", a500 + QStringLiteral("\r\nbb")},
      {"lone CR and LF", a499 + QStringLiteral("\n\rxx")},
      {"only line breaks", QStringLiteral("\r\n").repeated(300)},
      {"mixed breaks", QStringLiteral("x\r\n\r\r\n\n").repeated(200)},
      {"combining mark right after the cut", a500 + QStringLiteral("\u0301tail")},
      {"Latin-1 letters and controls", QStringLiteral("é\tß\u00ad\u00a0ÿ").repeated(120)},
      {"mark far behind the cut", QString(1200, QLatin1Char('c')) + QStringLiteral("\u0301")},
      {"wide characters in front", QStringLiteral("日本").repeated(300)},
  };
  for (const auto& c : cases) {
    const auto item = ClipboardItem::initWithText({}, c.content);
    EXPECT_EQ(item->displayContent(), cutByGraphemes(c.content)) << c.name;
  }
}
