// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QListView>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "Support/ClipboardManagerTestSupport.h"
#include "Ui/HistoryList/CardImageContent.h"
#include "Ui/HistoryList/CardListDelegate.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/Kit/TitleBarItemId.h"

using CardImageContent::Form;

namespace {

// Pixels close to this colour are what pictureArea() counts as picture.
const QColor kPictureColour(0, 200, 0);

QImage picture(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(kPictureColour);
  return image;
}

// Built from pixels without a file, so the item has no name to show.
ClipboardItemPtr imageItem(const QSize& size) {
  return ClipboardItem::initWithImage({}, picture(size.width(), size.height()));
}

// Each channel may differ by up to 11, which leaves room for scaling and blending at the edges.
bool near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
         std::abs(a.blue() - b.blue()) < 12;
}

// Cards of image items drawn by a real card painter, whose thumbnail cache holds the pictures
// of `thumbnails` and counts the decodes asked for.
class CardImageTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    // The title bar order is shared between tests, so it is forgotten both before and after each
    // one; otherwise one test's order could carry over into the next.
    TitleBarItemIds::forgetSharedOrder();
    ItemRowDelegate::Sources sources;
    // An id that isn't in the hash gives a null image, which the painter treats as no thumbnail
    // yet.
    sources.thumbnails.cached = [this](const QUuid& id) { return thumbnails.value(id); };
    // Only records the request. A test that wants the thumbnail to arrive inserts it itself.
    sources.thumbnails.request = [this](const ClipboardItem& item) { requested << item.id(); };
    sources.linkImages.memoryImage = [](const QString&) { return QImage(); };
    sources.linkImages.fileExists = [](const QString&) { return false; };
    sources.linkImages.load = [](const QString&, std::function<void(const QImage&)>) {};
    // Every file is reported as present, so items may point at paths that were never created.
    sources.fileProbe = [](const QUrl&) { return true; };
    delegate = std::make_unique<CardListDelegate>(sources);
    delegate->content().setTheme(AppTheme::light,
                                 ThemeColors::forTheme(AppTheme::light, ColorScheme::light),
                                 ColorScheme::light);
  }
  void TearDown() override {
    delegate.reset();
    TitleBarItemIds::forgetSharedOrder();
    HistoryTest::TearDown();
  }

  // Changes four settings and keeps the delegate's other ones. File names are on unless a test
  // turns them off, which it does when a caption or name bar would disturb its measurement.
  void use(bool previews, bool fill, double size, bool names = true) {
    EnhancedClipboardCardSettings s = delegate->settings();
    s.showImagePreviewInList = previews;
    s.imagePreviewFillCard = fill;
    s.imagePreviewSize = size;
    s.showImageFileName = names;
    delegate->setSettings(s);
  }
  CardPainter::Card card(const ClipboardItemPtr& item, double width = 300) {
    CardPainter::Card c;
    c.item = item;
    c.cardWidth = width;
    return c;
  }
  // Paints at the origin, so the rectangles from geometry() can be used directly as image
  // coordinates. The two spare pixels allow for rounding the cell size, and the transparent ground
  // can't be mistaken for the picture's green.
  QImage draw(const CardPainter::Card& c) {
    CardPainter& painter = delegate->cardPainter();
    const auto g = painter.geometry(c);
    QImage image(g.cell.size().toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    painter.paint(p, QPointF(0, 0), c);
    return image;
  }
  int pictureArea(const QImage& image, const QRectF& within) {
    int n = 0;
    // Grown outwards to whole pixels, then clipped, because reading a pixel outside the image is
    // invalid.
    const QRect r = within.toAlignedRect().intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (near(image.pixelColor(x, y), kPictureColour)) ++n;
    return n;
  }

  QHash<QUuid, QImage> thumbnails;
  QList<QUuid> requested;
  // Declared last and so destroyed first: its sources hold lambdas that reach into the two members
  // above.
  std::unique_ptr<CardListDelegate> delegate;
};

}  // namespace

TEST(CardImageContent, FormAndPreviewHeightFollowTheSettings) {
  EnhancedClipboardCardSettings s;
  struct Row {
    bool previews, fill;
    Form form;
  };
  // Filling the card has an effect only while previews are on; with previews off the form is
  // compact either way.
  for (const Row& row : {Row{false, false, Form::compact}, Row{false, true, Form::compact},
                         Row{true, false, Form::preview}, Row{true, true, Form::fill}}) {
    s.showImagePreviewInList = row.previews;
    s.imagePreviewFillCard = row.fill;
    EXPECT_EQ(CardImageContent::form(s), row.form) << row.previews << row.fill;
  }
  // The height is 140 times the factor, with the factor held between 0.3 and 2.0. So 0.31 gives
  // 43.4, while 0.1 gives 42 and 2.5 gives 280.
  const std::pair<double, double> heights[] = {{0.1, 42}, {0.3, 42},  {0.31, 43.4},
                                               {1.0, 140}, {2.0, 280}, {2.5, 280}};
  for (const auto& [factor, height] : heights)
    EXPECT_DOUBLE_EQ(CardImageContent::previewHeight(factor), height) << factor;
}

TEST(CardImageContent, TheCaptionJoinsTheNameAndSizeThatExist) {
  using CardImageContent::captionText;
  const auto none = std::optional<QString>();
  EXPECT_EQ(captionText(QStringLiteral("a.png"), QStringLiteral("3 KB")), QString::fromUtf8("a.png • 3 KB"));
  EXPECT_EQ(captionText(none, QStringLiteral("3 KB")), QStringLiteral("3 KB"));
  // An empty size counts like a missing one: the separator appears only between two parts that
  // exist.
  EXPECT_EQ(captionText(QStringLiteral("a.png"), QString()), QStringLiteral("a.png"));
  EXPECT_EQ(captionText(none, none), QString());

  // The name: the item's file name, else its file's last path part, else none.
  const ClipboardItemPtr file = ClipboardItem::initWithFile({}, QUrl::fromLocalFile("/tmp/dir/Photo.JPG"));
  EXPECT_EQ(CardImageContent::displayName(*file), QStringLiteral("Photo.JPG"));
  EXPECT_FALSE(CardImageContent::displayName(*imageItem({4, 4})));
}

TEST_F(CardImageTest, EachFormSizesTheCardAndDrawsThePictureOnlyWhenPreviewsAreOn) {
  const ClipboardItemPtr item = imageItem({400, 200});
  // The thumbnail has to be in place first, or the item would count as a placeholder and the check
  // below would stop the test.
  thumbnails.insert(item->id(), picture(400, 200));
  CardPainter& painter = delegate->cardPainter();
  ASSERT_EQ(painter.contentKind(*item), CardContent::Kind::image);

  // The sized preview: fitted into the content width and the preview height, so a wide picture
  // is as high as the width allows, and a small factor caps it at 42.
  use(true, false, 2.0, false);
  const double width = painter.geometry(card(item)).content.width();
  // The picture is twice as wide as high, so fitting the width gives half of it as height. That is
  // under 150 on a card of 300, well below the limit of 280.
  EXPECT_NEAR(painter.frameInputs(card(item)).contentHeight, width / 2, 1);
  use(true, false, 0.1, false);
  EXPECT_NEAR(painter.frameInputs(card(item)).contentHeight, 42, 0.5);
  const auto low = painter.geometry(card(item));
  // At 42 high the picture is 84 wide. Four fifths of that area is enough, which leaves room for
  // softened edges.
  EXPECT_GT(pictureArea(draw(card(item)), low.content), 0.8 * 84 * 42);

  // The caption adds a line under the preview.
  use(true, false, 0.1, true);
  EXPECT_GT(painter.frameInputs(card(item)).contentHeight, 42 + 8);

  // Previews off: the symbol, and no picture at all.
  use(false, false, 1.0);
  const auto compact = painter.geometry(card(item));
  EXPECT_EQ(pictureArea(draw(card(item)), compact.card), 0);

  // Filling: the picture covers the whole content area, cropped.
  use(true, true, 1.0, false);
  // Names are switched off for this part, since a name bar would cover some of the picture.
  const auto fill = painter.geometry(card(item));
  const QImage filled = draw(card(item));
  // (inside the card's rounded corners)
  const QRectF inner = fill.content.adjusted(14, 2, -14, -14);
  // Every pixel of the inset area must show the picture; a gap at one side, as plain fitting would
  // leave, breaks the equality.
  EXPECT_EQ(pictureArea(filled, inner), inner.toAlignedRect().intersected(filled.rect()).width() *
                                           inner.toAlignedRect().intersected(filled.rect()).height());
}

TEST_F(CardImageTest, TheFilledPictureCarriesTheNameBarOnlyWithAName) {
  QTemporaryDir dir;
  const ClipboardItemPtr named = ClipboardItem::initWithFile({}, QUrl::fromLocalFile(dir.filePath("shot.png")));
  const ClipboardItemPtr unnamed = imageItem({300, 300});
  for (const auto& item : {named, unnamed}) thumbnails.insert(item->id(), picture(300, 300));
  use(true, true, 1.0, true);
  CardPainter& painter = delegate->cardPainter();
  for (const auto& [item, bar] : {std::pair{named, true}, std::pair{unnamed, false}}) {
    ASSERT_EQ(painter.contentKind(*item), CardContent::Kind::image);
    const auto g = painter.geometry(card(item));
    const QImage drawn = draw(card(item));
    // Four pixels above the bottom of the content, where the name bar lies if there is one.
    // Picture colour at this point means no bar.
    const QPoint low(int(g.content.center().x()), int(g.content.bottom() - 4));
    EXPECT_EQ(near(drawn.pixelColor(low), kPictureColour), !bar) << item->filename().value_or("-").toStdString();
  }
}

TEST_F(CardImageTest, TheSizeIsFormattedOnlyWhileTheListIsStill) {
  const ClipboardItemPtr item = imageItem({100, 100});
  thumbnails.insert(item->id(), picture(100, 100));
  use(true, false, 1.0, true);
  CardPainter::Card c = card(item);
  // The scrolling draw has to come first: the still one fills the item's cache, and the check for
  // an empty cache could no longer pass.
  c.isScrolling = true;
  draw(c);
  EXPECT_FALSE(item->caches()._cachedFormattedMemorySize);
  c.isScrolling = false;
  draw(c);
  ASSERT_TRUE(item->caches()._cachedFormattedMemorySize);
  EXPECT_FALSE(item->caches()._cachedFormattedMemorySize->isEmpty());
}

TEST_F(CardImageTest, ThePlaceholderAsksForTheThumbnailAndThePictureFollows) {
  QTemporaryDir dir;
  QFile(dir.filePath("holiday.JPG")).open(QIODevice::WriteOnly);  // an image by its name only
  const ClipboardItemPtr byName = ClipboardItem::initWithFile({}, QUrl::fromLocalFile(dir.filePath("holiday.JPG")));
  const ClipboardItemPtr image = imageItem({50, 50});
  CardPainter& painter = delegate->cardPainter();
  for (const auto& item : {byName, image})
    ASSERT_EQ(painter.contentKind(*item), CardContent::Kind::imagePlaceholder);
  use(true, false, 1.0);
  for (const auto& item : {byName, image}) {
    // The placeholder keeps a minimum height of 48 although there is no picture to measure.
    EXPECT_GE(painter.geometry(card(item)).contentArea.height(), 48);
    draw(card(item));
  }
  EXPECT_TRUE(requested.contains(image->id()));
  // An image file counts as an image item too; a file of another kind is never asked for.
  EXPECT_EQ(requested.contains(byName->id()), byName->isImage());

  // The thumbnail arrives: the same card now draws the picture.
  thumbnails.insert(image->id(), picture(50, 50));
  // The kind follows the thumbnail cache at the time of the call, so the painter needs no notice
  // that the picture has arrived.
  EXPECT_EQ(painter.contentKind(*image), CardContent::Kind::image);
  EXPECT_GT(pictureArea(draw(card(image)), painter.geometry(card(image)).card), 0);
}

TEST_F(CardImageTest, AListOfImageCardsRenders) {
  ClipboardManager& history = makeManager();
  const ClipboardItemPtr item = imageItem({320, 240});
  thumbnails.insert(item->id(), picture(320, 240));
  history.setClipboardItems({item, ClipboardItem::initWithText({}, QStringLiteral("text"))});
  use(true, false, 1.0);
  // Declared before the view, so the view is destroyed first and never outlives its model.
  HistoryListModel model(&history);
  QListView view;
  view.setModel(&model);
  view.setItemDelegate(delegate.get());
  view.resize(360, 500);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const QImage shot = view.grab().toImage();
  ASSERT_FALSE(shot.isNull());
  // visualRect() counts from the viewport, while the grabbed image shows the whole view with its
  // frame, so the rectangle is shifted by the viewport's position.
  EXPECT_GT(pictureArea(shot, view.visualRect(model.index(0)).translated(view.viewport()->pos())), 100);
  // A view does not own its delegate; this one belongs to the fixture and is detached before the
  // view goes.
  view.setItemDelegate(nullptr);
}
