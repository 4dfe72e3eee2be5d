// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include "Ui/HistoryList/RenderingConfiguration.h"
#include "Ui/Kit/PopoverPlacement.h"
#include "Ui/Root/ChromeItemOrder.h"

class UserDefaults;

// The footer's visibility switches, with their defaults.
struct FooterSwitches {
  bool showPausePlay = true;
  bool showCloudStatus = true;
  bool showCategoryFilter = true;
  bool showVault = true;
  bool showBoards = true;
  bool showScreenCapture = false;
  bool showClearHistory = true;
  bool showQuit = true;
  // cloud sync itself (a missing setting counts as on).
  bool cloudSyncEnabled = true;

  static FooterSwitches read(const UserDefaults& defaults);
};

// Which footer items show and how many fit in the row; widths are the list's width in points.
namespace FooterLayout {
constexpr int kItemBudget = 40;
bool isItemVisible(FooterItemId item, const FooterSwitches& switches, MenuTab tab);
// `order` filtered by visibility, in order.
QList<FooterItemId> visibleItems(const QList<FooterItemId>& order, const FooterSwitches& switches,
                                 MenuTab tab);
// How many of `visibleCount` items the row shows itself; the rest go to "More options".
int inlineItemCount(double width, int visibleCount);
// 0 below 200, 4 below 300, else 8.
int rowSpacing(double width);
}  // namespace FooterLayout

// The header's button mode at a given list width.
namespace HeaderLayout {

enum class ListStyle { normal, minimal, cards };
// Minimal wins when both stored switches are on.
ListStyle listStyle(bool useMinimalListStyle, bool useCardBasedLayout);
struct ListStyleSwitches {
  bool useMinimalListStyle;
  bool useCardBasedLayout;
};
// Normal -> minimal -> cards -> normal; both on goes to cards.
ListStyleSwitches cycledListStyle(bool useMinimalListStyle, bool useCardBasedLayout);
// The toggle's symbol, its rotation in degrees and its tooltip for the current style.
QString listStyleSymbol(ListStyle style);
int listStyleSymbolRotation(ListStyle style);
QString listStyleToolTip(ListStyle style);

struct ButtonRow {
  // The list-style toggle and "More options" in their stored relative order.
  QList<HeaderItemId> orderedItems;
  bool showAutoHideLock = false;
  int itemSpacing = 12;    // between the items of the row
  int outerSpacing = 10;   // between the magnifier and the row
  int smallIconSize = 14;  // the list-style toggle and the pin
};
ButtonRow buttonRow(const QList<HeaderItemId>& order, double width, bool showListStyleToggle,
                    bool showOverflowMenu, bool unifiedPinButton);

// The arrow edge of the header's popovers: bottom only for the stored dock text "bottom".
PopoverPlacement::ArrowEdge popoverArrowEdge(const QString& storedDockPosition);

}  // namespace HeaderLayout
