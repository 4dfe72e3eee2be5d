// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>
#include <QString>

// The transformations' console lines: debug lines of the category "zelkora.transformation", off
// unless the user turns debug logging on or QT_LOGGING_RULES asks for them. They name rules and
// counts, never the text a rule works on.
namespace TransformationLog {

inline const QLoggingCategory& category() {
  static const QLoggingCategory category("zelkora.transformation", QtWarningMsg);
  return category;
}

inline void line(const QString& message) {
  if (category().isDebugEnabled())
    QMessageLogger(nullptr, 0, nullptr, category().categoryName())
        .debug(category(), "%s", message.toUtf8().constData());
}

}  // namespace TransformationLog
