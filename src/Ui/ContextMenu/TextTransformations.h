// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

class TransformationManager;

// The user's text transformation rules as the item menu sees them: the global switch, the rules
// in stored order and a way to run one. The program installs the one over its transformation
// manager; without one, the menu offers only the plain-text rewrite. Main thread.
class TextTransformations {
 public:
  struct Rule {
    QUuid id;
    QString name;
    bool isEnabled = true;
  };

  virtual ~TextTransformations() = default;

  virtual bool isEnabled() const = 0;
  virtual QList<Rule> rules() const = 0;
  // The rewritten text, or nothing when the rule failed or does not apply to `text`.
  virtual std::optional<QString> apply(const QUuid& ruleId, const QString& text) = 0;

  // The installed rules, or null (not owned).
  static TextTransformations* shared();
  static void setShared(TextTransformations* transformations);
};

// The rules of a transformation manager, applied through its engine (any enabled rule,
// whatever its trigger).
class ManagedTextTransformations : public TextTransformations {
 public:
  explicit ManagedTextTransformations(TransformationManager& manager) : m_manager(&manager) {}

  bool isEnabled() const override;
  QList<Rule> rules() const override;
  std::optional<QString> apply(const QUuid& ruleId, const QString& text) override;

 private:
  TransformationManager* m_manager;
};
