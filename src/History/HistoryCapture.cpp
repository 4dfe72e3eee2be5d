// SPDX-License-Identifier: GPL-3.0-or-later
// Adding a captured item to the history, the copy sound, link previews and text recognition of
// new items.

#include "History/HistoryCapture.h"

#include <QPointer>
#include <QUrl>
#include <algorithm>

#include "Base/Clock.h"
#include "Base/FreedMemory.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/LogText.h"
#include "History/ClipboardManager.h"
#include "History/HistoryPaste.h"
#include "History/HistorySavePipeline.h"
#include "History/ClipboardManagerPipeline.h"
#include "History/CopySound.h"
#include "History/HistoryCategories.h"
#include "History/HistoryDuplicateIndex.h"
#include "History/HistoryLoader.h"
#include "History/HistorySearch.h"
#include "History/HistoryTrim.h"
#include "Platform/RequiredService.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/HistoryStore.h"

using DebugLog::boolText;
using DebugLog::idText;
using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

namespace {

// How long after an add the rest of the history is looked through for unsaved items.
constexpr int kUnsavedItemsSweepDelayMs = 500;

const QString kProcessing = QStringLiteral("processing");
const QString kCompleted = QStringLiteral("completed");
const QString kFailed = QStringLiteral("failed");

// The label of an item in diagnostics: its kind and length. No item's text reaches a log line.
QString labelOf(const ClipboardItem& item) {
  if (item.content())
    return LogText::summary(item.content()->size(), item.isConcealed()
                                                        ? QStringLiteral("concealed text")
                                                        : QStringLiteral("text"));
  if (item.filename())
    return LogText::summary(item.filename()->size(), QStringLiteral("file name"));
  return QStringLiteral("unknown");
}

QString itemFields(const ClipboardItem& item) {
  return QStringLiteral("UUID=") + idText(item.id()) + QStringLiteral(", hasText=") +
         boolText(item.content().has_value()) + QStringLiteral(", hasImage=") +
         boolText(item.isImage()) + QStringLiteral(", filename=") +
         (item.filename() ? LogText::summary(item.filename()->size(), QStringLiteral("file name"))
                          : QStringLiteral("none"));
}

bool imageTextSearchEnabled() { return Settings::enableImageTextSearch.get(); }

double secondsSince(qint64 startMs) {
  return double(Clock::shared().monotonicMs() - startMs) / 1000.0;
}

}  // namespace

HistoryCapture::HistoryCapture(ClipboardManager& manager) : m_manager(manager) {}

HistoryCapture::~HistoryCapture() = default;

// ---- adding an item -----------------------------------------------------------------------------

// What the look for an earlier copy of a new item found.
struct HistoryCapture::EarlierCopySearch {
  // Pinned items are kept on top (read once per add).
  bool pinnedFirst = true;
  // An item with the same content, and where the look found it.
  ClipboardItemPtr contentDuplicate;
  int contentIndex = -1;
  // The first item with the same text, file or image bytes, or the very same item; -1 for none.
  int matchIndex = -1;
  // Gathered on the way when no log lines are written, for placing the item and trimming.
  std::optional<HistoryTrimScan> scan;
};

namespace {

// Local copies record this computer; copies from another device keep what they carry.
void stampSourceDevice(ClipboardItem& item) {
  if (!item.sourceDevice() &&
      item.sourceAppBundleIdentifier() != ClipboardItem::kUniversalClipboardBundleIdentifier)
    item.setSourceDevice(ClipboardItem::localHostName());
}

// The second look's test: the same text, file or image bytes, or the very same item.
bool matchesNewItem(const ClipboardItemPtr& existing, const ClipboardItemPtr& item) {
  return existing == item || existing->id() == item->id() || existing->matches(*item);
}

// Where an unpinned item goes: behind the pinned ones (their number, wherever they stand), or
// first of all when pinned items are not kept on top.
int unpinnedPosition(const ClipboardItemList& items, bool pinnedFirst) {
  int count = 0;
  if (pinnedFirst)
    for (const ClipboardItemPtr& entry : items)
      if (entry->isPinned()) ++count;
  return std::min(count, int(items.size()));
}

}  // namespace

void HistoryCapture::addClipboardItem(const ClipboardItemPtr& item) {
  if (!item) return;
  stampSourceDevice(*item);
  const bool logging = DebugLog::isRecording();
  if (logging) logAddRequest(*item);
  // The index answers for the list as it stands. One that fell behind the list (another change
  // of it) is built again in parts, and while that goes on the copy looks through the list:
  // building it here at once would hold the main thread for as long as building it all takes.
  // Each copy takes one part of the rebuild itself (even while the cache warm-up still works the
  // texts' comparison forms out), so that in a burst of copies, which leaves the event loop few
  // turns for the parts, the look through the list ends after a few copies; the rebuild follows
  // this copy's own change of the list rather than starting anew.
  m_manager.advanceDuplicateIndexRefresh();
  const bool indexed = !logging && HistoryDuplicateIndex::findsEarlierCopiesOf(*item) &&
                       m_manager.m_duplicateIndex.isCurrent(m_manager.clipboardItemsGeneration());
  EarlierCopySearch search = logging   ? findContentDuplicateLogged(item)
                             : indexed ? lookUpEarlierCopy(item)
                                       : scanForEarlierCopy(item);
  if (search.contentDuplicate) {
    moveContentDuplicateForward(item, search);
    return;
  }

  Log::debug(LogType::clipboard, [] {
    return QStringLiteral("✅ [DUPLICATE CHECK] No duplicates found, proceeding with item creation");
  });
  Log::debug(LogType::clipboard, [] {
    return QStringLiteral("⏱️ [TIMING] Starting UUID-based duplicate check with matches()...");
  });
  const qint64 started = Clock::shared().monotonicMs();
  // An item with the identifier of one already in the list is never inserted a second time.
  // (The scan did this look already when no log lines are written.)
  if (logging) search.matchIndex = indexOfMatchingItem(item);
  if (search.matchIndex >= 0) {
    Log::debug(LogType::clipboard, [&] {
      return QStringLiteral("⏱️ [TIMING] UUID-based matches() check took ") +
             QString::asprintf("%.3f", secondsSince(started)) +
             QStringLiteral("s - DUPLICATE FOUND");
    });
    moveMatchingItemForward(item, search.matchIndex, search.pinnedFirst);
    return;
  }
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("⏱️ [TIMING] UUID-based matches() check took ") +
           QString::asprintf("%.3f", secondsSince(started)) + QStringLiteral("s - NO DUPLICATE");
  });

  // The new row goes to the save queue before the list takes the item: what the list's change
  // sets off (the display list, the views of a long history) would otherwise hold the save
  // back. Only an item the trim may take at once waits until the trim has run.
  const bool keptByTrim = [&] {
    if (item->isPinned()) return true;
    if (m_manager.useTimeLimitInsteadOfCount() &&
        item->date() < Clock::shared().now().addSecs(
                           -HistoryModes::durationSeconds(m_manager.historyTimePeriod())))
      return false;
    return m_manager.maxItems() == ClipboardManager::kUnlimited ||
           m_manager.clipboardItems().size() < m_manager.maxItems();
  }();
  if (keptByTrim) saveNewItem(item, -1);
  const int position = insertNewItem(item, search);
  if (!keptByTrim) saveNewItem(item, position);
}

void HistoryCapture::logAddRequest(const ClipboardItem& item) const {
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("➕ [ADD] addClipboardItem called: id=") + idText(item.id()) +
           QStringLiteral(", content=") + labelOf(item);
  });
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("➕ [ADD] Current items count before add: ") +
           QString::number(m_manager.clipboardItems().size());
  });
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("🔍 [DUPLICATE CHECK] Checking new item against ") +
           QString::number(m_manager.clipboardItems().size()) + QStringLiteral(" items");
  });
  Log::debug(LogType::clipboard,
             [&] { return QStringLiteral("🔍 [DUPLICATE CHECK] New item - ") + itemFields(item); });
}

HistoryCapture::EarlierCopySearch HistoryCapture::scanForEarlierCopy(const ClipboardItemPtr& item) {
  // Both looks run in one pass over every item (the content test decides first wherever its
  // hit lies), which also gathers what placing the new item and trimming need: the pinned items
  // and the unpinned items' dates.
  EarlierCopySearch search;
  search.pinnedFirst = ClipboardManager::pinnedItemsToTop();
  constexpr int kAhead = 16;
  const ClipboardItemList snapshot = m_manager.clipboardItems();
  const int count = int(snapshot.size());
  HistoryTrimScan& scan = search.scan.emplace();
  scan.unpinned.reserve(size_t(count) + 1);
  for (int i = 0; i < count; ++i) {
    if (i + 2 * kAhead < count) HistoryTrim::prefetchTail(snapshot[i + 2 * kAhead]);
    if (i + kAhead < count) {
      __builtin_prefetch(snapshot[i + kAhead].get());
      __builtin_prefetch(reinterpret_cast<const char*>(snapshot[i + kAhead].get()) + 64);
      HistoryTrim::prefetchRecord(snapshot[i + kAhead]);
    }
    const ClipboardItemPtr& existing = snapshot.at(i);
    if (item->hasSameContent(*existing)) {
      search.contentDuplicate = existing;
      search.contentIndex = i;
      break;
    }
    if (search.matchIndex >= 0) continue;
    if (matchesNewItem(existing, item))
      search.matchIndex = i;
    else
      scan.add(*existing, i);
  }
  // Taken only while the list is still the one scanned.
  if (search.matchIndex >= 0 || m_manager.clipboardItems().constData() != snapshot.constData())
    search.scan.reset();
  return search;
}

HistoryCapture::EarlierCopySearch HistoryCapture::lookUpEarlierCopy(const ClipboardItemPtr& item) {
  EarlierCopySearch search;
  search.pinnedFirst = ClipboardManager::pinnedItemsToTop();
  std::vector<const ClipboardItem*> candidates;
  m_manager.m_duplicateIndex.candidatesFor(*item, candidates);
  if (candidates.empty()) return search;
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  // The candidates in list order, as the scan meets them: the first with the same content wins,
  // else the first equal one. The list is only walked for its pointers, up to the last candidate.
  const ClipboardItemList& items = m_manager.clipboardItems();
  const int count = int(items.size());
  size_t left = candidates.size();
  for (int i = 0; i < count && left > 0; ++i) {
    const ClipboardItem* entry = items[i].get();
    if (!std::binary_search(candidates.begin(), candidates.end(), entry)) continue;
    --left;
    const ClipboardItemPtr& existing = items[i];
    if (item->hasSameContent(*existing)) {
      search.contentDuplicate = existing;
      search.contentIndex = i;
      break;
    }
    if (search.matchIndex < 0 && matchesNewItem(existing, item)) search.matchIndex = i;
  }
  return search;
}

void HistoryCapture::editIndexedItems(const std::function<void(ClipboardItemList&)>& edit,
                                      const std::function<void(HistoryDuplicateIndex&)>& noteEdit) {
  const bool indexed = m_manager.m_duplicateIndex.follows(m_manager.clipboardItemsGeneration());
  const quint64 edited = m_manager.clipboardItemsGeneration() + 1;
  // These edits take items out, move them or insert new ones (noted as maybe unsaved): no
  // whole look for unsaved items is due for them.
  const std::shared_ptr<SavePipeline> pipeline = m_manager.saves().pipeline();
  bool lookDue[2] = {true, true};
  if (pipeline) std::copy(pipeline->wholeLookDue, pipeline->wholeLookDue + 2, lookDue);
  m_manager.editClipboardItems(edit);
  if (pipeline && pipeline == m_manager.saves().pipeline() &&
      m_manager.clipboardItemsGeneration() == edited)
    std::copy(lookDue, lookDue + 2, pipeline->wholeLookDue);
  // The change's own publication may have led to further changes: then the index is built anew.
  if (indexed && m_manager.clipboardItemsGeneration() == edited) {
    noteEdit(m_manager.m_duplicateIndex);
    m_manager.m_duplicateIndex.advanceTo(edited);
  } else {
    m_manager.m_duplicateIndex.invalidate();
  }
}

int HistoryCapture::moveItemForward(int from, bool pinnedFirst, bool redate) {
  const ClipboardItemPtr moved = m_manager.clipboardItems().at(from);
  if (redate) moved->setDate(Clock::shared().now());
  // Where it goes among the others (it is unpinned, so the pinned ones are the same with or
  // without it).
  int position = 0;
  if (!moved->isPinned()) {
    const bool indexed = m_manager.m_duplicateIndex.isCurrent(m_manager.clipboardItemsGeneration());
    position = !indexed      ? unpinnedPosition(m_manager.clipboardItems(), pinnedFirst)
               : pinnedFirst ? m_manager.m_duplicateIndex.pinnedCount()
                             : 0;
    position = std::min(position, int(m_manager.clipboardItems().size()) - 1);
  }
  // Taken out and put back in one change of the list: one publication, and the duplicate
  // index follows.
  editIndexedItems(
      [&](ClipboardItemList& items) {
        items.removeAt(from);
        items.insert(position, moved);
      },
      [&](HistoryDuplicateIndex& index) {
        index.noteMoved(m_manager.clipboardItems(), from, position);
      });
  return position;
}

ClipboardItemPtr HistoryCapture::moveRecopiedItemForward(int index) {
  if (index < 0 || index >= m_manager.clipboardItems().size()) return nullptr;
  const ClipboardItemPtr moved = m_manager.clipboardItems().at(index);
  moveItemForward(index, ClipboardManager::pinnedItemsToTop(), true);
  m_manager.saves().saveItemsInBackground({moved});
  return moved;
}

HistoryCapture::EarlierCopySearch HistoryCapture::findContentDuplicateLogged(
    const ClipboardItemPtr& item) {
  EarlierCopySearch search;
  search.pinnedFirst = ClipboardManager::pinnedItemsToTop();
  const ClipboardItemList snapshot = m_manager.clipboardItems();
  for (int i = 0; i < snapshot.size(); ++i) {
    const ClipboardItemPtr& existing = snapshot.at(i);
    Log::debug(LogType::clipboard, [&] {
      return QStringLiteral("🔍 [DUPLICATE CHECK] [") + QString::number(i) +
             QStringLiteral("] Comparing against - ") + itemFields(*existing);
    });
    if (item->hasSameContent(*existing)) {
      search.contentDuplicate = existing;
      search.contentIndex = i;
      break;
    }
  }
  return search;
}

int HistoryCapture::indexOfMatchingItem(const ClipboardItemPtr& item) const {
  const ClipboardItemList snapshot = m_manager.clipboardItems();
  for (int i = 0; i < snapshot.size(); ++i)
    if (matchesNewItem(snapshot.at(i), item)) return i;
  return -1;
}

void HistoryCapture::moveContentDuplicateForward(const ClipboardItemPtr& item,
                                                 const EarlierCopySearch& search) {
  const ClipboardItemPtr& duplicate = search.contentDuplicate;
  Log::debug(LogType::clipboard,
             [] { return QStringLiteral("🔄 [DUPLICATE FOUND] Content duplicate detected!"); });
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("🔄 [DUPLICATE FOUND] New UUID=") + idText(item->id()) +
           QStringLiteral(", existing UUID=") + idText(duplicate->id());
  });
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral(
               "🔄 [DUPLICATE FOUND] Moving existing item to top and updating timestamp: ") +
           labelOf(*item);
  });
  // The look found it where it stands (the list did not change since).
  int index = search.contentIndex;
  if (index < 0 || index >= m_manager.clipboardItems().size() ||
      m_manager.clipboardItems().at(index) != duplicate)
    index = m_manager.indexOfItem(duplicate->id());
  const ClipboardItemPtr moved = duplicate;
  const int position = moveItemForward(index, search.pinnedFirst, true);
  if (moved->isPinned()) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral(
          "🔄 [DUPLICATE FOUND] Moved existing pinned item to position 0 with updated "
          "timestamp");
    });
  } else {
    Log::debug(LogType::clipboard, [&] {
      return QStringLiteral("🔄 [DUPLICATE FOUND] Moved existing unpinned item to position ") +
             QString::number(position) + QStringLiteral(" with updated timestamp");
    });
  }
  m_manager.saves().saveItemsInBackground({moved});
  noteRepeatedCopy(moved, item, QStringLiteral("content match"));
}

void HistoryCapture::moveMatchingItemForward(const ClipboardItemPtr& item, int matchIndex,
                                             bool pinnedFirst) {
  const ClipboardItemPtr moved = m_manager.clipboardItems().at(matchIndex);
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("➕ [ADD] Item already exists at index ") + QString::number(matchIndex) +
           QStringLiteral(", moving to correct position");
  });
  const int position = moveItemForward(matchIndex, pinnedFirst, false);
  if (moved->isPinned()) {
    Log::debug(LogType::clipboard,
               [] { return QStringLiteral("➕ [ADD] Moved existing pinned item to position 0"); });
  } else {
    Log::debug(LogType::clipboard, [&] {
      return QStringLiteral("➕ [ADD] Moved existing unpinned item to position ") +
             QString::number(position);
    });
  }
  noteRepeatedCopy(moved, item, QStringLiteral("UUID match"));
}

void HistoryCapture::noteRepeatedCopy(const ClipboardItemPtr& moved, const ClipboardItemPtr& copy,
                                      const QString& match) {
  if (m_manager.paste().isPasteStackActive()) {
    Log::debug(LogType::clipboard, [&] {
      return QStringLiteral("📋 [PASTE STACK] Pushing duplicate (") + match +
             QStringLiteral(") to paste stack: ") + labelOf(*copy);
    });
    m_manager.paste().pushToPasteStack(moved);
  }
  m_manager.categories().addItemToActiveBoard(moved->id());
}

int HistoryCapture::insertNewItem(const ClipboardItemPtr& item, EarlierCopySearch& search) {
  std::optional<HistoryTrimScan>& scan = search.scan;
  const bool indexed = m_manager.m_duplicateIndex.isCurrent(m_manager.clipboardItemsGeneration());
  // A new item goes in front of the unpinned ones, whatever its own pin says.
  const int pinnedAhead = !search.pinnedFirst ? 0
                          : indexed           ? m_manager.m_duplicateIndex.pinnedCount()
                          : scan              ? int(scan->pinnedIndexes.size())
                                              : -1;
  const int position = pinnedAhead >= 0
                           ? std::min(pinnedAhead, int(m_manager.clipboardItems().size()))
                           : unpinnedPosition(m_manager.clipboardItems(), search.pinnedFirst);
  quint64 inserted = 0;
  if (m_manager.saves().pipeline()) m_manager.saves().pipeline()->noteMaybeUnsaved(item);
  editIndexedItems(
      [&](ClipboardItemList& items) {
        items.insert(position, item);
        inserted = m_manager.clipboardItemsGeneration() + 1;
      },
      [&](HistoryDuplicateIndex& index) {
        index.noteInserted(m_manager.clipboardItems(), position);
      });
  if (scan) scan->insert(*item, position);
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("➕ [ADD] Added new item at position ") + QString::number(position) +
           QStringLiteral(", total items now: ") +
           QString::number(m_manager.clipboardItems().size());
  });
  m_manager.categories().addItemToActiveBoard(item->id());
  if (m_manager.paste().isPasteStackActive()) m_manager.paste().pushToPasteStack(item);
  if (m_manager.loader().isLoadingInBackground()) m_manager.loader().noteCopyDuringLoad(item);
  if (!trimEndOfHistory()) {
    // The scan holds while nothing changed the list after the insertion.
    if (scan && m_manager.clipboardItemsGeneration() == inserted)
      m_manager.trim().apply(std::move(*scan));
    else
      m_manager.trimHistory();
  }
  return position;
}

bool HistoryCapture::trimEndOfHistory() {
  // A trim the store refused is not tried again by every copy.
  if (m_manager.trim().holdsTrimsOff()) return true;
  if (!m_manager.m_duplicateIndex.isCurrent(m_manager.clipboardItemsGeneration()) ||
      !m_manager.m_duplicateIndex.isInSimpleOrder())
    return false;
  // The pinned items lead and the unpinned ones run newest first: the items too old and those
  // beyond the count are the last ones.
  const int pinnedCount = m_manager.m_duplicateIndex.pinnedCount();
  const int total = int(m_manager.clipboardItems().size());
  int keep = total;
  if (m_manager.useTimeLimitInsteadOfCount()) {
    const QDateTime cutoff = Clock::shared().now().addSecs(
        -HistoryModes::durationSeconds(m_manager.historyTimePeriod()));
    while (keep > pinnedCount && m_manager.clipboardItems().at(keep - 1)->date() < cutoff) --keep;
    if (keep < total) {
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("🗑️ [TRIM-TIME] Deleting ") + QString::number(total - keep) +
               QStringLiteral(" items older than ") +
               HistoryModes::label(m_manager.historyTimePeriod());
      });
    }
  }
  if (m_manager.maxItems() != ClipboardManager::kUnlimited) {
    const qint64 allowed = std::max<qint64>(0, m_manager.maxItems() - pinnedCount);
    if (keep - pinnedCount > allowed) {
      const qint64 extra = keep - pinnedCount - allowed;
      keep = int(pinnedCount + allowed);
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("🗑️ [TRIM-COUNT] Deleting ") + QString::number(extra) +
               QStringLiteral(" items from the store due to count limit (") +
               QString::number(m_manager.maxItems()) + QLatin1Char(')');
      });
    }
  }
  if (keep == total) return true;
  const ClipboardItemList removed = m_manager.clipboardItems().mid(keep);
  editIndexedItems([keep](ClipboardItemList& items) { items.resize(keep); },
                   [&](HistoryDuplicateIndex& index) {
                     for (const ClipboardItemPtr& entry : removed) index.noteRemoved(*entry);
                   });
  // Out of the list first (the boards and the erase change nothing in it): what the store
  // refuses to delete comes back to it.
  m_manager.trim().eraseCutOff(removed);
  return true;
}

void HistoryCapture::saveNewItem(const ClipboardItemPtr& item, int position) {
  // The follow-up work starts once the save that covers the item has finished.
  QPointer<ClipboardManager> weak(&m_manager);
  HistorySavePipeline::SaveCompletion followUp =
      [weak, item,
       exportNewItem = m_manager.services().exportNewItem](const HistorySavePipeline::SaveResult&) {
        item->releaseImageDataIfFileBacked();
        if (weak) weak->processImageTextIfNeeded(item);
        if (weak) weak->fetchLinkPreviewIfNeeded(item);
        if (exportNewItem) exportNewItem(item);
      };
  // The new item's row is handed over alone; the rest of the history is looked through for
  // other unsaved items a little later, once for a run of copies. A position of -1 is an item
  // about to join the list that no trim takes. An item the trim took at once (only unpinned
  // items behind it are trimmed, so a kept one is still where it went) is not saved.
  if (position < 0 || (position < m_manager.clipboardItems().size() &&
                       m_manager.clipboardItems().at(position) == item)) {
    m_manager.saves().saveItemsInBackground({item}, std::move(followUp));
    scheduleUnsavedItemsSweep();
  } else {
    m_manager.saves().saveUnpinnedItems(std::move(followUp));
  }
}

void HistoryCapture::scheduleUnsavedItemsSweep() {
  if (!m_unsavedItemsSweep) {
    m_unsavedItemsSweep = std::make_unique<QTimer>();
    m_unsavedItemsSweep->setSingleShot(true);
    m_unsavedItemsSweep->setInterval(kUnsavedItemsSweepDelayMs);
    QObject::connect(m_unsavedItemsSweep.get(), &QTimer::timeout, &m_manager,
                     [this] { m_manager.saves().saveUnpinnedItems(); });
  }
  if (!m_unsavedItemsSweep->isActive()) m_unsavedItemsSweep->start();
}

void HistoryCapture::cancelUnsavedItemsSweep() {
  if (m_unsavedItemsSweep) m_unsavedItemsSweep->stop();
}

void HistoryCapture::runUnsavedItemsSweep() {
  if (!m_unsavedItemsSweep || !m_unsavedItemsSweep->isActive()) return;
  m_unsavedItemsSweep->stop();
  m_manager.saves().saveUnpinnedItems();
}

void HistoryCapture::fetchLinkPreviewIfNeeded(const ClipboardItemPtr& item) {
  // A concealed item is never looked at or sent anywhere for a preview.
  if (!item || item->isConcealed()) return;
  // Only a text that is one single link gets a preview.
  if (!item->hasText() || !item->cachedIsSingleURL()) return;
  if (m_manager.services().fetchLinkPreview) m_manager.services().fetchLinkPreview(item);
}

// ---- copy sound ---------------------------------------------------------------------------------

CopySound& HistoryCapture::copySound() {
  if (!m_copySound) {
    QPointer<ClipboardManager> weak(&m_manager);
    m_copySound = std::make_shared<CopySound>(
        [weak] { return weak && weak->isEnabled(); },
        [weak]() -> qint64 { return weak ? weak->capture().pasteboardChangeCount() : 0; });
  }
  return *m_copySound;
}

// ---- text recognition ---------------------------------------------------------------------------

void HistoryCapture::processImageTextIfNeeded(const ClipboardItemPtr& item) {
  if (!item || !imageTextSearchEnabled()) return;
  // A concealed item's image is never read for text, and no text of it is stored.
  if (item->isConcealed()) return;
  const bool hasImages = item->images() && !item->images()->isEmpty();
  if (!item->originalImageData() && !item->fileURL() && !hasImages) return;

  // Only these values travel to the recognition, never the item itself.
  ClipboardManager::ImageTextSource source;
  source.id = item->id();
  if (!item->fileURL()) source.imageData = item->originalImageData();
  if (item->fileURL() && item->fileURL()->isLocalFile())
    source.imagePath = item->fileURL()->toLocalFile();
  if (hasImages) source.image = item->images()->first();
  const QUuid id = source.id;

  // Row writes go through the save queue, in turn with the saves of the same row.
  if (std::shared_ptr<SavePipeline> pipeline = m_manager.saves().pipeline();
      pipeline && pipeline->queue) {
    pipeline->queue->async([pipeline, id] {
      pipeline->updateRow(
          id,
          [](StoredClipboardItem& row) {
            row.ocrProcessingStatus = kProcessing;
            return true;
          },
          {QStringLiteral("ocrProcessingStatus")}, QStringLiteral("ClipboardManager.ocr"));
    });
  }
  for (const ClipboardItemList* list : {&m_manager.clipboardItems(), &m_manager.displayItems()})
    for (const ClipboardItemPtr& entry : *list)
      if (entry->id() == id) entry->setOcrProcessingStatus(kProcessing);
  emit m_manager.objectWillChange();

  const auto recognizeImageText = requireService(m_manager.services().recognizeImageText,
                                                 "ClipboardManager", "recognizeImageText service");
  QPointer<ClipboardManager> weak(&m_manager);
  recognizeImageText(source, [weak, id](const std::optional<QString>& text) {
    if (weak) emit weak->objectWillChange();
    if (weak) {
      weak->storeExtractedText(id, text);
    } else {
      // The manager is gone: the row still gets the outcome.
      StoreConnection& context = HistoryStore::shared().mainConnection();
      std::optional<StoredClipboardItem> row = ClipboardItemRowMapping::fetchByID(id, context);
      if (!row || row->isConcealed) return;
      row->ocrProcessingStatus = text ? kCompleted : kFailed;
      if (text && !text->isEmpty()) row->extractedText = *text;
      context.update(*row);
      if (!context.save()) context.rollback();
    }
  });
}

void HistoryCapture::storeExtractedText(const QUuid& id, const std::optional<QString>& text) {
  for (const ClipboardItemPtr& entry : std::as_const(m_manager.clipboardItems()))
    if (entry->id() == id && entry->isConcealed()) return;
  std::shared_ptr<SavePipeline> pipeline = m_manager.saves().pipeline();
  if (!pipeline || !pipeline->queue) return;

  // The row is written on the save queue, so that a save of the same item running meanwhile
  // (from a snapshot taken before the outcome) cannot write back the row it read before this
  // write: the two take turns. The item in memory follows once the row has the outcome.
  pipeline->queue->async([pipeline, id, text] {
    // The recognition's working copies of the image are freed by now.
    FreedMemory::releaseSoon();
    const bool written = pipeline->updateRow(
        id,
        [&text](StoredClipboardItem& row) {
          // Concealed since the job started: nothing of the image's text is kept.
          if (row.isConcealed) return false;
          if (!text) {
            row.ocrProcessingStatus = kFailed;
          } else {
            if (!text->isEmpty()) row.extractedText = *text;
            row.ocrProcessingStatus = kCompleted;
          }
          return true;
        },
        {QStringLiteral("ocrProcessingStatus"), QStringLiteral("extractedText")},
        QStringLiteral("ClipboardManager.ocr"));
    if (!written) return;
    pipeline->toMain([id, text](ClipboardManager& manager) {
      for (const ClipboardItemPtr& entry : std::as_const(manager.clipboardItems()))
        if (entry->id() == id && entry->isConcealed()) return;
      const auto setInMemory = [&](const QString& status, const std::optional<QString>& extracted) {
        for (const ClipboardItemList* list : {&manager.clipboardItems(), &manager.displayItems()}) {
          for (const ClipboardItemPtr& entry : *list) {
            if (entry->id() != id) continue;
            entry->setOcrProcessingStatus(status);
            if (extracted) entry->setExtractedTextCache(extracted);
          }
        }
      };
      if (!text) {
        setInMemory(kFailed, std::nullopt);
        Log::debug(LogType::clipboard, [&] {
          return QStringLiteral("❌ [OCR] In-process OCR failed for item: ") + idText(id);
        });
      } else if (text->isEmpty()) {
        setInMemory(kCompleted, std::nullopt);
        Log::debug(LogType::clipboard, [&] {
          return QStringLiteral("🔍 [OCR] Completed (no text found) for item: ") + idText(id);
        });
      } else {
        setInMemory(kCompleted, *text);
        Log::debug(LogType::clipboard, [&] {
          return QStringLiteral("✅ [OCR] Extracted text for item ") + idText(id) +
                 QStringLiteral(": ") + LogText::summary(*text);
        });
      }
      manager.search().redisplayLastSearch();
      emit manager.objectWillChange();
    });
  });
}
