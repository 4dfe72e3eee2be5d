// The history store over a real store file: the start-up load to a filled history list, trimming
// a large history to 1,000 items, and one batch save of 1,000 changed items.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <map>
#include <memory>

#include "HistoryGenerator.h"
#include "Managers/ClipboardManager.h"
#include "Managers/CoreDataStack.h"
#include "Platform/Memory/MemoryDefaultsStorage.h"
#include "Platform/Memory/SecretStoreMemory.h"
#include "Platform/SecretStore.h"
#include "Platform/UserDefaults.h"

namespace {

QTemporaryDir* home = nullptr;
UserDefaults* defaults = nullptr;

bool waitFor(const std::function<bool()>& condition, int timeoutMs = 120000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

QString storeFolder(int items) { return home->filePath(QStringLiteral("store-%1").arg(items)); }

// The store file of a history of `items`, generated once and copied for each use.
QString templateFolder(int items) {
  static std::map<int, QString> made;
  if (made.count(items)) return made[items];
  const QString folder = home->filePath(QStringLiteral("template-%1").arg(items));
  QDir().mkpath(folder);
  defaults->set(QStringLiteral("clipboardStorageFolderPath"), folder);
  {
    CoreDataStack stack;
    CoreDataStack::setShared(&stack);
    stack.persistentContainer();
    waitFor([&] { return stack.isStoreLoaded(); });
    QString error;
    if (!HistoryGenerator::writeHistory(stack.viewContext(), items, 42, &error))
      qFatal("generating the history failed: %s", qPrintable(error));
    CoreDataStack::setShared(nullptr);
  }
  made[items] = folder;
  return folder;
}

// Opens a fresh copy of the history of `items` as the shared store.
std::unique_ptr<CoreDataStack> openCopy(int items) {
  const QString source = templateFolder(items);
  const QString target = storeFolder(items);
  QDir(target).removeRecursively();
  QDir().mkpath(target);
  for (const QString& name : QDir(source).entryList(QDir::Files))
    QFile::copy(QDir(source).filePath(name), QDir(target).filePath(name));
  defaults->set(QStringLiteral("clipboardStorageFolderPath"), target);
  auto stack = std::make_unique<CoreDataStack>();
  CoreDataStack::setShared(stack.get());
  stack->persistentContainer();
  waitFor([&] { return stack->isStoreLoaded(); });
  return stack;
}

void BM_StartupLoad(benchmark::State& state) {
  const int items = int(state.range(0));
  defaults->set(QStringLiteral("maxClipboardItems"), ClipboardManager::kUnlimited);
  std::unique_ptr<CoreDataStack> stack = openCopy(items);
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
  CoreDataStack::setShared(nullptr);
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
    std::unique_ptr<CoreDataStack> stack = openCopy(items);
    auto manager = std::make_unique<ClipboardManager>();
    state.ResumeTiming();
    mainThread.start();
    manager->setMaxItems(1000);
    mainMs += double(mainThread.nsecsElapsed()) / 1e6;
    manager->waitForPendingSaves();
    state.PauseTiming();
    // Pinned items are never trimmed: 3% of the history stays beyond the limit.
    state.counters["itemsLeft"] = double(manager->clipboardItems().size());
    manager.reset();
    CoreDataStack::setShared(nullptr);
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
  std::unique_ptr<CoreDataStack> stack = openCopy(10000);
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
    manager->saveItemsInBackground(changed);
    manager->waitForPendingSaves();
  }
  manager.reset();
  CoreDataStack::setShared(nullptr);
}
BENCHMARK(BM_BatchSave1000Changed)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  static QTemporaryDir temporaryHome;
  home = &temporaryHome;
  qputenv("HOME", home->path().toUtf8());
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    qputenv(name, home->filePath(QString::fromLatin1(name)).toUtf8());
  qputenv("XDG_RUNTIME_DIR", home->filePath(QStringLiteral("runtime")).toUtf8());
  QDir().mkpath(home->filePath(QStringLiteral("runtime")));
  QFile::setPermissions(home->filePath(QStringLiteral("runtime")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  UserDefaults memoryDefaults(std::make_unique<MemoryDefaultsStorage>());
  defaults = &memoryDefaults;
  UserDefaults::setStandard(defaults);
  SecretStoreMemory secrets;
  SecretStore::setShared(&secrets);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SecretStore::setShared(nullptr);
  UserDefaults::setStandard(nullptr);
  return 0;
}
