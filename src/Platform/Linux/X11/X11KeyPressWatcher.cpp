// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/X11/X11KeyPressWatcher.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xinput.h>

#include <QList>
#include <QSocketNotifier>
#include <cstdlib>

#include "Platform/Linux/X11/X11RawInput.h"

X11KeyPressWatcher::X11KeyPressWatcher(const char* displayName, QObject* parent)
    : KeyPressWatcher(parent) {
  if (displayName) {
    m_displayName = displayName;
    m_useEnvironmentDisplay = false;
  }
}

X11KeyPressWatcher::~X11KeyPressWatcher() { stop(); }

bool X11KeyPressWatcher::start() {
  if (m_connection) return true;
  const X11RawInputConnection raw =
      connectForRawInput(m_useEnvironmentDisplay ? nullptr : m_displayName.constData(),
                         XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS);
  if (!raw.connection) return false;
  m_connection = raw.connection;
  m_xinputOpcode = raw.xinputOpcode;
  m_keySymbols = xcb_key_symbols_alloc(m_connection);
  m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection),
                                                 QSocketNotifier::Read);
  connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { readEvents(); });
  xcb_flush(m_connection);
  return true;
}

void X11KeyPressWatcher::stop() {
  // A receiver of keyPressed may stop the watcher while the notifier's signal is being
  // delivered: the notifier goes once the event loop is back.
  if (m_notifier) {
    m_notifier->setEnabled(false);
    m_notifier.release()->deleteLater();
  }
  if (m_keySymbols) xcb_key_symbols_free(m_keySymbols);
  m_keySymbols = nullptr;
  if (m_connection) xcb_disconnect(m_connection);
  m_connection = nullptr;
}

void X11KeyPressWatcher::readEvents() {
  constexpr xcb_keysym_t kEscape = 0xff1b;
  QList<bool> presses;  // one per key-down: whether it was Escape
  while (m_connection) {
    xcb_generic_event_t* event = xcb_poll_for_event(m_connection);
    if (!event) break;
    if ((event->response_type & 0x7f) == XCB_GE_GENERIC) {
      auto* generic = reinterpret_cast<xcb_ge_generic_event_t*>(event);
      if (generic->extension == m_xinputOpcode && generic->event_type == XCB_INPUT_RAW_KEY_PRESS) {
        const auto* press = reinterpret_cast<xcb_input_raw_key_press_event_t*>(event);
        const xcb_keycode_t code = xcb_keycode_t(press->detail);
        presses.append(m_keySymbols && xcb_key_symbols_get_keysym(m_keySymbols, code, 0) == kEscape);
      }
    }
    std::free(event);
  }
  const bool broken = m_connection && xcb_connection_has_error(m_connection);
  if (broken) stop();
  // A receiver may stop the watcher; the rest of the presses are then not reported.
  for (qsizetype i = 0; i < presses.size() && isWatching(); ++i) {
    emit keyPressed();
    if (presses[i] && isWatching()) emit escapePressed();
  }
}
