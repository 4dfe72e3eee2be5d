// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <functional>
#include <optional>

// What a drag inside a container of items turned out to be: a reorder inside it (mostly
// vertical travel) or a drag out of it (mostly horizontal travel). `cancelled` is never decided.
enum class DragIntent { undetermined, reorder, dragOut, cancelled };
QString dragIntentName(DragIntent intent);

// Decides, from the direction of travel, whether a drag in a one-column container reorders it or
// leaves it, and while it reorders, which row the dragged item would move to. Nothing is decided
// before the pointer has travelled more than `kMinimumDragDistance`; a decided intent is kept for
// the rest of the drag. Main thread; the changes are signalled for the views that show them.
class DragReorderCoordinator : public QObject {
  Q_OBJECT
 public:
  // Vertical travel a mostly vertical drag must exceed to become a reorder.
  static constexpr double kVerticalThreshold = 8.0;
  // Horizontal travel a mostly horizontal drag must exceed to become a drag out.
  static constexpr double kHorizontalThreshold = 12.0;
  // Total travel before anything is decided.
  static constexpr double kMinimumDragDistance = 5.0;

  struct Result {
    DragIntent intent = DragIntent::undetermined;
    std::optional<int> source;
    std::optional<int> target;
  };

  explicit DragReorderCoordinator(QObject* parent = nullptr);

  // The row under a location (as handed to updateDrag), for containers whose rows differ in
  // height or scroll: it replaces the division of the location's y by the row height.
  using RowLocator = std::function<int(QPointF location)>;
  void setRowLocator(RowLocator locator) { m_rowLocator = std::move(locator); }

  void beginDrag(int itemIndex, QPointF location);
  void updateDrag(int itemCount, QPointF location, double itemHeight);
  // The row at `y` (y over the row height, within 0 ... itemCount - 1) as the drop target; none
  // while that is the dragged item's own row.
  void updateDropTarget(int itemCount, double y, double itemHeight);
  // What the drag was; the coordinator is at rest afterwards.
  Result endDrag();
  void reset();

  DragIntent currentDragIntent() const { return m_intent; }
  bool isDragging() const { return m_isDragging; }
  std::optional<int> draggedItemIndex() const { return m_draggedIndex; }
  std::optional<int> dropTargetIndex() const { return m_dropTarget; }

 signals:
  void currentDragIntentChanged(DragIntent intent);
  void isDraggingChanged(bool dragging);
  void draggedItemIndexChanged(std::optional<int> index);
  void dropTargetIndexChanged(std::optional<int> index);

 private:
  void setIntent(DragIntent intent);
  void setDragging(bool dragging);
  void setDraggedIndex(std::optional<int> index);
  void publishDropTarget(int itemCount, int index);

  DragIntent m_intent = DragIntent::undetermined;
  bool m_isDragging = false;
  std::optional<int> m_draggedIndex;
  std::optional<int> m_dropTarget;
  QPointF m_start;
  RowLocator m_rowLocator;
};
