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

// A snippet as stored (entity "Snippet").
// Attributes keep the entity's names and declaration order; object attributes may be absent.
// Rows are read and written through a StoreConnection; StoredRow gives the columns and values.
struct StoredSnippet : StoredRow<StoredSnippet> {
  static constexpr const char* entityName = "Snippet";
  // The attribute that identifies a row: one row per value.
  static constexpr const char* identityAttribute = "id";

  std::optional<QUuid> id;
  std::optional<QString> title;
  std::optional<QString> content;
  std::optional<QByteArray> rtfData;
  std::optional<QByteArray> imageData;
  std::optional<QStringList> fileURLStrings;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> lastUsedAt;
  std::optional<QDateTime> modifiedAt;
  std::optional<QUuid> folderId;
  std::optional<QStringList> tags;
  std::optional<QString> hotkey;
  bool isEnabled = false;
  bool isPrivate = false;
  bool isLocallyDeleted = false;
  qint32 sortOrder = 0;

  // The store's own row number; 0 for a row that was never saved.
  qint64 objectID = 0;

  // Every attribute, in the entity's declaration order.
  static const std::vector<StoredAttribute<StoredSnippet>>& attributes();
};
