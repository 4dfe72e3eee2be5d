#include "Ui/Island/IslandAutoCollect.h"

#include <cstdio>

#include "Ui/Shelves/FileShelf.h"
#include "Ui/Shelves/ShelfTemporaryFiles.h"

namespace {
void say(const QString& line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

QString names(const QList<QUrl>& urls) {
  QStringList list;
  for (const QUrl& url : urls) list.append(url.fileName());
  return QLatin1Char('[') + list.join(QStringLiteral(", ")) + QLatin1Char(']');
}

bool onShelfByName(const QList<QUrl>& shelf, const QUrl& url) {
  const QString name = url.fileName();
  for (const QUrl& entry : shelf)
    if (entry.fileName() == name) return true;
  return false;
}

// Copies `url` into the temporary folder and appends the copy (or `url` itself when the copy
// fails); returns the copy's error, empty on success.
QString copyOntoShelf(QList<QUrl>& items, const QUrl& url) {
  const auto copy = ShelfTemporaryFiles::copyToShelf(url);
  items.append(copy.url.value_or(url));
  return copy.url ? QString() : copy.error;
}

void writeImageFile(QList<QUrl>& items, const QImage& image, const QString& successLine,
                    const QString& failureLine) {
  const auto written =
      ShelfTemporaryFiles::writeImagePng(image, ShelfTemporaryFiles::kClipboardImagePrefix);
  if (written.url) {
    items.append(*written.url);
    say(successLine + written.url->fileName());
  } else if (!written.error.isEmpty()) {
    say(failureLine + written.error);
  }
}

QList<QUrl> urlsOf(const ClipboardItemPtr& item) {
  if (!item) return {};
  if (item->fileURL()) return {*item->fileURL()};
  return item->fileURLs().value_or(QList<QUrl>{});
}
}  // namespace

void autoCollectOntoPinnedShelf(FileShelf& shelf, IslandLastShown& lastShown,
                                const QList<ClipboardItemPtr>& items,
                                const QList<QUrl>& fallbackURLs) {
  const QString island = QStringLiteral("🏝️ [DYNAMIC ISLAND DEBUG] ");
  const QString files = QStringLiteral("📁 [FILE SHELF DEBUG] ");
  say(island + "Window is pinned (auto-collect mode) - appending to shelf");

  QList<QUrl> shelfItems = shelf.shelfItems();
  QList<QImage> shelfImages = shelf.shelfImages();

  if (shelfItems.isEmpty() && shelfImages.isEmpty()) {
    say(island + "Shelf is empty - adding original pinned content first");
    if (lastShown.initialClipboardImage && !lastShown.initialClipboardImage->isNull()) {
      shelfImages.append(*lastShown.initialClipboardImage);
      say(island + "Added original initialClipboardImage to shelf");
      writeImageFile(shelfItems, *lastShown.initialClipboardImage,
                     island + "Created temp file for original image: ",
                     island + "Failed to create temp file for original image: ");
    }
    bool addedFromItems = false;
    for (const ClipboardItemPtr& item : lastShown.pasteboardItems.value_or(QList<ClipboardItemPtr>{})) {
      for (const QUrl& url : urlsOf(item)) {
        if (onShelfByName(shelfItems, url)) continue;
        const QString error = copyOntoShelf(shelfItems, url);
        say(island + (error.isEmpty() ? "Copied original file to temp: "
                                      : "Added original file URL (copy failed): ") +
            url.fileName());
        addedFromItems = true;
      }
    }
    if (!addedFromItems) {
      for (const QUrl& url : lastShown.fallbackURLs.value_or(QList<QUrl>{})) {
        if (onShelfByName(shelfItems, url)) continue;
        const QString error = copyOntoShelf(shelfItems, url);
        say(island + (error.isEmpty() ? "Copied fallback file to temp: "
                                      : "Added fallback URL (copy failed): ") +
            url.fileName());
      }
    }
  }

  const ClipboardItemPtr primary = items.isEmpty() ? nullptr : items.first();
  say(files + "Auto-collect resolving URLs...");
  say(files + "  fallbackURLs: " + names(fallbackURLs));
  say(files + "  items.count: " + QString::number(items.size()));
  say(files + "  items.first?.fileURL: " +
      (primary && primary->fileURL() ? primary->fileURL()->fileName() : QStringLiteral("nil")));
  say(files + "  items.first?.fileURLs: " +
      names(primary ? primary->fileURLs().value_or(QList<QUrl>{}) : QList<QUrl>{}));
  const QImage primaryImage = primary ? primary->image() : QImage();
  say(files + "  items.first?.image: " + (primaryImage.isNull() ? "no" : "yes"));

  QList<QUrl> newURLs;
  if (!fallbackURLs.isEmpty()) {
    newURLs = fallbackURLs;
    say(files + "  → Using fallbackURLs");
  } else if (primary && primary->fileURL()) {
    newURLs = {*primary->fileURL()};
    say(files + "  → Using items.first.fileURL");
  } else if (primary && primary->fileURLs()) {
    newURLs = *primary->fileURLs();
    say(files + "  → Using items.first.fileURLs");
  } else {
    say(files + "  → No file URLs found!");
  }
  say(files + "Current shelfItems: " + names(shelfItems));
  say(files + "New file URLs to add: " + names(newURLs));

  int added = 0;
  for (const QUrl& url : newURLs) {
    if (onShelfByName(shelfItems, url)) {
      say(files + "  ⏭️ Skipped duplicate: " + url.fileName());
      continue;
    }
    const QString error = copyOntoShelf(shelfItems, url);
    if (error.isEmpty()) say(files + "  ✅ Copied to temp: " + url.fileName());
    else say(files + "  ⚠️ Copy failed (" + error + "), using original URL: " + url.fileName());
    ++added;
  }
  if (added > 0) {
    say(island + QStringLiteral("Auto-added %1 file(s) to shelf (total: %2)")
                     .arg(added)
                     .arg(shelfItems.size()));
  } else {
    say(files + "  ⚠️ No new files added (duplicates or empty)");
  }

  const QString created = island + "Created temp file for auto-collected image: ";
  const QString failed = island + "Failed to create temp file for image: ";
  if (!primaryImage.isNull()) {
    shelfImages.append(primaryImage);
    say(island + QStringLiteral("Auto-added image to shelf (total: %1)").arg(shelfImages.size()));
    if (newURLs.isEmpty()) writeImageFile(shelfItems, primaryImage, created, failed);
  } else if (primary && primary->images() && !primary->images()->isEmpty()) {
    const QList<QImage>& images = *primary->images();
    shelfImages.append(images);
    say(island + QStringLiteral("Auto-added %1 images to shelf (total: %2)")
                     .arg(images.size())
                     .arg(shelfImages.size()));
    if (newURLs.isEmpty())
      for (const QImage& image : images) writeImageFile(shelfItems, image, created, failed);
  }

  shelf.setShelfImages(shelfImages);
  shelf.setShelfItems(shelfItems);
  lastShown.pasteboardItems = items;
  lastShown.fallbackURLs = fallbackURLs;
  say(island + "Auto-collect complete - window unchanged, shelf updated");
}
