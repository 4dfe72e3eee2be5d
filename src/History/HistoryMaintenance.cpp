// SPDX-License-Identifier: GPL-3.0-or-later
// The periodic cleanup, memory pressure, the icon repair and the icon cache's warm-up.

#include "History/HistoryMaintenance.h"

#include <QImage>
#include <QThread>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

#include "Base/Clock.h"
#include "Base/ImageBytes.h"
#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Base/SqliteTransaction.h"
#include "Base/TemporaryFileArea.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Base/Dispatch.h"
#include "History/HistoryChangeNotifier.h"
#include "History/HistoryDisplay.h"
#include "History/HistoryItemList.h"
#include "History/HistorySavePipeline.h"
#include "History/HistoryServices.h"
#include "History/LinkPreviewAttempts.h"
#include "Platform/MemoryPressureSource.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/StoreSchema.h"
#include "Store/StoredValueCoding.h"
#include "Store/HistoryStore.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

namespace {

// Bytes in a mebibyte. The logs divide by it in whole numbers, so anything smaller reads as 0MB:
// an estimate of 5,000,000 bytes prints as 4MB.
constexpr qint64 kMegabyte = 1048576;

// Assigning a null QImage gives up this item's hold on the decoded pixels; QImage data is shared,
// so pixels that someone else still holds stay in memory until that copy goes too.
void dropImageCache(ClipboardItem& item) {
  item._cachedImage = QImage();
  item.releaseImageDataIfFileBacked();
}

}  // namespace

// The references are kept, not copied, so the list, display, services, attempts, save queue and
// notifier must outlive this object. The list and display are const here, yet the items they point
// to are changed: caches are dropped and repaired icons set. No tick runs and no pressure signal
// is heard until start().
HistoryMaintenance::HistoryMaintenance(const HistoryItemList& list, const HistoryDisplay& display,
                                       const HistoryServices& services,
                                       LinkPreviewAttempts& linkPreviewAttempts,
                                       HistorySaveQueue& saves, HistoryChangeNotifier& changes)
    : m_list(list),
      m_display(display),
      m_services(services),
      m_linkPreviewAttempts(linkPreviewAttempts),
      m_saves(saves),
      m_changes(changes) {}

// The destructor does not join a repair pass. stopIconRepair has to come first, because the pass's
// thread uses this object and Qt aborts the program when a running QThread is destroyed.
HistoryMaintenance::~HistoryMaintenance() = default;

// Meant to be called once: each call begins another chain of cleanup ticks and adds another
// pressure connection. stop() undoes the pressure connection alone.
void HistoryMaintenance::start() {
  scheduleCleanupTick();
  m_memoryPressureSource = &MemoryPressureSource::shared();
  // The level carried by the signal is ignored; the handler asks the source for its level when it
  // runs. With m_context as receiver, Qt drops the connection when that object is destroyed.
  QObject::connect(m_memoryPressureSource, &MemoryPressureSource::pressureChanged, &m_context,
                   [this](MemoryPressureSource::Level) { handleMemoryPressure(); });
}

void HistoryMaintenance::stop() {
  if (m_memoryPressureSource)
    QObject::disconnect(m_memoryPressureSource, nullptr, &m_context, nullptr);
  // With the pointer null a second stop() does nothing, and handleMemoryPressure takes the level
  // as Normal and clears nothing.
  m_memoryPressureSource = nullptr;
}

// Each tick arms the next after its own cleanup has returned, so the interval counts from the end
// of one cleanup and a slow cleanup cannot make ticks pile up.
void HistoryMaintenance::scheduleCleanupTick() {
  Clock::shared().callAfter(HistoryMaintenance::kCleanupIntervalMs, &m_context, [this] {
    performPeriodicCleanup();
    scheduleCleanupTick();
  });
}

void HistoryMaintenance::performPeriodicCleanup() {
  // Items dated strictly before one hour ago qualify. At 12:00 the cutoff is 11:00: an item of
  // 10:59 loses its caches, one of exactly 11:00 keeps them.
  const QDateTime cutoff = Clock::shared().now().addSecs(-3600);
  int strings = 0, images = 0;
  qint64 bytes = 0;
  for (const ClipboardItemPtr& item : m_list.clipboardItems()) {
    if (!(item->date() < cutoff)) continue;
    item->resetTextCaches();
    // Counts the items gone through, whether or not they had anything cached, so the log line
    // appears whenever some item is past the cutoff.
    ++strings;
    // An image whose stored size is not known stays cached here, unlike under memory pressure,
    // where it is dropped without adding to the byte count.
    if (!item->_cachedImage.isNull() && item->storedImageDataSize()) {
      // A rough guess, not a measurement: decoded pixels are taken as ten times the stored bytes,
      // so a 500,000-byte image counts as 5,000,000 bytes freed.
      bytes += 10 * *item->storedImageDataSize();
      dropImageCache(*item);
      ++images;
    }
  }
  const QDateTime now = Clock::shared().now();
  const LinkPreviewAttempts::Pruned pruned = m_linkPreviewAttempts.prune(now);
  const HistoryServices& services = m_services;
  // Services are optional callbacks, tested before each use. This one gets the same `now` as the
  // pruning of attempts, so both judge age from one moment.
  if (services.pruneLinkPreviewThrottleState) services.pruneLinkPreviewThrottleState(now);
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

// Spares the first `keep` places of the list, whatever their dates. With keep 3 and ten items,
// indexes 3 to 9 are cleared; a negative keep counts as 0, and one at or above the list's size
// clears nothing.
void HistoryMaintenance::clearImageCaches(int keep) {
  int count = 0;
  qint64 bytes = 0;
  const ClipboardItemList& items = m_list.clipboardItems();
  for (int i = std::max(0, keep); i < items.size(); ++i) {
    ClipboardItem& item = *items.at(i);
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

// Takes in every item of the list, including recent ones that the periodic cleanup passes over.
void HistoryMaintenance::clearAttributedStringCaches() {
  for (const ClipboardItemPtr& item : std::as_const(m_list.clipboardItems()))
    item->resetTextCaches();
  Log::debug(LogType::clipboard, [] {
    return QStringLiteral(
        "[ClipboardManager] Cleared all attributed string caches for memory management");
  });
}

// Acts on Critical and Warning; at Normal, which is also assumed once stop() has cleared the
// source, nothing is dropped.
void HistoryMaintenance::handleMemoryPressure() {
  const MemoryPressureSource::Level level = m_memoryPressureSource
                                                ? m_memoryPressureSource->level()
                                                : MemoryPressureSource::Level::Normal;
  if (level == MemoryPressureSource::Level::Critical) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral(
          "[ClipboardManager] ⚠️ CRITICAL memory pressure - clearing all image caches");
    });
    // Calls dropImageCache even on items with no decoded image, so stored image bytes held in
    // memory are offered for release too. clearImageCaches skips such items.
    for (const ClipboardItemPtr& item : m_list.clipboardItems()) dropImageCache(*item);
    clearAttributedStringCaches();
    if (m_services.emptyLinkPreviewMemoryTier)
      m_services.emptyLinkPreviewMemoryTier();
  } else if (level == MemoryPressureSource::Level::Warning) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral(
          "[ClipboardManager] ⚠️ Memory pressure warning - clearing old image caches");
    });
    // The milder level leaves the first three items of the list their decoded images; text caches
    // and the link preview memory tier go as they do at Critical.
    clearImageCaches(3);
    clearAttributedStringCaches();
    if (m_services.emptyLinkPreviewMemoryTier)
      m_services.emptyLinkPreviewMemoryTier();
  }
}

// ---- source-application icons -------------------------------------------------------------------

void HistoryMaintenance::scheduleIconRepair(const QString& reason) {
  // The flag stays set from the request until its pass is over, so requests made during the delay
  // are covered by the pass about to start. Of several made while it runs, the first reason is
  // kept and one further pass follows.
  if (m_hasScheduledIconRepair) {
    // A pass already running may have missed rows this request is about: one more follows.
    if (m_iconRepairRun && !m_iconRepairWantedAgain) m_iconRepairWantedAgain = reason;
    return;
  }
  m_hasScheduledIconRepair = true;
  Clock::shared().callAfter(HistoryMaintenance::kIconRepairDelayMs, &m_context, [this, reason] {
    repairMissingAppIcons(reason);
    // No run means the pass could not start, for instance because the store was not open. Clearing
    // the flag lets a later request try again; with a run under way, finishIconRepair or
    // stopIconRepair clears it.
    if (!m_iconRepairRun) m_hasScheduledIconRepair = false;
  });
}

// One pass. The main thread owns it; the pass's thread only reads `cancelled`.
struct HistoryMaintenance::IconRepairRun {
  std::atomic<bool> cancelled{false};
  // Has to be waited for before the run is let go; finishIconRepair and stopIconRepair both do so.
  std::unique_ptr<QThread> thread;
  // The icons the pass wrote, by item: written by the pass's thread, read once it has ended.
  QHash<QUuid, QByteArray> repairedIcons;
};

namespace {

// Rows read per page, and so written per turn of the save queue at most.
constexpr int kIconRepairPageRows = 200;

// Shared by the queries of a pass so that they agree on what a candidate is. Rows without a source
// application are left out, as there is nothing to look up, and an icon that is empty but not NULL
// counts as present.
const QString kIconRepairCandidates =
    QStringLiteral("\"sourceApp\" IS NOT NULL AND \"sourceAppIconData\" IS NULL");

// `repaired` can be above zero together with `failed` or `cancelled`, since pages committed
// earlier stay written. `nothingNew` leaves `matching` at 0, so it must be tested before
// `matching`.
struct IconRepairOutcome {
  bool failed = false;
  bool cancelled = false;
  // No row was added with its icon missing since the last pass that went to its end: the pass
  // looked no further.
  bool nothingNew = false;
  qint64 matching = 0;
  int repaired = 0;
  // Pages the pass's connection read from the store.
  qint64 pagesRead = 0;
};

// Runs `write` on the save queue with a connection of the icon repair's own; false (with why in
// `error`) when the history is closing, the store is not open or the write failed.
bool writeOnSaveQueue(SavePipeline& pipeline, QString* error,
                      const std::function<bool(SqliteDatabase&)>& write) {
  bool saved = false;
  if (pipeline.closing.load() || !pipeline.queue) {
    *error = QStringLiteral("the history is closing");
    return false;
  }
  // Blocks the pass's thread until the work has run on the queue, which is what allows the lambda
  // to capture locals by reference.
  pipeline.queue->sync([&] {
    if (!pipeline.storeReady.load()) {
      *error = QStringLiteral("the store is not open");
      return;
    }
    std::unique_ptr<StoreConnection> context =
        pipeline.stack.newBackgroundConnection(QStringLiteral("ClipboardManager.iconRepair"));
    context->runAndWait([&] {
      SqliteDatabase* db = context->database();
      if (!db) {
        *error = QStringLiteral("the store is not open");
        return;
      }
      saved = write(*db);
      // Copied here because the connection ends with this turn of the queue, and its message with
      // it.
      if (!saved) *error = db->lastError();
    });
  });
  return saved;
}

// Writes the newest row a pass went through to the store's metadata: rows after it are the next
// start's to look at.
bool recordIconRepairThrough(SavePipeline& pipeline, qint64 newestPk, QString* error) {
  return writeOnSaveQueue(pipeline, error, [&](SqliteDatabase& db) {
    // The number is stored as decimal text, which runIconRepair reads back with toLongLong.
    // REPLACE keeps a single row for the key, so each completed pass overwrites the mark of the
    // one before.
    SqliteStatement insert =
        db.prepare(QStringLiteral("INSERT OR REPLACE INTO meta(key, value) VALUES (?, ?)"));
    return insert.isValid() &&
           insert.bindAll({QString::fromLatin1(HistoryMaintenance::kIconRepairThroughKey),
                           QString::number(newestPk)}) &&
           insert.run();
  });
}

// Writes the icons of one page in one transaction. Only the icon column is written, and only
// where the row still has none.
bool writeRepairedIcons(SavePipeline& pipeline,
                        const std::vector<std::pair<QVariant, QByteArray>>& icons, int* written,
                        QHash<QUuid, QByteArray>& repaired, QString* error) {
  return writeOnSaveQueue(pipeline, error, [&](SqliteDatabase& db) {
    // One transaction covers the whole page. Any return before the commit reports failure and
    // leaves `written` as the caller set it.
    SqliteTransaction transaction(db);
    if (!transaction.isActive()) return false;
    SqliteStatement update = db.prepare(QStringLiteral(
        "UPDATE \"ClipboardItem\" SET \"sourceAppIconData\" = ? WHERE \"id\" = ? AND "
        "\"sourceAppIconData\" IS NULL"));
    if (!update.isValid()) return false;
    int changed = 0;
    for (const auto& [id, icon] : icons) {
      if (!update.bindAll({icon, id}) || !update.run()) return false;
      // Zero changes means the row was deleted, or was given an icon, after the page was read.
      // Such a row is neither counted nor handed on to the items in memory.
      if (db.changes() > 0) {
        ++changed;
        // An id that does not convert to a UUID still has its icon in the store; it is just not
        // passed on, since items are matched by UUID.
        if (const std::optional<QUuid> uuid = StoredValueCoding::toUuid(id))
          repaired.insert(*uuid, icon);
      }
      // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
      // next icon depends on this.
      update.reset();
    }
    if (!transaction.commit()) return false;
    *written = changed;
    return true;
  });
}

// The pass itself, on its own thread. Reads through a connection of its own, so that neither
// queue waits for the reading, and stops at the next row once cancelled.
IconRepairOutcome runIconRepair(SavePipeline& pipeline, const QString& storePath,
                                const HistoryServices::AppIconLookup& lookupIcon,
                                const std::atomic<bool>& cancelled, const QString& reason,
                                QHash<QUuid, QByteArray>& repaired, QString* error) {
  IconRepairOutcome outcome;
  SqliteDatabase db;
  if (!db.open(storePath, false)) {
    *error = db.lastError();
    outcome.failed = true;
    return outcome;
  }
  // The newest row now: a pass that goes to its end has looked at every row up to it.
  const QVariant newest = db.scalar(QStringLiteral("SELECT max(pk) FROM \"ClipboardItem\""));
  if (!newest.isValid()) {
    *error = db.lastError();
    outcome.failed = true;
    return outcome;
  }
  const qint64 newestPk = newest.toLongLong();  // 0 for an empty table
  const QString through =
      StoreSchema::metadataValue(db, QString::fromLatin1(HistoryMaintenance::kIconRepairThroughKey));
  if (!through.isEmpty()) {
    // The rows after the last pass's, through the table's key alone: a start with nothing new
    // reads a few pages for it, not the table.
    const QVariant added = db.scalar(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM \"ClipboardItem\" WHERE pk > ? AND ") +
            kIconRepairCandidates + QLatin1Char(')'),
        {through.toLongLong()});
    if (!added.isValid()) {
      *error = db.lastError();
      outcome.failed = true;
      return outcome;
    }
    // The recorded mark is left as it is. Older rows whose icon could not be found are not tried
    // again until a new candidate turns up.
    if (!added.toBool()) {
      outcome.nothingNew = true;
      outcome.pagesRead = db.pagesRead();
      return outcome;
    }
  }
  // Reached when no candidates are left. A cancelled or failed pass keeps the old mark, so its
  // rows are looked at again. The mark is the newest key from the start of the pass: if that was
  // 500 and row 501 arrives meanwhile without an icon, 501 still lies beyond the mark next time.
  const auto completed = [&] {
    outcome.pagesRead = db.pagesRead();
    if (!recordIconRepairThrough(pipeline, newestPk, error)) outcome.failed = true;
    return outcome;
  };
  const QVariant count = db.scalar(QStringLiteral("SELECT count(*) FROM \"ClipboardItem\" WHERE ") +
                                   kIconRepairCandidates);
  if (!count.isValid()) {
    *error = db.lastError();
    outcome.failed = true;
    return outcome;
  }
  outcome.matching = count.toLongLong();
  // The mark moves forward even with nothing to repair, so that the next pass need only test rows
  // added after this one.
  if (outcome.matching == 0) return completed();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("[APP ICON REPAIR] Repairing ") + QString::number(outcome.matching) +
           QStringLiteral(" item(s) missing icons (reason: ") + reason + QLatin1Char(')');
  });
  // Pages continue from the last key read instead of using an offset. Rows repaired on one page
  // stop being candidates, and an offset would then skip as many rows that were never read.
  SqliteStatement page = db.prepare(
      QStringLiteral("SELECT pk, \"id\", \"sourceApp\" FROM \"ClipboardItem\" WHERE pk > ? AND ") +
      kIconRepairCandidates + QStringLiteral(" ORDER BY pk LIMIT ") +
      QString::number(kIconRepairPageRows));
  if (!page.isValid()) {
    *error = db.lastError();
    outcome.failed = true;
    return outcome;
  }
  // Starts from the table's beginning, not from the recorded mark, so one new candidate also gives
  // older unresolved rows another try. With 450 candidates the pages hold 200, 200 and 50 rows,
  // and a fourth, empty one ends the pass.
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
      // Moves past each row read, whether or not an icon is found for it. Otherwise a page of rows
      // without a known icon would be read again and again.
      after = page.int64(0);
      candidates.push_back({page.value(1), page.text(2)});
    }
    // The page's read ends here: writers never wait for this connection's snapshot.
    page.reset();
    if (candidates.empty()) return completed();
    std::vector<std::pair<QVariant, QByteArray>> icons;
    for (const Candidate& candidate : candidates) {
      // Checked before each lookup so that stopIconRepair waits for one lookup at most, not a page
      // of them. Icons gathered for this page are dropped unsaved, and their rows remain
      // candidates.
      if (cancelled.load()) {
        outcome.cancelled = true;
        return outcome;
      }
      if (std::optional<QByteArray> icon = lookupIcon(candidate.sourceApp)) {
        // The rows (and items) of one application share one copy of its icon.
        auto known = iconsByApp.constFind(candidate.sourceApp);
        // Equal bytes may come in a fresh buffer on each lookup; using the stored copy makes the
        // rows share one. If the lookup now gives a different icon, that one serves the following
        // rows, while rows already gathered keep theirs.
        if (known == iconsByApp.constEnd() || *known != *icon)
          known = iconsByApp.insert(candidate.sourceApp, *icon);
        icons.emplace_back(candidate.id, *known);
      }
    }
    // Nothing on this page could be looked up; `after` has already advanced, so the loop goes on
    // to the next page without a turn of the save queue.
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

// Runs on the main thread and only sets the pass going. Every early return leaves m_iconRepairRun
// as it was, which is how scheduleIconRepair sees that no pass began.
void HistoryMaintenance::repairMissingAppIcons(const QString& reason) {
  std::shared_ptr<SavePipeline> pipeline = m_saves.pipeline();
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
  const HistoryServices& services = m_services;
  if (!services.makeAppIconLookup) return fail(QStringLiteral("no icon lookup was given"));
  // Made on the main thread now, used on the pass's thread alone.
  HistoryServices::AppIconLookup lookupIcon = services.makeAppIconLookup();
  auto run = std::make_shared<IconRepairRun>();
  m_iconRepairRun = run;
  // The thread gets a plain pointer because the run owns the thread: a shared pointer in the
  // thread's function would make the two keep each other alive. It stays valid as the run is
  // released only after the thread has been waited for. The pipeline, in contrast, is captured as
  // a shared pointer.
  IconRepairRun* raw = run.get();
  QObject* context = &m_context;
  run->thread.reset(QThread::create([this, context, pipeline, raw, path = *storePath, reason,
                                     lookupIcon = std::move(lookupIcon)] {
    QString error;
    const IconRepairOutcome outcome =
        runIconRepair(*pipeline, path, lookupIcon, raw->cancelled, reason, raw->repairedIcons,
                      &error);
    int repaired = outcome.repaired;
    // A failure does not end the function: pages saved before it are still reported, and
    // finishIconRepair must run in any case to clear the run.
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
      // Only stopIconRepair cancels, and it has already detached the run and is waiting for this
      // thread, so there is nothing to post to the main thread.
      return;
    } else if (outcome.nothingNew) {
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("[APP ICON REPAIR] Nothing added since the last pass (reason: ") +
               reason + QStringLiteral(", ") + QString::number(outcome.pagesRead) +
               QStringLiteral(" page(s) read)");
      });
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
    if (repaired > 0)
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("[APP ICON REPAIR] Saved ") + QString::number(repaired) +
               QStringLiteral(" repaired icon(s) to the store");
      });
    // The pass's memory goes with this thread; the main thread joins it and reloads.
    Dispatch::mainAsync(context, [this, raw, repaired] { finishIconRepair(raw, repaired); });
  }));
  run->thread->start(QThread::IdlePriority);
}

void HistoryMaintenance::finishIconRepair(const IconRepairRun* run, int repaired) {
  // A posted call can arrive after stopIconRepair has let its run go. The pointer is therefore
  // compared with the current run and not dereferenced.
  if (!run || m_iconRepairRun.get() != run) return;
  std::shared_ptr<IconRepairRun> keep = m_iconRepairRun;
  // The thread posted this call as its last step and may still be winding down. Once the wait
  // returns, repairedIcons belongs to the main thread alone.
  keep->thread->wait();
  m_iconRepairRun.reset();
  // Cleared before the end of this method, where a waiting request is scheduled; with the flag
  // still set, that request would be turned away.
  m_hasScheduledIconRepair = false;
  if (repaired >= 1) {
    // The items of the repaired rows take their icons. Where the item's state was the row's,
    // its new state is the row's too; an item with changes still to save keeps them due.
    const QHash<QUuid, QByteArray> icons = std::exchange(keep->repairedIcons, {});
    const std::shared_ptr<SavePipeline> pipeline = m_saves.pipeline();
    ClipboardItemList matching;
    int updated = 0;
    for (const ClipboardItemList* list : {&m_list.clipboardItems(), &m_display.displayItems()})
      for (const ClipboardItemPtr& item : *list) {
        // Leaves alone an icon set while the pass ran, and keeps an item found in both lists from
        // being counted twice.
        if (item->sourceAppIconData()) continue;
        const auto icon = icons.constFind(item->id());
        if (icon == icons.constEnd()) continue;
        // Asked before the icon is set, because what matters is whether the item matched its row
        // up to now.
        const bool wasStored = pipeline && pipeline->storedRevisions.contains(item->revision());
        item->setSourceAppIconData(*icon);
        if (wasStored) matching.append(item);
        ++updated;
      }
    // The icon came from the row itself, so these items are reported as matching the store instead
    // of being left to look like unsaved changes.
    if (!matching.isEmpty()) m_saves.noteItemsMatchStore(matching);
    if (updated > 0) {
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("[APP ICON REPAIR] ") + QString::number(updated) +
               QStringLiteral(" item(s) took their repaired icons");
      });
      m_changes.historyChanged();
    }
  }
  // Emptied as it is read, so one waiting request leads to one more pass, after the usual delay
  // and whether this pass succeeded or failed.
  if (std::optional<QString> again = std::exchange(m_iconRepairWantedAgain, std::nullopt))
    scheduleIconRepair(*again);
}

void HistoryMaintenance::stopIconRepair() {
  // The run is detached first, so a finishIconRepair already posted finds no match and returns.
  std::shared_ptr<IconRepairRun> run = std::exchange(m_iconRepairRun, nullptr);
  m_iconRepairWantedAgain.reset();
  if (!run) return;
  run->cancelled = true;
  // Blocks the main thread until the pass notices the flag, at its next page or row; a page write
  // already under way is completed first.
  run->thread->wait();
  m_hasScheduledIconRepair = false;
}

// A given set is used as it stands, even when empty, without falling back on the list. Otherwise
// the identifiers are gathered from the items, each application once. The order in which they
// reach the service is unspecified, as QSet keeps none.
void HistoryMaintenance::prewarmIconCache(const QSet<QString>* sourceApps) {
  QSet<QString> identifiers;
  if (sourceApps)
    identifiers = *sourceApps;
  else
    for (const ClipboardItemPtr& item : m_list.clipboardItems())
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

