// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListView>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <functional>
#include <optional>

#include "Ui/Collection/GridSelection.h"

class ContainerDragCoordinator;
class QKeyEvent;
class QVariantAnimation;

// The scrolling surface the collection window's three grids share: a list view over painted
// cells, either square cards in as many columns as the width holds or one column of rows. The
// view's own key handling, selection and focus rectangle are off: the grid that owns it handles
// the window's keys and keeps the selection in a GridSelection. It reports clicks, double
// clicks, context-menu requests and drag starts by row, tracks scrolling (on until 0.25 s after
// the last scroll step) and scrolls a row to the centre, animated for 0.2 s unless a key
// repeats.
class CollectionGridList : public QListView {
  Q_OBJECT
 public:
  static constexpr int kScrollSettleMs = 150;
  static constexpr int kScrollEndDelayMs = 250;
  static constexpr int kScrollAnimationMs = 200;

  CollectionGridList(int idRole, QWidget* parent = nullptr);

  // Cards of `cardWidth` with `spacing` between them and around them, or a list of rows with
  // `rowSpacing` between them (and `uniformRows` when every row has the height of the first).
  void setCardLayout(double cardWidth, double spacing);
  void setRowLayout(int rowSpacing, bool uniformRows);
  double cardWidth() const { return m_cardWidth; }
  double cardSpacing() const { return m_spacing; }
  // The width the columns are counted in (800 until the view was laid out), and the count.
  double gridWidth() const { return m_gridWidth; }
  int columnCount() const;

  QModelIndex indexOfId(const QUuid& id) const;
  QUuid idAt(const QModelIndex& index) const;
  // Scrolls the row of `id` to the centre; without animation when `immediately`.
  void scrollToCentre(const QUuid& id, bool immediately);

  bool interactionScrollActive() const { return m_interactionScroll; }
  // Scrolling as wheel and scroll bar report it (also for tests).
  void noteScrollStep();

  std::function<void(const QModelIndex&, Qt::KeyboardModifiers)> onClick;
  // A click on a control drawn in a cell (a card's title-bar button): true when it was one,
  // and the cell's own click does not follow.
  std::function<bool(const QModelIndex&, const QPoint& position)> onCellControl;
  std::function<void(const QModelIndex&)> onDoubleClick;
  std::function<void(const QModelIndex&, const QPoint& globalPos)> onContextMenu;
  // Without a container coordinator: a press that moved far enough (the row pressed).
  std::function<void(const QModelIndex&)> onStartDrag;
  // With one, it gets the pans of the primary button instead: began once the press has moved
  // far enough, then every move, then the release.
  void setContainerDrag(ContainerDragCoordinator* coordinator);
  // A line at the edge of `row` where a reordered row would go (before it, or after it when
  // `after`); none: no line.
  void setDropIndicator(std::optional<int> row, bool after);
  std::function<void(bool active)> onScrollingChanged;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void applyGrid();
  void setInteractionScroll(bool active);

  int m_idRole;
  bool m_cards = true;
  double m_cardWidth = 200;
  double m_spacing = 16;
  double m_gridWidth = 800;
  bool m_measured = false;
  QPersistentModelIndex m_pressed;
  QPoint m_pressPos;
  bool m_dragStarted = false;
  bool m_panning = false;
  QPointer<ContainerDragCoordinator> m_containerDrag;
  std::optional<int> m_dropRow;
  bool m_dropAfter = false;
  bool m_interactionScroll = false;
  QTimer m_settle;
  QTimer m_scrollEnd;
  QPointer<QVariantAnimation> m_animation;
};
