// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QVariant>
#include <type_traits>
#include <vector>

#include "Store/StoredValueCoding.h"

// One attribute of a stored row type: its name, its column definition for the schema, and how
// the member it names is kept in the column.
template <class Row>
struct StoredAttribute {
  QString name;
  QString columnDefinition;
  QVariant (*store)(const Row& row);
  void (*read)(Row& row, const QVariant& stored);
};

namespace StoredColumnCoding {

template <class T>
struct Codec {
  const char* columnType;
  QVariant (*store)(const T& value);
  T (*read)(const QVariant& stored);
};

// How a member of type T is kept (StoredValueCoding), and the type of its column.
template <class T>
Codec<T> codecFor() {
  using namespace StoredValueCoding;
  const char* const flagOrNumber = "INTEGER NOT NULL DEFAULT 0";
  if constexpr (std::is_same_v<T, std::optional<QUuid>>) {
    return {"TEXT", fromUuid, toUuid};
  } else if constexpr (std::is_same_v<T, std::optional<QString>>) {
    return {"TEXT", fromString, toString};
  } else if constexpr (std::is_same_v<T, std::optional<QDateTime>>) {
    return {"REAL", fromDate, toDate};
  } else if constexpr (std::is_same_v<T, std::optional<QByteArray>>) {
    return {"BLOB", fromData, toData};
  } else if constexpr (std::is_same_v<T, std::optional<QStringList>>) {
    return {"BLOB", fromStringArray, toStringArray};
  } else if constexpr (std::is_same_v<T, std::optional<QList<QByteArray>>>) {
    return {"BLOB", fromDataArray, toDataArray};
  } else if constexpr (std::is_same_v<T, bool>) {
    return {flagOrNumber, [](const bool& value) { return fromBool(value); }, toBool};
  } else {
    static_assert(std::is_integral_v<T>, "no column coding for this member type");
    return {flagOrNumber, [](const T& value) { return fromInteger(value); },
            [](const QVariant& stored) { return static_cast<T>(toInteger(stored)); }};
  }
}

template <class>
struct MemberOf;
template <class R, class T>
struct MemberOf<T R::*> {
  using Row = R;
  using Value = T;
};

}  // namespace StoredColumnCoding

// The attribute `name` kept in `member`, as in storedAttribute<&StoredSnippet::title>("title"). The
// column of the row type's identity attribute is UNIQUE.
template <auto member>
auto storedAttribute(const char* name) {
  using Row = typename StoredColumnCoding::MemberOf<decltype(member)>::Row;
  using Value = typename StoredColumnCoding::MemberOf<decltype(member)>::Value;
  QString definition = QString::fromLatin1(name) + QLatin1Char(' ') +
                       QString::fromLatin1(StoredColumnCoding::codecFor<Value>().columnType);
  if (qstrcmp(name, Row::identityAttribute) == 0) definition += QStringLiteral(" UNIQUE");
  return StoredAttribute<Row>{
      QString::fromLatin1(name), definition,
      [](const Row& row) { return StoredColumnCoding::codecFor<Value>().store(row.*member); },
      [](Row& row, const QVariant& stored) {
        row.*member = StoredColumnCoding::codecFor<Value>().read(stored);
      }};
}

// What a stored row type offers over its attributes, which Row::attributes() lists in the
// entity's declaration order.
template <class Row>
struct StoredRow {
  // Attribute names in declaration order, and their column definitions for the schema.
  static const QStringList& attributeNames() { return columns().names; }
  static const QStringList& columnDefinitions() { return columns().definitions; }

  // The values in attributeNames() order, as they are kept in the columns.
  QVariantList storedValues() const {
    QVariantList values;
    values.reserve(qsizetype(Row::attributes().size()));
    for (const StoredAttribute<Row>& attribute : Row::attributes())
      values.append(attribute.store(static_cast<const Row&>(*this)));
    return values;
  }

  // A row from values in attributeNames() order (missing or ill-shaped values read as absent).
  static Row fromStoredValues(const QVariantList& values) {
    Row row;
    qsizetype i = 0;
    for (const StoredAttribute<Row>& attribute : Row::attributes()) {
      attribute.read(row, i < values.size() ? values.at(i) : QVariant());
      ++i;
    }
    return row;
  }

  // The value of the identity attribute, as it is kept in its column.
  QVariant identityValue() const {
    return Row::attributes()[columns().identity].store(static_cast<const Row&>(*this));
  }

 private:
  struct Columns {
    QStringList names;
    QStringList definitions;
    size_t identity = 0;
  };
  static const Columns& columns() {
    static const Columns columns = [] {
      Columns built;
      const std::vector<StoredAttribute<Row>>& attributes = Row::attributes();
      for (size_t i = 0; i < attributes.size(); ++i) {
        built.names.append(attributes[i].name);
        built.definitions.append(attributes[i].columnDefinition);
        if (attributes[i].name == QLatin1String(Row::identityAttribute)) built.identity = i;
      }
      return built;
    }();
    return columns;
  }
};
