// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QSet>

#include "Items/CardTitleBarStyle.h"
#include "Items/DockPosition.h"

// Pins down the text form of the two value types and how text is read back. DockPosition has two
// readers: fromRawValue takes exact raw values and otherwise gives an empty optional, while the
// constructor from a string always settles on a position. matchesStoredValue is then checked
// against stored strings, with looser results for floating than for left or popover.
TEST(DockPosition, RawValuesAndExactReading) {
  QStringList raws;
  for (DockPosition position : DockPosition::allCases()) raws << position.rawValue();
  EXPECT_EQ(raws, QStringList({"popover", "left", "right", "top", "bottom", "none"}));
  for (DockPosition position : DockPosition::allCases()) {
    // An empty optional never equals a position, so a raw value that fails to read back fails here
    // too.
    EXPECT_EQ(DockPosition::fromRawValue(position.rawValue()), position);
  }
  EXPECT_FALSE(DockPosition::fromRawValue("Left").has_value());
  EXPECT_FALSE(DockPosition::fromRawValue("detached").has_value());
  // The floating case is written as "none", so its own name is not a raw value.
  EXPECT_FALSE(DockPosition::fromRawValue("floating").has_value());
}

TEST(DockPosition, TolerantReading) {
  // "none" and the alias "detached" both give floating; empty, wrongly cased and unknown strings
  // fall back to popover.
  const std::vector<std::pair<QString, DockPosition>> cases = {
      {"left", DockPosition::left},       {"right", DockPosition::right},
      {"top", DockPosition::top},         {"bottom", DockPosition::bottom},
      {"none", DockPosition::floating},   {"detached", DockPosition::floating},
      {"popover", DockPosition::popover}, {"", DockPosition::popover},
      {"Left", DockPosition::popover},    {"floating", DockPosition::popover},
  };
  for (const auto& [stored, expected] : cases) {
    EXPECT_EQ(DockPosition(stored), expected) << stored.toStdString();
  }
  // Reading an alias and writing it again normalises it: "detached" goes in, "none" comes out.
  EXPECT_EQ(DockPosition(QStringLiteral("detached")).rawValue(), QStringLiteral("none"));
}

TEST(DockPosition, MatchesStoredValue) {
  const DockPosition floating = DockPosition::floating;
  // Floating also matches "popover" and whatever falls back to it, such as "sideways", but not a
  // real edge like "left".
  for (const char* stored : {"none", "detached", "popover", "sideways", ""}) {
    EXPECT_TRUE(floating.matchesStoredValue(stored)) << stored;
  }
  EXPECT_FALSE(floating.matchesStoredValue("left"));
  EXPECT_TRUE(DockPosition(DockPosition::left).matchesStoredValue("left"));
  EXPECT_FALSE(DockPosition(DockPosition::left).matchesStoredValue("Left"));
  EXPECT_TRUE(DockPosition(DockPosition::popover).matchesStoredValue("unknown"));
  // The leniency runs one way: floating matches "popover", yet popover does not match "none".
  EXPECT_FALSE(DockPosition(DockPosition::popover).matchesStoredValue("none"));
}

TEST(DockPosition, HorizontalEdgesAndHashing) {
  QSet<DockPosition> horizontal;
  for (DockPosition position : DockPosition::allCases()) {
    if (position.isHorizontalEdge()) horizontal.insert(position);
  }
  // Set equality ignores insertion order, so this checks membership and the hash, not the order of
  // allCases.
  EXPECT_EQ(horizontal, QSet<DockPosition>({DockPosition::top, DockPosition::bottom}));
}

TEST(CardTitleBarStyle, RawValuesAndLabels) {
  QStringList raws;
  for (CardTitleBarStyle style : CardTitleBarStyle::allCases()) {
    raws << style.rawValue();
    EXPECT_EQ(CardTitleBarStyle::fromRawValue(style.rawValue()), style);
    EXPECT_EQ(style.labelKey(), "settings.preview.titlebar.style." + style.rawValue());
    EXPECT_FALSE(style.displayName().isEmpty());
    EXPECT_NE(style.displayName(), style.labelKey()) << "the string table holds the label";
  }
  // This list is ordered, so reordering allCases fails here even when each style still reads back.
  EXPECT_EQ(raws, QStringList({"minimal", "polished", "appTint"}));
  EXPECT_FALSE(CardTitleBarStyle::fromRawValue("apptint").has_value());
}
