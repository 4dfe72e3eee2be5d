// SPDX-License-Identifier: GPL-3.0-or-later
// The history list in the minimal style over 100,000 items (mostly texts of 10 bytes to 50 KB,
// some links and colour codes, five source applications): the time from a new model and view
// to the first painted viewport, and the time of one scroll step (three rows, as one wheel
// cut-out) with its repaint, once with the full titles and once while scrolling (cheap titles,
// cached times). The view is 420 x 600 pixels, rendered offscreen. The normal style (rows of
// their own heights, with chrome) is timed the same way.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "Base/UserDefaults.h"
#include "History/ClipboardManager.h"
#include "Platform/SecretStore.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySecretStore.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/HistoryList/ItemRowDelegate.h"
#include "Ui/HistoryList/MinimalRowDelegate.h"

namespace {

constexpr int kHistorySize = 100000;
const char* const kApps[] = {"org.gnome.TextEditor", "org.mozilla.firefox", "org.kde.konsole",
                             "com.example.notes", "org.libreoffice.LibreOffice"};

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
    basics.sourceAppBundleIdentifier = QString::fromLatin1(kApps[random.bounded(5)]);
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

struct List {
  List() : model(&history()) {
    view.setUniformItemSizes(true);
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    view.resize(420, 600);
  }
  HistoryListModel model;
  MinimalRowDelegate delegate;
  QListView view;
};

void BM_FirstPaint(benchmark::State& state) {
  history();
  for (auto _ : state) {
    List list;
    const QPixmap shot = list.view.grab();
    benchmark::DoNotOptimize(shot.cacheKey());
  }
}

void scrollSteps(benchmark::State& state, bool scrolling) {
  List list;
  list.delegate.setScrolling(scrolling);
  list.view.grab();
  QScrollBar* bar = list.view.verticalScrollBar();
  const int step = 3 * list.delegate.rowHeight();
  bar->setSingleStep(step);
  for (auto _ : state) {
    int value = bar->value() + step;
    if (value > bar->maximum()) value = 0;
    bar->setValue(value);
    const QPixmap shot = list.view.grab();
    benchmark::DoNotOptimize(shot.cacheKey());
  }
  state.counters["rows"] = list.model.rowCount();
}

void BM_ScrollStep(benchmark::State& state) { scrollSteps(state, false); }
void BM_ScrollStepWhileScrolling(benchmark::State& state) { scrollSteps(state, true); }

// The normal style: each row measured by the delegate (no uniform sizes).
struct NormalList {
  NormalList() : model(&history()) {
    RenderingConfiguration config;
    delegate.setConfiguration(config);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    view.resize(420, 600);
  }
  HistoryListModel model;
  ItemRowDelegate delegate;
  QListView view;
};

void BM_NormalFirstPaint(benchmark::State& state) {
  history();
  for (auto _ : state) {
    NormalList list;
    const QPixmap shot = list.view.grab();
    benchmark::DoNotOptimize(shot.cacheKey());
  }
}

void BM_NormalScrollStep(benchmark::State& state) {
  NormalList list;
  list.view.grab();
  QScrollBar* bar = list.view.verticalScrollBar();
  for (auto _ : state) {
    int value = bar->value() + 120;
    if (value > bar->maximum()) value = 0;
    bar->setValue(value);
    const QPixmap shot = list.view.grab();
    benchmark::DoNotOptimize(shot.cacheKey());
  }
}

BENCHMARK(BM_FirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStepWhileScrolling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NormalScrollStep)->Unit(benchmark::kMillisecond);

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
