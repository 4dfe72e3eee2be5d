#pragma once

#include <QCoreApplication>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>

#include "Base/CopiedFile.h"

// Notes, for as long as it lives, which copied files are opened for their contents and whether
// on the main thread; the observer that was there before comes back at its end.
class CopiedFileReads {
 public:
  CopiedFileReads() {
    m_previous = CopiedFile::setOpenObserver([this](const QString& path) {
      QMutexLocker lock(&m_mutex);
      const bool main = QThread::currentThread() == QCoreApplication::instance()->thread();
      (main ? m_onMainThread : m_elsewhere).append(path);
    });
  }
  ~CopiedFileReads() { CopiedFile::setOpenObserver(std::move(m_previous)); }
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

 private:
  mutable QMutex m_mutex;
  QStringList m_onMainThread;
  QStringList m_elsewhere;
  CopiedFile::OpenObserver m_previous;
};
