// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>

#include "Items/ClipboardItem.h"
#include "Items/StoredImage.h"

namespace {

QByteArray encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  EXPECT_TRUE(writer.write(image)) << format << ": " << writer.errorString().toStdString();
  return bytes;
}

QImage sample(QImage::Format format) {
  QImage image(12, 8, format);
  image.fill(QColor(200, 40, 90));
  return image;
}

// An ISO media file header: a 24-byte ftyp box with the given major brand.
QByteArray ftypHeader(const QByteArray& brand) {
  return QByteArray::fromHex("00000018") + "ftyp" + brand + QByteArray::fromHex("00000000") +
         "mif1" + brand;
}

std::optional<QString> str(const char* s) { return QString::fromLatin1(s); }

}  // namespace

TEST(StoredImage, RecognisesRealFilesOfEveryFormatQtWritesHere) {
  const QImage image = sample(QImage::Format_RGB32);
  struct Case {
    const char* writerFormat;
    const char* extension;
  };
  const Case cases[] = {
      {"png", "png"},   {"jpeg", "jpg"}, {"gif", "gif"},   {"tiff", "tiff"},
      {"webp", "webp"}, {"bmp", "bmp"},  {"ico", nullptr},  // an icon: no signature of ours, Qt's
                                                            // name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writerFormat);
    if (QByteArray(c.writerFormat) == "gif" &&
        !QImageWriter::supportedImageFormats().contains("gif")) {
      // Qt reads GIF but does not write it: use a minimal GIF89a file instead.
      const QByteArray gif = QByteArray::fromHex(
          "47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401"
          "003b");
      EXPECT_EQ(StoredImage::detectImageFileExtension(gif), str("gif"));
      EXPECT_EQ(StoredImage::formatName(gif), QStringLiteral("gif"));
      EXPECT_FALSE(QImage::fromData(gif).isNull());
      continue;
    }
    const QByteArray bytes = encoded(image, c.writerFormat);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(StoredImage::detectImageFileExtension(bytes),
              c.extension ? str(c.extension) : std::nullopt);
    EXPECT_EQ(StoredImage::formatName(bytes),
              QString::fromLatin1(c.extension ? c.extension : c.writerFormat));
    // The image format plugins are installed: TIFF and WebP decode as well.
    EXPECT_FALSE(QImage::fromData(bytes).isNull());
  }
}

TEST(StoredImage, HeicIsRecognisedAndKeptAsBytesThoughItCannotBeDecoded) {
  for (const char* brand : {"heic", "heif", "mif1", "hevc"}) {
    SCOPED_TRACE(brand);
    const QByteArray header = ftypHeader(brand);
    EXPECT_EQ(StoredImage::detectImageFileExtension(header), str("heic"));
    EXPECT_EQ(StoredImage::formatName(header), QStringLiteral("heic"));
  }
  EXPECT_EQ(StoredImage::detectImageFileExtension(ftypHeader("avif")), str("avif"));
  EXPECT_EQ(StoredImage::detectImageFileExtension(ftypHeader("HEIC")), std::nullopt);
  // A brand that is not ASCII counts as empty text.
  EXPECT_EQ(
      StoredImage::detectImageFileExtension(ftypHeader(QByteArray::fromHex("e865696300")).left(12)),
      std::nullopt);
}

TEST(StoredImage, SignatureTableEdges) {
  struct Case {
    const char* hex;
    std::optional<QString> format;
  };
  const Case cases[] = {
      {"", std::nullopt},
      {"8950", std::nullopt},            // 2 bytes
      {"89504e470d0a1a", std::nullopt},  // 7 bytes: the signature cut short
      {"89504e470d0a1a0a", str("png")},
      {"ffd8ff00000000000000", str("jpg")},  // any fourth byte
      {"ffd8ffe000104a464946", str("jpg")},
      {"5249464600000000", std::nullopt},            // RIFF, 8 bytes
      {"52494646000000005741564566", std::nullopt},  // RIFF but WAVE
      {"474946383961010001", str("gif")},
      {"4749460000000000", std::nullopt},  // G I F but not GIF87a or GIF89a
      {"424d3a000000000000003600", str("bmp")},
      {"424d3a0000000102", std::nullopt},  // "BM" without its zero reserved words
      {"49492a0000000000", str("tiff")},
      {"4d4d002a00000000", str("tiff")},
      {"69636e7300000000", str("icns")},
      {"000102030405060708090a0b", std::nullopt},    // garbage
      {"3c3f786d6c2076657273696f6e", std::nullopt},  // text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    const QByteArray bytes = QByteArray::fromHex(c.hex);
    EXPECT_EQ(StoredImage::detectImageFileExtension(bytes), c.format);
  }
  // Bytes of no format are never named as one.
  EXPECT_EQ(StoredImage::formatName(QByteArray("whatever it is")), QStringLiteral("unknown"));
  EXPECT_EQ(StoredImage::formatName(QByteArray()), QStringLiteral("unknown"));
}

TEST(StoredImage, CompressionChoosesPngForAlphaAndJpegOtherwise) {
  // An alpha channel means PNG even when every pixel is opaque.
  testing::internal::CaptureStdout();
  const auto png = StoredImage::compressedImageData(sample(QImage::Format_ARGB32));
  const std::string pngOutput = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(png.has_value());
  EXPECT_EQ(StoredImage::detectImageFileExtension(*png), str("png"));
  EXPECT_NE(pngOutput.find("Image size: (12.0, 8.0), hasAlpha: true"), std::string::npos);
  EXPECT_NE(pngOutput.find("Saving as PNG (preserving transparency): " +
                           std::to_string(png->size()) + " bytes (0MB)"),
            std::string::npos);
  const QImage decoded = QImage::fromData(*png);
  EXPECT_EQ(decoded.size(), QSize(12, 8));

  // Without alpha: JPEG, whatever the image came from.
  const QImage fromPng = QImage::fromData(encoded(sample(QImage::Format_RGB32), "png"));
  ASSERT_FALSE(fromPng.hasAlphaChannel());
  testing::internal::CaptureStdout();
  const auto jpeg = StoredImage::compressedImageData(fromPng);
  const std::string jpegOutput = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(jpeg.has_value());
  EXPECT_EQ(StoredImage::detectImageFileExtension(*jpeg), str("jpg"));
  EXPECT_NE(jpegOutput.find("Saving as JPEG (no transparency): "), std::string::npos);
  EXPECT_EQ(QImage::fromData(*jpeg).size(), QSize(12, 8));  // never resized
}

TEST(StoredImage, ANullImageYieldsNothingAndOnlyTheFailureLine) {
  testing::internal::CaptureStdout();
  EXPECT_FALSE(StoredImage::compressedImageData(QImage()).has_value());
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(output, "🔍 [COMPRESSION] No image to compress\n");
}
