// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "Platform/WindowSystem.h"

// The window system of an X11 session, read through EWMH properties on a connection of our own.
class X11WindowSystem : public WindowSystem {
 public:
  X11WindowSystem();
  ~X11WindowSystem() override;

  // False without an X display.
  bool isValid() const;

  std::optional<WindowId> activeWindow() override;
  std::optional<qint64> windowPid(WindowId window) override;
  std::optional<QPair<QString, QString>> windowClass(WindowId window) override;
  QList<WindowType> windowTypes(WindowId window) override;
  WindowState windowState(WindowId window) override;
  std::optional<QRect> windowFrame(WindowId window) override;
  QList<WindowId> clientListStacking() override;
  bool isProcessAlive(qint64 pid) override;
  qint64 ownPid() override;
  bool activateWindow(WindowId window) override;
  bool setWindowLevel(WindowId window, WindowLevel level, bool allDesktops) override;
  // Read again at most once a second: the screens are asked for on every placement.
  QList<PanelStrut> panelStruts() override;
  QList<QRect> panelsWithoutStruts() override;
  QSize rootSize() override;
  // Property changes of the root window, read on a connection of their own.
  bool watchActiveWindow(QObject* context, std::function<void()> changed) override;

 private:
  // Reads the struts and the panels without struts again, at most once a second.
  void refreshPanels();

  struct Connection;
  struct Watch;
  std::unique_ptr<Connection> d;
  std::unique_ptr<Watch> m_watch;
};
