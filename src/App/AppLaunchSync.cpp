// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPointer>
#include <QSet>
#include <QTimer>

#include "App/AppLaunch.h"
#include "App/AppServices.h"
#include "App/LinuxPlatform.h"
#include "History/ClipboardManager.h"
#include "Platform/NetworkStatus.h"
#include "Store/HistoryStore.h"
#include "Sync/CloudPushHandler.h"
#include "Sync/CloudStoreMirror.h"
#include "Sync/SyncDebugHelper.h"
#include "Sync/SyncDeletionTracker.h"
#include "Sync/SyncSubscriptionManager.h"

void AppLaunch::openCloudMirror() {
  cloud = desktop.makeCloudDatabaseForLaunch();
  if (cloud) {
    mirror = std::make_unique<CloudStoreMirror>(*cloud);
    stack->setMirror(mirror.get());
  }
}

void AppLaunch::describeSyncToDiagnostics() {
  // The sync diagnostics read the program's own store, cloud database and deletion journal.
  SyncDebugHelper& diagnostics = SyncDebugHelper::shared();
  diagnostics.setHistoryStore(stack);
  diagnostics.setDatabaseProvider([this]() -> CloudDatabase* { return cloud.get(); });
  diagnostics.setDeletionJournalProvider([] {
    QSet<QString> keys;
    for (const SyncDeletionTracker::Entry& entry : SyncDeletionTracker::shared().entries()) {
      keys.insert(SyncDebugHelper::journalKey(entry.recordName));
      if (entry.localUUID) keys.insert(SyncDebugHelper::journalKey(*entry.localUUID));
    }
    return keys;
  });
}

void AppLaunch::followSync(ClipboardManager& manager) {
  pushHandler = std::make_unique<CloudPushHandler>(AppServices::pushServices(manager));
  const auto setUpPushes = [this] {
    if (!mirror || !mirror->isRunning() || !pushHandler) return;
    SyncSubscriptionManager::shared().setupSubscriptions();
    pushHandler->setupCloudNotifications(nullptr);
  };
  stack->whenStoreLoaded(setUpPushes);
  if (mirror) {
    // A server that was not reachable at start: once it answers, the subscription and the
    // device token are set up as at a start with the server up. A network that comes or
    // changes makes the mirror ask again at once (where a reachability backend loads).
    QObject::connect(mirror.get(), &CloudStoreMirror::accountBecameAvailable, mirror.get(),
                     setUpPushes);
  }
  // Loading the network information backends loads plugins on the main thread, so it waits
  // until the history is in; until then the network counts as available. Only sync asks
  // whether the network is there: with sync off (no mirror in this process) the backends and
  // the network library stay unloaded.
  const auto followNetwork = [history = QPointer<ClipboardManager>(&manager), this] {
    if (!history || !mirror) return;
    history->startNetworkMonitor();
    mirror->followNetworkChanges(NetworkStatus::shared());
  };
  const auto followNetworkSoon = [history = &manager, followNetwork] {
    QTimer::singleShot(200, history, followNetwork);
  };
  if (!manager.isLoadingFromStorage()) {
    followNetworkSoon();
  } else {
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&manager, &ClipboardManager::isLoadingFromStorageChanged,
                                   &manager, [connection, followNetworkSoon](bool loading) {
                                     if (loading) return;
                                     QObject::disconnect(*connection);
                                     followNetworkSoon();
                                   });
  }
}
