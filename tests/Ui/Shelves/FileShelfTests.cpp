#include <QSignalSpy>
#include <gtest/gtest.h>

#include "Ui/Shelves/FileShelf.h"

TEST(FileShelfTest, CountsItsFilesAndOneTextAndAnnouncesOnlyRealChanges) {
  FileShelf shelf;
  QSignalSpy items(&shelf, &FileShelf::shelfItemsChanged);
  QSignalSpy text(&shelf, &FileShelf::shelfTextContentChanged);
  EXPECT_EQ(shelf.shelfEntryCount(), 0);

  const QList<QUrl> files{QUrl::fromLocalFile("/tmp/a.txt"), QUrl::fromLocalFile("/tmp/b.png")};
  shelf.setShelfItems(files);
  shelf.setShelfItems(files);
  EXPECT_EQ(items.count(), 1);
  EXPECT_EQ(shelf.shelfEntryCount(), 2);

  shelf.setShelfTextContent(QString());
  EXPECT_EQ(shelf.shelfEntryCount(), 3) << "an empty text is still a text on the shelf";
  shelf.setShelfTextContent(std::nullopt);
  EXPECT_EQ(text.count(), 2);
  EXPECT_EQ(shelf.shelfEntryCount(), 2);
}
