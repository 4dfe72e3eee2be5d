#include "Base/LoadableModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace LoadableModule {

QStringList searchFolders() {
  QStringList folders;
  if (QCoreApplication::instance()) folders << QCoreApplication::applicationDirPath();
#ifdef ZELKORA_LIBRARY_BUILD_DIR
  folders << QStringLiteral(ZELKORA_LIBRARY_BUILD_DIR);
#endif
  folders.removeDuplicates();
  return folders;
}

void* resolve(const char* fileName, const char* symbol, QString* error) {
  QString problems;
  for (const QString& folder : searchFolders()) {
    // Never unloaded: objects and threads of the library may outlive any one use.
    QLibrary library(QDir(folder).filePath(QString::fromLatin1(fileName)));
    if (!library.load()) {
      problems += library.errorString() + QLatin1Char('\n');
      continue;
    }
    if (void* found = reinterpret_cast<void*>(library.resolve(symbol))) return found;
    problems += library.errorString() + QLatin1Char('\n');
  }
  if (error) {
    *error = problems.trimmed();
    if (error->isEmpty()) *error = QStringLiteral("%1 was not found").arg(QLatin1String(fileName));
  }
  return nullptr;
}

}  // namespace LoadableModule
