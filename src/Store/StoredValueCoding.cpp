// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/StoredValueCoding.h"

#include <QCborArray>
#include <QCborValue>
#include <QTimeZone>

namespace StoredValueCoding {

// Converts attributes to column values and back, in pairs of from and to functions that share no
// state. An absent optional becomes an invalid QVariant, which stands for NULL. The readers check
// the exact type of the stored value before converting, because QVariant would otherwise turn,
// say, a number into text without complaint. Optional attributes then read as nullopt on a
// mismatch, while Booleans and integers fall back to false and 0.
QVariant fromUuid(const std::optional<QUuid>& value) {
  if (!value) return {};
  return value->toString(QUuid::WithoutBraces);
}

std::optional<QUuid> toUuid(const QVariant& stored) {
  if (stored.metaType().id() != QMetaType::QString) return std::nullopt;
  const QUuid uuid = QUuid::fromString(stored.toString());
  // fromString gives a null UUID for text it cannot parse, but also for the valid all-zero UUID.
  // Comparing the text tells the two apart, so a stored null UUID comes back as a value.
  if (uuid.isNull() && stored.toString() != QLatin1String("00000000-0000-0000-0000-000000000000"))
    return std::nullopt;
  return uuid;
}

QVariant fromDate(const std::optional<QDateTime>& value) {
  if (!value || !value->isValid()) return {};
  // Milliseconds become fractional seconds: 1500 ms is stored as 1.5. The time zone is not kept,
  // so toDate returns the same instant in UTC.
  return double(value->toMSecsSinceEpoch()) / 1000.0;
}

std::optional<QDateTime> toDate(const QVariant& stored) {
  const int type = stored.metaType().id();
  // Whole seconds may arrive as an integer, so both number types are accepted.
  if (type != QMetaType::Double && type != QMetaType::LongLong) return std::nullopt;
  // Rounding matters because a fraction such as .123 has no exact double; truncating could lose a
  // millisecond on the way back.
  return QDateTime::fromMSecsSinceEpoch(qint64(qRound64(stored.toDouble() * 1000.0)), Qt::UTC);
}

QVariant fromString(const std::optional<QString>& value) {
  if (!value) return {};
  // An empty text stays a text (not NULL).
  return value->isNull() ? QString(QLatin1String("")) : *value;
}

std::optional<QString> toString(const QVariant& stored) {
  if (stored.metaType().id() != QMetaType::QString) return std::nullopt;
  return stored.toString();
}

QVariant fromData(const std::optional<QByteArray>& value) {
  if (!value) return {};
  // As with texts, a present but null array becomes an empty non-null one, which keeps it distinct
  // from an absent value.
  return value->isNull() ? QByteArray("", 0) : *value;
}

std::optional<QByteArray> toData(const QVariant& stored) {
  if (stored.metaType().id() != QMetaType::QByteArray) return std::nullopt;
  return stored.toByteArray();
}

// Stored as qint64 because toBool accepts only LongLong and Double; a bool variant would read back
// as false.
QVariant fromBool(bool value) { return qint64(value ? 1 : 0); }

bool toBool(const QVariant& stored) {
  const int type = stored.metaType().id();
  if (type == QMetaType::LongLong || type == QMetaType::Double) return stored.toLongLong() != 0;
  return false;
}

QVariant fromInteger(qint64 value) { return value; }

qint64 toInteger(const QVariant& stored) {
  const int type = stored.metaType().id();
  if (type == QMetaType::LongLong || type == QMetaType::Double) return stored.toLongLong();
  // A NULL or a text ends here, so the caller cannot tell it from a stored 0.
  return 0;
}

QVariant fromStringArray(const std::optional<QStringList>& value) {
  if (!value) return {};
  QCborArray array;
  for (const QString& s : *value) array.append(s);
  // An empty list is still encoded, as a CBOR array without elements, and so reads back as an
  // empty list and not as absent.
  return QCborValue(array).toCbor();
}

std::optional<QStringList> toStringArray(const QVariant& stored) {
  if (stored.metaType().id() != QMetaType::QByteArray) return std::nullopt;
  QCborParserError error;
  const QCborValue value = QCborValue::fromCbor(stored.toByteArray(), &error);
  if (error.error != QCborError::NoError || !value.isArray()) return std::nullopt;
  QStringList result;
  for (const QCborValue& element : value.toArray()) {
    // One element of another type rejects the whole list, so a caller never gets a shortened one.
    if (!element.isString()) return std::nullopt;
    result.append(element.toString());
  }
  return result;
}

QVariant fromDataArray(const std::optional<QList<QByteArray>>& value) {
  if (!value) return {};
  QCborArray array;
  for (const QByteArray& bytes : *value) array.append(bytes);
  return QCborValue(array).toCbor();
}

std::optional<QList<QByteArray>> toDataArray(const QVariant& stored) {
  if (stored.metaType().id() != QMetaType::QByteArray) return std::nullopt;
  QCborParserError error;
  const QCborValue value = QCborValue::fromCbor(stored.toByteArray(), &error);
  if (error.error != QCborError::NoError || !value.isArray()) return std::nullopt;
  QList<QByteArray> result;
  for (const QCborValue& element : value.toArray()) {
    // Byte strings and text strings are distinct CBOR types, so a non-empty array written by
    // fromStringArray reads as absent here.
    if (!element.isByteArray()) return std::nullopt;
    result.append(element.toByteArray());
  }
  return result;
}

}  // namespace StoredValueCoding
