// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/ClickRouter.h"

#include <QLineF>

#include <QMouseEvent>
#include <QWidget>

#include "Base/Clock.h"
#include "Diagnostics/ClickDebugLogger.h"

namespace {

// Lines of the click trace (kept only while it is switched on).
bool tracing() { return ClickDebugLogger::shared().isEnabled(); }
QString stamp() { return QLatin1Char('[') + ClickDebugLogger::timestamp(Clock::shared().now()) + QLatin1Char(']'); }
// Does nothing while tracing is off. Otherwise it writes one line per decision, with where the
// click came from, how many clicks were counted and what was made of them.
void traceDecision(const char* source, int clickCount, const QString& ending) {
  if (!tracing()) return;
  ClickDebugLogger::shared().log(stamp() + QStringLiteral(" APPKIT clickBridge source=") +
                                 QLatin1String(source) + QStringLiteral(" clickCount=") +
                                 QString::number(clickCount) + ending);
}

}  // namespace

// Without a parent the router belongs to the view and is deleted with it. It learns of the mouse
// only through the filter installed here, so the view needs no mouse code of its own.
ClickRouter::ClickRouter(QWidget* view, Settings settings, QObject* parent)
    : QObject(parent ? parent : view), m_view(view), m_settings(settings) {
  view->installEventFilter(this);
}

bool ClickRouter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_view) {
    switch (event->type()) {
      // A real double click's second press comes as a double-click event: it is a press like
      // any other, and its release decides (by the interval) whether the two make a double.
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: press(static_cast<QMouseEvent*>(event)); break;
      case QEvent::MouseMove: move(static_cast<QMouseEvent*>(event)); break;
      case QEvent::MouseButtonRelease: release(static_cast<QMouseEvent*>(event)); break;
      default: break;
    }
  }
  // The event is passed on after the router has looked at it, so the view still gets its own mouse
  // events.
  return QObject::eventFilter(watched, event);
}

// Starts a new gesture and remembers what lies under the pointer, since move and release both
// judge against this press. A pending single click is left alone here, because this press may be
// the start of its second click.
void ClickRouter::press(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  m_pressed = true;
  m_dragging = false;
  m_pressPosition = event->position().toPoint();
  m_pressedButton = m_hitTest ? m_hitTest(m_pressPosition) : -1;
  if (tracing())
    ClickDebugLogger::shared().log(stamp() + QStringLiteral(" TAP  (mouseDown at %1,%2)")
                                                 .arg(m_pressPosition.x())
                                                 .arg(m_pressPosition.y()));
}

// A press on a title-bar button never turns into a drag, and a running drag is not announced
// again.
void ClickRouter::move(QMouseEvent* event) {
  if (!m_pressed || m_dragging || m_pressedButton >= 0) return;
  // The limit counts horizontal plus vertical pixels. With a dragDistance of 10, a move of 6 right
  // and 4 down makes 10 and starts the drag, while dragStartDistance then reports the straight
  // line, about 7.2.
  if ((event->position().toPoint() - m_pressPosition).manhattanLength() < m_settings.dragDistance)
    return;
  m_dragging = true;
  m_dragStartDistance = QLineF(QPointF(m_pressPosition), event->position()).length();
  // A drag ends any wait for a double click. The new generation number makes a timer that is still
  // running do nothing when it fires.
  m_pendingSingle = false;
  m_awaitingSecond = false;
  ++m_generation;
  emit dragStarted(m_pressPosition);
}

// Ends the gesture in one of four ways: the end of a drag, a movement too long for a click, a
// title-bar button, or a click on the view. A release without a press seen here is ignored.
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
    if (tracing())
      ClickDebugLogger::shared().log(
          QStringLiteral("  ✗ Click blocked: title-bar token changed during click"));
    return;
  }
  click(position, event->modifiers(), "mouseUp");
}

void ClickRouter::clickAfterShortDrag(const QPoint& position, Qt::KeyboardModifiers modifiers) {
  click(position, modifiers, "dragEndedNoDrop");
}

// Decides between single and double for mouse releases and short drags alike. The delayed callback
// keeps the source pointer, so it must stay valid for the whole interval, as the string literals
// passed here do.
void ClickRouter::click(const QPoint& position, Qt::KeyboardModifiers modifiers, const char* source) {
  if (!m_settings.doubleClickEnabled) {
    traceDecision(source, 1, QStringLiteral(" -> single"));
    emit singleClicked(position, modifiers);
    return;
  }
  const qint64 now = Clock::shared().monotonicMs();
  // With 400 ms and a distance of 10, releases at 1000 and 1350 that lie 6 and 3 pixels apart make
  // a double (350 and 9). At 10 pixels apart, or after 401 ms, the click counts as a first one.
  const bool second = (m_pendingSingle || m_awaitingSecond) && m_lastReleaseMs >= 0 &&
                      now - m_lastReleaseMs <= m_settings.doubleClickIntervalMs &&
                      (position - m_lastReleasePosition).manhattanLength() <
                          m_settings.dragDistance;
  if (second) {
    m_pendingSingle = false;
    m_awaitingSecond = false;
    ++m_generation;
    // Forgetting the release keeps a quick third click from pairing with the second; it starts a
    // new pair.
    m_lastReleaseMs = -1;
    traceDecision(source, 2, QStringLiteral(" -> double"));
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
      // Only the timer of the latest click may end the wait; an older one finds another generation
      // number.
      if (generation == m_generation) m_awaitingSecond = false;
    });
    traceDecision(source, 1, QStringLiteral(" -> single(immediate)"));
    emit singleClicked(position, modifiers);
    return;
  }
  // The single click is now owed but not reported. A second click or a drag clears the flag, and
  // the timer reports the click only if neither came.
  m_pendingSingle = true;
  const quint64 generation = ++m_generation;
  traceDecision(source, 1,
                QStringLiteral(" delaying single for ") +
                    QString::number(m_settings.doubleClickIntervalMs / 1000.0, 'f', 3) +
                    QLatin1Char('s'));
  Clock::shared().callAfter(m_settings.doubleClickIntervalMs, this,
                            [this, generation, position, modifiers, source, now] {
                              // Both checks matter: the number rules out timers of earlier clicks,
                              // the flag a click that has already been settled.
                              if (generation != m_generation || !m_pendingSingle) return;
                              m_pendingSingle = false;
                              traceDecision(source, 1, QStringLiteral(" -> single(delayed)"));
                              if (tracing())
                                ClickDebugLogger::shared().log(
                                    QStringLiteral("  copy timing: delayed for %1ms waiting for "
                                                   "double-click disambiguation")
                                        .arg(Clock::shared().monotonicMs() - now));
                              emit singleClicked(position, modifiers);
                            });
}
