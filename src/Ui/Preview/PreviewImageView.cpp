// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Preview/PreviewImageView.h"

#include <QPainter>
#include <QPainterPath>

// Holds one image and paints it as large as the widget allows without distorting it. The setters
// store a value and ask for a repaint, and paintEvent works out the place afresh through
// fittedRect, so a resize needs no stored state.
PreviewImageView::PreviewImageView(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PreviewImageView::setImage(const QImage& image) {
  m_image = image;
  updateGeometry();
  update();
}

void PreviewImageView::setCornerRadius(qreal radius) {
  m_radius = radius;
  update();
}

QRectF PreviewImageView::fittedRect(const QSizeF& imageSize, const QRectF& bounds) {
  if (imageSize.width() <= 0 || imageSize.height() <= 0 || bounds.width() <= 0 ||
      bounds.height() <= 0)
    return {};
  // The smaller ratio wins, so both sides fit: 400 by 200 in a 200 by 200 area gives scale 0.5 and
  // a rectangle of 200 by 100, placed 50 down.
  const qreal scale =
      std::min(bounds.width() / imageSize.width(), bounds.height() / imageSize.height());
  const QSizeF size = imageSize * scale;
  return QRectF(bounds.center().x() - size.width() / 2, bounds.center().y() - size.height() / 2,
                size.width(), size.height());
}

QSize PreviewImageView::sizeHint() const {
  if (m_image.isNull()) return {100, 100};
  return m_image.deviceIndependentSize().toSize().boundedTo(QSize(600, 500));
}

void PreviewImageView::paintEvent(QPaintEvent*) {
  const QRectF target = fittedRect(m_image.deviceIndependentSize(), QRectF(rect()));
  // Without an area to paint, no painter is opened.
  if (target.isEmpty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::Antialiasing);
  if (m_radius > 0) {
    QPainterPath clip;
    clip.addRoundedRect(target, m_radius, m_radius);
    painter.setClipPath(clip);
  }
  painter.drawImage(target, m_image);
}
