// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>

#include "Ui/Preview/MarkdownRenderer.h"

namespace {

// Checks how Markdown text becomes plain text plus format runs, and how those fill a text
// document. Most tests render a short string, compare the text left after the markers are
// stripped, then look up the format at a character position in that text. Colours are judged by
// opacity, which works because this base colour is fully opaque. Block margins and the treatment
// of HTML show only in a document, so those tests go through fillDocument as well.
const QColor kText(20, 30, 40);

// The format of the character at `index`.
QTextCharFormat formatAt(const AttributedString& s, int index) {
  // A run covers start up to, but not including, start + length, and the first one that covers the
  // index wins. An index outside all runs gives a default format, which has no link and no
  // strike-out.
  for (const auto& run : s.runs)
    if (index >= run.start && index < run.start + run.length) return run.format;
  return {};
}

TEST(MarkdownRendererTest, BlockRulesGiveTheirTextFontAndColour) {
  struct Case {
    const char* markdown;
    QString text;
    qreal size;
    int weight;
    int alphaPercent;  // of the first character's colour
  };
  // Spacing decides several cases: "#Title" stays body text while "##Title" is a heading, and
  // "-item" and "12.step" are no list entries. Six hashes are the most a heading takes, so a
  // seventh stays in the text as "# x". A bullet's own indentation is dropped, so "  - item" and
  // "* item" give the same result. For lists the 60 percent belongs to the marker, since only the
  // first character is examined.
  const Case cases[] = {
      {"# Title", QStringLiteral("Title"), 18, QFont::Bold, 100},
      {"#Title", QStringLiteral("#Title"), 12, QFont::Normal, 100},
      {"##Title", QStringLiteral("Title"), 16, QFont::DemiBold, 100},
      {"### Three", QStringLiteral("Three"), 14, QFont::DemiBold, 100},
      {"#### Four", QStringLiteral("Four"), 13, QFont::Bold, 100},
      {"##### Five", QStringLiteral("Five"), 12.5, QFont::Bold, 100},
      {"####### x", QStringLiteral("# x"), 12, QFont::Bold, 100},
      {"  - item", QStringLiteral("  •  item"), 12, QFont::Normal, 60},
      {"* item", QStringLiteral("  •  item"), 12, QFont::Normal, 60},
      {"+ item", QStringLiteral("  •  item"), 12, QFont::Normal, 60},
      {"-item", QStringLiteral("-item"), 12, QFont::Normal, 100},
      {"12. step", QStringLiteral("  12. step"), 12, QFont::Normal, 60},
      {"12.step", QStringLiteral("12.step"), 12, QFont::Normal, 100},
      {"***", QString(10, QChar(0x2500)), 12, QFont::Normal, 30},
      {"---", QString(10, QChar(0x2500)), 12, QFont::Normal, 30},
      {"   indented", QStringLiteral("   indented"), 12, QFont::Normal, 100},
  };
  for (const Case& c : cases) {
    const AttributedString out = MarkdownRenderer::render(QString::fromUtf8(c.markdown), kText);
    EXPECT_EQ(out.text, c.text) << c.markdown;
    const QTextCharFormat first = formatAt(out, 0);
    EXPECT_DOUBLE_EQ(first.font().pointSizeF(), c.size) << c.markdown;
    EXPECT_EQ(first.font().weight(), c.weight) << c.markdown;
    // Rounded because a colour stores its opacity as an integer, so 0.6 does not come back
    // exactly.
    EXPECT_EQ(qRound(first.foreground().color().alphaF() * 100), c.alphaPercent) << c.markdown;
  }
}

TEST(MarkdownRendererTest, QuotesAreItalicIndentedAndDimmed) {
  const AttributedString out = MarkdownRenderer::render(QStringLiteral("> note"), kText);
  EXPECT_EQ(out.text, QStringLiteral("note"));
  const QTextCharFormat f = formatAt(out, 0);
  EXPECT_TRUE(f.font().italic());
  EXPECT_EQ(qRound(f.foreground().color().alphaF() * 100), 70);
  // The indentation is not part of the character format; it appears as the block's left margin
  // once the document is filled.
  QTextDocument document;
  MarkdownRenderer::fillDocument(&document, out);
  EXPECT_DOUBLE_EQ(document.begin().blockFormat().leftMargin(), 12);
}

TEST(MarkdownRendererTest, LinesKeepTheirBreaksAndBlankLines) {
  EXPECT_TRUE(MarkdownRenderer::render(QString(), kText).text.isEmpty());
  // Source lines are not joined into paragraphs as Markdown usually does: both newlines survive.
  EXPECT_EQ(MarkdownRenderer::render(QStringLiteral("a\n\nb"), kText).text,
            QStringLiteral("a\n\nb"));
  // A carriage return stays part of its line.
  EXPECT_EQ(MarkdownRenderer::render(QStringLiteral("a\r\nb"), kText).text,
            QStringLiteral("a\r\nb"));
}

TEST(MarkdownRendererTest, InlineMarkersAreAppliedAndStripped) {
  const AttributedString out =
      MarkdownRenderer::render(QStringLiteral("**bold** and *it*"), kText);
  // Asserted, since the positions below count in the stripped text: "bold" starts at 0, "and" at 5
  // and "it" at 9.
  ASSERT_EQ(out.text, QStringLiteral("bold and it"));
  EXPECT_EQ(formatAt(out, 0).font().weight(), QFont::Bold);
  EXPECT_FALSE(formatAt(out, 5).font().italic());
  EXPECT_TRUE(formatAt(out, 9).font().italic());

  // Two spans on one line guard against a match that runs from the first star to the last, which
  // would leave the inner stars in the text.
  EXPECT_EQ(MarkdownRenderer::render(QStringLiteral("*a* and *b*"), kText).text,
            QStringLiteral("a and b"));
  const AttributedString both = MarkdownRenderer::render(QStringLiteral("***x***"), kText);
  EXPECT_EQ(both.text, QStringLiteral("x"));
  // The bold rule runs after the bold-italic one and sets the whole font of its match.
  EXPECT_EQ(formatAt(both, 0).font().weight(), QFont::Bold);
  const AttributedString mixed =
      MarkdownRenderer::render(QStringLiteral("a ***x*** b"), kText);
  EXPECT_EQ(mixed.text, QStringLiteral("a x b"));

  const AttributedString gone = MarkdownRenderer::render(QStringLiteral("~~gone~~"), kText);
  EXPECT_EQ(gone.text, QStringLiteral("gone"));
  EXPECT_TRUE(formatAt(gone, 0).fontStrikeOut());
  // Struck text also fades to half the opacity of the base colour.
  EXPECT_EQ(qRound(formatAt(gone, 0).foreground().color().alphaF() * 100), 50);

  const AttributedString code = MarkdownRenderer::render(QStringLiteral("`x = 1`"), kText);
  EXPECT_EQ(code.text, QStringLiteral("x = 1"));
  // Inline code is slightly smaller than the 12 point body and has its own colour on a faint
  // background.
  EXPECT_DOUBLE_EQ(formatAt(code, 0).font().pointSizeF(), 11.5);
  EXPECT_EQ(formatAt(code, 0).foreground().color(), MarkdownRenderer::codeColor());
  EXPECT_EQ(qRound(formatAt(code, 0).background().color().alphaF() * 100), 6);

  const AttributedString link = MarkdownRenderer::render(
      QStringLiteral("see [site](https://example.org/a) now"), kText);
  EXPECT_EQ(link.text, QStringLiteral("see site now"));
  // Position 4 is the start of "site" in the stripped text; position 0 lies before the link and
  // must carry no anchor.
  EXPECT_EQ(formatAt(link, 4).anchorHref(), QStringLiteral("https://example.org/a"));
  EXPECT_TRUE(formatAt(link, 4).fontUnderline());
  EXPECT_FALSE(formatAt(link, 0).isAnchor());
  // An address that is no URL is drawn as a link without one.
  const AttributedString bad =
      MarkdownRenderer::render(QStringLiteral("[x](not a url)"), kText);
  EXPECT_EQ(bad.text, QStringLiteral("x"));
  EXPECT_TRUE(formatAt(bad, 0).anchorHref().isEmpty());
  EXPECT_TRUE(formatAt(bad, 0).fontUnderline());
}

TEST(MarkdownRendererTest, MarkupInTheTextIsNeverReadAsHtml) {
  const AttributedString out =
      MarkdownRenderer::render(QStringLiteral("<b>x</b> <img src=y>"), kText);
  QTextDocument document;
  MarkdownRenderer::fillDocument(&document, out);
  // Had the text been parsed as HTML, the tags would be missing from the plain text, so getting
  // the input back unchanged shows that it was inserted literally.
  EXPECT_EQ(document.toPlainText(), QStringLiteral("<b>x</b> <img src=y>"));
}

}  // namespace
