// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/StoredClipboardItem.h"

#include "Store/StoredValueCoding.h"

const QStringList& StoredClipboardItem::attributeNames() {
  static const QStringList names = {QStringLiteral("categoryId"),
                                    QStringLiteral("content"),
                                    QStringLiteral("date"),
                                    QStringLiteral("extractedText"),
                                    QStringLiteral("fileURLStrings"),
                                    QStringLiteral("fileBookmarkData"),
                                    QStringLiteral("fileBookmarkDatas"),
                                    QStringLiteral("fileData"),
                                    QStringLiteral("id"),
                                    QStringLiteral("imageData"),
                                    QStringLiteral("isLocallyDeleted"),
                                    QStringLiteral("isPinned"),
                                    QStringLiteral("isConcealed"),
                                    QStringLiteral("ocrProcessingStatus"),
                                    QStringLiteral("rawPasteboardData"),
                                    QStringLiteral("rtfData"),
                                    QStringLiteral("sourceApp"),
                                    QStringLiteral("sourceAppIconData"),
                                    QStringLiteral("sourceDevice"),
                                    QStringLiteral("sourceURL"),
                                    QStringLiteral("tags"),
                                    QStringLiteral("linkPreviewCanonicalURL")};
  return names;
}

const QStringList& StoredClipboardItem::columnDefinitions() {
  static const QStringList definitions = {
      QStringLiteral("categoryId TEXT"),
      QStringLiteral("content TEXT"),
      QStringLiteral("date REAL"),
      QStringLiteral("extractedText TEXT"),
      QStringLiteral("fileURLStrings BLOB"),
      QStringLiteral("fileBookmarkData BLOB"),
      QStringLiteral("fileBookmarkDatas BLOB"),
      QStringLiteral("fileData BLOB"),
      QStringLiteral("id TEXT UNIQUE"),
      QStringLiteral("imageData BLOB"),
      QStringLiteral("isLocallyDeleted INTEGER NOT NULL DEFAULT 0"),
      QStringLiteral("isPinned INTEGER NOT NULL DEFAULT 0"),
      QStringLiteral("isConcealed INTEGER NOT NULL DEFAULT 0"),
      QStringLiteral("ocrProcessingStatus TEXT"),
      QStringLiteral("rawPasteboardData BLOB"),
      QStringLiteral("rtfData BLOB"),
      QStringLiteral("sourceApp TEXT"),
      QStringLiteral("sourceAppIconData BLOB"),
      QStringLiteral("sourceDevice TEXT"),
      QStringLiteral("sourceURL TEXT"),
      QStringLiteral("tags BLOB"),
      QStringLiteral("linkPreviewCanonicalURL TEXT"),
  };
  return definitions;
}

const QStringList& StoredClipboardItem::concealedPayloadAttributes() {
  static const QStringList names = {
      QStringLiteral("content"),   QStringLiteral("rtfData"),  QStringLiteral("rawPasteboardData"),
      QStringLiteral("imageData"), QStringLiteral("fileData"), QStringLiteral("extractedText")};
  return names;
}

QVariantList StoredClipboardItem::storedValues() const {
  using namespace StoredValueCoding;
  return {fromUuid(categoryId),
          fromString(content),
          fromDate(date),
          fromString(extractedText),
          fromStringArray(fileURLStrings),
          fromData(fileBookmarkData),
          fromDataArray(fileBookmarkDatas),
          fromData(fileData),
          fromUuid(id),
          fromData(imageData),
          fromBool(isLocallyDeleted),
          fromBool(isPinned),
          fromBool(isConcealed),
          fromString(ocrProcessingStatus),
          fromData(rawPasteboardData),
          fromData(rtfData),
          fromString(sourceApp),
          fromData(sourceAppIconData),
          fromString(sourceDevice),
          fromString(sourceURL),
          fromStringArray(tags),
          fromString(linkPreviewCanonicalURL)};
}

StoredClipboardItem StoredClipboardItem::fromStoredValues(const QVariantList& values) {
  using namespace StoredValueCoding;
  const auto at = [&values](int i) { return i < values.size() ? values.at(i) : QVariant(); };
  StoredClipboardItem row;
  row.categoryId = toUuid(at(0));
  row.content = toString(at(1));
  row.date = toDate(at(2));
  row.extractedText = toString(at(3));
  row.fileURLStrings = toStringArray(at(4));
  row.fileBookmarkData = toData(at(5));
  row.fileBookmarkDatas = toDataArray(at(6));
  row.fileData = toData(at(7));
  row.id = toUuid(at(8));
  row.imageData = toData(at(9));
  row.isLocallyDeleted = toBool(at(10));
  row.isPinned = toBool(at(11));
  row.isConcealed = toBool(at(12));
  row.ocrProcessingStatus = toString(at(13));
  row.rawPasteboardData = toData(at(14));
  row.rtfData = toData(at(15));
  row.sourceApp = toString(at(16));
  row.sourceAppIconData = toData(at(17));
  row.sourceDevice = toString(at(18));
  row.sourceURL = toString(at(19));
  row.tags = toStringArray(at(20));
  row.linkPreviewCanonicalURL = toString(at(21));
  return row;
}

QVariant StoredClipboardItem::identityValue() const { return StoredValueCoding::fromUuid(id); }
