// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Shelves/FileDragShakeMonitor.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Platform/PointerWatcher.h"

// ---- the detector --------------------------------------------------------------------------------

void ShakeDetector::reset() {
  m_isTracking = false;
  m_startTime = 0;
  m_startPoint = {};
  m_lastPoint = {};
  // Zero means no stroke yet, so the first stroke never counts as a reversal.
  m_lastDirection = 0;
  m_directionChanges = 0;
  m_maxDelta = 0;
}

void ShakeDetector::mouseDown(bool inFileManager, QPointF at, double now) {
  // Resetting before the check also ends tracking left from an earlier press when this one lands
  // outside the file manager.
  reset();
  if (!inFileManager) return;
  m_isTracking = true;
  m_startTime = now;
  m_startPoint = at;
  m_lastPoint = at;
}

bool ShakeDetector::mouseDragged(bool inFileManager, QPointF at, double now) {
  if (!m_isTracking) return false;
  // Leaving the file manager or running out of time ends tracking for the rest of this press; a
  // move at exactly 0.7 s still counts.
  if (!inFileManager || now - m_startTime > shakeTimeWindow) {
    reset();
    return false;
  }
  const double dx = at.x() - m_lastPoint.x();
  // Smaller moves leave m_lastPoint alone, so slow motion adds up until it makes a stroke while
  // jitter is ignored. Vertical motion plays no part. A press at x 100 followed by moves to 112,
  // 104 and 111 gives strokes of +12, -8 and +7: two reversals and a peak of 12, which is a shake.
  if (std::abs(dx) >= minDirectionDelta) {
    const double direction = dx > 0 ? 1 : -1;
    if (m_lastDirection != 0 && m_lastDirection != direction) ++m_directionChanges;
    m_lastPoint = at;
    m_lastDirection = direction;
  }
  // Measured from the press, not from the last stroke, and updated for small moves too.
  m_maxDelta = std::max(m_maxDelta, std::abs(at.x() - m_startPoint.x()));
  if (m_directionChanges >= minDirectionChanges && m_maxDelta >= minPeakAmplitude) {
    reset();
    return true;
  }
  return false;
}

// ---- the monitor ---------------------------------------------------------------------------------

FileDragShakeMonitor::FileDragShakeMonitor(Target target, Services services,
                                                 QObject* parent)
    : QObject(parent), m_target(std::move(target)), m_services(std::move(services)) {}

FileDragShakeMonitor::~FileDragShakeMonitor() { stop(); }

void FileDragShakeMonitor::start() {
  // A second start would connect every handler twice and report each move double.
  if (m_started || !m_services.pointer) return;
  PointerWatcher* pointer = m_services.pointer;
  m_connections.append(connect(pointer, &PointerWatcher::pressed, this,
                               [this](PointerWatcher::Button button, QPointF at) {
                                 if (button != PointerWatcher::Button::left) return;
                                 m_leftDown = true;
                                 handleMouseDown(at);
                               }));
  m_connections.append(connect(pointer, &PointerWatcher::moved, this, [this](QPointF at) {
    // Moves without the left button held are dropped here, before the detector sees them.
    if (m_leftDown) handleMouseDragged(at);
  }));
  m_connections.append(connect(pointer, &PointerWatcher::released, this,
                               [this](PointerWatcher::Button button, QPointF) {
                                 if (button != PointerWatcher::Button::left) return;
                                 m_leftDown = false;
                                 handleMouseUp();
                               }));
  pointer->startWatching(this);
  m_started = true;
}

void FileDragShakeMonitor::stop() {
  // Only the connections made by start are cut. The method can be called repeatedly or without a
  // start, as the destructor may do.
  for (const QMetaObject::Connection& connection : m_connections) disconnect(connection);
  m_connections.clear();
  if (m_started && m_services.pointer) m_services.pointer->stopWatching(this);
  m_started = false;
  m_leftDown = false;
  // Forgets a drag in progress, so that a later start does not resume it halfway.
  m_detector.mouseUp();
}

double FileDragShakeMonitor::now() const {
  if (m_services.uptime) return m_services.uptime();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool FileDragShakeMonitor::inFileManager() const {
  // Without the service nothing counts as a file manager, so no press is ever tracked.
  return m_services.frontmostFileManager && m_services.frontmostFileManager().has_value();
}

void FileDragShakeMonitor::handleMouseDown(QPointF at) {
  m_detector.mouseDown(inFileManager(), at, now());
}

void FileDragShakeMonitor::handleMouseDragged(QPointF at) {
  // Checked first, so that moves of untracked drags cost neither a clock reading nor a query for
  // the application in front.
  if (!m_detector.isTracking()) return;
  if (m_detector.mouseDragged(inFileManager(), at, now())) handleShake();
}

void FileDragShakeMonitor::handleMouseUp() { m_detector.mouseUp(); }

void FileDragShakeMonitor::handleShake() {
  const double time = now();
  // The initial m_lastTriggerTime lies far in the past, so the first shake passes. After a shake
  // at 5.0 s one at 5.6 s is ignored without extending the wait, and one at 6.0 s passes.
  if (time - m_lastTriggerTime < triggerCooldown) return;
  // The cooldown is taken even when a setting then stops the shake.
  m_lastTriggerTime = time;
  const UserDefaults& settings = UserDefaults::standard();
  // Only a stored false blocks the shake; when the setting was never stored, it goes on whatever
  // get would return.
  if (Settings::showShelfOnShake.isStored(settings) && !Settings::showShelfOnShake.get(settings))
    return;
  if (!Settings::enableCopyPreview.get(settings)) return;
  // Taken before the files are read, since another application may be in front by the time the
  // reader answers.
  const QString source = m_services.frontmostFileManager
                             ? m_services.frontmostFileManager().value_or(QString())
                             : QString();
  if (!m_services.readDraggedFiles) {
    showShelf({}, source);
    return;
  }
  // The reader answers later, when this monitor may already be destroyed; the weak pointer turns
  // that answer into nothing.
  QPointer<FileDragShakeMonitor> weak(this);
  m_services.readDraggedFiles(this, [weak, source](QList<QUrl> urls) {
    if (weak) weak->showShelf(urls, source);
  });
}

void FileDragShakeMonitor::showShelf(const QList<QUrl>& urls, const QString& source) {
  const ClipboardItemPtr item = fileItem(urls, source);
  // Asked here rather than in handleShake, because the target can go away while the files are
  // being read.
  if (!m_target.isAvailable || !m_target.isAvailable()) return;
  QList<ClipboardItemPtr> items;
  // With no files the list stays empty, and the window opens without an item instead of with an
  // empty one.
  if (!urls.isEmpty()) items.append(item);
  // The pin request has to precede the opening it applies to; a window already pinned is left
  // alone.
  if (m_target.isPinned && !m_target.isPinned() && m_target.setPendingPinOnOpen)
    m_target.setPendingPinOnOpen();
  if (m_target.showCopyPreviewWindow) m_target.showCopyPreviewWindow(items, urls);
}

ClipboardItemPtr FileDragShakeMonitor::fileItem(const QList<QUrl>& urls,
                                                   const QString& sourceApplication) {
  ClipboardItem::Basics basics;
  // An unknown source leaves the field at its default instead of storing an empty identifier.
  if (!sourceApplication.isEmpty()) basics.sourceAppBundleIdentifier = sourceApplication;
  return ClipboardItem::initWithFiles(basics, urls);
}

QList<QUrl> FileDragShakeMonitor::parseUriList(const QString& text) {
  QList<QUrl> urls;
  for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
    // Trimming also removes the CR left over from splitting CR LF lines at LF.
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QUrl url(line.toString(), QUrl::StrictMode);
    // A plain path such as /tmp/a parses as a valid relative URL, so the scheme check is what
    // drops it. Order and duplicates are kept.
    if (url.isValid() && !url.scheme().isEmpty()) urls.append(url);
  }
  return urls;
}
