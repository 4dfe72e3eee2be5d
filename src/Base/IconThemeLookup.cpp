// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/IconThemeLookup.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "Base/KeyFile.h"

namespace {

const QString kHicolor = QStringLiteral("hicolor");
constexpr int kMostThemes = 32;
// A theme folder with more entries than this is not listed: its files are looked for one by one.
constexpr int kMostListedEntries = 20000;

// The extensions of icon files, best first, with the flag of each in a GTK icon cache.
struct Extension {
  const char* name;
  quint32 cacheFlag;
};
constexpr Extension kExtensions[] = {{"png", 4}, {"svg", 2}, {"xpm", 1}};

int extensionRank(QStringView extension) {
  for (int i = 0; i < int(std::size(kExtensions)); ++i)
    if (extension == QLatin1String(kExtensions[i].name)) return i;
  return -1;
}

bool safeName(const QString& name) {
  return !name.isEmpty() && !name.contains(u'/') && name != QLatin1String(".") &&
         name != QLatin1String("..");
}

struct ThemeDirectory {
  QString path;  // relative to the theme folder
  int size = 0;
  int scale = 1;
  int minSize = 0;
  int maxSize = 0;
  int threshold = 2;
  enum class Type { Fixed, Scalable, Threshold } type = Type::Threshold;

  // Whether the folder's icons are made for size x size pixels (at scale 1).
  bool matches(int wanted) const {
    if (scale != 1) return false;
    switch (type) {
      case Type::Fixed:
        return size == wanted;
      case Type::Scalable:
        return minSize <= wanted && wanted <= maxSize;
      case Type::Threshold:
        return size - threshold <= wanted && wanted <= size + threshold;
    }
    return false;
  }
  // How far the folder's icons are from size x size pixels, in pixels.
  int distance(int wanted) const {
    switch (type) {
      case Type::Fixed:
        return std::abs(size * scale - wanted);
      case Type::Scalable:
        if (wanted < minSize * scale) return minSize * scale - wanted;
        if (wanted > maxSize * scale) return wanted - maxSize * scale;
        return 0;
      case Type::Threshold:
        if (wanted < (size - threshold) * scale) return (size - threshold) * scale - wanted;
        if (wanted > (size + threshold) * scale) return wanted - (size + threshold) * scale;
        return 0;
    }
    return INT_MAX;
  }
};

// Bounds-checked reads of an icon cache's bytes (big-endian, as GTK writes them); a read outside
// the file clears `ok` and gives 0 or null.
struct CacheBytes {
  const uchar* bytes;
  quint32 size;
  bool ok = true;

  explicit CacheBytes(const QByteArray& data)
      : bytes(reinterpret_cast<const uchar*>(data.constData())), size(quint32(data.size())) {}
  quint32 read16(quint32 at) {
    if (at > size || size - at < 2) return ok = false, 0;
    return quint32(bytes[at]) << 8 | bytes[at + 1];
  }
  quint32 read32(quint32 at) {
    if (at > size || size - at < 4) return ok = false, 0;
    return quint32(bytes[at]) << 24 | quint32(bytes[at + 1]) << 16 | quint32(bytes[at + 2]) << 8 |
           bytes[at + 3];
  }
  const char* string(quint32 at) {
    if (at >= size || !memchr(bytes + at, 0, size - at)) return ok = false, nullptr;
    return reinterpret_cast<const char*>(bytes + at);
  }
  // The folder names of the cache's folder list.
  QStringList folders() {
    const quint32 list = read32(8);
    const quint32 count = read32(list);
    QStringList names;
    for (quint32 i = 0; ok && i < count; ++i) {
      const char* name = string(read32(list + 4 + 4 * i));
      if (ok) names << QString::fromUtf8(name);
    }
    return names;
  }
};

struct IconCache {
  QByteArray data;
  QStringList folders;  // its folder list
};

// The GTK icon cache of a theme folder, when it can be trusted: it is at least as new as the
// folder and as every folder it lists. Then only the folders it lists hold the files it lists.
std::optional<IconCache> trustedIconCache(const QString& folder) {
  const QFileInfo info(folder + QStringLiteral("/icon-theme.cache"));
  if (!info.exists()) return std::nullopt;
  const QDateTime cacheTime = info.lastModified();
  if (cacheTime < QFileInfo(folder).lastModified()) return std::nullopt;
  QFile file(info.filePath());
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray data = file.readAll();
  CacheBytes cache(data);
  if (cache.read16(0) != 1 || !cache.ok) return std::nullopt;
  const QStringList listed = cache.folders();
  if (!cache.ok) return std::nullopt;
  for (const QString& name : listed)
    if (cacheTime < QFileInfo(folder + u'/' + name).lastModified()) return std::nullopt;
  return IconCache{data, listed};
}

// Subfolder -> the extension of the icon's file there.
using Hits = QHash<QString, QString>;

// What a trusted cache lists for `name`; absent when the cache turns out unreadable.
std::optional<Hits> cacheLookup(const IconCache& iconCache, const QString& name) {
  CacheBytes cache(iconCache.data);
  const QStringList& folders = iconCache.folders;
  const quint32 size = cache.size;
  const quint32 hashTable = cache.read32(4);
  const quint32 buckets = cache.read32(hashTable);
  if (!cache.ok || buckets == 0) return std::nullopt;
  const QByteArray utf8 = name.toUtf8();
  // The cache's hash of a name (GTK's icon_name_hash).
  quint32 hash = quint32(static_cast<signed char>(utf8.at(0)));
  if (hash != 0)
    for (qsizetype i = 1; i < utf8.size(); ++i)
      hash = (hash << 5) - hash + quint32(static_cast<signed char>(utf8.at(i)));
  Hits hits;
  // A chain ends at an offset past the file (0xffffffff).
  quint32 entry = cache.read32(hashTable + 4 + (hash % buckets) * 4);
  for (int guard = 0; cache.ok && entry > 0 && size >= 12 && entry <= size - 12 && guard < 100000;
       ++guard) {
    const char* entryName = cache.string(cache.read32(entry + 4));
    if (cache.ok && utf8 == entryName) {
      const quint32 images = cache.read32(entry + 8);
      const quint32 count = cache.read32(images);
      for (quint32 i = 0; cache.ok && i < count; ++i) {
        const quint32 folder = cache.read16(images + 4 + 8 * i);
        const quint32 flags = cache.read16(images + 6 + 8 * i);
        if (!cache.ok || folder >= quint32(folders.size())) continue;
        for (const Extension& extension : kExtensions) {
          if (!(flags & extension.cacheFlag)) continue;
          hits.insert(folders.at(folder), QLatin1String(extension.name));
          break;
        }
      }
      break;
    }
    entry = cache.read32(entry);
  }
  if (!cache.ok) return std::nullopt;
  return hits;
}

// One folder of a theme (a theme may lie in several of the folders that hold themes).
struct ThemeFolder {
  QString path;
  std::optional<IconCache> cache;  // trusted
  // Without a cache: icon name -> the subfolders that hold a file of it, listed when first asked.
  bool listed = false;
  bool tooMany = false;  // too big to list: looked at file by file
  QHash<QString, Hits> files;

  void list() {
    listed = true;
    int entries = 0;
    QDirIterator it(path, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext()) {
      const QString filePath = it.next();
      if (++entries > kMostListedEntries) {
        tooMany = true;
        files.clear();
        return;
      }
      const qsizetype slash = filePath.lastIndexOf(u'/');
      const qsizetype dot = filePath.lastIndexOf(u'.');
      if (slash <= path.size() || dot <= slash + 1) continue;
      const int rank = extensionRank(QStringView(filePath).mid(dot + 1));
      if (rank < 0) continue;
      Hits& hits = files[filePath.mid(slash + 1, dot - slash - 1)];
      const QString subfolder = filePath.mid(path.size() + 1, slash - path.size() - 1);
      // The better extension where a folder holds the icon twice.
      const auto held = hits.constFind(subfolder);
      if (held == hits.constEnd() || rank < extensionRank(*held))
        hits.insert(subfolder, QLatin1String(kExtensions[rank].name));
    }
  }

  // Whether the folder has neither a cache nor a listing of its files.
  bool unlisted() {
    if (cache) return false;
    if (!listed) list();
    return tooMany;
  }

  // The subfolders that hold a file of the icon `name`; too big to list, of the theme's folders
  // `subfolders`.
  Hits find(const QString& name, const QStringList& subfolders) {
    if (cache) {
      if (std::optional<Hits> hits = cacheLookup(*cache, name)) return *hits;
      cache.reset();
    }
    if (!listed) list();
    if (!tooMany) return files.value(name);
    Hits hits;
    for (const QString& subfolder : subfolders) {
      for (const Extension& extension : kExtensions) {
        const QString extensionName = QLatin1String(extension.name);
        if (QFileInfo(QStringLiteral("%1/%2/%3.%4").arg(path, subfolder, name, extensionName))
                .isFile()) {
          hits.insert(subfolder, extensionName);
          break;
        }
      }
    }
    return hits;
  }
};

std::optional<ThemeDirectory> readDirectory(const QString& path,
                                            const QHash<QString, QString>& keys) {
  ThemeDirectory entry;
  entry.path = path;
  bool ok = false;
  entry.size = keys.value(QStringLiteral("Size")).toInt(&ok);
  if (!ok || path.isEmpty() || path.contains(QLatin1String(".."))) return std::nullopt;
  entry.scale = keys.value(QStringLiteral("Scale"), QStringLiteral("1")).toInt(&ok);
  if (!ok || entry.scale < 1) entry.scale = 1;
  entry.minSize = keys.value(QStringLiteral("MinSize")).toInt(&ok);
  if (!ok) entry.minSize = entry.size;
  entry.maxSize = keys.value(QStringLiteral("MaxSize")).toInt(&ok);
  if (!ok) entry.maxSize = entry.size;
  entry.threshold = keys.value(QStringLiteral("Threshold"), QStringLiteral("2")).toInt(&ok);
  if (!ok) entry.threshold = 2;
  const QString type = keys.value(QStringLiteral("Type"), QStringLiteral("Threshold"));
  if (type == QLatin1String("Fixed"))
    entry.type = ThemeDirectory::Type::Fixed;
  else if (type == QLatin1String("Scalable"))
    entry.type = ThemeDirectory::Type::Scalable;
  return entry;
}

QStringList listValue(const QHash<QString, QString>& group, const QString& key) {
  QStringList values = group.value(key).split(u',', Qt::SkipEmptyParts);
  for (QString& value : values) value = value.trimmed();
  values.removeAll(QString());
  return values;
}

// A theme: its folders in the folders that hold themes, and what its index says.
struct Theme {
  std::vector<ThemeFolder> folders;
  QString indexPath;
  QStringList inherits;
  QStringList subfolders;  // the folders of icons the index lists, in its order
  QSet<QString> subfolderSet;
  std::optional<QList<ThemeDirectory>> directories;

  // The sizes of the listed folders, read when first asked for (hicolor's index lists hundreds).
  const QList<ThemeDirectory>& sized() {
    if (directories) return *directories;
    directories.emplace();
    QFile file(indexPath);
    if (!file.open(QIODevice::ReadOnly)) return *directories;
    const KeyFile::Groups groups = KeyFile::parse(file.readAll());
    for (const QString& subfolder : subfolders) {
      const auto group = groups.constFind(subfolder);
      if (group == groups.constEnd()) continue;
      if (std::optional<ThemeDirectory> directory = readDirectory(subfolder, *group))
        directories->append(*directory);
    }
    return *directories;
  }
};

// The theme `name` in the folders that hold themes; absent without an index.theme.
std::optional<Theme> readTheme(const QString& name, const QStringList& themeFolders) {
  Theme theme;
  for (const QString& base : themeFolders) {
    const QString folder = base + u'/' + name;
    if (!QFileInfo(folder).isDir()) continue;
    ThemeFolder& themeFolder = theme.folders.emplace_back();
    themeFolder.path = folder;
    themeFolder.cache = trustedIconCache(folder);
    if (theme.indexPath.isEmpty() && QFileInfo(folder + QStringLiteral("/index.theme")).isFile())
      theme.indexPath = folder + QStringLiteral("/index.theme");
  }
  if (theme.indexPath.isEmpty()) return std::nullopt;
  QFile file(theme.indexPath);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // Only the header group is read here: the folders' groups are many.
  QByteArray header = file.readAll();
  const QByteArray headerLine = QByteArrayLiteral("[Icon Theme]");
  qsizetype start = header.startsWith(headerLine) ? 0 : header.indexOf('\n' + headerLine);
  if (start < 0) return std::nullopt;
  const qsizetype end = header.indexOf("\n[", start + 1);
  if (end >= 0) header.truncate(end);
  const QHash<QString, QString> keys =
      KeyFile::parse(header.mid(start)).value(QStringLiteral("Icon Theme"));
  theme.inherits = listValue(keys, QStringLiteral("Inherits"));
  for (const QString& subfolder : listValue(keys, QStringLiteral("Directories")) +
                                      listValue(keys, QStringLiteral("ScaledDirectories"))) {
    if (theme.subfolderSet.contains(subfolder)) continue;
    theme.subfolderSet.insert(subfolder);
    theme.subfolders << subfolder;
  }
  return theme;
}

}  // namespace

struct IconThemeLookup::Themes {
  std::vector<Theme> themes;  // in the order searched
  bool cutShort = false;      // more themes inherited than read
  QStringList unthemedFolders;

  // The hits of `name` in each folder of `theme`.
  static std::vector<Hits> hitsIn(Theme& theme, const QString& name) {
    std::vector<Hits> hits;
    for (ThemeFolder& folder : theme.folders) hits.push_back(folder.find(name, theme.subfolders));
    return hits;
  }
};

IconThemeLookup::IconThemeLookup(const Search& search) : m_themes(std::make_unique<Themes>()) {
  m_themes->unthemedFolders = search.unthemedFolders;
  QStringList visited;
  const auto follow = [&](const QString& start) {
    QStringList pending{start};
    while (!pending.isEmpty()) {
      const QString name = pending.takeFirst().trimmed();
      if (!safeName(name) || visited.contains(name)) continue;
      if (visited.size() >= kMostThemes) {
        m_themes->cutShort = true;
        return;
      }
      visited << name;
      std::optional<Theme> theme = readTheme(name, search.themeFolders);
      if (!theme) continue;
      pending = theme->inherits + pending;
      m_themes->themes.push_back(std::move(*theme));
    }
  };
  follow(search.theme);
  follow(search.fallbackTheme);
  // hicolor comes last even when the themes above fill the lookup.
  if (!visited.contains(kHicolor))
    if (std::optional<Theme> theme = readTheme(kHicolor, search.themeFolders))
      m_themes->themes.push_back(std::move(*theme));
}

IconThemeLookup::~IconThemeLookup() = default;

std::optional<QString> IconThemeLookup::findFile(const QString& name, int size) const {
  if (!safeName(name)) return std::nullopt;
  for (Theme& theme : m_themes->themes) {
    const std::vector<Hits> hits = Themes::hitsIn(theme, name);
    if (std::all_of(hits.begin(), hits.end(), [](const Hits& each) { return each.isEmpty(); }))
      continue;
    std::optional<QString> closest;
    int closestDistance = INT_MAX;
    for (const ThemeDirectory& directory : theme.sized()) {
      for (size_t i = 0; i < hits.size(); ++i) {
        const auto hit = hits[i].constFind(directory.path);
        if (hit == hits[i].constEnd()) continue;
        const QString path =
            QStringLiteral("%1/%2/%3.%4").arg(theme.folders[i].path, directory.path, name, *hit);
        if (directory.matches(size)) return path;
        const int distance = directory.distance(size);
        if (distance < closestDistance) {
          closestDistance = distance;
          closest = path;
        }
      }
    }
    if (closest) return closest;
  }
  for (const QString& folder : m_themes->unthemedFolders) {
    for (const Extension& extension : kExtensions) {
      const QString path =
          QStringLiteral("%1/%2.%3").arg(folder, name, QLatin1String(extension.name));
      if (QFileInfo(path).isFile()) return path;
    }
  }
  return std::nullopt;
}

bool IconThemeLookup::has(const QString& name) const {
  if (!safeName(name)) return false;
  if (m_themes->cutShort) return true;
  for (Theme& theme : m_themes->themes) {
    // A folder too big to list may hold anything.
    for (ThemeFolder& folder : theme.folders)
      if (folder.unlisted()) return true;
    for (const Hits& hits : Themes::hitsIn(theme, name))
      for (auto hit = hits.constBegin(); hit != hits.constEnd(); ++hit)
        if (theme.subfolderSet.contains(hit.key())) return true;
  }
  for (const QString& folder : m_themes->unthemedFolders)
    for (const Extension& extension : kExtensions)
      if (QFileInfo(QStringLiteral("%1/%2.%3").arg(folder, name, QLatin1String(extension.name)))
              .isFile())
        return true;
  return false;
}
