// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkPreview/LinkPreviewImageEncoding.h"

#include <QBuffer>
#include <QImageWriter>
#include <QStringView>
#include <QUuid>
#include <algorithm>
#include <cmath>

#include "Base/SHA256Digest.h"

// Turns link texts into file-name stems and images into bounded PNG bytes, keeping no state
// between calls. The validity test comes before the hash because toUtf8() replaces a lone
// surrogate, so two different broken texts could otherwise end up with the same stem.
QString hashedKeyForString(const QString& text) {
  if (!QStringView(text).isValidUtf16())
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
  return SHA256Digest::hexDigestOf(text.toUtf8());
}

QImage downscaleImageIfNeeded(const QImage& image) {
  const int w = image.width();
  const int h = image.height();
  const int longer = std::max(w, h);
  if (w <= 0 || h <= 0 || longer <= LinkPreviewImageEncoding::kMaxPreviewSide) return image;
  // 1280 x 800 gives scale 0.5 and 640 x 400. 5000 x 2 gives a height of 0.256, which rounds to 0
  // and is lifted to 1.
  const double scale = double(LinkPreviewImageEncoding::kMaxPreviewSide) / double(longer);
  const int newWidth = std::max(1, int(std::lround(w * scale)));
  const int newHeight = std::max(1, int(std::lround(h * scale)));
  return image.scaled(newWidth, newHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::optional<QByteArray> pngData(const QImage& image) {
  if (image.isNull()) return std::nullopt;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image) || bytes.isEmpty()) return std::nullopt;
  return bytes;
}
