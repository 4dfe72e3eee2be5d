// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Wayland/WaylandVirtualKeyboard.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QtGlobal>
#include <cstring>
#include <ctime>

#include "virtual-keyboard-unstable-v1-client.h"

namespace {

// xkb key codes are the kernel's plus 8.
constexpr int kXkbOffset = 8;

// Just the keys the chords use. Real modifiers have fixed indices: Shift 0, Lock 1, Control 2.
const char kKeymap[] = R"(xkb_keymap {
xkb_keycodes "zelkora" {
  minimum = 8;
  maximum = 255;
  <LFSH> = 50;
  <LCTL> = 37;
  <AB02> = 53;
  <AB04> = 55;
};
xkb_types "zelkora" {
  type "ONE_LEVEL" { modifiers = none; level_name[Level1] = "Any"; };
  type "ALPHABETIC" {
    modifiers = Shift + Lock;
    map[Shift] = Level2;
    map[Lock] = Level2;
    level_name[Level1] = "Base";
    level_name[Level2] = "Caps";
  };
};
xkb_compatibility "zelkora" {
  interpret Shift_L { action = SetMods(modifiers = Shift); };
  interpret Control_L { action = SetMods(modifiers = Control); };
};
xkb_symbols "zelkora" {
  key <LFSH> { type = "ONE_LEVEL", [ Shift_L ] };
  key <LCTL> { type = "ONE_LEVEL", [ Control_L ] };
  key <AB02> { type = "ALPHABETIC", [ x, X ] };
  key <AB04> { type = "ALPHABETIC", [ v, V ] };
  modifier_map Shift { <LFSH> };
  modifier_map Control { <LCTL> };
};
};
)";
// Ties the numbers written out in the keymap text to the kernel's codes: KEY_V is 47, and 47 + 8
// gives the 55 of <AB04>. sendControlChord sends kernel codes while the keymap lists xkb ones, so
// a mismatch would press a different key or none.
static_assert(KEY_LEFTSHIFT + kXkbOffset == 50 && KEY_LEFTCTRL + kXkbOffset == 37 &&
              KEY_X + kXkbOffset == 53 && KEY_V + kXkbOffset == 55);

// A mask has the bit of its modifier's index: Shift at 0 gives 1, Control at 2 gives 4, and both
// held give 5.
constexpr uint32_t kShiftMask = 1u << 0;
constexpr uint32_t kControlMask = 1u << 2;

uint32_t nowMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  // 12 s and 345678901 ns give 12345. The cast keeps the low 32 bits, so the value wraps after
  // about 49.7 days; it serves as an event timestamp, not as a date.
  return uint32_t(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// One connection with the globals the keyboard needs.
struct Connection {
  wl_display* display = nullptr;
  wl_seat* seat = nullptr;
  zwp_virtual_keyboard_manager_v1* manager = nullptr;

  // The proxies go before the display, since disconnecting frees the connection they belong to.
  // Each is checked because open() can stop with just some of them set.
  ~Connection() {
    if (manager) zwp_virtual_keyboard_manager_v1_destroy(manager);
    if (seat) wl_seat_destroy(seat);
    if (display) wl_display_disconnect(display);
  }

  bool open() {
    // wl_display_connect(nullptr) would fall back to a default socket name when the variable is
    // unset, so that case ends here.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return false;
    display = wl_display_connect(nullptr);
    if (!display) return false;
    wl_registry* registry = wl_display_get_registry(display);
    // Static because libwayland keeps the pointer to the listener rather than a copy. The second
    // entry ignores globals that are withdrawn later.
    static const wl_registry_listener listener = {&Connection::onGlobal,
                                                  [](void*, wl_registry*, uint32_t) {}};
    wl_registry_add_listener(registry, &listener, this);
    // The compositor announces its globals before it answers the round trip, so onGlobal has seen
    // them all when this returns, and seat and manager are final.
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    return answered && seat && manager;
  }

  static void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t) {
    auto* self = static_cast<Connection*>(data);
    // The first seat announced is the one used; later ones are passed over. Version 1 suffices, as
    // the seat is only handed on when the keyboard is created.
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->seat)
      self->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0 &&
             !self->manager)
      self->manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
          wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
  }
};

}  // namespace

struct WaylandVirtualKeyboard::Keyboard {
  Connection connection;
  zwp_virtual_keyboard_v1* keyboard = nullptr;
  // Runs before the connection member is destroyed, so the keyboard's proxy still has its display;
  // the flush sends the destroy request before the disconnect.
  ~Keyboard() {
    if (keyboard) zwp_virtual_keyboard_v1_destroy(keyboard);
    if (connection.display) wl_display_flush(connection.display);
  }
};

WaylandVirtualKeyboard::WaylandVirtualKeyboard() = default;
WaylandVirtualKeyboard::~WaylandVirtualKeyboard() = default;

bool WaylandVirtualKeyboard::isOffered() {
  // A failure is kept as well as a success. sendControlChord does not look at this answer but goes
  // through ensureKeyboard itself, so it can still replace a connection that broke later.
  if (!m_offered) m_offered = ensureKeyboard();
  return *m_offered;
}

bool WaylandVirtualKeyboard::ensureKeyboard() {
  // An error on a Wayland display is permanent, so a connection that has one is dropped and made
  // anew.
  if (d && wl_display_get_error(d->connection.display) == 0) return true;
  d.reset();
  // Built in a local and moved to d only when complete: every early return below tears down the
  // partial connection and leaves d null.
  auto made = std::make_unique<Keyboard>();
  if (!made->connection.open()) return false;
  made->keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(
      made->connection.manager, made->connection.seat);
  if (!made->keyboard) return false;
  const int fd = ::memfd_create("zelkora-keymap", MFD_CLOEXEC);
  if (fd < 0) return false;
  // The size counts the string's terminating null, and the same size is announced with the keymap.
  // libwayland duplicates the descriptor when it queues the request, so ours can be closed
  // straight away.
  const bool written = ::write(fd, kKeymap, sizeof kKeymap) == ssize_t(sizeof kKeymap);
  if (written)
    zwp_virtual_keyboard_v1_keymap(made->keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                   sizeof kKeymap);
  ::close(fd);
  if (!written || wl_display_roundtrip(made->connection.display) < 0) return false;
  d = std::move(made);
  // Starts the settling time that sendControlChord waits out.
  m_made.start();
  return true;
}

bool WaylandVirtualKeyboard::sendControlChord(char letter, bool withShift) {
  if (letter != 'v' && letter != 'x') return false;
  if (!ensureKeyboard()) return false;
  // Blocks the caller for what remains of the settling time: a keyboard made 50 ms ago waits
  // another 150 ms, one older than 200 ms not at all.
  if (const qint64 left = kSettleMs - m_made.elapsed(); left > 0) ::usleep(useconds_t(left * 1000));
  zwp_virtual_keyboard_v1* keyboard = d->keyboard;
  const uint32_t letterKey = letter == 'v' ? KEY_V : KEY_X;
  const uint32_t mods = kControlMask | (withShift ? kShiftMask : 0);
  const auto key = [&](uint32_t code, bool pressed) {
    zwp_virtual_keyboard_v1_key(keyboard, nowMs(), code,
                                pressed ? WL_KEYBOARD_KEY_STATE_PRESSED
                                        : WL_KEYBOARD_KEY_STATE_RELEASED);
  };
  // Modifier state travels in a request of its own, beside the key events. It starts from none
  // held, and the mask is set before the letter goes down so that the letter is read as part of
  // the chord.
  zwp_virtual_keyboard_v1_modifiers(keyboard, 0, 0, 0, 0);
  key(KEY_LEFTCTRL, true);
  if (withShift) key(KEY_LEFTSHIFT, true);
  zwp_virtual_keyboard_v1_modifiers(keyboard, mods, 0, 0, 0);
  key(letterKey, true);
  key(letterKey, false);
  if (withShift) key(KEY_LEFTSHIFT, false);
  key(KEY_LEFTCTRL, false);
  // Clears the mask again, so that no Ctrl or Shift stays in force after the chord.
  zwp_virtual_keyboard_v1_modifiers(keyboard, 0, 0, 0, 0);
  // The compositor has handled every key once it answers; a refusal is a protocol error here
  // (the next chord makes a new connection).
  return wl_display_roundtrip(d->connection.display) >= 0 &&
         wl_display_get_error(d->connection.display) == 0;
}
