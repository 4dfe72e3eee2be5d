// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/CardBackgroundMaterial.h"

#include <QPainter>
#include <algorithm>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Ui/Kit/MaterialPainter.h"
#include "Ui/Kit/ThemeManager.h"

namespace {

using Shape = MaterialStyle::Shape;

}  // namespace

// Builds the background of a single history row or card from the theme, the row's tint and the
// user's cell transparency. paint() collects the current values and passes them to material(),
// which picks the tint through rowTint() and returns the finished style for MaterialPainter.
// Unlike the main surfaces, no window base is painted. The helpers take all they need as
// arguments, apart from cellTransparency(), which reads the setting anew on each call.
QColor CardBackgroundMaterial::rowTint(const ThemeColors& colors, qint64 index) {
  if (colors.alternatingRowColors.isEmpty()) return colors.cardBackground;
  // The remainder of a negative number is negative or zero in C++, so without this line -1 would
  // index before the start of the list. With three colours, row 7 takes 7 % 3 = 1, the second one.
  if (index < 0) return colors.alternatingRowColors.constFirst();
  return colors.alternatingRowColors.at(int(index % colors.alternatingRowColors.size()));
}

double CardBackgroundMaterial::cellTransparency() {
  return Settings::cellTransparency.get();
}

MaterialStyle CardBackgroundMaterial::material(AppTheme theme, const ThemeColors& colors,
                                               ColorScheme scheme, double cellTransparency,
                                               qint64 index, bool forceTintForGlass) {
  const Shape shape = Shape::roundedRectangle;
  const double r = kCornerRadius;
  // A percentage becomes a factor: 85 gives 0.85. It is not clamped here, so the caller must keep
  // it within 0 to 100.
  const double cardOpacity = cellTransparency / 100.0;
  const QColor tint = rowTint(colors, index);
  switch (theme) {
    case AppTheme::clear:
    case AppTheme::light:
    case AppTheme::dark:
    // Only these four themes look at forceTintForGlass. Unforced, the tint's place is held by a
    // fully transparent fill, so the wash is the third layer either way.
    case AppTheme::system: {
      // The thin material behind, the tint (only when forced), then the wash.
      QList<MaterialFill> layers = {MaterialFill::of(Material::thin),
                                    forceTintForGlass ? MaterialFill::of(tint, 0.55)
                                                      : MaterialFill::of(QColor(Qt::transparent))};
      switch (AppThemes::lookIn(theme, scheme)) {
        // Clear gets no wash, only the material and the tint if forced.
        case AppTheme::clear: break;
        case AppTheme::light:
          layers << MaterialFill::of(QColor::fromRgbF(1, 1, 1, forceTintForGlass ? 0.35 : 0.3));
          break;
        default: layers << MaterialFill::of(QColor::fromRgbF(0, 0, 0, forceTintForGlass ? 0.4 : 0.3)); break;
      }
      return MaterialStyle::make(shape, r, layers, cardOpacity);
    }
    case AppTheme::candyShop:
    case AppTheme::aqua:
    case AppTheme::iosApp:
    case AppTheme::lavaLamp:
    case AppTheme::crayonBox:
    case AppTheme::campfire:
      return MaterialStyle::make(shape, r, {MaterialFill::of(tint), MaterialFill::of(Material::thin)},
                  cardOpacity);
    case AppTheme::strawberry:
      return MaterialStyle::make(shape, r, {MaterialFill::of(tint), MaterialFill::of(Material::regular)},
                  cardOpacity);
    case AppTheme::blueberry:
      // Here the tint lies over the material at 0.3, so that it colours the material lightly; the
      // themes above put the full tint underneath.
      return MaterialStyle::make(shape, r, {MaterialFill::of(Material::thin), MaterialFill::of(tint, 0.3)},
                  cardOpacity);
    // The transparency is worked into the single fill instead of being given to the style as a
    // whole: at 85 the near-white has an opacity of 0.85 * 0.03 = 0.0255. Passing cardOpacity to
    // make() too would apply it twice.
    case AppTheme::glass:
      return MaterialStyle::make(shape, r,
                  {MaterialFill::of(QColor::fromRgbF(0.98, 0.98, 0.98), cardOpacity * 0.03)});
    case AppTheme::frostedGlass: break;
  }
  return MaterialStyle();
}

void CardBackgroundMaterial::paint(QPainter& painter, const QRectF& rect,
                                   const ThemeManager& themeManager, qint64 index,
                                   bool forceTintForGlass) {
  const ColorScheme scheme = themeManager.colorScheme();
  MaterialPainter::paint(painter, rect,
                         material(themeManager.currentTheme(), themeManager.colors(), scheme,
                                  cellTransparency(), index, forceTintForGlass),
                         scheme);
}
