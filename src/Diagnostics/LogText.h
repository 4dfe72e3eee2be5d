// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// What a log line says in place of a text it must not carry: its kind and length, as
// "[text, 57 characters]". The debug log, the click trace and standard output never hold
// clipboard content, nor the names of the files a copy, drag or open handles.
namespace LogText {

QString summary(qsizetype length, const QString& kind = QStringLiteral("text"));
inline QString summary(const QString& text) { return summary(text.size()); }
// A file by the kind its suffix gives and the length of its name: "[png file, 12 characters]",
// "[file, 7 characters]" without a suffix.
QString file(const QUrl& url);
// Files by their count and kinds: "[3 files: pdf, png]", "[1 file: txt]", "[0 files]".
QString files(const QList<QUrl>& urls);

}  // namespace LogText
