// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <set>

#include "Categories/Category.h"
#include "Categories/CategoryManager.h"
#include "History/HistoryCopy.h"
#include "History/HistoryEditing.h"
#include "History/HistorySearch.h"
#include "History/HistoryWarmup.h"
#include "Search/HistorySearchIndex.h"
#include "Support/CopyTestSupport.h"
#include "History/HistorySavePipeline.h"

// Long texts loaded from the store stay there: the history keeps their display text, what the
// search and the duplicate test need of them, and reads the whole text when someone asks.

namespace {

// A text of `length` characters with `marker` at `at`.
QString longText(qsizetype length, QChar fill, const QString& marker = QString(),
                 qsizetype at = 0) {
  QString text(length, fill);
  if (!marker.isEmpty()) text.replace(at, marker.size(), marker);
  return text;
}

class StoredTextTest : public CopyTest {
 protected:
  void SetUp() override {
    CopyTest::SetUp();
    CategoryManager::shared().setEnableSmartCategories(true);
  }
};

}  // namespace

TEST_F(StoredTextTest, LongTextsStayInTheStoreAndReadBackWhole) {
  ASSERT_TRUE(loadStack());
  // Composed, decomposed (e + combining acute) and astral characters, past the display part.
  const QString plain = longText(3000, u'a', QStringLiteral("needle"), 2500);
  const QString accented = longText(900, u'b', QStringLiteral("cafe\u0301 \U0001F600"), 700);
  const QString atLimit = longText(ClipboardItem::kContentInStoreFrom - 1, u'c');
  // Texts shorter than their display part: one of characters below U+0100 only (held one byte a
  // character while in memory), one beyond.
  const QString narrow = longText(120, u'd', QStringLiteral("Gr\u00fc\u00dfe"), 60);
  const QString wide = longText(120, u'e', QStringLiteral("\u4e2d\u6587"), 60);
  const StoredClipboardItem plainRow = row(plain, 30), accentedRow = row(accented, 20),
                        shortRow = row(atLimit, 10), narrowRow = row(narrow, 8),
                        wideRow = row(wide, 6);
  insertRows({plainRow, accentedRow, shortRow, narrowRow, wideRow});
  const quint64 readsBefore = ClipboardItem::storedContentReads();
  makeLoadedManager();
  ASSERT_TRUE(finishWarmup());
  EXPECT_EQ(ClipboardItem::storedContentReads(), readsBefore) << "loading read texts back";

  const ClipboardItemPtr a = itemWithId(*plainRow.id), b = itemWithId(*accentedRow.id),
                         c = itemWithId(*shortRow.id);
  ASSERT_TRUE(a && b && c);
  EXPECT_TRUE(a->isContentInStore());
  EXPECT_TRUE(b->isContentInStore());
  EXPECT_FALSE(c->isContentInStore());
  EXPECT_TRUE(a->hasText());
  EXPECT_TRUE(a->isPlainText());
  EXPECT_FALSE(a->record()->text().has_value());
  EXPECT_EQ(a->contentLength(), plain.size());
  EXPECT_EQ(a->displayContent(), plain.left(500) + QStringLiteral("..."));
  EXPECT_EQ(b->memorySizeBytes(), accented.toUtf8().size());
  EXPECT_EQ(b->displayContent(), accented.left(500) + QStringLiteral("..."));

  EXPECT_EQ(a->content(), plain);
  EXPECT_EQ(b->content(), accented);
  EXPECT_EQ(b->normalizedContent(), accented);
  EXPECT_EQ(ClipboardItem::storedContentReads(), readsBefore + 2);
  // Read once, then cached.
  EXPECT_EQ(a->content(), plain);
  EXPECT_EQ(ClipboardItem::storedContentReads(), readsBefore + 2);

  for (const auto& [stored, text] : {std::pair{narrowRow, narrow}, std::pair{wideRow, wide}}) {
    const ClipboardItemPtr item = itemWithId(*stored.id);
    ASSERT_TRUE(item);
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(item->isContentInStore());
    EXPECT_FALSE(item->record()->text().has_value());
    EXPECT_EQ(item->contentLength(), text.size());
    EXPECT_EQ(item->memorySizeBytes(), text.toUtf8().size());
    const quint64 reads = ClipboardItem::storedContentReads();
    EXPECT_EQ(item->displayContent(), text);
    EXPECT_EQ(item->content(), text);
    EXPECT_EQ(ClipboardItem::storedContentReads(), reads + 1);
  }
}

TEST_F(StoredTextTest, TheDisplayTextOfAStoredTextIsMadeFromItWhenARowAsks) {
  ASSERT_TRUE(loadStack());
  const QString plain = longText(1500, u'p', QStringLiteral("head"), 0);
  const QString wide = longText(800, u'w', QStringLiteral("\u00e9t\u00e9 \u4e2d\u6587"), 3);
  const StoredClipboardItem plainRow = row(plain, 30), wideRow = row(wide, 20),
                            secretRow = row(longText(700, u's'), 10);
  insertRows({plainRow, wideRow, secretRow});
  makeLoadedManager();
  ASSERT_TRUE(finishWarmup());
  const ClipboardItemPtr a = itemWithId(*plainRow.id), b = itemWithId(*wideRow.id),
                         secret = itemWithId(*secretRow.id);
  ASSERT_TRUE(a && b && secret && a->isContentInStore() && b->isContentInStore());
  // Nothing of the text stays in memory until a row shows it.
  EXPECT_FALSE(a->record()->text().has_value());
  EXPECT_FALSE(b->record()->text().has_value());
  const quint64 reads = ClipboardItem::storedContentReads();
  EXPECT_EQ(a->displayContent(), plain.left(500) + QStringLiteral("..."));
  EXPECT_EQ(b->displayContent(), wide.left(500) + QStringLiteral("..."));
  EXPECT_EQ(ClipboardItem::storedContentReads(), reads + 2);
  EXPECT_EQ(a->displayContent(), plain.left(500) + QStringLiteral("..."));
  EXPECT_EQ(ClipboardItem::storedContentReads(), reads + 2) << "a shown row read it again";

  // Taken back into memory, the text is held again and shown the same, without a read.
  ASSERT_TRUE(b->holdContentInMemory());
  EXPECT_FALSE(b->isContentInStore());
  EXPECT_EQ(b->record()->text(), wide);
  const quint64 heldReads = ClipboardItem::storedContentReads();
  EXPECT_EQ(b->displayContent(), wide.left(500) + QStringLiteral("..."));
  EXPECT_EQ(ClipboardItem::storedContentReads(), heldReads);

  // A concealed one shows its bullets, never its text.
  secret->setIsConcealed(true);
  EXPECT_EQ(secret->displayContent(), QString(12, QChar(0x2022)));
}

TEST_F(StoredTextTest, SearchCategoriesAndDuplicatesNeedNoReadOfTheStore) {
  ASSERT_TRUE(loadStack());
  const QString code = QStringLiteral("int main() {\n  return 0;\n}\n") + longText(800, u' ') +
                       QStringLiteral("// trailing marker zebra\n");
  const QString prose = longText(2000, u'p', QStringLiteral("Quokka"), 1800);
  const StoredClipboardItem codeRow = row(code, 30), proseRow = row(prose, 20);
  insertRows({codeRow, proseRow, row("short text", 10)});
  ClipboardManager& history = makeLoadedManager();
  ASSERT_TRUE(finishWarmup());
  const quint64 reads = ClipboardItem::storedContentReads();
  // The warm-up read the long texts back for their code tests and folded texts.
  for (const QUuid& id : {*codeRow.id, *proseRow.id})
    EXPECT_FALSE(HistoryLoader::awaitsLongTextFacts(*itemWithId(id), history.search().index()));

  // Text beyond the display part is found, case-folded.
  history.search().updateDisplayItems(QStringLiteral("quokka"), false);
  ASSERT_EQ(history.displayItems().size(), 1);
  EXPECT_EQ(history.displayItems().at(0)->id(), *proseRow.id);
  history.search().updateDisplayItems(QStringLiteral("ZEBRA"), false);
  ASSERT_EQ(history.displayItems().size(), 1);
  EXPECT_EQ(history.displayItems().at(0)->id(), *codeRow.id);
  history.search().updateDisplayItems(QString(), false);

  // The code test of the categories was worked out from the whole text.
  const ClipboardItemPtr codeItem = itemWithId(*codeRow.id);
  EXPECT_EQ(codeItem->looksLikeCode(), Category::looksLikeCode(code));
  EXPECT_EQ(itemWithId(*proseRow.id)->looksLikeCode(), Category::looksLikeCode(prose));

  // A new copy of another text of the same length is told apart without reading the store.
  history.addClipboardItem(text(longText(2000, u'q')));
  EXPECT_EQ(history.clipboardItems().size(), 4);
  EXPECT_EQ(ClipboardItem::storedContentReads(), reads);

  // A copy of a long text moves the stored item to the top: one read, of that item only.
  history.addClipboardItem(text(prose));
  EXPECT_EQ(history.clipboardItems().size(), 4);
  EXPECT_EQ(history.clipboardItems().at(0)->content(), prose);
  EXPECT_LE(ClipboardItem::storedContentReads(), reads + 1);
  settle();
  EXPECT_EQ(storedRow(history.clipboardItems().at(0)->id())->content, prose);
}

// The warm-up leaves the long texts' code markers (the collection window's Code type, nothing a
// search needs) to that window's first look at them: they are read back then, in batches, and
// not one read an item.
TEST_F(StoredTextTest, TheCodeMarkersOfLongTextsWaitForTheCollectionsFirstLookAtCode) {
  ASSERT_TRUE(loadStack());
  const QString code = QStringLiteral("class Sum {\n") + longText(600, u' ') +
                       QStringLiteral("  int add(int a) { return a; }\n}\n");
  const QString prose = longText(900, u'p', QStringLiteral("Quokka"), 700);
  const StoredClipboardItem codeRow = row(code, 30), proseRow = row(prose, 20);
  insertRows({codeRow, proseRow, row("short text", 10)});
  // The start-up load (on a thread of its own, as the program loads), then the warm-up.
  managerServices.loadInBackground = true;
  ClipboardManager& history = makeManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }));
  ASSERT_TRUE(finishWarmup());
  HistorySearchIndex& index = history.search().index();
  for (const QUuid& id : {*codeRow.id, *proseRow.id}) {
    ASSERT_TRUE(itemWithId(id)->isContentInStore());
    EXPECT_TRUE(index.needsCodeMarkers(*itemWithId(id)));
  }
  const quint64 reads = ClipboardItem::storedContentReads();
  history.search().collectionItems(QString(), {},
                                   [](ClipboardItem&, HistorySearchIndex::Facts&) { return true; },
                                   true);
  for (const auto& [id, text] : {std::pair{*codeRow.id, code}, std::pair{*proseRow.id, prose}}) {
    const ClipboardItem& item = *itemWithId(id);
    ASSERT_FALSE(index.needsCodeMarkers(item));
    EXPECT_EQ(bool(index.facts(index.slotOf(item)).lazy & HistorySearchIndex::Facts::codeMarkers),
              Category::holdsCodeMarkers(text));
  }
  EXPECT_TRUE(Category::holdsCodeMarkers(code));
  EXPECT_EQ(ClipboardItem::storedContentReads(), reads);
}

TEST_F(StoredTextTest, LongTextsTheWarmUpHasNotReachedAreCategorisedAndFoundAllTheSame) {
  ASSERT_TRUE(loadStack());
  const QString code = QStringLiteral("int main() {\n  return 0;\n}\n") + longText(800, u' ') +
                       QStringLiteral("// trailing marker zebra\n");
  const QString prose = longText(2000, u'p', QStringLiteral("Quokka"), 1800);
  const QString accented = longText(900, u'b', QStringLiteral("Cafe\u0301 \U0001F600"), 700);
  const StoredClipboardItem codeRow = row(code, 40), proseRow = row(prose, 30),
                        accentedRow = row(accented, 20);
  const QString shortCode = QStringLiteral("for (int i = 0; i < n; ++i) {\n  sum += i;\n}\n");
  const StoredClipboardItem shortCodeRow = row(shortCode, 15);
  insertRows({codeRow, proseRow, accentedRow, shortCodeRow, row("short text", 10)});
  // The start-up load, with the warm-up stopped as soon as it starts: the long texts have only
  // what the load gave them.
  managerServices.loadInBackground = true;
  ClipboardManager& history = makeManager();
  QObject::connect(&history, &ClipboardManager::isLoadingFromStorageChanged, &history,
                   [&](bool loading) {
                     if (!loading) history.warmup().cancel();
                   });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }));
  ASSERT_EQ(history.clipboardItems().size(), 5);
  ASSERT_FALSE(itemWithId(*shortCodeRow.id)->looksLikeCode());
  for (const QUuid& id : {*codeRow.id, *proseRow.id, *accentedRow.id}) {
    ASSERT_TRUE(itemWithId(id)->isContentInStore());
    ASSERT_TRUE(HistoryLoader::awaitsLongTextFacts(*itemWithId(id), history.search().index()));
  }
  const quint64 reads = ClipboardItem::storedContentReads();

  // The code category first: the code test ran on the whole stored text.
  history.setSelectedCategoryFilter(Category::smartCategoryUuid(SmartCategoryID::code));
  history.search().updateDisplayItems(QString(), false);
  ClipboardItemList shown = history.displayItems();
  EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                          [&](const ClipboardItemPtr& item) { return item->id() == *codeRow.id; }),
            Category::looksLikeCode(code) ? 1 : 0);
  EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                          [&](const ClipboardItemPtr& item) {
                            return item->id() == *shortCodeRow.id;
                          }),
            Category::looksLikeCode(shortCode) ? 1 : 0);
  for (const ClipboardItemPtr& item : shown) EXPECT_NE(item->id(), *proseRow.id);
  EXPECT_EQ(itemWithId(*codeRow.id)->looksLikeCode(), Category::looksLikeCode(code));
  EXPECT_EQ(itemWithId(*shortCodeRow.id)->looksLikeCode(), Category::looksLikeCode(shortCode));
  EXPECT_EQ(itemWithId(*proseRow.id)->looksLikeCode(), Category::looksLikeCode(prose));
  history.setSelectedCategoryFilter(std::nullopt);

  // A search finds words beyond the display part, case-folded and composed.
  const std::vector<std::pair<QString, QUuid>> searches = {
      {QStringLiteral("ZEBRA"), *codeRow.id},
      {QStringLiteral("quokka"), *proseRow.id},
      {QStringLiteral("caf\u00E9 \U0001F600"), *accentedRow.id},
  };
  for (const auto& [query, id] : searches) {
    history.search().updateDisplayItems(query, false);
    shown = history.displayItems();
    ASSERT_EQ(shown.size(), 1) << query.toStdString();
    EXPECT_EQ(shown.at(0)->id(), id) << query.toStdString();
  }
  history.search().updateDisplayItems(QString(), false);
  // All of it from reads of the whole batch, not item by item; the texts stay in the store.
  EXPECT_EQ(ClipboardItem::storedContentReads(), reads);
  for (const QUuid& id : {*codeRow.id, *proseRow.id, *accentedRow.id}) {
    EXPECT_TRUE(itemWithId(id)->isContentInStore());
    EXPECT_FALSE(HistoryLoader::awaitsLongTextFacts(*itemWithId(id), history.search().index()));
  }
}

TEST_F(StoredTextTest, RowsTheStoreMergeBringsInKeepTheirLongTextsThereInTheirOrder) {
  ASSERT_TRUE(loadStack());
  insertRows({row("local", 0)});
  ClipboardManager& history = makeLoadedManager();
  ASSERT_TRUE(finishWarmup());
  // Another machine's import, older than the local copy: more rows than the merge reads at a
  // time, the newest of them a long text with a word beyond its display part.
  const QString arrivedLong = longText(2500, u'm', QStringLiteral("Wombat"), 2200);
  std::vector<StoredClipboardItem> arrived{row(arrivedLong, 1)};
  for (int i = 0; i < 4200; ++i) arrived.push_back(row(QStringLiteral("arrived %1").arg(i), 2 + i));
  insertRows(arrived);

  history.sync().synchronizeWithStore();
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return history.clipboardItems().size() == qsizetype(arrived.size()) + 1; }));
  QStringList expected = {QStringLiteral("local"), QString()};
  for (int i = 0; i < 4200; ++i) expected.append(QStringLiteral("arrived %1").arg(i));
  QStringList order;
  for (const ClipboardItemPtr& item : history.clipboardItems())
    order.append(item->isContentInStore() ? QString() : item->content().value_or(QString()));
  EXPECT_EQ(order, expected);

  const ClipboardItemPtr item = itemWithId(*arrived.front().id);
  ASSERT_TRUE(item && item->isContentInStore());
  EXPECT_EQ(item->displayContent(), arrivedLong.left(500) + QStringLiteral("..."));
  const quint64 reads = ClipboardItem::storedContentReads();
  history.search().updateDisplayItems(QStringLiteral("wombat"), false);
  ASSERT_EQ(history.displayItems().size(), 1);
  EXPECT_EQ(history.displayItems().at(0)->id(), *arrived.front().id);
  EXPECT_EQ(ClipboardItem::storedContentReads(), reads) << "the search read the store";
  EXPECT_EQ(item->content(), arrivedLong);
}

TEST_F(StoredTextTest, RowWritesKeepTheStoredTextAndAnUndoneDeletionBringsItBack) {
  ASSERT_TRUE(loadStack());
  const QString long1 = longText(1500, u'x', QStringLiteral("first"), 1200);
  const StoredClipboardItem stored = row(long1, 20);
  insertRows({stored, row("other", 10)});
  ClipboardManager& history = makeLoadedManager();
  ClipboardItemPtr item = itemWithId(*stored.id);
  ASSERT_TRUE(item && item->isContentInStore());

  // Changes of other fields are written without the text, which the row keeps.
  history.togglePin(*stored.id);
  item->setCustomTag(QStringLiteral("tagged"));
  history.saves().saveItemsInBackground({item});
  settle();
  std::optional<StoredClipboardItem> row = storedRow(*stored.id);
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->isPinned);
  EXPECT_EQ(row->content, long1);

  // Deleted, then undone: the item is written as a new row, with its text.
  history.editing().deleteItem(*stored.id);
  settle();
  EXPECT_FALSE(storedRow(*stored.id));
  history.editing().undoLastDeletion();
  settle();
  row = storedRow(*stored.id);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->content, long1);

  // Concealing takes the text into memory; the row is written encrypted and still reads whole.
  item = itemWithId(*stored.id);
  ASSERT_TRUE(item);
  history.setConcealed(*stored.id, true);
  EXPECT_FALSE(item->isContentInStore());
  settle();
  EXPECT_EQ(storedRow(*stored.id)->content, long1);
}

TEST_F(StoredTextTest, AFailedReadIsReportedAndNothingIsCopied) {
  ASSERT_TRUE(loadStack());
  const QString long1 = longText(1200, u'y');
  const StoredClipboardItem stored = row(long1, 20);
  insertRows({stored, row("copied before", 10)});
  ClipboardManager& history = makeLoadedManager();
  const ClipboardItemPtr item = itemWithId(*stored.id);
  ASSERT_TRUE(item && item->isContentInStore());
  history.copyBack().copyItemToPasteboard(itemWithId(history.clipboardItems().at(0)->id()));
  const QString before = clipboardText();
  ASSERT_EQ(before, QStringLiteral("copied before"));

  // The row goes behind the history's back.
  ASSERT_TRUE(execOnStore(QStringLiteral("DELETE FROM \"ClipboardItem\" WHERE content = '%1'")
                              .arg(long1)));
  QString error;
  EXPECT_FALSE(item->readContent(&error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(item->content().has_value());
  EXPECT_TRUE(item->hasText());

  const qsizetype toastsBefore = toasts.shownToasts().size();
  history.copyBack().copyItemToPasteboard(item);
  EXPECT_EQ(clipboardText(), before);
  ASSERT_EQ(toasts.shownToasts().size(), toastsBefore + 1);
  EXPECT_TRUE(toasts.shownToasts().last().message.contains(QStringLiteral("could not be read")));
  EXPECT_FALSE(history.copyBack().copyMultipleItems({item}));
  EXPECT_EQ(clipboardText(), before);
}

TEST_F(StoredTextTest, TheCacheOfReadTextsIsTrimmedOnceTheEventLoopRuns) {
  ASSERT_TRUE(loadStack());
  // Each text holds 2 MB in memory once read: a few of them go past the cache's bound.
  std::vector<StoredClipboardItem> rows;
  const int count = int(ClipboardItem::kStoredContentCacheBytes / (2 * 1024 * 1024)) + 3;
  for (int i = 0; i < count; ++i)
    rows.push_back(row(longText(1024 * 1024, QChar(u'a' + i % 26)), 10 + i));
  insertRows(rows);
  makeLoadedManager();
  ClipboardItemList items;
  for (const StoredClipboardItem& each : rows) items.append(itemWithId(*each.id));
  // Every text read in one go stays readable through the caller's work.
  qsizetype total = 0;
  for (const ClipboardItemPtr& item : items) total += item->content()->size();
  EXPECT_EQ(total, qsizetype(count) * 1024 * 1024);
  EXPECT_GT(ClipboardItem::cachedStoredContentBytes(), ClipboardItem::kStoredContentCacheBytes);
  TestEnvironment::processEvents();
  EXPECT_LE(ClipboardItem::cachedStoredContentBytes(), ClipboardItem::kStoredContentCacheBytes);
  // An evicted text is read again.
  EXPECT_EQ(items.first()->content(), rows.front().content);
}

TEST_F(StoredTextTest, AHistoryOfSeveralReadTurnsLoadsWholeInOrderWithItsLongTextsInTheStore) {
  ASSERT_TRUE(loadStack());
  // More rows than two turns of the load; a long text every 1,000 rows, so that every turn has
  // some, each with a word of its own past its display part; a pinned row in each turn.
  constexpr int kRows = 9000;
  std::vector<StoredClipboardItem> rows;
  rows.reserve(kRows);
  for (int i = 0; i < kRows; ++i) {
    const QString content =
        i % 1000 == 7 ? longText(2000, u'x', QStringLiteral("marker%1z").arg(i), 1500)
                      : QStringLiteral("short %1").arg(i);
    rows.push_back(row(content, i, i % 3000 == 1));
  }
  insertRows(rows);
  defaults->set(QStringLiteral("maxClipboardItems"), qint64(100000));
  const quint64 readsBefore = ClipboardItem::storedContentReads();
  ClipboardManager& history = makeLoadedManager();
  ASSERT_TRUE(finishWarmup());

  // Pinned first, then newest first: the rows in the order they were written.
  std::vector<QUuid> expected;
  for (int i = 0; i < kRows; ++i)
    if (rows[size_t(i)].isPinned) expected.push_back(*rows[size_t(i)].id);
  for (int i = 0; i < kRows; ++i)
    if (!rows[size_t(i)].isPinned) expected.push_back(*rows[size_t(i)].id);
  const ClipboardItemList items = history.clipboardItems();
  ASSERT_EQ(items.size(), kRows);
  for (int i = 0; i < kRows; ++i) ASSERT_EQ(items.at(i)->id(), expected[size_t(i)]) << i;

  int inStore = 0;
  for (const ClipboardItemPtr& item : items) inStore += item->isContentInStore() ? 1 : 0;
  EXPECT_EQ(inStore, kRows / 1000);
  // Every turn's long texts are found by a word the display text does not show, unread.
  for (const int i : {7, 4007, 8007}) {
    history.search().updateDisplayItems(QStringLiteral("MARKER%1Z").arg(i), false);
    ASSERT_EQ(history.displayItems().size(), 1) << i;
    EXPECT_EQ(history.displayItems().at(0)->id(), *rows[size_t(i)].id);
  }
  EXPECT_EQ(ClipboardItem::storedContentReads(), readsBefore);
  EXPECT_EQ(itemWithId(*rows[8007].id)->content(), rows[8007].content);
}

TEST_F(StoredTextTest, ItemsOfOneApplicationShareTheBytesOfItsIcon) {
  ASSERT_TRUE(loadStack());
  const QByteArray editorIcon(12000, 'e'), newerEditorIcon(12000, 'n'), viewerIcon(9000, 'v');
  struct Case {
    const char* app;
    QByteArray icon;
  };
  const std::vector<Case> cases = {{"org.example.Editor", editorIcon},
                                   {"org.example.Editor", newerEditorIcon},
                                   {"org.example.Viewer", viewerIcon},
                                   {"org.example.Editor", editorIcon},
                                   {"org.example.Viewer", viewerIcon},
                                   {"org.example.Editor", editorIcon}};
  std::vector<StoredClipboardItem> rows;
  for (size_t i = 0; i < cases.size(); ++i) {
    StoredClipboardItem stored = row(QStringLiteral("copy %1").arg(i), qint64(i), i == 3);
    stored.sourceApp = QString::fromLatin1(cases[i].app);
    stored.sourceAppIconData = cases[i].icon;
    rows.push_back(stored);
  }
  insertRows(rows);
  makeLoadedManager();

  std::map<QByteArray, std::set<const char*>> storage;
  for (size_t i = 0; i < cases.size(); ++i) {
    const ClipboardItemPtr item = itemWithId(*rows[i].id);
    ASSERT_TRUE(item && item->sourceAppIconData());
    EXPECT_EQ(*item->sourceAppIconData(), cases[i].icon) << i;
    storage[cases[i].icon].insert(item->sourceAppIconData()->constData());
  }
  // One copy per icon, pinned or not.
  for (const auto& [icon, copies] : storage) EXPECT_EQ(copies.size(), 1u) << icon.left(1).data();
}

// The index keeps the folded forms of texts kept in the store in a file of its own, out of
// memory, and finds in it exactly what it finds in the texts themselves: across the chunks a scan
// reads, for queries the letters of a text answer or rule out without reading it, after its room
// is compacted, and with no usable folder (the texts then stay in memory).
TEST_F(StoredTextTest, TheSearchIndexKeepsFoldedStoredTextsInAFileAndFindsThemThere) {
  ASSERT_TRUE(loadStack());
  // More than one chunk of the file's reads, a text longer than a chunk, and a word at the very
  // end of a text right before the next one (a match must not run into it).
  std::vector<StoredClipboardItem> rows;
  for (int i = 0; i < 40; ++i)
    rows.push_back(row(longText(40000, u'k', QStringLiteral("Marker%1Q").arg(i), 30000), 100 + i));
  const QString huge = longText(1300000, u'h', QStringLiteral("Deep Needle"), 1299000);
  rows.push_back(row(huge, 50));
  rows.push_back(row(longText(900, u'e', QStringLiteral("tailend"), 893), 40));
  rows.push_back(row(QStringLiteral("tailendless short text"), 30));
  rows.push_back(row(longText(700, u'w', QStringLiteral("Caf\u00E9 Zw\u00F6lf"), 600), 20));
  insertRows(rows);
  makeLoadedManager();
  ASSERT_TRUE(finishWarmup());
  ClipboardItemList items;
  for (const StoredClipboardItem& each : rows) items.append(itemWithId(*each.id));
  ASSERT_TRUE(items.at(0)->isContentInStore());
  ASSERT_FALSE(items.at(42)->isContentInStore());

  const QStringList queries = {QStringLiteral("marker7q"),   QStringLiteral("MARKER39Q"),
                               QStringLiteral("deep needle"), QStringLiteral("tailend"),
                               QStringLiteral("endl"),       QStringLiteral("endw"), QStringLiteral("CAF\u00C9 ZW\u00D6"),
                               QStringLiteral("kkkk"),       QStringLiteral("absent"),
                               QStringLiteral("\u672C"),
                               // One letter (the letters of a text answer), one held by a few
                               // texts only, one by none, and bytes that share their bit.
                               QStringLiteral("q"),          QStringLiteral("W"),
                               QStringLiteral("y"),          QStringLiteral("7"),
                               QStringLiteral("\u00E9"),     QStringLiteral("?"),
                               QStringLiteral("qh"),         QStringLiteral("p n")};
  auto expectFinds = [&](HistorySearchIndex& index, const char* stage) {
    for (const QString& text : queries) {
      const HistorySearchIndex::Query query(text);
      index.prepareText(query, items);
      for (const ClipboardItemPtr& item : items) {
        const bool holds = item->content()->contains(text, Qt::CaseInsensitive);
        qsizetype slot = index.slotOf(*item);
        EXPECT_EQ(index.textMatches(*item, slot, query), holds)
            << stage << ": " << text.toStdString() << " in " << item->contentLength();
        EXPECT_EQ(index.matches(*item, query), holds) << stage << ": " << text.toStdString();
      }
    }
  };

  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  HistorySearchIndex index(folder.path());
  for (const ClipboardItemPtr& item : items) index.slotOf(*item, true);
  qint64 stored = 0;
  for (const ClipboardItemPtr& item : items)
    if (item->isContentInStore()) stored += item->contentLength();
  EXPECT_TRUE(index.keepsStoredTextsAside());
  EXPECT_GE(index.asideBytes(), stored);
  // The short text and the separators alone stay in memory.
  EXPECT_LT(index.bufferedBytes(), 200);
  // Nothing of the file shows in the folder.
  EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  expectFinds(index, "aside");

  // Changed items fold into new slots until the old ones are given back.
  for (int round = 0; round < 30; ++round) {
    for (const ClipboardItemPtr& item : items) item->setCustomTag(QStringLiteral("r%1").arg(round));
    for (const ClipboardItemPtr& item : items) index.slotOf(*item, true);
    index.beginPass(items);
  }
  expectFinds(index, "compacted");

  HistorySearchIndex inMemory(folder.filePath(QStringLiteral("missing")));
  for (const ClipboardItemPtr& item : items) inMemory.slotOf(*item, true);
  EXPECT_FALSE(inMemory.keepsStoredTextsAside());
  EXPECT_EQ(inMemory.asideBytes(), 0);
  EXPECT_GE(inMemory.bufferedBytes(), stored);
  expectFinds(inMemory, "in memory");
}

// A search over long stored texts that hold the query near their start reads back their first
// part only, however long they are; a match across the first part's end, one at a text's very end
// and a text that has the query's letters but not the query are still told right. A query typed
// on reads only the texts the one before was found in.
TEST_F(StoredTextTest, ASearchReadsBackOnlyTheStartOfLongTextsThatHoldTheQueryThere) {
  ASSERT_TRUE(loadStack());
  constexpr qsizetype kLength = 40000;
  struct Case {
    qsizetype at;  // where the marker goes, -1: the letters alone
    bool holds;
  };
  std::vector<Case> cases;
  for (int i = 0; i < 30; ++i) cases.push_back({100 + i, true});
  // Around the end of the part read first (4,096 bytes).
  for (qsizetype at : {4089, 4090, 4093, 4095, 4096}) cases.push_back({at, true});
  cases.push_back({kLength - 6, true});
  cases.push_back({-1, false});
  std::vector<StoredClipboardItem> rows;
  for (size_t i = 0; i < cases.size(); ++i) {
    const QString text = cases[i].at < 0
                             ? longText(kLength, u'k', QStringLiteral("f i n d m e"), 20000)
                             : longText(kLength, u'k', QStringLiteral("FindMe"), cases[i].at);
    rows.push_back(row(text, 100 + int(i)));
  }
  insertRows(rows);
  makeLoadedManager();
  ASSERT_TRUE(finishWarmup());
  ClipboardItemList items;
  for (const StoredClipboardItem& each : rows) items.append(itemWithId(*each.id));
  ASSERT_TRUE(items.at(0)->isContentInStore());

  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  HistorySearchIndex index(folder.path());
  for (const ClipboardItemPtr& item : items) index.slotOf(*item, true);
  ASSERT_TRUE(index.keepsStoredTextsAside());
  ASSERT_GE(index.asideBytes(), qint64(cases.size()) * kLength);

  const HistorySearchIndex::Query query(QStringLiteral("findme"));
  index.prepareText(query, items);
  qsizetype partly = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    qsizetype slot = index.slotOf(*items.at(qsizetype(i)));
    EXPECT_EQ(index.textMatches(*items.at(qsizetype(i)), slot, query), cases[i].holds)
        << "marker at " << cases[i].at;
    if (cases[i].at >= 0 && cases[i].at + 6 <= 4096) ++partly;
  }
  // The texts found in their first part are read that far; the others whole.
  const qint64 whole = qint64(cases.size() - size_t(partly)) * (kLength + 64);
  EXPECT_LE(index.scanReadBytes(), qint64(partly) * 4096 + whole);
  EXPECT_LT(index.scanReadBytes(), index.asideBytes() / 4);

  const qint64 firstRead = index.scanReadBytes();

  // A letter typed on reads only the texts the last query was found in; it still finds what
  // the texts hold, through changes of the items and the compactions they bring.
  const auto expectFinds = [&](const QString& text) {
    const HistorySearchIndex::Query typed(text);
    index.prepareText(typed, items);
    for (const ClipboardItemPtr& item : items) {
      qsizetype slot = index.slotOf(*item);
      EXPECT_EQ(index.textMatches(*item, slot, typed),
                item->content()->contains(text, Qt::CaseInsensitive))
          << text.toStdString();
    }
    return index.scanReadBytes();
  };
  // (After a query it does not hold, the same query reads every text that has its letters.)
  expectFinds(QStringLiteral("zq"));
  const qint64 alone = expectFinds(QStringLiteral("findmek"));
  EXPECT_EQ(expectFinds(QStringLiteral("findme")), firstRead);
  // The text with the letters alone is not read again.
  EXPECT_LE(expectFinds(QStringLiteral("findmek")), alone - kLength);
  for (int round = 0; round < 30; ++round) {
    for (const ClipboardItemPtr& item : items) item->setCustomTag(QStringLiteral("r%1").arg(round));
    for (const ClipboardItemPtr& item : items) index.slotOf(*item, true);
    index.beginPass(items);
    if (round % 10 == 0) expectFinds(QStringLiteral("findmek").left(3 + round / 10));
  }
  expectFinds(QStringLiteral("findmek"));

  // A query whose letters no text has reads nothing.
  index.prepareText(HistorySearchIndex::Query(QStringLiteral("zq")), items);
  EXPECT_EQ(index.scanReadBytes(), 0);
}
