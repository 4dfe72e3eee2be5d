// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "Ui/StatusBar/HistoryWindowHost.h"

class PointerWatcher;
class UserDefaults;

// Hot corners: resting the pointer in an active corner of any screen for a dwell opens the
// history window on that screen and, when allowed, closes it again. After each toggle the corner
// stays disarmed until the pointer has left every re-arm square (3 × the reveal distance) and a
// second has passed. Driven by the pointer watcher, a 0.25-second poll and the Clock. Main
// thread.
class HotCorners : public QObject {
  Q_OBJECT
 public:
  static constexpr qint64 kToggleCooldownMs = 1000;

  HotCorners(HistoryWindowHost& host, EdgeRevealState& state, PointerWatcher& watcher,
             UserDefaults& defaults, QObject* parent = nullptr);
  ~HotCorners() override;

  // Starts corner monitoring when enabled with at least one corner (while the window is
  // visible only with `force`), else stops it. `reason` is kept for diagnostics.
  void setup(const QString& reason, bool force);
  void stopMonitoring();
  bool isMonitoring() const { return m_monitoring; }
  QString lastStartReason() const { return m_lastStartReason; }

  // Tests the corners at the pointer and starts or cancels the dwell.
  void handleMouseMoved();
  // After the dwell: opens the window, or closes it when closing by corner is allowed.
  void toggleFromHotCorner();

  // The dwell in seconds (0.4 without a value, never below 0).
  double dwellTime() const;
  bool isDwellArmed() const { return m_dwellArmed; }
  bool isArmed() const { return m_mouseHasLeftCornerSinceToggle; }

  // Called when a corner starts closing the window (a revealed window's exit watch ends).
  std::function<void()> onCloseStarted;

 private:
  void cancelDwell();
  void schedulePoll();

  HistoryWindowHost& m_host;
  EdgeRevealState& m_state;
  PointerWatcher& m_watcher;
  UserDefaults& m_defaults;

  bool m_monitoring = false;
  quint64 m_pollGeneration = 0;
  bool m_dwellArmed = false;
  quint64 m_dwellGeneration = 0;
  std::optional<qint64> m_lastToggleMs;
  bool m_mouseHasLeftCornerSinceToggle = true;
  QString m_lastStartReason;
};
