// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/Popover.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "Ui/Kit/AccessibleRoles.h"
#include "Ui/Kit/ScreenProvider.h"
#include "Ui/Kit/MaterialPainter.h"
#include "Ui/Kit/ThemeManager.h"

namespace {
// Shows one content widget in a bubble whose arrow points at an anchor, either a widget or a
// global rectangle. showAt() and showAtRect() store the anchor and edge, and place() turns them
// into the window's frame. Its result stays in m_placement, which layoutContent() and bubblePath()
// read, so both depend on the latest placement. A layout request from the visible content places
// the bubble again.
constexpr int kPadding = 8;
}

// The menu flavour is a real pop-up that takes the keyboard; the other is a tool tip window that
// never accepts the focus. The theme manager may be null: the bubble is then light and masked.
Popover::Popover(Flavour flavour, const ThemeManager* themeManager, QWidget* parent)
    : QWidget(parent, flavour == Flavour::menu
                          ? Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint
                          : Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint |
                                Qt::WindowDoesNotAcceptFocus),
      m_flavour(flavour),
      m_themeManager(themeManager) {
  setAttribute(Qt::WA_TranslucentBackground);
  if (flavour == Flavour::suggestions) setAttribute(Qt::WA_ShowWithoutActivating);
  // A reader announces the pop-up that takes the keyboard as a dialog, by its name (Qt would
  // offer a nameless filler).
  if (flavour == Flavour::menu) AccessibleRoles::set(this, QAccessible::Dialog);
}

// The popover becomes the content's parent and deletes the content it replaces. Null just removes
// the old one.
void Popover::setContent(QWidget* content) {
  if (m_content == content) return;
  if (m_content) {
    m_content->removeEventFilter(this);
    // Deferred, so content may be replaced from within one of its own signal handlers.
    m_content->deleteLater();
  }
  m_content = content;
  if (content) {
    // A name already set on the popover is kept.
    if (accessibleName().isEmpty()) setAccessibleName(content->accessibleName());
    content->setParent(this);
    content->installEventFilter(this);
    // setParent() hides a widget, so it has to be shown again.
    content->show();
  }
  if (isVisible() && (m_anchor || m_anchorRect))
    place();
  else
    layoutContent();
}

// Follows a content whose size hint changes while shown. The event is passed on, so the content
// still handles it.
bool Popover::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_content && event->type() == QEvent::LayoutRequest && isVisible() &&
      (m_anchor || m_anchorRect))
    place();
  return QWidget::eventFilter(watched, event);
}

void Popover::place() {
  QWidget* anchor = m_anchor;
  if (!anchor && !m_anchorRect) return;
  const QRect anchorRect =
      anchor ? QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()) : *m_anchorRect;
  // The anchor's own screen comes first, then the one under the rectangle's centre. That centre
  // may lie on no screen, hence the fall back to the primary one and at last to a fixed area.
  const QScreen* screen = anchor && anchor->screen() ? anchor->screen()
                          : m_anchorRect ? QGuiApplication::screenAt(m_anchorRect->center())
                                         : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? visibleScreenGeometry(*screen).toRect() : QRect(0, 0, 1920, 1080);
  // A content of 200 by 100 gives 216 by 116, with the padding on both sides.
  const QSize contentSize =
      (m_content ? m_content->sizeHint().expandedTo(m_content->minimumSizeHint()) : QSize(40, 20)) +
      QSize(2 * kPadding, 2 * kPadding);
  m_placement = PopoverPlacement::place(anchorRect, contentSize, m_edge, area);
  setGeometry(m_placement.frame);
  // Needs the new window size, so it follows setGeometry().
  layoutContent();
  const bool translucent = m_themeManager && m_themeManager->translucentWindows();
  // Without translucency the window is cut to the bubble's outline; otherwise a mask left by an
  // earlier placement is dropped.
  if (!translucent)
    setMask(QRegion(bubblePath().toFillPolygon().toPolygon()));
  else
    clearMask();
}

bool Popover::showAt(QWidget* anchor, PopoverPlacement::ArrowEdge edge) {
  // On a null or hidden anchor nothing changes, and an earlier anchor stays stored.
  if (!anchor || !anchor->isVisible() || !anchor->window()->isVisible()) return false;
  m_anchor = anchor;
  m_anchorRect.reset();
  m_edge = edge;
  // Placed before it is shown, so it first appears at its final position and size.
  place();
  show();
  if (m_flavour == Flavour::menu) {
    raise();
    activateWindow();
    if (m_content) m_content->setFocus();
  }
  return true;
}

void Popover::showAtRect(const QRect& anchor, PopoverPlacement::ArrowEdge edge) {
  // place() prefers a widget to the rectangle, so an earlier widget anchor has to go.
  m_anchor = nullptr;
  m_anchorRect = anchor;
  m_edge = edge;
  place();
  show();
  if (m_flavour == Flavour::menu) {
    raise();
    activateWindow();
    if (m_content) m_content->setFocus();
  }
}

// The body gives up the arrow's length on the side of the arrow. Were that length 10, a top arrow
// would have its tip at y 0, the body would start at 10 and the arrow's base lie at 11. That one
// pixel of overlap lets united() merge both into a single outline, with no border line across the
// arrow's base.
QPainterPath Popover::bubblePath() const {
  using Edge = PopoverPlacement::ArrowEdge;
  const int a = PopoverPlacement::kArrowLength;
  const int w = PopoverPlacement::kArrowHalfWidth;
  QRectF body = rect();
  QPolygonF arrow;
  const double offset = m_placement.arrowOffset;
  switch (m_placement.edge) {
    case Edge::top:
      body.setTop(a);
      arrow << QPointF(offset - w, a + 1) << QPointF(offset, 0) << QPointF(offset + w, a + 1);
      break;
    case Edge::bottom:
      body.setBottom(height() - a);
      arrow << QPointF(offset - w, height() - a - 1) << QPointF(offset, height())
            << QPointF(offset + w, height() - a - 1);
      break;
    case Edge::leading:
      body.setLeft(a);
      arrow << QPointF(a + 1, offset - w) << QPointF(0, offset) << QPointF(a + 1, offset + w);
      break;
    case Edge::trailing:
      body.setRight(width() - a);
      arrow << QPointF(width() - a - 1, offset - w) << QPointF(width(), offset)
            << QPointF(width() - a - 1, offset + w);
      break;
  }
  QPainterPath path;
  path.addRoundedRect(body, PopoverPlacement::kCornerRadius, PopoverPlacement::kCornerRadius);
  QPainterPath tip;
  tip.addPolygon(arrow);
  tip.closeSubpath();
  return path.united(tip);
}

// The content gets the body less its padding; the side with the arrow gives up the arrow's length
// as well, to match bubblePath().
void Popover::layoutContent() {
  if (!m_content) return;
  using Edge = PopoverPlacement::ArrowEdge;
  QRect area = rect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
  const int a = PopoverPlacement::kArrowLength;
  switch (m_placement.edge) {
    case Edge::top: area.setTop(area.top() + a); break;
    case Edge::bottom: area.setBottom(area.bottom() - a); break;
    case Edge::leading: area.setLeft(area.left() + a); break;
    case Edge::trailing: area.setRight(area.right() - a); break;
  }
  m_content->setGeometry(area);
}

void Popover::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ColorScheme scheme = m_themeManager ? m_themeManager->colorScheme() : ColorScheme::light;
  const QPainterPath path = bubblePath();
  // The bubble floats over other windows: an opaque base, the material, a hairline border.
  painter.fillPath(path, MaterialPainter::windowBase(scheme));
  painter.fillPath(path, MaterialPainter::materialColor(Material::regular, scheme));
  const QColor border = scheme == ColorScheme::dark ? QColor::fromRgbF(1, 1, 1, 0.15)
                                                    : QColor::fromRgbF(0, 0, 0, 0.15);
  painter.strokePath(path, QPen(border, 1));
}

// Every way of hiding passes here, so closed() also follows Escape and a click outside a menu.
void Popover::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  emit closed();
}

void Popover::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}
