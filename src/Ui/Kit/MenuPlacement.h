// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QMenu;

// Where a context menu opens: beside the pointer (right of and below it, else left of or above
// it where there is no room) and never closer than a small margin to the edges of the screen's
// usable area.
namespace MenuPlacement {

constexpr int kScreenMargin = 8;

// The top-left corner of a menu of `size` opened at `pointer` on a screen whose usable area is
// `available`. A menu bigger than the area keeps the margin at its left and top.
QPoint origin(QPoint pointer, QSize size, const QRect& available, int margin = kScreenMargin);

// Opens `menu` at `pointer` (global coordinates) that way, on the pointer's screen.
void popup(QMenu* menu, QPoint pointer);

}  // namespace MenuPlacement
