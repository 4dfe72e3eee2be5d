// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainterPath>
#include <QRectF>

// The copy preview's outline: flared top corners of radius `topCornerRadius` that blend into the
// screen's top edge, and rounded bottom corners of radius `bottomCornerRadius`. The body is
// inset by the top radius on both sides; only the top edge spans the whole rectangle.
struct CopyPreviewShape {
  double topCornerRadius = 6;
  double bottomCornerRadius = 14;

  // For `rect` in widget coordinates (y down).
  QPainterPath path(const QRectF& rect) const;
};
