// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>

#include "Ui/Kit/MaterialStyle.h"
#include "Ui/Kit/ThemeColors.h"

class QPainter;
class ThemeManager;

// The one backdrop a group of buttons sits on (the header's button row): a capsule, or a
// rounded rectangle of radius 12, of the theme's material. It adds no space around the group.
class LiquidGlassButtonGroupModifier {
 public:
  static constexpr double kCornerRadius = 12;

  static MaterialStyle material(AppTheme theme, const ThemeColors& colors, ColorScheme scheme,
                                bool useCapsule);
  static void paint(QPainter& painter, const QRectF& rect, const ThemeManager& themeManager,
                    bool useCapsule);
};
