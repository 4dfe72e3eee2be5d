#pragma once

#include <QImage>
#include <QList>
#include <QUrl>
#include <optional>

#include "Items/ClipboardItem.h"

class FileShelf;

// What the island remembers of its last presentation, which a pinned island's first collected
// copy puts on the shelf before itself.
struct IslandLastShown {
  std::optional<QList<ClipboardItemPtr>> pasteboardItems;  // lastShownPasteboardItems
  std::optional<QList<QUrl>> fallbackURLs;                 // lastShownFallbackURLs
  std::optional<QImage> initialClipboardImage;             // the image of the last peek
};

// A copy made while the island is pinned joins its shelf instead of opening a new peek: the
// copied files go onto the shelf as "shelf_" copies in the temporary folder (the source itself
// when the copy fails), skipping names already there; the copied picture goes to the shelf's
// images, and to a "clipboard_image_" file when the copy brought no files. An empty shelf first
// receives the content of the last presentation. Text is never collected. The window, its state
// and its size are left alone. Ends by remembering `items` and `fallbackURLs` in `lastShown`.
void autoCollectOntoPinnedShelf(FileShelf& shelf, IslandLastShown& lastShown,
                                const QList<ClipboardItemPtr>& items,
                                const QList<QUrl>& fallbackURLs);
