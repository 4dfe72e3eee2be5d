// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/HistorySync.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <optional>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/ToastPresenter.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/LogText.h"
#include "History/ClipboardManager.h"
#include "History/HistorySavePipeline.h"
#include "History/ClipboardManagerPipeline.h"
#include "History/HistoryEditing.h"
#include "History/HistoryErase.h"
#include "History/HistoryLoader.h"
#include "History/HistorySearch.h"
#include "Items/AppNotifications.h"
#include "Platform/NetworkStatus.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/HistoryStore.h"
#include "Sync/CloudStoreMirror.h"
#include "Sync/SyncDebugHelper.h"
#include "Sync/SyncImportForcer.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

HistorySync::HistorySync(ClipboardManager& manager) : m_manager(manager) {}

HistorySync::~HistorySync() = default;

namespace {

constexpr bool ENABLE_CLOUD_IMPORT = true;
// How long after a direct cloud fallback merge, in seconds, the store merge keeps the items the
// store lacks.
constexpr double directCloudFallbackProtectionWindow = 30.0;
// The shortest time between two store reloads after cloud changes, in seconds.
constexpr double cloudReloadCooldown = 2.0;

// Rows the store merge reads at a time.
constexpr size_t kMergeTurnRows = 4096;

// An item in diagnostics: its kind and length, never its text or file name.
QString previewText(const ClipboardItem& item) {
  if (item.content()) return LogText::summary(*item.content());
  if (item.filename())
    return LogText::summary(item.filename()->size(), QStringLiteral("file name"));
  return QStringLiteral("unknown");
}

QString shortPreview(const ClipboardItem& item) { return previewText(item); }

QString describeValue(const QVariant& value) {
  if (value.typeId() == QMetaType::Bool) return value.toBool() ? "true" : "false";
  return value.toString();
}

}  // namespace

// What the background part of the store merge hands to the main thread.
struct HistorySync::MergeResult {
  bool failed = false;
  QString error;
  struct RowInfo {
    QUuid id;
    bool isPinned = false;
  };
  std::vector<RowInfo> rows;  // fetch order, rows with an identifier
  QSet<QUuid> storeIds;
  QSet<QUuid> deletedIds;
  // Items of rows whose identifiers were not in the history when the merge started, fetch order.
  std::vector<ClipboardItemPtr> newItems;
  // Items rebuilt from rows whose image arrived after the row.
  QHash<QUuid, ClipboardItemPtr> refreshedImages;
  // The history when the merge started: identifier to what the merge needs of the item then.
  struct Known {
    // The item's revision: an item whose revision differs at the end changed meanwhile.
    quint64 revision = 0;
    // The item's file when it held no image bytes, in memory or in the store.
    std::optional<QUrl> fileWithoutImage;
  };
  QHash<QUuid, Known> snapshot;
  // The long texts of newItems that stay in their rows, with their folded search texts.
  HistoryLoader::LongTextsInStore longTexts;
};

// ---- store-change signal ------------------------------------------------------------------------

void HistorySync::handleCloudDataChange(const Notification& notification) {
  if (m_manager.editing().isDeletingItems()) {
    Log::debug(LogType::clipboard,
               [] { return QStringLiteral("🔄 [Sync] Skipping sync during local deletion"); });
    scheduleCloudFollowUp(int(cloudReloadCooldown * 1000));
    return;
  }
  const QDateTime now = Clock::shared().now();
  const double secondsSince = m_manager.m_syncState.secondsSinceLastReload(now);
  const QVariant sourceValue = notification.userInfo.value(QStringLiteral("source"));
  const QString source = sourceValue.typeId() == QMetaType::QString ? sourceValue.toString()
                                                                    : QStringLiteral("unknown");
  const qsizetype itemsBefore = m_manager.clipboardItems().size();
  Log::debug(LogType::sync, [&] {
    QStringList entries;
    for (auto it = notification.userInfo.cbegin(); it != notification.userInfo.cend(); ++it)
      entries.append(it.key() + QLatin1Char('=') + describeValue(it.value()));
    entries.sort();
    return QStringLiteral("📥 [ClipboardManager] Handling cloud database data change source=") +
           source + QStringLiteral(" secondsSinceLastReload=") +
           QString::asprintf("%.2f", secondsSince) + QStringLiteral(" itemsBefore=") +
           QString::number(itemsBefore) + QStringLiteral(" userInfo=[") +
           entries.join(QStringLiteral(", ")) + QLatin1Char(']');
  });
  Log::syncConsole(QStringLiteral("ClipboardManager handleCloudDataChange source=") + source +
                       QStringLiteral(" itemsBefore=") + QString::number(itemsBefore),
                   LogType::clipboard);
  if (secondsSince <= cloudReloadCooldown) {
    Log::debug(LogType::sync, [&] {
      return QStringLiteral("⏳ [ClipboardManager] Cloud database reload throttled source=") +
             source;
    });
    // The change this signal announces may not be in the reload that started the cooldown.
    const qint64 remainingMs =
        m_manager.m_syncState.cooldownRemainingMs(now, cloudReloadCooldown);
    scheduleCloudFollowUp(std::max<qint64>(remainingMs, 0) + 1);
    return;
  }
  m_manager.m_syncState.noteReload(now);
  const QVariant deletions = notification.userInfo.value(QStringLiteral("check_for_deletions"));
  if (deletions.typeId() == QMetaType::Bool && deletions.toBool())
    Log::debug(LogType::sync, [] {
      return QStringLiteral(
          "🗑️ [DELETION HANDLER] Notification indicates possible deletions - will check");
    });
  logSnapshot(QStringLiteral("before_sync_") + source);
  m_manager.setSyncState(true, m_manager.lastSyncDate(), m_manager.syncResult());
  Dispatch::mainAsync(&m_manager,
                      [this, source, itemsBefore] { finishCloudReload(source, itemsBefore); });
}

void HistorySync::scheduleCloudFollowUp(qint64 delayMs) {
  // A store change that came in during the reload cooldown or a local deletion is merged once
  // that is over, not dropped; one follow-up serves every signal meanwhile.
  if (!m_manager.m_syncState.claimFollowUp()) return;
  Clock::shared().callAfter(int(delayMs), &m_manager, [this] {
    m_manager.m_syncState.followUpStarted();
    Notification notification{AppNotifications::cloudDataChanged(), nullptr, {}};
    notification.userInfo.insert(QStringLiteral("source"), QStringLiteral("deferred_change"));
    handleCloudDataChange(notification);
  });
}

void HistorySync::finishCloudReload(const QString& source, qsizetype itemsBefore) {
  synchronizeWithStore();
  removeDuplicateItems();
  m_manager.applyPinnedOrdering();
  const qsizetype itemsAfter = m_manager.clipboardItems().size();
  Log::debug(LogType::sync, [&] {
    QStringList tops;
    for (int i = 0; i < std::min<qsizetype>(3, m_manager.clipboardItems().size()); ++i) {
      const ClipboardItem& item = *m_manager.clipboardItems().at(i);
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
  m_manager.setSyncState(
      false, Clock::shared().now(),
      ClipboardManager::SyncResult{ClipboardManager::SyncResult::Kind::success, QString()});
  m_manager.scheduleIconRepair(QStringLiteral("sync_change"));
}

void HistorySync::logSnapshot(const QString& reason) {
  Log::debug(LogType::sync, [&] {
    QStringList tops;
    for (int i = 0; i < std::min<qsizetype>(5, m_manager.clipboardItems().size()); ++i) {
      const ClipboardItem& item = *m_manager.clipboardItems().at(i);
      tops.append(QStringLiteral("{id=") + Log::shortId(item.id()) + QStringLiteral(", pinned=") +
                  Log::boolText(item.isPinned()) + QStringLiteral(", sourceApp=") +
                  (item.sourceAppBundleIdentifier() ? QStringLiteral("set") : QStringLiteral("none")) +
                  QStringLiteral(", preview=") + previewText(item) + QLatin1Char('}'));
    }
    return QStringLiteral("📋 [ClipboardManager] Snapshot reason=") + reason +
           QStringLiteral(" totalItems=") + QString::number(m_manager.clipboardItems().size()) +
           QStringLiteral(" displayItems=") + QString::number(m_manager.displayItems().size()) +
           QStringLiteral(" topItems=[") + tops.join(QStringLiteral(", ")) + QLatin1Char(']');
  });
}

// ---- duplicate removal --------------------------------------------------------------------------

void HistorySync::removeDuplicateItems() {
  QHash<QUuid, int> positionById;
  positionById.reserve(m_manager.clipboardItems().size());
  ClipboardItemList kept;
  kept.reserve(m_manager.clipboardItems().size());
  bool replaced = false;
  for (const ClipboardItemPtr& entry : std::as_const(m_manager.clipboardItems())) {
    auto found = positionById.constFind(entry->id());
    if (found == positionById.cend()) {
      positionById.insert(entry->id(), int(kept.size()));
      kept.append(entry);
      continue;
    }
    ClipboardItemPtr& existing = kept[*found];
    const bool newer = entry->date() > existing->date();
    Log::debug(LogType::clipboard, [&] {
      const auto row =
          ClipboardItemRowMapping::fetchByID(entry->id(), HistoryStore::shared().mainConnection());
      const QString hasIcon = Log::boolText(row && row->sourceAppIconData.has_value());
      const auto describe = [&](const ClipboardItem& item) {
        return QStringLiteral("date=") + item.date().toString(Qt::ISODateWithMs) +
               QStringLiteral(", sourceApp=") +
               (item.sourceAppBundleIdentifier() ? QStringLiteral("set") : QStringLiteral("none")) +
               QStringLiteral(", hasIcon=") + hasIcon;
      };
      QString line = QStringLiteral("🔍 [DEDUP] Found duplicate for: ") + shortPreview(*entry) +
                     QStringLiteral("\n   Existing: ") + describe(*existing) +
                     QStringLiteral("\n   New:      ") + describe(*entry);
      if (newer)
        line += QStringLiteral(
                    "\n🔄 [DEDUP] ⚠️ Replacing older duplicate with NEWER item (icon: ") +
                hasIcon + QStringLiteral(" → ") + hasIcon + QLatin1Char(')');
      else
        line += QStringLiteral("\n🔄 [DEDUP] ✅ Keeping existing NEWER item (icon: kept=") + hasIcon +
                QStringLiteral(", discarded=") + hasIcon + QLatin1Char(')');
      return line;
    });
    if (newer) {
      existing = entry;
      replaced = true;
    }
  }
  // Nothing to publish when every identifier came once.
  if (!replaced && kept.size() == m_manager.clipboardItems().size()) return;
  m_manager.setClipboardItems(kept, QStringLiteral("removeDuplicateItems.replaceWithDedupedArray"));
}

// ---- the store merge ----------------------------------------------------------------------------

void HistorySync::synchronizeWithStore() {
  if (m_manager.isClearingHistory()) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("🔄 [SYNC] Skipping synchronization during clear operation");
    });
    return;
  }
  if (m_manager.editing().isDeletingItems()) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("🔄 [SYNC] Skipping synchronization during local deletion");
    });
    return;
  }
  std::shared_ptr<SavePipeline> pipeline = m_manager.saves().pipeline();
  if (!pipeline || !pipeline->queue) return;
  auto result = std::make_shared<MergeResult>();
  result->snapshot.reserve(m_manager.clipboardItems().size());
  for (const ClipboardItemPtr& item : std::as_const(m_manager.clipboardItems())) {
    MergeResult::Known known{item->revision(), std::nullopt};
    const ClipboardItem::Record& record = item->fields();
    if (!record.originalImageData() && !record.imageInStore) known.fileWithoutImage = record.fileURL();
    result->snapshot.insert(item->id(), std::move(known));
  }

  // On the save queue: whatever was handed in before the snapshot is written first, so that the
  // store is never behind the history the merge compares it with.
  pipeline->queue->async([pipeline, result] {
    if (!pipeline->storeReady.load()) {
      result->failed = true;
      result->error = QStringLiteral("store not loaded");
    } else {
      pipeline->flushAll();
      std::unique_ptr<StoreConnection> context =
          pipeline->stack.newBackgroundConnection(QStringLiteral("ClipboardManager.merge"));
      context->runAndWait([&] {
        QString error;
        const bool contentKeyPending = ConcealedContentCipher::shared().isKeyPending();
        // Read in turns, as the load does: only the rows of one turn are held at a time, never
        // the whole store (its texts, pictures and icons) at once.
        StoreQuery request;
        request.sortDescriptors = {{QStringLiteral("date"), false}};
        QSet<QUuid> built;
        const auto takeTurn = [&](std::vector<StoredClipboardItem>& rows) {
          for (StoredClipboardItem& row : rows) {
            if (!row.id) continue;
            const QUuid id = *row.id;
            result->rows.push_back({id, row.isPinned});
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
            const std::optional<QUrl>& file = known->fileWithoutImage;
            if (file && row.imageData && !QFileInfo::exists(file->toLocalFile()) &&
                !result->refreshedImages.contains(id)) {
              result->refreshedImages.insert(
                  id, ClipboardItemRowMapping::toClipboardItem(row, context.get()));
            }
          }
          return true;
        };
        if (!context->fetchClipboardItemRowsInTurns(request, kMergeTurnRows, takeTurn, &error)) {
          result->failed = true;
          result->error = error.isEmpty() ? QStringLiteral("the store could not be read") : error;
          return;
        }
        // The new items are rows as read: like the loaded ones, their long texts and pictures
        // stay there until wanted.
        result->longTexts = HistoryLoader::foldLongTextsKeptInStore(result->newItems);
      });
    }
    pipeline->toMain(
        [result](ClipboardManager& manager) { manager.sync().applyMergeResult(result); });
  });
}

void HistorySync::applyMergeResult(const std::shared_ptr<MergeResult>& result) {
  if (result->failed) {
    // A store that cannot be read is not an empty store: the history stays as it is.
    Log::debug(LogType::sync, [&] {
      return QStringLiteral("❌ [SYNC] Store merge skipped, the store could not be read: ") +
             result->error;
    });
    return;
  }
  if (m_manager.isClearingHistory() || m_manager.editing().isDeletingItems()) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral(
          "🔄 [SYNC] Dropping merge result, a clear or deletion started meanwhile");
    });
    return;
  }
  // The merge works on the history as it is now, so that captures, deletions and edits made
  // since the store was read survive.
  ClipboardItemList working = m_manager.clipboardItems();
  QSet<QUuid> present;
  present.reserve(working.size());
  for (const ClipboardItemPtr& item : working) present.insert(item->id());
  int added = 0, removed = 0, updated = 0;
  ClipboardItemList merged, replaced;
  // Entries that now hold exactly what the store read found: nothing of theirs is written back,
  // so that a change another machine's import made to the row meanwhile is not undone.
  ClipboardItemList asInStore;

  for (const ClipboardItemPtr& item : result->newItems) {
    if (present.contains(item->id())) continue;
    int match = -1;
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
                   "🔄 [SYNC] Skipping cloud database import - content duplicate detected "
                   "(Universal "
                   "Clipboard)\n   cloud database UUID=") +
               Log::idText(item->id()) + QStringLiteral(", existing UUID=") +
               Log::idText(entry->id()) + QStringLiteral("\n   Content: ") + shortPreview(*item);
      });
      if (entry->date() > item->date()) item->setDate(entry->date());
      if (entry->isPinned()) item->setIsPinned(true);
      if (!item->categoryId()) item->setCategoryId(entry->categoryId());
      working[match] = item;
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
  for (auto it = result->snapshot.cbegin(); it != result->snapshot.cend(); ++it)
    if (!result->storeIds.contains(it.key()) && present.contains(it.key())) gone.insert(it.key());
  if (!gone.isEmpty()) {
    const bool protectedWindow = m_manager.m_syncState.isWithinFallbackProtection(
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

  QHash<QUuid, int> indexById;
  indexById.reserve(working.size());
  for (int i = int(working.size()) - 1; i >= 0; --i) indexById.insert(working.at(i)->id(), i);
  // An entry changed here since the store was read keeps its own state.
  const auto unchangedSinceRead = [&](const ClipboardItemPtr& item) {
    auto known = result->snapshot.constFind(item->id());
    return known == result->snapshot.cend() || known->revision == item->revision();
  };
  QSet<QUuid> pinSeen;
  for (const MergeResult::RowInfo& row : result->rows) {
    if (pinSeen.contains(row.id)) continue;
    pinSeen.insert(row.id);
    auto index = indexById.constFind(row.id);
    if (index == indexById.cend()) continue;
    const ClipboardItemPtr& entry = working.at(*index);
    if (entry->isPinned() == row.isPinned || !unchangedSinceRead(entry)) continue;
    const std::shared_ptr<SavePipeline>& pipeline = m_manager.saves().pipeline();
    const bool wasStored = pipeline && pipeline->storedRevisions.contains(entry->revision());
    entry->setIsPinned(row.isPinned);
    if (wasStored) asInStore.append(entry);
    ++updated;
  }
  for (auto it = result->refreshedImages.cbegin(); it != result->refreshedImages.cend(); ++it) {
    auto index = indexById.constFind(it.key());
    if (index == indexById.cend()) continue;
    const ClipboardItemPtr& entry = working.at(*index);
    if (!unchangedSinceRead(entry) || entry->hasOriginalImageData()) continue;
    working[*index] = it.value();
    asInStore.append(it.value());
    ++updated;
    Log::debug(LogType::sync, [&] {
      return QStringLiteral(
                 "🖼️ [SYNC] Refreshed synced image item after cloud database asset download: "
                 "id=") +
             Log::shortId(it.key());
    });
  }

  if (added == 0 && removed == 0 && updated == 0) return;
  m_manager.setClipboardItems(working, QStringLiteral("synchronizeWithStore.applyResults add=") +
                                           QString::number(added) + QStringLiteral(" remove=") +
                                           QString::number(removed) + QStringLiteral(" update=") +
                                           QString::number(updated));
  if (!result->longTexts.empty()) {
    QSet<const ClipboardItem*> inHistory;
    inHistory.reserve(m_manager.clipboardItems().size());
    for (const ClipboardItemPtr& item : std::as_const(m_manager.clipboardItems()))
      inHistory.insert(item.get());
    std::erase_if(result->longTexts, [&](const HistoryLoader::LongTextInStore& text) {
      return !inHistory.contains(text.item.get());
    });
    m_manager.loader().adoptLongTextsKeptInStore(result->longTexts);
  }
  if (updated > 0) m_manager.applyPinnedOrdering();
  emit m_manager.objectWillChange();
  m_manager.saves().noteItemsMatchStore(asInStore);
  m_manager.saves().savePinnedItems();
  m_manager.saves().saveUnpinnedItems();
  if (!merged.isEmpty()) m_manager.saves().saveItemsInBackground(merged);
  if (!replaced.isEmpty()) m_manager.erase().eraseItems(replaced, HistoryErase::Kind::replaced);
}

namespace {

std::function<void()>& forceImportCyclePrompt() {
  static std::function<void()> prompt;
  return prompt;
}

ClipboardManager::SyncResult syncError(const QString& message) {
  return {ClipboardManager::SyncResult::Kind::error, message};
}

// Why a manual sync cannot reach the cloud now: the mirror's known problem, or no mirror running
// in this process (sync was switched on after the launch; the mirror starts with the next one).
std::optional<QString> mirrorUnavailable() {
  if (std::optional<QString> problem = CloudStoreMirror::syncProblem()) return problem;
  const CloudStoreMirror* mirror = CloudStoreMirror::current();
  if (!mirror || !mirror->isRunning())
    return QCoreApplication::translate(
        "HistorySync", "Nothing was synced: sync starts at the next launch of Zelkora");
  return std::nullopt;
}

}  // namespace

void HistorySync::setForceImportCycle(std::function<void()> prompt) {
  forceImportCyclePrompt() = std::move(prompt);
}

// ---- manual sync --------------------------------------------------------------------------------

void HistorySync::performManualSync() {
  const bool syncEnabled = UserDefaults::standard().isCloudSyncEnabled();
  Log::debug(LogType::sync, [&] {
    return QStringLiteral("🔄 [ManualSync] Requested manual sync (syncEnabled=") +
           Log::boolText(syncEnabled) + QStringLiteral(", importEnabled=") +
           Log::boolText(ENABLE_CLOUD_IMPORT) +
           QStringLiteral(", networkAvailable=") + Log::boolText(m_manager.isNetworkAvailable()) +
           QLatin1Char(')');
  });
  if (!syncEnabled) {
    m_manager.setSyncState(
        m_manager.isSyncing(), m_manager.lastSyncDate(),
        syncError(QCoreApplication::translate("HistorySync", "Sync is disabled")));
    showManualSyncToast();
    return;
  }
  if (!m_manager.isNetworkAvailable()) {
    m_manager.setSyncState(
        m_manager.isSyncing(), m_manager.lastSyncDate(),
        syncError(QCoreApplication::translate("HistorySync", "No network connection")));
    showManualSyncToast();
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("[ClipboardManager] 🌐 Manual sync failed - no network connection");
    });
    return;
  }
  if (!CloudStoreMirror::current() && !CloudStoreMirror::syncProblem()) {
    m_manager.setSyncState(false, m_manager.lastSyncDate(), syncError(*mirrorUnavailable()));
    showManualSyncToast();
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("[ClipboardManager] Manual sync refused - no cloud mirror is running");
    });
    return;
  }
  m_manager.m_syncState.noteReload(Clock::shared().now());
  m_manager.setSyncState(true, m_manager.lastSyncDate(), m_manager.syncResult());
  showManualSyncToast();

  Log::debug(LogType::sync,
             [] { return QStringLiteral("🔄 [ManualSync] Forcing cloud database import cycle"); });
  if (const auto& prompt = forceImportCyclePrompt())
    prompt();
  else
    SyncImportForcer::shared().forceImportCycle();
  // A second prompt: observers of activation react as on a real activation of the application.
  Dispatch::mainAsync(&m_manager, [] {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      emit app->applicationStateChanged(Qt::ApplicationActive);
  });

  Dispatch::mainAsyncAfter(3000, &m_manager, [this] {
    // The running mirror may still be importing: the outcome is known only once it is idle.
    // A known problem (the cloud cannot be reached, the last cycle failed) is reported as it is.
    CloudStoreMirror* mirror = CloudStoreMirror::current();
    if (mirror && mirror->isRunning() && !mirror->isIdle() && !CloudStoreMirror::syncProblem()) {
      auto waiting = std::make_shared<QMetaObject::Connection>();
      auto done = std::make_shared<bool>(false);
      *waiting = QObject::connect(mirror, &CloudStoreMirror::cycleFinished, &m_manager,
                                  [this, mirror, waiting, done] {
                                    if (*done || !mirror->isIdle()) return;
                                    *done = true;
                                    QObject::disconnect(*waiting);
                                    finishManualSync();
                                  });
      Dispatch::mainAsyncAfter(kManualSyncImportTimeoutMs, &m_manager, [this, waiting, done] {
        if (*done) return;
        *done = true;
        QObject::disconnect(*waiting);
        m_manager.setSyncState(
            false, m_manager.lastSyncDate(),
            syncError(QCoreApplication::translate(
                "HistorySync", "The cloud database did not finish the sync in time")));
        showManualSyncToast();
      });
      return;
    }
    finishManualSync();
  });
}

void HistorySync::finishManualSync() {
  {
    if (!m_manager.isNetworkAvailable()) {
      m_manager.setSyncState(false, m_manager.lastSyncDate(),
                             syncError(QCoreApplication::translate(
                                 "HistorySync", "Network connection lost during sync")));
      showManualSyncToast();
      Log::debug(LogType::clipboard, [] {
        return QStringLiteral("[ClipboardManager] 🌐 Manual sync failed - network lost during sync");
      });
      return;
    }
    synchronizeWithStore();
    removeDuplicateItems();
    m_manager.applyPinnedOrdering();
    // The store merge is local; whether anything reached or came from the cloud is the mirror's
    // to say. A server that cannot be reached, a mirror that stopped, or none at all is reported
    // as it is.
    if (const std::optional<QString> problem = mirrorUnavailable()) {
      m_manager.setSyncState(false, m_manager.lastSyncDate(), syncError(*problem));
      showManualSyncToast();
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("[ClipboardManager] ❌ Manual sync failed - ") + *problem;
      });
      return;
    }
    Log::debug(LogType::clipboard,
               [] { return QStringLiteral("✅ [Sync] Manual sync complete - items synced"); });
    m_manager.setSyncState(
        false, Clock::shared().now(),
        ClipboardManager::SyncResult{ClipboardManager::SyncResult::Kind::success, QString()});
    showManualSyncToast();
  }
}

ToastPresenter* HistorySync::toastManagerForVisibleWindow() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  QWindow* window = QGuiApplication::focusWindow();
  if (window && !window->isVisible()) window = nullptr;
  if (!window) {
    for (QWindow* candidate : QGuiApplication::topLevelWindows()) {
      if (candidate->isVisible()) {
        window = candidate;
        break;
      }
    }
  }
  if (!window) return nullptr;
  return ToastPresenter::shared();
}

void HistorySync::showManualSyncToast() {
  ToastPresenter* presenter = toastManagerForVisibleWindow();
  if (!presenter) return;
  using ToastType = ToastMessage::ToastType;
  if (m_manager.isSyncing()) {
    presenter->show(ToastMessage::make(
        QCoreApplication::translate("HistorySync", "Syncing with the cloud database..."),
        QStringLiteral("arrow.triangle.2.circlepath.icloud"), ToastType::loading, 3.0));
    return;
  }
  switch (m_manager.m_syncState.result().kind) {
    case ClipboardManager::SyncResult::Kind::success:
      presenter->show(
          ToastMessage::make(QCoreApplication::translate("HistorySync", "Sync completed"),
                             QStringLiteral("checkmark.icloud"), ToastType::success, 2.0));
      break;
    case ClipboardManager::SyncResult::Kind::error:
      presenter->showSyncError(m_manager.m_syncState.result().message);
      break;
    case ClipboardManager::SyncResult::Kind::none:
      break;
  }
}

// ---- network status -----------------------------------------------------------------------------

void HistorySync::startNetworkMonitor() {
  if (m_networkMonitorContext) return;
  m_networkMonitorContext = new QObject(&m_manager);
  NetworkStatus* status = NetworkStatus::shared();
  if (!status || !status->start()) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral(
          "[ClipboardManager] 🌐 No network reachability backend - network counts as available");
    });
    return;
  }
  const auto update = [this](NetworkStatus::Reachability reachability) {
    // Any usable route counts, as a path to the local network does; an unknown state does not
    // hold a sync back.
    const bool satisfied = reachability != NetworkStatus::Reachability::disconnected;
    handleNetworkPathUpdate(
        satisfied, satisfied ? QStringLiteral("satisfied") : QStringLiteral("unsatisfied"));
  };
  status->observe(m_networkMonitorContext, update, {});
  if (status->reachability() == NetworkStatus::Reachability::disconnected)
    update(status->reachability());
}

void HistorySync::handleNetworkPathUpdate(bool satisfied, const QString& statusText) {
  const bool wasAvailable = m_manager.isNetworkAvailable();
  if (m_manager.m_syncState.setNetworkAvailable(satisfied))
    emit m_manager.isNetworkAvailableChanged(satisfied);
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("[ClipboardManager] 🌐 Network status changed: ") + statusText;
  });
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("[ClipboardManager] 🌐 Network available: ") + Log::boolText(satisfied);
  });
  if (wasAvailable && !satisfied && m_manager.isSyncing()) {
    m_manager.setSyncState(
        false, m_manager.lastSyncDate(),
        syncError(QCoreApplication::translate("HistorySync", "Network connection lost")));
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("[ClipboardManager] 🌐 Network lost during sync - marking as error");
    });
  }
}

namespace {

// "[SYNC-CONSOLE] ClipboardManager direct fallback " + text, to the system log and (category
// clipboard) the debug log.
void fallbackConsole(const QString& text) {
  Log::syncConsole(QStringLiteral("ClipboardManager direct fallback ") + text, LogType::clipboard);
}

// A fetched copy of an entry the history holds, newer than it. The fetched copy carries only
// what the cloud record holds; the entry may hold more (its tag, the raw representations, the
// recognised text, the image bytes, the icon), which the fetched copy must not wipe out.
ClipboardItemPtr mergeFetchedIntoEntry(const ClipboardItemPtr& entry,
                                       const ClipboardItemPtr& fetched) {
  if (fetched->hasSameContent(*entry)) {
    // Same content: the record's news are its date, pin state and category; the rest of the
    // entry stays as it is.
    entry->setDate(fetched->date());
    entry->setIsPinned(fetched->isPinned());
    entry->setCategoryId(fetched->categoryId());
    if (!entry->sourceDevice()) entry->setSourceDevice(fetched->sourceDevice());
    if (!entry->linkPreviewCanonicalURL())
      entry->setLinkPreviewCanonicalURL(fetched->linkPreviewCanonicalURL());
    return entry;
  }
  // The content changed elsewhere (an edit): the fetched copy replaces the entry, keeping the
  // entry's tag and what only describes the item's origin. Representations and recognised text
  // of the old content do not describe the new one and stay behind.
  if (!fetched->customTag()) fetched->setCustomTag(entry->customTag());
  if (!fetched->sourceDevice()) fetched->setSourceDevice(entry->sourceDevice());
  return fetched;
}

}  // namespace

bool HistorySync::isLocallyDeletedItem(const QUuid& id, const QSet<QString>& journal) const {
  if (journal.contains(SyncDebugHelper::journalKey(id.toString()))) return true;
  // The trash holds the items of the undo stack.
  if (m_manager.editing().undoStack().contains(id)) return true;
  if (m_manager.saves().pipeline() && m_manager.saves().pipeline()->storeReady.load()) {
    const auto row =
        ClipboardItemRowMapping::fetchByID(id, m_manager.saves().pipeline()->stack.mainConnection());
    if (row && row->isLocallyDeleted) return true;
  }
  return false;
}

void HistorySync::directCloudFallbackMerge(const ClipboardItemList& items, const QString& source) {
  if (items.isEmpty()) {
    Log::debug(LogType::sync, [&] {
      return QStringLiteral(
                 "📥 [ClipboardManager] Direct cloud database fallback had no items source=") +
             source;
    });
    fallbackConsole(QStringLiteral("no items source=") + source);
    return;
  }

  ClipboardItemList working = m_manager.clipboardItems();
  const qsizetype itemsBefore = working.size();
  int added = 0;
  int updated = 0;
  // The copies now in the history: added ones and entries a fetched copy changed.
  ClipboardItemList fromCloud;
  const QSet<QString> journal = SyncDebugHelper::shared().deletionJournal();
  const bool clearing = m_manager.isClearingHistory();

  for (const ClipboardItemPtr& fetched : items) {
    if (!fetched) continue;
    const QString idText = Log::idText(fetched->id());
    // Concealed content never arrives this way: it is kept encrypted and is not mirrored.
    if (fetched->isConcealed()) {
      fallbackConsole(QStringLiteral("skipped concealed source=") + source +
                      QStringLiteral(" id=") + idText);
      continue;
    }
    int index = -1;
    for (int i = 0; i < working.size(); ++i) {
      if (working.at(i)->id() == fetched->id()) {
        index = i;
        break;
      }
    }
    if (index >= 0) {
      if (fetched->date() > working.at(index)->date()) {
        working[index] = mergeFetchedIntoEntry(working.at(index), fetched);
        fromCloud.append(working.at(index));
        ++updated;
        fallbackConsole(QStringLiteral("updated item source=") + source + QStringLiteral(" id=") +
                        idText);
      }
      continue;
    }
    // What was deleted or cleared here stays gone, although the cloud may still hold it until
    // the mirror has exported the deletion.
    if (clearing || isLocallyDeletedItem(fetched->id(), journal)) {
      fallbackConsole(QStringLiteral("skipped deleted item source=") + source +
                      QStringLiteral(" id=") + idText);
      continue;
    }
    bool duplicate = false;
    const qsizetype scan = std::min<qsizetype>(20, working.size());
    for (qsizetype i = 0; i < scan; ++i) {
      if (fetched->hasSameContent(*working.at(i))) {
        duplicate = true;
        break;
      }
    }
    if (duplicate) {
      fallbackConsole(QStringLiteral("skipped duplicate source=") + source +
                      QStringLiteral(" id=") + idText);
      continue;
    }
    working.append(fetched);
    fromCloud.append(fetched);
    ++added;
    fallbackConsole(QStringLiteral("added item source=") + source + QStringLiteral(" id=") +
                    idText);
  }

  if (added == 0 && updated == 0) {
    Log::debug(LogType::sync, [&] {
      return QStringLiteral(
                 "📥 [ClipboardManager] Direct cloud database fallback found no mergeable changes "
                 "source=") +
             source;
    });
    fallbackConsole(QStringLiteral("no mergeable changes source=") + source);
    return;
  }

  // The merged states never go to the store: a fetched copy lacks the tag, the raw data and the
  // recognised text of the record, and written here under a local author it would be exported
  // over the richer record. The mirror imports the records themselves, and the store merge then
  // takes their rows; until then the save pipeline passes these states over as stored.
  m_manager.saves().noteItemsMatchStore(fromCloud);
  m_manager.setClipboardItemsKeepingDisplay(
      working, QStringLiteral("mergeDirectCloudFallbackItems.applyMergedItems source=") + source);
  removeDuplicateItems();
  m_manager.applyPinnedOrdering();
  m_manager.search().redisplayLastSearch();

  const qsizetype itemsAfter = m_manager.clipboardItems().size();
  const QString counts =
      QStringLiteral("source=") + source + QStringLiteral(" added=") + QString::number(added) +
      QStringLiteral(" updated=") + QString::number(updated) + QStringLiteral(" itemsBefore=") +
      QString::number(itemsBefore) + QStringLiteral(" itemsAfter=") + QString::number(itemsAfter);
  Log::debug(LogType::sync, [&] {
    return QStringLiteral("📥 [ClipboardManager] Direct cloud database fallback merged ") + counts;
  });
  fallbackConsole(QStringLiteral("merged ") + counts);

  const QDateTime now = Clock::shared().now();
  m_manager.m_syncState.noteFallbackMerge(now);
  m_manager.setSyncState(
      m_manager.isSyncing(), now,
      ClipboardManager::SyncResult{ClipboardManager::SyncResult::Kind::success, QString()});
}
