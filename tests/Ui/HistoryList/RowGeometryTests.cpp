// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Ui/HistoryList/RowGeometry.h"

using namespace RowGeometry;

namespace {

RenderingConfiguration vertical(double width) {
  RenderingConfiguration c;
  c.availableWidth = width;
  return c;
}

RenderingConfiguration strip(std::optional<double> height, double width = 200) {
  RenderingConfiguration c = vertical(width);
  c.layoutType = RenderingConfiguration::LayoutType::horizontal;
  c.availableHeight = height;
  return c;
}

}  // namespace

EnhancedClipboardCardSettings smallIcons() {
  EnhancedClipboardCardSettings s;
  s.sourceAppIconSize = 16;
  return s;
}

EnhancedClipboardCardSettings fixedHeight() {
  EnhancedClipboardCardSettings s = smallIcons();
  s.useFixedCardHeight = true;
  return s;
}

TEST(RowGeometryTest, ImagePreviewsFitTheRow) {
  const EnhancedClipboardCardSettings s;
  // Landscape 400 x 200 in a 300-point row: 292 x 146, fitted into 140 of height room.
  const QSizeF landscape = sizedImagePreview({400, 200}, 300, vertical(300), s);
  EXPECT_NEAR(landscape.width(), 280.0, 0.05);
  EXPECT_NEAR(landscape.height(), 140.0, 0.05);
  EXPECT_EQ(sizedImagePreview({400, 200}, 300, vertical(300), fixedHeight()), QSizeF(292, 146));
  // Portrait 100 x 400: 45 x 180, then fitted into the room.
  const QSizeF portrait = sizedImagePreview({100, 400}, 300, vertical(300), s);
  EXPECT_NEAR(portrait.height(), 140, 0.05);
  EXPECT_NEAR(portrait.width(), 45 * 140.0 / 180, 0.05);
  EXPECT_TRUE(sizedImagePreview({0, 10}, 300, vertical(300), s).isEmpty());
  // Strip base heights: 92 without a height, capped at 400, at least 32.
  for (const auto& [height, base] : {std::pair<std::optional<double>, double>{std::nullopt, 92},
                                     {1000.0, 400}, {90.0, 32}}) {
    EXPECT_EQ(sizedImagePreview({100, 400}, 10000, strip(height, 10000), fixedHeight()).height(),
              base);
  }
}

TEST(RowGeometryTest, FillCards) {
  EnhancedClipboardCardSettings s = smallIcons();
  EXPECT_EQ(fillCardWidth(vertical(100)), 120);
  EXPECT_EQ(fillCardWidth(vertical(300)), 284);
  EXPECT_EQ(fillCardHeight(vertical(200), s), 180);
  const double free = fillCardHeight(vertical(600), s);
  s.useFixedCardHeight = true;
  EXPECT_EQ(fillCardHeight(vertical(600), s), 202);  // 250 - (16 + 32)
  // A card its owner sizes (the single card view) keeps its free height.
  RenderingConfiguration owned = vertical(600);
  owned.cardSizedByOwner = true;
  EXPECT_EQ(fillCardHeight(owned, s), free);
  s.showListEntryTitleBar = false;
  EXPECT_EQ(fillCardHeight(vertical(600), s), 242);
  s.showListEntryTitleBar = true;
  s.useFixedCardHeight = false;
  // The scale is clamped to 0.3 .. 2 for fill cards only.
  s.imagePreviewSize = 0.1;
  EXPECT_EQ(fillCardHeight(vertical(200), s), 54);  // floor 180 x 0.3
  s.imagePreviewSize = 5;
  EXPECT_EQ(fillCardHeight(vertical(200), s), 420);  // 2 x 360, at most 420 in a list
  EXPECT_EQ(overlayGradientHeight(100), 35);
  EXPECT_NEAR(overlayGradientHeight(300), 54, 1e-9);
  EXPECT_EQ(overlayGradientHeight(400), 70);
  EXPECT_EQ(mediaCardCornerRadius(AppTheme::frostedGlass), 16);
  EXPECT_EQ(mediaCardCornerRadius(AppTheme::dark), 8);
}

TEST(RowGeometryTest, ImageStacks) {
  EnhancedClipboardCardSettings s;
  EXPECT_EQ(multiImageSide(vertical(300), s), 100);
  EXPECT_EQ(multiImageSide(strip(std::nullopt), s), 92);
  s.imagePreviewSize = 0.1;
  EXPECT_EQ(multiImageSide(vertical(300), s), 32);
  EXPECT_EQ(stackLayers(1), (QList<StackLayer>{{0, 0, {0, 0}}}));
  // Five images: three layers, the first on top (drawn last).
  const QList<StackLayer> five = stackLayers(5);
  ASSERT_EQ(five.size(), 3);
  EXPECT_EQ(five.last(), (StackLayer{0, 6, {5, -3}}));
  EXPECT_EQ(five.first(), (StackLayer{2, -8, {-5, 4}}));
  EXPECT_EQ(fitInSquare({200, 100}, 87), QSizeF(87, 43.5));
  EXPECT_EQ(fitInSquare({50, 100}, 87), QSizeF(43.5, 87));
}

TEST(RowGeometryTest, LinkCards) {
  EnhancedClipboardCardSettings s;
  EXPECT_EQ(linkPreviewCardSize(vertical(300), s), QSizeF(300, 200));
  s.linkPreviewSize = 1.5;
  EXPECT_EQ(linkPreviewCardSize(vertical(300), s).height(), 300);
  s.linkPreviewSize = 1;
  // Strip without a height, icon 20: t = 60, a = 184, base 168.
  RenderingConfiguration c = strip(std::nullopt, 100);
  s.sourceAppIconSize = 20;
  EXPECT_EQ(linkPreviewCardSize(c, s), QSizeF(140, 168));
  c.availableWidth = 1000;
  EXPECT_EQ(linkPreviewCardSize(c, s).width(), 260);
  c.availableHeight = 40;
  EXPECT_EQ(linkPreviewCardSize(c, s).height(), 68);
}
