// SPDX-License-Identifier: GPL-3.0-or-later
#include "Items/ClipboardBoard.h"

#include <QJsonArray>

namespace {
// Writes a board to JSON and reads it back strictly. fromJson() checks the keys in the order id,
// name, itemIDs and stops at the first fault, which fail() puts into the caller's error text when
// one was given. The board is returned only after every part has passed, so a caller gets no
// half-read one. Both directions share uuidText() and uuidFromText() for the form of the
// identifiers.
bool fail(QString* error, const QString& message) {
  if (error) *error = message;
  return false;
}
}  // namespace

QString ClipboardBoard::uuidText(const QUuid& uuid) {
  return uuid.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> ClipboardBoard::uuidFromText(const QString& text) {
  static const QString nilText = QStringLiteral("00000000-0000-0000-0000-000000000000");
  // The length check comes first because QUuid::fromString() also accepts the form in braces,
  // which is 38 characters long.
  if (text.size() != 36) return std::nullopt;
  const QUuid uuid = QUuid::fromString(text);
  // fromString() gives the null UUID for unreadable text, so a null result counts as a fault
  // unless the text really is the one of all zeros.
  if (uuid.isNull() && text != nilText) return std::nullopt;
  return uuid;
}

QJsonObject ClipboardBoard::toJson() const {
  QJsonArray ids;
  for (const QUuid& itemID : itemIDs) ids.append(uuidText(itemID));
  QJsonObject object;
  object.insert(QStringLiteral("id"), uuidText(id));
  object.insert(QStringLiteral("name"), name);
  object.insert(QStringLiteral("itemIDs"), ids);
  return object;
}

std::optional<ClipboardBoard> ClipboardBoard::fromJson(const QJsonValue& json, QString* error) {
  if (!json.isObject()) {
    fail(error, QStringLiteral("Expected an object for a board"));
    return std::nullopt;
  }
  const QJsonObject object = json.toObject();
  auto require = [&](const char* key) -> std::optional<QJsonValue> {
    const auto it = object.constFind(QLatin1String(key));
    if (it == object.constEnd()) {
      fail(error, QStringLiteral("No value for key \"%1\"").arg(QLatin1String(key)));
      return std::nullopt;
    }
    return *it;
  };

  ClipboardBoard board;
  const auto idValue = require("id");
  if (!idValue) return std::nullopt;
  const auto id = idValue->isString() ? uuidFromText(idValue->toString()) : std::nullopt;
  if (!id) {
    fail(error, QStringLiteral("Key \"id\" does not hold a UUID"));
    return std::nullopt;
  }
  board.id = *id;

  const auto nameValue = require("name");
  if (!nameValue) return std::nullopt;
  if (!nameValue->isString()) {
    fail(error, QStringLiteral("Key \"name\" does not hold a text"));
    return std::nullopt;
  }
  board.name = nameValue->toString();

  const auto idsValue = require("itemIDs");
  if (!idsValue) return std::nullopt;
  if (!idsValue->isArray()) {
    fail(error, QStringLiteral("Key \"itemIDs\" does not hold an array"));
    return std::nullopt;
  }
  const QJsonArray ids = idsValue->toArray();
  board.itemIDs.reserve(ids.size());
  for (qsizetype i = 0; i < ids.size(); ++i) {
    const QJsonValue element = ids.at(i);
    const auto itemID = element.isString() ? uuidFromText(element.toString()) : std::nullopt;
    // One bad element rejects the whole board; the number in the message counts from 0.
    if (!itemID) {
      fail(error, QStringLiteral("Element %1 of \"itemIDs\" does not hold a UUID").arg(i));
      return std::nullopt;
    }
    board.itemIDs.append(*itemID);
  }
  return board;
}
