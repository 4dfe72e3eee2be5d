// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/HorizontalWheelScroll.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <optional>

#include "Base/Clock.h"
#include "Ui/HistoryList/ScrollTracking.h"

// Turns mostly vertical wheel movement over a strip into horizontal scrolling, and tells through
// scrollingChanged when that starts and ends. One filter sits on both the strip and its viewport:
// wheel events are taken from the viewport, show and hide from the strip. An event that moves the
// scroll bar is consumed and restarts the end delay; others pass on.
HorizontalScrollWithVerticalWheel::HorizontalScrollWithVerticalWheel(QAbstractScrollArea* strip)
    : QObject(strip), m_strip(strip) {
  strip->horizontalScrollBar()->setSingleStep(kLineScrollStep);
  strip->viewport()->installEventFilter(this);
  strip->installEventFilter(this);
}

// The new offset, or none when the travel is not mostly vertical or the rounded offset stays the
// same. At offset 100 of 500, a dy of -1 gives 105, or 110 when precise; at offset 0 a dy of 1 is
// clamped back to 0, so the event is left to others.
std::optional<int> HorizontalScrollWithVerticalWheel::scrollTarget(double dx, double dy,
                                                                  bool precise, int offset,
                                                                  int maximum) {
  if (!(std::abs(dx) < std::abs(dy) && std::abs(dy) > 0.01)) return std::nullopt;
  const double target =
      std::clamp(offset - dy * (precise ? 10 : 5), 0.0, double(std::max(0, maximum)));
  const int rounded = int(std::lround(target));
  if (rounded == offset) return std::nullopt;
  return rounded;
}

bool HorizontalScrollWithVerticalWheel::scrollHorizontally(const QWheelEvent& event) {
  if (!m_strip) return false;
  const bool precise = hasPreciseWheelDeltas(event);
  // Pixel deltas where the device gives them, else wheel lines (120 eighths of a degree).
  const QPointF delta = !event.pixelDelta().isNull() ? QPointF(event.pixelDelta())
                                                     : QPointF(event.angleDelta()) / 120.0;
  QScrollBar* bar = m_strip->horizontalScrollBar();
  const std::optional<int> target =
      scrollTarget(delta.x(), delta.y(), precise, bar->value(), bar->maximum());
  if (!target) return false;
  bar->setValue(*target);
  return true;
}

bool HorizontalScrollWithVerticalWheel::eventFilter(QObject* watched, QEvent* event) {
  // A strip that is being destroyed still sends events (hide, deactivation) to itself and its
  // viewport after its scroll-area part is gone: the casts fail then, and it is not used as one.
  QObject* owner = qobject_cast<QAbstractScrollArea*>(watched) ? watched : watched->parent();
  auto* strip = qobject_cast<QAbstractScrollArea*>(owner);
  if (m_strip.isNull() || !strip || strip != m_strip) return QObject::eventFilter(watched, event);
  if (watched == strip) {
    // Ends the state at once instead of waiting for the delay.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) endScrolling();
  } else if (watched == strip->viewport() && event->type() == QEvent::Wheel) {
    // The viewport only gets wheel events over itself.
    if (scrollHorizontally(*static_cast<QWheelEvent*>(event))) {
      markScrolling();
      event->accept();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void HorizontalScrollWithVerticalWheel::markScrolling() {
  if (!m_isScrolling) {
    m_isScrolling = true;
    emit scrollingChanged(true);
  }
  // Each wheel event outdates the callbacks before it: after events 7 and 8, the callback holding
  // 7 does nothing and the one holding 8 ends the scrolling.
  const quint64 generation = ++m_endGeneration;
  Clock::shared().callAfter(kScrollEndMs, this, [this, generation] {
    if (generation == m_endGeneration) endScrolling();
  });
}

void HorizontalScrollWithVerticalWheel::endScrolling() {
  // Outdates a callback still waiting, also when the end comes from a show or hide.
  ++m_endGeneration;
  if (!m_isScrolling) return;
  m_isScrolling = false;
  emit scrollingChanged(false);
}
