// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPointF>

// A value that, once changed from `from` to `to`, swings between the two forever with an
// ease-in-out curve, `duration` seconds each way, after an initial `delay`: the endless
// animations of the theme backgrounds, as pure functions of the elapsed time.
namespace SwingAnimation {

// The eased progress (0 ... 1 ... 0 ...) at `seconds` after the change.
double progress(double seconds, double duration, double delay = 0);
double value(double from, double to, double seconds, double duration, double delay = 0);
QPointF value(const QPointF& from, const QPointF& to, double seconds, double duration,
              double delay = 0);
// `colour` with its hue turned by `degrees`.
QColor hueRotated(const QColor& colour, double degrees);

}  // namespace SwingAnimation
