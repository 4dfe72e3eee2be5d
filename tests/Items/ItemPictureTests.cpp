// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include "Items/ClipboardItem.h"
#include "Items/ItemPicture.h"

namespace {

QByteArray encoded(QSize size, const char* format,
                   QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setTransformation(turn);
  EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
  return bytes;
}

ClipboardItemPtr withBytes(const QByteArray& bytes, const QString& format) {
  return ClipboardItem::initWithRepresentations(ClipboardItem::Basics{}, std::nullopt, std::nullopt,
                                                std::nullopt, bytes, format);
}

// Each source is read at the size asked for (aspect kept, never enlarged, turned as its
// orientation says), and the item's cache never gets the whole decode.
TEST(ItemPicture, EachSourceIsReadAtTheSizeAskedWithoutFillingTheItem) {
  QTemporaryDir dir;
  const QString photo = dir.filePath("photo.PNG");
  {
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(encoded({2000, 1000}, "PNG"));
  }
  const ClipboardItemPtr decoded = withBytes(encoded({800, 800}, "PNG"), "png");
  ASSERT_FALSE(decoded->image().isNull());  // fills its cache

  struct Case {
    const char* name;
    ClipboardItemPtr item;
    QSize bound;
    QSize expected;
  };
  const Case cases[] = {
      {"wide PNG bytes", withBytes(encoded({2000, 1000}, "PNG"), "png"), {400, 400}, {400, 200}},
      {"tall JPEG bytes", withBytes(encoded({600, 1200}, "JPEG"), "jpeg"), {300, 300}, {150, 300}},
      {"JPEG stored wide, shown tall",
       withBytes(encoded({1200, 600}, "JPEG", QImageIOHandler::TransformationRotate90), "jpeg"),
       {300, 300}, {150, 300}},
      {"smaller than the bound", withBytes(encoded({40, 20}, "PNG"), "png"), {400, 400}, {40, 20}},
      {"no bound: whole", withBytes(encoded({640, 20}, "PNG"), "png"), QSize(), {640, 20}},
      {"image file", ClipboardItem::initWithFile({}, QUrl::fromLocalFile(photo), std::nullopt),
       {400, 400}, {400, 200}},
      {"decoded already", decoded, {200, 100}, {100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ItemPicture::Source source = ItemPicture::of(*c.item);
    ASSERT_TRUE(source.isSet());
    const bool wasDecoded = !c.item->_cachedImage.isNull();
    EXPECT_EQ(ItemPicture::read(source, c.bound).size(), c.expected);
    EXPECT_EQ(c.item->_cachedImage.isNull(), !wasDecoded);
  }
  EXPECT_EQ(ItemPicture::of(*ClipboardItem::initWithFile({}, QUrl::fromLocalFile(photo), std::nullopt)).path,
            photo);

  // Nothing of its own to read, and bytes or files that are no picture.
  EXPECT_FALSE(ItemPicture::of(*ClipboardItem::initWithText({}, QStringLiteral("words"))).isSet());
  EXPECT_FALSE(
      ItemPicture::of(*ClipboardItem::initWithFile({}, QUrl::fromLocalFile(dir.filePath("a.pdf")))).isSet());
  EXPECT_TRUE(ItemPicture::read(ItemPicture::of(*withBytes("no image", "png")), {100, 100}).isNull());
  const QString junk = dir.filePath("junk.png");
  {
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no image");
  }
  EXPECT_TRUE(ItemPicture::read(ItemPicture::of(*ClipboardItem::initWithFile(
                                    {}, QUrl::fromLocalFile(junk), std::nullopt)))
                  .isNull());
}

// The bytes as they are, with their extension: a file's own, the item's own as its format names
// them; nothing above the limit.
TEST(ItemPicture, BytesAreHandedOnAsTheyAreUpToTheLimit) {
  QTemporaryDir dir;
  const QString photo = dir.filePath("Photo.JPEG");
  const QByteArray jpeg = encoded({30, 20}, "JPEG");
  {
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpeg);
  }
  const auto fromFile = ItemPicture::readBytes(
      ItemPicture::of(*ClipboardItem::initWithFile({}, QUrl::fromLocalFile(photo), std::nullopt)), 1 << 20);
  ASSERT_TRUE(fromFile);
  EXPECT_EQ(fromFile->first, jpeg);
  EXPECT_EQ(fromFile->second, QStringLiteral("jpg"));
  const auto own = ItemPicture::readBytes(ItemPicture::of(*withBytes(jpeg, "TIF")), 1 << 20);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->first, jpeg);
  EXPECT_EQ(own->second, QStringLiteral("tiff"));
  EXPECT_FALSE(ItemPicture::readBytes(ItemPicture::of(*withBytes(jpeg, "jpeg")), jpeg.size() - 1));
  EXPECT_FALSE(ItemPicture::readBytes(
      ItemPicture::of(*ClipboardItem::initWithFile({}, QUrl::fromLocalFile(photo), std::nullopt)),
      jpeg.size() - 1));
}

}  // namespace
