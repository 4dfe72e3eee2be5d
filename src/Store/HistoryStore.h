// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "Base/NotificationCenter.h"
#include "Store/StoreConnection.h"
#include "Store/StoreMirror.h"

class DispatchQueue;
class SqliteDatabase;
class UserDefaults;
class SecretStore;

// How the store is opened: where, with which model, and whether it is mirrored.
struct PersistentStoreDescription {
  QString type = QStringLiteral("SQLite");
  QString url;  // file path of "ClipboardModel.sqlite"
  std::optional<QString> configuration;
  bool shouldMigrateStoreAutomatically = true;
  bool shouldInferMappingModelAutomatically = true;
  bool shouldAddStoreAsynchronously = true;
  bool historyTracking = true;
  bool remoteChangeNotifications = false;
  // Present when the store is mirrored: the container identifier and scope ("private").
  std::optional<QString> cloudContainerIdentifier;
  QString databaseScope;
};

struct PersistentContainer {
  QString name = QStringLiteral("ClipboardModel");
  // The schema version the store is opened with (PRAGMA user_version) and its name.
  int modelVersion = 0;
  QString modelVersionName;
  PersistentStoreDescription description;
  bool useCloudSync = false;
};

struct HistoryStoreOptions {
  // The earlier release's folder in Application Support. "Zelkora" is the product folder itself,
  // which makes the legacy recovery a no-op.
  QString legacyFolderName = QStringLiteral("Zelkora");
  // How long after a load the background check of every page starts (measured by the shared
  // Clock): the history and the start-up work come first.
  int integrityCheckDelayMs = 5000;
  // How long the store is left without a write before its log is folded into the store file
  // (measured by the shared Clock).
  int quietCheckpointDelayMs = 60000;
};

// An error of the storage layer: domain, code and description.
struct StoreError {
  QString domain;
  int code = 0;
  QString localizedDescription;
  QString description() const;
};

// The program's one persistent store: the SQLite file "ClipboardModel.sqlite" (WAL mode) with
// its connections, persistent history, location and move, and the load-state machine that callers
// wait on through whenStoreLoaded.
//
// Usage:
//   HistoryStore& store = HistoryStore::shared();
//   store.persistentContainer();               // starts the load
//   store.whenStoreLoaded([&] {
//     auto rows = store.mainConnection().fetch<StoredClipboardItem>(request);
//     ...
//     store.mainConnection().upsert(row);
//     store.save();
//   });
class HistoryStore : public QObject {
  Q_OBJECT
 public:
  static constexpr bool ENABLE_CLOUD_IMPORT = true;
  static constexpr int maxTokenRepeats = 3;
  static constexpr int logThrottleInterval = 300;
  static constexpr int kModelVersion = 9;
  static constexpr const char* kModelVersionName = "ClipboardModel 9";
  static constexpr const char* kStoreFileName = "ClipboardModel.sqlite";
  static constexpr const char* kStorageErrorDomain = "Zelkora.Storage";
  static constexpr const char* kRecoveryFileName = "ClipboardModel.recovery";
  // A move of the store copies it under this suffix first; the setting names that copy while
  // the move runs, so that the next start removes one a crash left behind.
  static constexpr const char* kMoveStagingSuffix = ".moving";
  // Posted on the default notification centre (main thread) whenever another connection or
  // process committed to the store; user info "historyToken" (qint64, newest history token).
  static constexpr const char* kRemoteChangeNotification = "StoreRemoteChange";
  // Retry delays of a store that failed to open: 5 s, 30 s, then every 5 minutes.
  static constexpr int kRetryDelaysMs[] = {5000, 30000, 300000};
  static constexpr int kRemoteChangePollMs = 2000;
  // The log's change notices within this time are looked at together.
  static constexpr int kRemoteChangeCoalesceMs = 50;
  // PRAGMA auto_vacuum of the store: INCREMENTAL.
  static constexpr int kIncrementalAutoVacuum = 2;

  using Options = HistoryStoreOptions;

  // The shared store, created on first use (main thread).
  static HistoryStore& shared();
  // Tests: install a store of their own as the shared one (not owned; null to clear).
  static void setShared(HistoryStore* stack);

  explicit HistoryStore(Options options = {}, QObject* parent = nullptr);
  ~HistoryStore() override;

  // ---- container and load state ----
  // Builds the container on first call and starts the asynchronous load.
  const PersistentContainer& persistentContainer();
  bool isStoreLoaded() const;
  std::optional<StoreError> storeLoadError() const;
  // Runs `callback` at once when the store is loaded; otherwise queues it to run once on the main
  // thread when the store opens (also after a failed load: the store is retried).
  void whenStoreLoaded(std::function<void()> callback);
  void markStoreLoadFailed(const StoreError& error);
  // Any thread: a save found the store closed (a new copy came); try to open it now.
  void requestRetry();
  // Main thread, at quit: a store that did not open is tried once more now, waiting up to
  // `waitMs` for the open. Returns whether the store is loaded.
  bool retryLoadNow(int waitMs);
  // Main thread: when the open in flight has finished on the save queue (waiting up to `waitMs`
  // for it), completes the load now (callbacks, storeLoaded or the failure) instead of at the
  // turn of the event loop it queued. An open that takes longer completes at that turn as
  // before. Returns whether the store is loaded.
  bool takeFinishedLoad(int waitMs = 0);

  // ---- the log and the store file ----
  // Folds the log into the store file and cuts it to nothing (PRAGMA wal_checkpoint(TRUNCATE)) on
  // the save queue, waiting for it: for the quit, after the last write. The store's metadata
  // notes the clean close first (kClosedCleanlyKey), for the next start. True when the store file
  // holds every commit and the log is empty; false when the store is closed or a reader kept the
  // checkpoint from completing. Not from the save queue.
  bool checkpointStore();
  // Any thread: a write was committed to the store. Once no write came for
  // quietCheckpointDelayMs, the log is folded into the store file (one timer, started by a write
  // while none runs: nothing wakes up while the store is idle).
  void noteStoreWritten();

  // ---- connections ----
  StoreConnection& mainConnection();
  // The connection for persistent-history work; runs on the save queue.
  StoreConnection& historyProcessingConnection();
  // The shared background connection for saves off the main thread; runs on the save queue.
  StoreConnection& backgroundConnection();
  // A new connection of its own on the save queue (opened when the store is open at
  // the time of the call; make connections after whenStoreLoaded).
  std::unique_ptr<StoreConnection> newBackgroundConnection(const QString& name);
  // A connection for one long read on the calling thread, whatever thread that is (the start-up
  // load of the history): its connection is opened here, on the file open at the time, and stays
  // on it (a move of the store meanwhile does not follow it). Null while the store is closed.
  // (`path`: the store file to read instead, when the store has not opened it yet.)
  std::unique_ptr<StoreConnection> newReaderConnection(const QString& name,
                                                 const QString& path = QString());
  // A connection to the store file at `path` when the file opens as it is (its schema is this
  // build's and no one-time rewrite is due: reading it before the store has opened it reads
  // what the store will find); null otherwise. Kept open while such a read runs, it is never the
  // last connection to close, which would fold the file's log back into it there and then.
  static std::unique_ptr<SqliteDatabase> openAsItIs(const QString& path);
  // A connection for one long read on the calling thread of the store file at `path`, before any
  // store has opened it; null when the file cannot be opened.
  static std::unique_ptr<StoreConnection> newFileReaderConnection(const QString& name,
                                                            const QString& path);
  // Runs `task` on the save queue with a fresh connection, closed afterwards.
  void runBackgroundTask(std::function<void(StoreConnection&)> task);
  DispatchQueue& saveQueue();

  // Saves the main connection when it has changes. While the store is not open the changes stay
  // pending and an immediate retry of the store is requested.
  void save();

  // ---- account, sync setting ----
  MirrorAccountStatus checkSyncAccountStatus();
  void observeSyncSettingChanges();
  void handleSyncSettingChange();
  void setupRemoteChangeNotifications();
  void removeCloudObservers();
  bool syncObserversRegistered() const;
  bool lastKnownCloudSyncEnabled() const;

  // The cloud mirror (may be null). Started after a load when cloud sync is on.
  void setMirror(StoreMirror* mirror);
  StoreMirror* mirror() const;
  // The mirror committed an import: raise the remote-change signal.
  void mirrorDidCommitImport();

  // ---- location and move ----
  static QString storeURL();
  static std::optional<QString> configuredCustomStoreURL();
  static std::optional<QString> customStoreURL();
  // The open store's file, or nothing.
  std::optional<QString> currentStoreURL();
  // Copies the open store (with its history) to `destination` and serves it from there; the old
  // files stay. False and `error` on failure, with the old store still open. Main thread. The
  // save queue and every registered save queue are drained and held around the copy: a save
  // made meanwhile waits and then goes to the new file, and every open background connection is
  // moved over with it.
  bool migrateStore(const QString& destination, StoreError* error);
  // A queue of another owner that writes through this store's connections (the history's save
  // pipeline). Register it before its first write and remove it before it is destroyed.
  void registerSaveQueue(DispatchQueue* queue);
  void unregisterSaveQueue(DispatchQueue* queue);

  // ---- legacy recovery ----
  void recoverLegacyDatabaseIfNeeded();
  static qint64 totalFileSize(const QString& folder);

  // ---- persistent history ----
  // The newest history token of the store (0 when empty or closed).
  qint64 currentHistoryToken();
  std::optional<qint64> lastProcessedHistoryToken() const;
  void setLastProcessedHistoryToken(std::optional<qint64> token);
  // Compares PRAGMA data_version and signals a remote change when it moved.
  void checkForRemoteChanges();
  // What one pass of pruning did.
  struct PruneOutcome {
    // Entries removed, -1 when a step failed.
    qint64 removed = 0;
    // Pages the pass read from the store (one connection serves all its steps).
    qint64 pagesRead = 0;
    // Whether it looked through the history for deletions to forget (only when the history or
    // its readers moved since the last look, or a deletion it kept came due).
    bool lookedForDeletions = false;
  };
  // Prunes the persistent history to what its readers still need (PersistentHistoryPruner), in
  // short steps on the save queue. `done` runs on the main thread. The store prunes by itself
  // once after each load, as soon as the start-up work is over (startUpWorkEnded, at the latest
  // kHistoryPruneDelayAfterLoadMs after the load), and whenever kHistoryPruneInterval entries
  // were added since the last pass.
  void pruneHistory(std::function<void(const PruneOutcome&)> done = {});
  static constexpr qint64 kHistoryPruneInterval = 5000;
  static constexpr int kHistoryPruneDelayAfterLoadMs = 30000;
  // The start-up's own work is over (the history's warm-up ended): the pruning due after the
  // load runs now, within the start-up, instead of a while later. Main thread.
  void startUpWorkEnded();

  // ---- diagnostics ----
  void logStoreDiagnostics(bool useCloudSync);
  void runModelDiagnostics();
  void logModelDiagnostics(const QString& entityName);
  void logTombstoneProbe(StoreConnection& context, const QString& entityName);
  void logStoreSnapshot(StoreConnection& context, const QString& reason);
  // "{id=XXXXXXXX, sourceApp=..., preview=...}" for one row (attributes as stored).
  static QString storeSnapshotRowSummary(const QVariantMap& row);

  // ---- keeping unsaved rows while the store is closed ----
  // The recovery file of the product folder. Where that file system has no room, the file is
  // kept in the cache folder's or the runtime folder's "Zelkora" instead; the next load reads
  // every one of them.
  QString recoveryFilePath() const;
  // Writes the pending changes of every connection to the recovery file (mode 0600; concealed rows
  // encrypted). Returns true when there was nothing to keep or the file was written.
  bool writeRecoveryFile(QString* error = nullptr);
  // Adds `rows` (upserts) to the recovery file, for rows that the open store did not take; the
  // next load imports them. Any thread. Returns how many were kept (a concealed row without its
  // key cannot be kept), with `error` when the file could not be written.
  int keepInRecoveryFile(const std::vector<StoredClipboardItem>& rows, QString* error = nullptr);
  // The items of `ids` were erased: the recovery file keeps none of their rows (the file goes
  // when nothing else is left in it). Any thread.
  void forgetInRecoveryFile(const QList<QUuid>& ids);
  // At quit: keeps unsaved rows when the store is still closed.
  void prepareForTermination();
  // Reads every page of the open store now (PRAGMA quick_check) on a thread of idle priority,
  // as a load does by itself integrityCheckDelayMs after it opened the store: unless the run
  // before ended with a clean close of the store and its last check that found every page intact
  // is less than kFullCheckMaxAgeDays old. A store that does
  // not read is kept aside and a fresh one takes its place, with the rows written since the load
  // (storeKeptAside); storeIntegrityChecked tells the outcome. Main thread.
  void checkStoreIntegrity();
  // The store's metadata keys: "1" once the quit's checkpoint came (set back to "0" by the load
  // that follows), and when the last check found every page intact (seconds since the epoch).
  static constexpr const char* kClosedCleanlyKey = "store.closedCleanly";
  static constexpr const char* kPagesCheckedAtKey = "store.pagesCheckedAt";
  static constexpr qint64 kFullCheckMaxAgeDays = 7;
  // Number of load attempts so far (tests).
  int loadAttemptCount() const;
  // Store files that could not be read and were kept aside ("<store>.unreadable-<time>") by
  // this store, oldest first.
  QStringList keptAsideStores() const;

  // ---- remote changes and cloud events (HistoryStoreCloudEvents.cpp) ----
  // The remote-change handler (the signal storeRemoteChange keeps that name): storm guard,
  // history pass, announcement. `notification` carries "historyToken" (qint64) in its user
  // info; a notification without it is ignored.
  void handleStoreRemoteChange(const Notification& notification);
  // The history pass over the transactions after lastProcessedHistoryToken (save queue).
  void processPersistentHistoryForDeletions();
  void persistLastProcessedHistoryToken();
  // The handler of the mirror's events (MirrorEvent in the user info).
  void handleCloudEvent(const Notification& notification);
  // Prints `message` unless a line of the same kind ("import", "export") was printed within
  // logThrottleInterval seconds; error lines are always printed.
  void logCloudEventThrottled(const QString& message, const QString& kind, bool isError);
  void refreshAfterCloudImport();
  // The sync-status toast observer is registered and removed with the cloud observers; its
  // owner installs the two calls here.
  void setCloudToastObserverHooks(std::function<void(HistoryStore&)> setup,
                                     std::function<void(HistoryStore&)> remove);
  std::optional<QString> lastHistoryToken() const;
  int tokenRepeatCount() const;
  int suppressedImportCount() const;
  int suppressedExportCount() const;

 private:
  struct CloudEventState;
  std::shared_ptr<CloudEventState> cloudEvents_;
  CloudEventState& cloudEvents();
  void setCloudObserversRegistered(bool registered);

 public:
  // ---- end of remote changes and cloud events ----

 signals:
  void storeLoaded();
  void storeLoadFailed(const QString& description);
  void storeRemoteChange(qint64 historyToken);
  // The store file could not be read; it was renamed to `asidePath` and a new store started.
  // With `copiedForDamagedLog`, only its log did not read whole: the store file and its log were
  // copied to `asidePath` (and `asidePath`-wal) and the store went on with what SQLite read.
  void storeKeptAside(const QString& asidePath, const QString& reason,
                      bool copiedForDamagedLog = false);
  // The background check of the open store's pages is over: `intact` false when the store did not
  // read and was replaced (storeKeptAside came first).
  void storeIntegrityChecked(bool intact);

 private:
  friend class StoreConnection;
  void buildContainer();
  void startLoad();
  void applyLoadResult(bool success, const StoreError& error, bool useCloudSync);
  void markStoreLoaded();
  // Whether the load's check of every page is due (see checkStoreIntegrity); notes that this
  // run has not closed the store yet. Main thread, the store loaded.
  bool integrityCheckDueAtLoad();
  // Writes `value` under `key` in the store's metadata, on the save queue.
  void writeStoreMark(const QString& key, const QString& value);
  void scheduleRetry();
  bool importRecoveryFile();
  // Adds `changes` to the recovery file (read, extend, replace atomically).
  bool appendToRecoveryFile(const std::vector<StoreConnection::PendingChange>& changes,
                            QString* error);
  void loadLastProcessedHistoryToken();
  void startRemoteChangeWatch();
  void stopRemoteChangeWatch();
  void pruneHistoryStep(PruneOutcome soFar, std::shared_ptr<SqliteDatabase> db,
                        std::function<void(const PruneOutcome&)> done);
  void pruneAfterLoad();
  bool openStoreFile(const QString& path, StoreError* error);
  struct KeptAsideStore {
    QString asidePath;  // empty when the file could not be moved
    QString reason;
    // Only the log did not read: a copy of the store file and its log was kept aside, and the
    // store goes on with what SQLite could read of them.
    bool copiedForDamagedLog = false;
  };
  // Save queue, before the store is opened: when its log would be cut (SqliteDatabase::
  // logDamage), copies the store file and the log aside for the user. Empty when the log reads.
  static KeptAsideStore keepDamagedLogAside(const QString& path);
  // Before the first connection of this process opens the store file at `path` (the store's
  // open, the history's read ahead of it): a log left by a run that did not quit cleanly is
  // looked at (keepDamagedLogAside), then folded into the store file and cut to nothing, while no
  // reader can hold it. One caller at a time; the later finds no log left. What was kept aside
  // waits for the store's load to tell (takeSettledLog).
  static void settleLogBeforeOpen(const QString& path);
  static KeptAsideStore takeSettledLog(const QString& path);
  // Main thread: the quiet time after the last write is over, or not yet.
  void quietCheckpointDue();
  // Save queue: creates or migrates the schema. `unreadable` tells a file that is no database or
  // is damaged from one that could not be opened for now. Its pages are read later
  // (checkStoreIntegrity).
  static bool openAndPrepareStore(const QString& path, StoreError* error, bool* unreadable);
  struct IntegrityCheck;
  struct FinishedOpen;
  void applyFinishedOpen(FinishedOpen& finished);
  void handleIntegrityCheckResult(const QString& path, qint64 loadedThroughToken, bool intact,
                                  const QString& reason);
  // Keeps the unreadable open store aside and serves a fresh one in its place, with the rows
  // written since `loadedThroughToken`. False when the file stays in use.
  bool replaceUnreadableStore(const QString& reason, qint64 loadedThroughToken);
  // Copies the rows changed after `afterToken` in `damagedPath` (as its history tells) into the
  // store `db`; the rows deleted since stay out. Returns how many were copied.
  static int carryRowsChangedSince(SqliteDatabase& db, const QString& damagedPath,
                                   qint64 afterToken, QString* error);
  // Holds the registered save queues, then the save queue (see migrateStore).
  class QueueHold;
  void holdWriters(QueueHold& hold);
  // The same within `waitMs` in all; false (the hold to be released) when a queue was busy.
  bool holdWritersBriefly(QueueHold& hold, int waitMs);
  // The registered save queues (but the calling one), then the save queue.
  std::vector<DispatchQueue*> writerQueues() const;
  // After the store's file changed under the connections: the remote-change watch and the mirror
  // start again.
  void resumeAfterStoreSwitch();
  // The product folder 0700 and the store's files 0600, whatever they were.
  static void securePermissions(const QString& path);
  // The start: the copy of a move that did not finish is removed.
  static void removeInterruptedMove();
  static KeptAsideStore keepUnreadableStoreAside(const QString& path, const QString& reason);
  void announceKeptAsideStore(const KeptAsideStore& keptAside);
  bool reopenConnections(const QString& path, StoreError* error);
  void closeConnections();
  // The file that new background connections open (empty while the store is closed). Any thread.
  QString connectionPath() const;
  void setConnectionPath(const QString& path);
  // Background connections whose database is open. Connections keep a share of it: they may outlive
  // the store.
  struct OpenConnections {
    QRecursiveMutex mutex;
    std::set<StoreConnection*> contexts;
  };
  std::shared_ptr<OpenConnections> openConnections() const;

  struct Private;
  std::unique_ptr<Private> d;
};
