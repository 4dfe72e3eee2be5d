// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/StoreInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

// The lock lives as long as the descriptor that acquire() opens, locks and hands to the object, so
// the caller must keep the returned pointer while it uses the store.
StoreInstanceLock::~StoreInstanceLock() {
  if (m_fd >= 0) ::close(m_fd);  // releases the lock
}

QString StoreInstanceLock::lockFilePath(const QString& storePath) {
  return storePath + QLatin1String(kLockFileSuffix);
}

std::unique_ptr<StoreInstanceLock> StoreInstanceLock::acquire(const QString& storePath,
                                                              QString* error) {
  const QString path = lockFilePath(storePath);
  // O_CREAT makes only the file, so missing parent directories come first; a failure here surfaces
  // as the open error below.
  QDir().mkpath(QFileInfo(path).absolutePath());
  // O_CLOEXEC keeps the descriptor out of programs started by exec, which would otherwise prolong
  // the lock.
  const int fd = ::open(QFile::encodeName(path).constData(),
                        O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    if (error)
      *error =
          QCoreApplication::translate("StoreInstanceLock", "cannot open the store's lock file: %1")
              .arg(QString::fromLocal8Bit(strerror(errno)));
    return nullptr;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved first because close() may overwrite errno.
    const int code = errno;
    ::close(fd);
    // EWOULDBLOCK also results from a second acquire() within this process, since each open has
    // its own lock.
    if (error)
      *error = code == EWOULDBLOCK
                   ? QCoreApplication::translate("StoreInstanceLock",
                                                 "another instance is using the store")
                   : QCoreApplication::translate("StoreInstanceLock",
                                                 "cannot lock the store's lock file: %1")
                         .arg(QString::fromLocal8Bit(strerror(code)));
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot call it.
  return std::unique_ptr<StoreInstanceLock>(new StoreInstanceLock(fd));
}
