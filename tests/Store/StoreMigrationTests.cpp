// SPDX-License-Identifier: GPL-3.0-or-later
// Store files written by older releases (tests/Store/data, see its README) open with today's code:
// the schema moves forward and every row reads back as that release wrote it. Each test works on
// a copy in the temporary home; the files in data/ are never opened in place.

#include <QCryptographicHash>
#include <algorithm>
#include <QFileInfo>

#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/StoreSchema.h"
#include "Store/StoredValueCoding.h"
#include "Support/Fakes/MemoryToastPresenter.h"
#include "Support/StoreTestSupport.h"

namespace {

QString storePath() {
  return QDir(QDir(TestEnvironment::home()).filePath(QStringLiteral(".local/share/Zelkora")))
      .filePath(QStringLiteral("ClipboardModel.sqlite"));
}

// The test data in the source tree (the build defines the tests' source folder).
QString dataFile(const QString& name) {
  return QDir(QStringLiteral(QT_TESTCASE_SOURCEDIR)).filePath(QStringLiteral("Store/data/") + name);
}

QByteArray fileDigest(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The content key the data files' concealed rows were sealed with (data/README).
const QByteArray kDataContentKey("zelkora-store-test-data-key-0032");

QDateTime at(qint64 msecs) { return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC); }
QUuid uuid(const char* text) { return QUuid::fromString(QLatin1String(text)); }

// A small PNG, as the image row and its source icon hold it.
QByteArray smallPng() {
  return QByteArray::fromBase64(
      "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEklEQVR4nGP4z8DAAMIM/4EAAB/uBfsL2WiLAAAAAElFTkSuQmCC");
}

// What every data file holds, as it must read back.
struct OldStoreRows {
  std::vector<StoredClipboardItem> items;
  StoredCategory category;
  StoredSnippetFolder folder;
  std::vector<StoredSnippet> snippets;
  std::vector<StoredLinkPreview> previews;
  QUuid concealedId;
};

OldStoreRows oldStoreRows() {
  OldStoreRows rows;
  const QUuid work = uuid("{1d7c7b3e-0d61-4c1e-9f0e-3a1c2b4d5e6f}");
  const QUuid replies = uuid("{2e8d8c4f-1e72-4d2f-8a1f-4b2d3c5e6f70}");
  rows.category.id = work;
  rows.category.name = QStringLiteral("Arbeit · 仕事");
  rows.category.color = QStringLiteral("blue");
  rows.category.icon = QStringLiteral("briefcase");
  rows.category.isExpanded = true;
  rows.category.sortOrder = 3;

  StoredClipboardItem text;
  text.id = uuid("{a0000000-0000-4000-8000-000000000001}");
  text.content = QStringLiteral("Grüße aus Köln — naïve café, 東京, emoji 🎉\nsecond line");
  text.date = at(1700000000123);
  text.sourceApp = QStringLiteral("org.gnome.TextEditor");
  text.sourceDevice = QStringLiteral("workstation");
  text.categoryId = work;
  text.isPinned = true;
  text.tags = QStringList{QStringLiteral("kept"), QStringLiteral("ünïcode")};
  rows.items.push_back(text);

  StoredClipboardItem rich;
  rich.id = uuid("{a0000000-0000-4000-8000-000000000002}");
  rich.content = QStringLiteral("bold and italic");
  rich.rtfData = QByteArray("{\\rtf1\\ansi {\\b bold} and {\\i italic}}");
  rich.rawPasteboardData = QByteArray("<b>bold</b> and <i>italic</i>");
  rich.sourceApp = QStringLiteral("libreoffice-writer");
  rich.date = at(1700000100000);
  rows.items.push_back(rich);

  StoredClipboardItem image;
  image.id = uuid("{a0000000-0000-4000-8000-000000000003}");
  image.imageData = smallPng();
  image.sourceAppIconData = smallPng();
  image.extractedText = QStringLiteral("recognised words");
  image.ocrProcessingStatus = QStringLiteral("completed");
  image.date = at(1700000200000);
  rows.items.push_back(image);

  StoredClipboardItem file;
  file.id = uuid("{a0000000-0000-4000-8000-000000000004}");
  file.fileURLStrings = QStringList{QStringLiteral("file:///home/u/a.txt"),
                                    QStringLiteral("file:///home/u/b%20c%C3%A9.pdf")};
  file.fileBookmarkData = QByteArray("bookmark");
  file.fileBookmarkDatas = QList<QByteArray>{QByteArray("b1"), QByteArray("b2")};
  file.fileData = QByteArray("file bytes");
  file.date = at(1700000300000);
  rows.items.push_back(file);

  StoredClipboardItem link;
  link.id = uuid("{a0000000-0000-4000-8000-000000000005}");
  link.content = QStringLiteral("https://example.org/Path?q=1");
  link.sourceURL = QStringLiteral("https://example.org/");
  link.linkPreviewCanonicalURL = QStringLiteral("https://example.org/Path");
  link.date = at(1700000400000);
  rows.items.push_back(link);

  StoredClipboardItem colour;
  colour.id = uuid("{a0000000-0000-4000-8000-000000000006}");
  colour.content = QStringLiteral("#3584e4");
  colour.date = at(1700000500000);
  rows.items.push_back(colour);

  StoredClipboardItem concealed;
  concealed.id = uuid("{a0000000-0000-4000-8000-000000000007}");
  concealed.isConcealed = true;
  concealed.content = QStringLiteral("hunter2-old-secret");
  concealed.rawPasteboardData = QByteArray("secret raw");
  concealed.sourceApp = QStringLiteral("org.keepassxc.KeePassXC");
  concealed.date = at(1700000600000);
  rows.concealedId = *concealed.id;
  rows.items.push_back(concealed);

  StoredClipboardItem deleted;
  deleted.id = uuid("{a0000000-0000-4000-8000-000000000008}");
  deleted.content = QStringLiteral("deleted on this computer, kept for the other devices");
  deleted.isLocallyDeleted = true;
  deleted.date = at(1700000700000);
  rows.items.push_back(deleted);

  StoredLinkPreview preview;
  preview.canonicalURL = QStringLiteral("https://example.org/Path");
  preview.originalURL = QStringLiteral("https://example.org/Path?q=1");
  preview.title = QStringLiteral("Example — Überschrift");
  preview.summary = QStringLiteral("An example page");
  preview.siteName = QStringLiteral("Example");
  preview.imageURL = QStringLiteral("https://example.org/i.png");
  preview.etag = QStringLiteral("\"abc\"");
  preview.lastModified = QStringLiteral("Tue, 01 Oct 2024 10:00:00 GMT");
  preview.source = QStringLiteral("html");
  preview.httpStatus = 200;
  preview.hasCachedImage = true;
  preview.fetchedAt = at(1700000401000);
  preview.expiresAt = at(1702592401000);
  rows.previews.push_back(preview);
  StoredLinkPreview failed;
  failed.canonicalURL = QStringLiteral("https://example.net/");
  failed.httpStatus = 404;
  failed.fetchedAt = at(1700000402000);
  rows.previews.push_back(failed);

  rows.folder.id = replies;
  rows.folder.name = QStringLiteral("Antworten");
  rows.folder.color = QStringLiteral("green");
  rows.folder.icon = QStringLiteral("folder");
  rows.folder.colorFillsCircle = true;
  rows.folder.createdAt = at(1690000000000);
  rows.folder.modifiedAt = at(1690000001000);
  rows.folder.isExpanded = true;
  rows.folder.sortOrder = 1;

  StoredSnippet snippet;
  snippet.id = uuid("{b0000000-0000-4000-8000-000000000001}");
  snippet.title = QStringLiteral("Greeting");
  snippet.content = QStringLiteral("Hello {name}, schöne Grüße");
  snippet.folderId = replies;
  snippet.tags = QStringList{QStringLiteral("mail")};
  snippet.hotkey = QStringLiteral("ctrl+1");
  snippet.isEnabled = true;
  snippet.isPrivate = true;
  snippet.createdAt = at(1690000002000);
  snippet.lastUsedAt = at(1690000003000);
  snippet.modifiedAt = at(1690000004000);
  snippet.sortOrder = 2;
  rows.snippets.push_back(snippet);
  StoredSnippet trashed;
  trashed.id = uuid("{b0000000-0000-4000-8000-000000000002}");
  trashed.title = QStringLiteral("Old signature");
  trashed.content = QStringLiteral("-- \nsent from the old release");
  trashed.isLocallyDeleted = true;
  trashed.createdAt = at(1690000005000);
  trashed.modifiedAt = at(1690000006000);
  rows.snippets.push_back(trashed);
  return rows;
}

class OldStoreFileTest : public StoreTest {
 protected:
  void TearDown() override {
    StoreTest::TearDown();
    // The next test finds the content key of its own secret store, not the data files' one.
    ConcealedContentCipher::shared().reset();
  }

  // Puts a copy of data/`name` where the program keeps its store, with the content key its
  // concealed rows were sealed with in the secret store. The store is not built yet.
  void installCopy(const QString& name) {
    stack.reset();
    HistoryStore::setShared(nullptr);
    QDir(productFolder()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(productFolder()));
    ASSERT_TRUE(QFile::copy(dataFile(name), storePath())) << dataFile(name).toStdString();
    ASSERT_TRUE(QFile::setPermissions(storePath(), QFile::ReadOwner | QFile::WriteOwner));
    ConcealedContentCipher::shared().reset();
    secrets.write(QString::fromLatin1(ConcealedContentCipher::kSecretService),
                  QString::fromLatin1(ConcealedContentCipher::kSecretAccount), kDataContentKey);
  }

  void expectEveryRowAsWritten(const OldStoreRows& rows) {
    StoreConnection& context = stack->mainConnection();
    for (const StoredClipboardItem& expected : rows.items) {
      SCOPED_TRACE(expected.id->toString().toStdString());
      const std::optional<StoredClipboardItem> loaded = context.clipboardItem(*expected.id);
      ASSERT_TRUE(loaded);
      EXPECT_FALSE(loaded->payloadUnreadable);
      EXPECT_EQ(loaded->storedValues(), expected.storedValues());
    }
    EXPECT_EQ(context.count<StoredClipboardItem>(), qint64(rows.items.size()));
    const std::vector<StoredCategory> categories = context.fetch<StoredCategory>();
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0].storedValues(), rows.category.storedValues());
    const std::vector<StoredSnippetFolder> folders = context.fetch<StoredSnippetFolder>();
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0].storedValues(), rows.folder.storedValues());
    const std::vector<StoredSnippet> snippets = context.fetch<StoredSnippet>();
    ASSERT_EQ(snippets.size(), rows.snippets.size());
    for (const StoredSnippet& expected : rows.snippets) {
      const auto loaded = std::find_if(snippets.begin(), snippets.end(),
                                       [&](const StoredSnippet& s) { return s.id == expected.id; });
      ASSERT_NE(loaded, snippets.end()) << expected.title->toStdString();
      EXPECT_EQ(loaded->storedValues(), expected.storedValues());
    }
    EXPECT_EQ(context.count<StoredLinkPreview>(), qint64(rows.previews.size()));
    for (const StoredLinkPreview& expected : rows.previews) {
      const std::optional<StoredLinkPreview> loaded = context.linkPreview(*expected.canonicalURL);
      ASSERT_TRUE(loaded) << expected.canonicalURL->toStdString();
      EXPECT_EQ(loaded->storedValues(), expected.storedValues());
    }
  }
};

}  // namespace

TEST_F(OldStoreFileTest, EachReleasesStoreMigratesForwardAndEveryRowReadsBackAsItWas) {
  const OldStoreRows rows = oldStoreRows();
  for (const int version : {7, 8}) {
    const QString name = QStringLiteral("store-version-%1.sqlite").arg(version);
    SCOPED_TRACE(name.toStdString());
    const QByteArray original = fileDigest(dataFile(name));
    installCopy(name);
    QString storeUuid;
    qint64 oldHistory = 0;
    {
      SqliteDatabase db;
      ASSERT_TRUE(db.open(storePath(), false));
      ASSERT_EQ(db.userVersion(), version);
      storeUuid = StoreSchema::metadataValue(db, QStringLiteral("storeUUID"));
      oldHistory = db.scalar(QStringLiteral("SELECT max(token) FROM history")).toLongLong();
    }
    ASSERT_FALSE(storeUuid.isEmpty());
    ASSERT_GT(oldHistory, 0);

    ASSERT_TRUE(loadStack());
    EXPECT_TRUE(stack->keptAsideStores().isEmpty());
    expectEveryRowAsWritten(rows);

    {
      SqliteDatabase db;
      ASSERT_TRUE(db.open(storePath(), false));
      EXPECT_EQ(db.userVersion(), StoreSchema::kCurrentVersion);
      EXPECT_EQ(StoreSchema::metadataValue(db, QStringLiteral("storeUUID")), storeUuid);
      // Only the concealed row is marked encrypted, and its payload stays sealed at rest.
      EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(id) FROM ClipboardItem WHERE "
                                         "payloadSealed = 1"))
                    .toString(),
                rows.concealedId.toString(QUuid::WithoutBraces));
      EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM ClipboardItem WHERE CAST(content "
                                         "AS TEXT) LIKE '%hunter2%'"))
                    .toLongLong(),
                0);
      // The load's pinned and unpinned reads use the index, and neither sorts every row.
      for (const bool pinned : {true, false}) {
        SqliteStatement plan = db.prepare(QStringLiteral(
            "EXPLAIN QUERY PLAN SELECT pk FROM \"ClipboardItem\" WHERE (isPinned = ?) "
            "ORDER BY \"date\" DESC"));
        ASSERT_TRUE(plan.isValid());
        ASSERT_TRUE(plan.bind(1, StoredValueCoding::fromBool(pinned)));
        QStringList steps;
        while (plan.step() == SqliteStatement::StepResult::Row) steps << plan.text(3);
        const QString described = steps.join(QStringLiteral("; "));
        EXPECT_TRUE(described.contains(QStringLiteral("ClipboardItem_pinned_date")))
            << described.toStdString();
        EXPECT_FALSE(described.contains(QStringLiteral("TEMP B-TREE"))) << described.toStdString();
      }
      EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA auto_vacuum")).toLongLong(), 2);  // incremental
    }

    // The migrated store takes new writes, with their history after the old release's.
    EXPECT_EQ(stack->currentHistoryToken(), oldHistory);
    StoredClipboardItem tagged = *stack->mainConnection().clipboardItem(rows.items[0].id.value());
    tagged.tags = QStringList{QStringLiteral("after the move")};
    stack->mainConnection().update(tagged);
    QString error;
    ASSERT_TRUE(stack->mainConnection().save(&error)) << error.toStdString();
    EXPECT_EQ(stack->mainConnection().clipboardItem(*tagged.id)->tags, tagged.tags);
    EXPECT_EQ(stack->currentHistoryToken(), oldHistory + 1);

    // A second launch finds nothing more to move and reads the same rows.
    stack.reset();
    HistoryStore::setShared(nullptr);
    ASSERT_TRUE(loadStack());
    OldStoreRows afterWrite = rows;
    afterWrite.items[0].tags = tagged.tags;
    expectEveryRowAsWritten(afterWrite);
    stack.reset();
    HistoryStore::setShared(nullptr);

    EXPECT_EQ(fileDigest(dataFile(name)), original);  // the data file itself is untouched
  }
}

// A file a newer build wrote (a later version, a column this build does not know) opens as it
// is: its rows read, the unknown column keeps its values and the file keeps its version.
TEST_F(OldStoreFileTest, StoreOfANewerBuildOpensWithoutLosingWhatThatBuildAdded) {
  const OldStoreRows rows = oldStoreRows();
  installCopy(QStringLiteral("store-version-8.sqlite"));
  ASSERT_TRUE(loadStack());  // today's schema first
  stack.reset();
  HistoryStore::setShared(nullptr);
  const int newer = StoreSchema::kCurrentVersion + 1;
  {
    SqliteDatabase db;
    ASSERT_TRUE(db.open(storePath(), false));
    ASSERT_TRUE(db.exec(QStringLiteral("ALTER TABLE ClipboardItem ADD COLUMN laterAttribute TEXT;"
                                       "UPDATE ClipboardItem SET laterAttribute = 'v-' || id")))
        << db.lastError().toStdString();
    ASSERT_TRUE(db.setUserVersion(newer));
  }

  ASSERT_TRUE(loadStack());
  EXPECT_TRUE(stack->keptAsideStores().isEmpty());
  expectEveryRowAsWritten(rows);
  const StoredClipboardItem colour = rows.items[5];
  StoredClipboardItem pinned = *stack->mainConnection().clipboardItem(*colour.id);
  pinned.isPinned = true;
  stack->mainConnection().update(pinned);
  ASSERT_TRUE(stack->mainConnection().save());
  stack.reset();
  HistoryStore::setShared(nullptr);

  SqliteDatabase db;
  ASSERT_TRUE(db.open(storePath(), false));
  EXPECT_EQ(db.userVersion(), newer);
  EXPECT_EQ(db.integrityCheck(), QStringLiteral("ok"));
  EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM ClipboardItem WHERE laterAttribute = "
                                     "'v-' || id"))
                .toLongLong(),
            qint64(rows.items.size()));
}

// A store file cut short (a copy that stopped half way) is kept aside byte for byte and a new
// store takes the copies that follow.
TEST_F(OldStoreFileTest, TruncatedStoreIsKeptAsideAndANewOneStarted) {
  installCopy(QStringLiteral("store-version-7.sqlite"));
  {
    QFile file(storePath());
    ASSERT_TRUE(file.resize(file.size() / 2));
  }
  const QByteArray damaged = StoreTest::fileBytes(storePath());
  MemoryToastPresenter toasts;
  ToastPresenter::setShared(&toasts);
  makeStack();
  QStringList announced;
  QObject::connect(stack.get(), &HistoryStore::storeKeptAside,
                   [&](const QString& aside) { announced.append(aside); });
  bool checked = false;
  QObject::connect(stack.get(), &HistoryStore::storeIntegrityChecked, [&] { checked = true; });
  ASSERT_TRUE(loadStack());
  stack->checkStoreIntegrity();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return checked; }));
  ASSERT_EQ(announced.size(), 1);
  EXPECT_TRUE(QFileInfo(announced[0])
                  .fileName()
                  .startsWith(QStringLiteral("ClipboardModel.sqlite.unreadable-")));
  EXPECT_EQ(StoreTest::fileBytes(announced[0]), damaged);
  EXPECT_EQ(toasts.shownToasts().size(), 1);
  EXPECT_EQ(stack->mainConnection().count<StoredClipboardItem>(), 0);
  const StoredClipboardItem row = textItem(QStringLiteral("copied after the damage"));
  stack->mainConnection().insert(row);
  ASSERT_TRUE(stack->mainConnection().save());
  EXPECT_TRUE(stack->mainConnection().clipboardItem(*row.id).has_value());
  stack.reset();
  ToastPresenter::setShared(nullptr);
}

// The code tests kept beside a row's attributes (a column older builds do not know): a migrated
// file takes the column empty, and a write that changes the row's text, or conceals it, empties
// it again, whichever build writes; other writes and the change history leave it alone.
TEST_F(OldStoreFileTest, KeptCodeTestsLastAsLongAsTheirRowsText) {
  const OldStoreRows rows = oldStoreRows();
  installCopy(QStringLiteral("store-version-8.sqlite"));
  ASSERT_TRUE(loadStack());
  expectEveryRowAsWritten(rows);
  StoreConnection& context = stack->mainConnection();
  const auto kept = [&](const QUuid& id) {
    return context.clipboardItem(id)->codeTests;
  };
  const QUuid text = *rows.items[0].id, link = *rows.items[4].id, colour = *rows.items[5].id;
  for (const StoredClipboardItem& row : rows.items) EXPECT_FALSE(kept(*row.id));
  const QStringList attributes =
      StoreSchema::storedAttributes(*context.database(), QStringLiteral("ClipboardItem"));
  EXPECT_EQ(attributes, StoredClipboardItem::attributeNames());

  const qint64 history = stack->currentHistoryToken();
  QString error;
  ASSERT_TRUE(context.keepCodeTests({{text, 1}, {link, 3}, {colour, 5}, {rows.concealedId, 1}},
                                    &error))
      << error.toStdString();
  EXPECT_EQ(kept(text), quint8(1));
  EXPECT_EQ(kept(link), quint8(3));
  EXPECT_FALSE(kept(rows.concealedId));  // never for a concealed row
  EXPECT_EQ(stack->currentHistoryToken(), history);  // no change to mirror or to tell
  // The row read whole still reads as written.
  expectEveryRowAsWritten(rows);

  // A write of other attributes, and one that writes the same text again, keep them; a new text
  // and a concealment drop them.
  StoredClipboardItem tagged = *context.clipboardItem(text);
  tagged.tags = QStringList{QStringLiteral("kept")};
  context.update(tagged);
  StoredClipboardItem changed = *context.clipboardItem(link);
  changed.content = QStringLiteral("https://example.org/other");
  context.update(changed);
  ASSERT_TRUE(context.save(&error)) << error.toStdString();
  EXPECT_EQ(kept(text), quint8(1));
  EXPECT_FALSE(kept(link));
  {
    // As a build that knows nothing of the column writes.
    SqliteDatabase db;
    ASSERT_TRUE(db.open(storePath(), false));
    SqliteStatement conceal =
        db.prepare(QStringLiteral("UPDATE ClipboardItem SET isConcealed = 1 WHERE id = ?"));
    ASSERT_TRUE(conceal.isValid() && conceal.bind(1, StoredValueCoding::fromUuid(colour)) &&
                conceal.run())
        << db.lastError().toStdString();
  }
  EXPECT_FALSE(kept(colour));

  // Today's files have the column from the start, and a second launch finds nothing to move.
  stack.reset();
  HistoryStore::setShared(nullptr);
  ASSERT_TRUE(loadStack());
  EXPECT_EQ(stack->mainConnection().clipboardItem(text)->codeTests, quint8(1));
}
