// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Writes a file that only its owner can read (mode 0600), atomically: the bytes go into a file
// without a name in the target's folder, which gets its name only once every byte is on the
// disk (replacing the target). A writer dropped without commit, or a process killed while it
// writes, leaves the target as it was and nothing beside it. Where the file system has no
// nameless files, a hidden temporary file beside the target stands in (removed when dropped).
// Any one thread at a time.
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

  // open, write, commit.
  static bool writeFile(const QString& path, const QByteArray& bytes, QString* error);

 private:
  void discard();

  int m_fd = -1;
  // The hidden temporary file of the stand-in; empty for a file without a name.
  QByteArray m_staging;
  QByteArray m_path;
  QString m_error;
  qint64 m_written = 0;
  bool m_failed = false;
};
