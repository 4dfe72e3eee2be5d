// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>
#include <functional>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Ui/HistoryList/RowContent.h"
#include "Ui/Kit/EnhancedClipboardCardSettings.h"

// What fills a card's content area, chosen by a fixed order of tests on its item: an object
// copy first, then a missing file, a picture (or its placeholder), an audio file, text, several
// files, one file, and else "Unknown content type".
namespace CardContent {

enum class Kind {
  objectCopy,
  missingFile,
  image,
  imagePlaceholder,
  audio,
  text,
  multipleFiles,
  singleFile,
  unknown,
};

// Whether a local file's own type (by its name, else its first bytes) is an image type.
using ImageTypeProbe = std::function<bool(const QUrl&)>;
bool conformsToImageType(const QUrl& url);
// The same by the name alone: the file is neither opened nor looked up.
bool conformsToImageTypeByName(const QUrl& url);

// Whether the item is shown as a picture: a text item only when it carries images; an image by
// its data; else a file whose type or name (one of the image suffixes, any case) says image.
bool shouldDisplayAsImage(const ClipboardItem& item, const ImageTypeProbe& probe);

struct Inputs {
  // A decoded picture of the item is at hand (the card's, or the thumbnail cache's).
  bool hasDisplayImage = false;
  // As last checked: some file of the item is gone, some file is there.
  bool fileMissing = false;
  bool fileAvailable = false;
};
Kind kind(const ClipboardItem& item, const Inputs& inputs, const ImageTypeProbe& probe);
// The file a single-file card shows: the item's file, else the only one of its list.
std::optional<QUrl> singleFileURL(const ClipboardItem& item);

// Whether the content fills the card (no padding): a single link with previews on, an audio
// file, a file, a colour code, a picture with previews that fill the card.
bool fills(const ClipboardItem& item, bool displaysAsImage,
           const EnhancedClipboardCardSettings& settings);

// The row painter that draws each kind.
RowContentKind rowKind(Kind kind, const ClipboardItem& item);

// The localization key of the fallback text.
inline const char* const kUnknownContentKey = "Unknown content type";

}  // namespace CardContent
