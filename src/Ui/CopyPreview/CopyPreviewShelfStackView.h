// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include "Ui/CopyPreview/CopyPreviewDragSource.h"

class FileShelf;
class CopyPreviewViewHost;
class QMimeData;
class ShelfXButton;

// What the copy preview's file and image shelves have in common: the host they answer to, the red X
// button that removes the top shelf item, presses that drag the shelf out or tap it, taking
// drops, and the short bump of the stack when the shelf grows past the cards it shows.
class CopyPreviewShelfStackView : public QWidget {
  Q_OBJECT
  Q_PROPERTY(double stackScale READ stackScale WRITE setStackScale)
 public:
  static constexpr int kMaxVisibleInStack = 3;
  static constexpr double kStackOffset = 6.0;
  static constexpr double kStackRotation = 5.0;

  // Where a card of the stack lies, relative to the stack's centre.
  struct Placement {
    double tiltDegrees = 0;
    double dx = 0;
    double dy = 0;
  };

  double stackScale() const { return m_stackScale; }
  void setStackScale(double scale);
  ShelfXButton* xButton() const { return m_xButton; }

  // Whether the file's name ends in a picture format's extension.
  static bool hasImageExtension(const QUrl& url);

  // A drop on the view: pins a peek and adds what was dropped to the shelf.
  virtual void handleDrop(const QMimeData* mime) = 0;

  QSize sizeHint() const override;

 protected:
  // `logTag` names the view in the lines it prints ("FILE", "IMAGE").
  CopyPreviewShelfStackView(double contentWidth, double contentHeight, CopyPreviewViewHost* host,
                       QString logTag, QWidget* parent);

  FileShelf* shelf() const;
  // Follows the host's and the shelf's announcements; the subclass calls it once it is built.
  void connectHost();
  virtual void handlePreviewStateChanged() = 0;
  virtual void refreshOverlays() = 0;
  // The shelf's files changed: the stack bumps when it grows past its visible cards.
  void handleShelfCountChanged();
  // Once, when first shown: the shelf's file count to compare later changes with. False when
  // the view was shown before or has no shelf.
  bool noteFirstShow();
  static void say(const QString& line);

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

  double m_contentWidth;
  double m_contentHeight;
  QPointer<CopyPreviewViewHost> m_host;
  bool m_dropTargeted = false;
  ShelfXButton* m_xButton;
  CopyPreviewDragSource m_drag{this};

 private:
  QString m_logTag;
  double m_stackScale = 1.0;
  int m_previousItemCount = 0;
  bool m_appeared = false;
};
