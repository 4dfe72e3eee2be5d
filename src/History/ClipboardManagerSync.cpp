// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFileInfo>
#include <algorithm>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/LogText.h"
#include "History/ClipboardManager.h"
#include "History/ClipboardManagerPipeline.h"
#include "Items/AppNotifications.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/HistoryStore.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

namespace {

// Rows the store merge reads at a time.
constexpr size_t kMergeTurnRows = 4096;

// An item in diagnostics: its kind and length, never its text or file name.
QString previewText(const ClipboardItem& item) {
  if (item.content()) return LogText::summary(*item.content());
  if (item.filename()) return LogText::summary(item.filename()->size(), QStringLiteral("file name"));
  return QStringLiteral("unknown");
}

QString shortPreview(const ClipboardItem& item) { return previewText(item); }

// A value that QVariant cannot turn into text comes out as an empty string, so its key still shows
// in the log with nothing after the equals sign.
QString describeValue(const QVariant& value) {
  if (value.typeId() == QMetaType::Bool) return value.toBool() ? "true" : "false";
  return value.toString();
}

}  // namespace

// What the background part of the store merge hands to the main thread.
struct ClipboardManager::MergeResult {
  // When this is set, applyMergeResult returns before it looks at the rows or items, so a result
  // that was only partly filled does no harm to the history.
  bool failed = false;
  QString error;
  struct RowInfo {
    QUuid id;
    bool isPinned = false;
  };
  // An identifier can occur here more than once if several rows carry it; the pin pass in
  // applyMergeResult uses only the first.
  std::vector<RowInfo> rows;  // fetch order, rows with an identifier
  // Holds the identifiers of tombstoned rows too. Those items leave the history through
  // deletedIds, not through the check for items without a row.
  QSet<QUuid> storeIds;
  QSet<QUuid> deletedIds;
  // Items of rows whose identifiers were not in the history when the merge started, fetch order.
  std::vector<ClipboardItemPtr> newItems;
  // Items rebuilt from rows whose image arrived after the row.
  QHash<QUuid, ClipboardItemPtr> refreshedImages;
  // The history when the merge started: identifier to the item's record at that time.
  QHash<QUuid, std::shared_ptr<const ClipboardItem::Record>> snapshot;
  // The long texts of newItems that stay in their rows, with their folded search texts.
  LongTextsInStore longTexts;
};

// ---- store-change signal ------------------------------------------------------------------------

void ClipboardManager::handleCloudDataChange(const Notification& notification) {
  // The list must not be merged while a deletion is changing it. The signal is kept by trying
  // again after one full cooldown, which is held in seconds and passed on in milliseconds.
  if (m_isDeletingItems) {
    Log::debug(LogType::clipboard,
               [] { return QStringLiteral("🔄 [Sync] Skipping sync during local deletion"); });
    scheduleCloudFollowUp(int(cloudReloadCooldown * 1000));
    return;
  }
  const QDateTime now = Clock::shared().now();
  const double secondsSince = m_syncState.secondsSinceLastReload(now);
  const QVariant sourceValue = notification.userInfo.value(QStringLiteral("source"));
  const QString source = sourceValue.typeId() == QMetaType::QString ? sourceValue.toString()
                                                                    : QStringLiteral("unknown");
  const qsizetype itemsBefore = m_clipboardItems.size();
  // The callable captures locals by reference, so it has to run before this method returns. The
  // entries are sorted to give the same line for the same contents, whatever the order of the map.
  Log::debug(LogType::sync, [&] {
    QStringList entries;
    for (auto it = notification.userInfo.cbegin(); it != notification.userInfo.cend(); ++it)
      entries.append(it.key() + QLatin1Char('=') + describeValue(it.value()));
    entries.sort();
    return QStringLiteral("📥 [ClipboardManager] Handling cloud database data change source=") + source +
           QStringLiteral(" secondsSinceLastReload=") + QString::asprintf("%.2f", secondsSince) +
           QStringLiteral(" itemsBefore=") + QString::number(itemsBefore) +
           QStringLiteral(" userInfo=[") + entries.join(QStringLiteral(", ")) + QLatin1Char(']');
  });
  Log::syncConsole(QStringLiteral("ClipboardManager handleCloudDataChange source=") +
                           source + QStringLiteral(" itemsBefore=") + QString::number(itemsBefore),
                       LogType::clipboard);
  // A signal that comes exactly at the end of the cooldown still counts as throttled, which is why
  // the follow-up below waits one millisecond more than the remainder.
  if (secondsSince <= cloudReloadCooldown) {
    Log::debug(LogType::sync, [&] {
      return QStringLiteral("⏳ [ClipboardManager] Cloud database reload throttled source=") + source;
    });
    // The change this signal announces may not be in the reload that started the cooldown.
    const qint64 remainingMs = m_syncState.cooldownRemainingMs(now, cloudReloadCooldown);
    // With 300 ms left the follow-up comes after 301 ms; a remainder that is already zero or
    // negative gives 1 ms.
    scheduleCloudFollowUp(std::max<qint64>(remainingMs, 0) + 1);
    return;
  }
  // Noted before the reload has run, so that signals arriving while it is still queued fall under
  // the cooldown and do not start a second one.
  m_syncState.noteReload(now);
  // The flag changes only what is logged. Each merge compares the history with the rows in the
  // store, whether or not deletions were announced.
  const QVariant deletions = notification.userInfo.value(QStringLiteral("check_for_deletions"));
  if (deletions.typeId() == QMetaType::Bool && deletions.toBool())
    Log::debug(LogType::sync, [] {
      return QStringLiteral(
          "🗑️ [DELETION HANDLER] Notification indicates possible deletions - will check");
    });
  logSnapshot(QStringLiteral("before_sync_") + source);
  // Only the running flag changes here; the last date and result stay visible until
  // finishCloudReload sets new ones.
  setSyncState(true, lastSyncDate(), syncResult());
  // The source and the count are captured by value, because the notification is a reference that
  // need not outlive this call.
  Dispatch::mainAsync(this, [this, source, itemsBefore] {
    finishCloudReload(source, itemsBefore);
  });
}

void ClipboardManager::scheduleCloudFollowUp(qint64 delayMs) {
  // A store change that came in during the reload cooldown or a local deletion is merged once
  // that is over, not dropped; one follow-up serves every signal meanwhile.
  if (!m_syncState.claimFollowUp()) return;
  Clock::shared().callAfter(int(delayMs), this, [this] {
    // Comes before the handling, because handleCloudDataChange may itself have to schedule the
    // next follow-up, for instance when a deletion is still running.
    m_syncState.followUpStarted();
    // The deferred change takes the same way as a fresh signal, so the deletion and cooldown
    // checks apply to it again.
    Notification notification{AppNotifications::cloudDataChanged(), nullptr, {}};
    notification.userInfo.insert(QStringLiteral("source"), QStringLiteral("deferred_change"));
    handleCloudDataChange(notification);
  });
}

void ClipboardManager::finishCloudReload(const QString& source, qsizetype itemsBefore) {
  // This hands the reading to the save queue and returns. The duplicate removal and ordering below
  // therefore work on the history as it stands now; what the merge finds comes in later through
  // applyMergeResult.
  synchronizeWithStore();
  removeDuplicateItems();
  applyPinnedOrdering();
  const qsizetype itemsAfter = m_clipboardItems.size();
  Log::debug(LogType::sync, [&] {
    QStringList tops;
    for (int i = 0; i < std::min<qsizetype>(3, m_clipboardItems.size()); ++i) {
      const ClipboardItem& item = *m_clipboardItems.at(i);
      tops.append(QStringLiteral("{id=") + Log::shortId(item.id()) + QStringLiteral(", date=") +
                  item.date().toString(Qt::ISODate) + QStringLiteral(", preview=") +
                  previewText(item) + QLatin1Char('}'));
    }
    return QStringLiteral("✅ [ClipboardManager] Cloud database reload complete source=") + source +
           QStringLiteral(" itemsBefore=") + QString::number(itemsBefore) +
           QStringLiteral(" itemsAfter=") + QString::number(itemsAfter) +
           QStringLiteral(" topItems=[") + tops.join(QStringLiteral(", ")) + QLatin1Char(']');
  });
  Log::syncConsole(QStringLiteral("ClipboardManager reload complete source=") + source +
                           QStringLiteral(" itemsBefore=") + QString::number(itemsBefore) +
                           QStringLiteral(" itemsAfter=") + QString::number(itemsAfter),
                       LogType::clipboard);
  logSnapshot(QStringLiteral("after_sync_") + source);
  setSyncState(false, Clock::shared().now(), SyncResult{SyncResult::Kind::success, QString()});
  scheduleIconRepair(QStringLiteral("sync_change"));
}

void ClipboardManager::logSnapshot(const QString& reason) {
  Log::debug(LogType::sync, [&] {
    QStringList tops;
    for (int i = 0; i < std::min<qsizetype>(5, m_clipboardItems.size()); ++i) {
      const ClipboardItem& item = *m_clipboardItems.at(i);
      tops.append(QStringLiteral("{id=") + Log::shortId(item.id()) + QStringLiteral(", pinned=") +
                  Log::boolText(item.isPinned()) + QStringLiteral(", sourceApp=") +
                  item.sourceAppBundleIdentifier().value_or(QStringLiteral("nil")) +
                  QStringLiteral(", preview=") + previewText(item) + QLatin1Char('}'));
    }
    return QStringLiteral("📋 [ClipboardManager] Snapshot reason=") + reason +
           QStringLiteral(" totalItems=") + QString::number(m_clipboardItems.size()) +
           QStringLiteral(" displayItems=") + QString::number(m_displayItems.size()) +
           QStringLiteral(" topItems=[") + tops.join(QStringLiteral(", ")) + QLatin1Char(']');
  });
}

// ---- duplicate removal --------------------------------------------------------------------------

void ClipboardManager::removeDuplicateItems() {
  // Keeps one item for each identifier, the one with the latest date, at the place where the
  // identifier first appeared. A from 10:00, B, A from 10:05 becomes A from 10:05, B. With equal
  // dates the earlier entry in the list stays.
  QHash<QUuid, int> positionById;
  positionById.reserve(m_clipboardItems.size());
  ClipboardItemList kept;
  kept.reserve(m_clipboardItems.size());
  bool replaced = false;
  for (const ClipboardItemPtr& entry : std::as_const(m_clipboardItems)) {
    auto found = positionById.constFind(entry->id());
    if (found == positionById.cend()) {
      // The position is an index into kept, not into the history: the size before the append is
      // the index the entry is about to get.
      positionById.insert(entry->id(), int(kept.size()));
      kept.append(entry);
      continue;
    }
    // A reference into kept, valid because nothing is appended while it is in use; assigning to it
    // below swaps the item without moving it.
    ClipboardItemPtr& existing = kept[*found];
    const bool newer = entry->date() > existing->date();
    Log::debug(LogType::clipboard, [&] {
      // Both copies share one identifier and so one row, which is why a single lookup answers for
      // the icon of either.
      const auto row =
          ClipboardItemRowMapping::fetchByID(entry->id(), HistoryStore::shared().viewContext());
      const QString hasIcon = Log::boolText(row && row->sourceAppIconData.has_value());
      const auto describe = [&](const ClipboardItem& item) {
        return QStringLiteral("date=") + item.date().toString(Qt::ISODateWithMs) +
               QStringLiteral(", sourceApp=") +
               item.sourceAppBundleIdentifier().value_or(QStringLiteral("nil")) +
               QStringLiteral(", hasIcon=") + hasIcon;
      };
      QString line = QStringLiteral("🔍 [DEDUP] Found duplicate for: ") +
                     shortPreview(*entry) + QStringLiteral("\n   Existing: ") +
                     describe(*existing) + QStringLiteral("\n   New:      ") + describe(*entry);
      if (newer)
        line += QStringLiteral("\n🔄 [DEDUP] ⚠️ Replacing older duplicate with NEWER item (icon: ") +
                hasIcon + QStringLiteral(" → ") + hasIcon + QLatin1Char(')');
      else
        line += QStringLiteral("\n🔄 [DEDUP] ✅ Keeping existing NEWER item (icon: kept=") +
                hasIcon + QStringLiteral(", discarded=") + hasIcon + QLatin1Char(')');
      return line;
    });
    if (newer) {
      existing = entry;
      replaced = true;
    }
  }
  // Nothing to publish when every identifier came once.
  if (!replaced && kept.size() == m_clipboardItems.size()) return;
  setClipboardItems(kept, QStringLiteral("removeDuplicateItems.replaceWithDedupedArray"));
}

// ---- the store merge ----------------------------------------------------------------------------

void ClipboardManager::synchronizeWithStore() {
  // The merge has three stages: a snapshot of the history here, the reading of the store on the
  // save queue, and applyMergeResult on the main thread. No lock is needed on the item list,
  // because the middle stage sees only the snapshot.
  if (isClearingHistory()) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("🔄 [SYNC] Skipping synchronization during clear operation");
    });
    return;
  }
  if (m_isDeletingItems) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("🔄 [SYNC] Skipping synchronization during local deletion");
    });
    return;
  }
  // The local copy is captured by the queued block and keeps the pipeline alive until the block
  // has run, even if the member is reset meanwhile.
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || !pipeline->queue) return;
  auto result = std::make_shared<MergeResult>();
  result->snapshot.reserve(m_clipboardItems.size());
  // Holding the record pointers does two jobs. It lets applyMergeResult see by a pointer
  // comparison whether an item was edited since, and it keeps the old record alive, so that a new
  // one cannot turn up at the same address and look unchanged.
  for (const ClipboardItemPtr& item : std::as_const(m_clipboardItems))
    result->snapshot.insert(item->id(), item->record());

  // On the save queue: whatever was handed in before the snapshot is written first, so that the
  // store is never behind the history the merge compares it with.
  pipeline->queue->async([pipeline, result] {
    // A store that is not ready has to be reported as a failure. An empty result would make every
    // item of the snapshot look as if its row had been deleted.
    if (!pipeline->storeReady.load()) {
      result->failed = true;
      result->error = QStringLiteral("store not loaded");
    } else {
      pipeline->flushAll();
      std::unique_ptr<StoreContext> context =
          pipeline->stack.newBackgroundContext(QStringLiteral("ClipboardManager.merge"));
      context->performAndWait([&] {
        QString error;
        // Asked once, before the first row, so that all rows of this read are judged alike even if
        // the key arrives halfway.
        const bool contentKeyPending = ConcealedContentCipher::shared().isKeyPending();
        // Read in turns, as the load does: only the rows of one turn are held at a time, never
        // the whole store (its texts, pictures and icons) at once.
        FetchRequest request;
        request.sortDescriptors = {{QStringLiteral("date"), false}};
        // Where several rows share an identifier, the first one in fetch order supplies the new
        // item; the later ones are not built.
        QSet<QUuid> built;
        const auto takeTurn = [&](std::vector<StoredClipboardItem>& rows) {
          for (StoredClipboardItem& row : rows) {
            // Without an identifier a row cannot be matched to any item, so it takes no part in
            // the merge.
            if (!row.id) continue;
            const QUuid id = *row.id;
            result->rows.push_back({id, row.isPinned});
            // Recorded before any of the checks below, so that a row which is then passed over
            // still proves that its item exists in the store and the item is not removed as gone.
            result->storeIds.insert(id);
            if (row.isLocallyDeleted) result->deletedIds.insert(id);
            auto known = result->snapshot.constFind(id);
            if (known == result->snapshot.cend()) {
              // A concealed row read before its key was in comes with the load that follows it.
              if (contentKeyPending && row.isConcealed && row.payloadUnreadable) continue;
              if (!built.contains(id)) {
                built.insert(id);
                result->newItems.push_back(
                    ClipboardItemRowMapping::toClipboardItem(row, context.get()));
              }
              continue;
            }
            const ClipboardItem::Record& record = **known;
            // A rebuild is worth it only if the item has no picture of its own: no bytes in
            // memory, none marked as kept in the store, and a file path that leads nowhere on this
            // machine, while the row does have the bytes. The file system is asked only after the
            // cheaper tests have passed.
            if (!record.originalImageData() && !record.imageInStore && record.fileURL() &&
                row.imageData && !QFileInfo::exists(record.fileURL()->toLocalFile()) &&
                !result->refreshedImages.contains(id)) {
              result->refreshedImages.insert(
                  id, ClipboardItemRowMapping::toClipboardItem(row, context.get()));
            }
          }
          // Every turn is wanted: if the read ended early, the items of the rows not reached would
          // look deleted.
          return true;
        };
        if (!context->fetchClipboardItemRowsInTurns(request, kMergeTurnRows, takeTurn, &error)) {
          // Turns taken before the error may have left rows in the result; the flag keeps them
          // from being used as if they were the whole store.
          result->failed = true;
          result->error = error.isEmpty() ? QStringLiteral("the store could not be read") : error;
          return;
        }
        // The new items are rows as read: like the loaded ones, their long texts and pictures
        // stay there until wanted.
        result->longTexts = foldLongTextsKeptInStore(result->newItems);
      });
    }
    // Sent after a failure as well, so that applyMergeResult can log why the merge was skipped.
    pipeline->toMain([result](ClipboardManager& manager) { manager.applyMergeResult(result); });
  });
}

void ClipboardManager::applyMergeResult(const std::shared_ptr<MergeResult>& result) {
  if (result->failed) {
    // A store that cannot be read is not an empty store: the history stays as it is.
    Log::debug(LogType::sync, [&] {
      return QStringLiteral("❌ [SYNC] Store merge skipped, the store could not be read: ") +
             result->error;
    });
    return;
  }
  // Both states were checked when the merge began, but either can have started while the store was
  // being read, and the rows read could then bring back what is being removed.
  if (isClearingHistory() || m_isDeletingItems) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("🔄 [SYNC] Dropping merge result, a clear or deletion started meanwhile");
    });
    return;
  }
  // The merge works on the history as it is now, so that captures, deletions and edits made
  // since the store was read survive.
  ClipboardItemList working = m_clipboardItems;
  // Follows the identifiers in working through the loop below, so that each swap or append has to
  // update both.
  QSet<QUuid> present;
  present.reserve(working.size());
  for (const ClipboardItemPtr& item : working) present.insert(item->id());
  // These counts decide at the end whether the history is published and saved at all, and updated
  // alone decides whether the pinned order is applied again.
  int added = 0, removed = 0, updated = 0;
  ClipboardItemList merged, replaced;
  // Entries that now hold exactly what the store read found: nothing of theirs is written back,
  // so that a change another machine's import made to the row meanwhile is not undone.
  ClipboardItemList asInStore;

  for (const ClipboardItemPtr& item : result->newItems) {
    // The item was not in the snapshot but has joined the history since; the entry already there
    // wins.
    if (present.contains(item->id())) continue;
    int match = -1;
    // Only the first 20 entries are compared, which bounds the work for each new item. Entries
    // appended by this loop count too: with 3 items in the history, the first new one lands at
    // index 3 and is compared with the next. An equal item further down is not found, and the new
    // one is added beside it.
    for (int i = 0; i < std::min<qsizetype>(20, working.size()); ++i) {
      if (item->hasSameContent(*working.at(i))) {
        match = i;
        break;
      }
    }
    if (match >= 0) {
      const ClipboardItemPtr entry = working.at(match);
      Log::debug(LogType::sync, [&] {
        return QStringLiteral(
                   "🔄 [SYNC] Skipping cloud database import - content duplicate detected (Universal "
                   "Clipboard)\n   cloud database UUID=") +
               Log::idText(item->id()) + QStringLiteral(", existing UUID=") +
               Log::idText(entry->id()) + QStringLiteral("\n   Content: ") + shortPreview(*item);
      });
      // The identifier from the store survives, with the later of the two dates: an entry from
      // 10:05 and a row from 10:00 give an item dated 10:05. The category is taken over only where
      // the new item has none.
      if (entry->date() > item->date()) item->setDate(entry->date());
      if (entry->isPinned()) item->setIsPinned(true);
      if (!item->categoryId()) item->setCategoryId(entry->categoryId());
      working[match] = item;
      // The old identifier must leave the set along with its entry, or the check for items without
      // a row could count it as gone although it is no longer in working.
      present.remove(entry->id());
      present.insert(item->id());
      merged.append(item);
      replaced.append(entry);
      ++updated;
      Log::debug(LogType::sync, [&] {
        return QStringLiteral(
                   "🔄 [SYNC] Merged cloud database item into existing clipboard entry\n   Replaced "
                   "UUID=") +
               Log::idText(entry->id()) + QStringLiteral(" with cloud database UUID=") +
               Log::idText(item->id());
      });
      continue;
    }
    working.append(item);
    present.insert(item->id());
    asInStore.append(item);
    ++added;
  }

  // Gone: in the history when the store was read, but without a row. Items added since then
  // are not judged by this read.
  QSet<QUuid> gone;
  // All three conditions matter. With A, B and C in the snapshot, only A in the store, and C
  // deleted here since, only B is gone: A has its row and C is no longer present.
  for (auto it = result->snapshot.cbegin(); it != result->snapshot.cend(); ++it)
    if (!result->storeIds.contains(it.key()) && present.contains(it.key())) gone.insert(it.key());
  if (!gone.isEmpty()) {
    // The window protects the whole set, not single items. Nothing is forgotten by waiting, since
    // the next merge takes a new snapshot and judges the same items again.
    const bool protectedWindow = m_syncState.isWithinFallbackProtection(
        Clock::shared().now(), directCloudFallbackProtectionWindow);
    if (protectedWindow) {
      Log::debug(LogType::sync, [&] {
        return QStringLiteral("🛡️ [SYNC] Preserving ") + QString::number(gone.size()) +
               QStringLiteral(" recent direct-fallback item(s) while the store catches up");
      });
    } else {
      const qsizetype before = working.size();
      working.removeIf([&](const ClipboardItemPtr& item) {
        if (!gone.contains(item->id())) return false;
        Log::debug(LogType::sync, [&] {
          return QStringLiteral("➖ [SYNC] Removing deleted item from cloud database: id=") +
                 Log::idText(item->id()) + QStringLiteral(", content=") + shortPreview(*item);
        });
        return true;
      });
      removed += int(before - working.size());
    }
  }

  // Tombstones apply even within the protection window, because here the row itself says the item
  // was deleted. Items appended above from such rows are taken out as well.
  if (!result->deletedIds.isEmpty()) {
    const qsizetype before = working.size();
    working.removeIf(
        [&](const ClipboardItemPtr& item) { return result->deletedIds.contains(item->id()); });
    const int count = int(before - working.size());
    if (count > 0) {
      Log::debug(LogType::sync, [&] {
        return QStringLiteral("🗑️ [SYNC] Removed ") + QString::number(count) +
               QStringLiteral(" tombstoned items from clipboard");
      });
      removed += count;
    }
  }

  // Built only after the last removal, because the indexes would shift otherwise; from here on
  // entries are replaced in place. Going backwards lets the lowest index win for a repeated
  // identifier: for A, B, A the entry for A is first 2 and then overwritten with 0.
  QHash<QUuid, int> indexById;
  indexById.reserve(working.size());
  for (int i = int(working.size()) - 1; i >= 0; --i) indexById.insert(working.at(i)->id(), i);
  // An entry changed here since the store was read keeps its own state.
  const auto unchangedSinceRead = [&](const ClipboardItemPtr& item) {
    auto known = result->snapshot.constFind(item->id());
    return known == result->snapshot.cend() || known->get() == item->record().get();
  };
  QSet<QUuid> pinSeen;
  for (const MergeResult::RowInfo& row : result->rows) {
    if (pinSeen.contains(row.id)) continue;
    pinSeen.insert(row.id);
    auto index = indexById.constFind(row.id);
    if (index == indexById.cend()) continue;
    const ClipboardItemPtr& entry = working.at(*index);
    if (entry->isPinned() == row.isPinned || !unchangedSinceRead(entry)) continue;
    // Has to be read before the pin is set, since the question is whether the entry as it was had
    // been stored. If it had not, it stays out of asInStore, so that its other unsaved changes are
    // still written.
    const bool wasStored = m_pipeline && m_pipeline->storedRevisions.contains(entry->revision());
    entry->setIsPinned(row.isPinned);
    if (wasStored) asInStore.append(entry);
    ++updated;
  }
  for (auto it = result->refreshedImages.cbegin(); it != result->refreshedImages.cend(); ++it) {
    auto index = indexById.constFind(it.key());
    if (index == indexById.cend()) continue;
    const ClipboardItemPtr& entry = working.at(*index);
    // The swap below replaces the whole item, not just its picture, so an entry edited since the
    // read would lose that edit. One that has obtained its picture in the meantime needs no swap.
    if (!unchangedSinceRead(entry) || entry->hasOriginalImageData()) continue;
    working[*index] = it.value();
    asInStore.append(it.value());
    ++updated;
    Log::debug(LogType::sync, [&] {
      return QStringLiteral(
                 "🖼️ [SYNC] Refreshed synced image item after cloud database asset download: id=") +
             Log::shortId(it.key());
    });
  }

  // Without a change nothing is published and nothing is written, so a merge that finds the store
  // and the history in agreement ends here.
  if (added == 0 && removed == 0 && updated == 0) return;
  setClipboardItems(working, QStringLiteral("synchronizeWithStore.applyResults add=") +
                                QString::number(added) + QStringLiteral(" remove=") +
                                QString::number(removed) + QStringLiteral(" update=") +
                                QString::number(updated));
  // Filtered only after the list is set, because m_clipboardItems now decides what counts. New
  // items passed over or removed above must not have their texts adopted. The comparison is by
  // object, not identifier, as another object with the same identifier may have taken the place.
  if (!result->longTexts.empty()) {
    QSet<const ClipboardItem*> inHistory;
    inHistory.reserve(m_clipboardItems.size());
    for (const ClipboardItemPtr& item : std::as_const(m_clipboardItems)) inHistory.insert(item.get());
    std::erase_if(result->longTexts,
                  [&](const LongTextInStore& text) { return !inHistory.contains(text.item.get()); });
    adoptLongTextsKeptInStore(result->longTexts);
  }
  if (updated > 0) applyPinnedOrdering();
  emit objectWillChange();
  // Has to come before the saves below, which would otherwise treat these entries as changed and
  // write them back over their rows.
  noteItemsMatchStore(asInStore);
  savePinnedItems();
  saveUnpinnedItems();
  // These items carry a date, pin or category taken from the entry they replaced, which their own
  // rows may not have yet.
  if (!merged.isEmpty()) saveItemsInBackground(merged);
  // If the old rows stayed, the next merge would find identifiers unknown to the history and read
  // the replaced entries in again as new items.
  if (!replaced.isEmpty()) eraseItems(replaced, EraseKind::replaced);
}
