#pragma once

#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "Ui/Island/IslandDragSource.h"

class IslandViewHost;
class ShelfXButton;
class QMimeData;

// The island's content for a copied image. Before the island is pinned it shows the image (or the
// stack once the shelf holds two files); a click or a drop pins it and from then on it is the
// shelf: the newest shelf files as rotated cards, drops of files and pictures, dragging the whole
// shelf out, a click copying the shelf back to the clipboard, and the X button removing the top
// item.
class IslandImageShelf : public QWidget {
  Q_OBJECT
  Q_PROPERTY(double stackScale READ stackScale WRITE setStackScale)
 public:
  static constexpr int kMaxVisibleInStack = 3;
  static constexpr double kStackOffset = 6;
  static constexpr double kStackRotation = 5;

  enum class Content { stack, placeholder, singleImage };

  struct Placement {
    double tiltDegrees = 0;
    double dx = 0;
    double dy = 0;
  };
  static Placement stackPlacement(int index, int count);

  IslandImageShelf(QImage image, double contentWidth, double contentHeight, IslandViewHost* host,
                   QWidget* parent = nullptr);

  Content content() const;
  // The picture of the single-image look: the first of the shelf's images, else the copied one.
  QImage displayedImage() const;
  bool showsXButton() const;
  bool isDropTargeted() const { return m_dropTargeted; }
  double stackScale() const { return m_stackScale; }
  void setStackScale(double scale);
  ShelfXButton* xButton() const { return m_xButton; }

  void handleShelfTap();
  void activateShelfMode();
  void copyShelfItemsToClipboard();
  void handleDrop(const QMimeData* mime);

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
  // Puts the image on an empty shelf's images and its "clipboard_image_" file on the files.
  void seedWithImage(const QString& tag);
  void refreshOverlays();
  QRectF contentRect() const;

  QImage m_image;
  double m_contentWidth;
  double m_contentHeight;
  QPointer<IslandViewHost> m_host;
  bool m_dropTargeted = false;
  double m_stackScale = 1.0;
  int m_previousItemCount = 0;
  bool m_appeared = false;
  bool m_activating = false;
  ShelfXButton* m_xButton;
  IslandDragSource m_drag{this};
};
