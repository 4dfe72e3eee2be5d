// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/StoreLocation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Store/ForeignStoreCheck.h"
#include "Store/HistoryStore.h"

namespace {

bool move(const QString& target, QString* error) {
  StoreError failure;
  if (HistoryStore::shared().migrateStore(target, &failure)) return true;
  if (error)
    *error =
        failure.localizedDescription.isEmpty()
            ? QCoreApplication::translate("StoreLocation", "The database could not be copied.")
            : QCoreApplication::translate("StoreLocation", "The database could not be moved: %1")
                  .arg(failure.localizedDescription);
  return false;
}

void remember(const QString& folder, bool isDefault) {
  if (isDefault)
    Settings::clipboardStorageFolderPath.reset();
  else
    Settings::clipboardStorageFolderPath.set(folder);
}

}  // namespace

namespace StoreLocation {

QString currentFolder() {
  const std::optional<QString> open = HistoryStore::shared().currentStoreURL();
  if (open) return QFileInfo(*open).absolutePath();
  const std::optional<QString> configured = HistoryStore::configuredCustomStoreURL();
  return QFileInfo(configured.value_or(HistoryStore::storeURL())).absolutePath();
}

QString defaultFolder() { return QFileInfo(HistoryStore::storeURL()).absolutePath(); }

bool backUpStoreFiles(const QString& folder, QString* error) {
  const QString stamp = QString::number(QDateTime::currentSecsSinceEpoch());
  const QString base = QString::fromLatin1(HistoryStore::kStoreFileName);
  for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    const QString name = base + suffix;
    const QString from = QDir(folder).filePath(name);
    if (!QFileInfo::exists(from) && !QFileInfo(from).isSymLink()) continue;
    QString backup = name;
    backup.replace(QStringLiteral("ClipboardModel"), QStringLiteral("ClipboardModel_backup_") + stamp);
    if (!QFile::rename(from, QDir(folder).filePath(backup))) {
      if (error)
        *error = QCoreApplication::translate("StoreLocation", "“%1” could not be renamed to “%2”.")
                     .arg(name, backup);
      return false;
    }
  }
  return true;
}

namespace {

// Moves the open database into `folder`; the folder setting becomes the folder, or is removed
// for the default one.
Outcome moveInto(const QString& folder, const std::function<ExistingData()>& choose,
                 QString* error, bool isDefault) {
  const QFileInfo info(folder);
  if (folder.isEmpty() || !info.isAbsolute()) {
    if (error) *error = QCoreApplication::translate("StoreLocation", "Choose a folder.");
    return Outcome::failed;
  }
  const QString target =
      QDir(info.absoluteFilePath()).filePath(QString::fromLatin1(HistoryStore::kStoreFileName));
  const QString open = HistoryStore::shared().currentStoreURL().value_or(QString());
  if (QFileInfo::exists(target) &&
      QFileInfo(target).canonicalFilePath() == QFileInfo(open).canonicalFilePath()) {
    remember(info.absoluteFilePath(), isDefault);
    return Outcome::moved;  // it is there already
  }
  // Another user who can change the folder could delete or replace the history.
  QString foreign;
  if (!ForeignStoreCheck::folderIsPrivate(info.absoluteFilePath(), &foreign)) {
    if (error)
      *error = QCoreApplication::translate("StoreLocation",
                                           "%1 Another user could delete or replace the clipboard "
                                           "history there: choose a folder that only you can "
                                           "change.")
                   .arg(foreign);
    return Outcome::failed;
  }
  if (!QDir().mkpath(info.absoluteFilePath()) ||
      !QFileInfo(info.absoluteFilePath()).isWritable()) {
    if (error)
      *error = QCoreApplication::translate("StoreLocation", "Zelkora cannot write to that folder.");
    return Outcome::failed;
  }
  if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
    const ExistingData choice = choose ? choose() : ExistingData::cancel;
    if (choice == ExistingData::cancel) return Outcome::cancelled;
    if (choice == ExistingData::useExisting) {
      if (open.isEmpty()) {
        if (error)
          *error = QCoreApplication::translate("StoreLocation",
                                               "No loaded clipboard database was found.");
        return Outcome::failed;
      }
      // The check reads the whole candidate: off the main thread.
      bool usable = false;
      Dispatch::runAside([&] { usable = ForeignStoreCheck::check(target, open, error); });
      if (!usable) return Outcome::failed;
      remember(info.absoluteFilePath(), isDefault);
      return Outcome::usingExisting;
    }
    if (!backUpStoreFiles(info.absoluteFilePath(), error)) return Outcome::failed;
  }
  if (!move(target, error)) return Outcome::failed;
  remember(info.absoluteFilePath(), isDefault);
  // The history now lives in the checked copy and the next start opens it there: the old files
  // go, so that no second copy of the history stays behind.
  UserDefaults::standard().synchronize();
  // The file system frees the blocks of a removed file as it is removed: some 300 ms for a store
  // of 400 MB, which the window does not wait for.
  if (!open.isEmpty() && QFileInfo(open).canonicalFilePath() != QFileInfo(target).canonicalFilePath())
    Dispatch::runAside([&open] {
      for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(open + suffix);
    });
  return Outcome::moved;
}

}  // namespace

Outcome moveTo(const QString& folder, const std::function<ExistingData()>& choose,
               QString* error) {
  return moveInto(folder, choose, error, false);
}

Outcome moveToDefault(const std::function<ExistingData()>& choose, QString* error) {
  return moveInto(defaultFolder(), choose, error, true);
}

}  // namespace StoreLocation
