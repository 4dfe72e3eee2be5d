// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

// An image scaled to fit its widget with its aspect ratio kept, clipped to rounded corners. An
// image with no width or height draws nothing.
class PreviewImageView : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewImageView(QWidget* parent = nullptr);

  void setImage(const QImage& image);
  const QImage& image() const { return m_image; }
  void setCornerRadius(qreal radius);

  // The rectangle the image takes inside `bounds`; empty for an image without area.
  static QRectF fittedRect(const QSizeF& imageSize, const QRectF& bounds);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage m_image;
  qreal m_radius = 0;
};
