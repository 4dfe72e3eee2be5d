// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/CopiedFile.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "Base/ImageBytes.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"

namespace CopiedFile {

namespace {

bool refuse(Status* status, Refusal refusal, QString reason = {}) {
  if (status) {
    status->refusal = refusal;
    status->reason = std::move(reason);
  }
  return false;
}

bool failed(Status* status, int error) {
  return refuse(status, Refusal::unreadable, QString::fromLocal8Bit(std::strerror(error)));
}

// Pseudo file systems: their files report sizes that are not their contents (procfs says 0) and
// reading them can show the program's own state or touch a device.
bool isPseudoFileSystem(const struct statfs& fs, const struct stat& status) {
  switch (static_cast<unsigned long>(fs.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case EFIVARFS_MAGIC:
    case PSTOREFS_MAGIC:
    case BINFMTFS_MAGIC:
      return true;
    default:
      break;
  }
  // devtmpfs has the magic of any tmpfs; it is the file system mounted on /dev.
  struct stat dev;
  return fs.f_type == TMPFS_MAGIC && ::stat("/dev", &dev) == 0 && dev.st_dev == status.st_dev;
}

// The rules that a file's status answers. `fs` is null when it could not be asked.
// What a file that is not a regular one is, as the refusal names it.
QString kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return QCoreApplication::translate("CopiedFile", "a folder");
  if (S_ISFIFO(mode)) return QCoreApplication::translate("CopiedFile", "a FIFO (named pipe)");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return QCoreApplication::translate("CopiedFile", "a device");
  if (S_ISSOCK(mode)) return QCoreApplication::translate("CopiedFile", "a socket");
  return QCoreApplication::translate("CopiedFile", "not a regular file");
}

bool statusPasses(const struct stat& st, const struct statfs* fs, qint64 maxBytes, Status* status,
                  bool chosen = false) {
  if (!S_ISREG(st.st_mode)) return refuse(status, Refusal::notRegular, kindOf(st.st_mode));
  if (!fs || isPseudoFileSystem(*fs, st)) return refuse(status, Refusal::pseudoFileSystem);
  if (!chosen && st.st_nlink > 1 && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0)
    return refuse(status, Refusal::privateHardLink);
  if (status) status->size = qint64(st.st_size);
  if (qint64(st.st_size) > maxBytes) return refuse(status, Refusal::tooLarge);
  return true;
}

// Where the opened descriptor really is (every link resolved), or an empty string.
QString openedPath(int fd) {
  char target[4096];
  const QByteArray link = QByteArray("/proc/self/fd/") + QByteArray::number(fd);
  const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
  if (length <= 0) return {};
  return QFile::decodeName(QByteArray(target, int(length)));
}

bool namePasses(const QString& path, Status* status) {
  if (path.isEmpty() || !QDir::isAbsolutePath(path)) return refuse(status, Refusal::notLocal);
  if (isInHiddenFolderOfHome(path)) return refuse(status, Refusal::hiddenFolder);
  return true;
}

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  int release() { return std::exchange(fd, -1); }
};

// Opens `path` under every rule; -1 when refused.
QMutex g_observerMutex;
OpenObserver g_openObserver;

void tellObserver(const QString& path) {
  QMutexLocker lock(&g_observerMutex);
  if (g_openObserver) g_openObserver(path);
}

int openChecked(const QString& path, qint64 maxBytes, Status* status, bool chosen = false) {
  if (status) *status = Status{};
  tellObserver(path);
  if (chosen ? (path.isEmpty() || !QDir::isAbsolutePath(path)) : !namePasses(path, status))
    return chosen ? (refuse(status, Refusal::notLocal), -1) : -1;
  const QByteArray encoded = QFile::encodeName(path);
  // A FIFO or a device is never opened at all; the checks on the opened descriptor catch a swap
  // in between, and O_NONBLOCK keeps a FIFO put there meanwhile from blocking the open.
  struct stat st;
  if (::stat(encoded.constData(), &st) != 0) return failed(status, errno), -1;
  if (!S_ISREG(st.st_mode)) return refuse(status, Refusal::notRegular, kindOf(st.st_mode)), -1;
  Descriptor opened{::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (opened.fd < 0) return failed(status, errno), -1;
  if (::fstat(opened.fd, &st) != 0) return failed(status, errno), -1;
  struct statfs fs;
  const bool haveFs = ::fstatfs(opened.fd, &fs) == 0;
  if (!statusPasses(st, haveFs ? &fs : nullptr, maxBytes, status, chosen)) return -1;
  // The place of what was opened, whatever links led there.
  const QString real = openedPath(opened.fd);
  if (!chosen && !real.isEmpty() && isInHiddenFolderOfHome(real))
    return refuse(status, Refusal::hiddenFolder), -1;
  return opened.release();
}

}  // namespace

OpenObserver setOpenObserver(OpenObserver observer) {
  QMutexLocker lock(&g_observerMutex);
  std::swap(g_openObserver, observer);
  return observer;
}

qint64 dataLimitBytes() {
  // Raw: a number stored as text is none (as an import and the launch's repair take it), where
  // the accessor's lenient read would take "9e99" for one.
  const std::optional<double> value =
      UserDefaults::standard().doubleValue(Settings::maxFileDataSizeMB.key());
  // Not a number, or infinite (a value another device or an import left): the default.
  if (!value || !std::isfinite(*value)) return 52428800;
  if (*value > 500) return 524288000;
  return qint64(std::max(*value, 1.0) * 1048576.0);
}

bool isInHiddenFolderOfHome(const QString& path) {
  // Both the path as named and where it leads: a link in the home may point into ~/.ssh.
  auto hidden = [](const QString& home, const QString& file) {
    if (home.isEmpty() || file.isEmpty()) return false;
    const QString relative = QDir(home).relativeFilePath(file);
    if (relative.startsWith(QLatin1String("../")) || relative == QLatin1String("..") ||
        QDir::isAbsolutePath(relative))
      return false;
    return relative.startsWith(QLatin1Char('.')) && relative != QLatin1String(".");
  };
  const QString home = QDir::cleanPath(QDir::homePath());
  const QString canonicalHome = QFileInfo(home).canonicalFilePath();
  const QString named = QDir::cleanPath(path);
  const QString canonical = QFileInfo(path).canonicalFilePath();
  return hidden(home, named) || hidden(canonicalHome, named) || hidden(home, canonical) ||
         hidden(canonicalHome, canonical);
}

QString describe(const Status& status) {
  switch (status.refusal) {
    case Refusal::none:
      return QCoreApplication::translate("CopiedFile", "readable");
    case Refusal::notLocal:
      return QCoreApplication::translate("CopiedFile", "not a local file");
    case Refusal::hiddenFolder:
      return QCoreApplication::translate("CopiedFile", "in a hidden folder");
    case Refusal::privateHardLink:
      return QCoreApplication::translate("CopiedFile", "a private file with several names");
    case Refusal::notRegular:
      return status.reason.isEmpty()
                 ? QCoreApplication::translate("CopiedFile", "not a regular file")
                 : status.reason;
    case Refusal::pseudoFileSystem:
      return QCoreApplication::translate("CopiedFile", "a file of a pseudo file system");
    case Refusal::tooLarge:
      return QCoreApplication::translate("CopiedFile", "above the size limit");
    case Refusal::unreadable:
      return status.reason.isEmpty() ? QCoreApplication::translate("CopiedFile", "unreadable")
                                     : status.reason;
  }
  return {};
}

bool check(const QString& path, qint64 maxBytes, Status* status) {
  if (status) *status = Status{};
  if (!namePasses(path, status)) return false;
  const QByteArray encoded = QFile::encodeName(path);
  struct stat st;
  if (::stat(encoded.constData(), &st) != 0) return failed(status, errno);
  struct statfs fs;
  const bool haveFs = ::statfs(encoded.constData(), &fs) == 0;
  return statusPasses(st, haveFs ? &fs : nullptr, maxBytes, status);
}

std::unique_ptr<QFile> open(const QString& path, qint64 maxBytes, Status* status) {
  const int fd = openChecked(path, maxBytes, status);
  if (fd < 0) return nullptr;
  auto file = std::make_unique<QFile>();
  if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    refuse(status, Refusal::unreadable, file->errorString());
    return nullptr;
  }
  return file;
}

std::unique_ptr<QFile> openChosen(const QString& path, qint64 maxBytes, Status* status) {
  const int fd = openChecked(path, maxBytes, status, true);
  if (fd < 0) return nullptr;
  auto file = std::make_unique<QFile>();
  if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    refuse(status, Refusal::unreadable, file->errorString());
    return nullptr;
  }
  return file;
}

std::optional<QByteArray> read(const QString& path, qint64 maxBytes, Status* status) {
  Status local;
  Status* s = status ? status : &local;
  Descriptor opened{openChecked(path, maxBytes, s)};
  if (opened.fd < 0) return std::nullopt;
  QByteArray data;
  data.reserve(qsizetype(std::min<qint64>(std::max<qint64>(s->size, 0), maxBytes) + 1));
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(opened.fd, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      failed(s, errno);
      return std::nullopt;
    }
    if (count == 0) break;
    if (data.size() + count > maxBytes) {
      refuse(s, Refusal::tooLarge);
      return std::nullopt;
    }
    data.append(buffer, count);
  }
  s->size = data.size();
  return data;
}

QImage readImage(const QString& path, qint64 maxBytes, double maxPixelSize, Status* status) {
  const std::unique_ptr<QFile> file = open(path, maxBytes, status);
  if (!file) return QImage();
  // The extension is a hint, as QImageReader takes it from a file name (formats such as TGA are
  // known by it alone); the contents decide when it is wrong.
  QImageReader reader(file.get(), QFileInfo(path).suffix().toLower().toLatin1());
  ImageBytes::readAsSignatureSays(reader);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  if (size.isValid() && maxPixelSize > 0 && std::max(size.width(), size.height()) > maxPixelSize) {
    const int edge = std::max(1, static_cast<int>(std::lround(maxPixelSize)));
    reader.setScaledSize(size.scaled(edge, edge, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
  }
  return reader.read();
}

}  // namespace CopiedFile
