// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Xdg/DesktopEntryIndex.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

namespace {

// Finds desktop entries by id, window class or name in a list of application folders, where
// earlier folders take precedence. Lookups have two routes with the same rules: through a Snapshot
// of parsed entries when usesSnapshot() holds, or straight from the files. snapshot() lists the
// folders each time but parses again only when the listing's signature has changed; a frozen index
// keeps the snapshot it was given. snapshotMutex_ guards the pointer snapshot_ alone, since a
// Snapshot does not change once it is handed out.
const QString kSuffix = QStringLiteral(".desktop");

// Case-sensitive; an id without the suffix comes back as it is.
QString stripSuffix(const QString& id) {
  return id.endsWith(kSuffix) ? id.left(id.size() - kSuffix.size()) : id;
}

}  // namespace

// The folders are fixed here; later changes of the environment are followed by the shared index
// alone.
DesktopEntryIndex::DesktopEntryIndex() : folders_(standardApplicationFolders()) {}

// Filled by readSnapshot() and constant from then on. Callers hold it by shared pointer, so it
// outlives its replacement in snapshot_ for as long as they use it.
struct DesktopEntryIndex::Snapshot {
  struct File {
    QString id;
    QString path;
    std::optional<DesktopEntry> entry;  // as read (hidden and non-application ones included)
  };
  // Compared along with the signature before reuse, order included.
  QStringList folders;
  // Names, sizes and change times of every desktop file, in listing order: a change of any
  // makes the snapshot stale.
  QString signature;
  // Every file, ids unique, in precedence order.
  std::vector<File> files;
  // Per folder: the files directly in it, by id, as positions in `files` or -1 when a file of
  // that name lost to an earlier folder's.
  std::vector<QHash<QString, int>> direct;
  // Files directly in a folder but shadowed by an earlier folder's file of the same id.
  std::vector<File> shadowed;
};

// Made on first use and never deleted, so references to it hold until the program ends. It is
// built without folders: shared_ makes currentFolders() ask the environment each time.
const DesktopEntryIndex& DesktopEntryIndex::shared() {
  static DesktopEntryIndex* index = [] {
    auto* made = new DesktopEntryIndex(QStringList());
    made->shared_ = true;
    return made;
  }();
  return *index;
}

namespace {

// A file as listed, before its contents are read.
struct ListedFile {
  QString id;
  QString path;
  bool direct = false;
};

// Every desktop file of the folders, sorted by id within each folder, and the signature of the
// listing.
std::vector<std::vector<ListedFile>> listFolders(const QStringList& folders, QString* signature) {
  std::vector<std::vector<ListedFile>> listed;
  for (const QString& folder : folders) {
    std::vector<ListedFile> inFolder;
    const QDir root(folder);
    // A folder that does not exist still gets an empty list, which keeps the lists in step with
    // the folders.
    if (root.exists()) {
      QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable,
                      QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
      while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = root.relativeFilePath(path);
        // The id of applications/foo/bar.desktop is "foo-bar".
        QString id = stripSuffix(relative);
        id.replace(u'/', u'-');
        // Direct means no subfolder in the relative path. "foo-bar.desktop" and "foo/bar.desktop"
        // both have the id "foo-bar", but only the first is direct.
        inFolder.push_back({id, path, !relative.contains(u'/')});
        *signature += path + u'\n' + QString::number(info.size()) + u'\n' +
                      QString::number(info.lastModified().toMSecsSinceEpoch()) + u'\n' +
                      QString::number(info.metadataChangeTime().toMSecsSinceEpoch()) + u'\n';
      }
    }
    *signature += u'\0';
    // Directory order is arbitrary; sorting by id makes precedence in the snapshot repeatable.
    std::sort(inFolder.begin(), inFolder.end(),
              [](const ListedFile& a, const ListedFile& b) { return a.id < b.id; });
    listed.push_back(std::move(inFolder));
  }
  return listed;
}

}  // namespace

QStringList DesktopEntryIndex::currentFolders() const {
  return shared_ ? standardApplicationFolders() : folders_;
}

// The current state of the folders, or the fixed one of a frozen index.
std::shared_ptr<const DesktopEntryIndex::Snapshot> DesktopEntryIndex::snapshot() const {
  QMutexLocker locker(&snapshotMutex_);
  if (frozen_) return snapshot_;
  std::shared_ptr<const Snapshot> reuse = snapshot_;
  // The disk is read without the lock, so a slow folder does not hold up others at the mutex. Two
  // threads may then read at once; each returns a complete snapshot, and the one stored last
  // stays.
  locker.unlock();
  std::shared_ptr<const Snapshot> read = readSnapshot(currentFolders(), reuse);
  locker.relock();
  snapshot_ = read;
  return read;
}

// An index that stays at the folders' present state. It takes a copy of the current folder list,
// and entries already parsed are shared with this index if nothing has changed.
std::unique_ptr<DesktopEntryIndex> DesktopEntryIndex::frozen() const {
  auto made = std::make_unique<DesktopEntryIndex>(currentFolders());
  made->frozen_ = true;
  QMutexLocker locker(&snapshotMutex_);
  std::shared_ptr<const Snapshot> reuse = snapshot_;
  locker.unlock();
  made->snapshot_ = readSnapshot(made->folders_, reuse);
  return made;
}

// Lists the folders again unless the index is frozen, so comparing two results tells whether a
// desktop file was added, removed or changed.
QString DesktopEntryIndex::signature() const {
  const std::shared_ptr<const Snapshot> read = snapshot();
  return read->signature;
}

// The listing is done on every call, and the parsing is what reuse saves. One changed file makes
// all entries be read again. reuse may be null.
std::shared_ptr<const DesktopEntryIndex::Snapshot> DesktopEntryIndex::readSnapshot(
    const QStringList& folders, std::shared_ptr<const Snapshot> reuse) {
  QString signature;
  std::vector<std::vector<ListedFile>> listed = listFolders(folders, &signature);
  if (reuse && reuse->folders == folders && reuse->signature == signature) return reuse;
  auto made = std::make_shared<Snapshot>();
  made->folders = folders;
  made->signature = std::move(signature);
  QSet<QString> seen;
  for (const std::vector<ListedFile>& inFolder : listed) {
    QHash<QString, int> direct;
    for (const ListedFile& file : inFolder) {
      Snapshot::File read{file.id, file.path, std::nullopt};
      const bool first = !seen.contains(file.id);
      // A file in a subfolder whose id is taken cannot be the answer to any lookup, so it is not
      // read. A direct one can, through findById().
      if (!first && !file.direct) continue;
      read.entry = DesktopEntry::fromFile(file.path, file.id);
      if (first) {
        // The id is taken even when the entry could not be read or is hidden, so the file still
        // masks later ones with that id.
        seen.insert(file.id);
        if (file.direct) direct.insert(file.id, int(made->files.size()));
        made->files.push_back(std::move(read));
      } else {
        // Negative values point into shadowed: position 0 is stored as -1, position 2 as -3.
        // Subtracting from -1 keeps position 0 apart from position 0 of files.
        direct.insert(file.id, -1 - int(made->shadowed.size()));
        made->shadowed.push_back(std::move(read));
      }
    }
    made->direct.push_back(std::move(direct));
  }
  return made;
}

DesktopEntryIndex::DesktopEntryIndex(QStringList applicationFolders)
    : folders_(std::move(applicationFolders)) {}

// The user's folder first, then the system's, which is the order of precedence everywhere here.
// Relative paths in either variable are ignored; an unset or empty variable gives the default.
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

// One file per id, the earliest folder winning. Contents are not read here, so a hidden entry
// still masks a later file with its id.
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

// The last step of the lookups: drops what could not be read, counts as deleted or is no
// application.
std::optional<DesktopEntry> DesktopEntryIndex::usable(std::optional<DesktopEntry> entry) {
  if (!entry || entry->hidden || entry->type != QLatin1String("Application")) return std::nullopt;
  return entry;
}

std::optional<DesktopEntry> DesktopEntryIndex::findById(const QString& id) const {
  const QString wanted = stripSuffix(id.trimmed());
  // Ids have subfolders written with "-", so one with a slash cannot match. The id also becomes
  // part of a file name below.
  if (wanted.isEmpty() || wanted.contains(u'/') || wanted.startsWith(u'.')) return std::nullopt;
  if (usesSnapshot()) {
    const std::shared_ptr<const Snapshot> read = snapshot();
    // As below: a file directly in a folder under its own name first, in folder order.
    for (const QHash<QString, int>& direct : read->direct) {
      const auto found = direct.constFind(wanted);
      if (found == direct.cend()) continue;
      const Snapshot::File& file =
          *found >= 0 ? read->files[size_t(*found)] : read->shadowed[size_t(-1 - *found)];
      // The first file found settles it: if it is hidden, the result is absent and later folders
      // are not asked. That is how a user's entry with Hidden=true removes a system one.
      return usable(file.entry);
    }
    for (const Snapshot::File& file : read->files)
      if (file.id == wanted) return usable(file.entry);
    return std::nullopt;
  }
  // The common case first: the file sits directly in a folder under its own name.
  for (const QString& folder : folders_) {
    const QString path = folder + u'/' + wanted + kSuffix;
    if (QFileInfo(path).isFile()) return usable(DesktopEntry::fromFile(path, wanted));
  }
  // Reached for files in subfolders, whose ids differ from their file names.
  for (const FileRef& ref : files()) {
    if (ref.id == wanted) return usable(DesktopEntry::fromFile(ref.path, ref.id));
  }
  return std::nullopt;
}

// Returns the first usable entry, in precedence order, that the predicate accepts. Without a
// snapshot, each file is parsed on the way until one matches.
std::optional<DesktopEntry> DesktopEntryIndex::findFirst(
    const std::function<bool(const DesktopEntry&)>& matches) const {
  if (usesSnapshot()) {
    const std::shared_ptr<const Snapshot> read = snapshot();
    for (const Snapshot::File& file : read->files) {
      auto entry = usable(file.entry);
      if (entry && matches(*entry)) return entry;
    }
    return std::nullopt;
  }
  for (const FileRef& ref : files()) {
    auto entry = usable(DesktopEntry::fromFile(ref.path, ref.id));
    if (entry && matches(*entry)) return entry;
  }
  return std::nullopt;
}

std::optional<DesktopEntry> DesktopEntryIndex::findByStartupWMClass(const QString& wmClass) const {
  // An empty class would otherwise match the first entry that sets no StartupWMClass.
  if (wmClass.isEmpty()) return std::nullopt;
  return findFirst([&](const DesktopEntry& entry) { return entry.startupWMClass == wmClass; });
}

std::optional<DesktopEntry> DesktopEntryIndex::findByName(const QString& name) const {
  if (name.isEmpty()) return std::nullopt;
  // Either name will do, and both must match exactly. Precedence decides between entries, not
  // which of the two names matched.
  return findFirst(
      [&](const DesktopEntry& entry) { return entry.localizedName == name || entry.name == name; });
}

QList<DesktopEntry> DesktopEntryIndex::entries() const {
  QList<DesktopEntry> all;
  findFirst([&all](const DesktopEntry& entry) {
    all.append(entry);
    // Never accepting makes findFirst() visit every usable entry; its own result is not needed.
    return false;
  });
  return all;
}
