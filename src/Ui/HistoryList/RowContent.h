// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <optional>

#include "Items/ClipboardItem.h"

// What the normal (not minimal) row shows for an item, tested in this order.
enum class RowContentKind {
  objectCopy,
  missingFile,
  multipleImages,
  videoThumbnail,
  imageThumbnail,
  imageLoading,
  audio,
  videoFile,
  fileStack,
  singleFile,
  unknown,
  linkOrText,
};
// `hasThumbnail`: a decoded thumbnail of the item is at hand.
RowContentKind rowContentKind(const ClipboardItem& item, bool hasThumbnail);
// The same with the item's files as last checked: `fileMissing` some file is gone,
// `fileAvailable` some file is there.
RowContentKind rowContentKind(const ClipboardItem& item, bool hasThumbnail, bool fileMissing,
                              bool fileAvailable);

// The small glyph of a minimal row that says what the item is.
enum class MinimalGlyph { none, objectCopy, link, colourSwatch, video, photo, audio, files, file };

// The one-line texts of the minimal row.
namespace MinimalRowText {
// An image with no text of its own (its title is a name, its glyph a photo or thumbnail).
bool isImageLike(const ClipboardItem& item);
MinimalGlyph glyph(const ClipboardItem& item);
// The colour of a colour-code item, when its text parses as one.
std::optional<QColor> swatchColour(const ClipboardItem& item);
// "now", "5m", "3h", else the short date.
QString relativeCopyTimeText(const QDateTime& date, const QDateTime& now);
// The item's size ("12 KB"): formatted once and kept on the item; while scrolling only the
// kept text (none when not formatted yet).
std::optional<QString> formattedSizeText(ClipboardItem& item, bool isScrolling);
QString imageDisplayName(const ClipboardItem& item);
QString imageSummaryText(ClipboardItem& item, bool isScrolling);
// The title outside scrolling, and the cheaper one while the list scrolls. A concealed item's
// title never shows its content.
QString fullSummaryText(ClipboardItem& item);
QString quickSummaryText(ClipboardItem& item);
}  // namespace MinimalRowText
