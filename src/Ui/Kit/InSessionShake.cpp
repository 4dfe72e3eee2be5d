#include "Ui/Kit/InSessionShake.h"

#include <algorithm>
#include <cmath>

void InSessionShake::arm(QPointF point, qint64 nowMs) {
  reset();
  m_armed = true;
  m_windowStartMs = nowMs;
  m_origin = point;
  m_last = point;
}

bool InSessionShake::update(QPointF point, qint64 nowMs) {
  if (!m_armed || m_triggered) return false;
  if (std::abs(point.x() - m_last.x()) >= kMinDirectionDelta) {
    const int direction = point.x() > m_last.x() ? 1 : -1;
    if (m_direction != 0 && direction != m_direction) ++m_changes;
    m_direction = direction;
    m_last = point;
  }
  m_maxDelta = std::max(m_maxDelta, std::abs(point.x() - m_origin.x()));
  if (m_changes >= kMinDirectionChanges && m_maxDelta >= kMinPeakAmplitude) {
    m_triggered = true;
    return true;
  }
  if (nowMs - m_windowStartMs > kWindowMs) {
    m_roll = Roll{m_roll.count + 1, nowMs - m_windowStartMs, m_changes, m_maxDelta, point};
    m_windowStartMs = nowMs;
    m_origin = point;
    m_last = point;
    m_direction = 0;
    m_changes = 0;
    m_maxDelta = 0;
  }
  return false;
}
