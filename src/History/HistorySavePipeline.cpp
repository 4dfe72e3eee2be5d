// SPDX-License-Identifier: GPL-3.0-or-later
// The history's side of the save pipeline: what is handed to the save queue, the atomic merge and
// split saves, the single-row writes that take their turn on the queue, and the pipeline's start
// and end.
#include "History/HistorySavePipeline.h"

#include <algorithm>

#include <QCoreApplication>
#include <QSemaphore>
#include <QSet>
#include <QStringList>
#include <optional>

#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/LogText.h"
#include "History/ClipboardManager.h"
#include "History/HistoryCapture.h"
#include "History/HistoryLoader.h"
#include "History/HistoryMaintenance.h"
#include "History/HistorySync.h"
#include "History/HistoryTrim.h"
#include "History/HistoryWarmup.h"
#include "Items/AppNotifications.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/HistoryStore.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;
using DeferredAtomicWrite = SavePipeline::DeferredAtomicWrite;

namespace {

QString printedIds(const QList<QUuid>& ids) {
  QStringList texts;
  for (const QUuid& id : ids) texts.append(Log::idText(id));
  return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace

HistorySavePipeline::HistorySavePipeline(ClipboardManager& manager) : m_manager(manager) {}

HistorySavePipeline::~HistorySavePipeline() = default;

HistoryStore& HistorySavePipeline::stack() const {
  return m_pipeline ? m_pipeline->stack : HistoryStore::shared();
}

void HistorySavePipeline::start(HistoryStore& stack) {
  m_pipeline = std::make_shared<SavePipeline>(stack, &m_manager, &m_manager.terminationFlag());
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  pipeline->self = pipeline;
  // A move of the store waits for the pipeline's writes in progress and holds the next ones.
  stack.registerSaveQueue(pipeline->queue.get());
  pipeline->storeReady = stack.isStoreLoaded();
  QObject::connect(&stack, &HistoryStore::storeLoaded, &m_manager, [pipeline] {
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
  QObject::connect(&stack, &HistoryStore::storeKeptAside, &m_manager, [this, pipeline] {
    if (!pipeline->stack.isStoreLoaded()) return;
    QSet<QUuid> readBefore;
    readBefore.reserve(m_manager.clipboardItems().size());
    for (const ClipboardItemPtr& item : std::as_const(m_manager.clipboardItems()))
      readBefore.insert(item->id());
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
        manager.loader().followReplacedStore(readBefore, unsaved);
      });
    });
  });
  // A (re)opened or replaced store is followed by the history first: a look for unsaved items
  // still due would take every item as unsaved and write back those the store no longer holds.
  const auto dropSweep = [this] { m_manager.cancelUnsavedItemsSweep(); };
  QObject::connect(&stack, &HistoryStore::storeLoaded, &m_manager, dropSweep);
  QObject::connect(&stack, &HistoryStore::storeKeptAside, &m_manager, dropSweep);
  // The items of the start-up load were just read from their rows: they are stored as they are.
  // (A load in the background notes its items as it hands them over, and copies were taken
  // meanwhile.)
  QObject::connect(&m_manager, &ClipboardManager::isLoadingFromStorageChanged, &m_manager,
                   [this](bool loading) {
                     if (!loading && !m_manager.loader().isLoadingInBackground())
                       noteItemsMatchStore(m_manager.clipboardItems());
                   });
  m_manager.warmup().followHistory();
  QObject::connect(&stack, &HistoryStore::storeLoadFailed, &m_manager,
                   [pipeline](const QString& description) {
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

void HistorySavePipeline::retryClosedStoreOnce() {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || pipeline->storeReady.load() || !pipeline->storeFailed.load()) return;
  // Room may have come since the last try: the copies still waiting go there if it opens.
  pipeline->stack.retryLoadNow(3000);
}

void HistorySavePipeline::reportLostCopies() {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline) return;
  const int lost = pipeline->lostAtQuit.exchange(0);
  if (lost <= 0 || pipeline->lostReported) return;
  pipeline->lostReported = true;
  const QString reason = [&] {
    QMutexLocker locker(&pipeline->failureMutex);
    return pipeline->lostReason;
  }();
  emit m_manager.unwrittenCopiesLost(lost, reason);
}

void HistorySavePipeline::shutDown() {
  // The icon repair hands its writes to the pipeline's queue: it stops first.
  m_manager.maintenance().stopIconRepair();
  if (!m_pipeline) return;
  retryClosedStoreOnce();
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  pipeline->closing = true;
  pipeline->queue->sync([pipeline] {
    pipeline->flushAll();
    pipeline->saveConnection.reset();
  });
  reportLostCopies();
  pipeline->stack.checkpointStore();
  pipeline->stack.unregisterSaveQueue(pipeline->queue.get());
  pipeline->queue.reset();  // waits for anything still queued
  m_pipeline.reset();
}

void HistorySavePipeline::waitForPendingSaves() {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || !pipeline->queue) return;
  if (Dispatch::isMainThread()) m_manager.runUnsavedItemsSweep();
  const bool quitting = m_manager.isTerminating() && Dispatch::isMainThread();
  if (quitting) retryClosedStoreOnce();
  pipeline->queue->sync([pipeline] { pipeline->flushAll(); });
  if (quitting) {
    reportLostCopies();
    // The store file holds everything written so far: the log may not outlive the quit (a copy
    // of the store file alone is the whole history).
    pipeline->stack.checkpointStore();
  }
}

void HistorySavePipeline::noteItemsMatchStore(const ClipboardItemList& items) {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline) return;
  // The main thread's stamps are enough: it hands in no state it knows stored. The queue is not
  // told (a start-up read of 300,000 rows would keep 20 bytes a row there, and build them up
  // through its table of changes); a state handed in again after a revocation is written again.
  for (const ClipboardItemPtr& item : items) pipeline->storedRevisions.insert(item->revision());
}

namespace {

// The items of `items` (of one section when `pinned` is given) whose current state is not known
// to be stored. Reads the revision stamp first: a stored item costs no further look.
ClipboardItemList unstoredItems(const ClipboardItemList& items, std::optional<bool> pinned,
                                const SavePipeline::StoredRevisions& stored) {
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
                                       SavePipeline& pipeline) {
  bool missed = false;
  for (const ClipboardItem* changed : pipeline.changeJournal.take(&missed))
    pipeline.unsavedCandidates.push_back(changed);
  if (missed) pipeline.noteListReplaced();
  const SavePipeline::StoredRevisions& stored = pipeline.storedRevisions;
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

void HistorySavePipeline::saveItemsInBackground(const ClipboardItemList& items,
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

void HistorySavePipeline::handOverSaves(const ClipboardItemList& items, SaveCompletion completion) {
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
  if (m_manager.isTerminating())
    pipeline->queue->sync(block);
  else
    pipeline->queue->async(std::move(block));
}

void HistorySavePipeline::saveItemsThenConfirm(const ClipboardItemList& items,
                                               SaveCompletion done) {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || !pipeline->queue) {
    if (done)
      done({false,
            QCoreApplication::translate("HistorySavePipeline", "the history store is not open")});
    return;
  }
  std::vector<quint64> revisions;
  for (const ClipboardItemPtr& item : items)
    if (item) revisions.push_back(item->revision());
  std::weak_ptr<SavePipeline> weak = pipeline;
  // Handed over whole (also a state the main thread takes for stored): the queue tells again
  // what it holds already, and the answer is read from the stamps of what was written, not from
  // the batch as a whole (another item of it may have failed alone).
  handOverSaves(items, [weak, revisions = std::move(revisions),
                        done = std::move(done)](const SaveResult& result) {
    if (!done) return;
    std::shared_ptr<SavePipeline> held = weak.lock();
    const bool allStored =
        held && std::all_of(revisions.begin(), revisions.end(), [&](quint64 revision) {
          return held->storedRevisions.contains(revision);
        });
    if (allStored) return done({true, QString()});
    done({false,
          !result.ok && !result.error.isEmpty()
              ? result.error
              : QCoreApplication::translate("HistorySavePipeline",
                                            "it waits in memory until the store can take it")});
  });
}

void HistorySavePipeline::savePinnedItems() {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || !pipeline->queue) return;
  handOverSaves(unstoredHistoryItems(m_manager.clipboardItems(), true, *pipeline));
}

void HistorySavePipeline::saveUnpinnedItems(SaveCompletion completion) {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || !pipeline->queue) return;
  handOverSaves(unstoredHistoryItems(m_manager.clipboardItems(), false, *pipeline),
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
    SavePipeline& pipeline, const QList<QUuid>& removed,
    const std::vector<std::shared_ptr<const ClipboardItem::Record>>& written,
    const QString& contextName) {
  AtomicOutcome outcome;
  pipeline.dropPendingSaves(removed);
  // Rows written or deleted here are no longer known to hold a saved state.
  pipeline.forgetSaved(removed);
  for (const auto& record : written) pipeline.forgetSaved({record->id});
  std::unique_ptr<StoreConnection> context = pipeline.stack.newBackgroundConnection(contextName);
  context->runAndWait([&] {
    for (const QUuid& id : removed) {
      std::optional<StoredClipboardItem> row = ClipboardItemRowMapping::fetchByID(id, *context);
      if (!row) continue;
      context->remove(*row);
      outcome.deleted.append(id);
    }
    for (const auto& record : written) {
      std::optional<StoredClipboardItem> row =
          ClipboardItemRowMapping::fetchByID(record->id, *context);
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

void HistorySavePipeline::saveOnceThenConfirm(const ClipboardItemPtr& item,
                                               SaveCompletion done) {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || !pipeline->queue || !item) {
    done({false, QStringLiteral("the history store is not open")});
    return;
  }
  const std::shared_ptr<const ClipboardItem::Record> record = item->record();
  const quint64 revision = item->revision();
  const quint64 ticket = ++pipeline->handOffTicket;
  pipeline->queue->async([pipeline, record, revision, ticket, done = std::move(done)] {
    SaveResult result;
    if (!pipeline->storeReady.load()) {
      const QString failure = pipeline->storeFailed.load() ? pipeline->storeFailure() : QString();
      result = {false, failure.isEmpty() ? QStringLiteral("the history store is not open yet")
                                         : failure};
    } else if (record->isConcealed && ConcealedContentCipher::shared().isKeyPending()) {
      result = {false, QStringLiteral("the key of concealed content is not read yet")};
    } else {
      const AtomicOutcome outcome = writeAtomically(*pipeline, {}, {record},
                                                    QStringLiteral("ClipboardManager.saveOnce"));
      result = {outcome.ok, outcome.error};
      if (outcome.ok) {
        // Any state of the item still waiting was handed in before this one.
        pipeline->dropPendingSaves({record->id});
        pipeline->savedRevisionById.insert(record->id, revision);
      } else {
        Log::warning(LogType::store,
                     QStringLiteral("❌ [SAVE] A change shown once stored was not written: ") +
                         outcome.error);
      }
    }
    pipeline->toMain([pipeline, result, revision, ticket, done](ClipboardManager&) {
      if (result.ok && ticket > pipeline->revokedThroughTicket)
        pipeline->storedRevisions.insert(revision);
      done(result);
    });
  });
}

void HistorySavePipeline::performAtomicMerge(const ClipboardItemPtr& mergedItem,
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
          QStringLiteral(
              "🚀 [ATOMIC MERGE] Triggering cloud database sync for atomic merge operation"));
    });
  };
  pipeline->queue->async([pipeline, body, removed, written] {
    if (pipeline->storeReady.load())
      body();
    else
      pipeline->deferredWork.push_back(DeferredAtomicWrite{removed, written, body});
  });
}

void HistorySavePipeline::performAtomicSplit(const ClipboardItemList& parts,
                                             const ClipboardItemPtr& original,
                                             std::function<void(bool stored)> done) {
  Log::debug(LogType::store, [&] {
    return QStringLiteral("🔄 [ATOMIC SPLIT] Starting atomic split: save ") +
           QString::number(parts.size()) + QStringLiteral(" split items, delete 1 original item");
  });
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || !pipeline->queue || !original) {
    if (done) done(false);
    return;
  }
  const QUuid originalId = original->id();
  pipeline->revoke(parts + ClipboardItemList{original});
  std::vector<std::shared_ptr<const ClipboardItem::Record>> written;
  for (const ClipboardItemPtr& part : parts) written.push_back(part->record());
  const qsizetype partCount = parts.size();
  auto body = [pipeline, originalId, written, partCount, done = std::move(done)] {
    const AtomicOutcome outcome = writeAtomically(*pipeline, {originalId}, written,
                                                  QStringLiteral("ClipboardManager.atomicSplit"));
    if (done)
      pipeline->toMain([done, stored = outcome.ok](ClipboardManager&) { done(stored); });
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
          QStringLiteral(
              "🚀 [ATOMIC SPLIT] Triggering cloud database sync for atomic split operation"));
    });
  };
  pipeline->queue->async([pipeline, body, originalId, written] {
    if (pipeline->storeReady.load())
      body();
    else
      pipeline->deferredWork.push_back(DeferredAtomicWrite{{originalId}, written, body});
  });
}

// ---- row writes in turn with the saves -----------------------------------------------------
// Single-row writes that take their turn on the save queue, so that a save of the same item
// running meanwhile cannot write an older row back over them, nor they over the save.

bool HistorySavePipeline::savesTo(const HistoryStore& stack) const {
  return m_pipeline && &m_pipeline->stack == &stack;
}

void HistorySavePipeline::updateStoredRow(const QUuid& id, StoredRowChange change,
                                          const QString& contextName, StoredRowDone done) {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || !pipeline->queue) {
    if (done) done(StoredRowUpdate::notWritten, QString());
    return;
  }
  auto block = [pipeline, id, change = std::move(change), contextName, done = std::move(done)] {
    QString error;
    const StoredRowUpdate outcome = pipeline->updateRowAfterSaves(id, change, contextName, &error);
    if (done) pipeline->toMain([done, outcome, error](ClipboardManager&) { done(outcome, error); });
  };
  if (m_manager.isTerminating())
    pipeline->queue->sync(block);
  else
    pipeline->queue->async(std::move(block));
}

void HistorySavePipeline::keepCodeTests(std::vector<StoreConnection::CodeTests> tests) {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (tests.empty() || !pipeline || !pipeline->queue || m_manager.isTerminating()) return;
  pipeline->queue->async([pipeline, tests = std::move(tests)] {
    if (!pipeline->storeReady.load()) return;
    std::unique_ptr<StoreConnection> context =
        pipeline->stack.newBackgroundConnection(QStringLiteral("ClipboardManager.codeTests"));
    if (!context) return;
    context->runAndWait([&] {
      QString error;
      if (context->keepCodeTests(tests, &error)) return;
      Log::debug(LogType::store, [&] {
        return QStringLiteral("❌ [ClipboardManager] The code tests could not be kept: ") +
               LogText::redacted(error);
      });
    });
  });
}

HistorySavePipeline::StoredRowResult HistorySavePipeline::updateStoredRowAndWait(
    const QUuid& id, StoredRowChange change, const QString& contextName, int waitMs) {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || !pipeline->queue) return {};
  // Shared with the queued write, which may outlive the wait.
  struct Outcome {
    QSemaphore ready;
    StoredRowResult result;
  };
  auto shared = std::make_shared<Outcome>();
  auto block = [pipeline, shared, id, change = std::move(change), contextName] {
    shared->result.outcome =
        pipeline->updateRowAfterSaves(id, change, contextName, &shared->result.error);
    shared->ready.release();
  };
  if (m_manager.isTerminating() || pipeline->queue->isCurrent()) {
    pipeline->queue->sync(block);
  } else {
    pipeline->queue->async(std::move(block));
    if (!shared->ready.tryAcquire(1, waitMs)) {
      StoredRowResult late;
      late.timedOut = true;
      return late;
    }
  }
  return shared->result;
}
