#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <optional>

// A category as stored (entity "Category").
// Attributes keep the entity's names and declaration order; object attributes may be absent.
// Rows are read and written through a StoreContext.
struct CDCategory {
  static constexpr const char* entityName = "Category";
  // The attribute that identifies a row: one row per value.
  static constexpr const char* identityAttribute = "id";

  std::optional<QString> color;
  std::optional<QString> icon;
  std::optional<QUuid> id;
  bool isExpanded = false;
  std::optional<QString> name;
  qint32 sortOrder = 0;

  // The store's own row number; 0 for a row that was never saved.
  qint64 objectID = 0;

  // Attribute names in declaration order, and their column definitions for the schema.
  static const QStringList& attributeNames();
  static const QStringList& columnDefinitions();
  // The values in attributeNames() order, as they are kept in the columns.
  QVariantList storedValues() const;
  // A row from values in attributeNames() order (missing or ill-shaped values read as absent).
  static CDCategory fromStoredValues(const QVariantList& values);
  QVariant identityValue() const;
};
