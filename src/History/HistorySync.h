// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>

#include "Base/NotificationCenter.h"
#include "Items/ClipboardItem.h"

class ClipboardManager;
class QObject;
class ToastPresenter;

using ClipboardItemList = QList<ClipboardItemPtr>;

// The history's side of sync: the merge of the store into the history after a change the cloud
// brought (and its cooldown), the removal of entries that came twice, the user-requested sync
// with its toasts, the network status, and the merge of items fetched straight from the cloud
// before the store imports them. Owned by the manager; main thread.
class HistorySync {
 public:
  explicit HistorySync(ClipboardManager& manager);
  ~HistorySync();
  HistorySync(const HistorySync&) = delete;
  HistorySync& operator=(const HistorySync&) = delete;

  // ---- store changes ----
  // A change of the store another process or the mirror made: the store is merged into the
  // history, at most once in the reload cooldown; a change meanwhile is merged once it is over.
  void handleCloudDataChange(const Notification& notification);
  void logSnapshot(const QString& reason);
  // Keeps one entry of every identifier (the newest).
  void removeDuplicateItems();
  // Reads the store on the save queue (after the saves handed in before) and merges it into the
  // history as it is then: new rows join, rows gone or deleted leave, pin states and images
  // that arrived late are taken.
  void synchronizeWithStore();

  // ---- manual sync ----
  // The user-requested sync: checks the setting and the network, prompts the mirror to import
  // and, 3 seconds later, merges the store into the history and publishes the outcome.
  void performManualSync();
  // How long a manual sync waits for the running mirror's import before it reports a failure.
  static constexpr int kManualSyncImportTimeoutMs = 60000;
  // The toast for the current isSyncing / syncResult, when a window of ours is visible.
  void showManualSyncToast();
  // The installed toast presenter when the application shows a window; else null.
  static ToastPresenter* toastManagerForVisibleWindow();
  // What the manual sync calls to prompt an import (the mirror's import forcer); none by default.
  static void setForceImportCycle(std::function<void()> prompt);

  // ---- network status ----
  // Starts following the system's network reachability (once).
  void startNetworkMonitor();
  // A network path update: `satisfied` when the network is reachable.
  void handleNetworkPathUpdate(bool satisfied, const QString& statusText);

  // ---- the direct cloud fallback ----
  // Puts items fetched straight from the cloud into the history before the store imports them.
  // Items deleted here (journal, tombstone, trash, undo stack) are never brought back, and an
  // entry already in the history keeps the data the fetched copy lacks.
  void directCloudFallbackMerge(const ClipboardItemList& items, const QString& source);
  // Whether `id` was deleted on this machine: in the deletion journal, a tombstone row, in the
  // trash or on the undo stack.
  bool isLocallyDeletedItem(const QUuid& id, const QSet<QString>& journal) const;

 private:
  // What the background part of the store merge hands to the main thread.
  struct MergeResult;
  void applyMergeResult(const std::shared_ptr<MergeResult>& result);
  void scheduleCloudFollowUp(qint64 delayMs);
  void finishCloudReload(const QString& source, qsizetype itemsBefore);
  // The end of a manual sync once the mirror's import finished: the store merged into the
  // history and the outcome published.
  void finishManualSync();

  ClipboardManager& m_manager;
  QObject* m_networkMonitorContext = nullptr;
};
