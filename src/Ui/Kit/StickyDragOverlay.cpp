// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/StickyDragOverlay.h"

#include <QPainter>
#include <QPainterPath>

#include "Ui/Kit/ThemeManager.h"

// Sets up a window of fixed size that lets input through and takes no focus, so the drag beneath
// it goes on undisturbed. The owner calls centreOn() for each new position, and paintEvent() draws
// the pane with the preview on top.
StickyDragOverlay::StickyDragOverlay(QImage preview)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                           Qt::X11BypassWindowManagerHint),
      m_preview(std::move(preview)) {
  setObjectName(QStringLiteral("StickyDragOverlay"));
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(kEdge, kEdge);
}

void StickyDragOverlay::centreOn(QPoint globalCentre) {
  // Moving comes before showing, so the pane first appears in place. A centre of (500, 400) puts
  // the corner at (345, 245).
  move(globalCentre - QPoint(kEdge / 2, kEdge / 2));
  if (!isVisible()) show();
}

void StickyDragOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Without a shared theme manager the light pane is used.
  const bool dark = ThemeManager::shared() &&
                    ThemeManager::shared()->colorScheme() == ColorScheme::dark;
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
  // A thin frosted pane: light or dark by the look, mostly see-through.
  painter.fillPath(shape, dark ? QColor(40, 40, 44, 110) : QColor(250, 250, 252, 120));
  if (m_preview.isNull()) return;
  // Converts the picture's pixels to logical size: 1080 by 540 at ratio 2 counts as 540 by 270.
  const qreal ratio = m_preview.devicePixelRatio() > 0 ? m_preview.devicePixelRatio() : 1.0;
  QSizeF size = QSizeF(m_preview.size()) / ratio;
  const qreal room = kEdge - 2.0 * kCornerRadius;
  // The room is 310 - 40 = 270, so 540 by 270 shrinks to 270 by 135; a smaller picture is not
  // enlarged.
  if (size.width() > room || size.height() > room) size.scale(room, room, Qt::KeepAspectRatio);
  painter.drawImage(QRectF(QPointF((kEdge - size.width()) / 2, (kEdge - size.height()) / 2), size),
                    m_preview);
}
