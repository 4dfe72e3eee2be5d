// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Preview/TextPreviewPopoverManager.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "Platform/PointerWatcher.h"
#include "Ui/Kit/ScreenProvider.h"
#include "Base/Clock.h"
#include "Vault/HistoryGate.h"

// Keeps at most one preview window and runs it from showing to deletion. Pointer news reaches
// pointerMoved by two routes, the application-wide event filter and the shared PointerWatcher, and
// crossing the preview's border starts or cancels a delayed dismissal. A stale check that re-arms
// itself hides the preview when neither route noticed the pointer leaving. Delayed callbacks are
// not withdrawn: each captures a generation counter and does nothing once that counter has moved
// on. hidePreview undoes all that showPreview set up, so the next showing starts afresh.
TextPreviewPopoverManager::TextPreviewPopoverManager(QObject* parent) : QObject(parent) {
  isPointOverAppWindow = [](const QPoint& point) {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && top->frameGeometry().contains(point)) return true;
    return false;
  };
  pointerPosition = [] { return QCursor::pos(); };
  HistoryGate::shared().guard(this, [this] { hidePreview(); });
}

namespace {
// The QPointer turns null when the watcher is destroyed; the watcher is not owned here.
QPointer<PointerWatcher>& sharedWatcher() {
  static QPointer<PointerWatcher> watcher;
  return watcher;
}
}  // namespace

void TextPreviewPopoverManager::setPointerWatcher(PointerWatcher* watcher) {
  sharedWatcher() = watcher;
}

PointerWatcher* TextPreviewPopoverManager::pointerWatcher() { return sharedWatcher(); }

void TextPreviewPopoverManager::followPointer(bool on) {
  // Old connections go first, so turning following on twice cannot deliver each move twice.
  for (const QMetaObject::Connection& connection : std::as_const(m_watcherConnections))
    disconnect(connection);
  m_watcherConnections.clear();
  if (m_watcher) m_watcher->stopWatching(this);
  // The shared watcher is looked up at each start, so one set while a preview shows is used from
  // the next showing on.
  m_watcher = on ? pointerWatcher() : nullptr;
  if (!m_watcher) return;
  m_watcherConnections.append(
      connect(m_watcher, &PointerWatcher::moved, this, [this](QPointF position) {
        const QPoint point = position.toPoint();
        pointerMoved(point, isPointOverAppWindow(point));
      }));
  // A press reported by the watcher lies outside our windows.
  m_watcherConnections.append(connect(m_watcher, &PointerWatcher::pressed, this,
                                      [this](PointerWatcher::Button, QPointF position) {
                                        pointerMoved(position.toPoint(), false);
                                      }));
  m_watcher->startWatching(this);
}

TextPreviewPopoverManager::~TextPreviewPopoverManager() {
  followPointer(false);
  // qApp is null when the manager outlives the application object.
  if (m_filterInstalled && qApp) qApp->removeEventFilter(this);
  if (m_window) delete m_window;
}

bool TextPreviewPopoverManager::isShown() const { return m_window && m_window->isVisible(); }

QWidget* TextPreviewPopoverManager::window() const { return m_window; }

void TextPreviewPopoverManager::showPreview(QWidget* content, QWidget* anchor, Edge edge,
                                            std::optional<QRect> anchorRect, QSize contentSize) {
  const bool wasShown = isShown();
  if (!m_window) {
    // The window has no parent, so this class must delete it. It takes no focus, which is why
    // Space and Escape are caught by a filter on the whole application.
    m_window = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint |
                                        Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint);
    m_window->setAttribute(Qt::WA_ShowWithoutActivating);
    m_window->setObjectName(QStringLiteral("hoverPreview"));
    m_window->setAccessibleName(tr("Preview"));
    m_window->setMouseTracking(true);
    auto* layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  auto* layout = static_cast<QVBoxLayout*>(m_window->layout());
  // takeAt hands over the layout item but not its widget, so both are disposed of separately. The
  // content passed in must be a new widget: one already in this layout would be queued for
  // deletion here.
  while (QLayoutItem* old = layout->takeAt(0)) {
    if (QWidget* w = old->widget()) {
      w->hide();
      w->setParent(nullptr);
      w->deleteLater();
    }
    delete old;
  }
  if (content) {
    content->setParent(m_window);
    layout->addWidget(content);
  }
  m_window->resize(contentSize);
  QRect anchorGlobal;
  if (anchor) {
    const QRect local = anchorRect.value_or(anchor->rect());
    anchorGlobal = QRect(anchor->mapToGlobal(local.topLeft()), local.size());
  }
  QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? visibleScreenGeometry(*screen).toRect() : QRect(0, 0, 1920, 1080);
  QList<QRect> screens;
  for (QScreen* s : QGuiApplication::screens()) screens << s->availableGeometry();
  // DockPosition::popover matches none of the docked cases in preferredEdge, so the side is chosen
  // by comparing the middles of anchor and screen.
  const Edge resolved = edge == Edge::automatic
                            ? preferredEdge(DockPosition::popover, anchorGlobal, screens)
                            : edge;
  m_window->move(placement(anchorGlobal, contentSize, resolved, area));
  // For a preview already shown, the filter, the watcher and the stale check are running, and the
  // mouse-over state still counts.
  if (wasShown) return;
  m_window->show();
  m_isMouseOver = false;
  if (!m_filterInstalled) {
    qApp->installEventFilter(this);
    m_filterInstalled = true;
  }
  followPointer(true);
  armStaleCheck();
}

void TextPreviewPopoverManager::hidePreview() {
  if (m_filterInstalled) {
    qApp->removeEventFilter(this);
    m_filterInstalled = false;
  }
  followPointer(false);
  // Makes a stale check that is still waiting do nothing, so it cannot close a later preview.
  ++m_staleGeneration;
  cancelDismiss();
  m_isMouseOver = false;
  if (m_window) {
    m_window->hide();
    // Deletion waits for the event loop because this can run while an event for the window is
    // being handled. Clearing the pointer at once makes the next showPreview build a new window.
    m_window->deleteLater();
    m_window = nullptr;
  }
}

void TextPreviewPopoverManager::cancelDismiss() {
  ++m_dismissGeneration;
  m_dismissPending = false;
}

void TextPreviewPopoverManager::scheduleDismiss(int delayMs) {
  // A new request replaces the waiting one and restarts the delay. With 500 ms asked at 0 and
  // again at 300, the callback at 500 finds a newer generation and returns; the preview hides at
  // 800.
  cancelDismiss();
  if (m_isMouseOver) return;
  m_dismissPending = true;
  const quint64 generation = m_dismissGeneration;
  Clock::shared().callAfter(delayMs, this, [this, generation] {
    if (generation != m_dismissGeneration) return;
    m_dismissPending = false;
    if (!m_isMouseOver) hidePreview();
  });
}

void TextPreviewPopoverManager::armStaleCheck() {
  const quint64 generation = ++m_staleGeneration;
  Clock::shared().callAfter(kStaleCheckMs, this, [this, generation] {
    if (generation != m_staleGeneration) return;
    staleCheckTick();
  });
}

void TextPreviewPopoverManager::staleCheckTick() {
  if (!isShown()) {
    ++m_staleGeneration;
    return;
  }
  const QPoint pointer = pointerPosition();
  if (pointerInsidePreview(pointer) || isPointOverAppWindow(pointer)) {
    armStaleCheck();
    return;
  }
  hidePreview();
}

bool TextPreviewPopoverManager::pointerInsidePreview(const QPoint& globalPosition) const {
  return m_window && m_window->isVisible() && m_window->frameGeometry().contains(globalPosition);
}

void TextPreviewPopoverManager::pointerMoved(const QPoint& globalPosition, bool inApp) {
  if (!isShown()) return;
  const bool inside = pointerInsidePreview(globalPosition);
  if (inApp) {
    // Only crossings of the border act, so a stream of moves within the app neither restarts the
    // delay nor repeats the callback.
    if (!inside && m_isMouseOver) {
      // Must be cleared first, since scheduleDismiss returns early while it is set.
      m_isMouseOver = false;
      scheduleDismiss(kLeaveDismissMs);
    } else if (inside && !m_isMouseOver) {
      m_isMouseOver = true;
      cancelDismiss();
      if (onMouseEnterCallback) onMouseEnterCallback();
    }
    return;
  }
  if (inside) return;
  m_isMouseOver = false;
  // A dismissal already waiting is left alone; otherwise steady movement outside would keep
  // postponing it.
  if (!isPointOverAppWindow(globalPosition) && !m_dismissPending)
    scheduleDismiss(kLeaveDismissMs);
}

bool TextPreviewPopoverManager::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (isShown() && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Escape)) {
        hidePreview();
        return true;
      }
      break;
    }
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
      // An application-wide filter also sees events of objects that are not widgets; these are
      // passed over. The position is asked for afresh because a Leave event carries none.
      if (watched->isWidgetType()) pointerMoved(pointerPosition(), true);
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

TextPreviewPopoverManager::Edge TextPreviewPopoverManager::preferredEdge(
    DockPosition dock, std::optional<QRect> anchorRect, const QList<QRect>& screens) {
  switch (dock.value()) {
    case DockPosition::left: return Edge::maxX;
    case DockPosition::right: return Edge::minX;
    case DockPosition::top: return Edge::maxY;
    case DockPosition::bottom: return Edge::minY;
    default: break;
  }
  if (!anchorRect || screens.isEmpty()) return Edge::minX;
  // Stays the choice when the anchor touches no screen; otherwise the first screen it intersects
  // wins, even if another holds more of it.
  QRect screen = screens.first();
  for (const QRect& s : screens) {
    if (s.intersects(*anchorRect)) {
      screen = s;
      break;
    }
  }
  const double screenMiddle = screen.x() + screen.width() / 2.0;
  const double anchorMiddle = anchorRect->x() + anchorRect->width() / 2.0;
  // On a screen from 0 with width 1920 the middle is 960; an anchor at 1400 with width 300 has its
  // middle at 1550, so the preview opens to the left. Equal middles open to the right.
  return screenMiddle < anchorMiddle ? Edge::minX : Edge::maxX;
}

QPoint TextPreviewPopoverManager::placement(const QRect& anchor, const QSize& size, Edge edge,
                                            const QRect& screen) {
  QPoint at;
  switch (edge) {
    case Edge::minX:
      at = QPoint(anchor.left() - size.width(), anchor.center().y() - size.height() / 2);
      break;
    case Edge::maxX:
    case Edge::automatic:
      // QRect::right() is the last column inside: an anchor at 100 with width 200 gives 299, so
      // the preview starts at 300.
      at = QPoint(anchor.right() + 1, anchor.center().y() - size.height() / 2);
      break;
    // In screen coordinates growing downwards, max-Y (the top in the bottom-left origin) opens
    // below a window docked at the top, min-Y above one docked at the bottom.
    case Edge::maxY:
      at = QPoint(anchor.center().x() - size.width() / 2, anchor.bottom() + 1);
      break;
    case Edge::minY:
      at = QPoint(anchor.center().x() - size.width() / 2, anchor.top() - size.height());
      break;
  }
  // std::clamp needs its upper bound to be no less than the lower, which the inner max ensures. On
  // columns 0 to 1919, a width of 400 allows x up to 1520; a width of 2000 would give -80, so the
  // preview is held at the left edge and runs over on the right.
  at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width())));
  at.setY(std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height())));
  return at;
}
