// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/CDLinkPreview.h"

// Pairs the members of a link preview with the names of the columns that hold them, from
// canonicalURL to title. The function-local static is built on the first call and the same vector
// is returned by reference afterwards, so callers share one table and its order.
const std::vector<CDAttribute<CDLinkPreview>>& CDLinkPreview::attributes() {
  static const std::vector<CDAttribute<CDLinkPreview>> attributes = {
      cdAttribute<&CDLinkPreview::canonicalURL>("canonicalURL"),
      cdAttribute<&CDLinkPreview::etag>("etag"),
      cdAttribute<&CDLinkPreview::expiresAt>("expiresAt"),
      cdAttribute<&CDLinkPreview::fetchedAt>("fetchedAt"),
      cdAttribute<&CDLinkPreview::hasCachedImage>("hasCachedImage"),
      cdAttribute<&CDLinkPreview::httpStatus>("httpStatus"),
      cdAttribute<&CDLinkPreview::imageURL>("imageURL"),
      cdAttribute<&CDLinkPreview::lastModified>("lastModified"),
      cdAttribute<&CDLinkPreview::originalURL>("originalURL"),
      cdAttribute<&CDLinkPreview::siteName>("siteName"),
      cdAttribute<&CDLinkPreview::source>("source"),
      cdAttribute<&CDLinkPreview::summary>("summary"),
      cdAttribute<&CDLinkPreview::title>("title")};
  return attributes;
}
