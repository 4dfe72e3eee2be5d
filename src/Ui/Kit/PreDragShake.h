// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <optional>

// Tells a shake of the pointer left and right, made while a press has not yet become a drag:
// at least two reversals of horizontal movement within 0.7 s of the press, reaching 10 points
// from the press point. Steps under 4 points count only once they add up to 4. Only the x axis
// counts. Times are monotonic milliseconds.
class PreDragShake {
 public:
  static constexpr qint64 kWindowMs = 700;
  static constexpr int kMinDirectionChanges = 2;
  static constexpr double kMinDirectionDelta = 4.0;
  static constexpr double kMinPeakAmplitude = 10.0;
  // A pointer this far from the press ends the wait for a shake: the drag starts.
  static constexpr double kBypassDistance = 60.0;

  void arm(QPointF point, qint64 nowMs);
  void reset();
  bool isArmed() const { return m_start.has_value(); }

  // Feeds one pointer position.
  void update(QPointF point);
  // Whether the samples so far are a shake, `nowMs` still within the window.
  bool isDetected(qint64 nowMs) const;
  // Whether a drag should still wait for a possible shake at `point` and `nowMs`.
  bool mayStillShake(QPointF point, qint64 nowMs) const;

  // For the drag log: the reversals so far, the peak distance from the press, and the time since
  // the press.
  int directionChanges() const { return m_changes; }
  double peakAmplitude() const { return m_maxDelta; }
  qint64 elapsedMs(qint64 nowMs) const { return m_start ? nowMs - m_startMs : 0; }

 private:
  std::optional<QPointF> m_start;
  std::optional<QPointF> m_last;
  qint64 m_startMs = 0;
  int m_direction = 0;
  int m_changes = 0;
  double m_maxDelta = 0;
};
