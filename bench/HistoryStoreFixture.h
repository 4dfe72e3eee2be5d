// SPDX-License-Identifier: GPL-3.0-or-later
// The store set-up shared by the history benchmarks: a private home, in-memory settings and
// secrets, and generated history stores copied fresh for each use.
#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <map>
#include <memory>

#include "Base/UserDefaults.h"
#include "History/ClipboardManager.h"
#include "History/HistorySavePipeline.h"
#include "HistoryGenerator.h"
#include "Platform/AppDirectory.h"
#include "Platform/SecretStore.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/HistoryStore.h"
#include "Support/Fakes/MemoryAppDirectory.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySecretStore.h"

namespace BenchStore {

inline QTemporaryDir* home = nullptr;
inline UserDefaults* defaults = nullptr;

inline bool waitFor(const std::function<bool()>& condition, int timeoutMs = 120000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

inline QString storeFolder(int items) { return home->filePath(QStringLiteral("store-%1").arg(items)); }

// The store file of a history of `items`, generated once and copied for each use.
inline QString templateFolder(int items) {
  static std::map<int, QString> made;
  if (made.count(items)) return made[items];
  const QString folder = home->filePath(QStringLiteral("template-%1").arg(items));
  QDir().mkpath(folder);
  defaults->set(QStringLiteral("clipboardStorageFolderPath"), folder);
  {
    HistoryStore stack;
    HistoryStore::setShared(&stack);
    stack.persistentContainer();
    waitFor(
        [&] { return stack.isStoreLoaded() && !ConcealedContentCipher::shared().isKeyPending(); });
    QString error;
    if (!HistoryGenerator::writeHistory(stack.mainConnection(), items, 42, &error))
      qFatal("generating the history failed: %s", qPrintable(error));
    HistoryStore::setShared(nullptr);
  }
  made[items] = folder;
  return folder;
}

// Opens a fresh copy of the history of `items` as the shared store.
inline std::unique_ptr<HistoryStore> openCopy(int items) {
  const QString source = templateFolder(items);
  const QString target = storeFolder(items);
  QDir(target).removeRecursively();
  QDir().mkpath(target);
  for (const QString& name : QDir(source).entryList(QDir::Files))
    QFile::copy(QDir(source).filePath(name), QDir(target).filePath(name));
  defaults->set(QStringLiteral("clipboardStorageFolderPath"), target);
  auto stack = std::make_unique<HistoryStore>();
  HistoryStore::setShared(stack.get());
  stack->persistentContainer();
  waitFor(
      [&] { return stack->isStoreLoaded() && !ConcealedContentCipher::shared().isKeyPending(); });
  return stack;
}

// A history manager on a fresh copy of the history of `items`, kept at that many items, so that
// every add also trims the oldest one.
struct OpenHistory {
  explicit OpenHistory(int items) {
    defaults->set(QStringLiteral("maxClipboardItems"), qint64(items));
    stack = openCopy(items);
    manager = std::make_unique<ClipboardManager>();
  }
  ~OpenHistory() {
    manager.reset();
    HistoryStore::setShared(nullptr);
  }
  // The save and its completion on the main thread.
  void settle() {
    manager->saves().waitForPendingSaves();
    QCoreApplication::processEvents();
  }
  std::unique_ptr<HistoryStore> stack;
  std::unique_ptr<ClipboardManager> manager;
};

// A private home (and XDG folders) for the process, and the offscreen platform unless another
// is asked for; before the application object is made.
inline void usePrivateHome() {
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
}

// The in-memory settings (`defaults`), secrets and installed applications of a benchmark
// program, made after its application object.
struct MemoryServices {
  MemoryServices() {
    defaults = &settings;
    UserDefaults::setStandard(defaults);
    SecretStore::setShared(&secrets);
    AppDirectory::setShared(&apps);
  }
  UserDefaults settings{std::make_unique<MemoryDefaultsStorage>()};
  MemorySecretStore secrets;
  MemoryAppDirectory apps;
};

// The whole program around the registered benchmarks.
inline int runBenchmarks(int argc, char** argv) {
  usePrivateHome();
  QGuiApplication app(argc, argv);
  UserDefaults memoryDefaults(std::make_unique<MemoryDefaultsStorage>());
  defaults = &memoryDefaults;
  UserDefaults::setStandard(defaults);
  MemorySecretStore secrets;
  SecretStore::setShared(&secrets);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SecretStore::setShared(nullptr);
  UserDefaults::setStandard(nullptr);
  return 0;
}

}  // namespace BenchStore
