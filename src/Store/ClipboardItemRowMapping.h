// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "Items/ClipboardItem.h"
#include "Store/StoredClipboardItem.h"

class StoreConnection;
struct StoredLinkPreview;

// The stored form of a history item: how a ClipboardItem is written into its "ClipboardItem" row
// (StoredClipboardItem) and read back, the row's file bookmarks, and the queries and small utilities
// the history store runs on such rows.
//
// Every operation runs on the queue of the connection the row belongs to (the caller's duty). The
// writing operations change the row in memory only; the caller saves the connection. The item is read
// through its record snapshot, never through its main-thread caches, so saving on the store's
// queue is safe while the main thread goes on using the item.
class ClipboardItemRowMapping {
 public:
  ClipboardItemRowMapping() = delete;

  // ---- saving ---------------------------------------------------------------------------------
  // Writes `item` into `row`: a full copy when the caller has just created the row (`isNew`), a
  // narrower refresh of an existing row, which keeps its stored image, file bytes, raw data and
  // icon.
  static void updateFromItem(StoredClipboardItem& row, const ClipboardItem& item, bool isNew);
  static void updateFromItem(StoredClipboardItem& row, const ClipboardItem::Record& item, bool isNew);

  // Repairs an existing row: fills missing image bytes from the item, and drops file references
  // of an item that holds its image bytes directly. True when it cleared file references.
  static bool backfillImageData(StoredClipboardItem& row, const ClipboardItem& item);
  static bool backfillImageData(StoredClipboardItem& row, const ClipboardItem::Record& item);

  // ---- loading --------------------------------------------------------------------------------
  // Builds the item a row stores. Never fails. May replace the row's bookmarks with refreshed
  // ones (stale bookmarks); it never saves. `context` is the row's connection, used for the link
  // preview lookup; without one the shared store's main connection is used on the main thread.
  static ClipboardItemPtr toClipboardItem(StoredClipboardItem& row, StoreConnection* context = nullptr);
  // The items of many rows, in row order, as toClipboardItem builds them. Rows that need nothing
  // but their own values (plain texts without files, bookmarks, object data, image bytes, link
  // preview or concealment) are built on several threads (unless not `parallel`: the caller
  // is one of several threads already); the others one by one here.
  static std::vector<ClipboardItemPtr> toClipboardItems(std::vector<StoredClipboardItem>& rows,
                                                        StoreConnection* context = nullptr,
                                                        bool parallel = true);

  // ---- file bookmarks -------------------------------------------------------------------------
  struct ResolvedBookmark {
    QUrl url;                                   // access to it has been started
    std::optional<QByteArray> updatedBookmark;  // present when the stored one was stale
  };
  // No URL clears both bookmark attributes; one URL stores a single bookmark; several a list.
  static void storeFileBookmarks(StoredClipboardItem& row, const QList<QUrl>& urls);
  static void storeSingleFileBookmark(StoredClipboardItem& row, const QUrl& url);
  static void storeFileBookmarkList(StoredClipboardItem& row, const QList<QUrl>& urls);
  static std::optional<ResolvedBookmark> resolveFileBookmark(const QByteArray& bookmark);
  // Resolves entry `index` of a bookmark list; replaces it in `list` and sets `changed` when a
  // refreshed bookmark differs from the stored bytes.
  static std::optional<QUrl> resolveFileBookmarkListEntry(int index, const QByteArray& bookmark,
                                                          QList<QByteArray>& list, bool& changed);

  // ---- queries (newest first; none of the first four filters soft-deleted rows) --------------
  static std::optional<StoredClipboardItem> fetchByID(const QUuid& id, StoreConnection& context);
  // An empty list on failure, with `error` (when given) saying why.
  static std::vector<StoredClipboardItem> fetchPinned(StoreConnection& context, QString* error = nullptr);
  static std::vector<StoredClipboardItem> fetchUnpinned(StoreConnection& context,
                                                    QString* error = nullptr);
  // fetchPinned (`pinned`) or fetchUnpinned in turns of at most `turnRows` rows (see
  // StoreConnection::fetchClipboardItemRowsInTurns). False with `error` on failure.
  // A stretch of a section in the section's order (newest first): the rows dated at or before
  // `atOrBefore` (when given) and after `after` (when given; rows without a date belong to the
  // stretch without `after`). Dates as the store holds them (sectionDatesAt).
  struct SectionStretch {
    std::optional<QVariant> atOrBefore;
    std::optional<QVariant> after;
  };
  static bool fetchSectionInTurns(StoreConnection& context, bool pinned, size_t turnRows,
                                  const std::function<bool(std::vector<StoredClipboardItem>&)>& take,
                                  QString* error = nullptr, const SectionStretch& stretch = {});
  // The stored dates of the section's rows at these offsets of its order (ascending); ends at the
  // first offset past the last row or at a row without a date. Reads the date index only.
  static std::vector<QVariant> sectionDatesAt(StoreConnection& context, bool pinned,
                                              const std::vector<int>& offsets);
  static std::vector<StoredClipboardItem> fetchAll(StoreConnection& context);
  static std::vector<StoredClipboardItem> fetchDeleted(StoreConnection& context);

  // Deletes the row from the connection (pending until the caller saves).
  static void permanentlyDelete(const StoredClipboardItem& row, StoreConnection& context);
  // Deletes the rows of these identifiers from the connection (pending until the caller saves),
  // one lookup and one deletion statement per chunk of identifiers. Returns the identifiers that
  // had a row, in the given order, each once. A failed lookup counts as no row for its chunk.
  static QList<QUuid> permanentlyDeleteByIDs(const QList<QUuid>& ids, StoreConnection& context);

  // The icon (PNG) of a source application, or nothing when none is found.
  using AppIconLookup = std::function<std::optional<QByteArray>(const QString& sourceApp)>;
  // Stores the source application's icon, as `lookupIcon` finds it, in a row that has none. True
  // when one was stored.
  static bool backfillSourceAppIcon(StoredClipboardItem& row, const AppIconLookup& lookupIcon);

  // ---- custom tag -----------------------------------------------------------------------------
  // Whether the entity declares the "tags" attribute.
  static bool entityHasTags();
  static std::optional<QString> readTags(const StoredClipboardItem& row);
  static void writeTags(const std::optional<QString>& tag, StoredClipboardItem& row);
  static bool tagsMatch(const std::optional<QString>& tag, const StoredClipboardItem& row);
  // Newlines become single spaces, the ends are trimmed; an empty result is absent.
  static std::optional<QString> encodeTags(const std::optional<QString>& tag);

  // ---- conversions ----------------------------------------------------------------------------
  // The raw representations as stored: a CBOR map from type identifier (text) to bytes.
  static std::optional<QByteArray> encodeRawRepresentations(
      const PasteboardRepresentations& representations);
  // The map back; absent for bytes that are not such a map and for an empty map.
  static std::optional<PasteboardRepresentations> decodeRawRepresentations(const QByteArray& data);
  // A stored file location as a standardised file URL: an absolute path or a "file:" URL with a
  // path. Absent for anything else.
  static std::optional<QUrl> fileURLFromStoredString(const QString& text);
  // How a URL is kept in fileURLStrings: a file URL's path, any other URL's full text.
  static QString storedLocation(const QUrl& url);
  // Gives `item` the summary of a stored preview row; a row without canonical URL is ignored.
  static void applyLinkPreviewRow(ClipboardItem& item, const StoredLinkPreview& row);
  // Copies the link-preview state of the row into the item being built.
  static ClipboardItemPtr applyLinkPreviewState(const StoredClipboardItem& row, ClipboardItemPtr item,
                                                StoreConnection* context = nullptr);

  // ---- images and icons -----------------------------------------------------------------------
  static std::optional<QByteArray> compressedImageData(const QImage& image);
  static std::optional<QString> detectStoredImageFormat(const QByteArray& data);
  static std::optional<QString> detectImageFileExtension(const QByteArray& data);

 private:
  // `owner`, when given, is the item the record belongs to (for its decoded-image cache).
  static void updateRow(StoredClipboardItem& row, const ClipboardItem::Record& item, bool isNew,
                        const ClipboardItem* owner);
};

// The program's private pasteboard type, "com.brellow.zelkora.metadata".
const QString& metadataPasteboardType();
