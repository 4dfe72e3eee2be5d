// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/CopyPreviewDragSource.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>

#include "Ui/HistoryList/ItemDragCoordinator.h"
#include "Ui/HistoryList/ItemDragData.h"

bool CopyPreviewDragSource::press(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return false;
  m_pressPoint = event->position().toPoint();
  m_pressed = true;
  m_dragged = false;
  if (event->type() == QEvent::MouseButtonDblClick) ++m_clickGeneration;  // no single click
  return true;
}

bool CopyPreviewDragSource::move(QMouseEvent* event) {
  if (!m_pressed || m_dragged) return false;
  if ((event->position().toPoint() - m_pressPoint).manhattanLength() <
      QApplication::startDragDistance())
    return false;
  const ClipboardItemPtr item = itemAt ? itemAt(m_pressPoint) : nullptr;
  if (!item) return false;
  m_pressed = false;
  // Out through the history's gates, as every drag of an item.
  const std::optional<PasteboardOutlet::Pass> pass = ItemDragCoordinator::shared().dragPass({item});
  if (!pass) return true;
  m_dragged = true;
  ++m_clickGeneration;
  auto* drag = new QDrag(m_widget);
  drag->setMimeData(ItemDragData::mimeData(*pass, *item).release());
  if (onDragSession) onDragSession(true);
  // Copy only: a move would let a file manager move the user's own file away.
  drag->exec(Qt::CopyAction, Qt::CopyAction);
  if (onDragSession) onDragSession(false);
  return true;
}

bool CopyPreviewDragSource::release(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_pressed) return false;
  m_pressed = false;
  if (m_dragged) return true;
  const QPoint point = event->position().toPoint();
  const int generation = ++m_clickGeneration;
  QPointer<QWidget> widget = m_widget;
  // A single click waits out the double-click interval, so that a double click is no click.
  QTimer::singleShot(QGuiApplication::styleHints()->mouseDoubleClickInterval(), m_widget,
                     [this, widget, generation, point] {
                       if (!widget || generation != m_clickGeneration) return;
                       if (onClick) onClick(point);
                     });
  return true;
}
