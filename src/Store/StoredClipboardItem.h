// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <optional>

// A history item as stored (entity "ClipboardItem").
// Attributes keep the entity's names and declaration order; object attributes may be absent.
// Rows are read and written through a StoreConnection.
struct StoredClipboardItem {
  static constexpr const char* entityName = "ClipboardItem";
  // The attribute that identifies a row: one row per value.
  static constexpr const char* identityAttribute = "id";

  std::optional<QUuid> categoryId;
  std::optional<QString> content;
  std::optional<QDateTime> date;
  std::optional<QString> extractedText;
  std::optional<QStringList> fileURLStrings;
  std::optional<QByteArray> fileBookmarkData;
  std::optional<QList<QByteArray>> fileBookmarkDatas;
  std::optional<QByteArray> fileData;
  std::optional<QUuid> id;
  std::optional<QByteArray> imageData;
  bool isLocallyDeleted = false;
  bool isPinned = false;
  bool isConcealed = false;
  std::optional<QString> ocrProcessingStatus;
  std::optional<QByteArray> rawPasteboardData;
  std::optional<QByteArray> rtfData;
  std::optional<QString> sourceApp;
  std::optional<QByteArray> sourceAppIconData;
  std::optional<QString> sourceDevice;
  std::optional<QString> sourceURL;
  std::optional<QStringList> tags;
  std::optional<QString> linkPreviewCanonicalURL;

  // Not stored. Set on a fetched concealed row whose payload could not be decrypted (its key is
  // not available): the payload attributes then read as absent, and writing the row back keeps
  // the stored payload unchanged instead of erasing it.
  bool payloadUnreadable = false;

  // The payload attributes kept encrypted while isConcealed is set.
  static const QStringList& concealedPayloadAttributes();
  // A column of the table beside the attributes (never mirrored, not in the history): 1 when the
  // row's payload attributes were written encrypted. Whether a value is encrypted is decided by
  // this column alone, never by what the value looks like.
  static constexpr const char* payloadSealedColumn = "payloadSealed";
  // Another such column: the code tests of the row's text as the history last worked them out
  // (the bits of ClipboardItem::Record::codeTests), so that a start need not run them again. NULL
  // until then; the store itself makes it NULL again whenever a write changes the row's text or
  // conceals it, whichever version of the program wrote (see StoreSchema). Never set for a
  // concealed row.
  static constexpr const char* codeTestsColumn = "textCodeTests";
  // Read with the row; written by StoreConnection::keepCodeTests alone.
  std::optional<quint8> codeTests;

  // The store's own row number; 0 for a row that was never saved.
  qint64 objectID = 0;

  // Attribute names in declaration order, and their column definitions for the schema.
  static const QStringList& attributeNames();
  static const QStringList& columnDefinitions();
  // The values in attributeNames() order, as they are kept in the columns.
  QVariantList storedValues() const;
  // A row from values in attributeNames() order (missing or ill-shaped values read as absent).
  static StoredClipboardItem fromStoredValues(const QVariantList& values);
  QVariant identityValue() const;
};
