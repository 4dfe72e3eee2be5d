// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

#include "Support/Fakes/InMemorySnippetLibrary.h"
#include "Capture/PasteboardCapture.h"
#include "Export/HistoryDocument.h"
#include "Export/HistoryTransfer.h"
#include "Store/StoreConnection.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Support/ClipboardManagerTestSupport.h"

namespace {

using HistoryDocument::Item;

// Test dates are given as seconds from the document's zero point, the start of 2001 in UTC:
// at(1.5) is one and a half seconds past that midnight.
QDateTime at(double secondsSinceReference) {
  return HistoryDocument::fromReferenceSeconds(secondsSinceReference);
}

// The format is named explicitly because a buffer has no file extension from which QImage could
// infer it.
QByteArray pngBytes() {
  QImage image(4, 3, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The local QFile closes on return, which flushes the bytes, so callers can open the returned path
// at once. Opening for writing truncates, so a name used again in a loop holds only the latest
// content.
QString writeFile(const QString& name, const QByteArray& bytes) {
  const QString path = QDir::homePath() + QStringLiteral("/") + name;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

// Both arguments are spliced in unchecked, which lets a case pass broken JSON. The second one
// follows the closing bracket of the items and must bring its own leading comma, as in
// ,"snippets":[...].
QByteArray documentWithItems(const QByteArray& items, const QByteArray& rest = QByteArray()) {
  return "{\"version\":\"2.0\",\"exportDate\":0,\"items\":[" + items + "]" + rest + "}";
}

// Each test starts with a manager that has already settled on its store, so what a test sees
// afterwards comes from its own rows and imports.
class HistoryTransferTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    makeManager();
    settle();
  }

  // Leaves the snippet and folder lists unset, which is different from empty lists; tests that
  // need them assign them afterwards.
  HistoryDocument::Document document(const QList<Item>& items) {
    HistoryDocument::Document doc;
    doc.exportDate = QDateTime::currentDateTimeUtc();
    doc.items = items;
    return doc;
  }
  // The default identifier is evaluated at each call, so items differ unless a test passes an
  // identifier to force a collision.
  static Item textItem(const QString& text, const QDateTime& date,
                       const QUuid& id = QUuid::createUuid()) {
    Item item;
    item.id = id;
    item.content = text;
    item.date = date;
    return item;
  }
  // Settles even when the import fails, so that checks on rows and on the manager's list see the
  // final state and not work still under way.
  bool runImport(const HistoryDocument::Document& doc, HistoryTransfer::ImportCounts* counts,
                 QString* error = nullptr) {
    const bool ok = HistoryTransfer::importHistory(doc, *stack, manager.get(), &library, counts, error);
    settle();
    return ok;
  }

  // Lives as long as the test, so a second import in the same test meets the folders the first one
  // added.
  InMemorySnippetLibrary library;
};

}  // namespace

// Compares exact bytes, which fixes the key order as well as the spelling. Optional fields that
// are unset leave no key at all, while isPinned and isConcealed are written even when false. The
// space in the file name becomes %20 through the URL, before JSON escaping turns / into \/.
TEST(HistoryDocument, ItemsAreWrittenWithReferenceDatesUpperCaseIdsAndEscapedSlashes) {
  Item item;
  item.id = QUuid::fromString(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));
  item.content = QStringLiteral("a/b \"quoted\"\n");
  item.date = at(1.5);
  item.fileURLs = QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/x y.txt"))};
  const QByteArray bytes = HistoryDocument::encodeItem(item);
  EXPECT_EQ(bytes,
            QByteArray("{\"id\":\"0F8FAD5B-D9CB-469F-A165-70867728950E\",\"content\":\"a\\/b "
                       "\\\"quoted\\\"\\n\",\"fileURLs\":[\"file:\\/\\/\\/tmp\\/x%20y.txt\"],"
                       "\"date\":1.5,\"isPinned\":false,\"isConcealed\":false}"));
  // Lists that are unset in the document are still written as empty arrays, so writing and reading
  // back turns unset into empty.
  HistoryDocument::Document doc;
  doc.exportDate = at(0);
  EXPECT_EQ(HistoryDocument::encode(doc),
            QByteArray("{\"version\":\"2.0\",\"exportDate\":0,\"items\":[],\"snippets\":[],"
                       "\"snippetFolders\":[]}"));
}

// The items are read one at a time; the text around them, odd strings inside them and broken
// layouts read as a parse of the whole document does.
TEST(HistoryDocument, ItemsReadOneAtATimeReadAsTheWholeDocumentDoes) {
  // A run of keys without braces, so that a case can put its own keys behind it or leave the
  // object unclosed.
  const QByteArray id = "\"id\":\"0f8fad5b-d9cb-469f-a165-70867728950e\",\"date\":0,\"isPinned\":false";
  const QByteArray tricky = "{" + id + ",\"content\":\"] } \\\" [ { \\\\\",\"x\":{\"y\":[1,{}]}}";
  struct Case {
    const char* name;
    QByteArray json;
    int items;  // -1: unreadable
    const char* error;  // the start of the reason, for an unreadable one
  };
  // The reasons come in three forms: broken syntax blames the file as a whole, a bad value in an
  // item names the item counted from 1, and a bad value outside the items names the document.
  const Case cases[] = {
      {"brackets and escapes in strings", documentWithItems(tricky + " ,\n\t" + tricky), 2, ""},
      {"items first, spaces around",
       " {\n \"items\" : [ " + tricky + " ] , \"version\":\"2.0\",\"exportDate\":0 }\n", 1, ""},
      {"an item that is no object", documentWithItems("1"), -1, "item 1: not an object"},
      {"a broken item", documentWithItems("{" + id + ",\"content\":\"a}"), -1,
       "The file is not valid JSON"},
      {"text after the document", documentWithItems(tricky) + " x", -1,
       "The file is not valid JSON"},
      {"a missing comma", documentWithItems(tricky + tricky), -1, "The file is not valid JSON"},
      {"a bad value in the second item",
       documentWithItems(tricky + ",{\"id\":\"nope\",\"date\":0,\"isPinned\":false}"), -1,
       "item 2: "},
      {"a bad date before the items",
       "{\"version\":\"2.0\",\"exportDate\":\"x\",\"items\":[" + tricky + "]}", -1,
       "The document: "},
  };
  for (const Case& c : cases) {
    QString error;
    const auto doc = HistoryDocument::decode(c.json, &error);
    // ASSERT, because with the wrong outcome the checks below would either read a document that is
    // absent or look for a reason that was not given.
    ASSERT_EQ(doc.has_value(), c.items >= 0) << c.name << ": " << error.toStdString();
    if (doc) {
      EXPECT_EQ(doc->items.size(), c.items) << c.name;
      EXPECT_EQ(doc->items.first().content, std::optional<QString>(QStringLiteral("] } \" [ { \\")))
          << c.name;
    } else {
      // Only the start is compared, so the details after it may change without breaking the test.
      EXPECT_TRUE(error.startsWith(QLatin1String(c.error))) << c.name << ": " << error.toStdString();
    }
  }
}

// An item needs id, date and isPinned, and a document needs exportDate and items. Unknown keys are
// passed over, but a known key with an unusable value makes the whole document unreadable.
TEST(HistoryDocument, ReadingIsStrictAboutValuesAndLenientAboutExtras) {
  const QByteArray minimal = "{\"id\":\"0f8fad5b-d9cb-469f-a165-70867728950e\",\"date\":0,\"isPinned\":true}";
  struct Case {
    const char* name;
    QByteArray json;
    bool readable;
  };
  // Each unreadable case breaks one thing in an otherwise readable document, so a failure points
  // at a single rule. A null content counts as absent and not as a value of the wrong type.
  const Case cases[] = {
      {"minimal item", documentWithItems(minimal), true},
      {"any version", "{\"version\":\"\",\"exportDate\":0,\"items\":[]}", true},
      {"extra keys", "{\"version\":\"2.0\",\"exportDate\":0,\"items\":[],\"more\":{\"x\":[1]}}", true},
      {"null content", documentWithItems("{\"id\":\"0f8fad5b-d9cb-469f-a165-70867728950e\","
                                         "\"content\":null,\"date\":0,\"isPinned\":false,\"x\":1}"),
       true},
      {"date as text", "{\"version\":\"2.0\",\"exportDate\":\"2026-01-01T00:00:00Z\",\"items\":[]}",
       false},
      {"no items", "{\"version\":\"2.0\",\"exportDate\":0}", false},
      {"bad id", documentWithItems("{\"id\":\"nope\",\"date\":0,\"isPinned\":false}"), false},
      {"no isPinned", documentWithItems("{\"id\":\"0f8fad5b-d9cb-469f-a165-70867728950e\",\"date\":0}"),
       false},
      {"bad base64", documentWithItems("{\"id\":\"0f8fad5b-d9cb-469f-a165-70867728950e\",\"date\":0,"
                                       "\"isPinned\":false,\"rtfData\":\"***\"}"),
       false},
      {"bad url", documentWithItems("{\"id\":\"0f8fad5b-d9cb-469f-a165-70867728950e\",\"date\":0,"
                                    "\"isPinned\":false,\"sourceURL\":\"http://[::1\"}"),
       false},
      {"snippet without tags",
       documentWithItems("", ",\"snippets\":[{\"id\":\"0f8fad5b-d9cb-469f-a165-70867728950e\","
                             "\"title\":\"t\",\"createdAt\":0,\"lastUsedAt\":0,\"isEnabled\":true,"
                             "\"isPrivate\":false}]"),
       false},
  };
  for (const Case& c : cases) {
    QString error;
    const auto doc = HistoryDocument::decode(c.json, &error);
    EXPECT_EQ(doc.has_value(), c.readable) << c.name << ": " << error.toStdString();
  }
  const auto doc = HistoryDocument::decode(documentWithItems(minimal), nullptr);
  ASSERT_TRUE(doc);
  // Lists missing from the file stay unset instead of becoming empty, so a caller can tell the two
  // apart.
  EXPECT_FALSE(doc->snippets);
  EXPECT_FALSE(doc->snippetFolders);
  ASSERT_EQ(doc->items.size(), 1);
  // The file spells the identifier in lower case; identifiers compare by value, so the case of the
  // letters makes no difference.
  EXPECT_EQ(doc->items[0].id, QUuid::fromString(QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E")));
  // Pins the zero point of the dates: 0 in the file is midnight UTC on 1 January 2001.
  EXPECT_EQ(doc->items[0].date, QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc()));
  EXPECT_TRUE(doc->items[0].isPinned);
  EXPECT_FALSE(doc->items[0].isConcealed);
  EXPECT_FALSE(doc->items[0].content);
}

// A file is read a piece at a time: values cut by the end of a read, an item larger than a
// read, the library before the items and a file cut short read as a parse of the whole would.
TEST(HistoryDocument, AFileReadInPiecesReadsAsAWhole) {
  // The content has exactly the asked length, since plain letters need no escaping, and the date
  // repeats the index so that a reader's order can be checked. An identifier without braces is 36
  // characters long whichever is drawn, so two items of equal length arguments have equal sizes;
  // the arithmetic below depends on this.
  const auto itemText = [](int i, qsizetype length) {
    return QByteArray("{\"id\":\"") +
           QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() +
           "\",\"content\":\"" + QByteArray(length, char('a' + i % 26)) +
           "\",\"date\":" + QByteArray::number(i) + ",\"isPinned\":false}";
  };
  // The items come before exportDate here, so the reader meets the date only after the last item.
  const QByteArray start = "{\"snippetFolders\":[],\"version\":\"2.0\",\"items\":[";
  // A date of many digits around each place the first read of a file may end.
  for (int shift = -12; shift <= 4; shift += 2) {
    // A trial item with 10 letters measures everything that precedes the date. The real item is
    // then sized so that the date begins exactly at byte 2^20 + shift. With shift -6, for example,
    // 123456 lies before the 1 MiB mark and 78.25 after it; with -12 the date ends just before the
    // mark, and with 4 it starts beyond it.
    QByteArray first = itemText(0, 10);
    const QByteArray before = start + first + "],\"exportDate\":";
    first = itemText(0, (1 << 20) + shift - before.size() + 10);
    const QByteArray bytes = start + first + "],\"exportDate\":12345678.25}";
    QFile file(writeFile(QStringLiteral("cut-date.json"), bytes));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    HistoryDocument::StreamReader reader(file);
    Item item;
    ASSERT_TRUE(reader.next(&item)) << reader.error().toStdString();
    // False means either the end of the items or an error. Calling finish() afterwards tells
    // which, and it also reads what follows the items, here the export date.
    EXPECT_FALSE(reader.next(&item));
    const std::optional<HistoryDocument::Document> doc = reader.finish();
    ASSERT_TRUE(doc) << shift << ": " << reader.error().toStdString();
    EXPECT_EQ(doc->exportDate, at(12345678.25)) << shift;
  }
  // Many items, one of them larger than several reads.
  QByteArray items;
  // Item 150 has 3,145,735 letters, so it spans several pieces of 1 MiB. The others cycle through
  // 13 lengths from 0 to 11,964, which moves the item borders to varying places relative to the
  // ends of the reads.
  QList<qsizetype> lengths;
  for (int i = 0; i < 400; ++i) lengths.append(i == 150 ? 3 * (1 << 20) + 7 : 997 * (i % 13));
  for (int i = 0; i < lengths.size(); ++i) items += (i ? "," : "") + itemText(i, lengths.at(i));
  // The newline after the closing brace belongs to the test: white space behind the document is
  // allowed.
  const QByteArray whole = start + items + "],\"exportDate\":0}\n";
  QFile file(writeFile(QStringLiteral("pieces.json"), whole));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  HistoryDocument::StreamReader reader(file);
  Item item;
  int read = 0;
  while (reader.next(&item)) {
    // Stops the loop if the reader yields more items than were written, before lengths.at() is
    // asked for an index out of range.
    ASSERT_LT(read, lengths.size());
    // The same Item is handed in each time, so matching lengths also show that nothing of the
    // previous, perhaps longer, text stays behind.
    EXPECT_EQ(item.content->size(), lengths.at(read));
    EXPECT_EQ(item.date, at(read));
    ++read;
  }
  // next() also returns false on an error, so the count is what proves that the loop ran to the
  // real end.
  EXPECT_EQ(read, lengths.size()) << reader.error().toStdString();
  EXPECT_TRUE(reader.finish()) << reader.error().toStdString();
  // Cut anywhere, the file is unreadable, and says so.
  for (const qsizetype cut : {qsizetype(1 << 20), qsizetype(2 << 20) + 1, whole.size() / 2,
                              whole.size() - 3, whole.size() - 2}) {
    // The last cuts sit at the very end: without the final two bytes the closing brace is gone,
    // and without three the date's digit too. A cut of one byte is left out, as it would remove
    // only the newline and leave a complete document.
    QString error;
    EXPECT_FALSE(HistoryDocument::decode(whole.left(cut), &error)) << cut;
    EXPECT_TRUE(error.startsWith(QLatin1String("The file is not valid JSON"))) << cut << ": "
                                                                             << error.toStdString();
  }
}

// An item's large strings are read where they lie in the file, as the parse of the whole reads
// them: escapes of every kind, characters outside the basic plane, Base64 with escaped slashes;
// broken ones make the file unreadable with the reason the parse gives.
TEST(HistoryDocument, LargeStringsOfAnItemReadAsTheParseOfTheWholeReadsThem) {
  QString text;
  while (text.size() < 300000) text += QStringLiteral("line \"%1\" a/b \\ \t ü € 😀 \x01\n").arg(text.size());
  // Base64 turns three bytes into four characters, so 150,000 bytes become 200,000 characters with
  // no padding, and the doubled picture below 400,000.
  QByteArray bytes(150000, Qt::Uninitialized);
  // The values run 0, 138, 25 and so on, and repeat only after 251 bytes. As 251 shares no factor
  // with the usual power-of-two block sizes, a block that is lost or misplaced shows up in the
  // comparison.
  for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 7919) % 251);
  Item item;
  item.id = QUuid::createUuid();
  item.content = text;
  item.rtfData = bytes;
  item.imageData = bytes + bytes;
  item.extractedText = text.left(100000);
  item.date = at(10);
  QByteArray encoded = HistoryDocument::encodeItem(item);
  // \u escapes, a pair for a character outside the basic plane, in the large content too.
  encoded.replace("line", "\\u006cine");
  encoded.replace("\xf0\x9f\x98\x80", "\\ud83d\\ude00");
  // Makes sure that the input really contains escaped slashes, which the large strings are meant
  // to exercise.
  ASSERT_TRUE(encoded.contains("\\/"));
  // The same item twice, so the second must be found correctly after the large strings of the
  // first.
  const QByteArray whole = documentWithItems(encoded + "," + encoded);
  // Qt's own parser serves as the reference. It gets a single item and the streaming decoder the
  // whole document, and their contents must agree.
  const QJsonObject parsed = QJsonDocument::fromJson(encoded).object();
  ASSERT_FALSE(parsed.isEmpty());
  QString error;
  const std::optional<HistoryDocument::Document> doc = HistoryDocument::decode(whole, &error);
  ASSERT_TRUE(doc) << error.toStdString();
  ASSERT_EQ(doc->items.size(), 2);
  for (const Item& read : doc->items) {
    EXPECT_EQ(read.content, std::optional<QString>(parsed.value(QLatin1String("content")).toString()));
    EXPECT_EQ(read.content, std::optional<QString>(text));
    EXPECT_EQ(read.extractedText, item.extractedText);
    EXPECT_EQ(read.rtfData, item.rtfData);
    EXPECT_EQ(read.imageData, item.imageData);
    EXPECT_EQ(read.id, item.id);
    // Decoding without a text limit takes the text in full, so it must not be marked as cut,
    // whatever its length.
    EXPECT_FALSE(read.contentCut);
  }

  // 100,000 letters x are valid Base64, being a multiple of four. That leaves the character added
  // by a case as the only fault: the A makes 100,001, a length that no Base64 text has.
  const QByteArray large = QByteArray(100000, 'x');
  const QByteArray id = "\"id\":\"0f8fad5b-d9cb-469f-a165-70867728950e\",\"date\":0,\"isPinned\":false";
  struct Case {
    const char* name;
    QByteArray item;
    const char* error;
  };
  // Faults in the JSON itself, including control characters and incomplete UTF-8 inside a large
  // string, give the general message. Values that parse but do not fit their key name the item and
  // the key instead.
  const Case cases[] = {
      {"Base64 that is not", "{" + id + ",\"imageData\":\"" + large + "!\"}",
       "item 1: \"imageData\" is not valid Base64"},
      {"Base64 of a wrong length", "{" + id + ",\"rtfData\":\"" + large + "A\"}",
       "item 1: \"rtfData\" is not valid Base64"},
      {"a control character", "{" + id + ",\"content\":\"" + large + "\x02\"}",
       "The file is not valid JSON"},
      {"an unknown escape", "{" + id + ",\"content\":\"" + large + "\\q\"}",
       "The file is not valid JSON"},
      {"broken UTF-8", "{" + id + ",\"content\":\"" + large + "\xc3\"}",
       "The file is not valid JSON"},
      {"a broken value beside it", "{" + id + ",\"content\":\"" + large + "\",\"x\":tru}",
       "The file is not valid JSON"},
      {"a number where text belongs", "{" + id + ",\"content\":\"" + large + "\",\"filename\":1}",
       "item 1: \"filename\" is not text"},
  };
  for (const Case& c : cases) {
    QString why;
    EXPECT_FALSE(HistoryDocument::decode(documentWithItems(c.item), &why)) << c.name;
    EXPECT_TRUE(why.startsWith(QLatin1String(c.error))) << c.name << ": " << why.toStdString();
  }
}

// With a limit, a longer text is read only as far as the capture keeps of it, cut where the
// capture cuts the whole text; a text of few clusters (one letter under a mountain of marks) is
// read whole and cut as the capture cuts it.
TEST(HistoryDocument, ALongTextIsReadAsFarAsTheCaptureKeepsIt) {
  const qsizetype limit = PasteboardCapture::kTextLimit;
  // The text mixes a letter with a combining accent and an emoji that takes two UTF-16 units, so a
  // cut made by counting units alone could split a character.
  QString plain;
  while (plain.size() < 3 * limit) plain += QStringLiteral("e\u0301 words 😀 more/words ");
  // One letter followed by three times the limit in combining marks: far more units than the
  // limit, yet a single cluster. Counting clusters therefore gives no early place to stop.
  const QString marks = QStringLiteral("a") + QString(3 * limit, QChar(0x0301));
  for (const QString& text : {plain, marks}) {
    Item item;
    item.id = QUuid::createUuid();
    item.content = text;
    item.rtfData = QByteArray("{\\rtf1 x}");
    item.date = at(0);
    QFile file(writeFile(QStringLiteral("long.json"), documentWithItems(HistoryDocument::encodeItem(item))));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    HistoryDocument::StreamReader reader(file);
    // The limit has to be set before the first next(), since it governs how the item's text is
    // read.
    reader.setTextLimit(limit);
    Item read;
    ASSERT_TRUE(reader.next(&read)) << reader.error().toStdString();
    bool truncated = false;
    // The capture's own function supplies both the expected text and the truncation flag, so
    // reader and capture cannot drift apart unnoticed.
    const QString expected = PasteboardCapture::limitText(text, limit, &truncated);
    EXPECT_EQ(read.content, std::optional<QString>(expected));
    EXPECT_EQ(read.contentCut, truncated);
    const std::optional<HistoryDocument::ImportedItem> made = HistoryDocument::makeClipboardItem(read);
    ASSERT_TRUE(made);
    // The text the reader has already cut must pass through unchanged; a second cut would make it
    // differ from a captured one.
    EXPECT_EQ(made->item->content(), std::optional<QString>(expected));
    // A cut text loses its formatting, as a capture's does.
    EXPECT_EQ(made->item->hasRtfData(), !truncated);
  }
}

// File locations must name regular files of this machine, and bytes that are not an image never
// become an image item.
TEST(HistoryDocument, ImportedItemsKeepOnlyRealImagesAndRegularLocalFiles) {
  // The files are real ones in the test's home, because acceptance depends on what the path leads
  // to at import time and not on the URL alone.
  const QString regular = writeFile(QStringLiteral("notes.txt"), "plain text, not an image");
  const QUrl regularURL = QUrl::fromLocalFile(regular);
  const QUrl missingURL = QUrl::fromLocalFile(QDir::homePath() + QStringLiteral("/gone.txt"));
  const QUrl folderURL = QUrl::fromLocalFile(QDir::homePath());
  EXPECT_TRUE(QDir::home().mkpath(QStringLiteral(".ssh")));
  const QString hiddenKey = writeFile(QStringLiteral(".ssh/id_rsa"), "KEY");
  const QString linkToKey = QDir::homePath() + QStringLiteral("/key-link");
  // A link left by an earlier run would make QFile::link fail, as it does not overwrite.
  QFile::remove(linkToKey);
  // The link itself lies openly in the home folder and only its target is hidden, so the case can
  // be refused only by following the link.
  EXPECT_TRUE(QFile::link(hiddenKey, linkToKey));
  // The value none stands for an item that is refused, and such a case must also give a reason.
  enum class Expect { none, text, image, file, files };
  struct Case {
    const char* name;
    // Runs on an item that already has an identifier and a valid date, so a case sets only what it
    // is about and may override either.
    std::function<void(Item&)> fill;
    Expect expected;
  };
  const Case cases[] = {
      {"text wins over an image",
       [](Item& i) {
         // A null QString still fills the optional, so the content counts as present. Presence,
         // not length, makes text win over the picture.
         i.content = QString();
         i.imageData = pngBytes();
       },
       Expect::text},
      {"png bytes", [](Item& i) { i.imageData = pngBytes(); }, Expect::image},
      {"non-image bytes alone", [](Item& i) { i.imageData = QByteArray("MZ\x90\x00 program"); },
       Expect::none},
      {"non-image bytes of a file",
       [&](Item& i) {
         // The bytes are no picture, so the item falls back to its file location. Its name must
         // then come from the location, notes.txt, and not from the name given here.
         i.imageData = QByteArray("plain text, not an image");
         i.fileURL = regularURL;
         i.filename = QStringLiteral("other name");
       },
       Expect::file},
      {"missing file", [&](Item& i) { i.fileURL = missingURL; }, Expect::none},
      {"a folder", [&](Item& i) { i.fileURL = folderURL; }, Expect::none},
      {"not a file URL", [](Item& i) { i.fileURL = QUrl(QStringLiteral("https://example.org/a")); },
       Expect::none},
      {"device", [](Item& i) { i.fileURL = QUrl::fromLocalFile(QStringLiteral("/dev/zero")); },
       Expect::none},
      {"regular file", [&](Item& i) { i.fileURL = regularURL; }, Expect::file},
      {"some files here", [&](Item& i) { i.fileURLs = QList<QUrl>{regularURL, missingURL}; },
       Expect::files},
      {"no file here", [&](Item& i) { i.fileURLs = QList<QUrl>{missingURL, folderURL}; },
       Expect::none},
      {"undecodable image list", [](Item& i) { i.imageDataArray = QList<QByteArray>{"junk"}; },
       Expect::none},
      // The copied-file rules: no hidden folder of the home, no pseudo file system.
      {"a key in a hidden folder", [&](Item& i) { i.fileURL = QUrl::fromLocalFile(hiddenKey); },
       Expect::none},
      {"a link into a hidden folder", [&](Item& i) { i.fileURL = QUrl::fromLocalFile(linkToKey); },
       Expect::none},
      {"procfs", [](Item& i) { i.fileURL = QUrl::fromLocalFile(QStringLiteral("/proc/self/environ")); },
       Expect::none},
      {"dated next year", [](Item& i) {
         // Replaces the default date set by the loop with one a year ahead. Judging by the content
         // alone this item would be accepted, so the refusal comes from the date.
         i.content = QStringLiteral("always on top");
         i.date = QDateTime::currentDateTimeUtc().addYears(1);
       }, Expect::none},
  };
  for (const Case& c : cases) {
    Item item;
    item.id = QUuid::createUuid();
    item.date = at(100);
    c.fill(item);
    QString refusal;
    const auto made = HistoryDocument::makeClipboardItem(item, &refusal);
    if (c.expected == Expect::none) {
      EXPECT_FALSE(made) << c.name;
      EXPECT_FALSE(refusal.isEmpty()) << c.name;
      // Leaves before the checks below, which dereference the item that was made.
      continue;
    }
    ASSERT_TRUE(made) << c.name;
    const ClipboardItem& result = *made->item;
    switch (c.expected) {
      case Expect::text:
        EXPECT_TRUE(result.content().has_value()) << c.name;
        EXPECT_FALSE(result.originalImageData()) << c.name;
        break;
      case Expect::image:
        // The format is read from the bytes, as the item carries no file name or type that could
        // supply it.
        EXPECT_EQ(result.originalImageFormat().value_or(QString()), QStringLiteral("png")) << c.name;
        EXPECT_FALSE(result.image().isNull()) << c.name;
        break;
      case Expect::file:
        EXPECT_EQ(result.fileURL(), std::optional<QUrl>(regularURL)) << c.name;
        EXPECT_EQ(result.filename().value_or(QString()), QStringLiteral("notes.txt")) << c.name;
        EXPECT_FALSE(result.originalImageData()) << c.name;
        break;
      case Expect::files:
        // The missing file is dropped and the regular one stays: a list is refused only when none
        // of its locations is usable.
        EXPECT_EQ(result.fileURLs(), std::optional<QList<QUrl>>(QList<QUrl>{regularURL})) << c.name;
        break;
      // Handled by the early continue above; the label keeps the switch complete over the enum.
      case Expect::none:
        break;
    }
  }
}

// Capture's text limit holds for imported text; dates outside 1970 to 9999 make the document
// unreadable instead of overflowing.
TEST(HistoryDocument, ImportedTextIsCutAtCapturesLimitAndInsaneDatesAreRefused) {
  Item item;
  item.id = QUuid::createUuid();
  item.date = at(100);
  // Built in memory rather than read through a StreamReader with a limit, so the cut has to happen
  // in makeClipboardItem itself.
  item.content = QString(300000, QLatin1Char('x'));
  item.rtfData = QByteArray("{\\rtf1 x}");
  const auto made = HistoryDocument::makeClipboardItem(item);
  ASSERT_TRUE(made);
  // From 300,000 characters at most 200,001 remain. The rich text goes with the cut, since it
  // would still describe the full text.
  EXPECT_LE(made->item->content()->size(), 200001);
  EXPECT_FALSE(made->item->rtfData());
  // In seconds from 2001, -1e10 is more than 300 years earlier, well before 1970, and 1e15 is
  // millions of years ahead. The values of 1e300 do not even fit a 64-bit integer, so the range
  // must be checked before any conversion.
  for (const char* date : {"1e300", "-1e300", "1e15", "-1e10"}) {
    QString error;
    const QByteArray bytes = documentWithItems(
        QByteArray("{\"id\":\"6F9619FF-8B86-D011-B42D-00C04FC964FF\",\"content\":\"a\",\"date\":") +
        date + ",\"isPinned\":false}");
    EXPECT_FALSE(HistoryDocument::decode(bytes, &error)) << date;
    // The reason has to name the permitted range, so the year is looked for instead of the full
    // wording.
    EXPECT_TRUE(error.contains(QStringLiteral("1970"))) << error.toStdString();
  }
}

// Exports three times to the same path: without concealed items, with them, and cancelled. Each
// run meets the file left by the one before.
TEST_F(HistoryTransferTest, TheExportStreamsAReadableOwnerOnlyFileAndLeavesConcealedItemsOut) {
  ClipboardItemPtr plain = text(QStringLiteral("visible"), 20);
  ClipboardItem::Basics secret;
  secret.isConcealed = true;
  ClipboardItemPtr hidden = ClipboardItem::initWithText(secret, QStringLiteral("hunter2"));
  manager->addClipboardItem(plain);
  manager->addClipboardItem(hidden);
  settle();
  const QString path = QDir::homePath() + QStringLiteral("/history.json");
  const QList<HistoryDocument::Source> items =
      HistoryTransfer::exportSources(manager->clipboardItems());
  StoreConnection* rows = &stack->mainConnection();
  // The export takes some fields from the rows, so the item must have been saved by now; without
  // the settle() above this could run too early.
  EXPECT_TRUE(HistoryTransfer::storedRowFields(*rows).contains(plain->id()));

  qsizetype lastProgress = 0;
  HistoryTransfer::ExportOptions options;
  // Returning true lets the export go on, returning false cancels it. The total covers the sources
  // and not just the items written, so a concealed item that is left out still counts as progress.
  options.progress = [&](qsizetype done, qsizetype total) {
    EXPECT_EQ(total, items.size());
    lastProgress = done;
    return true;
  };
  HistoryTransfer::ExportResult result =
      HistoryTransfer::exportHistory(path, manager->clipboardItems(), rows, {}, {}, options);
  ASSERT_TRUE(result.ok) << result.error.toStdString();
  EXPECT_EQ(result.itemsWritten, 1);
  EXPECT_EQ(result.concealedLeftOut, 1);
  EXPECT_EQ(lastProgress, items.size());
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
  // The mask strips the file type bits from the mode; 0600 is read and write for the owner and
  // nothing for group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // Searches the raw bytes before decoding, so the concealed text would be found anywhere in the
  // file and not only in an item's content.
  EXPECT_FALSE(bytes.contains("hunter2"));
  auto doc = HistoryDocument::decode(bytes, nullptr);
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->items.size(), 1);
  EXPECT_EQ(doc->items[0].content, std::optional<QString>(QStringLiteral("visible")));
  EXPECT_EQ(doc->items[0].sourceAppBundleIdentifier,
            std::optional<QString>(QStringLiteral("org.gnome.TextEditor")));

  options.includeConcealed = true;
  result = HistoryTransfer::exportHistory(path, manager->clipboardItems(), rows, {}, {}, options);
  ASSERT_TRUE(result.ok);
  QFile again(path);
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  doc = HistoryDocument::decode(again.readAll(), nullptr);
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->items.size(), 2);
  // Accepts the concealed item in either place, as the order of the two is not what is being
  // tested.
  EXPECT_TRUE(doc->items[0].isConcealed || doc->items[1].isConcealed);

  // A cancelled export leaves the earlier file as it was and no temporary file.
  options.progress = [](qsizetype, qsizetype) { return false; };
  // The callback refuses at its first call, while the complete file of the second export is still
  // at the path.
  result = HistoryTransfer::exportHistory(path, manager->clipboardItems(), rows, {}, {}, options);
  EXPECT_TRUE(result.cancelled);
  // Names with a leading dot are listed only with QDir::Hidden; without it this check would pass
  // even if a temporary file remained.
  EXPECT_EQ(QDir(QDir::homePath()).entryList({QStringLiteral(".history.json*")},
                                             QDir::Files | QDir::Hidden).size(),
            0);
  QFile after(path);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_TRUE(HistoryDocument::decode(after.readAll(), nullptr).has_value());
}

// Items merge by identifier: new ones are added, stored ones replaced unless the stored one is
// newer, repeats in the file are taken once, and a deleted item comes back.
TEST_F(HistoryTransferTest, AnImportMergesByIdentifierAndNeverOverwritesANewerItem) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // The ages decide the outcome: 10 seconds against the file's 3000 keeps the stored text, while
  // 5000 against 1000 lets the file replace it. The deleted row shares its identifier with an item
  // of the file as well.
  StoredClipboardItem newer = row(QStringLiteral("mine, edited later"), 10);
  StoredClipboardItem older = row(QStringLiteral("mine, old"), 5000);
  StoredClipboardItem deleted = row(QStringLiteral("deleted here"), 6000);
  deleted.isLocallyDeleted = true;
  insertRows({newer, older, deleted});
  // The manager was made before these rows were inserted, so it has to load again to know them.
  manager->loader().loadClipboardItems(true);
  settle();

  const QUuid fresh = QUuid::createUuid();
  HistoryDocument::Document doc = document({
      textItem(QStringLiteral("from the file"), now.addSecs(-100), fresh),
      textItem(QStringLiteral("file's older copy"), now.addSecs(-3000), *newer.id),
      textItem(QStringLiteral("file's newer copy"), now.addSecs(-1000), *older.id),
      textItem(QStringLiteral("back again"), now.addSecs(-6000), *deleted.id),
      textItem(QStringLiteral("repeat"), now.addSecs(-50), fresh),
  });
  SnippetFolder folder;
  folder.id = QUuid::createUuid();
  folder.name = QStringLiteral("Work");
  folder.createdAt = now;
  // The same folder twice, to show that repeats are dropped in the library as they are among the
  // items.
  doc.snippetFolders = QList<SnippetFolder>{folder, folder};
  doc.snippets = QList<Snippet>{};
  HistoryTransfer::ImportCounts counts;
  QString error;
  ASSERT_TRUE(runImport(doc, &counts, &error)) << error.toStdString();
  // The four counts account for the five items in the file: one fresh, two replaced (the old one
  // and the deleted one), one repeat and one kept because the stored copy is newer. A row marked
  // as deleted counts as updated, since it still exists.
  EXPECT_EQ(counts.inserted, 1);
  EXPECT_EQ(counts.updated, 2);
  EXPECT_EQ(counts.skipped, 1);
  EXPECT_EQ(counts.keptNewer, 1);
  EXPECT_EQ(counts.addedFolders, 1);
  // Checks singular and plural side by side, and that notes on skipped and kept items appear only
  // as remarks in parentheses.
  EXPECT_EQ(HistoryTransfer::importSummary(counts, QStringLiteral("h.json")),
            QStringLiteral("Imported 1 clipboard item and 1 folder, and updated 2 clipboard items "
                           "(1 duplicate ID skipped) (1 newer item already here was kept) from "
                           "h.json"));
  EXPECT_EQ(storedRow(*newer.id)->content, std::optional<QString>(QStringLiteral("mine, edited later")));
  EXPECT_EQ(storedRow(*older.id)->content, std::optional<QString>(QStringLiteral("file's newer copy")));
  EXPECT_FALSE(storedRow(*deleted.id)->isLocallyDeleted);
  // The first occurrence in the file wins, although the repeat carries a later date; dates are
  // compared only with the stored item.
  EXPECT_EQ(storedRow(fresh)->content, std::optional<QString>(QStringLiteral("from the file")));
  // The manager's list must follow the store without a reload, also for the item that was deleted
  // before.
  EXPECT_GE(manager->indexOfItem(fresh), 0);
  EXPECT_GE(manager->indexOfItem(*deleted.id), 0);

  // The same file again: everything is there already; nothing new is added to the library.
  ASSERT_TRUE(runImport(doc, &counts, &error));
  EXPECT_EQ(counts.inserted, 0);
  EXPECT_EQ(counts.addedFolders, 0);
  EXPECT_EQ(library.folders().size(), 1);
}

// The store writes the whole file in one transaction, though in several turns: a save that fails
// late leaves no row of the earlier turns behind.
TEST_F(HistoryTransferTest, AnImportThatFailsChangesNothing) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  QList<Item> items;
  // Enough items that the failing one, number 1100, comes after many others have already been
  // inserted.
  for (int i = 0; i < 1200; ++i)
    items.append(textItem(QStringLiteral("item %1").arg(i), now.addSecs(-i)));
  const size_t before = storedRows().size();
  // In SQLite, RAISE(ABORT) undoes only the statement that fails and leaves the transaction open
  // with the earlier inserts in it. The rows disappear only if the import rolls the transaction
  // back.
  ASSERT_TRUE(execOnStore(QStringLiteral(
      "CREATE TRIGGER refuse BEFORE INSERT ON \"ClipboardItem\" WHEN NEW.content = 'item 1100' "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
  HistoryTransfer::ImportCounts counts;
  QString error;
  HistoryDocument::Document doc = document(items);
  SnippetFolder folder;
  folder.id = QUuid::createUuid();
  folder.name = QStringLiteral("Not added");
  // A folder goes along to check the order of work: the library is a separate store outside the
  // transaction, so it may be changed only once the items are safely written.
  doc.snippetFolders = QList<SnippetFolder>{folder};
  EXPECT_FALSE(runImport(doc, &counts, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(storedRows().size(), before);
  EXPECT_TRUE(library.folders().isEmpty());
  ASSERT_TRUE(execOnStore(QStringLiteral("DROP TRIGGER refuse")));
  // The same document succeeds once the trigger is gone. So the trigger alone caused the failure,
  // and the failed run left the store usable, with no transaction hanging.
  ASSERT_TRUE(runImport(doc, &counts, &error)) << error.toStdString();
  EXPECT_EQ(counts.inserted, 1200);
  EXPECT_EQ(storedRows().size(), before + 1200);
}

// A file read again to be stored that no longer reads to its end (changed since it was checked)
// stores none of the items read before the fault.
TEST_F(HistoryTransferTest, AnImportWhoseFileBreaksHalfWayStoresNothing) {
  QByteArray items;
  // Item 1100, counted from 0, gets an identifier that is no UUID. The JSON stays well formed, so
  // the reader delivers the 1100 items before it without complaint.
  for (int i = 0; i < 1200; ++i) {
    const QByteArray id = i == 1100 ? QByteArray("changed")
                                    : QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1();
    items += (i ? "," : "") + QByteArray("{\"id\":\"") + id + "\",\"content\":\"line " +
             QByteArray::number(i) + "\",\"date\":" + QByteArray::number(800000000 + i) +
             ",\"isPinned\":false}";
  }
  QFile file(writeFile(QStringLiteral("changed.json"), documentWithItems(items)));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const size_t before = storedRows().size();
  HistoryDocument::StreamReader reader(file);
  HistoryTransfer::ImportCounts counts;
  QString error;
  // The items are pulled from the reader while they are being stored, so the fault appears in the
  // middle of the writing. The file and the reader must stay alive until the call returns.
  EXPECT_FALSE(HistoryTransfer::storeItems(HistoryTransfer::streamedItems(reader, {}, &counts),
                                           *stack, &counts, &error));
  // The message counts items from 1, so index 1100 is reported as item 1101.
  EXPECT_TRUE(error.startsWith(QLatin1String("item 1101: "))) << error.toStdString();
  EXPECT_EQ(storedRows().size(), before);
  // The list of written identifiers must be empty too, otherwise a caller would refer to rows that
  // were rolled back.
  EXPECT_TRUE(counts.written.isEmpty());
}

// Calls importHistory directly because runImport passes the fixture's store, which is already
// loaded.
TEST_F(HistoryTransferTest, AnImportWaitsForTheStoreToLoad) {
  HistoryStore loading;  // never asked to load
  HistoryTransfer::ImportCounts counts;
  QString error;
  EXPECT_FALSE(HistoryTransfer::importHistory(
      document({textItem(QStringLiteral("x"), QDateTime::currentDateTimeUtc())}), loading,
      manager.get(), &library, &counts, &error));
  EXPECT_EQ(error, QStringLiteral("Clipboard database is still loading. Please try again in a moment."));
  // A file without anything to keep touches nothing and needs no store.
  Item empty;
  // With only an identifier and a date the item has nothing to keep, so the import succeeds even
  // though the store is still not loaded.
  empty.id = QUuid::createUuid();
  empty.date = QDateTime::currentDateTimeUtc();
  EXPECT_TRUE(HistoryTransfer::importHistory(document({empty}), loading, manager.get(), &library,
                                             &counts, &error));
  EXPECT_EQ(counts.inserted, 0);
}

// An export of a history whose texts, rich texts and pictures its rows keep (read for many items
// at a time) writes, byte for byte, what reading each item's row on its own gives; imported into
// an emptied store, the file gives back every row as it was.
TEST_F(HistoryTransferTest, AnExportReadsBackItemForItemAndEqualsAReadOfEachRow) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  QImage noise(48, 48, QImage::Format_RGB32);
  // A small generator with a fixed seed gives the same noise in each run; the unsigned product
  // wraps by definition. Shifting by 8 keeps the upper 24 bits as the colour. Since noise hardly
  // compresses, the PNG reaches the size from which bytes stay in the store, as asserted below.
  quint32 seed = 7;
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) {
      seed = seed * 1664525u + 1013904223u;
      noise.setPixel(x, y, seed >> 8);
    }
  QByteArray picture;
  QBuffer pictureBuffer(&picture);
  pictureBuffer.open(QIODevice::WriteOnly);
  noise.save(&pictureBuffer, "PNG");
  ASSERT_GE(picture.size(), ClipboardItem::kBytesInStoreFrom);
  std::vector<StoredClipboardItem> rows;
  for (int i = 0; i < 700; ++i) {
    Item item;
    item.id = QUuid::createUuid();
    // Whole seconds can be written and read as numbers without rounding, so the dates can be
    // compared for equality at the end. Steps of 10 seconds keep them distinct.
    item.date = at(std::floor(HistoryDocument::referenceSeconds(now)) - 10 * i);
    item.isPinned = i % 7 == 0;
    item.sourceAppBundleIdentifier = QStringLiteral("org.example.app%1").arg(i % 3);
    // Quotes, slashes, backslashes, a control character and an emoji exercise the escaping. The
    // text is repeated one to four times, so neighbouring rows differ in length and an offset
    // mixed up between rows would show.
    const QString longText = QStringLiteral("line %1 \"quoted\" a/b \\ tab\t ü € 😀 \x01 end\n").arg(i)
                                 .repeated(1 + i % 4);
    // Five kinds in turn, 140 items of each: short text, long text, long text with formatting,
    // picture, and concealed text. The cycles of 7 for pins, 3 for source apps and 11 for
    // recognised text run across them, so the combinations vary.
    switch (i % 5) {
      case 0: item.content = QStringLiteral("short/%1").arg(i); break;
      case 1: item.content = longText; break;
      case 2:
        item.content = longText;
        item.rtfData = QByteArray("{\\rtf1 ") + QByteArray(3000, char('a' + i % 26)) + "}";
        break;
      case 3: item.imageData = picture; break;
      case 4:
        item.content = longText;
        item.isConcealed = true;
        break;
    }
    // Steps of 11 meet each of the five kinds. Item 44, for instance, is concealed and has
    // recognised text, the combination that needs its own treatment further down.
    if (i % 11 == 0) {
      item.extractedText = QStringLiteral("seen / in the picture %1").arg(i);
      item.ocrProcessingStatus = QStringLiteral("completed");
    }
    QString refusal;
    const std::optional<HistoryDocument::ImportedItem> made =
        HistoryDocument::makeClipboardItem(item, &refusal);
    ASSERT_TRUE(made) << refusal.toStdString();
    StoredClipboardItem row;
    ClipboardItemRowMapping::updateFromItem(row, *made->item, true);
    // Set on the row after the mapping, so the values under test are the ones stored, whatever
    // updateFromItem put there.
    row.extractedText = item.extractedText;
    row.ocrProcessingStatus = item.ocrProcessingStatus;
    rows.push_back(row);
  }
  insertRows(rows);
  manager->loader().loadClipboardItems(true);
  settle();
  ASSERT_EQ(manager->clipboardItems().size(), 700);
  const QList<HistoryDocument::Source> sources =
      HistoryTransfer::exportSources(manager->clipboardItems());
  int kept = 0;
  for (const HistoryDocument::Source& source : sources)
    if (HistoryDocument::needsStoredPieces(*source.record)) ++kept;
  // Guards the purpose of the test: if most items held their content in memory, the comparison
  // would say little about reading rows in bulk.
  EXPECT_GT(kept, 300);  // the rows keep the texts, rich texts and pictures

  StoreConnection& context = stack->mainConnection();
  const QString path = QDir::homePath() + QStringLiteral("/all.json");
  HistoryTransfer::ExportOptions options;
  options.includeConcealed = true;
  const HistoryTransfer::ExportResult result =
      HistoryTransfer::exportHistory(path, manager->clipboardItems(), &context, {}, {}, options);
  ASSERT_TRUE(result.ok) << result.error.toStdString();
  EXPECT_EQ(result.itemsWritten, 700);

  // Each item on its own, from its own row (a concealed row's recognised text, kept encrypted,
  // read from the whole row).
  const QHash<QUuid, HistoryDocument::RowFields> fields = HistoryTransfer::storedRowFields(context);
  // This header carries a different export date from the one in the file, which is why only the
  // part from the items on is compared later.
  QByteArray expected = HistoryDocument::header(now);
  for (qsizetype i = 0; i < sources.size(); ++i) {
    const ClipboardItem::Record& record = *sources.at(i).record;
    std::optional<HistoryDocument::StoredPieces> stored;
    HistoryDocument::RowFields rowFields = fields.value(record.id);
    const std::optional<StoredClipboardItem> row = context.clipboardItem(record.id);
    ASSERT_TRUE(row);
    // Pieces are passed only for records that need them, the same condition the count above uses;
    // the others are encoded from memory.
    if (HistoryDocument::needsStoredPieces(record))
      stored = HistoryDocument::StoredPieces{row->content, row->rtfData, row->imageData};
    // Replaces the recognised text taken from the bulk fields with the one from the item's own
    // row, which is readable for concealed items.
    if (record.isConcealed) rowFields.extractedText = row->extractedText;
    if (i) expected += ',';
    expected += HistoryDocument::encodeItem(HistoryDocument::makeItem(sources.at(i), stored, rowFields));
  }
  expected += HistoryDocument::footer({}, {});
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray written = file.readAll();
  file.close();
  // Cuts at the items key, dropping the header with its export date but keeping the footer in the
  // comparison.
  const auto items = [](const QByteArray& document) {
    return document.mid(document.indexOf(",\"items\":["));
  };
  const QByteArray writtenItems = items(written), expectedItems = items(expected);
  // Finds the first differing byte so that a failure prints 80 bytes around the spot. EXPECT_EQ
  // would print both documents in full.
  qsizetype differs = 0;
  while (differs < std::min(writtenItems.size(), expectedItems.size()) &&
         writtenItems.at(differs) == expectedItems.at(differs))
    ++differs;
  EXPECT_TRUE(writtenItems == expectedItems)
      << "differs from byte " << differs << ": " << writtenItems.mid(differs, 80).toStdString()
      << " | " << expectedItems.mid(differs, 80).toStdString();

  // Back into an emptied store: every row as it was.
  std::vector<StoredClipboardItem> before = storedRows();
  ASSERT_TRUE(execOnStore(QStringLiteral("DELETE FROM \"ClipboardItem\"")));
  ASSERT_TRUE(storedRows().empty());
  const std::optional<HistoryDocument::Document> doc = HistoryDocument::decode(written, nullptr);
  ASSERT_TRUE(doc);
  HistoryTransfer::ImportCounts counts;
  QString error;
  ASSERT_TRUE(runImport(*doc, &counts, &error)) << error.toStdString();
  EXPECT_EQ(counts.inserted, 700);
  std::vector<StoredClipboardItem> after = storedRows();
  ASSERT_EQ(after.size(), before.size());
  // The imported rows may come back in another order, so both lists are sorted by identifier and
  // index i then means the same item in each.
  const auto byId = [](const StoredClipboardItem& a, const StoredClipboardItem& b) {
    return a.id->toString() < b.id->toString();
  };
  std::sort(before.begin(), before.end(), byId);
  std::sort(after.begin(), after.end(), byId);
  for (size_t i = 0; i < before.size(); ++i) {
    const StoredClipboardItem& was = before[i];
    const StoredClipboardItem& is = after[i];
    // ASSERT, because once the identifiers are out of step the field comparisons would set
    // unrelated rows against each other.
    ASSERT_EQ(is.id, was.id);
    EXPECT_EQ(is.content, was.content) << i;
    EXPECT_EQ(is.rtfData, was.rtfData) << i;
    EXPECT_EQ(is.imageData, was.imageData) << i;
    EXPECT_EQ(is.date, was.date) << i;
    EXPECT_EQ(is.isPinned, was.isPinned) << i;
    EXPECT_EQ(is.isConcealed, was.isConcealed) << i;
    EXPECT_EQ(is.sourceApp, was.sourceApp) << i;
    EXPECT_EQ(is.extractedText, was.extractedText) << i;
    EXPECT_EQ(is.ocrProcessingStatus, was.ocrProcessingStatus) << i;
  }
  for (const StoredClipboardItem& row : before) EXPECT_GE(manager->indexOfItem(*row.id), 0);
}

// A picture of 100 MB in a file is imported whole, byte for byte.
TEST_F(HistoryTransferTest, AHundredMegabytePictureIsImportedWhole) {
  // A real PNG comes first, so the bytes are recognised as a picture, and padding then fills them
  // up to exactly 100,000,000.
  QByteArray picture = pngBytes();
  picture.append(QByteArray(100 * 1000 * 1000 - picture.size(), Qt::Uninitialized));
  // Writes a block number into every 4096th byte, modulo 256, so block 300 gets 44. Neighbouring
  // blocks thus differ in a known way, and lost or swapped ones are noticed whatever the padding
  // happens to contain.
  for (qsizetype i = 4096; i < picture.size(); i += 4096) picture[i] = char(i / 4096);
  Item item;
  item.id = QUuid::createUuid();
  item.imageData = picture;
  item.date = QDateTime::currentDateTimeUtc().addSecs(-10);
  const QString path = writeFile(QStringLiteral("large.json"), documentWithItems(HistoryDocument::encodeItem(item)));
  item = Item();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  HistoryDocument::StreamReader reader(file);
  // The limit is set as for long texts, to show that it leaves the picture's bytes alone.
  reader.setTextLimit(PasteboardCapture::kTextLimit);
  HistoryTransfer::ImportCounts counts;
  QString error;
  ASSERT_TRUE(HistoryTransfer::storeItems(HistoryTransfer::streamedItems(reader, {}, &counts),
                                          *stack, &counts, &error))
      << error.toStdString();
  EXPECT_EQ(counts.inserted, 1);
  // value(0) yields a default identifier when nothing was written, so the test fails at the
  // assertion below instead of reading past the end of the list.
  const std::optional<StoredClipboardItem> row = storedRow(counts.written.value(0));
  ASSERT_TRUE(row);
  ASSERT_TRUE(row->imageData);
  EXPECT_EQ(row->imageData->size(), picture.size());
  // Compared inside EXPECT_TRUE so that a mismatch does not make the test print 100 MB of bytes.
  EXPECT_TRUE(*row->imageData == picture);
}
