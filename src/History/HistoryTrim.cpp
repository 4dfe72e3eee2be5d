// SPDX-License-Identifier: GPL-3.0-or-later
// Trimming the history to its limits and clearing it.

#include "History/HistoryTrim.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <algorithm>
#include <utility>

#include "Base/Clock.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "History/HistoryBoards.h"
#include "History/HistoryChangeNotifier.h"
#include "History/HistoryErase.h"
#include "History/HistoryItemList.h"
#include "History/HistoryLimits.h"
#include "History/HistorySavePipeline.h"
#include "History/HistorySaveQueue.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

namespace {

QString formatSeconds(double seconds) { return QString::asprintf("%.1f", seconds); }

}  // namespace

// Keeps a running scan in step with one item put into the list at position, so no new pass over
// the list is needed. Position counts in the list with the item already in it. Both vectors must
// be in ascending index order beforehand, since the binary searches rely on it, and they stay so
// afterwards.
void HistoryTrimScan::insert(const ClipboardItem& item, int position) {
  // Shifting comes before inserting, otherwise the new entry would be shifted too. With unpinned
  // indexes 0, 1, 2 and an insert at 1, they become 0, 2, 3 and the new entry then takes 1.
  for (int& index : pinnedIndexes)
    if (index >= position) ++index;
  for (Unpinned& entry : unpinned)
    if (entry.index >= position) ++entry.index;
  if (item.isPinned()) {
    pinnedIndexes.insert(std::lower_bound(pinnedIndexes.begin(), pinnedIndexes.end(), position),
                         position);
    return;
  }
  const Unpinned added{item.date().toMSecsSinceEpoch(), position};
  auto at = std::lower_bound(unpinned.begin(), unpinned.end(), position,
                             [](const Unpinned& entry, int index) { return entry.index < index; });
  // Only the two neighbours need comparing: the order breaks when the entry before is older or the
  // entry after is newer. Equal times keep it. The flag is only ever cleared here, so a false
  // value costs a sort in apply but no wrong result.
  if (at != unpinned.begin() && std::prev(at)->time < added.time) newestFirst = false;
  if (at != unpinned.end() && added.time < at->time) newestFirst = false;
  unpinned.insert(at, added);
}

// The reload callback may be empty. It runs from clear, once the delays of all overlapping clears
// have passed and a reload was asked for meanwhile.
HistoryTrim::HistoryTrim(HistoryItemList& list, const HistoryLimits& limits, HistoryBoards& boards,
                         HistorySaveQueue& saves, HistoryErase& erase,
                         HistoryChangeNotifier& changes, std::function<void()> reload)
    : m_list(list),
      m_limits(limits),
      m_boards(boards),
      m_saves(saves),
      m_erase(erase),
      m_changes(changes),
      m_reload(std::move(reload)) {}

HistoryTrim::~HistoryTrim() = default;

void HistoryTrim::trim(Done done) {
  // One look at every item; comparing dates themselves would convert them on every comparison.
  HistoryTrimScan scan;
  const ClipboardItemList& items = m_list.clipboardItems();
  const int total = int(items.size());
  scan.unpinned.reserve(size_t(total));
  constexpr int kAhead = 16;
  for (int i = 0; i < total; ++i) {
    // Two stages of prefetching, 32 and then 16 items ahead of the one being read. The bounds
    // checks keep both inside the list, so a list of 16 items or fewer prefetches nothing.
    if (i + 2 * kAhead < total) prefetchTail(items[i + 2 * kAhead]);
    if (i + kAhead < total) prefetchRecord(items[i + kAhead]);
    scan.add(*items[i], i);
  }
  apply(std::move(scan), std::move(done));
}

// Works out which unpinned items go, takes them out of the list and the boards, then hands them to
// the store erase. Pinned items are never removed here. The scan's indexes must match the list as
// it is on entry.
void HistoryTrim::apply(HistoryTrimScan scan, Done done) {
  using Unpinned = HistoryTrimScan::Unpinned;
  // A copy that shares its data with the list, so the scan's indexes stay valid for it even if the
  // list changes. The generation read next tells later whether that happened.
  ClipboardItemList items = m_list.clipboardItems();
  const quint64 generation = m_list.clipboardItemsGeneration();
  const qsizetype pinnedCount = qsizetype(scan.pinnedIndexes.size());
  std::vector<Unpinned>& unpinned = scan.unpinned;

  std::vector<int> removedIndexes;
  bool changed = false;
  if (m_limits.useTimeLimitInsteadOfCount()) {
    const QDateTime cutoff = Clock::shared().now().addSecs(
        -HistoryModes::durationSeconds(m_limits.historyTimePeriod()));
    std::vector<Unpinned> recent;
    recent.reserve(unpinned.size());
    std::vector<int> old;
    // An item dated exactly at the cutoff stays. Both halves keep the scan's order, so newestFirst
    // still holds for the recent ones, and the count limit below can remove more of them.
    for (const Unpinned& entry : unpinned)
      if (items.at(entry.index)->date() < cutoff)
        old.push_back(entry.index);
      else
        recent.push_back(entry);
    if (!old.empty()) {
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("🗑️ [TRIM-TIME] Deleting ") + QString::number(old.size()) +
               QStringLiteral(" items older than ") +
               HistoryModes::label(m_limits.historyTimePeriod());
      });
      removedIndexes = std::move(old);
      unpinned = std::move(recent);
      changed = true;
    }
  }
  const qint64 maxItems = m_limits.maxItems();
  if (maxItems != HistoryLimits::kUnlimited) {
    // Pinned items use up the limit first. With a limit of 100 and 20 pinned, 80 unpinned may
    // stay; with 120 pinned the subtraction gives -20, which is raised to 0, so every unpinned
    // item goes and the history still holds 120.
    const qsizetype allowed = std::max<qsizetype>(0, maxItems - pinnedCount);
    if (qsizetype(unpinned.size()) > allowed) {
      // Newest first, equal dates in list order: an ordered list needs no sort.
      if (!scan.newestFirst)
        std::stable_sort(unpinned.begin(), unpinned.end(),
                         [](const Unpinned& a, const Unpinned& b) { return a.time > b.time; });
      const qsizetype extra = qsizetype(unpinned.size()) - allowed;
      for (auto it = unpinned.begin() + allowed; it != unpinned.end(); ++it)
        removedIndexes.push_back(it->index);
      unpinned.resize(size_t(allowed));
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("🗑️ [TRIM-COUNT] Deleting ") + QString::number(extra) +
               QStringLiteral(" items from the store due to count limit (") +
               QString::number(maxItems) + QLatin1Char(')');
      });
      changed = true;
    }
  }
  // Nothing to remove counts as success: the callback runs at once, before this call returns.
  if (removedIndexes.empty() || !changed) {
    if (done) done(HistoryErase::Result::stored);
    return;
  }
  // After a refusal the items were put back, so the same trim would take them out and get them
  // back each time. A caller that passes a callback is waiting for an answer and still gets a real
  // attempt, whose result updates the flag.
  if (m_trimRefused && !done) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("🗑️ [TRIM] The store refused the last trim: not asked again");
    });
    return;
  }
  // In list order, each with the first item after it that stays.
  std::sort(removedIndexes.begin(), removedIndexes.end());
  auto taken = std::make_shared<Taken>();
  const qsizetype count = qsizetype(removedIndexes.size());
  taken->items.reserve(count);
  taken->nextKept.resize(count);
  // Walked from the back so that a run of neighbouring removed items shares one anchor. Removing
  // 2, 3 and 6 from a list of 8: 6 gets the id of item 7, 3 gets that of item 4, and 2 copies it
  // from 3. A removed last item keeps the null id that resize left.
  for (qsizetype k = count - 1; k >= 0; --k) {
    const int index = removedIndexes[size_t(k)];
    if (k + 1 < count && removedIndexes[size_t(k + 1)] == index + 1)
      taken->nextKept[k] = taken->nextKept[k + 1];
    else if (index + 1 < items.size())
      taken->nextKept[k] = items.at(index + 1)->id();
  }
  for (int index : removedIndexes) taken->items.append(items.at(index));
  // Copied before the ids are taken off the boards below; putBack needs the former membership and
  // order.
  taken->boards = m_boards.clipboardBoards();

  // The pinned items lead and the unpinned ones follow in list order: the list's first items.
  bool prefix = true;
  // Checks that the kept indexes are exactly 0, 1, 2 and so on. Two pinned at 0 and 1 with
  // unpinned 2, 3, 4 kept pass, and the list can be cut to 5. A pinned item further down, or a
  // sort that changed the order, fails the check.
  for (qsizetype i = 0; i < pinnedCount && prefix; ++i) prefix = scan.pinnedIndexes[size_t(i)] == i;
  for (size_t i = 0; i < unpinned.size() && prefix; ++i)
    prefix = unpinned[i].index == int(pinnedCount + qsizetype(i));
  const qsizetype keptCount = pinnedCount + qsizetype(unpinned.size());
  if (prefix && m_list.clipboardItemsGeneration() == generation) {
    // The first items stay: the list is cut in place (without the copy's hold on it).
    items = ClipboardItemList();
    // With the local copy released above, the resize needs no duplicate of the list on its
    // account. The removed items live on through taken.
    m_list.editClipboardItems([keptCount](ClipboardItemList& list) { list.resize(keptCount); });
  } else {
    ClipboardItemList kept;
    if (prefix) {
      kept = items.first(keptCount);
    } else {
      kept.reserve(pinnedCount + qsizetype(unpinned.size()));
      // Pinned items move to the front here. The unpinned ones follow in the order of the scan,
      // which is newest first if the count limit had to sort them.
      for (int index : scan.pinnedIndexes) kept.append(items.at(index));
      for (const Unpinned& entry : unpinned) kept.append(items.at(entry.index));
    }
    m_list.setClipboardItems(kept);
  }
  // Out of the list first: what the store keeps comes back to it.
  QSet<QUuid> ids;
  for (const ClipboardItemPtr& item : std::as_const(taken->items)) ids.insert(item->id());
  m_boards.removeItemsFromAllBoards(ids);
  eraseTaken(std::move(taken), HistoryErase::Kind::deletion, std::move(done));
}

// Removes the unpinned items, and the pinned ones too when asked, except those dated at or after
// keepSince. The list and boards change at once; the store's answer comes later through eraseTaken
// and can bring the items back.
void HistoryTrim::clear(bool includePinnedItems, const std::optional<QDateTime>& keepSince,
                        Done done) {
  ++m_runningClears;
  ClipboardItemList kept;
  auto taken = std::make_shared<Taken>();
  ClipboardItemList& removedItems = taken->items;
  QUuid nextKept;
  const ClipboardItemList& items = m_list.clipboardItems();
  // Going backwards, nextKept always holds the id of the nearest staying item behind the current
  // one, null until one is met. All three lists are filled in reverse and turned round afterwards,
  // which keeps items and anchors paired by position.
  for (qsizetype i = items.size() - 1; i >= 0; --i) {
    const ClipboardItemPtr& item = items.at(i);
    bool goes = includePinnedItems || !item->isPinned();
    if (goes && keepSince && item->date() >= *keepSince) goes = false;
    if (goes) {
      removedItems.append(item);
      taken->nextKept.append(nextKept);
    } else {
      kept.append(item);
      nextKept = item->id();
    }
  }
  std::reverse(kept.begin(), kept.end());
  std::reverse(removedItems.begin(), removedItems.end());
  std::reverse(taken->nextKept.begin(), taken->nextKept.end());
  taken->boards = m_boards.clipboardBoards();
  if (includePinnedItems && !keepSince) {
    m_list.setClipboardItems({});
  } else {
    m_list.setClipboardItems(kept);
    m_changes.historyChanged();
  }
  QSet<QUuid> ids;
  for (const ClipboardItemPtr& item : removedItems) ids.insert(item->id());
  m_boards.removeItemsFromAllBoards(ids);
  // Read before the erase takes over taken: removedItems refers into that object, which may be
  // gone once eraseTaken returns.
  const qsizetype count = removedItems.size();
  // The files made to hand items to other programs go with the history, also when no item was
  // left to clear.
  eraseTaken(std::move(taken), HistoryErase::Kind::clear, std::move(done));
  UserDefaults& defaults = UserDefaults::standard();
  if (includePinnedItems) Settings::pinnedClipboardItems.reset(defaults);
  Settings::unpinnedClipboardItems.reset(defaults);
  if (includePinnedItems) m_saves.savePinnedItems();
  m_saves.saveUnpinnedItems();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("🗑️ [ClipboardManager] Cleared ") + QString::number(count) +
           QStringLiteral(" items (includePinnedItems: ") + Log::boolText(includePinnedItems) +
           QLatin1Char(')');
  });
  // Grows with the number of items between fixed bounds: 0 items give 3 seconds, 10 give 5, and 60
  // or more give 15.
  const double delay = std::min(15.0, 3.0 + 0.2 * double(count));
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("🔄 [ClipboardManager] Setting sync delay: ") + formatSeconds(delay) +
           QStringLiteral("s for ") + QString::number(count) + QStringLiteral(" items");
  });
  // Each clear holds the guard until its own delay has passed; overlapping clears count.
  Clock::shared().callAfter(int(delay * 1000), &m_context, [this, delay] {
    m_runningClears = std::max(0, m_runningClears - 1);
    Log::debug(LogType::clipboard, [&] {
      return QStringLiteral("🔄 [ClipboardManager] Re-enabled sync after ") + formatSeconds(delay) +
             QStringLiteral("s delay");
    });
    // Only the last of several overlapping clears reloads, and once for however many requests came
    // in. The flag is dropped before the call so that a request raised during the reload is not
    // wiped.
    if (m_runningClears == 0 && m_reloadAfterClear) {
      m_reloadAfterClear = false;
      if (m_reload) m_reload();
    }
  });
}

// Erases items without touching the history list, so the caller has to take them out itself. No
// anchors are known: all nextKept ids are null, and items the store keeps return at the end of the
// list, in the order given.
void HistoryTrim::eraseCutOff(const ClipboardItemList& removed, HistoryErase::Kind kind,
                              Done done) {
  auto taken = std::make_shared<Taken>();
  taken->items = removed;
  taken->nextKept.resize(removed.size());
  taken->boards = m_boards.clipboardBoards();
  QSet<QUuid> ids;
  for (const ClipboardItemPtr& item : removed) ids.insert(item->id());
  m_boards.removeItemsFromAllBoards(ids);
  eraseTaken(std::move(taken), kind, std::move(done));
}

void HistoryTrim::eraseTaken(std::shared_ptr<Taken> taken, HistoryErase::Kind kind, Done done) {
  // The erase may answer after this object is gone. m_context goes with it and nulls the pointer,
  // so members are left alone then, while done is still called.
  QPointer<QObject> alive(&m_context);
  // A separate copy, because taken is moved into the callback within the same call and the order
  // in which arguments are evaluated is not fixed.
  const ClipboardItemList items = taken->items;
  // Noted before the erase starts: which items had their current revision in the store. Without a
  // pipeline the set stays empty, and items that come back are all saved again.
  if (const std::shared_ptr<SavePipeline>& pipeline = m_saves.pipeline())
    for (const ClipboardItemPtr& item : items)
      if (pipeline->storedRevisions.contains(item->revision())) taken->stored.insert(item->id());
  const bool trimming = kind == HistoryErase::Kind::deletion;
  m_erase.eraseItems(
      items, kind,
      [this, alive, taken = std::move(taken), done = std::move(done),
       trimming](HistoryErase::Result result) {
        const bool kept = result == HistoryErase::Result::kept;
        // Only deletions set or lift the refusal; the answer to a clear leaves it as it was.
        // putBack runs before done, so the callback already sees the restored history.
        if (alive && trimming) m_trimRefused = kept;
        if (kept && alive) putBack(*taken);
        if (done) done(result);
      });
}

void HistoryTrim::putBack(const Taken& taken) {
  const ClipboardItemList& current = m_list.clipboardItems();
  QSet<QUuid> present;
  present.reserve(current.size());
  for (const ClipboardItemPtr& item : current) present.insert(item->id());
  // Each item goes in front of the first item that stayed after it; when that one is gone too
  // (or none stayed after it), to the end. One a reload brought back already stays as it is.
  QHash<QUuid, ClipboardItemList> before;
  ClipboardItemList atEnd, back;
  QSet<QUuid> backIds;
  for (qsizetype i = 0; i < taken.items.size(); ++i) {
    const ClipboardItemPtr& item = taken.items.at(i);
    if (present.contains(item->id()) || backIds.contains(item->id())) continue;
    const QUuid& next = taken.nextKept.at(i);
    // With A, B, C, D and B, C erased, both wait under D and are merged in front of it as A, B, C,
    // D, also when a new item now leads the list.
    if (!next.isNull() && present.contains(next))
      before[next].append(item);
    else
      atEnd.append(item);
    back.append(item);
    backIds.insert(item->id());
  }
  if (back.isEmpty()) return;
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("↩️ [ClipboardManager] The store kept ") +
           QString::number(back.size()) + QStringLiteral(" erased items: they are back");
  });
  ClipboardItemList merged;
  merged.reserve(current.size() + back.size());
  for (const ClipboardItemPtr& item : current) {
    if (const auto it = before.constFind(item->id()); it != before.cend()) merged += *it;
    merged.append(item);
  }
  merged += atEnd;
  m_list.setClipboardItems(merged, QStringLiteral("erase kept by the store"));
  m_list.applyPinnedOrderingIfChanged();

  // The boards that held them hold them again, in their places.
  QList<ClipboardBoard> boards = m_boards.clipboardBoards();
  bool boardsChanged = false;
  // Goes over the boards that exist now: one deleted since is not revived, and one created since
  // has no old state and is left alone.
  for (ClipboardBoard& board : boards) {
    const auto old = std::find_if(taken.boards.cbegin(), taken.boards.cend(),
                                  [&](const ClipboardBoard& b) { return b.id == board.id; });
    if (old == taken.boards.cend()) continue;
    const QSet<QUuid> now(board.itemIDs.cbegin(), board.itemIDs.cend());
    const QSet<QUuid> was(old->itemIDs.cbegin(), old->itemIDs.cend());
    QList<QUuid> ids;
    // Former members come first in their old order, then those added since. A board of A, B, C
    // that lost B to the erase, and then had C removed and D added, holds A, D; with B back it
    // becomes A, B, D. C stays out because it is neither on the board now nor among the returned
    // items.
    for (const QUuid& id : old->itemIDs)
      if (now.contains(id) || backIds.contains(id)) ids.append(id);
    for (const QUuid& id : board.itemIDs)
      if (!was.contains(id)) ids.append(id);
    if (ids == board.itemIDs) continue;
    board.itemIDs = std::move(ids);
    boardsChanged = true;
  }
  if (boardsChanged) m_boards.restoreClipboardBoards(boards);
  // The store still holds the rows as they were: an item whose state it held is not written
  // again; one whose save was still waiting (it went with the erase) is.
  ClipboardItemList held, unsaved;
  for (const ClipboardItemPtr& item : std::as_const(back))
    (taken.stored.contains(item->id()) ? held : unsaved).append(item);
  if (!held.isEmpty()) m_saves.noteItemsMatchStore(held);
  if (!unsaved.isEmpty()) m_saves.saveItemsInBackground(unsaved);
}

// ---- periodic cleanup and memory pressure
// ---------------------------------------------------------
