#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class IslandViewHost;
class QMimeData;

// The clear drop zone of the whole island, for files and pictures from other programs. It is the
// container of the island's content: drops the content views do not take themselves (the text
// preview, the margins) land here. While a drag is over it the island shows its drop highlight
// (the controller's isGlobalDropTargeted follows), and a drop goes to the island's drop handler.
// Drags that start in the island's own window are refused.
class IslandDropZoneOverlay : public QWidget {
  Q_OBJECT
 public:
  IslandDropZoneOverlay(IslandViewHost* host, QWidget* parent = nullptr);

  // The drop handler (handleShelfDrop); the drop is reported as accepted whatever it held.
  std::function<void(const QMimeData* mime)> onDrop;
  // Whether a drag is over the overlay (the controller stores it as isGlobalDropTargeted).
  std::function<void(bool targeted)> onTargetedChanged;
  bool isDropTargeted() const { return m_targeted; }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void setTargeted(bool targeted);
  QPointer<IslandViewHost> m_host;
  bool m_targeted = false;
};
