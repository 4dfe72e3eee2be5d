// SPDX-License-Identifier: GPL-3.0-or-later
#include "Text/TransformationPasteHotkey.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <cstdio>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Text/TransformTemplate.h"
#include "Text/TransformationLog.h"

namespace {

using Kind = TransformationPasteHotkeyAction::Kind;

// Turns the list of paste hotkeys into JSON and back, and keeps it in a store that writes the
// whole list to the settings on every edit. Reading is strict: small helpers fetch one typed value
// each and throw Unreadable on the first mismatch, which decodeList() catches and turns into an
// empty optional with a reason. The store loads once in its constructor; after that addHotkey(),
// updateHotkey() and removeHotkey() change m_hotkeys and go through save(), which emits changed().
TransformationPasteHotkeyStore*& sharedStore() {
  static TransformationPasteHotkeyStore* store = nullptr;
  return store;
}

// Upper case without braces, 36 characters, which is the length requiredUuid() insists on when
// reading back.
QString uuidText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

// These words are the stored format: readAction() compares against the same three, so changing one
// here alone makes saved lists unreadable.
QString kindText(Kind kind) {
  switch (kind) {
    case Kind::plainText:
      return QStringLiteral("plainText");
    case Kind::templateConfiguration:
      return QStringLiteral("template");
    case Kind::transformationRule:
      return QStringLiteral("transformationRule");
  }
  return {};
}

// Read failures carry the reason to the log line.
struct Unreadable {
  QString reason;
};

// Being noreturn, it lets the callers go on after a failed check without an else, and lets
// readAction() end without a return. It may only be called inside the try block of decodeList(),
// where Unreadable is caught.
[[noreturn]] void unreadable(const QString& reason) { throw Unreadable{reason}; }

// Only a missing key fails here. A JSON null counts as present and is refused by the type check of
// the caller.
QJsonValue required(const QJsonObject& object, const char* key) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (value.isUndefined()) unreadable(QStringLiteral("No value for key \"%1\"").arg(QLatin1String(key)));
  return value;
}

QString requiredString(const QJsonObject& object, const char* key) {
  const QJsonValue value = required(object, key);
  if (!value.isString())
    unreadable(QStringLiteral("The value for key \"%1\" is not a string").arg(QLatin1String(key)));
  return value.toString();
}

qint64 requiredInteger(const QJsonObject& object, const char* key) {
  const QJsonValue value = required(object, key);
  const double d = value.toDouble();
  if (!value.isDouble() || d != double(qint64(d)))
    unreadable(QStringLiteral("The value for key \"%1\" is not an integer").arg(QLatin1String(key)));
  return qint64(d);
}

QJsonObject requiredObject(const QJsonValue& value, const char* what) {
  if (!value.isObject())
    unreadable(QStringLiteral("The %1 is not an object").arg(QLatin1String(what)));
  return value.toObject();
}

QUuid requiredUuid(const QJsonObject& object, const char* key) {
  const QString text = requiredString(object, key);
  const QUuid id = QUuid::fromString(text);
  // fromString() also accepts the form in braces, which has 38 characters; the length test leaves
  // only the plain form. Text that does not parse gives a null id and fails the first test.
  if (id.isNull() || text.size() != 36)
    unreadable(QStringLiteral("The value for key \"%1\" is not a UUID").arg(QLatin1String(key)));
  return id;
}

TransformationPasteTemplateConfiguration readConfiguration(const QJsonObject& o) {
  TransformationPasteTemplateConfiguration c;
  c.templateID = requiredString(o, "templateID");
  c.name = requiredString(o, "name");
  const std::optional<TransformRuleType> type = TransformRaw::ruleType(requiredString(o, "type"));
  if (!type) unreadable(QStringLiteral("Unknown transformation type"));
  c.type = *type;
  const QJsonObject parameters = requiredObject(required(o, "parameters"), "parameters value");
  // One parameter that is not a string refuses the configuration, and with it the whole list,
  // rather than being dropped in silence.
  for (auto it = parameters.constBegin(); it != parameters.constEnd(); ++it) {
    if (!it.value().isString()) unreadable(QStringLiteral("A parameter is not a string"));
    c.parameters.insert(it.key(), it.value().toString());
  }
  return c;
}

// The kind decides which further key is required: "templateConfig" for a template, "ruleID" for a
// rule, none for plain text. Keys that belong to another kind are not looked at.
TransformationPasteHotkeyAction readAction(const QJsonObject& o) {
  const QString kind = requiredString(o, "kind");
  if (kind == u"plainText") return TransformationPasteHotkeyAction::plainText();
  if (kind == u"template")
    return TransformationPasteHotkeyAction::forTemplate(
        readConfiguration(requiredObject(required(o, "templateConfig"), "template configuration")));
  if (kind == u"transformationRule")
    return TransformationPasteHotkeyAction::forRule(requiredUuid(o, "ruleID"));
  unreadable(QStringLiteral("Unknown action kind \"%1\"").arg(kind));
}

void say(const QString& line) { TransformationLog::line(line); }

}  // namespace

// Only the member that belongs to the kind is compared. Two plain text actions are equal even if
// their ruleID or templateConfig differ.
bool TransformationPasteHotkeyAction::operator==(const TransformationPasteHotkeyAction& other) const {
  if (kind != other.kind) return false;
  switch (kind) {
    case Kind::plainText:
      return true;
    case Kind::templateConfiguration:
      return templateConfig == other.templateConfig;
    case Kind::transformationRule:
      return ruleID == other.ruleID;
  }
  return false;
}

QString TransformationPasteHotkey::idString() const { return uuidText(id); }

QByteArray TransformationPasteHotkey::encodeList(const QList<TransformationPasteHotkey>& hotkeys) {
  QJsonArray array;
  for (const TransformationPasteHotkey& h : hotkeys) {
    QJsonObject action;
    action[QStringLiteral("kind")] = kindText(h.action.kind);
    // Only the data of the current kind is written, so a ruleID left in a template action is lost
    // on a save and reload.
    if (h.action.kind == Kind::templateConfiguration) {
      const TransformationPasteTemplateConfiguration& c = h.action.templateConfig;
      QJsonObject parameters;
      for (auto it = c.parameters.cbegin(); it != c.parameters.cend(); ++it)
        parameters[it.key()] = it.value();
      action[QStringLiteral("templateConfig")] =
          QJsonObject{{QStringLiteral("templateID"), c.templateID},
                      {QStringLiteral("name"), c.name},
                      {QStringLiteral("type"), TransformRaw::of(c.type)},
                      {QStringLiteral("parameters"), parameters}};
    } else if (h.action.kind == Kind::transformationRule) {
      action[QStringLiteral("ruleID")] = uuidText(h.action.ruleID);
    }
    array.append(QJsonObject{{QStringLiteral("id"), h.idString()},
                             {QStringLiteral("modifiers"), h.modifiers},
                             {QStringLiteral("keyCode"), h.keyCode},
                             {QStringLiteral("action"), action},
                             {QStringLiteral("isEnabled"), h.isEnabled}});
  }
  return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// All or nothing: if the third of five hotkeys is bad, the two already read are discarded too. An
// empty array is a valid, empty list. The text behind `error` is written only on failure, and the
// pointer may be null.
std::optional<QList<TransformationPasteHotkey>> TransformationPasteHotkey::decodeList(
    const QByteArray& data, QString* error) {
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
  try {
    // Checked inside the try block so that a syntax error takes the same way out as a wrong value.
    if (parseError.error != QJsonParseError::NoError) unreadable(parseError.errorString());
    if (!document.isArray()) unreadable(QStringLiteral("The data is not a list"));
    QList<TransformationPasteHotkey> list;
    for (const QJsonValue& element : document.array()) {
      const QJsonObject o = requiredObject(element, "hotkey");
      TransformationPasteHotkey h;
      h.id = requiredUuid(o, "id");
      h.modifiers = requiredInteger(o, "modifiers");
      h.keyCode = requiredInteger(o, "keyCode");
      h.action = readAction(requiredObject(required(o, "action"), "action"));
      const QJsonValue enabled = required(o, "isEnabled");
      if (!enabled.isBool()) unreadable(QStringLiteral("The value for key \"isEnabled\" is not a boolean"));
      h.isEnabled = enabled.toBool();
      list.append(h);
    }
    return list;
  } catch (const Unreadable& failure) {
    if (error) *error = failure.reason;
    return std::nullopt;
  }
}

TransformationPasteHotkeyStore::TransformationPasteHotkeyStore(UserDefaults& defaults,
                                                               QObject* parent)
    : QObject(parent), m_defaults(defaults) {
  load();
}

TransformationPasteHotkeyStore* TransformationPasteHotkeyStore::shared() { return sharedStore(); }

void TransformationPasteHotkeyStore::setShared(TransformationPasteHotkeyStore* store) {
  sharedStore() = store;
}

void TransformationPasteHotkeyStore::load() {
  // Raw: a stored value that is no data is an unreadable list, set aside below; the checked read
  // would take it for none.
  const std::optional<QByteArray> data =
      m_defaults.dataValue(Settings::transformationPasteHotkeys.key());
  // Nothing stored is the normal first state: the list is empty, and no failure is logged or set
  // aside.
  if (!Settings::transformationPasteHotkeys.isStored(m_defaults)) {
    m_hotkeys.clear();
    return;
  }
  // Stays as the reason when `data` is empty, since decodeList() is not called then; otherwise a
  // failed decode replaces it.
  QString error = QStringLiteral("The stored value is not data");
  const auto decoded = data ? TransformationPasteHotkey::decodeList(*data, &error) : std::nullopt;
  if (!decoded) {
    m_hotkeys.clear();
    say(QStringLiteral("\u274C [Transform Hotkeys] Failed to decode saved hotkeys: ") + error);
    // Kept aside now: the first change of the list writes over the stored value.
    Settings::transformationPasteHotkeysUnreadable.set(
        m_defaults.storedValue(Settings::transformationPasteHotkeys.key()), m_defaults);
    return;
  }
  m_hotkeys = *decoded;
}

// Each edit ends here. The list is stored before the signal, so a listener that reads the settings
// finds the new one.
void TransformationPasteHotkeyStore::save() {
  // Their own encoding, which the table keeps unchecked (their reader checks it).
  Settings::transformationPasteHotkeys.set(TransformationPasteHotkey::encodeList(m_hotkeys), m_defaults);
  emit changed();
}

// Only both values at zero mean that no combination is set. Key code 0 with modifiers 256 counts
// as one, and so does key code 36 with modifiers 0.
bool TransformationPasteHotkeyStore::hasCombination(const TransformationPasteHotkey& hotkey) {
  return hotkey.keyCode != 0 || hotkey.modifiers != 0;
}

QList<TransformationPasteHotkey> TransformationPasteHotkeyStore::enabledHotkeys() const {
  QList<TransformationPasteHotkey> result;
  for (const TransformationPasteHotkey& h : m_hotkeys)
    if (h.isEnabled && hasCombination(h)) result.append(h);
  return result;
}

// A given rule wins; otherwise the first template is preset, and without templates the action
// stays as the type initialises it. The combination is not set here either, so the caller
// completes the returned copy and passes it to updateHotkey(), which finds the stored one by its
// new id.
TransformationPasteHotkey TransformationPasteHotkeyStore::addHotkey(
    const std::optional<QUuid>& ruleID) {
  TransformationPasteHotkey h;
  h.id = QUuid::createUuid();
  if (ruleID) {
    h.action = TransformationPasteHotkeyAction::forRule(*ruleID);
  } else if (!TransformTemplate::allTemplates().isEmpty()) {
    const TransformTemplate& first = TransformTemplate::allTemplates().first();
    // The hotkey carries the template's id, name, type and parameters itself, so decodeList() can
    // restore it without looking the template up.
    h.action = TransformationPasteHotkeyAction::forTemplate(
        {first.id, first.name, first.type, first.parameters});
  }
  m_hotkeys.append(h);
  save();
  return h;
}

// Replaces the whole entry in its place, so the caller must pass every field, not just the changed
// ones. An unknown id neither stores nor signals anything.
void TransformationPasteHotkeyStore::updateHotkey(const TransformationPasteHotkey& hotkey) {
  for (TransformationPasteHotkey& stored : m_hotkeys) {
    if (stored.id != hotkey.id) continue;
    stored = hotkey;
    save();
    return;
  }
}

// Saves and emits changed() even when no hotkey has the id.
void TransformationPasteHotkeyStore::removeHotkey(const QUuid& id) {
  m_hotkeys.removeIf([&id](const TransformationPasteHotkey& h) { return h.id == id; });
  save();
}
