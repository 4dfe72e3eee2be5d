// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the history items that stand for a copy, for the copy preview, in a history of 100,000
// items: what the main thread spends one turn after each copy.
#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>

#include "App/CopyFeedback.h"
#include "CacheWarmup.h"
#include "History/ClipboardManager.h"
#include "HistoryStoreFixture.h"
#include "Store/HistoryStore.h"

namespace {

using namespace BenchStore;

// A history of `items` once its load and the warm-up after it have finished.
struct LoadedHistory : OpenHistory {
  explicit LoadedHistory(int items) : OpenHistory(items) { BenchWarmup::finish(*manager); }
  void add(const ClipboardItemPtr& item) {
    manager->addClipboardItem(item);
    settle();
  }
};

ClipboardItem::Basics basics() {
  ClipboardItem::Basics basics;
  basics.sourceAppBundleIdentifier = QStringLiteral("org.gnome.TextEditor");
  return basics;
}

// state.range(1): the copied text's length (a short line, or a long text beside those the
// history keeps in its store); state.range(2): 1 looks through the history's index, 0 walks the
// list (as while the index is being built after a change).
void BM_TextCopyFeedback(benchmark::State& state) {
  LoadedHistory history(int(state.range(0)));
  QString text = QStringLiteral("benchmark copy of a text line\n");
  while (text.size() < state.range(1)) text += QStringLiteral("more words of the copied text ");
  history.add(ClipboardItem::initWithText(basics(), text));
  const QString trimmed = text.trimmed();
  qsizetype found = 0;
  const quint64 readsBefore = ClipboardItem::storedContentReads();
  for (auto _ : state) {
    const QList<ClipboardItemPtr> shown =
        CopyFeedback::itemsForCopiedText(history.manager->clipboardItems(), trimmed,
                                         state.range(2) ? history.manager->duplicateIndexIfCurrent()
                                                        : nullptr);
    found = shown.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = double(found);
  state.counters["indexCurrent"] = history.manager->duplicateIndexIfCurrent() ? 1 : 0;
  state.counters["storeReads"] =
      double(ClipboardItem::storedContentReads() - readsBefore) / double(state.iterations());
}
BENCHMARK(BM_TextCopyFeedback)
    ->Args({100000, 30, 1})
    ->Args({100000, 700, 1})
    ->Args({100000, 30, 0})
    ->Args({100000, 700, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_ImageCopyFeedback(benchmark::State& state) {
  // No text recognition of the new picture (no recognizer here).
  defaults->set(QStringLiteral("enableImageTextSearch"), false);
  LoadedHistory history(int(state.range(0)));
  QImage picture(64, 64, QImage::Format_ARGB32);
  picture.fill(Qt::darkCyan);
  history.add(ClipboardItem::initWithImage(basics(), picture));
  for (auto _ : state) {
    ClipboardItemPtr found = CopyFeedback::itemForCopiedImage(
        history.manager->clipboardItems(), history.manager->duplicateIndexIfCurrent());
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_ImageCopyFeedback)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return BenchStore::runBenchmarks(argc, argv); }
