// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/X11/X11PointerWatcher.h"

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QWindow>
#include <cstdlib>

#include "Platform/Linux/X11/X11RawInput.h"

namespace {

constexpr int kFallbackPollMs = 50;
constexpr int kWarpPollMs = 250;
// While the pointer rests the look for warps slows down step by step to this, and is quick again
// at the next sign of a move.
constexpr int kRestingWarpPollMs = 3000;
constexpr int kRestAfterMs = 3000;
// The look for warps stops after this long at rest, so that an idle program does not wake at all.
// What then sees a warp: the motion and crossing events the root window receives (a warp sends
// them as a move would, but no raw motion), the events of our own windows, and any raw event;
// each starts the look again.
constexpr int kStopLookingAfterMs = 15000;

bool hasGuiApplication() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Whether one of this program's windows is the top-level window at `position`.
bool isOwnWindowAt(const QPointF& position) {
  return hasGuiApplication() && QGuiApplication::topLevelAt(position.toPoint()) != nullptr;
}

// The server's pixel position in Qt's logical coordinates: a screen keeps its origin, and what
// lies beyond the origin is divided by the screen's scale.
QPointF logicalFromNative(const QPoint& native) {
  if (!hasGuiApplication()) return QPointF(native);
  for (const QScreen* screen : QGuiApplication::screens()) {
    const double ratio = screen->devicePixelRatio();
    const QPoint origin = screen->geometry().topLeft();
    const QRect nativeGeometry(origin, screen->geometry().size() * ratio);
    if (nativeGeometry.contains(native)) return QPointF(origin) + QPointF(native - origin) / ratio;
  }
  return QPointF(native);
}

}  // namespace

X11PointerWatcher::X11PointerWatcher(const char* displayName, QObject* parent)
    : PointerWatcher(parent) {
  if (displayName) {
    m_displayName = displayName;
    m_useEnvironmentDisplay = false;
  }
  connect(&m_pollTimer, &QTimer::timeout, this, [this] { poll(); });
}

X11PointerWatcher::~X11PointerWatcher() { disconnect(); }

std::optional<X11PointerWatcher::PointerState> X11PointerWatcher::queryPointer() const {
  if (!m_connection) return PointerState{QPointF(QCursor::pos()), 0};
  xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(
      m_connection,
      xcb_query_pointer(m_connection,
                        xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root),
      nullptr);
  if (!reply) return std::nullopt;
  PointerState state{logicalFromNative(QPoint(reply->root_x, reply->root_y)), reply->mask};
  std::free(reply);
  return state;
}

QPointF X11PointerWatcher::position() const {
  // While watching, the last position read is at most one poll old (and current after any move
  // of a pointing device), which saves every reader a round trip to the server.
  if (isWatching() && m_hasLastPosition) return m_lastPosition;
  const std::optional<PointerState> state = queryPointer();
  return state ? state->position : QPointF(QCursor::pos());
}

bool X11PointerWatcher::beginWatching() {
  m_hasLastPosition = false;
  m_lastButtonMask = 0;
  m_stillForMs = 0;
  if (connectRawEvents()) {
    m_pollTimer.start(kWarpPollMs);
  } else {
    // Polling: position and buttons come from a connection of our own when one opens.
    xcb_connection_t* connection =
        xcb_connect(m_useEnvironmentDisplay ? nullptr : m_displayName.constData(), nullptr);
    if (connection && !xcb_connection_has_error(connection))
      m_connection = connection;
    else if (connection)
      xcb_disconnect(connection);
    m_pollTimer.start(kFallbackPollMs);
  }
  if (const std::optional<PointerState> state = queryPointer()) {
    m_lastPosition = state->position;
    m_lastButtonMask = state->buttons;
    m_hasLastPosition = true;
  }
  m_leftHeld = (m_lastButtonMask & XCB_BUTTON_MASK_1) != 0;
  return true;
}

void X11PointerWatcher::endWatching() { disconnect(); }

bool X11PointerWatcher::connectRawEvents() {
  const X11RawInputConnection raw = connectForRawInput(
      m_useEnvironmentDisplay ? nullptr : m_displayName.constData(),
      XCB_INPUT_XI_EVENT_MASK_RAW_MOTION | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS |
          XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE | XCB_INPUT_XI_EVENT_MASK_MOTION |
          XCB_INPUT_XI_EVENT_MASK_ENTER | XCB_INPUT_XI_EVENT_MASK_LEAVE);
  if (!raw.connection) return false;
  xcb_connection_t* connection = raw.connection;
  m_connection = connection;
  m_xinputOpcode = raw.xinputOpcode;
  m_notifier =
      std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
  connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { readEvents(); });
  xcb_flush(connection);
  if (QCoreApplication* application = QCoreApplication::instance())
    application->installEventFilter(this);
  return true;
}

void X11PointerWatcher::disconnect() {
  if (QCoreApplication* application = QCoreApplication::instance())
    application->removeEventFilter(this);
  m_pollTimer.stop();
  m_notifier.reset();
  if (m_connection) xcb_disconnect(m_connection);
  m_connection = nullptr;
}

namespace {

// Buttons 4 to 7 are the wheel's turns and tilts: none.
std::optional<PointerWatcher::Button> buttonFor(quint32 detail) {
  if (detail == 1) return PointerWatcher::Button::left;
  if (detail == 2) return PointerWatcher::Button::middle;
  if (detail == 3) return PointerWatcher::Button::right;
  if (detail > 7) return PointerWatcher::Button::other;
  return std::nullopt;
}

}  // namespace

bool X11PointerWatcher::drainEvents(Batch* batch) {
  while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
    if ((event->response_type & 0x7f) == XCB_GE_GENERIC) {
      auto* generic = reinterpret_cast<xcb_ge_generic_event_t*>(event);
      if (generic->extension == m_xinputOpcode) {
        if (generic->event_type == XCB_INPUT_RAW_MOTION) {
          batch->moved = true;
          if (m_leftHeld) batch->addLeftMotion();
        } else if (generic->event_type == XCB_INPUT_MOTION ||
                   generic->event_type == XCB_INPUT_ENTER ||
                   generic->event_type == XCB_INPUT_LEAVE) {
          // Over the root window: a warp, or a device's move there (which comes as raw motion
          // too, and is counted as a drag motion once, from that).
          batch->rootEvent = true;
        } else if (generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS ||
                   generic->event_type == XCB_INPUT_RAW_BUTTON_RELEASE) {
          const bool press = generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS;
          const quint32 detail =
              reinterpret_cast<xcb_input_raw_button_press_event_t*>(event)->detail;
          if (const std::optional<Button> button = buttonFor(detail)) {
            batch->add(press ? Batch::Step::press : Batch::Step::release, *button);
            if (*button == Button::left) m_leftHeld = press;
          }
        }
      }
    }
    std::free(event);
  }
  if (!xcb_connection_has_error(m_connection)) return true;
  // The server closed our connection: carry on by polling through Qt.
  disconnect();
  m_pollTimer.start(kFallbackPollMs);
  return false;
}

void X11PointerWatcher::readEvents() {
  // Reading a reply queues the events that came before it without the socket becoming readable
  // again, so after each position query the queue is looked at once more (a few rounds at most:
  // the next notification or poll takes the rest).
  for (int round = 0; round < 8 && m_notifier; ++round) {
    Batch batch;
    if (!drainEvents(&batch) || batch.isEmpty()) return;
    const std::optional<PointerState> state = queryPointer();
    if (!state) return;
    // A crossing may come without a move (a grab's): it only starts the look again.
    if (batch.rootEvent && !batch.moved)
      batch.moved = !m_hasLastPosition || state->position != m_lastPosition;
    report(batch, state->position);
  }
}

void X11PointerWatcher::poll() {
  const std::optional<PointerState> state = queryPointer();
  Batch batch;
  if (m_notifier) {
    // Events queued by the query came before it: their moves are in the position already.
    if (!drainEvents(&batch)) return;
    // A pointer moved by a program (a warp, or XTest on some servers) sends no raw motion: a
    // move seen here while the left button is held counts as one drag motion.
    if (state && m_leftHeld && m_hasLastPosition && state->position != m_lastPosition)
      batch.addLeftMotion();
  } else if (state) {
    const quint16 downNow = state->buttons & ~m_lastButtonMask;
    const quint16 upNow = m_lastButtonMask & ~state->buttons;
    const auto add = [&batch](quint16 mask, Batch::Step::Kind kind) {
      if (mask & XCB_BUTTON_MASK_1) batch.add(kind, Button::left);
      if (mask & XCB_BUTTON_MASK_2) batch.add(kind, Button::middle);
      if (mask & XCB_BUTTON_MASK_3) batch.add(kind, Button::right);
    };
    // A button held across two looks while the pointer moved counts as one drag motion.
    if ((state->buttons & m_lastButtonMask & XCB_BUTTON_MASK_1) && m_hasLastPosition &&
        state->position != m_lastPosition)
      batch.addLeftMotion();
    add(upNow, Batch::Step::release);
    add(downNow, Batch::Step::press);
    m_lastButtonMask = state->buttons;
  }
  if (m_connection && !m_notifier && xcb_connection_has_error(m_connection)) {
    xcb_disconnect(m_connection);
    m_connection = nullptr;
  }
  if (!state || !isWatching()) return;
  batch.moved = !m_hasLastPosition || state->position != m_lastPosition;
  if (!batch.isEmpty()) {
    report(batch, state->position);
    return;
  }
  if (m_notifier && !m_leftHeld) {
    m_stillForMs += m_pollTimer.interval();
    if (m_stillForMs >= kStopLookingAfterMs)
      m_pollTimer.stop();
    else if (m_stillForMs >= kRestAfterMs && m_pollTimer.interval() < kRestingWarpPollMs)
      m_pollTimer.setInterval(qMin(m_pollTimer.interval() * 2, kRestingWarpPollMs));
  }
}

void X11PointerWatcher::lookAgain() {
  if (!m_notifier || m_pollTimer.isActive()) return;
  m_stillForMs = 0;
  m_pollTimer.start(kWarpPollMs);
}

// A window of ours shown or its pointer or key events: a warp is likelier now (a pointer warped
// onto one of our windows sends the events to it, not to the root window).
bool X11PointerWatcher::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::ApplicationStateChange:
      lookAgain();
      break;
    default: break;
  }
  return PointerWatcher::eventFilter(watched, event);
}

void X11PointerWatcher::report(const Batch& batch, const QPointF& now) {
  m_lastPosition = now;
  m_hasLastPosition = true;
  m_stillForMs = 0;
  // While the left button is held the position is looked at more often, so that a drag by a
  // program is followed too.
  if (m_notifier) {
    const int interval = m_leftHeld ? kFallbackPollMs : kWarpPollMs;
    if (m_pollTimer.interval() != interval) m_pollTimer.setInterval(interval);
    if (!m_pollTimer.isActive()) m_pollTimer.start();
  }
  if (batch.moved) emit moved(now);
  if (batch.steps.isEmpty() || !isWatching()) return;
  const bool outside = !isOwnWindowAt(now);
  for (const Batch::Step& step : batch.steps) {
    if (!isWatching()) return;
    if (step.kind == Batch::Step::press) {
      if (outside) emit pressed(step.button, now);
    } else if (step.kind == Batch::Step::release) {
      emit released(step.button, now);
    } else {
      emit leftDragged(step.motions);
    }
  }
}
