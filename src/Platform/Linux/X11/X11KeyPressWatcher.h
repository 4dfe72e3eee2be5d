// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "Platform/KeyPressWatcher.h"

class QSocketNotifier;
struct xcb_connection_t;
struct _XCBKeySymbols;

// Key presses on X11: raw key events of the X Input extension (version 2), selected on the root
// window of a connection of its own, so every key press reaches it whichever window has the
// focus and nothing is grabbed.
class X11KeyPressWatcher : public KeyPressWatcher {
  Q_OBJECT
 public:
  // `displayName` null: the DISPLAY of the environment.
  explicit X11KeyPressWatcher(const char* displayName = nullptr, QObject* parent = nullptr);
  ~X11KeyPressWatcher() override;

  bool start() override;
  void stop() override;
  bool isWatching() const override { return m_connection != nullptr; }

 private:
  void readEvents();

  QByteArray m_displayName;
  bool m_useEnvironmentDisplay = true;
  xcb_connection_t* m_connection = nullptr;
  quint8 m_xinputOpcode = 0;
  _XCBKeySymbols* m_keySymbols = nullptr;
  std::unique_ptr<QSocketNotifier> m_notifier;
};
