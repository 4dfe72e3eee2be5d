// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/RowMoveAnimation.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <algorithm>

#include "Base/Clock.h"

RowMoveAnimation::RowMoveAnimation(QAbstractItemView* view, int idRole)
    : QWidget(view->viewport()), m_view(view), m_idRole(idRole) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(view->viewport()->rect());
  view->viewport()->installEventFilter(this);
  hide();
}

double RowMoveAnimation::easeInOut(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

void RowMoveAnimation::start(const QUuid& itemId, const QRect& from) {
  stop();
  if (!m_view || itemId.isNull() || !from.isValid()) return;
  m_itemId = itemId;
  m_from = from;
  m_startMs = Clock::shared().monotonicMs();
  setGeometry(m_view->viewport()->rect());
  show();
  raise();
  update();
  scheduleFrame();
}

void RowMoveAnimation::stop() {
  ++m_generation;
  if (m_itemId.isNull()) return;
  m_itemId = QUuid();
  hide();
  if (m_view) m_view->viewport()->update();
  emit finished();
}

double RowMoveAnimation::progress() const {
  if (!isRunning()) return 1;
  const double elapsed = double(Clock::shared().monotonicMs() - m_startMs);
  return easeInOut(elapsed / kDurationMs);
}

QModelIndex RowMoveAnimation::currentIndex() const {
  if (!m_view || !m_view->model() || m_itemId.isNull()) return {};
  QAbstractItemModel* model = m_view->model();
  const QModelIndexList found =
      model->match(model->index(0, 0), m_idRole, m_itemId, 1, Qt::MatchExactly);
  return found.isEmpty() ? QModelIndex() : found.first();
}

QRect RowMoveAnimation::currentRect() const {
  const QModelIndex index = currentIndex();
  if (!index.isValid()) return {};
  const QRect to = m_view->visualRect(index);
  const double remaining = 1 - progress();
  const QPoint offset = (m_from.topLeft() - to.topLeft()) * remaining;
  return to.translated(offset);
}

void RowMoveAnimation::scheduleFrame() {
  const quint64 generation = m_generation;
  Clock::shared().callAfter(kFrameMs, this, [this, generation] {
    if (generation != m_generation || !isRunning()) return;
    if (Clock::shared().monotonicMs() - m_startMs >= kDurationMs || !currentIndex().isValid()) {
      stop();
      return;
    }
    update();
    scheduleFrame();
  });
}

bool RowMoveAnimation::eventFilter(QObject* watched, QEvent* event) {
  // The event's type first: a view being destroyed still sends its viewport other events.
  if (event->type() == QEvent::Resize && m_view && watched == m_view->viewport())
    setGeometry(m_view->viewport()->rect());
  return QWidget::eventFilter(watched, event);
}

void RowMoveAnimation::paintEvent(QPaintEvent*) {
  const QModelIndex index = currentIndex();
  if (!index.isValid() || !m_view->itemDelegate()) return;
  QPainter painter(this);
  // A gap where the row now lies, then the row on its way there, covering the rows it passes.
  const QRect to = m_view->visualRect(index);
  QWidget* viewport = m_view->viewport();
  const QBrush background = viewport->palette().brush(viewport->backgroundRole());
  painter.fillRect(to, background);
  QStyleOptionViewItem option;
  option.initFrom(m_view);
  option.state &= ~QStyle::State_MouseOver;
  option.font = m_view->font();
  option.rect = currentRect();
  painter.fillRect(option.rect, background);
  option.decorationSize = m_view->iconSize();
  option.features = QStyleOptionViewItem::HasDisplay;
  option.showDecorationSelected = true;
  if (m_view->selectionModel() && m_view->selectionModel()->isSelected(index))
    option.state |= QStyle::State_Selected;
  m_view->itemDelegate()->paint(&painter, option, index);
}
