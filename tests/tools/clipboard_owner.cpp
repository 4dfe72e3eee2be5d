// SPDX-License-Identifier: GPL-3.0-or-later
// Owns an X selection and offers several targets at once until it is killed, for tests that need
// what password managers and browsers do (xclip offers one target per run).
//
//   clipboard_owner --target text/plain=hello --target x-kde-passwordManagerHint=secret
//                   --target image/png=@/path/file.png [--selection PRIMARY]
//                   [--exit-after-requests N] [--answer-when-replaced]
//
// The data is offered exactly as given (the file's bytes for @path) with the target as its type.
// With --answer-when-replaced it answers nothing while it owns the selection, like a busy
// application that gets to its events late ("asked" is printed at the first request): once
// another client takes the selection it answers the requests that came before, in order, and
// leaves.
// TARGETS lists every target plus TARGETS and TIMESTAMP. Large data goes out with INCR.
// "ready" is printed on stdout once the selection is ours.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

struct Target {
  std::string name;
  std::string data;
  xcb_atom_t atom = XCB_ATOM_NONE;
};

struct Transfer {  // one INCR transfer in progress
  xcb_window_t requestor;
  xcb_atom_t property;
  xcb_atom_t type;
  const std::string* data;
  size_t offset;
};

xcb_connection_t* connection = nullptr;

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "clipboard_owner: %s\n", message.c_str());
  std::exit(2);
}

xcb_atom_t intern(const std::string& name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str()),
      nullptr);
  if (!reply) fail("cannot intern " + name);
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

std::string atomName(xcb_atom_t atom) {
  xcb_get_atom_name_reply_t* reply =
      xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr);
  if (!reply) return std::to_string(atom);
  std::string name(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
  std::free(reply);
  return name;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void usage() {
  std::fprintf(stderr,
               "usage: clipboard_owner --target NAME=DATA|NAME=@FILE [--target ...]\n"
               "                       [--selection CLIPBOARD|PRIMARY] [--exit-after-requests N]\n"
               "                       [--answer-when-replaced]\n");
  std::exit(2);
}

void notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
  // SendEvent always carries 32 bytes.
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

}  // namespace

int main(int argc, char** argv) {
  std::vector<Target> targets;
  std::string selectionName = "CLIPBOARD";
  long exitAfter = -1;
  bool answerWhenReplaced = false;
  // CLIPBOARD_OWNER_VERBOSE=1 lists each request on stderr.
  const bool verbose = std::getenv("CLIPBOARD_OWNER_VERBOSE") != nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--target" && i + 1 < argc) {
      const std::string argument = argv[++i];
      const size_t eq = argument.find('=');
      if (eq == std::string::npos || eq == 0) usage();
      Target target;
      target.name = argument.substr(0, eq);
      const std::string value = argument.substr(eq + 1);
      target.data = !value.empty() && value[0] == '@' ? readFile(value.substr(1)) : value;
      targets.push_back(std::move(target));
    } else if (arg == "--selection" && i + 1 < argc) {
      selectionName = argv[++i];
    } else if (arg == "--exit-after-requests" && i + 1 < argc) {
      exitAfter = std::strtol(argv[++i], nullptr, 10);
    } else if (arg == "--answer-when-replaced") {
      answerWhenReplaced = true;
    } else {
      usage();
    }
  }
  if (targets.empty()) usage();

  int screenNumber = 0;
  connection = xcb_connect(nullptr, &screenNumber);
  if (!connection || xcb_connection_has_error(connection)) fail("cannot open the display");
  const xcb_setup_t* setup = xcb_get_setup(connection);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
  const xcb_screen_t* screen = screens.data;

  const xcb_atom_t selection = intern(selectionName);
  const xcb_atom_t targetsAtom = intern("TARGETS");
  const xcb_atom_t timestampAtom = intern("TIMESTAMP");
  const xcb_atom_t incrAtom = intern("INCR");
  const xcb_atom_t stampProperty = intern("CLIPBOARD_OWNER_STAMP");
  for (Target& target : targets) target.atom = intern(target.name);

  const xcb_window_t window = xcb_generate_id(connection);
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &mask);

  // A server timestamp for the ownership: touch a property and read the time of its event.
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, stampProperty, XCB_ATOM_STRING, 8,
                      0, nullptr);
  xcb_flush(connection);
  xcb_timestamp_t ownedSince = XCB_CURRENT_TIME;
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    const bool stamp = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                       reinterpret_cast<xcb_property_notify_event_t*>(event)->window == window;
    if (stamp) ownedSince = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
    std::free(event);
    if (stamp) break;
  }

  xcb_set_selection_owner(connection, window, selection, ownedSince);
  xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, selection), nullptr);
  if (!owner || owner->owner != window) fail("could not take the selection");
  std::free(owner);
  std::printf("ready\n");
  std::fflush(stdout);

  // Data beyond this size goes out in INCR chunks.
  const size_t chunk =
      std::min<size_t>(256 * 1024, xcb_get_maximum_request_length(connection) * 4 - 256);
  std::map<std::pair<xcb_window_t, xcb_atom_t>, Transfer> transfers;
  long served = 0;
  std::vector<xcb_selection_request_event_t> held;  // with --answer-when-replaced

  const auto answer = [&](const xcb_selection_request_event_t& request) {
    if (verbose)
      std::fprintf(stderr, "clipboard_owner: request for %s\n", atomName(request.target).c_str());
    // Obsolete clients pass no property; the target then names it.
    const xcb_atom_t property =
        request.property == XCB_ATOM_NONE ? request.target : request.property;
    xcb_atom_t answered = property;
    if (request.selection != selection) {
      answered = XCB_ATOM_NONE;
    } else if (request.target == targetsAtom) {
      std::vector<xcb_atom_t> atoms = {targetsAtom, timestampAtom};
      for (const Target& target : targets) atoms.push_back(target.atom);
      xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                          XCB_ATOM_ATOM, 32, static_cast<uint32_t>(atoms.size()), atoms.data());
    } else if (request.target == timestampAtom) {
      xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                          XCB_ATOM_INTEGER, 32, 1, &ownedSince);
    } else {
      const Target* found = nullptr;
      for (const Target& target : targets)
        if (target.atom == request.target) found = &target;
      if (!found) {
        answered = XCB_ATOM_NONE;
      } else if (found->data.size() <= chunk) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                            found->atom, 8, static_cast<uint32_t>(found->data.size()),
                            found->data.data());
      } else {
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection, request.requestor, XCB_CW_EVENT_MASK, &events);
        const uint32_t size = static_cast<uint32_t>(found->data.size());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                            incrAtom, 32, 1, &size);
        transfers[{request.requestor, property}] =
            Transfer{request.requestor, property, found->atom, &found->data, 0};
      }
    }
    notify(request, answered);
    xcb_flush(connection);
    ++served;
  };

  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_SELECTION_CLEAR) {
      std::free(event);
      std::fprintf(stderr, "clipboard_owner: selection taken by another client\n");
      if (held.empty()) return 0;
      for (const xcb_selection_request_event_t& request : held) answer(request);
      std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
      return 0;
    }
    if (type == XCB_SELECTION_REQUEST) {
      const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
      if (answerWhenReplaced) {
        held.push_back(request);
        if (held.size() == 1) {
          std::printf("asked\n");
          std::fflush(stdout);
        }
      } else
        answer(request);
    } else if (type == XCB_PROPERTY_NOTIFY) {
      const auto* notice = reinterpret_cast<xcb_property_notify_event_t*>(event);
      auto it = transfers.find({notice->window, notice->atom});
      if (it != transfers.end() && notice->state == XCB_PROPERTY_DELETE) {
        Transfer& transfer = it->second;
        const size_t left = transfer.data->size() - transfer.offset;
        const size_t size = std::min(left, chunk);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, transfer.requestor,
                            transfer.property, transfer.type, 8, static_cast<uint32_t>(size),
                            transfer.data->data() + transfer.offset);
        transfer.offset += size;
        if (size == 0) {  // the empty chunk ends the transfer
          const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
          xcb_change_window_attributes(connection, transfer.requestor, XCB_CW_EVENT_MASK, &none);
          transfers.erase(it);
        }
        xcb_flush(connection);
      }
    }
    std::free(event);
    if (exitAfter >= 0 && served >= exitAfter && transfers.empty()) break;
  }
  // A round trip, so the server has handled our last answers before the connection goes.
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  xcb_disconnect(connection);
  return 0;
}
