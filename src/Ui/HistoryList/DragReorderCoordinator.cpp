// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/DragReorderCoordinator.h"

#include <algorithm>
#include <cmath>

#include "Diagnostics/DebugLog.h"
#include "Ui/HistoryList/DragLog.h"

// Decides from the pointer's travel whether a drag reorders a list or leaves it, and tracks the
// row it would drop on. beginDrag sets the origin, updateDrag fixes the intent once the travel is
// long enough and then follows the target row for a reorder, and endDrag returns the outcome and
// clears everything. State changes are announced by signals that fire only when a value really
// changes. The names returned by this function serve the log lines.
QString dragIntentName(DragIntent intent) {
  switch (intent) {
    case DragIntent::undetermined: return QStringLiteral("undetermined");
    case DragIntent::reorder: return QStringLiteral("reorder");
    case DragIntent::dragOut: return QStringLiteral("dragOut");
    case DragIntent::cancelled: return QStringLiteral("cancelled");
  }
  return QString();
}

namespace {
// -1 stands for "no index" in the log, as it can never be a real row.
QString indexText(std::optional<int> index) { return QString::number(index.value_or(-1)); }
}  // namespace

DragReorderCoordinator::DragReorderCoordinator(QObject* parent) : QObject(parent) {}

// Stores the value before emitting, so a slot that reads the intent back sees the new one. The
// other two setters work the same way.
void DragReorderCoordinator::setIntent(DragIntent intent) {
  if (m_intent == intent) return;
  m_intent = intent;
  emit currentDragIntentChanged(intent);
}

void DragReorderCoordinator::setDragging(bool dragging) {
  if (m_isDragging == dragging) return;
  m_isDragging = dragging;
  emit isDraggingChanged(dragging);
}

void DragReorderCoordinator::setDraggedIndex(std::optional<int> index) {
  if (m_draggedIndex == index) return;
  m_draggedIndex = index;
  emit draggedItemIndexChanged(index);
}

void DragReorderCoordinator::beginDrag(int itemIndex, QPointF location) {
  // Set before the setters below, whose signals may run slots while the drag is being set up.
  m_start = location;
  setDraggedIndex(itemIndex);
  setDragging(false);
  setIntent(DragIntent::undetermined);
  DebugLog::console(QStringLiteral("🔥 [DragReorderCoordinator] Begin drag tracking at ") +
                    DragLog::pointText(location) + QStringLiteral(" for item ") +
                    QString::number(itemIndex));
}

void DragReorderCoordinator::updateDrag(int itemCount, QPointF location, double itemHeight) {
  const double dx = location.x() - m_start.x();
  const double dy = location.y() - m_start.y();
  const double distance = std::sqrt(dx * dx + dy * dy);
  // Travel is the straight-line distance from the start point, not from the last update, so slow
  // movement adds up. Travel of exactly the minimum does not count yet.
  if (distance <= kMinimumDragDistance) return;
  if (!m_isDragging) {
    setDragging(true);
    DebugLog::console(QStringLiteral("[DragReorderCoordinator] Drag started with distance ") +
                      DragLog::numberText(distance));
  }
  // The intent is decided once and then holds until reset or the next beginDrag, so a reorder that
  // later swings sideways stays a reorder. The longer axis is chosen first and only then compared
  // with its own threshold; below that, the next update tries again.
  if (m_intent == DragIntent::undetermined) {
    DragIntent decided = DragIntent::undetermined;
    // A tie counts as horizontal.
    if (std::abs(dx) < std::abs(dy))
      decided = std::abs(dy) > kVerticalThreshold ? DragIntent::reorder : DragIntent::undetermined;
    else
      decided = std::abs(dx) > kHorizontalThreshold ? DragIntent::dragOut : DragIntent::undetermined;
    setIntent(decided);
    DebugLog::console(QStringLiteral("[DragReorderCoordinator] Drag intent determined: ") +
                      dragIntentName(decided));
  }
  // A drag out needs no drop target; the caller reads the intent and takes over.
  if (m_intent != DragIntent::reorder) return;
  // A row locator replaces the arithmetic on a uniform row height, so itemHeight is unused here.
  if (m_rowLocator) {
    if (m_draggedIndex) publishDropTarget(itemCount, m_rowLocator(location));
    return;
  }
  updateDropTarget(itemCount, location.y(), itemHeight);
}

void DragReorderCoordinator::updateDropTarget(int itemCount, double y, double itemHeight) {
  // A zero or negative height would make the division meaningless, and converting a non-finite
  // value to int is undefined.
  if (!m_draggedIndex || itemHeight <= 0 || !std::isfinite(y)) return;
  // With rows 60 high, y = 130 gives row 2. Truncation goes towards zero, so y = -30 gives row 0.
  const double rows = std::trunc(y / itemHeight);
  // Far beyond any list: the last row (and no overflow in the conversion).
  const int index = rows >= double(itemCount) ? itemCount - 1 : int(rows);
  publishDropTarget(itemCount, index);
}

void DragReorderCoordinator::publishDropTarget(int itemCount, int index) {
  if (!m_draggedIndex) return;
  // Clamps to the list: with 5 items, 9 becomes 4 and -1 becomes 0. The lower bound is applied
  // last, so an empty list gives 0 and not -1.
  index = std::max(0, std::min(index, itemCount - 1));
  // The dragged item's own row is no target: dragging row 2 over row 2 gives nullopt, which clears
  // any earlier target.
  const std::optional<int> candidate =
      index == *m_draggedIndex ? std::nullopt : std::optional<int>(index);
  // Movement within one row stays silent; only a change of target emits and logs.
  if (candidate == m_dropTarget) return;
  m_dropTarget = candidate;
  emit dropTargetIndexChanged(candidate);
  DebugLog::console(QStringLiteral("[DragReorderCoordinator] Drop target updated to index ") +
                    indexText(candidate));
}

DragReorderCoordinator::Result DragReorderCoordinator::endDrag() {
  // Copied before reset() clears these same members.
  const Result result{m_intent, m_draggedIndex, m_dropTarget};
  DebugLog::console(QStringLiteral("[DragReorderCoordinator] Drag ended with intent: ") +
                    dragIntentName(result.intent) + QStringLiteral(", source: ") +
                    indexText(result.source) + QStringLiteral(", target: ") +
                    indexText(result.target));
  reset();
  return result;
}

// Also usable without a running drag: values already at rest emit nothing, so a second call is
// silent.
void DragReorderCoordinator::reset() {
  setDragging(false);
  setIntent(DragIntent::undetermined);
  setDraggedIndex(std::nullopt);
  if (m_dropTarget) {
    m_dropTarget.reset();
    emit dropTargetIndexChanged(std::nullopt);
  }
  m_start = QPointF(0, 0);
}
