// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Xdg/DesktopEntryIcon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <climits>

#include "Base/ImageBytes.h"
#include "Platform/Linux/Xdg/DesktopEntry.h"
#include "Platform/Linux/Xdg/DesktopEntryIndex.h"

namespace {

// Resolves an Icon value to a file and decodes it. findIconFile() walks the themes one after
// another: readTheme() parses a theme's index.theme into its sized folders, and lookupInTheme()
// picks a file among them. loadIcon() builds on that and scales what it decodes. No theme is kept
// between calls, so a changed theme shows at the next lookup, at the price of reading its files
// again.
const QString kHicolor = QStringLiteral("hicolor");
// Bounds the walk through Inherits. Themes that are not installed count too; hicolor is still
// tried once the bound is reached.
constexpr int kMaxInheritedThemes = 16;

// One icon folder of a theme with the sizes it serves. Fixed uses size alone, Scalable uses
// minSize to maxSize, and Threshold uses size give or take threshold.
struct ThemeDirectory {
  QString path;  // relative to the theme folder
  int size = 0;
  int scale = 1;
  int minSize = 0;
  int maxSize = 0;
  int threshold = 2;
  enum class Type { Fixed, Scalable, Threshold } type = Type::Threshold;

  // A Threshold folder of size 48 and threshold 2 matches 46 to 50.
  bool matches(int wanted) const {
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
  // How far the wanted size lies outside the folder's range, in pixels. For 64 wanted, a Threshold
  // folder of size 48 and threshold 2 gives 64 - 48 - 2 = 14, and a Scalable one of 16 to 32 gives
  // 32.
  int distance(int wanted) const {
    switch (type) {
      case Type::Fixed:
        return std::abs(size - wanted);
      case Type::Scalable:
        if (wanted < minSize) return minSize - wanted;
        if (wanted > maxSize) return wanted - maxSize;
        return 0;
      case Type::Threshold:
        if (wanted < size - threshold) return size - threshold - wanted;
        if (wanted > size + threshold) return wanted - size - threshold;
        return 0;
    }
    return INT_MAX;
  }
};

struct Theme {
  QStringList baseFolders;  // base folders that hold this theme
  QList<ThemeDirectory> directories;
  QStringList inherits;
};

// Names are joined into paths, so a name must be a single path component.
bool safeName(const QString& name) {
  return !name.isEmpty() && !name.contains(u'/') && name != QLatin1String(".") &&
         name != QLatin1String("..");
}

// A theme may be spread over several base folders. The first index.theme in base order describes
// it, while icons are taken from all of its folders, so a user's folder holding nothing but icons
// adds to the system's theme. Absent when no base has an index.theme.
std::optional<Theme> readTheme(const QString& name, const QStringList& bases) {
  if (!safeName(name)) return std::nullopt;
  Theme theme;
  QString indexPath;
  for (const QString& base : bases) {
    const QString folder = base + u'/' + name;
    if (!QFileInfo(folder).isDir()) continue;
    theme.baseFolders << folder;
    if (indexPath.isEmpty() && QFileInfo(folder + QStringLiteral("/index.theme")).isFile())
      indexPath = folder + QStringLiteral("/index.theme");
  }
  if (indexPath.isEmpty()) return std::nullopt;
  QFile file(indexPath);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const DesktopEntry::Groups groups = DesktopEntry::parseKeyFile(file.readAll());
  const QHash<QString, QString> header = groups.value(QStringLiteral("Icon Theme"));
  theme.inherits = header.value(QStringLiteral("Inherits")).split(u',', Qt::SkipEmptyParts);
  for (QString& parent : theme.inherits) parent = parent.trimmed();
  for (QString dir : header.value(QStringLiteral("Directories")).split(u',', Qt::SkipEmptyParts)) {
    dir = dir.trimmed();
    const auto it = groups.constFind(dir);
    // A listed folder without a group of its own has no size to go by and is skipped.
    if (it == groups.constEnd() || dir.contains(QLatin1String(".."))) continue;
    ThemeDirectory entry;
    entry.path = dir;
    bool ok = false;
    entry.size = it->value(QStringLiteral("Size")).toInt(&ok);
    // Size is required; a folder where it is missing or not a number is left out.
    if (!ok) continue;
    entry.scale = it->value(QStringLiteral("Scale"), QStringLiteral("1")).toInt();
    entry.minSize = it->value(QStringLiteral("MinSize")).toInt(&ok);
    // Without MinSize or MaxSize the range ends at Size itself.
    if (!ok) entry.minSize = entry.size;
    entry.maxSize = it->value(QStringLiteral("MaxSize")).toInt(&ok);
    if (!ok) entry.maxSize = entry.size;
    entry.threshold = it->value(QStringLiteral("Threshold"), QStringLiteral("2")).toInt();
    const QString type = it->value(QStringLiteral("Type"), QStringLiteral("Threshold"));
    // Any other Type value keeps the default, Threshold.
    if (type == QLatin1String("Fixed"))
      entry.type = ThemeDirectory::Type::Fixed;
    else if (type == QLatin1String("Scalable"))
      entry.type = ThemeDirectory::Type::Scalable;
    // Folders for scaled displays (Scale=2 and so on) are left out, as sizes are compared here
    // without a scale.
    if (entry.scale == 1) theme.directories << entry;
  }
  return theme;
}

// The order is the preference within one folder: png before svg before xpm.
const QStringList& extensions() {
  static const QStringList list{QStringLiteral("png"), QStringLiteral("svg"),
                                QStringLiteral("xpm")};
  return list;
}

// The first file in a matching folder wins at once, in the order of the theme's Directories.
// Otherwise the nearest size is returned, the earlier folder winning a tie: for 64 wanted,
// Threshold folders of 48 (distance 14) and 128 (distance 62) give the file from 48.
std::optional<QString> lookupInTheme(const Theme& theme, const QString& name, int size) {
  std::optional<QString> closest;
  int closestDistance = INT_MAX;
  for (const ThemeDirectory& dir : theme.directories) {
    for (const QString& folder : theme.baseFolders) {
      for (const QString& ext : extensions()) {
        const QString path = QStringLiteral("%1/%2/%3.%4").arg(folder, dir.path, name, ext);
        if (!QFileInfo(path).isFile()) continue;
        if (dir.matches(size)) return path;
        const int distance = dir.distance(size);
        if (distance < closestDistance) {
          closestDistance = distance;
          closest = path;
        }
      }
    }
  }
  return closest;
}

}  // namespace

QStringList DesktopEntryIcon::iconBaseFolders() {
  QStringList bases{QDir::homePath() + QStringLiteral("/.icons")};
  for (const QString& data : DesktopEntryIndex::dataFolders())
    bases << data + QStringLiteral("/icons");
  return bases;
}

std::optional<QString> DesktopEntryIcon::findIconFile(const QString& icon, int size,
                                                      const QString& themeName) {
  const QString value = icon.trimmed();
  if (value.isEmpty()) return std::nullopt;
  if (QDir::isAbsolutePath(value)) {
    if (QFileInfo(value).isFile()) return QDir::cleanPath(value);
    return std::nullopt;
  }
  // Names are looked up without an extension; some entries carry one all the same.
  QString name = value;
  for (const QString& ext : extensions()) {
    if (name.endsWith(u'.' + ext, Qt::CaseInsensitive)) {
      // One more than the extension, for its dot.
      name.chop(ext.size() + 1);
      break;
    }
  }
  if (!safeName(name)) return std::nullopt;

  const QStringList bases = iconBaseFolders();
  QStringList pending;
  if (!themeName.isEmpty()) pending << themeName;
  QStringList visited;
  while (!pending.isEmpty() && visited.size() < kMaxInheritedThemes) {
    const QString current = pending.takeFirst();
    // Themes may inherit each other in a circle; each is searched once.
    if (visited.contains(current)) continue;
    visited << current;
    const auto theme = readTheme(current, bases);
    if (!theme) continue;
    // A file of the wrong size in this theme is preferred to an exact one in a theme it inherits.
    if (auto found = lookupInTheme(*theme, name, size)) return found;
    // Parents go in front, so the walk is depth first: if A inherits B and C, and B inherits D,
    // the order is A, B, D, C.
    pending = theme->inherits + pending;
  }
  // The last theme tried, unless the walk already came to it. Its own Inherits is not followed.
  if (!visited.contains(kHicolor)) {
    if (const auto theme = readTheme(kHicolor, bases)) {
      if (auto found = lookupInTheme(*theme, name, size)) return found;
    }
  }
  // Files in pixmaps carry no size, so the first one found is taken.
  for (const QString& data : DesktopEntryIndex::dataFolders()) {
    for (const QString& ext : extensions()) {
      const QString path = QStringLiteral("%1/pixmaps/%2.%3").arg(data, name, ext);
      if (QFileInfo(path).isFile()) return path;
    }
  }
  return std::nullopt;
}

std::optional<QImage> DesktopEntryIcon::loadIcon(const QString& icon, int size,
                                                 const QString& themeName) {
  const auto path = findIconFile(icon, size, themeName);
  if (!path) return std::nullopt;
  QImageReader reader(*path);
  ImageBytes::readAsSignatureSays(reader);
  const QSize natural = reader.size();
  const bool vector = reader.format() == "svg" || reader.format() == "svgz";
  // At size 48, a 256x128 PNG is read as 48x24, while a 32x32 one is left alone.
  if (natural.isValid() && (vector || natural.width() > size || natural.height() > size)) {
    reader.setScaledSize(natural.scaled(size, size, Qt::KeepAspectRatio));
  }
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return image;
}
