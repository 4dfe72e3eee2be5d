// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/StoredLinkPreview.h"

const std::vector<StoredAttribute<StoredLinkPreview>>& StoredLinkPreview::attributes() {
  static const std::vector<StoredAttribute<StoredLinkPreview>> attributes = {
      storedAttribute<&StoredLinkPreview::canonicalURL>("canonicalURL"),
      storedAttribute<&StoredLinkPreview::etag>("etag"),
      storedAttribute<&StoredLinkPreview::expiresAt>("expiresAt"),
      storedAttribute<&StoredLinkPreview::fetchedAt>("fetchedAt"),
      storedAttribute<&StoredLinkPreview::hasCachedImage>("hasCachedImage"),
      storedAttribute<&StoredLinkPreview::httpStatus>("httpStatus"),
      storedAttribute<&StoredLinkPreview::imageURL>("imageURL"),
      storedAttribute<&StoredLinkPreview::lastModified>("lastModified"),
      storedAttribute<&StoredLinkPreview::originalURL>("originalURL"),
      storedAttribute<&StoredLinkPreview::siteName>("siteName"),
      storedAttribute<&StoredLinkPreview::source>("source"),
      storedAttribute<&StoredLinkPreview::summary>("summary"),
      storedAttribute<&StoredLinkPreview::title>("title")};
  return attributes;
}
