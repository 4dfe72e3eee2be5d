// SPDX-License-Identifier: GPL-3.0-or-later
#include <QElapsedTimer>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Base/Clock.h"
#include "Base/FreedMemory.h"
#include "Categories/Category.h"
#include "Categories/CategoryManager.h"
#include "Diagnostics/DebugLog.h"
#include "History/ClipboardManager.h"
#include "History/ClipboardManagerPipeline.h"
#include "History/HistoryCategories.h"
#include "History/HistoryLoader.h"
#include "History/HistorySearch.h"
#include "Store/HistoryStore.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

namespace {

// Items handed to the worker at a time.
constexpr size_t kChunkSize = 1024;
// The same for the first pass (comparison forms only, quick to work out and to hand over): few
// turns of the main thread between its chunks, so that a main thread kept busy (a burst of copies
// looking through the list meanwhile) holds it back little.
constexpr size_t kKeysChunkSize = 16384;
// Items the duplicate index takes in one turn of the event loop (a few milliseconds).
constexpr qsizetype kDuplicateIndexPart = 8192;
// Longest the main thread spends handing results to items in one turn of the event loop.
constexpr qint64 kStepBudgetNs = 2'000'000;
// How long after the warm-up's end the freed memory goes back to the system.
constexpr int kReleaseAfterWarmupMs = 4000;

// One worker thread at the lowest priority: the warm-up never competes with the interface or
// with the store's queues. Made once and kept for the life of the process.
QThreadPool& warmupPool() {
  static QThreadPool* pool = [] {
    auto* made = new QThreadPool;
    made->setMaxThreadCount(1);
    made->setThreadPriority(QThread::LowestPriority);
    return made;
  }();
  return *pool;
}

// What the worker and the main thread share for one run of the warm-up.
struct WarmupLink {
  std::mutex mutex;
  // Where results are posted; null once the run was stopped.
  QObject* receiver = nullptr;
  std::atomic<bool> cancelled{false};
};

struct WarmupEntry {
  // Read and released on the main thread only.
  std::weak_ptr<ClipboardItem> item;
  quint64 revision = 0;
  // The worker reads this snapshot only (never the item) and lets go of it when done.
  std::shared_ptr<const ClipboardItem::Record> record;
  bool wantsKey = false;
  bool wantsCategory = false;
  bool wantsCodeTest = false;
  // A long text kept in the store: read back for its code test and folded text.
  bool wantsLongText = false;
  // The searched fields of an item held in memory, folded for the search index: the first
  // search then finds them ready instead of folding the whole history on the main thread.
  bool wantsFold = false;
  // Results.
  std::optional<ClipboardItem::ComparisonKey> key;
  std::optional<bool> looksLikeCode;
  std::optional<HistoryLoader::LongTextFacts> longText;
  std::optional<HistorySearchIndex::FoldedText> folded;
};

using WarmupChunk = std::vector<WarmupEntry>;

// The long texts of the chunk, read back from the store in one go.
void workOutLongTexts(WarmupChunk& chunk, const WarmupLink& link) {
  std::vector<QUuid> ids;
  for (const WarmupEntry& entry : chunk)
    if (entry.wantsLongText && entry.record) ids.push_back(entry.record->id);
  if (ids.empty()) return;
  const std::unique_ptr<StoreContext> context =
      HistoryStore::shared().newReaderContext(QStringLiteral("ClipboardManager.cacheWarmup"));
  // (Store closed: the items read their texts when first asked.)
  if (!context) return;
  const QHash<QUuid, QString> texts = HistoryLoader::readStoredTexts(ids, *context);
  for (WarmupEntry& entry : chunk) {
    if (link.cancelled.load(std::memory_order_relaxed)) return;
    if (!entry.wantsLongText || !entry.record) continue;
    const auto text = texts.constFind(entry.record->id);
    if (text == texts.constEnd()) continue;
    entry.longText = HistoryLoader::workOutLongText(*entry.record, *text);
    entry.looksLikeCode = entry.longText->looksLikeCode;
  }
}

void workOut(WarmupChunk& chunk, const WarmupLink& link) {
  workOutLongTexts(chunk, link);
  for (WarmupEntry& entry : chunk) {
    if (link.cancelled.load(std::memory_order_relaxed)) return;
    if (!entry.record) continue;
    if (entry.wantsFold) entry.folded = HistorySearchIndex::foldedText(*entry.record);
    const std::optional<QString> text = entry.record->text();
    if (text) {
      if (entry.wantsKey) entry.key = ClipboardItem::comparisonKeyOf(*text);
      if (entry.wantsCodeTest) entry.looksLikeCode = Category::looksLikeCode(*text);
    }
    entry.record.reset();
  }
}

// Whether the item still lacks a value the warm-up can work out; says which.
bool wantsWarmup(const ClipboardItem& item, const HistorySearchIndex& index, bool smartCategories,
                 bool& key, bool& category, bool& codeTest, bool& longText, bool& fold) {
  const bool hasText = item.hasText();
  key = hasText && !item.hasComparisonKey();
  category = smartCategories && !item._cachedSmartCategorySummaryRaw;
  // The code test is what costs; the other kinds are told apart on the main thread. A text kept
  // in the store is read back for it, and for its folded search text.
  codeTest = category && hasText && !item.cachedHexString() && !item.cachedIsSingleURL() &&
             !item._looksLikeCode;
  longText = HistoryLoader::awaitsLongTextFacts(item);
  // (A concealed item never matches a text: nothing of it is folded.)
  fold = !item.isContentInStore() && !item.isConcealed() && index.needsFoldedText(item);
  return key || category || longText || fold;
}

// The source applications and devices met by the warm-up's first walk over the history, each
// once, in the order of its first item. Neighbouring items mostly share one copy of a name: the
// copy just met is passed over without a look into the set.
struct SourceNamesMet {
  struct Field {
    QStringList names;
    QSet<QString> seen;
    const QChar* last = nullptr;
    void meet(const std::optional<QString>& name) {
      if (!name || name->isEmpty() || name->constData() == last) return;
      last = name->constData();
      if (!seen.contains(*name)) {
        seen.insert(*name);
        names.append(*name);
      }
    }
  };
  Field apps;
  Field devices;
};

}  // namespace

struct ClipboardManager::CacheWarmup {
  explicit CacheWarmup(ClipboardManager& owner) : manager(owner) {}
  ~CacheWarmup() { stop(); }

  void start() {
    stop();
    running = true;
    keysFirst = true;
    cursor = 0;
    namesMet = SourceNamesMet{};
    namesGeneration = manager.m_clipboardItemsGeneration;
    keysAdopted = 0;
    categoriesRemembered = 0;
    receiver = std::make_unique<QObject>();
    link = std::make_shared<WarmupLink>();
    link->receiver = receiver.get();
    clock.start();
    reserveFoldedTexts();
    sendNext();
    finishIfDone();
  }

  // Detaches the worker of the current run: its results are dropped from now on.
  void stop() {
    if (link) {
      std::lock_guard<std::mutex> lock(link->mutex);
      link->cancelled = true;
      link->receiver = nullptr;
    }
    link.reset();
    // Results already posted to the receiver go with it.
    receiver.reset();
    pending.clear();
    applyPosition = 0;
    chunkOut = false;
    running = false;
    keysFirst = false;
  }

  // The texts come back folded for search; their room in the search index is made once now,
  // from their lengths (those kept in the store go to a file when the index has one). Grown
  // while they come in, the buffer would be copied whole at each growth, inside one step of the
  // main thread (tens of megabytes at 100,000 items).
  void reserveFoldedTexts() {
    HistorySearchIndex& index = manager.search().index();
    const bool aside = index.keepsStoredTextsAside();
    qsizetype bytes = 0;
    for (const ClipboardItemPtr& item : std::as_const(manager.m_clipboardItems)) {
      if (item->isConcealed()) continue;
      if (item->isContentInStore()) {
        if (!aside && HistoryLoader::awaitsLongTextFacts(*item)) bytes += item->contentLength() + 64;
      } else if (item->hasText() && index.needsFoldedText(*item)) {
        bytes += item->contentLength() + 64;
      }
    }
    if (bytes > 0) index.reserveNarrowBytes(bytes);
  }

  // Looks at the next stretch of the history and hands what it needs to the worker.
  void sendNext() {
    auto chunk = std::make_shared<WarmupChunk>();
    const size_t chunkSize = keysFirst ? kKeysChunkSize : kChunkSize;
    chunk->reserve(chunkSize);
    const bool smart = manager.categoryManager().enableSmartCategories();
    const HistorySearchIndex& index = manager.search().index();
    const ClipboardItemList& items = manager.m_clipboardItems;
    while (chunk->size() < chunkSize && cursor < items.size()) {
      const ClipboardItemPtr& item = items[cursor++];
      if (keysFirst) {
        namesMet.apps.meet(item->sourceAppBundleIdentifier());
        namesMet.devices.meet(item->sourceDevice());
      }
      bool key = false, category = false, codeTest = false, longText = false, fold = false;
      if (!wantsWarmup(*item, index, smart, key, category, codeTest, longText, fold)) continue;
      if (keysFirst) {
        if (!key) continue;
        category = codeTest = longText = fold = false;
      }
      WarmupEntry entry;
      entry.item = item;
      entry.revision = item->revision();
      entry.wantsKey = key;
      entry.wantsCategory = category;
      entry.wantsCodeTest = codeTest;
      entry.wantsLongText = longText;
      entry.wantsFold = fold;
      if (key || codeTest || longText || fold) entry.record = item->record();
      chunk->push_back(std::move(entry));
    }
    if (chunk->empty()) return;
    chunkOut = true;
    std::shared_ptr<WarmupLink> shared = link;
    // The first pass at the usual priority: until it ends copies look through the whole list.
    QThreadPool& pool = keysFirst ? *QThreadPool::globalInstance() : warmupPool();
    pool.start([this, shared, chunk] {
      workOut(*chunk, *shared);
      std::lock_guard<std::mutex> lock(shared->mutex);
      if (!shared->receiver) return;
      // Delivered only while the receiver lives, and it goes before the manager does.
      QMetaObject::invokeMethod(
          shared->receiver, [this, chunk] { received(chunk); }, Qt::QueuedConnection);
    });
  }

  void received(const std::shared_ptr<WarmupChunk>& chunk) {
    if (!*manager.m_alive) return;
    chunkOut = false;
    pending.push_back(chunk);
    // The worker goes on with the next stretch while this one is handed over.
    sendNext();
    if (pending.size() == 1) applyStep();
  }

  void setHeld(bool value) {
    if (held == value) return;
    held = value;
    if (held || !running) return;
    if (pending.empty())
      finishIfDone();
    else
      QTimer::singleShot(0, receiver.get(), [this] { applyStep(); });
  }

  // Hands results to their items for a few milliseconds, then lets the event loop run.
  void applyStep() {
    if (!*manager.m_alive || held) return;
    QElapsedTimer budget;
    budget.start();
    CategoryManager& categories = manager.categoryManager();
    const bool smart = categories.enableSmartCategories();
    while (!pending.empty()) {
      WarmupChunk& chunk = *pending.front();
      while (applyPosition < chunk.size()) {
        WarmupEntry& entry = chunk[applyPosition++];
        apply(entry, categories, smart);
        if ((applyPosition & 63) == 0 && budget.nsecsElapsed() > kStepBudgetNs) break;
      }
      if (applyPosition < chunk.size()) break;
      pending.pop_front();
      applyPosition = 0;
      if (budget.nsecsElapsed() > kStepBudgetNs) break;
    }
    if (!pending.empty()) {
      QTimer::singleShot(0, receiver.get(), [this] { applyStep(); });
      return;
    }
    finishIfDone();
  }

  void apply(WarmupEntry& entry, CategoryManager& categories, bool smart) {
    const ClipboardItemPtr item = entry.item.lock();
    // Changed since: what was worked out belongs to another record; the item works its own out.
    if (!item || item->revision() != entry.revision) return;
    if (entry.key && item->adoptComparisonKey(entry.revision, std::move(*entry.key))) ++keysAdopted;
    if (entry.longText) manager.loader().adoptLongTextFacts(*item, entry.revision, std::move(*entry.longText));
    if (entry.folded) manager.search().index().adoptFoldedText(*item, *entry.folded);
    // (Smart categories turned on meanwhile: the items taken before that detect on first use.)
    if (entry.wantsCategory && smart && !item->_cachedSmartCategorySummaryRaw) {
      categories.rememberSmartCategory(
          *item, entry.looksLikeCode ? entry.looksLikeCode : item->_looksLikeCode);
      ++categoriesRemembered;
    }
  }

  void finishIfDone() {
    if (!running || held || chunkOut || !pending.empty() ||
        cursor < manager.m_clipboardItems.size())
      return;
    if (keysFirst) {
      // Every text has its comparison form: the duplicate index can be built now, and copies
      // look up their earlier copies in it while the rest of the warm-up goes on.
      keysFirst = false;
      cursor = 0;
      // The search field's suggestions name the history's source applications and devices: the
      // walk just done met them all, unless the history changed meanwhile (the first letter
      // typed would walk the whole history for them).
      manager.categories().adoptSourceNames(namesGeneration, std::move(namesMet.apps.names),
                                            std::move(namesMet.devices.names));
      namesMet = SourceNamesMet{};
      manager.queueDuplicateIndexRefresh();
      sendNext();
      if (chunkOut) return;
    }
    running = false;
    // The texts' comparison forms are all there now: the duplicate index takes them.
    manager.queueDuplicateIndexRefresh();
    // The search index's slots of items whose folded text came in meanwhile were replaced: their
    // room goes back now rather than at some later search, and the first search takes each
    // position's slot from the index instead of asking each item.
    manager.search().index().compact(manager.m_clipboardItems);
    // Every text is folded: the first search has nothing to prepare (and need not look at each
    // item for it); one changed meanwhile is folded by the search as it meets it.
    manager.loader().noteTextsFolded();
    // The load and the warm-up freed much more than they keep (rows, texts read back, folded
    // copies): the allocator keeps such room resident until told to give it back. Once now, and
    // once more a moment later, when the warm-up's own lists and the duplicate index's rebuild
    // have let go of theirs.
#if defined(__GLIBC__)
    warmupPool().start([] { malloc_trim(0); });
#endif
    Clock::shared().callAfter(kReleaseAfterWarmupMs, &manager,
                              [] { FreedMemory::releaseInBackground(); });
    const qint64 ms = clock.elapsed();
    const qsizetype keys = keysAdopted, smart = categoriesRemembered;
    const HistorySearchIndex& index = manager.search().index();
    const double inMemory = double(index.bufferedBytes()) / 1e6;
    const double aside = double(index.asideBytes()) / 1e6;
    const qsizetype slotCount = index.slotCount();
    Log::debug(LogType::startup, [=] {
      return QStringLiteral("[WARMUP] Item caches ready in ") + QString::number(ms) +
             QStringLiteral(" ms (") + QString::number(keys) + QStringLiteral(" text keys, ") +
             QString::number(smart) + QStringLiteral(" smart categories; folded search texts ") +
             QString::number(inMemory, 'f', 1) + QStringLiteral(" MB in memory, ") +
             QString::number(aside, 'f', 1) + QStringLiteral(" MB in a file, ") +
             QString::number(slotCount) + QStringLiteral(" slots)");
    });
  }

  ClipboardManager& manager;
  bool running = false;
  // The first pass works out the texts' comparison forms alone (what the duplicate index needs);
  // the second the rest.
  bool keysFirst = false;
  // Kept across runs: a run started while held waits as well.
  bool held = false;
  std::shared_ptr<WarmupLink> link;
  std::unique_ptr<QObject> receiver;
  // The next history position to look at. Positions move when items come and go: an item may
  // be looked at twice or skipped, and a skipped one works its values out on first use.
  qsizetype cursor = 0;
  // What the first walk met of the list of this generation.
  SourceNamesMet namesMet;
  quint64 namesGeneration = 0;
  bool chunkOut = false;
  // Worked-out chunks waiting to be handed to their items, and how far the first one got.
  std::deque<std::shared_ptr<WarmupChunk>> pending;
  size_t applyPosition = 0;
  QElapsedTimer clock;
  qsizetype keysAdopted = 0;
  qsizetype categoriesRemembered = 0;
};

void ClipboardManager::setUpCacheWarmup() {
  m_cacheWarmup = std::make_shared<CacheWarmup>(*this);
  connect(this, &ClipboardManager::isLoadingFromStorageChanged, this, [this](bool loading) {
    if (loading)
      cancelCacheWarmup();
    else
      startCacheWarmup();
  });
  // A cleared or freshly reloading history: nothing of the run is wanted any more.
  connect(this, &ClipboardManager::clipboardItemsChanged, this, [this] {
    if (m_clipboardItems.isEmpty()) cancelCacheWarmup();
    queueDuplicateIndexRefresh();
  });
}

void ClipboardManager::startCacheWarmup() {
  if (!m_cacheWarmup) m_cacheWarmup = std::make_shared<CacheWarmup>(*this);
  m_cacheWarmup->start();
}

void ClipboardManager::cancelCacheWarmup() {
  if (m_cacheWarmup) m_cacheWarmup->stop();
}

void ClipboardManager::holdCacheWarmup(bool held) {
  if (!m_cacheWarmup) m_cacheWarmup = std::make_shared<CacheWarmup>(*this);
  m_cacheWarmup->setHeld(held);
}

bool ClipboardManager::isCacheWarmupRunning() const {
  return m_cacheWarmup && m_cacheWarmup->running;
}

bool ClipboardManager::isCacheWarmupWorkingOutKeys() const {
  return isCacheWarmupRunning() && m_cacheWarmup->keysFirst;
}

void ClipboardManager::queueDuplicateIndexRefresh() {
  if (m_duplicateIndexRefreshQueued || m_duplicateIndex.isCurrent(m_clipboardItemsGeneration))
    return;
  m_duplicateIndexRefreshQueued = true;
  QTimer::singleShot(0, this, [this] { continueDuplicateIndexRefresh(); });
}

void ClipboardManager::advanceDuplicateIndexRefresh() {
  if (m_isLoadingFromStorage || m_duplicateIndex.isCurrent(m_clipboardItemsGeneration)) return;
  if (!m_duplicateIndex.isRebuilding(m_clipboardItemsGeneration))
    m_duplicateIndex.beginRebuild(m_clipboardItems.size(), m_clipboardItemsGeneration);
  if (m_duplicateIndex.continueRebuild(m_clipboardItems, kDuplicateIndexPart)) return;
  queueDuplicateIndexRefresh();
}

void ClipboardManager::continueDuplicateIndexRefresh() {
  m_duplicateIndexRefreshQueued = false;
  if (m_isLoadingFromStorage || m_duplicateIndex.isCurrent(m_clipboardItemsGeneration)) return;
  // Built in parts between turns of the event loop: a long history would hold the main thread
  // for tens of milliseconds in one go. (A copy that comes meanwhile looks through the list.)
  // Until the warm-up has worked the comparison forms out, the main thread would work out those
  // of the texts it takes in: a rebuild begins only after that, unless copies began one.
  if (!m_duplicateIndex.isRebuilding(m_clipboardItemsGeneration)) {
    if (isCacheWarmupWorkingOutKeys()) return;
    m_duplicateIndex.beginRebuild(m_clipboardItems.size(), m_clipboardItemsGeneration);
  }
  if (m_duplicateIndex.continueRebuild(m_clipboardItems, kDuplicateIndexPart)) return;
  m_duplicateIndexRefreshQueued = true;
  QTimer::singleShot(0, this, [this] { continueDuplicateIndexRefresh(); });
}
