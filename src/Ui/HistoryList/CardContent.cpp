// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/CardContent.h"

#include <QFileInfo>
#include <QMimeDatabase>

#include "Base/ImageKind.h"
#include "Ui/HistoryList/CardFileStack.h"

namespace CardContent {

bool conformsToImageType(const QUrl& url) {
  if (!url.isLocalFile() || url.toLocalFile().isEmpty()) return false;
  const QFileInfo info(url.toLocalFile());
  if (!info.isFile()) return false;
  static const QMimeDatabase database;
  return database.mimeTypeForFile(info).name().startsWith(QLatin1String("image/"));
}

bool conformsToImageTypeByName(const QUrl& url) {
  if (!url.isLocalFile() || url.toLocalFile().isEmpty()) return false;
  static const QMimeDatabase database;
  return database.mimeTypeForFile(url.toLocalFile(), QMimeDatabase::MatchExtension)
      .name()
      .startsWith(QLatin1String("image/"));
}

bool isFileStack(const ClipboardItem& item) {
  return item.fileURLs() && item.fileURLs()->size() >= 2 && !item.hasOriginalImageData() &&
         !(item.images() && !item.images()->isEmpty());
}

bool shouldDisplayAsImage(const ClipboardItem& item, const ImageTypeProbe& probe) {
  const bool hasImages = item.images() && !item.images()->isEmpty();
  if (!item.isObjectCopy() && item.hasText() && !item.isFile() && !item.cachedIsSingleURL() &&
      !hasImages)
    return false;
  // The item model counts several files as an image whatever they hold; the card shows them as
  // the stack of files, which draws the pictures among them itself.
  if (isFileStack(item)) return false;
  // An image item, or one that carries several images.
  if (item.isImage() || (item.images() && item.images()->size() > 1)) return true;
  if (!item.fileURL()) return false;
  if (probe && probe(*item.fileURL())) return true;
  const QString name = item.filename().value_or(QFileInfo(item.fileURL()->path()).fileName());
  return ImageKind::fileExtensions().contains(QFileInfo(name).suffix().toLower());
}

Kind kind(const ClipboardItem& item, const Inputs& in, const ImageTypeProbe& probe) {
  if (item.isObjectCopy()) return Kind::objectCopy;
  const bool noImageData = !item.hasOriginalImageData();
  if (in.fileMissing && !in.fileAvailable && noImageData && !in.hasDisplayImage)
    return Kind::missingFile;
  if (shouldDisplayAsImage(item, probe)) {
    if (in.hasDisplayImage) return Kind::image;
    if (in.fileMissing && noImageData) return Kind::missingFile;
    return Kind::imagePlaceholder;
  }
  if (item.isAudioFile() && item.fileURL()) return Kind::audio;
  if (item.hasText()) return Kind::text;
  if (item.fileURLs() && item.fileURLs()->size() > 1) return Kind::multipleFiles;
  // One file, also when the item holds it as a one-element list.
  if (item.isFile() && singleFileURL(item)) return Kind::singleFile;
  return Kind::unknown;
}

std::optional<QUrl> singleFileURL(const ClipboardItem& item) {
  if (item.fileURL()) return item.fileURL();
  if (item.fileURLs() && item.fileURLs()->size() == 1) return item.fileURLs()->first();
  return std::nullopt;
}

bool fills(const ClipboardItem& item, bool displaysAsImage,
           const EnhancedClipboardCardSettings& settings) {
  if (item.hasText() && item.cachedIsSingleURL() && settings.enableLinkPreviews) return true;
  if (item.isAudioFile() || item.isFile()) return true;
  if (item.cachedHexString()) return true;
  return displaysAsImage && settings.imagePreviewFillCard && settings.showImagePreviewInList;
}

RowContentKind rowKind(Kind kind, const ClipboardItem& item) {
  switch (kind) {
    case Kind::objectCopy: return RowContentKind::objectCopy;
    case Kind::missingFile: return RowContentKind::missingFile;
    case Kind::image:
      return item.isVideoFile() ? RowContentKind::videoThumbnail : RowContentKind::imageThumbnail;
    case Kind::imagePlaceholder: return RowContentKind::imageLoading;
    case Kind::audio: return RowContentKind::audio;
    case Kind::text: return RowContentKind::linkOrText;
    case Kind::multipleFiles: return RowContentKind::fileStack;
    case Kind::singleFile: return RowContentKind::singleFile;
    case Kind::unknown: return RowContentKind::unknown;
  }
  return RowContentKind::unknown;
}

}  // namespace CardContent
