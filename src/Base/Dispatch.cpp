// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/Dispatch.h"

#include <pthread.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <typeinfo>

#include "Base/Clock.h"

namespace Dispatch {

bool isMainThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

void mainAsync(std::function<void()> work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || !work) return;
  QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

void mainAsync(QObject* context, std::function<void()> work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || !work) return;
  const bool hasContext = context != nullptr;
  QPointer<QObject> guard(context);
  QMetaObject::invokeMethod(
      app,
      [hasContext, guard, work = std::move(work)] {
        if (hasContext && !guard) return;
        work();
      },
      Qt::QueuedConnection);
}

void mainAsyncAfter(int delayMs, QObject* context, std::function<void()> work) {
  Clock::shared().callAfter(delayMs, context, std::move(work));
}

void mainSync(const std::function<void()>& work) {
  if (!work) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || isMainThread()) {
    work();
    return;
  }
  QMetaObject::invokeMethod(
      app, [&work] { work(); }, Qt::BlockingQueuedConnection);
}

void runAside(const std::function<void()>& work) {
  if (!work) return;
  if (!QCoreApplication::instance() || !isMainThread()) {
    work();
    return;
  }
  QEventLoop loop;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    work();
    done = true;
    // Queued: delivered by the loop below, or dropped with it when it never ran.
    QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
  });
  if (!done) loop.exec(QEventLoop::ExcludeUserInputEvents);
  worker.join();
}

}  // namespace Dispatch

struct DispatchQueue::Private {
  using SteadyClock = std::chrono::steady_clock;

  QString label;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> queue;
  // Delayed work by due time; the sequence number keeps equal due times in order.
  std::map<std::pair<SteadyClock::time_point, quint64>, std::function<void()>> delayed;
  quint64 delayedSequence = 0;
  bool stopping = false;
  std::thread thread;
  std::thread::id threadId;

  // The worker starts with the first work queued: a queue made at launch and used later, or
  // never, costs no thread until then. Called with `mutex` held.
  void startIfIdle() {
    if (thread.joinable() || stopping) return;
    thread = std::thread([this] {
      // Linux thread names hold at most 15 bytes.
      const QByteArray name = label.toUtf8().left(15);
      pthread_setname_np(pthread_self(), name.constData());
      run();
    });
    threadId = thread.get_id();
  }

  void run() {
    std::unique_lock lock(mutex);
    for (;;) {
      moveDueDelayedWork(SteadyClock::now());
      if (queue.empty()) {
        if (stopping) {
          if (delayed.empty()) return;
          // Work delayed past the queue's end still runs, early, rather than being lost.
          moveDueDelayedWork(SteadyClock::time_point::max());
          continue;
        }
        if (delayed.empty())
          wake.wait(lock);
        else
          wake.wait_until(lock, delayed.begin()->first.first);
        continue;
      }
      std::function<void()> work = std::move(queue.front());
      queue.pop_front();
      lock.unlock();
      runItem(work);
      work = nullptr;  // release captured state outside the lock
      lock.lock();
    }
  }

  void moveDueDelayedWork(SteadyClock::time_point now) {
    while (!delayed.empty() && delayed.begin()->first.first <= now) {
      queue.push_back(std::move(delayed.begin()->second));
      delayed.erase(delayed.begin());
    }
  }

  void runItem(const std::function<void()>& work) {
    try {
      work();
    } catch (const std::exception& error) {
      // Its kind alone: what() may hold what the work was handling (a text, a path).
      qWarning("Work on queue %s threw an exception of type %s", qUtf8Printable(label),
               typeid(error).name());
    } catch (...) {
      qWarning("Work on queue %s threw an exception", qUtf8Printable(label));
    }
  }
};

// The worker never touches the DispatchQueue itself, only its state (see the destructor).
DispatchQueue::DispatchQueue(const QString& label) : d(std::make_unique<Private>()) {
  d->label = label;
}

DispatchQueue::~DispatchQueue() {
  {
    std::lock_guard lock(d->mutex);
    d->stopping = true;
  }
  // (A worker never started has nothing to run: no work was ever queued.)
  d->wake.notify_all();
  if (d->thread.joinable()) {
    if (d->thread.get_id() == std::this_thread::get_id()) {
      // Destroyed from its own work: the thread cannot join itself. It drains the rest and
      // ends on its own; its state stays alive for it.
      d->thread.detach();
      (void)d.release();
    } else {
      d->thread.join();
    }
  }
}

QString DispatchQueue::label() const { return d->label; }

void DispatchQueue::async(std::function<void()> work) {
  if (!work) return;
  {
    std::lock_guard lock(d->mutex);
    d->queue.push_back(std::move(work));
    d->startIfIdle();
  }
  d->wake.notify_one();
}

void DispatchQueue::sync(const std::function<void()>& work) {
  if (!work) return;
  if (isCurrent()) {
    work();
    return;
  }
  std::promise<void> done;
  std::future<void> doneFuture = done.get_future();
  async([&work, &done] {
    try {
      work();
    } catch (...) {
      done.set_exception(std::current_exception());
      return;
    }
    done.set_value();
  });
  doneFuture.get();
}

void DispatchQueue::asyncAfter(int delayMs, std::function<void()> work) {
  if (!work) return;
  if (delayMs <= 0) {
    async(std::move(work));
    return;
  }
  const auto due = Private::SteadyClock::now() + std::chrono::milliseconds(delayMs);
  {
    std::lock_guard lock(d->mutex);
    d->delayed.emplace(std::make_pair(due, d->delayedSequence++), std::move(work));
    d->startIfIdle();
  }
  d->wake.notify_one();
}

bool DispatchQueue::isCurrent() const {
  const std::thread::id self = std::this_thread::get_id();
  std::lock_guard lock(d->mutex);
  return self == d->threadId;
}

void DispatchQueue::waitUntilIdle() {
  sync([] {});
}
