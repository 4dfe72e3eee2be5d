// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/ChromeLayout.h"

#include <QCoreApplication>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"

// Turns stored settings, item orders and a width into what the footer and header bars show,
// without touching a widget. FooterSwitches::read() takes a snapshot of the switches,
// visibleItems() filters an order by that snapshot and the tab, and inlineItemCount() says how
// many of the rest fit in the row. The header side maps the two stored style switches to one style
// and its symbol, and picks buttons and spacings by width. Apart from the snapshot, results depend
// on the arguments alone.
FooterSwitches FooterSwitches::read(const UserDefaults& defaults) {
  FooterSwitches s;
  s.showPausePlay = Settings::showPausePlayInFooter.get(defaults);
  s.showCloudStatus = Settings::showSyncStatusInFooter.get(defaults);
  s.showCategoryFilter = Settings::showCategoryFilterInFooter.get(defaults);
  s.showVault = Settings::showVaultButtonInFooter.get(defaults);
  s.showBoards = Settings::showClipboardBoardsButtonInFooter.get(defaults);
  s.showScreenCapture = Settings::showScreenCaptureButtonInFooter.get(defaults);
  s.showClearHistory = Settings::showClearHistoryInFooter.get(defaults);
  s.showQuit = Settings::showQuitButtonInFooter.get(defaults);
  s.cloudSyncEnabled = defaults.isCloudSyncEnabled();
  return s;
}

namespace FooterLayout {

bool isItemVisible(FooterItemId item, const FooterSwitches& s, MenuTab tab) {
  // Cloud sync and screen capture do not ask for the history tab, so they stay when the Snippets
  // tab is up; the other six items go.
  const bool history = tab == MenuTab::history;
  switch (item) {
    case FooterItemId::pausePlay: return s.showPausePlay && history;
    case FooterItemId::cloudSync: return s.cloudSyncEnabled && s.showCloudStatus;
    case FooterItemId::categoryFilter: return s.showCategoryFilter && history;
    case FooterItemId::vault: return s.showVault && history;
    case FooterItemId::boards: return s.showBoards && history;
    case FooterItemId::screenCapture: return s.showScreenCapture;
    case FooterItemId::clearHistory: return s.showClearHistory && history;
    case FooterItemId::quit: return s.showQuit && history;
  }
  return false;
}

QList<FooterItemId> visibleItems(const QList<FooterItemId>& order, const FooterSwitches& switches,
                                 MenuTab tab) {
  QList<FooterItemId> result;
  for (FooterItemId item : order)
    if (isItemVisible(item, switches, tab)) result.append(item);
  return result;
}

int inlineItemCount(double width, int visibleCount) {
  // With 40 points an item, a width of 320 fits 8 of 8 items, so all are shown. At 300 only 7 fit,
  // and one place is kept back for the button that holds the rest, which leaves 6. At 50 nothing
  // would be left, and the result is raised to 1.
  const int fit = int(width / kItemBudget);
  const int rest = int((width - kItemBudget) / kItemBudget);
  if (visibleCount <= fit) return visibleCount;
  return rest > 0 ? rest : 1;
}

int rowSpacing(double width) {
  if (width < 200) return 0;
  if (width < 300) return 4;
  return 8;
}

}  // namespace FooterLayout

namespace HeaderLayout {

ListStyle listStyle(bool useMinimalListStyle, bool useCardBasedLayout) {
  if (useMinimalListStyle) return ListStyle::minimal;
  if (useCardBasedLayout) return ListStyle::cards;
  return ListStyle::normal;
}

ListStyleSwitches cycledListStyle(bool useMinimalListStyle, bool useCardBasedLayout) {
  // Read as a step: both off gives minimal, minimal alone gives cards, cards alone gives both off.
  // With both on, the second value follows the minimal switch, which gives cards, so the two are
  // not both on afterwards.
  return {!useMinimalListStyle && !useCardBasedLayout, useMinimalListStyle};
}

QString listStyleSymbol(ListStyle style) {
  switch (style) {
    case ListStyle::minimal: return QStringLiteral("sidebar.squares.leading");
    case ListStyle::cards: return QStringLiteral("list.bullet.rectangle");
    case ListStyle::normal: return QStringLiteral("list.bullet");
  }
  return {};
}

int listStyleSymbolRotation(ListStyle style) { return style == ListStyle::minimal ? 90 : 0; }

QString listStyleToolTip(ListStyle style) {
  switch (style) {
    case ListStyle::minimal:
      return QCoreApplication::translate("HeaderLayout", "Switch to card view");
    case ListStyle::cards:
      return QCoreApplication::translate("HeaderLayout", "Switch to normal list view");
    case ListStyle::normal:
      return QCoreApplication::translate("HeaderLayout", "Switch to minimal list view");
  }
  return {};
}

ButtonRow buttonRow(const QList<HeaderItemId>& order, double width, bool showListStyleToggle,
                    bool showOverflowMenu, bool unifiedPinButton) {
  ButtonRow row;
  // The order decides only which of the two buttons comes first; other items in it are passed
  // over, and a repeated one is taken once.
  for (HeaderItemId item : order) {
    if (item == HeaderItemId::listStyleToggle && showListStyleToggle && width > 260 &&
        !row.orderedItems.contains(item))
      row.orderedItems.append(item);
    if (item == HeaderItemId::overflowMenu && showOverflowMenu && width > 0 &&
        !row.orderedItems.contains(item))
      row.orderedItems.append(item);
  }
  // Each limit is independent. At 250 points the style toggle is gone, the lock may still show,
  // the items stand 6 apart, the outer spacing is 10 and the small icons are 12. At 260 the item
  // spacing is already 8, but the toggle needs more than 260.
  row.showAutoHideLock = !unifiedPinButton && width > 200;
  row.itemSpacing = width < 260 ? 6 : width < 320 ? 8 : 12;
  row.outerSpacing = width < 180 ? 6 : 10;
  row.smallIconSize = width < 320 ? 12 : 14;
  return row;
}

PopoverPlacement::ArrowEdge popoverArrowEdge(const QString& storedDockPosition) {
  return storedDockPosition == QStringLiteral("bottom") ? PopoverPlacement::ArrowEdge::bottom
                                                        : PopoverPlacement::ArrowEdge::top;
}

}  // namespace HeaderLayout
