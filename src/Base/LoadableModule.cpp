// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/LoadableModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "Base/ProgramInstallation.h"

namespace LoadableModule {

QString madeWithout(const char* library, const char* packages) {
  return QCoreApplication::translate("LoadableModule",
                                     "this build of Zelkora was made without %1 (a build with "
                                     "%2 installed has it)")
      .arg(QString::fromLatin1(library), QString::fromLatin1(packages));
}

QStringList searchFolders() {
  QStringList folders;
  folders << ProgramInstallation::libraryFolder();
  if (QCoreApplication::instance()) folders << QCoreApplication::applicationDirPath();
  // An installed program takes only its own modules, never a build's that may lie on the machine.
#ifdef ZELKORA_LIBRARY_BUILD_DIR
  if (!ProgramInstallation::installed()) folders << QStringLiteral(ZELKORA_LIBRARY_BUILD_DIR);
#endif
  folders.removeAll(QString());
  folders.removeDuplicates();
  return folders;
}

void* resolve(const char* fileName, const char* symbol, QString* error) {
  const QString name = QString::fromLatin1(fileName);
  const QStringList folders = searchFolders();
  QStringList problems;
  for (const QString& folder : folders) {
    const QString path = QDir(folder).filePath(name);
    if (!QFileInfo::exists(path)) continue;
    // Never unloaded: objects and threads of the library may outlive any one use.
    QLibrary library(path);
    if (!library.load()) {
      problems << library.errorString();
      continue;
    }
    if (void* found = reinterpret_cast<void*>(library.resolve(symbol))) return found;
    problems << QStringLiteral("%1 has no %2").arg(path, QLatin1String(symbol));
  }
  if (error) {
    *error = problems.isEmpty()
                 ? QStringLiteral("%1 is in none of the folders %2")
                       .arg(name, folders.join(QStringLiteral(", ")))
                 : problems.join(QStringLiteral("; "));
  }
  return nullptr;
}

}  // namespace LoadableModule
