// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

#include "Platform/WindowSystem.h"

// A window system in memory for tests: windows with their properties, a stacking list and a
// set of running processes.
class MemoryWindowSystem : public WindowSystem {
 public:
  struct Window {
    std::optional<qint64> pid;
    std::optional<QPair<QString, QString>> windowClass;
    QList<WindowType> types;
    WindowState state;
    std::optional<QRect> frame;  // none: not shown
  };

  // Adds (or replaces) a window on top of the stack; its process counts as running.
  void addWindow(WindowId id, const Window& window);
  void removeWindow(WindowId id);
  // Sets the active window; the watchers hear of a change.
  void setActiveWindow(std::optional<WindowId> id);
  void setProcessAlive(qint64 pid, bool alive);
  void setOwnPid(qint64 pid) { m_ownPid = pid; }
  // As in a Wayland session: no active window may be one this window system cannot see.
  void setActiveWindowMayBeUnseen(bool unseen) { m_unseen = unseen; }
  bool activeWindowMayBeUnseen() override { return m_unseen; }

  std::optional<WindowId> activeWindow() override { return m_active; }
  std::optional<qint64> windowPid(WindowId window) override;
  std::optional<QPair<QString, QString>> windowClass(WindowId window) override;
  QList<WindowType> windowTypes(WindowId window) override;
  WindowState windowState(WindowId window) override;
  std::optional<QRect> windowFrame(WindowId window) override;
  QList<WindowId> clientListStacking() override { return m_stacking; }
  bool isProcessAlive(qint64 pid) override { return m_alive.contains(pid); }
  qint64 ownPid() override { return m_ownPid; }
  // Records the request; the window becomes active at once, after `activationDelayMs` on the
  // shared Clock, or never while `refuseActivation` is set.
  bool activateWindow(WindowId window) override;
  bool watchActiveWindow(QObject* context, std::function<void()> changed) override;

  // Records the request and the window's level.
  bool setWindowLevel(WindowId window, WindowLevel level, bool allDesktops) override;
  struct LevelRequest {
    WindowId window = 0;
    WindowLevel level = WindowLevel::normal;
    bool allDesktops = false;
  };
  QList<LevelRequest> levelRequests;

  int activationDelayMs = 0;
  bool refuseActivation = false;
  QList<WindowId> activationRequests;
  // Called with the window of each activation request.
  std::function<void(WindowId)> onActivationRequest;

 private:
  QHash<WindowId, Window> m_windows;
  QList<WindowId> m_stacking;
  QSet<qint64> m_alive;
  std::optional<WindowId> m_active;
  QList<QPair<QPointer<QObject>, std::function<void()>>> m_watchers;
  qint64 m_ownPid = 1;
  bool m_unseen = false;
  // Ties delayed activations to this object's life.
  QObject m_context;
};
