// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUuid>
#include <functional>
#include <memory>

#include "History/ClipboardItemList.h"

class HistoryStore;
struct SavePipeline;
struct StoredClipboardItem;

// The entry points of the history's saving that the other parts of the history use: handing
// items to the save queue, and the queue side and the store for the work that is written in
// turn with the saves. Main thread unless said otherwise. HistorySavePipeline is the one at
// work; a part built on its own gets a stand-in.
class HistorySaveQueue {
 public:
  // What a save hands its completion.
  struct SaveResult {
    bool ok = true;
    QString error;
  };
  using SaveCompletion = std::function<void(const SaveResult&)>;

  virtual ~HistorySaveQueue() = default;

  // Any thread. The items' current state is taken now.
  virtual void saveItemsInBackground(const ClipboardItemList& items,
                                     SaveCompletion completion = {}) = 0;
  virtual void savePinnedItems() = 0;
  virtual void saveUnpinnedItems(SaveCompletion completion = {}) = 0;
  // Writes the items' current states and calls `done` on the main thread once the store holds
  // every one of them (ok), or with the reason when one of them is not written. Main thread.
  virtual void saveItemsThenConfirm(const ClipboardItemList& items, SaveCompletion done) = 0;
  // Writes the item's current state in one write of its own, in turn with the saves, and calls
  // `done` on the main thread with its outcome (not tried again when it fails). Main thread.
  virtual void saveOnceThenConfirm(const ClipboardItemPtr& item, SaveCompletion done) = 0;
  // The merged item and the deletion of its sources in one write.
  virtual void performAtomicMerge(const ClipboardItemPtr& mergedItem,
                                  const ClipboardItemList& sources) = 0;
  // The pieces and the deletion of the original in one write; `done`, when given, runs on the
  // main thread once it is in the store (true) or the store refused it (false).
  virtual void performAtomicSplit(const ClipboardItemList& parts, const ClipboardItemPtr& original,
                                  std::function<void(bool stored)> done = {}) = 0;
  // These items' current states are what the store holds: saves pass over them until they
  // change.
  virtual void noteItemsMatchStore(const ClipboardItemList& items) = 0;
  // A change of one item's stored row (fetched afresh) written on the save queue after the saves
  // of that item handed in before, so that neither write undoes the other. `change` runs on the
  // queue and returns false to leave the row alone.
  enum class StoredRowUpdate { notWritten, noRow, unchanged, written, failed };
  using StoredRowChange = std::function<bool(StoredClipboardItem&)>;
  struct StoredRowResult {
    StoredRowUpdate outcome = StoredRowUpdate::notWritten;
    QString error;
    // The outcome did not come in time (the write still happens later).
    bool timedOut = false;
  };
  // Waits up to `waitMs` for the outcome of such a change. Main thread.
  virtual StoredRowResult updateStoredRowAndWait(const QUuid& id, StoredRowChange change,
                                                 const QString& contextName, int waitMs) = 0;
  // The queue side (null while the saves are not running).
  virtual const std::shared_ptr<SavePipeline>& pipeline() const = 0;
  // The store the saves go to.
  virtual HistoryStore& stack() const = 0;
};
