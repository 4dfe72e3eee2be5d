#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "Models/ClipboardItem.h"
#include "Platform/CloudDatabase.h"

// Reads a mirrored history record ("CD_ClipboardItem": one field "CD_" + attribute per entity
// attribute, data moved out of the record as an asset under the field name + "_ckAsset") into a
// new ClipboardItem, independently of the store's own row mapping. Pure reads of the record and
// its asset files; safe on any thread.
class CloudKitRecordConversion {
 public:
  CloudKitRecordConversion() = delete;

  static constexpr const char* kRecordType = "CD_ClipboardItem";

  // The item a record holds, or nothing: placeholders, records without a usable identifier,
  // records marked deleted, concealed records and records without text, image or file payload
  // give nothing. Writes at most one console line of its own (never item text).
  static ClipboardItemPtr makeItemFromRecord(const CloudRecord& record);

  // "CD_content": a string, UTF-8 bytes, or an asset file of UTF-8; nothing otherwise.
  static std::optional<QString> recordContentText(const CloudRecord& record);
  // Field `name` as non-empty bytes, else the non-empty contents of the asset `name` + "_ckAsset".
  static std::optional<QByteArray> recordBinaryData(const CloudRecord& record, const QString& name);
  // "png", "jpg", "gif", "webp" or "heic" from the leading bytes; "png" for anything else.
  static QString sniffImageFormat(const QByteArray& data);
  // "CD_fileURLStrings": CBOR bytes of a text or URL array, or a plain list of texts.
  static std::optional<QStringList> recordFileURLStrings(const CloudRecord& record);
  // One stored location as a file URL: a file URL, an absolute path or a percent-encoded
  // "file://" text; nothing for web links, relative paths and other schemes.
  static std::optional<QUrl> fileURLFromStoredString(const QString& text);
  // The import forcer's temporary item and the framework's example records.
  static bool isPlaceholderRecord(const CloudRecord& record, const QString& recordName);
  // "CD_isLocallyDeleted" is set: a tombstone kept for the mirror.
  static bool isDeletedRecord(const CloudRecord& record);
  // A Boolean field: a bool, or an integer 0 or 1; nothing otherwise.
  static std::optional<bool> booleanField(const CloudRecord& record, const QString& name);
};
