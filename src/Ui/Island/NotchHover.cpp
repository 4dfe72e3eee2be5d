// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Island/NotchHover.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdio>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Platform/PointerWatcher.h"
#include "Ui/Island/NotchHoverFeedbackView.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/Kit/ScreenProvider.h"

namespace NotchHoverRules {

bool hasNotchAreas(const NotchScreen& screen) {
  return screen.auxiliaryTopLeftArea && screen.auxiliaryTopRightArea &&
         screen.auxiliaryTopLeftArea->width() > 0 && screen.auxiliaryTopRightArea->width() > 0;
}

std::optional<QRectF> hoverZone(const QRectF& frame, bool hasNotch, bool virtualNotchEnabled) {
  const double midX = frame.center().x();
  const double maxY = frame.bottom();  // y up: bottom() is the top edge
  if (hasNotch) return QRectF(midX - 150, maxY - 10, 300, 11);
  if (virtualNotchEnabled) return QRectF(midX - 100, maxY - 6, 200, 7);
  return std::nullopt;
}

bool zoneContains(const QRectF& zone, const QPointF& point) {
  return point.x() >= zone.left() && point.x() <= zone.right() && point.y() >= zone.top() &&
         point.y() <= zone.bottom();
}

Zones computeZones(const QList<NotchScreen>& screens, bool virtualNotchEnabled,
                   const std::function<bool(const NotchScreen&)>& hasNotch) {
  Zones zones;
  for (const NotchScreen& screen : screens) {
    const auto zone = hoverZone(screen.frame, hasNotch(screen), virtualNotchEnabled);
    if (!zone || *zone == QRectF()) continue;
    zones.byScreen.insert(screen.number, *zone);
    zones.closedHoverMinY = std::min(zones.closedHoverMinY, zone->top());
  }
  return zones;
}

std::optional<std::pair<NotchScreen, QRectF>> screenAt(const QPointF& point,
                                                       const QList<NotchScreen>& screens,
                                                       const Zones& zones) {
  for (const NotchScreen& screen : screens) {
    const auto it = zones.byScreen.constFind(screen.number);
    if (it != zones.byScreen.cend() && zoneContains(*it, point)) return std::pair{screen, *it};
  }
  return std::nullopt;
}

FeedbackGeometry feedbackGeometry(const NotchScreen& screen, bool hasNotch) {
  const QRectF& frame = screen.frame;
  double centreX = frame.center().x();
  FeedbackGeometry geometry;
  double width = 320;
  double height = 35;
  if (!hasNotch) {
    geometry.shadowWidth = 200;
    geometry.topClearance = 0;
  } else {
    if (screen.auxiliaryTopLeftArea && screen.auxiliaryTopRightArea) {
      const double left = screen.auxiliaryTopLeftArea->right();
      const double right = screen.auxiliaryTopRightArea->left();
      geometry.shadowWidth = std::max(180.0, right - left);
      centreX = frame.left() + (left + right) / 2;
    } else {
      geometry.shadowWidth = 180;
    }
    geometry.topClearance = std::max(32.0, frame.bottom() - screen.visibleFrame.bottom());
    width = geometry.shadowWidth + 72;
    height = geometry.topClearance + 24;
  }
  geometry.panel = QRectF(centreX - width / 2, frame.bottom() - height, width, height);
  return geometry;
}

QRectF keepOpenArea(const QRectF& windowFrame, double screenMaxY) {
  return QRectF(windowFrame.left(), windowFrame.top(), windowFrame.width(),
                screenMaxY - windowFrame.top() + 1);
}

QList<NotchScreen> currentScreens() {
  QList<NotchScreen> result;
  quint32 number = 1;
  for (const ScreenProvider::Screen& screen : ScreenProvider::shared().screens()) {
    NotchScreen notch;
    notch.number = number++;
    notch.frame = screen.frame;
    notch.visibleFrame = screen.visibleFrame;
    result.append(notch);
  }
  return result;
}

}  // namespace NotchHoverRules

NotchHoverSettings NotchHoverSettings::fromUserDefaults() {
  const UserDefaults& defaults = UserDefaults::standard();
  NotchHoverSettings settings;
  settings.openPreviewOnNotchHover = Settings::openCopyPreviewOnHover.get(defaults);
  settings.showCopyStackOnCopy = Settings::showCopyStackOnCopy.get(defaults);
  settings.enableDynamicIslandPreview = Settings::enableCopyPreview.get(defaults);
  settings.previewMode = Settings::previewMode.get(defaults);
  settings.hoverIntentDelayMs =
      static_cast<int>(std::clamp<qint64>(Settings::copyPreviewHoverDelay.get(defaults), 0, 60000));
  settings.virtualNotchEnabled = Settings::enableCopyPreviewOnEveryDisplay.get(defaults);
  return settings;
}

bool NotchHoverSettings::allowsHoverOpen() const {
  return openPreviewOnNotchHover && showCopyStackOnCopy && enableDynamicIslandPreview &&
         previewMode == QLatin1String("dynamicIsland");
}

namespace {
QString frameText(const QRectF& r) {
  return QStringLiteral("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
}  // namespace

NotchHoverMonitor::NotchHoverMonitor(Host host, PointerWatcher* pointer, QObject* parent)
    : QObject(parent), m_host(std::move(host)), m_pointer(pointer),
      m_screens(&NotchHoverRules::currentScreens) {
  loadSettings();
  if (m_pointer) {
    connect(m_pointer, &PointerWatcher::moved, this, [this](QPointF position) {
      handleNotchHoverMouseMoved(
          ScreenGeometry::fromQt(position, ScreenProvider::shared().primaryHeight()));
    });
    m_pointer->startWatching(this);
  }
  if (auto* app = qobject_cast<QGuiApplication*>(QGuiApplication::instance())) {
    auto screensChanged = [this] { handleDisplayConfigurationChange(); };
    connect(app, &QGuiApplication::screenAdded, this, screensChanged);
    connect(app, &QGuiApplication::screenRemoved, this, screensChanged);
    connect(app, &QGuiApplication::primaryScreenChanged, this, screensChanged);
  }
}

NotchHoverMonitor::~NotchHoverMonitor() {
  if (m_pointer) m_pointer->stopWatching(this);
  if (m_feedback) delete m_feedback.data();
}

bool NotchHoverMonitor::openedFromNotchHover() const {
  return m_host.openedFromNotchHover ? m_host.openedFromNotchHover() : m_openedFromNotchHover;
}

void NotchHoverMonitor::setOpenedFromNotchHover(bool opened) {
  if (m_host.setOpenedFromNotchHover) m_host.setOpenedFromNotchHover(opened);
  else m_openedFromNotchHover = opened;
}

void NotchHoverMonitor::log(const QString& line) {
  DebugLog::console(line);
  emit logged(line);
}

QPointF NotchHoverMonitor::pointerPosition() const {
  const QPointF qt = m_pointer ? m_pointer->position() : QPointF();
  return ScreenGeometry::fromQt(qt, ScreenProvider::shared().primaryHeight());
}

void NotchHoverMonitor::loadSettings() { setSettings(NotchHoverSettings::fromUserDefaults()); }

void NotchHoverMonitor::setSettings(const NotchHoverSettings& settings) {
  m_settings = settings;
  refreshNotchHoverZones();
}

void NotchHoverMonitor::setScreensSource(std::function<QList<NotchScreen>()> source) {
  m_screens = std::move(source);
  m_notchStatus.clear();
  refreshNotchHoverZones();
}

bool NotchHoverMonitor::screenHasNotch(const NotchScreen& screen) {
  const auto it = m_notchStatus.constFind(screen.number);
  if (it != m_notchStatus.cend()) return *it;
  const bool notch = NotchHoverRules::hasNotchAreas(screen);
  m_notchStatus.insert(screen.number, notch);
  return notch;
}

void NotchHoverMonitor::refreshNotchHoverZones() {
  m_screenList = m_screens ? m_screens() : QList<NotchScreen>{};
  m_zones = NotchHoverRules::computeZones(
      m_screenList, m_settings.virtualNotchEnabled,
      [this](const NotchScreen& screen) { return screenHasNotch(screen); });
}

void NotchHoverMonitor::handleDisplayConfigurationChange() {
  m_notchStatus.clear();
  refreshNotchHoverZones();
  if (m_intentActive) cancelHoverIntent();
}

std::optional<QRectF> NotchHoverMonitor::keepOpenAreaNow() const {
  std::optional<NotchScreen> screen = m_host.windowScreen ? m_host.windowScreen() : std::nullopt;
  if (!screen) screen = m_targetScreen;
  if (!screen && !m_screenList.isEmpty()) screen = m_screenList.first();
  if (!screen) return std::nullopt;
  return NotchHoverRules::keepOpenArea(m_host.windowFrame(), screen->frame.bottom());
}

void NotchHoverMonitor::handleNotchHoverMouseMoved(const QPointF& point) {
  const bool hasWindow = m_host.hasWindow && m_host.hasWindow();

  // An island opened by hovering, not yet engaged: it stays while the pointer is on it or on the
  // band above it, and closes after a short grace once the pointer has left.
  if (hasWindow && openedFromNotchHover() && !m_host.hasBeenInteractedWith()) {
    if (m_host.isAnimating && m_host.isAnimating()) return;
    const auto area = keepOpenAreaNow();
    if (!area) return;
    if (NotchHoverRules::zoneContains(*area, point) || m_host.isPinned()) {
      cancelExitGrace();
      return;
    }
    if (isExitGracePending()) return;
    log(QStringLiteral("🏝️ [NOTCH HOVER] Mouse left window area, starting grace period..."));
    const quint64 generation = ++m_nextGeneration;
    m_graceGeneration = generation;
    Clock::shared().callAfter(kExitGraceMs, this, [this, generation] {
      if (m_graceGeneration == generation) exitGraceElapsed();
    });
    return;
  }

  if (m_intentActive) {
    if (!m_intentScreen) return;
    auto zone = m_zones.byScreen.value(
        m_intentScreen->number,
        NotchHoverRules::hoverZone(m_intentScreen->frame, screenHasNotch(*m_intentScreen),
                                   m_settings.virtualNotchEnabled)
            .value_or(QRectF()));
    if (!NotchHoverRules::zoneContains(zone, point)) cancelHoverIntent();
    return;
  }

  if (!m_settings.allowsHoverOpen()) return;
  if (hasWindow || m_openInProgress) return;
  if (point.y() < m_zones.closedHoverMinY) return;
  const qint64 now = Clock::shared().monotonicMs();
  if (now - m_lastClosedCheckMs < kThrottleMs) return;
  m_lastClosedCheckMs = now;
  const auto hit = NotchHoverRules::screenAt(point, m_screenList, m_zones);
  if (!hit) return;
  if (m_host.frontmostWindowCovers && m_host.frontmostWindowCovers(hit->first.frame)) return;
  if (m_settings.hoverIntentDelayMs != 0) {
    startHoverIntent(hit->first);
    return;
  }
  m_targetScreen = hit->first;
  m_openInProgress = true;
  Dispatch::mainAsync(this, [this] { openFromNotchHover(false); });
}

void NotchHoverMonitor::startHoverIntent(const NotchScreen& screen) {
  log(QStringLiteral("🏝️ [HOVER INTENT] Starting hover intent with %1ms delay")
          .arg(m_settings.hoverIntentDelayMs));
  m_intentActive = true;
  m_intentScreen = screen;
  showHoverFeedbackPanel(screen, screenHasNotch(screen));
  const quint64 generation = ++m_nextGeneration;
  m_intentGeneration = generation;
  Clock::shared().callAfter(m_settings.hoverIntentDelayMs, this, [this, generation, screen] {
    if (m_intentGeneration != generation) return;
    log(QStringLiteral("🏝️ [HOVER INTENT] Timer callback executing"));
    completeHoverIntent(screen);
  });
}

void NotchHoverMonitor::cancelHoverIntent() {
  log(QStringLiteral("🏝️ [HOVER INTENT] Cancelling hover intent"));
  m_intentGeneration = 0;
  m_intentActive = false;
  m_intentScreen.reset();
  hideHoverFeedbackPanel();
}

void NotchHoverMonitor::completeHoverIntent(const NotchScreen& screen) {
  log(QStringLiteral("🏝️ [HOVER INTENT] Timer fired - completeHoverIntent called"));
  m_intentActive = false;
  m_intentGeneration = 0;
  auto fail = [this] {
    hideHoverFeedbackPanel();
    m_intentScreen.reset();
  };
  if (!m_settings.allowsHoverOpen()) {
    log(QStringLiteral(
        "🏝️ [HOVER INTENT] Blocked: Notch hover preview is disabled by user settings"));
    return fail();
  }
  const auto hit = NotchHoverRules::screenAt(pointerPosition(), m_screenList, m_zones);
  if (!hit) {
    log(QStringLiteral("🏝️ [HOVER INTENT] Failed: No screen containing mouse"));
    return fail();
  }
  if (hit->first.frame != screen.frame) {
    log(QStringLiteral("🏝️ [HOVER INTENT] Failed: Screen changed (current: %1, original: %2)")
            .arg(frameText(hit->first.frame), frameText(screen.frame)));
    return fail();
  }
  log(QStringLiteral("🏝️ [HOVER INTENT] Success - opening Dynamic Island on screen: %1")
          .arg(frameText(hit->first.frame)));
  hideHoverFeedbackPanel();
  m_intentScreen.reset();
  m_targetScreen = hit->first;
  m_openInProgress = true;
  Dispatch::mainAsync(this, [this] { openFromNotchHover(true); });
}

void NotchHoverMonitor::openFromNotchHover(bool withGate) {
  if (withGate && !m_settings.allowsHoverOpen()) {
    log(QStringLiteral("🏝️ [HOVER INTENT] Blocked at open time: Notch hover preview is disabled "
                       "by user settings"));
    m_openInProgress = false;
    return;
  }
  if (m_host.hasWindow && m_host.hasWindow()) {
    if (withGate) log(QStringLiteral("🏝️ [HOVER INTENT] Failed: window already exists"));
    m_openInProgress = false;
    return;
  }
  if (withGate) log(QStringLiteral("🏝️ [HOVER INTENT] Calling openDynamicIslandFromNotchHover"));
  setOpenedFromNotchHover(true);
  log(QStringLiteral("🏝️ [NOTCH HOVER] Opening Dynamic Island, openedFromNotchHover = true"));
  const NotchScreen screen = m_targetScreen.value_or(
      m_screenList.isEmpty() ? NotchScreen{} : m_screenList.first());
  if (!m_host.openIsland || !m_host.openIsland(screen)) {
    if (withGate) log(QStringLiteral("🏝️ [HOVER INTENT] Failed: no clipboard items"));
    setOpenedFromNotchHover(false);
    m_openInProgress = false;
    return;
  }
  Clock::shared().callAfter(kOpenInProgressMs, this, [this] { m_openInProgress = false; });
}

void NotchHoverMonitor::exitGraceElapsed() {
  m_graceGeneration = 0;
  if (!m_host.hasWindow || !m_host.hasWindow()) return;
  const auto area = keepOpenAreaNow();
  if (!area) return;
  if (NotchHoverRules::zoneContains(*area, pointerPosition())) {
    log(QStringLiteral("🏝️ [NOTCH HOVER] Grace period elapsed (monitor path), but mouse is back "
                       "inside - keeping open. notchState=%1, hasBeenInteractedWith=%2")
            .arg(m_host.isPinned() ? "pinned" : "peek",
                 m_host.hasBeenInteractedWith() ? "true" : "false"));
    return;
  }
  log(QStringLiteral("🏝️ [NOTCH HOVER] Grace period elapsed (monitor path), mouse still outside - "
                     "closing. notchState=%1, hasBeenInteractedWith=%2")
          .arg(m_host.isPinned() ? "pinned" : "peek",
               m_host.hasBeenInteractedWith() ? "true" : "false"));
  if (m_host.closeWindow) m_host.closeWindow();
  setOpenedFromNotchHover(false);
}

void NotchHoverMonitor::showHoverFeedbackPanel(const NotchScreen& screen, bool hasNotch) {
  if (m_feedback && !m_feedback->isFadingOut()) return;
  const auto geometry = NotchHoverRules::feedbackGeometry(screen, hasNotch);
  const QRect frame =
      ScreenGeometry::toQt(geometry.panel, ScreenProvider::shared().primaryHeight()).toRect();
  if (m_feedback) delete m_feedback.data();
  m_feedback = new NotchHoverFeedbackPanel(frame, hasNotch, geometry.shadowWidth,
                                           geometry.topClearance);
  m_feedback->show();
}

void NotchHoverMonitor::hideHoverFeedbackPanel() {
  if (m_feedback) m_feedback->fadeOutAndClose(kFeedbackFadeMs);
}
