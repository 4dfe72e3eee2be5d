// SPDX-License-Identifier: GPL-3.0-or-later
// Every way an item leaves the history goes through the one erase: over a real store file, what
// the user erased is in no file of the program's folder afterwards.
#include <QDir>
#include <QDirIterator>
#include <functional>

#include "Base/TemporaryFileArea.h"
#include "History/HistoryEditing.h"
#include "History/HistoryErase.h"
#include "Store/StoreConnection.h"
#include "Support/ClipboardManagerTestSupport.h"

namespace {

struct EraseKind {
  const char* name;
  // Takes `gone` out of the history the way a user does it; `kept` (pinned) stays.
  std::function<void(ClipboardManager&, const ClipboardItemPtr& gone)> erase;
};

const std::vector<EraseKind>& eraseKinds() {
  static const std::vector<EraseKind> kinds = {
      {"delete", [](ClipboardManager& history, const ClipboardItemPtr& gone) {
         history.editing().deleteItem(gone->id());
       }},
      {"clear", [](ClipboardManager& history, const ClipboardItemPtr&) {
         history.clearHistory(false, std::nullopt);
       }},
      {"trim", [](ClipboardManager& history, const ClipboardItemPtr&) {
         // The pinned item stays; the unpinned one is past a limit of one.
         history.setMaxItems(1);
         history.trimHistory();
       }},
      // Deleted first; the trash is emptied once showing it there fetched the preview again.
      {"trash", [](ClipboardManager& history, const ClipboardItemPtr&) {
         history.editing().emptyUndoStack();
       }},
  };
  return kinds;
}

class EraseTest : public HistoryTest, public ::testing::WithParamInterface<size_t> {
 protected:
  static StoredLinkPreview preview(const QString& url, const QString& title) {
    StoredLinkPreview row;
    row.canonicalURL = url;
    row.originalURL = url;
    row.title = title;
    row.fetchedAt = QDateTime::currentDateTimeUtc();
    return row;
  }

  // Every file of the program's data folder (the store, its log, the recovery file...) that
  // holds `marker`.
  static QStringList filesHolding(const QByteArray& marker) {
    QStringList holding;
    QDirIterator files(productFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString path = files.next();
      if (fileBytes(path).contains(marker)) holding.append(QFileInfo(path).fileName());
    }
    return holding;
  }

  qint64 logSize() const {
    return QFileInfo(stack->currentStoreURL().value_or(QString()) + QStringLiteral("-wal")).size();
  }
};

}  // namespace

TEST_P(EraseTest, TheItemItsLinkAndItsPreviewAreInNoFileAfterwards) {
  const EraseKind& kind = eraseKinds().at(GetParam());
  ASSERT_TRUE(loadStack());
  ClipboardManager& history = makeManager();
  QStringList removedImages;
  history.services().removeLinkPreviewImage = [&](const QString& key) {
    removedImages.append(key);
  };
  std::optional<QStringList> keptImages;
  history.services().keepOnlyLinkPreviewImages = [&](const QStringList& keys) { keptImages = keys; };
  const QString goneLink = QStringLiteral("https://erased.example/path?token=ERASED-TOKEN-") +
                           QString::fromLatin1(kind.name);
  const QString keptLink = QStringLiteral("https://kept.example/page");
  ClipboardItemPtr gone = text(goneLink, 10);
  gone->setLinkPreviewCanonicalURL(goneLink);
  ClipboardItemPtr kept = text(keptLink, 20, true);
  kept->setLinkPreviewCanonicalURL(keptLink);
  history.addClipboardItem(kept);
  history.addClipboardItem(gone);
  StoreConnection& view = stack->mainConnection();
  view.insert(preview(goneLink, QStringLiteral("ERASED-TITLE")));
  view.insert(preview(keptLink, QStringLiteral("KEPT-TITLE")));
  ASSERT_TRUE(view.save());
  settle();
  ASSERT_TRUE(storedRow(gone->id()));
  const QByteArray token = goneLink.mid(goneLink.indexOf(QLatin1String("ERASED-TOKEN"))).toUtf8();
  ASSERT_FALSE(filesHolding(token).isEmpty());

  if (std::string(kind.name) == "trash") {
    // Shown in the trash, the item's link had its preview fetched again.
    history.editing().deleteItem(gone->id());
    settle();
    view.insert(preview(goneLink, QStringLiteral("ERASED-TITLE")));
    ASSERT_TRUE(view.save());
    ASSERT_TRUE(view.linkPreview(goneLink));
  }
  kind.erase(history, gone);
  settle();

  EXPECT_FALSE(storedRow(gone->id()));
  EXPECT_FALSE(view.linkPreview(goneLink));
  EXPECT_TRUE(view.linkPreview(keptLink)) << "a link another item names keeps its preview";
  EXPECT_TRUE(storedRow(kept->id()));
  EXPECT_TRUE(removedImages.contains(goneLink));
  EXPECT_FALSE(removedImages.contains(keptLink));
  // A clear keeps the images of the previews left, and only those.
  if (std::string(kind.name) == "clear") {
    ASSERT_TRUE(keptImages.has_value());
    EXPECT_TRUE(keptImages->contains(keptLink));
    EXPECT_FALSE(keptImages->contains(goneLink));
  } else {
    EXPECT_FALSE(keptImages.has_value());
  }
  // The log is cut to nothing a moment later; nothing of the item is left in any file.
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return logSize() == 0; }));
  EXPECT_EQ(filesHolding(token), QStringList());
  EXPECT_EQ(filesHolding("ERASED-TITLE"), QStringList());
  EXPECT_FALSE(filesHolding("KEPT-TITLE").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryErase, EraseTest, ::testing::Range<size_t>(0, 4),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return std::string(eraseKinds().at(info.param).name);
                         });

TEST_F(HistoryTest, TheCopiesADeletedItemWasHandedOverAsGoWithItAndOthersStay) {
  ClipboardManager& history = makeManager();
  ClipboardItemPtr gone = text(QStringLiteral("handed over and deleted"), 10);
  ClipboardItemPtr kept = text(QStringLiteral("handed over and kept"), 20);
  history.addClipboardItem(kept);
  history.addClipboardItem(gone);
  settle();
  using Purpose = TemporaryFileArea::Purpose;
  const auto dragged = TemporaryFileArea::writeNewFile(Purpose::dragDrop, QStringLiteral("txt"),
                                                       gone->content()->toUtf8());
  const auto keptFile = TemporaryFileArea::writeNewFile(Purpose::dragDrop, QStringLiteral("txt"),
                                                        kept->content()->toUtf8());
  ASSERT_TRUE(dragged && keptFile);
  // A repeat of the kept item that another copy replaced leaves the kept item's files alone.
  history.erase().eraseItems({text(QStringLiteral("handed over and kept"), 30)},
                             HistoryErase::Kind::replaced);
  settle();
  EXPECT_TRUE(QFileInfo::exists(*keptFile));
  history.editing().deleteItem(gone->id());
  settle();
  EXPECT_FALSE(QFileInfo::exists(*dragged));
  EXPECT_TRUE(QFileInfo::exists(*keptFile));
  // Emptying the trash finds nothing more to remove, and the clear takes every such file.
  history.editing().emptyUndoStack();
  EXPECT_TRUE(QFileInfo::exists(*keptFile));
  history.clearHistory(true, std::nullopt);
  settle();
  EXPECT_FALSE(QFileInfo::exists(*keptFile));
}

TEST_F(HistoryTest, AnItemWaitingInTheRecoveryFileDoesNotComeBackAfterItsDeletion) {
  ClipboardManager& history = makeManager();
  // Every write of this text fails: after its last attempt the row waits in the recovery file.
  ASSERT_TRUE(execOnStore(QStringLiteral(
      "CREATE TRIGGER poison_insert BEFORE INSERT ON ClipboardItem WHEN NEW.content = "
      "'unwritable-erased' BEGIN SELECT RAISE(ABORT, 'poisoned row'); END;")));
  ClipboardItemPtr stuck = text(QStringLiteral("unwritable-erased"), 5);
  const StoredClipboardItem waiting = row(QStringLiteral("unwritable-kept"), 6);
  QList<QUuid> givenUp;
  QObject::connect(&history, &ClipboardManager::saveFailed,
                   [&](const QList<QUuid>& ids, const QString&) { givenUp += ids; });
  history.addClipboardItem(stuck);
  settle();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !givenUp.isEmpty(); }));
  // Another row kept there for the next launch stays.
  ASSERT_EQ(stack->keepInRecoveryFile({waiting}), 1);
  ASSERT_TRUE(fileBytes(stack->recoveryFilePath()).contains("unwritable-erased"));

  history.editing().deleteItem(stuck->id());
  settle();
  EXPECT_FALSE(fileBytes(stack->recoveryFilePath()).contains("unwritable-erased"));
  EXPECT_TRUE(fileBytes(stack->recoveryFilePath()).contains("unwritable-kept"));
  ClipboardItem::Basics basics;
  basics.id = *waiting.id;
  history.erase().eraseItems({ClipboardItem::initWithText(basics, *waiting.content)});
  settle();
  EXPECT_FALSE(QFileInfo::exists(stack->recoveryFilePath()));
}

namespace {

// A store that refuses every deletion of an item's row, as a failing disk does.
constexpr const char* kRefuseDeletes =
    "CREATE TRIGGER refuse_delete BEFORE DELETE ON ClipboardItem BEGIN SELECT "
    "RAISE(ABORT, 'the disk refused it'); END;";

struct RefusedErase {
  const char* name;
  // Clears or trims `history`, answering through `done`.
  std::function<void(ClipboardManager& history, ClipboardManager::EraseDone done)> run;
  // How many items leave the list before the store answers.
  int leaving;
  // A copy comes in while the erase waits for the store.
  bool copyMeanwhile = false;
  // Set up beforehand (a trim it starts is refused and put back too).
  std::function<void(ClipboardManager& history)> prepare = {};
};

}  // namespace

// A clear or a trim the store refuses puts its items back: in their places among those that
// stayed and those copied meanwhile, pinned as they were and on their boards. Their rows are not
// taken later behind the list's back, and the next start shows them as well.
TEST_F(HistoryTest, AClearOrTrimTheStoreRefusesPutsItsItemsBackAsTheyWere) {
  ClipboardManager& history = makeManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }));
  const ClipboardItemList items = {text("pinned", 2 * 86400, true), text("new", 10), text("mid", 100),
                                   text("old 1", 3 * 86400), text("old 2", 4 * 86400)};
  const QStringList original = contents(items);
  history.setClipboardItems(items);
  history.saves().saveItemsInBackground(items);
  ClipboardBoard board;
  board.name = QStringLiteral("Work");
  board.itemIDs = {items[3]->id(), items[0]->id(), items[2]->id()};
  history.setClipboardBoards({board});
  settle();
  ASSERT_EQ(storedRows().size(), 5u);
  ASSERT_TRUE(execOnStore(QString::fromLatin1(kRefuseDeletes)));

  const std::vector<RefusedErase> cases = {
      {"clear",
       [](ClipboardManager& h, ClipboardManager::EraseDone done) {
         h.clearHistory(false, std::nullopt, std::move(done));
       },
       4, true},
      // The pinned item in front goes too: it comes back in front of the first one that stayed.
      {"clear with the pinned items, keeping the last hour",
       [](ClipboardManager& h, ClipboardManager::EraseDone done) {
         h.clearHistory(true, Clock::shared().now().addSecs(-3600), std::move(done));
       },
       3},
      {"trim to a lower count",
       [](ClipboardManager& h, ClipboardManager::EraseDone done) {
         h.setMaxItems(3, std::move(done));
       },
       3},
      // Turning the time limit on trims at once (nobody waits for that one); asked again, the
      // trim finds the items again.
      {"trim to the time limit",
       [](ClipboardManager& h, ClipboardManager::EraseDone done) { h.trimHistory(std::move(done)); },
       2, false,
       [](ClipboardManager& h) {
         h.setMaxItems(ClipboardManager::kUnlimited);
         h.setHistoryTimePeriod(ClipboardManager::HistoryTimePeriod::day);
         h.setUseTimeLimitInsteadOfCount(true);
       }},
  };
  QStringList expected = original;
  size_t rows = 5;
  for (const RefusedErase& erase : cases) {
    SCOPED_TRACE(erase.name);
    const qsizetype before = history.clipboardItems().size();
    if (erase.prepare) {
      erase.prepare(history);
      ASSERT_LT(history.clipboardItems().size(), before);
      ASSERT_TRUE(TestEnvironment::waitUntil(
          [&] { return history.clipboardItems().size() == before; }));
      EXPECT_EQ(contents(history.clipboardItems()), expected);
    }
    std::optional<ClipboardManager::EraseResult> result;
    {
      HeldSaveQueue held(history);
      erase.run(history, [&](ClipboardManager::EraseResult r) { result = r; });
      EXPECT_EQ(history.clipboardItems().size(), before - erase.leaving) << "they leave at once";
      if (erase.copyMeanwhile) {
        history.addClipboardItem(text("copied meanwhile", 1));
        expected.prepend(QStringLiteral("copied meanwhile"));
        ++rows;
      }
    }
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, ClipboardManager::EraseResult::kept);
    QStringList now = contents(history.clipboardItems());
    // Where the pinned items lead, the new copy goes after them.
    if (erase.copyMeanwhile) {
      EXPECT_EQ(now.indexOf("copied meanwhile"), 1);
      now.move(1, 0);
    }
    EXPECT_EQ(now, expected);
    for (const ClipboardItemPtr& item : history.clipboardItems())
      EXPECT_EQ(item->isPinned(), item->content() == QStringLiteral("pinned"));
    ASSERT_EQ(history.clipboardBoards().size(), 1);
    EXPECT_EQ(history.clipboardBoards().first().itemIDs, board.itemIDs);
    settle();
    EXPECT_EQ(storedRows().size(), rows);
    if (erase.copyMeanwhile) expected = contents(history.clipboardItems());
  }

  // A copy's own trim (the time limit is on) does not ask the store again for what it refused
  // just now: the two old items stay at the end.
  history.addClipboardItem(text("copied past the limit", 2));
  ++rows;
  EXPECT_TRUE(contents(history.clipboardItems()).contains("old 1"));
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return history.clipboardItems().size() == qsizetype(rows); }));
  expected = contents(history.clipboardItems());
  EXPECT_EQ(expected.mid(expected.size() - 2), QStringList({"old 1", "old 2"}));

  // Nothing tries the refused erases again once the store would take them.
  ASSERT_TRUE(execOnStore(QStringLiteral("DROP TRIGGER refuse_delete")));
  history.setUseTimeLimitInsteadOfCount(false);
  history.setMaxItems(30);
  settle();
  EXPECT_EQ(storedRows().size(), rows);
  manager.reset();
  ClipboardManager& again = makeManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !again.isLoadingFromStorage(); }));
  QStringList loaded = contents(again.clipboardItems());
  loaded.sort();
  expected.sort();
  EXPECT_EQ(loaded, expected);
}

// A trim the store refused is not asked of it again by every copy, and what it put back is not
// written again: the next attempt comes with a change of the limit (or the same limit set
// again), and once the store takes it, the list and the store are down to the limit.
TEST_F(HistoryTest, ARefusedTrimIsNotTriedAgainByEveryCopy) {
  ClipboardManager& history = makeManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }));
  ClipboardItemList items;
  for (int i = 0; i < 8; ++i) items.append(text(QStringLiteral("stored %1").arg(i), 100 + i));
  history.setClipboardItems(items);
  history.saves().saveItemsInBackground(items);
  settle();
  ASSERT_EQ(storedRows().size(), 8u);
  ASSERT_TRUE(execOnStore(QString::fromLatin1(kRefuseDeletes)));
  // Every write of a row from now on, counted by the store.
  ASSERT_TRUE(execOnStore(QStringLiteral(
      "CREATE TABLE row_writes (id);"
      "CREATE TRIGGER count_inserts AFTER INSERT ON ClipboardItem BEGIN "
      "INSERT INTO row_writes VALUES (NEW.id); END;"
      "CREATE TRIGGER count_updates AFTER UPDATE ON ClipboardItem BEGIN "
      "INSERT INTO row_writes VALUES (NEW.id); END;")));
  const auto writes = [&] {
    SqliteDatabase db;
    if (!db.open(*stack->currentStoreURL(), false)) return qint64(-1);
    return db.scalar(QStringLiteral("SELECT count(*) FROM row_writes")).toLongLong();
  };
  captureDebugLog();
  const auto deleteAttempts = [] {
    qsizetype count = 0;
    for (const DebugLogEntry& entry : DebugLogCapture::shared().entries())
      if (entry.message.contains(QStringLiteral("Failed to erase items"))) ++count;
    return count;
  };

  std::optional<ClipboardManager::EraseResult> result;
  history.setMaxItems(5, [&](ClipboardManager::EraseResult r) { result = r; });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return result.has_value(); }));
  EXPECT_EQ(*result, ClipboardManager::EraseResult::kept);
  settle();
  EXPECT_EQ(deleteAttempts(), 1);
  EXPECT_EQ(history.clipboardItems().size(), 8);
  EXPECT_EQ(writes(), 0) << "the store holds the put-back items as they were";

  for (int i = 0; i < 5; ++i) {
    history.addClipboardItem(text(QStringLiteral("copy %1").arg(i), 5 - i));
    settle();
  }
  EXPECT_EQ(deleteAttempts(), 1);
  EXPECT_EQ(writes(), 5) << "only the copies are written";
  EXPECT_EQ(history.clipboardItems().size(), 13);
  EXPECT_EQ(storedRows().size(), 13u);

  // Set again, the limit asks the store again; once it takes the deletion, both are at the limit.
  result.reset();
  history.setMaxItems(5, [&](ClipboardManager::EraseResult r) { result = r; });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return result.has_value(); }));
  EXPECT_EQ(*result, ClipboardManager::EraseResult::kept);
  settle();
  EXPECT_EQ(deleteAttempts(), 2);
  ASSERT_TRUE(execOnStore(QStringLiteral("DROP TRIGGER refuse_delete")));
  result.reset();
  history.setMaxItems(5, [&](ClipboardManager::EraseResult r) { result = r; });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return result.has_value(); }));
  EXPECT_NE(*result, ClipboardManager::EraseResult::kept);
  settle();
  EXPECT_EQ(contents(history.clipboardItems()),
            QStringList({"copy 4", "copy 3", "copy 2", "copy 1", "copy 0"}));
  size_t live = 0;
  for (const StoredClipboardItem& stored : storedRows())
    if (!stored.isLocallyDeleted) ++live;
  EXPECT_EQ(live, 5u);
}

// An erase whose rows went while a reader kept the log from being cut: the items stay out of the
// list (their rows are gone) and the answer says what is left.
TEST_F(HistoryTest, AClearWhoseLogIsHeldLeavesTheItemsOutAndSaysTracesAreLeft) {
  ClipboardManager& history = makeManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }));
  const ClipboardItemList items = {text("kept", 5, true), text("gone 1", 10), text("gone 2", 20)};
  history.setClipboardItems(items);
  history.saves().saveItemsInBackground(items);
  settle();
  SqliteDatabase reader;
  ASSERT_TRUE(reader.open(*stack->currentStoreURL(), false));
  ASSERT_TRUE(reader.exec(QStringLiteral("BEGIN")));
  ASSERT_TRUE(reader.scalar(QStringLiteral("SELECT count(*) FROM ClipboardItem")).isValid());
  std::optional<ClipboardManager::EraseResult> result;
  history.clearHistory(false, std::nullopt,
                       [&](ClipboardManager::EraseResult r) { result = r; });
  // (The cut waits for the reader as long as the store waits for a lock.)
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return result.has_value(); }, 30000));
  EXPECT_EQ(*result, ClipboardManager::EraseResult::traces);
  TestEnvironment::processEvents();
  EXPECT_EQ(contents(history.clipboardItems()), QStringList{"kept"});
  reader.exec(QStringLiteral("COMMIT"));
  settle();
  EXPECT_EQ(storedRows().size(), 1u);
}

// A clear while the store is not open: the answer says the erase waits for it, the items stay
// out of the list, and none of them reaches the store once it opens.
TEST_F(HistoryTest, AClearWhileTheStoreIsClosedWaitsForItAndWritesNothingOfTheItems) {
  const QString storeFile = QDir(productFolder()).filePath(QStringLiteral("ClipboardModel.sqlite"));
  ASSERT_TRUE(QDir().mkpath(storeFile));  // a folder where the file belongs
  makeStack();
  stack->persistentContainer();
  ASSERT_TRUE(
      TestEnvironment::waitUntil([&] { return stack->storeLoadError().has_value(); }, 20000));
  manager = std::make_unique<ClipboardManager>(nullptr, managerServices);
  ClipboardManager& history = *manager;
  const ClipboardItemList items = {text("unwritten 1", 10), text("unwritten 2", 20)};
  history.setClipboardItems(items);
  history.saves().saveItemsInBackground(items);
  std::optional<ClipboardManager::EraseResult> result;
  history.clearHistory(true, std::nullopt, [&](ClipboardManager::EraseResult r) { result = r; });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return result.has_value(); }));
  EXPECT_EQ(*result, ClipboardManager::EraseResult::waiting);
  TestEnvironment::processEvents();
  EXPECT_TRUE(history.clipboardItems().isEmpty());

  ASSERT_TRUE(QDir(storeFile).removeRecursively());
  stack->requestRetry();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return stack->isStoreLoaded(); }, 20000));
  history.addClipboardItem(text("after the clear", 1));
  settle();
  QStringList stored;
  for (const StoredClipboardItem& row : storedRows()) stored.append(row.content.value_or(QString()));
  EXPECT_EQ(stored, QStringList{"after the clear"});
  EXPECT_EQ(contents(history.clipboardItems()), QStringList{"after the clear"});
}
