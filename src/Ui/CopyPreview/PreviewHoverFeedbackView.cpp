// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/PreviewHoverFeedbackView.h"

#include <QGraphicsBlurEffect>
#include <QPainter>
#include <QPropertyAnimation>
#include <QRadialGradient>
#include <QVBoxLayout>
#include <algorithm>

// Draws the soft shadow shown during a hover intent and the window that carries it. The view fades
// in once, on its first show, by animating its own shadowOpacity, while the panel fades out
// through the window's opacity, so the two can overlap without disturbing each other. After its
// fade-out the panel deletes itself and cannot be shown again, so a new intent needs a new panel.
PreviewHoverFeedbackView::PreviewHoverFeedbackView(bool hasCutout, double shadowWidth,
                                               double topClearance, QWidget* parent)
    : QWidget(parent), m_hasCutout(hasCutout), m_shadowWidth(shadowWidth),
      m_topClearance(topClearance) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAccessibleName(tr("Notch hover feedback"));
  if (m_hasCutout) {
    auto* blur = new QGraphicsBlurEffect(this);
    blur->setBlurRadius(3.5 * 2);
    setGraphicsEffect(blur);
  }
}

// Written by the fade-in animation on each step. Values outside 0 to 1 are clamped, and update()
// only schedules the repaint.
void PreviewHoverFeedbackView::setShadowOpacity(double opacity) {
  m_opacity = std::clamp(opacity, 0.0, 1.0);
  update();
}

// With a cut-out, a view 258 wide, a shadow of 186 and a clearance of 38 give (16, 16, 226, 38).
// Without one, a view 320 wide and a shadow of 200 give (60, -30, 200, 60), centred on the top
// edge, so only the lower half shows.
QRectF PreviewHoverFeedbackView::shadowEllipse() const {
  if (m_hasCutout) {
    const double spacer = std::max(0.0, m_topClearance - 14);
    const double w = m_shadowWidth + 40;
    return QRectF((width() - w) / 2, spacer - 8, w, 38);
  }
  const double w = m_shadowWidth;
  return QRectF((width() - w) / 2, -30, w, 60);
}

void PreviewHoverFeedbackView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A later show keeps the opacity reached and does not fade in again.
  if (m_fadedIn) return;
  m_fadedIn = true;
  auto* fade = new QPropertyAnimation(this, "shadowOpacity", this);
  fade->setDuration(kFadeInMs);
  fade->setStartValue(0.0);
  fade->setEndValue(1.0);
  fade->setEasingCurve(QEasingCurve::OutCubic);
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void PreviewHoverFeedbackView::paintEvent(QPaintEvent*) {
  if (m_opacity <= 0.0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(m_opacity);
  if (m_hasCutout) painter.setClipRect(rect());
  const QRectF ellipse = shadowEllipse();
  // The radius is a fixed length, not the ellipse's size. A 200 wide ellipse reaches 100 to each
  // side, so the shadow is fully transparent from 80 on, before the ellipse ends.
  QRadialGradient gradient(ellipse.center(), m_hasCutout ? 76 : 80);
  if (m_hasCutout) {
    gradient.setColorAt(0.0, QColor(0, 0, 0, qRound(0.32 * 255)));
    gradient.setColorAt(1.0 / 3, QColor(0, 0, 0, qRound(0.2 * 255)));
    gradient.setColorAt(2.0 / 3, QColor(0, 0, 0, qRound(0.08 * 255)));
    gradient.setColorAt(1.0, Qt::transparent);
  } else {
    gradient.setColorAt(0.0, QColor(0, 0, 0, qRound(0.25 * 255)));
    gradient.setColorAt(0.5, QColor(0, 0, 0, qRound(0.1 * 255)));
    gradient.setColorAt(1.0, Qt::transparent);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawEllipse(ellipse);
}

PreviewHoverFeedbackPanel::PreviewHoverFeedbackPanel(const QRect& frame, bool hasCutout,
                                                 double shadowWidth, double topClearance)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput |
                           Qt::X11BypassWindowManagerHint | Qt::NoDropShadowWindowHint) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAccessibleName(tr("Notch hover feedback"));
  setGeometry(frame);
  // No margins, so the view fills the panel and its coordinates match the panel's, as
  // feedbackGeometry() assumes.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_view = new PreviewHoverFeedbackView(hasCutout, shadowWidth, topClearance, this);
  layout->addWidget(m_view);
}

// Starts from the present opacity to avoid a jump. m_fading is never reset, which is how the
// monitor knows to replace the panel.
void PreviewHoverFeedbackPanel::fadeOutAndClose(int ms) {
  if (m_fading) return;
  m_fading = true;
  auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
  fade->setDuration(ms);
  fade->setStartValue(windowOpacity());
  fade->setEndValue(0.0);
  connect(fade, &QPropertyAnimation::finished, this, [this] {
    hide();
    // Deletion waits for the event loop, because this runs inside a signal of the animation, a
    // child of the panel.
    deleteLater();
  });
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}
