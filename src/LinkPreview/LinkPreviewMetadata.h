// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "Store/StoredLinkPreview.h"

class StoreConnection;

// What is known about one web link: the record the link-preview service produces. Immutable.
struct LinkPreviewMetadata {
  static constexpr const char* kLinkPresentationSource = "linkpresentation";

  QString canonicalURL;
  QString originalURL;
  std::optional<QString> title;
  std::optional<QString> siteName;
  std::optional<QString> summary;
  std::optional<QString> imageURL;
  QString source;
  std::optional<qint64> httpStatus;
  std::optional<QString> etag;
  std::optional<QString> lastModified;
  std::optional<QDateTime> expiresAt;
  bool hasImage = false;

  // Writes the record into `row` (all but canonicalURL; fetchedAt becomes now; an absent
  // httpStatus, or one that does not fit 16 bits, keeps the stored one). The row still has to be
  // written to a context; the link's cached image is the link-preview capture's to drop
  // (LinkPreviewCapture::applyMetadata).
  void applyToEntity(StoredLinkPreview& row) const;
  // As above, then queues the row in `context` (upsert by canonicalURL). Does not save.
  void applyToEntity(StoredLinkPreview& row, StoreConnection& context) const;
};

// Stored preview rows, one per canonical link.
namespace LinkPreview {
inline constexpr qint64 kDefaultLifetimeSeconds = 604800;

// The row whose canonicalURL equals `canonicalURL` exactly, or a new one (canonicalURL and
// fetchedAt = now, nothing else) that is queued in `context` for its next save. A failing
// lookup counts as no row.
StoredLinkPreview fetchOrCreate(const QString& canonicalURL, StoreConnection& context);

// Whether the row should be fetched again: past its expiresAt when it has one, else more than
// 7 days after fetchedAt (a row with neither is fresh).
bool isStale(const StoredLinkPreview& row);
}  // namespace LinkPreview
