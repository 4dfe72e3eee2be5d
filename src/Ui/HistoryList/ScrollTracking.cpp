// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/ScrollTracking.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointingDevice>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include "Base/Clock.h"

namespace {

// Keeps a tracker's set in step with a view's viewport size.
class ViewportResizeWatcher : public QObject {
 public:
  ViewportResizeWatcher(QObject* parent, std::function<void()> changed)
      : QObject(parent), m_changed(std::move(changed)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) m_changed();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> m_changed;
};

}  // namespace

ScrollVisibilityTracker::ScrollVisibilityTracker(QObject* parent)
    : QObject(parent), instanceId(QUuid::createUuid().toString(QUuid::WithoutBraces).left(4)) {}

void ScrollVisibilityTracker::follow(QAbstractItemView* view, int idRole) {
  m_view = view;
  m_idRole = idRole;
  if (!view) return;
  auto update = [this] { refresh(); };
  for (QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, update);
  view->viewport()->installEventFilter(new ViewportResizeWatcher(this, update));
  if (QAbstractItemModel* model = view->model()) {
    // Queued: the view lays the changed rows out before the set is read.
    for (auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
      connect(model, changed, this, update, Qt::QueuedConnection);
    connect(model, &QAbstractItemModel::rowsMoved, this, update, Qt::QueuedConnection);
    connect(model, &QAbstractItemModel::modelReset, this, update, Qt::QueuedConnection);
    connect(model, &QAbstractItemModel::layoutChanged, this, update, Qt::QueuedConnection);
  }
  refresh();
}

void ScrollVisibilityTracker::refresh() {
  QSet<QUuid> ids;
  QAbstractItemView* view = m_view;
  QAbstractItemModel* model = view ? view->model() : nullptr;
  if (model && view->isVisible()) {
    const QRect area = view->viewport()->rect();
    // The rows on screen are a run; start at the first one and stop after the last.
    QModelIndex first = view->indexAt(area.topLeft());
    if (!first.isValid()) first = model->index(0, 0, view->rootIndex());
    const int rows = model->rowCount(view->rootIndex());
    bool seenVisible = false;
    for (int row = first.isValid() ? first.row() : rows; row < rows; ++row) {
      const QModelIndex index = model->index(row, 0, view->rootIndex());
      const QRect rect = view->visualRect(index);
      const QRect shown = rect.intersected(area);
      if (shown.isEmpty()) {
        if (seenVisible) break;
        continue;
      }
      seenVisible = true;
      const double whole = double(rect.width()) * rect.height();
      if (whole > 0 && double(shown.width()) * shown.height() >= kVisibleThreshold * whole) {
        const QUuid id = index.data(m_idRole).toUuid();
        if (!id.isNull()) ids.insert(id);
      }
    }
  }
  visibleIds = std::move(ids);
}

bool scrollTo(QAbstractItemView* view, int idRole, const QUuid& id, const QPointF& anchor) {
  QAbstractItemModel* model = view ? view->model() : nullptr;
  if (!model) return false;
  const QModelIndexList found =
      model->match(model->index(0, 0, view->rootIndex()), idRole, id, 1, Qt::MatchExactly);
  if (found.isEmpty()) return false;
  const QRect rect = view->visualRect(found.first());
  const QRect area = view->viewport()->rect();
  // visualRect is in viewport coordinates: move each bar by how far the item is from where the
  // anchor wants it.
  QScrollBar* vertical = view->verticalScrollBar();
  QScrollBar* horizontal = view->horizontalScrollBar();
  const int wantTop = qRound(anchor.y() * (area.height() - rect.height()));
  const int wantLeft = qRound(anchor.x() * (area.width() - rect.width()));
  if (view->verticalScrollMode() == QAbstractItemView::ScrollPerPixel || rect.height() <= 0)
    vertical->setValue(vertical->value() + rect.top() - wantTop);
  else
    vertical->setValue(vertical->value() + (rect.top() - wantTop) / rect.height());
  if (view->horizontalScrollMode() == QAbstractItemView::ScrollPerPixel || rect.width() <= 0)
    horizontal->setValue(horizontal->value() + rect.left() - wantLeft);
  else
    horizontal->setValue(horizontal->value() + (rect.left() - wantLeft) / rect.width());
  return true;
}

bool hasPreciseWheelDeltas(const QWheelEvent& event) {
  if (!event.pixelDelta().isNull()) return true;
  const QPointingDevice* device = event.pointingDevice();
  return device && device->type() == QInputDevice::DeviceType::TouchPad;
}
