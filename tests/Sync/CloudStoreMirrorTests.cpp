// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>

#include <QFileSystemWatcher>
#include <atomic>

#include "Base/Settings.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Support/CloudStoreMirrorTestSupport.h"

TEST_F(CloudStoreMirrorTest, ExportsItemsAsRecordsAndDeletionsAsTombstonesButNeverConcealedRows) {
  startMirror();
  StoredClipboardItem plain = textItem(QStringLiteral("shared words"));
  plain.isPinned = true;
  plain.tags = QStringList{QStringLiteral("work")};
  plain.imageData = QByteArray(CloudMirrorRecordCoding::kAssetThreshold + 10, 'x');
  StoredClipboardItem secret = textItem(QStringLiteral("hunter2"));
  secret.isConcealed = true;
  saveLocally([&](StoreConnection& c) {
    c.insert(plain);
    c.insert(secret);
  });
  exportNow();

  std::optional<CloudRecord> record = cloudRecord(*plain.id);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->recordType(), QStringLiteral("CD_ClipboardItem"));
  EXPECT_EQ(record->value("CD_content").toString(), QStringLiteral("shared words"));
  EXPECT_EQ(record->value("CD_isPinned").toBool(), true);
  EXPECT_EQ(record->value("CD_date").toDateTime(), *plain.date);
  EXPECT_FALSE(record->contains("CD_imageData"));  // large data travels as an asset
  ASSERT_TRUE(record->asset("CD_imageData_ckAsset"));
  EXPECT_EQ(record->asset("CD_imageData_ckAsset")->readAll(), *plain.imageData);
  std::optional<StoredClipboardItem> back = CloudMirrorRecordCoding::fromRecord(*record);
  ASSERT_TRUE(back);
  EXPECT_TRUE(CloudMirrorRecordCoding::sameValues(*back, *localRow(*plain.id)));
  EXPECT_FALSE(cloudRecord(*secret.id)) << "a concealed row left the machine";

  // An export start and finish, both after the setup.
  ASSERT_GE(events.size(), 4);
  EXPECT_EQ(events.at(events.size() - 2).type, MirrorEvent::Type::export_);
  EXPECT_FALSE(events.at(events.size() - 2).isFinished());
  EXPECT_TRUE(events.last().isFinished());
  EXPECT_TRUE(events.last().succeeded);

  // Concealing an uploaded item takes its record out of the cloud; deleting one leaves a
  // tombstone.
  StoredClipboardItem other2 = textItem(QStringLiteral("second"));
  saveLocally([&](StoreConnection& c) { c.insert(other2); });
  exportNow();
  ASSERT_TRUE(cloudRecord(*other2.id));
  saveLocally([&](StoreConnection& c) {
    StoredClipboardItem concealed = *localRow(*other2.id);
    concealed.isConcealed = true;
    c.update(concealed);
    c.remove(*localRow(*plain.id));
  });
  exportNow();
  EXPECT_FALSE(cloudRecord(*other2.id));
  EXPECT_FALSE(cloudRecord(*plain.id));
  const QStringList tombstones = cloudDeletions();
  EXPECT_TRUE(tombstones.contains(CloudMirrorRecordCoding::recordName(*plain.id)));
  EXPECT_TRUE(tombstones.contains(CloudMirrorRecordCoding::recordName(*other2.id)));
  EXPECT_FALSE(tombstones.contains(CloudMirrorRecordCoding::recordName(*secret.id)));
}

TEST_F(CloudStoreMirrorTest, ImportsPushedRecordsAsItsOwnAuthorAndNeverExportsThemAgain) {
  startMirror();
  stack->setupRemoteChangeNotifications();
  QList<QVariantMap> announcements;
  NotificationCenter::defaultCenter().addObserver(
      AppNotifications::cloudDataChanged(), &observer,
      [&](const Notification& n) { announcements.append(n.userInfo); });

  StoredClipboardItem row = textItem(QStringLiteral("from elsewhere"));
  row.sourceDevice = QStringLiteral("laptop");
  events.clear();
  writeRemotely({remoteRecord(row)});

  std::optional<StoredClipboardItem> imported = localRow(*row.id);
  ASSERT_TRUE(imported);
  EXPECT_EQ(imported->content, QStringLiteral("from elsewhere"));
  EXPECT_EQ(imported->sourceDevice, QStringLiteral("laptop"));
  EXPECT_EQ(historyAuthors(*row.id), QStringList{CloudStoreMirror::kImportAuthor});
  ASSERT_EQ(events.size(), 2);
  EXPECT_EQ(events[0].type, MirrorEvent::Type::import);
  EXPECT_TRUE(events[1].isFinished() && events[1].succeeded);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    for (const QVariantMap& info : announcements)
      if (info.value("source") == QStringLiteral("sync_event")) return true;
    return false;
  }));

  // The export has nothing to send: the import's writes are not local changes.
  const int exportedBefore = mirror->stats().exportedRecords;
  events.clear();
  exportNow();
  EXPECT_EQ(mirror->stats().exportedRecords, exportedBefore);
  EXPECT_TRUE(events.isEmpty());

  // Our own uploads come back through the change feed: skipped, nothing written.
  StoredClipboardItem mine = textItem(QStringLiteral("mine"));
  saveLocally([&](StoreConnection& c) { c.insert(mine); });
  exportNow();
  const int skippedBefore = mirror->stats().skippedRecords;
  mirror->requestImport(QStringLiteral("test"));
  settle();
  EXPECT_GT(mirror->stats().skippedRecords, skippedBefore);
  EXPECT_EQ(historyAuthors(*mine.id), QStringList{QStringLiteral("app")});
}

// A mirror whose next look at the store, once `staleLook` is set, finds it as before the last
// commit: what a look sees when it runs after that commit's last write to the log but before
// SQLite shows the commit to other connections, which it does a moment later without any further
// change of the files.
class StaleLookingMirror : public CloudStoreMirror {
 public:
  using CloudStoreMirror::CloudStoreMirror;
  ~StaleLookingMirror() override { stop(); }
  std::atomic<bool> staleLook{false};
  std::atomic<int> looks{0};
  std::atomic<int> staleLooks{0};

 protected:
  qint64 localDataVersion(SqliteDatabase& database) override {
    ++looks;
    if (staleLook.exchange(false)) {
      ++staleLooks;
      return lastSeen;
    }
    return lastSeen = CloudStoreMirror::localDataVersion(database);
  }

 private:
  std::atomic<qint64> lastSeen{-1};
};

TEST_F(CloudStoreMirrorTest, ACommitThatShowsOnlyAfterTheLookAtTheLogIsStillExported) {
  tracker = std::make_unique<SyncDeletionTracker>();
  CloudStoreMirror::Options options;
  options.deletionTracker = tracker.get();
  auto owned = std::make_unique<StaleLookingMirror>(*cloud, options);
  StaleLookingMirror* watching = owned.get();
  mirror = std::move(owned);
  // Nothing but the test writes to the store: the check of its pages would, 5 s after the load.
  HistoryStoreOptions storeOptions;
  storeOptions.integrityCheckDelayMs = 3600 * 1000;
  makeStack(storeOptions);
  stack->setMirror(mirror.get());
  ASSERT_TRUE(loadStack());
  ASSERT_TRUE(mirror->isRunning());
  // The look at what was written before the watch began.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return watching->looks > 0; }));
  settle();
  QFileSystemWatcher* watcher = mirror->findChild<QFileSystemWatcher*>();
  ASSERT_TRUE(watcher);
  QString wal;
  for (const QString& file : watcher->files())
    if (file.endsWith(QStringLiteral("-wal"))) wal = file;
  ASSERT_FALSE(wal.isEmpty()) << "the store's log is not watched";
  int logChanges = 0;
  // Connected after the mirror's own handler: a change counted here was taken in by the mirror.
  QObject::connect(watcher, &QFileSystemWatcher::fileChanged, &observer,
                   [&](const QString& path) { logChanges += path == wal ? 1 : 0; });

  watching->staleLook = true;
  StoredClipboardItem row = textItem(QStringLiteral("committed late"));
  saveLocally([&](StoreConnection& c) { c.insert(row); });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return logChanges > 0; }));
  // The commit's last write to the log comes while the look is already due ...
  const int before = logChanges;
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(wal).constData(), nullptr, 0), 0);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return logChanges > before; }));
  // ... and that look finds the store as before the commit, which shows right after it.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return watching->staleLooks == 1; }));
  const qsizetype seen = events.size();
  EXPECT_TRUE(TestEnvironment::waitUntil(
      [&] {
        for (qsizetype i = seen; i < events.size(); ++i)
          if (events.at(i).type == MirrorEvent::Type::export_ && events.at(i).isFinished())
            return true;
        return false;
      },
      5000))
      << "the commit was never exported";
  settle();
  EXPECT_TRUE(cloudRecord(*row.id));
}

TEST_F(CloudStoreMirrorTest, TheNewerModificationDateWinsAConflict) {
  startMirror();
  StoredClipboardItem row = textItem(QStringLiteral("original"));
  saveLocally([&](StoreConnection& c) { c.insert(row); });
  exportNow();

  struct Case {
    const char* name;
    bool localIsNewer;
  };
  for (const Case& test : {Case{"cloud newer", false}, Case{"local newer", true}}) {
    SCOPED_TRACE(test.name);
    mirror->stop();
    StoredClipboardItem remote = *CloudMirrorRecordCoding::fromRecord(*cloudRecord(*row.id));
    remote.content = QStringLiteral("edited elsewhere");
    StoredClipboardItem local = *localRow(*row.id);
    local.content = QStringLiteral("edited here");
    // The other machine's upload says when it was edited there.
    const auto upload = [&] {
      CloudRecord record = CloudMirrorRecordCoding::toRecord(remote, cloudRecord(*row.id));
      CloudMirrorRecordCoding::setEditedAt(record, QDateTime::currentDateTimeUtc());
      other->simulateRemoteChange({record});
    };
    if (test.localIsNewer) {
      upload();
      laterThanNow();
      saveLocally([&](StoreConnection& c) { c.update(local); });
    } else {
      saveLocally([&](StoreConnection& c) { c.update(local); });
      laterThanNow();
      upload();
    }
    QString error;
    ASSERT_TRUE(mirror->start(*stack, &error)) << error.toStdString();
    settle();
    const QString winner = test.localIsNewer ? "edited here" : "edited elsewhere";
    EXPECT_EQ(localRow(*row.id)->content, winner);
    EXPECT_EQ(cloudRecord(*row.id)->value("CD_content").toString(), winner);
  }
}

TEST_F(CloudStoreMirrorTest, DeletedItemsNeverComeBackThroughAnImport) {
  // A journal entry names one item's id.
  StoredClipboardItem journaled = textItem(QStringLiteral("journaled"));
  {
    SyncDeletionTracker::Entry entry;
    entry.recordName = QStringLiteral("some-record");
    entry.localUUID = journaled.id->toString(QUuid::WithoutBraces).toUpper();
    entry.lastUpdated = QDateTime::currentDateTimeUtc();
    entry.state = SyncDeletionTracker::State::confirmed;
    defaults->set(Settings::syncDeletions.key(),
                  SyncDeletionTracker::encode({{entry.recordName, entry}}));
  }
  startMirror();

  // Deleted here after the upload; another machine then edits it before our tombstone reached it.
  StoredClipboardItem deleted = textItem(QStringLiteral("deleted here"));
  saveLocally([&](StoreConnection& c) { c.insert(deleted); });
  exportNow();
  const CloudRecord uploaded = *cloudRecord(*deleted.id);
  mirror->stop();
  saveLocally([&](StoreConnection& c) { c.remove(*localRow(*deleted.id)); });
  StoredClipboardItem edited = *CloudMirrorRecordCoding::fromRecord(uploaded);
  edited.isPinned = true;
  other->simulateRemoteChange({CloudMirrorRecordCoding::toRecord(edited, uploaded)});
  QString error;
  ASSERT_TRUE(mirror->start(*stack, &error));
  settle();
  EXPECT_FALSE(localRow(*deleted.id));

  // A record marked deleted removes the local row; concealed and placeholder records stay out.
  StoredClipboardItem present = textItem(QStringLiteral("present here"));
  saveLocally([&](StoreConnection& c) { c.insert(present); });
  exportNow();
  StoredClipboardItem markedDeleted = *localRow(*present.id);
  markedDeleted.isLocallyDeleted = true;
  StoredClipboardItem concealed = textItem(QStringLiteral("secret from elsewhere"));
  concealed.isConcealed = true;
  StoredClipboardItem placeholder = textItem(QStringLiteral("__TEMP_FORCE_SYNC__"));
  writeRemotely({remoteRecord(journaled),
                 CloudMirrorRecordCoding::toRecord(markedDeleted, cloudRecord(*present.id)),
                 remoteRecord(concealed), remoteRecord(placeholder)});
  EXPECT_FALSE(localRow(*journaled.id));
  EXPECT_FALSE(localRow(*present.id));
  EXPECT_FALSE(localRow(*concealed.id));
  EXPECT_FALSE(localRow(*placeholder.id));

  // Another push later: still gone, and the records of the items deleted here left the cloud.
  writeRemotely({remoteRecord(textItem(QStringLiteral("unrelated")))});
  EXPECT_FALSE(localRow(*deleted.id));
  EXPECT_FALSE(localRow(*journaled.id));
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return !cloudRecord(*deleted.id) && !cloudRecord(*journaled.id); }));
}

// An item deleted here and restored from the trash (the same row again) stays, whether the
// cloud's feed hands the deletion back before or after the restored row is uploaded.
TEST_F(CloudStoreMirrorTest, AnItemRestoredFromTheTrashOutlivesTheEchoOfItsDeletion) {
  startMirror();
  const StoredClipboardItem item = textItem(QStringLiteral("berry pie"));
  saveLocally([&](StoreConnection& c) { c.insert(item); });
  exportNow();
  saveLocally([&](StoreConnection& c) { c.remove(*localRow(*item.id)); });
  exportNow();
  saveLocally([&](StoreConnection& c) { c.insert(item); });
  mirror->requestImport(QStringLiteral("test"));
  settle();
  EXPECT_TRUE(localRow(*item.id));
  exportNow();
  mirror->requestImport(QStringLiteral("test"));
  settle();
  EXPECT_TRUE(localRow(*item.id));
  const std::optional<CloudRecord> record = cloudRecord(*item.id);
  ASSERT_TRUE(record);
  EXPECT_FALSE(CloudMirrorRecordCoding::fromRecord(*record)->isLocallyDeleted);

  // Restored after the upload of its deletion and before the next import: the same.
  saveLocally([&](StoreConnection& c) { c.remove(*localRow(*item.id)); });
  exportNow();
  saveLocally([&](StoreConnection& c) { c.insert(item); });
  exportNow();
  mirror->requestImport(QStringLiteral("test"));
  settle();
  EXPECT_TRUE(localRow(*item.id));

  // Once the restored row is uploaded, a deletion made elsewhere later still removes it here.
  writeRemotely({}, {CloudMirrorRecordCoding::recordName(*item.id)});
  EXPECT_FALSE(localRow(*item.id));
}

TEST_F(CloudStoreMirrorTest, AConcealedLocalRowIsNeitherOverwrittenNorDeletedByTheCloud) {
  startMirror();
  StoredClipboardItem row = textItem(QStringLiteral("visible at first"));
  saveLocally([&](StoreConnection& c) { c.insert(row); });
  exportNow();
  const CloudRecord uploaded = *cloudRecord(*row.id);
  saveLocally([&](StoreConnection& c) {
    StoredClipboardItem concealed = *localRow(*row.id);
    concealed.isConcealed = true;
    c.update(concealed);
  });
  // Another machine still holds the old record and edits it, then deletes it.
  StoredClipboardItem edited = *CloudMirrorRecordCoding::fromRecord(uploaded);
  edited.content = QStringLiteral("overwritten");
  writeRemotely({CloudMirrorRecordCoding::toRecord(edited, uploaded)});
  EXPECT_EQ(localRow(*row.id)->content, QStringLiteral("visible at first"));
  writeRemotely({}, {CloudMirrorRecordCoding::recordName(*row.id)});
  ASSERT_TRUE(localRow(*row.id));
  EXPECT_TRUE(localRow(*row.id)->isConcealed);
}

// A cloud that cannot be reached when the mirror starts (a server that is down, a laptop whose
// network comes later): the setup is asked again with back-off, and at once when the network
// changes or a manual sync asks; sync then starts as at a start with the cloud up.
class CloudStoreMirrorOfflineStartTest : public CloudStoreMirrorTest {
 protected:
  void SetUp() override {
    CloudStoreMirrorTest::SetUp();
    Clock::setShared(&clock);
  }

  void TearDown() override {
    CloudStoreMirrorTest::TearDown();
    Clock::setShared(nullptr);
  }

  int finishedSetups() const {
    return int(std::count_if(events.cbegin(), events.cend(), [](const MirrorEvent& e) {
      return e.type == MirrorEvent::Type::setup && e.isFinished();
    }));
  }

  // The setup event posted last (the import and export it starts post theirs after it).
  MirrorEvent lastSetup() const {
    for (auto it = events.crbegin(); it != events.crend(); ++it)
      if (it->type == MirrorEvent::Type::setup) return *it;
    return {};
  }

  // Waits for the answer to the setup asked last.
  void waitForSetup(int finished) {
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return finishedSetups() >= finished; }));
    TestEnvironment::processEvents();
  }

  MemoryClock clock;
};

TEST_F(CloudStoreMirrorOfflineStartTest, SyncStartsOnceTheCloudAnswersAfterBackOff) {
  cloud->setAccountStatus(CloudAccountStatus::CouldNotDetermine);
  startMirror();
  ASSERT_EQ(finishedSetups(), 1);
  EXPECT_FALSE(lastSetup().succeeded);
  EXPECT_EQ(mirror->accountStatus(), MirrorAccountStatus::couldNotDetermine);
  EXPECT_EQ(CloudStoreMirror::syncProblem(),
            std::optional<QString>(QStringLiteral("The cloud account is not available")));
  QSignalSpy available(mirror.get(), &CloudStoreMirror::accountBecameAvailable);

  // A copy on each side while the cloud cannot be reached.
  const StoredClipboardItem here = textItem(QStringLiteral("copied here while offline"));
  saveLocally([&](StoreConnection& c) { c.insert(here); });
  mirror->requestExport(QStringLiteral("local_change"));
  const StoredClipboardItem there = textItem(QStringLiteral("copied there"));
  other->simulateRemoteChange({remoteRecord(there)});
  TestEnvironment::processEvents();
  EXPECT_FALSE(cloudRecord(*here.id));
  EXPECT_FALSE(localRow(*there.id));

  // Asked again after 2 s, then 5 s later.
  clock.advance(1999);
  TestEnvironment::processEvents();
  EXPECT_EQ(finishedSetups(), 1);
  clock.advance(1);
  waitForSetup(2);
  EXPECT_FALSE(lastSetup().succeeded);
  cloud->setAccountStatus(CloudAccountStatus::Available);
  clock.advance(4999);
  TestEnvironment::processEvents();
  EXPECT_EQ(finishedSetups(), 2);
  clock.advance(1);
  waitForSetup(3);
  EXPECT_TRUE(lastSetup().succeeded);
  settle();

  EXPECT_EQ(mirror->accountStatus(), MirrorAccountStatus::available);
  EXPECT_FALSE(CloudStoreMirror::syncProblem());
  EXPECT_EQ(available.count(), 1);
  EXPECT_TRUE(cloudRecord(*here.id)) << "the copy made here did not reach the cloud";
  EXPECT_TRUE(localRow(*there.id)) << "the copy made elsewhere did not come in";
  // Nothing asks any more once the setup succeeded.
  clock.advance(600000);
  TestEnvironment::processEvents();
  EXPECT_EQ(finishedSetups(), 3);
}

TEST_F(CloudStoreMirrorOfflineStartTest, ANetworkChangeOrAManualSyncAsksAtOnce) {
  cloud->setAccountStatus(CloudAccountStatus::TemporarilyUnavailable);
  startMirror();
  ASSERT_EQ(finishedSetups(), 1);
  // While the cloud stays away, a network change asks again (and fails again).
  mirror->networkChanged();
  waitForSetup(2);
  EXPECT_FALSE(events.last().succeeded);

  cloud->setAccountStatus(CloudAccountStatus::Available);
  const StoredClipboardItem there = textItem(QStringLiteral("copied there"));
  other->simulateRemoteChange({remoteRecord(there)});
  mirror->networkChanged();
  waitForSetup(3);
  settle();
  EXPECT_EQ(mirror->accountStatus(), MirrorAccountStatus::available);
  EXPECT_TRUE(localRow(*there.id));

  // After a restart with the cloud away again, a manual sync's prompt asks at once as well.
  mirror->stop();
  cloud->setAccountStatus(CloudAccountStatus::CouldNotDetermine);
  QString error;
  ASSERT_TRUE(mirror->start(*stack, &error));
  waitForSetup(4);
  ASSERT_TRUE(CloudStoreMirror::syncProblem());
  cloud->setAccountStatus(CloudAccountStatus::Available);
  mirror->retryAccountStatus(QStringLiteral("forced"));
  waitForSetup(5);
  settle();
  EXPECT_EQ(mirror->accountStatus(), MirrorAccountStatus::available);
  EXPECT_FALSE(CloudStoreMirror::syncProblem());
}

// A store whose item table has a garbled page (garbage written over the page in the file itself):
// its reads fail, and a failed read must never pass for a deleted row.
class CloudStoreMirrorGarbledStoreTest : public CloudStoreMirrorTest {
 protected:
  // With the mirror stopped: garbage over the first page of the item table.
  void garbleItemTable() {
    SqliteDatabase* view = stack->mainConnection().database();
    ASSERT_TRUE(view->checkpointTruncate());
    const qint64 pageSize = view->scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    const qint64 rootPage =
        view->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND "
                                    "name = 'ClipboardItem'"))
            .toLongLong();
    ASSERT_GT(rootPage, 1);
    QFile file(*stack->currentStoreURL());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek((rootPage - 1) * pageSize));
    ASSERT_EQ(file.write(QByteArray(pageSize, char(0xa5))), pageSize);
  }

  // Starts the mirror again over the garbled store: it must stop with a failed `step` event that
  // says why, and the cloud must still hold the record of `id`.
  void expectStopKeepingTheRecord(const QUuid& id, MirrorEvent::Type step) {
    events.clear();
    QString error;
    ASSERT_TRUE(mirror->start(*stack, &error)) << error.toStdString();
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !mirror->isRunning(); }))
        << "the mirror went on over a store it cannot read";
    settle();
    EXPECT_TRUE(cloudRecord(id)) << "a read error deleted the record from the cloud";
    EXPECT_FALSE(cloudDeletions().contains(CloudMirrorRecordCoding::recordName(id)));
    ASSERT_FALSE(events.isEmpty());
    const MirrorEvent& last = events.last();
    EXPECT_EQ(last.type, step);
    EXPECT_TRUE(last.isFinished());
    EXPECT_FALSE(last.succeeded);
    EXPECT_TRUE(last.error.value_or(QString()).contains(QStringLiteral("cannot be read")))
        << last.error.value_or(QString()).toStdString();
    EXPECT_TRUE(mirror->stats().lastError);
  }
};

TEST_F(CloudStoreMirrorGarbledStoreTest, AnOwnUploadInTheFeedIsNotDeletedWhenItsRowCannotBeRead) {
  startMirror();
  StoredClipboardItem row = textItem(QStringLiteral("the newest item"));
  saveLocally([&](StoreConnection& c) { c.insert(row); });
  exportNow();
  ASSERT_TRUE(cloudRecord(*row.id));
  mirror->stop();
  garbleItemTable();
  // The next start imports the feed of its own upload first.
  expectStopKeepingTheRecord(*row.id, MirrorEvent::Type::import);
}

TEST_F(CloudStoreMirrorGarbledStoreTest, ALocalChangeWhoseRowCannotBeReadStopsTheExport) {
  startMirror();
  StoredClipboardItem row = textItem(QStringLiteral("pinned later"));
  saveLocally([&](StoreConnection& c) { c.insert(row); });
  exportNow();
  exportNow();  // the import takes in the feed of its own upload
  saveLocally([&](StoreConnection& c) {
    StoredClipboardItem pinned = *localRow(*row.id);
    pinned.isPinned = true;
    c.update(pinned);
  });
  mirror->stop();
  garbleItemTable();
  expectStopKeepingTheRecord(*row.id, MirrorEvent::Type::export_);
}

TEST_F(CloudStoreMirrorTest, AnExpiredChangeTokenStartsOverAndUploadsAgain) {
  startMirror();
  StoredClipboardItem row = textItem(QStringLiteral("kept"));
  saveLocally([&](StoreConnection& c) { c.insert(row); });
  exportNow();
  ASSERT_TRUE(cloudRecord(*row.id));

  // The same store now mirrors into a fresh, empty container.
  mirror->stop();
  stack->setMirror(nullptr);
  mirror.reset();
  other.reset();
  cloud = std::make_unique<MemoryCloudDatabase>(MemoryCloudDatabase::makeStore(), "here");
  other = std::make_unique<MemoryCloudDatabase>(cloud->store(), QStringLiteral("other"));
  mirror =
      std::make_unique<CloudStoreMirror>(*cloud, CloudStoreMirror::Options{tracker.get(), false});
  QString error;
  ASSERT_TRUE(mirror->start(*stack, &error));
  settle();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return cloudRecord(*row.id).has_value(); }));
  EXPECT_EQ(localRow(*row.id)->content, QStringLiteral("kept"));
}

TEST(CloudMirrorRecordCodingTest, ReadsRecordsOfOtherWritersTolerantly) {
  CloudRecord record(QStringLiteral("CD_ClipboardItem"),
                     QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
  record.setValue("CD_content", QStringLiteral("hello"));
  record.setValue("CD_isPinned", qint64(1));  // a number where a flag is expected
  record.setValue("CD_fileURLStrings", QVariantList{QStringLiteral("/tmp/a"), qint64(3)});
  record.setValue("CD_categoryId", QStringLiteral("not a uuid"));
  record.setAsset("CD_rtfData_ckAsset", CloudAsset::fromData("{\\rtf1}"));
  const std::optional<StoredClipboardItem> row = CloudMirrorRecordCoding::fromRecord(record);
  ASSERT_TRUE(row);
  EXPECT_EQ(*row->id, QUuid::fromString(QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff")));
  EXPECT_TRUE(row->isPinned);
  EXPECT_FALSE(row->fileURLStrings);  // a list with a non-text entry reads as absent
  EXPECT_FALSE(row->categoryId);
  EXPECT_EQ(row->rtfData, QByteArray("{\\rtf1}"));

  CloudRecord nameless(QStringLiteral("CD_ClipboardItem"), QStringLiteral("CD_FAKE_1"));
  nameless.setValue("CD_id", QStringLiteral("also not a uuid"));
  EXPECT_FALSE(CloudMirrorRecordCoding::fromRecord(nameless));
}

TEST_F(CloudStoreMirrorEntityTest, CategoriesSnippetsFoldersAndPreviewsTravelBothWays) {
  startMirror();
  const StoredCategory category = categoryRow(QStringLiteral("Recipes"));
  const StoredSnippetFolder folder = folderRow(QStringLiteral("Replies"));
  StoredSnippet snippet = snippetRow(QStringLiteral("Thanks, I will look into it."), folder.id);
  snippet.imageData = QByteArray(CloudMirrorRecordCoding::kAssetThreshold + 10, 'p');
  StoredSnippet secret = snippetRow(QStringLiteral("my PIN is 1234"));
  secret.isPrivate = true;
  const QString url = QStringLiteral("https://example.org/article");
  StoredLinkPreview preview = previewRow(url, QDateTime::currentDateTimeUtc());
  preview.hasCachedImage = true;
  saveLocally([&](StoreConnection& c) {
    c.insert(category);
    c.insert(folder);
    c.insert(snippet);
    c.insert(secret);
    c.insert(preview);
  });
  exportNow();

  // Each row as a record of its own type, named after its id (a preview after its URL), which
  // reads back into the same stored values.
  const std::optional<CloudRecord> categoryRecord =
      cloudRecordNamed(CloudMirrorRecordCoding::recordName(*category.id));
  ASSERT_TRUE(categoryRecord);
  EXPECT_EQ(categoryRecord->recordType(), QStringLiteral("CD_Category"));
  EXPECT_EQ(categoryRecord->value("CD_name").toString(), QStringLiteral("Recipes"));
  EXPECT_EQ(CloudMirrorRecordCoding::rowFromRecord<StoredCategory>(*categoryRecord)->storedValues(),
            local<StoredCategory>(*category.id)->storedValues());

  const std::optional<CloudRecord> snippetRecord =
      cloudRecordNamed(CloudMirrorRecordCoding::recordName(*snippet.id));
  ASSERT_TRUE(snippetRecord);
  EXPECT_EQ(snippetRecord->recordType(), QStringLiteral("CD_Snippet"));
  EXPECT_EQ(snippetRecord->value("CD_folderId").toString(),
            CloudMirrorRecordCoding::recordName(*folder.id));
  EXPECT_EQ(snippetRecord->value("CD_modifiedAt").toDateTime(), *snippet.modifiedAt);
  EXPECT_EQ(snippetRecord->value("CD_tags").toStringList(), QStringList{"mail"});
  EXPECT_FALSE(snippetRecord->contains("CD_imageData"));
  ASSERT_TRUE(snippetRecord->asset("CD_imageData_ckAsset"));
  EXPECT_EQ(CloudMirrorRecordCoding::rowFromRecord<StoredSnippet>(*snippetRecord)->storedValues(),
            local<StoredSnippet>(*snippet.id)->storedValues());

  const std::optional<CloudRecord> folderRecord =
      cloudRecordNamed(CloudMirrorRecordCoding::recordName(*folder.id));
  ASSERT_TRUE(folderRecord);
  EXPECT_EQ(folderRecord->recordType(), QStringLiteral("CD_SnippetFolder"));

  const std::optional<CloudRecord> previewRecord = cloudRecordNamed(previewName(url));
  ASSERT_TRUE(previewRecord);
  EXPECT_EQ(previewRecord->recordType(), QStringLiteral("CD_LinkPreview"));
  EXPECT_EQ(previewRecord->value("CD_canonicalURL").toString(), url);
  EXPECT_EQ(previewRecord->value("CD_httpStatus").toLongLong(), 200);

  EXPECT_FALSE(cloudRecordNamed(CloudMirrorRecordCoding::recordName(*secret.id)))
      << "a private snippet left the machine";

  // Rows of another machine come in, written by the mirror; whether a preview's image is cached
  // stays this machine's own business.
  const StoredCategory theirCategory = categoryRow(QStringLiteral("Travel"));
  const StoredSnippetFolder theirFolder = folderRow(QStringLiteral("Snippets of theirs"));
  const StoredSnippet theirSnippet = snippetRow(QStringLiteral("Kind regards"), theirFolder.id);
  StoredSnippet theirSecret = snippetRow(QStringLiteral("private elsewhere"));
  theirSecret.isPrivate = true;
  const QString theirUrl = QStringLiteral("https://example.org/theirs");
  StoredLinkPreview theirPreview = previewRow(theirUrl, QDateTime::currentDateTimeUtc());
  theirPreview.hasCachedImage = true;
  writeRemotely({recordOf(theirCategory), recordOf(theirFolder), recordOf(theirSnippet),
                 recordOf(theirSecret), recordOf(theirPreview)});
  ASSERT_TRUE(local<StoredCategory>(*theirCategory.id));
  EXPECT_EQ(local<StoredCategory>(*theirCategory.id)->name, QStringLiteral("Travel"));
  ASSERT_TRUE(local<StoredSnippet>(*theirSnippet.id));
  EXPECT_EQ(local<StoredSnippet>(*theirSnippet.id)->folderId, theirFolder.id);
  EXPECT_EQ(local<StoredSnippet>(*theirSnippet.id)->content, QStringLiteral("Kind regards"));
  EXPECT_TRUE(local<StoredSnippetFolder>(*theirFolder.id));
  EXPECT_FALSE(local<StoredSnippet>(*theirSecret.id));
  ASSERT_TRUE(localPreview(theirUrl));
  EXPECT_EQ(localPreview(theirUrl)->title, *theirPreview.title);
  EXPECT_FALSE(localPreview(theirUrl)->hasCachedImage);
  EXPECT_EQ(historyAuthors(*theirSnippet.id), QStringList{CloudStoreMirror::kImportAuthor});

  // Nothing of that goes back up.
  const int exportedBefore = mirror->stats().exportedRecords;
  exportNow();
  EXPECT_EQ(mirror->stats().exportedRecords, exportedBefore);
}

TEST_F(CloudStoreMirrorEntityTest, DeletionsTravelAndDeletedRowsDoNotReturn) {
  startMirror();
  const StoredCategory category = categoryRow(QStringLiteral("Old projects"));
  const StoredSnippetFolder folder = folderRow(QStringLiteral("Folder"));
  const StoredSnippet snippet = snippetRow(QStringLiteral("to be deleted"), folder.id);
  StoredSnippet secret = snippetRow(QStringLiteral("private, stays"));
  secret.isPrivate = true;
  const QString url = QStringLiteral("https://example.org/gone");
  const QDateTime fetched = QDateTime::currentDateTimeUtc().addSecs(-60);
  saveLocally([&](StoreConnection& c) {
    c.insert(category);
    c.insert(folder);
    c.insert(snippet);
    c.insert(secret);
    c.insert(previewRow(url, fetched));
  });
  exportNow();
  const CloudRecord uploadedPreview = *cloudRecordNamed(previewName(url));

  // Deleted here: the snippet softly (its row stays as a tombstone), the category and the
  // preview for good.
  saveLocally([&](StoreConnection& c) {
    StoredSnippet marked = *local<StoredSnippet>(*snippet.id);
    marked.isLocallyDeleted = true;
    marked.modifiedAt = QDateTime::currentDateTimeUtc();
    c.update(marked);
    c.remove(*local<StoredCategory>(*category.id));
    c.remove(*localPreview(url));
  });
  exportNow();
  EXPECT_FALSE(cloudRecordNamed(CloudMirrorRecordCoding::recordName(*snippet.id)));
  EXPECT_FALSE(cloudRecordNamed(CloudMirrorRecordCoding::recordName(*category.id)));
  EXPECT_FALSE(cloudRecordNamed(previewName(url)));
  const QStringList tombstones = cloudDeletions();
  EXPECT_TRUE(tombstones.contains(CloudMirrorRecordCoding::recordName(*snippet.id)));
  EXPECT_TRUE(tombstones.contains(previewName(url)));

  // A machine that had not heard of that uploads its stale copies: they stay out here and leave
  // the cloud again. The snippet is edited there later than it was deleted here; its tombstone
  // still stands.
  const CloudRecord uploadedSnippet = [&] {
    StoredSnippet edited = snippet;
    edited.content = QStringLiteral("edited elsewhere");
    edited.modifiedAt = QDateTime::currentDateTimeUtc().addSecs(30);
    return recordOf(edited);
  }();
  writeRemotely({uploadedSnippet, uploadedPreview});
  EXPECT_FALSE(localPreview(url));
  ASSERT_TRUE(local<StoredSnippet>(*snippet.id));
  EXPECT_TRUE(local<StoredSnippet>(*snippet.id)->isLocallyDeleted);
  EXPECT_EQ(local<StoredSnippet>(*snippet.id)->content, snippet.content);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    return !cloudRecordNamed(CloudMirrorRecordCoding::recordName(*snippet.id)) &&
           !cloudRecordNamed(previewName(url));
  }));
  // A preview of the same link fetched again later elsewhere is a new one: it comes in.
  writeRemotely({recordOf(previewRow(url, QDateTime::currentDateTimeUtc().addSecs(5)))});
  EXPECT_TRUE(localPreview(url));
  // A category edited elsewhere before it was deleted here stays out; one saved to the cloud
  // again after that (the category manager re-inserts the rows of its list) comes in.
  const StoredCategory later = categoryRow(QStringLiteral("Deleted while apart"));
  saveLocally([&](StoreConnection& c) { c.insert(later); });
  exportNow();
  mirror->stop();
  StoredCategory renamed = later;
  renamed.name = QStringLiteral("Renamed elsewhere");
  other->simulateRemoteChange({recordOf(renamed)});
  laterThanNow();
  saveLocally([&](StoreConnection& c) { c.remove(*local<StoredCategory>(*later.id)); });
  QString error;
  ASSERT_TRUE(mirror->start(*stack, &error));
  settle();
  EXPECT_FALSE(local<StoredCategory>(*later.id));
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return !cloudRecordNamed(CloudMirrorRecordCoding::recordName(*later.id)); }));
  laterThanNow();
  writeRemotely({recordOf(renamed)});
  ASSERT_TRUE(local<StoredCategory>(*later.id));
  EXPECT_EQ(local<StoredCategory>(*later.id)->name, QStringLiteral("Renamed elsewhere"));

  // Deletions made elsewhere remove the rows here, but never a private one.
  writeRemotely({}, {CloudMirrorRecordCoding::recordName(*folder.id),
                     CloudMirrorRecordCoding::recordName(*secret.id), previewName(url)});
  EXPECT_FALSE(local<StoredSnippetFolder>(*folder.id));
  EXPECT_FALSE(localPreview(url));
  EXPECT_TRUE(local<StoredSnippet>(*secret.id));
  // A record marked deleted does the same.
  const StoredSnippet marked = snippetRow(QStringLiteral("marked elsewhere"));
  saveLocally([&](StoreConnection& c) { c.insert(marked); });
  exportNow();
  StoredSnippet deletedElsewhere = marked;
  deletedElsewhere.isLocallyDeleted = true;
  deletedElsewhere.modifiedAt = QDateTime::currentDateTimeUtc().addSecs(1);
  writeRemotely({recordOf(deletedElsewhere)});
  EXPECT_FALSE(local<StoredSnippet>(*marked.id));
}

TEST_F(CloudStoreMirrorEntityTest, TheNewerOwnModificationDateWins) {
  startMirror();
  const QDateTime base = QDateTime::currentDateTimeUtc().addSecs(-100);
  struct Case {
    const char* name;
    int localSeconds;
    int cloudSeconds;
    bool localWins;
  };
  for (const Case& test : {Case{"cloud newer", 10, 20, false}, Case{"local newer", 30, 20, true}}) {
    SCOPED_TRACE(test.name);
    StoredSnippet row = snippetRow(QStringLiteral("first words"));
    row.modifiedAt = base;
    saveLocally([&](StoreConnection& c) { c.insert(row); });
    exportNow();
    // Both sides edit while apart; the dates of the edits decide, not the order of arrival.
    mirror->stop();
    StoredSnippet mine = *local<StoredSnippet>(*row.id);
    mine.content = QStringLiteral("edited here");
    mine.modifiedAt = base.addSecs(test.localSeconds);
    saveLocally([&](StoreConnection& c) { c.update(mine); });
    StoredSnippet theirs = mine;
    theirs.content = QStringLiteral("edited elsewhere");
    theirs.modifiedAt = base.addSecs(test.cloudSeconds);
    other->simulateRemoteChange({recordOf(theirs)});
    QString error;
    ASSERT_TRUE(mirror->start(*stack, &error)) << error.toStdString();
    settle();
    const QString winner = test.localWins ? "edited here" : "edited elsewhere";
    EXPECT_EQ(local<StoredSnippet>(*row.id)->content, winner);
    EXPECT_EQ(cloudRecordNamed(CloudMirrorRecordCoding::recordName(*row.id))
                  ->value("CD_content")
                  .toString(),
              winner);
  }
}

TEST_F(CloudStoreMirrorEntityTest, RowsWrittenBeforeTheMirrorCarriedThemAreUploadedOnce) {
  // A store whose export position already lies past these rows, from a mirror of items only.
  makeStack();
  ASSERT_TRUE(loadStack());
  const StoredCategory category = categoryRow(QStringLiteral("Older"));
  const StoredSnippet snippet = snippetRow(QStringLiteral("older snippet"));
  saveLocally([&](StoreConnection& c) {
    c.insert(category);
    c.insert(snippet);
  });
  const qint64 newest = stack->currentHistoryToken();
  ASSERT_TRUE(stack->mainConnection().database()->exec(
      QStringLiteral("INSERT OR REPLACE INTO meta(key, value) VALUES ('%1', '%2')")
          .arg(QLatin1String(CloudStoreMirror::kExportPositionKey))
          .arg(newest)));
  tracker = std::make_unique<SyncDeletionTracker>();
  mirror =
      std::make_unique<CloudStoreMirror>(*cloud, CloudStoreMirror::Options{tracker.get(), false});
  stack->setMirror(mirror.get());
  QString error;
  ASSERT_TRUE(mirror->start(*stack, &error)) << error.toStdString();
  settle();
  EXPECT_TRUE(cloudRecordNamed(CloudMirrorRecordCoding::recordName(*category.id)));
  EXPECT_TRUE(cloudRecordNamed(CloudMirrorRecordCoding::recordName(*snippet.id)));
  const int exported = mirror->stats().exportedRecords;
  exportNow();
  EXPECT_EQ(mirror->stats().exportedRecords, exported);
}

TEST_F(CloudStoreMirrorEntityTest, DefaultCategoriesOfOtherInstallationsFoldOntoTheLocalOnes) {
  // Fresh defaults get the same ids on every installation; a stored id is kept.
  const QUuid oldWork = QUuid::createUuid();
  defaults->set(
      Settings::clipboardCategories.key(),
      Category::encodeList({Category{oldWork, QStringLiteral("Work"), QStringLiteral("#007AFF"),
                                     QStringLiteral("briefcase"), CategoryType::userCreated, true,
                                     QDateTime::currentDateTimeUtc()}}));
  startMirror();
  {
    // The manager keeps its list in the settings alone here (sync off while it runs): the rows
    // the mirror exports are the ones written below.
    Settings::isCloudSyncEnabled.set(false, *defaults);
    CategoryManager manager;
    manager.createDefaultCategories();
    Settings::isCloudSyncEnabled.reset(*defaults);
    EXPECT_EQ(manager.userCategories().first().id, oldWork);
    for (const QString& name : {QStringLiteral("Personal"), QStringLiteral("Research")}) {
      const auto found = std::find_if(
          manager.categories().begin(), manager.categories().end(),
          [&](const Category& c) { return c.name == name && c.type == CategoryType::userCreated; });
      ASSERT_NE(found, manager.categories().end());
      EXPECT_EQ(found->id, Category::defaultUserCategoryUuid(name));
    }
  }
  EXPECT_NE(Category::defaultUserCategoryUuid(QStringLiteral("Work")),
            Category::defaultUserCategoryUuid(QStringLiteral("Personal")));
  const QUuid personal = Category::defaultUserCategoryUuid(QStringLiteral("Personal"));
  saveLocally([&](StoreConnection& c) {
    c.insert(categoryRow(QStringLiteral("Work"), oldWork));
    c.insert(categoryRow(QStringLiteral("Personal"), personal));
  });
  exportNow();

  // Another machine: a fresh "Work" (name-based id), an old "Personal" (random id), a category
  // of its own, and items filed under the first two.
  const QUuid theirWork = Category::defaultUserCategoryUuid(QStringLiteral("Work"));
  const QUuid theirPersonal = QUuid::createUuid();
  const StoredCategory hobby = categoryRow(QStringLiteral("Hobby"));
  StoredClipboardItem underWork = textItem(QStringLiteral("filed under their work"));
  underWork.categoryId = theirWork;
  StoredClipboardItem underPersonal = textItem(QStringLiteral("filed under their personal"));
  underPersonal.categoryId = theirPersonal;
  writeRemotely({recordOf(categoryRow(QStringLiteral("Work"), theirWork)),
                 recordOf(categoryRow(QStringLiteral("Personal"), theirPersonal)),
                 recordOf(hobby)});
  // The items come later, in a feed of their own.
  writeRemotely({remoteRecord(underWork), remoteRecord(underPersonal)});

  QStringList names;
  for (const StoredCategory& row : all<StoredCategory>()) names.append(row.name.value_or(QString()));
  names.sort();
  EXPECT_EQ(names, (QStringList{"Hobby", "Personal", "Work"}));
  EXPECT_TRUE(local<StoredCategory>(oldWork));
  EXPECT_TRUE(local<StoredCategory>(personal));
  EXPECT_EQ(localRow(*underWork.id)->categoryId, oldWork);
  EXPECT_EQ(localRow(*underPersonal.id)->categoryId, personal);
  // Still so after the mirror restarts.
  mirror->stop();
  StoredClipboardItem later = textItem(QStringLiteral("filed later"));
  later.categoryId = theirPersonal;
  other->simulateRemoteChange({remoteRecord(later)});
  QString error;
  ASSERT_TRUE(mirror->start(*stack, &error));
  settle();
  EXPECT_EQ(localRow(*later.id)->categoryId, personal);
}

TEST_F(CloudStoreMirrorEntityTest, APreviewMadeAgainHereOutlivesTheEchoOfItsDeletion) {
  startMirror();
  const QString url = QStringLiteral("https://example.org/again");
  saveLocally([&](StoreConnection& c) {
    c.insert(previewRow(url, QDateTime::currentDateTimeUtc().addSecs(-5)));
  });
  exportNow();
  saveLocally([&](StoreConnection& c) { c.remove(*localPreview(url)); });
  exportNow();
  ASSERT_FALSE(cloudRecordNamed(previewName(url)));
  // The same link is copied again before the cloud's feed hands our deletion back.
  saveLocally([&](StoreConnection& c) { c.insert(previewRow(url, QDateTime::currentDateTimeUtc())); });
  mirror->requestImport(QStringLiteral("test"));
  settle();
  EXPECT_TRUE(localPreview(url));
  exportNow();
  EXPECT_TRUE(localPreview(url));
  EXPECT_TRUE(cloudRecordNamed(previewName(url)));
}

// ---- uploads that cross local changes ----------------------------------------------------------

namespace {

// The in-memory cloud with a hand on its timing: a batch of writes can be held back (then
// written or failed), and work can be slipped in between a change fetch and its answer.
class SteppedCloudDatabase : public MemoryCloudDatabase {
 public:
  using MemoryCloudDatabase::MemoryCloudDatabase;

  // The `nth` next batch waits for release() or failHeld().
  void holdModify(int nth = 1) { holdCountdown_ = nth; }
  bool isHolding() const { return bool(held_); }
  void release() { std::exchange(held_, nullptr)(false); }
  void failHeld() { std::exchange(held_, nullptr)(true); }

  // Runs once, after the next change fetch was read and before its answer is delivered.
  std::function<void()> afterNextFetch;
  // Every batch fails as a whole while set; counted either way.
  bool failEveryBatch = false;
  int batches = 0;
  // Records whose text is this are refused for good, each on its own; the rest of their batch
  // is written.
  QString refusedContent;

  // The most bytes of pictures one batch carried.
  qint64 largestBatchImageBytes = 0;

  void modifyRecords(const QList<CloudRecord>& saves, const QStringList& deletes,
                     CloudSavePolicy policy,
                     std::function<void(CloudModifyResult)> completion) override {
    ++batches;
    qint64 imageBytes = 0;
    for (const CloudRecord& record : saves)
      if (const std::optional<StoredClipboardItem> row = CloudMirrorRecordCoding::fromRecord(record))
        imageBytes += row->imageData ? row->imageData->size() : 0;
    largestBatchImageBytes = std::max(largestBatchImageBytes, imageBytes);
    if (failEveryBatch) {
      Dispatch::mainAsync([completion] {
        CloudModifyResult result;
        result.error = CloudError::make(CloudError::InternalError, QStringLiteral("Refused"));
        completion(result);
      });
      return;
    }
    if (!refusedContent.isEmpty()) {
      QList<CloudRecord> accepted;
      QStringList refused;
      for (const CloudRecord& record : saves)
        (record.value(QStringLiteral("CD_content")).toString() == refusedContent
             ? refused.append(record.recordName())
             : accepted.append(record));
      if (!refused.isEmpty()) {
        MemoryCloudDatabase::modifyRecords(
            accepted, deletes, policy, [completion, refused](CloudModifyResult result) {
              for (const QString& name : refused)
                result.recordErrors.insert(
                    name, CloudError::make(CloudError::ServerRejectedRequest,
                                           QStringLiteral("index row size exceeds maximum")));
              result.error = CloudError::make(CloudError::PartialFailure, QStringLiteral("Some"));
              completion(result);
            });
        return;
      }
    }
    if (holdCountdown_ > 0 && --holdCountdown_ == 0) {
      held_ = [this, saves, deletes, policy, completion](bool fail) {
        if (!fail) {
          MemoryCloudDatabase::modifyRecords(saves, deletes, policy, completion);
          return;
        }
        Dispatch::mainAsync([completion] {
          CloudModifyResult result;
          result.error = CloudError::make(CloudError::NetworkUnavailable,
                                          QStringLiteral("The network went away"));
          completion(result);
        });
      };
      return;
    }
    MemoryCloudDatabase::modifyRecords(saves, deletes, policy, completion);
  }

  void fetchChanges(
      const CloudChangeToken& token, int resultsLimit,
      std::function<void(CloudChanges, std::optional<CloudError>)> completion) override {
    std::function<void()> hook = std::exchange(afterNextFetch, nullptr);
    MemoryCloudDatabase::fetchChanges(
        token, resultsLimit,
        [hook, completion](CloudChanges changes, std::optional<CloudError> error) {
          if (hook) hook();
          completion(changes, error);
        });
  }

 private:
  int holdCountdown_ = 0;
  std::function<void(bool)> held_;
};

}  // namespace

// The cloud dates records by a clock of its own (the shared clock, held still here), so that an
// upload can be made to land after changes written here meanwhile.
class CloudStoreMirrorRaceTest : public CloudStoreMirrorEntityTest {
 protected:
  void SetUp() override {
    CloudStoreMirrorEntityTest::SetUp();
    Clock::setShared(&clock);
    auto stepped = std::make_unique<SteppedCloudDatabase>(cloudStore, QStringLiteral("here"));
    steppedCloud = stepped.get();
    cloud = std::move(stepped);
  }

  void TearDown() override {
    CloudStoreMirrorEntityTest::TearDown();
    Clock::setShared(nullptr);
  }

  // Starts an export and waits until its `nth` batch is held.
  void exportUntilHeld(int nth = 1) {
    steppedCloud->holdModify(nth);
    mirror->requestExport(QStringLiteral("test"));
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return steppedCloud->isHolding(); }));
  }

  MemoryClock clock{QDateTime::currentDateTimeUtc()};
  SteppedCloudDatabase* steppedCloud = nullptr;
};

TEST_F(CloudStoreMirrorRaceTest, AnUploadThatLandsAfterALocalChangeDoesNotUndoIt) {
  startMirror();
  const StoredClipboardItem edited = textItem(QStringLiteral("first words"));
  saveLocally([&](StoreConnection& c) { c.insert(edited); });
  exportNow();

  // Rows made and an edit, planned for upload; before the upload lands they are deleted and
  // edited again here, and the cloud dates the upload later than that.
  const StoredCategory category = categoryRow(QStringLiteral("Short-lived"));
  const StoredClipboardItem item = textItem(QStringLiteral("short-lived item"));
  const QString url = QStringLiteral("https://example.org/short-lived");
  saveLocally([&](StoreConnection& c) {
    c.insert(category);
    c.insert(item);
    c.insert(previewRow(url, QDateTime::currentDateTimeUtc().addSecs(-60)));
    StoredClipboardItem second = *localRow(*edited.id);
    second.content = QStringLiteral("second words");
    c.update(second);
  });
  exportUntilHeld();
  saveLocally([&](StoreConnection& c) {
    c.remove(*local<StoredCategory>(*category.id));
    c.remove(*localRow(*item.id));
    c.remove(*localPreview(url));
    StoredClipboardItem third = *localRow(*edited.id);
    third.content = QStringLiteral("third words");
    c.update(third);
  });
  clock.setNow(QDateTime::currentDateTimeUtc().addSecs(60));
  steppedCloud->release();
  settle();
  ASSERT_TRUE(cloudRecordNamed(CloudMirrorRecordCoding::recordName(*category.id)));
  ASSERT_EQ(cloudRecord(*edited.id)->value("CD_content").toString(), "second words");

  // The next cycle reads the late upload back, then exports what happened here.
  exportNow();
  EXPECT_FALSE(local<StoredCategory>(*category.id));
  EXPECT_FALSE(localRow(*item.id));
  EXPECT_FALSE(localPreview(url));
  EXPECT_EQ(localRow(*edited.id)->content, QStringLiteral("third words"));
  EXPECT_FALSE(cloudRecordNamed(CloudMirrorRecordCoding::recordName(*category.id)));
  EXPECT_FALSE(cloudRecord(*item.id));
  EXPECT_FALSE(cloudRecordNamed(previewName(url)));
  EXPECT_EQ(cloudRecord(*edited.id)->value("CD_content").toString(), "third words");

  // A later save elsewhere is newer than the edit here again and comes in.
  StoredClipboardItem theirs = *localRow(*edited.id);
  theirs.content = QStringLiteral("words from elsewhere");
  clock.setNow(QDateTime::currentDateTimeUtc().addSecs(120));
  writeRemotely({CloudMirrorRecordCoding::toRecord(theirs, *cloudRecord(*edited.id))});
  EXPECT_EQ(localRow(*edited.id)->content, QStringLiteral("words from elsewhere"));
}

TEST_F(CloudStoreMirrorRaceTest, RowsUploadedByAnExportThatStoppedPartWayAreDeletedLater) {
  startMirror();
  struct Case {
    const char* name;
    bool importBeforeDeleting;
  };
  for (const Case& test : {Case{"their records read back before the deletion", true},
                           Case{"deleted before anything was read back", false}}) {
    SCOPED_TRACE(test.name);
    const StoredCategory category = categoryRow(QStringLiteral("Made in between"));
    const StoredClipboardItem item = textItem(QStringLiteral("made in between"));
    const QString url = QStringLiteral("https://example.org/") + QUuid::createUuid().toString();
    saveLocally([&](StoreConnection& c) {
      c.insert(category);
      c.insert(item);
      c.insert(previewRow(url, QDateTime::currentDateTimeUtc().addSecs(-60)));
      // Enough rows for a second batch.
      for (int i = 0; i < CloudStoreMirror::kBatchSize; ++i)
        c.insert(textItem(QStringLiteral("filler %1 ").arg(i) + url));
    });
    // The first batch is written, the second fails: the export as a whole did not go through.
    exportUntilHeld(2);
    steppedCloud->failHeld();
    settle();
    ASSERT_TRUE(mirror->stats().lastError.has_value());
    ASSERT_TRUE(cloudRecordNamed(CloudMirrorRecordCoding::recordName(*category.id)));
    ASSERT_TRUE(cloudRecord(*item.id));
    ASSERT_TRUE(cloudRecordNamed(previewName(url)));
    if (test.importBeforeDeleting) {
      mirror->requestImport(QStringLiteral("test"));
      settle();
    }

    saveLocally([&](StoreConnection& c) {
      c.remove(*local<StoredCategory>(*category.id));
      c.remove(*localRow(*item.id));
      c.remove(*localPreview(url));
    });
    exportNow();
    EXPECT_FALSE(local<StoredCategory>(*category.id));
    EXPECT_FALSE(localRow(*item.id));
    EXPECT_FALSE(localPreview(url));
    EXPECT_FALSE(cloudRecordNamed(CloudMirrorRecordCoding::recordName(*category.id)));
    EXPECT_FALSE(cloudRecord(*item.id));
    EXPECT_FALSE(cloudRecordNamed(previewName(url)));
  }
}

TEST_F(CloudStoreMirrorRaceTest, LargePicturesGoUpInBatchesOfBoundedSize) {
  // Each batch's rows are read whole: five pictures of 12 MB and a few texts never go together.
  constexpr qsizetype kPicture = 12 * 1024 * 1024;
  std::vector<StoredClipboardItem> rows;
  for (int i = 0; i < 5; ++i) {
    StoredClipboardItem picture = textItem(QString());
    picture.content.reset();
    picture.imageData = QByteArray(kPicture, char('a' + i));
    rows.push_back(picture);
    rows.push_back(textItem(QStringLiteral("text %1").arg(i)));
  }
  startMirror();
  saveLocally([&](StoreConnection& c) {
    for (const StoredClipboardItem& row : rows) c.insert(row);
  });
  exportNow();
  ASSERT_FALSE(mirror->stats().lastError.has_value()) << mirror->stats().lastError->toStdString();
  for (const StoredClipboardItem& row : rows) {
    const std::optional<StoredClipboardItem> uploaded =
        CloudMirrorRecordCoding::fromRecord(cloudRecord(*row.id).value());
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->imageData.value_or(QByteArray()), row.imageData.value_or(QByteArray()));
  }
  EXPECT_GT(steppedCloud->largestBatchImageBytes, 0);
  EXPECT_LE(steppedCloud->largestBatchImageBytes, CloudStoreMirror::kBatchBytes);
  // Also a single row above the bound goes, on its own.
  StoredClipboardItem huge = textItem(QStringLiteral("huge"));
  huge.imageData = QByteArray(CloudStoreMirror::kBatchBytes + 1, 'z');
  saveLocally([&](StoreConnection& c) {
    c.insert(huge);
    c.insert(textItem(QStringLiteral("beside the huge one")));
  });
  exportNow();
  ASSERT_TRUE(cloudRecord(*huge.id));
  EXPECT_EQ(steppedCloud->largestBatchImageBytes, CloudStoreMirror::kBatchBytes + 1);
}

TEST_F(CloudStoreMirrorRaceTest, TheFirstUploadOfAllRowsLeavesRowsFromTheCloudAlone) {
  // Another machine's rows are in the cloud before this store first mirrors them; that machine
  // deletes them right after this one read them, before this one's first export.
  const StoredCategory category = categoryRow(QStringLiteral("Theirs"));
  const StoredSnippet snippet = snippetRow(QStringLiteral("their snippet"));
  const QString url = QStringLiteral("https://example.org/theirs");
  other->simulateRemoteChange({recordOf(category), recordOf(snippet),
                               recordOf(previewRow(url, QDateTime::currentDateTimeUtc()))});
  const QStringList names = {CloudMirrorRecordCoding::recordName(*category.id),
                             CloudMirrorRecordCoding::recordName(*snippet.id), previewName(url)};
  bool read = false;
  steppedCloud->afterNextFetch = [&] {
    read = true;
    other->simulateRemoteChange({}, names);
  };
  startMirror();
  ASSERT_TRUE(read);
  settle();
  for (const QString& name : names) EXPECT_FALSE(cloudRecordNamed(name)) << name.toStdString();
  EXPECT_FALSE(local<StoredCategory>(*category.id));
  EXPECT_FALSE(local<StoredSnippet>(*snippet.id));
  EXPECT_FALSE(localPreview(url));
}

TEST_F(CloudStoreMirrorRaceTest, AnExportThatKeepsFailingWaitsLongerEachTime) {
  startMirror();
  steppedCloud->failEveryBatch = true;
  const StoredClipboardItem stuck = textItem(QStringLiteral("stuck"));
  saveLocally([&](StoreConnection& c) { c.insert(stuck); });
  exportNow();
  ASSERT_EQ(steppedCloud->batches, 1);

  // Every retry imports first and that import works; the waits grow all the same, and the last
  // one repeats.
  const auto batchesAfter = [&](qint64 ms) {
    clock.advance(ms);
    settle();
    return steppedCloud->batches;
  };
  int expected = 1;
  for (const int wait : {2000, 10000, 60000, 300000, 300000}) {
    SCOPED_TRACE(wait);
    EXPECT_EQ(batchesAfter(wait - 1), expected) << "retried too early";
    EXPECT_EQ(batchesAfter(1), ++expected) << "not retried when due";
  }

  // An export that goes through starts the waits over.
  steppedCloud->failEveryBatch = false;
  EXPECT_EQ(batchesAfter(300000), ++expected);
  ASSERT_TRUE(cloudRecord(*stuck.id));
  steppedCloud->failEveryBatch = true;
  saveLocally([&](StoreConnection& c) { c.insert(textItem(QStringLiteral("stuck again"))); });
  exportNow();
  ASSERT_EQ(steppedCloud->batches, ++expected);
  EXPECT_EQ(batchesAfter(1999), expected);
  EXPECT_EQ(batchesAfter(1), ++expected);
}

TEST_F(CloudStoreMirrorRaceTest, ARecordTheCloudRefusesForGoodHoldsUpNothingBehindIt) {
  startMirror();
  const StoredClipboardItem gone = textItem(QStringLiteral("to be deleted"));
  saveLocally([&](StoreConnection& c) { c.insert(gone); });
  exportNow();
  ASSERT_TRUE(cloudRecord(*gone.id));

  // The refused record comes first, a batch of others after it, then the deletion.
  const QString refused = QStringLiteral("far too long");
  steppedCloud->refusedContent = refused;
  const StoredClipboardItem bad = textItem(refused);
  std::vector<StoredClipboardItem> others;
  for (int i = 0; i < CloudStoreMirror::kBatchSize; ++i)
    others.push_back(textItem(QStringLiteral("after it %1").arg(i)));
  saveLocally([&](StoreConnection& c) {
    c.insert(bad);
    for (const StoredClipboardItem& row : others) c.insert(row);
  });
  saveLocally([&](StoreConnection& c) { c.remove(*localRow(*gone.id)); });
  exportNow();

  EXPECT_FALSE(cloudRecord(*bad.id));
  EXPECT_TRUE(cloudRecord(*others.front().id));
  EXPECT_TRUE(cloudRecord(*others.back().id));
  EXPECT_FALSE(cloudRecord(*gone.id)) << "the deletion behind the refused record did not go out";
  EXPECT_EQ(mirror->stats().refusedRecords, 1);
  ASSERT_TRUE(mirror->stats().lastError.has_value());
  EXPECT_TRUE(mirror->stats().lastError->contains(QStringLiteral("index row size")));

  // The export went through: nothing is sent again.
  const int batches = steppedCloud->batches;
  clock.advance(300000);
  exportNow();
  EXPECT_EQ(steppedCloud->batches, batches);
}

TEST_F(CloudStoreMirrorRaceTest, TheLaterEditWinsWhicheverMachineReconnectsFirst) {
  startMirror();
  const StoredClipboardItem row = textItem(QStringLiteral("original"));
  saveLocally([&](StoreConnection& c) { c.insert(row); });
  exportNow();

  // Both machines edit the item while apart; the other one reaches the cloud first, an hour
  // after both edits. Its record says when it was edited there (older records do not).
  struct Case {
    const char* name;
    std::optional<qint64> theirEditSecondsFromNow;
    const char* winner;
  };
  for (const Case& test : {Case{"edited here later", -30, "edited here"},
                           Case{"edited there later", 30, "edited there"},
                           Case{"a record without its edit time", std::nullopt, "edited there"}}) {
    SCOPED_TRACE(test.name);
    mirror->stop();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    StoredClipboardItem theirs = *CloudMirrorRecordCoding::fromRecord(*cloudRecord(*row.id));
    theirs.content = QStringLiteral("edited there");
    CloudRecord record = CloudMirrorRecordCoding::toRecord(theirs, cloudRecord(*row.id));
    CloudMirrorRecordCoding::setEditedAt(
        record, test.theirEditSecondsFromNow ? now.addSecs(*test.theirEditSecondsFromNow)
                                             : QDateTime());
    StoredClipboardItem mine = *localRow(*row.id);
    mine.content = QStringLiteral("edited here");
    saveLocally([&](StoreConnection& c) { c.update(mine); });
    clock.setNow(now.addSecs(3600));
    ASSERT_FALSE(other->simulateRemoteChange({record}).error);

    QString error;
    ASSERT_TRUE(mirror->start(*stack, &error)) << error.toStdString();
    settle();
    EXPECT_EQ(localRow(*row.id)->content, QLatin1String(test.winner));
    EXPECT_EQ(cloudRecord(*row.id)->value("CD_content").toString(), QLatin1String(test.winner));
    clock.setNow(now.addSecs(7200));
  }
}

// The start's line in the debug log names the container in the program's own words.
TEST_F(CloudStoreMirrorTest, TheStartLogsTheContainerByItsOwnName) {
  DebugLogCapture::shared().setEnabled(true);
  DebugLogCapture::shared().startCapturing();
  TestEnvironment::waitUntil([] { return DebugLogCapture::shared().isCapturing(); });
  startMirror();
  TestEnvironment::processEvents();
  QStringList started;
  for (const DebugLogEntry& entry : DebugLogCapture::shared().entries())
    if (entry.message.contains(QStringLiteral("[Mirror] started"))) started << entry.message;
  ASSERT_EQ(started.size(), 1) << started.join('\n').toStdString();
  EXPECT_TRUE(started.first().contains(QStringLiteral("container=com.tavick.Zelkora ")))
      << started.first().toStdString();
  EXPECT_FALSE(started.first().contains(QStringLiteral("iCloud"))) << started.first().toStdString();
  DebugLogCapture::shared().setEnabled(false);
}
