// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Tray/TrayRules.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace TrayRules {

// Works out tray layout numbers, the empty-strip message and the thumbnail warm-up list from the
// arguments alone, keeping no state between calls. cellSize relies on the rounding here to get
// even card sides, while the spacing, message and warm-up rules stand on their own.
double roundHalfAwayFromZero(double value) {
  // std::round rounds halves away from zero whatever the current rounding mode.
  return std::round(value);
}

// Halving, rounding and doubling makes the card side even: a height of 339 leaves 315, half is
// 157.5, rounded 158, so the side is 316. A height of 100 leaves 76 and is raised to 100.
CellSize cellSize(double height, bool cardLayout) {
  const double available = height - 8 - (cardLayout ? 16 : 8);
  if (cardLayout) {
    const double side =
        std::max(2 * roundHalfAwayFromZero(std::min(available, 315.0) * 0.5), 100.0);
    return {side, side};
  }
  return {250, available};
}

ListDisplayStyle listDisplayStyle(bool useCardBasedLayout, bool useMinimalListStyle) {
  if (useMinimalListStyle) return ListDisplayStyle::minimal;
  return useCardBasedLayout ? ListDisplayStyle::card : ListDisplayStyle::normal;
}

// The card layout is tested first, so it wins when both flags are set. Half the border width is
// added only in the normal style: 6 becomes 6.5 with a border of 1.
double trayCardSpacing(const SpacingSettings& s, bool useCardBasedLayout,
                       bool useMinimalListStyle) {
  if (useCardBasedLayout) return s.cardStyleSpacing;
  if (useMinimalListStyle) return s.minimalCardSpacing;
  return s.cardSpacing + (s.showCellBorders ? s.cellBorderWidth * 0.5 : 0.0);
}

QString emptyStateMessage(const ClipboardItemList& history, bool showOnlyTextItems,
                          const QString& searchText, bool searchByTokens, bool boardShown) {
  if (history.isEmpty()) return QCoreApplication::translate("TrayRules", "No copied items yet");
  // Looks at the whole history, not at the search result, so this message takes precedence over
  // the search wording below.
  if (showOnlyTextItems &&
      std::none_of(history.begin(), history.end(),
                   [](const ClipboardItemPtr& item) { return item->content().has_value(); }))
    return QCoreApplication::translate("TrayRules", "No text items in clipboard history");
  if (searchText.isEmpty() && searchByTokens)
    return QCoreApplication::translate("TrayRules", "No matches found");
  if (searchText.isEmpty() && boardShown)
    return QCoreApplication::translate("TrayRules", "No items on this board yet");
  return QCoreApplication::translate("TrayRules", "No matches found for '%1'").arg(searchText);
}

QList<QUuid> warmUpTargets(const ClipboardItemList& items, const QSet<QUuid>& visible,
                           int lookAhead) {
  QSet<QUuid> targets;
  if (!visible.isEmpty()) {
    QHash<QUuid, int> positions;
    for (int i = 0; i < items.size(); ++i) positions.insert(items.at(i)->id(), i);
    for (const QUuid& id : visible) {
      // Added before the position lookup, so a visible id that is missing from `items` still
      // counts as a target and prevents the fallback below.
      targets.insert(id);
      const auto found = positions.constFind(id);
      if (lookAhead <= 0 || found == positions.constEnd()) continue;
      // With index 2 visible and a lookAhead of 3, this adds indices 3, 4 and 5, stopping at the
      // end of the list.
      for (int j = *found + 1; j <= *found + lookAhead && j < items.size(); ++j)
        targets.insert(items.at(j)->id());
    }
  }
  if (targets.isEmpty()) {
    const int count = std::min<int>(std::max(lookAhead + 1, 4), items.size());
    for (int i = 0; i < count; ++i) targets.insert(items.at(i)->id());
  }
  QList<QUuid> result;
  // QSet has no order, so walking `items` again restores list order.
  for (const ClipboardItemPtr& item : items)
    if (targets.contains(item->id()) && item->isImage()) result.append(item->id());
  return result;
}

}  // namespace TrayRules
