// SPDX-License-Identifier: GPL-3.0-or-later
// Trimming the history to its limits and clearing it.

#include "History/HistoryTrim.h"

#include <QSet>
#include <algorithm>
#include <utility>

#include "Base/Clock.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "History/ClipboardManager.h"
#include "History/HistoryCategories.h"
#include "History/HistoryErase.h"
#include "History/HistoryLoader.h"
#include "History/HistorySavePipeline.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

namespace {

QString formatSeconds(double seconds) { return QString::asprintf("%.1f", seconds); }

}  // namespace

void HistoryTrimScan::insert(const ClipboardItem& item, int position) {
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
  if (at != unpinned.begin() && std::prev(at)->time < added.time) newestFirst = false;
  if (at != unpinned.end() && added.time < at->time) newestFirst = false;
  unpinned.insert(at, added);
}

void HistoryTrim::trim(std::function<void(bool stored)> done) {
  // One look at every item; comparing dates themselves would convert them on every comparison.
  HistoryTrimScan scan;
  const ClipboardItemList& items = m_manager.clipboardItems();
  const int total = int(items.size());
  scan.unpinned.reserve(size_t(total));
  constexpr int kAhead = 16;
  for (int i = 0; i < total; ++i) {
    if (i + 2 * kAhead < total) prefetchTail(items[i + 2 * kAhead]);
    if (i + kAhead < total) prefetchRecord(items[i + kAhead]);
    scan.add(*items[i], i);
  }
  apply(std::move(scan), std::move(done));
}

void HistoryTrim::apply(HistoryTrimScan scan, std::function<void(bool stored)> done) {
  ClipboardManager& manager = m_manager;
  using Unpinned = HistoryTrimScan::Unpinned;
  ClipboardItemList items = manager.clipboardItems();
  const quint64 generation = manager.clipboardItemsGeneration();
  const qsizetype pinnedCount = qsizetype(scan.pinnedIndexes.size());
  std::vector<Unpinned>& unpinned = scan.unpinned;

  std::vector<int> removedIndexes;
  bool changed = false;
  if (manager.useTimeLimitInsteadOfCount()) {
    const QDateTime cutoff = Clock::shared().now().addSecs(
        -HistoryModes::durationSeconds(manager.historyTimePeriod()));
    std::vector<Unpinned> recent;
    recent.reserve(unpinned.size());
    std::vector<int> old;
    for (const Unpinned& entry : unpinned)
      if (items.at(entry.index)->date() < cutoff)
        old.push_back(entry.index);
      else
        recent.push_back(entry);
    if (!old.empty()) {
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("🗑️ [TRIM-TIME] Deleting ") + QString::number(old.size()) +
               QStringLiteral(" items older than ") +
               HistoryModes::label(manager.historyTimePeriod());
      });
      removedIndexes = std::move(old);
      unpinned = std::move(recent);
      changed = true;
    }
  }
  const qint64 maxItems = manager.maxItems();
  if (maxItems != ClipboardManager::kUnlimited) {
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
  if (!removedIndexes.empty()) {
    ClipboardItemList removedItems;
    removedItems.reserve(qsizetype(removedIndexes.size()));
    QSet<QUuid> ids;
    for (int index : removedIndexes) {
      removedItems.append(items.at(index));
      ids.insert(items.at(index)->id());
    }
    manager.categories().removeItemsFromAllBoards(ids);
    manager.erase().eraseItems(removedItems, HistoryErase::Kind::deletion, std::move(done));
  } else if (done) {
    done(true);
  }
  if (!changed) return;
  ClipboardItemList kept;
  // The pinned items lead and the unpinned ones follow in list order: the list's first items.
  bool prefix = true;
  for (qsizetype i = 0; i < pinnedCount && prefix; ++i) prefix = scan.pinnedIndexes[size_t(i)] == i;
  for (size_t i = 0; i < unpinned.size() && prefix; ++i)
    prefix = unpinned[i].index == int(pinnedCount + qsizetype(i));
  const qsizetype keptCount = pinnedCount + qsizetype(unpinned.size());
  if (prefix && manager.clipboardItemsGeneration() == generation) {
    // The first items stay: the list is cut in place (without the copy's hold on it).
    items = ClipboardItemList();
    manager.editClipboardItems([keptCount](ClipboardItemList& list) { list.resize(keptCount); });
    return;
  }
  if (prefix) {
    kept = items.first(keptCount);
  } else {
    kept.reserve(pinnedCount + qsizetype(unpinned.size()));
    for (int index : scan.pinnedIndexes) kept.append(items.at(index));
    for (const Unpinned& entry : unpinned) kept.append(items.at(entry.index));
  }
  manager.setClipboardItems(kept);
}

void HistoryTrim::clear(bool includePinnedItems, const std::optional<QDateTime>& keepSince,
                        std::function<void(bool stored)> done) {
  ClipboardManager& manager = m_manager;
  ++m_runningClears;
  ClipboardItemList kept, removedItems;
  for (const ClipboardItemPtr& item : manager.clipboardItems()) {
    bool goes = includePinnedItems || !item->isPinned();
    if (goes && keepSince && item->date() >= *keepSince) goes = false;
    (goes ? removedItems : kept).append(item);
  }
  if (includePinnedItems && !keepSince) {
    manager.setClipboardItems({});
  } else {
    manager.setClipboardItems(kept);
    emit manager.objectWillChange();
  }
  QSet<QUuid> ids;
  for (const ClipboardItemPtr& item : removedItems) ids.insert(item->id());
  manager.categories().removeItemsFromAllBoards(ids);
  // The files made to hand items to other programs go with the history, also when no item was
  // left to clear.
  manager.erase().eraseItems(removedItems, HistoryErase::Kind::clear, std::move(done));
  UserDefaults& defaults = UserDefaults::standard();
  if (includePinnedItems) defaults.remove(QStringLiteral("pinnedClipboardItems"));
  defaults.remove(QStringLiteral("unpinnedClipboardItems"));
  if (includePinnedItems) manager.saves().savePinnedItems();
  manager.saves().saveUnpinnedItems();
  const qsizetype count = removedItems.size();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("🗑️ [ClipboardManager] Cleared ") + QString::number(count) +
           QStringLiteral(" items (includePinnedItems: ") + Log::boolText(includePinnedItems) +
           QLatin1Char(')');
  });
  const double delay = std::min(15.0, 3.0 + 0.2 * double(count));
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("🔄 [ClipboardManager] Setting sync delay: ") + formatSeconds(delay) +
           QStringLiteral("s for ") + QString::number(count) + QStringLiteral(" items");
  });
  // Each clear holds the guard until its own delay has passed; overlapping clears count.
  Clock::shared().callAfter(int(delay * 1000), &manager, [this, delay] {
    m_runningClears = std::max(0, m_runningClears - 1);
    Log::debug(LogType::clipboard, [&] {
      return QStringLiteral("🔄 [ClipboardManager] Re-enabled sync after ") + formatSeconds(delay) +
             QStringLiteral("s delay");
    });
    if (m_runningClears == 0 && m_reloadAfterClear) {
      m_reloadAfterClear = false;
      m_manager.loader().loadClipboardItems(true);
    }
  });
}

// ---- periodic cleanup and memory pressure
// ---------------------------------------------------------
