// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QTemporaryFile;

// Writes a file that only its owner can read (mode 0600), atomically: the bytes go into a
// hidden temporary file beside the target, which replaces the target only once every byte is on
// the disk. A writer dropped without commit leaves the target as it was.
class PrivateFileWriter {
 public:
  PrivateFileWriter();
  ~PrivateFileWriter();
  PrivateFileWriter(const PrivateFileWriter&) = delete;
  PrivateFileWriter& operator=(const PrivateFileWriter&) = delete;

  bool open(const QString& path, QString* error);
  // False once any write came out short; later writes do nothing.
  bool write(const QByteArray& bytes);
  bool write(const char* bytes, qint64 size);
  bool commit(QString* error);
  qint64 bytesWritten() const { return m_written; }

  // open, write, commit.
  static bool writeFile(const QString& path, const QByteArray& bytes, QString* error);

 private:
  std::unique_ptr<QTemporaryFile> m_file;
  QString m_path;
  QString m_error;
  qint64 m_written = 0;
  bool m_failed = false;
};
