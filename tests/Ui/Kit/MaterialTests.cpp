// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "Ui/Kit/BackgroundMaterial.h"
#include "Ui/Kit/CardBackgroundMaterial.h"
#include "Ui/Kit/HeaderBackgroundMaterial.h"
#include "Ui/Kit/LiquidGlassButtonGroupModifier.h"
#include "Ui/Kit/MaterialPainter.h"

namespace {

using Shape = MaterialStyle::Shape;
// Expected layers are written with mat and col, and each test compares whole QList values, so a
// row passes only when its fills match in content, number and order. The opacity argument is kept
// apart from the alpha that a colour may carry itself.
MaterialFill mat(Material m, double opacity = 1) { return MaterialFill::of(m, opacity); }
MaterialFill col(const QColor& c, double opacity = 1) { return MaterialFill::of(c, opacity); }
QColor rgb(double r, double g, double b, double a = 1) { return QColor::fromRgbF(r, g, b, a); }
// The palette is built for the light scheme even in rows that pass kDark, so the scheme argument
// given to material() is what separates the two system rows.
ThemeColors palette(AppTheme theme) { return ThemeColors::forTheme(theme, ColorScheme::light); }

const ColorScheme kLight = ColorScheme::light;
const ColorScheme kDark = ColorScheme::dark;

}  // namespace

// Light under kDark still expects the white tint and dark under kLight still expects the black
// one, so those themes ignore the scheme. The system theme follows it: its light row repeats the
// layers of light, its dark row those of dark.
TEST(BackgroundMaterial, EachThemesLayers) {
  struct Row {
    AppTheme theme;
    ColorScheme scheme;
    QList<MaterialFill> layers;
  };
  const Row rows[] = {
      {AppTheme::clear, kLight, {mat(Material::ultraThin)}},
      {AppTheme::light, kDark, {mat(Material::thin), col(rgb(1, 1, 1, 0.2))}},
      {AppTheme::dark, kLight, {mat(Material::ultraThin), col(rgb(0, 0, 0, 0.4))}},
      {AppTheme::system, kLight, {mat(Material::thin), col(rgb(1, 1, 1, 0.2))}},
      {AppTheme::system, kDark, {mat(Material::ultraThin), col(rgb(0, 0, 0, 0.4))}},
      {AppTheme::candyShop, kLight, {col(rgb(1, 0.92, 0.98)), mat(Material::ultraThin)}},
      {AppTheme::aqua, kLight, {col(rgb(0, 0, 0, 0)), mat(Material::ultraThin)}},
      {AppTheme::lavaLamp, kLight, {col(rgb(0.2, 0.05, 0.05)), mat(Material::ultraThin)}},
      {AppTheme::iosApp, kLight, {col(rgb(0.15, 0.05, 0.25)), mat(Material::ultraThin)}},
      {AppTheme::blueberry, kLight, {mat(Material::ultraThin), col(rgb(0.08, 0.15, 0.4, 0.4))}},
  };
  for (const Row& row : rows) {
    const MaterialStyle material =
        BackgroundMaterial::material(row.theme, palette(row.theme), row.scheme);
    EXPECT_EQ(material.shape, Shape::roundedRectangle);
    EXPECT_EQ(material.cornerRadius, 8);
    EXPECT_EQ(material.layers, row.layers) << AppThemes::rawValue(row.theme).toStdString();
  }
  // These themes have no background of their own, and that must come back as an empty style rather
  // than as a style with invisible layers.
  for (AppTheme none : {AppTheme::glass, AppTheme::frostedGlass, AppTheme::crayonBox,
                        AppTheme::campfire})
    EXPECT_TRUE(BackgroundMaterial::material(none, palette(none), kDark).isEmpty());
}

TEST(HeaderBackgroundMaterial, EachThemesLayers) {
  struct Row {
    AppTheme theme;
    ColorScheme scheme;
    QList<MaterialFill> layers;
  };
  // Headers use thicker materials than the window background: clear goes from ultraThin to thick,
  // and light from thin to regular with its white tint raised from 0.2 to 0.5. Position in the
  // list matters here too: candyShop puts its colour before the material, blueberry after it.
  const Row rows[] = {
      {AppTheme::clear, kLight, {mat(Material::thick)}},
      {AppTheme::light, kLight, {mat(Material::regular), col(rgb(1, 1, 1, 0.5))}},
      {AppTheme::system, kLight, {mat(Material::regular), col(rgb(1, 1, 1, 0.5))}},
      {AppTheme::system, kDark, {mat(Material::thick), col(rgb(0, 0, 0, 0.5))}},
      {AppTheme::candyShop, kLight, {col(rgb(1, 0.85, 0.95)), mat(Material::regular)}},
      {AppTheme::strawberry, kLight, {col(rgb(0, 0, 0, 0)), mat(Material::regular)}},
      {AppTheme::aqua, kLight, {col(rgb(0, 0, 0, 0)), mat(Material::thick)}},
      {AppTheme::blueberry, kLight, {mat(Material::thick), col(rgb(0.12, 0.2, 0.45), 0.5)}},
      {AppTheme::glass, kLight, {col(rgb(0.98, 0.98, 0.98, 0.05))}},
  };
  for (const Row& row : rows) {
    const MaterialStyle material =
        HeaderBackgroundMaterial::material(row.theme, palette(row.theme), row.scheme);
    EXPECT_EQ(material.shape, Shape::rectangle);
    EXPECT_EQ(material.layers, row.layers) << AppThemes::rawValue(row.theme).toStdString();
    // Glass alone is inset horizontally, by 2; every other row must report 0.
    EXPECT_EQ(material.horizontalInset, row.theme == AppTheme::glass ? 2 : 0);
  }
  for (AppTheme none : {AppTheme::frostedGlass, AppTheme::iosApp, AppTheme::lavaLamp,
                        AppTheme::crayonBox, AppTheme::campfire})
    EXPECT_TRUE(HeaderBackgroundMaterial::material(none, palette(none), kLight).isEmpty());

  // The glass header leaves a 2-point strip at the left and right edges only.
  QImage image(40, 10, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels. Clearing it first means that any alpha above 0 found
  // later was put there by the painter.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  MaterialPainter::paint(
      painter, image.rect(),
      HeaderBackgroundMaterial::material(AppTheme::glass, palette(AppTheme::glass), kLight),
      kLight);
  painter.end();
  // The image is 40 wide, so with an inset of 2 the columns 0, 1, 38 and 39 stay clear. Columns 0
  // and 39 are the outermost of these.
  EXPECT_EQ(qAlpha(image.pixel(0, 5)), 0);
  EXPECT_EQ(qAlpha(image.pixel(39, 5)), 0);
  // Rows 0 and 9 are the first and last of the image, so paint there shows that the inset doesn't
  // apply vertically.
  EXPECT_GT(qAlpha(image.pixel(20, 0)), 0);
  EXPECT_GT(qAlpha(image.pixel(20, 9)), 0);
}

TEST(CardBackgroundMaterial, RowTintsOpacityAndTheForcedTint) {
  const ThemeColors aqua = palette(AppTheme::aqua);
  const ThemeColors light = palette(AppTheme::light);
  const ThemeColors glass = palette(AppTheme::glass);
  // The light theme has a single card colour, so the row index has no effect on the tint.
  EXPECT_EQ(CardBackgroundMaterial::rowTint(light, 4), light.cardBackground);
  // Glass cycles through its row colours by index, three to a round: 5 % 3 = 2 and 3 % 3 = 0.
  EXPECT_EQ(CardBackgroundMaterial::rowTint(glass, 5), glass.alternatingRowColors.at(2));
  EXPECT_EQ(CardBackgroundMaterial::rowTint(glass, 3), glass.alternatingRowColors.at(0));
  // A negative index falls back to the first colour. In C++ -1 % 3 is -1, which would be out of
  // range for at().
  EXPECT_EQ(CardBackgroundMaterial::rowTint(glass, -1), glass.alternatingRowColors.at(0));

  struct Row {
    AppTheme theme;
    ColorScheme scheme;
    // A percentage that becomes the opacity of the whole style: 85 gives 0.85, and 0 gives a fully
    // transparent card that still lists its layers.
    double cell;
    qint64 index;
    // In the clear, light, dark and system themes this swaps the transparent tint for the card
    // colour at 0.55. It can strengthen the overlay as well: for light, white rises from 0.3 to
    // 0.35.
    bool force;
    QList<MaterialFill> layers;
    double opacity;
  };
  // An unforced card keeps a transparent fill in the tint's place, so the list has the same length
  // with and without forcing.
  const QColor none(Qt::transparent);
  // The aqua row below uses index 7, and 7 % 3 = 1 selects this colour.
  const QColor aqua1 = aqua.alternatingRowColors.at(1);
  const Row rows[] = {
      {AppTheme::clear, kLight, 85, 0, false, {mat(Material::thin), col(none)}, 0.85},
      {AppTheme::clear, kLight, 85, 0, true, {mat(Material::thin), col(light.cardBackground, 0.55)}, 0.85},
      {AppTheme::light, kLight, 50, 0, false,
       {mat(Material::thin), col(none), col(rgb(1, 1, 1, 0.3))}, 0.5},
      {AppTheme::light, kLight, 50, 0, true,
       {mat(Material::thin), col(light.cardBackground, 0.55), col(rgb(1, 1, 1, 0.35))}, 0.5},
      {AppTheme::system, kDark, 100, 0, true,
       {mat(Material::thin), col(light.cardBackground, 0.55), col(rgb(0, 0, 0, 0.4))}, 1},
      {AppTheme::dark, kLight, 0, 0, false,
       {mat(Material::thin), col(none), col(rgb(0, 0, 0, 0.3))}, 0},
      {AppTheme::aqua, kLight, 85, 7, true, {col(aqua1), mat(Material::thin)}, 0.85},
      {AppTheme::strawberry, kLight, 85, 0, false,
       {col(palette(AppTheme::strawberry).alternatingRowColors.at(0)), mat(Material::regular)},
       0.85},
      {AppTheme::blueberry, kLight, 85, 0, false,
       {mat(Material::thin), col(palette(AppTheme::blueberry).alternatingRowColors.at(0), 0.3)},
       0.85},
      {AppTheme::glass, kLight, 100, 0, true, {col(rgb(0.98, 0.98, 0.98), 0.03)}, 1},
  };
  for (const Row& row : rows) {
    const MaterialStyle material = CardBackgroundMaterial::material(
        row.theme, palette(row.theme), row.scheme, row.cell, row.index, row.force);
    const std::string name = AppThemes::rawValue(row.theme).toStdString();
    EXPECT_EQ(material.shape, Shape::roundedRectangle) << name;
    EXPECT_EQ(material.cornerRadius, 6) << name;
    EXPECT_EQ(material.layers, row.layers) << name << " force " << row.force;
    // The opacity comes from a percentage, so it is compared with a tolerance of a few units in
    // the last place instead of exactly.
    EXPECT_DOUBLE_EQ(material.opacity, row.opacity) << name;
  }
  // Frosted glass gets no card material even at full cell opacity, and forcing the tint doesn't
  // add one.
  for (bool force : {false, true})
    EXPECT_TRUE(CardBackgroundMaterial::material(
                    AppTheme::frostedGlass, palette(AppTheme::frostedGlass), kLight, 100, 0, force)
                    .isEmpty());
  // The forced tint changes nothing outside the four basic themes.
  for (AppTheme theme : {AppTheme::candyShop, AppTheme::glass, AppTheme::blueberry,
                         AppTheme::lavaLamp, AppTheme::campfire})
    EXPECT_EQ(CardBackgroundMaterial::material(theme, palette(theme), kLight, 60, 3, false),
              CardBackgroundMaterial::material(theme, palette(theme), kLight, 60, 3, true));
}

TEST(LiquidGlassButtonGroupModifier, ShapesAndLayers) {
  struct Row {
    AppTheme theme;
    ColorScheme scheme;
    QList<MaterialFill> layers;
  };
  const Row rows[] = {
      {AppTheme::clear, kDark, {mat(Material::thin)}},
      {AppTheme::light, kDark, {mat(Material::thin), col(rgb(1, 1, 1, 0.3))}},
      {AppTheme::system, kDark, {mat(Material::thin), col(rgb(0, 0, 0, 0.3))}},
      {AppTheme::glass, kLight, {col(rgb(0.98, 0.98, 0.98), 0.06)}},
      {AppTheme::candyShop, kLight, {col(rgb(1, 0.85, 0.95)), mat(Material::thin)}},
      {AppTheme::campfire, kLight, {col(rgb(0, 0, 0, 0)), mat(Material::thin)}},
  };
  // The last argument selects the capsule shape. These rows check the layers alone; the shapes are
  // checked further down.
  for (const Row& row : rows)
    EXPECT_EQ(
        LiquidGlassButtonGroupModifier::material(row.theme, palette(row.theme), row.scheme, true)
            .layers,
        row.layers);
  EXPECT_TRUE(LiquidGlassButtonGroupModifier::material(
                  AppTheme::frostedGlass, palette(AppTheme::frostedGlass), kLight, true)
                  .isEmpty());
  // Without the capsule flag the group is a rounded rectangle with a fixed radius of 12.
  const MaterialStyle rounded = LiquidGlassButtonGroupModifier::material(
      AppTheme::dark, palette(AppTheme::dark), kDark, false);
  EXPECT_EQ(rounded.shape, Shape::roundedRectangle);
  EXPECT_EQ(rounded.cornerRadius, 12);

  // A capsule's ends are fully round whatever the height.
  const MaterialStyle capsule = LiquidGlassButtonGroupModifier::material(
      AppTheme::dark, palette(AppTheme::dark), kDark, true);
  EXPECT_EQ(capsule.shape, Shape::capsule);
  // At a height of 60 the end radius is 30, so the left end is an arc centred on (30, 30).
  const QPainterPath path = MaterialPainter::shapePath(QRectF(0, 0, 200, 60), capsule);
  // The distance from (3, 3) to that centre is about 38, more than 30, so the point lies outside.
  EXPECT_FALSE(path.contains(QPointF(3, 3)));
  EXPECT_TRUE(path.contains(QPointF(30, 30)));
  // This point tells the two shapes apart. It is about 32.6 from (30, 30), outside the capsule,
  // but only about 7.2 from (12, 12), the centre of a radius-12 corner, so a fixed radius of 12
  // would contain it.
  EXPECT_FALSE(path.contains(QPointF(8, 6)));  // inside a radius-12 corner
}

// The dark material lets what is behind it show through. Where the window can't be translucent,
// paintWindowBase has to put something opaque beneath it.
TEST(MaterialPainter, WindowBaseOnlyWithoutCompositing) {
  const MaterialStyle material =
      BackgroundMaterial::material(AppTheme::dark, palette(AppTheme::dark), kDark);
  for (bool translucent : {false, true}) {
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The base goes down before the material; painted afterwards, an opaque base would cover the
    // layers.
    MaterialPainter::paintWindowBase(painter, image.rect(), material, kDark, translucent);
    MaterialPainter::paint(painter, image.rect(), material, kDark);
    painter.end();
    // Both sides are booleans, so this checks two things: alpha is exactly 255 without
    // translucency, and below 255 with it.
    EXPECT_EQ(qAlpha(image.pixel(20, 20)) == 255, !translucent);
    // With a radius of 8 the corner arc is centred on (8, 8). The nearest point of pixel (0, 0) is
    // (1, 1), about 9.9 away, so even antialiasing leaves it empty. The base must therefore keep
    // to the rounded shape as well.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "outside the rounded corner";
  }
  // Thicker materials are more opaque.
  EXPECT_LT(MaterialPainter::materialColor(Material::ultraThin, kLight).alphaF(),
            MaterialPainter::materialColor(Material::thick, kLight).alphaF());
}
