// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryFile>
#include <cstdio>

// What the program writes to standard output while this lives, into a temporary file; the real
// standard output comes back when it ends.
class StandardOutputCapture {
 public:
  StandardOutputCapture() {
    m_file.open();
    std::fflush(stdout);
    m_saved = dup(STDOUT_FILENO);
    dup2(m_file.handle(), STDOUT_FILENO);
  }
  ~StandardOutputCapture() { restore(); }
  // Everything written so far.
  QByteArray text() {
    std::fflush(stdout);
    QFile read(m_file.fileName());
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
  }
  void restore() {
    if (m_saved < 0) return;
    std::fflush(stdout);
    dup2(m_saved, STDOUT_FILENO);
    close(m_saved);
    m_saved = -1;
  }

 private:
  QTemporaryFile m_file;
  int m_saved = -1;
};
