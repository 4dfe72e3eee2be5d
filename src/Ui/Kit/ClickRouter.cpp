#include "Ui/Kit/ClickRouter.h"

#include <QLineF>

#include <QMouseEvent>
#include <QWidget>

#include "Base/Clock.h"

ClickRouter::ClickRouter(QWidget* view, Settings settings, QObject* parent)
    : QObject(parent ? parent : view), m_view(view), m_settings(settings) {
  view->installEventFilter(this);
}

bool ClickRouter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_view) {
    switch (event->type()) {
      case QEvent::MouseButtonPress: press(static_cast<QMouseEvent*>(event)); break;
      case QEvent::MouseMove: move(static_cast<QMouseEvent*>(event)); break;
      case QEvent::MouseButtonRelease: release(static_cast<QMouseEvent*>(event)); break;
      default: break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void ClickRouter::press(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  m_pressed = true;
  m_dragging = false;
  m_pressPosition = event->position().toPoint();
  m_pressedButton = m_hitTest ? m_hitTest(m_pressPosition) : -1;
}

void ClickRouter::move(QMouseEvent* event) {
  if (!m_pressed || m_dragging || m_pressedButton >= 0) return;
  if ((event->position().toPoint() - m_pressPosition).manhattanLength() < m_settings.dragDistance)
    return;
  m_dragging = true;
  m_dragStartDistance = QLineF(QPointF(m_pressPosition), event->position()).length();
  m_pendingSingle = false;
  m_awaitingSecond = false;
  ++m_generation;
  emit dragStarted(m_pressPosition);
}

void ClickRouter::release(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_pressed) return;
  m_pressed = false;
  if (m_dragging) {
    m_dragging = false;
    return;
  }
  const QPoint position = event->position().toPoint();
  // A short fast drag can end before any move was reported: released that far from the press,
  // it is no click either.
  if (m_pressedButton < 0 &&
      (position - m_pressPosition).manhattanLength() >= m_settings.dragDistance)
    return;
  if (m_pressedButton >= 0) {
    // A button takes the click only when it is released over the same button.
    if (m_hitTest && m_hitTest(position) == m_pressedButton)
      emit titleBarButtonClicked(m_pressedButton);
    return;
  }
  click(position, event->modifiers());
}

void ClickRouter::clickAfterShortDrag(const QPoint& position, Qt::KeyboardModifiers modifiers) {
  click(position, modifiers);
}

void ClickRouter::click(const QPoint& position, Qt::KeyboardModifiers modifiers) {
  if (!m_settings.doubleClickEnabled) {
    emit singleClicked(position, modifiers);
    return;
  }
  const qint64 now = Clock::shared().monotonicMs();
  const bool second = (m_pendingSingle || m_awaitingSecond) && m_lastReleaseMs >= 0 &&
                      now - m_lastReleaseMs <= m_settings.doubleClickIntervalMs &&
                      (position - m_lastReleasePosition).manhattanLength() <
                          m_settings.dragDistance;
  if (second) {
    m_pendingSingle = false;
    m_awaitingSecond = false;
    ++m_generation;
    m_lastReleaseMs = -1;
    emit doubleClicked(position, modifiers);
    return;
  }
  m_lastReleaseMs = now;
  m_lastReleasePosition = position;
  if (!m_settings.singleWaitsForDouble) {
    // The first click counts at once; it stays the first of a possible double click until the
    // interval has passed.
    m_awaitingSecond = true;
    const quint64 generation = ++m_generation;
    Clock::shared().callAfter(m_settings.doubleClickIntervalMs, this, [this, generation] {
      if (generation == m_generation) m_awaitingSecond = false;
    });
    emit singleClicked(position, modifiers);
    return;
  }
  m_pendingSingle = true;
  const quint64 generation = ++m_generation;
  Clock::shared().callAfter(m_settings.doubleClickIntervalMs, this,
                            [this, generation, position, modifiers] {
                              if (generation != m_generation || !m_pendingSingle) return;
                              m_pendingSingle = false;
                              emit singleClicked(position, modifiers);
                            });
}
