#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <memory>

#include "Platform/GlobalHotkeys.h"

class QSocketNotifier;
struct xcb_connection_t;
struct _XCBKeySymbols;

// Global hotkeys on X11: passive key grabs on the root window, on a connection of their own.
// Each combination is grabbed once for every state of Caps Lock and Num Lock, so a hotkey
// fires whichever of them is on; a grab that another client holds already is found with a
// checked request and reported as a conflict, leaving nothing of the combination grabbed.
class X11GlobalHotkeys : public GlobalHotkeys {
  Q_OBJECT
 public:
  // `displayName` null: the DISPLAY of the environment.
  explicit X11GlobalHotkeys(const char* displayName = nullptr, QObject* parent = nullptr);
  ~X11GlobalHotkeys() override;

  bool isAvailable() override;
  int grab(quint32 identifier, int keyCode, qint64 modifierMask) override;
  int release(quint32 identifier) override;

 private:
  struct Grab {
    quint8 keycode;
    quint16 modifiers;
  };

  bool connectToServer();
  void disconnectFromServer();
  void readModifierMasks();
  quint16 maskOfKeysym(quint32 symbol) const;
  // The lock states a grab is repeated for: none, Caps Lock, Num Lock and both.
  QList<quint16> lockVariants() const;
  void ungrab(const QList<Grab>& grabs);
  void readEvents();

  QByteArray m_displayName;
  bool m_useEnvironmentDisplay = true;
  xcb_connection_t* m_connection = nullptr;
  _XCBKeySymbols* m_keySymbols = nullptr;
  quint32 m_root = 0;
  quint16 m_numLockMask = 0;
  quint16 m_altMask = 0x08;
  quint16 m_superMask = 0x40;
  std::unique_ptr<QSocketNotifier> m_notifier;
  QHash<quint32, QList<Grab>> m_grabs;
};
