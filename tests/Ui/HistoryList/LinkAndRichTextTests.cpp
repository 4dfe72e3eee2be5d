// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTextCharFormat>

#include "Items/ClipboardItem.h"
#include "Ui/HistoryList/LinkRows.h"
#include "Ui/HistoryList/RichTextContrast.h"

using LinkRows::OnAppear;
using LinkRows::Presentation;

namespace {

ClipboardItemPtr linkItem(const QDateTime& date, const QString& text = "https://example.org/a?secret=1") {
  ClipboardItem::Basics b;
  b.date = date;
  return ClipboardItem::initWithText(b, text);
}

LinkRows::ImageLookup images(bool inMemory, bool onDisk) {
  return {[=](const QString&) { return inMemory; }, [=](const QString&) { return onDisk; }};
}

AttributedString runs(std::initializer_list<std::pair<QString, QTextCharFormat>> parts) {
  AttributedString s;
  for (const auto& [text, format] : parts) {
    s.runs.append({int(s.text.size()), int(text.size()), format});
    s.text += text;
  }
  return s;
}

QTextCharFormat coloured(std::optional<QColor> fg, std::optional<QColor> bg) {
  QTextCharFormat f;
  if (fg) f.setForeground(*fg);
  if (bg) f.setBackground(*bg);
  return f;
}

}  // namespace

TEST(LinkRowsTest, PresentationsOfLinkItems) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const ClipboardItemPtr fresh = linkItem(now.addSecs(-59));
  ASSERT_TRUE(fresh->cachedIsSingleURL());
  EXPECT_EQ(LinkRows::decide(*fresh, true, now, images(false, false)).presentation,
            Presentation::loadingPlaceholder);

  // A minute old without a canonical URL: the text card, and the orphan repair; the log line
  // names scheme and host only.
  const ClipboardItemPtr old = linkItem(now.addSecs(-61));
  const LinkRows::Decision orphan = LinkRows::decide(*old, true, now, images(false, false));
  EXPECT_EQ(orphan.presentation, Presentation::textCard);
  EXPECT_EQ(orphan.onAppear, OnAppear::orphanFix);
  EXPECT_EQ(orphan.cardText, QStringLiteral("https://example.org/a?secret=1"));
  EXPECT_TRUE(orphan.logLine.endsWith(QStringLiteral("https://example.org")));
  EXPECT_FALSE(orphan.logLine.contains(QStringLiteral("secret")));

  // A canonical URL without a valid summary: the text card and a hydration.
  old->setLinkPreviewCanonicalURL(QStringLiteral("https://example.org/a"));
  const LinkRows::Decision hydrate = LinkRows::decide(*old, true, now, images(false, false));
  EXPECT_EQ(hydrate.onAppear, OnAppear::hydrate);
  EXPECT_EQ(hydrate.canonicalURL, QStringLiteral("https://example.org/a"));

  // A valid summary: without an image always the text card; with one, the image card when in
  // memory, the placeholder (requesting it) when only its file exists, else the text card and
  // a cache-miss line.
  old->updateLinkPreviewCache({QStringLiteral("https://example.org/a"), QStringLiteral("Title"),
                               std::nullopt, false});
  EXPECT_EQ(LinkRows::decide(*old, true, now, images(true, true)),
            (LinkRows::Decision{Presentation::textCard, "https://example.org/a",
                                "https://example.org/a", OnAppear::none, {}}));
  old->updateLinkPreviewCache({QStringLiteral("https://example.org/a"), QStringLiteral("Title"),
                               std::nullopt, true});
  EXPECT_EQ(LinkRows::decide(*old, true, now, images(true, false)).presentation, Presentation::imageCard);
  const LinkRows::Decision placeholder = LinkRows::decide(*old, true, now, images(false, true));
  EXPECT_EQ(placeholder.presentation, Presentation::loadingPlaceholder);
  EXPECT_EQ(placeholder.onAppear, OnAppear::requestImage);
  const LinkRows::Decision miss = LinkRows::decide(*old, true, now, images(false, false));
  EXPECT_EQ(miss.presentation, Presentation::textCard);
  EXPECT_TRUE(miss.logLine.contains(QStringLiteral("Image cache miss")));

  // Previews off: text; a concealed link: its masked text and no preview work at all.
  EXPECT_EQ(LinkRows::decide(*old, false, now, images(true, true)).presentation, Presentation::text);
  old->setIsConcealed(true);
  EXPECT_EQ(LinkRows::decide(*old, true, now, images(true, true)), LinkRows::Decision{});
}

TEST(LinkRowsTest, ColourCodesAreSwatches) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const ClipboardItemPtr colour = linkItem(now, QStringLiteral("#3a7bd5"));
  ASSERT_TRUE(colour->cachedHexString());
  EXPECT_EQ(LinkRows::decide(*colour, true, now, images(false, false)).presentation,
            Presentation::colourSwatch);
  EXPECT_EQ(LinkRows::decide(*linkItem(now, "plain words"), true, now, images(false, false)).presentation,
            Presentation::text);
}

TEST(RichTextContrastTest, MeasuringTheBacking) {
  using RichTextContrast::BackgroundStyle;
  const double dark = 0.9, light = 0.1;
  EXPECT_EQ(RichTextContrast::measure(AttributedString{}, dark), BackgroundStyle::none);
  // Dark theme, black text over most of the document: a light backing.
  const AttributedString black = runs({{"aaaaaaa", coloured(Qt::black, {})}, {"bbb", {}}});
  EXPECT_EQ(RichTextContrast::measure(black, dark), BackgroundStyle::light);
  // Light theme, white text: a dark backing.
  const AttributedString white = runs({{"aaaaaaa", coloured(Qt::white, {})}, {"bbb", {}}});
  EXPECT_EQ(RichTextContrast::measure(white, light), BackgroundStyle::dark);
  // Exactly 30 % low contrast: none; text without colours never counts.
  EXPECT_EQ(RichTextContrast::measure(runs({{"aaa", coloured(Qt::black, {})}, {"bbbbbbb", {}}}), dark),
            BackgroundStyle::none);
  // Equal shares of light and dark text: light.
  const AttributedString even = runs({{"aa", coloured(Qt::black, {})}, {"aa", coloured(Qt::white, Qt::white)}});
  EXPECT_EQ(RichTextContrast::measure(even, dark), BackgroundStyle::light);
}

TEST(RichTextContrastTest, RepairingRuns) {
  // Black on a black highlight becomes white and no longer counts.
  AttributedString text = runs({{"secret", coloured(Qt::black, Qt::black)}});
  RichTextContrast::repair(text, 0.1);
  EXPECT_EQ(text.runs[0].format.foreground().color(), QColor(Qt::white));
  EXPECT_EQ(RichTextContrast::measure(text, 0.1), RichTextContrast::BackgroundStyle::none);
  // Dark theme, a bright highlight and no text colour: a dark grey highlight, white text.
  AttributedString bright = runs({{"note", coloured({}, QColor(255, 255, 240))}});
  RichTextContrast::repair(bright, 0.9);
  EXPECT_EQ(bright.runs[0].format.foreground().color(), QColor(Qt::white));
  EXPECT_LT(bright.runs[0].format.background().color().lightnessF(), 0.1);
  EXPECT_EQ(RichTextContrast::readableTextColor(QColor(20, 20, 20)), QColor(Qt::white));
  EXPECT_EQ(RichTextContrast::readableTextColor(QColor(240, 240, 240)), QColor(Qt::black));
}

TEST(RichTextContrastTest, ParsesRtfAndReadsTheThemeBrightness) {
  const auto parsed = RichTextContrast::parseRtf(
      "{\\rtf1\\ansi{\\colortbl;\\red0\\green0\\blue0;}\\cf1 Hello\\par World}");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->text, QStringLiteral("Hello\nWorld"));
  EXPECT_FALSE(RichTextContrast::parseRtf("not rtf"));
  ThemeColors colors = ThemeColors::defaultPalette(ColorScheme::dark);
  colors.contentText = QColor(Qt::white);
  EXPECT_NEAR(RichTextContrast::themeTextBrightness(colors), 1.0, 1e-6);
  colors.contentText.reset();
  colors.text = QColor(Qt::black);
  EXPECT_NEAR(RichTextContrast::themeTextBrightness(colors), 0.0, 1e-6);
}

TEST(RichTextContrastTest, AHighlightWithoutItsOwnTextColourGetsReadableText) {
  // A document that highlights a run in yellow without colouring its text: in a dark theme the
  // text would be drawn light on yellow, so the run gets dark text.
  auto parsed = RichTextContrast::parseRtf(
      "{\\rtf1\\ansi{\\colortbl;\\red255\\green240\\blue120;}plain \\highlight1 marked\\highlight0  end}");
  ASSERT_TRUE(parsed);
  RichTextContrast::repair(*parsed, 0.9);
  bool found = false;
  for (const QTextLayout::FormatRange& run : parsed->runs) {
    if (parsed->text.mid(run.start, run.length) != QStringLiteral("marked")) continue;
    found = true;
    EXPECT_EQ(run.format.foreground().color(), QColor(Qt::black));
  }
  EXPECT_TRUE(found);
}
