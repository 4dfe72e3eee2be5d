// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/CloudStoreMirror.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <type_traits>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Base/SqliteTransaction.h"
#include "Base/UserDefaults.h"
#include "Categories/CategoryManager.h"
#include "Diagnostics/SyncLogging.h"
#include "Platform/NetworkStatus.h"
#include "Store/HistoryStore.h"
#include "Store/ItemErasure.h"
#include "Store/StoreContext.h"
#include "Sync/SyncDeletionTracker.h"
#include "Sync/CloudMirrorRecordCoding.h"

namespace {

CloudStoreMirror* currentMirror = nullptr;
// The mirror of this process that started last, also once it stopped (until it is destroyed).
CloudStoreMirror* latestMirror = nullptr;

constexpr int kChangeDelete = 3;

void log(const QString& message) { syncConsoleLog(QStringLiteral("[Mirror] ") + message); }

QString itemEntity() { return QString::fromLatin1(StoredClipboardItem::entityName); }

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

// A stored REAL or INTEGER (a NULL reads as an empty text, a missing row as invalid).
bool isNumber(const QVariant& value) {
  return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong;
}

QDateTime secondsToDate(const QVariant& seconds) {
  if (!isNumber(seconds)) return QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
  return QDateTime::fromMSecsSinceEpoch(qint64(seconds.toDouble() * 1000.0), Qt::UTC);
}

// Rows marked deleted (snippets and folders are deleted softly).
template <class Row>
bool isTombstone(const Row& row) {
  if constexpr (std::is_same_v<Row, StoredSnippet> || std::is_same_v<Row, StoredSnippetFolder>)
    return row.isLocallyDeleted;
  else
    return false;
}

// Private snippets never leave this machine, like concealed items.
template <class Row>
bool staysLocal(const Row& row) {
  if constexpr (std::is_same_v<Row, StoredSnippet>)
    return row.isPrivate;
  else
    return false;
}

// The row's own modification date, where its entity has one (categories have none).
template <class Row>
std::optional<QDateTime> ownDate(const Row& row) {
  if constexpr (std::is_same_v<Row, StoredSnippet> || std::is_same_v<Row, StoredSnippetFolder>)
    return row.modifiedAt;
  else if constexpr (std::is_same_v<Row, StoredLinkPreview>)
    return row.fetchedAt;
  else
    return std::nullopt;
}

template <class Row>
QString ownDateField() {
  if constexpr (std::is_same_v<Row, StoredLinkPreview>)
    return QStringLiteral("CD_fetchedAt");
  else
    return QStringLiteral("CD_modifiedAt");
}

// When the record's content was written: the edit time its uploader carried in it, else (a
// record of an older version) the time the cloud saved it.
QDateTime recordEditDate(const CloudRecord& record) {
  return CloudMirrorRecordCoding::editedAt(record).value_or(record.modificationDate());
}

// Whether the cloud's record changed after the local row: by the row's own date where the record
// carries it, else by the time of the local change against the record's edit time.
bool cloudIsNewer(const CloudRecord& server, const std::optional<QDateTime>& ownDate,
                  const QString& ownDateField, const QDateTime& changedAt) {
  if (ownDate) {
    const QVariant theirs = server.value(ownDateField);
    if (theirs.typeId() == QMetaType::QDateTime && theirs.toDateTime().isValid())
      return theirs.toDateTime() > *ownDate;
  }
  const QDateTime theirs = recordEditDate(server);
  return theirs.isValid() && theirs > changedAt;
}

// The default category ("Work", ...) a category stands for: by its name-based id, else by name.
std::optional<QString> defaultCategoryKind(const QUuid& id, const std::optional<QString>& name) {
  static const QHash<QUuid, QString> byId = [] {
    QHash<QUuid, QString> ids;
    for (const QString& kind : Category::defaultUserCategoryNames())
      ids.insert(Category::defaultUserCategoryUuid(kind), kind);
    return ids;
  }();
  if (const auto found = byId.constFind(id); found != byId.cend()) return *found;
  if (name && Category::defaultUserCategoryNames().contains(*name)) return *name;
  return std::nullopt;
}

// A record name in the one form the mirror uses (lower-case UUID text), when it is a UUID.
QString normalizedName(const QString& name) {
  const QUuid id = QUuid::fromString(name);
  return id.isNull() ? name : CloudMirrorRecordCoding::recordName(id);
}

}  // namespace

// What the export uploads and deletes, read from the history after the exported position.
struct CloudStoreMirror::ExportPlan {
  struct Save {
    QString name;
    // Builds the record of a row held by the plan; empty for a history item (itemId), whose row
    // is read again when its batch goes out, so that a long history is never held at once.
    std::function<CloudRecord(const std::optional<CloudRecord>&)> build;
    QUuid itemId;
    // The bytes of payload the item's row held when the plan was made: a batch is cut short
    // before its rows together hold more than kBatchBytes.
    qint64 payloadBytes = 0;
    QDateTime changedAt;  // the newest local change of the row
    // The row's own modification date and the record field holding it, where the entity has one.
    std::optional<QDateTime> ownDate;
    QString ownDateField;
  };
  qint64 newPosition = 0;
  bool positionChanged = false;
  // Every row of the entities other than items goes along (once, after an upgrade).
  bool allEntitiesPass = false;
  std::vector<Save> saves;
  QStringList deletions;
  // Link previews present when the plan was made (record name -> URL), and the names of those
  // deleted here since the last export; kept when the export went through.
  std::optional<QHash<QString, QString>> linkPreviewsPresent;
  QStringList linkPreviewDeletions;
  // Change tags of the records as this store last uploaded them (name -> tag).
  QHash<QString, QString> ownTags;
  int uploaded = 0;
  int deleted = 0;
  // Records the cloud refused for good (their names); the export went on without them.
  QStringList refused;
};

struct CloudStoreMirror::ImportOutcome {
  bool ok = true;
  // The store could not be read: nothing of the batch was applied, and the mirror stops.
  bool storeUnreadable = false;
  QString error;
  int written = 0;
  int deleted = 0;
  int skipped = 0;
  QStringList deleteAgain;
};

CloudStoreMirror::CloudStoreMirror(CloudDatabase& database, Options options, QObject* parent)
    : QObject(parent), database_(database), options_(options) {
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
QString CloudStoreMirror::defaultZoneName() const { return QStringLiteral("_defaultZone"); }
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
  context_ = stack.newBackgroundContext(QStringLiteral("CloudStoreMirror"));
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
    changeToken_ = CloudChangeToken::fromData(
        QByteArray::fromBase64(metaValue(QString::fromLatin1(kChangeTokenKey)).toLatin1()));
    // A reading of the whole cloud that did not finish: it starts again from the beginning.
    const QJsonObject resync =
        QJsonDocument::fromJson(metaValue(QString::fromLatin1(kResyncKey)).toUtf8()).object();
    resync_.reset();
    if (!resync.isEmpty()) {
      resync_ = Resync{resync.value(QStringLiteral("container")).toString(),
                       qint64(resync.value(QStringLiteral("position")).toDouble()),
                       {}};
      changeToken_ = CloudChangeToken();
    }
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
  connect(pollTimer_, &QTimer::timeout, this, &CloudStoreMirror::checkLocalChanges);
  // Every write to the store, ours or another process's, goes through its write-ahead log: while
  // the log file is watched, a change of it asks once (after a short settle, so that a burst of
  // writes is one look), and the store is polled only while the log cannot be watched.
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
    if (!watched || !pollTimer_->isActive()) pollTimer_->start(kLocalChangePollMs);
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
  delete localWatcher_;
  localWatcher_ = nullptr;
  busy_ = stepScheduled_ = importWanted_ = exportWanted_ = retryScheduled_ = setupPending_ = false;
  if (queue_) {
    StoreContext* context = context_.get();
    queue_->sync([&] {
      if (context) context->rollback();
    });
    // The connection is closed on the queue that used it.
    std::unique_ptr<StoreContext> closing = std::move(context_);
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
                            : QStringLiteral("The cloud account is not available");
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
    startImport();
    return;
  }
  // Nothing is uploaded before a reading of the whole cloud is over: it decides which rows
  // here were deleted elsewhere.
  if (exportWanted_ && !resync_) {
    exportWanted_ = false;
    busy_ = true;
    startExport();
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
  StoreContext* context = context_.get();
  queue_->async([self, alive, context] {
    if (alive.expired() || !context->database()) return;
    const qint64 version = context->database()->dataVersion();
    Dispatch::mainAsync([self, alive, version] {
      if (!self || alive.expired() || version == self->lastDataVersion_) return;
      self->lastDataVersion_ = version;
      self->requestExport(QStringLiteral("local_change"));
    });
  });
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

// ---- import -----------------------------------------------------------------------------------

void CloudStoreMirror::startImport() {
  importStartedAt_ = Clock::shared().now();
  fetchNextChanges(nullptr);
}

void CloudStoreMirror::fetchNextChanges(std::shared_ptr<MirrorEvent> event) {
  QPointer<CloudStoreMirror> self(this);
  std::weak_ptr<bool> alive = generation_;
  database_.fetchChanges(
      changeToken_, kBatchSize,
      [self, alive, event](CloudChanges changes, std::optional<CloudError> error) mutable {
        if (!self || alive.expired()) return;
        CloudStoreMirror& mirror = *self;
        if (error) {
          if (error->code == CloudError::ChangeTokenExpired) {
            // Another container, one that was reset, or deletions pruned while this store was
            // away: read it from its beginning and upload again what changed here (the
            // conflict rule keeps newer cloud records).
            log(QStringLiteral("change token expired, starting over"));
            mirror.startResync(mirror.changeToken_);
            mirror.exportWanted_ = true;
            mirror.fetchNextChanges(event);
            return;
          }
          mirror.finishImport(event, false, error->localizedDescription);
          return;
        }
        const bool hasContent =
            !changes.changedRecords.isEmpty() || !changes.deletedRecords.isEmpty();
        // The batch is applied on the queue; the GUI thread does not wait for it (nor for what
        // the queue does before it, such as storing a 50 MB picture).
        struct Applied {
          CloudChanges changes;
          ImportOutcome outcome;
        };
        auto applied = std::make_shared<Applied>();
        applied->changes = std::move(changes);
        const CloudChangeToken next = applied->changes.token;
        const CloudChangeToken known = mirror.changeToken_;
        const QSet<QString> journal = mirror.deletionJournal();
        mirror.onQueueThen(
            [store = &mirror, applied, next, known, journal, hasContent] {
              CloudStoreMirror& mirror = *store;
              const CloudChanges& changes = applied->changes;
              ImportOutcome& outcome = applied->outcome;
              if (hasContent) outcome = mirror.applyChanges(changes, journal);
              if (!outcome.ok) return;
              if (mirror.resync_) {
                // The position is kept only once the whole cloud was read: a reading cut short
                // starts again from the beginning.
                for (const CloudRecord& record : changes.changedRecords)
                  mirror.resync_->listed.insert(normalizedName(record.recordName()));
                if (changes.moreComing) return;
                QString container;
                qint64 position = 0;
                SqliteDatabase* db = mirror.context_->database();
                if (next.parse(&container, &position) &&
                    container == mirror.resync_->containerUuid) {
                  const std::optional<QStringList> gone =
                      mirror.rowsDeletedElsewhere(*mirror.resync_);
                  if (!gone) {
                    outcome.ok = false;
                    outcome.storeUnreadable = true;
                    outcome.error = db ? db->lastError() : QString();
                    return;
                  }
                  if (!gone->isEmpty()) {
                    log(QStringLiteral("rows deleted elsewhere while away: ") +
                        QString::number(gone->size()));
                    CloudChanges deletions;
                    for (const QString& name : *gone) deletions.deletedRecords.append({name, {}});
                    const ImportOutcome removed = mirror.applyChanges(deletions, journal);
                    if (!removed.ok) {
                      outcome = removed;
                      return;
                    }
                    outcome.deleted += removed.deleted;
                  }
                } else if (db) {
                  // Another container: what this store uploaded to the old one says nothing here.
                  db->exec(QStringLiteral("DELETE FROM mirror_uploads"));
                }
                mirror.setMetaValue(QString::fromLatin1(kResyncKey), QString());
                mirror.resync_.reset();
              }
              if (!(next == known))
                mirror.setMetaValue(QString::fromLatin1(kChangeTokenKey),
                                    QString::fromLatin1(next.data().toBase64()));
            },
            [self, applied, next, given = event] {
              CloudStoreMirror& mirror = *self;
              std::shared_ptr<MirrorEvent> event = given;
              const CloudChanges& changes = applied->changes;
              const bool hasContent =
                  !changes.changedRecords.isEmpty() || !changes.deletedRecords.isEmpty();
              const ImportOutcome& outcome = applied->outcome;
              if (!outcome.ok) {
                if (outcome.storeUnreadable)
                  mirror.stopOnUnreadableStore(MirrorEvent::Type::import, event, outcome.error);
                else
                  mirror.finishImport(event, false, outcome.error);
                return;
              }
              mirror.changeToken_ = next;
              mirror.stats_.importedRecords += outcome.written;
              mirror.stats_.importedDeletions += outcome.deleted;
              mirror.stats_.skippedRecords += outcome.skipped;
              if (hasContent)
                log(QStringLiteral("imported records=") + QString::number(outcome.written) +
                    QStringLiteral(" deletions=") + QString::number(outcome.deleted) +
                    QStringLiteral(" skipped=") + QString::number(outcome.skipped));
              if (outcome.written > 0 || outcome.deleted > 0) {
                // An import that brought something is reported as an event (a feed of our own
                // uploads is not): start, and the finish that follows.
                if (!event) {
                  event = std::make_shared<MirrorEvent>();
                  event->type = MirrorEvent::Type::import;
                  event->identifier = QUuid::createUuid();
                  event->startDate = mirror.importStartedAt_;
                  mirror.postEvent(*event);
                }
                if (mirror.stack_) mirror.stack_->mirrorDidCommitImport();
              }
              if (!outcome.deleteAgain.isEmpty()) mirror.deleteRecordsAgain(outcome.deleteAgain);
              if (changes.moreComing) {
                mirror.fetchNextChanges(event);
                return;
              }
              mirror.finishImport(event, true, std::nullopt);
            });
      });
}

void CloudStoreMirror::startResync(CloudChangeToken expired) {
  changeToken_ = CloudChangeToken();
  queue_->sync([&] {
    QString container;
    qint64 position = 0;
    // A reading already under way keeps what it was started with.
    if (!resync_ && expired.parse(&container, &position)) {
      resync_ = Resync{container,
                       metaValue(QString::fromLatin1(kExportPositionKey)).toLongLong(), {}};
      QJsonObject stored;
      stored.insert(QStringLiteral("container"), resync_->containerUuid);
      stored.insert(QStringLiteral("position"), double(resync_->exportPosition));
      setMetaValue(QString::fromLatin1(kResyncKey),
                   QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
    } else if (resync_) {
      resync_->listed.clear();
    } else if (SqliteDatabase* db = context_->database()) {
      db->exec(QStringLiteral("DELETE FROM mirror_uploads"));
    }
    setMetaValue(QString::fromLatin1(kChangeTokenKey), QString());
    setMetaValue(QString::fromLatin1(kExportPositionKey), QStringLiteral("0"));
    setMetaValue(QString::fromLatin1(kAllEntitiesExportedKey), QString());
  });
}

std::optional<QStringList> CloudStoreMirror::rowsDeletedElsewhere(const Resync& resync) {
  SqliteDatabase* db = context_ ? context_->database() : nullptr;
  if (!db) return std::nullopt;
  const QString importAuthor = QString::fromLatin1(kImportAuthor);
  // The rows known to have been in the cloud: uploaded from here, or written by an import.
  QSet<QString> candidates;
  SqliteStatement uploads = db->prepare(QStringLiteral("SELECT name FROM mirror_uploads"));
  SqliteStatement imported = db->prepare(QStringLiteral(
      "SELECT DISTINCT row_id FROM history WHERE author = ? AND entity IN (?, ?, ?, ?)"));
  if (!uploads.isValid() || !imported.isValid() ||
      !imported.bindAll({importAuthor, itemEntity(), QString::fromLatin1(StoredCategory::entityName),
                         QString::fromLatin1(StoredSnippet::entityName),
                         QString::fromLatin1(StoredSnippetFolder::entityName)}))
    return std::nullopt;
  for (SqliteStatement* statement : {&uploads, &imported}) {
    for (;;) {
      const SqliteStatement::StepResult result = statement->step();
      if (result == SqliteStatement::StepResult::Done) break;
      if (result == SqliteStatement::StepResult::Error) return std::nullopt;
      candidates.insert(normalizedName(statement->text(0)));
    }
  }
  // Link previews are named by their link; those known to the cloud are listed apart.
  QHash<QString, QString> previews;
  SqliteStatement known = db->prepare(
      QStringLiteral("SELECT name, canonicalURL FROM mirror_link_previews WHERE deletedAt IS NULL"));
  if (!known.isValid()) return std::nullopt;
  for (;;) {
    const SqliteStatement::StepResult result = known.step();
    if (result == SqliteStatement::StepResult::Done) break;
    if (result == SqliteStatement::StepResult::Error) return std::nullopt;
    previews.insert(known.text(0), known.text(1));
    candidates.insert(known.text(0));
  }
  // By the index on (entity, row_id, token).
  SqliteStatement changed = db->prepare(QStringLiteral(
      "SELECT count(*) FROM history WHERE entity IN (?, ?, ?, ?, ?) AND row_id = ? AND token > ? "
      "AND (author IS NULL OR author != ?)"));
  if (!changed.isValid()) return std::nullopt;
  const QVariantList entities{itemEntity(), QString::fromLatin1(StoredCategory::entityName),
                              QString::fromLatin1(StoredSnippet::entityName),
                              QString::fromLatin1(StoredSnippetFolder::entityName),
                              QString::fromLatin1(StoredLinkPreview::entityName)};
  QStringList gone;
  for (const QString& name : candidates) {
    if (resync.listed.contains(name)) continue;
    QString rowId = name;
    if (previews.contains(name)) {
      QString error;
      const std::optional<StoredLinkPreview> preview =
          context_->fetchOne<StoredLinkPreview>(previews.value(name), &error);
      if (!error.isEmpty()) return std::nullopt;
      if (!preview) continue;
      rowId = QString::number(preview->objectID);
    }
    changed.reset();
    if (!changed.bindAll(entities + QVariantList{rowId, resync.exportPosition, importAuthor}) ||
        changed.step() != SqliteStatement::StepResult::Row)
      return std::nullopt;
    // Changed here since: the change is newer than the deletion and is uploaded again.
    if (changed.int64(0) > 0) continue;
    gone.append(name);
  }
  gone.sort();
  return gone;
}

void CloudStoreMirror::stopOnUnreadableStore(MirrorEvent::Type type,
                                             std::shared_ptr<MirrorEvent> event,
                                             const QString& error) {
  // Whatever the store could not answer, the mirror cannot tell what is gone here from what it
  // failed to read; going on would sooner or later delete from the cloud what this store merely
  // cannot show. It stops until the program starts again (with a store that reads).
  const QString reason = QStringLiteral("The store cannot be read (") +
                         (error.isEmpty() ? QStringLiteral("unknown error") : error) +
                         QStringLiteral("); sync is stopped until the next start");
  log(reason);
  if (!event) {
    event = std::make_shared<MirrorEvent>();
    event->type = type;
    event->identifier = QUuid::createUuid();
    event->startDate = type == MirrorEvent::Type::import ? importStartedAt_ : Clock::shared().now();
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

void CloudStoreMirror::finishImport(std::shared_ptr<MirrorEvent> event, bool ok,
                                    const std::optional<QString>& error) {
  if (!ok) log(QStringLiteral("import failed: ") + error.value_or(QString()));
  if (!ok && !event) {
    event = std::make_shared<MirrorEvent>();
    event->type = MirrorEvent::Type::import;
    event->identifier = QUuid::createUuid();
    event->startDate = importStartedAt_;
    postEvent(*event);
  }
  if (event) {
    event->endDate = Clock::shared().now();
    event->succeeded = ok;
    if (!ok) event->error = error;
    postEvent(*event);
  }
  finishStep(ok, error, !ok);
}

// One batch of the cloud's changes written into the store, on the mirror queue, in the context's
// transaction: what the batch needs to know of the store (the deletion journal, this store's
// uploads, the folded default categories), the rules that admit or refuse each record, and the
// bookkeeping that follows a saved batch. A read that fails is never taken for a missing row
// (that would delete the cloud's record of an item this store holds): the first failure voids
// the whole batch.
class CloudStoreMirror::ImportBatch {
 public:
  ImportBatch(CloudStoreMirror& mirror, SqliteDatabase& db, const CloudChanges& changes,
              const QSet<QString>& journal);
  ImportOutcome apply();

 private:
  // ---- reading the store
  void failedRead(const QString& error);
  // The first column of the first row; invalid when there is none or the read failed.
  QVariant read(const QString& sql, const QVariantList& arguments);
  template <class Row>
  std::optional<Row> fetchRow(const QVariant& identity);
  std::optional<StoredClipboardItem> fetchItem(const QUuid& id);
  // Whether the item's row is there, without reading it.
  bool hasItem(const QUuid& id);
  std::optional<StoredLinkPreview> fetchPreview(const QString& url);
  void readOwnUploads();
  bool isOwnUpload(const QString& name, const CloudRecord& record) const;
  int lastChange(const QString& entity, const QString& rowId);
  bool writtenAgainAfterItsDeletion(const QString& entity, const QString& rowId);
  std::optional<QDateTime> localChangeTime(const QString& entity, const QString& rowId);
  bool localIsNewer(const QString& entity, const QString& rowId,
                    const std::optional<QDateTime>& localDate,
                    const std::optional<QDateTime>& incomingDate, const CloudRecord& record);

  // ---- default categories of other installations
  void readCategoryAliases();
  QHash<QString, QUuid>& localDefaults();
  QUuid localCategory(const QUuid& id);
  bool foldsOntoLocalDefault(const StoredCategory& incoming, const QString& name);

  // ---- the changes
  void applyChangedRecords();
  void applyDeletions();
  void importItem(const CloudRecord& record);
  template <class Row>
  void importById(const CloudRecord& record);
  template <class Row>
  bool deletionHereStands(const QString& entity, const QString& name, const CloudRecord& record);
  void importLinkPreview(const CloudRecord& record);
  void removeItem(const QUuid& id);
  template <class Row>
  void removeRow(const QUuid& id);
  void removeLinkPreview(const QString& name);
  void skip() { ++m_outcome.skipped; }
  void deleteAgain(const CloudRecord& record);
  template <class Row>
  void write(const Row& row);
  void previewSeen(const QString& name, const QString& url);

  // ---- after the batch was saved
  void forgetReplacedUploads();
  void keepCategoryAliases();
  void keepLinkPreviewMarks();

  CloudStoreMirror& m_mirror;
  StoreContext& m_context;
  SqliteDatabase& m_db;
  const CloudChanges& m_changes;
  const QString m_importAuthor = QString::fromLatin1(kImportAuthor);
  const QString m_itemType = QString::fromLatin1(CloudMirrorRecordCoding::kRecordType);
  const QString m_categoryType =
      CloudMirrorRecordCoding::recordType(QString::fromLatin1(StoredCategory::entityName));
  const QString m_snippetType =
      CloudMirrorRecordCoding::recordType(QString::fromLatin1(StoredSnippet::entityName));
  const QString m_folderType =
      CloudMirrorRecordCoding::recordType(QString::fromLatin1(StoredSnippetFolder::entityName));
  const QString m_previewType =
      CloudMirrorRecordCoding::recordType(QString::fromLatin1(StoredLinkPreview::entityName));
  ImportOutcome m_outcome;
  std::optional<QString> m_readError;
  // Names in the deletion journal.
  QSet<QString> m_journal;
  // Records of this batch as this store uploaded them (name -> change tag).
  QHash<QString, QString> m_ownUploads;
  // Remote default-category ids folded onto local ones (record-name forms).
  QHash<QString, QString> m_aliases;
  bool m_aliasesChanged = false;
  // Default category name -> local id, read when first needed.
  std::optional<QHash<QString, QUuid>> m_localDefaults;
  // Record names whose rows this batch removed.
  QSet<QString> m_removed;
  // Link previews known to the cloud (name -> URL), and names no longer there.
  QHash<QString, QString> m_previewsSeen;
  QSet<QString> m_previewsGone;
};

CloudStoreMirror::ImportBatch::ImportBatch(CloudStoreMirror& mirror, SqliteDatabase& db,
                                           const CloudChanges& changes,
                                           const QSet<QString>& journal)
    : m_mirror(mirror), m_context(*mirror.context_), m_db(db), m_changes(changes) {
  m_journal = journal;
}

CloudStoreMirror::ImportOutcome CloudStoreMirror::ImportBatch::apply() {
  readOwnUploads();
  readCategoryAliases();
  applyChangedRecords();
  applyDeletions();
  if (m_readError) {
    m_context.rollback();
    ImportOutcome failed;
    failed.ok = false;
    failed.storeUnreadable = true;
    failed.error = *m_readError;
    return failed;
  }
  if (m_context.hasChanges()) {
    QString error;
    if (!m_context.save(&error)) {
      m_context.rollback();
      m_outcome.ok = false;
      m_outcome.error = error;
      m_outcome.written = m_outcome.deleted = 0;
      return m_outcome;
    }
  }
  forgetReplacedUploads();
  keepCategoryAliases();
  keepLinkPreviewMarks();
  // Rows deleted on other machines leave no copy in the log either.
  if (m_outcome.deleted > 0) ItemErasure::wipeLog(m_db);
  return m_outcome;
}

void CloudStoreMirror::ImportBatch::failedRead(const QString& error) {
  if (!m_readError) m_readError = error.isEmpty() ? QStringLiteral("unknown error") : error;
}

QVariant CloudStoreMirror::ImportBatch::read(const QString& sql, const QVariantList& arguments) {
  SqliteStatement statement = m_db.prepare(sql);
  if (!statement.isValid() || !statement.bindAll(arguments)) {
    failedRead(m_db.lastError());
    return {};
  }
  switch (statement.step()) {
    case SqliteStatement::StepResult::Row: {
      const QVariant value = statement.value(0);
      return value.isValid() ? value : QVariant(QString());
    }
    case SqliteStatement::StepResult::Done:
      return {};
    case SqliteStatement::StepResult::Error:
      break;
  }
  failedRead(m_db.lastError());
  return {};
}

template <class Row>
std::optional<Row> CloudStoreMirror::ImportBatch::fetchRow(const QVariant& identity) {
  QString error;
  std::optional<Row> row = m_context.fetchOne<Row>(identity, &error);
  if (!error.isEmpty()) failedRead(error);
  return row;
}

std::optional<StoredClipboardItem> CloudStoreMirror::ImportBatch::fetchItem(const QUuid& id) {
  return fetchRow<StoredClipboardItem>(StoredValueCoding::fromUuid(id));
}

bool CloudStoreMirror::ImportBatch::hasItem(const QUuid& id) {
  // The row itself is read (a count could answer from the index alone and miss a table that
  // cannot be read), but not its bytes.
  QString error;
  const bool found = m_context.clipboardItemWithoutBytes(id, &error).has_value();
  if (!error.isEmpty()) failedRead(error);
  return found;
}

std::optional<StoredLinkPreview> CloudStoreMirror::ImportBatch::fetchPreview(const QString& url) {
  return fetchRow<StoredLinkPreview>(url);
}

QSet<QString> CloudStoreMirror::deletionJournal() const {
  const SyncDeletionTracker& tracker =
      options_.deletionTracker ? *options_.deletionTracker : SyncDeletionTracker::shared();
  QSet<QString> journal;
  for (const SyncDeletionTracker::Entry& entry : tracker.entries()) {
    journal.insert(normalizedName(entry.recordName));
    if (entry.localUUID) journal.insert(normalizedName(*entry.localUUID));
  }
  return journal;
}

void CloudStoreMirror::ImportBatch::readOwnUploads() {
  QSet<QString> batchNames;
  for (const CloudRecord& record : m_changes.changedRecords)
    batchNames.insert(normalizedName(record.recordName()));
  for (const CloudDeletedRecord& deletion : m_changes.deletedRecords)
    batchNames.insert(normalizedName(deletion.recordName));
  const std::optional<QHash<QString, QString>> uploaded = m_mirror.uploadedTags(batchNames);
  if (!uploaded) failedRead(m_db.lastError());
  m_ownUploads = uploaded.value_or(QHash<QString, QString>());
}

// The cloud's record is still the one uploaded from here: it carries nothing new, however late
// its modification date. Anything changed here since then is newer (the export uploads it), and
// a row gone here was deleted after the upload was planned: that deletion stands.
bool CloudStoreMirror::ImportBatch::isOwnUpload(const QString& name,
                                                const CloudRecord& record) const {
  const auto found = m_ownUploads.constFind(name);
  return found != m_ownUploads.cend() && !record.changeTag().isEmpty() &&
         *found == record.changeTag();
}

// The last history change of a row here (0: none).
int CloudStoreMirror::ImportBatch::lastChange(const QString& entity, const QString& rowId) {
  return int(read(QStringLiteral("SELECT change FROM history WHERE entity = ? AND row_id = ? "
                                 "ORDER BY token DESC LIMIT 1"),
                  {entity, rowId})
                 .toLongLong());
}

// Whether a row was deleted here and written here again after that, the new write not exported
// yet (neither change by an import).
bool CloudStoreMirror::ImportBatch::writtenAgainAfterItsDeletion(const QString& entity,
                                                                  const QString& rowId) {
  const qint64 exported = m_mirror.metaValue(QString::fromLatin1(kExportPositionKey)).toLongLong();
  return read(QStringLiteral(
                  "SELECT count(*) FROM history AS later WHERE later.entity = ?1 AND "
                  "later.row_id = ?2 AND later.change != ?3 AND later.token > ?5 AND "
                  "(later.author IS NULL OR later.author != ?4) AND later.token > "
                  "(SELECT max(token) FROM history WHERE entity = ?1 AND row_id = ?2 AND "
                  "change = ?3 AND (author IS NULL OR author != ?4))"),
              {entity, rowId, kChangeDelete, m_importAuthor, exported})
             .toLongLong() > 0;
}

// The time of the newest local change of a row.
std::optional<QDateTime> CloudStoreMirror::ImportBatch::localChangeTime(const QString& entity,
                                                                        const QString& rowId) {
  const QVariant at =
      read(QStringLiteral("SELECT max(at) FROM history WHERE entity = ? AND row_id = ? AND "
                          "(author IS NULL OR author != ?)"),
           {entity, rowId, m_importAuthor});
  if (!isNumber(at)) return std::nullopt;
  return secondsToDate(at);
}

// Whether the local row's change is newer than the record: by the rows' own dates where both
// have one, else by the time of the local change against the record's.
bool CloudStoreMirror::ImportBatch::localIsNewer(const QString& entity, const QString& rowId,
                                                 const std::optional<QDateTime>& localDate,
                                                 const std::optional<QDateTime>& incomingDate,
                                                 const CloudRecord& record) {
  if (localDate && incomingDate) return *localDate > *incomingDate;
  const std::optional<QDateTime> localAt = localChangeTime(entity, rowId);
  const QDateTime theirs = recordEditDate(record);
  return localAt && theirs.isValid() && *localAt > theirs;
}

void CloudStoreMirror::ImportBatch::readCategoryAliases() {
  const QJsonObject stored =
      QJsonDocument::fromJson(m_mirror.metaValue(QString::fromLatin1(kCategoryAliasesKey)).toUtf8())
          .object();
  for (auto it = stored.begin(); it != stored.end(); ++it)
    m_aliases.insert(it.key(), it.value().toString());
}

QHash<QString, QUuid>& CloudStoreMirror::ImportBatch::localDefaults() {
  if (m_localDefaults) return *m_localDefaults;
  m_localDefaults.emplace();
  // The category manager's list first: it is what this machine shows.
  const QVariant stored =
      UserDefaults::standard().value(QLatin1String(CategoryManager::userDefaultsKey));
  if (stored.typeId() == QMetaType::QByteArray) {
    if (const auto list = Category::decodeList(stored.toByteArray())) {
      for (const Category& category : *list) {
        if (category.type != CategoryType::userCreated) continue;
        const std::optional<QString> kind = defaultCategoryKind(category.id, category.name);
        if (kind && !m_localDefaults->contains(*kind)) m_localDefaults->insert(*kind, category.id);
      }
    }
  }
  QString error;
  const std::vector<StoredCategory> rows = m_context.fetch<StoredCategory>({}, &error);
  if (!error.isEmpty()) failedRead(error);
  for (const StoredCategory& row : rows) {
    if (!row.id) continue;
    const std::optional<QString> kind = defaultCategoryKind(*row.id, row.name);
    if (kind && !m_localDefaults->contains(*kind)) m_localDefaults->insert(*kind, *row.id);
  }
  return *m_localDefaults;
}

// The local category an incoming item's category id stands for.
QUuid CloudStoreMirror::ImportBatch::localCategory(const QUuid& id) {
  const QString name = CloudMirrorRecordCoding::recordName(id);
  if (m_aliases.contains(name)) return QUuid::fromString(m_aliases.value(name));
  if (const std::optional<QString> kind = defaultCategoryKind(id, std::nullopt)) {
    const QUuid local = localDefaults().value(*kind);
    if (!local.isNull()) return local;
  }
  return id;
}

// Another installation's copy of a default category that this store has under another id: ours
// stands for it (the alias is noted). The first copy of a default seen here becomes the local
// one.
bool CloudStoreMirror::ImportBatch::foldsOntoLocalDefault(const StoredCategory& incoming,
                                                          const QString& name) {
  const QUuid id = *incoming.id;
  const std::optional<QString> kind = defaultCategoryKind(id, incoming.name);
  if (!kind) return false;
  const QUuid mine = localDefaults().value(*kind);
  if (mine.isNull()) {
    localDefaults().insert(*kind, id);
    return false;
  }
  if (mine == id) return false;
  const QString target = CloudMirrorRecordCoding::recordName(mine);
  if (m_aliases.value(name) != target) {
    m_aliases.insert(name, target);
    m_aliasesChanged = true;
  }
  return true;
}

void CloudStoreMirror::ImportBatch::applyChangedRecords() {
  for (const CloudRecord& record : m_changes.changedRecords) {
    if (m_readError) break;
    const QString type = record.recordType();
    if (type == m_itemType)
      importItem(record);
    else if (type == m_categoryType)
      importById<StoredCategory>(record);
    else if (type == m_snippetType)
      importById<StoredSnippet>(record);
    else if (type == m_folderType)
      importById<StoredSnippetFolder>(record);
    else if (type == m_previewType)
      importLinkPreview(record);
  }
}

void CloudStoreMirror::ImportBatch::applyDeletions() {
  for (const CloudDeletedRecord& deletion : m_changes.deletedRecords) {
    if (m_readError) break;
    const QString& type = deletion.recordType;
    const QUuid id = QUuid::fromString(deletion.recordName);
    // Without a type, the name says which row it was.
    if (type.isEmpty() || type == m_previewType)
      removeLinkPreview(normalizedName(deletion.recordName));
    if (id.isNull()) continue;
    if (type.isEmpty() || type == m_itemType) removeItem(id);
    if (type.isEmpty() || type == m_categoryType) removeRow<StoredCategory>(id);
    if (type.isEmpty() || type == m_snippetType) removeRow<StoredSnippet>(id);
    if (type.isEmpty() || type == m_folderType) removeRow<StoredSnippetFolder>(id);
  }
}

void CloudStoreMirror::ImportBatch::deleteAgain(const CloudRecord& record) {
  m_outcome.deleteAgain.append(record.recordName());
  skip();
}

template <class Row>
void CloudStoreMirror::ImportBatch::write(const Row& row) {
  m_context.upsert(row);
  ++m_outcome.written;
}

void CloudStoreMirror::ImportBatch::importItem(const CloudRecord& record) {
  // The echo of an own upload is known by its id and change tag: neither its asset nor the
  // stored row (a large image's bytes, twice over) is read for it.
  if (const std::optional<QUuid> known = CloudMirrorRecordCoding::identifier(record)) {
    const QString name = CloudMirrorRecordCoding::recordName(*known);
    if (!m_journal.contains(name) && isOwnUpload(name, record)) {
      if (!hasItem(*known)) m_outcome.deleteAgain.append(record.recordName());
      return skip();
    }
  }
  std::optional<StoredClipboardItem> incoming = CloudMirrorRecordCoding::fromRecord(record);
  if (!incoming) return skip();
  const QUuid id = *incoming->id;
  const QString name = CloudMirrorRecordCoding::recordName(id);
  if (m_journal.contains(name)) return deleteAgain(record);
  if (isOwnUpload(name, record)) {
    if (!hasItem(id)) m_outcome.deleteAgain.append(record.recordName());
    return skip();
  }
  if (incoming->isLocallyDeleted) {
    removeItem(id);
    return skip();
  }
  if (incoming->isConcealed || CloudMirrorRecordCoding::isPlaceholder(*incoming)) return skip();
  if (incoming->categoryId) incoming->categoryId = localCategory(*incoming->categoryId);
  std::optional<StoredClipboardItem> local = fetchItem(id);
  if (!local) {
    // Deleted here after it was uploaded: the deletion stands.
    if (lastChange(itemEntity(), name) == kChangeDelete) return deleteAgain(record);
    return write(*incoming);
  }
  if (local->isConcealed || local->payloadUnreadable ||
      CloudMirrorRecordCoding::sameValues(*local, *incoming))
    return skip();
  // The newer local change is uploaded by the export.
  if (localIsNewer(itemEntity(), name, std::nullopt, std::nullopt, record)) return skip();
  incoming->objectID = local->objectID;
  write(*incoming);
}

template <class Row>
void CloudStoreMirror::ImportBatch::importById(const CloudRecord& record) {
  const QString entity = QString::fromLatin1(Row::entityName);
  std::optional<Row> incoming = CloudMirrorRecordCoding::rowFromRecord<Row>(record);
  if (!incoming) return skip();
  const QUuid id = *incoming->id;
  const QString name = CloudMirrorRecordCoding::recordName(id);
  if (m_journal.contains(name)) return deleteAgain(record);
  if (isOwnUpload(name, record)) {
    if (!fetchRow<Row>(StoredValueCoding::fromUuid(id)))
      m_outcome.deleteAgain.append(record.recordName());
    return skip();
  }
  if (isTombstone(*incoming)) {
    removeRow<Row>(id);
    return skip();
  }
  if (staysLocal(*incoming)) return skip();
  std::optional<Row> local = fetchRow<Row>(StoredValueCoding::fromUuid(id));
  if (!local) {
    if constexpr (std::is_same_v<Row, StoredCategory>) {
      if (foldsOntoLocalDefault(*incoming, name)) return skip();
    }
    if (deletionHereStands<Row>(entity, name, record)) return deleteAgain(record);
    return write(*incoming);
  }
  if (staysLocal(*local) || local->storedValues() == incoming->storedValues()) return skip();
  // Marked deleted here: it does not come back, and its record goes again.
  if (isTombstone(*local)) return deleteAgain(record);
  if (localIsNewer(entity, name, ownDate(*local), ownDate(*incoming), record)) return skip();
  incoming->objectID = local->objectID;
  write(*incoming);
}

// A row deleted here: the deletion stands. A category alone may be saved again under its id (the
// defaults have fixed ids, and the category manager re-inserts the rows of its list): one saved
// to the cloud after the deletion is a new one and comes in.
template <class Row>
bool CloudStoreMirror::ImportBatch::deletionHereStands(const QString& entity, const QString& name,
                                                       const CloudRecord& record) {
  if (lastChange(entity, name) != kChangeDelete) return false;
  if constexpr (std::is_same_v<Row, StoredCategory>) {
    const QVariant deletedAt =
        read(QStringLiteral("SELECT at FROM history WHERE entity = ? AND row_id = ? ORDER BY "
                            "token DESC LIMIT 1"),
             {entity, name});
    const bool savedAgain = isNumber(deletedAt) && recordEditDate(record).isValid() &&
                            recordEditDate(record) > secondsToDate(deletedAt);
    return !savedAgain;
  }
  return true;
}

void CloudStoreMirror::ImportBatch::previewSeen(const QString& name, const QString& url) {
  m_previewsSeen.insert(name, url);
  m_previewsGone.remove(name);
}

void CloudStoreMirror::ImportBatch::importLinkPreview(const CloudRecord& record) {
  std::optional<StoredLinkPreview> incoming =
      CloudMirrorRecordCoding::rowFromRecord<StoredLinkPreview>(record);
  if (!incoming) return skip();
  const QString url = *incoming->canonicalURL;
  const QString name = CloudMirrorRecordCoding::linkPreviewRecordName(url);
  std::optional<StoredLinkPreview> local = fetchPreview(url);
  if (isOwnUpload(name, record)) {
    if (local)
      previewSeen(name, url);
    else
      m_outcome.deleteAgain.append(record.recordName());
    return skip();
  }
  if (!local) {
    const QVariant deletedAt =
        read(QStringLiteral("SELECT deletedAt FROM mirror_link_previews WHERE name = ?"), {name});
    // Known to the cloud from here but gone: deleted here, the export has yet to say so.
    if (deletedAt.isValid() && !isNumber(deletedAt)) return deleteAgain(record);
    if (isNumber(deletedAt)) {
      // Deleted here: only a preview fetched again after that comes back.
      const QDateTime fetched = incoming->fetchedAt.value_or(record.modificationDate());
      if (!fetched.isValid() || fetched <= secondsToDate(deletedAt)) return deleteAgain(record);
    }
    // Whether the preview image is cached is this machine's own business.
    incoming->hasCachedImage = false;
    m_context.upsert(*incoming);
    previewSeen(name, url);
    ++m_outcome.written;
    return;
  }
  previewSeen(name, url);
  incoming->hasCachedImage = local->hasCachedImage;
  if (local->storedValues() == incoming->storedValues() ||
      localIsNewer(QString::fromLatin1(StoredLinkPreview::entityName), QString::number(local->objectID),
                   local->fetchedAt, incoming->fetchedAt, record))
    return skip();
  incoming->objectID = local->objectID;
  write(*incoming);
}

void CloudStoreMirror::ImportBatch::removeItem(const QUuid& id) {
  const QString name = CloudMirrorRecordCoding::recordName(id);
  if (m_removed.contains(name)) return;
  std::optional<StoredClipboardItem> local = fetchItem(id);
  // Concealed rows never left this machine: nothing in the cloud speaks for them.
  if (!local || local->isConcealed) return;
  // Deleted here and then written here again (an item put back from the trash): the deletion
  // in the cloud is our own, older than the row, and the export uploads the row again.
  if (writtenAgainAfterItsDeletion(itemEntity(), name)) return;
  m_context.remove(*local);
  m_removed.insert(name);
  ++m_outcome.deleted;
}

template <class Row>
void CloudStoreMirror::ImportBatch::removeRow(const QUuid& id) {
  const QString name = CloudMirrorRecordCoding::recordName(id);
  if (m_removed.contains(name)) return;
  std::optional<Row> local = fetchRow<Row>(StoredValueCoding::fromUuid(id));
  if (!local || staysLocal(*local)) return;
  m_context.remove(*local);
  m_removed.insert(name);
  ++m_outcome.deleted;
}

void CloudStoreMirror::ImportBatch::removeLinkPreview(const QString& name) {
  if (m_removed.contains(name)) return;
  const QString url =
      read(QStringLiteral("SELECT canonicalURL FROM mirror_link_previews WHERE name = ?"), {name})
          .toString();
  // Our own deletion coming back through the feed: a preview of that link made here since then
  // is a new one and stays, and so does the mark that keeps older copies out.
  if (isNumber(read(QStringLiteral("SELECT deletedAt FROM mirror_link_previews WHERE name = ?"),
                    {name})))
    return;
  m_previewsGone.insert(name);
  m_previewsSeen.remove(name);
  if (url.isEmpty()) return;
  std::optional<StoredLinkPreview> local = fetchPreview(url);
  if (!local) return;
  m_context.remove(*local);
  m_removed.insert(name);
  ++m_outcome.deleted;
}

// Records saved or deleted elsewhere since they were uploaded from here.
void CloudStoreMirror::ImportBatch::forgetReplacedUploads() {
  if (m_ownUploads.isEmpty()) return;
  QStringList replaced;
  for (const CloudRecord& record : m_changes.changedRecords) {
    const QString name = normalizedName(record.recordName());
    if (m_ownUploads.contains(name) && !isOwnUpload(name, record)) replaced.append(name);
  }
  for (const CloudDeletedRecord& deletion : m_changes.deletedRecords) {
    const QString name = normalizedName(deletion.recordName);
    if (m_ownUploads.contains(name)) replaced.append(name);
  }
  if (replaced.isEmpty()) return;
  SqliteTransaction transaction(m_db);
  SqliteStatement forget =
      m_db.prepare(QStringLiteral("DELETE FROM mirror_uploads WHERE name = ?"));
  for (const QString& name : replaced) {
    forget.bindAll({name});
    forget.run();
    forget.reset();
  }
  transaction.commit();
}

void CloudStoreMirror::ImportBatch::keepCategoryAliases() {
  if (!m_aliasesChanged) return;
  QJsonObject stored;
  for (auto it = m_aliases.cbegin(); it != m_aliases.cend(); ++it)
    stored.insert(it.key(), it.value());
  m_mirror.setMetaValue(QString::fromLatin1(kCategoryAliasesKey),
                        QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
}

void CloudStoreMirror::ImportBatch::keepLinkPreviewMarks() {
  if (m_previewsSeen.isEmpty() && m_previewsGone.isEmpty()) return;
  SqliteTransaction transaction(m_db);
  SqliteStatement seen = m_db.prepare(QStringLiteral(
      "INSERT OR REPLACE INTO mirror_link_previews(name, canonicalURL, deletedAt) VALUES (?, ?, "
      "NULL)"));
  for (auto it = m_previewsSeen.cbegin(); it != m_previewsSeen.cend(); ++it) {
    seen.bindAll({it.key(), it.value()});
    seen.run();
    seen.reset();
  }
  SqliteStatement gone =
      m_db.prepare(QStringLiteral("DELETE FROM mirror_link_previews WHERE name = ?"));
  for (const QString& name : m_previewsGone) {
    gone.bindAll({name});
    gone.run();
    gone.reset();
  }
  transaction.commit();
}

CloudStoreMirror::ImportOutcome CloudStoreMirror::applyChanges(const CloudChanges& changes,
                                                               const QSet<QString>& journal) {
  SqliteDatabase* db = context_->database();
  if (!db) {
    ImportOutcome outcome;
    outcome.ok = false;
    outcome.error = QStringLiteral("The store is not open");
    return outcome;
  }
  return ImportBatch(*this, *db, changes, journal).apply();
}

void CloudStoreMirror::deleteRecordsAgain(const QStringList& names) {
  log(QStringLiteral("deleting ") + QString::number(names.size()) +
      QStringLiteral(" record(s) of items deleted here"));
  database_.modifyRecords({}, names, CloudSavePolicy::AllKeys, [](CloudModifyResult result) {
    if (result.error && result.error->code != CloudError::PartialFailure)
      log(QStringLiteral("deleting again failed: ") + result.error->localizedDescription);
  });
}

// ---- export -----------------------------------------------------------------------------------

std::shared_ptr<CloudStoreMirror::ExportPlan> CloudStoreMirror::planExport() {
  auto plan = std::make_shared<ExportPlan>();
  SqliteDatabase* db = context_ ? context_->database() : nullptr;
  if (!db) return nullptr;
  const qint64 newest =
      db->scalar(QStringLiteral("SELECT coalesce(max(token), 0) FROM history")).toLongLong();
  qint64 after = metaValue(QString::fromLatin1(kExportPositionKey)).toLongLong();
  if (after > newest) after = 0;  // the history of another store file
  plan->newPosition = newest;
  plan->allEntitiesPass =
      metaValue(QString::fromLatin1(kAllEntitiesExportedKey)) != QLatin1String("1");
  plan->positionChanged = newest != after || plan->allEntitiesPass;
  if (!plan->positionChanged) return plan;
  SqliteStatement statement = db->prepare(
      QStringLiteral("SELECT entity, row_id, at FROM history WHERE token > ? AND token <= ? AND "
                     "(author IS NULL OR author != ?) ORDER BY token"));
  if (!statement.isValid() ||
      !statement.bindAll({after, newest, QString::fromLatin1(kImportAuthor)}))
    return nullptr;
  struct Seen {
    QString entity;
    QString rowId;
    QDateTime lastAt;
  };
  QHash<QString, Seen> seen;
  QStringList order;
  for (;;) {
    const SqliteStatement::StepResult result = statement.step();
    if (result == SqliteStatement::StepResult::Done) break;
    if (result == SqliteStatement::StepResult::Error) return nullptr;
    const QString entity = statement.text(0);
    const QString rowId = statement.text(1);
    const QString key = entity + QLatin1Char('\n') + rowId;
    auto found = seen.find(key);
    if (found == seen.end()) {
      found = seen.insert(key, Seen{entity, rowId, {}});
      order.append(key);
    }
    found->lastAt = secondsToDate(statement.value(2));
  }

  QSet<QString> planned;
  const auto addDeletion = [&](const QString& name) {
    if (planned.contains(name)) return;
    planned.insert(name);
    plan->deletions.append(name);
  };
  // A row of the other entities: its record, or the deletion of its record when the row is
  // marked deleted or private.
  const auto addRow = [&](const auto& row, const QDateTime& changedAt) {
    using Row = std::decay_t<decltype(row)>;
    const QString name = CloudMirrorRecordCoding::rowRecordName(row);
    if (isTombstone(row) || staysLocal(row)) {
      addDeletion(name);
      return;
    }
    if (planned.contains(name)) return;
    planned.insert(name);
    ExportPlan::Save save;
    save.name = name;
    save.build = [row](const std::optional<CloudRecord>& base) {
      return CloudMirrorRecordCoding::rowToRecord(row, base);
    };
    save.changedAt = changedAt;
    save.ownDate = ownDate(row);
    if (save.ownDate) save.ownDateField = ownDateField<Row>();
    plan->saves.push_back(std::move(save));
  };
  const auto planById = [&](auto tag, const Seen& entry) {
    using Row = typename decltype(tag)::type;
    const QUuid id = QUuid::fromString(entry.rowId);
    if (id.isNull()) return true;
    QString error;
    std::optional<Row> row = context_->fetchOne<Row>(StoredValueCoding::fromUuid(id), &error);
    if (!error.isEmpty()) return false;
    if (!row) {
      // Gone here. Also when it was made after the last finished export: an export that stopped
      // on a conflict may have uploaded it all the same (deleting a record that is not there
      // costs nothing).
      addDeletion(CloudMirrorRecordCoding::recordName(id));
      return true;
    }
    addRow(*row, entry.lastAt);
    return true;
  };

  bool linkPreviewsChanged = false;
  for (const QString& key : order) {
    const Seen& entry = seen.value(key);
    bool ok = true;
    if (entry.entity == itemEntity()) {
      const QUuid id = QUuid::fromString(entry.rowId);
      if (id.isNull()) continue;
      QString error;
      std::optional<StoredClipboardItem> row =
          context_->fetchOne<StoredClipboardItem>(StoredValueCoding::fromUuid(id), &error);
      if (!error.isEmpty()) return nullptr;
      const QString name = CloudMirrorRecordCoding::recordName(id);
      if (!row) {
        addDeletion(name);
        continue;
      }
      if (row->isConcealed || row->isLocallyDeleted) {
        addDeletion(name);
        continue;
      }
      if (CloudMirrorRecordCoding::isPlaceholder(*row) || row->payloadUnreadable) continue;
      planned.insert(name);
      ExportPlan::Save save;
      save.name = name;
      save.itemId = id;
      const auto sizeOf = [](const std::optional<QByteArray>& bytes) {
        return bytes ? qint64(bytes->size()) : 0;
      };
      save.payloadBytes = sizeOf(row->imageData) + sizeOf(row->rtfData) + sizeOf(row->fileData) +
                          sizeOf(row->rawPasteboardData) + sizeOf(row->sourceAppIconData) +
                          (row->content ? qint64(row->content->size()) * 2 : 0);
      save.changedAt = entry.lastAt;
      plan->saves.push_back(std::move(save));
    } else if (entry.entity == QLatin1String(StoredCategory::entityName)) {
      ok = planById(std::type_identity<StoredCategory>{}, entry);
    } else if (entry.entity == QLatin1String(StoredSnippet::entityName)) {
      ok = planById(std::type_identity<StoredSnippet>{}, entry);
    } else if (entry.entity == QLatin1String(StoredSnippetFolder::entityName)) {
      ok = planById(std::type_identity<StoredSnippetFolder>{}, entry);
    } else if (entry.entity == QLatin1String(StoredLinkPreview::entityName)) {
      // Link previews are named by row number in the history; deletions are found below.
      linkPreviewsChanged = true;
      QString error;
      std::vector<StoredLinkPreview> rows = context_->fetch<StoredLinkPreview>(
          FetchRequest::where(QStringLiteral("pk = ?"), {entry.rowId.toLongLong()}), &error);
      if (!error.isEmpty()) return nullptr;
      if (!rows.empty() && rows.front().canonicalURL && !rows.front().canonicalURL->isEmpty())
        addRow(rows.front(), entry.lastAt);
    }
    if (!ok) return nullptr;
  }

  if (plan->allEntitiesPass) {
    // Rows written before this mirror carried their entity: upload each once (a newer record
    // in the cloud wins as always). Rows whose last change is an import came from the cloud and
    // are there already; uploading them again would give another machine's record a newer date
    // than a deletion made elsewhere meanwhile, and bring it back there.
    SqliteStatement lastChange = db->prepare(
        QStringLiteral("SELECT at, author FROM history WHERE entity = ? AND row_id = ? ORDER BY "
                       "token DESC LIMIT 1"));
    if (!lastChange.isValid()) return nullptr;
    const QString importAuthor = QString::fromLatin1(kImportAuthor);
    const auto addAll = [&](auto tag) {
      using Row = typename decltype(tag)::type;
      QString error;
      const std::vector<Row> rows = context_->fetch<Row>({}, &error);
      if (!error.isEmpty()) return false;
      const QString entity = QString::fromLatin1(Row::entityName);
      for (const Row& row : rows) {
        if constexpr (std::is_same_v<Row, StoredLinkPreview>) {
          if (!row.canonicalURL || row.canonicalURL->isEmpty()) continue;
        } else {
          if (!row.id) continue;
        }
        QString rowId;
        if constexpr (std::is_same_v<Row, StoredLinkPreview>)
          rowId = QString::number(row.objectID);
        else
          rowId = StoredValueCoding::fromUuid(row.id).toString();
        lastChange.reset();
        if (!lastChange.bindAll({entity, rowId})) return false;
        QVariant at;
        const SqliteStatement::StepResult found = lastChange.step();
        if (found == SqliteStatement::StepResult::Error) return false;
        if (found == SqliteStatement::StepResult::Row) {
          if (lastChange.text(1) == importAuthor) continue;
          at = lastChange.value(0);
        }
        addRow(row, secondsToDate(at));
      }
      return true;
    };
    if (!addAll(std::type_identity<StoredCategory>{}) ||
        !addAll(std::type_identity<StoredSnippetFolder>{}) ||
        !addAll(std::type_identity<StoredSnippet>{}) || !addAll(std::type_identity<StoredLinkPreview>{}))
      return nullptr;
  }

  if (linkPreviewsChanged || plan->allEntitiesPass) {
    // The previews present now against those known to have reached the cloud from here.
    QHash<QString, QString> present;
    SqliteStatement rows = db->prepare(
        QStringLiteral("SELECT canonicalURL FROM LinkPreview WHERE canonicalURL IS NOT NULL AND "
                       "canonicalURL != ''"));
    if (!rows.isValid()) return nullptr;
    for (;;) {
      const SqliteStatement::StepResult result = rows.step();
      if (result == SqliteStatement::StepResult::Done) break;
      if (result == SqliteStatement::StepResult::Error) return nullptr;
      const QString url = rows.text(0);
      present.insert(CloudMirrorRecordCoding::linkPreviewRecordName(url), url);
    }
    SqliteStatement known = db->prepare(
        QStringLiteral("SELECT name FROM mirror_link_previews WHERE deletedAt IS NULL"));
    if (!known.isValid()) return nullptr;
    for (;;) {
      const SqliteStatement::StepResult result = known.step();
      if (result == SqliteStatement::StepResult::Done) break;
      if (result == SqliteStatement::StepResult::Error) return nullptr;
      const QString name = known.text(0);
      if (present.contains(name)) continue;
      addDeletion(name);
      plan->linkPreviewDeletions.append(name);
    }
    plan->linkPreviewsPresent = std::move(present);
  }

  if (!plan->saves.empty()) {
    QSet<QString> names;
    for (const ExportPlan::Save& save : plan->saves) names.insert(save.name);
    std::optional<QHash<QString, QString>> tags = uploadedTags(names);
    if (!tags) return nullptr;
    plan->ownTags = std::move(*tags);
  }
  return plan;
}

void CloudStoreMirror::commitExport(const ExportPlan& plan) {
  setMetaValue(QString::fromLatin1(kExportPositionKey), QString::number(plan.newPosition));
  if (plan.allEntitiesPass)
    setMetaValue(QString::fromLatin1(kAllEntitiesExportedKey), QStringLiteral("1"));
  SqliteDatabase* db = context_ ? context_->database() : nullptr;
  if (!db || !plan.linkPreviewsPresent) return;
  SqliteTransaction transaction(*db);
  const double now = double(Clock::shared().now().toMSecsSinceEpoch()) / 1000.0;
  SqliteStatement tombstone =
      db->prepare(QStringLiteral(
          "UPDATE mirror_link_previews SET deletedAt = ?, canonicalURL = NULL WHERE name = ?"));
  for (const QString& name : plan.linkPreviewDeletions) {
    tombstone.bindAll({now, name});
    tombstone.run();
    tombstone.reset();
  }
  SqliteStatement present = db->prepare(QStringLiteral(
      "INSERT OR REPLACE INTO mirror_link_previews(name, canonicalURL, deletedAt) VALUES (?, ?, "
      "NULL)"));
  for (auto it = plan.linkPreviewsPresent->cbegin(); it != plan.linkPreviewsPresent->cend(); ++it) {
    present.bindAll({it.key(), it.value()});
    present.run();
    present.reset();
  }
  if (!transaction.commit()) log(QStringLiteral("keeping the link preview list failed"));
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

void CloudStoreMirror::noteUploads(const QList<CloudRecord>& saved, const QStringList& deleted) {
  SqliteDatabase* db = context_ ? context_->database() : nullptr;
  if (!db) return;
  const QString previewType =
      CloudMirrorRecordCoding::recordType(QString::fromLatin1(StoredLinkPreview::entityName));
  SqliteTransaction transaction(*db);
  SqliteStatement upload = db->prepare(
      QStringLiteral("INSERT OR REPLACE INTO mirror_uploads(name, changeTag) VALUES (?, ?)"));
  // A preview that reached the cloud is known there from now on, also when this export stops
  // on a conflict before its bookkeeping: its deletion here must follow it.
  SqliteStatement preview = db->prepare(QStringLiteral(
      "INSERT OR REPLACE INTO mirror_link_previews(name, canonicalURL, deletedAt) VALUES (?, ?, "
      "NULL)"));
  for (const CloudRecord& record : saved) {
    const QString name = normalizedName(record.recordName());
    if (!record.changeTag().isEmpty()) {
      upload.bindAll({name, record.changeTag()});
      upload.run();
      upload.reset();
    }
    const QString url = record.value(QStringLiteral("CD_canonicalURL")).toString();
    if (record.recordType() == previewType && !url.isEmpty()) {
      preview.bindAll({name, url});
      preview.run();
      preview.reset();
    }
  }
  // A record deleted from here has no uploaded state left to recognise.
  SqliteStatement forget = db->prepare(QStringLiteral("DELETE FROM mirror_uploads WHERE name = ?"));
  for (const QString& name : deleted) {
    forget.bindAll({normalizedName(name)});
    forget.run();
    forget.reset();
  }
  if (!transaction.commit()) log(QStringLiteral("keeping the uploaded records failed"));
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

void CloudStoreMirror::startExport() {
  auto planned = std::make_shared<std::shared_ptr<ExportPlan>>();
  auto error = std::make_shared<QString>();
  onQueueThen(
      [this, planned, error] {
        *planned = planExport();
        if (!*planned) {
          SqliteDatabase* db = context_ ? context_->database() : nullptr;
          *error = db ? db->lastError() : QStringLiteral("The store is not open");
        }
      },
      [this, planned, error] {
        if (!*planned) {
          stopOnUnreadableStore(MirrorEvent::Type::export_, nullptr, *error);
          return;
        }
        exportPlanned(*planned);
      });
}

void CloudStoreMirror::exportPlanned(std::shared_ptr<ExportPlan> plan) {
  if (plan->saves.empty() && plan->deletions.isEmpty()) {
    const auto finish = [this] {
      retryIndex_ = 0;
      finishStep(true, std::nullopt, false);
    };
    if (plan->positionChanged)
      onQueueThen([this, plan] { commitExport(*plan); }, finish);
    else
      finish();
    return;
  }
  auto event = std::make_shared<MirrorEvent>();
  event->type = MirrorEvent::Type::export_;
  event->identifier = QUuid::createUuid();
  event->startDate = Clock::shared().now();
  postEvent(*event);
  exportChunk(plan, 0, event);
}

void CloudStoreMirror::exportChunk(std::shared_ptr<ExportPlan> plan, int offset,
                                   std::shared_ptr<MirrorEvent> event) {
  const int saveCount = int(plan->saves.size());
  const int total = saveCount + int(plan->deletions.size());
  if (offset >= total) {
    finishExport(plan, event, std::nullopt, false);
    return;
  }
  // At most kBatchSize records, and no more item rows than hold kBatchBytes together (one row
  // at least): the rows of a batch are read whole, and a few large pictures go one by one.
  int end = offset;
  qint64 batchBytes = 0;
  while (end < qMin(total, offset + kBatchSize)) {
    const qint64 bytes = end < saveCount ? plan->saves[size_t(end)].payloadBytes : 0;
    if (end > offset && batchBytes + bytes > kBatchBytes) break;
    batchBytes += bytes;
    ++end;
  }
  QStringList names;
  QStringList deletions;
  for (int i = offset; i < end; ++i) {
    if (i < saveCount)
      names.append(plan->saves[size_t(i)].name);
    else
      deletions.append(plan->deletions.at(i - saveCount));
  }
  QPointer<CloudStoreMirror> self(this);
  std::weak_ptr<bool> alive = generation_;
  const auto upload = [self, alive, plan, offset, end, saveCount, deletions, event](
                          QList<CloudRecord> existing, std::optional<CloudError> error) {
    if (!self || alive.expired()) return;
    CloudStoreMirror& mirror = *self;
    if (error && error->code != CloudError::PartialFailure) {
      mirror.finishExport(plan, event, error->localizedDescription, false);
      return;
    }
    QHash<QString, CloudRecord> byName;
    for (const CloudRecord& record : existing)
      byName.insert(normalizedName(record.recordName()), record);
    // The item rows of this batch, read now. A row changed since the plan goes as it is now;
    // one that is gone, concealed or deleted since is left to the next export, which its change
    // is part of.
    struct Rows {
      QHash<QUuid, StoredClipboardItem> items;
      std::optional<QString> unreadable;
    };
    auto rows = std::make_shared<Rows>();
    mirror.onQueueThen(
        [store = &mirror, rows, plan, offset, end, saveCount] {
          for (int i = offset; i < qMin(end, saveCount); ++i) {
            const QUuid& id = plan->saves[size_t(i)].itemId;
            if (id.isNull()) continue;
            QString failure;
            std::optional<StoredClipboardItem> row = store->context_
                                                     ? store->context_->fetchOne<StoredClipboardItem>(
                                                           StoredValueCoding::fromUuid(id), &failure)
                                                     : std::nullopt;
            if (!store->context_ || !failure.isEmpty()) {
              rows->unreadable =
                  store->context_ ? failure : QStringLiteral("The store is not open");
              return;
            }
            if (!row || row->isConcealed || row->isLocallyDeleted || row->payloadUnreadable ||
                CloudMirrorRecordCoding::isPlaceholder(*row))
              continue;
            rows->items.insert(id, std::move(*row));
          }
        },
        [self, alive, rows, plan, offset, end, saveCount, deletions, event, byName] {
          CloudStoreMirror& mirror = *self;
          if (rows->unreadable) {
            mirror.stopOnUnreadableStore(MirrorEvent::Type::export_, event, *rows->unreadable);
            return;
          }
          const QHash<QUuid, StoredClipboardItem>& itemRows = rows->items;
          QList<CloudRecord> records;
          for (int i = offset; i < qMin(end, saveCount); ++i) {
            const ExportPlan::Save& save = plan->saves[size_t(i)];
            const StoredClipboardItem* itemRow = nullptr;
            if (!save.itemId.isNull()) {
              auto found = itemRows.constFind(save.itemId);
              if (found == itemRows.cend()) continue;
              itemRow = &*found;
            }
            std::optional<CloudRecord> server;
            if (byName.contains(save.name)) server = byName.value(save.name);
            // The cloud's record is newer than our change: it wins, the import brings it here.
            // Our own last upload is never newer than a change made here, whatever its date.
            const bool ownUpload = server && !server->changeTag().isEmpty() &&
                                   plan->ownTags.value(save.name) == server->changeTag();
            if (server && !ownUpload &&
                cloudIsNewer(*server, save.ownDate, save.ownDateField, save.changedAt))
              continue;
            CloudRecord record =
                itemRow ? CloudMirrorRecordCoding::toRecord(*itemRow, server) : save.build(server);
            // Which of two edits of the row is the later one is decided by this, not by when each
            // reached the cloud.
            CloudMirrorRecordCoding::setEditedAt(record, save.changedAt);
            records.append(record);
          }
          if (records.isEmpty() && deletions.isEmpty()) {
            mirror.exportChunk(plan, end, event);
            return;
          }
          mirror.database_.modifyRecords(
              records, deletions, CloudSavePolicy::IfServerRecordUnchanged,
              [self, alive, plan, end, event, deletions](CloudModifyResult result) {
                if (!self || alive.expired()) return;
                CloudStoreMirror& mirror = *self;
                bool conflicts = false;
                std::optional<QString> failure;
                for (auto it = result.recordErrors.cbegin(); it != result.recordErrors.cend();
                     ++it) {
                  // Already gone from the cloud: that is what the deletion wanted.
                  if (it->code == CloudError::UnknownItem && deletions.contains(it.key())) continue;
                  if (it->code == CloudError::ServerRecordChanged ||
                      it->code == CloudError::UnknownItem) {
                    conflicts = true;
                  } else if (it->code == CloudError::ServerRejectedRequest ||
                             it->code == CloudError::InvalidArguments) {
                    // This record will never pass as it is: it stays out (until it changes here
                    // again) and the rest of the export goes on.
                    log(QStringLiteral("the cloud refused record ") + it.key() +
                        QStringLiteral(": ") + it->localizedDescription);
                    plan->refused.append(it.key());
                    ++mirror.stats_.refusedRecords;
                    mirror.stats_.lastError = it->localizedDescription;
                  } else {
                    failure = it->localizedDescription;
                  }
                }
                if (result.error && result.error->code != CloudError::PartialFailure)
                  failure = result.error->localizedDescription;
                plan->uploaded += int(result.savedRecords.size());
                plan->deleted += int(result.deletedRecordNames.size());
                const auto next = [self, plan, end, event, failure, conflicts] {
                  if (failure || conflicts) {
                    self->finishExport(plan, event, failure, conflicts);
                    return;
                  }
                  self->exportChunk(plan, end, event);
                };
                if (result.savedRecords.isEmpty() && result.deletedRecordNames.isEmpty()) {
                  next();
                  return;
                }
                mirror.onQueueThen(
                    [store = &mirror, saved = result.savedRecords,
                     gone = result.deletedRecordNames] { store->noteUploads(saved, gone); },
                    next);
              });
        });
  };
  if (names.isEmpty())
    upload({}, std::nullopt);
  else
    database_.fetchRecords(names, upload);
}

void CloudStoreMirror::finishExport(std::shared_ptr<ExportPlan> plan,
                                    std::shared_ptr<MirrorEvent> event,
                                    const std::optional<QString>& error, bool conflicts) {
  stats_.exportedRecords += plan->uploaded;
  stats_.exportedDeletions += plan->deleted;
  const bool ok = !error && !conflicts;
  if (ok) {
    onQueueThen([this, plan] { commitExport(*plan); },
                [this, plan, event] { exportFinished(plan, event, std::nullopt, false); });
    return;
  }
  exportFinished(plan, event, error, conflicts);
}

void CloudStoreMirror::exportFinished(std::shared_ptr<ExportPlan> plan,
                                      std::shared_ptr<MirrorEvent> event,
                                      const std::optional<QString>& error, bool conflicts) {
  const bool ok = !error && !conflicts;
  log(QStringLiteral("exported records=") + QString::number(plan->uploaded) +
      QStringLiteral(" deletions=") + QString::number(plan->deleted) +
      (plan->refused.isEmpty() ? QString()
                               : QStringLiteral(" refused=") + plan->refused.join(QLatin1Char(','))) +
      (conflicts ? QStringLiteral(" conflicts, trying again after an import") : QString()) +
      (error ? QStringLiteral(" error=") + *error : QString()));
  event->endDate = Clock::shared().now();
  event->succeeded = !error;
  if (error) event->error = error;
  postEvent(*event);
  if (conflicts && !error && ++conflictRuns_ <= kMaxConflictRuns) {
    // Someone wrote in between: read their change, then decide again.
    busy_ = false;
    ++stats_.cycles;
    emit cycleFinished();
    requestExport(QStringLiteral("conflict"));
    return;
  }
  if (ok) conflictRuns_ = retryIndex_ = 0;
  finishStep(ok, error.has_value() ? error : std::optional<QString>(QStringLiteral("conflicts")),
             !ok);
}
