// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/ContextMenu/TextTransformations.h"

#include "Text/TransformationManager.h"

namespace {
TextTransformations* g_shared = nullptr;
}

TextTransformations* TextTransformations::shared() { return g_shared; }

void TextTransformations::setShared(TextTransformations* transformations) {
  g_shared = transformations;
}

bool ManagedTextTransformations::isEnabled() const { return m_manager->isEnabled(); }

QList<TextTransformations::Rule> ManagedTextTransformations::rules() const {
  QList<Rule> list;
  for (const TransformRule& rule : m_manager->rules()) list.append({rule.id, rule.name, rule.isEnabled});
  return list;
}

std::optional<QString> ManagedTextTransformations::apply(const QUuid& ruleId, const QString& text) {
  for (const TransformRule& rule : m_manager->rules())
    if (rule.id == ruleId) return m_manager->engine().apply(rule, text).text;
  return std::nullopt;
}
