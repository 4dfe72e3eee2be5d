// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSet>
#include <memory>
#include <thread>

#include "Platform/PasteKeyMonitor.h"

class QSocketNotifier;
struct xcb_connection_t;
struct _XCBKeySymbols;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

// The paste-key watcher on X11: raw key events of the X Input extension (version 2), selected
// on the root window of a connection of its own, so every key press reaches it whichever window
// has the focus and nothing is grabbed. Raw events carry no modifier state, so it follows the
// Control keys itself. A key is read in the keyboard group (layout) in use at the time, which
// XKB state events keep it up to date with, so Ctrl+V is seen whichever layout comes first.
// Presses while one of this program's windows is active do not count.
class X11PasteKeyMonitor : public PasteKeyMonitor {
  Q_OBJECT
 public:
  // `displayName` null: the DISPLAY of the environment.
  explicit X11PasteKeyMonitor(const char* displayName = nullptr, QObject* parent = nullptr);
  ~X11PasteKeyMonitor() override;

  // Starts making the connection and reading the keyboard on a thread of its own, for install()
  // to take (an X server's round trips that the launch need not wait for).
  void begin();
  bool install() override;
  void remove() override;
  bool isInstalled() const override { return m_notifier != nullptr; }

 private:
  void readEvents();
  void handleRawKey(bool press, quint32 keycode);
  // The key's symbol without modifiers, as the text it types (empty when it types none).
  QString charactersIgnoringModifiers(quint32 keycode) const;
  bool isControlKey(quint32 keycode) const;
  // The symbol of the key's first level in the current group.
  quint32 keysym(quint32 keycode) const;
  // Sets up XKB on the connection and reads the keymap and the state; false when the server
  // has no XKB (the core mapping's first column is read then).
  // The connection and the keyboard, no events selected yet; false (nothing kept) when the
  // server has no X Input 2. Any thread, while nothing else uses the watcher.
  bool connectAndReadKeyboard();
  bool setUpKeyboard();
  void selectKeyboardEvents();
  bool loadKeymap();
  void releaseKeyboard();
  void handleKeyboardEvent(const void* event);

  QByteArray m_displayName;
  bool m_useEnvironmentDisplay = true;
  xcb_connection_t* m_connection = nullptr;
  _XCBKeySymbols* m_keySymbols = nullptr;
  xkb_context* m_xkbContext = nullptr;
  xkb_keymap* m_keymap = nullptr;
  xkb_state* m_keyboardState = nullptr;
  qint32 m_keyboardDevice = -1;
  quint8 m_xkbEventBase = 0;
  std::unique_ptr<QSocketNotifier> m_notifier;
  quint8 m_xinputOpcode = 0;
  QSet<quint32> m_controlKeysDown;
  // begin()'s thread, and what it found (read once it is joined).
  std::thread m_preparing;
  bool m_prepared = false;
};
