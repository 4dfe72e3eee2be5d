// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "Ui/HistoryList/CardDrawing.h"
#include "Ui/HistoryList/CardFileContent.h"
#include "Ui/HistoryList/CardObjectCopyContent.h"

namespace {

// Names count from 1, so files(2) holds file1.txt and file2.txt. The URLs are only built; nothing
// is written to disk.
QList<QUrl> files(int count) {
  QList<QUrl> urls;
  for (int i = 0; i < count; ++i)
    urls << QUrl::fromLocalFile(QStringLiteral("/tmp/folder/file%1.txt").arg(i + 1));
  return urls;
}

CardFileContent::Style fileStyle() { return {Qt::black, Qt::darkGray, Qt::white, 13}; }

// The white ground matters: inked() takes each pixel of another colour as drawn.
QImage canvas(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

// The bounding box of every pixel that is not white.
QRect inked(const QImage& image) {
  // Starts as a null rectangle, which takes on the first inked pixel when united with it. A blank
  // canvas leaves it null with its centre near 0, so the centring checks around 150 would fail.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
  return box;
}

}  // namespace

TEST(CardFileContent, TheStackFansUpToThreePicturesByTheTable) {
  using P = CardFileContent::Placement;
  // The arguments are the number of files and the index in the stack. A single picture lies
  // unshifted; larger stacks spread to both sides of the centre.
  EXPECT_EQ(CardFileContent::placement(1, 0), (P{0, {0, 0}}));
  EXPECT_EQ(CardFileContent::placement(2, 0), (P{5, {3, -2}}));
  EXPECT_EQ(CardFileContent::placement(2, 1), (P{-5, {-3, 2}}));
  EXPECT_EQ(CardFileContent::placement(3, 0), (P{6, {5, -3}}));
  EXPECT_EQ(CardFileContent::placement(3, 1), (P{-2, {-1, 2}}));
  EXPECT_EQ(CardFileContent::placement(3, 2), (P{-8, {-5, 4}}));
  // Past the table's rows: the last row of its count.
  EXPECT_EQ(CardFileContent::placement(2, 7), (P{-5, {-3, 2}}));
  // Both arguments are clamped: five files use the table for three, and index 4 becomes 2, giving
  // the same placement as (3, 2).
  EXPECT_EQ(CardFileContent::placement(5, 4), (P{-8, {-5, 4}}));

  // Sizes switch at a card width of 150; captions never get narrower than 80.
  EXPECT_EQ(CardFileContent::stackAreaSide(149.9), 110);
  EXPECT_EQ(CardFileContent::pictureSide(149.9), 70);
  EXPECT_EQ(CardFileContent::stackAreaSide(150), 150);
  EXPECT_EQ(CardFileContent::pictureSide(150), 100);
  // 90 less 24 would be 66, so the floor of 80 applies; 300 less 24 gives 276.
  EXPECT_EQ(CardFileContent::captionWidth(90), 80);
  EXPECT_EQ(CardFileContent::captionWidth(300), 276);

  // Pictures fit the square by their longer side.
  EXPECT_EQ(CardFileContent::fitInSquare({400, 100}, 100), QSizeF(100, 25));
  EXPECT_EQ(CardFileContent::fitInSquare({100, 400}, 100), QSizeF(25, 100));
  // A height of zero leaves no usable proportion, so the whole square is returned.
  EXPECT_EQ(CardFileContent::fitInSquare({50, 0}, 70), QSizeF(70, 70));
}

TEST(CardFileContent, CaptionsAndTypeLines) {
  EXPECT_EQ(CardFileContent::countLine(5), QStringLiteral("5 files"));
  EXPECT_EQ(CardFileContent::namesLine(files(2)), QStringLiteral("file1.txt, file2.txt"));
  // Two names are shown at most. The dots appear from the third file on, so exactly two files get
  // none.
  EXPECT_EQ(CardFileContent::namesLine(files(5)), QStringLiteral("file1.txt, file2.txt, ..."));
  EXPECT_EQ(CardFileContent::namesLine(files(1)), QStringLiteral("file1.txt"));
  EXPECT_EQ(CardFileContent::typeLine(QUrl::fromLocalFile("/a/Report.pdf")), QStringLiteral("PDF"));
  // The type comes from the suffix in upper case; a name without one gives an empty line.
  EXPECT_EQ(CardFileContent::typeLine(QUrl::fromLocalFile("/a/Makefile")), QString());
}

TEST(CardFileContent, TheViewsDrawWhereTheyShould) {
  const CardFileContent::Style style = fileStyle();
  QImage icon(96, 96, QImage::Format_ARGB32);
  icon.fill(Qt::blue);

  // One file: the icon at the leading edge, 16 in; the orange badge only while it is gone.
  QImage here = canvas(300, 120), gone = canvas(300, 120);
  {
    // Each painter has its own block so that it has finished before the image's pixels are read.
    QPainter p(&here);
    CardFileContent::paintSingleFile(p, QRectF(0, 0, 300, 120), QUrl::fromLocalFile("/a/b.pdf"), true,
                                     icon, style);
  }
  {
    QPainter p(&gone);
    CardFileContent::paintSingleFile(p, QRectF(0, 0, 300, 120), QUrl::fromLocalFile("/a/b.pdf"), false,
                                     icon, style);
  }
  // The 48-high icon is centred in 120, so it spans x 16 to 64 and y 36 to 84. This point is its
  // middle, and the next one lies in the margin to its left.
  EXPECT_EQ(here.pixelColor(16 + 24, 60), QColor(Qt::blue));
  EXPECT_EQ(here.pixelColor(10, 60), QColor(Qt::white));
  // The badge's corner of the icon (48 square from (16, 36)).
  EXPECT_EQ(here.pixelColor(16 + 48 - 7, 36 + 48 - 7), QColor(Qt::blue));
  // The point is (57, 77), 7 in from the icon's lower right corner. It was blue while the file
  // existed, so a change here comes from the badge.
  const QColor badge = gone.pixelColor(16 + 48 - 7, 36 + 48 - 7);
  // Loose bounds rather than an exact colour: orange has much red and little blue, while the bare
  // icon would fail both checks.
  EXPECT_GT(badge.red(), 200);
  EXPECT_LT(badge.blue(), 120);

  // Several files: pictures of the image files once decoded, icons of the others; the stack and
  // its captions centred across the card.
  int asked = 0;
  QImage stack = canvas(300, 240);
  {
    QPainter p(&stack);
    CardFileContent::paintMultipleFiles(p, QRectF(0, 0, 300, 240), files(5), 300,
                                        [&](const QUrl&) {
                                          // Counts the pictures asked for, which shows that the
                                          // files beyond the stack's limit are not requested.
                                          ++asked;
                                          QImage red(400, 100, QImage::Format_ARGB32);
                                          red.fill(Qt::red);
                                          return red;
                                        },
                                        style);
  }
  EXPECT_EQ(asked, 3);  // three pictures at most
  const QRect ink = inked(stack);
  EXPECT_NEAR(ink.center().x(), 150, 12);
  // At a card width of 300 the stack area alone is 150 high, so anything above that belongs to the
  // captions.
  const double height = CardFileContent::multipleFilesHeight(files(5), 300, style);
  EXPECT_GT(height, 150);
  EXPECT_LE(ink.height(), height + 1);
  // A wide picture is 100 wide and 25 high: red at the stack's centre, white 30 above it.
  const double top = (240 - height) / 2;
  EXPECT_GT(stack.pixelColor(150, int(top + 75)).red(), 150);
  EXPECT_EQ(stack.pixelColor(150, int(top + 75 - 30)), QColor(Qt::white));

  // Every file gone: the text sits below the folder symbol, centred.
  QImage missing = canvas(300, 200);
  {
    QPainter p(&missing);
    CardFileContent::paintMissingFile(p, QRectF(0, 0, 300, 200), QStringLiteral("report.pdf"), style);
  }
  EXPECT_NEAR(inked(missing).center().x(), 150, 10);
  // A name adds text below the symbol, so its card must be higher than one with an empty name.
  EXPECT_GT(CardFileContent::missingFileHeight(QStringLiteral("x"), 300, style),
            CardFileContent::missingFileHeight(QString(), 300, style));
}

TEST(CardObjectCopyContent, ThePreviewIsAPictureElseTextElseTheNote) {
  // Exactly at the limit of 150 characters, so nothing is cut; one more character brings the dots.
  const QString exact(150, QChar('a'));
  EXPECT_EQ(CardObjectCopyContent::previewText(exact), exact);
  EXPECT_EQ(CardObjectCopyContent::previewText(exact + "b"), exact + "...");
  // Characters are what a reader sees: an accented letter is one.
  const QString accented = QString(149, QChar('a')) + QStringLiteral("e\u0301x");
  EXPECT_EQ(CardObjectCopyContent::previewText(accented),
            QString(149, QChar('a')) + QStringLiteral("e\u0301..."));
  EXPECT_EQ(CardObjectCopyContent::maxThumbnailHeight(300), 220);

  const CardObjectCopyContent::Style style{Qt::black, Qt::darkGray, 13, 3};
  // One set of inputs is filled step by step, so each addition is measured against the last: label
  // alone, then text, then a picture while the text is still set.
  CardObjectCopyContent::Inputs in;
  in.kindLabel = QStringLiteral("Keynote Shape");
  in.cardWidth = 300;
  const double note = CardObjectCopyContent::height(in, 300, style);
  in.text = QStringLiteral("one line");
  const double text = CardObjectCopyContent::height(in, 300, style);
  in.text = QString(400, QChar('w'));
  const double longText = CardObjectCopyContent::height(in, 300, style);
  EXPECT_GT(longText, text);  // up to three lines
  EXPECT_NE(note, text);

  // A picture wins over the text and is held to the card's width less 80.
  QImage tall(50, 1000, QImage::Format_ARGB32);
  tall.fill(Qt::green);
  in.thumbnail = tall;
  const double withPicture = CardObjectCopyContent::height(in, 300, style);
  // The sum is 250: the picture's 220 plus 30 of spacing. The upper bound leaves less than 40 for
  // everything else, so an unscaled picture would fail.
  EXPECT_GT(withPicture, 220 + 2 * 10 + 10);
  EXPECT_LT(withPicture, 220 + 2 * 10 + 10 + 40);
  QImage drawn = canvas(300, int(withPicture));
  {
    QPainter p(&drawn);
    CardObjectCopyContent::paint(p, QRectF(0, 0, 300, withPicture), in, style);
  }
  // The purple badge above, the green picture below, centred.
  EXPECT_EQ(drawn.pixelColor(150, int(withPicture) - 20), QColor(Qt::green));
  const QColor badge = drawn.pixelColor(150, 20);
  EXPECT_GT(badge.red(), badge.green());
  EXPECT_GT(badge.blue(), badge.green());
}

TEST(CardDrawing, TextIsWrappedIntoItsLinesAndCutAtTheLast) {
  const QFont font = CardDrawing::pixelFont(13);
  const QFontMetricsF metrics(font);
  // Measured with the font in use, so "alpha beta" just fits whichever font the machine supplies.
  // The expected cut lines use the same metrics.
  const double width = metrics.horizontalAdvance(QStringLiteral("alpha beta")) + 2;
  const QString ellipsis(QChar(0x2026));
  struct Row {
    const char* name;
    QString text;
    int maxLines;
    // With `elideLast` off, the last line takes all the remaining text even if it is wider than
    // the limit. With `keepLineBreaks` on, breaks past the last allowed line become spaces before
    // the cut.
    bool keepLineBreaks, elideLast;
    QStringList lines;
  };
  const QList<Row> rows{
      {"fits on one line", "alpha", 2, false, true, {"alpha"}},
      {"breaks at words", "alpha beta gamma", 2, false, true, {"alpha beta", "gamma"}},
      {"the last line is cut", "alpha beta gamma delta epsilon zeta", 2, false, true,
       {"alpha beta", metrics.elidedText("gamma delta epsilon zeta", Qt::ElideRight, width)}},
      {"or holds the rest", "alpha beta gamma delta epsilon zeta", 2, false, false,
       {"alpha beta", "gamma delta epsilon zeta"}},
      {"line breaks as spaces", "alpha\nbeta", 2, false, true, {"alpha beta"}},
      {"line breaks kept", "alpha\nbeta", 2, true, true, {"alpha", "beta"}},
      {"kept breaks past the limit", "alpha\nbeta\ngamma", 2, true, true,
       {"alpha", metrics.elidedText("beta gamma", Qt::ElideRight, width)}},
      {"no lines asked is one line", "alpha beta gamma", 0, false, true,
       {metrics.elidedText("alpha beta gamma", Qt::ElideRight, width)}},
      {"nothing to wrap", "", 2, false, true, {}},
  };
  for (const Row& row : rows)
    EXPECT_EQ(CardDrawing::wrappedLines(row.text, font, width, row.maxLines, row.keepLineBreaks,
                                        row.elideLast),
              row.lines)
        << row.name;
  EXPECT_TRUE(CardDrawing::wrappedLines(QStringLiteral("alpha"), font, 0, 2).isEmpty());
  // Guards the table above: the expected text must really be cut, or the row for a cut last line
  // would prove nothing.
  EXPECT_TRUE(metrics.elidedText("gamma delta epsilon zeta", Qt::ElideRight, width).endsWith(ellipsis));
}
