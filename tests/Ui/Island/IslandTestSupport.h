// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Points the system temporary folder (TMPDIR) at a fresh folder for one test and puts the old
// value back afterwards, so the shelf's temporary files of one test never meet another's.
class TemporaryFolderScope {
 public:
  TemporaryFolderScope() : m_hadOld(qEnvironmentVariableIsSet("TMPDIR")),
                           m_old(qgetenv("TMPDIR")) {
    qputenv("TMPDIR", m_dir.path().toUtf8());
  }
  ~TemporaryFolderScope() {
    if (m_hadOld) qputenv("TMPDIR", m_old);
    else qunsetenv("TMPDIR");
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
