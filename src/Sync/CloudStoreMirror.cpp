// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/CloudStoreMirror.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Diagnostics/SyncLogging.h"
#include "Platform/NetworkStatus.h"
#include "Store/HistoryStore.h"
#include "Store/StoreConnection.h"
#include "Sync/CloudMirrorExport.h"
#include "Sync/CloudMirrorImport.h"
#include "Sync/CloudMirrorRows.h"

using namespace CloudMirrorRows;

namespace {

CloudStoreMirror* currentMirror = nullptr;
// The mirror of this process that started last, also once it stopped (until it is destroyed).
CloudStoreMirror* latestMirror = nullptr;
MirrorAccountStatus toAccountStatus(CloudAccountStatus status) {
  switch (status) {
    case CloudAccountStatus::Available:
      return MirrorAccountStatus::available;
    case CloudAccountStatus::Restricted:
      return MirrorAccountStatus::restricted;
    case CloudAccountStatus::NoAccount:
      return MirrorAccountStatus::noAccount;
    case CloudAccountStatus::TemporarilyUnavailable:
      return MirrorAccountStatus::temporarilyUnavailable;
    case CloudAccountStatus::CouldNotDetermine:
      break;
  }
  return MirrorAccountStatus::couldNotDetermine;
}

}  // namespace

CloudStoreMirror::CloudStoreMirror(CloudDatabase& database, Options options, QObject* parent)
    : QObject(parent),
      database_(database),
      options_(options),
      export_(std::make_unique<CloudMirrorExport>(*this)),
      import_(std::make_unique<CloudMirrorImport>(*this)) {
  connect(&database_, &CloudDatabase::remoteNotificationReceived, this,
          [this](const QVariantMap& payload) {
            if (!running_ || !CloudDatabase::isCloudDatabaseNotification(payload)) return;
            requestImport(QStringLiteral("push"));
          });
}

CloudStoreMirror::~CloudStoreMirror() {
  stop();
  if (latestMirror == this) latestMirror = nullptr;
}

CloudStoreMirror* CloudStoreMirror::current() { return currentMirror; }

std::optional<QString> CloudStoreMirror::syncProblem() {
  return latestMirror ? latestMirror->problem() : std::nullopt;
}

std::optional<QString> CloudStoreMirror::problem() const { return problem_; }

QString CloudStoreMirror::containerIdentifier() const { return database_.containerIdentifier(); }
bool CloudStoreMirror::isRunning() const { return running_; }
bool CloudStoreMirror::isIdle() const {
  return !setupPending_ && !busy_ && !stepScheduled_ && !importWanted_ && !exportWanted_;
}
CloudStoreMirror::Stats CloudStoreMirror::stats() const { return stats_; }
MirrorAccountStatus CloudStoreMirror::accountStatus() { return accountStatus_; }

// ---- life -------------------------------------------------------------------------------------

bool CloudStoreMirror::start(HistoryStore& stack, QString* error) {
  if (running_) stop();
  stack_ = &stack;
  queue_ = std::make_unique<DispatchQueue>(QStringLiteral("CloudStoreMirror.store"));
  context_ = stack.newBackgroundConnection(QStringLiteral("CloudStoreMirror"));
  context_->setTransactionAuthor(QString::fromLatin1(kImportAuthor));
  bool opened = false;
  QString storePath;
  queue_->sync([&] {
    SqliteDatabase* db = context_->database();
    if (!db) return;
    opened = true;
    storePath = db->path();
    // The import asks for the last change of one row; keep that a lookup.
    db->exec(QStringLiteral(
        "CREATE INDEX IF NOT EXISTS history_entity_row ON history(entity, row_id, token)"));
    // Link previews this store knows to be in the cloud, and when those deleted here went.
    db->exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS mirror_link_previews (name TEXT PRIMARY "
                       "KEY, canonicalURL TEXT, deletedAt REAL)"));
    // The change tag of each record as this store last uploaded it, while the cloud still holds
    // that state (the import forgets records changed or deleted elsewhere).
    db->exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS mirror_uploads (name TEXT PRIMARY KEY, changeTag TEXT)"));
    import_->readPositions();
    lastDataVersion_ = db->dataVersion();
  });
  if (!opened) {
    if (error) *error = QStringLiteral("The store is not open");
    queue_.reset();
    context_.reset();
    stack_ = nullptr;
    return false;
  }
  running_ = true;
  generation_ = std::make_shared<bool>(true);
  currentMirror = this;
  SyncDeletionManager::setSharedDatabase(this);
  log(QStringLiteral("started container=") +
      CloudDatabase::containerName(database_.containerIdentifier()) +
      QStringLiteral(" backend=") + database_.backendName());

  latestMirror = this;
  problem_.reset();
  accountStatus_ = MirrorAccountStatus::couldNotDetermine;
  setupRetryIndex_ = 0;
  askAccountStatus();

  if (options_.watchLocalChanges) watchLocalChanges(storePath);
  return true;
}

void CloudStoreMirror::watchLocalChanges(const QString& storePath) {
  pollTimer_ = new QTimer(this);
  // Every write to the store, ours or another process's, goes through its write-ahead log: while
  // the log file is watched, a change of it asks once (after a short settle, so that a burst of
  // writes is one look), and the store is polled only while the log cannot be watched.
  // A commit shows to other connections a moment after its last write to the log, and nothing of
  // the files changes when it does: a change that came while the look was already due may belong
  // to a commit that look does not see yet, so that look is followed by one more.
  connect(pollTimer_, &QTimer::timeout, this, [this] {
    checkLocalChanges();
    if (std::exchange(localChangeWhileDue_, false) && pollTimer_ && pollTimer_->isSingleShot())
      pollTimer_->start(kLocalChangePollMs);
  });
  const QString wal = storePath.isEmpty() ? QString() : storePath + QStringLiteral("-wal");
  if (!wal.isEmpty()) {
    localWatcher_ = new QFileSystemWatcher(this);
    localWatcher_->addPath(QFileInfo(storePath).absolutePath());
    if (QFile::exists(wal)) localWatcher_->addPath(wal);
  }
  const auto schedule = [this, wal] {
    if (!pollTimer_) return;
    const bool watched = localWatcher_ && localWatcher_->files().contains(wal);
    pollTimer_->setSingleShot(watched);
    if (!watched || !pollTimer_->isActive())
      pollTimer_->start(kLocalChangePollMs);
    else
      localChangeWhileDue_ = true;
  };
  if (localWatcher_) {
    connect(localWatcher_, &QFileSystemWatcher::fileChanged, this, schedule);
    connect(localWatcher_, &QFileSystemWatcher::directoryChanged, this, [this, wal, schedule] {
      if (localWatcher_ && QFile::exists(wal) && !localWatcher_->files().contains(wal))
        localWatcher_->addPath(wal);
      schedule();
    });
  }
  const bool watched = localWatcher_ && localWatcher_->files().contains(wal);
  pollTimer_->setSingleShot(watched);
  // Once at the start either way: what was written before the watch began.
  pollTimer_->start(kLocalChangePollMs);
}

void CloudStoreMirror::stop() {
  if (!running_ && !queue_) return;
  running_ = false;
  generation_.reset();
  delete pollTimer_;
  pollTimer_ = nullptr;
  localChangeWhileDue_ = false;
  delete localWatcher_;
  localWatcher_ = nullptr;
  busy_ = stepScheduled_ = importWanted_ = exportWanted_ = retryScheduled_ = setupPending_ = false;
  if (queue_) {
    StoreConnection* context = context_.get();
    queue_->sync([&] {
      if (context) context->rollback();
    });
    // The connection is closed on the queue that used it.
    std::unique_ptr<StoreConnection> closing = std::move(context_);
    queue_->sync([&] { closing.reset(); });
    queue_.reset();
  }
  if (currentMirror == this) currentMirror = nullptr;
  SyncDeletionManager::setSharedDatabase(nullptr);
  stack_ = nullptr;
}

// ---- setup ------------------------------------------------------------------------------------

void CloudStoreMirror::askAccountStatus() {
  if (!running_ || setupPending_) return;
  MirrorEvent setup;
  setup.type = MirrorEvent::Type::setup;
  setup.identifier = QUuid::createUuid();
  setup.startDate = Clock::shared().now();
  postEvent(setup);
  setupPending_ = true;
  std::weak_ptr<bool> alive = generation_;
  QPointer<CloudStoreMirror> self(this);
  database_.accountStatus([self, alive, setup](CloudAccountStatus status,
                                               std::optional<CloudError> failure) mutable {
    if (!self || alive.expired()) return;
    CloudStoreMirror& mirror = *self;
    mirror.setupPending_ = false;
    mirror.accountStatus_ = toAccountStatus(status);
    setup.endDate = Clock::shared().now();
    setup.succeeded = status == CloudAccountStatus::Available;
    if (!setup.succeeded)
      setup.error = failure ? failure->localizedDescription
                            : QCoreApplication::translate("CloudStoreMirror",
                                                          "The cloud account is not available");
    mirror.postEvent(setup);
    if (!setup.succeeded) {
      mirror.problem_ = setup.error;
      mirror.scheduleSetupRetry(*setup.error);
      return;
    }
    const bool recovered = mirror.setupRetryIndex_ > 0;
    mirror.setupRetryIndex_ = 0;
    mirror.problem_.reset();
    if (recovered) log(QStringLiteral("setup succeeded, the cloud is reachable again"));
    mirror.requestExport(recovered ? QStringLiteral("account_available") : QStringLiteral("start"));
    if (recovered) emit mirror.accountBecameAvailable();
  });
}

void CloudStoreMirror::scheduleSetupRetry(const QString& error) {
  // A server that is down or not reachable yet (a laptop that starts before its network) is
  // asked again, sooner at first, and at once when the network changes (networkChanged()).
  const int index = qMin(setupRetryIndex_, int(std::size(kSetupRetryDelaysMs)) - 1);
  const int delay = kSetupRetryDelaysMs[index];
  ++setupRetryIndex_;
  log(QStringLiteral("setup failed: ") + error + QStringLiteral("; asking again in ") +
      QString::number(delay / 1000) + QStringLiteral(" s"));
  const int attempt = setupRetryIndex_;
  std::weak_ptr<bool> alive = generation_;
  Clock::shared().callAfter(delay, this, [this, alive, attempt] {
    // Only the latest failure's timer asks; an earlier answer or a newer attempt makes it moot.
    if (alive.expired() || attempt != setupRetryIndex_) return;
    if (accountStatus_ == MirrorAccountStatus::available) return;
    askAccountStatus();
  });
}

void CloudStoreMirror::retryAccountStatus(const QString& reason) {
  if (!running_ || setupPending_ || accountStatus_ == MirrorAccountStatus::available) return;
  log(QStringLiteral("asking the cloud account again reason=") + reason);
  askAccountStatus();
}

void CloudStoreMirror::followNetworkChanges(NetworkStatus* status) {
  if (!status) return;
  status->observe(
      this,
      [this](NetworkStatus::Reachability reachability) {
        if (reachability != NetworkStatus::Reachability::disconnected) networkChanged();
      },
      [this] { networkChanged(); });
}

void CloudStoreMirror::networkChanged() {
  if (!running_) return;
  if (accountStatus_ != MirrorAccountStatus::available) {
    retryAccountStatus(QStringLiteral("network_change"));
    return;
  }
  // Changes may have been missed while the connection was away, and a failed export waits.
  requestExport(QStringLiteral("network_change"));
}

// ---- scheduling -------------------------------------------------------------------------------

void CloudStoreMirror::requestImport(const QString& reason) {
  if (!running_) return;
  log(QStringLiteral("import requested reason=") + reason);
  importWanted_ = true;
  if (!busy_ && !stepScheduled_) {
    stepScheduled_ = true;
    Dispatch::mainAsync(this, [this] {
      stepScheduled_ = false;
      runNextStep();
    });
  }
}

void CloudStoreMirror::requestExport(const QString& reason) {
  if (!running_) return;
  log(QStringLiteral("export requested reason=") + reason);
  importWanted_ = true;  // pull first, so that deletions made elsewhere are not undone
  exportWanted_ = true;
  if (!busy_ && !stepScheduled_) {
    stepScheduled_ = true;
    Dispatch::mainAsync(this, [this] {
      stepScheduled_ = false;
      runNextStep();
    });
  }
}

void CloudStoreMirror::runNextStep() {
  if (!running_ || busy_) return;
  if (accountStatus_ != MirrorAccountStatus::available) return;
  if (importWanted_) {
    importWanted_ = false;
    busy_ = true;
    import_->startImport();
    return;
  }
  // Nothing is uploaded before a reading of the whole cloud is over: it decides which rows
  // here were deleted elsewhere.
  if (exportWanted_ && !import_->isResyncing()) {
    exportWanted_ = false;
    busy_ = true;
    export_->startExport();
    return;
  }
}

void CloudStoreMirror::finishStep(bool succeeded, const std::optional<QString>& error, bool retry) {
  busy_ = false;
  ++stats_.cycles;
  // The retry index goes back to the first wait only when an export goes through: a retry
  // imports first, and an import that works says nothing about the export that keeps failing.
  // For the same reason a failure is over only once nothing waits to be tried again.
  if (succeeded && !exportWanted_ && !retryScheduled_) problem_.reset();
  if (!succeeded) {
    stats_.lastError = error;
    // Conflicts settle by themselves in the next run; anything else is what sync suffers from.
    if (error != QLatin1String("conflicts")) problem_ = error;
    if (retry) scheduleRetry();
  }
  emit cycleFinished();
  if (running_ && (importWanted_ || exportWanted_)) runNextStep();
}

void CloudStoreMirror::scheduleRetry() {
  if (retryScheduled_ || !running_) return;
  const int index = qMin(retryIndex_, int(std::size(kRetryDelaysMs)) - 1);
  ++retryIndex_;
  retryScheduled_ = true;
  std::weak_ptr<bool> alive = generation_;
  Clock::shared().callAfter(kRetryDelaysMs[index], this, [this, alive] {
    if (alive.expired()) return;
    retryScheduled_ = false;
    requestExport(QStringLiteral("retry"));
  });
}

void CloudStoreMirror::checkLocalChanges() {
  if (!running_ || !queue_) return;
  QPointer<CloudStoreMirror> self(this);
  std::weak_ptr<bool> alive = generation_;
  StoreConnection* context = context_.get();
  // stop() waits for the queue before the mirror can go: while `alive` holds, so does the mirror.
  queue_->async([self, mirror = this, alive, context] {
    if (alive.expired() || !context->database()) return;
    const qint64 version = mirror->localDataVersion(*context->database());
    Dispatch::mainAsync([self, alive, version] {
      if (!self || alive.expired() || version == self->lastDataVersion_) return;
      self->lastDataVersion_ = version;
      self->requestExport(QStringLiteral("local_change"));
    });
  });
}

qint64 CloudStoreMirror::localDataVersion(SqliteDatabase& database) {
  return database.dataVersion();
}

void CloudStoreMirror::postEvent(const MirrorEvent& event) {
  emit eventPosted(event);
  NotificationCenter::defaultCenter().post(
      QString::fromLatin1(MirrorEvent::kEventChangedNotification), stack_,
      {{QString::fromLatin1(MirrorEvent::kEventUserInfoKey), event.toVariantMap()}});
}

// ---- store metadata (mirror queue) -------------------------------------------------------------

QString CloudStoreMirror::metaValue(const QString& key) {
  SqliteDatabase* db = context_ ? context_->database() : nullptr;
  if (!db) return {};
  return db->scalar(QStringLiteral("SELECT value FROM meta WHERE key = ?"), {key}).toString();
}

bool CloudStoreMirror::setMetaValue(const QString& key, const QString& value) {
  SqliteDatabase* db = context_ ? context_->database() : nullptr;
  if (!db) return false;
  SqliteStatement statement =
      db->prepare(QStringLiteral("INSERT OR REPLACE INTO meta(key, value) VALUES (?, ?)"));
  return statement.isValid() && statement.bindAll({key, value}) && statement.run();
}
void CloudStoreMirror::stopOnUnreadableStore(MirrorEvent::Type type,
                                             std::shared_ptr<MirrorEvent> event,
                                             const QString& error) {
  // Whatever the store could not answer, the mirror cannot tell what is gone here from what it
  // failed to read; going on would sooner or later delete from the cloud what this store merely
  // cannot show. It stops until the program starts again (with a store that reads).
  log(QStringLiteral("The store cannot be read (") +
      (error.isEmpty() ? QStringLiteral("unknown error") : error) +
      QStringLiteral("); sync is stopped until the next start"));
  const QString reason =
      tr("The store cannot be read (%1); sync is stopped until the next start")
          .arg(error.isEmpty() ? tr("unknown error") : error);
  if (!event) {
    event = std::make_shared<MirrorEvent>();
    event->type = type;
    event->identifier = QUuid::createUuid();
    event->startDate =
        type == MirrorEvent::Type::import ? import_->importStartedAt() : Clock::shared().now();
    postEvent(*event);
  }
  event->endDate = Clock::shared().now();
  event->succeeded = false;
  event->error = reason;
  postEvent(*event);
  busy_ = false;
  ++stats_.cycles;
  stats_.lastError = reason;
  problem_ = reason;
  stop();
  emit cycleFinished();
}
std::optional<QHash<QString, QString>> CloudStoreMirror::uploadedTags(const QSet<QString>& names) {
  QHash<QString, QString> tags;
  if (names.isEmpty()) return tags;
  SqliteDatabase* db = context_ ? context_->database() : nullptr;
  if (!db) return std::nullopt;
  SqliteStatement lookup =
      db->prepare(QStringLiteral("SELECT changeTag FROM mirror_uploads WHERE name = ?"));
  if (!lookup.isValid()) return std::nullopt;
  for (const QString& name : names) {
    lookup.reset();
    if (!lookup.bindAll({name})) return std::nullopt;
    const SqliteStatement::StepResult result = lookup.step();
    if (result == SqliteStatement::StepResult::Error) return std::nullopt;
    if (result == SqliteStatement::StepResult::Row) tags.insert(name, lookup.text(0));
  }
  return tags;
}
void CloudStoreMirror::onQueueThen(std::function<void()> work, std::function<void()> then) {
  QPointer<CloudStoreMirror> self(this);
  std::weak_ptr<bool> alive = generation_;
  queue_->async([self, alive, work = std::move(work), then = std::move(then)] {
    // stop() drains the queue before the mirror goes, so the work may use it while alive.
    if (alive.expired()) return;
    work();
    Dispatch::mainAsync([self, alive, then] {
      if (!self || alive.expired()) return;
      then();
    });
  });
}
