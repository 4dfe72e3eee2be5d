// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/CopyPreviewDrops.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>
#include <QThreadPool>

#include "Base/Dispatch.h"
#include "Base/ImageBytes.h"
#include "Ui/CopyPreview/CopyPreviewViewHost.h"
#include "Ui/Shelves/FileShelf.h"
#include "Ui/Shelves/ShelfTemporaryFiles.h"

namespace CopyPreviewDrops {

namespace {
// Web links and URLs with an empty path are left out; a null mime or one without URLs gives an
// empty list.
QList<QUrl> localFiles(const QMimeData* mime) {
  QList<QUrl> files;
  if (!mime || !mime->hasUrls()) return files;
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile() && !url.toLocalFile().isEmpty()) files.append(url);
  return files;
}

// Null when there is no image data or it can't be converted to a QImage.
QImage droppedImage(const QMimeData* mime) {
  if (!mime || !mime->hasImage()) return {};
  return qvariant_cast<QImage>(mime->imageData());
}
}  // namespace

// source() is null for a drag from another program, which makes this false. Windows are compared,
// not widgets, so a drag between two widgets of one window counts as its own.
bool isOwnDrag(const QDropEvent* event, const QWidget* target) {
  const auto* source = qobject_cast<const QWidget*>(event->source());
  return source && target && source->window() == target->window();
}

bool acceptsDrop(const QMimeData* mime) {
  return !localFiles(mime).isEmpty() || !droppedImage(mime).isNull();
}

QImage shelfThumbnail(const QUrl& url) {
  const QString path = url.toLocalFile();
  QImageReader reader(path);
  ImageBytes::readAsSignatureSays(reader);
  reader.setAutoTransform(true);
  if (reader.canRead()) {
    const QSize size = reader.size();
    // Set before read() so that a large picture is scaled while loading: 2048 x 1024 becomes 512 x
    // 256. The box is square, so a picture that auto-transform turns on its side still fits.
    if (size.isValid() && (size.width() > 512 || size.height() > 512))
      reader.setScaledSize(size.scaled(512, 512, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (!image.isNull()) return image;
  }
  return QFileIconProvider().icon(QFileInfo(path)).pixmap(128, 128).toImage();
}

void appendDroppedFileToShelf(QPointer<CopyPreviewViewHost> host, const QUrl& url) {
  Dispatch::mainAsync([host, url] {
    if (!host || !host->shelf()) return;
    FileShelf& shelf = *host->shelf();
    // Tested when the queued work runs, so a URL dropped twice in one drag is caught as well.
    // Returning here also keeps its picture from being added twice.
    if (shelf.shelfItems().contains(url)) return;
    QList<QUrl> items = shelf.shelfItems();
    items.append(url);
    shelf.setShelfItems(items);
    QList<QImage> images = shelf.shelfImages();
    images.append(shelfThumbnail(url));
    shelf.setShelfImages(images);
  });
}

void writeImageInBackground(const QImage& image, const QString& prefix,
                            QPointer<CopyPreviewViewHost> host) {
  // The worker just passes host along; it is tested on the main thread, where the shelf is used.
  QThreadPool::globalInstance()->start([image, prefix, host] {
    const auto written = ShelfTemporaryFiles::writeImagePng(image, prefix);
    // Without a written file no URL is added to the shelf.
    if (!written.url) return;
    const QUrl url = *written.url;
    Dispatch::mainAsync([host, url] {
      if (!host || !host->shelf()) return;
      QList<QUrl> items = host->shelf()->shelfItems();
      items.append(url);
      host->shelf()->setShelfItems(items);
    });
  });
}

void loadDroppedItems(const QMimeData* mime, QPointer<CopyPreviewViewHost> host) {
  const QList<QUrl> files = localFiles(mime);
  for (const QUrl& url : files) appendDroppedFileToShelf(host, url);
  // Files win: a drag that brings both files and image data adds the files alone, so the same
  // picture doesn't arrive twice.
  if (!files.isEmpty()) return;
  const QImage image = droppedImage(mime);
  if (image.isNull()) return;
  // The picture reaches the images before its file reaches the files: the main queue runs in
  // order and the file's append is queued only after the write.
  Dispatch::mainAsync([host, image] {
    if (!host || !host->shelf()) return;
    QList<QImage> images = host->shelf()->shelfImages();
    images.append(image);
    host->shelf()->setShelfImages(images);
  });
  writeImageInBackground(image, ShelfTemporaryFiles::kDroppedImagePrefix, host);
}

}  // namespace CopyPreviewDrops
