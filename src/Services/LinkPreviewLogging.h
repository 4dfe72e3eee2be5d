#pragma once

#include <QString>
#include <functional>

#include "Utilities/DebugConfig.h"

// Debug-log lines of the link-preview code. Links in them are redacted: no user info, and
// query items keep their names only.
namespace LinkPreviewLogging {
// True while the debug log records lines (both of its switches are on).
bool isLogging();
// Builds the line only while logging.
void log(DebugConfig::LogType category, const std::function<QString()>& message);
// "https://example.com/a?id=&ref=#" style: scheme, host, port and path kept; user info and
// query values dropped; a fragment shown as "#" only. A text that is not a link becomes
// "<not a link>".
QString redactedLink(const QString& link);
}  // namespace LinkPreviewLogging
