// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/ThemeColors.h"

#include <QHash>

namespace {

// Builds the palette of each theme and picks the tint of named icons from it. forTheme sends
// `system` to defaultPalette, which computes its colours from the given appearance on each call,
// and the other themes to fixedPalette, which keeps the finished palettes in static storage. The
// builders are plain functions that fill a fresh ThemeColors, several of them starting from
// colourful. iconColor then works on the palette it is called on, using its text and borderColors,
// with stableHash choosing among the borders.
QColor rgb(double r, double g, double b, double a = 1.0) { return QColor::fromRgbF(r, g, b, a); }
QColor white(double w, double a = 1.0) { return QColor::fromRgbF(w, w, w, a); }
QColor black(double a) { return QColor::fromRgbF(0, 0, 0, a); }
QColor clearColor() { return QColor::fromRgbF(0, 0, 0, 0); }
QColor faded(const QColor& colour, double factor) {
  QColor result = colour;
  result.setAlphaF(colour.alphaF() * factor);
  return result;
}

// The desktop's semantic colours in each appearance (label, secondary label, accent,
// separator), as the `system` palette uses them.
QColor labelColor(ColorScheme s) { return s == ColorScheme::dark ? white(1.0, 0.85) : black(0.85); }
// Same hue as the label in each appearance, only at lower opacity, so the text takes on some of
// whatever it is drawn over.
QColor secondaryLabelColor(ColorScheme s) {
  return s == ColorScheme::dark ? white(1.0, 0.55) : black(0.5);
}
// The glass builders also call this, with a fixed light scheme, so a change to the light value
// reaches those two themes as well as `system`.
QColor accentColor(ColorScheme s) {
  return s == ColorScheme::dark ? rgb(0.039, 0.518, 1.0) : rgb(0.0, 0.478, 1.0);
}
QColor separatorColor(ColorScheme s) { return s == ColorScheme::dark ? white(1.0, 0.1) : black(0.1); }

// Serves both `clear` and `dark`. It leaves contentText and contentSecondaryText unset and both
// colour lists empty, so readers must handle the missing optionals, and iconColor falls back to
// the text colour.
ThemeColors darkPalette() {
  ThemeColors c;
  c.primary = white(0.95);
  c.secondary = white(0.7);
  // Alpha 0, so painting with these roles in the normal way leaves what lies behind them visible.
  c.background = c.secondaryBackground = c.tertiaryBackground = clearColor();
  c.text = white(0.95);
  c.secondaryText = white(0.7);
  c.accent = rgb(0.2, 0.6, 1);
  c.divider = white(0.3);
  c.cardBackground = clearColor();
  c.hoverBackground = white(0.25, 0.3);
  c.selectedBackground = rgb(0.2, 0.6, 1, 0.3);
  c.buttonBackground = clearColor();
  c.buttonHoverBackground = white(0.35, 0.3);
  // Alpha 0.01 is close to invisible but, unlike clearColor, not fully transparent.
  c.scrollbarBackground = black(0.01);
  c.scrollbarThumb = white(0.6, 0.15);
  return c;
}

// Like darkPalette, leaves the content text roles unset and the row and border lists empty.
ThemeColors lightPalette() {
  ThemeColors c;
  c.primary = rgb(0, 0, 0);
  c.secondary = rgb(0.4, 0.4, 0.4);
  c.background = c.secondaryBackground = c.tertiaryBackground = clearColor();
  c.text = rgb(0, 0, 0);
  c.secondaryText = rgb(0.4, 0.4, 0.4);
  c.accent = rgb(0, 0.48, 1);
  c.divider = rgb(0.8, 0.8, 0.8);
  c.cardBackground = clearColor();
  c.hoverBackground = white(0.95, 0.3);
  // The accent's channels written out again at alpha 0.2, as in buttonHoverBackground below; a new
  // accent has to be copied to both by hand, since neither is derived through faded.
  c.selectedBackground = rgb(0, 0.48, 1, 0.2);
  c.buttonBackground = clearColor();
  c.buttonHoverBackground = rgb(0, 0.48, 1, 0.2);
  c.scrollbarBackground = black(0.01);
  c.scrollbarThumb = white(0.4, 0.15);
  return c;
}

// Written out in full rather than started from colourful, because its backgrounds, card and button
// are opaque. The selected background is the one translucent role, at alpha 0.5.
ThemeColors candyShopPalette() {
  ThemeColors c;
  c.primary = rgb(0.2, 0, 0.3);
  c.secondary = rgb(0.4, 0.1, 0.5);
  c.background = rgb(1, 0.92, 0.98);
  c.secondaryBackground = rgb(1, 0.85, 0.95);
  c.tertiaryBackground = rgb(0.95, 0.9, 1);
  c.text = rgb(0.15, 0, 0.25);
  c.secondaryText = rgb(0.35, 0.1, 0.45);
  c.accent = rgb(0.95, 0.2, 0.6);
  c.divider = rgb(1, 0.2, 0.8);
  c.cardBackground = rgb(1, 0.95, 1);
  c.hoverBackground = rgb(1, 0.7, 0.9);
  c.selectedBackground = rgb(1, 0.3, 0.7, 0.5);
  c.buttonBackground = rgb(0.95, 0.7, 0.9);
  c.buttonHoverBackground = rgb(0.9, 0.4, 0.8);
  c.scrollbarBackground = rgb(1, 0.85, 0.95);
  c.scrollbarThumb = rgb(0.95, 0.3, 0.7);
  c.alternatingRowColors = {rgb(1, 0.6, 0.8),   rgb(1, 0.9, 0.2),   rgb(0.5, 0.8, 1),
                            rgb(0.9, 0.7, 1),   rgb(1, 0.6, 0.3),   rgb(0.7, 1, 0.8),
                            rgb(1, 0.4, 0.4),   rgb(0.4, 0.7, 1),   rgb(1, 0.8, 0.4),
                            rgb(0.8, 0.4, 1),   rgb(1, 1, 0.4),     rgb(0.4, 1, 0.6)};
  // iconColor takes its hash modulo the length of this list, here giving an index from 0 to 11.
  // Adding, removing or reordering entries therefore moves named icons to other colours.
  c.borderColors = {rgb(0.9, 0.2, 0.6), rgb(0.9, 0.7, 0),   rgb(0.2, 0.6, 0.9),
                    rgb(0.6, 0.3, 0.9), rgb(0.9, 0.3, 0.1), rgb(0.3, 0.8, 0.5),
                    rgb(0.8, 0.1, 0.2), rgb(0.1, 0.5, 0.9), rgb(0.9, 0.5, 0.1),
                    rgb(0.5, 0.1, 0.8), rgb(0.8, 0.8, 0.1), rgb(0.1, 0.7, 0.3)};
  return c;
}

// `glass` and `frostedGlass` use the desktop accent; they are light themes.
ThemeColors glassPalette() {
  // Pinned to the light scheme: the palette is built once and kept, so it could not follow a later
  // change of the desktop's appearance anyway.
  const QColor accent = accentColor(ColorScheme::light);
  ThemeColors c;
  c.primary = white(0.05);
  c.secondary = white(0.3);
  c.background = white(1, 0.01);
  c.secondaryBackground = white(0.98, 0.05);
  c.tertiaryBackground = white(0.95, 0.08);
  c.text = white(0.05);
  c.secondaryText = white(0.25);
  c.accent = accent;
  c.divider = white(0.5, 0.15);
  c.cardBackground = white(0.98, 0.03);
  c.hoverBackground = white(0.9, 0.12);
  // The accent is opaque, so the factor is also the final alpha: 0.08 here and 0.12 for the button
  // hover.
  c.selectedBackground = faded(accent, 0.08);
  c.buttonBackground = white(0.95, 0.1);
  c.buttonHoverBackground = faded(accent, 0.12);
  c.scrollbarBackground = white(1, 0.01);
  c.scrollbarThumb = white(0.4, 0.3);
  c.contentText = white(0.05);
  c.contentSecondaryText = white(0.3);
  c.alternatingRowColors = {white(0.98, 0.02), white(0.95, 0.04), white(0.92, 0.03)};
  // Besides borders, these tint the icons that iconColor's glass table does not list, so such
  // icons come out at only 8 to 12 percent opacity.
  c.borderColors = {white(0.6, 0.1), white(0.5, 0.12), white(0.7, 0.08)};
  return c;
}

// Differs from glassPalette mainly in weight: the card has alpha 0.5 against 0.03 there, and the
// rows 0.4 to 0.5 against at most 0.04. Less of what lies behind shows through.
ThemeColors frostedGlassPalette() {
  const QColor accent = accentColor(ColorScheme::light);
  ThemeColors c;
  c.primary = white(0.15);
  c.secondary = white(0.3);
  c.background = c.secondaryBackground = c.tertiaryBackground = white(1, 0.01);
  c.text = white(0.15);
  c.secondaryText = white(0.35);
  c.accent = accent;
  c.divider = black(0.15);
  c.cardBackground = white(1, 0.5);
  c.hoverBackground = white(1, 0.65);
  c.selectedBackground = faded(accent, 0.2);
  c.buttonBackground = white(1, 0.4);
  c.buttonHoverBackground = white(1, 0.55);
  c.scrollbarBackground = black(0.01);
  c.scrollbarThumb = black(0.25);
  c.contentText = white(0.1);
  c.contentSecondaryText = white(0.35);
  // All rows are pure white and differ in alpha alone, so the striping shows only over something
  // that is not white itself.
  c.alternatingRowColors = {white(1, 0.45), white(1, 0.4), white(1, 0.5), white(1, 0.42)};
  c.borderColors = {black(0.12), black(0.15), black(0.1)};
  return c;
}

// The dark colourful themes share their shape: clear backgrounds and card, opaque roles.
ThemeColors colourful() {
  // Sets five roles and leaves the rest as default-constructed, invalid QColors. A builder that
  // starts here must assign the other eleven plain roles itself, and the optionals and lists if
  // the theme wants them.
  ThemeColors c;
  c.background = c.secondaryBackground = c.tertiaryBackground = clearColor();
  c.cardBackground = clearColor();
  c.buttonBackground = clearColor();
  return c;
}

ThemeColors blueberryPalette() {
  ThemeColors c = colourful();
  c.primary = rgb(0.7, 0.85, 1);
  c.secondary = rgb(0.6, 0.75, 0.95);
  c.text = rgb(0.85, 0.92, 1);
  c.secondaryText = rgb(0.7, 0.82, 0.95);
  c.accent = rgb(0.2, 0.6, 1);
  c.divider = rgb(0.3, 0.5, 0.8);
  c.hoverBackground = rgb(0.15, 0.25, 0.5);
  c.selectedBackground = rgb(0.2, 0.6, 1, 0.4);
  c.buttonHoverBackground = rgb(0.2, 0.3, 0.55);
  c.scrollbarBackground = rgb(0.12, 0.2, 0.45);
  c.scrollbarThumb = rgb(0.4, 0.65, 0.95);
  c.contentText = white(0.96);
  c.contentSecondaryText = rgb(0.75, 0.85, 0.98);
  // Opaque, so these rows look the same whatever is behind them, unlike the translucent rows of
  // aquaPalette and the themes after it.
  c.alternatingRowColors = {rgb(0.09, 0.16, 0.4),  rgb(0.11, 0.19, 0.43), rgb(0.1, 0.17, 0.41),
                            rgb(0.12, 0.21, 0.45), rgb(0.08, 0.15, 0.39), rgb(0.13, 0.22, 0.46)};
  c.borderColors = {rgb(0.2, 0.6, 1),    rgb(0.3, 0.65, 0.98), rgb(0.4, 0.7, 1),
                    rgb(0.15, 0.55, 0.95), rgb(0.25, 0.62, 0.99), rgb(0.35, 0.68, 0.96)};
  return c;
}

ThemeColors strawberryPalette() {
  ThemeColors c = colourful();
  c.primary = rgb(1, 0.7, 0.8);
  c.secondary = rgb(0.95, 0.6, 0.7);
  c.text = rgb(1, 0.85, 0.92);
  c.secondaryText = rgb(0.95, 0.7, 0.82);
  c.accent = rgb(1, 0.2, 0.6);
  c.divider = rgb(0.8, 0.3, 0.5);
  c.hoverBackground = rgb(0.5, 0.15, 0.25);
  c.selectedBackground = rgb(1, 0.2, 0.6, 0.4);
  c.buttonHoverBackground = rgb(0.55, 0.2, 0.3);
  c.scrollbarBackground = rgb(0.45, 0.12, 0.2);
  c.scrollbarThumb = rgb(0.95, 0.4, 0.65);
  c.contentText = white(0.96);
  c.contentSecondaryText = rgb(0.98, 0.75, 0.85);
  // Each row holds the levels of the blueberry row at the same index with the channels rotated:
  // (0.09, 0.16, 0.4) there is (0.4, 0.09, 0.16) here. Changing one list alone ends that match.
  c.alternatingRowColors = {rgb(0.4, 0.09, 0.16),  rgb(0.43, 0.11, 0.19), rgb(0.41, 0.1, 0.17),
                            rgb(0.45, 0.12, 0.21), rgb(0.39, 0.08, 0.15), rgb(0.46, 0.13, 0.22)};
  c.borderColors = {rgb(1, 0.2, 0.6),    rgb(0.98, 0.3, 0.65), rgb(1, 0.4, 0.7),
                    rgb(0.95, 0.15, 0.55), rgb(0.99, 0.25, 0.62), rgb(0.96, 0.35, 0.68)};
  return c;
}

ThemeColors aquaPalette() {
  ThemeColors c = colourful();
  c.primary = rgb(0.4, 0.85, 1);
  c.secondary = rgb(0.3, 0.7, 0.9);
  c.text = rgb(0.8, 0.95, 1);
  c.secondaryText = rgb(0.6, 0.85, 0.95);
  c.accent = rgb(0, 0.9, 1);
  c.divider = rgb(0.2, 0.6, 0.8, 0.4);
  c.hoverBackground = rgb(0.2, 0.5, 0.7, 0.5);
  c.selectedBackground = rgb(0, 0.9, 1, 0.25);
  c.buttonHoverBackground = rgb(0.25, 0.55, 0.75, 0.8);
  c.scrollbarBackground = rgb(0.1, 0.35, 0.5, 0.3);
  c.scrollbarThumb = rgb(0.3, 0.75, 0.95, 0.8);
  c.contentText = white(0.95);
  c.contentSecondaryText = rgb(0.7, 0.9, 1);
  // Alpha varies from 0.4 to 0.7 along with the colour, so the contrast between rows depends on
  // the surface below.
  c.alternatingRowColors = {rgb(0.06, 0.28, 0.42, 0.5), rgb(0.1, 0.35, 0.5, 0.6),
                            rgb(0.08, 0.32, 0.46, 0.4), rgb(0.12, 0.38, 0.54, 0.7),
                            rgb(0.05, 0.26, 0.4, 0.45), rgb(0.14, 0.42, 0.58, 0.65)};
  c.borderColors = {rgb(0, 0.9, 1),   rgb(0.2, 0.85, 0.95), rgb(0.4, 0.8, 1),
                    rgb(0, 0.75, 0.9), rgb(0.3, 0.9, 1),     rgb(0.1, 0.8, 0.95)};
  return c;
}

ThemeColors iosAppPalette() {
  ThemeColors c = colourful();
  c.primary = rgb(0.85, 0.75, 1);
  c.secondary = rgb(0.7, 0.65, 0.95);
  c.text = rgb(0.95, 0.9, 1);
  c.secondaryText = rgb(0.8, 0.75, 0.95);
  c.accent = rgb(0.7, 0.5, 1);
  c.divider = rgb(0.5, 0.3, 0.7, 0.3);
  c.hoverBackground = rgb(0.4, 0.2, 0.6, 0.3);
  c.selectedBackground = rgb(0.6, 0.4, 0.9, 0.25);
  c.buttonHoverBackground = rgb(0.45, 0.25, 0.65, 0.5);
  c.scrollbarBackground = rgb(0.2, 0.1, 0.35, 0.2);
  c.scrollbarThumb = rgb(0.6, 0.4, 0.9, 0.6);
  c.contentText = white(0.95);
  c.contentSecondaryText = rgb(0.9, 0.85, 1);
  // This theme has a widget in ThemeBackground; alphas of 0.45 and 0.5 let a backdrop tint the
  // rows.
  c.alternatingRowColors = {rgb(0.3, 0.1, 0.5, 0.5),   rgb(0.1, 0.3, 0.6, 0.45),
                            rgb(0.5, 0.1, 0.4, 0.5),   rgb(0.25, 0.15, 0.55, 0.5),
                            rgb(0.15, 0.25, 0.55, 0.45), rgb(0.45, 0.15, 0.45, 0.5)};
  c.borderColors = {rgb(0.7, 0.5, 1),  rgb(0.5, 0.6, 1),   rgb(0.9, 0.4, 0.8),
                    rgb(0.6, 0.4, 0.95), rgb(0.4, 0.5, 0.95), rgb(0.8, 0.5, 0.9)};
  return c;
}

ThemeColors lavaLampPalette() {
  ThemeColors c = colourful();
  c.primary = rgb(1, 0.7, 0.4);
  c.secondary = rgb(0.95, 0.5, 0.3);
  c.text = rgb(1, 0.95, 0.9);
  c.secondaryText = rgb(0.95, 0.8, 0.7);
  c.accent = rgb(1, 0.5, 0.2);
  c.divider = rgb(0.9, 0.4, 0.3, 0.3);
  c.hoverBackground = rgb(0.8, 0.3, 0.2, 0.3);
  c.selectedBackground = rgb(1, 0.5, 0.3, 0.25);
  c.buttonHoverBackground = rgb(0.9, 0.4, 0.3, 0.5);
  c.scrollbarBackground = rgb(0.3, 0.1, 0.1, 0.2);
  c.scrollbarThumb = rgb(0.9, 0.5, 0.3, 0.6);
  c.contentText = white(0.95);
  c.contentSecondaryText = rgb(1, 0.9, 0.8);
  // Same alpha pattern as the iosApp rows, 0.5 and 0.45, for a theme that also has a background
  // widget.
  c.alternatingRowColors = {rgb(0.9, 0.3, 0.1, 0.5),  rgb(0.95, 0.5, 0.2, 0.45),
                            rgb(0.8, 0.2, 0.3, 0.5),  rgb(1, 0.4, 0.2, 0.5),
                            rgb(0.85, 0.3, 0.4, 0.45), rgb(0.95, 0.6, 0.2, 0.5)};
  c.borderColors = {rgb(1, 0.5, 0.2),   rgb(0.95, 0.6, 0.3), rgb(1, 0.4, 0.3),
                    rgb(0.9, 0.7, 0.2), rgb(1, 0.3, 0.4),    rgb(0.95, 0.5, 0.4)};
  return c;
}

ThemeColors crayonBoxPalette() {
  ThemeColors c = colourful();
  c.primary = rgb(1, 1, 1);
  c.secondary = rgb(0.95, 0.95, 1);
  c.text = rgb(1, 1, 1);
  c.secondaryText = rgb(0.95, 0.95, 0.95);
  c.accent = rgb(1, 0.8, 0);
  c.divider = white(1, 0.3);
  c.hoverBackground = white(1, 0.2);
  c.selectedBackground = white(1, 0.3);
  c.buttonHoverBackground = white(1, 0.25);
  c.scrollbarBackground = white(1, 0.1);
  c.scrollbarThumb = white(1, 0.5);
  c.contentText = white(1);
  c.contentSecondaryText = rgb(0.95, 0.95, 0.95);
  // Black at low alpha only darkens the backdrop by 5 to 12 percent and adds no hue of its own.
  c.alternatingRowColors = {black(0.1), black(0.05), black(0.12),
                            black(0.08), black(0.06), black(0.1)};
  // Seven entries against six rows, so the two lists cannot be paired by index; each needs its own
  // length as the bound.
  c.borderColors = {rgb(1, 0, 0), rgb(1, 0.5, 0),   rgb(1, 1, 0),  rgb(0, 1, 0),
                    rgb(0, 0.5, 1), rgb(0.3, 0, 0.8), rgb(0.6, 0, 1)};
  return c;
}

ThemeColors campfirePalette() {
  ThemeColors c = colourful();
  c.primary = rgb(1, 0.9, 0.7);
  c.secondary = rgb(1, 0.75, 0.5);
  c.text = rgb(1, 0.95, 0.85);
  c.secondaryText = rgb(1, 0.85, 0.65);
  c.accent = rgb(1, 0.6, 0.2);
  c.divider = rgb(0.8, 0.4, 0.2, 0.3);
  c.hoverBackground = rgb(1, 0.5, 0, 0.15);
  c.selectedBackground = rgb(1, 0.6, 0.2, 0.25);
  c.buttonHoverBackground = rgb(1, 0.5, 0.2, 0.3);
  c.scrollbarBackground = black(0.01);
  c.scrollbarThumb = rgb(1, 0.6, 0.3, 0.5);
  c.contentText = white(0.95);
  c.contentSecondaryText = rgb(1, 0.9, 0.75);
  // Only the alpha differs, from 0.12 to 0.25, a stronger darkening than in crayonBoxPalette.
  c.alternatingRowColors = {black(0.2),  black(0.15), black(0.25),
                            black(0.18), black(0.12), black(0.22)};
  c.borderColors = {rgb(1, 0.8, 0),   rgb(1, 0.5, 0),   rgb(1, 0.3, 0),
                    rgb(0.3, 0.6, 1), rgb(1, 0.9, 0.5), rgb(1, 0.4, 0.1)};
  return c;
}

// Built once, on first request (thread-safe static initialisation), and copied out.
const ThemeColors& fixedPalette(AppTheme theme) {
  // There is no default label, which lets a compiler warn when a new AppTheme value is not handled
  // here.
  switch (theme) {
    case AppTheme::clear:
    // The braces give each case its own scope, so that each can hold a static named p. A palette
    // is built only when its theme is first asked for.
    case AppTheme::dark: {
      static const ThemeColors p = darkPalette();
      return p;
    }
    case AppTheme::light: {
      static const ThemeColors p = lightPalette();
      return p;
    }
    case AppTheme::candyShop: {
      static const ThemeColors p = candyShopPalette();
      return p;
    }
    case AppTheme::glass: {
      static const ThemeColors p = glassPalette();
      return p;
    }
    case AppTheme::frostedGlass: {
      static const ThemeColors p = frostedGlassPalette();
      return p;
    }
    case AppTheme::blueberry: {
      static const ThemeColors p = blueberryPalette();
      return p;
    }
    case AppTheme::strawberry: {
      static const ThemeColors p = strawberryPalette();
      return p;
    }
    case AppTheme::aqua: {
      static const ThemeColors p = aquaPalette();
      return p;
    }
    case AppTheme::iosApp: {
      static const ThemeColors p = iosAppPalette();
      return p;
    }
    case AppTheme::lavaLamp: {
      static const ThemeColors p = lavaLampPalette();
      return p;
    }
    case AppTheme::crayonBox: {
      static const ThemeColors p = crayonBoxPalette();
      return p;
    }
    // forTheme handles `system` before calling this function, so that label is here to complete
    // the switch. Both labels leave the switch for the campfire palette below.
    case AppTheme::campfire:
    case AppTheme::system:
      break;
  }
  // Placed after the switch so that the function returns a valid reference on all paths, even for
  // a value outside the enumeration.
  static const ThemeColors campfire = campfirePalette();
  return campfire;
}

}  // namespace

// Uses desktop-like colours for one appearance and keeps nothing between calls. The content text
// roles stay unset and the lists empty, so iconColor yields the text colour for ordinary names.
ThemeColors ThemeColors::defaultPalette(ColorScheme s) {
  const QColor accent = accentColor(s);
  ThemeColors c;
  c.primary = labelColor(s);
  c.secondary = secondaryLabelColor(s);
  c.background = c.secondaryBackground = c.tertiaryBackground = clearColor();
  c.text = labelColor(s);
  c.secondaryText = secondaryLabelColor(s);
  c.accent = accent;
  c.divider = separatorColor(s);
  c.cardBackground = clearColor();
  // Hover, button hover and selection are the same accent at rising alpha, 0.1, 0.15 and 0.2, so
  // selection stays the strongest of the three.
  c.hoverBackground = faded(accent, 0.1);
  c.selectedBackground = faded(accent, 0.2);
  c.buttonBackground = clearColor();
  c.buttonHoverBackground = faded(accent, 0.15);
  c.scrollbarBackground = black(0.01);
  c.scrollbarThumb = white(0.5, 0.15);
  return c;
}

// The `system` test has to come first, because fixedPalette would answer it with the campfire
// colours. Returning by value gives callers their own copy, so changing it cannot alter the stored
// palette.
ThemeColors ThemeColors::forTheme(AppTheme theme, ColorScheme systemScheme) {
  if (theme == AppTheme::system) return defaultPalette(systemScheme);
  return fixedPalette(theme);
}

// Used in place of qHash, which Qt seeds per process by default and which could thus give an icon
// another colour at each launch. Changing either constant or the order of the two steps in the
// loop would reshuffle the tints.
quint64 ThemeColors::stableHash(const QString& text) {
  quint64 hash = 14695981039346656037ull;
  for (const QChar ch : text) {
    // Mixes in the whole 16-bit unit at once rather than its two bytes. For ASCII names this gives
    // the same result as hashing the characters as single bytes.
    hash ^= ch.unicode();
    // Overflow is intended: unsigned arithmetic wraps modulo 2^64, so the result is well defined
    // and the same on each platform.
    hash *= 1099511628211ull;
  }
  return hash;
}

// Tries the most specific rule first: the grey levels of the glass themes, then the inactive tabs,
// then a border colour chosen by hash, and last the plain text colour. A glass name without a grey
// level of its own carries on into the general rules.
QColor ThemeColors::iconColor(const QString& name, AppTheme theme) const {
  if (AppThemes::isGlass(theme)) {
    const bool frosted = theme == AppTheme::frostedGlass;
    // Built on the first glass lookup and then shared by later calls for either glass theme.
    // Values in it must therefore not depend on `theme` or `frosted`, or the first caller's theme
    // would fix them for both.
    static const QHash<QString, double> glassLevels = {
        {QStringLiteral("trash-icon"), 0.2},
        {QStringLiteral("category-icon"), 0.2},
        {QStringLiteral("folder-icon"), 0.2},
        {QStringLiteral("tab-history"), 0.15},
        {QStringLiteral("tab-snippets"), 0.15},
        {QStringLiteral("title"), 0.25},
        {QStringLiteral("settings-gear"), 0.25},
        {QStringLiteral("resize-handle-1"), 0.4},
        {QStringLiteral("resize-handle-2"), 0.4},
        {QStringLiteral("resize-handle-3"), 0.4},
        {QStringLiteral("resize-handle-1-inactive"), 0.6},
        {QStringLiteral("resize-handle-2-inactive"), 0.6},
        {QStringLiteral("resize-handle-3-inactive"), 0.6},
    };
    // Kept out of the table because the level differs by theme: 0.35 for frostedGlass, 0.3
    // otherwise.
    if (name == QLatin1String("tab-history-inactive") ||
        name == QLatin1String("tab-snippets-inactive"))
      return white(frosted ? 0.35 : 0.3);
    // constFind tells a missing name apart from a level of 0, which a plain value lookup would
    // return for both.
    const auto it = glassLevels.constFind(name);
    if (it != glassLevels.constEnd()) return white(*it);
  }
  // Must precede the hash rule, or an inactive tab would get a border colour in themes that have
  // them. The fade applies on top of the text's own alpha: 0.85 in the `system` palette becomes
  // about 0.72.
  if (name == QLatin1String("tab-history-inactive") ||
      name == QLatin1String("tab-snippets-inactive"))
    return faded(text, 0.85);
  // The empty check also prevents a remainder by zero. The remainder is taken in 64 bits before
  // the cast to int, since casting the hash first could give a negative index. With crayonBox's
  // seven borders, a hash of 15 would give index 1, the orange.
  if (!borderColors.isEmpty())
    return borderColors.at(int(stableHash(name) % quint64(borderColors.size())));
  // Reached when the palette has no borders, as with clear, dark, light and system.
  return text;
}
