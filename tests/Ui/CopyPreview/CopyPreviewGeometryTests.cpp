// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Items/ClipboardItem.h"
#include "Ui/CopyPreview/CopyPreviewGeometry.h"
#include "Ui/CopyPreview/CopyPreviewUtilities.h"

using namespace CopyPreviewGeometry;

namespace {
// A 1512 x 982 screen with a 37-point top band (y up: the visible frame stops 37 below the top).
ScreenMetrics laptopScreen() {
  // The two empty optionals are the auxiliary top widths. The cases below set them on copies, so
  // this screen in itself stands for one without a camera housing.
  return {QRectF(0, 0, 1512, 982), QRectF(0, 0, 1512, 945), std::nullopt, std::nullopt};
}
}  // namespace

TEST(CopyPreviewGeometryTest, MeasuresTheMenuBarBandAndTheCutout) {
  struct Case {
    const char* name;
    // An empty optional stands for having no screen. The expected result is then the fixed pair 74
    // and 185, not zeros.
    std::optional<ScreenMetrics> screen;
    double menuBar, cutout;
    bool calculated;
  };
  ScreenMetrics withCutout = laptopScreen();
  withCutout.auxiliaryTopLeftWidth = 654;
  // With both side areas known, the cut-out is what they leave of the screen width: 1512 - 654 -
  // 654 = 204. This is the one row in which the width is reported as calculated.
  withCutout.auxiliaryTopRightWidth = 654;
  ScreenMetrics oneSide = laptopScreen();
  oneSide.auxiliaryTopLeftWidth = 654;
  ScreenMetrics zeroLeft = laptopScreen();
  // Zero has to count as "no area". Taken as a real width it would give 1512 - 0 - 654 = 858
  // instead of the fallback 185.
  zeroLeft.auxiliaryTopLeftWidth = 0;
  zeroLeft.auxiliaryTopRightWidth = 654;
  // Here the visible frame equals the whole frame, so the band measures 1080 - 1080 = 0. That zero
  // is a valid measurement and must not be replaced by the 74 used when there is no screen.
  ScreenMetrics panelless{QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1080), {}, {}};
  const Case cases[] = {
      {"no screen", std::nullopt, 74, 185, false},
      {"no camera housing", laptopScreen(), 37, 185, false},
      {"camera housing", withCutout, 37, 204, true},
      {"only a left area", oneSide, 37, 185, false},
      {"a left area of zero width", zeroLeft, 37, 185, false},
      {"no panel at the top", panelless, 0, 185, false},
  };
  for (const Case& c : cases) {
    const Measurement m = measure(c.screen);
    EXPECT_DOUBLE_EQ(m.menuBarHeight, c.menuBar) << c.name;
    EXPECT_DOUBLE_EQ(m.physicalCutoutWidth, c.cutout) << c.name;
    EXPECT_EQ(m.calculatedFromAuxiliaryAreas, c.calculated) << c.name;
  }
}

TEST(CopyPreviewGeometryTest, SizesEachKindOfContent) {
  struct Case {
    const char* name;
    SizingInput input;
    // Expected values in the order in which the rows list them. A wrong order would still compile,
    // since the columns share one type.
    double cutout, contentWidth, contentHeight, finalWidth, finalHeight, topPadding;
  };
  // The second argument is the band height. Rows that pass 0 take the band out of the sum, which
  // lets the minimum height of 100 show: 20 + 54 = 74 is raised to 100.
  const auto stack = [](double s, double m = 37) {
    SizingInput i;
    i.stackSize = s;
    i.menuBarHeight = m;
    return i;
  };
  const auto textSizing = [](int items) {
    SizingInput i;
    i.menuBarHeight = 37;
    i.usesTextLayout = i.usesTextSizing = true;
    i.textItemCount = items;
    return i;
  };
  // The measured width is the input that varies. 100 + 60 = 160 is raised to 310, and 1000 + 60 =
  // 1060 is cut to 440; the final width adds 72 to either, giving 382 and 512.
  const auto singleLine = [](double measured) {
    SizingInput i;
    i.menuBarHeight = 37;
    i.stackSize = 100;
    i.usesTextLayout = true;
    i.singleLine = true;
    i.firstLineTextWidth = measured;
    return i;
  };
  // For a stack of 200, 0.65 x 200 = 130 is capped at 80, and 80 + 25 = 105. The content is 95
  // shorter than the stack, so the final height is 37 + 254 - 95 = 196.
  SizingInput multiLine = stack(200);
  multiLine.usesTextLayout = true;
  // A small stack turns the formula round: 0.65 x 40 + 25 = 51 would be taller than the stack
  // itself, so the content height stays at 40. The total of 40 + 54 = 94 is then raised to 100.
  SizingInput shallow = stack(40, 0);
  shallow.usesTextLayout = true;
  const Case cases[] = {
      // finalWidth is at least the cut-out width + 64; finalHeight M + S + 54, at least 100.
      {"files, stack 120", stack(120), 240, 120, 120, 304, 37 + 174, 50},
      {"files, stack 300", stack(300), 240, 300, 300, 372, 37 + 354, 50},
      {"files, no band", stack(20, 0), 240, 20, 20, 304, 100, 50},
      {"half rounds away from zero", stack(100.5, 0), 240, 101, 101, 304, 155, 50},
      // The text could not be written to its file: the text sizing of up to three cards.
      {"text sizing, 1 item", textSizing(1), 360, 360, 60, 432, 37 + 60 + 54, 50},
      {"text sizing, 2 items", textSizing(2), 360, 360, 78, 432, 37 + 78 + 54, 50},
      {"text sizing, 5 items", textSizing(5), 360, 360, 120, 432, 37 + 120 + 54, 50},
      // One line: the measured width + 60, kept between 310 and 440.
      {"single line, short", singleLine(100), 240, 310, 24, 382, 112, 47},
      {"single line, long", singleLine(1000), 240, 440, 24, 512, 112, 47},
      // A multi-line card: min(0.65 w, 80) + 25 tall, the copy preview shrinking by the difference.
      {"multi-line card", multiLine, 240, 200, 105, 304, 37 + 254 - 95, 50},
      {"multi-line card never below 100", shallow, 240, 40, 40, 304, 100, 50},
  };
  for (const Case& c : cases) {
    const Sizing s = size(c.input);
    EXPECT_DOUBLE_EQ(s.cutoutWidth, c.cutout) << c.name;
    EXPECT_DOUBLE_EQ(s.contentWidth, c.contentWidth) << c.name;
    EXPECT_DOUBLE_EQ(s.contentHeight, c.contentHeight) << c.name;
    EXPECT_DOUBLE_EQ(s.finalWidth, c.finalWidth) << c.name;
    EXPECT_DOUBLE_EQ(s.finalHeight, c.finalHeight) << c.name;
    EXPECT_DOUBLE_EQ(s.topPadding, c.topPadding) << c.name;
  }
  // The card is 20 narrower than the content around it: 310 - 20 = 290, and 440 - 20 = 420 in the
  // next check. Sizing without the single-line mode leaves the optional empty.
  EXPECT_DOUBLE_EQ(*size(singleLine(100)).singleLineCardWidth, 290);
  EXPECT_DOUBLE_EQ(*size(singleLine(1000)).singleLineCardWidth, 420);
  EXPECT_FALSE(size(stack(100)).singleLineCardWidth);
}

TEST(CopyPreviewGeometryTest, TheWindowIsThePinnedEnvelopeHangingFromTheTopCentre) {
  SizingInput input;
  input.stackSize = 120;
  input.menuBarHeight = 37;
  const Sizing s = size(input);  // 304 x 211
  const Placement p = place(s, QRectF(0, 0, 1512, 982));
  // 1.25 x 304 = 380 wide, 1.25 x 211 + 30 = 293.75 high, its top on the screen's top.
  EXPECT_DOUBLE_EQ(p.window.width(), 380);
  EXPECT_DOUBLE_EQ(p.window.height(), 293.75);
  // Centred on the screen: (1512 - 380) / 2 = 566. In these y-up coordinates the window's y is its
  // lower edge, so its top is y plus height.
  EXPECT_DOUBLE_EQ(p.window.x(), 566);
  EXPECT_DOUBLE_EQ(p.window.y(), 688);  // round(982 - 293.75)
  // The peek frame is centred, unrounded, with the shadow band below the copy preview.
  EXPECT_EQ(p.peekFrame, QRectF(604, 982 - 211 - 30, 304, 241));

  // Without a screen the placement acts as on one of 800 x 600: the centre lies at 400. The lower
  // edge is round(600 - 293.75) = 306, and 306 + 293.75 = 599.75, which is why the top falls 0.25
  // short.
  const Placement fallback = place(s, std::nullopt);
  EXPECT_DOUBLE_EQ(fallback.peekFrame.center().x(), 400);
  EXPECT_DOUBLE_EQ(fallback.window.y() + fallback.window.height(), 600 - 0.25)
      << "rounded y, unrounded height";

  // A secondary screen to the right keeps the copy preview on that screen's centre.
  const Placement right = place(s, QRectF(1512, 0, 1920, 1080));
  EXPECT_DOUBLE_EQ(right.peekFrame.center().x(), 1512 + 960);
}

TEST(CopyPreviewGeometryTest, PinnedEnvelopeAndTheTextToFileLayout) {
  const QRectF screen(0, 0, 1512, 982);
  // The base height of 241 includes the 30-point shadow band, which is not scaled: (241 - 30) x
  // 1.25 + 30 = 293.75. Unlike the window from place, the y here keeps its fraction.
  EXPECT_EQ(pinnedEnvelope(304, 241, screen), QRectF(566, 982 - 293.75, 380, 293.75));
  // 10 - 30 is negative and must count as 0, so that the height left is the shadow band alone.
  EXPECT_EQ(pinnedEnvelope(100, 10, screen).height(), 30) << "a base without room for the copy preview";

  struct Case {
    double stack, visibleTop, baseWidth, band;
  };
  const Case cases[] = {
      {160, 945, 304, 37},  // 160 + 64 + 8 = 232 is raised to 304
      {300, 945, 372, 37},
      {160, 960, 304, 37},  // a band of 22 counts as 37
      {160, 900, 304, 82},
  };
  for (const Case& c : cases) {
    const FileLayout l = textToFileLayout(c.stack, 4, 50, screen, QRectF(0, 0, 1512, c.visibleTop));
    // The band is the gap above the visible frame but at least 37, so a visible top of 900 gives
    // 982 - 900 = 82. The first row adds up to 4 + 50 + 160 + 37 = 251, which makes a base of 281
    // and a window 1.25 x 251 + 30 = 343.75 high.
    const double content = 4 + 50 + c.stack + c.band;
    EXPECT_DOUBLE_EQ(l.baseWidth, c.baseWidth) << c.stack << " " << c.visibleTop;
    EXPECT_DOUBLE_EQ(l.baseHeight, content + 30);
    EXPECT_DOUBLE_EQ(l.contentSize, c.stack);
    EXPECT_EQ(l.baseFrame, QRectF(756 - c.baseWidth / 2, 982 - content - 30, c.baseWidth,
                                  content + 30));
    EXPECT_EQ(l.window, QRectF(756 - 1.25 * c.baseWidth / 2, 982 - (1.25 * content + 30),
                               1.25 * c.baseWidth, 1.25 * content + 30));
  }
}

TEST(CopyPreviewGeometryTest, FirstLineOfATextCard) {
  // Blank lines ahead of the text are skipped and the spaces around the found line are dropped, so
  // the result is the first line that has something to read.
  EXPECT_EQ(firstLine(QStringLiteral("  \n hello world\nsecond line \n")),
            QStringLiteral("hello world"));
  EXPECT_EQ(firstLine(QStringLiteral("   ")), QString());
}

TEST(CopyPreviewUtilitiesTest, FloatingPreviewSizes) {
  using CopyPreviewUtilities::floatingPreviewSize;
  struct Case {
    const char* name;
    int files;
    // Empty when the file is no picture. The result is then a square of the maximum dimension, the
    // same as for two files, the icon's name or a picture with a zero side.
    std::optional<QSizeF> image;
    const char* fileName;
    double maxDimension;
    std::optional<QSizeF> expected;
  };
  const Case cases[] = {
      {"wide picture", 1, QSizeF(1200, 600), "a.png", 300, QSizeF(300, 150)},
      {"tall picture", 1, QSizeF(600, 1200), "a.png", 300, QSizeF(150, 300)},
      {"small picture", 1, QSizeF(200, 100), "a.png", 300, QSizeF(200, 100)},
      {"tiny picture", 1, QSizeF(5, 5), "a.png", 300, QSizeF(10, 10)},
      {"two files", 2, QSizeF(200, 100), "a.png", 300, QSizeF(300, 300)},
      {"not a picture", 1, std::nullopt, "a.txt", 300, QSizeF(300, 300)},
      {"the program's icon", 1, QSizeF(64, 64), "AppIcon.icns", 300, QSizeF(300, 300)},
      {"an empty picture", 1, QSizeF(0, 40), "a.png", 300, QSizeF(300, 300)},
      {"no room", 2, std::nullopt, "a.png", 0, QSizeF(10, 10)},
      {"no files", 0, std::nullopt, "", 300, std::nullopt},
  };
  // Pictures are scaled down to fit but not up: 1200 x 600 within 300 becomes 300 x 150, while 200
  // x 100 stays. Sides are raised to at least 10, also when the maximum is 0, and no files give no
  // size at all.
  for (const Case& c : cases)
    EXPECT_EQ(floatingPreviewSize(c.files, c.image, QString::fromLatin1(c.fileName),
                                  c.maxDimension),
              c.expected)
        << c.name;
}

TEST(CopyPreviewUtilitiesTest, TextItemsFileNamesAndTheSettingsWindow) {
  using namespace CopyPreviewUtilities;
  const auto text = [](const QString& t) {
    return ClipboardItem::initWithText(ClipboardItem::Basics{}, t);
  };
  const QList<ClipboardItemPtr> items = {text(QStringLiteral(" \n\t ")), text(QStringLiteral("a")),
                                         text(QStringLiteral(" b "))};
  // Blank means nothing but white space. The items kept stay in their order, and " b " is kept as
  // the same item, not a trimmed one.
  const QList<ClipboardItemPtr> kept = nonBlankTextItems(items);
  ASSERT_EQ(kept.size(), 2);
  EXPECT_EQ(kept[0], items[1]);
  EXPECT_EQ(kept[1], items[2]);

  const QList<QUrl> urls = {QUrl::fromLocalFile("/tmp/x/shelf_1_a.txt"),
                            QUrl::fromLocalFile("/tmp/y/b.txt")};
  EXPECT_TRUE(shelfContainsFileNamed(urls, QStringLiteral("b.txt")));
  // The match is on the complete file name: "shelf_1_a.txt" ends in "a.txt" but does not count as
  // it.
  EXPECT_FALSE(shelfContainsFileNamed(urls, QStringLiteral("a.txt")));
  EXPECT_FALSE(shelfContainsFileNamed({}, QStringLiteral("a.txt")));

  EXPECT_FALSE(isSettingsWindowVisible({}));
  // Title and visibility have to meet in one window, so two hidden "Settings" windows do not
  // count. The next check finds a visible one that is second in the list.
  EXPECT_FALSE(isSettingsWindowVisible({{QStringLiteral("Settings"), false},
                                        {QStringLiteral("Settings"), false}}));
  EXPECT_TRUE(isSettingsWindowVisible({{QStringLiteral("History"), true},
                                       {QStringLiteral("Settings"), true}}));
}
