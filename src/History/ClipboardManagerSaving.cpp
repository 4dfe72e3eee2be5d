// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSet>
#include <QVariantList>
#include <algorithm>
#include <chrono>

#include "Base/Clock.h"
#include "Base/FreedMemory.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Base/SqliteDatabase.h"
#include "History/ClipboardManager.h"
#include "History/ClipboardManagerPipeline.h"
#include "History/HistoryCapture.h"
#include "History/HistoryMaintenance.h"
#include "History/HistoryTrim.h"
#include "History/HistorySync.h"
#include "Items/AppNotifications.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/HistoryStore.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;
using Pipeline = ClipboardManager::SavePipeline;

namespace {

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
  if (row.categoryId != item.categoryId) {
    row.categoryId = item.categoryId;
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
    if (rowLength > ClipboardManager::kTextComparisonLimit ||
        itemLength > ClipboardManager::kTextComparisonLimit)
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
            ? ClipboardItemRowMapping::encodeRawRepresentations(*item.rawPasteboardRepresentations())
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

QString printedIds(const QList<QUuid>& ids) {
  QStringList texts;
  for (const QUuid& id : ids) texts.append(Log::idText(id));
  return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// An atomic merge or split waiting for the store: the body that writes it once the store opens,
// and what it deletes and writes, so that a quit with the store still closed can keep it in the
// recovery file like the pending saves and deletions.
struct DeferredAtomicWrite {
  QList<QUuid> removed;
  std::vector<std::shared_ptr<const ClipboardItem::Record>> written;
  std::function<void()> body;
  void operator()() const { body(); }
};

}  // namespace

namespace ClipboardManagerStore {

std::vector<StoredClipboardItem> fetchAllRows(StoreContext& context, QString* error) {
  FetchRequest request;
  request.sortDescriptors = {{QStringLiteral("date"), false}};
  return context.fetch<StoredClipboardItem>(request, error);
}

}  // namespace ClipboardManagerStore

// ---- the pipeline -------------------------------------------------------------------------------

ClipboardManager::SavePipeline::SavePipeline(HistoryStore& stack, ClipboardManager* manager,
                                             std::atomic<bool>* terminating)
    : stack(stack),
      manager(manager),
      managerObject(manager),
      terminating(terminating),
      queue(std::make_unique<DispatchQueue>(QString::fromLatin1(kSaveQueueLabel))) {}

StoreContext& ClipboardManager::SavePipeline::flushContext() {
  if (!saveContext || !saveContext->database())
    saveContext = stack.newBackgroundContext(QStringLiteral("ClipboardManager.save"));
  // Every flush saves or rolls back what it staged; nothing is left for the next one.
  if (saveContext->hasChanges()) saveContext->rollback();
  return *saveContext;
}

QString ClipboardManager::SavePipeline::storeFailure() {
  QMutexLocker locker(&failureMutex);
  return failureDescription;
}

void ClipboardManager::SavePipeline::toMain(std::function<void(ClipboardManager&)> work) {
  QPointer<ClipboardManager> target = manager;
  Dispatch::mainAsync(managerObject, [target, work = std::move(work)] {
    if (target) work(*target);
  });
}

void ClipboardManager::SavePipeline::enqueueSaves(std::vector<SaveRequest> requests,
                                                  SaveCompletion completion, quint64 ticket) {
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
      if (!manager.m_pipeline || ticket <= manager.m_pipeline->revokedThroughTicket) return;
      for (quint64 revision : alreadyStored) manager.m_pipeline->storedRevisions.insert(revision);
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

void ClipboardManager::SavePipeline::noteWrites(bool failing, const QString& reason) {
  if (failing == writesFailing && (!failing || reason == writesFailure)) return;
  writesFailing = failing;
  writesFailure = failing ? reason : QString();
  if (failing)
    Log::console(QStringLiteral("❌ [SAVE] Copies wait in memory: the store cannot be written (") +
                 reason + QStringLiteral(")"));
  else
    Log::console(QStringLiteral("💾 [SAVE] The copies that waited in memory are written"));
  toMain([failing, reason = writesFailure](ClipboardManager& manager) {
    if (manager.m_unwrittenCopies == failing && manager.m_unwrittenReason == reason) return;
    manager.m_unwrittenCopies = failing;
    manager.m_unwrittenReason = reason;
    emit manager.unwrittenCopiesChanged(failing, reason);
  });
}

void ClipboardManager::SavePipeline::scheduleRoomRetry() {
  if (roomRetryScheduled || closing.load() || terminating->load()) return;
  roomRetryScheduled = true;
  const int delay = kRoomRetryDelaysMs[std::min<size_t>(size_t(roomRetryIndex),
                                                        std::size(kRoomRetryDelaysMs) - 1)];
  ++roomRetryIndex;
  toMain([delay](ClipboardManager& manager) {
    QPointer<ClipboardManager> target(&manager);
    Clock::shared().callAfter(delay, &manager, [target] {
      if (!target || !target->m_pipeline || !target->m_pipeline->queue) return;
      std::shared_ptr<SavePipeline> pipeline = target->m_pipeline;
      pipeline->queue->async([pipeline] {
        pipeline->roomRetryScheduled = false;
        pipeline->requestFlush();
      });
    });
  });
}

void ClipboardManager::SavePipeline::noteLost(int count, const QString& reason) {
  if (count <= 0) return;
  {
    QMutexLocker locker(&failureMutex);
    lostReason = reason;
  }
  lostAtQuit.store(count);
}

void ClipboardManager::SavePipeline::noteStored(
    const std::vector<std::pair<QUuid, quint64>>& states) {
  for (const auto& [id, revision] : states)
    if (!pendingSaveItemsById.contains(id)) savedRevisionById.insert(id, revision);
}

void ClipboardManager::SavePipeline::forgetSaved(const QList<QUuid>& ids) {
  for (const QUuid& id : ids) savedRevisionById.remove(id);
}

void ClipboardManager::SavePipeline::revoke(const ClipboardItemList& items) {
  for (const ClipboardItemPtr& item : items) {
    if (!item) continue;
    storedRevisions.remove(item->revision());
    noteMaybeUnsaved(item);
  }
  revokedThroughTicket = handOffTicket;
}

void ClipboardManager::SavePipeline::revokeAll() {
  noteListReplaced();
  storedRevisions.clear();
  revokedThroughTicket = handOffTicket;
}

bool ClipboardManager::SavePipeline::updateRow(const QUuid& id,
                                               const std::function<bool(StoredClipboardItem&)>& change,
                                               const QStringList& attributes,
                                               const QString& contextName) {
  if (!storeReady.load()) return false;
  bool applied = false;
  std::unique_ptr<StoreContext> context = stack.newBackgroundContext(contextName);
  context->performAndWait([&] {
    QString readError;
    std::optional<StoredClipboardItem> row = context->clipboardItemWithoutBytes(id, &readError);
    if (!readError.isEmpty())
      DebugLog::console(QStringLiteral("❌ [StoredClipboardItem] Failed to fetch item by ID: ") +
                        readError);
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

ClipboardManager::StoredRowUpdate ClipboardManager::SavePipeline::updateRowAfterSaves(
    const QUuid& id, const std::function<bool(StoredClipboardItem&)>& change,
    const QString& contextName, QString* error) {
  if (!storeReady.load()) return StoredRowUpdate::notWritten;
  if (pendingSaveItemsById.contains(id)) flushPendingSaves();
  StoredRowUpdate outcome = StoredRowUpdate::noRow;
  std::unique_ptr<StoreContext> context = stack.newBackgroundContext(contextName);
  context->performAndWait([&] {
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

void ClipboardManager::SavePipeline::requestFlush() {
  if (closing.load()) return;  // the final flush loops until nothing is pending
  if (terminating->load()) {
    flushAll();
    return;
  }
  if (flushScheduled) return;
  flushScheduled = true;
  queue->async([this] { flushPendingSaves(); });
}

void ClipboardManager::SavePipeline::dropPendingSaves(const QList<QUuid>& ids) {
  for (const QUuid& id : ids) pendingSaveItemsById.remove(id);
}

void ClipboardManager::SavePipeline::flushWhenContentKeyArrives() {
  if (waitingForContentKey) return;
  waitingForContentKey = true;
  QPointer<ClipboardManager> target = manager;
  ConcealedContentCipher::shared().whenKeySettled(managerObject, [target] {
    if (!target || !target->m_pipeline) return;
    std::shared_ptr<SavePipeline> pipeline = target->m_pipeline;
    pipeline->queue->async([pipeline] {
      pipeline->waitingForContentKey = false;
      pipeline->requestFlush();
    });
  });
}

void ClipboardManager::SavePipeline::settleContentKeyForTermination() {
  ConcealedContentCipher& cipher = ConcealedContentCipher::shared();
  if (!cipher.isKeyPending()) return;
  for (auto it = pendingSaveItemsById.cbegin(); it != pendingSaveItemsById.cend(); ++it) {
    if (!it->record->isConcealed) continue;
    if (!cipher.settlePendingWithKeyFile())
      Log::console(QStringLiteral(
          "❌ [SAVE] Concealed items copied since launch cannot be kept: no key for them"));
    return;
  }
}

void ClipboardManager::SavePipeline::flushAll() {
  if (terminating->load() || closing.load()) settleContentKeyForTermination();
  for (int round = 0; round < 2 * kMaxSaveAttempts + 2; ++round) {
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

void ClipboardManager::SavePipeline::handOverToRecovery() {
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
  // The stack keeps the pending changes of its shared background context; they are handed over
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
  StoreContext& context = stack.backgroundContext();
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
    Log::console(QStringLiteral("❌ [SAVE] Could not keep unsaved items for the next launch: ") +
                 error);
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
struct ClipboardManager::SavePipeline::FlushOutcome {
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
  // Rows that failed alone kMaxSaveAttempts times: kept in the recovery file for the next load.
  std::vector<StoredClipboardItem> keptForRecovery;
};

void ClipboardManager::SavePipeline::flushPendingSaves() {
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
      return QStringLiteral(
          "🔒 [ClipboardManager] Using synchronous store save during termination");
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

void ClipboardManager::SavePipeline::holdWhileStoreIsClosed() {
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
      return QStringLiteral(
          "⌛️ [SAVE] Deferring store save until persistent store loads");
    });
  }
}

void ClipboardManager::SavePipeline::runDeletionsAndDeferredWork() {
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

void ClipboardManager::SavePipeline::completeSaves(std::vector<SaveCompletion> completions,
                                                   const SaveResult& result) {
  if (completions.empty()) return;
  toMain([completions = std::move(completions), result](ClipboardManager&) {
    for (const auto& completion : completions) completion(result);
  });
}

std::vector<ClipboardManager::SavePipeline::PendingSave>
ClipboardManager::SavePipeline::takeBatch(qsizetype* heldForKey) {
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

ClipboardManager::SavePipeline::FlushOutcome ClipboardManager::SavePipeline::writeBatch(
    const std::vector<PendingSave>& batch, bool isTerminating) {
  FlushOutcome outcome;
  StoreContext* context = &flushContext();
  context->performAndWait([&] {
    const auto stage = [&](size_t i) {
      const Record& record = *batch[i].record;
      std::optional<StoredClipboardItem> row = ClipboardItemRowMapping::fetchByID(record.id, *context);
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
      const qsizetype bytes = (record.originalImageData() ? record.originalImageData()->size() : 0) +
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
    for (size_t start = 0; start < batch.size(); start += kSaveChunkSize) {
      const size_t end = std::min(batch.size(), start + size_t(kSaveChunkSize));
      QString error;
      if (saveRange(start, end, &error)) {
        for (size_t i = start; i < end; ++i) noteStored(i);
        continue;
      }
      const QString line = QStringLiteral("❌ [ClipboardManager] Failed to save batch ") +
                           QString::number(start + 1) + QLatin1Char('-') + QString::number(end) +
                           QStringLiteral(" To the store: ") + error;
      Log::console(line);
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

void ClipboardManager::SavePipeline::keepFailedSave(PendingSave retry, const QString& error,
                                                    bool isTerminating, FlushOutcome& outcome) {
  // A full disk: the copy waits in memory until there is room (at quit it goes to the
  // recovery file, or is told lost).
  if (lacksRoom(error) && !isTerminating && !closing.load()) {
    outcome.roomError = error;
    if (!pendingSaveItemsById.contains(retry.record->id))
      pendingSaveItemsById.insert(retry.record->id, retry);
    return;
  }
  retry.failures++;
  if (retry.failures >= kMaxSaveAttempts) {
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

void ClipboardManager::SavePipeline::publishStoredStates(FlushOutcome& outcome) {
  if (outcome.stored.empty() && outcome.notStored.empty()) return;
  toMain([stored = std::move(outcome.stored),
          notStored = std::move(outcome.notStored)](ClipboardManager& manager) {
    if (!manager.m_pipeline) return;
    SavePipeline& pipeline = *manager.m_pipeline;
    for (const auto& [revision, ticket] : stored)
      if (ticket > pipeline.revokedThroughTicket) pipeline.storedRevisions.insert(revision);
    for (quint64 revision : notStored) pipeline.storedRevisions.remove(revision);
  });
}

void ClipboardManager::SavePipeline::leaveStoredBytesInStore(FlushOutcome& outcome) {
  if (outcome.bytesStored.empty()) return;
  // A large image stays in memory no longer than until its row holds it (as the items loaded
  // at start-up do), and is read back from the row when wanted.
  toMain([bytesStored = std::move(outcome.bytesStored)](ClipboardManager& manager) {
    manager.installStoredContentReader();
    // The very bytes that were written (the same shared buffers): the item's other fields may
    // have changed since (its text recognition's state is written to the row on its own).
    const auto same = [](const std::optional<QByteArray>& held,
                         const std::optional<QByteArray>& written) {
      return held.has_value() == written.has_value() &&
             (!held || (held->constData() == written->constData() &&
                        held->size() == written->size()));
    };
    for (const FlushOutcome::BytesStored& written : bytesStored) {
      const int index = manager.indexOfItem(written.id);
      if (index < 0) continue;
      const ClipboardItemPtr& item = manager.m_clipboardItems.at(index);
      const std::shared_ptr<const Record> record = item->record();
      if (!record->imageInStore && !record->rtfInStore &&
          same(record->originalImageData(), written.image) && same(record->rtfData(), written.rtf))
        item->keepBytesInStore();
    }
  });
}

void ClipboardManager::SavePipeline::giveUp(const FlushOutcome& outcome, bool isTerminating) {
  const QList<QUuid>& givenUp = outcome.givenUp;
  const QString& batchError = outcome.batchError;
  // The next load of the store tries them again from the recovery file.
  QString keepError;
  const int kept = stack.keepInRecoveryFile(outcome.keptForRecovery, &keepError);
  if (isTerminating || closing.load())
    noteLost(int(givenUp.size()) - kept, keepError.isEmpty() ? batchError : keepError);
  const QString line = QStringLiteral("❌ [ClipboardManager] Giving up saving ") +
                       QString::number(givenUp.size()) + QStringLiteral(" items after ") +
                       QString::number(kMaxSaveAttempts) + QStringLiteral(" failed attempts: ") +
                       batchError + QStringLiteral("; ") + QString::number(kept) +
                       QStringLiteral(" kept for the next launch") +
                       (keepError.isEmpty() ? QString() : QStringLiteral(" (") + keepError + ')');
  Log::console(line);
  Log::debug(LogType::clipboard, [&] { return line; });
  toMain([givenUp, batchError](ClipboardManager& manager) {
    emit manager.saveFailed(givenUp, batchError);
  });
}

// ---- manager side -------------------------------------------------------------------------------

void ClipboardManager::createSavePipeline(HistoryStore& stack) {
  m_pipeline = std::make_shared<SavePipeline>(stack, this, &m_isTerminating);
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  pipeline->self = pipeline;
  // A move of the store waits for the pipeline's writes in progress and holds the next ones.
  stack.registerSaveQueue(pipeline->queue.get());
  pipeline->storeReady = stack.isStoreLoaded();
  connect(&stack, &HistoryStore::storeLoaded, this, [pipeline] {
    pipeline->storeFailed = false;
    pipeline->storeReady = true;
    // The store (re)opened: what it holds is read anew, nothing is taken as saved any more.
    pipeline->revokeAll();
    pipeline->queue->async([pipeline] {
      pipeline->savedRevisionById.clear();
      pipeline->requestFlush();
    });
  });
  // A store found damaged after the history was read from it gives way to a fresh one that holds
  // only what was written since (one found at the load is replaced before the history reads it).
  connect(&stack, &HistoryStore::storeKeptAside, this, [this, pipeline] {
    if (!pipeline->stack.isStoreLoaded()) return;
    QSet<QUuid> readBefore;
    readBefore.reserve(m_clipboardItems.size());
    for (const ClipboardItemPtr& item : std::as_const(m_clipboardItems)) readBefore.insert(item->id());
    pipeline->revokeAll();
    pipeline->queue->async([pipeline, readBefore] {
      // What was handed in before goes to the fresh store first.
      pipeline->savedRevisionById.clear();
      pipeline->flushAll();
      QSet<QUuid> unsaved;
      for (auto it = pipeline->pendingSaveItemsById.cbegin();
           it != pipeline->pendingSaveItemsById.cend(); ++it)
        unsaved.insert(it.key());
      pipeline->toMain([readBefore, unsaved](ClipboardManager& manager) {
        manager.followReplacedStore(readBefore, unsaved);
      });
    });
  });
  // A (re)opened or replaced store is followed by the history first: a look for unsaved items
  // still due would take every item as unsaved and write back those the store no longer holds.
  const auto dropSweep = [this] {
    m_itemCapture->cancelUnsavedItemsSweep();
  };
  connect(&stack, &HistoryStore::storeLoaded, this, dropSweep);
  connect(&stack, &HistoryStore::storeKeptAside, this, dropSweep);
  // The items of the start-up load were just read from their rows: they are stored as they are.
  // (A load in the background notes its items as it hands them over, and copies were taken
  // meanwhile.)
  connect(this, &ClipboardManager::isLoadingFromStorageChanged, this, [this](bool loading) {
    if (!loading && !m_backgroundLoad) noteItemsMatchStore(m_clipboardItems);
  });
  setUpCacheWarmup();
  connect(&stack, &HistoryStore::storeLoadFailed, this, [pipeline](const QString& description) {
    {
      QMutexLocker locker(&pipeline->failureMutex);
      pipeline->failureDescription = description;
    }
    pipeline->storeFailed = true;
    pipeline->queue->async([pipeline] { pipeline->requestFlush(); });
  });
  if (!pipeline->storeReady && stack.storeLoadError()) {
    pipeline->failureDescription = stack.storeLoadError()->description();
    pipeline->storeFailed = true;
  }
}

void ClipboardManager::retryClosedStoreOnce() {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || pipeline->storeReady.load() || !pipeline->storeFailed.load()) return;
  // Room may have come since the last try: the copies still waiting go there if it opens.
  pipeline->stack.retryLoadNow(3000);
}

void ClipboardManager::reportLostCopies() {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline) return;
  const int lost = pipeline->lostAtQuit.exchange(0);
  if (lost <= 0 || pipeline->lostReported) return;
  pipeline->lostReported = true;
  const QString reason = [&] {
    QMutexLocker locker(&pipeline->failureMutex);
    return pipeline->lostReason;
  }();
  emit unwrittenCopiesLost(lost, reason);
}

void ClipboardManager::shutDownSavePipeline() {
  // The icon repair hands its writes to the pipeline's queue: it stops first.
  m_maintenance->stopIconRepair();
  if (!m_pipeline) return;
  retryClosedStoreOnce();
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  pipeline->closing = true;
  pipeline->queue->sync([pipeline] {
    pipeline->flushAll();
    pipeline->saveContext.reset();
  });
  reportLostCopies();
  pipeline->stack.unregisterSaveQueue(pipeline->queue.get());
  pipeline->queue.reset();  // waits for anything still queued
  m_pipeline.reset();
}

void ClipboardManager::waitForPendingSaves() {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || !pipeline->queue) return;
  if (Dispatch::isMainThread()) m_itemCapture->runUnsavedItemsSweep();
  const bool quitting = m_isTerminating.load() && Dispatch::isMainThread();
  if (quitting) retryClosedStoreOnce();
  pipeline->queue->sync([pipeline] { pipeline->flushAll(); });
  if (quitting) reportLostCopies();
}

void ClipboardManager::noteItemsMatchStore(const ClipboardItemList& items) {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || !pipeline->queue) return;
  std::vector<std::pair<QUuid, quint64>> states;
  states.reserve(size_t(items.size()));
  for (const ClipboardItemPtr& item : items) {
    pipeline->storedRevisions.insert(item->revision());
    states.emplace_back(item->id(), item->revision());
  }
  pipeline->queue->async([pipeline, states = std::move(states)] { pipeline->noteStored(states); });
}

namespace {

// The items of `items` (of one section when `pinned` is given) whose current state is not known
// to be stored. Reads the revision stamp first: a stored item costs no further look.
ClipboardItemList unstoredItems(const ClipboardItemList& items, std::optional<bool> pinned,
                                const Pipeline::StoredRevisions& stored) {
  ClipboardItemList result;
  constexpr qsizetype kAhead = 16;
  const qsizetype count = items.size();
  for (qsizetype i = 0; i < count; ++i) {
    if (i + kAhead < count && items[i + kAhead]) HistoryTrim::prefetchTail(items[i + kAhead]);
    const ClipboardItemPtr& item = items[i];
    if (!item || stored.contains(item->revision())) continue;
    if (pinned && item->isPinned() != *pinned) continue;
    result.append(item);
  }
  return result;
}

// The items of one section of the history `items` whose current state is not known to be stored,
// in the history's order: a whole look when one is due, else a look at the items that may be
// unsaved (see SavePipeline::unsavedCandidates).
ClipboardItemList unstoredHistoryItems(const ClipboardItemList& items, bool pinned,
                                       Pipeline& pipeline) {
  bool missed = false;
  for (const ClipboardItem* changed : pipeline.changeJournal.take(&missed))
    pipeline.unsavedCandidates.push_back(changed);
  if (missed) pipeline.noteListReplaced();
  const Pipeline::StoredRevisions& stored = pipeline.storedRevisions;
  bool& wholeLookDue = pipeline.wholeLookDue[pinned ? 1 : 0];
  if (wholeLookDue) {
    wholeLookDue = false;
    return unstoredItems(items, pinned, stored);
  }
  // The candidates, each once: addresses, compared with those of the history's items only.
  const QSet<const ClipboardItem*> wanted(pipeline.unsavedCandidates.begin(),
                                          pipeline.unsavedCandidates.end());
  pipeline.unsavedCandidates.clear();
  if (wanted.isEmpty()) return {};
  // Those still in the history and not stored, found in one pass over its pointers; they stay
  // candidates (for the other section too). One that is not in the history is let go: an item
  // joins the history by an insertion (noted as a candidate) or with a new list (a whole look).
  ClipboardItemList result;
  qsizetype found = 0;
  for (const ClipboardItemPtr& entry : items) {
    if (!wanted.contains(entry.get())) continue;
    if (!stored.contains(entry->revision())) {
      if (entry->isPinned() == pinned) result.append(entry);
      pipeline.unsavedCandidates.push_back(entry.get());
    }
    if (++found == wanted.size()) break;
  }
  return result;
}

}  // namespace

void ClipboardManager::saveItemsInBackground(const ClipboardItemList& items,
                                             SaveCompletion completion) {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || !pipeline->queue) return;
  // Off the main thread nothing is known of what is stored: everything goes to the queue, which
  // skips what it wrote already.
  const bool onMain = Dispatch::isMainThread();
  const ClipboardItemList wanted =
      onMain ? unstoredItems(items, std::nullopt, pipeline->storedRevisions) : items;
  handOverSaves(wanted, std::move(completion));
}

void ClipboardManager::handOverSaves(const ClipboardItemList& items, SaveCompletion completion) {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || !pipeline->queue) return;
  std::vector<SavePipeline::SaveRequest> requests;
  requests.reserve(size_t(items.size()));
  for (const ClipboardItemPtr& item : items)
    if (item) requests.push_back({item->record(), item->revision()});
  const quint64 ticket = Dispatch::isMainThread() ? ++pipeline->handOffTicket : 0;
  auto block = [pipeline, requests = std::move(requests), completion = std::move(completion),
                ticket]() mutable {
    pipeline->enqueueSaves(std::move(requests), std::move(completion), ticket);
  };
  if (m_isTerminating.load())
    pipeline->queue->sync(block);
  else
    pipeline->queue->async(std::move(block));
}

void ClipboardManager::savePinnedItems() {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || !pipeline->queue) return;
  handOverSaves(unstoredHistoryItems(m_clipboardItems, true, *pipeline));
}

void ClipboardManager::saveUnpinnedItems(SaveCompletion completion) {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || !pipeline->queue) return;
  handOverSaves(unstoredHistoryItems(m_clipboardItems, false, *pipeline),
                std::move(completion));
}

namespace {

// The shared body of the atomic merge and split: deletes `removed`, writes `written`, one save.
struct AtomicOutcome {
  bool ok = false;
  QString error;
  QList<QUuid> deleted;
};

AtomicOutcome writeAtomically(
    Pipeline& pipeline, const QList<QUuid>& removed,
    const std::vector<std::shared_ptr<const ClipboardItem::Record>>& written,
    const QString& contextName) {
  AtomicOutcome outcome;
  pipeline.dropPendingSaves(removed);
  // Rows written or deleted here are no longer known to hold a saved state.
  pipeline.forgetSaved(removed);
  for (const auto& record : written) pipeline.forgetSaved({record->id});
  std::unique_ptr<StoreContext> context = pipeline.stack.newBackgroundContext(contextName);
  context->performAndWait([&] {
    for (const QUuid& id : removed) {
      std::optional<StoredClipboardItem> row = ClipboardItemRowMapping::fetchByID(id, *context);
      if (!row) continue;
      context->remove(*row);
      outcome.deleted.append(id);
    }
    for (const auto& record : written) {
      std::optional<StoredClipboardItem> row = ClipboardItemRowMapping::fetchByID(record->id, *context);
      const bool isNew = !row.has_value();
      StoredClipboardItem target = isNew ? StoredClipboardItem() : *row;
      if (isNew) target.id = record->id;
      ClipboardItemRowMapping::updateFromItem(target, *record, isNew);
      if (isNew)
        context->upsert(target);
      else
        context->update(target);
    }
    outcome.ok = context->save(&outcome.error);
    if (!outcome.ok) context->rollback();
  });
  return outcome;
}

void triggerReloadAfterAtomicSave(ClipboardManager& manager, const QString& line) {
  Log::debug(LogType::store, [&] { return line; });
  if (!UserDefaults::standard().isCloudSyncEnabled()) return;
  Notification notification;
  notification.name = AppNotifications::cloudDataChanged();
  manager.sync().handleCloudDataChange(notification);
}

}  // namespace

void ClipboardManager::performAtomicMerge(const ClipboardItemPtr& mergedItem,
                                          const ClipboardItemList& sources) {
  Log::debug(LogType::store, [&] {
    return QStringLiteral("🔄 [ATOMIC MERGE] Starting atomic merge: save 1 merged item, delete ") +
           QString::number(sources.size()) + QStringLiteral(" original items");
  });
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || !pipeline->queue || !mergedItem) return;
  QList<QUuid> removed;
  for (const ClipboardItemPtr& source : sources) removed.append(source->id());
  pipeline->revoke(sources + ClipboardItemList{mergedItem});
  std::vector<std::shared_ptr<const ClipboardItem::Record>> written{mergedItem->record()};
  auto body = [pipeline, removed, written] {
    const AtomicOutcome outcome = writeAtomically(*pipeline, removed, written,
                                                  QStringLiteral("ClipboardManager.atomicMerge"));
    if (!outcome.ok) {
      Log::debug(LogType::store, [&] {
        return QStringLiteral("❌ [ATOMIC MERGE] Failed to save context: ") + outcome.error;
      });
      return;
    }
    Log::debug(LogType::store, [&] {
      return QStringLiteral("✅ [ATOMIC MERGE] Successfully completed: deleted ") +
             QString::number(outcome.deleted.size()) +
             QStringLiteral(" items, saved 1 merged item");
    });
    Log::debug(LogType::store, [&] {
      return QStringLiteral("🗑️ [ATOMIC MERGE] Deleted IDs: ") + printedIds(outcome.deleted);
    });
    pipeline->toMain([](ClipboardManager& manager) {
      triggerReloadAfterAtomicSave(
          manager,
          QStringLiteral("🚀 [ATOMIC MERGE] Triggering cloud database sync for atomic merge operation"));
    });
  };
  pipeline->queue->async([pipeline, body, removed, written] {
    if (pipeline->storeReady.load())
      body();
    else
      pipeline->deferredWork.push_back(DeferredAtomicWrite{removed, written, body});
  });
}

void ClipboardManager::performAtomicSplit(const ClipboardItemList& parts,
                                          const ClipboardItemPtr& original) {
  Log::debug(LogType::store, [&] {
    return QStringLiteral("🔄 [ATOMIC SPLIT] Starting atomic split: save ") +
           QString::number(parts.size()) + QStringLiteral(" split items, delete 1 original item");
  });
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || !pipeline->queue || !original) return;
  const QUuid originalId = original->id();
  pipeline->revoke(parts + ClipboardItemList{original});
  std::vector<std::shared_ptr<const ClipboardItem::Record>> written;
  for (const ClipboardItemPtr& part : parts) written.push_back(part->record());
  const qsizetype partCount = parts.size();
  auto body = [pipeline, originalId, written, partCount] {
    const AtomicOutcome outcome = writeAtomically(*pipeline, {originalId}, written,
                                                  QStringLiteral("ClipboardManager.atomicSplit"));
    if (!outcome.ok) {
      Log::debug(LogType::store, [&] {
        return QStringLiteral("❌ [ATOMIC SPLIT] Failed to save context: ") + outcome.error;
      });
      return;
    }
    Log::debug(LogType::store, [&] {
      return QStringLiteral("✅ [ATOMIC SPLIT] Successfully completed: deleted ") +
             QString::number(outcome.deleted.size()) + QStringLiteral(" original item, saved ") +
             QString::number(partCount) + QStringLiteral(" split items");
    });
    Log::debug(LogType::store, [&] {
      return QStringLiteral("🗑️ [ATOMIC SPLIT] Deleted original ID: ") +
             Log::idText(originalId);
    });
    pipeline->toMain([](ClipboardManager& manager) {
      triggerReloadAfterAtomicSave(
          manager,
          QStringLiteral("🚀 [ATOMIC SPLIT] Triggering cloud database sync for atomic split operation"));
    });
  };
  pipeline->queue->async([pipeline, body, originalId, written] {
    if (pipeline->storeReady.load())
      body();
    else
      pipeline->deferredWork.push_back(DeferredAtomicWrite{{originalId}, written, body});
  });
}
