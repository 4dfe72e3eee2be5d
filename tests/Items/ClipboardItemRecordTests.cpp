// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>

#include "Base/FileBookmark.h"
#include "Base/SharedText.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Items/ClipboardItem.h"
#include "Support/TestEnvironment.h"
#include "Text/TextClassification.h"

namespace {

// Checks the clipboard item's record from construction through change to destruction: which fields
// each constructor fills, how display and comparison text are derived, and when cached sizes are
// emptied. Much of it concerns sharing. Taking a record gives a snapshot, and a later change to
// the item must copy the record rather than alter what the snapshot holder sees. Other tests move
// text or bytes out to the store and read them back through process-wide readers, which a guard
// removes again. The last one follows file access counts through an item's destruction.
ClipboardItem::Basics basics(bool concealed = false) {
  ClipboardItem::Basics b;
  b.sourceAppBundleIdentifier = QStringLiteral("org.gnome.TextEditor");
  b.isConcealed = concealed;
  return b;
}

// Builds a small but real PNG in memory, since tests both compare the bytes and have them decoded.
// The buffer writes straight into the returned array.
QByteArray pngBytes(int width = 4, int height = 3, QColor color = Qt::red) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Lets the tables below pass a plain string literal, which converts to a QString here but has no
// repeating method of its own.
QString repeated(const QString& piece, int times) { return piece.repeated(times); }

// Returns nothing because a fatal assertion is only allowed in a void function. A failure ends
// this helper alone; the calling test goes on and is marked as failed.
void startDebugCapture() {
  DebugLogCapture::shared().setEnabled(true);
  DebugLogCapture::shared().startCapturing();
  TestEnvironment::processEvents();
  ASSERT_TRUE(DebugLogCapture::shared().isCapturing());
}

// Runs pending events first, so that entries still on their way are counted. The whole message
// must match, not a part of it.
bool debugLogContains(const QString& message) {
  TestEnvironment::processEvents();
  for (const DebugLogEntry& entry : DebugLogCapture::shared().entries()) {
    if (entry.message == message) return true;
  }
  return false;
}

}  // namespace

TEST(ClipboardItemRecord, TextConstructorSetsTextFieldsOnly) {
  const QUuid id = QUuid::createUuid();
  const QDateTime date = QDateTime::fromSecsSinceEpoch(1700000000);
  const QUuid category = QUuid::createUuid();
  // The values follow the order of the fields: id, date, pinned, source application, concealed.
  ClipboardItem::Basics b{id, date, true, QStringLiteral("org.mozilla.firefox"), false};
  auto item = ClipboardItem::initWithText(
      b, QStringLiteral("  https://example.org/a \n"), QByteArray("{\\rtf1}"),
      QUrl(QStringLiteral("https://example.org")), category, QByteArray("icon"));
  EXPECT_EQ(item->id(), id);
  EXPECT_EQ(item->date(), date);
  EXPECT_TRUE(item->isPinned());
  EXPECT_EQ(item->sourceAppBundleIdentifier(), QStringLiteral("org.mozilla.firefox"));
  EXPECT_EQ(item->content(), QStringLiteral("  https://example.org/a \n"));
  EXPECT_EQ(item->rtfData(), QByteArray("{\\rtf1}"));
  // Only the normalized text is trimmed; content and display text keep the spaces and the line
  // break as they came.
  EXPECT_EQ(item->normalizedContent(), QStringLiteral("https://example.org/a"));
  EXPECT_TRUE(item->cachedIsSingleURL());
  EXPECT_FALSE(item->cachedHexString().has_value());
  EXPECT_EQ(item->displayContent(), QStringLiteral("  https://example.org/a \n"));
  EXPECT_EQ(item->categoryId(), category);
  EXPECT_EQ(item->sourceAppIconData(), QByteArray("icon"));
  // One check for all: a single one of these fields holding a value makes the whole expression
  // true and fails it.
  EXPECT_FALSE(item->fileURL() || item->fileURLs() || item->filename() || item->images() ||
               item->originalImageData() || item->rawPasteboardRepresentations());
  EXPECT_FALSE(item->isAccessingSecurityScopedResource());
  EXPECT_FALSE(item->hasPersistedImageData());
  EXPECT_FALSE(item->caches()._linkPreviewCacheValid);
  EXPECT_EQ(item->caches()._linkCount, 0);
  // The size is worked out on demand, so a new item has none cached.
  EXPECT_FALSE(item->caches()._cachedMemorySizeBytes.has_value());
}

// Items of the same source application share one copy of its identifier; what each hands out
// is unchanged.
TEST(ClipboardItemRecord, SourceApplicationIdentifiersAreSharedUnchanged) {
  // Takes an optional so that the tests can tell a missing identifier from an empty one.
  auto make = [](const std::optional<QString>& identifier) {
    ClipboardItem::Basics b;
    // A copy of its own, as a row read from the store gives it.
    if (identifier) b.sourceAppBundleIdentifier = QString(identifier->constData(), identifier->size());
    return ClipboardItem::initWithText(b, QStringLiteral("text"));
  };
  const auto first = make(QStringLiteral("org.gnome.TextEditor"));
  const auto second = make(QStringLiteral("org.gnome.TextEditor"));
  const auto other = make(QStringLiteral("org.gnome.Terminal"));
  EXPECT_EQ(second->sourceAppBundleIdentifier(), QStringLiteral("org.gnome.TextEditor"));
  // Each item was given characters in memory of its own, so equal addresses can only come from the
  // items sharing one copy.
  EXPECT_EQ(first->sourceAppBundleIdentifier()->constData(),
            second->sourceAppBundleIdentifier()->constData());
  EXPECT_EQ(other->sourceAppBundleIdentifier(), QStringLiteral("org.gnome.Terminal"));
  // An empty identifier is still a value and must not turn into a missing one.
  const auto empty = make(QString(""));
  ASSERT_TRUE(empty->sourceAppBundleIdentifier().has_value());
  // Read through the optional, as the step before has made sure that it holds a value.
  EXPECT_TRUE(empty->sourceAppBundleIdentifier()->isEmpty());
  EXPECT_FALSE(make(std::nullopt)->sourceAppBundleIdentifier().has_value());
  // Not even the optional is the item's own.
  EXPECT_EQ(&first->sourceAppBundleIdentifier(), &second->sourceAppBundleIdentifier());
  // A record copied while a snapshot is held keeps it, and the snapshot keeps its own.
  const auto snapshot = first->record();
  first->setCategoryId(QUuid::createUuid());
  EXPECT_EQ(first->sourceAppBundleIdentifier(), QStringLiteral("org.gnome.TextEditor"));
  EXPECT_EQ(snapshot->sourceAppBundleIdentifier, QStringLiteral("org.gnome.TextEditor"));
  EXPECT_FALSE(snapshot->categoryId().has_value());
  // Clearing must work on the copied record as well, returning the category to absent.
  first->setCategoryId(std::nullopt);
  EXPECT_FALSE(first->categoryId().has_value());
}

// Past the number of identifiers kept once for the process, each item keeps its own, and every
// copy of its record hands out the same value. (In a child process: the table is the process's.)
TEST(ClipboardItemRecord, IdentifiersPastTheSharedOnesStayTheItemsOwn) {
  EXPECT_EXIT(
      {
        std::vector<ClipboardItemPtr> items;
        const int count = SharedText::kMostShared + 50;
        for (int i = 0; i < count; ++i) {
          ClipboardItem::Basics b;
          b.sourceAppBundleIdentifier = QStringLiteral("org.example.App%1").arg(i);
          items.push_back(ClipboardItem::initWithText(b, QStringLiteral("text")));
        }
        bool same = true;
        std::vector<std::shared_ptr<const ClipboardItem::Record>> snapshots;
        for (int i = 0; i < count; ++i) {
          // Taken before the change below, so that item and snapshot end up with separate records
          // whose identifiers can be compared.
          snapshots.push_back(items[size_t(i)]->record());
          items[size_t(i)]->setIsPinned(true);  // copies the record
          const QString expected = QStringLiteral("org.example.App%1").arg(i);
          // Gathers the results in one flag, because a child process reports back to the test only
          // through its exit code.
          same = same && items[size_t(i)]->sourceAppBundleIdentifier() == expected &&
                 snapshots.back()->sourceAppBundleIdentifier == expected;
        }
        // A shared value is one optional for all; one of the item's own is copied with it.
        const bool lastOwn =
            &snapshots.back()->sourceAppBundleIdentifier.get() !=
                &items.back()->sourceAppBundleIdentifier() &&
            &snapshots.front()->sourceAppBundleIdentifier.get() ==
                &items.front()->sourceAppBundleIdentifier();
        snapshots.clear();
        items.clear();
        std::exit(same && lastOwn ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ClipboardItemRecord, ColourTextIsDerivedUpperCased) {
  // Trimmed and upper-cased, " #a1f\n" gives "#A1F"; the three-digit form is kept and not widened
  // to six digits.
  auto item = ClipboardItem::initWithText(basics(), QStringLiteral(" #a1f\n"));
  EXPECT_EQ(item->cachedHexString(), QStringLiteral("#A1F"));
  EXPECT_FALSE(item->cachedIsSingleURL());
}

TEST(ClipboardItemRecord, DisplayTextCutsLongContentByCharacters) {
  // One row per edge of the cut. The name is printed on failure, as the long strings themselves
  // would say little.
  struct Case {
    const char* name;
    QString content;
    QString expected;
  };
  const QString emoji = QString::fromUtf8("😀");  // two UTF-16 units, one character
  // Two code units, a letter and a combining accent, that count as one character.
  const QString decomposedE = QStringLiteral("e\u0301");
  // The limit is tested in code units but the cut is made in characters. With 499 letters and two
  // accented ones there are 503 units, which is over 500, and the first 500 characters end after
  // the first accented one. In the row with the zero character, 10 + 1 + 489 make up the 500 kept.
  const std::vector<Case> cases = {
      {"500 units whole", repeated("a", 500), repeated("a", 500)},
      {"501 units cut", repeated("a", 501), repeated("a", 500) + "..."},
      // 251 wide characters are 502 units: the length test fails, the cut keeps all of them.
      {"wide characters whole with dots", repeated(emoji, 251), repeated(emoji, 251) + "..."},
      // The cut never splits a character made of a letter and a combining mark.
      {"cut keeps combining marks", repeated("a", 499) + decomposedE + decomposedE,
       repeated("a", 499) + decomposedE + "..."},
      {"empty", QString(), QString()},
      // The cut part of a long text is kept one byte per character when it can be: what it
      // gives back is the same either way.
      {"accented letters below U+0100 cut", repeated(QStringLiteral("\u00e9\u00ff"), 251),
       repeated(QStringLiteral("\u00e9\u00ff"), 250) + "..."},
      {"a character beyond U+00FF in the cut part", repeated("a", 300) + QStringLiteral("\u0436") +
       repeated("a", 300), repeated("a", 300) + QStringLiteral("\u0436") + repeated("a", 199) + "..."},
      {"a character beyond U+00FF after the cut part", repeated("a", 600) + QStringLiteral("\u0436"),
       repeated("a", 500) + "..."},
      {"a zero character in the cut part", repeated("a", 10) + QChar(0) + repeated("a", 600),
       repeated("a", 10) + QChar(0) + repeated("a", 489) + "..."},
  };
  for (const Case& c : cases) {
    auto item = ClipboardItem::initWithText(basics(), c.content);
    EXPECT_EQ(item->displayContent(), c.expected) << c.name;
  }
}

TEST(ClipboardItemRecord, ConcealedContentShowsAtMostTwelveBullets) {
  const QString bullet = QString(QChar(0x2022));
  // Nineteen characters show as 12 bullets, so the display does not give away the length of a
  // longer secret.
  auto longSecret =
      ClipboardItem::initWithText(basics(true), QStringLiteral("hunter2-secret-pass"));
  EXPECT_EQ(longSecret->displayContent(), bullet.repeated(12));
  auto twelve = ClipboardItem::initWithText(basics(true), repeated("x", 12));
  EXPECT_EQ(twelve->displayContent(), bullet.repeated(12));
  auto shortSecret = ClipboardItem::initWithText(basics(true), QStringLiteral("abc"));
  EXPECT_EQ(shortSecret->displayContent(), bullet.repeated(3));
  // Bullets count UTF-16 units: one wide character shows two.
  auto wide = ClipboardItem::initWithText(basics(true), QString::fromUtf8("😀"));
  EXPECT_EQ(wide->displayContent(), bullet.repeated(2));
  // A concealed item without text has nothing to stand bullets for, so its display text is empty.
  auto noContent = ClipboardItem::initWithRepresentations(basics(true), std::nullopt, std::nullopt,
                                                          std::nullopt, pngBytes());
  EXPECT_EQ(noContent->displayContent(), QString());
}

TEST(ClipboardItemRecord, ConcealingRecomputesDisplayText) {
  // Longer than both limits, so each state shows its own: 12 bullets when concealed, 500 letters
  // and dots when not.
  const QString text = repeated("b", 600);
  auto item = ClipboardItem::initWithText(basics(true), text);
  EXPECT_EQ(item->displayContent(), QString(QChar(0x2022)).repeated(12));
  item->setIsConcealed(false);
  EXPECT_FALSE(item->isConcealed());
  EXPECT_EQ(item->displayContent(), repeated("b", 500) + "...");
  item->setIsConcealed(true);
  EXPECT_EQ(item->displayContent(), QString(QChar(0x2022)).repeated(12));
  // Guards against a display text that mixes bullets with what was shown before.
  EXPECT_FALSE(item->displayContent().contains(QLatin1Char('b')));
}

TEST(ClipboardItemRecord, ImageConstructorKeepsPNG) {
  QImage image(5, 7, QImage::Format_RGB32);
  image.fill(Qt::blue);
  auto item =
      ClipboardItem::initWithImage(basics(), image, QUrl(QStringLiteral("https://pics.example/1")));
  ASSERT_TRUE(item->originalImageData().has_value());
  // The signature at the start of a PNG file proves that the picture was really encoded, not just
  // labelled so.
  EXPECT_TRUE(item->originalImageData()->startsWith("\x89PNG"));
  EXPECT_EQ(item->originalImageFormat(), QStringLiteral("png"));
  EXPECT_FALSE(item->content().has_value());
  EXPECT_EQ(item->displayContent(), QString());
  // The item keeps the encoded bytes only; no decoded picture is held until something asks for
  // one.
  EXPECT_TRUE(item->_cachedImage.isNull());
  EXPECT_EQ(QImage::fromData(*item->originalImageData()).size(), QSize(5, 7));
  // The constructor gives no stored size; the loader sets it.
  EXPECT_FALSE(item->storedImageDataSize().has_value());
}

TEST(ClipboardItemRecord, UnencodableImageLeavesImageFieldsAbsent) {
  // A null image cannot be written as PNG. The format must then be absent too, or the item would
  // claim a picture it has no bytes for.
  auto item = ClipboardItem::initWithImage(basics(), QImage());
  EXPECT_FALSE(item->originalImageData().has_value());
  EXPECT_FALSE(item->originalImageFormat().has_value());
  EXPECT_FALSE(item->isImage());
}

TEST(ClipboardItemRecord, FileConstructorsRecordAccessAndFileName) {
  const QUrl url = QUrl::fromLocalFile(QStringLiteral("/tmp/reports/summary.pdf"));
  auto file = ClipboardItem::initWithFile(basics(), url, QByteArray("%PDF"));
  EXPECT_EQ(file->fileURL(), url);
  EXPECT_EQ(file->fileData(), QByteArray("%PDF"));
  EXPECT_EQ(file->filename(), QStringLiteral("summary.pdf"));
  // The constructor only records that access is held. It does not start it, as the destruction
  // test at the end shows by starting it beforehand.
  EXPECT_TRUE(file->isAccessingSecurityScopedResource());
  EXPECT_FALSE(file->fileURLs().has_value());

  auto folder =
      ClipboardItem::initWithFile(basics(), QUrl::fromLocalFile(QStringLiteral("/tmp/photos/")));
  // The trailing slash is dropped first; the part after the last slash would otherwise be empty.
  EXPECT_EQ(folder->filename(), QStringLiteral("photos"));

  const QList<QUrl> urls{QUrl::fromLocalFile("/tmp/a.txt"), QUrl::fromLocalFile("/tmp/b.txt")};
  auto files = ClipboardItem::initWithFiles(basics(), urls);
  EXPECT_EQ(files->fileURLs(), urls);
  // A list of files leaves the fields for a single file absent, even the name.
  EXPECT_FALSE(files->fileURL() || files->fileData() || files->filename());
  EXPECT_TRUE(files->isAccessingSecurityScopedResource());

  auto images = ClipboardItem::initWithImages(basics(), {QImage(2, 2, QImage::Format_RGB32)});
  EXPECT_EQ(images->images()->size(), 1);
  EXPECT_FALSE(images->originalImageData() || images->fileURL() || images->fileURLs());
  // Pictures held in memory have no file behind them, so there is no access to end later.
  EXPECT_FALSE(images->isAccessingSecurityScopedResource());
}

TEST(ClipboardItemRecord, RepresentationsConstructorSetsSizeOfImageBytes) {
  const PasteboardRepresentations raw{{"com.figma.design", QByteArray("fig")},
                                      {"public.html", QByteArray("<p>x</p>")}};
  const QByteArray png = pngBytes();
  auto item =
      ClipboardItem::initWithRepresentations(basics(), raw, QStringLiteral("Frame 1"), std::nullopt,
                                             png, QStringLiteral("png"), QByteArray("icon"));
  EXPECT_EQ(item->rawPasteboardRepresentations(), raw);
  EXPECT_EQ(item->content(), QStringLiteral("Frame 1"));
  EXPECT_EQ(item->normalizedContent(), QStringLiteral("Frame 1"));
  EXPECT_EQ(item->displayContent(), QStringLiteral("Frame 1"));
  // Unlike the constructor that takes a picture, this one is handed finished bytes and records
  // their size at once.
  EXPECT_EQ(item->storedImageDataSize(), png.size());
  EXPECT_FALSE(item->sourceURL().has_value());
  EXPECT_FALSE(item->categoryId().has_value());

  auto noImage = ClipboardItem::initWithRepresentations(basics(), raw);
  // Without picture bytes the size is absent, not 0.
  EXPECT_FALSE(noImage->storedImageDataSize().has_value());
  EXPECT_FALSE(noImage->content().has_value());
}

TEST(ClipboardItemRecord, SnapshotStaysUnchangedWhenTheItemChanges) {
  auto item = ClipboardItem::initWithText(basics(), QStringLiteral("snapshot me"));
  // A shared, read-only view of the record. While it is held, setters on the item have to leave it
  // as it is.
  const auto before = item->record();
  EXPECT_EQ(before->id, item->id()) << "a snapshot holds the item's fields as they are";
  item->setIsPinned(true);
  item->setCustomTag(QStringLiteral("work"));
  EXPECT_FALSE(before->isPinned);
  EXPECT_FALSE(before->customTag().has_value());
  EXPECT_TRUE(item->isPinned());
  EXPECT_EQ(item->record()->customTag(), QStringLiteral("work"));
  // The item has moved on to another record; the snapshot is now the last thing using the old one.
  EXPECT_NE(item->record().get(), before.get());
  EXPECT_EQ(before->text(), item->content());

  // The rarely set fields share one block: a snapshot keeps its own copy of it.
  const auto tagged = item->record();
  // Changes a tag that is already set, so the block exists and must itself be copied. Copying just
  // the record around it would let the new tag show through in the snapshot.
  item->setCustomTag(QStringLiteral("home"));
  item->setExtractedTextCache(QStringLiteral("scanned"));
  EXPECT_EQ(tagged->customTag(), QStringLiteral("work"));
  EXPECT_FALSE(tagged->extractedTextCache().has_value());
  EXPECT_EQ(item->customTag(), QStringLiteral("home"));
  EXPECT_EQ(item->extractedTextCache(), QStringLiteral("scanned"));
}

TEST(ClipboardItemRecord, TheCategoryStaysWithItsSnapshotsWhileTheOtherRareFieldsChange) {
  // The category shares the block of rarely set fields with the tag and the extracted text.
  const QUuid filedUnder = QUuid::createUuid();
  // The two absent values are the rich text and the source address, which come before the
  // category.
  auto item = ClipboardItem::initWithText(basics(), QStringLiteral("filed"), std::nullopt,
                                          std::nullopt, filedUnder);
  ASSERT_EQ(item->categoryId(), filedUnder);
  const auto filed = item->record();
  item->setCustomTag(QStringLiteral("work"));
  // Clears the category on the item while the snapshot still holds it, after the tag has already
  // been written to the same block.
  item->setCategoryId(std::nullopt);
  EXPECT_EQ(filed->categoryId(), filedUnder);
  EXPECT_FALSE(filed->customTag().has_value());
  EXPECT_FALSE(item->categoryId().has_value());
  EXPECT_EQ(item->customTag(), QStringLiteral("work"));

  // Set again on an item whose block holds other fields, then those cleared: it stays.
  const QUuid movedTo = QUuid::createUuid();
  item->setCategoryId(movedTo);
  // Clearing the tag must not throw the block away, as the category still lives in it.
  item->setCustomTag(std::nullopt);
  item->setExtractedTextCache(QStringLiteral("scanned"));
  EXPECT_EQ(item->categoryId(), movedTo);
  EXPECT_EQ(item->record()->categoryId(), movedTo);
  // Setter, snapshot and direct view of the fields must all agree on the category.
  EXPECT_EQ(item->fields().categoryId(), movedTo);
  EXPECT_EQ(filed->categoryId(), filedUnder);
  // A plain item has none, and its snapshot none either.
  auto plain = ClipboardItem::initWithText(basics(), QStringLiteral("loose"));
  EXPECT_FALSE(plain->record()->categoryId().has_value());
}

TEST(ClipboardItemRecord, ASnapshotTakenBeforeTheTextLeavesForTheStoreKeepsTheText) {
  // The Greek letter at the end lies beyond U+00FF, so this text cannot be held one byte a
  // character as its display text.
  const QString text = QStringLiteral("a text long enough to stay in its row once written ") +
                       QString(QChar(0x3b1));
  ASSERT_GE(text.size(), ClipboardItem::kContentInStoreFrom);
  int reads = 0;
  // Stands in for the store and counts the reads, so the test can tell text held in memory from
  // text fetched again.
  ClipboardItem::setStoredContentReader([&](const QUuid&, QString*) {
    ++reads;
    return std::optional<QString>(text);
  });
  // Removes the reader even when an assertion leaves the test early. The reader refers to local
  // variables, and the guard, declared after them, is destroyed before they are.
  struct ReaderGuard {
    ~ReaderGuard() { ClipboardItem::setStoredContentReader({}); }
  } guard;
  auto item = ClipboardItem::initWithText(basics(), text);
  item->setIsPinned(true);
  const auto held = item->record();
  // Moving the text out is no change to the item's content, so the revision must stay the same.
  const quint64 revision = item->revision();
  ASSERT_TRUE(item->keepContentInStore());
  EXPECT_EQ(item->revision(), revision);
  EXPECT_TRUE(item->isContentInStore());
  EXPECT_FALSE(item->record()->text().has_value()) << "the item's own record no longer holds it";
  EXPECT_FALSE(held->contentInStore());
  EXPECT_EQ(held->text(), text) << "the snapshot keeps the text it was taken with";
  EXPECT_TRUE(held->isPinned);
  // Up to here everything was answered from memory, the snapshot's text included. Only the next
  // check asks the item itself for its text.
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(item->content(), text);
  // The length stays in the record, so it can be known without reading the text back.
  EXPECT_EQ(item->record()->storedLength(), text.size());
  EXPECT_TRUE(item->record()->isPinned);
}

TEST(ClipboardItemRecord, ByteCountsOfBytesKeptInTheStoreGoWithEveryCopyOfTheRecord) {
  // A picture of noise, too large to stay in memory once its row holds it, and a rich text.
  QImage noise(64, 64, QImage::Format_RGB32);
  // A fixed seed gives the same picture on every run. Noise hardly compresses, which keeps the PNG
  // above the size from which bytes move to the store; the assertion below makes sure of that.
  QRandomGenerator random(7);
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, random.generate() | 0xff000000u);
  QByteArray picture;
  QBuffer buffer(&picture);
  buffer.open(QIODevice::WriteOnly);
  noise.save(&buffer, "PNG");
  ASSERT_GE(picture.size(), ClipboardItem::kBytesInStoreFrom);
  // Rich text made long by 3000 filler characters, so that it goes to the store along with the
  // picture.
  const QByteArray rtf = "{\\rtf1 " + QByteArray(3000, 'w') + "}";
  struct ReaderGuard {
    ~ReaderGuard() { ClipboardItem::setStoredBytesReader({}); }
  } guard;
  // The row holds the bytes; a read is checked against the counts the item kept.
  ClipboardItem::setStoredBytesReader([&](const QUuid&, QString*) {
    return std::optional<ClipboardItem::StoredBytes>({picture, rtf});
  });
  auto item = ClipboardItem::initWithRepresentations(basics(), std::nullopt,
                                                     QStringLiteral("words"), rtf, picture,
                                                     QStringLiteral("png"));
  EXPECT_EQ(item->originalImageByteCount(), picture.size());
  // Held across the move, so that the item cannot just empty the record this snapshot shares.
  const auto held = item->record();
  ASSERT_TRUE(item->keepBytesInStore());
  EXPECT_TRUE(held->originalImageData().has_value()) << "the snapshot keeps its bytes";
  EXPECT_TRUE(item->areBytesInStore());
  // Presence is answered from what the record keeps about the bytes, although they are no longer
  // in it.
  EXPECT_TRUE(item->hasOriginalImageData());
  EXPECT_TRUE(item->hasRtfData());
  EXPECT_EQ(item->originalImageByteCount(), picture.size());
  // The full size is still counted while the bytes are in the store; the 5 is the length of
  // "words".
  EXPECT_EQ(item->memorySizeBytes(), picture.size() + rtf.size() + 5);  // and the text

  // A change made while a snapshot is held copies the record: the counts go with the copy.
  const auto inStore = item->record();
  item->setIsPinned(true);
  item->setCustomTag(QStringLiteral("work"));
  ASSERT_NE(item->record().get(), inStore.get());
  EXPECT_EQ(item->originalImageByteCount(), picture.size());
  // Reads through the copied record, whose counts must still fit what the store returns.
  EXPECT_EQ(item->rtfData(), rtf);
  EXPECT_EQ(item->originalImageData(), picture);

  // Taken back into memory, the counts are those of the bytes held.
  ASSERT_TRUE(item->holdContentInMemory());
  EXPECT_FALSE(item->areBytesInStore());
  EXPECT_EQ(item->record()->originalImageData(), picture);
  EXPECT_EQ(item->originalImageByteCount(), picture.size());
  item->setOriginalImageData(std::nullopt);
  EXPECT_FALSE(item->hasOriginalImageData());
  // With no picture the count is -1, which keeps an absent picture apart from an empty one.
  // Removing it leaves the rich text alone.
  EXPECT_EQ(item->originalImageByteCount(), -1);
  EXPECT_EQ(item->rtfData(), rtf);
}

TEST(ClipboardItemRecord, ShortTextsBelowU0100AreHeldOnceAndReadTheSameAsOthers) {
  // A short text made of characters below U+0100 is held one byte a character as its display
  // text; every reader sees the same text either way.
  struct Case {
    const char* name;
    QString text;
    bool heldAsDisplay;
  };
  const Case cases[] = {
      {"plain", QStringLiteral("hello world"), true},
      {"accented and padded", QStringLiteral("  caf\u00e9 cr\u00e8me\r\n"), true},
      {"every byte", [] {
         QString all;
         // Covers the 255 characters from U+0001 to U+00FF, so a wrong conversion of a single one
         // of them shows.
         for (int c = 1; c < 256; ++c) all.append(QChar(c));
         return all;
       }(), true},
      {"the longest short text", QString(500, QLatin1Char('x')), true},
      {"one character longer", QString(501, QLatin1Char('x')), false},
      {"beyond U+00FF", QStringLiteral("Stra\u00dfe \u20ac5"), false},
      {"empty", QString(""), true},
      {"white space below U+0100 at both ends", QStringLiteral("\u0085\u00a0 x y\t\u00a0"), true},
      {"blank", QStringLiteral(" \r\n\t\u00a0"), true},
      {"line separators at both ends", QStringLiteral("\u2028 Stra\u00dfe \u2029"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto item = ClipboardItem::initWithText(basics(), c.text);
    const auto record = item->record();
    EXPECT_EQ(record->textIsDisplay(), c.heldAsDisplay);
    EXPECT_EQ(record->text(), c.text);
    ASSERT_TRUE(item->content());
    EXPECT_EQ(*item->content(), c.text);
    EXPECT_EQ(item->contentLength(), c.text.size());
    EXPECT_TRUE(item->contentEquals(c.text));
    // One character more than the text: a comparison that stops at the end of the shorter side
    // would wrongly succeed.
    EXPECT_FALSE(item->contentEquals(c.text + QLatin1Char('!')));
    const std::optional<QString> trimmed = classifyTextContent(c.text).normalizedContent;
    // Taken from the classifier on the original string, so the item's trimming of its byte form is
    // held against an independent result.
    EXPECT_EQ(item->normalizedContent(), trimmed);
    // Trimming within the hash must equal hashing a text trimmed beforehand. For a text with
    // nothing left after trimming, the empty text stands in.
    EXPECT_EQ(item->trimmedComparisonHash(),
              ClipboardItem::initWithText(basics(), trimmed.value_or(QString()))->comparisonHash());
    // Longer texts are cut for display and would not equal the original.
    if (c.text.size() <= 500) {
      EXPECT_EQ(item->displayContent(), c.text);
    }
    // The size is that of the text in UTF-8, however it is held: an accented letter such as U+00E9
    // counts as 2 bytes although the item may keep it in one.
    EXPECT_EQ(item->memorySizeBytes(), c.text.toUtf8().size());
  }
}

TEST(ClipboardItemRecord, AShortTextHeldOneByteACharacterFindsItsDuplicates) {
  // "café" composed, as bytes, against the same word spelt with a combining accent (held as a
  // string, its comparison form is the composed word).
  auto bytes = ClipboardItem::initWithText(basics(), QStringLiteral("caf\u00e9"));
  auto combining = ClipboardItem::initWithText(basics(), QStringLiteral("cafe\u0301"));
  auto other = ClipboardItem::initWithText(basics(), QStringLiteral("cafe"));
  auto again = ClipboardItem::initWithText(basics(), QStringLiteral("caf\u00e9"));
  ASSERT_TRUE(bytes->record()->textIsDisplay());
  ASSERT_FALSE(combining->record()->textIsDisplay());
  // Goes through the mixed pair in both directions, since each side is held differently and the
  // comparison starts from whichever item is asked.
  for (const auto& [a, b] : {std::pair{bytes, combining}, std::pair{combining, bytes},
                             std::pair{bytes, again}}) {
    EXPECT_TRUE(a->hasSameContent(*b));
    EXPECT_TRUE(a->matches(*b));
    // Equal items must have equal hashes, or a search for duplicates by hash would miss the pair.
    EXPECT_EQ(a->comparisonHash(), b->comparisonHash());
    EXPECT_EQ(a->trimmedComparisonHash(), b->trimmedComparisonHash());
  }
  // Composing accents must not go as far as dropping them: the word without its accent remains a
  // different text.
  EXPECT_FALSE(bytes->hasSameContent(*other));
  EXPECT_FALSE(other->matches(*bytes));
}

TEST(ClipboardItemRecord, AShortTextHeldOneByteACharacterStaysReadableUntilTheEventLoopRuns) {
  std::vector<ClipboardItemPtr> items;
  for (int i = 0; i < 5000; ++i)
    items.push_back(ClipboardItem::initWithText(basics(), QString(200, QChar('a' + i % 26))));
  // A reference and not a copy, so the check further down reads the very string made here.
  const QString& first = *items.front()->content();
  // Far more text made than its cache keeps: none of it goes before the event loop runs.
  for (const ClipboardItemPtr& item : items) ASSERT_TRUE(item->content());
  // Still valid after 5000 texts of 200 characters have been made, a million characters in all.
  // The reference is not used again once the event loop has run.
  EXPECT_EQ(first, QString(200, QLatin1Char('a')));
  TestEnvironment::processEvents();
  // Samples six items, numbers 0 to 4985 in steps of 997, and asks each anew. The letter differs
  // from item to item, so a text returned for the wrong item would be noticed; item 997 for
  // example holds "j".
  for (int i = 0; i < 5000; i += 997) EXPECT_EQ(*items[i]->content(), QString(200, QChar('a' + i % 26)));
}

TEST(ClipboardItemRecord, ConcealingAShortTextHeldOneByteACharacterKeepsItsText) {
  auto item = ClipboardItem::initWithText(basics(), QStringLiteral("p\u00e4ssword"));
  // Holds the record from before the change, in which the display text is also the content.
  const auto before = item->record();
  item->setIsConcealed(true);
  // The display text turns into bullets, so it can no longer serve as the content, which needs a
  // place of its own from here on.
  EXPECT_FALSE(item->record()->textIsDisplay());
  // Eight characters, below the limit of 12, give eight bullets.
  EXPECT_EQ(item->displayContent(), QString(8, QChar(0x2022)));
  EXPECT_EQ(item->content(), QStringLiteral("p\u00e4ssword"));
  EXPECT_EQ(before->text(), QStringLiteral("p\u00e4ssword"));
  item->setIsConcealed(false);
  // Revealing the item returns it to the single shared form, with nothing lost on the way there
  // and back.
  EXPECT_TRUE(item->record()->textIsDisplay());
  EXPECT_EQ(item->displayContent(), QStringLiteral("p\u00e4ssword"));
  EXPECT_EQ(item->content(), QStringLiteral("p\u00e4ssword"));
}

TEST(ClipboardItemRecord, StoredImageSizeEmptiesMemorySizeCache) {
  auto item = ClipboardItem::initWithRepresentations(basics(), std::nullopt, std::nullopt,
                                                     std::nullopt, pngBytes());
  const qint64 first = item->memorySizeBytes();
  // The item has neither text nor rich text, so its size is that of the picture alone.
  EXPECT_EQ(first, item->storedImageDataSize().value());
  // Placed by hand, so that its disappearance below shows the setter emptying it.
  item->caches()._cachedFormattedMemorySize = QStringLiteral("1 KB");
  item->setStoredImageDataSize(12345);
  EXPECT_FALSE(item->caches()._cachedMemorySizeBytes.has_value());
  EXPECT_FALSE(item->caches()._cachedFormattedMemorySize.has_value());
  // Worked out from the recorded size, not from the few bytes actually held.
  EXPECT_EQ(item->memorySizeBytes(), 12345);
}

TEST(ClipboardItemRecord, ReleaseImageDataOnlyWhenAFileSuppliesIt) {
  const QByteArray png = pngBytes();
  auto pasteboardImage = ClipboardItem::initWithRepresentations(basics(), std::nullopt,
                                                                std::nullopt, std::nullopt, png);
  // Called for its side effect: it fills the size cache, which must then survive a release that
  // does nothing.
  pasteboardImage->memorySizeBytes();
  pasteboardImage->releaseImageDataIfFileBacked();
  // No file could supply this picture again, so its bytes have to stay.
  EXPECT_EQ(pasteboardImage->originalImageData(), png);
  EXPECT_TRUE(pasteboardImage->caches()._cachedMemorySizeBytes.has_value());

  const QString path = TestEnvironment::home() + QStringLiteral("/picture.png");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The 100 extra bytes make the file larger than the picture held in memory, so the size checked
  // later shows which of the two was measured. They follow the end of the PNG data, and the
  // picture can still be decoded.
  file.write(png + QByteArray(100, '\0'));
  file.close();
  auto fileImage = ClipboardItem::initWithFile(basics(), QUrl::fromLocalFile(path));
  fileImage->setOriginalImageData(png);
  fileImage->setStoredImageDataSize(png.size());
  // A wrong size on purpose: if the release left it in place, the later check would get 1.
  fileImage->caches()._cachedMemorySizeBytes = 1;
  fileImage->caches()._cachedFormattedMemorySize = QStringLiteral("1 byte");
  fileImage->releaseImageDataIfFileBacked();
  EXPECT_FALSE(fileImage->originalImageData().has_value());
  EXPECT_FALSE(fileImage->caches()._cachedFormattedMemorySize.has_value());
  EXPECT_EQ(fileImage->memorySizeBytes(), png.size() + 100) << "worked out anew from the file";
  EXPECT_FALSE(fileImage->image().isNull()) << "the image stays reachable through the file";

  // An empty list of files is present but names no file to load from, so it must not count as a
  // source for the picture.
  auto emptyList = ClipboardItem::initWithFiles(basics(), {});
  emptyList->setOriginalImageData(png);
  emptyList->releaseImageDataIfFileBacked();
  EXPECT_EQ(emptyList->originalImageData(), png);
}

TEST(ClipboardItemRecord, DestructionEndsSecurityScopedAccessOncePerURL) {
  // Has to come before the item is destroyed, since the message looked for is written by its
  // destructor.
  startDebugCapture();
  const QString report = QStringLiteral("/tmp/in/report.txt");
  FileBookmark::startAccessing(report);
  { auto file = ClipboardItem::initWithFile(basics(), QUrl::fromLocalFile(report)); }
  // Started once by the test and ended once by the destructor, which brings the count back to 0.
  EXPECT_EQ(FileBookmark::accessCount(report), 0);
  EXPECT_TRUE(
      debugLogContains(QStringLiteral("Stopped accessing security-scoped resource: [txt file, 10 characters]")));

  const QStringList paths{"/tmp/one.txt", "/tmp/two.txt", "/tmp/three.txt"};
  QList<QUrl> urls;
  for (const QString& path : paths) {
    // Another holder keeps its own access to each file.
    FileBookmark::startAccessing(path);
    // The second start is the one the item is to end. Of the two, one must remain for the other
    // holder.
    FileBookmark::startAccessing(path);
    urls.append(QUrl::fromLocalFile(path));
  }
  {
    auto files = ClipboardItem::initWithFiles(basics(), urls);
    // Ends access early and clears the flag, which is what stops the destructor from ending it a
    // second time. A second ending would bring the counts from 1 to 0.
    files->stopAccessingSecurityScopedResource();
    EXPECT_FALSE(files->isAccessingSecurityScopedResource());
  }
  for (const QString& path : paths) {
    EXPECT_EQ(FileBookmark::accessCount(path), 1) << "ended once, not again at destruction";
  }

  const QString other = QStringLiteral("/tmp/x.txt");
  FileBookmark::startAccessing(other);
  {
    auto notAccessing = ClipboardItem::initWithFile(basics(), QUrl::fromLocalFile(other));
    // With the flag cleared, the destructor must leave the access to whoever started it, so the
    // count stays at 1.
    notAccessing->setIsAccessingSecurityScopedResource(false);
  }
  EXPECT_EQ(FileBookmark::accessCount(other), 1);
}
