// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/DetachedCardWindowController.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "History/HistoryFeed.h"
#include "Platform/WindowSystem.h"
#include "Ui/HistoryList/CardView.h"
#include "Ui/Root/DetachedCardView.h"

// ---- the hosting view ----

DraggableHostingView::DraggableHostingView(DetachedCardView* content, QWidget* parent)
    : QWidget(parent), m_content(content) {
  // Adding the content to the layout makes it a child of this view. Without mouse tracking Qt
  // sends a widget moves only while a button is held, and both the chrome and the resize cursor
  // depend on plain hovering. The loop reaches just the children that exist by now, so it has to
  // come after addWidget.
  setObjectName(QStringLiteral("draggableHostingView"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
  setMouseTracking(true);
  for (QWidget* child : findChildren<QWidget*>()) child->setMouseTracking(true);
  // The filter sits on the application because presses land on the card, the dots or the editor
  // and would not pass through this view first. eventFilter() narrows the stream down to this
  // note's window.
  qApp->installEventFilter(this);
}

DraggableHostingView::~DraggableHostingView() { qApp->removeEventFilter(this); }

// The test is inclusive, so each band is 13 pixels deep: in a view 200 wide, x = 12 is still left,
// x = 13 is no edge, and x = 187 is right (200 - 1 - 187 = 12). One horizontal and one vertical
// edge can combine into a corner. Where bands overlap in a tiny view, left wins over right and
// bottom over top.
StickyNoteResizeEdges DraggableHostingView::resizeEdges(QPoint at) const {
  if (!rect().contains(at)) return 0;
  StickyNoteResizeEdges edges = 0;
  const int t = resizeHandleThickness;
  if (at.x() <= t)
    edges |= stickyLeft;
  else if (width() - 1 - at.x() <= t)
    edges |= stickyRight;
  if (height() - 1 - at.y() <= t)
    edges |= stickyBottom;
  else if (at.y() <= t)
    edges |= stickyTop;
  return edges;
}

// Works from the frame at the time of the press and the whole distance since then, so hitting the
// minimum builds up no error. For a left or top edge the size is settled first and the position
// follows from it: a frame at x = 100, 300 wide, with its left edge pulled 150 to the right and a
// minimum of 200, becomes 200 wide at x = 200, and its right side stays at 400.
QRect DraggableHostingView::resizedFrame(const QRect& f, StickyNoteResizeEdges edges, QPoint d,
                                         QSize minimum) {
  int x = f.x(), y = f.y(), w = f.width(), h = f.height();
  if (edges & stickyLeft) {
    w = std::max(minimum.width(), f.width() - d.x());
    x = f.x() + f.width() - w;
  } else if (edges & stickyRight) {
    w = std::max(minimum.width(), f.width() + d.x());
  }
  // The screen's y grows downward: the lower edge follows the pointer down.
  if (edges & stickyBottom) {
    h = std::max(minimum.height(), f.height() + d.y());
  } else if (edges & stickyTop) {
    h = std::max(minimum.height(), f.height() - d.y());
    y = f.y() + f.height() - h;
  }
  return {x, y, w, h};
}

// Looks at the widget and its parents up to the window, because a text edit gets its mouse events
// on its viewport, a child of the edit itself.
bool DraggableHostingView::isTextInputView(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) return true;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
      if (qobject_cast<QPlainTextEdit*>(area) || qobject_cast<QTextEdit*>(area)) return true;
    if (w->isWindow()) break;
  }
  return false;
}

// Ends whatever gesture is under way. m_lastPress is left alone: it is only compared with an
// event's address, never dereferenced, and counts only while m_forwardsTextInputEvents is set.
void DraggableHostingView::resetInteractionState() {
  m_initialMouseLocation.reset();
  m_initialWindowOrigin.reset();
  m_initialWindowFrame.reset();
  m_mouseDownEvent.reset();
  m_mouseDownTarget = nullptr;
  m_isDragging = false;
  m_isResizing = false;
  m_activeResizeEdges = 0;
  m_forwardsTextInputEvents = false;
}

// Top-left and bottom-right share the falling diagonal, the other two corners the rising one. Away
// from the border the cursor is unset, not set to an arrow, so the inherited one applies again.
void DraggableHostingView::updateCursor(QPoint at) {
  const StickyNoteResizeEdges edges = resizeEdges(at);
  const bool horizontal = edges & (stickyLeft | stickyRight);
  const bool vertical = edges & (stickyTop | stickyBottom);
  if (horizontal && vertical) {
    const bool falling = ((edges & stickyLeft) && (edges & stickyTop)) ||
                         ((edges & stickyRight) && (edges & stickyBottom));
    setCursor(falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
  } else if (horizontal) {
    setCursor(Qt::SizeHorCursor);
  } else if (vertical) {
    setCursor(Qt::SizeVerCursor);
  } else {
    unsetCursor();
  }
}

// Returning true keeps the event from its widget. While handleMouse() replays a click, everything
// passes, or the replayed press would be caught and held back again.
bool DraggableHostingView::eventFilter(QObject* watched, QEvent* event) {
  if (m_replaying || !watched->isWidgetType()) return false;
  auto* target = static_cast<QWidget*>(watched);
  if (target->window() != window()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      return handleMouse(target, static_cast<QMouseEvent*>(event));
    case QEvent::Leave:
      // Children get a Leave too when the pointer moves between them; only the window's own means
      // that it has left the note.
      if (target == window()) m_content->pointerLeft();
      return false;
    default:
      return false;
  }
}

// A left press picks one of three modes that last until the release: resizing, passing everything
// through, or holding the press back until it proves to be a drag or a click. Distances are
// measured in global coordinates because the window moves under the pointer.
bool DraggableHostingView::handleMouse(QWidget* target, QMouseEvent* mouse) {
  const QPoint global = mouse->globalPosition().toPoint();
  const QPoint here = mapFromGlobal(global);
  QWidget* top = window();
  switch (mouse->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      if (mouse->button() != Qt::LeftButton) return false;
      // A press the text editor left unhandled travels up to its parents: still the editor's.
      if (m_forwardsTextInputEvents && m_lastPress == mouse) return false;
      // Clears what a gesture without a release may have left behind.
      resetInteractionState();
      m_lastPress = mouse;
      // The border is tested before the editor and Ctrl, so a press there resizes whatever lies
      // under it. No press is stored in this mode, so its release can never be replayed as a
      // click.
      if (const StickyNoteResizeEdges edges = resizeEdges(here)) {
        m_initialMouseLocation = global;
        m_initialWindowFrame = top->geometry();
        m_activeResizeEdges = edges;
        m_isResizing = true;
        return true;
      }
      if (isTextInputView(target)) {
        // The flag also lets the moves and the release through; without it the editor would see a
        // press but the selection drag would be taken as a move of the note.
        m_forwardsTextInputEvents = true;
        return false;
      }
      // Ctrl on the card drags the note's item out (the card's own drag); the press is the card's.
      if (mouse->modifiers().testFlag(Qt::ControlModifier) &&
          m_content->cardRect().contains(m_content->mapFromGlobal(global))) {
        m_forwardsTextInputEvents = true;
        return false;
      }
      m_initialMouseLocation = global;
      m_initialWindowOrigin = top->pos();
      m_initialWindowFrame = top->geometry();
      // A double click's second press stays one: the card copies on the first click only.
      m_mouseDownEvent.reset(new QMouseEvent(mouse->type(), mouse->position(),
                                             mouse->scenePosition(), mouse->globalPosition(),
                                             mouse->button(), mouse->buttons(),
                                             mouse->modifiers()));
      // Held weakly: if the control is deleted before the release, there is nothing to replay to
      // and the release is just swallowed.
      m_mouseDownTarget = target;
      return true;
    }
    case QEvent::MouseMove: {
      if (!(mouse->buttons() & Qt::LeftButton)) {
        m_content->pointerMoved(m_content->mapFromGlobal(global));
        updateCursor(here);
        return false;
      }
      m_content->pointerMoved(m_content->mapFromGlobal(global));
      if (m_forwardsTextInputEvents) return false;
      // The button is down but this view recorded no press, so the move is not its own.
      if (!m_initialMouseLocation) return false;
      const QPoint delta = global - *m_initialMouseLocation;
      if (m_isResizing && m_initialWindowFrame) {
        top->setGeometry(resizedFrame(*m_initialWindowFrame, m_activeResizeEdges, delta,
                                      top->minimumSize()));
        return true;
      }
      // The distance must exceed the threshold: (7, 0) does not start a drag, (5, 5) at about 7.07
      // does. Once started, m_isDragging keeps the note following the pointer even back near the
      // starting point.
      if (m_initialWindowOrigin &&
          (m_isDragging || std::hypot(double(delta.x()), double(delta.y())) > dragThreshold)) {
        m_isDragging = true;
        top->move(*m_initialWindowOrigin + delta);
      }
      // Swallowed below the threshold as well, since the control has not been given the press yet.
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (mouse->button() != Qt::LeftButton) return false;
      if (m_forwardsTextInputEvents) {
        resetInteractionState();
        return false;
      }
      if (!m_isResizing && !m_isDragging && m_mouseDownEvent && m_mouseDownTarget) {
        // The press held back is no drag: it and this release reach the control now.
        QPointer<QWidget> receiver = m_mouseDownTarget;
        // Mapped afresh from the global position, as the receiver expects its own coordinates.
        const QPointF local = receiver->mapFromGlobal(m_mouseDownEvent->globalPosition());
        QMouseEvent press(m_mouseDownEvent->type(), local, m_mouseDownEvent->scenePosition(),
                          m_mouseDownEvent->globalPosition(), Qt::LeftButton, Qt::LeftButton,
                          m_mouseDownEvent->modifiers());
        QMouseEvent release(QEvent::MouseButtonRelease,
                            receiver->mapFromGlobal(mouse->globalPosition()),
                            mouse->scenePosition(), mouse->globalPosition(), Qt::LeftButton,
                            Qt::NoButton, mouse->modifiers());
        // Comes after both events are built, because it frees the stored press, and before they
        // are sent, so that handlers find no gesture pending.
        resetInteractionState();
        m_replaying = true;
        QApplication::sendEvent(receiver, &press);
        // The press may have deleted the control; the weak pointer is then null.
        if (receiver) QApplication::sendEvent(receiver, &release);
        m_replaying = false;
        return true;
      }
      // A release that ends a resize, a drag or a held press stays here, so no control sees a
      // release without its press.
      const bool handled = m_isResizing || m_isDragging || m_initialMouseLocation.has_value();
      resetInteractionState();
      return handled;
    }
    default:
      return false;
  }
}

// ---- the window ----

DetachedStickyNoteWindow::DetachedStickyNoteWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::NoDropShadowWindowHint) {
  setObjectName(QStringLiteral("stickyNote"));
  setWindowTitle(tr("Sticky Note"));
  setAccessibleName(tr("Sticky Note"));
  setAttribute(Qt::WA_TranslucentBackground);
  // handleMouse() reads this minimum back when it resizes the note.
  setMinimumSize(DetachedCardWindowController::minWidth, DetachedCardWindowController::minHeight);
}

// The layout makes the host a child of the window, which then owns it. Meant for one call per
// window, since a widget takes only one layout.
void DetachedStickyNoteWindow::setHostingView(DraggableHostingView* host) {
  m_host = host;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(host);
}

DetachedCardView* DetachedStickyNoteWindow::cardView() const {
  return m_host ? m_host->content() : nullptr;
}

// Moves are reported without a visibility test, so the placement by showWindow() can be reported
// too; resizes count only once the note is visible.
void DetachedStickyNoteWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (onMoveOrResize) onMoveOrResize();
}

void DetachedStickyNoteWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onMoveOrResize && isVisible()) onMoveOrResize();
}

void DetachedStickyNoteWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // Only the window manager's close is the user's. The application closes every window when
  // it is asked to quit, before it saves the notes: that is no note closing.
  if (event->isAccepted() && event->spontaneous() && onWillClose) onWillClose();
}

// ---- the controller ----

DetachedCardWindowController::DetachedCardWindowController(const ClipboardItemPtr& item,
                                                           HistoryFeed* manager,
                                                           QSize initialCardSize, QObject* parent)
    : QObject(parent), m_item(item), m_manager(manager), m_initialCardSize(initialCardSize) {}

// The window has no parent, so it is deleted here. Its callbacks go first, so that nothing is
// reported during destruction.
DetachedCardWindowController::~DetachedCardWindowController() {
  if (m_keyMonitorInstalled) qApp->removeEventFilter(this);
  if (m_window) {
    m_window->onMoveOrResize = nullptr;
    m_window->onWillClose = nullptr;
    delete m_window.data();
  }
}

// The callbacks hold the controller weakly, because close() leaves the window to be deleted later
// and it may outlive the controller. The presentation is read once, here.
void DetachedCardWindowController::createWindow() {
  auto* window = new DetachedStickyNoteWindow;
  QPointer<DetachedCardWindowController> self(this);
  auto* view = new DetachedCardView(m_item ? m_item->id() : QUuid(), m_manager, m_initialCardSize,
                                    [self] {
                                      if (self) self->close();
                                    });
  if (m_presentation) view->card()->setPresentation(m_presentation);
  window->setHostingView(new DraggableHostingView(view, window));
  window->resize(m_initialCardSize.width() + DetachedCardView::horizontalWindowPadding,
                 m_initialCardSize.height() + DetachedCardView::verticalWindowPadding);
  window->onMoveOrResize = [self] {
    if (!self) return;
    // Calls a copy, so the callback may replace onMove or delete the controller while it runs.
    if (const auto report = self->onMove) report();
  };
  // Runs when the window manager closes the note. The window is not deleted here: m_window keeps
  // it, and a later showWindow() shows it again and reinstalls the key filter.
  window->onWillClose = [self] {
    if (!self) return;
    if (self->m_keyMonitorInstalled) qApp->removeEventFilter(self);
    self->m_keyMonitorInstalled = false;
    if (const auto report = self->onClose; report && self->m_item) report(self->m_item->id());
  };
  m_window = window;
}

// The far sides are x + width and y + height, one more than QRect::right() and bottom() give. In
// an area 1920 wide starting at 0, a note 300 wide at x = 1700 would end at 2000, past 1900, and
// moves to 1600; at x = 5 it moves to 20. With no area the origin is returned unchanged.
QPoint DetachedCardWindowController::clampedOrigin(QPoint origin, QSize size,
                                                   const std::optional<QRect>& area) {
  if (!area) return origin;
  int x = origin.x(), y = origin.y();
  const int minX = area->x(), maxX = area->x() + area->width();
  const int minY = area->y(), maxY = area->y() + area->height();
  if (x < minX + screenMargin)
    x = minX + screenMargin;
  else if (x + size.width() > maxX - screenMargin)
    x = maxX - screenMargin - size.width();
  if (y < minY + screenMargin)
    y = minY + screenMargin;
  else if (y + size.height() > maxY - screenMargin)
    y = maxY - screenMargin - size.height();
  return {x, y};
}

void DetachedCardWindowController::showWindow(QPoint centre) {
  if (!m_window) createWindow();
  if (!m_window) return;
  const QSize size = m_window->size();
  const QPoint origin = centre - QPoint(size.width() / 2, size.height() / 2);
  std::optional<QRect> area;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen && !QGuiApplication::screens().isEmpty()) screen = QGuiApplication::screens().first();
  if (screen) area = screen->availableGeometry();
  // Placed before it is shown, so the note does not appear elsewhere first.
  m_window->move(clampedOrigin(origin, size, area));
  m_window->show();
  m_window->raise();
  // Ctrl+W and Escape work only in the active window.
  m_window->activateWindow();
  // Above ordinary windows and on every desktop, like a note stuck on the screen.
  if (WindowSystem::hasShared())
    WindowSystem::shared().setWindowLevel(WindowSystem::WindowId(m_window->winId()),
                                          WindowSystem::WindowLevel::above, true);
  if (!m_keyMonitorInstalled) {
    qApp->installEventFilter(this);
    m_keyMonitorInstalled = true;
  }
}

// The callbacks are cleared before hiding, so the note is reported once, at the end. The window is
// deleted later because this can run inside a click or key press that one of its own widgets is
// still handling. With m_window null, the next showWindow() builds a new window.
void DetachedCardWindowController::close() {
  if (m_keyMonitorInstalled) qApp->removeEventFilter(this);
  m_keyMonitorInstalled = false;
  if (m_window) {
    DetachedStickyNoteWindow* window = m_window;
    window->onMoveOrResize = nullptr;
    window->onWillClose = nullptr;
    window->hide();
    window->deleteLater();
    m_window = nullptr;
  }
  // The manager drops its callbacks while this one runs: call a copy.
  if (const auto report = onClose; report && m_item) report(m_item->id());
}

// Returns true when the key is used up. Ctrl+W also matches with further modifiers held, while
// Escape must come alone. After close() no member is touched, as its report may have deleted the
// controller.
bool DetachedCardWindowController::handleKey(QKeyEvent* key) {
  if (!m_window || !m_window->isActiveWindow()) return false;
  const bool command = key->modifiers() & Qt::ControlModifier;
  if (command && key->key() == Qt::Key_W) {
    close();
    return true;
  }
  if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
    // Escape first drops a text edit in progress; the next one closes the note.
    if (DetachedCardView* view = m_window->cardView(); view && view->isInlineEditingText())
      return false;
    close();
    return true;
  }
  return false;
}

// The filter sees the key presses of the whole program, so those outside this note's window are
// passed on at once.
bool DetachedCardWindowController::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  if (!m_window || static_cast<QWidget*>(watched)->window() != m_window) return false;
  return handleKey(static_cast<QKeyEvent*>(event));
}
