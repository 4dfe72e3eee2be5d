// SPDX-License-Identifier: GPL-3.0-or-later
// Presses keys in a KWin session as a keyboard would, through KWin's fake input protocol (KWin
// started with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 grants it to any client):
//   kwin_fake_keys [--hold MS] COMBINATION...
// Each combination is evdev key names joined by "+" ("alt+z", "ctrl+alt+shift+1", "2"): the keys
// go down in order, then up in reverse. With --hold, as a user who lets go of the last key but
// keeps the others down a while: the last key goes up, then the others stay down MS
// milliseconds more. Exits 1 when the protocol is not offered.
#include <linux/input-event-codes.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fake-input-client.h"

namespace {

org_kde_kwin_fake_input* fakeInput = nullptr;

void global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
    fakeInput = static_cast<org_kde_kwin_fake_input*>(
        wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}
void globalRemove(void*, wl_registry*, uint32_t) {}

int keyOf(const std::string& name) {
  static const std::map<std::string, int> keys = {
      {"ctrl", KEY_LEFTCTRL}, {"alt", KEY_LEFTALT}, {"shift", KEY_LEFTSHIFT},
      {"super", KEY_LEFTMETA}, {"1", KEY_1}, {"2", KEY_2}, {"3", KEY_3}, {"4", KEY_4},
      {"5", KEY_5}, {"6", KEY_6}, {"7", KEY_7}, {"8", KEY_8}, {"9", KEY_9}, {"0", KEY_0},
      {"a", KEY_A}, {"b", KEY_B}, {"c", KEY_C}, {"h", KEY_H}, {"j", KEY_J}, {"q", KEY_Q}, {"v", KEY_V},
      {"x", KEY_X}, {"z", KEY_Z}, {"escape", KEY_ESC}, {"return", KEY_ENTER}};
  const auto it = keys.find(name);
  return it == keys.end() ? -1 : it->second;
}

}  // namespace

int main(int argc, char** argv) {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "kwin_fake_keys: no Wayland display\n");
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(display);
  static const wl_registry_listener listener = {global, globalRemove};
  wl_registry_add_listener(registry, &listener, nullptr);
  wl_display_roundtrip(display);
  if (!fakeInput) {
    std::fprintf(stderr, "kwin_fake_keys: no fake input (version 4) offered\n");
    return 1;
  }
  org_kde_kwin_fake_input_authenticate(fakeInput, "kwin_fake_keys", "test key presses");
  int first = 1;
  int holdMs = 0;
  if (argc > 2 && std::strcmp(argv[1], "--hold") == 0) {
    holdMs = std::atoi(argv[2]);
    first = 3;
  }
  for (int i = first; i < argc; ++i) {
    std::vector<int> combination;
    std::stringstream parts(argv[i]);
    for (std::string part; std::getline(parts, part, '+');) {
      const int key = keyOf(part);
      if (key < 0) {
        std::fprintf(stderr, "kwin_fake_keys: no key %s\n", part.c_str());
        return 2;
      }
      combination.push_back(key);
    }
    for (int key : combination) {
      org_kde_kwin_fake_input_keyboard_key(fakeInput, uint32_t(key), 1);
      wl_display_roundtrip(display);
      usleep(30000);
    }
    for (auto it = combination.rbegin(); it != combination.rend(); ++it) {
      org_kde_kwin_fake_input_keyboard_key(fakeInput, uint32_t(*it), 0);
      wl_display_roundtrip(display);
      usleep(30000);
      if (holdMs > 0 && it == combination.rbegin()) usleep(useconds_t(holdMs) * 1000);
    }
  }
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
