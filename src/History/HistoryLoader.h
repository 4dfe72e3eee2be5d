// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "History/HistoryErase.h"
#include "Items/ClipboardItem.h"
#include "Search/HistorySearchIndex.h"

class ClipboardManager;
class HistoryStore;
class StoreConnection;

// The history's loading from the store: the start-up load (on the main thread, or on a thread of
// its own, even begun before the history exists), the reloads of both sections, following a
// store that replaced a damaged one, and the long texts that stay in the store (what the history
// needs of them is worked out before they leave memory, or later for a pass of the filters).
// Owned by the manager; main thread unless said otherwise.
class HistoryLoader {
 public:
  explicit HistoryLoader(ClipboardManager& manager);
  ~HistoryLoader();
  HistoryLoader(const HistoryLoader&) = delete;
  HistoryLoader& operator=(const HistoryLoader&) = delete;

  // ---- the start-up load ----
  // Begins the start-up load of the store file at `path` on threads of its own before the
  // history (or even the stack or the application object) exists, for the history made next
  // (with Services::loadInBackground) to take over: it takes it when the stack opened that very
  // file, and reads again otherwise. Nothing is read of a file the stack migrates or rewrites as
  // it opens. Main thread; the launch calls it once the instance lock is held (no other process
  // writes the store), and calls
  // dropStoredHistoryReadAhead once no history is to be made any more (a load no history took is
  // stopped).
  static void readStoredHistoryAhead(const QString& path);
  static void dropStoredHistoryReadAhead();
  // The start-up load, once the store is open: in the background with Services::loadInBackground,
  // else at once.
  void loadStoredItems();
  // Whether the start-up load runs on a thread of its own still.
  bool isLoadingInBackground() const { return m_backgroundLoad != nullptr; }
  // Stops the background load and waits for its reader (before the manager goes). A clear made
  // during the load still takes, in the store, the rows the load had not handed over, and then
  // answers.
  void stopBackgroundLoad();
  // A new item taken while the background load runs; a later step merges it with the stored ones.
  void noteCopyDuringLoad(const ClipboardItemPtr& item);
  // A clear while the background load runs also clears what the load has yet to hand over. The
  // clear's answer (`done`, given its own erase's result) is held until the load is over and the
  // rows it took meanwhile are erased too, and then carries the worst of those results; returned
  // is what the clear answers through.
  std::function<void(HistoryErase::Result)> noteClearDuringLoad(
      bool includePinnedItems, const std::optional<QDateTime>& keepSince,
      std::function<void(HistoryErase::Result)> done);

  // ---- reloads ----
  void loadClipboardItems(bool forceFresh);
  void refreshFromStorage();
  // True when the store's rows were read (false when the fetch failed or a clear held it off).
  bool loadPinnedItems();
  bool loadUnpinnedItems();
  bool loadPinnedItemsFromStore();
  bool loadUnpinnedItemsFromStore();
  // The store was found damaged after the history had been read from it, and a fresh store holding
  // what was written since took its place. The items of `readBefore` that it does not hold and
  // that are not waiting to be written (`unsaved`) leave the history; rows it holds that the
  // history lacks come in.
  void followReplacedStore(const QSet<QUuid>& readBefore, const QSet<QUuid>& unsaved);

  // ---- long texts kept in the store ----
  // The start-up load's way of keeping long texts in the store (any thread): only the duplicate
  // key is worked out before the texts leave memory; their code tests and folded texts follow
  // after the load (the cache warm-up, or prepareItemsForPass when a search or a filter needs
  // them first). Image bytes and rich texts leave memory too.
  static void keepLongTextsInStoreForLater(const std::vector<ClipboardItemPtr>& items,
                                           bool parallel = true);
  // Of the items just built from rows, lets the long texts stay in the store: works out first,
  // on several threads, what the history needs of them (duplicate key, code test, folded search
  // text), then drops them from memory.
  void keepLongTextsInStore(const std::vector<ClipboardItemPtr>& items);
  // keepLongTextsInStore in two steps: the work on the items (any thread, before the items are
  // shared), then the search index's part (main thread).
  struct LongTextInStore {
    ClipboardItemPtr item;
    HistorySearchIndex::FoldedText folded;
  };
  using LongTextsInStore = std::vector<LongTextInStore>;
  static LongTextsInStore foldLongTextsKeptInStore(const std::vector<ClipboardItemPtr>& items);
  void adoptLongTextsKeptInStore(const LongTextsInStore& kept);
  // What the history needs of a long text kept in the store, worked out on any thread from the
  // item's record and its text as read back from the store; its code markers (the collection
  // window's Code type, nothing a search needs) only `withCodeMarkers`.
  // (The code test is run only when the record does not tell it yet: `codeTested`.)
  struct LongTextFacts {
    bool looksLikeCode = false;
    bool looksLikeShortCode = false;
    bool codeTested = false;
    HistorySearchIndex::FoldedText folded;
  };
  static LongTextFacts workOutLongText(const ClipboardItem::Record& record, const QString& text,
                                       bool withCodeMarkers);
  // Whether the item keeps its text in the store with its code test or its folded text (in
  // `index`) still to come. (The code test may be known already, kept in the item's row.)
  static bool awaitsLongTextFacts(const ClipboardItem& item, const HistorySearchIndex& index) {
    return item.isContentInStore() && !item.isConcealed() &&
           (!item.looksLikeCode() || index.needsFoldedText(item));
  }
  // The texts of these rows read back from the store through `context` (any thread; a reader
  // context of the calling thread), by identifier; rows missing, concealed or unreadable are
  // left out.
  static QHash<QUuid, QString> readStoredTexts(const std::vector<QUuid>& ids, StoreConnection& context);
  // Gives the item the facts worked out for its record of `revision`, when that is still its
  // record (main thread).
  void adoptLongTextFacts(ClipboardItem& item, quint64 revision, LongTextFacts&& facts);
  // Before a pass of the filters: works out on several threads what the pass would otherwise
  // work out item by item on the main thread: the folded texts of the items not folded yet
  // (`foldTexts`, for a text search) and the code tests not run yet (`codeTests`, for category
  // filters), those of the long texts kept in the store each a read from the store there, and
  // (`codeMarkers`, for the collection window's Code type) the code markers that the search
  // index does not know yet, those of the long texts kept in the store read back in batches.
  void prepareItemsForPass(bool foldTexts, bool codeTests, bool codeMarkers = false);
  // Every text of the history as it stands is folded (the cache warm-up's end): the next text
  // search has nothing to prepare.
  void noteTextsFolded();

 private:
  // The end of the start-up load, whichever way the rows were read.
  void finishLoadingStoredItems(bool pinnedRead, bool unpinnedRead,
                                const QSet<QString>* sourceApps = nullptr);
  bool loadSection(bool pinned);
  // Loads the concealed rows that a load passed over once the key of concealed content is in.
  void loadConcealedItemsOnceKeyArrives();
  // The start-up load on a thread of its own (Services::loadInBackground).
  struct BackgroundLoad;
  struct LoadedRows;
  static std::shared_ptr<BackgroundLoad>& readAhead();
  static void readStoredRows(BackgroundLoad* load, HistoryStore* stack, const QString& path,
                             bool contentKeyPending);
  void startBackgroundLoad();
  void takeLoadedRows(const std::shared_ptr<LoadedRows>& rows);
  // Gives the held answers of the clears made during `load` once it is over and no erase of the
  // rows those clears took runs any more.
  static void answerClearsOnceDone(BackgroundLoad& load);
  // The clears made during `load`, stopped before it ended: the rows it had not handed over that
  // they would have taken are erased in the store (waited for), and the clears answer.
  void finishClearsOfStoppedLoad(const std::shared_ptr<BackgroundLoad>& load);

  ClipboardManager& m_manager;
  std::shared_ptr<BackgroundLoad> m_backgroundLoad;
  bool m_concealedItemsWaitForKey = false;
  // The history as prepareItemsForPass last found it whole (ClipboardItem::latestRevision and
  // the list's generation), for texts and for code tests; nothing to do while unchanged.
  std::pair<quint64, quint64> m_passPreparedForTexts{~0ull, ~0ull};
  std::pair<quint64, quint64> m_passPreparedForCodeTests{~0ull, ~0ull};
  std::pair<quint64, quint64> m_passPreparedForCodeMarkers{~0ull, ~0ull};
};
