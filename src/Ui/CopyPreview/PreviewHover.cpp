// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/PreviewHover.h"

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
#include "Ui/CopyPreview/PreviewHoverFeedbackView.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/Kit/ScreenProvider.h"

namespace PreviewHoverRules {

// Turns pointer movement into opening and closing of the copy preview. The free functions work
// out, from a list of screens, the strip at the top edge that reacts, the place of the feedback
// panel and the area that keeps the preview open. PreviewHoverMonitor caches screens and zones and
// handles a pointer move by its state: preview opened by hovering, intent counting down, or
// nothing open. Its two cancellable delays carry a generation number, so cancelling changes the
// stored number and leaves the timer running. Coordinates are y up, so a QRectF's top() is its
// lower edge and bottom() its upper one.
bool hasCutoutAreas(const CutoutScreen& screen) {
  return screen.auxiliaryTopLeftArea && screen.auxiliaryTopRightArea &&
         screen.auxiliaryTopLeftArea->width() > 0 && screen.auxiliaryTopRightArea->width() > 0;
}

// For a 1920 × 1080 frame at the origin without a cut-out, the zone is (860, 1074, 200, 7): x from
// 860 to 1060 and y from 1074 to 1081.
std::optional<QRectF> hoverZone(const QRectF& frame, bool hasCutout, bool virtualCutoutEnabled) {
  const double midX = frame.center().x();
  const double maxY = frame.bottom();  // y up: bottom() is the top edge
  if (hasCutout) return QRectF(midX - 150, maxY - 10, 300, 11);
  if (virtualCutoutEnabled) return QRectF(midX - 100, maxY - 6, 200, 7);
  return std::nullopt;
}

// A default QRectF() still contains exactly (0, 0) here, because the edges count.
bool zoneContains(const QRectF& zone, const QPointF& point) {
  return point.x() >= zone.left() && point.x() <= zone.right() && point.y() >= zone.top() &&
         point.y() <= zone.bottom();
}

// With zones starting at y 1074 and 1434, closedHoverMinY becomes 1074. With no zone at all it
// keeps the largest double, so the height test in handlePreviewHoverMouseMoved() turns every
// ordinary point away.
Zones computeZones(const QList<CutoutScreen>& screens, bool virtualCutoutEnabled,
                   const std::function<bool(const CutoutScreen&)>& hasCutout) {
  Zones zones;
  for (const CutoutScreen& screen : screens) {
    const auto zone = hoverZone(screen.frame, hasCutout(screen), virtualCutoutEnabled);
    if (!zone || *zone == QRectF()) continue;
    zones.byScreen.insert(screen.number, *zone);
    zones.closedHoverMinY = std::min(zones.closedHoverMinY, zone->top());
  }
  return zones;
}

// Zones reach one point above their screen, so the zone of a lower screen can overlap the bottom
// of a screen stacked on it; list order then decides. A screen without a zone is passed over.
std::optional<std::pair<CutoutScreen, QRectF>> screenAt(const QPointF& point,
                                                       const QList<CutoutScreen>& screens,
                                                       const Zones& zones) {
  for (const CutoutScreen& screen : screens) {
    const auto it = zones.byScreen.constFind(screen.number);
    if (it != zones.byScreen.cend() && zoneContains(*it, point)) return std::pair{screen, *it};
  }
  return std::nullopt;
}

// Without a cut-out a 1920 × 1080 screen at the origin gets the panel (800, 1045, 320, 35). With
// one, take a 1512 × 982 frame, auxiliary areas ending at 663 and starting at 849, and a visible
// top of 944: the shadow is 186 wide, the clearance 38, and the panel (627, 920, 258, 62).
FeedbackGeometry feedbackGeometry(const CutoutScreen& screen, bool hasCutout) {
  const QRectF& frame = screen.frame;
  double centreX = frame.center().x();
  FeedbackGeometry geometry;
  double width = 320;
  double height = 35;
  if (!hasCutout) {
    geometry.shadowWidth = 200;
    geometry.topClearance = 0;
  } else {
    if (screen.auxiliaryTopLeftArea && screen.auxiliaryTopRightArea) {
      const double left = screen.auxiliaryTopLeftArea->right();
      const double right = screen.auxiliaryTopRightArea->left();
      geometry.shadowWidth = std::max(180.0, right - left);
      // The auxiliary areas are relative to the screen, so the frame's left edge is added to get a
      // global x.
      centreX = frame.left() + (left + right) / 2;
    } else {
      geometry.shadowWidth = 180;
    }
    // The height of the menu-bar band, taken as at least 32 so that a visible frame reaching the
    // top still leaves room.
    geometry.topClearance = std::max(32.0, frame.bottom() - screen.visibleFrame.bottom());
    width = geometry.shadowWidth + 72;
    height = geometry.topClearance + 24;
  }
  geometry.panel = QRectF(centreX - width / 2, frame.bottom() - height, width, height);
  return geometry;
}

// A window whose lower edge is at y 900, on a screen whose top is at 1080, gives a height of 181,
// so the area ends at 1081 whatever the window's own height is.
QRectF keepOpenArea(const QRectF& windowFrame, double screenMaxY) {
  return QRectF(windowFrame.left(), windowFrame.top(), windowFrame.width(),
                screenMaxY - windowFrame.top() + 1);
}

// Numbers follow the position in the list, so after a screen is added or removed the same number
// can mean another screen. Whatever is cached by number has to be dropped then.
QList<CutoutScreen> currentScreens() {
  QList<CutoutScreen> result;
  quint32 number = 1;
  for (const ScreenProvider::Screen& screen : ScreenProvider::shared().screens()) {
    CutoutScreen cutout;
    cutout.number = number++;
    cutout.frame = screen.frame;
    cutout.visibleFrame = screen.visibleFrame;
    result.append(cutout);
  }
  return result;
}

}  // namespace PreviewHoverRules

PreviewHoverSettings PreviewHoverSettings::fromUserDefaults() {
  const UserDefaults& defaults = UserDefaults::standard();
  PreviewHoverSettings settings;
  settings.openPreviewOnPreviewHover = Settings::openCopyPreviewOnHover.get(defaults);
  settings.showCopyStackOnCopy = Settings::showCopyStackOnCopy.get(defaults);
  settings.enableCopyPreview = Settings::enableCopyPreview.get(defaults);
  settings.previewMode = Settings::previewMode.get(defaults);
  // Clamped while still 64 bits wide, so the narrowing to int cannot overflow: -5 becomes 0, which
  // opens at once, and 90000 becomes 60000.
  settings.hoverIntentDelayMs =
      static_cast<int>(std::clamp<qint64>(Settings::copyPreviewHoverDelay.get(defaults), 0, 60000));
  settings.virtualCutoutEnabled = Settings::enableCopyPreviewOnEveryDisplay.get(defaults);
  return settings;
}

bool PreviewHoverSettings::allowsHoverOpen() const {
  return openPreviewOnPreviewHover && showCopyStackOnCopy && enableCopyPreview &&
         previewMode == QLatin1String("dynamicIsland");
}

namespace {
QString frameText(const QRectF& r) {
  return QStringLiteral("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
}  // namespace

// m_screens has to be set before the body runs, because loadSettings() already builds the zones
// from it. With a null `pointer` no watcher is connected, and moves arrive only through direct
// calls of handlePreviewHoverMouseMoved().
PreviewHoverMonitor::PreviewHoverMonitor(Host host, PointerWatcher* pointer, QObject* parent)
    : QObject(parent), m_host(std::move(host)), m_pointer(pointer),
      m_screens(&PreviewHoverRules::currentScreens) {
  loadSettings();
  if (m_pointer) {
    connect(m_pointer, &PointerWatcher::moved, this, [this](QPointF position) {
      handlePreviewHoverMouseMoved(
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

// Balances startWatching() of the constructor. The feedback panel is a window without a parent, so
// nothing else deletes it if the monitor goes first; the QPointer is null when the panel has
// already deleted itself after fading.
PreviewHoverMonitor::~PreviewHoverMonitor() {
  if (m_pointer) m_pointer->stopWatching(this);
  if (m_feedback) delete m_feedback.data();
}

// The getter and the setter choose between host and own field separately, so a host should give
// both callbacks or neither. With only one, the value read would not be the value written.
bool PreviewHoverMonitor::openedFromPreviewHover() const {
  return m_host.openedFromPreviewHover ? m_host.openedFromPreviewHover() : m_openedFromPreviewHover;
}

void PreviewHoverMonitor::setOpenedFromPreviewHover(bool opened) {
  if (m_host.setOpenedFromPreviewHover) m_host.setOpenedFromPreviewHover(opened);
  else m_openedFromPreviewHover = opened;
}

void PreviewHoverMonitor::log(const QString& line) {
  DebugLog::console(line);
  emit logged(line);
}

QPointF PreviewHoverMonitor::pointerPosition() const {
  const QPointF qt = m_pointer ? m_pointer->position() : QPointF();
  return ScreenGeometry::fromQt(qt, ScreenProvider::shared().primaryHeight());
}

void PreviewHoverMonitor::loadSettings() { setSettings(PreviewHoverSettings::fromUserDefaults()); }

// The zones depend on virtualCutoutEnabled and are rebuilt with it. A running intent goes on;
// completeHoverIntent() tests the new settings when its delay ends.
void PreviewHoverMonitor::setSettings(const PreviewHoverSettings& settings) {
  m_settings = settings;
  refreshPreviewHoverZones();
}

void PreviewHoverMonitor::setScreensSource(std::function<QList<CutoutScreen>()> source) {
  m_screens = std::move(source);
  // The new source may use the same numbers for other screens, so remembered cut-out answers must
  // not survive it.
  m_cutoutStatus.clear();
  refreshPreviewHoverZones();
}

// Remembers the answer by screen number, so a screen whose areas change under the same number
// keeps its old answer until m_cutoutStatus is cleared.
bool PreviewHoverMonitor::screenHasCutout(const CutoutScreen& screen) {
  const auto it = m_cutoutStatus.constFind(screen.number);
  if (it != m_cutoutStatus.cend()) return *it;
  const bool cutout = PreviewHoverRules::hasCutoutAreas(screen);
  m_cutoutStatus.insert(screen.number, cutout);
  return cutout;
}

// Screen list and zones are replaced together, because screenAt() looks up the numbers of one in
// the other. The cut-out answers are kept, so a caller for whom the screens changed clears them
// first.
void PreviewHoverMonitor::refreshPreviewHoverZones() {
  m_screenList = m_screens ? m_screens() : QList<CutoutScreen>{};
  m_zones = PreviewHoverRules::computeZones(
      m_screenList, m_settings.virtualCutoutEnabled,
      [this](const CutoutScreen& screen) { return screenHasCutout(screen); });
}

void PreviewHoverMonitor::handleDisplayConfigurationChange() {
  m_cutoutStatus.clear();
  refreshPreviewHoverZones();
  // The intent's screen may be gone or have moved, so its countdown must not lead to an opening.
  if (m_intentActive) cancelHoverIntent();
}

// Prefers the screen the host reports, then the one the preview was last opened for, then the
// first listed. windowFrame is called without a test, so a host that supplies hasWindow has to
// supply it too.
std::optional<QRectF> PreviewHoverMonitor::keepOpenAreaNow() const {
  std::optional<CutoutScreen> screen = m_host.windowScreen ? m_host.windowScreen() : std::nullopt;
  if (!screen) screen = m_targetScreen;
  if (!screen && !m_screenList.isEmpty()) screen = m_screenList.first();
  if (!screen) return std::nullopt;
  return PreviewHoverRules::keepOpenArea(m_host.windowFrame(), screen->frame.bottom());
}

// The order of the three parts matters: an open preview is dealt with before an intent, and an
// intent before the search for a new zone. Each of the first two returns in every case, so one
// move never acts in two states.
void PreviewHoverMonitor::handlePreviewHoverMouseMoved(const QPointF& point) {
  const bool hasWindow = m_host.hasWindow && m_host.hasWindow();

  // A copy preview opened by hovering, not yet engaged: it stays while the pointer is on it or on the
  // band above it, and closes after a short grace once the pointer has left.
  if (hasWindow && openedFromPreviewHover() && !m_host.hasBeenInteractedWith()) {
    // The frame is still changing during the opening animation, so measuring the pointer against
    // it could start a grace too early.
    if (m_host.isAnimating && m_host.isAnimating()) return;
    const auto area = keepOpenAreaNow();
    if (!area) return;
    if (PreviewHoverRules::zoneContains(*area, point) || m_host.isPinned()) {
      cancelExitGrace();
      return;
    }
    // Further moves outside do not restart the grace; it runs from the first one.
    if (isExitGracePending()) return;
    log(QStringLiteral("🏝️ [PREVIEW HOVER] Mouse left window area, starting grace period..."));
    // The counter is raised before use, so 0 is never handed out and can mean "none pending". If
    // the pointer leaves with generation 7, returns (stored value 0) and leaves again with 8, the
    // callback of 7 finds 8 and does nothing.
    const quint64 generation = ++m_nextGeneration;
    m_graceGeneration = generation;
    Clock::shared().callAfter(kExitGraceMs, this, [this, generation] {
      if (m_graceGeneration == generation) exitGraceElapsed();
    });
    return;
  }

  if (m_intentActive) {
    if (!m_intentScreen) return;
    // Uses the cached zone, or works one out if the screen is no longer in the cache. If it has no
    // zone either, the empty rectangle makes a move anywhere but (0, 0) cancel the intent.
    auto zone = m_zones.byScreen.value(
        m_intentScreen->number,
        PreviewHoverRules::hoverZone(m_intentScreen->frame, screenHasCutout(*m_intentScreen),
                                   m_settings.virtualCutoutEnabled)
            .value_or(QRectF()));
    if (!PreviewHoverRules::zoneContains(zone, point)) cancelHoverIntent();
    return;
  }

  if (!m_settings.allowsHoverOpen()) return;
  if (hasWindow || m_openInProgress) return;
  // Cheap rejection for the bulk of the screen. It comes before the throttle, so moves far below
  // the zones do not use up the next check.
  if (point.y() < m_zones.closedHoverMinY) return;
  const qint64 now = Clock::shared().monotonicMs();
  // After a check at 1000 ms, a move at 1020 is dropped and one at 1040 is checked. The field
  // starts at half the smallest value, so the first subtraction does not overflow.
  if (now - m_lastClosedCheckMs < kThrottleMs) return;
  m_lastClosedCheckMs = now;
  const auto hit = PreviewHoverRules::screenAt(point, m_screenList, m_zones);
  if (!hit) return;
  // Keeps the hover from opening over an application that fills the screen.
  if (m_host.frontmostWindowCovers && m_host.frontmostWindowCovers(hit->first.frame)) return;
  if (m_settings.hoverIntentDelayMs != 0) {
    startHoverIntent(hit->first);
    return;
  }
  m_targetScreen = hit->first;
  // Set before the opening is queued, so moves arriving in between cannot queue a second one.
  m_openInProgress = true;
  Dispatch::mainAsync(this, [this] { openFromPreviewHover(false); });
}

// Takes its own copy of the screen for the callback, so a rebuilt screen list cannot change what
// completeHoverIntent() compares with. A second start replaces the generation, which disarms the
// first countdown.
void PreviewHoverMonitor::startHoverIntent(const CutoutScreen& screen) {
  log(QStringLiteral("🏝️ [HOVER INTENT] Starting hover intent with %1ms delay")
          .arg(m_settings.hoverIntentDelayMs));
  m_intentActive = true;
  m_intentScreen = screen;
  showHoverFeedbackPanel(screen, screenHasCutout(screen));
  const quint64 generation = ++m_nextGeneration;
  m_intentGeneration = generation;
  Clock::shared().callAfter(m_settings.hoverIntentDelayMs, this, [this, generation, screen] {
    if (m_intentGeneration != generation) return;
    log(QStringLiteral("🏝️ [HOVER INTENT] Timer callback executing"));
    completeHoverIntent(screen);
  });
}

void PreviewHoverMonitor::cancelHoverIntent() {
  log(QStringLiteral("🏝️ [HOVER INTENT] Cancelling hover intent"));
  // The timer still fires, but its generation no longer matches and the callback returns at once.
  m_intentGeneration = 0;
  m_intentActive = false;
  m_intentScreen.reset();
  hideHoverFeedbackPanel();
}

// Checks everything again, since settings, pointer and screens may have changed during the delay.
// The intent is marked as over before the first test, so after a failure a later move can start a
// new one.
void PreviewHoverMonitor::completeHoverIntent(const CutoutScreen& screen) {
  log(QStringLiteral("🏝️ [HOVER INTENT] Timer fired - completeHoverIntent called"));
  m_intentActive = false;
  m_intentGeneration = 0;
  auto fail = [this] {
    hideHoverFeedbackPanel();
    m_intentScreen.reset();
  };
  if (!m_settings.allowsHoverOpen()) {
    log(QStringLiteral(
        "🏝️ [HOVER INTENT] Blocked: Preview hover preview is disabled by user settings"));
    return fail();
  }
  // Asks for the pointer's present position instead of relying on the last move received.
  const auto hit = PreviewHoverRules::screenAt(pointerPosition(), m_screenList, m_zones);
  if (!hit) {
    log(QStringLiteral("🏝️ [HOVER INTENT] Failed: No screen containing mouse"));
    return fail();
  }
  // Compares frames, not numbers, because a number can pass to another screen when the list
  // changes.
  if (hit->first.frame != screen.frame) {
    log(QStringLiteral("🏝️ [HOVER INTENT] Failed: Screen changed (current: %1, original: %2)")
            .arg(frameText(hit->first.frame), frameText(screen.frame)));
    return fail();
  }
  log(QStringLiteral("🏝️ [HOVER INTENT] Success - opening copy preview on screen: %1")
          .arg(frameText(hit->first.frame)));
  hideHoverFeedbackPanel();
  m_intentScreen.reset();
  m_targetScreen = hit->first;
  m_openInProgress = true;
  Dispatch::mainAsync(this, [this] { openFromPreviewHover(true); });
}

// Runs from the event queue, after the caller has set m_openInProgress. Each exit has to clear
// that flag, at once or by the timer, or hovering could not open the preview again. `withGate` is
// true after a hover intent and adds the settings test and its log lines.
void PreviewHoverMonitor::openFromPreviewHover(bool withGate) {
  if (withGate && !m_settings.allowsHoverOpen()) {
    log(QStringLiteral("🏝️ [HOVER INTENT] Blocked at open time: Preview hover preview is disabled "
                       "by user settings"));
    m_openInProgress = false;
    return;
  }
  // Something else may have opened a preview between queueing and this call.
  if (m_host.hasWindow && m_host.hasWindow()) {
    if (withGate) log(QStringLiteral("🏝️ [HOVER INTENT] Failed: window already exists"));
    m_openInProgress = false;
    return;
  }
  if (withGate) log(QStringLiteral("🏝️ [HOVER INTENT] Calling openCopyPreviewFromPreviewHover"));
  // Set before openCopyPreview(), so the host can already see during the opening that hovering
  // caused it; taken back if nothing opens.
  setOpenedFromPreviewHover(true);
  log(QStringLiteral("🏝️ [PREVIEW HOVER] Opening copy preview, openedFromPreviewHover = true"));
  const CutoutScreen screen = m_targetScreen.value_or(
      m_screenList.isEmpty() ? CutoutScreen{} : m_screenList.first());
  if (!m_host.openCopyPreview || !m_host.openCopyPreview(screen)) {
    if (withGate) log(QStringLiteral("🏝️ [HOVER INTENT] Failed: no clipboard items"));
    setOpenedFromPreviewHover(false);
    m_openInProgress = false;
    return;
  }
  // The flag stays up for another 500 ms after a successful opening, which blocks a new hover
  // opening even if the preview closes straight away.
  Clock::shared().callAfter(kOpenInProgressMs, this, [this] { m_openInProgress = false; });
}

void PreviewHoverMonitor::exitGraceElapsed() {
  // Cleared first, so that if the preview stays open, the next time the pointer leaves starts a
  // new grace.
  m_graceGeneration = 0;
  if (!m_host.hasWindow || !m_host.hasWindow()) return;
  const auto area = keepOpenAreaNow();
  if (!area) return;
  // The pointer may have come back without a move that cancelled the grace, so its position is
  // read again before closing.
  if (PreviewHoverRules::zoneContains(*area, pointerPosition())) {
    log(QStringLiteral("🏝️ [PREVIEW HOVER] Grace period elapsed (monitor path), but mouse is back "
                       "inside - keeping open. previewState=%1, hasBeenInteractedWith=%2")
            .arg(m_host.isPinned() ? "pinned" : "peek",
                 m_host.hasBeenInteractedWith() ? "true" : "false"));
    return;
  }
  log(QStringLiteral("🏝️ [PREVIEW HOVER] Grace period elapsed (monitor path), mouse still outside - "
                     "closing. previewState=%1, hasBeenInteractedWith=%2")
          .arg(m_host.isPinned() ? "pinned" : "peek",
               m_host.hasBeenInteractedWith() ? "true" : "false"));
  if (m_host.closeWindow) m_host.closeWindow();
  setOpenedFromPreviewHover(false);
}

// A panel that is fully up is kept as it is. One that is fading out cannot be brought back, so it
// is deleted and a new one takes its place.
void PreviewHoverMonitor::showHoverFeedbackPanel(const CutoutScreen& screen, bool hasCutout) {
  if (m_feedback && !m_feedback->isFadingOut()) return;
  const auto geometry = PreviewHoverRules::feedbackGeometry(screen, hasCutout);
  // The geometry is y up and real-valued; the widget needs Qt's y-down coordinates in whole
  // pixels, which toRect() gets by rounding.
  const QRect frame =
      ScreenGeometry::toQt(geometry.panel, ScreenProvider::shared().primaryHeight()).toRect();
  if (m_feedback) delete m_feedback.data();
  m_feedback = new PreviewHoverFeedbackPanel(frame, hasCutout, geometry.shadowWidth,
                                           geometry.topClearance);
  m_feedback->show();
}

// The panel deletes itself after the fade and the QPointer then turns null. Calling this again
// during the fade has no effect.
void PreviewHoverMonitor::hideHoverFeedbackPanel() {
  if (m_feedback) m_feedback->fadeOutAndClose(kFeedbackFadeMs);
}
