// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>

#include "History/HistorySearch.h"
#include "Items/ThumbnailCache.h"
#include "RootViewTestSupport.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/HistoryList/ItemRowDelegate.h"
#include "Ui/Root/AdaptiveCardHeightCache.h"

namespace {

// The list style's rows (neither cards nor the minimal style) of a root view on screen.
class ListRowHeightTest : public RootViewTest {
 protected:
  void SetUp() override {
    // Runs first, because the settings below are written through the inherited `defaults`.
    RootViewTest::SetUp();
    defaults->set(QStringLiteral("useCardBasedLayout"), false);
    defaults->set(QStringLiteral("useMinimalListStyle"), false);
    // More lines than the row cap leaves room for.
    defaults->set(QStringLiteral("maxTextPreviewLines"), 20);
    ASSERT_TRUE(files.isValid());
  }
  // Thumbnail work has to finish before the base class takes the view down, or a late result could
  // arrive in the middle of it.
  void TearDown() override {
    ThumbnailCache::shared().waitUntilIdle();
    RootViewTest::TearDown();
  }

  // Makes a real file of four bytes in the temporary directory, so that the file items point at a
  // path that exists. The directory and its files go with the fixture.
  QUrl file(const QString& name) {
    QFile f(files.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("data");
    return QUrl::fromLocalFile(f.fileName());
  }

  // One item of each kind. The order counts: the first test takes row 0 for the long text and row
  // 1 for the short one.
  ClipboardItemList mixedItems() {
    ClipboardItem::Basics basics;
    basics.date = Clock::shared().now();
    QString longText;
    // A line break follows every ninth word from word 0 to word 396, 45 in all, which is well over
    // the 20 preview lines set above.
    for (int i = 0; i < 400; ++i) longText += QStringLiteral("word%1 ").arg(i) + (i % 9 ? "" : "\n");
    // Much wider than the 420 pixel view, so the row can only show it scaled down.
    QImage picture(1600, 900, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ClipboardItemList items{text(longText, 1), text(QStringLiteral("short"), 2),
                            ClipboardItem::initWithImage(basics, picture),
                            ClipboardItem::initWithFile(basics, file(QStringLiteral("one.txt"))),
                            ClipboardItem::initWithFiles(basics, {file(QStringLiteral("a.txt")),
                                                                  file(QStringLiteral("b.txt")),
                                                                  file(QStringLiteral("c.txt"))})};
    return items;
  }

  // The order is needed: the thumbnails must be decoded and their events handled before the layout
  // is forced, so that the rectangles and pixels read later belong to the final rows.
  ClipboardRootView& showList(const ClipboardItemList& items) {
    makeView(items);
    view->resize(420, 900);
    view->show();
    // The image row draws its decoded thumbnail, not the loading placeholder.
    for (const ClipboardItemPtr& item : items)
      if (item->isImage()) ThumbnailCache::shared().requestThumbnail(*item);
    ThumbnailCache::shared().waitUntilIdle();
    QApplication::processEvents();
    // Lays the rows out now and not at some later event, so that visualRect() is up to date.
    view->listView()->doItemsLayout();
    QApplication::processEvents();
    return *view;
  }

  // Null if the list has another kind of delegate; the first test asserts on this before it
  // measures.
  ItemRowDelegate* rows() const {
    return qobject_cast<ItemRowDelegate*>(view->listView()->itemDelegate());
  }
  QRect rowRect(int row) const { return view->listView()->visualRect(view->model()->index(row)); }

  // Paints a row's content where the row puts it and returns how far the painted pixels reach
  // past the content's place (0: all inside).
  int overflow(int row) {
    const QRect rect = rowRect(row);
    // Relative to the row's own corner, because the row is painted alone at the image's origin.
    const QRectF content = rows()->contentRect(QRectF(0, 0, rect.width(), rect.height()));
    // 200 pixels wider and 400 taller than the row: spilled paint has to land on real pixels to be
    // counted and not be clipped at the image's edge.
    QImage image(rect.width() + 200, rect.height() + 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      // The painter lives in its own block so that it has finished before the pixels are read.
      QPainter painter(&image);
      rows()->paintContent(painter, content, view->model()->displayItem(view->model()->index(row)),
                           row);
    }
    // Rounded up plus one pixel of slack for soft edges: with the content ending at 50.0 the limit
    // is 51, so paint in pixel row 50 passes and paint in pixel row 51 gives a reach of 1.
    const int bottom = int(std::ceil(content.bottom())) + 1;
    const int right = int(std::ceil(content.right())) + 1;
    int reach = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) > 0)
          reach = std::max({reach, y >= bottom ? y - bottom + 1 : 0, x >= right ? x - right + 1 : 0});
    return reach;
  }

  QTemporaryDir files;
};

}  // namespace

TEST_F(ListRowHeightTest, RowsTakeTheCachedHeightsAndNoContentRunsPastItsRow) {
  const ClipboardItemList items = mixedItems();
  ClipboardRootView& root = showList(items);
  ASSERT_NE(rows(), nullptr);
  const EnhancedClipboardCardSettings settings =
      EnhancedClipboardCardSettings::read(UserDefaults::standard());
  // The cache is asked with the view's own measuring width and the settings in force; an entry
  // measured for another width would say nothing about these rows.
  const double width = root.adaptiveMeasuringWidth();
  ASSERT_EQ(view->model()->rowCount(), items.size());
  for (int row = 0; row < items.size(); ++row) {
    SCOPED_TRACE(row);
    // Taken from the model and not from `items`, so the item is the one this row really shows.
    const ClipboardItemPtr item = view->model()->itemAt(row);
    const QRect rect = rowRect(row);
    EXPECT_EQ(overflow(row), 0);
    // The row is never lower than the cache says, and text rows stop at the cap.
    const std::optional<double> cached =
        AdaptiveCardHeight::Store::shared().height(*item, width, settings);
    // Capped rows are left out, since they may well be lower than the cached height.
    if (cached && !AdaptiveCardHeight::shouldCapRowHeight(*item, settings)) {
      EXPECT_GE(rect.height(), std::ceil(*cached));
    }
    if (item->content()) {
      ASSERT_TRUE(cached);
      EXPECT_LE(rect.height(), ItemRowDelegate::kRowHeightCap);
      // Row heights are whole pixels, so a fraction is rounded up. A text measured above the cap
      // must fill the cap exactly, given the upper limit just checked; one below it must get at
      // least its own height.
      EXPECT_GE(rect.height(), int(std::ceil(std::min(*cached, ItemRowDelegate::kRowHeightCap))));
    }
  }
  // The long text fills the capped row; the short one keeps its measured height.
  EXPECT_EQ(rowRect(0).height(), int(ItemRowDelegate::kRowHeightCap));
  EXPECT_LT(rowRect(1).height(), rowRect(0).height());
  // The rows stay inside the list's width.
  for (int row = 0; row < items.size(); ++row)
    EXPECT_LE(rowRect(row).right(), view->listView()->viewport()->width() - 1) << row;
}

TEST_F(ListRowHeightTest, TheCacheIsPrunedToTheShownItemsAndMeasuredAgainForANewWidth) {
  ClipboardItemList items;
  // Text i is repeated i + 1 times, so the rows differ in length, and only the last one contains
  // "row 29".
  for (int i = 0; i < 30; ++i) items.append(text(QStringLiteral("row %1 ").arg(i).repeated(i + 1), i));
  ClipboardRootView& root = showList(items);
  AdaptiveCardHeight::Store& store = AdaptiveCardHeight::Store::shared();
  EXPECT_EQ(store.size(), 30);
  // A search that leaves two items drops the others' entries.
  manager->search().updateDisplayItems(QStringLiteral("row 29"), false);
  QApplication::processEvents();
  EXPECT_LE(store.size(), 2);
  // Pruning must not empty the cache: the item still shown keeps an entry.
  EXPECT_GE(store.size(), 1);
  manager->search().updateDisplayItems(QString(), false);
  QApplication::processEvents();
  root.listView()->doItemsLayout();
  // The dropped rows are back on show and have been measured once more.
  EXPECT_EQ(store.size(), 30);
  // Another width bucket measures every row again and forgets the old width's entries.
  const int measured = store.measurementCount();
  root.resize(300, 900);
  QApplication::processEvents();
  root.listView()->doItemsLayout();
  QApplication::processEvents();
  // Exactly one new measurement per row; more would mean that heights are worked out again on
  // repeated layouts.
  EXPECT_EQ(store.measurementCount() - measured, 30);
  // 30 and not 60: the entries for the old width are gone.
  EXPECT_EQ(store.size(), 30);
}

TEST_F(ListRowHeightTest, AHeightSettingChangeMeasuresTheRowsAgain) {
  ClipboardRootView& root = showList({text(QStringLiteral("one")), text(QStringLiteral("two"), 1)});
  const int before = rowRect(0).height();
  defaults->set(QStringLiteral("showListEntryTitleBar"), false);
  // Lets the view react to the setting before the layout is forced; otherwise the old heights
  // could be read.
  QApplication::processEvents();
  root.listView()->doItemsLayout();
  // Without the title bar the row has to shrink, which it could not do on the height cached
  // before.
  EXPECT_LT(rowRect(0).height(), before);
  defaults->set(QStringLiteral("useFixedCardHeight"), true);
  QApplication::processEvents();
  root.listView()->doItemsLayout();
  // A single word now takes at least 240 pixels, so the height comes from the fixed setting and no
  // longer from the text.
  EXPECT_GE(rowRect(0).height(), 240);
}
