// SPDX-License-Identifier: GPL-3.0-or-later
// The mirror finds what it needs in a pruned persistent history.

#include "Base/SqliteDatabase.h"
#include "Store/MirrorEvent.h"
#include "Support/Fakes/MemoryCloudDatabase.h"
#include "Support/StoreTestSupport.h"
#include "Sync/SyncDeletionTracker.h"
#include "Sync/CloudMirrorRecordCoding.h"
#include "Sync/CloudStoreMirror.h"

// Runs a mirror against an in-memory cloud and prunes the local history in between, to show that
// later exports and imports still decide correctly. Two database handles share one cloud store:
// the mirror works through `cloud`, while `other` plays a second machine and reads back what
// arrived. Local changes go in through save and leave with exportNow; remote ones enter through
// simulateRemoteChange. Each step has to settle before its effects are checked, because the mirror
// works asynchronously.
class HistoryPruningMirrorTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    QDir(productFolder()).removeRecursively();
    cloudStore = MemoryCloudDatabase::makeStore();
    cloud = std::make_unique<MemoryCloudDatabase>(cloudStore, QStringLiteral("here"));
    other = std::make_unique<MemoryCloudDatabase>(cloudStore, QStringLiteral("other"));
    CloudSubscription subscription;
    subscription.subscriptionID = QStringLiteral("Zelkora-DatabaseChanges");
    subscription.notificationInfo = CloudNotificationInfo{true, false, std::nullopt};
    bool saved = false;
    // The save reports back later, so the wait makes sure the subscription is in the shared store
    // before the mirror starts.
    other->saveSubscription(subscription, [&](auto, auto) { saved = true; });
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return saved; }));
    tracker = std::make_unique<SyncDeletionTracker>();
    CloudStoreMirror::Options options;
    options.deletionTracker = tracker.get();
    // The tests ask for exports themselves through exportNow, which keeps the moment of each
    // upload under their control.
    options.watchLocalChanges = false;
    mirror = std::make_unique<CloudStoreMirror>(*cloud, options);
    makeStack();
    // The mirror is attached before the stack loads, and the check after loading expects it to be
    // running already.
    stack->setMirror(mirror.get());
    ASSERT_TRUE(loadStack());
    ASSERT_TRUE(mirror->isRunning());
    settle();
  }

  void TearDown() override {
    // The stack holds a plain pointer to the mirror, so it is detached before the mirror is
    // destroyed. The stack may be absent if setup stopped early.
    if (stack) stack->setMirror(nullptr);
    mirror.reset();
    StoreTest::TearDown();
  }

  void settle() {
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return mirror->isIdle(); }, 10000));
    TestEnvironment::processEvents();
  }

  void exportNow() {
    mirror->requestExport(QStringLiteral("test"));
    settle();
  }

  void save(const std::function<void(StoreConnection&)>& change) {
    StoreConnection& context = stack->mainConnection();
    // The author is set before the change so that the save is made under it.
    context.setTransactionAuthor(QStringLiteral("app"));
    change(context);
    QString error;
    ASSERT_TRUE(context.save(&error)) << error.toStdString();
  }

  // A whole pass, with every reader at the newest token.
  void pruneEverythingRead() {
    // A reader that lags behind holds entries back, so both the stored token and the stack's own
    // are moved to the newest one.
    const qint64 newest = stack->currentHistoryToken();
    defaults->set(QStringLiteral("LastHistoryToken"), newest);
    stack->setLastProcessedHistoryToken(newest);
    stack->checkForRemoteChanges();
    // -2 stands for "not reported yet"; zero would not do, since a pass may really remove nothing.
    qint64 removed = -2;
    stack->pruneHistory(
        [&](const HistoryStore::PruneOutcome& outcome) { removed = outcome.removed; });
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return removed != -2; }));
    // Without at least one removal the checks after the prune would prove nothing.
    ASSERT_GT(removed, 0);
  }

  qint64 historyEntries(const QUuid& id) {
    return stack->mainConnection()
        .database()
        ->scalar(QStringLiteral("SELECT count(*) FROM history WHERE row_id = ?"),
                 {CloudMirrorRecordCoding::recordName(id)})
        .toLongLong();
  }

  // Reads through the second machine's handle, so it sees the cloud and not the local store. A
  // record that is not there gives nullopt.
  std::optional<CloudRecord> cloudRecord(const QUuid& id) {
    std::optional<CloudRecord> found;
    bool done = false;
    other->fetchRecords({CloudMirrorRecordCoding::recordName(id)},
                        [&](QList<CloudRecord> records, std::optional<CloudError>) {
                          if (!records.isEmpty()) found = records.first();
                          done = true;
                        });
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
    return found;
  }

  std::shared_ptr<MemoryCloudDatabase::Store> cloudStore;
  std::unique_ptr<MemoryCloudDatabase> cloud;
  std::unique_ptr<MemoryCloudDatabase> other;
  std::unique_ptr<SyncDeletionTracker> tracker;
  // Declared last, so it is destroyed before the tracker and the cloud database it uses.
  std::unique_ptr<CloudStoreMirror> mirror;
};

TEST_F(HistoryPruningMirrorTest, ExportAndImportDecideAsBeforeAfterThePrune) {
  StoredClipboardItem edited = textItem(QStringLiteral("edited here"));
  StoredClipboardItem deleted = textItem(QStringLiteral("deleted here"));
  StoredClipboardItem imported = textItem(QStringLiteral("from the other machine"));
  save([&](StoreConnection& c) {
    c.insert(edited);
    c.insert(deleted);
  });
  exportNow();
  // Copied while the record still exists; after the deletion is exported it could no longer be
  // fetched, and the stale edit below is built from it.
  const CloudRecord uploadedDeleted = *cloudRecord(*deleted.id);
  other->simulateRemoteChange({CloudMirrorRecordCoding::toRecord(imported, std::nullopt)});
  TestEnvironment::processEvents();
  settle();
  ASSERT_TRUE(stack->mainConnection().clipboardItem(*imported.id));
  // The insert and five separate saves change this row six times, of which the prune may leave
  // only the last.
  for (int i = 0; i < 5; ++i) {
    save([&](StoreConnection& c) {
      StoredClipboardItem row = *c.clipboardItem(*edited.id);
      row.content = QStringLiteral("edit %1").arg(i);
      c.update(row);
    });
  }
  save([&](StoreConnection& c) { c.remove(*c.clipboardItem(*deleted.id)); });
  exportNow();
  // The deletion must have reached the cloud first, or the record's later return would not be a
  // real comeback.
  ASSERT_FALSE(cloudRecord(*deleted.id));

  pruneEverythingRead();
  EXPECT_EQ(historyEntries(*edited.id), 1);   // its last edit
  EXPECT_EQ(historyEntries(*deleted.id), 1);  // its deletion
  EXPECT_EQ(historyEntries(*imported.id), 1);  // the import that wrote it

  // The import still finds that the row was deleted here: a machine that edited its old record
  // does not bring it back, and its record leaves the cloud again.
  StoredClipboardItem stale = *CloudMirrorRecordCoding::fromRecord(uploadedDeleted);
  stale.isPinned = true;
  // Basing the change on the old record imitates a machine that never learned of the deletion.
  other->simulateRemoteChange({CloudMirrorRecordCoding::toRecord(stale, uploadedDeleted)});
  TestEnvironment::processEvents();
  settle();
  EXPECT_FALSE(stack->mainConnection().clipboardItem(*deleted.id));
  // The renewed deletion reaches the cloud in its own time, so the record is fetched again until
  // it is gone.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !cloudRecord(*deleted.id); }));

  // The export still uploads a local change made after the prune, and leaves the imported row
  // (whose last change is the import) alone.
  save([&](StoreConnection& c) {
    StoredClipboardItem row = *c.clipboardItem(*edited.id);
    row.content = QStringLiteral("after the prune");
    c.update(row);
  });
  exportNow();
  EXPECT_EQ(cloudRecord(*edited.id)->value("CD_content").toString(),
            QStringLiteral("after the prune"));
  EXPECT_EQ(cloudRecord(*imported.id)->value("CD_content").toString(),
            QStringLiteral("from the other machine"));
  EXPECT_EQ(stack->mainConnection().clipboardItem(*imported.id)->content,
            QStringLiteral("from the other machine"));
}
