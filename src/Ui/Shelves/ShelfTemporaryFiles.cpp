#include "Ui/Shelves/ShelfTemporaryFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include "Base/TemporaryFileArea.h"

namespace ShelfTemporaryFiles {

QString directory() {
  // TMPDIR when the user sets one; otherwise the user's own private folder (the runtime folder,
  // else the cache folder) rather than /tmp, which every user of the machine can write to and
  // where the fixed folder name "Zelkora_DetachedShelf" could be planted by someone else.
  if (qEnvironmentVariableIsSet("TMPDIR") && !qEnvironmentVariableIsEmpty("TMPDIR"))
    return QDir::cleanPath(QDir::tempPath());
  return QDir::cleanPath(TemporaryFileArea::baseDirectory());
}

QString newUuidString() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

namespace {
// Creates `path` exclusively (never through an existing name or link) and writes `data`.
QString writeNew(const QString& path, const QByteArray& data) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return file.errorString();
  if (file.write(data) != data.size()) {
    const QString error = file.errorString();
    file.close();
    file.remove();
    return error;
  }
  file.close();
  return {};
}
}  // namespace

WrittenFile writeImagePng(const QImage& image, const QString& prefix) {
  if (image.isNull()) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG") || png.isEmpty()) return {};
  const QString path = directory() + QLatin1Char('/') + prefix + newUuidString() + ".png";
  const QString error = writeNew(path, png);
  if (!error.isEmpty()) return {std::nullopt, error};
  return {QUrl::fromLocalFile(path), {}};
}

WrittenFile copyToShelf(const QUrl& source) {
  const QString name = QFileInfo(source.toLocalFile()).fileName();
  if (!source.isLocalFile() || name.isEmpty())
    return {std::nullopt, QStringLiteral("not a local file")};
  const QString path =
      directory() + QLatin1Char('/') + kShelfCopyPrefix + newUuidString() + '_' + name;
  QFile in(source.toLocalFile());
  if (!QFileInfo(in.fileName()).isFile()) return {std::nullopt, QStringLiteral("not a file")};
  if (!in.copy(path)) return {std::nullopt, in.errorString()};
  return {QUrl::fromLocalFile(path), {}};
}

}  // namespace ShelfTemporaryFiles
