// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "Base/UserDefaults.h"
#include "Items/ClipboardItem.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Ui/HistoryList/RenderingConfiguration.h"
#include "Ui/HistoryList/RowChrome.h"
#include "Ui/Kit/ColorMath.h"

using namespace RowChrome;

namespace {

// Checks the decisions behind the look of a history row or strip cell: background, clip radius,
// borders, selection ring, fills, copy scale and paddings. The chrome functions take a State, the
// card settings and the theme colours and return plain specs (Background, Stroke, Fill), so most
// tests compare values and need no painter. Only the last test hands a Stroke to paintStroke and
// reads pixels back. Many tests change one settings object or State step by step, so a later
// expectation depends on the assignments above it and statements cannot be reordered freely.
Category category(CategoryType type, const QString& colour = QStringLiteral("#FF0000")) {
  Category c;
  c.type = type;
  c.color = colour;
  return c;
}

// Sets only these four fields. Scrolling, next-sequential and recently-copied keep their defaults,
// and a test that needs one sets it on the returned copy.
State state(Place place, bool minimal, bool selected, AppTheme theme = AppTheme::light) {
  State s;
  s.place = place;
  s.isMinimal = minimal;
  s.isSelected = selected;
  s.theme = theme;
  return s;
}

// Expected colours are compared exactly, so the opacity goes through ColorMath here instead of
// being rounded by hand.
QColor faded(const QColor& c, double o) { return ColorMath::withOpacity(c, o); }

}  // namespace

// A non-empty tag in a non-minimal horizontal cell costs one preview line, but at least one line
// stays: 3 gives 2, while 1 and 0 both give 1. Vertical style, minimal style or an empty tag
// leaves the 3 lines alone.
TEST(RenderingConfigurationTest, TaggedStripCellsGiveALineToTheTag) {
  ClipboardItemPtr tagged = ClipboardItem::initWithText({}, QStringLiteral("text"));
  tagged->setCustomTag(QStringLiteral("work"));
  ClipboardItemPtr emptyTag = ClipboardItem::initWithText({}, QStringLiteral("text"));
  emptyTag->setCustomTag(QString());
  struct Case {
    LayoutStyle style;
    bool minimal;
    // Borrowed pointer: tagged and emptyTag own the items and must outlive the table.
    const ClipboardItem* item;
    int lines;
    int expected;
  };
  const Case cases[] = {
      {LayoutStyle::horizontal, false, tagged.get(), 3, 2},
      {LayoutStyle::horizontal, false, tagged.get(), 1, 1},
      {LayoutStyle::horizontal, false, tagged.get(), 0, 1},
      {LayoutStyle::vertical, false, tagged.get(), 3, 3},
      {LayoutStyle::horizontal, true, tagged.get(), 3, 3},
      {LayoutStyle::horizontal, false, emptyTag.get(), 3, 3},
  };
  for (const Case& c : cases) {
    RenderingConfiguration config;
    EnhancedClipboardCardSettings settings;
    settings.maxTextPreviewLines = c.lines;
    config.isMinimalListStyle = c.minimal;
    // The style chooses, not the layout type of the configuration.
    config.layoutType = RenderingConfiguration::LayoutType::vertical;
    EXPECT_EQ(textPreviewLines(effectiveConfiguration(config, c.style, *c.item), settings),
              c.expected);
  }
}

TEST(RenderingConfigurationTest, MenuTabsAndBounds) {
  // Raw values are matched by case: the tab is stored as "History", so the lower-case spelling
  // finds no tab.
  EXPECT_EQ(MenuTabs::fromRawValue(QStringLiteral("history")), std::nullopt);
  EXPECT_EQ(MenuTabs::fromRawValue(QStringLiteral("Snippets")), MenuTab::snippets);
  EXPECT_EQ(MenuTabs::rawValue(MenuTab::history), QStringLiteral("History"));
  const QUuid id = QUuid::createUuid();
  // Both sides share one id, so only the rectangles can decide, and a height differing by 0.0001
  // already counts as unequal. The extra parentheses keep the commas inside the braces from
  // splitting the macro's arguments.
  EXPECT_FALSE((ItemBounds{id, QRectF(0, 0, 10, 10)} == ItemBounds{id, QRectF(0, 0, 10, 10.0001)}));
  EXPECT_TRUE((ItemBounds{id, QRectF(0, 0, 10, 10)} == ItemBounds{id, QRectF(0, 0, 10, 10)}));
}

TEST(RowChromeTest, BackgroundsAndClipRadiiInEveryTheme) {
  EnhancedClipboardCardSettings settings;
  settings.backgroundTransparency = 85;
  for (AppTheme theme : AppThemes::allCases()) {
    // Names the theme in any failure message from this pass of the loop.
    SCOPED_TRACE(AppThemes::rawValue(theme).toStdString());
    const ThemeColors colors = ThemeColors::forTheme(theme, ColorScheme::light);
    const bool frosted = theme == AppTheme::frostedGlass;
    for (Place place : {Place::row, Place::cell}) {
      const State normal = state(place, false, false, theme);
      const Background b = backgroundLayer(normal, settings, colors);
      EXPECT_EQ(b.kind, frosted ? Background::Kind::frostedGlass : Background::Kind::cardMaterial);
      EXPECT_EQ(b.cornerRadius, frosted ? 16 : 6);
      if (!frosted) {
        // The divider's own alpha is scaled by the transparency setting: 85 percent times 0.3 is
        // 0.255. The tolerance absorbs the rounding of stored alpha values.
        EXPECT_NEAR(b.dividerStroke.alphaF(), colors.divider.alphaF() * 0.255, 0.01);
      }
      // The minimal style draws the thin material in every theme.
      settings.minimalSuperCompact = false;
      EXPECT_EQ(backgroundLayer(state(place, true, false, theme), settings, colors).kind,
                Background::Kind::thinMaterial);
      settings.minimalSuperCompact = true;
      // Super-compact removes the background of a minimal row only; a minimal cell keeps the thin
      // material.
      EXPECT_EQ(backgroundLayer(state(place, true, false, theme), settings, colors).kind,
                place == Place::row ? Background::Kind::none : Background::Kind::thinMaterial);
    }
    EXPECT_EQ(rowClipRadius(state(Place::row, false, false, theme)), frosted ? 16 : 6);
    EXPECT_EQ(cellCornerRadius(state(Place::cell, false, false, theme), settings), frosted ? 16 : 6);
    EXPECT_EQ(cellCornerRadius(state(Place::cell, true, false, theme), settings), 0);
  }
  State scrolling = state(Place::row, true, false);
  scrolling.isScrolling = true;
  // No value means no clip radius at all, which is a different answer from a radius of 0.
  EXPECT_EQ(rowClipRadius(scrolling), std::nullopt);
  settings.backgroundTransparency = 0;
  // With transparency 0 the scaled divider alpha is exactly 0, so no tolerance is needed.
  EXPECT_EQ(backgroundLayer(state(Place::row, false, false), settings,
                            ThemeColors::forTheme(AppTheme::light, ColorScheme::light))
                .dividerStroke.alphaF(),
            0);
}

// The cases follow the order in which the rules win over each other. The first ones rely on
// minimalSuperCompact being on by default, since nothing here sets it before it is switched off.
TEST(RowChromeTest, BordersDecidedInOrder) {
  const ThemeColors colors = ThemeColors::forTheme(AppTheme::dark, ColorScheme::dark);
  const QColor accent = faded(colors.accent, 0.9);
  EnhancedClipboardCardSettings s;
  // Three different widths, so the width of a resulting stroke tells which rule picked it: 4.5
  // selection, 1 plain cell, 3 category.
  s.selectionBorderWidth = 4.5;
  s.cellBorderWidth = 1;
  s.categoryBorderWidth = 3;
  s.cellBorderColor = QColor(10, 20, 30);

  // Minimal super-compact rows: nothing, or a square inner accent border when selected; a cell
  // in the same settings keeps the radius-6 border.
  EXPECT_TRUE(borderOverlay(state(Place::row, true, false), s, colors, {}).isEmpty());
  EXPECT_EQ(borderOverlay(state(Place::row, true, true), s, colors, {}),
            (Stroke{Stroke::Shape::rectangle, 0, accent, 4.5, true}));
  // The colour comes from the theme's divider, not from the stored cellBorderColor.
  EXPECT_EQ(borderOverlay(state(Place::cell, true, false), s, colors, {}),
            (Stroke{Stroke::Shape::roundedRectangle, 6, faded(colors.divider, 0.35), 1, false}));
  s.minimalSuperCompact = false;
  EXPECT_EQ(borderOverlay(state(Place::row, true, true), s, colors, {}),
            (Stroke{Stroke::Shape::roundedRectangle, 6, accent, 4.5, false}));

  // Frosted glass: no border even when selected; a selected cell keeps its 4-point ring.
  EXPECT_TRUE(borderOverlay(state(Place::row, false, true, AppTheme::frostedGlass), s, colors, {})
                  .isEmpty());
  // The ring is decided apart from the border. It uses the full accent instead of the 0.9 one, its
  // own width of 4 instead of selectionBorderWidth, and the frosted radius of 16.
  EXPECT_EQ(selectionRing(state(Place::cell, false, true, AppTheme::frostedGlass), s, colors),
            (Stroke{Stroke::Shape::roundedRectangle, 16, colors.accent, 4, false}));
  EXPECT_TRUE(selectionRing(state(Place::row, false, true), s, colors).isEmpty());

  // Card layout: only the selected item has a border.
  s.useCardBasedLayout = true;
  // Cell borders are switched on so that the empty result below shows the card layout being
  // decided before this switch.
  s.showCellBorders = true;
  EXPECT_TRUE(borderOverlay(state(Place::row, false, false), s, colors, {}).isEmpty());
  EXPECT_EQ(borderOverlay(state(Place::row, false, true), s, colors, {}).width, 4.5);
  // Must be reset, or the card rule would keep hiding the unselected borders tested below.
  s.useCardBasedLayout = false;

  // Borders off: no unselected border even for an indicating category.
  s.showCellBorders = false;
  s.showCategoryBorders = true;
  const auto user = category(CategoryType::userCreated);
  EXPECT_TRUE(borderOverlay(state(Place::row, false, false), s, colors, user).isEmpty());
  // The selection border ignores the borders switch, and its accent wins over the category's red.
  EXPECT_EQ(borderOverlay(state(Place::row, false, true), s, colors, user).colour, accent);

  // While scrolling the plain stored colour, after it the category's.
  s.showCellBorders = true;
  State scrolling = state(Place::row, false, false);
  scrolling.isScrolling = true;
  // The category is passed in on purpose: a scrolling row ignores it and takes both colour and
  // width (1, not 3) from the plain cell settings.
  EXPECT_EQ(borderOverlay(scrolling, s, colors, user),
            (Stroke{Stroke::Shape::roundedRectangle, 6, QColor(10, 20, 30), 1, false}));
  // The same row at rest takes the category's #FF0000 at 0.4 opacity and the category width of 3.
  EXPECT_EQ(borderOverlay(state(Place::row, false, false), s, colors, user),
            (Stroke{Stroke::Shape::roundedRectangle, 6, faded(Qt::red, 0.4), 3, false}));
  // Tells the caller when fetching the category is worth it. It is not for a scrolling row or a
  // minimal row, but it is for a minimal cell.
  EXPECT_FALSE(looksUpCategory(scrolling));
  EXPECT_FALSE(looksUpCategory(state(Place::row, true, false)));
  EXPECT_TRUE(looksUpCategory(state(Place::cell, true, false)));
}

TEST(RowChromeTest, CategoryColoursAndWidths) {
  const ThemeColors colors = ThemeColors::forTheme(AppTheme::light, ColorScheme::light);
  EnhancedClipboardCardSettings s;
  s.showCellBorders = true;
  s.categoryBorderWidth = 0;
  const QColor plain = s.cellBorderColor;
  // A smart category with its own switch indicates even with category borders off.
  s.showSmartCategoryBorders = true;
  EXPECT_EQ(borderColor(false, category(CategoryType::smart, "#00FF00"), s, colors),
            faded(QColor(0, 255, 0), 0.4));
  // categoryBorderWidth 0 with an indicating category: width 0.
  EXPECT_EQ(borderWidth(false, category(CategoryType::smart), s), 0);
  // A system category without its indicator switch: plain colour and width.
  s.showCategoryBorders = true;
  s.showIndicatorsForSystemCategories = false;
  // The system switch holds back a system category even though showCategoryBorders is on; the
  // smart switch left on from above has no say for this type.
  EXPECT_EQ(borderColor(false, category(CategoryType::system), s, colors), plain);
  EXPECT_EQ(borderWidth(false, category(CategoryType::system), s), s.cellBorderWidth);
  // A colour that is no hex number: gray at 0.4.
  EXPECT_EQ(borderColor(false, category(CategoryType::userCreated, "teal"), s, colors),
            faded(QColor(Qt::gray), 0.4));
  EXPECT_EQ(borderColor(false, std::nullopt, s, colors), plain);
}

TEST(RowChromeTest, StoredBorderColourFallsBackToGray) {
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  EXPECT_EQ(EnhancedClipboardCardSettings::read(defaults).cellBorderColor,
            EnhancedClipboardCardSettings::defaultCellBorderColor());
  defaults.set(QStringLiteral("cellBorderColor"), QByteArray("not a colour"));
  // Stored bytes that hold no colour must not yield an invalid or black border; the fallback is
  // recognised by its alpha.
  EXPECT_EQ(EnhancedClipboardCardSettings::read(defaults).cellBorderColor.alphaF(),
            EnhancedClipboardCardSettings::defaultCellBorderColor().alphaF());
  defaults.set(QStringLiteral("cellBorderColor"), QStringLiteral("#336699"));
  EXPECT_EQ(EnhancedClipboardCardSettings::read(defaults).cellBorderColor, QColor(0x33, 0x66, 0x99));
}

TEST(RowChromeTest, SelectionFillsAndCopyFeedback) {
  const ThemeColors colors = ThemeColors::forTheme(AppTheme::candyShop, ColorScheme::light);
  EnhancedClipboardCardSettings s;
  s.minimalSuperCompact = false;
  State row = state(Place::row, false, true);
  // Both flags are set, and the opacities tell them apart: 0.2 for selected, 0.3 for
  // next-sequential.
  row.isNextSequential = true;
  // Selected wins over next-sequential.
  EXPECT_EQ(selectionHighlight(row, s, colors), (Fill{faded(QColor(0, 122, 255), 0.2), 6}));
  row.isSelected = false;
  EXPECT_EQ(selectionHighlight(row, s, colors), (Fill{faded(QColor(0, 122, 255), 0.3), 6}));
  row.isScrolling = true;
  // Scrolling drops the next-sequential fill although its flag is still set.
  EXPECT_TRUE(selectionHighlight(row, s, colors).isEmpty());
  State cell = state(Place::cell, false, false);
  cell.isRecentlyCopied = true;
  EXPECT_EQ(selectionHighlight(cell, s, colors), (Fill{faded(QColor(52, 199, 89), 0.1), 6}));
  cell.isMinimal = true;
  // The recently-copied flag is still set, yet the minimal cell shows a faint white fill instead
  // of the green one.
  EXPECT_EQ(selectionHighlight(cell, s, colors), (Fill{faded(Qt::white, 0.08), 6}));
  s.minimalSuperCompact = true;
  EXPECT_EQ(selectionHighlight(cell, s, colors).cornerRadius, 0);
  // A recently copied row: 0.95, but 1 while scrolling; a cell grows to 1.05 even then.
  State copied = state(Place::row, false, false);
  copied.isRecentlyCopied = true;
  EXPECT_EQ(copyFeedbackScale(copied), 0.95);
  copied.isScrolling = true;
  EXPECT_EQ(copyFeedbackScale(copied), 1.0);
  // isScrolling stays true from above, which is what makes this check a cell's scale during
  // scrolling.
  copied.place = Place::cell;
  EXPECT_EQ(copyFeedbackScale(copied), 1.05);
}

TEST(RowFrameTest, PaddingsAndCellHeights) {
  EnhancedClipboardCardSettings s;
  s.showCellBorders = true;
  s.cellBorderWidth = 2;
  EXPECT_EQ(RowFrame::rowPadding(false, s), (RowFrame::Insets{3, 4, 3, 4}));
  EXPECT_EQ(RowFrame::rowPadding(true, s), (RowFrame::Insets{1, 0, 1, 0}));
  EXPECT_EQ(RowFrame::cellPadding(true, s), (RowFrame::Insets{0, 3, 0, 0}));
  s.minimalSuperCompact = false;
  EXPECT_EQ(RowFrame::cellPadding(true, s), (RowFrame::Insets{2, 3, 2, 3.5}));
  EXPECT_EQ(RowFrame::cellPadding(false, s), (RowFrame::Insets{2, 3, 2, 2}));
  EXPECT_EQ(RowFrame::cellHeight(false, s, std::nullopt), 280);
  // A cell takes the available height less 24, so 200 gives 176; the minimal style takes off 27
  // and gives 173. Without a height the cell is 280 tall.
  EXPECT_EQ(RowFrame::cellHeight(false, s, 200.0), 176);
  EXPECT_EQ(RowFrame::cellHeight(true, s, 200.0), 173);
  // 70 - 24 would be 46, so the minimum of 60 applies.
  EXPECT_EQ(RowFrame::cellHeight(false, s, 70.0), 60);
  EXPECT_EQ(RowFrame::cellContentMaxHeight(std::nullopt, 20), std::nullopt);
  // 70 - 20 would be 50, which is raised to 60 as well; without a height there is no limit.
  EXPECT_EQ(RowFrame::cellContentMaxHeight(70.0, 20), 60);
  EXPECT_EQ(RowFrame::fixedRowHeight(s), std::nullopt);
  s.useFixedCardHeight = true;
  EXPECT_EQ(RowFrame::fixedRowHeight(s), 250.0);
}

TEST(RowChromeTest, PaintsWhatTheSpecsSay) {
  // A selected super-compact minimal row: the square inner border lies wholly inside the row.
  const ThemeColors colors = ThemeColors::forTheme(AppTheme::light, ColorScheme::light);
  EnhancedClipboardCardSettings s;
  QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so the alpha checks below mean something only after this
  // fill.
  image.fill(Qt::transparent);
  {
    // The block ends the painter before the pixels are read.
    QPainter painter(&image);
    paintStroke(painter, QRectF(image.rect()),
                borderOverlay(state(Place::row, true, true), s, colors, {}));
  }
  // An opaque accent at 0.9 has an alpha near 230, so above 200 means the corner pixel is fully
  // covered. A rounded or centred stroke would leave it weaker.
  EXPECT_GT(qAlpha(image.pixel(0, 0)), 200);
  EXPECT_GT(qAlpha(image.pixel(39, 19)), 200);
  EXPECT_EQ(qAlpha(image.pixel(20, 10)), 0);
}
