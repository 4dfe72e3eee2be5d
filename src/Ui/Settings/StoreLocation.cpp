#include "Ui/Settings/StoreLocation.h"

#include <QDir>
#include <QFileInfo>

#include "Base/UserDefaults.h"
#include "Store/CoreDataStack.h"

namespace {

const QString kFolderKey = QString::fromLatin1(CoreDataStack::kCustomStorageFolderKey);

bool move(const QString& target, QString* error) {
  StoreError failure;
  if (CoreDataStack::shared().migrateStore(target, &failure)) return true;
  if (error)
    *error = failure.localizedDescription.isEmpty()
                 ? QStringLiteral("The database could not be copied.")
                 : QStringLiteral("The database could not be moved: ") + failure.localizedDescription;
  return false;
}

}  // namespace

namespace StoreLocation {

QString currentFolder() {
  const std::optional<QString> open = CoreDataStack::shared().currentStoreURL();
  if (open) return QFileInfo(*open).absolutePath();
  const std::optional<QString> configured = CoreDataStack::configuredCustomStoreURL();
  return QFileInfo(configured.value_or(CoreDataStack::storeURL())).absolutePath();
}

QString defaultFolder() { return QFileInfo(CoreDataStack::storeURL()).absolutePath(); }

bool moveTo(const QString& folder, QString* error) {
  const QFileInfo info(folder);
  if (folder.isEmpty() || !info.isAbsolute()) {
    if (error) *error = QStringLiteral("Choose a folder.");
    return false;
  }
  const QString target =
      QDir(info.absoluteFilePath()).filePath(QString::fromLatin1(CoreDataStack::kStoreFileName));
  const QString open = CoreDataStack::shared().currentStoreURL().value_or(QString());
  if (QFileInfo::exists(target) &&
      QFileInfo(target).canonicalFilePath() == QFileInfo(open).canonicalFilePath())
    return true;  // it is there already
  if (QFileInfo::exists(target)) {
    if (error)
      *error = QStringLiteral(
          "That folder already holds Zelkora data. Choose an empty folder; using existing data "
          "is not available yet.");
    return false;
  }
  if (!QDir().mkpath(info.absoluteFilePath()) ||
      !QFileInfo(info.absoluteFilePath()).isWritable()) {
    if (error) *error = QStringLiteral("Zelkora cannot write to that folder.");
    return false;
  }
  if (!move(target, error)) return false;
  UserDefaults::standard().set(kFolderKey, info.absoluteFilePath());
  return true;
}

bool moveToDefault(QString* error) {
  // The default folder is the program's own: an older copy left there by an earlier move is
  // replaced.
  if (!move(CoreDataStack::storeURL(), error)) return false;
  UserDefaults::standard().remove(kFolderKey);
  return true;
}

}  // namespace StoreLocation
