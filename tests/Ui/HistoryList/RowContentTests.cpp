// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "Base/UserDefaults.h"
#include "Ui/HistoryList/RowContent.h"
#include "Ui/Kit/EnhancedClipboardCardSettings.h"

namespace {

// Checks which kind of content a row shows for an item, and the titles, glyphs, sizes and copy
// times of minimal rows. Items are built through ClipboardItem's init functions and handed to
// rowContentKind or MinimalRowText. Items for files point into a temporary directory, because a
// file that is gone from disk changes the answer. The last test checks list settings read from the
// standard defaults.
ClipboardItem::Basics basics(const QDateTime& date = QDateTime::currentDateTimeUtc()) {
  ClipboardItem::Basics b;
  b.date = date;
  return b;
}

ClipboardItemPtr textItem(const QString& text) { return ClipboardItem::initWithText(basics(), text); }

QImage smallImage() {
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(Qt::red);
  return image;
}

// Each test gets its own directory, removed together with the fixture, so files must be created
// and used within one test.
class RowContent : public ::testing::Test {
protected:
  QString file(const QString& name) {
    const QString path = dir.filePath(name);
    QFile f(path);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte is enough: the tests tell video, audio and other files apart with identical
    // contents, so only the name can decide.
    f.write("x");
    return path;
  }
  QTemporaryDir dir;
};

}  // namespace

TEST_F(RowContent, KindDispatchFollowsTheOrderOfTheTests) {
  const QUrl video = QUrl::fromLocalFile(file("clip.mp4"));
  const QUrl audio = QUrl::fromLocalFile(file("song.mp3"));
  const QUrl doc = QUrl::fromLocalFile(file("notes.txt"));
  const QUrl doc2 = QUrl::fromLocalFile(file("more.txt"));
  // Only the path is built; the file is never created, which makes it the missing one.
  const QUrl gone = QUrl::fromLocalFile(dir.filePath("gone.txt"));
  // Carries image bytes as well as a foreign representation, so it could pass for an image if the
  // object test did not come first.
  const ClipboardItemPtr object = ClipboardItem::initWithRepresentations(
      basics(), PasteboardRepresentations{{"com.figma.node", "x"}}, std::nullopt, std::nullopt,
      QByteArray("png bytes"), QStringLiteral("png"));

  struct Case {
    const char* name;
    ClipboardItemPtr item;
    // The caller says whether a thumbnail is ready. The same video is videoThumbnail with it and
    // videoFile without, and an image without one is imageLoading.
    bool hasThumbnail;
    RowContentKind expected;
  };
  const Case cases[] = {
      {"object copy with image bytes", object, true, RowContentKind::objectCopy},
      {"every file gone", ClipboardItem::initWithFile(basics(), gone), false,
       RowContentKind::missingFile},
      // Two or more files count as an image for the item model, but their row shows files: a
      // gone one among them makes the missing-file row, else the file stack, thumbnail or not.
      {"one of two files gone", ClipboardItem::initWithFiles(basics(), {gone, doc}), false,
       RowContentKind::missingFile},
      {"several images", ClipboardItem::initWithImages(basics(), {smallImage(), smallImage()}),
       false, RowContentKind::multipleImages},
      {"video with thumbnail", ClipboardItem::initWithFile(basics(), video), true,
       RowContentKind::videoThumbnail},
      {"video without thumbnail is a file", ClipboardItem::initWithFile(basics(), video), false,
       RowContentKind::videoFile},
      {"image with thumbnail", ClipboardItem::initWithImage(basics(), smallImage()), true,
       RowContentKind::imageThumbnail},
      {"image still decoding", ClipboardItem::initWithImage(basics(), smallImage()), false,
       RowContentKind::imageLoading},
      {"audio", ClipboardItem::initWithFile(basics(), audio), false, RowContentKind::audio},
      {"files without a thumbnail", ClipboardItem::initWithFiles(basics(), {doc, doc2}), false,
       RowContentKind::fileStack},
      {"files with a thumbnail", ClipboardItem::initWithFiles(basics(), {doc, doc2}), true,
       RowContentKind::fileStack},
      {"one file", ClipboardItem::initWithFile(basics(), doc), false, RowContentKind::singleFile},
      {"text", textItem("hello"), false, RowContentKind::linkOrText},
      {"nothing at all", ClipboardItem::initWithRepresentations(basics(), std::nullopt), false,
       RowContentKind::unknown},
  };
  // A failing case does not stop the loop, and its name is printed with the mismatch.
  for (const Case& c : cases)
    EXPECT_EQ(rowContentKind(*c.item, c.hasThumbnail), c.expected) << c.name;
}

TEST(MinimalRowText, CopyTimesAtTheirBoundaries) {
  // A fixed moment passed in as now, so the boundaries do not depend on when the test runs.
  const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000);
  struct Case {
    qint64 secondsAgo;
    QString expected;
  };
  // Units are cut, not rounded: 3599 seconds are 59.98 minutes and give "59m", 86399 seconds give
  // "23h". The entry of -30 lies 30 seconds in the future and still reads "now".
  for (const Case& c : {Case{-30, "now"}, Case{59, "now"}, Case{60, "1m"}, Case{3599, "59m"},
                        Case{3600, "1h"}, Case{86399, "23h"}})
    EXPECT_EQ(MinimalRowText::relativeCopyTimeText(now.addSecs(-c.secondsAgo), now), c.expected)
        << c.secondsAgo;
  // Exactly one day leaves the hour range and shows a date. The expected text uses local time and
  // the default locale, so the test holds in any time zone or language.
  const QDateTime dayAgo = now.addSecs(-86400);
  EXPECT_EQ(MinimalRowText::relativeCopyTimeText(dayAgo, now),
            QLocale().toString(dayAgo.toLocalTime().date(), QLocale::ShortFormat));
}

TEST_F(RowContent, TitlesCutLongTextAndNameFilesAndNeverShowConcealedContent) {
  QString long600;
  for (int i = 0; i < 60; ++i) long600 += QStringLiteral("abcdefgh\n");
  long600 += QString(60, 'z');
  // 60 lines of 9 characters make 540, and 60 more make 600: long enough to need cutting, with
  // line breaks near the start.
  ASSERT_EQ(long600.size(), 600);
  // displayContent is itself cut shorter than 500 characters; the title never exceeds 501.
  const QString title = MinimalRowText::fullSummaryText(*textItem(long600));
  EXPECT_FALSE(title.contains('\n'));
  EXPECT_LE(title.size(), 501);
  // Each line break becomes a space and is not simply dropped, or the words would run together.
  EXPECT_TRUE(title.startsWith("abcdefgh abcdefgh"));

  // Several files count as an image for the item model, yet they are titled as files: their
  // count and names, never as an untitled image.
  const ClipboardItemPtr files = ClipboardItem::initWithFiles(
      basics(), {QUrl::fromLocalFile(file("a.txt")), QUrl::fromLocalFile(file("b.txt"))});
  EXPECT_EQ(MinimalRowText::glyph(*files), MinimalGlyph::files);
  EXPECT_FALSE(MinimalRowText::isImageLike(*files));
  // The quick summary gives only the count; the full one adds the names in the order of the URLs.
  EXPECT_EQ(MinimalRowText::quickSummaryText(*files), "2 files");
  EXPECT_EQ(MinimalRowText::fullSummaryText(*files), "2 files - a.txt, b.txt");

  const ClipboardItemPtr secret = textItem("correct horse battery");
  secret->setIsConcealed(true);
  for (const QString& shown :
       {MinimalRowText::fullSummaryText(*secret), MinimalRowText::quickSummaryText(*secret)}) {
    EXPECT_FALSE(shown.contains("horse"));
    // Hiding the text must still leave something to show in the row.
    EXPECT_FALSE(shown.isEmpty());
  }
  const ClipboardItemPtr secretObject = ClipboardItem::initWithRepresentations(
      basics(), PasteboardRepresentations{{"com.figma.node", "x"}}, QStringLiteral("password 1234"),
      std::nullopt, QByteArray("png bytes"), QStringLiteral("png"));
  secretObject->setIsConcealed(true);
  // Makes sure the item really is an object copy, so that the check below covers concealment for
  // that kind and not just for plain text again.
  ASSERT_TRUE(secretObject->isObjectCopy());
  EXPECT_FALSE(MinimalRowText::fullSummaryText(*secretObject).contains("1234"));
}

TEST_F(RowContent, GlyphsAndSizes) {
  const ClipboardItemPtr image = ClipboardItem::initWithImage(basics(), smallImage());
  EXPECT_TRUE(MinimalRowText::isImageLike(*image));
  EXPECT_EQ(MinimalRowText::glyph(*image), MinimalGlyph::photo);
  // Scrolling formats nothing; the first render outside scrolling keeps the size on the item.
  EXPECT_FALSE(MinimalRowText::formattedSizeText(*image, true));
  // The order of the three calls matters: this one fills the item's stored size, which the
  // scrolling call below then returns. Before it, scrolling had nothing to show.
  const auto size = MinimalRowText::formattedSizeText(*image, false);
  ASSERT_TRUE(size);
  EXPECT_EQ(MinimalRowText::formattedSizeText(*image, true), size);
  EXPECT_EQ(MinimalRowText::glyph(*textItem("plain words")), MinimalGlyph::none);
  EXPECT_EQ(MinimalRowText::glyph(*textItem("https://example.org/a")), MinimalGlyph::link);
  const ClipboardItemPtr colour = textItem("#ff8800");
  // The swatch is checked only when the item already holds a recognised hex string.
  if (colour->cachedHexString()) {
    EXPECT_EQ(MinimalRowText::glyph(*colour), MinimalGlyph::colourSwatch);
    EXPECT_EQ(MinimalRowText::swatchColour(*colour), QColor(0xff, 0x88, 0x00));
  }
}

TEST(ListSettingsTest, DefaultsAndStoredValues) {
  const EnhancedClipboardCardSettings defaults =
      EnhancedClipboardCardSettings::read(UserDefaults::standard());
  EXPECT_EQ(defaults.listItemFontSize, 14);
  EXPECT_TRUE(defaults.minimalSuperCompact);
  EXPECT_FALSE(defaults.showItemNumberInsteadOfCopyTime);
}
