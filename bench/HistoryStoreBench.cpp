// SPDX-License-Identifier: GPL-3.0-or-later
// The history store over a real store file: the start-up load to a filled history list, trimming
// a large history to 1,000 items, and one batch save of 1,000 changed items.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <memory>

#include "Base/UserDefaults.h"
#include "History/ClipboardManager.h"
#include "History/HistorySavePipeline.h"
#include "HistoryStoreFixture.h"
#include "Store/HistoryStore.h"

namespace {

using namespace BenchStore;

void BM_StartupLoad(benchmark::State& state) {
  const int items = int(state.range(0));
  defaults->set(QStringLiteral("maxClipboardItems"), ClipboardManager::kUnlimited);
  std::unique_ptr<HistoryStore> stack = openCopy(items);
  qsizetype loaded = 0;
  for (auto _ : state) {
    auto manager = std::make_unique<ClipboardManager>();
    loaded = manager->clipboardItems().size();
    benchmark::DoNotOptimize(loaded);
    state.PauseTiming();
    manager.reset();
    state.ResumeTiming();
  }
  state.counters["items"] = double(loaded);
  std::printf("start-up load of %d stored items: %lld items in the history\n", items,
              qint64(loaded));
  HistoryStore::setShared(nullptr);
}
BENCHMARK(BM_StartupLoad)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The trim itself on the main thread, then the deletion of the trimmed rows on the save queue.
void BM_TrimTo1000(benchmark::State& state) {
  const int items = int(state.range(0));
  QElapsedTimer mainThread;
  double mainMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    defaults->set(QStringLiteral("maxClipboardItems"), ClipboardManager::kUnlimited);
    std::unique_ptr<HistoryStore> stack = openCopy(items);
    auto manager = std::make_unique<ClipboardManager>();
    state.ResumeTiming();
    mainThread.start();
    manager->setMaxItems(1000);
    mainMs += double(mainThread.nsecsElapsed()) / 1e6;
    manager->saves().waitForPendingSaves();
    state.PauseTiming();
    // Pinned items are never trimmed: 3% of the history stays beyond the limit.
    state.counters["itemsLeft"] = double(manager->clipboardItems().size());
    manager.reset();
    HistoryStore::setShared(nullptr);
    stack.reset();
    state.ResumeTiming();
  }
  state.counters["mainThreadMs"] = mainMs / double(state.iterations());
  std::printf("trim of %d items to 1000: %.1f ms on the main thread per run\n", items,
              mainMs / double(state.iterations()));
}
BENCHMARK(BM_TrimTo1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// 1,000 items of a 10,000-item history changed (date and tag), saved as one batch.
void BM_BatchSave1000Changed(benchmark::State& state) {
  defaults->set(QStringLiteral("maxClipboardItems"), ClipboardManager::kUnlimited);
  std::unique_ptr<HistoryStore> stack = openCopy(10000);
  auto manager = std::make_unique<ClipboardManager>();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ClipboardItemList changed;
    ++round;
    for (int i = 0; i < 1000; ++i) {
      const ClipboardItemPtr& item = manager->clipboardItems().at(i * 10);
      item->setDate(item->date().addSecs(1));
      item->setCustomTag(QStringLiteral("round %1").arg(round));
      changed.append(item);
    }
    state.ResumeTiming();
    manager->saves().saveItemsInBackground(changed);
    manager->saves().waitForPendingSaves();
  }
  manager.reset();
  HistoryStore::setShared(nullptr);
}
BENCHMARK(BM_BatchSave1000Changed)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return BenchStore::runBenchmarks(argc, argv); }
