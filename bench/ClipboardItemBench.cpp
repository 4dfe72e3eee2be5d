// SPDX-License-Identifier: GPL-3.0-or-later
// hasSameContent of one new item against a large history, as the first duplicate pass of adding
// a captured item runs it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <vector>

#include "Base/UserDefaults.h"
#include "Items/ClipboardItem.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"

namespace {

constexpr int kHistorySize = 100000;

QString randomText(QRandomGenerator& random, int length) {
  static const QString alphabet =
      QStringLiteral("abcdefghijklmnopqrstuvwxyz ABCDEFGHIJ0123456789.,;:-\n");
  static const QString accented = QStringLiteral("éèüöñçå€—“”");
  QString text;
  text.reserve(length);
  const bool international = random.bounded(10) == 0;
  for (int i = 0; i < length; ++i) {
    if (international && random.bounded(8) == 0) {
      text.append(accented.at(random.bounded(accented.size())));
    } else {
      text.append(alphabet.at(random.bounded(alphabet.size())));
    }
  }
  return text;
}

// Lengths as a clipboard history sees them: mostly short snippets, some paragraphs, a few long
// documents.
int textLength(QRandomGenerator& random) {
  const int bucket = random.bounded(100);
  if (bucket < 60) return 5 + random.bounded(80);
  if (bucket < 90) return 80 + random.bounded(900);
  if (bucket < 98) return 1000 + random.bounded(9000);
  return 10000 + random.bounded(40000);
}

QByteArray randomBytes(QRandomGenerator& random, int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) bytes[i] = char(random.bounded(256));
  return bytes;
}

// Image sizes from a small set, so that many images share a length and the digests are compared.
int imageSize(QRandomGenerator& random) { return 2048 + 512 * random.bounded(8); }

// 75% text, 12% images, 9% single files, 4% multi-file copies.
std::vector<ClipboardItemPtr> makeHistory() {
  QRandomGenerator random(20261216);
  std::vector<ClipboardItemPtr> history;
  history.reserve(kHistorySize);
  for (int i = 0; i < kHistorySize; ++i) {
    const int kind = random.bounded(100);
    ClipboardItem::Basics basics;
    if (kind < 75) {
      history.push_back(
          ClipboardItem::initWithText(basics, randomText(random, textLength(random))));
    } else if (kind < 87) {
      history.push_back(ClipboardItem::initWithRepresentations(
          basics, std::nullopt, std::nullopt, std::nullopt, randomBytes(random, imageSize(random)),
          QStringLiteral("png")));
    } else if (kind < 96) {
      history.push_back(ClipboardItem::initWithFile(
          basics, QUrl::fromLocalFile(QStringLiteral("/home/user/Documents/file-%1.pdf").arg(i))));
    } else {
      history.push_back(ClipboardItem::initWithFiles(
          basics, {QUrl::fromLocalFile(QStringLiteral("/home/user/a-%1.png").arg(i)),
                   QUrl::fromLocalFile(QStringLiteral("/home/user/b-%1.png").arg(i))}));
    }
    // Items loaded from the store keep their bookmarked access only as long as they live; the
    // benchmark has none.
    history.back()->setIsAccessingSecurityScopedResource(false);
  }
  return history;
}

const std::vector<ClipboardItemPtr>& history() {
  static const std::vector<ClipboardItemPtr> items = makeHistory();
  return items;
}

void runAgainstHistory(benchmark::State& state, const ClipboardItemPtr& incoming) {
  const auto& items = history();
  // The first pass fills each item's comparison caches; the history keeps them afterwards.
  for (const auto& item : items) benchmark::DoNotOptimize(incoming->hasSameContent(*item));
  for (auto _ : state) {
    int found = 0;
    for (const auto& item : items) found += incoming->hasSameContent(*item) ? 1 : 0;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * qint64(items.size()));
}

void BM_HasSameContent_Text(benchmark::State& state) {
  QRandomGenerator random(7);
  auto incoming = ClipboardItem::initWithText({}, randomText(random, int(state.range(0))));
  runAgainstHistory(state, incoming);
}

void BM_HasSameContent_Image(benchmark::State& state) {
  QRandomGenerator random(11);
  auto incoming = ClipboardItem::initWithRepresentations(
      {}, std::nullopt, std::nullopt, std::nullopt, randomBytes(random, 2048 + 512 * 3),
      QStringLiteral("png"));
  runAgainstHistory(state, incoming);
}

// The very first comparison after the history was loaded, when no item has its caches yet.
void BM_HasSameContent_Text_ColdHistory(benchmark::State& state) {
  QRandomGenerator random(7);
  auto incoming = ClipboardItem::initWithText({}, randomText(random, 60));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<ClipboardItemPtr> fresh = makeHistory();
    state.ResumeTiming();
    int found = 0;
    for (const auto& item : fresh) found += incoming->hasSameContent(*item) ? 1 : 0;
    benchmark::DoNotOptimize(found);
    state.PauseTiming();
    fresh.clear();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_HasSameContent_Text)->Arg(60)->Arg(500)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HasSameContent_Image)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HasSameContent_Text_ColdHistory)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Settings of their own, never the user's settings file.
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  UserDefaults::setStandard(&defaults);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
