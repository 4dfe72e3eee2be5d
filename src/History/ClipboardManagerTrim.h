// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <vector>

#include "History/ClipboardManager.h"

// What trimming needs of the history list, gathered in one look at every item: where the pinned
// items are and the unpinned items' dates as numbers, in list order.
struct HistoryTrimScan {
  struct Unpinned {
    qint64 time;
    int index;
  };
  std::vector<int> pinnedIndexes;
  std::vector<Unpinned> unpinned;
  // The unpinned items are newest first already (equal dates allowed).
  bool newestFirst = true;

  // Appends item `index` of the list (in list order).
  void add(const ClipboardItem& item, int index) {
    if (item.isPinned()) {
      pinnedIndexes.push_back(index);
      return;
    }
    const qint64 time = item.date().toMSecsSinceEpoch();
    if (!unpinned.empty() && unpinned.back().time < time) newestFirst = false;
    unpinned.push_back({time, index});
  }
  // The same scan after `item` was inserted at `position` of the scanned list.
  void insert(const ClipboardItem& item, int position);
};

namespace HistoryTrim {
// Trims `manager`'s history as trimHistory does, from a scan of its current list.
void apply(ClipboardManager& manager, HistoryTrimScan scan);

// Asks for the end of an item object (where the record pointer and the revision stamp sit) and,
// one step later, for its record, ahead of the loop that reads them.
inline void prefetchTail(const ClipboardItemPtr& item) {
  const char* end = reinterpret_cast<const char*>(item.get()) + sizeof(ClipboardItem);
  __builtin_prefetch(end - 72);
  __builtin_prefetch(end - 8);
}
inline void prefetchRecord(const ClipboardItemPtr& item) { __builtin_prefetch(&item->id()); }
}  // namespace HistoryTrim
