/*
 * Keeps the local store and the cloud database in step by running import and export steps one
 * after the other, at most one at a time. Requests set a wanted flag, runNextStep takes an import
 * before an export, and finishStep ends the step and looks for further work. An import applies
 * cloud changes and stores the change token; an export reads the local history after a stored
 * position, uploads or deletes in batches and then moves that position. Scheduling state lives on
 * the main thread, while the store context is used on the mirror's own queue. Callbacks check a
 * generation object that stop() drops, so late answers from an earlier run do nothing.
 */
#include "Managers/CloudStoreMirror.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

#include "Managers/CloudKitDeletionTracker.h"
#include "Managers/CloudMirrorRecordCoding.h"
#include "Managers/CoreDataStack.h"
#include "Managers/ManagedObjectContext.h"
#include "Managers/SyncLogging.h"
#include "Platform/Clock.h"
#include "Platform/Dispatch.h"
#include "Platform/SqliteDatabase.h"
#include "Platform/SqliteStatement.h"

namespace {

// Set by start() and cleared by stop() only if it still points to the stopping mirror, so that a
// mirror started later is not unregistered by an older one going away.
CloudStoreMirror* currentMirror = nullptr;

// Values of the "change" column in the history table. They must match what the writer of that
// table stores. lastChange returns 0 for a row without history, so 0 must not become a kind of
// change.
constexpr int kChangeInsert = 1;
constexpr int kChangeDelete = 3;

void log(const QString& message) { cloudKitConsoleLog(QStringLiteral("[Mirror] ") + message); }

QString itemEntity() { return QString::fromLatin1(CDClipboardItem::entityName); }

// Has no default case, so a compiler can warn when a status is added. CouldNotDetermine and
// unlisted values leave the switch and share the return at the end.
CKAccountStatus toAccountStatus(CloudAccountStatus status) {
  switch (status) {
    case CloudAccountStatus::Available:
      return CKAccountStatus::available;
    case CloudAccountStatus::Restricted:
      return CKAccountStatus::restricted;
    case CloudAccountStatus::NoAccount:
      return CKAccountStatus::noAccount;
    case CloudAccountStatus::TemporarilyUnavailable:
      return CKAccountStatus::temporarilyUnavailable;
    case CloudAccountStatus::CouldNotDetermine:
      break;
  }
  return CKAccountStatus::couldNotDetermine;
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
    CDClipboardItem row;
    QDateTime changedAt;  // the newest local change of the row
  };
  // The highest history token at the time of planning. It is stored as the exported position after
  // the whole plan went through, so an interrupted export is planned again from the old position.
  qint64 newPosition = 0;
  bool positionChanged = false;
  std::vector<Save> saves;
  QStringList deletions;
  int uploaded = 0;
  int deleted = 0;
};

// What one batch did to the store. When ok is false the batch was rolled back and its token must
// not be stored. deleteAgain holds names of records the cloud still has although their items were
// deleted here.
struct CloudStoreMirror::ImportOutcome {
  bool ok = true;
  QString error;
  int written = 0;
  int deleted = 0;
  int skipped = 0;
  QStringList deleteAgain;
};

CloudStoreMirror::CloudStoreMirror(CloudDatabase& database, Options options, QObject* parent)
    : QObject(parent), database_(database), options_(options) {
  // The connection lasts as long as the object, not as long as a run, so a push that arrives
  // before start() or after stop() has to be turned away here.
  connect(&database_, &CloudDatabase::remoteNotificationReceived, this,
          [this](const QVariantMap& payload) {
            if (!running_ || !CloudDatabase::isCloudDatabaseNotification(payload)) return;
            requestImport(QStringLiteral("push"));
          });
}

CloudStoreMirror::~CloudStoreMirror() { stop(); }

CloudStoreMirror* CloudStoreMirror::current() { return currentMirror; }

QString CloudStoreMirror::containerIdentifier() const { return database_.containerIdentifier(); }
QString CloudStoreMirror::defaultZoneName() const { return QStringLiteral("_defaultZone"); }
bool CloudStoreMirror::isRunning() const { return running_; }
// True when no step runs and none is asked for. A retry waiting for its delay does not count as
// work, so an idle mirror may still start a cycle by itself later.
bool CloudStoreMirror::isIdle() const {
  return !setupPending_ && !busy_ && !stepScheduled_ && !importWanted_ && !exportWanted_;
}
CloudStoreMirror::Stats CloudStoreMirror::stats() const { return stats_; }
CKAccountStatus CloudStoreMirror::accountStatus() { return accountStatus_; }

// ---- life -------------------------------------------------------------------------------------

bool CloudStoreMirror::start(CoreDataStack& stack, QString* error) {
  if (running_) stop();
  stack_ = &stack;
  queue_ = std::make_unique<DispatchQueue>(QStringLiteral("CloudStoreMirror.store"));
  context_ = stack.newBackgroundContext(QStringLiteral("CloudStoreMirror"));
  // This author is written into the history with the mirror's own changes. planExport and
  // localChangeTime filter on it; without it imported rows would look like local edits and be
  // uploaded back.
  context_->setTransactionAuthor(QString::fromLatin1(kImportAuthor));
  bool opened = false;
  queue_->sync([&] {
    SqliteDatabase* db = context_->database();
    if (!db) return;
    opened = true;
    // The import asks for the last change of one row; keep that a lookup.
    db->exec(QStringLiteral(
        "CREATE INDEX IF NOT EXISTS history_entity_row ON history(entity, row_id, token)"));
    // Resumes from the token of the last batch that was applied, so a restart does not read the
    // whole zone again.
    changeToken_ = CloudChangeToken::fromData(
        QByteArray::fromBase64(metaValue(QString::fromLatin1(kChangeTokenKey)).toLatin1()));
    // Baseline for the poll in checkLocalChanges. Changes made before this point are covered by
    // the export that the account check requests.
    lastDataVersion_ = db->dataVersion();
  });
  // Undoes the partial setup, so that stop() finds nothing to close and start() can be called
  // again.
  if (!opened) {
    if (error) *error = QStringLiteral("The store is not open");
    queue_.reset();
    context_.reset();
    stack_ = nullptr;
    return false;
  }
  running_ = true;
  // A fresh object for this run. Callbacks hold it weakly; stop() releases it, and because a
  // restart creates another one, answers to requests of the previous run stay expired even though
  // the mirror is running again.
  generation_ = std::make_shared<bool>(true);
  currentMirror = this;
  CloudKitDeletionManager::setSharedDatabase(this);
  log(QStringLiteral("started container=") + database_.containerIdentifier() +
      QStringLiteral(" backend=") + database_.backendName());

  CloudKitContainerEvent setup;
  setup.type = CloudKitContainerEvent::Type::setup;
  setup.identifier = QUuid::createUuid();
  setup.startDate = Clock::shared().now();
  postEvent(setup);
  setupPending_ = true;
  std::weak_ptr<bool> alive = generation_;
  QPointer<CloudStoreMirror> self(this);
  // The setup event was posted once as started; the lambda keeps a copy and posts it again with
  // the same identifier and an end date. Until the answer comes setupPending_ keeps isIdle()
  // false, and accountStatus_ decides whether runNextStep does anything.
  database_.accountStatus(
      [self, alive, setup](CloudAccountStatus status, std::optional<CloudError> failure) mutable {
        if (!self || alive.expired()) return;
        self->setupPending_ = false;
        self->accountStatus_ = toAccountStatus(status);
        setup.endDate = Clock::shared().now();
        setup.succeeded = status == CloudAccountStatus::Available;
        if (!setup.succeeded)
          setup.error = failure ? failure->localizedDescription
                                : QStringLiteral("The cloud account is not available");
        self->postEvent(setup);
        if (!setup.succeeded) {
          log(QStringLiteral("setup failed, no account"));
          return;
        }
        // Asking for an export also asks for an import, so this single request starts the first
        // full cycle.
        self->requestExport(QStringLiteral("start"));
      });

  if (options_.watchLocalChanges) {
    pollTimer_ = new QTimer(this);
    pollTimer_->setInterval(kLocalChangePollMs);
    connect(pollTimer_, &QTimer::timeout, this, &CloudStoreMirror::checkLocalChanges);
    pollTimer_->start();
  }
  return true;
}

// Ends the run and may be called repeatedly. The generation goes first, so blocks and callbacks
// that arrive from here on see an expired run; then the flags are cleared, unsaved changes are
// rolled back and the context is destroyed. The store is last used inside the sync calls, so it
// can be closed once this returns.
void CloudStoreMirror::stop() {
  if (!running_ && !queue_) return;
  running_ = false;
  generation_.reset();
  delete pollTimer_;
  pollTimer_ = nullptr;
  // Cleared by hand because the callbacks that would normally reset these flags now return early.
  // A busy_ left true would block each step of the next run.
  busy_ = stepScheduled_ = importWanted_ = exportWanted_ = retryScheduled_ = setupPending_ = false;
  trailingAnnouncementScheduled_ = false;
  if (queue_) {
    ManagedObjectContext* context = context_.get();
    queue_->sync([&] {
      if (context) context->rollback();
    });
    // The connection is closed on the queue that used it.
    std::unique_ptr<ManagedObjectContext> closing = std::move(context_);
    queue_->sync([&] { closing.reset(); });
    queue_.reset();
  }
  if (currentMirror == this) currentMirror = nullptr;
  CloudKitDeletionManager::setSharedDatabase(nullptr);
  stack_ = nullptr;
}

// ---- scheduling -------------------------------------------------------------------------------

void CloudStoreMirror::requestImport(const QString& reason) {
  if (!running_) return;
  log(QStringLiteral("import requested reason=") + reason);
  // The flag is set even while a step runs; finishStep picks it up. Several requests before the
  // posted block runs share one step, because stepScheduled_ lets just the first one post it.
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

// Starts at most one step. When the account is not available it returns without clearing the
// wanted flags, so the requests stay recorded.
void CloudStoreMirror::runNextStep() {
  if (!running_ || busy_) return;
  if (accountStatus_ != CKAccountStatus::available) return;
  if (importWanted_) {
    // Cleared before the step starts, not after it, so that a request arriving during the step
    // sets it again and leads to another one.
    importWanted_ = false;
    busy_ = true;
    startImport();
    return;
  }
  if (exportWanted_) {
    exportWanted_ = false;
    busy_ = true;
    startExport();
    return;
  }
}

// The common end of a step. busy_ is released before the signal, so a connected slot sees the step
// as over. The slot may also call stop(), which is why running_ is checked again before going on.
// The error is kept only for a failed step.
void CloudStoreMirror::finishStep(bool succeeded, const std::optional<QString>& error, bool retry) {
  busy_ = false;
  ++stats_.cycles;
  if (succeeded) {
    retryIndex_ = 0;
  } else {
    stats_.lastError = error;
    if (retry) scheduleRetry();
  }
  emit cycleFinished();
  if (running_ && (importWanted_ || exportWanted_)) runNextStep();
}

void CloudStoreMirror::scheduleRetry() {
  if (retryScheduled_ || !running_) return;
  // Consecutive failures walk along the delay table and then stay on its last entry. With a table
  // of three delays, failures one to four use indexes 0, 1, 2 and 2. A step that succeeds puts the
  // index back to 0.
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

void CloudStoreMirror::scheduleTrailingAnnouncement() {
  // The history drops a change signal that follows its last reload within its cooldown; an
  // import announced then would stay unseen until the next change. Announce once more after it.
  if (trailingAnnouncementScheduled_) return;
  trailingAnnouncementScheduled_ = true;
  std::weak_ptr<bool> alive = generation_;
  Clock::shared().callAfter(kTrailingAnnouncementMs, this, [this, alive] {
    trailingAnnouncementScheduled_ = false;
    if (alive.expired() || !stack_) return;
    stack_->mirrorDidCommitImport();
  });
}

// Finds changes made to the store by others without being told of them: it compares the database's
// data version with the one last seen. The version is read on the store queue and compared on the
// main thread, where lastDataVersion_ is kept, so two overlapping polls that read the same new
// version cause one export.
void CloudStoreMirror::checkLocalChanges() {
  if (!running_ || !queue_) return;
  QPointer<CloudStoreMirror> self(this);
  std::weak_ptr<bool> alive = generation_;
  // A plain pointer is enough because stop() drops the generation before it destroys the context
  // on this same queue. A poll block that runs afterwards finds the run expired and does not touch
  // the pointer.
  ManagedObjectContext* context = context_.get();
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

// Each event goes out twice: as a signal for direct listeners and as a notification carrying the
// same values as a map, with the stack as its sender.
void CloudStoreMirror::postEvent(const CloudKitContainerEvent& event) {
  emit eventPosted(event);
  NotificationCenter::defaultCenter().post(
      QString::fromLatin1(CloudKitContainerEvent::kEventChangedNotification), stack_,
      {{QString::fromLatin1(CloudKitContainerEvent::kEventUserInfoKey), event.toVariantMap()}});
}

// ---- store metadata (mirror queue) -------------------------------------------------------------

QString CloudStoreMirror::metaValue(const QString& key) {
  // Gives an empty text when the store is closed or the key is missing. For the export position
  // that reads as 0, which means exporting from the beginning of the history.
  SqliteDatabase* db = context_ ? context_->database() : nullptr;
  if (!db) return {};
  return db->scalar(QStringLiteral("SELECT value FROM meta WHERE key = ?"), {key}).toString();
}

// Writes directly through the connection and not through the context's pending changes, so it
// takes no part in context.save() or rollback(). It must run on the store queue.
bool CloudStoreMirror::setMetaValue(const QString& key, const QString& value) {
  SqliteDatabase* db = context_ ? context_->database() : nullptr;
  if (!db) return false;
  SqliteStatement statement =
      db->prepare(QStringLiteral("INSERT OR REPLACE INTO meta(key, value) VALUES (?, ?)"));
  return statement.isValid() && statement.bindAll({key, value}) && statement.run();
}

// ---- import -----------------------------------------------------------------------------------

void CloudStoreMirror::startImport() {
  // Kept aside because the import event is created later, once a batch has changed something, and
  // must still show when the import began.
  importStartedAt_ = Clock::shared().now();
  fetchNextChanges(nullptr);
}

// Reads one batch, applies it, and calls itself with the new token until the cloud has no more.
// The event is shared along this chain: null until a batch changes the store, then the same object
// through to finishImport, so one import gives one start and one finish.
void CloudStoreMirror::fetchNextChanges(std::shared_ptr<CloudKitContainerEvent> event) {
  QPointer<CloudStoreMirror> self(this);
  std::weak_ptr<bool> alive = generation_;
  database_.fetchChanges(
      changeToken_, kBatchSize,
      [self, alive, event](CloudChanges changes, std::optional<CloudError> error) mutable {
        if (!self || alive.expired()) return;
        CloudStoreMirror& mirror = *self;
        if (error) {
          if (error->code == CloudError::ChangeTokenExpired) {
            // Another container, or one that was reset: read it from its beginning and upload
            // everything again (the conflict rule keeps newer cloud records).
            log(QStringLiteral("change token expired, starting over"));
            // Both positions are reset, in memory and in the store. With the export position at 0
            // the next plan goes through the whole history again.
            mirror.changeToken_ = CloudChangeToken();
            mirror.queue_->sync([&] {
              mirror.setMetaValue(QString::fromLatin1(kChangeTokenKey), QString());
              mirror.setMetaValue(QString::fromLatin1(kExportPositionKey), QStringLiteral("0"));
            });
            // Setting the flag is sufficient: this step is still busy, and finishStep will see the
            // flag. The fetch below goes on within the same step.
            mirror.exportWanted_ = true;
            mirror.fetchNextChanges(event);
            return;
          }
          mirror.finishImport(event, false, error->localizedDescription);
          return;
        }
        const bool hasContent =
            !changes.changedRecords.isEmpty() || !changes.deletedRecords.isEmpty();
        ImportOutcome outcome;
        const CloudChangeToken next = changes.token;
        // Rows first, token second, on the same queue. If the program ends between the two, the
        // batch is delivered again, and rows that were already written compare equal and are
        // skipped. Storing the token first would lose the batch.
        mirror.queue_->sync([&] {
          if (hasContent) outcome = mirror.applyChanges(changes);
          if (outcome.ok && !(next == mirror.changeToken_))
            mirror.setMetaValue(QString::fromLatin1(kChangeTokenKey),
                                QString::fromLatin1(next.data().toBase64()));
        });
        // changeToken_ still has its old value here, so the retry asks for the same batch.
        if (!outcome.ok) {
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
          // An import that brought something is reported as an event (a feed of our own uploads
          // is not): start, and the finish that follows.
          if (!event) {
            event = std::make_shared<CloudKitContainerEvent>();
            event->type = CloudKitContainerEvent::Type::import;
            event->identifier = QUuid::createUuid();
            event->startDate = mirror.importStartedAt_;
            mirror.postEvent(*event);
          }
          if (mirror.stack_) mirror.stack_->mirrorDidCommitImport();
          mirror.scheduleTrailingAnnouncement();
        }
        if (!outcome.deleteAgain.isEmpty()) mirror.deleteRecordsAgain(outcome.deleteAgain);
        // The token was advanced above, so this asks for the next batch. The step stays busy until
        // the last one, and no export can start in between.
        if (changes.moreComing) {
          mirror.fetchNextChanges(event);
          return;
        }
        mirror.finishImport(event, true, std::nullopt);
      });
}

// Closes the import step. A successful import that changed nothing has no event and stays silent,
// but a failure is always reported: if there is no event yet, one is created and posted as started
// before it is posted as finished.
void CloudStoreMirror::finishImport(std::shared_ptr<CloudKitContainerEvent> event, bool ok,
                                    const std::optional<QString>& error) {
  if (!ok) log(QStringLiteral("import failed: ") + error.value_or(QString()));
  if (!ok && !event) {
    event = std::make_shared<CloudKitContainerEvent>();
    event->type = CloudKitContainerEvent::Type::import;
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

// Applies one batch on the store queue. Each record is weighed against local deletions,
// concealment and the newest local change; rows that pass are collected in the context and saved
// together at the end, so the batch lands completely or not at all.
CloudStoreMirror::ImportOutcome CloudStoreMirror::applyChanges(const CloudChanges& changes) {
  ImportOutcome outcome;
  ManagedObjectContext& context = *context_;
  SqliteDatabase* db = context.database();
  if (!db) {
    outcome.ok = false;
    outcome.error = QStringLiteral("The store is not open");
    return outcome;
  }
  // Names of items deleted here, in normalized form. An entry can carry a record name and a
  // separate local UUID, and a cloud record may match either one.
  QSet<QString> journal;
  CloudKitDeletionTracker& tracker =
      options_.deletionTracker ? *options_.deletionTracker : CloudKitDeletionTracker::shared();
  for (const CloudKitDeletionTracker::Entry& entry : tracker.entries()) {
    journal.insert(normalizedName(entry.recordName));
    if (entry.localUUID) journal.insert(normalizedName(*entry.localUUID));
  }
  const QString entity = itemEntity();
  const QString importAuthor = QString::fromLatin1(kImportAuthor);
  // The last history change of a row here (0: none) and the time of its newest local change.
  const auto lastChange = [&](const QString& rowId) {
    return int(db->scalar(QStringLiteral("SELECT change FROM history WHERE entity = ? AND "
                                         "row_id = ? ORDER BY token DESC LIMIT 1"),
                          {entity, rowId})
                   .toLongLong());
  };
  // Time of the newest change not made by the importer. The column holds seconds with a fraction,
  // so 12.5 becomes 12500 ms. Changes without an author count as local; the query names NULL
  // separately because a comparison with NULL is never true in SQL.
  const auto localChangeTime = [&](const QString& rowId) -> std::optional<QDateTime> {
    const QVariant at =
        db->scalar(QStringLiteral("SELECT max(at) FROM history WHERE entity = ? AND row_id = ? AND "
                                  "(author IS NULL OR author != ?)"),
                   {entity, rowId, importAuthor});
    // max() over no rows still returns one row holding NULL, so a row without local changes has to
    // be recognised here.
    if (!at.isValid() || at.isNull()) return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(at.toDouble() * 1000.0), Qt::UTC);
  };
  QSet<QString> removed;
  // Removes the local row at most once per batch. The removal is pending until the save, and a
  // tombstone record and a deletion for the same item can come together, so the set keeps it from
  // being counted twice.
  const auto removeLocal = [&](const QUuid& id) {
    const QString name = CloudMirrorRecordCoding::recordName(id);
    if (removed.contains(name)) return;
    std::optional<CDClipboardItem> local = context.clipboardItem(id);
    // Concealed rows never left this machine: nothing in the cloud speaks for them.
    if (!local || local->isConcealed) return;
    context.remove(*local);
    removed.insert(name);
    ++outcome.deleted;
  };

  for (const CloudRecord& record : changes.changedRecords) {
    if (record.recordType() != QLatin1String(CloudMirrorRecordCoding::kRecordType)) continue;
    std::optional<CDClipboardItem> incoming = CloudMirrorRecordCoding::fromRecord(record);
    if (!incoming) {
      ++outcome.skipped;
      continue;
    }
    const QUuid id = *incoming->id;
    const QString name = CloudMirrorRecordCoding::recordName(id);
    // Comes before the other checks: a recorded deletion outweighs whatever the record contains.
    // The record's own name is passed on, not the normalized one, because the deletion has to
    // address the record as the cloud knows it.
    if (journal.contains(name)) {
      outcome.deleteAgain.append(record.recordName());
      ++outcome.skipped;
      continue;
    }
    // A tombstone in the cloud removes the row here. It counts as skipped because no row is
    // written; removeLocal counts the deletion itself if there was something to delete.
    if (incoming->isLocallyDeleted) {
      removeLocal(id);
      ++outcome.skipped;
      continue;
    }
    if (incoming->isConcealed || CloudMirrorRecordCoding::isPlaceholder(*incoming)) {
      ++outcome.skipped;
      continue;
    }
    std::optional<CDClipboardItem> local = context.clipboardItem(id);
    if (!local) {
      if (lastChange(name) == kChangeDelete) {
        // Deleted here after it was uploaded: the deletion stands.
        outcome.deleteAgain.append(record.recordName());
        ++outcome.skipped;
        continue;
      }
      context.upsert(*incoming);
      ++outcome.written;
      continue;
    }
    // Keeps three kinds of rows as they are: concealed ones, ones whose payload could not be read,
    // and ones that already match. The last is what the mirror meets when its own uploads come
    // back in the change feed; without it they would be written again and announced as an import.
    if (local->isConcealed || local->payloadUnreadable ||
        CloudMirrorRecordCoding::sameValues(*local, *incoming)) {
      ++outcome.skipped;
      continue;
    }
    // The later change wins. A local edit at 10:05 stands against a record modified at 10:03,
    // while with equal times, without a local change or with an undated record the cloud's version
    // is written. exportChunk applies the opposite test to the server's date, and the two belong
    // together.
    const std::optional<QDateTime> localAt = localChangeTime(name);
    if (localAt && record.modificationDate().isValid() && *localAt > record.modificationDate()) {
      ++outcome.skipped;  // the newer local change is uploaded by the export
      continue;
    }
    // The record does not carry the store's object identity, so it is taken over from the row that
    // the values are meant for.
    incoming->objectID = local->objectID;
    context.upsert(*incoming);
    ++outcome.written;
  }
  // An empty record type is accepted, since a deletion may come without one. Names that are not
  // UUIDs cannot belong to a row and are passed over.
  for (const CloudDeletedRecord& deletion : changes.deletedRecords) {
    if (!deletion.recordType.isEmpty() &&
        deletion.recordType != QLatin1String(CloudMirrorRecordCoding::kRecordType))
      continue;
    const QUuid id = QUuid::fromString(deletion.recordName);
    if (!id.isNull()) removeLocal(id);
  }
  if (context.hasChanges()) {
    QString error;
    // After a failed save the pending changes are dropped, so they cannot slip into a later save.
    // The counts go back to 0 because nothing was written, and the caller leaves the token where
    // it was.
    if (!context.save(&error)) {
      context.rollback();
      outcome.ok = false;
      outcome.error = error;
      outcome.written = outcome.deleted = 0;
    }
  }
  return outcome;
}

// Runs beside the import step: nothing waits for the answer, and neither busy_ nor the retry delay
// is involved. The callback touches no member, so it needs no check of the run. Failures of single
// records are not logged.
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
  // Condenses the history since the last export into rows to upload and names to delete. Returns
  // null when the history or a row cannot be read, which the caller treats as a failed step. Must
  // run on the store queue.
  auto plan = std::make_shared<ExportPlan>();
  SqliteDatabase* db = context_ ? context_->database() : nullptr;
  if (!db) return nullptr;
  // Fixes the upper end of the range. A change written while the export is running gets a higher
  // token and falls to the next plan, instead of being passed over when the position is stored.
  const qint64 newest =
      db->scalar(QStringLiteral("SELECT coalesce(max(token), 0) FROM history")).toLongLong();
  qint64 after = metaValue(QString::fromLatin1(kExportPositionKey)).toLongLong();
  // For example, a stored position of 500 with a newest token of 40 cannot belong to this history,
  // so reading starts at 0.
  if (after > newest) after = 0;  // the history of another store file
  plan->newPosition = newest;
  plan->positionChanged = newest != after;
  if (!plan->positionChanged) return plan;
  SqliteStatement statement = db->prepare(QStringLiteral(
      "SELECT row_id, change, at FROM history WHERE entity = ? AND token > ? AND token <= ? AND "
      "(author IS NULL OR author != ?) ORDER BY token"));
  if (!statement.isValid() ||
      !statement.bindAll({itemEntity(), after, newest, QString::fromLatin1(kImportAuthor)}))
    return nullptr;
  // One entry per row, however often it changed: the first change in the range and the time of the
  // last. A row with insert, update and delete since the last export keeps firstChange 1 and is
  // gone from the store, so the cloud needs no deletion. If the range begins with an update, the
  // record may be in the cloud and its deletion is sent.
  struct Seen {
    int firstChange = 0;
    QDateTime lastAt;
  };
  QHash<QString, Seen> seen;
  // QHash has no useful order, so the rows are listed separately in the order of their first
  // change.
  QStringList order;
  for (;;) {
    const SqliteStatement::StepResult result = statement.step();
    if (result == SqliteStatement::StepResult::Done) break;
    // Giving up is necessary here. A plan from half the history would still carry the newest
    // token, and storing that would skip the unread changes for good.
    if (result == SqliteStatement::StepResult::Error) return nullptr;
    const QString rowId = statement.text(0);
    auto found = seen.find(rowId);
    if (found == seen.end()) {
      found = seen.insert(rowId, Seen{int(statement.int64(1)), {}});
      order.append(rowId);
    }
    found->lastAt =
        QDateTime::fromMSecsSinceEpoch(qint64(statement.value(2).toDouble() * 1000.0), Qt::UTC);
  }
  for (const QString& rowId : order) {
    const QUuid id = QUuid::fromString(rowId);
    if (id.isNull()) continue;
    const Seen& entry = seen.value(rowId);
    QString error;
    // The history only says which rows changed; the values come from the row as it is now, so
    // intermediate states are not uploaded.
    std::optional<CDClipboardItem> row =
        context_->fetchOne<CDClipboardItem>(CDValueCoding::fromUuid(id), &error);
    // A failed read must be told apart from a missing row. Taken as missing, it would put the
    // record on the deletion list and remove intact data from the cloud.
    if (!error.isEmpty()) return nullptr;
    const QString name = CloudMirrorRecordCoding::recordName(id);
    if (!row) {
      // Created and removed since the last export: it never reached the cloud.
      if (entry.firstChange != kChangeInsert) plan->deletions.append(name);
      continue;
    }
    // The row may have been uploaded before it was concealed or marked, so its record is deleted.
    // If there was none, the cloud's UnknownItem answer is accepted in exportChunk.
    if (row->isConcealed || row->isLocallyDeleted) {
      plan->deletions.append(name);
      continue;
    }
    // Neither uploaded nor deleted: an unreadable payload must not replace a good copy in the
    // cloud.
    if (CloudMirrorRecordCoding::isPlaceholder(*row) || row->payloadUnreadable) continue;
    plan->saves.push_back({std::move(*row), entry.lastAt});
  }
  return plan;
}

void CloudStoreMirror::startExport() {
  std::shared_ptr<ExportPlan> plan;
  queue_->sync([&] { plan = planExport(); });
  if (!plan) {
    log(QStringLiteral("export failed: the history could not be read"));
    finishStep(false, QStringLiteral("The history could not be read"), true);
    return;
  }
  // The range can hold nothing to send, for instance only the importer's own changes. The position
  // still moves, so that these entries are not read again, and no event is posted.
  if (plan->saves.empty() && plan->deletions.isEmpty()) {
    if (plan->positionChanged)
      queue_->sync([&] {
        setMetaValue(QString::fromLatin1(kExportPositionKey), QString::number(plan->newPosition));
      });
    finishStep(true, std::nullopt, false);
    return;
  }
  auto event = std::make_shared<CloudKitContainerEvent>();
  event->type = CloudKitContainerEvent::Type::export_;
  event->identifier = QUuid::createUuid();
  event->startDate = Clock::shared().now();
  postEvent(*event);
  exportChunk(plan, 0, event);
}

// Handles one batch and calls itself for the next. Offsets run over the saves followed by the
// deletions as if they were one list: with 3 saves and 2 deletions, index 3 is the first deletion.
// A batch first fetches the server's records, then modifies them, and the step stays busy
// throughout.
void CloudStoreMirror::exportChunk(std::shared_ptr<ExportPlan> plan, int offset,
                                   std::shared_ptr<CloudKitContainerEvent> event) {
  const int saveCount = int(plan->saves.size());
  const int total = saveCount + int(plan->deletions.size());
  if (offset >= total) {
    finishExport(plan, event, std::nullopt, false);
    return;
  }
  const int end = qMin(total, offset + kBatchSize);
  QStringList names;
  QStringList deletions;
  for (int i = offset; i < end; ++i) {
    if (i < saveCount)
      names.append(CloudMirrorRecordCoding::recordName(*plan->saves[size_t(i)].row.id));
    else
      deletions.append(plan->deletions.at(i - saveCount));
  }
  QPointer<CloudStoreMirror> self(this);
  std::weak_ptr<bool> alive = generation_;
  // Continues the batch with the records the cloud has. A partial failure is accepted, since names
  // that were never uploaded cannot be found; they are missing from the map and lead to new
  // records.
  const auto upload = [self, alive, plan, offset, end, saveCount, deletions, event](
                          QList<CloudRecord> existing, std::optional<CloudError> error) {
    if (!self || alive.expired()) return;
    CloudStoreMirror& mirror = *self;
    if (error && error->code != CloudError::PartialFailure) {
      mirror.finishExport(plan, event, error->localizedDescription, false);
      return;
    }
    // Keyed by the normalized name, so that a record whose name is written in upper case is still
    // found for its row.
    QHash<QString, CloudRecord> byName;
    for (const CloudRecord& record : existing)
      byName.insert(normalizedName(record.recordName()), record);
    QList<CloudRecord> records;
    for (int i = offset; i < qMin(end, saveCount); ++i) {
      const ExportPlan::Save& save = plan->saves[size_t(i)];
      const QString name = CloudMirrorRecordCoding::recordName(*save.row.id);
      std::optional<CloudRecord> server;
      if (byName.contains(name)) server = byName.value(name);
      // The cloud's record is newer than our change: it wins, the import brings it here.
      if (server && server->modificationDate().isValid() &&
          server->modificationDate() > save.changedAt)
        continue;
      records.append(CloudMirrorRecordCoding::toRecord(save.row, server));
    }
    // The cloud's version may have won for each row of this batch. Then there is nothing to send
    // and the next batch follows at once.
    if (records.isEmpty() && deletions.isEmpty()) {
      mirror.exportChunk(plan, end, event);
      return;
    }
    // The server refuses a record that was changed after the fetch above. That closes the gap
    // between reading the server's date and saving, and such refusals come back as conflicts.
    mirror.database_.modifyRecords(
        records, deletions, CloudSavePolicy::IfServerRecordUnchanged,
        [self, alive, plan, end, event, deletions](CloudModifyResult result) {
          if (!self || alive.expired()) return;
          CloudStoreMirror& mirror = *self;
          bool conflicts = false;
          std::optional<QString> failure;
          for (auto it = result.recordErrors.cbegin(); it != result.recordErrors.cend(); ++it) {
            // Already gone from the cloud: that is what the deletion wanted.
            if (it->code == CloudError::UnknownItem && deletions.contains(it.key())) continue;
            // An unknown item that was not meant to be deleted is a record that vanished between
            // fetch and save. Like a changed record, it calls for a new import and a new decision,
            // not for an error.
            if (it->code == CloudError::ServerRecordChanged || it->code == CloudError::UnknownItem)
              conflicts = true;
            else
              failure = it->localizedDescription;
          }
          if (result.error && result.error->code != CloudError::PartialFailure)
            failure = result.error->localizedDescription;
          // Counted before the failure check, because part of a batch may have gone through even
          // when other records were refused.
          plan->uploaded += int(result.savedRecords.size());
          plan->deleted += int(result.deletedRecordNames.size());
          // Leaves the remaining batches unsent. The position is not stored in this case, so the
          // next plan covers the whole range again, including what was already sent.
          if (failure || conflicts) {
            mirror.finishExport(plan, event, failure, conflicts);
            return;
          }
          mirror.exportChunk(plan, end, event);
        });
  };
  // Deletions need no server record, so a batch without saves goes straight to the modification.
  if (names.isEmpty())
    upload({}, std::nullopt);
  else
    database_.fetchRecords(names, upload);
}

void CloudStoreMirror::finishExport(std::shared_ptr<ExportPlan> plan,
                                    std::shared_ptr<CloudKitContainerEvent> event,
                                    const std::optional<QString>& error, bool conflicts) {
  stats_.exportedRecords += plan->uploaded;
  stats_.exportedDeletions += plan->deleted;
  const bool ok = !error && !conflicts;
  // Moves the position only when all batches went through without error or conflict; otherwise
  // unsent changes would be left behind.
  if (ok) {
    queue_->sync([&] {
      setMetaValue(QString::fromLatin1(kExportPositionKey), QString::number(plan->newPosition));
    });
  }
  log(QStringLiteral("exported records=") + QString::number(plan->uploaded) +
      QStringLiteral(" deletions=") + QString::number(plan->deleted) +
      (conflicts ? QStringLiteral(" conflicts, trying again after an import") : QString()) +
      (error ? QStringLiteral(" error=") + *error : QString()));
  event->endDate = Clock::shared().now();
  // A conflict alone is not reported as a failed event, because the export is going to be
  // repeated.
  event->succeeded = !error;
  if (error) event->error = error;
  postEvent(*event);
  // Conflicts without an error start over at once, up to kMaxConflictRuns times in a row. With a
  // limit of 3, the fourth goes to finishStep and waits for the retry delay, so two devices
  // writing constantly do not keep the mirror in a tight loop. This branch does finishStep's
  // bookkeeping itself, to leave the retry index and the last error alone.
  if (conflicts && !error && ++conflictRuns_ <= kMaxConflictRuns) {
    // Someone wrote in between: read their change, then decide again.
    busy_ = false;
    ++stats_.cycles;
    emit cycleFinished();
    requestExport(QStringLiteral("conflict"));
    return;
  }
  // Reset by a complete export and not by a failed one, so a run of conflicts is counted across
  // errors in between.
  if (ok) conflictRuns_ = 0;
  // The text "conflicts" is passed even on success, where finishStep ignores it.
  finishStep(ok, error.has_value() ? error : std::optional<QString>(QStringLiteral("conflicts")),
             !ok);
}
