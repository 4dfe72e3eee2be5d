// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QUuid>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "History/ClipboardItemList.h"
#include "History/HistoryErase.h"
#include "Items/ClipboardBoard.h"
#include "Items/ClipboardItem.h"

class HistoryBoards;
class HistoryChangeNotifier;
class HistoryItemList;
class HistoryLimits;
class HistorySaveQueue;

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
// unpinned or older items). Owned by the manager; works through the history list, the limits,
// the boards, the save queue, the one erase and the announcements.
//
// What goes leaves the list at once. When the store refuses the deletion, it comes back: each
// item in its place among those that stayed, with its pin, its category and its boards (what the
// store held of it stays as it was; only a state it did not hold yet is saved again). The trims
// nobody waits for (a copy's) are then held off: the store is not asked again on every copy, and
// the list may stay longer than the limits, until the limits change or someone asks for a trim
// and waits for its answer.
class HistoryTrim {
public:
  using Done = std::function<void(HistoryErase::Result)>;

  // `reload` reads the whole history from the store again (a reload asked for while a clear
  // settled runs through it once the clear has settled).
  HistoryTrim(HistoryItemList& list, const HistoryLimits& limits, HistoryBoards& boards,
              HistorySaveQueue& saves, HistoryErase& erase, HistoryChangeNotifier& changes,
              std::function<void()> reload);
  ~HistoryTrim();
  HistoryTrim(const HistoryTrim&) = delete;
  HistoryTrim& operator=(const HistoryTrim&) = delete;

  // Looks at every item once and deletes what is beyond the limits. `done`, when given, runs
  // once what went is erased from the store file and its log, or with what kept it from that
  // (see HistoryErase::Result; what the store kept is back in the list by then), at once when
  // nothing went. Without `done`, nothing is done while a refused trim holds trims off.
  void trim(Done done = {});
  // The same from a scan of the current list.
  void apply(HistoryTrimScan scan, Done done = {});
  // Removes every item (`includePinnedItems`) or every unpinned one, keeping those copied since
  // `keepSince`, and erases them. Store reloads wait for some seconds (longer for more items).
  // `done` as the trim's.
  void clear(bool includePinnedItems, const std::optional<QDateTime>& keepSince,
             Done done = {});
  // Takes `removed`, the last items of the list that a copy's trim cut off just now (or rows a
  // clear during a background load would have taken, `kind` clear), off the boards and erases
  // them (what the store keeps comes back, at the end of the list).
  void eraseCutOff(const ClipboardItemList& removed,
                   HistoryErase::Kind kind = HistoryErase::Kind::deletion, Done done = {});
  // The store refused the last trim's deletion: the trims nobody waits for do nothing.
  bool holdsTrimsOff() const { return m_trimRefused; }
  // The limits changed (or were set again): a trim the store refused is tried again.
  void noteLimitsChanged() { m_trimRefused = false; }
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
  // What a trim or a clear took out of the list: the items in list order, each with the
  // identifier of the first item after it that stayed (null when none did), and the boards as
  // they were.
  struct Taken {
    ClipboardItemList items;
    QList<QUuid> nextKept;
    QList<ClipboardBoard> boards;
    // The items whose current states the store held when they were taken.
    QSet<QUuid> stored;
  };
  // Erases what was taken; what the store keeps goes back before `done` learns of it.
  void eraseTaken(std::shared_ptr<Taken> taken, HistoryErase::Kind kind, Done done);
  // Puts taken items that are not in the list again back into it, and onto their boards.
  void putBack(const Taken& taken);

  HistoryItemList& m_list;
  const HistoryLimits& m_limits;
  HistoryBoards& m_boards;
  HistorySaveQueue& m_saves;
  HistoryErase& m_erase;
  HistoryChangeNotifier& m_changes;
  std::function<void()> m_reload;
  // What the timers of the clears and the erases' answers are tied to: they end with the trim.
  QObject m_context;
  int m_runningClears = 0;
  bool m_reloadAfterClear = false;
  bool m_trimRefused = false;
};
