// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QVariantMap>
#include <optional>

#include "Sync/CloudDatabase/CloudDatabase.h"

// What both cloud database backends store the same way: a record's fields as one CBOR map, the
// SQL operator of a query comparison, and when the change history is due for pruning.
namespace CloudRecordStorage {

// Integers are widened to 64 bits and floats to doubles, so a value reads back in the kind the
// comparisons expect.
QByteArray encodeFields(const QVariantMap& fields);
// Lists come back as lists of plain values.
QVariantMap decodeFields(const QByteArray& bytes);

const char* comparisonOperator(CloudPredicate::Comparison comparison);

// Whether a pruning pass should run at `now`: none ran yet, the interval has passed, or the
// clock went back.
bool isPruneDue(const std::optional<qint64>& lastPruneMs, qint64 now);

}  // namespace CloudRecordStorage
