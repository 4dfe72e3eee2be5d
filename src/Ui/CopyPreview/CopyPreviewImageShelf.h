// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QUuid>
#include <functional>

#include "Ui/CopyPreview/CopyPreviewShelfStackView.h"

// The copy preview's content for a copied image. Before the copy preview is pinned it shows the image (or the
// stack once the shelf holds two files); a click or a drop pins it (the picture stays the
// clipboard's as it was copied) and from then on it is the shelf: the newest shelf files as rotated cards, drops of files and pictures, dragging the whole
// shelf out, a click copying the shelf back to the clipboard, and the X button removing the top
// item.
class CopyPreviewImageShelf : public CopyPreviewShelfStackView {
  Q_OBJECT
 public:
  enum class Content { stack, placeholder, singleImage };

  static Placement stackPlacement(int index, int count);

  CopyPreviewImageShelf(QImage image, double contentWidth, double contentHeight, CopyPreviewViewHost* host,
                   QWidget* parent = nullptr);

  Content content() const;
  // The picture of the single-image look: the first of the shelf's images, else the copied one
  // (the card's picture; null while it is being decoded).
  QImage displayedImage() const;
  // The card's picture, when it comes after the card was made.
  void setPicture(QImage picture);
  // Where the whole copied picture comes from when the shelf takes it (a pin, a drag); without
  // it, the picture given is the whole one.
  void setFullImage(std::function<QImage()> full) { m_fullImage = std::move(full); }
  // The history item the picture is of: the shelf's file of it goes with the item's erase.
  void setPictureItem(const QUuid& item) { m_pictureItem = item; }
  QImage fullImage() const;
  bool showsXButton() const;

  void handleShelfTap();
  void activateShelfMode();
  void copyShelfItemsToClipboard();
  void handleDrop(const QMimeData* mime) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void handlePreviewStateChanged() override;
  void refreshOverlays() override;

 private:
  // Puts the image on an empty shelf's images and its "clipboard_image_" file on the files.
  void seedWithImage(const QString& tag);
  QRectF contentRect() const;

  QImage m_image;
  std::function<QImage()> m_fullImage;
  QUuid m_pictureItem;
  // The single image as last painted, scaled to the card once (keyed by the source's cache key
  // and the target size).
  mutable QImage m_scaled;
  mutable qint64 m_scaledKey = 0;
  mutable QSize m_scaledSize;
  bool m_activating = false;
};
