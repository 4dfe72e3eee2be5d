// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QUrl>

#include "Ui/CopyPreview/CopyPreviewShelfStackView.h"

// The copy preview's file preview and file shelf: the copied files as a small fanned stack of cards,
// which can be dragged out (all of them), tapped or dropped onto. A tap or a drop pins the copy preview
// and makes it the shelf; the pinned shelf draws a dashed drop frame, a count badge and the red X
// button that removes its top file.
class CopyPreviewFileShelfView : public CopyPreviewShelfStackView {
  Q_OBJECT
 public:
  // Where card `index` of `count` visible cards lies (the last is on top).
  static Placement stackPlacement(int index, int count);
  // The newest files drawn as cards, oldest first.
  static QList<QUrl> visibleFiles(const QList<QUrl>& displayed);

  CopyPreviewFileShelfView(QList<QUrl> fileURLs, double contentWidth, double contentHeight,
                      CopyPreviewViewHost* host, QWidget* parent = nullptr);

  // The shelf's files when it has any, else the preview's.
  QList<QUrl> displayedFiles() const;
  bool isHighlighted() const;
  bool showsXButton() const;
  bool showsDropFrame() const;

  void activateShelfMode();
  void handleShelfTap();
  void copyShelfItemsToClipboard();
  void handleDrop(const QMimeData* mime) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void handlePreviewStateChanged() override;
  void refreshOverlays() override;

 private:
  void seedShelfWithPreviewFiles();
  QRectF stackRect() const;
  // The card of a file: an image file's picture once decoded (off the GUI thread), else its
  // icon.
  QImage cardFace(const QUrl& url, int side);

  QList<QUrl> m_fileURLs;
  QHash<QString, QImage> m_faces;  // by URL and side: the picture or the icon drawn
  QSet<QString> m_decodingFaces;
};
