// SPDX-License-Identifier: GPL-3.0-or-later
// The history's loading from the store: at start-up (on the main thread, or on a thread of its own
// as below), the reloads, and the long texts that stay in the store.
//
// The start-up load on a thread of its own: the stored rows are read and made into items off the
// main thread and handed to the history in a few large steps, the newest first, while copies are
// taken and saved as at any other time. The copies made meanwhile are merged with the stored
// items as those arrive: a stored item with the same content takes the copy's place (and date),
// as a repeated copy does once the history is loaded.

#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QThreadPool>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>
#include <algorithm>
#include <thread>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/FreedMemory.h"
#include "Base/ParallelChunks.h"
#include "Base/SqliteDatabase.h"
#include "Base/UserDefaults.h"
#include "Categories/Category.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/LogText.h"
#include "History/ClipboardManager.h"
#include "History/HistorySearch.h"
#include "History/HistoryErase.h"
#include "History/HistoryEditing.h"
#include "History/HistoryCategories.h"
#include "History/ClipboardManagerPipeline.h"
#include "History/HistoryLoader.h"
#include "History/HistoryMaintenance.h"
#include "History/HistorySamples.h"
#include "History/HistorySavePipeline.h"
#include "History/HistorySync.h"
#include "History/HistoryTrim.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/HistoryStore.h"
#include "Store/StoreConnection.h"
#include "Store/StoredValueCoding.h"

using DebugLog::idText;
using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

namespace {

// Rows read and made into items per turn of the start-up load: few enough that a turn's rows and
// whole texts stay a few megabytes, enough to keep the conversion threads busy.
constexpr size_t kLoadTurnRows = 4096;

QString rowPreview(const ClipboardItem& item) {
  // Concealed text (passwords) never reaches the log, not even its start.
  if (item.isConcealed() && item.content())
    return QStringLiteral("<concealed, ") + QString::number(item.content()->size()) +
           QStringLiteral(" characters>");
  if (item.content()) return item.content()->left(30);
  if (item.filename()) return *item.filename();
  return QStringLiteral("unknown");
}

// Rows read from the store per turn; the first turn of the unpinned items is handed over alone
// (the first screenful), later ones in steps that double.
constexpr size_t kReadTurnRows = 4096;
// The pinned section is read in shorter turns: its first one is the list's first screenful, handed
// over alone as soon as it is built (a turn of 4,096 rows took a third of a second and more on a
// busy machine, beside the threads reading the unpinned rows).
constexpr size_t kPinnedTurnRows = 256;
// At most this many threads read a section at once; half as many for a history below
// kManyRows, which is read while the launch still runs on the main thread: more threads then
// hold the launch up on the heap's and the address space's locks more than they gain.
constexpr size_t kMostReadingThreads = 8;
constexpr qint64 kManyRows = 40000;
// The unpinned section is read by several threads once it has more than kFirstStretchRows rows:
// one more thread for every kLeastStretchRows beyond. A thread reads about a thousand rows in a
// few milliseconds: even a history of a few thousand items is spread over the cores.
constexpr qint64 kFirstStretchRows = 1024;
constexpr qint64 kLeastStretchRows = 1024;
// It is then read in stretches of about this many rows, at most kMostStretchesPerThread for each
// thread, taken in turn by whichever thread is free: the long texts lie where they lie, and
// stretches of even row counts take very different times.
constexpr qint64 kSharedStretchRows = 512;
constexpr qint64 kMostStretchesPerThread = 8;
// The room each reading thread makes in its heap first: about what a few thousand rows of the
// usual mix take as items.
constexpr size_t kReaderHeapRoom = size_t(8) << 20;
// How long the history made by the launch waits for a read begun ahead to finish before it
// goes on without it: a read of a few thousand rows, nearly done by then, is taken whole at
// once, not after the rest of the launch (the status item, the windows) has run.
constexpr auto kReadAheadFinishWait = std::chrono::milliseconds(25);

// Each row holds its own copy of its application's icon; the items share one per icon.
class SharedAppIcons {
 public:
  void share(StoredClipboardItem& row) {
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

struct HistoryLoader::LoadedRows {
  const BackgroundLoad* load = nullptr;
  bool pinned = false;
  std::vector<ClipboardItemPtr> items;
  // Those of the items that keep values of their own on the heap (found by the reader, which
  // has just made them): the only ones takeLoadedRows needs to look at to copy them.
  std::vector<ClipboardItem*> itemsWithValues;
  // Set on the section's last hand-over: whether it was read whole, the rows it found, and
  // whether concealed rows wait for the key of concealed content.
  bool sectionEnd = false;
  bool read = true;
  size_t found = 0;
  bool concealedWaitForKey = false;
  // The source applications of the items (gathered on the reading threads).
  QSet<QString> sourceApps;
  // Whether none of these rows has the identifier of another row handed over so far (this one
  // included); on the unpinned section's last hand-over, whether no two rows of the whole load
  // (both sections) have one.
  bool idsUnique = false;
};

struct HistoryLoader::BackgroundLoad {
  std::atomic<bool> stopped{false};
  std::thread reader;
  // A load begun ahead of the history (readStoredHistoryAhead): the store file it reads, and a
  // connection to it held open meanwhile (see HistoryStore::openAsItIs). Its reader first
  // looks whether the file opens as it is, and reads nothing when it does not.
  dev_t device = 0;
  ino_t inode = 0;
  std::unique_ptr<SqliteDatabase> store;
  enum class Verdict { pending, readable, refused };
  void settle(Verdict verdict) {
    {
      std::lock_guard<std::mutex> lock(verdictMutex);
      m_verdict = verdict;
    }
    verdictSettled.notify_all();
  }
  // Waits (briefly: the look takes a few milliseconds) for the reader's verdict.
  Verdict verdict() {
    std::unique_lock<std::mutex> lock(verdictMutex);
    verdictSettled.wait_for(lock, std::chrono::seconds(2),
                            [this] { return m_verdict != Verdict::pending; });
    return m_verdict;
  }

  // Set once the reader has handed over all it read (or stopped).
  void readerDone() {
    {
      std::lock_guard<std::mutex> lock(doneMutex);
      m_readerDone = true;
    }
    readerFinished.notify_all();
  }
  void waitForReader(std::chrono::milliseconds bound) {
    std::unique_lock<std::mutex> lock(doneMutex);
    readerFinished.wait_for(lock, bound, [this] { return m_readerDone; });
  }

  // The reader's hand-overs go to the manager that took the load; until one has, they wait.
  void hand(std::shared_ptr<LoadedRows> rows) {
    std::lock_guard<std::mutex> lock(handOver);
    if (receiver)
      post(receiver, std::move(rows));
    else
      waiting.push_back(std::move(rows));
  }
  // From now on the hand-overs go to `manager`; returns those made before, for it to take.
  std::vector<std::shared_ptr<LoadedRows>> handTo(ClipboardManager* manager) {
    std::lock_guard<std::mutex> lock(handOver);
    receiver = manager;
    return std::exchange(waiting, {});
  }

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
  // The answers of those clears, each given its own erase's result: held until the load is over
  // and no erase of the rows they took meanwhile runs, then given the worst of all.
  std::vector<std::function<void(HistoryErase::Result)>> clearAnswers;
  HistoryErase::Result clearOutcome = HistoryErase::Result::stored;
  int clearErasesRunning = 0;
  QSet<QUuid> copiedIds;
  // Copies not yet matched with a stored item, oldest first.
  ClipboardItemList copies;
  bool anyCopies = false;
  // The source applications of the items read and copied.
  QSet<QString> sourceApps;
  // Whether the history has held nothing but the load's hand-overs: it was empty at the first,
  // and its generation at each was the one the hand-over before left (no copy, no reload, no
  // other change came between).
  bool onlyHandedOver = true;
  bool tookAny = false;
  quint64 generationTaken = 0;
  bool pinnedRead = false;
  bool concealedWaitForKey = false;
  bool finished = false;
  // The values the items were read with, until the load is over (see takeLoadedRows).
  ClipboardItem::Record::FormerValues formerValues;

 private:
  static void post(ClipboardManager* manager, std::shared_ptr<LoadedRows> rows) {
    QMetaObject::invokeMethod(
        manager, [manager, rows = std::move(rows)] { manager->loader().takeLoadedRows(rows); },
        Qt::QueuedConnection);
  }
  std::mutex handOver;
  ClipboardManager* receiver = nullptr;
  std::vector<std::shared_ptr<LoadedRows>> waiting;
  std::mutex verdictMutex;
  std::condition_variable verdictSettled;
  std::mutex doneMutex;
  std::condition_variable readerFinished;
  bool m_readerDone = false;
  Verdict m_verdict = Verdict::readable;
  friend class HistoryLoader;

 public:
  // One read of the stored rows on the load's reader thread, in its steps.
  class RowsReader;
};

namespace {

std::optional<std::pair<dev_t, ino_t>> fileIdentity(const QString& path) {
  struct stat info {};
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 ||
      !S_ISREG(info.st_mode))
    return std::nullopt;
  return std::make_pair(info.st_dev, info.st_ino);
}

}  // namespace

HistoryLoader::HistoryLoader(ClipboardManager& manager) : m_manager(manager) {}

HistoryLoader::~HistoryLoader() { stopBackgroundLoad(); }

// The load begun ahead of the history, until a history takes it. Main thread.
std::shared_ptr<HistoryLoader::BackgroundLoad>& HistoryLoader::readAhead() {
  static std::shared_ptr<BackgroundLoad> load;
  return load;
}

void HistoryLoader::readStoredHistoryAhead(const QString& path) {
  if (readAhead()) return;
  const std::optional<std::pair<dev_t, ino_t>> identity = fileIdentity(path);
  if (!identity) return;
  ClipboardManager::installStoredContentReader();
  auto load = std::make_shared<BackgroundLoad>();
  load->m_verdict = BackgroundLoad::Verdict::pending;
  load->device = identity->first;
  load->inode = identity->second;
  Log::system(QStringLiteral("📥 [LOAD DEBUG] Reading the history on a thread of its own"));
  BackgroundLoad* raw = load.get();
  // The key of concealed content is asked for once the stack is made: concealed rows come once
  // the key is in.
  load->reader = std::thread(readStoredRows, raw, nullptr, path,
                             !ConcealedContentCipher::shared().hasKey());
  readAhead() = std::move(load);
}

void HistoryLoader::dropStoredHistoryReadAhead() {
  const std::shared_ptr<BackgroundLoad> load = std::exchange(readAhead(), nullptr);
  if (!load) return;
  load->stopped = true;
  if (load->reader.joinable()) load->reader.join();
}

void HistoryLoader::startBackgroundLoad() {
  ClipboardManager::installStoredContentReader();
  HistoryStore* stack = &HistoryStore::shared();
  // A load begun ahead is taken when it reads the very file the stack has opened (the launch
  // did not move or replace it meanwhile); otherwise it is dropped and the read starts here.
  if (const std::shared_ptr<BackgroundLoad>& ahead = readAhead()) {
    if (fileIdentity(stack->currentStoreURL().value_or(QString())) ==
            std::make_pair(ahead->device, ahead->inode) &&
        ahead->verdict() == BackgroundLoad::Verdict::readable) {
      const std::shared_ptr<BackgroundLoad> load = std::exchange(readAhead(), nullptr);
      m_backgroundLoad = load;
      // A read about to finish is waited for (briefly); what was read by then is taken at once.
      // When that is the whole history, the history is in before the launch goes on.
      load->waitForReader(kReadAheadFinishWait);
      for (const std::shared_ptr<LoadedRows>& rows : load->handTo(&m_manager)) takeLoadedRows(rows);
      return;
    }
    Log::system(QStringLiteral("📥 [LOAD DEBUG] The history read ahead is not the store's as it "
                               "opened: reading it again"));
    dropStoredHistoryReadAhead();
  }
  auto load = std::make_shared<BackgroundLoad>();
  load->handTo(&m_manager);  // (nothing read yet)
  m_backgroundLoad = load;
  Log::system(QStringLiteral("📥 [LOAD DEBUG] Reading the history on a thread of its own"));
  load->reader = std::thread(readStoredRows, load.get(), stack, QString(),
                             ConcealedContentCipher::shared().isKeyPending());
}

// The reader touches nothing of the manager: it hands what it made to the main thread, where
// the manager takes it (the manager stops and waits for the reader before it goes). It reads the
// store file at `path` (before any stack exists: `stack` is null then), or the one the stack has
// open when empty.
// The unpinned section, when long, is read in stretches of its dates: the newest on the load's
// own thread, the others by every reading thread, each taking the next stretch no thread has
// taken yet, so that a thread that drew stretches of long texts is helped, not waited for. The
// pinned section is read first on one of those threads. They are handed over in order: the
// pinned items (their first turn as soon as it is built), the newest stretch as it comes, then
// all the others at once.
class HistoryLoader::BackgroundLoad::RowsReader {
 public:
  RowsReader(BackgroundLoad* load, HistoryStore* stack, const QString& path,
             bool contentKeyPending)
      : m_load(load), m_stack(stack), m_path(path), m_contentKeyPending(contentKeyPending) {}

  // Reads both sections and hands all but the last hand-over on; returns that (null when the
  // load was stopped).
  std::shared_ptr<LoadedRows> run();

 private:
  // What one reading thread made of its rows: the pinned section, or a stretch of the
  // unpinned one.
  struct Read {
    bool pinned = false;
    ClipboardItemRowMapping::SectionStretch stretch;
    std::vector<ClipboardItemPtr> items;
    QSet<QString> sourceApps;
    size_t found = 0;
    bool concealedWait = false;
    bool read = false;
  };
  using Take = std::function<bool(std::vector<StoredClipboardItem>&)>;

  // A connection to the file read ahead of any stack, or to the one the stack has open.
  std::unique_ptr<StoreConnection> newReader() const;
  // Makes one turn of rows into items, appended to `read`; several threads at once each build
  // their own turns alone (`parallel` off).
  bool build(std::vector<StoredClipboardItem>& rows, StoreConnection* context, SharedAppIcons& icons,
             Read& read, bool parallel) const;
  static void fetch(StoreConnection* context, Read& read, const Take& take,
                    size_t turnRows = kReadTurnRows);
  // How many threads read, and the stretches of the unpinned section.
  void planStretches();
  // Reads the stretches after the newest, one at a time, until none is left.
  void readStretches(StoreConnection* own, SharedAppIcons& icons);
  // Notes which of the rows' items keep values of their own (LoadedRows::itemsWithValues), and
  // the identifiers of every row handed over, kept in order, each hand-over's merged in after
  // a look for repeats (LoadedRows::idsUnique): rows that repeat none are not looked up in the
  // history on the main thread, and a history whose rows all differ is not searched for
  // duplicates there. (Kept as their 128 bits: sorted as numbers they take a fraction of the
  // time QUuid's order does, and two are equal exactly when their bits are.)
  void noteHanded(LoadedRows& rows);
  // Hands what `read` holds so far over as one turn of its section (not the section's end).
  void handTurn(Read& read);
  // The pinned section's first turn is handed over as soon as it is built: the list's first
  // cards are the pinned ones, and a long pinned section read whole held them back. The rest of
  // the section follows at its end, before the first unpinned turn (see handPinned).
  bool takePinnedTurn(std::vector<StoredClipboardItem>& rows, StoreConnection* own,
                      SharedAppIcons& icons, bool parallel);
  // The reading threads, each with a connection of its own; the first reads the pinned section
  // before it takes stretches. With one thread, the pinned section is read here.
  void startReaders();
  void handPinned();
  // The newest stretch: its first turn alone, then in steps that double, once the pinned items
  // are handed over.
  void readNewestStretch(SharedAppIcons& icons);
  // Every other stretch, as the section's last hand-over (null when the load was stopped).
  std::shared_ptr<LoadedRows> gatherRest();

  BackgroundLoad* const m_load;
  HistoryStore* const m_stack;
  const QString m_path;
  const bool m_contentKeyPending;
  std::unique_ptr<StoreConnection> m_context;
  Read m_pinned;
  std::vector<Read> m_stretches = std::vector<Read>(1);
  size_t m_threads = 1;
  size_t m_helpers = 0;
  std::atomic<size_t> m_nextStretch{1};
  std::vector<unsigned __int128> m_handedIds;
  bool m_anyIdRepeated = false;
  std::mutex m_handedIdsMutex;
  bool m_pinnedTurnHanded = false;
  std::promise<void> m_pinnedRead;
  std::future<void> m_pinnedReadFuture = m_pinnedRead.get_future();
  std::vector<std::thread> m_readers;
  bool m_pinnedHanded = false;
};

std::shared_ptr<HistoryLoader::LoadedRows> HistoryLoader::BackgroundLoad::RowsReader::run() {
  m_pinned.pinned = true;
  m_context = newReader();
  if (!m_context)
    Log::system(QStringLiteral("❌ [LOAD] The store could not be opened for the load"));
  planStretches();
  startReaders();
  SharedAppIcons icons;
  readNewestStretch(icons);
  handPinned();
  readStretches(m_context.get(), icons);
  for (std::thread& reader : m_readers) reader.join();
  return gatherRest();
}

std::unique_ptr<StoreConnection> HistoryLoader::BackgroundLoad::RowsReader::newReader() const {
  const QString name = QStringLiteral("ClipboardManager.backgroundLoad");
  return m_path.isEmpty() ? m_stack->newReaderConnection(name)
                          : HistoryStore::newFileReaderConnection(name, m_path);
}

bool HistoryLoader::BackgroundLoad::RowsReader::build(std::vector<StoredClipboardItem>& rows,
                                                         StoreConnection* context,
                                                         SharedAppIcons& icons, Read& read,
                                                         bool parallel) const {
  if (m_load->stopped) return false;
  // Concealed rows read before the key of concealed content was in come once it is: as items
  // now they would have no content, and a write of one would empty its row.
  if (m_contentKeyPending && std::erase_if(rows, [](const StoredClipboardItem& row) {
                               return row.isConcealed && row.payloadUnreadable;
                             }) > 0)
    read.concealedWait = true;
  read.found += rows.size();
  if (rows.empty()) return true;
  for (StoredClipboardItem& row : rows) icons.share(row);
  std::vector<ClipboardItemPtr> built =
      ClipboardItemRowMapping::toClipboardItems(rows, context, parallel);
  rows.clear();
  // Their code tests and folded texts come after the load (see prepareItemsForPass).
  keepLongTextsInStoreForLater(built, parallel);
  for (const ClipboardItemPtr& item : built)
    if (const std::optional<QString>& app = item->sourceAppBundleIdentifier())
      read.sourceApps.insert(*app);
  std::move(built.begin(), built.end(), std::back_inserter(read.items));
  return true;
}

void HistoryLoader::BackgroundLoad::RowsReader::fetch(StoreConnection* context, Read& read,
                                                         const Take& take, size_t turnRows) {
  if (!context) return;
  QString error;
  read.read = ClipboardItemRowMapping::fetchSectionInTurns(*context, read.pinned, turnRows, take,
                                                           &error, read.stretch);
}

void HistoryLoader::BackgroundLoad::RowsReader::planStretches() {
  m_threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostReadingThreads);
  if (!m_context || m_threads <= 1) return;
  const qint64 rows = m_context->count<StoredClipboardItem>(StoreQuery::where(
      QStringLiteral("isPinned = ?"), {StoredValueCoding::fromBool(false)}));
  if (rows < kManyRows) m_threads = std::min(m_threads, kMostReadingThreads / 2);
  const qint64 rest = rows - kFirstStretchRows;
  m_helpers = size_t(std::clamp<qint64>(rest / kLeastStretchRows, 0, qint64(m_threads - 1)));
  if (m_helpers < 1) return;
  // Several stretches for each thread, of even numbers of rows.
  const qint64 count = std::clamp<qint64>(rows / kSharedStretchRows, qint64(m_helpers + 1),
                                          kMostStretchesPerThread * qint64(m_threads));
  std::vector<int> offsets;
  for (qint64 t = 1; t < count; ++t) offsets.push_back(int(rows * t / count));
  for (const QVariant& date : ClipboardItemRowMapping::sectionDatesAt(*m_context, false, offsets)) {
    m_stretches.back().stretch.after = date;
    m_stretches.emplace_back().stretch.atOrBefore = date;
  }
}

void HistoryLoader::BackgroundLoad::RowsReader::readStretches(StoreConnection* own,
                                                                 SharedAppIcons& icons) {
  if (!own) return;
  for (size_t s = m_nextStretch++; s < m_stretches.size() && !m_load->stopped;
       s = m_nextStretch++) {
    Read& read = m_stretches[s];
    fetch(own, read, [&](std::vector<StoredClipboardItem>& rows) {
      return build(rows, own, icons, read, false);
    });
  }
}

void HistoryLoader::BackgroundLoad::RowsReader::noteHanded(LoadedRows& rows) {
  static_assert(sizeof(QUuid) == sizeof(unsigned __int128));
  for (const ClipboardItemPtr& item : rows.items)
    if (item->holdsValues()) rows.itemsWithValues.push_back(item.get());
  std::lock_guard lock(m_handedIdsMutex);
  const auto before = qsizetype(m_handedIds.size());
  for (const ClipboardItemPtr& item : rows.items) {
    const QUuid id = item->id();
    unsigned __int128 bits;
    std::memcpy(&bits, &id, sizeof bits);
    m_handedIds.push_back(bits);
  }
  const auto middle = m_handedIds.begin() + before;
  std::sort(middle, m_handedIds.end());
  std::inplace_merge(m_handedIds.begin(), middle, m_handedIds.end());
  const bool repeats =
      std::adjacent_find(m_handedIds.begin(), m_handedIds.end()) != m_handedIds.end();
  m_anyIdRepeated |= repeats;
  rows.idsUnique = !repeats;
}

void HistoryLoader::BackgroundLoad::RowsReader::handTurn(Read& read) {
  auto turn = std::make_shared<LoadedRows>();
  turn->load = m_load;
  turn->pinned = read.pinned;
  turn->items = std::exchange(read.items, {});
  turn->sourceApps = std::exchange(read.sourceApps, {});
  noteHanded(*turn);
  m_load->hand(std::move(turn));
}

bool HistoryLoader::BackgroundLoad::RowsReader::takePinnedTurn(
    std::vector<StoredClipboardItem>& rows, StoreConnection* own, SharedAppIcons& icons,
    bool parallel) {
  if (!build(rows, own, icons, m_pinned, parallel)) return false;
  if (m_pinnedTurnHanded || m_pinned.items.empty()) return true;
  m_pinnedTurnHanded = true;
  handTurn(m_pinned);
  return true;
}

void HistoryLoader::BackgroundLoad::RowsReader::startReaders() {
  if (m_context && m_threads > 1) {
    for (size_t r = 0; r <= m_helpers; ++r)
      m_readers.emplace_back([this, readsPinned = r == 0] {
        FreedMemory::makeRoomInThreadHeap(kReaderHeapRoom);
        std::unique_ptr<StoreConnection> own = newReader();
        SharedAppIcons icons;
        if (readsPinned) {
          fetch(
              own.get(), m_pinned,
              [&](std::vector<StoredClipboardItem>& rows) {
                return takePinnedTurn(rows, own.get(), icons, false);
              },
              kPinnedTurnRows);
          m_pinnedRead.set_value();
        }
        readStretches(own.get(), icons);
      });
  }
  if (m_context && m_threads == 1) {
    SharedAppIcons icons;
    fetch(
        m_context.get(), m_pinned,
        [&](std::vector<StoredClipboardItem>& rows) {
          return takePinnedTurn(rows, m_context.get(), icons, true);
        },
        kPinnedTurnRows);
  }
}

void HistoryLoader::BackgroundLoad::RowsReader::handPinned() {
  if (m_pinnedHanded) return;
  m_pinnedHanded = true;
  if (!m_readers.empty()) m_pinnedReadFuture.wait();
  if (m_load->stopped) return;
  auto rows = std::make_shared<LoadedRows>();
  rows->load = m_load;
  rows->pinned = true;
  rows->items = std::move(m_pinned.items);
  rows->sectionEnd = true;
  rows->read = m_pinned.read;
  rows->found = m_pinned.found;
  rows->concealedWaitForKey = m_pinned.concealedWait;
  rows->sourceApps = std::move(m_pinned.sourceApps);
  noteHanded(*rows);
  m_load->hand(std::move(rows));
}

void HistoryLoader::BackgroundLoad::RowsReader::readNewestStretch(SharedAppIcons& icons) {
  Read& first = m_stretches.front();
  size_t handed = 0, threshold = kReadTurnRows;
  // The newest stretch's turns are built on the pool's threads only when no other thread reads:
  // beside the other readers, those threads only add to the contention for the heaps and the
  // address space (the launch's main thread too waits on it), and the turns end no sooner.
  const bool buildOnPool = m_stretches.size() == 1;
  fetch(m_context.get(), first, [&](std::vector<StoredClipboardItem>& rows) {
    if (!build(rows, m_context.get(), icons, first, buildOnPool)) return false;
    if (first.items.size() >= threshold) {
      handPinned();
      handed += first.items.size();
      threshold = std::max(kReadTurnRows, handed);
      handTurn(first);
    }
    return true;
  });
}

std::shared_ptr<HistoryLoader::LoadedRows>
HistoryLoader::BackgroundLoad::RowsReader::gatherRest() {
  auto rest = std::make_shared<LoadedRows>();
  rest->load = m_load;
  rest->sectionEnd = true;
  rest->read = true;
  for (Read& read : m_stretches) {
    rest->read &= read.read;
    rest->concealedWaitForKey |= read.concealedWait;
    rest->found += read.found;
    rest->sourceApps.unite(read.sourceApps);
    std::move(read.items.begin(), read.items.end(), std::back_inserter(rest->items));
    read.items.clear();
  }
  if (m_load->stopped) return nullptr;
  noteHanded(*rest);
  rest->idsUnique = !m_anyIdRepeated;
  return rest;
}

void HistoryLoader::readStoredRows(BackgroundLoad* raw, HistoryStore* stack,
                                      const QString& path, bool contentKeyPending) {
  struct Done {
    BackgroundLoad* load;
    ~Done() { load->readerDone(); }
  } done{raw};
  FreedMemory::makeRoomInThreadHeap(kReaderHeapRoom);
  // A store the stack will migrate or rewrite as it opens is read once it has.
  if (!path.isEmpty()) {
    raw->store = HistoryStore::openAsItIs(path);
    raw->settle(raw->store ? BackgroundLoad::Verdict::readable : BackgroundLoad::Verdict::refused);
    if (!raw->store) return;
  }
  // The last hand-over waits until the reading connections are closed and what the read used is
  // freed (the reader goes first): the main thread waits for this thread to end once it has
  // taken it.
  std::shared_ptr<LoadedRows> last;
  {
    BackgroundLoad::RowsReader reader(raw, stack, path, contentKeyPending);
    last = reader.run();
  }
  if (last && !raw->stopped) raw->hand(std::move(last));
}

namespace {
// The worse of two erase results: a refusal, then a wait for the store, then traces left.
HistoryErase::Result worse(HistoryErase::Result a, HistoryErase::Result b) {
  using Result = HistoryErase::Result;
  const auto rank = [](Result r) {
    switch (r) {
      case Result::kept: return 3;
      case Result::waiting: return 2;
      case Result::traces: return 1;
      case Result::stored: return 0;
    }
    return 0;
  };
  return rank(a) >= rank(b) ? a : b;
}
}  // namespace

void HistoryLoader::stopBackgroundLoad() {
  const std::shared_ptr<BackgroundLoad> load = std::exchange(m_backgroundLoad, nullptr);
  if (!load) return;
  load->stopped = true;
  if (load->reader.joinable()) load->reader.join();
  finishClearsOfStoppedLoad(load);
}

void HistoryLoader::finishClearsOfStoppedLoad(const std::shared_ptr<BackgroundLoad>& load) {
  if (load->finished || load->clears.empty()) return;
  // Nothing more comes of the load: the clears answer once their own erases have.
  load->finished = true;
  // The rows the load did not hand over stay in the store: those the clears would have taken
  // (by their own rules) go there now. What the history holds (kept by a clear, copied since,
  // put back by a refusal) is not among them.
  QSet<QUuid> listed = load->copiedIds;
  for (const ClipboardItemPtr& item : std::as_const(m_manager.clipboardItems())) listed.insert(item->id());
  QStringList rules;
  QVariantList arguments;
  for (const BackgroundLoad::Clear& clear : load->clears) {
    QStringList parts;
    if (!clear.includePinnedItems) {
      parts.append(QStringLiteral("isPinned = ?"));
      arguments.append(StoredValueCoding::fromBool(false));
    }
    if (clear.keepSince) {
      // (An item without a date counts as older than any.)
      parts.append(QStringLiteral("(date < ? OR date IS NULL)"));
      arguments.append(StoredValueCoding::fromDate(clear.keepSince));
    }
    rules.append(parts.isEmpty() ? QStringLiteral("1") : parts.join(QStringLiteral(" AND ")));
  }
  const StoreQuery request = StoreQuery::where(
      QLatin1Char('(') + rules.join(QStringLiteral(") OR (")) + QLatin1Char(')'), arguments);
  ++load->clearErasesRunning;
  m_manager.erase().eraseStoredRowsNow(
      [request, listed](StoreConnection& context) -> std::optional<QList<QUuid>> {
        QString error;
        QList<QUuid> ids = context.fetchClipboardItemIDs(request, &error);
        if (!error.isEmpty()) {
          Log::warning(LogType::store,
                       QStringLiteral("❌ [LOAD] The rows a clear took could not be read: ") +
                           LogText::redacted(error));
          return std::nullopt;
        }
        ids.removeIf([&](const QUuid& id) { return listed.contains(id); });
        return ids;
      },
      HistoryErase::Kind::clear,
      [load](HistoryErase::Result result) {
        load->clearOutcome = worse(load->clearOutcome, result);
        --load->clearErasesRunning;
      });
  answerClearsOnceDone(*load);
}

void HistoryLoader::noteCopyDuringLoad(const ClipboardItemPtr& item) {
  BackgroundLoad& load = *m_backgroundLoad;
  if (load.finished) return;
  load.copiedIds.insert(item->id());
  if (const std::optional<QString>& app = item->sourceAppBundleIdentifier())
    load.sourceApps.insert(*app);
  load.copies.append(item);
  load.anyCopies = true;
}


std::function<void(HistoryErase::Result)> HistoryLoader::noteClearDuringLoad(
    bool includePinnedItems, const std::optional<QDateTime>& keepSince,
    std::function<void(HistoryErase::Result)> done) {
  const std::shared_ptr<BackgroundLoad> load = m_backgroundLoad;
  if (!load || load->finished) return done;
  load->clears.push_back({includePinnedItems, keepSince});
  return [load, done = std::move(done)](HistoryErase::Result result) mutable {
    load->clearOutcome = worse(load->clearOutcome, result);
    load->clearAnswers.push_back(done ? std::move(done)
                                      : std::function<void(HistoryErase::Result)>());
    answerClearsOnceDone(*load);
  };
}

void HistoryLoader::answerClearsOnceDone(BackgroundLoad& load) {
  if (!load.finished || load.clearErasesRunning > 0 || load.clearAnswers.empty()) return;
  const auto answers = std::exchange(load.clearAnswers, {});
  for (const auto& answer : answers)
    if (answer) answer(load.clearOutcome);
}

void HistoryLoader::takeLoadedRows(const std::shared_ptr<LoadedRows>& rows) {
  const std::shared_ptr<BackgroundLoad> load = m_backgroundLoad;
  if (!load || load.get() != rows->load || load->finished) return;
  const QString word = rows->pinned ? QStringLiteral("pinned") : QStringLiteral("unpinned");

  ClipboardItemList added, cleared;
  added.reserve(qsizetype(rows->items.size()));
  bool merged = false;
  // A stored item with the content of a copy made meanwhile takes the copy's place and date.
  const auto mergeWithCopy = [&](const ClipboardItemPtr& stored) {
    for (qsizetype i = 0; i < load->copies.size(); ++i) {
      const ClipboardItemPtr copy = load->copies.at(i);
      if (!stored->hasSameContent(*copy)) continue;
      load->copies.removeAt(i);
      const int at = m_manager.indexOfItem(copy->id());
      if (at < 0) return false;  // the copy is gone already (deleted, trimmed)
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("🔄 [LOAD] A copy made during the load repeats the stored item ") +
               DebugLog::idText(stored->id()) + QStringLiteral(": the stored item takes its place");
      });
      stored->setDate(copy->date());
      m_manager.editClipboardItems([&](ClipboardItemList& items) { items[at] = stored; });
      m_manager.categories().removeItemsFromAllBoards({copy->id()});
      m_manager.categories().addItemToActiveBoard(stored->id());
      m_manager.erase().eraseItems({copy}, HistoryErase::Kind::replaced);
      m_manager.saves().saveItemsInBackground({stored});
      return true;
    }
    return false;
  };
  // Whether the history holds nothing but the earlier hand-overs: no copy came, nothing else
  // changed it since.
  if (load->anyCopies || (load->tookAny ? load->generationTaken != m_manager.clipboardItemsGeneration()
                                          : !m_manager.clipboardItems().isEmpty()))
    load->onlyHandedOver = false;
  const bool onlyHandedOver = load->onlyHandedOver;
  // Rows already in the history (a reload meanwhile read them too; a copy with a stored row's
  // identifier is the newer state of that row) are left out. (None can be when the history
  // holds only earlier hand-overs and the load's rows all differ.)
  QSet<QUuid> held;
  const bool lookedUp = !(onlyHandedOver && rows->idsUnique);
  if (lookedUp) {
    held.reserve(m_manager.clipboardItems().size());
    for (const ClipboardItemPtr& item : std::as_const(m_manager.clipboardItems())) held.insert(item->id());
  }
  // The items' values move out of the reader's heap (see ClipboardItem::copyValuesAnew). The
  // former ones are freed on another thread once the load is over: freed here, each would wait
  // for the heap the reader is still working in.
  ClipboardItem::copyValuesAnew(rows->itemsWithValues, load->formerValues);
  rows->itemsWithValues.clear();
  for (ClipboardItemPtr& item : rows->items) {
    if (held.contains(item->id()) || load->copiedIds.contains(item->id())) continue;
    if (std::any_of(load->clears.begin(), load->clears.end(),
                    [&](const BackgroundLoad::Clear& clear) { return clear.takes(*item); })) {
      cleared.append(std::move(item));
      continue;
    }
    if (!load->copies.isEmpty() && mergeWithCopy(item)) {
      merged = true;
      continue;
    }
    added.append(std::move(item));
  }
  rows->items.clear();
  load->sourceApps.unite(rows->sourceApps);
  // Rows a clear during the load would have taken, had they been read already: erased as that
  // clear's were; what the store keeps (it refused the clear too) comes back into the list.
  if (!cleared.isEmpty()) {
    ++load->clearErasesRunning;
    m_manager.trim().eraseCutOff(cleared, HistoryErase::Kind::clear,
                                 [load](HistoryErase::Result result) {
                                   load->clearOutcome = worse(load->clearOutcome, result);
                                   --load->clearErasesRunning;
                                   answerClearsOnceDone(*load);
                                 });
  }
  if (!added.isEmpty()) {
    // The items are their rows as read.
    m_manager.saves().noteItemsMatchStore(added);
    m_manager.setClipboardItems(m_manager.clipboardItems() + added, QStringLiteral("backgroundLoad.") + word);
  }
  if ((rows->pinned && !added.isEmpty()) || merged || !ClipboardManager::pinnedItemsToTop()) m_manager.applyPinnedOrdering();
  load->tookAny = true;
  load->generationTaken = m_manager.clipboardItemsGeneration();
  Log::debug(LogType::startup, [&] {
    return QStringLiteral("[LOAD] Took ") + QString::number(added.size()) + QLatin1Char(' ') +
           word + QStringLiteral(" items from the background load, history now ") +
           QString::number(m_manager.clipboardItems().size()) +
           (lookedUp ? QStringLiteral(" (each looked up in the history first)") : QString());
  });
  if (!rows->sectionEnd) return;

  Log::system((rows->pinned ? QStringLiteral("📌") : QStringLiteral("📥")) +
              QStringLiteral(" [LOAD DEBUG] Found %1 %2 items in the store")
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
  // (No two items can share an identifier when the history held only the load's rows and those
  // all differ.)
  if (!(onlyHandedOver && rows->idsUnique)) m_manager.sync().removeDuplicateItems();
  // (The sections came in the history's order: unchanged unless copies came meanwhile.)
  m_manager.applyPinnedOrderingIfChanged();
  // The copies were placed in a history that was not whole yet.
  if (load->anyCopies) m_manager.trimHistory();
  if (load->concealedWaitForKey) loadConcealedItemsOnceKeyArrives();
  finishLoadingStoredItems(load->pinnedRead, rows->read, &load->sourceApps);
  if (m_backgroundLoad == load) m_backgroundLoad.reset();
  answerClearsOnceDone(*load);
  // The connection held open to the file read ahead closes on a pool thread: closing it takes
  // a millisecond the launch has better use for. The items' former values go there too.
  struct Leftovers {
    std::unique_ptr<SqliteDatabase> store;
    ClipboardItem::Record::FormerValues formerValues;
  };
  auto leftovers = std::make_shared<Leftovers>(
      Leftovers{std::move(load->store), std::move(load->formerValues)});
  QThreadPool::globalInstance()->start([leftovers]() mutable { leftovers.reset(); });
}

// ---- loading ------------------------------------------------------------------------------------

void HistoryLoader::loadStoredItems() {
  Log::system(QStringLiteral("🚀 [STARTUP] Store loaded, loading clipboard items..."));
  if (m_manager.services().loadInBackground && !m_backgroundLoad) {
    startBackgroundLoad();
    return;
  }
  Log::debug(LogType::startup, [] {
    return QStringLiteral("[STARTUP DEBUG] 📋 Store ready, loading pinned items...");
  });
  const bool pinnedRead = loadPinnedItems();
  const bool unpinnedRead = loadUnpinnedItems();
  finishLoadingStoredItems(pinnedRead, unpinnedRead);
}

namespace {
// How long after the start-up load the memory its rows took is handed back.
constexpr int kReleaseAfterLoadMs = 1000;
}  // namespace

void HistoryLoader::finishLoadingStoredItems(bool pinnedRead, bool unpinnedRead,
                                                const QSet<QString>* sourceApps) {
  // Fetches return no rows on failure: only a history that was read says which items are gone.
  if (pinnedRead && unpinnedRead)
    m_manager.categories().pruneClipboardBoards();
  else
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral(
          "⚠️ [Clipboard Boards] History not read at start-up; boards left unpruned");
    });
  Log::system(QStringLiteral("🚀 [STARTUP] Finished loading - total items: %1")
                  .arg(m_manager.clipboardItems().size()));
  Log::debug(LogType::startup,
             [] { return QStringLiteral("[STARTUP DEBUG] 📋 Pinned items loaded"); });
  m_manager.search().updateDisplayItems(QString(), false);
  Log::debug(LogType::startup, [&] {
    return QStringLiteral("[STARTUP DEBUG] 📋 DisplayItems initialized with ") +
           QString::number(m_manager.displayItems().size()) + QStringLiteral(" items from ") +
           QString::number(m_manager.clipboardItems().size()) + QStringLiteral(" total");
  });
  m_manager.setIsLoadingFromStorage(false);
  Log::debug(LogType::startup,
             [] { return QStringLiteral("[STARTUP DEBUG] 📋 Storage loading complete"); });

  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.contains(QStringLiteral("-UITestAudioItem"))) HistorySamples::seedTestAudioItem(m_manager);
  if (arguments.contains(QStringLiteral("-UITestTextItem"))) HistorySamples::seedTestTextItem(m_manager);
  if (arguments.contains(QStringLiteral("-UITestMode"))) {
    Clock::shared().callAfter(500, &m_manager, [] {
      NotificationCenter::defaultCenter().post(QStringLiteral("ToggleClipboardHistoryWindow"));
    });
  }
  m_manager.scheduleIconRepair(QStringLiteral("startup"));
  m_manager.maintenance().prewarmIconCache(sourceApps);
  // The rows read for the load are gone; their pages go back to the system. Not at once: the
  // release holds each heap's lock while it walks that heap, and the launch, still allocating
  // on the main thread (its windows, a first frame), waited several milliseconds for it. The
  // pages the main thread's connection cached for the load (up to its cache's 2 MB) go first:
  // it may not read again for the rest of the session.
  Clock::shared().callAfter(kReleaseAfterLoadMs, &m_manager, [] {
    if (SqliteDatabase* db = HistoryStore::shared().mainConnection().database())
      db->releaseCachedPages();
    FreedMemory::releaseInBackground();
  });
}

void HistoryLoader::loadClipboardItems(bool forceFresh) {
  if (m_manager.editing().isDeletingItems()) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("🔄 [LOAD] Skipping full reload during local deletion");
    });
    return;
  }
  if (forceFresh && m_manager.isClearingHistory()) {
    // Loading is held off until the clear has settled: emptying the list now would leave the
    // history empty (pinned and kept items included) until some later reload.
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("🔄 [LOAD] Deferring full reload until the clear has settled");
    });
    m_manager.trim().reloadOnceSettled();
    return;
  }
  if (forceFresh) {
    m_manager.setClipboardItems({}, QStringLiteral("loadClipboardItems.forceFresh.clear"));
    m_manager.syncState().forgetLastReload();
    loadPinnedItems();
    loadUnpinnedItems();
    if (UserDefaults::standard().isCloudSyncEnabled()) m_manager.sync().synchronizeWithStore();
  } else {
    loadPinnedItems();
    loadUnpinnedItems();
  }
  Dispatch::mainAsync(&m_manager, [this] { emit m_manager.objectWillChange(); });
}

void HistoryLoader::refreshFromStorage() {
  if (m_manager.editing().isDeletingItems()) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("🔄 [LOAD] Skipping non-destructive refresh during local deletion");
    });
    return;
  }
  loadPinnedItems();
  loadUnpinnedItems();
  if (UserDefaults::standard().isCloudSyncEnabled()) m_manager.sync().synchronizeWithStore();
  Dispatch::mainAsync(&m_manager, [this] { emit m_manager.objectWillChange(); });
}

bool HistoryLoader::loadPinnedItems() {
  if (m_manager.isClearingHistory()) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("📌 [LOAD] Skipping loadPinnedItems during clear operation");
    });
    return false;
  }
  const bool read = loadPinnedItemsFromStore();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("📂 [LOAD] After store pinned load - total: ") +
           QString::number(m_manager.clipboardItems().size());
  });
  return read;
}

bool HistoryLoader::loadUnpinnedItems() {
  if (m_manager.isClearingHistory()) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("📥 [LOAD] Skipping loadUnpinnedItems during clear operation");
    });
    return false;
  }
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("📥 [LOAD] === LOADING UNPINNED ITEMS FROM CORE DATA ===");
  });
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("📥 [LOAD] Starting loadUnpinnedItems - current count: ") +
           QString::number(m_manager.clipboardItems().size());
  });
  const bool read = loadUnpinnedItemsFromStore();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("📂 [LOAD] After store unpinned load - total: ") +
           QString::number(m_manager.clipboardItems().size());
  });
  const qsizetype before = m_manager.clipboardItems().size();
  m_manager.sync().removeDuplicateItems();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("📂 [LOAD] After deduplication: ") + QString::number(before) +
           QStringLiteral(" → ") + QString::number(m_manager.clipboardItems().size()) +
           QStringLiteral(" items");
  });
  m_manager.applyPinnedOrdering();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("📂 [LOAD] After sorting - final count: ") +
           QString::number(m_manager.clipboardItems().size());
  });
  return read;
}

bool HistoryLoader::loadPinnedItemsFromStore() { return loadSection(true); }

bool HistoryLoader::loadUnpinnedItemsFromStore() {
  if (m_manager.isClearingHistory()) {
    Log::system(QStringLiteral(
        "📥 [LOAD DEBUG] Skipping loadUnpinnedItemsFromStore during clear operation"));
    return false;
  }
  return loadSection(false);
}

// One section of the store, appended in one assignment. Rows whose identifier is already in the
// history are skipped. The rows are read and made into items a turn at a time, so that the
// section is never held as rows (with every text whole) all at once.
bool HistoryLoader::loadSection(bool pinned) {
  HistoryStore& stack = HistoryStore::shared();
  StoreConnection& context = stack.mainConnection();
  const QString icon = pinned ? QStringLiteral("📌") : QStringLiteral("📥");
  const QString tag = pinned ? QStringLiteral("PINNED") : QStringLiteral("UNPINNED");
  const QString word = pinned ? QStringLiteral("pinned") : QStringLiteral("unpinned");
  Log::system(icon + QStringLiteral(" [LOAD DEBUG] Loading ") + word +
              QStringLiteral(" items from the store..."));
  Log::system(QStringLiteral("🔍 [LOAD DEBUG %1] Store context: %2").arg(tag, context.name()));
  Log::system(QStringLiteral("🔍 [LOAD DEBUG %1] Stores: %2")
                  .arg(tag)
                  .arg(stack.isStoreLoaded() ? 1 : 0));
  const bool contentKeyPending = ConcealedContentCipher::shared().isKeyPending();

  QSet<QUuid> known;
  known.reserve(m_manager.clipboardItems().size());
  for (const ClipboardItemPtr& item : std::as_const(m_manager.clipboardItems())) known.insert(item->id());
  ClipboardItemList added;
  int duplicates = 0;
  size_t found = 0;
  bool concealedWaitForKey = false;
  // Each row holds its own copy of its application's icon; the items share one per icon (and
  // with the items of the history already).
  QHash<QString, QList<QByteArray>> iconsByApp;
  const auto sharedIcon = [&](const QString& app, const QByteArray& icon) -> const QByteArray* {
    QList<QByteArray>& icons = iconsByApp[app];
    for (const QByteArray& seen : icons)
      if (seen.constData() == icon.constData() || seen == icon) return &seen;
    // An application whose icon changed now and then; a few versions are enough.
    if (icons.size() < 4) icons.append(icon);
    return nullptr;
  };
  for (const ClipboardItemPtr& item : std::as_const(m_manager.clipboardItems()))
    if (item->sourceAppIconData() && item->sourceAppBundleIdentifier())
      sharedIcon(*item->sourceAppBundleIdentifier(), *item->sourceAppIconData());
  const auto shareIcon = [&](StoredClipboardItem& row) {
    if (!row.sourceAppIconData || !row.sourceApp) return;
    if (const QByteArray* icon = sharedIcon(*row.sourceApp, *row.sourceAppIconData))
      row.sourceAppIconData = *icon;
  };
  const auto takeTurn = [&](std::vector<StoredClipboardItem>& rows) {
    // Concealed rows read before the key of concealed content was in come once it is: as items
    // now they would have no content, and a write of one would empty its row.
    if (contentKeyPending && std::erase_if(rows, [](const StoredClipboardItem& row) {
                               return row.isConcealed && row.payloadUnreadable;
                             }) > 0)
      concealedWaitForKey = true;
    found += rows.size();
    if (rows.empty()) return true;
    for (StoredClipboardItem& row : rows) shareIcon(row);
    std::vector<ClipboardItemPtr> built = ClipboardItemRowMapping::toClipboardItems(rows, &context);
    rows.clear();
    keepLongTextsInStore(built);
    for (ClipboardItemPtr& item : built) {
      if (known.contains(item->id())) {
        ++duplicates;
        Log::debug(LogType::clipboard, [&] {
          ClipboardItemPtr existing;
          const int index = m_manager.indexOfItem(item->id());
          if (index >= 0) existing = m_manager.clipboardItems().at(index);
          for (const ClipboardItemPtr& candidate : added)
            if (!existing && candidate->id() == item->id()) existing = candidate;
          return QStringLiteral("⚠️ [LOAD] Skipping duplicate ") + word +
                 QStringLiteral(" item from the store: id=") + idText(item->id()) +
                 QStringLiteral(", content=") + rowPreview(*item) +
                 QStringLiteral("\n    Existing: date=") +
                 (existing ? existing->date().toString(Qt::ISODateWithMs) : QString()) +
                 QStringLiteral("\n    New: date=") + item->date().toString(Qt::ISODateWithMs);
        });
        continue;
      }
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("✅ [LOAD] Adding ") + word +
               QStringLiteral(" item from the store: id=") + idText(item->id()) +
               QStringLiteral(", content=") + rowPreview(*item);
      });
      known.insert(item->id());
      added.append(std::move(item));
    }
    return true;
  };
  QString error;
  if (!ClipboardItemRowMapping::fetchSectionInTurns(context, pinned, kLoadTurnRows, takeTurn,
                                                    &error))
    return false;
  if (concealedWaitForKey) loadConcealedItemsOnceKeyArrives();
  Log::system(icon + QStringLiteral(" [LOAD DEBUG] Found %1 %2 items in the store")
                         .arg(found)
                         .arg(word));
  if (found == 0) return true;
  if (!added.isEmpty()) m_manager.setClipboardItems(m_manager.clipboardItems() + added);
  Log::debug(LogType::clipboard, [&] {
    return icon + QStringLiteral(" [LOAD] Store ") + word + QStringLiteral(" summary: +") +
           QString::number(added.size()) + QStringLiteral(" added, ") +
           QString::number(duplicates) + QStringLiteral(" duplicates skipped");
  });
  if (pinned) m_manager.applyPinnedOrdering();
  return true;
}

void HistoryLoader::followReplacedStore(const QSet<QUuid>& readBefore,
                                           const QSet<QUuid>& unsaved) {
  HistoryStore& stack = m_manager.saves().stack();
  if (!stack.isStoreLoaded()) return;
  QString error;
  const std::vector<StoredClipboardItem> rows =
      ClipboardManagerStore::fetchAllRows(stack.mainConnection(), &error);
  if (!error.isEmpty()) {
    Log::system(QStringLiteral("❌ [LOAD] The new store could not be read: ") + error);
    return;
  }
  QSet<QUuid> stored;
  stored.reserve(qsizetype(rows.size()));
  for (const StoredClipboardItem& row : rows)
    if (row.id) stored.insert(*row.id);
  ClipboardItemList kept;
  kept.reserve(m_manager.clipboardItems().size());
  for (const ClipboardItemPtr& item : std::as_const(m_manager.clipboardItems())) {
    const QUuid id = item->id();
    if (!readBefore.contains(id) || stored.contains(id) || unsaved.contains(id)) kept.append(item);
  }
  const qsizetype gone = m_manager.clipboardItems().size() - kept.size();
  Log::system(QStringLiteral("💾 [LOAD] The store was replaced; %1 item(s) it no longer holds "
                             "left the history")
                  .arg(gone));
  if (gone > 0) m_manager.setClipboardItems(kept, QStringLiteral("followReplacedStore"));
  loadClipboardItems(false);
}
void HistoryLoader::keepLongTextsInStore(const std::vector<ClipboardItemPtr>& items) {
  ClipboardManager::installStoredContentReader();
  LongTextsInStore kept = foldLongTextsKeptInStore(items);
  adoptLongTextsKeptInStore(kept);
}

HistoryLoader::LongTextsInStore HistoryLoader::foldLongTextsKeptInStore(
    const std::vector<ClipboardItemPtr>& items) {
  LongTextsInStore kept;
  // Image bytes and rich texts are read from their rows when wanted.
  qsizetype bytesKept = 0;
  if (ClipboardItem::hasStoredBytesReader())
    for (const ClipboardItemPtr& item : items)
      if (item->keepBytesInStore()) ++bytesKept;
  if (bytesKept > 0)
    Log::debug(LogType::startup, [&] {
      return QStringLiteral("[LOAD] The bytes of ") + QString::number(bytesKept) +
             QStringLiteral(" items stay in the store");
    });
  std::vector<size_t> candidates;
  for (size_t i = 0; i < items.size(); ++i) {
    const ClipboardItem& item = *items[i];
    if (!item.isContentInStore() && item.contentLength() >= ClipboardItem::kContentInStoreFrom &&
        !item.isConcealed())
      candidates.push_back(i);
  }
  if (candidates.empty()) return kept;
  // Worked out from the whole text while the item still holds it; an item that declines to keep
  // its text in the store leaves its folded text empty (it folds on first search, as any other).
  std::vector<HistorySearchIndex::FoldedText> folded(candidates.size());
  constexpr size_t kChunk = 256;
  forEachChunkInParallel(candidates.size(), kChunk, 4, [&](size_t start, size_t end) {
    for (size_t k = start; k < end; ++k) {
      ClipboardItem& item = *items[candidates[k]];
      bool code = false, shortCode = false;
      HistorySearchIndex::FoldedText foldedText;
      {
        const QString& text = *item.content();
        code = Category::looksLikeCode(text);
        shortCode = code && HistorySearch::isShortEnoughForCodeTest(text);
        foldedText = HistorySearchIndex::foldedText(item.fields());
        foldedText.codeMarkers = Category::holdsCodeMarkers(text) ? 1 : 0;
      }
      if (!item.keepContentInStore()) continue;
      item.setLooksLikeCode(code, shortCode);
      folded[k] = std::move(foldedText);
    }
  });
  kept.reserve(candidates.size());
  for (size_t k = 0; k < candidates.size(); ++k)
    if (items[candidates[k]]->isContentInStore())
      kept.push_back({items[candidates[k]], std::move(folded[k])});
  return kept;
}

void HistoryLoader::keepLongTextsInStoreForLater(const std::vector<ClipboardItemPtr>& items,
                                                    bool parallel) {
  // Image bytes and rich texts are read from their rows when wanted, as the load on the main
  // thread leaves them (eight stored images of 100 MB were held whole for good).
  if (ClipboardItem::hasStoredBytesReader())
    for (const ClipboardItemPtr& item : items) item->keepBytesInStore();
  std::vector<ClipboardItem*> candidates;
  for (const ClipboardItemPtr& item : items)
    if (!item->isContentInStore() && item->contentLength() >= ClipboardItem::kContentInStoreFrom &&
        !item->isConcealed())
      candidates.push_back(item.get());
  if (candidates.empty()) return;
  constexpr size_t kChunk = 256;
  forEachChunkInParallel(candidates.size(), kChunk, parallel ? 4 : 1,
                         [&](size_t start, size_t end) {
                           for (size_t k = start; k < end; ++k) candidates[k]->keepContentInStore();
                         });
}

HistoryLoader::LongTextFacts HistoryLoader::workOutLongText(
    const ClipboardItem::Record& record, const QString& text, bool withCodeMarkers) {
  LongTextFacts facts;
  using Record = ClipboardItem::Record;
  if (record.codeTests & Record::kCodeTested) {
    facts.looksLikeCode = record.codeTests & Record::kLooksLikeCode;
    facts.looksLikeShortCode = record.codeTests & Record::kLooksLikeShortCode;
  } else {
    facts.looksLikeCode = Category::looksLikeCode(text);
    facts.looksLikeShortCode =
        facts.looksLikeCode && HistorySearch::isShortEnoughForCodeTest(text);
    facts.codeTested = true;
  }
  ClipboardItem::Record withText = record;
  withText.setHeldText(text);
  facts.folded = HistorySearchIndex::foldedText(withText);
  if (withCodeMarkers) facts.folded.codeMarkers = Category::holdsCodeMarkers(text) ? 1 : 0;
  return facts;
}

QHash<QUuid, QString> HistoryLoader::readStoredTexts(const std::vector<QUuid>& ids,
                                                        StoreConnection& context) {
  QHash<QUuid, QString> texts;
  texts.reserve(qsizetype(ids.size()));
  constexpr size_t kChunk = 500;
  const QStringList attributes{QStringLiteral("id"), QStringLiteral("content")};
  for (size_t start = 0; start < ids.size(); start += kChunk) {
    const size_t end = std::min(ids.size(), start + kChunk);
    QVariantList arguments;
    QString marks;
    for (size_t i = start; i < end; ++i) {
      if (!arguments.isEmpty()) marks += QLatin1Char(',');
      marks += QLatin1Char('?');
      arguments.append(StoredValueCoding::fromUuid(ids[i]));
    }
    QString error;
    const std::vector<QVariantMap> rows = context.fetchAttributes(
        QString::fromLatin1(StoredClipboardItem::entityName), attributes,
        StoreQuery::where(QStringLiteral("id IN (") + marks + QLatin1Char(')'), arguments),
        &error);
    if (!error.isEmpty()) {
      Log::debug(LogType::startup, [&] {
        return QStringLiteral("[LOAD] Long texts could not be read back: ") + error;
      });
      continue;
    }
    for (const QVariantMap& row : rows) {
      const std::optional<QUuid> id = StoredValueCoding::toUuid(row.value(attributes[0]));
      std::optional<QString> text = StoredValueCoding::toString(row.value(attributes[1]));
      if (id && text) texts.insert(*id, std::move(*text));
    }
  }
  return texts;
}

void HistoryLoader::adoptLongTextFacts(ClipboardItem& item, quint64 revision,
                                          LongTextFacts&& facts) {
  if (item.revision() != revision || !item.isContentInStore()) return;
  if (!item.looksLikeCode()) item.setLooksLikeCode(facts.looksLikeCode, facts.looksLikeShortCode);
  m_manager.search().index().adoptFoldedText(item, facts.folded);
}

void HistoryLoader::prepareItemsForPass(bool foldTexts, bool codeTests, bool codeMarkers) {
  const std::pair<quint64, quint64> now{ClipboardItem::latestRevision(),
                                        m_manager.clipboardItemsGeneration()};
  if (foldTexts && m_passPreparedForTexts == now) foldTexts = false;
  if (codeTests && m_passPreparedForCodeTests == now) codeTests = false;
  if (codeMarkers && m_passPreparedForCodeMarkers == now) codeMarkers = false;
  if (!foldTexts && !codeTests && !codeMarkers) return;
  HistorySearchIndex& index = m_manager.search().index();
  struct Work {
    ClipboardItem* item = nullptr;
    quint64 revision = 0;
    // Read in place: the main thread waits for the pass.
    const ClipboardItem::Record* record = nullptr;
    bool inStore = false;
    bool storedMarkers = false;
    bool fold = false;
    bool codeTested = false;  // a text held in memory
    std::optional<bool> codeMarkers;  // the same: its code markers (asked for: false)
    bool done = false;
    LongTextFacts facts;
  };
  std::vector<Work> works;
  for (const ClipboardItemPtr& item : std::as_const(m_manager.clipboardItems())) {
    if (item->isConcealed()) continue;  // never matches a text, counts under no code category
    const bool inStore = awaitsLongTextFacts(*item, index);
    const bool unfolded = foldTexts && index.needsFoldedText(*item);
    // A text held in memory that has not had its code test yet (no smart category remembered).
    const bool codeTest = codeTests && !inStore && !item->looksLikeCode() &&
                          !item->_cachedSmartCategorySummaryRaw && item->hasText();
    const bool markers = codeMarkers && item->hasText() && index.needsCodeMarkers(*item);
    if (!(inStore && codeTests) && !unfolded && !codeTest && !markers) continue;
    Work work;
    work.item = item.get();
    work.revision = item->revision();
    work.record = &item->fields();
    work.inStore = inStore;
    // A long text whose other facts are in: read back for its code markers alone.
    work.storedMarkers = markers && !inStore && item->isContentInStore();
    work.fold = unfolded;
    work.facts.looksLikeCode = codeTest;  // (what to do, until done)
    if (markers) work.codeMarkers = false;
    works.push_back(std::move(work));
  }
  if (!works.empty()) {
    std::atomic<bool> storeClosed{false};
    constexpr size_t kChunk = 128;
    ChunkCursor cursor(works.size(), kChunk);
    const auto run = [&] {
      std::unique_ptr<StoreConnection> context;
      for (size_t start = 0, end = 0; cursor.take(start, end);) {
        std::vector<QUuid> ids;
        for (size_t k = start; k < end; ++k) {
          Work& work = works[k];
          if (work.inStore || work.storedMarkers) {
            ids.push_back(work.record->id);
            continue;
          }
          if (work.facts.looksLikeCode) {
            const std::optional<QString> text = work.record->text();
            work.facts.looksLikeCode = text && Category::looksLikeCode(*text);
            work.facts.looksLikeShortCode =
                work.facts.looksLikeCode && HistorySearch::isShortEnoughForCodeTest(*text);
            work.codeTested = true;
          }
          if (work.fold) work.facts.folded = HistorySearchIndex::foldedText(*work.record);
          if (work.codeMarkers) {
            const std::optional<QString> text = work.record->text();
            work.codeMarkers = text && Category::holdsCodeMarkers(*text);
          }
          work.done = true;
        }
        if (ids.empty() || storeClosed) continue;
        if (!context) {
          context = HistoryStore::shared().newReaderConnection(
              QStringLiteral("ClipboardManager.prepareItemsForPass"));
          if (!context) {
            storeClosed = true;
            continue;
          }
        }
        const QHash<QUuid, QString> texts = readStoredTexts(ids, *context);
        for (size_t k = start; k < end; ++k) {
          Work& work = works[k];
          if (!work.inStore && !work.storedMarkers) continue;
          const auto text = texts.constFind(work.record->id);
          if (text == texts.constEnd()) continue;  // read by the pass itself, item by item
          if (work.storedMarkers)
            work.codeMarkers = Category::holdsCodeMarkers(*text);
          else
            work.facts = workOutLongText(*work.record, *text, work.codeMarkers.has_value());
          work.done = true;
        }
      }
    };
    runOnThreads(cursor.threadsFor(16), run);
    qsizetype narrowBytes = 0;
    const bool aside = index.keepsStoredTextsAside();
    for (const Work& work : works)
      if (work.done && !(work.inStore && aside)) narrowBytes += work.facts.folded.narrow.size();
    index.reserveNarrowBytes(narrowBytes);
    for (Work& work : works) {
      if (!work.done) continue;
      if (work.inStore) {
        const qint8 markers = work.facts.folded.codeMarkers;
        adoptLongTextFacts(*work.item, work.revision, std::move(work.facts));
        // (An item folded before keeps its folded text: the markers are taken apart.)
        if (markers >= 0 && work.item->revision() == work.revision &&
            index.needsCodeMarkers(*work.item))
          index.adoptCodeMarkers(*work.item, markers > 0);
        continue;
      }
      if (work.item->revision() != work.revision) continue;
      if (work.codeTested && !work.item->looksLikeCode())
        work.item->setLooksLikeCode(work.facts.looksLikeCode, work.facts.looksLikeShortCode);
      if (work.fold) index.adoptFoldedText(*work.item, work.facts.folded);
      if (work.codeMarkers) index.adoptCodeMarkers(*work.item, *work.codeMarkers);
    }
  }
  if (foldTexts) m_passPreparedForTexts = now;
  if (codeTests) m_passPreparedForCodeTests = now;
  if (codeMarkers) m_passPreparedForCodeMarkers = now;
}

void HistoryLoader::noteTextsFolded() {
  m_passPreparedForTexts = {ClipboardItem::latestRevision(), m_manager.clipboardItemsGeneration()};
}

void HistoryLoader::adoptLongTextsKeptInStore(const LongTextsInStore& kept) {
  if (kept.empty()) return;
  HistorySearchIndex& index = m_manager.search().index();
  if (!index.keepsStoredTextsAside()) {
    qsizetype narrowBytes = 0;
    for (const LongTextInStore& text : kept) narrowBytes += text.folded.narrow.size();
    index.reserveNarrowBytes(narrowBytes);
  }
  for (const LongTextInStore& text : kept) index.adoptFoldedText(*text.item, text.folded);
  Log::debug(LogType::startup, [&] {
    return QStringLiteral("[LOAD] ") + QString::number(kept.size()) +
           QStringLiteral(" long texts stay in the store");
  });
}

void HistoryLoader::loadConcealedItemsOnceKeyArrives() {
  if (m_concealedItemsWaitForKey) return;
  m_concealedItemsWaitForKey = true;
  ConcealedContentCipher::shared().whenKeySettled(&m_manager, [this] {
    m_concealedItemsWaitForKey = false;
    // The sections add the rows they do not hold yet.
    loadClipboardItems(false);
    m_manager.search().refreshDisplayItems();
  });
}
