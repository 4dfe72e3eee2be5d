// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagnostics/LogText.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace LogText {

namespace {

QString nameOf(const QUrl& url) {
  return QFileInfo(url.isLocalFile() ? url.toLocalFile() : url.path()).fileName();
}

// The suffix as a kind: short and plain, else none (a long "suffix" is part of a name, and a
// dot file's is all of it).
QString kindOf(const QString& name) {
  const QFileInfo info(name);
  const QString suffix = info.suffix().toLower();
  if (suffix.isEmpty() || suffix.size() > 8 || info.completeBaseName().isEmpty()) return QString();
  for (const QChar c : suffix)
    if (!(c.isDigit() || (c >= u'a' && c <= u'z'))) return QString();
  return suffix;
}

}  // namespace

QString summary(qsizetype length, const QString& kind) {
  return QLatin1Char('[') + kind + QStringLiteral(", ") + QString::number(length) +
         (length == 1 ? QStringLiteral(" character]") : QStringLiteral(" characters]"));
}

QString file(const QUrl& url) {
  const QString name = nameOf(url);
  const QString kind = kindOf(name);
  return summary(name.size(), kind.isEmpty() ? QStringLiteral("file") : kind + QStringLiteral(" file"));
}

QString files(const QList<QUrl>& urls) {
  QStringList kinds;
  for (const QUrl& url : urls) {
    const QString kind = kindOf(nameOf(url));
    if (!kind.isEmpty() && !kinds.contains(kind)) kinds << kind;
  }
  kinds.sort();
  QString text = QLatin1Char('[') + QString::number(urls.size()) +
                 (urls.size() == 1 ? QStringLiteral(" file") : QStringLiteral(" files"));
  if (!kinds.isEmpty()) text += QStringLiteral(": ") + kinds.join(QStringLiteral(", "));
  return text + QLatin1Char(']');
}

QString link(const QString& text) {
  return QStringLiteral("a link (") + QString::number(text.size()) +
         (text.size() == 1 ? QStringLiteral(" character)") : QStringLiteral(" characters)"));
}

QString scrubbed(const QString& line) {
  if (!line.contains(QLatin1String("://")) && !line.contains(QLatin1String("www."),
                                                             Qt::CaseInsensitive))
    return line;
  // A scheme and "://", or "www." at the start of a word, up to the next blank or quote. Never
  // destroyed, as the other expressions here: lines are still logged while the process exits
  // (the settings' last write at exit), after function statics made later are gone.
  static const QRegularExpression& address = *new QRegularExpression(
      QStringLiteral(R"((?:\b[A-Za-z][A-Za-z0-9+.\-]*://|\bwww\.)[^\s"'<>`]*)"),
      QRegularExpression::CaseInsensitiveOption);
  QString result;
  result.reserve(line.size());
  qsizetype from = 0;
  for (QRegularExpressionMatchIterator it = address.globalMatch(line); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    result += QStringView(line).mid(from, match.capturedStart() - from);
    result += link(match.captured());
    from = match.capturedEnd();
  }
  result += QStringView(line).mid(from);
  return result;
}

namespace {

// Every match of `pattern` in `text` as summary() of the kind `kind`, of the match's group 1 when
// the pattern has one that matched.
QString replaceEach(const QString& text, const QRegularExpression& pattern, const QString& kind) {
  QString result;
  result.reserve(text.size());
  qsizetype from = 0;
  for (QRegularExpressionMatchIterator it = pattern.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    qsizetype length = match.capturedLength();
    for (int group = 1; group <= pattern.captureCount(); ++group)
      if (match.capturedStart(group) >= 0) length = match.capturedLength(group);
    result += QStringView(text).mid(from, match.capturedStart() - from);
    result += summary(length, kind);
    from = match.capturedEnd();
  }
  result += QStringView(text).mid(from);
  return result;
}

// A word that starts a path of its own: from the root, the home folder or the current one.
bool startsPath(QStringView word) {
  return word.startsWith(u'/') || word.startsWith(u"~/") || word.startsWith(u"./") ||
         word.startsWith(u"../");
}

// The word at `from` (up to the next blank) goes on a path: a slash within it that starts no
// path of its own ("My Files" + ", Ann/notes.txt").
bool continuesPath(const QString& text, qsizetype from) {
  qsizetype end = from;
  while (end < text.size() && !text[end].isSpace()) ++end;
  const QStringView word = QStringView(text).mid(from, end - from);
  return !startsPath(word) && word.contains(u'/');
}

// Where the path that starts at `from` ends (one past its last character). A name may hold
// blanks, so a path runs on over them until the message's own words can be told from it: at a
// line's end, at a quote or angle bracket, at a colon, comma, semicolon or full stop before a
// blank (unless the word after it goes on with a slash), and at a closing bracket it did not
// open that is followed by a blank or a stop. Where nothing tells them apart, the words after a
// path go with it: a log loses a few of its words rather than the rest of a name.
qsizetype pathEnd(const QString& text, qsizetype from) {
  qsizetype end = from;
  int depth = 0;
  for (qsizetype i = from; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\n' || c == u'\r' || c == u'"' || c == u'`' || c == u'<' || c == u'>') break;
    const bool beforeBlank = i + 1 == text.size() || text[i + 1].isSpace();
    if (beforeBlank && (c == u':' || c == u',' || c == u';' ||
                        (c == u'.' && i > from && text[i - 1] != u'.' && text[i - 1] != u'/'))) {
      qsizetype next = i + 1;
      while (next < text.size() && (text[next] == u' ' || text[next] == u'\t')) ++next;
      if (next == text.size() || !continuesPath(text, next)) break;
    }
    if (c == u'(' || c == u'[' || c == u'{') {
      ++depth;
    } else if (c == u')' || c == u']' || c == u'}') {
      if (depth == 0) {
        const QChar after = i + 1 < text.size() ? text[i + 1] : QChar(u' ');
        if (after.isSpace() || QStringLiteral(":,;.)]}").contains(after)) break;
      } else {
        --depth;
      }
    }
    if (!c.isSpace()) end = i + 1;
  }
  return end;
}

// Every path in `text` as summary() of the kind "path".
QString replacePaths(const QString& text) {
  // Where one starts: "/", "~/", "./" or "../" before a character of a name, after no letter,
  // digit, dot, tilde, slash or hyphen (so "and/or" and "1/2" hold none).
  static const QRegularExpression& start = *new QRegularExpression(
      QStringLiteral(R"re((?<![\w.~/\-])(?:~|\.\.?)?/(?=[^\s"'<>`,;:()\[\]{}]))re"),
      QRegularExpression::UseUnicodePropertiesOption);
  QString result;
  result.reserve(text.size());
  qsizetype from = 0;
  for (;;) {
    const QRegularExpressionMatch match = start.match(text, from);
    if (!match.hasMatch()) break;
    const qsizetype begin = match.capturedStart();
    const qsizetype end = pathEnd(text, begin);
    result += QStringView(text).mid(from, begin - from);
    result += summary(end - begin, QStringLiteral("path"));
    from = end;
  }
  result += QStringView(text).mid(from);
  return result;
}

}  // namespace

QString redacted(const QString& message) {
  // A quote opens after no letter or digit and closes before none (so "can't" holds no quote);
  // what it holds is a name, a format or a text of the user's as often as not.
  static const QRegularExpression& quoted = *new QRegularExpression(
      QStringLiteral(
          R"re((?<!\w)(?:'([^'\n]*)'|"([^"\n]*)"|\x{2018}([^\x{2019}\n]*)\x{2019}|)re"
          R"re(\x{201C}([^\x{201D}\n]*)\x{201D}|\x{00AB}([^\x{00BB}\n]*)\x{00BB})(?!\w))re"),
      QRegularExpression::UseUnicodePropertiesOption);
  return replacePaths(replaceEach(scrubbed(message), quoted, QStringLiteral("quoted text")));
}

}  // namespace LogText
