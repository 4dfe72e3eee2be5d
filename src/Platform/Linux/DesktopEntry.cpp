// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/DesktopEntry.h"

#include <QFile>
#include <QLocale>

namespace {

const QString kDesktopEntryGroup = QStringLiteral("Desktop Entry");
// Larger files are not desktop entries; they are not read whole.
constexpr qint64 kMaxFileSize = 1024 * 1024;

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

DesktopEntry::Groups DesktopEntry::parseKeyFile(const QByteArray& contents) {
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

QString DesktopEntry::localizedValue(const QHash<QString, QString>& group, const QString& key) {
  const QString locale = QLocale().name();  // "de_DE"
  const QString lang = locale.section(u'_', 0, 0);
  for (const QString& candidate :
       {QStringLiteral("%1[%2]").arg(key, locale), QStringLiteral("%1[%2]").arg(key, lang)}) {
    const auto it = group.constFind(candidate);
    if (it != group.constEnd() && !it->isEmpty()) return *it;
  }
  return group.value(key);
}

std::optional<DesktopEntry> DesktopEntry::fromContents(const QByteArray& contents,
                                                       const QString& id, const QString& path) {
  const Groups groups = parseKeyFile(contents);
  const auto it = groups.constFind(kDesktopEntryGroup);
  if (it == groups.constEnd()) return std::nullopt;
  const QHash<QString, QString>& group = *it;

  DesktopEntry entry;
  entry.id = id;
  entry.path = path;
  entry.type = group.value(QStringLiteral("Type"));
  entry.name = group.value(QStringLiteral("Name"));
  entry.localizedName = localizedValue(group, QStringLiteral("Name"));
  entry.icon = localizedValue(group, QStringLiteral("Icon"));
  entry.startupWMClass = group.value(QStringLiteral("StartupWMClass"));
  entry.hidden = group.value(QStringLiteral("Hidden")).compare(QLatin1String("true")) == 0;
  entry.noDisplay = group.value(QStringLiteral("NoDisplay")).compare(QLatin1String("true")) == 0;
  return entry;
}

std::optional<DesktopEntry> DesktopEntry::fromFile(const QString& path, const QString& id) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize) return std::nullopt;
  return fromContents(file.read(kMaxFileSize), id, path);
}
