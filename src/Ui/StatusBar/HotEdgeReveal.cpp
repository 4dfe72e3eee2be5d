// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/StatusBar/HotEdgeReveal.h"

#include <QPointer>

#include "Base/Clock.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Platform/PointerWatcher.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/StatusBar/HotEdgeGeometry.h"
#include "Ui/StatusBar/HotEdgeSettings.h"

namespace {

constexpr int kPollIntervalMs = 250;
constexpr qint64 kExitGraceMs = 250;
constexpr int kReopenMonitoringDelayMs = 300;
constexpr int kAutoCloseRestartMs = 200;
constexpr int kAutoCloseSecondRestartMs = 500;

int toMs(double seconds) { return int(std::max(0.0, seconds) * 1000.0 + 0.5); }

}  // namespace

HotEdgeReveal::HotEdgeReveal(HistoryWindowHost& host, EdgeRevealState& state,
                             PointerWatcher& watcher, UserDefaults& defaults, QObject* parent)
    : QObject(parent), m_host(host), m_state(state), m_watcher(watcher), m_defaults(defaults) {
  connect(&m_watcher, &PointerWatcher::moved, this, [this] {
    if (m_monitoring) handleMouseMoved();
    if (m_exitMonitoring) handleMouseExit();
  });
  connect(&m_watcher, &PointerWatcher::pressed, this, [this](PointerWatcher::Button button) {
    if (m_exitMonitoring &&
        (button == PointerWatcher::Button::left || button == PointerWatcher::Button::right))
      handleMouseExit();
  });
}

HotEdgeReveal::~HotEdgeReveal() {
  stopMonitoring();
  stopExitMonitoring();
}

QPointF HotEdgeReveal::pointer() const {
  return ScreenGeometry::fromQt(m_watcher.position(), ScreenProvider::shared().primaryHeight());
}

double HotEdgeReveal::distance() const { return HotEdgeSettings::revealDistance(m_defaults); }

double HotEdgeReveal::dwellTime() const {
  return HotEdgeSettings::dwell(m_defaults, Settings::hotEdgeDwellTime.key(), 0.4);
}

double HotEdgeReveal::closeDwellTime() const {
  return HotEdgeSettings::dwell(m_defaults, Settings::hotEdgeCloseDwellTime.key(),
                                dwellTime() + 0.15);
}

bool HotEdgeReveal::isCloseDwellEnabled() const {
  return Settings::enableHotEdgeCloseDwell.get(m_defaults);
}

void HotEdgeReveal::startMonitoring(const QString& reason) {
  if (m_host.isPresentingOverWindow()) return;
  if (!Settings::enableHotEdgeReveal.get(m_defaults)) {
    m_lastStartReason = QStringLiteral("disabled");
    stopMonitoring();
    return;
  }
  const std::optional<QString> stored = HotEdgeSettings::dockPosition(m_defaults);
  if (!HotEdgeGeometry::dockEdge(stored)) {
    m_lastStartReason =
        QStringLiteral("notDocked-") + HotEdgeGeometry::normalizedDockPosition(stored);
    stopMonitoring();
    return;
  }
  if (m_monitoring) return;
  m_lastStartReason = reason;
  DebugLog::debug(DebugConfig::LogType::window,
                  [&] { return QStringLiteral("[HotEdge] monitoring started (%1)").arg(reason); });
  m_monitoring = true;
  m_watcher.startWatching(this);
  schedulePoll();
  if (onMonitoringStarted) onMonitoringStarted();
}

void HotEdgeReveal::stopMonitoring() {
  if (m_monitoring) m_watcher.stopWatching(this);
  m_monitoring = false;
  ++m_pollGeneration;
  cancelDwell();
}

void HotEdgeReveal::schedulePoll() {
  const quint64 generation = ++m_pollGeneration;
  Clock::shared().callAfter(kPollIntervalMs, this, [this, generation] {
    if (generation != m_pollGeneration || !m_monitoring) return;
    handleMouseMoved();
    if (generation == m_pollGeneration && m_monitoring) schedulePoll();
  });
}

void HotEdgeReveal::cancelDwell() {
  m_dwellArmed = false;
  ++m_dwellGeneration;
}

void HotEdgeReveal::handleMouseMoved() {
  const QPointF point = pointer();
  const std::optional<ScreenProvider::Screen> screen =
      HotEdgeGeometry::screenForPoint(ScreenProvider::shared().screens(), point);
  if (!screen) return;
  const std::optional<HotEdgeGeometry::DockEdge> edge = HotEdgeSettings::dockEdge(m_defaults);
  const bool inBand =
      edge && HotEdgeGeometry::inRevealBand(*edge, screen->frame, point, distance());
  const bool visible = m_host.isWindowVisible();
  if (!inBand) {
    cancelDwell();
    m_state.hotEdgeTargetScreen.reset();
    m_requireMouseExitBeforeReopen = false;
    m_requireMouseExitBeforeClose = false;
    return;
  }
  if ((!visible && m_requireMouseExitBeforeReopen) || (visible && m_requireMouseExitBeforeClose)) {
    cancelDwell();
    return;
  }
  if (m_dwellArmed) return;
  const double dwell = visible ? closeDwellTime() : dwellTime();
  m_state.resetTargetScreens(screen);
  m_dwellArmed = true;
  const quint64 generation = ++m_dwellGeneration;
  Clock::shared().callAfter(toMs(dwell), this, [this, generation] {
    if (generation != m_dwellGeneration || !m_dwellArmed) return;
    m_dwellArmed = false;
    openFromHotEdge();
  });
}

void HotEdgeReveal::openFromHotEdge() {
  if (m_host.isWindowVisible()) {
    if (!m_state.wasOpenedViaHotEdge || !isCloseDwellEnabled()) return;
    m_state.wasOpenedViaHotEdge = false;
    m_state.hotEdgeTargetScreen.reset();
    m_requireMouseExitBeforeReopen = true;
    stopExitMonitoring();
    m_host.animatedHide({});
    return;
  }
  m_state.lastHotEdgeOpenTime = Clock::shared().now();
  m_state.wasOpenedViaHotEdge = true;
  m_requireMouseExitBeforeClose = true;
  m_host.showWindow(m_state.hotEdgeTargetScreen);
  startExitMonitoring();
  // Showing the window stopped edge monitoring; a close by dwell needs it.
  Clock::shared().callAfter(kReopenMonitoringDelayMs, this,
                            [this] { startMonitoring(QStringLiteral("dwellOpen-forClose")); });
}

void HotEdgeReveal::startExitMonitoring() {
  if (m_host.isPresentingOverWindow() || !Settings::autoCloseHotEdgeWindow.get(m_defaults) ||
      !m_state.wasOpenedViaHotEdge) {
    stopExitMonitoring();
    return;
  }
  if (m_exitMonitoring) return;
  m_exitArmedAtMs = Clock::shared().monotonicMs();
  m_exitMonitoring = true;
  m_watcher.startWatching(&m_exitClient);
}

void HotEdgeReveal::stopExitMonitoring() {
  if (m_exitMonitoring) m_watcher.stopWatching(&m_exitClient);
  m_exitMonitoring = false;
  m_exitArmedAtMs.reset();
}

void HotEdgeReveal::handleMouseExit() {
  if (m_host.isPresentingOverWindow() || Settings::dockedWindowAlwaysOnTop.get(m_defaults) ||
      !m_state.wasOpenedViaHotEdge || !m_host.isWindowVisible())
    return;
  const std::optional<QRectF> frame = m_host.windowFrame();
  if (!frame) return;
  if (m_exitArmedAtMs && Clock::shared().monotonicMs() - *m_exitArmedAtMs < kExitGraceMs) return;
  const QPointF point = pointer();
  const QRectF zone = HotEdgeGeometry::exitZone(*frame);
  if (ScreenGeometry::containsInclusive(zone, point)) return;
  const QList<ScreenProvider::Screen> screens = ScreenProvider::shared().screens();
  std::optional<ScreenProvider::Screen> screen =
      ScreenGeometry::screenContaining(ScreenProvider::shared(), point);
  if (!screen && !screens.isEmpty()) screen = screens.first();
  if (screen) {
    const std::optional<HotEdgeGeometry::DockEdge> edge = HotEdgeSettings::dockEdge(m_defaults);
    // The pointer may slide along the edge it came from without closing the window.
    if (edge && HotEdgeGeometry::inExitBand(*edge, *screen, point, distance()) &&
        HotEdgeGeometry::inExitSpan(*edge, zone, point))
      return;
  }
  DebugLog::debug(DebugConfig::LogType::window, "[HotEdge] pointer left the revealed window");
  m_state.wasOpenedViaHotEdge = false;
  m_state.hotEdgeTargetScreen.reset();
  stopExitMonitoring();
  QPointer<HotEdgeReveal> weak(this);
  m_host.animatedHide([weak] {
    if (!weak) return;
    Clock::shared().callAfter(kAutoCloseRestartMs, weak, [weak] {
      weak->startMonitoring(QStringLiteral("autoClose-delayed"));
      if (weak->onRestartAfterAutoClose)
        weak->onRestartAfterAutoClose(QStringLiteral("autoClose-delayed"));
    });
    Clock::shared().callAfter(kAutoCloseSecondRestartMs, weak, [weak] {
      weak->startMonitoring(QStringLiteral("autoClose-delayed2"));
      if (weak->onRestartAfterAutoClose)
        weak->onRestartAfterAutoClose(QStringLiteral("autoClose-delayed2"));
    });
  });
}
