// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/ItemDropDelegate.h"

#include <QAbstractItemView>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include "Base/Clock.h"
#include "History/HistoryEditing.h"
#include "History/HistoryFeed.h"
#include "Ui/HistoryList/DragLog.h"
#include "Ui/HistoryList/ItemDragData.h"
#include "Ui/HistoryList/RowMoveAnimation.h"
#include "Ui/Kit/OwnDrags.h"

// Turns drag events on a list view's viewport into a reorder of the history. The constructor opens
// the view and its viewport to drops and filters the viewport's events. From there eventFilter
// maps the cursor to an item id, publishes it through dropEntered and dropExited while the drag
// hovers, and hands a drop to performDrop. That reads the dragged id from the mime data, finds
// both items in the current history and leaves the move and its slide to applyMove. The manager's
// dragging flag is raised on the way in; finishDrag lowers it, at once for a refused drop and
// after kFinishDelayMs for a move.
ItemDropDelegate::ItemDropDelegate(QAbstractItemView* view, HistoryFeed* manager,
                                   HistoryEditing* editing, int idRole)
    : QObject(view),
      m_view(view),
      m_manager(manager),
      m_editing(editing),
      m_idRole(idRole),
      m_animation(new RowMoveAnimation(view, idRole)) {
  view->setAcceptDrops(true);
  view->viewport()->setAcceptDrops(true);
  view->viewport()->installEventFilter(this);
}

std::optional<QUuid> ItemDropDelegate::droppedId(const QMimeData* data) {
  if (!data) return std::nullopt;
  // A dragged item of this program names itself apart from the text it carries.
  if (data->hasFormat(ItemDragData::itemIdType())) {
    // The item's own format decides alone when it is present: if its bytes do not parse as an id,
    // the drop carries none and the text is not tried instead.
    const QUuid id = QUuid::fromString(QString::fromUtf8(data->data(ItemDragData::itemIdType())));
    if (id.isNull()) return std::nullopt;
    return id;
  }
  if (!data->hasText()) return std::nullopt;
  const QString text = data->text();
  // Only an id as the dragged row writes it (with or without braces), nothing around it.
  const QUuid id = QUuid::fromString(text);
  // The parsed id is written out again and compared with the whole text, so an id with other
  // characters around it is refused even where the parser would take it. Upper and lower case
  // count as equal.
  if (id.isNull()) return std::nullopt;
  const QString bare = id.toString(QUuid::WithoutBraces);
  if (text.compare(bare, Qt::CaseInsensitive) != 0 &&
      text.compare(id.toString(QUuid::WithBraces), Qt::CaseInsensitive) != 0)
    return std::nullopt;
  return id;
}

void ItemDropDelegate::dropEntered(const QUuid& itemId) {
  if (!m_manager) return;
  m_manager->setIsDraggingItem(true);
  // Drag moves arrive many times over one row. Stopping here when the target is unchanged keeps it
  // to one signal and one log line per row entered.
  if (m_manager->dragDropTargetId() == itemId) return;
  DragLog::debug([&] { return QStringLiteral("draggingEntered target=") + DebugLog::shortId(itemId); });
  m_manager->setDragDropTargetId(itemId);
  emit dropTargetChanged(itemId);
}

void ItemDropDelegate::dropExited() {
  // Runs for each move over empty space too; with no target published there is nothing to clear,
  // so the signal is not repeated.
  if (!m_manager || !m_manager->dragDropTargetId()) return;
  DragLog::debug([&] {
    return QStringLiteral("draggingExited target=") + DebugLog::shortId(*m_manager->dragDropTargetId());
  });
  m_manager->setDragDropTargetId(std::nullopt);
  emit dropTargetChanged(std::nullopt);
}

bool ItemDropDelegate::performDrop(const QMimeData* data, const QUuid& itemId) {
  if (!m_manager) return false;
  m_manager->setIsDraggingItem(true);
  // The target is cleared before the checks below, so no outcome of the drop leaves a row marked.
  dropExited();
  DragLog::debug([&] {
    return QStringLiteral("performDragOperation called target=") + DebugLog::shortId(itemId) +
           QStringLiteral(" pasteboardTypes=") + (data ? DragLog::pasteboardTypesSummary(*data) : QStringLiteral("[]"));
  });
  const std::optional<QUuid> dragged = droppedId(data);
  if (!dragged) {
    DragLog::debug(QStringLiteral("performDragOperation failed: no valid dragged item id"));
    finishDrag();
    return false;
  }
  if (*dragged == itemId) {
    DragLog::debug([&] {
      return QStringLiteral("performDragOperation rejected: self drop item=") + DebugLog::shortId(itemId);
    });
    finishDrag();
    return false;
  }
  // Where the two items are now, not where they were when the drag began.
  const ClipboardItemList& items = m_manager->clipboardItems();
  int source = -1;
  int destination = -1;
  for (int i = 0; i < items.size() && (source < 0 || destination < 0); ++i) {
    if (source < 0 && items[i]->id() == *dragged) source = i;
    if (destination < 0 && items[i]->id() == itemId) destination = i;
  }
  // An index still at -1 means that item is no longer in the history. Those tests come first
  // because the pinned comparison indexes the list with both values.
  if (source < 0 || destination < 0 || source == destination ||
      items[source]->isPinned() != items[destination]->isPinned()) {
    finishDrag();
    return false;
  }
  DragLog::debug([&] {
    return QStringLiteral("performDragOperation accepted: internal drop ") + DebugLog::shortId(*dragged) +
           QStringLiteral(" -> ") + DebugLog::shortId(itemId);
  });
  applyMove(source, destination, *dragged);
  return true;
}

void ItemDropDelegate::applyMove(int source, int destination, const QUuid& moved) {
  m_manager->setIsDraggingItem(true);
  // Where the dragged row is drawn before the move: the slide starts there.
  QRect from;
  if (m_view && m_view->model()) {
    QAbstractItemModel* model = m_view->model();
    // The rectangle must be read before moveItem, which changes where the row is drawn. An item
    // the model does not show has no match: it is still moved, but `from` stays invalid and no
    // slide starts.
    const QModelIndexList found =
        model->match(model->index(0, 0), m_idRole, moved, 1, Qt::MatchExactly);
    if (!found.isEmpty()) from = m_view->visualRect(found.first());
  }
  m_editing->moveItem(source, destination);
  if (from.isValid()) m_animation->start(moved, from);
  Clock::shared().callAfter(kFinishDelayMs, this, [this] { finishDrag(); });
}

void ItemDropDelegate::finishDrag() {
  if (m_manager) m_manager->setIsDraggingItem(false);
}

std::optional<QUuid> ItemDropDelegate::itemAt(const QPoint& position) const {
  if (!m_view) return std::nullopt;
  const QModelIndex index = m_view->indexAt(position);
  if (!index.isValid()) return std::nullopt;
  const QUuid id = index.data(m_idRole).toUuid();
  if (id.isNull()) return std::nullopt;
  return id;
}

bool ItemDropDelegate::eventFilter(QObject* watched, QEvent* event) {
  // A view that is being destroyed still sends its viewport events (hide, deactivation) after its
  // item-view part is gone: the cast fails then, and the view is not used as one.
  auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
  if (m_view.isNull() || !view || view != m_view || watched != view->viewport())
    return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      // Only a drag of this program moves an item: another program's can name any id.
      if (!OwnDrags::isOwn(drag->mimeData()) ||
          (!drag->mimeData()->hasText() && !drag->mimeData()->hasFormat(ItemDragData::itemIdType()))) {
        // Returning true ends the event here, so the view's own drag handling does not get to
        // accept what was just ignored.
        drag->ignore();
        return true;
      }
      const std::optional<QUuid> target = itemAt(drag->position().toPoint());
      if (target)
        dropEntered(*target);
      else
        dropExited();
      // The drag is accepted between rows as well, just without a target. The answer is a copy
      // because the move is made here; a move action would tell the drag's source to remove its
      // data.
      drag->setDropAction(Qt::CopyAction);
      drag->accept();
      return true;
    }
    case QEvent::DragLeave:
      dropExited();
      return true;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      // The origin is checked again at the drop: a drag from elsewhere gets no target, so
      // performDrop is not reached.
      const std::optional<QUuid> target =
          OwnDrags::isOwn(drop->mimeData()) ? itemAt(drop->position().toPoint()) : std::nullopt;
      bool moved = false;
      if (target) {
        moved = performDrop(drop->mimeData(), *target);
      } else {
        dropExited();
        finishDrag();
      }
      if (moved) {
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
      } else {
        drop->ignore();
      }
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}
