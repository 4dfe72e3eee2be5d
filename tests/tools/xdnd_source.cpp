// SPDX-License-Identifier: GPL-3.0-or-later
// The source side of a file drag as other programs see it: owns the "XdndSelection" and offers
// the files given on the command line as text/uri-list (CR LF separated), until it is killed.
// Prints "ready" once it owns the selection. With --window CLASS it also shows a 400×300 window
// titled "Drag Source" whose WM_CLASS is CLASS (instance and class), standing in for the window
// of the program the drag began in (a file manager, say).
//   xdnd_source [--window CLASS] file:///tmp/a.txt file:///tmp/b.png
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Offers a fixed list of URIs through an X selection and answers whoever asks for it. The steps
// depend on their order: the atoms, the window and the list exist before ownership is claimed, and
// the claim is confirmed by the server before readiness is printed. After that a single loop
// serves requests by writing the data into a property on the requestor's window and then notifying
// it. The loop runs until the connection breaks.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
  // A failed request gives no reply and yields XCB_ATOM_NONE; free() accepts the null pointer.
  const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  // xcb_connect reports failure through the connection's error state, so a non-null pointer alone
  // proves nothing.
  if (!c || xcb_connection_has_error(c)) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  const xcb_window_t window = xcb_generate_id(c);
  int first = 1;
  std::string windowClass;
  // The option counts only when a class follows it; the URIs then begin at argv[3] instead of
  // argv[1].
  if (argc > 2 && std::strcmp(argv[1], "--window") == 0) {
    windowClass = argv[2];
    first = 3;
  }
  if (windowClass.empty()) {
    // Owning a selection takes a window but not a visible one, so this 1×1 input-only window is
    // never mapped.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, it.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  } else {
    const uint32_t values[] = {it.data->white_pixel};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, it.data->root, 100, 100, 400, 300, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, it.data->root_visual, XCB_CW_BACK_PIXEL,
                      values);
    // WM_CLASS is two strings, each with its own terminating zero: "Files" becomes 12 bytes.
    const std::string classes = windowClass + '\0' + windowClass + '\0';
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        uint32_t(classes.size()), classes.data());
    const char title[] = "Drag Source";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(sizeof title - 1), title);
    const uint32_t pid = uint32_t(getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_PID"),
                        XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_map_window(c, window);
    xcb_flush(c);
  }
  const xcb_atom_t selection = atom(c, "XdndSelection");
  const xcb_atom_t targets = atom(c, "TARGETS");
  const xcb_atom_t uriList = atom(c, "text/uri-list");
  std::string list;
  // Each entry is terminated, the last one too: two 17-character URIs make 38 bytes.
  for (int i = first; i < argc; ++i) list += std::string(argv[i]) + "\r\n";

  xcb_set_selection_owner(c, window, selection, XCB_CURRENT_TIME);
  // Claiming a selection has no reply of its own, so the server is asked who owns it now.
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
  const bool owns = owner && owner->owner == window;
  std::free(owner);
  if (!owns) {
    std::fprintf(stderr, "could not own the selection\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);

  while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
    // The top bit marks events sent by another client; masking it leaves the event type.
    if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
      auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
      // Older requestors may leave the property empty; by convention the target's name then serves
      // as the property.
      xcb_atom_t property = request->property ? request->property : request->target;
      if (request->target == targets) {
        const xcb_atom_t offered[] = {targets, uriList};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property, XCB_ATOM_ATOM,
                            32, 2, offered);
      } else if (request->target == uriList) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property, uriList, 8,
                            uint32_t(list.size()), list.data());
      } else {
        // An empty property in the notification tells the requestor that this target is refused.
        property = XCB_NONE;
      }
      xcb_selection_notify_event_t notify = {};
      notify.response_type = XCB_SELECTION_NOTIFY;
      notify.time = request->time;
      notify.requestor = request->requestor;
      notify.selection = request->selection;
      notify.target = request->target;
      notify.property = property;
      xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                     reinterpret_cast<const char*>(&notify));
      // Requests are buffered and the loop blocks next, so without this the requestor could wait
      // for an answer that never left.
      xcb_flush(c);
    }
    std::free(event);
  }
  xcb_disconnect(c);
  return 0;
}
