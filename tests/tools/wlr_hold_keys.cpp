// SPDX-License-Identifier: GPL-3.0-or-later
// Holds modifier keys down in a wlroots session as a keyboard of the user's would, through the
// compositor's virtual-keyboard protocol (a keyboard of its own, apart from any other client's):
//   wlr_hold_keys MS KEY...
// KEY is ctrl, alt, shift, super or escape. The keys go down in order, "held" is printed, and after MS
// milliseconds they go up in reverse. Exits 1 when the protocol is not offered.
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "virtual-keyboard-unstable-v1-client.h"

namespace {

// Real modifiers: Shift 0, Lock 1, Control 2, Mod1 (Alt) 3, Mod4 (Super) 6.
const char kKeymap[] = R"(xkb_keymap {
xkb_keycodes "hold" {
  minimum = 8;
  maximum = 255;
  <LFSH> = 50;
  <LCTL> = 37;
  <LALT> = 64;
  <LWIN> = 133;
  <ESC> = 9;
};
xkb_types "hold" {
  type "ONE_LEVEL" { modifiers = none; level_name[Level1] = "Any"; };
};
xkb_compatibility "hold" {
  interpret Shift_L { action = SetMods(modifiers = Shift); };
  interpret Control_L { action = SetMods(modifiers = Control); };
  interpret Alt_L { action = SetMods(modifiers = Mod1); };
  interpret Super_L { action = SetMods(modifiers = Mod4); };
};
xkb_symbols "hold" {
  key <LFSH> { type = "ONE_LEVEL", [ Shift_L ] };
  key <LCTL> { type = "ONE_LEVEL", [ Control_L ] };
  key <LALT> { type = "ONE_LEVEL", [ Alt_L ] };
  key <LWIN> { type = "ONE_LEVEL", [ Super_L ] };
  key <ESC> { type = "ONE_LEVEL", [ Escape ] };
  modifier_map Shift { <LFSH> };
  modifier_map Control { <LCTL> };
  modifier_map Mod1 { <LALT> };
  modifier_map Mod4 { <LWIN> };
};
};
)";

struct Key {
  const char* name;
  uint32_t code;
  uint32_t mask;
};
constexpr Key kKeys[] = {{"shift", KEY_LEFTSHIFT, 1u << 0},
                         {"ctrl", KEY_LEFTCTRL, 1u << 2},
                         {"alt", KEY_LEFTALT, 1u << 3},
                         {"super", KEY_LEFTMETA, 1u << 6},
                         {"escape", KEY_ESC, 0}};

wl_seat* seat = nullptr;
zwp_virtual_keyboard_manager_v1* manager = nullptr;

void global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !seat)
    seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0 && !manager)
    manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
}
void globalRemove(void*, wl_registry*, uint32_t) {}

uint32_t nowMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return uint32_t(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: wlr_hold_keys MS KEY...\n");
    return 2;
  }
  std::vector<Key> keys;
  for (int i = 2; i < argc; ++i) {
    const Key* found = nullptr;
    for (const Key& key : kKeys)
      if (std::strcmp(argv[i], key.name) == 0) found = &key;
    if (!found) {
      std::fprintf(stderr, "wlr_hold_keys: no key %s\n", argv[i]);
      return 2;
    }
    keys.push_back(*found);
  }
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "wlr_hold_keys: no Wayland display\n");
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(display);
  static const wl_registry_listener listener = {global, globalRemove};
  wl_registry_add_listener(registry, &listener, nullptr);
  wl_display_roundtrip(display);
  if (!seat || !manager) {
    std::fprintf(stderr, "wlr_hold_keys: no virtual keyboard offered\n");
    return 1;
  }
  zwp_virtual_keyboard_v1* keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
  const int fd = ::memfd_create("wlr-hold-keys-keymap", MFD_CLOEXEC);
  if (fd < 0 || ::write(fd, kKeymap, sizeof kKeymap) != ssize_t(sizeof kKeymap)) return 1;
  zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, sizeof kKeymap);
  ::close(fd);
  wl_display_roundtrip(display);
  // meanwhile: the programs bind the new keyboard, which they do not tell
  usleep(200000);
  uint32_t mods = 0;
  for (const Key& key : keys) {
    zwp_virtual_keyboard_v1_key(keyboard, nowMs(), key.code, WL_KEYBOARD_KEY_STATE_PRESSED);
    mods |= key.mask;
    zwp_virtual_keyboard_v1_modifiers(keyboard, mods, 0, 0, 0);
    wl_display_roundtrip(display);
    // spacing: one key after the other, as a person presses them
    usleep(30000);
  }
  std::printf("held\n");
  std::fflush(stdout);
  // dwell: the hold lasts as long as asked
  usleep(useconds_t(std::atoi(argv[1])) * 1000);
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    zwp_virtual_keyboard_v1_key(keyboard, nowMs(), it->code, WL_KEYBOARD_KEY_STATE_RELEASED);
    mods &= ~it->mask;
    zwp_virtual_keyboard_v1_modifiers(keyboard, mods, 0, 0, 0);
    wl_display_roundtrip(display);
    // spacing: one key after the other, as a person lets them go
    usleep(30000);
  }
  zwp_virtual_keyboard_v1_destroy(keyboard);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
