// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QWidget>

// The soft dark shadow that fades in under the cut-out while a hover intent counts down. Under a
// cut-out it hangs below the menu-bar band (`topClearance`), blurred and clipped to the view; at
// the top centre of a screen without one it is a larger ellipse half above the view's top edge.
class PreviewHoverFeedbackView : public QWidget {
  Q_OBJECT
  Q_PROPERTY(double shadowOpacity READ shadowOpacity WRITE setShadowOpacity)
 public:
  static constexpr int kFadeInMs = 120;

  PreviewHoverFeedbackView(bool hasCutout, double shadowWidth, double topClearance,
                         QWidget* parent = nullptr);

  bool hasCutout() const { return m_hasCutout; }
  double shadowOpacity() const { return m_opacity; }
  void setShadowOpacity(double opacity);

  // Where the ellipse is drawn in the view's coordinates (y down), after its upward shift.
  QRectF shadowEllipse() const;
  // Whether the drawing is clipped to the view (the cut-out layout is).
  bool clipsToView() const { return m_hasCutout; }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_hasCutout;
  double m_shadowWidth;
  double m_topClearance;
  double m_opacity = 0.0;
  bool m_fadedIn = false;
};

// The borderless, non-activating panel that shows the feedback view above every window,
// ignoring the pointer.
class PreviewHoverFeedbackPanel : public QWidget {
  Q_OBJECT
 public:
  // `frame` in Qt's global coordinates.
  PreviewHoverFeedbackPanel(const QRect& frame, bool hasCutout, double shadowWidth,
                          double topClearance);
  PreviewHoverFeedbackView* view() const { return m_view; }
  // Fades the panel out over `ms` and then deletes it.
  void fadeOutAndClose(int ms);
  bool isFadingOut() const { return m_fading; }

 private:
  PreviewHoverFeedbackView* m_view;
  bool m_fading = false;
};
