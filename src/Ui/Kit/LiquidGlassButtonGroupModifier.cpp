// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/LiquidGlassButtonGroupModifier.h"

#include <QPainter>

#include "Ui/Kit/MaterialPainter.h"
#include "Ui/Kit/ThemeManager.h"

namespace {

using Shape = MaterialStyle::Shape;

}  // namespace

// Maps the theme to a shape and a stack of fills, listed bottom first, which paint() hands to
// MaterialPainter.
MaterialStyle LiquidGlassButtonGroupModifier::material(AppTheme theme, const ThemeColors& colors,
                                                       ColorScheme scheme, bool useCapsule) {
  const Shape shape = useCapsule ? Shape::capsule : Shape::roundedRectangle;
  // A capsule takes its radius from the rectangle when MaterialPainter::shapePath() builds it, so
  // none is stored.
  const double r = useCapsule ? 0 : kCornerRadius;
  switch (theme) {
    case AppTheme::clear:
    case AppTheme::light:
    case AppTheme::dark:
    case AppTheme::system:
      switch (AppThemes::lookIn(theme, scheme)) {
        case AppTheme::clear: return MaterialStyle::make(shape, r, {MaterialFill::of(Material::thin)});
        case AppTheme::light:
          // The white tint lies over the thin material: together they cover 1 - 0.4 * 0.7 = 0.72
          // of what is behind.
          return MaterialStyle::make(shape, r, {MaterialFill::of(Material::thin), MaterialFill::of(QColor::fromRgbF(1, 1, 1, 0.3))});
        default:
          return MaterialStyle::make(shape, r, {MaterialFill::of(Material::thin), MaterialFill::of(QColor::fromRgbF(0, 0, 0, 0.3))});
      }
    case AppTheme::glass:
      return MaterialStyle::make(shape, r, {MaterialFill::of(QColor::fromRgbF(0.98, 0.98, 0.98), 0.06)});
    // The default style has no shape and no layers, so isEmpty() holds and paint() draws nothing.
    case AppTheme::frostedGlass: return MaterialStyle();
    default:
      return MaterialStyle::make(shape, r,
                  {MaterialFill::of(colors.secondaryBackground), MaterialFill::of(Material::thin)});
  }
}

void LiquidGlassButtonGroupModifier::paint(QPainter& painter, const QRectF& rect,
                                           const ThemeManager& themeManager, bool useCapsule) {
  // Read once, so the theme's look and the tone of its materials follow the same scheme.
  const ColorScheme scheme = themeManager.colorScheme();
  MaterialPainter::paint(
      painter, rect,
      material(themeManager.currentTheme(), themeManager.colors(), scheme, useCapsule), scheme);
}
