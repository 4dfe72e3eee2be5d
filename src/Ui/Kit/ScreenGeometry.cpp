// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/ScreenGeometry.h"

#include <algorithm>

namespace ScreenGeometry {

// Converts between y-up and y-down coordinates and finds the screen for a point or a frame. Each
// fromQt calls its toQt, so the flip has a single formula for rectangles and one for points. The
// screen lookups compare in the provider's own coordinates and do no flipping.
QRectF toQt(const QRectF& rect, double primaryHeight) {
  // The height is subtracted too, because the origin moves from the bottom-left to the top-left
  // corner. With a primary height of 1080, y 100 and height 200 give 780, and 780 gives 100 again.
  return QRectF(rect.x(), primaryHeight - rect.y() - rect.height(), rect.width(), rect.height());
}

QRectF fromQt(const QRectF& rect, double primaryHeight) {
  // The flip is its own inverse.
  return toQt(rect, primaryHeight);
}

QPointF toQt(const QPointF& point, double primaryHeight) {
  return QPointF(point.x(), primaryHeight - point.y());
}

QPointF fromQt(const QPointF& point, double primaryHeight) { return toQt(point, primaryHeight); }

bool containsInclusive(const QRectF& rect, const QPointF& point) {
  return point.x() >= rect.left() && point.x() <= rect.left() + rect.width() &&
         point.y() >= rect.top() && point.y() <= rect.top() + rect.height();
}

std::optional<ScreenProvider::Screen> screenContaining(const ScreenProvider& screens,
                                                       const QPointF& point) {
  // On an edge shared by two screens, the first in the provider's order wins.
  for (const ScreenProvider::Screen& screen : screens.screens())
    if (containsInclusive(screen.frame, point)) return screen;
  return std::nullopt;
}

std::optional<ScreenProvider::Screen> screenFor(const ScreenProvider& screens,
                                                const QRectF& frame) {
  const QList<ScreenProvider::Screen> all = screens.screens();
  if (all.isEmpty()) return std::nullopt;
  std::optional<ScreenProvider::Screen> best;
  double bestArea = 0;
  for (const ScreenProvider::Screen& screen : all) {
    const QRectF overlap = screen.frame.intersected(frame);
    const double area = overlap.width() * overlap.height();
    // Frames that don't overlap give an area of 0, which never passes this test, so `best` stays
    // empty and the first screen is returned.
    if (area > bestArea) {
      bestArea = area;
      best = screen;
    }
  }
  return best ? best : all.first();
}

}  // namespace ScreenGeometry
