// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/PreDragShake.h"

#include <QLineF>
#include <cmath>

// Recognises a left-right shake from pointer samples: arm() starts at the press, update() gathers
// reversals and peak distance, and the const queries judge them against the time window.
void PreDragShake::arm(QPointF point, qint64 nowMs) {
  reset();
  m_start = point;
  m_last = point;
  m_startMs = nowMs;
}

void PreDragShake::reset() {
  m_start.reset();
  m_last.reset();
  m_startMs = 0;
  m_direction = 0;
  m_changes = 0;
  m_maxDelta = 0;
}

void PreDragShake::update(QPointF point) {
  if (!m_start) return;
  // m_last moves on just with a counted step, so small steps add up. For x 0, 12, 5, 11 the
  // directions are +, -, +: two reversals, peak 12.
  if (m_last && std::abs(point.x() - m_last->x()) >= kMinDirectionDelta) {
    const int direction = point.x() > m_last->x() ? 1 : -1;
    if (m_direction != 0 && direction != m_direction) ++m_changes;
    m_direction = direction;
    m_last = point;
  }
  m_maxDelta = std::max(m_maxDelta, std::abs(point.x() - m_start->x()));
}

bool PreDragShake::isDetected(qint64 nowMs) const {
  return m_start && nowMs - m_startMs <= kWindowMs && m_changes >= kMinDirectionChanges &&
         m_maxDelta >= kMinPeakAmplitude;
}

bool PreDragShake::mayStillShake(QPointF point, qint64 nowMs) const {
  // The distance is two-dimensional, so moving 60 straight down also ends the wait.
  return m_start && nowMs - m_startMs <= kWindowMs &&
         QLineF(*m_start, point).length() < kBypassDistance;
}
