// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>

// The time source of every time-based rule (debounces, throttles, ages), so tests can move
// time without sleeping.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime now() const = 0;
  // Milliseconds on a monotonic scale (only differences mean anything).
  virtual qint64 monotonicMs() const = 0;
  // Calls `work` on the main thread after `delayMs`; dropped when `context` dies first.
  virtual void callAfter(int delayMs, QObject* context, std::function<void()> work) = 0;

  // The process-wide clock: the system clock unless a test installed another (not owned).
  static Clock& shared();
  static void setShared(Clock* clock);
};

class SystemClock : public Clock {
 public:
  QDateTime now() const override;
  qint64 monotonicMs() const override;
  void callAfter(int delayMs, QObject* context, std::function<void()> work) override;
};
