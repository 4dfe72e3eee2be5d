// SPDX-License-Identifier: GPL-3.0-or-later
#include <QJsonArray>
#include <QJsonDocument>
#include <QSemaphore>
#include <QThread>
#include <cstdlib>

#include "Base/Dispatch.h"
#include "Base/SqliteDatabase.h"
#include "History/HistoryEditing.h"
#include "History/HistoryPaste.h"
#include "History/HistorySearch.h"
#include "Store/StoreMirror.h"
#include "Store/StoreSchema.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "History/HistorySavePipeline.h"
#include "Support/SharedSeams.h"

// ---- start-up and loading
// ------------------------------------------------------------------------

TEST_F(HistoryTest, LoadPutsPinnedRowsFirstThenNewestFirst) {
  ASSERT_TRUE(loadStack());
  insertRows({row("old unpinned", 300), row("new unpinned", 10), row("old pinned", 500, true),
              row("new pinned", 100, true)});
  ClipboardManager& history = makeManager();
  EXPECT_FALSE(history.isLoadingFromStorage());
  EXPECT_EQ(contents(history.clipboardItems()),
            QStringList({"new pinned", "old pinned", "new unpinned", "old unpinned"}));
  EXPECT_EQ(history.displayItems().size(), 4);
}

TEST_F(HistoryTest, LoadWithPinnedItemsToTopOffOrdersByDateOnly) {
  ASSERT_TRUE(loadStack());
  defaults->set(QStringLiteral("pinnedItemsToTop"), false);
  insertRows({row("a", 300, true), row("b", 10), row("c", 100, true)});
  EXPECT_EQ(contents(makeManager().clipboardItems()), QStringList({"b", "c", "a"}));
}

TEST_F(HistoryTest, LoadWaitsForTheStoreAndSkipsRowsAlreadyInTheHistory) {
  // A first run leaves two rows behind.
  ASSERT_TRUE(loadStack());
  StoredClipboardItem stored = row("stored", 60);
  insertRows({stored, row("other", 120)});
  stack.reset();
  HistoryStore::setShared(nullptr);

  // The next start: the manager exists before the store has loaded (its open is held back
  // longer than the manager waits for it), and a copy with the identifier of a stored row
  // arrives first.
  makeStack();
  QSemaphore openHeld;
  stack->saveQueue().async([&] { openHeld.acquire(); });
  manager = std::make_unique<ClipboardManager>();
  EXPECT_TRUE(manager->isLoadingFromStorage());
  ClipboardItem::Basics basics;
  basics.id = *stored.id;
  manager->addClipboardItem(ClipboardItem::initWithText(basics, QStringLiteral("captured")));
  openHeld.release();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !manager->isLoadingFromStorage(); }));
  EXPECT_EQ(manager->clipboardItems().size(), 2);
  EXPECT_EQ(contents(manager->clipboardItems()), QStringList({"captured", "other"}));
  settle();
  EXPECT_EQ(rowCount(*stored.id), 1);
  EXPECT_EQ(storedRow(*stored.id)->content, QStringLiteral("captured"));
}

// The manager takes a store that opened meanwhile within its construction, and the store's
// mirror starts with that load: the cloud's event observers are in place by then.
TEST_F(HistoryTest, MirrorStartedByTheLoadAtTheManagersMakingFindsTheCloudObserversInPlace) {
  struct RecordingMirror : StoreMirror {
    std::optional<bool> observersAtStart;
    bool start(HistoryStore& stack, QString*) override {
      observersAtStart = stack.syncObserversRegistered();
      return true;
    }
    void stop() override {}
    MirrorAccountStatus accountStatus() override { return MirrorAccountStatus::available; }
  } mirror;
  defaults->set(QStringLiteral("isCloudKitSyncEnabled"), true);
  makeStack();
  stack->setMirror(&mirror);
  ScopedRestore restore([&] {
    manager.reset();
    stack->setMirror(nullptr);
  });
  stack->persistentContainer();
  stack->saveQueue().waitUntilIdle();  // the open is done, its hand-over not yet delivered
  manager = std::make_unique<ClipboardManager>();
  EXPECT_TRUE(stack->isStoreLoaded());
  ASSERT_TRUE(mirror.observersAtStart.has_value());
  EXPECT_TRUE(*mirror.observersAtStart);
  restore.run();
}

TEST_F(HistoryTest, ForceFreshReloadDuringDeletionKeepsTheHistory) {
  ASSERT_TRUE(loadStack());
  insertRows({row("a"), row("b", 5)});
  ClipboardManager& history = makeManager();
  history.editing().deleteItems({});  // raises the deletion flag for a second, deleting nothing
  ASSERT_TRUE(history.editing().isDeletingItems());
  history.loader().loadClipboardItems(true);
  EXPECT_EQ(history.clipboardItems().size(), 2);
  clock.advance(1000);
  ASSERT_FALSE(history.editing().isDeletingItems());
  // An additive reload never removes an item that left the store.
  stack->mainConnection().remove(*storedRow(history.clipboardItems().at(0)->id()));
  ASSERT_TRUE(stack->mainConnection().save());
  history.loader().loadClipboardItems(false);
  EXPECT_EQ(history.clipboardItems().size(), 2);
}

struct StartupSettingCase {
  const char* key;
  QVariant stored;
  const char* readKey;
  QVariant expectedStored;
};

class HistoryStartupSettings : public HistoryTest,
                               public ::testing::WithParamInterface<StartupSettingCase> {};

TEST_P(HistoryStartupSettings, UnusableValuesFallBackAndAreWrittenBack) {
  const StartupSettingCase& c = GetParam();
  defaults->set(QString::fromLatin1(c.key), c.stored);
  makeManager();
  EXPECT_EQ(defaults->value(QString::fromLatin1(c.readKey)), c.expectedStored) << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryStartupSettings,
    ::testing::Values(
        StartupSettingCase{"maxClipboardItems", qint64(3), "maxClipboardItems", qint64(10)},
        StartupSettingCase{"maxClipboardItems", qint64(0), "maxClipboardItems", qint64(10)},
        StartupSettingCase{"maxClipboardItems", qint64(5), "maxClipboardItems", qint64(5)},
        StartupSettingCase{"appEnabled", QStringLiteral("no"), "appEnabled", true},
        StartupSettingCase{"appEnabled", false, "appEnabled", false},
        StartupSettingCase{"historyTimePeriod", qint64(7), "historyTimePeriod", qint64(2)},
        StartupSettingCase{"historyTimePeriod", QStringLiteral("1"), "historyTimePeriod",
                           qint64(2)},
        StartupSettingCase{"historyTimePeriod", qint64(0), "historyTimePeriod", qint64(0)}));

TEST_F(HistoryTest, BoardsArePrunedOnlyAfterALoadThatReadTheHistory) {
  ASSERT_TRUE(loadStack());
  const StoredClipboardItem kept = row("on a board");
  insertRows({kept});
  ClipboardBoard board;
  board.name = QStringLiteral("B");
  board.itemIDs = {*kept.id, QUuid::createUuid()};
  defaults->set(QStringLiteral("clipboardHistoryBoards.v1"),
                QJsonDocument(QJsonArray{board.toJson()}).toJson(QJsonDocument::Compact));

  // The item fetch fails (a column it reads is missing) while counting rows still works.
  ASSERT_TRUE(execOnStore(
      QStringLiteral("ALTER TABLE \"ClipboardItem\" RENAME COLUMN \"isPinned\" TO \"renamed\"")));
  ClipboardManager& broken = makeManager();
  EXPECT_TRUE(broken.clipboardItems().isEmpty());
  ASSERT_EQ(broken.clipboardBoards().size(), 1);
  EXPECT_EQ(broken.clipboardBoards()[0].itemIDs, board.itemIDs);

  // A load that read the history drops only the identifier whose item is gone.
  ASSERT_TRUE(execOnStore(
      QStringLiteral("ALTER TABLE \"ClipboardItem\" RENAME COLUMN \"renamed\" TO \"isPinned\"")));
  manager.reset();
  ClipboardManager& read = makeManager();
  ASSERT_EQ(read.clipboardItems().size(), 1);
  ASSERT_EQ(read.clipboardBoards().size(), 1);
  EXPECT_EQ(read.clipboardBoards()[0].itemIDs, QList<QUuid>{*kept.id});
}

TEST_F(HistoryTest, PasteModeIsReadByItsExactRawValue) {
  defaults->set(QStringLiteral("pasteMode"), QStringLiteral("sequential"));
  EXPECT_EQ(makeManager().pasteMode(), ClipboardManager::PasteMode::normal);
  manager.reset();
  defaults->set(QStringLiteral("pasteMode"), QStringLiteral("Sequential"));
  EXPECT_EQ(makeManager().pasteMode(), ClipboardManager::PasteMode::sequential);
}

TEST_F(HistoryTest, SwitchingCaptureOffStopsPollingAndThePasteKeyMonitor) {
  NullCaptureControl capture;
  ASSERT_TRUE(loadStack());
  manager = std::make_unique<ClipboardManager>(&capture);
  EXPECT_TRUE(capture.isPolling());
  EXPECT_TRUE(capture.isPasteKeyMonitorInstalled());
  manager->setIsEnabled(false);
  EXPECT_FALSE(capture.isPolling());
  EXPECT_FALSE(capture.isPasteKeyMonitorInstalled());
  EXPECT_EQ(defaults->value(QStringLiteral("appEnabled")), QVariant(false));
  manager.reset();
}

// ---- settings helpers ---------------------------------------------------------------------------

TEST_F(HistoryTest, UpdateMaxItemsRefusesValuesBelowFive) {
  ClipboardManager& history = makeManager();
  history.updateMaxItems(20);
  history.updateMaxItems(4);
  history.updateMaxItems(-1);
  EXPECT_EQ(history.maxItems(), 20);
  history.updateMaxItems(5);
  EXPECT_EQ(history.maxItems(), 5);
  history.updateMaxItems(ClipboardManager::kUnlimited);
  EXPECT_EQ(history.maxItems(), ClipboardManager::kUnlimited);
}

TEST_F(HistoryTest, EveryAssignmentRunsItsObserverAndRecordsTheReasonOnce) {
  ClipboardManager& history = makeManager();
  SignalCounter maxSpy(&history, &ClipboardManager::maxItemsChanged);
  history.setMaxItems(history.maxItems());
  EXPECT_EQ(maxSpy.count, 1);

  captureDebugLog();
  history.setClipboardItems({text("x")}, QStringLiteral("first-reason"));
  history.setClipboardItems({text("x"), text("y")});
  TestEnvironment::processEvents();
  EXPECT_TRUE(debugLogContains(QStringLiteral("mutated reason=first-reason oldCount=0 newCount=1")));
  EXPECT_TRUE(debugLogContains(QStringLiteral("mutated reason=unknown oldCount=1 newCount=2")));

  // While the list is replaced in bulk the displayed list is left to the caller.
  history.setClipboardItemsKeepingDisplay({text("z")});
  EXPECT_EQ(history.displayItems().size(), 2);
}

TEST_F(HistoryTest, PasteRequestsAreDebouncedFromTheLastOneLetThrough) {
  ClipboardManager& history = makeManager();
  const QDateTime start = QDateTime::currentDateTime();
  EXPECT_TRUE(history.paste().shouldDebouncePaste(start));
  EXPECT_FALSE(history.paste().shouldDebouncePaste(start.addMSecs(200)));
  EXPECT_TRUE(history.paste().shouldDebouncePaste(start.addMSecs(350)));
}

TEST_F(HistoryTest, CurrentSequentialItemIsClampedAndOnlyInSequentialMode) {
  ClipboardManager& history = makeManager();
  history.setClipboardItems({text("a"), text("b", 1)});
  EXPECT_EQ(history.paste().currentSequentialItem(), nullptr);
  history.setPasteModeValue(ClipboardManager::PasteMode::sequential);
  history.setSequentialPasteIndex(7);
  EXPECT_EQ(history.paste().currentSequentialItem()->content(), QStringLiteral("b"));
  history.setSequentialPasteIndex(-3);
  EXPECT_EQ(history.paste().currentSequentialItem()->content(), QStringLiteral("a"));
}

TEST_F(HistoryTest, IgnoredApps) {
  ClipboardManager& history = makeManager();
  history.updateIgnoredApps({"a", "a", "b"}, {}, {"c"});
  EXPECT_EQ(history.captureState().ignoredCopiesBundleIdentifiers, QSet<QString>({"a", "b"}));
  EXPECT_EQ(history.captureState().ignoredPreviewBundleIdentifiers, QSet<QString>({"c"}));
}

TEST_F(HistoryTest, AStoreFoundDamagedAfterTheLoadIsFollowedByTheHistory) {
  // A store whose link preview table has a garbled page: the history reads from it, the check of
  // every page that follows the load does not.
  ASSERT_TRUE(loadStack());
  std::vector<StoredClipboardItem> rows;
  for (int i = 0; i < 20; ++i) rows.push_back(row(QStringLiteral("read at the start %1").arg(i), 100 + i));
  insertRows(rows);
  for (int i = 0; i < 40; ++i) {
    StoredLinkPreview preview;
    preview.canonicalURL = QStringLiteral("https://example.org/%1").arg(i);
    preview.summary = QStringLiteral("summary ").repeated(40);
    stack->mainConnection().insert(preview);
  }
  ASSERT_TRUE(stack->mainConnection().save());
  stack.reset();
  {
    SqliteDatabase db;
    ASSERT_TRUE(db.open(QDir(productFolder()).filePath(QStringLiteral("ClipboardModel.sqlite")),
                        false));
    const qint64 root =
        db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'LinkPreview'"))
            .toLongLong();
    const qint64 pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    db.close();
    ASSERT_GT(root, 1);
    QFile file(QDir(productFolder()).filePath(QStringLiteral("ClipboardModel.sqlite")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek((root - 1) * pageSize));
    file.write(QByteArray(int(pageSize), '\x5a'));
  }

  HistoryStoreOptions options;
  options.integrityCheckDelayMs = 3600 * 1000;  // the test starts the check itself
  makeStack(options);
  ASSERT_TRUE(loadStack());
  ClipboardManager& history = makeManager();
  ASSERT_EQ(history.clipboardItems().size(), 20);
  history.addClipboardItem(text(QStringLiteral("copied before the check"), 2));
  settle();
  std::optional<bool> intact;
  QObject::connect(stack.get(), &HistoryStore::storeIntegrityChecked,
                   [&](bool result) { intact = result; });
  stack->checkStoreIntegrity();
  // Saved into the damaged file or still waiting when it is replaced: either way it stays.
  history.addClipboardItem(text(QStringLiteral("copied during the check"), 1));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return intact.has_value(); }));
  ASSERT_FALSE(*intact);
  settle();

  // The items read from the damaged file are in the file kept aside, not in the store: the
  // history shows what the store holds.
  const QStringList expected({"copied during the check", "copied before the check"});
  EXPECT_EQ(contents(history.clipboardItems()), expected);
  EXPECT_EQ(contents(history.displayItems()), expected);
  QStringList stored;
  for (const StoredClipboardItem& item : storedRows()) stored.append(item.content.value_or(QString()));
  EXPECT_EQ(stored, expected);

  // Copies go on being kept, and the next start reads the same history.
  history.addClipboardItem(text(QStringLiteral("copied after the check")));
  settle();
  manager.reset();
  stack.reset();
  HistoryStore::setShared(nullptr);
  makeStack(options);
  ASSERT_TRUE(loadStack());
  EXPECT_EQ(contents(makeManager().clipboardItems()),
            QStringList({"copied after the check", "copied during the check",
                         "copied before the check"}));
}

// ---- the load on a thread of its own
// ----------------------------------------------------------------

class BackgroundLoadTest : public HistoryTest {
 protected:
  static std::vector<StoredClipboardItem> fillerRows(int count, qint64 firstSecondsAgo) {
    std::vector<StoredClipboardItem> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
      rows.push_back(row(QStringLiteral("stored %1").arg(i), firstSecondsAgo + i));
    return rows;
  }

  static bool goneFromStore(const std::optional<StoredClipboardItem>& row) {
    return !row || row->isLocallyDeleted;
  }
};

TEST_F(BackgroundLoadTest, CopiesDuringABackgroundLoadAreSavedAtOnceAndMergedWithTheStoredItems) {
  ASSERT_TRUE(loadStack());
  // Several read turns, so that the history is handed over in more than one step.
  const int filler = 9000;
  StoredClipboardItem repeated = row("repeated", 300);
  StoredClipboardItem pinnedRepeated = row("pinned repeated", 500, true);
  StoredClipboardItem pinnedOther = row("pinned other", 400, true);
  std::vector<StoredClipboardItem> rows = fillerRows(filler, 1000);
  rows.insert(rows.end(), {repeated, pinnedRepeated, pinnedOther});
  insertRows(rows);
  defaults->set(QStringLiteral("maxClipboardItems"), qint64(100000));

  managerServices.loadInBackground = true;
  ClipboardManager& history = makeManager();
  // Nothing of the load has reached the main thread yet: the copies land in a history that
  // still lacks the stored items.
  ASSERT_TRUE(history.isLoadingFromStorage());
  QList<QUuid> copyIds;
  for (const char* text : {"new copy", "repeated", "pinned repeated"}) {
    clock.advance(1000);
    const ClipboardItemPtr copy = ClipboardItem::initWithText({}, QString::fromUtf8(text));
    copyIds.append(copy->id());
    history.addClipboardItem(copy);
  }
  history.saves().waitForPendingSaves();
  ASSERT_TRUE(history.isLoadingFromStorage());
  for (const QUuid& id : copyIds) EXPECT_EQ(rowCount(id), 1) << "saved while the load runs";

  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }));
  settle();
  const ClipboardItemList& items = history.clipboardItems();
  ASSERT_EQ(items.size(), filler + 4);
  // Pinned first; the repeated copies are the stored items, re-dated, each once.
  QStringList expected = {"pinned repeated", "pinned other", "repeated", "new copy"};
  for (int i = 0; i < filler; ++i) expected.append(QStringLiteral("stored %1").arg(i));
  EXPECT_EQ(contents(items), expected);
  EXPECT_EQ(items.at(0)->id(), *pinnedRepeated.id);
  EXPECT_TRUE(items.at(0)->isPinned());
  EXPECT_EQ(items.at(2)->id(), *repeated.id);
  EXPECT_EQ(items.at(3)->id(), copyIds.at(0));
  EXPECT_LE(std::abs(storedRow(*repeated.id)->date->msecsTo(items.at(2)->date())), 1);
  EXPECT_TRUE(storedRow(*pinnedRepeated.id)->isPinned);
  EXPECT_FALSE(goneFromStore(storedRow(copyIds.at(0))));
  EXPECT_TRUE(goneFromStore(storedRow(copyIds.at(1))));
  EXPECT_TRUE(goneFromStore(storedRow(copyIds.at(2))));
  // The search finds what the load handed over.
  history.search().updateDisplayItems(QStringLiteral("stored 8999"), false);
  EXPECT_EQ(contents(history.displayItems()), QStringList({"stored 8999"}));
}

TEST_F(BackgroundLoadTest, ThePagesTheMainConnectionCachedForTheLoadAreLetGoOnceItEnds) {
  ASSERT_TRUE(loadStack());
  std::vector<StoredClipboardItem> rows = fillerRows(9000, 1000);
  for (int i = 0; i < 40; ++i)
    rows.push_back(row(QStringLiteral("pinned %1 ").arg(i).repeated(60), 20000 + i, true));
  insertRows(rows);
  defaults->set(QStringLiteral("maxClipboardItems"), qint64(100000));
  SqliteDatabase* db = stack->mainConnection().database();
  ASSERT_NE(db, nullptr);

  managerServices.loadInBackground = true;
  ClipboardManager& history = makeManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }));
  settle();
  ASSERT_EQ(history.clipboardItems().size(), 9040);
  // The stored rows the test wrote and the load read fill the connection's cache (2 MB).
  const qint64 cachedAfterLoad = db->cachedBytes();
  ASSERT_GT(cachedAfterLoad, SqliteDatabase::kKeptCacheBytes / 2);

  clock.advance(1000);
  settle();
  EXPECT_LT(db->cachedBytes(), 64 * 1024) << "cached after the load: " << cachedAfterLoad;
}

// The list's first screenful is the top of the pinned section: it comes in a hand-over of its
// own, a few hundred rows, not once thousands of pinned rows are read and made into items.
TEST_F(BackgroundLoadTest, TheFirstHandOverOfALongPinnedSectionIsAScreenfulInOrder) {
  ASSERT_TRUE(loadStack());
  constexpr int kPinned = 3000;
  std::vector<StoredClipboardItem> rows = fillerRows(2000, 100000);
  for (int i = 0; i < kPinned; ++i) rows.push_back(row(QStringLiteral("pinned %1").arg(i), 10 + i, true));
  insertRows(rows);
  defaults->set(QStringLiteral("maxClipboardItems"), qint64(100000));
  managerServices.loadInBackground = true;
  ClipboardManager& history = makeManager();
  std::vector<qsizetype> sizes;
  QObject::connect(&history, &ClipboardManager::clipboardItemsChanged, &history, [&] {
    if (sizes.empty() || sizes.back() != history.clipboardItems().size())
      sizes.push_back(history.clipboardItems().size());
  });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }, 60000));
  ASSERT_FALSE(sizes.empty());
  EXPECT_GT(sizes.front(), 0);
  EXPECT_LE(sizes.front(), 256);
  // Everything comes, pinned first, each part newest first.
  const ClipboardItemList& items = history.clipboardItems();
  ASSERT_EQ(items.size(), kPinned + 2000);
  for (int i = 0; i < kPinned; ++i) {
    ASSERT_TRUE(items.at(i)->isPinned()) << i;
    ASSERT_EQ(items.at(i)->content(), QStringLiteral("pinned %1").arg(i)) << i;
  }
  for (int i = 0; i < 2000; ++i)
    ASSERT_EQ(items.at(kPinned + i)->content(), QStringLiteral("stored %1").arg(i)) << i;
}

TEST_F(BackgroundLoadTest, ALongHistoryReadInStretchesOfItsDatesComesWholeEachRowOnce) {
  ASSERT_TRUE(loadStack());
  // Long enough for the unpinned rows to be read in several stretches of their dates. Runs of
  // 50 rows share a date, so that whichever dates split the stretches, some rows of the same
  // date lie on both sides of the split's offset; pinned rows all over; a few rows without a
  // date (the oldest in the store's order) and long texts.
  constexpr int kRows = 30000;
  std::vector<StoredClipboardItem> rows;
  rows.reserve(kRows);
  for (int i = 0; i < kRows; ++i) {
    const QString content = i % 1000 == 3 ? QString(2000, u'x') + QString::number(i)
                                          : QStringLiteral("stored %1").arg(i);
    rows.push_back(row(content, 100 + i / 50, i % 97 == 5));
    if (i % 10000 == 7) rows.back().date = std::nullopt;
  }
  insertRows(rows);
  defaults->set(QStringLiteral("maxClipboardItems"), qint64(100000));
  managerServices.loadInBackground = true;
  ClipboardManager& history = makeManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }, 60000));

  const ClipboardItemList& items = history.clipboardItems();
  ASSERT_EQ(items.size(), kRows);
  QHash<QUuid, int> seen;
  for (const ClipboardItemPtr& item : items) ++seen[item->id()];
  for (const StoredClipboardItem& stored : rows) EXPECT_EQ(seen.value(*stored.id), 1);
  // Pinned first, each part newest first.
  qsizetype pinned = 0;
  while (pinned < items.size() && items.at(pinned)->isPinned()) ++pinned;
  EXPECT_EQ(pinned, std::count_if(rows.begin(), rows.end(),
                                  [](const StoredClipboardItem& stored) { return stored.isPinned; }));
  for (qsizetype i = 1; i < items.size(); ++i) {
    if (i == pinned) continue;
    ASSERT_GE(items.at(i - 1)->date(), items.at(i)->date()) << i;
  }
  for (qsizetype i = pinned; i < items.size(); ++i) ASSERT_FALSE(items.at(i)->isPinned()) << i;
  // Unsearched, the shown list is the history's own, not a copy of it.
  EXPECT_EQ(history.displayItems().constData(), items.constData());
  // A long text of an older stretch is found by a word beyond its display part.
  history.search().updateDisplayItems(QStringLiteral("x29003"), false);
  ASSERT_EQ(history.displayItems().size(), 1);
  EXPECT_EQ(history.displayItems().at(0)->id(), *rows[29003].id);
  history.search().updateDisplayItems(QString(), false);
  EXPECT_EQ(history.displayItems().constData(), items.constData());
}

#if defined(__GLIBC__)
namespace {
// Whether the allocator's block starting at `block` belongs to the main thread's heap: the
// size word before a block of any other heap carries a flag saying so.
bool inMainHeap(const void* block) {
  return (static_cast<const std::size_t*>(block)[-1] & 4) == 0;
}
}  // namespace

// The load reads on threads of their own; the values of the items it hands over are copied into
// the main thread's heap as the history takes them, so that the readers' heaps, which held the
// rows as read, empty once the load is over. Nothing of the items changes on the way.
TEST_F(BackgroundLoadTest, TheItemsOfALoadKeepEveryValueInTheMainHeap) {
  ASSERT_TRUE(loadStack());
  std::vector<StoredClipboardItem> rows = fillerRows(9000, 1000);
  StoredClipboardItem rich = row(QStringLiteral("Grüße ✓ from a rich row"), 200, true);
  rich.sourceDevice = QStringLiteral("laptop-3");
  rich.sourceAppIconData = QByteArray("\x89PNG not really an icon", 24);
  rich.sourceURL = QStringLiteral("https://example.org/a%20page?q=1#part");
  rich.categoryId = QUuid::createUuid();
  StoredClipboardItem file = row(QString(), 300);
  file.content = std::nullopt;
  file.fileURLStrings = QStringList{QStringLiteral("file:///tmp/some%20folder/first.txt"),
                                    QStringLiteral("file:///tmp/second.txt")};
  StoredClipboardItem oneFile = row(QString(), 400);
  oneFile.content = std::nullopt;
  oneFile.fileURLStrings = QStringList{QStringLiteral("file:///tmp/only%20one.txt")};
  rows.insert(rows.end(), {rich, file, oneFile});
  insertRows(rows);
  defaults->set(QStringLiteral("maxClipboardItems"), qint64(100000));

  managerServices.loadInBackground = true;
  ClipboardManager& history = makeManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }));
  settle();
  ASSERT_EQ(history.clipboardItems().size(), 9003);

  const auto itemWithId = [&](const QUuid& id) {
    const int at = history.indexOfItem(id);
    return at < 0 ? ClipboardItemPtr() : history.clipboardItems().at(at);
  };
  const ClipboardItemPtr richItem = itemWithId(*rich.id);
  ASSERT_TRUE(richItem);
  EXPECT_EQ(richItem->content(), rich.content);
  EXPECT_EQ(richItem->sourceDevice(), rich.sourceDevice);
  EXPECT_EQ(richItem->sourceAppIconData(), rich.sourceAppIconData);
  EXPECT_EQ(richItem->sourceURL(), QUrl(*rich.sourceURL));
  EXPECT_EQ(richItem->categoryId(), rich.categoryId);
  EXPECT_TRUE(richItem->isPinned());
  const ClipboardItemPtr fileItem = itemWithId(*file.id);
  ASSERT_TRUE(fileItem);
  ASSERT_TRUE(fileItem->fileURLs());
  EXPECT_EQ(*fileItem->fileURLs(), QList<QUrl>({QUrl(file.fileURLStrings->at(0)),
                                                QUrl(file.fileURLStrings->at(1))}));
  const ClipboardItemPtr oneFileItem = itemWithId(*oneFile.id);
  ASSERT_TRUE(oneFileItem);
  EXPECT_EQ(oneFileItem->fileURL(), QUrl(oneFile.fileURLStrings->at(0)));

  // The short texts, held one byte a character; a few blocks the main thread freed just before
  // (kept aside by the allocator for the next block of their size) may still lie elsewhere.
  int texts = 0, inMain = 0;
  for (const ClipboardItemPtr& item : history.clipboardItems()) {
    QByteArray& bytes = const_cast<QByteArray&>(item->fields().held.latin1());
    if (!bytes.data_ptr().d_ptr()) continue;
    ++texts;
    inMain += inMainHeap(bytes.data_ptr().d_ptr());
  }
  EXPECT_EQ(texts, 9000);
  EXPECT_GE(inMain, texts * 99 / 100);
  // The rarer values too, each in a block of its own. Either of the two may be one of the blocks
  // the main thread freed just before (as above); values left in a reader's heap fail both.
  QString device = *richItem->sourceDevice();
  const int rareInMain =
      int(inMainHeap(&richItem->sourceDevice())) + int(inMainHeap(device.data_ptr().d_ptr()));
  EXPECT_GE(rareInMain, 1);
}
#endif

// Two rows whose identifiers are one written in two ways (another writer's upper case) are
// one item, also when two reading threads read them.
TEST_F(BackgroundLoadTest, RowsOfOneIdentifierReadInTwoStretchesComeOnce) {
  ASSERT_TRUE(loadStack());
  constexpr int kRows = 6000;
  const std::vector<StoredClipboardItem> rows = fillerRows(kRows, 100);
  insertRows(rows);
  const QUuid repeated = *rows[10].id;
  ASSERT_TRUE(execOnStore(QStringLiteral("UPDATE ClipboardItem SET id = '%1' WHERE id = '%2'")
                              .arg(repeated.toString(QUuid::WithoutBraces).toUpper(),
                                   rows[5000].id->toString(QUuid::WithoutBraces))));
  defaults->set(QStringLiteral("maxClipboardItems"), qint64(100000));
  managerServices.loadInBackground = true;
  ClipboardManager& history = makeManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }, 60000));

  const ClipboardItemList& items = history.clipboardItems();
  EXPECT_EQ(items.size(), kRows - 1);
  EXPECT_EQ(std::count_if(items.begin(), items.end(),
                          [&](const ClipboardItemPtr& item) { return item->id() == repeated; }),
            1);
}

// The main thread looks a hand-over's rows up in the history (a set of every identifier in it)
// only when one of them repeats a row handed over before: a history that holds nothing but the
// load's rows, all different, is never looked through. A repeat is still taken once.
TEST_F(BackgroundLoadTest, OnlyHandOversThatRepeatAnEarlierRowAreLookedUpInTheHistory) {
  for (const bool repeat : {false, true}) {
    SCOPED_TRACE(repeat ? "a repeated identifier" : "all identifiers differ");
    manager.reset();
    if (!stack) {
      ASSERT_TRUE(loadStack());
    }
    ASSERT_TRUE(execOnStore(QStringLiteral("DELETE FROM ClipboardItem")));
    constexpr int kRows = 6000;
    std::vector<StoredClipboardItem> rows = fillerRows(kRows, 100);
    for (int i = 0; i < 300; ++i) rows.push_back(row(QStringLiteral("pinned %1").arg(i), 10 + i, true));
    insertRows(rows);
    if (repeat) {
      ASSERT_TRUE(execOnStore(QStringLiteral("UPDATE ClipboardItem SET id = '%1' WHERE id = '%2'")
                                  .arg(rows[10].id->toString(QUuid::WithoutBraces).toUpper(),
                                       rows[5000].id->toString(QUuid::WithoutBraces))));
    }
    defaults->set(QStringLiteral("maxClipboardItems"), qint64(100000));
    managerServices.loadInBackground = true;
    DebugLogCapture::shared().clearEntries();
    captureDebugLog();
    ClipboardManager& history = makeManager();
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }, 60000));
    int handOvers = 0, lookedUp = 0;
    for (const DebugLogEntry& entry : DebugLogCapture::shared().entries()) {
      if (!entry.message.startsWith(QStringLiteral("[LOAD] Took "))) continue;
      ++handOvers;
      if (entry.message.contains(QStringLiteral("looked up in the history"))) ++lookedUp;
    }
    DebugLogCapture::shared().stopCapturing();
    DebugLogCapture::shared().clearEntries();
    EXPECT_GE(handOvers, 3);
    if (repeat) {
      EXPECT_GE(lookedUp, 1);
    } else {
      EXPECT_EQ(lookedUp, 0);
    }
    EXPECT_EQ(history.clipboardItems().size(), qsizetype(rows.size()) - (repeat ? 1 : 0));
    QSet<QUuid> ids;
    for (const ClipboardItemPtr& item : history.clipboardItems()) ids.insert(item->id());
    EXPECT_EQ(ids.size(), history.clipboardItems().size());
  }
}

// A reload from the store while the load runs reads rows the load hands over later: each row
// is in the history once, whichever read brought it first.
TEST_F(BackgroundLoadTest, AReloadDuringABackgroundLoadLeavesEachRowOnce) {
  ASSERT_TRUE(loadStack());
  std::vector<StoredClipboardItem> rows = fillerRows(9000, 100);
  rows.push_back(row("pinned", 50, true));
  insertRows(rows);
  defaults->set(QStringLiteral("maxClipboardItems"), qint64(100000));
  managerServices.loadInBackground = true;
  ClipboardManager& history = makeManager();
  ASSERT_TRUE(history.isLoadingFromStorage());
  history.loader().refreshFromStorage();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }));
  settle();
  const ClipboardItemList& items = history.clipboardItems();
  QHash<QUuid, int> seen;
  for (const ClipboardItemPtr& item : items) ++seen[item->id()];
  EXPECT_EQ(items.size(), qsizetype(rows.size()));
  for (const StoredClipboardItem& stored : rows) EXPECT_EQ(seen.value(*stored.id), 1);
  EXPECT_EQ(contents({items.first()}), QStringList({"pinned"}));
}

TEST_F(BackgroundLoadTest, AClearDuringABackgroundLoadAlsoTakesTheRowsNotHandedOverYet) {
  ASSERT_TRUE(loadStack());
  std::vector<StoredClipboardItem> rows = fillerRows(6000, 100);
  rows.push_back(row("pinned", 50, true));
  insertRows(rows);
  managerServices.loadInBackground = true;
  ClipboardManager& history = makeManager();
  ASSERT_TRUE(history.isLoadingFromStorage());
  const auto live = [&] {
    int count = 0;
    for (const StoredClipboardItem& stored : storedRows())
      if (!stored.isLocallyDeleted) ++count;
    return count;
  };
  // "Cleared" only once the rows the load had yet to hand over are gone from the store too.
  std::optional<int> liveAtAnswer;
  history.clearHistory(false, std::nullopt,
                       [&](ClipboardManager::EraseResult) { liveAtAnswer = live(); });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return liveAtAnswer.has_value(); }));
  EXPECT_EQ(*liveAtAnswer, 1);
  settle();
  EXPECT_EQ(contents(history.clipboardItems()), QStringList({"pinned"}));
  EXPECT_EQ(live(), 1);
}

// A clear during a background load that the store refuses leaves every row, also those read
// after the clear: they come into the list (they used to be erased again on their own, refused,
// and left out of the list while their rows stayed).
TEST_F(BackgroundLoadTest, AClearDuringABackgroundLoadThatTheStoreRefusesLeavesEveryRowInTheList) {
  ASSERT_TRUE(loadStack());
  std::vector<StoredClipboardItem> rows = fillerRows(6000, 100);
  rows.push_back(row("pinned", 50, true));
  insertRows(rows);
  ASSERT_TRUE(execOnStore(QStringLiteral(
      "CREATE TRIGGER refuse_delete BEFORE DELETE ON ClipboardItem BEGIN SELECT "
      "RAISE(ABORT, 'the disk refused it'); END;")));
  defaults->set(QStringLiteral("maxClipboardItems"), qint64(100000));
  managerServices.loadInBackground = true;
  ClipboardManager& history = makeManager();
  ASSERT_TRUE(history.isLoadingFromStorage());
  std::optional<ClipboardManager::EraseResult> answer;
  history.clearHistory(false, std::nullopt,
                       [&](ClipboardManager::EraseResult result) { answer = result; });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage() && answer; }));
  settle();
  EXPECT_EQ(*answer, ClipboardManager::EraseResult::kept);
  QSet<QUuid> listed;
  for (const ClipboardItemPtr& item : history.clipboardItems()) listed.insert(item->id());
  EXPECT_EQ(listed.size(), qsizetype(rows.size()));
  for (const StoredClipboardItem& stored : rows) EXPECT_TRUE(listed.contains(*stored.id));
  int live = 0;
  for (const StoredClipboardItem& stored : storedRows())
    if (!stored.isLocallyDeleted) ++live;
  EXPECT_EQ(live, int(rows.size()));
}

TEST_F(BackgroundLoadTest, AManagerGoneDuringItsBackgroundLoadStopsTheRead) {
  ASSERT_TRUE(loadStack());
  insertRows(fillerRows(9000, 100));
  managerServices.loadInBackground = true;
  makeManager();
  manager.reset();
  TestEnvironment::processEvents();
  // The next start reads the whole history.
  ClipboardManager& next = makeManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !next.isLoadingFromStorage(); }));
  EXPECT_EQ(next.clipboardItems().size(), 9000);
}

// A clear made during a long load, and the manager gone before the load ended (Clear History runs
// at quit and at logout too): the rows the load had not handed over that the clear takes by its
// own rule are gone from the store before the manager is, and the clear answers with what became
// of them; a store that refuses the clear keeps every row and the clear says so.
TEST_F(BackgroundLoadTest, AClearDuringALoadStoppedByTheManagersEndStillErasesItsRowsAndAnswers) {
  struct Case {
    const char* what;
    bool quitting;
    bool refused;
  };
  for (const Case& c : {Case{"manager gone", false, false}, Case{"at quit", true, false},
                        Case{"at quit, refused", true, true}}) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(loadStack());
    std::vector<StoredClipboardItem> rows = fillerRows(6000, 7200);
    rows.push_back(row("pinned", 9000, true));
    rows.push_back(row("recent", 60));
    insertRows(rows);
    if (c.refused) {
      ASSERT_TRUE(execOnStore(QStringLiteral(
          "CREATE TRIGGER refuse_delete BEFORE DELETE ON ClipboardItem BEGIN SELECT "
          "RAISE(ABORT, 'the disk refused it'); END;")));
    }
    defaults->set(QStringLiteral("maxClipboardItems"), qint64(100000));
    managerServices.loadInBackground = true;
    ClipboardManager& history = makeManager();
    ASSERT_TRUE(history.isLoadingFromStorage());
    if (c.quitting) history.prepareForTermination();
    std::optional<ClipboardManager::EraseResult> answer;
    history.clearHistory(false, QDateTime::currentDateTimeUtc().addSecs(-3600),
                         [&](ClipboardManager::EraseResult result) { answer = result; });
    ASSERT_TRUE(history.isLoadingFromStorage());
    manager.reset();
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return answer.has_value(); }));
    QStringList live;
    for (const StoredClipboardItem& stored : storedRows())
      if (!stored.isLocallyDeleted) live.append(stored.content.value_or(QString()));
    if (c.refused) {
      EXPECT_EQ(*answer, ClipboardManager::EraseResult::kept);
      EXPECT_EQ(live.size(), qsizetype(rows.size()));
    } else {
      EXPECT_NE(*answer, ClipboardManager::EraseResult::kept);
      EXPECT_NE(*answer, ClipboardManager::EraseResult::waiting);
      live.sort();
      EXPECT_EQ(live, QStringList({"pinned", "recent"}));
    }
    // The next case starts from an empty store.
    stack.reset();
    HistoryStore::setShared(nullptr);
    const QDir folder(productFolder());
    for (const QString& name :
         folder.entryList({QStringLiteral("ClipboardModel.sqlite*")}, QDir::Files))
      QFile::remove(folder.filePath(name));
  }
}

// ---- the load begun ahead of the history ----------------------------------------------------

class ReadAheadTest : public BackgroundLoadTest {
 protected:
  static QString storeFile() {
    return QDir(productFolder()).filePath(QStringLiteral("ClipboardModel.sqlite"));
  }

  // Leaves `rows` in the store file and closes it, as a quit does; the next start follows.
  void storeAndQuit(const std::vector<StoredClipboardItem>& rows) {
    ASSERT_TRUE(loadStack());
    insertRows(rows);
    stack.reset();
    HistoryStore::setShared(nullptr);
  }

  static QStringList contentsOf(const std::vector<StoredClipboardItem>& rows) {
    QStringList texts;
    for (const StoredClipboardItem& stored : rows) texts.append(*stored.content);
    return texts;
  }
};

TEST_F(ReadAheadTest, AHistoryReadBeforeAnyStackExistsIsTakenWholeInOrder) {
  // Several stretches and a pinned section.
  std::vector<StoredClipboardItem> rows = fillerRows(6000, 100);
  rows.push_back(row("pinned", 50, true));
  storeAndQuit(rows);

  // As the program starts: the read begins before the stack is made.
  HistoryLoader::readStoredHistoryAhead(storeFile());
  makeStack();
  ASSERT_TRUE(loadStack());
  managerServices.loadInBackground = true;
  ClipboardManager& history = makeManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }, 60000));

  QStringList expected = {"pinned"};
  for (int i = 0; i < 6000; ++i) expected.append(QStringLiteral("stored %1").arg(i));
  EXPECT_EQ(contents(history.clipboardItems()), expected);
  // A copy after the load is taken as at any other start.
  history.addClipboardItem(ClipboardItem::initWithText({}, QStringLiteral("after the load")));
  EXPECT_EQ(history.clipboardItems().at(1)->content(), QStringLiteral("after the load"));
}

TEST_F(ReadAheadTest, AStoreFileReplacedBeforeTheStoreOpensIsReadAgain) {
  storeAndQuit(fillerRows(3000, 100));

  makeStack();
  HistoryLoader::readStoredHistoryAhead(storeFile());
  // Before the stack opens it, the file is moved aside and another takes its place (as a move
  // of the sandbox's history into place does).
  for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
    if (QFile::exists(storeFile() + suffix)) {
      ASSERT_TRUE(
          QFile::rename(storeFile() + suffix, storeFile() + suffix + QStringLiteral(".aside")));
    }
  ASSERT_TRUE(loadStack());
  insertRows({row("in the new file", 10)});
  managerServices.loadInBackground = true;
  ClipboardManager& history = makeManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }, 60000));
  EXPECT_EQ(contents(history.clipboardItems()), QStringList({"in the new file"}));
  for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
    QFile::remove(storeFile() + suffix + QStringLiteral(".aside"));
}

TEST_F(ReadAheadTest, AReadNoHistoryTookIsStoppedAndTheNextStartReadsAnew) {
  storeAndQuit(fillerRows(9000, 100));
  makeStack();
  HistoryLoader::readStoredHistoryAhead(storeFile());
  HistoryLoader::dropStoredHistoryReadAhead();
  HistoryLoader::dropStoredHistoryReadAhead();  // nothing left to stop

  ASSERT_TRUE(loadStack());
  insertRows({row("written after the read", 10)});
  managerServices.loadInBackground = true;
  ClipboardManager& history = makeManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }, 60000));
  EXPECT_EQ(history.clipboardItems().size(), 9001);
  EXPECT_EQ(history.clipboardItems().at(0)->content(), QStringLiteral("written after the read"));
}

TEST_F(ReadAheadTest, NothingIsReadAheadOfAFileTheStackWouldMigrateOrRewrite) {
  storeAndQuit({row("kept", 10)});
  struct Case {
    const char* name;
    QString sql;
  };
  EXPECT_NE(HistoryStore::openAsItIs(storeFile()), nullptr);
  for (const Case& c : {Case{"an older schema", QStringLiteral("PRAGMA user_version = 8")},
                        Case{"a schema of a newer build", QStringLiteral("PRAGMA user_version = 99")},
                        Case{"no incremental vacuum yet",
                             QStringLiteral("PRAGMA auto_vacuum = NONE; VACUUM")}}) {
    SqliteDatabase db;
    ASSERT_TRUE(db.open(storeFile(), false));
    const int version = db.userVersion();
    ASSERT_TRUE(db.exec(c.sql)) << c.name;
    EXPECT_EQ(HistoryStore::openAsItIs(storeFile()), nullptr) << c.name;
    db.setUserVersion(version);
    db.exec(QStringLiteral("PRAGMA auto_vacuum = INCREMENTAL; VACUUM"));
  }
  EXPECT_EQ(HistoryStore::openAsItIs(storeFile() + QStringLiteral(".missing")), nullptr);
  EXPECT_NE(HistoryStore::openAsItIs(storeFile()), nullptr);
}

TEST_F(ReadAheadTest, AHistoryReadWholeBeforeTheHistoryIsMadeIsInWhenItsConstructorReturns) {
  storeAndQuit(fillerRows(200, 100));
  makeStack();
  HistoryLoader::readStoredHistoryAhead(storeFile());
  ASSERT_TRUE(loadStack());
  // meanwhile: the read ahead of two hundred rows ends on its own thread long before this; it
  // shows nothing until a history takes it
  QThread::msleep(1500);
  managerServices.loadInBackground = true;
  ClipboardManager& history = makeManager();
  EXPECT_FALSE(history.isLoadingFromStorage());
  EXPECT_EQ(history.clipboardItems().size(), 200);
  EXPECT_EQ(history.displayItems().size(), 200);
}

TEST_F(ReadAheadTest, AStoreOfAnOlderSchemaIsReadOnceTheStackHasMigratedIt) {
  storeAndQuit({row("older", 20), row("newer", 10)});
  {
    SqliteDatabase db;
    ASSERT_TRUE(db.open(storeFile(), false));
    ASSERT_TRUE(db.setUserVersion(StoreSchema::kCurrentVersion - 1));
  }
  makeStack();
  HistoryLoader::readStoredHistoryAhead(storeFile());
  ASSERT_TRUE(loadStack());
  managerServices.loadInBackground = true;
  ClipboardManager& history = makeManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }));
  EXPECT_EQ(contents(history.clipboardItems()), QStringList({"newer", "older"}));
  SqliteDatabase db;
  ASSERT_TRUE(db.open(storeFile(), false));
  EXPECT_EQ(db.userVersion(), StoreSchema::kCurrentVersion);
}
