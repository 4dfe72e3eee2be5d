// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/X11/X11ClipboardManager.h"

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <QtGlobal>
#include <cstdlib>
#include <cstring>

// Holds the clipboard manager's selection on a private X connection and serves what other programs
// ask of it. Events are read by drain(), or by serverTime() while it waits, and both give them to
// handle(), which starts the owner-gone timer, notes a lost selection, takes a free one or passes
// requests to answer(). connect() has to succeed before take() or release() does any work, as they
// need its window and atoms. `wanted` is what the caller asked for and `active` whether the
// selection is held; the two differ while another manager runs.
struct X11ClipboardManager::Connection {
  Services services;
  xcb_connection_t* xcb = nullptr;
  xcb_window_t window = 0;
  xcb_window_t root = 0;
  uint8_t xfixesFirstEvent = 0;
  bool connected = false;
  bool tried = false;
  bool active = false;
  // Asked to be the manager: taken as soon as no other manager holds the selection.
  bool wanted = false;
  // The server time at which the selection was taken: announced to other programs, given out for
  // TIMESTAMP and used again to give the selection up.
  xcb_timestamp_t since = XCB_CURRENT_TIME;
  xcb_atom_t manager = 0, saveTargets = 0, targets = 0, timestamp = 0, clipboard = 0,
             managerMessage = 0, nullType = 0, stamp = 0;
  std::unique_ptr<QSocketNotifier> notifier;
  QTimer ownerGoneTimer;

  // The notifier goes first: disconnecting closes the socket it watches.
  ~Connection() {
    notifier.reset();
    if (xcb) xcb_disconnect(xcb);
  }

  // Waits for the server's answer, one round trip per name; None when no reply comes.
  xcb_atom_t intern(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        xcb, xcb_intern_atom(xcb, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
  }

  bool connect() {
    xcb = xcb_connect(nullptr, nullptr);
    if (!xcb || xcb_connection_has_error(xcb)) return false;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(xcb, &xcb_xfixes_id);
    if (!extension || !extension->present) return false;
    // The server assigns extension event numbers at run time, so handle() needs this base to
    // recognise XFixes events.
    xfixesFirstEvent = extension->first_event;
    // XFixes expects a client to state its version before it uses the extension. The answer itself
    // is not needed, only freed.
    std::free(xcb_xfixes_query_version_reply(
        xcb, xcb_xfixes_query_version(xcb, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
        nullptr));
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(xcb)).data;
    root = screen->root;
    window = xcb_generate_id(xcb);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Never mapped, so never seen. It is the window that owns the selection, and its property
    // changes supply the time in serverTime().
    xcb_create_window(xcb, XCB_COPY_FROM_PARENT, window, root, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    manager = intern("CLIPBOARD_MANAGER");
    saveTargets = intern("SAVE_TARGETS");
    targets = intern("TARGETS");
    timestamp = intern("TIMESTAMP");
    clipboard = intern("CLIPBOARD");
    managerMessage = intern("MANAGER");
    nullType = intern("NULL");
    stamp = intern("ZELKORA_TIMESTAMP");
    // The clipboard's owner ending (its window destroyed, its connection closed).
    xcb_xfixes_select_selection_input(xcb, window, clipboard,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    // The manager's selection given up or its owner ending: another manager quit.
    xcb_xfixes_select_selection_input(xcb, window, manager,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_flush(xcb);
    notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(xcb), QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] { drain(); });
    ownerGoneTimer.setSingleShot(true);
    ownerGoneTimer.setInterval(kOwnerGoneDelayMs);
    QObject::connect(&ownerGoneTimer, &QTimer::timeout, [this] {
      // The owner is asked for again when the timer fires: a program may have taken the clipboard
      // since, or the manager's role may have ended.
      if (active && clipboardOwner() == XCB_WINDOW_NONE && services.ownerGone)
        services.ownerGone();
    });
    connected = true;
    return true;
  }

  xcb_window_t selectionOwner(xcb_atom_t selection) {
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(xcb, xcb_get_selection_owner(xcb, selection), nullptr);
    const xcb_window_t owner = reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reply);
    return owner;
  }
  xcb_window_t clipboardOwner() { return selectionOwner(clipboard); }

  // A server timestamp: the time of a property change on our own window.
  xcb_timestamp_t serverTime() {
    // Appending nothing leaves the property as it is but still makes the server send a
    // PropertyNotify, which carries its time.
    xcb_change_property(xcb, XCB_PROP_MODE_APPEND, window, stamp, XCB_ATOM_INTEGER, 32, 0, nullptr);
    xcb_flush(xcb);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 500 && !xcb_connection_has_error(xcb)) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(xcb)) {
        // The top bit only marks events sent by another client, so it is masked out before types
        // are compared.
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
          auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
          if (notify->window == window && notify->atom == stamp) {
            const xcb_timestamp_t time = notify->time;
            std::free(event);
            return time;
          }
        }
        // Already off the queue, so an event for something else has to be handled here or it would
        // be lost.
        handle(event);
        std::free(event);
      }
      pollfd fd{xcb_get_file_descriptor(xcb), POLLIN, 0};
      ::poll(&fd, 1, int(500 - timer.elapsed()));
    }
    // No stamp came: the server reads this value as its own present time.
    return XCB_CURRENT_TIME;
  }

  bool take() {
    if (active) return true;
    const xcb_window_t other = selectionOwner(manager);
    if (other != XCB_WINDOW_NONE && other != window) {
      qWarning("X11ClipboardManager: another clipboard manager runs (window 0x%x); it keeps the "
               "clipboard",
               other);
      return false;
    }
    since = serverTime();
    xcb_set_selection_owner(xcb, window, manager, since);
    // Setting an owner has no reply, and the server ignores a request whose time is out of order,
    // so only asking again shows whether it worked.
    if (selectionOwner(manager) != window) return false;
    // Announced on the root window, as for every manager selection.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = root;
    message.type = managerMessage;
    message.data.data32[0] = since;
    message.data.data32[1] = manager;
    message.data.data32[2] = window;
    // Programs that wait for a manager to appear select this event mask on the root window.
    xcb_send_event(xcb, 0, root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(xcb);
    active = true;
    return true;
  }

  void release() {
    if (!active) return;
    active = false;
    ownerGoneTimer.stop();
    // Sent with the time of taking: if another manager has taken the selection later, the server
    // finds this request too old and leaves the new owner in place.
    xcb_set_selection_owner(xcb, XCB_WINDOW_NONE, manager, since);
    xcb_flush(xcb);
  }

  // Empties the whole queue, because one read of the socket can bring in several events and the
  // notifier does not fire for those already in memory.
  void drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(xcb)) {
      handle(event);
      std::free(event);
    }
    xcb_flush(xcb);
  }

  void handle(xcb_generic_event_t* event) {
    const uint8_t type = event->response_type & 0x7f;
    if (type == xfixesFirstEvent + XCB_XFIXES_SELECTION_NOTIFY) {
      auto* notify = reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(event);
      if (active && notify->selection == clipboard && notify->owner == XCB_WINDOW_NONE)
        ownerGoneTimer.start();
      // The manager that ran before us (or replaced us) has gone: its place is ours, as at start.
      if (wanted && !active && notify->selection == manager &&
          (notify->owner == XCB_WINDOW_NONE ||
           notify->subtype != XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER)) {
        qInfo("X11ClipboardManager: the other clipboard manager has gone; Zelkora keeps the "
              "clipboard now");
        // take() looks at the owner once more, so a third manager that was quicker keeps the
        // selection.
        take();
      }
    } else if (type == XCB_SELECTION_CLEAR) {
      auto* clear = reinterpret_cast<xcb_selection_clear_event_t*>(event);
      // Another manager replaced us.
      if (clear->selection == manager) {
        // `wanted` stays as it is, so the branch above takes the selection back when the new
        // manager ends.
        active = false;
        ownerGoneTimer.stop();
      }
    } else if (type == XCB_SELECTION_REQUEST) {
      answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
    }
  }

  // Ends a request with the SelectionNotify its requestor waits for. Property None means refused;
  // otherwise the data must already be on the requestor's window, since it is read as soon as this
  // event arrives.
  void reply(const xcb_selection_request_event_t& request, xcb_atom_t property) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(xcb, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(xcb);
  }

  void answer(const xcb_selection_request_event_t& request) {
    // Requestors of the old protocol name no property: the target's name stands for it.
    const xcb_atom_t property = request.property != XCB_ATOM_NONE ? request.property : request.target;
    // Refused rather than ignored, so that the requestor does not wait for an answer until it
    // times out.
    if (request.selection != manager || !active) {
      reply(request, XCB_ATOM_NONE);
      return;
    }
    if (request.target == targets) {
      // The count passed below has to match the number of entries here.
      const xcb_atom_t offered[] = {targets, saveTargets, timestamp};
      xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM,
                          32, 3, offered);
      reply(request, property);
    } else if (request.target == timestamp) {
      xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, request.requestor, property,
                          XCB_ATOM_INTEGER, 32, 1, &since);
      reply(request, property);
    } else if (request.target == saveTargets && services.keepContents) {
      // The requestor owns the clipboard and waits: it is answered once its contents are ours.
      std::weak_ptr<bool> alive = lifetime;
      // The request is captured by copy, as the event it came in is freed once handle() returns
      // while the answer may come much later. `alive` is checked before `this` is touched, for the
      // connection may be gone by then.
      services.keepContents([this, alive, request, property](bool kept) {
        if (alive.expired()) return;
        if (!kept) {
          reply(request, XCB_ATOM_NONE);
          return;
        }
        // A target done for its side effect answers with an empty property of type NULL.
        xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, request.requestor, property, nullType, 32,
                            0, nullptr);
        reply(request, property);
      });
    } else {
      // Also the answer to SAVE_TARGETS when no keepContents service was given.
      reply(request, XCB_ATOM_NONE);
    }
  }

  // Tells callbacks given out that this connection is gone.
  std::shared_ptr<bool> lifetime = std::make_shared<bool>(true);
};

X11ClipboardManager::X11ClipboardManager(Services services)
    : m_connection(std::make_shared<Connection>()) {
  m_connection->services = std::move(services);
}

// Gives the selection up while the connection is still open; it closes with the last reference to
// it.
X11ClipboardManager::~X11ClipboardManager() {
  if (m_connection->connected) m_connection->release();
}

bool X11ClipboardManager::setActive(bool active) {
  Connection& c = *m_connection;
  // Set before anything can fail: when take() is turned away by another manager, the wish stands
  // and handle() tries again once that one has gone.
  c.wanted = active;
  if (!active) {
    if (c.connected) c.release();
    return false;
  }
  if (!c.connected) {
    // One attempt per object: after a failed connect() each later call returns false without
    // trying again.
    if (c.tried) return false;
    c.tried = true;
    if (!c.connect()) return false;
  }
  // False here can still turn into an active manager later, from handle(); no service reports that
  // change to the caller.
  return c.take();
}
