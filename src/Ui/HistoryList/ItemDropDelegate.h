// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QUuid>
#include <optional>

class HistoryEditing;
class HistoryFeed;
class QAbstractItemView;
class QMimeData;
class RowMoveAnimation;
class QPoint;

// Reordering the history by dropping one row on another. The dragged row offers its item's id
// as plain text; a drop on a row moves that item to the row's place when both are in the same
// section (both pinned or both unpinned). While a drag hovers over the list the row under it is
// published as the drop target and the manager marks a drag as running.
//
// The two ids are looked up in the manager's history at the moment of the drop, so items that
// arrived or went during the drag do not shift the move; the drop is accepted only when it
// moved an item.
class ItemDropDelegate : public QObject {
  Q_OBJECT
 public:
  // The drag state ends this long after a move.
  static constexpr int kFinishDelayMs = 50;

  // `idRole`: the model role holding a row's item id; `editing` is the part of the history
  // `manager` that moves the items (null with it). No pointer is owned.
  ItemDropDelegate(QAbstractItemView* view, HistoryFeed* manager, HistoryEditing* editing,
                   int idRole);

  // A drag entered the row of `itemId`, or moved on to it.
  void dropEntered(const QUuid& itemId);
  // The drag left the rows.
  void dropExited();
  // Drops `data` on the row of `itemId`: true when it moved an item.
  bool performDrop(const QMimeData* data, const QUuid& itemId);

  // The slide of the row a drop moved.
  RowMoveAnimation* moveAnimation() const { return m_animation; }

  // The id a drop carries: plain text that is exactly an item id.
  static std::optional<QUuid> droppedId(const QMimeData* data);

 signals:
  // The row under a drag changed (none: the drag left).
  void dropTargetChanged(const std::optional<QUuid>& itemId);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::optional<QUuid> itemAt(const QPoint& position) const;
  void applyMove(int source, int destination, const QUuid& moved);
  void finishDrag();

  QPointer<QAbstractItemView> m_view;
  QPointer<HistoryFeed> m_manager;
  HistoryEditing* m_editing;
  int m_idRole;
  RowMoveAnimation* m_animation = nullptr;
};
