// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>

#include "LinkPreview/LinkPreviewImageEncoding.h"

TEST(LinkPreviewImageEncoding, KeysAreLowerCaseSha256OfTheUtf8Bytes) {
  EXPECT_EQ(hashedKeyForString(QString()),
            QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
  EXPECT_EQ(hashedKeyForString(QStringLiteral("abc")),
            QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
  // Non-ASCII text is hashed as UTF-8: "é" is C3 A9.
  EXPECT_EQ(hashedKeyForString(QStringLiteral("\u00e9")),
            QStringLiteral("4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c"));
  const QString link = QStringLiteral("https://example.com/page");
  EXPECT_EQ(hashedKeyForString(link), hashedKeyForString(link));
  // The links differ only in the case of one path letter. The hash takes the text as given, so any
  // normalising has to happen before this call.
  EXPECT_NE(hashedKeyForString(link),
            hashedKeyForString(QStringLiteral("https://example.com/Page")));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$"))
                  .match(hashedKeyForString(link))
                  .hasMatch());
}

TEST(LinkPreviewImageEncoding, TextThatIsNotValidUtf16GetsAFreshUuidEveryTime) {
  // U+D800 is a high surrogate and needs a low surrogate after it. Followed by "b" it stands for
  // no character and has no valid UTF-8 form to hash.
  const QString broken = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
  const QString first = hashedKeyForString(broken);
  const QString second = hashedKeyForString(broken);
  // Such a name cannot be used to find anything again, since asking twice for the same text gives
  // two names. Its upper-case letters and dashes also keep it apart from the 64 lower-case digits
  // of a hash.
  EXPECT_NE(first, second);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-"
                                                "[0-9A-F]{12}$"))
                  .match(first)
                  .hasMatch())
      << first.toStdString();
}

TEST(LinkPreviewImageEncoding, DownscaleBoundsTheLongerSideTo640) {
  struct Case {
    int width, height, expectedWidth, expectedHeight;
  };
  // Both sides are scaled by 640 over the longer one and rounded. For 2000x1 the short side would
  // be 0.32 and round to zero, so it is raised to 1.
  const Case cases[] = {
      {641, 300, 640, 300},    // 299.53 rounds to 300
      {2000, 1, 640, 1},       // the short side never drops below one pixel
      {500, 1000, 320, 640},   // tall images are bounded by their height
      {3000, 2000, 640, 427},  // 426.67
  };
  for (const Case& c : cases) {
    QImage image(c.width, c.height, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    const QImage scaled = downscaleImageIfNeeded(image);
    EXPECT_EQ(scaled.size(), QSize(c.expectedWidth, c.expectedHeight))
        << c.width << "x" << c.height;
  }
}

TEST(LinkPreviewImageEncoding, ImagesThatFitOrAreEmptyComeBackUnchanged) {
  QImage fits(640, 300, QImage::Format_ARGB32);
  fits.fill(Qt::green);
  // 640 itself is within the bound. An equal cacheKey shows that the same pixel data came back,
  // not a redrawn copy.
  EXPECT_EQ(downscaleImageIfNeeded(fits).cacheKey(), fits.cacheKey());
  const QImage empty;
  EXPECT_TRUE(downscaleImageIfNeeded(empty).isNull());
}

TEST(LinkPreviewImageEncoding, PngDataRoundTripsAndRefusesNullImages) {
  QImage image(20, 10, QImage::Format_ARGB32);
  image.fill(QColor(10, 20, 30));
  const std::optional<QByteArray> png = pngData(image);
  // Must be fatal, because the lines below dereference the optional.
  ASSERT_TRUE(png.has_value());
  EXPECT_TRUE(png->startsWith("\x89PNG"));
  const QImage decoded = QImage::fromData(*png, "PNG");
  EXPECT_EQ(decoded.size(), image.size());
  // PNG is lossless, so the colour can be compared exactly.
  EXPECT_EQ(decoded.pixelColor(5, 5), QColor(10, 20, 30));
  EXPECT_FALSE(pngData(QImage()).has_value());
}
