// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "Text/TransformRule.h"

// A ready-made transformation from which a rule or a paste hotkey is made. Never stored; two
// templates are the same template when their ids are.
struct TransformTemplate {
  QString id;
  QString name;
  QString description;
  TransformRuleType type = TransformRuleType::textFormatting;
  // What a rule made from it starts with; at least "action".
  QMap<QString, QString> parameters;
  bool needsInput = false;
  QString inputPlaceholder;
  // The parameter the typed value goes under.
  QString inputKey;

  bool operator==(const TransformTemplate& other) const { return id == other.id; }

  // The 76 built-in templates in the order the editors list them; built once per run.
  static const QList<TransformTemplate>& allTemplates();
  static std::optional<TransformTemplate> find(const QString& id);
};
