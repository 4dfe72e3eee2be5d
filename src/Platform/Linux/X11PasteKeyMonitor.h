#pragma once

#include <QSet>
#include <memory>

#include "Platform/PasteKeyMonitor.h"

class QSocketNotifier;
struct xcb_connection_t;
struct _XCBKeySymbols;

// The paste-key watcher on X11: raw key events of the X Input extension (version 2), selected
// on the root window of a connection of its own, so every key press reaches it whichever window
// has the focus and nothing is grabbed. Raw events carry no modifier state, so it follows the
// Control keys itself. Presses while one of this program's windows is active do not count.
class X11PasteKeyMonitor : public PasteKeyMonitor {
  Q_OBJECT
 public:
  // `displayName` null: the DISPLAY of the environment.
  explicit X11PasteKeyMonitor(const char* displayName = nullptr, QObject* parent = nullptr);
  ~X11PasteKeyMonitor() override;

  bool install() override;
  void remove() override;
  bool isInstalled() const override { return m_connection != nullptr; }

 private:
  void readEvents();
  void handleRawKey(bool press, quint32 keycode);
  // The key's symbol without modifiers, as the text it types (empty when it types none).
  QString charactersIgnoringModifiers(quint32 keycode) const;
  bool isControlKey(quint32 keycode) const;

  QByteArray m_displayName;
  bool m_useEnvironmentDisplay = true;
  xcb_connection_t* m_connection = nullptr;
  _XCBKeySymbols* m_keySymbols = nullptr;
  std::unique_ptr<QSocketNotifier> m_notifier;
  quint8 m_xinputOpcode = 0;
  QSet<quint32> m_controlKeysDown;
};
