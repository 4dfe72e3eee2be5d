#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

#include "Ui/Island/IslandDragSource.h"

class IslandViewHost;
class ShelfXButton;

// The island's file preview and file shelf: the copied files as a small fanned stack of cards,
// which can be dragged out (all of them), tapped or dropped onto. A tap or a drop pins the island
// and makes it the shelf; the pinned shelf draws a dashed drop frame, a count badge and the red X
// button that removes its top file.
class IslandFileShelfView : public QWidget {
  Q_OBJECT
  Q_PROPERTY(double stackScale READ stackScale WRITE setStackScale)
 public:
  static constexpr int kMaxVisibleInStack = 3;
  static constexpr double kStackOffset = 6.0;
  static constexpr double kStackRotation = 5.0;

  struct Placement {
    double tiltDegrees = 0;
    double dx = 0;
    double dy = 0;
  };
  // Where card `index` of `count` visible cards lies (the last is on top).
  static Placement stackPlacement(int index, int count);
  // The newest files drawn as cards, oldest first.
  static QList<QUrl> visibleFiles(const QList<QUrl>& displayed);

  IslandFileShelfView(QList<QUrl> fileURLs, double contentWidth, double contentHeight,
                      IslandViewHost* host, QWidget* parent = nullptr);

  // The shelf's files when it has any, else the preview's.
  QList<QUrl> displayedFiles() const;
  bool isHighlighted() const;
  bool showsXButton() const;
  bool showsDropFrame() const;
  bool isDropTargeted() const { return m_dropTargeted; }
  double stackScale() const { return m_stackScale; }
  void setStackScale(double scale);
  ShelfXButton* xButton() const { return m_xButton; }

  void activateShelfMode();
  void handleShelfTap();
  void copyShelfItemsToClipboard();
  // The drop action; always accepts.
  bool handleDrop(const class QMimeData* mime);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void handleNotchStateChanged();
  void handleShelfCountChanged();
  void seedShelfWithPreviewFiles();
  void refreshOverlays();
  QRectF stackRect() const;

  QList<QUrl> m_fileURLs;
  double m_contentWidth;
  double m_contentHeight;
  QPointer<IslandViewHost> m_host;
  bool m_dropTargeted = false;
  double m_stackScale = 1.0;
  int m_previousItemCount = 0;
  bool m_appeared = false;
  ShelfXButton* m_xButton;
  IslandDragSource m_drag{this};
};
