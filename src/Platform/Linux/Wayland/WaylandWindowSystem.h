// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "Platform/Linux/Wayland/WaylandSession.h"
#include "Platform/Linux/X11/X11WindowSystem.h"

class KWinFrontWindow;

// The window system of a Wayland session: the program's windows, and every X11 program's, on
// Xwayland as in an X11 session; the window in front also when it is a Wayland program's, as the
// compositor tells it: on KDE a KWin script reports each activation over the session bus, on
// wlroots desktops the foreign-toplevel list says which toplevel is activated; elsewhere (GNOME)
// no public interface tells, and a Wayland window in front is unknown.
//
// Xwayland sets _NET_ACTIVE_WINDOW while one of its windows is in front and clears it otherwise:
// an X11 window in front is the X11 answer; a Wayland one gets an id of its own, with the bit
// kWaylandWindowBit set (X11 window ids never have it), whose class is its app id (KWin: its
// resource class) and whose process is known on KDE only. Such a window is activated through the
// compositor (a KWin script of one run; the foreign toplevel's activate request), cannot be
// placed from here, and gets synthesized keys only through the compositor. Main thread.
class WaylandWindowSystem : public X11WindowSystem {
 public:
  static constexpr WindowId kWaylandWindowBit = 0x80000000u;

  enum class FrontSource { kwinScript, foreignToplevel, none };

  // `session` may be null (the compositor's Wayland display could not be reached).
  explicit WaylandWindowSystem(std::shared_ptr<WaylandSession> session);
  ~WaylandWindowSystem() override;

  // Whether the window in front is an X11 window (not a Wayland program's, and not unknown).
  bool frontIsX11Window();
  // Whether the window in front is known to be a Wayland program's.
  bool frontIsWaylandWindow();

  std::optional<WindowId> activeWindow() override;
  bool activeWindowMayBeUnseen() override { return true; }
  bool isOutsideStacking(WindowId window) override { return isWaylandWindow(window); }
  bool isWindowOpen(WindowId window) override { return waylandWindow(window).has_value(); }
  std::optional<qint64> windowPid(WindowId window) override;
  std::optional<QPair<QString, QString>> windowClass(WindowId window) override;
  QList<WindowType> windowTypes(WindowId window) override;
  WindowState windowState(WindowId window) override;
  std::optional<QRect> windowFrame(WindowId window) override;
  bool activateWindow(WindowId window) override;
  bool setWindowLevel(WindowId window, WindowLevel level, bool allDesktops) override;
  bool watchActiveWindow(QObject* context, std::function<void()> changed) override;

  static bool isWaylandWindow(WindowId window) { return (window & kWaylandWindowBit) != 0; }

 private:
  struct Front {
    quint32 id = 0;
    QString appClass;
    std::optional<qint64> pid;
  };
  std::optional<Front> waylandFront() const;
  std::optional<Front> waylandWindow(WindowId window) const;

  std::shared_ptr<WaylandSession> m_session;
  std::unique_ptr<KWinFrontWindow> m_kwin;
  FrontSource m_source = FrontSource::none;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  QList<QPair<QPointer<QObject>, std::function<void()>>> m_watchers;
  void notifyWatchers();
};
