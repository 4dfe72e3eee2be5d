// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/CloudMirrorImport.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <functional>
#include <type_traits>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Base/SqliteTransaction.h"
#include "Base/UserDefaults.h"
#include "Categories/CategoryManager.h"
#include "Store/HistoryStore.h"
#include "Store/ItemErasure.h"
#include "Store/StoreConnection.h"
#include "Sync/CloudMirrorRecordCoding.h"
#include "Sync/CloudMirrorRows.h"
#include "Sync/CloudStoreMirror.h"
#include "Sync/SyncDeletionTracker.h"

using namespace CloudMirrorRows;

struct CloudMirrorImport::ImportOutcome {
  bool ok = true;
  // The store could not be read: nothing of the batch was applied, and the mirror stops.
  bool storeUnreadable = false;
  QString error;
  int written = 0;
  int deleted = 0;
  int skipped = 0;
  QStringList deleteAgain;
};

CloudMirrorImport::CloudMirrorImport(CloudStoreMirror& mirror) : mirror_(mirror) {}

CloudMirrorImport::~CloudMirrorImport() = default;

void CloudMirrorImport::readPositions() {
  changeToken_ = CloudChangeToken::fromData(QByteArray::fromBase64(
      mirror_.metaValue(QString::fromLatin1(CloudStoreMirror::kChangeTokenKey)).toLatin1()));
  // A reading of the whole cloud that did not finish: it starts again from the beginning.
  const QJsonObject resync =
      QJsonDocument::fromJson(
          mirror_.metaValue(QString::fromLatin1(CloudStoreMirror::kResyncKey)).toUtf8())
          .object();
  resync_.reset();
  if (!resync.isEmpty()) {
    resync_ = Resync{resync.value(QStringLiteral("container")).toString(),
                     qint64(resync.value(QStringLiteral("position")).toDouble()),
                     {}};
    changeToken_ = CloudChangeToken();
  }
}

void CloudMirrorImport::startImport() {
  importStartedAt_ = Clock::shared().now();
  fetchNextChanges(nullptr);
}

void CloudMirrorImport::fetchNextChanges(std::shared_ptr<MirrorEvent> event) {
  QPointer<CloudStoreMirror> self(&mirror_);
  CloudMirrorImport* part = this;
  std::weak_ptr<bool> alive = mirror_.generation_;
  mirror_.database_.fetchChanges(
      changeToken_, CloudStoreMirror::kBatchSize,
      [self, part, alive, event](CloudChanges changes, std::optional<CloudError> error) mutable {
        if (!self || alive.expired()) return;
        CloudStoreMirror& mirror = *self;
        if (error) {
          if (error->code == CloudError::ChangeTokenExpired) {
            // Another container, one that was reset, or deletions pruned while this store was
            // away: read it from its beginning and upload again what changed here (the
            // conflict rule keeps newer cloud records).
            log(QStringLiteral("change token expired, starting over"));
            part->startResync(part->changeToken_);
            mirror.exportWanted_ = true;
            part->fetchNextChanges(event);
            return;
          }
          part->finishImport(event, false, error->localizedDescription);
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
        const CloudChangeToken known = part->changeToken_;
        const QSet<QString> journal = part->deletionJournal();
        mirror.onQueueThen(
            [store = &mirror, part, applied, next, known, journal, hasContent] {
              CloudStoreMirror& mirror = *store;
              const CloudChanges& changes = applied->changes;
              ImportOutcome& outcome = applied->outcome;
              if (hasContent) outcome = part->applyChanges(changes, journal);
              if (!outcome.ok) return;
              if (part->resync_) {
                // The position is kept only once the whole cloud was read: a reading cut short
                // starts again from the beginning.
                for (const CloudRecord& record : changes.changedRecords)
                  part->resync_->listed.insert(normalizedName(record.recordName()));
                if (changes.moreComing) return;
                QString container;
                qint64 position = 0;
                SqliteDatabase* db = mirror.context_->database();
                if (next.parse(&container, &position) &&
                    container == part->resync_->containerUuid) {
                  const std::optional<QStringList> gone =
                      part->rowsDeletedElsewhere(*part->resync_);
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
                    const ImportOutcome removed = part->applyChanges(deletions, journal);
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
                mirror.setMetaValue(QString::fromLatin1(CloudStoreMirror::kResyncKey), QString());
                part->resync_.reset();
              }
              if (!(next == known))
                mirror.setMetaValue(QString::fromLatin1(CloudStoreMirror::kChangeTokenKey),
                                    QString::fromLatin1(next.data().toBase64()));
            },
            [self, part, applied, next, given = event] {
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
                  part->finishImport(event, false, outcome.error);
                return;
              }
              part->changeToken_ = next;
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
                  event->startDate = part->importStartedAt_;
                  mirror.postEvent(*event);
                }
                if (mirror.stack_) mirror.stack_->mirrorDidCommitImport();
              }
              if (!outcome.deleteAgain.isEmpty()) part->deleteRecordsAgain(outcome.deleteAgain);
              if (changes.moreComing) {
                part->fetchNextChanges(event);
                return;
              }
              part->finishImport(event, true, std::nullopt);
            });
      });
}

void CloudMirrorImport::startResync(CloudChangeToken expired) {
  changeToken_ = CloudChangeToken();
  mirror_.queue_->sync([&] {
    QString container;
    qint64 position = 0;
    // A reading already under way keeps what it was started with.
    if (!resync_ && expired.parse(&container, &position)) {
      resync_ = Resync{
          container,
          mirror_.metaValue(QString::fromLatin1(CloudStoreMirror::kExportPositionKey)).toLongLong(),
          {}};
      QJsonObject stored;
      stored.insert(QStringLiteral("container"), resync_->containerUuid);
      stored.insert(QStringLiteral("position"), double(resync_->exportPosition));
      mirror_.setMetaValue(QString::fromLatin1(CloudStoreMirror::kResyncKey),
                           QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
    } else if (resync_) {
      resync_->listed.clear();
    } else if (SqliteDatabase* db = mirror_.context_->database()) {
      db->exec(QStringLiteral("DELETE FROM mirror_uploads"));
    }
    mirror_.setMetaValue(QString::fromLatin1(CloudStoreMirror::kChangeTokenKey), QString());
    mirror_.setMetaValue(QString::fromLatin1(CloudStoreMirror::kExportPositionKey),
                         QStringLiteral("0"));
    mirror_.setMetaValue(QString::fromLatin1(CloudStoreMirror::kAllEntitiesExportedKey), QString());
  });
}

std::optional<QStringList> CloudMirrorImport::rowsDeletedElsewhere(const Resync& resync) {
  SqliteDatabase* db = mirror_.context_ ? mirror_.context_->database() : nullptr;
  if (!db) return std::nullopt;
  const QString importAuthor = QString::fromLatin1(CloudStoreMirror::kImportAuthor);
  // The rows known to have been in the cloud: uploaded from here, or written by an import.
  QSet<QString> candidates;
  SqliteStatement uploads = db->prepare(QStringLiteral("SELECT name FROM mirror_uploads"));
  SqliteStatement imported = db->prepare(QStringLiteral(
      "SELECT DISTINCT row_id FROM history WHERE author = ? AND entity IN (?, ?, ?, ?)"));
  if (!uploads.isValid() || !imported.isValid() ||
      !imported.bindAll({importAuthor, itemEntity(),
                         QString::fromLatin1(StoredCategory::entityName),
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
  SqliteStatement known = db->prepare(QStringLiteral(
      "SELECT name, canonicalURL FROM mirror_link_previews WHERE deletedAt IS NULL"));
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
          mirror_.context_->fetchOne<StoredLinkPreview>(previews.value(name), &error);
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

void CloudMirrorImport::finishImport(std::shared_ptr<MirrorEvent> event, bool ok,
                                     const std::optional<QString>& error) {
  if (!ok) log(QStringLiteral("import failed: ") + error.value_or(QString()));
  if (!ok && !event) {
    event = std::make_shared<MirrorEvent>();
    event->type = MirrorEvent::Type::import;
    event->identifier = QUuid::createUuid();
    event->startDate = importStartedAt_;
    mirror_.postEvent(*event);
  }
  if (event) {
    event->endDate = Clock::shared().now();
    event->succeeded = ok;
    if (!ok) event->error = error;
    mirror_.postEvent(*event);
  }
  mirror_.finishStep(ok, error, !ok);
}

// One batch of the cloud's changes written into the store, on the mirror queue, in the context's
// transaction: what the batch needs to know of the store (the deletion journal, this store's
// uploads, the folded default categories), the rules that admit or refuse each record, and the
// bookkeeping that follows a saved batch. A read that fails is never taken for a missing row
// (that would delete the cloud's record of an item this store holds): the first failure voids
// the whole batch.
class CloudMirrorImport::ImportBatch {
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
  StoreConnection& m_context;
  SqliteDatabase& m_db;
  const CloudChanges& m_changes;
  const QString m_importAuthor = QString::fromLatin1(CloudStoreMirror::kImportAuthor);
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

CloudMirrorImport::ImportBatch::ImportBatch(CloudStoreMirror& mirror, SqliteDatabase& db,
                                            const CloudChanges& changes,
                                            const QSet<QString>& journal)
    : m_mirror(mirror), m_context(*mirror.context_), m_db(db), m_changes(changes) {
  m_journal = journal;
}

CloudMirrorImport::ImportOutcome CloudMirrorImport::ImportBatch::apply() {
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

void CloudMirrorImport::ImportBatch::failedRead(const QString& error) {
  if (!m_readError) m_readError = error.isEmpty() ? QStringLiteral("unknown error") : error;
}

QVariant CloudMirrorImport::ImportBatch::read(const QString& sql, const QVariantList& arguments) {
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
std::optional<Row> CloudMirrorImport::ImportBatch::fetchRow(const QVariant& identity) {
  QString error;
  std::optional<Row> row = m_context.fetchOne<Row>(identity, &error);
  if (!error.isEmpty()) failedRead(error);
  return row;
}

std::optional<StoredClipboardItem> CloudMirrorImport::ImportBatch::fetchItem(const QUuid& id) {
  return fetchRow<StoredClipboardItem>(StoredValueCoding::fromUuid(id));
}

bool CloudMirrorImport::ImportBatch::hasItem(const QUuid& id) {
  // The row itself is read (a count could answer from the index alone and miss a table that
  // cannot be read), but not its bytes.
  QString error;
  const bool found = m_context.clipboardItemWithoutBytes(id, &error).has_value();
  if (!error.isEmpty()) failedRead(error);
  return found;
}

std::optional<StoredLinkPreview> CloudMirrorImport::ImportBatch::fetchPreview(const QString& url) {
  return fetchRow<StoredLinkPreview>(url);
}

QSet<QString> CloudMirrorImport::deletionJournal() const {
  const SyncDeletionTracker& tracker = mirror_.options_.deletionTracker
                                           ? *mirror_.options_.deletionTracker
                                           : SyncDeletionTracker::shared();
  QSet<QString> journal;
  for (const SyncDeletionTracker::Entry& entry : tracker.entries()) {
    journal.insert(normalizedName(entry.recordName));
    if (entry.localUUID) journal.insert(normalizedName(*entry.localUUID));
  }
  return journal;
}

void CloudMirrorImport::ImportBatch::readOwnUploads() {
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
bool CloudMirrorImport::ImportBatch::isOwnUpload(const QString& name,
                                                 const CloudRecord& record) const {
  const auto found = m_ownUploads.constFind(name);
  return found != m_ownUploads.cend() && !record.changeTag().isEmpty() &&
         *found == record.changeTag();
}

// The last history change of a row here (0: none).
int CloudMirrorImport::ImportBatch::lastChange(const QString& entity, const QString& rowId) {
  return int(read(QStringLiteral("SELECT change FROM history WHERE entity = ? AND row_id = ? "
                                 "ORDER BY token DESC LIMIT 1"),
                  {entity, rowId})
                 .toLongLong());
}

// Whether a row was deleted here and written here again after that, the new write not exported
// yet (neither change by an import).
bool CloudMirrorImport::ImportBatch::writtenAgainAfterItsDeletion(const QString& entity,
                                                                  const QString& rowId) {
  const qint64 exported =
      m_mirror.metaValue(QString::fromLatin1(CloudStoreMirror::kExportPositionKey)).toLongLong();
  return read(
             QStringLiteral("SELECT count(*) FROM history AS later WHERE later.entity = ?1 AND "
                            "later.row_id = ?2 AND later.change != ?3 AND later.token > ?5 AND "
                            "(later.author IS NULL OR later.author != ?4) AND later.token > "
                            "(SELECT max(token) FROM history WHERE entity = ?1 AND row_id = ?2 AND "
                            "change = ?3 AND (author IS NULL OR author != ?4))"),
             {entity, rowId, kChangeDelete, m_importAuthor, exported})
             .toLongLong() > 0;
}

// The time of the newest local change of a row.
std::optional<QDateTime> CloudMirrorImport::ImportBatch::localChangeTime(const QString& entity,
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
bool CloudMirrorImport::ImportBatch::localIsNewer(const QString& entity, const QString& rowId,
                                                  const std::optional<QDateTime>& localDate,
                                                  const std::optional<QDateTime>& incomingDate,
                                                  const CloudRecord& record) {
  if (localDate && incomingDate) return *localDate > *incomingDate;
  const std::optional<QDateTime> localAt = localChangeTime(entity, rowId);
  const QDateTime theirs = recordEditDate(record);
  return localAt && theirs.isValid() && *localAt > theirs;
}

void CloudMirrorImport::ImportBatch::readCategoryAliases() {
  const QJsonObject stored =
      QJsonDocument::fromJson(
          m_mirror.metaValue(QString::fromLatin1(CloudStoreMirror::kCategoryAliasesKey)).toUtf8())
          .object();
  for (auto it = stored.begin(); it != stored.end(); ++it)
    m_aliases.insert(it.key(), it.value().toString());
}

QHash<QString, QUuid>& CloudMirrorImport::ImportBatch::localDefaults() {
  if (m_localDefaults) return *m_localDefaults;
  m_localDefaults.emplace();
  // The category manager's list first: it is what this machine shows.
  if (Settings::clipboardCategories.isStored()) {
    if (const auto list = Category::decodeList(Settings::clipboardCategories.get())) {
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
QUuid CloudMirrorImport::ImportBatch::localCategory(const QUuid& id) {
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
bool CloudMirrorImport::ImportBatch::foldsOntoLocalDefault(const StoredCategory& incoming,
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

void CloudMirrorImport::ImportBatch::applyChangedRecords() {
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

void CloudMirrorImport::ImportBatch::applyDeletions() {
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

void CloudMirrorImport::ImportBatch::deleteAgain(const CloudRecord& record) {
  m_outcome.deleteAgain.append(record.recordName());
  skip();
}

template <class Row>
void CloudMirrorImport::ImportBatch::write(const Row& row) {
  m_context.upsert(row);
  ++m_outcome.written;
}

void CloudMirrorImport::ImportBatch::importItem(const CloudRecord& record) {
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
void CloudMirrorImport::ImportBatch::importById(const CloudRecord& record) {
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
bool CloudMirrorImport::ImportBatch::deletionHereStands(const QString& entity, const QString& name,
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

void CloudMirrorImport::ImportBatch::previewSeen(const QString& name, const QString& url) {
  m_previewsSeen.insert(name, url);
  m_previewsGone.remove(name);
}

void CloudMirrorImport::ImportBatch::importLinkPreview(const CloudRecord& record) {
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
      localIsNewer(QString::fromLatin1(StoredLinkPreview::entityName),
                   QString::number(local->objectID), local->fetchedAt, incoming->fetchedAt, record))
    return skip();
  incoming->objectID = local->objectID;
  write(*incoming);
}

void CloudMirrorImport::ImportBatch::removeItem(const QUuid& id) {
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
void CloudMirrorImport::ImportBatch::removeRow(const QUuid& id) {
  const QString name = CloudMirrorRecordCoding::recordName(id);
  if (m_removed.contains(name)) return;
  std::optional<Row> local = fetchRow<Row>(StoredValueCoding::fromUuid(id));
  if (!local || staysLocal(*local)) return;
  m_context.remove(*local);
  m_removed.insert(name);
  ++m_outcome.deleted;
}

void CloudMirrorImport::ImportBatch::removeLinkPreview(const QString& name) {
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
void CloudMirrorImport::ImportBatch::forgetReplacedUploads() {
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

void CloudMirrorImport::ImportBatch::keepCategoryAliases() {
  if (!m_aliasesChanged) return;
  QJsonObject stored;
  for (auto it = m_aliases.cbegin(); it != m_aliases.cend(); ++it)
    stored.insert(it.key(), it.value());
  m_mirror.setMetaValue(QString::fromLatin1(CloudStoreMirror::kCategoryAliasesKey),
                        QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
}

void CloudMirrorImport::ImportBatch::keepLinkPreviewMarks() {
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

CloudMirrorImport::ImportOutcome CloudMirrorImport::applyChanges(const CloudChanges& changes,
                                                                 const QSet<QString>& journal) {
  SqliteDatabase* db = mirror_.context_->database();
  if (!db) {
    ImportOutcome outcome;
    outcome.ok = false;
    outcome.error = QStringLiteral("The store is not open");
    return outcome;
  }
  return ImportBatch(mirror_, *db, changes, journal).apply();
}

void CloudMirrorImport::deleteRecordsAgain(const QStringList& names) {
  log(QStringLiteral("deleting ") + QString::number(names.size()) +
      QStringLiteral(" record(s) of items deleted here"));
  mirror_.database_.modifyRecords(
      {}, names, CloudSavePolicy::AllKeys, [](CloudModifyResult result) {
        if (result.error && result.error->code != CloudError::PartialFailure)
          log(QStringLiteral("deleting again failed: ") + result.error->localizedDescription);
      });
}
