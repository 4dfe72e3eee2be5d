// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// Tells when the X server hangs up the application's display connection (the server ends at
// logout before the session asks the program to quit). Qt ends the process with exit() from
// inside its event loop once it sees the broken connection, past every quit handler; this
// watcher sees the hang-up first: it watches the connection's socket on the glib main loop at a
// higher priority than Qt's X event source, so `hungUp` runs, once, on the main thread, in a
// whole process and before Qt's own handling. Where Qt does not run the glib main loop (or
// there is no X connection) nothing is watched.
class DisplayHangupWatcher {
 public:
  explicit DisplayHangupWatcher(std::function<void()> hungUp);
  ~DisplayHangupWatcher();
  DisplayHangupWatcher(const DisplayHangupWatcher&) = delete;
  DisplayHangupWatcher& operator=(const DisplayHangupWatcher&) = delete;

 private:
  static int dispatch(int fd, unsigned condition, void* self);

  std::function<void()> m_hungUp;
  struct _GSource* m_source = nullptr;
};
