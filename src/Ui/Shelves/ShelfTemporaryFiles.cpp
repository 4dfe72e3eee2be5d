// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Shelves/ShelfTemporaryFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <limits>

#include "Base/CopiedFile.h"
#include "Base/TemporaryFileArea.h"

namespace ShelfTemporaryFiles {

QString directory() {
  // The program's private temporary folder (the runtime folder, else the cache folder), whatever
  // TMPDIR says: a TMPDIR is often one every user of the machine can list or write to (/tmp,
  // /var/tmp), where the names of these files would show and the fixed folder name
  // "Zelkora_DetachedShelf" could be planted by someone else.
  return TemporaryFileArea::privateBaseDirectory();
}

QString newUuidString() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

namespace {
// Creates `path` exclusively (never through an existing name or link) and writes `data`.
QString writeNew(const QString& path, const QByteArray& data) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) return file.errorString();
  if (file.write(data) != data.size()) {
    const QString error = file.errorString();
    file.close();
    file.remove();
    return error;
  }
  file.close();
  return {};
}

// The folder of the shelf's files, or the reason there is none.
std::optional<QString> folderOrError(QString* error) {
  const QString folder = TemporaryFileArea::privateBaseDirectory(error);
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}
}  // namespace

WrittenFile writeImagePng(const QImage& image, const QString& prefix) {
  if (image.isNull()) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG") || png.isEmpty()) return {};
  QString error;
  const std::optional<QString> folder = folderOrError(&error);
  if (!folder) return {std::nullopt, error};
  const QString path = *folder + QLatin1Char('/') + prefix + newUuidString() + ".png";
  error = writeNew(path, png);
  if (!error.isEmpty()) return {std::nullopt, error};
  return {QUrl::fromLocalFile(path), {}};
}

WrittenFile copyToShelf(const QUrl& source) {
  const QString name = QFileInfo(source.toLocalFile()).fileName();
  if (!source.isLocalFile() || name.isEmpty())
    return {std::nullopt, QStringLiteral("not a local file")};
  QString error;
  const std::optional<QString> folder = folderOrError(&error);
  if (!folder) return {std::nullopt, error};
  const QString path = *folder + QLatin1Char('/') + kShelfCopyPrefix + newUuidString() + '_' + name;
  if (!copyFile(source.toLocalFile(), path, &error)) return {std::nullopt, error};
  return {QUrl::fromLocalFile(path), {}};
}

bool copyFile(const QString& source, const QString& target, QString* error) {
  CopiedFile::Status status;
  const std::unique_ptr<QFile> in =
      CopiedFile::open(source, std::numeric_limits<qint64>::max(), &status);
  if (!in) {
    if (error) *error = CopiedFile::describe(status);
    return false;
  }
  QFile out(target);
  if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) {
    if (error) *error = out.errorString();
    return false;
  }
  for (;;) {
    const QByteArray chunk = in->read(1 << 20);
    if (chunk.isEmpty()) {
      if (in->error() == QFileDevice::NoError) break;
      if (error) *error = in->errorString();
      out.remove();
      return false;
    }
    if (out.write(chunk) != chunk.size()) {
      if (error) *error = out.errorString();
      out.remove();
      return false;
    }
  }
  if (!out.flush()) {
    if (error) *error = out.errorString();
    out.remove();
    return false;
  }
  return true;
}

}  // namespace ShelfTemporaryFiles
