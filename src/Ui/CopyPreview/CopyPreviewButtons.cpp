// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/CopyPreviewButtons.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QRadialGradient>
#include <QTimer>

#include "Ui/Kit/SymbolIcon.h"

namespace {
// Paints two kinds of round icon button and tests whether a press falls on the remove button. For
// the first kind, entering or leaving starts an animation of a hover value from 0 to 1, and each
// repaint derives its colours from that value. The second kind has a fixed look but tells a
// callback where its circle lies in the window, or that it is hidden. The hit test takes such a
// frame, so a press can be checked without the button itself.
QColor white(double alpha) { return QColor::fromRgbF(1, 1, 1, float(alpha)); }
// Blends each channel in a straight line, alpha included: alpha 0.1 to 0.8 at t = 0.5 gives 0.45.
// There is no clamping here, so t must stay within 0 to 1, which setHoverProgress ensures.
QColor mix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                          float(a.greenF() + (b.greenF() - a.greenF()) * t),
                          float(a.blueF() + (b.blueF() - a.blueF()) * t),
                          float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}
}  // namespace

CopyPreviewRoundButton::CopyPreviewRoundButton(Kind kind, QWidget* parent)
    : QAbstractButton(parent), m_kind(kind) {
  setFixedSize(kSide, kSide);
  setCursor(Qt::PointingHandCursor);
  // Clicking does not take keyboard focus from whatever holds it. The buttons show only an icon,
  // so the accessible names below are what a screen reader can announce.
  setFocusPolicy(Qt::NoFocus);
  switch (kind) {
    case Kind::close:
      setAccessibleName(tr("Close"));
      break;
    case Kind::tearOff:
      setAccessibleName(tr("Detach shelf"));
      setToolTip(tr("Detach shelf"));
      break;
    case Kind::pin:
      setAccessibleName(tr("Unpin"));
      break;
  }
}

void CopyPreviewRoundButton::setHoverProgress(double progress) {
  m_progress = std::clamp(progress, 0.0, 1.0);
  update();
}

// Starts from the current progress, so leaving at 0.6 fades back from 0.6 without a jump, though
// still over the full duration. m_hovered changes at once, and the pinned look uses it directly.
void CopyPreviewRoundButton::animateHover(bool hovered) {
  m_hovered = hovered;
  auto* animation = new QPropertyAnimation(this, "hoverProgress", this);
  animation->setDuration(kHoverAnimationMs);
  animation->setStartValue(m_progress);
  animation->setEndValue(hovered ? 1.0 : 0.0);
  animation->setEasingCurve(QEasingCurve::InOutQuad);
  // A new animation is created for each enter or leave and frees itself when it stops. Qt stops
  // one that is still running on the same property when the next starts.
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void CopyPreviewRoundButton::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  animateHover(true);
}

void CopyPreviewRoundButton::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  animateHover(false);
}

// Derives the whole appearance from kind, pinned flag and hover state, so a repaint is enough
// after one of them changes. Halfway through a hover, the close circle has alpha 0.45 and its
// glyph 0.85.
CopyPreviewRoundButton::Look CopyPreviewRoundButton::look() const {
  const double t = m_progress;
  Look look;
  switch (m_kind) {
    case Kind::close:
      look.symbol = QStringLiteral("xmark");
      look.circle = mix(white(0.1), QColor::fromRgbF(1, 0.23f, 0.19f, 0.8f), t);
      look.glyph = mix(white(0.7), white(1), t);
      break;
    case Kind::tearOff:
      look.symbol = QStringLiteral("rectangle.portrait.and.arrow.right");
      look.circle = mix(white(0.1), QColor::fromRgbF(0, 0.48f, 1, 0.75f), t);
      look.glyph = mix(white(0.7), white(1), t);
      break;
    case Kind::pin:
      // A pinned button does not blend with progress: hovering dims it to 0.85 in one step.
      if (m_pinned) {
        look.symbol = QStringLiteral("pin.fill");
        look.circle = white(0.35);
        look.glyph = white(1);
        look.opacity = m_hovered ? 0.85 : 1.0;
      } else {
        look.symbol = QStringLiteral("pin");
        look.circle = mix(white(0.1), QColor::fromRgbF(0, 0.48f, 1, 0.7f), t);
        look.glyph = mix(white(0.7), white(1), t);
      }
      break;
  }
  return look;
}

void CopyPreviewRoundButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const Look l = look();
  painter.setOpacity(l.opacity);
  const QRectF circle(0, 0, kSide, kSide);
  painter.setPen(Qt::NoPen);
  if (m_kind == Kind::pin && m_pinned) {
    // The gradient ends 10 from the centre, and whatever lies beyond keeps its last colour, white
    // at 0.2.
    QRadialGradient fill(circle.center(), 10);
    fill.setColorAt(0, white(0.35));
    fill.setColorAt(1, white(0.2));
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    QLinearGradient border(circle.topLeft(), circle.bottomLeft());
    border.setColorAt(0, QColor::fromRgbF(0, 0, 0, 0.5f));
    border.setColorAt(0.5, Qt::transparent);
    border.setColorAt(1, white(0.15));
    painter.setPen(QPen(QBrush(border), 1.5));
    painter.setBrush(Qt::NoBrush);
    // Inset by half the 1.5 pen width, so the stroke's outer edge meets the circle's edge instead
    // of being cut off by the widget.
    painter.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.15f));
    painter.drawEllipse(circle.adjusted(2, 2, -2, -2));
  } else {
    painter.setBrush(l.circle);
    painter.drawEllipse(circle);
  }
  const int glyph = (m_kind == Kind::pin && m_pinned) ? 12 : 11;
  const QPixmap pixmap = SymbolIcon::pixmap(l.symbol, glyph, l.glyph, devicePixelRatioF());
  QRectF target(0, 0, glyph, glyph);
  target.moveCenter(circle.center());
  if (m_kind == Kind::pin && !m_pinned) {
    // Turns the glyph around the circle's centre; without the two translations it would swing
    // around the widget's top-left corner. The circle is already painted and stays as it is.
    painter.translate(circle.center());
    painter.rotate(45);
    painter.translate(-circle.center());
  }
  // The source is the whole pixmap in its own pixels, scaled into the logical target, so a
  // high-density pixmap keeps its size on screen.
  painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
}

ShelfXButton::ShelfXButton(QWidget* parent) : QAbstractButton(parent) {
  setFixedSize(sizeHint());
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setAccessibleName(tr("Remove top shelf item"));
}

void ShelfXButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The circle sits 2 in from the widget's corner, which leaves room for the shadow that reaches 1
  // beyond it. The report and this drawing must use the same inset.
  const QRectF circle(2, 2, kSide, kSide);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.15f));  // the soft shadow
  painter.drawEllipse(circle.adjusted(-1, -1, 1, 1));
  painter.setBrush(QColor::fromRgbF(1, 0.23f, 0.19f, 1));
  painter.drawEllipse(circle);
  const QPixmap glyph = SymbolIcon::pixmap("xmark", 10, Qt::white, devicePixelRatioF());
  QRectF target(0, 0, 10, 10);
  target.moveCenter(circle.center());
  painter.drawPixmap(target, glyph, QRectF(glyph.rect()));
}

// Maps the circle's square to window coordinates, or gives an empty value when hidden. A button at
// (100, 40) in the window reports a frame starting at (102, 42). An unchanged frame is dropped, so
// the show, move and resize handlers can all call this freely.
void ShelfXButton::report(bool shown) {
  std::optional<QRectF> frame;
  if (shown && window()) {
    const QRectF inner(2, 2, kSide, kSide);
    frame = QRectF(mapTo(window(), inner.topLeft().toPoint()), inner.size());
  }
  if (frame == m_reported) return;
  // Stored before the callback runs, so a repeat in the same turn is already seen as a duplicate.
  m_reported = frame;
  // Reported on the next turn, never while the view is being laid out.
  QTimer::singleShot(0, this, [this, frame] {
    if (onFrameChanged) onFrameChanged(frame);
  });
}

void ShelfXButton::moveEvent(QMoveEvent* event) {
  QAbstractButton::moveEvent(event);
  report(isVisible());
}
void ShelfXButton::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  report(isVisible());
}
void ShelfXButton::showEvent(QShowEvent* event) {
  QAbstractButton::showEvent(event);
  report(true);
}
void ShelfXButton::hideEvent(QHideEvent* event) {
  QAbstractButton::hideEvent(event);
  report(false);
}

// The frame counts y down from the window's top and the press counts up from its bottom, so the
// frame is flipped first. With window height 200, frame y 42 and height 20, the flipped top is 200
// - 42 - 20 = 138, and presses from 138 to 158 match. No frame means no hit.
bool shelfXButtonContains(const std::optional<QRectF>& frame, double windowHeight,
                          const QPointF& press) {
  if (!frame) return false;
  const QRectF flipped(frame->x(), windowHeight - frame->y() - frame->height(), frame->width(),
                       frame->height());
  // All four edges count as inside, and so do the corners of the square outside the drawn circle.
  return press.x() >= flipped.left() && press.x() <= flipped.right() &&
         press.y() >= flipped.top() && press.y() <= flipped.bottom();
}
