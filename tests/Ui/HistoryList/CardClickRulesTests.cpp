// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Ui/HistoryList/CardClicks.h"

// Checks the functions that turn the two click settings, passed as strings, into the gestures a
// card listens for, the router's waiting rule and the action a click leads to. They are called
// directly, with no widget or event involved.
TEST(CardClickRules, GesturesDeferralAndRoutes) {
  using namespace CardClicks;
  struct Row {
    const char* single;
    const char* doubleClick;
    Gestures gestures;
    bool defer;
  };
  // "select" runs beside an enabled double click; any other single action excludes it. An unknown
  // single action behaves like "copy", and an unknown double action like "disabled".
  const QList<Row> rows{
      {"select", "disabled", Gestures::singleOnly, false},
      {"select", "copy", Gestures::singleBesideDouble, false},
      {"select", "paste", Gestures::singleBesideDouble, false},
      {"copy", "disabled", Gestures::singleOnly, false},
      {"copy", "copy", Gestures::exclusive, true},
      {"copy", "paste", Gestures::exclusive, false},
      {"paste", "disabled", Gestures::singleOnly, false},
      {"paste", "copy", Gestures::exclusive, true},
      {"paste", "paste", Gestures::exclusive, true},
      {"other", "copy", Gestures::exclusive, true},
      {"other", "paste", Gestures::exclusive, false},
      {"copy", "sometimes", Gestures::singleOnly, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(gestures(row.single, row.doubleClick, false, false), row.gestures)
        << row.single << " " << row.doubleClick;
    EXPECT_EQ(deferSingleClickForDoubleClick(row.single, row.doubleClick), row.defer)
        << row.single << " " << row.doubleClick;
    // Either flag alone switches off all gestures, whatever the two settings say.
    EXPECT_EQ(gestures(row.single, row.doubleClick, true, false), Gestures::none);
    EXPECT_EQ(gestures(row.single, row.doubleClick, false, true), Gestures::none);
  }
  // A card that is not dragged waits in every exclusive case; a dragged one as its drag
  // source defers.
  EXPECT_TRUE(routerSettings("copy", "paste", false, 400).singleWaitsForDouble);
  EXPECT_FALSE(routerSettings("copy", "paste", true, 400).singleWaitsForDouble);
  EXPECT_FALSE(routerSettings("copy", "disabled", true, 400).doubleClickEnabled);
  // Selecting runs beside the double click, so it has nothing to wait for.
  EXPECT_FALSE(routerSettings("select", "copy", true, 400).singleWaitsForDouble);

  EXPECT_EQ(singleRoute("select", Qt::NoModifier), SingleRoute::select);
  EXPECT_EQ(singleRoute("select", Qt::ShiftModifier), SingleRoute::tap);
  EXPECT_EQ(singleRoute("select", Qt::ControlModifier), SingleRoute::tap);
  // Shift and Control turn a select into a tap; Alt does not.
  EXPECT_EQ(singleRoute("select", Qt::AltModifier), SingleRoute::select);
  EXPECT_EQ(singleRoute("copy", Qt::NoModifier), SingleRoute::tap);
  EXPECT_EQ(doubleRoute("paste"), DoubleRoute::copyThenPaste);
  EXPECT_EQ(doubleRoute("copy"), DoubleRoute::copy);
  EXPECT_EQ(doubleRoute("sometimes"), DoubleRoute::ignored);

  const QUuid id("{0a1b2c3d-0000-4000-8000-000000000000}");
  // The id is cut to its first eight digits in upper case, the milliseconds are padded from 67 to
  // 067, and the unknown action "none" is written as "disabled".
  EXPECT_EQ(doubleClickTraceLine(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 67)), id, "none",
                                 QStringLiteral("a↵b")),
            QStringLiteral("[03:04:05.067] DOUBLE item=0A1B2C3D action=disabled preview=\"a↵b\""));
}
