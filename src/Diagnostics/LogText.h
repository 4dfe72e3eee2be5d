// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// What a log line says in place of a text it must not carry: its kind and length, as
// "[text, 57 characters]". The debug log, the click trace, the journal, standard output and
// standard error never hold clipboard content, nor the names of the files a copy, drag or open
// handles, nor an address: a link is "a link (57 characters)", its host never.
namespace LogText {

QString summary(qsizetype length, const QString& kind = QStringLiteral("text"));
inline QString summary(const QString& text) { return summary(text.size()); }
// A file by the kind its suffix gives and the length of its name: "[png file, 12 characters]",
// "[file, 7 characters]" without a suffix.
QString file(const QUrl& url);
// Files by their count and kinds: "[3 files: pdf, png]", "[1 file: txt]", "[0 files]".
QString files(const QList<QUrl>& urls);
// A link by its length only: "a link (57 characters)".
QString link(const QString& text);
// `line` with every address in it ("scheme://…", "www.…") put as link(). Every sink of the
// logs passes its lines through it, so that an address a line carries by mistake stays out.
QString scrubbed(const QString& line);
// A message the program did not word itself (Qt's and other libraries' warnings, a system's or a
// library's error text passed on) as scrubbed(), and with every quoted text and every path in it
// put as its length: "[quoted text, 12 characters]", "[path, 23 characters]". Its own words stay,
// but for those after a path that cannot be told from a name with blanks in it.
QString redacted(const QString& message);

}  // namespace LogText
