// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "Text/TransformRule.h"

// Why a rule did not give a text.
struct TransformationError {
  enum class Kind { unsupportedAction, transformationFailed, ruleDisabled, conditionNotMet, invalidParameters };
  Kind kind = Kind::transformationFailed;
  QString detail;  // the action name, or the reason of a failure

  // "Unsupported transformation action: NAME", "Transformation failed: REASON", ...
  QString description() const;
  bool operator==(const TransformationError&) const = default;
};

// Told about every rule whose action ran (not about disabled rules or unmet conditions).
class TransformationEngineDelegate {
 public:
  virtual ~TransformationEngineDelegate() = default;
  virtual void engineDidTransform(const QString& before, const QString& after,
                                  const QString& ruleName) = 0;
  virtual void engineDidFail(const QString& text, const QString& ruleName,
                             const TransformationError& error) = 0;
};

// Applies rules to text: checks the enabled flag and the condition, runs the action of the
// rule's family and reports the outcome to the delegate. Holds no rules of its own. Every action
// of the built-in templates is supported, and "trim_whitespace", "decode_url",
// "smart_to_straight_quotes", "remove_emails" and "remove_phone_numbers"; any other name fails
// as unsupported.
class TransformationEngine {
 public:
  struct Result {
    std::optional<QString> text;
    std::optional<TransformationError> error;
  };

  static TransformationEngine& shared();

  // Not owned; the manager sets and clears it.
  void setDelegate(TransformationEngineDelegate* delegate) { m_delegate = delegate; }
  TransformationEngineDelegate* delegate() const { return m_delegate; }

  // The rule's text for `text`, whatever the rule's trigger.
  Result apply(const TransformRule& rule, const QString& text) const;
  // The enabled capture rules (automatic, both), highest priority first, each on the text the
  // ones before it left; a failing rule leaves the text as it was.
  QString applyAutomatic(const QString& text, const QList<TransformRule>& rules) const;

  static bool evaluateCondition(const TransformRule& rule, const QString& text);
  static bool isURL(const QString& text);
  static bool looksLikeCode(const QString& text);

 private:
  TransformationEngineDelegate* m_delegate = nullptr;
};
