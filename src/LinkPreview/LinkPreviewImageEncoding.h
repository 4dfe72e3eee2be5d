// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

// Cache keys and image bounds of link-preview images. Stateless; any thread.
namespace LinkPreviewImageEncoding {
// The longest side, in pixels, of an image kept by the preview image cache.
inline constexpr int kMaxPreviewSide = 640;
}  // namespace LinkPreviewImageEncoding

// The file-name stem of a cached preview image: the SHA-256 of the text's UTF-8 bytes as 64
// lower-case hexadecimal digits. A text that is not valid UTF-16 (a lone surrogate) cannot be
// encoded without loss and gets a fresh random UUID text instead, so nothing is found under it.
QString hashedKeyForString(const QString& text);

// The image bounded to 640 pixels on its longer side. An image that already fits, or that is
// empty, is returned as it is (the same shared data). The new sides are rounded to whole
// pixels, at least 1.
QImage downscaleImageIfNeeded(const QImage& image);

// The image as PNG bytes; absent when the image is null or cannot be encoded.
std::optional<QByteArray> pngData(const QImage& image);
