// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/Clock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <limits>

namespace {
std::atomic<Clock*> installedClock{nullptr};

SystemClock& systemClock() {
  static SystemClock clock;
  return clock;
}
}  // namespace

Clock& Clock::shared() {
  Clock* clock = installedClock.load(std::memory_order_acquire);
  return clock ? *clock : systemClock();
}

void Clock::setShared(Clock* clock) { installedClock.store(clock, std::memory_order_release); }

QDateTime SystemClock::now() const {
  // The local time asks the C library for the time zone, which looks at the zone file again on
  // every call: a list that asks once per row paid for it 100,000 times. Calls within the same
  // millisecond get the same value, which is what they would get anyway.
  thread_local qint64 cachedMs = std::numeric_limits<qint64>::min();
  thread_local QDateTime cached;
  const qint64 ms = QDateTime::currentMSecsSinceEpoch();
  if (ms != cachedMs) {
    cached = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
    cachedMs = ms;
  }
  return cached;
}

qint64 SystemClock::monotonicMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::callAfter(int delayMs, QObject* context, std::function<void()> work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || !work) return;
  const bool hasContext = context != nullptr;
  QPointer<QObject> guard(context);
  const int delay = qMax(0, delayMs);
  // The timer is started on the main thread so that it fires there. A context living on the
  // main thread is the timer's receiver (its death cancels the timer); any other context is
  // only checked before the call.
  auto start = [app, hasContext, guard, delay, work = std::move(work)]() mutable {
    if (hasContext && !guard) return;
    if (hasContext && guard->thread() == app->thread()) {
      QTimer::singleShot(delay, guard.data(), std::move(work));
      return;
    }
    QTimer::singleShot(delay, app, [hasContext, guard, work = std::move(work)] {
      if (hasContext && !guard) return;
      work();
    });
  };
  if (QThread::currentThread() == app->thread())
    start();
  else
    QMetaObject::invokeMethod(app, std::move(start), Qt::QueuedConnection);
}
