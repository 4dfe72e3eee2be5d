// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/RowChrome.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "Categories/CategoryColor.h"
#include "Ui/Kit/CardBackgroundMaterial.h"
#include "Ui/Kit/ColorMath.h"
#include "Ui/Kit/FrostedGlassBackground.h"
#include "Ui/Kit/MaterialPainter.h"

namespace RowChrome {
namespace {

// Decides how the surroundings of one history item look, then paints them. The functions that take
// a State turn it, with the settings and theme colours, into plain Background, Stroke and Fill
// values, and the paint functions draw those values without looking at the State again. Where
// several looks could apply, super-compact minimal is tested before minimal, minimal before
// frosted glass, and the standard card comes last, so reordering the tests changes which look
// wins. The layers have to agree on corner radii to line up. RowFrame separately works out
// paddings and heights from the settings and the space on offer.
constexpr double kRadius = 6;
constexpr double kFrostedRadius = 16;
const QColor kSystemBlue(0, 122, 255);
const QColor kSystemGreen(52, 199, 89);

// The super-compact setting counts only together with minimal mode, so leaving it on has no effect
// on full cards.
bool superCompact(const State& state, const EnhancedClipboardCardSettings& settings) {
  return state.isMinimal && settings.minimalSuperCompact;
}

QColor faded(const QColor& colour, double opacity) { return ColorMath::withOpacity(colour, opacity); }

// Builds a stroke centred on the edge, so half its width falls outside the rectangle: a width of 2
// reaches 1 beyond it.
Stroke rounded(const QColor& colour, double width) {
  return Stroke{Stroke::Shape::roundedRectangle, kRadius, colour, width, false};
}

Stroke selectedStroke(const EnhancedClipboardCardSettings& settings, const ThemeColors& colors) {
  return rounded(faded(colors.accent, 0.9), settings.selectionBorderWidth);
}

QPainterPath roundedPath(const QRectF& rect, double radius) {
  QPainterPath path;
  if (radius > 0)
    path.addRoundedRect(rect, radius, radius);
  else
    path.addRect(rect);
  return path;
}

}  // namespace

// A super-compact row gets the default Background, whose kind none paints nothing. A super-compact
// cell does not stop there and still takes the thin material.
Background backgroundLayer(const State& state, const EnhancedClipboardCardSettings& settings,
                           const ThemeColors& colors) {
  Background background;
  if (superCompact(state, settings) && state.place == Place::row) return background;
  if (state.isMinimal) {
    background.kind = Background::Kind::thinMaterial;
    background.cornerRadius = kRadius;
    return background;
  }
  // Reached only when the item is not minimal, so a minimal item under the frosted theme has the
  // thin material and not the glass pane.
  if (state.theme == AppTheme::frostedGlass) {
    background.kind = Background::Kind::frostedGlass;
    background.cornerRadius = kFrostedRadius;
    return background;
  }
  background.kind = Background::Kind::cardMaterial;
  background.cornerRadius = kRadius;
  background.card = CardBackgroundMaterial::material(state.theme, colors, state.scheme,
                                                     state.cellTransparency, state.index, false);
  // The outline's opacity follows the transparency percentage: 50 gives 0.5 * 0.3 = 0.15, and 0
  // gives 0, which paintBackground takes as no outline.
  background.dividerStroke = faded(colors.divider, settings.backgroundTransparency / 100.0 * 0.3);
  return background;
}

// selectionRing takes its radius from here too, so the ring keeps following the cell's clipped
// corners when these values change.
double cellCornerRadius(const State& state, const EnhancedClipboardCardSettings& settings) {
  if (superCompact(state, settings)) return 0;
  if (state.isMinimal) return kRadius;
  if (state.theme == AppTheme::frostedGlass) return kFrostedRadius;
  return kRadius;
}

// An empty result means no clipping at all, which differs from a radius of 0. Full rows keep their
// radius while scrolling.
std::optional<double> rowClipRadius(const State& state) {
  if (state.isMinimal) {
    if (state.isScrolling) return std::nullopt;
    return kRadius;
  }
  return state.theme == AppTheme::frostedGlass ? kFrostedRadius : kRadius;
}

// The ring is separate from borderOverlay, and a selected cell can get both. Being centred on the
// edge, its 4 units lie 2 inside and 2 outside the cell.
Stroke selectionRing(const State& state, const EnhancedClipboardCardSettings& settings,
                     const ThemeColors& colors) {
  if (state.place != Place::cell || !state.isSelected) return {};
  return Stroke{Stroke::Shape::roundedRectangle, cellCornerRadius(state, settings), colors.accent,
                4, false};
}

// Smart categories have a switch of their own that is tested before the general one: with
// showCategoryBorders off and showSmartCategoryBorders on, a smart category still marks the border
// while the other types do not.
bool categoryIndicates(const Category& category, const EnhancedClipboardCardSettings& settings) {
  if (category.type == CategoryType::smart && settings.showSmartCategoryBorders) return true;
  if (!settings.showCategoryBorders) return false;
  switch (category.type) {
    case CategoryType::userCreated: return settings.showIndicatorsForUserCategories;
    case CategoryType::smart: return settings.showIndicatorsForSmartCategories;
    case CategoryType::system: return settings.showIndicatorsForSystemCategories;
  }
  return false;
}

// Selection outranks the category, and the category outranks the plain cell border. borderWidth
// tests in the same order, so colour and width come from the same source; change the two together.
// A category colour that cannot be parsed falls back to gray.
QColor borderColor(bool isSelected, const std::optional<Category>& category,
                   const EnhancedClipboardCardSettings& settings, const ThemeColors& colors) {
  if (isSelected) return faded(colors.accent, 0.9);
  if (!category) return settings.cellBorderColor;
  if (categoryIndicates(*category, settings))
    return faded(CategoryColor::initHex(category->color).value_or(QColor(Qt::gray)), 0.4);
  return settings.cellBorderColor;
}

double borderWidth(bool isSelected, const std::optional<Category>& category,
                   const EnhancedClipboardCardSettings& settings) {
  if (isSelected) return settings.selectionBorderWidth;
  if (category && categoryIndicates(*category, settings))
    return double(settings.categoryBorderWidth);
  return settings.cellBorderWidth;
}

// The first matching case wins, and an empty Stroke means no border. The category matters only in
// the last case, a full card at rest outside the card-based layout.
Stroke borderOverlay(const State& state, const EnhancedClipboardCardSettings& settings,
                     const ThemeColors& colors, const std::optional<Category>& category) {
  if (state.place == Place::row && superCompact(state, settings)) {
    if (!state.isSelected) return {};
    // An inner stroke keeps its whole width within the row. Centred on the edge, half of it would
    // fall outside the row's rectangle.
    return Stroke{Stroke::Shape::rectangle, 0, faded(colors.accent, 0.9),
                  settings.selectionBorderWidth, true};
  }
  // Minimal items have a border whatever showCellBorders says: a faint line of width 1 when not
  // selected.
  if (state.isMinimal)
    return state.isSelected ? selectedStroke(settings, colors) : rounded(faded(colors.divider, 0.35), 1);
  // Frosted items get no border even when selected; selectionHighlight, and selectionRing for
  // cells, still mark them.
  if (state.theme == AppTheme::frostedGlass) return {};
  if (settings.useCardBasedLayout)
    return state.isSelected ? selectedStroke(settings, colors) : Stroke{};
  // Switching cell borders off hides them for unselected items only, so a selection stays visible.
  if (!state.isSelected && !settings.showCellBorders) return {};
  // The category is left out while scrolling, in step with looksUpCategory, which refuses lookups
  // then.
  if (state.isScrolling)
    return state.isSelected ? selectedStroke(settings, colors)
                            : rounded(settings.cellBorderColor, settings.cellBorderWidth);
  return rounded(borderColor(state.isSelected, category, settings, colors),
                 borderWidth(state.isSelected, category, settings));
}

// One fill at most is chosen: selected wins over next in sequence, which wins over recently
// copied. In full cards, rows use a fixed blue where cells use the theme's accent.
Fill selectionHighlight(const State& state, const EnhancedClipboardCardSettings& settings,
                        const ThemeColors& colors) {
  const double radius = superCompact(state, settings) ? 0
                        : state.isMinimal             ? kRadius
                        : state.theme == AppTheme::frostedGlass ? kFrostedRadius
                                                                : kRadius;
  const bool row = state.place == Place::row;
  // While scrolling, a row keeps only its selected fill; the next-in-sequence mark returns when
  // the list rests.
  if (row && state.isScrolling && !state.isSelected) return {};
  const QColor white(Qt::white);
  QColor colour;
  if (state.isSelected) {
    colour = state.isMinimal ? faded(white, row ? 0.18 : 0.14)
                             : faded(row ? kSystemBlue : colors.accent, 0.2);
  } else if (state.isNextSequential) {
    colour = state.isMinimal ? faded(white, 0.12) : faded(row ? kSystemBlue : colors.accent, 0.3);
  } else if (state.isRecentlyCopied && !row) {
    colour = state.isMinimal ? faded(white, 0.08) : faded(kSystemGreen, 0.1);
  }
  // A default QColor is invalid, which is how the case where no branch chose a colour is
  // recognised.
  if (!colour.isValid()) return {};
  return Fill{colour, radius};
}

// Minimal rows can skip the lookup because borderOverlay returns for them before it reads the
// category.
bool looksUpCategory(const State& state) {
  if (state.isScrolling) return false;
  return state.place == Place::cell || !state.isMinimal;
}

double copyFeedbackScale(const State& state) {
  if (!state.isRecentlyCopied) return 1.0;
  if (state.place == Place::cell) return 1.05;
  return state.isScrolling ? 1.0 : 0.95;
}

void paintBackground(QPainter& painter, const QRectF& rect, const Background& background,
                     ColorScheme scheme) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath shape = roundedPath(rect, background.cornerRadius);
  switch (background.kind) {
    case Background::Kind::none: break;
    case Background::Kind::thinMaterial:
      painter.fillPath(shape, MaterialPainter::materialColor(Material::thin, scheme));
      break;
    case Background::Kind::frostedGlass:
      FrostedGlassBackground::paintPane(painter, rect, background.cornerRadius, 0.561);
      break;
    case Background::Kind::cardMaterial:
      MaterialPainter::paint(painter, rect, background.card, scheme);
      // A fully transparent outline is skipped.
      if (background.dividerStroke.alphaF() > 0) {
        painter.setPen(QPen(background.dividerStroke, 0.5));
        // drawPath also fills with the current brush, so a brush left set by the caller would
        // cover the material just painted.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(roundedPath(rect, kRadius));
      }
      break;
  }
  painter.restore();
}

void paintStroke(QPainter& painter, const QRectF& rect, const Stroke& stroke) {
  // Qt draws a pen of width 0 as a one-pixel line, so a border width of 0 has to be caught here to
  // draw nothing.
  if (stroke.isEmpty() || stroke.width <= 0) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(stroke.colour, stroke.width);
  // Qt's default bevel join would cut the corners of a plain rectangle; the miter join keeps them
  // square.
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  QRectF shape = rect;
  double radius = stroke.shape == Stroke::Shape::rectangle ? 0 : stroke.cornerRadius;
  if (stroke.inner) {
    // Moving the path in by half the width puts the stroke's outer edge on the rectangle. With
    // width 2 and radius 6, a 100 by 40 rectangle is drawn along 98 by 38 with radius 5. The
    // radius stops at 0 when the stroke is thick.
    const double h = stroke.width / 2;
    shape = rect.adjusted(h, h, -h, -h);
    radius = std::max(0.0, radius - h);
  }
  painter.drawPath(roundedPath(shape, radius));
  painter.restore();
}

void paintFill(QPainter& painter, const QRectF& rect, const Fill& fill) {
  if (fill.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(roundedPath(rect, fill.cornerRadius), fill.colour);
  painter.restore();
}

QColor dropTargetMarkerColour() { return QColor(52, 199, 89); }

// A row 300 wide starting at 0 gets a line from 8 to 292. At 16 or narrower the width becomes 0,
// and paintDropTargetMarker then draws nothing.
QRectF dropTargetMarkerLine(const QRectF& row) {
  return QRectF(row.left() + 8, row.top(), std::max(0.0, row.width() - 16), 3);
}

void paintDropTargetMarker(QPainter& painter, const QRectF& row) {
  const QRectF line = dropTargetMarkerLine(row);
  if (line.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QColor glow = dropTargetMarkerColour();
  glow.setAlphaF(0.2);
  // The glow is painted first so the line lies over it. It reaches 2 past each end and 3 below the
  // line, but not above the row's top.
  painter.fillPath(roundedPath(line.adjusted(-2, 0, 2, 3), 3), glow);
  QColor colour = dropTargetMarkerColour();
  colour.setAlphaF(0.95);
  // A radius of 1.5 is half the line's height of 3, which rounds its ends fully.
  painter.fillPath(roundedPath(line, 1.5), colour);
  painter.restore();
}

}  // namespace RowChrome

namespace RowFrame {

Insets rowPadding(bool isMinimal, const EnhancedClipboardCardSettings& settings) {
  const bool superCompact = isMinimal && settings.minimalSuperCompact;
  // Half the border width is added because a centred stroke reaches that far inwards. With a
  // border width of 1, a normal row has 2.5 above and below, and a super-compact one 0.5.
  const double vertical =
      (superCompact ? 0 : 2) + (settings.showCellBorders ? settings.cellBorderWidth * 0.5 : 0);
  const double horizontal = isMinimal ? 0 : 4;
  return Insets{vertical, horizontal, vertical, horizontal};
}

Insets cellPadding(bool isMinimal, const EnhancedClipboardCardSettings& settings) {
  const bool superCompact = isMinimal && settings.minimalSuperCompact;
  const double vertical = superCompact ? 0 : 2;
  const double trailing = superCompact ? 0 : isMinimal ? 3.5 : 2;
  // Insets run top, left, bottom, right, so the 3 is the leading side. Unlike rowPadding, cell
  // borders add nothing here.
  return Insets{vertical, 3, vertical, trailing};
}

// With 300 available, a full cell is 276 high, a minimal one 273 and a super-compact one 280. The
// floor of 60 wins in small spaces: 80 available gives a full cell 60, not 56, and below 60 the
// cell is taller than the space.
double cellHeight(bool isMinimal, const EnhancedClipboardCardSettings& settings,
                  std::optional<double> availableHeight) {
  if (!availableHeight) return 280;
  const double inset = (isMinimal && settings.minimalSuperCompact) ? 20 : isMinimal ? 27 : 24;
  return std::max(60.0, *availableHeight - inset);
}

std::optional<double> cellContentMaxHeight(std::optional<double> availableHeight,
                                           double sourceAppIconSize) {
  if (!availableHeight) return std::nullopt;
  // The allowance grows with the icon: with 300 available and an icon size of 20, the content may
  // take 300 - (24 + 36) = 240. It does not drop below 60.
  return std::max(60.0, *availableHeight - (sourceAppIconSize * 1.2 + 36));
}

std::optional<double> fixedRowHeight(const EnhancedClipboardCardSettings& settings) {
  if (settings.useFixedCardHeight) return EnhancedClipboardCardSettings::kFixedCardHeight;
  return std::nullopt;
}

}  // namespace RowFrame
