// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

// Encoding of images for the store and recognition of stored image bytes by their signatures.
// The functions are pure and safe on any thread.
class StoredImage {
 public:
  // Lossless PNG when the image has an alpha channel (even if every pixel is opaque), JPEG at
  // quality 85 otherwise. The pixels are encoded as they are, never resized. Prints its
  // "[COMPRESSION]" lines to standard output. Absent for a null image or a failed encoding.
  static std::optional<QByteArray> compressedImageData(const QImage& image);

  // The name of the image format the bytes begin with the signature of (ImageKind's table):
  // "png", "jpg", "gif", "heic" (also the other HEIF brands), "tiff", ...; absent when none
  // matches. HEIC/HEIF bytes are recognised although no decoder for them is installed: such images
  // are kept as bytes.
  static std::optional<QString> detectImageFileExtension(const QByteArray& data);
  // The format name an item keeps for its image bytes: detectImageFileExtension's, else the name
  // Qt's image reader gives them, else "unknown".
  static QString formatName(const QByteArray& data);
};
