// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/Motion.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace Motion {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kLongestMs = 1000;

// Runs are registered by object name: the prefix keeps them apart from other children, and
// clearing the name takes a run off the books.
QString objectNameFor(const QByteArray& key) {
  return QStringLiteral("motion:") + QString::fromLatin1(key);
}

// Looks at direct children only, so a run of a child widget under the same key is not mistaken for
// the owner's.
QVariantAnimation* runningUnder(QObject* owner, const QByteArray& key) {
  if (!owner) return nullptr;
  return owner->findChild<QVariantAnimation*>(objectNameFor(key), Qt::FindDirectChildrenOnly);
}

// A picture of a widget that has gone, shrinking and fading where the widget stood.
class LeavingPicture : public QWidget {
 public:
  LeavingPicture(const QPixmap& picture, double scale, int drop, QWidget* parent)
      : QWidget(parent), m_picture(picture), m_scale(scale), m_drop(drop) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }
  void setProgress(double progress) {
    m_progress = std::clamp(progress, 0.0, 1.0);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(1.0 - m_progress);
    const double scale = 1.0 - (1.0 - m_scale) * m_progress;
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre.x(), centre.y() + m_drop * m_progress);
    painter.scale(scale, scale);
    painter.translate(-centre);
    painter.drawPixmap(rect(), m_picture);
  }

 private:
  QPixmap m_picture;
  double m_scale;
  int m_drop;
  double m_progress = 0;
};

// Fades `widget` in through an opacity effect of its own, unless it already carries an effect.
QGraphicsOpacityEffect* fadeEffect(QWidget* widget) {
  // An opacity effect left by an interrupted run is taken up again. With an effect of another kind
  // the cast gives null, and the callers then animate the size alone.
  if (widget->graphicsEffect())
    return qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
  auto* effect = new QGraphicsOpacityEffect(widget);
  effect->setOpacity(0);
  widget->setGraphicsEffect(effect);
  return effect;
}

// Shared by revealHeight() and revealWidth(): raises the widget's maximum size from 0 to its size
// hint while fading it in. A widget without a size hint, or a curve of no length, gets no run.
void reveal(QWidget* widget, const Curve& curve, bool height) {
  if (!widget) return;
  const int target = height ? widget->sizeHint().height() : widget->sizeHint().width();
  if (target <= 0 || durationMs(curve) <= 0) return;
  QPointer<QGraphicsOpacityEffect> effect = fadeEffect(widget);
  QPointer<QWidget> guarded(widget);
  const auto setExtent = [guarded, height](int extent) {
    if (!guarded) return;
    if (height)
      guarded->setMaximumHeight(extent);
    else
      guarded->setMaximumWidth(extent);
  };
  setExtent(0);
  run(
      widget, height ? "height" : "width", 0, 1, curve,
      [setExtent, effect, target](double p) {
        setExtent(std::max(0, int(std::lround(target * p))));
        if (effect) effect->setOpacity(std::clamp(p, 0.0, 1.0));
      },
      [setExtent, guarded, effect] {
        // Lifts the limit, or the layout could not let the widget grow past its hint later.
        setExtent(QWIDGETSIZE_MAX);
        if (guarded && effect && guarded->graphicsEffect() == effect.data())
          guarded->setGraphicsEffect(nullptr);
      });
}

}  // namespace

double progress(const Curve& curve, double seconds) {
  if (seconds <= 0) return 0;
  if (curve.seconds <= 0) return 1;
  if (curve.kind == Curve::Kind::easeInOut) {
    static const QEasingCurve ease = [] {
      QEasingCurve c(QEasingCurve::BezierSpline);
      c.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
      return c;
    }();
    return ease.valueForProgress(std::min(1.0, seconds / curve.seconds));
  }
  const double omega = 2 * kPi / curve.seconds;
  const double zeta = std::max(0.01, curve.dampingFraction);
  // At damping 1 the damped frequency below is 0 and would be divided by; higher damping uses this
  // form as well.
  if (zeta >= 1) return 1 - std::exp(-omega * seconds) * (1 + omega * seconds);
  const double damped = omega * std::sqrt(1 - zeta * zeta);
  // An underdamped spring overshoots: with damping 0.5 it peaks near 1.16 before settling at 1.
  return 1 - std::exp(-zeta * omega * seconds) *
                 (std::cos(damped * seconds) + zeta * omega / damped * std::sin(damped * seconds));
}

// Tells how long a run must last for the curve to settle, at most a second: a spring of 0.4 s with
// damping 0.8 gives ln(1000) / (0.8 * 15.71), about 550 ms.
int durationMs(const Curve& curve) {
  if (curve.seconds <= 0) return 0;
  if (curve.kind == Curve::Kind::easeInOut)
    return std::min(kLongestMs, int(std::lround(curve.seconds * 1000)));
  const double omega = 2 * kPi / curve.seconds;
  const double zeta = std::max(0.01, curve.dampingFraction);
  // The envelope falls under a thousandth: e^(-zeta omega t) for an underdamped spring; the
  // critically damped one, e^(-omega t)(1 + omega t), gets there at omega t of about 9.23.
  const double seconds = zeta >= 1 ? 9.23 / omega : std::log(1000.0) / (zeta * omega);
  return std::min(kLongestMs, int(std::ceil(seconds * 1000)));
}

// Drives step through the curve on a linear 0-to-1 animation parented to the owner, which serves
// as a clock. An owner has at most one run per key, so a new one silently replaces the old.
QVariantAnimation* run(QObject* owner, const QByteArray& key, double from, double to,
                       const Curve& curve, std::function<void(double)> step,
                       std::function<void()> finished) {
  stop(owner, key);
  auto* animation = new QVariantAnimation(owner);
  animation->setObjectName(objectNameFor(key));
  const int duration = std::max(1, durationMs(curve));
  animation->setDuration(duration);
  animation->setStartValue(0.0);
  animation->setEndValue(1.0);
  QObject::connect(animation, &QVariantAnimation::valueChanged, animation,
                   [step, curve, from, to, duration](const QVariant& value) {
                     const double p = progress(curve, value.toDouble() * duration / 1000.0);
                     if (step) step(from + (to - from) * p);
                   });
  QObject::connect(animation, &QAbstractAnimation::finished, animation,
                   [animation, step, finished, to] {
                     // Gone from the owner's runs before the last step, so the step may start
                     // another run under the same key.
                     animation->setObjectName(QString());
                     // Lands exactly on the end value, which a spring cut off at its duration has
                     // only come near.
                     if (step) step(to);
                     if (finished) finished();
                     animation->deleteLater();
                   });
  animation->start();
  return animation;
}

void stop(QObject* owner, const QByteArray& key) {
  if (QVariantAnimation* previous = runningUnder(owner, key)) {
    // deleteLater() acts only once control is back in the event loop; until then the name would
    // still be found.
    previous->setObjectName(QString());
    // Cut off before stopping, so an interrupted run calls neither step nor finished again.
    previous->disconnect();
    previous->stop();
    previous->deleteLater();
  }
}

bool isRunning(QObject* owner, const QByteArray& key) {
  return runningUnder(owner, key) != nullptr;
}

void revealHeight(QWidget* widget, const Curve& curve) { reveal(widget, curve, true); }

void collapseHeight(QWidget* widget, const Curve& curve) {
  if (!widget) return;
  const int start = widget->height();
  if (!widget->isVisible() || start <= 0 || durationMs(curve) <= 0) {
    // A reveal still running would go on changing the height limit set here.
    stop(widget, "height");
    widget->hide();
    widget->setMaximumHeight(QWIDGETSIZE_MAX);
    return;
  }
  QPointer<QGraphicsOpacityEffect> effect = fadeEffect(widget);
  if (effect) effect->setOpacity(1);
  QPointer<QWidget> guarded(widget);
  run(
      widget, "height", 0, 1, curve,
      [guarded, effect, start](double p) {
        // From 120, progress 0.25 gives 90; an overshoot past 1 would go negative and is held at
        // 0.
        if (guarded) guarded->setMaximumHeight(std::max(0, int(std::lround(start * (1 - p)))));
        if (effect) effect->setOpacity(std::clamp(1 - p, 0.0, 1.0));
      },
      [guarded, effect] {
        if (!guarded) return;
        // Hidden before the limit is lifted, or it would spring back to full height for a moment.
        guarded->hide();
        guarded->setMaximumHeight(QWIDGETSIZE_MAX);
        if (effect && guarded->graphicsEffect() == effect.data())
          guarded->setGraphicsEffect(nullptr);
      });
}

void revealWidth(QWidget* widget, const Curve& curve) { reveal(widget, curve, false); }

void leave(QWidget* widget, const Curve& curve, double scale, int drop) {
  if (!widget || !widget->parentWidget() || !widget->isVisible() || widget->size().isEmpty())
    return;
  if (durationMs(curve) <= 0) return;
  // A grabbed picture on the parent takes over the motion, so the widget itself may be hidden or
  // deleted right after the call.
  auto* picture = new LeavingPicture(widget->grab(), scale, drop, widget->parentWidget());
  picture->setGeometry(widget->geometry());
  picture->show();
  picture->raise();
  // The picture owns its run, so several may leave the same parent at once under one key.
  run(
      picture, "leave", 0, 1, curve, [picture](double p) { picture->setProgress(p); },
      [picture] { picture->deleteLater(); });
}

}  // namespace Motion
