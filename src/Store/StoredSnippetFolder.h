// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <optional>
#include <vector>

#include "Store/StoredRow.h"

// A snippet folder as stored (entity "SnippetFolder").
// Attributes keep the entity's names and declaration order; object attributes may be absent.
// Rows are read and written through a StoreConnection; StoredRow gives the columns and values.
struct StoredSnippetFolder : StoredRow<StoredSnippetFolder> {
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

  // Every attribute, in the entity's declaration order.
  static const std::vector<StoredAttribute<StoredSnippetFolder>>& attributes();
};
