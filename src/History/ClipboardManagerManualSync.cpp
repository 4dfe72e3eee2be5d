// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGuiApplication>
#include <QWindow>
#include <optional>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/ToastPresenter.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "History/ClipboardManager.h"
#include "Platform/NetworkStatus.h"
#include "Sync/SyncImportForcer.h"
#include "Sync/CloudStoreMirror.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

namespace {

// The function object is built at the first call and handed out by reference, so what
// setForceImportCycle() assigns is the very object performManualSync() later tests. It stays empty
// until then.
std::function<void()>& forceImportCyclePrompt() {
  static std::function<void()> prompt;
  return prompt;
}

ClipboardManager::SyncResult syncError(const QString& message) {
  return {ClipboardManager::SyncResult::Kind::error, message};
}

// Why a manual sync cannot reach the cloud now: the mirror's known problem, or no mirror running
// in this process (sync was switched on after the launch; the mirror starts with the next one).
std::optional<QString> mirrorUnavailable() {
  // A problem the mirror itself reports comes first, so its precise text wins over the general
  // message about the next launch. An empty result means that a mirror is running and reports no
  // problem.
  if (std::optional<QString> problem = CloudStoreMirror::syncProblem()) return problem;
  const CloudStoreMirror* mirror = CloudStoreMirror::current();
  if (!mirror || !mirror->isRunning())
    return QStringLiteral("Nothing was synced: sync starts at the next launch of Zelkora");
  return std::nullopt;
}

}  // namespace

// The prompt replaces the call to SyncImportForcer rather than adding to it. Passing an empty
// function brings the forcer back.
void ClipboardManager::setForceImportCycle(std::function<void()> prompt) {
  forceImportCyclePrompt() = std::move(prompt);
}

// ---- manual sync --------------------------------------------------------------------------------

void ClipboardManager::performManualSync() {
  const bool syncEnabled = UserDefaults::standard().isCloudSyncEnabled();
  Log::debug(LogType::sync, [&] {
    return QStringLiteral("🔄 [ManualSync] Requested manual sync (syncEnabled=") +
           Log::boolText(syncEnabled) + QStringLiteral(", importEnabled=") +
           Log::boolText(ENABLE_CLOUD_IMPORT) + QStringLiteral(", networkAvailable=") +
           Log::boolText(isNetworkAvailable()) + QLatin1Char(')');
  });
  if (!syncEnabled) {
    // The current isSyncing() and last date are passed back unchanged, so a refused request does
    // not end a sync already under way.
    setSyncState(isSyncing(), lastSyncDate(), syncError(QStringLiteral("Sync is disabled")));
    showManualSyncToast();
    return;
  }
  if (!isNetworkAvailable()) {
    setSyncState(isSyncing(), lastSyncDate(), syncError(QStringLiteral("No network connection")));
    showManualSyncToast();
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("[ClipboardManager] 🌐 Manual sync failed - no network connection");
    });
    return;
  }
  // Only the case of no mirror and no known problem is refused here, and then mirrorUnavailable()
  // surely holds a text, so it can be dereferenced. With a known problem or a stopped mirror the
  // attempt goes on, and finishManualSync() reports what is still wrong at the end.
  if (!CloudStoreMirror::current() && !CloudStoreMirror::syncProblem()) {
    setSyncState(false, lastSyncDate(), syncError(*mirrorUnavailable()));
    showManualSyncToast();
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("[ClipboardManager] Manual sync refused - no cloud mirror is running");
    });
    return;
  }
  m_syncState.noteReload(Clock::shared().now());
  // The previous result is kept while the sync runs. It is not shown as the new outcome, because
  // showManualSyncToast() looks at isSyncing() first.
  setSyncState(true, lastSyncDate(), syncResult());
  showManualSyncToast();

  Log::debug(LogType::sync,
             [] { return QStringLiteral("🔄 [ManualSync] Forcing cloud database import cycle"); });
  if (const auto& prompt = forceImportCyclePrompt())
    prompt();
  else
    SyncImportForcer::shared().forceImportCycle();
  // A second prompt: observers of activation react as on a real activation of the application.
  Dispatch::mainAsync(this, [] {
    // Without a GUI application the cast gives null and nothing is emitted. The signal only
    // informs its observers; the state Qt holds for the application does not change.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      emit app->applicationStateChanged(Qt::ApplicationActive);
  });

  Dispatch::mainAsyncAfter(3000, this, [this] {
    // The running mirror may still be importing: the outcome is known only once it is idle.
    // A known problem (the cloud cannot be reached, the last cycle failed) is reported as it is.
    CloudStoreMirror* mirror = CloudStoreMirror::current();
    // Waiting makes sense only for a running, busy mirror without a known problem. In the other
    // cases finishManualSync() is called at once and names the reason.
    if (mirror && mirror->isRunning() && !mirror->isIdle() && !CloudStoreMirror::syncProblem()) {
      // The slot must disconnect itself, but its connection exists only after connect() returns.
      // The shared holder is captured empty and filled by the assignment.
      auto waiting = std::make_shared<QMetaObject::Connection>();
      // The end of the cycle and the timeout compete, and the first to set this flag decides the
      // outcome. The timer is not cancelled, so without the flag it would later turn a finished
      // sync into an error.
      auto done = std::make_shared<bool>(false);
      *waiting = connect(mirror, &CloudStoreMirror::cycleFinished, this, [this, mirror, waiting, done] {
        // A cycle may end while the mirror is still not idle. The connection then stays for the
        // next signal.
        if (*done || !mirror->isIdle()) return;
        *done = true;
        disconnect(*waiting);
        finishManualSync();
      });
      // The time counts from this check, so the longest wait after the request is 3000 ms plus
      // kManualSyncImportTimeoutMs. A timeout skips finishManualSync(), and with it the local
      // merge.
      Dispatch::mainAsyncAfter(kManualSyncImportTimeoutMs, this, [this, waiting, done] {
        if (*done) return;
        *done = true;
        disconnect(*waiting);
        setSyncState(false, lastSyncDate(),
                     syncError(QStringLiteral("The cloud database did not finish the sync in time")));
        showManualSyncToast();
      });
      // The state stays syncing here; one of the two callbacks above ends it.
      return;
    }
    finishManualSync();
  });
}

// Each way out clears the syncing state before the toast, which reads that state. Only success
// moves the last sync date.
void ClipboardManager::finishManualSync() {
  {
    if (!isNetworkAvailable()) {
      setSyncState(false, lastSyncDate(),
                   syncError(QStringLiteral("Network connection lost during sync")));
      showManualSyncToast();
      Log::debug(LogType::clipboard, [] {
        return QStringLiteral("[ClipboardManager] 🌐 Manual sync failed - network lost during sync");
      });
      return;
    }
    // Duplicates are looked for after the store's rows are merged in, and the pinned order is
    // applied to what remains. These local changes stay even if the mirror's problem below makes
    // the result an error.
    synchronizeWithStore();
    removeDuplicateItems();
    applyPinnedOrdering();
    // The store merge is local; whether anything reached or came from the cloud is the mirror's
    // to say. A server that cannot be reached, a mirror that stopped, or none at all is reported
    // as it is.
    if (const std::optional<QString> problem = mirrorUnavailable()) {
      setSyncState(false, lastSyncDate(), syncError(*problem));
      showManualSyncToast();
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("[ClipboardManager] ❌ Manual sync failed - ") + *problem;
      });
      return;
    }
    Log::debug(LogType::clipboard,
               [] { return QStringLiteral("✅ [Sync] Manual sync complete - items synced"); });
    setSyncState(false, Clock::shared().now(), SyncResult{SyncResult::Kind::success, QString()});
    showManualSyncToast();
  }
}

// The window only proves that something is visible to the user; the presenter returned is the
// shared one, whichever window was found. Null means that no toast can be shown.
ToastPresenter* ClipboardManager::toastManagerForVisibleWindow() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  QWindow* window = QGuiApplication::focusWindow();
  // A hidden focus window counts as none, so the search below still gets its chance.
  if (window && !window->isVisible()) window = nullptr;
  if (!window) {
    for (QWindow* candidate : QGuiApplication::topLevelWindows()) {
      if (candidate->isVisible()) {
        window = candidate;
        break;
      }
    }
  }
  if (!window) return nullptr;
  return ToastPresenter::shared();
}

void ClipboardManager::showManualSyncToast() {
  ToastPresenter* presenter = toastManagerForVisibleWindow();
  if (!presenter) return;
  using ToastType = ToastMessage::ToastType;
  if (isSyncing()) {
    presenter->show(ToastMessage::make(QStringLiteral("Syncing with the cloud database..."),
                                       QStringLiteral("arrow.triangle.2.circlepath.icloud"),
                                       ToastType::loading, 3.0));
    return;
  }
  switch (m_syncState.result().kind) {
    case SyncResult::Kind::success:
      presenter->show(ToastMessage::make(QStringLiteral("Sync completed"),
                                         QStringLiteral("checkmark.icloud"), ToastType::success,
                                         2.0));
      break;
    case SyncResult::Kind::error:
      presenter->showSyncError(m_syncState.result().message);
      break;
    case SyncResult::Kind::none:
      break;
  }
}

// ---- network status -----------------------------------------------------------------------------

void ClipboardManager::startNetworkMonitor() {
  // The context object also marks that monitoring was begun. It stays set when no backend starts,
  // so a later call does not try again.
  if (m_networkMonitorContext) return;
  m_networkMonitorContext = new QObject(this);
  NetworkStatus* status = NetworkStatus::shared();
  if (!status || !status->start()) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral(
          "[ClipboardManager] 🌐 No network reachability backend - network counts as available");
    });
    return;
  }
  const auto update = [this](NetworkStatus::Reachability reachability) {
    // Any usable route counts, as a path to the local network does; an unknown state does not
    // hold a sync back.
    const bool satisfied = reachability != NetworkStatus::Reachability::disconnected;
    handleNetworkPathUpdate(
        satisfied, satisfied ? QStringLiteral("satisfied") : QStringLiteral("unsatisfied"));
  };
  status->observe(m_networkMonitorContext, update, {});
  // A start without a connection is applied by hand; any other starting state leaves the
  // availability as it was.
  if (status->reachability() == NetworkStatus::Reachability::disconnected)
    update(status->reachability());
}

void ClipboardManager::handleNetworkPathUpdate(bool satisfied, const QString& statusText) {
  // Read before the new value is set, or the change from available to lost could not be recognised
  // below.
  const bool wasAvailable = isNetworkAvailable();
  if (m_syncState.setNetworkAvailable(satisfied)) emit isNetworkAvailableChanged(satisfied);
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("[ClipboardManager] 🌐 Network status changed: ") + statusText;
  });
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("[ClipboardManager] 🌐 Network available: ") + Log::boolText(satisfied);
  });
  // Only the loss itself ends a sync: available to unavailable while syncing records the error,
  // whereas a repeated unavailable report leaves the result alone.
  if (wasAvailable && !satisfied && isSyncing()) {
    setSyncState(false, lastSyncDate(), syncError(QStringLiteral("Network connection lost")));
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("[ClipboardManager] 🌐 Network lost during sync - marking as error");
    });
  }
}
