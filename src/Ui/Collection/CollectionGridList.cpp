// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Collection/CollectionGridList.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVariantAnimation>

#include "Ui/HistoryList/ContainerDragCoordinator.h"

// Shows a model's items as a wrapping grid of square cards or as a single column of rows, and
// leaves what happens on input to its owner. setCardLayout() and setRowLayout() store the measures
// and applyGrid() turns them into Qt's list settings. A press records the item, a move past the
// drag distance becomes a pan or a drag, and a release without either becomes a click, all
// reported through callbacks or the container drag coordinator. Two timers chained after each
// scroll step tell the owner when scrolling begins and ends.
CollectionGridList::CollectionGridList(int idRole, QWidget* parent)
    : QListView(parent), m_idRole(idRole) {
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  // scrollToCentre() does its sums in pixels, so the scroll bar has to count pixels and not items.
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setLayoutMode(QListView::Batched);
  // A long list is laid out 2000 items at a time, with events handled between the batches.
  setBatchSize(2000);
  setResizeMode(QListView::Adjust);
  setMovement(QListView::Static);
  setDragEnabled(false);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  m_settle.setSingleShot(true);
  m_settle.setInterval(kScrollSettleMs);
  m_scrollEnd.setSingleShot(true);
  m_scrollEnd.setInterval(kScrollEndDelayMs);
  // A new scroll within the end delay keeps the state on without a break.
  connect(&m_settle, &QTimer::timeout, this, [this] { m_scrollEnd.start(); });
  // The state therefore goes off only after the settle time plus the end delay have passed without
  // a scroll step.
  connect(&m_scrollEnd, &QTimer::timeout, this, [this] { setInteractionScroll(false); });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    // Steps made by the animation of scrollToCentre() are not taken for the user's scrolling.
    if (!m_animation) noteScrollStep();
  });
  applyGrid();
}

void CollectionGridList::noteScrollStep() {
  // Both timers are dealt with: a pending end is called off and the settle time starts afresh.
  m_scrollEnd.stop();
  setInteractionScroll(true);
  m_settle.start();
}

void CollectionGridList::setInteractionScroll(bool active) {
  // Lets the callback run on changes only, not on every scroll step.
  if (m_interactionScroll == active) return;
  m_interactionScroll = active;
  if (onScrollingChanged) onScrollingChanged(active);
  viewport()->update();
}

void CollectionGridList::setCardLayout(double cardWidth, double spacing) {
  m_cards = true;
  // The lower bounds keep the cell size in applyGrid() positive whatever the caller passes.
  m_cardWidth = std::max(20.0, cardWidth);
  m_spacing = std::max(0.0, spacing);
  applyGrid();
}

void CollectionGridList::setRowLayout(int rowSpacing, bool uniformRows) {
  m_cards = false;
  m_spacing = rowSpacing;
  // Set again here because the card layout turns it on. Pass true only when the rows share one
  // height, since Qt then measures one and applies it to the rest.
  setUniformItemSizes(uniformRows);
  applyGrid();
}

void CollectionGridList::applyGrid() {
  if (m_cards) {
    // Each cell is the card and half the spacing on each side; half the spacing more around
    // the whole grid makes the spacing between cards and at the edges the same.
    const int half = int(m_spacing / 2);
    setViewportMargins(half, half, half, half);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setUniformItemSizes(true);
    // The cell size already contains the spacing, so Qt must not add its own.
    setSpacing(0);
    const int cell = int(m_cardWidth + m_spacing);
    setGridSize(QSize(cell, cell));
  } else {
    setViewportMargins(6, 4, 6, 4);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    // An empty size switches the grid off, so rows take their own heights again after a card
    // layout.
    setGridSize(QSize());
    setSpacing(int(m_spacing) / 2);
  }
  doItemsLayout();
}

int CollectionGridList::columnCount() const {
  if (!m_cards) return 1;
  // Works from the stored width, which follows a resize one turn of the event loop later.
  return GridSelection::columnCount(m_gridWidth, m_cardWidth, m_spacing);
}

void CollectionGridList::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  // The width the columns fill: the viewport and the margins around it.
  const double width = viewport()->width() + int(m_spacing / 2) * 2;
  // The measured flag makes the first resize count even if the width equals the field's initial
  // value.
  if (width > 0 && (width != m_gridWidth || !m_measured)) {
    m_measured = true;
    QPointer<CollectionGridList> self(this);
    QTimer::singleShot(0, this, [self, width] {
      if (self) self->m_gridWidth = width;
    });
  }
}

QModelIndex CollectionGridList::indexOfId(const QUuid& id) const {
  // A null id is refused, as it would otherwise match a row that has no id.
  if (!model() || id.isNull()) return {};
  const int rows = model()->rowCount();
  for (int row = 0; row < rows; ++row) {
    const QModelIndex index = model()->index(row, 0);
    if (index.data(m_idRole).toUuid() == id) return index;
  }
  return {};
}

QUuid CollectionGridList::idAt(const QModelIndex& index) const {
  return index.isValid() ? index.data(m_idRole).toUuid() : QUuid();
}

void CollectionGridList::scrollToCentre(const QUuid& id, bool immediately) {
  const QModelIndex index = indexOfId(id);
  if (!index.isValid()) return;
  QScrollBar* bar = verticalScrollBar();
  const QRect rect = visualRect(index);
  // visualRect() is relative to the viewport, so the bar's value is added: at 100, with the item's
  // centre at 500 and a height of 400, the target is 100 + 500 - 200 = 400. Items near either end
  // stop at the bar's limits.
  const int target = std::clamp(bar->value() + rect.center().y() - viewport()->height() / 2,
                                bar->minimum(), bar->maximum());
  // An earlier animation would go on writing to the bar and fight the new target.
  if (m_animation) m_animation->stop();
  if (immediately || target == bar->value()) {
    bar->setValue(target);
    return;
  }
  auto* animation = new QVariantAnimation(this);
  animation->setDuration(kScrollAnimationMs);
  animation->setEasingCurve(QEasingCurve::InOutQuad);
  animation->setStartValue(bar->value());
  animation->setEndValue(target);
  connect(animation, &QVariantAnimation::valueChanged, bar,
          [bar](const QVariant& value) { bar->setValue(value.toInt()); });
  // Stored before the start, so the scroll bar handler recognises the very first step as animated.
  m_animation = animation;
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// The grid's owner has the keys (through the window); nothing moves the view by itself.
void CollectionGridList::keyPressEvent(QKeyEvent* event) { event->ignore(); }

void CollectionGridList::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  // A pan that lost its release (the window lost the pointer) ends before the next one.
  if (m_panning && m_containerDrag)
    m_containerDrag->handleDrag(ContainerDragCoordinator::PanState::cancelled, viewport(), m_pressPos);
  m_panning = false;
  // Kept as a persistent index, so it follows its row if the model changes before the release.
  m_pressed = indexAt(event->position().toPoint());
  m_pressPos = event->position().toPoint();
  m_dragStarted = false;
  event->accept();
}

// With a coordinator set, moves go to it as a pan and onStartDrag is not used; null brings
// onStartDrag back.
void CollectionGridList::setContainerDrag(ContainerDragCoordinator* coordinator) {
  m_containerDrag = coordinator;
}

void CollectionGridList::setDropIndicator(std::optional<int> row, bool after) {
  if (m_dropRow == row && m_dropAfter == after) return;
  m_dropRow = row;
  m_dropAfter = after;
  viewport()->update();
}

void CollectionGridList::paintEvent(QPaintEvent* event) {
  QListView::paintEvent(event);
  // The row may be out of date after the model shrank, so it is checked at each paint.
  if (!m_dropRow || !model() || *m_dropRow < 0 || *m_dropRow >= model()->rowCount()) return;
  const QRect rect = visualRect(model()->index(*m_dropRow, 0));
  if (!rect.isValid()) return;
  QPainter painter(viewport());
  painter.setRenderHint(QPainter::Antialiasing);
  // For a row from 40 with a height of 30, bottom() is 69: the line goes at 70 after it, or at 39
  // before it.
  const int y = m_dropAfter ? rect.bottom() + 1 : rect.top() - 1;
  painter.setPen(QPen(palette().color(QPalette::Highlight), 2.5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPoint(rect.left() + 4, y), QPoint(rect.right() - 4, y));
}

void CollectionGridList::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || !m_pressed.isValid()) return;
  const QPoint at = event->position().toPoint();
  if (m_containerDrag) {
    using State = ContainerDragCoordinator::PanState;
    if (!m_panning) {
      // One pan per press.
      if (m_dragStarted) return;
      if ((at - m_pressPos).manhattanLength() < QApplication::startDragDistance()) return;
      m_panning = true;
      m_dragStarted = true;
      // The pan begins where the button went down, not where the threshold was crossed; the
      // current point follows at once as a change.
      m_containerDrag->handleDrag(State::began, viewport(), m_pressPos);
    }
    // Handling the change can run a whole drag loop, so the coordinator is guarded in case it is
    // gone afterwards.
    const QPointer<ContainerDragCoordinator> container(m_containerDrag);
    container->handleDrag(State::changed, viewport(), at);
    // A drag out runs the platform's drag loop to its end, which takes the release.
    if (container && container->hasTriggeredDragOut() &&
        !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
      // No release event will arrive to end this pan, so it is ended here. The started flag stays
      // set, which blocks a second pan.
      m_panning = false;
      container->handleDrag(State::ended, viewport(), at);
    }
    return;
  }
  if (m_dragStarted) return;
  if ((at - m_pressPos).manhattanLength() < QApplication::startDragDistance()) return;
  m_dragStarted = true;
  startDrag(Qt::CopyAction);
}

void CollectionGridList::mouseReleaseEvent(QMouseEvent* event) {
  if (m_panning) {
    // Cleared before the call, so that the pan is not ended twice if handling it leads back here.
    m_panning = false;
    if (m_containerDrag)
      m_containerDrag->handleDrag(ContainerDragCoordinator::PanState::ended, viewport(),
                                  event->position().toPoint());
  }
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && !m_dragStarted && index.isValid() && index == m_pressed) {
    // A control inside the cell gets the click first; if it takes it, the item's own click is not
    // reported.
    const bool control = onCellControl && onCellControl(index, event->position().toPoint());
    if (!control && onClick) onClick(index, event->modifiers());
  }
  // With no item recorded, later moves are ignored, and the release after a double click does not
  // count as another click.
  m_pressed = QPersistentModelIndex();
  event->accept();
}

void CollectionGridList::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && index.isValid() && onDoubleClick) onDoubleClick(index);
  event->accept();
}

void CollectionGridList::contextMenuEvent(QContextMenuEvent* event) {
  const QModelIndex index = indexAt(event->pos());
  if (index.isValid() && onContextMenu) onContextMenu(index, event->globalPos());
  event->accept();
}

void CollectionGridList::startDrag(Qt::DropActions) {
  // The item may have left the model since the press, which makes the index invalid. The actions
  // argument is not used.
  if (m_pressed.isValid() && onStartDrag) onStartDrag(m_pressed);
}
