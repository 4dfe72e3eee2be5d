// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <cmath>

#include "Support/ClipboardManagerTestSupport.h"
#include "Ui/Root/AdaptiveCardHeightCache.h"

using namespace AdaptiveCardHeight;

namespace {

ClipboardItemPtr textItem(const QString& text) {
  return ClipboardItem::initWithText(ClipboardItem::Basics{}, text);
}

ClipboardItemPtr imageItem() {
  return ClipboardItem::initWithImage(ClipboardItem::Basics{}, QImage(8, 8, QImage::Format_RGB32));
}

double lineHeight(double pointSize) {
  QFont font = QGuiApplication::font();
  font.setPointSizeF(pointSize);
  return QFontMetricsF(font).lineSpacing();
}

// Each test works on its own store; the shared one is left alone.
class AdaptiveCardHeightTest : public ::testing::Test {
 protected:
  Store store;
  EnhancedClipboardCardSettings settings;
};

}  // namespace

TEST_F(AdaptiveCardHeightTest, TextRowsMeasureTheirLinesUpToTheLimitWithTheirInsets) {
  settings.showListEntryTitleBar = false;
  const double line = lineHeight(settings.listItemFontSize);
  // One short line: one line, the wide insets at 150 points and the narrow ones below.
  const ClipboardItemPtr shortText = textItem(QStringLiteral("hi"));
  EXPECT_EQ(*measure(*shortText, measurementText(*shortText), 150, settings, {}),
            std::ceil(line + 24 + 10));
  EXPECT_EQ(*measure(*shortText, measurementText(*shortText), 149.9, settings, {}),
            std::ceil(line + 14 + 10));
  // No lines allowed: only the padding and the top allowance.
  settings.maxTextPreviewLines = 0;
  EXPECT_EQ(*measure(*shortText, measurementText(*shortText), 300, settings, {}), 34);

  // A 10,000-character text is measured on its first 500 characters and capped by the limit.
  settings.maxTextPreviewLines = 6;
  const ClipboardItemPtr longText = textItem(QString(10000, QLatin1Char('w')));
  const std::optional<QString> cut = measurementText(*longText);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->size(), 501);
  EXPECT_EQ(cut->back(), QChar(0x2026));
  EXPECT_EQ(*measure(*longText, cut, 300, settings, {}), std::ceil(line * 6 + 24 + 10));

  // The title bar's allowance is 17 % of the width within 32 and 56 points.
  settings.showListEntryTitleBar = true;
  settings.maxTextPreviewLines = 0;
  for (const auto& [width, allowance] :
       {std::pair{150.0, 32.0}, std::pair{250.0, 42.5}, std::pair{400.0, 56.0}})
    EXPECT_EQ(*measure(*shortText, measurementText(*shortText), width, settings, {}),
              std::ceil(24 + allowance))
        << width;

  // Fixed heights win over everything, items without text included.
  settings.useFixedCardHeight = true;
  EXPECT_EQ(*measure(*imageItem(), std::nullopt, 300, settings, {}), 250);
}

TEST_F(AdaptiveCardHeightTest, ImageRowsFollowTheThumbnailsAspectWithinItsClamps) {
  settings.showListEntryTitleBar = false;
  const ClipboardItemPtr image = imageItem();
  const auto withThumbnail = [](int w, int h) -> ThumbnailLookup {
    return [w, h](const QUuid&) { return std::optional<QImage>(QImage(w, h, QImage::Format_RGB32)); };
  };
  const struct {
    const char* name;
    ThumbnailLookup thumbnails;
    double width;
    double expected;
  } cases[] = {
      {"no thumbnail yet: 16:9", {}, 300, 10 + (300 / (16.0 / 9.0)) * 0.88},
      {"very wide: 4:1", withThumbnail(5000, 100), 600, 10 + (600 / 4.0) * 0.88},
      {"very tall: 1:4, capped at 420", withThumbnail(100, 5000), 600, 10 + 420},
      {"tiny: at least 110", withThumbnail(400, 100), 100, 10 + 110},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(*measure(*image, std::nullopt, c.width, settings, c.thumbnails), c.expected)
        << c.name;

  // Previews that do not fill the card, and files, size themselves.
  settings.imagePreviewFillCard = false;
  EXPECT_FALSE(measure(*image, std::nullopt, 300, settings, {}));
  const ClipboardItemPtr file = ClipboardItem::initWithFile(
      ClipboardItem::Basics{}, QUrl::fromLocalFile(QStringLiteral("/tmp/a.bin")));
  EXPECT_FALSE(measure(*file, measurementText(*file), 300, settings, {}));
}

TEST_F(AdaptiveCardHeightTest, TheCacheKeysOnWidthBucketSettingsAndTextAndPrunesToTheShownItems) {
  for (const auto& [width, bucket] : {std::pair{299.0, 150}, std::pair{300.9, 150},
                                      std::pair{298.9, 149}, std::pair{301.0, 151}})
    EXPECT_EQ(widthBucket(width), bucket) << width;

  const ClipboardItemPtr a = textItem(QStringLiteral("alpha"));
  const ClipboardItemPtr file = ClipboardItem::initWithFile(
      ClipboardItem::Basics{}, QUrl::fromLocalFile(QStringLiteral("/tmp/b.bin")));
  store.height(*a, 299, settings);
  store.height(*a, 300.9, settings);  // same bucket: no new measurement
  EXPECT_EQ(store.measurementCount(), 1);
  // "No adaptive height" is cached too.
  EXPECT_FALSE(store.height(*file, 300, settings));
  EXPECT_FALSE(store.height(*file, 300, settings));
  EXPECT_EQ(store.measurementCount(), 2);
  // A setting that changes heights, or new text, measures again.
  EnhancedClipboardCardSettings bigger = settings;
  bigger.listItemFontSize = 20;
  store.height(*a, 300, bigger);
  ClipboardItem::Basics same;
  same.id = a->id();
  store.height(*ClipboardItem::initWithText(same, QStringLiteral("alpha beta")), 300, settings);
  EXPECT_EQ(store.measurementCount(), 4);
  // A width that is no number is no height, and nothing is stored for it.
  EXPECT_FALSE(store.height(*a, std::nan(""), settings));
  EXPECT_EQ(store.size(), 4);

  // The prune keeps the shown items at the current bucket and signature only.
  // (Both texts of the item stay: an old fingerprint goes only as surplus.)
  store.prune({a->id()}, heightSignature(settings), widthBucket(300));
  EXPECT_EQ(store.size(), 2);
  store.prune({}, heightSignature(settings), widthBucket(300));
  EXPECT_EQ(store.size(), 0);
}

TEST_F(AdaptiveCardHeightTest, CardFillingPreviewsAreNotCapped) {
  const ClipboardItemPtr image = imageItem();
  const ClipboardItemPtr link = textItem(QStringLiteral("https://example.org/page"));
  const ClipboardItemPtr plain = textItem(QStringLiteral("words"));
  EXPECT_FALSE(shouldCapRowHeight(*image, settings));
  EXPECT_TRUE(shouldCapRowHeight(*plain, settings));
  EXPECT_EQ(shouldCapRowHeight(*link, settings), !link->cachedIsSingleURL());
  settings.linkPreviewFillCard = false;
  EXPECT_TRUE(shouldCapRowHeight(*link, settings));
  settings.imagePreviewFillCard = false;
  EXPECT_TRUE(shouldCapRowHeight(*image, settings));
}
