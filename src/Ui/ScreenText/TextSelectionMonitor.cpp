// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/ScreenText/TextSelectionMonitor.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <cmath>

#include "Base/Clock.h"
#include "Platform/PointerWatcher.h"
#include "Platform/PrimarySelection.h"

TextSelectionMonitor::TextSelectionMonitor(Services services, QObject* parent)
    : QObject(parent),
      excludedBundleIdentifiers{QStringLiteral("com.brellow.Zelkora")},
      m_services(std::move(services)) {}

TextSelectionMonitor::~TextSelectionMonitor() { stopMonitoring(); }

bool TextSelectionMonitor::startMonitoring() {
  if (m_monitoring) return true;
  PointerWatcher* pointer = m_services.pointer;
  if (!pointer || !m_services.selection || !pointer->startWatching(this)) return false;
  m_monitoring = true;
  m_changesAtLastRelease = selectionChanges();
  m_connections.append(connect(pointer, &PointerWatcher::pressed, this,
                               [this](PointerWatcher::Button button, QPointF position) {
                                 if (button == PointerWatcher::Button::left)
                                   handleMouseDown(position);
                               }));
  m_connections.append(connect(pointer, &PointerWatcher::leftDragged, this,
                               [this](int motions) { handleMouseDragged(motions); }));
  m_connections.append(connect(pointer, &PointerWatcher::released, this,
                               [this](PointerWatcher::Button button, QPointF) {
                                 if (button == PointerWatcher::Button::left) handleMouseUp();
                               }));
  return true;
}

void TextSelectionMonitor::stopMonitoring() {
  for (const QMetaObject::Connection& connection : m_connections) disconnect(connection);
  m_connections.clear();
  if (m_monitoring && m_services.pointer) m_services.pointer->stopWatching(this);
  m_monitoring = false;
  resetPressState();
  // A look already scheduled finds the serial moved and does nothing.
  ++m_pressSerial;
}

quint64 TextSelectionMonitor::selectionChanges() const {
  return m_services.selection ? m_services.selection->changeCount() : 0;
}

bool TextSelectionMonitor::frontmostIsExcluded() const {
  if (!m_services.frontmostBundleIdentifier) return false;
  const std::optional<QString> bundle = m_services.frontmostBundleIdentifier();
  return bundle && excludedBundleIdentifiers.contains(*bundle);
}

void TextSelectionMonitor::resetPressState() {
  m_isTracking = false;
  m_dragEventCount = 0;
  m_isDoubleClick = false;
}

void TextSelectionMonitor::handleMouseDown(QPointF position) {
  ++m_pressSerial;
  if (frontmostIsExcluded()) {
    resetPressState();
    m_clickCount = 0;
    return;
  }
  // The desktop gives no click count: two presses close in time and place make a double click.
  const qint64 now = Clock::shared().monotonicMs();
  const int interval = m_services.doubleClickIntervalMs
                           ? m_services.doubleClickIntervalMs()
                           : (qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                  ? QGuiApplication::styleHints()->mouseDoubleClickInterval()
                                  : 400);
  const bool continues = m_clickCount > 0 && now - m_lastPressMs <= interval &&
                         std::abs(position.x() - m_lastPressPosition.x()) <= kDoubleClickDistance &&
                         std::abs(position.y() - m_lastPressPosition.y()) <= kDoubleClickDistance;
  m_clickCount = continues ? m_clickCount + 1 : 1;
  m_lastPressMs = now;
  m_lastPressPosition = position;
  m_isDoubleClick = m_clickCount == 2;
  m_isTracking = true;
  m_dragEventCount = 0;
}

void TextSelectionMonitor::handleMouseDragged(int motions) {
  if (m_isTracking) m_dragEventCount += motions;
}

void TextSelectionMonitor::handleMouseUp() {
  const bool qualifies =
      m_isTracking && (m_dragEventCount >= kDragEventThreshold || m_isDoubleClick);
  resetPressState();
  const quint64 serial = m_pressSerial;
  const quint64 changesBefore = m_changesAtLastRelease;
  if (qualifies && !frontmostIsExcluded()) {
    Clock::shared().callAfter(kTriggerDelayMs, this, [this, serial, changesBefore] {
      if (serial == m_pressSerial) handleSelectionTrigger(changesBefore);
    });
    return;
  }
  // What the application did with the selection at this release is not taken for the next
  // press's selection.
  Clock::shared().callAfter(kTriggerDelayMs, this, [this, serial] {
    if (serial == m_pressSerial) m_changesAtLastRelease = selectionChanges();
  });
}

void TextSelectionMonitor::handleSelectionTrigger(quint64 changesBefore) {
  const quint64 serial = m_pressSerial;
  m_services.selection->readText(this, [this, serial, changesBefore](std::optional<QString> text) {
    if (serial != m_pressSerial) return;
    // The answer comes after every change made before it, so the count is up to date here.
    const quint64 changes = selectionChanges();
    m_changesAtLastRelease = changes;
    if (changes == changesBefore) return;
    const QString trimmed = text ? text->trimmed() : QString();
    if (trimmed.isEmpty() || !m_monitoring) return;
    if (onTextSelectionComplete) onTextSelectionComplete(m_services.pointer->position(), trimmed);
  });
}
