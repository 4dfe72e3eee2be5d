// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/ImageBytes.h"

#include <QBuffer>
#include <QImageReader>

#include "Base/ImageKind.h"

namespace ImageBytes {

QByteArray formatOf(const QByteArray& head) {
  // A kind can be recognised and still have an empty readerFormat (HEIC, AVIF), which callers
  // cannot tell from unknown bytes.
  const ImageKind::Kind* kind = ImageKind::sniff(head);
  return kind ? kind->readerFormat : QByteArray();
}

void readAsSignatureSays(QImageReader& reader) {
  QIODevice* device = reader.device();
  if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly))) return;
  // Peeking leaves the read position unmoved for the reader; 12 bytes reach the end of the longest
  // signatures, such as "WEBP" at offset 8 (8 + 4).
  const QByteArray format = formatOf(device->peek(12));
  if (format.isEmpty()) return;
  reader.setFormat(format);
  reader.setAutoDetectImageFormat(false);
}

QImage decode(const QByteArray& bytes) {
  // QBuffer needs a non-const array; this implicitly shared copy duplicates no bytes.
  QByteArray data = bytes;
  QBuffer buffer(&data);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  QImageReader reader(&buffer);
  readAsSignatureSays(reader);
  return reader.read();
}

}  // namespace ImageBytes
