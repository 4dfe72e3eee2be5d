// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/WindowGlue.h"

#include <QMouseEvent>
#include <QWindow>

#include "Base/Dispatch.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Items/DockPosition.h"

// Connects window-level gestures and settings to the code that acts on them. The handle widget
// reports the start and end of a press through callbacks and leaves the moving to the window
// system. A free function broadcasts the stored window level settings, and LayoutRefresh hands out
// new layout ids, using a counter to discard outdated requests.
DraggableWindowHandle::DraggableWindowHandle(std::function<void()> onDragStart,
                                             std::function<void()> onDragEnd, QWidget* parent)
    : QWidget(parent), m_onDragStart(std::move(onDragStart)), m_onDragEnd(std::move(onDragEnd)) {
  setAttribute(Qt::WA_NoSystemBackground);
  setAccessibleName(tr("Move window"));
}

void DraggableWindowHandle::mousePressEvent(QMouseEvent* event) {
  // Set before the callback, which may already ask isDragging().
  m_dragging = true;
  if (m_onDragStart) m_onDragStart();
  event->accept();
  // The window has no native handle until it is created; then the callback still runs but nothing
  // moves.
  if (QWindow* handle = window()->windowHandle()) handle->startSystemMove();
}

void DraggableWindowHandle::mouseMoveEvent(QMouseEvent* event) {
  // The base class ignores the event, which lets it travel to the parent during a drag; without
  // one the move stops here.
  if (m_dragging)
    QWidget::mouseMoveEvent(event);
  else
    event->accept();
}

void DraggableWindowHandle::mouseReleaseEvent(QMouseEvent* event) {
  // The end callback runs once for a started drag, and not for a release without a press.
  if (m_dragging) {
    m_dragging = false;
    if (m_onDragEnd) m_onDragEnd();
  }
  QWidget::mouseReleaseEvent(event);
}

namespace WindowGlue {

void updateWindowLevel(const UserDefaults& defaults) {
  const bool onTop = Settings::dockedWindowAlwaysOnTop.get(defaults);
  const QString stored = Settings::copyHistoryDockPosition.getUnchecked(defaults);
  NotificationCenter::defaultCenter().post(
      QStringLiteral("UpdateWindowLevel"), nullptr,
      {{QStringLiteral("windowAlwaysOnTop"), onTop},
       {QStringLiteral("dockPosition"), DockPosition(stored).rawValue()}});
}

}  // namespace WindowGlue

LayoutRefresh::LayoutRefresh(QObject* parent) : QObject(parent) {}

void LayoutRefresh::trigger(bool immediate, double delaySeconds) {
  // Every request, immediate ones too, outdates those before it: if token 5 is waiting and an
  // immediate request takes 6, the late call with 5 returns from apply without effect.
  const int token = ++m_token;
  DebugLogCapture& log = DebugLogCapture::shared();
  if (log.isEnabled() && log.isCapturing())
    log.log(DebugConfig::LogType::ui,
            QStringLiteral("🔧 [LAYOUT] triggerLayoutRefresh immediate=%1 delay=%2 token=%3")
                .arg(immediate ? "true" : "false")
                .arg(QString::asprintf("%.3f", delaySeconds))
                .arg(token));
  if (immediate) {
    apply(token);
    return;
  }
  // Seconds become whole milliseconds, 0.25 giving 250; a negative delay counts as 0.
  Dispatch::mainAsyncAfter(qMax(0, qRound(delaySeconds * 1000)), this,
                           [this, token] { apply(token); });
}

void LayoutRefresh::apply(int token) {
  if (token != m_token) return;
  // Stored before the signal, so a receiver that calls layoutId() sees the id it was sent.
  m_layoutId = QUuid::createUuid();
  DebugLogCapture& log = DebugLogCapture::shared();
  if (log.isEnabled() && log.isCapturing())
    log.log(DebugConfig::LogType::ui,
            QStringLiteral("🔧 [LAYOUT] layoutId updated to %1 (token=%2)")
                .arg(m_layoutId.toString(QUuid::WithoutBraces).left(8))
                .arg(token));
  emit layoutIdChanged(m_layoutId);
}
