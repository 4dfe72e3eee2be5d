// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// A bookmark of a local file: a small record of the file's absolute path together with the
// device and inode the path named when the bookmark was made. Nothing outside this program reads
// the bytes.
//
// A bookmark resolves while its path still names an existing file. It is stale when the path now
// names another file (the original was replaced, for example by an editor's atomic save); changing
// the file's contents in place does not make it stale. A file that was moved or deleted cannot be
// found again: the bookmark then fails to resolve.
//
// Access scopes are counted per path so that starting and stopping stay balanced; the file system
// itself needs no permission grant, so starting access always succeeds.
class FileBookmark {
 public:
  struct Resolution {
    QString path;          // absolute path of the file the bookmark found
    bool isStale = false;  // the path now names another file than when the bookmark was made
  };

  // Makes the bookmark bytes of the file at `path`. Returns nothing, with a description of the
  // reason in `error`, when the file cannot be examined (it does not exist, or a folder on the
  // way cannot be searched).
  static std::optional<QByteArray> create(const QString& path, QString* error = nullptr);

  // Finds the file of a bookmark. Returns nothing, with a description in `error`, for bytes that
  // are not a bookmark and for a bookmark whose path names nothing any more.
  static std::optional<Resolution> resolve(const QByteArray& bookmark, QString* error = nullptr);

  // What a bookmark made of `path` now resolves to, with one look at the file instead of making
  // the bytes and reading them back: its absolute path, or nothing (and `error`, as create
  // gives it) when the file cannot be examined.
  static std::optional<Resolution> resolveNew(const QString& path, QString* error = nullptr);

  // Start and stop access to a resolved file. Starting always succeeds.
  static bool startAccessing(const QString& path);
  // startAccessing for each of `paths` (a whole folder's copy takes the lock once).
  static void startAccessing(const QStringList& paths);
  static void stopAccessing(const QString& path);
  // The number of started, not yet stopped, accesses to `path` (for diagnostics and tests).
  static int accessCount(const QString& path);
  // Forgets every access count (the test harness starts each case from none).
  static void resetAccessCounts();
};
