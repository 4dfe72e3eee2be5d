// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QMimeData>

#include "Ui/Tray/TrayRules.h"

using namespace TrayRules;

namespace {

// Checks the tray's layout and wording rules as plain functions: fixed values go in, and the
// returned size, style, spacing, message or list of ids is compared. No widget or event loop is
// involved. The two helpers here supply text and image items, since several rules depend on an
// item's kind and not on its content.
ClipboardItemPtr text(const QString& content) { return ClipboardItem::initWithText({}, content); }
ClipboardItemPtr image() {
  // A new QImage has uninitialised pixels, so it is filled before use.
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  return ClipboardItem::initWithImage({}, picture);
}

TEST(TrayRules, CardSidesAtTheExampleHeights) {
  struct Case {
    double height;
    bool card;
    CellSize expected;
  };
  // Card sides are halved, rounded and doubled, so they come out even: 338 leaves 314, half is
  // 157, the side is 314. With 315 the half rounds to 158 and the side is 316, one more than was
  // available.
  const Case cases[] = {
      {100, true, {100, 100}},   // far below the minimum side
      {339, true, {316, 316}},   // 315 available: 157.5 rounds away from zero
      {400, true, {316, 316}},   // capped at 315 available
      {338, true, {314, 314}},
      {337, true, {314, 314}},   // 313 available: 156.5 rounds up to 157
      {200, false, {250, 184}},  // list layout: 250 wide, 200 - 8 - 8 high
  };
  for (const Case& c : cases)
    EXPECT_EQ(cellSize(c.height, c.card), c.expected) << "height " << c.height << " card " << c.card;
  // Adding a half and taking the floor would give -2 here; rounding to even would give 0 for the
  // next value.
  EXPECT_EQ(roundHalfAwayFromZero(-2.5), -3);
  EXPECT_EQ(roundHalfAwayFromZero(0.5), 1);
}

TEST(TrayRules, StyleAndSpacingPrecedence) {
  // Minimal wins the display style, the card layout wins the spacing.
  EXPECT_EQ(listDisplayStyle(true, true), ListDisplayStyle::minimal);
  EXPECT_EQ(listDisplayStyle(true, false), ListDisplayStyle::card);
  EXPECT_EQ(listDisplayStyle(false, false), ListDisplayStyle::normal);
  SpacingSettings s;
  s.showCellBorders = true;
  s.cellBorderWidth = 3;
  // The card layout gives 22 whatever the border width. Without it the width of 3 counts if the
  // last argument is true, else the spacing is 7.5 although borders are on.
  EXPECT_EQ(trayCardSpacing(s, true, true), 22);
  EXPECT_EQ(trayCardSpacing(s, false, true), 3);
  EXPECT_EQ(trayCardSpacing(s, false, false), 7.5);
}

TEST(TrayRules, EmptyStateWording) {
  // An empty history is reported before any search text or board is considered; the last case
  // shows the same for a board.
  EXPECT_EQ(emptyStateMessage({}, true, "abc"), "No copied items yet");
  EXPECT_EQ(emptyStateMessage({image()}, true, "abc"), "No text items in clipboard history");
  EXPECT_EQ(emptyStateMessage({text("x")}, true, "abc"), "No matches found for 'abc'");
  EXPECT_EQ(emptyStateMessage({image()}, false, ""), "No matches found for ''");
  // Nothing typed: an empty board, or tokens that match nothing, quote no empty text.
  EXPECT_EQ(emptyStateMessage({text("x")}, false, "", false, true), "No items on this board yet");
  EXPECT_EQ(emptyStateMessage({text("x")}, false, "", true, true), "No matches found");
  EXPECT_EQ(emptyStateMessage({text("x")}, false, "ab", true, true), "No matches found for 'ab'");
  EXPECT_EQ(emptyStateMessage({}, false, "", false, true), "No copied items yet");
}

TEST(TrayRules, WarmUpLooksAheadOfTheVisibleImages) {
  ClipboardItemList items;
  for (int i = 0; i < 20; ++i) items.append(i == 7 ? text("t") : image());
  const auto ids = [&](std::initializer_list<int> positions) {
    QList<QUuid> result;
    for (int p : positions) result.append(items.at(p)->id());
    return result;
  };
  // With nothing visible the targets start at the front, and a look-ahead of 0 still yields four
  // items.
  EXPECT_EQ(warmUpTargets(items, {}, 0), ids({0, 1, 2, 3}));
  EXPECT_EQ(warmUpTargets(items, {}, 5), ids({0, 1, 2, 3, 4, 5}));
  // Positions 5 to 9, without the text item at 7.
  EXPECT_EQ(warmUpTargets(items, {items.at(5)->id(), items.at(6)->id()}, 3), ids({5, 6, 8, 9}));
  // The range 19 to 22 is cut off at the end of the list.
  EXPECT_EQ(warmUpTargets(items, {items.at(19)->id()}, 3), ids({19}));
}

}  // namespace
