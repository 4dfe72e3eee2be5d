// SPDX-License-Identifier: GPL-3.0-or-later
// A paste target that behaves as LibreOffice does with the clipboard: it reads the new owner's
// TARGETS only some time after the owner changed (--late-ms, 200 by default), keeps that list,
// and on Ctrl+V asks for the first kind it saw, whoever owns the clipboard by then.
//
//   late_paste_target [--late-ms N] [--slow-after K --slow-ms M] [--ask KIND] [--save FILE]
//
// Prints "ready <window id>" once its window has the keyboard focus, "seen:<kind>" each time it
// read an owner's list (the first kind, or nothing), then for every Ctrl+V "pasted:<kind>:<byte
// count>" or "failed:<kind>" when the owner refused the kind. --slow-after: the lists after the
// first K are read M ms late instead (a machine that got busy). --ask: Ctrl+V asks for KIND
// instead, whatever the list said (a program that pastes HTML when there is HTML); --save: the
// bytes of each paste are written to FILE (replacing what it held) before the line is printed.
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

xcb_connection_t* connection = nullptr;

xcb_atom_t intern(const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

std::string atomName(xcb_atom_t atom) {
  xcb_get_atom_name_reply_t* reply =
      xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr);
  if (!reply) return {};
  std::string name(xcb_get_atom_name_name(reply), size_t(xcb_get_atom_name_name_length(reply)));
  std::free(reply);
  return name;
}

long long nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  int lateMs = 200;
  int slowAfter = -1;
  int slowMs = 0;
  int listsRead = 0;
  std::string askedKind;
  const char* saveTo = nullptr;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--late-ms") == 0) lateMs = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--slow-after") == 0) slowAfter = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--slow-ms") == 0) slowMs = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--ask") == 0) askedKind = argv[i + 1];
    if (std::strcmp(argv[i], "--save") == 0) saveTo = argv[i + 1];
  }
  connection = xcb_connect(nullptr, nullptr);
  if (!connection || xcb_connection_has_error(connection)) return 2;
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_window_t window = xcb_generate_id(connection);
  const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS |
                                                      XCB_EVENT_MASK_FOCUS_CHANGE |
                                                      XCB_EVENT_MASK_PROPERTY_CHANGE};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 400, 120, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
  const char title[] = "late paste target";
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                      8, sizeof title - 1, title);
  const char windowClass[] = "late_paste_target\0Late_paste_target";
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS,
                      XCB_ATOM_STRING, 8, sizeof windowClass, windowClass);
  const uint32_t pid = uint32_t(getpid());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, intern("_NET_WM_PID"),
                      XCB_ATOM_CARDINAL, 32, 1, &pid);
  xcb_map_window(connection, window);

  const xcb_atom_t clipboard = intern("CLIPBOARD");
  const xcb_atom_t targets = intern("TARGETS");
  const xcb_atom_t listProperty = intern("LATE_TARGETS");
  const xcb_atom_t pasteProperty = intern("LATE_PASTE");
  const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
  if (!xfixes || !xfixes->present) return 2;
  std::free(xcb_xfixes_query_version_reply(
      connection, xcb_xfixes_query_version(connection, 5, 0), nullptr));
  xcb_xfixes_select_selection_input(connection, window, clipboard,
                                    XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
  xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection);
  xcb_keycode_t* vCodes = xcb_key_symbols_get_keycode(symbols, 'v');
  const xcb_keycode_t vCode = vCodes ? vCodes[0] : 0;
  std::free(vCodes);
  xcb_flush(connection);

  bool ready = false;
  long long readListAt = -1;
  std::string firstKind;
  std::string asked;
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      const uint8_t type = event->response_type & 0x7f;
      if (type == xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY) {
        // Seen now, read later.
        readListAt = nowMs() + (slowAfter >= 0 && listsRead >= slowAfter ? slowMs : lateMs);
      } else if (type == XCB_FOCUS_IN && !ready) {
        ready = true;
        std::printf("ready %u\n", window);
        std::fflush(stdout);
      } else if (type == XCB_KEY_PRESS) {
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
        if (key->detail == vCode && (key->state & XCB_MOD_MASK_CONTROL) &&
            !(askedKind.empty() ? firstKind : askedKind).empty()) {
          asked = askedKind.empty() ? firstKind : askedKind;
          xcb_convert_selection(connection, window, clipboard, intern(asked.c_str()), pasteProperty,
                                key->time);
        }
      } else if (type == XCB_SELECTION_NOTIFY) {
        auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
        const bool list = notify->target == targets;
        xcb_get_property_reply_t* reply = nullptr;
        if (notify->property != XCB_ATOM_NONE)
          reply = xcb_get_property_reply(
              connection,
              xcb_get_property(connection, 1, window, notify->property, XCB_GET_PROPERTY_TYPE_ANY,
                               0, 1 << 24),
              nullptr);
        if (list) {
          ++listsRead;
          firstKind.clear();
          if (reply && reply->format == 32) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            const int count = xcb_get_property_value_length(reply) / 4;
            for (int i = 0; i < count && firstKind.empty(); ++i) {
              const std::string name = atomName(atoms[i]);
              if (name != "TARGETS" && name != "TIMESTAMP" && name != "MULTIPLE" &&
                  name != "SAVE_TARGETS")
                firstKind = name;
            }
          }
          std::printf("seen:%s\n", firstKind.c_str());
        } else if (reply) {
          if (saveTo) {
            if (std::FILE* file = std::fopen(saveTo, "wb")) {
              std::fwrite(xcb_get_property_value(reply), 1,
                          size_t(xcb_get_property_value_length(reply)), file);
              std::fclose(file);
            }
          }
          std::printf("pasted:%s:%d\n", asked.c_str(), xcb_get_property_value_length(reply));
        } else {
          std::printf("failed:%s\n", asked.c_str());
        }
        std::fflush(stdout);
        std::free(reply);
      }
      std::free(event);
    }
    if (xcb_connection_has_error(connection)) return 1;
    if (readListAt >= 0 && nowMs() >= readListAt) {
      readListAt = -1;
      xcb_convert_selection(connection, window, clipboard, targets, listProperty,
                            XCB_CURRENT_TIME);
    }
    xcb_flush(connection);
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    const long long wait = readListAt >= 0 ? std::max(0LL, readListAt - nowMs()) : 1000;
    ::poll(&fd, 1, int(wait));
  }
}
