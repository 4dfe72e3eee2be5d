// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/SwingAnimation.h"

#include <cmath>
#include <numbers>

namespace SwingAnimation {

// Computes endless swings from the elapsed time alone, keeping no state between calls; both
// value() overloads scale the distance by progress().
double progress(double seconds, double duration, double delay) {
  const double t = seconds - delay;
  if (t <= 0 || duration <= 0) return 0;
  const double phase = t / duration;
  const double whole = std::floor(phase);
  double f = phase - whole;
  // Odd passes run backwards: at 3.5 seconds with duration 2 and no delay, phase 1.75 gives f =
  // 0.25 and a progress of about 0.15.
  if (std::fmod(whole, 2.0) >= 1.0) f = 1.0 - f;  // on the way back
  return 0.5 - 0.5 * std::cos(std::numbers::pi * f);
}

double value(double from, double to, double seconds, double duration, double delay) {
  return from + (to - from) * progress(seconds, duration, delay);
}

QPointF value(const QPointF& from, const QPointF& to, double seconds, double duration,
              double delay) {
  return from + (to - from) * progress(seconds, duration, delay);
}

QColor hueRotated(const QColor& colour, double degrees) {
  float h = 0, s = 0, v = 0, a = 0;
  colour.getHsvF(&h, &s, &v, &a);
  if (h < 0) return colour;  // a grey has no hue
  double turned = std::fmod(h + degrees / 360.0, 1.0);
  // fmod keeps the sign: hue 0.1 turned by -90 degrees gives -0.15, which wraps to 0.85.
  if (turned < 0) turned += 1.0;
  return QColor::fromHsvF(float(turned), s, v, a).toRgb();
}

}  // namespace SwingAnimation
