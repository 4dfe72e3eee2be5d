// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/ItemDragGesture.h"

#include <QGuiApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QWidget>

#include "Base/Clock.h"
#include "Diagnostics/ClickDebugLogger.h"
#include "Ui/HistoryList/DragLog.h"

namespace {

// Reads the counters as they stand, so callers must log before they reset the shake.
QString shakeFields(const PreDragShake& shake, qint64 nowMs, double distance) {
  return QStringLiteral("elapsed=") + DragLog::fixedText(shake.elapsedMs(nowMs) / 1000.0, 3) +
         QStringLiteral(" distance=") + DragLog::fixedText(distance, 1) + QStringLiteral(" changes=") +
         QString::number(shake.directionChanges()) + QStringLiteral(" amplitude=") +
         DragLog::fixedText(shake.peakAmplitude(), 1);
}

// After a drag from the press: the press is no click (unless the short drag became one).
void logPanEnded(bool dragged, bool shaken) {
  DragLog::debug([&] {
    return QStringLiteral("pan ended state=3 didInitiateDrag=") + DebugLog::boolText(dragged) +
           QStringLiteral(" shakeTriggered=") + DebugLog::boolText(shaken) +
           QStringLiteral(" hitControl=false sequenceControl=false excludedTopInset=false");
  });
}

void traceBlockedClick(bool dragged, bool shaken) {
  ClickDebugLogger::shared().log(QStringLiteral("  ✗ Click blocked in pan-end: drag=") +
                                 DebugLog::boolText(dragged) + QStringLiteral(" shake=") +
                                 DebugLog::boolText(shaken) +
                                 QStringLiteral(" control=false topInset=false"));
}

}  // namespace

// The widget is also the QObject parent, so the gesture is deleted along with the widget it
// filters.
ItemDragGesture::ItemDragGesture(QWidget* widget, Source source)
    : QObject(widget), m_widget(widget), m_source(std::move(source)) {
  widget->installEventFilter(this);
}

// The press positions are left as they are, since they are read only while `m_pressed` is set.
// Once this has run, moves are ignored until the next accepted press.
void ItemDragGesture::reset() {
  m_pressed = false;
  m_ctrl = false;
  m_shake.reset();
}

// Calls `itemsAt` without testing it, which holds because eventFilter accepts no press without
// that callback.
ItemDragCoordinator::Drag ItemDragGesture::request(QPoint pressPoint) const {
  ItemDragCoordinator::Drag drag;
  drag.items = m_source.itemsAt(pressPoint);
  QRect rect = m_source.itemRectAt ? m_source.itemRectAt(pressPoint) : QRect();
  // Without an item rectangle the whole widget stands in for it, both for the grabbed preview and
  // for the sizes below.
  if (rect.isEmpty() && m_widget) rect = m_widget->rect();
  if (m_source.previewAt) drag.preview = m_source.previewAt(pressPoint);
  else if (m_widget && !rect.isEmpty()) drag.preview = m_widget->grab(rect).toImage();
  // Relative to the item's corner: a press at (30, 52) in an item whose corner is at (10, 40)
  // gives (20, 12).
  drag.pressInItem = pressPoint - rect.topLeft();
  drag.pressedRectSize = QSizeF(rect.size());
  drag.manager = m_source.manager;
  drag.onStickyEnd = m_source.onStickyEnd;
  // The keys are read when the drag starts and not at the press, so Shift or Ctrl+Shift pressed in
  // between still chooses the form of the text.
  const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
  drag.options = ItemDragData::optionsFor(keys);
  return drag;
}

// Returning true keeps the event from the widget; the paths that break pass it on. Presses and
// releases are passed on, so the widget's own click handling still sees them, and only moves are
// ever held back.
bool ItemDragGesture::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched != m_widget || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
                              type != QEvent::MouseButtonRelease))
    return QObject::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  switch (type) {
    case QEvent::MouseButtonPress: {
      // Runs for any button, so pressing a second one during a gesture cancels it. A press where
      // there are no items leaves the gesture idle.
      reset();
      if (mouse->button() != Qt::LeftButton || !m_source.itemsAt) break;
      const QPoint at = mouse->position().toPoint();
      if (m_source.itemsAt(at).isEmpty()) break;
      m_pressed = true;
      m_pressPos = at;
      m_pressGlobal = mouse->globalPosition().toPoint();
      // Remembered from the press, so letting go of Ctrl before the threshold still tears the item
      // off.
      m_ctrl = m_source.ctrlTearsOff && ItemDragData::tearsOff(mouse->modifiers());
      ItemDragCoordinator::shared().announcePress();
      DragLog::debug([&] {
        return QStringLiteral("pan began screen=Optional(") + DragLog::pointText(m_pressGlobal) +
               QStringLiteral(") view=") + DragLog::pointText(at) + QStringLiteral(" items=") +
               DragLog::itemsLogDescription(m_source.itemsAt(at)) + QStringLiteral(" modifiers=") +
               DragLog::modifierFlagsDescription(mouse->modifiers()) +
               QStringLiteral(" interactive=false excludedTopInset=false");
      });
      // Ctrl and Shift already select other kinds of drag, so a shake is tracked only when neither
      // is held.
      if (!mouse->modifiers().testFlag(Qt::ControlModifier) &&
          !mouse->modifiers().testFlag(Qt::ShiftModifier)) {
        m_shake.arm(mouse->globalPosition(), Clock::shared().monotonicMs());
        DragLog::debug([] {
          return QStringLiteral("shake tracking armed window=") +
                 DragLog::fixedText(PreDragShake::kWindowMs / 1000.0, 2) + QStringLiteral("s minChanges=") +
                 QString::number(PreDragShake::kMinDirectionChanges) + QStringLiteral(" minAmplitude=") +
                 DragLog::numberText(PreDragShake::kMinPeakAmplitude);
        });
      } else {
        DragLog::debug([&] {
          return QStringLiteral("shake tracking not armed modifiers=") +
                 DragLog::modifierFlagsDescription(mouse->modifiers()) +
                 QStringLiteral(" itemsEmpty=false");
        });
      }
      break;
    }
    case QEvent::MouseMove: {
      // The button state is checked as well as the flag, so a move without the left button held
      // starts nothing even if no release was seen.
      if (!m_pressed || !(mouse->buttons() & Qt::LeftButton)) break;
      const QPointF global = mouse->globalPosition();
      // The straight distance from the press in screen coordinates, so it does not change if the
      // widget moves under the pointer. A move of 3 across and 4 down counts as 5.
      const double distance = QLineF(QPointF(m_pressGlobal), global).length();
      ItemDragCoordinator& drags = ItemDragCoordinator::shared();
      const Qt::KeyboardModifiers keys = mouse->modifiers();
      // Short moves with Shift are left to the widget for selecting. This comes before the shake
      // is updated, and a distance equal to the threshold still waits.
      if (keys.testFlag(Qt::ShiftModifier) && distance <= kDragThreshold) {
        DragLog::debug([&] {
          return QStringLiteral("pan changed waiting for shift selection distance=") +
                 DragLog::fixedText(distance, 1) + QStringLiteral(" threshold=") +
                 DragLog::numberText(kDragThreshold);
        });
        break;
      }
      if (m_shake.isArmed()) {
        // One time reading serves both the detection and the test for giving up, so the two cannot
        // disagree about how long the gesture has lasted.
        const qint64 now = Clock::shared().monotonicMs();
        m_shake.update(global);
        if (m_shake.isDetected(now)) {
          DragLog::debug([&] {
            return QStringLiteral("pre-drag shake triggered ") + shakeFields(m_shake, now, distance);
          });
          const QPoint press = m_pressPos;
          // The state is cleared before the coordinator is called, so moves that reach this filter
          // during the call find no press and cannot start a second drag.
          reset();
          ItemDragCoordinator::Drag sticky = request(press);
          sticky.fromShake = true;
          sticky.startDistance = distance;
          drags.stickyDrag(m_widget, std::move(sticky));
          logPanEnded(true, true);
          traceBlockedClick(true, true);
          return true;
        }
        // The ordinary drag waits while this can still become a shake.
        if (m_shake.mayStillShake(global, now)) {
          if (distance > kDragThreshold)
            DragLog::debug([&] {
              return QStringLiteral("normal drag delayed while testing shake ") +
                     shakeFields(m_shake, now, distance);
            });
          // Past the threshold the move is withheld from the widget although no drag has begun;
          // below it the widget still gets the move.
          return distance > kDragThreshold;
        }
        DragLog::debug([&] {
          return QStringLiteral("shake tracking bypassed ") + shakeFields(m_shake, now, distance);
        });
        // Giving up is final until the next press. This same move goes on to the threshold test,
        // so an ordinary drag can start without waiting for another.
        m_shake.reset();
      }
      if (distance <= kDragThreshold) break;
      const QPoint press = m_pressPos;
      // Ctrl counts if it was held at the press or is held now, so pressing it midway also tears
      // the item off.
      const bool ctrl = m_ctrl || (m_source.ctrlTearsOff && ItemDragData::tearsOff(keys));
      DragLog::debug([&] {
        return QStringLiteral("drag threshold passed distance=") + DragLog::fixedText(distance, 1) +
               QStringLiteral(" mode=") +
               (ctrl ? QStringLiteral("command-detach") : QStringLiteral("normal")) +
               QStringLiteral(" modifiers=") + DragLog::modifierFlagsDescription(keys);
      });
      reset();
      ItemDragCoordinator::Drag drag = request(press);
      drag.startDistance = distance;
      if (ctrl) {
        drags.stickyDrag(m_widget, std::move(drag));
        logPanEnded(true, false);
        traceBlockedClick(true, false);
        return true;
      }
      const ItemDragCoordinator::Outcome outcome = drags.drag(m_widget, std::move(drag));
      logPanEnded(outcome != ItemDragCoordinator::Outcome::refused, false);
      // `distance` was measured when the drag began, not where it ended. A drag nobody took that
      // began this close to the press is treated as a click; a refused one is not, and neither is
      // one without a click handler.
      if (outcome == ItemDragCoordinator::Outcome::notTaken && distance <= ItemDragCoordinator::kShortDragDistance &&
          m_source.onClick) {
        DragLog::debug([&] {
          return QStringLiteral("micro-drag rescue dispatching click startedDistance=") +
                 DragLog::fixedText(distance, 1);
        });
        ClickDebugLogger::shared().log(QLatin1Char('[') + ClickDebugLogger::timestamp(Clock::shared().now()) +
                                       QStringLiteral("] APPKIT clickBridge source=dragEndedNoDrop clickCount=1 -> single"));
        // The click is reported where the button went down, not where the pointer is now.
        m_source.onClick(press);
      } else {
        traceBlockedClick(outcome != ItemDragCoordinator::Outcome::refused, false);
      }
      // The move is consumed whatever the outcome, refusal included.
      return true;
    }
    case QEvent::MouseButtonRelease:
      // Still set only if no drag began, since each drag path resets it first. That keeps the end
      // of one gesture from being logged twice.
      if (m_pressed) logPanEnded(false, false);
      reset();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
