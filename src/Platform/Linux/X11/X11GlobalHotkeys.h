// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <memory>

#include "Platform/GlobalHotkeys.h"

class QSocketNotifier;
struct xcb_connection_t;
struct _XCBKeySymbols;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

// Global hotkeys on X11: passive key grabs on the root window, on a connection of their own.
// A combination is taken by the key's label, as the desktop's own shortcuts are: its key symbol
// is looked up in the keyboard group (layout) in use, or in the first group that has it, so
// Alt+Z is the key that types "z" on an AZERTY keyboard too. The grabs follow the keyboard: a
// new layout (setxkbmap, another keyboard), a changed modifier map or a switch of the group
// moves them to the keys that carry the symbols then.
//
// Each combination is grabbed once for every state of Caps Lock and Num Lock, so a hotkey
// fires whichever of them is on; a grab that another client holds already is found with a
// checked request and reported as a conflict, leaving nothing of the combination grabbed.
// A press fires when its key is let go, once however long it was held: the keyboard's
// auto-repeat presses are told apart from new presses (XKB's detectable auto-repeat, else the
// release and press of one moment). Until the key is let go the grab holds the keyboard, so
// keys an action types (a paste) would not reach the window in front.
class X11GlobalHotkeys : public GlobalHotkeys {
  Q_OBJECT
 public:
  // `displayName` null: the DISPLAY of the environment.
  explicit X11GlobalHotkeys(const char* displayName = nullptr, QObject* parent = nullptr);
  ~X11GlobalHotkeys() override;

  bool isAvailable() override;
  int grab(quint32 identifier, int keyCode, qint64 modifierMask) override;
  int release(quint32 identifier) override;
  // In a Wayland session (WAYLAND_DISPLAY set) the grabs are Xwayland's.
  Binding binding() const override;

 private:
  struct Grab {
    quint8 keycode;
    quint16 modifiers;
  };
  struct Hotkey {
    quint32 symbol = 0;
    qint64 mask = 0;
    QList<Grab> grabs;
  };

  bool connectToServer();
  void disconnectFromServer();
  // XKB on the connection: the keymap and state, detectable auto-repeat and the keyboard's
  // events. False (core mapping only) when the server has none.
  bool setUpKeyboard();
  bool loadKeymap();
  void releaseKeyboard();
  void handleKeyboardEvent(const void* event);
  void readModifierMasks();
  quint16 maskOfKeysym(quint32 symbol) const;
  // The lock states a grab is repeated for: none, Caps Lock, Num Lock and both.
  QList<quint16> lockVariants() const;
  // The keys that carry `symbol` (first or second level) in the group in use, else in the
  // first group that has it.
  QList<quint8> keycodesOf(quint32 symbol) const;
  // Grabs the combination's keys for `identifier`; a Status. Nothing stays grabbed on failure.
  int grabKeys(quint32 identifier, const Hotkey& hotkey, QList<Grab>* made);
  void ungrab(const QList<Grab>& grabs);
  // The keyboard changed: every hotkey is grabbed again on the keys that carry it now.
  void followKeyboard();
  void readEvents();

  QByteArray m_displayName;
  bool m_useEnvironmentDisplay = true;
  xcb_connection_t* m_connection = nullptr;
  _XCBKeySymbols* m_keySymbols = nullptr;
  xkb_context* m_xkbContext = nullptr;
  xkb_keymap* m_keymap = nullptr;
  xkb_state* m_keyboardState = nullptr;
  qint32 m_keyboardDevice = -1;
  quint8 m_xkbEventBase = 0;
  quint32 m_layout = 0;
  quint32 m_root = 0;
  quint16 m_numLockMask = 0;
  quint16 m_altMask = 0x08;
  quint16 m_superMask = 0x40;
  std::unique_ptr<QSocketNotifier> m_notifier;
  QHash<quint32, Hotkey> m_hotkeys;
  // Grabbed keys held down now, and the time each grabbed key was last released.
  QSet<quint8> m_keysDown;
  QHash<quint8, quint32> m_releaseTimes;
  // Grabbed keys whose press matched a hotkey, to fire when the key is let go.
  QHash<quint8, quint32> m_armed;
};
