/*
 * Translates between a store row (CDClipboardItem) and its cloud record, in both directions, and
 * answers the identity and equality questions the mirror asks about the two. The set helpers write
 * or clear one "CD_" field and the typed readers give nothing when the field has another type, so
 * a malformed field costs that one value and not the whole row. toRecord and fromRecord run
 * through the same attributes and must be changed together, or a value is lost on a round trip.
 * Nothing here keeps state or touches the store.
 */
#include "Managers/CloudMirrorRecordCoding.h"

namespace {

QString field(const char* attribute) { return QStringLiteral("CD_") + QLatin1String(attribute); }

// An absent value removes the field instead of leaving it alone. toRecord may start from the
// server's record, where an old text would otherwise survive after it was cleared here.
void setText(CloudRecord& record, const char* attribute, const std::optional<QString>& value) {
  if (value)
    record.setValue(field(attribute), *value);
  else
    record.removeValue(field(attribute));
}

void setUuid(CloudRecord& record, const char* attribute, const std::optional<QUuid>& value) {
  setText(record, attribute,
          value ? std::optional<QString>(value->toString(QUuid::WithoutBraces)) : std::nullopt);
}

// Stores bytes in one of two places: in the field itself, or as an asset once they exceed
// kAssetThreshold (exactly the threshold still goes into the field). Both places are cleared
// first. Otherwise data that grew past the threshold would leave its old inline bytes in the base
// record, and data() would read those, as it looks at the field before the asset.
void setData(CloudRecord& record, const char* attribute, const std::optional<QByteArray>& value) {
  const QString key = field(attribute);
  const QString assetKey = key + QLatin1String(CloudMirrorRecordCoding::kAssetSuffix);
  record.removeValue(key);
  record.removeAsset(assetKey);
  if (!value) return;
  if (value->size() > CloudMirrorRecordCoding::kAssetThreshold)
    record.setAsset(assetKey, CloudAsset::fromData(*value));
  else
    record.setValue(key, *value);
}

// Checks the type instead of converting, since QVariant::toString would turn a number into text.
// An empty string is a present value and is returned as such.
std::optional<QString> text(const CloudRecord& record, const char* attribute) {
  const QVariant value = record.value(field(attribute));
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  return value.toString();
}

// A text that does not parse and the all-zero UUID both count as absent, because QUuid::fromString
// reports failure with a null UUID.
std::optional<QUuid> uuid(const CloudRecord& record, const char* attribute) {
  const std::optional<QString> value = text(record, attribute);
  if (!value) return std::nullopt;
  const QUuid parsed = QUuid::fromString(*value);
  if (parsed.isNull()) return std::nullopt;
  return parsed;
}

// Accepts numbers as well as a bool, because a Boolean may be held as an integer in the record: 1
// gives true, 0 gives false. A missing field has no type and lands in the default case, so it
// reads as false.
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

std::optional<QByteArray> data(const CloudRecord& record, const char* attribute) {
  const QVariant value = record.value(field(attribute));
  if (value.typeId() == QMetaType::QByteArray) return value.toByteArray();
  if (const std::optional<CloudAsset> asset =
          record.asset(field(attribute) + QLatin1String(CloudMirrorRecordCoding::kAssetSuffix)))
    return asset->readAll();
  return std::nullopt;
}

// Takes a string list or a generic list, which is the form toRecord writes. One entry that is not
// a string rejects the whole list, so a caller does not get a shortened list that looks complete.
std::optional<QStringList> textList(const CloudRecord& record, const char* attribute) {
  const QVariant value = record.value(field(attribute));
  if (value.typeId() == QMetaType::QStringList) return value.toStringList();
  if (value.typeId() != QMetaType::QVariantList) return std::nullopt;
  QStringList list;
  for (const QVariant& entry : value.toList()) {
    if (entry.typeId() != QMetaType::QString) return std::nullopt;
    list.append(entry.toString());
  }
  return list;
}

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

}  // namespace

// Lower-case text without braces, 36 characters. The mirror uses this form as map key, as record
// name and as row_id in the history queries, so a change here breaks those matches.
QString CloudMirrorRecordCoding::recordName(const QUuid& id) {
  return id.toString(QUuid::WithoutBraces);
}

// The "CD_id" field takes precedence over the record name. The name serves when the field is
// missing or unreadable, which works for records that toRecord created, as they are named after
// the row's id.
std::optional<QUuid> CloudMirrorRecordCoding::identifier(const CloudRecord& record) {
  if (const std::optional<QUuid> id = uuid(record, "id")) return id;
  const QUuid fromName = QUuid::fromString(record.recordName());
  if (fromName.isNull()) return std::nullopt;
  return fromName;
}

// Passing the fetched server record as base keeps its identity and the fields not set below, and
// lets the save be checked against the server's state. Without a base a new record is named after
// the row's id. A row without an id would get the all-zero name, so callers pass rows that have
// one.
CloudRecord CloudMirrorRecordCoding::toRecord(const CDClipboardItem& row,
                                              const std::optional<CloudRecord>& base) {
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
  // Goes through QVariant to turn the string list into a generic list of strings; textList reads
  // both forms back.
  if (row.fileURLStrings)
    record.setValue(field("fileURLStrings"), QVariant(*row.fileURLStrings).toList());
  else
    record.removeValue(field("fileURLStrings"));
  setData(record, "fileBookmarkData", row.fileBookmarkData);
  if (row.fileBookmarkDatas) {
    QVariantList list;
    for (const QByteArray& bytes : *row.fileBookmarkDatas) list.append(bytes);
    record.setValue(field("fileBookmarkDatas"), list);
  } else {
    record.removeValue(field("fileBookmarkDatas"));
  }
  setData(record, "fileData", row.fileData);
  setUuid(record, "id", row.id);
  setData(record, "imageData", row.imageData);
  // The three flags are plain values in the row, so they are written in both states and not
  // removed when false.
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

// Gives nothing only when no identifier can be found; other unusable fields are left empty.
// Callers may therefore dereference the id of a returned row.
std::optional<CDClipboardItem> CloudMirrorRecordCoding::fromRecord(const CloudRecord& record) {
  const std::optional<QUuid> id = identifier(record);
  if (!id) return std::nullopt;
  CDClipboardItem row;
  row.id = id;
  row.categoryId = uuid(record, "categoryId");
  row.content = text(record, "content");
  const QVariant date = record.value(field("date"));
  // Without a usable "CD_date" the record's own modification time stands in, and if that is
  // invalid too the date stays empty. Both are brought to UTC, as toRecord writes them.
  if (date.typeId() == QMetaType::QDateTime && date.toDateTime().isValid())
    row.date = date.toDateTime().toUTC();
  else if (record.modificationDate().isValid())
    row.date = record.modificationDate().toUTC();
  row.extractedText = text(record, "extractedText");
  row.fileURLStrings = textList(record, "fileURLStrings");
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

// An absent source app or content never equals the constant, so rows lacking them are not taken
// for placeholders.
bool CloudMirrorRecordCoding::isPlaceholder(const CDClipboardItem& row) {
  return row.sourceApp == QLatin1String(kPlaceholderSourceApp) ||
         row.content == QLatin1String(kPlaceholderContent);
}

// Compares the values as they would be stored, which makes an unchanged record recognisable on
// import.
bool CloudMirrorRecordCoding::sameValues(const CDClipboardItem& a, const CDClipboardItem& b) {
  return a.storedValues() == b.storedValues();
}
