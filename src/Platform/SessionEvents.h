// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// What the session tells about the machine: it is about to sleep, it woke up, or its screen was
// locked.
// Signals on the main thread.
class SessionEvents : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~SessionEvents() override = default;

 signals:
  void willSleep();
  void didWake();
  void screenLocked();
};
