// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/ProgramInstallation.h"

#include <dlfcn.h>

#include <QDir>
#include <QFileInfo>

namespace ProgramInstallation {

// Recognises an installation by walking up from the folder of the running code: the path must end
// in lib/zelkora, and the prefix above it must hold an executable bin/zelkora. The other paths are
// built from that prefix without checking that they exist. installed() passes libraryFolder() to
// layoutAround() on its first call and keeps the answer for the life of the process.
std::optional<Layout> layoutAround(const QString& libraryFolder) {
  // QDir takes an empty path as the current folder, which must not be mistaken for the program's
  // own.
  if (libraryFolder.isEmpty()) return std::nullopt;
  QDir folder(libraryFolder);
  if (folder.dirName() != QLatin1String("zelkora") || !folder.cdUp() ||
      folder.dirName() != QLatin1String("lib") || !folder.cdUp())
    return std::nullopt;
  const QFileInfo launcher(folder.filePath(QStringLiteral("bin/zelkora")));
  if (!launcher.isFile() || !launcher.isExecutable()) return std::nullopt;
  return Layout{QDir::cleanPath(launcher.absoluteFilePath()),
                QDir::cleanPath(folder.filePath(QStringLiteral("share/zelkora"))),
                QDir::cleanPath(folder.filePath(QStringLiteral("libexec/zelkora")))};
}

QString libraryFolder() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&libraryFolder), &info) == 0 || !info.dli_fname)
    return {};
  // Symbolic links are resolved here, so the folder names are compared on the real path.
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
}

const std::optional<Layout>& installed() {
  static const std::optional<Layout> layout = layoutAround(libraryFolder());
  return layout;
}

}  // namespace ProgramInstallation
