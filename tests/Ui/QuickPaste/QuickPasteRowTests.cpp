// SPDX-License-Identifier: GPL-3.0-or-later
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Base/UserDefaults.h"
#include "Items/ClipboardItem.h"
#include "Ui/QuickPaste/QuickPasteItemsModel.h"
#include "Ui/QuickPaste/QuickPasteListRows.h"
#include "Ui/QuickPaste/QuickPasteRowDelegate.h"

namespace {

QImage filled(const QColor& colour, int side = 40) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

QByteArray png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

ClipboardItem::Basics basics(std::optional<QString> bundle = std::nullopt) {
  ClipboardItem::Basics b;
  b.sourceAppBundleIdentifier = bundle;
  return b;
}

class QuickPasteRowPaintTest : public ::testing::Test {};

}  // namespace

TEST_F(QuickPasteRowPaintTest, TheRowTextFollowsTheKindOfTheItemAndNeverShowsConcealedContent) {
  const ClipboardItemPtr concealed =
      ClipboardItem::initWithText(basics(), QStringLiteral("hunter2 ") + QString(700, 'x'));
  concealed->setIsConcealed(true);
  const QString masked = QuickPasteItemsModel::rowText(*concealed);
  EXPECT_FALSE(masked.contains(QStringLiteral("hunter2")));
  EXPECT_LE(masked.size(), 501);

  const ClipboardItemPtr blank =
      ClipboardItem::initWithText(basics(), QString(200, ' ') + QStringLiteral("tail"));
  EXPECT_EQ(QuickPasteItemsModel::rowText(*blank), QString());
  const ClipboardItemPtr longText =
      ClipboardItem::initWithText(basics(), QStringLiteral("  ") + QString(298, 'a'));
  EXPECT_EQ(QuickPasteItemsModel::rowText(*longText), QString(198, 'a'));

  const ClipboardItemPtr stack = ClipboardItem::initWithImages(
      basics(), {filled(Qt::red), filled(Qt::green), filled(Qt::blue)});
  EXPECT_EQ(QuickPasteItemsModel::rowText(*stack), QStringLiteral("3 Images"));
  const ClipboardItemPtr web = ClipboardItem::initWithImage(
      basics(), filled(Qt::red), QUrl(QStringLiteral("https://example.org/page")));
  EXPECT_EQ(QuickPasteItemsModel::rowText(*web), QStringLiteral("Image from example.org"));
  const ClipboardItemPtr picture = ClipboardItem::initWithImage(basics(), filled(Qt::red));
  EXPECT_EQ(QuickPasteItemsModel::rowText(*picture), QStringLiteral("Image"));
  const ClipboardItemPtr files = ClipboardItem::initWithFiles(
      basics(), {QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")),
                 QUrl::fromLocalFile(QStringLiteral("/tmp/b.txt"))});
  EXPECT_EQ(QuickPasteItemsModel::rowText(*files), QStringLiteral("2 Files"));
  const ClipboardItemPtr file =
      ClipboardItem::initWithFile(basics(), QUrl::fromLocalFile(QStringLiteral("/tmp/notes.md")));
  EXPECT_EQ(QuickPasteItemsModel::rowText(*file), QStringLiteral("notes.md"));
}

TEST_F(QuickPasteRowPaintTest, TheLeadingVisualTakesTheThumbnailTheAppIconAndTheStackBadgeAsTheSettingsSay) {
  QuickPasteRowDelegate delegate;
  int lookups = 0;
  delegate.setIconLookup([&lookups](const QString& bundle) {
    ++lookups;
    return bundle == QLatin1String("org.example.Paint") ? filled(Qt::yellow, 64) : QImage();
  });
  const ClipboardItemPtr stack = ClipboardItem::initWithImages(
      basics(), {filled(Qt::red), filled(Qt::green), filled(Qt::blue)});
  QuickPasteRowDelegate::Visual visual = delegate.visualFor(*stack);
  EXPECT_EQ(visual.thumbnail.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(visual.extraImages, 2);
  EXPECT_TRUE(visual.appIcon.isNull());
  EXPECT_EQ(visual.width, 36);

  // An image with an application icon: icon beside the thumbnail, 76 wide.
  ClipboardItem::Basics fromPaint = basics(QStringLiteral("org.example.Paint"));
  const ClipboardItemPtr painted =
      ClipboardItem::initWithImages(fromPaint, {filled(Qt::red), filled(Qt::green)});
  visual = delegate.visualFor(*painted);
  EXPECT_FALSE(visual.appIcon.isNull());
  EXPECT_EQ(visual.width, 76);
  EXPECT_EQ(visual.extraImages, 1);
  QuickPasteRowDelegate::Look look = delegate.look();
  look.showSourceAppIconOnImages = false;
  delegate.setLook(look);
  visual = delegate.visualFor(*painted);
  EXPECT_TRUE(visual.appIcon.isNull());
  EXPECT_EQ(visual.width, 36);

  // A text item: the icon it brought along wins over the desktop's, and is decoded once.
  const ClipboardItemPtr note = ClipboardItem::initWithText(
      fromPaint, QStringLiteral("note"), std::nullopt, std::nullopt, std::nullopt,
      png(filled(Qt::magenta, 16)));
  lookups = 0;
  visual = delegate.visualFor(*note);
  ASSERT_FALSE(visual.appIcon.isNull());
  EXPECT_EQ(visual.appIcon.pixelColor(0, 0), QColor(Qt::magenta));
  EXPECT_EQ(lookups, 0);
  EXPECT_TRUE(visual.thumbnail.isNull());
  look.showSourceAppIcon = false;
  delegate.setLook(look);
  EXPECT_TRUE(delegate.visualFor(*note).appIcon.isNull());

  // A concealed image shows no picture of itself.
  const ClipboardItemPtr secret =
      ClipboardItem::initWithImages(basics(), {filled(Qt::red), filled(Qt::green)});
  secret->setIsConcealed(true);
  visual = delegate.visualFor(*secret);
  EXPECT_TRUE(visual.thumbnail.isNull());
  EXPECT_EQ(visual.extraImages, 0);
}

TEST_F(QuickPasteRowPaintTest, FillsAndSymbolsFollowTheThemeAndTheKind) {
  ThemeColors palette = ThemeColors::defaultPalette(ColorScheme::light);
  palette.alternatingRowColors = {QColor(Qt::red), QColor(Qt::blue)};
  palette.cardBackground = QColor(Qt::green);
  // Themed palettes alternate in the history and never in the snippet and file rows.
  for (int row : {0, 2, 4})
    EXPECT_EQ(QuickPasteRowDelegate::baseFill(AppTheme::candyShop, palette, ColorScheme::light, row)
                  .rgb(), QColor(Qt::red).rgb());
  EXPECT_EQ(QuickPasteRowDelegate::baseFill(AppTheme::candyShop, palette, ColorScheme::light, 3)
                .rgb(), QColor(Qt::blue).rgb());
  EXPECT_EQ(QuickPasteRowDelegate::baseFill(AppTheme::candyShop, palette, ColorScheme::light, 3, false)
                .rgb(), QColor(Qt::green).rgb());
  palette.alternatingRowColors.clear();
  EXPECT_EQ(QuickPasteRowDelegate::baseFill(AppTheme::candyShop, palette, ColorScheme::light, 1)
                .rgb(), QColor(Qt::green).rgb());
  const QColor clearDark =
      QuickPasteRowDelegate::baseFill(AppTheme::clear, palette, ColorScheme::dark, 0);
  EXPECT_EQ(clearDark.rgb(), QColor(Qt::white).rgb());
  EXPECT_NEAR(clearDark.alphaF(), 0.08, 0.01);
  EXPECT_NEAR(QuickPasteRowDelegate::baseFill(AppTheme::system, palette, ColorScheme::dark, 0).alphaF(),
              0.24, 0.01);

  const ClipboardItemPtr files = ClipboardItem::initWithFiles(
      basics(), {QUrl::fromLocalFile(QStringLiteral("/tmp/a")), QUrl::fromLocalFile(QStringLiteral("/tmp/b"))});
  EXPECT_EQ(QuickPasteRowDelegate::iconName(*files), QStringLiteral("doc"));
  EXPECT_EQ(QuickPasteRowDelegate::iconColor(*files, AppTheme::light, palette), QColor(0xFF, 0x95, 0x00));
  EXPECT_EQ(QuickPasteRowDelegate::iconColor(*files, AppTheme::glass, palette), palette.accent);
  const ClipboardItemPtr text = ClipboardItem::initWithText(basics(), QStringLiteral("x"));
  EXPECT_EQ(QuickPasteRowDelegate::iconName(*text), QStringLiteral("doc.text"));
  EXPECT_EQ(QuickPasteListRows::symbolColour(QStringLiteral("photo")), QColor(0x34, 0xC7, 0x59));
}

TEST_F(QuickPasteRowPaintTest, AFileRowReadsSizeAndAgeAndAGoneFileLeavesBothEmpty) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("report.pdf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(1'200'000, 'x'));
  file.close();
  EXPECT_EQ(QuickPasteListRows::fileSizeText(path), QLocale().formattedDataSize(1'200'000, 1, QLocale::DataSizeSIFormat));
  EXPECT_FALSE(QuickPasteListRows::modifiedText(path, QDateTime::currentDateTime().addSecs(3 * 3600 + 5)).isEmpty());
  QFile::remove(path);
  EXPECT_EQ(QuickPasteListRows::fileSizeText(path), QString());
  EXPECT_EQ(QuickPasteListRows::modifiedText(path, QDateTime::currentDateTime()), QString());

  const QDateTime now(QDate(2026, 12, 18), QTime(12, 0));
  struct Case {
    qint64 secondsAgo;
    const char* text;
  };
  const Case cases[] = {{0, "now"},          {42, "42 sec. ago"},     {3 * 3600 + 5, "3 hr. ago"},
                        {86400, "1 day ago"}, {3 * 86400, "3 days ago"}, {400 * 86400, "1 yr. ago"}};
  for (const Case& c : cases)
    EXPECT_EQ(QuickPasteListRows::relativeText(now.addSecs(-c.secondsAgo), now), QString::fromLatin1(c.text));
}

TEST_F(QuickPasteRowPaintTest, AHoveredRowGrowsAndTheSelectedOneDoesNot) {
  QuickPasteRowDelegate delegate;
  delegate.setIconLookup([](const QString&) { return QImage(); });
  QStandardItemModel model;
  auto* row = new QStandardItem(QStringLiteral("alpha"));
  row->setData(QVariant::fromValue(ClipboardItem::initWithText(basics(), QStringLiteral("alpha"))),
               QuickPasteItemsModel::ItemRole);
  model.appendRow(row);
  // The first column, at the row's middle height, where anything was painted.
  const auto leftEdge = [&](int selected, int hovered) {
    delegate.setSelectedRow(selected);
    delegate.setHoveredRow(hovered);
    QImage canvas(320, QuickPasteRowDelegate::kRowHeight + QuickPasteRowDelegate::kRowSpacing,
                  QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    QStyleOptionViewItem option;
    option.rect = canvas.rect();
    delegate.paint(&painter, option, model.index(0, 0));
    painter.end();
    for (int x = 0; x < canvas.width(); ++x)
      if (qAlpha(canvas.pixel(x, canvas.height() / 2)) > 0) return x;
    return -1;
  };
  const int plain = leftEdge(-1, -1);
  ASSERT_GE(plain, 7);
  EXPECT_LT(leftEdge(-1, 0), plain);
  EXPECT_EQ(leftEdge(0, 0), plain);
}
