// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/X11/X11RawInput.h"

#include <xcb/xinput.h>

#include <cstdlib>

namespace {

// One device's entry of an event selection: its header and one mask word.
struct RawEventMask {
  xcb_input_event_mask_t head;
  // Must directly follow the header: the request gets only the header's address and reads mask_len
  // words behind it.
  uint32_t mask;
};

}  // namespace

X11RawInputConnection connectForRawInput(const char* displayName, uint32_t eventMask) {
  xcb_connection_t* connection = xcb_connect(displayName, nullptr);
  if (!connection || xcb_connection_has_error(connection)) {
    // A connection in error still holds memory that xcb_disconnect frees.
    if (connection) xcb_disconnect(connection);
    return {};
  }
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_input_id);
  // Raw events need version 2 of the extension, announced before selecting them.
  xcb_input_xi_query_version_reply_t* version =
      extension && extension->present
          ? xcb_input_xi_query_version_reply(
                connection, xcb_input_xi_query_version(connection, 2, 2), nullptr)
          : nullptr;
  const bool supported = version && version->major_version >= 2;
  std::free(version);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  if (!supported || !screens.rem || (eventMask && !selectRawInput(connection, eventMask))) {
    xcb_disconnect(connection);
    return {};
  }
  // The caller owns the connection from here on. The extension data belongs to the connection, so
  // it is read while that is open and not freed.
  return {connection, extension->major_opcode};
}

bool selectRawInput(xcb_connection_t* connection, uint32_t eventMask) {
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  if (!screens.rem) return false;
  RawEventMask mask;
  mask.head.deviceid = XCB_INPUT_DEVICE_ALL_MASTER;
  // Counted in 4-byte words: one word covers event types 0 to 31.
  mask.head.mask_len = 1;
  mask.mask = eventMask;
  // The checked request waits for the server's verdict, so a refusal is returned here instead of
  // turning up later among the events.
  xcb_generic_error_t* error = xcb_request_check(
      connection,
      xcb_input_xi_select_events_checked(connection, screens.data->root, 1, &mask.head));
  if (!error) return true;
  std::free(error);
  return false;
}
