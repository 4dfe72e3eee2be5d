// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/OrbBackgroundView.h"

#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>

#include "Base/Clock.h"
#include "Ui/Kit/SwingAnimation.h"

namespace {
// The backgrounds move slowly: 20 frames a second are plenty and keep the cost low.
constexpr int kFrameMs = 50;
}  // namespace

// A negative count is taken as 0, so the loops below draw nothing. The timer is only created here;
// showEvent() starts it.
OrbBackgroundView::OrbBackgroundView(int orbCount, QWidget* parent)
    : QWidget(parent), m_orbCount(std::max(0, orbCount)), m_frameTimer(new QTimer(this)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Qt does not erase the background before an opaque paint, so paintGradients() must cover the
  // whole view or old pixels stay.
  setAttribute(Qt::WA_OpaquePaintEvent);
  m_frameTimer->setInterval(kFrameMs);
  connect(m_frameTimer, &QTimer::timeout, this, [this] {
    // Time is read from the clock, not counted in ticks, so late ticks do not slow the drift.
    m_elapsed = (Clock::shared().monotonicMs() - m_startMs) / 1000.0;
    update();
  });
}

OrbBackgroundView::Orb OrbBackgroundView::orbAt(int index, double seconds) const {
  const Table& row = table(index);
  Orb orb;
  orb.diameter = row.diameter;
  // Before appear() the target lists are empty: the target is then the base offset and the scale
  // 1, so the orb rests.
  const QPointF target =
      index < m_animationOffsets.size() ? m_animationOffsets.at(index) : row.baseOffset;
  const double scaleTarget = index < m_animationScales.size() ? m_animationScales.at(index) : 1;
  orb.offset = SwingAnimation::value(row.baseOffset, target, seconds, row.offsetPeriod,
                                     offsetDelay(index));
  orb.scale =
      SwingAnimation::value(1.0, scaleTarget, seconds, row.scalePeriod, scaleDelay(index));
  orb.colour = orbColour(index, seconds);
  return orb;
}

// Reads the subclass's virtuals, so it cannot run from this class's constructor. Calling it again
// draws new targets and restarts the time.
void OrbBackgroundView::appear(QRandomGenerator& random) {
  m_animationOffsets.clear();
  m_animationScales.clear();
  const double range = offsetRange();
  for (int i = 0; i < m_orbCount; ++i) {
    // Uniform around the base offset: with a range of 30, bounded(60) - 30 gives -30 up to just
    // under 30 on each axis.
    const QPointF jitter(random.bounded(2 * range) - range, random.bounded(2 * range) - range);
    m_animationOffsets << table(i).baseOffset + jitter;
    m_animationScales << scaleMin() + random.bounded(scaleMax() - scaleMin());
  }
  m_appeared = true;
  m_startMs = Clock::shared().monotonicMs();
  appeared();
}

void OrbBackgroundView::setElapsed(double seconds) {
  // Nothing here clears this flag, so a later show leaves the timer stopped.
  m_frozen = true;
  m_frameTimer->stop();
  m_elapsed = seconds;
  update();
}

void OrbBackgroundView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show draws targets; after a hide, the same ones go on from the same start time.
  if (!m_appeared) appear(*QRandomGenerator::global());
  if (!m_frozen) m_frameTimer->start();
}

void OrbBackgroundView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  m_frameTimer->stop();
}

void OrbBackgroundView::paintOrb(QPainter& painter, const Orb& orb) const {
  // A radial gradient of the orb's colour fading out; the blur widens and softens its edge.
  const QPointF centre = QPointF(width() / 2.0, height() / 2.0) + orb.offset;
  const double frameRadius = orb.diameter / 2.0;
  // With a diameter of 200, an outer radius of 150 and a blur of 50 this is min(150, 100) + 40 =
  // 140.
  const double outer = std::min(gradientOuterRadius(), frameRadius) + blurRadius() * 0.8;
  QRadialGradient gradient(centre, outer * orb.scale);
  const double inner = gradientInnerRadius() / outer;
  // The same colour at alpha 0, so the edge fades without a shift of hue.
  QColor clearColour = orb.colour;
  clearColour.setAlphaF(0);
  QColor soft = orb.colour;
  soft.setAlphaF(orb.colour.alphaF() * 0.8);
  gradient.setColorAt(0, soft);
  // The cap at 0.9 leaves at least the outer tenth of the radius for the fade.
  gradient.setColorAt(std::clamp(inner, 0.0, 0.9), soft);
  gradient.setColorAt(1, clearColour);
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawEllipse(centre, outer * orb.scale, outer * orb.scale);
}

void OrbBackgroundView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintGradients(painter, m_elapsed);
  painter.setClipRect(rect());
  for (int i = 0; i < m_orbCount; ++i) paintOrb(painter, orbAt(i, m_elapsed));
}
