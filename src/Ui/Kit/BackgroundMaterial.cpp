// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/BackgroundMaterial.h"

#include <QPainter>

#include "Ui/Kit/MaterialPainter.h"
#include "Ui/Kit/ThemeManager.h"

namespace {

using Shape = MaterialStyle::Shape;

}  // namespace

// Chooses the stack of fills behind a main content surface and paints it. The theme, its palette
// and the colour scheme go into material(), which returns a style, and paint() hands that style to
// MaterialPainter, after an opaque base where one is called for. An empty style means that the
// theme has no background of its own here. Nothing is kept between calls, so a change of theme
// shows at the next paint.
MaterialStyle BackgroundMaterial::material(AppTheme theme, const ThemeColors& colors,
                                           ColorScheme scheme) {
  const Shape shape = Shape::roundedRectangle;
  const double r = kCornerRadius;
  switch (theme) {
    case AppTheme::clear:
    case AppTheme::light:
    case AppTheme::dark:
    case AppTheme::system:
      // lookIn turns System into Light or Dark and leaves the other three as they are, so the
      // default branch below is the dark look, chosen or inherited.
      switch (AppThemes::lookIn(theme, scheme)) {
        case AppTheme::clear: return MaterialStyle::make(shape, r, {MaterialFill::of(Material::ultraThin)});
        case AppTheme::light:
          return MaterialStyle::make(shape, r, {MaterialFill::of(Material::thin), MaterialFill::of(QColor::fromRgbF(1, 1, 1, 0.2))});
        default:
          return MaterialStyle::make(shape, r,
                      {MaterialFill::of(Material::ultraThin), MaterialFill::of(QColor::fromRgbF(0, 0, 0, 0.4))});
      }
    case AppTheme::candyShop:
    case AppTheme::aqua:
    case AppTheme::strawberry:
      // The palette's colour lies under the material. Blueberry has the reverse order, with its
      // half-clear blue on top.
      return MaterialStyle::make(shape, r,
                  {MaterialFill::of(colors.background), MaterialFill::of(Material::ultraThin)});
    // The dark red is fixed here and not taken from the palette, so a change of colors.background
    // does not reach this theme; iosApp below works the same way with its purple.
    case AppTheme::lavaLamp:
      return MaterialStyle::make(shape, r,
                  {MaterialFill::of(QColor::fromRgbF(0.2, 0.05, 0.05)),
                   MaterialFill::of(Material::ultraThin)});
    case AppTheme::iosApp:
      return MaterialStyle::make(shape, r,
                  {MaterialFill::of(QColor::fromRgbF(0.15, 0.05, 0.25)),
                   MaterialFill::of(Material::ultraThin)});
    case AppTheme::blueberry:
      return MaterialStyle::make(shape, r,
                  {MaterialFill::of(Material::ultraThin),
                   MaterialFill::of(QColor::fromRgbF(0.08, 0.15, 0.4, 0.4))});
    case AppTheme::glass:
    case AppTheme::frostedGlass:
    case AppTheme::crayonBox:
    case AppTheme::campfire:
      // These themes leave the switch for the empty style, and paint() then skips the window base
      // for them as well.
      break;
  }
  return MaterialStyle();
}

void BackgroundMaterial::paint(QPainter& painter, const QRectF& rect,
                               const ThemeManager& themeManager, bool windowBackground) {
  const ColorScheme scheme = themeManager.colorScheme();
  const MaterialStyle s = material(themeManager.currentTheme(), themeManager.colors(), scheme);
  // The glass themes leave the window to their effect view; the others need a base when
  // the window cannot be see-through.
  if (windowBackground && !AppThemes::isGlass(themeManager.currentTheme()) && !s.isEmpty())
    MaterialPainter::paintWindowBase(painter, rect, s, scheme, themeManager.translucentWindows());
  MaterialPainter::paint(painter, rect, s, scheme);
}
