// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <xcb/xcb.h>

#include <cstdint>

// A connection of its own to the X server on which the root window sends the raw XInput 2
// events of `eventMask` (XCB_INPUT_XI_EVENT_MASK_RAW_...), whatever window has the focus or a
// grab. The connection is null when the server or the extension is missing or refuses.
struct X11RawInputConnection {
  xcb_connection_t* connection = nullptr;
  uint8_t xinputOpcode = 0;
};

// `displayName` null: the DISPLAY of the environment. `eventMask` 0: nothing selected yet (see
// selectRawInput).
X11RawInputConnection connectForRawInput(const char* displayName, uint32_t eventMask);
// Selects the raw events of `eventMask` on the root window of `connection` (a connection of
// connectForRawInput); false when the server refuses.
bool selectRawInput(xcb_connection_t* connection, uint32_t eventMask);
