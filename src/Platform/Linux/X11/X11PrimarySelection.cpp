// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/X11/X11PrimarySelection.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QSocketNotifier>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Waits one round trip for the atom. The 0 lets the server create a name it does not know yet; a
// failed reply gives XCB_ATOM_NONE.
xcb_atom_t internAtom(xcb_connection_t* xcb, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(xcb, xcb_intern_atom(xcb, 0, uint16_t(strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

}  // namespace

struct X11PrimarySelection::Private {
  xcb_connection_t* xcb = nullptr;
  xcb_window_t window = 0;
  xcb_atom_t selection = XCB_ATOM_PRIMARY;
  xcb_atom_t utf8 = XCB_ATOM_NONE;
  xcb_atom_t incr = XCB_ATOM_NONE;
  xcb_atom_t property = XCB_ATOM_NONE;
  // The first event number of XFixes; 0 without the extension.
  uint8_t xfixesFirstEvent = 0;
  QSocketNotifier* notifier = nullptr;
  QTimer* timeout = nullptr;
  QByteArray selectionName;
  QByteArray targetName;
  // Set before the attempt, so a display that could not be reached is not tried again by this
  // object.
  bool connectTried = false;
  // The window id stays 0 until a screen was found, so a connection without one is unusable too.
  // The error check also catches a connection that breaks later.
  bool usable() const { return xcb && !xcb_connection_has_error(xcb) && window; }
};

X11PrimarySelection::X11PrimarySelection() : X11PrimarySelection("PRIMARY", "UTF8_STRING") {}

X11PrimarySelection::X11PrimarySelection(const char* selection, const char* target)
    : d(std::make_unique<Private>()) {
  d->selectionName = selection;
  d->targetName = target;
}

// The connection of its own to the X server is made on first use: most sessions never read the
// selection, and the connection and its atoms cost the launch a few round trips.
void X11PrimarySelection::connectOnFirstUse() const {
  if (d->connectTried) return;
  d->connectTried = true;
  int screenNumber = 0;
  d->xcb = xcb_connect(nullptr, &screenNumber);
  if (!d->xcb || xcb_connection_has_error(d->xcb)) return;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(d->xcb));
  // The iterator starts at screen 0 and is advanced to the display's default one: for ":0.1"
  // screenNumber is 1, so it moves once.
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  if (!it.rem) return;
  d->window = xcb_generate_id(d->xcb);
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(d->xcb, XCB_COPY_FROM_PARENT, d->window, it.data->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  d->selection = internAtom(d->xcb, d->selectionName.constData());
  d->utf8 = internAtom(d->xcb, d->targetName.constData());
  d->incr = internAtom(d->xcb, "INCR");
  d->property = internAtom(d->xcb, "ZELKORA_PRIMARY");
  // Every change of the selection's owner is reported to our window.
  const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(d->xcb, &xcb_xfixes_id);
  if (xfixes && xfixes->present) {
    // XFixes wants the client's version announced before its other requests; the reply itself is
    // not used.
    std::free(xcb_xfixes_query_version_reply(
        d->xcb, xcb_xfixes_query_version(d->xcb, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
        nullptr));
    d->xfixesFirstEvent = xfixes->first_event;
    xcb_xfixes_select_selection_input(
        d->xcb, d->window, d->selection,
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
            XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
            XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
  }
  xcb_flush(d->xcb);
  // isValid() is const but may be the first use, while the notifier and the timer need a non-const
  // parent and receiver.
  auto* self = const_cast<X11PrimarySelection*>(this);
  d->notifier = new QSocketNotifier(xcb_get_file_descriptor(d->xcb), QSocketNotifier::Read, self);
  connect(d->notifier, &QSocketNotifier::activated, self, &X11PrimarySelection::readEvents);
  d->timeout = new QTimer(self);
  d->timeout->setSingleShot(true);
  connect(d->timeout, &QTimer::timeout, self, [self] { self->finish(std::nullopt); });
}

X11PrimarySelection::~X11PrimarySelection() {
  // The notifier goes first because xcb_disconnect closes the descriptor it watches; left to the
  // QObject parent, it would outlive the connection.
  delete d->notifier;
  if (d->xcb) xcb_disconnect(d->xcb);
}

bool X11PrimarySelection::isValid() const {
  connectOnFirstUse();
  return d->usable();
}

void X11PrimarySelection::readText(QObject* context, Done done) {
  connectOnFirstUse();
  // The QPointer turns null when its object dies, so whether a context was given at all is kept
  // beside it for finish().
  m_waiting.append({context, context != nullptr, std::move(done)});
  // Callers that come while a request is out share its answer.
  if (m_requesting) return;
  if (!d->usable()) {
    // Deferred to the event loop, so `done` does not run before this call returns. Two such calls
    // queue two finish(): the first serves both callers, the second finds the list empty.
    QTimer::singleShot(0, this, [this] { finish(std::nullopt); });
    return;
  }
  m_requesting = true;
  xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
      d->xcb, xcb_get_selection_owner(d->xcb, d->selection), nullptr);
  const bool owned = owner && owner->owner != XCB_NONE;
  std::free(owner);
  if (!owned) {
    QTimer::singleShot(0, this, [this] { finish(std::nullopt); });
    return;
  }
  // A value left from an earlier request must not be taken for this answer.
  xcb_delete_property(d->xcb, d->window, d->property);
  xcb_convert_selection(d->xcb, d->window, d->selection, d->utf8, d->property,
                        XCB_CURRENT_TIME);
  xcb_flush(d->xcb);
  d->timeout->start(kAnswerTimeoutMs);
}

quint64 X11PrimarySelection::changeCount() {
  connectOnFirstUse();
  // Takes in events the event loop has not delivered yet. This can also complete a pending
  // readText() and run its callbacks from inside this call.
  if (d->usable()) readEvents();
  return m_changeCount;
}

void X11PrimarySelection::readEvents() {
  while (xcb_generic_event_t* event = xcb_poll_for_event(d->xcb)) {
    // The mask strips the bit that marks events sent by another client, as selection answers are.
    // Without the extension the sum would be 0, the response type of an error, hence the check for
    // a first event number.
    if (d->xfixesFirstEvent &&
        (event->response_type & 0x7f) == d->xfixesFirstEvent + XCB_XFIXES_SELECTION_NOTIFY)
      ++m_changeCount;
    const bool answer = (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
    std::optional<QString> text;
    bool forUs = false;
    if (answer) {
      auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
      forUs = notify->requestor == d->window && notify->selection == d->selection;
      // An owner that refuses names no property: the text stays empty and the readers are told at
      // once, without the timeout.
      if (forUs && notify->property != XCB_NONE) text = takeProperty();
    }
    std::free(event);
    // An answer that comes after the timeout, with no newer request out, has its property removed
    // but calls nobody.
    if (forUs && m_requesting) finish(text);
  }
}

std::optional<QString> X11PrimarySelection::takeProperty() {
  // The length counts 4-byte units, so kMaxBytes / 4 asks for up to 4 MiB. One byte more leaves
  // bytes_after at 1 and the text is rejected. The server then keeps the property despite the
  // delete flag, so it is deleted explicitly below.
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      d->xcb,
      xcb_get_property(d->xcb, 1, d->window, d->property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                       kMaxBytes / 4),
      nullptr);
  std::optional<QString> text;
  if (reply && reply->type != d->incr && reply->bytes_after == 0 && reply->format == 8) {
    const QByteArray bytes(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    // The STRING type is Latin-1 by convention: a lone byte 0xE9 is "é" there but invalid as
    // UTF-8.
    text = reply->type == XCB_ATOM_STRING ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
  }
  std::free(reply);
  // A piecewise answer would go on sending; it is not read.
  xcb_delete_property(d->xcb, d->window, d->property);
  xcb_flush(d->xcb);
  return text;
}

void X11PrimarySelection::finish(std::optional<QString> text) {
  // The state is reset and the list emptied before any callback runs, so a callback may call
  // readText() again and start a new request. The timer is null when connecting failed.
  m_requesting = false;
  if (d->timeout) d->timeout->stop();
  const QList<Waiting> waiting = std::exchange(m_waiting, {});
  for (const Waiting& w : waiting) {
    if (w.hasContext && !w.context) continue;
    if (w.done) w.done(text);
  }
}
