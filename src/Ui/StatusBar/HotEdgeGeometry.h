// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

#include "Ui/Kit/ScreenProvider.h"

// The areas of hot edges, hot corners and the hot-edge indicator, in the geometry kernel's
// coordinates (y up, a rectangle's origin its bottom-left corner), every bound inclusive.
namespace HotEdgeGeometry {

enum class DockEdge { left, right, top, bottom };
enum class Corner { topLeft, topRight, bottomLeft, bottomRight };

// The stored dock position's edge, compared in lower case; none for "none", "popover" and
// anything else. An absent position reads as "right".
std::optional<DockEdge> dockEdge(const std::optional<QString>& position);
// The position as stored, lower-cased, "right" when absent.
QString normalizedDockPosition(const std::optional<QString>& position);

// The reveal distance e: 14 when the setting is absent or not positive, else clamped to 1..50.
double revealDistance(std::optional<double> setting);

// The band along the docked edge of a screen's full frame that reveals the window.
bool inRevealBand(DockEdge edge, const QRectF& frame, const QPointF& point, double distance);
// The band kept while leaving a revealed window: left and right measured on the full frame, top
// and bottom on the visible frame; it has no extent along the edge (see inExitSpan).
bool inExitBand(DockEdge edge, const ScreenProvider::Screen& screen, const QPointF& point,
                double distance);
// The window frame grown by 10 on every side: inside it the pointer has not left the window.
QRectF exitZone(const QRectF& windowFrame);
// Whether the point lies within the zone's span along the edge (its x range for top and
// bottom, its y range for left and right).
bool inExitSpan(DockEdge edge, const QRectF& zone, const QPointF& point);

// A corner's square of the given side on a screen's full frame (the trigger square has side e,
// the re-arm square 3 × e).
bool inCornerSquare(Corner corner, const QRectF& frame, const QPointF& point, double side);

// The screen whose full frame holds the point; else the nearest one (the first of equally near
// ones); none without screens.
std::optional<ScreenProvider::Screen> screenForPoint(const QList<ScreenProvider::Screen>& screens,
                                                     const QPointF& point);

// The indicator pill.
constexpr double kIndicatorLength = 84;
constexpr double kIndicatorThickness = 10;
constexpr double kIndicatorCornerRadius = 5;
constexpr double kIndicatorMargin = 20;
constexpr double kIndicatorWindowGap = 5;

// Where along a left or right edge the pill sits: the setting clamped to 0..1, 0.5 when absent.
double indicatorFraction(std::optional<double> setting);
// The pill on the screen edge while the window is hidden.
QRectF indicatorEdgeFrame(DockEdge edge, const ScreenProvider::Screen& screen, double fraction);
// The pill beside the inner edge of the shown window.
QRectF indicatorWindowFrame(DockEdge edge, const QRectF& windowFrame, double fraction);
// Where a click or hover counts as on the pill: its frame widened by the margin, cut back so that
// it never reaches into the shown window (a click in the window is the window's).
QRectF indicatorHitArea(const QRectF& pillFrame, DockEdge edge,
                        const std::optional<QRectF>& shownWindowFrame);

}  // namespace HotEdgeGeometry
