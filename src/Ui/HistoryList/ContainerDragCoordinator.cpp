// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/ContainerDragCoordinator.h"

#include <QWidget>

#include "Diagnostics/DebugLog.h"
#include "Ui/HistoryList/ItemDragCoordinator.h"

// Steers one pan of the pointer to either a reorder within the container or a drag out of it. The
// began state finds the item and remembers its index, each changed state feeds the reorder
// coordinator or hands the item out, and the ended, cancelled and failed states clear the pan's
// state. Without a remembered index, changed does nothing, so a pan has to start with began on a
// known item.
ContainerDragCoordinator::ContainerDragCoordinator(QObject* parent) : QObject(parent) {}

void ContainerDragCoordinator::handOut(const ClipboardItemList& dragged, QWidget* view,
                                       QPoint location) {
  // The shared coordinator starts one drag per pan.
  if (m_hasTriggeredDragOut) return;
  // Set before the callback runs, so a changed state arriving while dragOut is still executing
  // cannot start a second drag.
  m_hasTriggeredDragOut = true;
  if (dragOut) dragOut(dragged, view, location);
}

void ContainerDragCoordinator::finish() {
  m_draggedIndex.reset();
  m_hasTriggeredDragOut = false;
}

void ContainerDragCoordinator::handleDrag(PanState state, QWidget* view, QPoint location) {
  if (!view) return;
  // The reorder coordinator gets window coordinates for the start and every later point, so their
  // difference is the pointer's travel; dragOut gets the view's own coordinates.
  const auto inWindow = [view](QPoint p) { return QPointF(view->mapTo(view->window(), p)); };
  switch (state) {
    case PanState::possible:
      return;
    case PanState::began: {
      // The drag log numbers this pan's lines (and its drag's) anew.
      ItemDragCoordinator::shared().announcePress();
      // Clears what an earlier pan left if it never reached an end state. On a miss the index then
      // stays empty and the rest of the pan is ignored.
      m_hasTriggeredDragOut = false;
      m_draggedIndex.reset();
      const ClipboardItemPtr hit = itemHitTester ? itemHitTester(location) : nullptr;
      if (!hit) {
        DebugLog::console(QStringLiteral("ContainerDragCoordinator: No item found at drag location"));
        return;
      }
      // Matches by id, not by pointer, so the hit tester may return another object for the same
      // item. An item absent from the list leaves the index empty, logged as -1.
      for (int i = 0; i < items.size(); ++i)
        if (items.at(i) && items.at(i)->id() == hit->id()) {
          m_draggedIndex = i;
          break;
        }
      DebugLog::console(QStringLiteral("ContainerDragCoordinator: Drag began for item: ") +
                        DebugLog::idText(hit->id()) + QStringLiteral(" at index ") +
                        QString::number(m_draggedIndex.value_or(-1)));
      if (reorderCoordinator && m_draggedIndex)
        reorderCoordinator->beginDrag(*m_draggedIndex, inWindow(location));
      return;
    }
    case PanState::changed: {
      // The list is public and may have shrunk since the pan began, so the index is checked again
      // before use.
      if (!m_draggedIndex || *m_draggedIndex >= items.size()) return;
      const ClipboardItemList dragged{items.at(*m_draggedIndex)};
      // With nothing to tell a reorder from a drag out, the first changed state already hands the
      // item out, with no minimum travel applied here.
      if (!reorderCoordinator) {
        handOut(dragged, view, location);
        return;
      }
      // Must precede the intent check, since this call may be the one that decides the intent.
      reorderCoordinator->updateDrag(int(items.size()), inWindow(location), kItemHeight);
      if (reorderCoordinator->currentDragIntent() == DragIntent::dragOut && !m_hasTriggeredDragOut) {
        DebugLog::console(QStringLiteral("ContainerDragCoordinator: Triggering drag-out operation"));
        handOut(dragged, view, location);
      }
      return;
    }
    case PanState::ended: {
      // After a drag-out, the reorder coordinator keeps its state until the next pan begins.
      if (!m_hasTriggeredDragOut && reorderCoordinator) {
        const DragReorderCoordinator::Result result = reorderCoordinator->endDrag();
        // The target is empty when the pointer is released on the item's own row, so no reorder is
        // reported then.
        if (result.intent == DragIntent::reorder && result.source && result.target && onReorder) {
          DebugLog::console(QStringLiteral("ContainerDragCoordinator: Executing reorder from %1 to %2")
                                .arg(*result.source)
                                .arg(*result.target));
          onReorder(*result.source, *result.target);
        }
      }
      // Runs after onReorder, so draggedItemIndex() still names the source row during that
      // callback.
      finish();
      return;
    }
    case PanState::cancelled:
    case PanState::failed:
      // Resets even after a drag out, unlike the ended state, and never reports a reorder.
      if (reorderCoordinator) {
        DebugLog::console(QStringLiteral("[DragReorderCoordinator] Drag cancelled"));
        reorderCoordinator->reset();
      }
      finish();
      return;
  }
}
