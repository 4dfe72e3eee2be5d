// SPDX-License-Identifier: GPL-3.0-or-later
#include "Items/StoredImage.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <cstdio>

#include "Base/ImageKind.h"
#include "Diagnostics/DebugLog.h"

namespace {

// Encodes images for storage and names the format of bytes already held. compressedImageData picks
// PNG or JPEG from the alpha channel and has encode write through a buffer into a byte array; an
// empty array signals failure and becomes an absent result. A negative quality leaves the writer's
// own default in place. formatName tries the signature test first and asks Qt's image reader only
// when no signature matches.
QByteArray encode(const QImage& image, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (quality >= 0) writer.setQuality(quality);
  if (!writer.write(image)) return {};
  return bytes;
}

}  // namespace

std::optional<QByteArray> StoredImage::compressedImageData(const QImage& image) {
  if (image.isNull()) {
    DebugLog::console(QStringLiteral("🔍 [COMPRESSION] No image to compress"));
    return std::nullopt;
  }
  const bool hasAlpha = image.hasAlphaChannel();
  // The ratio serves the log line alone: an image 800 pixels wide at ratio 2 is logged as 400.0,
  // while all 800 pixels are encoded.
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
  // Tested after the log line, so a failed encoding is still logged, with 0 bytes.
  if (bytes.isEmpty()) return std::nullopt;
  return bytes;
}

std::optional<QString> StoredImage::detectImageFileExtension(const QByteArray& data) {
  if (const ImageKind::Kind* kind = ImageKind::sniff(data)) return kind->name;
  return std::nullopt;
}

QString StoredImage::formatName(const QByteArray& data) {
  if (const std::optional<QString> known = detectImageFileExtension(data)) return *known;
  // A format of no signature we know (an icon, a portable pixmap): the reader's own name for it,
  // which costs loading the image plugins to ask them.
  QBuffer buffer;
  // The data must be set before the buffer is opened, because QBuffer ignores setData while open.
  buffer.setData(data);
  if (buffer.open(QIODevice::ReadOnly)) {
    const QByteArray format = QImageReader::imageFormat(&buffer).toLower();
    if (!format.isEmpty()) return QString::fromLatin1(format);
  }
  return QStringLiteral("unknown");
}
