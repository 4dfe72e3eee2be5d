#include "Ui/HistoryList/ItemDragGesture.h"

#include <QGuiApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QWidget>

#include "Base/Clock.h"

ItemDragGesture::ItemDragGesture(QWidget* widget, Source source)
    : QObject(widget), m_widget(widget), m_source(std::move(source)) {
  widget->installEventFilter(this);
}

void ItemDragGesture::reset() {
  m_pressed = false;
  m_ctrl = false;
  m_shake.reset();
}

ItemDragCoordinator::Drag ItemDragGesture::request(QPoint pressPoint) const {
  ItemDragCoordinator::Drag drag;
  drag.items = m_source.itemsAt(pressPoint);
  QRect rect = m_source.itemRectAt ? m_source.itemRectAt(pressPoint) : QRect();
  if (rect.isEmpty() && m_widget) rect = m_widget->rect();
  if (m_source.previewAt) drag.preview = m_source.previewAt(pressPoint);
  else if (m_widget && !rect.isEmpty()) drag.preview = m_widget->grab(rect).toImage();
  drag.pressInItem = pressPoint - rect.topLeft();
  drag.pressedRectSize = QSizeF(rect.size());
  drag.manager = m_source.manager;
  drag.onStickyEnd = m_source.onStickyEnd;
  const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
  drag.options.plainText = keys.testFlag(Qt::ShiftModifier);
  drag.options.asFile = keys.testFlag(Qt::AltModifier);
  return drag;
}

bool ItemDragGesture::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched != m_widget || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
                              type != QEvent::MouseButtonRelease))
    return QObject::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  switch (type) {
    case QEvent::MouseButtonPress: {
      reset();
      if (mouse->button() != Qt::LeftButton || !m_source.itemsAt) break;
      const QPoint at = mouse->position().toPoint();
      if (m_source.itemsAt(at).isEmpty()) break;
      m_pressed = true;
      m_pressPos = at;
      m_pressGlobal = mouse->globalPosition().toPoint();
      m_ctrl = m_source.ctrlTearsOff && mouse->modifiers().testFlag(Qt::ControlModifier);
      if (!mouse->modifiers().testFlag(Qt::ControlModifier) &&
          !mouse->modifiers().testFlag(Qt::ShiftModifier))
        m_shake.arm(mouse->globalPosition(), Clock::shared().monotonicMs());
      break;
    }
    case QEvent::MouseMove: {
      if (!m_pressed || !(mouse->buttons() & Qt::LeftButton)) break;
      const QPointF global = mouse->globalPosition();
      const double distance = QLineF(QPointF(m_pressGlobal), global).length();
      ItemDragCoordinator& drags = ItemDragCoordinator::shared();
      if (m_shake.isArmed()) {
        const qint64 now = Clock::shared().monotonicMs();
        m_shake.update(global);
        if (m_shake.isDetected(now)) {
          const QPoint press = m_pressPos;
          reset();
          drags.stickyDrag(m_widget, request(press));
          return true;
        }
        // The ordinary drag waits while this can still become a shake.
        if (m_shake.mayStillShake(global, now)) return distance > kDragThreshold;
        m_shake.reset();
      }
      if (distance <= kDragThreshold) break;
      const QPoint press = m_pressPos;
      const bool ctrl = m_ctrl || (m_source.ctrlTearsOff &&
                                   mouse->modifiers().testFlag(Qt::ControlModifier));
      reset();
      if (ctrl) {
        drags.stickyDrag(m_widget, request(press));
        return true;
      }
      const ItemDragCoordinator::Outcome outcome = drags.drag(m_widget, request(press));
      if (outcome == ItemDragCoordinator::Outcome::notTaken && distance <= ItemDragCoordinator::kShortDragDistance &&
          m_source.onClick)
        m_source.onClick(press);
      return true;
    }
    case QEvent::MouseButtonRelease:
      reset();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
