// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/StatusBar/HotEdgeGeometry.h"

#include <QtMath>
#include <algorithm>

#include "Ui/Kit/ScreenGeometry.h"

namespace HotEdgeGeometry {

namespace {

double minX(const QRectF& r) { return r.x(); }
double maxX(const QRectF& r) { return r.x() + r.width(); }
double minY(const QRectF& r) { return r.y(); }
double maxY(const QRectF& r) { return r.y() + r.height(); }
double midX(const QRectF& r) { return r.x() + r.width() / 2; }

}  // namespace

QString normalizedDockPosition(const std::optional<QString>& position) {
  return position ? position->toLower() : QStringLiteral("right");
}

std::optional<DockEdge> dockEdge(const std::optional<QString>& position) {
  const QString value = normalizedDockPosition(position);
  if (value == QLatin1String("left")) return DockEdge::left;
  if (value == QLatin1String("right")) return DockEdge::right;
  if (value == QLatin1String("top")) return DockEdge::top;
  if (value == QLatin1String("bottom")) return DockEdge::bottom;
  return std::nullopt;
}

double revealDistance(std::optional<double> setting) {
  if (!setting || !(*setting > 0)) return 14;
  return std::clamp(*setting, 1.0, 50.0);
}

bool inRevealBand(DockEdge edge, const QRectF& f, const QPointF& p, double e) {
  const bool alongY = p.y() >= minY(f) && p.y() <= maxY(f);
  const bool alongX = p.x() >= minX(f) && p.x() <= maxX(f);
  switch (edge) {
    case DockEdge::left:
      return p.x() <= minX(f) + e && alongY;
    case DockEdge::right:
      return p.x() >= maxX(f) - e && alongY;
    case DockEdge::top:
      return p.y() >= maxY(f) - e && alongX;
    case DockEdge::bottom:
      return p.y() <= minY(f) + e && alongX;
  }
  return false;
}

bool inExitBand(DockEdge edge, const ScreenProvider::Screen& screen, const QPointF& p, double e) {
  switch (edge) {
    case DockEdge::left:
      return p.x() <= minX(screen.frame) + e;
    case DockEdge::right:
      return p.x() >= maxX(screen.frame) - e;
    case DockEdge::top:
      return p.y() >= maxY(screen.visibleFrame) - e;
    case DockEdge::bottom:
      return p.y() <= minY(screen.visibleFrame) + e;
  }
  return false;
}

QRectF exitZone(const QRectF& w) { return w.adjusted(-10, -10, 10, 10); }

bool inExitSpan(DockEdge edge, const QRectF& zone, const QPointF& p) {
  if (edge == DockEdge::top || edge == DockEdge::bottom)
    return p.x() >= minX(zone) && p.x() <= maxX(zone);
  return p.y() >= minY(zone) && p.y() <= maxY(zone);
}

bool inCornerSquare(Corner corner, const QRectF& f, const QPointF& p, double side) {
  const bool left = corner == Corner::topLeft || corner == Corner::bottomLeft;
  const bool top = corner == Corner::topLeft || corner == Corner::topRight;
  const bool inX = left ? p.x() <= minX(f) + side : p.x() >= maxX(f) - side;
  const bool inY = top ? p.y() >= maxY(f) - side : p.y() <= minY(f) + side;
  return inX && inY;
}

std::optional<ScreenProvider::Screen> screenForPoint(const QList<ScreenProvider::Screen>& screens,
                                                     const QPointF& p) {
  if (screens.isEmpty()) return std::nullopt;
  for (const ScreenProvider::Screen& screen : screens)
    if (ScreenGeometry::containsInclusive(screen.frame, p)) return screen;
  const auto distance = [&p](const QRectF& f) {
    const double dx = std::max({minX(f) - p.x(), p.x() - maxX(f), 0.0});
    const double dy = std::max({minY(f) - p.y(), p.y() - maxY(f), 0.0});
    return std::hypot(dx, dy);
  };
  qsizetype best = 0;
  double bestDistance = distance(screens.first().frame);
  for (qsizetype i = 1; i < screens.size(); ++i) {
    const double d = distance(screens[i].frame);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return screens[best];
}

double indicatorFraction(std::optional<double> setting) {
  if (!setting) return 0.5;
  if (!(*setting > 0)) return 0;  // also NaN
  return std::min(*setting, 1.0);
}

QRectF indicatorEdgeFrame(DockEdge edge, const ScreenProvider::Screen& screen, double p) {
  const QRectF& f = screen.frame;
  const QRectF& v = screen.visibleFrame;
  const double alongSide = minY(v) + p * (v.height() - kIndicatorLength);
  switch (edge) {
    case DockEdge::left:
      return QRectF(minX(f), alongSide, kIndicatorThickness, kIndicatorLength);
    case DockEdge::right:
      return QRectF(maxX(f) - kIndicatorThickness, alongSide, kIndicatorThickness,
                    kIndicatorLength);
    case DockEdge::top:
      return QRectF(midX(f) - kIndicatorLength / 2, maxY(f) - kIndicatorThickness,
                    kIndicatorLength, kIndicatorThickness);
    case DockEdge::bottom:
      return QRectF(midX(f) - kIndicatorLength / 2, minY(f), kIndicatorLength,
                    kIndicatorThickness);
  }
  return QRectF();
}

QRectF indicatorWindowFrame(DockEdge edge, const QRectF& w, double p) {
  const double alongSide = minY(w) + p * (w.height() - kIndicatorLength);
  const double outside = kIndicatorWindowGap + kIndicatorThickness;
  switch (edge) {
    case DockEdge::right:
      return QRectF(minX(w) - outside, alongSide, kIndicatorThickness, kIndicatorLength);
    case DockEdge::left:
      return QRectF(maxX(w) + kIndicatorWindowGap, alongSide, kIndicatorThickness,
                    kIndicatorLength);
    case DockEdge::top:
      return QRectF(midX(w) - kIndicatorLength / 2, minY(w) - outside, kIndicatorLength,
                    kIndicatorThickness);
    case DockEdge::bottom:
      return QRectF(midX(w) - kIndicatorLength / 2, maxY(w) + kIndicatorWindowGap,
                    kIndicatorLength, kIndicatorThickness);
  }
  return QRectF();
}

QRectF indicatorHitArea(const QRectF& pill, DockEdge edge,
                        const std::optional<QRectF>& window) {
  const double m = kIndicatorMargin;
  QRectF area = pill.adjusted(-m, -m, m, m);
  if (!window) return area;
  // The side of the area that faces the window stops at the window's edge.
  double left = minX(area), right = maxX(area), bottom = minY(area), top = maxY(area);
  switch (edge) {
    case DockEdge::right:  // the pill is left of the window
      right = std::min(right, minX(*window));
      break;
    case DockEdge::left:
      left = std::max(left, maxX(*window));
      break;
    case DockEdge::top:  // the pill is below the window
      top = std::min(top, minY(*window));
      break;
    case DockEdge::bottom:
      bottom = std::max(bottom, maxY(*window));
      break;
  }
  return QRectF(left, bottom, std::max(0.0, right - left), std::max(0.0, top - bottom));
}

}  // namespace HotEdgeGeometry
