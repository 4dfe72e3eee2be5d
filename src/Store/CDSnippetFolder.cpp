#include "Store/CDSnippetFolder.h"

#include "Store/CDValueCoding.h"

const QStringList& CDSnippetFolder::attributeNames() {
  static const QStringList names = {QStringLiteral("id"),
                                    QStringLiteral("name"),
                                    QStringLiteral("color"),
                                    QStringLiteral("icon"),
                                    QStringLiteral("colorFillsCircle"),
                                    QStringLiteral("createdAt"),
                                    QStringLiteral("modifiedAt"),
                                    QStringLiteral("isExpanded"),
                                    QStringLiteral("sortOrder"),
                                    QStringLiteral("isLocallyDeleted")};
  return names;
}

const QStringList& CDSnippetFolder::columnDefinitions() {
  static const QStringList definitions = {
      QStringLiteral("id TEXT UNIQUE"),
      QStringLiteral("name TEXT"),
      QStringLiteral("color TEXT"),
      QStringLiteral("icon TEXT"),
      QStringLiteral("colorFillsCircle INTEGER NOT NULL DEFAULT 0"),
      QStringLiteral("createdAt REAL"),
      QStringLiteral("modifiedAt REAL"),
      QStringLiteral("isExpanded INTEGER NOT NULL DEFAULT 0"),
      QStringLiteral("sortOrder INTEGER NOT NULL DEFAULT 0"),
      QStringLiteral("isLocallyDeleted INTEGER NOT NULL DEFAULT 0"),
  };
  return definitions;
}

QVariantList CDSnippetFolder::storedValues() const {
  using namespace CDValueCoding;
  return {fromUuid(id),
          fromString(name),
          fromString(color),
          fromString(icon),
          fromBool(colorFillsCircle),
          fromDate(createdAt),
          fromDate(modifiedAt),
          fromBool(isExpanded),
          fromInteger(sortOrder),
          fromBool(isLocallyDeleted)};
}

CDSnippetFolder CDSnippetFolder::fromStoredValues(const QVariantList& values) {
  using namespace CDValueCoding;
  const auto at = [&values](int i) { return i < values.size() ? values.at(i) : QVariant(); };
  CDSnippetFolder row;
  row.id = toUuid(at(0));
  row.name = toString(at(1));
  row.color = toString(at(2));
  row.icon = toString(at(3));
  row.colorFillsCircle = toBool(at(4));
  row.createdAt = toDate(at(5));
  row.modifiedAt = toDate(at(6));
  row.isExpanded = toBool(at(7));
  row.sortOrder = static_cast<decltype(row.sortOrder)>(toInteger(at(8)));
  row.isLocallyDeleted = toBool(at(9));
  return row;
}

QVariant CDSnippetFolder::identityValue() const { return CDValueCoding::fromUuid(id); }
