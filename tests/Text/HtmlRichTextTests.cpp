// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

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

QTextTable* firstTable(const QTextDocument& document) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    if (QTextTable* table = QTextCursor(block).currentTable()) return table;
  return nullptr;
}

QString cellText(const QTextTable& table, int row, int column) {
  return table.cellAt(row, column).firstCursorPosition().block().text();
}

QByteArray encoded(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Transparent, half-transparent and opaque pixels.
QImage translucentPicture() {
  QImage image(6, 4, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgba(40 * x, 60 * y, 200, x < 2 ? 0 : (x < 4 ? 128 : 255)));
  return image;
}

// The pictures of a document, as its resources give them.
QList<QImage> picturesOf(QTextDocument& document) {
  QList<QImage> pictures;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat())
        pictures << document
                        .resource(QTextDocument::ImageResource,
                                  QUrl(it.fragment().charFormat().toImageFormat().name()))
                        .value<QImage>()
                        .convertToFormat(QImage::Format_ARGB32);
  return pictures;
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
  // The table is a table, its cells with their formatting.
  const QTextTable* table = firstTable(document);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->rows(), 2);
  EXPECT_EQ(table->columns(), 2);
  EXPECT_EQ(cellText(*table, 1, 0), QStringLiteral("A2"));
  const QTextBlock b1 = table->cellAt(0, 1).firstCursorPosition().block();
  EXPECT_EQ(b1.text(), QStringLiteral("B1"));
  EXPECT_TRUE(b1.begin().fragment().charFormat().fontItalic());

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
  EXPECT_TRUE(html->contains("<table") && html->contains("<td")) << html->constData();
  EXPECT_TRUE(html->contains("caf\xc3\xa9")) << html->constData();

  // And read again as a browser would give it back: the same text and formatting.
  QTextDocument again;
  again.setHtml(QString::fromUtf8(*html));
  const Found found = inspect(again);
  EXPECT_TRUE(found.bold);
  EXPECT_EQ(found.listItems, 2);
  EXPECT_EQ(found.linkText, QStringLiteral("a link"));
  const QTextTable* table = firstTable(again);
  ASSERT_TRUE(table);
  EXPECT_EQ(cellText(*table, 1, 1), QStringLiteral("B2"));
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

TEST(HtmlRichText, PicturesCarriedInTheHtmlAreKeptPixelForPixel) {
  const QImage picture = translucentPicture();
  const QByteArray html = "<p>Picture <img src=\"data:image/png;base64," +
                          encoded(picture).toBase64() + "\" width=\"12\" height=\"8\"> end</p>";
  const std::optional<QByteArray> rtf = HtmlRichText::rtfFromHtml(html);
  ASSERT_TRUE(rtf);
  EXPECT_TRUE(rtf->contains("\\pngblip") && rtf->contains("\\picwgoal180"))
      << rtf->left(300).constData();

  QTextDocument document;
  ASSERT_TRUE(RtfReader::read(*rtf, &document).ok());
  const QList<QImage> stored = picturesOf(document);
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored.first(), picture);

  // Offered back as HTML, the picture goes with it as a data: address.
  const std::optional<QByteArray> back = HtmlRichText::htmlFromRtf(*rtf);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->contains("src=\"data:image/png;base64,")) << back->left(600).constData();
  // Read as the next program that takes the HTML would: the same picture.
  const std::optional<QByteArray> rtfAgain = HtmlRichText::rtfFromHtml(*back);
  ASSERT_TRUE(rtfAgain);
  QTextDocument third;
  ASSERT_TRUE(RtfReader::read(*rtfAgain, &third).ok());
  const QList<QImage> roundTripped = picturesOf(third);
  ASSERT_EQ(roundTripped.size(), 1);
  EXPECT_EQ(roundTripped.first(), picture);
}

TEST(HtmlRichText, PicturesNamedByAnAddressAreNeverLoaded) {
  // A picture that exists on this computer, named as browsers name them: by its file address,
  // relative to the page, and on the web. None of them is read.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath("local.png");
  ASSERT_TRUE(translucentPicture().save(path, "PNG"));
  const QByteArray fileUrl = QUrl::fromLocalFile(path).toEncoded();
  const QByteArray wide = encoded(QImage(9000, 1, QImage::Format_ARGB32)).toBase64();
  QImage large(2100, 2100, QImage::Format_RGB32);
  large.fill(Qt::white);
  const QByteArray huge = encoded(large).toBase64();
  for (const QByteArray& source :
       {fileUrl, path.toUtf8(), QByteArray("local.png"), QByteArray("https://example.org/a.png"),
        // and two too large to decode (too wide, too many pixels), and one that is no picture
        "data:image/png;base64," + wide, "data:image/png;base64," + huge,
        QByteArray("data:text/plain;base64,aGVsbG8=")}) {
    SCOPED_TRACE(source.left(60).constData());
    const std::optional<QByteArray> rtf =
        HtmlRichText::rtfFromHtml("<p>text <img src=\"" + source + "\"> more</p>");
    ASSERT_TRUE(rtf);
    EXPECT_FALSE(rtf->contains("\\pict")) << rtf->constData();
  }
}

TEST(HtmlRichText, ReadsOnlyPngAndJpegPicturesOfRtf) {
  const QByteArray png = encoded(translucentPicture()).toHex();
  // A word processor's picture twice: as PNG for readers that take it, as a metafile for the
  // others (skipped); and a bitmap alone (skipped).
  const QByteArray rtf = "{\\rtf1 a{\\*\\shppict{\\pict{\\*\\picprop x}\\pngblip\\picwgoal90\\pichgoal60 " +
                         png + "}}{\\nonshppict{\\pict\\wmetafile8 " + png +
                         "}} b{\\pict\\dibitmap0 " + png + "}c}";
  QTextDocument document;
  ASSERT_TRUE(RtfReader::read(rtf, &document).ok());
  const QList<QImage> pictures = picturesOf(document);
  ASSERT_EQ(pictures.size(), 1);
  EXPECT_EQ(pictures.first(), translucentPicture());
  EXPECT_EQ(document.toPlainText(), QStringLiteral(u"a\ufffc bc"));
  EXPECT_EQ(RtfReader::toPlainText(rtf).text, QStringLiteral("a bc"));

  // A picture of more pixels than a card or the panel decodes is left out.
  QImage large(2100, 2100, QImage::Format_RGB32);
  large.fill(Qt::white);
  QTextDocument withLarge;
  ASSERT_TRUE(
      RtfReader::read("{\\rtf1 x{\\pict\\pngblip " + encoded(large).toHex() + "}}", &withLarge).ok());
  EXPECT_TRUE(picturesOf(withLarge).isEmpty());
}
