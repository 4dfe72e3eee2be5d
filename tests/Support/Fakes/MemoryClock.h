// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <mutex>
#include <vector>

#include "Base/Clock.h"

// A clock for tests: time moves only through advance() and setNow(). Work given to callAfter
// runs synchronously inside advance(), in order of due time (then of registration), once the
// monotonic time reaches it; work whose context died is dropped.
class MemoryClock : public Clock {
 public:
  // Starts at `start` (the current time when not given) and monotonic time 0.
  explicit MemoryClock(const QDateTime& start = QDateTime());

  QDateTime now() const override;
  qint64 monotonicMs() const override;
  void callAfter(int delayMs, QObject* context, std::function<void()> work) override;

  // Moves both times forward by `ms`, running the work that falls due on the way; each runs
  // with the clock showing its due time. Call it on the main thread.
  void advance(qint64 ms);
  // Sets the wall time; the monotonic time and the pending work are untouched.
  void setNow(const QDateTime& now);
  // Pending work (including work whose context already died).
  int pendingCount() const;

 private:
  struct Pending {
    qint64 due = 0;
    quint64 sequence = 0;
    bool hasContext = false;
    QPointer<QObject> context;
    std::function<void()> work;
  };

  mutable std::mutex m_mutex;
  QDateTime m_now;
  qint64 m_monotonicMs = 0;
  quint64 m_nextSequence = 0;
  std::vector<Pending> m_pending;
};
