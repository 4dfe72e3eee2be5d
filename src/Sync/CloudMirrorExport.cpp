// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/CloudMirrorExport.h"

#include <QHash>
#include <QPointer>
#include <functional>
#include <type_traits>

#include "Base/Clock.h"
#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Base/SqliteTransaction.h"
#include "Store/StoreConnection.h"
#include "Sync/CloudMirrorRecordCoding.h"
#include "Sync/CloudMirrorRows.h"
#include "Sync/CloudStoreMirror.h"

using namespace CloudMirrorRows;

// What the export uploads and deletes, read from the history after the exported position.
struct CloudMirrorExport::ExportPlan {
  struct Save {
    QString name;
    // Builds the record of a row held by the plan; empty for a history item (itemId), whose row
    // is read again when its batch goes out, so that a long history is never held at once.
    std::function<CloudRecord(const std::optional<CloudRecord>&)> build;
    QUuid itemId;
    // The bytes of payload the item's row held when the plan was made: a batch is cut short
    // before its rows together hold more than CloudStoreMirror::kBatchBytes.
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

// Makes an ExportPlan on the mirror queue, one step after the other: the rows the history names
// after the exported position, every row of the other entities once after an upgrade, the link
// previews gone here, and the change tags of this store's own uploads. A step whose read fails
// ends the planning (a failed read is never taken for a missing row).
class CloudMirrorExport::Planner {
 public:
  Planner(StoreConnection& context, SqliteDatabase& db) : context_(context), db_(db) {}

  std::shared_ptr<ExportPlan> plan(CloudStoreMirror& mirror) {
    const qint64 newest =
        db_.scalar(QStringLiteral("SELECT coalesce(max(token), 0) FROM history")).toLongLong();
    qint64 after =
        mirror.metaValue(QString::fromLatin1(CloudStoreMirror::kExportPositionKey)).toLongLong();
    if (after > newest) after = 0;  // the history of another store file
    plan_->newPosition = newest;
    plan_->allEntitiesPass =
        mirror.metaValue(QString::fromLatin1(CloudStoreMirror::kAllEntitiesExportedKey)) !=
        QLatin1String("1");
    plan_->positionChanged = newest != after || plan_->allEntitiesPass;
    if (!plan_->positionChanged) return plan_;
    if (!readChangedRows(after, newest) || !planChangedRows()) return nullptr;
    if (plan_->allEntitiesPass && !planAllEntities()) return nullptr;
    if ((linkPreviewsChanged_ || plan_->allEntitiesPass) && !planLinkPreviewDeletions())
      return nullptr;
    if (!plan_->saves.empty()) {
      QSet<QString> names;
      for (const ExportPlan::Save& save : plan_->saves) names.insert(save.name);
      std::optional<QHash<QString, QString>> tags = mirror.uploadedTags(names);
      if (!tags) return nullptr;
      plan_->ownTags = std::move(*tags);
    }
    return plan_;
  }

 private:
  // A row the history names, with the time of its newest change.
  struct Changed {
    QString entity;
    QString rowId;
    QDateTime lastAt;
  };

  // The rows changed after `after` up to `newest` by others than the import, in the order of
  // their first change.
  bool readChangedRows(qint64 after, qint64 newest) {
    SqliteStatement statement = db_.prepare(
        QStringLiteral("SELECT entity, row_id, at FROM history WHERE token > ? AND token <= ? AND "
                       "(author IS NULL OR author != ?) ORDER BY token"));
    if (!statement.isValid() ||
        !statement.bindAll({after, newest, QString::fromLatin1(CloudStoreMirror::kImportAuthor)}))
      return false;
    for (;;) {
      const SqliteStatement::StepResult result = statement.step();
      if (result == SqliteStatement::StepResult::Done) return true;
      if (result == SqliteStatement::StepResult::Error) return false;
      const QString entity = statement.text(0);
      const QString rowId = statement.text(1);
      const QString key = entity + QLatin1Char('\n') + rowId;
      auto found = changed_.find(key);
      if (found == changed_.end()) {
        found = changed_.insert(key, Changed{entity, rowId, {}});
        order_.append(key);
      }
      found->lastAt = secondsToDate(statement.value(2));
    }
  }

  bool planChangedRows() {
    for (const QString& key : order_) {
      const Changed& entry = changed_.value(key);
      bool ok = true;
      if (entry.entity == itemEntity())
        ok = planItem(entry);
      else if (entry.entity == QLatin1String(StoredCategory::entityName))
        ok = planById<StoredCategory>(entry);
      else if (entry.entity == QLatin1String(StoredSnippet::entityName))
        ok = planById<StoredSnippet>(entry);
      else if (entry.entity == QLatin1String(StoredSnippetFolder::entityName))
        ok = planById<StoredSnippetFolder>(entry);
      else if (entry.entity == QLatin1String(StoredLinkPreview::entityName))
        ok = planLinkPreview(entry);
      if (!ok) return false;
    }
    return true;
  }

  void addDeletion(const QString& name) {
    if (planned_.contains(name)) return;
    planned_.insert(name);
    plan_->deletions.append(name);
  }

  // A row of the other entities: its record, or the deletion of its record when the row is
  // marked deleted or private.
  template <class Row>
  void addRow(const Row& row, const QDateTime& changedAt) {
    const QString name = CloudMirrorRecordCoding::rowRecordName(row);
    if (isTombstone(row) || staysLocal(row)) {
      addDeletion(name);
      return;
    }
    if (planned_.contains(name)) return;
    planned_.insert(name);
    ExportPlan::Save save;
    save.name = name;
    save.build = [row](const std::optional<CloudRecord>& base) {
      return CloudMirrorRecordCoding::rowToRecord(row, base);
    };
    save.changedAt = changedAt;
    save.ownDate = ownDate(row);
    if (save.ownDate) save.ownDateField = ownDateField<Row>();
    plan_->saves.push_back(std::move(save));
  }

  // A history item: planned by its id only (its row is read again when its batch goes out).
  bool planItem(const Changed& entry) {
    const QUuid id = QUuid::fromString(entry.rowId);
    if (id.isNull()) return true;
    QString error;
    std::optional<StoredClipboardItem> row =
        context_.fetchOne<StoredClipboardItem>(StoredValueCoding::fromUuid(id), &error);
    if (!error.isEmpty()) return false;
    const QString name = CloudMirrorRecordCoding::recordName(id);
    if (!row || row->isConcealed || row->isLocallyDeleted) {
      addDeletion(name);
      return true;
    }
    if (CloudMirrorRecordCoding::isPlaceholder(*row) || row->payloadUnreadable) return true;
    planned_.insert(name);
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
    plan_->saves.push_back(std::move(save));
    return true;
  }

  template <class Row>
  bool planById(const Changed& entry) {
    const QUuid id = QUuid::fromString(entry.rowId);
    if (id.isNull()) return true;
    QString error;
    std::optional<Row> row = context_.fetchOne<Row>(StoredValueCoding::fromUuid(id), &error);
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
  }

  // Link previews are named by row number in the history; deletions are found apart
  // (planLinkPreviewDeletions).
  bool planLinkPreview(const Changed& entry) {
    linkPreviewsChanged_ = true;
    QString error;
    std::vector<StoredLinkPreview> rows = context_.fetch<StoredLinkPreview>(
        StoreQuery::where(QStringLiteral("pk = ?"), {entry.rowId.toLongLong()}), &error);
    if (!error.isEmpty()) return false;
    if (!rows.empty() && rows.front().canonicalURL && !rows.front().canonicalURL->isEmpty())
      addRow(rows.front(), entry.lastAt);
    return true;
  }

  // Rows written before this mirror carried their entity: upload each once (a newer record in
  // the cloud wins as always). Rows whose last change is an import came from the cloud and are
  // there already; uploading them again would give another machine's record a newer date than a
  // deletion made elsewhere meanwhile, and bring it back there.
  bool planAllEntities() {
    SqliteStatement lastChange = db_.prepare(
        QStringLiteral("SELECT at, author FROM history WHERE entity = ? AND row_id = ? ORDER BY "
                       "token DESC LIMIT 1"));
    if (!lastChange.isValid()) return false;
    return planAll<StoredCategory>(lastChange) && planAll<StoredSnippetFolder>(lastChange) &&
           planAll<StoredSnippet>(lastChange) && planAll<StoredLinkPreview>(lastChange);
  }

  template <class Row>
  bool planAll(SqliteStatement& lastChange) {
    const QString importAuthor = QString::fromLatin1(CloudStoreMirror::kImportAuthor);
    QString error;
    const std::vector<Row> rows = context_.fetch<Row>({}, &error);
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
  }

  // The previews present now against those known to have reached the cloud from here.
  bool planLinkPreviewDeletions() {
    QHash<QString, QString> present;
    SqliteStatement rows = db_.prepare(
        QStringLiteral("SELECT canonicalURL FROM LinkPreview WHERE canonicalURL IS NOT NULL AND "
                       "canonicalURL != ''"));
    if (!rows.isValid()) return false;
    for (;;) {
      const SqliteStatement::StepResult result = rows.step();
      if (result == SqliteStatement::StepResult::Done) break;
      if (result == SqliteStatement::StepResult::Error) return false;
      const QString url = rows.text(0);
      present.insert(CloudMirrorRecordCoding::linkPreviewRecordName(url), url);
    }
    SqliteStatement known = db_.prepare(
        QStringLiteral("SELECT name FROM mirror_link_previews WHERE deletedAt IS NULL"));
    if (!known.isValid()) return false;
    for (;;) {
      const SqliteStatement::StepResult result = known.step();
      if (result == SqliteStatement::StepResult::Done) break;
      if (result == SqliteStatement::StepResult::Error) return false;
      const QString name = known.text(0);
      if (present.contains(name)) continue;
      addDeletion(name);
      plan_->linkPreviewDeletions.append(name);
    }
    plan_->linkPreviewsPresent = std::move(present);
    return true;
  }

  StoreConnection& context_;
  SqliteDatabase& db_;
  std::shared_ptr<ExportPlan> plan_ = std::make_shared<ExportPlan>();
  // The records planned so far (each goes once, as its first change planned it).
  QSet<QString> planned_;
  QHash<QString, Changed> changed_;
  QStringList order_;
  bool linkPreviewsChanged_ = false;
};

std::shared_ptr<CloudMirrorExport::ExportPlan> CloudMirrorExport::planExport() {
  SqliteDatabase* db = mirror_.context_ ? mirror_.context_->database() : nullptr;
  if (!db) return nullptr;
  return Planner(*mirror_.context_, *db).plan(mirror_);
}

CloudMirrorExport::CloudMirrorExport(CloudStoreMirror& mirror) : mirror_(mirror) {}

CloudMirrorExport::~CloudMirrorExport() = default;

void CloudMirrorExport::commitExport(const ExportPlan& plan) {
  mirror_.setMetaValue(QString::fromLatin1(CloudStoreMirror::kExportPositionKey),
                       QString::number(plan.newPosition));
  if (plan.allEntitiesPass)
    mirror_.setMetaValue(QString::fromLatin1(CloudStoreMirror::kAllEntitiesExportedKey),
                         QStringLiteral("1"));
  SqliteDatabase* db = mirror_.context_ ? mirror_.context_->database() : nullptr;
  if (!db || !plan.linkPreviewsPresent) return;
  SqliteTransaction transaction(*db);
  const double now = double(Clock::shared().now().toMSecsSinceEpoch()) / 1000.0;
  SqliteStatement tombstone = db->prepare(QStringLiteral(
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

void CloudMirrorExport::noteUploads(const QList<CloudRecord>& saved, const QStringList& deleted) {
  SqliteDatabase* db = mirror_.context_ ? mirror_.context_->database() : nullptr;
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

void CloudMirrorExport::startExport() {
  auto planned = std::make_shared<std::shared_ptr<ExportPlan>>();
  auto error = std::make_shared<QString>();
  mirror_.onQueueThen(
      [this, planned, error] {
        *planned = planExport();
        if (!*planned) {
          SqliteDatabase* db = mirror_.context_ ? mirror_.context_->database() : nullptr;
          *error = db ? db->lastError() : QStringLiteral("The store is not open");
        }
      },
      [this, planned, error] {
        if (!*planned) {
          mirror_.stopOnUnreadableStore(MirrorEvent::Type::export_, nullptr, *error);
          return;
        }
        exportPlanned(*planned);
      });
}

void CloudMirrorExport::exportPlanned(std::shared_ptr<ExportPlan> plan) {
  if (plan->saves.empty() && plan->deletions.isEmpty()) {
    const auto finish = [this] {
      mirror_.retryIndex_ = 0;
      mirror_.finishStep(true, std::nullopt, false);
    };
    if (plan->positionChanged)
      mirror_.onQueueThen([this, plan] { commitExport(*plan); }, finish);
    else
      finish();
    return;
  }
  auto event = std::make_shared<MirrorEvent>();
  event->type = MirrorEvent::Type::export_;
  event->identifier = QUuid::createUuid();
  event->startDate = Clock::shared().now();
  mirror_.postEvent(*event);
  exportChunk(plan, 0, event);
}

void CloudMirrorExport::exportChunk(std::shared_ptr<ExportPlan> plan, int offset,
                                    std::shared_ptr<MirrorEvent> event) {
  const int saveCount = int(plan->saves.size());
  const int total = saveCount + int(plan->deletions.size());
  if (offset >= total) {
    finishExport(plan, event, std::nullopt, false);
    return;
  }
  // At most CloudStoreMirror::kBatchSize records, and no more item rows than hold
  // CloudStoreMirror::kBatchBytes together (one row at least): the rows of a batch are read whole,
  // and a few large pictures go one by one.
  int end = offset;
  qint64 batchBytes = 0;
  while (end < qMin(total, offset + CloudStoreMirror::kBatchSize)) {
    const qint64 bytes = end < saveCount ? plan->saves[size_t(end)].payloadBytes : 0;
    if (end > offset && batchBytes + bytes > CloudStoreMirror::kBatchBytes) break;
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
  QPointer<CloudStoreMirror> self(&mirror_);
  CloudMirrorExport* part = this;
  std::weak_ptr<bool> alive = mirror_.generation_;
  const auto upload = [self, part, alive, plan, offset, end, saveCount, deletions, event](
                          QList<CloudRecord> existing, std::optional<CloudError> error) {
    if (!self || alive.expired()) return;
    CloudStoreMirror& mirror = *self;
    if (error && error->code != CloudError::PartialFailure) {
      part->finishExport(plan, event, error->localizedDescription, false);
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
            std::optional<StoredClipboardItem> row =
                store->context_ ? store->context_->fetchOne<StoredClipboardItem>(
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
        [self, part, alive, rows, plan, offset, end, saveCount, deletions, event, byName] {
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
            part->exportChunk(plan, end, event);
            return;
          }
          mirror.database_.modifyRecords(
              records, deletions, CloudSavePolicy::IfServerRecordUnchanged,
              [self, part, alive, plan, end, event, deletions](CloudModifyResult result) {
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
                const auto next = [part, plan, end, event, failure, conflicts] {
                  if (failure || conflicts) {
                    part->finishExport(plan, event, failure, conflicts);
                    return;
                  }
                  part->exportChunk(plan, end, event);
                };
                if (result.savedRecords.isEmpty() && result.deletedRecordNames.isEmpty()) {
                  next();
                  return;
                }
                mirror.onQueueThen(
                    [part, saved = result.savedRecords, gone = result.deletedRecordNames] {
                      part->noteUploads(saved, gone);
                    },
                    next);
              });
        });
  };
  if (names.isEmpty())
    upload({}, std::nullopt);
  else
    mirror_.database_.fetchRecords(names, upload);
}

void CloudMirrorExport::finishExport(std::shared_ptr<ExportPlan> plan,
                                     std::shared_ptr<MirrorEvent> event,
                                     const std::optional<QString>& error, bool conflicts) {
  mirror_.stats_.exportedRecords += plan->uploaded;
  mirror_.stats_.exportedDeletions += plan->deleted;
  const bool ok = !error && !conflicts;
  if (ok) {
    mirror_.onQueueThen([this, plan] { commitExport(*plan); },
                        [this, plan, event] { exportFinished(plan, event, std::nullopt, false); });
    return;
  }
  exportFinished(plan, event, error, conflicts);
}

void CloudMirrorExport::exportFinished(std::shared_ptr<ExportPlan> plan,
                                       std::shared_ptr<MirrorEvent> event,
                                       const std::optional<QString>& error, bool conflicts) {
  const bool ok = !error && !conflicts;
  log(QStringLiteral("exported records=") + QString::number(plan->uploaded) +
      QStringLiteral(" deletions=") + QString::number(plan->deleted) +
      (plan->refused.isEmpty()
           ? QString()
           : QStringLiteral(" refused=") + plan->refused.join(QLatin1Char(','))) +
      (conflicts ? QStringLiteral(" conflicts, trying again after an import") : QString()) +
      (error ? QStringLiteral(" error=") + *error : QString()));
  event->endDate = Clock::shared().now();
  event->succeeded = !error;
  if (error) event->error = error;
  mirror_.postEvent(*event);
  if (conflicts && !error && ++conflictRuns_ <= CloudStoreMirror::kMaxConflictRuns) {
    // Someone wrote in between: read their change, then decide again.
    mirror_.busy_ = false;
    ++mirror_.stats_.cycles;
    emit mirror_.cycleFinished();
    mirror_.requestExport(QStringLiteral("conflict"));
    return;
  }
  if (ok) conflictRuns_ = mirror_.retryIndex_ = 0;
  mirror_.finishStep(
      ok, error.has_value() ? error : std::optional<QString>(QStringLiteral("conflicts")), !ok);
}
