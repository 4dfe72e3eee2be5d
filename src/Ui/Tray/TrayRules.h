// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

#include "Items/ClipboardItem.h"

using ClipboardItemList = QList<ClipboardItemPtr>;

// The tray's rules that need no widget: cell sizes, spacing, the empty-strip wording, the snippet
// drop payloads, and the thumbnail warm-up targets. All sizes in points.
namespace TrayRules {

enum class ListDisplayStyle { minimal, normal, card };

struct CellSize {
  double width = 250;
  double height = 250;
  bool operator==(const CellSize&) const = default;
};

// The size of every cell for a content area `height` points high: square cards in the card
// layout (an even side from 100 to 316), else 250 wide and as high as the area leaves.
CellSize cellSize(double height, bool cardLayout);
// Halves round away from zero (157.5 becomes 158, -2.5 becomes -3).
double roundHalfAwayFromZero(double value);

ListDisplayStyle listDisplayStyle(bool useCardBasedLayout, bool useMinimalListStyle);

struct SpacingSettings {
  double cardSpacing = 6;
  double minimalCardSpacing = 3;
  double cardStyleSpacing = 22;
  bool showCellBorders = false;
  double cellBorderWidth = 1;
};
double trayCardSpacing(const SpacingSettings& settings, bool useCardBasedLayout,
                       bool useMinimalListStyle);

// The one line the history strip shows when no item is listed. With nothing typed, a search by
// tokens alone finds "No matches found" and an empty board says so, rather than quoting an empty
// search text.
QString emptyStateMessage(const ClipboardItemList& history, bool showOnlyTextItems,
                          const QString& searchText, bool searchByTokens = false,
                          bool boardShown = false);



// The items whose thumbnails the warm-up asks for: the visible ones and `lookAhead` after each,
// or the first max(lookAhead + 1, 4) when none is visible; in list order, images only.
QList<QUuid> warmUpTargets(const ClipboardItemList& items, const QSet<QUuid>& visible,
                           int lookAhead);

}  // namespace TrayRules
