// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QtConcurrent>

#include "Ui/Kit/AppTheme.h"
#include "Ui/Kit/ThemeColors.h"

namespace {

// Compares theme names, palettes and icon colours with literal values, so that a changed colour,
// raw name or case order fails a test. Expected colours are built here from components between 0
// and 1, opaque unless an alpha is given, and are compared exactly. Palettes come from
// ThemeColors::forTheme(), which takes a theme and the desktop's scheme; several tests pass a
// scheme that does not match the theme, to show that a fixed palette ignores it. Icon colours are
// then asked of a finished palette by name.
QColor rgb(double r, double g, double b, double a = 1) { return QColor::fromRgbF(r, g, b, a); }

}  // namespace

TEST(AppTheme, RawValuesRoundTripExactlyAndThePickerLeavesOutThreeThemes) {
  // The order matters as well as the spelling: position i must hold the theme whose enum value is
  // i, so a new case has to be added at the same place in both.
  const QStringList raw = {"Clear",      "Light",      "Dark",    "System",   "Candy Shop",
                           "Glass",      "Frosted Glass", "Blueberry", "Strawberry", "Aqua",
                           "iOS App",    "Lava Lamp",  "Crayon Box", "Campfire"};
  ASSERT_EQ(AppThemes::allCases().size(), 14);
  for (int i = 0; i < 14; ++i) {
    const AppTheme theme = AppThemes::allCases().at(i);
    EXPECT_EQ(int(theme), i);
    EXPECT_EQ(AppThemes::rawValue(theme), raw.at(i));
    EXPECT_EQ(AppThemes::fromRawValue(raw.at(i)), theme);
  }
  // The lookup is exact: other case, the enum's own spelling, a space at either end and an empty
  // name all give no theme.
  for (const char* wrong : {"candy shop", "candyShop", "Candy Shop ", "", " Dark", "dark"})
    EXPECT_FALSE(AppThemes::fromRawValue(QString::fromLatin1(wrong))) << wrong;

  const QList<AppTheme> picker = AppThemes::selectableCases();
  // 14 themes less the three hidden ones.
  ASSERT_EQ(picker.size(), 11);
  // Blueberry comes right after candyShop because glass and frostedGlass, which stand between them
  // in the enum, are left out.
  EXPECT_EQ(picker.mid(0, 6),
            (QList<AppTheme>{AppTheme::clear, AppTheme::light, AppTheme::dark, AppTheme::system,
                             AppTheme::candyShop, AppTheme::blueberry}));
  // Campfire is the last enum case but is hidden, so the picker ends one case earlier.
  EXPECT_EQ(picker.last(), AppTheme::crayonBox);
  for (AppTheme hidden : {AppTheme::glass, AppTheme::frostedGlass, AppTheme::campfire})
    EXPECT_FALSE(picker.contains(hidden));

  EXPECT_EQ(AppThemes::localizationKey(AppTheme::candyShop), "theme.candy_shop");
  EXPECT_EQ(AppThemes::localizationKey(AppTheme::iosApp), "theme.ios_app");
  // A name that came out as its bare key, with no text found for it, would fail here.
  for (AppTheme theme : AppThemes::allCases())
    EXPECT_NE(AppThemes::displayName(theme), AppThemes::localizationKey(theme));
}

TEST(ThemeColors, FixedPalettesHoldTheirRoles) {
  // Dark is asked for with a light desktop on purpose: the palette must come out dark all the
  // same.
  const ThemeColors dark = ThemeColors::forTheme(AppTheme::dark, ColorScheme::light);
  // Clear has no colours of its own; it shares every role with dark.
  EXPECT_EQ(ThemeColors::forTheme(AppTheme::clear, ColorScheme::light), dark);
  EXPECT_EQ(dark.text, rgb(0.95, 0.95, 0.95));
  EXPECT_EQ(dark.hoverBackground, rgb(0.25, 0.25, 0.25, 0.3));
  EXPECT_EQ(dark.background.alpha(), 0);

  // `rows` and `borders` are the expected lengths of the alternating row and border colour lists,
  // where 0 means the palette has none. An empty contentText means the palette sets no separate
  // colour for content.
  struct Row {
    AppTheme theme;
    QColor background, secondaryBackground, accent, divider, selectedBackground;
    std::optional<QColor> contentText;
    int rows, borders;
  };
  // Four zeros stand for a fully transparent background; only candyShop, glass and frostedGlass
  // fill theirs. QColor compares the colour channels even at alpha 0, so transparent white would
  // not match. In crayonBox the two lists differ in length, 6 rows and 7 borders.
  const Row rows[] = {
      {AppTheme::light, QColor::fromRgbF(0, 0, 0, 0), QColor::fromRgbF(0, 0, 0, 0),
       rgb(0, 0.48, 1), rgb(0.8, 0.8, 0.8), rgb(0, 0.48, 1, 0.2), std::nullopt, 0, 0},
      {AppTheme::candyShop, rgb(1, 0.92, 0.98), rgb(1, 0.85, 0.95), rgb(0.95, 0.2, 0.6),
       rgb(1, 0.2, 0.8), rgb(1, 0.3, 0.7, 0.5), std::nullopt, 12, 12},
      {AppTheme::glass, rgb(1, 1, 1, 0.01), rgb(0.98, 0.98, 0.98, 0.05), rgb(0, 0.478, 1),
       rgb(0.5, 0.5, 0.5, 0.15), rgb(0, 0.478, 1, 0.08), rgb(0.05, 0.05, 0.05), 3, 3},
      {AppTheme::frostedGlass, rgb(1, 1, 1, 0.01), rgb(1, 1, 1, 0.01), rgb(0, 0.478, 1),
       rgb(0, 0, 0, 0.15), rgb(0, 0.478, 1, 0.2), rgb(0.1, 0.1, 0.1), 4, 3},
      {AppTheme::blueberry, QColor::fromRgbF(0, 0, 0, 0), QColor::fromRgbF(0, 0, 0, 0),
       rgb(0.2, 0.6, 1), rgb(0.3, 0.5, 0.8), rgb(0.2, 0.6, 1, 0.4), rgb(0.96, 0.96, 0.96), 6, 6},
      {AppTheme::aqua, QColor::fromRgbF(0, 0, 0, 0), QColor::fromRgbF(0, 0, 0, 0), rgb(0, 0.9, 1),
       rgb(0.2, 0.6, 0.8, 0.4), rgb(0, 0.9, 1, 0.25), rgb(0.95, 0.95, 0.95), 6, 6},
      {AppTheme::crayonBox, QColor::fromRgbF(0, 0, 0, 0), QColor::fromRgbF(0, 0, 0, 0),
       rgb(1, 0.8, 0), rgb(1, 1, 1, 0.3), rgb(1, 1, 1, 0.3), rgb(1, 1, 1), 6, 7},
      {AppTheme::campfire, QColor::fromRgbF(0, 0, 0, 0), QColor::fromRgbF(0, 0, 0, 0),
       rgb(1, 0.6, 0.2), rgb(0.8, 0.4, 0.2, 0.3), rgb(1, 0.6, 0.2, 0.25), rgb(0.95, 0.95, 0.95),
       6, 6},
  };
  for (const Row& row : rows) {
    const ThemeColors c = ThemeColors::forTheme(row.theme, ColorScheme::dark);
    const QString name = AppThemes::rawValue(row.theme);
    EXPECT_EQ(c.background, row.background) << name.toStdString();
    EXPECT_EQ(c.secondaryBackground, row.secondaryBackground) << name.toStdString();
    EXPECT_EQ(c.accent, row.accent) << name.toStdString();
    EXPECT_EQ(c.divider, row.divider) << name.toStdString();
    EXPECT_EQ(c.selectedBackground, row.selectedBackground) << name.toStdString();
    EXPECT_EQ(c.contentText, row.contentText) << name.toStdString();
    EXPECT_EQ(c.alternatingRowColors.size(), row.rows) << name.toStdString();
    EXPECT_EQ(c.borderColors.size(), row.borders) << name.toStdString();
  }
  const ThemeColors crayon = ThemeColors::forTheme(AppTheme::crayonBox, ColorScheme::dark);
  // The table checks only the lengths of the lists, so one entry of each kind is pinned here to
  // catch a changed order or value.
  EXPECT_EQ(crayon.borderColors.last(), rgb(0.6, 0, 1));
  EXPECT_EQ(ThemeColors::forTheme(AppTheme::aqua, ColorScheme::dark).alternatingRowColors.at(3),
            rgb(0.12, 0.38, 0.54, 0.7));
}

TEST(ThemeColors, OnlyTheSystemPaletteFollowsTheDesktopAppearance) {
  const ThemeColors lightDesk = ThemeColors::forTheme(AppTheme::system, ColorScheme::light);
  const ThemeColors darkDesk = ThemeColors::forTheme(AppTheme::system, ColorScheme::dark);
  EXPECT_NE(lightDesk.divider, darkDesk.divider);
  EXPECT_NE(lightDesk.text, darkDesk.text);
  // Text contrasts with the desktop: dark on a light one, light on a dark one.
  EXPECT_LT(lightDesk.text.lightnessF(), 0.5);
  EXPECT_GT(darkDesk.text.lightnessF(), 0.5);
  EXPECT_EQ(lightDesk.scrollbarThumb, rgb(0.5, 0.5, 0.5, 0.15));
  // The contrast to the system theme: light gives one palette whatever the desktop shows.
  EXPECT_EQ(ThemeColors::forTheme(AppTheme::light, ColorScheme::light),
            ThemeColors::forTheme(AppTheme::light, ColorScheme::dark));
}

TEST(ThemeColors, PalettesBuiltFromSeveralThreadsAreOne) {
  // No other test in this file builds the lavaLamp palette, so here it is first asked for by pool
  // threads, up to eight at once.
  QList<QFuture<ThemeColors>> futures;
  for (int i = 0; i < 8; ++i)
    futures << QtConcurrent::run(
        [] { return ThemeColors::forTheme(AppTheme::lavaLamp, ColorScheme::dark); });
  // result() waits for its task to finish. The tasks pass dark and the comparison passes light,
  // which must make no difference for a fixed palette.
  for (auto& future : futures)
    EXPECT_EQ(future.result(), ThemeColors::forTheme(AppTheme::lavaLamp, ColorScheme::light));
}

TEST(ThemeColors, IconColoursByNameAndTheme) {
  const ThemeColors glass = ThemeColors::forTheme(AppTheme::glass, ColorScheme::light);
  const ThemeColors frosted = ThemeColors::forTheme(AppTheme::frostedGlass, ColorScheme::light);
  struct Row {
    // Each level is used for red, green and blue alike, so the expected icon colours are opaque
    // greys.
    const char* name;
    double glassLevel, frostedLevel;
  };
  // The two glass themes differ only for the history tab, 0.3 against 0.35. The "-inactive" ending
  // does not fade an icon here: its grey is opaque like the others.
  for (const Row& row : {Row{"trash-icon", 0.2, 0.2}, Row{"tab-history-inactive", 0.3, 0.35},
                         Row{"tab-snippets", 0.15, 0.15}, Row{"settings-gear", 0.25, 0.25},
                         Row{"resize-handle-2", 0.4, 0.4},
                         Row{"resize-handle-3-inactive", 0.6, 0.6}}) {
    const QString name = QString::fromLatin1(row.name);
    EXPECT_EQ(glass.iconColor(name, AppTheme::glass), rgb(row.glassLevel, row.glassLevel,
                                                          row.glassLevel))
        << row.name;
    EXPECT_EQ(frosted.iconColor(name, AppTheme::frostedGlass),
              rgb(row.frostedLevel, row.frostedLevel, row.frostedLevel))
        << row.name;
  }
  // "tab-History" is not "tab-history": it falls to the general rule (a border colour).
  EXPECT_TRUE(glass.borderColors.contains(glass.iconColor("tab-History", AppTheme::glass)));

  const ThemeColors dark = ThemeColors::forTheme(AppTheme::dark, ColorScheme::dark);
  // A copy, so that dark.text keeps its full alpha for the trash icon check below.
  QColor inactive = dark.text;
  inactive.setAlphaF(0.85);
  // Outside the glass themes an inactive icon is the text colour at alpha 0.85 instead of a grey
  // of its own.
  EXPECT_EQ(dark.iconColor("tab-snippets-inactive", AppTheme::dark), inactive);
  EXPECT_EQ(dark.iconColor("trash-icon", AppTheme::dark), dark.text);

  // A palette with border colours picks one by a hash that is the same in every run.
  const ThemeColors candy = ThemeColors::forTheme(AppTheme::candyShop, ColorScheme::light);
  const QColor border = candy.iconColor("main-border", AppTheme::candyShop);
  // The candyShop palette has 12 border colours, so the remainder is a valid index from 0 to 11.
  // It is taken before the cast to int, because a 64-bit hash would not fit and could turn
  // negative.
  EXPECT_EQ(border, candy.borderColors.at(int(ThemeColors::stableHash("main-border") % 12)));
  // Fixed results pin the hash itself. The border check above calls the same function on both
  // sides, so it would still pass if the algorithm changed and icons took new colours.
  EXPECT_EQ(ThemeColors::stableHash(""), 14695981039346656037ull);
  EXPECT_EQ(ThemeColors::stableHash("a"), 0xaf63dc4c8601ec8cull);
}
