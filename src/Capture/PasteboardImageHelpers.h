// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "Items/ClipboardItem.h"

class Pasteboard;

// The image helpers the pasteboard readers share.
namespace PasteboardImageHelpers {

// The sum of the stored representations of one copy may not pass this (50 MB).
inline constexpr qint64 kRepresentationLimit = 52428800;

// The best image bytes on the pasteboard: the first item holding any preferred type wins (item
// order before type order), then the pasteboard's own TIFF, then PNG.
std::optional<QByteArray> extractBestImageData(Pasteboard& pasteboard);
// The bytes are an image Qt can read whose decoded pixels fit the image reader's allocation limit:
// judged from the header where the format gives its size there (PNG, JPEG, GIF, TIFF, BMP, ...),
// so a large image is not decoded for the question; other formats are decoded.
bool isDecodableImage(const QByteArray& data);
// The representations of the first item (our own metadata type left out), within the limit:
// one that would pass it is skipped and later, smaller ones are still kept.
PasteboardRepresentations capturePasteboardRepresentations(Pasteboard& pasteboard);
// The item holding a text and an image together (built, not added).
ClipboardItemPtr makeTextImageItem(Pasteboard& pasteboard, const QString& text,
                                   const QByteArray& imageData, const QString& imageFormat,
                                   const std::optional<QString>& sourceBundleIdentifier,
                                   bool isConcealed);

}  // namespace PasteboardImageHelpers
