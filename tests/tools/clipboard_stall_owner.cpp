// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the CLIPBOARD selection and then never answers a request for it, like a hung or slow
// application, until it is killed. "ready" is printed on stdout once the selection is ours.
//
//   clipboard_stall_owner [--selection CLIPBOARD|PRIMARY]
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  std::string selectionName = "CLIPBOARD";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--selection") == 0 && i + 1 < argc) {
      selectionName = argv[++i];
    } else {
      std::fprintf(stderr, "usage: clipboard_stall_owner [--selection CLIPBOARD|PRIMARY]\n");
      return 2;
    }
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "clipboard_stall_owner: no X display\n");
    return 2;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_window_t window = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(selectionName.size()),
                      selectionName.c_str()),
      nullptr);
  if (!atom) return 2;
  const xcb_atom_t selection = atom->atom;
  std::free(atom);
  xcb_set_selection_owner(connection, window, selection, XCB_CURRENT_TIME);
  xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, selection), nullptr);
  if (!owner || owner->owner != window) {
    std::fprintf(stderr, "clipboard_stall_owner: could not take the selection\n");
    return 2;
  }
  std::free(owner);
  std::printf("ready\n");
  std::fflush(stdout);
  // Swallow every event, answer nothing.
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) std::free(event);
  return 0;
}
