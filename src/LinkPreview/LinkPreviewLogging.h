// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Links in the debug-log lines of the link-preview code are redacted: no user info, and query
// items keep their names only.
namespace LinkPreviewLogging {
// "https://example.com/a?id=&ref=#" style: scheme, host, port and path kept; user info and
// query values dropped; a fragment shown as "#" only. A text that is not a link becomes
// "<not a link>".
QString redactedLink(const QString& link);
}  // namespace LinkPreviewLogging
