// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

// Keeps a second program instance off a store that one instance already serves: an exclusive
// advisory lock (flock) on a lock file beside the store. The lock belongs to the open file, so a
// process that ends in any way, a crash included, leaves no stale lock behind; the file itself
// stays and is reused.
class StoreInstanceLock {
 public:
  static constexpr const char* kLockFileSuffix = ".lock";

  ~StoreInstanceLock();
  StoreInstanceLock(const StoreInstanceLock&) = delete;
  StoreInstanceLock& operator=(const StoreInstanceLock&) = delete;

  // Takes the lock of the store at `storePath` without waiting. Null and `error` when another
  // process holds it or the lock file cannot be opened.
  static std::unique_ptr<StoreInstanceLock> acquire(const QString& storePath, QString* error);
  static QString lockFilePath(const QString& storePath);

 private:
  explicit StoreInstanceLock(int fd) : m_fd(fd) {}
  int m_fd = -1;
};
