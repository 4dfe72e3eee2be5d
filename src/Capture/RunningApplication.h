// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// An application with a window on the desktop, as the window system sees it: its process, its
// bundle identifier (desktop-entry id, else the WM_CLASS class), its name and its role.
struct RunningApplication {
  enum class ActivationPolicy {
    regular,     // normal windows (NORMAL or DIALOG, shown in the task bar)
    accessory,   // only utility, panel or skip-taskbar windows
    prohibited,  // no window at all
  };

  qint64 pid = 0;
  std::optional<QString> bundleIdentifier;
  std::optional<QString> localizedName;
  ActivationPolicy activationPolicy = ActivationPolicy::regular;
  bool isTerminated = false;
  // The window it was seen in, when the window system cannot find that window through the
  // process (a Wayland program's in a Wayland session, whose process may not be told); else 0.
  quint32 window = 0;

  bool operator==(const RunningApplication&) const = default;
};
