// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/RenderingConfiguration.h"

#include <algorithm>

#include "Items/ClipboardItem.h"
#include "Ui/Kit/EnhancedClipboardCardSettings.h"

namespace MenuTabs {

// Converts tabs to and from their raw strings, and works out how a tag changes the number of text
// lines a row has.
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
  // An empty tag counts as no tag. When a condition fails, the owner's own tagLines stays as it
  // is.
  if (layoutStyle == LayoutStyle::horizontal && !config.isMinimalListStyle && item.customTag() &&
      !item.customTag()->isEmpty())
    effective.tagLines = 1;
  return effective;
}

int textPreviewLines(const RenderingConfiguration& config,
                     const EnhancedClipboardCardSettings& settings) {
  // Clamped before the narrowing to int, so a huge stored value becomes 100 instead of wrapping.
  const int lines = int(std::clamp<qint64>(settings.maxTextPreviewLines, 1, 100));
  // One line less one for the tag would be 0, so it is raised to 1.
  return std::max(lines - config.tagLines, 1);
}
