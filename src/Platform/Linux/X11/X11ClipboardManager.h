// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

// The desktop's clipboard manager on X11, after the freedesktop clipboard-manager convention:
// owns the CLIPBOARD_MANAGER selection (announced with a MANAGER message on the root window), so
// that a program quitting while it owns the clipboard asks us to keep its contents (the
// SAVE_TARGETS target, which Qt and GTK programs ask for at exit), and tells when the clipboard
// is left without an owner (its program ended or closed its window without handing over).
// Another manager that runs already is left alone until it quits (its selection given up or its
// program ended): then we take its place, as at start. On an X connection of its own, served
// from the event loop. Main thread.
class X11ClipboardManager {
 public:
  struct Services {
    // A program about to quit hands the clipboard over. Take its contents over and call `done`
    // with whether the clipboard now is ours with them; the program waits for that answer.
    std::function<void(std::function<void(bool kept)> done)> keepContents;
    // The clipboard has had no owner for a moment: its program ended without handing over.
    std::function<void()> ownerGone;
  };

  // How long the clipboard stays without an owner before ownerGone runs: a program that ends
  // its window and takes the clipboard again at once is left to do so.
  static constexpr int kOwnerGoneDelayMs = 200;

  explicit X11ClipboardManager(Services services);
  ~X11ClipboardManager();
  X11ClipboardManager(const X11ClipboardManager&) = delete;
  X11ClipboardManager& operator=(const X11ClipboardManager&) = delete;

  // Takes or gives up the manager's selection; returns whether we are the manager after. Taking
  // fails without an X display or while another clipboard manager runs.
  bool setActive(bool active);

 private:
  struct Connection;
  std::shared_ptr<Connection> m_connection;
};
