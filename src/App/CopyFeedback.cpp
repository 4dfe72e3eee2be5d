#include "App/CopyFeedback.h"

#include <QFileInfo>

namespace CopyFeedback {

namespace {

QString lastPathComponent(const QUrl& url) {
  return QFileInfo(url.isLocalFile() ? url.toLocalFile() : url.path()).fileName();
}

// Long texts kept in the store are read only when their length is near the copied text's, so a
// copy never reads the whole history from disk; the copy's own item is in memory.
constexpr qsizetype kStoredTextLengthSlack = 256;

std::optional<QString> trimmedContent(const ClipboardItem& item, qsizetype copiedLength) {
  if (!item.hasText()) return std::nullopt;
  if (item.isContentInStore() &&
      qAbs(item.contentLength() - copiedLength) > kStoredTextLengthSlack)
    return std::nullopt;
  const std::optional<QString>& content = item.content();
  if (!content) return std::nullopt;
  QString text = content->trimmed();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

}  // namespace

namespace {

bool holdsCopiedFile(const ClipboardItem& item, const QUrl& url) {
  return (item.fileURL() && *item.fileURL() == url) ||
         (item.fileURLs() && item.fileURLs()->contains(url));
}

bool holdsFileNamed(const ClipboardItem& item, const QString& name) {
  if (name.isEmpty()) return false;
  if (item.fileURL() && lastPathComponent(*item.fileURL()) == name) return true;
  if (item.fileURLs())
    for (const QUrl& each : *item.fileURLs())
      if (lastPathComponent(each) == name) return true;
  return false;
}

}  // namespace

bool itemMatchesCopiedFile(const ClipboardItem& item, const QUrl& url) {
  return holdsCopiedFile(item, url) || holdsFileNamed(item, lastPathComponent(url));
}

ClipboardItemPtr itemForCopiedFiles(const QList<ClipboardItemPtr>& items, const QList<QUrl>& urls) {
  if (urls.isEmpty()) return nullptr;
  if (urls.size() > 1) {
    for (const ClipboardItemPtr& item : items)
      if (item && item->fileURLs() && *item->fileURLs() == urls) return item;
    return nullptr;
  }
  // The copied file itself before another of the same name: an older item (a pinned one may
  // stand first) must not take the copy's place.
  const QUrl& url = urls.first();
  for (const ClipboardItemPtr& item : items)
    if (item && holdsCopiedFile(*item, url)) return item;
  const QString name = lastPathComponent(url);
  for (const ClipboardItemPtr& item : items)
    if (item && holdsFileNamed(*item, name)) return item;
  return nullptr;
}

QList<ClipboardItemPtr> itemsForCopiedText(const QList<ClipboardItemPtr>& items,
                                           const QString& trimmedText) {
  QList<ClipboardItemPtr> found;
  if (trimmedText.isEmpty()) return found;
  for (const ClipboardItemPtr& item : items) {
    if (!item || item->contentLength() < trimmedText.size()) continue;
    const std::optional<QString> text = trimmedContent(*item, trimmedText.size());
    if (text && *text == trimmedText) {
      found.append(item);
      if (found.size() == kMaxTextPreviewItems) return found;
    }
  }
  if (!found.isEmpty()) return found;
  for (const ClipboardItemPtr& item : items) {
    if (!item) continue;
    const std::optional<QString> text = trimmedContent(*item, trimmedText.size());
    if (text && (trimmedText.startsWith(*text) || text->startsWith(trimmedText))) return {item};
  }
  return found;
}

ClipboardItemPtr itemForCopiedImage(const QList<ClipboardItemPtr>& items) {
  static const QStringList kImageExtensions = {
      QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("gif"),
      QStringLiteral("tiff"), QStringLiteral("tif"),  QStringLiteral("bmp"),  QStringLiteral("heic"),
      QStringLiteral("heif"), QStringLiteral("webp"), QStringLiteral("avif"), QStringLiteral("icns")};
  const auto showsPicture = [](const ClipboardItem& item) {
    if (item.hasOriginalImageData() || item.hasPersistedImageData() ||
        (item.images() && !item.images()->isEmpty()))
      return true;
    if (item.fileURL() &&
        kImageExtensions.contains(QFileInfo(item.fileURL()->path()).suffix().toLower()))
      return true;
    return item.fileURLs() && item.fileURLs()->size() >= 2;
  };
  // The newest such item is the copy; in a list with pinned items first, the first one may be
  // an older picture.
  ClipboardItemPtr found;
  for (const ClipboardItemPtr& item : items)
    if (item && showsPicture(*item) && (!found || item->date() > found->date())) found = item;
  return found;
}

}  // namespace CopyFeedback
