// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "Base/ToastMessage.h"

class QVariantAnimation;
class ThemeManager;

// One toast: its symbol coloured by kind (a loading symbol turns once every 2 seconds) and its
// one-line message in the theme's text colour, on a rounded backdrop with a thin border.
// Screen readers find it as an alert named by its message.
class ToastView : public QWidget {
  Q_OBJECT
 public:
  // Room around the pill for its shadow.
  static constexpr int kShadowMargin = 12;
  static constexpr double kCornerRadius = 16;

  ToastView(const ThemeManager* themeManager, QWidget* parent = nullptr);

  void setToast(const ToastMessage& toast);
  const ToastMessage& toast() const { return m_toast; }
  // Whether the pill gets a painted shadow (not for a window of its own without compositing).
  void setDrawsShadow(bool drawsShadow);
  QRect pillRect() const;

  QSize sizeHint() const override;
  // The colour of the symbol of a toast of `type`.
  static QColor iconColor(ToastMessage::ToastType type);
  double iconRotation() const;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QFont messageFont() const;

  const ThemeManager* m_themeManager;
  ToastMessage m_toast;
  bool m_drawsShadow = true;
  QVariantAnimation* m_spin;
};
