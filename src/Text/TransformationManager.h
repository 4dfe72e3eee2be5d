// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "Base/Settings.h"
#include "Text/TransformationEngine.h"

class UserDefaults;

// Owns the user's transformation rules (stored under "transform_rules", the defaults when
// nothing readable is stored; an unreadable list is kept aside first) and the switch of
// automatic transformations ("transformations_enabled", off when never stored); runs the
// capture chain and posts "transformationDidComplete" / "transformationDidFail" for every rule
// whose action ran. The
// stored values are read 0.5 s after creation; until then the list is empty and the switch off.
// Main thread.
class TransformationManager : public QObject, public TransformationEngineDelegate {
  Q_OBJECT
 public:
  static inline const QString kDidComplete = QStringLiteral("transformationDidComplete");
  static inline const QString kDidFail = QStringLiteral("transformationDidFail");
  static constexpr int kStartupDelayMs = 500;

  explicit TransformationManager(UserDefaults& defaults,
                                 TransformationEngine& engine = TransformationEngine::shared(),
                                 QObject* parent = nullptr);
  ~TransformationManager() override;

  // The program's manager (installed, not owned; null where none is).
  static TransformationManager* shared();
  static void setShared(TransformationManager* manager);

  bool isReady() const { return m_ready; }
  // The delayed start-up step: reads the rules and the switch, becomes the engine's delegate.
  void finishStartup();

  const QList<TransformRule>& rules() const { return m_rules; }
  bool isEnabled() const { return m_isEnabled; }
  TransformationEngine& engine() const { return *m_engine; }
  // Once started, each change is stored at once.
  void setRules(const QList<TransformRule>& rules);
  void setEnabled(bool enabled);
  void addRule(const TransformRule& rule);
  // Replaces the rule with the same id in place, stamped with the current time; none: nothing.
  void updateRule(TransformRule rule);
  // Removes every rule with the rule's id.
  void deleteRule(const TransformRule& rule);

  // The capture chain over the rules and the switch as they are now: the text the enabled
  // automatic rules make of a text (the text itself while switched off or without rules). Any
  // thread may run it; the engine's reports reach the delegate, which posts them on the main
  // thread.
  std::function<QString(const QString&)> automaticTransformations() const;
  // Whether captured text keeps only its plain form (an enabled capture rule "clear_formatting").
  bool shouldClearFormatting() const;

  void loadRules();
  void saveRules();
  void loadEnabledState();

  // The engine's reports, posted on a later turn.
  void engineDidTransform(const QString& before, const QString& after,
                          const QString& ruleName) override;
  void engineDidFail(const QString& text, const QString& ruleName,
                     const TransformationError& error) override;

 signals:
  void changed();

 private:
  UserDefaults* m_defaults;
  TransformationEngine* m_engine;
  QList<TransformRule> m_rules;
  bool m_isEnabled = false;
  bool m_ready = false;
};
