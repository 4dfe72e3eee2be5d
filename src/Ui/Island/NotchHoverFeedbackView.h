// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QWidget>

// The soft dark shadow that fades in under the notch while a hover intent counts down. Under a
// notch it hangs below the menu-bar band (`topClearance`), blurred and clipped to the view; at
// the top centre of a screen without one it is a larger ellipse half above the view's top edge.
class NotchHoverFeedbackView : public QWidget {
  Q_OBJECT
  Q_PROPERTY(double shadowOpacity READ shadowOpacity WRITE setShadowOpacity)
 public:
  static constexpr int kFadeInMs = 120;

  NotchHoverFeedbackView(bool hasNotch, double shadowWidth, double topClearance,
                         QWidget* parent = nullptr);

  bool hasNotch() const { return m_hasNotch; }
  double shadowOpacity() const { return m_opacity; }
  void setShadowOpacity(double opacity);

  // Where the ellipse is drawn in the view's coordinates (y down), after its upward shift.
  QRectF shadowEllipse() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_hasNotch;
  double m_shadowWidth;
  double m_topClearance;
  double m_opacity = 0.0;
  bool m_fadedIn = false;
};

// The borderless, non-activating panel that shows the feedback view above every window,
// ignoring the pointer.
class NotchHoverFeedbackPanel : public QWidget {
  Q_OBJECT
 public:
  // `frame` in Qt's global coordinates.
  NotchHoverFeedbackPanel(const QRect& frame, bool hasNotch, double shadowWidth,
                          double topClearance);
  NotchHoverFeedbackView* view() const { return m_view; }
  // Fades the panel out over `ms` and then deletes it.
  void fadeOutAndClose(int ms);
  bool isFadingOut() const { return m_fading; }

 private:
  NotchHoverFeedbackView* m_view;
  bool m_fading = false;
};
