// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryDir>

// A small tmpfs of its own under a temporary folder, for writes on a full disk. Mounting needs
// root (or CAP_SYS_ADMIN); where it cannot mount, mounted() is false and the test skips.
class FullFileSystem {
 public:
  explicit FullFileSystem(int kibibytes = 256);
  ~FullFileSystem();
  FullFileSystem(const FullFileSystem&) = delete;
  FullFileSystem& operator=(const FullFileSystem&) = delete;

  bool mounted() const { return m_mounted; }
  // Why it could not mount.
  QString failure() const { return m_failure; }
  QString path() const { return m_folder.path(); }
  QString filePath(const QString& name) const { return m_folder.filePath(name); }

  // Fills the file system so that about `freeBytes` stay free (in whole pages; 0: none).
  bool fillLeaving(qint64 freeBytes);
  // Frees what fillLeaving() took.
  void empty();

 private:
  QTemporaryDir m_folder;
  bool m_mounted = false;
  QString m_failure;
};
