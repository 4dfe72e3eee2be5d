// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Ui/HistoryList/DragReorderCoordinator.h"

using ClipboardItemList = QList<ClipboardItemPtr>;

class QWidget;

// Lets a container of history items (a list or a grid) treat one pan of the pointer either as a
// reorder inside it or as a drag of an item out of it. The container feeds it its pans; it finds
// the item under the pointer and, without a reorder coordinator, hands every drag to `dragOut`
// (the program's shared drag coordinator). With one, mostly vertical travel reorders (reported
// through `onReorder` when the drag ends on another row) and mostly horizontal travel drags the
// item out, handed over once. Main thread.
class ContainerDragCoordinator : public QObject {
  Q_OBJECT
 public:
  enum class PanState { possible, began, changed, ended, cancelled, failed };

  // The row height handed to the reorder coordinator.
  static constexpr double kItemHeight = 60.0;

  explicit ContainerDragCoordinator(QObject* parent = nullptr);

  // The container's items in display order, and the item under a point of the container's view.
  ClipboardItemList items;
  std::function<ClipboardItemPtr(QPoint)> itemHitTester;
  // When set, decides reorder against drag out.
  QPointer<DragReorderCoordinator> reorderCoordinator;
  std::function<void(int from, int to)> onReorder;
  // Drags `items` out of the program from `view` (the pointer at `point`, the view's
  // coordinates); at most once per pan.
  std::function<void(const ClipboardItemList& items, QWidget* view, QPoint point)> dragOut;

  // One state of a pan of the primary button on `view`, at `location` (the view's coordinates).
  void handleDrag(PanState state, QWidget* view, QPoint location);

  std::optional<int> draggedItemIndex() const { return m_draggedIndex; }
  bool hasTriggeredDragOut() const { return m_hasTriggeredDragOut; }

 private:
  void handOut(const ClipboardItemList& dragged, QWidget* view, QPoint location);
  void finish();

  std::optional<int> m_draggedIndex;
  bool m_hasTriggeredDragOut = false;
};
