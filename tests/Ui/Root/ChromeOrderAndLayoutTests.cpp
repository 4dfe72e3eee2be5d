// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Ui/Root/ChromeItemOrder.h"
#include "Ui/Root/ChromeLayout.h"

namespace {

using H = HeaderItemId;
using F = FooterItemId;

// Builds the stored value as a QByteArray, the type that the order loaders decode. The same text
// wrapped in a QString counts as a wrong type, which the "a string instead of data" rows below
// rely on.
QByteArray json(const char* text) { return QByteArray(text); }

}  // namespace

// Two outcomes are told apart. A value that cannot be decoded in full, even because of one unknown
// name, yields the default order. A decodable array is repaired instead: historySnippetsTabs goes
// to the front, studioView and collections are dropped, and whichever of listStyleToggle,
// overflowMenu and settings is missing is appended in that order. So ["settings"] loads as tabs,
// settings, listStyleToggle, overflowMenu.
TEST(ChromeItemOrder, StoredHeaderOrdersAreRepairedOrIgnored) {
  // Spelled out rather than taken from HeaderItems::defaultOrder(), so a change to the built-in
  // order fails here. It holds studioView and collections, which is why an empty array does not
  // load as the defaults.
  const QList<H> defaults = {H::historySnippetsTabs, H::listStyleToggle, H::studioView,
                             H::collections,         H::overflowMenu,    H::settings};
  struct Row {
    const char* name;
    // An invalid QVariant means that the key is not written at all.
    QVariant stored;
    QList<H> loaded;
  };
  const Row rows[] = {
      {"no key", QVariant(), defaults},
      {"empty array", json("[]"),
       {H::historySnippetsTabs, H::listStyleToggle, H::overflowMenu, H::settings}},
      {"settings only", json("[\"settings\"]"),
       {H::historySnippetsTabs, H::settings, H::listStyleToggle, H::overflowMenu}},
      {"fixed items dropped", json("[\"studioView\",\"overflowMenu\",\"historySnippetsTabs\","
                                   "\"collections\",\"settings\"]"),
       {H::historySnippetsTabs, H::overflowMenu, H::settings, H::listStyleToggle}},
      {"repeats kept", json("[\"settings\",\"settings\"]"),
       {H::historySnippetsTabs, H::settings, H::settings, H::listStyleToggle, H::overflowMenu}},
      {"one unknown value", json("[\"settings\",\"Settings\"]"), defaults},
      {"a number element", json("[\"settings\",3]"), defaults},
      {"not an array", json("{\"settings\":1}"), defaults},
      {"malformed", json("[\"settings\""), defaults},
      {"a string instead of data", QVariant(QString("[\"settings\"]")), defaults},
      {"a number instead of data", QVariant(qint64(4)), defaults},
  };
  for (const Row& row : rows) {
    // A new store for each row keeps one row's order from being read by the next.
    UserDefaults store(std::make_unique<MemoryDefaultsStorage>());
    if (row.stored.isValid()) store.set("headerIconOrder", row.stored);
    EXPECT_EQ(HeaderItems::loadOrder(store), row.loaded) << row.name;
  }
}

// The footer has no fixed items, so a decodable array only gets its missing items appended, in the
// order of all(). Repeats survive: vault twice plus the seven other items loads as nine entries.
// An empty array therefore equals the defaults, unlike in the header.
TEST(ChromeItemOrder, StoredFooterOrdersAreRepairedOrIgnored) {
  struct Row {
    const char* name;
    QVariant stored;
    QList<F> loaded;
  };
  const QList<F> defaults = FooterItems::all();
  const Row rows[] = {
      {"no key", QVariant(), defaults},
      {"empty array", json("[]"), defaults},
      {"quit and vault first", json("[\"quit\",\"vault\"]"),
       {F::quit, F::vault, F::pausePlay, F::cloudSync, F::categoryFilter, F::boards,
        F::screenCapture, F::clearHistory}},
      {"vault twice", json("[\"vault\",\"vault\"]"),
       {F::vault, F::vault, F::pausePlay, F::cloudSync, F::categoryFilter, F::boards,
        F::screenCapture, F::clearHistory, F::quit}},
      {"one unknown value", json("[\"quit\",\"trash\"]"), defaults},
      {"a string instead of data", QVariant(QString("[\"quit\"]")), defaults},
  };
  for (const Row& row : rows) {
    UserDefaults store(std::make_unique<MemoryDefaultsStorage>());
    if (row.stored.isValid()) store.set("footerIconOrder", row.stored);
    EXPECT_EQ(FooterItems::loadOrder(store), row.loaded) << row.name;
  }
}

// The observers load the order from inside the notification, so they see the new value only if it
// was written before the notification was posted. The size checks right after each save also
// require delivery before saveOrder returns.
TEST(ChromeItemOrder, SavingStoresCompactJsonAndNotifiesAfterTheValueIsReadable) {
  UserDefaults store(std::make_unique<MemoryDefaultsStorage>());
  // Ties both observers to one object, so that a single removeObservers call takes them off.
  QObject context;
  QList<QList<H>> seenHeader;
  QList<QList<F>> seenFooter;
  NotificationCenter::defaultCenter().addObserver(
      "headerIconOrderDidChange", &context,
      [&](const Notification&) { seenHeader << HeaderItems::loadOrder(store); });
  NotificationCenter::defaultCenter().addObserver(
      "footerIconOrderDidChange", &context,
      [&](const Notification&) { seenFooter << FooterItems::loadOrder(store); });

  HeaderItems::saveOrder(store, {H::settings, H::historySnippetsTabs, H::listStyleToggle});
  // The fixed tabs item is left out of the stored bytes, and overflowMenu, absent from the saved
  // list, is not added. Loading supplies both, so two stored names become four items.
  EXPECT_EQ(store.dataValue("headerIconOrder"), json("[\"settings\",\"listStyleToggle\"]"));
  ASSERT_EQ(seenHeader.size(), 1);
  EXPECT_EQ(seenHeader[0],
            QList<H>({H::historySnippetsTabs, H::settings, H::listStyleToggle, H::overflowMenu}));

  FooterItems::saveOrder(store, {F::quit});
  EXPECT_EQ(store.dataValue("footerIconOrder"), json("[\"quit\"]"));
  ASSERT_EQ(seenFooter.size(), 1);
  EXPECT_EQ(seenFooter[0].first(), F::quit);

  // Resetting removes the key instead of writing the defaults, and it notifies as saving does. The
  // observers already load the default order, so the key must be gone before the notification is
  // posted.
  HeaderItems::resetOrder(store);
  FooterItems::resetOrder(store);
  EXPECT_FALSE(store.hasStoredValue("headerIconOrder"));
  EXPECT_EQ(seenHeader.size(), 2);
  EXPECT_EQ(seenHeader[1], HeaderItems::defaultOrder());
  EXPECT_EQ(seenFooter.last(), FooterItems::defaultOrder());
  // The callbacks hold references to locals of this test, so they must not stay registered after
  // it ends.
  NotificationCenter::defaultCenter().removeObservers(&context);

  // Raw values round-trip and are case-sensitive.
  for (H item : HeaderItems::all()) EXPECT_EQ(HeaderItems::fromRawValue(HeaderItems::rawValue(item)), item);
  for (F item : FooterItems::all()) EXPECT_EQ(FooterItems::fromRawValue(FooterItems::rawValue(item)), item);
  EXPECT_EQ(FooterItems::fromRawValue("Quit"), std::nullopt);
  // The display name is separate from the raw value that is stored.
  EXPECT_EQ(HeaderItems::displayName(H::overflowMenu), "More Options");
}

// The counts fit a slot of 40 per item. If every visible item has a slot, all are inline: 80 holds
// 2 and 320 holds 8. Otherwise one whole slot is given up: 250 holds 6 and shows 5, 199.9 holds 4
// and shows 3. The result never drops below 1 in these rows, even at width 0.
TEST(FooterLayout, FittingAtTheBoundaryWidths) {
  struct Row {
    double width;
    int visible;
    int inlineCount;
    int spacing;
  };
  for (const Row& row : {Row{400, 8, 8, 8}, Row{250, 8, 5, 4}, Row{60, 3, 1, 0},
                         Row{39, 1, 1, 0}, Row{0, 2, 1, 0}, Row{80, 2, 2, 0}, Row{79, 2, 1, 0},
                         Row{200, 5, 5, 4}, Row{199.9, 5, 3, 0}, Row{300, 8, 6, 8},
                         Row{299, 8, 6, 4}, Row{320, 8, 8, 8}}) {
    EXPECT_EQ(FooterLayout::inlineItemCount(row.width, row.visible), row.inlineCount)
        << row.width << " " << row.visible;
    // Spacing depends on the width alone: 0 below 200, 4 from 200, 8 from 300.
    EXPECT_EQ(FooterLayout::rowSpacing(row.width), row.spacing) << row.width;
  }
}

// An item shows when both its switch and the tab allow it. With default switches the history tab
// has everything but screenCapture, while the snippets tab admits just cloudSync and
// screenCapture.
TEST(FooterLayout, VisibilityByTabAndSwitches) {
  FooterSwitches switches;
  EXPECT_EQ(FooterLayout::visibleItems(FooterItems::all(), switches, MenuTab::history),
            QList<F>({F::pausePlay, F::cloudSync, F::categoryFilter, F::vault, F::boards,
                      F::clearHistory, F::quit}));
  EXPECT_EQ(FooterLayout::visibleItems(FooterItems::all(), switches, MenuTab::snippets),
            QList<F>({F::cloudSync}));
  // Flipping both switches that matter on the snippets tab swaps its single item.
  switches.showScreenCapture = true;
  switches.cloudSyncEnabled = false;
  EXPECT_EQ(FooterLayout::visibleItems(FooterItems::all(), switches, MenuTab::snippets),
            QList<F>({F::screenCapture}));

  UserDefaults store(std::make_unique<MemoryDefaultsStorage>());
  EXPECT_TRUE(FooterSwitches::read(store).cloudSyncEnabled) << "a missing key counts as on";
  EXPECT_FALSE(FooterSwitches::read(store).showScreenCapture);
  // The stored key is not spelled like the field it feeds, cloudSyncEnabled.
  store.set("isCloudKitSyncEnabled", false);
  store.set("showQuitButtonInFooter", false);
  const FooterSwitches read = FooterSwitches::read(store);
  EXPECT_FALSE(read.cloudSyncEnabled);
  EXPECT_FALSE(read.showQuit);
  // Its key was never written, so it keeps its default while the other two change.
  EXPECT_TRUE(read.showVault);
}

// Pairs of neighbouring widths pin each limit and its side. The list style toggle needs more than
// 260 and the lock more than 200, so both are absent at exactly those widths. The wider spacing of
// 12 and the icon size of 14 already apply at 320. The lock does not appear in the rows with
// unifiedPin set, whatever the width.
TEST(HeaderLayout, ThresholdsOfTheButtonRow) {
  const QList<H> order = HeaderItems::defaultOrder();
  struct Row {
    double width;
    bool unifiedPin;
    QList<H> items;
    bool lock;
    int itemSpacing;
    int outerSpacing;
    int iconSize;
  };
  const Row rows[] = {
      {260, false, {H::overflowMenu}, true, 8, 10, 12},
      {261, false, {H::listStyleToggle, H::overflowMenu}, true, 8, 10, 12},
      {200, false, {H::overflowMenu}, false, 6, 10, 12},
      {201, false, {H::overflowMenu}, true, 6, 10, 12},
      {179, true, {H::overflowMenu}, false, 6, 6, 12},
      {0, false, {}, false, 6, 6, 12},
      {320, true, {H::listStyleToggle, H::overflowMenu}, false, 12, 10, 14},
      {319, true, {H::listStyleToggle, H::overflowMenu}, false, 8, 10, 12},
  };
  for (const Row& row : rows) {
    const HeaderLayout::ButtonRow r =
        HeaderLayout::buttonRow(order, row.width, true, true, row.unifiedPin);
    EXPECT_EQ(r.orderedItems, row.items) << row.width;
    EXPECT_EQ(r.showAutoHideLock, row.lock) << row.width;
    EXPECT_EQ(r.itemSpacing, row.itemSpacing) << row.width;
    EXPECT_EQ(r.outerSpacing, row.outerSpacing) << row.width;
    EXPECT_EQ(r.smallIconSize, row.iconSize) << row.width;
  }
  // The stored order decides which of the two comes first; switched off items stay away.
  EXPECT_EQ(HeaderLayout::buttonRow({H::historySnippetsTabs, H::overflowMenu, H::settings,
                                     H::listStyleToggle},
                                    400, true, true, true)
                .orderedItems,
            QList<H>({H::overflowMenu, H::listStyleToggle}));
  // With the third argument off, the list style toggle is left out although 400 is wide enough for
  // it.
  EXPECT_EQ(HeaderLayout::buttonRow(order, 400, false, true, true).orderedItems,
            QList<H>({H::overflowMenu}));
  EXPECT_EQ(HeaderLayout::popoverArrowEdge("bottom"), PopoverPlacement::ArrowEdge::bottom);
  // The edge name is matched case-sensitively, and a name that does not match falls back to top.
  EXPECT_EQ(HeaderLayout::popoverArrowEdge("Bottom"), PopoverPlacement::ArrowEdge::top);
}

// The style is held as two flags, and each step's result is fed into the next. Three steps must
// visit three different symbols and end with both flags off, as at the start.
TEST(HeaderLayout, ListStyleCycle) {
  using S = HeaderLayout::ListStyle;
  bool minimal = false, cards = false;
  QStringList symbols;
  for (int i = 0; i < 3; ++i) {
    const auto next = HeaderLayout::cycledListStyle(minimal, cards);
    minimal = next.useMinimalListStyle;
    cards = next.useCardBasedLayout;
    // The symbol is read after the step, so the starting style's "list.bullet" comes last.
    symbols << HeaderLayout::listStyleSymbol(HeaderLayout::listStyle(minimal, cards));
  }
  EXPECT_EQ(symbols,
            QStringList({"sidebar.squares.leading", "list.bullet.rectangle", "list.bullet"}));
  EXPECT_FALSE(minimal || cards);
  // Both flags on at once is accepted as input too, and the next step from there gives cards.
  const auto fromBoth = HeaderLayout::cycledListStyle(true, true);
  EXPECT_EQ(HeaderLayout::listStyle(fromBoth.useMinimalListStyle, fromBoth.useCardBasedLayout),
            S::cards);
  EXPECT_EQ(HeaderLayout::listStyleSymbolRotation(S::minimal), 90);
}
