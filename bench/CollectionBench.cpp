// SPDX-License-Identifier: GPL-3.0-or-later
// The collection window over 100,000 items (texts of 10 bytes to 50 KB from five applications,
// some links and colour codes): the time from a new window to its first painted list, and one
// filter change (a date range, an application, a search text) with the list painted again, once
// the item caches are warmed up as after a load.
// 900 x 700 pixels, rendered offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QListView>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

#include "Base/UserDefaults.h"
#include "CacheWarmup.h"
#include "History/ClipboardManager.h"
#include "History/HistoryWarmup.h"
#include "Platform/AppDirectory.h"
#include "Platform/SecretStore.h"
#include "Support/Fakes/MemoryAppDirectory.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySecretStore.h"
#include "Ui/Collection/CollectionContentView.h"
#include "Ui/Collection/CollectionWindowController.h"

#include <QListView>

namespace {

constexpr int kHistorySize = 100000;

QString randomText(QRandomGenerator& random, int bytes) {
  static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJ0123456789.,;:-\n";
  QByteArray data(bytes, Qt::Uninitialized);
  for (int i = 0; i < bytes; ++i) data[i] = alphabet[random.bounded(int(sizeof(alphabet) - 1))];
  return QString::fromLatin1(data);
}

int textBytes(QRandomGenerator& random) {
  const int bucket = random.bounded(100);
  if (bucket < 80) return 10 + random.bounded(191);
  if (bucket < 98) return 200 + random.bounded(1849);
  return 2048 + random.bounded(49153);
}

const char* const kApps[] = {"org.gnome.TextEditor", "org.mozilla.firefox", "org.gnome.Terminal",
                             "org.kde.kate", "com.example.Notes"};

ClipboardManager& history() {
  static ClipboardManager* manager = nullptr;
  if (manager) return *manager;
  manager = new ClipboardManager();
  QRandomGenerator random(42);
  ClipboardItemList items;
  items.reserve(kHistorySize);
  const QDateTime now = QDateTime::currentDateTimeUtc();
  for (int i = 0; i < kHistorySize; ++i) {
    ClipboardItem::Basics basics;
    basics.date = now.addSecs(-qint64(i) * 37);
    basics.sourceAppBundleIdentifier = QString::fromLatin1(kApps[random.bounded(5)]);
    const int kind = random.bounded(100);
    QString text;
    if (kind == 0) text = QStringLiteral("#%1").arg(random.bounded(0xffffff), 6, 16, QChar('0'));
    else if (kind == 1) text = QStringLiteral("https://example.org/page/%1").arg(i);
    else text = randomText(random, textBytes(random));
    items.append(ClipboardItem::initWithText(basics, text));
  }
  manager->setClipboardItems(items);
  // As after a load: the item caches (keys, categories, folded search texts) are worked out
  // behind the list before the window is used.
  QCoreApplication::processEvents();
  manager->warmup().start();
  BenchWarmup::finish(*manager);
  return *manager;
}

void paint(CollectionWindowController& window) {
  const QPixmap shot = window.view()->itemList()->viewport()->grab();
  benchmark::DoNotOptimize(shot.cacheKey());
}

void BM_OpenToFirstPaintedList(benchmark::State& state) {
  ClipboardManager& items = history();
  for (auto _ : state) {
    CollectionWindowController window(items, nullptr, items.categoryManager());
    window.showWindow();
    paint(window);
    state.PauseTiming();
    window.window()->hide();
    state.ResumeTiming();
  }
  state.counters["items"] = kHistorySize;
}

void filterChange(benchmark::State& state,
                  const std::function<void(CollectionContentView&, bool)>& change) {
  ClipboardManager& items = history();
  CollectionWindowController window(items, nullptr, items.categoryManager());
  window.showWindow();
  paint(window);
  bool on = false;
  for (auto _ : state) {
    on = !on;
    change(*window.view(), on);
    paint(window);
  }
  state.counters["shown"] = window.view()->cachedFilteredItems().size();
}

void BM_FilterChangeDateRange(benchmark::State& state) {
  filterChange(state, [](CollectionContentView& view, bool on) {
    view.selectDateFilter(on ? CollectionDateFilter::thisWeek : CollectionDateFilter::allTime);
  });
}

void BM_FilterChangeApplication(benchmark::State& state) {
  filterChange(state, [](CollectionContentView& view, bool on) {
    CollectionFilters filters = view.filters();
    filters.sourceApps = on ? QSet<QString>{QStringLiteral("org.gnome.Terminal")} : QSet<QString>{};
    view.setFilters(filters);
  });
}

void BM_FilterChangeSearchText(benchmark::State& state) {
  filterChange(state, [](CollectionContentView& view, bool on) {
    view.setSearchText(on ? QStringLiteral("abc") : QString());
  });
}

// A page down in each list style, painted (the grid lays out and paints only what shows).
void scrollPages(benchmark::State& state, CollectionListStyle style) {
  ClipboardManager& items = history();
  CollectionWindowController window(items, nullptr, items.categoryManager());
  window.view()->setListStyle(style);
  window.showWindow();
  QCoreApplication::processEvents();
  paint(window);
  QScrollBar* bar = window.view()->itemList()->verticalScrollBar();
  for (auto _ : state) {
    bar->setValue(bar->value() + bar->pageStep());
    paint(window);
  }
  state.counters["items"] = kHistorySize;
  state.counters["scrolledTo"] = bar->value();
  window.view()->setListStyle(CollectionListStyle::card);
}

void BM_ScrollPageCards(benchmark::State& state) { scrollPages(state, CollectionListStyle::card); }
void BM_ScrollPageRows(benchmark::State& state) { scrollPages(state, CollectionListStyle::normal); }
void BM_ScrollPageMinimalRows(benchmark::State& state) { scrollPages(state, CollectionListStyle::minimal); }

// Down arrows through the window's keys: the cursor moves a row of cards and is scrolled to.
void BM_ArrowDownCards(benchmark::State& state) {
  ClipboardManager& items = history();
  CollectionWindowController window(items, nullptr, items.categoryManager());
  window.showWindow();
  QCoreApplication::processEvents();
  paint(window);
  for (auto _ : state) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    window.view()->handleKey(&down);
    paint(window);
  }
}

// The first letter typed into a window just opened, until the narrowed list is painted (the
// search field's first suggestions and the first search of the window).
void BM_FirstKeyInNewWindow(benchmark::State& state) {
  ClipboardManager& items = history();
  for (auto _ : state) {
    state.PauseTiming();
    CollectionWindowController window(items, nullptr, items.categoryManager());
    window.showWindow();
    QCoreApplication::processEvents();
    paint(window);
    state.ResumeTiming();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    window.view()->handleKey(&key);
    QCoreApplication::processEvents();
    paint(window);
    state.PauseTiming();
    window.window()->hide();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_OpenToFirstPaintedList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstKeyInNewWindow)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FilterChangeDateRange)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FilterChangeApplication)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FilterChangeSearchText)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ScrollPageCards)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ScrollPageRows)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ScrollPageMinimalRows)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ArrowDownCards)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  static QTemporaryDir temporaryHome;
  qputenv("HOME", temporaryHome.path().toUtf8());
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    qputenv(name, temporaryHome.filePath(QString::fromLatin1(name)).toUtf8());
  const QString runtime = temporaryHome.filePath(QStringLiteral("runtime"));
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  UserDefaults::setStandard(&defaults);
  MemorySecretStore secrets;
  SecretStore::setShared(&secrets);
  MemoryAppDirectory apps;
  AppDirectory::setShared(&apps);

  QElapsedTimer timer;
  timer.start();
  history();
  std::printf("history: %d items made and published in %lld ms\n", kHistorySize,
              qint64(timer.elapsed()));

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::fflush(stdout);
  // The manager stays alive until the process ends.
  // _Exit runs no destructors: the home (up to a gigabyte of stores) goes first.
  temporaryHome.remove();
  std::_Exit(0);
}
