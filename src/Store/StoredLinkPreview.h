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

// A link preview as stored (entity "LinkPreview"), one row per canonical URL. It has no UUID:
// lists identify it by objectID.
// Attributes keep the entity's names and declaration order; object attributes may be absent.
// Rows are read and written through a StoreConnection; StoredRow gives the columns and values.
struct StoredLinkPreview : StoredRow<StoredLinkPreview> {
  static constexpr const char* entityName = "LinkPreview";
  // The attribute that identifies a row: one row per value.
  static constexpr const char* identityAttribute = "canonicalURL";

  std::optional<QString> canonicalURL;
  std::optional<QString> etag;
  std::optional<QDateTime> expiresAt;
  std::optional<QDateTime> fetchedAt;
  bool hasCachedImage = false;
  qint16 httpStatus = 0;
  std::optional<QString> imageURL;
  std::optional<QString> lastModified;
  std::optional<QString> originalURL;
  std::optional<QString> siteName;
  std::optional<QString> source;
  std::optional<QString> summary;
  std::optional<QString> title;

  // The store's own row number; 0 for a row that was never saved.
  qint64 objectID = 0;

  // Every attribute, in the entity's declaration order.
  static const std::vector<StoredAttribute<StoredLinkPreview>>& attributes();
};
