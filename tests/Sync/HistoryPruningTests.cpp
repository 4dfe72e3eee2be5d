// SPDX-License-Identifier: GPL-3.0-or-later
// The persistent history is pruned to what its readers still need.

#include <QHash>

#include "Base/SqliteDatabase.h"
#include "Base/Settings.h"
#include "Base/SqliteStatement.h"
#include "Store/HistoryStore.h"
#include "Store/PersistentHistoryProcessor.h"
#include "Store/PersistentHistoryPruner.h"
#include "Store/StoreMirror.h"
#include "Support/StoreTestSupport.h"
#include "Sync/CloudStoreMirror.h"

namespace {

struct Entry {
  qint64 token = 0;
  int change = 0;
  bool operator==(const Entry&) const = default;
};

}  // namespace

class HistoryPruningTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // Readers of a mirrored store hold entries back: off unless a test turns it on.
    defaults->set(QStringLiteral("isCloudKitSyncEnabled"), false);
    ASSERT_TRUE(loadStack());
    ASSERT_TRUE(history.open(stack->currentStoreURL().value_or(QString()), false));
  }

  void TearDown() override {
    history.close();
    StoreTest::TearDown();
  }

  // Runs a whole pass and returns the entries it removed.
  qint64 prune() {
    // The stack reads after the newest token it saw; a check brings it up to date.
    stack->checkForRemoteChanges();
    qint64 removed = -2;
    stack->pruneHistory(
        [&](const HistoryStore::PruneOutcome& outcome) { removed = outcome.removed; });
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return removed != -2; }));
    return removed;
  }

  qint64 entries() {
    return history.scalar(QStringLiteral("SELECT count(*) FROM history")).toLongLong();
  }

  // Per row (and author, when `byAuthor`), its newest entry.
  QHash<QString, Entry> newestEntries(bool byAuthor) {
    QHash<QString, Entry> newest;
    SqliteStatement statement = history.prepare(
        QStringLiteral("SELECT entity, row_id, author, token, change FROM history ORDER BY token"));
    EXPECT_TRUE(statement.isValid());
    while (statement.step() == SqliteStatement::StepResult::Row) {
      QString key = statement.text(0) + QLatin1Char('/') + statement.text(1);
      if (byAuthor) key += QLatin1Char('/') + statement.text(2);
      newest.insert(key, {statement.int64(3), int(statement.int64(4))});
    }
    return newest;
  }

  // Saves `rows` (changed by `edit`) through a context written as `author`.
  void saveAs(const QString& author, std::vector<StoredClipboardItem>& rows,
              const std::function<void(StoredClipboardItem&)>& edit) {
    std::unique_ptr<StoreConnection> context = stack->newBackgroundConnection(author);
    context->setTransactionAuthor(author);
    context->runAndWait([&] {
      for (StoredClipboardItem& row : rows) {
        edit(row);
        context->upsert(row);
      }
      QString error;
      EXPECT_TRUE(context->save(&error)) << error.toStdString();
    });
  }

  SqliteDatabase history;
};

TEST_F(HistoryPruningTest, ManyEditsLeaveOneEntryPerRowAndAuthorAndTheNewestOfEachStays) {
  std::vector<StoredClipboardItem> rows;
  for (int i = 0; i < 20; ++i) rows.push_back(textItem(QStringLiteral("row %1").arg(i)));
  const std::vector<QString> authors = {QStringLiteral("app"), QStringLiteral("other")};
  for (int round = 0; round < 30; ++round) {
    for (const QString& author : authors)
      saveAs(author, rows, [&](StoredClipboardItem& row) {
        row.content = QStringLiteral("%1 by %2 round %3").arg(row.id->toString(), author).arg(round);
      });
    if (round % 10 != 9) continue;
    // Every pass leaves the same newest entries, per row and per row and author.
    const QHash<QString, Entry> newestByRow = newestEntries(false);
    const QHash<QString, Entry> newestByAuthor = newestEntries(true);
    const qint64 token = stack->currentHistoryToken();
    EXPECT_GT(prune(), 0);
    EXPECT_EQ(newestEntries(false), newestByRow);
    EXPECT_EQ(newestEntries(true), newestByAuthor);
    EXPECT_EQ(stack->currentHistoryToken(), token);
    // Bounded: one entry per row and author, whatever the number of edits.
    EXPECT_EQ(entries(), qint64(rows.size() * authors.size())) << "round " << round;
  }
  // A pass with nothing new to prune removes nothing.
  EXPECT_EQ(prune(), 0);
}

TEST_F(HistoryPruningTest, ReadersOfAMirroredStoreKeepWhatTheyHaveNotRead) {
  defaults->set(QStringLiteral("isCloudKitSyncEnabled"), true);
  stack.reset();
  history.close();
  ASSERT_TRUE(loadStack());
  ASSERT_TRUE(history.open(stack->currentStoreURL().value_or(QString()), false));

  std::vector<StoredClipboardItem> rows = {textItem(QStringLiteral("a")), textItem(QStringLiteral("b"))};
  const auto edit = [&](int times) {
    for (int i = 0; i < times; ++i)
      saveAs(QStringLiteral("app"), rows,
             [&](StoredClipboardItem& row) { row.content = *row.content + QLatin1Char('.'); });
  };
  edit(5);
  const qint64 processed = stack->currentHistoryToken();
  edit(5);
  const qint64 exported = stack->currentHistoryToken();
  edit(5);
  const qint64 newest = stack->currentHistoryToken();
  const auto entriesAfter = [&](qint64 token) {
    return history.scalar(QStringLiteral("SELECT count(*) FROM history WHERE token > ?"), {token})
        .toLongLong();
  };

  struct Case {
    const char* reader;
    std::function<void()> place;
    qint64 position;
  };
  const std::vector<Case> cases = {
      // The history processor's token, then the mirror's export position.
      {"history processor",
       [&] {
         defaults->set(Settings::LastHistoryToken.key(),
                       processed);
       },
       processed},
      {"mirror export",
       [&] {
         defaults->set(Settings::LastHistoryToken.key(),
                       newest);
         ASSERT_TRUE(history.exec(
             QStringLiteral("INSERT OR REPLACE INTO meta(key, value) VALUES ('%1', '%2')")
                 .arg(QLatin1String(StoreMirror::kExportedHistoryTokenKey))
                 .arg(exported)));
       },
       exported},
      {"stack's deletion pass",
       [&] {
         ASSERT_TRUE(history.exec(
             QStringLiteral("UPDATE meta SET value = '%1' WHERE key = '%2'")
                 .arg(newest)
                 .arg(QLatin1String(StoreMirror::kExportedHistoryTokenKey))));
         stack->setLastProcessedHistoryToken(newest - 2);
       },
       newest - 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reader);
    const qint64 unread = entriesAfter(c.position);
    c.place();
    prune();
    // Everything after the reader's position stays as it was; before it, one entry per row.
    EXPECT_EQ(entriesAfter(c.position), unread);
    EXPECT_EQ(entries() - entriesAfter(c.position),
              history.scalar(QStringLiteral("SELECT count(DISTINCT row_id) FROM history WHERE "
                                            "token <= ?"),
                             {c.position})
                  .toLongLong());
  }
  // The processor reads what was kept after its position: the last save.
  defaults->set(Settings::LastHistoryToken.key(), newest - 2);
  PersistentHistoryProcessor processor(*stack);
  int transactions = -1;
  QObject::connect(&processor, &PersistentHistoryProcessor::runFinished,
                   [&](int count) { transactions = count; });
  processor.processPersistentHistory();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return transactions >= 0; }));
  EXPECT_EQ(transactions, 1);
}

TEST_F(HistoryPruningTest, DeletionsAreForgottenOnceExportedAndOlderThanTheCloudRemembers) {
  std::vector<StoredClipboardItem> rows = {textItem(QStringLiteral("deleted")),
                                       textItem(QStringLiteral("kept"))};
  saveAs(QStringLiteral("app"), rows, [](StoredClipboardItem&) {});
  {
    std::unique_ptr<StoreConnection> context = stack->newBackgroundConnection(QStringLiteral("app"));
    context->runAndWait([&] {
      context->remove(rows[0]);
      ASSERT_TRUE(context->save());
    });
  }
  // A later write, so that the deletion is not the newest entry of the history.
  std::vector<StoredClipboardItem> kept = {rows[1]};
  saveAs(QStringLiteral("app"), kept,
         [](StoredClipboardItem& row) { row.content = *row.content + QLatin1Char('!'); });
  const QString deletedId = rows[0].id->toString(QUuid::WithoutBraces);
  const auto deletedEntries = [&] {
    return history.scalar(QStringLiteral("SELECT count(*) FROM history WHERE row_id = ?"),
                          {deletedId})
        .toLongLong();
  };
  const auto age = [&](qint64 days) {
    ASSERT_TRUE(history.exec(
        QStringLiteral("UPDATE history SET at = at - %1 WHERE row_id = '%2'")
            .arg(days * 86400)
            .arg(deletedId)));
  };
  const qint64 deletionToken =
      history.scalar(QStringLiteral("SELECT max(token) FROM history WHERE row_id = ?"), {deletedId})
          .toLongLong();

  // A recent deletion stays: an import must still find that the row was deleted here.
  prune();
  EXPECT_EQ(deletedEntries(), 1);
  age(29);
  prune();
  EXPECT_EQ(deletedEntries(), 1);
  age(2);
  // Not yet exported by the mirror of this store: it stays, even when the store is not mirrored
  // now (it goes to the cloud once sync is on again).
  ASSERT_TRUE(history.exec(QStringLiteral("INSERT INTO meta(key, value) VALUES ('%1', '%2')")
                               .arg(QLatin1String(StoreMirror::kExportedHistoryTokenKey))
                               .arg(deletionToken - 1)));
  prune();
  EXPECT_EQ(deletedEntries(), 1);
  ASSERT_TRUE(history.exec(QStringLiteral("UPDATE meta SET value = '%1' WHERE key = '%2'")
                               .arg(deletionToken)
                               .arg(QLatin1String(StoreMirror::kExportedHistoryTokenKey))));
  EXPECT_EQ(prune(), 1);
  EXPECT_EQ(deletedEntries(), 0);
  // The row still there keeps its newest entry.
  EXPECT_EQ(history.scalar(QStringLiteral("SELECT change FROM history WHERE row_id = ?"),
                           {rows[1].id->toString(QUuid::WithoutBraces)})
                .toLongLong(),
            2);
}

TEST_F(HistoryPruningTest, APassReadsTheHistoryOnceHoweverManyStepsItTakes) {
  std::vector<StoredClipboardItem> rows;
  for (int i = 0; i < 12 * PersistentHistoryPruner::kStepEntries; ++i)
    rows.push_back(textItem(QStringLiteral("row %1").arg(i)));
  saveAs(QStringLiteral("app"), rows, [](StoredClipboardItem&) {});
  stack->checkForRemoteChanges();
  std::optional<HistoryStore::PruneOutcome> outcome;
  stack->pruneHistory([&](const HistoryStore::PruneOutcome& o) { outcome = o; });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return outcome.has_value(); }));
  ASSERT_EQ(outcome->removed, 0);
  // What reading the history's table and its index of rows once takes, from a cold cache.
  SqliteDatabase reference;
  ASSERT_TRUE(reference.open(stack->currentStoreURL().value_or(QString()), false));
  ASSERT_TRUE(
      reference.scalar(QStringLiteral("SELECT sum(length(columns)) FROM history")).isValid());
  ASSERT_TRUE(
      reference
          .scalar(QStringLiteral("SELECT count(row_id) FROM history INDEXED BY history_entity_row"))
          .isValid());
  const qint64 once = reference.pagesRead();
  ASSERT_GT(once, 20);
  // Twelve steps and the look for deletions read them about once, not once a step.
  EXPECT_GT(outcome->pagesRead, 0);
  EXPECT_LE(outcome->pagesRead, 2 * once);
}

TEST_F(HistoryPruningTest, TheLookForDeletionsComesOnlyWhenItCanFindSomethingNew) {
  std::vector<StoredClipboardItem> rows = {textItem(QStringLiteral("deleted")),
                                           textItem(QStringLiteral("kept")),
                                           textItem(QStringLiteral("deleted later"))};
  saveAs(QStringLiteral("app"), rows, [](StoredClipboardItem&) {});
  const auto remove = [&](const StoredClipboardItem& row) {
    std::unique_ptr<StoreConnection> context = stack->newBackgroundConnection(QStringLiteral("app"));
    context->runAndWait([&] {
      context->remove(row);
      ASSERT_TRUE(context->save());
    });
  };
  std::vector<StoredClipboardItem> kept = {rows[1]};
  const auto edit = [&] {
    saveAs(QStringLiteral("app"), kept,
           [](StoredClipboardItem& row) { row.content = *row.content + QLatin1Char('!'); });
  };
  remove(rows[0]);
  edit();
  const auto entriesOf = [&](const StoredClipboardItem& row) {
    return history
        .scalar(QStringLiteral("SELECT count(*) FROM history WHERE row_id = ?"),
                {row.id->toString(QUuid::WithoutBraces)})
        .toLongLong();
  };
  const double now = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
  const double monthOn = now + double(PersistentHistoryPruner::kDeletionRetentionSeconds) + 60;
  const auto pass = [&](double at) {
    PersistentHistoryPruner::Positions positions;
    positions.readersFloor = stack->currentHistoryToken();
    positions.nowSeconds = at;
    PersistentHistoryPruner::Step step;
    do {
      step = PersistentHistoryPruner::pruneStep(history, positions);
      EXPECT_TRUE(step.ok) << step.error.toStdString();
    } while (step.ok && step.more);
    return step.lookedForDeletions;
  };

  EXPECT_TRUE(pass(now));
  EXPECT_EQ(entriesOf(rows[0]), 1);
  // Nothing new: a start that follows reads nothing of the history for it, nor after edits
  // (such as the first start's own writes), which only make deletions older than rows' news.
  EXPECT_FALSE(pass(now));
  EXPECT_FALSE(pass(now + 3600));
  edit();
  EXPECT_FALSE(pass(now));
  // A new deletion is looked at (it is recent: it stays, as the first does).
  remove(rows[2]);
  edit();
  EXPECT_TRUE(pass(now));
  EXPECT_FALSE(pass(now));
  EXPECT_EQ(entriesOf(rows[0]), 1);
  EXPECT_EQ(entriesOf(rows[2]), 1);
  // The deletions kept for their age come due: the next pass forgets them, the one after has
  // nothing left to do.
  EXPECT_TRUE(pass(monthOn));
  EXPECT_EQ(entriesOf(rows[0]), 0);
  EXPECT_EQ(entriesOf(rows[2]), 0);
  EXPECT_EQ(entriesOf(rows[1]), 1);
  EXPECT_FALSE(pass(monthOn + 3600));
}

TEST(PersistentHistoryPrunerKeys, TheMirrorKeepsItsExportPositionUnderTheKeyTheStoreReads) {
  EXPECT_STREQ(CloudStoreMirror::kExportPositionKey, StoreMirror::kExportedHistoryTokenKey);
}
