// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/MaterialPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace MaterialPainter {

// The scheme picks the tone and the material picks the alpha; of the materials, hudWindow alone
// has an alpha that depends on the scheme too.
QColor materialColor(Material material, ColorScheme scheme) {
  const bool dark = scheme == ColorScheme::dark;
  double alpha = 0.6;
  switch (material) {
    case Material::ultraThin: alpha = 0.45; break;
    case Material::thin: alpha = 0.6; break;
    case Material::regular: alpha = 0.72; break;
    case Material::thick: alpha = 0.82; break;
    case Material::ultraThick: alpha = 0.9; break;
    case Material::hudWindow: alpha = dark ? 0.55 : 0.35; break;
    case Material::fullScreenUI: alpha = 0.6; break;
  }
  return dark ? QColor::fromRgbF(0.13, 0.13, 0.14, alpha)
              : QColor::fromRgbF(0.97, 0.97, 0.98, alpha);
}

QColor layerColor(const MaterialFill& fill, ColorScheme scheme) {
  // A set material wins over the fill's colour, which is then ignored.
  QColor colour = fill.material ? materialColor(*fill.material, scheme) : fill.color;
  // Multiplied, not replaced, so a thick material (0.82) at opacity 0.5 ends at 0.41.
  colour.setAlphaF(colour.alphaF() * fill.opacity);
  return colour;
}

QColor windowBase(ColorScheme scheme) {
  return scheme == ColorScheme::dark ? QColor::fromRgbF(0.16, 0.16, 0.17)
                                     : QColor::fromRgbF(0.93, 0.93, 0.94);
}

QPainterPath shapePath(const QRectF& rect, const MaterialStyle& material) {
  QPainterPath path;
  // Taken from both sides: an inset of 10 turns a width of 100 into 80.
  const QRectF r = rect.adjusted(material.horizontalInset, 0, -material.horizontalInset, 0);
  switch (material.shape) {
    case MaterialStyle::Shape::none: break;
    case MaterialStyle::Shape::rectangle: path.addRect(r); break;
    case MaterialStyle::Shape::roundedRectangle: {
      // Held to half the shorter side: radius 12 in a rectangle 16 high becomes 8.
      const double radius = std::min({material.cornerRadius, r.width() / 2, r.height() / 2});
      path.addRoundedRect(r, radius, radius);
      break;
    }
    case MaterialStyle::Shape::capsule: {
      const double radius = std::min(r.width(), r.height()) / 2;
      path.addRoundedRect(r, radius, radius);
      break;
    }
  }
  return path;
}

void paint(QPainter& painter, const QRectF& rect, const MaterialStyle& material,
           ColorScheme scheme) {
  if (material.isEmpty() || material.opacity <= 0) return;
  const QPainterPath path = shapePath(rect, material);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // Scales the opacity the painter came with, so a caller's fade still counts. It applies to each
  // layer by itself, not to the finished stack: at 0.5, two opaque layers leave a quarter of the
  // lower one visible.
  painter.setOpacity(painter.opacity() * material.opacity);
  for (const MaterialFill& layer : material.layers) {
    const QColor colour = layerColor(layer, scheme);
    if (colour.alpha() == 0) continue;
    painter.fillPath(path, colour);
  }
  painter.restore();
}

void paintWindowBase(QPainter& painter, const QRectF& rect, const MaterialStyle& material,
                     ColorScheme scheme, bool translucentWindows) {
  if (translucentWindows) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // A style that draws nothing may have no outline either, so the base then fills the whole
  // rectangle and leaves no pixel see-through.
  if (material.isEmpty())
    painter.fillRect(rect, windowBase(scheme));
  else
    painter.fillPath(shapePath(rect, material), windowBase(scheme));
  painter.restore();
}

}  // namespace MaterialPainter
