// SPDX-License-Identifier: GPL-3.0-or-later
#include "Text/TransformRule.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>

#include "Base/LocalizedStrings.h"

namespace {

// Converts transformation rules to and from their stored JSON and supplies the starting set. Each
// enumeration has one table of value and string pairs that serves both directions, so writing and
// reading use the same strings. encodeList writes through those tables and referenceSeconds;
// decodeList undoes both and hands back a list only when every element has passed its checks.
// defaultRules works without JSON: it fills rules from a static table, with ids shared between
// calls and names and dates taken fresh on each call.
template <class Enum, size_t N>
struct RawTable {
  std::array<std::pair<Enum, const char*>, N> rows;
  QString of(Enum value) const {
    // A value without a row falls through the loop and gives a null string.
    for (const auto& [e, raw] : rows)
      if (e == value) return QString::fromLatin1(raw);
    return {};
  }
  // The comparison is exact and case-sensitive: "manual" finds its row, while "Manual" or an empty
  // text gives nullopt.
  std::optional<Enum> from(const QString& text) const {
    for (const auto& [e, raw] : rows)
      if (text == QLatin1String(raw)) return e;
    return std::nullopt;
  }
};

// These strings are stored data, so changing one makes decodeList refuse lists written with the
// old one. The row count must match the rows given: a spare row would hold a null string, and an
// empty text, which decodeList passes for a missing key, would match it.
constexpr RawTable<TransformRuleType, 5> kTypes{{{
    {TransformRuleType::textFormatting, "text_formatting"},
    {TransformRuleType::urlCleaning, "url_cleaning"},
    {TransformRuleType::codeFormatting, "code_formatting"},
    {TransformRuleType::sanitization, "sanitization"},
    {TransformRuleType::customMacro, "custom_macro"},
}}};
constexpr RawTable<TransformTrigger, 3> kTriggers{{{
    {TransformTrigger::automatic, "automatic"},
    {TransformTrigger::manual, "manual"},
    {TransformTrigger::both, "both"},
}}};
constexpr RawTable<TransformCondition, 7> kConditions{{{
    {TransformCondition::always, "always"},
    {TransformCondition::textOnly, "text_only"},
    {TransformCondition::urlOnly, "url_only"},
    {TransformCondition::codeOnly, "code_only"},
    {TransformCondition::minLength, "min_length"},
    {TransformCondition::maxLength, "max_length"},
    {TransformCondition::containsText, "contains_text"},
}}};

// Built on first use, so it does not depend on the initialisation order of other static objects.
const QDateTime& referenceDate() {
  static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
  return date;
}

// Goes through whole milliseconds: a date 1500 ms after the reference gives 1.5, and a date before
// it gives a negative number.
double referenceSeconds(const QDateTime& date) {
  return double(referenceDate().msecsTo(date)) / 1000.0;
}

}  // namespace

QString TransformRaw::of(TransformRuleType type) { return kTypes.of(type); }
QString TransformRaw::of(TransformTrigger trigger) { return kTriggers.of(trigger); }
QString TransformRaw::of(TransformCondition condition) { return kConditions.of(condition); }
std::optional<TransformRuleType> TransformRaw::ruleType(const QString& raw) { return kTypes.from(raw); }
std::optional<TransformTrigger> TransformRaw::trigger(const QString& raw) { return kTriggers.from(raw); }
std::optional<TransformCondition> TransformRaw::condition(const QString& raw) {
  return kConditions.from(raw);
}

QByteArray TransformRule::encodeList(const QList<TransformRule>& rules) {
  QJsonArray array;
  for (const TransformRule& rule : rules) {
    QJsonObject o;
    // Written without braces this is 36 characters long, the only length decodeList accepts.
    o[QStringLiteral("id")] = rule.id.toString(QUuid::WithoutBraces).toUpper();
    o[QStringLiteral("name")] = rule.name;
    o[QStringLiteral("type")] = TransformRaw::of(rule.type);
    o[QStringLiteral("isEnabled")] = rule.isEnabled;
    o[QStringLiteral("trigger")] = TransformRaw::of(rule.trigger);
    o[QStringLiteral("condition")] = TransformRaw::of(rule.condition);
    // An unset value leaves the key out, which decodeList reads back as unset; a value that is set
    // but empty is still written.
    if (rule.conditionValue) o[QStringLiteral("conditionValue")] = *rule.conditionValue;
    // Written even when there are no parameters, because decodeList requires the object.
    QJsonObject parameters;
    for (auto it = rule.parameters.cbegin(); it != rule.parameters.cend(); ++it)
      parameters[it.key()] = it.value();
    o[QStringLiteral("parameters")] = parameters;
    o[QStringLiteral("priority")] = rule.priority;
    o[QStringLiteral("createdDate")] = referenceSeconds(rule.createdDate);
    o[QStringLiteral("modifiedDate")] = referenceSeconds(rule.modifiedDate);
    array.append(o);
  }
  return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<TransformRule>> TransformRule::decodeList(const QByteArray& data) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(data, &error);
  // An empty array is valid and gives an empty list, so callers can tell "no rules" from
  // unreadable data, which gives nullopt.
  if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
  QList<TransformRule> rules;
  for (const QJsonValue& element : document.array()) {
    if (!element.isObject()) return std::nullopt;
    const QJsonObject o = element.toObject();
    // Keeps a missing key or a value of another type (nullopt) apart from a string that is present
    // but empty.
    const auto string = [&o](const char* key) -> std::optional<QString> {
      const QJsonValue v = o.value(QLatin1String(key));
      if (!v.isString()) return std::nullopt;
      return v.toString();
    };
    TransformRule rule;
    const std::optional<QString> id = string("id");
    const std::optional<QString> name = string("name");
    // A missing string is looked up as an empty one, which has no row, so missing and unknown
    // strings both end as nullopt and are caught by the one check below.
    const std::optional<TransformRuleType> type =
        TransformRaw::ruleType(string("type").value_or(QString()));
    const std::optional<TransformTrigger> trigger =
        TransformRaw::trigger(string("trigger").value_or(QString()));
    const std::optional<TransformCondition> condition =
        TransformRaw::condition(string("condition").value_or(QString()));
    const QJsonValue enabled = o.value(QStringLiteral("isEnabled"));
    const QJsonValue parameters = o.value(QStringLiteral("parameters"));
    const QJsonValue priority = o.value(QStringLiteral("priority"));
    const QJsonValue created = o.value(QStringLiteral("createdDate"));
    const QJsonValue modified = o.value(QStringLiteral("modifiedDate"));
    // A missing key yields an undefined value, which fails each of these type tests. isDouble
    // holds for any JSON number, whole numbers included.
    if (!id || !name || !type || !trigger || !condition || !enabled.isBool() ||
        !parameters.isObject() || !priority.isDouble() || !created.isDouble() ||
        !modified.isDouble())
      return std::nullopt;
    rule.id = QUuid::fromString(*id);
    // fromString gives a null id for malformed text; the length test then leaves only the
    // hyphenated form without braces.
    if (rule.id.isNull() || id->size() != 36) return std::nullopt;
    const double p = priority.toDouble();
    // Refuses fractions: 2.5 is cut to 2, which no longer equals 2.5.
    if (p != double(qint64(p))) return std::nullopt;
    rule.priority = qint64(p);
    // Three outcomes: a string is taken over, a missing key or JSON null leaves the field unset,
    // and anything else, such as the number 5, fails the whole list.
    const QJsonValue conditionValue = o.value(QStringLiteral("conditionValue"));
    if (conditionValue.isString())
      rule.conditionValue = conditionValue.toString();
    else if (!conditionValue.isUndefined() && !conditionValue.isNull())
      return std::nullopt;
    const QJsonObject map = parameters.toObject();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
      if (!it.value().isString()) return std::nullopt;
      rule.parameters.insert(it.key(), it.value().toString());
    }
    rule.name = *name;
    rule.type = *type;
    rule.isEnabled = enabled.toBool();
    rule.trigger = *trigger;
    rule.condition = *condition;
    // Turns seconds back into milliseconds, the inverse of referenceSeconds: 1.5 becomes 1500. The
    // cast drops any part below one millisecond.
    rule.createdDate = referenceDate().addMSecs(qint64(created.toDouble() * 1000.0));
    rule.modifiedDate = referenceDate().addMSecs(qint64(modified.toDouble() * 1000.0));
    rules.append(rule);
  }
  return rules;
}

QList<TransformRule> TransformRule::defaultRules() {
  struct Default {
    const char* nameKey;
    TransformRuleType type;
    TransformTrigger trigger;
    TransformCondition condition;
    const char* conditionValue;
    const char* action;
  };
  // A null conditionValue leaves the rule's field unset; only the JSON row needs one, because
  // containsText has to know what to look for.
  static const Default defaults[] = {
      {"transform.default.uppercase", TransformRuleType::textFormatting, TransformTrigger::manual,
       TransformCondition::always, nullptr, "uppercase"},
      {"transform.default.lowercase", TransformRuleType::textFormatting, TransformTrigger::manual,
       TransformCondition::always, nullptr, "lowercase"},
      {"transform.default.cleanurl", TransformRuleType::urlCleaning, TransformTrigger::automatic,
       TransformCondition::urlOnly, nullptr, "remove_tracking"},
      {"transform.default.trimwhitespace", TransformRuleType::textFormatting,
       TransformTrigger::manual, TransformCondition::always, nullptr, "trim_whitespace"},
      {"transform.default.formatjson", TransformRuleType::codeFormatting, TransformTrigger::manual,
       TransformCondition::containsText, "{", "format_json"},
  };
  // The same ids for every use in one run (first installation, then a reset).
  static const QList<QUuid> ids = [] {
    // One id per row in table order, so ids[i] belongs to defaults[i] below.
    QList<QUuid> list;
    for (size_t i = 0; i < std::size(defaults); ++i) list.append(QUuid::createUuid());
    return list;
  }();
  // Read once before the loop, so all rules of one call carry the same created and modified date.
  const QDateTime now = QDateTime::currentDateTimeUtc();
  QList<TransformRule> rules;
  for (size_t i = 0; i < std::size(defaults); ++i) {
    const Default& d = defaults[i];
    TransformRule rule;
    rule.id = ids[qsizetype(i)];
    rule.name = LocalizedStrings::localized(QString::fromLatin1(d.nameKey));
    rule.type = d.type;
    rule.isEnabled = true;
    rule.trigger = d.trigger;
    rule.condition = d.condition;
    if (d.conditionValue) rule.conditionValue = QString::fromLatin1(d.conditionValue);
    rule.parameters.insert(QStringLiteral("action"), QString::fromLatin1(d.action));
    // With equal priorities the engine's stable sort keeps such rules in list order.
    rule.priority = 0;
    rule.createdDate = now;
    rule.modifiedDate = now;
    rules.append(rule);
  }
  return rules;
}
