// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>
#include <cstring>
#include <QFile>

namespace {
// An XDG variable counts only when it holds an absolute path.
QString xdgFolder(const char* variable, const char* fallbackBelowHome) {
  const QString value = qEnvironmentVariable(variable);
  if (!value.isEmpty() && QDir::isAbsolutePath(value)) return QDir::cleanPath(value);
  return QDir::cleanPath(Paths::home() + QLatin1Char('/') + QLatin1String(fallbackBelowHome));
}

// Creates `path` when missing. A folder created here is private to the user: the product
// folders hold the clipboard history and the settings. `what` names the folder in the warning,
// which never carries the path (it names the user's home).
QString ensureFolder(const QString& path, const char* what) {
  if (!QFileInfo::exists(path)) {
    errno = 0;
    if (QDir().mkpath(path)) {
      QFile::setPermissions(
          path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    } else {
      const int error = errno;
      qWarning("Could not create %s (%s)", what, error ? std::strerror(error) : "unknown reason");
    }
  }
  return path;
}

QString productBelow(const QString& root) {
  return root + QLatin1Char('/') + QLatin1String(Paths::kProductFolderName);
}
}  // namespace

namespace Paths {

QString home() { return QDir::homePath(); }

QString applicationSupport() { return xdgFolder("XDG_DATA_HOME", ".local/share"); }

QString productFolder() { return ensureFolder(productBelow(applicationSupport()), "the data folder"); }

QString cachesRoot() { return xdgFolder("XDG_CACHE_HOME", ".cache"); }

QString caches() { return ensureFolder(productBelow(cachesRoot()), "the cache folder"); }

QString configRoot() { return xdgFolder("XDG_CONFIG_HOME", ".config"); }

QString config() { return ensureFolder(productBelow(configRoot()), "the settings folder"); }

QString runtimeDir() {
  const QString value = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (value.isEmpty() || !QDir::isAbsolutePath(value)) return QString();
  struct stat info;
  if (::lstat(QFile::encodeName(value).constData(), &info) != 0) return QString();
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 07777) != 0700)
    return QString();
  return QDir::cleanPath(value);
}

}  // namespace Paths
