#include "Ui/Kit/StickyDragOverlay.h"

#include <QPainter>
#include <QPainterPath>

#include "Ui/Kit/ThemeManager.h"

StickyDragOverlay::StickyDragOverlay()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                           Qt::X11BypassWindowManagerHint) {
  setObjectName(QStringLiteral("StickyDragOverlay"));
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(kEdge, kEdge);
}

void StickyDragOverlay::centreOn(QPoint globalCentre) {
  move(globalCentre - QPoint(kEdge / 2, kEdge / 2));
  if (!isVisible()) show();
}

void StickyDragOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool dark = ThemeManager::shared() &&
                    ThemeManager::shared()->colorScheme() == ColorScheme::dark;
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
  // A thin frosted pane: light or dark by the look, mostly see-through.
  painter.fillPath(shape, dark ? QColor(40, 40, 44, 110) : QColor(250, 250, 252, 120));
}
