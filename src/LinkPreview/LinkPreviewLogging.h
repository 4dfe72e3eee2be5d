// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Links in the log lines of the link-preview code are redacted: what a link points at inside its
// site (path, query, fragment) and its user info are clipboard content and stay out.
namespace LinkPreviewLogging {
// "https://example.com/[path, 12 characters]?[2 parameters]#" style: scheme, host and port
// kept; the path by its length, the query by its number of items, a fragment as "#" only; user
// info dropped. A text that is not a link becomes "<not a link>".
QString redactedLink(const QString& link);
}  // namespace LinkPreviewLogging
