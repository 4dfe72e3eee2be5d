// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <variant>

class UserDefaults;

// The JSON document the settings travel in: the settings export writes it, the settings import
// reads it, and Safe Mode writes its backup as one. Values are bare JSON values without a type
// tag, so the import gives every value the kind its key keeps (the settings table's default).
namespace SettingsDocument {

// One value of the document.
struct Value {
  enum class Kind { boolean, integer, real, string, data, null };
  Kind kind = Kind::null;
  bool boolean = false;
  qint64 integer = 0;
  double real = 0;
  QString string;
  QByteArray data;

  static Value fromBool(bool v) { Value r; r.kind = Kind::boolean; r.boolean = v; return r; }
  static Value fromInt(qint64 v) { Value r; r.kind = Kind::integer; r.integer = v; return r; }
  static Value fromDouble(double v) { Value r; r.kind = Kind::real; r.real = v; return r; }
  static Value fromString(const QString& v) { Value r; r.kind = Kind::string; r.string = v; return r; }
  static Value fromData(const QByteArray& v) { Value r; r.kind = Kind::data; r.data = v; return r; }
  bool operator==(const Value&) const = default;
};

struct Document {
  QString version = QStringLiteral("1.0");
  QDateTime exportDate;
  std::optional<QString> appVersion;
  QMap<QString, Value> settings;
};

inline const QString kSettingsImportedNotification = QStringLiteral("settingsImported");

// The keys a settings export carries, in the settings table's order (the per-theme
// transparencies last).
QStringList exportKeys();

// A stored setting as a document value: nothing is null; a Boolean, or a number equal to 0 or
// 1, is a Boolean; whole numbers are integers; other numbers real; text and bytes as they are;
// anything else (lists, maps, dates) null.
Value fromUserDefaultsValue(const QVariant& stored);

// Pretty-printed, member names sorted, the date as "2026-03-05T13:07:09Z".
QByteArray encode(const Document& document);
// Strict: a missing or mistyped member, a date with fractional seconds or without a zone, or a
// value that is an array or an object ("Unsupported type") fails the whole document.
std::optional<Document> decode(const QByteArray& bytes, QString* error);

// The document of the stored values of `keys` (keys never written are left out).
Document makeExport(const UserDefaults& defaults, const QStringList& keys,
                    const std::optional<QString>& appVersion);
// The document of a dictionary of values (Safe Mode's backup), in the order of `keys`.
Document makeExport(const QVariantMap& values, const QStringList& keys,
                    const std::optional<QString>& appVersion);

// Converts `value` to the kind `key` keeps: the kind of its default in the settings table, or
// the value's own kind for keys the table does not know. Bytes come back from their Base64 text.
// None, with the reason in `error`, when the value cannot be such a value.
std::optional<QVariant> storedValue(const QString& key, const Value& value, QString* error);

// What an import would write: each entry of the document whose key is in `allowedKeys`,
// converted to its key's kind and admitted by the settings table (a value out of range is
// clamped into it); null values remove the key. A value that cannot be converted or is refused
// by the table is left out and its reason listed, the others still go in.
struct Write {
  QString key;
  QVariant value;  // invalid: remove the key
};
struct Plan {
  QList<Write> writes;
  QStringList clamped;   // keys whose value was brought into its range
  QStringList refused;   // one reason per refused entry
  qsizetype skipped = 0;  // entries whose key an import never writes
};
Plan plan(const QMap<QString, Value>& settings, const QStringList& allowedKeys);

// Writes `writes`, synchronizes and posts "settingsImported", "dockedWindowAlwaysOnTopChanged"
// and the status icon's notification.
void write(UserDefaults& defaults, const QList<Write>& writes);

// Writes `bytes` to `path` atomically (a temporary file moved into place) readable by the user
// only.
bool writePrivateFile(const QString& path, const QByteArray& bytes, QString* error);

// "<prefix><local date and time as yyyy-MM-dd_HH-mm-ss>.json"
QString fileName(const QString& prefix, const QDateTime& now = QDateTime::currentDateTime());

}  // namespace SettingsDocument
