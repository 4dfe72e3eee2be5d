// SPDX-License-Identifier: GPL-3.0-or-later
// Recomputing the display list on a keystroke over a 100,000-item history: 80% texts of 10-200
// bytes, 18% of 200 bytes-2 KB, 2% of 2-50 KB (about 80 MB of text), five source applications,
// a few pinned items. The item caches are warmed up as after a load, then a first search folds
// whatever the warm-up left. Each timed run is
// one keystroke: it starts from the list of the keystroke before and publishes a new one.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <memory>

#include "Base/UserDefaults.h"
#include "CacheWarmup.h"
#include "Categories/Category.h"
#include "Categories/CategoryManager.h"
#include "History/ClipboardManager.h"
#include "History/HistorySearch.h"
#include "History/HistoryWarmup.h"
#include "Platform/SecretStore.h"
#include "Search/SearchToken.h"
#include "Store/HistoryStore.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySecretStore.h"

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

ClipboardManager* manager = nullptr;

ClipboardManager& history() {
  if (manager) return *manager;
  manager = new ClipboardManager();
  QRandomGenerator random(42);
  ClipboardItemList items;
  items.reserve(kHistorySize);
  qint64 bytes = 0;
  for (int i = 0; i < kHistorySize; ++i) {
    ClipboardItem::Basics basics;
    basics.isPinned = random.bounded(1000) < 30;
    basics.sourceAppBundleIdentifier = QString::fromLatin1(kApps[random.bounded(5)]);
    const QString text = randomText(random, textBytes(random));
    bytes += text.size();
    items.append(ClipboardItem::initWithText(basics, text));
  }
  manager->setClipboardItemsKeepingDisplay(items);
  std::printf("history: %d items, %.1f MB of text\n", kHistorySize, double(bytes) / 1e6);
  // The item caches are worked out behind the load (as a start does once it has read the
  // history); the main thread runs only the short steps that hand them over.
  // Work the history change left for the event loop is not the warm-up's.
  QCoreApplication::processEvents();
  manager->warmup().start();
  BenchWarmup::finish(*manager);
  // The first letter typed once the warm-up is done: what it left for the search to fold.
  QElapsedTimer timer;
  timer.start();
  manager->search().updateDisplayItems(QStringLiteral("a"), false);
  std::printf("first search after the warm-up: %lld ms\n", qint64(timer.elapsed()));
  auto firstCategoryFilter = [] {
    QElapsedTimer filterTimer;
    filterTimer.start();
    manager->setSelectedCategoryFilter(Category::smartCategoryUuid(SmartCategoryID::code));
    manager->search().updateDisplayItems(QString(), false);
    manager->setSelectedCategoryFilter(std::nullopt);
    return qint64(filterTimer.elapsed());
  };
  std::printf("first category filter after the warm-up: %lld ms\n", firstCategoryFilter());
  // The same filter when every item still has to detect its category on the main thread.
  for (const ClipboardItemPtr& item : manager->clipboardItems())
    item->_cachedSmartCategorySummaryRaw.reset();
  std::printf("first category filter without the warm-up (detects every item): %lld ms\n",
              firstCategoryFilter());
  return *manager;
}

// One keystroke: the search of the case, run while the list of the keystroke before it is shown
// (`before`: the same case with the text one letter shorter, or another token), so that every
// timed run builds and publishes a new list and lets the old one go, as typing does.
void run(benchmark::State& state, const std::optional<QUuid>& filter,
         const std::optional<QList<SearchToken>>& tokens, const QString& text,
         const std::optional<QList<SearchToken>>& tokensBefore, const QString& textBefore) {
  ClipboardManager& m = history();
  m.setSelectedCategoryFilter(filter);
  auto search = [&](const std::optional<QList<SearchToken>>& t, const QString& q) {
    if (t)
      m.search().updateDisplayItemsWithTokens(*t, q, false);
    else
      m.search().updateDisplayItems(q, false);
  };
  search(tokensBefore, textBefore);
  const qsizetype shownBefore = m.displayItems().size();
  for (auto _ : state) {
    state.PauseTiming();
    search(tokensBefore, textBefore);
    state.ResumeTiming();
    search(tokens, text);
    benchmark::DoNotOptimize(m.displayItems().size());
  }
  state.counters["shown"] = double(m.displayItems().size());
  std::printf("query \"%s\"%s%s: %lld items shown (%lld before)\n", qPrintable(text),
              tokens ? " with tokens" : "", filter ? " with a category filter" : "",
              qint64(m.displayItems().size()), qint64(shownBefore));
  m.setSelectedCategoryFilter(std::nullopt);
}

QList<SearchToken> appToken(int app) {
  return {SearchToken::forApp({QString::fromLatin1(kApps[app]), QStringLiteral("App")})};
}

void BM_OneLetterQuery(benchmark::State& state) {
  run(state, std::nullopt, std::nullopt, QStringLiteral("e"), std::nullopt, QString());
}
void BM_SixLetterQueryMatchingNothing(benchmark::State& state) {
  run(state, std::nullopt, std::nullopt, QStringLiteral("qzxjvk"), std::nullopt,
      QStringLiteral("qzxjv"));
}
void BM_TypeTokenPlusText(benchmark::State& state) {
  const QList<SearchToken> text{SearchToken::text()};
  run(state, std::nullopt, text, QStringLiteral("ab"), text, QStringLiteral("a"));
}
void BM_AppToken(benchmark::State& state) {
  run(state, std::nullopt, appToken(1), QString(), appToken(2), QString());
}
void BM_CategoryFilterPlusText(benchmark::State& state) {
  run(state, Category::smartCategoryUuid(SmartCategoryID::text), std::nullopt, QStringLiteral("ab"),
      std::nullopt, QStringLiteral("a"));
}

// With smart categories off the filter category of every text is the code test's answer.
void BM_CategoryFilterPlusTextSmartCategoriesOff(benchmark::State& state) {
  CategoryManager::shared().setEnableSmartCategories(false);
  run(state, Category::smartCategoryUuid(SmartCategoryID::code), std::nullopt, QStringLiteral("ab"),
      std::nullopt, QStringLiteral("a"));
  CategoryManager::shared().setEnableSmartCategories(true);
}

BENCHMARK(BM_OneLetterQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SixLetterQueryMatchingNothing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeTokenPlusText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppToken)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoryFilterPlusText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoryFilterPlusTextSmartCategoriesOff)->Unit(benchmark::kMillisecond);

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
  QGuiApplication app(argc, argv);
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  UserDefaults::setStandard(&defaults);
  MemorySecretStore secrets;
  SecretStore::setShared(&secrets);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::fflush(stdout);
  // The manager and the store stay alive until the process ends.
  // _Exit runs no destructors: the home (up to a gigabyte of stores) goes first.
  temporaryHome.remove();
  std::_Exit(0);
}
