// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <optional>

// How row attributes are kept in the store's columns: UUIDs as lower-case text without braces,
// dates as seconds since 1970 (REAL, millisecond precision), Booleans as 0/1, and the
// transformable arrays as CBOR arrays. A stored value of another shape reads as absent.
namespace StoredValueCoding {

QVariant fromUuid(const std::optional<QUuid>& value);
std::optional<QUuid> toUuid(const QVariant& stored);

QVariant fromDate(const std::optional<QDateTime>& value);
std::optional<QDateTime> toDate(const QVariant& stored);

QVariant fromString(const std::optional<QString>& value);
std::optional<QString> toString(const QVariant& stored);

QVariant fromData(const std::optional<QByteArray>& value);
std::optional<QByteArray> toData(const QVariant& stored);

QVariant fromBool(bool value);
bool toBool(const QVariant& stored);

QVariant fromInteger(qint64 value);
qint64 toInteger(const QVariant& stored);

// Arrays of strings / of bytes as CBOR; absent stays NULL.
QVariant fromStringArray(const std::optional<QStringList>& value);
std::optional<QStringList> toStringArray(const QVariant& stored);
QVariant fromDataArray(const std::optional<QList<QByteArray>>& value);
std::optional<QList<QByteArray>> toDataArray(const QVariant& stored);

}  // namespace StoredValueCoding
