#include "Ui/Island/IslandDropZoneOverlay.h"

#include <QDragEnterEvent>
#include <QMimeData>

#include "Ui/Island/IslandDrops.h"
#include "Ui/Island/IslandViewHost.h"

IslandDropZoneOverlay::IslandDropZoneOverlay(IslandViewHost* host, QWidget* parent)
    : QWidget(parent), m_host(host) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAcceptDrops(true);
  setAccessibleName(tr("Drop files on the island"));
}

void IslandDropZoneOverlay::setTargeted(bool targeted) {
  if (targeted == m_targeted) return;
  m_targeted = targeted;
  if (onTargetedChanged) onTargetedChanged(targeted);
}

void IslandDropZoneOverlay::dragEnterEvent(QDragEnterEvent* event) {
  if (IslandDrops::isOwnDrag(event, this)) return;  // our own drag
  event->acceptProposedAction();
  setTargeted(true);
}

void IslandDropZoneOverlay::dragLeaveEvent(QDragLeaveEvent* event) {
  QWidget::dragLeaveEvent(event);
  setTargeted(false);
}

void IslandDropZoneOverlay::dropEvent(QDropEvent* event) {
  setTargeted(false);
  if (IslandDrops::isOwnDrag(event, this)) return;
  if (onDrop) onDrop(event->mimeData());
  event->acceptProposedAction();
}
