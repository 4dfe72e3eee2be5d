#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

#include "Text/HtmlRichText.h"
#include "Text/RtfReader.h"

namespace {

// As Firefox writes a selection's text/html (its charset declared in a meta element).
const QByteArray kBrowserHtml =
    "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">"
    "<p>Plain <b>bold</b> and <a href=\"https://example.org/a?b=1&amp;c=\xc3\xa9\">a link</a>"
    " caf\xc3\xa9</p><ul><li>first</li><li>second</li></ul>"
    "<table><tr><td>A1</td><td><i>B1</i></td></tr><tr><td>A2</td><td>B2</td></tr></table>";

struct Found {
  bool bold = false;
  QString href;
  QString linkText;
  int listItems = 0;
  QStringList paragraphs;
};

Found inspect(const QTextDocument& document) {
  Found found;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    found.paragraphs.append(block.text());
    if (block.textList()) ++found.listItems;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.text() == QLatin1String("bold") &&
          fragment.charFormat().fontWeight() >= QFont::Bold)
        found.bold = true;
      if (fragment.charFormat().isAnchor()) {
        found.href = fragment.charFormat().anchorHref();
        found.linkText += fragment.text();
      }
    }
  }
  return found;
}

}  // namespace

TEST(HtmlRichText, BrowserHtmlBecomesRtfWithItsFormatting) {
  const std::optional<QByteArray> rtf = HtmlRichText::rtfFromHtml(kBrowserHtml);
  ASSERT_TRUE(rtf);
  EXPECT_TRUE(rtf->startsWith("{\\rtf1")) << rtf->constData();
  EXPECT_TRUE(rtf->contains("HYPERLINK")) << rtf->constData();
  EXPECT_TRUE(rtf->contains("\\cell") && rtf->contains("\\row")) << rtf->constData();

  QTextDocument document;
  ASSERT_TRUE(RtfReader::read(*rtf, &document).ok());
  const Found found = inspect(document);
  EXPECT_TRUE(found.bold);
  EXPECT_EQ(found.href, QStringLiteral("https://example.org/a?b=1&c=%C3%A9"));
  EXPECT_EQ(found.linkText, QStringLiteral("a link"));
  EXPECT_EQ(found.listItems, 2);
  EXPECT_TRUE(found.paragraphs.contains(QStringLiteral(u"Plain bold and a link caf\u00e9")))
      << found.paragraphs.join('|').toStdString();
  // A table's rows are paragraphs with their cells apart.
  const QString rows = found.paragraphs.join('|');
  EXPECT_TRUE(rows.contains(QStringLiteral("A1\tB1"))) << rows.toStdString();
  EXPECT_TRUE(rows.contains(QStringLiteral("A2\tB2"))) << rows.toStdString();

  const RtfReader::TextResult text = RtfReader::toPlainText(*rtf);
  EXPECT_TRUE(text.text.contains(QStringLiteral("first"))) << text.text.toStdString();
}

TEST(HtmlRichText, RtfComesBackAsHtmlWithItsFormatting) {
  const std::optional<QByteArray> rtf = HtmlRichText::rtfFromHtml(kBrowserHtml);
  ASSERT_TRUE(rtf);
  const std::optional<QByteArray> html = HtmlRichText::htmlFromRtf(*rtf);
  ASSERT_TRUE(html);
  EXPECT_TRUE(html->contains("charset=\"utf-8\"") || html->contains("charset=utf-8"))
      << html->constData();
  EXPECT_TRUE(html->contains("<a href=\"https://example.org/a?b=1&amp;c=%C3%A9\""))
      << html->constData();
  EXPECT_TRUE(html->contains("font-weight:700") || html->contains("font-weight:600"))
      << html->constData();
  EXPECT_TRUE(html->contains("<li")) << html->constData();
  EXPECT_TRUE(html->contains("caf\xc3\xa9")) << html->constData();

  // And read again as a browser would give it back: the same text and formatting.
  QTextDocument again;
  again.setHtml(QString::fromUtf8(*html));
  const Found found = inspect(again);
  EXPECT_TRUE(found.bold);
  EXPECT_EQ(found.listItems, 2);
  EXPECT_EQ(found.linkText, QStringLiteral("a link"));
}

TEST(HtmlRichText, GivesNothingForHtmlWithoutText) {
  // A browser's copied image comes with an <img> element as its HTML.
  EXPECT_FALSE(HtmlRichText::rtfFromHtml("<meta charset='utf-8'><img src=\"file:///etc/hostname\">"));
  EXPECT_FALSE(HtmlRichText::rtfFromHtml("  <p> </p>"));
  EXPECT_FALSE(HtmlRichText::rtfFromHtml(QByteArray()));
  EXPECT_FALSE(HtmlRichText::rtfFromHtml(QByteArray(HtmlRichText::kMaxHtmlBytes + 1, 'a')));
  EXPECT_FALSE(HtmlRichText::htmlFromRtf("not rtf"));
}

TEST(HtmlRichText, ReadsUtf16HtmlByItsMark) {
  // Older browsers wrote text/html as UTF-16 with a byte-order mark.
  const QString text = QStringLiteral(u"<b>gr\u00fc\u00df</b>");
  QByteArray utf16("\xff\xfe", 2);
  for (QChar c : text) {
    utf16.append(char(c.unicode() & 0xff));
    utf16.append(char(c.unicode() >> 8));
  }
  const std::optional<QByteArray> rtf = HtmlRichText::rtfFromHtml(utf16);
  ASSERT_TRUE(rtf);
  EXPECT_EQ(RtfReader::toPlainText(*rtf).text.trimmed(), QStringLiteral(u"gr\u00fc\u00df"));
}
