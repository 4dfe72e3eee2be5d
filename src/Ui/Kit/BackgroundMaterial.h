// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>

#include "Ui/Kit/MaterialStyle.h"
#include "Ui/Kit/ThemeColors.h"

class QPainter;
class ThemeManager;

// The background behind the main content surfaces (the popover and history window content, the
// tray, Quick Paste, the paste stack): a rounded rectangle of radius 8 with the theme's
// material. The glass themes draw nothing, so their window's effect view shows through.
class BackgroundMaterial {
 public:
  static constexpr double kCornerRadius = 8;

  // `scheme` is the colour scheme of the view (read by the System theme only).
  static MaterialStyle material(AppTheme theme, const ThemeColors& colors, ColorScheme scheme);
  // Paints the current theme's background into `rect`, over an opaque base when windows
  // cannot be see-through.
  static void paint(QPainter& painter, const QRectF& rect, const ThemeManager& themeManager,
                    bool windowBackground = true);
};
