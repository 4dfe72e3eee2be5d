// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the CLIPBOARD selection and answers like a broken or hostile application, until it is
// killed or another client takes the selection:
//
//   clipboard_hostile_owner endless          every content target comes in pieces (INCR) that
//                                            never end, 256 KiB each, as fast as they are taken
//   clipboard_hostile_owner drip             every content target comes in pieces of one byte,
//                                            one every 400 ms, without end
//   clipboard_hostile_owner targets [COUNT]  TARGETS lists COUNT (40000) distinct targets besides
//                                            UTF8_STRING, which holds "many targets"
//
// "ready" is printed on stdout once the selection is ours.
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Claims the CLIPBOARD selection with a window that is never shown, then serves requests from a
// single loop in main. Atoms and window come first, then the claim, and "ready" is printed only
// once the server confirms the new owner. A request is answered at once or, in the endless and
// drip modes, opens an entry in a map of INCR transfers. After that, each time the requestor
// deletes the property it asks for the next piece: endless mode writes it on the spot, drip mode
// sets a due time that the top of the loop acts on.
xcb_connection_t* connection = nullptr;

// Status 2 marks a failed setup; main returns 1 when the connection breaks later and 0 when
// another client takes the selection.
[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "clipboard_hostile_owner: %s\n", message.c_str());
  std::exit(2);
}

// Interns every name at once: all requests first, then the replies.
std::vector<xcb_atom_t> intern(const std::vector<std::string>& names) {
  // Waiting for each reply in turn would cost one round trip per name, 40,000 of them in a default
  // targets run.
  std::vector<xcb_intern_atom_cookie_t> cookies;
  cookies.reserve(names.size());
  for (const std::string& name : names)
    cookies.push_back(
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str()));
  // Replies are collected in request order, so atoms[i] belongs to names[i]; main picks its fixed
  // atoms by index and depends on this.
  std::vector<xcb_atom_t> atoms;
  atoms.reserve(names.size());
  for (xcb_intern_atom_cookie_t cookie : cookies) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply) fail("cannot intern an atom");
    atoms.push_back(reply->atom);
    std::free(reply);
  }
  return atoms;
}

// Tells the requestor its answer is in place, so the property must be written before this is
// called. XCB_ATOM_NONE as property refuses the request.
void notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
  char buffer[32] = {};
  auto* event = reinterpret_cast<xcb_selection_notify_event_t*>(buffer);
  event->response_type = XCB_SELECTION_NOTIFY;
  event->time = request.time;
  event->requestor = request.requestor;
  event->selection = request.selection;
  event->target = request.target;
  event->property = property;
  xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, buffer);
}

using Clock = std::chrono::steady_clock;

// One INCR transfer, opened by a request and moved on by the requestor's deletes. Only drip mode
// sets waiting to true and so makes use of due.
struct Transfer {
  xcb_window_t requestor;
  xcb_atom_t property;
  xcb_atom_t type;
  bool waiting;  // the requestor took the last piece; the next one is due
  Clock::time_point due;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) fail("usage: clipboard_hostile_owner endless|drip|targets [COUNT]");
  const std::string mode = argv[1];
  if (mode != "endless" && mode != "drip" && mode != "targets") fail("unknown mode " + mode);
  // A COUNT that is not a number parses as 0, which leaves just the three fixed targets in the
  // list.
  const long count = mode == "targets" && argc > 2 ? std::strtol(argv[2], nullptr, 10) : 40000;

  connection = xcb_connect(nullptr, nullptr);
  if (!connection || xcb_connection_has_error(connection)) fail("cannot open the display");
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const std::vector<xcb_atom_t> fixed =
      intern({"CLIPBOARD", "TARGETS", "TIMESTAMP", "INCR", "UTF8_STRING", "image/png"});
  const xcb_atom_t clipboard = fixed[0], targets = fixed[1], timestamp = fixed[2], incr = fixed[3],
                   utf8 = fixed[4], png = fixed[5];
  std::vector<xcb_atom_t> offered = {targets, timestamp, utf8, png};
  if (mode == "targets") {
    std::vector<std::string> names;
    for (long i = 0; i < count; ++i) names.push_back("application/x-hostile-" + std::to_string(i));
    const std::vector<xcb_atom_t> many = intern(names);
    // Drops image/png, which this mode refuses; with the default count the list has 40,003
    // entries.
    offered = {targets, timestamp, utf8};
    offered.insert(offered.end(), many.begin(), many.end());
  }

  const xcb_window_t window = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
  xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
  // Setting the owner brings no reply, so asking for the owner both checks the claim and waits
  // until the server has handled it.
  xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, clipboard), nullptr);
  if (!owner || owner->owner != window) fail("could not take the selection");
  std::free(owner);
  std::printf("ready\n");
  std::fflush(stdout);

  // At 262,144 bytes a piece is just over the 262,140 a core X request can hold, so sending it
  // relies on the BIG-REQUESTS extension, which libxcb turns on by itself.
  const std::string piece(256 * 1024, 'x');
  // Keyed by window and property because a PropertyNotify event carries exactly these two. A new
  // request for the same pair replaces the old entry.
  std::map<std::pair<xcb_window_t, xcb_atom_t>, Transfer> transfers;
  for (;;) {
    // The next dripped byte is due at the earliest of the transfers' times.
    int timeout = -1;
    const Clock::time_point now = Clock::now();
    for (auto& [key, transfer] : transfers) {
      if (!transfer.waiting) continue;
      if (transfer.due <= now) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, transfer.requestor,
                            transfer.property, transfer.type, 8, 1, "x");
        // Cleared so that the next byte waits for another delete instead of going out on every
        // pass.
        transfer.waiting = false;
        continue;
      }
      // The division cuts off fractions, so 1 is added: 150.6 ms left gives 151, and poll does not
      // wake just before the byte is due.
      const int left = int(
          std::chrono::duration_cast<std::chrono::milliseconds>(transfer.due - now).count() + 1);
      timeout = timeout < 0 ? left : std::min(timeout, left);
    }
    // Requests are only buffered until now; without the flush the requestor could wait for an
    // answer while this program sleeps in poll.
    xcb_flush(connection);
    xcb_generic_event_t* event = xcb_poll_for_event(connection);
    if (!event) {
      if (xcb_connection_has_error(connection)) return 1;
      pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
      ::poll(&fd, 1, timeout);
      continue;
    }
    // The top bit only marks events that came through SendEvent.
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_SELECTION_CLEAR) {
      std::free(event);
      return 0;
    }
    if (type == XCB_SELECTION_REQUEST) {
      const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
      const xcb_atom_t property =
          request.property == XCB_ATOM_NONE ? request.target : request.property;
      xcb_atom_t answered = property;
      if (request.target == targets) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                            XCB_ATOM_ATOM, 32, static_cast<uint32_t>(offered.size()),
                            offered.data());
      } else if (request.target == timestamp) {
        const uint32_t time = 0;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                            XCB_ATOM_INTEGER, 32, 1, &time);
      } else if (mode == "targets") {
        // The numbered targets are listed but refused when asked for; 12 is the length of the text
        // without its final NUL.
        if (request.target == utf8)
          xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, utf8,
                              8, 12, "many targets");
        else
          answered = XCB_ATOM_NONE;
      } else if (request.target == utf8 || request.target == png) {
        // A lower bound that looks harmless; the pieces then never end.
        const uint32_t announced = 4096;
        // Deletes on the requestor's window must be selected before the property is written, or
        // the first one could be missed and the transfer would never start.
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection, request.requestor, XCB_CW_EVENT_MASK, &events);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, incr,
                            32, 1, &announced);
        // Starts out not waiting: the delete of the INCR announcement is what calls for the first
        // piece.
        transfers[{request.requestor, property}] =
            Transfer{request.requestor, property, request.target, false, Clock::now()};
      } else {
        answered = XCB_ATOM_NONE;
      }
      notify(request, answered);
    } else if (type == XCB_PROPERTY_NOTIFY) {
      const auto* notice = reinterpret_cast<xcb_property_notify_event_t*>(event);
      auto it = transfers.find({notice->window, notice->atom});
      // Our own writes raise this event too, with the state NewValue; reacting to them would
      // overwrite pieces the requestor has not taken yet.
      if (it != transfers.end() && notice->state == XCB_PROPERTY_DELETE) {
        Transfer& transfer = it->second;
        if (mode == "endless") {
          // An empty piece would end an INCR transfer, and neither mode ever writes one.
          xcb_change_property(connection, XCB_PROP_MODE_REPLACE, transfer.requestor,
                              transfer.property, transfer.type, 8,
                              static_cast<uint32_t>(piece.size()), piece.data());
        } else {
          // Only schedules the byte: a delete at 1,000 ms makes it due at 1,400 ms, and the loop
          // goes on serving other requests meanwhile.
          transfer.waiting = true;
          transfer.due = Clock::now() + std::chrono::milliseconds(400);
        }
      }
    }
    std::free(event);
  }
}
