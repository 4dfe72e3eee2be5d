// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

#include "Base/ColorScheme.h"
#include "Ui/Kit/MaterialStyle.h"

class QPainter;

// Paints MaterialStyles. There is no blur behind windows here: a material is a translucent fill
// of the appearance's base tone, thicker materials being more opaque.
namespace MaterialPainter {

// The fill a material stands for in `scheme`.
QColor materialColor(Material material, ColorScheme scheme);
// The colour of one layer, its own opacity applied.
QColor layerColor(const MaterialFill& fill, ColorScheme scheme);
// The opaque tone a window shows under its materials when windows cannot be see-through.
QColor windowBase(ColorScheme scheme);

// The outline of `material` in `rect`.
QPainterPath shapePath(const QRectF& rect, const MaterialStyle& material);
// Paints `material` into `rect`.
void paint(QPainter& painter, const QRectF& rect, const MaterialStyle& material, ColorScheme scheme);
// Paints the opaque base of a window background when `translucentWindows` is false (no
// compositing manager: a see-through pixel would show black), in the shape of `material`, or the
// whole `rect` when the material draws nothing.
void paintWindowBase(QPainter& painter, const QRectF& rect, const MaterialStyle& material,
                     ColorScheme scheme, bool translucentWindows);

}  // namespace MaterialPainter
