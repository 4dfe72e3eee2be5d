// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/X11/X11KeystrokeSender.h"

#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <QList>
#include <cstdlib>

namespace {

// Key symbols (X11 keysymdef values).
constexpr xcb_keysym_t kKeysymV = 0x0076;
constexpr xcb_keysym_t kKeysymX = 0x0078;
constexpr xcb_keysym_t kKeysymControlL = 0xffe3;
constexpr xcb_keysym_t kKeysymShiftL = 0xffe1;

// Pause between two synthesized events, so that clients that sample the keyboard state see
// each step.
constexpr useconds_t kEventGapMicroseconds = 1000;

}  // namespace

struct X11KeystrokeSender::Connection {
  xcb_connection_t* xcb = nullptr;
  xcb_window_t root = XCB_NONE;
  bool hasXTest = false;

  ~Connection() {
    if (xcb) xcb_disconnect(xcb);
  }

  bool usable() const { return xcb && !xcb_connection_has_error(xcb) && hasXTest; }

  // The first key code that produces `keysym` in the current keyboard mapping; 0 when none.
  xcb_keycode_t keycodeFor(xcb_keysym_t keysym) const {
    // The mapping can change at any time (layout switch): read it fresh for every keystroke.
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(xcb);
    if (!symbols) return 0;
    xcb_keycode_t result = 0;
    if (xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym)) {
      result = codes[0] == XCB_NO_SYMBOL ? 0 : codes[0];
      std::free(codes);
    }
    xcb_key_symbols_free(symbols);
    return result;
  }

  void fakeKey(uint8_t type, xcb_keycode_t keycode) {
    xcb_test_fake_input(xcb, type, keycode, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_flush(xcb);
    ::usleep(kEventGapMicroseconds);
  }
};

X11KeystrokeSender::X11KeystrokeSender() : d(std::make_unique<Connection>()) {
  int screenNumber = 0;
  d->xcb = xcb_connect(nullptr, &screenNumber);
  if (!d->xcb || xcb_connection_has_error(d->xcb)) return;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(d->xcb));
  for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
  if (screens.rem) d->root = screens.data->root;
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(d->xcb, &xcb_test_id);
  d->hasXTest = extension && extension->present;
}

X11KeystrokeSender::~X11KeystrokeSender() = default;

bool X11KeystrokeSender::isAvailable() { return d->usable(); }

int X11KeystrokeSender::releaseHeldModifiers() {
  if (!d->usable()) return 0;
  xcb_get_modifier_mapping_reply_t* mapping =
      xcb_get_modifier_mapping_reply(d->xcb, xcb_get_modifier_mapping(d->xcb), nullptr);
  xcb_query_keymap_reply_t* keymap =
      xcb_query_keymap_reply(d->xcb, xcb_query_keymap(d->xcb), nullptr);
  int released = 0;
  if (mapping && keymap) {
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping);
    const int count = xcb_get_modifier_mapping_keycodes_length(mapping);
    QList<xcb_keycode_t> done;
    for (int i = 0; i < count; ++i) {
      const xcb_keycode_t code = codes[i];
      if (code == 0 || done.contains(code)) continue;
      done.append(code);
      const bool down = keymap->keys[code / 8] & (1 << (code % 8));
      if (!down) continue;
      d->fakeKey(XCB_KEY_RELEASE, code);
      ++released;
    }
  }
  std::free(mapping);
  std::free(keymap);
  return released;
}

bool X11KeystrokeSender::sendPaste(PasteChord chord) {
  return sendControlChord(kKeysymV, chord == PasteChord::ctrlShiftV);
}

bool X11KeystrokeSender::sendCut() { return sendControlChord(kKeysymX, false); }

std::optional<unsigned> X11KeystrokeSender::letterKeycode(char letter) {
  if (!d->xcb || xcb_connection_has_error(d->xcb) || (letter != 'v' && letter != 'x'))
    return std::nullopt;
  const xcb_keycode_t code = d->keycodeFor(letter == 'v' ? kKeysymV : kKeysymX);
  if (!code) return std::nullopt;
  return code;
}

bool X11KeystrokeSender::sendControlChord(quint32 letterKeysym, bool withShift) {
  if (!d->usable()) return false;
  const xcb_keycode_t control = d->keycodeFor(kKeysymControlL);
  const xcb_keycode_t letter = d->keycodeFor(letterKeysym);
  const xcb_keycode_t shift = withShift ? d->keycodeFor(kKeysymShiftL) : 0;
  if (!control || !letter || (withShift && !shift)) return false;

  d->fakeKey(XCB_KEY_PRESS, control);
  if (withShift) d->fakeKey(XCB_KEY_PRESS, shift);
  d->fakeKey(XCB_KEY_PRESS, letter);
  d->fakeKey(XCB_KEY_RELEASE, letter);
  if (withShift) d->fakeKey(XCB_KEY_RELEASE, shift);
  d->fakeKey(XCB_KEY_RELEASE, control);
  // A round trip makes sure the server has taken every event before we report success.
  free(xcb_get_input_focus_reply(d->xcb, xcb_get_input_focus(d->xcb), nullptr));
  return !xcb_connection_has_error(d->xcb);
}
