// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Base/Dispatch.h"
#include "History/ClipboardItemList.h"
#include "History/HistorySaveQueue.h"
#include "History/SavedRevisions.h"
#include "Items/ClipboardItem.h"
#include "Store/ItemErasure.h"
#include "Store/StoreConnection.h"

class ClipboardManager;
class HistoryStore;
struct SavePipeline;
struct StoredClipboardItem;

// The history's saving: items handed to the save queue (only those not known to be stored),
// the atomic merge and split saves, single-row writes in turn with the saves, the copies that
// wait in memory while the store cannot be written, and the final flush at quit. Owned by the
// manager; its interface is main thread unless said otherwise. The queue side is SavePipeline.
class HistorySavePipeline : public HistorySaveQueue {
 public:
  using SaveResult = HistorySaveQueue::SaveResult;
  using SaveCompletion = HistorySaveQueue::SaveCompletion;

  static constexpr int kSaveChunkSize = 50;
  static constexpr int kMaxSaveAttempts = 3;
  // The pauses before writes refused for want of room are tried again (the last one repeats);
  // every new copy tries them at once as well.
  static constexpr int kRoomRetryDelaysMs[] = {2000, 5000, 15000, 30000, 60000};
  static constexpr const char* kSaveQueueLabel = "zelkora-history-save";

  explicit HistorySavePipeline(ClipboardManager& manager);
  ~HistorySavePipeline() override;
  HistorySavePipeline(const HistorySavePipeline&) = delete;
  HistorySavePipeline& operator=(const HistorySavePipeline&) = delete;

  // Makes the pipeline writing to `stack` and follows the store's opening, failure and
  // replacement.
  void start(HistoryStore& stack);
  // Writes everything handed in so far and ends the queue (the manager's end).
  void shutDown();

  // ---- saving ----
  // Any thread. The items' current state is taken now.
  void saveItemsInBackground(const ClipboardItemList& items,
                             SaveCompletion completion = {}) override;
  void savePinnedItems() override;
  void saveUnpinnedItems(SaveCompletion completion = {}) override;
  // Main thread. Writes the items' current states and calls `done` on the main thread once the
  // store holds every one of them (ok), or with the reason when one of them is not written
  // (the store is not open, refused the write, or it waits for room or for the key of concealed
  // content). For an answer that may say "saved" only once it is so.
  void saveItemsThenConfirm(const ClipboardItemList& items, SaveCompletion done) override;
  // Main thread. Writes the item's current state in one write of its own, in turn with the
  // saves, and calls `done` on the main thread with its outcome: not tried again, nor kept for
  // the next launch, when it fails (the store is not open, refused it, or the key of concealed
  // content is not in yet). Once it is written, an older state of the item still waiting is not
  // written after it. For a change shown only once the store holds it.
  void saveOnceThenConfirm(const ClipboardItemPtr& item, SaveCompletion done) override;
  // These items' current states are what the store holds (they were just read from it): saves
  // pass over them until they change.
  void noteItemsMatchStore(const ClipboardItemList& items) override;
  void performAtomicMerge(const ClipboardItemPtr& mergedItem,
                          const ClipboardItemList& sources) override;
  // `done`, when given, runs on the main thread once the split is in the store (true) or the
  // store refused it (false).
  void performAtomicSplit(const ClipboardItemList& parts, const ClipboardItemPtr& original,
                          std::function<void(bool stored)> done = {}) override;
  // Blocks until every save and deletion handed in so far has been written (or has failed).
  void waitForPendingSaves();
  // Whether copies wait in memory because the store cannot be written (it does not open, or its
  // writes fail for want of room), and the store's reason. They are written once it can be.
  bool hasUnwrittenCopies() const { return m_unwrittenCopies; }
  QString unwrittenCopiesReason() const { return m_unwrittenReason; }

  // ---- row writes in turn with the saves ----
  using StoredRowDone = std::function<void(StoredRowUpdate outcome, const QString& error)>;
  // Whether these saves go to `stack`.
  bool savesTo(const HistoryStore& stack) const;
  // Changes one item's stored row (fetched afresh) on the save queue, after the saves of that
  // item handed in before, so that neither write undoes the other. `change` runs on the queue
  // and returns false to leave the row alone. `done` runs on the main thread afterwards.
  void updateStoredRow(const QUuid& id, StoredRowChange change, const QString& contextName,
                       StoredRowDone done = {});
  // As updateStoredRow, but waits up to `waitMs` for the outcome; `timedOut` when it did not
  // come in time (the write still happens later). Main thread.
  StoredRowResult updateStoredRowAndWait(const QUuid& id, StoredRowChange change,
                                         const QString& contextName, int waitMs) override;

  // Keeps the code tests worked out for these items' texts in their rows
  // (StoreConnection::keepCodeTests), in turn with the saves: a save handed in later that
  // changes a text clears its row's again.
  void keepCodeTests(std::vector<StoreConnection::CodeTests> tests);

  // The queue side (null before start() and after shutDown()), for the parts that write in turn
  // with the saves.
  const std::shared_ptr<SavePipeline>& pipeline() const override { return m_pipeline; }
  // The stack the saves go to (the shared one before start()).
  HistoryStore& stack() const override;

 private:
  friend struct SavePipeline;
  // Hands the items' current states to the save queue as they are (no check of what is stored).
  void handOverSaves(const ClipboardItemList& items, SaveCompletion completion = {});
  // At quit: a store that never opened is tried once more, then the copies lost are told.
  void retryClosedStoreOnce();
  void reportLostCopies();

  ClipboardManager& m_manager;
  std::shared_ptr<SavePipeline> m_pipeline;
  bool m_unwrittenCopies = false;
  QString m_unwrittenReason;
};

// The queue side of HistorySavePipeline: the one serial queue that owns every write of the
// history to the store: saves (coalesced by item identifier), deletions, atomic merge and split
// saves, and the reads of the store merge. Because they share the queue, no deletion is ever
// overtaken by an older save.
//
// Everything but the construction and the two atomics is touched on the queue only.
struct SavePipeline {
  using Record = ClipboardItem::Record;
  using SaveResult = HistorySavePipeline::SaveResult;
  using SaveCompletion = HistorySavePipeline::SaveCompletion;
  using StoredRowUpdate = HistorySavePipeline::StoredRowUpdate;

  // One item state handed in: its record and the item's revision stamp of that state.
  struct SaveRequest {
    std::shared_ptr<const Record> record;
    quint64 revision = 0;
  };
  struct PendingSave {
    std::shared_ptr<const Record> record;
    int failures = 0;
    quint64 sequence = 0;
    quint64 revision = 0;
    quint64 ticket = 0;  // the hand-off that brought this state
  };

  // Revision stamps of item states known to be in the store, one bit per stamp (stamps are
  // unique to one state of one item). Lets the main thread pass over stored items without
  // taking a snapshot of them.
  class StoredRevisions {
   public:
    bool contains(quint64 revision) const {
      const quint64 word = revision >> 6;
      return word < m_bits.size() && ((m_bits[word] >> (revision & 63)) & 1u);
    }
    void insert(quint64 revision) {
      const quint64 word = revision >> 6;
      if (word >= m_bits.size()) m_bits.resize(size_t(word + 1 + word / 4), 0);
      m_bits[word] |= quint64(1) << (revision & 63);
    }
    void remove(quint64 revision) {
      const quint64 word = revision >> 6;
      if (word < m_bits.size()) m_bits[word] &= ~(quint64(1) << (revision & 63));
    }
    void clear() { m_bits.clear(); }

   private:
    std::vector<quint64> m_bits;
  };
  struct PendingDeletion {
    QUuid id;
    int failures = 0;
    bool announce = true;
    // The item's link (canonical form) as the history knew it: its preview goes with the row
    // when no other row names it, also when the row itself never named it.
    QString link;
    // Every preview that no row names goes too (a clear of the history).
    bool sweepPreviews = false;
    // The caller is answered and puts the item back when its row stays: a deletion the store
    // refused is not tried again.
    bool answered = false;
  };

  SavePipeline(HistoryStore& stack, ClipboardManager* manager, const std::atomic<bool>* terminating);
  // Checkpoints the store's log and truncates it, so that no earlier copy of erased rows'
  // pages stays in it. False when a reader kept it from completing (it is tried again a little
  // later, a few times).
  bool wipeLog();

  HistoryStore& stack;
  // The pipeline itself, for work it schedules on its queue for later.
  std::weak_ptr<SavePipeline> self;
  QPointer<ClipboardManager> manager;  // dereferenced on the main thread only
  ClipboardManager* managerObject;     // context object of main-queue hand-overs
  const std::atomic<bool>* terminating;
  std::unique_ptr<DispatchQueue> queue;

  std::atomic<bool> storeReady{false};
  std::atomic<bool> storeFailed{false};
  std::atomic<bool> closing{false};  // the manager is going: no more queue hand-offs
  QMutex failureMutex;
  QString failureDescription;

  // ---- main-thread-only state ----
  // States confirmed stored. A report of a hand-off made before the last revocation (a
  // deletion, an atomic save, a store reload) is not taken: the row may be gone since.
  StoredRevisions storedRevisions;
  quint64 handOffTicket = 0;
  quint64 revokedThroughTicket = 0;
  // Main thread: the store no longer holds these states (or may not).
  void revoke(const ClipboardItemList& items);
  void revokeAll();
  // Items of the history that may be unsaved, so that a look for unsaved items need not go
  // through the whole history: those changed (the journal) or inserted since the last look, and
  // those whose stored state was revoked. A whole look is due for a section (0 unpinned,
  // 1 pinned) once the history list was replaced, every stored state revoked or a change missed.
  // The candidates are addresses, as the journal's (see ChangeJournal::take).
  ClipboardItem::ChangeJournal changeJournal;
  std::vector<const ClipboardItem*> unsavedCandidates;
  bool wholeLookDue[2] = {true, true};
  void noteMaybeUnsaved(const ClipboardItemPtr& item) {
    if (item) unsavedCandidates.push_back(item.get());
  }
  void noteListReplaced() { wholeLookDue[0] = wholeLookDue[1] = true; }

  // ---- queue-only state ----
  // The revision last written successfully, per item. A hand-in of that very state is
  // skipped. Identifiers and stamps only: no record is kept alive by it.
  SavedRevisions savedRevisionById;
  QHash<QUuid, PendingSave> pendingSaveItemsById;
  std::vector<SaveCompletion> pendingSaveCompletions;
  std::vector<PendingDeletion> pendingDeletions;  // waiting for the store, or retried
  // An atomic merge or split waiting for the store: the body that writes it once the store
  // opens, and what it deletes and writes, so that a quit with the store still closed can keep it
  // in the recovery file like the pending saves and deletions.
  struct DeferredAtomicWrite {
    QList<QUuid> removed;
    std::vector<std::shared_ptr<const Record>> written;
    std::function<void()> body;
    void operator()() const { body(); }
  };
  std::vector<std::function<void()>> deferredWork;  // atomic saves waiting for the store
  bool flushScheduled = false;
  // Queue: whether the wipe after the last erase cut the log.
  bool logWiped = false;
  int logWipeFailures = 0;
  quint64 nextSequence = 0;
  // Concealed items wait in pendingSaveItemsById while the key of concealed content is still
  // being read; true once the pipeline asked to be told when it is in.
  bool waitingForContentKey = false;
  std::unique_ptr<StoreConnection> saveConnection;
  // Copies wait in memory because the store cannot be written (it does not open, or its writes
  // fail for want of room): what the main thread was last told, and why.
  bool writesFailing = false;
  QString writesFailure;
  // Writes refused for want of room are tried again after a pause that grows (and at every new
  // copy); the index of the next pause, and whether one is running.
  int roomRetryIndex = 0;
  bool roomRetryScheduled = false;
  // When a new copy last asked the closed store to open again.
  qint64 lastStoreRetryMs = 0;
  // Set by the final flush: copies that could not be written anywhere, and why.
  std::atomic<int> lostAtQuit{0};
  QString lostReason;         // guarded by failureMutex
  bool lostReported = false;  // main thread: the loss is told once

  // Queue: tells the main thread whether copies wait in memory for the store (once per change).
  void noteWrites(bool failing, const QString& reason);
  // Queue: tries the writes refused for want of room again after the next pause of the back-off.
  void scheduleRoomRetry();
  // Queue: `count` copies could not be written, nor kept for the next start.
  void noteLost(int count, const QString& reason);

  // Queue: hands items (and a completion) in.
  void enqueueSaves(std::vector<SaveRequest> requests, SaveCompletion completion, quint64 ticket);
  // Queue: changes one row in place (fetched afresh), in turn with the saves, so that neither
  // write is lost to the other. `change` returns false to leave the row alone. False when the
  // store is not open, there is no row or `change` declined.
  // Only `attributes` are written back, and the row's bytes (image, file data, rich text) are
  // not read for it: `change` sees them absent.
  bool updateRow(const QUuid& id, const std::function<bool(StoredClipboardItem&)>& change,
                 const QStringList& attributes, const QString& contextName);
  // Queue: as updateRow, but a save of this item still pending is written first, so that it
  // creates the row or writes its older state before the change and never after it. `error`
  // gets the save's error when the outcome is `failed` (which is not logged here).
  StoredRowUpdate updateRowAfterSaves(const QUuid& id,
                                      const std::function<bool(StoredClipboardItem&)>& change,
                                      const QString& contextName, QString* error = nullptr);
  // Queue: asks for a flush at the queue's next turn (or now while terminating).
  void requestFlush();
  // Queue: the context the flushes write through, made at the first flush and kept (the stack
  // reopens it when the store moves), made afresh when it has no connection.
  StoreConnection& flushConnection();
  // Queue: writes what is pending, once. Concealed items stay pending (in memory, never written
  // in the clear) while the key of concealed content is still being read, and are written once
  // it is in.
  void flushPendingSaves();
  // The steps of a flush (queue): while the store is closed, the callers learn why; deletions and
  // atomic saves go first; the batch of saves that can be written now (concealed items wait for
  // the key), written in chunks; then the main thread learns which states are stored, the
  // completions run, large bytes may leave memory, and rows that failed too often are given up.
  struct FlushOutcome;
  void holdWhileStoreIsClosed();
  void runDeletionsAndDeferredWork();
  void completeSaves(std::vector<SaveCompletion> completions, const SaveResult& result);
  std::vector<PendingSave> takeBatch(qsizetype* heldForKey);
  FlushOutcome writeBatch(const std::vector<PendingSave>& batch, bool isTerminating);
  // A row that failed alone: kept pending for room, given up after kMaxSaveAttempts, or retried.
  void keepFailedSave(PendingSave retry, const QString& error, bool isTerminating,
                      FlushOutcome& outcome);
  void publishStoredStates(FlushOutcome& outcome);
  void leaveStoredBytesInStore(FlushOutcome& outcome);
  void giveUp(const FlushOutcome& outcome, bool isTerminating);
  // Queue: flushes again once the key of concealed content is in.
  void flushWhenContentKeyArrives();
  // Queue: the program quits before the key came: concealed items still waiting are sealed with
  // the key file's key (as when no secret store answers) rather than lost.
  void settleContentKeyForTermination();
  // Queue: flushes until nothing is pending (or the store is not open). While the program
  // quits with the store still closed, what is pending goes to the stack's recovery file.
  void flushAll();
  // Queue: hands the pending saves and deletions to the stack's recovery file, which the next
  // load of the store imports. Nothing happens while the store is open.
  void handOverToRecovery();
  // Queue: the rows of these identifiers leave the store, with the link previews only they
  // named (their images follow on the main thread), and the log is wiped a moment later.
  // What went (the links whose previews went, and after a sweep those whose previews stay).
  ItemErasure::Outcome deleteRows(std::vector<PendingDeletion> deletions);
  void dropPendingSaves(const QList<QUuid>& ids);
  void forgetSaved(const QList<QUuid>& ids);
  QString storeFailure();
  // Runs `work` on the main thread while the manager lives.
  void toMain(std::function<void(ClipboardManager&)> work);
};
