// SPDX-License-Identifier: GPL-3.0-or-later
// The history window's root view over 100,000 items (texts of 10 bytes to 50 KB, some links and
// colour codes): the time from a new root view to its first painted frame in the minimal list,
// the list style, the card list and the square cards of the tray (docked at the top), and holding Down through
// 1,000 rows (each press moves the selection, scrolls it into view and paints the list; the
// detail panel is open and the presses auto-repeat, as when the key is held). 420 x 600 pixels
// (1,000 x 300 for the tray), rendered offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QListView>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "Base/UserDefaults.h"
#include "History/ClipboardManager.h"
#include "Platform/AppDirectory.h"
#include "Platform/SecretStore.h"
#include "Support/Fakes/MemoryAppDirectory.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySecretStore.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/Kit/KeyRouter.h"
#include "RootViewKeys.h"
#include "Ui/Root/ClipboardRootView.h"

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
    basics.sourceAppBundleIdentifier = QStringLiteral("org.gnome.TextEditor");
    const int kind = random.bounded(100);
    QString text;
    if (kind == 0) text = QStringLiteral("#%1").arg(random.bounded(0xffffff), 6, 16, QChar('0'));
    else if (kind == 1) text = QStringLiteral("https://example.org/page/%1").arg(i);
    else text = randomText(random, textBytes(random));
    items.append(ClipboardItem::initWithText(basics, text));
  }
  manager->setClipboardItems(items);
  return *manager;
}

enum class Presentation { minimal, list, cardList, squareCards };

void present(Presentation p) {
  UserDefaults& d = UserDefaults::standard();
  d.set(QStringLiteral("useMinimalListStyle"), p == Presentation::minimal);
  d.set(QStringLiteral("useCardBasedLayout"), p == Presentation::cardList || p == Presentation::squareCards);
  d.set(QStringLiteral("copyHistoryDockPosition"),
        p == Presentation::squareCards ? QStringLiteral("top") : QStringLiteral("right"));
  d.set(QStringLiteral("detailPanelExpanded"), false);
}

void firstLayout(benchmark::State& state, Presentation p) {
  history();
  present(p);
  for (auto _ : state) {
    ClipboardRootView root(&history(), {});
    if (p == Presentation::squareCards)
      root.resize(1000, 300);
    else
      root.resize(420, 600);
    root.show();
    const QPixmap shot = root.grab();
    benchmark::DoNotOptimize(shot.cacheKey());
  }
  state.counters["rows"] = kHistorySize;
}

void BM_FirstLayoutMinimal(benchmark::State& state) { firstLayout(state, Presentation::minimal); }
void BM_FirstLayoutList(benchmark::State& state) { firstLayout(state, Presentation::list); }
void BM_FirstLayoutCardList(benchmark::State& state) {
  firstLayout(state, Presentation::cardList);
}
void BM_FirstLayoutSquareCards(benchmark::State& state) {
  firstLayout(state, Presentation::squareCards);
}

// Holding Down: 1,000 auto-repeated presses, each followed by a paint of the list.
void holdDown(benchmark::State& state, Presentation p) {
  history();
  present(p);
  UserDefaults::standard().set(QStringLiteral("detailPanelExpanded"), true);
  ClipboardRootView root(&history(), {});
  root.resize(800, 600);
  root.show();
  root.grab();
  BenchKeys::takeKeysAsFocusedWindow(root);
  QKeyEvent event(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
  const KeyRouter::KeyPress down = KeyRouter::translate(event);
  for (auto _ : state) {
    root.selectFirstItem();
    for (int i = 0; i < 1000; ++i) {
      root.handleKeyDown(down);
      root.listView()->viewport()->repaint();
    }
  }
  state.counters["presses"] = 1000;
  // Where the selection ended (1000 when every press moved it).
  state.counters["row"] = root.model()->rowOf(root.selection().anchorId.value_or(QUuid()));
}

void BM_HoldDown1000Minimal(benchmark::State& state) { holdDown(state, Presentation::minimal); }
void BM_HoldDown1000List(benchmark::State& state) { holdDown(state, Presentation::list); }
void BM_HoldDown1000CardList(benchmark::State& state) {
  holdDown(state, Presentation::cardList);
}

// Showing the window again once it has been open: with nothing done meanwhile, after a search
// typed and cleared (Escape) before the window was closed, as a user finds an item, and with the
// search left as typed.
void reopen(benchmark::State& state, Presentation p, bool searchBefore, bool keepSearch = false) {
  history();
  present(p);
  ClipboardRootView root(&history(), {});
  root.resize(420, 600);
  root.show();
  root.grab();
  for (auto _ : state) {
    state.PauseTiming();
    if (searchBefore) {
      for (const char* typed : {"a", "ab", "abc"}) {
        root.setSearchText(QString::fromLatin1(typed));
        root.grab();
      }
      if (!keepSearch) root.setSearchText(QString());
      root.grab();
    }
    root.hide();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    root.show();
    const QPixmap shot = root.grab();
    benchmark::DoNotOptimize(shot.cacheKey());
  }
}

void BM_ReopenCardList(benchmark::State& state) { reopen(state, Presentation::cardList, false); }
void BM_ReopenAfterSearchCardList(benchmark::State& state) {
  reopen(state, Presentation::cardList, true);
}
void BM_ReopenAfterSearchList(benchmark::State& state) {
  reopen(state, Presentation::list, true);
}
void BM_ReopenWithSearchKeptCardList(benchmark::State& state) {
  reopen(state, Presentation::cardList, true, true);
}

BENCHMARK(BM_FirstLayoutMinimal)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstLayoutList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstLayoutCardList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstLayoutSquareCards)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReopenCardList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReopenAfterSearchCardList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReopenAfterSearchList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReopenWithSearchKeptCardList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HoldDown1000Minimal)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_HoldDown1000List)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_HoldDown1000CardList)->Unit(benchmark::kMillisecond)->Iterations(2);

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
