// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include "Base/ImageBytes.h"

namespace {

QByteArray encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  return image.save(&buffer, format) ? bytes : QByteArray();
}

// A 1x1 GIF (Qt reads GIF but does not write it).
const QByteArray kGif = QByteArray::fromHex(
    "47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");

}  // namespace

// Each format told by its signature reads as that format, whole, at its size; bytes of no known
// signature (or cut short) are left to Qt's own guess, which still reads what it can.
TEST(ImageBytes, PicturesAreReadAsTheirSignatureSaysAndOthersAsQtGuesses) {
  QImage image(7, 5, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* format;  // formatOf
    QSize size;          // of the picture decoded (invalid: none)
  };
  const QByteArray png = encoded(image, "png");
  const Case cases[] = {
      {"png", png, "png", {7, 5}},
      {"jpeg", encoded(image, "jpeg"), "jpeg", {7, 5}},
      {"bmp", encoded(image, "bmp"), "bmp", {7, 5}},
      {"tiff", encoded(image, "tiff"), "tiff", {7, 5}},
      {"webp", encoded(image, "webp"), "webp", {7, 5}},
      {"gif", kGif, "gif", {1, 1}},
      // Qt's guess: a portable pixmap and an icon family have no signature here.
      {"ppm", encoded(image, "ppm"), "", {7, 5}},
      {"ico", encoded(image, "ico"), "", {7, 5}},
      {"png cut short", png.left(6), "", {}},
      {"text", QByteArray("BM is not a picture"), "", {}},
      {"nothing", QByteArray(), "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.size.isValid()) {
      ASSERT_FALSE(c.bytes.isEmpty()) << "this Qt cannot write it";
    }
    EXPECT_EQ(ImageBytes::formatOf(c.bytes), QByteArray(c.format));
    const QImage decoded = ImageBytes::decode(c.bytes);
    EXPECT_EQ(decoded.isNull(), !c.size.isValid());
    if (c.size.isValid()) {
      EXPECT_EQ(decoded.size(), c.size);
    }

    QByteArray bytes = c.bytes;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    ImageBytes::readAsSignatureSays(reader);
    EXPECT_EQ(reader.size(), c.size);
    if (*c.format) {
      EXPECT_FALSE(reader.autoDetectImageFormat());
    }
  }
}
