// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <functional>

class QObject;
class QVariantAnimation;
class QWidget;

// The motions of the chrome: springs given as a designer gives them (the response, in seconds,
// is the period of the undamped spring; a damping fraction of 1 does not overshoot) and eased
// curves of a fixed duration. Each run animates one number from a start to an end value on the
// main thread and hands every step to a setter; a new run under the same owner and key replaces
// the one still going, which then neither steps nor finishes.
namespace Motion {

struct Curve {
  enum class Kind { spring, easeInOut };
  Kind kind = Kind::easeInOut;
  double seconds = 0.2;          // the duration of an eased curve; the response of a spring
  double dampingFraction = 1.0;  // springs only

  static Curve spring(double response, double dampingFraction) {
    return {Kind::spring, response, dampingFraction};
  }
  static Curve easeInOut(double seconds) { return {Kind::easeInOut, seconds, 1.0}; }
};

// Where the curve stands `seconds` after its start, 0 at the start and 1 at rest (a spring of
// a damping fraction under 1 passes 1 a little on its way).
double progress(const Curve& curve, double seconds);
// How long the curve runs: an eased curve its duration, a spring until it stays within a
// thousandth of its end.
int durationMs(const Curve& curve);

// Runs `step` from `from` to `to` along `curve`; `step(to)` is always the last step, and
// `finished` follows it. Returns the animation, a child of `owner`.
QVariantAnimation* run(QObject* owner, const QByteArray& key, double from, double to,
                       const Curve& curve, std::function<void(double)> step,
                       std::function<void()> finished = {});
// Stops the run under `owner` and `key`, if one is going, without its last step.
void stop(QObject* owner, const QByteArray& key);
bool isRunning(QObject* owner, const QByteArray& key);

// A widget that has just been shown comes in: its height grows from nothing to its own while
// it fades in (moving in from the top or bottom edge, as its layout places it).
void revealHeight(QWidget* widget, const Curve& curve);
// A shown widget goes: its height shrinks to nothing while it fades out, and then it is hidden.
// A reveal of the same widget takes over from a collapse still going, and the other way round.
void collapseHeight(QWidget* widget, const Curve& curve);
// A widget leaves: a picture of it stays where it was and shrinks towards its centre while it
// fades out, so the widget itself can go (or be hidden) at once. `scale` is the size it shrinks
// to (1 for a fade alone); `drop` moves it down by that many pixels on the way.
void leave(QWidget* widget, const Curve& curve, double scale = 0.6, int drop = 0);
// A widget just placed in a row comes in: its width grows from nothing while it fades in.
void revealWidth(QWidget* widget, const Curve& curve);

}  // namespace Motion
