// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/X11/X11GlobalHotkeys.h"

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
// xkb.h names a member "explicit", a keyword of C++.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "Platform/Linux/X11/X11KeyTable.h"

namespace {

constexpr quint16 kLockMask = XCB_MOD_MASK_LOCK;

}  // namespace

X11GlobalHotkeys::X11GlobalHotkeys(const char* displayName, QObject* parent)
    : GlobalHotkeys(parent) {
  if (displayName) {
    m_displayName = displayName;
    m_useEnvironmentDisplay = false;
  }
}

X11GlobalHotkeys::~X11GlobalHotkeys() { disconnectFromServer(); }

bool X11GlobalHotkeys::isAvailable() { return connectToServer(); }

bool X11GlobalHotkeys::connectToServer() {
  if (m_connection) return true;
  xcb_connection_t* connection =
      xcb_connect(m_useEnvironmentDisplay ? nullptr : m_displayName.constData(), nullptr);
  if (!connection || xcb_connection_has_error(connection)) {
    if (connection) xcb_disconnect(connection);
    return false;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  if (!screens.rem) {
    xcb_disconnect(connection);
    return false;
  }
  m_connection = connection;
  m_root = screens.data->root;
  m_keySymbols = xcb_key_symbols_alloc(connection);
  setUpKeyboard();
  readModifierMasks();
  m_notifier =
      std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
  connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { readEvents(); });
  return true;
}

void X11GlobalHotkeys::disconnectFromServer() {
  m_notifier.reset();
  if (m_keySymbols) xcb_key_symbols_free(m_keySymbols);
  m_keySymbols = nullptr;
  releaseKeyboard();
  // Closing the connection releases its grabs.
  if (m_connection) xcb_disconnect(m_connection);
  m_connection = nullptr;
  m_hotkeys.clear();
  m_keysDown.clear();
  m_releaseTimes.clear();
  m_armed.clear();
}

bool X11GlobalHotkeys::setUpKeyboard() {
  uint8_t eventBase = 0;
  if (!xkb_x11_setup_xkb_extension(
          m_connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
          XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &eventBase, nullptr))
    return false;
  m_keyboardDevice = xkb_x11_get_core_keyboard_device_id(m_connection);
  if (m_keyboardDevice < 0) return false;
  m_xkbContext = xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
  if (!m_xkbContext || !loadKeymap()) {
    releaseKeyboard();
    return false;
  }
  m_xkbEventBase = eventBase;
  // Auto-repeat then sends presses only, no release between them.
  const uint32_t detectable = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  std::free(xcb_xkb_per_client_flags_reply(
      m_connection,
      xcb_xkb_per_client_flags(m_connection, XCB_XKB_ID_USE_CORE_KBD, detectable, detectable, 0,
                               0, 0),
      nullptr));
  // A new keymap (setxkbmap, another keyboard) comes as the first two, a group switch as a
  // state event.
  const uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY |
                          XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
  const uint16_t mapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
                            XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS |
                            XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS |
                            XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
  xcb_xkb_select_events(m_connection, uint16_t(m_keyboardDevice), events, 0, events, mapParts,
                        mapParts, nullptr);
  xcb_flush(m_connection);
  return true;
}

bool X11GlobalHotkeys::loadKeymap() {
  xkb_keymap* keymap = xkb_x11_keymap_new_from_device(m_xkbContext, m_connection, m_keyboardDevice,
                                                      XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!keymap) return false;
  xkb_state* state = xkb_x11_state_new_from_device(keymap, m_connection, m_keyboardDevice);
  if (!state) {
    xkb_keymap_unref(keymap);
    return false;
  }
  if (m_keyboardState) xkb_state_unref(m_keyboardState);
  if (m_keymap) xkb_keymap_unref(m_keymap);
  m_keymap = keymap;
  m_keyboardState = state;
  m_layout = xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE);
  return true;
}

void X11GlobalHotkeys::releaseKeyboard() {
  if (m_keyboardState) xkb_state_unref(m_keyboardState);
  if (m_keymap) xkb_keymap_unref(m_keymap);
  if (m_xkbContext) xkb_context_unref(m_xkbContext);
  m_keyboardState = nullptr;
  m_keymap = nullptr;
  m_xkbContext = nullptr;
  m_keyboardDevice = -1;
  m_xkbEventBase = 0;
}

void X11GlobalHotkeys::handleKeyboardEvent(const void* event) {
  // Every XKB event starts with the same header; its second byte says which one it is.
  const auto* any = static_cast<const xcb_xkb_state_notify_event_t*>(event);
  if (any->deviceID != m_keyboardDevice) return;
  switch (any->xkbType) {
    case XCB_XKB_STATE_NOTIFY: {
      xkb_state_update_mask(m_keyboardState, any->baseMods, any->latchedMods, any->lockedMods,
                            xkb_layout_index_t(any->baseGroup),
                            xkb_layout_index_t(any->latchedGroup),
                            xkb_layout_index_t(any->lockedGroup));
      // Most state events are modifier presses; only a switch of the group moves keys.
      const quint32 layout = xkb_state_serialize_layout(m_keyboardState, XKB_STATE_LAYOUT_EFFECTIVE);
      if (layout != m_layout) {
        m_layout = layout;
        followKeyboard();
      }
      break;
    }
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY:
      // On failure the previous keymap stays. The core table is read again too, for the
      // modifier keys.
      loadKeymap();
      if (m_keySymbols) xcb_key_symbols_free(m_keySymbols);
      m_keySymbols = xcb_key_symbols_alloc(m_connection);
      readModifierMasks();
      followKeyboard();
      break;
    default:
      break;
  }
}

quint16 X11GlobalHotkeys::maskOfKeysym(quint32 symbol) const {
  xcb_keycode_t* keycodes = xcb_key_symbols_get_keycode(m_keySymbols, symbol);
  if (!keycodes) return 0;
  quint16 mask = 0;
  xcb_get_modifier_mapping_reply_t* mapping = xcb_get_modifier_mapping_reply(
      m_connection, xcb_get_modifier_mapping(m_connection), nullptr);
  if (mapping) {
    const xcb_keycode_t* map = xcb_get_modifier_mapping_keycodes(mapping);
    const int perModifier = mapping->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8 && !mask; ++modifier) {
      for (int i = 0; i < perModifier && !mask; ++i) {
        const xcb_keycode_t code = map[modifier * perModifier + i];
        if (code == XCB_NO_SYMBOL) continue;
        for (const xcb_keycode_t* k = keycodes; *k != XCB_NO_SYMBOL; ++k)
          if (*k == code) mask = quint16(1u << modifier);
      }
    }
    std::free(mapping);
  }
  std::free(keycodes);
  return mask;
}

void X11GlobalHotkeys::readModifierMasks() {
  m_numLockMask = maskOfKeysym(XK_Num_Lock);
  if (const quint16 alt = maskOfKeysym(XK_Alt_L)) m_altMask = alt;
  if (const quint16 super = maskOfKeysym(XK_Super_L)) m_superMask = super;
}

QList<quint16> X11GlobalHotkeys::lockVariants() const {
  QList<quint16> variants{0, kLockMask};
  if (m_numLockMask) variants << m_numLockMask << quint16(m_numLockMask | kLockMask);
  return variants;
}

QList<quint8> X11GlobalHotkeys::keycodesOf(quint32 symbol) const {
  QList<quint8> keycodes;
  if (m_keymap && m_keyboardState) {
    const xkb_keycode_t first = xkb_keymap_min_keycode(m_keymap);
    const xkb_keycode_t last = std::min<xkb_keycode_t>(xkb_keymap_max_keycode(m_keymap), 255);
    const auto carries = [&](xkb_keycode_t key, xkb_layout_index_t layout) {
      const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(m_keymap, key, layout);
      for (xkb_level_index_t level = 0; level < std::min<xkb_level_index_t>(levels, 2); ++level) {
        const xkb_keysym_t* symbols = nullptr;
        const int count = xkb_keymap_key_get_syms_by_level(m_keymap, key, layout, level, &symbols);
        for (int i = 0; i < count; ++i)
          if (symbols[i] == symbol) return true;
      }
      return false;
    };
    // The group in use, each key's own as XKB resolves it (a key with fewer groups wraps).
    for (xkb_keycode_t key = first; key <= last; ++key) {
      const xkb_layout_index_t layout = xkb_state_key_get_layout(m_keyboardState, key);
      if (layout != XKB_LAYOUT_INVALID && carries(key, layout)) keycodes.append(quint8(key));
    }
    // A group without the symbol (Cyrillic, Greek): the first group that has it, as desktops
    // keep their shortcuts on a Latin layout.
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts(m_keymap);
    for (xkb_layout_index_t layout = 0; layout < layouts && keycodes.isEmpty(); ++layout)
      for (xkb_keycode_t key = first; key <= last; ++key)
        if (layout < xkb_keymap_num_layouts_for_key(m_keymap, key) && carries(key, layout))
          keycodes.append(quint8(key));
    return keycodes;
  }
  // No XKB: the core mapping, every key that has the symbol.
  xcb_keycode_t* found = m_keySymbols ? xcb_key_symbols_get_keycode(m_keySymbols, symbol) : nullptr;
  for (const xcb_keycode_t* k = found; k && *k != XCB_NO_SYMBOL; ++k) keycodes.append(*k);
  std::free(found);
  return keycodes;
}

int X11GlobalHotkeys::grabKeys(quint32 identifier, const Hotkey& hotkey, QList<Grab>* made) {
  const QList<quint8> keycodes = keycodesOf(hotkey.symbol);
  if (keycodes.isEmpty()) return unknownKey;
  const quint16 modifiers = X11KeyTable::modifiers(hotkey.mask, m_altMask, m_superMask);
  // The server lets a client grab its own combination again (the new grab replaces the old),
  // so a second hotkey of this program on the same keys is refused here.
  for (auto it = m_hotkeys.constBegin(); it != m_hotkeys.constEnd(); ++it) {
    if (it.key() == identifier) continue;
    for (const Grab& g : it->grabs)
      if (g.modifiers == modifiers && keycodes.contains(g.keycode)) return conflict;
  }
  int status = ok;
  for (const quint8 key : keycodes) {
    if (status != ok) break;
    // The lock variants of one key go out together and are checked after: one round trip to
    // the server, not one each.
    QList<std::pair<quint16, xcb_void_cookie_t>> sent;
    for (const quint16 variant : lockVariants()) {
      const quint16 mods = modifiers | variant;
      sent.append({mods, xcb_grab_key_checked(m_connection, 1, m_root, mods, key,
                                              XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)});
    }
    for (const auto& [mods, cookie] : sent) {
      xcb_generic_error_t* error = xcb_request_check(m_connection, cookie);
      if (error) {
        if (status == ok) status = error->error_code == XCB_ACCESS ? conflict : failed;
        std::free(error);
        continue;
      }
      made->append({key, mods});
    }
  }
  if (status != ok) {
    ungrab(*made);
    made->clear();
  }
  return status;
}

int X11GlobalHotkeys::grab(quint32 identifier, int keyCode, qint64 modifierMask) {
  if (!isValidCombination(keyCode, modifierMask)) return invalidCombination;
  if (!connectToServer()) return unavailable;
  if (m_hotkeys.contains(identifier)) return identifierInUse;
  Hotkey hotkey;
  hotkey.symbol = X11KeyTable::keysym(keyCode);
  hotkey.mask = modifierMask;
  if (!hotkey.symbol) return unknownKey;
  const int status = grabKeys(identifier, hotkey, &hotkey.grabs);
  if (status != ok) return status;
  m_hotkeys.insert(identifier, hotkey);
  return ok;
}

void X11GlobalHotkeys::ungrab(const QList<Grab>& grabs) {
  if (!m_connection) return;
  for (const Grab& g : grabs) {
    xcb_ungrab_key(m_connection, g.keycode, m_root, g.modifiers);
    m_keysDown.remove(g.keycode);
    m_armed.remove(g.keycode);
  }
  xcb_flush(m_connection);
}

void X11GlobalHotkeys::followKeyboard() {
  if (!m_connection || m_hotkeys.isEmpty()) return;
  // All let go first: a key one hotkey leaves may be the one another takes.
  for (const Hotkey& hotkey : std::as_const(m_hotkeys)) ungrab(hotkey.grabs);
  QList<quint32> identifiers = m_hotkeys.keys();
  std::sort(identifiers.begin(), identifiers.end());
  for (const quint32 identifier : identifiers) {
    Hotkey& hotkey = m_hotkeys[identifier];
    hotkey.grabs.clear();
    // A combination the new keyboard lacks, or another client holds, stays registered without
    // keys until the keyboard changes again.
    QList<Grab> made;
    if (grabKeys(identifier, hotkey, &made) == ok) hotkey.grabs = made;
  }
}

int X11GlobalHotkeys::release(quint32 identifier) {
  const auto it = m_hotkeys.constFind(identifier);
  if (it == m_hotkeys.constEnd()) return notGrabbed;
  const QList<Grab> grabs = it->grabs;
  m_hotkeys.erase(it);
  if (!m_connection) return unavailable;
  for (const Grab& g : grabs) {
    m_keysDown.remove(g.keycode);
    xcb_generic_error_t* error = xcb_request_check(
        m_connection, xcb_ungrab_key_checked(m_connection, g.keycode, m_root, g.modifiers));
    if (error) {
      std::free(error);
      return failed;
    }
  }
  return ok;
}

void X11GlobalHotkeys::readEvents() {
  QList<quint32> fired;
  while (m_connection) {
    xcb_generic_event_t* event = xcb_poll_for_event(m_connection);
    if (!event) break;
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_KEY_PRESS) {
      const auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
      // Only the four modifiers count; the lock keys and mouse buttons in the state do not.
      const quint16 relevant = 0x01 | 0x04 | m_altMask | m_superMask;
      const quint16 state = key->state & relevant;
      // A press while the key is down, or at the very moment of its release, is the keyboard's
      // auto-repeat.
      const bool repeat = m_keysDown.contains(key->detail) ||
                          (key->time != 0 && m_releaseTimes.value(key->detail, 0) == key->time);
      m_keysDown.insert(key->detail);
      if (!repeat) {
        for (auto it = m_hotkeys.constBegin(); it != m_hotkeys.constEnd(); ++it) {
          const bool matches = std::any_of(it->grabs.cbegin(), it->grabs.cend(), [&](const Grab& g) {
            return g.keycode == key->detail && (g.modifiers & relevant) == state;
          });
          if (matches) {
            m_armed.insert(key->detail, it.key());
            break;
          }
        }
      }
    } else if (type == XCB_KEY_RELEASE) {
      // The press counts when its key is let go: until then the keyboard is this connection's
      // (the grab), so a paste the action types would come back here.
      const auto* key = reinterpret_cast<xcb_key_release_event_t*>(event);
      m_keysDown.remove(key->detail);
      m_releaseTimes.insert(key->detail, key->time);
      const auto armed = m_armed.constFind(key->detail);
      if (armed != m_armed.constEnd()) {
        if (m_hotkeys.contains(*armed)) fired.append(*armed);
        m_armed.erase(armed);
      }
    } else if (m_keyboardState && m_xkbEventBase && type == m_xkbEventBase) {
      handleKeyboardEvent(event);
    } else if (type == XCB_MAPPING_NOTIFY && m_keySymbols) {
      const auto* mapping = reinterpret_cast<xcb_mapping_notify_event_t*>(event);
      xcb_refresh_keyboard_mapping(m_keySymbols, const_cast<xcb_mapping_notify_event_t*>(mapping));
      if (mapping->request == XCB_MAPPING_KEYBOARD || mapping->request == XCB_MAPPING_MODIFIER) {
        if (m_keyboardState) loadKeymap();
        readModifierMasks();
        followKeyboard();
      }
    }
    std::free(event);
  }
  if (m_connection && xcb_connection_has_error(m_connection)) disconnectFromServer();
  for (const quint32 identifier : fired) emit pressed(identifier);
}

GlobalHotkeys::Binding X11GlobalHotkeys::binding() const {
  return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? Binding::x11Grabs
                                                        : Binding::x11GrabsInWaylandSession;
}
