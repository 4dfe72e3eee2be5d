// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>

#include "Ui/Kit/MaterialStyle.h"
#include "Ui/Kit/ThemeColors.h"

class QPainter;
class ThemeManager;

// The background of the history's header bar: a plain rectangle of a material, a palette colour
// or both, by theme.
class HeaderBackgroundMaterial {
 public:
  static MaterialStyle material(AppTheme theme, const ThemeColors& colors, ColorScheme scheme);
  static void paint(QPainter& painter, const QRectF& rect, const ThemeManager& themeManager);
};
