// SPDX-License-Identifier: GPL-3.0-or-later
// Adding one new text to a history of 100,000 items: the time the main thread spends in
// addClipboardItem until it returns, and, separately, the background save the add starts.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "Base/UserDefaults.h"
#include "CacheWarmup.h"
#include "History/ClipboardManager.h"
#include "History/HistorySavePipeline.h"
#include "History/HistoryWarmup.h"
#include "HistoryStoreFixture.h"
#include "Store/HistoryStore.h"

namespace {

using namespace BenchStore;

// A history of `items` at its limit, so that every add also trims the oldest item.
struct FullHistory : OpenHistory {
  using OpenHistory::OpenHistory;
  ClipboardItemPtr nextText() {
    ClipboardItem::Basics basics;
    basics.sourceAppBundleIdentifier = QStringLiteral("org.gnome.TextEditor");
    return ClipboardItem::initWithText(
        basics, QStringLiteral("benchmark copy %1 of a short text line").arg(++counter));
  }
  int counter = 0;
};

// The first add after the load reads the comparison form of every loaded text; the warm-up
// that follows the load works those out off the main thread. The first add is measured on its
// own below, after the warm-up and without it.
// state.range(1): 1 lets the warm-up finish first (the steady state), 0 adds from the load on,
// while the warm-up still runs (the copies then look through the list: the duplicate index is
// built once the warm-up has ended).
void BM_AddNewTextMainThread(benchmark::State& state) {
  FullHistory history(int(state.range(0)));
  if (state.range(1)) BenchWarmup::finish(*history.manager);
  history.manager->addClipboardItem(history.nextText());
  history.settle();
  for (auto _ : state) {
    state.PauseTiming();
    ClipboardItemPtr item = history.nextText();
    state.ResumeTiming();
    history.manager->addClipboardItem(item);
    state.PauseTiming();
    // The save of each add runs behind on the save queue (it takes far longer than the add);
    // its completion is let through here.
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  history.settle();
  state.counters["items"] = double(history.manager->clipboardItems().size());
}
BENCHMARK(BM_AddNewTextMainThread)
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// state.range(1): 1 lets the warm-up finish first, 0 stops it (every item works its
// comparison form out in the add, as without the warm-up).
void BM_FirstAddAfterLoadMainThread(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto history = std::make_unique<FullHistory>(int(state.range(0)));
    if (state.range(1))
      BenchWarmup::finish(*history->manager);
    else
      history->manager->warmup().cancel();
    ClipboardItemPtr item = history->nextText();
    state.ResumeTiming();
    history->manager->addClipboardItem(item);
    state.PauseTiming();
    history->settle();
    history.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstAddAfterLoadMainThread)
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_AddNewTextBackgroundSave(benchmark::State& state) {
  FullHistory history(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    history.manager->addClipboardItem(history.nextText());
    state.ResumeTiming();
    history.manager->saves().waitForPendingSaves();
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddNewTextBackgroundSave)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// After the store reopens nothing is taken as stored: saving the unpinned section compares every
// row with its item again (and writes none, as none differs).
void BM_SaveWholeSectionAfterReopen(benchmark::State& state) {
  FullHistory history(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    emit history.stack->storeLoaded();
    history.settle();
    state.ResumeTiming();
    history.manager->saves().saveUnpinnedItems();
    history.manager->saves().waitForPendingSaves();
  }
}
BENCHMARK(BM_SaveWholeSectionAfterReopen)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return BenchStore::runBenchmarks(argc, argv); }
