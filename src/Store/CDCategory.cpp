#include "Store/CDCategory.h"

#include "Store/CDValueCoding.h"

const QStringList& CDCategory::attributeNames() {
  static const QStringList names = {QStringLiteral("color"), QStringLiteral("icon"),
                                    QStringLiteral("id"),    QStringLiteral("isExpanded"),
                                    QStringLiteral("name"),  QStringLiteral("sortOrder")};
  return names;
}

const QStringList& CDCategory::columnDefinitions() {
  static const QStringList definitions = {
      QStringLiteral("color TEXT"),     QStringLiteral("icon TEXT"),
      QStringLiteral("id TEXT UNIQUE"), QStringLiteral("isExpanded INTEGER NOT NULL DEFAULT 0"),
      QStringLiteral("name TEXT"),      QStringLiteral("sortOrder INTEGER NOT NULL DEFAULT 0"),
  };
  return definitions;
}

QVariantList CDCategory::storedValues() const {
  using namespace CDValueCoding;
  return {fromString(color),    fromString(icon), fromUuid(id),
          fromBool(isExpanded), fromString(name), fromInteger(sortOrder)};
}

CDCategory CDCategory::fromStoredValues(const QVariantList& values) {
  using namespace CDValueCoding;
  const auto at = [&values](int i) { return i < values.size() ? values.at(i) : QVariant(); };
  CDCategory row;
  row.color = toString(at(0));
  row.icon = toString(at(1));
  row.id = toUuid(at(2));
  row.isExpanded = toBool(at(3));
  row.name = toString(at(4));
  row.sortOrder = static_cast<decltype(row.sortOrder)>(toInteger(at(5)));
  return row;
}

QVariant CDCategory::identityValue() const { return CDValueCoding::fromUuid(id); }
