// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/FullFileSystem.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Mounts a size-limited tmpfs over a temporary folder and uses it up with one filler file, so that
// a test's writes run out of space. Filling and emptying share that file; the destructor detaches
// the mount before the folder member removes its directory.
const char* kFiller = ".filler";

}  // namespace

FullFileSystem::FullFileSystem(int kibibytes) {
  if (!m_folder.isValid()) {
    m_failure = QStringLiteral("no temporary folder");
    return;
  }
  const QByteArray options = QStringLiteral("size=%1k,mode=0700").arg(kibibytes).toUtf8();
  if (::mount("tmpfs", QFile::encodeName(m_folder.path()).constData(), "tmpfs",
              MS_NOSUID | MS_NODEV, options.constData()) != 0) {
    m_failure = QStringLiteral("cannot mount a tmpfs: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return;
  }
  m_mounted = true;
}

FullFileSystem::~FullFileSystem() {
  if (m_mounted) ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
}

bool FullFileSystem::fillLeaving(qint64 freeBytes) {
  if (!m_mounted) return false;
  const QByteArray path = QFile::encodeName(filePath(QLatin1String(kFiller)));
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::vector<char> block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  // Read before the next system call can overwrite errno; a write that ended for another reason
  // makes the result false.
  const bool full = errno == ENOSPC;
  const off_t size = ::lseek(fd, 0, SEEK_END);
  // tmpfs frees whole pages: of 262144 bytes with 10000 to free, 252144 stay, which need 62 pages
  // of 4 KiB and leave two.
  const off_t keep = std::max<off_t>(0, size - off_t(freeBytes));
  const bool cut = ::ftruncate(fd, keep) == 0;
  ::close(fd);
  return full && cut;
}

void FullFileSystem::empty() { QFile::remove(filePath(QLatin1String(kFiller))); }
