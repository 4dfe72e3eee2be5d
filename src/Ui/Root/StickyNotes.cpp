// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "History/HistoryFeed.h"
#include "Ui/Root/DetachedCardView.h"
#include "Ui/Root/DetachedCardWindowManager.h"
#include "Ui/HistoryList/ItemDragCoordinator.h"

namespace StickyNotes {

// Turns a press on a list row into a sticky note. An event filter on the list's viewport remembers
// the item under a left press in one of two ways: as a tear-off by modifier key or as a possible
// shake. Later moves either start a sticky drag through the shared ItemDragCoordinator, are held
// back while the outcome is open, or go on to the list. A release or a new press forgets the
// remembered item. The free functions size a note, format a coordinate pair and open a note's
// window at a given corner.
int noteEdge(double listWidth) {
  const double w = listWidth - 32;
  // NaN needs its own test: it compares false with 100 and would reach the conversion to int,
  // which is undefined for it.
  if (std::isnan(w) || w <= 100) return 100;
  // Halving, rounding and doubling keeps the edge even: a list 333 wide leaves 301, half is 150.5,
  // rounded to 151, so 302. The cap of 315 gives 157.5, then 158, hence the maximum of 316.
  return 2 * int(std::round(std::min(w, 315.0) / 2));
}

QString pairText(double a, double b) {
  const auto number = [](double v) {
    QString text = QString::number(v, 'g', 15);
    // The 'g' format drops a zero fraction, so 120 comes out as "120" and gets ".0" back; 340.5
    // and exponent forms such as 1e+20 stay as they are.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
      text += QStringLiteral(".0");
    return text;
  };
  return QLatin1Char('(') + number(a) + QStringLiteral(", ") + number(b) + QLatin1Char(')');
}

void openAt(const ClipboardItemPtr& item, QSize cardSize, QPoint topLeft,
            HistoryFeed* history) {
  DetachedCardWindowManager& notes = DetachedCardWindowManager::shared();
  // An existing configuration is kept, whatever `history` is passed.
  if (!notes.isConfigured() && history) notes.configure(history);
  const QSize window = cardSize + QSize(DetachedCardView::horizontalWindowPadding,
                                        DetachedCardView::verticalWindowPadding);
  // The position handed over is the window's centre, so half the padded size is added to the
  // corner: a 240 by 220 window at (100, 50) gives (220, 160).
  notes.createDetachedWindow(item, cardSize,
                             topLeft + QPoint(window.width() / 2, window.height() / 2));
}

}  // namespace StickyNotes

// ---- tearing a note off the list ----

StickyNoteDrags::StickyNoteDrags(QAbstractItemView* view, HistoryFeed* manager,
                                 ItemAt itemAt, OnCommandDragEnd onCommandDragEnd)
    : QObject(view),
      m_view(view),
      m_viewport(view->viewport()),
      m_manager(manager),
      m_itemAt(std::move(itemAt)),
      m_onEnd(std::move(onCommandDragEnd)) {
  view->viewport()->installEventFilter(this);
  // The row's ordinary drags end as this list's notes when a shake turns them into one.
  ItemDragCoordinator::shared().setStickyEndFor(view->viewport(), m_onEnd);
}

// Forgets both kinds of watched press. m_pressPos may stay, since it is read only while an item is
// held or in tearOff, which began from one.
void StickyNoteDrags::finish() {
  m_pressedItem.reset();
  m_shakeItem.reset();
  m_shake.reset();
}

void StickyNoteDrags::tearOff(const ClipboardItemPtr& item, bool fromShake) {
  ItemDragCoordinator::Drag drag;
  // `item` may refer to m_pressedItem or m_shakeItem, which finish() empties below, so it is
  // copied into the drag first and not used after that.
  drag.items = {item};
  drag.fromShake = fromShake;
  const QModelIndex index = m_view->indexAt(m_pressPos);
  const QRect rect = index.isValid() ? m_view->visualRect(index) : QRect();
  if (!rect.isEmpty()) {
    drag.preview = m_viewport->grab(rect).toImage();
    // Where inside the row the press was: a press at y 95 on a row starting at y 80 gives 15.
    // Without a visible row the drag goes without a picture or these measures.
    drag.pressInItem = m_pressPos - rect.topLeft();
    drag.pressedRectSize = QSizeF(rect.size());
  }
  drag.manager = m_manager;
  drag.onStickyEnd = m_onEnd;
  // The watch ends before the coordinator takes over, so later mouse moves find nothing left to
  // tear off.
  finish();
  ItemDragCoordinator::shared().stickyDrag(m_viewport, std::move(drag));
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
      // A press of any button drops what an earlier press left behind.
      finish();
      if (mouse->button() == Qt::LeftButton) ItemDragCoordinator::shared().announcePress();
      // The tear-off modifiers are tested first; only then does a press without Shift count as a
      // possible shake. Both cases fall through to the list, so an ordinary click still reaches
      // it.
      if (mouse->button() == Qt::LeftButton && ItemDragData::tearsOff(mouse->modifiers())) {
        m_pressPos = mouse->position().toPoint();
        m_pressedItem = m_itemAt ? m_itemAt(m_view->indexAt(m_pressPos)) : nullptr;
      } else if (mouse->button() == Qt::LeftButton &&
                 !(mouse->modifiers() & Qt::ShiftModifier)) {
        m_pressPos = mouse->position().toPoint();
        m_shakeItem = m_itemAt ? m_itemAt(m_view->indexAt(m_pressPos)) : nullptr;
        // Times come from the monotonic clock, which a change of the system time does not move.
        if (m_shakeItem) m_shake.arm(mouse->globalPosition(), Clock::shared().monotonicMs());
      }
      break;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (m_shakeItem && m_shake.isArmed() && (mouse->buttons() & Qt::LeftButton)) {
        const qint64 now = Clock::shared().monotonicMs();
        // The new position is added before the test, so the move that completes a shake starts the
        // note itself.
        m_shake.update(mouse->globalPosition());
        if (m_shake.isDetected(now)) {
          tearOff(m_shakeItem, true);
          return true;
        }
        // The row's ordinary drag waits while this can still become a shake.
        if (m_shake.mayStillShake(mouse->globalPosition(), now)) return true;
        // Too late or too far for a shake: this move and the following ones reach the list, which
        // can begin its ordinary drag.
        m_shake.reset();
        m_shakeItem.reset();
        break;
      }
      if (!m_pressedItem || !(mouse->buttons() & Qt::LeftButton)) break;
      // The distance is the sum of both axes: with a start distance of 10, a move of 6 across and
      // 4 down is enough.
      if ((mouse->position().toPoint() - m_pressPos).manhattanLength() >=
          QApplication::startDragDistance()) {
        tearOff(m_pressedItem, false);
        return true;
      }
      // The list does not rubber-band rows under a tear-off.
      return true;
    }
    case QEvent::MouseButtonRelease:
      finish();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
