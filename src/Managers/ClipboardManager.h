#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "Managers/CaptureControl.h"
#include "Models/ClipboardBoard.h"
#include "Models/ClipboardItem.h"
#include "Platform/MemoryPressureSource.h"
#include "Platform/NotificationCenter.h"

class CoreDataStack;
class ManagedObjectContext;
class DispatchQueue;
// ---- categories, boards and search: forward declarations ----
class CategoryManager;
class ClipboardManagerSearchIndex;
struct AppInfo;
struct Category;
struct SearchToken;
// ---- end ----

using ClipboardItemList = QList<ClipboardItemPtr>;

// The one object that holds the clipboard history while the program runs: the published item
// lists and history settings, loading from the store, the save pipeline, deletions, store merges,
// trimming and clearing, and cache maintenance. Lives on the main thread; every published value
// has a change signal, emitted on every assignment.
class ClipboardManager : public QObject {
  Q_OBJECT
public:
  // ---- nested types --------------------------------------------------------------------------
  enum class PasteMode { normal, sequential };
  static QString rawValue(PasteMode mode);
  static std::optional<PasteMode> pasteModeFromRawValue(const QString& raw);

  enum class HistoryTimePeriod { hour = 0, day = 1, week = 2, month = 3, year = 4 };
  static std::optional<HistoryTimePeriod> historyTimePeriodFromRawValue(qint64 raw);
  static QString label(HistoryTimePeriod period);
  static qint64 durationSeconds(HistoryTimePeriod period);

  struct SyncResult {
    enum class Kind { none, success, error };
    Kind kind = Kind::none;
    QString message;
    bool operator==(const SyncResult&) const = default;
  };

  struct DeletedItemRecord {
    ClipboardItemPtr item;
    int originalIndex = 0;
    bool wasPinned = false;
  };

  // What a save hands its completion.
  struct SaveResult {
    bool ok = true;
    QString error;
  };
  using SaveCompletion = std::function<void(const SaveResult&)>;

  // Services of neighbouring subsystems that the history calls. Each may be left empty.
  struct Services {
    // The categories: whether any exist, and creating the defaults.
    std::function<bool()> hasCategories;
    std::function<void()> createDefaultCategories;
    // The link-preview image cache: prune its throttle state, empty its memory tier, remove one
    // image (memory and disk).
    std::function<void(const QDateTime&)> pruneLinkPreviewThrottleState;
    std::function<void()> emptyLinkPreviewMemoryTier;
    std::function<void(const QString&)> removeLinkPreviewImage;
    // The application-icon cache: load icons of these bundle identifiers in the background.
    std::function<void(const QStringList&)> prewarmIcons;
    // Starts a link preview for an item whose text is one link.
    std::function<void(const ClipboardItemPtr&)> fetchLinkPreview;
  };

  // ---- constants -----------------------------------------------------------------------------
  static constexpr bool ENABLE_CLOUDKIT_IMPORT = true;
  static constexpr double directCloudKitFallbackProtectionWindow = 30.0;
  static constexpr int maxUndoStackSize = 50;
  static constexpr double pasteDebounceInterval = 0.3;
  static constexpr double pasteboardSignatureWindow = 10.0;
  static constexpr double cloudKitReloadCooldown = 2.0;
  static constexpr int kSaveChunkSize = 50;
  static constexpr int kTextComparisonLimit = 200000;
  static constexpr int kMaxSaveAttempts = 3;
  static constexpr int kCleanupIntervalMs = 300000;
  static constexpr int kIconRepairDelayMs = 2000;
  static constexpr qint64 kStaleLinkPreviewAgeSeconds = 7776000;
  static constexpr qint64 kUnlimited = std::numeric_limits<qint64>::max();
  static constexpr const char* kSaveQueueLabel = "com.brellow.Zelkora.coreDataSaveQueue";

  // ---- life ----------------------------------------------------------------------------------
  // `capture` is not owned (a do-nothing one is used when null).
  explicit ClipboardManager(CaptureControl* capture = nullptr, Services services = {},
                            QObject* parent = nullptr);
  ~ClipboardManager() override;

  // The live instance (null before start-up and after it is gone).
  static ClipboardManager* current();

  static QRegularExpression& hexColorRegex();
  // "12 KB", "1.5 MB": file-style byte counts.
  static QString formatByteCount(qint64 bytes);

  CaptureControl& capture() { return *m_capture; }
  Services& services() { return m_services; }

  // ---- published state -----------------------------------------------------------------------
  const ClipboardItemList& clipboardItems() const { return m_clipboardItems; }
  void setClipboardItems(const ClipboardItemList& items);
  const ClipboardItemList& displayItems() const { return m_displayItems; }

  bool isEnabled() const { return m_isEnabled; }
  void setIsEnabled(bool enabled);
  qint64 maxItems() const { return m_maxItems; }
  void setMaxItems(qint64 value);
  bool useTimeLimitInsteadOfCount() const { return m_useTimeLimitInsteadOfCount; }
  void setUseTimeLimitInsteadOfCount(bool value);
  HistoryTimePeriod historyTimePeriod() const { return m_historyTimePeriod; }
  void setHistoryTimePeriod(HistoryTimePeriod period);
  PasteMode pasteMode() const { return m_pasteMode; }
  void setPasteModeValue(PasteMode mode);
  std::optional<QUuid> activeClipboardBoardID() const { return m_activeClipboardBoardID; }
  void setActiveClipboardBoardID(const std::optional<QUuid>& id);
  const QList<ClipboardBoard>& clipboardBoards() const { return m_clipboardBoards; }
  void setClipboardBoards(const QList<ClipboardBoard>& boards);
  std::optional<QUuid> selectedCategoryFilter() const { return m_selectedCategoryFilter; }
  void setSelectedCategoryFilter(const std::optional<QUuid>& id);

  bool isLoadingFromStorage() const { return m_isLoadingFromStorage; }
  bool isSyncing() const { return m_isSyncing; }
  std::optional<QDateTime> lastSyncDate() const { return m_lastSyncDate; }
  SyncResult syncResult() const { return m_syncResult; }
  bool isNetworkAvailable() const { return m_isNetworkAvailable; }
  int sequentialPasteIndex() const { return m_sequentialPasteIndex; }
  void setSequentialPasteIndex(int index);

  // ---- plain state (main thread) --------------------------------------------------------------
  bool isUpdatingItems = false;
  bool isClearingHistory() const { return m_runningClears > 0; }
  bool isDeletingItems = false;
  std::optional<QDateTime> lastDirectCloudKitFallbackMergeAt;
  std::optional<QString> pendingClipboardMutationReason;
  bool isTerminating() const { return m_isTerminating.load(); }
  bool isDraggingItem = false;
  std::optional<QUuid> dragDropTargetId;
  QString lastSearchText;
  bool lastShowOnlyText = false;
  ClipboardItemList pasteStack;
  bool isPasteStackActive = false;
  QList<QList<DeletedItemRecord>> deletedItemsStack;
  bool canUndo = false;
  ClipboardItemList trashItems;
  qint64 changeCount = 0;
  bool ignoreNextPasteboardChange = false;
  std::optional<QString> pendingAppendText;
  QSet<QString> ignoredCopiesBundleIdentifiers;
  QSet<QString> ignoredSoundBundleIdentifiers;
  QSet<QString> ignoredPreviewBundleIdentifiers;
  std::optional<QDateTime> lastPasteKeyTime;
  std::optional<QDateTime> lastPasteRequestTime;
  std::optional<QString> lastPasteboardSignature;
  std::optional<QDateTime> lastPasteboardSignatureTimestamp;
  double currentPollingInterval = 0.5;
  QDateTime lastCloudKitReload;  // invalid: the distant past
  bool hasScheduledIconRepair = false;
  QHash<QString, QList<QDateTime>> linkPreviewRecentAttempts;
  QHash<QString, QDateTime> linkPreviewSuppressedUntil;
  double lastCopySoundTime = 0;
  std::optional<QUuid> lastCopySoundItemId;
  bool suppressNextUserCopySound = false;

  // ---- settings helpers ----------------------------------------------------------------------
  void updateMaxItems(qint64 newValue);
  void ignoreNextChange();
  void updateIgnoredApps(const QStringList& copies, const QStringList& sounds,
                         const QStringList& previews);
  ClipboardItemPtr currentSequentialItem() const;
  bool shouldDebouncePaste(const QDateTime& now);
  void clampSequentialPasteIndex();

  // ---- capture side ---------------------------------------------------------------------------
  void startMonitoring();
  void startPollingTimer();
  void startPasteKeyMonitor();
  void stopPasteKeyMonitor();
  void handleUserDefaultsChanged();
  void addClipboardItem(const ClipboardItemPtr& item);
  void fetchLinkPreviewIfNeeded(const ClipboardItemPtr& item);
  void recordMutation(qsizetype oldCount, qsizetype newCount, const QString& reason);
  static QString textContentSignature(const QString& text);
  static QString imageContentSignature(const QByteArray& data);

  // ---- loading --------------------------------------------------------------------------------
  void loadClipboardItems(bool forceFresh);
  void refreshFromStorage();
  void loadPinnedItems();
  void loadUnpinnedItems();
  void loadPinnedItemsFromCoreData();
  void loadUnpinnedItemsFromCoreData();

  // ---- saving ---------------------------------------------------------------------------------
  // Any thread. The items' current state is taken now.
  void saveItemsInBackground(const ClipboardItemList& items, SaveCompletion completion = {});
  void savePinnedItems();
  void saveUnpinnedItems(SaveCompletion completion = {});
  void softDeleteItems(const ClipboardItemList& items);
  void performAtomicMerge(const ClipboardItemPtr& mergedItem, const ClipboardItemList& sources);
  void performAtomicSplit(const ClipboardItemList& parts, const ClipboardItemPtr& original);
  // Blocks until every save and deletion handed in so far has been written (or has failed).
  void waitForPendingSaves();

  // ---- termination ---------------------------------------------------------------------------
  void prepareForTermination();
  void clearAttributedStringCaches();
  void cleanupStaleLinkPreviews(ManagedObjectContext& context);

  // ---- store changes --------------------------------------------------------------------------
  void handleCloudKitDataChange(const Notification& notification);
  void finishCloudKitReload(const QString& source, qsizetype itemsBefore);
  void logSnapshot(const QString& reason);
  void removeDuplicateItems();
  void synchronizeWithCoreData();

  // ---- trimming, clearing, caches ---------------------------------------------------------------
  void trimHistory();
  void clearHistory(bool includePinnedItems, const std::optional<QDateTime>& keepSince);
  void performPeriodicCleanup();
  void clearImageCaches(int keep);
  void handleMemoryPressure();

  // ---- icons and samples ----------------------------------------------------------------------
  void scheduleIconRepair(const QString& reason);
  void repairMissingAppIcons(const QString& reason);
  void prewarmIconCache();
  void loadSampleItems(bool force);
  void seedUITestAudioItem();
  void seedUITestTextItem();
  // The private folder of the sample files ("ZelkoraSamples" in the temporary area); empty when
  // it cannot be made safely.
  static QString samplesFolderPath();

  // ---- pinning and concealment -----------------------------------------------------------------
  void setPinned(const QUuid& id, bool pinned);
  void togglePin(const QUuid& id);
  void setConcealed(const QUuid& id, bool concealed);
  void applyPinnedOrdering();
  // The history order of the "pinnedItemsToTop" setting, as a stable sort of `items`.
  static void sortByHistoryOrder(ClipboardItemList& items);

  // ---- boards and the displayed list ------------------------------------------------------------
  void loadClipboardBoards();
  void saveClipboardBoards();
  void pruneClipboardBoards();
  void saveActiveBoardID();
  void removeItemsFromAllBoards(const QSet<QUuid>& ids);
  void updateDisplayItems(const QString& searchText, bool showOnlyText);
  void refreshDisplayItems();

  // First index of the item with this id, or -1.
  int indexOfItem(const QUuid& id) const;

  // ---- categories, boards and search (ClipboardManagerCategories.cpp, ClipboardManagerSearch.cpp)
  CategoryManager& categoryManager() const;
  // Boards.
  std::optional<ClipboardBoard> createClipboardBoard(const QString& name);
  void renameClipboardBoard(const QUuid& boardId, const QString& newName);
  void deleteClipboardBoard(const QUuid& boardId);
  void setActiveClipboardBoard(const std::optional<QUuid>& boardId);
  void addItemsToClipboardBoard(const QList<QUuid>& itemIds, const QUuid& boardId);
  void addItemToActiveBoard(const QUuid& itemId);
  int clipboardBoardItemCount(const ClipboardBoard& board) const;
  QString uniqueClipboardBoardName(const QString& baseName,
                                   const std::optional<QUuid>& excludedBoardId) const;
  ClipboardItemList itemsInActiveBoard(const ClipboardItemList& items) const;
  static QList<QUuid> uniqueItemIDs(const QList<QUuid>& ids);
  // The complete board loading, saving, pruning and removal, and the complete display-list
  // runs; loadClipboardBoards, saveClipboardBoards, pruneClipboardBoards,
  // removeItemsFromAllBoards, updateDisplayItems and refreshDisplayItems hand over to these.
  void restoreClipboardBoards();
  void storeClipboardBoards();
  void pruneClipboardBoardsAgainstHistory();
  void removeItemsFromEveryBoard(const QSet<QUuid>& ids);
  void runPlainSearch(const QString& searchText, bool showOnlyText);
  void rerunRememberedSearch();
  // Categories, tags and sources.
  void assignCategory(const std::optional<QUuid>& categoryId, const ClipboardItemPtr& item);
  void updateCustomTag(const std::optional<QString>& tag, const ClipboardItemPtr& item);
  std::optional<Category> categoryForItem(const ClipboardItemPtr& item) const;
  void setCategoryFilter(const std::optional<QUuid>& categoryId);
  void clearCategoryFilter();
  QList<AppInfo> availableSourceApps() const;
  QStringList availableSourceDevices() const;
  static QString applicationDisplayName(const QString& bundleIdentifier);
  ClipboardItemList categoryFilteredItems() const;
  std::optional<Category> filterCategory(const ClipboardItemPtr& item) const;
  // Search.
  void updateDisplayItemsWithTokens(const QList<SearchToken>& tokens, const QString& searchText,
                                    bool showOnlyText);
  ClipboardItemList applySearchToken(const SearchToken& token,
                                     const ClipboardItemList& items) const;
  bool itemMatchesSearchText(const ClipboardItemPtr& item, const QString& searchText) const;
  QList<SearchToken> lastSearchTokens() const;
  bool lastUsedTokenSearch = false;

 private:
  bool persistCustomTag(const std::optional<QString>& tag, const QUuid& itemId);
  void runSearch(const QList<SearchToken>* tokens, const QString& searchText, bool showOnlyText);
  void publishDisplayItems(const ClipboardItemList& items);
  ClipboardManagerSearchIndex& searchIndex() const;
  mutable std::shared_ptr<ClipboardManagerSearchIndex> m_searchIndex;

 public:
  // ---- end of categories, boards and search ----

signals:
  void clipboardItemsChanged();
  void displayItemsChanged();
  void isEnabledChanged(bool enabled);
  void maxItemsChanged(qint64 value);
  void useTimeLimitInsteadOfCountChanged(bool value);
  void historyTimePeriodChanged();
  void pasteModeChanged();
  void activeClipboardBoardIDChanged();
  void clipboardBoardsChanged();
  void selectedCategoryFilterChanged();
  void isLoadingFromStorageChanged(bool loading);
  void syncStateChanged();
  void sequentialPasteIndexChanged(int index);
  // The manager's state changed as a whole (objectWillChange).
  void objectWillChange();
  // Items whose save failed kMaxSaveAttempts times in a row: given up, not stored. Emitted once.
  void saveFailed(const QList<QUuid>& ids, const QString& error);

public:
  // Internals of the store side, defined in the implementation files.
  struct SavePipeline;
  struct MergeResult;

private:

  void createSavePipeline(CoreDataStack& stack);
  void shutDownSavePipeline();
  void readSettingsAtStartup();
  void loadStoredItems();
  void loadSection(bool pinned);
  void scheduleCleanupTick();
  void setupMemoryPressureMonitoring();
  void applyMergeResult(const std::shared_ptr<MergeResult>& result);
  void setIsLoadingFromStorage(bool loading);
  void setSyncState(bool syncing, std::optional<QDateTime> lastSync, SyncResult result);
  void stopEverything();
  static bool pinnedItemsToTop();

  CaptureControl* m_capture = nullptr;
  std::unique_ptr<NullCaptureControl> m_nullCapture;
  Services m_services;

  ClipboardItemList m_clipboardItems;
  ClipboardItemList m_displayItems;
  bool m_isEnabled = true;
  qint64 m_maxItems = 30;
  bool m_useTimeLimitInsteadOfCount = false;
  HistoryTimePeriod m_historyTimePeriod = HistoryTimePeriod::week;
  PasteMode m_pasteMode = PasteMode::normal;
  std::optional<QUuid> m_activeClipboardBoardID;
  QList<ClipboardBoard> m_clipboardBoards;
  std::optional<QUuid> m_selectedCategoryFilter;
  bool m_isLoadingFromStorage = true;
  bool m_isSyncing = false;
  std::optional<QDateTime> m_lastSyncDate;
  SyncResult m_syncResult;
  bool m_isNetworkAvailable = true;
  int m_sequentialPasteIndex = 0;
  int m_runningClears = 0;
  std::atomic<bool> m_isTerminating{false};
  QPointer<MemoryPressureSource> m_memoryPressureSource;
  std::shared_ptr<SavePipeline> m_pipeline;
  std::shared_ptr<bool> m_alive;
};
