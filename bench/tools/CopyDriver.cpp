// SPDX-License-Identifier: GPL-3.0-or-later
// Makes copies on demand for bench/compare-capture: for each line "copy TEXT" read from standard
// input it takes the CLIPBOARD selection (with a fresh server time) holding TEXT, and prints
// "owned NS", NS being the CLOCK_MONOTONIC time in nanoseconds just before the selection was
// set (the moment of the copy; Python's time.monotonic() reads the same clock). It answers
// requests for the text (UTF8_STRING, text/plain;charset=utf-8, STRING, TEXT) like an ordinary
// application until the next copy. A line "image PATH" copies the bytes of the file PATH as a
// picture (image/png) the same way. "quit" or the end of input ends it.
//
// With "watch" it only watches: for each change of the CLIPBOARD selection's owner it prints
// "owner NS" (NS as above, when the change was seen), until it is killed or the X server goes.
//
//   copy-driver [watch]
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Runs one thread around one X connection and the text read from standard input. In copy mode
// main() takes a complete line, prepares the new content in next, and asks the server for a
// timestamp through an empty property append. The resulting PropertyNotify moves next to held and
// claims the selection, after which SelectionRequest events are answered from held. One copy is
// completed before the following command is read, so the printed lines come in the order of the
// commands. In watch mode main() hands the window to watch(), which blocks on events and never
// reads standard input.
xcb_connection_t* connection = nullptr;

// Ends the process with status 2, as nothing here can be retried; a connection lost in the copy
// loop gives status 1 instead.
[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "copy-driver: %s\n", message.c_str());
  std::exit(2);
}

// Waits for the reply, so each call costs a round trip. The 0 (only_if_exists) makes the server
// create an unknown atom, so a reply always carries a usable one. The reply is the caller's to
// free.
xcb_atom_t intern(const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
      nullptr);
  if (!reply) fail(std::string("cannot intern ") + name);
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

long long monotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

int watch(xcb_window_t window, xcb_atom_t clipboard) {
  // This reply belongs to xcb's cache and must not be freed, unlike the other replies here.
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_xfixes_id);
  if (!extension || !extension->present) fail("no XFixes");
  // XFixes expects a client to negotiate the version before its other requests. Only the exchange
  // matters, so the reply is freed unread.
  std::free(xcb_xfixes_query_version_reply(
      connection,
      xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
      nullptr));
  xcb_xfixes_select_selection_input(connection, window, clipboard,
                                    XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
  // A round trip that makes the server process the selection request above first. A reader that
  // sees "watching" can therefore change the owner at once without the change being missed.
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  std::printf("watching\n");
  std::fflush(stdout);
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    // The mask strips the bit that marks events sent by other clients. Extension events are
    // numbered from a base the server assigns, so the notify code is added to first_event.
    if ((event->response_type & 0x7f) == extension->first_event + XCB_XFIXES_SELECTION_NOTIFY) {
      std::printf("owner %lld\n", monotonicNs());
      std::fflush(stdout);
    }
    std::free(event);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  connection = xcb_connect(nullptr, nullptr);
  if (!connection || xcb_connection_has_error(connection)) fail("cannot open the display");
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_atom_t clipboard = intern("CLIPBOARD"), targets = intern("TARGETS"),
                   timestamp = intern("TIMESTAMP"), utf8 = intern("UTF8_STRING"),
                   plain = intern("text/plain;charset=utf-8"), text = intern("TEXT"),
                   png = intern("image/png"),
                   stamp = intern("COPY_DRIVER_TIME");
  const xcb_window_t window = xcb_generate_id(connection);
  // Without this mask the window would get no PropertyNotify, and a copy would wait for its
  // timestamp forever.
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  // The window is never mapped; it serves as selection owner and as holder of the stamp property.
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);
  if (argc > 1 && std::strcmp(argv[1], "watch") == 0) return watch(window, clipboard);

  std::string held;
  bool heldImage = false;  // held is a PNG's bytes
  bool nextImage = false;
  std::string input;
  // Server time of the current ownership: requests older than this are refused, and it is the
  // answer to TIMESTAMP.
  xcb_timestamp_t ownedSince = XCB_CURRENT_TIME;
  bool owning = false;
  // Set from the empty append until its PropertyNotify. It holds further commands back, so next
  // cannot be overwritten before it becomes held.
  bool stampPending = false;
  std::string next;  // the text waiting for its server time
  bool inputOpen = true;

  for (;;) {
    xcb_flush(connection);
    // Drains every event before the poll below: xcb may already have read events off the socket
    // into its own queue, and the descriptor would not wake the poll for those.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      const uint8_t type = event->response_type & 0x7f;
      if (type == XCB_PROPERTY_NOTIFY && stampPending &&
          reinterpret_cast<xcb_property_notify_event_t*>(event)->window == window &&
          reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == stamp) {
        ownedSince = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
        stampPending = false;
        // Only here does the content change, so requests that arrive while the timestamp is
        // awaited still get the previous copy.
        held = next;
        heldImage = nextImage;
        const long long at = monotonicNs();
        xcb_set_selection_owner(connection, window, clipboard, ownedSince);
        // Setting the owner has no reply, and the server ignores it when the time is out of date,
        // so the owner is read back to choose between "owned" and "refused".
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, clipboard), nullptr);
        owning = owner && owner->owner == window;
        std::free(owner);
        std::printf(owning ? "owned %lld\n" : "refused %lld\n", at);
        std::fflush(stdout);
      } else if (type == XCB_SELECTION_CLEAR) {
        owning = false;
      } else if (type == XCB_SELECTION_REQUEST) {
        const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
        // Older clients may leave the property unset; the ICCCM convention is then to use the
        // target atom as the property name.
        const xcb_atom_t property =
            request.property == XCB_ATOM_NONE ? request.target : request.property;
        xcb_atom_t answered = property;
        // With ownedSince 5000, a request stamped 4000 is refused and one stamped 5000 is served.
        // XCB_CURRENT_TIME carries no real time and skips the comparison.
        if (!owning || request.selection != clipboard ||
            (request.time != XCB_CURRENT_TIME && request.time < ownedSince)) {
          answered = XCB_ATOM_NONE;
        } else if (heldImage && request.target == targets) {
          const xcb_atom_t list[] = {targets, timestamp, png};
          xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                              XCB_ATOM_ATOM, 32, 3, list);
        } else if (heldImage && request.target == png) {
          xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, png,
                              8, static_cast<uint32_t>(held.size()), held.data());
        } else if (heldImage && request.target != timestamp) {
          // Keeps a held image from being sent as text: UTF8_STRING stops here, while TIMESTAMP
          // passes on to the branch shared with text.
          answered = XCB_ATOM_NONE;
        } else if (request.target == targets) {
          const xcb_atom_t list[] = {targets, timestamp, utf8, plain, XCB_ATOM_STRING, text};
          xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                              XCB_ATOM_ATOM, 32, 6, list);
        } else if (request.target == timestamp) {
          xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                              XCB_ATOM_INTEGER, 32, 1, &ownedSince);
        } else if (request.target == utf8 || request.target == plain ||
                   request.target == XCB_ATOM_STRING || request.target == text) {
          // TEXT lets the owner choose the encoding, so the reply names the concrete type
          // UTF8_STRING. The other three targets are their own type.
          const xcb_atom_t type = request.target == text ? utf8 : request.target;
          xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, type,
                              8, static_cast<uint32_t>(held.size()), held.data());
        } else {
          answered = XCB_ATOM_NONE;
        }
        // An X event is 32 bytes on the wire and xcb_send_event reads that many, more than the
        // notify struct holds, so the struct lies in a zeroed buffer of full size.
        char buffer[32] = {};
        auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(buffer);
        notify->response_type = XCB_SELECTION_NOTIFY;
        notify->time = request.time;
        notify->requestor = request.requestor;
        notify->selection = request.selection;
        notify->target = request.target;
        // XCB_ATOM_NONE tells the requestor that it was refused. Otherwise the data is already in
        // this property, since the property change was sent before the event.
        notify->property = answered;
        xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, buffer);
      }
      std::free(event);
    }
    xcb_flush(connection);
    if (xcb_connection_has_error(connection)) return 1;

    // The next command, once the copy before it is done.
    for (std::size_t end; !stampPending && (end = input.find('\n')) != std::string::npos;) {
      const std::string line = input.substr(0, end);
      input.erase(0, end + 1);
      if (line == "quit") return 0;
      // rfind with position 0 tests only the start of the line. "copy ab" leaves "ab", and "copy "
      // alone makes an empty text.
      if (line.rfind("copy ", 0) == 0) {
        next = line.substr(5);
        nextImage = false;
      } else if (line.rfind("image ", 0) == 0) {
        std::ifstream file(line.substr(6), std::ios::binary);
        if (!file) fail("cannot read " + line.substr(6));
        // The whole file is read now, so later changes to it do not affect the copy.
        next.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        nextImage = true;
      } else {
        fail("unknown command: " + line);
      }
      // Appending zero bytes leaves the property as it is but still raises a PropertyNotify, whose
      // time field is the server's clock.
      xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, stamp, XCB_ATOM_STRING, 8, 0,
                          nullptr);
      // No other flush comes before the poll, which could otherwise sleep while the request is
      // still in the output buffer.
      xcb_flush(connection);
      // Ends the loop over commands. With "copy a" and "copy b" read together, the second line
      // stays in input until the first has printed its result.
      stampPending = true;
    }
    // After the end of input, complete lines and a pending copy are still finished; a last line
    // without a newline is not run.
    if (!inputOpen && !stampPending && input.find('\n') == std::string::npos) return 0;

    pollfd fds[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0},
                     {STDIN_FILENO, short(inputOpen ? POLLIN : 0), 0}};
    ::poll(fds, 2, -1);
    // A closed pipe may report POLLHUP without POLLIN; the read then returns 0 and closes the
    // input. The connection's result needs no check, because the loop drains its events on every
    // turn.
    if (fds[1].revents & (POLLIN | POLLHUP)) {
      char buffer[4096];
      const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (got <= 0)
        inputOpen = false;
      else
        input.append(buffer, std::size_t(got));
    }
  }
}
