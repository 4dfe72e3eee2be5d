// SPDX-License-Identifier: GPL-3.0-or-later
#include "Items/StoredImage.h"

#include <QBuffer>
#include <QImageWriter>
#include <cstdio>

#include "Diagnostics/DebugLog.h"

namespace {

bool startsWith(const QByteArray& data, std::initializer_list<unsigned char> bytes,
                qsizetype offset = 0) {
  if (data.size() < offset + static_cast<qsizetype>(bytes.size())) return false;
  qsizetype i = offset;
  for (unsigned char b : bytes) {
    if (static_cast<unsigned char>(data[i++]) != b) return false;
  }
  return true;
}

QByteArray encode(const QImage& image, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (quality >= 0) writer.setQuality(quality);
  if (!writer.write(image)) return {};
  return bytes;
}

// ASCII reading of bytes, lower-cased; empty when a byte is not ASCII.
QString asciiLower(const QByteArray& bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) > 0x7F) return {};
  }
  return QString::fromLatin1(bytes).toLower();
}

}  // namespace

std::optional<QByteArray> StoredImage::compressedImageData(const QImage& image) {
  if (image.isNull()) {
    DebugLog::console(QStringLiteral("🔍 [COMPRESSION] No image to compress"));
    return std::nullopt;
  }
  const bool hasAlpha = image.hasAlphaChannel();
  const qreal ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
  DebugLog::console(QStringLiteral("🔍 [COMPRESSION] Image size: (%1, %2), hasAlpha: %3")
                        .arg(QString::number(image.width() / ratio, 'f', 1),
                             QString::number(image.height() / ratio, 'f', 1),
                             hasAlpha ? QStringLiteral("true") : QStringLiteral("false")));

  const QByteArray bytes = hasAlpha ? encode(image, "png", -1) : encode(image, "jpeg", 85);
  const qint64 count = bytes.size();
  DebugLog::console(
      QStringLiteral("%1%2 bytes (%3MB)")
          .arg(hasAlpha ? QStringLiteral("🔍 [COMPRESSION] Saving as PNG (preserving "
                                         "transparency): ")
                        : QStringLiteral("🔍 [COMPRESSION] Saving as JPEG (no transparency): "))
          .arg(count)
          .arg(count / 1048576));
  if (bytes.isEmpty()) return std::nullopt;
  return bytes;
}

std::optional<QString> StoredImage::detectStoredImageFormat(const QByteArray& data) {
  if (data.size() < 3) return std::nullopt;
  if (startsWith(data, {0x47, 0x49, 0x46})) return QStringLiteral("gif");
  if (startsWith(data, {0x89, 0x50, 0x4E})) return QStringLiteral("png");
  if (startsWith(data, {0xFF, 0xD8, 0xFF})) return QStringLiteral("jpg");
  return std::nullopt;
}

std::optional<QString> StoredImage::detectImageFileExtension(const QByteArray& data) {
  if (data.size() < 8) return std::nullopt;
  if (startsWith(data, {0x47, 0x49, 0x46, 0x38})) return QStringLiteral("gif");
  if (startsWith(data, {0x52, 0x49, 0x46, 0x46}) && data.size() >= 12 &&
      startsWith(data, {0x57, 0x45, 0x42, 0x50}, 8))
    return QStringLiteral("webp");
  if (startsWith(data, {0x89, 0x50, 0x4E, 0x47})) return QStringLiteral("png");
  if (startsWith(data, {0xFF, 0xD8, 0xFF})) return QStringLiteral("jpg");
  if (data.size() >= 12 && startsWith(data, {0x66, 0x74, 0x79, 0x70}, 4)) {
    const QString brand = asciiLower(data.mid(8, 4));
    if (brand.startsWith(QLatin1String("heic")) || brand.startsWith(QLatin1String("heif")) ||
        brand.startsWith(QLatin1String("mif1")))
      return QStringLiteral("heic");
  }
  if (startsWith(data, {0x42, 0x4D})) return QStringLiteral("bmp");
  if (startsWith(data, {0x49, 0x49, 0x2A, 0x00}) || startsWith(data, {0x4D, 0x4D, 0x00, 0x2A}))
    return QStringLiteral("tiff");
  if (startsWith(data, {0x69, 0x63, 0x6E, 0x73})) return QStringLiteral("icns");
  return std::nullopt;
}
