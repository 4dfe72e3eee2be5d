// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/Clock.h"
#include "Diagnostics/DebugLog.h"
#include "History/ClipboardManager.h"
#include "History/ClipboardManagerPipeline.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/HistoryStore.h"
#include "Sync/SyncDebugHelper.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

namespace {

// "[SYNC-CONSOLE] ClipboardManager direct fallback " + text, to the system log and (category
// clipboard) the debug log.
void fallbackConsole(const QString& text) {
  Log::syncConsole(QStringLiteral("ClipboardManager direct fallback ") + text,
                       LogType::clipboard);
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

bool ClipboardManager::isLocallyDeletedItem(const QUuid& id, const QSet<QString>& journal) const {
  if (journal.contains(SyncDebugHelper::journalKey(id.toString()))) return true;
  // The trash holds the items of the undo stack.
  if (m_undoStack.contains(id)) return true;
  if (m_pipeline && m_pipeline->storeReady.load()) {
    const auto row = ClipboardItemRowMapping::fetchByID(id, m_pipeline->stack.viewContext());
    if (row && row->isLocallyDeleted) return true;
  }
  return false;
}

void ClipboardManager::directCloudFallbackMerge(const ClipboardItemList& items,
                                                   const QString& source) {
  if (items.isEmpty()) {
    Log::debug(LogType::sync, [&] {
      return QStringLiteral("📥 [ClipboardManager] Direct cloud database fallback had no items source=") +
             source;
    });
    fallbackConsole(QStringLiteral("no items source=") + source);
    return;
  }

  ClipboardItemList working = m_clipboardItems;
  const qsizetype itemsBefore = working.size();
  int added = 0;
  int updated = 0;
  // The copies now in the history: added ones and entries a fetched copy changed.
  ClipboardItemList fromCloud;
  const QSet<QString> journal = SyncDebugHelper::shared().deletionJournal();
  const bool clearing = isClearingHistory();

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
  noteItemsMatchStore(fromCloud);
  setClipboardItemsKeepingDisplay(
      working, QStringLiteral("mergeDirectCloudFallbackItems.applyMergedItems source=") + source);
  removeDuplicateItems();
  applyPinnedOrdering();
  redisplayLastSearch();

  const qsizetype itemsAfter = m_clipboardItems.size();
  const QString counts =
      QStringLiteral("source=") + source + QStringLiteral(" added=") + QString::number(added) +
      QStringLiteral(" updated=") + QString::number(updated) + QStringLiteral(" itemsBefore=") +
      QString::number(itemsBefore) + QStringLiteral(" itemsAfter=") + QString::number(itemsAfter);
  Log::debug(LogType::sync, [&] {
    return QStringLiteral("📥 [ClipboardManager] Direct cloud database fallback merged ") + counts;
  });
  fallbackConsole(QStringLiteral("merged ") + counts);

  const QDateTime now = Clock::shared().now();
  m_syncState.noteFallbackMerge(now);
  setSyncState(isSyncing(), now, SyncResult{SyncResult::Kind::success, QString()});
}
