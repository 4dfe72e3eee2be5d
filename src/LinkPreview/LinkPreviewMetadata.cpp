// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkPreview/LinkPreviewMetadata.h"

#include <limits>

#include "Base/Clock.h"
#include "Store/StoreConnection.h"

// Copies fetched link data into stored rows and judges when a row is due for another fetch.
// fetchOrCreate() supplies the row, applyToEntity() overwrites it and stamps the time, and
// isStale() falls back on that time when the row has no valid expiry.
void LinkPreviewMetadata::applyToEntity(StoredLinkPreview& row) const {
  row.originalURL = originalURL;
  // An absent optional overwrites too: a title the new record lacks is cleared in the row.
  row.title = title;
  row.siteName = siteName;
  row.summary = summary;
  row.imageURL = imageURL;
  row.source = source;
  // The range is tested before the cast: 40000 exceeds 32767 and would not survive the narrowing.
  if (httpStatus && *httpStatus >= std::numeric_limits<qint16>::min() &&
      *httpStatus <= std::numeric_limits<qint16>::max())
    row.httpStatus = qint16(*httpStatus);
  row.etag = etag;
  row.lastModified = lastModified;
  row.expiresAt = expiresAt;
  row.fetchedAt = Clock::shared().now();
  row.hasCachedImage = hasImage;
}

void LinkPreviewMetadata::applyToEntity(StoredLinkPreview& row, StoreConnection& context) const {
  applyToEntity(row);
  context.upsert(row);
}

namespace LinkPreview {

StoredLinkPreview fetchOrCreate(const QString& canonicalURL, StoreConnection& context) {
  if (std::optional<StoredLinkPreview> row = context.linkPreview(canonicalURL)) return *row;
  StoredLinkPreview row;
  row.canonicalURL = canonicalURL;
  row.fetchedAt = Clock::shared().now();
  context.upsert(row);
  return row;
}

bool isStale(const StoredLinkPreview& row) {
  const QDateTime now = Clock::shared().now();
  // A valid expiry decides alone, and the exact instant of expiry still counts as fresh.
  if (row.expiresAt && row.expiresAt->isValid()) return now > *row.expiresAt;
  const QDateTime fetched = row.fetchedAt && row.fetchedAt->isValid() ? *row.fetchedAt : now;
  return fetched.msecsTo(now) > kDefaultLifetimeSeconds * 1000;
}

}  // namespace LinkPreview
