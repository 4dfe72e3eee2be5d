// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/FileBookmark.h"

#include <sys/stat.h>

#include <QCborMap>
#include <QCborValue>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <cerrno>
#include <cstring>

namespace {

// Keys of the serialised record.
const QString kVersionKey = QStringLiteral("v");
const QString kPathKey = QStringLiteral("path");
const QString kDeviceKey = QStringLiteral("dev");
const QString kInodeKey = QStringLiteral("ino");
// Written by `create` and required by `resolve`: raising it makes bookmarks with the earlier
// number fail to resolve.
constexpr qint64 kRecordVersion = 1;

struct FileIdentity {
  quint64 device = 0;
  quint64 inode = 0;
};

// `stat` follows symbolic links, so the identity is that of the file a link leads to. Device and
// inode are kept together because an inode number is unique only within one file system.
std::optional<FileIdentity> identityOf(const QString& path, QString* error) {
  struct stat info {};
  const QByteArray encoded = QFile::encodeName(path);
  if (::stat(encoded.constData(), &info) != 0) {
    if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
    return std::nullopt;
  }
  return FileIdentity{static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino)};
}

QMutex& accessMutex() {
  static QMutex mutex;
  return mutex;
}

// Shared by all threads; callers hold `accessMutex` for as long as they use the returned
// reference.
QHash<QString, int>& accessCounts() {
  static QHash<QString, int> counts;
  return counts;
}

}  // namespace

std::optional<QByteArray> FileBookmark::create(const QString& path, QString* error) {
  if (path.isEmpty()) {
    if (error) *error = QStringLiteral("No path given");
    return std::nullopt;
  }
  // A relative path is anchored at the root, not the working directory: "a/../b.txt" becomes
  // "/b.txt". `resolve` relies on the leading slash.
  const QString absolute = QDir::cleanPath(QDir(QDir::rootPath()).absoluteFilePath(path));
  const auto identity = identityOf(absolute, error);
  if (!identity) return std::nullopt;

  QCborMap record;
  record.insert(kVersionKey, kRecordVersion);
  record.insert(kPathKey, absolute);
  // CBOR integers are signed here; the cast back in `resolve` restores the same 64 bits, even for
  // values above the qint64 maximum.
  record.insert(kDeviceKey, static_cast<qint64>(identity->device));
  record.insert(kInodeKey, static_cast<qint64>(identity->inode));
  return record.toCborValue().toCbor();
}

std::optional<FileBookmark::Resolution> FileBookmark::resolve(const QByteArray& bookmark,
                                                              QString* error) {
  QCborParserError parseError;
  const QCborValue value = QCborValue::fromCbor(bookmark, &parseError);
  const QCborMap record = value.toMap();
  const QString path = record.value(kPathKey).toString();
  // Bytes that are no map gave an empty map above, so those lookups were harmless. A missing
  // version reads as -1 and a missing path as empty, and both fail here.
  if (parseError.error != QCborError::NoError || !value.isMap() ||
      record.value(kVersionKey).toInteger(-1) != kRecordVersion || !path.startsWith(u'/') ||
      !record.value(kDeviceKey).isInteger() || !record.value(kInodeKey).isInteger()) {
    if (error) *error = QStringLiteral("The bookmark data is not valid");
    return std::nullopt;
  }

  QString statError;
  const auto identity = identityOf(path, &statError);
  if (!identity) {
    if (error) *error = QStringLiteral("The file cannot be found (%1)").arg(statError);
    return std::nullopt;
  }
  // Another file at the path still resolves: recorded inode 100 and present inode 200 give the
  // path with `isStale` true.
  const bool sameFile =
      identity->device == static_cast<quint64>(record.value(kDeviceKey).toInteger()) &&
      identity->inode == static_cast<quint64>(record.value(kInodeKey).toInteger());
  return Resolution{path, !sameFile};
}

std::optional<FileBookmark::Resolution> FileBookmark::resolveNew(const QString& path,
                                                                 QString* error) {
  if (path.isEmpty()) {
    if (error) *error = QStringLiteral("No path given");
    return std::nullopt;
  }
  // Must stay the same normalisation as in `create`, or the two would yield different paths.
  const QString absolute = QDir::cleanPath(QDir(QDir::rootPath()).absoluteFilePath(path));
  if (!identityOf(absolute, error)) return std::nullopt;
  return Resolution{absolute, false};
}

bool FileBookmark::startAccessing(const QString& path) {
  QMutexLocker lock(&accessMutex());
  // A new path starts from 0. The key is the text as given, so start and stop must spell the path
  // alike.
  ++accessCounts()[path];
  return true;
}

void FileBookmark::startAccessing(const QStringList& paths) {
  QMutexLocker lock(&accessMutex());
  QHash<QString, int>& counts = accessCounts();
  counts.reserve(counts.size() + paths.size());
  // A path listed twice counts twice and needs two stops.
  for (const QString& path : paths) ++counts[path];
}

void FileBookmark::stopAccessing(const QString& path) {
  QMutexLocker lock(&accessMutex());
  auto& counts = accessCounts();
  auto it = counts.find(path);
  // A stop without a start is ignored, so no count goes negative.
  if (it == counts.end()) return;
  // Going from 2 to 1 keeps the entry; from 1 to 0 removes it, so the table holds only paths in
  // use.
  if (--it.value() <= 0) counts.erase(it);
}

int FileBookmark::accessCount(const QString& path) {
  QMutexLocker lock(&accessMutex());
  return accessCounts().value(path, 0);
}

void FileBookmark::resetAccessCounts() {
  QMutexLocker lock(&accessMutex());
  accessCounts().clear();
}
