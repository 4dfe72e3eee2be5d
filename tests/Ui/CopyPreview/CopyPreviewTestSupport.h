// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Points the program's private temporary folder (the runtime folder, XDG_RUNTIME_DIR) at a fresh
// folder of the user's alone for one test and puts the old value back afterwards, so the shelf's
// temporary files of one test never meet another's.
class TemporaryFolderScope {
 public:
  TemporaryFolderScope()
      : m_hadOld(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")), m_old(qgetenv("XDG_RUNTIME_DIR")) {
    QFile::setPermissions(m_dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path()));
  }
  ~TemporaryFolderScope() {
    if (m_hadOld) qputenv("XDG_RUNTIME_DIR", m_old);
    else qunsetenv("XDG_RUNTIME_DIR");
  }
  QString path() const { return QDir(m_dir.path()).canonicalPath(); }
  QStringList entries() const {
    return QDir(m_dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
  }

 private:
  QTemporaryDir m_dir;
  bool m_hadOld;
  QByteArray m_old;
};
