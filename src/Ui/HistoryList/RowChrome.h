// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRectF>
#include <optional>

#include "Base/ColorScheme.h"
#include "Categories/Category.h"
#include "Ui/Kit/AppTheme.h"
#include "Ui/Kit/EnhancedClipboardCardSettings.h"
#include "Ui/Kit/MaterialStyle.h"
#include "Ui/Kit/ThemeColors.h"

class QPainter;

// The chrome around a history item in a list: the layer behind its content, its clip radius,
// the ring and the border drawn over it, and the fill that marks it selected. Pure functions of
// the state below; each returns what to draw, and one paint() draws it.
namespace RowChrome {

// A row of the vertical list or a cell of the horizontal strip.
enum class Place { row, cell };

struct State {
  Place place = Place::row;
  bool isMinimal = false;
  bool isScrolling = false;
  bool isSelected = false;
  bool isRecentlyCopied = false;
  bool isNextSequential = false;
  qint64 index = 0;
  AppTheme theme = AppTheme::system;
  ColorScheme scheme = ColorScheme::light;
  // The Settings::cellTransparency the card material is drawn at.
  double cellTransparency = 85;
};

struct Background {
  enum class Kind { none, thinMaterial, frostedGlass, cardMaterial };
  Kind kind = Kind::none;
  double cornerRadius = 0;
  MaterialStyle card;    // cardMaterial: the card material
  QColor dividerStroke;  // cardMaterial: the 0.5-wide outline over it
  bool operator==(const Background&) const = default;
};

struct Stroke {
  enum class Shape { none, rectangle, roundedRectangle };
  Shape shape = Shape::none;
  double cornerRadius = 0;
  QColor colour;
  double width = 0;
  // Drawn inside the shape (inset by half the width) rather than centred on its edge.
  bool inner = false;
  bool isEmpty() const { return shape == Shape::none; }
  bool operator==(const Stroke&) const = default;
};

struct Fill {
  QColor colour;  // invalid: nothing
  double cornerRadius = 0;
  bool isEmpty() const { return !colour.isValid(); }
  bool operator==(const Fill&) const = default;
};

Background backgroundLayer(const State& state, const EnhancedClipboardCardSettings& settings,
                           const ThemeColors& colors);
// The radius a cell is clipped to.
double cellCornerRadius(const State& state, const EnhancedClipboardCardSettings& settings);
// The radius a row is clipped to; none for a minimal row while the list scrolls.
std::optional<double> rowClipRadius(const State& state);
// The accent ring of a selected cell (nothing for rows).
Stroke selectionRing(const State& state, const EnhancedClipboardCardSettings& settings,
                     const ThemeColors& colors);
Stroke borderOverlay(const State& state, const EnhancedClipboardCardSettings& settings,
                     const ThemeColors& colors, const std::optional<Category>& category);
// Whether the category's colour marks the border.
bool categoryIndicates(const Category& category, const EnhancedClipboardCardSettings& settings);
QColor borderColor(bool isSelected, const std::optional<Category>& category,
                   const EnhancedClipboardCardSettings& settings, const ThemeColors& colors);
double borderWidth(bool isSelected, const std::optional<Category>& category,
                   const EnhancedClipboardCardSettings& settings);
// The fill behind a selected item, the next item of sequential paste or (cells) the item just
// copied.
Fill selectionHighlight(const State& state, const EnhancedClipboardCardSettings& settings,
                        const ThemeColors& colors);
// Whether a row or cell may look its category up now.
bool looksUpCategory(const State& state);
// The scale of a just-copied item: rows shrink (not while scrolling), cells grow.
double copyFeedbackScale(const State& state);

void paintBackground(QPainter& painter, const QRectF& rect, const Background& background,
                     ColorScheme scheme);
void paintStroke(QPainter& painter, const QRectF& rect, const Stroke& stroke);
void paintFill(QPainter& painter, const QRectF& rect, const Fill& fill);
// The mark of the row a dragged item would drop on: a green line along the row's top, inset
// 8 px on either side, over a faint green glow.
void paintDropTargetMarker(QPainter& painter, const QRectF& row);
QRectF dropTargetMarkerLine(const QRectF& row);
QColor dropTargetMarkerColour();

}  // namespace RowChrome

// The frame of a row or cell around its content.
namespace RowFrame {

struct Insets {
  double top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const Insets&) const = default;
};

// The padding between a row's edge and its content stack (the outer paddings of the row's
// body, borders included).
Insets rowPadding(bool isMinimal, const EnhancedClipboardCardSettings& settings);
// The padding of a cell's content stack.
Insets cellPadding(bool isMinimal, const EnhancedClipboardCardSettings& settings);
// A cell's height for its owner's available height (none: 280).
double cellHeight(bool isMinimal, const EnhancedClipboardCardSettings& settings,
                  std::optional<double> availableHeight);
// The most a cell's content may take; none when unbounded.
std::optional<double> cellContentMaxHeight(std::optional<double> availableHeight,
                                           double sourceAppIconSize);
// A row's fixed height, when the settings fix it.
std::optional<double> fixedRowHeight(const EnhancedClipboardCardSettings& settings);

}  // namespace RowFrame
