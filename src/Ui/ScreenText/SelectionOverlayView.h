// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>

// One screen's overlay of a screen text capture: the screen's picture, dimmed, under a crosshair;
// a drag draws the selection (lighter, with a white border) over a darker screen. Escape
// cancels; the release reports the selection in Qt's global coordinates.
class SelectionOverlayView : public QWidget {
  Q_OBJECT
 public:
  SelectionOverlayView(const QRect& screenFrame, const QImage& picture,
                       std::function<void(QRect)> onComplete, std::function<void()> onCancel);

  // The selection from the two points: the smaller corner and the distances, in view points.
  static QRect selectionRect(const QPoint& start, const QPoint& current);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRect m_screenFrame;
  QImage m_picture;
  std::function<void(QRect)> m_onComplete;
  std::function<void()> m_onCancel;
  std::optional<QPoint> m_startPoint;
  std::optional<QPoint> m_currentPoint;
};
