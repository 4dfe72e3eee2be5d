// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QThread>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "Base/Clock.h"
#include "Base/ImageBytes.h"
#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Base/SqliteTransaction.h"
#include "Base/TemporaryFileArea.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "History/ClipboardManager.h"
#include "History/ClipboardManagerPipeline.h"
#include "History/ClipboardManagerTrim.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/StoredValueCoding.h"
#include "Store/HistoryStore.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

// Stays outside the anonymous namespace: Q_INIT_RESOURCE declares an external function, and inside
// a namespace it would name a different one that the linker can't find.
static void initSampleResources() { Q_INIT_RESOURCE(ClipboardManagerSamples); }

namespace {

constexpr qint64 kMegabyte = 1048576;

// Drops the decoded image first, then lets the item give up its stored bytes where a file backs
// them. Both the hourly cleanup and the memory pressure paths go through here, so an item is left
// in the same state whichever of them ran.
void dropImageCache(ClipboardItem& item) {
  item._cachedImage = QImage();
  item.releaseImageDataIfFileBacked();
}

QString formatSeconds(double seconds) { return QString::asprintf("%.1f", seconds); }

}  // namespace

// ---- trimming and clearing ----------------------------------------------------------------------

void HistoryTrimScan::insert(const ClipboardItem& item, int position) {
  // The entries at or after the new position move up by one before the new one goes in, so the
  // position is free in both lists. With pinned {0, 2} and unpinned {1, 3}, a pinned item at
  // position 1 first gives {0, 3} and {2, 4}, then pinned becomes {0, 1, 3}.
  for (int& index : pinnedIndexes)
    if (index >= position) ++index;
  for (Unpinned& entry : unpinned)
    if (entry.index >= position) ++entry.index;
  if (item.isPinned()) {
    pinnedIndexes.insert(std::lower_bound(pinnedIndexes.begin(), pinnedIndexes.end(), position),
                         position);
    return;
  }
  // The date is kept as milliseconds, so later ordering compares plain integers instead of
  // converting dates.
  const Unpinned added{item.date().toMSecsSinceEpoch(), position};
  auto at = std::lower_bound(unpinned.begin(), unpinned.end(), position,
                             [](const Unpinned& entry, int index) { return entry.index < index; });
  // Checking the two neighbours is enough: if the list was ordered before, only the new entry can
  // break the order. Equal times don't count as a break, and the flag is never set back to true
  // here, because one good insertion can't mend an earlier disorder.
  if (at != unpinned.begin() && std::prev(at)->time < added.time) newestFirst = false;
  if (at != unpinned.end() && added.time < at->time) newestFirst = false;
  unpinned.insert(at, added);
}

// Builds a complete scan of the current list and hands it to HistoryTrim::apply, which does the
// removing. The scan records positions, so the list must not change between the loop and that
// call.
void ClipboardManager::trimHistory() {
  // One look at every item; comparing dates themselves would convert them on every comparison.
  HistoryTrimScan scan;
  const ClipboardItemList& items = m_clipboardItems;
  const int total = int(items.size());
  scan.unpinned.reserve(size_t(total));
  constexpr int kAhead = 16;
  for (int i = 0; i < total; ++i) {
    // The two prefetches are staggered: item 40 has its tail asked for at i = 8 and its record at
    // i = 24, and is read at i = 40. The bounds tests keep both lookups inside the list near its
    // end.
    if (i + 2 * kAhead < total) HistoryTrim::prefetchTail(items[i + 2 * kAhead]);
    if (i + kAhead < total) HistoryTrim::prefetchRecord(items[i + kAhead]);
    scan.add(*items[i], i);
  }
  HistoryTrim::apply(*this, std::move(scan));
}

// Applies the time limit first, then the count limit to what is left, and finally replaces or
// shortens the list. The scan's indexes must be positions in the manager's list as it stands on
// entry. Pinned items are never removed here, though they use up room in the count limit.
void HistoryTrim::apply(ClipboardManager& manager, HistoryTrimScan scan) {
  using Unpinned = HistoryTrimScan::Unpinned;
  // A copy of the list, so that the scan's indexes stay valid while boards and the store are being
  // updated below. The generation taken next to it tells later whether the manager's own list was
  // changed in the meantime.
  ClipboardItemList items = manager.clipboardItems();
  const quint64 generation = manager.clipboardItemsGeneration();
  const qsizetype pinnedCount = qsizetype(scan.pinnedIndexes.size());
  std::vector<Unpinned>& unpinned = scan.unpinned;

  std::vector<int> removedIndexes;
  bool changed = false;
  if (manager.useTimeLimitInsteadOfCount()) {
    const QDateTime cutoff = Clock::shared().now().addSecs(
        -ClipboardManager::durationSeconds(manager.historyTimePeriod()));
    std::vector<Unpinned> recent;
    recent.reserve(unpinned.size());
    std::vector<int> old;
    // Splits without reordering, so `recent` keeps the list order and `newestFirst` stays true for
    // it if it was true before. An item dated exactly at the cutoff is kept.
    for (const Unpinned& entry : unpinned)
      if (items.at(entry.index)->date() < cutoff)
        old.push_back(entry.index);
      else
        recent.push_back(entry);
    if (!old.empty()) {
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("🗑️ [TRIM-TIME] Deleting ") + QString::number(old.size()) +
               QStringLiteral(" items older than ") +
               ClipboardManager::label(manager.historyTimePeriod());
      });
      removedIndexes = std::move(old);
      unpinned = std::move(recent);
      changed = true;
    }
  }
  const qint64 maxItems = manager.maxItems();
  if (maxItems != ClipboardManager::kUnlimited) {
    // Pinned items take their share of the limit first. With a limit of 100, 30 pinned and 90
    // unpinned items, 70 unpinned ones are allowed and 20 go. With more pinned items than the
    // limit, the clamp to 0 removes every unpinned item instead of giving a negative count.
    const qsizetype allowed = std::max<qsizetype>(0, maxItems - pinnedCount);
    if (qsizetype(unpinned.size()) > allowed) {
      // Newest first, equal dates in list order: an ordered list needs no sort.
      if (!scan.newestFirst)
        std::stable_sort(unpinned.begin(), unpinned.end(),
                         [](const Unpinned& a, const Unpinned& b) { return a.time > b.time; });
      // Taken before the resize below, since the log line reports how many entries were cut off.
      // After the ordering step the entries past `allowed` are the oldest.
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
    // The items are looked up in the copied list, which is still complete, and their ids are
    // collected so the boards can be updated in one call before the items are erased.
    for (int index : removedIndexes) {
      removedItems.append(items.at(index));
      ids.insert(items.at(index)->id());
    }
    manager.removeItemsFromAllBoards(ids);
    manager.eraseItems(removedItems);
  }
  // When neither limit removed anything the list is left untouched, so no new list is set and its
  // generation isn't advanced from here.
  if (!changed) return;
  ClipboardItemList kept;
  // The pinned items lead and the unpinned ones follow in list order: the list's first items.
  bool prefix = true;
  // Checks that the survivors are exactly the first entries of the list. Pinned {0, 1} and
  // unpinned {2, 3, 4} pass, and the list can simply be cut to 5. Pinned {0, 3} fails at once, and
  // the new list has to be put together item by item.
  for (qsizetype i = 0; i < pinnedCount && prefix; ++i) prefix = scan.pinnedIndexes[size_t(i)] == i;
  for (size_t i = 0; i < unpinned.size() && prefix; ++i)
    prefix = unpinned[i].index == int(pinnedCount + qsizetype(i));
  const qsizetype keptCount = pinnedCount + qsizetype(unpinned.size());
  // Cutting in place is right only if the manager's list is still the one that was scanned. If the
  // board or erase calls changed it, the result is taken from the copy instead.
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

// Removes the unpinned items, and with `includePinnedItems` the pinned ones too; `keepSince`
// spares items dated at or after it. The list is updated first, then the boards, the stored items
// and the saved defaults, and last a delayed step that ends the guard raised at the start.
void ClipboardManager::clearHistory(bool includePinnedItems,
                                    const std::optional<QDateTime>& keepSince) {
  ++m_runningClears;
  // A load still running in the background could bring back what is cleared now, so it is told
  // which items this clear covers.
  if (m_backgroundLoad) noteClearDuringLoad(includePinnedItems, keepSince);
  ClipboardItemList kept, removedItems;
  for (const ClipboardItemPtr& item : std::as_const(m_clipboardItems)) {
    bool goes = includePinnedItems || !item->isPinned();
    if (goes && keepSince && item->date() >= *keepSince) goes = false;
    (goes ? removedItems : kept).append(item);
  }
  // In this case nothing can have been kept, so an empty list is set directly.
  if (includePinnedItems && !keepSince) {
    setClipboardItems({});
  } else {
    setClipboardItems(kept);
    emit objectWillChange();
  }
  QSet<QUuid> ids;
  for (const ClipboardItemPtr& item : removedItems) ids.insert(item->id());
  removeItemsFromAllBoards(ids);
  // The files made to hand items to other programs go with the history, also when no item was
  // left to clear.
  eraseItems(removedItems, EraseKind::clear);
  UserDefaults& defaults = UserDefaults::standard();
  // The pinned entry is dropped and saved again only when pinned items were part of the clear;
  // otherwise the saved pinned items stay as they are.
  if (includePinnedItems) defaults.remove(QStringLiteral("pinnedClipboardItems"));
  defaults.remove(QStringLiteral("unpinnedClipboardItems"));
  if (includePinnedItems) savePinnedItems();
  saveUnpinnedItems();
  const qsizetype count = removedItems.size();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("🗑️ [ClipboardManager] Cleared ") + QString::number(count) +
           QStringLiteral(" items (includePinnedItems: ") + Log::boolText(includePinnedItems) +
           QLatin1Char(')');
  });
  // The delay grows with the number of removed items up to a ceiling: none gives 3 s, 10 give 5 s,
  // and from 60 on it stays at 15 s.
  const double delay = std::min(15.0, 3.0 + 0.2 * double(count));
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("🔄 [ClipboardManager] Setting sync delay: ") + formatSeconds(delay) +
           QStringLiteral("s for ") + QString::number(count) + QStringLiteral(" items");
  });
  // Each clear holds the guard until its own delay has passed; overlapping clears count.
  Clock::shared().callAfter(int(delay * 1000), this, [this, delay] {
    m_runningClears = std::max(0, m_runningClears - 1);
    Log::debug(LogType::clipboard, [&] {
      return QStringLiteral("🔄 [ClipboardManager] Re-enabled sync after ") + formatSeconds(delay) +
             QStringLiteral("s delay");
    });
    // Only the clear that ends last starts the reload that was put off meanwhile. The flag is
    // reset before loading, so several put-off requests lead to a single reload.
    if (m_runningClears == 0 && m_reloadAfterClear) {
      m_reloadAfterClear = false;
      loadClipboardItems(true);
    }
  });
}

// ---- periodic cleanup and memory pressure
// ---------------------------------------------------------

void ClipboardManager::scheduleCleanupTick() {
  // Each tick arms the next one after its work is done, so cleanups can't overlap. One call keeps
  // the chain going; a second call would start a second chain beside it.
  Clock::shared().callAfter(kCleanupIntervalMs, this, [this] {
    performPeriodicCleanup();
    scheduleCleanupTick();
  });
}

// Works on items older than one hour: resets their text caches and drops their decoded images.
// Afterwards it prunes the link preview bookkeeping, whatever the age of the items.
void ClipboardManager::performPeriodicCleanup() {
  const QDateTime cutoff = Clock::shared().now().addSecs(-3600);
  int strings = 0, images = 0;
  qint64 bytes = 0;
  for (const ClipboardItemPtr& item : std::as_const(m_clipboardItems)) {
    if (!(item->date() < cutoff)) continue;
    item->resetTextCaches();
    ++strings;
    // Here an image is dropped only if its stored size is known, whereas clearImageCaches also
    // drops those without a size and just leaves them out of the total.
    if (!item->_cachedImage.isNull() && item->storedImageDataSize()) {
      // An estimate for the log only: a decoded image is taken as ten times its stored size. Three
      // images of 524288 stored bytes add up to 15728640, which is reported as 15MB.
      bytes += 10 * *item->storedImageDataSize();
      dropImageCache(*item);
      ++images;
    }
  }
  const QDateTime now = Clock::shared().now();
  const LinkPreviewAttempts::Pruned pruned = m_linkPreviewAttempts.prune(now);
  if (m_services.pruneLinkPreviewThrottleState) m_services.pruneLinkPreviewThrottleState(now);
  if (strings > 0 || images > 0)
    Log::debug(LogType::clipboard, [&] {
      return QStringLiteral("[ClipboardManager] Periodic cleanup - cleared ") +
             QString::number(strings) + QStringLiteral(" attributed strings, ") +
             QString::number(images) + QStringLiteral(" images (~") +
             QString::number(bytes / kMegabyte) + QStringLiteral("MB freed)");
    });
  if (pruned.attempts > 0 || pruned.suppressions > 0)
    Log::debug(LogType::clipboard, [&] {
      return QStringLiteral("[ClipboardManager] Link preview state cleanup - pruned ") +
             QString::number(pruned.attempts) + QStringLiteral(" attempt entries, ") +
             QString::number(pruned.suppressions) + QStringLiteral(" suppression entries");
    });
}

// Spares the first `keep` items by their position in the list, not by date or by whether they hold
// an image. A negative value counts as 0, and a value beyond the list's length clears nothing.
void ClipboardManager::clearImageCaches(int keep) {
  int count = 0;
  qint64 bytes = 0;
  for (int i = std::max(0, keep); i < m_clipboardItems.size(); ++i) {
    ClipboardItem& item = *m_clipboardItems.at(i);
    if (item._cachedImage.isNull()) continue;
    if (item.storedImageDataSize()) bytes += 10 * *item.storedImageDataSize();
    dropImageCache(item);
    ++count;
  }
  if (count > 0)
    Log::debug(LogType::clipboard, [&] {
      return QStringLiteral("[ClipboardManager] Cleared ") + QString::number(count) +
             QStringLiteral(" image caches (~") + QString::number(bytes / kMegabyte) +
             QStringLiteral("MB freed)");
    });
}

void ClipboardManager::setupMemoryPressureMonitoring() {
  m_memoryPressureSource = &MemoryPressureSource::shared();
  // The level carried by the signal is ignored. The handler asks the source for its current level,
  // so it acts on the state at the time it runs.
  connect(m_memoryPressureSource, &MemoryPressureSource::pressureChanged, this,
          [this](MemoryPressureSource::Level) { handleMemoryPressure(); });
}

// Critical pressure drops the images of all items, and a warning spares the first three. Both also
// clear the text caches and the link preview memory. Without a source the level counts as Normal
// and nothing happens.
void ClipboardManager::handleMemoryPressure() {
  const MemoryPressureSource::Level level = m_memoryPressureSource
                                                ? m_memoryPressureSource->level()
                                                : MemoryPressureSource::Level::Normal;
  if (level == MemoryPressureSource::Level::Critical) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral(
          "[ClipboardManager] ⚠️ CRITICAL memory pressure - clearing all image caches");
    });
    for (const ClipboardItemPtr& item : std::as_const(m_clipboardItems)) dropImageCache(*item);
    clearAttributedStringCaches();
    if (m_services.emptyLinkPreviewMemoryTier) m_services.emptyLinkPreviewMemoryTier();
  } else if (level == MemoryPressureSource::Level::Warning) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral(
          "[ClipboardManager] ⚠️ Memory pressure warning - clearing old image caches");
    });
    clearImageCaches(3);
    clearAttributedStringCaches();
    if (m_services.emptyLinkPreviewMemoryTier) m_services.emptyLinkPreviewMemoryTier();
  }
}

// ---- source-application icons -------------------------------------------------------------------

void ClipboardManager::scheduleIconRepair(const QString& reason) {
  // The flag covers the whole time from the request to the end of the pass. A request that comes
  // during the delay needs nothing more, as the coming pass will read the rows as they are then.
  // During a pass only the first extra reason is kept.
  if (m_hasScheduledIconRepair) {
    // A pass already running may have missed rows this request is about: one more follows.
    if (m_iconRepairRun && !m_iconRepairWantedAgain) m_iconRepairWantedAgain = reason;
    return;
  }
  m_hasScheduledIconRepair = true;
  Clock::shared().callAfter(kIconRepairDelayMs, this, [this, reason] {
    repairMissingAppIcons(reason);
    // A pass that did not start has nobody else to clear the flag, and without this line later
    // requests would be turned away for good. If a pass did start, finishIconRepair or
    // stopIconRepair clears it.
    if (!m_iconRepairRun) m_hasScheduledIconRepair = false;
  });
}

// One pass. The main thread owns it; the pass's thread only reads `cancelled`.
struct ClipboardManager::IconRepairRun {
  std::atomic<bool> cancelled{false};
  // Must have ended before the run is destroyed: the thread works through a raw pointer to the
  // run, and destroying a running QThread ends the program. finishIconRepair and stopIconRepair
  // therefore both wait on it first.
  std::unique_ptr<QThread> thread;
  // The icons the pass wrote, by item: written by the pass's thread, read once it has ended.
  QHash<QUuid, QByteArray> repairedIcons;
};

namespace {

// Rows read per page, and so written per turn of the save queue at most.
constexpr int kIconRepairPageRows = 200;

// Shared by the count and the page query, so that both select the same kind of row.
const QString kIconRepairCandidates =
    QStringLiteral("\"sourceApp\" IS NOT NULL AND \"sourceAppIconData\" IS NULL");

// `matching` is the count taken before the first page, while `repaired` adds up the rows written
// page by page. A pass that failed or was cancelled can therefore still have a `repaired` above 0.
struct IconRepairOutcome {
  bool failed = false;
  bool cancelled = false;
  qint64 matching = 0;
  int repaired = 0;
};

// Writes the icons of one page in one transaction on the save queue. Only the icon column is
// written, and only where the row still has none.
bool writeRepairedIcons(ClipboardManager::SavePipeline& pipeline,
                        const std::vector<std::pair<QVariant, QByteArray>>& icons, int* written,
                        QHash<QUuid, QByteArray>& repaired, QString* error) {
  // Becomes true only after the commit. Each early return inside the nested blocks leaves only
  // that block, so this variable is what carries the failure out to the caller.
  bool saved = false;
  if (pipeline.closing.load() || !pipeline.queue) {
    *error = QStringLiteral("the history is closing");
    return false;
  }
  pipeline.queue->sync([&] {
    // Checked again on the queue itself, since the store's state may have changed while this call
    // waited for its turn.
    if (!pipeline.storeReady.load()) {
      *error = QStringLiteral("the store is not open");
      return;
    }
    std::unique_ptr<StoreContext> context =
        pipeline.stack.newBackgroundContext(QStringLiteral("ClipboardManager.iconRepair"));
    context->performAndWait([&] {
      SqliteDatabase* db = context->database();
      if (!db) {
        *error = QStringLiteral("the store is not open");
        return;
      }
      SqliteTransaction transaction(*db);
      if (!transaction.isActive()) {
        *error = db->lastError();
        return;
      }
      SqliteStatement update = db->prepare(QStringLiteral(
          "UPDATE \"ClipboardItem\" SET \"sourceAppIconData\" = ? WHERE \"id\" = ? AND "
          "\"sourceAppIconData\" IS NULL"));
      if (!update.isValid()) {
        *error = db->lastError();
        return;
      }
      int changed = 0;
      for (const auto& [id, icon] : icons) {
        if (!update.bindAll({icon, id}) || !update.run()) {
          *error = db->lastError();
          return;
        }
        // No change means that the row got an icon or disappeared after the page was read. It is
        // then neither counted nor noted for the items in memory.
        if (db->changes() > 0) {
          ++changed;
          if (const std::optional<QUuid> uuid = StoredValueCoding::toUuid(id)) repaired.insert(*uuid, icon);
        }
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so this
        // is needed before the next row.
        update.reset();
      }
      if (!transaction.commit()) {
        *error = db->lastError();
        return;
      }
      *written = changed;
      saved = true;
    });
  });
  return saved;
}

// The pass itself, on its own thread. Reads through a connection of its own, so that neither
// queue waits for the reading, and stops at the next row once cancelled.
IconRepairOutcome runIconRepair(ClipboardManager::SavePipeline& pipeline, const QString& storePath,
                                const ClipboardManager::Services::AppIconLookup& lookupIcon,
                                const std::atomic<bool>& cancelled, const QString& reason,
                                QHash<QUuid, QByteArray>& repaired, QString* error) {
  IconRepairOutcome outcome;
  SqliteDatabase db;
  if (!db.open(storePath, false)) {
    *error = db.lastError();
    outcome.failed = true;
    return outcome;
  }
  // An invalid value means the query failed. A count of zero is a valid result and ends the pass
  // normally just below.
  const QVariant count = db.scalar(QStringLiteral("SELECT count(*) FROM \"ClipboardItem\" WHERE ") +
                                   kIconRepairCandidates);
  if (!count.isValid()) {
    *error = db.lastError();
    outcome.failed = true;
    return outcome;
  }
  outcome.matching = count.toLongLong();
  if (outcome.matching == 0) return outcome;
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("[APP ICON REPAIR] Repairing ") + QString::number(outcome.matching) +
           QStringLiteral(" item(s) missing icons (reason: ") + reason + QLatin1Char(')');
  });
  SqliteStatement page = db.prepare(
      QStringLiteral("SELECT pk, \"id\", \"sourceApp\" FROM \"ClipboardItem\" WHERE pk > ? AND ") +
      kIconRepairCandidates + QStringLiteral(" ORDER BY pk LIMIT ") +
      QString::number(kIconRepairPageRows));
  if (!page.isValid()) {
    *error = db.lastError();
    outcome.failed = true;
    return outcome;
  }
  // Paging goes by key, not by offset. With 450 candidates keyed 1 to 450, the pages end at 200,
  // 400 and 450, and the fourth page is empty and ends the pass. Rows without a known icon keep
  // matching the condition, so without this marker the same page would be read again endlessly.
  qint64 after = 0;
  QHash<QString, QByteArray> iconsByApp;
  for (;;) {
    if (cancelled.load()) {
      outcome.cancelled = true;
      return outcome;
    }
    struct Candidate {
      QVariant id;
      QString sourceApp;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(kIconRepairPageRows);
    page.reset();
    if (!page.bind(1, after)) {
      *error = db.lastError();
      outcome.failed = true;
      return outcome;
    }
    for (;;) {
      const SqliteStatement::StepResult result = page.step();
      if (result == SqliteStatement::StepResult::Done) break;
      if (result == SqliteStatement::StepResult::Error) {
        *error = db.lastError();
        outcome.failed = true;
        return outcome;
      }
      after = page.int64(0);
      candidates.push_back({page.value(1), page.text(2)});
    }
    // The page's read ends here: writers never wait for this connection's snapshot.
    page.reset();
    if (candidates.empty()) return outcome;
    std::vector<std::pair<QVariant, QByteArray>> icons;
    for (const Candidate& candidate : candidates) {
      if (cancelled.load()) {
        outcome.cancelled = true;
        return outcome;
      }
      // When no icon is found the row is left out and stays without one, so a later pass will try
      // it again.
      if (std::optional<QByteArray> icon = lookupIcon(candidate.sourceApp)) {
        // The rows (and items) of one application share one copy of its icon.
        auto known = iconsByApp.constFind(candidate.sourceApp);
        // The lookup runs for every row; the map serves to share the bytes, not to save lookups.
        // If the lookup returns different bytes for the same application, the entry is replaced
        // and later rows take the new ones.
        if (known == iconsByApp.constEnd() || *known != *icon)
          known = iconsByApp.insert(candidate.sourceApp, *icon);
        icons.emplace_back(candidate.id, *known);
      }
    }
    // Going on is fine even with nothing to write, because `after` has already moved past this
    // page.
    if (icons.empty()) continue;
    int written = 0;
    if (!writeRepairedIcons(pipeline, icons, &written, repaired, error)) {
      outcome.failed = true;
      return outcome;
    }
    outcome.repaired += written;
  }
}

}  // namespace

// Starts one pass on a thread of its own and returns without waiting for it. Nothing happens if a
// pass is already running. The early failures come before `m_iconRepairRun` is set, which is how
// scheduleIconRepair sees that no pass began.
void ClipboardManager::repairMissingAppIcons(const QString& reason) {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || !pipeline->queue || m_iconRepairRun) return;
  const auto fail = [&](const QString& error) {
    Log::debug(LogType::clipboard, [&] {
      return QStringLiteral("[APP ICON REPAIR] Failed to repair icons (reason: ") + reason +
             QStringLiteral("): ") + error;
    });
  };
  const std::optional<QString> storePath = HistoryStore::shared().currentStoreURL();
  if (!pipeline->storeReady.load() || !storePath)
    return fail(QStringLiteral("the store is not open"));
  if (!m_services.makeAppIconLookup) return fail(QStringLiteral("no icon lookup was given"));
  // Made on the main thread now, used on the pass's thread alone.
  Services::AppIconLookup lookupIcon = m_services.makeAppIconLookup();
  auto run = std::make_shared<IconRepairRun>();
  m_iconRepairRun = run;
  IconRepairRun* raw = run.get();
  // The thread shares ownership of the pipeline, so that outlives the pass. It gets only a raw
  // pointer to the run: the run owns the thread, and a shared pointer inside the thread's function
  // would make the two keep each other alive.
  run->thread.reset(QThread::create([pipeline, raw, path = *storePath, reason,
                                     lookupIcon = std::move(lookupIcon)] {
    QString error;
    const IconRepairOutcome outcome =
        runIconRepair(*pipeline, path, lookupIcon, raw->cancelled, reason, raw->repairedIcons,
                      &error);
    int repaired = outcome.repaired;
    if (outcome.failed) {
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("[APP ICON REPAIR] Failed to repair icons (reason: ") + reason +
               QStringLiteral("): ") + error;
      });
    } else if (outcome.cancelled) {
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("[APP ICON REPAIR] Stopped (reason: ") + reason +
               QStringLiteral(") after ") + QString::number(outcome.repaired) +
               QStringLiteral(" repaired icon(s)");
      });
      // Nothing is sent to the main thread here, since stopIconRepair, which sets `cancelled`, has
      // already taken the run away and resets the state itself.
      return;
    } else if (outcome.matching == 0) {
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("[APP ICON REPAIR] No items missing app icons (triggered by ") +
               reason + QLatin1Char(')');
      });
    } else if (repaired == 0) {
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("[APP ICON REPAIR] No icons repaired during pass (reason: ") +
               reason + QLatin1Char(')');
      });
    }
    // Also reached after a failure, because pages written before it stay saved. The message to the
    // main thread below is sent even with nothing repaired, as finishIconRepair is what joins the
    // thread and clears the flags.
    if (repaired > 0)
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("[APP ICON REPAIR] Saved ") + QString::number(repaired) +
               QStringLiteral(" repaired icon(s) to the store");
      });
    // The pass's memory goes with this thread; the main thread joins it and reloads.
    pipeline->toMain([raw, repaired](ClipboardManager& manager) {
      // By the time this runs the pass may have been stopped or another one started. Comparing the
      // pointers lets only the message of the current run finish it.
      if (manager.m_iconRepairRun.get() == raw)
        manager.finishIconRepair(manager.m_iconRepairRun, repaired);
    });
  }));
  run->thread->start(QThread::IdlePriority);
}

void ClipboardManager::finishIconRepair(const std::shared_ptr<IconRepairRun>& run, int repaired) {
  // `run` may be a reference to `m_iconRepairRun` itself, as in the call from the pass. The reset
  // below would then empty it, so this copy keeps the run alive until the end of the function.
  std::shared_ptr<IconRepairRun> keep = run;
  // The message arrives while the thread may still be finishing. Waiting makes it right to read
  // `repairedIcons` here and to destroy the thread object afterwards.
  keep->thread->wait();
  m_iconRepairRun.reset();
  m_hasScheduledIconRepair = false;
  if (repaired >= 1) {
    // The items of the repaired rows take their icons. Where the item's state was the row's,
    // its new state is the row's too; an item with changes still to save keeps them due.
    const QHash<QUuid, QByteArray> icons = std::exchange(keep->repairedIcons, {});
    const std::shared_ptr<SavePipeline> pipeline = m_pipeline;
    ClipboardItemList matching;
    int updated = 0;
    // An item can be in both lists. Its second visit finds the icon already set and skips it, so
    // it is counted and noted once.
    for (const ClipboardItemList* list : {&m_clipboardItems, &m_displayItems})
      for (const ClipboardItemPtr& item : *list) {
        if (item->sourceAppIconData()) continue;
        const auto icon = icons.constFind(item->id());
        if (icon == icons.constEnd()) continue;
        // Has to be read before the icon is set, because the question is whether the store held
        // the item as it was until now.
        const bool wasStored = pipeline && pipeline->storedRevisions.contains(item->revision());
        item->setSourceAppIconData(*icon);
        if (wasStored) matching.append(item);
        ++updated;
      }
    if (!matching.isEmpty()) noteItemsMatchStore(matching);
    if (updated > 0) {
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("[APP ICON REPAIR] ") + QString::number(updated) +
               QStringLiteral(" item(s) took their repaired icons");
      });
      emit objectWillChange();
    }
  }
  // Comes after the flag was cleared, or scheduleIconRepair would turn the request away. The
  // exchange empties the wish first, so it leads to one further pass only.
  if (std::optional<QString> again = std::exchange(m_iconRepairWantedAgain, std::nullopt))
    scheduleIconRepair(*again);
}

// Cancels a running pass and blocks until its thread has ended; a wish for another pass is dropped
// too. Taking the run out of the member first means that a finish message already on its way no
// longer matches. If only the delay is pending there is no run, and the flag is left for that
// timer to deal with.
void ClipboardManager::stopIconRepair() {
  std::shared_ptr<IconRepairRun> run = std::exchange(m_iconRepairRun, nullptr);
  m_iconRepairWantedAgain.reset();
  if (!run) return;
  run->cancelled = true;
  run->thread->wait();
  m_hasScheduledIconRepair = false;
}

void ClipboardManager::prewarmIconCache(const QSet<QString>* sourceApps) {
  QSet<QString> identifiers;
  // A null pointer means the applications found in the current history. A set that is given but
  // empty is taken as it is, and nothing gets warmed.
  if (sourceApps)
    identifiers = *sourceApps;
  else
    for (const ClipboardItemPtr& item : std::as_const(m_clipboardItems))
      if (item->sourceAppBundleIdentifier()) identifiers.insert(*item->sourceAppBundleIdentifier());
  if (identifiers.isEmpty()) {
    Log::debug(LogType::startup,
               [] { return QStringLiteral("[STARTUP DEBUG] 📋 No app bundle IDs to pre-cache"); });
    return;
  }
  Log::debug(LogType::startup, [&] {
    return QStringLiteral("[STARTUP DEBUG] 📋 Pre-warming icon cache for ") +
           QString::number(identifiers.size()) + QStringLiteral(" apps");
  });
  if (m_services.prewarmIcons)
    m_services.prewarmIcons(QStringList(identifiers.begin(), identifiers.end()));
}

// ---- sample and test items
// ------------------------------------------------------------------------

namespace {

const QString kMeetingNote = QStringLiteral(
    "Project Kickoff Notes\n---------------------\nDate: Today at 2 PM\nTeam: Design, Eng\nNext: "
    "Review specs");
const QString kCodeText = QStringLiteral(
    "// TODO: Fix this hack\nfunc getAnswer() -> Int {\n    // Works don't touch!\n    return 42  "
    "\n}\n// Added by intern");
// The same snippet as `kCodeText`, in colour. The colour table opens with an empty default entry,
// so \cf1 is the first listed colour (108, 113, 196) and \cf4 the fourth (224, 108, 117).
const QString kCodeRtf = QStringLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 Menlo;}}"
    "{\\colortbl;\\red108\\green113\\blue196;\\red209\\green154\\blue102;"
    "\\red152\\green195\\blue121;"
    "\\red224\\green108\\blue117;\\red86\\green182\\blue194;}\\f0\\fs22 "
    "{\\cf1 // TODO: Fix this hack}\\par\n"
    "{\\cf4 func} {\\cf5 getAnswer}() -> {\\cf4 Int} \\{\\par\n"
    "    {\\cf1 // Works don't touch!}\\par\n"
    "    {\\cf4 return} {\\cf2 42}\\par\n"
    "\\}\\par\n"
    "{\\cf1 // Added by intern}}");
const QString kWebLink = QStringLiteral("https://www.gnu.org/software/");
const QString kMapLink = QStringLiteral("https://www.openstreetmap.org/#map=17/48.85837/2.29448");
const QString kAudioFileName = QStringLiteral("Forever-yours.wav");
const QString kUITestText = QStringLiteral("UITest clickable text item");

enum class SampleKind { text, audio, code, image };
struct SampleEntry {
  SampleKind kind;
  QString text;
  QString source;
  QString link;
};

// The order matters: loadSampleItems dates each entry one minute before the one ahead of it, so
// the first entry is the newest. For the links, `text` and `link` hold the same address.
const std::vector<SampleEntry>& sampleTable() {
  static const std::vector<SampleEntry> table = {
      {SampleKind::text, kWebLink, QStringLiteral("firefox-esr"), kWebLink},
      {SampleKind::audio, QString(), QStringLiteral("org.gnome.Rhythmbox3"), QString()},
      {SampleKind::code, QString(), QStringLiteral("org.gnome.TextEditor"), QString()},
      {SampleKind::image, QString(), QStringLiteral("org.gnome.Nautilus"), QString()},
      {SampleKind::text, kMapLink, QStringLiteral("org.gnome.Maps"), kMapLink},
      {SampleKind::text, kMeetingNote, QStringLiteral("org.gnome.Gnote"), QString()},
      {SampleKind::text, QStringLiteral("Hey, are we still on for lunch today? 🍕"),
       QStringLiteral("org.gnome.Polari"), QString()},
      {SampleKind::text, QStringLiteral("Re: Welcome to Zelkora – thanks for trying us out!"),
       QStringLiteral("thunderbird"), QString()},
      {SampleKind::text, QStringLiteral("git status -s"), QStringLiteral("org.gnome.Terminal"),
       QString()},
  };
  return table;
}

// Returns empty bytes if the resource can't be opened, which callers take as a sign to leave out
// that sample. The resources are registered first, as the linker may drop their automatic
// registration when they sit in a static library.
QByteArray resourceBytes(const QString& path) {
  initSampleResources();
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes `data` as `name` in the samples folder, replacing an earlier regular file; never
// through a link. The path, or empty on failure.
QString writeSampleFile(const QString& name, const QByteArray& data) {
  const QString folder = ClipboardManager::samplesFolderPath();
  if (folder.isEmpty()) return QString();
  const QString path = QDir(folder).filePath(name);
  struct stat info;
  // lstat looks at the name itself and not at what a link points to, so a link or folder under
  // this name makes the function give up.
  if (::lstat(QFile::encodeName(path).constData(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return QString();
    ::unlink(QFile::encodeName(path).constData());
  }
  QFile file(path);
  // NewOnly makes the open fail if something took the name after the check and removal above,
  // instead of writing into it.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return QString();
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (file.write(data) != data.size()) return QString();
  return path;
}

}  // namespace

QString ClipboardManager::samplesFolderPath() {
  // Makes the private "Zelkora_Temp" root through the area, then our folder inside it.
  if (TemporaryFileArea::folderPath(TemporaryFileArea::Purpose::pasteboardCopy).isEmpty())
    return QString();
  const QString path =
      QDir(TemporaryFileArea::rootPath()).filePath(QStringLiteral("ZelkoraSamples"));
  const QByteArray native = QFile::encodeName(path);
  ::mkdir(native.constData(), 0700);
  // The result of mkdir is not looked at, because the folder normally exists from an earlier run.
  // What counts is this check: the path must be a real folder, not a link to one, and belong to
  // the current user. Anything else gives an empty path.
  struct stat info;
  if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
      info.st_uid != ::getuid())
    return QString();
  // A folder left with other rights, such as 0755, is brought back to 0700.
  if ((info.st_mode & 0777) != 0700) ::chmod(native.constData(), 0700);
  return path;
}

// Builds the items from the sample table, adds them like ordinary new items and then asks for link
// previews. With `force`, items matching known sample texts or file names are taken out first,
// pinned ones included.
void ClipboardManager::loadSampleItems(bool force) {
  if (force) {
    const QSet<QString> texts = {
        kWebLink,
        kMapLink,
        kMeetingNote,
        QStringLiteral("Hey, are we still on for lunch today? 🍕"),
        QStringLiteral("Re: Welcome to Zelkora – thanks for trying us out!"),
        QStringLiteral("git status -s"),
        QStringLiteral("FaceTime call recap: project kickoff notes"),
        QStringLiteral("// TODO: Fix this \"temporary\" hack")};
    const QSet<QString> names = {QStringLiteral("Forever-yours.mp3"), kAudioFileName,
                                 QStringLiteral("archive.zip")};
    ClipboardItemList selected, kept;
    for (const ClipboardItemPtr& item : std::as_const(m_clipboardItems)) {
      const bool match = (item->hasText() && item->contentLength() < 200 &&
                          item->content() && texts.contains(*item->content())) ||
                         (item->filename() && names.contains(*item->filename()));
      (match ? selected : kept).append(item);
    }
    if (!selected.isEmpty()) {
      setClipboardItems(kept);
      eraseItems(selected);
    }
  }
  // Makes room so that the count limit doesn't push items out while the samples go in. With 95
  // items and a limit of 100, the limit is raised to 106. A limit that already leaves enough room
  // is not touched.
  if (m_maxItems < m_clipboardItems.size() + 11) setMaxItems(m_clipboardItems.size() + 11);
  const QDateTime now = Clock::shared().now();
  samplesFolderPath();

  ClipboardItemList items;
  for (size_t p = 0; p < sampleTable().size(); ++p) {
    const SampleEntry& entry = sampleTable()[p];
    ClipboardItem::Basics basics;
    // The first entry is dated now, the second one minute ago, the third two minutes ago. The
    // position in the table counts, so an entry that is skipped leaves a gap in the times.
    basics.date = now.addSecs(-60 * qint64(p));
    basics.sourceAppBundleIdentifier = entry.source;
    switch (entry.kind) {
      case SampleKind::text: {
        if (entry.text.isEmpty()) break;
        std::optional<QUrl> url;
        if (!entry.link.isEmpty()) {
          const QUrl parsed(entry.link, QUrl::StrictMode);
          if (parsed.isValid()) url = parsed;
          std::printf("[sample link] Seeding URL %s for preview\n", qPrintable(entry.link));
        }
        items.append(ClipboardItem::initWithText(basics, entry.text, std::nullopt, url));
        break;
      }
      case SampleKind::image: {
        const QImage image = ImageBytes::decode(
            resourceBytes(QStringLiteral(":/ZelkoraSamples/up_close_shot_of_a_lion_in_the.png")));
        if (image.isNull()) {
          Log::debug(LogType::clipboard, [] {
            return QStringLiteral("Warning: Could not load lion image for sample.");
          });
          break;
        }
        items.append(ClipboardItem::initWithImage(basics, image));
        break;
      }
      case SampleKind::code:
        items.append(ClipboardItem::initWithText(basics, kCodeText, kCodeRtf.toUtf8()));
        break;
      case SampleKind::audio: {
        const QByteArray audio =
            resourceBytes(QStringLiteral(":/ZelkoraSamples/Forever-yours.wav"));
        if (audio.isEmpty()) break;
        QString path = writeSampleFile(kAudioFileName, audio);
        // If the file could not be written, the item still gets the path it would have had, and
        // its audio bytes are passed along with it.
        if (path.isEmpty())
          path =
              QDir(QDir(TemporaryFileArea::rootPath()).filePath(QStringLiteral("ZelkoraSamples")))
                  .filePath(kAudioFileName);
        items.append(ClipboardItem::initWithFile(basics, QUrl::fromLocalFile(path), audio));
        break;
      }
    }
  }
  std::printf("[SAMPLE DEBUG] About to add %d sample items\n", int(items.size()));
  int k = 0;
  // Goes backwards through the list, so the oldest sample is added first and the newest last, in
  // the order in which real copies would arrive.
  for (auto it = items.crbegin(); it != items.crend(); ++it) {
    const ClipboardItem& item = **it;
    const QString label = item.content() ? item.content()->left(30)
                                         : item.filename().value_or(QStringLiteral("unknown"));
    std::printf("[SAMPLE DEBUG] Adding item %d: %s\n", ++k, qPrintable(label));
    addClipboardItem(*it);
    std::printf("[SAMPLE DEBUG] After add - clipboardItems: %d, displayItems: %d\n",
                int(m_clipboardItems.size()), int(m_displayItems.size()));
  }
  std::printf("[SAMPLE DEBUG] Done adding. Final counts - clipboardItems: %d, displayItems: %d\n",
              int(m_clipboardItems.size()), int(m_displayItems.size()));
  // Iterates over a copy, so the loop stays valid even if a fetch changes the manager's list. It
  // covers the whole history, not just the samples.
  const ClipboardItemList all = m_clipboardItems;
  for (const ClipboardItemPtr& item : all) {
    if (!item->cachedIsSingleURL()) continue;
    std::printf("[sample link] Triggering preview fetch for %s\n",
                qPrintable(item->content().value_or(QString())));
    fetchLinkPreviewIfNeeded(item);
  }
  // Output to a pipe or file is buffered, so without the flush the lines above could show up much
  // later.
  std::fflush(stdout);
}

// Puts one audio file item at the front of the history. No bytes are passed to the item, unlike
// the audio sample in loadSampleItems, so the function leaves the history alone unless the file
// was really written.
void ClipboardManager::seedUITestAudioItem() {
  const QByteArray sound = resourceBytes(QStringLiteral(":/ZelkoraSamples/Ping.wav"));
  if (sound.isEmpty()) return;
  const QString path = writeSampleFile(QStringLiteral("Ping.wav"), sound);
  if (path.isEmpty() || !QFileInfo::exists(path)) return;
  ClipboardItem::Basics basics;
  basics.date = Clock::shared().now();
  basics.sourceAppBundleIdentifier = QStringLiteral("pcmanfm");
  ClipboardItemList items = m_clipboardItems;
  items.prepend(ClipboardItem::initWithFile(basics, QUrl::fromLocalFile(path)));
  setClipboardItems(items);
  // The new item was put in front of everything without regard to pinned items, so the ordering is
  // applied once the list is set.
  applyPinnedOrdering();
}

void ClipboardManager::seedUITestTextItem() {
  ClipboardItemList items = m_clipboardItems;
  // Earlier copies of the test text go first, so repeated calls leave one such item and not
  // several. Items without text content don't compare equal and stay.
  items.removeIf([](const ClipboardItemPtr& item) { return item->content() == kUITestText; });
  setClipboardItems(items);
  ClipboardItem::Basics basics;
  basics.date = Clock::shared().now();
  basics.sourceAppBundleIdentifier = QStringLiteral("org.xfce.mousepad");
  items.prepend(ClipboardItem::initWithText(basics, kUITestText));
  setClipboardItems(items);
  applyPinnedOrdering();
}
