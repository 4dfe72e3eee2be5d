// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "Ui/StatusBar/HistoryWindowHost.h"

class PointerWatcher;
class UserDefaults;

// Hot-edge reveal: with the window docked to an edge, resting the pointer against that edge of
// any screen for a dwell opens the window there; a window opened so closes again after a second
// dwell at the edge, or by itself when the pointer leaves it. Driven by the pointer watcher plus
// a 0.25-second poll (a pointer resting without moving, our own windows in front) and the Clock
// for every delay. Main thread.
class HotEdgeReveal : public QObject {
  Q_OBJECT
 public:
  HotEdgeReveal(HistoryWindowHost& host, EdgeRevealState& state, PointerWatcher& watcher,
                UserDefaults& defaults, QObject* parent = nullptr);
  ~HotEdgeReveal() override;

  // Starts monitoring when the feature is on and the window docked to an edge, else stops it.
  // `reason` is kept for diagnostics.
  void startMonitoring(const QString& reason);
  void stopMonitoring();
  bool isMonitoring() const { return m_monitoring; }
  QString lastStartReason() const { return m_lastStartReason; }

  // Tests the band at the pointer and starts or cancels the dwell.
  void handleMouseMoved();
  // After the dwell: opens the window, or closes one the edge revealed.
  void openFromHotEdge();

  // Watching for the pointer leaving a revealed window.
  void startExitMonitoring();
  void stopExitMonitoring();
  void handleMouseExit();

  // The settings' readers: the dwell before opening, before closing (both in seconds), and
  // whether a second dwell closes a revealed window.
  double dwellTime() const;
  double closeDwellTime() const;
  bool isCloseDwellEnabled() const;

  bool isDwellArmed() const { return m_dwellArmed; }

  // Called after hot-edge monitoring started (the indicator follows the window) and to restart
  // the hot corners with a reason after an auto-close.
  std::function<void()> onMonitoringStarted;
  std::function<void(const QString& reason)> onRestartAfterAutoClose;

 private:
  void cancelDwell();
  void schedulePoll();
  double distance() const;
  QPointF pointer() const;

  HistoryWindowHost& m_host;
  EdgeRevealState& m_state;
  PointerWatcher& m_watcher;
  UserDefaults& m_defaults;
  QObject m_exitClient;  // the exit monitors' registration with the watcher

  bool m_monitoring = false;
  quint64 m_pollGeneration = 0;
  bool m_dwellArmed = false;
  quint64 m_dwellGeneration = 0;
  bool m_requireMouseExitBeforeReopen = false;
  bool m_requireMouseExitBeforeClose = false;
  bool m_exitMonitoring = false;
  std::optional<qint64> m_exitArmedAtMs;
  QString m_lastStartReason;
};
