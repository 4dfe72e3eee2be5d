// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

// The machine's network as the desktop's network service reports it: whether a route exists,
// and when that or the kind of link (cable, wireless, ...) changes. Main thread.
class NetworkStatus {
 public:
  enum class Reachability { unknown, disconnected, local, site, online };

  virtual ~NetworkStatus() = default;

  // Starts following the network (once; later calls answer as the first did). False when no
  // source of the network's state is available: the network then counts as available.
  virtual bool start() = 0;
  virtual Reachability reachability() const = 0;
  // `reachabilityChanged` after each change of reachability, `mediumChanged` after each change of
  // the kind of link, on the main thread, for as long as `context` lives. Only after start().
  virtual void observe(QObject* context, std::function<void(Reachability)> reachabilityChanged,
                       std::function<void()> mediumChanged) = 0;

  // The process-wide one (not owned), or null when none is installed (tests, or a platform
  // without one): the network then counts as available.
  static NetworkStatus* shared();
  static void setShared(NetworkStatus* status);
};
