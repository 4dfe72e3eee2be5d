// SPDX-License-Identifier: GPL-3.0-or-later
#include "Export/PrivateFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

PrivateFileWriter::PrivateFileWriter() = default;
PrivateFileWriter::~PrivateFileWriter() = default;

bool PrivateFileWriter::open(const QString& path, QString* error) {
  const QFileInfo target(path);
  m_path = target.absoluteFilePath();
  if (target.isDir()) {
    if (error) *error = QStringLiteral("“%1” is a folder.").arg(target.fileName());
    return false;
  }
  m_file = std::make_unique<QTemporaryFile>(target.absolutePath() + QLatin1Char('/') +
                                            QLatin1Char('.') + target.fileName() +
                                            QStringLiteral(".XXXXXX"));
  m_file->setAutoRemove(true);
  // QTemporaryFile creates the file with mode 0600.
  if (!m_file->open()) {
    if (error) *error = m_file->errorString();
    m_file.reset();
    return false;
  }
  m_written = 0;
  m_failed = false;
  return true;
}

bool PrivateFileWriter::write(const char* bytes, qint64 size) {
  if (!m_file || m_failed) return false;
  qint64 done = 0;
  while (done < size) {
    const qint64 n = m_file->write(bytes + done, size - done);
    if (n <= 0) {
      m_failed = true;
      m_error = m_file->errorString();
      return false;
    }
    done += n;
  }
  m_written += size;
  return true;
}

bool PrivateFileWriter::write(const QByteArray& bytes) {
  return write(bytes.constData(), bytes.size());
}

bool PrivateFileWriter::commit(QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    if (m_file) m_file->remove();
    m_file.reset();
    return false;
  };
  if (!m_file) return fail(QStringLiteral("The file was not opened."));
  if (m_failed) return fail(m_error);
  if (!m_file->flush()) return fail(m_file->errorString());
  if (::fsync(m_file->handle()) != 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
  const QByteArray from = QFile::encodeName(m_file->fileName());
  const QByteArray to = QFile::encodeName(m_path);
  m_file->close();
  if (::rename(from.constData(), to.constData()) != 0)
    return fail(QString::fromLocal8Bit(std::strerror(errno)));
  m_file->setAutoRemove(false);
  m_file.reset();
  return true;
}

bool PrivateFileWriter::writeFile(const QString& path, const QByteArray& bytes, QString* error) {
  PrivateFileWriter writer;
  if (!writer.open(path, error)) return false;
  writer.write(bytes);
  return writer.commit(error);
}
