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
#include "Base/Settings.h"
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
#include "History/HistoryLoader.h"
#include "History/HistoryMaintenance.h"
#include "History/HistorySamples.h"
#include "History/HistorySearch.h"
#include "History/HistoryCopy.h"
#include "History/HistoryPaste.h"
#include "History/HistoryTrim.h"
#include "History/HistoryWarmup.h"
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

}  // namespace

ClipboardManager* ClipboardManager::current() { return currentInstance().data(); }

// ---- life ---------------------------------------------------------------------------------------

ClipboardManager::ClipboardManager(CaptureControl* capture)
    : ClipboardManager(capture, Services{}) {}

ClipboardManager::ClipboardManager(CaptureControl* capture, Services services, QObject* parent)
    : HistoryFeed(parent),
      m_search(std::make_unique<HistorySearch>(*this)),
      m_copyBack(std::make_unique<HistoryCopy>(*this)),
      m_paste(std::make_unique<HistoryPaste>(*this)),
      m_services(std::move(services)),
      m_saves(std::make_unique<HistorySavePipeline>(*this)),
      m_erase(std::make_unique<HistoryErase>(*m_saves, *this, m_services, m_isTerminating)),
      m_trim(std::make_unique<HistoryTrim>(*this)),
      m_loader(std::make_unique<HistoryLoader>(*this)),
      m_warmup(std::make_unique<HistoryWarmup>(*this)),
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
    m_loader->loadStoredItems();
  } else {
    if (stack.storeLoadError())
      Log::debug(LogType::store, [] {
        return QStringLiteral(
            "⚠️ [Store] Store load failed previously, skipping callback registration");
      });
    // The stack retries a failed store; the history loads whenever it opens.
    QPointer<ClipboardManager> self(this);
    stack.whenStoreLoaded([self] {
      if (self) self->loader().loadStoredItems();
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
  connect(&UserDefaults::standard(), &UserDefaults::valueChanged, this,
          [this](const QString& key) { followStoredSetting(key); });
}

ClipboardManager::~ClipboardManager() {
  Log::debug(LogType::clipboard, [] { return QStringLiteral("[ClipboardManager] Deinitializing"); });
  *m_alive = false;
  // Nothing the warm-up worked out reaches the items any more.
  m_warmup->cancel();
  // A copy still reading its file is not written any more.
  m_copyBack.reset();
  m_loader->stopBackgroundLoad();
  stopEverything();
  // Everything handed to the store so far is written before the manager goes.
  m_saves->shutDown();
  UserDefaults::standard().synchronize();
  Log::debug(LogType::clipboard,
             [] { return QStringLiteral("[ClipboardManager] Successfully stopped monitoring"); });
}

// ---- the parts' doors in the manager's interface ----

void ClipboardManager::trimHistory(EraseDone done) {
  m_trim->trim(std::move(done));
}

void ClipboardManager::clearHistory(bool includePinnedItems,
                                    const std::optional<QDateTime>& keepSince,
                                    EraseDone done) {
  if (m_loader->isLoadingInBackground())
    done = m_loader->noteClearDuringLoad(includePinnedItems, keepSince, std::move(done));
  m_trim->clear(includePinnedItems, keepSince, std::move(done));
}

bool ClipboardManager::isClearingHistory() const { return m_trim->isClearing(); }

void ClipboardManager::scheduleIconRepair(const QString& reason) {
  m_maintenance->scheduleIconRepair(reason);
}

void ClipboardManager::loadSampleItems(bool force) { HistorySamples::load(*this, force); }

std::shared_ptr<StoredHistoryItems> ClipboardManager::buildStoredItems(const QList<QUuid>& ids,
                                                                       StoreConnection& context) {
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

void ClipboardManager::runUnsavedItemsSweep() { m_itemCapture->runUnsavedItemsSweep(); }

void ClipboardManager::cancelUnsavedItemsSweep() { m_itemCapture->cancelUnsavedItemsSweep(); }

void ClipboardManager::itemsErased(const QSet<const ClipboardItem*>& gone) {
  m_search->forgetTexts(gone);
}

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

namespace {
// The history's settings as the store holds them, read the same way at the start and at every
// change of the store.
bool storedEnabled(const UserDefaults& defaults) {
  // Raw: only a switch turns capture off; a value of any other kind ("no") reads as on, where
  // the accessor's lenient read would take it for off.
  const QVariant enabled = defaults.value(Settings::appEnabled.key());
  return enabled.typeId() == QMetaType::Bool ? enabled.toBool() : Settings::appEnabled.defaultValue();
}

HistoryModes::PasteMode storedPasteMode(const UserDefaults& defaults) {
  return HistoryModes::pasteModeFromRawValue(Settings::pasteMode.get(defaults))
      .value_or(HistoryModes::PasteMode::normal);
}

HistoryModes::HistoryTimePeriod storedTimePeriod(const UserDefaults& defaults) {
  // Raw: a period stored as text ("1") is unusable and falls back to a week, where the accessor's
  // lenient read would take its number.
  const QVariant stored = defaults.value(Settings::historyTimePeriod.key());
  if (stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Int) {
    if (auto parsed = HistoryModes::historyTimePeriodFromRawValue(stored.toLongLong()))
      return *parsed;
  }
  return HistoryModes::HistoryTimePeriod::week;
}
}  // namespace

void ClipboardManager::readSettingsAtStartup() {
  UserDefaults& defaults = UserDefaults::standard();
  // Unchecked: a stored limit of 0 to 4 is raised to 10 and written back, where the checked read
  // would take one below the table's least (0) for the default.
  m_maxItems = Settings::maxClipboardItems.getUnchecked(defaults);
  if (m_maxItems <= 4) {
    setMaxItems(10);
    Settings::maxClipboardItems.set(10, defaults);
  }
  setIsEnabled(storedEnabled(defaults));
  m_pasteMode = storedPasteMode(defaults);
  setUseTimeLimitInsteadOfCount(Settings::useTimeLimitInsteadOfCount.get(defaults));
  setHistoryTimePeriod(storedTimePeriod(defaults));
}

void ClipboardManager::followStoredSetting(const QString& key) {
  // A setting changed in the store by anyone (the settings file edited while the program runs,
  // an import, a sync) takes effect as the Settings window's change does; the manager's own
  // writes find their value already in use.
  const UserDefaults& defaults = UserDefaults::standard();
  if (key == Settings::clipboardPollingInterval.key()) {
    handleUserDefaultsChanged();
  } else if (key == Settings::maxClipboardItems.key()) {
    const qint64 stored = Settings::maxClipboardItems.get(defaults);
    if (stored != m_maxItems) updateMaxItems(stored);
  } else if (key == Settings::useTimeLimitInsteadOfCount.key()) {
    const bool stored = Settings::useTimeLimitInsteadOfCount.get(defaults);
    if (stored != m_useTimeLimitInsteadOfCount) setUseTimeLimitInsteadOfCount(stored);
  } else if (key == Settings::historyTimePeriod.key()) {
    const HistoryTimePeriod stored = storedTimePeriod(defaults);
    if (stored != m_historyTimePeriod) setHistoryTimePeriod(stored);
  } else if (key == Settings::appEnabled.key()) {
    const bool stored = storedEnabled(defaults);
    if (stored != m_isEnabled) setIsEnabled(stored);
  } else if (key == Settings::pasteMode.key()) {
    const PasteMode stored = storedPasteMode(defaults);
    if (stored != m_pasteMode) setPasteModeValue(stored);
  }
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
  Settings::appEnabled.set(enabled);
  if (enabled) {
    startMonitoring();
    startPasteKeyMonitor();
  } else {
    if (m_capture->isPolling()) m_capture->stopPolling(*this);
    stopPasteKeyMonitor();
  }
}

void ClipboardManager::setMaxItems(qint64 value, EraseDone trimmed) {
  m_trim->noteLimitsChanged();
  m_maxItems = value;
  emit maxItemsChanged(value);
  // Its callers give 5 or more (updateMaxItems refuses less), within the setting's range.
  Settings::maxClipboardItems.set(value);
  Log::debug(LogType::clipboard,
             [&] { return QStringLiteral("Max items updated to: ") + QString::number(value); });
  trimHistory(std::move(trimmed));
}

void ClipboardManager::setUseTimeLimitInsteadOfCount(bool value) {
  m_trim->noteLimitsChanged();
  m_useTimeLimitInsteadOfCount = value;
  emit useTimeLimitInsteadOfCountChanged(value);
  Settings::useTimeLimitInsteadOfCount.set(value);
  Log::debug(LogType::clipboard,
             [&] { return QStringLiteral("Use time limit instead of count: ") + boolText(value); });
  trimHistory();
}

void ClipboardManager::setHistoryTimePeriod(HistoryTimePeriod period) {
  m_trim->noteLimitsChanged();
  m_historyTimePeriod = period;
  emit historyTimePeriodChanged();
  Settings::historyTimePeriod.set(qint64(period));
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

void ClipboardManager::updateMaxItems(qint64 newValue, EraseDone trimmed) {
  if (newValue < 5 && newValue != kUnlimited) {
    Log::debug(LogType::clipboard, [&] {
      return QStringLiteral("Invalid maxItems value: ") + QString::number(newValue) +
             QStringLiteral(". Must be 5 or greater, or the largest number for no limit.");
    });
    if (trimmed) trimmed(EraseResult::kept);
    return;
  }
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("Updating maxItems from ") + maxItemsText(m_maxItems, false) +
           QStringLiteral(" to ") + maxItemsText(newValue, true);
  });
  setMaxItems(newValue, std::move(trimmed));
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

// The interval polling uses: the stored one when it is a number above 0, else the default (0.5
// seconds). Unchecked: the checked read would clamp a stored 0 or less to the least interval.
double storedPollingInterval() {
  const double interval = Settings::clipboardPollingInterval.getUnchecked();
  // Also NaN: every comparison with it is false.
  return interval > 0 ? interval : Settings::clipboardPollingInterval.defaultValue();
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


namespace {

// Reads the history row of `id` for an item that keeps its text or bytes in the store: on the
// main thread through the main connection, elsewhere through a context of its own named
// `contextName`. `take` gets the row when there is one that can be decrypted; otherwise
// `failure` tells why (`unreadable` for a row that cannot be decrypted).
template <typename Take>
void readStoredRow(const QUuid& id, const QString& contextName, const QString& unreadable,
                   QString& failure, Take&& take) {
  HistoryStore& stack = HistoryStore::shared();
  const auto read = [&](StoreConnection& context) {
    std::optional<StoredClipboardItem> row =
        context.fetchOne<StoredClipboardItem>(StoredValueCoding::fromUuid(id), &failure);
    if (!row) {
      if (failure.isEmpty())
        failure = QCoreApplication::translate("ClipboardManager", "the item has no stored row");
    } else if (row->payloadUnreadable) {
      failure = unreadable;
    } else {
      take(*row);
    }
  };
  if (Dispatch::isMainThread()) {
    read(stack.mainConnection());
  } else {
    std::unique_ptr<StoreConnection> context = stack.newBackgroundConnection(contextName);
    context->runAndWait([&] { read(*context); });
  }
}

// The text of a history row, for the items that keep theirs in the store.
std::optional<QString> readStoredContent(const QUuid& id, QString* error) {
  std::optional<QString> text;
  QString failure;
  readStoredRow(
      id, QStringLiteral("ClipboardItem.storedContent"),
      QCoreApplication::translate("ClipboardManager", "the stored text cannot be decrypted"),
      failure, [&](StoredClipboardItem& row) {
        if (!row.content)
          failure = QCoreApplication::translate("ClipboardManager", "the stored row holds no text");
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
  readStoredRow(
      id, QStringLiteral("ClipboardItem.storedBytes"),
      QCoreApplication::translate("ClipboardManager", "the stored row cannot be decrypted"),
      failure, [&](StoredClipboardItem& row) {
        bytes = ClipboardItem::StoredBytes{std::move(row.imageData), std::move(row.rtfData)};
      });
  if (!bytes && error) *error = failure;
  return bytes;
}

}  // namespace

void ClipboardManager::installStoredContentReader() {
  if (!ClipboardItem::hasStoredContentReader()) ClipboardItem::setStoredContentReader(readStoredContent);
  if (!ClipboardItem::hasStoredBytesReader()) ClipboardItem::setStoredBytesReader(readStoredBytes);
}


// ---- the duplicate index and the warm-up ------------------------------------------------------

namespace {
// Items the duplicate index takes in one turn of the event loop (a few milliseconds).
constexpr qsizetype kDuplicateIndexPart = 8192;
}  // namespace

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
    if (m_warmup->isWorkingOutKeys()) return;
    m_duplicateIndex.beginRebuild(m_clipboardItems.size(), m_clipboardItemsGeneration);
  }
  if (m_duplicateIndex.continueRebuild(m_clipboardItems, kDuplicateIndexPart)) return;
  m_duplicateIndexRefreshQueued = true;
  QTimer::singleShot(0, this, [this] { continueDuplicateIndexRefresh(); });
}

// ---- pinning and concealment ----------------------------------------------------------------------

bool ClipboardManager::pinnedItemsToTop() {
  return Settings::pinnedItemsToTop.get();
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
