// The start-up load on a thread of its own: the stored rows are read and made into items off the
// main thread and handed to the history in a few large steps, the newest first, while copies are
// taken and saved as at any other time. The copies made meanwhile are merged with the stored
// items as those arrive: a stored item with the same content takes the copy's place (and date),
// as a repeated copy does once the history is loaded.

#include <QMetaObject>
#include <QTimer>
#include <deque>
#include <algorithm>
#include <thread>

#include "Diagnostics/DebugLog.h"
#include "History/ClipboardManager.h"
#include "History/ClipboardManagerPipeline.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/CoreDataStack.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

namespace {

// Rows read from the store per turn; the first turn of the unpinned items is handed over alone
// (the first screenful), later ones in steps that double.
constexpr size_t kReadTurnRows = 4096;
// The folded long texts are taken into the search index a few megabytes per turn of the event
// loop, so that the main thread never stops for long (copies are read and saved meanwhile).
constexpr qsizetype kAdoptedBytesPerTurn = 4 << 20;

// Each row holds its own copy of its application's icon; the items share one per icon.
class SharedAppIcons {
 public:
  void share(CDClipboardItem& row) {
    if (!row.sourceAppIconData || !row.sourceApp) return;
    QList<QByteArray>& icons = m_iconsByApp[*row.sourceApp];
    for (const QByteArray& seen : icons)
      if (seen.constData() == row.sourceAppIconData->constData() ||
          seen == *row.sourceAppIconData) {
        row.sourceAppIconData = seen;
        return;
      }
    // An application whose icon changed now and then; a few versions are enough.
    if (icons.size() < 4) icons.append(*row.sourceAppIconData);
  }

 private:
  QHash<QString, QList<QByteArray>> m_iconsByApp;
};

}  // namespace

struct ClipboardManager::LoadedRows {
  const BackgroundLoad* load = nullptr;
  bool pinned = false;
  // The rows the store holds, as counted before the read (-1: unknown).
  qint64 storedRows = -1;
  std::vector<ClipboardItemPtr> items;
  LongTextsInStore longTexts;
  // Set on the section's last hand-over: whether it was read whole, the rows it found, and
  // whether concealed rows wait for the key of concealed content.
  bool sectionEnd = false;
  bool read = true;
  size_t found = 0;
  bool concealedWaitForKey = false;
};

struct ClipboardManager::BackgroundLoad {
  std::atomic<bool> stopped{false};
  std::thread reader;
  // Main thread only.
  struct Clear {
    bool includePinnedItems = false;
    std::optional<QDateTime> keepSince;
    bool takes(const ClipboardItem& item) const {
      if (item.isPinned() && !includePinnedItems) return false;
      return !keepSince || item.date() < *keepSince;
    }
  };
  std::vector<Clear> clears;
  QSet<QUuid> copiedIds;
  // Copies not yet matched with a stored item, oldest first.
  ClipboardItemList copies;
  bool anyCopies = false;
  bool pinnedRead = false;
  bool concealedWaitForKey = false;
  bool finished = false;
  // Folded long texts of items handed over, still to be taken into the search index, and what
  // was taken so far (for one reservation of the index's buffer for the whole history).
  std::deque<LongTextInStore> longTexts;
  bool adoptionQueued = false;
  qint64 storedRows = -1;
  qsizetype itemsTaken = 0;
  qsizetype bytesTaken = 0;
  qsizetype bytesReserved = 0;
  qsizetype bytesAdopted = 0;
  // The end of the load, once the last long texts are in the index.
  std::function<void()> finish;
  // Takes the next few megabytes of long texts at the next turn of the event loop.
  std::function<void()> queueAdoption;
};

void ClipboardManager::startBackgroundLoad() {
  installStoredContentReader();
  auto load = std::make_shared<BackgroundLoad>();
  m_backgroundLoad = load;
  CoreDataStack* stack = &CoreDataStack::shared();
  const bool contentKeyPending = ConcealedContentCipher::shared().isKeyPending();
  Log::system(QStringLiteral("📥 [LOAD DEBUG] Reading the history on a thread of its own"));
  const BackgroundLoad* raw = load.get();
  load->queueAdoption = [this, weak = std::weak_ptr<BackgroundLoad>(load)] {
    const std::shared_ptr<BackgroundLoad> load = weak.lock();
    if (!load || load->adoptionQueued || load->longTexts.empty()) return;
    load->adoptionQueued = true;
    QTimer::singleShot(0, this, [this, weak] {
      const std::shared_ptr<BackgroundLoad> load = weak.lock();
      if (!load || m_backgroundLoad != load) return;
      load->adoptionQueued = false;
      // The buffer of folded texts is made large enough for the whole history at once, as far
      // as the texts so far tell, with room to spare: growing it as they came moved it again
      // and again (the whole buffer, on the main thread), while room never written takes no
      // memory. The room is for what the load has still to adopt.
      if (load->storedRows > 0 && load->itemsTaken > 0) {
        const qsizetype expected =
            qsizetype(double(load->bytesTaken) / double(load->itemsTaken) *
                      double(std::max<qint64>(load->storedRows, load->itemsTaken)) * 1.5);
        if (expected > load->bytesReserved) {
          searchIndex().reserveNarrowBytes(expected - load->bytesAdopted);
          load->bytesReserved = expected;
        }
      }
      LongTextsInStore turn;
      qsizetype bytes = 0;
      while (!load->longTexts.empty() && bytes < kAdoptedBytesPerTurn) {
        bytes += load->longTexts.front().folded.narrow.size() +
                 load->longTexts.front().folded.wide.size() * 2;
        load->bytesAdopted += load->longTexts.front().folded.narrow.size();
        turn.push_back(std::move(load->longTexts.front()));
        load->longTexts.pop_front();
      }
      adoptLongTextsKeptInStore(turn);
      if (!load->longTexts.empty())
        load->queueAdoption();
      else if (load->finish)
        std::exchange(load->finish, {})();
    });
  };
  // The reader touches nothing of the manager: it hands what it made to the main thread, where
  // the manager takes it (the manager stops and waits for the reader before it goes).
  load->reader = std::thread([this, raw, stack, contentKeyPending] {
    const auto hand = [this](std::shared_ptr<LoadedRows> rows) {
      QMetaObject::invokeMethod(
          this, [this, rows = std::move(rows)] { takeLoadedRows(rows); }, Qt::QueuedConnection);
    };
    std::unique_ptr<StoreContext> context =
        stack->newReaderContext(QStringLiteral("ClipboardManager.backgroundLoad"));
    const qint64 storedRows = context ? context->count<CDClipboardItem>() : -1;
    SharedAppIcons icons;
    for (const bool pinned : {true, false}) {
      auto pending = std::make_shared<LoadedRows>();
      pending->load = raw;
      pending->pinned = pinned;
      pending->storedRows = storedRows;
      size_t handed = 0, found = 0, threshold = kReadTurnRows;
      bool concealedWait = false;
      const auto takeTurn = [&](std::vector<CDClipboardItem>& rows) {
        if (raw->stopped) return false;
        // Concealed rows read before the key of concealed content was in come once it is: as
        // items now they would have no content, and a write of one would empty its row.
        if (contentKeyPending && std::erase_if(rows, [](const CDClipboardItem& row) {
                                   return row.isConcealed && row.payloadUnreadable;
                                 }) > 0)
          concealedWait = true;
        found += rows.size();
        if (rows.empty()) return true;
        for (CDClipboardItem& row : rows) icons.share(row);
        std::vector<ClipboardItemPtr> built =
            ClipboardItemRowMapping::toClipboardItems(rows, context.get());
        rows.clear();
        LongTextsInStore kept = foldLongTextsKeptInStore(built);
        std::move(built.begin(), built.end(), std::back_inserter(pending->items));
        std::move(kept.begin(), kept.end(), std::back_inserter(pending->longTexts));
        if (pending->items.size() >= threshold) {
          handed += pending->items.size();
          threshold = std::max(kReadTurnRows, handed);
          hand(std::exchange(pending, std::make_shared<LoadedRows>()));
          pending->load = raw;
          pending->pinned = pinned;
          pending->storedRows = storedRows;
        }
        return true;
      };
      QString error;
      bool read = false;
      if (context)
        read = ClipboardItemRowMapping::fetchSectionInTurns(*context, pinned, kReadTurnRows,
                                                            takeTurn, &error);
      else
        Log::system(QStringLiteral("❌ [LOAD] The store could not be opened for the load"));
      if (raw->stopped) return;
      pending->sectionEnd = true;
      pending->read = read;
      pending->found = found;
      pending->concealedWaitForKey = concealedWait;
      hand(std::move(pending));
    }
  });
}

void ClipboardManager::stopBackgroundLoad() {
  if (!m_backgroundLoad) return;
  m_backgroundLoad->stopped = true;
  if (m_backgroundLoad->reader.joinable()) m_backgroundLoad->reader.join();
  m_backgroundLoad.reset();
}

void ClipboardManager::noteCopyDuringLoad(const ClipboardItemPtr& item) {
  BackgroundLoad& load = *m_backgroundLoad;
  if (load.finished) return;
  load.copiedIds.insert(item->id());
  load.copies.append(item);
  load.anyCopies = true;
}

void ClipboardManager::noteClearDuringLoad(bool includePinnedItems,
                                           const std::optional<QDateTime>& keepSince) {
  BackgroundLoad& load = *m_backgroundLoad;
  if (load.finished) return;
  load.clears.push_back({includePinnedItems, keepSince});
}

void ClipboardManager::takeLoadedRows(const std::shared_ptr<LoadedRows>& rows) {
  const std::shared_ptr<BackgroundLoad> load = m_backgroundLoad;
  if (!load || load.get() != rows->load || load->finished) return;
  const QString word = rows->pinned ? QStringLiteral("pinned") : QStringLiteral("unpinned");

  ClipboardItemList added, cleared;
  added.reserve(qsizetype(rows->items.size()));
  QSet<const ClipboardItem*> left;
  bool merged = false;
  // A stored item with the content of a copy made meanwhile takes the copy's place and date.
  const auto mergeWithCopy = [&](const ClipboardItemPtr& stored) {
    for (qsizetype i = 0; i < load->copies.size(); ++i) {
      const ClipboardItemPtr copy = load->copies.at(i);
      if (!stored->hasSameContent(*copy)) continue;
      load->copies.removeAt(i);
      const int at = indexOfItem(copy->id());
      if (at < 0) return false;  // the copy is gone already (deleted, trimmed)
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("🔄 [LOAD] A copy made during the load repeats the stored item ") +
               DebugLog::idText(stored->id()) + QStringLiteral(": the stored item takes its place");
      });
      stored->setDate(copy->date());
      editClipboardItems([&](ClipboardItemList& items) { items[at] = stored; });
      removeItemsFromAllBoards({copy->id()});
      addItemToActiveBoard(stored->id());
      softDeleteItems({copy});
      saveItemsInBackground({stored});
      return true;
    }
    return false;
  };
  // Rows already in the history (a reload meanwhile read them too; a copy with a stored row's
  // identifier is the newer state of that row) are left out.
  QSet<QUuid> held;
  held.reserve(m_clipboardItems.size());
  for (const ClipboardItemPtr& item : m_clipboardItems) held.insert(item->id());
  for (ClipboardItemPtr& item : rows->items) {
    if (held.contains(item->id()) || load->copiedIds.contains(item->id())) {
      left.insert(item.get());
      continue;
    }
    if (std::any_of(load->clears.begin(), load->clears.end(),
                    [&](const BackgroundLoad::Clear& clear) { return clear.takes(*item); })) {
      cleared.append(item);
      left.insert(item.get());
      continue;
    }
    if (!load->copies.isEmpty() && mergeWithCopy(item)) {
      merged = true;
      continue;
    }
    added.append(item);
  }
  load->storedRows = std::max(load->storedRows, rows->storedRows);
  load->itemsTaken += qsizetype(rows->items.size());
  for (LongTextInStore& text : rows->longTexts)
    if (!left.contains(text.item.get())) {
      load->bytesTaken += text.folded.narrow.size();
      load->longTexts.push_back(std::move(text));
    }
  load->queueAdoption();
  // Rows a clear during the load would have taken, had they been read already.
  if (!cleared.isEmpty()) {
    QSet<QUuid> ids;
    for (const ClipboardItemPtr& item : cleared) ids.insert(item->id());
    removeItemsFromAllBoards(ids);
    softDeleteItems(cleared);
  }
  if (!added.isEmpty()) {
    // The items are their rows as read.
    noteItemsMatchStore(added);
    setClipboardItems(m_clipboardItems + added, QStringLiteral("backgroundLoad.") + word);
  }
  if ((rows->pinned && !added.isEmpty()) || merged || !pinnedItemsToTop()) applyPinnedOrdering();
  Log::debug(LogType::startup, [&] {
    return QStringLiteral("[LOAD] Took ") + QString::number(added.size()) + QLatin1Char(' ') +
           word + QStringLiteral(" items from the background load, history now ") +
           QString::number(m_clipboardItems.size());
  });
  if (!rows->sectionEnd) return;

  Log::system((rows->pinned ? QStringLiteral("📌") : QStringLiteral("📥")) +
              QStringLiteral(" [LOAD DEBUG] Found %1 %2 items in Core Data")
                  .arg(rows->found)
                  .arg(word));
  load->concealedWaitForKey |= rows->concealedWaitForKey;
  if (rows->pinned) {
    load->pinnedRead = rows->read;
    return;
  }
  // The reader hands the last rows as its last act.
  if (load->reader.joinable()) load->reader.join();
  load->finished = true;
  const bool unpinnedRead = rows->read;
  load->finish = [this, weak = std::weak_ptr<BackgroundLoad>(load), unpinnedRead] {
    const std::shared_ptr<BackgroundLoad> load = weak.lock();
    if (!load) return;
    removeDuplicateItems();
    applyPinnedOrdering();
    // The copies were placed in a history that was not whole yet.
    if (load->anyCopies) trimHistory();
    if (load->concealedWaitForKey) loadConcealedItemsOnceKeyArrives();
    finishLoadingStoredItems(load->pinnedRead, unpinnedRead);
    if (m_backgroundLoad == load) m_backgroundLoad.reset();
  };
  if (!load->adoptionQueued) std::exchange(load->finish, {})();
}
