// SPDX-License-Identifier: GPL-3.0-or-later
#include "Export/PrivateFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Bytes go into a staging file in the target's folder, and only commit puts that file in the
// target's place. The calls run in the order open, any number of writes, commit. Between them m_fd
// is the open staging file, or -1 when there is none, and m_staging is its name on disk while it
// has one. A failed write is remembered in m_failed and m_error, and commit reports it. discard
// drops whatever is left, and it runs from the destructor, at the start of open and on each
// failure in commit.
QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

PrivateFileWriter::PrivateFileWriter() = default;
PrivateFileWriter::~PrivateFileWriter() { discard(); }

// Safe to call repeatedly, because both members are reset once released.
void PrivateFileWriter::discard() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (!m_staging.isEmpty()) ::unlink(m_staging.constData());
  m_staging.clear();
}

bool PrivateFileWriter::open(const QString& path, QString* error) {
  discard();
  const QFileInfo target(path);
  m_path = QFile::encodeName(target.absoluteFilePath());
  m_written = 0;
  m_failed = false;
  m_error.clear();
  if (target.isDir()) {
    if (error) *error = QStringLiteral("“%1” is a folder.").arg(target.fileName());
    return false;
  }
  const QByteArray folder = QFile::encodeName(target.absolutePath());
  // The staging file must be in the target's own folder, since links and renames cannot cross file
  // systems.
  m_fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  // EISDIR is the answer of a kernel that does not know O_TMPFILE. Other errors, such as a missing
  // permission, go straight to the failure below.
  if (m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // No nameless files here: a hidden one beside the target, created 0600.
    m_staging = folder + "/." + QFile::encodeName(target.fileName()) + ".XXXXXX";
    m_fd = ::mkostemp(m_staging.data(), O_CLOEXEC);
    if (m_fd < 0) m_staging.clear();
  }
  if (m_fd < 0) {
    if (error) *error = errnoText(errno);
    return false;
  }
  // Private whatever the umask made of the mode.
  ::fchmod(m_fd, 0600);
  return true;
}

bool PrivateFileWriter::write(const char* bytes, qint64 size) {
  if (m_fd < 0 || m_failed) return false;
  qint64 done = 0;
  // The system may take fewer bytes than asked: if 4 of 10 are accepted, the next round offers the
  // remaining 6. Taking none counts as a full disk, or the loop would never end.
  while (done < size) {
    const ssize_t n = ::write(m_fd, bytes + done, size_t(size - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      m_failed = true;
      m_error = errnoText(n < 0 ? errno : ENOSPC);
      return false;
    }
    done += n;
  }
  m_written += size;
  return true;
}

bool PrivateFileWriter::write(const QByteArray& bytes) {
  return write(bytes.constData(), bytes.size());
}

bool PrivateFileWriter::commit(QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    discard();
    return false;
  };
  if (m_fd < 0)
    return fail(QCoreApplication::translate("PrivateFileWriter", "The file was not opened."));
  if (m_failed) return fail(m_error);
  // The bytes must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete content.
  if (::fsync(m_fd) != 0) return fail(errnoText(errno));
  if (m_staging.isEmpty()) {
    // The nameless file gets a hidden name beside the target, which then replaces the target:
    // a link never replaces anything, a rename does so atomically.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
    const QFileInfo target(QFile::decodeName(m_path));
    // For a.json and process 42 the names tried are .a.json.42-0, .a.json.42-1 and so on. Only a
    // name already taken leads to another attempt.
    for (int attempt = 0; attempt < 100 && m_staging.isEmpty(); ++attempt) {
      const QByteArray name = QFile::encodeName(target.absolutePath()) + "/." +
                              QFile::encodeName(target.fileName()) + '.' +
                              QByteArray::number(::getpid()) + '-' + QByteArray::number(attempt);
      // The /proc entry is a symbolic link, so it has to be followed to reach the open file
      // itself.
      if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) ==
          0)
        m_staging = name;
      else if (errno != EEXIST)
        return fail(errnoText(errno));
    }
    if (m_staging.isEmpty()) return fail(errnoText(EEXIST));
  }
  if (::rename(m_staging.constData(), m_path.constData()) != 0) return fail(errnoText(errno));
  // The staging name is gone after the rename, so discard must not try to unlink it later.
  m_staging.clear();
  ::close(m_fd);
  m_fd = -1;
  return true;
}

bool PrivateFileWriter::writeFile(const QString& path, const QByteArray& bytes, QString* error) {
  PrivateFileWriter writer;
  if (!writer.open(path, error)) return false;
  // The result can be ignored here because commit fails with the remembered error.
  writer.write(bytes);
  return writer.commit(error);
}
