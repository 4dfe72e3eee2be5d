// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>

#include "Ui/Kit/MaterialStyle.h"
#include "Ui/Kit/ThemeColors.h"

class QPainter;
class ThemeManager;

// The background of one history row or card: a rounded rectangle of radius 6, tinted with the
// palette's alternating row colour at `index`, the whole at the cell transparency
// (Settings::cellTransparency, a percentage, 85 when unset). `forceTintForGlass` (Quick Paste in
// the clear and glass themes) adds the row tint to the four basic themes and strengthens their
// wash.
class CardBackgroundMaterial {
 public:
  static constexpr double kCornerRadius = 6;
  static constexpr double kDefaultCellTransparency = 85;

  static MaterialStyle material(AppTheme theme, const ThemeColors& colors, ColorScheme scheme,
                                double cellTransparency, qint64 index, bool forceTintForGlass);
  // The alternating colour of row `index` (the card background when the palette has none); a
  // negative index takes the first colour.
  static QColor rowTint(const ThemeColors& colors, qint64 index);
  // The current Settings::cellTransparency of the standard settings.
  static double cellTransparency();
  static void paint(QPainter& painter, const QRectF& rect, const ThemeManager& themeManager,
                    qint64 index, bool forceTintForGlass = false);
};
