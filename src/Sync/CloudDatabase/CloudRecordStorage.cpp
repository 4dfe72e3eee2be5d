// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/CloudDatabase/CloudRecordStorage.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>

namespace CloudRecordStorage {

// Converts a field map to CBOR bytes and back entry by entry, and holds the small stateless rules
// for query signs and pruning. Only top-level numbers are widened here; values inside a list go to
// fromVariant() as they are.
QByteArray encodeFields(const QVariantMap& fields) {
  QCborMap map;
  for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
    QVariant value = it.value();
    if (value.metaType().id() == QMetaType::Float) value = QVariant(value.toDouble());
    if (value.metaType().id() == QMetaType::Int || value.metaType().id() == QMetaType::UInt)
      value = QVariant(value.toLongLong());
    map.insert(it.key(), QCborValue::fromVariant(value));
  }
  return map.toCborValue().toCbor();
}

QVariantMap decodeFields(const QByteArray& bytes) {
  QVariantMap fields;
  // Bytes that do not hold a CBOR map give an empty map here, so the caller sees a record without
  // fields.
  const QCborMap map = QCborValue::fromCbor(bytes).toMap();
  for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
    const QCborValue& value = it.value();
    if (value.isArray()) {
      QVariantList list;
      for (const QCborValue& element : value.toArray()) list.append(element.toVariant());
      fields.insert(it.key().toString(), list);
    } else {
      fields.insert(it.key().toString(), value.toVariant());
    }
  }
  return fields;
}

const char* comparisonOperator(CloudPredicate::Comparison comparison) {
  switch (comparison) {
    case CloudPredicate::Comparison::Equals:
      return "=";
    case CloudPredicate::Comparison::NotEquals:
      return "<>";
    case CloudPredicate::Comparison::LessThan:
      return "<";
    case CloudPredicate::Comparison::LessThanOrEquals:
      return "<=";
    case CloudPredicate::Comparison::GreaterThan:
      return ">";
    case CloudPredicate::Comparison::GreaterThanOrEquals:
      return ">=";
  }
  // Reached only by a value outside the enumerators, since each of those returns above.
  return "=";
}

// With a last pass at 1000 and `now` at 900 the difference is -100 and would not reach the
// interval, so the last test makes the pass due.
bool isPruneDue(const std::optional<qint64>& lastPruneMs, qint64 now) {
  return !lastPruneMs || now - *lastPruneMs >= CloudDatabase::kChangeHistoryPruneIntervalMs ||
         now < *lastPruneMs;
}

}  // namespace CloudRecordStorage
