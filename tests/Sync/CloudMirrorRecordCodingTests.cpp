// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCborArray>
#include <QCborValue>
#include <QDir>
#include <QFile>

#include "Base/FileBookmark.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Support/TestEnvironment.h"
#include "Sync/CloudMirrorRecordCoding.h"

using Coding = CloudMirrorRecordCoding;

namespace {

const QUuid kId = QUuid::fromString(QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-901234567890"));
const QByteArray kPng = QByteArray::fromHex("89504E470D0A1A0A0000000D49484452");

CloudRecord record(const QString& name = kId.toString(QUuid::WithoutBraces)) {
  CloudRecord r(QString::fromLatin1(Coding::kRecordType), name);
  r.setValue(QStringLiteral("CD_id"), kId.toString(QUuid::WithoutBraces));
  r.setValue(QStringLiteral("CD_date"), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC));
  return r;
}

QString writeFile(const QString& name, const QByteArray& bytes) {
  const QString folder = TestEnvironment::home() + QStringLiteral("/assets");
  QDir().mkpath(folder);
  const QString path = folder + u'/' + name;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
  return path;
}

QByteArray cborTexts(const QStringList& texts) {
  QCborArray array;
  for (const QString& text : texts) array.append(text);
  return QCborValue(array).toCbor();
}

void captureLog() {
  DebugLogCapture::shared().setEnabled(true);
  DebugLogCapture::shared().startCapturing();
  TestEnvironment::processEvents();
}

QStringList logLines() {
  TestEnvironment::processEvents();
  QStringList lines;
  for (const DebugLogEntry& entry : DebugLogCapture::shared().entries())
    lines.append(entry.message);
  return lines;
}

}  // namespace

TEST(CloudMirrorRecordCodingItems, TextRecordCarriesEveryReadField) {
  CloudRecord r = record();
  r.setValue(QStringLiteral("CD_content"), QStringLiteral("  hello world \n"));
  r.setValue(QStringLiteral("CD_rtfData"), QByteArray("{\\rtf1 hello}"));
  r.setValue(QStringLiteral("CD_isPinned"), true);
  r.setValue(QStringLiteral("CD_sourceApp"), QStringLiteral("org.gnome.TextEditor"));
  r.setValue(QStringLiteral("CD_sourceURL"), QStringLiteral("https://example.org/page"));
  r.setValue(QStringLiteral("CD_sourceAppIconData"), QByteArray("icon"));
  const QUuid category = QUuid::createUuid();
  r.setValue(QStringLiteral("CD_categoryId"), category.toString(QUuid::WithoutBraces));
  r.setValue(QStringLiteral("CD_sourceDevice"), QStringLiteral("laptop"));
  r.setValue(QStringLiteral("CD_linkPreviewCanonicalURL"), QStringLiteral("https://example.org/"));
  // File locations beside text are ignored.
  r.setValue(QStringLiteral("CD_fileURLStrings"), QVariantList{QStringLiteral("/tmp/a.txt")});
  // Attributes the conversion never reads.
  r.setValue(QStringLiteral("CD_tags"), QVariantList{QStringLiteral("work")});
  r.setValue(QStringLiteral("CD_extractedText"), QStringLiteral("ocr"));

  const ClipboardItemPtr item = Coding::makeItemFromRecord(r);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->id(), kId);
  EXPECT_EQ(item->content(), QStringLiteral("hello world"));
  EXPECT_EQ(item->rtfData(), QByteArray("{\\rtf1 hello}"));
  EXPECT_EQ(item->date(), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC));
  EXPECT_TRUE(item->isPinned());
  EXPECT_EQ(item->sourceAppBundleIdentifier(), QStringLiteral("org.gnome.TextEditor"));
  EXPECT_EQ(item->sourceURL(), QUrl(QStringLiteral("https://example.org/page")));
  EXPECT_EQ(item->sourceAppIconData(), QByteArray("icon"));
  EXPECT_EQ(item->categoryId(), category);
  EXPECT_EQ(item->sourceDevice(), QStringLiteral("laptop"));
  EXPECT_EQ(item->linkPreviewCanonicalURL(), QStringLiteral("https://example.org/"));
  EXPECT_FALSE(item->fileURL());
  EXPECT_FALSE(item->fileURLs());
  EXPECT_FALSE(item->customTag());
  EXPECT_FALSE(item->extractedTextCache());
  EXPECT_FALSE(item->rawPasteboardRepresentations());
  EXPECT_FALSE(item->isConcealed());
}

TEST(CloudMirrorRecordCodingItems, PayloadDecidesTheKindOfItem) {
  const QString fileA = writeFile(QStringLiteral("a.txt"), "a");
  const QString fileB = writeFile(QStringLiteral("b.txt"), "b");
  const QString assetPath = writeFile(QStringLiteral("image.asset"), kPng);

  {  // Blank text with an image: an image item without content; files dropped.
    CloudRecord r = record();
    r.setValue(QStringLiteral("CD_content"), QStringLiteral(" \n\t "));
    r.setValue(QStringLiteral("CD_imageData"), kPng);
    r.setValue(QStringLiteral("CD_fileURLStrings"), QVariantList{fileA});
    const ClipboardItemPtr item = Coding::makeItemFromRecord(r);
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->content());
    EXPECT_EQ(item->displayContent(), QString());
    EXPECT_EQ(item->originalImageData(), kPng);
    EXPECT_EQ(item->originalImageFormat(), QStringLiteral("png"));
    EXPECT_EQ(item->storedImageDataSize(), kPng.size());
    EXPECT_FALSE(item->fileURL());
  }
  {  // Text and image: both kept.
    CloudRecord r = record();
    r.setValue(QStringLiteral("CD_content"), QStringLiteral("caption"));
    r.setValue(QStringLiteral("CD_rtfData"), QByteArray("{\\rtf1 caption}"));
    r.setValue(QStringLiteral("CD_imageData"), kPng);
    const ClipboardItemPtr item = Coding::makeItemFromRecord(r);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->content(), QStringLiteral("caption"));
    EXPECT_EQ(item->rtfData(), QByteArray("{\\rtf1 caption}"));
    EXPECT_EQ(item->originalImageData(), kPng);
  }
  {  // Empty inline image data: the asset companion supplies the bytes.
    CloudRecord r = record();
    r.setValue(QStringLiteral("CD_imageData"), QByteArray());
    r.setAsset(QStringLiteral("CD_imageData_ckAsset"), CloudAsset::fromFile(assetPath));
    const ClipboardItemPtr item = Coding::makeItemFromRecord(r);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->originalImageData(), kPng);
  }
  {  // One usable location: a single-file item that holds no file access of its own.
    CloudRecord r = record();
    r.setValue(QStringLiteral("CD_fileURLStrings"),
               QVariantList{QStringLiteral("  ") + fileA + QStringLiteral(" "),
                            QStringLiteral("https://example.org/x"), QStringLiteral("notes.txt")});
    const ClipboardItemPtr item = Coding::makeItemFromRecord(r);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->fileURL(), QUrl::fromLocalFile(fileA));
    EXPECT_EQ(item->filename(), QStringLiteral("a.txt"));
    EXPECT_FALSE(item->isAccessingSecurityScopedResource());
  }
  {  // Two locations in CBOR bytes, order kept.
    CloudRecord r = record();
    r.setValue(QStringLiteral("CD_fileURLStrings"),
               cborTexts({fileB, QUrl::fromLocalFile(fileA).toString()}));
    const ClipboardItemPtr item = Coding::makeItemFromRecord(r);
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->fileURLs());
    EXPECT_EQ(*item->fileURLs(),
              (QList<QUrl>{QUrl::fromLocalFile(fileB), QUrl::fromLocalFile(fileA)}));
  }
  {  // Nothing usable: no item.
    CloudRecord r = record();
    r.setValue(QStringLiteral("CD_content"), QStringLiteral("   "));
    r.setValue(QStringLiteral("CD_fileURLStrings"), QVariantList{QStringLiteral("https://a.b/")});
    // Rich text alone is no payload, wherever it sits.
    r.setAsset(QStringLiteral("CD_rtfData_ckAsset"), CloudAsset::fromData("{\\rtf1 x}"));
    EXPECT_FALSE(Coding::makeItemFromRecord(r));
  }
}

TEST(CloudMirrorRecordCodingItems, ItemFromAFileDoesNotUnbalanceAccessCounts) {
  const QString path = writeFile(QStringLiteral("shared.txt"), "x");
  ASSERT_TRUE(FileBookmark::startAccessing(path));  // the stored item's access
  {
    CloudRecord r = record();
    r.setValue(QStringLiteral("CD_fileURLStrings"), QVariantList{path});
    ClipboardItemPtr item = Coding::makeItemFromRecord(r);
    ASSERT_TRUE(item);
  }
  EXPECT_EQ(FileBookmark::accessCount(path), 1);
  FileBookmark::stopAccessing(path);
}

TEST(CloudMirrorRecordCodingItems, IdentifierAndDateFallbacks) {
  const QUuid nameId = QUuid::createUuid();
  CloudRecord r(QString::fromLatin1(Coding::kRecordType), nameId.toString(QUuid::WithoutBraces));
  r.setValue(QStringLiteral("CD_content"), QStringLiteral("text"));
  const ClipboardItemPtr item = Coding::makeItemFromRecord(r);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->id(), nameId);

  CloudRecord saved = r;
  const QDateTime modified(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC);
  saved.setSystemFields(modified.addDays(-1), modified, QStringLiteral("tag"));
  EXPECT_EQ(Coding::makeItemFromRecord(saved)->date(), modified);

  captureLog();
  CloudRecord bad(QString::fromLatin1(Coding::kRecordType), QStringLiteral("not-a-uuid"));
  bad.setValue(QStringLiteral("CD_id"), QStringLiteral("also not one"));
  bad.setValue(QStringLiteral("CD_content"), QStringLiteral("text"));
  EXPECT_FALSE(Coding::makeItemFromRecord(bad));
  EXPECT_TRUE(logLines().contains(QStringLiteral(
      "[SYNC-CONSOLE] Cloud database fallback record missing valid id recordName=not-a-uuid")));
}

TEST(CloudMirrorRecordCodingItems, PlaceholdersDeletedAndConcealedRecordsGiveNothing) {
  struct Case {
    const char* label;
    std::function<void(CloudRecord&)> change;
    QString name;
    const char* reason;
  };
  const QString fake = QStringLiteral("CD_FAKE_1");
  const std::vector<Case> cases = {
      {"fake name", [](CloudRecord&) {}, fake, "placeholder_or_fake"},
      {"forcer app",
       [](CloudRecord& r) {
         r.setValue(QStringLiteral("CD_sourceApp"), QStringLiteral("com.temp.sync"));
       },
       {},
       "placeholder_or_fake"},
      {"forcer text",
       [](CloudRecord& r) {
         r.setValue(QStringLiteral("CD_content"), QStringLiteral("__TEMP_FORCE_SYNC__"));
       },
       {},
       "placeholder_or_fake"},
      {"example text",
       [](CloudRecord& r) {
         r.setValue(QStringLiteral("CD_content"), QStringLiteral("An example core data string"));
       },
       {},
       "placeholder_or_fake"},
      {"tombstone",
       [](CloudRecord& r) { r.setValue(QStringLiteral("CD_isLocallyDeleted"), true); },
       {},
       "deleted"},
      {"concealed",
       [](CloudRecord& r) { r.setValue(QStringLiteral("CD_isConcealed"), qint64(1)); },
       {},
       "concealed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    DebugLogCapture::shared().setEnabled(false);
    captureLog();
    CloudRecord r = c.name.isEmpty() ? record() : record(c.name);
    r.setValue(QStringLiteral("CD_content"), QStringLiteral("secret text"));
    r.setValue(QStringLiteral("CD_imageData"), kPng);
    c.change(r);
    EXPECT_FALSE(Coding::makeItemFromRecord(r));
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral(" reason=") + QLatin1String(c.reason)))
        << lines.first().toStdString();
    EXPECT_FALSE(lines.first().contains(QStringLiteral("secret")));
  }
  // Comparisons are exact.
  CloudRecord near = record();
  near.setValue(QStringLiteral("CD_sourceApp"), QStringLiteral("com.temp.Sync"));
  near.setValue(QStringLiteral("CD_content"), QStringLiteral(" __TEMP_FORCE_SYNC__"));
  EXPECT_TRUE(Coding::makeItemFromRecord(near));
}

TEST(CloudMirrorRecordCodingItems, ContentTextSources) {
  CloudRecord r = record();
  EXPECT_FALSE(Coding::recordContentText(r));
  r.setValue(QStringLiteral("CD_content"), QByteArray("bytes ü"));
  EXPECT_EQ(Coding::recordContentText(r), QStringLiteral("bytes ü"));
  r.setValue(QStringLiteral("CD_content"), QByteArray("\xff\xfe"));
  EXPECT_FALSE(Coding::recordContentText(r));
  r.setAsset(QStringLiteral("CD_content"), CloudAsset::fromFile(writeFile("c.txt", "from asset")));
  EXPECT_EQ(Coding::recordContentText(r), QStringLiteral("from asset"));
  r.setAsset(QStringLiteral("CD_content"), CloudAsset::fromFile(QStringLiteral("/nonexistent/x")));
  EXPECT_FALSE(Coding::recordContentText(r));
  r.setValue(QStringLiteral("CD_content"), qint64(5));
  EXPECT_FALSE(Coding::recordContentText(r));
}

TEST(CloudMirrorRecordCodingItems, ImageFormatSniffing) {
  const auto bytes = [](const char* hex, const char* ascii = "") {
    return QByteArray::fromHex(hex) + QByteArray(ascii);
  };
  const QByteArray riffSize = QByteArray::fromHex("10000000");
  // Bytes of no picture format are named as none (never as PNG).
  const std::vector<std::pair<QByteArray, QString>> cases = {
      {bytes("89504E470D0A1A0A"), "png"},
      {bytes("FFD8FFE0"), "jpg"},
      {bytes("47494638", "9a"), "gif"},
      {bytes("52494646") + riffSize + "WEBP", "webp"},
      {bytes("52494646") + riffSize + "WAVE", "unknown"},
      {bytes("52494646"), "unknown"},
      {bytes("00000018", "ftypheic"), "heic"},
      {bytes("00000018", "ftyphevx"), "heic"},
      {bytes("00000018", "ftyphei"), "unknown"},
      {bytes("00000018", "ftypavif"), "avif"},
      {QByteArray("plain"), "unknown"},
  };
  for (const auto& [data, format] : cases)
    EXPECT_EQ(Coding::sniffImageFormat(data), format) << data.toHex().toStdString();
}

TEST(CloudMirrorRecordCodingItems, StoredLocationsToFileURLs) {
  const std::vector<std::pair<QString, std::optional<QUrl>>> cases = {
      {"/tmp/a b.txt", QUrl::fromLocalFile("/tmp/a b.txt")},
      {"  /tmp/x \n", QUrl::fromLocalFile("/tmp/x")},
      {"file:///tmp/a%20b.txt", QUrl::fromLocalFile("/tmp/a b.txt")},
      {"FILE:///tmp/c", QUrl::fromLocalFile("/tmp/c")},
      {"https://example.org/a", std::nullopt},
      {"relative/path.txt", std::nullopt},
      {"ftp://host/file", std::nullopt},
      {"   ", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    const auto url = Coding::fileURLFromStoredString(text);
    EXPECT_EQ(url.has_value(), expected.has_value()) << text.toStdString();
    if (url && expected) {
      EXPECT_EQ(url->toLocalFile(), expected->toLocalFile()) << text.toStdString();
    }
  }
}

TEST(CloudMirrorRecordCodingItems, LocationListsFromArchivesAndLists) {
  CloudRecord r = record();
  EXPECT_FALSE(Coding::recordFileURLStrings(r));
  r.setValue(QStringLiteral("CD_fileURLStrings"), cborTexts({"/a", "/b"}));
  EXPECT_EQ(Coding::recordFileURLStrings(r), (QStringList{"/a", "/b"}));

  QCborArray urls;
  urls.append(QCborValue(QUrl::fromLocalFile("/tmp/f.txt")));
  urls.append(QCborValue(QUrl("https://example.org/")));
  r.setValue(QStringLiteral("CD_fileURLStrings"), QCborValue(urls).toCbor());
  const auto texts = Coding::recordFileURLStrings(r);
  ASSERT_TRUE(texts);
  EXPECT_EQ(*texts, (QStringList{"file:///tmp/f.txt", "https://example.org/"}));
  // Through the location rule, the web URL drops out: a single-file item.
  const ClipboardItemPtr item = Coding::makeItemFromRecord(r);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->fileURL(), QUrl::fromLocalFile("/tmp/f.txt"));

  r.setValue(QStringLiteral("CD_fileURLStrings"), QCborValue(QCborArray()).toCbor());
  EXPECT_EQ(Coding::recordFileURLStrings(r), QStringList());
  r.setValue(QStringLiteral("CD_fileURLStrings"), QByteArray("not cbor \xff"));
  EXPECT_FALSE(Coding::recordFileURLStrings(r));
  r.setValue(QStringLiteral("CD_fileURLStrings"), QVariantList{QStringLiteral("/a"), qint64(3)});
  EXPECT_FALSE(Coding::recordFileURLStrings(r));
}

// The direct fetch and the mirror's import read a record through the same decoder.
TEST(CloudMirrorRecordCodingItems, TheItemAndTheRowReadTheSameFields) {
  {  // Content as UTF-8 bytes, file locations as CBOR: the row reads them too.
    CloudRecord r = record();
    r.setValue(QStringLiteral("CD_content"), QByteArray("bytes ü"));
    r.setValue(QStringLiteral("CD_fileURLStrings"), cborTexts({"/a", "/b"}));
    const std::optional<StoredClipboardItem> row = Coding::fromRecord(r);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->content, QStringLiteral("bytes ü"));
    EXPECT_EQ(row->fileURLStrings, (QStringList{"/a", "/b"}));
  }
  {  // An empty inline value gives way to its asset, in the row as in the item.
    CloudRecord r = record();
    r.setValue(QStringLiteral("CD_imageData"), QByteArray());
    r.setAsset(QStringLiteral("CD_imageData_ckAsset"), CloudAsset::fromData(kPng));
    EXPECT_EQ(Coding::fromRecord(r)->imageData, kPng);
  }
  {  // Rich text in an asset comes with its text.
    CloudRecord r = record();
    r.setValue(QStringLiteral("CD_content"), QStringLiteral("caption"));
    r.setAsset(QStringLiteral("CD_rtfData_ckAsset"), CloudAsset::fromData("{\\rtf1 caption}"));
    const ClipboardItemPtr item = Coding::makeItemFromRecord(r);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->rtfData(), QByteArray("{\\rtf1 caption}"));
  }
  // A flag written as another number is set, as the import reads it: such a concealed or
  // deleted record gives no item.
  for (const char* key : {"CD_isConcealed", "CD_isLocallyDeleted"}) {
    SCOPED_TRACE(key);
    CloudRecord r = record();
    r.setValue(QStringLiteral("CD_content"), QStringLiteral("secret text"));
    r.setValue(QLatin1String(key), 2.0);
    EXPECT_FALSE(Coding::makeItemFromRecord(r));
  }
}
