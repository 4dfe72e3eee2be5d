// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

#include "Items/ClipboardItem.h"

class ClipboardManager;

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

// The history's limits and its clearing: what goes when the list is longer than the count limit
// or holds items older than the time limit, and the clear of the whole history (or of its
// unpinned or older items). Owned by the manager; works through the manager's interface (the
// list, the boards, the one erase).
class HistoryTrim {
public:
  explicit HistoryTrim(ClipboardManager& manager) : m_manager(manager) {}

  // Looks at every item once and deletes what is beyond the limits. `done`, when given, runs
  // once what went is erased from the store file and its log (see HistoryErase::eraseItems), at
  // once when nothing went.
  void trim(std::function<void(bool stored)> done = {});
  // The same from a scan of the manager's current list.
  void apply(HistoryTrimScan scan, std::function<void(bool stored)> done = {});
  // Removes every item (`includePinnedItems`) or every unpinned one, keeping those copied since
  // `keepSince`, and erases them. Store reloads wait for some seconds (longer for more items).
  // `done` runs once the erase is in the store file (see HistoryErase::eraseItems).
  void clear(bool includePinnedItems, const std::optional<QDateTime>& keepSince,
             std::function<void(bool stored)> done = {});
  // A clear is still settling: store reloads wait.
  bool isClearing() const { return m_runningClears > 0; }
  // A full reload asked for while a clear settles; it runs once the last clear settled.
  void reloadOnceSettled() { m_reloadAfterClear = true; }

  // Asks for the end of an item object (where the record pointer and the revision stamp sit)
  // and, one step later, for its record, ahead of the loop that reads them.
  static void prefetchTail(const ClipboardItemPtr& item) {
    const char* end = reinterpret_cast<const char*>(item.get()) + sizeof(ClipboardItem);
    __builtin_prefetch(end - 72);
    __builtin_prefetch(end - 8);
  }
  static void prefetchRecord(const ClipboardItemPtr& item) { __builtin_prefetch(&item->id()); }

private:
  ClipboardManager& m_manager;
  int m_runningClears = 0;
  bool m_reloadAfterClear = false;
};
