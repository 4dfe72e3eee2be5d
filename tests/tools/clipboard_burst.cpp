// SPDX-License-Identifier: GPL-3.0-or-later
// Copies COUNT distinct texts, INTERVAL milliseconds apart: each time it takes the CLIPBOARD
// selection anew (with a fresh server time) holding "<prefix><n>", n from 1, and answers requests
// for it until the next one. Prints "done" after the last copy and keeps that one until killed
// or another client takes the selection.
//
//   clipboard_burst COUNT INTERVAL_MS PREFIX
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

xcb_connection_t* connection = nullptr;

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "clipboard_burst: %s\n", message.c_str());
  std::exit(2);
}

xcb_atom_t intern(const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
      nullptr);
  if (!reply) fail(std::string("cannot intern ") + name);
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) fail("usage: clipboard_burst COUNT INTERVAL_MS PREFIX");
  const long count = std::strtol(argv[1], nullptr, 10);
  const long interval = std::strtol(argv[2], nullptr, 10);
  const std::string prefix = argv[3];

  connection = xcb_connect(nullptr, nullptr);
  if (!connection || xcb_connection_has_error(connection)) fail("cannot open the display");
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_atom_t clipboard = intern("CLIPBOARD"), targets = intern("TARGETS"),
                   timestamp = intern("TIMESTAMP"), utf8 = intern("UTF8_STRING"),
                   plain = intern("text/plain;charset=utf-8"), stamp = intern("CLIPBOARD_BURST");
  const xcb_window_t window = xcb_generate_id(connection);
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &mask);

  std::string text;
  xcb_timestamp_t ownedSince = XCB_CURRENT_TIME;
  bool owning = false;
  bool stampPending = false;
  long copied = 0;
  // Each copy comes INTERVAL after the one before (a late one does not bring the next closer).
  auto due = std::chrono::steady_clock::now();
  for (;;) {
    // When the next copy is due, ask for a server time first.
    if (copied < count && !stampPending) {
      if (std::chrono::steady_clock::now() >= due) {
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, stamp, XCB_ATOM_STRING, 8, 0,
                            nullptr);
        stampPending = true;
      }
    }
    xcb_flush(connection);
    xcb_generic_event_t* event = xcb_poll_for_event(connection);
    if (!event) {
      if (xcb_connection_has_error(connection)) return 1;
      int timeout = -1;
      if (copied < count && !stampPending) {
        timeout = int(std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 due - std::chrono::steady_clock::now())
                                                     .count() +
                                                 1));
      }
      pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
      ::poll(&fd, 1, timeout);
      continue;
    }
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_PROPERTY_NOTIFY && stampPending &&
        reinterpret_cast<xcb_property_notify_event_t*>(event)->window == window) {
      ownedSince = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
      stampPending = false;
      ++copied;
      text = prefix + std::to_string(copied);
      xcb_set_selection_owner(connection, window, clipboard, ownedSince);
      due = std::chrono::steady_clock::now() + std::chrono::milliseconds(interval);
      owning = true;
      if (copied == count) {
        std::printf("done\n");
        std::fflush(stdout);
      }
    } else if (type == XCB_SELECTION_CLEAR) {
      // Our own next copy takes the selection from ourselves without a clear; another client's
      // take ends the run once the burst is over.
      if (copied == count) {
        std::free(event);
        return 0;
      }
      owning = false;
    } else if (type == XCB_SELECTION_REQUEST) {
      const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
      const xcb_atom_t property =
          request.property == XCB_ATOM_NONE ? request.target : request.property;
      xcb_atom_t answered = property;
      if (!owning || request.selection != clipboard ||
          (request.time != XCB_CURRENT_TIME && request.time < ownedSince)) {
        answered = XCB_ATOM_NONE;
      } else if (request.target == targets) {
        const xcb_atom_t list[] = {targets, timestamp, utf8, plain};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                            XCB_ATOM_ATOM, 32, 4, list);
      } else if (request.target == timestamp) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                            XCB_ATOM_INTEGER, 32, 1, &ownedSince);
      } else if (request.target == utf8 || request.target == plain) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                            request.target, 8, static_cast<uint32_t>(text.size()), text.data());
      } else {
        answered = XCB_ATOM_NONE;
      }
      char buffer[32] = {};
      auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(buffer);
      notify->response_type = XCB_SELECTION_NOTIFY;
      notify->time = request.time;
      notify->requestor = request.requestor;
      notify->selection = request.selection;
      notify->target = request.target;
      notify->property = answered;
      xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, buffer);
    }
    std::free(event);
  }
}
