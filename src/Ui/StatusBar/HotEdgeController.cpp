// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/StatusBar/HotEdgeController.h"

#include "Base/Clock.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Ui/StatusBar/HotCorners.h"
#include "Ui/StatusBar/HotEdgeIndicator.h"
#include "Ui/StatusBar/HotEdgeReveal.h"

namespace {

constexpr int kCornerCloseSetupDelayMs = 1100;
constexpr int kRevealCloseMonitoringDelayMs = 300;

}  // namespace

HotEdgeController::HotEdgeController(HistoryWindowHost& host, PointerWatcher& watcher,
                                     UserDefaults& defaults, QObject* parent)
    : QObject(parent),
      m_host(host),
      m_defaults(defaults),
      m_reveal(std::make_unique<HotEdgeReveal>(host, m_state, watcher, defaults)),
      m_corners(std::make_unique<HotCorners>(host, m_state, watcher, defaults)),
      m_indicator(std::make_unique<HotEdgeIndicator>(host, m_state, watcher, defaults)) {
  m_reveal->onMonitoringStarted = [this] { m_indicator->update(false); };
  m_reveal->onRestartAfterAutoClose = [this](const QString& reason) {
    m_corners->setup(reason, false);
  };
  m_corners->onCloseStarted = [this] { m_reveal->stopExitMonitoring(); };
  m_indicator->onHideStarted = [this] { m_reveal->stopExitMonitoring(); };
  connect(&defaults, &UserDefaults::valueChanged, this, [this](const QString& key) {
    if (m_started && isWatchedSetting(key)) settingsChanged();
  });
}

HotEdgeController::~HotEdgeController() { stop(); }

bool HotEdgeController::isWatchedSetting(const QString& key) {
  return key.startsWith(QLatin1String("hotEdge")) || key.startsWith(QLatin1String("hotCorner")) ||
         key == Settings::enableHotEdgeReveal.key() ||
         key == Settings::enableHotEdgeCloseDwell.key() ||
         key == Settings::enableHotEdgeIndicator.key() ||
         key == Settings::enableHotCorners.key() ||
         key == Settings::enableHotCornerClose.key() ||
         key == Settings::autoCloseHotEdgeWindow.key() ||
         key == Settings::copyHistoryDockPosition.key();
}

void HotEdgeController::start(const QString& reason) {
  m_started = true;
  m_reveal->startMonitoring(reason);
  m_corners->setup(reason, false);
  if (!m_reveal->isMonitoring()) m_indicator->update(false);
}

void HotEdgeController::stop() {
  m_started = false;
  ++m_showGeneration;
  m_reveal->stopMonitoring();
  m_reveal->stopExitMonitoring();
  m_corners->stopMonitoring();
  m_indicator->hide();
}

void HotEdgeController::windowWillShow() {
  if (!m_started) return;
  m_reveal->stopMonitoring();
  m_corners->stopMonitoring();
  const quint64 generation = ++m_showGeneration;
  if (Settings::enableHotCornerClose.get(m_defaults))
    Clock::shared().callAfter(kCornerCloseSetupDelayMs, this, [this, generation] {
      if (generation == m_showGeneration && m_host.isWindowVisible())
        m_corners->setup(QStringLiteral("showWindow-forClose"), true);
    });
  if (!Settings::enableHotEdgeIndicator.get(m_defaults)) m_indicator->hide();
}

void HotEdgeController::windowDidShow() {
  if (!m_started) return;
  m_indicator->positionBesideWindow();
}

void HotEdgeController::windowDidBecomeKey() {
  if (!m_started) return;
  m_reveal->stopMonitoring();
  m_corners->stopMonitoring();
  // A revealed window closes by a second dwell at the edge, which needs edge monitoring: take
  // it up again as after the reveal, however late the window manager activated the window.
  if (m_state.wasOpenedViaHotEdge)
    Clock::shared().callAfter(kRevealCloseMonitoringDelayMs, this, [this] {
      if (m_started && m_state.wasOpenedViaHotEdge && m_host.isWindowVisible())
        m_reveal->startMonitoring(QStringLiteral("dwellOpen-forClose"));
    });
}

void HotEdgeController::windowDidHide(const QString& reason) {
  if (!m_started) return;
  ++m_showGeneration;
  m_state.wasOpenedViaHotEdge = false;
  m_state.resetTargetScreens(std::nullopt);
  m_reveal->stopExitMonitoring();
  m_reveal->startMonitoring(reason);
  m_corners->setup(reason, false);
  m_indicator->update(true);
}

void HotEdgeController::windowFrameChanged() {
  if (m_started && m_host.isWindowVisible()) m_indicator->positionBesideWindow();
}

void HotEdgeController::screensChanged() {
  if (!m_started) return;
  m_reveal->stopMonitoring();
  m_corners->stopMonitoring();
  const QString reason = QStringLiteral("screenParametersChanged");
  m_reveal->startMonitoring(reason);
  m_corners->setup(reason, false);
  m_indicator->update(false);
}

void HotEdgeController::applicationStateChanged(Qt::ApplicationState state) {
  if (!m_started || m_host.isPresentingOverWindow()) return;
  if (state == Qt::ApplicationInactive) {
    const QString reason = QStringLiteral("appState:resignActive");
    m_reveal->startMonitoring(reason);
    m_corners->setup(reason, false);
    return;
  }
  if (m_reveal->isMonitoring() && m_corners->isMonitoring()) return;
  const QString reason = m_host.isWindowVisible()
                             ? QStringLiteral("appState:visibleOverride")
                             : (state == Qt::ApplicationActive
                                    ? QStringLiteral("appState:didBecomeActive")
                                    : QStringLiteral("appState:didHide"));
  m_reveal->startMonitoring(reason);
  m_corners->setup(reason, false);
}

void HotEdgeController::settingsChanged() {
  if (!m_started) return;
  const QString reason = QStringLiteral("default");
  m_reveal->startMonitoring(reason);
  m_corners->setup(reason, false);
  m_indicator->update(false);
}
