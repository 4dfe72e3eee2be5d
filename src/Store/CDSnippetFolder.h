#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <optional>

// A snippet folder as stored (entity "SnippetFolder").
// Attributes keep the entity's names and declaration order; object attributes may be absent.
// Rows are read and written through a StoreContext.
struct CDSnippetFolder {
  static constexpr const char* entityName = "SnippetFolder";
  // The attribute that identifies a row: one row per value.
  static constexpr const char* identityAttribute = "id";

  std::optional<QUuid> id;
  std::optional<QString> name;
  std::optional<QString> color;
  std::optional<QString> icon;
  bool colorFillsCircle = false;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> modifiedAt;
  bool isExpanded = false;
  qint32 sortOrder = 0;
  bool isLocallyDeleted = false;

  // The store's own row number; 0 for a row that was never saved.
  qint64 objectID = 0;

  // Attribute names in declaration order, and their column definitions for the schema.
  static const QStringList& attributeNames();
  static const QStringList& columnDefinitions();
  // The values in attributeNames() order, as they are kept in the columns.
  QVariantList storedValues() const;
  // A row from values in attributeNames() order (missing or ill-shaped values read as absent).
  static CDSnippetFolder fromStoredValues(const QVariantList& values);
  QVariant identityValue() const;
};
