#include "Ui/Root/StickyNotes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "Base/Clock.h"
#include "History/ClipboardManager.h"
#include "Ui/Root/DetachedCardView.h"
#include "Ui/Root/DetachedCardWindowManager.h"

namespace StickyNotes {

int noteEdge(double listWidth) {
  const double w = listWidth - 32;
  if (std::isnan(w) || w <= 100) return 100;
  return 2 * int(std::round(std::min(w, 315.0) / 2));
}

QString pairText(double a, double b) {
  const auto number = [](double v) {
    QString text = QString::number(v, 'g', 15);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
      text += QStringLiteral(".0");
    return text;
  };
  return QLatin1Char('(') + number(a) + QStringLiteral(", ") + number(b) + QLatin1Char(')');
}

void openAt(const ClipboardItemPtr& item, QSize cardSize, QPoint topLeft,
            ClipboardManager* history) {
  DetachedCardWindowManager& notes = DetachedCardWindowManager::shared();
  if (!notes.isConfigured() && history) notes.configure(history);
  const QSize window = cardSize + QSize(DetachedCardView::horizontalWindowPadding,
                                        DetachedCardView::verticalWindowPadding);
  notes.createDetachedWindow(item, cardSize,
                             topLeft + QPoint(window.width() / 2, window.height() / 2));
}

}  // namespace StickyNotes

// ---- tearing a note off the list ----

StickyNoteDrags::StickyNoteDrags(QAbstractItemView* view, ClipboardManager* manager,
                                 ItemAt itemAt, OnCommandDragEnd onCommandDragEnd)
    : QObject(view),
      m_view(view),
      m_viewport(view->viewport()),
      m_manager(manager),
      m_itemAt(std::move(itemAt)),
      m_onEnd(std::move(onCommandDragEnd)) {
  view->viewport()->installEventFilter(this);
}

void StickyNoteDrags::finish() {
  if (m_dragging || m_shaken) {
    QGuiApplication::restoreOverrideCursor();
    if (m_manager) m_manager->setIsDraggingItem(false);
  }
  m_dragging = false;
  m_shaken = false;
  m_pressedItem.reset();
  m_shakeItem.reset();
  m_shake.reset();
}

bool StickyNoteDrags::eventFilter(QObject* watched, QEvent* event) {
  // Only the viewport's mouse events: the view is not looked at for the others (it may be half
  // destroyed while its viewport still sends events).
  const QEvent::Type type = event->type();
  if (watched != m_viewport || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
                                type != QEvent::MouseButtonRelease) ||
      !m_view)
    return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      finish();
      if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier)) {
        m_pressPos = mouse->position().toPoint();
        m_pressedItem = m_itemAt ? m_itemAt(m_view->indexAt(m_pressPos)) : nullptr;
      } else if (mouse->button() == Qt::LeftButton &&
                 !(mouse->modifiers() & Qt::ShiftModifier)) {
        m_pressPos = mouse->position().toPoint();
        m_shakeItem = m_itemAt ? m_itemAt(m_view->indexAt(m_pressPos)) : nullptr;
        if (m_shakeItem) m_shake.arm(mouse->globalPosition(), Clock::shared().monotonicMs());
      }
      break;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (m_shaken) return true;
      if (m_shakeItem && m_shake.isArmed() && (mouse->buttons() & Qt::LeftButton)) {
        const qint64 now = Clock::shared().monotonicMs();
        m_shake.update(mouse->globalPosition());
        if (m_shake.isDetected(now)) {
          m_shaken = true;
          m_shake.reset();
          if (m_manager) m_manager->setIsDraggingItem(true);
          QGuiApplication::setOverrideCursor(Qt::DragCopyCursor);
          return true;
        }
        // The row's ordinary drag waits while this can still become a shake.
        if (m_shake.mayStillShake(mouse->globalPosition(), now)) return true;
        m_shake.reset();
        m_shakeItem.reset();
        break;
      }
      if (!m_pressedItem || !(mouse->buttons() & Qt::LeftButton)) break;
      if (!m_dragging && (mouse->position().toPoint() - m_pressPos).manhattanLength() >=
                             QApplication::startDragDistance()) {
        m_dragging = true;
        if (m_manager) m_manager->setIsDraggingItem(true);
        QGuiApplication::setOverrideCursor(Qt::DragCopyCursor);
      }
      // The list does not rubber-band rows under a tear-off.
      if (m_dragging) return true;
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) break;
      if (m_shaken) {
        // A shaken row opens as a note where it is let go.
        const ClipboardItemPtr shaken = m_shakeItem;
        finish();
        if (m_onEnd && shaken) m_onEnd(shaken, mouse->globalPosition().toPoint());
        return true;
      }
      const bool dragged = m_dragging;
      const ClipboardItemPtr item = m_pressedItem;
      finish();
      if (!dragged || !item) break;
      const QPoint drop = mouse->globalPosition().toPoint();
      QWidget* window = m_view->window();
      if (m_onEnd && !(window && window->frameGeometry().contains(drop))) m_onEnd(item, drop);
      // The end of a tear-off is no click on the row under it.
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
