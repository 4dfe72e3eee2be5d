// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Store/StoredCategory.h"
#include "Store/StoredClipboardItem.h"
#include "Store/StoredLinkPreview.h"
#include "Store/StoredSnippet.h"
#include "Store/StoredSnippetFolder.h"
#include "Sync/CloudDatabase/CloudDatabase.h"

// The mirrored form of a history row: one record of type "CD_ClipboardItem" named after the
// row's identifier (lower-case UUID text), one field per attribute named "CD_" + the attribute:
//   texts and UUIDs as QString, "CD_date" as QDateTime, the flags as bool, the file locations and
//   tags as lists of texts, the bookmark list as a list of bytes, other data as bytes; data larger
//   than kAssetThreshold travels as an asset under the field name + "_ckAsset" instead.
//
// The other entities travel the same way: record type "CD_" + the entity, one field per
// attribute. Rows with an id are named after it; a link preview (keyed by its canonical URL) is
// named after a name-based UUID of that URL. References between rows (a snippet's folderId, an
// item's categoryId) are the stored ids.
//
// Reading is tolerant of other writers: values of the wrong kind read as absent, "CD_content"
// may also be UTF-8 bytes or an asset, "CD_fileURLStrings" also CBOR bytes of a text or URL array,
// a flag also a number. Pure reads of the record and its asset files; safe on any thread.
class CloudMirrorRecordCoding {
 public:
  static constexpr const char* kRecordType = "CD_ClipboardItem";
  static constexpr const char* kAssetSuffix = "_ckAsset";
  static constexpr qint64 kAssetThreshold = 1024 * 1024;
  // The forced-import placeholder row (never mirrored, skipped when found).
  static constexpr const char* kPlaceholderSourceApp = "com.temp.sync";
  static constexpr const char* kPlaceholderContent = "__TEMP_FORCE_SYNC__";

  // When the row was last edited on the machine that uploaded it (QDateTime, that machine's
  // clock): what decides between two edits of one row. Records of older versions lack it.
  static constexpr const char* kEditedAtKey = "editedAt";
  static std::optional<QDateTime> editedAt(const CloudRecord& record);
  static void setEditedAt(CloudRecord& record, const QDateTime& date);

  static QString recordName(const QUuid& id);
  // The identifier a record stands for: "CD_id", else its name; nothing when neither is a UUID.
  static std::optional<QUuid> identifier(const CloudRecord& record);
  // `base` (a fetched record, to keep its change tag) or a new record, with every field set from
  // the row; fields of absent attributes are removed.
  static CloudRecord toRecord(const StoredClipboardItem& row, const std::optional<CloudRecord>& base);
  // The row a record describes; nothing without a usable identifier. Values of the wrong kind
  // read as absent; an asset whose file cannot be read reads as absent.
  static std::optional<StoredClipboardItem> fromRecord(const CloudRecord& record);
  static bool isPlaceholder(const StoredClipboardItem& row);
  // The history item a record holds, for the direct fetch that bypasses the store; nothing for
  // placeholders (also the framework's example records and "CD_FAKE_" names), records without a
  // usable identifier, records marked deleted, concealed records and records without text, image
  // or file payload. Writes at most one console line of its own (never item text).
  static ClipboardItemPtr makeItemFromRecord(const CloudRecord& record);
  // "CD_content": a string, UTF-8 bytes, or an asset file of UTF-8; nothing otherwise.
  static std::optional<QString> recordContentText(const CloudRecord& record);
  // "CD_fileURLStrings": CBOR bytes of a text or URL array, or a plain list of texts.
  static std::optional<QStringList> recordFileURLStrings(const CloudRecord& record);
  // The format name an item keeps for the bytes (StoredImage::formatName): "png", "jpg", "gif",
  // "webp", "heic", ...; "unknown" for bytes of no image format.
  static QString sniffImageFormat(const QByteArray& data);
  // One stored location as a file URL: a file URL, an absolute path or a percent-encoded
  // "file://" text; nothing for web links, relative paths and other schemes.
  static std::optional<QUrl> fileURLFromStoredString(const QString& text);
  // Same stored values (the row number aside).
  static bool sameValues(const StoredClipboardItem& a, const StoredClipboardItem& b);

  // ---- the other entities (StoredCategory, StoredSnippet, StoredSnippetFolder, StoredLinkPreview) -----------
  // "CD_" + the entity's name.
  static QString recordType(const QString& entityName);
  static QString linkPreviewRecordName(const QString& canonicalURL);
  template <class Row>
  static QString rowRecordName(const Row& row);
  template <class Row>
  static CloudRecord rowToRecord(const Row& row, const std::optional<CloudRecord>& base);
  // Nothing without an identity (an id, else a record name that is a UUID; a link preview needs
  // its canonical URL). Values of the wrong kind read as absent.
  template <class Row>
  static std::optional<Row> rowFromRecord(const CloudRecord& record);
};
