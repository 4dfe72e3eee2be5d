// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/HistoryStore.h"

#include "Diagnostics/LogText.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>
#include <QDeadlineTimer>
#include <atomic>
#include <set>
#include <utility>

#include "Base/Clock.h"
#include "Base/CloudContainer.h"
#include "Base/Dispatch.h"
#include "Base/FreedMemory.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/Paths.h"
#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Base/SqliteTransaction.h"
#include "Base/ToastPresenter.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/SyncLogging.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/DirectDistribution.h"
#include "Store/PersistentHistoryProcessor.h"
#include "Store/PersistentHistoryPruner.h"
#include "Store/StoreSchema.h"
#include "Store/StoredValueCoding.h"

namespace {

std::atomic<HistoryStore*> installedStack{nullptr};

const QStringList kDatabaseSuffixes = {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")};
// The files of a move's copy: SQLite writes it with a rollback journal before it turns to WAL.
const QStringList kStagingSuffixes = kDatabaseSuffixes + QStringList{QStringLiteral("-journal")};

using DebugLog::boolText;

QString listText(const QStringList& items) {
  QStringList quoted;
  for (const QString& item : items) quoted.append(QLatin1Char('"') + item + QLatin1Char('"'));
  return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Where a store file is, as the log says it: in the default folder or in one the user chose,
// never its path (which names the user's home and folders).
QString storePlaceText(const QString& path) {
  if (path.isEmpty()) return QStringLiteral("none");
  return QFileInfo(path).absolutePath() == QFileInfo(HistoryStore::storeURL()).absolutePath()
             ? QStringLiteral("the default folder")
             : QStringLiteral("a chosen folder");
}

}  // namespace

QString StoreError::description() const {
  return QStringLiteral("Error Domain=%1 Code=%2 \"%3\"")
      .arg(domain)
      .arg(code)
      .arg(localizedDescription);
}

struct HistoryStore::IntegrityCheck {
  QMutex mutex;
  sqlite3* handle = nullptr;  // the checking connection while it runs
  bool cancelled = false;

  void cancel() {
    QMutexLocker lock(&mutex);
    cancelled = true;
    if (handle) sqlite3_interrupt(handle);
  }
};

// The outcome of a store open on the save queue, until the main thread takes it: at its queued
// turn, or sooner through takeFinishedLoad.
struct HistoryStore::FinishedOpen {
  QMutex mutex;
  QWaitCondition finished;
  bool ready = false;
  bool taken = false;
  bool success = false;
  StoreError error;
  bool useCloudSync = false;
  QString path;
  KeptAsideStore keptAside;
};

struct HistoryStore::Private {
  Options options;
  bool containerBuilt = false;
  PersistentContainer container;

  bool isStoreLoaded = false;
  std::optional<StoreError> storeLoadError;
  std::vector<std::function<void()>> storeLoadedCallbacks;
  bool loadInFlight = false;
  int loadAttempts = 0;
  int retryIndex = 0;
  bool retryScheduled = false;
  std::shared_ptr<FinishedOpen> finishedOpen;

  bool lastKnownCloudSyncEnabled = true;
  bool syncObserversRegistered = false;
  QMetaObject::Connection settingsConnection;

  mutable QMutex tokenMutex;
  std::optional<qint64> lastProcessedHistoryToken;

  std::unique_ptr<DispatchQueue> saveQueue;
  std::unique_ptr<StoreConnection> mainConnection;
  std::unique_ptr<StoreConnection> historyConnection;
  std::unique_ptr<StoreConnection> backgroundConnection;
  // A move of the store reopens each of these on the new file.
  std::shared_ptr<OpenConnections> openConnections = std::make_shared<OpenConnections>();
  // Queues of other owners that write through connections of this store (guarded by queuesMutex).
  QMutex queuesMutex;
  std::vector<DispatchQueue*> saveQueues;
  // The open store's file (main thread), and the one new background connections open, which
  // workers read (guarded by pathMutex; empty while the connections are closed).
  QString openPath;
  mutable QMutex pathMutex;
  QString connectionPath;

  StoreMirror* mirror = nullptr;

  QFileSystemWatcher* watcher = nullptr;
  QTimer* pollTimer = nullptr;
  QTimer* changeCheckTimer = nullptr;  // coalesces the log's change notices
  bool logChangedWhileDue = false;     // a notice came while changeCheckTimer ran
  qint64 lastDataVersion = -1;
  qint64 lastSeenHistoryToken = 0;

  // History pruning: a pass in progress, and the newest token when the last one started.
  bool pruneInFlight = false;
  std::optional<PersistentHistoryPruner::Positions> prunePositions;
  qint64 pruneStartedAtToken = 0;
  // The pass due after the load was started (reset by each load).
  bool prunedAfterLoad = false;

  // Unreadable store files kept aside by this store's loads.
  QStringList keptAsideStores;

  // The background check of the open store's pages (at most one at a time), and the newest
  // history token when the store was loaded: rows written after it go along to a fresh store.
  std::shared_ptr<IntegrityCheck> integrityCheck;
  QThread* integrityThread = nullptr;
  qint64 loadedThroughToken = 0;

  // The checkpoint after a quiet time: the last write's time (Clock::monotonicMs), and whether
  // its timer runs.
  std::atomic<qint64> lastWriteMs{0};
  std::atomic<bool> quietCheckpointArmed{false};
};

HistoryStore& HistoryStore::shared() {
  if (HistoryStore* stack = installedStack.load()) return *stack;
  static HistoryStore* created = [] {
    auto* stack = new HistoryStore();
    installedStack.store(stack);
    return stack;
  }();
  return *created;
}

void HistoryStore::setShared(HistoryStore* stack) { installedStack.store(stack); }

HistoryStore::HistoryStore(Options options, QObject* parent)
    : QObject(parent), d(std::make_unique<Private>()) {
  d->options = options;
  d->lastKnownCloudSyncEnabled = UserDefaults::standard().isCloudSyncEnabled();
  d->saveQueue = std::make_unique<DispatchQueue>(QStringLiteral("com.zelkora.coredata.save"));
  d->mainConnection = std::make_unique<StoreConnection>(
      *this, StoreConnection::QueueKind::main, QStringLiteral("CoreDataStack.viewContext"), nullptr);
  recoverLegacyDatabaseIfNeeded();
  loadLastProcessedHistoryToken();
  observeSyncSettingChanges();
  // The key of concealed content is read off the main thread: a secret store that prompts or is
  // slow never holds up the store, the history or capture. Concealed rows wait for it.
  ConcealedContentCipher::shared().requestKey();
  // Each save reads pages of the tables and indexes into its connection's cache (up to
  // SqliteDatabase::kKeptCacheBytes); through a burst of copies that cache fills and then stays
  // resident, for a history that may keep only 30 items. At the end of such a piece of work
  // every connection lets go of its pages, each on its own thread (the main connection's on the
  // main thread, where this runs; the background connections' on the save queue), and then the
  // freed memory goes back.
  FreedMemory::keepCachesReleased(this, [self = QPointer<HistoryStore>(this)] {
    if (!self) return FreedMemory::releaseInBackground();
    if (SqliteDatabase* db = self->d->mainConnection->database()) db->releaseCachedPages();
    self->d->saveQueue->async([connections = self->openConnections()] {
      {
        QMutexLocker lock(&connections->mutex);
        for (StoreConnection* context : connections->contexts)
          if (SqliteDatabase* db = context->database()) db->releaseCachedPages();
      }
      FreedMemory::releaseInBackground();
    });
  });
}

HistoryStore::~HistoryStore() {
  FreedMemory::forgetCaches(this);
  if (installedStack.load() == this) installedStack.store(nullptr);
  if (d->integrityCheck) d->integrityCheck->cancel();
  if (d->integrityThread) {
    d->integrityThread->wait();
    delete d->integrityThread;
  }
  stopRemoteChangeWatch();
  if (d->mirror) d->mirror->stop();
  closeConnections();
  d->saveQueue.reset();
}

// ---- container and loading
// -----------------------------------------------------------------------

const PersistentContainer& HistoryStore::persistentContainer() {
  if (!d->containerBuilt) buildContainer();
  return d->container;
}

void HistoryStore::removeInterruptedMove() {
  UserDefaults& defaults = UserDefaults::standard();
  const QString staging = Settings::storeMoveStagingPath.get(defaults);
  if (staging.isEmpty()) return;
  // Only a copy under the staging name: never a store in use.
  if (staging.endsWith(QString::fromLatin1(kMoveStagingSuffix))) {
    for (const QString& suffix : kStagingSuffixes) QFile::remove(staging + suffix);
    consoleLine(QStringLiteral("🧹 [HistoryStore] Removed the copy of an interrupted move"));
  }
  Settings::storeMoveStagingPath.reset(defaults);
}

void HistoryStore::buildContainer() {
  d->containerBuilt = true;
  removeInterruptedMove();
  const bool useCloudSync = UserDefaults::standard().isCloudSyncEnabled();
  consoleLine(QStringLiteral("☁️ [Store] Sync turned on in the settings: ") +
              boolText(useCloudSync) + QStringLiteral(", cloud database in use: ") +
              boolText(useCloudSync));
  if (useCloudSync) {
    syncDebugLog(
        QStringLiteral("🚀 [Store] Initializing persistent container with cloud database "
                       "(userEnabledSync=true)"));
  } else {
    syncDebugLog(
        QStringLiteral("🚀 [Store] Initializing persistent container without cloud database "
                       "(userEnabledSync=false)"));
    consoleLine(
        QStringLiteral("⚠️ [Store] Cloud database DISABLED — Sync will not work"));
  }

  // The model: the schema version this build writes.
  d->container.modelVersion = kModelVersion;
  d->container.modelVersionName = QString::fromLatin1(kModelVersionName);
  syncDebugLog(
      QStringLiteral("☁️ [Store] Store model ") +
      d->container.modelVersionName);

  PersistentStoreDescription& description = d->container.description;
  description.url = storeURL();
  if (const std::optional<QString> custom = customStoreURL()) {
    description.url = *custom;
    syncDebugLog(
        QStringLiteral("📁 [Store] Using a custom clipboard storage location"));
  }
  description.shouldMigrateStoreAutomatically = true;
  description.shouldInferMappingModelAutomatically = true;
  syncDebugLog(
      QStringLiteral("🧠 [Store] Migration flags set (autoMigrate=") +
      boolText(description.shouldMigrateStoreAutomatically) + QStringLiteral(", inferMapping=") +
      boolText(description.shouldInferMappingModelAutomatically) + QStringLiteral(")"));
  description.historyTracking = true;
  description.shouldAddStoreAsynchronously = true;
  d->container.useCloudSync = useCloudSync;
  if (useCloudSync) {
    description.remoteChangeNotifications = true;
    syncDebugLog(QStringLiteral(
        "📡 [Store] Remote change notifications ENABLED (bidirectional)"));
    description.cloudContainerIdentifier = QString::fromLatin1(CloudContainer::kIdentifier);
    description.databaseScope = QStringLiteral("private");
    syncDebugLog(
        QStringLiteral("☁️ [Store] Cloud database container configured (private scope)"));
  } else {
    description.cloudContainerIdentifier.reset();
    description.databaseScope.clear();
    description.remoteChangeNotifications = false;
    syncDebugLog(QStringLiteral(
        "🚫 [Store] Configured local-only persistent container (cloud database disabled)"));
  }
  startLoad();
  syncDebugLog(
      QStringLiteral("🎉 [Store] Persistent container initialization complete"));
}

void HistoryStore::startLoad() {
  if (d->loadInFlight || d->isStoreLoaded) return;
  d->loadInFlight = true;
  d->loadAttempts++;
  const QString path = d->container.description.url;
  const bool useCloudSync = d->container.useCloudSync;
  QPointer<HistoryStore> self(this);
  auto finished = std::make_shared<FinishedOpen>();
  d->finishedOpen = finished;
  d->saveQueue->async([self, this, path, useCloudSync, finished] {
    // Create or migrate the schema on a connection of its own, then open the background
    // connections here on their queue.
    StoreError error;
    bool unreadable = false;
    // A log left behind is looked at and folded in first (a damaged one kept aside).
    settleLogBeforeOpen(path);
    KeptAsideStore keptAside = takeSettledLog(path);
    bool success = openAndPrepareStore(path, &error, &unreadable);
    if (!success && unreadable) {
      // A file that is no database or whose pages do not read would keep the history empty and
      // refuse every new copy: keep it for the user and start a fresh store.
      keptAside = keepUnreadableStoreAside(path, error.localizedDescription);
      if (!keptAside.asidePath.isEmpty()) success = openAndPrepareStore(path, &error, &unreadable);
    }
    {
      QMutexLocker lock(&finished->mutex);
      finished->success = success;
      finished->error = error;
      finished->useCloudSync = useCloudSync;
      finished->path = path;
      finished->keptAside = keptAside;
      finished->ready = true;
      finished->finished.wakeAll();
    }
    Dispatch::mainAsync([self, finished] {
      if (self) self->applyFinishedOpen(*finished);
    });
  });
}

bool HistoryStore::takeFinishedLoad(int waitMs) {
  const std::shared_ptr<FinishedOpen> finished = d->finishedOpen;
  if (!finished) return d->isStoreLoaded;
  if (waitMs > 0) {
    // Only a short wait: a long open (a one-time rewrite of the file) completes at its turn.
    QMutexLocker lock(&finished->mutex);
    QDeadlineTimer deadline(waitMs);
    while (!finished->ready && finished->finished.wait(&finished->mutex, deadline)) {
    }
  }
  applyFinishedOpen(*finished);
  return d->isStoreLoaded;
}

void HistoryStore::applyFinishedOpen(FinishedOpen& finished) {
  {
    QMutexLocker lock(&finished.mutex);
    if (!finished.ready || finished.taken) return;
    finished.taken = true;
  }
  if (d->finishedOpen.get() == &finished) d->finishedOpen.reset();
  StoreError result = finished.error;
  bool ok = finished.success;
  if (ok) {
    d->openPath = finished.path;
    if (!reopenConnections(finished.path, &result)) ok = false;
  }
  if (!finished.keptAside.asidePath.isEmpty()) announceKeptAsideStore(finished.keptAside);
  applyLoadResult(ok, result, finished.useCloudSync);
}

std::unique_ptr<SqliteDatabase> HistoryStore::openAsItIs(const QString& path) {
  settleLogBeforeOpen(path);
  auto store = std::make_unique<SqliteDatabase>();
  if (!store->open(path, false, true) || store->userVersion() != StoreSchema::kCurrentVersion ||
      store->scalar(QStringLiteral("PRAGMA auto_vacuum")).toLongLong() != kIncrementalAutoVacuum)
    return nullptr;
  return store;
}

bool HistoryStore::openAndPrepareStore(const QString& path, StoreError* error, bool* unreadable) {
  *unreadable = false;
  securePermissions(path);
  SqliteDatabase setup;
  const auto failed = [&](const QString& description) {
    const int code = setup.lastErrorCode() ? setup.lastErrorCode() : 1;
    *unreadable = (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
    *error = {QStringLiteral("SQLiteErrorDomain"), code, description};
    return false;
  };
  if (!setup.open(path, true)) return failed(setup.lastError());
  // Pages freed by deletions go back to the file system (see StoreConnection::save). A new
  // file takes the mode before its first table; an existing one needs one VACUUM, below.
  if (setup.scalar(QStringLiteral("PRAGMA auto_vacuum")).toLongLong() != kIncrementalAutoVacuum)
    setup.exec(QStringLiteral("PRAGMA auto_vacuum = INCREMENTAL"));
  const StoreSchema::Result schema = StoreSchema::prepare(setup);
  if (!schema.ok) return failed(schema.error);
  if (schema.versionBefore > StoreSchema::kCurrentVersion)
    syncDebugLog(
        QStringLiteral(
            "⚠️ [Store] Store was written with a newer model version ") +
        QString::number(schema.versionBefore) + QStringLiteral("; opening it with ") +
        QLatin1String(kModelVersionName));
  if (setup.scalar(QStringLiteral("PRAGMA auto_vacuum")).toLongLong() != kIncrementalAutoVacuum) {
    // Once per file written before: VACUUM rewrites it in the new mode. It runs before any other
    // connection of this process opens the store, and the instance lock keeps other processes
    // of this program off it; should another writer hold it anyway, the switch waits for the
    // next start.
    QElapsedTimer timer;
    timer.start();
    if (setup.exec(QStringLiteral("VACUUM")))
      consoleLine(QStringLiteral("🧹 [Store] The store now returns freed space (one-time "
                                 "rewrite, ") +
                  QString::number(timer.elapsed()) + QStringLiteral(" ms)"));
    else
      DebugLog::warning(DebugConfig::LogType::store, 
          QStringLiteral("⚠️ [Store] Could not switch the store to return freed "
                         "space: ") +
          setup.lastError());
  }
  return true;
}

void HistoryStore::securePermissions(const QString& path) {
  const QString folder = QFileInfo(path).absolutePath();
  QDir().mkpath(folder);
  // The product folder holds the history: private to the user, whatever mode it had. A folder
  // chosen by the user for the store keeps its mode; the files in it are private either way.
  const QString productFolder =
      QDir(Paths::applicationSupport()).filePath(QString::fromLatin1(Paths::kProductFolderName));
  struct stat info {};
  const QByteArray nativeFolder = QFile::encodeName(folder);
  if (QDir::cleanPath(folder) == QDir::cleanPath(productFolder) &&
      ::lstat(nativeFolder.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
      info.st_uid == ::getuid() && (info.st_mode & 077) != 0)
    ::chmod(nativeFolder.constData(), 0700);
  // SQLite gives the log and shared-memory files the mode of the database file: a new store
  // file is created private before SQLite opens it.
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        S_IRUSR | S_IWUSR);
  if (fd >= 0) ::close(fd);
  for (const QString& suffix : kDatabaseSuffixes) {
    const QByteArray file = QFile::encodeName(path + suffix);
    if (::lstat(file.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_uid == ::getuid() && (info.st_mode & 077) != 0)
      ::chmod(file.constData(), S_IRUSR | S_IWUSR);
  }
}

HistoryStore::KeptAsideStore HistoryStore::keepUnreadableStoreAside(const QString& path,
                                                                      const QString& reason) {
  KeptAsideStore result;
  result.reason = reason;
  const QString stamp = Clock::shared().now().toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = path + QStringLiteral(".unreadable-") + stamp;
  for (int n = 2; QFileInfo::exists(aside); ++n)
    aside = path + QStringLiteral(".unreadable-%1-%2").arg(stamp).arg(n);
  if (!QFile::rename(path, aside)) {
    DebugLog::warning(DebugConfig::LogType::store,
                      QStringLiteral("❌ [Store] The store could not be read (") + reason +
                          QStringLiteral(") nor kept aside; it stays in place"));
    return result;
  }
  for (const QString& suffix : kDatabaseSuffixes) {
    if (suffix.isEmpty() || !QFileInfo::exists(path + suffix)) continue;
    if (!QFile::rename(path + suffix, aside + suffix)) QFile::remove(path + suffix);
  }
  result.asidePath = aside;
  DebugLog::warning(DebugConfig::LogType::store,
                    QStringLiteral("⚠️ [Store] The store could not be read (") + reason +
                        QStringLiteral("); kept it aside in the store folder and started a "
                                       "new one"));
  return result;
}

HistoryStore::KeptAsideStore HistoryStore::keepDamagedLogAside(const QString& path) {
  KeptAsideStore result;
  const QString reason = SqliteDatabase::logDamage(path);
  if (reason.isEmpty()) return result;
  result.reason = reason;
  result.copiedForDamagedLog = true;
  securePermissions(path);
  const QString stamp = Clock::shared().now().toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = path + QStringLiteral(".unreadable-") + stamp;
  for (int n = 2; QFileInfo::exists(aside) || QFileInfo::exists(aside + QStringLiteral("-wal"));
       ++n)
    aside = path + QStringLiteral(".unreadable-%1-%2").arg(stamp).arg(n);
  // Copies, private like the store: the store itself opens as SQLite reads it.
  bool copied = true;
  for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
    if (!QFileInfo::exists(path + suffix)) continue;
    if (!QFile::copy(path + suffix, aside + suffix)) {
      copied = false;
      break;
    }
    QFile::setPermissions(aside + suffix, QFile::ReadOwner | QFile::WriteOwner);
  }
  if (!copied) {
    for (const QString& suffix : {QString(), QStringLiteral("-wal")}) QFile::remove(aside + suffix);
    DebugLog::warning(DebugConfig::LogType::store, QStringLiteral("❌ [Store] The store's log could not be read (") + reason +
                QStringLiteral(") nor kept aside"));
    return result;
  }
  result.asidePath = aside;
  DebugLog::warning(DebugConfig::LogType::store, QStringLiteral("⚠️ [Store] The store's log could not be read (") + reason +
              QStringLiteral("); kept a copy of the store and its log aside and went on with what "
                             "could be read"));
  return result;
}

namespace {

// The logs settled by this process: one at a time, and what a damaged one left to tell.
struct SettledLogs {
  QMutex mutex;
  QHash<QString, QString> asidePaths;  // store path -> its copy kept aside
  QHash<QString, QString> reasons;
};
SettledLogs& settledLogs() {
  static SettledLogs logs;
  return logs;
}

}  // namespace

void HistoryStore::settleLogBeforeOpen(const QString& path) {
  SettledLogs& logs = settledLogs();
  QMutexLocker lock(&logs.mutex);
  const QFileInfo log(path + QStringLiteral("-wal"));
  if (!log.exists() || log.size() == 0) return;
  const KeptAsideStore keptAside = keepDamagedLogAside(path);
  if (!keptAside.asidePath.isEmpty()) {
    logs.asidePaths.insert(path, keptAside.asidePath);
    logs.reasons.insert(path, keptAside.reason);
  }
  // No connection of this process is open on the file yet, and the instance lock keeps other
  // processes of the program off it: nothing holds the checkpoint up. SQLite applies the frames
  // that read, and the cut leaves no frame of them behind.
  SqliteDatabase db;
  if (!db.open(path, false)) return;
  if (!db.checkpointTruncate())
    DebugLog::warning(DebugConfig::LogType::store, QStringLiteral("⚠️ [Store] The log left behind was not folded into the store "
                               "file: ") +
                db.lastError());
}

HistoryStore::KeptAsideStore HistoryStore::takeSettledLog(const QString& path) {
  SettledLogs& logs = settledLogs();
  QMutexLocker lock(&logs.mutex);
  KeptAsideStore result;
  result.asidePath = logs.asidePaths.take(path);
  result.reason = logs.reasons.take(path);
  result.copiedForDamagedLog = !result.asidePath.isEmpty();
  return result;
}

void HistoryStore::announceKeptAsideStore(const KeptAsideStore& keptAside) {
  d->keptAsideStores.append(keptAside.asidePath);
  emit storeKeptAside(keptAside.asidePath, keptAside.reason, keptAside.copiedForDamagedLog);
  if (ToastPresenter* presenter = ToastPresenter::shared())
    presenter->show(ToastMessage::make(
        keptAside.copiedForDamagedLog
            ? QCoreApplication::translate(
                  "HistoryStore",
                  "Part of the clipboard history could not be read. A copy of it was "
                  "kept aside; the history goes on with what could be read.")
            : QCoreApplication::translate(
                  "HistoryStore",
                  "The clipboard history could not be read. It was kept aside and a "
                  "new history was started."),
        QStringLiteral("exclamationmark.triangle"), ToastMessage::ToastType::error, 6.0));
}

bool HistoryStore::checkpointStore() {
  bool done = false;
  d->saveQueue->sync([this, &done] {
    const QString path = connectionPath();
    if (path.isEmpty()) return;
    SqliteDatabase db;
    if (!db.open(path, false)) return;
    if (!db.exec(QStringLiteral("INSERT OR REPLACE INTO meta(key, value) VALUES ('%1', '1')")
                     .arg(QLatin1String(kClosedCleanlyKey))))
      DebugLog::warning(DebugConfig::LogType::store,
                        QStringLiteral("⚠️ [Store] The clean close was not noted: ") +
                            LogText::redacted(db.lastError()));
    done = db.checkpointTruncate();
    if (!done)
      DebugLog::warning(DebugConfig::LogType::store, QStringLiteral("⚠️ [Store] The log was not folded into the store file: ") +
                  db.lastError());
  });
  return done;
}

void HistoryStore::noteStoreWritten() {
  d->lastWriteMs.store(Clock::shared().monotonicMs());
  if (d->quietCheckpointArmed.exchange(true)) return;
  Dispatch::mainAsync(this, [this] {
    Dispatch::mainAsyncAfter(d->options.quietCheckpointDelayMs, this,
                             [this] { quietCheckpointDue(); });
  });
}

void HistoryStore::quietCheckpointDue() {
  const qint64 quietFor = Clock::shared().monotonicMs() - d->lastWriteMs.load();
  const qint64 delay = d->options.quietCheckpointDelayMs;
  if (quietFor < delay) {
    Dispatch::mainAsyncAfter(int(delay - quietFor), this, [this] { quietCheckpointDue(); });
    return;
  }
  // A write from now on starts the timer again.
  d->quietCheckpointArmed.store(false);
  d->saveQueue->async([this] {
    const QString path = connectionPath();
    if (path.isEmpty()) return;
    SqliteDatabase db;
    if (db.open(path, false) && !db.checkpointTruncate())
      syncDebugLog(QStringLiteral("⚠️ [Store] The log was not folded into the store file after "
                                  "a quiet time: ") +
                   db.lastError());
  });
}

QStringList HistoryStore::keptAsideStores() const { return d->keptAsideStores; }

void HistoryStore::applyLoadResult(bool success, const StoreError& error, bool useCloudSync) {
  d->loadInFlight = false;
  if (success) {
    syncDebugLog(QStringLiteral("✅ [Store] Persistent store loaded (in ") +
                     storePlaceText(d->openPath) + QStringLiteral(")"));
    logStoreDiagnostics(useCloudSync);
    runModelDiagnostics();
    markStoreLoaded();
    return;
  }
  DebugLog::warning(DebugConfig::LogType::store, QStringLiteral("[Store] ❌ Store error: ") +
                                                     error.description() + QStringLiteral(", {}"));
  syncDebugLog(QStringLiteral("❌ [Store] Failed to load persistent store: ") +
                   error.domain + QStringLiteral(" code=") + QString::number(error.code) +
                   QStringLiteral(" userInfo={}"));
  DebugLog::warning(DebugConfig::LogType::store,
                    QStringLiteral("[Store] 💥 Store error: ") + error.description());
  markStoreLoadFailed(error);
}

void HistoryStore::markStoreLoaded() {
  d->storeLoadError.reset();
  d->retryIndex = 0;
  d->isStoreLoaded = true;
  d->loadedThroughToken = currentHistoryToken();
  // Every page is read once the history is up: a garbled page would otherwise surface later as
  // rows that do not load and saves that fail.
  // After a clean close, a recent check stands: the file was not left in the middle of a write.
  const bool checkDue = integrityCheckDueAtLoad();
  Dispatch::mainAsyncAfter(d->options.integrityCheckDelayMs, this, [this, checkDue] {
    if (!d->isStoreLoaded) return;
    if (checkDue)
      checkStoreIntegrity();
    else
      storeDebugLog(QStringLiteral("🩺 [Store] The store was closed cleanly and checked lately: "
                                   "its pages are not read again now"));
  });
  importRecoveryFile();
  startRemoteChangeWatch();
  if (d->mirror && d->container.useCloudSync) {
    QString mirrorError;
    if (!d->mirror->start(*this, &mirrorError))
      syncConsoleLog(
          QStringLiteral("Mirror could not start, the local store stays in use: ") + mirrorError,
          DebugConfig::LogType::store);
  }
  // A history that grew in earlier runs is pruned once the start-up work is over: when the
  // history says so, or after a while when nothing does.
  d->pruneStartedAtToken = d->lastSeenHistoryToken;
  d->prunedAfterLoad = false;
  Dispatch::mainAsyncAfter(kHistoryPruneDelayAfterLoadMs, this, [this] { pruneAfterLoad(); });
  emit storeLoaded();
  std::vector<std::function<void()>> callbacks;
  callbacks.swap(d->storeLoadedCallbacks);
  for (auto& callback : callbacks) callback();
}

bool HistoryStore::integrityCheckDueAtLoad() {
  SqliteDatabase* db = d->mainConnection ? d->mainConnection->database() : nullptr;
  if (!db) return true;
  const bool closedCleanly =
      StoreSchema::metadataValue(*db, QString::fromLatin1(kClosedCleanlyKey)) ==
      QLatin1String("1");
  const QString checkedAt = StoreSchema::metadataValue(*db, QString::fromLatin1(kPagesCheckedAtKey));
  // Until this run's quit says otherwise, its end is an unclean one.
  if (closedCleanly) writeStoreMark(QString::fromLatin1(kClosedCleanlyKey), QStringLiteral("0"));
  if (!closedCleanly || checkedAt.isEmpty()) return true;
  const qint64 age = Clock::shared().now().toSecsSinceEpoch() - checkedAt.toLongLong();
  return age < 0 || age >= kFullCheckMaxAgeDays * 24 * 3600;
}

void HistoryStore::writeStoreMark(const QString& key, const QString& value) {
  d->saveQueue->async([this, key, value] {
    const QString path = connectionPath();
    if (path.isEmpty()) return;
    SqliteDatabase db;
    SqliteStatement write;
    if (db.open(path, false))
      write = db.prepare(QStringLiteral("INSERT OR REPLACE INTO meta(key, value) VALUES (?, ?)"));
    if (!write.isValid() || !write.bindAll({key, value}) || !write.run())
      DebugLog::warning(DebugConfig::LogType::store,
                        QStringLiteral("⚠️ [Store] A note in the store's metadata was not written: ") +
                            LogText::redacted(db.lastError()));
  });
}

void HistoryStore::markStoreLoadFailed(const StoreError& error) {
  d->storeLoadError = error;
  storeDebugLog(QStringLiteral("❌ [Store] Persistent store failed to load: ") +
                   error.description());
  if (!d->storeLoadedCallbacks.empty())
    storeDebugLog(QStringLiteral("⚠️ [Store] Keeping ") +
                     QString::number(d->storeLoadedCallbacks.size()) +
                     QStringLiteral(" queued callbacks until the store opens"));
  emit storeLoadFailed(error.description());
  scheduleRetry();
}

void HistoryStore::scheduleRetry() {
  if (d->retryScheduled || d->isStoreLoaded) return;
  const int index = qMin(d->retryIndex, int(std::size(kRetryDelaysMs)) - 1);
  const int delay = kRetryDelaysMs[index];
  d->retryIndex++;
  d->retryScheduled = true;
  storeDebugLog(QStringLiteral("🔁 [Store] Retrying the store in ") +
                   QString::number(delay / 1000) + QStringLiteral(" s"));
  Clock::shared().callAfter(delay, this, [this] {
    d->retryScheduled = false;
    if (d->isStoreLoaded) return;
    if (d->loadInFlight) return;
    startLoad();
  });
}

void HistoryStore::requestRetry() {
  QPointer<HistoryStore> self(this);
  Dispatch::mainAsync([self] {
    if (!self || self->d->isStoreLoaded || self->d->loadInFlight || !self->d->containerBuilt)
      return;
    self->startLoad();
  });
}

bool HistoryStore::retryLoadNow(int waitMs) {
  if (d->isStoreLoaded) return true;
  if (!d->containerBuilt) return false;
  startLoad();
  return takeFinishedLoad(waitMs);
}

int HistoryStore::loadAttemptCount() const { return d->loadAttempts; }

bool HistoryStore::isStoreLoaded() const { return d->isStoreLoaded; }

std::optional<StoreError> HistoryStore::storeLoadError() const { return d->storeLoadError; }

void HistoryStore::whenStoreLoaded(std::function<void()> callback) {
  if (d->isStoreLoaded) {
    callback();
    return;
  }
  if (d->storeLoadError)
    storeDebugLog(QStringLiteral(
        "⚠️ [Store] Store load failed previously, callback waits for the "
        "store to open"));
  d->storeLoadedCallbacks.push_back(std::move(callback));
}

// ---- connections
// ------------------------------------------------------------------------------------

StoreConnection& HistoryStore::mainConnection() {
  persistentContainer();
  return *d->mainConnection;
}

StoreConnection& HistoryStore::historyProcessingConnection() {
  if (!d->historyConnection) {
    d->historyConnection =
        newBackgroundConnection(QStringLiteral("CoreDataStack.historyProcessingContext"));
  }
  return *d->historyConnection;
}

StoreConnection& HistoryStore::backgroundConnection() {
  if (!d->backgroundConnection) {
    d->backgroundConnection = newBackgroundConnection(QStringLiteral("CoreDataStack.backgroundContext"));
  }
  return *d->backgroundConnection;
}

std::unique_ptr<StoreConnection> HistoryStore::newBackgroundConnection(const QString& name) {
  auto context = std::make_unique<StoreConnection>(*this, StoreConnection::QueueKind::background, name,
                                                d->saveQueue.get());
  StoreConnection* raw = context.get();
  // The file is read on the queue: while a move of the store holds the queue, the connection opens
  // the new file once it is free.
  d->saveQueue->sync([this, raw] {
    const QString path = connectionPath();
    if (!path.isEmpty()) raw->openConnection(path, nullptr);
  });
  return context;
}

std::unique_ptr<StoreConnection> HistoryStore::newReaderConnection(const QString& name,
                                                             const QString& file) {
  const QString path = file.isEmpty() ? connectionPath() : file;
  if (path.isEmpty()) return nullptr;
  // A main-kind connection is left out of the connections a move reopens on the save queue: that
  // would close this one under its reader.
  auto context =
      std::make_unique<StoreConnection>(*this, StoreConnection::QueueKind::main, name, nullptr);
  // Its reader is the one thread that uses it: its connection takes no lock at each call.
  if (!context->openConnection(path, nullptr, true)) return nullptr;
  return context;
}

std::unique_ptr<StoreConnection> HistoryStore::newFileReaderConnection(const QString& name,
                                                                 const QString& path) {
  if (path.isEmpty()) return nullptr;
  auto context = std::make_unique<StoreConnection>(name);
  if (!context->openConnection(path, nullptr, true)) return nullptr;
  return context;
}

void HistoryStore::runBackgroundTask(std::function<void(StoreConnection&)> task) {
  QPointer<HistoryStore> self(this);
  d->saveQueue->async([self, this, task = std::move(task)] {
    if (!self) return;
    StoreConnection context(*this, StoreConnection::QueueKind::background,
                         QStringLiteral("CoreDataStack.backgroundTask"), d->saveQueue.get());
    const QString path = connectionPath();
    if (!path.isEmpty()) context.openConnection(path, nullptr);
    task(context);
  });
}

QString HistoryStore::connectionPath() const {
  QMutexLocker lock(&d->pathMutex);
  return d->connectionPath;
}

void HistoryStore::setConnectionPath(const QString& path) {
  QMutexLocker lock(&d->pathMutex);
  d->connectionPath = path;
}

std::shared_ptr<HistoryStore::OpenConnections> HistoryStore::openConnections() const {
  return d->openConnections;
}

void HistoryStore::registerSaveQueue(DispatchQueue* queue) {
  QMutexLocker lock(&d->queuesMutex);
  if (queue && std::find(d->saveQueues.begin(), d->saveQueues.end(), queue) == d->saveQueues.end())
    d->saveQueues.push_back(queue);
}

void HistoryStore::unregisterSaveQueue(DispatchQueue* queue) {
  QMutexLocker lock(&d->queuesMutex);
  std::erase(d->saveQueues, queue);
}

DispatchQueue& HistoryStore::saveQueue() { return *d->saveQueue; }

bool HistoryStore::reopenConnections(const QString& path, StoreError* error) {
  securePermissions(path);
  // The queue's two connections open on its thread while the view's opens here.
  StoreConnection* history = d->historyConnection.get();
  StoreConnection* background = d->backgroundConnection.get();
  bool queueOk = true;
  QString queueMessage;
  const auto openQueueConnections = [&] {
    if (history && !history->openConnection(path, &queueMessage)) queueOk = false;
    if (background && !background->openConnection(path, &queueMessage)) queueOk = false;
  };
  const bool onQueue = d->saveQueue->isCurrent();
  if (!onQueue) d->saveQueue->async(openQueueConnections);
  QString message;
  const bool viewOk = d->mainConnection->openConnection(path, &message);
  if (onQueue)
    openQueueConnections();
  else
    d->saveQueue->sync([] {});  // (the queue is serial: its opens are done)
  if (!viewOk || !queueOk) {
    *error = {QStringLiteral("SQLiteErrorDomain"), 1, viewOk ? queueMessage : message};
    closeConnections();
    return false;
  }
  setConnectionPath(path);
  return true;
}

void HistoryStore::closeConnections() {
  setConnectionPath(QString());
  if (d->mainConnection) d->mainConnection->closeConnection();
  StoreConnection* history = d->historyConnection.get();
  StoreConnection* background = d->backgroundConnection.get();
  if (d->saveQueue) {
    d->saveQueue->sync([&] {
      if (history) history->closeConnection();
      if (background) background->closeConnection();
    });
  }
}

void HistoryStore::save() {
  StoreConnection& context = mainConnection();
  if (!context.hasChanges()) return;
  if (!d->isStoreLoaded) {
    // Keep the changes; a save is a good moment to try the store again.
    requestRetry();
    return;
  }
  QString error;
  if (!context.save(&error))
    storeDebugLog(QStringLiteral("⚠️ [Store] Save failed: ") + error);
}

// ---- account and sync setting
// ----------------------------------------------------------------------

MirrorAccountStatus HistoryStore::checkSyncAccountStatus() {
  if (!UserDefaults::standard().isCloudSyncEnabled()) return MirrorAccountStatus::noAccount;
  if (d->mirror) return d->mirror->accountStatus();
  return MirrorAccountStatus::couldNotDetermine;
}

void HistoryStore::observeSyncSettingChanges() {
  if (d->settingsConnection) return;
  d->settingsConnection = connect(&UserDefaults::standard(), &UserDefaults::changed, this,
                                  [this] { handleSyncSettingChange(); });
}

void HistoryStore::handleSyncSettingChange() {
  const bool enabled = UserDefaults::standard().isCloudSyncEnabled();
  if (enabled == d->lastKnownCloudSyncEnabled) return;
  d->lastKnownCloudSyncEnabled = enabled;
  if (enabled)
    setupRemoteChangeNotifications();
  else
    removeCloudObservers();
}

// setupRemoteChangeNotifications and removeCloudObservers: HistoryStoreCloudEvents.cpp.
void HistoryStore::setCloudObserversRegistered(bool registered) {
  d->syncObserversRegistered = registered;
}

bool HistoryStore::syncObserversRegistered() const { return d->syncObserversRegistered; }
bool HistoryStore::lastKnownCloudSyncEnabled() const { return d->lastKnownCloudSyncEnabled; }

void HistoryStore::setMirror(StoreMirror* mirror) { d->mirror = mirror; }
StoreMirror* HistoryStore::mirror() const { return d->mirror; }

void HistoryStore::mirrorDidCommitImport() {
  QPointer<HistoryStore> self(this);
  Dispatch::mainAsync([self] {
    if (!self) return;
    const qint64 token = self->currentHistoryToken();
    self->d->lastSeenHistoryToken = qMax(self->d->lastSeenHistoryToken, token);
    emit self->storeRemoteChange(token);
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kRemoteChangeNotification), self,
                                             {{QStringLiteral("historyToken"), token}});
  });
}

// ---- remote changes
// ------------------------------------------------------------------------------

qint64 HistoryStore::currentHistoryToken() {
  SqliteDatabase* db = d->mainConnection ? d->mainConnection->database() : nullptr;
  if (!db) return 0;
  return db->scalar(QStringLiteral("SELECT coalesce(max(token), 0) FROM history")).toLongLong();
}

void HistoryStore::startRemoteChangeWatch() {
  stopRemoteChangeWatch();
  SqliteDatabase* db = d->mainConnection->database();
  if (!db) return;
  d->lastDataVersion = db->dataVersion();
  d->lastSeenHistoryToken = currentHistoryToken();
  d->watcher = new QFileSystemWatcher(this);
  const QString wal = d->openPath + QStringLiteral("-wal");
  d->watcher->addPath(QFileInfo(d->openPath).absolutePath());
  if (QFile::exists(wal)) d->watcher->addPath(wal);
  d->pollTimer = new QTimer(this);
  d->pollTimer->setInterval(kRemoteChangePollMs);
  connect(d->pollTimer, &QTimer::timeout, this, [this] { checkForRemoteChanges(); });
  // Every write of another connection goes through the write-ahead log: while the log file is
  // watched its changes tell, and the store is only polled while it is not (no log yet, or a
  // file system the watcher cannot watch).
  const auto pollUnlessWatched = [this, wal] {
    if (!d->watcher || !d->pollTimer) return;
    const bool watched = d->watcher->files().contains(wal);
    if (watched && d->pollTimer->isActive())
      d->pollTimer->stop();
    else if (!watched && !d->pollTimer->isActive())
      d->pollTimer->start();
  };
  // A large write changes the log hundreds of times in a burst: the changes of one moment are
  // looked at once, a moment later, not each on its own.
  d->changeCheckTimer = new QTimer(this);
  d->changeCheckTimer->setSingleShot(true);
  d->changeCheckTimer->setInterval(kRemoteChangeCoalesceMs);
  // A commit shows to this connection a moment after its last write to the log, and nothing of
  // the files changes when it does: a notice that came while the look was already due may be of
  // a commit that look does not see yet, so that look is followed by one more.
  d->logChangedWhileDue = false;
  connect(d->changeCheckTimer, &QTimer::timeout, this, [this] {
    checkForRemoteChanges();
    if (std::exchange(d->logChangedWhileDue, false) && d->changeCheckTimer)
      d->changeCheckTimer->start();
  });
  connect(d->watcher, &QFileSystemWatcher::fileChanged, this, [this, pollUnlessWatched] {
    if (d->changeCheckTimer && d->changeCheckTimer->isActive())
      d->logChangedWhileDue = true;
    else if (d->changeCheckTimer)
      d->changeCheckTimer->start();
    pollUnlessWatched();
  });
  connect(d->watcher, &QFileSystemWatcher::directoryChanged, this, [this, wal, pollUnlessWatched] {
    if (d->watcher && QFile::exists(wal) && !d->watcher->files().contains(wal))
      d->watcher->addPath(wal);
    checkForRemoteChanges();
    pollUnlessWatched();
  });
  pollUnlessWatched();
}

void HistoryStore::stopRemoteChangeWatch() {
  delete d->watcher;
  d->watcher = nullptr;
  delete d->pollTimer;
  d->pollTimer = nullptr;
  delete d->changeCheckTimer;
  d->changeCheckTimer = nullptr;
}

void HistoryStore::checkForRemoteChanges() {
  SqliteDatabase* db = d->mainConnection ? d->mainConnection->database() : nullptr;
  if (!db) return;
  const qint64 version = db->dataVersion();
  if (version == d->lastDataVersion) return;
  d->lastDataVersion = version;
  // Our own background connections write through other connections too: only changes whose
  // transactions come from another process (or an unknown connection) count as remote.
  const qint64 token = currentHistoryToken();
  if (token >= d->pruneStartedAtToken + kHistoryPruneInterval) pruneHistory();
  if (token <= d->lastSeenHistoryToken) return;
  const qint64 since = d->lastSeenHistoryToken;
  d->lastSeenHistoryToken = token;
  {
    const QString pid = QString::number(QCoreApplication::applicationPid());
    SqliteStatement statement = db->prepare(QStringLiteral(
        "SELECT count(*) FROM history WHERE token > ? AND (txn IS NULL OR txn NOT LIKE ?)"));
    if (!statement.isValid() || !statement.bindAll({since, pid + QStringLiteral("-%")}) ||
        statement.step() != SqliteStatement::StepResult::Row)
      return;
    if (statement.int64(0) == 0) return;
  }
  emit storeRemoteChange(token);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kRemoteChangeNotification), this,
                                           {{QStringLiteral("historyToken"), token}});
}

void HistoryStore::pruneHistory(std::function<void(const PruneOutcome&)> done) {
  if (d->pruneInFlight || !d->isStoreLoaded) {
    if (done) Dispatch::mainAsync(this, [done] { done(PruneOutcome{}); });
    return;
  }
  // Where the readers stand. This process's own watch of the store reads after the newest token
  // it saw; the readers of the mirror's changes only while the store is mirrored (when it is not,
  // the newest entries that stay of each row are all they need when it is again).
  PersistentHistoryPruner::Positions positions;
  positions.readersFloor = d->lastSeenHistoryToken;
  if (d->container.useCloudSync) {
    positions.mirrorReads = true;
    if (const std::optional<qint64> processed = lastProcessedHistoryToken())
      positions.readersFloor = qMin(positions.readersFloor, *processed);
    if (Settings::LastHistoryToken.isStored()) {
      const qint64 processor = Settings::LastHistoryToken.get();
      positions.readersFloor = qMin(positions.readersFloor, qMax<qint64>(0, processor));
    }
  }
  d->pruneInFlight = true;
  d->pruneStartedAtToken = currentHistoryToken();
  positions.nowSeconds = double(Clock::shared().now().toMSecsSinceEpoch()) / 1000.0;
  d->prunePositions = positions;
  pruneHistoryStep({}, nullptr, std::move(done));
}

void HistoryStore::pruneHistoryStep(PruneOutcome soFar, std::shared_ptr<SqliteDatabase> db,
                                    std::function<void(const PruneOutcome&)> done) {
  QPointer<HistoryStore> self(this);
  const PersistentHistoryPruner::Positions positions = *d->prunePositions;
  // One step per turn of the save queue: saves queued meanwhile go between the steps. The steps
  // of a pass share one connection, so that each does not read the history's pages again.
  d->saveQueue->async([self, this, positions, soFar, db = std::move(db),
                       done = std::move(done)]() mutable {
    if (!self) return;
    PersistentHistoryPruner::Step step;
    const QString path = connectionPath();
    if (path.isEmpty()) {
      step.ok = false;
      step.error = QStringLiteral("the store is not open");
    } else {
      if (!db || db->path() != path) {
        db = std::make_shared<SqliteDatabase>();
        if (!db->open(path, false)) {
          step.ok = false;
          step.error = db->lastError();
        }
      }
      if (step.ok) step = PersistentHistoryPruner::pruneStep(*db, positions);
    }
    PruneOutcome outcome = soFar;
    outcome.removed += step.removed;
    outcome.lookedForDeletions = outcome.lookedForDeletions || step.lookedForDeletions;
    const bool more = step.ok && step.more;
    if (!more) {
      // The pass is over: its connection closes here, on the queue that used it.
      if (db) outcome.pagesRead = db->pagesRead();
      db.reset();
    }
    Dispatch::mainAsync([self, step, more, outcome, db = std::move(db),
                         done = std::move(done)]() mutable {
      if (!self) return;
      if (more) {
        self->pruneHistoryStep(outcome, std::move(db), std::move(done));
        return;
      }
      self->d->pruneInFlight = false;
      if (!step.ok) {
        storeDebugLog(QStringLiteral("⚠️ [Store] Pruning the history failed: ") + step.error);
        outcome.removed = -1;
      } else if (outcome.removed > 0) {
        storeDebugLog(QStringLiteral("🧹 [Store] Pruned ") + QString::number(outcome.removed) +
                      QStringLiteral(" history entries (") + QString::number(outcome.pagesRead) +
                      QStringLiteral(" pages read)"));
      }
      if (done) done(outcome);
    });
  });
}

void HistoryStore::pruneAfterLoad() {
  if (!d->isStoreLoaded || d->prunedAfterLoad) return;
  d->prunedAfterLoad = true;
  // What the pruning's reads freed goes back to the system once it is over.
  pruneHistory([](const PruneOutcome&) { FreedMemory::releaseInBackground(); });
}

void HistoryStore::startUpWorkEnded() { pruneAfterLoad(); }

std::optional<qint64> HistoryStore::lastProcessedHistoryToken() const {
  QMutexLocker lock(&d->tokenMutex);
  return d->lastProcessedHistoryToken;
}

void HistoryStore::setLastProcessedHistoryToken(std::optional<qint64> token) {
  QMutexLocker lock(&d->tokenMutex);
  d->lastProcessedHistoryToken = token;
}

void HistoryStore::loadLastProcessedHistoryToken() {
  UserDefaults& defaults = UserDefaults::standard();
  if (!Settings::storeProcessedHistoryToken.isStored(defaults)) return;
  const qint64 token = Settings::storeProcessedHistoryToken.get(defaults);
  if (token < 0) {
    Settings::storeProcessedHistoryToken.reset(defaults);
    storeDebugLog(QStringLiteral(
        "⚠️ [Store] Failed to decode persisted history token, clearing stored value: "
        "not a history token"));
    return;
  }
  setLastProcessedHistoryToken(token);
}

// ---- location and move
// ---------------------------------------------------------------------------

QString HistoryStore::storeURL() {
  // The data folder is never empty (the home folder's without XDG_DATA_HOME): the history never
  // falls back to a temporary folder others may share.
  const QString base = Paths::applicationSupport();
  const QString folder = QDir(base).filePath(QString::fromLatin1(Paths::kProductFolderName));
  QDir().mkpath(folder);
  return QDir(folder).filePath(QString::fromLatin1(kStoreFileName));
}

std::optional<QString> HistoryStore::configuredCustomStoreURL() {
  if (!isDirectDistribution()) return std::nullopt;
  const QString folder = Settings::clipboardStorageFolderPath.get().trimmed();
  if (folder.isEmpty()) return std::nullopt;
  return QDir(folder).filePath(QString::fromLatin1(kStoreFileName));
}

std::optional<QString> HistoryStore::customStoreURL() {
  const std::optional<QString> configured = configuredCustomStoreURL();
  if (!configured) return std::nullopt;
  const QString folder = QFileInfo(*configured).absolutePath();
  if (!QDir().mkpath(folder)) {
    storeDebugLog(QStringLiteral(
        "⚠️ [Store] Failed to create the custom storage folder; the default folder is used"));
    return std::nullopt;
  }
  return configured;
}

std::optional<QString> HistoryStore::currentStoreURL() {
  persistentContainer();
  if (!d->isStoreLoaded || d->openPath.isEmpty()) return std::nullopt;
  return d->openPath;
}

// Holds serial queues: each runs what was queued before, then waits until the hold is released.
class HistoryStore::QueueHold {
 public:
  QueueHold() : m_gate(std::make_shared<Gate>()) {}
  ~QueueHold() { release(); }
  QueueHold(const QueueHold&) = delete;
  QueueHold& operator=(const QueueHold&) = delete;

  // Returns once `queue` has run everything queued before and waits; false when that did not
  // happen by `deadline` (the hold is then to be released: the queue's wait, once it comes to
  // it, ends at once).
  bool hold(DispatchQueue& queue, QDeadlineTimer deadline = QDeadlineTimer::Forever) {
    std::shared_ptr<Gate> gate = m_gate;
    queue.async([gate] {
      QMutexLocker lock(&gate->mutex);
      ++gate->waiting;
      gate->changed.wakeAll();
      while (!gate->released) gate->changed.wait(&gate->mutex);
    });
    ++m_held;
    QMutexLocker lock(&m_gate->mutex);
    while (m_gate->waiting < m_held)
      if (!m_gate->changed.wait(&m_gate->mutex, deadline) && m_gate->waiting < m_held)
        return false;
    return true;
  }

  void release() {
    QMutexLocker lock(&m_gate->mutex);
    m_gate->released = true;
    m_gate->changed.wakeAll();
  }

 private:
  struct Gate {
    QMutex mutex;
    QWaitCondition changed;
    int waiting = 0;
    bool released = false;
  };
  std::shared_ptr<Gate> m_gate;
  int m_held = 0;
};

void HistoryStore::resumeAfterStoreSwitch() {
  startRemoteChangeWatch();
  if (d->mirror && d->container.useCloudSync) {
    QString mirrorError;
    if (!d->mirror->start(*this, &mirrorError))
      syncConsoleLog(
          QStringLiteral("Mirror could not start after the store changed: ") + mirrorError,
          DebugConfig::LogType::store);
  }
}

std::vector<DispatchQueue*> HistoryStore::writerQueues() const {
  std::vector<DispatchQueue*> queues;
  {
    QMutexLocker lock(&d->queuesMutex);
    queues = d->saveQueues;
  }
  std::erase_if(queues, [](DispatchQueue* queue) { return queue->isCurrent(); });
  queues.push_back(d->saveQueue.get());
  return queues;
}

bool HistoryStore::holdWritersBriefly(QueueHold& hold, int waitMs) {
  // The queues of the other writers first: what they are doing may still need the save queue.
  const QDeadlineTimer deadline(waitMs);
  for (DispatchQueue* queue : writerQueues())
    if (!hold.hold(*queue, deadline)) return false;
  return true;
}

void HistoryStore::holdWriters(QueueHold& hold) {
  for (DispatchQueue* queue : writerQueues()) hold.hold(*queue);
}

bool HistoryStore::migrateStore(const QString& destination, StoreError* error) {
  StoreConnection& context = mainConnection();
  if (context.hasChanges() && d->isStoreLoaded) {
    QString message;
    if (!context.save(&message)) {
      if (error) *error = {QString::fromLatin1(kStorageErrorDomain), 134030, message};
      return false;
    }
  }
  if (!d->isStoreLoaded || !context.database()) {
    if (error)
      *error = {
          QString::fromLatin1(kStorageErrorDomain), 1,
          QCoreApplication::translate("HistoryStore", "No loaded clipboard database was found.")};
    return false;
  }
  const QString target = QFileInfo(destination).absoluteFilePath();
  if (QFileInfo(target).canonicalFilePath() == QFileInfo(d->openPath).canonicalFilePath() &&
      QFile::exists(target))
    return true;
  QDir().mkpath(QFileInfo(target).absolutePath());

  if (d->mirror) d->mirror->stop();
  stopRemoteChangeWatch();
  const auto restartWatchers = [this] { resumeAfterStoreSwitch(); };

  // Stale companions of an older database at the destination must not be replayed into the copy.
  for (const QString& suffix : kDatabaseSuffixes) {
    if (!suffix.isEmpty()) QFile::remove(target + suffix);
  }
  QFile::remove(target);
  // The copy is made under a name of its own, created private before SQLite writes a byte of it,
  // and takes the store's name only once it is whole and checked. The name is kept in the
  // settings meanwhile: a copy a crash interrupted is removed at the next start.
  const QString staging = target + QString::fromLatin1(kMoveStagingSuffix);
  for (const QString& suffix : kStagingSuffixes) QFile::remove(staging + suffix);
  Settings::storeMoveStagingPath.set(staging);
  UserDefaults::standard().synchronize();
  securePermissions(staging);
  QString message;
  bool copied = false;
  // The copy reads the store through a connection of its own: the file as it was when the copy
  // began (PRAGMA data_version then tells whether anything was committed since).
  SqliteDatabase original;
  QVariant copiedVersion;
  const auto copy = [&] {
    copiedVersion = original.scalar(QStringLiteral("PRAGMA data_version"));
    copied = original.backupTo(staging, &message);
    if (!copied) return;
    SqliteDatabase check;
    const QVariant verdict = check.open(staging, false)
                                 ? check.scalar(QStringLiteral("PRAGMA quick_check"))
                                 : QVariant();
    check.close();
    if (verdict.toString() != QLatin1String("ok")) {
      copied = false;
      message = QCoreApplication::translate("HistoryStore", "The copy did not pass its check (%1).")
                    .arg(verdict.isValid() ? verdict.toString() : check.lastError());
    }
  };
  // Nothing may commit to the old file between the copy and the switch: the queues of the other
  // writers finish what they are doing and wait, then the save queue does. Writes asked for
  // meanwhile wait too and then go to the new file.
  std::optional<QueueHold> hold;
  if (!original.open(d->openPath, false)) {
    message = original.lastError();
  } else {
    // The copy and its check read the whole file: a thread of their own does that while the
    // main thread goes on answering (see Dispatch::runAside), and the writers go on writing.
    // Then the writers are held; a copy that missed what they committed meanwhile (or what the
    // main thread's own pending changes add now) lets them go again and is made again, aside
    // too, a few times at most.
    constexpr int kPasses = 4;
    for (int pass = 0; pass < kPasses; ++pass) {
      Dispatch::runAside(copy);
      if (!copied) break;
      // The writers are held only once they are idle: a save, a maintenance task or an
      // import's pass still running is awaited aside (the window goes on answering), then the
      // hold is asked for again, with a short wait; it waits for good only when the writers
      // are never found idle.
      constexpr int kHoldTries = 8;
      constexpr int kHoldWaitMs = 20;
      for (int attempt = 0;; ++attempt) {
        hold.emplace();
        if (attempt + 1 == kHoldTries) {
          holdWriters(*hold);
          break;
        }
        if (holdWritersBriefly(*hold, kHoldWaitMs)) break;
        hold.reset();
        const std::vector<DispatchQueue*> queues = writerQueues();
        Dispatch::runAside([&queues] {
          for (DispatchQueue* queue : queues) queue->waitUntilIdle();
        });
      }
      if (context.hasChanges()) {
        QString saveMessage;
        context.save(&saveMessage);
      }
      if (original.scalar(QStringLiteral("PRAGMA data_version")) == copiedVersion) break;
      if (pass + 1 == kPasses) {
        // Writers that commit faster than the file can be copied: the last catch-up is made
        // with them held, on this thread (a wait for the held writers in a loop running
        // meanwhile could never end). The window waits for this one copy.
        storeDebugLog(QStringLiteral(
            "⚠️ [Store] The store kept changing during its move: the last copy holds the window"));
        copy();
        break;
      }
      hold.reset();  // the writers go on while the copy is made again
    }
  }
  original.close();
  if (copied && !QFile::rename(staging, target)) {
    copied = false;
    message = QCoreApplication::translate("HistoryStore", "The copy could not be renamed to %1.")
                  .arg(target);
  }
  if (!copied) {
    // The writers go on with the store in use. A copy that failed late is as large as the
    // store: the file system frees its blocks aside.
    hold.reset();
    Dispatch::runAside([&staging] {
      for (const QString& suffix : kStagingSuffixes) QFile::remove(staging + suffix);
    });
  }
  Settings::storeMoveStagingPath.reset();
  UserDefaults::standard().synchronize();
  if (!copied) {
    restartWatchers();
    if (error) *error = {QStringLiteral("SQLiteErrorDomain"), 1, message};
    return false;
  }
  securePermissions(target);

  // Every open connection moves to the new file while no queue uses it.
  const QString previous = d->openPath;
  const std::shared_ptr<OpenConnections> connections = openConnections();
  const auto reopenAll = [&](const QString& path, QString* failure) {
    QMutexLocker lock(&connections->mutex);
    bool ok = context.openConnection(path, failure);
    for (StoreConnection* background : connections->contexts)
      ok = background->openConnection(path, failure) && ok;
    return ok;
  };
  if (!reopenAll(target, &message)) {
    QString ignored;
    reopenAll(previous, &ignored);
    hold->release();
    restartWatchers();
    if (error) *error = {QStringLiteral("SQLiteErrorDomain"), 1, message};
    return false;
  }
  d->openPath = target;
  d->container.description.url = target;
  setConnectionPath(target);
  hold->release();
  restartWatchers();
  return true;
}

// ---- integrity of the open store
// ---------------------------------------------------------------------

namespace {

enum class IntegrityOutcome { intact, damaged, unknown };

// The check reads the whole file: every other reader of the disk goes first.
void lowerIoPriority() {
  constexpr int kWhoProcess = 1;  // with 0: the calling thread
  constexpr int kClassIdle = 3;
  constexpr int kClassShift = 13;
  ::syscall(SYS_ioprio_set, kWhoProcess, 0, kClassIdle << kClassShift);
}

}  // namespace

void HistoryStore::checkStoreIntegrity() {
  if (!d->isStoreLoaded || d->integrityThread || d->openPath.isEmpty()) return;
  const QString path = d->openPath;
  const qint64 loadedThrough = d->loadedThroughToken;
  auto check = std::make_shared<IntegrityCheck>();
  d->integrityCheck = check;
  QPointer<HistoryStore> self(this);
  d->integrityThread = QThread::create([self, check, path, loadedThrough] {
    lowerIoPriority();
    QElapsedTimer timer;
    timer.start();
    IntegrityOutcome outcome = IntegrityOutcome::intact;
    QString reason;
    {
      SqliteDatabase db;
      const auto fromError = [&] {
        const int code = db.lastErrorCode() & 0xff;
        outcome = code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? IntegrityOutcome::damaged
                                                                   : IntegrityOutcome::unknown;
        reason = db.lastError();
      };
      if (!db.open(path, false)) {
        fromError();
      } else {
        // The check reads each page once: a page cache of SQLite's default size would only fill
        // up and be given back when it ends, after the start-up's last release of freed memory.
        db.setCacheSizeKiB(StoreConnection::kOneThreadReadCacheKiB);
        {
          QMutexLocker lock(&check->mutex);
          if (check->cancelled) return;
          check->handle = db.handle();
        }
        const QVariant result = db.scalar(QStringLiteral("PRAGMA quick_check"));
        {
          QMutexLocker lock(&check->mutex);
          check->handle = nullptr;
          if (check->cancelled) return;
        }
        if (!result.isValid()) {
          fromError();
        } else if (result.toString() != QLatin1String("ok")) {
          outcome = IntegrityOutcome::damaged;
          reason = QStringLiteral("database disk image is malformed (") + result.toString() +
                   QLatin1Char(')');
        }
      }
    }
    const qint64 elapsed = timer.elapsed();
    // What the check's reads used (the connection, SQLite's bitmaps of a large file's pages).
    FreedMemory::release();
    Dispatch::mainAsync([self, path, loadedThrough, outcome, reason, elapsed] {
      if (!self) return;
      HistoryStore& stack = *self;
      if (stack.d->integrityThread) {
        stack.d->integrityThread->wait();
        delete stack.d->integrityThread;
        stack.d->integrityThread = nullptr;
      }
      stack.d->integrityCheck.reset();
      if (outcome == IntegrityOutcome::unknown) {
        DebugLog::warning(DebugConfig::LogType::store, QStringLiteral("⚠️ [Store] The store's pages could not be checked: ") +
                    reason);
        emit stack.storeIntegrityChecked(true);
        return;
      }
      if (outcome == IntegrityOutcome::intact)
        storeDebugLog(QStringLiteral("🩺 [Store] Every page of the store reads (") +
                         QString::number(elapsed) + QStringLiteral(" ms)"));
      stack.handleIntegrityCheckResult(path, loadedThrough, outcome == IntegrityOutcome::intact,
                                       reason);
    });
  });
  d->integrityThread->start(QThread::IdlePriority);
}

void HistoryStore::handleIntegrityCheckResult(const QString& path, qint64 loadedThroughToken,
                                               bool intact, const QString& reason) {
  // A store moved or reopened meanwhile is another file: its own load checks it.
  if (intact || !d->isStoreLoaded || d->openPath != path) {
    if (intact && d->isStoreLoaded && d->openPath == path)
      writeStoreMark(QString::fromLatin1(kPagesCheckedAtKey),
                     QString::number(Clock::shared().now().toSecsSinceEpoch()));
    emit storeIntegrityChecked(true);
    return;
  }
  replaceUnreadableStore(reason, loadedThroughToken);
  emit storeIntegrityChecked(false);
}

bool HistoryStore::replaceUnreadableStore(const QString& reason, qint64 loadedThroughToken) {
  const QString path = d->openPath;
  // As for a move: nothing writes while the file changes under the connections; writes asked for
  // meanwhile wait and go to the fresh store.
  if (d->mirror) d->mirror->stop();
  stopRemoteChangeWatch();
  QueueHold hold;
  holdWriters(hold);
  const std::shared_ptr<OpenConnections> connections = openConnections();
  QMutexLocker lock(&connections->mutex);
  const std::vector<StoreConnection*> background(connections->contexts.begin(),
                                              connections->contexts.end());
  d->mainConnection->closeConnection();
  for (StoreConnection* context : background) context->closeConnection();
  setConnectionPath(QString());

  const KeptAsideStore keptAside = keepUnreadableStoreAside(path, reason);
  bool replaced = false;
  if (!keptAside.asidePath.isEmpty()) {
    StoreError error;
    bool unreadable = false;
    if (openAndPrepareStore(path, &error, &unreadable)) {
      replaced = true;
      // What was written since the load (copies made meanwhile, rows from the recovery file)
      // goes along; the rest stays in the file kept aside.
      SqliteDatabase db;
      QString carryError;
      int carried = 0;
      if (db.open(path, false)) {
        db.setAuthor(QStringLiteral("CoreDataStack.recovery"));
        carried = carryRowsChangedSince(db, keptAside.asidePath, loadedThroughToken, &carryError);
      } else {
        carryError = db.lastError();
      }
      consoleLine(QStringLiteral("💾 [Store] Took ") + QString::number(carried) +
                  QStringLiteral(" row(s) written since the load into the new store") +
                  (carryError.isEmpty() ? QString() : QStringLiteral("; ") + carryError));
    } else {
      // No fresh store could be made here: the old file goes back into use.
      DebugLog::warning(DebugConfig::LogType::store,
                        QStringLiteral("❌ [Store] Could not start a new store (") +
                            error.localizedDescription +
                            QStringLiteral("); the damaged one stays in use"));
      for (const QString& suffix : kDatabaseSuffixes) {
        QFile::remove(path + suffix);
        if (QFileInfo::exists(keptAside.asidePath + suffix))
          QFile::rename(keptAside.asidePath + suffix, path + suffix);
      }
    }
  }

  QString message;
  bool reopened = d->mainConnection->openConnection(path, &message);
  for (StoreConnection* context : background)
    reopened = context->openConnection(path, &message) && reopened;
  if (reopened)
    setConnectionPath(path);
  else
    DebugLog::warning(DebugConfig::LogType::store,
                      QStringLiteral("❌ [Store] Could not reopen the store: ") + message);
  lock.unlock();
  hold.release();
  resumeAfterStoreSwitch();
  if (replaced) announceKeptAsideStore(keptAside);
  return replaced;
}

int HistoryStore::carryRowsChangedSince(SqliteDatabase& db, const QString& damagedPath,
                                         qint64 afterToken, QString* error) {
  SqliteStatement attach = db.prepare(QStringLiteral("ATTACH DATABASE ? AS damaged"));
  if (!attach.isValid() || !attach.bind(1, damagedPath) || !attach.run()) {
    *error = db.lastError();
    return 0;
  }
  struct Changed {
    QString entity;
    QVariant rowId;
  };
  std::vector<Changed> rows;
  {
    // Each row's newest change since the load; rows deleted since stay out.
    SqliteStatement changed = db.prepare(QStringLiteral(
        "SELECT entity, row_id, change FROM (SELECT entity, row_id, max(token), change FROM "
        "damaged.history WHERE token > ? GROUP BY entity, row_id)"));
    if (!changed.isValid() || !changed.bind(1, afterToken)) {
      *error = db.lastError();
    } else {
      for (;;) {
        const SqliteStatement::StepResult result = changed.step();
        if (result != SqliteStatement::StepResult::Row) {
          if (result == SqliteStatement::StepResult::Error) *error = db.lastError();
          break;
        }
        if (changed.int64(2) != 3) rows.push_back({changed.text(0), changed.value(1)});
      }
    }
  }
  int copied = 0;
  {
    SqliteTransaction transaction(db);
    for (const Changed& row : rows) {
      if (!StoreSchema::entityNames().contains(row.entity)) continue;
      QStringList columns = StoreSchema::storedAttributes(db, row.entity);
      if (row.entity == QLatin1String(StoredClipboardItem::entityName))
        columns.append(QString::fromLatin1(StoredClipboardItem::payloadSealedColumn));
      QStringList quoted;
      for (const QString& column : columns) quoted.append(QLatin1Char('"') + column + QLatin1Char('"'));
      const QString list = quoted.join(QStringLiteral(", "));
      // Link previews are named by row number in the history.
      const QString identity = row.entity == QLatin1String(StoredLinkPreview::entityName)
                                   ? QStringLiteral("pk")
                                   : QStringLiteral("id");
      SqliteStatement copy = db.prepare(
          QStringLiteral("INSERT OR REPLACE INTO main.\"%1\" (%2) SELECT %2 FROM damaged.\"%1\" "
                         "WHERE \"%3\" = ?")
              .arg(row.entity, list, identity));
      if (copy.isValid() && copy.bind(1, row.rowId) && copy.run()) {
        if (db.changes() > 0) ++copied;
      } else {
        *error = db.lastError();
      }
    }
    if (!transaction.commit()) *error = db.lastError();
  }
  db.exec(QStringLiteral("DETACH DATABASE damaged"));
  return copied;
}

// ---- legacy recovery
// -------------------------------------------------------------------------------

qint64 HistoryStore::totalFileSize(const QString& folder) {
  qint64 total = 0;
  for (const QString& suffix : kDatabaseSuffixes) {
    const QFileInfo info(QDir(folder).filePath(QString::fromLatin1(kStoreFileName) + suffix));
    if (info.exists()) total += info.size();
  }
  return total;
}

void HistoryStore::recoverLegacyDatabaseIfNeeded() {
  UserDefaults& defaults = UserDefaults::standard();
  const Settings::Setting<bool>& recovered = Settings::DatabaseRecoveryCompleted_v1;
  if (recovered.get(defaults)) return;
  const QString base = Paths::applicationSupport();
  if (base.isEmpty() || !QFileInfo(base).isDir()) return;
  const QString currentFolder = QDir(base).filePath(QString::fromLatin1(Paths::kProductFolderName));
  const QString legacyFolder = QDir(base).filePath(d->options.legacyFolderName);
  const QString mainName = QString::fromLatin1(kStoreFileName);
  if (!QFileInfo(legacyFolder).isDir()) {
    recovered.set(true, defaults);
    return;
  }
  if (!QFile::exists(QDir(legacyFolder).filePath(mainName))) {
    recovered.set(true, defaults);
    return;
  }
  consoleLine(QStringLiteral("🔍 [Store] Found legacy database in 'Zelkora' folder"));
  const qint64 oldSize = totalFileSize(legacyFolder);
  const qint64 newSize = totalFileSize(currentFolder);
  consoleLine(
      QStringLiteral("📊 [Store] Old database size: %1 bytes, New database size: %2 bytes")
          .arg(oldSize)
          .arg(newSize));
  if (newSize >= oldSize) {
    consoleLine(QStringLiteral(
        "ℹ️ [Store] New database has equal or more data, no recovery needed"));
    recovered.set(true, defaults);
    return;
  }
  consoleLine(
      QStringLiteral("🔄 [Store] Old database has more data, attempting recovery..."));
  const qint64 timestamp = Clock::shared().now().toSecsSinceEpoch();
  const auto failed = [](const QString& reason) {
    DebugLog::warning(DebugConfig::LogType::store,
                      QStringLiteral("❌ [Store] Database recovery failed: ") + reason);
  };

  QStringList backups;
  for (const QString& suffix : kDatabaseSuffixes) {
    const QString name = mainName + suffix;
    const QString source = QDir(currentFolder).filePath(name);
    if (!QFile::exists(source)) continue;
    QString backupName = name;
    backupName.replace(QStringLiteral("ClipboardModel"),
                       QStringLiteral("ClipboardModel_backup_") + QString::number(timestamp));
    if (!QFile::copy(source, QDir(currentFolder).filePath(backupName))) {
      failed(QCoreApplication::translate("HistoryStore", "The file “%1” couldn’t be copied.")
                 .arg(name));
      return;
    }
    backups.append(backupName);
  }
  if (!backups.isEmpty())
    consoleLine(QStringLiteral("💾 [Store] Backed up current database files: ") +
                backups.join(QStringLiteral(", ")));
  if (!QDir().mkpath(currentFolder)) {
    failed(
        QCoreApplication::translate("HistoryStore", "The folder “Zelkora” couldn’t be created."));
    return;
  }
  for (const QString& suffix : kDatabaseSuffixes) {
    const QString name = mainName + suffix;
    const QString source = QDir(legacyFolder).filePath(name);
    const QString target = QDir(currentFolder).filePath(name);
    if (!QFile::exists(source)) {
      // A companion of the replaced database (kept among the backups) must not be read together
      // with the copied main file.
      if (!suffix.isEmpty() && QFile::exists(target)) {
        if (!QFile::remove(target)) {
          failed(QCoreApplication::translate("HistoryStore", "The file “%1” couldn’t be removed.")
                     .arg(name));
          return;
        }
        consoleLine(QStringLiteral("🧹 [Store] Removed stale ") + name);
      }
      continue;
    }
    if (QFile::exists(target) && !QFile::remove(target)) {
      failed(QCoreApplication::translate("HistoryStore", "The file “%1” couldn’t be removed.")
                 .arg(name));
      return;
    }
    if (!QFile::copy(source, target)) {
      failed(QCoreApplication::translate("HistoryStore", "The file “%1” couldn’t be copied.")
                 .arg(name));
      return;
    }
    QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    consoleLine(QStringLiteral("✅ [Store] Copied ") + name);
  }
  consoleLine(QStringLiteral("🎉 [Store] Database recovery successful!"));
  recovered.set(true, defaults);
}

// ---- diagnostics
// ---------------------------------------------------------------------------------

void HistoryStore::logStoreDiagnostics(bool useCloudSync) {
  const PersistentStoreDescription& description = d->container.description;
  syncDebugLog(
      QStringLiteral("🧪 [Store] Store diagnostics (cloud database enabled: ") +
      boolText(useCloudSync) + QStringLiteral(")"));
  syncDebugLog(QStringLiteral("🧪 [Store] Store description type=") +
                   description.type + QStringLiteral(" in ") + storePlaceText(description.url));
  if (description.configuration)
    syncDebugLog(QStringLiteral("🧪 [Store] Store configuration=") +
                     *description.configuration);
  SqliteDatabase* db = d->mainConnection->database();
  syncDebugLog(QStringLiteral("🧪 [Store] Coordinator has ") +
                   QString::number(db ? 1 : 0) + QStringLiteral(" store(s)"));
  if (!db) return;
  syncDebugLog(QStringLiteral("🧪 [Store] Store[0] type=SQLite in ") +
                   storePlaceText(d->openPath));
  const QString uuid = StoreSchema::metadataValue(*db, QStringLiteral("storeUUID"));
  if (!uuid.isEmpty())
    syncDebugLog(QStringLiteral("🧪 [Store] Store[0] UUID=") + uuid);
  syncDebugLog(QStringLiteral("🧪 [Store] Store[0] modelVersions=") +
                   listText({d->container.modelVersionName}));
  QStringList entities = StoreSchema::entityNames();
  entities.sort();
  syncDebugLog(QStringLiteral("🧪 [Store] Store[0] entities=") +
                   listText(entities));
}

void HistoryStore::runModelDiagnostics() {
  logModelDiagnostics(QStringLiteral("ClipboardItem"));
  QPointer<HistoryStore> self(this);
  runBackgroundTask([self](StoreConnection& context) {
    if (!self) return;
    self->logTombstoneProbe(context, QStringLiteral("ClipboardItem"));
  });
}

void HistoryStore::logModelDiagnostics(const QString& entityName) {
  SqliteDatabase* db = d->mainConnection->database();
  const QStringList stored = db ? StoreSchema::storedAttributes(*db, entityName) : QStringList();
  if (stored.isEmpty()) {
    syncDebugLog(
        QStringLiteral("❌ [Store] Managed object model missing entity '") +
        entityName + QStringLiteral("'"));
    return;
  }
  QStringList sorted = stored;
  sorted.sort();
  syncDebugLog(QStringLiteral("🧪 [Store] ") + entityName +
                   QStringLiteral(" attributes=") + listText(sorted));
  if (stored.contains(QStringLiteral("isLocallyDeleted")))
    syncDebugLog(
        QStringLiteral("✅ [Store] Model exposes 'isLocallyDeleted' attribute"));
  else
    syncDebugLog(QStringLiteral(
        "⚠️ [Store] Model missing 'isLocallyDeleted' attribute – "
        "migration required"));
  if (stored.contains(QStringLiteral("tags")))
    syncDebugLog(QStringLiteral(
        "✅ [Store] Model exposes 'tags' attribute for ClipboardItem custom tags"));
  else
    syncDebugLog(
        QStringLiteral("⚠️ [Store] Model missing 'tags' attribute for "
                       "ClipboardItem custom tags"));
}

void HistoryStore::logTombstoneProbe(StoreConnection& context, const QString& entityName) {
  QString error;
  const qint64 deleted = context.countRows(
      entityName, StoreQuery::where(QStringLiteral("isLocallyDeleted = 1")), &error);
  if (deleted >= 0)
    syncDebugLog(
        QStringLiteral("🧪 [Store] Tombstone predicate succeeded (deletedCount=") +
        QString::number(deleted) + QStringLiteral(")"));
  else
    syncDebugLog(QStringLiteral("❌ [Store] Tombstone predicate failed: ") +
                     error);
  StoreQuery sample;
  sample.fetchLimit = 1;
  const std::vector<QVariantMap> rows = context.fetchAttributes(
      entityName,
      {QStringLiteral("id"), QStringLiteral("isLocallyDeleted"), QStringLiteral("date")}, sample,
      &error);
  if (!error.isEmpty()) {
    syncDebugLog(
        QStringLiteral("❌ [Store] Dictionary fetch for 'isLocallyDeleted' failed: ") +
        error);
    return;
  }
  QString value = QStringLiteral("none");
  if (!rows.empty() && rows.front().contains(QStringLiteral("isLocallyDeleted")))
    value = QString::number(rows.front().value(QStringLiteral("isLocallyDeleted")).toLongLong());
  syncDebugLog(
      QStringLiteral("🧪 [Store] Sample fetch succeeded (isLocallyDeleted=") +
      value + QStringLiteral(")"));
}

QString HistoryStore::storeSnapshotRowSummary(const QVariantMap& row) {
  QString id = QStringLiteral("none");
  if (const std::optional<QUuid> uuid = StoredValueCoding::toUuid(row.value(QStringLiteral("id"))))
    id = uuid->toString(QUuid::WithoutBraces).toUpper().left(8);
  const QVariant sourceApp = row.value(QStringLiteral("sourceApp"));
  QString preview;
  if (StoredValueCoding::toBool(row.value(QStringLiteral("isConcealed")))) {
    preview = QStringLiteral("<concealed>");
  } else if (const std::optional<QString> content =
                 StoredValueCoding::toString(row.value(QStringLiteral("content")))) {
    preview = LogText::summary(*content);
  }
  return QStringLiteral("{id=") + id + QStringLiteral(", sourceApp=") +
         (sourceApp.metaType().id() == QMetaType::QString ? QStringLiteral("set")
                                                          : QStringLiteral("none")) +
         QStringLiteral(", preview=") + preview + QStringLiteral("}");
}

void HistoryStore::logStoreSnapshot(StoreConnection& context, const QString& reason) {
  QString error;
  const qint64 count = context.countRows(QStringLiteral("ClipboardItem"), {}, &error);
  std::vector<QVariantMap> rows;
  if (count >= 0) {
    StoreQuery request;
    request.sortDescriptors = {{QStringLiteral("date"), false}};
    request.fetchLimit = 3;
    rows = context.fetchAttributes(
        QStringLiteral("ClipboardItem"),
        {QStringLiteral("id"), QStringLiteral("date"), QStringLiteral("content"),
         QStringLiteral("sourceApp"), QStringLiteral("isConcealed")},
        request, &error);
  }
  if (count < 0 || !error.isEmpty()) {
    syncDebugLog(QStringLiteral("❌ [Store] Store snapshot failed reason=") +
                     reason + QStringLiteral(": ") + error);
    return;
  }
  QStringList summaries;
  for (const QVariantMap& row : rows) summaries.append(storeSnapshotRowSummary(row));
  syncDebugLog(QStringLiteral("📊 [Store] Store snapshot reason=") + reason +
                   QStringLiteral(" count=") + QString::number(count) +
                   QStringLiteral(" latest=[") + summaries.join(QStringLiteral(", ")) +
                   QStringLiteral("]"));
}

// ---- recovery file
// -------------------------------------------------------------------------------

QString HistoryStore::recoveryFilePath() const {
  return QDir(Paths::productFolder()).filePath(QString::fromLatin1(kRecoveryFileName));
}

namespace {

QCborValue changeToCbor(const StoreConnection::PendingChange& change) {
  QCborMap map;
  map.insert(QStringLiteral("kind"), int(change.kind));
  map.insert(QStringLiteral("entity"), change.entity);
  map.insert(QStringLiteral("attributes"), QCborArray::fromStringList(change.attributes));
  map.insert(QStringLiteral("values"), QCborArray::fromVariantList(change.values));
  map.insert(QStringLiteral("identity"), QCborValue::fromVariant(change.identity));
  map.insert(QStringLiteral("objectID"), change.objectID);
  map.insert(QStringLiteral("predicate"), change.predicate);
  map.insert(QStringLiteral("arguments"), QCborArray::fromVariantList(change.arguments));
  map.insert(QStringLiteral("concealed"), change.concealed);
  return map;
}

std::optional<StoreConnection::PendingChange> changeFromCbor(const QCborValue& value) {
  if (!value.isMap()) return std::nullopt;
  const QCborMap map = value.toMap();
  StoreConnection::PendingChange change;
  const qint64 kind = map.value(QStringLiteral("kind")).toInteger();
  if (kind < 1 || kind > 5) return std::nullopt;
  change.kind = StoreConnection::PendingChange::Kind(kind);
  change.entity = map.value(QStringLiteral("entity")).toString();
  for (const QCborValue& attribute : map.value(QStringLiteral("attributes")).toArray())
    change.attributes.append(attribute.toString());
  for (const QCborValue& v : map.value(QStringLiteral("values")).toArray())
    change.values.append(v.isNull() ? QVariant() : v.toVariant());
  const QCborValue identity = map.value(QStringLiteral("identity"));
  change.identity = identity.isNull() || identity.isUndefined() ? QVariant() : identity.toVariant();
  change.objectID = map.value(QStringLiteral("objectID")).toInteger();
  change.predicate = map.value(QStringLiteral("predicate")).toString();
  for (const QCborValue& v : map.value(QStringLiteral("arguments")).toArray())
    change.arguments.append(v.isNull() ? QVariant() : v.toVariant());
  change.concealed = map.value(QStringLiteral("concealed")).toBool();
  if (change.attributes.size() != change.values.size()) return std::nullopt;
  // Inserts come back as upserts: a row may have reached the store after all.
  if (change.kind == StoreConnection::PendingChange::Kind::insert)
    change.kind = StoreConnection::PendingChange::Kind::upsert;
  return change;
}

bool writePrivateFile(const QString& path, const QByteArray& bytes, QString* error) {
  const QString temporary = path + QStringLiteral(".tmp");
  QFile::remove(temporary);
  const int fd = ::open(QFile::encodeName(temporary).constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    if (error) *error = QString::fromLocal8Bit(strerror(errno));
    return false;
  }
  qint64 written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
    if (n <= 0) break;
    written += n;
  }
  const bool ok = written == bytes.size() && fsync(fd) == 0;
  ::close(fd);
  if (!ok || ::rename(QFile::encodeName(temporary).constData(),
                      QFile::encodeName(path).constData()) != 0) {
    if (error) *error = QStringLiteral("could not write the recovery file");
    QFile::remove(temporary);
    return false;
  }
  return true;
}

std::optional<std::vector<StoreConnection::PendingChange>> readRecoveryChanges(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QCborParserError parseError;
  const QCborValue root = QCborValue::fromCbor(file.readAll(), &parseError);
  if (parseError.error != QCborError::NoError || !root.isMap()) return std::nullopt;
  std::vector<StoreConnection::PendingChange> changes;
  for (const QCborValue& value : root.toMap().value(QStringLiteral("changes")).toArray()) {
    std::optional<StoreConnection::PendingChange> change = changeFromCbor(value);
    if (!change) return std::nullopt;
    changes.push_back(std::move(*change));
  }
  return changes;
}

}  // namespace

namespace {
// The recovery file is read, extended and replaced by the save pipeline's queue and the main
// thread.
QMutex recoveryFileMutex;
}  // namespace

namespace {
// The places unsaved rows may be kept, in the order they are tried: the product folder, and
// when that file system has no room, the cache folder and then the runtime folder (both of the
// product's own). Every place is read back, so rows kept anywhere reach the store.
QStringList recoveryFilePlaces(const QString& primary) {
  QStringList places{primary};
  const QString name = QFileInfo(primary).fileName();
  const QString product = QString::fromLatin1(Paths::kProductFolderName);
  for (const QString& root : {Paths::cachesRoot(), Paths::runtimeDir()}) {
    if (root.isEmpty()) continue;
    const QString place = QDir(QDir(root).filePath(product)).filePath(name);
    if (!places.contains(place)) places.append(place);
  }
  return places;
}

QByteArray recoveryFileBytes(const std::vector<StoreConnection::PendingChange>& changes) {
  QCborArray array;
  for (const auto& change : changes) array.append(changeToCbor(change));
  QCborMap root;
  root.insert(QStringLiteral("version"), 1);
  root.insert(QStringLiteral("changes"), array);
  return QCborValue(root).toCbor();
}

// Writes `changes` to the first place that takes them (a folder is made owner-only where
// missing); the files of `merged` elsewhere, whose changes they hold, then go. False, with the
// first place's error, when no place could take them.
bool writeRecoveryChanges(const QStringList& places,
                          const std::vector<StoreConnection::PendingChange>& changes,
                          const QStringList& merged, QString* error) {
  const QByteArray bytes = recoveryFileBytes(changes);
  QString firstError;
  for (const QString& place : places) {
    const QString folder = QFileInfo(place).absolutePath();
    if (!QFileInfo::exists(folder) && ::mkdir(QFile::encodeName(folder).constData(), 0700) != 0) {
      if (firstError.isEmpty()) firstError = QString::fromLocal8Bit(strerror(errno));
      continue;
    }
    QString message;
    if (!writePrivateFile(place, bytes, &message)) {
      if (firstError.isEmpty()) firstError = message;
      continue;
    }
    for (const QString& other : merged)
      if (other != place) QFile::remove(other);
    return true;
  }
  if (error) *error = firstError;
  return false;
}
}  // namespace

bool HistoryStore::appendToRecoveryFile(const std::vector<StoreConnection::PendingChange>& added,
                                         QString* error) {
  if (added.empty()) return true;
  QMutexLocker lock(&recoveryFileMutex);
  std::vector<StoreConnection::PendingChange> changes;
  const QStringList places = recoveryFilePlaces(recoveryFilePath());
  // Rows kept by an earlier run that never reached the store stay in the file, wherever it was
  // kept.
  QStringList merged;
  for (const QString& place : places) {
    if (!QFile::exists(place)) continue;
    if (auto earlier = readRecoveryChanges(place)) {
      changes.insert(changes.end(), earlier->begin(), earlier->end());
      merged.append(place);
    }
  }
  changes.insert(changes.end(), added.begin(), added.end());
  QString message;
  if (!writeRecoveryChanges(places, changes, merged, &message)) {
    DebugLog::warning(
        DebugConfig::LogType::store,
        QStringLiteral("❌ [Store] Could not keep unsaved rows: ") + LogText::redacted(message));
    if (error) *error = message;
    return false;
  }
  consoleLine(QStringLiteral("💾 [Store] Kept ") + QString::number(changes.size()) +
              QStringLiteral(" unsaved change(s) for the next launch"));
  return true;
}

namespace {
// The changes that can be kept: a concealed row that could not be encrypted never is.
std::vector<StoreConnection::PendingChange> keepableChanges(
    const std::vector<StoreConnection::PendingChange>& pending) {
  std::vector<StoreConnection::PendingChange> changes;
  for (const StoreConnection::PendingChange& change : pending) {
    if (change.concealed && !change.sealed) {
      DebugLog::warning(
          DebugConfig::LogType::store,
          QStringLiteral("⚠️ [Store] A concealed row could not be encrypted and is not kept"));
      continue;
    }
    changes.push_back(change);
  }
  return changes;
}
}  // namespace

bool HistoryStore::writeRecoveryFile(QString* error) {
  std::vector<StoreConnection::PendingChange> changes;
  for (StoreConnection* context :
       {d->mainConnection.get(), d->backgroundConnection.get(), d->historyConnection.get()}) {
    if (!context) continue;
    const auto kept = keepableChanges(context->pendingChanges());
    changes.insert(changes.end(), kept.begin(), kept.end());
  }
  return appendToRecoveryFile(changes, error);
}

int HistoryStore::keepInRecoveryFile(const std::vector<StoredClipboardItem>& rows, QString* error) {
  // A connection that is never saved: it only turns the rows into pending changes, encrypted as
  // they would be written.
  StoreConnection staging(*this, StoreConnection::QueueKind::background,
                       QStringLiteral("CoreDataStack.recovery"), nullptr);
  for (const StoredClipboardItem& row : rows) staging.upsert(row);
  const auto changes = keepableChanges(staging.pendingChanges());
  staging.rollback();
  if (!appendToRecoveryFile(changes, error)) return 0;
  return int(changes.size());
}

void HistoryStore::forgetInRecoveryFile(const QList<QUuid>& ids) {
  if (ids.isEmpty()) return;
  QMutexLocker lock(&recoveryFileMutex);
  QSet<QString> erased;
  for (const QUuid& id : ids) erased.insert(StoredValueCoding::fromUuid(id).toString());
  const QString entity = QString::fromLatin1(StoredClipboardItem::entityName);
  for (const QString& path : recoveryFilePlaces(recoveryFilePath())) {
    if (!QFile::exists(path)) continue;
    std::optional<std::vector<StoreConnection::PendingChange>> changes = readRecoveryChanges(path);
    if (!changes) continue;
    const auto before = changes->size();
    std::erase_if(*changes, [&](const StoreConnection::PendingChange& change) {
      return change.entity == entity && erased.contains(change.identity.toString());
    });
    if (changes->size() == before) continue;
    if (changes->empty()) {
      QFile::remove(path);
      continue;
    }
    QString message;
    if (!writePrivateFile(path, recoveryFileBytes(*changes), &message))
      DebugLog::warning(DebugConfig::LogType::store,
                        QStringLiteral("❌ [Store] Could not rewrite the recovery file: ") +
                            LogText::redacted(message));
  }
}

bool HistoryStore::importRecoveryFile() {
  QMutexLocker lock(&recoveryFileMutex);
  const QStringList places = recoveryFilePlaces(recoveryFilePath());
  std::optional<std::vector<StoreConnection::PendingChange>> changes;
  QStringList read;
  bool allRead = true;
  for (const QString& path : places) {
    if (!QFile::exists(path)) continue;
    std::optional<std::vector<StoreConnection::PendingChange>> kept = readRecoveryChanges(path);
    if (!kept) {
      const QString aside = path + QStringLiteral(".unreadable-") +
                            QString::number(Clock::shared().now().toSecsSinceEpoch());
      QFile::rename(path, aside);
      DebugLog::warning(DebugConfig::LogType::store,
                        QStringLiteral("⚠️ [Store] Unreadable recovery file kept aside in the "
                                       "store folder"));
      allRead = false;
      continue;
    }
    if (!changes) changes.emplace();
    changes->insert(changes->end(), kept->begin(), kept->end());
    read.append(path);
  }
  if (!changes) return allRead;
  auto context = std::make_unique<StoreConnection>(*this, StoreConnection::QueueKind::main,
                                                QStringLiteral("CoreDataStack.recovery"), nullptr);
  QString error;
  if (!context->openConnection(d->openPath, &error)) return false;
  context->appendPendingChanges(*changes);
  if (context->save(&error)) {
    for (const QString& path : read) QFile::remove(path);
    consoleLine(QStringLiteral("✅ [Store] Restored ") + QString::number(changes->size()) +
                QStringLiteral(" change(s) kept while the store was closed"));
    return allRead;
  }
  // One change that cannot be written must not hold back the others: each is tried alone, in
  // order, and only the ones that fail stay in the file.
  context->rollback();
  std::vector<StoreConnection::PendingChange> failed;
  for (const StoreConnection::PendingChange& change : *changes) {
    context->appendPendingChanges({change});
    if (context->save(&error)) continue;
    context->rollback();
    failed.push_back(change);
  }
  DebugLog::warning(DebugConfig::LogType::store,
                    QStringLiteral("❌ [Store] Could not restore ") +
                        QString::number(failed.size()) + QStringLiteral(" of ") +
                        QString::number(changes->size()) +
                        QStringLiteral(" unsaved change(s); they stay for the next launch: ") +
                        LogText::redacted(error));
  QString message;
  if (!writeRecoveryChanges(places, failed, read, &message))
    DebugLog::warning(DebugConfig::LogType::store,
                      QStringLiteral("❌ [Store] Could not rewrite the recovery file: ") +
                          LogText::redacted(message));
  return false;
}

void HistoryStore::prepareForTermination() {
  if (d->isStoreLoaded) return;
  writeRecoveryFile();
}
