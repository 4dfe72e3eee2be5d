#include "Platform/Linux/X11GlobalHotkeys.h"

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <QSocketNotifier>
#include <cstdlib>
#include <utility>

#include "Platform/Linux/X11KeyTable.h"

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
  // Closing the connection releases its grabs.
  if (m_connection) xcb_disconnect(m_connection);
  m_connection = nullptr;
  m_grabs.clear();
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

int X11GlobalHotkeys::grab(quint32 identifier, int keyCode, qint64 modifierMask) {
  if (!isValidCombination(keyCode, modifierMask)) return invalidCombination;
  if (!connectToServer()) return unavailable;
  if (m_grabs.contains(identifier)) return identifierInUse;
  const quint32 symbol = X11KeyTable::keysym(keyCode);
  if (!symbol) return unknownKey;
  xcb_keycode_t* keycodes = xcb_key_symbols_get_keycode(m_keySymbols, symbol);
  if (!keycodes || *keycodes == XCB_NO_SYMBOL) {
    std::free(keycodes);
    return unknownKey;
  }
  const quint16 modifiers = X11KeyTable::modifiers(modifierMask, m_altMask, m_superMask);
  // The server lets a client grab its own combination again (the new grab replaces the old),
  // so a second hotkey of this program on the same keys is refused here.
  for (const QList<Grab>& grabs : std::as_const(m_grabs)) {
    for (const Grab& g : grabs) {
      for (const xcb_keycode_t* k = keycodes; *k != XCB_NO_SYMBOL; ++k) {
        if (g.keycode == *k && g.modifiers == modifiers) {
          std::free(keycodes);
          return conflict;
        }
      }
    }
  }
  QList<Grab> made;
  int status = ok;
  for (const xcb_keycode_t* k = keycodes; *k != XCB_NO_SYMBOL && status == ok; ++k) {
    // The lock variants of one key go out together and are checked after: one round trip to
    // the server, not one each.
    QList<std::pair<quint16, xcb_void_cookie_t>> sent;
    for (const quint16 variant : lockVariants()) {
      const quint16 mods = modifiers | variant;
      sent.append({mods, xcb_grab_key_checked(m_connection, 1, m_root, mods, *k,
                                              XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)});
    }
    for (const auto& [mods, cookie] : sent) {
      xcb_generic_error_t* error = xcb_request_check(m_connection, cookie);
      if (error) {
        if (status == ok) status = error->error_code == XCB_ACCESS ? conflict : failed;
        std::free(error);
        continue;
      }
      made.append({*k, mods});
    }
  }
  std::free(keycodes);
  if (status != ok) {
    ungrab(made);
    return status;
  }
  m_grabs.insert(identifier, made);
  return ok;
}

void X11GlobalHotkeys::ungrab(const QList<Grab>& grabs) {
  if (!m_connection) return;
  for (const Grab& g : grabs) xcb_ungrab_key(m_connection, g.keycode, m_root, g.modifiers);
  xcb_flush(m_connection);
}

int X11GlobalHotkeys::release(quint32 identifier) {
  const auto it = m_grabs.constFind(identifier);
  if (it == m_grabs.constEnd()) return notGrabbed;
  const QList<Grab> grabs = *it;
  m_grabs.erase(it);
  if (!m_connection) return unavailable;
  for (const Grab& g : grabs) {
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
      for (auto it = m_grabs.constBegin(); it != m_grabs.constEnd(); ++it) {
        for (const Grab& g : *it) {
          if (g.keycode == key->detail && (g.modifiers & relevant) == state) {
            fired.append(it.key());
            break;
          }
        }
      }
    } else if (type == XCB_MAPPING_NOTIFY && m_keySymbols) {
      xcb_refresh_keyboard_mapping(m_keySymbols,
                                   reinterpret_cast<xcb_mapping_notify_event_t*>(event));
    }
    std::free(event);
  }
  if (m_connection && xcb_connection_has_error(m_connection)) disconnectFromServer();
  for (const quint32 identifier : fired) emit pressed(identifier);
}
