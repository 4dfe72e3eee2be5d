// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Base/NotificationCenter.h"
#include "History/CaptureControl.h"
#include "History/CaptureState.h"
#include "History/ClipboardItemList.h"
#include "History/HistoryBoardState.h"
#include "History/HistoryChangeNotifier.h"
#include "History/HistoryDuplicateIndex.h"
#include "History/HistoryErase.h"
#include "History/HistoryFeed.h"
#include "History/HistoryItemIntake.h"
#include "History/HistoryItemList.h"
#include "History/HistoryLimits.h"
#include "History/HistoryLoading.h"
#include "History/HistoryModes.h"
#include "History/HistoryPasteState.h"
#include "History/HistoryServices.h"
#include "History/LinkPreviewAttempts.h"
#include "History/SyncState.h"
#include "History/UndoStack.h"
#include "Items/ClipboardBoard.h"
#include "Items/ClipboardItem.h"
#include "Search/HistorySearchIndex.h"
#include "Platform/MemoryPressureSource.h"
#include "Platform/PasteboardOutlet.h"

struct AppInfo;
struct Category;
class CategoryManager;
class ClipboardManagerDelegate;
class CopySound;
class HistoryCapture;
class HistoryCategories;
class HistoryCopy;
class HistoryEditing;
class HistoryLoader;
class HistoryMaintenance;
class HistoryPaste;
class HistorySavePipeline;
class HistorySearch;
class HistoryStore;
class HistorySync;
class HistoryTrim;
class HistoryWarmup;
struct SearchToken;
class StoreConnection;
struct StoredClipboardItem;
// History items built from stored rows, for ClipboardManager::adoptStoredItems.
struct StoredHistoryItems;

// The one object that holds the clipboard history while the program runs: the published item
// lists and history settings, loading from the store, the save pipeline, deletions, store merges,
// trimming and clearing, and cache maintenance. Lives on the main thread; every published value
// has a change signal, emitted on every assignment.
class ClipboardManager : public HistoryFeed,
                         public HistoryChangeNotifier,
                         public HistoryItemList,
                         public HistoryPasteState,
                         public HistoryLimits,
                         public HistoryItemIntake,
                         public HistoryBoardState,
                         public HistoryLoading {
  Q_OBJECT
public:
  // ---- nested types --------------------------------------------------------------------------
  // The paste mode and the periods of the time limit (HistoryModes.h).
  using PasteMode = HistoryModes::PasteMode;
  using HistoryTimePeriod = HistoryModes::HistoryTimePeriod;

  using SyncResult = ::SyncResult;
  using DeletedItemRecord = ::DeletedItemRecord;
  // The services of neighbouring subsystems (HistoryServices.h).
  using Services = HistoryServices;
  using ImageTextSource = HistoryServices::ImageTextSource;
  // What became of the erase of a trim or a clear (see HistoryErase::Result).
  using EraseResult = HistoryErase::Result;
  using EraseDone = std::function<void(EraseResult)>;

  // ---- life ----------------------------------------------------------------------------------
  // `capture` is not owned (a do-nothing one is used when null).
  explicit ClipboardManager(CaptureControl* capture = nullptr);
  ClipboardManager(CaptureControl* capture, Services services, QObject* parent = nullptr);
  ~ClipboardManager() override;

  // The live instance (null before start-up and after it is gone).
  static ClipboardManager* current();

  CaptureControl& capture() { return *m_capture; }
  // What the capture remembers between two looks at the clipboard (the change examined last,
  // our own writes, the ignored applications); the capture reads and updates it in place.
  CaptureState& captureState() { return m_captureState; }
  const CaptureState& captureState() const { return m_captureState; }
  Services& services() { return m_services; }
  // Told of every recorded copy (not owned; null: nobody).
  ClipboardManagerDelegate* delegate() const { return m_delegate; }
  void setDelegate(ClipboardManagerDelegate* delegate) { m_delegate = delegate; }

  // ---- published state -----------------------------------------------------------------------
  const ClipboardItemList& clipboardItems() const final { return m_clipboardItems; }
  // Publishes a new history list and shows it through the last search. `reason` names the change
  // in the mutation log.
  void setClipboardItems(const ClipboardItemList& items,
                         const QString& reason = QStringLiteral("unknown")) final;
  // As setClipboardItems, but the displayed list stays as it is: for a bulk change whose caller
  // refreshes the displayed list once it has finished.
  void setClipboardItemsKeepingDisplay(const ClipboardItemList& items,
                                       const QString& reason = QStringLiteral("unknown")) final;
  // Changes the history list in place and publishes it as setClipboardItems does. Cheaper than
  // setting an edited copy: a copy of the list takes a reference to every item.
  void editClipboardItems(const std::function<void(ClipboardItemList&)>& edit) final;
  // Moves on with every change of the history list (set or edited).
  quint64 clipboardItemsGeneration() const final { return m_clipboardItemsGeneration; }
  // The index of the texts and the shape of the history list while it describes the list as it
  // stands (it is kept up to date by adds once built), else null.
  const HistoryDuplicateIndex* duplicateIndexIfCurrent() const {
    return m_duplicateIndex.isCurrent(m_clipboardItemsGeneration) ? &m_duplicateIndex : nullptr;
  }
  // The list shown: the history through the last search (see HistorySearch).
  const ClipboardItemList& displayItems() const override;

  bool isEnabled() const override { return m_isEnabled; }
  void setIsEnabled(bool enabled) override;
  qint64 maxItems() const final { return m_maxItems; }
  // Sets the count limit and trims to it; `trimmed`, when given, runs once what went is erased
  // from the store file and its log, or with what kept it from that (items whose deletion the
  // store refused are back in the list then), at once when nothing went.
  void setMaxItems(qint64 value, EraseDone trimmed = {}) final;
  bool useTimeLimitInsteadOfCount() const final { return m_useTimeLimitInsteadOfCount; }
  void setUseTimeLimitInsteadOfCount(bool value);
  HistoryTimePeriod historyTimePeriod() const final { return m_historyTimePeriod; }
  void setHistoryTimePeriod(HistoryTimePeriod period);
  PasteMode pasteMode() const override { return m_pasteMode; }
  void setPasteModeValue(PasteMode mode) override;
  std::optional<QUuid> activeClipboardBoardID() const final { return m_activeClipboardBoardID; }
  void setActiveClipboardBoardID(const std::optional<QUuid>& id) final;
  const QList<ClipboardBoard>& clipboardBoards() const final { return m_clipboardBoards; }
  void setClipboardBoards(const QList<ClipboardBoard>& boards) final;
  std::optional<QUuid> selectedCategoryFilter() const final { return m_selectedCategoryFilter; }
  void setSelectedCategoryFilter(const std::optional<QUuid>& id) final;

  bool isLoadingFromStorage() const final { return m_isLoadingFromStorage; }
  void setIsLoadingFromStorage(bool loading);
  bool isSyncing() const override { return m_syncState.isSyncing(); }
  std::optional<QDateTime> lastSyncDate() const override { return m_syncState.lastSyncDate(); }
  SyncResult syncResult() const override { return m_syncState.result(); }
  bool isNetworkAvailable() const { return m_syncState.isNetworkAvailable(); }
  // The sync status and the timing of the store reloads that follow cloud changes.
  const SyncState& syncState() const { return m_syncState; }
  SyncState& syncState() { return m_syncState; }
  int sequentialPasteIndex() const override { return m_sequentialPasteIndex; }
  void setSequentialPasteIndex(int index) override;

  // ---- plain state (main thread) --------------------------------------------------------------
  bool isClearingHistory() const;
  bool isTerminating() const { return m_isTerminating.load(); }
  // Set once quitting has begun; read on the save queue as well.
  const std::atomic<bool>& terminationFlag() const { return m_isTerminating; }
  // An item is being moved by hand (a drag or the keyboard reorder), and where it would drop.
  bool isDraggingItem() const { return m_isDraggingItem; }
  void setIsDraggingItem(bool dragging) override { m_isDraggingItem = dragging; }
  std::optional<QUuid> dragDropTargetId() const override { return m_dragDropTargetId; }
  void setDragDropTargetId(const std::optional<QUuid>& id) override {
    if (m_dragDropTargetId == id) return;
    m_dragDropTargetId = id;
    emit dragDropTargetIdChanged(id);
  }
  // Recent link-preview requests per link, pruned by the periodic cleanup.
  LinkPreviewAttempts& linkPreviewAttempts() { return m_linkPreviewAttempts; }

  // ---- settings helpers ----------------------------------------------------------------------
  // setMaxItems for a value of 5 or more (or kUnlimited); another is refused (`trimmed` gets
  // `kept`).
  void updateMaxItems(qint64 newValue, EraseDone trimmed = {});
  void ignoreNextChange() override;
  void updateIgnoredApps(const QStringList& copies, const QStringList& sounds,
                         const QStringList& previews);

  // ---- capture side ---------------------------------------------------------------------------
  void startMonitoring();
  void startPollingTimer();
  // The interval of the running polling timer, in seconds.
  double pollingInterval() const { return m_pollingInterval; }
  void startPasteKeyMonitor();
  void stopPasteKeyMonitor();
  void handleUserDefaultsChanged();
  // Brings the manager's copy of a history setting to the store's value of `key`.
  void followStoredSetting(const QString& key);
  void addClipboardItem(const ClipboardItemPtr& item) final;
  // The item at `index` copied again (the capture knew its text): it moves forward as a repeated
  // copy does (redated, in front of the unpinned items, or to the very top when pinned) in one
  // change of the list, and is saved. Returns it (null for an index outside the list).
  ClipboardItemPtr moveRecopiedItemForward(int index);
  void fetchLinkPreviewIfNeeded(const ClipboardItemPtr& item) final;
  void recordMutation(qsizetype oldCount, qsizetype newCount, const QString& reason);
  // The sweep that hands the unsaved items of the list to the save queue: run now (main thread),
  // or dropped when the saves have caught up with the list.
  void runUnsavedItemsSweep();
  void cancelUnsavedItemsSweep();
  // The index of the texts and the shape of the history list, for the add path that moves it
  // along with its edits of the list.
  HistoryDuplicateIndex& duplicateIndex() { return m_duplicateIndex; }
  // One part of the rebuild of the duplicate index at once (begun when the index does not follow
  // the list), the next ones queued: a copy's share of it. It then follows the caller's next
  // change of the list through the add path.
  void advanceDuplicateIndexRefresh();
  static QString textContentSignature(const QString& text);
  static QString imageContentSignature(const QByteArray& data);

  // ---- rows written into the store by the history import (HistoryImport) ---------------------
  static std::shared_ptr<StoredHistoryItems> buildStoredItems(const QList<QUuid>& ids,
                                                              StoreConnection& context);
  void adoptStoredItems(const std::shared_ptr<StoredHistoryItems>& items);

  // ---- items made from stored rows ------------------------------------------------------------
  // Lets items read their texts and bytes kept in the store (once, any thread).
  static void installStoredContentReader();
  // Whether pinned items lead the history ("pinnedItemsToTop").
  static bool pinnedItemsToTop();

  // ---- loading (HistoryLoader) ----------------------------------------------------------------
  // The start-up load, the reloads and the long texts kept in the store.
  HistoryLoader& loader() { return *m_loader; }

  // ---- saving (HistorySavePipeline) -----------------------------------------------------------
  // The saves, the row writes in turn with them, the unwritten copies and the final flush.
  HistorySavePipeline& saves() const override { return *m_saves; }

  // ---- erasing (HistoryErase) -----------------------------------------------------------------
  // The one erase of items, and the link-preview clean-up.
  HistoryErase& erase() { return *m_erase; }

  // ---- termination ---------------------------------------------------------------------------
  // Quitting: what is still being captured joins the history, and everything is written.
  void prepareForTermination();

  // ---- sync (HistorySync) ---------------------------------------------------------------------
  // The store merges after cloud changes, the manual sync, the network status and the direct
  // cloud fallback.
  HistorySync& sync() { return *m_sync; }
  void performManualSync() override;
  void startNetworkMonitor();
  void directCloudFallbackMerge(const ClipboardItemList& items, const QString& source);
  // Publishes a new sync status (syncStateChanged).
  void setSyncState(bool syncing, std::optional<QDateTime> lastSync, SyncResult result);

  // ---- trimming, clearing, upkeep (HistoryTrim, HistoryMaintenance, HistorySamples) ----------
  // Deletes what is beyond the history's limits (the count, or the time period); `done` as
  // setMaxItems's `trimmed`.
  void trimHistory(EraseDone done = {});
  // Clears the history (see HistoryTrim::clear); `done` runs on the main thread once the erase
  // is in the store file and its log holds no copy of the items, or with what kept it from that
  // (items whose deletion the store refused are back in the list).
  void clearHistory(bool includePinnedItems, const std::optional<QDateTime>& keepSince,
                    EraseDone done = {});
  HistoryTrim& trim() { return *m_trim; }
  // The periodic cleanup, memory pressure and the icon repair.
  HistoryMaintenance& maintenance() { return *m_maintenance; }
  // A pass of the icon repair a little later (see HistoryMaintenance::repairMissingAppIcons).
  void scheduleIconRepair(const QString& reason);
  // The welcome window's sample items (see HistorySamples::load).
  void loadSampleItems(bool force);

  // ---- pinning and concealment -----------------------------------------------------------------
  void setPinned(const QUuid& id, bool pinned) override;
  void togglePin(const QUuid& id) override;
  // Concealing also drops what was derived from the content: the link preview (its row leaves
  // the store, and so the cloud, unless an item that is not concealed shows the same link), the
  // recognised text and the thumbnail.
  void setConcealed(const QUuid& id, bool concealed);
  void applyPinnedOrdering() final;
  // The same, publishing the history only when its order changed.
  void applyPinnedOrderingIfChanged() final;
  // The history order of the "pinnedItemsToTop" setting, as a stable sort of `items`.
  static void sortByHistoryOrder(ClipboardItemList& items);

  // First index of the item with this id, or -1.
  int indexOfItem(const QUuid& id) const final;

  // ---- categories, boards, search, editing, copy-back and paste ----
  CategoryManager& categoryManager() const override;
  // Categories, tags, sources and boards.
  HistoryCategories& categories() override { return *m_categories; }
  const HistoryCategories& categories() const { return *m_categories; }
  // The displayed list, the search index and the history's source names.
  HistorySearch& search() const override { return *m_search; }
  // Deletion with undo and trash, reordering by hand, edit, split and merge.
  HistoryEditing& editing() override { return *m_editing; }
  const HistoryEditing& editing() const { return *m_editing; }
  // Writing items back to the clipboard, each copy one write through the gates.
  HistoryCopy& copyBack() override { return *m_copyBack; }
  // Sequential paste and the paste stack.
  HistoryPaste& paste() override { return *m_paste; }
  const HistoryPaste& paste() const { return *m_paste; }

  // ---- capture: adding items, copy sound, text recognition ----
  // The copy sound of every copy (the change gate and the copy actions), with its debounce state
  // and the suppression flag set after a copy-back.
  CopySound& copySound();
  // Returns true when a sound was started.
  bool playCopySound(const std::optional<QUuid>& itemId = std::nullopt,
                     const std::optional<QString>& reason = std::nullopt,
                     const char* file = __builtin_FILE(),
                     const char* function = __builtin_FUNCTION(),
                     int line = __builtin_LINE()) override;
  // Text recognition of a new image item, and the store of its outcome (see HistoryCapture).
  void processImageTextIfNeeded(const ClipboardItemPtr& item);
  void storeExtractedText(const QUuid& id, const std::optional<QString>& text);

  // ---- cache warm-up (HistoryWarmup) ----
  // The item caches worked out on a worker once the history has loaded.
  HistoryWarmup& warmup() { return *m_warmup; }
  // Builds the duplicate index again soon after a change it did not follow, unless the list is
  // loading or its caches are being warmed up (their end asks again).
  void queueDuplicateIndexRefresh();

  // ---- announcements of the parts (HistoryChangeNotifier, HistoryPasteState) ----
  void itemsErased(const QSet<const ClipboardItem*>& gone) override;
  void undoStackChanged() override { emit undoStateChanged(); }
  void notePasteKeyPressed() override { emit pasteKeyPressed(); }
  void notePasteStackChanged() override { emit pasteStackChanged(); }
  // Emits objectWillChange.
  void historyChanged() override;
  // Emits displayItemsChanged.
  void displayChanged() override;
  // The loader's (see HistoryLoader::prepareItemsForPass).
  void prepareItemsForPass(bool foldTexts, bool codeTests, bool codeMarkers = false) final;

signals:
  // (The list, drag, paste-mode, undo, settings, filter, board, loading, sync, paste-stack and
  // objectWillChange signals are HistoryFeed's.)
  void useTimeLimitInsteadOfCountChanged(bool value);
  void historyTimePeriodChanged();
  // The warm-up of the items' caches after a load has ended: the start-up's work on the history
  // is over.
  void warmUpFinished();
  // Items whose save failed kMaxSaveAttempts times in a row, each tried alone: not in the store;
  // kept in the stack's recovery file for the next load where they can be (not a concealed item
  // without its key). Emitted once.
  void saveFailed(const QList<QUuid>& ids, const QString& error);
  // hasUnwrittenCopies changed.
  void unwrittenCopiesChanged(bool waiting, const QString& reason);
  // At quit: `count` copies could be written neither to the store nor to the file kept for the
  // next start, and are lost.
  void unwrittenCopiesLost(int count, const QString& reason);
  // isNetworkAvailable changed.
  void isNetworkAvailableChanged(bool available);
  // A paste key was typed in another application (emitted before sequential paste runs).
  void pasteKeyPressed();
private:
  // The duplicate index follows the list through the adds (HistoryCapture), and is built
  // again in parts after other changes (queueDuplicateIndexRefresh).
  // One part of the rebuild the refresh runs, the next one queued behind it. While the cache
  // warm-up works the texts' comparison forms out, only a rebuild a copy began goes on.
  void continueDuplicateIndexRefresh();
  void readSettingsAtStartup();
  void stopEverything();
  // The tail every change of the history list shares: its generation, the change signal, the
  // mutation log line, the displayed list (unless the caller refreshes it) and the sequential
  // paste position. `releasedDisplayCount` is the size of a displayed list let go before an edit
  // in place: an empty list shown after it is announced as a change.
  void publishClipboardItemsChange(qsizetype oldCount, const QString& reason, bool refreshDisplay,
                                   qsizetype releasedDisplayCount = 0);

  std::unique_ptr<HistorySearch> m_search;
  std::unique_ptr<HistoryCopy> m_copyBack;
  std::unique_ptr<HistoryPaste> m_paste;
  CaptureControl* m_capture = nullptr;
  CaptureState m_captureState;
  std::unique_ptr<NullCaptureControl> m_nullCapture;
  Services m_services;

  ClipboardItemList m_clipboardItems;
  quint64 m_clipboardItemsGeneration = 0;
  HistoryDuplicateIndex m_duplicateIndex;
  bool m_duplicateIndexRefreshQueued = false;
  bool m_isEnabled = true;
  qint64 m_maxItems = 30;
  bool m_useTimeLimitInsteadOfCount = false;
  HistoryTimePeriod m_historyTimePeriod = HistoryTimePeriod::week;
  PasteMode m_pasteMode = PasteMode::normal;
  std::optional<QUuid> m_activeClipboardBoardID;
  QList<ClipboardBoard> m_clipboardBoards;
  std::optional<QUuid> m_selectedCategoryFilter;
  bool m_isLoadingFromStorage = true;
  SyncState m_syncState;
  int m_sequentialPasteIndex = 0;
  bool m_isDraggingItem = false;
  std::optional<QUuid> m_dragDropTargetId;
  double m_pollingInterval = 0.5;
  LinkPreviewAttempts m_linkPreviewAttempts;
  std::atomic<bool> m_isTerminating{false};
  std::unique_ptr<HistorySavePipeline> m_saves;
  std::unique_ptr<HistoryErase> m_erase;
  // Before the parts that take items off its boards.
  std::unique_ptr<HistoryCategories> m_categories;
  std::unique_ptr<HistoryTrim> m_trim;
  std::unique_ptr<HistoryLoader> m_loader;
  std::unique_ptr<HistoryWarmup> m_warmup;
  std::unique_ptr<HistoryMaintenance> m_maintenance;
  std::unique_ptr<HistoryCapture> m_itemCapture;
  std::shared_ptr<bool> m_alive;
  std::unique_ptr<HistorySync> m_sync;
  std::unique_ptr<HistoryEditing> m_editing;
  ClipboardManagerDelegate* m_delegate = nullptr;
};
