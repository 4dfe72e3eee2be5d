// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/LavaLampBackgroundView.h"

#include <QLinearGradient>
#include <QPainter>
#include <cstdlib>

#include "Ui/Kit/SwingAnimation.h"

namespace {

// Supplies the layout, colours and background of an orb animation whose base class is
// OrbBackgroundView. Orbs take their geometry and tint from two constant tables by index, wrapping
// round when there are more orbs than rows. Hues and opacities are functions of the time passed in
// and hold a fixed value until hasAppeared() is true. The background is two gradients blended over
// black.
struct Row {
  double x, y, diameter, offsetPeriod, scalePeriod;
};
// The length 15 is repeated as the modulus in table(), so adding or removing a row means changing
// both.
constexpr Row kRows[15] = {
    {-180, -250, 220, 15, 9},   {220, -200, 280, 18, 11},   {-200, 120, 200, 16, 8.5},
    {200, 140, 260, 20, 10},    {80, -180, 240, 14, 12},    {-130, 180, 210, 22, 11.5},
    {170, -80, 250, 17, 9.5},   {-80, 200, 230, 19, 10.5},  {0, -120, 270, 16.5, 8},
    {-150, 0, 215, 18.5, 9.5},  {150, 70, 245, 17.5, 10},   {100, -150, 255, 19.5, 11},
    {-100, -100, 225, 15.5, 9}, {120, 120, 235, 16.5, 10.5}, {-60, -180, 265, 21, 12},
};

struct Tint {
  double r, g, b, a;
};
// Its length is likewise the modulus in orbColour.
constexpr Tint kPalette[5] = {
    {1.0, 0.4, 0.2, 0.6}, {0.9, 0.5, 0.1, 0.5}, {1.0, 0.3, 0.3, 0.55},
    {0.95, 0.6, 0.2, 0.5}, {0.85, 0.3, 0.4, 0.6},
};

}  // namespace

LavaLampBackgroundView::LavaLampBackgroundView(QWidget* parent, int orbCount)
    : OrbBackgroundView(orbCount, parent) {
  setObjectName(QStringLiteral("LavaLampBackgroundView"));
}

// The rows are converted once into a static list, so the returned reference stays valid after the
// call. Index 17 takes row 2.
const OrbBackgroundView::Table& LavaLampBackgroundView::table(int index) const {
  static const QList<Table> tables = [] {
    QList<Table> result;
    for (const Row& row : kRows)
      result << Table{QPointF(row.x, row.y), row.diameter, row.offsetPeriod, row.scalePeriod};
    return result;
  }();
  return tables.at(std::abs(index) % 15);
}

double LavaLampBackgroundView::hueRotation(double seconds) const {
  return hasAppeared() ? SwingAnimation::value(0, 360, seconds, 12) : 0;
}
double LavaLampBackgroundView::opacity1(double seconds) const {
  return hasAppeared() ? SwingAnimation::value(0.8, 1.0, seconds, 5) : 0.8;
}
// Runs downward from 0.6 to 0.4 while opacity1 runs upward from 0.8, each with its own duration.
double LavaLampBackgroundView::opacity2(double seconds) const {
  return hasAppeared() ? SwingAnimation::value(0.6, 0.4, seconds, 6) : 0.6;
}

// The 24 degrees per index keep orbs that share a tint apart: orbs 2 and 7 both use tint 2, but
// are turned by 48 and 168 degrees on top of the common rotation.
QColor LavaLampBackgroundView::orbColour(int index, double seconds) const {
  const Tint& tint = kPalette[std::abs(index) % 5];
  return SwingAnimation::hueRotated(QColor::fromRgbF(tint.r, tint.g, tint.b, tint.a),
                                    hueRotation(seconds) + 24.0 * index);
}

void LavaLampBackgroundView::paintGradients(QPainter& painter, double seconds) {
  // The gradients are drawn at partial opacity, so this opaque base keeps whatever was there
  // before from showing through.
  painter.fillRect(rect(), Qt::black);
  const double hue = hueRotation(seconds);
  // The second layer's hue moves on its own 10-second swing, 0.7 as far.
  const double hue2 = hasAppeared() ? SwingAnimation::value(0, 360 * 0.7, seconds, 10) : 0;
  QLinearGradient first(rect().topLeft(), rect().bottomRight());
  first.setColorAt(0, SwingAnimation::hueRotated(QColor::fromRgbF(0.9, 0.3, 0.1), hue));
  first.setColorAt(0.5, SwingAnimation::hueRotated(QColor::fromRgbF(0.95, 0.5, 0.2), hue));
  first.setColorAt(1, SwingAnimation::hueRotated(QColor::fromRgbF(0.8, 0.2, 0.3), hue));
  painter.setOpacity(opacity1(seconds));
  painter.fillRect(rect(), first);
  // Runs along the same diagonal as the first gradient, from the opposite corner.
  QLinearGradient second(rect().bottomRight(), rect().topLeft());
  second.setColorAt(0, SwingAnimation::hueRotated(QColor::fromRgbF(0.7, 0.2, 0.4), hue2));
  second.setColorAt(1, SwingAnimation::hueRotated(QColor::fromRgbF(0.4, 0.2, 0.6), hue2));
  painter.setOpacity(opacity2(seconds));
  // Screen blending can only lighten, so this layer adds its colour without darkening the first.
  painter.setCompositionMode(QPainter::CompositionMode_Screen);
  painter.fillRect(rect(), second);
  // The painter belongs to the caller, so mode and opacity are put back; otherwise later drawing
  // with it would be screened and faded as well.
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setOpacity(1);
}
