// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkPreview/LinkPreviewLogging.h"

#include "Diagnostics/LogText.h"

namespace LinkPreviewLogging {

QString redactedLink(const QString& link) { return LogText::link(link); }

// Only the length is passed on, so a title that is present but empty is summarised with size 0,
// not "none".
QString title(const std::optional<QString>& title) {
  return title ? LogText::summary(title->size(), QStringLiteral("title")) : QStringLiteral("none");
}

}  // namespace LinkPreviewLogging
