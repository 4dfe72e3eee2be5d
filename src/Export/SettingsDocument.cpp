// SPDX-License-Identifier: GPL-3.0-or-later
#include "Export/SettingsDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>
#include <limits>

#include "Base/NotificationCenter.h"
#include "Base/SettingsDefaults.h"
#include "Base/UserDefaults.h"
#include "Export/PrivateFileWriter.h"
#include "Items/AppNotifications.h"

namespace SettingsDocument {

namespace {

// Settings become typed values and then JSON for an export, and take the way back for an import.
// Going out, makeExport picks the values through fromUserDefaultsValue and encode prints them.
// Coming in, decode checks and parses the text, plan converts each entry with storedValue and lets
// the settings table admit it, and write applies the resulting list. Kinds are lost on the way
// out, where 1.0 becomes true and bytes become Base64 text, so storedValue restores them from the
// default of each key. Nothing is written to a UserDefaults before write is called, so a document
// that fails to decode changes no setting.
bool wholeNumber(double value, qint64* out) {
  // 2^63 is the first double past the qint64 range.
  if (!std::isfinite(value) || value != std::trunc(value) || value < -9223372036854775808.0 ||
      value >= 9223372036854775808.0)
    return false;
  *out = qint64(value);
  return true;
}

// Bytes leave as Base64 text and look like any other string in the file. documentValue therefore
// reads them back as a string, and storedValue decodes them once the key is known.
QJsonValue jsonValue(const Value& value) {
  switch (value.kind) {
    case Value::Kind::boolean:
      return value.boolean;
    case Value::Kind::integer:
      return value.integer;
    case Value::Kind::real:
      return value.real;
    case Value::Kind::string:
      return value.string;
    case Value::Kind::data:
      return QString::fromLatin1(value.data.toBase64());
    case Value::Kind::null:
      break;
  }
  return QJsonValue::Null;
}

// An empty optional means an unsupported type, such as an array or an object. A JSON null is a
// valid result of its own, a Value of kind null, which plan turns into a removal.
std::optional<Value> documentValue(const QJsonValue& json) {
  switch (json.type()) {
    case QJsonValue::Null:
      return Value{};
    case QJsonValue::Bool:
      return Value::fromBool(json.toBool());
    case QJsonValue::Double: {
      const QVariant number = json.toVariant();
      // Integers that Qt kept as such are taken directly, because a double cannot hold each one
      // above 2^53: 9007199254740993 would come out as 9007199254740992.
      if (number.typeId() == QMetaType::LongLong) return Value::fromInt(number.toLongLong());
      qint64 whole = 0;
      // A number without a fraction still counts as whole when it is held as a double, so 2.0
      // gives the integer 2 while 2.5 stays real.
      if (wholeNumber(json.toDouble(), &whole)) return Value::fromInt(whole);
      return Value::fromDouble(json.toDouble());
    }
    case QJsonValue::String:
      return Value::fromString(json.toString());
    default:
      return std::nullopt;
  }
}

QString isoDate(const QDateTime& date) {
  // The conversion to UTC has to come first, since the quoted Z in the format is a literal that is
  // printed whatever the zone. Fractions of a second are dropped, and parseIsoDate accepts none.
  return date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

std::optional<QDateTime> parseIsoDate(const QString& text) {
  static const QRegularExpression form(QStringLiteral(
      "^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(Z|([+-])(\\d{2}):(\\d{2}))$"));
  const QRegularExpressionMatch match = form.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
  const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
  // The pattern only checks digits and separators, so month 13 or hour 25 gets this far and is
  // refused here.
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  int offset = 0;
  if (match.captured(7) != QLatin1String("Z")) {
    const int hours = match.captured(9).toInt();
    const int minutes = match.captured(10).toInt();
    if (hours > 23 || minutes > 59) return std::nullopt;
    // The offset is in seconds east of UTC: +05:30 gives (5 * 60 + 30) * 60 = 19800, and -05:30
    // gives -19800. With the first, 13:07:09 is returned as 07:37:09 UTC.
    offset = (hours * 60 + minutes) * 60 * (match.captured(8) == QLatin1String("-") ? -1 : 1);
  }
  return QDateTime(date, time, QTimeZone(offset)).toUTC();
}

}  // namespace

QStringList exportKeys() { return SettingsDefaults::keysWith(SettingsDefaults::kExport); }

// The kind of the result depends on the value as well as on the stored type, so one key may be
// exported as a Boolean today and as an integer after it changes from 1 to 2. storedValue accepts
// both for a numeric key.
Value fromUserDefaultsValue(const QVariant& stored) {
  if (!stored.isValid() || stored.isNull()) return Value{};
  switch (stored.typeId()) {
    case QMetaType::Bool:
      return Value::fromBool(stored.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: {
      // Unsigned values past the qint64 range become reals, since the conversion below would wrap
      // them to negative numbers.
      if (stored.typeId() == QMetaType::ULongLong &&
          stored.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
        return Value::fromDouble(stored.toDouble());
      const qint64 v = stored.toLongLong();
      if (v == 0 || v == 1) return Value::fromBool(v == 1);
      return Value::fromInt(v);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
      const double v = stored.toDouble();
      // The check for 0 and 1 must precede the one for whole numbers, or 1.0 would become an
      // integer here. In the same way 5.0 leaves as the integer 5, and storedValue makes it 5.0
      // again for a key whose default is a double.
      if (v == 0.0 || v == 1.0) return Value::fromBool(v == 1.0);
      qint64 whole = 0;
      if (wholeNumber(v, &whole)) return Value::fromInt(whole);
      return Value::fromDouble(v);
    }
    case QMetaType::QString:
      return Value::fromString(stored.toString());
    case QMetaType::QByteArray:
      return Value::fromData(stored.toByteArray());
    default:
      return Value{};
  }
}

QByteArray encode(const Document& document) {
  QJsonObject settings;
  for (auto it = document.settings.cbegin(); it != document.settings.cend(); ++it)
    settings.insert(it.key(), jsonValue(it.value()));
  QJsonObject object{{QStringLiteral("version"), document.version},
                     {QStringLiteral("exportDate"), isoDate(document.exportDate)},
                     {QStringLiteral("settings"), settings}};
  // Without an application version the member is left out entirely, which decode accepts.
  if (document.appVersion) object.insert(QStringLiteral("appVersion"), *document.appVersion);
  // QJsonObject keeps its members sorted by name.
  return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// The first problem ends the decoding and no partial document is returned. Members with other
// names than those read here are ignored, and the version may be any text. The values are not
// matched against their keys yet; that is left to plan.
std::optional<Document> decode(const QByteArray& bytes, QString* error) {
  auto fail = [error](const QString& why) -> std::optional<Document> {
    if (error) *error = why;
    return std::nullopt;
  };
  QJsonParseError parseError;
  const QJsonDocument json = QJsonDocument::fromJson(bytes, &parseError);
  if (parseError.error != QJsonParseError::NoError)
    return fail(QCoreApplication::translate("SettingsDocument",
                                            "The file is not valid JSON (%1 at offset %2).")
                    .arg(parseError.errorString(), QString::number(parseError.offset)));
  if (!json.isObject())
    return fail(
        QCoreApplication::translate("SettingsDocument", "The file is not a settings document."));
  const QJsonObject object = json.object();
  Document document;
  const QJsonValue version = object.value(QStringLiteral("version"));
  if (!version.isString())
    return fail(QCoreApplication::translate("SettingsDocument",
                                            "The settings document has no \"version\" text."));
  document.version = version.toString();
  const QJsonValue date = object.value(QStringLiteral("exportDate"));
  // A date that is not text takes the same path as malformed text, so both give the same error.
  const std::optional<QDateTime> exportDate =
      date.isString() ? parseIsoDate(date.toString()) : std::nullopt;
  if (!exportDate)
    return fail(QCoreApplication::translate(
        "SettingsDocument",
        "The settings document's \"exportDate\" is not an ISO 8601 date "
        "and time."));
  document.exportDate = *exportDate;
  const QJsonValue appVersion = object.value(QStringLiteral("appVersion"));
  // Absent and null both leave the version unset; a number, for example, fails the document.
  if (appVersion.isString())
    document.appVersion = appVersion.toString();
  else if (!appVersion.isUndefined() && !appVersion.isNull())
    return fail(QCoreApplication::translate("SettingsDocument",
                                            "The settings document's \"appVersion\" is not text."));
  const QJsonValue settings = object.value(QStringLiteral("settings"));
  if (!settings.isObject())
    return fail(QCoreApplication::translate("SettingsDocument",
                                            "The settings document has no \"settings\" object."));
  const QJsonObject map = settings.toObject();
  for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
    const std::optional<Value> value = documentValue(it.value());
    if (!value)
      return fail(
          QCoreApplication::translate("SettingsDocument", "Unsupported type (the value of \"%1\").")
              .arg(it.key()));
    document.settings.insert(it.key(), *value);
  }
  return document;
}

Document makeExport(const QVariantMap& values, const QStringList& keys,
                    const std::optional<QString>& appVersion) {
  Document document;
  document.exportDate = QDateTime::currentDateTimeUtc();
  document.appVersion = appVersion;
  for (const QString& key : keys) {
    const auto found = values.constFind(key);
    // A key without a value is left out instead of being written as null, because a null in the
    // file removes the key when it is imported.
    if (found != values.cend()) document.settings.insert(key, fromUserDefaultsValue(*found));
  }
  return document;
}

Document makeExport(const UserDefaults& defaults, const QStringList& keys,
                    const std::optional<QString>& appVersion) {
  QVariantMap stored;
  for (const QString& key : keys)
    if (defaults.hasStoredValue(key)) stored.insert(key, defaults.storedValue(key));
  return makeExport(stored, keys, appVersion);
}

// Undoes the changes of kind made by the export and by JSON. It checks the kind only; the range of
// a value is checked afterwards by the settings table in plan.
std::optional<QVariant> storedValue(const QString& key, const Value& value, QString* error) {
  auto fail = [&](const QString& kind) -> std::optional<QVariant> {
    if (error)
      *error = QCoreApplication::translate("SettingsDocument", "The value of \"%1\" is not %2.")
                   .arg(key, kind);
    return std::nullopt;
  };
  // The default serves as the type declaration of the key. Its type picks the case below, so
  // changing the type of a default also changes which imported values are accepted.
  const QVariant wanted = SettingsDefaults::value(key);
  const int kind = wanted.isValid() ? wanted.typeId() : QMetaType::UnknownType;
  switch (kind) {
    case QMetaType::Bool:
      if (value.kind == Value::Kind::boolean) return QVariant(value.boolean);
      // The digits 0 and 1 in a file are decoded as integers, so they are accepted for a switch.
      // Any other number, such as 2, is refused.
      if (value.kind == Value::Kind::integer && (value.integer == 0 || value.integer == 1))
        return QVariant(value.integer == 1);
      return fail(QCoreApplication::translate("SettingsDocument", "a switch (true or false)"));
    case QMetaType::LongLong:
    case QMetaType::Int:
      if (value.kind == Value::Kind::integer) return QVariant(value.integer);
      // A stored 0 or 1 travels as a Boolean.
      if (value.kind == Value::Kind::boolean) return QVariant(qint64(value.boolean ? 1 : 0));
      return fail(QCoreApplication::translate("SettingsDocument", "a whole number"));
    case QMetaType::Double:
      if (value.kind == Value::Kind::real) return QVariant(value.real);
      // The export turns a stored 5.0 into the integer 5, and this brings back the double.
      if (value.kind == Value::Kind::integer) return QVariant(double(value.integer));
      if (value.kind == Value::Kind::boolean) return QVariant(value.boolean ? 1.0 : 0.0);
      return fail(QCoreApplication::translate("SettingsDocument", "a number"));
    case QMetaType::QString:
      if (value.kind == Value::Kind::string) return QVariant(value.string);
      return fail(QCoreApplication::translate("SettingsDocument", "text"));
    case QMetaType::QByteArray: {
      if (value.kind == Value::Kind::data) return QVariant(value.data);
      if (value.kind != Value::Kind::string)
        return fail(QCoreApplication::translate("SettingsDocument", "Base64 data"));
      // Without the abort flag the decoder would skip illegal characters and return wrong bytes.
      // Characters outside Latin-1 become question marks in toLatin1, which are illegal too and so
      // are refused.
      const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
          value.string.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
      // The length check insists on padding: "QUI=" is accepted as the two bytes AB, "QUI" is not.
      // Empty text is valid and gives empty bytes.
      if (!decoded || value.string.size() % 4 != 0)
        return fail(QCoreApplication::translate("SettingsDocument", "Base64 data"));
      return QVariant(*decoded);
    }
    default:
      break;
  }
  // Reached when the table has no default for the key or one of another type. Bytes read from a
  // file stay Base64 text here, as nothing tells them from an ordinary string.
  switch (value.kind) {
    case Value::Kind::boolean:
      return QVariant(value.boolean);
    case Value::Kind::integer:
      return QVariant(value.integer);
    case Value::Kind::real:
      return QVariant(value.real);
    case Value::Kind::string:
      return QVariant(value.string);
    case Value::Kind::data:
      return QVariant(value.data);
    case Value::Kind::null:
      break;
  }
  // This is a filled optional around an invalid variant, which means removal and not failure.
  return QVariant();
}

// Each entry ends in exactly one of writes, refused or skipped. A clamped key is listed in
// addition to its write.
Plan plan(const QMap<QString, Value>& settings, const QStringList& allowedKeys) {
  Plan result;
  for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
    const QString& key = it.key();
    if (!allowedKeys.contains(key)) {
      ++result.skipped;
      continue;
    }
    // Nulls must be handled before the conversion, because storedValue refuses a null for a key
    // with a Boolean, number, text or bytes default.
    if (it.value().kind == Value::Kind::null) {
      result.writes.append({key, QVariant()});
      continue;
    }
    QString error;
    const std::optional<QVariant> converted = storedValue(key, it.value(), &error);
    if (!converted) {
      result.refused.append(error);
      continue;
    }
    // The table gets the converted value, so it compares values of the key's own kind.
    const SettingsDefaults::Admission admitted = SettingsDefaults::admit(key, *converted);
    if (!admitted.value) {
      result.refused.append(admitted.refusal);
      continue;
    }
    // The key is reported only if the value really changed.
    if (admitted.clamped && *admitted.value != *converted) result.clamped.append(key);
    result.writes.append({key, *admitted.value});
  }
  return result;
}

void write(UserDefaults& defaults, const QList<Write>& writes) {
  for (const Write& entry : writes) {
    if (entry.value.isValid())
      defaults.set(entry.key, entry.value);
    else
      defaults.remove(entry.key);
  }
  // Notifications go out after the whole list is applied, so a listener that reads the settings
  // again does not meet a half-finished import.
  defaults.synchronize();
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.post(kSettingsImportedNotification);
  center.post(QStringLiteral("dockedWindowAlwaysOnTopChanged"));
  center.post(AppNotifications::statusBarIconChanged());
}

bool writePrivateFile(const QString& path, const QByteArray& bytes, QString* error) {
  return PrivateFileWriter::writeFile(path, bytes, error);
}

// With the prefix "backup-" a name looks like backup-2026-03-05_13-07-09.json. Names with the same
// prefix sort by time, but two made within the same second are equal, and writePrivateFile would
// replace the first file with the second.
QString fileName(const QString& prefix, const QDateTime& now) {
  return prefix + now.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QStringLiteral(".json");
}

}  // namespace SettingsDocument
