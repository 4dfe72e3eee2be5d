// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>

// Tells a shake of the pointer left and right while a drag is already running: two reversals of
// horizontal movement within the current window, swinging 10 points from where the pointer first
// turned back. Without a shake a
// window ends after 0.7 s and counting starts again from the pointer there; the test for a shake
// comes before the end of a window, so the move that completes one just after 0.7 s still counts.
// Steps under 4 points count only once they add up to 4. Only the x axis counts. Times are
// monotonic milliseconds.
class InSessionShake {
 public:
  static constexpr qint64 kWindowMs = 700;
  static constexpr int kMinDirectionChanges = 2;
  static constexpr double kMinDirectionDelta = 4.0;
  static constexpr double kMinPeakAmplitude = 10.0;

  // The drag began at `point`.
  void arm(QPointF point, qint64 nowMs);
  // Feeds one pointer position; true once, at the sample that completes a shake.
  bool update(QPointF point, qint64 nowMs);
  void reset() { *this = InSessionShake(); }

  // For the drag log, about the current window: its reversals, its swing from the first turn,
  // and its age.
  int directionChanges() const { return m_changes; }
  double peakAmplitude() const { return m_maxDelta; }
  qint64 elapsedMs(qint64 nowMs) const { return nowMs - m_windowStartMs; }
  // The last window that ended without a shake, as it was when it ended; `count` grows by one
  // at each.
  struct Roll {
    int count = 0;
    qint64 elapsedMs = 0;
    int changes = 0;
    double amplitude = 0;
    QPointF newOrigin;
  };
  const Roll& lastRoll() const { return m_roll; }

 private:
  bool m_armed = false;
  bool m_triggered = false;
  qint64 m_windowStartMs = 0;
  QPointF m_origin;
  QPointF m_last;
  int m_direction = 0;
  int m_changes = 0;
  double m_maxDelta = 0;
  // Where the pointer first turned back in this window, and the farthest x in the current
  // direction so far.
  bool m_turned = false;
  double m_turn = 0;
  double m_extreme = 0;
  Roll m_roll;
};
