// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPointer>
#include <QUrl>

class QDropEvent;
class QMimeData;
class QWidget;
class CopyPreviewViewHost;

// Drops onto the copy preview: what a drag from another program brings becomes shelf entries. Local
// files join the shelf as they are; a picture that comes as image data (not as a file) joins the
// shelf's images at once and, shortly after, as a "dropped_image_<UUID>.png" file in the
// temporary folder (written off the main thread). Links, text and other data add nothing. All
// changes of the shelf happen on the main thread; work whose copy preview is gone does nothing.
namespace CopyPreviewDrops {

// The MIME types the copy preview takes drops of.
bool acceptsDrop(const QMimeData* mime);

// Adds one dropped file to the shelf on the main thread: nothing when the copy preview is gone or the
// same URL is on the shelf already; otherwise the URL, and its picture (the file read as an
// image, else its icon) to the shelf's images.
void appendDroppedFileToShelf(QPointer<CopyPreviewViewHost> host, const QUrl& url);

// Loads everything of `mime` onto the shelf as described above.
void loadDroppedItems(const QMimeData* mime, QPointer<CopyPreviewViewHost> host);

// Writes `image` as "<prefix><UUID>.png" off the main thread, then appends the file's URL to the
// shelf's files on the main thread (when the copy preview still exists).
void writeImageInBackground(const QImage& image, const QString& prefix,
                            QPointer<CopyPreviewViewHost> host);

// Whether the drag of `event` started in the copy preview's own window (such drops are refused).
bool isOwnDrag(const QDropEvent* event, const QWidget* target);

// The picture shown for a shelf file: the file read as an image, else the icon of its type.
QImage shelfThumbnail(const QUrl& url);

}  // namespace CopyPreviewDrops
