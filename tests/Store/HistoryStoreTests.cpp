// SPDX-License-Identifier: GPL-3.0-or-later
#include <sqlite3.h>
#include <sys/stat.h>

#include <QCborArray>
#include <QCborValue>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <csignal>

#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/StoreInstanceLock.h"
#include "Store/StoreSchema.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryToastPresenter.h"
#include "Support/SharedSeams.h"
#include "Support/StoreTestSupport.h"

namespace {
// Runs the history store against real SQLite files in the test home: loading and retrying, moving,
// recovering and checking it, together with the rows, the cipher and the lock beneath it. A
// typical test makes the store with makeStack or loadStack, writes through a connection, then
// reads the result through a second SqliteDatabase, the raw file bytes or a reopened store, so
// that it sees what reached the disk. Tests that install a fake clock put it in a shared global,
// and the store made with that clock has to be destroyed before the clock is taken away.
QString storePath() {
  return QDir(QDir(TestEnvironment::home()).filePath(QStringLiteral(".local/share/Zelkora")))
      .filePath(QStringLiteral("ClipboardModel.sqlite"));
}
}  // namespace

TEST_F(StoreTest, CallbacksQueuedBeforeTheLoadRunOnceInOrderOnTheMainThreadAndLaterOnesAtOnce) {
  makeStack();
  // Asking for the container starts the open on the save queue without waiting for it, so both
  // callbacks below are registered while the store is still closed.
  stack->persistentContainer();
  EXPECT_FALSE(stack->isStoreLoaded());
  QStringList order;
  stack->whenStoreLoaded([&] {
    EXPECT_TRUE(Dispatch::isMainThread());
    order << QStringLiteral("first");
  });
  stack->whenStoreLoaded([&] { order << QStringLiteral("second"); });
  EXPECT_TRUE(order.isEmpty());
  ASSERT_TRUE(loadStack());
  EXPECT_EQ(order, QStringList({QStringLiteral("first"), QStringLiteral("second")}));
  stack->whenStoreLoaded([&] { order << QStringLiteral("now"); });
  EXPECT_EQ(order.size(), 3);  // ran inside the call
  TestEnvironment::processEvents();
  EXPECT_EQ(order.size(), 3);  // and only once
  EXPECT_EQ(stack->currentStoreURL().value_or(QString()), storePath());
  EXPECT_TRUE(QFile::exists(storePath()));

  // A second connection looks at the file itself: the schema version and the WAL mode are lasting
  // properties of the database, not of the connection that set them.
  SqliteDatabase db;
  ASSERT_TRUE(db.open(storePath(), false));
  EXPECT_EQ(db.userVersion(), StoreSchema::kCurrentVersion);
  EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

// The launch takes an open that finished on the save queue at once, before the event loop
// turns: the outcome is the one the queued hand-over would have had, and it is applied once.
TEST_F(StoreTest, OpenFinishedOnTheSaveQueueIsTakenAtOnceAndOnlyOnce) {
  // loads says whether the open ends with a usable store, and keptAside whether the old file was
  // first moved out of the way.
  struct Case {
    const char* name;
    std::function<void()> prepare;
    bool loads;
    bool keptAside;
  };
  // A file of garbage still ends in a loaded store, because it is set aside and a fresh one takes
  // its name. A folder under the database's name cannot be opened, which counts as a failed load
  // with nothing set aside.
  const std::vector<Case> cases = {
      {"readable store", [] {}, true, false},
      {"file that is no database",
       [] {
         QDir().mkpath(QFileInfo(storePath()).absolutePath());
         QFile file(storePath());
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(QByteArray(8192, 'g'));
       },
       true, true},
      {"store that cannot be opened", [] { QDir().mkpath(storePath()); }, false, false},
  };
  MemoryClock clock;
  Clock::setShared(&clock);
  ScopedRestore restore([&] {
    stack.reset();
    Clock::setShared(nullptr);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's store is closed first, so that its files are not deleted while it has
    // them open.
    stack.reset();
    QDir(productFolder()).removeRecursively();
    c.prepare();
    makeStack();
    int ran = 0;
    int loadedSignals = 0;
    int failedSignals = 0;
    int keptAside = 0;
    QObject::connect(stack.get(), &HistoryStore::storeLoaded, [&] { ++loadedSignals; });
    QObject::connect(stack.get(), &HistoryStore::storeLoadFailed, [&] { ++failedSignals; });
    QObject::connect(stack.get(), &HistoryStore::storeKeptAside, [&] { ++keptAside; });
    // The open waits behind a task of the save queue: nothing is there to take yet.
    QMutex gate;
    // The mutex is locked before the task is queued, so the task blocks on it and the open queued
    // behind it cannot begin. That is what makes the first takeFinishedLoad find nothing, whatever
    // the timing.
    gate.lock();
    stack->saveQueue().async([&] { QMutexLocker wait(&gate); });
    stack->persistentContainer();
    stack->whenStoreLoaded([&] { ++ran; });
    EXPECT_FALSE(stack->takeFinishedLoad());
    EXPECT_EQ(ran, 0);
    gate.unlock();
    // When the queue is idle the open has finished, but its hand-over to the main thread has had
    // no turn of the event loop. takeFinishedLoad has to apply the outcome within the call.
    stack->saveQueue().waitUntilIdle();

    EXPECT_EQ(stack->takeFinishedLoad(), c.loads);
    EXPECT_EQ(stack->isStoreLoaded(), c.loads);
    EXPECT_EQ(ran, c.loads ? 1 : 0);
    EXPECT_EQ(loadedSignals, c.loads ? 1 : 0);
    EXPECT_EQ(failedSignals, c.loads ? 0 : 1);
    EXPECT_EQ(stack->storeLoadError().has_value(), !c.loads);
    EXPECT_EQ(keptAside, c.keptAside ? 1 : 0);
    // Now the queued hand-over gets its turn, and a second take follows. The counters must stay as
    // they were: an outcome applied twice would run callbacks or raise signals again.
    TestEnvironment::processEvents();
    stack->takeFinishedLoad();
    EXPECT_EQ(ran, c.loads ? 1 : 0);
    EXPECT_EQ(loadedSignals, c.loads ? 1 : 0);
    EXPECT_EQ(failedSignals, c.loads ? 0 : 1);
    EXPECT_EQ(keptAside, c.keptAside ? 1 : 0);
    EXPECT_EQ(stack->loadAttemptCount(), 1);
    if (c.loads) {
      // The store taken early must accept a write, not just report itself as loaded.
      stack->mainConnection().insert(textItem(QStringLiteral("after the early take")));
      EXPECT_TRUE(stack->mainConnection().save());
    }
  }
  restore.run();
}

// The launch waits a moment for an open in flight: one that finishes meanwhile is taken, one
// that takes longer completes at its own turn of the event loop.
TEST_F(StoreTest, TakingTheOpenWaitsForItOnlyUpToTheTimeGiven) {
  makeStack();
  // The semaphore starts at zero, so the task queued next holds the save queue until release() is
  // called.
  QSemaphore gate;
  stack->saveQueue().async([&] { gate.acquire(); });
  stack->persistentContainer();
  int ran = 0;
  stack->whenStoreLoaded([&] { ++ran; });
  QElapsedTimer waited;
  waited.start();
  EXPECT_FALSE(stack->takeFinishedLoad(30));
  // The limit is 5 ms below the 30 asked for, which leaves room for coarse timers and still rules
  // out a call that returned without waiting.
  EXPECT_GE(waited.elapsed(), 25);
  EXPECT_EQ(ran, 0);
  gate.release();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return stack->isStoreLoaded(); }));
  EXPECT_EQ(ran, 1);

  // The first task used up the one release, so the gate is closed again for a second store. ran is
  // not reset: it goes from 1 to 2 when this store loads.
  stack.reset();
  makeStack();
  stack->saveQueue().async([&] { gate.acquire(); });
  stack->persistentContainer();
  stack->whenStoreLoaded([&] { ++ran; });
  // takeFinishedLoad keeps the main thread waiting, so the gate has to be opened from another
  // thread. It opens after about 30 ms, against a limit of 10000.
  std::thread opener([&] {
    // meanwhile: the gate opens while the store waits for its queue
    QThread::msleep(30);
    gate.release();
  });
  EXPECT_TRUE(stack->takeFinishedLoad(10000));
  opener.join();
  EXPECT_EQ(ran, 2);
  TestEnvironment::processEvents();
  EXPECT_EQ(ran, 2);
}

TEST_F(StoreTest, ContainerDescriptionFollowsTheSyncSetting) {
  // The setting is written before the store is made, because the container's description is
  // derived from it.
  defaults->set(QStringLiteral("isCloudKitSyncEnabled"), false);
  makeStack();
  const PersistentContainer& container = stack->persistentContainer();
  EXPECT_FALSE(container.useCloudSync);
  EXPECT_FALSE(container.description.cloudContainerIdentifier.has_value());
  EXPECT_FALSE(container.description.remoteChangeNotifications);
  // Tracking of local history stays on without sync, while the cloud identifier and the remote
  // notifications are left out.
  EXPECT_TRUE(container.description.historyTracking);
  EXPECT_EQ(stack->checkSyncAccountStatus(), MirrorAccountStatus::noAccount);
}

TEST_F(StoreTest, MirroredStoreKeepsLoadingWhenTheMirrorFails) {
  struct FailingMirror : StoreMirror {
    int starts = 0;
    // Counts the call and refuses with a text. The store has to stay loaded and leave its own load
    // error empty, so a mirror that cannot start costs the user no history.
    bool start(HistoryStore&, QString* error) override {
      ++starts;
      *error = QStringLiteral("no account");
      return false;
    }
    void stop() override {}
    MirrorAccountStatus accountStatus() override { return MirrorAccountStatus::noAccount; }
  } mirror;
  makeStack();
  stack->setMirror(&mirror);
  const PersistentContainer& container = stack->persistentContainer();
  EXPECT_EQ(container.description.cloudContainerIdentifier.value_or(QString()),
            QStringLiteral("iCloud.com.tavick.Zelkora"));
  EXPECT_EQ(container.description.databaseScope, QStringLiteral("private"));
  ASSERT_TRUE(loadStack());
  EXPECT_EQ(mirror.starts, 1);
  EXPECT_FALSE(stack->storeLoadError().has_value());
  // The mirror is a local object, while the store belongs to the fixture and outlives this
  // function, so the pointer is withdrawn before the mirror goes.
  stack->setMirror(nullptr);
}

TEST_F(StoreTest, RowsOfEveryEntityRoundTripAndOneIdentityHasOneRow) {
  ASSERT_TRUE(loadStack());
  StoreConnection& context = stack->mainConnection();

  StoredClipboardItem item = textItem(QStringLiteral("hello"));
  item.categoryId = QUuid::createUuid();
  item.tags = QStringList{QStringLiteral("work"), QStringLiteral("todo")};
  item.fileURLStrings = QStringList{QStringLiteral("file:///tmp/a.txt")};
  item.fileBookmarkDatas = QList<QByteArray>{QByteArray("bm1"), QByteArray("bm2")};
  // The explicit length of 5 keeps the zero byte in front. Without it the literal would be read as
  // a C string and the array would be empty.
  item.rawPasteboardData = QByteArray("\x00\x01raw", 5);
  item.isPinned = true;
  context.insert(item);

  StoredCategory category;
  category.id = QUuid::createUuid();
  category.name = QStringLiteral("Work");
  category.sortOrder = 3;
  context.insert(category);

  StoredSnippet snippet;
  snippet.id = QUuid::createUuid();
  snippet.title = QStringLiteral("Sig");
  snippet.tags = QStringList{QStringLiteral("mail")};
  // The last three digits are milliseconds: a store that kept whole seconds would fail the
  // comparison of createdAt below.
  snippet.createdAt = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
  snippet.sortOrder = -2;
  context.insert(snippet);

  StoredSnippetFolder folder;
  folder.id = QUuid::createUuid();
  folder.name = QStringLiteral("Mail");
  folder.colorFillsCircle = true;
  context.insert(folder);

  StoredLinkPreview preview;
  preview.canonicalURL = QStringLiteral("https://example.org/");
  preview.title = QStringLiteral("Example");
  preview.httpStatus = 200;
  preview.hasCachedImage = true;
  context.insert(preview);

  QString error;
  ASSERT_TRUE(context.save(&error)) << error.toStdString();
  EXPECT_FALSE(context.hasChanges());

  const std::optional<StoredClipboardItem> loaded = context.clipboardItem(*item.id);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->content, item.content);
  EXPECT_EQ(loaded->tags, item.tags);
  EXPECT_EQ(loaded->fileURLStrings, item.fileURLStrings);
  EXPECT_EQ(loaded->fileBookmarkDatas, item.fileBookmarkDatas);
  EXPECT_EQ(loaded->rawPasteboardData, item.rawPasteboardData);
  EXPECT_EQ(loaded->categoryId, item.categoryId);
  EXPECT_EQ(loaded->date->toMSecsSinceEpoch(), item.date->toMSecsSinceEpoch());
  EXPECT_TRUE(loaded->isPinned);
  // An attribute that was not set comes back as absent, not as an empty byte array.
  EXPECT_FALSE(loaded->imageData.has_value());
  EXPECT_GT(loaded->objectID, 0);

  const auto categories = context.fetch<StoredCategory>();
  ASSERT_EQ(categories.size(), 1u);
  EXPECT_EQ(categories[0].sortOrder, 3);
  const auto snippets = context.fetch<StoredSnippet>();
  ASSERT_EQ(snippets.size(), 1u);
  EXPECT_EQ(snippets[0].createdAt, snippet.createdAt);
  EXPECT_EQ(snippets[0].sortOrder, -2);
  EXPECT_EQ(context.fetch<StoredSnippetFolder>().at(0).colorFillsCircle, true);
  const std::optional<StoredLinkPreview> storedPreview =
      context.linkPreview(QStringLiteral("https://example.org/"));
  ASSERT_TRUE(storedPreview);
  EXPECT_EQ(storedPreview->httpStatus, 200);

  // A second insert of the same id fails the whole save; upsert replaces the row.
  StoredClipboardItem duplicate = item;
  duplicate.content = QStringLiteral("changed");
  context.insert(duplicate);
  EXPECT_FALSE(context.save(&error));
  // A failed save keeps its changes pending, so a further save would meet the same duplicate.
  // rollback() drops them before the upsert.
  EXPECT_TRUE(context.hasChanges());
  context.rollback();
  context.upsert(duplicate);
  ASSERT_TRUE(context.save(&error)) << error.toStdString();
  EXPECT_EQ(context.count<StoredClipboardItem>(), 1);
  EXPECT_EQ(context.clipboardItem(*item.id)->content, QStringLiteral("changed"));

  // Requests: predicate with bound values, sort, limit; unknown sort keys are refused.
  for (int i = 0; i < 5; ++i) context.insert(textItem(QStringLiteral("n%1").arg(i), 100 + i));
  ASSERT_TRUE(context.save());
  // The second argument of textItem is an age: n0 is 100 old and n4 is 104, so the newest two are
  // n0 and n1. The row saved earlier is pinned and falls out by the bound value.
  StoreQuery request = StoreQuery::where(QStringLiteral("isPinned = ?"), {false});
  request.sortDescriptors = {{QStringLiteral("date"), false}};
  request.fetchLimit = 2;
  const auto newest = context.fetch<StoredClipboardItem>(request);
  ASSERT_EQ(newest.size(), 2u);
  EXPECT_EQ(newest[0].content, QStringLiteral("n0"));
  // A column name cannot be bound like a value and becomes part of the SQL text, so the key has to
  // be checked against the known attributes. The counts below show that the table is still there.
  request.sortDescriptors = {{QStringLiteral("date; DROP TABLE ClipboardItem"), false}};
  EXPECT_TRUE(context.fetch<StoredClipboardItem>(request, &error).empty());
  EXPECT_FALSE(error.isEmpty());
  // Removes n0 to n4 in one request, which leaves the pinned row as the single one.
  context.removeWhere<StoredClipboardItem>(StoreQuery::where(QStringLiteral("isPinned = 0")));
  ASSERT_TRUE(context.save());
  EXPECT_EQ(context.count<StoredClipboardItem>(), 1);
}

TEST_F(StoreTest, TransformableAttributesOfAnotherShapeReadAsAbsent) {
  ASSERT_TRUE(loadStack());
  StoredClipboardItem item = textItem(QStringLiteral("x"));
  stack->mainConnection().insert(item);
  ASSERT_TRUE(stack->mainConnection().save());
  // The misfit values are written through a plain connection, because the typed record has no way
  // to express them.
  SqliteDatabase db;
  ASSERT_TRUE(db.open(storePath(), false));
  struct Case {
    // Raw column values, so that a text or an integer can be put where the store would write a
    // blob.
    QVariant tags;
    QVariant files;
    QVariant bookmarks;
  };
  const QByteArray stringArray = QCborValue(QCborArray{QStringLiteral("a")}).toCbor();
  const QByteArray mixedArray = QCborValue(QCborArray{QStringLiteral("a"), 3}).toCbor();
  const QByteArray notArray = QCborValue(QStringLiteral("a")).toCbor();
  // The values misfit in different ways: bytes that do not parse, CBOR that is no array, an array
  // with an element of another type, and a column that holds no blob.
  const std::vector<Case> cases = {
      {QByteArray("garbage"), QByteArray("\xff\xff"), QStringLiteral("text")},
      {mixedArray, notArray, stringArray},  // a string array is not an array of bytes
      {QVariant(qint64(5)), mixedArray, notArray},
  };
  db.setAuthor(QStringLiteral("test"));
  for (const Case& c : cases) {
    SqliteStatement update = db.prepare(QStringLiteral(
        "UPDATE ClipboardItem SET tags = ?, fileURLStrings = ?, fileBookmarkDatas = ?"));
    ASSERT_TRUE(update.bindAll({c.tags, c.files, c.bookmarks}) && update.run());
    const std::optional<StoredClipboardItem> loaded = stack->mainConnection().clipboardItem(*item.id);
    // The row itself must still load: a misfit costs the attribute, not the item.
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->tags.has_value());
    EXPECT_FALSE(loaded->fileURLStrings.has_value());
    EXPECT_FALSE(loaded->fileBookmarkDatas.has_value());
  }
}

TEST_F(StoreTest, ConcealedPayloadIsNeverInTheDatabaseFileOrItsLog) {
  ASSERT_TRUE(loadStack());
  const QString secret = QStringLiteral("hunter2-correct-horse-battery-staple");
  StoredClipboardItem item = textItem(secret);
  item.isConcealed = true;
  // The secret goes into three payload fields, in the RTF between other text, so a field left
  // unsealed would show up in the byte search below.
  item.rtfData = (QStringLiteral("{\\rtf1 ") + secret + QStringLiteral("}")).toUtf8();
  item.extractedText = secret;
  stack->mainConnection().insert(item);
  QString error;
  ASSERT_TRUE(stack->mainConnection().save(&error)) << error.toStdString();

  const QByteArray needle = secret.toUtf8();
  // The log is searched as well as the main file. A commit in WAL mode goes to the log first and
  // reaches the main file at a checkpoint, so the main file alone would prove little.
  EXPECT_FALSE(fileBytes(storePath()).contains(needle));
  EXPECT_FALSE(fileBytes(storePath() + QStringLiteral("-wal")).contains(needle));

  const std::optional<StoredClipboardItem> loaded = stack->mainConnection().clipboardItem(*item.id);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->content, secret);
  EXPECT_EQ(loaded->rtfData, item.rtfData);
  EXPECT_EQ(loaded->extractedText, secret);
  EXPECT_FALSE(loaded->payloadUnreadable);
  // With the secret store answering, the key was made there, and the entry exists under the
  // cipher's service and account names.
  EXPECT_EQ(ConcealedContentCipher::shared().keySource(), QStringLiteral("secret-store"));
  EXPECT_TRUE(secrets.contains(QString::fromLatin1(ConcealedContentCipher::kSecretService),
                               QString::fromLatin1(ConcealedContentCipher::kSecretAccount)));

  // The snapshot never decrypts.
  const std::vector<QVariantMap> rows = stack->mainConnection().fetchAttributes(
      QStringLiteral("ClipboardItem"),
      {QStringLiteral("id"), QStringLiteral("content"), QStringLiteral("sourceApp"),
       QStringLiteral("isConcealed")});
  ASSERT_EQ(rows.size(), 1u);
  // The row summary ends with a fixed placeholder, so neither the text nor its sealed bytes follow
  // it.
  EXPECT_TRUE(HistoryStore::storeSnapshotRowSummary(rows[0]).endsWith(
      QStringLiteral("preview=<concealed>}")));
}

TEST_F(StoreTest, RowConcealedAfterItWasSavedLeavesNoPlaintextBehind) {
  ASSERT_TRUE(loadStack());
  // The secret stands at both ends of the 6000 filler characters below, so one copy lies at the
  // start of the value and one in its tail.
  const QString secret = QStringLiteral("s3cr3t-token-that-was-copied-in-the-clear");
  // Long enough to take overflow pages, so freed pages matter too.
  const QString payload = secret + QString(6000, QLatin1Char('x')) + secret;
  StoredClipboardItem item = textItem(payload);
  stack->mainConnection().insert(item);
  ASSERT_TRUE(stack->mainConnection().save());
  // Fold the log into the main file so the plaintext sits in the database pages too.
  ASSERT_TRUE(stack->mainConnection().database()->checkpointTruncate());
  // A check on the test itself: if the plaintext were not in the main file now, its absence later
  // would prove nothing.
  ASSERT_TRUE(fileBytes(storePath()).contains(secret.toUtf8()));

  item.isConcealed = true;
  stack->mainConnection().update(item);
  // The save that seals the row also has to clear what the plaintext left in freed pages and in
  // the log. The files are searched right after it, with the store still open, so clean-up at
  // closing would come too late.
  ASSERT_TRUE(stack->mainConnection().save());

  const QByteArray needle = secret.toUtf8();
  EXPECT_FALSE(fileBytes(storePath()).contains(needle));
  EXPECT_FALSE(fileBytes(storePath() + QStringLiteral("-wal")).contains(needle));
  EXPECT_EQ(stack->mainConnection().clipboardItem(*item.id)->content, payload);
}

TEST_F(StoreTest, ConcealedRowWhoseKeyIsGoneKeepsItsStoredPayloadOnWriteBack) {
  ASSERT_TRUE(loadStack());
  StoredClipboardItem item = textItem(QStringLiteral("secret"));
  item.isConcealed = true;
  stack->mainConnection().insert(item);
  ASSERT_TRUE(stack->mainConnection().save());
  // Reads the column straight through SQL without decoding, so the comparison after the write-back
  // is between ciphertexts.
  const QByteArray before = stack->mainConnection()
                                .database()
                                ->scalar(QStringLiteral("SELECT content FROM ClipboardItem"))
                                .toByteArray();

  // Next launch: the secret store is locked, so a fresh fallback key cannot open the row.
  ConcealedContentCipher::shared().reset();
  secrets.setAvailable(false);
  std::optional<StoredClipboardItem> locked = stack->mainConnection().clipboardItem(*item.id);
  ASSERT_TRUE(locked);
  // The row loads without its key: the payload is flagged as unreadable and the content is absent,
  // not empty or garbled.
  EXPECT_TRUE(locked->payloadUnreadable);
  EXPECT_FALSE(locked->content.has_value());
  // A plain attribute changes on a row whose content could not be read. Writing the absent content
  // back would wipe the ciphertext, and the text would be lost even after the right key returned.
  locked->isPinned = true;
  stack->mainConnection().upsert(*locked);
  ASSERT_TRUE(stack->mainConnection().save());
  EXPECT_EQ(stack->mainConnection()
                .database()
                ->scalar(QStringLiteral("SELECT content FROM ClipboardItem"))
                .toByteArray(),
            before);
  EXPECT_EQ(stack->mainConnection()
                .database()
                ->scalar(QStringLiteral("SELECT isPinned FROM ClipboardItem"))
                .toLongLong(),
            1);
}

TEST_F(StoreTest, WhetherAPayloadIsEncryptedFollowsTheRowNotItsFirstBytes) {
  ASSERT_TRUE(loadStack());
  // Values that begin like an encrypted value and are long enough to pass for one.
  const auto lookalike = [](const char* needle) {
    // The four marker bytes, the needle and 48 more bytes: for plain-needle that is 4 + 12 + 48 =
    // 64.
    return QByteArray("ZKC1") + QByteArray(needle) + QByteArray(48, '\x01');
  };
  StoredClipboardItem concealed = textItem(QStringLiteral("ZKC1 concealed text"));
  concealed.isConcealed = true;
  StoredClipboardItem plain = textItem(QStringLiteral("ZKC1 plain text"));
  // Both rows get the same kind of bytes in the same four fields, so the isConcealed flag is what
  // has to decide how they are stored.
  for (auto [row, needle] : {std::pair{&concealed, "concealed-needle"}, {&plain, "plain-needle"}}) {
    row->fileData = lookalike(needle);
    row->imageData = lookalike(needle);
    row->rtfData = lookalike(needle);
    row->rawPasteboardData = lookalike(needle);
    stack->mainConnection().insert(*row);
  }
  QString error;
  ASSERT_TRUE(stack->mainConnection().save(&error)) << error.toStdString();

  // If the marker were taken as proof that a value is already encrypted, the concealed row's bytes
  // would go to disk as they are and the needle would be found here.
  EXPECT_FALSE(fileBytes(storePath() + QStringLiteral("-wal")).contains("concealed-needle"));
  EXPECT_FALSE(fileBytes(storePath()).contains("concealed-needle"));
  for (const StoredClipboardItem* row : {&concealed, &plain}) {
    const std::optional<StoredClipboardItem> loaded = stack->mainConnection().clipboardItem(*row->id);
    ASSERT_TRUE(loaded);
    // The opposite mistake is tested by the plain row: bytes that resemble ciphertext must not be
    // decrypted or flagged as unreadable when they are read.
    EXPECT_FALSE(loaded->payloadUnreadable) << row->content->toStdString();
    EXPECT_EQ(loaded->content, row->content);
    EXPECT_EQ(loaded->fileData, row->fileData);
    EXPECT_EQ(loaded->imageData, row->imageData);
    EXPECT_EQ(loaded->rtfData, row->rtfData);
    EXPECT_EQ(loaded->rawPasteboardData, row->rawPasteboardData);
  }
  // Listings leave out the payload of the encrypted row only.
  const std::vector<QVariantMap> rows = stack->mainConnection().fetchAttributes(
      QStringLiteral("ClipboardItem"), {QStringLiteral("fileData"), QStringLiteral("isConcealed")},
      StoreQuery::where(QStringLiteral("isConcealed = 0")));
  ASSERT_EQ(rows.size(), 1u);
  // The row is not concealed, so the listing returns its bytes as they are, marker included.
  EXPECT_EQ(rows[0].value(QStringLiteral("fileData")).toByteArray(), *plain.fileData);
}

TEST_F(StoreTest, KeyFileFallbackWhenNoSecretStoreAnswers) {
  // Switched off before the load, so the key made during the load has to go into a file.
  secrets.setAvailable(false);
  ASSERT_TRUE(loadStack());
  const QString keyFile =
      QDir(productFolder()).filePath(QString::fromLatin1(ConcealedContentCipher::kKeyFileName));
  // The file is there after the load alone, before a concealed row has been written.
  ASSERT_TRUE(QFile::exists(keyFile));
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(keyFile).constData(), &info), 0);
  // The mode 0600 lets the owner read and write and gives group and others nothing, as this file
  // opens the concealed rows.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(ConcealedContentCipher::shared().keySource(), QStringLiteral("key-file"));

  StoredClipboardItem item = textItem(QStringLiteral("fallback-secret-value"));
  item.isConcealed = true;
  stack->mainConnection().insert(item);
  ASSERT_TRUE(stack->mainConnection().save());
  EXPECT_FALSE(fileBytes(storePath() + QStringLiteral("-wal")).contains("fallback-secret-value"));

  // Next launch with a working secret store: the key moves there and the rows stay readable.
  ConcealedContentCipher::shared().reset();
  secrets.setAvailable(true);
  // reset() drops the key held in memory, as a new process would start without it. ensureKey()
  // then has to take the key from the file into the secret store and delete the file. A newly made
  // key would leave the row below unreadable.
  ASSERT_TRUE(ConcealedContentCipher::shared().ensureKey());
  EXPECT_EQ(ConcealedContentCipher::shared().keySource(), QStringLiteral("secret-store"));
  EXPECT_FALSE(QFile::exists(keyFile));
  EXPECT_EQ(stack->mainConnection().clipboardItem(*item.id)->content,
            QStringLiteral("fallback-secret-value"));
}

TEST_F(StoreTest, RowsWrittenWithTheFallbackKeyStayReadableOnceTheSecretStoreHasItsOwnKey) {
  secrets.setAvailable(false);  // locked at this launch
  ASSERT_TRUE(loadStack());
  StoredClipboardItem item = textItem(QStringLiteral("written-while-locked"));
  item.isConcealed = true;
  stack->mainConnection().insert(item);
  ASSERT_TRUE(stack->mainConnection().save());

  // Later launch: the secret store answers with a key of its own from an earlier launch.
  ConcealedContentCipher::shared().reset();
  secrets.setAvailable(true);
  // The secret store gets a different key after the row was sealed with the one from the file, so
  // two keys are now in play.
  secrets.write(QString::fromLatin1(ConcealedContentCipher::kSecretService),
                QString::fromLatin1(ConcealedContentCipher::kSecretAccount), QByteArray(32, 'k'));
  ASSERT_TRUE(ConcealedContentCipher::shared().ensureKey());
  EXPECT_EQ(ConcealedContentCipher::shared().keySource(), QStringLiteral("secret-store"));
  const std::optional<StoredClipboardItem> loaded = stack->mainConnection().clipboardItem(*item.id);
  ASSERT_TRUE(loaded);
  // The row opens although the key in use is not the one that sealed it, so the fallback key still
  // has to serve for reading.
  EXPECT_FALSE(loaded->payloadUnreadable);
  EXPECT_EQ(loaded->content, QStringLiteral("written-while-locked"));
}

TEST_F(StoreTest, StoreLocationHonoursTheCustomFolderSetting) {
  const QString custom = QDir(TestEnvironment::home()).filePath(QStringLiteral("Custom Store"));
  struct Case {
    QVariant stored;
    QString expected;
  };
  // An unset or blank setting falls back to the default path. Spaces and line ends around a path
  // are trimmed, while the space inside the folder name stays.
  const std::vector<Case> cases = {
      {QVariant(), storePath()},
      {QStringLiteral("  \n\t "), storePath()},
      {QStringLiteral("  ") + custom + QStringLiteral(" \n"),
       QDir(custom).filePath(QStringLiteral("ClipboardModel.sqlite"))},
  };
  for (const Case& c : cases) {
    defaults->set(QStringLiteral("clipboardStorageFolderPath"), c.stored);
    // customStoreURL() has no value when the setting names no folder, and storeURL() then supplies
    // the default.
    const QString chosen = HistoryStore::customStoreURL().value_or(HistoryStore::storeURL());
    EXPECT_EQ(chosen, c.expected) << c.stored.toString().toStdString();
  }
  // Nothing in this test creates the folder, so resolving the setting has to.
  EXPECT_TRUE(QFileInfo(custom).isDir());
  // The setting still holds the padded path of the last case, so this load opens the store in the
  // custom folder.
  ASSERT_TRUE(loadStack());
  EXPECT_EQ(stack->currentStoreURL().value_or(QString()),
            QDir(custom).filePath(QStringLiteral("ClipboardModel.sqlite")));
}

TEST_F(StoreTest, MovingTheStoreKeepsRowsAndHistoryTokens) {
  ASSERT_TRUE(loadStack());
  for (int i = 0; i < 20; ++i)
    stack->mainConnection().insert(textItem(QStringLiteral("row %1").arg(i)));
  stack->save();
  ASSERT_FALSE(stack->mainConnection().hasChanges());
  const qint64 tokenBefore = stack->currentHistoryToken();
  // The token rises with the history entries: 20 inserted rows bring it to at least 20.
  EXPECT_GE(tokenBefore, 20);
  // This row is left unsaved, and the move has to save it first. That gives the 21 rows and the
  // token one higher that are expected below.
  StoredClipboardItem unsaved = textItem(QStringLiteral("unsaved edit"));
  stack->mainConnection().insert(unsaved);

  const QString destination =
      QDir(TestEnvironment::home()).filePath(QStringLiteral("Moved/ClipboardModel.sqlite"));
  QDir().mkpath(QFileInfo(destination).absolutePath());
  // A stale log of some older database at the destination is not replayed.
  QFile stale(destination + QStringLiteral("-wal"));
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.write(QByteArray(4096, 'z'));
  stale.close();

  StoreError error;
  ASSERT_TRUE(stack->migrateStore(destination, &error)) << error.description().toStdString();
  EXPECT_EQ(stack->currentStoreURL().value_or(QString()), destination);
  EXPECT_TRUE(QFile::exists(storePath()));  // the old files stay
  EXPECT_EQ(stack->mainConnection().count<StoredClipboardItem>(), 21);
  EXPECT_EQ(stack->currentHistoryToken(), tokenBefore + 1);

  stack->mainConnection().insert(textItem(QStringLiteral("after move")));
  stack->save();
  // The numbering goes on in the moved file: one step for the unsaved row and one for this row. If
  // it started again, a reader holding an older token would miss changes.
  EXPECT_EQ(stack->currentHistoryToken(), tokenBefore + 2);
  EXPECT_EQ(stack->mainConnection().database()->integrityCheck(), QStringLiteral("ok"));
  // The unsaved edit was saved before the move; the old database did not get the later row.
  SqliteDatabase old;
  ASSERT_TRUE(old.open(storePath(), false));
  EXPECT_EQ(old.scalar(QStringLiteral("SELECT count(*) FROM ClipboardItem")).toLongLong(), 21);
}

// The copy is whole but cannot take the store's name (a folder holds the name): the move fails
// and says why, its copy goes, the writers are let go and the history stays where it was.
TEST_F(StoreTest, AMoveWhoseCopyCannotTakeTheNameLeavesNoCopyAndKeepsTheStore) {
  ASSERT_TRUE(loadStack());
  stack->mainConnection().insert(textItem(QStringLiteral("before the move")));
  stack->save();
  DispatchQueue writer(QStringLiteral("test.writer"));
  // A move waits for the registered queues and holds them while it copies. Registering one here
  // shows whether a move that fails lets it go again.
  stack->registerSaveQueue(&writer);
  // The queue is a local object, so the store has to forget it before it goes out of scope, also
  // when an ASSERT leaves the test early.
  ScopedRestore unregister([&] { stack->unregisterSaveQueue(&writer); });
  const QString destination =
      QDir(TestEnvironment::home()).filePath(QStringLiteral("Moved/ClipboardModel.sqlite"));
  // A folder with something in it sits under the destination's name. A file cannot be renamed over
  // it, so the move fails at its last step, when the copy is complete.
  ASSERT_TRUE(QDir().mkpath(destination + QStringLiteral("/taken")));

  StoreError error;
  EXPECT_FALSE(stack->migrateStore(destination, &error));
  EXPECT_TRUE(error.localizedDescription.contains(QStringLiteral("could not be renamed")))
      << error.description().toStdString();
  const QString staging = destination + QString::fromLatin1(HistoryStore::kMoveStagingSuffix);
  // The copy is a database of its own and can have a log, an index and a journal beside it. The
  // empty suffix stands for the copy itself.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    EXPECT_FALSE(QFileInfo::exists(staging + QLatin1String(suffix))) << suffix;
  // The settings note the staging path so that a later start can find what a crash left. A move
  // that has cleaned up must erase the note as well.
  EXPECT_FALSE(UserDefaults::standard().hasStoredValue(
      Settings::storeMoveStagingPath.key()));
  EXPECT_EQ(stack->currentStoreURL().value_or(QString()), storePath());

  std::atomic<bool> savedAfter{false};
  // Writes through the registered queue after the failure. Had the move left the queue held, the
  // wait below would not come to an end.
  writer.async([&] {
    std::unique_ptr<StoreConnection> context =
        stack->newBackgroundConnection(QStringLiteral("test.after"));
    context->runAndWait([&] {
      context->insert(textItem(QStringLiteral("after the failed move")));
      savedAfter = context->save();
    });
  });
  writer.waitUntilIdle();
  EXPECT_TRUE(savedAfter.load());
  SqliteDatabase kept;
  ASSERT_TRUE(kept.open(storePath(), false));
  // One row from before the failed move and one from after it, both in the store's old place.
  EXPECT_EQ(kept.scalar(QStringLiteral("SELECT count(*) FROM ClipboardItem")).toLongLong(), 2);
  unregister.run();
}

// A move that a crash interrupted left its copy under the staging name: the next start removes
// it, and never a store in use.
TEST_F(StoreTest, TheCopyOfAnInterruptedMoveIsRemovedAtTheNextStart) {
  const QString staging = QDir(TestEnvironment::home())
                              .filePath(QStringLiteral("Moved/ClipboardModel.sqlite.moving"));
  QDir().mkpath(QFileInfo(staging).absolutePath());
  // The files hold no valid database, like a copy cut off midway, so their removal must not depend
  // on opening them.
  for (const char* suffix : {"", "-wal"}) {
    QFile file(staging + QLatin1String(suffix));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("half a copy");
  }
  // The noted path is what leads the start to the files. They lie outside the store's own folder,
  // where looking through that folder would not find them.
  UserDefaults::standard().set(Settings::storeMoveStagingPath.key(), staging);
  ASSERT_TRUE(loadStack());
  EXPECT_FALSE(QFileInfo::exists(staging));
  EXPECT_FALSE(QFileInfo::exists(staging + QStringLiteral("-wal")));
  EXPECT_FALSE(UserDefaults::standard().hasStoredValue(
      Settings::storeMoveStagingPath.key()));
  EXPECT_TRUE(QFileInfo::exists(storePath()));
}

TEST_F(StoreTest, SavesRacingAMoveOfTheStoreAllReachTheMovedStore) {
  ASSERT_TRUE(loadStack());
  // A writer of another owner, as the history's save pipeline is: each write makes its connection
  // on its own queue and saves through the store's save queue.
  DispatchQueue writer(QStringLiteral("test.writer"));
  stack->registerSaveQueue(&writer);
  ScopedRestore unregister([&] { stack->unregisterSaveQueue(&writer); });
  // A connection that lives across the move, as the category mirror's does.
  std::unique_ptr<StoreConnection> longLived =
      stack->newBackgroundConnection(QStringLiteral("test.longLived"));
  constexpr int kWrites = 300;
  // The counters are changed on the writer's queue and read on the main thread, hence atomic.
  std::atomic<int> saved{0};
  std::atomic<int> failed{0};
  QList<QUuid> ids;
  for (int i = 0; i < kWrites; ++i) {
    const StoredClipboardItem row = textItem(QStringLiteral("racing %1").arg(i));
    ids.append(*row.id);
    // The row is captured by value because it ends with its round of the loop, while the task may
    // run much later.
    writer.async([&, row] {
      std::unique_ptr<StoreConnection> context =
          stack->newBackgroundConnection(QStringLiteral("test.write"));
      context->runAndWait([&] {
        context->insert(row);
        if (context->save())
          ++saved;
        else
          ++failed;
      });
    });
  }
  // The move starts while the writes are under way.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return saved.load() >= 20; }));
  const QString destination =
      QDir(TestEnvironment::home()).filePath(QStringLiteral("Moved/ClipboardModel.sqlite"));
  StoreError error;
  // With at least 20 of the 300 writes done, up to 280 can still be waiting when the move begins.
  // They have to go on afterwards and land in the new file.
  ASSERT_TRUE(stack->migrateStore(destination, &error)) << error.description().toStdString();
  const StoredClipboardItem late = textItem(QStringLiteral("through the long-lived context"));
  // This connection was made before the move. Its save must reach the new file, so it has to
  // follow the store instead of keeping to the file it began with.
  longLived->runAndWait([&] {
    longLived->insert(late);
    EXPECT_TRUE(longLived->save());
  });
  writer.waitUntilIdle();
  // A write that meets the move has to wait for it, not fail: the count of failures must stay at
  // zero.
  EXPECT_EQ(saved.load(), kWrites);
  EXPECT_EQ(failed.load(), 0);

  // Every row is in the moved store, and nothing was written to the old file after the copy.
  SqliteDatabase moved;
  ASSERT_TRUE(moved.open(destination, false));
  // The 300 racing rows and the one saved through the long-lived connection make 301.
  EXPECT_EQ(moved.scalar(QStringLiteral("SELECT count(*) FROM ClipboardItem")).toLongLong(),
            kWrites + 1);
  for (const QUuid& id : ids)
    EXPECT_TRUE(stack->mainConnection().clipboardItem(id).has_value()) << id.toString().toStdString();
  EXPECT_TRUE(stack->mainConnection().clipboardItem(*late.id).has_value());
  // The old file kept what it had at the copy and got nothing later.
  SqliteDatabase old;
  ASSERT_TRUE(old.open(storePath(), false));
  EXPECT_EQ(old.scalar(QStringLiteral("SELECT count(*) FROM ClipboardItem WHERE content = ?"),
                       {QStringLiteral("through the long-lived context")})
                .toLongLong(),
            0);
  // The connection and the queue's registration are given up while the store that knows them still
  // exists.
  longLived.reset();
  unregister.run();
}

TEST_F(StoreTest, AWriterBusyDuringAMoveIsAwaitedWhileTheMainThreadGoesOn) {
  ASSERT_TRUE(loadStack());
  // A writer whose current task (a long save, a maintenance pass) ends only when the main
  // thread lets it: a move that waits for it on the main thread would never get there. A
  // thread of the test ends the task after some seconds whatever happens.
  DispatchQueue writer(QStringLiteral("test.busyWriter"));
  stack->registerSaveQueue(&writer);
  ScopedRestore unregister([&] { stack->unregisterSaveQueue(&writer); });
  // busy says that the task has begun, letGo ends it, and letGoByTheMainThread records whether the
  // timer or the fallback thread was the one to end it.
  std::atomic<bool> busy{false};
  std::atomic<bool> letGo{false};
  std::atomic<bool> letGoByTheMainThread{false};
  const StoredClipboardItem row = textItem(QStringLiteral("saved by the busy writer"));
  writer.async([&] {
    busy = true;
    while (!letGo) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::unique_ptr<StoreConnection> context = stack->newBackgroundConnection(QStringLiteral("test.busy"));
    context->runAndWait([&] {
      context->insert(row);
      EXPECT_TRUE(context->save());
    });
  });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return busy.load(); }));
  // The timer belongs to the main thread and fires when that thread's event loop turns, so it can
  // go off during migrateStore() if the move keeps handling events while it waits.
  QTimer release;
  release.setSingleShot(true);
  QObject::connect(&release, &QTimer::timeout, [&] {
    // exchange() returns the old value. If it was false the timer came first and the flag becomes
    // true; if the fallback thread had already set it, the flag stays false and the test reports a
    // held main thread.
    letGoByTheMainThread = !letGo.exchange(true);
  });
  release.start(300);
  std::thread fallback([&] {
    // 500 rounds of 10 ms are about five seconds. A move that blocks the main thread then ends in
    // a failed expectation instead of a hang.
    for (int i = 0; i < 500 && !letGo; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    letGo = true;
  });
  const QString destination =
      QDir(TestEnvironment::home()).filePath(QStringLiteral("Moved/ClipboardModel.sqlite"));
  StoreError error;
  const bool moved = stack->migrateStore(destination, &error);
  // Joined before the ASSERT can leave the test, because destroying a std::thread that is still
  // joinable ends the program.
  fallback.join();
  ASSERT_TRUE(moved) << error.description().toStdString();
  EXPECT_TRUE(letGoByTheMainThread.load()) << "the main thread was held while the writer worked";
  writer.waitUntilIdle();
  // What the writer saved meanwhile is in the moved store.
  SqliteDatabase copy;
  ASSERT_TRUE(copy.open(destination, false));
  EXPECT_EQ(copy.scalar(QStringLiteral("SELECT count(*) FROM ClipboardItem WHERE content = ?"),
                        {QStringLiteral("saved by the busy writer")})
                .toLongLong(),
            1);
  unregister.run();
}

TEST_F(StoreTest, MovingWithoutAnOpenStoreFails) {
  // A folder in place of the database file keeps the store from opening.
  QDir().mkpath(storePath());
  MemoryClock clock;
  Clock::setShared(&clock);
  // The store goes before the clock it was made with, also when an ASSERT ends the test early.
  ScopedRestore restore([&] {
    stack.reset();
    Clock::setShared(nullptr);
  });
  makeStack();
  stack->persistentContainer();
  // The move is asked for after the load has failed, not while it is still under way.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return stack->storeLoadError().has_value(); }));
  StoreError error;
  // The destination could be written to: the refusal comes from there being no open store to copy.
  EXPECT_FALSE(stack->migrateStore(
      QDir(TestEnvironment::home()).filePath(QStringLiteral("x.sqlite")), &error));
  EXPECT_EQ(error.domain, QStringLiteral("Zelkora.Storage"));
  EXPECT_EQ(error.code, 1);
  EXPECT_EQ(error.localizedDescription, QStringLiteral("No loaded clipboard database was found."));
  restore.run();
}

TEST_F(StoreTest, FailedLoadIsRetriedAndKeepsEveryCallbackAndSave) {
  QDir().mkpath(storePath());  // not a database: the load fails
  MemoryClock clock;
  Clock::setShared(&clock);
  // The store goes before the clock it was made with, also when an ASSERT ends the test early.
  ScopedRestore restore([&] {
    stack.reset();
    Clock::setShared(nullptr);
  });
  makeStack();
  stack->persistentContainer();
  int ran = 0;
  stack->whenStoreLoaded([&] { ++ran; });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return stack->storeLoadError().has_value(); }));
  EXPECT_EQ(stack->loadAttemptCount(), 1);
  stack->whenStoreLoaded([&] { ++ran; });  // still waits
  StoredClipboardItem item = textItem(QStringLiteral("written while closed"));
  stack->mainConnection().insert(item);
  stack->save();
  // A save without an open store leaves the row pending in the main connection instead of dropping
  // it.
  EXPECT_TRUE(stack->mainConnection().hasChanges());
  // The save asked for an attempt of its own.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return stack->loadAttemptCount() == 2; }));
  // The condition is never true, so this is a pause of 100 ms in which events are handled. It lets
  // the failure of the second attempt arrive and its retry be set up before the clock moves.
  TestEnvironment::waitUntil([&] { return false; }, 100);

  // The clock is a fake, so five seconds pass at once and bring the third attempt. The next wait
  // is longer: 29000 ms must not be enough, and the 1000 added later complete the 30 seconds.
  clock.advance(5000);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return stack->loadAttemptCount() == 3; }));
  TestEnvironment::waitUntil([&] { return false; }, 100);
  clock.advance(29000);
  TestEnvironment::processEvents();
  EXPECT_EQ(stack->loadAttemptCount(), 3);  // next one after 30 s
  // Takes away the folder that blocked the database's name, so the next attempt can succeed.
  ASSERT_TRUE(QDir(storePath()).removeRecursively());
  clock.advance(1000);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return stack->isStoreLoaded(); }));
  // Two callbacks ran once each: one was registered before the first failure and one after it.
  EXPECT_EQ(ran, 2);
  EXPECT_FALSE(stack->storeLoadError().has_value());
  // Now the row inserted while the store was closed is written, without being inserted again.
  stack->save();
  EXPECT_FALSE(stack->mainConnection().hasChanges());
  EXPECT_TRUE(stack->mainConnection().clipboardItem(*item.id).has_value());
  restore.run();
}

TEST_F(StoreTest, UnsavedRowsGoToARecoveryFileThatTheNextLoadImports) {
  QDir().mkpath(storePath());
  MemoryClock clock;
  Clock::setShared(&clock);
  // The store goes before the clock it was made with, also when an ASSERT ends the test early.
  ScopedRestore restore([&] {
    stack.reset();
    Clock::setShared(nullptr);
  });
  makeStack();
  stack->persistentContainer();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return stack->storeLoadError().has_value(); }));
  StoredClipboardItem plain = textItem(QStringLiteral("kept plain row"));
  StoredClipboardItem concealed = textItem(QStringLiteral("kept-concealed-secret"));
  concealed.isConcealed = true;
  stack->mainConnection().insert(plain);
  stack->mainConnection().insert(concealed);
  // The program ends with two pending rows and no store to write them to, so they have to go to a
  // file.
  stack->prepareForTermination();

  const QString recovery = stack->recoveryFilePath();
  ASSERT_TRUE(QFile::exists(recovery));
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(recovery).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const QByteArray bytes = fileBytes(recovery);
  EXPECT_TRUE(bytes.contains("kept plain row"));
  // The concealed row must be sealed in this file too, or the recovery would put on disk a text
  // that the database would have encrypted.
  EXPECT_FALSE(bytes.contains("kept-concealed-secret"));
  stack.reset();

  // Next launch: the store opens and takes the rows in.
  ASSERT_TRUE(QDir(storePath()).removeRecursively());
  ASSERT_TRUE(loadStack());
  // The file goes once its rows are in the store. If it stayed, the next start would find it and
  // import them again.
  EXPECT_FALSE(QFile::exists(recovery));
  ASSERT_TRUE(stack->mainConnection().clipboardItem(*plain.id).has_value());
  EXPECT_EQ(stack->mainConnection().clipboardItem(*concealed.id)->content,
            QStringLiteral("kept-concealed-secret"));
  EXPECT_FALSE(fileBytes(storePath() + QStringLiteral("-wal")).contains("kept-concealed-secret"));
  restore.run();
}

TEST_F(StoreTest, UnreadableRecoveryFileIsKeptAside) {
  QDir().mkpath(productFolder());
  QFile file(QDir(productFolder()).filePath(QStringLiteral("ClipboardModel.recovery")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not cbor at all");
  file.close();
  // A recovery file that cannot be read must not keep the store from loading.
  ASSERT_TRUE(loadStack());
  EXPECT_FALSE(file.exists());
  // The file is looked for under its new name, as it is renamed and not deleted. The wildcard
  // covers the part of the name after the dash.
  const QStringList aside =
      QDir(productFolder()).entryList({QStringLiteral("ClipboardModel.recovery.unreadable-*")});
  EXPECT_EQ(aside.size(), 1);
}

TEST_F(StoreTest, PersistedHistoryTokenIsRestoredOrClearedWhenUnreadable) {
  defaults->set(QStringLiteral("CoreDataStack.LastProcessedHistoryToken"), qint64(42));
  makeStack();
  EXPECT_EQ(stack->lastProcessedHistoryToken().value_or(-1), 42);
  stack.reset();
  // Bytes stand where an integer is expected. The value is dropped and its key removed, so the
  // store starts without a token rather than with a wrong one.
  defaults->set(QStringLiteral("CoreDataStack.LastProcessedHistoryToken"), QByteArray("bplist00"));
  makeStack();
  EXPECT_FALSE(stack->lastProcessedHistoryToken().has_value());
  EXPECT_FALSE(defaults->hasStoredValue(QStringLiteral("CoreDataStack.LastProcessedHistoryToken")));
}

TEST_F(StoreTest, WriteByAnotherProcessRaisesTheRemoteChangeSignal) {
  ASSERT_TRUE(loadStack());
  QList<qint64> signalled;
  QObject::connect(stack.get(), &HistoryStore::storeRemoteChange,
                   [&](qint64 token) { signalled.append(token); });
  // Own writes through another connection of this process do not count as remote.
  stack->backgroundConnection().runAndWait([&] {
    stack->backgroundConnection().insert(textItem(QStringLiteral("own background write")));
    ASSERT_TRUE(stack->backgroundConnection().save());
  });
  // The check is called directly instead of waiting for a notice from the file system. The history
  // has grown, but by a write of this process, so no signal may come.
  stack->checkForRemoteChanges();
  EXPECT_TRUE(signalled.isEmpty());

  // The child writes three rows. With the background write above that makes the four counted at
  // the end.
  auto child = startChildWriter(productFolder(), 3);
  ASSERT_TRUE(child->waitForFinished(30000));
  EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardError().toStdString();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !signalled.isEmpty(); }, 8000));
  // The number of signals is left open, because the child's writes may be noticed together or one
  // by one. The last signal has to carry the newest token.
  EXPECT_EQ(signalled.last(), stack->currentHistoryToken());
  EXPECT_EQ(stack->mainConnection().count<StoredClipboardItem>(), 4);
}

TEST_F(StoreTest, KilledWriterLosesNoCommittedRowAndLeavesAnIntactDatabase) {
  ASSERT_TRUE(loadStack());
  const QString folder = productFolder();
  // The store was opened to create the database and is closed again, so that the child is the one
  // writer.
  stack.reset();
  // Started with 0, the child goes on writing until it is killed, and prints a line for each
  // commit.
  auto child = startChildWriter(folder, 0);
  int committed = 0;
  QByteArray output;
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] {
        child->waitForReadyRead(50);
        output += child->readAllStandardOutput();
        return output.count("committed") >= 150;
      },
      30000));
  ::kill(pid_t(child->processId()), SIGKILL);
  child->waitForFinished(10000);
  output += child->readAllStandardOutput();
  for (const QByteArray& line : output.split('\n')) {
    // "committed " has 10 characters, so mid(10) is the number after it. The kill may cut the last
    // line short, and a cut number such as 15 from 157 is smaller, so taking the maximum ignores
    // it.
    if (line.startsWith("committed ")) committed = qMax(committed, line.mid(10).toInt());
  }
  ASSERT_GE(committed, 150);

  SqliteDatabase db;
  ASSERT_TRUE(db.open(storePath(), false));
  EXPECT_EQ(db.integrityCheck(), QStringLiteral("ok"));
  // At least, not exactly: the kill can fall between a commit and the line that reports it, which
  // leaves one row more than was printed.
  EXPECT_GE(db.scalar(QStringLiteral("SELECT count(*) FROM ClipboardItem")).toLongLong(),
            committed);
  // Every committed row has its history entry.
  EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM history WHERE entity='ClipboardItem'"))
                .toLongLong(),
            db.scalar(QStringLiteral("SELECT count(*) FROM ClipboardItem")).toLongLong());
}

namespace {
// Gives the permission bits, or -1 when stat fails, so a missing file cannot be mistaken for one
// with mode 0.
int fileMode(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}
}  // namespace

TEST_F(StoreTest, StoreFolderAndFilesArePrivateWhateverModeTheyHadBefore) {
  // A product folder made earlier by something else with the usual umask.
  ASSERT_TRUE(QDir().mkpath(productFolder()));
  ASSERT_TRUE(::chmod(QFile::encodeName(productFolder()).constData(), 0755) == 0);
  // The first round meets a folder with mode 0755, the second the files and folder that the end of
  // the first round opened up to others.
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch);
    ASSERT_TRUE(loadStack());
    stack->mainConnection().insert(textItem(QStringLiteral("row %1").arg(launch)));
    ASSERT_TRUE(stack->mainConnection().save());
    // The modes are read while the store is open, because its log and index exist then.
    EXPECT_EQ(fileMode(productFolder()), 0700);
    for (const char* suffix : {"", "-wal", "-shm"})
      EXPECT_EQ(fileMode(storePath() + QLatin1String(suffix)), 0600) << suffix;
    // The last connection to close can remove the log and the index, so the chmod calls below may
    // find no such file and their results are not checked.
    stack.reset();
    // Files left readable by others, as an earlier version made them.
    for (const char* suffix : {"", "-wal", "-shm"})
      ::chmod(QFile::encodeName(storePath() + QLatin1String(suffix)).constData(), 0644);
    ::chmod(QFile::encodeName(productFolder()).constData(), 0755);
  }
}

TEST_F(StoreTest, UnreadableStoreIsKeptAsideAndAFreshOneKeepsNewRows) {
  struct Case {
    const char* name;
    std::function<void()> damage;
  };
  const std::vector<Case> cases = {
      {"not a database",
       [] {
         QDir().mkpath(productFolder());
         QFile file(storePath());
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(QByteArray(8192, 'g'));
       }},
      {"garbled page of the item table",
       [this] {
         ASSERT_TRUE(loadStack());
         for (int i = 0; i < 200; ++i)
           stack->mainConnection().insert(textItem(QStringLiteral("row %1 ").arg(i).repeated(20)));
         ASSERT_TRUE(stack->mainConnection().save());
         stack.reset();  // the last connection folds the log into the file
         qint64 root = 0;
         qint64 pageSize = 0;
         {
           // The inner scope closes this connection before the file is overwritten behind SQLite's
           // back.
           SqliteDatabase db;
           ASSERT_TRUE(db.open(storePath(), false));
           // sqlite_master names the page where the table begins. Pages count from 1, so page n
           // starts at (n - 1) * page size: page 5 of 4096 bytes lies at offset 16384.
           root = db.scalar(QStringLiteral(
                                "SELECT rootpage FROM sqlite_master WHERE name = 'ClipboardItem'"))
                      .toLongLong();
           pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
         }
         // Page 1 holds the file header. Damage there would make the file no database at all,
         // which is the other case.
         ASSERT_GT(root, 1);
         QFile file(storePath());
         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
         ASSERT_TRUE(file.seek((root - 1) * pageSize));
         file.write(QByteArray(int(pageSize), '\x5a'));
       }},
  };
  MemoryToastPresenter toasts;
  ToastPresenter::setShared(&toasts);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(productFolder()).removeRecursively();
    toasts.reset();
    c.damage();
    // Read before the load, to show later that the file set aside is the damaged one, byte for
    // byte.
    const QByteArray damaged = fileBytes(storePath());
    makeStack();
    QStringList announced;
    // Connected before the load, because the first case announces the file while loading.
    QObject::connect(stack.get(), &HistoryStore::storeKeptAside,
                     [&](const QString& aside) { announced.append(aside); });
    bool checked = false;
    QObject::connect(stack.get(), &HistoryStore::storeIntegrityChecked,
                     [&] { checked = true; });
    // A file that is no database is found at the load; a garbled page by the check of every
    // page that follows it.
    ASSERT_TRUE(loadStack());
    // In the first case the check reads the fresh store and finds it whole, and the one
    // announcement came from the load. In the second the load succeeds and the announcement comes
    // from the check.
    stack->checkStoreIntegrity();
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return checked; }));
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(stack->keptAsideStores(), announced);
    EXPECT_TRUE(QFileInfo(announced[0])
                    .fileName()
                    .startsWith(QStringLiteral("ClipboardModel.sqlite.unreadable-")));
    EXPECT_EQ(fileBytes(announced[0]), damaged);
    EXPECT_EQ(toasts.shownToasts().size(), 1);
    // The new store takes and keeps new copies.
    EXPECT_EQ(stack->mainConnection().count<StoredClipboardItem>(), 0);
    // A row saved here and found after a reopen shows that the replacement is a lasting store and
    // not a makeshift for this run.
    const StoredClipboardItem row = textItem(QStringLiteral("copied after the damage"));
    stack->mainConnection().insert(row);
    QString error;
    ASSERT_TRUE(stack->mainConnection().save(&error)) << error.toStdString();
    stack.reset();
    ASSERT_TRUE(loadStack());
    EXPECT_TRUE(stack->mainConnection().clipboardItem(*row.id).has_value());
    EXPECT_EQ(stack->keptAsideStores().size(), 0);  // said once, at the load that found it
    stack.reset();
  }
  ToastPresenter::setShared(nullptr);
}

TEST_F(StoreTest, DamageFoundAfterTheLoadKeepsTheStoreAsideAndCopiesMadeMeanwhileGoToTheNewOne) {
  // A store whose link preview table has a garbled page: the history does not read it.
  ASSERT_TRUE(loadStack());
  std::vector<StoredClipboardItem> rows;
  for (int i = 0; i < 50; ++i) {
    rows.push_back(textItem(QStringLiteral("row %1").arg(i), 100 - i));
    stack->mainConnection().insert(rows.back());
  }
  for (int i = 0; i < 40; ++i) {
    StoredLinkPreview preview;
    preview.canonicalURL = QStringLiteral("https://example.org/%1").arg(i);
    // The summary is 8 x 40 = 320 characters, so the 40 previews hold 12800 and spread the table
    // over several pages of the usual size.
    preview.summary = QStringLiteral("summary ").repeated(40);
    stack->mainConnection().insert(preview);
  }
  ASSERT_TRUE(stack->mainConnection().save());
  stack.reset();
  {
    SqliteDatabase db;
    ASSERT_TRUE(db.open(storePath(), false));
    const qint64 root =
        db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'LinkPreview'"))
            .toLongLong();
    const qint64 pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    // The connection is closed before the raw write, so it holds no cached page or lock on the
    // file that is changed.
    db.close();
    QFile file(storePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek((root - 1) * pageSize));
    file.write(QByteArray(int(pageSize), '\x5a'));
  }

  MemoryToastPresenter toasts;
  ToastPresenter::setShared(&toasts);
  ScopedRestore restoreToasts([] { ToastPresenter::setShared(nullptr); });
  HistoryStoreOptions options;
  options.integrityCheckDelayMs = 3600 * 1000;  // the test starts the check itself
  makeStack(options);
  QStringList announced;
  QObject::connect(stack.get(), &HistoryStore::storeKeptAside,
                   [&](const QString& aside) { announced.append(aside); });
  std::optional<bool> intact;
  QObject::connect(stack.get(), &HistoryStore::storeIntegrityChecked,
                   [&](bool result) { intact = result; });
  // The history comes up at once, from the damaged file.
  ASSERT_TRUE(loadStack());
  EXPECT_TRUE(announced.isEmpty());
  // Counting the items does not touch the garbled page, so the damage goes unnoticed at this
  // point.
  EXPECT_EQ(stack->mainConnection().count<StoredClipboardItem>(), 50);

  // Copies made before the check: one saved into the damaged store, one still pending, one by
  // a background connection that lives on.
  const StoredClipboardItem saved = textItem(QStringLiteral("saved before the check"));
  stack->mainConnection().insert(saved);
  ASSERT_TRUE(stack->mainConnection().save());
  std::unique_ptr<StoreConnection> background =
      stack->newBackgroundConnection(QStringLiteral("test.background"));
  const StoredClipboardItem fromBackground = textItem(QStringLiteral("saved by a background connection"));
  background->runAndWait([&] {
    background->insert(fromBackground);
    EXPECT_TRUE(background->save());
  });
  // The original of this row is in the damaged file. Its edit was saved after the load, so the
  // edited version is one of the rows that must turn up in the new store.
  StoredClipboardItem edited = rows[3];
  edited.content = QStringLiteral("edited before the check");
  stack->mainConnection().update(edited);
  ASSERT_TRUE(stack->mainConnection().save());
  const StoredClipboardItem pending = textItem(QStringLiteral("pending during the check"));
  // Not saved yet: the row sits in the main connection's pending changes while the store beneath
  // that connection is exchanged.
  stack->mainConnection().insert(pending);

  stack->checkStoreIntegrity();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return intact.has_value(); }));
  // The optional tells a check that found damage, false, from one that has not reported, which is
  // empty.
  EXPECT_FALSE(*intact);
  ASSERT_EQ(announced.size(), 1);
  EXPECT_EQ(stack->keptAsideStores(), announced);
  EXPECT_TRUE(QFileInfo::exists(announced[0]));
  EXPECT_EQ(toasts.shownToasts().size(), 1);
  EXPECT_TRUE(stack->isStoreLoaded());

  // The new store holds what was written since the load, and takes the rest.
  ASSERT_TRUE(stack->mainConnection().save());
  const StoredClipboardItem later = textItem(QStringLiteral("after the check"));
  // This connection was made on the damaged file and is used again as it is, so it has to follow
  // the exchange by itself.
  background->runAndWait([&] {
    background->insert(later);
    EXPECT_TRUE(background->save());
  });
  for (const StoredClipboardItem* row :
       std::initializer_list<const StoredClipboardItem*>{&saved, &fromBackground, &edited, &pending, &later}) {
    const std::optional<StoredClipboardItem> found = stack->mainConnection().clipboardItem(*row->id);
    ASSERT_TRUE(found) << row->content->toStdString();
    EXPECT_EQ(found->content, row->content);
  }
  // The five are saved, fromBackground, edited, pending and later. The other 49 of the first 50
  // rows stay in the file set aside.
  EXPECT_EQ(stack->mainConnection().count<StoredClipboardItem>(), 5);
  EXPECT_EQ(stack->mainConnection().database()->integrityCheck(), QStringLiteral("ok"));
  background.reset();

  // They stay there; the user was told once.
  stack.reset();
  ASSERT_TRUE(loadStack());
  EXPECT_EQ(stack->mainConnection().count<StoredClipboardItem>(), 5);
  EXPECT_TRUE(stack->keptAsideStores().isEmpty());
  bool checked = false;
  QObject::connect(stack.get(), &HistoryStore::storeIntegrityChecked, [&](bool result) {
    EXPECT_TRUE(result);
    checked = true;
  });
  stack->checkStoreIntegrity();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return checked; }));
  // Still the one toast from the run that found the damage: the second start adds none.
  EXPECT_EQ(toasts.shownToasts().size(), 1);
}

TEST_F(StoreTest, TheStartReadsEveryPageAfterAnUncleanEndOrAWeekOnlyAndStillFindsTheDamage) {
  MemoryClock clock;
  Clock::setShared(&clock);
  MemoryToastPresenter toasts;
  ToastPresenter::setShared(&toasts);
  // Whether a check was left out is read from the log, so capturing has to be on before the first
  // run.
  DebugLogCapture::shared().setEnabled(true);
  DebugLogCapture::shared().startCapturing();
  ScopedRestore restore([&] {
    stack.reset();
    Clock::setShared(nullptr);
    ToastPresenter::setShared(nullptr);
    DebugLogCapture::shared().setEnabled(false);
  });
  HistoryStoreOptions options;
  options.integrityCheckDelayMs = 1000;
  std::optional<bool> intact;
  QStringList announced;
  // Reads one metadata value through a connection of its own, which closes on return. A file that
  // cannot be opened gives an empty string, which also differs from the "1" waited for below.
  const auto metaValue = [](const char* key) {
    SqliteDatabase db;
    return db.open(storePath(), false)
               ? StoreSchema::metadataValue(db, QString::fromLatin1(key))
               : QString();
  };
  // One run of the program up to its check's moment: whether the check was left out.
  const auto start = [&] {
    makeStack(options);
    intact.reset();
    announced.clear();
    QObject::connect(stack.get(), &HistoryStore::storeKeptAside,
                     [&](const QString& aside) { announced.append(aside); });
    QObject::connect(stack.get(), &HistoryStore::storeIntegrityChecked,
                     [&](bool result) { intact = result; });
    EXPECT_TRUE(loadStack());
    // The load notes at once that this run has not closed the store yet.
    EXPECT_TRUE(TestEnvironment::waitUntil(
        [&] { return metaValue(HistoryStore::kClosedCleanlyKey) != QLatin1String("1"); }));
    // Entries of the load and of earlier runs are cleared, so a line found below belongs to this
    // run's check.
    DebugLogCapture::shared().clearEntries();
    // Moves the fake clock to the moment the check is due. The message of a check left out is
    // looked for right after this call, while a check that runs reports later and is waited for.
    clock.advance(options.integrityCheckDelayMs);
    for (const DebugLogEntry& entry : DebugLogCapture::shared().entries())
      if (entry.message.contains(QStringLiteral("its pages are not read again"))) return true;
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return intact.has_value(); }));
    return false;
  };
  // A clean end: checkpointStore() comes before the store goes. A bare stack.reset() stands for a
  // run that ended without it.
  const auto quit = [&] {
    EXPECT_TRUE(stack->checkpointStore());
    stack.reset();
  };

  // A new store has never been checked.
  makeStack(options);
  ASSERT_TRUE(loadStack());
  for (int i = 0; i < 40; ++i) {
    StoredLinkPreview preview;
    preview.canonicalURL = QStringLiteral("https://example.org/%1").arg(i);
    preview.summary = QStringLiteral("summary ").repeated(40);
    stack->mainConnection().insert(preview);
  }
  stack->mainConnection().insert(textItem(QStringLiteral("kept")));
  ASSERT_TRUE(stack->mainConnection().save());
  // No quit here, and no check has been recorded, so the start below has to read the pages.
  stack.reset();
  ASSERT_FALSE(start());
  EXPECT_EQ(intact, std::optional<bool>(true));
  quit();

  // Closed cleanly and checked a moment ago: a garbled page the history does not read stays
  // unnoticed by this start.
  {
    SqliteDatabase db;
    ASSERT_TRUE(db.open(storePath(), false));
    const qint64 root =
        db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'LinkPreview'"))
            .toLongLong();
    const qint64 pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    db.close();
    QFile file(storePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek((root - 1) * pageSize));
    file.write(QByteArray(int(pageSize), '\x5a'));
  }
  // True means the check was left out. The item can still be read, because the garbled page
  // belongs to the link previews.
  EXPECT_TRUE(start());
  EXPECT_TRUE(announced.isEmpty());
  EXPECT_EQ(stack->mainConnection().count<StoredClipboardItem>(), 1);
  // This run ends without its quit: the next start reads every page and finds the damage.
  stack.reset();
  EXPECT_FALSE(start());
  // The damage was there during the previous run as well. What brings the check now is that run's
  // unclean end, not the change to the file.
  EXPECT_EQ(intact, std::optional<bool>(false));
  EXPECT_EQ(announced.size(), 1);
  EXPECT_EQ(toasts.shownToasts().size(), 1);
  quit();

  // The fresh store that took its place: checked at its first start, then not again for a week.
  EXPECT_FALSE(start());
  EXPECT_EQ(intact, std::optional<bool>(true));
  quit();
  // Both cases below are measured from this time, shortly after the last check that read the
  // pages.
  const QDateTime checkedAt = clock.now();
  struct Case {
    qint64 daysLater;
    bool skipped;
  };
  // Six days lie within the week and eight beyond it. The run on day 6 must not count as a check:
  // if it did, day 8 would be two days after it and be skipped too.
  for (const Case& c : {Case{6, true}, Case{8, false}}) {
    SCOPED_TRACE(c.daysLater);
    clock.setNow(checkedAt.addDays(c.daysLater));
    EXPECT_EQ(start(), c.skipped);
    if (!c.skipped) {
      EXPECT_EQ(intact, std::optional<bool>(true));
    }
    quit();
  }
}

TEST(StoreInstanceLock, OneHolderPerStoreAndNoStaleLockAfterACrash) {
  const QString store = QDir(TestEnvironment::home()).filePath(QStringLiteral("lock/Store.sqlite"));
  QString error;
  {
    // The lock lasts as long as the returned object, and the inner scope ends it. While it is
    // held, a second request is refused even within the same process.
    const auto first = StoreInstanceLock::acquire(store, &error);
    ASSERT_TRUE(first) << error.toStdString();
    EXPECT_FALSE(StoreInstanceLock::acquire(store, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("another instance"))) << error.toStdString();
  }
  // Another process holds it, then dies without any clean-up.
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("ZELKORA_CHILD_LOCK_STORE"), store);
  child.setProcessEnvironment(environment);
  // The test program starts itself with a filter for the one test that takes the lock. The store's
  // path goes to it through the environment variable set above.
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=StoreChildProcess.LockHolder")});
  QByteArray output;
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] {
        child.waitForReadyRead(50);
        output += child.readAllStandardOutput();
        // Either answer ends the wait, so a child that was refused shows at once and not as a
        // timeout of 20 seconds.
        return output.contains("locked\n") || output.contains("refused\n");
      },
      20000));
  EXPECT_TRUE(output.contains("locked\n")) << output.toStdString();
  // This process has let go of its own lock, so the refusal comes from the child's.
  EXPECT_FALSE(StoreInstanceLock::acquire(store, &error));
  // On Unix kill() sends SIGKILL, so no destructor of the child runs. A lock that relied on
  // clean-up would stay behind.
  child.kill();
  ASSERT_TRUE(child.waitForFinished(10000));
  EXPECT_TRUE(StoreInstanceLock::acquire(store, &error)) << error.toStdString();
}

TEST_F(StoreTest, SpaceFreedByALargeDeletionGoesBackToTheFileSystem) {
  // A file as earlier versions wrote it: without auto-vacuum.
  QDir().mkpath(productFolder());
  {
    SqliteDatabase db;
    ASSERT_TRUE(db.open(storePath(), true));
    // Set before the schema creates its tables. In a database that has tables, a change from NONE
    // to another mode takes a VACUUM.
    ASSERT_TRUE(db.exec(QStringLiteral("PRAGMA auto_vacuum = NONE")));
    ASSERT_TRUE(StoreSchema::prepare(db).ok);
    ASSERT_EQ(db.scalar(QStringLiteral("PRAGMA auto_vacuum")).toLongLong(), 0);
  }
  StoredClipboardItem kept = textItem(QStringLiteral("kept"), 10);
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch);
    ASSERT_TRUE(loadStack());
    SqliteDatabase& db = *stack->mainConnection().database();
    // In the first round the load must have converted the old file, and in the second the mode
    // must still be in force.
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA auto_vacuum")).toLongLong(),
              HistoryStore::kIncrementalAutoVacuum);
    // Inserted in the first round alone, so the second round finds it read back from the file.
    if (launch == 0) stack->mainConnection().insert(kept);
    StoredClipboardItem image = textItem(QStringLiteral("image"));
    // 8 << 20 is 8 MiB, or 2048 pages of 4096 bytes, far more than the other rows need.
    image.imageData = QByteArray(8 << 20, 'i');
    stack->mainConnection().insert(image);
    ASSERT_TRUE(stack->mainConnection().save());
    const qint64 pagesWithImage = db.scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
    stack->mainConnection().remove(image);
    ASSERT_TRUE(stack->mainConnection().save());
    // Deleted pages go to the free list first. A short list together with a lower page count shows
    // that they left the file and were not just marked as free.
    EXPECT_LT(db.scalar(QStringLiteral("PRAGMA freelist_count")).toLongLong(),
              StoreConnection::kReleasedFreePagesMinimum);
    // With about 2048 pages before the deletion, fewer than about 512 may remain.
    EXPECT_LT(db.scalar(QStringLiteral("PRAGMA page_count")).toLongLong(), pagesWithImage / 4);
    EXPECT_TRUE(stack->mainConnection().clipboardItem(*kept.id).has_value());
    stack.reset();
  }
}

// A background connection's cache is large for the transactions that need it; the pages a large
// item brought in do not stay once the connection is out of its transaction again.
TEST_F(StoreTest, BackgroundConnectionLetsGoOfThePagesOfALargeItemOnceItsWorkIsDone) {
  ASSERT_TRUE(loadStack());
  StoreConnection& context = stack->backgroundConnection();
  StoredClipboardItem image = textItem(QStringLiteral("image"));
  // 12 << 20 is 12 MiB of image, meant to exceed the cache size that is kept between pieces of
  // work.
  image.imageData = QByteArray(12 << 20, 'i');
  context.runAndWait([&] {
    SqliteDatabase& db = *context.database();
    context.insert(image);
    ASSERT_TRUE(context.save());
    EXPECT_LE(db.cachedBytes(), SqliteDatabase::kKeptCacheBytes) << "after the save";

    ASSERT_TRUE(context.beginTransaction());
    const std::optional<StoredClipboardItem> inTransaction = context.clipboardItem(*image.id);
    ASSERT_TRUE(inTransaction.has_value());
    EXPECT_EQ(inTransaction->imageData, image.imageData);
    // The cache has to go beyond the kept size here. Without this check, a cache that was small at
    // every moment would pass the other expectations.
    EXPECT_GT(db.cachedBytes(), SqliteDatabase::kKeptCacheBytes) << "kept within a transaction";
    ASSERT_TRUE(context.endTransaction(true));
    EXPECT_LE(db.cachedBytes(), SqliteDatabase::kKeptCacheBytes) << "after the transaction";

    // A single read outside a transaction must let its pages go as well.
    const std::optional<StoredClipboardItem> read = context.clipboardItem(*image.id);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->imageData, image.imageData);
    EXPECT_LE(db.cachedBytes(), SqliteDatabase::kKeptCacheBytes) << "after a read";
  });
}

namespace {

// A disk whose flush of the write-ahead log can be held: a connection opened through it commits
// its frames to the log, and once held, waits in the flush before the commit shows to other
// connections (SQLite updates the log's index only after the flush).
class HeldLogFlush {
 public:
  // The name under which SQLite finds this file system when a connection is opened with it.
  static constexpr const char* kName = "held-log-flush";

  // Starts from a copy of the default VFS, so that everything but the opening of files stays the
  // platform's. The copy gets its own name, xOpen and file size.
  HeldLogFlush() {
    base() = sqlite3_vfs_find(nullptr);
    vfs() = *base();
    vfs().zName = kName;
    // SQLite allocates szOsFile bytes for a file object. The sum leaves room for File and, right
    // behind it, for the object of the default VFS.
    vfs().szOsFile = int(sizeof(File)) + base()->szOsFile;
    vfs().xOpen = open;
    vfs().pNext = nullptr;
    // The 0 keeps the platform's VFS as the default, so the store's own connections are not
    // affected and the one opened by name goes through this class.
    sqlite3_vfs_register(&vfs(), 0);
    // The gate is static, so flags left by an earlier instance are cleared here.
    gate() = {};
  }
  ~HeldLogFlush() { sqlite3_vfs_unregister(&vfs()); }

  // The next flush of the log waits until let go.
  void hold() {
    std::lock_guard lock(gate().mutex);
    gate().holding = true;
  }
  // True while a flush stands in the wait. This differs from the holding flag, which asks for the
  // next flush to be held.
  bool isHolding() {
    std::lock_guard lock(gate().mutex);
    return gate().waiting;
  }
  void letGo() {
    {
      std::lock_guard lock(gate().mutex);
      // The flag changes under the mutex, so a flush that has just tested it cannot miss the
      // wake-up that follows.
      gate().holding = false;
    }
    gate().changed.notify_all();
  }

 private:
  struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false;
    bool waiting = false;
    // Resets the flags instead of copying them, because a mutex and a condition variable cannot be
    // assigned.
    Gate& operator=(const Gate&) {
      holding = waiting = false;
      return *this;
    }
  };
  struct File {
    // Has to be the first member: SQLite hands over a sqlite3_file pointer, which the callbacks
    // cast to File.
    sqlite3_file base;
    sqlite3_file* real;
    bool log;
  };
  // The callbacks are static and have no instance at hand, so the state lives in function-local
  // statics. Two instances at the same time would share it.
  static sqlite3_vfs*& base() {
    static sqlite3_vfs* b = nullptr;
    return b;
  }
  static sqlite3_vfs& vfs() {
    static sqlite3_vfs v{};
    return v;
  }
  static Gate& gate() {
    static Gate g;
    return g;
  }
  static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

  static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out) {
    File* held = reinterpret_cast<File*>(file);
    // held + 1 is the address right after File, in the extra room reserved by szOsFile.
    held->real = reinterpret_cast<sqlite3_file*>(held + 1);
    // SQLite passes this flag when it opens the log, so flushes of the main file go straight
    // through.
    held->log = (flags & SQLITE_OPEN_WAL) != 0;
    // A null pMethods tells SQLite that there is nothing to close, which must be so if the real
    // open fails.
    held->base.pMethods = nullptr;
    const int rc = base()->xOpen(base(), name, held->real, flags, out);
    if (rc == SQLITE_OK && held->real->pMethods) held->base.pMethods = &methods();
    return rc;
  }
  static int sync(sqlite3_file* file, int flags) {
    if (reinterpret_cast<File*>(file)->log) {
      std::unique_lock lock(gate().mutex);
      if (gate().holding) {
        gate().waiting = true;
        // wait_for releases the mutex while it waits, so hold(), letGo() and isHolding() can get
        // in. After 10 seconds the flush goes on by itself, so a test that failed does not leave a
        // writer hanging.
        gate().changed.wait_for(lock, std::chrono::seconds(10), [] { return !gate().holding; });
        gate().waiting = false;
      }
    }
    // The real flush comes after the wait and outside the lock. SQLite makes the commit visible to
    // other connections after this returns.
    return real(file)->pMethods->xSync(real(file), flags);
  }
  static const sqlite3_io_methods& methods() {
    // Built once and static, because open files keep a pointer to the table. Apart from xSync, the
    // entries pass the call to the real file.
    static const sqlite3_io_methods m = [] {
      sqlite3_io_methods io{};
      // Version 3 tells SQLite that the shared-memory methods and the mapped-page methods are
      // filled in. WAL mode needs the former.
      io.iVersion = 3;
      io.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
      io.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
        return real(f)->pMethods->xRead(real(f), p, n, o);
      };
      io.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
        return real(f)->pMethods->xWrite(real(f), p, n, o);
      };
      io.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        return real(f)->pMethods->xTruncate(real(f), size);
      };
      io.xSync = sync;
      io.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        return real(f)->pMethods->xFileSize(real(f), size);
      };
      io.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
      io.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
      io.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return real(f)->pMethods->xCheckReservedLock(real(f), out);
      };
      io.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
      };
      io.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
      io.xDeviceCharacteristics = [](sqlite3_file* f) {
        return real(f)->pMethods->xDeviceCharacteristics(real(f));
      };
      io.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** p) {
        return real(f)->pMethods->xShmMap(real(f), region, size, extend, p);
      };
      io.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
      };
      io.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
      io.xShmUnmap = [](sqlite3_file* f, int remove) {
        return real(f)->pMethods->xShmUnmap(real(f), remove);
      };
      io.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
        return real(f)->pMethods->xFetch(real(f), o, n, p);
      };
      io.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
        return real(f)->pMethods->xUnfetch(real(f), o, p);
      };
      return io;
    }();
    return m;
  }
};

}  // namespace

// A commit of another connection shows a moment after its last write to the log, and nothing of
// the files changes when it does: a notice of the log that came while a look was already due is
// followed by one more look, which sees the commit the first look came too early for.
TEST_F(StoreTest, ACommitNoticedWhileALookWasDueIsSeenByTheLookAfterIt) {
  ASSERT_TRUE(loadStack());
  QList<qint64> signalled;
  QObject::connect(stack.get(), &HistoryStore::storeRemoteChange,
                   [&](qint64 token) { signalled.append(token); });
  HeldLogFlush disk;
  sqlite3* other = nullptr;
  // A raw connection that takes no part in the store's bookkeeping, so its commits look like those
  // of another process.
  ASSERT_EQ(sqlite3_open_v2(storePath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE,
                            HeldLogFlush::kName),
            SQLITE_OK);
  // Declared after disk and so destroyed before it: the connection closes while its VFS is still
  // registered.
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closing(other, sqlite3_close);
  // Adds one history row and returns its row id, which the tokens signalled are compared with, or
  // -1 if the SQL fails. synchronous = FULL matters: with NORMAL, a commit in WAL mode does not
  // flush the log, and there would be nothing to hold.
  const auto commit = [other]() -> qint64 {
    const char* sql =
        "PRAGMA synchronous = FULL; BEGIN IMMEDIATE;"
        "INSERT INTO history(txn, author, entity, change, at) VALUES "
        "('another-machine', 'import', 'ClipboardItem', 0, 0); COMMIT;";
    if (sqlite3_exec(other, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return -1;
    return sqlite3_last_insert_rowid(other);
  };
  // The watch follows the log (it exists once the other connection has written to it).
  const qint64 first = commit();
  ASSERT_GT(first, 0);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return signalled.contains(first); }));
  const QString log = storePath() + QStringLiteral("-wal");
  QTimer* due = nullptr;
  // The timer is found among the store's children by being single-shot with the coalescing
  // interval. The search has to come before the interval is changed.
  for (QTimer* timer : stack->findChildren<QTimer*>())
    if (timer->isSingleShot() && timer->interval() == HistoryStore::kRemoteChangeCoalesceMs)
      due = timer;
  ASSERT_NE(due, nullptr);
  // The look stays due until the test lets it run.
  due->setInterval(60000);
  // A watch of the test's own on the log, which tells when the writer's frames have reached the
  // file.
  QFileSystemWatcher logWatch({log});
  int logChanges = 0;
  QObject::connect(&logWatch, &QFileSystemWatcher::fileChanged, [&] { ++logChanges; });

  // This commit makes the look due. With the interval at 60000 ms, the look stays pending while
  // the third commit is prepared.
  const qint64 second = commit();
  ASSERT_GT(second, 0);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return due->isActive(); }));
  // The third commit's frames are in the log and noticed while the look is due; it shows once
  // its flush is let go, which the first look is too early for.
  disk.hold();
  // Counts from here on, so that the wait below asks for a change seen after the flush was set to
  // be held.
  logChanges = 0;
  qint64 third = 0;
  // commit() stands in the held flush, so it needs a thread of its own. third is read after the
  // join and not before.
  std::thread writer([&] { third = commit(); });
  // Whatever fails below, the writer ends.
  struct Ending {
    HeldLogFlush& disk;
    std::thread& writer;
    ~Ending() {
      // The gate opens before the join. The other way round, the join would last until the flush
      // gives up waiting after 10 seconds.
      disk.letGo();
      if (writer.joinable()) writer.join();
    }
  } ending{disk, writer};
  // Both conditions are needed: the writer stands in the flush, and its frames have been noticed
  // as a change of the file.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return disk.isHolding() && logChanges > 0; }));
  // Gives the store's own watch a turn, so that its notice arrives while the look is still due.
  TestEnvironment::processEvents();
  QObject::connect(stack.get(), &HistoryStore::storeRemoteChange, due, [&](qint64 token) {
    // Waits for the signal of the first look. Its token is the second commit, which shows that the
    // third was not yet visible to that look.
    if (token != second) return;
    // Room for the commit to show before the next look.
    due->setInterval(500);
    disk.letGo();
  });
  // Changing the interval of an active timer restarts it, so the look that was due comes at the
  // next turn of the event loop.
  due->setInterval(0);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return signalled.contains(second); }));
  // After the join the third commit has ended and its row id may be read.
  writer.join();
  ASSERT_GT(third, second);
  // Letting the flush go changes no file, so no new notice leads to the third commit. It has to
  // come from the second look, which runs 500 ms after the first and so well within these 3000.
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return signalled.contains(third); }, 3000));
}
