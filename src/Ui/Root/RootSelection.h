// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSet>
#include <QUuid>
#include <optional>

#include "Ui/HistoryList/ClickPolicy.h"
#include "Ui/HistoryList/RenderingConfiguration.h"

// Where a scroll request puts its item.
enum class ScrollAnchor { top, center, bottom };

// The selection of the history list: the selected ids, the fixed end (anchor), the moving end of
// a Shift range (extension) and the direction of the last keyboard move.
struct RootSelection {
  QSet<QUuid> selectedItemIds;
  std::optional<QUuid> anchorId;
  std::optional<QUuid> extensionId;
  KeyboardNavDirection direction = KeyboardNavDirection::none;

  bool operator==(const RootSelection&) const = default;
};

// What a keyboard move asks of the view besides the new selection.
struct NavigationOutcome {
  bool changed = false;
  // The single item to hand to the detail panel (plain moves only).
  std::optional<QUuid> detailId;
  bool refreshQuickLook = false;
  // A direct scroll request.
  std::optional<QUuid> scrollId;
  ScrollAnchor scrollAnchor = ScrollAnchor::center;
  bool scrollAnimated = false;
  bool scrollOnlyIfNeeded = false;
};

// The keyboard moves of the history list over a snapshot of the shown ids (index 0 at the top).
// An empty list makes every move a no-op that leaves even the direction alone; there is no
// wrap-around.
namespace HistoryNavigation {

NavigationOutcome moveDown(RootSelection& s, const QList<QUuid>& list);
NavigationOutcome moveUp(RootSelection& s, const QList<QUuid>& list);
NavigationOutcome selectFirstItem(RootSelection& s, const QList<QUuid>& list);
NavigationOutcome selectLastItem(RootSelection& s, const QList<QUuid>& list);
NavigationOutcome extendSelectionDown(RootSelection& s, const QList<QUuid>& list);
NavigationOutcome extendSelectionUp(RootSelection& s, const QList<QUuid>& list);
NavigationOutcome extendSelectionToFirst(RootSelection& s, const QList<QUuid>& list);
NavigationOutcome extendSelectionToLast(RootSelection& s, const QList<QUuid>& list);
// Rebuilds the selected ids from the anchor to the extension end; leaves the selection alone
// when either end is unset or not in the list.
void applyRangeSelection(RootSelection& s, const QList<QUuid>& list);

// The list style the two settings encode (minimal wins over card).
ListDisplayStyle listStyle(bool useMinimalListStyle, bool useCardBasedLayout);
// One step through minimal -> card -> normal -> minimal (forward for step >= 0).
ListDisplayStyle nextListStyle(ListDisplayStyle current, int step);
// The other tab when tabs are shown, else `current`.
MenuTab nextTab(MenuTab current, int step, bool tabsShown);

}  // namespace HistoryNavigation
