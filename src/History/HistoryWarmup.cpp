// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/HistoryWarmup.h"

#include <QSet>
#include <QStringList>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <functional>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Base/Clock.h"
#include "Base/FreedMemory.h"
#include "Categories/Category.h"
#include "Categories/CategoryManager.h"
#include "Diagnostics/DebugLog.h"
#include "History/ClipboardManager.h"
#include "History/HistoryCategories.h"
#include "History/HistorySearch.h"
#include "History/HistoryLoader.h"
#include "History/HistorySavePipeline.h"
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

}  // namespace

// What the worker and the main thread share for one run of the warm-up.
struct HistoryWarmup::Link {
  std::mutex mutex;
  // Where results are posted; null once the run was stopped.
  QObject* receiver = nullptr;
  std::atomic<bool> cancelled{false};
};

struct HistoryWarmup::Entry {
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
  std::optional<bool> looksLikeShortCode;
  std::optional<HistoryLoader::LongTextFacts> longText;
  std::optional<HistorySearchIndex::FoldedText> folded;
};

// The source applications and devices met by the warm-up's first walk over the history, each
// once, in the order of its first item. Neighbouring items mostly share one copy of a name: the
// copy just met is passed over without a look into the set.
struct HistoryWarmup::SourceNamesMet {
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

// The long texts of the chunk, read back from the store in one go.
void HistoryWarmup::workOutLongTexts(Chunk& chunk, const Link& link) {
  std::vector<QUuid> ids;
  for (const Entry& entry : chunk)
    if (entry.wantsLongText && entry.record) ids.push_back(entry.record->id);
  if (ids.empty()) return;
  const std::unique_ptr<StoreConnection> context =
      HistoryStore::shared().newReaderConnection(QStringLiteral("ClipboardManager.cacheWarmup"));
  // (Store closed: the items read their texts when first asked.)
  if (!context) return;
  const QHash<QUuid, QString> texts = HistoryLoader::readStoredTexts(ids, *context);
  for (Entry& entry : chunk) {
    if (link.cancelled.load(std::memory_order_relaxed)) return;
    if (!entry.wantsLongText || !entry.record) continue;
    const auto text = texts.constFind(entry.record->id);
    if (text == texts.constEnd()) continue;
    // (Their code markers wait for the collection window's first look at the Code type.)
    entry.longText = HistoryLoader::workOutLongText(*entry.record, *text, false);
    entry.looksLikeCode = entry.longText->looksLikeCode;
  }
}

void HistoryWarmup::workOut(Chunk& chunk, const Link& link) {
  workOutLongTexts(chunk, link);
  for (Entry& entry : chunk) {
    if (link.cancelled.load(std::memory_order_relaxed)) return;
    if (!entry.record) continue;
    if (entry.wantsFold) entry.folded = HistorySearchIndex::foldedText(*entry.record);
    const std::optional<QString> text = entry.record->text();
    if (text) {
      if (entry.wantsKey) entry.key = ClipboardItem::comparisonKeyOf(*text);
      if (entry.wantsCodeTest) {
        entry.looksLikeCode = Category::looksLikeCode(*text);
        entry.looksLikeShortCode =
            *entry.looksLikeCode && HistorySearch::isShortEnoughForCodeTest(*text);
      }
    }
    entry.record.reset();
  }
}

bool HistoryWarmup::wantsWarmup(const ClipboardItem& item, const HistorySearchIndex& index,
                                bool smartCategories, bool& key, bool& category, bool& codeTest,
                                bool& longText, bool& fold) {
  const bool hasText = item.hasText();
  key = hasText && !item.hasComparisonKey();
  category = smartCategories && !item._cachedSmartCategorySummaryRaw;
  // The code test is what costs; the other kinds are told apart on the main thread. A text kept
  // in the store is read back for it, and for its folded search text.
  codeTest = category && hasText && !item.cachedHexString() && !item.cachedIsSingleURL() &&
             !item.looksLikeCode();
  longText = HistoryLoader::awaitsLongTextFacts(item, index);
  // (A concealed item never matches a text: nothing of it is folded.)
  fold = !item.isContentInStore() && !item.isConcealed() && index.needsFoldedText(item);
  return key || category || longText || fold;
}

HistoryWarmup::HistoryWarmup(ClipboardManager& manager)
    : m_manager(manager), m_namesMet(std::make_unique<SourceNamesMet>()) {}

HistoryWarmup::~HistoryWarmup() { cancel(); }

void HistoryWarmup::followHistory() {
  QObject::connect(&m_manager, &ClipboardManager::isLoadingFromStorageChanged, &m_manager,
                   [this](bool loading) {
                     if (loading)
                       cancel();
                     else
                       start();
                   });
  // A cleared or freshly reloading history: nothing of the run is wanted any more.
  QObject::connect(&m_manager, &ClipboardManager::clipboardItemsChanged, &m_manager, [this] {
    if (m_manager.clipboardItems().isEmpty()) cancel();
    m_manager.queueDuplicateIndexRefresh();
  });
}

void HistoryWarmup::start() {
  cancel();
  m_running = true;
  m_keysFirst = true;
  m_cursor = 0;
  *m_namesMet = SourceNamesMet{};
  m_namesGeneration = m_manager.clipboardItemsGeneration();
  m_keysAdopted = 0;
  m_categoriesRemembered = 0;
  m_codeTestsRun = 0;
  m_codeTestsToKeep.clear();
  m_receiver = std::make_unique<QObject>();
  m_link = std::make_shared<Link>();
  m_link->receiver = m_receiver.get();
  m_clock.start();
  reserveFoldedTexts();
  sendNext();
  finishIfDone();
}

// Detaches the worker of the current run: its results are dropped from now on.
void HistoryWarmup::cancel() {
  if (m_link) {
    std::lock_guard<std::mutex> lock(m_link->mutex);
    m_link->cancelled = true;
    m_link->receiver = nullptr;
  }
  m_link.reset();
  // Results already posted to the receiver go with it.
  m_receiver.reset();
  m_pending.clear();
  m_applyPosition = 0;
  m_chunkOut = false;
  m_running = false;
  m_keysFirst = false;
}

void HistoryWarmup::reserveFoldedTexts() {
  HistorySearchIndex& index = m_manager.search().index();
  const bool aside = index.keepsStoredTextsAside();
  qsizetype bytes = 0;
  for (const ClipboardItemPtr& item : std::as_const(m_manager.clipboardItems())) {
    if (item->isConcealed()) continue;
    if (item->isContentInStore()) {
      if (!aside && HistoryLoader::awaitsLongTextFacts(*item, index))
        bytes += item->contentLength() + 64;
    } else if (item->hasText() && index.needsFoldedText(*item)) {
      bytes += item->contentLength() + 64;
    }
  }
  if (bytes > 0) index.reserveNarrowBytes(bytes);
}

void HistoryWarmup::sendNext() {
  auto chunk = std::make_shared<Chunk>();
  const size_t chunkSize = m_keysFirst ? kKeysChunkSize : kChunkSize;
  chunk->reserve(chunkSize);
  const bool smart = m_manager.categoryManager().enableSmartCategories();
  const HistorySearchIndex& index = m_manager.search().index();
  const ClipboardItemList& items = m_manager.clipboardItems();
  while (chunk->size() < chunkSize && m_cursor < items.size()) {
    const ClipboardItemPtr& item = items[m_cursor++];
    if (m_keysFirst) {
      m_namesMet->apps.meet(item->sourceAppBundleIdentifier());
      m_namesMet->devices.meet(item->sourceDevice());
    }
    bool key = false, category = false, codeTest = false, longText = false, fold = false;
    if (!wantsWarmup(*item, index, smart, key, category, codeTest, longText, fold)) continue;
    if (m_keysFirst) {
      if (!key) continue;
      category = codeTest = longText = fold = false;
    }
    Entry entry;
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
  m_chunkOut = true;
  std::shared_ptr<Link> shared = m_link;
  // The first pass at the usual priority: until it ends copies look through the whole list.
  QThreadPool& pool = m_keysFirst ? *QThreadPool::globalInstance() : warmupPool();
  pool.start([this, shared, chunk] {
    workOut(*chunk, *shared);
    std::lock_guard<std::mutex> lock(shared->mutex);
    if (!shared->receiver) return;
    // Delivered only while the receiver lives, and it goes before the manager does.
    QMetaObject::invokeMethod(
        shared->receiver, [this, chunk] { received(chunk); }, Qt::QueuedConnection);
  });
}

void HistoryWarmup::received(const std::shared_ptr<Chunk>& chunk) {
  m_chunkOut = false;
  m_pending.push_back(chunk);
  // The worker goes on with the next stretch while this one is handed over.
  sendNext();
  if (m_pending.size() == 1) applyStep();
}

void HistoryWarmup::hold(bool held) {
  if (m_held == held) return;
  m_held = held;
  if (m_held || !m_running) return;
  if (m_pending.empty())
    finishIfDone();
  else
    QTimer::singleShot(0, m_receiver.get(), [this] { applyStep(); });
}

void HistoryWarmup::applyStep() {
  if (m_held) return;
  QElapsedTimer budget;
  budget.start();
  CategoryManager& categories = m_manager.categoryManager();
  const bool smart = categories.enableSmartCategories();
  while (!m_pending.empty()) {
    Chunk& chunk = *m_pending.front();
    while (m_applyPosition < chunk.size()) {
      Entry& entry = chunk[m_applyPosition++];
      apply(entry, categories, smart);
      if ((m_applyPosition & 63) == 0 && budget.nsecsElapsed() > kStepBudgetNs) break;
    }
    if (m_applyPosition < chunk.size()) break;
    m_pending.pop_front();
    m_applyPosition = 0;
    if (budget.nsecsElapsed() > kStepBudgetNs) break;
  }
  if (!m_pending.empty()) {
    QTimer::singleShot(0, m_receiver.get(), [this] { applyStep(); });
    return;
  }
  finishIfDone();
}

void HistoryWarmup::apply(Entry& entry, CategoryManager& categories, bool smart) {
  const ClipboardItemPtr item = entry.item.lock();
  // Changed since: what was worked out belongs to another record; the item works its own out.
  if (!item || item->revision() != entry.revision) return;
  if (entry.key && item->adoptComparisonKey(entry.revision, std::move(*entry.key))) ++m_keysAdopted;
  // A code test run now (not known from the item's row): the item keeps it, and so does its row.
  const bool codeTested = (entry.wantsCodeTest && entry.looksLikeCode) ||
                          (entry.longText && entry.longText->codeTested);
  if (entry.longText)
    m_manager.loader().adoptLongTextFacts(*item, entry.revision, std::move(*entry.longText));
  else if (entry.wantsCodeTest && entry.looksLikeCode && !item->looksLikeCode())
    item->setLooksLikeCode(entry.looksLikeCode, entry.looksLikeShortCode);
  if (codeTested) {
    ++m_codeTestsRun;
    if (!item->isConcealed() && item->looksLikeCode())
      m_codeTestsToKeep.push_back({item->id(), item->fields().codeTests});
  }
  if (entry.folded) m_manager.search().index().adoptFoldedText(*item, *entry.folded);
  // (Smart categories turned on meanwhile: the items taken before that detect on first use.)
  if (entry.wantsCategory && smart && !item->_cachedSmartCategorySummaryRaw) {
    categories.rememberSmartCategory(
        *item, entry.looksLikeCode ? entry.looksLikeCode : item->looksLikeCode());
    ++m_categoriesRemembered;
  }
}

void HistoryWarmup::finishIfDone() {
  if (!m_running || m_held || m_chunkOut || !m_pending.empty() ||
      m_cursor < m_manager.clipboardItems().size())
    return;
  if (m_keysFirst) {
    // Every text has its comparison form: the duplicate index can be built now, and copies
    // look up their earlier copies in it while the rest of the warm-up goes on.
    m_keysFirst = false;
    m_cursor = 0;
    // The search field's suggestions name the history's source applications and devices: the
    // walk just done met them all, unless the history changed meanwhile (the first letter
    // typed would walk the whole history for them).
    m_manager.categories().adoptSourceNames(m_namesGeneration, std::move(m_namesMet->apps.names),
                                            std::move(m_namesMet->devices.names));
    *m_namesMet = SourceNamesMet{};
    m_manager.queueDuplicateIndexRefresh();
    sendNext();
    if (m_chunkOut) return;
  }
  m_running = false;
  // The code tests run go to the items' rows: the next start finds them there.
  m_manager.saves().keepCodeTests(std::exchange(m_codeTestsToKeep, {}));
  // The texts' comparison forms are all there now: the duplicate index takes them.
  m_manager.queueDuplicateIndexRefresh();
  // The search index's slots of items whose folded text came in meanwhile were replaced: their
  // room goes back now rather than at some later search, and the first search takes each
  // position's slot from the index instead of asking each item.
  m_manager.search().index().compact(m_manager.clipboardItems());
  // Every text is folded: the first search has nothing to prepare (and need not look at each
  // item for it); one changed meanwhile is folded by the search as it meets it.
  m_manager.loader().noteTextsFolded();
  // The start-up's work on the history is done: the store's own upkeep after its load (the
  // pruning of its change history) follows now instead of a while later, in a quiet session.
  HistoryStore::shared().startUpWorkEnded();
  emit m_manager.warmUpFinished();
  // The load and the warm-up freed much more than they keep (rows, texts read back, folded
  // copies): the allocator keeps such room resident until told to give it back. Once now, and
  // once more a moment later, when the warm-up's own lists and the duplicate index's rebuild
  // have let go of theirs.
#if defined(__GLIBC__)
  warmupPool().start([] { malloc_trim(0); });
#endif
  Clock::shared().callAfter(kReleaseAfterWarmupMs, &m_manager,
                            [] { FreedMemory::releaseInBackground(); });
  const qint64 ms = m_clock.elapsed();
  const qsizetype keys = m_keysAdopted, smart = m_categoriesRemembered, codeTests = m_codeTestsRun;
  const HistorySearchIndex& index = m_manager.search().index();
  const double inMemory = double(index.bufferedBytes()) / 1e6;
  const double aside = double(index.asideBytes()) / 1e6;
  const qsizetype slotCount = index.slotCount();
  Log::debug(LogType::startup, [=] {
    const auto [itemBlocks, itemChunks] = ClipboardItem::itemBlockCounts();
    return QStringLiteral("[WARMUP] Item caches ready in ") + QString::number(ms) +
           QStringLiteral(" ms (") + QString::number(keys) + QStringLiteral(" text keys, ") +
           QString::number(smart) + QStringLiteral(" smart categories, ") +
           QString::number(codeTests) + QStringLiteral(" code tests; folded search texts ") +
           QString::number(inMemory, 'f', 1) + QStringLiteral(" MB in memory, ") +
           QString::number(aside, 'f', 1) + QStringLiteral(" MB in a file, ") +
           QString::number(slotCount) + QStringLiteral(" slots; ") + QString::number(itemBlocks) +
           QStringLiteral(" items in ") + QString::number(itemChunks) +
           QStringLiteral(" chunks of their own)");
  });
}
