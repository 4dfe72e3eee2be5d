// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QProxyStyle>

#include "Ui/Kit/AppTheme.h"
#include "Ui/Kit/MaterialStyle.h"
#include "Ui/Kit/ThemeColors.h"

class QAbstractScrollArea;
class QPainter;
class QScrollBar;
class QWidget;
class ThemeManager;

// Scroll bars that blend into the themed backgrounds of the history surfaces: overlay bars
// that appear while the user scrolls or points at them, a dark knob at half opacity on a clear
// track, no frame and no background fill behind the scrolling content.
class BlendedScrollbar : public QObject {
  Q_OBJECT
 public:
  // Restyles the scroll areas under the host (never another window's: a text editor elsewhere
  // keeps its own background) when it is shown, when the active window changes, when the theme
  // changes and when the desktop's style or palette changes.
  BlendedScrollbar(QWidget* host, ThemeManager* themeManager = nullptr);

  // Restyles every scroll area in the tree under `root` (the root included), nested ones too.
  static void configureScrollViews(QWidget* root);
  static void configureScrollView(QAbstractScrollArea* area);
  // Whether `area` has the blended overlay bars already.
  static bool isBlended(const QAbstractScrollArea* area);
  // Restyles the host's scroll areas `delayMs` from now.
  void scheduleApply(int delayMs = 50);

  // How much of an overlay bar shows now, 0 (nothing drawn) to 1. A bar shows while the pointer
  // is over it or drags it, and for kRevealHoldMs after the user last scrolled the area (a wheel
  // turn, or the content still moving from one), then fades out over kFadeMs. What the program
  // does itself (the window opening, a new range, a scroll position put back) shows nothing.
  static double barOpacity(const QScrollBar* bar);

  static constexpr double kKnobOpacity = 0.5;
  static constexpr int kRevealHoldMs = 450;
  static constexpr int kFadeMs = 200;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> m_host;
};

// The overlay look of the blended scroll bars.
class BlendedScrollbarStyle : public QProxyStyle {
  Q_OBJECT
 public:
  // One instance, shared by every blended scroll area.
  static BlendedScrollbarStyle* shared();

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override;

 private:
  BlendedScrollbarStyle();
};

// What goes behind the scrolling content of a strip: on the two glass themes an almost clear
// layer at 80 % of the window transparency (at least 0.01), on every other theme the theme's
// background at the window transparency (at least 0.05). `transparencyPercent` is the
// "backgroundTransparency" setting.
namespace ScrollBackground {
MaterialFill fill(AppTheme theme, const ThemeColors& colors, double transparencyPercent);
void paint(QPainter& painter, const QRectF& rect, AppTheme theme, const ThemeColors& colors,
           double transparencyPercent);
}  // namespace ScrollBackground
