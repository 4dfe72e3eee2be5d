// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QSignalSpy>
#include <QThread>
#include <algorithm>

#include "Base/Dispatch.h"
#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Categories/CategoryManager.h"
#include "Items/AppNotifications.h"
#include "Store/MirrorEvent.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryCloudDatabase.h"
#include "Support/StoreTestSupport.h"
#include "Sync/SyncDeletionTracker.h"
#include "Sync/CloudMirrorRecordCoding.h"
#include "Sync/CloudStoreMirror.h"

// Sets up a local store and a mirror over an in-memory cloud, and lets tests change either side
// and look at the result. Two database objects share one cloud store: the mirror works on `cloud`,
// while the helpers read and write through `other`. startMirror comes before settle, exportNow and
// writeRemotely, since all three use the mirror. A local change goes through saveLocally and then
// exportNow; a remote one enters through writeRemotely. Cloud calls answer through callbacks, so
// helpers wait on a flag before they return.
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

inline CloudRecord remoteRecord(const StoredClipboardItem& row) {
  return CloudMirrorRecordCoding::toRecord(row, std::nullopt);
}

// A store in the temporary home mirrored to an in-memory cloud; `other` is a second instance of
// the same cloud that plays another machine.
class CloudStoreMirrorTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // Every test starts from an empty store, also when several run in one process.
    QDir(productFolder()).removeRecursively();
    cloudStore = MemoryCloudDatabase::makeStore();
    cloud = std::make_unique<MemoryCloudDatabase>(cloudStore, QStringLiteral("here"));
    other = std::make_unique<MemoryCloudDatabase>(cloudStore, QStringLiteral("other"));
    // Pushes go out for a subscription with silent delivery.
    CloudSubscription subscription;
    subscription.subscriptionID = QStringLiteral("Zelkora-DatabaseChanges");
    subscription.notificationInfo = CloudNotificationInfo{true, false, std::nullopt};
    bool saved = false;
    other->saveSubscription(subscription, [&](auto, auto) { saved = true; });
    // The callback writes to the local `saved`, so the wait has to end before SetUp does.
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return saved; }));
    NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(MirrorEvent::kEventChangedNotification), &observer,
        [this](const Notification& n) {
          // A notification whose value does not convert to a MirrorEvent is dropped.
          if (auto event = MirrorEvent::fromVariant(n.userInfo.value("event")))
            events.append(*event);
        });
  }

  // The order matters: the observer goes first, so nothing is appended to `events` during the
  // teardown, and the stack lets go of its plain pointer before the mirror is destroyed. `stack`
  // is null in a test that never made one.
  void TearDown() override {
    NotificationCenter::defaultCenter().removeObservers(&observer);
    if (stack) stack->setMirror(nullptr);
    mirror.reset();
    StoreTest::TearDown();
  }

  // Loads the store with the mirror installed (it starts after the load) and waits until the
  // first cycle is over.
  void startMirror() {
    // The options carry a plain pointer to the tracker, so it has to exist before the mirror and
    // outlive it.
    tracker = std::make_unique<SyncDeletionTracker>();
    CloudStoreMirror::Options options;
    options.deletionTracker = tracker.get();
    // Tests ask for an export themselves, through exportNow.
    options.watchLocalChanges = false;
    mirror = std::make_unique<CloudStoreMirror>(*cloud, options);
    // A test may build the stack beforehand, for instance to fill it; that one is then kept.
    if (!stack) makeStack();
    stack->setMirror(mirror.get());
    ASSERT_TRUE(loadStack());
    ASSERT_TRUE(mirror->isRunning());
    settle();
  }

  // By default a failed ASSERT leaves only this function: the test counts as failed, but the
  // caller goes on.
  void settle() {
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return mirror->isIdle(); }, 10000));
    // Delivers what was still queued when the mirror became idle, so that `events` is up to date
    // for the checks that follow.
    TestEnvironment::processEvents();
  }

  void exportNow() {
    mirror->requestExport(QStringLiteral("test"));
    settle();
  }

  // Saves under the author "app", which historyAuthors can read back. No export is requested here.
  void saveLocally(const std::function<void(StoreConnection&)>& change) {
    StoreConnection& context = stack->mainConnection();
    context.setTransactionAuthor(QStringLiteral("app"));
    change(context);
    QString error;
    ASSERT_TRUE(context.save(&error)) << error.toStdString();
  }

  // Reads through `other`, so the answer is what the cloud holds and not what the mirror believes.
  // The error is ignored: a failed fetch without records gives nullopt, just like a missing
  // record.
  std::optional<CloudRecord> cloudRecord(const QUuid& id) {
    std::optional<CloudRecord> found;
    bool done = false;
    other->fetchRecords({CloudMirrorRecordCoding::recordName(id)},
                        [&](QList<CloudRecord> records, std::optional<CloudError>) {
                          if (!records.isEmpty()) found = records.first();
                          done = true;
                        });
    // EXPECT, because ASSERT returns without a value and does not compile in a function that
    // returns one.
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
    return found;
  }

  QStringList cloudDeletions() {
    QStringList names;
    bool done = false;
    other->fetchChanges({}, 0, [&](CloudChanges changes, std::optional<CloudError>) {
      for (const CloudDeletedRecord& deleted : changes.deletedRecords)
        names.append(deleted.recordName);
      done = true;
    });
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
    return names;
  }

  // Writes as the other machine; the push reaches the mirror, which imports.
  void writeRemotely(const QList<CloudRecord>& records, const QStringList& deletions = {}) {
    other->simulateRemoteChange(records, deletions);
    // Gives the push a chance to reach the mirror first; otherwise settle could find it still idle
    // and return before the import has begun.
    TestEnvironment::processEvents();
    settle();
  }

  std::optional<StoredClipboardItem> localRow(const QUuid& id) {
    return stack->mainConnection().clipboardItem(id);
  }

  // One entry per history row in token order, repeats included, so a test can tell how many writes
  // a row had and by whom.
  QStringList historyAuthors(const QUuid& id) {
    QStringList authors;
    SqliteStatement statement = stack->mainConnection().database()->prepare(
        QStringLiteral("SELECT author FROM history WHERE row_id = ? ORDER BY token"));
    statement.bind(1, CloudMirrorRecordCoding::recordName(id));
    while (statement.step() == SqliteStatement::StepResult::Row) authors.append(statement.text(0));
    return authors;
  }

  // clock-tick: the next write's time is later than this one's
  static void laterThanNow() { QThread::msleep(15); }

  std::shared_ptr<MemoryCloudDatabase::Store> cloudStore;
  std::unique_ptr<MemoryCloudDatabase> cloud;
  std::unique_ptr<MemoryCloudDatabase> other;
  // Declared before `mirror`: members are destroyed in reverse order, so the tracker and both
  // clouds outlive it.
  std::unique_ptr<SyncDeletionTracker> tracker;
  std::unique_ptr<CloudStoreMirror> mirror;
  // Serves only as the key under which the notification observer is added and removed.
  QObject observer;
  QList<MirrorEvent> events;
};

// ---- categories, snippets, snippet folders and link previews -----------------------------------

inline StoredCategory categoryRow(const QString& name, const QUuid& id = QUuid::createUuid()) {
  // Passing an id lets a test give two rows the same identity, for example one on each side.
  StoredCategory row;
  row.id = id;
  row.name = name;
  row.color = QStringLiteral("#34C759");
  row.icon = QStringLiteral("folder");
  row.isExpanded = true;
  return row;
}

inline StoredSnippetFolder folderRow(const QString& name) {
  StoredSnippetFolder row;
  row.id = QUuid::createUuid();
  row.name = name;
  row.color = QStringLiteral("#FF9500");
  row.createdAt = row.modifiedAt = QDateTime::currentDateTimeUtc();
  row.isExpanded = true;
  return row;
}

inline StoredSnippet snippetRow(const QString& text,
                            const std::optional<QUuid>& folder = std::nullopt) {
  StoredSnippet row;
  row.id = QUuid::createUuid();
  // The title is the first eight characters: "Hello world" gives "Hello wo".
  row.title = text.left(8);
  row.content = text;
  row.folderId = folder;
  row.tags = QStringList{QStringLiteral("mail")};
  row.createdAt = row.modifiedAt = QDateTime::currentDateTimeUtc();
  row.isEnabled = true;
  return row;
}

inline StoredLinkPreview previewRow(const QString& url, const QDateTime& fetchedAt) {
  StoredLinkPreview row;
  row.canonicalURL = url;
  row.title = QStringLiteral("Title of ") + url;
  row.siteName = QStringLiteral("Example");
  row.httpStatus = 200;
  row.fetchedAt = fetchedAt;
  return row;
}

// For the row types that rowToRecord accepts; remoteRecord does this for clipboard items through
// toRecord.
template <class Row>
CloudRecord recordOf(const Row& row) {
  return CloudMirrorRecordCoding::rowToRecord(row, std::nullopt);
}

class CloudStoreMirrorEntityTest : public CloudStoreMirrorTest {
 protected:
  // Takes the finished record name, where cloudRecord makes it from an id. Link previews need
  // this, as their name comes from the URL through previewName.
  std::optional<CloudRecord> cloudRecordNamed(const QString& name) {
    std::optional<CloudRecord> found;
    bool done = false;
    other->fetchRecords({name}, [&](QList<CloudRecord> records, std::optional<CloudError>) {
      if (!records.isEmpty()) found = records.first();
      done = true;
    });
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
    return found;
  }

  // Looks up by the stored form of the id; link previews are found by URL, through localPreview.
  template <class Row>
  std::optional<Row> local(const QUuid& id) {
    return stack->mainConnection().fetchOne<Row>(StoredValueCoding::fromUuid(id));
  }

  std::optional<StoredLinkPreview> localPreview(const QString& url) {
    return stack->mainConnection().linkPreview(url);
  }

  template <class Row>
  std::vector<Row> all() {
    return stack->mainConnection().fetch<Row>();
  }

  static QString previewName(const QString& url) {
    return CloudMirrorRecordCoding::linkPreviewRecordName(url);
  }
};
