// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/ClipboardItemRowMapping.h"

#include <QCborMap>
#include <QCborValue>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtConcurrent/QtConcurrentMap>
#include <cstdio>

#include "Base/CopiedFile.h"
#include "Base/Dispatch.h"
#include "Base/FileBookmark.h"
#include "Base/ImageBytes.h"
#include "Base/ImageKind.h"
#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/DebugLogger.h"
#include "Diagnostics/LogText.h"
#include "Items/StoredImage.h"
#include "Store/HistoryStore.h"
#include "Store/StoreConnection.h"
#include "Store/StoredLinkPreview.h"

namespace {

using Record = ClipboardItem::Record;

using DebugLog::idText;

// Trailing slashes are dropped first, so /tmp/docs/ gives docs rather than an empty name. The loop
// stops at one character, which keeps the root as a single slash; a text without a slash comes
// back whole.
QString lastPathComponent(const QString& path) {
  QString trimmed = path;
  while (trimmed.size() > 1 && trimmed.endsWith(u'/')) trimmed.chop(1);
  const qsizetype slash = trimmed.lastIndexOf(u'/');
  return slash < 0 || trimmed == QLatin1String("/") ? trimmed : trimmed.mid(slash + 1);
}

// A local URL goes through its file path; for others url.path() leaves out the query and fragment,
// so they cannot end up in the name or its extension.
QString lastPathComponent(const QUrl& url) {
  return lastPathComponent(url.isLocalFile() ? url.toLocalFile() : url.path());
}

// Only the part after the last dot counts: photo.JPG gives jpg and a.tar.gz gives gz. A dot in
// first place marks a hidden file, not an extension, so .png gives an empty string, as does a name
// without a dot.
QString lowerPathExtension(const QUrl& url) {
  const QString name = lastPathComponent(url);
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot <= 0 ? QString() : name.mid(dot + 1).toLower();
}

// The kind test of an item, from its stored fields only (no decoded-image cache).
bool recordIsImage(const Record& r) {
  // imageInStore counts as well: such an item holds no bytes in memory, but its row does.
  if (r.originalImageData() || r.imageInStore) return true;
  // The extension alone decides here; the file is neither opened nor checked for existence.
  if (r.fileURL() && ImageKind::fileExtensions().contains(lowerPathExtension(*r.fileURL())))
    return true;
  // Two or more listed files count as an image without a look at their extensions.
  return r.fileURLs() && r.fileURLs()->size() >= 2;
}

// The item's image, decoded from its stored fields (no cache is written).
QImage recordImage(const Record& r) {
  // Original bytes settle the matter: when they do not decode, that result is returned and the
  // file is not tried.
  if (r.originalImageData()) return ImageBytes::decode(*r.originalImageData());
  // A pdf is not decoded here, and a URL that is not local is not fetched; both end in the null
  // image below, which callers take as no image.
  if (r.fileURL() && lowerPathExtension(*r.fileURL()) != QLatin1String("pdf") &&
      r.fileURL()->isLocalFile()) {
    return CopiedFile::readImage(r.fileURL()->toLocalFile(), CopiedFile::imageLimitBytes());
  }
  return {};
}

// The bytes of an image file named by the item, under the rules of a copied file (a regular
// file, not in a hidden folder, within the file data limit).
std::optional<QByteArray> readWholeFile(const QString& path, QString* error) {
  CopiedFile::Status status;
  // On failure the status is turned into text for the caller's log line. error is then
  // dereferenced without a check, so callers must pass a valid pointer; on success it is left
  // untouched.
  std::optional<QByteArray> bytes = CopiedFile::read(path, CopiedFile::dataLimitBytes(), &status);
  if (!bytes) *error = CopiedFile::describe(status);
  return bytes;
}

// The division drops the remainder: 2500 is shown as 2500 bytes (2KB) and 900 as 900 bytes (0KB).
QString sizeText(qint64 n) { return QStringLiteral("%1 bytes (%2KB)").arg(n).arg(n / 1024); }

// The item's image: its decoded-image cache when we are on the main thread (the cache belongs to
// it), otherwise decoded from the stored fields.
QImage itemImage(const ClipboardItem* owner, const Record& item) {
  // owner is null when the caller had only a Record. The thread test stands before the cache test,
  // so that another thread does not even read _cachedImage.
  if (owner && Dispatch::isMainThread() && !owner->_cachedImage.isNull())
    return owner->_cachedImage;
  return recordImage(item);
}

// Fills row.imageData from the first source that applies, in the order a to f, with bytes as they
// came preferred to newly encoded ones. A step that applies ends the search even if it yields
// nothing, and imageData then stays as it was.
void storeImageBytes(StoredClipboardItem& row, const Record& item, const ClipboardItem* owner) {
  using DebugConfig::LogType;
  // a. Bytes the row already holds stay.
  if (row.imageData && !row.imageData->isEmpty()) {
    // Only non-empty bytes count as present; an empty array in the row is treated like a missing
    // one and may be filled below.
    const qint64 n = row.imageData->size();
    DebugLog::debug(LogType::store, [&] {
      return QStringLiteral(
                 "🔍 [IMAGE STORAGE] ✅ Preserving existing imageData (%1 bytes) - "
                 "skipping re-save")
          .arg(n);
    });
    return;
  }
  // b. The original bytes, as they came.
  if (item.originalImageData()) {
    row.imageData = *item.originalImageData();
    const qint64 n = row.imageData->size();
    DebugLog::debug(LogType::store, [&] {
      return QStringLiteral(
                 "🔍 [IMAGE STORAGE] ✅ Saved originalImageData directly to the store: %1 - nothing "
                 "decoded")
          .arg(sizeText(n));
    });
    return;
  }
  // Original bytes are ruled out by now, so this is true only for bytes kept in the store, an
  // image extension on fileURL, or a list of two or more files.
  const bool isImage = recordIsImage(item);
  // c. An image file: its bytes, copied whole.
  if (item.fileURL() && item.fileURL()->isLocalFile() && isImage) {
    const QString path = item.fileURL()->toLocalFile();
    DebugLog::debug(LogType::store, [&] {
      return QStringLiteral("🔍 [IMAGE STORAGE DEBUG] Attempting to read original file from: ") +
             LogText::file(QUrl::fromLocalFile(path));
    });
    QString error;
    // The row gets its own copy of the file. When the file is gone at a later load,
    // toClipboardItem builds the item from this copy instead.
    if (auto bytes = readWholeFile(path, &error)) {
      row.imageData = std::move(*bytes);
      const qint64 n = row.imageData->size();
      DebugLog::debug(LogType::store, [&] {
        return QStringLiteral(
                   "🔍 [IMAGE STORAGE] ✅ Saved ORIGINAL file data to the store: %1 "
                   "from %2")
            .arg(sizeText(n), LogText::file(QUrl::fromLocalFile(path)));
      });
      return;
    }
    DebugLog::debug(LogType::store, [&] {
      return QStringLiteral(
                 "⚠️ [IMAGE STORAGE] Failed to read original file, falling back to the decoded "
                 "image: ") +
             error;
    });
    // The fallback takes the owner's cached image if it may, else decodes the file again, this
    // time under imageLimitBytes instead of dataLimitBytes.
    const QImage image = itemImage(owner, item);
    if (!image.isNull()) {
      // Encoding may fail too, hence the test of row.imageData before its size is logged.
      row.imageData = StoredImage::compressedImageData(image);
      if (row.imageData) {
        const qint64 n = row.imageData->size();
        DebugLog::debug(LogType::store, [&] {
          return QStringLiteral("🔍 [IMAGE STORAGE] Saved compressed image to the store: ") +
                 sizeText(n);
        });
      }
    }
    // Returns even when neither way gave bytes; going on to step d would only repeat the same
    // decoding.
    return;
  }
  // d. Any other image: encoded once.
  if (isImage) {
    DebugLog::debug(LogType::store, [] {
      return QStringLiteral(
          "🔍 [IMAGE STORAGE DEBUG] No originalImageData or fileURL - loading image for "
          "conversion");
    });
    // At this point the item has neither original bytes nor a local fileURL, so recordImage has
    // nothing to decode. An image can come only from the owner's cache, which means a save on the
    // main thread with the ClipboardItem at hand.
    const QImage image = itemImage(owner, item);
    if (!image.isNull()) {
      row.imageData = StoredImage::compressedImageData(image);
      if (row.imageData) {
        const qint64 n = row.imageData->size();
        DebugLog::debug(LogType::store, [&] {
          return QStringLiteral(
                     "🔍 [IMAGE STORAGE] Saved compressed non-file image to the store: ") +
                 sizeText(n);
        });
      }
    }
    return;
  }
  // e. Several images: the first file's bytes, else the first image encoded.
  if (item.images() && !item.images()->isEmpty()) {
    // The row has a single imageData, so only the first file of the list is read into it; the
    // locations of the files are stored separately by updateRow.
    if (item.fileURLs() && !item.fileURLs()->isEmpty() && item.fileURLs()->first().isLocalFile()) {
      const QString path = item.fileURLs()->first().toLocalFile();
      QString error;
      if (auto bytes = readWholeFile(path, &error)) {
        row.imageData = std::move(*bytes);
        const qint64 n = row.imageData->size();
        DebugLog::debug(LogType::store, [&] {
          return QStringLiteral(
                     "🔍 [IMAGE STORAGE] Saved ORIGINAL multi-image file data to the store: %1 "
                     "from %2")
              .arg(sizeText(n), LogText::file(QUrl::fromLocalFile(path)));
        });
        return;
      }
      DebugLog::debug(LogType::store, [&] {
        return QStringLiteral(
                   "⚠️ [IMAGE STORAGE] Failed to read original multi-image file, falling back "
                   "to "
                   "conversion: ") +
               error;
      });
      // The first image stands for the whole list. The result is assigned without a check, so a
      // failed encoding leaves imageData absent and the log shows 0 bytes.
      row.imageData = StoredImage::compressedImageData(item.images()->first());
      const qint64 n = row.imageData ? row.imageData->size() : 0;
      DebugLog::debug(LogType::store, [&] {
        return QStringLiteral("🔍 [IMAGE STORAGE] Saved compressed multi-image to the store: ") +
               sizeText(n);
      });
      return;
    }
    row.imageData = StoredImage::compressedImageData(item.images()->first());
    if (row.imageData) {
      const qint64 n = row.imageData->size();
      DebugLog::debug(LogType::store, [&] {
        return QStringLiteral(
                   "🔍 [IMAGE STORAGE] Saved compressed non-file multi-image to the store: ") +
               sizeText(n);
      });
    }
    return;
  }
  // f. Nothing to store.
}

// Keeps one string per URL in the given order. The count matters: on loading, the number of parsed
// locations is compared with the number of resolved bookmarks.
QStringList storedLocations(const QList<QUrl>& urls) {
  QStringList locations;
  locations.reserve(urls.size());
  for (const QUrl& url : urls) locations << ClipboardItemRowMapping::storedLocation(url);
  return locations;
}

// Covers line feed to carriage return (000A to 000D), next line, and the Unicode line and
// paragraph separators. Each is judged alone, so a carriage return followed by a line feed counts
// as two.
bool isNewlineCharacter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x000A && u <= 0x000D) || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

// Strict mode refuses malformed text instead of repairing it, and the row then loads without a
// source URL. updateRow writes the fully encoded form, which strict parsing reads back.
std::optional<QUrl> parseSourceURL(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  const QUrl url(*text, QUrl::StrictMode);
  if (!url.isValid() || url.isEmpty()) return std::nullopt;
  return url;
}

// Ends access that was started for a resolved bookmark the built item does not keep.
void endUnusedAccess(const QList<QUrl>& resolved, const QList<QUrl>& kept) {
  // remaining works as a tally: each kept URL cancels one resolved entry and is then struck off.
  // With a, a, b resolved and a kept, the first a is passed over, while the second a and b each
  // have their access ended, so starts and stops stay balanced.
  QList<QUrl> remaining = kept;
  for (const QUrl& url : resolved) {
    const qsizetype at = remaining.indexOf(url);
    if (at >= 0) {
      remaining.removeAt(at);
      continue;
    }
    FileBookmark::stopAccessing(url.toLocalFile());
  }
}

// Shared by the fetches of pinned, unpinned, deleted and all rows, so that they agree on the order
// by date. A failed read shows in error, not in the returned vector, which callers therefore check
// second.
std::vector<StoredClipboardItem> fetchList(StoreConnection& context, const QString& predicate,
                                       const QVariantList& arguments, QString* error) {
  StoreQuery request = StoreQuery::where(predicate, arguments);
  request.sortDescriptors = {{QStringLiteral("date"), false}};
  return context.fetch<StoredClipboardItem>(request, error);
}

}  // namespace

// ---- saving -------------------------------------------------------------------------------------

void ClipboardItemRowMapping::updateFromItem(StoredClipboardItem& row, const ClipboardItem& item,
                                             bool isNew) {
  // record() is called once and its result held for the whole update, so every field comes from
  // the same record. The item itself goes along only for its decoded-image cache.
  const auto record = item.record();
  updateRow(row, *record, isNew, &item);
}

// Without an owner there is no decoded-image cache to draw on; an image is then taken from the
// fields of the record alone.
void ClipboardItemRowMapping::updateFromItem(StoredClipboardItem& row, const Record& item, bool isNew) {
  updateRow(row, item, isNew, nullptr);
}

// The common fields are written in either case. An existing row then gets at most missing image
// bytes and its file locations, while a new row also gets the icon, the image, the file data and
// the raw representations. Updating a pin or a tag therefore never encodes an image again.
void ClipboardItemRowMapping::updateRow(StoredClipboardItem& row, const Record& item, bool isNew,
                                        const ClipboardItem* owner) {
  using DebugConfig::LogType;
  row.id = item.id;
  // A text kept in the store stays as the row holds it.
  if (!item.contentInStore()) {
    row.content = item.text();
  } else if (isNew) {
    // The save is not stopped: the mismatch is logged and row.content stays as it was, because the
    // item has no text in memory to give.
    DebugLog::warning(DebugConfig::LogType::store,
                      QStringLiteral("❌ [CONTENT] Item %1 is written to a new row without its "
                                     "text, which it keeps in the store")
                          .arg(idText(item.id)));
  }
  row.date = item.date;
  row.isPinned = item.isPinned;
  row.isConcealed = item.isConcealed;
  if (item.isConcealed) {
    DebugLog::debug(LogType::store, [&] {
      return QStringLiteral("🔒 Saving concealed item to the store: id=%1, isConcealed=true")
          .arg(idText(item.id));
    });
  }
  row.categoryId = item.categoryId();
  row.sourceApp = item.sourceAppBundleIdentifier;
  row.sourceDevice = item.sourceDevice;
  // The fully encoded form is what parseSourceURL can read back in strict mode; an item without a
  // source URL clears the column.
  row.sourceURL = item.sourceURL()
                      ? std::optional<QString>(item.sourceURL()->toString(QUrl::FullyEncoded))
                      : std::nullopt;
  row.linkPreviewCanonicalURL = item.linkPreviewCanonicalURL();
  // Also clears the stored tag when the item has none, or one made of blanks only.
  writeTags(item.customTag(), row);
  // Bytes kept in the store stay as the row holds them.
  if (!item.rtfInStore) row.rtfData = item.rtfData();
  if (isNew && (item.rtfInStore || item.imageInStore)) {
    DebugLog::warning(DebugConfig::LogType::store,
                      QStringLiteral("❌ [CONTENT] Item %1 is written to a new row without the "
                                     "bytes it keeps in the store")
                          .arg(idText(item.id)));
  }

  if (!isNew) {
    DebugLog::debug(LogType::store,
                    [] { return QStringLiteral("🔍 [IMAGE STORAGE] Updating existing item"); });
    // True means that the item names no files and that the row's locations are already cleared, so
    // there is nothing left to write.
    if (backfillImageData(row, item)) return;
    if (item.fileURL()) {
      // Locations and bookmarks are replaced together: loading prefers the bookmark to the stored
      // path, so a bookmark left over from another file would win.
      row.fileURLStrings = QStringList{storedLocation(*item.fileURL())};
      storeFileBookmarks(row, {*item.fileURL()});
    } else if (item.fileURLs() && !item.fileURLs()->isEmpty()) {
      row.fileURLStrings = storedLocations(*item.fileURLs());
      storeFileBookmarks(row, *item.fileURLs());
    }
    // An item that names no files and is no direct image reaches this point with the row's
    // locations untouched.
    return;
  }

  // The icon the capture looked up for the copy, waited for here (off the main thread). The
  // item's own icon bytes are never stored.
  if (item.sourceAppIconLookup().valid())
    row.sourceAppIconData = item.sourceAppIconLookup().get();

  // Runs for new rows only; an existing row can gain image bytes only through backfillImageData.
  storeImageBytes(row, item, owner);

  if (item.fileURL()) {
    row.fileURLStrings = QStringList{storedLocation(*item.fileURL())};
    storeFileBookmarks(row, {*item.fileURL()});
    // File contents are kept for a single file only. On loading, fileData is likewise handed on
    // only for a row with one readable location.
    row.fileData = item.fileData();
  } else if (item.fileURLs() && !item.fileURLs()->isEmpty()) {
    row.fileURLStrings = storedLocations(*item.fileURLs());
    storeFileBookmarks(row, *item.fileURLs());
    row.fileData = std::nullopt;
  } else {
    // The empty list clears both bookmark fields, the single one and the list.
    storeFileBookmarks(row, {});
    row.fileData = std::nullopt;
  }

  // An empty set is not encoded, since decodeRawRepresentations would refuse it on loading anyway.
  if (item.rawPasteboardRepresentations() && !item.rawPasteboardRepresentations()->isEmpty()) {
    row.rawPasteboardData = encodeRawRepresentations(*item.rawPasteboardRepresentations());
    DebugLog::console(
        QStringLiteral("🔮 [OBJECT STORAGE] Saved %1 representations to the store (%2 bytes)")
            .arg(item.rawPasteboardRepresentations()->size())
            .arg(row.rawPasteboardData ? row.rawPasteboardData->size() : 0));
  }
}

bool ClipboardItemRowMapping::backfillImageData(StoredClipboardItem& row, const ClipboardItem& item) {
  return backfillImageData(row, *item.record());
}

// Does two independent things: fills in missing image bytes, and clears file references from the
// row of a direct image. The result tells only about the second, so false can still mean that
// bytes were filled in.
bool ClipboardItemRowMapping::backfillImageData(StoredClipboardItem& row, const Record& item) {
  using DebugConfig::LogType;
  // Both sides are checked for emptiness, so bytes the row holds are not replaced and an empty
  // array is not written as if it were an image.
  if ((!row.imageData || row.imageData->isEmpty()) && item.originalImageData() &&
      !item.originalImageData()->isEmpty()) {
    row.imageData = *item.originalImageData();
    const qint64 n = row.imageData->size();
    DebugLog::debug(LogType::store, [&] {
      return QStringLiteral(
                 "🔍 [IMAGE STORAGE] ✅ Backfilled missing imageData on existing item: %1 bytes")
          .arg(n);
    });
  }
  // imageInStore stands in for the original bytes here: the image of such an item is in the row,
  // although the item holds nothing in memory.
  if (!item.fileURL() && (!item.fileURLs() || item.fileURLs()->isEmpty()) &&
      (item.originalImageData() || item.imageInStore)) {
    // Loading looks at the file locations before the stored image bytes, so an old location left
    // here could turn the image back into a file item.
    row.fileURLStrings = std::nullopt;
    storeFileBookmarks(row, {});
    DebugLog::debug(LogType::store, [] {
      return QStringLiteral(
          "🔍 [IMAGE STORAGE] ✅ Cleared stale file references for direct-image item");
    });
    return true;
  }
  return false;
}

// ---- loading ------------------------------------------------------------------------------------

ClipboardItemPtr ClipboardItemRowMapping::toClipboardItem(StoredClipboardItem& row,
                                                          StoreConnection* context) {
  // 1. Common values.
  // Every field given, so that no default is made; the fallbacks only when needed (reading the
  // clock costs a time-zone lookup).
  const ClipboardItem::Basics basics{row.id ? *row.id : QUuid::createUuid(),
                                     row.date ? *row.date : QDateTime::currentDateTime(),
                                     row.isPinned, row.sourceApp, row.isConcealed};
  const std::optional<QByteArray> iconData = row.sourceAppIconData;
  // Text that does not parse counts as no source URL; the row's own value is not changed by that.
  const std::optional<QUrl> sourceURL = parseSourceURL(row.sourceURL);
  const std::optional<QUuid> categoryId = row.categoryId;
  const std::optional<QString> customTag = readTags(row);

  // 2.
  if (row.isConcealed) {
    DebugLog::debug(DebugConfig::LogType::store, [&] {
      return QStringLiteral("🔒 Loading concealed item from the store: id=%1, isConcealed=true")
          .arg(idText(basics.id));
    });
  }

  // 3. Bookmarks, with stale ones refreshed in the row.
  std::optional<QUrl> bookmarkedURL;
  // Resolving also starts access to the file. From here on each resolved URL must either be kept
  // by the item or be given back through endUnusedAccess before the end.
  if (row.fileBookmarkData) {
    if (auto resolved = resolveFileBookmark(*row.fileBookmarkData)) {
      bookmarkedURL = resolved->url;
      // The row changes only when the refreshed bytes really differ. The change is made in the
      // caller's row and is not saved by this method.
      if (resolved->updatedBookmark && *resolved->updatedBookmark != *row.fileBookmarkData)
        row.fileBookmarkData = *resolved->updatedBookmark;
    }
  }
  QList<QUrl> bookmarkedURLs;
  if (row.fileBookmarkDatas && !row.fileBookmarkDatas->isEmpty()) {
    // Refreshed entries go into a copy, so the list being walked stays as it is and the row is
    // assigned only once, if something changed.
    QList<QByteArray> working = *row.fileBookmarkDatas;
    bool changed = false;
    // Entries that are empty or do not resolve add no URL, so the result can be shorter than the
    // list: three entries with an empty one in the middle give two URLs. Their bytes stay in the
    // row.
    for (int i = 0; i < row.fileBookmarkDatas->size(); ++i) {
      if (auto url =
              resolveFileBookmarkListEntry(i, row.fileBookmarkDatas->at(i), working, changed))
        bookmarkedURLs << *url;
    }
    if (changed) row.fileBookmarkDatas = working;
  }
  // Every URL on which access was started, from both fields, for the settlement with keptURLs at
  // the end.
  QList<QUrl> resolvedURLs = bookmarkedURLs;
  if (bookmarkedURL) resolvedURLs.prepend(*bookmarkedURL);

  // 4. The kind.
  ClipboardItemPtr item;
  // Set only by the two lambdas that build file items. For text, object and stored-image items it
  // stays empty, so all access started above is ended.
  QList<QUrl> keptURLs;

  const auto textItem = [&](const std::optional<QString>& content) {
    return ClipboardItem::initWithText(basics, content.value_or(QString()), row.rtfData, sourceURL,
                                       categoryId, iconData);
  };
  const auto fileItem = [&](const QUrl& url, const std::optional<QByteArray>& fileData) {
    keptURLs = {url};
    return ClipboardItem::initWithFile(basics, url, fileData, sourceURL, categoryId, iconData);
  };
  const auto fileListItem = [&](const QList<QUrl>& urls) {
    keptURLs = urls;
    return ClipboardItem::initWithFiles(basics, urls, sourceURL, categoryId, iconData);
  };
  const auto storedImageItem = [&](const QByteArray& imageData) {
    const QString format = StoredImage::formatName(imageData);
    // Text of blanks only is left out, and the rich text with it, so that the item becomes a plain
    // image.
    const bool hasText = row.content && !row.content->trimmed().isEmpty();
    return ClipboardItem::initWithRepresentations(
        basics, std::nullopt, hasText ? row.content : std::nullopt,
        hasText ? row.rtfData : std::nullopt, imageData, format, iconData, sourceURL, categoryId);
  };

  // a. Raw representations: an object item.
  std::optional<PasteboardRepresentations> representations;
  // Bytes that do not decode leave this absent, and the row goes on to the steps for files, images
  // and text instead of failing.
  if (row.rawPasteboardData) representations = decodeRawRepresentations(*row.rawPasteboardData);
  if (representations) {
    DebugLog::console(QStringLiteral("🔮 [OBJECT LOAD] Restored %1 representations from the store")
                          .arg(representations->size()));
    DebugLog::console(QStringLiteral("🔮 [OBJECT LOAD] self.imageData = %1")
                          .arg(row.imageData ? QStringLiteral("%1 bytes").arg(row.imageData->size())
                                             : QStringLiteral("none")));
    const std::optional<QString> format =
        row.imageData ? detectImageFileExtension(*row.imageData) : std::nullopt;
    // Raw representations come before files and images. The item gets the row's text, rich text
    // and image bytes as well, but no file locations.
    item = ClipboardItem::initWithRepresentations(basics, representations, row.content, row.rtfData,
                                                  row.imageData, format, iconData, sourceURL,
                                                  categoryId);
  }

  // Every location the row lists, parsed; unparsable ones dropped.
  QList<QUrl> parsedURLs;
  const bool hasLocations = row.fileURLStrings && !row.fileURLStrings->isEmpty();
  if (hasLocations) {
    for (const QString& text : *row.fileURLStrings) {
      if (auto url = fileURLFromStoredString(text)) parsedURLs << *url;
    }
  }
  // Bookmarks are used only when there are as many of them as parsed locations. With three
  // locations and one bookmark that did not resolve, 2 is not 3, so the three stored paths are
  // used and no file is dropped.
  const auto multiFileURLs = [&] {
    return bookmarkedURLs.size() == parsedURLs.size() ? bookmarkedURLs : parsedURLs;
  };

  // A row listing several files keeps all of them: it becomes a file list even when its first
  // file is an image or it also holds image bytes. (Taking only the first file here would lose
  // the others at the next save.)
  if (!item && hasLocations && row.fileURLStrings->size() >= 2 && parsedURLs.size() >= 2) {
    // Needs two locations that could be parsed, not just two that are listed. A row with two
    // entries of which one is unreadable goes on to the next step and is judged by its first
    // location.
    item = fileListItem(multiFileURLs());
    if (row.imageData) {
      // The image bytes stay with the list item, together with their format and size, though its
      // kind is decided by the files.
      item->setOriginalImageData(row.imageData);
      item->setOriginalImageFormat(StoredImage::formatName(*row.imageData));
      item->setStoredImageDataSize(row.imageData->size());
    }
  }

  // b. The first file location.
  std::optional<QUrl> firstURL;
  if (!item && hasLocations) {
    // The file found through the bookmark is preferred to the path written at save time.
    firstURL = bookmarkedURL ? bookmarkedURL : fileURLFromStoredString(row.fileURLStrings->first());
    // An unreadable first location settles the row as text; with item set, the steps below are
    // skipped.
    if (!firstURL) {
      item = textItem(row.content);
    } else if (ImageKind::fileExtensions().contains(lowerPathExtension(*firstURL)) &&
               QFileInfo::exists(firstURL->toLocalFile())) {
      // Taken only for a known image extension and a file that still exists. The item then refers
      // to the file instead of carrying the stored bytes; otherwise firstURL stays set for the
      // next step.
      item = fileItem(*firstURL, std::nullopt);
      item->setOriginalImageFormat(lowerPathExtension(*firstURL));
    }
  }

  // c. Stored image bytes.
  if (!item && row.imageData) {
    // A file that still exists is preferred, whatever its extension. The stored bytes are used
    // once it is gone, or when the row names no location.
    if (firstURL && QFileInfo::exists(firstURL->toLocalFile())) {
      item = fileItem(*firstURL, std::nullopt);
      item->setOriginalImageFormat(lowerPathExtension(*firstURL));
    } else {
      item = storedImageItem(*row.imageData);
    }
  }

  // d. Files without stored image bytes.
  if (!item && !row.imageData && row.fileURLStrings) {
    // A single readable location becomes a file item with the file data the row kept. If no
    // location could be parsed, item stays null and the row ends up as text.
    if (parsedURLs.size() == 1) {
      item = fileItem(bookmarkedURL.value_or(parsedURLs.first()), row.fileData);
    } else if (parsedURLs.size() >= 2) {
      item = fileListItem(multiFileURLs());
    }
  }

  // e. Text.
  if (!item) item = textItem(row.content);

  if (customTag) item->setCustomTag(customTag);
  // Must come after the item is built, because keptURLs is filled only while building it; earlier,
  // access that the item needs would be ended too.
  endUnusedAccess(resolvedURLs, keptURLs);

  // 5.
  item = applyLinkPreviewState(row, std::move(item), context);
  // The code tests kept for the row's text (cleared by the store when the text changed).
  if (row.codeTests && !row.isConcealed && item && item->hasText()) {
    using Record = ClipboardItem::Record;
    const quint8 bits = *row.codeTests;
    // Each test has two bits, one for having been made and one for its answer. Tested set and yes
    // clear gives false; tested clear gives no value, so the item is not told false for a test
    // that was never made.
    const auto test = [bits](quint8 tested, quint8 yes) {
      return (bits & tested) ? std::optional<bool>(bool(bits & yes)) : std::nullopt;
    };
    item->setLooksLikeCode(test(Record::kCodeTested, Record::kLooksLikeCode),
                           test(Record::kShortCodeTested, Record::kLooksLikeShortCode));
  }
  return item;
}

namespace {

// A row whose item is built from its own values alone (no file system, store or log access).
bool isSelfContainedRow(const StoredClipboardItem& row) {
  // Each field named here would lead toClipboardItem to something shared: a concealed row writes
  // to the log, bookmarks and image rows look at files, and a preview URL asks the store. An empty
  // list of locations does no harm and is allowed.
  return !row.isConcealed && !row.fileBookmarkData && !row.fileBookmarkDatas &&
         !row.rawPasteboardData && !row.imageData && !row.linkPreviewCanonicalURL &&
         (!row.fileURLStrings || row.fileURLStrings->isEmpty());
}

}  // namespace

// Works in two passes: the self-contained rows first, in chunks and perhaps on several threads,
// then the rest one by one on the calling thread. The result has one item per row, in row order.
std::vector<ClipboardItemPtr> ClipboardItemRowMapping::toClipboardItems(
    std::vector<StoredClipboardItem>& rows, StoreConnection* context, bool parallel) {
  // Sized in advance so that each worker writes only to the slots of its own chunk and no lock is
  // needed. A slot still null after the first pass marks a row left for the second.
  std::vector<ClipboardItemPtr> items(rows.size());
  constexpr size_t kChunk = 512;
  // Half-open ranges: 1300 rows give 0 to 512, 512 to 1024 and 1024 to 1300. Up to 512 rows make a
  // single chunk, which is built without other threads.
  std::vector<std::pair<size_t, size_t>> chunks;
  for (size_t start = 0; start < rows.size(); start += kChunk)
    chunks.emplace_back(start, std::min(rows.size(), start + kChunk));
  const auto buildSelfContained = [&](const std::pair<size_t, size_t>& chunk) {
    // No connection is passed, so none is used from a worker thread. These rows have no preview
    // URL and would not ask for one.
    for (size_t i = chunk.first; i < chunk.second; ++i)
      if (isSelfContainedRow(rows[i])) items[i] = toClipboardItem(rows[i], nullptr);
  };
  if (chunks.size() > 1 && parallel)
    QtConcurrent::blockingMap(chunks, buildSelfContained);
  else
    for (const auto& chunk : chunks) buildSelfContained(chunk);
  // Starts only after blockingMap has finished every chunk, so the slots can be read without
  // locking and the connection is used on the calling thread only.
  for (size_t i = 0; i < rows.size(); ++i)
    if (!items[i]) items[i] = toClipboardItem(rows[i], context);
  return items;
}

// ---- bookmarks ----------------------------------------------------------------------------------

void ClipboardItemRowMapping::storeFileBookmarks(StoredClipboardItem& row, const QList<QUrl>& urls) {
  // The number of URLs decides which field is used: none clears both, one goes to
  // fileBookmarkData, and more go to fileBookmarkDatas. The two helpers clear the other field when
  // they store something.
  if (urls.isEmpty()) {
    row.fileBookmarkData = std::nullopt;
    row.fileBookmarkDatas = std::nullopt;
  } else if (urls.size() == 1) {
    storeSingleFileBookmark(row, urls.first());
  } else {
    storeFileBookmarkList(row, urls);
  }
}

void ClipboardItemRowMapping::storeSingleFileBookmark(StoredClipboardItem& row, const QUrl& url) {
  // A URL that is not local, or a bookmark that cannot be made, ends the method with both bookmark
  // fields as they were.
  if (!url.isLocalFile()) return;
  QString error;
  const auto bookmark = FileBookmark::create(url.toLocalFile(), &error);
  if (!bookmark) {
    DebugLog::console(QStringLiteral("❌ [BOOKMARK] Failed to create bookmark for %1: %2")
                          .arg(LogText::file(url), error));
    return;
  }
  // Bytes equal to those in the row are not assigned again.
  if (!row.fileBookmarkData || *row.fileBookmarkData != *bookmark) row.fileBookmarkData = bookmark;
  row.fileBookmarkDatas = std::nullopt;
}

// Makes one entry per URL, with an empty one where no bookmark is possible, so that positions
// match the URLs. A local file, a web address and another local file give a bookmark, an empty
// entry and a bookmark.
void ClipboardItemRowMapping::storeFileBookmarkList(StoredClipboardItem& row, const QList<QUrl>& urls) {
  QList<QByteArray> entries;
  entries.reserve(urls.size());
  bool anyMade = false;
  for (const QUrl& url : urls) {
    if (!url.isLocalFile()) {
      entries << QByteArray();
      continue;
    }
    QString error;
    if (auto bookmark = FileBookmark::create(url.toLocalFile(), &error)) {
      entries << *bookmark;
      anyMade = true;
    } else {
      DebugLog::console(QStringLiteral("❌ [BOOKMARK] Failed to create bookmark for %1: %2")
                            .arg(LogText::file(url), error));
      entries << QByteArray();
    }
  }
  // If not one bookmark could be made, the list in the row is left alone instead of being replaced
  // by empty entries. The single bookmark is cleared in either case.
  if (anyMade) row.fileBookmarkDatas = entries;
  row.fileBookmarkData = std::nullopt;
}

std::optional<ClipboardItemRowMapping::ResolvedBookmark>
ClipboardItemRowMapping::resolveFileBookmark(const QByteArray& bookmark) {
  // Empty entries are the placeholders of storeFileBookmarkList, so they are passed over without a
  // log line.
  if (bookmark.isEmpty()) return std::nullopt;
  QString error;
  const auto resolution = FileBookmark::resolve(bookmark, &error);
  if (!resolution) {
    DebugLog::console(QStringLiteral("❌ [BOOKMARK] Failed to resolve bookmark: ") + error);
    return std::nullopt;
  }
  // On success access stays open when the method returns. The caller has to end it for a URL it
  // does not keep, as toClipboardItem does through endUnusedAccess.
  if (!FileBookmark::startAccessing(resolution->path)) {
    DebugLog::console(QStringLiteral("❌ [BOOKMARK] Failed to access security-scoped resource: ") +
                      LogText::file(QUrl::fromLocalFile(resolution->path)));
    return std::nullopt;
  }
  ResolvedBookmark result;
  result.url = QUrl::fromLocalFile(resolution->path);
  // The new bookmark is made after access has started. If that fails, updatedBookmark stays empty
  // and callers keep the old bytes.
  if (resolution->isStale) result.updatedBookmark = FileBookmark::create(resolution->path);
  return result;
}

std::optional<QUrl> ClipboardItemRowMapping::resolveFileBookmarkListEntry(
    int index, const QByteArray& bookmark, QList<QByteArray>& list, bool& changed) {
  // Resolves one entry and puts a refreshed bookmark at the same index of list. changed is only
  // set to true here, never back to false, so one flag can serve a whole loop.
  auto resolved = resolveFileBookmark(bookmark);
  if (!resolved) return std::nullopt;
  if (resolved->updatedBookmark && *resolved->updatedBookmark != bookmark && index >= 0 &&
      index < list.size()) {
    list[index] = *resolved->updatedBookmark;
    changed = true;
  }
  return resolved->url;
}

// ---- queries ------------------------------------------------------------------------------------

std::optional<StoredClipboardItem> ClipboardItemRowMapping::fetchByID(const QUuid& id,
                                                                  StoreConnection& context) {
  StoreQuery request =
      StoreQuery::where(QStringLiteral("id = ?"), {StoredValueCoding::fromUuid(id)});
  // The id identifies a row, so there is no need to look for a second one.
  request.fetchLimit = 1;
  QString error;
  auto rows = context.fetch<StoredClipboardItem>(request, &error);
  // A failed read and an id without a row both come back as nullopt; only the log tells them
  // apart.
  if (!error.isEmpty()) {
    DebugLog::warning(
        DebugConfig::LogType::store,
        QStringLiteral("❌ [StoredClipboardItem] Failed to fetch item by ID: ") + error);
    return std::nullopt;
  }
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

std::vector<StoredClipboardItem> ClipboardItemRowMapping::fetchPinned(StoreConnection& context,
                                                                  QString* failure) {
  QString error;
  auto rows =
      fetchList(context, QStringLiteral("isPinned = ?"), {StoredValueCoding::fromBool(true)}, &error);
  // Written on success too, as an empty text, so the caller can tell an empty section from a
  // failed read. Without a failure pointer the two look alike.
  if (failure) *failure = error;
  if (!error.isEmpty()) {
    DebugLogger::logStore(
        QStringLiteral("❌ [StoredClipboardItem] Failed to fetch pinned items: ") + error,
        DebugLogger::LogLevel::error);
    return {};
  }
  return rows;
}

std::vector<StoredClipboardItem> ClipboardItemRowMapping::fetchUnpinned(StoreConnection& context,
                                                                    QString* failure) {
  QString error;
  auto rows =
      fetchList(context, QStringLiteral("isPinned = ?"), {StoredValueCoding::fromBool(false)}, &error);
  // As in fetchPinned, the text is passed on before the early return, because the empty vector
  // alone does not tell that the read failed.
  if (failure) *failure = error;
  if (!error.isEmpty()) {
    DebugLogger::logStore(
        QStringLiteral("❌ [StoredClipboardItem] Failed to fetch unpinned items: ") + error,
        DebugLogger::LogLevel::error);
    return {};
  }
  return rows;
}

// Reads one section through the connection's fetch in turns, limited to a stretch of dates that
// includes its newer bound but not its older one. Stretches that share a bound thus neither
// overlap nor leave a gap: a row dated exactly at it belongs to the older stretch.
bool ClipboardItemRowMapping::fetchSectionInTurns(
    StoreConnection& context, bool pinned, size_t turnRows,
    const std::function<bool(std::vector<StoredClipboardItem>&)>& take, QString* failure,
    const SectionStretch& stretch) {
  StoreQuery request =
      StoreQuery::where(QStringLiteral("isPinned = ?"), {StoredValueCoding::fromBool(pinned)});
  // (Comparisons with a NULL date are never true: those rows count as the oldest.)
  if (stretch.atOrBefore) {
    // Rows without a date are asked for only when there is no lower bound, which is the oldest
    // stretch. With neither bound set there is no date condition, and they are included as well.
    request.predicate += stretch.after ? QStringLiteral(" AND date <= ?")
                                       : QStringLiteral(" AND (date <= ? OR date IS NULL)");
    request.arguments.append(*stretch.atOrBefore);
  }
  if (stretch.after) {
    request.predicate += QStringLiteral(" AND date > ?");
    request.arguments.append(*stretch.after);
  }
  request.sortDescriptors = {{QStringLiteral("date"), false}};
  QString error;
  const bool read = context.fetchClipboardItemRowsInTurns(request, turnRows, take, &error);
  if (failure) *failure = error;
  if (!read)
    DebugLogger::logStore(QStringLiteral("❌ [StoredClipboardItem] Failed to fetch %1 items: ")
                                     .arg(pinned ? QStringLiteral("pinned")
                                                 : QStringLiteral("unpinned")) +
                                 error,
                             DebugLogger::LogLevel::error);
  return read;
}

// Returns the dates found at the given offsets of a section, newest first. The offsets must rise
// strictly. The result can be shorter than the list, but a date in it always belongs to the offset
// at the same position.
std::vector<QVariant> ClipboardItemRowMapping::sectionDatesAt(StoreConnection& context, bool pinned,
                                                              const std::vector<int>& offsets) {
  std::vector<QVariant> dates;
  SqliteDatabase* database = context.database();
  if (!database || offsets.empty()) return dates;
  // The date alone: the (isPinned, date) index answers without a look at the rows. One pass
  // down the index to the last offset (an OFFSET for each would walk it from the top each time).
  SqliteStatement statement = database->prepare(
      QStringLiteral("SELECT date FROM \"%1\" WHERE isPinned = ? ORDER BY date DESC LIMIT ?")
          .arg(QLatin1String(StoredClipboardItem::entityName)));
  if (!statement.isValid() ||
      !statement.bindAll({StoredValueCoding::fromBool(pinned), qint64(offsets.back()) + 1}))
    return dates;
  // Counts the rows already read. For offsets 2 and 5, two rows are skipped and the third is read,
  // which makes it 3; two more are skipped and the sixth row is read.
  int at = 0;
  for (const int offset : offsets) {
    // The statement only moves forward, so a repeated or smaller offset cannot be answered and
    // ends the list.
    if (offset < at) break;
    while (at < offset && statement.step() == SqliteStatement::StepResult::Row) ++at;
    // at below offset means that the rows ran out while skipping; otherwise this step reads the
    // row that was asked for.
    if (at < offset || statement.step() != SqliteStatement::StepResult::Row) break;
    ++at;
    const QVariant date = statement.value(0);
    // SQLite puts NULL dates last in descending order, so no later offset would find a date
    // either.
    if (!date.isValid()) break;
    dates.push_back(date);
  }
  return dates;
}

std::vector<StoredClipboardItem> ClipboardItemRowMapping::fetchAll(StoreConnection& context) {
  QString error;
  // No condition is given, so rows marked isLocallyDeleted are asked for as well as live ones.
  auto rows = fetchList(context, QString(), {}, &error);
  if (!error.isEmpty()) {
    DebugLog::warning(
        DebugConfig::LogType::store,
        QStringLiteral("❌ [StoredClipboardItem] Failed to fetch all items: ") + error);
    return {};
  }
  return rows;
}

std::vector<StoredClipboardItem> ClipboardItemRowMapping::fetchDeleted(StoreConnection& context) {
  QString error;
  auto rows = fetchList(context, QStringLiteral("isLocallyDeleted = ?"),
                        {StoredValueCoding::fromBool(true)}, &error);
  // The caller sees an empty vector here and cannot tell it from a store without deleted rows; the
  // failure is only logged.
  if (!error.isEmpty()) {
    DebugLog::warning(
        DebugConfig::LogType::store,
        QStringLiteral("❌ [StoredClipboardItem] Failed to fetch deleted items: ") + error);
    return {};
  }
  return rows;
}

void ClipboardItemRowMapping::permanentlyDelete(const StoredClipboardItem& row, StoreConnection& context) {
  DebugLog::debug(DebugConfig::LogType::sync, [&] {
    return QStringLiteral("✅ [DELETION CONFIRMED] Permanently deleting item: ") +
           (row.id ? idText(*row.id) : QStringLiteral("none"));
  });
  // Removes the row itself, unlike the isLocallyDeleted mark that fetchDeleted looks for.
  context.remove(row);
}

// Returns the ids for which a row was found, in the order given and without repeats. A chunk whose
// lookup fails is logged and skipped: its ids are missing from the result, while the other chunks
// still go ahead.
QList<QUuid> ClipboardItemRowMapping::permanentlyDeleteByIDs(const QList<QUuid>& ids,
                                                             StoreConnection& context) {
  // Well below SQLite's limit of bound parameters per statement.
  constexpr qsizetype kChunk = 500;
  QList<QUuid> deleted;
  // Kept across chunks, so an id repeated in a later chunk is neither bound nor reported a second
  // time.
  QSet<QUuid> seen;
  // With 1200 ids the chunks are 0 to 500, 500 to 1000 and 1000 to 1200.
  for (qsizetype start = 0; start < ids.size(); start += kChunk) {
    const qsizetype end = std::min(ids.size(), start + kChunk);
    QVariantList arguments;
    QString marks;
    for (qsizetype i = start; i < end; ++i) {
      if (seen.contains(ids.at(i))) continue;
      seen.insert(ids.at(i));
      // Goes by the arguments gathered so far and not by i, because the first ids of a chunk may
      // be skipped as repeats and the list must not begin with a comma.
      if (!arguments.isEmpty()) marks += QLatin1Char(',');
      marks += QLatin1Char('?');
      arguments.append(StoredValueCoding::fromUuid(ids.at(i)));
    }
    // A chunk of nothing but repeats has no placeholders, and there is nothing to look up or
    // delete.
    if (arguments.isEmpty()) continue;
    const StoreQuery request =
        StoreQuery::where(QStringLiteral("id IN (") + marks + QLatin1Char(')'), arguments);
    QString error;
    // Looked up before the removal, since afterwards the rows could no longer tell which ids had
    // existed.
    const QList<QUuid> found = context.fetchClipboardItemIDs(request, &error);
    if (!error.isEmpty()) {
      DebugLog::warning(
          DebugConfig::LogType::store,
          QStringLiteral("❌ [StoredClipboardItem] Failed to fetch items by ID: ") + error);
      continue;
    }
    if (found.empty()) continue;
    QSet<QUuid> present(found.cbegin(), found.cend());
    for (qsizetype i = start; i < end; ++i) {
      const QUuid& id = ids.at(i);
      // remove() succeeds once per id, so a repeat within the chunk is not reported again. Ids
      // handled in an earlier chunk were not asked for here and are not in present.
      if (!present.remove(id)) continue;
      deleted.append(id);
      DebugLog::debug(DebugConfig::LogType::sync, [&] {
        return QStringLiteral("✅ [DELETION CONFIRMED] Permanently deleting item: ") + idText(id);
      });
    }
    // One statement for the chunk; the store's history records each deleted row.
    context.removeWhere<StoredClipboardItem>(request);
  }
  return deleted;
}

bool ClipboardItemRowMapping::backfillSourceAppIcon(StoredClipboardItem& row,
                                                    const AppIconLookup& lookupIcon) {
  // True is returned only when the row was changed. An icon already in the row is not replaced,
  // and the lookup is not called for it.
  if (row.sourceAppIconData) return false;
  if (!row.sourceApp || row.sourceApp->isEmpty() || !lookupIcon) return false;
  auto icon = lookupIcon(*row.sourceApp);
  // Nothing is noted in the row when no icon is found, so a later call will ask again.
  if (!icon) return false;
  row.sourceAppIconData = std::move(*icon);
  return true;
}

// ---- tags ---------------------------------------------------------------------------------------

bool ClipboardItemRowMapping::entityHasTags() {
  // Goes by the attribute list of the entity, so the tag methods do nothing if that list has no
  // tags column.
  return StoredClipboardItem::attributeNames().contains(QStringLiteral("tags"));
}

// Only the first entry of the list is used. If it consists of blanks, the result is an empty
// string and not nullopt; writeTags stores no such entry.
std::optional<QString> ClipboardItemRowMapping::readTags(const StoredClipboardItem& row) {
  if (!entityHasTags()) return std::nullopt;
  if (!row.tags || row.tags->isEmpty()) return std::nullopt;
  return row.tags->first().trimmed();
}

// Replaces the whole list by the one normalized tag, so further entries in the row are lost; a
// missing or blank tag makes the column absent.
void ClipboardItemRowMapping::writeTags(const std::optional<QString>& tag, StoredClipboardItem& row) {
  if (!entityHasTags()) return;
  const auto normalized = encodeTags(tag);
  row.tags = normalized ? std::optional<QStringList>(QStringList{*normalized}) : std::nullopt;
}

// Compares the form that writeTags would store, so a tag Work with blanks or a line break around
// it matches a stored Work. No tag on both sides counts as a match.
bool ClipboardItemRowMapping::tagsMatch(const std::optional<QString>& tag,
                                        const StoredClipboardItem& row) {
  const auto stored = readTags(row);
  const auto normalized = encodeTags(tag);
  if (!stored && !normalized) return true;
  if (!stored || !normalized) return false;
  return *stored == *normalized;
}

// Makes the tag one line: every newline character becomes a space and the ends are trimmed. A
// carriage return and line feed between a and b leave an empty piece, so two spaces stand between
// them. A tag with nothing left becomes nullopt.
std::optional<QString> ClipboardItemRowMapping::encodeTags(const std::optional<QString>& tag) {
  if (!tag) return std::nullopt;
  QStringList pieces;
  QString current;
  for (QChar c : *tag) {
    if (isNewlineCharacter(c)) {
      pieces << current;
      current.clear();
    } else {
      current.append(c);
    }
  }
  // The text after the last newline, which for a tag without newlines is the whole tag.
  pieces << current;
  const QString joined = pieces.join(u' ').trimmed();
  if (joined.isEmpty()) return std::nullopt;
  return joined;
}

// ---- conversions --------------------------------------------------------------------------------

std::optional<QByteArray> ClipboardItemRowMapping::encodeRawRepresentations(
    const PasteboardRepresentations& representations) {
  // A CBOR map with the type names as keys and the raw bytes as values, which is the shape
  // decodeRawRepresentations insists on.
  QCborMap map;
  for (auto it = representations.constBegin(); it != representations.constEnd(); ++it)
    map.insert(it.key(), it.value());
  QByteArray bytes = map.toCborValue().toCbor();
  if (bytes.isEmpty()) return std::nullopt;
  return bytes;
}

std::optional<PasteboardRepresentations> ClipboardItemRowMapping::decodeRawRepresentations(
    const QByteArray& data) {
  QCborParserError error;
  const QCborValue value = QCborValue::fromCbor(data, &error);
  // It is all or nothing: a parse error, a value that is no map, an empty map or one entry of the
  // wrong type gives nullopt. The caller then builds another kind of item instead of one with some
  // representations missing.
  if (error.error != QCborError::NoError || !value.isMap()) return std::nullopt;
  const QCborMap map = value.toMap();
  if (map.isEmpty()) return std::nullopt;
  PasteboardRepresentations result;
  for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
    if (!it.key().isString() || !it.value().isByteArray()) return std::nullopt;
    result.insert(it.key().toString(), it.value().toByteArray());
  }
  return result;
}

// Accepts an absolute path or a file URL and cleans both, so /tmp/x/../a.png becomes /tmp/a.png.
// Relative paths, web addresses and empty text give nullopt.
std::optional<QUrl> ClipboardItemRowMapping::fileURLFromStoredString(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  // A plain path is not parsed as a URL, so a percent sign or a hash in a file name keeps its
  // literal meaning.
  if (trimmed.startsWith(u'/')) return QUrl::fromLocalFile(QDir::cleanPath(trimmed));
  const QUrl url(trimmed, QUrl::StrictMode);
  if (!url.isValid() || !url.isLocalFile()) return std::nullopt;
  const QString path = url.toLocalFile();
  if (path.isEmpty() || !path.startsWith(u'/')) return std::nullopt;
  return QUrl::fromLocalFile(QDir::cleanPath(path));
}

// Local files are written as plain paths, which fileURLFromStoredString recognises by their
// leading slash; other URLs keep their scheme and encoding.
QString ClipboardItemRowMapping::storedLocation(const QUrl& url) {
  return url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
}

// Copies onto the built item the row values that its init calls do not take, then fills the
// preview cache if the row names a preview. The item must not be null.
ClipboardItemPtr ClipboardItemRowMapping::applyLinkPreviewState(const StoredClipboardItem& row,
                                                                ClipboardItemPtr item,
                                                                StoreConnection* context) {
  item->setLinkPreviewCanonicalURL(row.linkPreviewCanonicalURL);
  item->setSourceDevice(row.sourceDevice);
  item->setExtractedTextCache(row.extractedText);
  // Tells only that the row has image bytes, also for an item that was built from its file and
  // does not carry them.
  item->setHasPersistedImageData(row.imageData.has_value());
  if (row.linkPreviewCanonicalURL) {
    StoreConnection* lookup = context;
    // Without a given connection the main one is used, but only on the main thread. Elsewhere the
    // preview is not looked up and the item keeps just its canonical URL.
    if (!lookup && Dispatch::isMainThread()) lookup = &HistoryStore::shared().mainConnection();
    if (lookup) {
      QString error;
      // A preview that is missing or cannot be read leaves the cache unfilled and the item is
      // returned all the same; the error text is not used.
      if (auto preview = lookup->fetchOne<StoredLinkPreview>(*row.linkPreviewCanonicalURL, &error))
        applyLinkPreviewRow(*item, *preview);
    }
  }
  return item;
}

void ClipboardItemRowMapping::applyLinkPreviewRow(ClipboardItem& item, const StoredLinkPreview& row) {
  // The cache entry starts with the URL it belongs to, so a preview row without one is passed
  // over.
  if (!row.canonicalURL) return;
  item.updateLinkPreviewCache(ClipboardItem::LinkPreviewCache{*row.canonicalURL, row.title,
                                                              row.siteName, row.hasCachedImage});
}

// ---- images and icons ---------------------------------------------------------------------------

std::optional<QByteArray> ClipboardItemRowMapping::compressedImageData(const QImage& image) {
  return StoredImage::compressedImageData(image);
}

std::optional<QString> ClipboardItemRowMapping::detectImageFileExtension(const QByteArray& data) {
  // Only the bytes are passed on, so the answer does not depend on any file name.
  return StoredImage::detectImageFileExtension(data);
}
