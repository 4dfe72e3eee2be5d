// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/KeyFile.h"

#include <QStringView>

namespace KeyFile {
namespace {

QString unescape(const QString& raw) {
  QString out;
  out.reserve(raw.size());
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const QChar c = raw[i];
    if (c != u'\\' || i + 1 >= raw.size()) {
      out.append(c);
      continue;
    }
    const QChar next = raw[++i];
    switch (next.unicode()) {
      case 's':
        out.append(u' ');
        break;
      case 'n':
        out.append(u'\n');
        break;
      case 't':
        out.append(u'\t');
        break;
      case 'r':
        out.append(u'\r');
        break;
      case '\\':
        out.append(u'\\');
        break;
      default:
        // Other escapes (such as "\;" in lists) are kept for the reader of the value.
        out.append(u'\\');
        out.append(next);
    }
  }
  return out;
}

}  // namespace

Groups parse(const QByteArray& contents) {
  Groups groups;
  QHash<QString, QString>* current = nullptr;
  const QString text = QString::fromUtf8(contents);
  const auto lines = QStringView(text).split(u'\n');
  for (QStringView line : lines) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      current = &groups[line.mid(1, line.size() - 2).toString()];
      continue;
    }
    if (!current) continue;
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed().toString();
    if (key.isEmpty() || current->contains(key)) continue;
    current->insert(key, unescape(line.mid(eq + 1).trimmed().toString()));
  }
  return groups;
}

}  // namespace KeyFile
