// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// A named, user-made collection of history items. The board holds item identifiers only, in
// board order; an identifier may outlive its item.
struct ClipboardBoard {
  QUuid id = QUuid::createUuid();
  QString name;
  QList<QUuid> itemIDs;

  bool operator==(const ClipboardBoard&) const = default;

  // The coded form: {"id": UUID, "name": text, "itemIDs": [UUID]}, UUIDs as upper-case
  // hyphenated text.
  QJsonObject toJson() const;
  // Reads the coded form. Every key is required with its kind; other keys are ignored. On
  // failure returns nothing and describes the fault in `error`.
  static std::optional<ClipboardBoard> fromJson(const QJsonValue& json, QString* error = nullptr);

  // The UUID text of the coded form, and its reader (hyphenated, either case, no braces).
  static QString uuidText(const QUuid& uuid);
  static std::optional<QUuid> uuidFromText(const QString& text);
};
