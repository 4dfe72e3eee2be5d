// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <optional>

// The translucent surfaces the themes are drawn with, thinnest to thickest, and the two the glass
// themes put behind a whole window.
enum class Material { ultraThin, thin, regular, thick, ultraThick, hudWindow, fullScreenUI };

// One layer of a surface: a material or a colour, at an opacity of its own.
struct MaterialFill {
  std::optional<Material> material;
  QColor color;
  double opacity = 1.0;

  static MaterialFill of(Material material, double opacity = 1.0) {
    return MaterialFill{material, QColor(), opacity};
  }
  static MaterialFill of(const QColor& color, double opacity = 1.0) {
    return MaterialFill{std::nullopt, color, opacity};
  }
  bool operator==(const MaterialFill&) const = default;
};

// What a themed surface paints: a shape and its layers (the first at the bottom), the whole at
// `opacity`. The painters of the backgrounds, headers, cards and button groups return one, so
// tests can read what would be drawn.
struct MaterialStyle {
  enum class Shape { none, rectangle, roundedRectangle, capsule };

  Shape shape = Shape::none;
  double cornerRadius = 0;
  // Left and right inset of the shape (no inset at top and bottom).
  double horizontalInset = 0;
  QList<MaterialFill> layers;
  double opacity = 1.0;

  static MaterialStyle make(Shape shape, double cornerRadius, QList<MaterialFill> layers,
                            double opacity = 1.0) {
    MaterialStyle style;
    style.shape = shape;
    style.cornerRadius = cornerRadius;
    style.layers = std::move(layers);
    style.opacity = opacity;
    return style;
  }

  bool isEmpty() const { return shape == Shape::none || layers.isEmpty(); }
  bool operator==(const MaterialStyle&) const = default;
};
