// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/Dispatch.h"
#include "Base/NotificationCenter.h"
#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Store/PersistentHistoryProcessor.h"
#include "Support/StoreTestSupport.h"

namespace {

// Checks that committed changes are recorded in a history table and that a processor reports the
// transactions newer than its token in one "syncDataChanged" notification. The fixture loads the
// store and collects the notifications' details in `posted`. A test typically saves rows, calls
// runOnce() and reads the reported count. The processor keeps its token in `defaults` under
// "LastHistoryToken", so what one run counts depends on the runs before it.
struct Posted {
  QList<QVariantMap> userInfos;
};

}  // namespace

class PersistentHistoryTest : public StoreTest {
 protected:
  // The base fixture has to be set up before the store can load. Observing starts after the load,
  // so `posted` begins with what the test itself causes.
  void SetUp() override {
    StoreTest::SetUp();
    ASSERT_TRUE(loadStack());
    NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("syncDataChanged"), &observer,
        [this](const Notification& n) { posted.userInfos.append(n.userInfo); });
  }
  // The observer's lambda captures `this`, so it is removed before the base fixture is taken down.
  void TearDown() override {
    NotificationCenter::defaultCenter().removeObservers(&observer);
    StoreTest::TearDown();
  }

  // Runs the processor once and waits until it finished (posted or logged nothing new).
  void runOnce(PersistentHistoryProcessor& processor) {
    processor.processPersistentHistory();
    // The processing runs on the save queue, so the call above can return before it is done.
    stack->saveQueue().waitUntilIdle();
    // Two rounds, so that an event queued while the first one runs is delivered as well.
    TestEnvironment::processEvents();
    TestEnvironment::processEvents();
  }

  // Each pass of the outer loop ends in one save and so makes one transaction: (3, 2) gives three
  // transactions and six rows.
  void saveRows(StoreConnection& context, int transactions, int rowsEach) {
    for (int t = 0; t < transactions; ++t) {
      for (int r = 0; r < rowsEach; ++r)
        context.insert(textItem(QStringLiteral("t%1 r%2").arg(t).arg(r)));
      // A failed ASSERT leaves only this helper; the calling test goes on.
      ASSERT_TRUE(context.save());
    }
  }

  // Serves only as the identity under which the observer is added and removed.
  QObject observer;
  Posted posted;
};

TEST_F(PersistentHistoryTest, CountsTransactionsAfterItsTokenAndStoresTheNewestToken) {
  PersistentHistoryProcessor processor(*stack);
  saveRows(stack->mainConnection(), 3, 2);  // three transactions of two rows
  runOnce(processor);
  ASSERT_EQ(posted.userInfos.size(), 1);
  EXPECT_EQ(posted.userInfos[0].value(QStringLiteral("source")).toString(),
            QStringLiteral("persistent_history"));
  // Transactions are counted, not rows: six rows were saved, but the count is 3.
  EXPECT_EQ(posted.userInfos[0].value(QStringLiteral("transaction_count")).toInt(), 3);
  // A missing token is compared as -1, so it shows up as a mismatch instead of reading an empty
  // optional.
  EXPECT_EQ(defaults->integerValue(QStringLiteral("LastHistoryToken")).value_or(-1),
            stack->currentHistoryToken());

  // Nothing new: no post, token unchanged.
  runOnce(processor);
  EXPECT_EQ(posted.userInfos.size(), 1);

  // An update and a delete in one transaction count once.
  std::vector<StoredClipboardItem> rows = stack->mainConnection().fetch<StoredClipboardItem>();
  rows[0].isPinned = true;
  stack->mainConnection().update(rows[0]);
  stack->mainConnection().remove(rows[1]);
  ASSERT_TRUE(stack->mainConnection().save());
  runOnce(processor);
  ASSERT_EQ(posted.userInfos.size(), 2);
  EXPECT_EQ(posted.userInfos[1].value(QStringLiteral("transaction_count")).toInt(), 1);
}

TEST_F(PersistentHistoryTest, HistoryRecordsAuthorIdsAndColumnNamesButNeverValues) {
  stack->mainConnection().setTransactionAuthor(QStringLiteral("app"));
  StoredClipboardItem item = textItem(QStringLiteral("private words"));
  stack->mainConnection().insert(item);
  ASSERT_TRUE(stack->mainConnection().save());
  // Two properties change before one save, which gives a single history row naming both columns,
  // separated by a comma.
  item.content = QStringLiteral("other private words");
  item.isPinned = true;
  stack->mainConnection().update(item);
  ASSERT_TRUE(stack->mainConnection().save());
  // An update that changes nothing records nothing.
  stack->mainConnection().update(item);
  ASSERT_TRUE(stack->mainConnection().save());
  stack->mainConnection().remove(item);
  ASSERT_TRUE(stack->mainConnection().save());

  SqliteDatabase* db = stack->mainConnection().database();
  // In SQLite, joining text with NULL gives NULL. Without coalesce, a row without columns would
  // make the joined text NULL and the search for leaked words would find nothing to look at.
  SqliteStatement statement = db->prepare(QStringLiteral(
      "SELECT author, entity, row_id, change, coalesce(columns, ''), "
      "author || entity || row_id || coalesce(columns, '') FROM history ORDER BY token"));
  QList<QStringList> rows;
  while (statement.step() == SqliteStatement::StepResult::Row) {
    rows.append({statement.text(0), statement.text(1), statement.text(2),
                 QString::number(statement.int64(3)), statement.text(4)});
    // Both contents contain "private", so this one word catches the old value as well as the new
    // one.
    EXPECT_FALSE(statement.text(5).contains(QStringLiteral("private")));
  }
  const QString id = item.id->toString(QUuid::WithoutBraces);
  // Four saves leave three rows, because the update without a change adds none.
  ASSERT_EQ(rows.size(), 3);
  // The change column holds 1 for the insert, 2 for the update and 3 for the delete. Only the
  // update names columns.
  EXPECT_EQ(rows[0], (QStringList{"app", "ClipboardItem", id, "1", ""}));
  EXPECT_EQ(rows[1], (QStringList{"app", "ClipboardItem", id, "2", "content,isPinned"}));
  EXPECT_EQ(rows[2], (QStringList{"app", "ClipboardItem", id, "3", ""}));
}

TEST_F(PersistentHistoryTest, ChangeByOneConnectionIsSeenByTheProcessorOfAnother) {
  PersistentHistoryProcessor processor(*stack);
  // Everything so far is processed.
  saveRows(stack->mainConnection(), 1, 1);
  runOnce(processor);
  // The first run moved the token past the row saved above. With the list emptied, the next post
  // is at index 0 and counts only what follows.
  posted.userInfos.clear();

  // Another connection (the background connection) writes...
  stack->backgroundConnection().runAndWait([&] {
    stack->backgroundConnection().setTransactionAuthor(QStringLiteral("import"));
    stack->backgroundConnection().insert(textItem(QStringLiteral("from elsewhere")));
    ASSERT_TRUE(stack->backgroundConnection().save());
  });
  // ...and a second process too; its commit raises the remote-change notification, which the
  // processor follows by itself.
  auto child = startChildWriter(productFolder(), 2);
  ASSERT_TRUE(child->waitForFinished(30000));
  ASSERT_EQ(child->exitCode(), 0);
  // runOnce() is not called here: the post has to come from the processor's own reaction, so the
  // test waits up to 8 seconds for it.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !posted.userInfos.isEmpty(); }, 8000));
  // One background save and two child commits, each a transaction of its own, make 3.
  EXPECT_EQ(posted.userInfos[0].value(QStringLiteral("transaction_count")).toInt(), 3);
  EXPECT_EQ(processor.lastHistoryToken().value_or(-1), stack->currentHistoryToken());
}

TEST_F(PersistentHistoryTest, StoredTokenIsRestoredAndUnreadableOrStaleTokensReadFromTheStart) {
  saveRows(stack->mainConnection(), 2, 1);
  // Taken after two of the three transactions, so a processor that resumes from this token has one
  // left to count.
  const qint64 first = stack->currentHistoryToken();
  saveRows(stack->mainConnection(), 1, 1);
  struct Case {
    QVariant stored;
    int expectedTransactions;
  };
  const std::vector<Case> cases = {
      {qint64(first), 1},              // restored: only the newer transaction
      {QByteArray("not a token"), 3},  // unreadable: whole history
      {QVariant(), 3},                 // none: whole history
      {qint64(first + 1000), 3},       // beyond this store's history: whole history
  };
  for (const Case& c : cases) {
    defaults->set(QStringLiteral("LastHistoryToken"), c.stored);
    posted.userInfos.clear();
    // Built after the token is stored and anew for each case, so that no token held in memory
    // carries over. The run itself stores a newer token, which the next case overwrites.
    PersistentHistoryProcessor processor(*stack);
    runOnce(processor);
    ASSERT_EQ(posted.userInfos.size(), 1) << c.stored.toString().toStdString();
    EXPECT_EQ(posted.userInfos[0].value(QStringLiteral("transaction_count")).toInt(),
              c.expectedTransactions);
  }
}
