// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/CopyFeedback.h"

#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "Base/ImageKind.h"

namespace CopyFeedback {

namespace {

QString lastPathComponent(const QUrl& url) {
  return QFileInfo(url.isLocalFile() ? url.toLocalFile() : url.path()).fileName();
}

// Long texts kept in the store are read only when their length is near the copied text's, so a
// copy never reads the whole history from disk; the copy's own item is in memory.
constexpr qsizetype kStoredTextLengthSlack = 256;

// Whether the item has a text that is not empty once trimmed of white space and line breaks and
// that passes `test` (given the trimmed text, valid for the call only).
template <typename Test>
bool trimmedContentPasses(const ClipboardItem& item, qsizetype copiedLength, Test&& test) {
  if (!item.hasText()) return false;
  if (item.isContentInStore() &&
      qAbs(item.contentLength() - copiedLength) > kStoredTextLengthSlack)
    return false;
  const std::optional<QString>& content = item.content();
  if (!content) return false;
  const QStringView text = QStringView(*content).trimmed();
  return !text.isEmpty() && test(text);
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
                                           const QString& trimmedText,
                                           const HistoryDuplicateIndex* index) {
  QList<ClipboardItemPtr> found;
  if (trimmedText.isEmpty()) return found;
  const qsizetype length = trimmedText.size();
  const auto isCopiedText = [&](const ClipboardItem& item) {
    return item.contentLength() >= length &&
           trimmedContentPasses(item, length,
                                [&](QStringView text) { return text == trimmedText; });
  };
  if (index) {
    // The index names every item whose trimmed text may be the copy's: normally the copy's own
    // item alone, right behind the pinned ones, so the walk below stops there.
    std::vector<const ClipboardItem*> matches;
    index->textsTrimmedTo(ClipboardItem::comparisonKeyOf(trimmedText).hash, matches);
    std::erase_if(matches, [&](const ClipboardItem* item) { return !isCopiedText(*item); });
    for (const ClipboardItemPtr& item : items) {
      if (matches.empty()) break;
      const auto at = std::find(matches.begin(), matches.end(), item.get());
      if (at == matches.end()) continue;
      matches.erase(at);
      found.append(item);
      if (found.size() == kMaxTextPreviewItems) break;
    }
  } else {
    for (const ClipboardItemPtr& item : items) {
      if (!item || !isCopiedText(*item)) continue;
      found.append(item);
      if (found.size() == kMaxTextPreviewItems) break;
    }
  }
  if (!found.isEmpty()) return found;
  for (const ClipboardItemPtr& item : items) {
    if (!item) continue;
    if (trimmedContentPasses(*item, length, [&](QStringView text) {
          return trimmedText.startsWith(text) || text.startsWith(trimmedText);
        }))
      return {item};
  }
  return found;
}

ClipboardItemPtr itemForCopiedImage(const QList<ClipboardItemPtr>& items,
                                    const HistoryDuplicateIndex* index) {
  const auto showsPicture = [](const ClipboardItem& item) {
    if (item.hasOriginalImageData() || item.hasPersistedImageData() ||
        (item.images() && !item.images()->isEmpty()))
      return true;
    if (item.fileURL() &&
        ImageKind::fileExtensions().contains(QFileInfo(item.fileURL()->path()).suffix().toLower()))
      return true;
    return item.fileURLs() && item.fileURLs()->size() >= 2;
  };
  // The newest such item is the copy; in a list with pinned items first, the first one may be
  // an older picture. When the unpinned items follow the pinned ones newest first, the first
  // unpinned picture is newer than every one after it: the look ends there.
  const bool newestFirst = index && index->isInSimpleOrder();
  ClipboardItemPtr found;
  for (const ClipboardItemPtr& item : items) {
    if (!item || !showsPicture(*item)) continue;
    if (!found || item->date() > found->date()) found = item;
    if (newestFirst && !item->isPinned()) break;
  }
  return found;
}

}  // namespace CopyFeedback
