// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/RenderingConfiguration.h"

#include <algorithm>

#include "Items/ClipboardItem.h"

namespace MenuTabs {

QString rawValue(MenuTab tab) {
  return tab == MenuTab::history ? QStringLiteral("History") : QStringLiteral("Snippets");
}

std::optional<MenuTab> fromRawValue(const QString& raw) {
  if (raw == QLatin1String("History")) return MenuTab::history;
  if (raw == QLatin1String("Snippets")) return MenuTab::snippets;
  return std::nullopt;
}

}  // namespace MenuTabs

RenderingConfiguration effectiveConfiguration(const RenderingConfiguration& config,
                                              LayoutStyle layoutStyle, const ClipboardItem& item) {
  RenderingConfiguration effective = config;
  if (layoutStyle == LayoutStyle::horizontal && !config.isMinimalListStyle && item.customTag() &&
      !item.customTag()->isEmpty())
    effective.maxTextPreviewLines = std::max(config.maxTextPreviewLines - 1, 1);
  return effective;
}
