// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/IconThemeProbe.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QSet>
#include <QStringList>
#include <cstring>
#include <memory>
#include <optional>

namespace IconThemeProbe {
namespace {

// The names the loader tries for `name`: "a-b-c", "a-b", "a".
QStringList dashFallbacks(const QString& name) {
  QStringList names{name};
  QString current = name;
  for (qsizetype dash = current.lastIndexOf(u'-'); dash > 0; dash = current.lastIndexOf(u'-')) {
    current.truncate(dash);
    names << current;
  }
  return names;
}

// A desktop's own platform theme may look icons up its own way (Plasma's does): then only the
// theme loader can tell.
bool platformThemeMayLookUpIcons() {
  const QByteArray requested = qgetenv("QT_QPA_PLATFORMTHEME").trimmed().toLower();
  if (!requested.isEmpty()) {
    for (const char* qtOwn : {"gtk3", "gnome", "generic", "xdgdesktopportal", "flatpak", "snap"})
      if (requested == qtOwn) return false;
    return true;
  }
  const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP").toUpper();
  return desktop.contains("KDE") || desktop.contains("LXQT") || desktop.contains("DEEPIN");
}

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
};

// The GTK icon cache of a theme folder, when the loader uses it: it is at least as new as the
// folder and as every folder it lists, and the loader then looks only in the folders it lists.
std::optional<QByteArray> trustedIconCache(const QString& folder) {
  const QFileInfo info(folder + QStringLiteral("/icon-theme.cache"));
  if (!info.exists()) return std::nullopt;
  const QDateTime cacheTime = info.lastModified();
  if (cacheTime < QFileInfo(folder).lastModified()) return std::nullopt;
  QFile file(info.filePath());
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray data = file.readAll();
  CacheBytes cache(data);
  if (cache.read16(0) != 1 || !cache.ok) return std::nullopt;
  const quint32 folderList = cache.read32(8);
  const quint32 folderCount = cache.read32(folderList);
  for (quint32 i = 0; cache.ok && i < folderCount; ++i) {
    const char* listed = cache.string(cache.read32(folderList + 4 + 4 * i));
    if (!cache.ok) return std::nullopt;
    if (cacheTime < QFileInfo(folder + u'/' + QString::fromUtf8(listed)).lastModified())
      return std::nullopt;
  }
  if (!cache.ok) return std::nullopt;
  return data;
}

enum class CacheAnswer { has, hasNot, unusable };

// Whether a trusted icon cache lists one of `names`.
CacheAnswer cacheLists(const QByteArray& data, const QStringList& names) {
  CacheBytes cache(data);
  const quint32 size = cache.size;
  const quint32 hashTable = cache.read32(4);
  const quint32 buckets = cache.read32(hashTable);
  if (!cache.ok || buckets == 0) return CacheAnswer::unusable;
  for (const QString& name : names) {
    const QByteArray utf8 = name.toUtf8();
    if (utf8.isEmpty()) continue;
    // The cache's hash of a name (GTK's icon_name_hash).
    quint32 hash = quint32(static_cast<signed char>(utf8.at(0)));
    if (hash != 0)
      for (qsizetype i = 1; i < utf8.size(); ++i)
        hash = (hash << 5) - hash + quint32(static_cast<signed char>(utf8.at(i)));
    // A chain ends at an offset past the file (0xffffffff).
    quint32 entry = cache.read32(hashTable + 4 + (hash % buckets) * 4);
    for (int guard = 0;
         cache.ok && entry > 0 && size >= 12 && entry <= size - 12 && guard < 100000; ++guard) {
      const char* entryName = cache.string(cache.read32(entry + 4));
      if (cache.ok && utf8 == entryName) return CacheAnswer::has;
      entry = cache.read32(entry);
    }
    if (!cache.ok) return CacheAnswer::unusable;
  }
  return CacheAnswer::hasNot;
}

// The themes an index.theme names under "Inherits" in its [Icon Theme] group.
QStringList inheritedThemes(const QString& indexPath) {
  QFile file(indexPath);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  bool inHeader = false;
  while (!file.atEnd()) {
    const QByteArray line = file.readLine().trimmed();
    if (line.startsWith('[')) {
      if (inHeader) break;
      inHeader = line == "[Icon Theme]";
      continue;
    }
    if (!inHeader || !line.startsWith("Inherits")) continue;
    const qsizetype equals = line.indexOf('=');
    if (equals < 0 || line.left(equals).trimmed() != "Inherits") continue;
    QStringList themes;
    for (const QByteArray& theme : line.mid(equals + 1).split(','))
      if (!theme.trimmed().isEmpty()) themes << QString::fromUtf8(theme.trimmed());
    return themes;
  }
  return {};
}

// One folder of a searched theme: answered by its trusted cache, or by the names of the files
// anywhere below it (a folder too big to look through counts as holding every name).
struct ThemeFolder {
  std::optional<QByteArray> cache;
  QSet<QString> files;
  bool holdsAnything = false;

  bool mayHold(const QStringList& names) const {
    if (holdsAnything) return true;
    if (cache) {
      switch (cacheLists(*cache, names)) {
        case CacheAnswer::has:
          return true;
        case CacheAnswer::hasNot:
          return false;
        case CacheAnswer::unusable:
          return true;
      }
    }
    for (const QString& name : names)
      if (files.contains(name + QStringLiteral(".png")) ||
          files.contains(name + QStringLiteral(".svg")))
        return true;
    return false;
  }
};

ThemeFolder lookAt(const QString& path) {
  ThemeFolder folder;
  folder.cache = trustedIconCache(path);
  if (folder.cache) return folder;
  constexpr int kMostEntries = 20000;
  int entries = 0;
  QDirIterator it(path, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
  while (it.hasNext()) {
    it.next();
    if (++entries > kMostEntries) {
      folder.holdsAnything = true;
      folder.files.clear();
      break;
    }
    folder.files.insert(it.fileName());
  }
  return folder;
}

// What the loader would search for the current theme setting, looked at once.
struct SearchedThemes {
  QString key;
  bool unknown = false;  // the platform theme or too many themes: ask the loader
  bool noTheme = false;  // no theme name: the loader looks nothing up
  std::vector<ThemeFolder> folders;
  QStringList fallbackFolders;
};

QString settingKey() {
  return QIcon::themeName() + u'\n' + QIcon::fallbackThemeName() + u'\n' +
         QIcon::themeSearchPaths().join(u'\n') + u'\n' + QIcon::fallbackSearchPaths().join(u'\n') +
         u'\n' + QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORMTHEME")) + u'\n' +
         QString::fromLocal8Bit(qgetenv("XDG_CURRENT_DESKTOP"));
}

std::unique_ptr<SearchedThemes>& current() {
  static std::unique_ptr<SearchedThemes> searched;
  return searched;
}

const SearchedThemes& searchedThemes() {
  std::unique_ptr<SearchedThemes>& searched = current();
  const QString key = settingKey();
  if (searched && searched->key == key) return *searched;
  searched = std::make_unique<SearchedThemes>();
  searched->key = key;
  if (QIcon::themeName().isEmpty()) {
    searched->noTheme = true;
    return *searched;
  }
  if (platformThemeMayLookUpIcons()) {
    searched->unknown = true;
    return *searched;
  }
  const QStringList searchPaths = QIcon::themeSearchPaths();
  QStringList pending{QIcon::themeName()};
  QStringList visited;
  constexpr int kMostThemes = 32;
  while (!pending.isEmpty() && visited.size() < kMostThemes) {
    const QString theme = pending.takeFirst().trimmed();
    if (theme.isEmpty() || visited.contains(theme)) continue;
    visited << theme;
    QString index;
    for (const QString& path : searchPaths) {
      const QString folder = path + u'/' + theme;
      if (!QFileInfo(folder).isDir()) continue;
      searched->folders.push_back(lookAt(folder));
      if (index.isEmpty() && QFileInfo::exists(folder + QStringLiteral("/index.theme")))
        index = folder + QStringLiteral("/index.theme");
    }
    QStringList next;
    if (!index.isEmpty()) next = inheritedThemes(index);
    next << QIcon::fallbackThemeName() << QStringLiteral("hicolor");
    pending = next + pending;
  }
  // More themes than looked through.
  if (!pending.isEmpty()) searched->unknown = true;
  searched->fallbackFolders = QIcon::fallbackSearchPaths();
  return *searched;
}

}  // namespace

bool mayHave(const QString& name, Fallbacks fallbacks) {
  const SearchedThemes& searched = searchedThemes();
  if (searched.noTheme) return false;
  if (searched.unknown) return true;
  const QStringList names =
      fallbacks == Fallbacks::atDashes ? dashFallbacks(name) : QStringList{name};
  for (const ThemeFolder& folder : searched.folders)
    if (folder.mayHold(names)) return true;
  for (const QString& path : searched.fallbackFolders) {
    const QDir folder(path);
    for (const char* extension : {".png", ".xpm", ".svg"})
      if (folder.exists(name + QLatin1String(extension))) return true;
  }
  return false;
}

void clear() { current().reset(); }

}  // namespace IconThemeProbe
