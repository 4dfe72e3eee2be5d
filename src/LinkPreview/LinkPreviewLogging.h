// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// Links in the log lines of the link-preview code: a link is clipboard content, its host too.
namespace LinkPreviewLogging {
// "a link (57 characters)", as every log line names a link (LogText::link).
QString redactedLink(const QString& link);
// A page's title by its length ("[title, 12 characters]"), "none" without one: it is the linked
// page's content.
QString title(const std::optional<QString>& title);
}  // namespace LinkPreviewLogging
