// Adding one new text to a history of 100,000 items: the time the main thread spends in
// addClipboardItem until it returns, and, separately, the background save the add starts.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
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

// A history of `items` at its limit, so that every add also trims the oldest item.
struct FullHistory {
  explicit FullHistory(int items) {
    defaults->set(QStringLiteral("maxClipboardItems"), qint64(items));
    stack = openCopy(items);
    manager = std::make_unique<ClipboardManager>();
  }
  ~FullHistory() {
    manager.reset();
    CoreDataStack::setShared(nullptr);
  }
  ClipboardItemPtr nextText() {
    ClipboardItem::Basics basics;
    basics.sourceAppBundleIdentifier = QStringLiteral("org.gnome.TextEditor");
    return ClipboardItem::initWithText(
        basics, QStringLiteral("benchmark copy %1 of a short text line").arg(++counter));
  }
  // The save and its completion on the main thread.
  void settle() {
    manager->waitForPendingSaves();
    QCoreApplication::processEvents();
  }
  std::unique_ptr<CoreDataStack> stack;
  std::unique_ptr<ClipboardManager> manager;
  int counter = 0;
};

void BM_AddNewTextMainThread(benchmark::State& state) {
  FullHistory history(int(state.range(0)));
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
BENCHMARK(BM_AddNewTextMainThread)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_AddNewTextBackgroundSave(benchmark::State& state) {
  FullHistory history(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    history.manager->addClipboardItem(history.nextText());
    state.ResumeTiming();
    history.manager->waitForPendingSaves();
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddNewTextBackgroundSave)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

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
