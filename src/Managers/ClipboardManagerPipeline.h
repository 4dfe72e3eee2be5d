#pragma once

#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "Managers/ClipboardManager.h"
#include "Platform/Dispatch.h"

class CoreDataStack;

// The one serial queue that owns every write of the history to the store: saves (coalesced by
// item identifier), deletions, atomic merge and split saves, and the reads of the store merge.
// Because they share the queue, no deletion is ever overtaken by an older save.
//
// Everything but the construction and the two atomics is touched on the queue only.
struct ClipboardManager::SavePipeline {
  using Record = ClipboardItem::Record;

  struct PendingSave {
    std::shared_ptr<const Record> record;
    int failures = 0;
    quint64 sequence = 0;
  };
  struct PendingDeletion {
    QUuid id;
    int failures = 0;
    bool announce = true;
  };

  SavePipeline(CoreDataStack& stack, ClipboardManager* manager, std::atomic<bool>* terminating);

  CoreDataStack& stack;
  QPointer<ClipboardManager> manager;  // dereferenced on the main thread only
  ClipboardManager* managerObject;     // context object of main-queue hand-overs
  std::atomic<bool>* terminating;
  std::unique_ptr<DispatchQueue> queue;

  std::atomic<bool> storeReady{false};
  std::atomic<bool> storeFailed{false};
  std::atomic<bool> closing{false};  // the manager is going: no more queue hand-offs
  QMutex failureMutex;
  QString failureDescription;

  // ---- queue-only state ----
  QHash<QUuid, PendingSave> pendingSaveItemsById;
  std::vector<SaveCompletion> pendingSaveCompletions;
  std::vector<PendingDeletion> pendingDeletions;    // waiting for the store, or retried
  std::vector<std::function<void()>> deferredWork;  // atomic saves waiting for the store
  bool flushScheduled = false;
  quint64 nextSequence = 0;

  // Queue: hands items (and a completion) in.
  void enqueueSaves(std::vector<std::shared_ptr<const Record>> records, SaveCompletion completion);
  // Queue: asks for a flush at the queue's next turn (or now while terminating).
  void requestFlush();
  // Queue: writes what is pending, once.
  void flushPendingSaves();
  // Queue: flushes until nothing is pending (or the store is not open). While the program
  // quits with the store still closed, what is pending goes to the stack's recovery file.
  void flushAll();
  // Queue: hands the pending saves and deletions to the stack's recovery file, which the next
  // load of the store imports. Nothing happens while the store is open.
  void handOverToRecovery();
  // Queue: the rows of these identifiers leave the store.
  void deleteRows(std::vector<PendingDeletion> deletions);
  void dropPendingSaves(const QList<QUuid>& ids);
  QString storeFailure();
  // Runs `work` on the main thread while the manager lives.
  void toMain(std::function<void(ClipboardManager&)> work);
};

namespace ClipboardManagerStore {
// Every row, newest first, with the fetch error (rows marked deleted included).
std::vector<CDClipboardItem> fetchAllRows(ManagedObjectContext& context, QString* error);
}  // namespace ClipboardManagerStore
