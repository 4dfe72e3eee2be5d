// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QBuffer>
#include <QCborArray>
#include <QCborMap>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QSaveFile>
#include <chrono>
#include <future>
#include <thread>

#include "Base/FileBookmark.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Platform/SecretStore.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/HistoryStore.h"
#include "Store/StoreConnection.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySecretStore.h"
#include "Support/TestEnvironment.h"

using M = ClipboardItemRowMapping;
using testing::HasSubstr;
using testing::Not;

namespace {

// The folder lies inside the test home. mkpath also succeeds when the folder is already there, so
// callers need no setup step.
QString filesFolder() {
  const QString folder = TestEnvironment::home() + QStringLiteral("/files");
  QDir().mkpath(folder);
  return folder;
}

// Truncate lets a test reuse a name and replace the old contents. The QFile is closed when it goes
// out of scope at the return, so the bytes are written out before a caller uses the path.
QString writeFile(const QString& name, const QByteArray& bytes) {
  const QString path = filesFolder() + u'/' + name;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
  return path;
}

// Yields the bytes an image file of that format would hold, without touching the disk. The format
// needs a Qt image plugin that can write it; WebP and TIFF come from the Qt Image Formats plugins.
QByteArray encode(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, format).write(image);
  return bytes;
}

// RGB32 has no alpha channel. The tests rely on this: when the mapping has to encode such an image
// itself, it chooses JPEG, and they expect the extension "jpg".
QImage opaqueImage(int w = 10, int h = 6, QColor color = QColor(10, 120, 200)) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

// The date lies 30 seconds back, so a date that survives the round trip can be told from one made
// during the load. The id is left as Basics sets it; a test that wants to hit an existing row
// assigns b.id itself.
ClipboardItem::Basics basics(const QString& app = QStringLiteral("org.zelkora.NoSuchApp")) {
  ClipboardItem::Basics b;
  b.date = QDateTime::currentDateTime().addSecs(-30);
  b.sourceAppBundleIdentifier = app;
  return b;
}

// Turns the debug log on for the lines the mapping writes there.
void startDebugCapture() {
  DebugLogCapture::shared().setEnabled(true);
  DebugLogCapture::shared().startCapturing();
  TestEnvironment::processEvents();
  // ASSERT macros return from the enclosing function, which must be void. Here that leaves just
  // this helper: the failure is recorded, but the calling test carries on.
  ASSERT_TRUE(DebugLogCapture::shared().isCapturing());
}

QStringList debugLines() {
  // Pending events are processed first, so entries that reach the capture through the event loop
  // are in the list before it is read.
  TestEnvironment::processEvents();
  QStringList lines;
  for (const DebugLogEntry& entry : DebugLogCapture::shared().entries()) lines << entry.message;
  return lines;
}

// A store in the temporary home with in-memory settings and secrets.
class ItemRowMappingTest : public testing::Test {
 protected:
  // The order matters: settings and secrets are installed before the store is created and opened,
  // so that opening it finds the in-memory versions and not those of the user's session.
  void SetUp() override {
    defaults = std::make_unique<UserDefaults>(std::make_unique<MemoryDefaultsStorage>());
    // The global takes a raw pointer while the fixture keeps ownership, which is why TearDown has
    // to clear it again.
    UserDefaults::setStandard(defaults.get());
    SecretStore::setShared(&secrets);
    stack = std::make_unique<HistoryStore>();
    HistoryStore::setShared(stack.get());
    stack->persistentContainer();
    // Opening the store and obtaining the cipher key may both finish later than the call that
    // starts them. Without this wait a test could save a row before the store is loaded or while
    // the key for concealed content is still pending.
    ASSERT_TRUE(TestEnvironment::waitUntil([&] {
      return stack->isStoreLoaded() && !ConcealedContentCipher::shared().isKeyPending();
    }));
  }

  void TearDown() override {
    // The store goes first, while the settings and secrets it was opened with are still installed.
    // The globals are then cleared because the fixture's members die after TearDown and would
    // leave them dangling.
    stack.reset();
    HistoryStore::setShared(nullptr);
    SecretStore::setShared(nullptr);
    UserDefaults::setStandard(nullptr);
  }

  // The helpers below all insert, fetch and save through this one connection, so a test sees its
  // own unsaved changes in the same place as its saved ones.
  StoreConnection& context() { return stack->mainConnection(); }

  // Saves the item into a new row, as the history store does.
  StoredClipboardItem saveNew(const ClipboardItem& item) {
    // Runs the whole write path: item to row, insert, save. The row handed back is fetched anew by
    // id, so assertions look at what the store gives back and not at the row object filled here.
    StoredClipboardItem row;
    // The last argument says that the row is new. saveExisting passes false, and then file bytes
    // and raw pasteboard data that the row already has are kept.
    M::updateFromItem(row, item, true);
    context().insert(row);
    QString error;
    EXPECT_TRUE(context().save(&error)) << error.toStdString();
    return *stored(item.id());
  }

  // Saves the item over its existing row.
  StoredClipboardItem saveExisting(const ClipboardItem& item) {
    // The item's id must already have a row. fetchByID returns a copy, so the changes made to it
    // reach the store only through update followed by save.
    auto row = M::fetchByID(item.id(), context());
    EXPECT_TRUE(row.has_value());
    M::updateFromItem(*row, item, false);
    context().update(*row);
    QString error;
    EXPECT_TRUE(context().save(&error)) << error.toStdString();
    return *stored(item.id());
  }

  // Gives nullopt when no row has this id.
  std::optional<StoredClipboardItem> stored(const QUuid& id) { return M::fetchByID(id, context()); }

  // Fetches the row again for each call, so two loads of one id yield separate items. The mapping
  // may write a refreshed bookmark into the row it is given; here that row is a local copy and the
  // change is dropped on return.
  ClipboardItemPtr load(const QUuid& id) {
    auto row = stored(id);
    EXPECT_TRUE(row.has_value());
    return M::toClipboardItem(*row, &context());
  }

  // For rows filled by hand. They bypass updateFromItem, so they can hold combinations that a
  // saved item would not produce, such as a row without an id.
  void insertRow(const StoredClipboardItem& row) {
    context().insert(row);
    QString error;
    ASSERT_TRUE(context().save(&error)) << error.toStdString();
  }

  // Members are destroyed in reverse order, so the settings declared here outlive the secrets and
  // the store.
  std::unique_ptr<UserDefaults> defaults;
  MemorySecretStore secrets;
  std::unique_ptr<HistoryStore> stack;
};

}  // namespace

// ---- round trips of every kind ---------------------------------------------------------------

TEST_F(ItemRowMappingTest, TextWithRichTextRoundTripsWithItsCommonFields) {
  // Inserted but not saved here: the save inside saveNew writes it together with the item. The
  // item refers to it by the canonical URL alone, and the load is what joins the two again.
  StoredLinkPreview preview;
  preview.canonicalURL = QStringLiteral("https://example.org/page");
  preview.title = QStringLiteral("Example page");
  preview.hasCachedImage = true;
  context().insert(preview);

  ClipboardItem::Basics b = basics();
  b.isPinned = true;
  const QUuid category = QUuid::createUuid();
  // The text has outer spaces and a line break on purpose. Content has to come back untouched,
  // whereas the tag set below is normalised.
  const auto item = ClipboardItem::initWithText(
      b, QStringLiteral("  Hello\nworld  "), QByteArray("{\\rtf1 Hello}"),
      QUrl(QStringLiteral("https://example.org/page?x=1")), category, QByteArray("ignored icon"));
  // The ends are trimmed and the line break becomes a space, so this is stored as a list with the
  // single element "two words".
  item->setCustomTag(QStringLiteral("  two\nwords "));
  item->setSourceDevice(QStringLiteral("desk"));
  item->setLinkPreviewCanonicalURL(QStringLiteral("https://example.org/page"));

  const StoredClipboardItem row = saveNew(*item);
  EXPECT_EQ(row.content, QStringLiteral("  Hello\nworld  "));
  EXPECT_EQ(row.tags, QStringList{QStringLiteral("two words")});
  EXPECT_EQ(row.sourceURL, QStringLiteral("https://example.org/page?x=1"));
  // The item's own icon bytes are never stored; no desktop entry exists for the app.
  EXPECT_FALSE(row.sourceAppIconData.has_value());
  // Each of these is an optional, so the expression is true as soon as one of them is set. A plain
  // text row must leave them all absent, not merely empty.
  EXPECT_FALSE(row.imageData || row.fileData || row.fileBookmarkData || row.fileBookmarkDatas ||
               row.fileURLStrings || row.rawPasteboardData);

  const auto loaded = load(item->id());
  EXPECT_EQ(loaded->id(), item->id());
  EXPECT_EQ(loaded->date().toMSecsSinceEpoch(), item->date().toMSecsSinceEpoch());
  EXPECT_EQ(loaded->content(), item->content());
  EXPECT_EQ(loaded->rtfData(), item->rtfData());
  EXPECT_TRUE(loaded->isPinned());
  EXPECT_EQ(loaded->categoryId(), category);
  EXPECT_EQ(loaded->sourceURL(), item->sourceURL());
  EXPECT_EQ(loaded->sourceAppBundleIdentifier(), item->sourceAppBundleIdentifier());
  EXPECT_EQ(loaded->customTag(), QStringLiteral("two words"));
  EXPECT_EQ(loaded->sourceDevice(), QStringLiteral("desk"));
  EXPECT_FALSE(loaded->hasPersistedImageData());
  EXPECT_FALSE(loaded->isAccessingSecurityScopedResource());
  // The preview is already in the cache after the load. ASSERT guards the dereferences below,
  // which would be undefined on an empty optional.
  ASSERT_TRUE(loaded->caches()._cachedLinkPreview.has_value());
  EXPECT_EQ(loaded->caches()._cachedLinkPreview->title, QStringLiteral("Example page"));
  EXPECT_TRUE(loaded->caches()._cachedLinkPreview->hasCachedImage);
}

TEST_F(ItemRowMappingTest, ImageBytesAreStoredAsTheyCameAndSniffedOnLoad) {
  // The format is the file extension expected after the load, not the encoder's name, hence "jpeg"
  // bytes but "jpg". The last field says whether Qt can turn the bytes into pixels.
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* format;
    bool decodes;
  };
  // A minimal file type box is enough for the sniffing. Its length field 0x18 is 24: 4 bytes of
  // length, 8 for "ftypheic", 4 of version and 8 for "mif1heic". The 64 zero bytes after it are
  // filler, so nothing here can be decoded.
  const QByteArray heic = QByteArray::fromHex("00000018") + "ftypheic" +
                          QByteArray::fromHex("00000000") + "mif1heic" + QByteArray(64, '\0');
  // The last entry shows the fallback: bytes that match no known signature are still stored
  // unchanged, and their format is reported as "png".
  const Case cases[] = {
      {"png", encode(opaqueImage(), "png"), "png", true},
      {"jpeg", encode(opaqueImage(), "jpeg"), "jpg", true},
      {"webp", encode(opaqueImage(), "webp"), "webp", true},
      {"tiff", encode(opaqueImage(), "tiff"), "tiff", true},
      // Qt has no HEIC decoder here: the bytes are kept all the same.
      {"heic", heic, "heic", false},
      {"unknown", QByteArray("not an image at all"), "png", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the bytes are given, with no format hint, so the format checked below has to come from
    // looking at the bytes.
    const auto item = ClipboardItem::initWithRepresentations(basics(), std::nullopt, std::nullopt,
                                                             std::nullopt, c.bytes);
    const StoredClipboardItem row = saveNew(*item);
    EXPECT_EQ(row.imageData, c.bytes);  // never re-encoded

    const auto loaded = load(item->id());
    EXPECT_EQ(loaded->originalImageData(), c.bytes);
    EXPECT_EQ(loaded->originalImageFormat(), QString::fromLatin1(c.format));
    EXPECT_EQ(loaded->storedImageDataSize(), c.bytes.size());
    EXPECT_TRUE(loaded->hasPersistedImageData());
    // The text must be absent here, not an empty string: an image row without text has no content
    // at all.
    EXPECT_FALSE(loaded->content().has_value());
    EXPECT_TRUE(loaded->isImage());
    // Bytes that cannot be decoded still make an image item; only its pixels are null.
    EXPECT_EQ(loaded->image().isNull(), !c.decodes);
  }
}

TEST_F(ItemRowMappingTest, AnImageItemBuiltFromPixelsRoundTrips) {
  const auto item = ClipboardItem::initWithImage(basics(), opaqueImage(7, 5));
  // The item encodes its pixels when it is built, so the bytes exist before the save and the
  // mapping can store them as they are.
  ASSERT_TRUE(item->originalImageData().has_value());
  const StoredClipboardItem row = saveNew(*item);
  EXPECT_EQ(row.imageData, item->originalImageData());
  const auto loaded = load(item->id());
  // The unusual size 7 by 5 is enough to recognise the picture without depending on how its pixels
  // were encoded.
  EXPECT_EQ(loaded->image().size(), QSize(7, 5));
}

TEST_F(ItemRowMappingTest, ASingleFileRoundTripsWithBookmarkAndBytes) {
  const QString path = writeFile(QStringLiteral("notes.txt"), "file body");
  const auto item =
      ClipboardItem::initWithFile(basics(), QUrl::fromLocalFile(path), QByteArray("file body"));
  const StoredClipboardItem row = saveNew(*item);
  EXPECT_EQ(row.fileURLStrings, QStringList{path});
  EXPECT_TRUE(row.fileBookmarkData.has_value());
  EXPECT_FALSE(row.fileBookmarkDatas.has_value());
  EXPECT_EQ(row.fileData, QByteArray("file body"));
  EXPECT_FALSE(row.imageData.has_value());

  // Taken after the save and just before the load, so accesses already held on this path do not
  // disturb the expected difference of one. The loaded item must still be alive when the count is
  // read again.
  const int accessBefore = FileBookmark::accessCount(path);
  const auto loaded = load(item->id());
  EXPECT_EQ(loaded->fileURL(), QUrl::fromLocalFile(path));
  EXPECT_EQ(loaded->filename(), QStringLiteral("notes.txt"));
  EXPECT_EQ(loaded->fileData(), QByteArray("file body"));
  EXPECT_FALSE(loaded->fileURLs().has_value());
  EXPECT_TRUE(loaded->isAccessingSecurityScopedResource());
  EXPECT_EQ(FileBookmark::accessCount(path), accessBefore + 1);
}

TEST_F(ItemRowMappingTest, AnImageFileIsCopiedByteForByteAndLoadsAsThatFile) {
  const QByteArray png = encode(opaqueImage(), "png");
  const QString path = writeFile(QStringLiteral("photo.PNG"), png);
  // No bytes are handed over, so the mapping has to read the file itself while saving. For an
  // image file the result goes into imageData.
  const auto item = ClipboardItem::initWithFile(basics(), QUrl::fromLocalFile(path));
  const StoredClipboardItem row = saveNew(*item);
  EXPECT_EQ(row.imageData, png);

  const auto loaded = load(item->id());
  EXPECT_EQ(loaded->fileURL(), QUrl::fromLocalFile(path));
  // The extension is reported in lower case although the name ends in ".PNG".
  EXPECT_EQ(loaded->originalImageFormat(), QStringLiteral("png"));
  // While the file exists it is the source of the image, so the item does not carry the stored
  // bytes. It only notes that the row has some.
  EXPECT_FALSE(loaded->originalImageData().has_value());
  EXPECT_TRUE(loaded->hasPersistedImageData());

  // Once the file is gone, the stored bytes carry the image.
  QFile::remove(path);
  const auto again = load(item->id());
  EXPECT_FALSE(again->fileURL().has_value());
  EXPECT_EQ(again->originalImageData(), png);
}

TEST_F(ItemRowMappingTest, SeveralFilesRoundTripInOrder) {
  // Different file types make sure that the kind of a file plays no part, and the list comparison
  // below also checks the order.
  const QList<QUrl> urls = {QUrl::fromLocalFile(writeFile(QStringLiteral("a.txt"), "a")),
                            QUrl::fromLocalFile(writeFile(QStringLiteral("b.pdf"), "b")),
                            QUrl::fromLocalFile(writeFile(QStringLiteral("c.md"), "c"))};
  const auto item = ClipboardItem::initWithFiles(basics(), urls);
  const StoredClipboardItem row = saveNew(*item);
  ASSERT_TRUE(row.fileURLStrings.has_value());
  EXPECT_EQ(row.fileURLStrings->size(), 3);
  ASSERT_TRUE(row.fileBookmarkDatas.has_value());
  EXPECT_EQ(row.fileBookmarkDatas->size(), 3);
  EXPECT_FALSE(row.fileBookmarkData.has_value());

  const auto loaded = load(item->id());
  EXPECT_EQ(loaded->fileURLs(), urls);
  // An item has either one file or a list of files, so the single location must stay absent here.
  EXPECT_FALSE(loaded->fileURL().has_value());
  EXPECT_TRUE(loaded->isAccessingSecurityScopedResource());
}

// A row of several files whose first file is an existing image used to load as that one image
// file, and the next save then kept only its location.
TEST_F(ItemRowMappingTest, SeveralFilesStartingWithAnImageKeepEveryFileThroughLoadAndSave) {
  // The first file is the one that could be mistaken for a single image, so it has to be a real,
  // decodable PNG that exists when the row is loaded.
  const QList<QUrl> urls = {
      QUrl::fromLocalFile(writeFile(QStringLiteral("first.png"), encode(opaqueImage(), "png"))),
      QUrl::fromLocalFile(writeFile(QStringLiteral("second.txt"), "2")),
      QUrl::fromLocalFile(writeFile(QStringLiteral("third.jpg"), encode(opaqueImage(), "jpeg")))};
  const auto item = ClipboardItem::initWithFiles(basics(), urls);
  saveNew(*item);

  const auto loaded = load(item->id());
  EXPECT_FALSE(loaded->fileURL().has_value());
  EXPECT_EQ(loaded->fileURLs(), urls);

  // What is saved is the loaded item, not the original. A file lost while loading would therefore
  // be missing from the row now, and from the second load below.
  const StoredClipboardItem resaved = saveExisting(*loaded);
  ASSERT_TRUE(resaved.fileURLStrings.has_value());
  EXPECT_EQ(resaved.fileURLStrings->size(), 3);
  ASSERT_TRUE(resaved.fileBookmarkDatas.has_value());
  EXPECT_EQ(resaved.fileBookmarkDatas->size(), 3);
  EXPECT_EQ(load(item->id())->fileURLs(), urls);
}

TEST_F(ItemRowMappingTest, SeveralImagesAreStoredAsTheirFirstImage) {
  // The two sizes differ, so the 8 by 4 found after the load proves that the first image was
  // stored and not the second.
  const auto item = ClipboardItem::initWithImages(
      basics(), {opaqueImage(8, 4, Qt::red), opaqueImage(3, 3, Qt::blue)});
  // Google Test allows just one capture of stdout at a time, so each CaptureStdout needs its
  // GetCapturedStdout before the next one starts.
  testing::internal::CaptureStdout();
  const StoredClipboardItem row = saveNew(*item);
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(row.imageData.has_value());
  // No alpha channel: JPEG.
  EXPECT_EQ(M::detectImageFileExtension(*row.imageData), QStringLiteral("jpg"));
  EXPECT_THAT(out, HasSubstr("Saving as JPEG"));

  const auto loaded = load(item->id());
  EXPECT_EQ(loaded->image().size(), QSize(8, 4));
  EXPECT_EQ(loaded->originalImageFormat(), QStringLiteral("jpg"));
  // The list of images does not survive the store: the item comes back as one ordinary image.
  EXPECT_FALSE(loaded->images().has_value());
}

TEST_F(ItemRowMappingTest, AnObjectCopyKeepsItsRepresentationsCategoryAndSource) {
  // The first payload starts with a zero byte, so its length is given explicitly: 3 control bytes,
  // a space and the 5 letters make 9. Without it QByteArray would stop at the zero and the data
  // would be empty.
  const PasteboardRepresentations reps = {
      {QStringLiteral("com.figma.node"), QByteArray("\x00\x01\x02 figma", 9)},
      {QStringLiteral("public.html"), QByteArray("<b>frame</b>")},
  };
  const QByteArray png = encode(opaqueImage(), "png");
  const QUuid category = QUuid::createUuid();
  const auto item = ClipboardItem::initWithRepresentations(
      basics(QStringLiteral("com.figma.Desktop")), reps, std::nullopt, std::nullopt, png,
      QStringLiteral("png"), std::nullopt, QUrl(QStringLiteral("https://figma.com/file/1")),
      category);

  testing::internal::CaptureStdout();
  const StoredClipboardItem row = saveNew(*item);
  const std::string saveOut = testing::internal::GetCapturedStdout();
  // The size in the log line is that of the encoded container in the row, keys included, not the
  // sum of the two payloads.
  ASSERT_TRUE(row.rawPasteboardData.has_value());
  EXPECT_THAT(saveOut, HasSubstr("🔮 [OBJECT STORAGE] Saved 2 representations to the store (" +
                                 std::to_string(row.rawPasteboardData->size()) + " bytes)"));

  testing::internal::CaptureStdout();
  const auto loaded = load(item->id());
  const std::string loadOut = testing::internal::GetCapturedStdout();
  // One search string spans both lines, which also fixes their order and that nothing is printed
  // between them.
  EXPECT_THAT(loadOut, HasSubstr("🔮 [OBJECT LOAD] Restored 2 representations from the store\n"
                                 "🔮 [OBJECT LOAD] self.imageData = " +
                                 std::to_string(png.size()) + " bytes\n"));
  EXPECT_EQ(loaded->rawPasteboardRepresentations(), reps);
  EXPECT_EQ(loaded->originalImageData(), png);
  EXPECT_EQ(loaded->originalImageFormat(), QStringLiteral("png"));
  EXPECT_EQ(loaded->categoryId(), category);
  EXPECT_EQ(loaded->sourceURL(), QUrl(QStringLiteral("https://figma.com/file/1")));
  // Having representations makes it an object copy, and the PNG and the source URL are kept beside
  // them. No file is involved, so no file access is started.
  EXPECT_TRUE(loaded->isObjectCopy());
  EXPECT_FALSE(loaded->isAccessingSecurityScopedResource());
}

TEST_F(ItemRowMappingTest, AConcealedTextIsEncryptedAtRestMaskedOnLoadAndNeverLogged) {
  startDebugCapture();
  const QString secret = QStringLiteral("hunter2-correct-horse");
  ClipboardItem::Basics b = basics();
  b.isConcealed = true;
  const auto item = ClipboardItem::initWithText(b, secret);

  testing::internal::CaptureStdout();
  // One capture covers both the save and the load, so the check for leaked text on stdout holds
  // for either direction.
  const StoredClipboardItem row = saveNew(*item);
  const auto loaded = load(item->id());
  const std::string out = testing::internal::GetCapturedStdout();

  EXPECT_TRUE(row.isConcealed);
  EXPECT_TRUE(loaded->isConcealed());
  // Item code still gets the plain text; it is the text meant for display that is masked.
  EXPECT_EQ(loaded->content(), secret);
  EXPECT_FALSE(loaded->displayContent().contains(QStringLiteral("hunter2")));

  // The log writes ids without braces in upper case, while the database key further down is in
  // lower case. A query using this form would find no row, as SQLite compares text
  // case-sensitively by default.
  const QString id = item->id().toString(QUuid::WithoutBraces).toUpper();
  const QStringList lines = debugLines();
  EXPECT_TRUE(lines.contains(
      QStringLiteral("🔒 Saving concealed item to the store: id=%1, isConcealed=true").arg(id)));
  EXPECT_TRUE(lines.contains(
      QStringLiteral("🔒 Loading concealed item from the store: id=%1, isConcealed=true").arg(id)));
  // Looks through all captured lines, not just the two expected ones, so a line added elsewhere
  // that shows the text fails as well.
  for (const QString& line : lines) EXPECT_FALSE(line.contains(QStringLiteral("hunter2")));
  EXPECT_THAT(out, Not(HasSubstr("hunter2")));

  // The store file holds no plain copy of the text.
  const QString storeFile = HistoryStore::storeURL();
  // A separate read-only SQLite connection reads the raw column. Going through the mapping would
  // decrypt the text and prove nothing about what is on disk.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(storeFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT content FROM ClipboardItem WHERE id = ?", -1, &statement,
                               nullptr),
            SQLITE_OK);
  const QByteArray key = item->id().toString(QUuid::WithoutBraces).toLower().toUtf8();
  // The length -1 makes SQLite read up to the terminating zero, and SQLITE_TRANSIENT makes it copy
  // the key.
  sqlite3_bind_text(statement, 1, key.constData(), -1, SQLITE_TRANSIENT);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  // The bytes are copied into the array here because SQLite's pointer is no longer valid once the
  // statement is finalized.
  const QByteArray storedContent(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                                 sqlite3_column_bytes(statement, 0));
  EXPECT_FALSE(storedContent.contains("hunter2"));
  // The statement has to be finalized before the connection is closed; sqlite3_close refuses with
  // SQLITE_BUSY while one is open.
  sqlite3_finalize(statement);
  sqlite3_close(db);

  // Saved again over its row, it still writes the concealed line.
  DebugLogCapture::shared().clearEntries();
  TestEnvironment::processEvents();
  // The log was emptied just before, since the line left by the first save would otherwise satisfy
  // the check below.
  saveExisting(*loaded);
  EXPECT_TRUE(debugLines().contains(
      QStringLiteral("🔒 Saving concealed item to the store: id=%1, isConcealed=true").arg(id)));
}

// ---- saving details -------------------------------------------------------------------------

TEST_F(ItemRowMappingTest, SavingLogsImageStorageWithRoundedKilobytes) {
  startDebugCapture();
  // 2047 bytes are one short of 2 KB: 2047 / 1024 is 1.99, and the log shows 1KB, so the size is
  // rounded down. The bytes are no image, which does no harm because this path does not decode
  // them.
  const auto item = ClipboardItem::initWithRepresentations(basics(), std::nullopt, std::nullopt,
                                                           std::nullopt, QByteArray(2047, 'x'));
  saveNew(*item);
  EXPECT_TRUE(debugLines().contains(QStringLiteral(
      "🔍 [IMAGE STORAGE] ✅ Saved originalImageData directly to the store: 2047 bytes (1KB) - nothing "
      "decoded")));
}

TEST_F(ItemRowMappingTest, AnUnreadableImageFileFallsBackToTheDecodedImage) {
  startDebugCapture();
  const QString path = writeFile(QStringLiteral("gone.png"), encode(opaqueImage(), "png"));
  const auto item = ClipboardItem::initWithFile(basics(), QUrl::fromLocalFile(path));
  // This call is needed and not just a check: it decodes the picture and caches it in the item
  // while the file still exists. After the removal there would be nothing left to fall back to.
  ASSERT_FALSE(item->image().isNull());  // decoded and cached on the main thread
  QFile::remove(path);

  const StoredClipboardItem row = saveNew(*item);
  ASSERT_TRUE(row.imageData.has_value());
  // The PNG bytes are gone with the file. The cached picture has no alpha channel, so the fallback
  // encodes it as JPEG.
  EXPECT_EQ(M::detectImageFileExtension(*row.imageData), QStringLiteral("jpg"));
  const QStringList lines = debugLines();
  // Matched by its beginning only, because the rest of the message describes the error and may
  // differ between systems.
  const auto warning = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
    return line.startsWith(
        QStringLiteral("⚠️ [IMAGE STORAGE] Failed to read original file, falling back to the decoded "
                       "image: "));
  });
  ASSERT_NE(warning, lines.end());
  // The next line is used below, so the warning must not be the last one. Checking the neighbour
  // also fixes the order: first the failure, then the compressed save.
  ASSERT_NE(warning + 1, lines.end());
  EXPECT_TRUE(
      (warning + 1)
          ->startsWith(QStringLiteral("🔍 [IMAGE STORAGE] Saved compressed image to the store: ")));
}

TEST_F(ItemRowMappingTest, AnExistingRowKeepsItsStoredBytesAndOnlyFillsMissingImageData) {
  const QString path = writeFile(QStringLiteral("kept.txt"), "v1");
  const auto first =
      ClipboardItem::initWithFile(basics(), QUrl::fromLocalFile(path), QByteArray("v1"));
  StoredClipboardItem row;
  M::updateFromItem(row, *first, true);
  // Put in by hand so that the row already has raw data when the changed item, which brings
  // different data, is saved over it.
  row.rawPasteboardData = M::encodeRawRepresentations({{QStringLiteral("a"), "1"}});
  insertRow(row);

  ClipboardItem::Basics b = basics();
  // The same id makes saveExisting find the first item's row although this is a separate item.
  b.id = first->id();
  const auto changed = ClipboardItem::initWithFile(b, QUrl::fromLocalFile(path), QByteArray("v2"));
  changed->setRawPasteboardRepresentations(PasteboardRepresentations{{QStringLiteral("b"), "2"}});
  const StoredClipboardItem after = saveExisting(*changed);
  // The changed item brings "v2" and other raw data, but a row that already has these fields keeps
  // them. Only image data may be filled in later, and a text file has none.
  EXPECT_EQ(after.fileData, QByteArray("v1"));
  EXPECT_EQ(after.rawPasteboardData, row.rawPasteboardData);
  EXPECT_FALSE(after.imageData.has_value());

  // An item holding its image bytes directly drops stale file references of its row.
  const QByteArray png = encode(opaqueImage(), "png");
  const auto direct =
      ClipboardItem::initWithRepresentations(b, std::nullopt, std::nullopt, std::nullopt, png);
  const StoredClipboardItem cleared = saveExisting(*direct);
  EXPECT_EQ(cleared.imageData, png);
  EXPECT_FALSE(cleared.fileURLStrings || cleared.fileBookmarkData || cleared.fileBookmarkDatas);
  // Only the references to the file are dropped; the file bytes saved earlier stay in the row even
  // though the item is now an image.
  EXPECT_EQ(cleared.fileData, QByteArray("v1"));
}

TEST_F(ItemRowMappingTest, NewRowsTakeTheIconLookedUpForTheCopy) {
  QImage icon(32, 32, QImage::Format_ARGB32);
  icon.fill(Qt::magenta);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(icon.save(&buffer, "PNG"));

  // The capture's lookup of the application's icon, which the save waits for.
  std::promise<std::optional<QByteArray>> lookup;
  ClipboardItem::Basics withLookup = basics(QStringLiteral("org.zelkora.RowApp"));
  // A shared future can be copied, so Basics and the item built from it can refer to the same
  // pending result.
  withLookup.sourceAppIconLookup = lookup.get_future().share();
  // The item also carries icon bytes of its own. They are not a PNG, so a row that took them
  // instead of the lookup's result would fail the size check below.
  const auto item = ClipboardItem::initWithText(withLookup, QStringLiteral("x"), std::nullopt,
                                                std::nullopt, std::nullopt,
                                                QByteArray("item's own icon"));
  // The result arrives about 50 ms after the thread starts, which normally is after the save has
  // begun. A save that did not wait would leave the row without an icon.
  std::thread finder([&] {
    // meanwhile: the icon's lookup ends while the save waits for it
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    lookup.set_value(png);
  });
  const StoredClipboardItem row = saveNew(*item);
  // Joined before the next ASSERT, which may return from the test: destroying a std::thread that
  // is still joinable ends the whole process.
  finder.join();
  ASSERT_TRUE(row.sourceAppIconData.has_value());
  EXPECT_EQ(QImage::fromData(*row.sourceAppIconData, "PNG").size(), QSize(32, 32));

  // The repair fills rows without an icon, and leaves rows with any icon bytes alone.
  const auto findIcon = [&](const QString& app) -> std::optional<QByteArray> {
    if (app == QStringLiteral("Row App") || app == QStringLiteral("org.zelkora.RowApp"))
      return png;
    return std::nullopt;
  };
  StoredClipboardItem missing;
  missing.sourceApp = QStringLiteral("Row App");
  EXPECT_TRUE(M::backfillSourceAppIcon(missing, findIcon));
  EXPECT_TRUE(missing.sourceAppIconData.has_value());
  StoredClipboardItem empty;
  empty.sourceApp = QStringLiteral("org.zelkora.RowApp");
  // An empty array is present all the same. The repair only fills rows whose icon is absent, so
  // this one counts as having an icon and is left alone.
  empty.sourceAppIconData = QByteArray();
  EXPECT_FALSE(M::backfillSourceAppIcon(empty, findIcon));
  StoredClipboardItem unknown;
  unknown.sourceApp = QStringLiteral("No Such App");
  EXPECT_FALSE(M::backfillSourceAppIcon(unknown, findIcon));
  // Without an application there is nothing to look up, and the row is reported as unchanged.
  StoredClipboardItem noApp;
  EXPECT_FALSE(M::backfillSourceAppIcon(noApp, findIcon));
}

// ---- loading details ------------------------------------------------------------------------

TEST_F(ItemRowMappingTest, RowsWithMissingOrOddValuesLoadAsTheWeakerKind) {
  StoredClipboardItem bare;
  insertRow(bare);  // no id, no date, no content
  // The row has no id, so fetchByID could not find it.
  const auto rows = M::fetchAll(context());
  ASSERT_EQ(rows.size(), 1u);
  StoredClipboardItem row = rows.front();
  const QDateTime before = QDateTime::currentDateTime();
  // The same row is converted twice. With no id stored, each conversion makes up a new one, so the
  // two items must differ.
  const auto a = M::toClipboardItem(row, &context());
  const auto b = M::toClipboardItem(row, &context());
  EXPECT_NE(a->id(), b->id());
  // An absent date becomes the time of the load. The second of tolerance keeps rounding from
  // failing the test.
  EXPECT_GE(a->date(), before.addSecs(-1));
  EXPECT_EQ(a->content(), QString());  // empty text, not absent

  // Each case fills a row that is otherwise bare and then checks the item made from it.
  // std::function is used because some of the lambdas capture the PNG or the path.
  struct Case {
    const char* name;
    std::function<void(StoredClipboardItem&)> fill;
    std::function<void(const ClipboardItem&)> check;
  };
  const QByteArray png = encode(opaqueImage(), "png");
  const QString existingTxt = writeFile(QStringLiteral("exists.txt"), "x");
  const Case cases[] = {
      {"undecodable raw data falls through to text",
       [](StoredClipboardItem& r) {
         r.content = QStringLiteral("text");
         r.rawPasteboardData = QByteArray("not cbor at all");
       },
       [](const ClipboardItem& i) {
         EXPECT_FALSE(i.rawPasteboardRepresentations().has_value());
         EXPECT_EQ(i.content(), QStringLiteral("text"));
       }},
      {"an empty map counts as none",
       [](StoredClipboardItem& r) {
         r.content = QStringLiteral("t");
         r.rawPasteboardData = M::encodeRawRepresentations({});
       },
       [](const ClipboardItem& i) { EXPECT_FALSE(i.rawPasteboardRepresentations()); }},
      {"a web link as first location gives text despite image bytes",
       [&](StoredClipboardItem& r) {
         // The first location decides the kind. It is no file URL, so the row loads as text and
         // the image bytes stay in the row, visible only through hasPersistedImageData.
         r.content = QStringLiteral("caption");
         r.imageData = png;
         r.fileURLStrings = QStringList{QStringLiteral("https://example.org/a.png")};
       },
       [](const ClipboardItem& i) {
         EXPECT_EQ(i.content(), QStringLiteral("caption"));
         EXPECT_FALSE(i.originalImageData().has_value());
         EXPECT_TRUE(i.hasPersistedImageData());
       }},
      {"image bytes with blank text load without text",
       [&](StoredClipboardItem& r) {
         // Whitespace alone counts as no text, so the content is absent rather than blank.
         r.content = QStringLiteral(" \n ");
         r.imageData = png;
       },
       [&](const ClipboardItem& i) {
         EXPECT_FALSE(i.content().has_value());
         EXPECT_EQ(i.originalImageData(), png);
       }},
      {"image bytes with text keep the text untrimmed",
       [&](StoredClipboardItem& r) {
         // The blank test only decides whether there is text; the text itself keeps its outer
         // spaces.
         r.content = QStringLiteral(" caption ");
         r.rtfData = QByteArray("{\\rtf1}");
         r.imageData = png;
       },
       [&](const ClipboardItem& i) {
         EXPECT_EQ(i.content(), QStringLiteral(" caption "));
         EXPECT_EQ(i.rtfData(), QByteArray("{\\rtf1}"));
         EXPECT_EQ(i.originalImageData(), png);
       }},
      {"a missing image file without bytes loads as that one file",
       [](StoredClipboardItem& r) {
         // There is no file and there are no bytes to inspect, so the name's extension is all that
         // marks this as an image. The item still points to the path, which lets it be reported as
         // missing.
         r.fileURLStrings = QStringList{QStringLiteral("/nowhere/lost.png")};
       },
       [](const ClipboardItem& i) {
         EXPECT_EQ(i.fileURL(), QUrl::fromLocalFile(QStringLiteral("/nowhere/lost.png")));
         EXPECT_TRUE(i.isFileMissing());
       }},
      {"an existing file with image bytes loads as the file",
       [&](StoredClipboardItem& r) {
         r.imageData = png;
         // This location is in URL form, while saved rows hold plain paths; both are accepted. As
         // the file exists it wins over the image bytes, and the format follows its extension.
         r.fileURLStrings = QStringList{QStringLiteral("file://") + existingTxt};
       },
       [&](const ClipboardItem& i) {
         EXPECT_EQ(i.fileURL(), QUrl::fromLocalFile(existingTxt));
         EXPECT_EQ(i.originalImageFormat(), QStringLiteral("txt"));
       }},
      {"an unparsable source URL is dropped",
       [](StoredClipboardItem& r) {
         // The item itself must survive: only the bad URL is dropped, and the text still loads.
         r.content = QStringLiteral("t");
         r.sourceURL = QStringLiteral("http://exa mple.org/%zz");
       },
       [](const ClipboardItem& i) { EXPECT_FALSE(i.sourceURL().has_value()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // These rows are not inserted. The conversion works on the row object alone and uses the
    // connection for lookups.
    StoredClipboardItem r;
    r.id = QUuid::createUuid();
    r.date = QDateTime::currentDateTime();
    c.fill(r);
    testing::internal::CaptureStdout();
    const auto item = M::toClipboardItem(r, &context());
    // Odd values are handled without a message. The capture also has to end before the check
    // function runs, so that failures there are printed.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    c.check(*item);
  }
}

TEST_F(ItemRowMappingTest, AStaleBookmarkIsRefreshedInTheRowAndAMovedFileFallsBackToItsPath) {
  const QString path = writeFile(QStringLiteral("draft.txt"), "v1");
  const auto item = ClipboardItem::initWithFile(basics(), QUrl::fromLocalFile(path));
  const StoredClipboardItem saved = saveNew(*item);

  // QSaveFile writes a temporary file and renames it over the old one on commit. The path then
  // names a different file, which is what makes the stored bookmark stale; writing into the old
  // file would not replace it.
  QSaveFile replace(path);
  ASSERT_TRUE(replace.open(QIODevice::WriteOnly));
  replace.write("v2");
  ASSERT_TRUE(replace.commit());

  StoredClipboardItem row = *stored(item->id());
  // The conversion takes the row by reference and writes the renewed bookmark into it, so this
  // copy changes while the one saved earlier keeps the old bytes. Nothing is written to the store
  // here.
  const auto loaded = M::toClipboardItem(row, &context());
  EXPECT_EQ(loaded->fileURL(), QUrl::fromLocalFile(path));
  ASSERT_TRUE(row.fileBookmarkData.has_value());
  EXPECT_NE(*row.fileBookmarkData, *saved.fileBookmarkData);
  const auto refreshed = FileBookmark::resolve(*row.fileBookmarkData);
  ASSERT_TRUE(refreshed.has_value());
  EXPECT_FALSE(refreshed->isStale);

  // Moved away: the bookmark cannot follow it; the stored path is used and reported missing.
  ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".moved")));
  testing::internal::CaptureStdout();
  // The row now has a fresh bookmark that cannot be resolved. The item falls back to the path in
  // fileURLStrings, where no file is left.
  const auto moved = M::toClipboardItem(row, &context());
  EXPECT_THAT(testing::internal::GetCapturedStdout(),
              HasSubstr("❌ [BOOKMARK] Failed to resolve bookmark: "));
  EXPECT_EQ(moved->fileURL(), QUrl::fromLocalFile(path));
  EXPECT_TRUE(moved->isFileMissing());
}

TEST_F(ItemRowMappingTest, FileListsUseBookmarksOnlyWhenTheyMatchTheParsedLocations) {
  const QString a = writeFile(QStringLiteral("l1.txt"), "1");
  const QString b = writeFile(QStringLiteral("l2.txt"), "2");
  const QString c = writeFile(QStringLiteral("l3.txt"), "3");
  StoredClipboardItem row;
  row.id = QUuid::createUuid();
  M::storeFileBookmarks(row,
                        {QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl::fromLocalFile(c)});
  ASSERT_EQ(row.fileBookmarkDatas->size(), 3);

  // Three locations, one unparsable: the two parsed ones win over three bookmarks.
  row.fileURLStrings = QStringList{a, QStringLiteral("https://example.org"), c};
  auto item = M::toClipboardItem(row, &context());
  EXPECT_EQ(item->fileURLs(), (QList<QUrl>{QUrl::fromLocalFile(a), QUrl::fromLocalFile(c)}));

  // Stored paths that no longer match the bookmarks' files: the bookmarks win when counts agree.
  row.fileURLStrings =
      QStringList{QStringLiteral("/old/1"), QStringLiteral("/old/2"), QStringLiteral("/old/3")};
  item = M::toClipboardItem(row, &context());
  // All three strings parse, and 3 locations match 3 bookmarks. The bookmarks then give the actual
  // files, although nothing exists at the stored paths.
  EXPECT_EQ(item->fileURLs(),
            (QList<QUrl>{QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl::fromLocalFile(c)}));
}

// ---- bookmarks ------------------------------------------------------------------------------

TEST_F(ItemRowMappingTest, StoringBookmarksFollowsTheNumberOfUrls) {
  const QUrl a = QUrl::fromLocalFile(writeFile(QStringLiteral("b1.txt"), "1"));
  const QUrl missing = QUrl::fromLocalFile(TestEnvironment::home() + QStringLiteral("/nope.txt"));
  const QUrl c = QUrl::fromLocalFile(writeFile(QStringLiteral("b3.txt"), "3"));

  StoredClipboardItem row;
  M::storeFileBookmarks(row, {a});
  ASSERT_TRUE(row.fileBookmarkData.has_value());
  const QByteArray single = *row.fileBookmarkData;

  // A web link changes nothing; an unbookmarkable file prints and changes nothing.
  row.fileBookmarkDatas = QList<QByteArray>{"old"};
  M::storeSingleFileBookmark(row, QUrl(QStringLiteral("https://example.org/x")));
  EXPECT_EQ(row.fileBookmarkData, single);
  EXPECT_EQ(row.fileBookmarkDatas, QList<QByteArray>{"old"});
  testing::internal::CaptureStdout();
  // The message describes the file without naming it: "nope.txt" appears as its type and the 8
  // characters of its name.
  M::storeSingleFileBookmark(row, missing);
  EXPECT_THAT(testing::internal::GetCapturedStdout(),
              HasSubstr("❌ [BOOKMARK] Failed to create bookmark for [txt file, 8 characters]: "));
  EXPECT_EQ(row.fileBookmarkData, single);
  EXPECT_TRUE(row.fileBookmarkDatas.has_value());

  // The same file again: same bytes, and the list is cleared.
  M::storeSingleFileBookmark(row, a);
  // Bookmarking an unchanged file again gives identical bytes, so repeated saves do not alter the
  // row.
  EXPECT_EQ(row.fileBookmarkData, single);
  EXPECT_FALSE(row.fileBookmarkDatas.has_value());

  // A list keeps positions: the entry that failed is empty.
  testing::internal::CaptureStdout();
  M::storeFileBookmarks(row, {a, missing, c});
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(row.fileBookmarkDatas.has_value());
  ASSERT_EQ(row.fileBookmarkDatas->size(), 3);
  // The empty entry holds the place of the file that failed. Leaving it out would move the third
  // file to index 1 and pair it with the wrong location.
  EXPECT_TRUE(row.fileBookmarkDatas->at(1).isEmpty());
  EXPECT_FALSE(row.fileBookmarkDatas->at(2).isEmpty());
  EXPECT_FALSE(row.fileBookmarkData.has_value());

  // A list none of whose entries can be made keeps the previous list, with one message each.
  const auto previous = row.fileBookmarkDatas;
  row.fileBookmarkData = single;
  testing::internal::CaptureStdout();
  M::storeFileBookmarks(row, {missing, missing});
  const std::string out = testing::internal::GetCapturedStdout();
  // Each message is one line, so two line breaks mean one message for each of the two files.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2);
  EXPECT_EQ(row.fileBookmarkDatas, previous);
  // The single bookmark is cleared even though no new list could be made, because more than one
  // URL was given.
  EXPECT_FALSE(row.fileBookmarkData.has_value());

  // No URL clears both.
  row.fileBookmarkData = single;
  M::storeFileBookmarks(row, {});
  EXPECT_FALSE(row.fileBookmarkData || row.fileBookmarkDatas);

  // An empty entry resolves to nothing, silently.
  testing::internal::CaptureStdout();
  // Empty entries are normal in a list with failed files, so resolving one must not print an
  // error.
  EXPECT_FALSE(M::resolveFileBookmark(QByteArray()).has_value());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// ---- queries --------------------------------------------------------------------------------

TEST_F(ItemRowMappingTest, QueriesOnAnEmptyStoreAreEmpty) {
  EXPECT_TRUE(M::fetchAll(context()).empty());
  EXPECT_TRUE(M::fetchPinned(context()).empty());
  EXPECT_TRUE(M::fetchUnpinned(context()).empty());
  EXPECT_TRUE(M::fetchDeleted(context()).empty());
  EXPECT_FALSE(M::fetchByID(QUuid::createUuid(), context()).has_value());
}

TEST_F(ItemRowMappingTest, QueriesSortNewestFirstAndKeepSoftDeletedRows) {
  const QDateTime now = QDateTime::currentDateTime();
  // Adds a row without saving; the one save after the four calls writes them together. The age in
  // minutes doubles as the content, so a row can be recognised later.
  auto make = [&](int minutesAgo, bool pinned, bool deleted) {
    StoredClipboardItem row;
    row.id = QUuid::createUuid();
    row.date = now.addSecs(-60 * minutesAgo);
    row.isPinned = pinned;
    row.isLocallyDeleted = deleted;
    row.content = QString::number(minutesAgo);
    context().insert(row);
    return *row.id;
  };
  // The rows go in with ages 30, 20, 1 and 10, neither rising nor falling, so the order found
  // below can only come from sorting by date.
  const QUuid old = make(30, false, false);
  const QUuid pinnedDeleted = make(20, true, true);
  const QUuid newest = make(1, false, false);
  const QUuid pinned = make(10, true, false);
  ASSERT_TRUE(context().save());

  auto ids = [](const std::vector<StoredClipboardItem>& rows) {
    QList<QUuid> list;
    for (const auto& row : rows) list << *row.id;
    return list;
  };
  EXPECT_EQ(ids(M::fetchAll(context())), (QList<QUuid>{newest, pinned, pinnedDeleted, old}));
  // The soft-deleted row is still listed among the pinned ones. These queries do not filter by
  // deletion, so callers that want it hidden have to do so themselves.
  EXPECT_EQ(ids(M::fetchPinned(context())), (QList<QUuid>{pinned, pinnedDeleted}));
  EXPECT_EQ(ids(M::fetchUnpinned(context())), (QList<QUuid>{newest, old}));
  EXPECT_EQ(ids(M::fetchDeleted(context())), QList<QUuid>{pinnedDeleted});
  EXPECT_EQ(M::fetchByID(pinned, context())->content, QStringLiteral("10"));
}

// The dates that split a section into stretches: the section's own rows only, newest first,
// stopping past its last row or at a row without a date.
TEST_F(ItemRowMappingTest, SectionDatesAtOffsetsFollowTheSectionsOrder) {
  const QDateTime now = QDateTime::currentDateTime();
  for (int minutesAgo = 0; minutesAgo < 10; ++minutesAgo)
    for (const bool pinned : {false, true}) {
      StoredClipboardItem row;
      row.id = QUuid::createUuid();
      // Pinned rows are 10 seconds older than the unpinned ones of the same minute. The dates of
      // the two sections interleave without being equal, so a query that mixed the sections would
      // give wrong offsets.
      row.date = now.addSecs(-60 * minutesAgo - (pinned ? 10 : 0));
      row.isPinned = pinned;
      row.content = QString::number(minutesAgo);
      context().insert(row);
    }
  // Having no date, this row sorts after the ten dated pinned rows and takes offset 10 in that
  // section.
  StoredClipboardItem undated;
  undated.id = QUuid::createUuid();
  undated.isPinned = true;
  undated.content = QStringLiteral("undated");
  context().insert(undated);
  ASSERT_TRUE(context().save());

  // Turns dates back into ages in whole minutes. A pinned row 5 minutes and 10 seconds old gives
  // 310000 / 60000 = 5.17, rounded to 5, so the shift of 10 seconds disappears.
  const auto minutesAgo = [&](const std::vector<QVariant>& dates) {
    QList<int> minutes;
    for (const QVariant& date : dates)
      minutes << qRound(StoredValueCoding::toDate(date).value_or(now).msecsTo(now) / 60000.0);
    return minutes;
  };
  // Both sections have dated rows at offsets 0 to 9. Unpinned offsets 3, 10 and 12 give only 3,
  // since 10 is past the end. Pinned offsets 5, 10 and 11 give only 5, since 10 is the row without
  // a date.
  const struct {
    bool pinned;
    std::vector<int> offsets;
    QList<int> minutes;
  } cases[] = {
      {false, {0}, {0}},
      {false, {1, 4, 9}, {1, 4, 9}},
      {false, {3, 10, 12}, {3}},
      {false, {}, {}},
      {true, {0, 9}, {0, 9}},
      {true, {5, 10, 11}, {5}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(minutesAgo(M::sectionDatesAt(context(), c.pinned, c.offsets)), c.minutes)
        << c.pinned << " " << c.offsets.size();
}

TEST_F(ItemRowMappingTest, PermanentDeletionRemovesRowsWithAndWithoutId) {
  startDebugCapture();
  StoredClipboardItem withId;
  withId.id = QUuid::createUuid();
  StoredClipboardItem withoutId;
  withoutId.content = QStringLiteral("orphan");
  insertRow(withId);
  insertRow(withoutId);
  // The rows are fetched back before they are deleted, because the one without an id cannot be
  // looked up by it.
  const auto rows = M::fetchAll(context());
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& row : rows) M::permanentlyDelete(row, context());
  // permanentlyDelete only marks the row on the connection; the row stays visible to queries until
  // the save.
  EXPECT_EQ(M::fetchAll(context()).size(), 2u);  // not saved yet
  ASSERT_TRUE(context().save());
  EXPECT_TRUE(M::fetchAll(context()).empty());

  const QStringList lines = debugLines();
  EXPECT_TRUE(lines.contains(QStringLiteral("✅ [DELETION CONFIRMED] Permanently deleting item: ") +
                             withId.id->toString(QUuid::WithoutBraces).toUpper()));
  EXPECT_TRUE(
      lines.contains(QStringLiteral("✅ [DELETION CONFIRMED] Permanently deleting item: none")));
}

// ---- tags and conversions -------------------------------------------------------------------

TEST(ItemRowMappingUtilities, TagsAreNormalisedStoredAsOneElementAndCompared) {
  // These checks need no store, so they use plain TEST without the fixture. Each pair is an input
  // and its normalised form; input that is blank after trimming becomes absent. U+2028, the
  // Unicode line separator, is treated like a line break.
  const std::pair<std::optional<QString>, std::optional<QString>> cases[] = {
      {std::nullopt, std::nullopt},
      {QStringLiteral(""), std::nullopt},
      {QStringLiteral(" \n \r\n "), std::nullopt},
      {QStringLiteral("  two\nwords "), QStringLiteral("two words")},
      {QStringLiteral("a\u2028b"), QStringLiteral("a b")},
      {QStringLiteral("plain"), QStringLiteral("plain")},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(M::encodeTags(input), expected)
        << input.value_or(QStringLiteral("<absent>")).toStdString();
    StoredClipboardItem row;
    M::writeTags(input, row);
    EXPECT_EQ(row.tags.has_value(), expected.has_value());
    // Absent tags leave the field absent. Otherwise the whole text is a single element and is not
    // split at spaces.
    if (expected) {
      EXPECT_EQ(*row.tags, QStringList{*expected});
    }
    // The raw input must match the row it was written to, so tagsMatch has to normalise its
    // argument before comparing.
    EXPECT_TRUE(M::tagsMatch(input, row));
  }

  StoredClipboardItem row;
  // A list that the mapping would not write itself. Reading takes the first element, trims it and
  // ignores the rest.
  row.tags = QStringList{QStringLiteral("  spaced  "), QStringLiteral("second")};
  EXPECT_EQ(M::readTags(row), QStringLiteral("spaced"));
  row.tags = QStringList{QStringLiteral("   ")};
  // A blank element still counts as a tag that is present, whereas the empty list below gives no
  // tag at all.
  EXPECT_EQ(M::readTags(row), QString());  // empty, not absent
  row.tags = QStringList{};
  EXPECT_FALSE(M::readTags(row).has_value());
  EXPECT_TRUE(M::tagsMatch(std::nullopt, row));
  EXPECT_FALSE(M::tagsMatch(QStringLiteral("x"), row));
  row.tags = QStringList{QStringLiteral("x")};
  EXPECT_FALSE(M::tagsMatch(std::nullopt, row));
  EXPECT_TRUE(M::tagsMatch(QStringLiteral(" x\n"), row));
}

TEST(ItemRowMappingUtilities, StoredFileLocationsParseOnlyAsFileUrls) {
  const std::pair<QString, std::optional<QUrl>> cases[] = {
      {QStringLiteral("  /home/me/docs/../file.txt \n"),
       QUrl::fromLocalFile(QStringLiteral("/home/me/file.txt"))},
      {QStringLiteral("file:///tmp/a%20b.txt"),
       QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt"))},
      {QStringLiteral("https://example.org/file.txt"), std::nullopt},
      {QStringLiteral(""), std::nullopt},
      {QStringLiteral("   "), std::nullopt},
      {QStringLiteral("file://"), std::nullopt},
      {QStringLiteral("relative/path.txt"), std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(M::fileURLFromStoredString(text), expected) << text.toStdString();
  }
  // The reverse direction: a local file is written as a plain path with its space unescaped, and
  // any other URL is written in full.
  EXPECT_EQ(M::storedLocation(QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt"))),
            QStringLiteral("/tmp/a b.txt"));
  EXPECT_EQ(M::storedLocation(QUrl(QStringLiteral("https://example.org/x"))),
            QStringLiteral("https://example.org/x"));
}

TEST(ItemRowMappingUtilities, RawRepresentationsRoundTripAndOtherShapesAreRejected) {
  // The second entry has no bytes. It must survive the round trip, because an offered type without
  // data is not the same as a type that was not offered.
  const PasteboardRepresentations reps = {{QStringLiteral("public.rtf"), QByteArray("{\\rtf1}")},
                                          {QStringLiteral("com.x.empty"), QByteArray()}};
  const auto bytes = M::encodeRawRepresentations(reps);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(M::decodeRawRepresentations(*bytes), reps);

  QCborMap wrongValue;
  // The value is a CBOR text string, while the decoder accepts only byte strings.
  wrongValue.insert(QStringLiteral("public.utf8-plain-text"), QStringLiteral("text, not bytes"));
  QCborMap wrongKey;
  // An integer key is valid CBOR but cannot be a pasteboard type.
  wrongKey.insert(7, QByteArray("x"));
  // The list goes from no data and broken data to valid CBOR of the wrong shape: an array, an
  // empty map, then a wrong value and a wrong key. All give nullopt, so a caller need not tell an
  // empty result from a failed one.
  for (const QByteArray& data :
       {QByteArray(), QByteArray("\xff\xfe garbage"), QCborValue(QCborArray{1, 2}).toCbor(),
        QCborMap().toCborValue().toCbor(), wrongValue.toCborValue().toCbor(),
        wrongKey.toCborValue().toCbor()}) {
    EXPECT_FALSE(M::decodeRawRepresentations(data).has_value()) << data.toHex().constData();
  }
  EXPECT_EQ(metadataPasteboardType(), QStringLiteral("com.brellow.zelkora.metadata"));
}

TEST(ItemRowMappingUtilities, LinkPreviewCacheNeedsACanonicalURL) {
  auto item = ClipboardItem::initWithText(basics(), QStringLiteral("https://news.example/a"));
  StoredLinkPreview row;
  row.title = QStringLiteral("Title");
  // A title alone is not enough. Without the canonical URL the call leaves the cache untouched and
  // invalid, so the preview does not pass for one that was loaded.
  ClipboardItemRowMapping::applyLinkPreviewRow(*item, row);
  EXPECT_FALSE(item->caches()._linkPreviewCacheValid);
  EXPECT_FALSE(item->caches()._cachedLinkPreview.has_value());

  row.canonicalURL = QStringLiteral("https://news.example/a");
  row.siteName = QStringLiteral("News");
  row.hasCachedImage = true;
  ClipboardItemRowMapping::applyLinkPreviewRow(*item, row);
  EXPECT_TRUE(item->caches()._linkPreviewCacheValid);
  // The fields are initialised by position: canonical URL, title, site name, then the flag for a
  // cached image. Reordering the members of LinkPreviewCache could swap the strings without a
  // compile error.
  const ClipboardItem::LinkPreviewCache expected{QStringLiteral("https://news.example/a"),
                                                 QStringLiteral("Title"), QStringLiteral("News"),
                                                 true};
  EXPECT_EQ(item->caches()._cachedLinkPreview, expected);
}
