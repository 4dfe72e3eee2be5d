// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/JsonDefaultsStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTimeZone>
#include <cmath>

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

bool JsonDefaultsStorage::keepAside(const QString& reason, QString* error) {
  const QString aside =
      m_filePath + QStringLiteral(".corrupt-") +
      QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
  if (QFile::rename(m_filePath, aside)) {
    qWarning(
        "Settings file %s could not be read (%s); kept it as %s and started with empty "
        "settings",
        qUtf8Printable(m_filePath), qUtf8Printable(reason), qUtf8Printable(aside));
    setError(
        error,
        QStringLiteral("%1 could not be read (%2); kept as %3").arg(m_filePath, reason, aside));
    return true;
  }
  m_writeBlocked = true;
  qWarning(
      "Settings file %s could not be read (%s) nor kept aside; settings will not be saved "
      "over it",
      qUtf8Printable(m_filePath), qUtf8Printable(reason));
  setError(error,
           QStringLiteral("%1 could not be read (%2) nor kept aside").arg(m_filePath, reason));
  return false;
}

QVariantMap JsonDefaultsStorage::load(QString* error) {
  m_writeBlocked = false;
  if (error) error->clear();
  if (!QFileInfo::exists(m_filePath)) return {};

  QFile file(m_filePath);
  if (!file.open(QIODevice::ReadOnly)) {
    keepAside(file.errorString(), error);
    return {};
  }
  const QByteArray bytes = file.readAll();
  file.close();

  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    keepAside(parseError.errorString(), error);
    return {};
  }
  if (!document.isObject()) {
    keepAside(QStringLiteral("not a JSON object"), error);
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

bool JsonDefaultsStorage::save(const QVariantMap& values, QString* error) {
  if (m_writeBlocked) {
    setError(error, QStringLiteral("%1 holds settings that could not be read; not overwriting it")
                        .arg(m_filePath));
    return false;
  }
  const QString folder = QFileInfo(m_filePath).absolutePath();
  if (!QFileInfo::exists(folder)) {
    if (!QDir().mkpath(folder)) {
      setError(error, QStringLiteral("could not create %1").arg(folder));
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

  QSaveFile file(m_filePath);
  if (!file.open(QIODevice::WriteOnly)) {
    setError(error, QStringLiteral("could not write %1: %2").arg(m_filePath, file.errorString()));
    return false;
  }
  // Restrict the new file before anything is written into it.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // A short write (a full disk) is never committed: the earlier file stays whole.
  QString reason;
  if (!SaveFileWriting::writeAndCommit(file, QJsonDocument(object).toJson(QJsonDocument::Indented),
                                       &reason)) {
    setError(error, QStringLiteral("could not write %1: %2").arg(m_filePath, reason));
    return false;
  }
  QFile::setPermissions(m_filePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (error) error->clear();
  return true;
}
