// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "History/HistorySaveQueue.h"

// A save queue whose queue side is not running (the store has not opened for it yet), for a part
// of the history built without the manager; its store is the test's. Records what it was handed;
// the confirmations it was asked for wait until the test answers them.
class ClosedSaveQueue : public HistorySaveQueue {
 public:
  explicit ClosedSaveQueue(HistoryStore& stack) : m_stack(stack) {}
  void saveItemsInBackground(const ClipboardItemList& items, SaveCompletion) override {
    saved += items;
  }
  void savePinnedItems() override { ++pinnedSaves; }
  void saveUnpinnedItems(SaveCompletion) override { ++unpinnedSaves; }
  void saveItemsThenConfirm(const ClipboardItemList& items, SaveCompletion done) override {
    confirmed.push_back({items, std::move(done)});
  }
  void saveOnceThenConfirm(const ClipboardItemPtr& item, SaveCompletion done) override {
    confirmed.push_back({{item}, std::move(done)});
  }
  void performAtomicMerge(const ClipboardItemPtr& mergedItem,
                          const ClipboardItemList& sources) override {
    merges.push_back({mergedItem, sources});
  }
  void performAtomicSplit(const ClipboardItemList& parts, const ClipboardItemPtr& original,
                          std::function<void(bool stored)>) override {
    splits.push_back({parts, original});
  }
  void noteItemsMatchStore(const ClipboardItemList& items) override { matchingStore += items; }
  // Nothing is written: the queue side is not running.
  StoredRowResult updateStoredRowAndWait(const QUuid&, StoredRowChange, const QString&,
                                         int) override {
    ++rowWrites;
    return {};
  }
  const std::shared_ptr<SavePipeline>& pipeline() const override { return m_pipeline; }
  HistoryStore& stack() const override { return m_stack; }

  struct Confirmation {
    ClipboardItemList items;
    SaveCompletion done;
  };
  // Answers the oldest confirmation still waiting.
  void answerNext(const SaveResult& result) {
    Confirmation next = std::move(confirmed.front());
    confirmed.erase(confirmed.begin());
    if (next.done) next.done(result);
  }

  ClipboardItemList saved;
  ClipboardItemList matchingStore;
  int pinnedSaves = 0;
  int rowWrites = 0;
  int unpinnedSaves = 0;
  std::vector<Confirmation> confirmed;
  std::vector<std::pair<ClipboardItemPtr, ClipboardItemList>> merges;
  std::vector<std::pair<ClipboardItemList, ClipboardItemPtr>> splits;

 private:
  HistoryStore& m_stack;
  std::shared_ptr<SavePipeline> m_pipeline;
};
