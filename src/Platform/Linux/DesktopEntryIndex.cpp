#include "Platform/Linux/DesktopEntryIndex.h"

#include <QDir>
#include <QDirIterator>
#include <QSet>

namespace {

const QString kSuffix = QStringLiteral(".desktop");

QString stripSuffix(const QString& id) {
  return id.endsWith(kSuffix) ? id.left(id.size() - kSuffix.size()) : id;
}

}  // namespace

DesktopEntryIndex::DesktopEntryIndex() : folders_(standardApplicationFolders()) {}

DesktopEntryIndex::DesktopEntryIndex(QStringList applicationFolders)
    : folders_(std::move(applicationFolders)) {}

QStringList DesktopEntryIndex::dataFolders() {
  QStringList folders;
  QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
  if (dataHome.isEmpty() || !QDir::isAbsolutePath(dataHome))
    dataHome = QDir::homePath() + QStringLiteral("/.local/share");
  folders << dataHome;
  QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
  if (dataDirs.isEmpty()) dataDirs = QStringLiteral("/usr/local/share:/usr/share");
  for (const QString& dir : dataDirs.split(u':', Qt::SkipEmptyParts)) {
    if (QDir::isAbsolutePath(dir) && !folders.contains(dir)) folders << QDir::cleanPath(dir);
  }
  return folders;
}

QStringList DesktopEntryIndex::standardApplicationFolders() {
  QStringList folders;
  for (const QString& data : dataFolders()) folders << data + QStringLiteral("/applications");
  return folders;
}

QList<DesktopEntryIndex::FileRef> DesktopEntryIndex::files() const {
  QList<FileRef> result;
  QSet<QString> seen;
  for (const QString& folder : folders_) {
    const QDir root(folder);
    if (!root.exists()) continue;
    QList<FileRef> inFolder;
    QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable,
                    QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext()) {
      const QString path = it.next();
      // The id of applications/foo/bar.desktop is "foo-bar".
      const QString id = stripSuffix(root.relativeFilePath(path)).replace(u'/', u'-');
      inFolder.append({id, path});
    }
    // Directory order is arbitrary; sort so that lookups are repeatable.
    std::sort(inFolder.begin(), inFolder.end(),
              [](const FileRef& a, const FileRef& b) { return a.id < b.id; });
    for (const FileRef& ref : inFolder) {
      if (seen.contains(ref.id)) continue;
      seen.insert(ref.id);
      result.append(ref);
    }
  }
  return result;
}

std::optional<DesktopEntry> DesktopEntryIndex::usable(std::optional<DesktopEntry> entry) {
  if (!entry || entry->hidden || entry->type != QLatin1String("Application")) return std::nullopt;
  return entry;
}

std::optional<DesktopEntry> DesktopEntryIndex::findById(const QString& id) const {
  const QString wanted = stripSuffix(id.trimmed());
  if (wanted.isEmpty() || wanted.contains(u'/') || wanted.startsWith(u'.')) return std::nullopt;
  // The common case first: the file sits directly in a folder under its own name.
  for (const QString& folder : folders_) {
    const QString path = folder + u'/' + wanted + kSuffix;
    if (QFileInfo(path).isFile()) return usable(DesktopEntry::fromFile(path, wanted));
  }
  for (const FileRef& ref : files()) {
    if (ref.id == wanted) return usable(DesktopEntry::fromFile(ref.path, ref.id));
  }
  return std::nullopt;
}

std::optional<DesktopEntry> DesktopEntryIndex::findByStartupWMClass(const QString& wmClass) const {
  if (wmClass.isEmpty()) return std::nullopt;
  for (const FileRef& ref : files()) {
    auto entry = usable(DesktopEntry::fromFile(ref.path, ref.id));
    if (entry && entry->startupWMClass == wmClass) return entry;
  }
  return std::nullopt;
}

std::optional<DesktopEntry> DesktopEntryIndex::findByName(const QString& name) const {
  if (name.isEmpty()) return std::nullopt;
  for (const FileRef& ref : files()) {
    auto entry = usable(DesktopEntry::fromFile(ref.path, ref.id));
    if (entry && (entry->localizedName == name || entry->name == name)) return entry;
  }
  return std::nullopt;
}
