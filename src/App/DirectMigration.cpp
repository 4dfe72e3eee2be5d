// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/DirectMigration.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "Base/Paths.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/LogText.h"
#include "Platform/Linux/JsonDefaultsStorage.h"
#include "Store/HistoryStore.h"

namespace DirectMigration {

namespace {

// Brings settings and history data from the sandbox container into the folders the program uses
// now. runIfNeeded imports the settings first, because they may name the storage folder, and then
// copies the data. The completion flag is stored only when both steps succeed; otherwise the next
// launch tries again. Sandbox files are only read and copied, and a destination store that has to
// give way is renamed, not deleted.
const QStringList kStoreFiles = {QStringLiteral("ClipboardModel.sqlite"),
                                 QStringLiteral("ClipboardModel.sqlite-wal"),
                                 QStringLiteral("ClipboardModel.sqlite-shm")};
const QStringList kStoreFolders = {QStringLiteral("ClipboardModel_ckAssets"),
                                   QStringLiteral(".ClipboardModel_SUPPORT")};

// A file as the log names it: by kind and length, never by its name or folder.
QString fileText(const QString& path) { return LogText::file(QUrl::fromLocalFile(path)); }

void log(const QString& line) { DebugLog::system(QStringLiteral("[DirectMigration] ") + line); }

// Measures only the first name in kStoreFiles, so the main database must stay first. A missing
// file counts as 0 and thus loses to any store that is not empty.
qint64 storeFileSize(const QString& folder) {
  const QFileInfo info(QDir(folder).filePath(kStoreFiles.first()));
  return info.isFile() ? info.size() : 0;
}

// QFileInfo::exists follows links and is false for a dangling one; the second test makes such a
// link count as an occupied name.
bool exists(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

// Copies a file or a folder with its whole content; links are not followed.
bool copyItem(const QString& source, const QString& target, QString* error) {
  const QFileInfo info(source);
  // Links are tested first because isDir follows them: a link to a folder would otherwise be
  // copied as a folder, without end if it pointed to its own parent. The new link gets the
  // absolute path of the old target.
  if (info.isSymLink()) {
    if (QFile::link(info.symLinkTarget(), target)) return true;
  } else if (info.isDir()) {
    if (!QDir().mkpath(target)) {
      *error = QStringLiteral("cannot create the folder ") + fileText(target);
      return false;
    }
    const QDir folder(source);
    // Hidden includes dot names such as .ClipboardModel_SUPPORT, and System includes dangling
    // links. Without NoDotAndDotDot the copy would descend into the folder itself and its parent.
    for (const QString& name : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                QDir::NoDotAndDotDot))
      if (!copyItem(folder.filePath(name), QDir(target).filePath(name), error)) return false;
    return true;
  } else if (QFile::copy(source, target)) {
    return true;
  }
  *error = QStringLiteral("cannot copy ") + fileText(source);
  return false;
}

// QFile::rename does not overwrite, so an existing backup is kept and the move fails instead.
bool moveAside(const QString& path, const QString& backup, QString* error) {
  if (QFile::rename(path, backup)) return true;
  *error = QStringLiteral("cannot move ") + fileText(path) + QStringLiteral(" aside");
  return false;
}

}  // namespace

Locations currentLocations(UserDefaults& defaults) {
  const QString container = QDir::home().filePath(QStringLiteral(".var/app/com.brellow.Zelkora"));
  Locations locations;
  locations.sandboxPreferences = container + QStringLiteral("/config/Zelkora/defaults.json");
  locations.sandboxData = container + QStringLiteral("/data/Zelkora");
  Q_UNUSED(defaults);  // the store location reads the same settings
  const QString store = HistoryStore::customStoreURL().value_or(HistoryStore::storeURL());
  // The destination is the folder around the store file: /x/y/ClipboardModel.sqlite gives /x/y.
  locations.destination = QFileInfo(store).absolutePath();
  return locations;
}

void runIfNeeded(UserDefaults& defaults, const Locations& locations) {
  if (Settings::DirectDistributionSandboxMigrationCompleted_v1.get(defaults)) return;
  const bool preferences = migratePreferences(defaults, locations.sandboxPreferences);
  // Without a given destination, the store's folder as the settings now name it (the imported
  // settings may have named another storage folder).
  const QString destination = locations.destination.isEmpty()
                                  ? currentLocations(defaults).destination
                                  : locations.destination;
  // Runs even when the settings import failed, so one bad settings file does not hold back the
  // data.
  const bool data = migrateApplicationSupport(locations.sandboxData, destination);
  if (preferences && data) {
    Settings::DirectDistributionSandboxMigrationCompleted_v1.set(true, defaults);
    log(QStringLiteral("Completed sandbox container migration"));
  } else {
    log(QStringLiteral("Sandbox container migration incomplete; will retry on next launch"));
  }
}

bool migratePreferences(UserDefaults& defaults, const QString& sandboxPreferences) {
  if (!QFileInfo::exists(sandboxPreferences)) {
    log(QStringLiteral("No sandbox preferences found"));
    // Nothing to import counts as success; otherwise a computer that never had the sandbox would
    // repeat the migration at every launch.
    return true;
  }
  QFile file(sandboxPreferences);
  QJsonParseError parseError;
  const QJsonDocument document = file.open(QIODevice::ReadOnly)
                                     ? QJsonDocument::fromJson(file.readAll(), &parseError)
                                     : QJsonDocument();
  // Catches a file that cannot be opened, invalid JSON and a top level that is not an object,
  // since none of them yields an object.
  if (!document.isObject()) {
    log(QStringLiteral("Could not read the sandbox preferences"));
    return false;
  }
  const QJsonObject values = document.object();
  int count = 0;
  for (auto it = values.begin(); it != values.end(); ++it) {
    // A value already stored here wins over the sandbox's, so a repeated run adds only the missing
    // keys.
    if (defaults.hasStoredValue(it.key())) continue;
    defaults.set(it.key(), JsonDefaultsStorage::decode(it.value()));
    ++count;
  }
  if (count > 0) defaults.synchronize();
  log(QStringLiteral("Migrated %1 preference keys from sandbox container").arg(count));
  return true;
}

bool migrateApplicationSupport(const QString& source, const QString& destination) {
  if (!QFileInfo(source).isDir()) {
    log(QStringLiteral("No sandbox Application Support data found"));
    return true;
  }
  if (destination.isEmpty()) {
    log(QStringLiteral("Could not locate destination Application Support folder"));
    return false;
  }
  QString error;
  // Captures error by reference, so the text must be set before fail() is called.
  const auto fail = [&error] {
    log(QStringLiteral("Application Support migration failed: %1").arg(error));
    return false;
  };
  if (!QDir().mkpath(destination)) {
    error = QStringLiteral("cannot create the data folder");
    return fail();
  }
  // One stamp serves the whole run, so all backups made together carry the same number.
  const QString stamp = QString::number(QDateTime::currentSecsSinceEpoch());
  const QDir from(source);
  const QDir to(destination);
  // Decided before anything is copied, as copying changes the destination's size. The test is
  // strict: 0 against 4096 replaces the store, while 4096 against 4096 keeps it.
  const bool replaceStore = storeFileSize(destination) < storeFileSize(source);
  if (replaceStore) {
    for (const QString& name : kStoreFiles) {
      // The old file is moved even when the sandbox has none of that name: a leftover -wal must
      // not sit beside a database it does not belong to. It also frees the name, as QFile::copy
      // refuses an existing target.
      if (exists(to.filePath(name))) {
        QString backup = name;
        // Only the stem changes, so the backups still fit together as one SQLite set: with stamp
        // 1700000000, ClipboardModel.sqlite-wal becomes
        // ClipboardModel_pre_direct_migration_1700000000.sqlite-wal.
        backup.replace(QStringLiteral("ClipboardModel"),
                       QStringLiteral("ClipboardModel_pre_direct_migration_") + stamp);
        if (!moveAside(to.filePath(name), to.filePath(backup), &error)) return fail();
      }
      if (exists(from.filePath(name)) && !copyItem(from.filePath(name), to.filePath(name), &error))
        return fail();
    }
    for (const QString& name : kStoreFolders) {
      // Unlike the store files, a destination folder stays in place when the sandbox has no
      // counterpart.
      if (!exists(from.filePath(name))) continue;
      if (exists(to.filePath(name)) &&
          !moveAside(to.filePath(name),
                     to.filePath(name + QStringLiteral("_pre_direct_migration_") + stamp), &error))
        return fail();
      if (!copyItem(from.filePath(name), to.filePath(name), &error)) return fail();
    }
  }
  for (const QString& name :
       from.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    // Skips what was copied above and whatever the destination already had. A folder is judged by
    // its name alone; its contents are not merged.
    if (exists(to.filePath(name))) continue;
    if (!copyItem(from.filePath(name), to.filePath(name), &error)) return fail();
  }
  log(QStringLiteral("Migrated sandbox Application Support data; replacedStore=%1")
          .arg(replaceStore ? QStringLiteral("true") : QStringLiteral("false")));
  return true;
}

}  // namespace DirectMigration
