// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/MirrorEvent.h"

namespace {
// Turns a mirror event into a variant map for a notification's user info and back again. Both
// directions share these keys, and an optional field is stored only when it has a value.
const QString kType = QStringLiteral("type");
const QString kIdentifier = QStringLiteral("identifier");
const QString kStart = QStringLiteral("startDate");
const QString kEnd = QStringLiteral("endDate");
const QString kSucceeded = QStringLiteral("succeeded");
const QString kError = QStringLiteral("error");
}  // namespace

QString MirrorEvent::typeName(Type type) {
  switch (type) {
    case Type::setup:
      return QStringLiteral("setup");
    case Type::import:
      return QStringLiteral("import");
    case Type::export_:
      return QStringLiteral("export");
  }
  // Reached only by a value outside the enumerators.
  return QStringLiteral("setup");
}

QVariantMap MirrorEvent::toVariantMap() const {
  QVariantMap map;
  map.insert(kType, typeName());
  map.insert(kIdentifier, identifier.toString(QUuid::WithoutBraces));
  map.insert(kStart, startDate);
  if (endDate) map.insert(kEnd, *endDate);
  map.insert(kSucceeded, succeeded);
  if (error) map.insert(kError, *error);
  return map;
}

std::optional<MirrorEvent> MirrorEvent::fromVariant(const QVariant& value) {
  // Another kind of value or an unknown type name rejects the event. Other missing fields fall
  // back to defaults, such as a null identifier or `succeeded` false.
  if (value.typeId() != QMetaType::QVariantMap) return std::nullopt;
  const QVariantMap map = value.toMap();
  MirrorEvent event;
  const QString type = map.value(kType).toString();
  if (type == QLatin1String("setup"))
    event.type = Type::setup;
  else if (type == QLatin1String("import"))
    event.type = Type::import;
  else if (type == QLatin1String("export"))
    event.type = Type::export_;
  else
    return std::nullopt;
  event.identifier = QUuid::fromString(map.value(kIdentifier).toString());
  event.startDate = map.value(kStart).toDateTime();
  // The key is tested first because assigning an invalid date would still fill the optional and
  // make isFinished() true.
  if (map.contains(kEnd)) event.endDate = map.value(kEnd).toDateTime();
  event.succeeded = map.value(kSucceeded).toBool();
  if (map.contains(kError)) event.error = map.value(kError).toString();
  return event;
}
