// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QUuid>
#include <functional>
#include <optional>

class QAbstractItemView;
class QWheelEvent;
class QWidget;
class QWindow;

// Which items of a list are on screen, and the bookkeeping of the list's scroll-to-item
// requests: a request for an item already on screen does not move the list.
class ScrollVisibilityTracker : public QObject {
  Q_OBJECT
 public:
  // An item counts as on screen when at least this share of its row is.
  static constexpr double kVisibleThreshold = 0.95;

  explicit ScrollVisibilityTracker(QObject* parent = nullptr);

  // Keeps `visibleIds` in step with `view` (scrolling, resizing, rows coming and going); the
  // ids are read from `idRole` of the view's model.
  void follow(QAbstractItemView* view, int idRole);
  // Recomputes the set now.
  void refresh();

  QSet<QUuid> visibleIds;
  std::optional<QUuid> lastScrolledToId;
  QDateTime lastScrollTime;  // invalid: never
  // A short tag telling trackers apart in logs.
  const QString instanceId;

 private:
  QPointer<QAbstractItemView> m_view;
  int m_idRole = 0;
};

// Scrolls `view` so that the item with `id` sits at `anchor` (a unit point: (0, 0) the item at
// the top left, (0.5, 0.5) centred, (1, 1) at the bottom right). False when the id is not listed.
bool scrollTo(QAbstractItemView* view, int idRole, const QUuid& id, const QPointF& anchor);

// Touchpads (and devices that report pixel deltas) scroll precisely; a mouse wheel does not.
bool hasPreciseWheelDeltas(const QWheelEvent& event);
