// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Tray/SnippetTipCard.h"

#include <QPainter>
#include <QPainterPath>

#include "Ui/Kit/ThemeManager.h"

// Paints a rounded, slightly translucent card in the shared theme's colours, or in the widget
// palette's when there is no shared ThemeManager.
void SnippetTipCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = palette().base().color();
  QColor outline = palette().mid().color();
  if (const ThemeManager* themes = ThemeManager::shared()) {
    fill = themes->colors().cardBackground;
    outline = themes->colors().divider;
  }
  fill.setAlphaF(0.95f);
  outline.setAlphaF(0.2f);
  QPainterPath shape;
  // The 1.5 inset leaves room for the outline, which reaches 0.5 outside the path.
  shape.addRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 12, 12);
  painter.fillPath(shape, fill);
  painter.setPen(QPen(outline, 1.0));
  painter.drawPath(shape);
}
