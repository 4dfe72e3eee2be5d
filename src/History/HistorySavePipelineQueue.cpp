// SPDX-License-Identifier: GPL-3.0-or-later
// The queue side of the save pipeline: what the flushes write, retry, keep for the next start or
// give up, and the single-row writes in turn with them.
#include <QSet>
#include <algorithm>
#include <chrono>

#include "Base/Clock.h"
#include "Base/FreedMemory.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/LogText.h"
#include "History/ClipboardManager.h"
#include "History/ClipboardManagerPipeline.h"
#include "History/HistorySavePipeline.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/HistoryStore.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;
using DeferredAtomicWrite = SavePipeline::DeferredAtomicWrite;

namespace {

// Texts longer than this (in UTF-8 bytes) are compared with their stored rows by length alone.
constexpr int kTextComparisonLimit = 200000;

// SQLite's words for a write refused for want of room (SQLITE_FULL), or the system's (ENOSPC,
// a quota) where they come through.
bool lacksRoom(const QString& error) {
  return error.contains(QLatin1String("disk is full"), Qt::CaseInsensitive) ||
         error.contains(QLatin1String("No space left"), Qt::CaseInsensitive) ||
         error.contains(QLatin1String("quota exceeded"), Qt::CaseInsensitive);
}

qsizetype utf8Length(const std::optional<QString>& text) {
  if (!text) return 0;
  return text->toUtf8().size();
}

// Brings the values of an existing row in line with the item, field by field. True when the
// row changed.
bool applyItemToExistingRow(StoredClipboardItem& row, const ClipboardItem::Record& item) {
  bool changed = false;
  if (row.isPinned != item.isPinned) {
    row.isPinned = item.isPinned;
    changed = true;
  }
  if (row.categoryId != item.categoryId()) {
    row.categoryId = item.categoryId();
    changed = true;
  }
  if (!row.date || *row.date != item.date) {
    row.date = item.date;
    changed = true;
  }
  bool contentChanged = false;
  const std::optional<QString> text = item.contentInStore() ? std::nullopt : item.text();
  // A text kept in the store is the row's own: nothing to compare.
  if (item.contentInStore()) {
  } else if (row.content.has_value() != text.has_value()) {
    contentChanged = true;
  } else if (row.content) {
    const qsizetype rowLength = utf8Length(row.content);
    const qsizetype itemLength = utf8Length(text);
    if (rowLength > kTextComparisonLimit ||
        itemLength > kTextComparisonLimit)
      contentChanged = rowLength != itemLength;
    else
      contentChanged = *row.content != *text;
  }
  if (contentChanged) {
    row.content = text;
    // What described the replaced text (its other representations, recognised text) no longer
    // applies and must not come back with the next load.
    row.rawPasteboardData =
        item.rawPasteboardRepresentations() && !item.rawPasteboardRepresentations()->isEmpty()
            ? ClipboardItemRowMapping::encodeRawRepresentations(
                  *item.rawPasteboardRepresentations())
            : std::nullopt;
    row.extractedText = item.extractedTextCache();
    row.ocrProcessingStatus = item.ocrProcessingStatus();
    changed = true;
  }
  if (!item.rtfInStore && row.rtfData != item.rtfData()) {
    row.rtfData = item.rtfData();
    changed = true;
  }
  if (row.isConcealed != item.isConcealed) {
    row.isConcealed = item.isConcealed;
    changed = true;
  }
  // A concealed item keeps nothing derived from its content beside it.
  if (item.isConcealed && (row.extractedText || row.linkPreviewCanonicalURL)) {
    row.extractedText.reset();
    row.linkPreviewCanonicalURL.reset();
    changed = true;
  }
  if (ClipboardItemRowMapping::entityHasTags() &&
      ClipboardItemRowMapping::readTags(row) !=
          ClipboardItemRowMapping::encodeTags(item.customTag())) {
    ClipboardItemRowMapping::writeTags(item.customTag(), row);
    changed = true;
  }
  const bool hadImage = row.imageData.has_value();
  if (ClipboardItemRowMapping::backfillImageData(row, item)) changed = true;
  if (hadImage != row.imageData.has_value()) changed = true;
  return changed;
}

}  // namespace

namespace ClipboardManagerStore {

std::vector<StoredClipboardItem> fetchAllRows(StoreConnection& context, QString* error) {
  StoreQuery request;
  request.sortDescriptors = {{QStringLiteral("date"), false}};
  return context.fetch<StoredClipboardItem>(request, error);
}

}  // namespace ClipboardManagerStore

// ---- the pipeline -------------------------------------------------------------------------------

SavePipeline::SavePipeline(HistoryStore& stack, ClipboardManager* manager,
                           std::atomic<bool>* terminating)
    : stack(stack),
      manager(manager),
      managerObject(manager),
      terminating(terminating),
      queue(std::make_unique<DispatchQueue>(
          QString::fromLatin1(HistorySavePipeline::kSaveQueueLabel))) {}

StoreConnection& SavePipeline::flushConnection() {
  if (!saveConnection || !saveConnection->database())
    saveConnection = stack.newBackgroundConnection(QStringLiteral("ClipboardManager.save"));
  // Every flush saves or rolls back what it staged; nothing is left for the next one.
  if (saveConnection->hasChanges()) saveConnection->rollback();
  return *saveConnection;
}

QString SavePipeline::storeFailure() {
  QMutexLocker locker(&failureMutex);
  return failureDescription;
}

void SavePipeline::toMain(std::function<void(ClipboardManager&)> work) {
  QPointer<ClipboardManager> target = manager;
  Dispatch::mainAsync(managerObject, [target, work = std::move(work)] {
    if (target) work(*target);
  });
}

void SavePipeline::enqueueSaves(std::vector<SaveRequest> requests, SaveCompletion completion,
                                quint64 ticket) {
  std::vector<quint64> alreadyStored;
  for (SaveRequest& request : requests) {
    const QUuid id = request.record->id;
    // A later save of an item wins over a deletion still waiting for the store.
    std::erase_if(pendingDeletions, [&](const PendingDeletion& d) { return d.id == id; });
    if (savedRevisionById.holds(id, request.revision) && !pendingSaveItemsById.contains(id)) {
      alreadyStored.push_back(request.revision);  // this very state is in the store already
      continue;
    }
    PendingSave& entry = pendingSaveItemsById[id];
    if (!entry.record) entry.sequence = nextSequence++;
    entry.record = std::move(request.record);
    entry.revision = request.revision;
    entry.ticket = ticket;
  }
  if (!alreadyStored.empty() && ticket > 0) {
    // Tells the main thread again, in case its earlier report was not taken.
    toMain([alreadyStored = std::move(alreadyStored), ticket](ClipboardManager& manager) {
      if (!manager.saves().m_pipeline || ticket <= manager.saves().m_pipeline->revokedThroughTicket)
        return;
      for (quint64 revision : alreadyStored)
        manager.saves().m_pipeline->storedRevisions.insert(revision);
    });
  }
  if (completion) pendingSaveCompletions.push_back(std::move(completion));
  // A store that did not open is tried again at every new copy (at most every two seconds):
  // room may have come since.
  if (storeFailed.load() && !storeReady.load()) {
    const qint64 now = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    if (now - lastStoreRetryMs >= 2000) {
      lastStoreRetryMs = now;
      stack.requestRetry();
    }
  }
  requestFlush();
}

void SavePipeline::noteWrites(bool failing, const QString& reason) {
  if (failing == writesFailing && (!failing || reason == writesFailure)) return;
  writesFailing = failing;
  writesFailure = failing ? reason : QString();
  if (failing)
    Log::warning(LogType::store,
                 QStringLiteral("❌ [SAVE] Copies wait in memory: the store cannot be written (") +
                     reason + QStringLiteral(")"));
  else
    Log::console(QStringLiteral("💾 [SAVE] The copies that waited in memory are written"));
  toMain([failing, reason = writesFailure](ClipboardManager& manager) {
    if (manager.saves().m_unwrittenCopies == failing && manager.saves().m_unwrittenReason == reason)
      return;
    manager.saves().m_unwrittenCopies = failing;
    manager.saves().m_unwrittenReason = reason;
    emit manager.unwrittenCopiesChanged(failing, reason);
  });
}

void SavePipeline::scheduleRoomRetry() {
  if (roomRetryScheduled || closing.load() || terminating->load()) return;
  roomRetryScheduled = true;
  const int delay = HistorySavePipeline::kRoomRetryDelaysMs[std::min<size_t>(
      size_t(roomRetryIndex), std::size(HistorySavePipeline::kRoomRetryDelaysMs) - 1)];
  ++roomRetryIndex;
  toMain([delay](ClipboardManager& manager) {
    QPointer<ClipboardManager> target(&manager);
    Clock::shared().callAfter(delay, &manager, [target] {
      if (!target || !target->saves().m_pipeline || !target->saves().m_pipeline->queue) return;
      std::shared_ptr<SavePipeline> pipeline = target->saves().m_pipeline;
      pipeline->queue->async([pipeline] {
        pipeline->roomRetryScheduled = false;
        pipeline->requestFlush();
      });
    });
  });
}

void SavePipeline::noteLost(int count, const QString& reason) {
  if (count <= 0) return;
  {
    QMutexLocker locker(&failureMutex);
    lostReason = reason;
  }
  lostAtQuit.store(count);
}

void SavePipeline::forgetSaved(const QList<QUuid>& ids) {
  for (const QUuid& id : ids) savedRevisionById.remove(id);
}

void SavePipeline::revoke(const ClipboardItemList& items) {
  for (const ClipboardItemPtr& item : items) {
    if (!item) continue;
    storedRevisions.remove(item->revision());
    noteMaybeUnsaved(item);
  }
  revokedThroughTicket = handOffTicket;
}

void SavePipeline::revokeAll() {
  noteListReplaced();
  storedRevisions.clear();
  revokedThroughTicket = handOffTicket;
}

bool SavePipeline::updateRow(const QUuid& id,
                             const std::function<bool(StoredClipboardItem&)>& change,
                             const QStringList& attributes, const QString& contextName) {
  if (!storeReady.load()) return false;
  bool applied = false;
  std::unique_ptr<StoreConnection> context = stack.newBackgroundConnection(contextName);
  context->runAndWait([&] {
    QString readError;
    std::optional<StoredClipboardItem> row = context->clipboardItemWithoutBytes(id, &readError);
    if (!readError.isEmpty())
      DebugLog::warning(
          DebugConfig::LogType::store,
          QStringLiteral("❌ [StoredClipboardItem] Failed to fetch item by ID: ") + readError);
    if (!row || !change(*row)) return;
    applied = true;
    context->updateAttributes(*row, attributes);
    QString error;
    if (context->save(&error)) return;
    context->rollback();
    Log::debug(LogType::clipboard, [&] {
      return QStringLiteral("❌ [ClipboardManager] Failed to update item ") + Log::idText(id) +
             QStringLiteral(": ") + error;
    });
  });
  return applied;
}

HistorySavePipeline::StoredRowUpdate SavePipeline::updateRowAfterSaves(
    const QUuid& id, const std::function<bool(StoredClipboardItem&)>& change,
    const QString& contextName, QString* error) {
  if (!storeReady.load()) return StoredRowUpdate::notWritten;
  if (pendingSaveItemsById.contains(id)) flushPendingSaves();
  StoredRowUpdate outcome = StoredRowUpdate::noRow;
  std::unique_ptr<StoreConnection> context = stack.newBackgroundConnection(contextName);
  context->runAndWait([&] {
    std::optional<StoredClipboardItem> row = ClipboardItemRowMapping::fetchByID(id, *context);
    if (!row) return;
    if (!change(*row)) {
      outcome = StoredRowUpdate::unchanged;
      return;
    }
    context->update(*row);
    if (context->save(error)) {
      outcome = StoredRowUpdate::written;
      return;
    }
    context->rollback();
    outcome = StoredRowUpdate::failed;
  });
  return outcome;
}

void SavePipeline::requestFlush() {
  if (closing.load()) return;  // the final flush loops until nothing is pending
  if (terminating->load()) {
    flushAll();
    return;
  }
  if (flushScheduled) return;
  flushScheduled = true;
  queue->async([this] { flushPendingSaves(); });
}

void SavePipeline::dropPendingSaves(const QList<QUuid>& ids) {
  for (const QUuid& id : ids) pendingSaveItemsById.remove(id);
}

void SavePipeline::flushWhenContentKeyArrives() {
  if (waitingForContentKey) return;
  waitingForContentKey = true;
  QPointer<ClipboardManager> target = manager;
  ConcealedContentCipher::shared().whenKeySettled(managerObject, [target] {
    if (!target || !target->saves().m_pipeline) return;
    std::shared_ptr<SavePipeline> pipeline = target->saves().m_pipeline;
    pipeline->queue->async([pipeline] {
      pipeline->waitingForContentKey = false;
      pipeline->requestFlush();
    });
  });
}

void SavePipeline::settleContentKeyForTermination() {
  ConcealedContentCipher& cipher = ConcealedContentCipher::shared();
  if (!cipher.isKeyPending()) return;
  for (auto it = pendingSaveItemsById.cbegin(); it != pendingSaveItemsById.cend(); ++it) {
    if (!it->record->isConcealed) continue;
    if (!cipher.settlePendingWithKeyFile())
      Log::warning(
          LogType::store,
          QStringLiteral(
              "❌ [SAVE] Concealed items copied since launch cannot be kept: no key for them"));
    return;
  }
}

void SavePipeline::flushAll() {
  if (terminating->load() || closing.load()) settleContentKeyForTermination();
  for (int round = 0; round < 2 * HistorySavePipeline::kMaxSaveAttempts + 2; ++round) {
    flushPendingSaves();
    if (!storeReady.load()) {
      if (terminating->load() || closing.load()) handOverToRecovery();
      return;
    }
    if (pendingSaveItemsById.isEmpty() && pendingDeletions.empty() && deferredWork.empty()) {
      return;
    }
  }
}

void SavePipeline::handOverToRecovery() {
  if (storeReady.load()) return;
  std::vector<const DeferredAtomicWrite*> atomics;
  for (const std::function<void()>& work : deferredWork)
    if (const auto* atomic = work.target<DeferredAtomicWrite>()) atomics.push_back(atomic);
  if (pendingSaveItemsById.isEmpty() && pendingDeletions.empty() && atomics.empty()) return;
  // As when the store opens: an atomic write drops the pending saves of the rows it deletes.
  for (const DeferredAtomicWrite* atomic : atomics) dropPendingSaves(atomic->removed);
  std::vector<PendingSave> saves;
  saves.reserve(size_t(pendingSaveItemsById.size()));
  for (auto it = pendingSaveItemsById.cbegin(); it != pendingSaveItemsById.cend(); ++it)
    saves.push_back(it.value());
  std::sort(saves.begin(), saves.end(),
            [](const PendingSave& a, const PendingSave& b) { return a.sequence < b.sequence; });
  // The stack keeps the pending changes of its shared background connection; they are handed over
  // there, written to the file, and dropped again once the file holds them (the next write reads
  // the file back, so nothing is kept twice). The next load imports the file in one transaction,
  // in the order of a flush: deletions, atomic writes, saves.
  const auto fullRow = [](const Record& record) {
    StoredClipboardItem row;
    row.id = record.id;
    ClipboardItemRowMapping::updateFromItem(row, record, true);
    return row;
  };
  const auto removal = [](const QUuid& id) {
    StoredClipboardItem row;
    row.id = id;
    return row;
  };
  StoreConnection& context = stack.backgroundConnection();
  for (const PendingDeletion& deletion : pendingDeletions)
    if (!deletion.id.isNull()) context.remove(removal(deletion.id));
  for (const DeferredAtomicWrite* atomic : atomics) {
    for (const QUuid& id : atomic->removed) context.remove(removal(id));
    for (const auto& record : atomic->written) context.upsert(fullRow(*record));
  }
  for (const PendingSave& save : saves) context.upsert(fullRow(*save.record));
  QString error;
  const bool kept = stack.writeRecoveryFile(&error);
  context.rollback();
  if (!kept) {
    Log::warning(LogType::store,
                 QStringLiteral("❌ [SAVE] Could not keep unsaved items for the next launch: ") +
                     LogText::redacted(error));
    noteLost(int(saves.size()), error);
    return;
  }
  Log::console(QStringLiteral("💾 [SAVE] Kept ") + QString::number(saves.size()) +
               QStringLiteral(" unsaved items and ") + QString::number(pendingDeletions.size()) +
               QStringLiteral(" deletions") +
               (atomics.empty() ? QString()
                                : QStringLiteral(" and ") + QString::number(atomics.size()) +
                                      QStringLiteral(" merges or splits")) +
               QStringLiteral(" for the next launch"));
  pendingSaveItemsById.clear();
  pendingDeletions.clear();
  std::erase_if(deferredWork, [](const std::function<void()>& work) {
    return work.target<DeferredAtomicWrite>() != nullptr;
  });
}

// What one flush wrote, and what it could not.
struct SavePipeline::FlushOutcome {
  QString batchError;
  // The error of rows refused for want of room: they stay pending, however often they fail.
  QString roomError;
  QList<QUuid> givenUp;
  // States now in the store (revision, hand-off ticket), and states that did not get there.
  std::vector<std::pair<quint64, quint64>> stored;
  std::vector<quint64> notStored;
  // Image bytes and rich texts now in their rows, which their items may leave there.
  struct BytesStored {
    QUuid id;
    std::optional<QByteArray> image, rtf;
  };
  std::vector<BytesStored> bytesStored;
  // Rows that failed alone HistorySavePipeline::kMaxSaveAttempts times: kept in the recovery file
  // for the next load.
  std::vector<StoredClipboardItem> keptForRecovery;
};

void SavePipeline::flushPendingSaves() {
  flushScheduled = false;
  if (!storeReady.load()) return holdWhileStoreIsClosed();
  runDeletionsAndDeferredWork();

  std::vector<SaveCompletion> completions;
  completions.swap(pendingSaveCompletions);
  if (pendingSaveItemsById.isEmpty()) {
    noteWrites(false, QString());
    completeSaves(std::move(completions), {true, QString()});
    return;
  }
  qsizetype heldForKey = 0;
  std::vector<PendingSave> batch = takeBatch(&heldForKey);
  if (batch.empty()) {
    completeSaves(std::move(completions), {true, QString()});
    return;
  }

  const bool isTerminating = terminating->load();
  if (isTerminating)
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("🔒 [ClipboardManager] Using synchronous store save during termination");
    });
  FlushOutcome outcome = writeBatch(batch, isTerminating);

  // The records handed in (a large image's bytes among them) and the rows staged are freed by
  // now; their pages, and those the saves left in the store's caches, go back to the system once
  // the saves stop coming.
  if (!outcome.stored.empty()) FreedMemory::releaseSoon();
  publishStoredStates(outcome);
  completeSaves(std::move(completions), {outcome.batchError.isEmpty(), outcome.batchError});
  // After the completions: what they start (the text recognition of a new picture) takes the
  // bytes still held.
  leaveStoredBytesInStore(outcome);
  if (!outcome.roomError.isEmpty()) {
    noteWrites(true, outcome.roomError);
    scheduleRoomRetry();
  } else if (outcome.batchError.isEmpty()) {
    roomRetryIndex = 0;
    if (pendingSaveItemsById.size() <= heldForKey) noteWrites(false, QString());
  }
  if (!outcome.givenUp.isEmpty()) giveUp(outcome, isTerminating);
  if (pendingSaveItemsById.size() > heldForKey && !isTerminating && outcome.roomError.isEmpty())
    requestFlush();
}

void SavePipeline::holdWhileStoreIsClosed() {
  if (storeFailed.load()) {
    const QString failure = storeFailure();
    Log::debug(LogType::store, [&] {
      return QStringLiteral("❌ [SAVE] Skipping store save because store failed to load: ") +
             failure;
    });
    // The items stay pending and are written once the store opens; the callers learn now.
    if (!pendingSaveItemsById.isEmpty()) noteWrites(true, failure);
    std::vector<SaveCompletion> completions;
    completions.swap(pendingSaveCompletions);
    completeSaves(std::move(completions), {false, failure});
  } else if (!pendingSaveItemsById.isEmpty()) {
    Log::debug(LogType::store, [] {
      return QStringLiteral("⌛️ [SAVE] Deferring store save until persistent store loads");
    });
  }
}

void SavePipeline::runDeletionsAndDeferredWork() {
  if (!pendingDeletions.empty()) {
    std::vector<PendingDeletion> deletions;
    deletions.swap(pendingDeletions);
    deleteRows(std::move(deletions));
  }
  if (!deferredWork.empty()) {
    std::vector<std::function<void()>> work;
    work.swap(deferredWork);
    for (auto& task : work) task();
  }
}

void SavePipeline::completeSaves(std::vector<SaveCompletion> completions,
                                 const SaveResult& result) {
  if (completions.empty()) return;
  toMain([completions = std::move(completions), result](ClipboardManager&) {
    for (const auto& completion : completions) completion(result);
  });
}

std::vector<SavePipeline::PendingSave> SavePipeline::takeBatch(qsizetype* heldForKey) {
  std::vector<PendingSave> batch;
  batch.reserve(size_t(pendingSaveItemsById.size()));
  // Concealed items copied before the key of concealed content is in stay pending as they are.
  const bool keyPending = ConcealedContentCipher::shared().isKeyPending();
  QHash<QUuid, PendingSave> waitingForKey;
  for (auto it = pendingSaveItemsById.cbegin(); it != pendingSaveItemsById.cend(); ++it) {
    if (keyPending && it->record->isConcealed)
      waitingForKey.insert(it.key(), it.value());
    else
      batch.push_back(it.value());
  }
  pendingSaveItemsById = std::move(waitingForKey);
  const qsizetype held = pendingSaveItemsById.size();
  *heldForKey = held;
  if (held > 0) {
    flushWhenContentKeyArrives();
    Log::debug(LogType::store, [&] {
      return QStringLiteral("⌛️ [SAVE] ") + QString::number(held) +
             QStringLiteral(" concealed items wait in memory for the content key");
    });
  }
  std::sort(batch.begin(), batch.end(),
            [](const PendingSave& a, const PendingSave& b) { return a.sequence < b.sequence; });
  return batch;
}

SavePipeline::FlushOutcome SavePipeline::writeBatch(const std::vector<PendingSave>& batch,
                                                    bool isTerminating) {
  FlushOutcome outcome;
  StoreConnection* context = &flushConnection();
  context->runAndWait([&] {
    const auto stage = [&](size_t i) {
      const Record& record = *batch[i].record;
      std::optional<StoredClipboardItem> row =
          ClipboardItemRowMapping::fetchByID(record.id, *context);
      if (!row) {
        StoredClipboardItem created;
        created.id = record.id;
        ClipboardItemRowMapping::updateFromItem(created, record, true);
        // One row per identifier, whatever else wrote meanwhile.
        context->upsert(created);
      } else if (applyItemToExistingRow(*row, record)) {
        context->update(*row);
      }
    };
    const auto noteStored = [&](size_t i) {
      savedRevisionById.insert(batch[i].record->id, batch[i].revision);
      outcome.stored.emplace_back(batch[i].revision, batch[i].ticket);
      const Record& record = *batch[i].record;
      const qsizetype bytes =
          (record.originalImageData() ? record.originalImageData()->size() : 0) +
          (record.rtfData() ? record.rtfData()->size() : 0);
      if (bytes >= ClipboardItem::kBytesInStoreFrom)
        outcome.bytesStored.push_back({record.id, record.originalImageData(), record.rtfData()});
    };
    // Stages and saves the rows [from, to) in one transaction.
    const auto saveRange = [&](size_t from, size_t to, QString* error) {
      for (size_t i = from; i < to; ++i) stage(i);
      if (!context->hasChanges() || context->save(error)) return true;
      context->rollback();
      return false;
    };
    for (size_t start = 0; start < batch.size(); start += HistorySavePipeline::kSaveChunkSize) {
      const size_t end =
          std::min(batch.size(), start + size_t(HistorySavePipeline::kSaveChunkSize));
      QString error;
      if (saveRange(start, end, &error)) {
        for (size_t i = start; i < end; ++i) noteStored(i);
        continue;
      }
      const QString line = QStringLiteral("❌ [ClipboardManager] Failed to save batch ") +
                           QString::number(start + 1) + QLatin1Char('-') + QString::number(end) +
                           QStringLiteral(" To the store: ") + error;
      Log::warning(LogType::store, line);
      Log::debug(LogType::clipboard, [&] { return line; });
      // One row that cannot be written must not hold back the others: each row of the chunk
      // is tried alone, and only those that fail alone stay pending.
      for (size_t i = start; i < end; ++i) {
        QString itemError;
        if (saveRange(i, i + 1, &itemError)) {
          noteStored(i);
          continue;
        }
        outcome.batchError = itemError;
        savedRevisionById.remove(batch[i].record->id);
        outcome.notStored.push_back(batch[i].revision);
        keepFailedSave(batch[i], itemError, isTerminating, outcome);
      }
    }
  });
  return outcome;
}

void SavePipeline::keepFailedSave(PendingSave retry, const QString& error, bool isTerminating,
                                  FlushOutcome& outcome) {
  // A full disk: the copy waits in memory until there is room (at quit it goes to the
  // recovery file, or is told lost).
  if (lacksRoom(error) && !isTerminating && !closing.load()) {
    outcome.roomError = error;
    if (!pendingSaveItemsById.contains(retry.record->id))
      pendingSaveItemsById.insert(retry.record->id, retry);
    return;
  }
  retry.failures++;
  if (retry.failures >= HistorySavePipeline::kMaxSaveAttempts) {
    outcome.givenUp.append(retry.record->id);
    StoredClipboardItem row;
    row.id = retry.record->id;
    ClipboardItemRowMapping::updateFromItem(row, *retry.record, true);
    outcome.keptForRecovery.push_back(std::move(row));
    return;
  }
  // Tried again at the next flush (unless a newer state was handed in meanwhile).
  if (!pendingSaveItemsById.contains(retry.record->id))
    pendingSaveItemsById.insert(retry.record->id, retry);
}

void SavePipeline::publishStoredStates(FlushOutcome& outcome) {
  if (outcome.stored.empty() && outcome.notStored.empty()) return;
  toMain([stored = std::move(outcome.stored),
          notStored = std::move(outcome.notStored)](ClipboardManager& manager) {
    if (!manager.saves().m_pipeline) return;
    SavePipeline& pipeline = *manager.saves().m_pipeline;
    for (const auto& [revision, ticket] : stored)
      if (ticket > pipeline.revokedThroughTicket) pipeline.storedRevisions.insert(revision);
    for (quint64 revision : notStored) pipeline.storedRevisions.remove(revision);
  });
}

void SavePipeline::leaveStoredBytesInStore(FlushOutcome& outcome) {
  if (outcome.bytesStored.empty()) return;
  // A large image stays in memory no longer than until its row holds it (as the items loaded
  // at start-up do), and is read back from the row when wanted.
  toMain([bytesStored = std::move(outcome.bytesStored)](ClipboardManager& manager) {
    ClipboardManager::installStoredContentReader();
    // The very bytes that were written (the same shared buffers): the item's other fields may
    // have changed since (its text recognition's state is written to the row on its own).
    const auto same = [](const std::optional<QByteArray>& held,
                         const std::optional<QByteArray>& written) {
      return held.has_value() == written.has_value() &&
             (!held ||
              (held->constData() == written->constData() && held->size() == written->size()));
    };
    for (const FlushOutcome::BytesStored& written : bytesStored) {
      const int index = manager.indexOfItem(written.id);
      if (index < 0) continue;
      const ClipboardItemPtr& item = manager.clipboardItems().at(index);
      const std::shared_ptr<const Record> record = item->record();
      if (!record->imageInStore && !record->rtfInStore &&
          same(record->originalImageData(), written.image) && same(record->rtfData(), written.rtf))
        item->keepBytesInStore();
    }
  });
}

void SavePipeline::giveUp(const FlushOutcome& outcome, bool isTerminating) {
  const QList<QUuid>& givenUp = outcome.givenUp;
  const QString& batchError = outcome.batchError;
  // The next load of the store tries them again from the recovery file.
  QString keepError;
  const int kept = stack.keepInRecoveryFile(outcome.keptForRecovery, &keepError);
  if (isTerminating || closing.load())
    noteLost(int(givenUp.size()) - kept, keepError.isEmpty() ? batchError : keepError);
  const QString line =
      QStringLiteral("❌ [ClipboardManager] Giving up saving ") + QString::number(givenUp.size()) +
      QStringLiteral(" items after ") + QString::number(HistorySavePipeline::kMaxSaveAttempts) +
      QStringLiteral(" failed attempts: ") + LogText::redacted(batchError) + QStringLiteral("; ") +
      QString::number(kept) + QStringLiteral(" kept for the next launch") +
      (keepError.isEmpty() ? QString() : QStringLiteral(" (") + LogText::redacted(keepError) + ')');
  Log::warning(LogType::store, line);
  Log::debug(LogType::clipboard, [&] { return line; });
  toMain([givenUp, batchError](ClipboardManager& manager) {
    emit manager.saveFailed(givenUp, batchError);
  });
}
