// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <QVariantMap>
#include <optional>

// One step of the mirror's work, as the store's event notification reports it: setting up the
// mirror, importing records from the cloud, or exporting local changes. An event without an end
// date is a start; the same identifier is posted again with an end date when the step finishes.
struct MirrorEvent {
  enum class Type { setup, import, export_ };

  // The notification posted on the default centre (object: the store) for every start and finish,
  // and the user-info key that holds the event (as toVariantMap()).
  static constexpr const char* kEventChangedNotification = "MirrorEventChanged";
  static constexpr const char* kEventUserInfoKey = "event";

  Type type = Type::setup;
  QUuid identifier;
  QDateTime startDate;
  std::optional<QDateTime> endDate;
  bool succeeded = false;
  // The error's localized description, when the step failed.
  std::optional<QString> error;

  bool isFinished() const { return endDate.has_value(); }
  // "setup", "import", "export".
  static QString typeName(Type type);
  QString typeName() const { return typeName(type); }

  QVariantMap toVariantMap() const;
  // Nothing when `value` is not an event map.
  static std::optional<MirrorEvent> fromVariant(const QVariant& value);
};
