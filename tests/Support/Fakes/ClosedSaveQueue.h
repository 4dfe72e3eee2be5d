// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "History/HistorySaveQueue.h"

// A save queue whose queue side is not running (the store has not opened for it yet), for a part
// of the history built without the manager; its store is the test's. Records what it was handed.
class ClosedSaveQueue : public HistorySaveQueue {
 public:
  explicit ClosedSaveQueue(HistoryStore& stack) : m_stack(stack) {}
  void saveItemsInBackground(const ClipboardItemList& items, SaveCompletion) override {
    saved += items;
  }
  void savePinnedItems() override { ++pinnedSaves; }
  void saveUnpinnedItems(SaveCompletion) override { ++unpinnedSaves; }
  void noteItemsMatchStore(const ClipboardItemList&) override {}
  const std::shared_ptr<SavePipeline>& pipeline() const override { return m_pipeline; }
  HistoryStore& stack() const override { return m_stack; }

  ClipboardItemList saved;
  int pinnedSaves = 0;
  int unpinnedSaves = 0;

 private:
  HistoryStore& m_stack;
  std::shared_ptr<SavePipeline> m_pipeline;
};
