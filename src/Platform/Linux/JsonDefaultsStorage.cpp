// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/JsonDefaultsStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTimeZone>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "Base/Paths.h"
#include "Base/SaveFileWriting.h"

namespace {
const QLatin1String kDataKey("$data");
const QLatin1String kDateKey("$date");

// 2001-01-01T00:00:00Z in milliseconds since the Unix epoch.
constexpr qint64 kReferenceDateMs = 978307200000LL;

void setError(QString* error, const QString& message) {
  if (error) *error = message;
}

// What became of one attempt to read the file.
struct Reading {
  enum class Outcome { read, missing, refused, failed } outcome = Outcome::failed;
  QByteArray bytes;  // read: the whole file; refused for its size: its first bytes
  QString reason;
  bool tooLarge = false;
};

QString errnoText(int error) { return QString::fromLocal8Bit(strerror(error)); }

QString kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return QStringLiteral("a FIFO");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("a device");
  if (S_ISSOCK(mode)) return QStringLiteral("a socket");
  if (S_ISDIR(mode)) return QStringLiteral("a folder");
  return QStringLiteral("not a regular file");
}

// Reads the settings file without ever waiting on something that is not a file: only a regular
// file (or a link to one of the user's own, as a dotfile setup makes) of at most kLargestFile
// bytes is read. A FIFO, a device or a socket is never opened; the kind is checked
// on the path first and again on the opened descriptor, so a swap in between is caught.
Reading readSettingsFile(const QString& path) {
  Reading reading;
  const QByteArray name = QFile::encodeName(path);
  struct stat entry {};
  if (::lstat(name.constData(), &entry) != 0) {
    reading.outcome = errno == ENOENT ? Reading::Outcome::missing : Reading::Outcome::failed;
    reading.reason = errnoText(errno);
    return reading;
  }
  const bool link = S_ISLNK(entry.st_mode);
  if (link && ::stat(name.constData(), &entry) != 0) {
    // A link that leads nowhere is as good as no file.
    reading.outcome = errno == ENOENT ? Reading::Outcome::missing : Reading::Outcome::failed;
    reading.reason = errnoText(errno);
    return reading;
  }
  if (!S_ISREG(entry.st_mode)) {
    reading.outcome = Reading::Outcome::refused;
    reading.reason = kindOf(entry.st_mode);
    return reading;
  }
  const int fd = ::open(name.constData(),
                        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (link ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    reading.reason = errnoText(errno);
    return reading;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) {
    reading.reason = errnoText(errno);
    return reading;
  }
  if (!S_ISREG(opened.st_mode)) {
    reading.outcome = Reading::Outcome::refused;
    reading.reason = kindOf(opened.st_mode);
    return reading;
  }
  // A link is followed only to a file of the user's own (the settings folder's own file is
  // read whoever owns it, as an earlier start under another user may have left it).
  if (link && opened.st_uid != ::geteuid()) {
    reading.outcome = Reading::Outcome::refused;
    reading.reason = QStringLiteral("owned by another user");
    return reading;
  }
  // The file's first bytes, at most a copy aside's worth, are read from a file too large to
  // be settings; a file that grows while read is cut off one byte past the limit.
  const qint64 limit = opened.st_size > JsonDefaultsStorage::kLargestFile
                           ? JsonDefaultsStorage::kLargestKeptAside
                           : JsonDefaultsStorage::kLargestFile + 1;
  QByteArray bytes;
  bytes.reserve(qsizetype(std::min<qint64>(opened.st_size, limit)));
  char buffer[65536];
  while (bytes.size() < limit) {
    const ssize_t count =
        ::read(fd, buffer, size_t(std::min<qint64>(qint64(sizeof buffer), limit - bytes.size())));
    if (count < 0) {
      if (errno == EINTR) continue;
      reading.reason = errnoText(errno);
      return reading;
    }
    if (count == 0) break;
    bytes.append(buffer, qsizetype(count));
  }
  if (opened.st_size > JsonDefaultsStorage::kLargestFile ||
      bytes.size() > JsonDefaultsStorage::kLargestFile) {
    reading.outcome = Reading::Outcome::refused;
    reading.tooLarge = true;
    reading.reason = QStringLiteral("larger than 16 MB");
    bytes.truncate(qsizetype(JsonDefaultsStorage::kLargestKeptAside));
    reading.bytes = std::move(bytes);
    return reading;
  }
  reading.outcome = Reading::Outcome::read;
  reading.bytes = std::move(bytes);
  return reading;
}
}  // namespace

JsonDefaultsStorage::JsonDefaultsStorage(const QString& filePath)
    : m_filePath(filePath.isEmpty() ? defaultFilePath() : filePath) {}

QString JsonDefaultsStorage::defaultFilePath() {
  return Paths::configRoot() + QLatin1Char('/') + QLatin1String(Paths::kProductFolderName) +
         QStringLiteral("/defaults.json");
}

QJsonValue JsonDefaultsStorage::encode(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Bool:
      return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
      return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
      const double number = value.toDouble();
      return std::isfinite(number) ? QJsonValue(number) : QJsonValue(QJsonValue::Null);
    }
    case QMetaType::QString:
      return value.toString();
    case QMetaType::QByteArray:
      return QJsonObject{{kDataKey, QString::fromLatin1(value.toByteArray().toBase64())}};
    case QMetaType::QDateTime: {
      const QDateTime date = value.toDateTime();
      if (!date.isValid()) return QJsonValue(QJsonValue::Null);
      return QJsonObject{{kDateKey, double(date.toMSecsSinceEpoch() - kReferenceDateMs) / 1000.0}};
    }
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
      QJsonArray array;
      for (const QVariant& element : value.toList()) array.append(encode(element));
      return array;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
      QJsonObject object;
      const QVariantMap map = value.toMap();
      for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), encode(it.value()));
      return object;
    }
    default:
      if (!value.isValid()) return QJsonValue(QJsonValue::Null);
      if (value.canConvert<QString>()) return value.toString();
      return QJsonValue(QJsonValue::Null);
  }
}

QVariant JsonDefaultsStorage::decode(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::Bool:
      return value.toBool();
    case QJsonValue::Double: {
      // QJsonValue::toVariant answers qlonglong for numbers written without a fraction.
      const QVariant number = value.toVariant();
      if (number.typeId() == QMetaType::LongLong) return number;
      return value.toDouble();
    }
    case QJsonValue::String:
      return value.toString();
    case QJsonValue::Array: {
      QVariantList list;
      const QJsonArray array = value.toArray();
      list.reserve(array.size());
      for (const QJsonValue& element : array) list.append(decode(element));
      return list;
    }
    case QJsonValue::Object: {
      const QJsonObject object = value.toObject();
      if (object.size() == 1) {
        const QJsonValue data = object.value(kDataKey);
        if (data.isString()) {
          auto decoded = QByteArray::fromBase64Encoding(data.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
          if (decoded) return *decoded;
        }
        const QJsonValue date = object.value(kDateKey);
        if (date.isDouble()) {
          const double seconds = date.toDouble();
          return QDateTime::fromMSecsSinceEpoch(kReferenceDateMs + qRound64(seconds * 1000.0));
        }
      }
      QVariantMap map;
      for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        map.insert(it.key(), decode(it.value()));
      return map;
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
      break;
  }
  return QVariant();
}

QString JsonDefaultsStorage::asidePrefix() const {
  return QFileInfo(m_filePath).fileName() + QStringLiteral(".corrupt-");
}

void JsonDefaultsStorage::dropEarlierCopies(const QString& kept) const {
  const QDir folder = QFileInfo(m_filePath).absoluteDir();
  const QStringList earlier =
      folder.entryList({asidePrefix() + QLatin1Char('*')}, QDir::Files | QDir::System | QDir::Hidden);
  for (const QString& name : earlier)
    if (folder.filePath(name) != kept) QFile::remove(folder.filePath(name));
}

bool JsonDefaultsStorage::keepAside(const QString& reason, const QByteArray* head,
                                    QString* error) {
  const QString stamped =
      QFileInfo(m_filePath).absoluteDir().filePath(asidePrefix()) +
      QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
  // Two within one millisecond: the second is numbered (a rename never replaces a file).
  QString aside = stamped;
  for (int n = 1; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
    aside = stamped + QLatin1Char('-') + QString::number(n);
  bool kept = false;
  if (head) {
    // Too large to keep whole: its first bytes are kept, and the file itself goes (a link
    // only loses itself, never what it leads to).
    QSaveFile copy(aside);
    QString writeError;
    if (copy.open(QIODevice::WriteOnly)) {
      copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      kept = SaveFileWriting::writeAndCommit(copy, *head, &writeError) &&
             QFile::remove(m_filePath);
      if (!kept) QFile::remove(aside);
    }
  } else {
    kept = QFile::rename(m_filePath, aside);
  }
  {
    std::lock_guard lock(m_keptAsideMutex);
    m_keptAsideName = kept ? QFileInfo(aside).fileName() : QString();
  }
  if (kept) {
    // One copy is kept: the newest (a file that breaks at every start keeps one, not one each).
    dropEarlierCopies(aside);
    setError(error, QStringLiteral("the settings file could not be read (%1); kept aside as %2")
                        .arg(reason, QFileInfo(aside).fileName()));
    return true;
  }
  m_writeBlocked = true;
  setError(error, QStringLiteral("the settings file could not be read (%1) nor kept aside; "
                                 "settings will not be saved over it")
                      .arg(reason));
  return false;
}

QString JsonDefaultsStorage::keptAsideName() const {
  std::lock_guard lock(m_keptAsideMutex);
  return m_keptAsideName;
}

QVariantMap JsonDefaultsStorage::load(QString* error) {
  m_writeBlocked = false;
  {
    std::lock_guard lock(m_keptAsideMutex);
    m_keptAsideName.clear();
  }
  if (error) error->clear();
  const Reading reading = readSettingsFile(m_filePath);
  switch (reading.outcome) {
    case Reading::Outcome::missing:
      return {};
    case Reading::Outcome::refused:
      if (reading.tooLarge) {
        keepAside(reading.reason, &reading.bytes, error);
        return {};
      }
      // Nothing of it was read, so there is nothing to keep: the next save puts a settings
      // file in its place.
      setError(error, QStringLiteral("the settings file is %1 and was not read").arg(reading.reason));
      return {};
    case Reading::Outcome::failed:
      keepAside(reading.reason, nullptr, error);
      return {};
    case Reading::Outcome::read:
      break;
  }

  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(reading.bytes, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    keepAside(parseError.errorString(), nullptr, error);
    return {};
  }
  if (!document.isObject()) {
    keepAside(QStringLiteral("not a JSON object"), nullptr, error);
    return {};
  }
  const QJsonObject object = document.object();
  QVariantMap values;
  for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
    const QVariant value = decode(it.value());
    if (value.isValid()) values.insert(it.key(), value);
  }
  return values;
}

QByteArray JsonDefaultsStorage::mark() {
  const QByteArray name = QFile::encodeName(m_filePath);
  struct stat entry {};
  if (::lstat(name.constData(), &entry) != 0) return QByteArrayLiteral("none");
  QByteArray mark = QByteArray::number(quint64(entry.st_mode)) + ' ' +
                    QByteArray::number(quint64(entry.st_ino)) + ' ' +
                    QByteArray::number(qint64(entry.st_ctim.tv_sec)) + '.' +
                    QByteArray::number(qint64(entry.st_ctim.tv_nsec));
  struct stat target {};
  if (S_ISLNK(entry.st_mode) && ::stat(name.constData(), &target) == 0) entry = target;
  return mark + ' ' + QByteArray::number(quint64(entry.st_dev)) + ' ' +
         QByteArray::number(quint64(entry.st_ino)) + ' ' + QByteArray::number(qint64(entry.st_size)) +
         ' ' + QByteArray::number(qint64(entry.st_mtim.tv_sec)) + '.' +
         QByteArray::number(qint64(entry.st_mtim.tv_nsec)) + ' ' +
         QByteArray::number(qint64(entry.st_ctim.tv_sec)) + '.' +
         QByteArray::number(qint64(entry.st_ctim.tv_nsec));
}

bool JsonDefaultsStorage::save(const QVariantMap& values, QString* error) {
  return write(values, nullptr, nullptr, error);
}

bool JsonDefaultsStorage::saveOver(const QVariantMap& values, const QByteArray& expected,
                                   bool* replaced, QString* error) {
  return write(values, &expected, replaced, error);
}

bool JsonDefaultsStorage::write(const QVariantMap& values, const QByteArray* expected,
                                bool* replaced, QString* error) {
  if (replaced) *replaced = false;
  if (m_writeBlocked) {
    setError(error, QStringLiteral("the settings file holds settings that could not be read; "
                                   "not overwriting it"));
    return false;
  }
  const QString folder = QFileInfo(m_filePath).absolutePath();
  if (!QFileInfo::exists(folder)) {
    if (!QDir().mkpath(folder)) {
      setError(error, QStringLiteral("could not create the settings folder"));
      return false;
    }
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  QJsonObject object;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    if (!it.value().isValid()) continue;
    object.insert(it.key(), encode(it.value()));
  }

  // What stands in the file's place and is no file (a FIFO, a device, a link to one or to
  // nothing of the user's) was never read: the settings file takes its place rather than a
  // write going through it.
  const QByteArray name = QFile::encodeName(m_filePath);
  struct stat entry {};
  if (::lstat(name.constData(), &entry) == 0 && !S_ISREG(entry.st_mode)) {
    struct stat target {};
    const bool usableLink = S_ISLNK(entry.st_mode) && ::stat(name.constData(), &target) == 0 &&
                            S_ISREG(target.st_mode) && target.st_uid == ::geteuid();
    if (!usableLink && !S_ISDIR(entry.st_mode) && ::unlink(name.constData()) != 0 &&
        errno != ENOENT) {
      setError(error, QStringLiteral("could not replace the settings file: %1").arg(errnoText(errno)));
      return false;
    }
  }

  QSaveFile file(m_filePath);
  if (!file.open(QIODevice::WriteOnly)) {
    setError(error, QStringLiteral("could not write the settings file: %1").arg(file.errorString()));
    return false;
  }
  // Restrict the new file before anything is written into it.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);
  // A short write (a full disk) is never committed: the earlier file stays whole.
  QString reason;
  bool complete = file.write(bytes) == bytes.size();
  if (complete && expected) {
    // On disk first (the slow part), so that between the check and the rename no more than a
    // moment passes in which another program's write could go unseen.
    complete = file.flush() && ::fdatasync(int(file.handle())) == 0;
    if (complete && mark() != *expected) {
      file.cancelWriting();
      if (replaced) *replaced = true;
      setError(error, QStringLiteral("the settings file was replaced while it was written"));
      return false;
    }
  }
  if (!SaveFileWriting::commitIfComplete(file, complete, &reason)) {
    setError(error, QStringLiteral("could not write the settings file: %1").arg(reason));
    return false;
  }
  QFile::setPermissions(m_filePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (error) error->clear();
  return true;
}
