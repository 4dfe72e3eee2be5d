// SPDX-License-Identifier: GPL-3.0-or-later
#include <QRandomGenerator>

#include "History/HistoryCopy.h"
#include "History/HistoryEditing.h"
#include "Support/CopyTestSupport.h"
#include "History/HistorySavePipeline.h"

// Image bytes and rich texts loaded from the store stay there: the history keeps what the list
// needs (kinds, sizes) and reads the bytes when someone uses them.

namespace {

// A noisy picture, so that its PNG is not tiny (about `side`² × 3 bytes).
QByteArray noisyPNG(int side, quint32 seed) {
  QImage image(side, side, QImage::Format_RGB32);
  QRandomGenerator random(seed);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) image.setPixel(x, y, random.generate() | 0xff000000u);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QByteArray richText(const QString& words) {
  QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}\\f0\\pard ";
  for (int i = 0; rtf.size() < 4096; ++i) rtf += words.toUtf8() + " \\b bold\\b0  ";
  return rtf + "}";
}

class StoredBytesTest : public CopyTest {
 protected:
  static StoredClipboardItem imageRow(const QByteArray& bytes, qint64 secondsAgo) {
    StoredClipboardItem stored = row(QString(), secondsAgo);
    stored.content.reset();
    stored.imageData = bytes;
    return stored;
  }
};

}  // namespace

// Both loads: the one on the main thread and the start-up load on a thread of its own (which
// kept every picture's bytes in memory for good).
class StoredBytesLoadTest : public StoredBytesTest, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Loads, StoredBytesLoadTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "inBackground" : "onTheMainThread";
                         });

TEST_P(StoredBytesLoadTest, LoadedPicturesAndRichTextsStayInTheStoreAndCopyBackTheirExactBytes) {
  ASSERT_TRUE(loadStack());
  const QByteArray picture = noisyPNG(120, 7);
  ASSERT_GT(picture.size(), 20000);
  const QByteArray tiny = encoded(sampleImage(), "PNG");
  ASSERT_LT(tiny.size(), ClipboardItem::kBytesInStoreFrom);
  StoredClipboardItem rich = row(QStringLiteral("formatted words"), 20);
  rich.rtfData = richText(QStringLiteral("formatted words"));
  const StoredClipboardItem pictureRow = imageRow(picture, 30), tinyRow = imageRow(tiny, 40);
  insertRows({pictureRow, rich, tinyRow, row("plain", 10)});
  const quint64 readsBefore = ClipboardItem::storedBytesReads();
  if (GetParam()) {
    managerServices.loadInBackground = true;
    ClipboardManager& history = makeManager();
    ASSERT_TRUE(TestEnvironment::waitUntil(
        [&] { return !history.isLoadingFromStorage() && history.clipboardItems().size() == 4; }));
  } else {
    makeLoadedManager();
  }
  EXPECT_EQ(ClipboardItem::storedBytesReads(), readsBefore) << "loading read bytes back";

  const ClipboardItemPtr image = itemWithId(*pictureRow.id), text = itemWithId(*rich.id),
                         small = itemWithId(*tinyRow.id);
  ASSERT_TRUE(image && text && small);
  // What the list and the kinds need is there without a read.
  EXPECT_TRUE(image->areBytesInStore());
  EXPECT_FALSE(image->record()->originalImageData().has_value());
  EXPECT_TRUE(image->isImage());
  EXPECT_TRUE(image->hasOriginalImageData());
  EXPECT_EQ(image->originalImageByteCount(), picture.size());
  EXPECT_EQ(image->memorySizeBytes(), picture.size());
  EXPECT_TRUE(text->areBytesInStore());
  EXPECT_FALSE(text->record()->rtfData().has_value());
  EXPECT_TRUE(text->hasRtfData());
  EXPECT_EQ(text->content(), QStringLiteral("formatted words"));
  EXPECT_FALSE(small->areBytesInStore());
  EXPECT_EQ(small->record()->originalImageData(), tiny);
  EXPECT_EQ(ClipboardItem::storedBytesReads(), readsBefore);

  // Copied back: the picture's own bytes, and the text with its rich text.
  manager->copyBack().copyItemToPasteboard(image);
  EXPECT_EQ(pasteboard.dataForType(PasteboardType::png), picture);
  manager->copyBack().copyItemToPasteboard(text);
  EXPECT_EQ(clipboardText(), QStringLiteral("formatted words"));
  EXPECT_EQ(pasteboard.dataForType(PasteboardType::rtf), *rich.rtfData);
  EXPECT_EQ(image->image().size(), QSize(120, 120));
  EXPECT_GE(ClipboardItem::storedBytesReads(), readsBefore + 2);
}

TEST_F(StoredBytesTest, ANewPictureLeavesItsBytesToItsRowOnceSaved) {
  ASSERT_TRUE(loadStack());
  insertRows({row("copied before", 10)});
  ClipboardManager& history = makeLoadedManager();
  // Over a megabyte: its card's summary is then told without reading it back.
  const QByteArray picture = noisyPNG(620, 5);
  ASSERT_GT(picture.size(), 1 << 20);
  const QByteArray tiny = encoded(sampleImage(), "PNG");
  const ClipboardItemPtr image =
      ClipboardItem::initWithRepresentations({}, std::nullopt, std::nullopt, std::nullopt, picture,
                                             QStringLiteral("png"));
  const ClipboardItemPtr small =
      ClipboardItem::initWithRepresentations({}, std::nullopt, std::nullopt, std::nullopt, tiny,
                                             QStringLiteral("png"));
  history.addClipboardItem(small);
  history.addClipboardItem(image);
  // (Its text recognition starts with the bytes in hand and changes the item, which is saved
  // again.)
  EXPECT_TRUE(TestEnvironment::waitUntil([&] {
    settle();
    return image->areBytesInStore();
  }));
  ASSERT_TRUE(storedRow(image->id()));
  EXPECT_EQ(storedRow(image->id())->imageData, picture);
  EXPECT_FALSE(image->record()->originalImageData().has_value());
  EXPECT_EQ(image->originalImageByteCount(), picture.size());
  EXPECT_FALSE(small->areBytesInStore()) << "a few bytes stay with their item";
  const quint64 reads = ClipboardItem::storedBytesReads();
  EXPECT_EQ(image->summaryText(), QStringLiteral("[Image]"));
  EXPECT_EQ(ClipboardItem::storedBytesReads(), reads);

  // Read back from the row when used.
  history.copyBack().copyItemToPasteboard(image);
  EXPECT_EQ(pasteboard.dataForType(PasteboardType::png), picture);
}

TEST_F(StoredBytesTest, RowWritesKeepTheBytesAndAnUndoneDeletionBringsThemBack) {
  ASSERT_TRUE(loadStack());
  const QByteArray picture = noisyPNG(80, 11);
  StoredClipboardItem rich = row(QStringLiteral("rich"), 20);
  rich.rtfData = richText(QStringLiteral("rich"));
  const StoredClipboardItem pictureRow = imageRow(picture, 30);
  insertRows({pictureRow, rich, row("other", 10)});
  ClipboardManager& history = makeLoadedManager();
  ClipboardItemPtr image = itemWithId(*pictureRow.id);
  ASSERT_TRUE(image && image->areBytesInStore());

  // Changes of other fields are written without the bytes, which the rows keep.
  history.togglePin(*pictureRow.id);
  history.togglePin(*rich.id);
  itemWithId(*rich.id)->setCustomTag(QStringLiteral("tagged"));
  history.saves().saveItemsInBackground({itemWithId(*rich.id)});
  settle();
  EXPECT_TRUE(storedRow(*pictureRow.id)->isPinned);
  EXPECT_EQ(storedRow(*pictureRow.id)->imageData, picture);
  EXPECT_EQ(storedRow(*rich.id)->rtfData, rich.rtfData);

  // Deleted, then undone: both are written as new rows, with their bytes.
  history.editing().deleteItem(*pictureRow.id);
  history.editing().deleteItem(*rich.id);
  settle();
  EXPECT_FALSE(storedRow(*pictureRow.id));
  history.editing().undoLastDeletion();
  history.editing().undoLastDeletion();
  settle();
  ASSERT_TRUE(storedRow(*pictureRow.id));
  EXPECT_EQ(storedRow(*pictureRow.id)->imageData, picture);
  ASSERT_TRUE(storedRow(*rich.id));
  EXPECT_EQ(storedRow(*rich.id)->rtfData, rich.rtfData);
}

TEST_F(StoredBytesTest, AFailedReadIsReportedAndNothingIsCopied) {
  ASSERT_TRUE(loadStack());
  const StoredClipboardItem pictureRow = imageRow(noisyPNG(60, 3), 20);
  insertRows({pictureRow, row("copied before", 10)});
  ClipboardManager& history = makeLoadedManager();
  const ClipboardItemPtr image = itemWithId(*pictureRow.id);
  ASSERT_TRUE(image && image->areBytesInStore());
  history.copyBack().copyItemToPasteboard(history.clipboardItems().at(0));
  ASSERT_EQ(clipboardText(), QStringLiteral("copied before"));

  // The row's picture changes behind the history's back: not the bytes the item was loaded with.
  ASSERT_TRUE(execOnStore(QStringLiteral("UPDATE \"ClipboardItem\" SET \"imageData\" = x'00' "
                                         "WHERE \"imageData\" IS NOT NULL")));
  QString error;
  EXPECT_FALSE(image->readBytes(&error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(image->originalImageData().has_value());
  EXPECT_TRUE(image->isImage());

  const qsizetype toastsBefore = toasts.shownToasts().size();
  history.copyBack().copyItemToPasteboard(image);
  EXPECT_EQ(clipboardText(), QStringLiteral("copied before"));
  EXPECT_FALSE(pasteboard.dataForType(PasteboardType::png).has_value());
  ASSERT_EQ(toasts.shownToasts().size(), toastsBefore + 1);
  EXPECT_TRUE(toasts.shownToasts().last().message.contains(QStringLiteral("could not be read")));
}

TEST_F(StoredBytesTest, TheCacheOfReadBytesStaysBounded) {
  ASSERT_TRUE(loadStack());
  // Each picture is 3 MB: a few of them go past the cache's bound.
  std::vector<StoredClipboardItem> rows;
  const int count = int(ClipboardItem::kStoredBytesCacheBytes / (3 * 1024 * 1024)) + 3;
  for (int i = 0; i < count; ++i) {
    QByteArray bytes = encoded(sampleImage(), "PNG");
    bytes.append(QByteArray(3 * 1024 * 1024, char('a' + i)));
    rows.push_back(imageRow(bytes, 10 + i));
  }
  insertRows(rows);
  makeLoadedManager();
  ClipboardItemList items;
  for (const StoredClipboardItem& each : rows) items.append(itemWithId(*each.id));
  // Every picture read in one go stays readable through the caller's work.
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_TRUE(items.at(qsizetype(i))->areBytesInStore());
    EXPECT_EQ(items.at(qsizetype(i))->originalImageData(), rows[i].imageData) << i;
  }
  EXPECT_GT(ClipboardItem::cachedStoredBytes(), ClipboardItem::kStoredBytesCacheBytes);
  TestEnvironment::processEvents();
  EXPECT_LE(ClipboardItem::cachedStoredBytes(), ClipboardItem::kStoredBytesCacheBytes);
  // An evicted picture is read again; an item that goes lets go of its cached bytes.
  EXPECT_EQ(items.first()->originalImageData(), rows.front().imageData);
  const qsizetype cached = ClipboardItem::cachedStoredBytes();
  manager.reset();
  items.clear();
  EXPECT_LT(ClipboardItem::cachedStoredBytes(), cached);
}
