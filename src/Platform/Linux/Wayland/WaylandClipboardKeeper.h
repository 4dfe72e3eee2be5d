// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <functional>
#include <memory>

class WaylandSession;

// Keeps the clipboard of a Wayland session whose compositor offers a clipboard-manager protocol
// from staying empty: when the program that owned it ends (its source goes with it) and nobody
// takes it within a moment, `ownerGone` runs to offer the clipboard again. A program that clears
// the clipboard looks the same here; the caller asks what its last offer held (nothing after an
// empty or concealed one). A Wayland program hands nothing over at exit, so this is all a
// manager can do here. Main thread.
class WaylandClipboardKeeper {
 public:
  // How long the clipboard stays without an owner before ownerGone runs (as on X11).
  static constexpr int kOwnerGoneDelayMs = 200;

  WaylandClipboardKeeper(std::shared_ptr<WaylandSession> session, std::function<void()> ownerGone);
  ~WaylandClipboardKeeper();
  WaylandClipboardKeeper(const WaylandClipboardKeeper&) = delete;
  WaylandClipboardKeeper& operator=(const WaylandClipboardKeeper&) = delete;

  // Returns whether the clipboard is kept after.
  bool setActive(bool active);

 private:
  std::shared_ptr<WaylandSession> m_session;
  std::function<void()> m_ownerGone;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  QTimer m_ownerGoneTimer;
  bool m_active = false;
};
