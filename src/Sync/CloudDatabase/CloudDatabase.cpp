// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/CloudDatabase/CloudDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QUuid>
#include <memory>

#include "Base/CloudContainer.h"

// Implements the parts of the cloud database that do not depend on a backend: record and asset
// values, change tokens, push payloads and the checks before a save. A backend supplies the
// virtual operations and can call validateRecord for a record's form and saveConflict for its
// standing against the stored one. Both report a problem as a CloudError and return nullopt when
// there is none. fetchRecord is built on the virtual fetchRecords, so it works with any backend.
std::optional<QByteArray> CloudAsset::readAll() const {
  // Tests for null, not for empty: given bytes of length zero win over the file. With neither
  // bytes nor a path the result is a null array, not nullopt.
  if (!data.isNull() || filePath.isEmpty()) return data;
  QFile file(filePath);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

// The change tag starts out empty, which saveConflict takes as a record that was never saved.
CloudRecord::CloudRecord(const QString& recordType, const QString& recordName)
    : recordType_(recordType), recordName_(recordName) {}

void CloudRecord::setValue(const QString& key, const QVariant& value) {
  // Done before the null check, so a null value clears the asset of this key as well as the field;
  // removeValue leaves the asset alone.
  assets_.remove(key);
  if (!value.isValid() || value.isNull()) {
    fields_.remove(key);
    return;
  }
  fields_.insert(key, value);
}

void CloudRecord::removeValue(const QString& key) { fields_.remove(key); }

std::optional<CloudAsset> CloudRecord::asset(const QString& key) const {
  const auto it = assets_.constFind(key);
  if (it == assets_.constEnd()) return std::nullopt;
  return *it;
}

void CloudRecord::setAsset(const QString& key, const CloudAsset& asset) {
  // Mirrors setValue: dropping the field keeps a key from naming both a field and an asset.
  fields_.remove(key);
  assets_.insert(key, asset);
}

void CloudRecord::removeAsset(const QString& key) { assets_.remove(key); }

void CloudRecord::setSystemFields(const QDateTime& created, const QDateTime& modified,
                                  const QString& tag) {
  creationDate_ = created;
  modificationDate_ = modified;
  changeTag_ = tag;
}

namespace {
// Decides by exact type, without conversion. Lists fall to the default, which is why a list inside
// a list is refused.
bool isPlainValue(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QByteArray:
      return true;
    case QMetaType::QDateTime:
      return value.toDateTime().isValid();
    default:
      return false;
  }
}
}  // namespace

bool CloudRecord::isValidFieldValue(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return false;
  // Only a QVariantList counts as a list; a QStringList has another type id and is refused. An
  // empty list passes, as there is no element to fail.
  if (value.metaType().id() == QMetaType::QVariantList) {
    const QVariantList list = value.toList();
    for (const QVariant& element : list) {
      if (!isPlainValue(element)) return false;
    }
    return true;
  }
  return isPlainValue(value);
}

bool CloudRecord::isValidKey(const QString& key) {
  if (key.isEmpty() || key.size() > 255) return false;
  // isLetter accepts letters of any script, so the bound of 128 narrows it to ASCII. "a_1" passes,
  // "_a" and "1a" do not.
  if (!(key.at(0).isLetter() && key.at(0).unicode() < 128)) return false;
  for (const QChar c : key) {
    const ushort u = c.unicode();
    const bool ok =
        (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
    if (!ok) return false;
  }
  return true;
}

bool CloudRecord::isValidName(const QString& name) {
  // The limit counts encoded bytes, not characters: 128 letters of two bytes each make 256 and are
  // refused.
  if (name.isEmpty() || name.toUtf8().size() > 255) return false;
  for (const QChar c : name) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
  }
  return true;
}

CloudChangeToken CloudChangeToken::fromData(const QByteArray& data) {
  CloudChangeToken token;
  token.data_ = data;
  return token;
}

CloudChangeToken CloudChangeToken::make(const QString& containerId, qint64 position) {
  // Container "c" at position 42 gives "c:42", the form parse takes apart.
  return fromData(containerId.toUtf8() + ':' + QByteArray::number(position));
}

bool CloudChangeToken::parse(QString* containerId, qint64* position) const {
  // The last colon separates the position, so an identifier may contain colons itself: "a:b:7"
  // gives "a:b" and 7. A missing colon (-1) or an empty identifier (0) fails.
  const qsizetype colon = data_.lastIndexOf(':');
  if (colon <= 0) return false;
  bool ok = false;
  const qint64 value = data_.mid(colon + 1).toLongLong(&ok);
  if (!ok || value < 0) return false;
  // The outputs are written only after every check has passed, and either pointer may be null.
  if (containerId) *containerId = QString::fromUtf8(data_.left(colon));
  if (position) *position = value;
  return true;
}

const QString& CloudDatabase::defaultContainerIdentifier() {
  static const QString identifier = QString::fromLatin1(CloudContainer::kIdentifier);
  return identifier;
}

QString CloudDatabase::containerName(const QString& identifier) {
  static const QLatin1String prefix("iCloud.");
  // An identifier without the prefix is returned unchanged.
  return identifier.startsWith(prefix) ? identifier.mid(prefix.size()) : identifier;
}

const QString& CloudDatabase::notificationKey() {
  static const QString key = QStringLiteral("com.brellow.zelkora.cloud");
  return key;
}

bool CloudDatabase::isCloudDatabaseNotification(const QVariantMap& payload,
                                                QString* subscriptionID) {
  const QVariant entry = payload.value(notificationKey());
  // A payload without our key yields an invalid variant, which fails this test as well.
  if (entry.metaType().id() != QMetaType::QVariantMap) return false;
  const QVariantMap ours = entry.toMap();
  if (ours.value(QStringLiteral("kind")).toString() != QLatin1String("database")) return false;
  const QVariant id = ours.value(QStringLiteral("subscriptionID"));
  if (id.metaType().id() != QMetaType::QString || id.toString().isEmpty()) return false;
  if (subscriptionID) *subscriptionID = id.toString();
  return true;
}

QVariantMap CloudDatabase::makeNotificationPayload(const QString& subscriptionID) const {
  QVariantMap aps;
  aps.insert(QStringLiteral("content-available"), qint64(1));
  QVariantMap ours;
  ours.insert(QStringLiteral("kind"), QStringLiteral("database"));
  ours.insert(QStringLiteral("backend"), backendName());
  ours.insert(QStringLiteral("containerIdentifier"), containerIdentifier());
  ours.insert(QStringLiteral("subscriptionID"), subscriptionID);
  // A fresh id per call, so two pushes for the same subscription can be told apart.
  ours.insert(QStringLiteral("notificationID"), QUuid::createUuid().toString(QUuid::WithoutBraces));
  QVariantMap payload;
  payload.insert(QStringLiteral("aps"), aps);
  payload.insert(notificationKey(), ours);
  return payload;
}

bool CloudDatabase::deliversSilentPushes(const CloudSubscription& subscription) {
  // The optional is tested first; a subscription without notification info delivers no silent
  // push.
  return subscription.notificationInfo && subscription.notificationInfo->shouldSendContentAvailable;
}

// Reduces values to a few types so that different ones can be compared: true becomes 1, and a date
// 1.5 seconds after the epoch becomes 1500. An invalid date gives an invalid variant, like bytes
// and lists.
QVariant CloudDatabase::comparableValue(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::Bool:
      return QVariant(qint64(value.toBool() ? 1 : 0));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
      return QVariant(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return QVariant(value.toDouble());
    case QMetaType::QDateTime:
      return value.toDateTime().isValid() ? QVariant(value.toDateTime().toMSecsSinceEpoch())
                                          : QVariant();
    case QMetaType::QString:
      return QVariant(value.toString());
    default:
      return {};
  }
}

std::optional<CloudError> CloudDatabase::saveConflict(
    const CloudRecord& record, CloudSavePolicy policy,
    const std::optional<StoredIdentity>& current) {
  if (policy == CloudSavePolicy::IfServerRecordUnchanged) {
    // This also catches a record that was never saved but whose name is taken: its empty tag
    // differs from the stored one.
    if (current && current->tag != record.changeTag())
      return CloudError::make(
          CloudError::ServerRecordChanged,
          QCoreApplication::translate("CloudDatabase", "The record changed on the server"));
    // A tag shows that the record was saved before, so finding nothing under its name means it was
    // deleted. With an empty tag the record is simply new and passes.
    if (!current && !record.changeTag().isEmpty())
      return CloudError::make(
          CloudError::UnknownItem,
          QCoreApplication::translate("CloudDatabase", "The record was deleted on the server"));
  }
  // Applies under both policies: AllKeys may replace a record's contents but not its type. Under
  // the stricter policy a tag mismatch is reported first.
  if (current && current->type != record.recordType())
    return CloudError::make(CloudError::InvalidArguments,
                            QCoreApplication::translate("CloudDatabase",
                                                        "A record of another type has this name"));
  return std::nullopt;
}

// Stops at the first problem. The maps are sorted by key, so the same record reports the same
// field each time.
std::optional<CloudError> CloudDatabase::validateRecord(const CloudRecord& record) {
  if (!CloudRecord::isValidName(record.recordName()))
    return CloudError::make(CloudError::InvalidArguments,
                            QCoreApplication::translate("CloudDatabase", "Invalid record name"));
  if (!CloudRecord::isValidName(record.recordType()))
    return CloudError::make(CloudError::InvalidArguments,
                            QCoreApplication::translate("CloudDatabase", "Invalid record type"));
  // fields() returns a copy; holding it in a local makes both iterators of the loop belong to one
  // map.
  const QVariantMap fields = record.fields();
  for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
    if (!CloudRecord::isValidKey(it.key()))
      return CloudError::make(
          CloudError::InvalidArguments,
          QCoreApplication::translate("CloudDatabase", "Invalid field name \"%1\"").arg(it.key()));
    if (!CloudRecord::isValidFieldValue(it.value()))
      return CloudError::make(
          CloudError::InvalidArguments,
          QCoreApplication::translate("CloudDatabase", "Unsupported value of field \"%1\"")
              .arg(it.key()));
  }
  // Only the keys of assets are checked here; whether a file can be read shows when readAll is
  // called.
  const QMap<QString, CloudAsset> assets = record.assets();
  for (auto it = assets.constBegin(); it != assets.constEnd(); ++it) {
    if (!CloudRecord::isValidKey(it.key()))
      return CloudError::make(
          CloudError::InvalidArguments,
          QCoreApplication::translate("CloudDatabase", "Invalid asset field name \"%1\"")
              .arg(it.key()));
  }
  return std::nullopt;
}

void CloudDatabase::fetchRecord(const QString& recordName, RecordCompletion completion) {
  // The name and the completion are captured by value because the answer arrives after this
  // function has returned.
  fetchRecords({recordName}, [recordName, completion](QList<CloudRecord> records,
                                                      std::optional<CloudError> error) {
    if (!completion) return;
    if (error) return completion(std::nullopt, error);
    for (const CloudRecord& record : records) {
      if (record.recordName() == recordName) return completion(record, std::nullopt);
    }
    // fetchRecords leaves out missing names without an error, so a list lacking the name is turned
    // into UnknownItem here. The returns above keep the completion to one call.
    completion(std::nullopt,
               CloudError::make(CloudError::UnknownItem,
                                QCoreApplication::translate("CloudDatabase", "Record not found")));
  });
}
