// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/SaveFileWriting.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace SaveFileWriting {

namespace {

// Both public functions end in one commit path: writeAndCommit() checks the count of its single
// write and hands over to commitIfComplete(), which checks the error state, flushes, and only then
// commits. A failure found before the commit goes through cancel(), so the target keeps its
// earlier content.
bool cancel(QSaveFile& file, const QString& reason, QString* error) {
  if (error) *error = reason;
  file.cancelWriting();
  return false;
}

// A short write need not set an error on the file, and errorString() would then explain nothing,
// so the caller's own text is used.
QString reasonOf(const QSaveFile& file, const QString& fallback) {
  return file.error() == QFileDevice::NoError ? fallback : file.errorString();
}

}  // namespace

bool writeAndCommit(QSaveFile& file, const QByteArray& bytes, QString* error) {
  // write() gives -1 on an error; the message below shows that as 0 bytes.
  const qint64 written = file.write(bytes);
  if (written != bytes.size())
    return cancel(file,
                  reasonOf(file, QCoreApplication::translate("SaveFileWriting",
                                                             "only %1 of %2 bytes could be written")
                                     .arg(qMax<qint64>(written, 0))
                                     .arg(bytes.size())),
                  error);
  return commitIfComplete(file, true, error);
}

bool commitIfComplete(QSaveFile& file, bool complete, QString* error) {
  if (!complete || file.error() != QFileDevice::NoError)
    return cancel(file,
                  reasonOf(file, QCoreApplication::translate("SaveFileWriting",
                                                             "not every byte could be written")),
                  error);
  // What QSaveFile still holds in its buffer goes out now, where a failure can be seen.
  if (!file.flush() || file.error() != QFileDevice::NoError)
    return cancel(file,
                  reasonOf(file, QCoreApplication::translate("SaveFileWriting",
                                                             "the file could not be written out")),
                  error);
  // Nothing is left to cancel after a failed commit, so only the reason is passed on.
  if (!file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace SaveFileWriting
