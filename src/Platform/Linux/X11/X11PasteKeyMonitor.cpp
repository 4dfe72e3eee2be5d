// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/X11/X11PasteKeyMonitor.h"

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xinput.h>
// xkb.h names a member "explicit", a keyword of C++.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <QGuiApplication>
#include <QSocketNotifier>
#include <cstdlib>

#include "Platform/Linux/X11/X11RawInput.h"

X11PasteKeyMonitor::X11PasteKeyMonitor(const char* displayName, QObject* parent)
    : PasteKeyMonitor(parent) {
  if (displayName) {
    m_displayName = displayName;
    m_useEnvironmentDisplay = false;
  }
}

X11PasteKeyMonitor::~X11PasteKeyMonitor() { remove(); }

void X11PasteKeyMonitor::begin() {
  if (m_notifier || m_preparing.joinable()) return;
  m_preparing = std::thread([this] { m_prepared = connectAndReadKeyboard(); });
}

bool X11PasteKeyMonitor::connectAndReadKeyboard() {
  // No events are selected yet: a watcher set up ahead but never installed (capture off) is
  // sent none that would pile up unread.
  const X11RawInputConnection raw =
      connectForRawInput(m_useEnvironmentDisplay ? nullptr : m_displayName.constData(), 0);
  if (!raw.connection) return false;
  m_connection = raw.connection;
  m_xinputOpcode = raw.xinputOpcode;
  m_keySymbols = xcb_key_symbols_alloc(m_connection);
  setUpKeyboard();
  return true;
}

bool X11PasteKeyMonitor::install() {
  if (m_notifier) return true;
  bool ready = false;
  if (m_preparing.joinable()) {
    m_preparing.join();
    ready = m_prepared;
  } else {
    ready = connectAndReadKeyboard();
  }
  if (!ready) return false;
  if (!selectRawInput(m_connection, XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS |
                                        XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE)) {
    remove();
    return false;
  }
  if (m_keyboardState) selectKeyboardEvents();
  m_controlKeysDown.clear();
  m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection),
                                                 QSocketNotifier::Read);
  connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { readEvents(); });
  xcb_flush(m_connection);
  return true;
}

bool X11PasteKeyMonitor::setUpKeyboard() {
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
  return true;
}

void X11PasteKeyMonitor::selectKeyboardEvents() {
  // Group switches arrive as state events; a new keymap (setxkbmap, another keyboard) as the
  // other two.
  const uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY |
                          XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
  const uint16_t mapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
                            XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS |
                            XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS |
                            XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
  xcb_xkb_select_events(m_connection, uint16_t(m_keyboardDevice), events, 0, events, mapParts,
                        mapParts, nullptr);
}

bool X11PasteKeyMonitor::loadKeymap() {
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
  return true;
}

void X11PasteKeyMonitor::releaseKeyboard() {
  if (m_keyboardState) xkb_state_unref(m_keyboardState);
  if (m_keymap) xkb_keymap_unref(m_keymap);
  if (m_xkbContext) xkb_context_unref(m_xkbContext);
  m_keyboardState = nullptr;
  m_keymap = nullptr;
  m_xkbContext = nullptr;
  m_keyboardDevice = -1;
  m_xkbEventBase = 0;
}

void X11PasteKeyMonitor::handleKeyboardEvent(const void* event) {
  // Every XKB event starts with the same header; its second byte says which one it is.
  const auto* any = static_cast<const xcb_xkb_state_notify_event_t*>(event);
  if (any->deviceID != m_keyboardDevice) return;
  switch (any->xkbType) {
    case XCB_XKB_STATE_NOTIFY:
      xkb_state_update_mask(m_keyboardState, any->baseMods, any->latchedMods, any->lockedMods,
                            xkb_layout_index_t(any->baseGroup),
                            xkb_layout_index_t(any->latchedGroup),
                            xkb_layout_index_t(any->lockedGroup));
      break;
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY:
      // On failure the previous keymap stays.
      loadKeymap();
      break;
    default:
      break;
  }
}

void X11PasteKeyMonitor::remove() {
  if (m_preparing.joinable()) m_preparing.join();
  m_prepared = false;
  m_notifier.reset();
  if (m_keySymbols) xcb_key_symbols_free(m_keySymbols);
  m_keySymbols = nullptr;
  releaseKeyboard();
  if (m_connection) xcb_disconnect(m_connection);
  m_connection = nullptr;
  m_controlKeysDown.clear();
}

void X11PasteKeyMonitor::readEvents() {
  // Events are handled one at a time; removing the watcher from a handler ends the loop.
  while (m_connection) {
    xcb_generic_event_t* event = xcb_poll_for_event(m_connection);
    if (!event) break;
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_GE_GENERIC) {
      auto* generic = reinterpret_cast<xcb_ge_generic_event_t*>(event);
      if (generic->extension == m_xinputOpcode &&
          (generic->event_type == XCB_INPUT_RAW_KEY_PRESS ||
           generic->event_type == XCB_INPUT_RAW_KEY_RELEASE)) {
        auto* raw = reinterpret_cast<xcb_input_raw_key_press_event_t*>(event);
        handleRawKey(generic->event_type == XCB_INPUT_RAW_KEY_PRESS, raw->detail);
      }
    } else if (m_keyboardState && type == m_xkbEventBase) {
      handleKeyboardEvent(event);
    } else if (type == XCB_MAPPING_NOTIFY && m_keySymbols) {
      xcb_refresh_keyboard_mapping(m_keySymbols,
                                   reinterpret_cast<xcb_mapping_notify_event_t*>(event));
    }
    std::free(event);
  }
  if (m_connection && xcb_connection_has_error(m_connection)) remove();
}

quint32 X11PasteKeyMonitor::keysym(quint32 keycode) const {
  if (m_keyboardState) {
    // The key's layout in the current group (a key with fewer groups wraps or clamps as XKB
    // says), and that layout's first level.
    const xkb_layout_index_t layout = xkb_state_key_get_layout(m_keyboardState, keycode);
    if (layout == XKB_LAYOUT_INVALID) return XKB_KEY_NoSymbol;
    const xkb_keysym_t* symbols = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(m_keymap, keycode, layout, 0, &symbols);
    return count > 0 ? symbols[0] : XKB_KEY_NoSymbol;
  }
  if (!m_keySymbols) return XKB_KEY_NoSymbol;
  return xcb_key_symbols_get_keysym(m_keySymbols, xcb_keycode_t(keycode), 0);
}

bool X11PasteKeyMonitor::isControlKey(quint32 keycode) const {
  const quint32 symbol = keysym(keycode);
  return symbol == XK_Control_L || symbol == XK_Control_R;
}

QString X11PasteKeyMonitor::charactersIgnoringModifiers(quint32 keycode) const {
  const quint32 symbol = keysym(keycode);
  // Latin-1 symbols are their own code points; Unicode symbols carry theirs with 0x01000000.
  if ((symbol >= 0x20 && symbol <= 0x7e) || (symbol >= 0xa0 && symbol <= 0xff))
    return QString(QChar(char16_t(symbol)));
  if (symbol >= 0x01000100 && symbol <= 0x0110ffff) {
    const char32_t codePoint = symbol - 0x01000000;
    return QString::fromUcs4(&codePoint, 1);
  }
  return QString();
}

void X11PasteKeyMonitor::handleRawKey(bool press, quint32 keycode) {
  if (isControlKey(keycode)) {
    if (press)
      m_controlKeysDown.insert(keycode);
    else
      m_controlKeysDown.remove(keycode);
    return;
  }
  if (!press) return;
  // Keys typed into this program's own windows are not watched. The application state alone
  // can stay "active" after our focused window was closed or hidden; a key then goes to another
  // program's window.
  if (QGuiApplication::applicationState() == Qt::ApplicationActive &&
      QGuiApplication::focusWindow())
    return;
  if (isPasteKey(!m_controlKeysDown.isEmpty(), charactersIgnoringModifiers(keycode)))
    emit pasteKeyPressed();
}
