// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/StatusBar/HotCorners.h"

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

using HotEdgeGeometry::Corner;

struct CornerKey {
  Corner corner;
  const Settings::Setting<bool>* setting;
};

// In the order the corners are tested.
constexpr CornerKey kCorners[] = {
    {Corner::topLeft, &Settings::hotCornerTopLeft},
    {Corner::topRight, &Settings::hotCornerTopRight},
    {Corner::bottomLeft, &Settings::hotCornerBottomLeft},
    {Corner::bottomRight, &Settings::hotCornerBottomRight},
};

QList<Corner> activeCorners(const UserDefaults& defaults) {
  QList<Corner> active;
  for (const CornerKey& each : kCorners)
    if (each.setting->get(defaults)) active << each.corner;
  return active;
}

}  // namespace

HotCorners::HotCorners(HistoryWindowHost& host, EdgeRevealState& state, PointerWatcher& watcher,
                       UserDefaults& defaults, QObject* parent)
    : QObject(parent), m_host(host), m_state(state), m_watcher(watcher), m_defaults(defaults) {
  connect(&m_watcher, &PointerWatcher::moved, this, [this] {
    if (m_monitoring) handleMouseMoved();
  });
}

HotCorners::~HotCorners() { stopMonitoring(); }

double HotCorners::dwellTime() const {
  return HotEdgeSettings::dwell(m_defaults, Settings::hotCornerDwellTime.key(), 0.4);
}

void HotCorners::setup(const QString& reason, bool force) {
  if (m_host.isPresentingOverWindow()) return;
  if (!Settings::enableHotCorners.get(m_defaults) || activeCorners(m_defaults).isEmpty()) {
    m_lastStartReason = QStringLiteral("disabled");
    stopMonitoring();
    return;
  }
  if (m_host.isWindowVisible() && !force) return;
  if (m_monitoring) return;
  m_lastStartReason = reason;
  DebugLog::debug(DebugConfig::LogType::window,
                  [&] { return QStringLiteral("[HotCorner] monitoring started (%1)").arg(reason); });
  m_monitoring = true;
  m_watcher.startWatching(this);
  schedulePoll();
}

void HotCorners::stopMonitoring() {
  if (m_monitoring) m_watcher.stopWatching(this);
  m_monitoring = false;
  ++m_pollGeneration;
  cancelDwell();
}

void HotCorners::schedulePoll() {
  const quint64 generation = ++m_pollGeneration;
  Clock::shared().callAfter(kPollIntervalMs, this, [this, generation] {
    if (generation != m_pollGeneration || !m_monitoring) return;
    handleMouseMoved();
    if (generation == m_pollGeneration && m_monitoring) schedulePoll();
  });
}

void HotCorners::cancelDwell() {
  m_dwellArmed = false;
  ++m_dwellGeneration;
}

void HotCorners::handleMouseMoved() {
  const QPointF point =
      ScreenGeometry::fromQt(m_watcher.position(), ScreenProvider::shared().primaryHeight());
  const std::optional<ScreenProvider::Screen> screen =
      HotEdgeGeometry::screenForPoint(ScreenProvider::shared().screens(), point);
  if (!screen) return;
  const double e = HotEdgeSettings::revealDistance(m_defaults);
  const QList<Corner> active = activeCorners(m_defaults);
  bool inRearmSquare = false;
  bool inTrigger = false;
  for (Corner corner : active) {
    inRearmSquare = inRearmSquare ||
                    HotEdgeGeometry::inCornerSquare(corner, screen->frame, point, 3 * e);
    inTrigger = inTrigger || HotEdgeGeometry::inCornerSquare(corner, screen->frame, point, e);
  }
  if (!inRearmSquare) m_mouseHasLeftCornerSinceToggle = true;
  if (!inTrigger) {
    cancelDwell();
    m_state.hotCornerTargetScreen.reset();
    return;
  }
  if (!m_mouseHasLeftCornerSinceToggle) {
    cancelDwell();
    return;
  }
  if (m_lastToggleMs && Clock::shared().monotonicMs() - *m_lastToggleMs < kToggleCooldownMs) {
    cancelDwell();
    return;
  }
  if (m_dwellArmed) return;
  m_state.hotCornerTargetScreen = screen;
  m_dwellArmed = true;
  const quint64 generation = ++m_dwellGeneration;
  Clock::shared().callAfter(int(dwellTime() * 1000.0 + 0.5), this, [this, generation] {
    if (generation != m_dwellGeneration || !m_dwellArmed) return;
    m_dwellArmed = false;
    toggleFromHotCorner();
  });
}

void HotCorners::toggleFromHotCorner() {
  const bool visible = m_host.isWindowVisible();
  const bool closeAllowed = Settings::enableHotCornerClose.get(m_defaults);
  if (!visible) {
    m_lastToggleMs = Clock::shared().monotonicMs();
    m_mouseHasLeftCornerSinceToggle = false;
    m_state.resetTargetScreens(m_state.hotCornerTargetScreen);
    m_state.lastHotEdgeOpenTime = Clock::shared().now();
    m_host.showWindow(m_state.hotCornerTargetScreen);
    return;
  }
  if (!closeAllowed) return;
  m_lastToggleMs = Clock::shared().monotonicMs();
  m_mouseHasLeftCornerSinceToggle = false;
  m_state.wasOpenedViaHotEdge = false;
  m_state.hotEdgeTargetScreen.reset();
  m_state.hotCornerTargetScreen.reset();
  if (onCloseStarted) onCloseStarted();
  m_host.animatedHide({});
}
