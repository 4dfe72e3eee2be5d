// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QUuid>

// The transformations' console lines: debug lines of the category "zelkora.transformation", off
// unless the user turns debug logging on or QT_LOGGING_RULES asks for them. They name a rule by
// its id and give counts, never the rule's name (the user's own words) nor the text it works on.
namespace TransformationLog {

inline const QLoggingCategory& category() {
  static const QLoggingCategory category("zelkora.transformation", QtWarningMsg);
  return category;
}

// How a line names a rule: the first eight characters of its id, "3F2A9C01".
inline QString ruleId(const QUuid& id) {
  return id.toString(QUuid::WithoutBraces).left(8).toUpper();
}

inline void line(const QString& message) {
  if (category().isDebugEnabled())
    QMessageLogger(nullptr, 0, nullptr, category().categoryName())
        .debug(category(), "%s", message.toUtf8().constData());
}

}  // namespace TransformationLog
