// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/ClipboardManager.h"
#include "History/HistorySavePipeline.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/FreedMemory.h"
#include "Base/ParallelChunks.h"
#include "Base/SHA256Digest.h"
#include "Base/SqliteDatabase.h"
#include "Base/UserDefaults.h"
#include "Categories/Category.h"
#include "Categories/CategoryManager.h"
#include "Diagnostics/DebugLog.h"
#include "History/ClipboardManagerPipeline.h"
#include "History/CopySound.h"
#include "History/HistoryCapture.h"
#include "History/HistoryCategories.h"
#include "History/HistoryEditing.h"
#include "History/HistoryErase.h"
#include "History/HistoryImport.h"
#include "History/HistoryMaintenance.h"
#include "History/HistorySamples.h"
#include "History/HistorySearch.h"
#include "History/HistorySettingKeys.h"
#include "History/HistoryCopy.h"
#include "History/HistoryPaste.h"
#include "History/HistorySync.h"
#include "History/HistoryTrim.h"
#include "Items/AppNotifications.h"
#include "Items/ContentSignature.h"
#include "Items/ThumbnailCache.h"
#include "Search/HistorySearchIndex.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/HistoryStore.h"
#include "Store/ItemErasure.h"

using DebugLog::boolText;
using DebugLog::idText;
using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

namespace {

// Link previews fetched longer ago than this (90 days, in seconds) are deleted by the cleanup.
constexpr qint64 kStaleLinkPreviewAgeSeconds = 7776000;

// Rows read and made into items per turn of the start-up load: few enough that a turn's rows and
// whole texts stay a few megabytes, enough to keep the conversion threads busy.
constexpr size_t kLoadTurnRows = 4096;

QPointer<ClipboardManager>& currentInstance() {
  static QPointer<ClipboardManager> instance;
  return instance;
}

QString maxItemsText(qint64 value, bool isNew) {
  if (value == ClipboardManager::kUnlimited)
    return isNew ? QStringLiteral("∞ (infinite)") : QStringLiteral("∞");
  return QString::number(value);
}

QString printedList(const QStringList& list) {
  QStringList quoted;
  for (const QString& entry : list) quoted.append(QLatin1Char('"') + entry + QLatin1Char('"'));
  return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString rowPreview(const ClipboardItem& item) {
  // Concealed text (passwords) never reaches the log, not even its start.
  if (item.isConcealed() && item.content())
    return QStringLiteral("<concealed, ") + QString::number(item.content()->size()) +
           QStringLiteral(" characters>");
  if (item.content()) return item.content()->left(30);
  if (item.filename()) return *item.filename();
  return QStringLiteral("unknown");
}

}  // namespace

ClipboardManager* ClipboardManager::current() { return currentInstance().data(); }

QString ClipboardManager::formatByteCount(qint64 bytes) {
  static const QLocale locale(QLocale::English);
  return locale.formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

// ---- life ---------------------------------------------------------------------------------------

ClipboardManager::ClipboardManager(CaptureControl* capture)
    : ClipboardManager(capture, Services{}) {}

ClipboardManager::ClipboardManager(CaptureControl* capture, Services services, QObject* parent)
    : QObject(parent),
      m_copyBack(std::make_unique<HistoryCopy>(*this)),
      m_search(std::make_unique<HistorySearch>(*this)),
      m_paste(std::make_unique<HistoryPaste>(*this)),
      m_services(std::move(services)),
      m_saves(std::make_unique<HistorySavePipeline>(*this)),
      m_erase(std::make_unique<HistoryErase>(*this)),
      m_trim(std::make_unique<HistoryTrim>(*this)),
      m_maintenance(std::make_unique<HistoryMaintenance>(*this)),
      m_itemCapture(std::make_unique<HistoryCapture>(*this)),
      m_alive(std::make_shared<bool>(true)),
      m_sync(std::make_unique<HistorySync>(*this)),
      m_editing(std::make_unique<HistoryEditing>(*this)),
      m_categories(std::make_unique<HistoryCategories>(*this)) {
  if (!capture) {
    m_nullCapture = std::make_unique<NullCaptureControl>();
    capture = m_nullCapture.get();
  }
  m_capture = capture;
  m_captureState.changeCount = m_capture->pasteboardChangeCount();
  HistoryStore& stack = HistoryStore::shared();
  m_saves->start(stack);

  Log::debug(LogType::startup,
             [] { return QStringLiteral("[STARTUP DEBUG] 📋 ClipboardManager init started"); });
  readSettingsAtStartup();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("Initialized ClipboardManager with maxItems: ") +
           QString::number(m_maxItems) + QStringLiteral(", isEnabled: ") + boolText(m_isEnabled);
  });
  m_categories->loadClipboardBoards();
  // A search finds other items once a category or its rules change.
  for (auto change : {&CategoryManager::categoriesChanged, &CategoryManager::settingsChanged})
    connect(&categoryManager(), change, this, [this] { m_search->noteInputsChanged(); });
  if (m_services.hasCategories && m_services.createDefaultCategories &&
      !m_services.hasCategories()) {
    m_services.createDefaultCategories();
    Log::debug(LogType::startup, [] {
      return QStringLiteral("[STARTUP DEBUG] 📂 Created default user categories");
    });
  }

  // The observers of the cloud's events and imports are in place before the store can finish
  // loading below: the mirror, started by the load, reports its start at once.
  NotificationCenter::defaultCenter().addObserver(
      AppNotifications::cloudDataChanged(), this,
      [this](const Notification& notification) { m_sync->handleCloudDataChange(notification); });
  stack.setupRemoteChangeNotifications();

  Log::system(QStringLiteral("🚀 [STARTUP] Waiting for store to load..."));
  Log::debug(LogType::startup,
             [] { return QStringLiteral("[STARTUP DEBUG] 📋 Waiting for persistent store..."); });
  stack.persistentContainer();
  // The store, opening on its queue since the launch asked for it, is taken here (it opens in a
  // few milliseconds; a longer open, as a one-time rewrite, finishes at its own turn): the
  // history starts loading before the rest of the launch (status item, window, hotkeys).
  constexpr int kStoreOpenWaitMs = 50;
  if (stack.isStoreLoaded() || stack.takeFinishedLoad(kStoreOpenWaitMs)) {
    loadStoredItems();
  } else {
    if (stack.storeLoadError())
      Log::debug(LogType::store, [] {
        return QStringLiteral(
            "⚠️ [Store] Store load failed previously, skipping callback registration");
      });
    // The stack retries a failed store; the history loads whenever it opens.
    QPointer<ClipboardManager> self(this);
    stack.whenStoreLoaded([self] {
      if (self) self->loadStoredItems();
    });
  }

  Log::debug(LogType::startup,
             [] { return QStringLiteral("[STARTUP DEBUG] 📋 Starting clipboard monitoring..."); });
  startMonitoring();
  Log::debug(LogType::startup,
             [] { return QStringLiteral("[STARTUP DEBUG] 📋 Starting paste key monitoring..."); });
  startPasteKeyMonitor();

  m_maintenance->start();
  currentInstance() = this;
  Log::debug(LogType::startup,
             [] { return QStringLiteral("[STARTUP DEBUG] 📋 ClipboardManager init completed"); });
  connect(&UserDefaults::standard(), &UserDefaults::valueChanged, this, [this](const QString& key) {
    if (key == HistorySettingKeys::pollingInterval) handleUserDefaultsChanged();
  });
}

ClipboardManager::~ClipboardManager() {
  Log::debug(LogType::clipboard, [] { return QStringLiteral("[ClipboardManager] Deinitializing"); });
  *m_alive = false;
  // A copy still reading its file is not written any more.
  m_copyBack.reset();
  stopBackgroundLoad();
  stopEverything();
  // Everything handed to the store so far is written before the manager goes.
  m_saves->shutDown();
  UserDefaults::standard().synchronize();
  Log::debug(LogType::clipboard,
             [] { return QStringLiteral("[ClipboardManager] Successfully stopped monitoring"); });
}

// ---- the parts' doors in the manager's interface ----

void ClipboardManager::trimHistory() { m_trim->trim(); }

void ClipboardManager::clearHistory(bool includePinnedItems,
                                    const std::optional<QDateTime>& keepSince) {
  if (m_backgroundLoad) noteClearDuringLoad(includePinnedItems, keepSince);
  m_trim->clear(includePinnedItems, keepSince);
}

bool ClipboardManager::isClearingHistory() const { return m_trim->isClearing(); }

void ClipboardManager::scheduleIconRepair(const QString& reason) {
  m_maintenance->scheduleIconRepair(reason);
}

void ClipboardManager::loadSampleItems(bool force) { HistorySamples::load(*this, force); }

std::shared_ptr<StoredHistoryItems> ClipboardManager::buildStoredItems(const QList<QUuid>& ids,
                                                                       StoreContext& context) {
  return HistoryImport::buildStoredItems(ids, context);
}

void ClipboardManager::adoptStoredItems(const std::shared_ptr<StoredHistoryItems>& items) {
  HistoryImport::adopt(*this, items);
}

void ClipboardManager::addClipboardItem(const ClipboardItemPtr& item) {
  m_itemCapture->addClipboardItem(item);
}

ClipboardItemPtr ClipboardManager::moveRecopiedItemForward(int index) {
  return m_itemCapture->moveRecopiedItemForward(index);
}

void ClipboardManager::fetchLinkPreviewIfNeeded(const ClipboardItemPtr& item) {
  m_itemCapture->fetchLinkPreviewIfNeeded(item);
}

CopySound& ClipboardManager::copySound() { return m_itemCapture->copySound(); }

bool ClipboardManager::playCopySound(const std::optional<QUuid>& itemId,
                                     const std::optional<QString>& reason, const char* file,
                                     const char* function, int line) {
  return copySound().playCopySound(itemId, reason, file, function, line);
}

void ClipboardManager::processImageTextIfNeeded(const ClipboardItemPtr& item) {
  m_itemCapture->processImageTextIfNeeded(item);
}

void ClipboardManager::storeExtractedText(const QUuid& id, const std::optional<QString>& text) {
  m_itemCapture->storeExtractedText(id, text);
}

void ClipboardManager::stopEverything() {
  m_maintenance->stop();
  NotificationCenter::defaultCenter().removeObservers(this);
  if (m_capture->isPolling()) m_capture->stopPolling(*this);
  if (m_capture->isPasteKeyMonitorInstalled()) m_capture->stopPasteKeyMonitor(*this);
}

void ClipboardManager::readSettingsAtStartup() {
  UserDefaults& defaults = UserDefaults::standard();
  m_maxItems = defaults.integerValue(HistorySettingKeys::maxItems).value_or(30);
  if (m_maxItems <= 4) {
    setMaxItems(10);
    defaults.set(HistorySettingKeys::maxItems, qint64(10));
  }
  const QVariant enabled = defaults.value(HistorySettingKeys::appEnabled);
  setIsEnabled(enabled.typeId() == QMetaType::Bool ? enabled.toBool() : true);
  m_pasteMode =
      HistoryModes::pasteModeFromRawValue(defaults.stringValue(HistorySettingKeys::pasteMode).value_or(QString()))
          .value_or(PasteMode::normal);
  setUseTimeLimitInsteadOfCount(
      defaults.boolValue(HistorySettingKeys::useTimeLimit).value_or(false));
  HistoryTimePeriod period = HistoryTimePeriod::week;
  const QVariant storedPeriod = defaults.value(HistorySettingKeys::historyTimePeriod);
  if (storedPeriod.typeId() == QMetaType::LongLong || storedPeriod.typeId() == QMetaType::Int) {
    if (auto parsed = HistoryModes::historyTimePeriodFromRawValue(storedPeriod.toLongLong())) period = *parsed;
  }
  setHistoryTimePeriod(period);
}

// ---- published state and observers --------------------------------------------------------------

void ClipboardManager::setClipboardItems(const ClipboardItemList& items, const QString& reason) {
  const qsizetype oldCount = m_clipboardItems.size();
  m_clipboardItems = items;
  publishClipboardItemsChange(oldCount, reason, true);
}

void ClipboardManager::setClipboardItemsKeepingDisplay(const ClipboardItemList& items,
                                                       const QString& reason) {
  const qsizetype oldCount = m_clipboardItems.size();
  m_clipboardItems = items;
  publishClipboardItemsChange(oldCount, reason, false);
}

void ClipboardManager::publishClipboardItemsChange(qsizetype oldCount, const QString& reason,
                                                   bool refreshDisplay,
                                                   qsizetype releasedDisplayCount) {
  ++m_clipboardItemsGeneration;
  // Any item may have joined the list: the next look for unsaved items goes through it whole.
  if (const auto& pipeline = m_saves->pipeline()) pipeline->noteListReplaced();
  emit clipboardItemsChanged();
  recordMutation(oldCount, m_clipboardItems.size(), reason);
  if (refreshDisplay) m_search->redisplayLastSearch();
  // An empty result looks unchanged next to the released display list: say it changed.
  if (releasedDisplayCount > 0 && displayItems().isEmpty()) emit displayItemsChanged();
  m_paste->clampSequentialPasteIndex();
}

const ClipboardItemList& ClipboardManager::displayItems() const { return m_search->displayItems(); }

void ClipboardManager::editClipboardItems(const std::function<void(ClipboardItemList&)>& edit) {
  // The display list that shares the history list lets go of it first, so that the edit does
  // not copy the list; it is published anew right after.
  const qsizetype releasedDisplayCount = m_search->releaseDisplayItemsSharing(m_clipboardItems);
  const qsizetype oldCount = m_clipboardItems.size();
  edit(m_clipboardItems);
  publishClipboardItemsChange(oldCount, QStringLiteral("unknown"), true, releasedDisplayCount);
}

void ClipboardManager::setIsEnabled(bool enabled) {
  m_isEnabled = enabled;
  emit isEnabledChanged(enabled);
  UserDefaults::standard().set(HistorySettingKeys::appEnabled, enabled);
  if (enabled) {
    startMonitoring();
    startPasteKeyMonitor();
  } else {
    if (m_capture->isPolling()) m_capture->stopPolling(*this);
    stopPasteKeyMonitor();
  }
}

void ClipboardManager::setMaxItems(qint64 value) {
  m_maxItems = value;
  emit maxItemsChanged(value);
  UserDefaults::standard().set(HistorySettingKeys::maxItems, value);
  Log::debug(LogType::clipboard,
             [&] { return QStringLiteral("Max items updated to: ") + QString::number(value); });
  trimHistory();
}

void ClipboardManager::setUseTimeLimitInsteadOfCount(bool value) {
  m_useTimeLimitInsteadOfCount = value;
  emit useTimeLimitInsteadOfCountChanged(value);
  UserDefaults::standard().set(HistorySettingKeys::useTimeLimit, value);
  Log::debug(LogType::clipboard,
             [&] { return QStringLiteral("Use time limit instead of count: ") + boolText(value); });
  trimHistory();
}

void ClipboardManager::setHistoryTimePeriod(HistoryTimePeriod period) {
  m_historyTimePeriod = period;
  emit historyTimePeriodChanged();
  UserDefaults::standard().set(HistorySettingKeys::historyTimePeriod, qint64(period));
  Log::debug(LogType::clipboard,
             [&] { return QStringLiteral("History time period updated to: ") + label(period); });
  if (m_useTimeLimitInsteadOfCount) trimHistory();
}

void ClipboardManager::setPasteModeValue(PasteMode mode) {
  m_pasteMode = mode;
  emit pasteModeChanged();
}

void ClipboardManager::setActiveClipboardBoardID(const std::optional<QUuid>& id) {
  const std::optional<QUuid> previous = m_activeClipboardBoardID;
  m_activeClipboardBoardID = id;
  emit activeClipboardBoardIDChanged();
  if (previous != id) {
    m_categories->saveActiveBoardID();
    m_search->refreshDisplayItems();
  }
}

void ClipboardManager::setClipboardBoards(const QList<ClipboardBoard>& boards) {
  m_clipboardBoards = boards;
  m_search->noteInputsChanged();
  emit clipboardBoardsChanged();
}

void ClipboardManager::setSelectedCategoryFilter(const std::optional<QUuid>& id) {
  m_selectedCategoryFilter = id;
  emit selectedCategoryFilterChanged();
}

void ClipboardManager::setSequentialPasteIndex(int index) {
  m_sequentialPasteIndex = index;
  emit sequentialPasteIndexChanged(index);
}

void ClipboardManager::setIsLoadingFromStorage(bool loading) {
  m_isLoadingFromStorage = loading;
  emit isLoadingFromStorageChanged(loading);
}

void ClipboardManager::setSyncState(bool syncing, std::optional<QDateTime> lastSync,
                                    SyncResult result) {
  m_syncState.setStatus(syncing, lastSync, result);
  emit syncStateChanged();
}

void ClipboardManager::performManualSync() { m_sync->performManualSync(); }

void ClipboardManager::startNetworkMonitor() { m_sync->startNetworkMonitor(); }

void ClipboardManager::directCloudFallbackMerge(const ClipboardItemList& items,
                                                const QString& source) {
  m_sync->directCloudFallbackMerge(items, source);
}

// ---- settings helpers ---------------------------------------------------------------------------

void ClipboardManager::updateMaxItems(qint64 newValue) {
  if (newValue < 5 && newValue != kUnlimited) {
    Log::debug(LogType::clipboard, [&] {
      return QStringLiteral("Invalid maxItems value: ") + QString::number(newValue) +
             QStringLiteral(". Must be 5 or greater, or Int.max for infinite.");
    });
    return;
  }
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("Updating maxItems from ") + maxItemsText(m_maxItems, false) +
           QStringLiteral(" to ") + maxItemsText(newValue, true);
  });
  setMaxItems(newValue);
}

void ClipboardManager::ignoreNextChange() {
  // Our own write follows: a file copy still reading must not land over it.
  m_copyBack->giveWayToOwnWrite();
  m_captureState.ignoreNextPasteboardChange = true;
  Log::debug(LogType::clipboard, [] {
    return QStringLiteral(
        "[ClipboardManager] Setting ignoreNextPasteboardChange = true (via public method)");
  });
}

void ClipboardManager::updateIgnoredApps(const QStringList& copies, const QStringList& sounds,
                                         const QStringList& previews) {
  m_captureState.setIgnoredApplications(copies, sounds, previews);
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("📋 Updated ignored apps list: copies=") + printedList(copies) +
           QStringLiteral(", sound=") + printedList(sounds) + QStringLiteral(", preview=") +
           printedList(previews);
  });
}

// ---- capture side -------------------------------------------------------------------------------

void ClipboardManager::startMonitoring() {
  if (!m_isEnabled) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("[ClipboardManager] Skipping monitoring start - app is disabled");
    });
    return;
  }
  Log::debug(LogType::clipboard,
             [] { return QStringLiteral("[ClipboardManager] Starting clipboard monitoring"); });
  m_captureState.changeCount = m_capture->pasteboardChangeCount();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("[ClipboardManager] Synced changeCount to current pasteboard state: ") +
           QString::number(m_captureState.changeCount);
  });
  startPollingTimer();
}

namespace {

// The interval polling uses: the stored one when it is a number above 0, else 0.5 seconds.
double effectivePollingInterval(std::optional<double> stored) {
  const double interval = stored.value_or(0);
  return interval > 0 ? interval : 0.5;  // also NaN: every comparison with it is false
}

double storedPollingInterval() {
  return effectivePollingInterval(
      UserDefaults::standard().doubleValue(HistorySettingKeys::pollingInterval));
}

// A double as a decimal number that always shows a fraction ("0.5", "1.0").
QString intervalText(double seconds) {
  QString text = QString::number(seconds, 'g', QLocale::FloatingPointShortest);
  if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
    text += QStringLiteral(".0");
  return text;
}

}  // namespace

void ClipboardManager::startPollingTimer() {
  m_pollingInterval = storedPollingInterval();
  m_capture->startPolling(*this, m_pollingInterval);
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("[ClipboardManager] Started optimized polling with ") +
           intervalText(m_pollingInterval) + QStringLiteral("s interval");
  });
}

void ClipboardManager::startPasteKeyMonitor() { m_capture->startPasteKeyMonitor(*this); }

void ClipboardManager::stopPasteKeyMonitor() {
  if (m_capture->isPasteKeyMonitorInstalled()) m_capture->stopPasteKeyMonitor(*this);
}

void ClipboardManager::handleUserDefaultsChanged() {
  // Only a change of the interval that takes effect restarts the timer, and only while polling
  // (switching capture on reads the interval afresh).
  const double interval = storedPollingInterval();
  if (std::abs(interval - m_pollingInterval) <= 0.0001 || !m_capture->isPolling()) return;
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("[ClipboardManager] Detected polling interval change to ") +
           intervalText(interval) + QStringLiteral("s - restarting timer");
  });
  m_capture->stopPolling(*this);
  startPollingTimer();
}

void ClipboardManager::recordMutation(qsizetype oldCount, qsizetype newCount,
                                      const QString& reason) {
  if (oldCount == newCount) return;
  const qsizetype delta = newCount - oldCount;
  Log::debug(LogType::sync, [&] {
    return QStringLiteral("🧮 [ClipboardManager] clipboardItems mutated reason=") + reason +
           QStringLiteral(" oldCount=") + QString::number(oldCount) + QStringLiteral(" newCount=") +
           QString::number(newCount) + QStringLiteral(" delta=") + QString::number(delta);
  });
  Log::syncConsole(QStringLiteral("ClipboardManager clipboardItems mutated reason=") + reason +
                           QStringLiteral(" oldCount=") + QString::number(oldCount) +
                           QStringLiteral(" newCount=") + QString::number(newCount) +
                           QStringLiteral(" delta=") + QString::number(delta),
                       LogType::clipboard);
}

QString ClipboardManager::textContentSignature(const QString& text) {
  return ContentSignature::textContentSignature(text);
}

QString ClipboardManager::imageContentSignature(const QByteArray& data) {
  return ContentSignature::imageContentSignature(data);
}

// ---- loading ------------------------------------------------------------------------------------

void ClipboardManager::loadStoredItems() {
  Log::system(QStringLiteral("🚀 [STARTUP] Store loaded, loading clipboard items..."));
  if (m_services.loadInBackground && !m_backgroundLoad) {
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

void ClipboardManager::finishLoadingStoredItems(bool pinnedRead, bool unpinnedRead,
                                                const QSet<QString>* sourceApps) {
  // Fetches return no rows on failure: only a history that was read says which items are gone.
  if (pinnedRead && unpinnedRead)
    m_categories->pruneClipboardBoards();
  else
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral(
          "⚠️ [Clipboard Boards] History not read at start-up; boards left unpruned");
    });
  Log::system(QStringLiteral("🚀 [STARTUP] Finished loading - total items: %1")
                  .arg(m_clipboardItems.size()));
  Log::debug(LogType::startup,
             [] { return QStringLiteral("[STARTUP DEBUG] 📋 Pinned items loaded"); });
  m_search->updateDisplayItems(QString(), false);
  Log::debug(LogType::startup, [&] {
    return QStringLiteral("[STARTUP DEBUG] 📋 DisplayItems initialized with ") +
           QString::number(displayItems().size()) + QStringLiteral(" items from ") +
           QString::number(m_clipboardItems.size()) + QStringLiteral(" total");
  });
  setIsLoadingFromStorage(false);
  Log::debug(LogType::startup,
             [] { return QStringLiteral("[STARTUP DEBUG] 📋 Storage loading complete"); });

  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.contains(QStringLiteral("-UITestAudioItem"))) HistorySamples::seedTestAudioItem(*this);
  if (arguments.contains(QStringLiteral("-UITestTextItem"))) HistorySamples::seedTestTextItem(*this);
  if (arguments.contains(QStringLiteral("-UITestMode"))) {
    Clock::shared().callAfter(500, this, [] {
      NotificationCenter::defaultCenter().post(QStringLiteral("ToggleClipboardHistoryWindow"));
    });
  }
  scheduleIconRepair(QStringLiteral("startup"));
  m_maintenance->prewarmIconCache(sourceApps);
  // The rows read for the load are gone; their pages go back to the system. Not at once: the
  // release holds each heap's lock while it walks that heap, and the launch, still allocating
  // on the main thread (its windows, a first frame), waited several milliseconds for it. The
  // pages the main thread's connection cached for the load (up to its cache's 2 MB) go first:
  // it may not read again for the rest of the session.
  Clock::shared().callAfter(kReleaseAfterLoadMs, this, [] {
    if (SqliteDatabase* db = HistoryStore::shared().viewContext().database())
      db->releaseCachedPages();
    FreedMemory::releaseInBackground();
  });
}

void ClipboardManager::loadClipboardItems(bool forceFresh) {
  if (m_editing->isDeletingItems()) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("🔄 [LOAD] Skipping full reload during local deletion");
    });
    return;
  }
  if (forceFresh && isClearingHistory()) {
    // Loading is held off until the clear has settled: emptying the list now would leave the
    // history empty (pinned and kept items included) until some later reload.
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("🔄 [LOAD] Deferring full reload until the clear has settled");
    });
    m_trim->reloadOnceSettled();
    return;
  }
  if (forceFresh) {
    setClipboardItems({}, QStringLiteral("loadClipboardItems.forceFresh.clear"));
    m_syncState.forgetLastReload();
    loadPinnedItems();
    loadUnpinnedItems();
    if (UserDefaults::standard().isCloudSyncEnabled()) m_sync->synchronizeWithStore();
  } else {
    loadPinnedItems();
    loadUnpinnedItems();
  }
  Dispatch::mainAsync(this, [this] { emit objectWillChange(); });
}

void ClipboardManager::refreshFromStorage() {
  if (m_editing->isDeletingItems()) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("🔄 [LOAD] Skipping non-destructive refresh during local deletion");
    });
    return;
  }
  loadPinnedItems();
  loadUnpinnedItems();
  if (UserDefaults::standard().isCloudSyncEnabled()) m_sync->synchronizeWithStore();
  Dispatch::mainAsync(this, [this] { emit objectWillChange(); });
}

bool ClipboardManager::loadPinnedItems() {
  if (isClearingHistory()) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("📌 [LOAD] Skipping loadPinnedItems during clear operation");
    });
    return false;
  }
  const bool read = loadPinnedItemsFromStore();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("📂 [LOAD] After store pinned load - total: ") +
           QString::number(m_clipboardItems.size());
  });
  return read;
}

bool ClipboardManager::loadUnpinnedItems() {
  if (isClearingHistory()) {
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
           QString::number(m_clipboardItems.size());
  });
  const bool read = loadUnpinnedItemsFromStore();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("📂 [LOAD] After store unpinned load - total: ") +
           QString::number(m_clipboardItems.size());
  });
  const qsizetype before = m_clipboardItems.size();
  m_sync->removeDuplicateItems();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("📂 [LOAD] After deduplication: ") + QString::number(before) +
           QStringLiteral(" → ") + QString::number(m_clipboardItems.size()) +
           QStringLiteral(" items");
  });
  applyPinnedOrdering();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("📂 [LOAD] After sorting - final count: ") +
           QString::number(m_clipboardItems.size());
  });
  return read;
}

bool ClipboardManager::loadPinnedItemsFromStore() { return loadSection(true); }

bool ClipboardManager::loadUnpinnedItemsFromStore() {
  if (isClearingHistory()) {
    Log::system(QStringLiteral(
        "📥 [LOAD DEBUG] Skipping loadUnpinnedItemsFromStore during clear operation"));
    return false;
  }
  return loadSection(false);
}

// One section of the store, appended in one assignment. Rows whose identifier is already in the
// history are skipped. The rows are read and made into items a turn at a time, so that the
// section is never held as rows (with every text whole) all at once.
bool ClipboardManager::loadSection(bool pinned) {
  HistoryStore& stack = HistoryStore::shared();
  StoreContext& context = stack.viewContext();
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
  known.reserve(m_clipboardItems.size());
  for (const ClipboardItemPtr& item : std::as_const(m_clipboardItems)) known.insert(item->id());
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
  for (const ClipboardItemPtr& item : std::as_const(m_clipboardItems))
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
          const int index = indexOfItem(item->id());
          if (index >= 0) existing = m_clipboardItems.at(index);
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
  if (!added.isEmpty()) setClipboardItems(m_clipboardItems + added);
  Log::debug(LogType::clipboard, [&] {
    return icon + QStringLiteral(" [LOAD] Store ") + word + QStringLiteral(" summary: +") +
           QString::number(added.size()) + QStringLiteral(" added, ") +
           QString::number(duplicates) + QStringLiteral(" duplicates skipped");
  });
  if (pinned) applyPinnedOrdering();
  return true;
}

void ClipboardManager::followReplacedStore(const QSet<QUuid>& readBefore,
                                           const QSet<QUuid>& unsaved) {
  HistoryStore& stack = m_saves->stack();
  if (!stack.isStoreLoaded()) return;
  QString error;
  const std::vector<StoredClipboardItem> rows =
      ClipboardManagerStore::fetchAllRows(stack.viewContext(), &error);
  if (!error.isEmpty()) {
    Log::system(QStringLiteral("❌ [LOAD] The new store could not be read: ") + error);
    return;
  }
  QSet<QUuid> stored;
  stored.reserve(qsizetype(rows.size()));
  for (const StoredClipboardItem& row : rows)
    if (row.id) stored.insert(*row.id);
  ClipboardItemList kept;
  kept.reserve(m_clipboardItems.size());
  for (const ClipboardItemPtr& item : std::as_const(m_clipboardItems)) {
    const QUuid id = item->id();
    if (!readBefore.contains(id) || stored.contains(id) || unsaved.contains(id)) kept.append(item);
  }
  const qsizetype gone = m_clipboardItems.size() - kept.size();
  Log::system(QStringLiteral("💾 [LOAD] The store was replaced; %1 item(s) it no longer holds "
                             "left the history")
                  .arg(gone));
  if (gone > 0) setClipboardItems(kept, QStringLiteral("followReplacedStore"));
  loadClipboardItems(false);
}

namespace {

// Reads the history row of `id` for an item that keeps its text or bytes in the store: on the
// main thread through the view context, elsewhere through a context of its own named
// `contextName`. `take` gets the row when there is one that can be decrypted; otherwise
// `failure` tells why (`unreadable` for a row that cannot be decrypted).
template <typename Take>
void readStoredRow(const QUuid& id, const QString& contextName, const QString& unreadable,
                   QString& failure, Take&& take) {
  HistoryStore& stack = HistoryStore::shared();
  const auto read = [&](StoreContext& context) {
    std::optional<StoredClipboardItem> row =
        context.fetchOne<StoredClipboardItem>(StoredValueCoding::fromUuid(id), &failure);
    if (!row) {
      if (failure.isEmpty()) failure = QStringLiteral("the item has no stored row");
    } else if (row->payloadUnreadable) {
      failure = unreadable;
    } else {
      take(*row);
    }
  };
  if (Dispatch::isMainThread()) {
    read(stack.viewContext());
  } else {
    std::unique_ptr<StoreContext> context = stack.newBackgroundContext(contextName);
    context->performAndWait([&] { read(*context); });
  }
}

// The text of a history row, for the items that keep theirs in the store.
std::optional<QString> readStoredContent(const QUuid& id, QString* error) {
  std::optional<QString> text;
  QString failure;
  readStoredRow(id, QStringLiteral("ClipboardItem.storedContent"),
                QStringLiteral("the stored text cannot be decrypted"), failure,
                [&](StoredClipboardItem& row) {
                  if (!row.content)
                    failure = QStringLiteral("the stored row holds no text");
                  else
                    text = std::move(row.content);
                });
  if (!text && error) *error = failure;
  return text;
}

// The image bytes and rich text of a history row, for the items that keep theirs in the store.
std::optional<ClipboardItem::StoredBytes> readStoredBytes(const QUuid& id, QString* error) {
  std::optional<ClipboardItem::StoredBytes> bytes;
  QString failure;
  readStoredRow(id, QStringLiteral("ClipboardItem.storedBytes"),
                QStringLiteral("the stored row cannot be decrypted"), failure,
                [&](StoredClipboardItem& row) {
                  bytes = ClipboardItem::StoredBytes{std::move(row.imageData),
                                                     std::move(row.rtfData)};
                });
  if (!bytes && error) *error = failure;
  return bytes;
}

}  // namespace

void ClipboardManager::installStoredContentReader() {
  if (!ClipboardItem::hasStoredContentReader()) ClipboardItem::setStoredContentReader(readStoredContent);
  if (!ClipboardItem::hasStoredBytesReader()) ClipboardItem::setStoredBytesReader(readStoredBytes);
}

void ClipboardManager::keepLongTextsInStore(const std::vector<ClipboardItemPtr>& items) {
  installStoredContentReader();
  LongTextsInStore kept = foldLongTextsKeptInStore(items);
  adoptLongTextsKeptInStore(kept);
}

ClipboardManager::LongTextsInStore ClipboardManager::foldLongTextsKeptInStore(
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
        foldedText = HistorySearchIndex::foldedText(*item.record());
        foldedText.codeMarkers = Category::holdsCodeMarkers(text) ? 1 : 0;
      }
      if (!item.keepContentInStore()) continue;
      item._looksLikeCode = code;
      item._looksLikeShortCode = shortCode;
      folded[k] = std::move(foldedText);
    }
  });
  kept.reserve(candidates.size());
  for (size_t k = 0; k < candidates.size(); ++k)
    if (items[candidates[k]]->isContentInStore())
      kept.push_back({items[candidates[k]], std::move(folded[k])});
  return kept;
}

void ClipboardManager::keepLongTextsInStoreForLater(const std::vector<ClipboardItemPtr>& items,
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

ClipboardManager::LongTextFacts ClipboardManager::workOutLongText(
    const ClipboardItem::Record& record, const QString& text) {
  LongTextFacts facts;
  facts.looksLikeCode = Category::looksLikeCode(text);
  facts.looksLikeShortCode = facts.looksLikeCode && HistorySearch::isShortEnoughForCodeTest(text);
  ClipboardItem::Record withText = record;
  withText.setHeldText(text);
  facts.folded = HistorySearchIndex::foldedText(withText);
  facts.folded.codeMarkers = Category::holdsCodeMarkers(text) ? 1 : 0;
  return facts;
}

QHash<QUuid, QString> ClipboardManager::readStoredTexts(const std::vector<QUuid>& ids,
                                                        StoreContext& context) {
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
        FetchRequest::where(QStringLiteral("id IN (") + marks + QLatin1Char(')'), arguments),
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

void ClipboardManager::adoptLongTextFacts(ClipboardItem& item, quint64 revision,
                                          LongTextFacts&& facts) {
  if (item.revision() != revision || !item.isContentInStore()) return;
  if (!item._looksLikeCode) {
    item._looksLikeCode = facts.looksLikeCode;
    item._looksLikeShortCode = facts.looksLikeShortCode;
  }
  m_search->index().adoptFoldedText(item, facts.folded);
}

void ClipboardManager::prepareItemsForPass(bool foldTexts, bool codeTests, bool codeMarkers) {
  const std::pair<quint64, quint64> now{ClipboardItem::latestRevision(),
                                        m_clipboardItemsGeneration};
  if (foldTexts && m_passPreparedForTexts == now) foldTexts = false;
  if (codeTests && m_passPreparedForCodeTests == now) codeTests = false;
  if (codeMarkers && m_passPreparedForCodeMarkers == now) codeMarkers = false;
  if (!foldTexts && !codeTests && !codeMarkers) return;
  HistorySearchIndex& index = m_search->index();
  struct Work {
    ClipboardItem* item = nullptr;
    quint64 revision = 0;
    std::shared_ptr<const ClipboardItem::Record> record;
    bool inStore = false;
    bool fold = false;
    bool codeTested = false;  // a text held in memory
    std::optional<bool> codeMarkers;  // the same: its code markers (asked for: false)
    bool done = false;
    LongTextFacts facts;
  };
  std::vector<Work> works;
  for (const ClipboardItemPtr& item : std::as_const(m_clipboardItems)) {
    if (item->isConcealed()) continue;  // never matches a text, counts under no code category
    const bool inStore = awaitsLongTextFacts(*item);
    const bool unfolded = foldTexts && index.needsFoldedText(*item);
    // A text held in memory that has not had its code test yet (no smart category remembered).
    const bool codeTest = codeTests && !inStore && !item->_looksLikeCode &&
                          !item->_cachedSmartCategorySummaryRaw && item->hasText();
    const bool markers = codeMarkers && !item->isContentInStore() && item->hasText() &&
                         index.needsCodeMarkers(*item);
    if (!(inStore && codeTests) && !unfolded && !codeTest && !markers) continue;
    Work work;
    work.item = item.get();
    work.revision = item->revision();
    work.record = item->record();
    work.inStore = inStore;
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
      std::unique_ptr<StoreContext> context;
      for (size_t start = 0, end = 0; cursor.take(start, end);) {
        std::vector<QUuid> ids;
        for (size_t k = start; k < end; ++k) {
          Work& work = works[k];
          if (work.inStore) {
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
          context = HistoryStore::shared().newReaderContext(
              QStringLiteral("ClipboardManager.prepareItemsForPass"));
          if (!context) {
            storeClosed = true;
            continue;
          }
        }
        const QHash<QUuid, QString> texts = readStoredTexts(ids, *context);
        for (size_t k = start; k < end; ++k) {
          Work& work = works[k];
          if (!work.inStore) continue;
          const auto text = texts.constFind(work.record->id);
          if (text == texts.constEnd()) continue;  // read by the pass itself, item by item
          work.facts = workOutLongText(*work.record, *text);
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
        adoptLongTextFacts(*work.item, work.revision, std::move(work.facts));
        continue;
      }
      if (work.item->revision() != work.revision) continue;
      if (work.codeTested && !work.item->_looksLikeCode) {
        work.item->_looksLikeCode = work.facts.looksLikeCode;
        work.item->_looksLikeShortCode = work.facts.looksLikeShortCode;
      }
      if (work.fold) index.adoptFoldedText(*work.item, work.facts.folded);
      if (work.codeMarkers) index.adoptCodeMarkers(*work.item, *work.codeMarkers);
    }
  }
  if (foldTexts) m_passPreparedForTexts = now;
  if (codeTests) m_passPreparedForCodeTests = now;
  if (codeMarkers) m_passPreparedForCodeMarkers = now;
}

void ClipboardManager::adoptLongTextsKeptInStore(const LongTextsInStore& kept) {
  if (kept.empty()) return;
  HistorySearchIndex& index = m_search->index();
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

void ClipboardManager::loadConcealedItemsOnceKeyArrives() {
  if (m_concealedItemsWaitForKey) return;
  m_concealedItemsWaitForKey = true;
  ConcealedContentCipher::shared().whenKeySettled(this, [this] {
    m_concealedItemsWaitForKey = false;
    // The sections add the rows they do not hold yet.
    loadClipboardItems(false);
    m_search->refreshDisplayItems();
  });
}

// ---- pinning and concealment ----------------------------------------------------------------------

bool ClipboardManager::pinnedItemsToTop() {
  return UserDefaults::standard().boolValue(HistorySettingKeys::pinnedItemsToTop).value_or(true);
}

void ClipboardManager::sortByHistoryOrder(ClipboardItemList& items) {
  // Sort keys are worked out once per item: comparing dates directly converts time zones on
  // every comparison.
  struct Key {
    bool pinned;
    qint64 time;
    int index;
  };
  const bool pinnedFirst = pinnedItemsToTop();
  std::vector<Key> keys;
  keys.reserve(size_t(items.size()));
  for (int i = 0; i < items.size(); ++i)
    keys.push_back({pinnedFirst && items.at(i)->isPinned(),
                    items.at(i)->date().toMSecsSinceEpoch(), i});
  const auto before = [](const Key& a, const Key& b) {
    if (a.pinned != b.pinned) return a.pinned;
    return a.time > b.time;
  };
  // (A history in order already, as the load hands it over, stays as it is: no copy.)
  if (std::is_sorted(keys.begin(), keys.end(), before)) return;
  std::stable_sort(keys.begin(), keys.end(), before);
  ClipboardItemList sorted;
  sorted.reserve(items.size());
  for (const Key& key : keys) sorted.append(items.at(key.index));
  items = std::move(sorted);
}

void ClipboardManager::applyPinnedOrdering() {
  ClipboardItemList sorted = m_clipboardItems;
  sortByHistoryOrder(sorted);
  setClipboardItems(sorted);
}

void ClipboardManager::applyPinnedOrderingIfChanged() {
  ClipboardItemList sorted = m_clipboardItems;
  sortByHistoryOrder(sorted);
  for (qsizetype i = 0; i < sorted.size(); ++i)
    if (sorted.at(i) != m_clipboardItems.at(i)) {
      setClipboardItems(sorted);
      return;
    }
}

void ClipboardManager::setPinned(const QUuid& id, bool pinned) {
  const int index = indexOfItem(id);
  if (index < 0) return;
  ClipboardItemPtr item = m_clipboardItems.at(index);
  if (item->isPinned() == pinned) return;
  item->setIsPinned(pinned);
  applyPinnedOrdering();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("📌 Saving pin status change to the store for item: ") +
           idText(id);
  });
  m_saves->saveItemsInBackground({item});
  m_saves->savePinnedItems();
  m_saves->saveUnpinnedItems();
}

void ClipboardManager::togglePin(const QUuid& id) {
  const int index = indexOfItem(id);
  if (index < 0) return;
  ClipboardItemPtr item = m_clipboardItems.at(index);
  item->setIsPinned(!item->isPinned());
  applyPinnedOrdering();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("📌 Saving pin status change to the store for item: ") +
           idText(id);
  });
  m_saves->saveItemsInBackground({item});
  m_saves->savePinnedItems();
  m_saves->saveUnpinnedItems();
}

void ClipboardManager::setConcealed(const QUuid& id, bool concealed) {
  const int index = indexOfItem(id);
  if (index < 0) return;
  ClipboardItemPtr item = m_clipboardItems.at(index);
  const bool becomesConcealed = concealed && !item->isConcealed();
  item->setIsConcealed(concealed);
  if (becomesConcealed) {
    const std::optional<QString> preview = item->linkPreviewCanonicalURL();
    item->setLinkPreviewCanonicalURL(std::nullopt);
    item->caches()._cachedLinkPreview.reset();
    item->caches()._linkPreviewCacheValid = false;
    item->setExtractedTextCache(std::nullopt);
    ThumbnailCache::shared().removeThumbnail(id);
    const bool sharedLink =
        preview && std::any_of(m_clipboardItems.cbegin(), m_clipboardItems.cend(),
                               [&](const ClipboardItemPtr& other) {
                                 return other != item && !other->isConcealed() &&
                                        other->linkPreviewCanonicalURL() == preview;
                               });
    if (preview && !sharedLink) m_erase->removeLinkPreviewOfConcealedItem(*preview, id);
  }
  m_saves->saveItemsInBackground({item});
}

int ClipboardManager::indexOfItem(const QUuid& id) const {
  for (int i = 0; i < m_clipboardItems.size(); ++i)
    if (m_clipboardItems.at(i)->id() == id) return i;
  return -1;
}

// ---- termination --------------------------------------------------------------------------------

void ClipboardManager::prepareForTermination() {
  Log::debug(LogType::clipboard, [] {
    return QStringLiteral(
        "[ClipboardManager] Preparing for termination - switching to synchronous store "
        "operations");
  });
  m_isTerminating = true;
  // A repair pass is no reason to hold up quitting; rows it did not reach wait for the next run.
  m_maintenance->stopIconRepair();
  // A copy still being cleaned or transformed joins the history first.
  m_capture->finishPendingCaptures(*this);
  // What was handed in before now is written before this returns.
  m_saves->waitForPendingSaves();
}

void ClipboardManager::clearAttributedStringCaches() {
  for (const ClipboardItemPtr& item : std::as_const(m_clipboardItems)) item->resetTextCaches();
  Log::debug(LogType::clipboard, [] {
    return QStringLiteral(
        "[ClipboardManager] Cleared all attributed string caches for memory management");
  });
}

// ---- the displayed list ------------------------------------------------------------------------

CategoryManager& ClipboardManager::categoryManager() const { return CategoryManager::shared(); }
