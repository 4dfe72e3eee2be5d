// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>
#include <optional>

// The family of a rule's operation; the engine picks its handler by it.
enum class TransformRuleType { textFormatting, urlCleaning, codeFormatting, sanitization, customMacro };
// When a rule runs: on every captured text (automatic, both) or only on demand (manual).
enum class TransformTrigger { automatic, manual, both };
// Which texts a rule applies to.
enum class TransformCondition { always, textOnly, urlOnly, codeOnly, minLength, maxLength, containsText };

// The stored raw strings of the three enumerations ("text_formatting", "both", "min_length").
namespace TransformRaw {
QString of(TransformRuleType type);
QString of(TransformTrigger trigger);
QString of(TransformCondition condition);
std::optional<TransformRuleType> ruleType(const QString& raw);
std::optional<TransformTrigger> trigger(const QString& raw);
std::optional<TransformCondition> condition(const QString& raw);
}  // namespace TransformRaw

// One of the user's text transformations. The parameter "action" names the operation inside
// its family ("uppercase", "remove_tracking"); further keys belong to the action.
struct TransformRule {
  QUuid id;
  QString name;
  TransformRuleType type = TransformRuleType::textFormatting;
  bool isEnabled = true;
  TransformTrigger trigger = TransformTrigger::manual;
  TransformCondition condition = TransformCondition::always;
  std::optional<QString> conditionValue;
  QMap<QString, QString> parameters;
  qint64 priority = 0;
  QDateTime createdDate;
  QDateTime modifiedDate;

  bool operator==(const TransformRule& other) const = default;

  bool runsOnCapture() const {
    return trigger == TransformTrigger::automatic || trigger == TransformTrigger::both;
  }

  // The stored form: a JSON array of objects keyed by the field names, dates as seconds since
  // 2001-01-01 UTC. Reading is all or nothing: one bad element fails the whole list.
  static QByteArray encodeList(const QList<TransformRule>& rules);
  static std::optional<QList<TransformRule>> decodeList(const QByteArray& data);

  // The five rules installed when none are stored (upper case, lower case, link cleaning, trim,
  // JSON formatting); their ids are the same every time in one run.
  static QList<TransformRule> defaultRules();
};
