// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>

#include "Base/CopiedFile.h"

// Notes, for as long as it lives, which copied files are opened for their contents and whether
// on the main thread; the observer that was there before comes back at its end. Held, every
// open waits (on its own thread) until `release` lets it go on, so that a test can act while a
// read is under way.
class CopiedFileReads {
 public:
  explicit CopiedFileReads(bool held = false) : m_held(held) {
    m_previous = CopiedFile::setOpenObserver([this](const QString& path) {
      {
        QMutexLocker lock(&m_mutex);
        const bool main = QThread::currentThread() == QCoreApplication::instance()->thread();
        (main ? m_onMainThread : m_elsewhere).append(path);
      }
      m_started.release();
      if (m_held) m_gate.tryAcquire(1, 10000);
    });
  }
  ~CopiedFileReads() {
    m_held = false;
    m_gate.release(1000);
    CopiedFile::setOpenObserver(std::move(m_previous));
  }
  CopiedFileReads(const CopiedFileReads&) = delete;
  CopiedFileReads& operator=(const CopiedFileReads&) = delete;

  QStringList onMainThread() const {
    QMutexLocker lock(&m_mutex);
    return m_onMainThread;
  }
  QStringList elsewhere() const {
    QMutexLocker lock(&m_mutex);
    return m_elsewhere;
  }
  // How often `path` was opened, on any thread.
  int reads(const QString& path) const {
    QMutexLocker lock(&m_mutex);
    return int(m_onMainThread.count(path) + m_elsewhere.count(path));
  }

  // Lets one held open go on.
  void release() { m_gate.release(); }
  // Waits until an open has begun (one not waited for before); false after `ms`.
  bool waitForRead(int ms = 5000) { return m_started.tryAcquire(1, ms); }

 private:
  std::atomic<bool> m_held;
  QSemaphore m_gate;
  QSemaphore m_started;
  mutable QMutex m_mutex;
  QStringList m_onMainThread;
  QStringList m_elsewhere;
  CopiedFile::OpenObserver m_previous;
};
