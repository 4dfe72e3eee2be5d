// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

// Committing a QSaveFile only when every byte reached the disk. On a full disk
// QSaveFile::write() can take fewer bytes than it was given (or buffer them and fail later),
// while commit() would still put the cut file in place of the good one; these cancel the
// writing instead, which leaves the earlier file as it was.
namespace SaveFileWriting {

// Writes `bytes` whole into the open `file` and commits it. False (the writing cancelled,
// `error` set when given) when any byte did not reach the disk or the commit failed.
bool writeAndCommit(QSaveFile& file, const QByteArray& bytes, QString* error = nullptr);

// Commits what was written into the open `file` so far, once it is all on disk; `complete`
// false (a write of the caller came out short) cancels it.
bool commitIfComplete(QSaveFile& file, bool complete = true, QString* error = nullptr);

}  // namespace SaveFileWriting
