// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Kde/KWinFakeInput.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <QCoreApplication>
#include <QtGlobal>
#include <algorithm>
#include <cstring>

#include "fake-input-client.h"

namespace {

// The modifier keys of a keyboard (not the locks).
constexpr unsigned kModifierKeys[] = {KEY_LEFTCTRL, KEY_RIGHTCTRL, KEY_LEFTSHIFT, KEY_RIGHTSHIFT,
                                      KEY_LEFTALT,  KEY_RIGHTALT,  KEY_LEFTMETA,  KEY_RIGHTMETA};

}  // namespace

struct KWinFakeInput::Connection {
  wl_display* display = nullptr;
  org_kde_kwin_fake_input* fakeInput = nullptr;

  ~Connection() {
    if (fakeInput) org_kde_kwin_fake_input_destroy(fakeInput);
    if (display) wl_display_disconnect(display);
  }

  bool open() {
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return false;
    display = wl_display_connect(nullptr);
    if (!display) return false;
    wl_registry* registry = wl_display_get_registry(display);
    static const wl_registry_listener listener = {&Connection::onGlobal,
                                                  [](void*, wl_registry*, uint32_t) {}};
    wl_registry_add_listener(registry, &listener, this);
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    if (!answered || !fakeInput) return false;
    org_kde_kwin_fake_input_authenticate(
        fakeInput, "Zelkora",
        QCoreApplication::translate("KWinFakeInput",
                                    "Pastes the item you chose into the program in front")
            .toUtf8()
            .constData());
    return wl_display_roundtrip(display) >= 0;
  }

  static void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t version) {
    auto* self = static_cast<Connection*>(data);
    // Keys came with version 4.
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4 &&
        !self->fakeInput)
      self->fakeInput = static_cast<org_kde_kwin_fake_input*>(
          wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
  }
};

KWinFakeInput::KWinFakeInput(std::function<std::optional<unsigned>(char)> letterKey)
    : m_letterKey(std::move(letterKey)) {}
KWinFakeInput::~KWinFakeInput() = default;

bool KWinFakeInput::isOffered() {
  if (!m_offered) m_offered = ensureConnection();
  return *m_offered;
}

bool KWinFakeInput::ensureConnection() {
  if (d && wl_display_get_error(d->display) == 0) return true;
  d.reset();
  auto made = std::make_unique<Connection>();
  if (!made->open()) return false;
  d = std::move(made);
  return true;
}

bool KWinFakeInput::sendControlChord(char letter, bool withShift) {
  if (letter != 'v' && letter != 'x') return false;
  if (!ensureConnection()) return false;
  unsigned letterKey = letter == 'v' ? KEY_V : KEY_X;
  if (m_letterKey)
    if (const std::optional<unsigned> looked = m_letterKey(letter)) letterKey = *looked;
  const auto key = [&](unsigned code, bool pressed) {
    org_kde_kwin_fake_input_keyboard_key(d->fakeInput, code,
                                         pressed ? WL_KEYBOARD_KEY_STATE_PRESSED
                                                 : WL_KEYBOARD_KEY_STATE_RELEASED);
  };
  // KWin joins the keys of every keyboard into one state, so modifiers the user still holds (those
  // of the hotkey that asked for the paste) would go with the chord: Ctrl+Alt+Shift+V pastes
  // nothing. Their releases go first. KWin passes on to the window only releases of keys it had
  // pressed, so a modifier that is not held changes nothing; the user's own release later is
  // dropped the same way.
  for (const unsigned modifier : kModifierKeys) key(modifier, false);
  key(KEY_LEFTCTRL, true);
  if (withShift) key(KEY_LEFTSHIFT, true);
  key(letterKey, true);
  key(letterKey, false);
  if (withShift) key(KEY_LEFTSHIFT, false);
  key(KEY_LEFTCTRL, false);
  // KWin has handled every key once it answers.
  return wl_display_roundtrip(d->display) >= 0 && wl_display_get_error(d->display) == 0;
}
