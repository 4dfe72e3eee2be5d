// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/ScreenText/SelectionOverlayView.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cstdio>

#include "Diagnostics/DebugLog.h"

namespace {

// Covers one screen with its dimmed picture and lets the user drag out a rectangle. Press, move
// and release maintain a start and a current point in view coordinates, from which paintEvent
// draws the selection. The release reports the rectangle in global coordinates through the
// completion callback, while Escape, closing the window or a release without a press calls the
// cancel callback. The overlay does not remove itself: its owner does that in those callbacks.
void print(const QString& line) { DebugLog::console(line); }

}  // namespace

SelectionOverlayView::SelectionOverlayView(const QRect& screenFrame, const QImage& picture,
                                           std::function<void(QRect)> onComplete,
                                           std::function<void()> onCancel)
    : QWidget(nullptr,
              Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                  Qt::X11BypassWindowManagerHint),
      m_screenFrame(screenFrame),
      m_picture(picture),
      m_onComplete(std::move(onComplete)),
      m_onCancel(std::move(onCancel)) {
  // The owner deletes the overlay, so closing it must not delete it as well.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // Holds because paintEvent covers the whole exposed area, with the picture or with grey, before
  // anything translucent.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setObjectName(QStringLiteral("ScreenTextCaptureOverlay"));
  setWindowTitle(tr("Screen text capture"));
  setAccessibleName(tr("Screen text capture"));
  setCursor(Qt::CrossCursor);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // The view matches the screen's frame, so view and global coordinates differ only by the frame's
  // corner.
  setGeometry(screenFrame);
}

// Works for a drag in any direction: from (300, 200) to (100, 250) gives (100, 200, 200, 50).
// Sizes are plain differences, so a click without movement gives 0 by 0.
QRect SelectionOverlayView::selectionRect(const QPoint& start, const QPoint& current) {
  return QRect(std::min(start.x(), current.x()), std::min(start.y(), current.y()),
               std::abs(start.x() - current.x()), std::abs(start.y() - current.y()));
}

void SelectionOverlayView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (!m_picture.isNull())
    painter.drawImage(rect(), m_picture);
  else
    painter.fillRect(event->rect(), Qt::gray);
  // The dimming comes in two layers: 15% black as soon as the overlay shows, and 35% more once a
  // selection begins. Together they let 0.85 × 0.65, about 55%, of the picture's light through.
  painter.fillRect(event->rect(), QColor(0, 0, 0, qRound(255 * 0.15)));
  if (!m_startPoint || !m_currentPoint) return;
  painter.fillRect(event->rect(), QColor(0, 0, 0, qRound(255 * 0.35)));
  const QRect selection = selectionRect(*m_startPoint, *m_currentPoint);
  // The selection is lightened on top of the dimming; the picture inside it is not restored to
  // full brightness.
  painter.fillRect(selection, QColor(255, 255, 255, qRound(255 * 0.2)));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(255, 255, 255, qRound(255 * 0.8)), 2.0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(selection));
}

void SelectionOverlayView::closeEvent(QCloseEvent* event) {
  // Closed from outside (a history lock closes every window): the capture ends as at Escape, so
  // that no cursor, keyboard grab or picture of the screen outlives the overlay.
  if (m_onCancel) m_onCancel();
  event->accept();
}

void SelectionOverlayView::keyPressEvent(QKeyEvent* event) {
  // Escape cancels; every other key is swallowed.
  if (event->key() == Qt::Key_Escape && m_onCancel) m_onCancel();
  event->accept();
}

void SelectionOverlayView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  m_startPoint = at;
  m_currentPoint = at;
  print(QStringLiteral("[capture] mouseDown at view coords: (%1, %2)")
            .arg(double(at.x()), 0, 'f', 1)
            .arg(double(at.y()), 0, 'f', 1));
  update();
}

void SelectionOverlayView::mouseMoveEvent(QMouseEvent* event) {
  // Mouse tracking delivers moves without a button too; these must not stretch a selection.
  if (!m_startPoint || !(event->buttons() & Qt::LeftButton)) return;
  m_currentPoint = event->position().toPoint();
  update();
}

void SelectionOverlayView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The release sets the last corner itself, even if no move came before it.
  m_currentPoint = event->position().toPoint();
  // No start point means that the press was not received here, for example because the button was
  // already down when the overlay appeared.
  if (!m_startPoint) {
    if (m_onCancel) m_onCancel();
    return;
  }
  const QRect selection = selectionRect(*m_startPoint, *m_currentPoint);
  // On a screen at (1920, 0), view point (100, 50) becomes (2020, 50).
  const QRect global = selection.translated(m_screenFrame.topLeft());
  print(QStringLiteral("[capture] ─────────────────────────────────────────"));
  print(QStringLiteral("[capture] Mouse selection complete on screen: ") + windowTitle());
  print(QStringLiteral("[capture] Selection in view coords: (%1, %2, %3, %4)")
            .arg(selection.x())
            .arg(selection.y())
            .arg(selection.width())
            .arg(selection.height()));
  print(QStringLiteral("[capture] Final rect for capture: (%1, %2, %3, %4)")
            .arg(global.x())
            .arg(global.y())
            .arg(global.width())
            .arg(global.height()));
  // Cleared before the callback, so another release without a new press cancels instead of
  // reporting the same rectangle twice.
  m_startPoint.reset();
  // Comes last, because the callback may hide this overlay and schedule its deletion.
  if (m_onComplete) m_onComplete(global);
}
