// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

class HistoryChangeNotifier;
class HistoryDisplay;
class HistoryItemList;
class HistorySaveQueue;
class LinkPreviewAttempts;
class MemoryPressureSource;
struct HistoryServices;

// The history's upkeep while the program runs: the periodic cleanup of caches of older items
// and of the link-preview throttle, the answer to memory pressure, the repair of missing
// source-application icons in the store, and the icon cache's warm-up after a load. Owned by
// the manager; works through the history list, the displayed list, the history's services, the
// link-preview requests, the save queue and the announcements.
class HistoryMaintenance {
public:
  // The period of the cleanup, and the pause before a pass of the icon repair.
  static constexpr int kCleanupIntervalMs = 300000;
  static constexpr int kIconRepairDelayMs = 2000;
  // The store's metadata key of the newest row the last complete pass of the icon repair looked
  // at. A pass looks at the whole table only when a row after it misses its icon, or when no
  // pass has ended yet.
  static constexpr const char* kIconRepairThroughKey = "appIcons.repairedThrough";

  HistoryMaintenance(const HistoryItemList& list, const HistoryDisplay& display,
                     const HistoryServices& services, LinkPreviewAttempts& linkPreviewAttempts,
                     HistorySaveQueue& saves, HistoryChangeNotifier& changes);
  ~HistoryMaintenance();
  HistoryMaintenance(const HistoryMaintenance&) = delete;
  HistoryMaintenance& operator=(const HistoryMaintenance&) = delete;

  // Starts the periodic cleanup and follows the system's memory pressure.
  void start();
  // Stops following the memory pressure (the manager is going).
  void stop();

  // Drops the text caches of items older than an hour and their decoded images, and prunes the
  // link-preview throttle state.
  void performPeriodicCleanup();
  // Drops the decoded images of every item from index `keep` on.
  void clearImageCaches(int keep);
  void handleMemoryPressure();
  // Drops the text caches of every item.
  void clearAttributedStringCaches();

  // A pass of the icon repair a little later (one more after a running pass).
  void scheduleIconRepair(const QString& reason);
  // Starts the pass on a low-priority thread of its own and returns (see the manager). Rows
  // the last complete pass found without an icon are looked at again only along with new ones.
  void repairMissingAppIcons(const QString& reason);
  // Stops a running pass at its next row and waits for it.
  void stopIconRepair();
  bool isIconRepairRunning() const { return m_iconRepairRun != nullptr; }
  bool hasScheduledIconRepair() const { return m_hasScheduledIconRepair; }
  // Loads the icons of the history's source applications ahead (of `sourceApps` when given).
  void prewarmIconCache(const QSet<QString>* sourceApps = nullptr);

private:
  struct IconRepairRun;
  void scheduleCleanupTick();
  // The end of the pass `run` on the main thread: its icons go to the items, and a pass asked
  // for meanwhile is scheduled.
  void finishIconRepair(const IconRepairRun* run, int repaired);

  const HistoryItemList& m_list;
  const HistoryDisplay& m_display;
  const HistoryServices& m_services;
  LinkPreviewAttempts& m_linkPreviewAttempts;
  HistorySaveQueue& m_saves;
  HistoryChangeNotifier& m_changes;
  // What the timers, the memory-pressure connection and the icon repair's answer are tied to:
  // they end with the upkeep.
  QObject m_context;
  QPointer<MemoryPressureSource> m_memoryPressureSource;
  bool m_hasScheduledIconRepair = false;
  std::shared_ptr<IconRepairRun> m_iconRepairRun;
  std::optional<QString> m_iconRepairWantedAgain;
};
