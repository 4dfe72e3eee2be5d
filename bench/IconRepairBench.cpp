// SPDX-License-Identifier: GPL-3.0-or-later
// The source-application icon repair over a history whose applications are not installed (every
// row lacks an icon and none can be repaired): how long the pass takes, how long a copy made
// meanwhile takes to reach the store, and how long quitting waits for a running pass.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <memory>

#include "Base/SqliteDatabase.h"
#include "CacheWarmup.h"
#include "Capture/AppIconLookup.h"
#include "History/ClipboardManager.h"
#include "History/HistorySavePipeline.h"
#include "History/HistoryMaintenance.h"
#include "HistoryStoreFixture.h"
#include "Platform/Linux/Xdg/DesktopAppDirectory.h"
#include "Store/HistoryStore.h"

namespace {

using namespace BenchStore;

// A copy of the generated history whose rows name 50 applications that are not installed and
// carry no icon, loaded by a manager.
struct UninstalledAppsHistory {
  explicit UninstalledAppsHistory(int items) {
    defaults->set(QStringLiteral("maxClipboardItems"), qint64(items + 1000));
    stack = openCopy(items);
    SqliteDatabase db;
    if (!db.open(*stack->currentStoreURL(), false) ||
        !db.exec(QStringLiteral("UPDATE \"ClipboardItem\" SET \"sourceApp\" = "
                                "'org.example.NotInstalled' || (pk % 50), "
                                "\"sourceAppIconData\" = NULL")))
      qFatal("preparing the rows failed: %s", qPrintable(db.lastError()));
    // The program's lookups over the installed applications.
    static const DesktopAppDirectory applications;
    ClipboardManager::Services services;
    services.makeAppIconLookup = AppIconResolver::repairLookups(applications);
    manager = std::make_unique<ClipboardManager>(nullptr, services);
    BenchWarmup::finish(*manager);
    AppIconResolver::forgetMissingApplications();
  }
  ~UninstalledAppsHistory() {
    manager.reset();
    HistoryStore::setShared(nullptr);
  }
  void waitForPass() {
    waitFor([&] { return !manager->maintenance().isIconRepairRunning(); });
  }
  ClipboardItemPtr nextText() {
    ClipboardItem::Basics basics;
    basics.sourceAppBundleIdentifier = QStringLiteral("org.gnome.TextEditor");
    return ClipboardItem::initWithText(
        basics, QStringLiteral("copy made during the repair %1").arg(++counter));
  }
  std::unique_ptr<HistoryStore> stack;
  std::unique_ptr<ClipboardManager> manager;
  int counter = 0;
};

void BM_IconRepairPass(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    UninstalledAppsHistory history(int(state.range(0)));
    state.ResumeTiming();
    history.manager->maintenance().repairMissingAppIcons(QStringLiteral("benchmark"));
    history.waitForPass();
  }
}
BENCHMARK(BM_IconRepairPass)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

// From the add of a copy to its row committed, while the pass runs.
void BM_CopySavedDuringIconRepair(benchmark::State& state) {
  UninstalledAppsHistory history(int(state.range(0)));
  int sampledDuringPass = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!history.manager->maintenance().isIconRepairRunning()) {
      history.waitForPass();
      AppIconResolver::forgetMissingApplications();
      history.manager->maintenance().repairMissingAppIcons(QStringLiteral("benchmark"));
      QThread::msleep(20);
    }
    const bool running = history.manager->maintenance().isIconRepairRunning();
    ClipboardItemPtr item = history.nextText();
    state.ResumeTiming();
    history.manager->addClipboardItem(item);
    history.manager->saves().waitForPendingSaves();
    state.PauseTiming();
    if (running && history.manager->maintenance().isIconRepairRunning()) ++sampledDuringPass;
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  history.waitForPass();
  state.counters["during_pass"] = sampledDuringPass;
}
BENCHMARK(BM_CopySavedDuringIconRepair)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseRealTime();

// Quitting while a pass runs: prepareForTermination stops it.
void BM_QuitDuringIconRepair(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    UninstalledAppsHistory history(int(state.range(0)));
    history.manager->maintenance().repairMissingAppIcons(QStringLiteral("benchmark"));
    QThread::msleep(50);
    state.ResumeTiming();
    history.manager->prepareForTermination();
  }
}
BENCHMARK(BM_QuitDuringIconRepair)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return BenchStore::runBenchmarks(argc, argv); }
