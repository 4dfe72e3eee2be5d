// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <optional>

#include "Capture/RunningApplication.h"

class AppTrackingService;
class WindowSystem;

// Follows the application the user works in, so that a paste can go back into it: the last
// application other than this program and the system's own agents that became active. Seeded
// from the active window at launch, then moved on at every change of the active window, each
// change mirrored into the capture side's tracker. Main thread.
class FrontmostAppTracking : public QObject {
  Q_OBJECT
 public:
  // Neither is owned.
  FrontmostAppTracking(WindowSystem& windows, AppTrackingService& tracker,
                       QObject* parent = nullptr);

  // Seeds the application and starts following the active window. False when changes of the
  // active window cannot be followed (the seed is taken all the same).
  bool setupAppTracking();
  void initializePreviouslyActiveApp();
  // The active window changed.
  void handleAppActivation();
  // The remembered application while it can still be used; a stale one is replaced by the
  // application of the active window (unless that is this program).
  std::optional<RunningApplication> resolvePreviouslyActiveApp();
  // Before Quick Paste opens: a panel or tray application whose window is in front never becomes
  // the active window, so it is taken from the window list and remembered as the one to paste
  // into.
  void captureActiveWindowOwner();

  const std::optional<RunningApplication>& previouslyActiveApp() const {
    return m_previouslyActiveApp;
  }
  // Whether the last window in front other than ours was one the window system cannot see (a
  // Wayland program's on GNOME): there is no application to go back to, yet the window gets
  // the keyboard back once ours has gone.
  bool unseenWindowWasInFront() const { return m_unseenInFront; }

 private:
  bool isThisProgram(const RunningApplication& app) const;
  void adopt(const RunningApplication& app);

  WindowSystem& m_windows;
  AppTrackingService& m_tracker;
  std::optional<RunningApplication> m_previouslyActiveApp;
  bool m_unseenInFront = false;
};
