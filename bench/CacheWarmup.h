// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Waiting for the item-cache warm-up that follows a history load, for the benchmarks.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include "History/ClipboardManager.h"
#include "History/HistoryWarmup.h"

namespace BenchWarmup {

// Runs the event loop until the warm-up of the item caches has finished; prints how long that
// took and the longest turn of the event loop meanwhile (what the interface could stall for).
inline void finish(ClipboardManager& manager) {
  QElapsedTimer timer;
  timer.start();
  qint64 longestTurnNs = 0;
  while (manager.warmup().isRunning()) {
    QElapsedTimer turn;
    turn.start();
    QCoreApplication::processEvents();
    longestTurnNs = std::max(longestTurnNs, turn.nsecsElapsed());
    QThread::usleep(200);
  }
  // What the warm-up's end left for the event loop (building the duplicate index).
  QElapsedTimer last;
  last.start();
  QCoreApplication::processEvents();
  longestTurnNs = std::max(longestTurnNs, last.nsecsElapsed());
  std::printf("cache warm-up: %lld ms until done, longest main-thread turn %.2f ms\n",
              qint64(timer.elapsed()), double(longestTurnNs) / 1e6);
}

}  // namespace BenchWarmup
