// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/Fakes/MemoryClock.h"

#include <algorithm>

// Keeps a wall time and a monotonic time that move together in advance(), plus a list of pending
// work stamped with its monotonic due time. callAfter() only queues; advance() picks the earliest
// entry, steps both times to it and runs it. One mutex guards all of this state.
MemoryClock::MemoryClock(const QDateTime& start)
    : m_now(start.isValid() ? start : QDateTime::currentDateTime()) {}

QDateTime MemoryClock::now() const {
  std::lock_guard lock(m_mutex);
  return m_now;
}

qint64 MemoryClock::monotonicMs() const {
  std::lock_guard lock(m_mutex);
  return m_monotonicMs;
}

void MemoryClock::callAfter(int delayMs, QObject* context, std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(m_mutex);
  Pending pending;
  pending.due = m_monotonicMs + qMax(0, delayMs);
  pending.sequence = m_nextSequence++;
  // A QPointer turns null when its object dies, so this flag is what tells dead context from no
  // context.
  pending.hasContext = context != nullptr;
  pending.context = context;
  pending.work = std::move(work);
  m_pending.push_back(std::move(pending));
}

void MemoryClock::advance(qint64 ms) {
  std::unique_lock lock(m_mutex);
  const qint64 target = m_monotonicMs + qMax<qint64>(0, ms);
  for (;;) {
    // The earliest work due by the target; work added by a call is considered in turn.
    auto next = std::min_element(m_pending.begin(), m_pending.end(),
                                 [](const Pending& a, const Pending& b) {
                                   return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
                                 });
    if (next == m_pending.end() || next->due > target) break;
    Pending pending = std::move(*next);
    m_pending.erase(next);
    if (pending.due > m_monotonicMs) {
      m_now = m_now.addMSecs(pending.due - m_monotonicMs);
      m_monotonicMs = pending.due;
    }
    if (pending.hasContext && !pending.context) continue;
    // The work runs unlocked because it may call back into this clock, and the mutex is not
    // recursive.
    lock.unlock();
    pending.work();
    // Destroys the captures before locking again, as their destructors could use the clock too.
    pending.work = nullptr;
    lock.lock();
  }
  if (target > m_monotonicMs) {  // a nested advance() may already have gone further
    m_now = m_now.addMSecs(target - m_monotonicMs);
    m_monotonicMs = target;
  }
}

void MemoryClock::setNow(const QDateTime& now) {
  std::lock_guard lock(m_mutex);
  m_now = now;
}

int MemoryClock::pendingCount() const {
  std::lock_guard lock(m_mutex);
  return int(m_pending.size());
}
