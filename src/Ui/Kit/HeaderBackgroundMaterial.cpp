// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/HeaderBackgroundMaterial.h"

#include <QPainter>

#include "Ui/Kit/MaterialPainter.h"
#include "Ui/Kit/ThemeManager.h"

namespace {

using Shape = MaterialStyle::Shape;

}  // namespace

// Chooses the fills of the header bar by theme and hands them to the material painter. paint()
// reads the current theme, colours and scheme from the theme manager and passes them to
// material(), which needs no painter and no theme manager itself. Themes without a choice of their
// own get a default-constructed style.
MaterialStyle HeaderBackgroundMaterial::material(AppTheme theme, const ThemeColors& colors,
                                                 ColorScheme scheme) {
  const Shape shape = Shape::rectangle;
  switch (theme) {
    case AppTheme::clear:
    case AppTheme::light:
    case AppTheme::dark:
    case AppTheme::system:
      // These four themes share one branch because the look can depend on the scheme as well:
      // lookIn() settles which one applies. A look other than clear or light ends in the default
      // case, with black at half opacity beside the thick material.
      switch (AppThemes::lookIn(theme, scheme)) {
        case AppTheme::clear: return MaterialStyle::make(shape, 0, {MaterialFill::of(Material::thick)});
        case AppTheme::light:
          return MaterialStyle::make(shape, 0,
                      {MaterialFill::of(Material::regular), MaterialFill::of(QColor::fromRgbF(1, 1, 1, 0.5))});
        default:
          return MaterialStyle::make(shape, 0,
                      {MaterialFill::of(Material::thick), MaterialFill::of(QColor::fromRgbF(0, 0, 0, 0.5))});
      }
    case AppTheme::candyShop:
    case AppTheme::strawberry:
      return MaterialStyle::make(shape, 0,
                  {MaterialFill::of(colors.secondaryBackground),
                   MaterialFill::of(Material::regular)});
    case AppTheme::aqua:
      return MaterialStyle::make(shape, 0,
                  {MaterialFill::of(colors.secondaryBackground), MaterialFill::of(Material::thick)});
    case AppTheme::blueberry:
      return MaterialStyle::make(shape, 0,
                  {MaterialFill::of(Material::thick),
                   MaterialFill::of(QColor::fromRgbF(0.12, 0.2, 0.45), 0.5)});
    case AppTheme::glass: {
      MaterialStyle s = MaterialStyle::make(shape, 0, {MaterialFill::of(colors.secondaryBackground)});
      // The inset is not among the values given to make(), so it is set on the finished style.
      s.horizontalInset = 2;
      return s;
    }
    // These themes are listed by name instead of under a default label, so that a compiler that
    // checks enum switches can point out a theme added later without a choice here.
    case AppTheme::frostedGlass:
    case AppTheme::iosApp:
    case AppTheme::lavaLamp:
    case AppTheme::crayonBox:
    case AppTheme::campfire:
      break;
  }
  return MaterialStyle();
}

void HeaderBackgroundMaterial::paint(QPainter& painter, const QRectF& rect,
                                     const ThemeManager& themeManager) {
  const ColorScheme scheme = themeManager.colorScheme();
  // The scheme is read once and used twice, so the choice of fills and their painting agree on it.
  MaterialPainter::paint(
      painter, rect, material(themeManager.currentTheme(), themeManager.colors(), scheme), scheme);
}
