// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QWidget>

class QPainter;

// The background of the Frosted Glass theme: nothing of its own. The window's glass effect (the
// theme manager puts it behind the content) shows through it. Takes no clicks.
class FrostedGlassBackground : public QWidget {
  Q_OBJECT
 public:
  explicit FrostedGlassBackground(QWidget* parent = nullptr);

  // A frosted pane of the theme in `rect`, rounded by `radius`: white at `fillOpacity`, an inner
  // white edge (0.6, 0.9 wide) and a white sheen (0.4) fading out towards the middle.
  static void paintPane(QPainter& painter, const QRectF& rect, double radius, double fillOpacity);
  // Under a pane: a soft shadow of black at `opacity`, `blur` wide, moved `dy` down.
  static void paintPaneShadow(QPainter& painter, const QRectF& rect, double radius,
                              double opacity, double blur, double dy);
};
