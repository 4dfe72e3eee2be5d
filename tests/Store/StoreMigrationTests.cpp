// SPDX-License-Identifier: GPL-3.0-or-later
// A store file written by an older release opens with today's code: its schema moves forward
// step by step and every row reads back as it was written.

#include <QCborArray>
#include <QCborValue>

#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/StoreSchema.h"
#include "Support/StoreTestSupport.h"

namespace {

QString storePath() {
  return QDir(QDir(TestEnvironment::home()).filePath(QStringLiteral(".local/share/Zelkora")))
      .filePath(QStringLiteral("ClipboardModel.sqlite"));
}

// The tables of schema version 6, as that release created them: items had no tags yet, there was
// no index for the pinned section and no encryption marker (a concealed row's payload was told
// by its first bytes).
const char* const kVersion6Schema = R"sql(
CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT);
CREATE TABLE history (token INTEGER PRIMARY KEY AUTOINCREMENT, txn TEXT, author TEXT,
  entity TEXT NOT NULL, row_id TEXT, change INTEGER NOT NULL, columns TEXT, at REAL);
CREATE TABLE "ClipboardItem" (pk INTEGER PRIMARY KEY, categoryId TEXT, content TEXT, date REAL,
  extractedText TEXT, fileURLStrings BLOB, fileBookmarkData BLOB, fileBookmarkDatas BLOB,
  fileData BLOB, id TEXT UNIQUE, imageData BLOB, isLocallyDeleted INTEGER NOT NULL DEFAULT 0,
  isPinned INTEGER NOT NULL DEFAULT 0, isConcealed INTEGER NOT NULL DEFAULT 0,
  ocrProcessingStatus TEXT, rawPasteboardData BLOB, rtfData BLOB, sourceApp TEXT,
  sourceAppIconData BLOB, sourceDevice TEXT, sourceURL TEXT, linkPreviewCanonicalURL TEXT);
CREATE TABLE "Category" (pk INTEGER PRIMARY KEY, color TEXT, icon TEXT, id TEXT UNIQUE,
  isExpanded INTEGER NOT NULL DEFAULT 0, name TEXT, sortOrder INTEGER NOT NULL DEFAULT 0);
CREATE TABLE "Snippet" (pk INTEGER PRIMARY KEY, id TEXT UNIQUE, title TEXT, content TEXT,
  rtfData BLOB, imageData BLOB, fileURLStrings BLOB, createdAt REAL, lastUsedAt REAL,
  modifiedAt REAL, folderId TEXT, tags BLOB, hotkey TEXT, isEnabled INTEGER NOT NULL DEFAULT 0,
  isPrivate INTEGER NOT NULL DEFAULT 0, isLocallyDeleted INTEGER NOT NULL DEFAULT 0,
  sortOrder INTEGER NOT NULL DEFAULT 0);
CREATE TABLE "SnippetFolder" (pk INTEGER PRIMARY KEY, id TEXT UNIQUE, name TEXT, color TEXT,
  icon TEXT, colorFillsCircle INTEGER NOT NULL DEFAULT 0, createdAt REAL, modifiedAt REAL,
  isExpanded INTEGER NOT NULL DEFAULT 0, sortOrder INTEGER NOT NULL DEFAULT 0,
  isLocallyDeleted INTEGER NOT NULL DEFAULT 0);
CREATE TABLE "LinkPreview" (pk INTEGER PRIMARY KEY, canonicalURL TEXT UNIQUE, etag TEXT,
  expiresAt REAL, fetchedAt REAL, hasCachedImage INTEGER NOT NULL DEFAULT 0,
  httpStatus INTEGER NOT NULL DEFAULT 0, imageURL TEXT, lastModified TEXT, originalURL TEXT,
  siteName TEXT, source TEXT, summary TEXT, title TEXT);
CREATE INDEX ClipboardItem_date ON ClipboardItem(date);
CREATE INDEX ClipboardItem_deleted ON ClipboardItem(isLocallyDeleted);
CREATE INDEX history_entity ON history(entity, token);
INSERT INTO meta(key, value) VALUES ('storeUUID', '6F0C6A8E-2B8D-4F55-9A8E-0E4C2E7B7A11');
PRAGMA user_version = 6;
)sql";

QByteArray cborStrings(const QStringList& strings) {
  return QCborValue(QCborArray::fromStringList(strings)).toCbor();
}

QByteArray cborBytes(const QList<QByteArray>& list) {
  QCborArray array;
  for (const QByteArray& bytes : list) array.append(bytes);
  return QCborValue(array).toCbor();
}

double seconds(const QDateTime& date) { return double(date.toMSecsSinceEpoch()) / 1000.0; }

QDateTime at(qint64 msecs) { return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC); }

// Writes one row into `table` of the old file: column names and values side by side.
void insertRow(SqliteDatabase& db, const QString& table, const QStringList& columns,
               const QVariantList& values) {
  QStringList quoted;
  for (const QString& column : columns) quoted << QLatin1Char('"') + column + QLatin1Char('"');
  SqliteStatement insert = db.prepare(
      QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
          .arg(table, quoted.join(QStringLiteral(", ")),
               QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
  ASSERT_TRUE(insert.isValid()) << db.lastError().toStdString();
  ASSERT_TRUE(insert.bindAll(values));
  ASSERT_TRUE(insert.run()) << db.lastError().toStdString();
}

}  // namespace

TEST_F(StoreTest, StoreOfSchemaSixMigratesForwardAndEveryRowReadsBackAsItWas) {
  makeStack();  // the content key is there: the old release's concealed payload is sealed with it
  QDir().mkpath(productFolder());
  const QUuid categoryId = QUuid::fromString(QStringLiteral("{1d7c7b3e-0d61-4c1e-9f0e-3a1c2b4d5e6f}"));
  const QUuid folderId = QUuid::fromString(QStringLiteral("{2e8d8c4f-1e72-4d2f-8a1f-4b2d3c5e6f70}"));

  // Rows of every kind as the old release stored them, with what each must read back as.
  StoredClipboardItem text;
  text.id = QUuid::createUuid();
  text.content = QStringLiteral("plain text from the old release\nsecond line");
  text.date = at(1700000000123);
  text.sourceApp = QStringLiteral("org.gnome.TextEditor");
  text.sourceDevice = QStringLiteral("workstation");
  text.categoryId = categoryId;
  text.isPinned = true;
  text.extractedText = QStringLiteral("ocr words");
  text.ocrProcessingStatus = QStringLiteral("completed");
  StoredClipboardItem rich = text;
  rich.id = QUuid::createUuid();
  rich.isPinned = false;
  rich.categoryId.reset();
  rich.content = QStringLiteral("rich");
  rich.rtfData = QByteArray("{\\rtf1 rich}");
  rich.rawPasteboardData = QByteArray("\x00\x01raw", 5);
  rich.date = at(1700000100000);
  StoredClipboardItem link = text;
  link.id = QUuid::createUuid();
  link.isPinned = false;
  link.content = QStringLiteral("https://example.org/Path?q=1");
  link.sourceURL = QStringLiteral("https://example.org/");
  link.linkPreviewCanonicalURL = QStringLiteral("https://example.org/Path");
  link.date = at(1700000200000);
  StoredClipboardItem image;
  image.id = QUuid::createUuid();
  image.imageData = QByteArray("\x89PNG\r\n\x1a\n-image-bytes", 20);
  image.sourceAppIconData = QByteArray("icon");
  image.date = at(1700000300000);
  StoredClipboardItem file;
  file.id = QUuid::createUuid();
  file.fileURLStrings = QStringList{QStringLiteral("file:///home/u/a.txt"),
                                    QStringLiteral("file:///home/u/b%20c.pdf")};
  file.fileBookmarkData = QByteArray("bookmark");
  file.fileBookmarkDatas = QList<QByteArray>{QByteArray("b1"), QByteArray("b2")};
  file.fileData = QByteArray("file bytes");
  file.date = at(1700000400000);
  StoredClipboardItem concealed;
  concealed.id = QUuid::createUuid();
  concealed.isConcealed = true;
  concealed.content = QStringLiteral("hunter2-old-secret");
  concealed.rawPasteboardData = QByteArray("secret raw");
  concealed.date = at(1700000500000);
  StoredClipboardItem tombstone = text;
  tombstone.id = QUuid::createUuid();
  tombstone.isPinned = false;
  tombstone.isLocallyDeleted = true;
  tombstone.date = at(1700000600000);
  const std::vector<const StoredClipboardItem*> items = {&text,     &rich,     &link,     &image,
                                                     &file,     &concealed, &tombstone};

  StoredCategory category;
  category.id = categoryId;
  category.name = QStringLiteral("Work");
  category.color = QStringLiteral("blue");
  category.icon = QStringLiteral("briefcase");
  category.isExpanded = true;
  category.sortOrder = 3;
  StoredSnippetFolder folder;
  folder.id = folderId;
  folder.name = QStringLiteral("Replies");
  folder.color = QStringLiteral("green");
  folder.icon = QStringLiteral("folder");
  folder.colorFillsCircle = true;
  folder.createdAt = at(1690000000000);
  folder.modifiedAt = at(1690000001000);
  folder.isExpanded = true;
  folder.sortOrder = 1;
  StoredSnippet snippet;
  snippet.id = QUuid::createUuid();
  snippet.title = QStringLiteral("Greeting");
  snippet.content = QStringLiteral("Hello {name}");
  snippet.folderId = folderId;
  snippet.tags = QStringList{QStringLiteral("mail")};
  snippet.hotkey = QStringLiteral("cmd+1");
  snippet.isEnabled = true;
  snippet.isPrivate = true;
  snippet.createdAt = at(1690000002000);
  snippet.lastUsedAt = at(1690000003000);
  snippet.modifiedAt = at(1690000004000);
  snippet.sortOrder = 2;
  StoredLinkPreview preview;
  preview.canonicalURL = QStringLiteral("https://example.org/Path");
  preview.originalURL = QStringLiteral("https://example.org/Path?q=1");
  preview.title = QStringLiteral("Example");
  preview.summary = QStringLiteral("An example page");
  preview.siteName = QStringLiteral("Example");
  preview.imageURL = QStringLiteral("https://example.org/i.png");
  preview.etag = QStringLiteral("\"abc\"");
  preview.lastModified = QStringLiteral("Tue, 01 Oct 2024 10:00:00 GMT");
  preview.source = QStringLiteral("html");
  preview.httpStatus = 200;
  preview.hasCachedImage = true;
  preview.fetchedAt = at(1700000201000);
  preview.expiresAt = at(1702592201000);
  StoredLinkPreview failedPreview;
  failedPreview.canonicalURL = QStringLiteral("https://example.net/");
  failedPreview.httpStatus = 404;
  failedPreview.fetchedAt = at(1700000202000);

  {
    SqliteDatabase db;
    ASSERT_TRUE(db.open(storePath(), true));
    ASSERT_TRUE(db.exec(QString::fromLatin1(kVersion6Schema))) << db.lastError().toStdString();
    const QStringList itemColumns = {
        QStringLiteral("id"),          QStringLiteral("content"),
        QStringLiteral("date"),        QStringLiteral("categoryId"),
        QStringLiteral("extractedText"), QStringLiteral("fileURLStrings"),
        QStringLiteral("fileBookmarkData"), QStringLiteral("fileBookmarkDatas"),
        QStringLiteral("fileData"),    QStringLiteral("imageData"),
        QStringLiteral("isLocallyDeleted"), QStringLiteral("isPinned"),
        QStringLiteral("isConcealed"), QStringLiteral("ocrProcessingStatus"),
        QStringLiteral("rawPasteboardData"), QStringLiteral("rtfData"),
        QStringLiteral("sourceApp"),   QStringLiteral("sourceAppIconData"),
        QStringLiteral("sourceDevice"), QStringLiteral("sourceURL"),
        QStringLiteral("linkPreviewCanonicalURL")};
    const auto optional = [](const auto& value) -> QVariant {
      return value ? QVariant(*value) : QVariant();
    };
    // The old release sealed every payload of a concealed row with the content key.
    const auto payload = [&](const StoredClipboardItem& row, const QVariant& plain) -> QVariant {
      if (!row.isConcealed || !plain.isValid()) return plain;
      const QByteArray bytes = plain.metaType().id() == QMetaType::QString
                                   ? plain.toString().toUtf8()
                                   : plain.toByteArray();
      return *ConcealedContentCipher::shared().seal(bytes);
    };
    for (const StoredClipboardItem* row : items) {
      insertRow(
          db, QStringLiteral("ClipboardItem"), itemColumns,
          {row->id->toString(QUuid::WithoutBraces), payload(*row, optional(row->content)),
           seconds(*row->date),
           row->categoryId ? QVariant(row->categoryId->toString(QUuid::WithoutBraces)) : QVariant(),
           payload(*row, optional(row->extractedText)),
           row->fileURLStrings ? QVariant(cborStrings(*row->fileURLStrings)) : QVariant(),
           optional(row->fileBookmarkData),
           row->fileBookmarkDatas ? QVariant(cborBytes(*row->fileBookmarkDatas)) : QVariant(),
           payload(*row, optional(row->fileData)), payload(*row, optional(row->imageData)),
           qint64(row->isLocallyDeleted), qint64(row->isPinned), qint64(row->isConcealed),
           optional(row->ocrProcessingStatus), payload(*row, optional(row->rawPasteboardData)),
           payload(*row, optional(row->rtfData)), optional(row->sourceApp),
           optional(row->sourceAppIconData), optional(row->sourceDevice),
           optional(row->sourceURL), optional(row->linkPreviewCanonicalURL)});
    }
    insertRow(db, QStringLiteral("Category"),
              {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("color"),
               QStringLiteral("icon"), QStringLiteral("isExpanded"), QStringLiteral("sortOrder")},
              {categoryId.toString(QUuid::WithoutBraces), *category.name, *category.color,
               *category.icon, qint64(1), qint64(3)});
    insertRow(db, QStringLiteral("SnippetFolder"),
              {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("color"),
               QStringLiteral("icon"), QStringLiteral("colorFillsCircle"),
               QStringLiteral("createdAt"), QStringLiteral("modifiedAt"),
               QStringLiteral("isExpanded"), QStringLiteral("sortOrder")},
              {folderId.toString(QUuid::WithoutBraces), *folder.name, *folder.color, *folder.icon,
               qint64(1), seconds(*folder.createdAt), seconds(*folder.modifiedAt), qint64(1),
               qint64(1)});
    insertRow(db, QStringLiteral("Snippet"),
              {QStringLiteral("id"), QStringLiteral("title"), QStringLiteral("content"),
               QStringLiteral("folderId"), QStringLiteral("tags"), QStringLiteral("hotkey"),
               QStringLiteral("isEnabled"), QStringLiteral("isPrivate"),
               QStringLiteral("createdAt"), QStringLiteral("lastUsedAt"),
               QStringLiteral("modifiedAt"), QStringLiteral("sortOrder")},
              {snippet.id->toString(QUuid::WithoutBraces), *snippet.title, *snippet.content,
               folderId.toString(QUuid::WithoutBraces), cborStrings(*snippet.tags),
               *snippet.hotkey, qint64(1), qint64(1), seconds(*snippet.createdAt),
               seconds(*snippet.lastUsedAt), seconds(*snippet.modifiedAt), qint64(2)});
    insertRow(db, QStringLiteral("LinkPreview"),
              {QStringLiteral("canonicalURL"), QStringLiteral("etag"),
               QStringLiteral("expiresAt"), QStringLiteral("fetchedAt"),
               QStringLiteral("hasCachedImage"), QStringLiteral("httpStatus"),
               QStringLiteral("imageURL"), QStringLiteral("lastModified"),
               QStringLiteral("originalURL"), QStringLiteral("siteName"), QStringLiteral("source"),
               QStringLiteral("summary"), QStringLiteral("title")},
              {*preview.canonicalURL, *preview.etag, seconds(*preview.expiresAt),
               seconds(*preview.fetchedAt), qint64(1), qint64(200), *preview.imageURL,
               *preview.lastModified, *preview.originalURL, *preview.siteName, *preview.source,
               *preview.summary, *preview.title});
    insertRow(db, QStringLiteral("LinkPreview"),
              {QStringLiteral("canonicalURL"), QStringLiteral("httpStatus"),
               QStringLiteral("fetchedAt")},
              {*failedPreview.canonicalURL, qint64(404), seconds(*failedPreview.fetchedAt)});
    // The old release's persistent history of those writes.
    insertRow(db, QStringLiteral("history"),
              {QStringLiteral("txn"), QStringLiteral("author"), QStringLiteral("entity"),
               QStringLiteral("row_id"), QStringLiteral("change"), QStringLiteral("at")},
              {QStringLiteral("1-1"), QStringLiteral("CoreDataStack.viewContext"),
               QStringLiteral("ClipboardItem"), text.id->toString(QUuid::WithoutBraces), qint64(1),
               1700000000.5});
    ASSERT_EQ(db.userVersion(), 6);
  }

  ASSERT_TRUE(loadStack());
  StoreContext& context = stack->viewContext();

  // Every row reads back as it was written; the items have no tags.
  for (const StoredClipboardItem* expected : items) {
    SCOPED_TRACE(expected->content.value_or(QStringLiteral("<no text>")).toStdString());
    const std::optional<StoredClipboardItem> loaded = context.clipboardItem(*expected->id);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->payloadUnreadable);
    EXPECT_EQ(loaded->storedValues(), expected->storedValues());
  }
  EXPECT_EQ(context.count<StoredClipboardItem>(), qint64(items.size()));
  const std::vector<StoredCategory> categories = context.fetch<StoredCategory>();
  ASSERT_EQ(categories.size(), 1u);
  EXPECT_EQ(categories[0].storedValues(), category.storedValues());
  const std::vector<StoredSnippetFolder> folders = context.fetch<StoredSnippetFolder>();
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(folders[0].storedValues(), folder.storedValues());
  const std::vector<StoredSnippet> snippets = context.fetch<StoredSnippet>();
  ASSERT_EQ(snippets.size(), 1u);
  EXPECT_EQ(snippets[0].storedValues(), snippet.storedValues());
  for (const StoredLinkPreview* expected : {&preview, &failedPreview}) {
    const std::optional<StoredLinkPreview> loaded = context.linkPreview(*expected->canonicalURL);
    ASSERT_TRUE(loaded) << expected->canonicalURL->toStdString();
    EXPECT_EQ(loaded->storedValues(), expected->storedValues());
  }

  // The schema moved through each step: tags (7), the pinned index (8), the marker (9).
  {
    SqliteDatabase db;
    ASSERT_TRUE(db.open(storePath(), false));
    EXPECT_EQ(db.userVersion(), StoreSchema::kCurrentVersion);
    EXPECT_TRUE(StoreSchema::storedAttributes(db, QStringLiteral("ClipboardItem"))
                    .contains(QStringLiteral("tags")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                                       "AND name = 'ClipboardItem_pinned_date'"))
                  .toLongLong(),
              1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(id) FROM ClipboardItem WHERE "
                                       "payloadSealed = 1"))
                  .toString(),
              concealed.id->toString(QUuid::WithoutBraces));
    EXPECT_EQ(StoreSchema::metadataValue(db, QStringLiteral("storeUUID")),
              QStringLiteral("6F0C6A8E-2B8D-4F55-9A8E-0E4C2E7B7A11"));
    // The concealed payload stays sealed at rest.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM ClipboardItem WHERE content LIKE "
                                       "'%hunter2%'"))
                  .toLongLong(),
              0);
  }

  // The migrated store takes new writes of the new attributes, with their history, after the old
  // release's history.
  const qint64 tokenBefore = stack->currentHistoryToken();
  EXPECT_EQ(tokenBefore, 1);
  StoredClipboardItem tagged = *context.clipboardItem(*text.id);
  tagged.tags = QStringList{QStringLiteral("kept")};
  context.update(tagged);
  QString error;
  ASSERT_TRUE(context.save(&error)) << error.toStdString();
  EXPECT_EQ(context.clipboardItem(*text.id)->tags, tagged.tags);
  EXPECT_EQ(stack->currentHistoryToken(), tokenBefore + 1);
}
