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

// A category as stored (entity "Category").
// Attributes keep the entity's names and declaration order; object attributes may be absent.
// Rows are read and written through a StoreConnection; StoredRow gives the columns and values.
struct StoredCategory : StoredRow<StoredCategory> {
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

  // Every attribute, in the entity's declaration order.
  static const std::vector<StoredAttribute<StoredCategory>>& attributes();
};
