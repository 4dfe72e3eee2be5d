// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/ToastContainer.h"

#include <algorithm>

#include <QAccessible>
#include <QEvent>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>
#include <QWidget>

#include "Ui/Kit/ScreenProvider.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Kit/ToastManager.h"
#include "Ui/Kit/ToastView.h"

namespace {
// The containers of one process: a toast shows in a shown host's window, and in the window of
// its own only while no host is shown.
QList<QPointer<ToastContainer>>& containers() {
  // The list does not own its containers: an entry turns null when its container is destroyed.
  static QList<QPointer<ToastContainer>> all;
  return all;
}
}  // namespace

// Looks at every container of the process, whichever manager it serves. A host covered by other
// windows still counts as visible.
bool ToastContainer::hasShownHost() {
  for (const QPointer<ToastContainer>& container : containers())
    if (container && container->m_host && container->m_host->isVisible()) return true;
  return false;
}

ToastContainer::ToastContainer(ToastManager& manager, const ThemeManager* themeManager,
                               QWidget* host)
    : QObject(host), m_manager(manager), m_themeManager(themeManager), m_host(host) {
  m_view = new ToastView(themeManager, host);
  if (!host) {
    m_view->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    m_view->setAttribute(Qt::WA_ShowWithoutActivating);
    m_view->setWindowTitle(QStringLiteral("Zelkora"));
  } else {
    host->installEventFilter(this);
  }
  m_view->hide();
  // A child widget has no opacity of its own, so under a host the position is animated; the
  // separate window stays in place and fades.
  m_slide = new QPropertyAnimation(m_view, host ? "pos" : "windowOpacity", this);
  m_slide->setDuration(kSlideMs);
  // Runs at the end of both directions, and m_shown tells them apart: the view is hidden only
  // after a slide-out. A slide stopped before its end does not get here.
  connect(m_slide, &QPropertyAnimation::finished, this, [this] {
    if (!m_shown) m_view->hide();
  });
  connect(m_view, &ToastView::clicked, &m_manager, &ToastManager::hide);
  connect(&m_manager, &ToastManager::changed, this, &ToastContainer::update);
  if (themeManager)
    connect(themeManager, &ThemeManager::themeChanged, m_view, qOverload<>(&QWidget::update));
  containers().removeIf([](const QPointer<ToastContainer>& c) { return c.isNull(); });
  containers().append(this);
  // Last, since it needs the view and the animation; it shows a toast that the manager already
  // holds.
  update();
}

// Without a host the view has no parent and is deleted here; with one it is the host's child and
// goes with it.
ToastContainer::~ToastContainer() {
  containers().removeIf([this](const QPointer<ToastContainer>& c) { return c.isNull() || c == this; });
  if (!m_host) delete m_view;
}

// Walks a copy, so the list may change while an update runs; the check skips a container destroyed
// meanwhile.
void ToastContainer::updateAll() {
  for (const QPointer<ToastContainer>& container : QList(containers()))
    if (container) container->update();
}

// The view is larger than the pill by the shadow margin, which is added back so that the pill
// itself keeps the bottom padding. In a host of 800 by 600, a view of 200 by 50 rests at (300,
// 472): it ends at 522, and the pill 12 pixels higher at 510, which is 90 above the edge.
QPoint ToastContainer::restingPosition() const {
  const QSize size = m_view->size();
  if (m_host) {
    const QRect area = m_host->rect();
    return QPoint(area.center().x() + 1 - size.width() / 2,
                  area.bottom() + 1 - kBottomPadding - size.height() + ToastView::kShadowMargin);
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? visibleScreenGeometry(*screen).toRect() : QRect(0, 0, 800, 600);
  return QPoint(area.center().x() + 1 - size.width() / 2,
                area.bottom() + 1 - kBottomPadding - size.height() + ToastView::kShadowMargin);
}

bool ToastContainer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_host && event->type() == QEvent::Resize && m_shown) {
    // The running slide still aims at the resting place of the old size and would undo the move
    // below.
    m_slide->stop();
    fitWindow();
    m_view->move(restingPosition());
  }
  // A child added later is stacked above the toast and could cover it.
  if (watched == m_host && event->type() == QEvent::ChildAdded && m_shown) m_view->raise();
  // A host shown or hidden moves a toast on show between its window and the window of its own.
  if (watched == m_host && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
    QMetaObject::invokeMethod(this, [] { updateAll(); }, Qt::QueuedConnection);
  return QObject::eventFilter(watched, event);
}

void ToastContainer::update() {
  const auto& toast = m_manager.currentToast();
  // Before any sizing, because fitWindow measures the view's current message. With no current
  // toast the view keeps its last one.
  if (toast) m_view->setToast(*toast);
  const bool show = toast && m_manager.isVisible() &&
                    (m_host ? m_host->isVisible() : !hasShownHost());
  if (show == m_shown) {
    // Replaced in place: no slide; a new size keeps the toast centred.
    if (m_shown) {
      // A position slide would pull the view away from its new place. The window's fade goes on,
      // since stopping it would leave the window half transparent.
      if (m_host) m_slide->stop();
      fitWindow();
      m_view->move(restingPosition());
    }
    return;
  }
  // Set before the slide starts, because the finished handler reads it.
  m_shown = show;
  if (show)
    slideIn();
  else
    slideOut();
}

void ToastContainer::fitWindow() {
  // The pill stays within its view (or the screen) and elides what does not fit.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int across = m_host ? m_host->width()
                     : screen ? int(visibleScreenGeometry(*screen).width())
                              : 800;
  QSize size = m_view->sizeHint();
  // The limit is for the pill, so the shadow margins are added back. A host 400 wide gives 400 -
  // 16 + 24 = 408 for the view, hence a pill of 384 with 8 pixels free on each side.
  const int room = across - 2 * kSideMargin + 2 * ToastView::kShadowMargin;
  // With no room at all the view keeps its full hint rather than getting a zero or negative width.
  if (room > 0) size.setWidth(std::min(size.width(), room));
  m_view->resize(size);
  if (m_host) return;
  // A window of its own that cannot be see-through shows only the pill: outside it the window
  // would be black.
  if (m_themeManager && m_themeManager->translucentWindows()) {
    m_view->clearMask();
    return;
  }
  QPainterPath pill;
  pill.addRoundedRect(QRectF(m_view->pillRect()), ToastView::kCornerRadius,
                      ToastView::kCornerRadius);
  m_view->setMask(QRegion(pill.toFillPolygon().toPolygon()));
}

void ToastContainer::slideIn() {
  m_slide->stop();
  // The shadow is translucent, so it is painted only over a host or in a window that can be
  // see-through.
  m_view->setDrawsShadow(m_host || (m_themeManager && m_themeManager->translucentWindows()));
  fitWindow();
  const QPoint rest = restingPosition();
  if (m_host) {
    m_slide->setStartValue(QPoint(rest.x(), m_host->height()));
    m_slide->setEndValue(rest);
    // Placed just below the host's bottom edge before show(), so the toast does not flash at its
    // resting place first.
    m_view->move(QPoint(rest.x(), m_host->height()));
    m_view->raise();
  } else {
    m_view->move(rest);
    m_slide->setStartValue(0.0);
    m_slide->setEndValue(1.0);
    m_view->setWindowOpacity(0.0);
  }
  // This curve runs a little past the end value and settles back.
  m_slide->setEasingCurve(QEasingCurve::OutBack);
  m_view->show();
  m_slide->start();
  QAccessibleEvent alert(m_view, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

void ToastContainer::slideOut() {
  m_slide->stop();
  if (!m_view->isVisible()) return;
  m_slide->setEasingCurve(QEasingCurve::InCubic);
  if (m_host) {
    // Starts from where the view is now, so a toast dismissed during its slide-in turns back
    // without a jump; the fade below does the same with the opacity.
    m_slide->setStartValue(m_view->pos());
    m_slide->setEndValue(QPoint(m_view->x(), m_host->height()));
  } else {
    m_slide->setStartValue(m_view->windowOpacity());
    m_slide->setEndValue(0.0);
  }
  m_slide->start();
}
