// SPDX-License-Identifier: GPL-3.0-or-later
#include "Text/TransformationManager.h"

#include <cstdio>

#include "Base/Dispatch.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Text/TransformationLog.h"

namespace {

// Keeps the rule list and the switch in memory, writes them through to the settings and hands a
// frozen copy of both to the capture chain. Start-up has a fixed order: rules, switch, delegate,
// then m_ready, from which point setRules() and setEnabled() also store what they are given. Where
// an edit is stored, that happens before changed() is emitted, so a listener that reads the
// settings finds the new state. The engine's reports come back through the two delegate methods
// and leave as notifications.
QPointer<TransformationManager>& sharedManager() {
  // A QPointer turns null when the manager is destroyed, so shared() then gives null rather than a
  // dangling pointer.
  static QPointer<TransformationManager> manager;
  return manager;
}

void say(const QString& line) { TransformationLog::line(line); }

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

TransformationManager* TransformationManager::shared() { return sharedManager().data(); }

void TransformationManager::setShared(TransformationManager* manager) { sharedManager() = manager; }

TransformationManager::TransformationManager(UserDefaults& defaults, TransformationEngine& engine,
                                             QObject* parent)
    : QObject(parent), m_defaults(&defaults), m_engine(&engine) {
  Dispatch::mainAsyncAfter(kStartupDelayMs, this, [this] {
    if (!m_ready) finishStartup();
  });
}

TransformationManager::~TransformationManager() {
  // The engine may outlive this manager and holds a bare pointer to it. If another object has
  // become the delegate meanwhile, its registration must stay.
  if (m_engine->delegate() == this) m_engine->setDelegate(nullptr);
}

void TransformationManager::finishStartup() {
  // Reached from the constructor's delayed step or earlier by a direct call. A second run would
  // read the settings again over the list in memory.
  if (m_ready) return;
  loadRules();
  loadEnabledState();
  m_engine->setDelegate(this);
  // Set after both loads and before changed(), so a listener that asks isReady() gets true and
  // sees the loaded values.
  m_ready = true;
  say(QStringLiteral("\u2705 TransformationManager initialized successfully"));
  emit changed();
}

void TransformationManager::setRules(const QList<TransformRule>& rules) {
  m_rules = rules;
  // Before start-up the list stays in memory only, and loadRules() replaces it when start-up runs.
  if (m_ready) saveRules();
  emit changed();
}

void TransformationManager::setEnabled(bool enabled) {
  m_isEnabled = enabled;
  if (m_ready) {
    Settings::transformations_enabled.set(enabled, *m_defaults);
    say(QStringLiteral("\U0001F504 Transformations enabled state changed to: ") + boolText(enabled));
  }
  emit changed();
}

void TransformationManager::addRule(const TransformRule& rule) {
  m_rules.append(rule);
  say(QStringLiteral("\u2795 [Transform] Added rule %1 (trigger: %2)")
          .arg(TransformationLog::ruleId(rule.id), TransformRaw::of(rule.trigger)));
  saveRules();
  emit changed();
}

// Taken by value so that the date can be stamped on the copy; the caller's modifiedDate is
// dropped. With an unknown id nothing is stored and changed() is not emitted.
void TransformationManager::updateRule(TransformRule rule) {
  for (TransformRule& stored : m_rules) {
    if (stored.id != rule.id) continue;
    rule.modifiedDate = QDateTime::currentDateTimeUtc();
    stored = rule;
    say(QStringLiteral("\u270F\uFE0F [Transform] Updated rule %1 (trigger: %2)")
            .arg(TransformationLog::ruleId(rule.id), TransformRaw::of(rule.trigger)));
    saveRules();
    emit changed();
    return;
  }
}

// Matching goes by id alone, so an outdated copy of a rule still deletes it. The list is stored
// and changed() emitted even when no id matched.
void TransformationManager::deleteRule(const TransformRule& rule) {
  m_rules.removeIf([&rule](const TransformRule& r) { return r.id == rule.id; });
  say(QStringLiteral("\U0001F5D1\uFE0F [Transform] Deleted rule %1").arg(TransformationLog::ruleId(rule.id)));
  saveRules();
  emit changed();
}

// The function captures no `this`, only copies and the engine pointer, so the engine must live as
// long as the function may be called. A later change of the rules or the switch does not reach a
// function already handed out; the caller has to ask for a new one.
std::function<QString(const QString&)> TransformationManager::automaticTransformations() const {
  // The rules and the switch of now, copied: the capture runs them on its worker while the
  // settings may change them here.
  return [rules = m_rules, isEnabled = m_isEnabled, engine = m_engine](const QString& text) {
    if (!isEnabled) {
      say(QStringLiteral("\U0001F534 [Transform] Transformations disabled (isEnabled=false)"));
      return text;
    }
    if (rules.isEmpty()) {
      say(QStringLiteral("\U0001F534 [Transform] No rules available (rules.isEmpty)"));
      return text;
    }
    // Used for the log lines only; applyAutomatic() gets the full list and does its own selection.
    // With a disabled automatic rule, an enabled rule that does not run on capture and an enabled
    // one that does, the counts are 2 enabled and 1 automatic.
    int enabled = 0, automatic = 0;
    for (const TransformRule& rule : rules) {
      enabled += rule.isEnabled ? 1 : 0;
      automatic += rule.isEnabled && rule.runsOnCapture() ? 1 : 0;
    }
    // Counts only: captured text may be a secret and never goes into the log.
    say(QStringLiteral("\U0001F535 [Transform] Applying automatic transformations:"));
    say(QStringLiteral("   - Total rules: %1").arg(rules.size()));
    say(QStringLiteral("   - Enabled rules: %1").arg(enabled));
    say(QStringLiteral("   - Automatic/Both rules: %1").arg(automatic));
    say(QStringLiteral("   - Text length: %1").arg(text.size()));
    const QString result = engine->applyAutomatic(text, rules);
    // Compares the end result, so rules that ran but left the text as it was, or undid each other,
    // count as not applied.
    if (result != text)
      say(QStringLiteral("\u2705 [Transform] Transformation applied! (%1 \u2192 %2 characters)")
              .arg(text.size())
              .arg(result.size()));
    else
      say(QStringLiteral("\u26A0\uFE0F [Transform] No transformation applied (text unchanged)"));
    return result;
  };
}

// The switch, the rule's own flag and its trigger must all agree, as in the capture chain; a
// matching action in a disabled rule does not count.
bool TransformationManager::shouldClearFormatting() const {
  if (!m_isEnabled) return false;
  for (const TransformRule& rule : m_rules)
    if (rule.isEnabled && rule.runsOnCapture() &&
        rule.parameters.value(QStringLiteral("action")) == u"clear_formatting")
      return true;
  return false;
}

void TransformationManager::loadRules() {
  // Raw: a stored value that is no data is an unreadable list, set aside below; the checked read
  // would take it for none.
  const std::optional<QByteArray> data = m_defaults->dataValue(Settings::transform_rules.key());
  const std::optional<QList<TransformRule>> decoded =
      data ? TransformRule::decodeList(*data) : std::nullopt;
  if (!decoded) {
    // A list that cannot be read is kept aside before the defaults take its place.
    if (Settings::transform_rules.isStored(*m_defaults)) {
      // Must come before saveRules() below, which writes the defaults to the key this value is
      // read from.
      Settings::transformRulesUnreadable.set(m_defaults->storedValue(Settings::transform_rules.key()),
                                             *m_defaults);
      say(QStringLiteral("\u274C [Transform] Saved rules could not be read; kept under \"%1\"")
              .arg(Settings::transformRulesUnreadable.key()));
    }
    say(QStringLiteral("\U0001F4C2 [Transform] No saved rules found, using defaults"));
    m_rules = TransformRule::defaultRules();
    saveRules();
    return;
  }
  // A list that decodes is taken as it is, even when empty, so the defaults do not return on that
  // path.
  m_rules = *decoded;
  say(QStringLiteral("\U0001F4C2 [Transform] Loaded %1 rules from UserDefaults:").arg(m_rules.size()));
  for (const TransformRule& rule : m_rules)
    say(QStringLiteral("   - %1 (trigger: %2, enabled: %3)")
            .arg(TransformationLog::ruleId(rule.id), TransformRaw::of(rule.trigger), boolText(rule.isEnabled)));
}

void TransformationManager::saveRules() {
  // The rules' own encoding, which the table keeps unchecked (their reader checks it).
  Settings::transform_rules.set(TransformRule::encodeList(m_rules), *m_defaults);
  say(QStringLiteral("\U0001F4BE [Transform] Saved %1 rules to UserDefaults").arg(m_rules.size()));
}

void TransformationManager::loadEnabledState() {
  m_isEnabled = Settings::transformations_enabled.get(*m_defaults);
}

void TransformationManager::engineDidTransform(const QString& before, const QString& after,
                                               const QString& ruleName) {
  // The map holds its own strings, because the notification goes out after the engine's call has
  // returned.
  const QVariantMap info{{QStringLiteral("originalText"), before},
                         {QStringLiteral("transformedText"), after},
                         {QStringLiteral("ruleName"), ruleName}};
  Dispatch::mainAsync(this, [info] { NotificationCenter::defaultCenter().post(kDidComplete, nullptr, info); });
}

void TransformationManager::engineDidFail(const QString& text, const QString& ruleName,
                                          const TransformationError& error) {
  // The error travels as its description text, such as "Transformation failed: REASON"; observers
  // do not get the Kind.
  const QVariantMap info{{QStringLiteral("text"), text},
                         {QStringLiteral("ruleName"), ruleName},
                         {QStringLiteral("error"), error.description()}};
  Dispatch::mainAsync(this, [info] { NotificationCenter::defaultCenter().post(kDidFail, nullptr, info); });
}
