#include "Store/CDSnippet.h"

#include "Store/CDValueCoding.h"

const QStringList& CDSnippet::attributeNames() {
  static const QStringList names = {
      QStringLiteral("id"),        QStringLiteral("title"),      QStringLiteral("content"),
      QStringLiteral("rtfData"),   QStringLiteral("imageData"),  QStringLiteral("fileURLStrings"),
      QStringLiteral("createdAt"), QStringLiteral("lastUsedAt"), QStringLiteral("modifiedAt"),
      QStringLiteral("folderId"),  QStringLiteral("tags"),       QStringLiteral("hotkey"),
      QStringLiteral("isEnabled"), QStringLiteral("isPrivate"),  QStringLiteral("isLocallyDeleted"),
      QStringLiteral("sortOrder")};
  return names;
}

const QStringList& CDSnippet::columnDefinitions() {
  static const QStringList definitions = {
      QStringLiteral("id TEXT UNIQUE"),
      QStringLiteral("title TEXT"),
      QStringLiteral("content TEXT"),
      QStringLiteral("rtfData BLOB"),
      QStringLiteral("imageData BLOB"),
      QStringLiteral("fileURLStrings BLOB"),
      QStringLiteral("createdAt REAL"),
      QStringLiteral("lastUsedAt REAL"),
      QStringLiteral("modifiedAt REAL"),
      QStringLiteral("folderId TEXT"),
      QStringLiteral("tags BLOB"),
      QStringLiteral("hotkey TEXT"),
      QStringLiteral("isEnabled INTEGER NOT NULL DEFAULT 0"),
      QStringLiteral("isPrivate INTEGER NOT NULL DEFAULT 0"),
      QStringLiteral("isLocallyDeleted INTEGER NOT NULL DEFAULT 0"),
      QStringLiteral("sortOrder INTEGER NOT NULL DEFAULT 0"),
  };
  return definitions;
}

QVariantList CDSnippet::storedValues() const {
  using namespace CDValueCoding;
  return {fromUuid(id),          fromString(title),     fromString(content),
          fromData(rtfData),     fromData(imageData),   fromStringArray(fileURLStrings),
          fromDate(createdAt),   fromDate(lastUsedAt),  fromDate(modifiedAt),
          fromUuid(folderId),    fromStringArray(tags), fromString(hotkey),
          fromBool(isEnabled),   fromBool(isPrivate),   fromBool(isLocallyDeleted),
          fromInteger(sortOrder)};
}

CDSnippet CDSnippet::fromStoredValues(const QVariantList& values) {
  using namespace CDValueCoding;
  const auto at = [&values](int i) { return i < values.size() ? values.at(i) : QVariant(); };
  CDSnippet row;
  row.id = toUuid(at(0));
  row.title = toString(at(1));
  row.content = toString(at(2));
  row.rtfData = toData(at(3));
  row.imageData = toData(at(4));
  row.fileURLStrings = toStringArray(at(5));
  row.createdAt = toDate(at(6));
  row.lastUsedAt = toDate(at(7));
  row.modifiedAt = toDate(at(8));
  row.folderId = toUuid(at(9));
  row.tags = toStringArray(at(10));
  row.hotkey = toString(at(11));
  row.isEnabled = toBool(at(12));
  row.isPrivate = toBool(at(13));
  row.isLocallyDeleted = toBool(at(14));
  row.sortOrder = static_cast<decltype(row.sortOrder)>(toInteger(at(15)));
  return row;
}

QVariant CDSnippet::identityValue() const { return CDValueCoding::fromUuid(id); }
