// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// Main-queue helpers on the Qt event loop.
namespace Dispatch {
bool isMainThread();
// Runs `work` on the main thread at a later turn of the event loop (also when called from it).
void mainAsync(std::function<void()> work);
// As mainAsync, but dropped when `context` is destroyed first.
void mainAsync(QObject* context, std::function<void()> work);
// Runs `work` on the main thread after `delayMs`, dropped when `context` is destroyed first.
// The delay is measured by the shared Clock, so a MemoryClock drives it in tests.
void mainAsyncAfter(int delayMs, QObject* context, std::function<void()> work);
// Runs `work` on the main thread and waits for it (runs it directly on the main thread).
void mainSync(const std::function<void()>& work);
// Runs `work` on a thread of its own and returns once it is done. Called on the main thread,
// the event loop runs meanwhile without the user's input: timers fire, windows paint and the
// bus is answered, while no click or key can start anything else. Elsewhere it runs `work`
// directly.
void runAside(const std::function<void()>& work);
}  // namespace Dispatch

// A named serial queue: work items run one after another, in order, on one worker thread.
class DispatchQueue {
 public:
  explicit DispatchQueue(const QString& label);
  // Waits for the queued work to finish, then stops the thread.
  ~DispatchQueue();
  DispatchQueue(const DispatchQueue&) = delete;
  DispatchQueue& operator=(const DispatchQueue&) = delete;

  QString label() const;
  void async(std::function<void()> work);
  // Runs `work` on the queue and waits for it. Called from the queue itself it runs directly.
  void sync(const std::function<void()>& work);
  // Queues `work` after `delayMs` (wall time).
  void asyncAfter(int delayMs, std::function<void()> work);
  // True when called from this queue's thread.
  bool isCurrent() const;
  // Blocks until everything queued so far has run.
  void waitUntilIdle();

 private:
  struct Private;
  std::unique_ptr<Private> d;
};
