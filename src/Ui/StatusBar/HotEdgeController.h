// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "Ui/StatusBar/HistoryWindowHost.h"

class HotCorners;
class HotEdgeIndicator;
class HotEdgeReveal;
class PointerWatcher;
class UserDefaults;

// The hot edge, the hot corners and the hot-edge indicator of the history window, with the
// state they share, started and stopped as the window shows and hides, the settings change,
// the screens change and the program becomes active or not. The window's controller reports
// those moments; everything else follows the settings. Main thread.
class HotEdgeController : public QObject {
  Q_OBJECT
 public:
  HotEdgeController(HistoryWindowHost& host, PointerWatcher& watcher, UserDefaults& defaults,
                    QObject* parent = nullptr);
  ~HotEdgeController() override;

  // Starts edge and corner monitoring as the settings say (the window's set-up).
  void start(const QString& reason = QStringLiteral("setupWindow"));
  // Stops every monitor and removes the indicator.
  void stop();

  // The window is being shown: edge and corner monitoring stop (corners come back after 1.1 s
  // when closing by corner is on), the indicator moves beside it once it is placed.
  void windowWillShow();
  void windowDidShow();
  // The window became the active one.
  void windowDidBecomeKey();
  // The window is out: a reveal has ended, monitoring restarts and the indicator returns to the
  // screen edge.
  void windowDidHide(const QString& reason = QStringLiteral("animatedHide"));
  // The window moved or was resized.
  void windowFrameChanged();
  // Screens were added, removed or changed.
  void screensChanged();
  // Our program became active, inactive or hidden.
  void applicationStateChanged(Qt::ApplicationState state);
  // One of the hot-edge, hot-corner, indicator or dock settings changed.
  void settingsChanged();

  EdgeRevealState& state() { return m_state; }
  HotEdgeReveal& reveal() { return *m_reveal; }
  HotCorners& corners() { return *m_corners; }
  HotEdgeIndicator& indicator() { return *m_indicator; }

  // Whether a change of `key` concerns hot edges, corners or the indicator.
  static bool isWatchedSetting(const QString& key);

 private:
  HistoryWindowHost& m_host;
  UserDefaults& m_defaults;
  EdgeRevealState m_state;
  std::unique_ptr<HotEdgeReveal> m_reveal;
  std::unique_ptr<HotCorners> m_corners;
  std::unique_ptr<HotEdgeIndicator> m_indicator;
  quint64 m_showGeneration = 0;
  bool m_started = false;
};
