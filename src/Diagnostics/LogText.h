// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What a log line says in place of a text it must not carry: its kind and length, as
// "[text, 57 characters]". The debug log, the click trace and standard output never hold
// clipboard content.
namespace LogText {

QString summary(qsizetype length, const QString& kind = QStringLiteral("text"));
inline QString summary(const QString& text) { return summary(text.size()); }

}  // namespace LogText
