// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/CloudMirrorRecordCoding.h"

#include <QCborArray>
#include <QCborValue>
#include <QHash>
#include <QStringDecoder>

#include "Base/Clock.h"
#include "Diagnostics/SyncLogging.h"
#include "Items/StoredImage.h"
#include "Store/StoredValueCoding.h"

namespace {

// Translates stored rows to cloud records and back, naming each record field "CD_" plus the
// attribute. Clipboard history rows have hand-written coders, toRecord and decodeItem, and
// fromRecord and makeItemFromRecord both build on the latter. The other four entities share
// rowToRecord and rowFromRecord, which walk the attribute list and let kindOf choose how each
// value travels. Both directions rely on the small typed setters and readers at the top: an absent
// value removes its field, and a field of an unexpected type generally reads as absent.
QString field(const char* attribute) { return QStringLiteral("CD_") + QLatin1String(attribute); }

// An absent value has to remove the field, not merely skip it: the record may be a copy of an
// earlier one, whose old text would otherwise survive.
void setText(CloudRecord& record, const char* attribute, const std::optional<QString>& value) {
  if (value)
    record.setValue(field(attribute), *value);
  else
    record.removeValue(field(attribute));
}

// Written without braces, the same form recordName gives, so the field and the record name of a
// row agree.
void setUuid(CloudRecord& record, const char* attribute, const std::optional<QUuid>& value) {
  setText(record, attribute,
          value ? std::optional<QString>(value->toString(QUuid::WithoutBraces)) : std::nullopt);
}

// Bytes live in one of two places, the field itself or an asset under the field's name plus
// kAssetSuffix. The size decides: exactly kAssetThreshold bytes still go into the field, one byte
// more goes into the asset.
void setData(CloudRecord& record, const char* attribute, const std::optional<QByteArray>& value) {
  const QString key = field(attribute);
  const QString assetKey = key + QLatin1String(CloudMirrorRecordCoding::kAssetSuffix);
  // Both places are cleared first, because the value may have crossed the threshold since the
  // record was last written. A small value left in the field would win over a new asset, since
  // data() prefers a field that is not empty.
  record.removeValue(key);
  record.removeAsset(assetKey);
  if (!value) return;
  if (value->size() > CloudMirrorRecordCoding::kAssetThreshold)
    record.setAsset(assetKey, CloudAsset::fromData(*value));
  else
    record.setValue(key, *value);
}

// The type is checked instead of converting: QVariant would turn the number 5 into the text "5",
// while here it reads as absent. An empty text is still a value.
std::optional<QString> text(const CloudRecord& record, const char* attribute) {
  const QVariant value = record.value(field(attribute));
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  return value.toString();
}

// QUuid::fromString answers malformed text with the null UUID, so the null UUID counts as absent
// here, even when the field spells it out.
std::optional<QUuid> uuid(const CloudRecord& record, const char* attribute) {
  const std::optional<QString> value = text(record, attribute);
  if (!value) return std::nullopt;
  const QUuid parsed = QUuid::fromString(*value);
  if (parsed.isNull()) return std::nullopt;
  return parsed;
}

// Accepts numbers as well as booleans: 1 and 0.5 are true, 0 is false. A missing field, or one of
// another type such as the text "true", is false, so a reader cannot tell "absent" from "false".
bool flag(const CloudRecord& record, const char* attribute) {
  const QVariant value = record.value(field(attribute));
  switch (value.typeId()) {
    case QMetaType::Bool:
      return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
      return value.toDouble() != 0.0;
    default:
      return false;
  }
}

// The field's bytes, else the bytes of its asset; an empty field gives way to an asset beside it.
std::optional<QByteArray> data(const CloudRecord& record, const char* attribute) {
  const QVariant value = record.value(field(attribute));
  const bool inField = value.typeId() == QMetaType::QByteArray;
  if (inField && !value.toByteArray().isEmpty()) return value.toByteArray();
  // Once an asset exists its reading is the answer, whatever readAll gives back; the empty field
  // is not tried again after it.
  if (const std::optional<CloudAsset> asset =
          record.asset(field(attribute) + QLatin1String(CloudMirrorRecordCoding::kAssetSuffix)))
    return asset->readAll();
  // Present but empty bytes stay distinct from no bytes at all. Callers that need content have to
  // test for emptiness themselves, as makeItemFromRecord does.
  if (inField) return value.toByteArray();
  return std::nullopt;
}

// Reads both list forms a QVariant can hold, a QStringList and the QVariantList that toRecord and
// encodeField write. An empty list comes back as an empty list, not as absent.
std::optional<QStringList> textList(const CloudRecord& record, const char* attribute) {
  const QVariant value = record.value(field(attribute));
  if (value.typeId() == QMetaType::QStringList) return value.toStringList();
  if (value.typeId() != QMetaType::QVariantList) return std::nullopt;
  QStringList list;
  for (const QVariant& entry : value.toList()) {
    // One entry that is not a text voids the whole list, so a caller never gets a silently
    // shortened one.
    if (entry.typeId() != QMetaType::QString) return std::nullopt;
    list.append(entry.toString());
  }
  return list;
}

// Stateless makes a sequence cut off at the end of the bytes an error; otherwise the decoder would
// hold it back, waiting for more input.
std::optional<QString> decodeUtf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The result must be a QString, not auto: decode() returns a lazy object and the conversion runs
  // on assignment. Only after that does hasError() tell anything about these bytes.
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

// The texts of a CBOR array of texts, or of URLs; nothing for anything else.
std::optional<QStringList> cborLocations(const QByteArray& bytes) {
  QCborParserError error;
  const QCborValue decoded = QCborValue::fromCbor(bytes, &error);
  if (error.error != QCborError::NoError || !decoded.isArray()) return std::nullopt;
  const QCborArray array = decoded.toArray();
  QStringList texts;
  // The array must be uniform. [text, text] returns here after the first loop and [url, url] after
  // the second, but [text, url] fails both and gives nothing. An empty array leaves allTexts true
  // and yields an empty list.
  bool allTexts = true;
  for (const QCborValue& entry : array) {
    if (!entry.isString()) {
      allTexts = false;
      break;
    }
    texts.append(entry.toString());
  }
  if (allTexts) return texts;
  QStringList urls;
  for (const QCborValue& entry : array) {
    if (!entry.isUrl()) return std::nullopt;
    // Fully encoded, so a space stays "%20" and the text can be parsed strictly again by
    // fileURLFromStoredString.
    urls.append(entry.toUrl().toString(QUrl::FullyEncoded));
  }
  return urls;
}

// The counterpart of the list toRecord builds from fileBookmarkDatas. As in textList, a single
// entry of another type makes the whole list absent.
std::optional<QList<QByteArray>> dataList(const CloudRecord& record, const char* attribute) {
  const QVariant value = record.value(field(attribute));
  if (value.typeId() != QMetaType::QVariantList) return std::nullopt;
  QList<QByteArray> list;
  for (const QVariant& entry : value.toList()) {
    if (entry.typeId() != QMetaType::QByteArray) return std::nullopt;
    list.append(entry.toByteArray());
  }
  return list;
}

// How an attribute of the other entities travels.
enum class Kind { Text, Uuid, Date, Flag, Integer, Data, TextList };

// Built once, on the first call, and only read afterwards. History rows are not in the table,
// since they have coders of their own.
Kind kindOf(const QString& entity, const QString& attribute) {
  static const QHash<QString, QHash<QString, Kind>> kinds = [] {
    QHash<QString, QHash<QString, Kind>> all;
    all.insert(QString::fromLatin1(StoredCategory::entityName),
               {{QStringLiteral("color"), Kind::Text},
                {QStringLiteral("icon"), Kind::Text},
                {QStringLiteral("id"), Kind::Uuid},
                {QStringLiteral("isExpanded"), Kind::Flag},
                {QStringLiteral("name"), Kind::Text},
                {QStringLiteral("sortOrder"), Kind::Integer}});
    all.insert(QString::fromLatin1(StoredSnippet::entityName),
               {{QStringLiteral("id"), Kind::Uuid},
                {QStringLiteral("title"), Kind::Text},
                {QStringLiteral("content"), Kind::Text},
                {QStringLiteral("rtfData"), Kind::Data},
                {QStringLiteral("imageData"), Kind::Data},
                {QStringLiteral("fileURLStrings"), Kind::TextList},
                {QStringLiteral("createdAt"), Kind::Date},
                {QStringLiteral("lastUsedAt"), Kind::Date},
                {QStringLiteral("modifiedAt"), Kind::Date},
                {QStringLiteral("folderId"), Kind::Uuid},
                {QStringLiteral("tags"), Kind::TextList},
                {QStringLiteral("hotkey"), Kind::Text},
                {QStringLiteral("isEnabled"), Kind::Flag},
                {QStringLiteral("isPrivate"), Kind::Flag},
                {QStringLiteral("isLocallyDeleted"), Kind::Flag},
                {QStringLiteral("sortOrder"), Kind::Integer}});
    all.insert(QString::fromLatin1(StoredSnippetFolder::entityName),
               {{QStringLiteral("id"), Kind::Uuid},
                {QStringLiteral("name"), Kind::Text},
                {QStringLiteral("color"), Kind::Text},
                {QStringLiteral("icon"), Kind::Text},
                {QStringLiteral("colorFillsCircle"), Kind::Flag},
                {QStringLiteral("createdAt"), Kind::Date},
                {QStringLiteral("modifiedAt"), Kind::Date},
                {QStringLiteral("isExpanded"), Kind::Flag},
                {QStringLiteral("sortOrder"), Kind::Integer},
                {QStringLiteral("isLocallyDeleted"), Kind::Flag}});
    all.insert(QString::fromLatin1(StoredLinkPreview::entityName),
               {{QStringLiteral("canonicalURL"), Kind::Text},
                {QStringLiteral("etag"), Kind::Text},
                {QStringLiteral("expiresAt"), Kind::Date},
                {QStringLiteral("fetchedAt"), Kind::Date},
                {QStringLiteral("hasCachedImage"), Kind::Flag},
                {QStringLiteral("httpStatus"), Kind::Integer},
                {QStringLiteral("imageURL"), Kind::Text},
                {QStringLiteral("lastModified"), Kind::Text},
                {QStringLiteral("originalURL"), Kind::Text},
                {QStringLiteral("siteName"), Kind::Text},
                {QStringLiteral("source"), Kind::Text},
                {QStringLiteral("summary"), Kind::Text},
                {QStringLiteral("title"), Kind::Text}});
    return all;
  }();
  // An unknown entity or attribute falls back to Text. An attribute added to a row type without an
  // entry here would therefore be coded as text in both directions, so a date, number or byte
  // value needs its line in the table.
  return kinds.value(entity).value(attribute, Kind::Text);
}

// A stored column value (StoredValueCoding's forms) into its record field.
void encodeField(CloudRecord& record, const QString& attribute, Kind kind, const QVariant& stored) {
  const QString key = QStringLiteral("CD_") + attribute;
  // Bytes leave early because setData chooses between field and asset and clears the other one;
  // the single setValue at the end could not do that.
  if (kind == Kind::Data) {
    const QByteArray name = attribute.toLatin1();
    setData(record, name.constData(), StoredValueCoding::toData(stored));
    return;
  }
  // Starts out invalid, and stays so when the stored column holds no text, date or list. That is
  // the signal at the end to remove the field. Flags and integers always assign a value, so their
  // fields are always written.
  QVariant value;
  switch (kind) {
    case Kind::Text:
    case Kind::Uuid:
      if (const auto text = StoredValueCoding::toString(stored)) value = *text;
      break;
    case Kind::Date:
      if (const auto date = StoredValueCoding::toDate(stored)) value = *date;
      break;
    case Kind::Flag:
      value = StoredValueCoding::toBool(stored);
      break;
    case Kind::Integer:
      value = StoredValueCoding::toInteger(stored);
      break;
    case Kind::TextList:
      // Converted to a QVariantList, the same form toRecord uses for its lists and one of the two
      // that textList reads.
      if (const auto list = StoredValueCoding::toStringArray(stored)) value = QVariant(*list).toList();
      break;
    // Handled above; the case is here so that the switch names every Kind.
    case Kind::Data:
      break;
  }
  if (value.isValid())
    record.setValue(key, value);
  else
    record.removeValue(key);
}

// A record field back into its stored column value; a value of the wrong kind reads as absent.
QVariant decodeField(const CloudRecord& record, const QString& attribute, Kind kind) {
  // Has to stay a named variable: the pointer below points into its buffer, which a temporary
  // would free at the end of the statement.
  const QByteArray name = attribute.toLatin1();
  const char* a = name.constData();
  switch (kind) {
    case Kind::Text:
      return StoredValueCoding::fromString(text(record, a));
    case Kind::Uuid:
      return StoredValueCoding::fromUuid(uuid(record, a));
    case Kind::Date: {
      const QVariant value = record.value(field(a));
      // The empty QVariant stands for a column without a value, so a missing date does not become
      // some default date.
      if (value.typeId() != QMetaType::QDateTime || !value.toDateTime().isValid()) return {};
      return StoredValueCoding::fromDate(value.toDateTime().toUTC());
    }
    case Kind::Flag:
      return StoredValueCoding::fromBool(flag(record, a));
    case Kind::Integer: {
      const QVariant value = record.value(field(a));
      // Any numeric type is accepted, so a double 2.0 reads as 2 and true as 1. Everything else, a
      // missing field and the text "7" included, reads as 0; like a flag, an integer has no
      // "absent" on the way back.
      switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
        case QMetaType::Bool:
          return StoredValueCoding::fromInteger(value.toLongLong());
        default:
          return StoredValueCoding::fromInteger(0);
      }
    }
    case Kind::Data:
      return StoredValueCoding::fromData(data(record, a));
    case Kind::TextList:
      return StoredValueCoding::fromStringArray(textList(record, a));
  }
  return {};
}

}  // namespace

// Only a valid date counts, and it comes back in UTC whatever zone the record held, matching what
// setEditedAt writes.
std::optional<QDateTime> CloudMirrorRecordCoding::editedAt(const CloudRecord& record) {
  const QVariant value = record.value(QLatin1String(kEditedAtKey));
  if (value.typeId() != QMetaType::QDateTime || !value.toDateTime().isValid()) return std::nullopt;
  return value.toDateTime().toUTC();
}

void CloudMirrorRecordCoding::setEditedAt(CloudRecord& record, const QDateTime& date) {
  // An invalid date clears the key, so that editedAt answers "none" afterwards and does not keep
  // reporting the time of an earlier edit.
  if (date.isValid())
    record.setValue(QLatin1String(kEditedAtKey), date.toUTC());
  else
    record.removeValue(QLatin1String(kEditedAtKey));
}

// The name follows from the id alone, so uploading the same row again addresses the same record,
// and identifier can read the id back out of the name.
QString CloudMirrorRecordCoding::recordName(const QUuid& id) {
  return id.toString(QUuid::WithoutBraces);
}

// The id field comes first. The record name steps in when that field is missing or unreadable,
// which works for names made by recordName; a name that is no UUID gives nothing.
std::optional<QUuid> CloudMirrorRecordCoding::identifier(const CloudRecord& record) {
  if (const std::optional<QUuid> id = uuid(record, "id")) return id;
  const QUuid fromName = QUuid::fromString(record.recordName());
  if (fromName.isNull()) return std::nullopt;
  return fromName;
}

CloudRecord CloudMirrorRecordCoding::toRecord(const StoredClipboardItem& row,
                                              const std::optional<CloudRecord>& base) {
  // With a base, its type, name and every field not touched below are carried over, including
  // fields this code does not know. That is why each absent value below is removed explicitly:
  // skipping it would leave the base's old value in place.
  CloudRecord record =
      base ? *base
           : CloudRecord(QString::fromLatin1(kRecordType), recordName(row.id.value_or(QUuid())));
  setUuid(record, "categoryId", row.categoryId);
  setText(record, "content", row.content);
  if (row.date)
    record.setValue(field("date"), row.date->toUTC());
  else
    record.removeValue(field("date"));
  setText(record, "extractedText", row.extractedText);
  if (row.fileURLStrings)
    record.setValue(field("fileURLStrings"), QVariant(*row.fileURLStrings).toList());
  else
    record.removeValue(field("fileURLStrings"));
  setData(record, "fileBookmarkData", row.fileBookmarkData);
  if (row.fileBookmarkDatas) {
    // Each entry becomes a QVariant of its own holding a QByteArray, which is the type dataList
    // insists on.
    QVariantList list;
    for (const QByteArray& bytes : *row.fileBookmarkDatas) list.append(bytes);
    record.setValue(field("fileBookmarkDatas"), list);
  } else {
    record.removeValue(field("fileBookmarkDatas"));
  }
  setData(record, "fileData", row.fileData);
  setUuid(record, "id", row.id);
  setData(record, "imageData", row.imageData);
  // The three flags have no absent state in the row, so they are always written, false included.
  record.setValue(field("isLocallyDeleted"), row.isLocallyDeleted);
  record.setValue(field("isPinned"), row.isPinned);
  record.setValue(field("isConcealed"), row.isConcealed);
  setText(record, "ocrProcessingStatus", row.ocrProcessingStatus);
  setData(record, "rawPasteboardData", row.rawPasteboardData);
  setData(record, "rtfData", row.rtfData);
  setText(record, "sourceApp", row.sourceApp);
  setData(record, "sourceAppIconData", row.sourceAppIconData);
  setText(record, "sourceDevice", row.sourceDevice);
  setText(record, "sourceURL", row.sourceURL);
  if (row.tags)
    record.setValue(field("tags"), QVariant(*row.tags).toList());
  else
    record.removeValue(field("tags"));
  setText(record, "linkPreviewCanonicalURL", row.linkPreviewCanonicalURL);
  return record;
}

namespace {

// Every field of a history record; the id is absent when the record has no usable one.
StoredClipboardItem decodeItem(const CloudRecord& record) {
  StoredClipboardItem row;
  // May come from the record name. The callers decide what a missing id means: fromRecord drops
  // the row, makeItemFromRecord logs it and returns null.
  row.id = CloudMirrorRecordCoding::identifier(record);
  row.categoryId = uuid(record, "categoryId");
  // Content and file locations go through the public readers rather than text() and textList(),
  // because they may also arrive as UTF-8 bytes, an asset or a CBOR array.
  row.content = CloudMirrorRecordCoding::recordContentText(record);
  // Without a usable date field the record's modification date stands in. If that is invalid too
  // the date stays absent, and makeItemFromRecord falls back further, to the creation date and
  // then the clock.
  const QVariant date = record.value(field("date"));
  if (date.typeId() == QMetaType::QDateTime && date.toDateTime().isValid())
    row.date = date.toDateTime().toUTC();
  else if (record.modificationDate().isValid())
    row.date = record.modificationDate().toUTC();
  row.extractedText = text(record, "extractedText");
  row.fileURLStrings = CloudMirrorRecordCoding::recordFileURLStrings(record);
  row.fileBookmarkData = data(record, "fileBookmarkData");
  row.fileBookmarkDatas = dataList(record, "fileBookmarkDatas");
  row.fileData = data(record, "fileData");
  row.imageData = data(record, "imageData");
  row.isLocallyDeleted = flag(record, "isLocallyDeleted");
  row.isPinned = flag(record, "isPinned");
  row.isConcealed = flag(record, "isConcealed");
  row.ocrProcessingStatus = text(record, "ocrProcessingStatus");
  row.rawPasteboardData = data(record, "rawPasteboardData");
  row.rtfData = data(record, "rtfData");
  row.sourceApp = text(record, "sourceApp");
  row.sourceAppIconData = data(record, "sourceAppIconData");
  row.sourceDevice = text(record, "sourceDevice");
  row.sourceURL = text(record, "sourceURL");
  row.tags = textList(record, "tags");
  row.linkPreviewCanonicalURL = text(record, "linkPreviewCanonicalURL");
  return row;
}

// The forced-import placeholder, a "CD_FAKE_" record, or the framework's example record.
bool isPlaceholderOrExample(const StoredClipboardItem& row, const QString& recordName) {
  static const QString kExample = QStringLiteral("An example core data string");
  // The texts are compared whole and before any trimming, so an item that merely contains the
  // example sentence is not skipped. An absent text equals neither.
  return recordName.startsWith(QLatin1String("CD_FAKE_")) ||
         CloudMirrorRecordCoding::isPlaceholder(row) || row.sourceApp == kExample ||
         row.content == kExample;
}

// Always returns null, so that a caller can log and leave in one statement. The log gets the
// record name and the reason, none of the record's content.
ClipboardItemPtr skipRecord(const QString& recordName, const char* reason) {
  syncConsoleLog(QStringLiteral("Cloud database fallback skipped record id=") + recordName +
                     QStringLiteral(" reason=") + QLatin1String(reason));
  return nullptr;
}

}  // namespace

// Requires nothing but an id. Tombstones, concealed rows and placeholders come through, unlike in
// makeItemFromRecord, so the caller has to look at the flags and at isPlaceholder itself.
std::optional<StoredClipboardItem> CloudMirrorRecordCoding::fromRecord(const CloudRecord& record) {
  StoredClipboardItem row = decodeItem(record);
  if (!row.id) return std::nullopt;
  return row;
}

// Builds an item directly from a record, without a stored row, and returns null for each record
// that must not or cannot be shown.
ClipboardItemPtr CloudMirrorRecordCoding::makeItemFromRecord(const CloudRecord& record) {
  const StoredClipboardItem row = decodeItem(record);
  const QString recordName = record.recordName();
  // Tested before the id, so that a "CD_FAKE_" record is logged as a placeholder and not as a
  // record with a missing id.
  if (isPlaceholderOrExample(row, recordName)) return skipRecord(recordName, "placeholder_or_fake");
  if (!row.id) {
    syncConsoleLog(QStringLiteral("Cloud database fallback record missing valid id recordName=") +
                       recordName);
    return nullptr;
  }
  // A tombstone must not bring a deleted item back, and a concealed record would carry content
  // that is kept encrypted on the machine it came from.
  if (row.isLocallyDeleted) return skipRecord(recordName, "deleted");
  if (row.isConcealed) return skipRecord(recordName, "concealed");

  // Text of nothing but whitespace counts as no text; otherwise a record with content " " and one
  // file would become a blank text item instead of a file item. The trimmed text is also what the
  // item receives.
  std::optional<QString> content = row.content;
  if (content) {
    *content = content->trimmed();
    if (content->isEmpty()) content.reset();
  }
  ClipboardItem::Basics basics;
  basics.id = *row.id;
  if (row.date)
    basics.date = *row.date;
  else if (record.creationDate().isValid())
    basics.date = record.creationDate();
  else
    basics.date = Clock::shared().now();
  basics.isPinned = row.isPinned;
  basics.sourceAppBundleIdentifier = row.sourceApp;
  // Concealed records have already been turned away above.
  basics.isConcealed = false;

  // An unusable address only costs the item its source, not its existence. The emptiness test
  // rules out an address field with nothing in it.
  std::optional<QUrl> sourceURL;
  if (row.sourceURL) {
    const QUrl url(*row.sourceURL, QUrl::StrictMode);
    if (url.isValid() && !url.isEmpty()) sourceURL = url;
  }
  // data() can return bytes that are present but empty. Without this filter an empty image field
  // would steer the choice below to the image branch.
  const auto nonEmpty = [](const std::optional<QByteArray>& bytes) {
    return bytes && !bytes->isEmpty() ? bytes : std::nullopt;
  };
  const std::optional<QByteArray> icon = nonEmpty(row.sourceAppIconData);
  const std::optional<QByteArray> imageData = nonEmpty(row.imageData);
  // Locations that cannot be read as local files are dropped, and the count afterwards picks the
  // branch: two stored strings of which one is unusable make a single-file item.
  QList<QUrl> fileURLs;
  if (row.fileURLStrings) {
    for (const QString& location : *row.fileURLStrings)
      if (const auto url = fileURLFromStoredString(location)) fileURLs.append(*url);
  }
  // Rich text is kept only beside plain text. A record with rich text alone therefore offers
  // nothing to build from and ends in the null return below.
  const std::optional<QByteArray> rtfData = content ? row.rtfData : std::nullopt;

  ClipboardItemPtr item;
  // The order of the branches is the precedence. Text without an image gives a text item; an image
  // gives an item with representations, carrying along any text; files count only when there is
  // neither. A record with the text "a" and two files thus becomes a text item.
  if (content && !imageData) {
    item = ClipboardItem::initWithText(basics, *content, rtfData, sourceURL, row.categoryId, icon);
  } else if (imageData) {
    item = ClipboardItem::initWithRepresentations(basics, std::nullopt, content, rtfData, imageData,
                                                  sniffImageFormat(*imageData), icon, sourceURL,
                                                  row.categoryId);
  } else if (fileURLs.size() == 1) {
    item = ClipboardItem::initWithFile(basics, fileURLs.first(), std::nullopt, sourceURL,
                                       row.categoryId, icon);
  } else if (fileURLs.size() >= 2) {
    item = ClipboardItem::initWithFiles(basics, fileURLs, sourceURL, row.categoryId, icon);
  } else {
    return nullptr;
  }
  // No access to the files was started here, so the item has none to end: ending it would
  // unbalance the access counts of the stored item that holds the same files.
  item->setIsAccessingSecurityScopedResource(false);
  item->setSourceDevice(row.sourceDevice);
  item->setLinkPreviewCanonicalURL(row.linkPreviewCanonicalURL);
  return item;
}

// Accepts the content as a text field, as UTF-8 bytes in the field, or as a UTF-8 asset. The asset
// sits under the plain field name here, without the kAssetSuffix that data() looks for.
std::optional<QString> CloudMirrorRecordCoding::recordContentText(const CloudRecord& record) {
  const QString key = field("content");
  // The presence of the field decides, not its usefulness: if it exists with bad UTF-8 or another
  // type the answer is nothing, and the asset is not consulted.
  if (record.contains(key)) {
    const QVariant value = record.value(key);
    if (value.typeId() == QMetaType::QString) return value.toString();
    if (value.typeId() == QMetaType::QByteArray) return decodeUtf8(value.toByteArray());
    return std::nullopt;
  }
  if (const std::optional<CloudAsset> asset = record.asset(key)) {
    const std::optional<QByteArray> bytes = asset->readAll();
    if (!bytes) return std::nullopt;
    return decodeUtf8(*bytes);
  }
  return std::nullopt;
}

// Bytes are taken as a CBOR array, anything else as the plain list that toRecord writes.
std::optional<QStringList> CloudMirrorRecordCoding::recordFileURLStrings(
    const CloudRecord& record) {
  const QVariant value = record.value(field("fileURLStrings"));
  if (value.typeId() == QMetaType::QByteArray) return cborLocations(value.toByteArray());
  return textList(record, "fileURLStrings");
}

QString CloudMirrorRecordCoding::sniffImageFormat(const QByteArray& data) {
  return StoredImage::formatName(data);
}

std::optional<QUrl> CloudMirrorRecordCoding::fileURLFromStoredString(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  const QUrl parsed(trimmed, QUrl::StrictMode);
  if (parsed.isValid() && parsed.isLocalFile()) return parsed;
  // fromLocalFile treats the text as a path, so a "#" or "?" in a file name stays part of the name
  // instead of starting a fragment or query.
  if (trimmed.startsWith(QLatin1Char('/'))) return QUrl::fromLocalFile(trimmed);
  if (trimmed.toLower().startsWith(QLatin1String("file://"))) {
    const QString decoded = QUrl::fromPercentEncoding(trimmed.toUtf8());
    const QUrl url(decoded, QUrl::TolerantMode);
    if (!decoded.isEmpty() && url.isValid() && url.isLocalFile()) return url;
  }
  return std::nullopt;
}

// Either mark is enough on its own. An absent source app or content matches neither constant.
bool CloudMirrorRecordCoding::isPlaceholder(const StoredClipboardItem& row) {
  return row.sourceApp == QLatin1String(kPlaceholderSourceApp) ||
         row.content == QLatin1String(kPlaceholderContent);
}

// Compares the rows in the form their columns are stored in, so a difference counts only if
// storedValues() shows it.
bool CloudMirrorRecordCoding::sameValues(const StoredClipboardItem& a, const StoredClipboardItem& b) {
  return a.storedValues() == b.storedValues();
}

// ---- the other entities -------------------------------------------------------------------------

QString CloudMirrorRecordCoding::recordType(const QString& entityName) {
  return QStringLiteral("CD_") + entityName;
}

// Previews have no id of their own, so the name is a version 5 UUID, computed from the namespace
// and the address. The same address gives the same name on every machine, and two machines meet in
// one record. The address counts byte for byte: a trailing slash makes another name. Changing the
// namespace would give every preview a new name beside its existing record.
QString CloudMirrorRecordCoding::linkPreviewRecordName(const QString& canonicalURL) {
  static const QUuid ns = QUuid::fromString(QStringLiteral("7d1f3c52-5b0e-4c8e-9a55-3e2b6f4a9c10"));
  return recordName(QUuid::createUuidV5(ns, canonicalURL.toUtf8()));
}

// The branch has to be chosen at compile time: the one not taken is discarded, so a row type needs
// only the member that its own branch uses, canonicalURL or id.
template <class Row>
QString CloudMirrorRecordCoding::rowRecordName(const Row& row) {
  if constexpr (std::is_same_v<Row, StoredLinkPreview>)
    return linkPreviewRecordName(row.canonicalURL.value_or(QString()));
  else
    return recordName(row.id.value_or(QUuid()));
}

// The generic counterpart of toRecord, with the same treatment of a base: what the row does not
// name is carried over, and encodeField removes what the row leaves empty.
template <class Row>
CloudRecord CloudMirrorRecordCoding::rowToRecord(const Row& row,
                                                 const std::optional<CloudRecord>& base) {
  const QString entity = QString::fromLatin1(Row::entityName);
  CloudRecord record = base ? *base : CloudRecord(recordType(entity), rowRecordName(row));
  const QStringList& attributes = Row::attributeNames();
  // Names and values are paired by position alone, so attributeNames() and storedValues() must
  // list the columns in the same order. A position past the end of the values reads as an invalid
  // QVariant.
  const QVariantList values = row.storedValues();
  for (int i = 0; i < attributes.size(); ++i)
    encodeField(record, attributes.at(i), kindOf(entity, attributes.at(i)), values.value(i));
  return record;
}

template <class Row>
std::optional<Row> CloudMirrorRecordCoding::rowFromRecord(const CloudRecord& record) {
  const QString entity = QString::fromLatin1(Row::entityName);
  QVariantList values;
  // The values are collected in the order of attributeNames(), the one rowToRecord relies on too,
  // because fromStoredValues receives them without their names.
  for (const QString& attribute : Row::attributeNames())
    values.append(decodeField(record, attribute, kindOf(entity, attribute)));
  Row row = Row::fromStoredValues(values);
  if constexpr (std::is_same_v<Row, StoredLinkPreview>) {
    // The address is what the record name is derived from, and a UUID cannot be turned back into
    // it. Without it the row has no identity and is refused.
    if (!row.canonicalURL || row.canonicalURL->isEmpty()) return std::nullopt;
  } else {
    // The generic decoding read only the id field; here the record name gets its chance, as it
    // does for history rows.
    if (!row.id) row.id = identifier(record);
    if (!row.id) return std::nullopt;
  }
  return row;
}

// The template bodies are in this source file, so other sources can link only against the
// instantiations named here. A further row type needs its own line for each of the three
// templates, and its attributes in kindOf.
template QString CloudMirrorRecordCoding::rowRecordName(const StoredCategory&);
template QString CloudMirrorRecordCoding::rowRecordName(const StoredSnippet&);
template QString CloudMirrorRecordCoding::rowRecordName(const StoredSnippetFolder&);
template QString CloudMirrorRecordCoding::rowRecordName(const StoredLinkPreview&);
template CloudRecord CloudMirrorRecordCoding::rowToRecord(const StoredCategory&,
                                                          const std::optional<CloudRecord>&);
template CloudRecord CloudMirrorRecordCoding::rowToRecord(const StoredSnippet&,
                                                          const std::optional<CloudRecord>&);
template CloudRecord CloudMirrorRecordCoding::rowToRecord(const StoredSnippetFolder&,
                                                          const std::optional<CloudRecord>&);
template CloudRecord CloudMirrorRecordCoding::rowToRecord(const StoredLinkPreview&,
                                                          const std::optional<CloudRecord>&);
template std::optional<StoredCategory> CloudMirrorRecordCoding::rowFromRecord(const CloudRecord&);
template std::optional<StoredSnippet> CloudMirrorRecordCoding::rowFromRecord(const CloudRecord&);
template std::optional<StoredSnippetFolder> CloudMirrorRecordCoding::rowFromRecord(const CloudRecord&);
template std::optional<StoredLinkPreview> CloudMirrorRecordCoding::rowFromRecord(const CloudRecord&);
