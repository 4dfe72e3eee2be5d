// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/X11/X11HeldKeys.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <set>

bool x11NonModifierKeyHeld() {
  xcb_connection_t* xcb = xcb_connect(nullptr, nullptr);
  if (!xcb || xcb_connection_has_error(xcb)) {
    if (xcb) xcb_disconnect(xcb);
    return false;
  }
  const xcb_query_keymap_cookie_t keymapCookie = xcb_query_keymap(xcb);
  const xcb_get_modifier_mapping_cookie_t mappingCookie = xcb_get_modifier_mapping(xcb);
  xcb_query_keymap_reply_t* keymap = xcb_query_keymap_reply(xcb, keymapCookie, nullptr);
  xcb_get_modifier_mapping_reply_t* mapping =
      xcb_get_modifier_mapping_reply(xcb, mappingCookie, nullptr);
  bool held = false;
  if (keymap && mapping) {
    std::set<xcb_keycode_t> modifierKeys;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping);
    const int count = xcb_get_modifier_mapping_keycodes_length(mapping);
    for (int i = 0; i < count; ++i)
      if (codes[i]) modifierKeys.insert(codes[i]);
    for (int byte = 0; byte < 32 && !held; ++byte)
      for (int bit = 0; bit < 8; ++bit) {
        const auto code = xcb_keycode_t(byte * 8 + bit);
        if ((keymap->keys[byte] & (1 << bit)) && !modifierKeys.count(code)) {
          held = true;
          break;
        }
      }
  }
  std::free(keymap);
  std::free(mapping);
  xcb_disconnect(xcb);
  return held;
}
