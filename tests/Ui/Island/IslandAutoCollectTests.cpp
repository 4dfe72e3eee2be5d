#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Items/ClipboardItem.h"
#include "Ui/Island/IslandAutoCollect.h"
#include "Ui/Island/IslandTestSupport.h"
#include "Ui/Shelves/FileShelf.h"

namespace {
QString touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write("data");
  return path;
}
QImage picture() {
  QImage image(3, 2, QImage::Format_ARGB32);
  image.fill(Qt::magenta);
  return image;
}
QStringList names(const QList<QUrl>& urls) {
  QStringList list;
  for (const QUrl& url : urls) {
    QString name = url.fileName();
    // "shelf_<UUID>_name" -> "shelf_*_name", "clipboard_image_<UUID>.png" -> "clipboard_image_*"
    if (name.startsWith("shelf_")) name = "shelf_*_" + name.mid(6 + 36 + 1);
    if (name.startsWith("clipboard_image_")) name = "clipboard_image_*";
    list.append(name);
  }
  return list;
}
}  // namespace

// A pinned island with an empty shelf that showed a copied file and picture: the next copy first
// puts the earlier picture (also as a PNG file) and a copy of the earlier file on the shelf, then
// a copy of the new file; the window's own state is not part of this.
TEST(IslandAutoCollectTest, AnEmptyShelfFirstTakesTheEarlierPeekThenTheNewCopy) {
  QTemporaryDir source;
  TemporaryFolderScope temp;
  const QUrl earlier = QUrl::fromLocalFile(touch(source.path() + "/earlier.txt"));
  const QUrl fresh = QUrl::fromLocalFile(touch(source.path() + "/fresh.txt"));
  FileShelf shelf;
  IslandLastShown last;
  last.pasteboardItems = QList<ClipboardItemPtr>{ClipboardItem::initWithFile({}, earlier)};
  last.initialClipboardImage = picture();

  const QList<ClipboardItemPtr> items{ClipboardItem::initWithFile({}, fresh)};
  autoCollectOntoPinnedShelf(shelf, last, items, {});
  EXPECT_EQ(names(shelf.shelfItems()),
            (QStringList{"clipboard_image_*", "shelf_*_earlier.txt", "shelf_*_fresh.txt"}));
  EXPECT_EQ(shelf.shelfImages().size(), 1);
  for (const QUrl& url : shelf.shelfItems())
    EXPECT_EQ(QFileInfo(url.toLocalFile()).path(), temp.path());
  EXPECT_EQ(last.pasteboardItems->first(), items.first());
  EXPECT_EQ(last.fallbackURLs, QList<QUrl>{});

  // The same file again goes on once more (its shelf copy carries another name), and a plain
  // text adds nothing.
  autoCollectOntoPinnedShelf(shelf, last, items, {});
  EXPECT_EQ(shelf.shelfItems().size(), 4);
  autoCollectOntoPinnedShelf(shelf, last, {ClipboardItem::initWithText({}, "words")}, {});
  EXPECT_EQ(shelf.shelfItems().size(), 4);
  EXPECT_EQ(shelf.shelfImages().size(), 1);
}

TEST(IslandAutoCollectTest, SourcesTheCopyCannotReadAndPicturesWithoutFiles) {
  QTemporaryDir source;
  TemporaryFolderScope temp;
  FileShelf shelf;
  shelf.setShelfItems({QUrl::fromLocalFile("/elsewhere/taken.txt")});
  IslandLastShown last;
  // Fallback URLs win; an unreadable one goes on as it is, and a name already on the shelf is
  // skipped.
  const QUrl missing = QUrl::fromLocalFile(source.path() + "/missing.txt");
  const QUrl taken = QUrl::fromLocalFile(touch(source.path() + "/taken.txt"));
  autoCollectOntoPinnedShelf(shelf, last, {}, {missing, taken});
  EXPECT_EQ(shelf.shelfItems(), (QList<QUrl>{QUrl::fromLocalFile("/elsewhere/taken.txt"), missing}));

  // A picture without files: to the images and as a PNG file; with files: no PNG.
  const auto image = ClipboardItem::initWithImage({}, picture());
  autoCollectOntoPinnedShelf(shelf, last, {image}, {});
  EXPECT_EQ(shelf.shelfImages().size(), 1);
  EXPECT_EQ(names(shelf.shelfItems()).last(), "clipboard_image_*");
  const QUrl withFile = QUrl::fromLocalFile(touch(source.path() + "/with.png"));
  autoCollectOntoPinnedShelf(shelf, last, {image}, {withFile});
  EXPECT_EQ(shelf.shelfImages().size(), 2);
  EXPECT_EQ(names(shelf.shelfItems()).last(), "shelf_*_with.png");
}
