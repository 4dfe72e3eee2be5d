// SPDX-License-Identifier: GPL-3.0-or-later
// Owns the clipboard of a Wayland compositor with several MIME types, as a Wayland program's copy
// offers them, through the compositor's clipboard-manager protocol (wlr-data-control), or with
// --primary its primary selection (text selected in a program), as version 2 of it allows:
//   wayland_clipboard_owner [--primary] TYPE=VALUE [TYPE=VALUE ...]
// Prints "owned" once the compositor took the selection, serves every request until another
// copy replaces it, then exits.
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "wlr-data-control-unstable-v1-client.h"

namespace {

// Offers the given values as a Wayland selection and hands them out until another client takes
// over. main() fills this list, binds the globals through global(), announces each type and sets
// the selection. After that the dispatch loop does the work: send() answers each paste from the
// list, and cancel() sets the flag that ends the loop.
std::vector<std::pair<std::string, std::string>> offered;
wl_seat* seat = nullptr;
zwlr_data_control_manager_v1* manager = nullptr;
uint32_t managerVersion = 0;
bool cancelled = false;

void global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !seat)
    seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  else if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0) {
    // Binding above the advertised version is a protocol error, and nothing beyond 2 is needed: an
    // offer of 1 binds 1, an offer of 3 binds 2.
    managerVersion = std::min(version, 2u);
    manager = static_cast<zwlr_data_control_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, managerVersion));
  }
}
// Does nothing, but has to exist: libwayland aborts on an event whose listener entry is null.
void globalRemove(void*, wl_registry*, uint32_t) {}

void send(void*, zwlr_data_control_source_v1*, const char* type, int32_t fd) {
  for (const auto& [name, value] : offered)
    if (name == type) {
      size_t done = 0;
      // A write may take only part of the data: if 4 of 10 bytes go through, the next one starts
      // at offset 4 with 6 left.
      while (done < value.size()) {
        const ssize_t put = write(fd, value.data() + done, value.size() - done);
        if (put <= 0) break;
        done += size_t(put);
      }
    }
  // Closing tells the reader that the data is complete, so it also happens for a type that is not
  // in the list.
  close(fd);
}
void cancel(void*, zwlr_data_control_source_v1*) { cancelled = true; }

}  // namespace

int main(int argc, char** argv) {
  bool primary = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--primary") == 0) {
      primary = true;
      continue;
    }
    // Splits at the first equals sign, so "text/plain=a=b" gives the value "a=b". A type cannot
    // contain one itself.
    const char* equals = std::strchr(argv[i], '=');
    if (!equals) {
      std::fprintf(stderr, "usage: %s [--primary] TYPE=VALUE...\n", argv[0]);
      return 2;
    }
    offered.emplace_back(std::string(argv[i], size_t(equals - argv[i])), std::string(equals + 1));
  }
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "no Wayland display\n");
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(display);
  static const wl_registry_listener registryListener = {global, globalRemove};
  wl_registry_add_listener(registry, &registryListener, nullptr);
  // Blocks until the registry has announced its globals, so seat and manager are filled in before
  // they are checked.
  wl_display_roundtrip(display);
  if (!seat || !manager) {
    std::fprintf(stderr, "the compositor offers no clipboard-manager protocol\n");
    return 1;
  }
  if (primary && managerVersion < 2) {
    std::fprintf(stderr, "the compositor's clipboard-manager protocol has no primary selection\n");
    return 1;
  }
  zwlr_data_control_device_v1* device = zwlr_data_control_manager_v1_get_data_device(manager, seat);
  zwlr_data_control_source_v1* source = zwlr_data_control_manager_v1_create_data_source(manager);
  static const zwlr_data_control_source_v1_listener sourceListener = {send, cancel};
  zwlr_data_control_source_v1_add_listener(source, &sourceListener, nullptr);
  // The types have to be offered before the selection is set; the protocol treats a later offer as
  // an error.
  for (const auto& [name, value] : offered) zwlr_data_control_source_v1_offer(source, name.c_str());
  if (primary)
    zwlr_data_control_device_v1_set_primary_selection(device, source);
  else
    zwlr_data_control_device_v1_set_selection(device, source);
  // Makes sure the compositor has handled the request before "owned" is printed.
  wl_display_roundtrip(display);
  std::printf("owned\n");
  std::fflush(stdout);
  // Also ends when dispatch returns -1, as it does once the connection is lost.
  while (!cancelled && wl_display_dispatch(display) >= 0) {
  }
  wl_display_disconnect(display);
  return 0;
}
