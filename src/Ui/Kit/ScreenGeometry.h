// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QRectF>
#include <optional>

#include "Ui/Kit/ScreenProvider.h"

// The geometry kernel's shared pieces: the one flip between the Parts' coordinates (y up,
// origin at the bottom-left of the primary screen) and Qt's (y down, origin at its top-left),
// inclusive containment as the Parts use it, and the screen a point or frame belongs to.
namespace ScreenGeometry {

// A rectangle in the Parts' coordinates as Qt's, and back. `primaryHeight` is the height of the
// primary screen.
QRectF toQt(const QRectF& rect, double primaryHeight);
QRectF fromQt(const QRectF& rect, double primaryHeight);
QPointF toQt(const QPointF& point, double primaryHeight);
QPointF fromQt(const QPointF& point, double primaryHeight);

// Whether `point` lies in `rect`, edges included.
bool containsInclusive(const QRectF& rect, const QPointF& point);
// The screen whose frame holds `point` (edges included), else none.
std::optional<ScreenProvider::Screen> screenContaining(const ScreenProvider& screens,
                                                       const QPointF& point);
// The screen that overlaps `frame` most, else the primary screen (none without screens).
std::optional<ScreenProvider::Screen> screenFor(const ScreenProvider& screens,
                                                const QRectF& frame);

}  // namespace ScreenGeometry
