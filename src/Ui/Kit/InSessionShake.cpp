// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/InSessionShake.h"

#include <algorithm>
#include <cmath>

void InSessionShake::arm(QPointF point, qint64 nowMs) {
  reset();
  m_armed = true;
  m_windowStartMs = nowMs;
  m_origin = point;
  m_last = point;
  m_extreme = point.x();
}

bool InSessionShake::update(QPointF point, qint64 nowMs) {
  if (!m_armed || m_triggered) return false;
  if (std::abs(point.x() - m_last.x()) >= kMinDirectionDelta) {
    const int direction = point.x() > m_last.x() ? 1 : -1;
    if (m_direction != 0 && direction != m_direction) {
      ++m_changes;
      // The amplitude counts from where the pointer first turned back, so that a long straight
      // travel followed by a small wobble over the target is no shake.
      if (!m_turned) {
        m_turned = true;
        m_turn = m_extreme;
      }
    }
    m_direction = direction;
    m_last = point;
  }
  // The farthest point in the current direction (where a turn would be).
  if (m_direction > 0 ? point.x() > m_extreme : m_direction < 0 ? point.x() < m_extreme : false)
    m_extreme = point.x();
  if (m_turned) m_maxDelta = std::max(m_maxDelta, std::abs(point.x() - m_turn));
  if (m_changes >= kMinDirectionChanges && m_maxDelta >= kMinPeakAmplitude) {
    m_triggered = true;
    return true;
  }
  if (nowMs - m_windowStartMs > kWindowMs) {
    m_roll = Roll{m_roll.count + 1, nowMs - m_windowStartMs, m_changes, m_maxDelta, point};
    m_windowStartMs = nowMs;
    m_origin = point;
    m_last = point;
    m_extreme = point.x();
    m_turned = false;
    m_turn = 0;
    m_direction = 0;
    m_changes = 0;
    m_maxDelta = 0;
  }
  return false;
}
