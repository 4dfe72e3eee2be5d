// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/CopyPreviewShape.h"

// Traces the outline from the top left corner down, across and back up, each corner a quadratic
// curve controlled by its sharp corner point. In a rect 100 wide, the default radii put the sides
// at 6 and 94 and the flat bottom from 20 to 80.
QPainterPath CopyPreviewShape::path(const QRectF& rect) const {
  const double minX = rect.left(), maxX = rect.right();
  const double minY = rect.top(), maxY = rect.bottom();
  const double t = topCornerRadius, b = bottomCornerRadius;
  QPainterPath p;
  p.moveTo(minX, minY);
  p.quadTo(minX + t, minY, minX + t, minY + t);
  p.lineTo(minX + t, maxY - b);
  p.quadTo(minX + t, maxY, minX + t + b, maxY);
  p.lineTo(maxX - t - b, maxY);
  p.quadTo(maxX - t, maxY, maxX - t, maxY - b);
  p.lineTo(maxX - t, minY + t);
  p.quadTo(maxX - t, minY, maxX, minY);
  p.lineTo(minX, minY);
  p.setFillRule(Qt::WindingFill);
  return p;
}
