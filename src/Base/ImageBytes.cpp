// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/ImageBytes.h"

#include <QBuffer>
#include <QImageReader>

namespace ImageBytes {

QByteArray formatOf(const QByteArray& head) {
  const auto startsWith = [&](const char* signature, qsizetype length, qsizetype at = 0) {
    return head.size() >= at + length && head.mid(at, length) == QByteArray(signature, length);
  };
  if (startsWith("\x89PNG\r\n\x1a\n", 8)) return QByteArrayLiteral("png");
  if (startsWith("\xff\xd8\xff", 3)) return QByteArrayLiteral("jpeg");
  if (startsWith("GIF87a", 6) || startsWith("GIF89a", 6)) return QByteArrayLiteral("gif");
  if (startsWith("RIFF", 4) && startsWith("WEBP", 4, 8)) return QByteArrayLiteral("webp");
  if (startsWith("II*\0", 4) || startsWith("MM\0*", 4)) return QByteArrayLiteral("tiff");
  // "BM", the file's size, then two reserved words that are zero.
  if (startsWith("BM", 2) && startsWith("\0\0\0\0", 4, 6)) return QByteArrayLiteral("bmp");
  return {};
}

void readAsSignatureSays(QImageReader& reader) {
  QIODevice* device = reader.device();
  if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly))) return;
  const QByteArray format = formatOf(device->peek(12));
  if (format.isEmpty()) return;
  reader.setFormat(format);
  reader.setAutoDetectImageFormat(false);
}

QImage decode(const QByteArray& bytes) {
  QByteArray data = bytes;
  QBuffer buffer(&data);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  QImageReader reader(&buffer);
  readAsSignatureSays(reader);
  return reader.read();
}

}  // namespace ImageBytes
