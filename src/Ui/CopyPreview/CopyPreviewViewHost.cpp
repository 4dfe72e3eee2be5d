// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/CopyPreviewViewHost.h"

#include <QBuffer>

#include "Platform/Pasteboard.h"
#include "Platform/PasteboardType.h"
#include "Ui/Shelves/FileShelf.h"

namespace CopyPreviewPasteboard {

// Replaces what the general pasteboard holds; both writers go through clear first, so the old
// contents are gone even when nothing is written after it.
bool clear() {
  if (!Pasteboard::hasGeneral()) return false;
  Pasteboard::general().clearContents();
  return true;
}

bool writeFileURLs(const QList<QUrl>& urls, FileShelf* shelf) {
  if (!clear()) return false;
  if (urls.isEmpty()) return true;
  QList<PasteboardItem> items;
  for (const QUrl& url : urls) {
    PasteboardItem item;
    item.setData(PasteboardType::fileURL, url.toEncoded());
    items.append(item);
  }
  const bool written = Pasteboard::general().writeItems(items);
  // Comes after the write, so that files which did not reach the pasteboard are not handed out.
  if (written && shelf) shelf->handOut(urls);
  return written;
}

bool writeImages(const QList<QImage>& images) {
  if (!clear()) return false;
  QList<PasteboardItem> items;
  for (const QImage& image : images) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A picture that is null or cannot be encoded is skipped without failing the rest: of three
    // with one null, two are written.
    if (image.isNull() || !image.save(&buffer, "PNG")) continue;
    PasteboardItem item;
    item.setData(PasteboardType::png, png);
    items.append(item);
  }
  // With no picture left to write, the cleared pasteboard still counts as success.
  if (items.isEmpty()) return true;
  return Pasteboard::general().writeItems(items);
}

}  // namespace CopyPreviewPasteboard
